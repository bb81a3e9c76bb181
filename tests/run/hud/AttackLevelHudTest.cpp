// The HUD in an attack level: the entry analytics at scene start, the
// revenge that leaves the list when the run starts, and the way back to the
// player base after an attack entered from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MetaDataSaver.h"
#include "base/metamanager.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"
#include "progression/economy/EconomyManager.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/ProjectData.h"
#include "tests/support/SceneLoads.h"

using namespace eng;

namespace {

// The three pointers are null until Boot has run, and each further Boot points them at the
// components of the newly booted scene.
struct AttackLevelHud : ::testing::Test {
  eng::testing::World world;
  IngameUI* hud = nullptr;
  MetaDataSaver* saver = nullptr;
  newrocketContrlr* stack = nullptr;

  // Build index 4 is this attack level; the others are empty scenes.
  void Boot(const std::string& record, bool attackGame = true) {
    world.AddFile("build.json", R"(["scenes/Attack.scene.json", "scenes/E1.scene.json", "scenes/E2.scene.json",
        "scenes/E3.scene.json"])");
    for (const char* name : {"E1", "E2", "E3"})
      world.AddFile(std::string("scenes/") + name + ".scene.json", R"({"objects": [{"id": "x", "name": "Empty"}]})");
    // The record is pasted in unquoted as the value of metaData, so it must be a complete JSON
    // object. The attackGame argument sets two opposite flags, so exactly one of isAttackGame and
    // isRocketGame is true.
    world.AddFile("scenes/Attack.scene.json", std::string(R"({"objects": [
      {"id": "plugins", "components": [{"type": "pluginScript"}]},
      {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isAttackGame": )") +
                                                  (attackGame ? "true" : "false") + R"(, "isRocketGame": )" +
                                                  (attackGame ? "false" : "true") + R"(,
        "UI": {"ref": "hud#IngameUI"}, "rC": {"ref": "s#newrocketContrlr"}}}]},
      {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"gM": {"ref": "gm#gamemanager"},
        "rC": {"ref": "s#newrocketContrlr"}, "metaM": {"ref": "meta#metamanager"}}}]},
      {"id": "saver", "name": "Saver", "components": [{"type": "MetaDataSaver", "fields": {"metaData": )" +
                                                  record + R"(}}]},
      {"id": "meta", "name": "Meta", "components": [{"type": "metamanager", "fields": {
        "revengeData": {"ref": "saver#MetaDataSaver"}, "attackedBaseNoPref": 1}}]},
      {"id": "max", "name": "MaxMarker"},
      {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {
        "maxCapacityObj": {"ref": "max"}, "gM": {"ref": "gm#gamemanager"}, "UI": {"ref": "hud#IngameUI"}}}]}
    ]})");
    // This 9 comes back as lastMissionID in the event parameters the tests expect.
    Prefs::SetInt("levelNoPref", 9);
    ASSERT_TRUE(world.BootFromData());
    // The entry event has to be out by the end of this frame, since the scene start test does
    // nothing more before it looks for it.
    world.Frames(1);
    hud = world.Find<IngameUI>("HUD");
    saver = world.Find<MetaDataSaver>("Saver");
    stack = world.Find<newrocketContrlr>("Stack");
    ASSERT_TRUE(hud && saver && stack);
  }

  // Returns the parameters of the matching events in sending order, or an empty list if there were
  // none. The tests compare them as raw JSON text, so the order of the keys counts as well as the
  // values.
  std::vector<std::string> Sent(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : eng::testing::device::Sdk().events)
      if (e.name == name) out.push_back(e.parameters);
    return out;
  }
};

// The record's AttackEntername arrives as buttonID and its AttackRvEntrance as entrance. Comparing
// with a list of one also catches an event sent twice.
TEST_F(AttackLevelHud, TheSceneStartReportsTheAttackEntry) {
  Boot(R"({"AttackEntername": "base", "AttackRvEntrance": "RV"})");
  EXPECT_EQ(Sent("enterAttackLevel"),
            (std::vector<std::string>{R"({"lastMissionID":9,"buttonID":"base","entrance":"RV","statusAttack":1})"}));
}

TEST_F(AttackLevelHud, TheShieldAfterTheAttackReportsTheAttackEntry) {
  Boot(R"({"AttackEntername": "mainscreen", "AttackRvEntrance": "RV"})");
  world.Find<metamanager>("Meta")->SaveShield();
  EXPECT_EQ(
      Sent("exitAttackLevel"),
      (std::vector<std::string>{R"({"lastMissionID":9,"buttonID":"mainscreen","entrance":"RV","statusAttack":1})"}));
}

TEST_F(AttackLevelHud, ARevengeLeavesTheListWhenTheRunStarts) {
  // The lists are parallel and revengeNo is an index into them: removing entry 0 takes out A with
  // its loot of 40 and leaves B with 10.
  Boot(R"({"enemyName": ["A", "B"], "flagNo": [3, 4], "loots": [40, 10], "isRevenge": true, "revengeNo": 0,
      "AttackRvEntrance": "free"})");
  // Marks the stack as full before the start, so that the capacity checks below show a change made
  // by StartGame and not just the initial state.
  stack->SetMaxCapacity(true);
  hud->StartGame();
  EXPECT_EQ(saver->metaData.enemyName, (std::vector<std::string>{"B"}));
  EXPECT_EQ(saver->metaData.loots, (std::vector<int>{10}));
  EXPECT_FALSE(saver->metaData.isRevenge);
  EXPECT_TRUE(File::Exists(saver->saveFilePath)) << "the change is saved at once";
  EXPECT_FALSE(stack->reachedMaxCapacity) << "the stack starts below its capacity";
  EXPECT_FALSE(world.FindObject("MaxMarker")->activeSelf());
  EXPECT_EQ(Sent("AttackLevelStarted"),
            (std::vector<std::string>{R"({"lastMissionID":9,"entrance":"free","statusAttack":1})"}));
}

TEST_F(AttackLevelHud, AnAttackWithoutRevengeLeavesTheListAlone) {
  // The record has no isRevenge, so the start must not remove A, and the missing save file shows
  // that nothing was written either.
  Boot(R"({"enemyName": ["A"], "flagNo": [3], "loots": [40]})");
  hud->StartGame();
  EXPECT_EQ(saver->metaData.enemyName, (std::vector<std::string>{"A"}));
  EXPECT_FALSE(File::Exists(saver->saveFilePath));
}

TEST_F(AttackLevelHud, AnAttackEnteredFromTheBaseReturnsToTheBase) {
  struct Case {
    const char* name;
    const char* entrance;
    bool showAds;
    bool attackGame;
    int scene;
    bool baseEvent;
    bool baseReady = true;  // the base scene can be entered and left
  };
  // Only the first row meets every condition for scene 3: entered from the base, showAds off, an
  // attack game and a base that is ready. Each later row changes just one of these and falls back
  // to scene 1 without an enterBase event.
  const std::vector<Case> cases = {
      {"from the base", "base", false, true, 3, true},
      {"from the base, armory asked for", "base", true, true, 1, false},
      {"from the main screen", "mainscreen", false, true, 1, false},
      {"a rocket level", "base", false, false, 1, false},
      // Until the base can be entered, the way back is skipped for the level.
      {"from the base, base not ready", "base", false, true, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // baseSceneReady is static and would carry over into later cases and tests. The initializer
    // copies the old value, so this object must be declared before the flag is assigned; its
    // destructor puts the value back at the end of each pass.
    struct Restore {
      bool saved = metamanager::baseSceneReady;
      ~Restore() { metamanager::baseSceneReady = saved; }
    } restore;
    metamanager::baseSceneReady = c.baseReady;
    Boot(std::string(R"({"AttackEntername": ")") + c.entrance + R"("})", c.attackGame);
    // Booting sends events of its own. Clearing them here leaves only what LoadNewLevel sends for
    // the count below.
    eng::testing::device::Sdk().events.clear();
    // Set after Boot because hud points at a new component in each pass.
    hud->showAds = c.showAds;
    EXPECT_EQ(test_support::BuildIndexLoadedBy(world, [&] { hud->LoadNewLevel(); }), c.scene);
    EXPECT_EQ(Sent("enterBase").size(), c.baseEvent ? 1u : 0u);
  }
}

}  // namespace

namespace {

// Runs on the project's own data instead of the inline scene above, to check that the references
// which that scene wires by hand or leaves out are set in the real level.
TEST(AttackLevelHudData, TheShippedLevelSceneHoldsTheMetagameStoreAndTheStacksEconomy) {
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  auto* hud = world.Find<IngameUI>("HUD");
  // These references are asserted, not merely expected, because the lines below dereference them.
  ASSERT_TRUE(hud && hud->metaM && hud->rC);
  EXPECT_TRUE(hud->metaM->revengeData) << "the HUD reaches the revenge list and the attack entry";
  ASSERT_TRUE(hud->rC->eM) << "the stack fixes the reward when it reaches an attack target";
  EXPECT_TRUE(hud->rC->eM->brickNoText) << "and copies the brick reward's label";
}

}  // namespace
