#include "shop/shopmanager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "progression/ProgressionPrefKeys.h"
#include "progression/economy/EconomyManager.h"
#include "run/RunPrefKeys.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(shopmanager, eng::Behaviour)
ENG_FIELDS(shopmanager, menuNoAds, selectedPlaneNo, isEpicSkins, SKinSelectedNo)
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
