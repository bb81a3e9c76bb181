/*
 * Builds layer masks from indices, names and scene values. An undeclared name adds nothing in
 * GetMask but fails a scene load.
 */
#include "engine/physics/LayerMask.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonValue.h"
#include "engine/scene/Layers.h"

namespace eng {

int LayerMask::NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m{0};
  for (auto n : names) m.bits |= OfLayer(NameToLayer(n)).bits;
  return m;
}

// Layer 3 gives bits 8. The range check keeps the shift defined and turns the -1 of an undeclared
// name into an empty mask.
LayerMask LayerMask::OfLayer(int layer) { return LayerMask{layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }

bool SceneField<LayerMask>::Load(const eng::JsonValue& j, LayerMask& out, LoadContext& ctx) {
  if (j.is_number_integer()) {
    out.bits = static_cast<std::uint32_t>(j.get<std::int64_t>());
    return true;
  }
  if (!j.is_array()) {
    ctx.Error("expects a layer mask: a number or a list of layer names");
    return false;
  }
  // Collected apart from out, which keeps its value if a later name fails.
  LayerMask m{0};
  for (const auto& e : j) {
    const int layer = e.is_string() ? Layers::NameToLayer(e.get<std::string>()) : -1;
    if (layer < 0) {
      ctx.Error("names an undeclared layer " + e.dump());
      return false;
    }
    m.bits |= LayerMask::OfLayer(layer).bits;
  }
  out = m;
  return true;
}

}  // namespace eng
