/*
 * Shows the offer's name and passes both button presses to the offer manager, which holds the
 * offer itself; when there is no manager, a press does nothing.
 */
#include "shop/IAPOfferPanel.h"

#include "engine/scene/Reflection.h"
#include "shop/IAPOfferManager.h"
#include "shop/ProductItems.h"

ENG_COMPONENT(IAPOfferPanel, eng::Behaviour)
ENG_FIELDS(IAPOfferPanel, titleText, productItems)
ENG_METHODS(IAPOfferPanel, Take, NoThanks)

void IAPOfferPanel::Show(const ProductItemEntity& offer) {
  if (eng::Text* title = titleText.get()) title->text = offer.name;
}

void IAPOfferPanel::Take() {
  if (IAPOfferManager* offers = IAPOfferManager::Instance()) offers->Take();
}

void IAPOfferPanel::NoThanks() {
  if (IAPOfferManager* offers = IAPOfferManager::Instance()) offers->NoThanks();
}
