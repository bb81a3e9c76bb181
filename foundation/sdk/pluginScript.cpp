/*
 * Turns game events into named parameter sets and sends them to the SDK. Most events go through
 * Custom, while mission and mini-level events go to ZKPGameProgression and a level-up goes to
 * ZKPAnalyticsService. The small builders at the top keep related events, such as started and
 * completed, on the same keys. No event data is stored here, but the mission events also read
 * saved preferences, and a failed mission reads ABmanager, so their content depends on when they
 * are called.
 */
#include "foundation/sdk/pluginScript.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/CombatPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/ZKPAnalytics.h"
#include "foundation/sdk/ZKPAnalyticsService.h"
#include "foundation/sdk/ZKPBanners.h"
#include "foundation/sdk/ZKPGameProgression.h"
#include "foundation/sdk/ZKPJson.h"

namespace {
using Params = ZKPJson::Dictionary;

// The common route for events without a dedicated SDK call. The fixed arguments live here, so a
// change to them affects every event sent this way.
void Custom(std::string_view eventName, const Params& params) {
  ZKPAnalytics::LogEvent(2, eventName, params, false, false);
}

// Copies the characters, so a parameter value owns its text and does not depend on the caller's
// buffer.
std::string Text(std::string_view s) { return std::string(s); }
// Flags are sent as the numbers 1 and 0, not as JSON booleans.
int BoolInt(bool b) { return b ? 1 : 0; }

// Every fifth level is a boss level; the saved index counts from 0.
bool IsBossLevel() { return eng::RtMath::SaturatingAdd(eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0), 1) % 5 == 0; }

// Shared by MissionStarted and MissionCompleted, so both events carry the same base keys. The boss
// check uses the level saved at the moment of the call, not the mission id given by the caller.
// With a saved index of 4 the level is 5, a boss level, and buildingStarted is sent as 0 whatever
// was passed; with a saved index of 5 the level is 6 and the passed value is kept. A save without
// the key counts as index 0, which is level 1.
Params MissionParams(std::string_view missionStartedType, int bossID, std::string_view bossName, int Hp,
                     int skipItsCount, int levelset, bool persistantLevelProgress, int buildingStarted) {
  return Params{{"missionType", Text("levels")},
                {"missionStartedType", Text(missionStartedType)},
                {"bossID", bossID},
                {"bossName", Text(bossName)},
                {"HP", Hp},
                {"videoTickets", skipItsCount},
                {"levelSet", levelset},
                {"persistantLevelProgress", BoolInt(persistantLevelProgress)},
                {"buildingStarted", IsBossLevel() ? 0 : buildingStarted}};
}

// The started, completed and failed events differ only in their event name; the level name and
// type are fixed here for all three.
Params OptionalLevelParams(std::string_view BossName, int lastMissionID) {
  return Params{{"lastMissionID", lastMissionID},
                {"optionalLevelName", Text("BONUS BOSS FIGHT")},
                {"optionalLevelType", Text("BOSS RV FIGHT")},
                {"BossName", Text(BossName)}};
}

// The key is spelled "Bosshealth", unlike the parameter. Keys are plain text that the compiler
// cannot check, so keep the spelling when editing.
Params JackPotParams(int lastMissionID, float BossHealth, int bossID, std::string_view bossName) {
  return Params{
      {"lastMissionID", lastMissionID}, {"Bosshealth", BossHealth}, {"bossID", bossID}, {"bossName", Text(bossName)}};
}

// For entering and leaving the attack level. AttackLevelStarted and AttackLevelCompleted build
// their own sets, which have no buttonID.
Params AttackLevelParams(int lastMissionID, std::string_view buttonID, std::string_view entrance, int statusAttack) {
  return Params{{"lastMissionID", lastMissionID},
                {"buttonID", Text(buttonID)},
                {"entrance", Text(entrance)},
                {"statusAttack", statusAttack}};
}

// Keeps itemEquipped and itemPageOpened on the same three keys.
Params ItemParams(std::string_view item, std::string_view Category, int lastMissionID) {
  return Params{{"item", Text(item)}, {"Category", Text(Category)}, {"lastMissionID", lastMissionID}};
}

// The segment number becomes part of a name: a miniMissionID of 3 is sent as "segment3".
Params MiniLevelParams(int missionID, int miniMissionID) {
  return Params{{"missionID", missionID}, {"miniMissionName", "segment" + std::to_string(miniMissionID)}};
}

Params LastMission(int lastMissionID) { return Params{{"lastMissionID", lastMissionID}}; }
}  // namespace

void pluginScript::Awake() {
  // Nothing else: the SDK is started by its facade.
  (void)FirstInstance::Claim(Instance, this);
}

// ---- missions -------------------------------------------------------------

void pluginScript::MissionStarted(int missionId, std::string_view missionStartedType, int bossID,
                                  std::string_view bossName, int Hp, int skipItsCount, int levelset,
                                  bool persistantLevelProgress, int buildingStarted) {
  // The set is a local whose address is passed on, so the pointer is good only until this method
  // returns.
  const Params params = MissionParams(missionStartedType, bossID, bossName, Hp, skipItsCount, levelset,
                                      persistantLevelProgress, buildingStarted);
  ZKPGameProgression::FirebaseEvents::MissionStarted(missionId, &params);
}

void pluginScript::missionStartedItems(std::string_view bomb, std::string_view gun, std::string_view plane) {
  Custom("missionStartedItems", Params{{"bomb", Text(bomb)}, {"gun", Text(gun)}, {"plane", Text(plane)}});
}

// Sends the started event's keys plus buildingsDestroyed, provided the serialized text is small
// enough, and then reports the level-up in either case.
void pluginScript::MissionCompleted(int missionId, std::string_view missionStartedType, int bossID,
                                    std::string_view bossName, int Hp, int skipItsCount, int levelset,
                                    bool persistantLevelProgress, int buildingStarted, int buildingsDestroyed) {
  // Not const, unlike the sets of the other mission events, because one more key is added below.
  Params params = MissionParams(missionStartedType, bossID, bossName, Hp, skipItsCount, levelset,
                                persistantLevelProgress, buildingStarted);
  // Added before the size is measured, so the byte count covers the whole set. Boss levels report
  // 0 here, by the same rule as buildingStarted.
  params.Set("buildingsDestroyed", IsBossLevel() ? 0 : buildingsDestroyed);
  // The attribution partner refuses larger parameter sets; std::string holds
  // the UTF-8 bytes, so its size is the byte count.
  const std::size_t bytes = ZKPJson::Serialize(params).size();
  // The limit is inclusive: 10000 bytes are sent and 10001 are not. A set that is too large is
  // dropped whole, not shortened.
  if (bytes <= kMaxMissionCompleteBytes) {
    eng::Debug::LogError("appflyer parameter size is :" + std::to_string(bytes));
    ZKPGameProgression::FirebaseEvents::MissionComplete(&params);
  }
  // Outside the size check, so the level-up is reported even when the completed event is dropped.
  // The level sent is the one after the finished mission: missionId 7 reports level 8.
  ZKPAnalyticsService::LevelUp(missionId + 1, nullptr);
}

// Unlike the started and completed events, this one takes the level set and the persistence flag
// from ABmanager instead of from the caller. It also has its own key list, with failLocation and
// buildingReached in place of buildingStarted, so a key added to MissionParams does not appear
// here.
void pluginScript::MissionFailed(int /*missionId*/, std::string_view missionStartedType, int bossID,
                                 std::string_view bossName, int Hp, std::string_view Location, int skipItsCount) {
  // Without an ABmanager the level set is sent as 0 and persistence as off, which also makes
  // buildingReached 0.
  ABmanager* ab = ABmanager::Instance.get();
  const int levelSet = ab ? ab->LevelSet() : 0;
  const bool persistent = ab ? ab->PersistentLevelEnabled() : false;
  // The condition groups as (persistent and not a boss level), and only then is the saved building
  // index used. With persistence on and a saved index of 3, saved level 5 (the sixth level) sends
  // 3, while saved level 4 (the fifth, a boss) sends 0.
  const int buildingReached = persistent && !IsBossLevel() ? eng::Prefs::GetInt(CombatPrefKeys::LastLevelIndex, 0) : 0;
  const Params params{{"missionType", Text("levels")},
                      {"missionStartedType", Text(missionStartedType)},
                      {"bossID", bossID},
                      {"bossName", Text(bossName)},
                      {"failLocation", Text(Location)},
                      {"HP", Hp},
                      {"videoTickets", skipItsCount},
                      {"levelSet", levelSet},
                      {"persistantLevelProgress", BoolInt(persistent)},
                      {"buildingReached", buildingReached},
                      {"buildingsDestroyed", 0}};
  // The event is sent without a size check, unlike the completed one.
  ZKPGameProgression::FirebaseEvents::MissionFailed(&params);
}

// The segment id travels twice: as the number the SDK call takes and as text inside the
// parameters, so 2 arrives as 2 and as "segment2".
void pluginScript::miniLevelStarted(int missionID, int miniMissionID) {
  const Params params = MiniLevelParams(missionID, miniMissionID);
  ZKPGameProgression::MiniLevelStarted(miniMissionID, &params);
}

// The SDK's completed and failed calls take no parameters.
void pluginScript::miniLevelCompleted(int, int) { ZKPGameProgression::MiniLevelCompleted(); }
void pluginScript::miniLevelFailed(int, int) { ZKPGameProgression::MiniLevelFailed(); }

// ---- level end screen -----------------------------------------------------

void pluginScript::LevelEndScreenShown(int missionId) {
  Custom("levelEndScreenShown", Params{{"missionID", missionId}});
}

void pluginScript::LevelEndScreenAction(int missionId, std::string_view actionName) {
  // The caller's action name is sent under the key "action", next to the same missionID key that
  // the shown event uses.
  Custom("levelEndScreenAction", Params{{"missionID", missionId}, {"action", Text(actionName)}});
}

// ---- optional boss fight --------------------------------------------------

void pluginScript::OptionalLevelStarted(std::string_view BossName, int lastMissionID) {
  Custom("optionalLevelStarted", OptionalLevelParams(BossName, lastMissionID));
}
void pluginScript::OptionalLevelCompleted(std::string_view BossName, int lastMissionID) {
  Custom("optionalLevelCompleted", OptionalLevelParams(BossName, lastMissionID));
}
void pluginScript::OptionalLevelFailed(std::string_view BossName, int lastMissionID) {
  Custom("optionalLevelFailed", OptionalLevelParams(BossName, lastMissionID));
}

// ---- end-phase boss -------------------------------------------------------

void pluginScript::JackPotBossStarted(int lastMissionID, float BossHealth, int bossID, std::string_view bossName) {
  Custom("JackPotBossStarted", JackPotParams(lastMissionID, BossHealth, bossID, bossName));
}
void pluginScript::JackPotBossFailed(int lastMissionID, float BossHealth, int bossID, std::string_view bossName) {
  Custom("JackPotBossFailed", JackPotParams(lastMissionID, BossHealth, bossID, bossName));
}
void pluginScript::JackPotBossCompleted(int lastMissionID, float BossHealth, int bossID, std::string_view bossName) {
  Custom("JackPotBossCompleted", JackPotParams(lastMissionID, BossHealth, bossID, bossName));
}

// ---- economy --------------------------------------------------------------

void pluginScript::UpgradePurchased(std::string_view itemName, int lastMissionID, int LevelNo, bool isRv,
                                    bool isBaseUpgrade, std::string_view category) {
  // A base upgrade overrides the caller: the item name, category and isRv are ignored in favour of
  // fixed texts.
  const std::string name = isBaseUpgrade ? "baseUpgrade" : Text(itemName);
  const std::string cat = isBaseUpgrade ? "base" : Text(category);
  // The base flag is tested first. With isBaseUpgrade and isRv both true the type is "Brick"; with
  // only isRv it is "rv&card"; with neither it is "cash&card".
  const std::string type = isBaseUpgrade ? "Brick" : (isRv ? "rv&card" : "cash&card");
  Custom("upgradePurchased", Params{{"Name", name},
                                    {"Category", cat},
                                    {"lastMissionID", lastMissionID},
                                    {"upgradePurchaseType", type},
                                    {"levelUpgrade", LevelNo}});
}

void pluginScript::MoneyTransaction(bool isSpent, int moneyVal, int CurrentBalance, std::string_view spentplace,
                                    std::string_view currency, std::string_view shopItem) {
  // The direction is carried by the sign: 50 spent is sent as -50 and 50 earned as 50. Callers
  // pass the plain size of the change, since a negative moneyVal would turn the direction around.
  // The balance is sent as given, not worked out from the amount.
  Custom("moneyTransaction", Params{{"amount", isSpent ? -moneyVal : moneyVal},
                                    {"balance", CurrentBalance},
                                    {"source", Text(spentplace)},
                                    {"shopItem", Text(shopItem)},
                                    {"currency", Text(currency)}});
}

void pluginScript::CardTransaction(std::string_view item, std::string_view Category, int lastMissionID, int amount,
                                   bool isSpent, int balaceCard, std::string_view location) {
  // Follows the sign rule of MoneyTransaction: 3 cards spent give -3. The location argument is
  // sent under the key "source".
  Custom("cardTransaction", Params{{"item", Text(item)},
                                   {"lastMissionID", lastMissionID},
                                   {"Category", Text(Category)},
                                   {"amount", isSpent ? -amount : amount},
                                   {"balance", balaceCard},
                                   {"source", Text(location)}});
}

void pluginScript::OutofCurrency(std::string_view currency, int lastMissionID) {
  Custom("outOfCurrencyPopup", Params{{"currency", Text(currency)}, {"lastMissionID", lastMissionID}});
}

void pluginScript::inAppInfo(std::string_view type, int button, int popup, int lastMissionID) {
  Custom("inAppInfo",
         Params{{"type", Text(type)}, {"buttonID", button}, {"popupID", popup}, {"lastMissionID", lastMissionID}});
}

// ---- base and attack ------------------------------------------------------

void pluginScript::enterBase(int lastMissionID, int sheildBalance, int statusAttack, int forceLand) {
  // Carries forceLand in addition to the three keys that exitBase sends.
  Custom("enterBase", Params{{"lastMissionID", lastMissionID},
                             {"sheildBalance", sheildBalance},
                             {"statusAttack", statusAttack},
                             {"forceLand", forceLand}});
}

void pluginScript::exitBase(int lastMissionID, int sheildBalance, int statusAttack) {
  Custom("exitBase",
         Params{{"lastMissionID", lastMissionID}, {"sheildBalance", sheildBalance}, {"statusAttack", statusAttack}});
}

void pluginScript::enterAttackLevel(int lastMissionID, std::string_view buttonID, std::string_view entrance,
                                    int statusAttack) {
  Custom("enterAttackLevel", AttackLevelParams(lastMissionID, buttonID, entrance, statusAttack));
}
void pluginScript::exitAttackLevel(int lastMissionID, std::string_view buttonID, std::string_view entrance,
                                   int statusAttack) {
  Custom("exitAttackLevel", AttackLevelParams(lastMissionID, buttonID, entrance, statusAttack));
}

void pluginScript::AttackLevelStarted(int lastMissionID, std::string_view entrance, int statusAttack) {
  // Repeats the key list of AttackLevelCompleted by hand, so a key added to one has to be added to
  // the other to keep the pair alike.
  Custom("AttackLevelStarted",
         Params{{"lastMissionID", lastMissionID}, {"entrance", Text(entrance)}, {"statusAttack", statusAttack}});
}
void pluginScript::AttackLevelCompleted(int lastMissionID, std::string_view entrance, int statusAttack) {
  Custom("AttackLevelCompleted",
         Params{{"lastMissionID", lastMissionID}, {"entrance", Text(entrance)}, {"statusAttack", statusAttack}});
}

// ---- armory and crates ----------------------------------------------------

void pluginScript::UnlockedItem(std::string_view Name, std::string_view Category, int lastMissionID, bool isPopup) {
  // Uses the key "Name" where the item events use "item", so the two cannot share ItemParams.
  Custom("unlockedItem", Params{{"Name", Text(Name)},
                                {"Category", Text(Category)},
                                {"lastMissionID", lastMissionID},
                                {"popUp", BoolInt(isPopup)}});
}

void pluginScript::ItemEquipped(std::string_view item, std::string_view Category, int lastMissionID) {
  Custom("itemEquipped", ItemParams(item, Category, lastMissionID));
}
void pluginScript::itemPageOpened(std::string_view item, std::string_view Category, int lastMissionID) {
  Custom("itemPageOpened", ItemParams(item, Category, lastMissionID));
}

void pluginScript::HangarButtonOpened(int lastMissionID) { Custom("HangarButtonOpened", LastMission(lastMissionID)); }
void pluginScript::loadOutTapped(int lastMissionID) { Custom("loadOutTapped", LastMission(lastMissionID)); }
void pluginScript::lootBoxAppeared(int lastMissionID) { Custom("lootBoxAppeared", LastMission(lastMissionID)); }
void pluginScript::lootBoxTapped(int lastMissionID, bool havelockcard) {
  // The flag havelockcard is sent as lockedItems, 1 or 0.
  Custom("lootBoxTapped", Params{{"lastMissionID", lastMissionID}, {"lockedItems", BoolInt(havelockcard)}});
}
void pluginScript::lootBoxContinueTapped(int lastMissionID) {
  Custom("lootBoxContinueTapped", LastMission(lastMissionID));
}
void pluginScript::lootBoxHangarTapped(int lastMissionID) { Custom("lootBoxHangarTapped", LastMission(lastMissionID)); }

// ---- banners --------------------------------------------------------------

void pluginScript::ShowBanners() { ZKPBanners::Show(); }
void pluginScript::HideBanners() { ZKPBanners::Hide(); }

// Only the two banner methods are listed for reflection; the event methods are not in the list and
// are called directly from C++.
ENG_COMPONENT(pluginScript, eng::Behaviour)
ENG_METHODS(pluginScript, ShowBanners, HideBanners)
