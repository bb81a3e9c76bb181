/*
 * Connects a row's button to a cash burst requested through StoreHooks. setName must supply a
 * positive number first, since count starts at 0 and Take ignores such a row.
 */
#include "gameui/IAPOfferAllItem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "shop/store/StoreHooks.h"

ENG_COMPONENT(IAPOfferAllItem, eng::Behaviour)
ENG_FIELDS(IAPOfferAllItem, itemButton, itemNameText, cashParent, productId, count)
ENG_METHODS(IAPOfferAllItem, Take)

void IAPOfferAllItem::Start() {
  eng::Button* button = itemButton.get();
  if (!button) return;
  eng::Ref<IAPOfferAllItem> self = this;
  button->onClick.AddListener([self] {
    if (IAPOfferAllItem* row = self.get()) row->Take();
  });
}

void IAPOfferAllItem::setName(const std::string& name, int number) {
  productId = name;
  if (eng::Text* text = itemNameText.get()) text->text = name;
  count = number;
}

void IAPOfferAllItem::Take() {
  // A row that was never numbered grants nothing and logs no warning.
  if (count <= 0) return;
  // An unset hook and a burst that reports false end the same way, in a warning. The number is
  // passed twice, as the cash amount and as the particle count.
  if (!StoreHooks::playBurst ||
      !StoreHooks::playBurst(
          StoreHooks::Currency::Cash, count, count, transform()->position(), cashParent.get(), [] {}, "IAPOfferAll"))
    eng::Debug::LogWarning("IAPOfferAllItem:: no cash burst in this scene; '" + productId + "' grants nothing.", this);
}
