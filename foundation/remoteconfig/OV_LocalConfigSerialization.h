#pragma once
// A plain twin of OV_LocalConfig for exchanging configuration lists as files.

#include <string>
#include <vector>

#include "engine/core/reflect/Record.h"
#include "foundation/remoteconfig/OV_ConfigItemSerialization.h"

struct OV_LocalConfigSerialization {
  std::string AB_TestName;
  std::vector<OV_ConfigItemSerialization> parameterList;
};

ENG_RECORD(OV_LocalConfigSerialization, AB_TestName, parameterList)
