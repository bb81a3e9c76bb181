#pragma once
// Children in a column from the top.

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace eng
