// The currency flights of the hangar and result screens: a burst of coins
// (or bricks) flies to the counter and each landing particle brings its share.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/device/Haptics.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "progression/economy/EconomyManager.h"
#include "run/hud/IngameUI.h"
#include "shop/ParticleControlScript.h"
#include "shop/shopmanager.h"

using namespace eng;

namespace {

// A HUD with its cash counter, the economy's brick counter and one flight
// emitter whose particles start at the emitter and have to be steered.
std::string Scene(const std::string& emitterFields = "") {
  // emitterFields is spliced into the emitter's "main" object behind its last field, so a
  // non-empty value must begin with a comma. The emission rate is 0 and playOnAwake is off, so the
  // emitter starts nothing by itself. The lifetime of 5 seconds is longer than the waits in these
  // tests, so particles do not expire before they are due to land. The shop's shopPS and EndPS
  // refer to the same flight, which lets one set of checks serve both.
  return R"({"objects": [
    {"id": "Haptics", "components": [{"type": "VibrationManager"}]},
    {"id": "Cash", "rect": {"pos": [300, 900], "size": [200, 80]}, "components": [{"type": "Text"}]},
    {"id": "Bricks", "components": [{"type": "Text"}]},
    {"id": "Economy", "components": [{"type": "EconomyManager", "fields": {"brickUINoText": {"ref": "Bricks#Text"}}}]},
    {"id": "HUD", "components": [{"type": "IngameUI", "fields": {"cashText": {"ref": "Cash#Text"},
                                                                  "eM": {"ref": "Economy#EconomyManager"}}}]},
    {"id": "Flight", "components": [{"type": "ParticleControlScript", "fields": {"pTime": 0.3,
       "ps": {"ref": "Coins#ParticleSystem"}}}],
     "children": [{"id": "Coins", "components": [{"type": "ParticleSystem", "fields": {
       "main": {"loop": false, "duration": 5, "startLifetime": 5, "startSpeed": 40, "playOnAwake": false)" +
         emitterFields + R"(},
       "emission": {"rateOverTime": 0}, "shape": {"kind": "Sphere", "radius": 30}}}]}]},
    {"id": "Shop", "components": [{"type": "shopmanager", "fields": {"shopPS": {"ref": "Flight#ParticleControlScript"},
                                                                       "EndPS": {"ref": "Flight#ParticleControlScript"},
                                                                       "cashPos": {"ref": "Cash#RectTransform"}}}]}
  ]})";
}

// Fixture for the flights started through the shop. The tests call Load() themselves rather than
// in SetUp(), because several reload the scene for each case or pass emitter fields.
class Flights : public ::testing::Test {
 protected:
  // Builds the scene anew and fetches the four components again, since pointers from an earlier
  // load belong to the earlier scene. It returns void because the ASSERT macros need that.
  void Load(const std::string& emitterFields = "") {
    world.Load(Scene(emitterFields));
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    hud = world.Find<IngameUI>("HUD");
    economy = world.Find<EconomyManager>("Economy");
    flight = world.Find<ParticleControlScript>("Flight");
    shop = world.Find<shopmanager>("Shop");
    ASSERT_TRUE(hud && economy && flight && shop);
    // Starts each case at a balance of 10. The tests later read the same 10 back from Prefs to
    // tell the stored balance from the one in memory.
    hud->SetCashValue(10, true);
    world.Frames(1);
  }
  std::string CashShown() const { return world.Find<Text>("Cash")->text; }

  eng::testing::World world;
  IngameUI* hud = nullptr;
  EconomyManager* economy = nullptr;
  ParticleControlScript* flight = nullptr;
  shopmanager* shop = nullptr;
};

// Checks the split by its bounds and its sum, not by which index gets the larger share. For 100
// over 30 the shares are 3 or 4, and only ten 4s with twenty 3s add up to 100. For 2 over 5, two
// particles bring 1 and three bring 0.
TEST(FlightShares, WholeSharesAddUpToTheAmount) {
  struct Case {
    std::int64_t amount;
    int count;
    std::int64_t low, high;  // the smallest and largest share
  };
  for (Case c : {Case{2000, 40, 50, 50}, Case{100, 30, 3, 4}, Case{7, 3, 2, 3}, Case{2, 5, 0, 1}, Case{0, 4, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.amount) + " over " + std::to_string(c.count));
    std::int64_t sum = 0;
    for (int i = 0; i < c.count; ++i) {
      const std::int64_t share = ParticleControlScript::ShareOf(c.amount, c.count, i);
      EXPECT_GE(share, c.low);
      EXPECT_LE(share, c.high);
      sum += share;
    }
    EXPECT_EQ(sum, c.amount);
  }
  // A count of 0 must be answered with 0 instead of being divided by.
  EXPECT_EQ(ParticleControlScript::ShareOf(100, 0, 0), 0) << "no particle, no share";
}

TEST_F(Flights, ACashFlightCreditsItsAmountCoinByCoinWithoutSavingIt) {
  struct Case {
    float value;
    int coins;
    bool daily;
  };
  // The two flights of 100 over 30 differ only in the daily flag, and the same results are
  // expected of both.
  for (Case c : {Case{2000, 40, false}, Case{100, 30, true}, Case{100, 30, false}}) {
    SCOPED_TRACE(std::to_string(c.value) + " over " + std::to_string(c.coins));
    Load();
    std::vector<int> balances;
    // Connected after Load(), so the starting balance set there cannot end up in the list. The
    // vector is declared before the connection and so outlives it when the locals are destroyed in
    // reverse order.
    Connection listening = IngameUI::CashChanged.Connect([&balances](int cash) { balances.push_back(cash); });
    flight->coinsCount = c.coins;
    shop->PlayCashPart(Vec2(540, 960), c.value, c.daily);
    // The scene's pTime is 0.3, and at 0.4 seconds no coin may have been credited yet.
    world.Seconds(0.4f);
    EXPECT_EQ(hud->cashPref, 10) << "nothing lands while the burst settles";
    world.Seconds(3);
    EXPECT_FALSE(flight->isFlying());
    EXPECT_EQ(hud->cashPref, 10 + static_cast<int>(c.value));
    EXPECT_EQ(CashShown(), std::to_string(hud->cashPref));
    EXPECT_EQ(Prefs::GetInt("cashPref", 0), 10) << "a flight credits the balance in memory only";
    // One raise per landing coin, each by its share.
    ASSERT_EQ(balances.size(), static_cast<std::size_t>(c.coins));
    // The signal passes the new balance, not the share, so each share is the difference from the
    // balance before it. The first is measured from the starting 10: with 2000 over 40 the list
    // runs 60, 110, 160 and so on up to 2010.
    int previous = 10;
    for (std::size_t i = 0; i < balances.size(); ++i) {
      const int share = balances[i] - previous;
      EXPECT_EQ(share, ParticleControlScript::ShareOf(static_cast<std::int64_t>(c.value), c.coins, static_cast<int>(i)))
          << "coin " << i;
      previous = balances[i];
    }
  }
}

TEST_F(Flights, ABrickFlightRaisesTheBricksInMemoryByTheWholeAmount) {
  Load();
  // Set directly on the component, so nothing is written to Prefs and the stored count must still
  // read as its default 0 after the flight.
  economy->brickNoPref = 5;
  flight->coinsCount = 30;
  shop->PlayBrickPart(Vec2(540, 960), 100);
  world.Seconds(3.5f);
  EXPECT_EQ(economy->brickNoPref, 105) << "100 over 30 particles: nothing lost to rounding";
  // The brick counter's text carries a leading space, unlike the cash counter's.
  EXPECT_EQ(world.Find<Text>("Bricks")->text, " 105");
  EXPECT_EQ(Prefs::GetInt("brickNoPref", 0), 0);
  EXPECT_EQ(hud->cashPref, 10);
}

// Here the balance already holds the amount when the flight starts. The counter therefore begins
// at balance minus amount and climbs back: 2010 - 2000 shows "10" for cash, 250 - 200 shows " 50"
// for bricks. The balances themselves must not move.
TEST_F(Flights, AFlightAfterAStoredGrantOnlyShowsItArriving) {
  struct Case {
    bool brick;
  };
  for (Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.brick ? "bricks" : "cash");
    Load();
    // The grant stores and counts its amount first, as the reward meter and
    // the jackpot do.
    if (c.brick) {
      // The 250 already includes the 200 that the flight is going to show.
      economy->brickNoPref = 250;
    } else {
      hud->AddCash(2000);
    }
    // Read after the grant, so the later check compares with whatever the grant stored and catches
    // a write made by the flight.
    const int stored = Prefs::GetInt("cashPref", 0);
    flight->coinsCount = 40;
    if (c.brick)
      shop->ShowStoredBrickPart(Vec2(540, 960), 200);
    else
      shop->ShowStoredCashPart(Vec2(540, 960), 2000);
    // A reference to the live text, so the checks further down read the counter as it stands at
    // that moment.
    const std::string& shown = c.brick ? world.Find<Text>("Bricks")->text : world.Find<Text>("Cash")->text;
    EXPECT_EQ(shown, c.brick ? " 50" : "10") << "the counter is set back by the amount still to land";
    world.Seconds(0.7f);
    // A copy, because the reference would follow the counter to its final value and the last
    // comparison would have nothing to differ from.
    const std::string during = shown;
    world.Seconds(3);
    EXPECT_EQ(hud->cashPref, c.brick ? 10 : 2010) << "nothing is credited again";
    EXPECT_EQ(economy->brickNoPref, c.brick ? 250 : 0);
    EXPECT_EQ(Prefs::GetInt("cashPref", 0), stored);
    EXPECT_EQ(shown, c.brick ? " 250" : "2010") << "the counter ends at the balance";
    EXPECT_NE(during, shown) << "and climbs there while the particles land";
  }
}

// The level-end flight follows the win panel's reward, which the next
// button stores: it credits nothing, and a count of 0 flies one coin.
TEST_F(Flights, TheLevelEndFlightOnlyShowsItsCashAndACountOfZeroFliesOneCoin) {
  // The number of coins must not change the outcome: each run starts at 500, shows 300 and ends at
  // 500 again.
  for (int coins : {20, 1, 0}) {
    SCOPED_TRACE(coins);
    Load();
    hud->SetCashValue(500, true);
    flight->coinsCount = coins;
    shop->PlayEndPart(Vec2(540, 960));
    EXPECT_EQ(CashShown(), "300") << "the counter is set back by the 200 still to land";
    world.Seconds(3);
    EXPECT_EQ(hud->cashPref, 500) << "nothing credited";
    EXPECT_EQ(Prefs::GetInt("cashPref", 0), 500);
    EXPECT_EQ(CashShown(), "500");
  }
}

// Whatever stops the particles from landing, the full 500 must still reach the balance of 10, in
// memory only, and the flight must count as over.
TEST_F(Flights, WhatCannotLandIsBroughtInAtOnce) {
  struct Case {
    const char* name;
    const char* emitterFields;
    bool switchOff;  // the flight's object is switched off mid-flight
    bool dropEmitter;
  };
  const Case cases[] = {
      {"an emitter that emits nothing", R"(, "maxParticles": 0)", false, false},
      {"the flight switched off in the air", "", true, false},
      {"no emitter", "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.emitterFields);
    // Done after Load() because the scene wires the emitter in every case.
    if (c.dropEmitter) flight->ps = nullptr;
    flight->coinsCount = 20;
    shop->PlayCashPart(Vec2(540, 960), 500, false);
    // 0.55 seconds falls within the landings, so switching off has a remainder to bring in. The
    // other two cases get a full second.
    world.Seconds(c.switchOff ? 0.55f : 1);
    if (c.switchOff) {
      EXPECT_LT(hud->cashPref, 510) << "part of the flight is still in the air";
      // No frame runs between this call and the checks below, so switching the object off has to
      // credit the rest at once.
      flight->gameObject()->SetActive(false);
    }
    EXPECT_EQ(hud->cashPref, 510);
    EXPECT_FALSE(flight->isFlying());
    EXPECT_EQ(Prefs::GetInt("cashPref", 0), 10);
  }
}

TEST_F(Flights, EverySecondLandingPulsesTheShopHapticAcrossFlights) {
  Load();
  // Counts every medium pulse recorded so far. The record is not cleared between the two flights,
  // so the second total includes the first.
  auto mediums = [this] {
    int n = 0;
    for (const HapticRecord& h : world.haptics()) n += h.kind == HapticKind::Medium ? 1 : 0;
    return n;
  };
  // An odd count is needed here. After five landings the alternation stands on the other side, so
  // the next flight pulses twice and the total is 3 + 2 = 5. Starting afresh would give 6, and
  // with an even count the two could not be told apart.
  flight->coinsCount = 5;
  shop->PlayCashPart(Vec2(540, 960), 50, false);
  world.Seconds(3);
  EXPECT_EQ(mediums(), 3) << "landings 1, 3 and 5";
  EXPECT_TRUE(flight->isShaking);
  shop->PlayCashPart(Vec2(540, 960), 50, false);
  world.Seconds(3);
  EXPECT_EQ(mediums(), 5) << "the alternation goes on from the last flight: landings 2 and 4";
}

TEST_F(Flights, ASecondFlightOnTheSameEmitterLetsTheFirstOneLandFirst) {
  Load();
  flight->coinsCount = 10;
  shop->PlayCashPart(Vec2(540, 960), 300, false);
  // Short enough that no coin of the first flight has landed, so the second call has all 300 to
  // bring in.
  world.Seconds(0.2f);
  shop->PlayCashPart(Vec2(540, 960), 40, false);
  // Checked before another frame runs: 10 + 300 must be there as soon as the second flight is
  // started, and its own 40 must not be.
  EXPECT_EQ(hud->cashPref, 310) << "the first flight is brought in whole";
  world.Seconds(3);
  EXPECT_EQ(hud->cashPref, 350);
}

}  // namespace
