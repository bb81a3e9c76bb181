#pragma once
// Children in a row from the left.

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace eng {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

}  // namespace eng
