#pragma once
// The bullet-volume switch: with its configuration asset
// "BulletVolumeSwitchConfig" (loaded once per run) the bullet shot volume is
// the asset's active or inactive volume, chosen by the forced value or else
// the asset's own flag; without the asset the caller's default stands.

#include <optional>

#include "engine/core/reflect/Record.h"
#include "engine/core/Asset.h"

class BulletVolumeSwitchConfig : public eng::Asset {
 public:
  bool UseActiveVolume() const { return _useActiveVolume; }
  float ActiveVolume() const { return _activeVolume; }
  float InactiveVolume() const { return _inactiveVolume; }

 private:
  template <class>
  friend struct eng::reflect::Record;
  bool _useActiveVolume = true;
  float _activeVolume = 1.0f;
  float _inactiveVolume = 0.0f;
};

class BulletVolumeSwitch {
 public:
  BulletVolumeSwitch() = delete;

  static std::optional<bool> ForceUseActiveVolume();
  static void SetForceUseActiveVolume(std::optional<bool> value);
  static float GetBulletVolume(float defaultVolume);
};
