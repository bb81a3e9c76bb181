// The shipped attack level: the enemy base's shield alternating over three
// attack levels, the opponent search settling on the chosen opponent with
// loot figures from a fifth of the cash range, and a revenge showing the
// stored opponent at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/attack/AttackEndPart.h"
#include "base/buildings/BaseShield.h"
#include "base/attack/OponnentManager.h"
#include "base/attack/TimeCalculater.h"
#include "base/metamanager.h"
#include "engine/core/Lookup.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "progression/economy/EconomyManager.h"
#include "tests/support/ProjectData.h"
#include "tests/support/TempFolder.h"

using eng::Prefs;

namespace {

// Members are built in declaration order, so the folder exists when Config() asks for its path,
// and the world is torn down before the folder goes. Keep `dir` above `world`.
struct AttackLevelScene : ::testing::Test {
  test_support::TempFolder dir{"attack-level-scene"};
  eng::testing::World world{Config()};

  // Runs while the fixture is still being constructed, so it may use `dir` but not `world`.
  // Pointing dataRoot at the temporary folder is what lets tests plant a
  // persistent/PlayerData.json there and read the saved one back.
  eng::EngineConfig Config() {
    eng::EngineConfig cfg = test_support::ProjectDataConfig();
    cfg.dataRoot = dir.path();
    return cfg;
  }
  // Loads the shipped scene from the source tree into the same world, so a second call replays the
  // level with the prefs left by the first. Prefs and save files a test relies on must be written
  // before the call. The fatal assertion leaves Enter alone and the test body runs on, which is
  // why callers still check the pointers they fetch.
  void Enter() {
    std::ifstream in(std::string(BOMBRUN_SOURCE_DIR) + "/data/scenes/Attack.scene.json");
    std::stringstream s;
    s << in.rdbuf();
    world.Load(s.str());
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  }
  // Gives the first object of the type, or null when the scene has none. Fetch again after another
  // Enter instead of keeping the old pointer.
  template <class T>
  T* One() {
    for (T* t : eng::Object::FindObjectsOfType<T>()) return t;
    return nullptr;
  }
};

// The three rounds share one set of prefs, and the count of levels played carries from load to
// load: rounds one and three stand without a shield, round two with shield number 1.
TEST_F(AttackLevelScene, ThreeAttackLevelsStandWithoutWithAndWithoutAShield) {
  Prefs::SetInt("levelNoPref", 10);
  Prefs::SetInt("shieldNoPref", 1);
  const bool expected[] = {false, true, false};
  for (bool shielded : expected) {
    Enter();
    world.Frames(1);
    AttackEndPart* target = One<AttackEndPart>();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->hasShield, shielded);
    EXPECT_EQ(target->shieldNo, shielded ? 1 : 0);
    // Guards the indexing of shields[0] in the next two checks.
    ASSERT_EQ(target->shields.size(), 1u);
    EXPECT_EQ(target->shields[0]->gameObject()->activeSelf(), shielded);
    EXPECT_FALSE(target->shields[0]->isPlayerBase);
  }
  // The default of -1 cannot pass for a real count, so the key must have been written.
  EXPECT_EQ(Prefs::GetInt("attackLevelPlayedPref", -1), 3);
}

TEST_F(AttackLevelScene, APlayerWithThreeShieldsMeetsNoEnemyShield) {
  Prefs::SetInt("levelNoPref", 10);
  Prefs::SetInt("shieldNoPref", 3);
  // Two rounds are needed, because the second is the one that brings a shield when the player owns
  // one.
  for (int i = 0; i < 2; ++i) {
    Enter();
    world.Frames(1);
    AttackEndPart* target = One<AttackEndPart>();
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->hasShield);
    EXPECT_FALSE(target->shields[0]->gameObject()->activeSelf());
  }
  // The count must not move in these rounds; a missing key and a stored 0 both satisfy this.
  EXPECT_EQ(Prefs::GetInt("attackLevelPlayedPref", 0), 0);
}

TEST_F(AttackLevelScene, TheSearchShowsLootFromAFifthOfTheCashRangeThenTheChosenOpponent) {
  Prefs::SetInt("levelNoPref", 10);
  Enter();
  world.Frames(1);
  auto* panel = One<OponnentManager>();
  auto* economy = One<EconomyManager>();
  auto* meta = One<metamanager>();
  ASSERT_TRUE(panel && economy && meta);
  ASSERT_FALSE(meta->opponentName.empty()) << "the attack level chose its opponent";
  // The range is set on the loaded component, so it has to follow Enter. A fifth of 100 to 500
  // gives 20 to 100.
  economy->minReward = 100;
  economy->maxReward = 500;
  std::set<std::string> loots;
  // Steps frame by frame to catch the passing figures; the limit of 60 frames ends the loop even
  // if the shake count never runs out.
  for (int i = 0; i < 60 && panel->totalShake > 0; ++i) {
    world.Frames(1);
    // The last step is left out, since its settled figure of 100 would break the upper bound of 99
    // checked below.
    if (panel->totalShake > 1 && !panel->enemyLoot->text.empty()) loots.insert(panel->enemyLoot->text);
  }
  // Without this, an empty set would let the range checks pass with nothing tested.
  ASSERT_FALSE(loots.empty());
  for (const std::string& loot : loots) {
    EXPECT_GE(std::stoi(loot), 20) << loot;
    EXPECT_LE(std::stoi(loot), 99) << loot;
  }
  EXPECT_EQ(panel->enemyLoot->text, "100") << "the final figure is the top of the range";
  EXPECT_EQ(panel->enemyName->text, meta->opponentName);
  // The panel closes by itself and the menu comes back.
  world.Seconds(5);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(AttackLevelScene, ARevengeShowsTheStoredOpponentAndItsLootAtOnce) {
  Prefs::SetInt("levelNoPref", 10);
  std::filesystem::create_directories(std::filesystem::path(dir.path()) / "persistent");
  // The temporary stream closes at the end of the statement, so the file is complete before Enter
  // loads the scene. revengeNo 1 is a zero-based index into the three lists: name "Falcon", flag
  // 2, loot 37.
  std::ofstream(std::filesystem::path(dir.path()) / "persistent" / "PlayerData.json")
      << R"({"enemyName": ["Zephyr", "Falcon"], "flagNo": [1, 2], "loots": [12, 37], "isRevenge": true,
            "revengeNo": 1, "baseUnlocked": true})";
  Enter();
  world.Frames(1);
  auto* panel = One<OponnentManager>();
  auto* meta = One<metamanager>();
  ASSERT_TRUE(panel && meta);
  // Looks three times, half a second apart, so that a search rolling new names or figures over the
  // stored ones would be noticed.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(panel->enemyName->text, "Falcon");
    EXPECT_EQ(panel->enemyLoot->text, "37");
    EXPECT_EQ(panel->enemyLooted->text, "Looted");
    world.Seconds(0.5f);
  }
  EXPECT_EQ(meta->opponentName, "Falcon");
  EXPECT_EQ(meta->opponentFlag.get(), meta->flagSprite[2].get()) << "the flag at the stored index";
  EXPECT_EQ(meta->MenuRevengeText->text, "Revenge");
  EXPECT_TRUE(panel->gameObject()->activeSelf()) << "a revenge waits for the close button";
}

TEST_F(AttackLevelScene, TheBackButtonGivesTheFreeEntryBackAndReturnsToTheLevel) {
  Prefs::SetInt("levelNoPref", 10);
  Prefs::SetInt("isAttackLevelPref", 1);
  std::filesystem::create_directories(std::filesystem::path(dir.path()) / "persistent");
  // Starts with both free entries used and the cooldown flag set, so that giving one back shows in
  // both places: freeAttackNo falls from 2 to 1 and isAttackLevelPref from 1 to 0.
  std::ofstream(std::filesystem::path(dir.path()) / "persistent" / "PlayerData.json")
      << R"({"baseUnlocked": true, "freeAttackNo": 2, "AttackEntername": "mainscreen"})";
  Enter();
  world.Seconds(5);  // the opponent search ends and the menu comes back
  TimeCalculater* back = nullptr;
  // The component type alone does not settle which timer is meant, so the object's name picks it.
  for (TimeCalculater* t : eng::Object::FindObjectsOfType<TimeCalculater>())
    if (t->gameObject()->name() == "BackButton") back = t;
  ASSERT_TRUE(back);
  ASSERT_TRUE(world.Click("BackButton"));
  // The flag is checked straight after the click, before time passes for the scene change.
  EXPECT_EQ(Prefs::GetInt("isAttackLevelPref", -1), 0);
  world.Seconds(1);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex(), 1);
  std::ifstream in(std::filesystem::path(dir.path()) / "persistent" / "PlayerData.json");
  std::stringstream saved;
  saved << in.rdbuf();
  // Matches raw JSON text, so it depends on the saver writing no space after the colon.
  EXPECT_NE(saved.str().find("\"freeAttackNo\":1"), std::string::npos) << saved.str();
}

}  // namespace

namespace {

// The level's reward after an attack on the base: the win panel tells that
// the base was attacked in place of the boost.
TEST(BaseAttackedReward, TheWinPanelShowsTheDamagedBaseWhenMoreAttacksWaitThanShieldsStand) {
  // The panel shows for a damaged base, or when danger is set and pending exceeds shields. With
  // danger 1, two pending against one shield shows it, while two against two does not. The last
  // row has 4 pending and no shields, yet stays hidden because danger is 0.
  const struct {
    int attacked, danger, shields, pending;
    bool shown;
  } cases[] = {
      {3, 0, 0, 0, true},   // damaged
      {0, 1, 1, 2, true},   // two attacks against one shield
      {0, 1, 2, 2, false},  // as many shields as attacks
      {0, 0, 0, 4, false},  // no danger
  };
  // A new folder and world per case keep the prefs of one row from reaching the next.
  for (const auto& c : cases) {
    test_support::TempFolder dir("base-attacked-reward");
    eng::EngineConfig cfg = test_support::ProjectDataConfig();
    cfg.dataRoot = dir.path();
    eng::testing::World world(cfg);
    // The prefs go in before the boot, so the game starts up with the case's values.
    Prefs::SetInt("levelNoPref", 9);
    Prefs::SetInt("attackedBaseNoPref", c.attacked);
    Prefs::SetInt("isBaseDangerpref", c.danger);
    Prefs::SetInt("shieldNoPref", c.shields);
    Prefs::SetInt("BaseAttackLeftNoPref", c.pending);
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    metamanager* meta = nullptr;
    for (metamanager* m : eng::Object::FindObjectsOfType<metamanager>()) meta = m;
    ASSERT_TRUE(meta);
    eng::GameObject* damaged = world.FindObject("HUD/Canvas/WinPanel/Boost/Damaged");
    ASSERT_TRUE(damaged);
    // The second of play after the boot may already have touched the object; switching it off
    // makes the result depend on CheckBaseAttack alone.
    damaged->SetActive(false);
    meta->CheckBaseAttack();
    EXPECT_EQ(damaged->activeSelf(), c.shown) << c.attacked << " " << c.danger << " " << c.shields << " " << c.pending;
  }
}

}  // namespace
