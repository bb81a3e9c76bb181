/*
 * Lets the player get past a card shortage for one armory item and tells the opener which way was
 * chosen. The opener sets the item through set_ItemData; a successful video adds one card to it,
 * refreshes the armory and reports after a delay. A taken offer opens a loot crate instead and
 * reports when the crate closes. Both of these paths hide the popup first, so their later steps
 * run while it is hidden and reach it through OnClick alone.
 */
#include "gameui/PopupNeedCardsPanel.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/ads/admanager.h"
#include "foundation/sdk/pluginScript.h"
#include "foundation/ui/PopupManager.h"
#include "gameui/UIEffectManager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/loot/LootManager.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IapCanvas.h"

ENG_COMPONENT(PopupNeedCardsPanel, PopupBase)
ENG_FIELDS(PopupNeedCardsPanel, skipItObj, particleStartPos)
ENG_METHODS(PopupNeedCardsPanel, GetSomeCardByRv, RvExtraMoney, GrantMultiplyRv, WaiteInvokeOnClick, StartNewLevel,
            NoThanks, PopupClose, CardOfferTaken)

ArmoryItem* PopupNeedCardsPanel::ItemData() const { return _itemData.get(); }
// Set this before the video is requested: GrantMultiplyRv reads the item when the result arrives,
// and with none set no card is added.
void PopupNeedCardsPanel::set_ItemData(ArmoryItem* item) { _itemData = item; }

void PopupNeedCardsPanel::Report(OnClickType type) {
  if (OnClick) OnClick(type);
}

void PopupNeedCardsPanel::PopupShow() {
  eng::Debug::Log("[Debug3740] need mor cards at popup show");
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    const IngameUI* hud = IngameUI::Instance.get();
    // The HUD's level number is preferred; without a HUD the saved one is used, or 0 when nothing
    // was saved.
    analytics->OutofCurrency("card", hud ? hud->levelNoPref : eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0));
  }
  const IapDataSaver* store = UIEffectManager::FindStoreState();
  if (eng::GameObject* marker = skipItObj.get()) marker->SetActive(store && store->CheckSkipIts());
}

void PopupNeedCardsPanel::PopupClose() {
  eng::Debug::Log("[Debug3740] need mor cards panel closed at PopupClose");
  gameObject()->SetActive(false);
}

void PopupNeedCardsPanel::GetSomeCardByRv() { RvExtraMoney(); }

// The popup is hidden before the video is requested, so GrantMultiplyRv runs on a hidden panel
// whatever the result.
void PopupNeedCardsPanel::RvExtraMoney() {
  eng::Debug::Log("[Debug3740] need mor cards panel rv button on clicked");
  if (PopupManager* manager = PopupManager::Instance()) manager->Hide(this);
  admanager::RewardButtonFor("Get1CardRV", this, &PopupNeedCardsPanel::GrantMultiplyRv, skipItObj.get());
}

void PopupNeedCardsPanel::GrantMultiplyRv(bool isSuccess) {
  if (!isSuccess) return;
  eng::Debug::Log("[Debug3740] need mor cards panel rv on success");
  ArmoryItem* item = _itemData.get();
  // The card is added before the armory entry is updated, so the refresh works from the new count.
  // It does not depend on the HUD: without one, the screen updates below are skipped and the card
  // is still granted.
  if (item) item->AddCards(1);
  IngameUI* hud = IngameUI::Instance.get();
  ArmoryUI* armory = hud ? hud->armorUI.get() : nullptr;
  if (armory && item) armory->UpdateItemOfUI(item);
  // The store is reached through the armory, so a missing HUD or armory also means no card effect.
  if (IapCanvas* store = armory ? armory->iapCanvas.get() : nullptr) store->RewardCards(particleStartPos.get(), 1, 1);
  // The method is found by its name, so this string must match WaiteInvokeOnClick and its entry in
  // ENG_METHODS.
  Invoke("WaiteInvokeOnClick", 2.f);
}

void PopupNeedCardsPanel::WaiteInvokeOnClick() { Report(OnClickType::GetSomeCardByRv); }

void PopupNeedCardsPanel::StartNewLevel() {
  if (PopupManager* manager = PopupManager::Instance()) manager->Hide(this);
  Report(OnClickType::StartNewLevel);
}

void PopupNeedCardsPanel::NoThanks() {
  eng::Debug::Log("[Debug3740] need mor cards panel closed at no thanks");
  // Reports before hiding, the reverse of StartNewLevel, so the opener's handler runs before Hide
  // is called.
  Report(OnClickType::Close);
  if (PopupManager* manager = PopupManager::Instance()) manager->Hide(this);
}

void PopupNeedCardsPanel::CardOfferTaken() {
  // The popup makes way for the crate, which is dealt on the screen below it.
  if (PopupManager* manager = PopupManager::Instance()) manager->Hide(this);
  IngameUI* hud = IngameUI::Instance.get();
  ArmoryUI* armory = hud ? hud->armorUI.get() : nullptr;
  // Raised before the crate is opened; the crate's close handler below lowers it again.
  if (armory) armory->SetArmoryUICanvasSortOrder(true);
  if (hud) hud->OpenLootBox(static_cast<int>(LootManager::crates::LootBox), true);
  LootManager* loot = armory ? armory->lootM.get() : nullptr;
  if (!loot) return;
  eng::Ref<PopupNeedCardsPanel> self = this;
  eng::Ref<ArmoryUI> screen = armory;
  // Replaces the handler the loot manager held before. The two Refs are checked separately, so the
  // armory canvas is lowered and its cards re-checked even if this panel is gone by then.
  loot->OnClose = [self, screen] {
    if (ArmoryUI* a = screen.get()) {
      a->SetArmoryUICanvasSortOrder(false);
      a->CheckCardsEconomy();
    }
    // Reported last, once the armory has been put back in order.
    if (PopupNeedCardsPanel* panel = self.get()) panel->Report(OnClickType::OfferTaken);
  };
}
