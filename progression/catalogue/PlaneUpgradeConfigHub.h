#pragma once
// The plane-upgrade rework's assets in one place: its switch, its visuals
// switch, its steps and the ability rows the plane page shows with it.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"
#include "progression/catalogue/PlaneUpgradeConfig.h"
#include "progression/catalogue/PlaneUpgradeFeatureToggleConfig.h"
#include "progression/catalogue/PlaneUpgradeVisualsConfig.h"

class PlaneUpgradeConfigHub : public eng::Asset {
 public:
  eng::Ref<PlaneUpgradeFeatureToggleConfig> _featureToggle;
  eng::Ref<PlaneUpgradeVisualsConfig> _visualsConfig;
  eng::Ref<PlaneUpgradeConfig> _planeUpgradeConfig;
  std::vector<eng::Ref<eng::Sprite>> _newAbilitySprites;
  std::vector<std::string> _newAbilityNames;

  PlaneUpgradeConfig* GetPlaneUpgradeConfig() const { return _planeUpgradeConfig.get(); }
  const std::vector<eng::Ref<eng::Sprite>>& NewAbilitySprites() const { return _newAbilitySprites; }
  const std::vector<std::string>& NewAbilityNames() const { return _newAbilityNames; }

  // The feature toggle is set and enabled.
  bool IsEnabled() const { return _featureToggle && _featureToggle->Enabled(); }
  // Enabled, and the visuals config is set and enabled.
  bool UseUpgradeVisuals() const { return IsEnabled() && _visualsConfig && _visualsConfig->Enabled(); }
  // Both new arrays are set and not empty.
  bool HasNewPresentation() const { return !_newAbilitySprites.empty() && !_newAbilityNames.empty(); }
  // The smaller of the two new array lengths with the new presentation, else
  // the fallback.
  int GetNewAbilityCount(int fallback) const {
    if (!HasNewPresentation()) return fallback;
    return static_cast<int>(std::min(_newAbilitySprites.size(), _newAbilityNames.size()));
  }
};
