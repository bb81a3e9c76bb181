/*
 * Sends analytics calls through pluginScript and compares the names and exact JSON text that a
 * fake native SDK recorded. The fixture loads a scene holding the component and keeps a pointer to
 * its singleton; table rows then set a level preference, run a lambda against that pointer and
 * compare the recorded list in sending order. Because whole strings are compared, key order, key
 * spelling and number formatting are all part of what is checked. Further tests cover the byte
 * limit on mission_complete, banner calls, a duplicate component, the trace text and
 * rewarded-video impressions, which come from RvImpressCaller instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/device/native/NativeCore.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"
#include "foundation/ads/RvImpressCaller.h"
#include "foundation/sdk/ZKPManager.h"
#include "foundation/sdk/pluginScript.h"

using namespace eng;
using eng::native::LoggedEvent;

namespace {

// googletest builds a new fixture for each test, so the World and the singleton it creates start
// afresh for every table row. ps is a plain pointer to a component inside that scene and must not
// be used once its object is destroyed.
class pluginScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load(R"({"objects": [{"id": "Plugins", "components": [{"type": "pluginScript"}]}]})");
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can dereference
    // ps without checking it. Load errors are tested first because they explain more than a null
    // Instance would.
    ASSERT_TRUE(world.lastLoadErrors().empty());
    ps = pluginScript::Instance.get();
    ASSERT_NE(ps, nullptr);
  }
  native::FakeSdk& sdk() { return eng::testing::device::Sdk(); }
  // (name, parameters) of what reached the native side.
  std::vector<std::pair<std::string, std::string>> Sent() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : eng::testing::device::Sdk().events) {
      // These are EXPECT checks because the ASSERT forms need a function returning void. A
      // mismatch is reported with the event's name and the list is still built, so the caller's
      // comparison runs as well.
      EXPECT_EQ(e.targets, 2) << e.name;
      EXPECT_FALSE(e.timed) << e.name;
      out.emplace_back(e.name, e.parameters);
    }
    return out;
  }
  eng::testing::World world;
  pluginScript* ps = nullptr;
};

using SentList = std::vector<std::pair<std::string, std::string>>;

struct EventCase {
  // Becomes the suffix of the test's name, so it has to be unique in the table and made of
  // letters, digits and underscores.
  const char* name;
  int levelPref;  // "levelNoPref"
  std::function<void(pluginScript&)> send;
  // In sending order, holding every event of the test so far; an extra event fails the comparison
  // just as a missing one does.
  SentList expected;
};

// SetUp comes from the fixture and GetParam from the interface, so ps is ready before a row's
// lambda runs.
class pluginScriptEvents : public pluginScriptTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(pluginScriptEvents, EachEventReachesTheSdkWithItsExactKeys) {
  const EventCase& c = GetParam();
  // Set before sending because the mission events depend on it: the same MissionStarted arguments
  // give buildingStarted 4 with the preference at 5, but 0 with it at 4.
  Prefs::SetInt("levelNoPref", c.levelPref);
  c.send(*ps);
  EXPECT_EQ(Sent(), c.expected);
}

// The middle part shared by the mission_started and mission_complete texts. It leaves out
// missionID, which differs between rows, and ends in a comma, so whatever is appended must begin
// with another key. The true argument shows up as persistantLevelProgress 1.
const char* kStarted =
    R"("missionType":"levels","missionStartedType":"retry","bossID":2,"bossName":"Tank","HP":90,"videoTickets":1,"levelSet":3,"persistantLevelProgress":1,)";

// Each row gives its name, the level preference, the calls and the expected events. The mission
// rows carry the most state: without an earlier MissionStarted, the completed and failed rows
// expect missionID 0 although 12 is passed. MissionFailed without the value holder also expects 0
// for levelSet, persistantLevelProgress and both building counts. The level_up event still follows
// the argument, 12 + 1 = 13.
INSTANTIATE_TEST_SUITE_P(
    Table, pluginScriptEvents,
    ::testing::Values(
        EventCase{"MissionStarted",
                  5,
                  [](pluginScript& p) { p.MissionStarted(12, "retry", 2, "Tank", 90, 1, 3, true, 4); },
                  {{"mission_started", std::string(R"({"missionID":12,)") + kStarted + R"("buildingStarted":4})"}}},
        EventCase{"MissionStartedOnABossLevel",
                  4,
                  [](pluginScript& p) { p.MissionStarted(12, "retry", 2, "Tank", 90, 1, 3, true, 4); },
                  {{"mission_started", std::string(R"({"missionID":12,)") + kStarted + R"("buildingStarted":0})"}}},
        EventCase{"MissionCompleted",
                  5,
                  [](pluginScript& p) {
                    // Has to come first: the mission_complete below then carries missionID 12,
                    // while the row that skips this call expects 0 for the same argument.
                    p.MissionStarted(12, "retry", 2, "Tank", 90, 1, 3, true, 4);
                    // One call gives two events, mission_complete and then level_up with the next
                    // level, 13.
                    p.MissionCompleted(12, "retry", 2, "Tank", 90, 1, 3, true, 4, 6);
                  },
                  {{"mission_started", std::string(R"({"missionID":12,)") + kStarted + R"("buildingStarted":4})"},
                   {"mission_complete",
                    std::string(R"({"missionID":12,)") + kStarted + R"("buildingStarted":4,"buildingsDestroyed":6})"},
                   {"level_up", R"({"level":13})"}}},
        EventCase{"MissionCompletedOnABossLevel",
                  4,
                  [](pluginScript& p) { p.MissionCompleted(12, "retry", 2, "Tank", 90, 1, 3, true, 4, 6); },
                  {{"mission_complete",
                    std::string(R"({"missionID":0,)") + kStarted + R"("buildingStarted":0,"buildingsDestroyed":0})"},
                   {"level_up", R"({"level":13})"}}},
        EventCase{
            "MissionFailedWithoutTheValueHolder",
            5,
            [](pluginScript& p) { p.MissionFailed(12, "new", 2, "Tank", 90, "OutOfBombs", 1); },
            {{"mission_failed",
              R"({"missionID":0,"missionType":"levels","missionStartedType":"new","bossID":2,"bossName":"Tank","failLocation":"OutOfBombs","HP":90,"videoTickets":1,"levelSet":0,"persistantLevelProgress":0,"buildingReached":0,"buildingsDestroyed":0})"}}},
        EventCase{"missionStartedItems",
                  0,
                  [](pluginScript& p) { p.missionStartedItems("FireBomb", "Gatling", "Jet"); },
                  {{"missionStartedItems", R"({"bomb":"FireBomb","gun":"Gatling","plane":"Jet"})"}}},
        EventCase{"miniLevelStarted",
                  0,
                  [](pluginScript& p) { p.miniLevelStarted(3, 2); },
                  {{"mini_level_started", R"({"miniMissionID":2,"missionID":3,"miniMissionName":"segment2"})"}}},
        EventCase{"miniLevelCompletedAndFailedCarryNoParameters",
                  0,
                  [](pluginScript& p) {
                    // The ids passed here are not sent; both events go out with an empty JSON
                    // object.
                    p.miniLevelCompleted(3, 2);
                    p.miniLevelFailed(3, 3);
                  },
                  {{"mini_level_completed", "{}"}, {"mini_level_failed", "{}"}}},
        EventCase{"levelEndScreenShown",
                  0,
                  [](pluginScript& p) { p.LevelEndScreenShown(3); },
                  {{"levelEndScreenShown", R"({"missionID":3})"}}},
        EventCase{"levelEndScreenAction",
                  0,
                  [](pluginScript& p) { p.LevelEndScreenAction(3, "multiply"); },
                  {{"levelEndScreenAction", R"({"missionID":3,"action":"multiply"})"}}},
        EventCase{
            "optionalLevels",
            0,
            [](pluginScript& p) {
              // Just the boss name and the last mission come from the arguments. The level name
              // and type are fixed texts, the same for all three events.
              p.OptionalLevelStarted("Kraken", 9);
              p.OptionalLevelCompleted("Kraken", 9);
              p.OptionalLevelFailed("Kraken", 9);
            },
            {{"optionalLevelStarted",
              R"({"lastMissionID":9,"optionalLevelName":"BONUS BOSS FIGHT","optionalLevelType":"BOSS RV FIGHT","BossName":"Kraken"})"},
             {"optionalLevelCompleted",
              R"({"lastMissionID":9,"optionalLevelName":"BONUS BOSS FIGHT","optionalLevelType":"BOSS RV FIGHT","BossName":"Kraken"})"},
             {"optionalLevelFailed",
              R"({"lastMissionID":9,"optionalLevelName":"BONUS BOSS FIGHT","optionalLevelType":"BOSS RV FIGHT","BossName":"Kraken"})"}}},
        EventCase{"jackPotBoss",
                  0,
                  [](pluginScript& p) {
                    // The three values pin down float formatting: 1500.5 keeps its fraction, 0.1f
                    // prints as 0.1 and not as the longer digits of its widened double, and 0.f
                    // prints as 0 without a decimal point.
                    p.JackPotBossStarted(9, 1500.5f, 4, "Tower");
                    p.JackPotBossFailed(9, 0.1f, 4, "Tower");
                    p.JackPotBossCompleted(9, 0.f, 4, "Tower");
                  },
                  {{"JackPotBossStarted", R"({"lastMissionID":9,"Bosshealth":1500.5,"bossID":4,"bossName":"Tower"})"},
                   {"JackPotBossFailed", R"({"lastMissionID":9,"Bosshealth":0.1,"bossID":4,"bossName":"Tower"})"},
                   {"JackPotBossCompleted", R"({"lastMissionID":9,"Bosshealth":0,"bossID":4,"bossName":"Tower"})"}}},
        EventCase{
            "upgradePurchased",
            0,
            [](pluginScript& p) {
              // The fourth argument picks rv&card or cash&card. The fifth overrides it: the last
              // call passes true for both and expects Brick. That call also expects the name
              // baseUpgrade and the category base, in a different case from the arguments.
              p.UpgradePurchased("Jet", 9, 3, true, false, "Planes");
              p.UpgradePurchased("Jet", 9, 4, false, false, "Planes");
              p.UpgradePurchased("BaseUpgrade", 9, 2, true, true, "Base");
            },
            {{"upgradePurchased",
              R"({"Name":"Jet","Category":"Planes","lastMissionID":9,"upgradePurchaseType":"rv&card","levelUpgrade":3})"},
             {"upgradePurchased",
              R"({"Name":"Jet","Category":"Planes","lastMissionID":9,"upgradePurchaseType":"cash&card","levelUpgrade":4})"},
             {"upgradePurchased",
              R"({"Name":"baseUpgrade","Category":"base","lastMissionID":9,"upgradePurchaseType":"Brick","levelUpgrade":2})"}}},
        EventCase{
            "moneyTransaction",
            0,
            [](pluginScript& p) {
              // The first argument marks spending and sets the sign: 300 becomes -300, while 50
              // stays positive. The balance is sent as passed, not computed from the amount. The
              // cardTransaction row follows the same rule, with 5 sent as -5.
              p.MoneyTransaction(true, 300, 700, "shop", "cash", "NO SHOP");
              p.MoneyTransaction(false, 50, 750, "levelEnd rewards", "bricks", "NO SHOP");
            },
            {{"moneyTransaction",
              R"({"amount":-300,"balance":700,"source":"shop","shopItem":"NO SHOP","currency":"cash"})"},
             {"moneyTransaction",
              R"({"amount":50,"balance":750,"source":"levelEnd rewards","shopItem":"NO SHOP","currency":"bricks"})"}}},
        EventCase{
            "cardTransaction",
            0,
            [](pluginScript& p) { p.CardTransaction("Jet", "Planes", 9, 5, true, 10, "PlanesUpgrade"); },
            {{"cardTransaction",
              R"({"item":"Jet","lastMissionID":9,"Category":"Planes","amount":-5,"balance":10,"source":"PlanesUpgrade"})"}}},
        EventCase{"outOfCurrencyPopup",
                  0,
                  [](pluginScript& p) { p.OutofCurrency("brick", 9); },
                  {{"outOfCurrencyPopup", R"({"currency":"brick","lastMissionID":9})"}}},
        EventCase{"base",
                  0,
                  [](pluginScript& p) {
                    // The two payloads differ by one key: forceLand is sent on entering and is
                    // absent on leaving.
                    p.enterBase(9, 2, 1, 0);
                    p.exitBase(9, 2, 1);
                  },
                  {{"enterBase", R"({"lastMissionID":9,"sheildBalance":2,"statusAttack":1,"forceLand":0})"},
                   {"exitBase", R"({"lastMissionID":9,"sheildBalance":2,"statusAttack":1})"}}},
        EventCase{
            "attackLevels",
            0,
            [](pluginScript& p) {
              // The enter and exit events carry a buttonID; the started and completed events have
              // none.
              p.enterAttackLevel(9, "attackBtn", "base", 1);
              p.exitAttackLevel(9, "backBtn", "base", 0);
              p.AttackLevelStarted(9, "menu", 1);
              p.AttackLevelCompleted(9, "menu", 2);
            },
            {{"enterAttackLevel", R"({"lastMissionID":9,"buttonID":"attackBtn","entrance":"base","statusAttack":1})"},
             {"exitAttackLevel", R"({"lastMissionID":9,"buttonID":"backBtn","entrance":"base","statusAttack":0})"},
             {"AttackLevelStarted", R"({"lastMissionID":9,"entrance":"menu","statusAttack":1})"},
             {"AttackLevelCompleted", R"({"lastMissionID":9,"entrance":"menu","statusAttack":2})"}}},
        EventCase{"armory",
                  0,
                  [](pluginScript& p) {
                    // The true flag is sent as the number 1, not as a JSON boolean. The false
                    // passed to lootBoxTapped in the next row likewise becomes 0.
                    p.UnlockedItem("FireBomb", "Bombs", 9, true);
                    p.ItemEquipped("Jet", "Planes", 9);
                    p.itemPageOpened("Gatling", "Guns", 9);
                    p.HangarButtonOpened(9);
                    p.loadOutTapped(9);
                  },
                  {{"unlockedItem", R"({"Name":"FireBomb","Category":"Bombs","lastMissionID":9,"popUp":1})"},
                   {"itemEquipped", R"({"item":"Jet","Category":"Planes","lastMissionID":9})"},
                   {"itemPageOpened", R"({"item":"Gatling","Category":"Guns","lastMissionID":9})"},
                   {"HangarButtonOpened", R"({"lastMissionID":9})"},
                   {"loadOutTapped", R"({"lastMissionID":9})"}}},
        EventCase{"lootBoxes",
                  0,
                  [](pluginScript& p) {
                    p.lootBoxAppeared(9);
                    p.lootBoxTapped(9, false);
                    p.lootBoxContinueTapped(9);
                    p.lootBoxHangarTapped(9);
                  },
                  {{"lootBoxAppeared", R"({"lastMissionID":9})"},
                   {"lootBoxTapped", R"({"lastMissionID":9,"lockedItems":0})"},
                   {"lootBoxContinueTapped", R"({"lastMissionID":9})"},
                   {"lootBoxHangarTapped", R"({"lastMissionID":9})"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mission-complete text without a boss name, and a boss name that brings
// it to `bytes` UTF-8 bytes with two-byte characters.
std::string BossNameForBytes(std::size_t bytes) {
  // Must match, byte for byte, the text built from the MissionCompleted arguments in the test
  // below, apart from the empty boss name. It is 186 bytes long, so a changed key or argument
  // shifts every size in the table.
  const std::string base =
      R"({"missionType":"levels","missionStartedType":"new","bossID":1,"bossName":"","HP":100,"videoTickets":0,"levelSet":0,"persistantLevelProgress":0,"buildingStarted":0,"buildingsDestroyed":0})";
  std::string name;
  while (base.size() + name.size() + 2 <= bytes) name += "\xC3\xA9";  // é
  // At most one byte is still open after the loop. For 9999 bytes the gap is 9999 - 186 = 9813:
  // the loop adds 4906 two-byte characters and this adds the last byte.
  if (base.size() + name.size() < bytes) name += "a";
  return name;
}

struct GuardCase {
  const char* name;
  // Size of the whole parameter text, not of the boss name alone.
  std::size_t bytes;
  bool sent;
};

class pluginScriptSizeGuard : public pluginScriptTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(pluginScriptSizeGuard, MissionCompleteOverTenThousandUtf8BytesIsDroppedAndLevelUpStillGoes) {
  const GuardCase& c = GetParam();
  const std::string boss = BossNameForBytes(c.bytes);
  // Keeps the test meaningful: at 10000 bytes the name has 4907 characters, so the whole text is
  // only about 5100 characters long. A limit counted in characters would let the 10001-byte case
  // through.
  ASSERT_LT(boss.size() / 2, c.bytes - 200);  // far fewer characters than bytes
  // These values have to stay in step with the text in BossNameForBytes: type new, boss 1, HP 100
  // and zeros for the rest.
  ps->MissionCompleted(20, "new", 1, boss, 100, 0, 0, false, 0, 0);
  std::vector<std::string> names;
  for (const auto& e : sdk().events) names.push_back(e.name);
  if (c.sent) {
    EXPECT_EQ(names, (std::vector<std::string>{"mission_complete", "level_up"}));
    // The size is logged at error level when the event is sent. When it is dropped, nothing is
    // logged at that level, so the missing event is the sign to look for.
    EXPECT_EQ(world.LogTexts(LogType::Error),
              std::vector<std::string>{"appflyer parameter size is :" + std::to_string(c.bytes)});
  } else {
    EXPECT_EQ(names, std::vector<std::string>{"level_up"});
    EXPECT_TRUE(world.LogTexts(LogType::Error).empty());
  }
  // Holds in both branches: level_up is 20 + 1 and does not depend on whether mission_complete
  // passed the limit.
  EXPECT_EQ(sdk().events.back().parameters, R"({"level":21})");
}

// The limit is inclusive: 10000 bytes still go out and 10001 do not. The two odd sizes also use
// the single-byte padding.
INSTANTIATE_TEST_SUITE_P(Bytes, pluginScriptSizeGuard,
                         ::testing::Values(GuardCase{"Exactly10000", 10000, true}, GuardCase{"Odd9999", 9999, true},
                                           GuardCase{"Over10001", 10001, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(pluginScriptTest, BannersFollowTheCalls) {
  ps->ShowBanners();
  EXPECT_TRUE(sdk().bannerVisible);
  ps->HideBanners();
  EXPECT_FALSE(sdk().bannerVisible);
  // The exact list also shows that loading the scene left no entry of its own in calls.
  EXPECT_EQ(sdk().calls, (std::vector<std::string>{"getBanners.show()", "getBanners.hide()"}));
}

TEST_F(pluginScriptTest, ASecondCopyDestroysItsWholeObjectAndTheFirstStays) {
  pluginScript* first = ps;
  // This load adds to the scene already there, so two components compete for the one Instance.
  world.Load(R"({"objects": [{"id": "Plugins2", "components": [{"type": "pluginScript"}]}]})");
  EXPECT_EQ(pluginScript::Instance.get(), first);
  // The object itself must be gone by the time Load returns, not just its duplicate component.
  EXPECT_EQ(world.FindObject("Plugins2"), nullptr);
}

TEST_F(pluginScriptTest, TheTraceShowsEachEventWithItsParameters) {
  std::vector<std::string> lines;
  // The callback copies each line into a string, because a string_view does not own its text and
  // may not outlive the call.
  native::Core::SetTrace([&lines](std::string_view l) { lines.emplace_back(l); });
  ps->LevelEndScreenAction(3, "next");
  // The callback holds a reference to the local lines, so it is removed before that vector goes
  // out of scope; a later native call would otherwise write to a dead object.
  native::Core::SetTrace(nullptr);
  EXPECT_EQ(
      lines,
      std::vector<std::string>{
          R"(native getAnalytics.logEvent(2, "levelEndScreenAction", "{\"missionID\":3,\"action\":\"next\"}", false, false) -> none)"});
}

// ---- rewarded-video impressions -------------------------------------------

TEST_F(pluginScriptTest, RvImpressionNeedsTheFacadeAndReportsOnEnableAndOnCall) {
  world.AddFile("resources/zkpIncludedServices.asset.json",
                R"({"type": "ZKPIncludedServices", "fields": {"services": ["ZKPSdkHost"]}})");
  world.Load(R"({"objects": [
    {"id": "Early", "components": [{"type": "RvImpressCaller", "fields": {"EventName": "Early"}}]}]})");
  // The component is enabled with an event name, yet nothing is sent. The final list has no Early
  // entry either, so this impression is not made up for once a manager exists.
  EXPECT_TRUE(sdk().events.empty());  // no ZKPManager yet

  // Gate reports as soon as it is enabled during this load, while the fake still says an ad is
  // ready, which gives the first expected event with adReady 1. Shop sets startcallOff and stays
  // silent until it is called.
  world.Load(R"({"objects": [
    {"id": "ZKP", "components": [{"type": "ZKPManager"}]},
    {"id": "Shop", "components": [{"type": "RvImpressCaller", "fields": {"EventName": "Shop", "startcallOff": true}}]},
    {"id": "Gate", "components": [{"type": "RvImpressCaller", "fields": {"EventName": "GATE"}}]}]})");
  // Changed after the load so that the two later events report adReady 0, which shows that
  // readiness is read at the time of each impression.
  sdk().rewardedReady = false;
  // The argument is appended to the component's EventName, Shop + Skin3 = ShopSkin3, and
  // startcallOff does not hold back a direct call.
  world.Find<RvImpressCaller>("Shop")->CallImpression("Skin3");
  // Switching the object off sends nothing; switching it on again counts as a new enable and gives
  // the second GATE event.
  world.FindObject("Gate")->SetActive(false);
  world.FindObject("Gate")->SetActive(true);
  SentList expected{{"rvImpression", R"({"location":"GATE","adReady":1})"},
                    {"rvImpression", R"({"location":"ShopSkin3","adReady":0})"},
                    {"rvImpression", R"({"location":"GATE","adReady":0})"}};
  EXPECT_EQ(Sent(), expected);
}

}  // namespace
