#pragma once
// Cells of `cellSize`, `spacing2` apart, left to right then top to bottom,
// `constraintCount` columns (0: as many as fit the width). The block of cells
// is aligned in the group by childAlignment.

#include "engine/ui/layout/LayoutGroup.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing2{0, 0};
  int constraintCount = 0;

  int columnCount() const;
  Vec2 PreferredSize() const override;
  void SetLayout() override;
};

}  // namespace eng
