#pragma once
// An extra-card tile of the store: a fixed number of cards of one armory item
// for cash, once per deal. The store canvas deals the tiles (the daily-cards
// timer asks it each period) and shows the stored deal on them.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class ArmoryItem;
class IapCanvas;

class ShopExtraCards : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> itemImg;
  eng::Ref<eng::Text> itemName;
  eng::Ref<eng::GameObject> activeObj, PurchasedObj;
  eng::Ref<ArmoryItem> currentItem;
  int addVal = 20;
  int price = 15000;
  eng::Ref<eng::Image> bg;
  eng::Color AvailableClr{0.3f, 0.55f, 0.3f, 1};
  eng::Color disablebleClr{0.35f, 0.35f, 0.4f, 1};
  eng::Ref<IapCanvas> iapCanvas;
  eng::Ref<eng::RectTransform> particleStartPos;
  bool purchased = false;

  // Whether `cash` buys a tile of `price` not bought in this deal.
  static bool CanBuy(bool bought, int cash, int price) { return !bought && cash >= price; }

  void OnEnable() override;
  void SetCards(ArmoryItem* item, bool isPurchased);
  // The tile's buy button.
  void GiveExtraCards();
  void Checkprice();
  void Purchased();
  void ResetPruchase();
};
