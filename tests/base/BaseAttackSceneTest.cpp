// Enemy attacks in the shipped base scene on a fake wall clock: the pending
// attacks played one after another, shields absorbing attacks before the
// buildings are damaged, the repair in bricks and by video, and the revenge
// rows with the attackers' loot shares.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Base.h"
#include "base/MetaDataSaver.h"
#include "base/PlayerBase.h"
#include "base/attack/TimeCalculater.h"
#include "base/buildings/BaseBuilding.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/graphics/Text.h"
#include "tests/support/ProjectData.h"
#include "tests/support/TempFolder.h"

using eng::Prefs;

namespace {

std::string AttackBaseSceneText() {
  std::ifstream in(std::string(BOMBRUN_SOURCE_DIR) + "/data/scenes/Base.scene.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The base scene with the base screen's input switch left at its template's
// default: the base screen's own canvas, not the scene's event system.
std::string SwitchOnTheBaseCanvasOnly(std::string text) {
  const std::string override = "\"eventSystem\": {\n      \"ref\": \"es\"\n     },";
  const std::size_t at = text.find(override);
  if (at != std::string::npos) text.erase(at, override.size());
  return text;
}

eng::EngineConfig AttackSceneFolder(const test_support::TempFolder& dir) {
  eng::EngineConfig cfg = test_support::ProjectDataConfig();
  cfg.dataRoot = dir.path();
  return cfg;
}

struct BaseAttackScene : ::testing::Test {
  test_support::TempFolder dir{"base-attack-scene"};
  eng::testing::World world{AttackSceneFolder(dir)};
  PlayerBase* pb = nullptr;
  Base* base = nullptr;
  MetaDataSaver* store = nullptr;

  void SetUp() override { world.clock().SetLocal(2026, 12, 27, 10, 0, 0); }
  // A base of three completed buildings at level index 10, `pending`
  // attacks waiting and the danger flag raised.
  void Seed(int pending, int shields) {
    Prefs::SetInt("levelNoPref", 10);
    Prefs::SetInt("PlayerBasePartNoPref", 3);
    Prefs::SetInt("shieldNoPref", shields);
    Prefs::SetInt("isBaseDangerpref", 1);
    Prefs::SetInt("BaseAttackLeftNoPref", pending);
    Prefs::SetInt("brickNoPref", 0);
  }
  void Enter(const std::string& sceneText = AttackBaseSceneText()) {
    world.Load(sceneText);
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    pb = world.Find<PlayerBase>("/========= UI ============/PlayerBaseCanvas");
    base = world.Find<Base>("/Base");
    store = world.Find<MetaDataSaver>("/MetaDataSaver");
    ASSERT_TRUE(pb && base && store);
  }
  int Pending() const {
    const auto* timer = world.Find<TimeCalculater>("/BaseAttackCanvas/BaseAttackTimer");
    return timer ? timer->BaseAttackLeftNoPref : -1;
  }
  int DamagedBuildings() const {
    int n = 0;
    for (const auto& b : base->_baseBuildings) n += b && b->isDamaged ? 1 : 0;
    return n;
  }
};

TEST_F(BaseAttackScene, SixPendingPlayFourAttacksAtOneAndAHalfSecondSteps) {
  Seed(6, 0);
  Enter();
  world.Frames(1);
  EXPECT_EQ(Prefs::GetInt("isBaseDangerpref", -1), 0) << "the base screen clears the danger flag";
  // Attacks land at 1.5, 3.0, 4.5 and 6.0 s after the sequence starts; the
  // other two pending attacks are dropped.
  const float times[] = {1.4f, 1.6f, 2.9f, 3.1f, 4.4f, 4.6f, 5.9f, 6.1f};
  const int pending[] = {4, 3, 3, 2, 2, 1, 1, 0};
  float now = 0;
  for (int i = 0; i < 8; ++i) {
    world.Seconds(times[i] - now);
    now = times[i];
    EXPECT_EQ(Pending(), pending[i]) << "at " << times[i] << " s";
  }
  EXPECT_EQ(base->attackedBaseNoPref, 3) << "the final attack damages the three buildings";
  EXPECT_EQ(Prefs::GetInt("RepairBrickNoPref", -1), 305);
  world.Seconds(5);
  EXPECT_EQ(DamagedBuildings(), 3) << "the attackers' bombs have landed";
  // Four new opponents, with the 45/25/20/10 % shares of the cost.
  EXPECT_EQ(store->GetEnemyCount(), 4);
  EXPECT_EQ(store->metaData.loots, (std::vector<int>{137, 76, 61, 30}));
  EXPECT_TRUE(pb->revengeObj->activeSelf());
  EXPECT_EQ(pb->revengeCountText->text, "4");
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(pb->revengeEnemyContainers[static_cast<std::size_t>(i)]->activeSelf());
    EXPECT_EQ(pb->revengeNames[static_cast<std::size_t>(i)]->text,
              store->metaData.enemyName[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(store->metaData.enemyName[static_cast<std::size_t>(i)].empty());
  }
  // The attacked view: the repair panel in place of the brick button.
  EXPECT_TRUE(world.FindObject("/BaseAttackCanvas/RepairPanel")->activeSelf());
  EXPECT_EQ(pb->RepairBrickNoText->text, "305");
  EXPECT_FALSE(pb->repairButton->interactable) << "no bricks to pay with";
}

TEST_F(BaseAttackScene, OnePendingAttackPlaysAfterTheOpeningPanel) {
  Seed(1, 0);
  Enter();
  world.Seconds(1.0f);
  EXPECT_TRUE(world.FindObject("/BaseAttackCanvas/AttackedPanel")->activeSelf());
  EXPECT_EQ(Pending(), 1);
  world.Seconds(0.6f);
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(base->attackedBaseNoPref, 3);
  world.Seconds(4);
  EXPECT_EQ(store->metaData.loots, (std::vector<int>{305}));
}

TEST_F(BaseAttackScene, TwoShieldsAbsorbTheFirstTwoOfThreeAttacks) {
  Seed(3, 2);
  Enter();
  world.Seconds(1.6f);
  EXPECT_EQ(Prefs::GetInt("shieldNoPref", -1), 1);
  EXPECT_EQ(base->attackedBaseNoPref, 0);
  world.Seconds(1.5f);
  EXPECT_EQ(Prefs::GetInt("shieldNoPref", -1), 0);
  EXPECT_EQ(base->attackedBaseNoPref, 0);
  world.Seconds(1.5f);
  EXPECT_EQ(base->attackedBaseNoPref, 3) << "the final attack reaches the buildings";
  world.Seconds(5);
  EXPECT_TRUE(base->_shields[1]->isDamaged);
  EXPECT_TRUE(base->_shields[0]->isDamaged);
  EXPECT_EQ(DamagedBuildings(), 3);
}

TEST_F(BaseAttackScene, ARepairPaidWithExactlyTheCostLeavesNoBricks) {
  Seed(1, 0);
  Enter();
  world.Seconds(6);
  ASSERT_EQ(base->attackedBaseNoPref, 3);
  pb->AddBrick(304);
  pb->CheckBrickCount();
  EXPECT_FALSE(pb->repairButton->interactable);
  pb->RepairBuildings();
  world.Seconds(2);
  EXPECT_EQ(base->attackedBaseNoPref, 3) << "one brick short: nothing happens";
  pb->AddBrick(1);
  pb->CheckBrickCount();
  EXPECT_TRUE(pb->repairButton->interactable);
  pb->RepairBuildings();
  EXPECT_EQ(Prefs::GetInt("brickNoPref", -1), 0);
  world.Seconds(2);
  EXPECT_EQ(base->attackedBaseNoPref, 0);
  EXPECT_EQ(Prefs::GetInt("attackedBaseNoPref", -1), 0);
  EXPECT_EQ(Prefs::GetInt("RepairBrickNoPref", -1), 0);
  EXPECT_EQ(DamagedBuildings(), 0);
  EXPECT_FALSE(world.FindObject("/BaseAttackCanvas/RepairPanel")->activeSelf());
}

TEST_F(BaseAttackScene, TheVideoRepairWithoutAWatchedVideoRepairsNothing) {
  // The bound repair methods are the brick repair and the video; a repair
  // without paying runs only from a completed video (played through the
  // runner in the end-to-end test). Here no video can be shown.
  Seed(1, 0);
  Enter();
  world.Seconds(6);
  ASSERT_EQ(base->attackedBaseNoPref, 3);
  pb->RVRepairBase();
  world.Seconds(3);
  EXPECT_EQ(base->attackedBaseNoPref, 3);
  EXPECT_EQ(DamagedBuildings(), 3);
}

TEST_F(BaseAttackScene, TheNextVisitRestoresTheRevengeRowsWithoutNewLoot) {
  Seed(3, 0);
  Enter();
  world.Seconds(10);
  ASSERT_EQ(store->metaData.loots, (std::vector<int>{152, 91, 61}));
  Prefs::SetInt("isBaseDangerpref", 0);
  Enter();
  world.Frames(2);
  EXPECT_EQ(store->GetEnemyCount(), 3);
  EXPECT_EQ(store->metaData.loots, (std::vector<int>{152, 91, 61})) << "restoring never appends loot";
  EXPECT_EQ(pb->revengeLoot[0]->text, "152");
  EXPECT_EQ(pb->revengeLoot[2]->text, "61");
  EXPECT_FALSE(pb->revengeEnemyContainers[3]->activeSelf());
}

TEST_F(BaseAttackScene, TheAttackButtonTakesNoClickWhileTheAttacksPlay) {
  const std::string shipped = AttackBaseSceneText();
  const std::string canvasOnly = SwitchOnTheBaseCanvasOnly(shipped);
  ASSERT_NE(canvasOnly, shipped) << "the scene's input-switch override was not found";
  for (const std::string* scene : {&shipped, &canvasOnly}) {
    SCOPED_TRACE(scene == &shipped ? "the shipped scene" : "switch on the base canvas only");
    Prefs::DeleteAll();
    Seed(3, 0);
    Enter(*scene);
    const auto* entry = world.Find<TimeCalculater>("/BaseAttackCanvas/AttackButton");
    ASSERT_TRUE(entry);
    const int entries = store->metaData.freeAttackNo;  // the saved game outlives the first pass
    // Between the opening panel and the last attack the button is on screen,
    // but a click neither starts an entry nor loads the attack level.
    for (int step = 1; step <= 2; ++step) {
      world.Seconds(2.0f);
      ASSERT_TRUE(world.FindObject("/BaseAttackCanvas/AttackButton/Free")->activeInHierarchy());
      world.Click("/BaseAttackCanvas/AttackButton/Free");
      EXPECT_EQ(entry->EventsAttackLevel, "") << "at " << 2 * step << " s";
      EXPECT_EQ(store->metaData.freeAttackNo, entries) << "at " << 2 * step << " s";
    }
    world.Frames(1);
    EXPECT_NE(eng::SceneManager::GetActiveScene().buildIndex(), 4);
    // Once the sequence has ended the same click enters the attack level.
    world.Seconds(8);
    ASSERT_EQ(Pending(), 0);
    ASSERT_TRUE(world.Click("/BaseAttackCanvas/AttackButton/Free"));
    EXPECT_EQ(entry->EventsAttackLevel, "free");
    EXPECT_EQ(store->metaData.freeAttackNo, entries + 1);
    world.Frames(1);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex(), 4) << "the attack level loads";
  }
}

}  // namespace

// Each building carries its two followers: the fire plays while it is
// damaged and stops with the repair, whose sparkle plays then.
TEST_F(BaseAttackScene, ABuildingsFireFollowsItsDamageAndItsSparkleTheRepair) {
  Seed(1, 0);
  Enter();
  world.Seconds(0.2f);
  struct Followed {
    BaseBuilding* building;
    eng::ParticleSystem* fire;
    eng::ParticleSystem* sparkle;
    bool sparkled = false;
  };
  std::vector<Followed> shown;
  for (const auto& b : base->_baseBuildings) {
    if (!b || !b->gameObject()->activeInHierarchy()) continue;
    eng::Transform* fire = b->transform()->Find("DamagedParticles");
    eng::Transform* sparkle = b->transform()->Find("RepairedParticles");
    ASSERT_TRUE(fire && sparkle) << "every building carries both followers";
    shown.push_back({b.get(), fire->GetComponentInChildren<eng::ParticleSystem>(true),
                     sparkle->GetComponentInChildren<eng::ParticleSystem>(true)});
    ASSERT_TRUE(shown.back().fire && shown.back().sparkle);
    EXPECT_FALSE(shown.back().fire->isPlaying());
  }
  ASSERT_FALSE(shown.empty());
  world.Seconds(5.8f);
  ASSERT_EQ(DamagedBuildings(), 3);
  for (const Followed& f : shown)
    EXPECT_EQ(f.fire->isPlaying(), f.building->isDamaged) << "a damaged building burns, only it";
  pb->AddBrick(305);
  pb->CheckBrickCount();
  pb->RepairBuildings();
  for (int step = 0; step < 20; ++step) {
    world.Seconds(0.1f);
    for (Followed& f : shown) f.sparkled = f.sparkled || f.sparkle->isPlaying();
  }
  ASSERT_EQ(DamagedBuildings(), 0);
  int sparkled = 0;
  for (const Followed& f : shown) {
    EXPECT_FALSE(f.fire->isPlaying()) << "the repair puts the fire out";
    sparkled += f.sparkled ? 1 : 0;
  }
  EXPECT_EQ(sparkled, 3) << "each repaired building sparkles";
}
