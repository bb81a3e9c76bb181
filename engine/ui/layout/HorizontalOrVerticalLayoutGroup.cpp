/*
 * Measures and places children one after another, with the same code for rows and columns. Values
 * are kept in pairs indexed by axis, x first, and `m` and `c` pick the main and the cross one.
 * Measuring adds up the children's sizes; placing starts from the group's actual rectangle and
 * gives what is left over either to the slots or to the alignment.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
float At(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  auto kids = LayoutChildren();
  float main = 0, cross = 0;
  for (RectTransform* c : kids) {
    Vec2 s = ChildSize(c);
    main += At(s, axis_);
    // Across the main axis the children don't add up; the largest one decides.
    cross = std::max(cross, At(s, 1 - axis_));
  }
  // The count is unsigned, so without the empty test 0 - 1 would wrap to a huge number of gaps.
  if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
  Vec2 pad(static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical()));
  Vec2 content = axis_ == 0 ? Vec2(main, cross) : Vec2(cross, main);
  return content + pad;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  auto kids = LayoutChildren();
  if (kids.empty()) return;
  Vec2 area = own->rect().size();
  // Free space and the leading padding along each axis (x from the left, y from the top).
  float avail[2] = {area.x - static_cast<float>(padding.horizontal()), area.y - static_cast<float>(padding.vertical())};
  float lead[2] = {static_cast<float>(padding.left), static_cast<float>(padding.top)};
  float align[2] = {AlignmentX(childAlignment), AlignmentFromTop(childAlignment)};
  bool control[2] = {childControlWidth, childControlHeight};
  bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  int m = axis_, c = 1 - axis_;

  std::vector<float> mainSize, crossSize;
  float total = 0;
  for (RectTransform* k : kids) {
    Vec2 s = ChildSize(k);
    mainSize.push_back(At(s, m));
    // A child is stretched across only when control and expand are both set for that axis;
    // otherwise it keeps its own size and is aligned.
    crossSize.push_back(control[c] && expand[c] ? avail[c] : At(s, c));
    total += At(s, m);
  }
  total += spacing * static_cast<float>(kids.size() - 1);
  float extra = avail[m] - total;
  // With 300 free and three children of 80 spaced 10 apart, the total is 260 and `extra` is 40.
  // Expanding adds 13.33 to each slot and the block starts at 0; without it a centred block starts
  // at 20. When the children overflow, `extra` is negative: no slot shrinks, and a centred block
  // starts before the padding.
  float slotExtra = expand[m] && extra > 0 ? extra / static_cast<float>(kids.size()) : 0;
  float blockStart = slotExtra > 0 ? 0 : extra * align[m];
  float pos = lead[m] + blockStart;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    float slot = mainSize[i] + slotExtra;
    // A controlled child fills its slot; any other keeps its size and is aligned inside it, so 80
    // centred in a slot of 100 is moved in by 10.
    float size = control[m] ? slot : mainSize[i];
    PlaceChild(kids[i], m, pos + (slot - size) * align[m], size);
    PlaceChild(kids[i], c, lead[c] + (avail[c] - crossSize[i]) * align[c], crossSize[i]);
    pos += slot + spacing;
  }
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::HorizontalOrVerticalLayoutGroup, eng::LayoutGroup, "HorizontalOrVerticalLayoutGroup")
ENG_FIELDS(eng::HorizontalOrVerticalLayoutGroup, childControlWidth, childControlHeight, childForceExpandWidth,
           childForceExpandHeight)
