#pragma once
// The remote values the end phase reads, at each use, from the A/B value
// holder; without a holder each answers its default.

#include <string>

class EndPhaseSettings {
 public:
  EndPhaseSettings() = delete;

  static bool ProgSet();                  // "prog_set"
  static bool PersistentLevel();          // "persistent_level_end_eb"
  static bool PersistentBossHp();         // "persistent_level_end_boss_hp_eb"
  static float PersistentBuildingMult();  // "persistent_level_end_building_mult_eb", default 1
  static int BossHpBase();                // "boss_hp_base_eb", 0 = unset
  static std::string BossHpMult();        // "boss_hp_mult_eb"
  static bool MiniBosses();               // "miniboss_level_end_eb"
  static std::string MiniBossHpBase();    // "miniboss_hp_base_eb"
  static std::string MiniBossHpMult();    // "miniboss_hp_mult_eb"
  static bool PersistentMiniBossHp();     // "persistent_level_end_miniboss_hp_eb"
  static int BossHpReduction();           // "5e_boss_hp_reduc_eg", percent
  // False without a holder, else the fire-mode switch over "fire_mode".
  static bool FireModeOn();
};
