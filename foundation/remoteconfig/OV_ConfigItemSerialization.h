#pragma once
// A plain twin of OV_ConfigItem for exchanging configuration lists as files:
// the same fields in the same order, with the value type held as its name
// ("String", "Int", "Bool", "Float").

#include <string>

#include "engine/core/reflect/Record.h"

struct OV_ConfigItemSerialization {
  std::string parameterName;
  std::string parameterValue;
  std::string parameterValueType;
  std::string parameterDescription;
};

ENG_RECORD(OV_ConfigItemSerialization, parameterName, parameterValue, parameterValueType, parameterDescription)
