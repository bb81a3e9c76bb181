/*
 * Turns a level index into a group key, finds the catalogue entry with that id and carries an
 * offer from display to payout. RigistView has to come first, since the catalogue and the animated
 * body are both reached through the registered panel. Open stores a copy of the offer and the two
 * callbacks, and Take pays out from that copy. The payout ends in one of two ways: the success
 * callback, or a closed panel and a loot box.
 */
#include "shop/IAPOfferManager.h"

#include <cmath>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "progression/economy/EconomyManager.h"
#include "progression/stores/IapDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "shop/IAPOfferPanel.h"
#include "shop/ProductItems.h"

ENG_COMPONENT(IAPOfferManager, eng::Behaviour)
ENG_METHODS(IAPOfferManager, Close, NoThanks, Take)

std::optional<std::string> IAPOfferManager::CaluGroup(int x, double v) {
  auto byAmount = [v](int level) {
    // The bounds are exclusive: 599 is still L, 600 is M, 999 is still M and 1000 is H.
    const char* group = v > 999 ? "H-" : v > 599 ? "M-" : "L-";
    return std::string(group) + std::to_string(level);
  };
  for (int level : basicIAPOfferAndLevel) {
    if (level != x) continue;
    // Below 10 the amount plays no part, so index 5 always gives "B-5".
    if (x < 10) return "B-" + std::to_string(x);
    return byAmount(x);
  }
  // Past the table every fifth index has an offer: 81, 86, 91 and so on.
  if (x < 77 || x % 5 != 1) return std::nullopt;
  static constexpr int kLoop[] = {76, 66, 71};
  // These reuse three table levels in turn: 81 / 5 is 16, and 16 % 3 is 1, which gives 66. Then 86
  // gives 71, 91 gives 76 and 96 gives 66 again.
  return byAmount(kLoop[(x / 5) % 3]);
}

const ProductItems* IAPOfferManager::Catalogue() const {
  const IAPOfferPanel* panel = IapOfferPanel.get();
  return panel ? panel->productItems.get() : nullptr;
}

const ProductItemEntity* IAPOfferManager::GetProductItemEntity(int currentLevel, unsigned countAmount) const {
  (void)countAmount;
  // The amount is fixed at 0, so from level 10 on only L groups are looked up; index 81 asks for
  // "L-66".
  const std::optional<std::string> key = CaluGroup(currentLevel, 0);
  if (!key) return nullptr;
  return GetProductItemEntity(*key);
}

const ProductItemEntity* IAPOfferManager::GetProductItemEntity(const std::string& id) const {
  const ProductItems* catalogue = Catalogue();
  if (!catalogue) return nullptr;
  // The first match wins. The pointer leads into the catalogue's own list and is valid only as
  // long as that entry is.
  for (const ProductItemEntity& offer : catalogue->Entities)
    if (offer.id == id) return &offer;
  return nullptr;
}

void IAPOfferManager::RigistView(IAPOfferPanel* panel) {
  IapOfferPanel = panel;
  eng::Transform* t = panel ? panel->transform() : nullptr;
  // The second child is the body that Open scales in. With fewer children it is null and Open
  // skips the animation.
  eng::Transform* body = t && t->childCount() > 1 ? t->GetChild(1) : nullptr;
  IapOfferPanelGO = body ? body->gameObject() : nullptr;
}

void IAPOfferManager::Open(const ProductItemEntity* offer, std::function<void(bool)> onPurchase,
                           std::function<void()> noThanks) {
  // Returning this early leaves the previous offer and callbacks untouched.
  if (!offer) return;
  if (IngameUI* hud = IngameUI::Instance.get()) {
    if (eng::GameObject* menu = hud->menuPanel.get()) menu->SetActive(false);
    hud->ShowCurrencyPanel(true);
  }
  if (IAPOfferPanel* panel = IapOfferPanel.get()) panel->gameObject()->SetActive(true);
  if (eng::GameObject* body = IapOfferPanelGO.get()) {
    body->transform()->set_localScale(eng::Vec3::zero);
    eng::tw::Scale(body->transform(), 1.32f, 0.3f).SetEase(eng::tw::Ease::OutBack).SetLink(body);
  }
  _noThanks = std::move(noThanks);
  _onPurchase = std::move(onPurchase);
  _productItemEntity = *offer;
  if (IAPOfferPanel* panel = IapOfferPanel.get()) panel->Show(*offer);
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("correct");
}

void IAPOfferManager::Close() {
  // Hides the panel but keeps the stored offer and callbacks until the next Open.
  if (IAPOfferPanel* panel = IapOfferPanel.get()) panel->gameObject()->SetActive(false);
}

void IAPOfferManager::NoThanks() {
  if (_noThanks) _noThanks();
}

void IAPOfferManager::Take() {
  if (!_productItemEntity) return;
  // The routine gets its own copy, so an Open during its wait cannot change what is paid out.
  StartCoroutine(Reward(*_productItemEntity));
}

eng::Routine IAPOfferManager::Reward(ProductItemEntity offer) {
  // What the offer grants is stored at once; the counters show it.
  IngameUI* hud = IngameUI::Instance.get();
  if (offer.bricks > 0 && hud && hud->eM) {
    hud->eM->AddBricks(offer.bricks);
    hud->eM->SaveIapBricks(offer.bricks, "IAPOffer");
  }
  if (offer.cachs > 0 && hud) hud->AddCash(static_cast<float>(offer.cachs));
  if (offer.skipIts > 0) {
    gamemanager* gm = gamemanager::Instance.get();
    if (IapDataSaver* store = gm ? gm->iapData.get() : nullptr) store->AddSkipIts(offer.skipIts);
  }
  co_await eng::Wait{2};
  // Without cards the caller's success action takes over, and the panel is not closed here. With
  // cards that action is not called.
  if (offer.cards == 0) {
    if (_onPurchase) _onPurchase(true);
    co_return;
  }
  Close();
  // Any card count not listed gives kind 1.
  const int kind = offer.cards == 50 ? 5 : offer.cards == 130 ? 2 : offer.cards == 200 ? 3 : offer.cards == 300 ? 4 : 1;
  // Fetched again, because the HUD found before the wait may be gone by now.
  if (IngameUI* live = IngameUI::Instance.get()) live->OpenLootBox(kind, false);
}
