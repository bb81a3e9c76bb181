/*
 * Offers the player ways out of a brick shortage and tells the opener which one was taken. A
 * successful video or a taken offer goes through playEffect to the popup manager's
 * UIEffectManager, which credits the bricks; the callback passed along then hides the popup and
 * reports. Starting a new level or declining grants nothing and reports directly. OnClick is the
 * one link back to the opener, and Report does nothing while it is empty.
 */
#include "gameui/PopupNeedBricksPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/NamedComponent.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/sdk/pluginScript.h"
#include "foundation/ui/PopupManager.h"
#include "gameui/UIEffectManager.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(PopupNeedBricksPanel, PopupBase)
ENG_FIELDS(PopupNeedBricksPanel, skipItObj, _particleTarget)
ENG_METHODS(PopupNeedBricksPanel, GetSomeBricksByRv, GrantMultiplyRv, TakeOffer, StartNewLevel, NoThanks, PopupClose)

namespace {
// Full scene path of the brick counter. Renaming or moving an object along it makes the lookup in
// playEffect fail.
constexpr const char* kBrickCounterPath =
    "/========= UI ============/PlayerBaseCanvas/CommonPanel/CurrencyParent/Brick_Parent";
}  // namespace

void PopupNeedBricksPanel::Report(OnClickType type) {
  if (OnClick) OnClick(type);
}

void PopupNeedBricksPanel::PopupShow() {
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->OutofCurrency("brick", eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0));
  const IapDataSaver* store = UIEffectManager::FindStoreState();
  // Without a store state the marker is switched off, as if the player had no skip tickets.
  if (eng::GameObject* marker = skipItObj.get()) marker->SetActive(store && store->CheckSkipIts());
}

void PopupNeedBricksPanel::PopupClose() { gameObject()->SetActive(false); }

void PopupNeedBricksPanel::GetSomeBricksByRv() {
  // The outcome comes back through GrantMultiplyRv. The marker object is passed along with the
  // request.
  admanager::RewardButtonFor("Get50BrickRV", this, &PopupNeedBricksPanel::GrantMultiplyRv, skipItObj.get());
}

void PopupNeedBricksPanel::GrantMultiplyRv(bool isSuccess) {
  // After a failed video the popup stays open and the opener hears nothing, so the player can
  // still choose another way.
  if (!isSuccess) return;
  if (IngameUI* hud = IngameUI::Instance.get()) hud->skipAds = true;
  // The panel may be gone by the time the bricks land, so the callback looks it up again through
  // the Ref and does nothing when it is missing.
  eng::Ref<PopupNeedBricksPanel> self = this;
  playEffect(50, 10, [self] {
    PopupNeedBricksPanel* panel = self.get();
    if (!panel) return;
    // Hidden before reporting, so the opener's handler runs with this popup already out of the
    // way.
    if (PopupManager* manager = PopupManager::Instance()) manager->Hide(panel);
    panel->Report(OnClickType::GetSomeBricksByRv);
  });
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("cash");
}

void PopupNeedBricksPanel::TakeOffer() {
  // Same path as the video grant, but with its own source word, so the credit is reported as an
  // offer and not as a video.
  eng::Ref<PopupNeedBricksPanel> self = this;
  playEffect(
      1000, 50,
      [self] {
        PopupNeedBricksPanel* panel = self.get();
        if (!panel) return;
        if (PopupManager* manager = PopupManager::Instance()) manager->Hide(panel);
        panel->Report(OnClickType::OfferTaken);
      },
      "IAPOffer");
}

void PopupNeedBricksPanel::playEffect(int addVal, int pCount, std::function<void()> callback) {
  // Calls without a source word are reported under the video's placement name.
  playEffect(addVal, pCount, std::move(callback), "Get50BrickRV");
}

void PopupNeedBricksPanel::playEffect(int addVal, int pCount, std::function<void()> callback, std::string_view source) {
  // Looked up once and then kept. A target assigned in the scene takes precedence over the path.
  if (!_particleTarget)
    if (eng::GameObject* counter = eng::GameObject::Find(kBrickCounterPath)) _particleTarget = counter->transform();
  PopupManager* manager = PopupManager::Instance();
  UIEffectManager* effects = manager ? NamedComponent<UIEffectManager>(manager->uiEffectManager.get()) : nullptr;
  if (!effects) {
    eng::Debug::LogWarning("PopupNeedBricksPanel:: no UIEffectManager; the bricks cannot be played.");
    return;
  }
  // The flight is the grant itself: it credits and reports under its source.
  effects->PlayBrickParticle(addVal, pCount, transform()->position(), _particleTarget.get(), std::move(callback),
                             source);
}

void PopupNeedBricksPanel::StartNewLevel() {
  if (PopupManager* manager = PopupManager::Instance()) manager->Hide(this);
  Report(OnClickType::StartNewLevel);
}

void PopupNeedBricksPanel::NoThanks() {
  Report(OnClickType::Close);
  // Cleared after its last call, so a brick callback still pending after the player declined finds
  // no handler to report to.
  OnClick = nullptr;
  if (PopupManager* manager = PopupManager::Instance()) manager->Hide(this);
}
