/*
 * Runs the armory screen and carries the equipped items from the store to the plane, the bomb
 * stack and the plane gun. Start links the cards to the shared data, copies the equipped indices
 * out of the store, then pushes the stats those indices select. Equipping goes through the current
 * card, after which EquipItem refreshes the matching controller, the item page and analytics. One
 * item may be shown by a grid card, a loadout card and the open page, and UpdateItemOfUI keeps
 * their card counts equal. The static helpers at the end reach the level, the HUD and the base
 * through their singletons and mostly do nothing when one is absent.
 */
#include "progression/armory/ArmoryUI.h"

#include "base/metamanager.h"
#include "combat/boss/ShooterCntrl.h"
#include "combat/gun/planegunmanager.h"
#include "engine/core/Debug.h"
#include "engine/core/Lookup.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/CheckedIndex.h"
#include "foundation/DebugLockSession.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/sdk/pluginScript.h"
#include "foundation/ui/PopupManager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ui/ArmoryItemPanel.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/catalogue/GunDataClass.h"
#include "progression/catalogue/RocketDataClass.h"
#include "progression/loot/LootManager.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatsPanelUI.h"
#include "progression/upgradestats/ui/MainMenuCardsVisibilityController.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/shopmanager.h"
#include "shop/stage/shopObj.h"

ENG_COMPONENT(ArmoryUI, eng::Behaviour)
ENG_FIELDS(ArmoryUI, menuPanel, armoryPanel, armoryInfoPanel, armoryCashText, isArmoryUnlocked, armoryButton,
           armoryLockButton, armoyLockIndicator, skinButton, rewardButton, skinPanel, PopupButton, rocketUnlockedtext,
           planeUnlockedtext, gunUnlockedtext, armoryItem, newItemIndicator, upgradeIndicator, menuItems,
           MoneyFillParticle, moneyFillSlider, isInfoPanelOpen, vM, isHangarOpen, SpecialPlanes,
           currentArmoryCategoryNo, canVibrate, isAnimating, inputBlockLimit, menuItemPanel, iapCanvas, eventSystem,
           lootM, cashPanel, winlootBoxSlider, rocketItems, planeItems, gunItems, Pc, rC, planeGunM, armoryData,
           armorySave, CurrentArmoryItem, currentRocketNo, unlockedRockets, currentPlaneNo, unlockedPlanes,
           currentGunNo, unlockedGuns)
ENG_METHODS(ArmoryUI, CheckCardsEconomy, CheckMenuEconomy, ReloadLootBox, SetArmoryUICanvasSortOrder, GetArmoryData,
            GetPlaneAbilities, GetRocketAbilities, GetGunAbilities, EquipItem, SetMainMenuCardsVisible, StartGame,
            OpenArmoryButton, OpenArmory, LoadOutButton, CloseArmory, CloseArmoryItemPanel, MoveArmoryInventory,
            UpgradeCurrentArmoryItem, LevelUpAnimation, UnlockRvItem, ReduceCash, OpenSkins, CloseSkins,
            RefreshGreenBombPresentation, ShowMoneyToolTip)

namespace {

// The card of an item when the scene has one, else the catalogue's title.
std::string ItemName(const std::vector<eng::Ref<ArmoryItem>>& cards, const ArmoryDataStorage* catalogue, int category,
                     int index) {
  // A missing card or an index outside the list falls through to the catalogue, and without a
  // catalogue the name is empty.
  if (index >= 0 && index < static_cast<int>(cards.size()))
    if (const ArmoryItem* card = cards[static_cast<std::size_t>(index)].get()) return card->itemName;
  return catalogue ? catalogue->Title(category, index) : std::string();
}

// Moves the equipped mark of one category's cards from `equipped` to i.
void MoveMark(std::vector<eng::Ref<ArmoryItem>>& cards, int& equipped, int i) {
  // Gives null for an index outside the list, so an equipped index of -1 or one without a card
  // simply has no mark to move.
  auto card = [&](int n) -> ArmoryItem* {
    return n >= 0 && n < static_cast<int>(cards.size()) ? cards[static_cast<std::size_t>(n)].get() : nullptr;
  };
  // The old mark is cleared before the new one is set. In the reverse order, equipping the item
  // that is already equipped would leave it unmarked.
  if (ArmoryItem* old = card(equipped)) old->DeSelectItem();
  equipped = i;
  if (ArmoryItem* now = card(i)) now->SelectItem();
}

}  // namespace

// The order matters: the bomb order is settled first, then the cards receive their references,
// then the equipped indices are read, and only after that are the cards checked and the abilities
// pushed, since the ability getters index the store by those indices.
void ArmoryUI::Start() {
  if (!vM) vM = VibrationManager::instance.get();
  if (ArmoryDataSaver* store = armorySave.get()) store->ApplyGreenBombOrderIfNeeded();
  IngameUI* hud = IngameUI::Instance.get();
  // The loadout cards in menuItems are separate objects from the grid cards, so they need the same
  // links.
  for (auto* list : {&rocketItems, &planeItems, &gunItems, &menuItems})
    for (const auto& ref : *list)
      if (ArmoryItem* card = ref.get()) {
        card->armoryData = armoryData;
        card->armorySave = armorySave;
        card->armoryUI = this;
        card->UI = hud;
      }
  GetArmoryData();
  CheckArmoryButton();
  SetArmoryHeaders();
  if (ArmoryDataSaver* store = armorySave.get()) store->LoadnewlyUnlockedCards(rocketItems, planeItems, gunItems);
  CheckPlaneItems();
  GetPlaneAbilities();
  CheckRocketItems();
  GetRocketAbilities();
  CheckGunItems();
  GetGunAbilities();
  if (eng::Button* tip = PopupButton.get()) tip->onClick.AddListener(eng::Bind(this, &ArmoryUI::ShowMoneyToolTip));
  CheckArrival();
  CheckIndicators();
  EnableMenuItems();
  CheckCloseIndi();
  CheckPremiumPlane();
  // Comes last so that no earlier step of Start can show something again after the hiding.
  if (IsAttackLevelUiMode()) HideArmoryUiForAttackLevel();
}

void ArmoryUI::OnEnable() {
  OV_RemoteConfigHelper::OnRemoteReady += eng::Bind(this, &ArmoryUI::RefreshGreenBombPresentation);
}

void ArmoryUI::OnDisable() {
  OV_RemoteConfigHelper::OnRemoteReady -= eng::Bind(this, &ArmoryUI::RefreshGreenBombPresentation);
}

// Remote values can arrive after Start, so the bomb part of its work is repeated: reorder the
// store, read the equipped index again, then recheck the cards and push the bomb's stats.
void ArmoryUI::RefreshGreenBombPresentation() {
  ArmoryDataSaver* store = armorySave.get();
  if (!store) return;
  store->ApplyGreenBombOrderIfNeeded();
  if (rocketItems.empty()) return;
  GetArmoryData();
  // With no unlocked list in the store there is nothing to check the bomb cards against, so they
  // are left alone.
  if (store->rocket.totalUnlockedList.empty()) return;
  CheckRocketItems();
  GetRocketAbilities();
  // Loadout slots are numbered by category, so slot 0 is the bomb's and the plane and gun slots
  // need no refresh.
  if (!menuItems.empty()) SetMenuItem(0);
}

void ArmoryUI::ShowMoneyToolTip() {
  const eng::Button* tip = PopupButton.get();
  if (!tip) return;
  // The tooltip is placed 40 units above the button's position.
  if (PopupManager* popups = PopupManager::Instance())
    popups->ToolTip(PopupManager::PopupType::ToolTipMoney, tip->transform()->position() + eng::Vec3(0, 40, 0));
}

void ArmoryUI::Update() {
  // Developer key, only in a session the debug lock has unlocked: K re-checks
  // every card's buttons.
  if (DebugLockSession::IsUnlocked() && eng::Input::GetKeyDown(eng::KeyCode::K)) CheckCardsEconomy();
  eng::Text* label = armoryCashText.get();
  if (!label) return;
  const bool open = (armoryPanel && armoryPanel->activeSelf()) || (armoryInfoPanel && armoryInfoPanel->activeSelf());
  const IngameUI* hud = IngameUI::Instance.get();
  // The label is rewritten only while the armory or its info panel is open and the cash differs
  // from what was last written, which avoids building a string every frame. A change made while
  // both are closed is picked up on the next open frame.
  if (!open || !hud || hud->cashPref == shownCash_) return;
  shownCash_ = hud->cashPref;
  label->text = std::to_string(shownCash_);
}

void ArmoryUI::CheckArmoryButton() {
  auto show = [](const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
  };
  // An attack level locks the armory whatever the player's level and hides both the open and the
  // locked button.
  if (IsAttackLevelUiMode()) {
    isArmoryUnlocked = false;
    show(armoryButton, false);
    show(armoryLockButton, false);
    show(skinButton, false);
    show(rewardButton, false);
    SetMainMenuCardsVisible(false);
    return;
  }
  // GetLevel counts from zero here: a value of 2 gives n = 3 and opens the armory, and 3 gives n =
  // 4 and adds the reward button.
  const int n = IngameUI::GetLevel() + 1;
  // Below the armory's level the menu cards still appear if the upgrade-stats feature is on; from
  // n = 3 they appear regardless.
  bool cards = UpgradeStatsManager::IsFeatureEnabled();
  if (n >= 3) {
    show(armoryButton, true);
    show(armoryLockButton, false);
    isArmoryUnlocked = true;
    show(skinButton, true);
    cards = true;
  }
  SetMainMenuCardsVisible(cards);
  if (n >= 4) show(rewardButton, true);
}

void ArmoryUI::SetMainMenuCardsVisible(bool visible) {
  // When the visibility controller exists it takes over completely, and the panels below are not
  // touched from here.
  if (MainMenuCardsVisibilityController* cards = MainMenuCardsVisibilityController::Instance.get()) {
    cards->SetVisible(visible);
    return;
  }
  if (menuItemPanel) menuItemPanel->SetActive(visible);
  const IngameUI* hud = IngameUI::Instance.get();
  // The stats cards stay hidden while the plane upgrade panel is open, even if the menu cards are
  // asked to be visible.
  const bool planeUpgradeOpen = hud && hud->PlaneUpgradePanel && hud->PlaneUpgradePanel->activeInHierarchy();
  const bool showStats = visible && UpgradeStatsManager::IsFeatureEnabled() && !planeUpgradeOpen;
  // The search includes inactive panels, since a hidden one could not be shown again otherwise;
  // the scene test keeps panels of other loaded scenes out of it.
  for (GlobalUpgradeStatsPanelUI* panel : eng::Object::FindObjectsOfType<GlobalUpgradeStatsPanelUI>(true)) {
    if (!(panel->gameObject()->scene() == gameObject()->scene())) continue;
    panel->gameObject()->SetActive(showStats);
    if (showStats) panel->RefreshAllCards();
  }
}

void ArmoryUI::StartGame() {
  // The start buttons are hidden before the menu panel is switched off, and only where the HUD
  // asks for the boss-level layout.
  const IngameUI* hud = IngameUI::Instance.get();
  if (hud && hud->ShouldUseBossStartButtonOnlyUi())
    for (GlobalUpgradeStatsPanelUI* panel : eng::Object::FindObjectsOfType<GlobalUpgradeStatsPanelUI>(true))
      if (panel->gameObject()->scene() == gameObject()->scene()) panel->HideStartButtonImmediate();
  if (menuPanel) menuPanel->SetActive(false);
  if (iapCanvas && iapCanvas->menuPanel) iapCanvas->menuPanel->SetActive(false);
}

// Copies the store's state into this screen's own fields. The copies do not follow the store by
// themselves, so this has to run again after the store changes on its own, as after a reorder.
void ArmoryUI::GetArmoryData() {
  const ArmoryDataSaver* store = armorySave.get();
  if (!store) return;
  currentRocketNo = store->rocket.currentRocketNo;
  unlockedRockets = store->rocket.totalUnlocked;
  currentPlaneNo = store->plane.currentPlaneNo;
  unlockedPlanes = store->plane.totalUnlocked;
  currentGunNo = store->gun.currentGunNo;
  unlockedGuns = store->gun.totalUnlocked;
}

void ArmoryUI::GetPlaneAbilities() {
  const ArmoryDataSaver* store = armorySave.get();
  planeCntrlr* plane = Pc.get();
  if (!store || !plane) return;
  // An index outside the saved list yields null, and the plane then keeps the stats it had.
  const ArmoryDataSaver::PlaneAbilities* v =
      CheckedIndex::At(store->planeAbilities, currentPlaneNo, "planeAbilities", this);
  if (!v) return;
  int bombPowerBonus = 0;
  int extraBombs = 0;
  // The bomb bonuses count only under the plane upgrade rework; otherwise both are passed as zero
  // even if the store holds values.
  if (const ArmoryDataStorage* catalogue = armoryData.get(); catalogue && catalogue->UsePlaneUpgradeRework()) {
    bombPowerBonus = eng::RtMath::SaturatingToInt(v->bombPower);
    extraBombs = eng::RtMath::SaturatingToInt(v->extraBombs);
  }
  plane->GetAbilities(v->Hp, v->maxCapacity, bombPowerBonus, extraBombs);
}

// The stack gets a mix of sources: power and start count from the store, accuracy and critical hit
// from the catalogue entry. Without that entry the last two are zero but the stack is still
// updated.
void ArmoryUI::GetRocketAbilities() {
  newrocketContrlr* stack = rC.get();
  const ArmoryDataSaver* store = armorySave.get();
  if (!stack || !store) return;
  const ArmoryDataSaver::RocketAbilities* v =
      CheckedIndex::At(store->rocketAbilities, currentRocketNo, "rocketAbilities", this);
  if (!v) return;
  float accuracy = 0;
  float criticalHit = 0;
  if (ArmoryDataStorage* catalogue = armoryData.get()) {
    if (const RocketDataClass* bomb = CheckedIndex::Get(catalogue->rockets, currentRocketNo, "rockets", this)) {
      accuracy = bomb->abilities.accuracy;
      criticalHit = static_cast<float>(bomb->abilities.criticalHit);
    }
  }
  stack->GetAbilities(v->power, v->startCount, accuracy, criticalHit);
}

void ArmoryUI::GetGunAbilities() {
  planegunmanager* gun = planeGunM.get();
  const ArmoryDataSaver* store = armorySave.get();
  ArmoryDataStorage* catalogue = armoryData.get();
  // Unlike for bombs, the catalogue is required here: without it, or without the gun's entry, the
  // gun keeps its previous stats.
  if (!gun || !store || !catalogue) return;
  const GunDataClass* item = CheckedIndex::Get(catalogue->guns, currentGunNo, "guns", this);
  const ArmoryDataSaver::GunAbilities* v = CheckedIndex::At(store->gunAbilities, currentGunNo, "gunAbilities", this);
  if (!item || !v) return;
  // The store's values are the catalogue's raised once per saved level:
  // the fire rate by the fire-rate upgrade, the damage by the damage upgrade.
  gun->GetAbilities(v->fireRate, static_cast<float>(item->abilities.fireRange), v->Damage,
                    static_cast<float>(item->abilities.criticalHit), item->abilities.accuracy);
}

// With save false the mark and currentRocketNo move but the store is not written, which suits
// showing a state the store already holds. The plane and gun versions below work the same way.
void ArmoryUI::SelectRocketItem(int i, bool save) {
  MoveMark(rocketItems, currentRocketNo, i);
  if (ArmoryDataSaver* store = armorySave.get(); store && save) store->SetCurrentRocket(i);
}

void ArmoryUI::SelectPlaneItem(int i, bool save) {
  MoveMark(planeItems, currentPlaneNo, i);
  if (ArmoryDataSaver* store = armorySave.get(); store && save) store->SetCurrentPlane(i);
}

void ArmoryUI::SelectGunItem(int i, bool save) {
  MoveMark(gunItems, currentGunNo, i);
  if (ArmoryDataSaver* store = armorySave.get(); store && save) store->SetCurrentGun(i);
}

void ArmoryUI::EquipItem() {
  ArmoryItem* item = CurrentArmoryItem.get();
  if (!item) {
    eng::Debug::LogWarning("ArmoryUI:: EquipItem without a current item; nothing is equipped.");
    return;
  }
  ArmoryDataSaver* store = armorySave.get();
  // The card equips itself first and its result picks the branch: 1 for a plane, 2 for a gun,
  // anything else for a bomb. The branches use the current indices, so those must be up to date
  // when the call returns.
  switch (item->EquipItem()) {
    case 1:
      if (shopmanager* shop = store ? store->sM.get() : nullptr) shop->UnlockJet(currentPlaneNo);
      GetPlaneAbilities();
      // The bomb's stats are pushed again after the plane's, because the plane's own stats can
      // carry a bomb power bonus and extra bombs.
      GetRocketAbilities();
      break;
    case 2:
      // A level with a plane gun takes the gun there; a boss level's shooter
      // reads the equipped index from the store, which now holds it.
      if (planegunmanager* gun = store ? store->planegM.get() : nullptr)
        gun->ChangeGun(currentGunNo);
      else if (ShooterCntrl* shooter = store ? store->sC.get() : nullptr)
        shooter->SetGuns(true);
      GetGunAbilities();
      break;
    default:
      if (newrocketContrlr* stack = rC.get()) {
        // The stack changes to the new bomb before its variants are set and its stats pushed, so
        // both apply to that bomb.
        stack->ChangeRocket(currentRocketNo);
        stack->SetROcketVariants();
      }
      GetRocketAbilities();
      break;
  }
  // Read after the switch, so the page's buttons show the card's state as equipping left it.
  if (ArmoryItemPanel* page = armoryItem.get()) page->SetEquipItemButtons(item->isSelectd, item);
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    const IngameUI* hud = IngameUI::Instance.get();
    analytics->ItemEquipped(item->itemName, item->newcategoryName, hud ? hud->levelNoPref : IngameUI::GetLevel());
  }
}

std::string ArmoryUI::GetBombItemEvent() const {
  const ArmoryDataSaver* store = armorySave.get();
  // The store's index is preferred over the local copy, which may lag behind it; the copy serves
  // when there is no store. The plane and gun versions do the same.
  return ItemName(rocketItems, armoryData.get(), 0, store ? store->rocket.currentRocketNo : currentRocketNo);
}

std::string ArmoryUI::GetPlaneItemEvent() const {
  const ArmoryDataSaver* store = armorySave.get();
  return ItemName(planeItems, armoryData.get(), 1, store ? store->plane.currentPlaneNo : currentPlaneNo);
}

std::string ArmoryUI::GetGunItemEvent() const {
  const ArmoryDataSaver* store = armorySave.get();
  return ItemName(gunItems, armoryData.get(), 2, store ? store->gun.currentGunNo : currentGunNo);
}

// Re-evaluates every place that offers an upgrade: unlocked grid cards, loadout cards, premium
// planes and the open item page. Without a store the grid cards are skipped, while the loadout
// cards and an open page are still checked.
void ArmoryUI::CheckCardsEconomy() {
  const ArmoryDataSaver* store = armorySave.get();
  // ListOf has to return a list for each of the three categories, as the result is dereferenced
  // untested here.
  for (int c = 0; c < 3; ++c)
    for (const auto& ref : *ListOf(c))
      if (ArmoryItem* card = ref.get(); card && store && store->IsUnlocked(c, card->itemIndex)) card->CheckCardVal();
  CheckMenuEconomy();
  const ABmanager* ab = ABmanager::Instance.get();
  // Premium planes are checked separately because the loop above passes over planes that are still
  // locked. An index from the purchase list that has no card is ignored.
  if (store && store->iapData && ab && ab->CheckPremiumPlaneGroup())
    for (int plane : store->iapData->GetIapPlaneList())
      if (plane >= 0 && plane < static_cast<int>(planeItems.size()))
        if (ArmoryItem* card = planeItems[static_cast<std::size_t>(plane)].get()) card->CheckCardVal();
  if (isInfoPanelOpen)
    if (ArmoryItem* item = CurrentArmoryItem.get()) {
      // The card's values are refreshed before the page is reopened on it, so that the page is
      // filled from current numbers.
      item->CheckCardVal();
      item->OpenArmoryIventory();
    }
  CheckRVSkips();
}

void ArmoryUI::CheckMenuEconomy() {
  for (const auto& ref : menuItems)
    if (ArmoryItem* card = ref.get()) card->CheckCardVal();
}

void ArmoryUI::SetArmoryUICanvasSortOrder(bool v) {
  // The high order lifts the armory above canvases with a lower one; passing false puts it back to
  // 30.
  if (auto* canvas = GetComponent<eng::Canvas>()) canvas->sortingOrder = v ? 3333 : 30;
}

// Takes the card whose count has changed as the source and copies that count to the other cards of
// the same item. For plane 2 these are loadout slot 1 if it holds that plane, the card on the open
// page and entry 2 of planeItems.
void ArmoryUI::UpdateItemOfUI(ArmoryItem* item) {
  if (!item) return;
  // Leaves out the source itself, so it is not updated from its own value, and needs both category
  // and index to match, because indices repeat between categories.
  auto same = [item](const ArmoryItem* other) {
    return other && other != item && other->categoryNo == item->categoryNo && other->itemIndex == item->itemIndex;
  };
  if (item->categoryNo >= 0 && item->categoryNo < static_cast<int>(menuItems.size()))
    if (ArmoryItem* loadout = menuItems[static_cast<std::size_t>(item->categoryNo)].get(); same(loadout)) {
      loadout->currentCard = item->currentCard;
      loadout->UpdateCards2();
    }
  // The page's card is touched only while the page is open; it is then redrawn to show the new
  // count.
  if (ArmoryItem* current = CurrentArmoryItem.get(); isInfoPanelOpen && same(current)) {
    current->currentCard = item->currentCard;
    current->UpdateCards2();
    current->OpenArmoryIventory();
  }
  if (std::vector<eng::Ref<ArmoryItem>>* list = ListOf(item->categoryNo))
    if (item->itemIndex >= 0 && item->itemIndex < static_cast<int>(list->size()))
      if (ArmoryItem* grid = (*list)[static_cast<std::size_t>(item->itemIndex)].get(); same(grid)) {
        grid->currentCard = item->currentCard;
        grid->UpdateCards2();
      }
  // Runs after the copies, so that the upgrade buttons are judged by the new counts on every card.
  CheckCardsEconomy();
}

void ArmoryUI::ReloadLootBox() {
  const ArmoryDataSaver* store = armorySave.get();
  const shopmanager* shop = store ? store->sM.get() : nullptr;
  // The shop's crate and the loot manager's box are reset independently, so either may be absent.
  if (shopObj* stage = shop ? shop->sO.get() : nullptr) stage->ResetCrate();
  if (LootManager* loot = lootM.get()) loot->ResetLootBox();
}

// ---- what the armory reads of the level around it ------------------------------------------

bool ArmoryUI::IsAttackLevelUiMode() const {
  if (const gamemanager* gm = gamemanager::Instance.get()) return gm->isAttackGame;
  return false;
}

ArmoryUI* ArmoryUI::Current() {
  // The instance is found through the HUD, so callers get null where the level has no HUD or the
  // HUD has no armory.
  const IngameUI* hud = IngameUI::Instance.get();
  return hud ? hud->armorUI.get() : nullptr;
}

bool ArmoryUI::HoldsSkipTickets() {
  const gamemanager* gm = gamemanager::Instance.get();
  return gm && gm->HasSkipIts();
}

int ArmoryUI::HudLevelNo() {
  const IngameUI* hud = IngameUI::Instance.get();
  // The HUD's own number wins while a HUD exists; otherwise the saved level is used.
  return hud ? hud->levelNoPref : IngameUI::GetLevel();
}

void ArmoryUI::SetLevelControlsEnabled(bool enabled) {
  gamemanager* gm = gamemanager::Instance.get();
  if (!gm) return;
  if (enabled)
    gm->EnableAll();
  else
    gm->DisableAll();
}

void ArmoryUI::DisableLevelControllers() {
  if (gamemanager* gm = gamemanager::Instance.get()) gm->DisableControllers();
}

void ArmoryUI::CheckMenuSkipIts() {
  if (gamemanager* gm = gamemanager::Instance.get()) gm->CheckMenuSkipIts();
}

void ArmoryUI::SetCurrencyLayout(bool armory) {
  const IngameUI* hud = IngameUI::Instance.get();
  // The two flags are opposites: armory true passes false, true, and armory false passes true,
  // false.
  if (metamanager* meta = hud ? hud->metaM.get() : nullptr) meta->EnableCashObj(!armory, armory);
}

void ArmoryUI::SetSkipItsLayout(bool armory) {
  if (IngameUI* hud = IngameUI::Instance.get()) hud->UpdateSkipItsPos(armory);
}

// Reading the request also consumes it, so one request leads to one arrival. An attack level
// clears it as well but reports none, which keeps the request from surfacing in a later level.
bool ArmoryUI::TakeArrivalRequest() {
  if (IsAttackLevelUiMode()) {
    IngameUI::showAds = false;
    return false;
  }
  if (!IngameUI::showAds) return false;
  IngameUI::showAds = false;
  return true;
}

void ArmoryUI::LandInBaseIfDue() {
  if (!metamanager::hangerForceLand) return;
  // Cleared before the checks below, so the landing is attempted once even if no base manager is
  // found.
  metamanager::hangerForceLand = false;
  IngameUI* hud = IngameUI::Instance.get();
  metamanager* meta = hud ? hud->metaM.get() : nullptr;
  // A true result from UnlockBaseLevel ends the attempt here, without the loading panel or the
  // forced landing.
  if (!meta || meta->UnlockBaseLevel()) return;
  // The HUD needs no test of its own, since a base manager can only have come from an existing
  // one. The loading panel goes up first so that it is already active when the landing starts.
  if (hud->loadingPanel) hud->loadingPanel->SetActive(true);
  meta->ForceLandBase();
}
