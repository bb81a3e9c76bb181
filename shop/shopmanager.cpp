#include "shop/shopmanager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/RtMath.h"
#include "engine/scene/Reflection.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/ParticleControlScript.h"
#include "shop/shopObj.h"

ENG_COMPONENT(shopmanager, eng::Behaviour)
ENG_FIELDS(shopmanager, menuNoAds, selectedPlaneNo, isEpicSkins, SKinSelectedNo, shopPanel, pC, containerObj, shopClickNo,
           shopPS, cashPos, sO)
ENG_METHODS(shopmanager, NoAdsMenu, UnlockJet, GrantDoubleGun, OpenUnlockShop, CloseShop, ShopClick, RvBaseSkinReward)

void shopmanager::Awake() {
  // A second manager in the same scene leaves the first in place.
  if (!Instance) Instance = this;
}

void shopmanager::NoAdsMenu() {
  eng::Animator* notice = menuNoAds.get();
  if (!notice) return;
  eng::Transform* parent = notice->transform()->parent();
  (parent ? parent->gameObject() : notice->gameObject())->SetActive(true);
  notice->SetTrigger("play");
}

void shopmanager::UnlockJet(int planeNo) {
  selectedPlaneNo = planeNo;
  gamemanager* gm = gamemanager::Instance.get();
  if (!gm) return;
  if (planeCntrlr* plane = gm->pC.get()) plane->SetPlane();
  if (newrocketContrlr* stack = gm->rC.get()) stack->SetRocketPos(true);
}

void shopmanager::GrantDoubleGun() {
  if (gamemanager* gm = gamemanager::Instance.get()) gm->RvDoubleGun();
}

// ---- the shop screen, the boss level's skin reward, currency flights ---------

namespace {
planeCntrlr* PlayerPlane(const eng::Ref<planeCntrlr>& own) {
  if (own) return own.get();
  const gamemanager* gm = gamemanager::Instance.get();
  return gm ? gm->pC.get() : nullptr;
}
}  // namespace

void shopmanager::OpenUnlockShop() {
  if (shopPanel) shopPanel->SetActive(true);
  if (shopObj* stage = sO.get()) stage->setObj(openUnlockNo, true);
  ShopClick(0);
  if (planeCntrlr* plane = PlayerPlane(pC)) plane->OffPlane();
}

void shopmanager::CloseShop() {
  if (shopPanel) shopPanel->SetActive(false);
  if (gamemanager* gm = gamemanager::Instance.get()) gm->EnableControllers();
  if (planeCntrlr* plane = PlayerPlane(pC)) plane->OnPlane();
  IngameUI::openShop = false;
}

void shopmanager::ShopClick(int shopNo) {
  if (shopNo < 0 || shopNo >= static_cast<int>(containerObj.size())) {
    // A shop without that tab keeps the tab it has.
    if (!containerObj.empty())
      eng::Debug::LogWarning("shopmanager:: no tab " + std::to_string(shopNo) + " (" +
                                 std::to_string(containerObj.size()) + " tabs); the open tab stays.",
                             this);
    return;
  }
  shopClickNo = shopNo;
  for (std::size_t i = 0; i < containerObj.size(); ++i)
    if (eng::GameObject* tab = containerObj[i].get()) tab->SetActive(static_cast<int>(i) == shopNo);
}

void shopmanager::RvBaseSkinReward(bool isRv) {
  (void)isRv;  // a watched video and a declined one both end the level as won
  if (gamemanager* gm = gamemanager::Instance.get()) gm->BaseWin(0);
}

namespace {
// Without an emitter the amount still arrives: credited (or shown) at once.
ParticleControlScript* Emitter(const eng::Ref<ParticleControlScript>& ps, shopmanager* owner) {
  if (!ps) eng::Debug::LogWarning("shopmanager:: shopPS is not assigned; the amount arrives at once.", owner);
  return ps.get();
}
}  // namespace

void shopmanager::PlayCashPart(eng::Vec2 Pos, float val, bool isDaily) {
  if (ParticleControlScript* flight = Emitter(shopPS, this)) {
    flight->PlayControlledParticles(eng::Vec3(Pos.x, Pos.y, 0), cashPos.get(), val, isDaily, false);
  } else if (IngameUI* hud = IngameUI::Instance.get()) {
    hud->AddCashParticle(val);
  }
}

void shopmanager::PlayBrickPart(eng::Vec2 Pos, float val) {
  if (ParticleControlScript* flight = Emitter(shopPS, this)) {
    flight->PlayControlledParticles(eng::Vec3(Pos.x, Pos.y, 0), cashPos.get(), val, false, true);
  } else if (IngameUI* hud = IngameUI::Instance.get()) {
    hud->AddBrick(eng::RtMath::TruncToInt(val));
  }
}

void shopmanager::ShowStoredCashPart(eng::Vec2 Pos, float val) {
  if (ParticleControlScript* flight = Emitter(shopPS, this))
    flight->ShowControlledParticles(eng::Vec3(Pos.x, Pos.y, 0), cashPos.get(), val, false);
}

void shopmanager::ShowStoredBrickPart(eng::Vec2 Pos, float val) {
  if (ParticleControlScript* flight = Emitter(shopPS, this))
    flight->ShowControlledParticles(eng::Vec3(Pos.x, Pos.y, 0), cashPos.get(), val, true);
}
