#pragma once
// The detail page of one armory item: picture, name, description and level,
// one row per ability with its current and next-level value, and the action
// area (lock text, equip state, card progress, level-up button with its
// price and video and skip-ticket marks). The card fills it and the armory
// screen sets its buttons; the page decides nothing about the item.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/scene/MediaAssets.h"
#include "engine/tween/Ease.h"

class ArmoryItem;
namespace eng {
class Image;
class RectTransform;
class Text;
class UIParticle;
namespace tw {
class Sequence;
}  // namespace tw
}  // namespace eng

class ArmoryItemPanel : public eng::Behaviour {
 public:
  struct AbilitiesInfo {
    std::string Name;
    eng::Ref<eng::GameObject> AbilityObj;
    eng::Ref<eng::Image> AbilityImg;
    eng::Ref<eng::Text> TitleText;
    eng::Ref<eng::Text> currentLeveltext;
    eng::Ref<eng::Text> NextLeveltext;
  };

  eng::Ref<eng::GameObject> skinButton;
  eng::Ref<eng::Image> itemBorder;
  eng::Ref<eng::Image> itemImg;
  eng::Ref<eng::Text> TitleText;
  eng::Ref<eng::Text> descriptionText;
  eng::Ref<eng::Text> LevelText;
  eng::Ref<eng::GameObject> lockObj;
  eng::Ref<eng::Sprite> lockedSprite;
  eng::Ref<eng::Sprite> unLockedSprite;
  int AddedAbility = 0;  // rows filled so far
  std::vector<AbilitiesInfo> abilities;
  eng::Ref<eng::GameObject> Equipped;
  eng::Ref<eng::GameObject> EquipButton;
  eng::Ref<eng::GameObject> UnlockButton;
  eng::Ref<eng::Text> BaseLockedObjText;
  eng::Ref<eng::Image> CardFiller;
  eng::Ref<eng::GameObject> CardsButton;
  eng::Ref<eng::Text> ProgressCardsText;
  eng::Ref<eng::GameObject> cashButton;
  eng::Ref<eng::GameObject> LevelUpButton;
  eng::Ref<eng::Text> LevelUpCardsText;
  eng::Ref<eng::GameObject> NewRVBtn;
  eng::Ref<eng::Text> costText;
  eng::Ref<eng::GameObject> rvObj;
  eng::Ref<eng::GameObject> skipItsObj;
  eng::Ref<eng::GameObject> rvIconObj;
  eng::Ref<eng::GameObject> UnlockskipItsObj;
  eng::Ref<eng::GameObject> NewSkip;
  eng::Ref<eng::Image> levelUpFiller;
  eng::Ref<eng::RectTransform> detailsContainer;
  std::vector<eng::Ref<eng::RectTransform>> arrows;
  eng::Ref<eng::GameObject> premiumButton;  // takes a premium plane from the store
  // The ability count-up after a plane upgrade: particles while it runs, and
  // the timing of each row's value and icon.
  eng::Ref<eng::UIParticle> _upgradeAbilityVfx;
  float _valueScaleUp = 1.23f;
  float _valueScaleUpDuration = 0.25f;
  eng::tw::Ease _valueScaleUpEase = eng::tw::Ease::OutQuad;
  float _valueChangeDuration = 0.25f;
  eng::tw::Ease _valueChangeEase = eng::tw::Ease::Linear;
  float _valueScaleDownDuration = 0.2f;
  eng::tw::Ease _valueScaleDownEase = eng::tw::Ease::OutBack;
  float _iconPopScale = 1.15f;
  float _iconPopUpDuration = 0.12f;
  float _iconPopDownDuration = 0.12f;
  eng::tw::Ease _iconPopUpEase = eng::tw::Ease::OutBack;
  eng::tw::Ease _iconPopDownEase = eng::tw::Ease::OutQuad;
  eng::Ref<eng::tw::Sequence> _abilityUpgradeSequence;  // the running count-up, if any
  bool _isAbilityUpgradeAnimating = false;              // row values are not overwritten meanwhile

  // ---- filling ----
  // Picture, name, description and the level as given; every row hidden.
  void SetItemInfo(eng::Sprite* picture, const std::string& title, const std::string& description, int level);
  // Fills the next row. A card with more abilities than the page has rows
  // shows the rows there are and logs it once per page.
  void SetAbilitiesInfo(eng::Sprite* icon, const std::string& title, float current, float next, bool isDecimal);
  void EnableSkinButton(bool on);
  void LockArmoryItemInfo(bool locked);

  // ---- action area ----
  void SetBaseLockedButton(int baseLevel, bool premium, eng::GameObject* premiumPlaneButton, int levelNo);
  void SetEquipItemButtons(bool selected, const ArmoryItem* item);
  void SetProgressButton(int current, int total, float fill);
  void SetLevelUpgradeButton(int price, int current, int total, bool video);

  void OpenItemPageAnim();
  // The count-up of the ability rows (ArmoryItemPanelCountUp.cpp): each
  // shown row counts its current value from `from` to `to` in whole steps
  // (halves to even), then its next-level value shows `next` (or `to`
  // without it). A second count-up replaces a running one. Nothing without
  // from or to, or when no row is shown.
  void PlayAbilityUpgradeSequence(const std::vector<float>* from, const std::vector<float>* to,
                                  const std::vector<float>* next);
  // Seconds one row's count-up takes with the page's timings.
  float AbilityRowDuration() const;
  // The progress button: asks for the cards the current item lacks.
  void PurchaseCards();

 private:
  // Adds row `row`'s part of the count-up to `seq`; false when the row has
  // no current-value text.
  bool BuildAbilitySequence(eng::tw::Sequence& seq, const AbilitiesInfo& row, float from, float to, float next);
  bool loggedMissingRows_ = false;
};

ENG_RECORD(ArmoryItemPanel::AbilitiesInfo, Name, AbilityObj, AbilityImg, TitleText, currentLeveltext, NextLeveltext)
