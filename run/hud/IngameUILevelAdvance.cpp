/*
 * Carries the player from a finished level to the next scene. AdvanceAfterLevelEnd is the hub for
 * wins and skips: it clears the result markers, raises and stores the level number, saves what was
 * earned, then goes to the loot crate or to LoadAds. LoadAds passes through unlocked items, a shop
 * offer and an interstitial, each step handing on by callback, until LoadNewLevel picks between
 * the player base and a level scene. The level number must be raised first, because the offer
 * lookup and the ad threshold read the new levelNoPref.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/MetaDataSaver.h"
#include "base/metamanager.h"
#include "combat/boss/basemanager.h"
#include "engine/core/Debug.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "foundation/BasePrefKeys.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/ads/NoAdsFlag.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/events/EventConstants.h"
#include "foundation/events/EventManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/economy/EconomyManager.h"
#include "progression/loot/LootManager.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/hud/IngameUIInternal.h"
#include "run/hud/levelprogress.h"
#include "run/level/ringmanager.h"
#include "shop/store/IAPOfferManager.h"

using ingameui_internal::SetActive;

namespace {

// Time and sound come back after an interstitial.
void ResumeAfterAd() {
  eng::Time::set_timeScale(1);
  if (AudioManager* audio = AudioManager::instance.get()) audio->AdsMute();
}

// Last value of levelNoPref at which an offer may still open: 76 passes the test in
// OpenIAPOfferPanel, 77 does not.
constexpr int kLastOfferLevel = 76;

}  // namespace

// ---- level advance ---------------------------------------------------------------

int IngameUI::TryToSkipBossLevels() {
  // Runs after AdvanceLevel has already added one, and adds another when the new number plus one
  // divides by 5. With the switch on, finishing at 3 gives 4, then 4 + 1 = 5 matches and
  // levelNoPref becomes 5. The result is the count of extra levels passed, 0 or 1.
  const ABmanager* ab = ABmanager::Instance.get();
  if (!ab || !ab->ignoeBossLevels()) return 0;
  if ((levelNoPref + 1) % 5 != 0) return 0;
  levelNoPref += 1;
  return 1;
}

// Fields and stored values are cleared together, so a restart reads the same state as the running
// game. AdvanceAfterLevelEnd calls this before the number moves, so the next level starts without
// the old result.
void IngameUI::ResetLevelMarkers() {
  isLevelFail = false;
  levelfailEventPref = 0;
  levelwinEventPref = 0;
  eng::Prefs::SetInt("levelfailEventPref", 0);
  eng::Prefs::SetInt("levelwinEventPref", 0);
  isLevelWin = false;
}

// An attack level leaves the campaign number and progress as they were.
void IngameUI::AdvanceLevel() {
  if (IsAttackLevel()) return;
  levelNoPref += 1;
  const int skipped = TryToSkipBossLevels();
  // Stored only after a possible skip, so the saved number is the final one.
  eng::Prefs::SetInt(RunPrefKeys::LevelNo, levelNoPref);
  // Progress moves once for each level passed: one SaveLevel call normally, two when a boss level
  // was skipped.
  for (int i = 0; i <= skipped; ++i) levelprogress::SaveLevel();
  // The strip keeps showing the step it was created with; the scene choice
  // reads the advanced one.
  if (levelprogress* strip = lP.get()) strip->Currentlevel = eng::Prefs::GetInt(RunPrefKeys::LevelProgress, 0);
}

void IngameUI::StartLoopBoss() {
  const gamemanager* gm = GM();
  if (basemanager* boss = gm ? gm->bM.get() : nullptr) boss->StartLoopBoss();
}

void IngameUI::SaveAdvance() {
  if (!IsBossLevel() && rM) rM->SaveParts();
}

void IngameUI::NextLevel() { AdvanceAfterLevelEnd(kAdvanceAfterWin); }

void IngameUI::SkipNextLevel() { AdvanceAfterLevelEnd(kAdvanceAfterSkip); }

// Shared path behind NextLevel and SkipNextLevel; the flags in how decide which events, payments
// and ads apply. SetLastLevel runs before the level number changes, and LoadNewLevel later relies
// on the lastScene and isLastWin left here.
void IngameUI::AdvanceAfterLevelEnd(const LevelEndAdvance& how) {
  if (how.raiseWinEvents) {
    EventManager::TriggerEvent(EventConstants::WIN_EVENT);
    EventManager::TriggerEvent(EventConstants::SAVE_BOSS_EVENT);
  }
  if (how.markLastWin) {
    isLastWin = true;
    SetLastLevel();
  }
  ResetLevelMarkers();
  AdvanceLevel();
  SaveAdvance();
  EconomyManager* economy = eM.get();
  const bool attack = IsAttackLevel();
  if (how.payLevelCash && economy && (IsRocketLevel() || IsBossLevel())) economy->AddNormalReward();
  if (attack)
    if (metamanager* meta = metaM.get()) meta->SaveShield();
  // Bricks are saved after a campaign level in either case, but after an attack only when the flag
  // asks for it.
  if (economy && (!attack || how.bricksAfterAttack)) economy->SaveBrick();
  if (!attack && IsBossLevel()) StartLoopBoss();
  ArmoryDataSaver* store = armorUI ? armorUI->armorySave.get() : nullptr;
  if (levelNoPref > 1 && store) store->SaveLootData();
  // openLootCrate is raised by EnableWinPanel when the stars just won complete a crate. Without
  // one, the flow goes straight on to offers and ads.
  if (!openLootCrate) {
    LoadAds(true);
    return;
  }
  isFromWin = true;
  const bool behindAd = how.crateBehindInterstitial;
  // An attack goes to its crate without asking for a shop offer first.
  if (attack) {
    if (!behindAd)
      OpenLootBox(0, false);
    else if (admanager* ads = admanager::Instance.get())
      ads->ShowLootBoxInterstitialAds(admanager::kLootBoxWinLocation);
    return;
  }
  // Compared with the level number already advanced: below AdsStartLevel, or with ads skipped, the
  // crate opens directly and no offer is tried.
  if (behindAd && (levelNoPref < AdsStartLevel || skipAds)) {
    eng::Debug::LogWarning("open loot box should be later");
    OpenLootBox(0, false);
    return;
  }
  eng::Ref<IngameUI> self = this;
  // The crate follows whether the offer was taken, refused or never shown, so the callback ignores
  // its argument. It tests self first because it may run after this UI is gone.
  CanPopupIapOfferBeforeInterstitialAds(LevelOffer(), [self, behindAd](bool) {
    if (!self) return;
    admanager* live = behindAd ? admanager::Instance.get() : nullptr;
    if (live)
      live->ShowLootBoxInterstitialAds(admanager::kLootBoxWinLocation);
    else
      self->OpenLootBox(0, false);
  });
}

// Attack levels bypass unlocks and offers and use the plain ad path.
void IngameUI::LoadAds(bool showLoading) {
  if (IsAttackLevel()) {
    LoadAdsDefault(showLoading);
    return;
  }
  ArmoryDataSaver* store = armorUI ? armorUI->armorySave.get() : nullptr;
  eng::Ref<IngameUI> self = this;
  auto next = [self] {
    if (self) self->LoadAdsWhenNewIapOffer();
  };
  // A true result ends this method here; the flow then depends on next being called. Calling
  // LoadAdsWhenNewIapOffer as well would start the same chain twice.
  if (store && store->CheckLevelUnlockItem(levelNoPref, next)) return;
  LoadAdsWhenNewIapOffer();
}

// Looks up by the current levelNoPref, so after AdvanceLevel it finds the offer of the coming
// level. Null means there is no manager or no entry.
const ProductItemEntity* IngameUI::LevelOffer() const {
  const IAPOfferManager* offers = IAPOfferManager::Instance();
  return offers ? offers->GetProductItemEntity(levelNoPref, 0) : nullptr;
}

void IngameUI::LoadAdsWhenNewIapOffer() {
  // A copy: the catalogue entry may go with the scene.
  const ProductItemEntity* found = LevelOffer();
  std::optional<ProductItemEntity> offer;
  if (found) offer = *found;
  const ProductItemEntity* shown = offer ? &*offer : nullptr;
  eng::Ref<IngameUI> self = this;
  // With ads skipped the offer is the only stop before the level loads, and its answer makes no
  // difference.
  if (skipAds) {
    OpenIAPOfferPanel(shown, [self](bool) {
      if (self) self->LoadNewLevel();
    });
    return;
  }
  // An ordinary offer comes before the ad, while one with noAds set is held back and tried after
  // it. Taking the early offer leads to LoadAdsDefault, so no second offer follows.
  CanPopupIapOfferBeforeInterstitialAds(shown, [self, offer](bool taken) {
    if (!self) return;
    if (taken) {
      self->LoadAdsDefault(true);
      return;
    }
    SetActive(self->loadingPanel, true);
    self->ShowCurrencyPanel(false);
    admanager* ads = admanager::Instance.get();
    // The offer is captured by value, so the pointer handed on below refers to the closure's own
    // copy. An offer already shown before the ad is turned down here by the LastPopupOffer test,
    // and the level then loads at once.
    auto afterAd = [self, offer] {
      if (!self) return;
      ResumeAfterAd();
      SetActive(self->loadingPanel, false);
      self->ShowCurrencyPanel(true);
      self->OpenIAPOfferPanel(offer ? &*offer : nullptr, [self](bool) {
        if (self) self->LoadNewLevel();
      });
    };
    if (!self->skipAds && self->levelNoPref >= self->AdsStartLevel && ads)
      ads->ShowLevelInterstitialAds(afterAd);
    else
      self->LoadNewLevel();
  });
}

// Final ad step without offers. When ads are skipped, the level is below AdsStartLevel or no ad
// manager exists, the level loads directly.
void IngameUI::LoadAdsDefault(bool showLoading) {
  if (showLoading) SetActive(loadingPanel, true);
  ShowCurrencyPanel(false);
  admanager* ads = admanager::Instance.get();
  if (skipAds || levelNoPref < AdsStartLevel || !ads) {
    LoadNewLevel();
    return;
  }
  eng::Ref<IngameUI> self = this;
  ads->ShowLevelInterstitialAds([self] {
    // Runs before the self test, so time and sound return even if this UI no longer exists.
    ResumeAfterAd();
    if (self) self->LoadNewLevel();
  });
}

// Nothing is advanced here, so the level number stays the same.
void IngameUI::ReplayLevel() { LoadAdsDefault(true); }

// Leaves out the interstitial: only the offer stands between the caller and the level load.
void IngameUI::LoadAdsFromRVOrLootBox() {
  eng::Ref<IngameUI> self = this;
  OpenIAPOfferPanel(LevelOffer(), [self](bool) {
    if (self) self->LoadNewLevel();
  });
}

// A refusal answers false immediately, so callers can continue in their callback without a
// separate check. Grounds are a missing offer or manager, the same storeId as last time, a level
// past the limit, or a noAds offer while that flag is on.
void IngameUI::OpenIAPOfferPanel(const ProductItemEntity* offer, std::function<void(bool)> callback) {
  IAPOfferManager* offers = offer ? IAPOfferManager::Instance() : nullptr;
  if (!offers || offer->storeId == offers->LastPopupOffer || levelNoPref > kLastOfferLevel ||
      (offer->noAds && NoAdsFlag::IsOn())) {
    if (callback) callback(false);
    return;
  }
  // Recorded before opening, so a later request for the same storeId is refused.
  offers->LastPopupOffer = offer->storeId;
  SetActive(winPanel, false);
  SetActive(iapPanel, true);
  if (armorUI) SetActive(armorUI->eventSystem, true);
  // The two handlers below need the same callback, so it is moved into shared storage that lives
  // as long as either of them.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
  offers->Open(
      offer,
      [shared](bool taken) {
        if (*shared) (*shared)(taken);
      },
      [shared] {
        if (IAPOfferManager* live = IAPOfferManager::Instance()) live->Close();
        if (*shared) (*shared)(false);
      });
}

void IngameUI::CanPopupIapOfferBeforeInterstitialAds(const ProductItemEntity* offer,
                                                     std::function<void(bool)> callback) {
  // Only offers without noAds are shown ahead of an ad; a null or noAds offer answers false at
  // once.
  if (offer && !offer->noAds) {
    OpenIAPOfferPanel(offer, std::move(callback));
    return;
  }
  if (callback) callback(false);
}

void IngameUI::CloseIAPOfferPanel() {
  if (armorUI) SetActive(armorUI->eventSystem, true);
  if (IAPOfferManager* offers = IAPOfferManager::Instance()) offers->Close();
}

// ---- loot crate ------------------------------------------------------------------

void IngameUI::OpenLootBox(int varNo, bool isShopOpen) {
  // The first opening only raises the flag; later ones reload the box before new loot is set.
  if (isLootBoxOpened) {
    if (armorUI) armorUI->ReloadLootBox();
  } else {
    isLootBoxOpened = true;
  }
  if (LootManager* loot = armorUI ? armorUI->lootM.get() : nullptr) {
    // Both flags are written before SetLoot, so they already hold when the loot is built.
    loot->isShopOpen = isShopOpen;
    loot->canOpenLoot = false;
    loot->SetLoot(varNo, isShopOpen);
  }
  if (pluginScript* analytics = pluginScript::Instance.get()) analytics->lootBoxAppeared(levelNoPref);
}

void IngameUI::OpenLootBoxFromShop() {
  if (armorUI && armorUI->iapCanvas) SetActive(armorUI->iapCanvas->menuPanel, false);
  LootManager* loot = armorUI ? armorUI->lootM.get() : nullptr;
  // Set ahead of the reload below. Otherwise this is OpenLootBox with variant 0 in shop mode,
  // without the analytics event.
  if (loot) loot->_OnlyOne = true;
  if (isLootBoxOpened) {
    if (armorUI) armorUI->ReloadLootBox();
  } else {
    isLootBoxOpened = true;
  }
  if (loot) {
    loot->isShopOpen = true;
    loot->canOpenLoot = false;
    loot->SetLoot(0, true);
  }
}

// ---- scene choice ------------------------------------------------------------------

void IngameUI::LoadNewLevel() {
  metamanager* meta = metaM.get();
  const ABmanager* ab = ABmanager::Instance.get();
  // SetLastLevel stores 2 for a rocket level and 3 for a boss level, so a base visit is considered
  // only after winning one of those.
  const bool baseVisitDue = isLastWin && meta && meta->isbaseEnabled && (lastScene == 2 || lastScene == 3);
  if (baseVisitDue && ab && ab->ShowBase()) {
    // The remote interval truncated toward zero; an infinity (of either
    // sign) counts as reached, and so does NaN (which truncates to 0).
    const float interval = ab->ShowBaseInterval();
    if (std::isinf(interval) || showBaseInterval >= eng::RtMath::SaturatingToInt(interval)) {
      // The count restarts before entry is checked, so a refused visit also begins a new interval.
      // With a remote value of 2.9, cut to 2, the counter goes 0, 1, 2 and the third such win
      // reaches this branch.
      showBaseInterval = 0;
      eng::Prefs::SetInt("showbaseinterval", 0);
      if (metamanager::BaseCanBeEntered("interval")) {
        meta->LoadPlayerBaseLevel();
        return;
      }
    } else {
      showBaseInterval = eng::RtMath::SaturatingAdd(showBaseInterval, 1);
      eng::Prefs::SetInt("showbaseinterval", showBaseInterval);
    }
  }
  if (baseVisitDue) {
    PlayerBaseHealthPref = eng::Prefs::GetInt(BasePrefKeys::PlayerBaseHealth, 0);
    brickNoPref = StoredValues::PrefBalance(ProgressionPrefKeys::Bricks, "IngameUI");
    prevBaseHealthpref = eng::Prefs::GetInt(BasePrefKeys::PrevBaseHealth, prevBaseHealthpref);
    // Second route to the base: the drop from the previous to the current base health must be
    // covered by bricks. From 100 down to 40 the drop is 60, so 60 bricks pass and 59 do not.
    if (eng::RtMath::SaturatingSub(prevBaseHealthpref, PlayerBaseHealthPref) <= brickNoPref &&
        metamanager::BaseCanBeEntered("bricks")) {
      meta->LoadPlayerBaseLevel();
      return;
    }
  }
  SetActive(loadingPanel, true);
  ShowCurrencyPanel(false);
  const int step = lP ? lP->Currentlevel : eng::Prefs::GetInt(RunPrefKeys::LevelProgress, 0);
  // Step 4 loads scene 2 and other steps load scene 1. The step comes from the strip if there is
  // one, otherwise from the stored progress.
  const int target = step == 4 ? 2 : 1;
  if (meta && meta->CheckForceLandBase()) {
    // With showAds on, a forced landing is only noted in the flag and the level scene still loads
    // below.
    if (showAds) {
      metamanager::hangerForceLand = true;
    } else if (metamanager::BaseCanBeEntered("forced landing")) {
      meta->ForceLandBase();
      return;
    }
  } else if (const MetaDataSaver* store = AttackStore();
             IsAttackLevel() && !showAds && store &&
             store->metaData.AttackEntername.find("base") != std::string::npos &&
             metamanager::BaseCanBeEntered("back from an attack")) {
    // An attack entered from the player base returns there.
    meta->CallBaseEnterEvent();
    eng::SceneManager::LoadSceneAsync(metamanager::kBaseScene);
    return;
  } else if (showAds && meta) {
    meta->ChechBaseUnlockedEnd();
  }
  eng::SceneManager::LoadSceneAsync(target);
}
