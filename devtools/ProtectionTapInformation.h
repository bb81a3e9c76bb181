#pragma once
// One step of the debug lock's tap sequence: a corner and how many taps it
// needs there.

#include "engine/core/reflect/Record.h"

namespace DebugModeSecurity {

enum class ProtectionTapType { TopLeftCorner = 0, TopRightCorner = 1, BottomRightCorner = 2, BottomLeftCorner = 3 };

struct ProtectionTapInformation {
  ProtectionTapType _protectionTapType = ProtectionTapType::TopLeftCorner;
  int _tapsAmount = 1;

  ProtectionTapType TapType() const { return _protectionTapType; }
  int TapsAmount() const { return _tapsAmount; }
};

}  // namespace DebugModeSecurity

ENG_ENUM(DebugModeSecurity::ProtectionTapType, TopLeftCorner, TopRightCorner, BottomRightCorner, BottomLeftCorner)
ENG_RECORD(DebugModeSecurity::ProtectionTapInformation, _protectionTapType, _tapsAmount)
