#include "shop/shopmanager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "progression/ProgressionPrefKeys.h"
#include "progression/economy/EconomyManager.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/CheckedIndex.h"
#include "run/RunPrefKeys.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(shopmanager, eng::Behaviour)
ENG_FIELDS(shopmanager, menuNoAds, selectedPlaneNo, isEpicSkins, SKinSelectedNo, armoryData, jetCommonMat, jetEpicMat,
           epicExtraObj, normalBlade)
ENG_METHODS(shopmanager, NoAdsMenu, UnlockJet, GrantDoubleGun)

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

void shopmanager::PlayCashPart(int amount, eng::Vec3 position, bool isDaily) {
  (void)amount;
  (void)position;
  (void)isDaily;
  if (IngameUI* hud = IngameUI::Instance.get()) hud->SetCashValue(eng::Prefs::GetInt(RunPrefKeys::Cash, 0), false);
}

void shopmanager::PlayBrickPart(int amount, eng::Vec3 position) {
  (void)amount;
  (void)position;
  const IngameUI* hud = IngameUI::Instance.get();
  EconomyManager* economy = hud ? hud->eM.get() : nullptr;
  if (!economy) return;
  economy->brickNoPref = eng::Prefs::GetInt(ProgressionPrefKeys::Bricks, 0);
  if (eng::Text* text = economy->brickUINoText.get()) text->text = " " + std::to_string(economy->brickNoPref);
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

// ---- skins ----------------------------------------------------------------------

namespace {
// The epic skin whose extra replaces the plane's standard part.
constexpr int kBladelessEpicSkin = 4;
}  // namespace

void shopmanager::TurnOffExtras(eng::Transform* planeObj) {
  if (!planeObj) return;
  for (int s = 0; s < planeObj->childCount(); ++s) {
    eng::Transform* skin = planeObj->GetChild(s);
    for (int p = 0; p < skin->childCount(); ++p) skin->GetChild(p)->gameObject()->SetActive(false);
  }
}

// The standard part follows the skin both ways: hidden with the bladeless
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
