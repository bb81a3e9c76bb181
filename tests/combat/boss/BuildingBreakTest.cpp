// The boss level's breakable prop: it breaks once its star count is reached;
// without stars only its debris shows, with stars the debris falls and the
// soldiers on it are thrown off and removed a few seconds later.
#include <gtest/gtest.h>

#include <string>

#include "combat/boss/enemies/buildingbreak.h"
#include "combat/boss/enemies/enemyscript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "run/hud/IngameUI.h"

using namespace eng;

namespace {
// Each test calls Load itself, because the star threshold is part of the scene and differs between
// tests. The piece loads inactive and kinematic, so that showing it and letting it fall can be
// checked as two separate changes.
struct BuildingBreakTest : ::testing::Test {
  eng::testing::World world;
  buildingbreak* prop = nullptr;
  IngameUI* hud = nullptr;
  // The threshold is spliced into the JSON text between two raw strings. The method returns void
  // because the ASSERT macros need that.
  void Load(int destroyNo) {
    world.Load(R"({"objects": [
      {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"UI": {"ref": "hud#IngameUI"}}}]},
      {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI"}]},
      {"id": "prop", "name": "Prop", "components": [{"type": "buildingbreak", "fields": {
         "DeactiveObj": {"ref": "intact"}, "pieces": {"ref": "pieces"}, "enemy": [{"ref": "soldier#enemyscript"}],
         "destroyNo": )" +
               std::to_string(destroyNo) + R"(}}],
       "children": [{"id": "intact", "name": "Intact"},
         {"id": "pieces", "name": "Pieces", "children": [{"id": "group", "name": "Group", "children": [
           {"id": "piece", "name": "Piece", "active": false,
            "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]}]}]}]},
      {"id": "soldier", "name": "Soldier", "components": [{"type": "enemyscript", "fields": {
         "rb": [{"ref": "body#Rigidbody"}]}}],
       "children": [{"id": "body", "name": "Body", "components": [{"type": "Rigidbody"}]}]}
    ]})");
    // Reports the loader's first message, which says more than the null pointers that a broken
    // scene would lead to below.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    // Runs the components' startup before a test sets the star count or calls Break.
    world.Frames(1);
    prop = world.Find<buildingbreak>("Prop");
    hud = world.Find<IngameUI>("HUD");
    ASSERT_TRUE(prop && hud);
  }
  // Looks the piece up afresh on each call. The path also finds it while it is inactive, which the
  // tests need before the prop breaks.
  GameObject* Piece() { return world.FindObject("Prop/Pieces/Group/Piece"); }
};
}  // namespace

// A threshold of 1 is a special case and not the usual comparison: 0 stars are fewer than 1 and
// the prop still breaks, whereas in the next test 1 star does not break a threshold of 2.
TEST_F(BuildingBreakTest, ADestroyNumberOfOneBreaksEvenWithoutAStarShowingOnlyTheDebris) {
  Load(1);
  hud->starVal = 0;
  prop->Break();
  EXPECT_TRUE(prop->isBroken());
  EXPECT_FALSE(world.FindObject("Prop/Intact")->activeSelf());
  EXPECT_TRUE(Piece()->activeSelf());
  EXPECT_TRUE(Piece()->GetComponent<Rigidbody>()->isKinematic) << "without stars the debris stays put";
  // Longer than the 6 s within which thrown soldiers are removed, so a soldier still present was
  // never scheduled for removal.
  world.Seconds(7);
  EXPECT_NE(world.FindObject("Soldier"), nullptr) << "and the soldiers stay";
}

TEST_F(BuildingBreakTest, WithEnoughStarsTheDebrisFallsAndTheSoldiersAreThrownOff) {
  Load(2);
  hud->starVal = 1;
  prop->Break();
  // A refused Break must leave the prop untouched and usable, since the same prop is broken by a
  // second call below.
  EXPECT_FALSE(prop->isBroken()) << "one star is below the prop's two";
  EXPECT_TRUE(world.FindObject("Prop/Intact")->activeSelf());
  // More stars than needed also count: 3 against a threshold of 2.
  hud->starVal = 3;
  prop->Break();
  EXPECT_TRUE(prop->isBroken());
  EXPECT_FALSE(Piece()->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_FALSE(world.Find<Rigidbody>("Soldier/Body")->isKinematic) << "the soldier is thrown";
  // The two waits bracket the removal window: at 3.5 s, before the earliest removal at 4 s, the
  // soldier must exist, and at 6.5 s, past the latest at 6 s, it must be gone.
  world.Seconds(3.5f);
  EXPECT_NE(world.FindObject("Soldier"), nullptr);
  world.Seconds(3);
  EXPECT_EQ(world.FindObject("Soldier"), nullptr) << "removed 4 to 6 s later";
}
