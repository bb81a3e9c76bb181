/*
 * Arranges children in equal cells, row by row. The column count comes from the constraint or from
 * the free width, and both measuring and placing derive their rows from it, so the two agree.
 * Child sizes play no part: each child is given the cell size.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace eng {

int GridLayoutGroup::columnCount() const {
  if (constraintCount > 0) return constraintCount;
  auto* own = GetComponent<RectTransform>();
  if (!own) return 1;
  float avail = own->rect().width - static_cast<float>(padding.horizontal());
  float step = cellSize.x + spacing2.x;
  if (step <= 0) return 1;
  // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing: 320 wide
  // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from
  // losing a column that fits exactly.
  int n = static_cast<int>(std::floor((avail + spacing2.x) / step + 0.001f));
  return std::max(1, n);
}

Vec2 GridLayoutGroup::PreferredSize() const {
  int n = static_cast<int>(LayoutChildren().size());
  // Columns without children don't count towards the width, but an empty group still measures one
  // cell wide and no rows high.
  int cols = std::min(columnCount(), std::max(n, 1));
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  int rows = n == 0 ? 0 : (n + columnCount() - 1) / columnCount();
  float w = static_cast<float>(cols) * cellSize.x + static_cast<float>(std::max(cols - 1, 0)) * spacing2.x;
  float h = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing2.y;
  return Vec2(w + static_cast<float>(padding.horizontal()), h + static_cast<float>(padding.vertical()));
}

void GridLayoutGroup::SetLayout() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  auto kids = LayoutChildren();
  if (kids.empty()) return;
  int cols = columnCount();
  // Only occupied columns belong to the aligned block, so 2 children in a 5-column grid are
  // centred as a pair.
  int usedCols = std::min(cols, static_cast<int>(kids.size()));
  int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
  Vec2 area = own->rect().size();
  float blockW = static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing2.x;
  float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing2.y;
  // The space left beside the block is split by the alignment: 400 wide without padding and a
  // block of 320 leave 80, so a centred block starts at 40.
  float x0 = static_cast<float>(padding.left) +
             (area.x - static_cast<float>(padding.horizontal()) - blockW) * AlignmentX(childAlignment);
  float y0 = static_cast<float>(padding.top) +
             (area.y - static_cast<float>(padding.vertical()) - blockH) * AlignmentFromTop(childAlignment);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    PlaceChild(kids[i], 0, x0 + static_cast<float>(col) * (cellSize.x + spacing2.x), cellSize.x);
    PlaceChild(kids[i], 1, y0 + static_cast<float>(row) * (cellSize.y + spacing2.y), cellSize.y);
  }
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::GridLayoutGroup, eng::LayoutGroup, "GridLayoutGroup")
ENG_FIELDS(eng::GridLayoutGroup, cellSize, spacing2, constraintCount)
