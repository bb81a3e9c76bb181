// The armory screen's part in the skin shop: the one-time set-up of the
// skin cards, run when the armory store has read the skin record and before
// the daily calendar first opens.
#include <string>

#include "progression/armory/ArmoryUI.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "shop/skins/shopItems.h"
#include "shop/shopmanager.h"

namespace {
// The cards under one tab container of the shop manager, in child order.
void CardsOfTab(const shopmanager* shop, std::size_t tab, std::vector<eng::Ref<shopItems>>& out) {
  if (!shop || tab >= shop->containerObj.size()) return;
  if (eng::GameObject* container = shop->containerObj[tab].get())
    for (shopItems* card : container->GetComponentsInChildren<shopItems>(true)) out.push_back(card);
}
}  // namespace

void ArmoryUI::CheckShopItems() {
  if (_shopItemsInitialized) return;
  _shopItemsInitialized = true;
  // The store's manager first: at the store's creation the scene's
  // Instance may not be set yet.
  const ArmoryDataSaver* store = armorySave.get();
  shopmanager* shop = store && store->sM ? store->sM.get() : shopmanager::Instance.get();
  if (commonShop.empty()) CardsOfTab(shop, 0, commonShop);
  if (EpicShop.empty()) CardsOfTab(shop, 1, EpicShop);
  for (auto* list : {&commonShop, &EpicShop})
    for (const auto& card : *list)
      if (shopItems* c = card.get()) {
        if (!c->sM && shop) c->sM = shop;
        c->SetShop();
      }
}
