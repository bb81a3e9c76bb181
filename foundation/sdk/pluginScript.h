/*
 * Declares the component through which game code reports its events and switches banners on or
 * off. Callers reach it through the shared Instance, which Awake claims, and make one call per
 * event with the values already at hand. Text arguments are views that are copied while the
 * parameters are built, so a caller's text needs to live only as long as the call.
 */
#pragma once
// The game's analytics vocabulary: one operation per event. Each operation
// builds a fresh parameter dictionary and hands it to the SDK; nothing is
// kept. One live instance per run, kept across scene loads.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class pluginScript : public eng::Behaviour {
 public:
  // Starts out empty and is claimed in Awake, so callers that may run earlier have to check it
  // first.
  static inline eng::Ref<pluginScript> Instance;

  // A mission-complete parameter text longer than this (in UTF-8 bytes) is
  // not sent.
  static constexpr std::size_t kMaxMissionCompleteBytes = 10000;

  // Claims Instance and does nothing more; the SDK does not depend on this component to start.
  void Awake() override;

  // Missions.
  void MissionStarted(int missionId, std::string_view missionStartedType, int bossID, std::string_view bossName, int Hp,
                      int skipItsCount, int levelset, bool persistantLevelProgress, int buildingStarted);
  void missionStartedItems(std::string_view bomb, std::string_view gun, std::string_view plane);
  // The level-up to missionId + 1 is reported even when the parameter text is over the limit and
  // the event itself is dropped.
  void MissionCompleted(int missionId, std::string_view missionStartedType, int bossID, std::string_view bossName,
                        int Hp, int skipItsCount, int levelset, bool persistantLevelProgress, int buildingStarted,
                        int buildingsDestroyed);
  // missionId is accepted but not used. The level set and persistence flag, which the other
  // mission calls take as arguments, are looked up here.
  void MissionFailed(int missionId, std::string_view missionStartedType, int bossID, std::string_view bossName, int Hp,
                     std::string_view Location, int skipItsCount);
  // The only mini-level call whose ids are sent; the completed and failed calls ignore theirs.
  void miniLevelStarted(int missionID, int miniMissionID);
  void miniLevelCompleted(int missionID, int miniMissionID);
  void miniLevelFailed(int missionID, int miniMissionID);

  // Level end screen.
  void LevelEndScreenShown(int missionId);
  void LevelEndScreenAction(int missionId, std::string_view actionName);

  // Optional boss fight.
  void OptionalLevelStarted(std::string_view BossName, int lastMissionID);
  void OptionalLevelCompleted(std::string_view BossName, int lastMissionID);
  void OptionalLevelFailed(std::string_view BossName, int lastMissionID);

  // End-phase boss.
  void JackPotBossStarted(int lastMissionID, float BossHealth, int bossID, std::string_view bossName);
  void JackPotBossFailed(int lastMissionID, float BossHealth, int bossID, std::string_view bossName);
  void JackPotBossCompleted(int lastMissionID, float BossHealth, int bossID, std::string_view bossName);

  // Economy.
  void UpgradePurchased(std::string_view itemName, int lastMissionID, int LevelNo, bool isRv, bool isBaseUpgrade,
                        std::string_view category);
  // moneyVal is the size of the change without a sign; isSpent makes it negative in the event.
  // CurrentBalance is sent as given.
  void MoneyTransaction(bool isSpent, int moneyVal, int CurrentBalance, std::string_view spentplace,
                        std::string_view currency, std::string_view shopItem);
  // Takes amount without a sign, as MoneyTransaction does.
  void CardTransaction(std::string_view item, std::string_view Category, int lastMissionID, int amount, bool isSpent,
                       int balaceCard, std::string_view location);
  void OutofCurrency(std::string_view currency, int lastMissionID);
  // An offer shown: its analytics name, the button and popup ids.
  void inAppInfo(std::string_view type, int button, int popup, int lastMissionID);

  // Base and attack.
  void enterBase(int lastMissionID, int sheildBalance, int statusAttack, int forceLand);
  void exitBase(int lastMissionID, int sheildBalance, int statusAttack);
  // The enter and exit events include buttonID; the started and completed events below do not.
  void enterAttackLevel(int lastMissionID, std::string_view buttonID, std::string_view entrance, int statusAttack);
  void exitAttackLevel(int lastMissionID, std::string_view buttonID, std::string_view entrance, int statusAttack);
  void AttackLevelStarted(int lastMissionID, std::string_view entrance, int statusAttack);
  void AttackLevelCompleted(int lastMissionID, std::string_view entrance, int statusAttack);

  // Armory and crates.
  void UnlockedItem(std::string_view Name, std::string_view Category, int lastMissionID, bool isPopup);
  void ItemEquipped(std::string_view item, std::string_view Category, int lastMissionID);
  void itemPageOpened(std::string_view item, std::string_view Category, int lastMissionID);
  void HangarButtonOpened(int lastMissionID);
  void loadOutTapped(int lastMissionID);
  void lootBoxAppeared(int lastMissionID);
  void lootBoxTapped(int lastMissionID, bool havelockcard);
  void lootBoxContinueTapped(int lastMissionID);
  void lootBoxHangarTapped(int lastMissionID);

  // Banners.
  void ShowBanners();
  void HideBanners();
};
