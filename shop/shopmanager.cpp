#include "shop/shopmanager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(shopmanager, eng::Behaviour)
ENG_FIELDS(shopmanager, menuNoAds, selectedPlaneNo, isEpicSkins, SKinSelectedNo)
ENG_METHODS(shopmanager, NoAdsMenu)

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
