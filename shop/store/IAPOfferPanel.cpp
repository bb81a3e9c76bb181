/*
 * Turns an offer into what the player sees and passes the two button presses on to the offer
 * manager. Show sets the rows, texts, tags and icon group from the offer alone and keeps no copy
 * of it, so the manager stays the owner of the current offer. The panel has to be active before
 * Show is called, because enabling it clears the icon groups.
 */
#include "shop/store/IAPOfferPanel.h"

#include "engine/core/text/Text.h"
#include "engine/scene/Reflection.h"
#include "shop/store/IAPOfferManager.h"
#include "shop/store/ProductItems.h"
#include "shop/store/StoreHooks.h"

ENG_COMPONENT(IAPOfferPanel, eng::Behaviour)
ENG_FIELDS(IAPOfferPanel, titleText, timeCountText, timerBox, noAdsIcon, cardsIcon, bricksIcon, skipItsIcon,
           TopIconGroup, noAdsItem, cardsItem, cachsItem, bricksItem, skipItsItem, cardsCountText, cachsCountText,
           bricksCountText, skipItsCountText, tagBestValue, tagSale, productItems)
ENG_METHODS(IAPOfferPanel, Take, NoThanks)

namespace {

void SetActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* go = o.get()) go->SetActive(on);
}

// Formatted with thousands separators and no decimals.
void SetAmount(const eng::Ref<eng::Text>& t, int amount) {
  if (eng::Text* text = t.get()) text->text = eng::text::Format("{0:N0}", amount);
}

}  // namespace

// Clears the icon left by the previous showing, since Show only ever lights a group and does not
// turn the others off.
void IAPOfferPanel::OnEnable() {
  for (const auto& group : TopIconGroup) SetActive(group, false);
}

// A currency with no row assigned, or a value outside the three cases, gives the panel's own
// position, so a burst always has a starting point.
eng::Vec3 IAPOfferPanel::RowPosition(int currency) const {
  const eng::GameObject* row = nullptr;
  switch (static_cast<StoreHooks::Currency>(currency)) {
    case StoreHooks::Currency::Cash: row = cachsItem.get(); break;
    case StoreHooks::Currency::Bricks: row = bricksItem.get(); break;
    case StoreHooks::Currency::SkipIts: row = skipItsItem.get(); break;
  }
  return row ? row->transform()->position() : transform()->position();
}

void IAPOfferPanel::Show(const ProductItemEntity& offer) {
  ChangeItemActive(offer);
  // Amounts are written for hidden rows too, as 0, so no number from an earlier offer remains in
  // them.
  SetItemValue(offer);
  SetActive(tagSale, offer.tag == ProductItemEntity::TagType::Sale);
  SetActive(tagBestValue, offer.tag == ProductItemEntity::TagType::BestValue);
  // Group numbers start at 1 and the list at 0, so group 4 lights entry 3. A number outside the
  // list, such as 0, lights nothing.
  if (offer.topIconGroupId >= 1 && offer.topIconGroupId <= static_cast<int>(TopIconGroup.size()))
    SetActive(TopIconGroup[static_cast<std::size_t>(offer.topIconGroupId - 1)], true);
  // Only visibility is set here; the text itself is written by IapCanvas as its timer runs.
  if (eng::Text* countdown = timeCountText.get()) countdown->gameObject()->SetActive(offer.topIconGroupId == 4);
  SetActive(timerBox, false);
}

void IAPOfferPanel::ChangeItemActive(const ProductItemEntity& offer) {
  SetActive(cachsItem, offer.cachs > 0);
  SetActive(noAdsIcon, offer.noAds);
  SetActive(noAdsItem, offer.noAds);
  SetActive(cardsIcon, offer.cards > 0);
  SetActive(cardsItem, offer.cards > 0);
  SetActive(bricksIcon, offer.bricks > 0);
  SetActive(bricksItem, offer.bricks > 0);
  SetActive(skipItsIcon, offer.skipIts > 0);
  SetActive(skipItsItem, offer.skipIts > 0);
}

void IAPOfferPanel::SetItemValue(const ProductItemEntity& offer) {
  if (eng::Text* title = titleText.get()) title->text = offer.name;
  SetAmount(cardsCountText, offer.cards);
  SetAmount(bricksCountText, offer.bricks);
  SetAmount(skipItsCountText, offer.skipIts);
  SetAmount(cachsCountText, offer.cachs);
}

// Nothing is granted or hidden here: the manager decides whether the tap counts, so repeated taps
// may be passed on freely.
void IAPOfferPanel::Take() {
  if (IAPOfferManager* offers = IAPOfferManager::Instance()) offers->Take();
}

void IAPOfferPanel::NoThanks() {
  if (IAPOfferManager* offers = IAPOfferManager::Instance()) offers->NoThanks();
}
