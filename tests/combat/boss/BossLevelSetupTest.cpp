// The boss level's set-up: which authored boss level is shown and the loop
// after the last one, the soldiers' count and the stars it gives, barrels,
// buildings and the combo counter.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat/boss/AIManager.h"
#include "combat/boss/basemanager.h"
#include "combat/boss/basespawner.h"
#include "combat/boss/enemies/AIBuilding.h"
#include "combat/boss/enemies/barrel.h"
#include "combat/boss/enemies/enemyManager.h"
#include "combat/boss/enemies/enemyscript.h"
#include "combat/boss/fight/Boss.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "run/gamemanager.h"

using namespace eng;

namespace {

// Three authored boss levels; level k uses background 2 - k.
constexpr const char* kBase = R"({"objects": [
  {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isBaseLevel": true}}]},
  {"id": "bgs", "name": "Backgrounds", "active": false, "children": [
    {"id": "bg0", "name": "Bg0", "children": [{"id": "bg0a", "name": "Road"}, {"id": "bg0b", "name": "Gate"}]},
    {"id": "bg1", "name": "Bg1"}, {"id": "bg2", "name": "Bg2"}]},
  {"id": "bgParent", "name": "BgParent"},
  {"id": "groups", "name": "Groups", "children": [
    {"id": "g0", "name": "Group0", "active": false}, {"id": "g1", "name": "Group1", "active": false},
    {"id": "g2", "name": "Group2", "active": false}]},
  {"id": "bm", "name": "BM", "components": [{"type": "basemanager", "fields": {
    "baseLevels": [{"asset": "assets/b0"}, {"asset": "assets/b1"}, {"asset": "assets/b2"}],
    "bg": [{"ref": "bg0"}, {"ref": "bg1"}, {"ref": "bg2"}], "bgParent": {"ref": "bgParent"},
    "gatesParent": {"ref": "groups"}, "gM": {"ref": "gm#gamemanager"}}}]}
]})";

// Loads the boss scene for a saved level number. A stored value of -1 leaves the loop pref unset,
// which is how a player who has not reached the loop looks. The asset files and prefs must be
// there before Load, because the level is chosen while the scene starts.
struct BaseWorld {
  eng::testing::World world;
  basemanager* bm = nullptr;
  explicit BaseWorld(int levelNo, int stored) {
    world.AddFile("assets/b0.asset.json", R"({"type": "basespawner", "fields": {"skyNo": 0, "bgNo": 2, "animNo": 0}})");
    world.AddFile("assets/b1.asset.json", R"({"type": "basespawner", "fields": {"skyNo": 1, "bgNo": 1, "animNo": 1}})");
    world.AddFile("assets/b2.asset.json", R"({"type": "basespawner", "fields": {"skyNo": 2, "bgNo": 0, "animNo": 2}})");
    Prefs::SetInt("levelNoPref", levelNo);
    if (stored != -1) Prefs::SetInt("bossRandomLevelNoPref", stored);
    world.Load(kBase);
    world.Frames(1);
    bm = world.Find<basemanager>("BM");
  }
};

}  // namespace

// The index is levelNo / 5 in whole numbers: 14 / 5 = 2 is the last of three, and 19 / 5 = 3 is
// past them, so the loop starts at 0. A stored index replaces the division, so level 24 with 1
// stored gives 1 and does not start the loop again. With no authored levels the result is index 0
// with the loop flag set.
TEST(BossLevelChoice, EveryFifthLevelShowsTheNextAuthoredBossLevelThenLoops) {
  struct Case {
    int levelNo, stored, authored, index;
    bool startsLoop;
  };
  for (Case c :
       {Case{4, -1, 3, 0, false}, Case{9, -1, 3, 1, false}, Case{14, -1, 3, 2, false}, Case{19, -1, 3, 0, true},
        Case{24, 1, 3, 1, false}, Case{0, -1, 3, 0, false}, Case{3, -1, 3, 0, false}, Case{4, -1, 0, 0, true}}) {
    // The flag is an output, cleared for each row so that a true from one row cannot leak into the
    // next.
    bool loop = false;
    EXPECT_EQ(basemanager::PickBaseLevel(c.levelNo, c.stored, c.authored, loop), c.index) << c.levelNo;
    EXPECT_EQ(loop, c.startsLoop) << c.levelNo;
  }
  EXPECT_EQ(basemanager::NextLoopIndex(0, 3), 1);
  // After the last index the loop goes back to 0.
  EXPECT_EQ(basemanager::NextLoopIndex(2, 3), 0);
}

TEST(BossLevelChoice, TheSceneSetsUpTheChosenLevelAndItsBackground) {
  BaseWorld w(9, -1);
  ASSERT_NE(w.bm, nullptr);
  EXPECT_EQ(w.bm->baseLevelNo, 1);
  // Level 9 gives 9 / 5 = 1, which is still within the three authored levels, so the loop mode
  // stays off.
  EXPECT_FALSE(w.bm->isRandom);
  EXPECT_EQ(w.bm->currentLevelNo, 1) << "the record's background number";
  EXPECT_EQ(w.world.Find<gamemanager>("GM")->baseLevelNo, 1);
  EXPECT_TRUE(w.world.FindObject("Groups/Group1")->activeSelf());
  EXPECT_FALSE(w.world.FindObject("Groups/Group0")->activeSelf());
  // Exactly one background may be placed under the parent, or two would overlap.
  ASSERT_EQ(w.world.FindObject("BgParent")->transform()->childCount(), 1);
  EXPECT_EQ(Prefs::GetInt("bossRandomLevelNoPref", -1), -1) << "no loop before the last authored level";
}

TEST(BossLevelChoice, PassingTheLastAuthoredLevelStartsTheLoopWhichAdvancesAfterEachBossLevel) {
  BaseWorld w(19, -1);
  EXPECT_EQ(w.bm->baseLevelNo, 0);
  EXPECT_TRUE(w.bm->isRandom);
  // Entering the loop saves index 0 at once. That saved value, not the level number, picks the
  // boss level from then on.
  EXPECT_EQ(Prefs::GetInt("bossRandomLevelNoPref", -1), 0);
  // Each call moves the saved index one on and wraps after 2. The level already on screen is not
  // part of this, as the new index counts for the next boss scene.
  for (int expected : {1, 2, 0, 1}) {
    w.bm->StartLoopBoss();
    EXPECT_EQ(Prefs::GetInt("bossRandomLevelNoPref", -1), expected);
  }
  // Level 24 alone would give 24 / 5 = 4, which is past the authored levels, so index 2 can only
  // come from the stored value. Its record has background number 0.
  BaseWorld next(24, 2);
  EXPECT_EQ(next.bm->baseLevelNo, 2) << "the stored loop index wins over the level number";
  EXPECT_EQ(next.bm->currentLevelNo, 0);
}

TEST(BossLevelChoice, AStoredLoopIndexOutsideTheAuthoredLevelsIsWrappedAndLogged) {
  BaseWorld w(29, 7);
  // The remainder is used, 7 mod 3 = 1, and written back, so that the next load finds a valid
  // index.
  EXPECT_EQ(w.bm->baseLevelNo, 1);
  EXPECT_EQ(Prefs::GetInt("bossRandomLevelNoPref", -1), 1);
  bool logged = false;
  // The line must hold both the key and the rejected value, not the corrected one.
  for (const auto& line : w.world.LogTexts()) logged |= line.find("bossRandomLevelNoPref: 7") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(BossLevelChoice, LeavingTheLoopAloneOutsideLoopMode) {
  BaseWorld w(4, -1);
  // Outside the loop this must write nothing. A stored index would override the level number on
  // the next boss level and skip the authored order.
  w.bm->StartLoopBoss();
  EXPECT_EQ(Prefs::GetInt("bossRandomLevelNoPref", -1), -1);
  w.bm->MoveBg();
  // Child 1 is Gate, the last of Bg0's two children. The other backgrounds have none, so this
  // check needs the first boss level.
  EXPECT_FALSE(w.bm->currentBg->transform()->GetChild(1)->gameObject()->activeSelf()) << "the last child is hidden";
}

// ---- soldiers and stars ------------------------------------------------------

TEST(BossLevelStars, BoundsComeFromTheSoldiersAtTheStart) {
  struct Case {
    int soldiers;
    float three, two;
  };
  // The bounds are the soldiers minus 70 percent and minus 40 percent, rounded with halves to
  // even: 5 - 3.5 = 1.5 gives 2, but 15 - 10.5 = 4.5 gives 4. They count soldiers left, so a lower
  // number is better.
  for (Case c : {Case{10, 3, 6}, Case{5, 2, 3}, Case{15, 4, 9}, Case{1, 0, 1}, Case{0, 0, 0}}) {
    EXPECT_EQ(enemyManager::ThreeStarBound(c.soldiers), c.three) << c.soldiers;
    EXPECT_EQ(enemyManager::TwoStarBound(c.soldiers), c.two) << c.soldiers;
  }
  // CheckStarsCount needs only these three numbers, so a bare object without a world is enough.
  // Both bounds are inclusive: 3 left still earns three stars and 6 left two. Any higher count
  // gives one star, never zero.
  enemyManager m;
  m.threeStarVal = 3;
  m.twoStarVal = 6;
  for (auto [left, stars] : {std::pair{0, 3}, {3, 3}, {4, 2}, {6, 2}, {7, 1}, {10, 1}}) {
    m.totalEnemies = left;
    EXPECT_EQ(m.CheckStarsCount(), stars) << left << " left";
  }
}

namespace {
// Four soldiers (one on a building) and a barrel, spawned from markers.
constexpr const char* kEnemies = R"({"objects": [
  {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isBaseLevel": true}}]},
  {"id": "ai", "name": "AI", "components": [{"type": "AIManager", "fields": {"eM": {"ref": "em#enemyManager"},
    "bonusColors": [[1,1,1,1],[0,1,0,1],[0,0,1,1],[1,0,0,1]], "CombocountText": {"ref": "combo#Text"}}}]},
  {"id": "combo", "name": "Combo", "components": [{"type": "Text"}]},
  {"id": "em", "name": "EM", "components": [{"type": "enemyManager", "fields": {
    "enemies": {"ref": "soldierTpl"}, "barrels": {"ref": "barrelTpl"}, "enemiesParent": {"ref": "spawned"}}}]},
  {"id": "spawned", "name": "Spawned"},
  {"id": "soldierTpl", "name": "Soldier", "active": false, "tag": "zoom", "transform": {"p": [0, -100, 0]},
   "components": [{"type": "BoxCollider"}, {"type": "enemyscript"}]},
  {"id": "barrelTpl", "name": "Barrel", "active": false, "transform": {"p": [0, -200, 0]},
   "components": [{"type": "BoxCollider"}, {"type": "barrel"}]},
  {"id": "s0", "name": "S0", "transform": {"p": [0, 0, 0]}, "components": [{"type": "enemySpawner"}]},
  {"id": "s1", "name": "S1", "transform": {"p": [2, 0, 0]}, "components": [{"type": "enemySpawner"}]},
  {"id": "s2", "name": "S2", "transform": {"p": [30, 0, 0]}, "components": [{"type": "enemySpawner"}]},
  {"id": "b0", "name": "B0", "transform": {"p": [1, 0, 3]}, "components": [{"type": "enemySpawner", "fields": {"spawn": "barrel"}}]},
  {"id": "house", "name": "House", "tag": "Buildings", "transform": {"p": [-3, 0, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2]}},
     {"type": "AIBuilding", "fields": {"PiecesParent": {"ref": "pieces"}, "DeactiveObjects": {"ref": "intact"},
       "enemies": [{"ref": "roof#enemyscript"}]}}],
   "children": [{"id": "intact", "name": "Intact"},
     {"id": "pieces", "name": "Pieces", "children": [{"id": "p0", "name": "P0", "tag": "pieces", "active": false}]},
     {"id": "roof", "name": "Roof", "tag": "zoom", "transform": {"p": [0, 2, 0]}, "components": [{"type": "enemyscript"}]}]},
  {"id": "bullet", "name": "Bullet", "tag": "bullet", "transform": {"p": [0, 50, 0]},
   "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.1}}]}
]})";

// Two frames are run so that the markers have spawned their soldiers and every soldier has counted
// itself before a test reads the total.
struct EnemyWorld : ::testing::Test {
  eng::testing::World world;
  enemyManager* em = nullptr;
  AIManager* ai = nullptr;
  Collider* shot = nullptr;
  void SetUp() override {
    world.Load(kEnemies);
    world.Frames(2);
    em = world.Find<enemyManager>("EM");
    ai = world.Find<AIManager>("AI");
    shot = world.Find<Collider>("Bullet");
    ASSERT_TRUE(em && ai && shot);
  }
  // Inactive ones are included, because a soldier is switched off some time after its death and
  // should stay in the list. The soldier on the roof belongs to the house and is not found here,
  // so this list has three entries while the manager counts four.
  std::vector<enemyscript*> Spawned() const {
    return world.FindObject("Spawned")->GetComponentsInChildren<enemyscript>(true);
  }
  barrel* Barrel() const { return world.FindObject("Spawned")->GetComponentInChildren<barrel>(true); }
};
}  // namespace

TEST_F(EnemyWorld, SpawnedSoldiersCountThemselvesAndSetTheStarBounds) {
  EXPECT_EQ(Spawned().size(), 3u);
  ASSERT_NE(Barrel(), nullptr);
  EXPECT_EQ(em->totalEnemies, 4) << "three spawned and one on the roof";
  // The bounds are set with a short delay, when all soldiers have been counted. Taken too early,
  // they would rest on a partial total.
  world.Seconds(0.3f);
  EXPECT_EQ(em->threeStarVal, 1);  // 4 - 2.8 = 1.2
  EXPECT_EQ(em->twoStarVal, 2);    // 4 - 1.6 = 2.4
  // All four soldiers are still up, and 4 is above the two-star bound of 2.
  EXPECT_EQ(em->CheckStarsCount(), 1);
}

TEST_F(EnemyWorld, ASoldierShotAndThenCaughtByABlastLeavesTheCountOnce) {
  world.Seconds(0.3f);
  enemyscript* first = Spawned()[0];
  first->OnTriggerEnter(shot);
  EXPECT_TRUE(first->isDead);
  // The count falls with the hit itself, not when the body is removed 3 s later, so the stars are
  // right at once.
  EXPECT_EQ(em->totalEnemies, 3);
  EXPECT_EQ(ai->killCount, 1);
  first->OnTriggerEnter(shot);
  EXPECT_EQ(ai->killCount, 1) << "a second bullet finds it done";
  // The barrel at (1, 0, 3) reaches both soldiers near the origin and the house.
  Barrel()->OnTriggerEnter(shot);
  // The barrel is about 3.2 from the soldiers at x = 0 and x = 2, since the offsets are 1 and 3,
  // and 29 away along x from the one at x = 30. From 3 left, the second soldier and the one on the
  // roof go, which leaves the far one.
  EXPECT_EQ(em->totalEnemies, 1) << "the second soldier and the one on the roof go down; the first counts once";
  EXPECT_TRUE(world.FindObject("House/Pieces/P0")->activeSelf());
  // The piece loses its tag when it is shown, so it no longer counts as one of the building's
  // pieces for code that looks for the tag.
  EXPECT_EQ(world.FindObject("House/Pieces/P0")->tag(), "Untagged");
  EXPECT_FALSE(world.FindObject("House/Intact")->activeSelf());
  // One soldier left equals the three-star bound of 1, which is inclusive.
  EXPECT_EQ(em->CheckStarsCount(), 3);
  const int kills = ai->killCount;
  Barrel()->OnTriggerEnter(shot);
  EXPECT_EQ(ai->killCount, kills) << "a barrel explodes once";
  // One wait covers both delays, 3 s for the soldier and 4 s for the building.
  world.Seconds(4.1f);
  EXPECT_FALSE(world.FindObject("House")->activeSelf()) << "a broken building goes 4 s later";
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "a dead soldier goes 3 s later";
}

TEST_F(EnemyWorld, ComboColoursGrowWithTheComboWhichEndsThreeSecondsAfterTheLastKill) {
  // The blast colours change at 5, 10 and 15, and the single-kill colours below at 2, 3 and 5.
  // Each result is an index into bonusColors, so that list needs four entries.
  for (auto [combo, colour] : {std::pair{4, 0}, {5, 1}, {9, 1}, {10, 2}, {14, 2}, {15, 3}})
    EXPECT_EQ(AIManager::BlastComboColor(combo), colour) << combo;
  for (auto [combo, colour] : {std::pair{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}})
    EXPECT_EQ(AIManager::KillComboColor(combo), colour) << combo;
  // A blast adds all its kills to the combo at once. Five reach colour 1, the green entry in the
  // scene's list.
  ai->ShowBonusBlastKill(5, Vec3::zero);
  EXPECT_EQ(world.Find<Text>("Combo")->text, "x5");
  EXPECT_EQ(world.Find<Text>("Combo")->color, Color(0, 1, 0, 1));
  world.Seconds(2);
  ai->ShowBonusBlastKill(1, Vec3::zero);
  // Four seconds have passed since the blast but only two since the last kill, so the combo of 5 +
  // 1 = 6 is alive. Another 1.1 s passes the limit of three and clears it.
  world.Seconds(2);
  EXPECT_EQ(ai->comboNo, 6) << "each kill restarts the three seconds";
  world.Seconds(1.1f);
  EXPECT_EQ(ai->comboNo, 0);
}

TEST(BossLevelChoice, ListsShorterThanTheBossLevelsAreSkippedWithALogLine) {
  // Three backgrounds but the records of two boss levels, no boss and no
  // boss names: the third boss level sets up what it can.
  eng::testing::World world;
  world.AddFile("assets/b0.asset.json", R"({"type": "basespawner", "fields": {"bgNo": 0}})");
  world.AddFile("assets/b1.asset.json", R"({"type": "basespawner", "fields": {"bgNo": 1}})");
  world.AddFile("assets/b2.asset.json", R"({"type": "basespawner", "fields": {"bgNo": 2}})");
  std::string scene = kBase;
  const std::string full = R"("baseLevels": [{"asset": "assets/b0"}, {"asset": "assets/b1"}, {"asset": "assets/b2"}])";
  // The search text has to match the list in kBase character for character. If that list is
  // changed without this one, replace throws instead of testing the wrong scene.
  scene.replace(scene.find(full), full.size(), R"("baseLevels": [{"asset": "assets/b0"}, {"asset": "assets/b1"}])");
  Prefs::SetInt("levelNoPref", 14);
  world.Load(scene);
  world.Frames(1);
  auto* bm = world.Find<basemanager>("BM");
  ASSERT_NE(bm, nullptr);
  // The number of records does not decide the index. Level 14 gives 14 / 5 = 2, and with a count
  // of two it would have wrapped to 0. Index 2 has no record, so currentBs stays empty and the
  // later calls must cope with that.
  EXPECT_EQ(bm->baseLevelNo, 2);
  EXPECT_FALSE(bm->currentBs);
  EXPECT_EQ(bm->SetBoss(), nullptr);
  EXPECT_EQ(bm->SetRotParent(), nullptr);
  int warnings = 0;
  // A line that names both lists counts once. At least two warnings are asked for, so further ones
  // do not break the test.
  for (const auto& line : world.LogTexts(LogType::Warning))
    warnings += line.find("baseLevels") != std::string::npos || line.find("bossList") != std::string::npos;
  EXPECT_GE(warnings, 2);
}

TEST_F(EnemyWorld, BossDamageNumbersTakeTheirLabelsInTurnAndWrapAfterTheLast) {
  // The scene has no damage labels, so three are made here and handed to the manager in order.
  std::vector<Text*> labels;
  for (int i = 0; i < 3; ++i) {
    auto* go = new GameObject("BossHealth" + std::to_string(i));
    labels.push_back(go->AddComponent<Text>());
    ai->bosshealthText.emplace_back(labels.back());
  }
  // The label each call writes, and the next label after it.
  for (auto [used, next] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 0}, std::pair{0, 1}}) {
    // All labels are emptied before each call, so the only one with text afterwards is the one
    // just written. The fourth round repeats the first, which shows that the wrap leads back into
    // the normal order.
    for (Text* label : labels) label->text.clear();
    ai->ShowBossKill(Vec3::zero, 10);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(labels[i]->text.empty(), i != used) << "label " << i;
    // The stored number is the label for the next call, not the one just used, and it must wrap to
    // 0 after the last label to stay inside the list.
    EXPECT_EQ(ai->bossHealthNo, next);
  }
}
