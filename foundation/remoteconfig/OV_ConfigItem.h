#pragma once
// One entry of the local configuration list: a remote key, its local value as
// text, the type the developer menu validates edits by, and a note for the
// editor.

#include <string>

#include "engine/core/reflect/Record.h"

enum class OV_ConfigType { String = 0, Int = 1, Bool = 2, Float = 3 };

struct OV_ConfigItem {
  std::string parameterName;   // the key, compared exactly (case-sensitive)
  std::string parameterValue;  // the local value as text
  OV_ConfigType parameterValueType = OV_ConfigType::String;
  std::string parameterDescription;
};

ENG_ENUM(OV_ConfigType, String, Int, Bool, Float)
ENG_RECORD(OV_ConfigItem, parameterName, parameterValue, parameterValueType, parameterDescription)
