/*
 * Writes one item's data into the page and switches the objects of its action area. SetItemInfo
 * must come first, because it resets the row counter that each SetAbilitiesInfo call then
 * advances. The action methods switch objects on and off individually, so what one of them leaves
 * alone keeps its earlier state. Level-up marks and the card purchase also depend on the armory
 * screen's current item, which is read at the call and not stored here.
 */
#include "progression/armory/ui/ArmoryItemPanel.h"

#include "engine/core/Debug.h"
#include "engine/particles/UIParticle.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "progression/armory/ArmoryCardRules.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/armory/NeedCardsOpener.h"

ENG_COMPONENT(ArmoryItemPanel, eng::Behaviour)
ENG_FIELDS(ArmoryItemPanel, skinButton, itemBorder, itemImg, TitleText, descriptionText, LevelText, lockObj,
           lockedSprite, unLockedSprite, AddedAbility, abilities, Equipped, EquipButton, UnlockButton,
           BaseLockedObjText, CardFiller, CardsButton, ProgressCardsText, cashButton, LevelUpButton, LevelUpCardsText,
           NewRVBtn, costText, rvObj, skipItsObj, rvIconObj, UnlockskipItsObj, NewSkip, levelUpFiller, detailsContainer,
           arrows, premiumButton, _upgradeAbilityVfx, _valueScaleUp, _valueScaleUpDuration, _valueScaleUpEase,
           _valueChangeDuration, _valueChangeEase, _valueScaleDownDuration, _valueScaleDownEase, _iconPopScale,
           _iconPopUpDuration, _iconPopDownDuration, _iconPopUpEase, _iconPopDownEase, _isAbilityUpgradeAnimating)
ENG_METHODS(ArmoryItemPanel, OpenItemPageAnim, PurchaseCards)

namespace {

// An unassigned reference is skipped, so callers can switch page objects without checking each
// one.
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void ShowText(const eng::Ref<eng::Text>& t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

bool PageHoldsSkipTickets() { return ArmoryUI::HoldsSkipTickets(); }

// The screen's current item, read through the HUD.
const ArmoryItem* CurrentItem() {
  const ArmoryUI* screen = ArmoryUI::Current();
  return screen ? screen->CurrentArmoryItem.get() : nullptr;
}

bool ProgSetOn() {
  const ABmanager* ab = ABmanager::Instance.get();
  return ab && ab->ProgSet();
}

}  // namespace

void ArmoryItemPanel::SetItemInfo(eng::Sprite* picture, const std::string& title, const std::string& description,
                                  int level) {
  // Without a picture the image keeps the one it had.
  if (itemImg && picture) itemImg->sprite = picture;
  if (TitleText) TitleText->text = title;
  if (descriptionText) descriptionText->text = description;
  if (LevelText) LevelText->text = "Level " + std::to_string(level);
  // Starts the rows over: the next ability goes to row 0, and an item with fewer abilities than
  // the last one shows no leftover rows.
  AddedAbility = 0;
  for (const AbilitiesInfo& row : abilities) Show(row.AbilityObj, false);
}

void ArmoryItemPanel::SetAbilitiesInfo(eng::Sprite* icon, const std::string& title, float current, float next,
                                       bool isDecimal) {
  // With three rows the fourth call finds AddedAbility at 3 and returns without raising it, so
  // further calls end here too.
  if (AddedAbility < 0 || AddedAbility >= static_cast<int>(abilities.size())) {
    if (!loggedMissingRows_)
      eng::Debug::LogWarning("ArmoryItemPanel:: the page has " + std::to_string(abilities.size()) +
                             " ability rows; the item's further abilities are not shown.");
    loggedMissingRows_ = true;
    return;
  }
  AbilitiesInfo& row = abilities[static_cast<std::size_t>(AddedAbility)];
  Show(row.AbilityObj, true);
  if (row.AbilityImg && icon) row.AbilityImg->sprite = icon;
  if (row.TitleText) row.TitleText->text = title;
  // A running count-up keeps its numbers; icons and titles still follow.
  if (!_isAbilityUpgradeAnimating) {
    if (row.currentLeveltext) row.currentLeveltext->text = ArmoryCardRules::AbilityText(current, isDecimal);
    if (row.NextLeveltext) row.NextLeveltext->text = ArmoryCardRules::AbilityText(next, isDecimal);
  }
  // Advances during a count-up as well, so that later abilities still land in their own rows.
  AddedAbility += 1;
}

void ArmoryItemPanel::EnableSkinButton(bool on) { Show(skinButton, on); }

void ArmoryItemPanel::LockArmoryItemInfo(bool locked) {
  Show(lockObj, locked);
  if (itemBorder) {
    // If the sprite for this state is unassigned, the border keeps its present one.
    if (eng::Sprite* s = locked ? lockedSprite.get() : unLockedSprite.get()) itemBorder->sprite = s;
  }
}

void ArmoryItemPanel::SetBaseLockedButton(int baseLevel, bool premium, eng::GameObject* premiumPlaneButton,
                                          int levelNo) {
  // Every button goes off first, so nothing from an earlier equip or level-up state stays beside
  // the lock text or the premium buttons.
  Show(Equipped, false);
  Show(EquipButton, false);
  Show(UnlockButton, false);
  Show(LevelUpButton, false);
  Show(CardsButton, false);
  Show(premiumButton, false);
  if (premiumPlaneButton) premiumPlaneButton->SetActive(false);
  ShowText(BaseLockedObjText, true);
  // A premium item shows its buy buttons in place of the lock text, and baseLevel and levelNo go
  // unused.
  if (premium) {
    ShowText(BaseLockedObjText, false);
    if (premiumPlaneButton) premiumPlaneButton->SetActive(true);
    Show(premiumButton, true);
    return;
  }
  const ABmanager* ab = ABmanager::Instance.get();
  // Without an ABmanager the equip-lock switch counts as off.
  if (BaseLockedObjText)
    BaseLockedObjText->text = ArmoryCardRules::LockText(baseLevel, levelNo, ab && ab->EquipLockLevelsEnabled());
}

// Shows one of three states: Equipped for the selected item, UnlockButton for one still waiting
// for its video, EquipButton otherwise.
void ArmoryItemPanel::SetEquipItemButtons(bool selected, const ArmoryItem* item) {
  ShowText(BaseLockedObjText, false);
  Show(premiumButton, false);
  if (selected) {
    Show(EquipButton, false);
    Show(UnlockButton, false);
    Show(Equipped, true);
    // Video marks belong to video items only; a missing item counts as an ordinary one.
    if (!item || !item->isRv) {
      Show(rvObj, false);
      return;
    }
    Show(rvObj, true);
    Show(rvIconObj, true);
    Show(skipItsObj, PageHoldsSkipTickets());
    return;
  }
  Show(Equipped, false);
  Show(UnlockButton, false);
  Show(EquipButton, false);
  // Unlocking by video needs both the item's switch and its lock. If either is off, or there is no
  // item, the plain equip button shows.
  if (!item || !item->VideoAccessSwitchOn() || !item->isRvLocked) {
    Show(EquipButton, true);
    return;
  }
  Show(UnlockButton, true);
  Show(UnlockskipItsObj, PageHoldsSkipTickets());
}

// Counterpart of SetLevelUpgradeButton: each hides the other's button, so card progress and
// level-up don't show together. The bar takes `fill` as given; it isn't worked out from the two
// counts.
void ArmoryItemPanel::SetProgressButton(int current, int total, float fill) {
  Show(LevelUpButton, false);
  Show(CardsButton, true);
  if (ProgressCardsText) ProgressCardsText->text = ArmoryCardRules::CardText(current, total);
  if (CardFiller) CardFiller->fillAmount = fill;
}

void ArmoryItemPanel::SetLevelUpgradeButton(int price, int current, int total, bool video) {
  Show(CardsButton, false);
  Show(LevelUpButton, true);
  if (LevelUpCardsText) LevelUpCardsText->text = ArmoryCardRules::CardText(current, total);
  if (costText) costText->text = std::to_string(price);
  const ArmoryItem* item = CurrentItem();
  // True when the current item still waits for its video and ProgSet is on. rvObj then shows in
  // both branches below, but without its icon and skip mark.
  const bool waitsAndProg = item && item->isRvLocked && ProgSetOn();
  const ABmanager* ab = ABmanager::Instance.get();
  const bool showRv = ab && ab->ShowRVUpgrade();
  if (video) {
    Show(rvObj, true);
    // showRv picks one of two buttons: NewRVBtn when on, cashButton when off.
    Show(cashButton, !showRv);
    Show(NewRVBtn, showRv);
    const bool skip = PageHoldsSkipTickets();
    Show(skipItsObj, skip);
    Show(NewSkip, skip && showRv);
    if (waitsAndProg) {
      Show(rvIconObj, false);
      // Must follow the skip-ticket line above, since it overrides that result for a waiting item.
      Show(skipItsObj, false);
    } else {
      Show(rvIconObj, true);
    }
    return;
  }
  if (waitsAndProg) {
    Show(rvObj, true);
    Show(rvIconObj, false);
    Show(skipItsObj, false);
  } else {
    Show(rvObj, false);
  }
  // Without a video offer the price button shows whatever showRv says.
  Show(cashButton, true);
  Show(NewRVBtn, false);
}

void ArmoryItemPanel::OpenItemPageAnim() {
  if (eng::RectTransform* block = detailsContainer.get()) {
    eng::Vec2 p = block->anchoredPosition();
    // The position at the call is taken as the resting place: with y at 100 the block jumps to
    // -640 and slides back to 100.
    const float restY = p.y;
    block->set_anchoredPosition(eng::Vec2(p.x, restY - 740.f));
    eng::tw::AnchorPosY(block, restY, 0.2f).SetEase(eng::tw::Ease::OutSine);
  }
  for (const auto& arrow : arrows)
    if (eng::RectTransform* a = arrow.get()) {
      a->transform()->set_localScale(eng::Vec3(0, 0, 0));
      // The delay equals the slide's 0.2 seconds, so the arrows pop once the block has arrived and
      // finish at 0.5 seconds.
      eng::tw::Scale(a->transform(), 1.f, 0.3f).SetDelay(0.2f).SetEase(eng::tw::Ease::OutBack);
    }
}

void ArmoryItemPanel::PurchaseCards() {
  const ArmoryItem* item = CurrentItem();
  // Asks only when cards are really lacking: 7 of 10 opens the popup, 10 of 10 does nothing.
  if (!ABmanager::NewOutfOfCurrency() || !item || item->currentCard >= item->totalCard) return;
  if (ArmoryUI* screen = ArmoryUI::Current()) NeedCardsOpener::Open(screen->CurrentArmoryItem.get(), false);
}
