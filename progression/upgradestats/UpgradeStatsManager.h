#pragma once
// The global upgrade stats, Fuel, Damage and Income: their levels (kept in
// preferences), their values and prices through the configuration curves (a
// level may override them), the free-video rules of the stat cards, and the
// answers the run asks for: fuel amount and burn rate, damage value, income
// multiplier and the end-target buildings' health in a level that fixes it.
//
// The feature applies only when IsFeatureEnabled: a manager in the scene,
// the A/B holder present, "upgrade_stats_eb" on and a plane phase in the
// level. Every consumer asks it first and keeps its ordinary behaviour when
// it is false.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "progression/upgradestats/LevelUpgradeStatsConfig.h"
#include "progression/upgradestats/StatConfig.h"
#include "progression/upgradestats/UpgradeStatType.h"
#include "progression/upgradestats/UpgradeStatsConfig.h"

class UpgradeStatsManager : public eng::Behaviour {
 public:
  static inline eng::Ref<UpgradeStatsManager> Instance;

  eng::Ref<UpgradeStatsConfig> _config;  // required
  eng::Ref<LevelUpgradeStatsConfig> _levelOverride;
  int FuelLevel = 0;
  int DamageLevel = 0;
  int IncomeLevel = 0;

  static bool IsFeatureEnabled();
  // The live manager. When none holds Instance yet because the scene's
  // manager is created after its caller, the first manager of the loaded
  // scenes takes it, as it would at its own creation; none without one.
  static UpgradeStatsManager* Resolve();
  static bool HasPlanePhaseInCurrentLevel();
  static void SetHasPlanePhaseInCurrentLevel(bool hasPlanePhase);

  UpgradeStatsConfig* Config() const { return _config.get(); }

  void Awake() override;

  int GetLevel(UpgradeStatType type) const;
  bool IsMaxLevel(UpgradeStatType type) const;
  int GetUpgradeCost(UpgradeStatType type) const;
  bool CanUpgrade(UpgradeStatType type, int currentCash) const;
  void Upgrade(UpgradeStatType type);
  // What an upgrade purchase did.
  struct Purchase {
    bool bought = false;
    int price = 0;        // the price asked, bought or not
    int levelBefore = 0;  // the level before the purchase
  };
  // An upgrade bought with cash: refused at the maximum level or with
  // `cash` below the price (cash equal to the price buys it); else `spend`
  // takes the price, the stat goes up one level and the levels are saved.
  Purchase BuyUpgrade(UpgradeStatType type, int cash, const std::function<void(int price)>& spend);
  float GetFuelAmount() const;
  float GetDamageValue() const;
  // The income value; 1 when it is 1 or less; else raised by
  // "4_simple_stats_rich" percent and lowered by "5_simple_stats_pour"
  // percent, never below 0.
  float GetIncomeMultiplier() const;
  float GetFuelConsumptionRate() const;
  void ResetStats();
  void LoadStats();
  void SaveStats();
  // The override's curve while a level override is set, else the base one.
  // Without either, a default curve (logged once).
  const StatConfig& GetStatConfig(UpgradeStatType type) const;
  void SetLevelOverride(LevelUpgradeStatsConfig* levelOverride);
  // The health of building `buildingIndex` (from 0) of `buildingCount`
  // when the level override shares out its total; false when it does not.
  [[nodiscard]] bool TryGetBuildingHpOverride(int buildingIndex, int buildingCount, int& health) const;

  // ---- free video upgrades of the stat cards ----
  bool CanShowUpgradeStatRvButton(UpgradeStatType type) const;
  void RecordPaidUpgradeForRv(UpgradeStatType type);
  void RecordUpgradeStatRvUsed(UpgradeStatType type);
  void AdvanceRvInterlevel();
  void RecordCardsFirstVisibleIfNeeded();
  // 0 off, 1 the latest paid stat only, 2 every card once per interlevel.
  int GetRvMode() const;
  bool CanShowLatestOnlyRv(UpgradeStatType type) const;
  bool CanShowPerCardRv(UpgradeStatType type) const;
  int GetCurrentRvInterlevel() const;
  static std::string GetRvUsedInterlevelKey(UpgradeStatType type);
  void CleanupLegacyRvCooldownDataIfNeeded();

 private:
  int* LevelField(UpgradeStatType type);
};
