#pragma once
// One row of the all-offers list: an entry name and its 1-based number.
// Taking the row grants its number in cash through a cash burst of as many
// particles, from the row to the cash counter; the amount is credited when
// the particles land. A row can be taken any number of times.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/graphics/Text.h"

class IAPOfferAllItem : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> itemButton;
  eng::Ref<eng::Text> itemNameText;
  eng::Ref<eng::Transform> cashParent;  // where the cash flies
  std::string productId;
  int count = 0;

  void Start() override;
  void setName(const std::string& name, int number);
  // The row's button: one cash burst of `count`.
  void Take();
};
