#include "shop/shopmanager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/RtMath.h"
#include "engine/scene/Reflection.h"
#include "foundation/CheckedIndex.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/events/FirstInstance.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/ParticleControlScript.h"
#include "shop/daily/DailyReward.h"
#include "shop/daily/DailyRewardConfigHub.h"
#include "shop/daily/DailyTimer.h"
#include "shop/shopItems.h"
#include "shop/shopObj.h"

ENG_COMPONENT(shopmanager, eng::Behaviour)
ENG_FIELDS(shopmanager, menuNoAds, selectedPlaneNo, isEpicSkins, SKinSelectedNo, armoryData, jetCommonMat, jetEpicMat,
           epicExtraObj, normalBlade, shopPanel, pC, containerObj, shopClickNo, shopPS, cashPos, sO, dailyRewardPanel,
           dailyRewardSkinUnlockPanel, dailyRewardSkinImage, dailyTimer, _dailyRewardConfigHub, armoryUI, isPlayerBase)
ENG_METHODS(shopmanager, NoAdsMenu, UnlockJet, GrantDoubleGun, OpenUnlockShop, CloseShop, ShopClick, RvBaseSkinReward,
            openDailyReward, CloseDailyReward, GrantDailyReward)

void shopmanager::Awake() {
  // A second manager in the same scene leaves the first in place.
  FirstInstance::Register(Instance, this);
  GetPrefs();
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

// ---- skins ----------------------------------------------------------------------

namespace {
// The epic skin whose extra replaces the plane's standard blade.
constexpr int kBladelessEpicSkin = 4;
}  // namespace

void shopmanager::TurnOffExtras(eng::Transform* planeObj) {
  if (!planeObj) return;
  for (int s = 0; s < planeObj->childCount(); ++s) {
    eng::Transform* skin = planeObj->GetChild(s);
    for (int p = 0; p < skin->childCount(); ++p) skin->GetChild(p)->gameObject()->SetActive(false);
  }
}

// The standard blade follows the skin both ways: hidden with the bladeless
// epic skin, shown with any other, so that changing away from that skin
// brings it back.
void shopmanager::ShowExtras(eng::Transform* planeObj, bool isEpic, int skinNo, int jetNo,
                             eng::GameObject* normalBldObj) {
  TurnOffExtras(planeObj);
  if (normalBldObj) normalBldObj->SetActive(!(isEpic && skinNo == kBladelessEpicSkin));
  if (!isEpic || !planeObj || skinNo < 0 || skinNo >= planeObj->childCount()) return;
  eng::Transform* skin = planeObj->GetChild(skinNo);
  if (jetNo >= 0 && jetNo < skin->childCount()) skin->GetChild(jetNo)->gameObject()->SetActive(true);
}

void shopmanager::UnlockJetSkin(bool isEpic, int SelectNo) {
  isEpicSkins = isEpic;
  SKinSelectedNo = SelectNo;
  if (planeCntrlr* plane = PlayerPlane(pC)) plane->SetPlaneSkin();
}

eng::Sprite* shopmanager::SetJetSkin() {
  return ShopObjSetJetSkin(isEpicSkins ? 1 : 0, SKinSelectedNo, epicExtraObj.get(), selectedPlaneNo, normalBlade.get());
}

eng::Sprite* shopmanager::ShopObjSetJetSkin(int SelectedNo, int skinNo, eng::Transform* planeObj, int jetNo,
                                            eng::GameObject* normalBldObj) {
  const bool isEpic = SelectedNo != 0;
  ShowExtras(planeObj, isEpic, skinNo, jetNo, normalBldObj);
  return isEpic ? CheckedIndex::Get(jetEpicMat, skinNo, "jetEpicMat", this)
                : CheckedIndex::Get(jetCommonMat, skinNo, "jetCommonMat", this);
}

void shopmanager::SetEpicExtras(eng::Transform* planeObj, int jetNo, eng::GameObject* normalBldObj, int SKinNo) {
  ShowExtras(planeObj, isEpicSkins, SKinNo, jetNo, normalBldObj);
}

// ---- the daily calendar's calls into the level ----------------------------------

bool shopmanager::IsLoadingPanelActive() const {
  const IngameUI* hud = IngameUI::Instance.get();
  return hud && hud->loadingPanel && hud->loadingPanel->activeInHierarchy();
}

void shopmanager::StopPlane() {
  if (planeCntrlr* plane = pC.get()) plane->OffPlane();
}

void shopmanager::MovePlane() {
  if (planeCntrlr* plane = pC.get()) plane->OnPlane();
}

void shopmanager::HideShopPanelAtStart() {
  if (shopPanel && !IngameUI::openShop) shopPanel->SetActive(false);
}

bool shopmanager::TryStoreCash(int amount, int& balance) {
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return false;
  hud->SavePrefs(std::string(RunPrefKeys::Cash), StoredValues::AddToBalance(hud->cashPref, amount));
  balance = hud->cashPref;
  return true;
}
