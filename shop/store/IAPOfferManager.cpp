/*
 * Picks the offer for a level, shows it on the scene's panel and grants what it holds when the
 * player takes it. A level index becomes a group key, the key is looked up in the catalogue the
 * registered panel carries, and both ways of opening end in Present, which stores the
 * continuations and a copy of the offer. Take latches the showing and starts Reward, which pays
 * out through Burst and then runs the success action or opens a crate. RigistView has to come
 * first: without a panel the lookups return null and Take does nothing.
 */
#include "shop/store/IAPOfferManager.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/device/WallClock.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "foundation/ads/NoAdsFlag.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/economy/EconomyManager.h"
#include "progression/stores/IapDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IAPOfferPanel.h"
#include "shop/store/IapCanvas.h"
#include "shop/store/IapManager.h"
#include "shop/store/ProductItems.h"
#include "shop/store/SixHourOffer.h"
#include "shop/store/StoreHooks.h"

ENG_COMPONENT(IAPOfferManager, eng::Behaviour)
ENG_METHODS(IAPOfferManager, Close, NoThanks, Take, ResetIAPOfferPopUp)

namespace {
// The store keys of the offers and the names their analytics events carry.
constexpr std::pair<const char*, const char*> kEventNames[] = {
    {"offer_premiumpack", "PremiumPack"},
    {"offer_starterpack", "StarterPack"},
    {"offer_starterpackdiscount", "StarterPackDiscount"},
    {"offer_starterpackdiscount2", "StarterPackDiscount2"},
    {"offer_starterpackmegasale", "StarterPackMegaSale"},
    {"offer_starterpackbestvalue", "StarterPackBestValue"},
    {"offer_starterpackbestvalue2", "StarterPackBestValue2"},
    {"offer_megabundle", "MegaBundle"},
    {"offer_supermegabundle", "SuperMegaBundle"},
    {"offer_specialpack", "SpecialPack"},
    {"offer_specialpack2", "SpecialPack2"},
    {"offer_exclusivepack", "ExclusivePack"},
    {"offer_exclusivepack2", "ExclusivePack2"},
    {"offer_unlimitedstarterpack", "UnlimitedStarterPack"},
    {"offer_onetimeoffer", "OneTimeOffer"},
    {"offer_secondtimeoffer", "SecondTimeoffer"},
    {"offer_secondtimeoffer2", "SecondTimeOffer2"},
    {"offer_secondtimeoffer3", "SecondTimeOffer3"},
    {"offer_lasttimeoffer", "LastTimeOffer"},
    {"offer_lasttimeoffer2", "LastTimeOffer2"},
    {"offer_lasttimeoffer3", "LastTimeOffer3"},
};

constexpr int kParticlesPerBurst = 10;
}  // namespace

void IAPOfferManager::InitSingleton() {
  // The flag is wiped at set-up, so the first CheckIAPOfferPopUp afterwards reports false even if
  // an earlier run had stored 1.
  eng::Prefs::DeleteKey(PF_IS_STARTED);
  // Overwritten only when this object carries a store manager itself; otherwise the reference
  // keeps what it had.
  if (IapManager* store = GetComponent<IapManager>()) IAPManager = store;
  for (const auto& [storeId, name] : kEventNames) eventNames.emplace(storeId, name);
}

// A level in the table gives its own key: 5 gives "B-5" whatever the amount, while 10 gives "L-10"
// for amount 0, "M-10" for 600 and "H-10" for 1000. The limits are strict, so 599 is still L and
// 999 still M.
std::optional<std::string> IAPOfferManager::CaluGroup(int x, double v) {
  auto byAmount = [v](int level) {
    const char* group = v > 999 ? "H-" : v > 599 ? "M-" : "L-";
    return std::string(group) + std::to_string(level);
  };
  for (int level : basicIAPOfferAndLevel) {
    if (level != x) continue;
    if (x < 10) return "B-" + std::to_string(x);
    return byAmount(x);
  }
  // Past the table, every fifth index from 81 on borrows the key of 66, 71 or 76 in turn. For 81,
  // 81 / 5 = 16 and 16 % 3 = 1 pick 66; 86 picks 71, 91 picks 76 and 96 is back at 66. Other
  // indices, negative ones included, have no offer.
  if (x < 77 || x % 5 != 1) return std::nullopt;
  static constexpr int kLoop[] = {76, 66, 71};
  return byAmount(kLoop[(x / 5) % 3]);
}

// Only exact counts are matched: 130 gives kind 2, but 131 falls to kind 1 like any other unlisted
// positive count.
int IAPOfferManager::CrateKindOfCards(int cards) {
  if (cards <= 0) return 0;
  switch (cards) {
    case 50: return 5;
    case 130: return 2;
    case 200: return 3;
    case 300: return 4;
    default: return 1;
  }
}

const ProductItems* IAPOfferManager::Catalogue() const {
  const IAPOfferPanel* panel = IapOfferPanel.get();
  return panel ? panel->productItems.get() : nullptr;
}

// The amount handed to CaluGroup is always 0, so levels from 10 up resolve to L keys: index 81
// looks up "L-66". A key absent from the catalogue gives null, just like a level without an offer.
const ProductItemEntity* IAPOfferManager::GetProductItemEntity(int currentLevel, unsigned countAmount) const {
  (void)countAmount;
  const std::optional<std::string> key = CaluGroup(currentLevel, 0);
  eng::Debug::Log("IAPOfferManager:: level " + std::to_string(currentLevel) + " amount 0 key " + key.value_or(""));
  if (!key) return nullptr;
  return GetProductItemEntity(*key);
}

// The result points into the catalogue's own list, so it must not be kept longer than that list.
// If an id occurs twice, the first entry wins.
const ProductItemEntity* IAPOfferManager::GetProductItemEntity(const std::string& id) const {
  const ProductItems* catalogue = Catalogue();
  if (!catalogue) return nullptr;
  for (const ProductItemEntity& offer : catalogue->Entities)
    if (offer.id == id) return &offer;
  return nullptr;
}

const ProductItemEntity* IAPOfferManager::GetProductItemEntityByStoreId(const std::string& storeId) const {
  const ProductItems* catalogue = Catalogue();
  if (!catalogue) return nullptr;
  for (const ProductItemEntity& offer : catalogue->Entities)
    if (offer.storeId == storeId) return &offer;
  return nullptr;
}

void IAPOfferManager::RigistView(IAPOfferPanel* panel) {
  // Registering the same panel again keeps the continuations and the latch of a showing in
  // progress.
  if (panel != IapOfferPanel.get()) {
    // A new scene's panel: what the last one held belongs to a screen that is gone.
    _onPurchase = nullptr;
    _noThanks = nullptr;
    _actionsOwner = nullptr;
    _taken = false;
  }
  IapOfferPanel = panel;
  eng::Transform* t = panel ? panel->transform() : nullptr;
  // Child 1 is the part Present scales up. With fewer than two children the reference is cleared
  // and the panel opens without that animation.
  eng::Transform* body = t && t->childCount() > 1 ? t->GetChild(1) : nullptr;
  IapOfferPanelGO = body ? body->gameObject() : nullptr;
}

void IAPOfferManager::Open(const ProductItemEntity* offer, std::function<void(bool)> onPurchase,
                           std::function<void()> noThanks) {
  if (!offer) return;
  const IngameUI* hudNow = IngameUI::Instance.get();
  if (pluginScript* analytics = pluginScript::Instance.get()) {
    auto name = eventNames.find(offer->storeId);
    if (name == eventNames.end())
      eng::Debug::LogWarning("IAPOfferManager:: offer '" + offer->storeId + "' has no analytics name");
    else
      analytics->inAppInfo(name->second, 0, 0, hudNow ? hudNow->levelNoPref : 0);
  }
  // This has to run before Present, which moves onPurchase away and leaves nothing to test. The
  // stamp is written before SetRemainTime because that call reads it back; in the other order the
  // icon would count down the old window.
  if (onPurchase && offer->topIconGroupId == 4) {
    const std::int64_t now = eng::WallClock::UtcUnixSeconds();
    eng::Debug::Log("openUTC Time:" + std::to_string(now));
    SixHourOffer::WriteStamp(now, offer->id);
    if (IapManager* store = IAPManager.get())
      if (IapCanvas* canvas = store->iapCanvas.get()) canvas->SetRemainTime();
  }
  if (IngameUI* hud = IngameUI::Instance.get()) {
    if (eng::GameObject* menu = hud->menuPanel.get()) menu->SetActive(false);
    hud->ShowCurrencyPanel(true);
  }
  Present(*offer, std::move(onPurchase), std::move(noThanks));
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("correct");
}

// As no stamp is written, reopening an offer continues the running window instead of starting a
// new one.
void IAPOfferManager::OpenIapsTimer(const ProductItemEntity* offer, std::function<void(bool)> onPurchase,
                                    std::function<void()> noThanks) {
  if (!offer) return;
  Present(*offer, std::move(onPurchase), std::move(noThanks));
}

void IAPOfferManager::Present(const ProductItemEntity& offer, std::function<void(bool)> onPurchase,
                              std::function<void()> noThanks) {
  _noThanks = std::move(noThanks);
  _onPurchase = std::move(onPurchase);
  _actionsOwner = IapOfferPanel;
  _taken = false;
  // Activation comes before Show because the panel's OnEnable hides the icon groups and would
  // switch off the one Show had just lit.
  if (IAPOfferPanel* panel = IapOfferPanel.get()) panel->gameObject()->SetActive(true);
  if (eng::GameObject* body = IapOfferPanelGO.get()) {
    body->transform()->set_localScale(eng::Vec3::zero);
    eng::tw::Scale(body->transform(), 1.32f, 0.3f).SetEase(eng::tw::Ease::OutBack).SetLink(body);
  }
  // A copy is kept, so Take does not depend on the caller's pointer or on the catalogue.
  _productItemEntity = offer;
  if (IAPOfferPanel* panel = IapOfferPanel.get()) panel->Show(offer);
}

bool IAPOfferManager::ActionsLive() const { return _actionsOwner.get() != nullptr; }

// Only the latch and the visibility change; the stored offer and the continuations stay, which is
// why Take checks that the panel is active.
void IAPOfferManager::Close() {
  eng::Debug::Log("IAPOfferManager:: Close");
  _taken = false;
  if (IAPOfferPanel* panel = IapOfferPanel.get()) panel->gameObject()->SetActive(false);
}

void IAPOfferManager::NoThanks() {
  if (_taken || !ActionsLive()) return;
  // The action is called through a local copy, since it may open another offer and so replace
  // _noThanks while it is still running.
  if (auto dismiss = _noThanks) dismiss();
}

void IAPOfferManager::Take() {
  if (!_productItemEntity || _taken) return;
  const IAPOfferPanel* panel = IapOfferPanel.get();
  if (!panel || !panel->gameObject()->activeInHierarchy()) return;
  // Latched before anything is granted, so a second tap cannot start a second Reward.
  _taken = true;
  if (_productItemEntity->noAds) {
    NoAdsFlag::TurnOn();
    if (IapManager* store = IAPManager.get()) store->EnableNoAds();
  }
  // Reward takes the offer by value, so its coroutine holds its own copy across the wait even if
  // another offer is shown meanwhile.
  StartCoroutine(Reward(*_productItemEntity));
}

void IAPOfferManager::Burst(int currency, int amount, std::function<void()> callback) {
  if (amount <= 0) return;
  const auto kind = static_cast<StoreHooks::Currency>(currency);
  IAPOfferPanel* panel = IapOfferPanel.get();
  const eng::Vec3 from = panel ? panel->RowPosition(currency) : transform()->position();
  IapManager* store = IAPManager.get();
  eng::Transform* target = store ? store->CounterOf(currency) : nullptr;
  // A true result means the hook has taken over the amount. The fallback below must then be
  // skipped, or the amount would be credited twice.
  if (StoreHooks::playBurst &&
      StoreHooks::playBurst(kind, amount, kParticlesPerBurst, from, target, std::move(callback), "IAPOffer"))
    return;
  // No burst in this scene: the amount is credited at once.
  IngameUI* hud = IngameUI::Instance.get();
  switch (kind) {
    case StoreHooks::Currency::Bricks:
      if (hud && hud->eM) {
        hud->eM->AddBricks(amount);
        hud->eM->SaveIapBricks(amount, "IAPOffer");
      }
      break;
    case StoreHooks::Currency::Cash:
      if (hud) hud->AddCash(static_cast<float>(amount));
      break;
    case StoreHooks::Currency::SkipIts: {
      gamemanager* gm = gamemanager::Instance.get();
      if (IapDataSaver* s = gm ? gm->iapData.get() : nullptr) s->AddSkipIts(amount);
      break;
    }
  }
}

eng::Routine IAPOfferManager::Reward(ProductItemEntity offer) {
  Burst(static_cast<int>(StoreHooks::Currency::Bricks), offer.bricks, nullptr);
  Burst(static_cast<int>(StoreHooks::Currency::Cash), offer.cachs, nullptr);
  Burst(static_cast<int>(StoreHooks::Currency::SkipIts), offer.skipIts, nullptr);
  // The bursts are started before the wait, while the panel is still up, so that they can begin at
  // its rows.
  co_await eng::Wait{2};
  // Without cards the panel is left open and the latch stays set; it is up to the success action
  // to call Close. If the panel's scene ended during the wait, the action is skipped.
  if (offer.cards == 0) {
    if (ActionsLive())
      if (auto success = _onPurchase) success(true);
    co_return;
  }
  // With cards the success action is not called, so the panel is closed here before the crate
  // opens; 200 cards open kind 3.
  Close();
  if (IngameUI* live = IngameUI::Instance.get()) live->OpenLootBox(CrateKindOfCards(offer.cards), false);
  eng::Debug::Log("this will open loot box reward");
}

void IAPOfferManager::CheckIAPOfferPopUp(const std::function<void(bool)>& action) {
  const bool started = eng::Prefs::GetInt(PF_IS_STARTED, 0) == 1;
  // Stored before the action runs, so a check made from inside the action already sees 1.
  if (!started) eng::Prefs::SetInt(PF_IS_STARTED, 1);
  if (action) action(started);
}

void IAPOfferManager::ResetIAPOfferPopUp() { eng::Prefs::DeleteKey(PF_IS_STARTED); }
