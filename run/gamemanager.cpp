#include "run/gamemanager.h"

#include "foundation/ui/SpentBadge.h"
#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/loop/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/camera/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "progression/stores/IapDataSaver.h"

ENG_COMPONENT(gamemanager, eng::Behaviour)
ENG_FIELDS(gamemanager, isRocketGame, isAttackGame, isBaseLevel, cI, bulletcI, pauseBombSound, iapData, menuSkipIts,
           IAPSpentObj, IAPCameraSpentObj, WinPowerNo, passPowerNo)
ENG_METHODS(gamemanager, CheckMenuSkipIts, DisableIapSpentObj, DisableCameraIapSpentObj)

void gamemanager::Awake() {
  if (!Instance) Instance = this;
  eng::Application::targetFrameRate = 60;
}

void gamemanager::Shake(eng::Vec3 pos) {
  if (!cI) {
    eng::Debug::LogWarning("Shake called but cI is not assigned.", this);
    return;
  }
  cI->GenerateImpulseAt(pos, eng::Vec3::forward);
}

void gamemanager::BulletShake(eng::Vec3 pos) {
  if (!bulletcI) {
    eng::Debug::LogWarning("BulletShake called but bulletcI is not assigned.", this);
    return;
  }
  bulletcI->GenerateImpulseAt(pos, eng::Vec3::up);
}

bool gamemanager::HasSkipIts() const {
  const IapDataSaver* store = iapData.get();
  return store && store->CheckSkipIts();
}

void gamemanager::CheckMenuSkipIts() {
  if (HasSkipIts()) return;
  for (const auto& mark : menuSkipIts)
    if (eng::GameObject* go = mark.get()) go->SetActive(false);
}

void gamemanager::PlaySkipItsAnim(eng::GameObject* Obj) {
  eng::RectTransform* badge = IAPSpentObj.get();
  if (!badge || !Obj) return;
  badge->transform()->set_position(Obj->transform()->position());
  SpentBadge::Play(badge, this, "DisableIapSpentObj");
}

void gamemanager::PlayCameraSkipItsAnim(eng::GameObject* Obj) {
  eng::RectTransform* badge = IAPCameraSpentObj.get();
  if (!badge || !Obj) return;
  PositionCameraSkipItsAnim(badge->transform(), Obj->transform());
  SpentBadge::Play(badge, this, "DisableCameraIapSpentObj");
}


void gamemanager::DisableIapSpentObj() {
  if (!IAPSpentObj) return;
  IAPSpentObj->gameObject()->SetActive(false);
  IAPSpentObj->transform()->set_localScale(eng::Vec3::zero);
}

void gamemanager::DisableCameraIapSpentObj() {
  if (!IAPCameraSpentObj) return;
  IAPCameraSpentObj->gameObject()->SetActive(false);
  IAPCameraSpentObj->transform()->set_localScale(eng::Vec3::zero);
}

void gamemanager::PositionCameraSkipItsAnim(eng::Transform* spentTransform, eng::Transform* sourceTransform) {
  if (!spentTransform || !sourceTransform) return;
  eng::Transform* parent = spentTransform->parent();
  auto* parentRect = parent ? parent->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
  eng::Vec2 screen;
  if (parentRect && TryGetScreenPoint(sourceTransform, screen)) {
    eng::Component* cam = GetCanvasCamera(spentTransform->GetComponentInParent<eng::Canvas>(true));
    eng::Vec3 world;
    if (eng::RectTransformUtility::ScreenPointToWorldPointInRectangle(parentRect, screen, cam, world)) {
      spentTransform->set_position(world);
      spentTransform->set_rotation(parent->rotation());
      return;
    }
  }
  spentTransform->set_position(sourceTransform->position());
}

bool gamemanager::TryGetScreenPoint(eng::Transform* sourceTransform, eng::Vec2& screenPoint) {
  if (!sourceTransform) return false;
  if (sourceTransform->gameObject()->GetComponent<eng::RectTransform>()) {
    eng::Component* cam = GetCanvasCamera(sourceTransform->GetComponentInParent<eng::Canvas>(true));
    screenPoint = eng::RectTransformUtility::WorldToScreenPoint(cam, sourceTransform->position());
    return true;
  }
  const eng::Camera* main = eng::Camera::main();
  if (!main) return false;
  const eng::Vec3 p = main->WorldToScreenPoint(sourceTransform->position());
  if (p.z < 0) return false;
  screenPoint = eng::Vec2(p.x, p.y);
  return true;
}

eng::Component* gamemanager::GetCanvasCamera(const eng::Canvas* canvas) {
  if (!canvas || canvas->renderMode == eng::RenderMode::ScreenSpaceOverlay) return nullptr;
  if (eng::Component* cam = canvas->worldCamera.get()) return cam;
  return eng::Camera::main();
}
