#pragma once
// The bullet-volume switch's configuration: whether the active volume is used,
// and the two volumes.

#include "engine/core/Asset.h"
#include "engine/core/reflect/Record.h"

class BulletVolumeSwitchConfig : public eng::Asset {
 public:
  // The name the asset is loaded under from the resources folder.
  static constexpr const char* ResourceName = "BulletVolumeSwitchConfig";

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
