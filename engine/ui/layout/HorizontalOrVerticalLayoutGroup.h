#pragma once
// Children in a row (axis 0) or a column (axis 1), `spacing` apart, the block
// aligned in the group by childAlignment. With childControl the layout sets
// the children's size (cross axis: the free width or height; main axis:
// their preferred size); with childForceExpand the free space along the
// main axis is shared among the children's slots.

#include "engine/ui/layout/LayoutGroup.h"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  Vec2 PreferredSize() const override;
  void SetLayout() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

 private:
  int axis_;
};

}  // namespace eng
