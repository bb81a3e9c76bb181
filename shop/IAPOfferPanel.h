#pragma once
// The offer panel of a level scene: the level HUD registers it with the
// offer manager when the scene starts; it shows the offer's title, and its
// take and no-thanks buttons hand the choice to the offer manager.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

struct ProductItemEntity;
class ProductItems;

class IAPOfferPanel : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> titleText;
  eng::Ref<ProductItems> productItems;  // the scene's offer catalogue

  void Show(const ProductItemEntity& offer);
  // The take button.
  void Take();
  // The no-thanks button.
  void NoThanks();
};
