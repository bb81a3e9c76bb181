#pragma once
// The offer panel of a level scene: the level HUD registers it with the
// offer manager when the scene starts; it shows the offer's title, the rows
// of what it gives (no ads, cards, cash, bricks, skip tickets) with their
// amounts, its badge and its icon group, and its take and no-thanks buttons
// hand the choice to the offer manager.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/ui/graphics/Text.h"

struct ProductItemEntity;
class ProductItems;

class IAPOfferPanel : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> titleText;
  eng::Ref<eng::Text> timeCountText;  // the six-hour countdown, shown for that offer only
  eng::Ref<eng::GameObject> timerBox;
  eng::Ref<eng::GameObject> noAdsIcon, cardsIcon, bricksIcon, skipItsIcon;
  std::vector<eng::Ref<eng::GameObject>> TopIconGroup;  // entry = icon group number - 1
  eng::Ref<eng::GameObject> noAdsItem, cardsItem, cachsItem, bricksItem, skipItsItem;
  eng::Ref<eng::Text> cardsCountText, cachsCountText, bricksCountText, skipItsCountText;
  eng::Ref<eng::GameObject> tagBestValue, tagSale;
  eng::Ref<ProductItems> productItems;  // the scene's offer catalogue

  void OnEnable() override;
  // Where a burst of that currency starts (StoreHooks::Currency as int):
  // its amount row, else the panel.
  eng::Vec3 RowPosition(int currency) const;
  void Show(const ProductItemEntity& offer);
  // Shows exactly the rows and icons of what the offer gives.
  void ChangeItemActive(const ProductItemEntity& offer);
  // The title and the amounts ("1,000").
  void SetItemValue(const ProductItemEntity& offer);
  // The take button.
  void Take();
  // The no-thanks button.
  void NoThanks();
};
