/*
 * Runs the win panel: OnEnable chooses which rewards and offers are visible, and the star routines
 * then reveal the stars and fly the earned ones to the crate. starVal and levelNoPref steer both
 * parts, so they must be set before the panel is activated. EnableStars hands each earned star to
 * StarShow, which may pass it to MoveStars; SuddenMove calls MoveStars directly. The first star to
 * arrive starts the crate bar's fill, and a completed video fills the crate through the armory
 * store instead.
 */
#include "run/hud/BattleWinPanel.h"

#include <string>

#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/economy/LevelRewards.h"
#include "progression/loot/LootCratePanel.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(BattleWinPanel, eng::Behaviour)
ENG_FIELDS(BattleWinPanel, lcp, levelRewards, lootParent, StarRVButton, StartRVSkip, stars, starParticle, starsImg,
           inActiveStar, cratePos, RewardMoneyText, RewardBricksText, RewardSheildText, BoostPercentText,
           RewardMoneyParent, RewardBricksParent, RewardSheildParent, skipits, rewardIconRvButton, textRvButton,
           nextButton, rvButton, levelNoPref, starVal, bossDieObj)
ENG_METHODS(BattleWinPanel, OnClickRVButton, NextButtonOnClick, MultiplyButtonOnClick, SuddenMove, Refeash)

namespace {

void SetActive(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// The store is reached through the HUD's armorUI, so callers must expect null if either one or the
// save itself is missing.
ArmoryDataSaver* ArmoryStore() {
  IngameUI* hud = IngameUI::Instance.get();
  return hud && hud->armorUI ? hud->armorUI->armorySave.get() : nullptr;
}

// The stars still missing for the next crate; 0 without a store.
int MissingStars() {
  // With NextStarsCount 10 and currentStars 7 this gives 3. The subtraction saturates, so extreme
  // saved values cannot overflow.
  const ArmoryDataSaver* store = ArmoryStore();
  return store ? eng::RtMath::SaturatingSub(store->lootBox.NextStarsCount, store->lootBox.currentStars) : 0;
}

}  // namespace

bool BattleWinPanel::HoldsSkipIts() const {
  const gamemanager* gm = gamemanager::Instance.get();
  return gm && gm->HasSkipIts();
}

// With the video button present the bar shrinks to 0.7 and moves 117 units left to make room;
// otherwise it is centred at full size.
void BattleWinPanel::PlaceLootParent(bool withButton) {
  if (eng::GameObject* parent = lootParent.get()) {
    eng::Transform* t = parent->transform();
    t->set_localPosition(withButton ? eng::Vec3(-117, 265, 0) : eng::Vec3(0, 265, 0));
    t->set_localScale(withButton ? eng::Vec3(0.7f, 0.7f, 1) : eng::Vec3::one);
  }
}

void BattleWinPanel::OnEnable() {
  const ABmanager* ab = ABmanager::Instance.get();
  // The video is offered only if this win's stars do not fill the crate by themselves: with 3
  // missing, 2 earned stars show the offer and 3 do not. Without a store nothing is missing, so
  // there is no offer.
  const bool instantCrate = ab && ab->ShowInstantLootBox() && starVal < MissingStars() && levelNoPref > 1;
  SetActive(StarRVButton.get(), instantCrate);
  PlaceLootParent(instantCrate);
  const gamemanager* gm = gamemanager::Instance.get();
  // Attack levels show bricks instead of money. Other levels from 7 on show bricks and leave the
  // money object as the scene has it.
  if (gm && gm->isAttackGame) {
    SetActive(RewardMoneyParent.get(), false);
    SetActive(RewardBricksParent.get(), true);
  } else if (levelNoPref >= 7) {
    SetActive(RewardBricksParent.get(), true);
  }
  const bool tickets = HoldsSkipIts();
  SetActive(skipits.get(), tickets);
  SetActive(StartRVSkip.get(), tickets);
  if (gm && !gm->IsBossDead && ab && ab->PersistentLevelEnabled() && gm->isRocketGame)
    SetActive(bossDieObj.get(), true);
}

void BattleWinPanel::Start() {
  const gamemanager* gm = gamemanager::Instance.get();
  const bool attack = gm && gm->isAttackGame;
  SetActive(rewardIconRvButton.get(), !attack);
  // The label moves 28 units right only on non-attack levels with the new finish screen; in the
  // other cases it sits at x 0.
  if (eng::RectTransform* label = textRvButton.get())
    label->set_anchoredPosition(attack || !ABmanager::NewBattleFinishedScreen() ? eng::Vec2(0, 7.2f)
                                                                                : eng::Vec2(28, 7.2f));
  if (eng::Button* next = nextButton.get()) {
    next->onClick.RemoveAllListeners();
    next->onClick.AddListener(eng::Bind(this, &BattleWinPanel::NextButtonOnClick));
  }
  if (eng::Button* multiply = rvButton.get()) {
    multiply->onClick.RemoveAllListeners();
    multiply->onClick.AddListener(eng::Bind(this, &BattleWinPanel::MultiplyButtonOnClick));
  }
}

void BattleWinPanel::SetRewardMoney(int v) {
  if (eng::Text* text = RewardMoneyText.get()) text->text = std::to_string(v);
}

void BattleWinPanel::SetRewardBricks(int v) {
  if (eng::Text* text = RewardBricksText.get()) text->text = std::to_string(v);
}

void BattleWinPanel::SetBoostPercent(int v) {
  if (eng::Text* text = BoostPercentText.get()) text->text = std::to_string(v) + " %";
}

void BattleWinPanel::SetRewardShield(int v) {
  if (eng::Text* text = RewardSheildText.get()) text->text = std::to_string(v);
  SetActive(RewardSheildParent.get(), v > 0);
}

void BattleWinPanel::SetSliderValue(int addVal, bool rewardDone, int _currentStars, int _NextStarsCount) {
  if (LootCratePanel* bar = lcp.get()) bar->SetSliderValue(addVal, rewardDone, _currentStars, _NextStarsCount);
}

void BattleWinPanel::OnClickRVButton() {
  admanager::RewardButtonFor("Instant_LootBox", this, &BattleWinPanel::RVBtn, StartRVSkip.get());
}

// An unsuccessful video changes nothing, so the offer stays open for another try.
void BattleWinPanel::RVBtn(bool isSuccess) {
  if (!isSuccess) return;
  if (IngameUI* hud = IngameUI::Instance.get()) {
    hud->isFromWin = true;
    hud->openLootCrate = true;
  }
  // Asked again because the ticket state read in OnEnable may be out of date by now.
  SetActive(skipits.get(), HoldsSkipIts());
  if (ArmoryDataSaver* store = ArmoryStore()) {
    const int missing = eng::RtMath::SaturatingSub(store->lootBox.NextStarsCount, store->lootBox.currentStars);
    // The bar must get the counts from before the stars are added: at 7 of 10 it receives 3, 7 and
    // 10, and only then is the store given the 3. Saving comes last so that the addition is
    // included.
    SetSliderValue(missing, false, store->lootBox.currentStars, store->lootBox.NextStarsCount);
    store->AddStarsCount(missing);
    if (LootCratePanel* bar = lcp.get()) bar->LoadWinlootFiller();
    store->SaveLootData();
  }
  SetActive(StarRVButton.get(), false);
  PlaceLootParent(false);
}

void BattleWinPanel::NextButtonOnClick() {
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->LevelEndScreenAction(IngameUI::GetLevel(), "next");
}

void BattleWinPanel::MultiplyButtonOnClick() {
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->LevelEndScreenAction(IngameUI::GetLevel() + 1, "multiply");
}

void BattleWinPanel::EnableStars(bool stopMove) { StartCoroutine(EnableStarsRoutine(stopMove)); }

// Stars appear 0.1 s apart after an opening 0.2 s. With starVal 2 and three stars, indexes 0 and 1
// count as earned, while index 2 gets the inactive sprite and shrinks away.
eng::Routine BattleWinPanel::EnableStarsRoutine(bool stopMove) {
  co_await eng::Wait{0.2f};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    eng::Ref<eng::RectTransform> star = stars[i];
    if (!star) continue;
    star->gameObject()->SetActive(true);
    co_await eng::Wait{0.1f};
    // Tested again because the star may have been destroyed during the wait.
    if (!star) continue;
    eng::tw::Scale(star->transform(), 1, 0.3f).SetEase(eng::tw::Ease::OutBack).SetLink(star->gameObject());
    if (static_cast<int>(i) < starVal) {
      eng::Ref<eng::ParticleSystem> particle =
          i < starParticle.size() ? starParticle[i] : eng::Ref<eng::ParticleSystem>();
      StartCoroutine(StarShow(star, particle, stopMove));
    } else {
      if (i < starsImg.size() && starsImg[i]) starsImg[i]->sprite = inActiveStar;
      // The delay of 1.15 s lets the 0.3 s scale-in finish first. It also equals StarShow's two
      // waits, 0.15 and 1, so unearned stars shrink as the earned ones take off.
      eng::tw::Scale(star->transform(), 0, 0.5f).SetDelay(1.15f).SetLink(star->gameObject());
    }
  }
}

// The references are taken by value because the routine outlives the loop variables it was started
// with, and they are tested again after each wait.
eng::Routine BattleWinPanel::StarShow(eng::Ref<eng::RectTransform> star, eng::Ref<eng::ParticleSystem> particle,
                                      bool stopMove) {
  co_await eng::Wait{0.15f};
  if (particle) {
    particle->gameObject()->SetActive(true);
    particle->Play();
  }
  co_await eng::Wait{1};
  if (star && levelNoPref > 1 && !stopMove) MoveStars(star.get());
}

// The flight lasts 0.5 s and the shrink 0.2 + 0.3 = 0.5 s, so the shrink's completion marks the
// arrival. Change one and the other must follow, or the star vanishes early or late. Without
// cratePos the star shrinks where it is.
void BattleWinPanel::MoveStars(eng::RectTransform* star) {
  if (!star) return;
  eng::Transform* t = star->transform();
  if (cratePos) eng::tw::Move(t, cratePos->position(), 0.5f).SetEase(eng::tw::Ease::InBack).SetLink(star->gameObject());
  // The callback keeps references rather than raw pointers, so it can tell whether the panel or
  // the star is gone by the time it runs.
  eng::Ref<BattleWinPanel> self = this;
  eng::Ref<eng::RectTransform> held = star;
  eng::tw::Scale(t, 0.4f, 0.3f)
      .SetDelay(0.2f)
      .SetEase(eng::tw::Ease::OutSine)
      .SetLink(star->gameObject())
      .OnComplete([self, held] {
        if (held) held->gameObject()->SetActive(false);
        if (!self) return;
        // Several stars arrive one after another, but only the first starts the bar's fill; the
        // sound plays for each.
        if (!self->isStarsReached) {
          self->isStarsReached = true;
          if (LootCratePanel* bar = self->lcp.get()) bar->LoadWinlootFiller();
        }
        if (AudioManager* audio = AudioManager::instance.get()) audio->Play("StarSound");
      });
}

// Suited to stars revealed with stopMove true; otherwise, above level 1, StarShow sends the same
// stars off as well.
void BattleWinPanel::SuddenMove() { StartCoroutine(SuddenMoveRoutine()); }

eng::Routine BattleWinPanel::SuddenMoveRoutine() {
  co_await eng::Wait{0.2f};
  // Bounded by the list as well as by starVal, so a larger starVal cannot read past the end. Empty
  // entries are ignored by MoveStars but still take their 0.2 s.
  for (std::size_t i = 0; i < stars.size() && static_cast<int>(i) < starVal; ++i) {
    MoveStars(stars[i].get());
    co_await eng::Wait{0.2f};
  }
}
