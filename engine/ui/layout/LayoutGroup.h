#pragma once
// Positions the active children of its rectangle (those with a
// RectTransform and without an enabled LayoutElement that ignores layout).
// Children are anchored to the group's top-left corner. Layouts rebuild at
// the canvas update after any of their inputs changed, or at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate. A canvas update looks at a
// group only when it was marked (a child added, removed, moved among its
// siblings, switched on or off, resized or given another pivot; the group's
// own rectangle resized; the group enabled) or when its padding, spacing
// or alignment changed. A layout element's settings written at run time
// take effect with the next mark (LayoutRebuilder::MarkLayoutForRebuild).

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/reflect/Record.h"
#include "engine/math/vector/Vec2.h"
#include "engine/ui/graphics/TextAnchor.h"
#include "engine/ui/layout/RectOffset.h"

namespace eng {

class RectTransform;

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The children it arranges, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  // The size its content asks for (padding included).
  virtual Vec2 PreferredSize() const = 0;
  // Arranges the children now.
  virtual void SetLayout() = 0;
  // The inputs of the arrangement; a change means a rebuild is due.
  std::vector<float> Signature() const;

  // The group's own settings that its arrangement reads (padding, spacing,
  // alignment), compared at each canvas update.
  struct Settings {
    std::array<float, 6> values{};
    bool operator==(const Settings&) const = default;
  };
  Settings CurrentSettings() const;
  // Whether the settings changed since the last ask.
  bool SettingsChanged();

  void MarkForRebuild() { marked_ = true; }
  bool marked() const { return marked_; }
  void ClearMark() { marked_ = false; }

  void OnEnable() override;
  void OnDisable() override;

  // A child's size as the layout sees it: the preferred size of its layout
  // element when set, else its rectangle's size.
  static Vec2 ChildSize(const RectTransform* child);
  // Puts a child `inset` from the group's left (axis 0) or top (axis 1) edge
  // with `size` along that axis.
  static void PlaceChild(RectTransform* child, int axis, float inset, float size);

 private:
  bool marked_ = true;
  Settings settings_;
};

}  // namespace eng

ENG_RECORD(eng::RectOffset, left, right, top, bottom)
