// The store canvas's popups: the one-time offer (at its first level, then at
// its repeat level, once a run, until it is taken), the no-ads offer (plain,
// or with a bundle while "no_ads_bundle" is on) and the no-internet notice.
// Each scales its body in; its closing button takes presses once the body is in.

#include <climits>
#include <string>

#include "base/metamanager.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "foundation/ads/NoAdsFlag.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "progression/stores/IapDataSaver.h"
#include "shop/store/IapCanvas.h"
#include "shop/store/IapData.h"

// The flags are static and shared by every canvas, so they are cleared in a startup step: clearing
// them in a canvas's Start would let a popup show twice in one run.
ENG_REGISTRATION_STEP([] { eng::Startup::Register("IapCanvas.ResetRunState", &IapCanvas::ResetRunState); })

namespace {

void Show(const eng::Ref<eng::GameObject>& o) {
  if (eng::GameObject* go = o.get()) go->SetActive(true);
}

// Scales `body` to unit size over `seconds` (out-back); `button` takes
// presses when it is in.
void ScaleIn(eng::Transform* body, float seconds, const eng::Ref<eng::Button>& button) {
  // The callback keeps its own copy of the Ref, because the parameter is a reference that may be
  // gone when the tween ends.
  auto enable = [button] {
    if (eng::Button* b = button.get()) b->interactable = true;
  };
  // With no body to animate the button is enabled at once; otherwise the popup could not be closed
  // with it.
  if (!body) {
    enable();
    return;
  }
  eng::tw::Scale(body, 1.f, seconds).SetEase(eng::tw::Ease::OutBack).SetLink(body->gameObject()).OnComplete(enable);
}

// A missing ABmanager counts as the switch being on.
bool NewIaps() {
  const ABmanager* ab = ABmanager::Instance.get();
  return !ab || ab->newIAPs();
}

}  // namespace

void IapCanvas::ResetRunState() {
  isOneTimeShown = false;
  NextOneTimeNumber = 0;
  isNoAdsShown = false;
  nextNoAdsPopUpNo = 0;
}

bool IapCanvas::OneTimeOfferShows(bool isFirstTime, int displayedLevel, int firstLevel, int repeatLevel,
                                  bool shownThisRun, bool taken, bool newIaps) {
  if (shownThisRun || taken || !newIaps) return false;
  // The levels must be equal, so a showing level that passes without a check is not made up for
  // later. An unset repeat level of 0 matches no displayed level from 1 up.
  return displayedLevel == (isFirstTime ? firstLevel : repeatLevel);
}

bool IapCanvas::NoAdsPopUpShows(const NoAdsPopUpCase& c) {
  if (c.shownThisRun || c.noAdsOn) return false;
  // The one-time offer's first level blocks repeats too: a no-ads repeat that falls on that level
  // is skipped.
  if (c.displayedLevel == c.firstOneTimeLevel || !c.newIaps || c.baseUnlocksHere) return false;
  return c.displayedLevel == (c.isFirst ? c.firstLevel : c.repeatLevel);
}

// With current 0, level index 11 and offset 5 the result is 16; a later call passes 16 as current
// and gets it back unchanged. Index 11 is displayed level 12, so the repeat comes four displayed
// levels later, not five. The sum is made in long long and clamped, so a huge offset cannot
// overflow.
int IapCanvas::RepeatLevel(int current, int levelIndex, int offset) {
  if (current != 0) return current;
  const long long next = static_cast<long long>(levelIndex) + offset;
  return next > INT_MAX ? INT_MAX : (next < INT_MIN ? INT_MIN : static_cast<int>(next));
}

// ---- the one-time offer ---------------------------------------------------------

void IapCanvas::CheckOneTimeOffer(bool isFirstTime) {
  // Comes before the checks, so the canvas object is switched on even when no popup shows.
  gameObject()->SetActive(true);
  IapDataSaver* store = iapDataSaver.get();
  const IapData* data = iapdata.get();
  const bool taken = store && store->IsOneTimerPurchased();
  if (!data || !OneTimeOfferShows(isFirstTime, DisplayedLevel(), data->FirstOnetimeLevel, NextOneTimeNumber,
                                  isOneTimeShown, taken, NewIaps()))
    return;
  // Set on the first showing as well, so the repeat check that IapManager runs right after it in
  // the same start does not open the popup again.
  isOneTimeShown = true;
  Show(oneTimeOfferPanel);
  if (isFirstTime && store) store->SetOneTimeOffer();
  Show(OneTimeOfferButton);
  ScaleIn(oneTimeOfferBg.get(), 0.4f, oneTimeOfferPanelBtn);
}

// Opens the offer on request, without the level and once-a-run rules and without marking it as
// shown. The body is set to zero first because an earlier opening left it at full size, with
// nothing to scale.
void IapCanvas::OpenOneTimeOffer() {
  Show(oneTimeOfferPanel);
  if (eng::Transform* body = oneTimeOfferBg.get()) body->set_localScale(eng::Vec3::zero);
  Show(OneTimeOfferButton);
  ScaleIn(oneTimeOfferBg.get(), 0.4f, oneTimeOfferPanelBtn);
}

void IapCanvas::SetNextOneTimeLevel() {
  const IapData* data = iapdata.get();
  // DisplayedLevel() - 1 turns the displayed number back into the level index RepeatLevel expects.
  if (data) NextOneTimeNumber = RepeatLevel(NextOneTimeNumber, DisplayedLevel() - 1, data->NextOnetimeLevel);
}

// isOneTimeShown outlives the canvas, so a canvas created later in the same run gets its offer
// button back without the popup.
void IapCanvas::CheckOneTimeButton() {
  const IapDataSaver* store = iapDataSaver.get();
  if (isOneTimeShown && !(store && store->IsOneTimerPurchased())) Show(OneTimeOfferButton);
}

// ---- the no-ads offer -------------------------------------------------------------

void IapCanvas::CheckNoAdsPopUp(bool isFirst) {
  // Both conditions are settled here, before the scene search below, so the case leaves
  // shownThisRun and noAdsOn at their false defaults.
  if (isNoAdsShown || NoAdsFlag::IsOn()) return;
  const IapData* data = iapdata.get();
  if (!data) return;
  NoAdsPopUpCase c;
  c.isFirst = isFirst;
  c.displayedLevel = DisplayedLevel();
  c.firstLevel = data->firstNoAdsPopLevel;
  c.repeatLevel = nextNoAdsPopUpNo;
  c.firstOneTimeLevel = data->FirstOnetimeLevel;
  c.newIaps = NewIaps();
  const metamanager* meta = eng::Object::FindObjectOfType<metamanager>();
  c.baseUnlocksHere = meta && meta->CheckBaseLevelEnabled();
  if (!NoAdsPopUpShows(c)) return;
  isNoAdsShown = true;
  if (isFirst)
    if (IapDataSaver* store = iapDataSaver.get()) store->SetNOAdsPopUp();
  const ABmanager* ab = ABmanager::Instance.get();
  // Without an ABmanager the bundle version is used. Panel, body and button are all picked by this
  // one flag, so the button that gets enabled belongs to the panel on show.
  const bool bundle = !ab || ab->NoAdsWithBundle();
  Show(bundle ? NoAdsBundlePopUp : NoAdsPopUp);
  ScaleIn(bundle ? NoAdsBundleBg.get() : NoAdsBg.get(), 0.4f, bundle ? NoadsBundlePopButton : NoadsPopButton);
}

void IapCanvas::SetNextNoAdsPopUpLevel() {
  const IapData* data = iapdata.get();
  if (data) nextNoAdsPopUpNo = RepeatLevel(nextNoAdsPopUpNo, DisplayedLevel() - 1, data->nextNoAdsPopLevel);
}

// ---- the no-internet notice ---------------------------------------------------------

void IapCanvas::ShowNoInternetPopUp() {
  eng::Button* button = noInternetPanelBtn.get();
  if (button) {
    button->gameObject()->SetActive(true);
    // Must come before ScaleIn, which enables the button at once when there is no body; disabling
    // it afterwards would leave the notice with a dead closing button.
    button->interactable = false;
  }
  if (eng::Transform* body = noInternetPopUp.get()) body->set_localScale(eng::Vec3::zero);
  ScaleIn(noInternetPopUp.get(), 0.3f, noInternetPanelBtn);
}
