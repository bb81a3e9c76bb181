#pragma once
// The health-bar switch's configuration: whether the new health bar is shown.

#include "engine/core/Asset.h"
#include "engine/core/reflect/Record.h"

class HpBarSwitchConfig : public eng::Asset {
 public:
  // The name the asset is loaded under from the resources folder.
  static constexpr const char* ResourceName = "HpBarSwitchConfig";

  bool UseNewHpBar() const { return _useNewHpBar; }

 private:
  template <class>
  friend struct eng::reflect::Record;
  bool _useNewHpBar = true;
};
