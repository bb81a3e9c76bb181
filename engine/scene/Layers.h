#pragma once
// Layer names (0..31) and the declared tags, from data/tags.json and scene
// files.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonValue.h"

namespace eng {

struct Layers {
  static int NameToLayer(std::string_view name);  // -1 when undeclared
  static std::string LayerToName(int layer);      // empty when unnamed
  // {"0": "Default", "8": "pieces"}; bad entries are reported in `errors`.
  static void Declare(const eng::JsonValue& table, std::vector<std::string>& errors, const std::string& file);
  static void SetName(int layer, std::string name);
};

struct Tags {
  static void Declare(std::string tag);
  static bool IsDeclared(std::string_view tag);
  static const std::set<std::string, std::less<>>& All();
};

}  // namespace eng
