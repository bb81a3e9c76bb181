/*
 * Keeps the table of 32 layer names and the set of declared tags, both built with their defaults
 * on first use and shared by the whole program. Loading code adds to them through the Declare
 * functions, and look-ups read the same tables. There is no locking.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"

namespace eng {

namespace {
// Slots without a default stay empty, which means unnamed.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
std::set<std::string, std::less<>>& TagSet() {
  static std::set<std::string, std::less<>> tags{"Untagged", "MainCamera", "Player",        "Respawn",
                                                 "Finish",   "EditorOnly", "GameController"};
  return tags;
}
}  // namespace

// The lowest layer wins when two share a name. Unnamed slots are skipped, so an empty name gives
// -1.
int Layers::NameToLayer(std::string_view name) {
  auto& n = Names();
  for (int i = 0; i < 32; ++i)
    if (!n[static_cast<std::size_t>(i)].empty() && n[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::Declare(const eng::JsonValue& table, std::vector<std::string>& errors, const std::string& file) {
  if (!table.is_object()) {
    errors.push_back(file + ": 'layers' must be an object of number -> name");
    return;
  }
  // A bad entry is reported and the rest are still read.
  for (auto it = table.begin(); it != table.end(); ++it) {
    int layer = -1;
    try {
      std::size_t used = 0;
      layer = std::stoi(it.key(), &used);
      // std::stoi stops at the first character that is no digit: "8x" gives 8 with one character
      // used of two, and is refused.
      if (used != it.key().size()) layer = -1;
    } catch (...) {
      layer = -1;
    }
    if (layer < 0 || layer >= 32 || !it.value().is_string()) {
      errors.push_back(file + ": layer entry '" + it.key() + "' must map 0..31 to a name");
      continue;
    }
    SetName(layer, it.value().get<std::string>());
  }
}

void Tags::Declare(std::string tag) { TagSet().insert(std::move(tag)); }
bool Tags::IsDeclared(std::string_view tag) { return TagSet().count(tag) > 0; }
const std::set<std::string, std::less<>>& Tags::All() { return TagSet(); }

}  // namespace eng
