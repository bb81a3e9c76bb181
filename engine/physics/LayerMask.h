#pragma once
// A set of layers (bit i = layer i) that a query looks at. Scene files give it
// as a number (the bits) or as a list of layer names.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/scene/SceneField.h"

namespace eng {

struct LayerMask {
  std::uint32_t bits = ~0u;

  // Layer index of a declared layer name, -1 when undeclared.
  static int NameToLayer(std::string_view name);
  // The mask of the named layers; undeclared names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // The mask of one layer index (empty outside 0..31).
  static LayerMask OfLayer(int layer);

  bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u) != 0; }
};

template <>
struct SceneField<LayerMask> {
  static bool Load(const eng::JsonValue& j, LayerMask& out, LoadContext& ctx);
  static void Copy(LayerMask& dst, const LayerMask& src, const CopyContext&) { dst = src; }
};

}  // namespace eng
