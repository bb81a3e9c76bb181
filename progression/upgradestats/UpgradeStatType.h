#pragma once
// The three global upgrade stats. Their names, as written, form preference
// keys and rewarded-video locations.

#include <cstdint>
#include <string_view>

#include "engine/core/reflect/Record.h"

enum class UpgradeStatType : std::int32_t { Fuel = 0, Damage = 1, Income = 2 };

ENG_ENUM(UpgradeStatType, Fuel, Damage, Income)

// "Fuel", "Damage" or "Income"; "" for a value outside the enumeration.
inline std::string_view UpgradeStatName(UpgradeStatType type) { return eng::reflect::EnumName(type); }
