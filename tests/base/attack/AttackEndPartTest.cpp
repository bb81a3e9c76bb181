// The attack level's target: the stack's arrival, the blasts of the bombs
// that hit the buildings and the ground, the blast-all with the braking of
// the stack, the layouts and the enemy-shield alternation, and the won end
// with the shield reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/attack/AttackEndPart.h"
#include "base/attack/AttackParts.h"
#include "base/MetaDataSaver.h"
#include "base/attack/attackPartGround.h"
#include "base/attack/attackenemy.h"
#include "base/metamanager.h"
#include "combat/endphase/destroyer/explosionParent.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/TextMesh.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// Builds an attack level out of JSON, with a bomb stack, a target, blasts, a HUD and the metagame
// around them, and follows it from the arrival to the win. Most tests call the trigger handlers
// directly and then step time, so each rule is met alone; the last one flies a stack into the
// shipped target through real contacts. Hits queue bombs on the target, which blasts them over the
// next frames, and the end of the blasting leads to the win. Star value, shields and stored
// preferences decide what breaks and what is rewarded.
constexpr int kPool = 40;  // explosions and decals: enough that none is reused in a test

// These pointers are filled by Build and belong to the scene it loaded last. Tests that call Build
// in a loop have to read them afresh after each call, as the earlier objects are gone.
struct AttackTarget : ::testing::Test {
  eng::testing::World world;
  newrocketContrlr* stack = nullptr;
  AttackEndPart* target = nullptr;
  gamemanager* gm = nullptr;
  IngameUI* hud = nullptr;
  explosionParent* blasts = nullptr;
  metamanager* meta = nullptr;
  MetaDataSaver* saver = nullptr;

  // `buildings`: more objects under the target's first layout, each followed
  // by a comma.
  void Build(int bombs, int shields, const std::string& buildings = "", int layouts = 1) {
    std::string bombList, bombObjects, effects, effectObjects, decals, layoutList, layoutObjects;
    for (int i = 0; i < bombs; ++i) {
      const std::string id = "b" + std::to_string(i);
      // The two texts need different commas. The list puts one before each entry but the first,
      // while each bomb object ends with one, because more objects follow it in the scene.
      bombList += std::string(i ? "," : "") + R"({"ref": ")" + id + R"(#meshRocket"})";
      bombObjects += R"({"id": ")" + id + R"(", "name": "Bomb)" + std::to_string(i) +
                     R"(", "tag": "bomb", "transform": {"p": [0, 1, 0]},
          "components": [{"type": "meshRocket"}, {"type": "SphereCollider", "fields": {"isTrigger": true}}]},)";
    }
    for (int i = 0; i < kPool; ++i) {
      effects += std::string(i ? "," : "") + R"({"ref": "e)" + std::to_string(i) + R"(#explosion"})";
      decals += std::string(i ? "," : "") + R"({"ref": "d)" + std::to_string(i) + R"(#ParticleSystem"})";
      // An explosion and a decal are made in pairs. They are the whole list of children, so a
      // comma goes between the pairs and none follows the last.
      effectObjects += std::string(i ? "," : "") + R"({"id": "e)" + std::to_string(i) +
                       R"(", "components": [{"type": "explosion"}]}, {"id": "d)" + std::to_string(i) +
                       R"(", "components": [{"type": "ParticleSystem"}]})";
    }
    for (int i = 0; i < layouts; ++i) {
      layoutList += std::string(i ? "," : "") + R"({"ref": "l)" + std::to_string(i) + R"("})";
      // The Mark child closes each layout's list. It makes the comma that ends `buildings` valid
      // JSON and gives a layout without buildings a child all the same.
      layoutObjects += std::string(i ? "," : "") + R"({"id": "l)" + std::to_string(i) + R"(", "name": "Layout)" +
                       std::to_string(i) + R"(", "children": [)" + (i == 0 ? buildings : "") + R"({"id": "l)" +
                       std::to_string(i) + R"(_mark", "name": "Mark"}]})";
    }
    // The target stands at y -50 and the stack at the origin, so they do not meet by themselves
    // and the tests choose the moment of contact. piecesLayer 256 is the mask with bit 8 set,
    // which matches pieces on layer 8. The stack's speed 30, power 900 and radius 6 are the
    // numbers the tests expect to find again.
    world.Load(R"({"objects": [)" + bombObjects + R"(
      {"id": "plugins", "components": [{"type": "pluginScript"}]},
      {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isAttackGame": true,
        "UI": {"ref": "hud#IngameUI"}, "rC": {"ref": "s#newrocketContrlr"}}}]},
      {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"gM": {"ref": "gm#gamemanager"},
        "rC": {"ref": "s#newrocketContrlr"}, "metaM": {"ref": "meta#metamanager"},
        "battleWinPanel": {"ref": "win#BattleWinPanel"}, "aEndpart": {"ref": "target#AttackEndPart"}}}]},
      {"id": "win", "name": "WinPanel", "components": [{"type": "BattleWinPanel", "fields": {
        "RewardSheildText": {"ref": "shieldText#Text"}, "RewardSheildParent": {"ref": "shieldRow"},
        "RewardBricksText": {"ref": "bricksText#Text"}}}],
        "children": [{"id": "shieldRow", "name": "ShieldRow", "active": false,
                      "children": [{"id": "shieldText", "components": [{"type": "Text"}]}]},
                     {"id": "bricksText", "components": [{"type": "Text", "fields": {"text": "+35"}}]}]},
      {"id": "saver", "name": "Saver", "components": [{"type": "MetaDataSaver"}]},
      {"id": "meta", "name": "Meta", "components": [{"type": "metamanager", "fields": {"shieldNoPref": )" +
               std::to_string(shields) + R"(,
        "revengeData": {"ref": "saver#MetaDataSaver"}, "baseEnemyLoot": {"ref": "loot#TextMesh"}}}]},
      {"id": "loot", "name": "Loot", "components": [{"type": "TextMesh"}]},
      {"id": "eco", "name": "Economy", "components": [{"type": "EconomyManager", "fields": {
        "metaM": {"ref": "meta#metamanager"}, "brickNoText": {"ref": "bricksText#Text"}}}]},
      {"id": "display", "name": "LevelDisplay"},
      {"id": "s", "name": "Stack", "tag": "Player", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true}},
        {"type": "newrocketContrlr", "fields": {"activeRocketList": [)" +
               bombList + R"(], "moveSpeed": 30, "rocketPower": 900, "rocketRadius": 6,
          "LevelDisplayObj": {"ref": "display"}, "aEndParts": {"ref": "target#AttackEndPart"},
          "eM": {"ref": "eco#EconomyManager"}, "UI": {"ref": "hud#IngameUI"}, "gM": {"ref": "gm#gamemanager"}}}]},
      {"id": "fx", "name": "Explosions", "components": [{"type": "explosionParent", "fields": {
        "Effect": [)" +
               effects + R"(], "DecalEffect": [)" + decals + R"(]}}], "children": [)" + effectObjects + R"(]},
      {"id": "shieldPanel", "name": "ShieldPanel", "active": false},
      {"id": "slab", "name": "GroundSlab", "tag": "Ground", "components": [{"type": "BoxCollider"}]},
      {"id": "target", "name": "Target", "transform": {"p": [0, -50, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true}},
        {"type": "AttackEndPart", "fields": {"rC": {"ref": "s#newrocketContrlr"}, "gM": {"ref": "gm#gamemanager"},
          "exP": {"ref": "fx#explosionParent"}, "metaM": {"ref": "meta#metamanager"},
          "metaSaver": {"ref": "saver#MetaDataSaver"}, "endCam": {"ref": "endCam"},
          "shieldpanel": {"ref": "shieldPanel"}, "piecesLayer": 256, "Base": [)" +
               layoutList + R"(]}}],
        "children": [{"id": "endCam", "name": "EndCam", "active": false}, )" +
               layoutObjects + R"(]}
    ]})");
    // An ASSERT in a helper leaves only the helper, not the test that called it. A scene that
    // fails to load therefore reports its first error here, while the test itself runs on.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    // One frame lets the components start: by then the buildings have registered with the target,
    // a layout has been chosen and the shield reward decided.
    world.Frames(1);
    stack = world.Find<newrocketContrlr>("Stack");
    target = world.Find<AttackEndPart>("Target");
    gm = world.Find<gamemanager>("GM");
    hud = world.Find<IngameUI>("HUD");
    blasts = world.Find<explosionParent>("Explosions");
    meta = world.Find<metamanager>("Meta");
    saver = world.Find<MetaDataSaver>("Saver");
    ASSERT_TRUE(stack && target && gm && hud && blasts && meta && saver);
  }

  // Full blasts raise the pool's pitch; every blast takes the next explosion.
  int FullBlasts() const { return static_cast<int>((blasts->pitch - 1) / 0.02f + 0.5f); }
  // The index of the next explosion equals the number of blasts only while the pool has not been
  // used up, which is why the pool is larger than the stacks whose blasts are counted.
  int AllBlasts() const { return blasts->effectNo; }
  bool Shown(const char* path) const { return world.FindObject(path)->activeInHierarchy(); }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> logs = world.LogTexts();
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }
};

TEST_F(AttackTarget, TheStackArrivesOnceAndTheEndCameraTakesOver) {
  Build(6, 1);
  hud->starVal = 2;
  Collider* player = world.FindObject("Stack")->GetComponent<Collider>();
  // The handler is called by hand in place of a physics contact. It takes over the stack's blast
  // radius and power, which the target needs later for its own blasts.
  target->OnTriggerEnter(player);
  EXPECT_TRUE(player->gameObject()->CompareTag("Untagged"));
  EXPECT_FLOAT_EQ(target->blastRadius, 6);
  EXPECT_FLOAT_EQ(target->rocketPower, 900);
  EXPECT_TRUE(Shown("Target/EndCam"));
  EXPECT_TRUE(stack->stopCircleMovement) << "the stack gathers for the end";
  EXPECT_FLOAT_EQ(stack->radiusX, 3.8f);
  EXPECT_FALSE(Shown("LevelDisplay"));
  EXPECT_EQ(world.Find<TextMesh>("Loot")->text, world.Find<Text>("WinPanel/bricksText")->text)
      << "the loot over the base shows the brick reward";

  // A second contact (another collider still tagged "Player") changes nothing.
  stack->radiusX = 0;
  // The first arrival removed the tag, so it is put back here to show that a second contact is
  // refused for another reason than the tag. radiusX was set to 0 because a repeated arrival would
  // set it to 3.8 again.
  player->gameObject()->set_tag("Player");
  target->OnTriggerEnter(player);
  EXPECT_TRUE(player->gameObject()->CompareTag("Player"));
  EXPECT_FLOAT_EQ(stack->radiusX, 0);

  // The two steps, 2.4 s and then 0.2 s more, lie on either side of the 2.5 s after which the
  // camera is released from the target.
  world.Seconds(2.4f);
  EXPECT_TRUE(world.FindObject("EndCam")->transform()->parent()) << "still on the target before 2.5 s";
  world.Seconds(0.2f);
  EXPECT_FALSE(world.FindObject("EndCam")->transform()->parent()) << "then it stays where it is";
}

TEST_F(AttackTarget, WithOneStarAtMostThirteenBombsReachTheTarget) {
  struct Case {
    int stars, bombs, left;
  };
  // With one star, 20 bombs are cut to 13, while 10 are below the limit and all stay. Two and
  // three stars keep the full 20, so the limit belongs to one star alone.
  for (const Case c : {Case{1, 20, 13}, Case{1, 10, 10}, Case{2, 20, 20}, Case{3, 20, 20}}) {
    SCOPED_TRACE(std::to_string(c.stars) + " stars, " + std::to_string(c.bombs) + " bombs");
    // Each case loads a whole new scene, so neither the target's memory of an arrival nor a
    // shortened stack carries over. The star value has to be set after this, as it lives on the
    // new HUD.
    Build(c.bombs, 1);
    hud->starVal = c.stars;
    target->OnTriggerEnter(world.FindObject("Stack")->GetComponent<Collider>());
    EXPECT_EQ(static_cast<int>(stack->activeRocketList.size()), c.left);
    if (c.bombs > c.left) {
      // Bombs count from 0, so after a cut to 13 the first one left out is Bomb13, and it has to
      // be hidden as well as gone from the list.
      EXPECT_FALSE(Shown(("Bomb" + std::to_string(c.left)).c_str()));
    }
  }
}

TEST_F(AttackTarget, BlastAllActsOnceAndBrakesTheStackByTwentyPerSecondToZero) {
  Build(3, 1);
  target->BlastAllRocket(30, true);
  // Were this second speed taken, the stack would still move at about 90 after half a second and
  // not at 20.
  target->BlastAllRocket(100, true);
  EXPECT_FLOAT_EQ(target->rocketSpeed, 30) << "the second call is ignored";
  EXPECT_FALSE(Shown("LevelDisplay"));
  // From 30 at 20 per second: 0.5 s leaves 20, and the next second reaches 0 at 1.5 s in all. The
  // checks allow 0.5 because the speed changes in frame steps.
  world.Seconds(0.5f);
  EXPECT_NEAR(stack->moveSpeed, 20, 0.5f);
  world.Seconds(1.0f);
  EXPECT_NEAR(stack->moveSpeed, 0, 0.5f);
  // Well past the stop, the speed has to be exactly 0 and not a small negative rest. stopRockets
  // is then off, so the braking has ended.
  world.Seconds(0.6f);
  EXPECT_FLOAT_EQ(stack->moveSpeed, 0);
  EXPECT_FALSE(target->stopRockets);
  world.Seconds(1);
  EXPECT_FLOAT_EQ(stack->moveSpeed, 0) << "the stack stays stopped";
}

TEST_F(AttackTarget, TheStackTouchingTheGroundBlastsEverythingAtTheTarget) {
  Build(10, 1);
  // Read before the contact, because the braking that follows lowers the stack's speed while the
  // target keeps the speed it had on touching.
  const float speed = stack->moveSpeed;
  Collider* ground = world.FindObject("GroundSlab")->GetComponent<Collider>();
  stack->OnTriggerEnter(ground);
  EXPECT_TRUE(ground->gameObject()->CompareTag("Untagged"));
  EXPECT_TRUE(stack->gameObject()->CompareTag("Untagged"));
  EXPECT_TRUE(target->canBlastAll);
  EXPECT_FLOAT_EQ(target->rocketSpeed, speed);

  // Ground rule with 10 bombs: 0 to 3 queued for full blasts (with decals),
  // 4 to 9 blast silently.
  world.Seconds(1);
  // Four full blasts bring the pitch to 1.08 and lay four decals. The other six bombs take an
  // explosion from the pool too, which makes ten, but leave the pitch and the decals alone.
  EXPECT_EQ(FullBlasts(), 4);
  EXPECT_EQ(blasts->decalNo, 4);
  EXPECT_EQ(AllBlasts(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Shown(("Bomb" + std::to_string(i)).c_str())) << i;
}

TEST_F(AttackTarget, GroundWithoutATargetOnlyUntagsBothSides) {
  Build(2, 1);
  // The reference is cleared after Build, so the stack meets the ground with no target to notify.
  // The untagging must not depend on the target, and the handler must not read through the null
  // reference.
  stack->aEndParts = nullptr;
  stack->OnTriggerEnter(world.FindObject("GroundSlab")->GetComponent<Collider>());
  EXPECT_TRUE(world.FindObject("GroundSlab")->CompareTag("Untagged"));
  EXPECT_TRUE(stack->gameObject()->CompareTag("Untagged"));
  EXPECT_FALSE(target->canBlastAll);
}

TEST_F(AttackTarget, TheLevelEndsWonWithTheShieldReward) {
  // Set before Build, since the reward is decided while the level starts. The count has already
  // moved from 4 to 5 when the checks below read it, before a bomb has blasted.
  Prefs::SetInt("attackLevelPlayedPref", 4);
  Build(5, 1);
  EXPECT_EQ(world.Find<Text>("WinPanel/ShieldRow/shieldText")->text, "1");
  EXPECT_TRUE(world.FindObject("ShieldRow")->activeSelf());
  EXPECT_EQ(Prefs::GetInt("attackLevelPlayedPref", 0), 5);
  EXPECT_TRUE(saver->attackData.addEnemyShield) << "the alternation moved on and was saved";
  EXPECT_TRUE(File::Exists(saver->saveAttackFilePath));
  EXPECT_EQ(target->shieldNo, 0);

  hud->starVal = 0;  // even without a star the attack is won
  // From here the end runs by the clock: the level is completed within 1 s, the shield panel shows
  // at 3.1 s, and by 5 s it is closed and the win has been checked. The win therefore waits for
  // the panel.
  target->BlastAllRocket(stack->moveSpeed, true);
  world.Seconds(1);
  EXPECT_TRUE(target->isLevelCompleted);
  EXPECT_EQ(hud->starVal, 1);
  EXPECT_FALSE(gm->checkedWin);
  world.Seconds(2.1f);
  EXPECT_TRUE(Shown("ShieldPanel")) << "fewer than 3 shields: the shield panel shows";
  EXPECT_FALSE(gm->checkedWin);
  world.Seconds(1.9f);
  EXPECT_FALSE(Shown("ShieldPanel"));
  EXPECT_TRUE(gm->checkedWin);
  EXPECT_TRUE(Logged("Win!"));
  EXPECT_FALSE(Logged("Fail"));
}

TEST_F(AttackTarget, APlayerWithThreeShieldsGetsNoShieldRewardAndTheAlternationStays) {
  // The same stored count as in the test with the reward, so the three shields are the only reason
  // for the difference. The count stays at 4, and so it can lead to the reward another time.
  Prefs::SetInt("attackLevelPlayedPref", 4);
  Build(3, 3);
  EXPECT_EQ(world.Find<Text>("WinPanel/ShieldRow/shieldText")->text, "0");
  EXPECT_FALSE(world.FindObject("ShieldRow")->activeSelf());
  EXPECT_EQ(Prefs::GetInt("attackLevelPlayedPref", 0), 4);
  EXPECT_FALSE(saver->attackData.addEnemyShield);
  EXPECT_FALSE(File::Exists(saver->saveAttackFilePath));
  hud->starVal = 2;
  target->BlastAllRocket(stack->moveSpeed, true);
  // At 3 s the win is already checked, while with the shield panel it is still open at 3.1 s.
  world.Seconds(3);
  EXPECT_FALSE(Shown("ShieldPanel"));
  EXPECT_TRUE(gm->checkedWin) << "no shield panel to wait for";
}

TEST_F(AttackTarget, OneLayoutShowsPerLevelInTurn) {
  struct Case {
    int stored, shown, next;
  };
  // Stored 3 shows the last of four layouts and wraps the next one to 0; stored 1 shows 1 and
  // saves 2. The 9 lies outside the list, so layout 0 shows and 1 is saved.
  for (const Case c : {Case{3, 3, 0}, Case{1, 1, 2}, Case{9, 0, 1}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    Prefs::SetInt("attackBaseNoPref", c.stored);
    // Loading the level is enough to choose the layout and save the next one; nothing has to be
    // played. The preference must therefore be written before this call.
    Build(1, 1, "", 4);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Shown(("Target/Layout" + std::to_string(i)).c_str()), i == c.shown) << "layout " << i;
    EXPECT_EQ(Prefs::GetInt("attackBaseNoPref", -1), c.next);
  }
}

// Buildings of partNo 1, 2 and 3 under the first layout, a physics piece by
// the second one, the ground under them all.
const char* kBuildings = R"(
  {"id": "p1", "name": "House1", "transform": {"p": [-20, 0, 0]}, "components": [{"type": "BoxCollider"},
    {"type": "AttackParts", "fields": {"partNo": 1, "BuildingObj": {"ref": "p1_whole"}, "rbObject": {"ref": "p1_pieces"},
      "aEp": {"ref": "target#AttackEndPart"}}}],
    "children": [{"id": "p1_whole", "name": "Whole"}, {"id": "p1_pieces", "name": "Pieces", "active": false}]},
  {"id": "p2", "name": "House2", "transform": {"p": [0, 0, 0]}, "components": [{"type": "BoxCollider"},
    {"type": "AttackParts", "fields": {"partNo": 2, "BuildingObj": {"ref": "p2_whole"}, "rbObject": {"ref": "p2_pieces"},
      "groundPos": {"ref": "p2_ground"}, "aEp": {"ref": "target#AttackEndPart"},
      "enemies": [{"ref": "p2_soldier#attackenemy"}]}}],
    "children": [{"id": "p2_whole", "name": "Whole"},
      {"id": "p2_soldier", "name": "Soldier", "components": [{"type": "Animator"},
        {"type": "attackenemy", "fields": {"enemyAnim": {"ref": "p2_soldier#Animator"}, "isRoaming": true,
          "movePoints": [{"ref": "p2_soldier_at"}], "rbs": [{"ref": "p2_soldier_body#Rigidbody"}]}}],
        "children": [{"id": "p2_soldier_body", "name": "Body", "components": [
          {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}}]}]},
      {"id": "p2_soldier_at", "name": "Post"},
      {"id": "p2_pieces", "name": "Pieces", "active": false, "children": [
        {"id": "p2_piece", "name": "Piece", "layer": 8, "components": [{"type": "BoxCollider"},
          {"type": "Rigidbody", "fields": {"isKinematic": true}}]}]},
      {"id": "p2_ground", "name": "GroundPos", "transform": {"p": [0, -3, 0]}}]},
  {"id": "p3", "name": "House3", "transform": {"p": [20, 0, 0]}, "components": [{"type": "BoxCollider"},
    {"type": "AttackParts", "fields": {"partNo": 3, "BuildingObj": {"ref": "p3_whole"}, "rbObject": {"ref": "p3_pieces"},
      "aEp": {"ref": "target#AttackEndPart"}}}],
    "children": [{"id": "p3_whole", "name": "Whole"}, {"id": "p3_pieces", "name": "Pieces", "active": false}]},
  {"id": "ground", "name": "Ground", "components": [{"type": "BoxCollider"},
    {"type": "attackPartGround", "fields": {"aEp": {"ref": "target#AttackEndPart"}, "Layer": 1}}]},
)";

TEST_F(AttackTarget, BuildingsBreakWhenTheStarValueReachesThemAndTheBombIsBlasted) {
  Build(3, 0, kBuildings);
  ASSERT_EQ(target->aParts.size(), 3u) << "each building registers itself";
  hud->starVal = 2;
  target->blastRadius = 6;  // as the arrival sets it
  GameObject* bomb0 = world.FindObject("Bomb0");
  // House2 is at the origin of a target that stands at y -50, so this puts the bomb right in the
  // building. The loose piece is then within the blast radius of 6, which is set by hand because
  // no arrival takes place here.
  bomb0->transform()->set_position(Vec3(0, -50, 0));
  world.FindObject("Layout0/House2")->GetComponent<AttackParts>()->OnTriggerEnter(bomb0->GetComponent<Collider>());
  EXPECT_TRUE(bomb0->CompareTag("Untagged"));
  EXPECT_TRUE(Shown("Layout0/House2/Pieces")) << "partNo 2 breaks at star value 2";
  EXPECT_FALSE(Shown("Layout0/House2/Whole"));
  EXPECT_TRUE(gm->isSlowMO) << "the first hit slows the game down";
  auto* soldier = world.Find<attackenemy>("Layout0/House2/Soldier");
  EXPECT_FALSE(soldier->isRoaming) << "its soldier falls";
  EXPECT_FALSE(soldier->enemyAnim->enabled());
  EXPECT_FALSE(world.Find<Rigidbody>("Layout0/House2/Soldier/Body")->isKinematic);
  EXPECT_EQ(stack->activeRocketList.size(), 2u) << "the bomb left the stack";
  GameObject* bomb1 = world.FindObject("Bomb1");
  // The second bomb hits a building whose partNo 3 lies above the star value 2. The building stays
  // whole, but the hit still marks it and still queues the bomb.
  world.FindObject("Layout0/House3")->GetComponent<AttackParts>()->OnTriggerEnter(bomb1->GetComponent<Collider>());
  EXPECT_TRUE(world.FindObject("House3")->GetComponent<AttackParts>()->isExploded);
  EXPECT_FALSE(Shown("Layout0/House3/Pieces")) << "partNo 3 is marked but stands";
  ASSERT_EQ(target->blastableRockets.size(), 2u);
  // The ground mark lies 3 below the building and the building at -50, which gives -53. The
  // heights are kept in the same order as the queued bombs, so index 0 belongs to Bomb0.
  EXPECT_FLOAT_EQ(target->groundPos[0], -53) << "the decal height of the building's ground mark";

  // The hits only queue the bombs; the blasts come in these frames, and with them the push on the
  // pieces.
  world.Frames(3);
  EXPECT_FALSE(bomb0->activeSelf());
  EXPECT_FALSE(world.FindObject("Piece")->GetComponent<Rigidbody>()->isKinematic) << "the blast flings the pieces";
  // The piece started on layer 8, which the target's mask covers. On layer 0 it is outside the
  // mask, so a later search with the same mask passes it by.
  EXPECT_EQ(world.FindObject("Piece")->layer(), 0);
  // One bomb left in the stack: the last-bomb rule breaks what the stars
  // allow (partNo strictly below them), without marking it.
  EXPECT_TRUE(Shown("Layout0/House1/Pieces"));
  EXPECT_FALSE(world.FindObject("House1")->GetComponent<AttackParts>()->isExploded);
  // The rule is strict: partNo 1 is below the star value 2 and breaks, partNo 3 is not and stands,
  // although it was hit and marked.
  EXPECT_FALSE(Shown("Layout0/House3/Pieces"));
}

TEST_F(AttackTarget, ABombOnTheGroundIsQueuedByTheBuildingsNearIt) {
  Build(3, 0, kBuildings);
  hud->starVal = 3;
  auto* ground = world.FindObject("Layout0/Ground")->GetComponent<attackPartGround>();
  GameObject* near = world.FindObject("Bomb0");
  // House3 stands at x 20, so this bomb is 1 unit away from it. The bomb touches only the ground,
  // yet the building breaks as if it had been hit itself.
  near->transform()->set_position(Vec3(21, -50, 0));  // by House3
  ground->OnTriggerEnter(near->GetComponent<Collider>());
  EXPECT_TRUE(Shown("Layout0/House3/Pieces"));
  EXPECT_TRUE(near->CompareTag("Untagged"));
  GameObject* far = world.FindObject("Bomb1");
  // About 32 units from House2 and House3 and farther from House1, so no building takes the bomb
  // and the ground has to queue it alone.
  far->transform()->set_position(Vec3(10, -50, 30));
  ground->OnTriggerEnter(far->GetComponent<Collider>());
  ASSERT_EQ(target->blastableRockets.size(), 2u);
  EXPECT_EQ(target->blastableRockets[1].get(), far) << "queued on its own";
  // The bomb and the ground are both at y -50, and no building's ground mark applies, so the decal
  // height is -50 too.
  EXPECT_FLOAT_EQ(target->groundPos[1], -50);
  EXPECT_FALSE(far->transform()->parent());
  // Both bombs have left the stack, one through a building and one through the ground: 3 less 2
  // leaves 1.
  EXPECT_EQ(stack->activeRocketList.size(), 1u);
  // A shield standing keeps the bombs off.
  target->shieldNo = 1;
  GameObject* blocked = world.FindObject("Bomb2");
  ground->OnTriggerEnter(blocked->GetComponent<Collider>());
  // A bomb that is taken loses its tag, so the tag still being there shows that it was refused and
  // can still count in a later contact.
  EXPECT_TRUE(blocked->CompareTag("bomb"));
}

}  // namespace

// Uses a scene of its own with one soldier and two points, since the walk needs neither the stack
// nor the target. The soldier starts at the origin and goes to A and then to B.
TEST(AttackSoldier, ASoldierWalksItsRoundOfPointsWithoutOvershooting) {
  eng::testing::World world;
  world.Load(R"({"objects": [
    {"id": "a", "name": "A", "transform": {"p": [1, 0, 0]}}, {"id": "b", "name": "B", "transform": {"p": [1, 0, 2]}},
    {"id": "s", "name": "Soldier", "components": [{"type": "Animator"}, {"type": "attackenemy", "fields": {
      "enemyAnim": {"ref": "s#Animator"}, "isRoaming": true, "moveSpeed": 3,
      "movePoints": [{"ref": "a"}, {"ref": "b"}]}}]}]})");
  world.Frames(1);
  auto* soldier = world.Find<attackenemy>("Soldier");
  EXPECT_EQ(soldier->target.get(), world.FindObject("A")->transform());
  int frames = 0;
  // The change of target is the sign of arrival. The limit of 60 frames ends the loop if the
  // soldier never gets there, and the frame count checked below then fails.
  while (soldier->target.get() != world.FindObject("B")->transform() && frames < 60) {
    world.Frames(1);
    ++frames;
  }
  // 0.9 units at 3 per second take 0.3 s, which is 18 frames at 60 a second. The last 0.1 unit is
  // not walked, because the soldier already counts as arrived.
  EXPECT_NEAR(frames, 18, 2) << "0.9 units at 3 per second, then it counts as there";
  EXPECT_LE(Vec3::Distance(soldier->transform()->position(), Vec3(1, 0, 0)), attackenemy::kArrived + 1e-4f);
  EXPECT_LE(soldier->transform()->position().x, 1) << "never past the point";
  // B lies 2 units from A, about 0.65 s at this speed, so 0.8 s covers the way there and the turn
  // back but not the return to A.
  world.Seconds(0.8f);
  EXPECT_EQ(soldier->target.get(), world.FindObject("A")->transform()) << "back to the first point after the last";
  soldier->Dead(Vec3::zero);
  const Vec3 at = soldier->transform()->position();
  // A living soldier would walk up to 1.5 units in this time, so an unchanged position cannot be
  // mistaken for a slow step.
  world.Seconds(0.5f);
  EXPECT_EQ(soldier->transform()->position(), at) << "a dead soldier walks no more";
}

// The shipped target template, flown into by a stack of bombs: the arrival,
// the bombs and the stack meeting the buildings and the ground, and the won
// end, all through the physics contacts.
TEST(AttackTargetTemplate, AStackFlyingDownIntoTheTargetEndsTheLevelWon) {
  eng::testing::World world(test_support::ProjectDataConfig());
  std::string bombList, bombObjects;
  // Lays the 12 bombs out in a grid of 4 by 3: x runs from -1.5 to 1.5 and z from -1 to 1. Bomb 7,
  // for example, gets x 3 - 1.5 = 1.5 and z 1 - 1 = 0.
  for (int i = 0; i < 12; ++i) {
    const std::string id = "b" + std::to_string(i);
    bombList += std::string(i ? "," : "") + R"({"ref": ")" + id + R"(#meshRocket"})";
    // The comma comes first here, because the bombs follow the stack in the list. They are
    // top-level objects that name rocketObj as their parent, so their places are relative to the
    // stack and they move with it.
    bombObjects += std::string(",") + R"({"id": ")" + id + R"(", "name": "Bomb)" + std::to_string(i) +
                   R"(", "tag": "bomb", "parent": "rocketObj", "transform": {"p": [)" + std::to_string(i % 4 - 1.5f) +
                   R"(, 0, )" + std::to_string(i / 4 - 1) + R"(]},
        "components": [{"type": "meshRocket"}, {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.4}}]})";
  }
  // Here the stack has a kinematic Rigidbody and a sized trigger, since the contacts come from
  // physics. The pool holds one explosion and one decal, which the blasts share, so blasts cannot
  // be counted by its index as in the tests above.
  world.Load(R"({"objects": [
    {"id": "plugins", "components": [{"type": "pluginScript"}]},
    {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isAttackGame": true,
      "UI": {"ref": "hud#IngameUI"}, "rC": {"ref": "s#newrocketContrlr"}}}]},
    {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"gM": {"ref": "gm#gamemanager"},
      "rC": {"ref": "s#newrocketContrlr"}, "metaM": {"ref": "meta#metamanager"}, "aEndpart": {"ref": "target#AttackEndPart"}}}]},
    {"id": "saver", "name": "Saver", "components": [{"type": "MetaDataSaver"}]},
    {"id": "meta", "name": "Meta", "components": [{"type": "metamanager", "fields": {
      "revengeData": {"ref": "saver#MetaDataSaver"}}}]},
    {"id": "fx", "name": "Explosions", "components": [{"type": "explosionParent", "fields": {
      "Effect": [{"ref": "boom#explosion"}], "DecalEffect": [{"ref": "decal#ParticleSystem"}]}}],
      "children": [{"id": "boom", "components": [{"type": "explosion"}]},
                   {"id": "decal", "components": [{"type": "ParticleSystem"}]}]},
    {"id": "s", "name": "Stack", "tag": "Player", "transform": {"p": [0, 40, 0]}, "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 1, 2]}},
      {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
      {"type": "newrocketContrlr", "fields": {"rocketObj": {"ref": "rocketObj"}, "activeRocketList": [)" +
             bombList + R"(],
        "moveSpeed": 20, "isForward": false, "rocketPower": 900, "rocketRadius": 6,
        "aEndParts": {"ref": "target#AttackEndPart"}, "UI": {"ref": "hud#IngameUI"}, "gM": {"ref": "gm#gamemanager"}}}],
      "children": [{"id": "rocketObj", "name": "Bombs"}]})" +
             bombObjects + R"(,
    {"id": "target", "template": "templates/base/AttackTarget", "overrides": {"target#AttackEndPart": {
      "rC": {"ref": "s#newrocketContrlr"}, "gM": {"ref": "gm#gamemanager"}, "exP": {"ref": "fx#explosionParent"},
      "metaM": {"ref": "meta#metamanager"}, "metaSaver": {"ref": "saver#MetaDataSaver"}}}}
  ]})");
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  world.Frames(1);
  auto* stack = world.Find<newrocketContrlr>("Stack");
  auto* target = world.Find<AttackEndPart>("AttackTarget");
  auto* gm = world.Find<gamemanager>("GM");
  ASSERT_TRUE(stack && target && gm);
  world.Find<IngameUI>("HUD")->starVal = 2;
  // Released only after the star value is set, because the contacts read that value to decide
  // which buildings break. The stack starts 40 units up and flies down from there.
  stack->stopMovement = false;
  // Stops at the frame in which the win is checked, or after 600 frames, which are 10 s. A level
  // that never ends fails at the check of checkedWin below and does not hang.
  for (int frame = 0; frame < 60 * 10 && !gm->checkedWin; ++frame) world.Frames(1);
  int exploded = 0;
  // Adds the flag as 0 or 1. It is set by hits and not by the breaking at the last bomb, so a
  // count above 0 proves a real contact.
  for (auto& p : target->aParts) exploded += p->isExploded;
  EXPECT_GT(exploded, 0) << "bombs fell on the buildings";
  EXPECT_TRUE(world.FindObject("EndCam")->activeInHierarchy()) << "the stack arrived";
  EXPECT_TRUE(target->canBlastAll) << "the stack touched the ground";
  EXPECT_TRUE(gm->checkedWin);
  EXPECT_FLOAT_EQ(stack->moveSpeed, 0);
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(world.FindObject("Bomb" + std::to_string(i))->activeSelf()) << i;
  // Only full blasts raise the pitch above 1, so at least one bomb blasted with sound; how many
  // depends on where the bombs fell and is left open.
  EXPECT_GT(world.Find<explosionParent>("Explosions")->pitch, 1) << "bombs blasted with sound";
  EXPECT_TRUE(world.FindObject("Layout0")->activeSelf());
  EXPECT_FALSE(world.FindObject("Layout1")->activeSelf());
}
