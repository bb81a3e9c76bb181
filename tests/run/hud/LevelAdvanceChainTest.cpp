// The chain after a level's result, on the project's own level scene: the
// item-unlock panel, the offer, the interstitial and the loot crate come in
// their fixed order before the next scene loads. Each situation is a row:
// where the player stands, how the level ends, what the player does with the
// offer, and the steps seen, in order, up to the scene load.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/metamanager.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "foundation/RunPrefKeys.h"
#include "progression/loot/LootManager.h"
#include "run/hud/IngameUI.h"
#include "run/hud/levelprogress.h"
#include "shop/store/IAPOfferManager.h"
#include "tests/support/ProjectData.h"
#include "tests/support/SceneLoads.h"

using namespace eng;

namespace {

enum class Ending { Win, RewardedSkip, RewardMultiplier, Replay };
enum class OfferChoice { Decline, Take };

struct Situation {
  const char* name;
  int levelIndex;  // before the advance
  Ending ending;
  bool crate;  // a crate is due after the advance
  OfferChoice offer;
  bool unlocks;  // items unlock by level (Bomb2 at level index 6)
  int step;      // five-step progress before the advance
  std::vector<std::string> steps;
  bool noBoss = false;  // boss levels switched off remotely
};

// What the player sees, one word per step: "unlock", "offer <store key>",
// "interstitial", "crate", "scene <build index>".
class ChainRecorder {
 public:
  ChainRecorder(eng::testing::World& world, OfferChoice choice) : world_(world), choice_(choice) {
    loaded_ = [this](Scene s) { steps.push_back("scene " + std::to_string(s.buildIndex())); };
    SceneManager::sceneLoaded.Add(loaded_);
    shownAds_ = CountAds();
  }
  ~ChainRecorder() { SceneManager::sceneLoaded.Remove(loaded_); }

  // Runs frames, answering each panel as it opens, until a scene loads.
  void RunToSceneLoad(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !Loaded(); ++frame) {
      Look();
      world_.Frames(1);
    }
  }

  std::vector<std::string> steps;

 private:
  bool Loaded() const { return !steps.empty() && steps.back().rfind("scene ", 0) == 0; }

  int CountAds() const {
    int n = 0;
    for (const std::string& c : world_.sdk().calls) n += c.rfind("getInterstitials.show", 0) == 0;
    return n;
  }

  bool Opened(const char* path, bool& wasOpen) {
    GameObject* go = world_.FindObject(path);
    const bool open = go && go->activeInHierarchy();
    const bool opened = open && !wasOpen;
    wasOpen = open;
    return opened;
  }

  void Look() {
    if (const int ads = CountAds(); ads > shownAds_) {
      shownAds_ = ads;
      steps.push_back("interstitial");
    }
    if (Opened("HUD/Canvas/ItemUnlockedPanel", unlockOpen_)) {
      steps.push_back("unlock");
      world_.Click("HUD/Canvas/ItemUnlockedPanel/Continue");
    }
    if (Opened("HUD/Canvas/OfferPanel", offerOpen_)) {
      IAPOfferManager* offers = IAPOfferManager::Instance();
      steps.push_back("offer " + (offers ? offers->LastPopupOffer : std::string("?")));
      offerAnswerIn_ = 30;  // the panel scales in over 0.3 s
    }
    if (offerAnswerIn_ > 0 && --offerAnswerIn_ == 0) {
      EXPECT_TRUE(world_.Click(choice_ == OfferChoice::Take ? "HUD/Canvas/OfferPanel/Body/Take"
                                                            : "HUD/Canvas/OfferPanel/Body/NoThanks"));
    }
    if (Opened("HUD/Canvas/LootCrate", crateOpen_)) steps.push_back("crate");
    // The crate is tapped open; its continue button follows the reveal.
    if (crateOpen_) {
      world_.Click("HUD/Canvas/LootCrate/Crate");
      world_.Click("HUD/Canvas/LootCrate/Buttons/Continue");
    }
  }

  eng::testing::World& world_;
  OfferChoice choice_;
  Delegate<void(Scene)>::ListenerType loaded_;
  int shownAds_ = 0;
  int offerAnswerIn_ = 0;
  bool unlockOpen_ = false, offerOpen_ = false, crateOpen_ = false;
};

class LevelAdvanceChain : public ::testing::TestWithParam<Situation> {};

TEST_P(LevelAdvanceChain, RunsItsStepsInOrder) {
  const Situation& s = GetParam();
  eng::testing::World world(test_support::ProjectDataConfig());
  if (s.unlocks) world.sdk().remoteValues["equip_lock_levels_eb"] = "true";
  if (s.noBoss) world.sdk().remoteValues["5a_no_boss"] = "true";
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  auto* hud = world.Find<IngameUI>("HUD");
  ASSERT_NE(hud, nullptr);
  hud->levelNoPref = s.levelIndex;
  Prefs::SetInt(RunPrefKeys::LevelProgress, s.step);
  if (hud->lP) hud->lP->Currentlevel = s.step;
  hud->openLootCrate = s.crate;
  hud->isLastWin = s.ending != Ending::Replay;

  ChainRecorder recorder(world, s.offer);
  switch (s.ending) {
    case Ending::Win: hud->NextLevel(); break;
    case Ending::RewardedSkip: hud->SkipLevel(true); break;
    case Ending::RewardMultiplier: hud->SkipNextLevel(); break;
    case Ending::Replay: hud->ReplayLevel(); break;
  }
  recorder.RunToSceneLoad(10);
  EXPECT_EQ(recorder.steps, s.steps) << s.name;
  // A replay leaves the index and the step; an advance moves both, twice
  // over a skipped boss level.
  const int moves = s.ending == Ending::Replay ? 0 : s.noBoss && (s.levelIndex + 2) % 5 == 0 ? 2 : 1;
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::LevelNo, 0), moves == 0 ? 0 : s.levelIndex + moves) << s.name;
  EXPECT_EQ(Prefs::GetInt(RunPrefKeys::LevelProgress, -1), (s.step + moves) % 5) << s.name;
}

// Offers of the catalogue: index 2 "offer_starterpack" (cash), 5
// "offer_starterpackdiscount" (no ads), 8 "offer_starterpackdiscount2"
// (cards), 10 "offer_starterpackmegasale" (cash); none at 3, 6, 7.
const Situation kSituations[] = {
    {"win, no crate, from index 5: the offer comes first and the interstitial after it",
     7,
     Ending::Win,
     false,
     OfferChoice::Decline,
     false,
     0,
     {"offer offer_starterpackdiscount2", "interstitial", "scene 1"}},
    {"win, no crate, a no-ads offer: after the interstitial",
     4,
     Ending::Win,
     false,
     OfferChoice::Decline,
     false,
     0,
     {"interstitial", "offer offer_starterpackdiscount", "scene 1"}},
    {"win, no crate, the offer taken: the interstitial may still follow",
     9,
     Ending::Win,
     false,
     OfferChoice::Take,
     false,
     0,
     {"offer offer_starterpackmegasale", "interstitial", "scene 1"}},
    {"win, no crate, below index 5: no interstitial",
     1,
     Ending::Win,
     false,
     OfferChoice::Decline,
     false,
     0,
     {"offer offer_starterpack", "scene 1"}},
    {"win, no crate, an item unlocks first",
     5,
     Ending::Win,
     false,
     OfferChoice::Decline,
     true,
     0,
     {"unlock", "interstitial", "scene 1"}},
    {"win with a crate from index 5: offer, crate interstitial, crate; no interstitial after it",
     7,
     Ending::Win,
     true,
     OfferChoice::Decline,
     false,
     0,
     {"offer offer_starterpackdiscount2", "interstitial", "crate", "scene 1"}},
    {"win with a crate below index 5: the crate at once, then the offer not yet shown",
     1,
     Ending::Win,
     true,
     OfferChoice::Decline,
     false,
     0,
     {"crate", "offer offer_starterpack", "scene 1"}},
    {"rewarded skip: an offer of any kind and no interstitial",
     4,
     Ending::RewardedSkip,
     false,
     OfferChoice::Decline,
     false,
     0,
     {"offer offer_starterpackdiscount", "scene 1"}},
    {"reward multiplier: as a win without a crate",
     4,
     Ending::RewardMultiplier,
     false,
     OfferChoice::Decline,
     false,
     0,
     {"interstitial", "offer offer_starterpackdiscount", "scene 1"}},
    {"replay from index 5: the interstitial, the same level",
     6,
     Ending::Replay,
     false,
     OfferChoice::Decline,
     false,
     0,
     {"interstitial", "scene 1"}},
    {"replay below index 5: the scene at once", 2, Ending::Replay, false, OfferChoice::Decline, false, 0, {"scene 1"}},
    {"the fifth step: the boss level scene", 2, Ending::Win, false, OfferChoice::Decline, false, 3, {"scene 2"}},
    {"the step after the boss level: the level scene again",
     5,
     Ending::Win,
     false,
     OfferChoice::Decline,
     false,
     4,
     {"interstitial", "scene 1"}},
    {"boss levels off: index 3 goes to 5 and the step twice, 3 to 0",
     3,
     Ending::Win,
     false,
     OfferChoice::Decline,
     false,
     3,
     {"interstitial", "offer offer_starterpackdiscount", "scene 1"},
     true},
    {"an offer with cards taken: its crate, then the chain from the crate",
     7,
     Ending::Win,
     false,
     OfferChoice::Take,
     false,
     0,
     {"offer offer_starterpackdiscount2", "crate", "scene 1"}},
};

INSTANTIATE_TEST_SUITE_P(Situations, LevelAdvanceChain, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                           return "Row" + std::to_string(info.index);
                         });

}  // namespace

namespace {

// Whether the base scene can be entered and left, for the length of a test.
struct BaseSceneReady {
  explicit BaseSceneReady(bool ready = true) : saved(metamanager::baseSceneReady) {
    metamanager::baseSceneReady = ready;
  }
  ~BaseSceneReady() { metamanager::baseSceneReady = saved; }
  bool saved;
};

// The visit of the player base by the remote interval after a won level:
// the counter of wins since the last visit against "show_base_interval".
TEST(LevelAdvanceBaseVisit, TheIntervalCountsWinsAndAnInfiniteOrNaNIntervalIsReachedAtOnce) {
  struct Case {
    const char* interval;
    int counter;
    int scene;  // build index loaded
    int counterAfter;
  };
  for (Case c : {Case{"3", 0, 1, 1}, Case{"3", 2, 1, 3}, Case{"3", 3, 3, 0}, Case{"2.9", 2, 3, 0},
                 Case{"Infinity", 5, 3, 0}, Case{"-Infinity", 0, 3, 0}, Case{"1e40", 0, 3, 0}, Case{"NaN", 0, 3, 0}}) {
    SCOPED_TRACE(std::string(c.interval) + " with " + std::to_string(c.counter) + " wins");
    eng::testing::World world(test_support::ProjectDataConfig());
    BaseSceneReady ready;
    world.sdk().remoteValues["show_base"] = "true";
    world.sdk().remoteValues["show_base_interval"] = c.interval;
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    auto* hud = world.Find<IngameUI>("HUD");
    ASSERT_TRUE(hud && hud->metaM);
    hud->metaM->isbaseEnabled = true;
    hud->metaM->canPressBaseButton = true;
    // The base's repair is not affordable, so only the interval can send
    // the player there.
    Prefs::SetInt("prevBaseHealthpref", 100);
    hud->isLastWin = true;
    hud->lastScene = 2;
    hud->showBaseInterval = c.counter;
    EXPECT_EQ(test_support::BuildIndexLoadedBy(world, [&] { hud->LoadNewLevel(); }), c.scene);
    EXPECT_EQ(Prefs::GetInt("showbaseinterval", -1), c.counterAfter);
  }
}

}  // namespace

namespace {

// While the base scene cannot be entered, every visit that falls due after a
// won level is skipped with a log line, and the level the step calls for
// loads instead: the interval visit, the visit when the bricks held cover the
// base, and the forced landing of an attacked base.
TEST(LevelAdvanceBaseVisit, ADueVisitIsSkippedWhileTheBaseCannotBeEntered) {
  struct Case {
    const char* name;
    bool interval;     // "show_base" on with interval 0: due at once
    bool affordable;   // the bricks held cover what the base lacks
    bool underAttack;  // the base must be defended now
    int step;          // five-step progress: 4 loads the boss scene
    const char* visit;
  };
  for (Case c : {Case{"interval", true, false, false, 0, "interval"}, Case{"bricks", false, true, false, 0, "bricks"},
                 Case{"bricks before a boss level", false, true, false, 4, "bricks"},
                 Case{"forced landing", false, false, true, 1, "forced landing"}}) {
    for (bool ready : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (ready ? ", base ready" : ", base not ready"));
      eng::testing::World world(test_support::ProjectDataConfig());
      BaseSceneReady enterable(ready);
      if (c.interval) {
        world.sdk().remoteValues["show_base"] = "true";
        world.sdk().remoteValues["show_base_interval"] = "0";
      }
      ASSERT_TRUE(world.BootFromData());
      world.Seconds(1);
      auto* hud = world.Find<IngameUI>("HUD");
      ASSERT_TRUE(hud && hud->metaM && hud->lP);
      hud->metaM->isbaseEnabled = true;
      hud->metaM->canPressBaseButton = true;
      hud->metaM->levelNoPref = 9;  // past the unlock level
      hud->metaM->isBaseDangerpref = c.underAttack ? 1 : 0;
      Prefs::SetInt("prevBaseHealthpref", c.affordable ? 0 : 100);
      hud->lP->Currentlevel = c.step;
      hud->isLastWin = true;
      hud->lastScene = 2;
      world.ClearLogs();
      const int level = c.step == 4 ? 2 : 1;
      EXPECT_EQ(test_support::BuildIndexLoadedBy(world, [&] { hud->LoadNewLevel(); }),
                ready ? metamanager::kBaseScene : level);
      const std::string line =
          std::string("Base visit skipped (") + c.visit + "): the player base cannot be entered yet";
      bool logged = false;
      for (const std::string& text : world.LogTexts()) logged = logged || text.find(line) != std::string::npos;
      EXPECT_EQ(logged, !ready) << line;
    }
  }
}

}  // namespace
