/*
 * Drives one armory card from the saved progress of its item: level, price and cards are read into
 * fields, the button rules turn those fields into visible widgets, and taps lead to a cash
 * payment, a reward video or the item page. Level and cards must be loaded before EnableItem,
 * which looks up the price by level and picks the buttons from the card counts. The cash and the
 * video path both end in UpgradeItem, which saves the result, followed by LevelUpgraded for the
 * animation. A loadout card and a grid card can show the same item, so a level-up on one is passed
 * on to the other.
 */
#include "progression/armory/ArmoryItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryCardRules.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/armory/NeedCardsOpener.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/catalogue/GunDataClass.h"
#include "progression/catalogue/PlaneDataClass.h"
#include "progression/catalogue/RocketDataClass.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(ArmoryItem, eng::Behaviour)
ENG_FIELDS(ArmoryItem, Variation, itemBorderImg, itemIndex, categoryNo, isItemActive, ItemName, itemName, categoryName,
           ItemImg, lockObj, BaseLockobj, LevelLockobj, currentLevel, LevelNoObj, levelNoText, unlockedSprite,
           unlockedTextColor, canUpgrade, currentPrice, cashButton, cashText, isRv, RvObj, NewRVBtn, SkipObj,
           UnlockSkipObj, NewSkinObj, currentCard, totalCard, cardFiller, cardsButton, cardText, isSelectd, SelectedObj,
           selectedSprite, abilities, UpgradedAbilities, isAnimating, itemContainer, borderFill, UI, armoryUI,
           armorySave, armoryData, isLoadoutItem, referenceArmory, isIapItem, upgradeButton, UnlockFuncButton,
           isRvLocked, GunDamage, shineImg, canShine)
ENG_METHODS(ArmoryItem, SelectItem, DeSelectItem, UpgardeLevel, PurchaseCards, UnlockRVItem, OpenArmoryIventory,
            ItemOpenedEvent, UpgardeButtonAnim, ShineAnim)

namespace {

// Skips an unset reference, so a card may leave out widgets it has no use for.
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

bool HoldsSkipTickets() { return ArmoryUI::HoldsSkipTickets(); }

// Null while no ABmanager instance exists; callers test it first and then treat the switch as off.
const ABmanager* Ab() { return ABmanager::Instance.get(); }

}  // namespace

std::string_view ArmoryItem::CategoryText(int category) {
  switch (category) {
    case 0: return "Bombs";
    case 1: return "Planes";
    case 2: return "Guns";
    default: return {};
  }
}

// The singular form is also the prefix of ad locations and transaction labels, such as
// "BombLevelUp" and "BombUpgrade", so changing a text here renames those as well.
std::string_view ArmoryItem::CategoryName(int category) {
  switch (category) {
    case 0: return "Bomb";
    case 1: return "Plane";
    case 2: return "Gun";
    default: return {};
  }
}

void ArmoryItem::Awake() {
  // The lock label the item unlocks by.
  if (isIapItem) {
    Show(LevelLockobj, false);
  } else {
    // Exactly one of the two lock labels shows on a regular item; without an ABmanager it is the
    // base-level one.
    const bool levelLocks = Ab() && Ab()->EquipLockLevelsEnabled();
    Show(LevelLockobj, levelLocks);
    Show(BaseLockobj, !levelLocks);
  }
  categoryName = std::string(CategoryName(static_cast<int>(Variation)));
  newcategoryName = categoryName + "s";
}

void ArmoryItem::OnEnable() { pS = pluginScript::Instance.get(); }

// Falls back to the catalogue title until a display name has been set.
const std::string& ArmoryItem::ShownName() const { return shownName_.empty() ? itemName : shownName_; }

// The assigned HUD wins over the global instance. With neither, the balance counts as 0, so a
// price above 0 is then out of reach for cash.
int ArmoryItem::HudCash() const {
  if (const IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get()) return hud->cashPref;
  return 0;
}

// Unlike the cash, the level has a saved copy to fall back on when there is no HUD.
int ArmoryItem::HudLevel() const {
  if (const IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get()) return hud->levelNoPref;
  return eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
}

// ---- set-up and display --------------------------------------------------------------------

void ArmoryItem::SetItemVales() {
  // Comes first because the loads below address the store and the catalogue by categoryNo. The
  // level must likewise precede the cards, whose need depends on it. The price is not loaded here;
  // EnableItem does that.
  categoryNo = static_cast<int>(Variation);
  GetCurrentLevel();
  ApplyItemPresentationFromData();
  GetCardsData();
  GetAbilities();
}

void ArmoryItem::ApplyItemPresentationFromData() {
  const ArmoryDataStorage* catalogue = armoryData.get();
  // An index outside the catalogue leaves the card's present name and picture untouched.
  if (!catalogue || itemIndex < 0 || itemIndex >= catalogue->ItemCount(categoryNo)) return;
  const std::string title = catalogue->Title(categoryNo, itemIndex);
  eng::Ref<eng::Sprite> img;
  if (categoryNo == 0) img = catalogue->rockets[static_cast<std::size_t>(itemIndex)]->Img;
  if (categoryNo == 1) img = catalogue->planes[static_cast<std::size_t>(itemIndex)]->Img;
  if (categoryNo == 2) img = catalogue->guns[static_cast<std::size_t>(itemIndex)]->Img;
  itemName = title;
  shownName_ = catalogue->DisplayName(categoryNo, itemIndex);
  if (ItemName) ItemName->text = shownName_;
  // An entry without a picture keeps the sprite the card already has.
  if (ItemImg && img) ItemImg->sprite = img;
}

void ArmoryItem::GetCurrentLevel() {
  if (ArmoryDataSaver* store = armorySave.get()) currentLevel = store->GetArmoryItemLevel(categoryNo, itemIndex);
  // Levels are stored from 0 and shown from 1: a stored level of 3 reads "Lv 4".
  if (levelNoText) levelNoText->text = "Lv " + std::to_string(currentLevel + 1);
}

// The price belongs to currentLevel, so this has to run again after each change of level. Without
// a store the old price stays and is shown.
void ArmoryItem::GetCashData() {
  if (const ArmoryDataSaver* store = armorySave.get())
    currentPrice = store->GetItemsCashData(categoryNo, itemIndex, currentLevel);
  if (cashText) cashText->text = std::to_string(currentPrice);
}

void ArmoryItem::GetCardsData() {
  if (ArmoryDataSaver* store = armorySave.get()) currentCard = store->GetItemCurrentCards(categoryNo, itemIndex);
  RefreshCardText();
}

int ArmoryItem::GetBombsTotalCrads() const {
  const ArmoryDataSaver* store = armorySave.get();
  if (!store) return 0;
  // With ProgSet on, a bomb's need depends on the item as well as the level; planes and guns go by
  // level alone.
  if (categoryNo == 0 && Ab() && Ab()->ProgSet()) return store->GetItemTotalCards(currentLevel, itemIndex);
  return store->GetItemTotalCards(currentLevel);
}

// Recomputes the need from currentLevel and then redraws from it. With 12 cards held and 10
// needed, the text is "12/10", the bar is full and excessCards is 2. It overwrites totalCard, so a
// caller that still wants the old need must copy it beforehand.
void ArmoryItem::RefreshCardText() {
  totalCard = GetBombsTotalCrads();
  if (cardText) {
    cardText->text = ArmoryCardRules::CardText(currentCard, totalCard);
    // Counts of three digits or more need more room. The sizing is not switched back when the
    // count drops again.
    if (currentCard >= 100) cardText->enableAutoSizing = true;
  }
  if (cardFiller) cardFiller->fillAmount = ArmoryCardRules::CardFill(currentCard, totalCard);
  excessCards = ArmoryCardRules::ExcessCards(currentCard, totalCard);
}

void ArmoryItem::UnlockItem() {
  for (const auto& o : lockObj) Show(o, false);
  Show(LevelNoObj, true);
  if (itemBorderImg && unlockedSprite) itemBorderImg->sprite = unlockedSprite;
  if (ItemName) ItemName->color = unlockedTextColor;
}

// Premium planes and regular items hang on separate switches, and with no ABmanager both count as
// off.
bool ArmoryItem::VideoAccessSwitchOn() const {
  const ABmanager* ab = Ab();
  if (!ab) return false;
  return isIapItem ? ab->CheckPlaneRV() : ab->CheckItemRVaccess();
}

// The result is true while access is missing, the opposite of what the name suggests. A plane
// above index 4 has a second source: if the store does not list plane 6 as purchased but
// IapUnlockedPlanes contains 6, the answer is false, meaning it is owned. With no store nothing is
// reported as missing.
bool ArmoryItem::CheckItemPurchasedByIndex() const {
  const ArmoryDataSaver* store = armorySave.get();
  if (!store) return false;
  if (categoryNo == 1 && itemIndex > 4 && !store->CheckItemPurchased(1, itemIndex)) {
    if (const IapDataSaver* iap = store->iapData.get()) {
      const auto& owned = iap->iapData.IapUnlockedPlanes;
      if (std::find(owned.begin(), owned.end(), itemIndex) != owned.end()) return false;
    }
  }
  return !store->CheckItemPurchased(categoryNo, itemIndex);
}

// The price is loaded before CheckCardVal, which compares the cash with it. With the video-access
// switch off the method ends early and leaves the upgrade and unlock buttons as they are. Loadout
// cards pass dontUnlock as true, which leaves the lock objects, border and name color alone.
void ArmoryItem::EnableItem(bool dontUnlock) {
  if (!dontUnlock) UnlockItem();
  GetCashData();
  CheckCardVal();
  isItemActive = true;
  pS = pluginScript::Instance.get();
  categoryName = std::string(CategoryName(static_cast<int>(Variation)));
  newcategoryName = categoryName + "s";
  if (!VideoAccessSwitchOn()) return;
  if (CheckItemPurchasedByIndex()) {
    Show(upgradeButton, false);
    Show(UnlockFuncButton, true);
    isRvLocked = true;
    // The unlocked count bounds crate sizes: a card waiting for its video
    // takes itself out of it once, however often it is enabled.
    if (!isIapItem && !unlockCountLowered_) {
      // The floor of 0 keeps the count from going negative. The flag set below also tells
      // GrantRVItem that it has one to give back.
      if (ArmoryDataSaver* store = armorySave.get())
        store->totalItemsUnlocked = std::max(store->totalItemsUnlocked - 1, 0);
      unlockCountLowered_ = true;
    }
    Show(UnlockSkipObj, HoldsSkipTickets());
  } else {
    Show(UnlockFuncButton, false);
    Show(upgradeButton, true);
  }
}

void ArmoryItem::SelectItem() {
  for (const auto& o : SelectedObj) Show(o, true);
  if (itemBorderImg && selectedSprite) itemBorderImg->sprite = selectedSprite;
  isSelectd = true;
}

// Goes back to the unlocked border, not the locked one, since an item that was equipped is already
// unlocked.
void ArmoryItem::DeSelectItem() {
  for (const auto& o : SelectedObj) Show(o, false);
  if (itemBorderImg && unlockedSprite) itemBorderImg->sprite = unlockedSprite;
  isSelectd = false;
}

// Works from currentCard, totalCard and currentPrice as they stand, so refresh those first. It is
// the place where canUpgrade and isRv are derived, and it must run again after a change of cards,
// level, price or cash, or the buttons show an old state.
void ArmoryItem::CheckCardVal() {
  const bool showRv = Ab() && Ab()->ShowRVUpgrade();
  const ArmoryCardRules::UpgradeButtons b = ArmoryCardRules::ButtonsFor(currentCard, totalCard, HudCash(), currentPrice,
                                                                        showRv, HoldsSkipTickets(), isLoadoutItem);
  Show(cardsButton, b.cardsButton);
  Show(cashButton, b.cashButton);
  Show(RvObj, b.rvObj);
  Show(NewRVBtn, b.newRvBtn);
  Show(SkipObj, b.skipObj);
  Show(NewSkinObj, b.skipObj);
  canUpgrade = b.canUpgrade;
  isRv = b.isRv;
  if (b.shine)
    EnableCashShine();
  else
    DisableCashShine();
}

void ArmoryItem::EnableCashButton() { CheckCardVal(); }

// Updates the ticket icons after the ticket count changed, without redoing the button choice.
// Outside the video path nothing needs changing, as CheckCardVal has already hidden them there.
void ArmoryItem::CheckSkipItsObj() {
  const bool on = HoldsSkipTickets();
  if (isRv) {
    Show(SkipObj, on);
    Show(NewSkinObj, on);
  }
}

// The icon belongs to the video unlock button, so holding tickets is not enough: the item must
// still be waiting for its video.
void ArmoryItem::CheckRvSkip() { Show(UnlockSkipObj, isRvLocked && HoldsSkipTickets()); }

void ArmoryItem::GetAbilities() {
  ArmoryDataSaver* store = armorySave.get();
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!store) return;
  // Only ever lengthens the two lists, filling with 0, so the fixed indexes written below exist
  // even if the scene saved shorter lists.
  auto grow = [this](std::size_t n) {
    if (abilities.size() < n) abilities.resize(n, 0.f);
    if (UpgradedAbilities.size() < n) UpgradedAbilities.resize(n, 0.f);
  };
  switch (categoryNo) {
    case 0: {
      grow(2);
      const auto v = store->GetRocketAbilities(itemIndex);
      abilities[0] = v.power;
      abilities[1] = v.startCount;
      // Bomb power for the next level comes from the store, while the start count rises by a flat
      // step. With a count of 3 and countUpgrade 1 the next value is 4.
      UpgradedAbilities[0] = static_cast<float>(store->NextLevelRocketPower(itemIndex));
      UpgradedAbilities[1] = v.startCount + (catalogue ? static_cast<float>(catalogue->countUpgrade) : 0.f);
      break;
    }
    case 1: {
      // At least two values are kept even if the catalogue reports fewer. The rework layout needs
      // three, so it also requires n to be 3 or more; otherwise index 2 would not be there.
      const int n = catalogue ? std::max(catalogue->GetPlaneAbilityCount(), 2) : 2;
      grow(static_cast<std::size_t>(n));
      const auto v = store->GetPlaneAbilities(itemIndex);
      const bool rework = catalogue && catalogue->UsePlaneUpgradeRework() && n >= 3;
      const float healthUp = catalogue ? static_cast<float>(catalogue->HealthUpgrade) : 0.f;
      abilities[0] = v.Hp;
      // Health grows by a percentage and drops the fraction: 155 Hp with HealthUpgrade 10 gives
      // 170.5, shown as 170. Bomb power, extra bombs and capacity below grow by flat amounts
      // instead.
      UpgradedAbilities[0] = std::trunc(v.Hp + v.Hp * healthUp / 100.f);
      if (rework) {
        abilities[1] = v.bombPower;
        abilities[2] = v.extraBombs;
        UpgradedAbilities[1] = v.bombPower + static_cast<float>(store->GetPlaneBombPowerUpgrade());
        UpgradedAbilities[2] = v.extraBombs + static_cast<float>(store->GetPlaneExtraBombsUpgrade());
      } else {
        abilities[1] = v.maxCapacity;
        UpgradedAbilities[1] = v.maxCapacity + (catalogue ? static_cast<float>(catalogue->capacityUpgrade) : 0.f);
      }
      break;
    }
    case 2: {
      grow(2);
      const auto v = store->GetGunAbilities(itemIndex);
      const float damageUp = catalogue ? static_cast<float>(catalogue->damageUpgrade) : 0.f;
      const float rateUp = catalogue ? static_cast<float>(catalogue->fireRateUpgrade) : 0.f;
      abilities[1] = v.fireRate;
      abilities[0] = std::trunc(v.Damage);
      // GunDamage keeps the fraction while the shown values lose it. Damage 12.5 with
      // damageUpgrade 10 gives a GunDamage of 13.75, shown as a step from 12 to 13. The fire rate
      // also grows by a percentage but is not truncated.
      GunDamage = v.Damage + v.Damage * damageUp / 100.f;
      UpgradedAbilities[0] = std::trunc(GunDamage);
      UpgradedAbilities[1] = v.fireRate + v.fireRate * rateUp / 100.f;
      break;
    }
    default: break;
  }
}

// Follows a level-up, so that the values in use match the new level. A plane refreshes the bomb
// values as well as its own.
void ArmoryItem::UpdateItemAbilities() {
  ArmoryUI* screen = armoryUI.get();
  if (!screen) return;
  switch (categoryNo) {
    case 0: screen->GetRocketAbilities(); break;
    case 1:
      screen->GetPlaneAbilities();
      screen->GetRocketAbilities();
      break;
    case 2: screen->GetGunAbilities(); break;
    default: break;
  }
}

// ---- cards ---------------------------------------------------------------------------------

void ArmoryItem::AddCards(int addVal) {
  currentCard += addVal;
  // The store receives the new total, not the gain, so currentCard must be up to date before cards
  // are added.
  if (ArmoryDataSaver* store = armorySave.get()) store->SetItemCards(categoryNo, itemIndex, currentCard);
  RefreshCardText();
  // The gain may have completed the need, which swaps the progress button for the cash or video
  // button.
  CheckCardVal();
  if (pluginScript* analytics = pS.get())
    analytics->CardTransaction(itemName, categoryName, HudLevel(), addVal, false, currentCard, categoryName + "SHOP");
}

void ArmoryItem::UpdateCards(bool CallEvent) {
  // UpgradeItem has already raised currentLevel, but totalCard still holds the need of the level
  // just finished. It is copied before RefreshCardText replaces it with the next need. With 12
  // cards held and 10 needed, 2 remain and 10 are reported as spent.
  const int spent = totalCard;
  currentCard = std::max(currentCard - spent, 0);
  if (ArmoryDataSaver* store = armorySave.get()) store->SetItemCards(categoryNo, itemIndex, currentCard);
  RefreshCardText();
  if (CallEvent)
    if (pluginScript* analytics = pS.get())
      analytics->CardTransaction(itemName, categoryName, HudLevel(), spent, true, currentCard,
                                 categoryName + "Upgrade");
}

void ArmoryItem::UpdateCards2() { RefreshCardText(); }

void ArmoryItem::PurchaseCards() {
  // Opens the offer only while cards are short and the out-of-currency switch is on.
  if (!ABmanager::NewOutfOfCurrency() || currentCard >= totalCard) return;
  NeedCardsOpener::Open(this, true);
}

// ---- upgrade, unlock, equip ----------------------------------------------------------------

void ArmoryItem::UpgardeLevel() {
  // Ignores taps while the previous level-up is still being shown; UpgardeButtonAnim lifts the
  // block.
  if (isAnimating) return;
  if (!canUpgrade) return;
  // The tap re-checks the cash: the state shown may be older than the balance.
  if (HudCash() >= currentPrice) {
    IngameUI* hud = UI ? UI.get() : IngameUI::Instance.get();
    // UpgradeItem replaces currentPrice with the price of the next level, so the amount to charge
    // and report is copied first.
    const int price = currentPrice;
    // The level reached, as the player reads it: a currentLevel of 3 shows "Lv 4", and the upgrade
    // reports 5. It is computed before UpgradeItem raises currentLevel.
    const int levelShown = currentLevel + 2;
    // One step: the level, the cards and the cash are saved now.
    UpgradeItem();
    if (hud) hud->ReduceCash(price);
    LevelUpgraded();
    if (pluginScript* analytics = pS.get()) {
      analytics->UpgradePurchased(itemName, HudLevel(), levelShown, false, false, categoryName);
      if (hud) analytics->MoneyTransaction(true, price, hud->cashPref, categoryName + "Upgrade", "cash", "NO SHOP");
    }
    return;
  }
  // The balance may have dropped since CheckCardVal last ran, so the flag is set to match the path
  // really taken. The level-up itself waits for RvUpgrade.
  isRv = true;
  admanager::RewardButtonFor(categoryName + "LevelUp", this, &ArmoryItem::RvUpgrade, SkipObj.get());
}

void ArmoryItem::RvUpgrade(bool isSuccess) {
  // A failed video changes nothing, and a reward arriving during a running level-up animation is
  // dropped.
  if (!isSuccess || isAnimating) return;
  const int levelShown = currentLevel + 2;
  UpgradeItem();
  LevelUpgraded();
  if (pluginScript* analytics = pS.get())
    analytics->UpgradePurchased(itemName, HudLevel(), levelShown, true, false, categoryName);
}

void ArmoryItem::UnlockRVItem() {
  const std::string location = isIapItem ? "specialPlaneUnlockRV" : "RVAccess" + itemName;
  admanager::RewardButtonFor(location, this, &ArmoryItem::GrantRVItem, UnlockSkipObj.get());
}

// Records the access, equips the item and then re-enables the card. The order matters: EnableItem
// asks for the access again, and asked too early it would bring the unlock button back.
void ArmoryItem::GrantRVItem(bool isSuccess) {
  if (!isSuccess) return;
  ArmoryDataSaver* store = armorySave.get();
  ArmoryUI* screen = armoryUI.get();
  if (VideoAccessSwitchOn() && store) {
    store->SetRVaccess(categoryNo, itemIndex, screen);
    // Gives back the one that EnableItem took out. A premium plane was never taken out there, so
    // it is counted here for the first time. Clearing the flag keeps a second grant from giving it
    // back again.
    if (unlockCountLowered_ || isIapItem) store->totalItemsUnlocked += 1;
    unlockCountLowered_ = false;
    Show(UnlockFuncButton, false);
    Show(upgradeButton, true);
    isRvLocked = false;
    if (screen) {
      screen->CurrentArmoryItem = this;
      screen->EquipItem();
    }
    if (isIapItem)
      if (IapDataSaver* iap = store->iapData.get()) {
        // Premium planes are also listed in the purchase store, the second source
        // CheckItemPurchasedByIndex reads.
        iap->AddIapUnlockedPlane(itemIndex);
        iap->SaveIapData();
      }
    if (screen) {
      screen->CheckRVSkips();
      screen->CheckCardSkipIts();
    }
  }
  EnableItem(false);
  if (pluginScript* analytics = pS.get())
    analytics->UnlockedItem(itemName, CategoryText(categoryNo), HudLevel(), false);
}

// Takes the same steps as a video grant, but without asking the video-access switch and without
// sending an unlock event.
void ArmoryItem::IapUnlockItem() {
  ArmoryDataSaver* store = armorySave.get();
  ArmoryUI* screen = armoryUI.get();
  if (store) {
    store->SetRVaccess(categoryNo, itemIndex, screen);
    store->totalItemsUnlocked += 1;
  }
  unlockCountLowered_ = false;
  Show(UnlockFuncButton, false);
  Show(upgradeButton, true);
  isRvLocked = false;
  if (screen) {
    screen->CurrentArmoryItem = this;
    screen->EquipItem();
  }
  isItemActive = true;
  EnableItem(false);
}

void ArmoryItem::LevelUpAnimation() {
  ArmoryUI* screen = armoryUI.get();
  if (isAnimating) return;
  // Blocks further level-ups from this card until UpgardeButtonAnim clears it.
  isAnimating = true;
  if (screen) {
    screen->CurrentArmoryItem = this;
    screen->currentArmoryCategoryNo = categoryNo;
  }
}

void ArmoryItem::LevelUpgraded() {
  LevelUpAnimation();
  ArmoryUI* screen = armoryUI.get();
  // Without a screen there is no animation to land, so the end step runs at once; otherwise
  // isAnimating would stay set and the card would refuse later upgrades.
  if (!screen) {
    UpgardeButtonAnim();
    return;
  }
  screen->PlayMoneyFillParticle(cashText.get());
  screen->Vibrate();
  screen->CashSpendSfx();
}

void ArmoryItem::FillBorder() {
  if (!borderFill) return;
  borderFill->gameObject()->SetActive(true);
  borderFill->fillAmount = 1;
}

// Ends what LevelUpgraded began: the card accepts upgrades again and the screen gives input back.
// Leaving out either call would keep the player locked out.
void ArmoryItem::UpgardeButtonAnim() {
  if (borderFill) borderFill->gameObject()->SetActive(false);
  isAnimating = false;
  if (ArmoryUI* screen = armoryUI.get()) screen->EndInputBlock();
}

// The order carries the result. The plane preview is prepared while both ability lists still hold
// the old values, since GetAbilities overwrites them. UpdateCards spends the old need, and
// CheckCardVal follows once price and cards belong to the new level. Cash is not touched here: the
// cash path charges it afterwards, and the video path charges none.
void ArmoryItem::UpgradeItem() {
  ArmoryDataSaver* store = armorySave.get();
  ArmoryUI* screen = armoryUI.get();
  currentLevel += 1;
  // A plane's page counts its values up when the preview swaps its model.
  if (categoryNo == 1 && screen) screen->PreparePlaneAbilityUpgradeAnimation(itemIndex, &abilities, &UpgradedAbilities);
  if (store) store->SetArmoryItemLevel(categoryNo, itemIndex, currentLevel);
  GetCashData();
  UpdateCards(true);
  CheckCardVal();
  GetAbilities();
  if (categoryNo == 1) {
    if (screen) screen->UpdatePlaneAbilityUpgradeNextValues(itemIndex, &UpgradedAbilities);
    if (store) store->TriggerPlaneUpgradeVisualSwap(itemIndex);
  }
  UpdateItemAbilities();
  if (levelNoText) levelNoText->text = "Lv " + std::to_string(currentLevel + 1);
  if (screen) screen->CheckCardsEconomy();
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("LevelUpgrade");
  // Passes the new state to the card's counterpart: a loadout card updates its grid card directly,
  // a grid card goes through the screen's menu item.
  if (isLoadoutItem) {
    if (ArmoryItem* grid = referenceArmory.get()) grid->ReferenceUpgarde(this);
    if (screen) screen->CheckCloseIndi();
    ArmoryUI::CheckMenuSkipIts();
  } else if (screen) {
    screen->UpgradeMenuItem(categoryNo, itemIndex, this);
  }
}

// Goes by Variation, not by categoryNo, and refreshes the menu cards after the selection so that
// they can pick up the new item.
int ArmoryItem::EquipItem() {
  ArmoryUI* screen = armoryUI.get();
  int category = 0;
  switch (Variation) {
    case ItemList::Gun:
      if (screen) screen->SelectGunItem(itemIndex, true);
      category = 2;
      break;
    case ItemList::Plane:
      if (screen) screen->SelectPlaneItem(itemIndex, true);
      category = 1;
      break;
    case ItemList::Bomb:
      if (screen) screen->SelectRocketItem(itemIndex, true);
      category = 0;
      break;
  }
  if (screen) screen->UpdateMenuItems(category);
  return category;
}

// ---- page ----------------------------------------------------------------------------------

void ArmoryItem::OpenArmoryIventory() {
  ArmoryUI* screen = armoryUI.get();
  SetArmoryInfo();
  if (!screen) return;
  screen->OpenArmoryItemPanel(this);
  // An active item gets its buttons from the card's current fields; a locked one gets the base and
  // level that unlock it, both 0 without a catalogue.
  if (isItemActive) {
    screen->SetArmoryItemButtons(isSelectd, canUpgrade, currentCard, totalCard,
                                 ArmoryCardRules::CardFill(currentCard, totalCard), currentPrice, isRv);
    screen->UnLockItemInfoPanel();
  } else {
    const ArmoryDataStorage* catalogue = armoryData.get();
    const int base = catalogue ? catalogue->UnlockBaseNo(categoryNo, itemIndex) : 0;
    const int level = catalogue ? catalogue->UnlockLevelNo(categoryNo, itemIndex) : 0;
    screen->SetArmoryInfoLocked(base, isIapItem, level);
    screen->LockItemInfoPanel();
  }
}

void ArmoryItem::ItemOpenedEvent() {
  if (pluginScript* analytics = pS.get()) analytics->itemPageOpened(itemName, categoryName, HudLevel());
}

// The index is copied before the refresh, which reads the store by it. categoryNo is not copied,
// so the loadout card must already carry the category of the item it mirrors. The reference kept
// at the end is what lets an upgrade made here reach the grid card.
void ArmoryItem::SetLoadoutItemVales(ArmoryItem* item) {
  if (!item) return;
  itemIndex = item->itemIndex;
  categoryName = item->categoryName;
  itemName = item->itemName;
  shownName_ = item->ShownName();
  if (ItemName) ItemName->text = shownName_;
  if (ItemImg && item->ItemImg) ItemImg->sprite = item->ItemImg->sprite;
  UpdateLoadoutItemVales();
  referenceArmory = item;
}

void ArmoryItem::UpdateLoadoutItemVales() {
  GetCurrentLevel();
  GetCardsData();
  GetAbilities();
  CheckCardVal();
  // Passes true because an equipped item needs no unlocking; the call still loads the price and
  // redoes the buttons with it.
  EnableItem(true);
}

// Copies level and cards without writing to the store. Spending the cards here as well would take
// them twice for one level-up.
void ArmoryItem::ReferenceUpgarde(ArmoryItem* item) {
  if (!item) return;
  currentLevel = item->currentLevel;
  GetCashData();
  // The other card of the pair already spent and saved the cards: copy them.
  currentCard = item->currentCard;
  RefreshCardText();
  CheckCardVal();
  GetAbilities();
  if (levelNoText) levelNoText->text = "Lv " + std::to_string(currentLevel + 1);
}

// ---- crates and badges ---------------------------------------------------------------------

void ArmoryItem::SetNewlyUnlocked(int index, int count) {
  newUnlockCount = count;
  newUnlockIndex = index;
  isNewlyUnlocked = true;
}

// Returns whether an upgrade can be paid in cash right now; an upgrade open only by video gives
// false. The badge object stays as it is while a new-item notice is pending, yet the upgrade flag
// is still recorded. It is saved only when it changes, so repeated checks do not write again.
bool ArmoryItem::CheckIndiUpgrade() {
  if (!canUpgrade || HudCash() < currentPrice) return false;
  ArmoryUI* screen = armoryUI.get();
  ArmoryDataSaver* store = armorySave.get();
  if (!store) return true;
  if (screen && screen->upgradeIndicator && !store->indicators.isNewItem) screen->upgradeIndicator->SetActive(true);
  if (!store->indicators.isItemUpgrade) {
    store->indicators.isItemUpgrade = true;
    store->SaveIndicatorData();
  }
  return true;
}
