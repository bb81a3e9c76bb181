// The armory screen's cards at start, its loadout cards, headers and
// navigation: opening and closing the armory and its item page, paging, the
// cash-spend animation of a level-up and the badges of the armory button.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UIParticle.h"
#include "engine/particles/UIParticleAttractor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryCardRules.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/armory/ui/ArmoryItemPanel.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"

namespace {

// Sets up the armory's cards, switches between the menu, the armory and its item page, and plays
// the cash animation of a level-up. Setup gives each card its list position as index, and the
// later store lookups rely on it. CurrentArmoryItem links the rest: opening or paging the item
// page sets it, and upgrades, video unlocks and the cash animation act on it. The animation hides
// the event system, counts the price down, then refreshes the page and clears isAnimating.
// isInfoPanelOpen decides whether the page or the card shows it.
void Toggle(const eng::Ref<eng::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// Without a remote configuration the premium planes count as switched off, so paging skips them
// and their section is hidden.
bool PremiumSwitchesOff() {
  const ABmanager* ab = ABmanager::Instance.get();
  return !ab || !ab->CheckPremiumPlaneGroup();
}

}  // namespace

// Category numbers are 0 for bombs, 1 for planes and 2 for guns. Other numbers give null, so a
// caller with an unchecked category must test the result; the loops over 0 to 2 dereference it
// directly.
std::vector<eng::Ref<ArmoryItem>>* ArmoryUI::ListOf(int category) {
  switch (category) {
    case 0: return &rocketItems;
    case 1: return &planeItems;
    case 2: return &gunItems;
    default: return nullptr;
  }
}

// ---- cards at start ------------------------------------------------------------------------

namespace {

// Works in separate passes: indexes and values first, then unlocked cards, then the removal of old
// equipped marks. The caller must select the equipped card afterwards, or the category is left
// without a mark.
void SetUpList(std::vector<eng::Ref<ArmoryItem>>& list, const ArmoryDataSaver* store, int category) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (ArmoryItem* card = list[i].get()) {
      // The position in the list becomes the item's index. The unlock pass below asks the store by
      // this index, so it has to be written first.
      card->itemIndex = static_cast<int>(i);
      card->SetItemVales();
    }
  for (const auto& ref : list)
    if (ArmoryItem* card = ref.get(); card && store && store->IsUnlocked(category, card->itemIndex))
      card->EnableItem(false);
  // A rebuild (the green-bomb refresh) may find the equipped index moved:
  // only the card marked next keeps the equipped mark.
  for (const auto& ref : list)
    if (ArmoryItem* card = ref.get(); card && card->isSelectd) card->DeSelectItem();
}

}  // namespace

void ArmoryUI::CheckRocketItems() {
  SetUpList(rocketItems, armorySave.get(), 0);
  // currentRocketNo must already hold the store's equipped index (GetArmoryData copies it). It
  // comes from the store, so nothing needs saving here.
  SelectRocketItem(currentRocketNo, false);
}

// Premium planes are enabled from the purchase record in addition to the store's unlocks. The
// equipped plane is selected last, since SetUpList clears the marks.
void ArmoryUI::CheckPlaneItems() {
  const ArmoryDataSaver* store = armorySave.get();
  SetUpList(planeItems, store, 1);
  if (const IapDataSaver* iap = store ? store->iapData.get() : nullptr) {
    auto enable = [this](int plane) {
      // Plane numbers come from saved data and may lie outside this scene's list; such numbers and
      // empty slots are skipped.
      if (plane >= 0 && plane < static_cast<int>(planeItems.size()))
        if (ArmoryItem* card = planeItems[static_cast<std::size_t>(plane)].get()) card->EnableItem(false);
    };
    for (int plane : iap->GetIapPlaneList()) enable(plane);
    const ABmanager* ab = ABmanager::Instance.get();
    // Planes on the second list are enabled only while the video unlock for planes is switched on.
    if (ab && ab->CheckPlaneRV())
      for (int plane : iap->GetAvailableIapPlaneList()) enable(plane);
  }
  SelectPlaneItem(currentPlaneNo, false);
}

void ArmoryUI::CheckGunItems() {
  SetUpList(gunItems, armorySave.get(), 2);
  SelectGunItem(currentGunNo, false);
}

// Premium planes are counted apart from the store's unlock count and added to the plane header.
// Without the store or the catalogue the headers keep their text.
void ArmoryUI::SetArmoryHeaders() {
  const ArmoryDataSaver* store = armorySave.get();
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!store || !catalogue) return;
  if (rocketUnlockedtext)
    rocketUnlockedtext->text = ArmoryCardRules::HeaderText(store->GetTotalUnlockCount(0), catalogue->totalRockets);
  int premium = 0;
  if (const IapDataSaver* iap = store->iapData.get()) {
    std::vector<int> distinct;
    // A plane listed twice counts once: a list of 5, 5, 7 gives 2, and with 4 planes unlocked in
    // the store the header shows 6 as its first number.
    for (int plane : iap->GetIapPlaneList())
      if (std::find(distinct.begin(), distinct.end(), plane) == distinct.end()) distinct.push_back(plane);
    premium = static_cast<int>(distinct.size());
    eng::Debug::Log("IapUnlockedPlanes.Count:" + std::to_string(iap->GetIapPlaneList().size()));
    eng::Debug::Log("tempplanenum.Count:" + std::to_string(premium));
  }
  if (planeUnlockedtext)
    planeUnlockedtext->text =
        ArmoryCardRules::HeaderText(store->GetTotalUnlockCount(1) + premium, catalogue->totalPlanes);
  if (gunUnlockedtext)
    gunUnlockedtext->text = ArmoryCardRules::HeaderText(store->GetTotalUnlockCount(2), catalogue->totalGuns);
}

void ArmoryUI::EnableMenuItems() {
  for (int c = 0; c < 3; ++c) SetMenuItem(c);
}

// Fills a loadout card from the category's equipped item. It reads the store's records rather than
// the screen's own copies of the equipped indexes.
void ArmoryUI::SetMenuItem(int category) {
  const ArmoryDataSaver* store = armorySave.get();
  if (!store) return;
  // Any category other than 1 or 2 is treated as the bomb, so ListOf below cannot return null.
  const int c = category == 1 || category == 2 ? category : 0;
  if (c >= static_cast<int>(menuItems.size())) return;
  ArmoryItem* loadout = menuItems[static_cast<std::size_t>(c)].get();
  const std::vector<eng::Ref<ArmoryItem>>& list = *ListOf(c);
  const int equipped = c == 1   ? store->plane.currentPlaneNo
                       : c == 2 ? store->gun.currentGunNo
                                : store->rocket.currentRocketNo;
  // An equipped index without a card in this scene leaves the loadout card as it was.
  if (!loadout || equipped < 0 || equipped >= static_cast<int>(list.size())) return;
  loadout->categoryNo = c;
  loadout->SetLoadoutItemVales(list[static_cast<std::size_t>(equipped)].get());
}

void ArmoryUI::UpdateMenuItems(int category) { SetMenuItem(category); }

// Passes an upgrade on to the loadout card only when that card shows the same item. With gun 2 on
// the loadout card, upgrading gun 4 changes nothing here.
void ArmoryUI::UpgradeMenuItem(int category, int index, ArmoryItem* card) {
  if (category < 0 || category >= static_cast<int>(menuItems.size())) return;
  if (ArmoryItem* loadout = menuItems[static_cast<std::size_t>(category)].get(); loadout && loadout->itemIndex == index)
    loadout->ReferenceUpgarde(card);
}

// Two switches act independently: one covers the unlocked items of the three categories, the other
// the premium planes available through videos.
void ArmoryUI::CheckRVSkips() {
  const ABmanager* ab = ABmanager::Instance.get();
  const ArmoryDataSaver* store = armorySave.get();
  if (!ab || !store) return;
  if (ab->CheckItemRVaccess())
    for (int c = 0; c < 3; ++c)
      for (const auto& ref : *ListOf(c))
        if (ArmoryItem* card = ref.get(); card && store->IsUnlocked(c, card->itemIndex)) card->CheckRvSkip();
  if (ab->CheckPlaneRV() && store->iapData)
    for (int plane : store->iapData->GetAvailableIapPlaneList())
      if (plane >= 0 && plane < static_cast<int>(planeItems.size()))
        if (ArmoryItem* card = planeItems[static_cast<std::size_t>(plane)].get()) card->CheckRvSkip();
}

void ArmoryUI::CheckCardSkipIts() {
  // Cards in the lists are checked only while active; the loadout cards below are checked
  // regardless.
  for (int c = 0; c < 3; ++c)
    for (const auto& ref : *ListOf(c))
      if (ArmoryItem* card = ref.get(); card && card->isItemActive) card->CheckSkipItsObj();
  for (const auto& ref : menuItems)
    if (ArmoryItem* card = ref.get()) card->CheckSkipItsObj();
}

// ---- navigation ----------------------------------------------------------------------------

void ArmoryUI::OpenArmoryButton() {
  if (IsAttackLevelUiMode()) return;
  if (!isArmoryUnlocked) {
    if (eng::Animator* lock = armoyLockIndicator.get()) {
      lock->gameObject()->SetActive(true);
      lock->SetTrigger("Locked");
    }
    return;
  }
  // The opening is reported here, so OpenArmory gets false; true would report the same tap twice.
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->HangarButtonOpened(HudLevelNo());
  OpenArmory(false);
}

void ArmoryUI::OpenArmory(bool CallEvent) {
  if (IsAttackLevelUiMode()) return;
  // The card values are refreshed before the panel appears, so it opens with the current state.
  CheckCardsEconomy();
  Toggle(menuPanel, false);
  if (iapCanvas) Toggle(iapCanvas->menuPanel, false);
  Toggle(armoryPanel, true);
  SetLevelControlsEnabled(false);
  // Opening the armory uses up the new-item mark. The cleared flag is saved so that the badge does
  // not return at the next load; the upgrade mark is left to CheckCloseIndi.
  if (ArmoryDataSaver* store = armorySave.get(); store && store->indicators.isNewItem) {
    store->indicators.isNewItem = false;
    store->SaveIndicatorData();
    Toggle(newItemIndicator, false);
  }
  if (CallEvent)
    if (pluginScript* analytics = pluginScript::Instance.get()) analytics->HangarButtonOpened(HudLevelNo());
  SetCurrencyLayout(true);
}

void ArmoryUI::LoadOutButton(float /*position*/) {
  if (IsAttackLevelUiMode()) return;
  // This entry has its own analytics event, so OpenArmory is told not to send the armory button's
  // event as well.
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->loadOutTapped(HudLevelNo());
  OpenArmory(false);
}

void ArmoryUI::CloseArmory() {
  // CheckArrival sets this flag. It keeps the menu hidden for one close and is then cleared, so
  // the next close brings the menu back.
  if (isHangarOpen) {
    Toggle(menuPanel, false);
    isHangarOpen = false;
  } else {
    Toggle(menuPanel, true);
    if (iapCanvas) Toggle(iapCanvas->menuPanel, true);
  }
  Toggle(armoryPanel, false);
  SetLevelControlsEnabled(true);
  CheckCloseIndi();
  // A landing in the base that was due while the armory was open happens now.
  LandInBaseIfDue();
  SetCurrencyLayout(false);
  CheckMenuSkipIts();
}

// Hides the panel the skin shop was opened from. CloseSkins must be given the same side, because
// it shows the panel named by its own argument.
void ArmoryUI::OpenSkins(bool fromMenu) {
  Toggle(fromMenu ? menuPanel : armoryPanel, false);
  DisableLevelControllers();
  if (iapCanvas) Toggle(iapCanvas->menuPanel, false);
}

void ArmoryUI::CloseSkins(bool toMenu) {
  if (toMenu) {
    Toggle(menuPanel, true);
    // The store's menu stays hidden while the item page counts as open.
    if (iapCanvas && !isInfoPanelOpen) Toggle(iapCanvas->menuPanel, true);
  } else {
    if (iapCanvas) Toggle(iapCanvas->menuPanel, false);
    Toggle(armoryPanel, true);
  }
  CheckMenuSkipIts();
  Toggle(skinPanel, false);
}

void ArmoryUI::CheckArrival() {
  if (!TakeArrivalRequest()) return;
  OpenArmory(false);
  // The level counter starts at 0, so 3 is the fourth level. There the flag makes the coming
  // CloseArmory leave the menu hidden.
  if (HudLevelNo() == 3) {
    isHangarOpen = true;
    Toggle(menuPanel, false);
  }
}

// Records the card and its category, which the page's arrows and buttons work from. A null card
// leaves the previous category in place.
void ArmoryUI::OpenArmoryItemPanel(ArmoryItem* card) {
  Toggle(armoryPanel, false);
  Toggle(armoryInfoPanel, true);
  CurrentArmoryItem = card;
  isInfoPanelOpen = true;
  if (card) currentArmoryCategoryNo = card->categoryNo;
  SetSkipItsLayout(false);
}

void ArmoryUI::CloseArmoryItemPanel() {
  Toggle(armoryInfoPanel, false);
  Toggle(armoryPanel, true);
  // CurrentArmoryItem keeps its value after closing; this flag is what sends later cash animations
  // to the card instead of the page.
  isInfoPanelOpen = false;
  SetSkipItsLayout(true);
}

void ArmoryUI::SetArmoryInfoLocked(int baseLevel, bool premium, int levelNo) {
  if (ArmoryItemPanel* page = armoryItem.get()) page->SetBaseLockedButton(baseLevel, premium, nullptr, levelNo);
}

void ArmoryUI::SetArmoryItemButtons(bool selected, bool canUpgrade, int cards, int needed, float fill, int price,
                                    bool video) {
  ArmoryItemPanel* page = armoryItem.get();
  if (!page) return;
  page->SetEquipItemButtons(selected, CurrentArmoryItem.get());
  // The page shows either the upgrade button with its price or the card progress, depending on
  // whether an upgrade is possible now.
  if (canUpgrade)
    page->SetLevelUpgradeButton(price, cards, needed, video);
  else
    page->SetProgressButton(cards, needed, fill);
}

void ArmoryUI::LockItemInfoPanel() {
  if (ArmoryItemPanel* page = armoryItem.get()) page->LockArmoryItemInfo(true);
}

void ArmoryUI::UnLockItemInfoPanel() {
  if (ArmoryItemPanel* page = armoryItem.get()) page->LockArmoryItemInfo(false);
}

ArmoryItem* ArmoryUI::CheckArnomyInventoryIndex(const std::vector<eng::Ref<ArmoryItem>>& list, bool forward,
                                                bool planes) {
  const ArmoryItem* current = CurrentArmoryItem.get();
  // Without a current item, paging counts from index 0.
  const int i = current ? current->itemIndex : 0;
  const int next =
      ArmoryCardRules::PageIndex(i, static_cast<int>(list.size()), forward, planes && PremiumSwitchesOff());
  // An empty list has no index in range and gives null, on which MoveArmoryInventory keeps the
  // present page.
  return next >= 0 && next < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(next)].get() : nullptr;
}

void ArmoryUI::MoveArmoryInventory(bool forward) {
  std::vector<eng::Ref<ArmoryItem>>* list = ListOf(currentArmoryCategoryNo);
  if (!list) return;
  ArmoryItem* next = CheckArnomyInventoryIndex(*list, forward, currentArmoryCategoryNo == 1);
  if (!next) return;
  // Set before the page is redrawn, and the next arrow tap counts from this item.
  CurrentArmoryItem = next;
  next->OpenArmoryIventory();
  next->ItemOpenedEvent();
}

void ArmoryUI::UpgradeCurrentArmoryItem() {
  ArmoryItem* item = CurrentArmoryItem.get();
  // A running level-up blocks another one, so quick taps cannot start a second upgrade during the
  // animation.
  if (isAnimating || !item) return;
  const ABmanager* ab = ABmanager::Instance.get();
  if (item->isRvLocked && ab && ab->ProgSet()) return;
  item->UpgardeLevel();
}

// Only raises the flag. UpdateItem lowers it when the animation ends, or the time limit in
// PlayMoneyFillParticle does.
void ArmoryUI::LevelUpAnimation() {
  if (!isAnimating) isAnimating = true;
}

void ArmoryUI::UnlockRvItem() {
  const ArmoryItem* item = CurrentArmoryItem.get();
  if (!item) return;
  // All premium planes share one ad location, while other items get their own, made of "RVAccess"
  // and the item's name.
  const std::string location = item->isIapItem ? "specialPlaneUnlockRV" : "RVAccess" + item->itemName;
  eng::GameObject* anchor = armoryItem ? armoryItem->UnlockskipItsObj.get() : nullptr;
  admanager::RewardButtonFor(location, this, &ArmoryUI::GrantRvItem, anchor);
}

// Receives the video's result; a failed one changes nothing. The item is granted before it is
// equipped, and the page is redrawn last to show both changes.
void ArmoryUI::GrantRvItem(bool success) {
  if (!success) return;
  ArmoryItem* item = CurrentArmoryItem.get();
  if (!item) return;
  item->GrantRVItem(true);
  EquipItem();
  if (isInfoPanelOpen) item->OpenArmoryIventory();
}

// ---- cash-spend animation ------------------------------------------------------------------

void ArmoryUI::PlayMoneyFillParticle(eng::Text* target) {
  ArmoryItemPanel* page = armoryItem.get();
  // The money flies to the price on the item page when that is open, otherwise to the text the
  // caller passed.
  eng::Text* aim = isInfoPanelOpen && page && page->costText ? page->costText.get() : target;
  if (isInfoPanelOpen) isAnimating = true;
  Toggle(eventSystem, false);
  // The block ends when the animation lands, and at the latest after
  // inputBlockLimit seconds, whatever the emitter does.
  const int serial = ++blockSerial_;
  eng::Ref<ArmoryUI> self = this;
  eng::tw::DelayedCall(inputBlockLimit, [self, serial] {
    ArmoryUI* screen = self.get();
    // Each block has its own number. If block 2 starts while the timer of block 1 is pending, that
    // timer finds 2 instead of 1 and stops, so it cannot end the newer block early.
    if (!screen || screen->blockSerial_ != serial) return;
    // An active event system means input has already come back, and the timer has nothing to do.
    if (screen->eventSystem && !screen->eventSystem->activeSelf()) {
      eng::Debug::LogWarning("ArmoryUI:: the cash-spend animation did not land; input comes back.");
      // Both flags are cleared along with the block, since a flag left set on the screen would
      // keep refusing upgrades.
      if (ArmoryItem* item = screen->CurrentArmoryItem.get()) item->isAnimating = false;
      screen->isAnimating = false;
      screen->EndInputBlock();
    }
  });
  eng::UIParticle* particle = MoneyFillParticle.get();
  eng::ParticleSystem* system = particle ? particle->particleSystem() : nullptr;
  // With no particle to wait for, the countdown starts at once.
  if (!system) {
    ReduceCash();
    return;
  }
  if (auto* attractor = particle->GetComponent<eng::UIParticleAttractor>(); attractor && aim)
    attractor->destination = aim->transform();
  system->Play();
}

void ArmoryUI::Vibrate() {
  // Every second call is silent: starting from false, calls 1, 3 and 5 vibrate and calls 2 and 4
  // only reset the flag.
  if (canVibrate) {
    canVibrate = false;
    return;
  }
  canVibrate = true;
  if (VibrationManager* haptics = vM ? vM.get() : VibrationManager::instance.get()) haptics->LootVibrate();
}

void ArmoryUI::CashSpendSfx() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("CashSpend");
}

void ArmoryUI::ReduceCash() {
  ArmoryItem* item = CurrentArmoryItem.get();
  if (!item) return;
  eng::Debug::Log("Reducing Cash");
  ArmoryItemPanel* page = armoryItem.get();
  eng::Text* money = isInfoPanelOpen && page && page->costText ? page->costText.get() : item->cashText.get();
  // The price already paid: the one before the level-up now shown.
  const ArmoryDataSaver* store = armorySave.get();
  // The level has already been raised, so the price paid is stored one level lower: at level 4 it
  // is read for level 3. The lower bound of 0 keeps level 0 from asking for -1.
  const float paid = store ? static_cast<float>(store->GetItemsCashData(item->categoryNo, item->itemIndex,
                                                                        std::max(item->currentLevel - 1, 0)))
                           : 0.f;
  eng::Ref<ArmoryUI> self = this;
  eng::Ref<ArmoryItem> card = item;
  eng::Ref<eng::Text> text = money;
  // Runs once the countdown ends. The card's button animates first, then the page, if still open,
  // is redrawn with the new level.
  auto landed = [self, card] {
    ArmoryUI* screen = self.get();
    if (ArmoryItem* c = card.get()) c->UpgardeButtonAnim();
    if (screen && screen->isInfoPanelOpen) screen->UpdateItem();
  };
  if (eng::Slider* slider = moneyFillSlider.get()) {
    slider->minValue = 0;
    slider->maxValue = paid;
    slider->set_value(paid);
    // The slider serves as the running number: it goes from the price to 0 in half a second, and
    // each step is written to the chosen text.
    eng::tw::Value(slider, 0.f, 0.5f)
        .OnUpdate([slider = eng::Ref<eng::Slider>(slider), text] {
          if (eng::Text* t = text.get(); t && slider) t->text = ArmoryCardRules::AbilityText(slider->value(), false);
        })
        .OnComplete(landed);
  } else {
    // Without a slider the same half second passes, so the level-up still finishes.
    eng::tw::DelayedCall(0.5f, landed);
  }
  if (isInfoPanelOpen)
    FillBorder();
  else
    item->FillBorder();
}

void ArmoryUI::FillBorder() {
  ArmoryItemPanel* page = armoryItem.get();
  eng::Image* fill = page ? page->levelUpFiller.get() : nullptr;
  if (!fill) return;
  fill->fillAmount = 0;
  fill->gameObject()->SetActive(true);
  eng::Ref<eng::Image> ref = fill;
  // Takes the same half second as the cash countdown, so the border is full when the new level
  // appears. The filler is then hidden until the next level-up.
  eng::tw::FillAmount(fill, 1.f, 0.5f).OnComplete([ref] {
    if (eng::Image* f = ref.get()) f->gameObject()->SetActive(false);
  });
}

void ArmoryUI::UpdateItem() {
  ArmoryItem* item = CurrentArmoryItem.get();
  ArmoryItemPanel* page = armoryItem.get();
  if (item) item->OpenArmoryIventory();
  eng::Ref<ArmoryUI> self = this;
  // The level text's bounce lasts 0.6 seconds and holds isAnimating until it ends. Without a level
  // text the flag is cleared at once, otherwise upgrades would stay blocked.
  if (page && page->LevelText)
    eng::tw::PunchScale(page->LevelText->transform(), eng::Vec3(0.3f, 0.3f, 0.3f), 0.6f, 7, 1).OnComplete([self] {
      if (ArmoryUI* s = self.get()) s->isAnimating = false;
    });
  else
    isAnimating = false;
  if (page && page->cashButton)
    eng::tw::PunchScale(page->cashButton->transform(), eng::Vec3(-0.2f, -0.2f, -0.2f), 0.3f, 4, 0.5f);
  if (page && page->itemBorder)
    eng::tw::PunchScale(page->itemBorder->transform(), eng::Vec3(0.2f, 0.2f, 0.2f), 0.5f, 7, 1);
}

void ArmoryUI::EndInputBlock() { Toggle(eventSystem, true); }

// ---- badges and layout ---------------------------------------------------------------------

void ArmoryUI::CheckIndicators() {
  const ArmoryDataSaver* store = armorySave.get();
  const bool isNew = store && store->indicators.isNewItem;
  const bool upgrade = store && store->indicators.isItemUpgrade;
  Toggle(newItemIndicator, isNew);
  // The new-item badge takes precedence: with both marks set, the upgrade badge stays hidden.
  Toggle(upgradeIndicator, !isNew && upgrade);
}

// Clears the upgrade badge once no unlocked card reports a possible upgrade. A single remaining
// one ends the search and keeps the badge; this method never switches it on.
void ArmoryUI::CheckCloseIndi() {
  ArmoryDataSaver* store = armorySave.get();
  if (!store) return;
  for (int c = 0; c < 3; ++c)
    for (const auto& ref : *ListOf(c))
      if (ArmoryItem* card = ref.get(); card && store->IsUnlocked(c, card->itemIndex) && card->CheckIndiUpgrade())
        return;
  // The store is saved only when the mark actually changes.
  if (store->indicators.isItemUpgrade) {
    Toggle(upgradeIndicator, false);
    store->indicators.isItemUpgrade = false;
    store->SaveIndicatorData();
  }
}

// Only hides the section; with a switch on, the objects keep the state they have.
void ArmoryUI::CheckPremiumPlane() {
  if (!PremiumSwitchesOff()) return;
  for (const auto& o : SpecialPlanes) Toggle(o, false);
}

void ArmoryUI::HideArmoryUiForAttackLevel() {
  // The panels are hidden directly rather than through CloseArmory, which would show the menu
  // again and turn the level's controls back on.
  Toggle(menuPanel, false);
  SetMainMenuCardsVisible(false);
  Toggle(armoryPanel, false);
  Toggle(armoryInfoPanel, false);
  Toggle(skinPanel, false);
  if (iapCanvas) Toggle(iapCanvas->menuPanel, false);
}
