/*
 * Builds the offer rows from a list of names and passes each the counter its cash flies to. Start
 * finds that counter before BuildRows, because every row copies the reference as it is made. Rows
 * reads the result back from the content's children, so no separate row list has to be kept in
 * step.
 */
#include "gameui/IAPOfferAll.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Reflection.h"
#include "gameui/IAPOfferAllItem.h"
#include "shop/store/IAPOfferManager.h"
#include "shop/store/IapManager.h"
#include "shop/store/StoreHooks.h"

ENG_COMPONENT(IAPOfferAll, PopupBase)
ENG_FIELDS(IAPOfferAll, iapOfferListContainer, productItems, ItemRender, backBtn, cashParentatCommonCanvas)
ENG_METHODS(IAPOfferAll, backBtnOnClick, PopupClose)

namespace {
constexpr const char* kCommonCashCounterPath =
    "/========= UI ============/CommonPanel/CurrencyPanel/CurrencyParent/Cash_Parent";

// The common canvas's cash counter; in a scene without one, the store's own
// cash counter, so that the cash still flies to a counter.
eng::Transform* CashCounter() {
  // Looked up by its full scene path, so renaming or moving any object along it makes the lookup
  // fail and the store's counter is tried instead.
  if (eng::GameObject* found = eng::GameObject::Find(kCommonCashCounterPath)) return found->transform();
  if (IAPOfferManager* offers = IAPOfferManager::Live())
    if (IapManager* store = offers->IAPManager.get())
      return store->CounterOf(static_cast<int>(StoreHooks::Currency::Cash));
  return nullptr;
}
}  // namespace

void IAPOfferAll::Start() {
  // A counter found here replaces the one set in the editor; if none is found, the editor's
  // reference stays.
  if (eng::Transform* counter = CashCounter()) cashParentatCommonCanvas = counter;
  if (eng::Button* back = backBtn.get()) {
    // The listener goes through a reference, so a click after the popup is destroyed does nothing.
    eng::Ref<IAPOfferAll> self = this;
    back->onClick.AddListener([self] {
      if (IAPOfferAll* popup = self.get()) popup->backBtnOnClick();
    });
  }
  BuildRows();
}

void IAPOfferAll::BuildRows() {
  eng::RectTransform* content = iapOfferListContainer.get();
  if (!content) {
    eng::Debug::LogWarning("IAPOfferAll:: no list content; the list stays empty.", this);
    return;
  }
  eng::Transform* parent = content->transform();
  // Removal is immediate and runs from the last child down, so the remaining indexes stay valid
  // and Rows cannot pick up old children beside the new ones.
  for (int i = parent->childCount() - 1; i >= 0; --i)
    if (eng::Transform* child = parent->GetChild(i)) eng::Object::DestroyImmediate(child->gameObject());
  IAPOfferAllItem* render = ItemRender.get();
  if (!render) {
    // An empty product list needs no template, so only a list with entries warns.
    if (!productItems.empty()) eng::Debug::LogWarning("IAPOfferAll:: no row template; the list stays empty.", this);
    return;
  }
  for (std::size_t p = 0; p < productItems.size(); ++p) {
    IAPOfferAllItem* row = eng::Object::Instantiate(render, parent, false);
    if (!row) continue;
    row->gameObject()->set_name("Row" + std::to_string(p + 1));
    row->gameObject()->SetActive(true);
    // The index starts at 0 and the number at 1: the third name becomes Row3 and grants 3.
    // Reordering the list therefore changes what each entry grants.
    row->setName(productItems[p], static_cast<int>(p) + 1);
    row->cashParent = cashParentatCommonCanvas;
  }
}

// Children without an IAPOfferAllItem are skipped, and without a content the result is empty.
std::vector<IAPOfferAllItem*> IAPOfferAll::Rows() const {
  std::vector<IAPOfferAllItem*> rows;
  const eng::RectTransform* content = iapOfferListContainer.get();
  if (!content) return rows;
  const eng::Transform* parent = content->transform();
  for (int i = 0; i < parent->childCount(); ++i)
    if (eng::Transform* child = parent->GetChild(i))
      if (auto* row = child->GetComponent<IAPOfferAllItem>()) rows.push_back(row);
  return rows;
}

// Only raises the event, and an unset handler is skipped; hiding the popup is left to PopupClose.
void IAPOfferAll::backBtnOnClick() {
  if (!OnClose.empty()) OnClose();
}

void IAPOfferAll::PopupClose() { gameObject()->SetActive(false); }
