#pragma once
// The A/B value holder: the game's experiment and tuning values by name. Each
// remote value is a read-only property with a fixed key and default, asked of
// the remote configuration helper at every read and never cached, so a read
// after a completed fetch or a saved override gives the new value. Settled
// experiments are constants that read nothing.
//
// The helper must be registered before the holder is read. When it is not,
// every property answers its default instead of failing.
//
// One live holder per run, kept across scene loads; a second one destroys its
// own object at creation.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ABmanager : public eng::Behaviour {
 public:
  static inline eng::Ref<ABmanager> Instance;

  void Awake() override;

  // ---- properties, in the order of the key table ----
  bool newIAPs() const;
  bool SpecialPlanesRV() const;
  bool SpecialPlanesIAP() const;
  bool BuyCards() const;
  bool ExtraBox() const;
  bool RVforAccess() const;
  bool NoAdsWithBundle() const;
  static bool NewIAPOfferSystem() { return true; }
  static bool NewBattleFinishedScreen() { return true; }
  static bool NewOutfOfCurrency() { return true; }
  bool ShowBase() const;
  float ShowBaseInterval() const;
  static bool BaseOnlyIfBricks() { return true; }
  static bool ShowBaseTutorialScreen() { return true; }
  bool NewIAPsReview() const;
  int EcoSet() const;
  bool ProgSet() const;
  bool ShowRVUpgrade() const;
  bool ShowFreeRVMainMenu() const;
  bool ShowInstantLootBox() const;
  bool ShowDoubleCardsRV() const;
  bool ShowRVGateLevel() const;
  int LevelSet() const;
  int LevelLoopStart() const;
  bool PersistentLevelEnabled() const;
  float PersistentLevelHp() const;
  bool PersistentBossHpEnabled() const;
  int BossHpBase() const;
  std::string BossHpMult() const;
  bool MiniBossEnabled() const;
  std::string MiniBossHpBase() const;
  std::string MiniBossHpMult() const;
  bool MiniBossHpEnabled() const;
  bool EquipLockLevelsEnabled() const;
  int LockedEquipCards() const;
  int LockedEquipCardsChest() const;
  int LockedEquipCardsSeq() const;
  int LockedEquipCardsBonus() const;
  int LockedEquipCardsRewardMax() const;
  bool base_start_power_eb() const;
  float base_start_power_base_eb() const;
  float base_start_power_step_eb() const;
  bool base_extra_cards_mult_eb() const;
  float base_extra_cards_mult_base_eb() const;
  float base_extra_cards_mult_step_eb() const;
  bool base_gate_power_mult_eb() const;
  float base_gate_power_mult_base_eb() const;
  float base_gate_power_mult_step_eb() const;
  bool base_upgrade_discount_eb() const;
  float base_upgrade_discount_base_eb() const;
  float base_upgrade_discount_step_eb() const;
  float base_upgrade_discount_max_eb() const;
  // base_upgrade_discount_max_eb / 100, rounded to one decimal, halves to even.
  float discount_max() const;
  int inter_levels_played_eb() const;
  // Any of the four base experiments is on.
  bool base_Use780() const;
  static bool fast_destruction_eb() { return true; }
  static bool distance_hp_eb() { return true; }
  static bool shooting_sound_eb() { return true; }
  static bool enhanced_feedbacks_eb() { return true; }
  static bool ex_plane_fly() { return true; }
  static int endBossHpReduction() { return 30; }
  int endLevelBossHpReduction() const;
  bool reward_timer_rv() const;
  bool bossFightNoRVSeamless() const;
  bool bossFightNoRV() const;
  static bool plane_upgrade_eb() { return true; }
  bool ignoeBossLevels() const;
  bool ex_green_bomb() const;
  bool fire_mode() const;
  static bool fun_control() { return true; }
  bool upgrade_stats_eb() const;
  int simple_stats_rv() const;
  int simple_stats_fast() const;
  int simple_stats_slow() const;
  int simple_stats_rich() const;
  int simple_stats_pour() const;
  // ---- wrappers ----
  bool CheckItemRVaccess() const { return RVforAccess(); }
  bool CheckPlaneRV() const { return SpecialPlanesRV(); }
  bool CheckCrateGroup() const { return ExtraBox(); }
  bool CheckExtraCards() const { return BuyCards(); }
  bool CheckPremiumPlaneGroup() const { return SpecialPlanesRV() || SpecialPlanesIAP(); }
  bool CheckOneTimeOfferPopUp() const { return newIAPs(); }
  bool CheckNoAdsPopUp() const { return newIAPs(); }
  bool CheckNoAdsBundle() const { return NoAdsWithBundle(); }

 private:
  // The helper's typed getters; the default when no helper is registered.
  static bool ReadBool(const std::string& key, bool defaultVal);
  static int ReadInt(const std::string& key, int defaultVal);
  static float ReadFloat(const std::string& key, float defaultVal);
  static std::string ReadString(const std::string& key, const std::string& defaultVal);
  // A float truncated toward zero.
  static int ReadFloatAsInt(const std::string& key, float defaultVal);
};
