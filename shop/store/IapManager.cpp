/*
 * Brings the store screen in line with the saved state at start and launches the currency bursts.
 * Start links the offer manager, applies the no-ads flag to buttons and text, and may run the
 * popup checks. Those read the store's marks to choose between a first showing and a repeat, while
 * the canvas decides whether the level fits. PlayParticle notes the amount, finds the counter to
 * fly to and passes the burst to a StoreHooks callback.
 */
#include "shop/store/IapManager.h"

#include <utility>

#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/ads/NoAdsFlag.h"
#include "foundation/sdk/ZKPBanners.h"
#include "progression/stores/IapDataSaver.h"
#include "shop/store/IAPOfferManager.h"
#include "shop/store/IAPOfferPanel.h"
#include "shop/store/IapCanvas.h"
#include "shop/store/StoreHooks.h"

ENG_COMPONENT(IapManager, eng::Behaviour)
ENG_FIELDS(IapManager, iapCanvas, IapDataSave, noAdsDisableButton, noAdsPurchasedButton, noadsShopText,
           noADsShopButtonParent, NobrickSkipItsPos, iapOfferPanel, cashTarget, brickTarget, skipItsTarget,
           popUpChecksAtStart)
ENG_METHODS(IapManager, CheckNoAds, EnableNoAds, CheckStartOneTimeOffer, CheckNoAdsPopUp, CheckEndOneTimeOffer)

namespace {
void SetActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* go = o.get()) go->SetActive(on);
}

void SizeText(eng::Text& text, float w, float h) {
  if (auto* rect = text.GetComponent<eng::RectTransform>()) rect->set_sizeDelta({w, h});
}
}  // namespace

void IapManager::Start() {
  if (IAPOfferManager* offers = IAPOfferManager::Live()) {
    // Set before the panel is registered, so the offer manager already points to this object when
    // RigistView runs.
    offers->IAPManager = this;
    if (IAPOfferPanel* panel = iapOfferPanel.get()) offers->RigistView(panel);
  }
  CheckNoAds();
  eng::Prefs::DeleteKey("NewIAPOfferValue");
  eng::Prefs::DeleteKey("NewIAPOfferValuePlayerInterstitialAD");
  // When off, the three checks wait for a caller; they are also listed in ENG_METHODS.
  if (!popUpChecksAtStart) return;
  // This check must precede CheckEndOneTimeOffer: it sets the repeat level that the other one
  // compares with, and an unset 0 matches no level.
  CheckStartOneTimeOffer();
  CheckEndOneTimeOffer();
  CheckNoAdsPopUp();
}

void IapManager::CheckStartOneTimeOffer() {
  IapCanvas* canvas = iapCanvas.get();
  const IapDataSaver* store = IapDataSave.get();
  if (!canvas) return;
  // A missing store counts as never shown, so the first-showing check runs.
  if (!(store && store->IsOneTimeOfferShown())) {
    canvas->CheckOneTimeOffer(true);
    return;
  }
  canvas->SetNextOneTimeLevel();
  canvas->CheckOneTimeButton();
}

void IapManager::CheckNoAdsPopUp() {
  IapCanvas* canvas = iapCanvas.get();
  const IapDataSaver* store = IapDataSave.get();
  if (!canvas) return;
  if (!(store && store->IsNOAdsPopUpShown())) {
    canvas->CheckNoAdsPopUp(true);
    return;
  }
  // The repeat level is set before the check that needs it; once set, later calls leave it alone.
  canvas->SetNextNoAdsPopUpLevel();
  canvas->CheckNoAdsPopUp(false);
}

void IapManager::CheckEndOneTimeOffer() {
  IapCanvas* canvas = iapCanvas.get();
  const IapDataSaver* store = IapDataSave.get();
  if (!canvas || !(store && store->IsOneTimeOfferShown())) return;
  // The banner is hidden after this call whether or not the repeat popup opened.
  canvas->CheckOneTimeOffer(false);
  (void)ZKPBanners::Hide();
}

void IapManager::CheckNoAds() {
  if (NoAdsFlag::IsOn()) {
    for (const auto& b : noAdsDisableButton) SetActive(b, false);
    for (const auto& b : noAdsPurchasedButton) SetActive(b, true);
    SetActive(noADsShopButtonParent, true);
    if (eng::Text* text = noadsShopText.get()) {
      SizeText(*text, 680, 72);
      text->text = kNoAdsText;
    }
    if (IapCanvas* canvas = iapCanvas.get()) canvas->CheckShop();
    return;
  }
  // An unset hook counts as ads not started, which hides the no-ads buttons and their parent.
  const bool adsStarted = StoreHooks::adsStarted && StoreHooks::adsStarted();
  for (const auto& b : noAdsDisableButton) SetActive(b, adsStarted);
  SetActive(noADsShopButtonParent, adsStarted);
  for (const auto& b : noAdsPurchasedButton) SetActive(b, false);
  // With ads started and the flag off, the text and its size stay as they were.
  if (!adsStarted)
    if (eng::Text* text = noadsShopText.get()) {
      SizeText(*text, 1060, 72);
      text->text = kPlayMoreText;
    }
}

void IapManager::EnableNoAds() { CheckNoAds(); }

// Skip-its fly to NobrickSkipItsPos up to displayed level 7 and to skipItsTarget from level 8, or
// earlier when the first is not set. A number outside the enum gives null.
eng::Transform* IapManager::CounterOf(int currency) const {
  switch (static_cast<StoreHooks::Currency>(currency)) {
    case StoreHooks::Currency::Cash: return cashTarget.get();
    case StoreHooks::Currency::Bricks: return brickTarget.get();
    case StoreHooks::Currency::SkipIts:
      if (IapCanvas::DisplayedLevel() <= 7)
        if (eng::RectTransform* early = NobrickSkipItsPos.get()) return early->transform();
      return skipItsTarget.get();
  }
  return nullptr;
}

bool IapManager::PlayParticle(int currency, int amount, int count, eng::Vec3 pos, const std::string& source,
                              std::function<void()> done) {
  switch (static_cast<StoreHooks::Currency>(currency)) {
    case StoreHooks::Currency::Cash: AddCashVal = amount; break;
    case StoreHooks::Currency::Bricks: AddBrickVal = amount; break;
    case StoreHooks::Currency::SkipIts: AddSKipItsVal = amount; break;
  }
  // Without a burst hook `done` is never called; false tells the caller that nothing will finish
  // later, so it must do the follow-up itself. The amount has been noted by then.
  if (!StoreHooks::playBurst) return false;
  return StoreHooks::playBurst(static_cast<StoreHooks::Currency>(currency), amount, count, pos, CounterOf(currency),
                               std::move(done), source);
}
