#pragma once
// The bullet-volume switch: with its configuration asset
// "BulletVolumeSwitchConfig" (loaded once per run) the bullet shot volume is
// the asset's active or inactive volume, chosen by the forced value or else
// the asset's own flag; without the asset the caller's default stands.

#include <optional>

#include "foundation/switches/BulletVolumeSwitchConfig.h"

class BulletVolumeSwitch {
 public:
  BulletVolumeSwitch() = delete;

  static std::optional<bool> ForceUseActiveVolume();
  static void SetForceUseActiveVolume(std::optional<bool> value);
  static float GetBulletVolume(float defaultVolume);
};
