#pragma once
// The debug lock's data: the tap sequence, the size of the corner zones, the
// longest pause between taps of one step, and the default password. The
// password in force is a setting of the player-data folder
// (`DebugPasswordSetting`); this value is its default.

#include <string>
#include <vector>

#include "devtools/ProtectionTapInformation.h"
#include "engine/core/Asset.h"

namespace DebugModeSecurity {

class DebugModeSecurityInformationSo : public eng::Asset {
 public:
  std::string _password;
  float _maxScreenHorizontalOffset = 300;  // pixels
  float _maxScreenVerticalOffset = 300;    // pixels
  float _maxTapDelay = 1;                  // unscaled seconds
  std::vector<ProtectionTapInformation> _protectionTapInformation;

  const std::string& Password() const { return _password; }
  float MaxScreenHorizontalOffset() const { return _maxScreenHorizontalOffset; }
  float MaxScreenVerticalOffset() const { return _maxScreenVerticalOffset; }
  float MaxTapDelay() const { return _maxTapDelay; }
  const std::vector<ProtectionTapInformation>& TapInformation() const { return _protectionTapInformation; }
};

}  // namespace DebugModeSecurity
