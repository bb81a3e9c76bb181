/*
 * Runs the crate screen from dealing to leaving. SetLoot notes the crate's kind and origin, deals
 * random or predefined loot and enables the buttons after a delay. A tap or a watched video leads
 * to StartOpening, whose coroutine OpenCrate reveals the loot and then offers the next crate or
 * the way out. The exits bring the HUD back and hide the screen. ResetLootBox has to run before
 * the same manager can open another crate, because it clears canOpenLoot.
 */
#include "progression/loot/LootManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/catalogue/LootBoxData.h"
#include "progression/loot/LootRules.h"
#include "progression/loot/armoryCardItems.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "shop/shopmanager.h"
#include "shop/stage/shopObj.h"

ENG_COMPONENT(LootManager, eng::Behaviour)
ENG_FIELDS(LootManager, armorUI, armorySave, lootData, Cards, CardPos, NewCards, NewCardPos, NewUnlockedCardsItems,
           NewLockCardPos, CardsItems, ExcessCardsItems, LockItems, LockCardPrefab, LockCardsObj, LockCardParent,
           NewCardContent, BounsObj, totalItemsUnlocked, isNeedLockItem, totalLootBoxes, predefinedLoot,
           randomLootBoxCount, RandomLootItems, randomCardsValues, continueButton, NextCrateButton, buttonContainer,
           crateButton, TaptoContinue, canUpgrade, OpenButton, OpenDoubleButton, isOpenDouble, OpenDoubleSkip,
           cardsGrid, isShopOpen, cratesVariation, canOpenLoot, vM, _OnlyOne, OnlyOneItem, crateScreen)
ENG_METHODS(LootManager, EnableButton, OpenLoot, OpenDoubleLoot, ContinueButton, ShopContinueButton, ArmoryButton,
            NextCrate, SetButton, SetIndicators, ResetLootBox, RefreshSkipBadge)

namespace {
// Takes a reference to a game object or to a component, whose object is then switched; an empty
// reference is skipped. The branch is chosen at compile time.
template <class T>
void Show(const eng::Ref<T>& ref, bool on) {
  if (T* c = ref.get()) {
    if constexpr (std::is_same_v<T, eng::GameObject>)
      c->SetActive(on);
    else
      c->gameObject()->SetActive(on);
  }
}

// The HUD's object, its canvas object and its canvas component are on.
void ActivateHud(IngameUI* hud) {
  if (!hud) return;
  if (!hud->gameObject()->activeSelf()) hud->gameObject()->SetActive(true);
  if (eng::Canvas* canvas = hud->cS.get()) {
    if (!canvas->gameObject()->activeSelf()) canvas->gameObject()->SetActive(true);
    if (!canvas->enabled()) canvas->set_enabled(true);
  }
}
}  // namespace

void LootManager::Start() { vM = VibrationManager::instance.get(); }

// Runs at each enabling, so tickets won or spent while the screen was off are reflected in the
// badge.
void LootManager::OnEnable() { RefreshSkipBadge(); }

void LootManager::RefreshSkipBadge() { Show(OpenDoubleSkip, ArmoryUI::HoldsSkipTickets()); }

int LootManager::HudCash() {
  const IngameUI* hud = IngameUI::Instance.get();
  return hud ? hud->cashPref : 0;
}

shopObj* LootManager::Stage() const {
  // The HUD's shop manager, else the armory store's (a scene whose HUD has
  // none, as the boss level's).
  const IngameUI* hud = IngameUI::Instance.get();
  const shopmanager* shop = hud ? hud->sM.get() : nullptr;
  if (!shop) {
    const ArmoryUI* armory = armorUI.get();
    // SetLoot fills armorySave; until then the store is reached through the armory UI.
    const ArmoryDataSaver* store = armorySave ? armorySave.get() : armory ? armory->armorySave.get() : nullptr;
    shop = store ? store->sM.get() : nullptr;
  }
  return shop ? shop->sO.get() : nullptr;
}

// ---- set-up -----------------------------------------------------------------------------------

void LootManager::SetLoot(int varNo, bool isShop) {
  // Checked before the cast, because the number is used both as an enum value and as the stage's
  // crate choice. halfLootBox is the highest kind accepted.
  if (varNo < 0 || varNo > static_cast<int>(crates::halfLootBox)) {
    eng::Debug::LogWarning("LootManager:: crate kind " + std::to_string(varNo) + " is unknown; the star crate opens.");
    varNo = 0;
  }
  cratesVariation = static_cast<crates>(varNo);
  isShopOpen = isShop;
  if (gamemanager* gm = gamemanager::Instance.get()) gm->DisableAll();
  ArmoryUI* armory = armorUI.get();
  // Has to come before Stage() and the level lookup below, which both read armorySave.
  if (armory) armorySave = armory->armorySave;
  Show(crateScreen, true);
  if (shopObj* stage = Stage()) stage->ShowCrate(varNo);
  if (armory) Show(armory->eventSystem, true);
  // With _OnlyOne set nothing is dealt here; OpenCrate later asks for the loot of level 1.
  if (!_OnlyOne) {
    ArmoryDataSaver* store = armorySave.get();
    int level = store ? store->lootBox.StarsLevel : 0;
    // A star crate from the shop moves the stored level on. The local copy was read before that,
    // so it is raised by hand: read as 4, the crate is dealt as level 5.
    if (cratesVariation == crates::Default && isShopOpen && store) {
      store->SetLootboxLevel();
      store->SaveLootData();
      level += 1;
    }
    if (IsRandomCrate(level)) {
      // OpenCrate can still turn this on again under its extra-cards experiment.
      isNeedLockItem = false;
      if (armory) armory->AddAllAvailableLootItems();
      SetRandomLoot();
    } else {
      if (armory) armory->AddLockLootItems();
      SetPredefinedLoot(level);
      eng::Debug::Log("iSPredefined");
    }
  }
  // The method is named by a string, so a rename has to be repeated here.
  Invoke("EnableButton", 0.5f);
  if (armory) Show(armory->cashPanel, false);
}

void LootManager::EnableButton() {
  Show(crateButton, true);
  const IngameUI* hud = IngameUI::Instance.get();
  const ABmanager* ab = ABmanager::Instance.get();
  // The double-cards offer needs a HUD, a crate reached from a win and the experiment. With it,
  // the tap on the crate itself is disabled and two buttons take its place; in all other cases the
  // tap opens the crate.
  const bool choice = hud && hud->isFromWin && ab && ab->ShowDoubleCardsRV();
  if (eng::Button* button = crateButton.get()) button->interactable = !choice;
  Show(TaptoContinue, !choice);
  Show(OpenButton, choice);
  Show(OpenDoubleButton, choice);
}

// ---- opening ----------------------------------------------------------------------------------

void LootManager::OpenLoot() {
  // Despite its name, canOpenLoot is true once an opening has begun, so this turns away a second
  // tap.
  if (canOpenLoot) return;
  StartOpening(false);
}

void LootManager::OpenDoubleLoot() {
  if (canOpenLoot) return;
  admanager::RewardButtonFor("Double_Cards", this, &LootManager::DoubleRVReward, OpenDoubleSkip.get());
}

void LootManager::DoubleRVReward(bool isSuccess) {
  if (!isSuccess) {
    // The crate stays as dealt once; its open button still opens it.
    const IngameUI* hud = IngameUI::Instance.get();
    if (shopmanager* shop = hud ? hud->sM.get() : nullptr) shop->NoAdsMenu();
    return;
  }
  // Checked again because the crate may have been opened with the single button while the video
  // was pending.
  if (canOpenLoot) return;
  StartOpening(true);
}

void LootManager::StartOpening(bool doubled) {
  // Stored before the coroutine starts, so that its steps find the choice already made.
  isOpenDouble = doubled;
  StartCoroutine(OpenCrate());
  canOpenLoot = true;
  Show(TaptoContinue, false);
  Show(OpenButton, false);
  Show(OpenDoubleButton, false);
  if (gamemanager* gm = gamemanager::Instance.get()) gm->DisableAll();
  // The win's offer is used up: EnableButton shows no double choice for a following crate unless
  // the flag is set again.
  if (IngameUI* hud = IngameUI::Instance.get()) hud->isFromWin = false;
}

void LootManager::SetHudShown(bool shown) {
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return;
  // The crate screen may stand inside the HUD's object; that object stays.
  const eng::GameObject* screen = crateScreen ? crateScreen.get() : gameObject();
  if (!screen->transform()->IsChildOf(hud->transform())) hud->gameObject()->SetActive(shown);
  // Switched in either case, even when the HUD's own object stays on.
  if (shopmanager* shop = hud->sM.get()) shop->gameObject()->SetActive(shown);
}

eng::Routine LootManager::OpenCrate() {
  const ABmanager* ab = ABmanager::Instance.get();
  // HUD level 7 is the first that qualifies. The flag is set before the first wait, so it is in
  // place when GetLoot and the analytics call run.
  if (ab && ab->base_extra_cards_mult_eb() && ArmoryUI::HudLevelNo() > 6) {
    isNeedLockItem = true;
    if (!NewLockCardPos.empty()) Show(NewLockCardPos.front(), true);
  }
  SetHudShown(false);
  if (shopObj* stage = Stage()) stage->OpenCrate();
  co_await eng::Wait{1.f};
  const ArmoryDataSaver* store = armorySave.get();
  // Read after the wait and from the store, which already holds the level SetLoot saved for a shop
  // star crate. Without a store the level is 0.
  const int level = _OnlyOne ? 1 : store ? store->lootBox.StarsLevel : 0;
  GetLoot(level);
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->lootBoxTapped(ArmoryUI::HudLevelNo(), isNeedLockItem);
  co_await eng::Wait{0.5f};
  if (shopObj* stage = Stage()) stage->CloseCrate();
  // The buttons appear 4 s after the opening began (1 + 0.5 + 2.5).
  co_await eng::Wait{2.5f};
  Show(buttonContainer, true);
  Show(crateButton, false);
  const bool more = CheckLootBoxCount();
  // With more crates left the continue button is hidden and the next-crate button pops in; with
  // none left it is the other way round. Either button may be unset.
  eng::Transform* hidden = more ? (continueButton ? continueButton->transform() : nullptr)
                                : (NextCrateButton ? NextCrateButton->transform() : nullptr);
  eng::Transform* target = more ? (NextCrateButton ? NextCrateButton->transform() : nullptr)
                                : (continueButton ? continueButton->transform() : nullptr);
  if (hidden) {
    hidden->set_localScale(eng::Vec3::zero);
    hidden->gameObject()->SetActive(false);
  }
  if (target) {
    target->gameObject()->SetActive(true);
    // Zeroed before the tween, so the button grows from nothing whatever scale it was left with.
    target->set_localScale(eng::Vec3::zero);
    eng::tw::Scale(target, 1.f, 0.3f).SetEase(eng::tw::Ease::OutBack).SetLink(target->gameObject());
  }
}

bool LootManager::CheckLootBoxCount() { return LootRules::CheckLootBoxCount(totalLootBoxes); }

// ---- leaving ----------------------------------------------------------------------------------

void LootManager::ContinueButton() {
  // A shop crate settles the cards economy and leaves by its own route, without the ads and the
  // continue report below.
  if (isShopOpen) {
    if (ArmoryUI* armory = armorUI.get()) armory->CheckCardsEconomy();
    ShopContinueButton();
    return;
  }
  IngameUI* hud = IngameUI::Instance.get();
  // OpenCrate may have switched the HUD off, so it is turned on before it is asked to load ads.
  ActivateHud(hud);
  if (hud) {
    hud->skipAds = true;
    hud->LoadAds(true);
  }
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->lootBoxContinueTapped(ArmoryUI::HudLevelNo());
  Show(crateScreen, false);
}

void LootManager::ShopContinueButton() {
  if (gamemanager* gm = gamemanager::Instance.get()) gm->EnableAll();
  SetHudShown(true);
  if (ArmoryUI* armory = armorUI.get()) {
    Show(armory->cashPanel, true);
    if (IapCanvas* store = armory->iapCanvas.get()) {
      store->gameObject()->SetActive(true);
      // A bundle's crate is its first step; continuing from it grants the rest.
      store->CheckLootBundle();
    }
  }
  Show(crateScreen, false);
  // The close action belongs to the crate it was set for: a later shop crate
  // must not report to that opener again.
  if (std::function<void()> close = std::move(OnClose)) {
    // Cleared before the call, so an action that sets a new OnClose does not have it wiped
    // afterwards. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    OnClose = nullptr;
    close();
  }
}

void LootManager::ArmoryButton() {
  // A static flag, so it is set even when no HUD exists.
  IngameUI::showAds = true;
  IngameUI* hud = IngameUI::Instance.get();
  ActivateHud(hud);
  if (hud) {
    hud->skipAds = true;
    hud->LoadAds(true);
    Show(hud->loadingPanel, true);
  }
  if (ArmoryUI* armory = armorUI.get()) Show(armory->cashPanel, false);
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->lootBoxHangarTapped(ArmoryUI::HudLevelNo());
  Show(crateScreen, false);
}

void LootManager::NextCrate() {
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return;
  // The next crate keeps the kind and the origin of this one, so a shop crate is followed by a
  // shop crate.
  hud->OpenLootBox(static_cast<int>(cratesVariation), isShopOpen);
}

void LootManager::SetButton() { canUpgrade = true; }

void LootManager::SetIndicators() {
  ArmoryDataSaver* store = armorySave.get();
  // Saves only on the first change; an indicator already set costs no write.
  if (!store || store->indicators.isItemUpgrade) return;
  store->indicators.isItemUpgrade = true;
  store->SaveIndicatorData();
}

// ---- reset ------------------------------------------------------------------------------------

void LootManager::ResetLootBox() {
  // Card tiles are reused between crates, so they are reset and hidden, while the bonus tiles
  // further down are made for each crate and destroyed.
  for (const auto& ref : Cards)
    if (armoryCardItems* tile = ref.get()) {
      tile->ResetCards();
      tile->gameObject()->SetActive(false);
    }
  for (const auto& ref : NewCards)
    if (armoryCardItems* tile = ref.get()) {
      tile->ResetNewCards();
      tile->gameObject()->SetActive(false);
    }
  for (const auto& ref : LockCardsObj)
    if (eng::GameObject* made = ref.get()) eng::Object::Destroy(made);
  LockCardsObj.clear();
  for (const auto* slots : {&NewLockCardPos, &CardPos, &NewCardPos})
    for (const auto& slot : *slots) Show(slot, false);
  RandomLootItems.clear();
  randomCardsValues.clear();
  // Zero is the scale from which LockItemCards grows the header to 1 when a bonus tile arrives.
  if (eng::GameObject* header = BounsObj.get()) header->transform()->set_localScale(eng::Vec3::zero);
  if (eng::RectTransform* button = continueButton.get()) button->transform()->set_localScale(eng::Vec3::zero);
  Show(buttonContainer, false);
  canOpenLoot = false;
  // Shown for now; EnableButton decides later whether it gives way to the two open buttons.
  Show(TaptoContinue, true);
}
