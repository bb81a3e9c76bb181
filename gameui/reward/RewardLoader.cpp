/*
 * Turns a won level into progress on a stored bar and, when the bar fills, into a skin offer or
 * the plane upgrade. OnEnable runs its steps in a fixed order: read the stored state, choose the
 * step from it, test whether this level completes the bar, then animate the fill. The end of the
 * animation calls CompleteMethod, which opens the offer and writes the new state to the
 * preferences. The player then takes the skin through RVBuyItems, GrantReward and DisableSO, or
 * leaves through NoThanks.
 */
#include "gameui/reward/RewardLoader.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiTweens.h"
#include "foundation/ads/admanager.h"
#include "run/hud/IngameUI.h"
#include "shop/skins/RewardShower.h"
#include "shop/skins/shopItems.h"
#include "shop/stage/shopObj.h"
#include "shop/shopmanager.h"

ENG_COMPONENT(RewardLoader, eng::Behaviour)
ENG_FIELDS(RewardLoader, loadVal, Filler, percentText, sM, UnlockPanel, UnlockRewardText, newItemText)
ENG_METHODS(RewardLoader, GetPrefs, SetLoadVal, CheckRewardDone, AddValue, CompleteMethod, RVBuyItems, NoThanks,
            DisableSO)

namespace {
// Float sums of the steps may land a hair below 1 (five steps of 0.2).
constexpr float kFullSlack = 1e-4f;
constexpr float kDisableDelay = 2.52f;
}  // namespace

// ---- rules -------------------------------------------------------------------------

float RewardLoader::StepFor(int planeupgraded, int unlockedNo, int firstLoad, float editorStep) {
  // The order of the tests decides. With an editor step of 0.34, successive skin bars step by
  // 0.34, 0.25, 0.25, 0.34, 0.2 and then 0.25, since the test for 4 matches that count alone and
  // the first-load flag is 1 once a bar has completed.
  if (planeupgraded == 0) return 0.5f;
  if (unlockedNo == 4) return 0.2f;
  if (unlockedNo == 3) return editorStep;
  if (firstLoad == 1) return 0.25f;
  return editorStep;
}

bool RewardLoader::IsFull(float fill) { return fill >= 1 - kFullSlack; }

// levelNoPref is one below the displayed level: 4 stands for level 5, where a full bar waits.
bool RewardLoader::IsHeldBack(float newFill, int levelNoPref) { return IsFull(newFill) && (levelNoPref + 1) % 5 == 0; }

std::string RewardLoader::PercentText(float fill) {
  const int percent = fill == 0 ? 100 : static_cast<int>(std::floor(fill * 100 + kFullSlack));
  return std::to_string(percent) + "% UNLOCKED";
}

int RewardLoader::NextTurn(int turn) { return turn == 0 ? 1 : turn == 1 ? 2 : turn == 2 ? 3 : 0; }

// ---- the win panel's bindings ---------------------------------------------------------

shopmanager* RewardLoader::Manager() const { return sM ? sM.get() : shopmanager::Instance.get(); }

void RewardLoader::OnEnable() {
  // One step per won level: the win panel shows once per scene.
  if (bound_) return;
  // Running again in the same scene would read the fill just saved and count one win twice.
  bound_ = true;
  GetPrefs();
  SetLoadVal();
  CheckRewardDone();
  AddValue();
}

void RewardLoader::GetPrefs() {
  planeupgradedPref = static_cast<float>(eng::Prefs::GetInt(PlaneUpgradedPref, 1));
  rewardLoadFillerPref = eng::Prefs::GetFloat(FillPref, 0);
  // NaN plus a step stays NaN and is not full by IsFull, so such a bar would never complete. A
  // stored fill above 1 passes and counts as full.
  if (!std::isfinite(rewardLoadFillerPref) || rewardLoadFillerPref < 0) {
    eng::Debug::LogWarning(
        "RewardLoader:: stored fill " + std::to_string(rewardLoadFillerPref) + " is not a fill; the bar starts empty.",
        this);
    rewardLoadFillerPref = 0;
  }
  rewradFirstLoad = static_cast<float>(eng::Prefs::GetInt(FirstLoadPref, 0));
  isPlaneReward = eng::Prefs::GetInt(TurnPref, 0);
  rewardUnlockedNo = eng::Prefs::GetInt(UnlockedNoPref, 0);
  commonRewardSkinNoPref = eng::Prefs::GetInt(CommonNoPref, 0);
  epicRewardSkinNoPref = eng::Prefs::GetInt(EpicNoPref, 0);
}

void RewardLoader::SetLoadVal() {
  // The result replaces the editor step in loadVal, so this runs once, after GetPrefs and before
  // the two methods that add loadVal.
  loadVal = StepFor(static_cast<int>(planeupgradedPref), rewardUnlockedNo, static_cast<int>(rewradFirstLoad), loadVal);
}

void RewardLoader::CheckRewardDone() {
  const IngameUI* hud = IngameUI::Instance.get();
  if (!hud || hud->isLevelWin || isPlaneReward == kNoSkinLeft) return;
  // Looks ahead to the sum AddValue will reach. The flag makes DisableSO and NoThanks start the
  // star move when the panel closes.
  if (!IsFull(eng::Prefs::GetFloat(FillPref, 0) + loadVal)) return;
  isRewardDone = (hud->levelNoPref + 1) % 5 != 0;
}

void RewardLoader::AddValue() {
  if (eng::Image* bar = Filler.get()) bar->fillAmount = rewardLoadFillerPref;
  rewardLoadFillerPref += loadVal;
  AssignReward();
  const IngameUI* hud = IngameUI::Instance.get();
  // Returning here skips CompleteMethod, so nothing is saved. With 0.75 stored and a step of 0.25
  // on level 5, the stored fill stays 0.75 and the next win completes the bar.
  if (IsHeldBack(rewardLoadFillerPref, hud ? hud->levelNoPref : 0)) return;
  // The callback tests this Ref, since the component may be gone when the tween ends.
  eng::Ref<RewardLoader> self = this;
  if (eng::Image* bar = Filler.get()) {
    eng::tw::FillAmount(bar, std::min(rewardLoadFillerPref, 1.0f), planeupgradedPref == 0 ? 0.5f : 0.3f)
        .SetDelay(0.2f)
        .SetLink(gameObject())
        .OnComplete([self] {
          if (self) self->CompleteMethod();
        });
  } else {
    CompleteMethod();
  }
}

void RewardLoader::OfferFamily(shopmanager& shop, bool epic) {
  auto offer = [&](bool fromEpic) {
    currentReward =
        fromEpic ? shop.SetEpicSkinReward(epicRewardSkinNoPref) : shop.SetCommonSkinReward(commonRewardSkinNoPref);
    isEpic = fromEpic;
  };
  const auto& family = epic ? shop.epicSkinsShopReward : shop.commonSkinsShopReward;
  const auto& other = epic ? shop.commonSkinsShopReward : shop.epicSkinsShopReward;
  if (!family.empty()) {
    offer(epic);
  } else if (other.empty()) {
    isPlaneReward = kNoSkinLeft;
  } else {
    // CompleteMethod advances from the turn set below. On turn 1 with no epic skin left, the turn
    // becomes 2, a common skin is offered, and a full bar then moves on to 3.
    offer(!epic);
    isPlaneReward = epic ? 2 : 0;  // the other family's first turn
  }
}

void RewardLoader::AssignReward() {
  shopmanager* shop = Manager();
  if (planeupgradedPref == 0) {
    // Plane-upgrade mode offers no card; CompleteMethod makes the matching call with false when
    // the bar fills.
    if (shop && shop->sO) shop->sO->SetFirstGUn(true);
    return;
  }
  if (!shop) {
    isPlaneReward = kNoSkinLeft;
    return;
  }
  currentReward = nullptr;
  const bool epicTurn = isPlaneReward == 0 || isPlaneReward == 1;
  if (epicTurn)
    OfferFamily(*shop, true);
  else if (isPlaneReward != kNoSkinLeft)
    OfferFamily(*shop, false);
  if (shopItems* card = currentReward.get()) {
    card->SetReward(shop->selectedPlaneNo);
    if (eng::Text* name = UnlockRewardText.get(); name && card->ItemNameText) name->text = card->ItemNameText->text;
  }
}

void RewardLoader::CompleteMethod() {
  const bool full = IsFull(rewardLoadFillerPref);
  if (planeupgradedPref != 0) {
    // A full bar without a skin to offer stays full and offers nothing.
    if (full && currentReward) {
      if (rewradFirstLoad == 0) {
        rewradFirstLoad = 1;
        SavePref(FirstLoadPref, 1);
      }
      // The turn already reflects a fallback made in OfferFamily, so the counter raised here
      // belongs to the family of the skin on offer.
      if (isPlaneReward < 2) {
        rewardName = "Epic Skins";
        isPlaneReward += 1;
        if (eng::Text* kind = newItemText.get()) kind->text = "Epic Skin";
        SavePref(EpicNoPref, ++epicRewardSkinNoPref);
      } else {
        isPlaneReward = NextTurn(isPlaneReward);
        if (eng::Text* kind = newItemText.get()) kind->text = "Common Skin";
        rewardName = "Common Skins";
        SavePref(CommonNoPref, ++commonRewardSkinNoPref);
      }
      if (UnlockPanel) UnlockPanel->SetActive(true);
      SavePref(TurnPref, isPlaneReward);
      // The overshoot is dropped: three steps of 0.34 reach 1.02, and the next bar still starts
      // from 0.
      rewardLoadFillerPref = 0;
      SavePref(UnlockedNoPref, ++rewardUnlockedNo);
    }
    // Held at 1 so the fill does not grow with each further win; the next win finds the bar full
    // and looks for a skin again.
    if (full && !currentReward) rewardLoadFillerPref = 1;
    if (eng::Text* text = percentText.get()) text->text = PercentText(rewardLoadFillerPref);
  } else if (full) {
    shopmanager* shop = Manager();
    if (shop && shop->sO) shop->sO->SetFirstGUn(false);
    if (IngameUI* hud = IngameUI::Instance.get()) hud->EnablePlaneUpgrade();
    if (eng::Text* text = percentText.get()) text->gameObject()->SetActive(false);
    planeupgradedPref = 1;
    SavePref(PlaneUpgradedPref, 1);
    rewardLoadFillerPref = 0;
  }
  SaveFloatPref(FillPref, rewardLoadFillerPref);
}

// ---- the reward panel -----------------------------------------------------------------

void RewardLoader::RVBuyItems() {
  // rewardName is set when a bar completes, so the placement reads, for example, "RewardFill_Epic
  // Skins".
  admanager::RewardButtonFor("RewardFill_" + rewardName, this, &RewardLoader::GrantReward, gameObject());
}

void RewardLoader::GrantReward(bool isSuccess) {
  if (!isSuccess) return;
  // CompleteMethod raised this counter when it made the offer. Lowering it here means a taken skin
  // leaves the counter where it was, while a refused one moves it on.
  if (isEpic)
    SavePref(EpicNoPref, --epicRewardSkinNoPref);
  else
    SavePref(CommonNoPref, --commonRewardSkinNoPref);
  if (shopItems* card = currentReward.get()) card->RewardSkin(true);
  if (shopmanager* shop = Manager(); shop && shop->rS) shop->rS->RewardCollected(kDisableDelay);
  Invoke("DisableSO", kDisableDelay);
  if (IngameUI* hud = IngameUI::Instance.get()) hud->skipAds = true;
}

void RewardLoader::DisableSO() {
  if (shopmanager* shop = Manager(); shop && shop->sO && shop->sO->container) shop->sO->container->SetActive(false);
  if (UnlockPanel) UnlockPanel->SetActive(false);
  if (isRewardDone)
    if (IngameUI* hud = IngameUI::Instance.get()) hud->SuddenStarMove();
}

void RewardLoader::NoThanks() {
  if (UnlockPanel) UnlockPanel->SetActive(false);
  if (isRewardDone)
    if (IngameUI* hud = IngameUI::Instance.get()) hud->SuddenStarMove();
  eng::Object::Destroy(gameObject());
}

void RewardLoader::SavePref(std::string name, int Val) { eng::Prefs::SetInt(name, Val); }

void RewardLoader::SaveFloatPref(std::string name, float Val) { eng::Prefs::SetFloat(name, Val); }
