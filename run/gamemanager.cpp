/*
 * Drives a level scene from its menu to its result. GameStart picks the boss start or the rocket
 * start; both set canStart, which ends the per-frame upkeep of the pre-start menu. During the run
 * it steps through cameras by a shared index, swaps sky and fog, and changes the global time scale
 * for slow motion. CheckWin settles the result once and passes it to the HUD, while the
 * skin-reward wins go to the HUD directly. Scene references are tested before use, so a level may
 * leave some of them empty.
 */
#include "run/gamemanager.h"

#include "combat/boss/ShooterCntrl.h"
#include "combat/boss/basemanager.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/RenderSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Application.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/ui/SpentBadge.h"
#include "progression/stores/IapDataSaver.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/hud/IngameUI.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/level/ringmanager.h"
#include "run/plane/PlaneFuelManager.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(gamemanager, eng::Behaviour)
ENG_FIELDS(gamemanager, rC, rM, pC, mainCam, cameras, UI, skies, fogColor, fogEndColor, disableObjs, IapStoreBtn,
           isRocketGame, isAttackGame, isBaseLevel, cI, bulletcI, pauseBombSound, iapData, menuSkipIts, IAPSpentObj,
           IAPCameraSpentObj, WinPowerNo, passPowerNo, gameplayPanel, cB, planeAnim, tutorialObj, isDoubleGun, gunObj,
           doubleGunObj, bM, sC, DirectionLight, finalLightRot, ChestObj, smokePart, EpicSkinUnlockPanel)
ENG_METHODS(gamemanager, GameStart, StartRocketGame, CheckMenuSkipIts, DisableIapSpentObj, DisableCameraIapSpentObj,
            DisableAll, EnableAll, DisableControllers, EnableControllers, DisableStoreBtn, EnableStoreBtn, StartSlowMO,
            BlastSlowMo, StartBaseGame, SetLight, RvDoubleGun)

void gamemanager::Awake() {
  FirstInstance::Register(Instance, this);
  eng::Application::targetFrameRate = 60;
}

void gamemanager::LateUpdate() { EnsurePreStartUiVisible(); }

// Runs again each LateUpdate, so a panel that something else hid before the start is switched back
// on. Levels with neither the attack nor the boss flag are left alone, and once canStart is true
// nothing here touches the HUD.
void gamemanager::EnsurePreStartUiVisible() {
  if (!(isAttackGame || isBaseLevel) || canStart) return;
  IngameUI* hud = UI.get();
  if (!hud) return;
  hud->gameObject()->SetActive(true);
  if (eng::Canvas* canvas = hud->cS.get()) {
    // The object and the canvas component are switched on separately, because either one being off
    // keeps the menu from being drawn.
    canvas->gameObject()->SetActive(true);
    canvas->set_enabled(true);
  }
  if (hud->loadingPanel) hud->loadingPanel->SetActive(false);
  if (hud->commonPanel) hud->commonPanel->SetActive(true);
  // In this mode the HUD arranges its own panels, so the return keeps menuPanel from being
  // switched on over them.
  if (hud->ShouldUseBossStartButtonOnlyUi()) {
    hud->EnsureBossStartButtonOnlyUiVisible();
    return;
  }
  if (hud->menuPanel) hud->menuPanel->SetActive(true);
  if (hud->gameplayPanel) hud->gameplayPanel->SetActive(false);
}

// The flag is set before the start routine, so a second tap does nothing even while BaseStart is
// still waiting. StartBaseGame and StartRocketGame are public and skip this guard.
void gamemanager::GameStart() {
  if (isDone) return;
  isDone = true;
  if (isBaseLevel)
    StartBaseGame();
  else
    StartRocketGame();
}

void gamemanager::StartBaseGame() { StartCoroutine(BaseStart()); }

// The boss intro as a timeline: camera step and volume fade at once, the gun and in-run panel
// after 0.7 s, the tutorial after 1.7 s, and the tutorial gone after 3.7 s. canStart is set before
// the first wait, so LateUpdate stops restoring the menu while the intro plays.
eng::Routine gamemanager::BaseStart() {
  ChangeCam(false);
  canStart = true;
  if (pC) pC->FadeVol();
  co_await eng::Wait{0.7f};
  if (planeAnim) planeAnim->SetBool("slow", true);
  if (bM) bM->MoveBg();
  if (pC) pC->HidePlaneBody();
  if (sC) sC->StartMoving = true;
  if (gunObj) gunObj->SetActive(true);
  if (gameplayPanel) gameplayPanel->SetActive(true);
  co_await eng::Wait{1};
  // Set a second after the gun appears, so the camera switch at the top of the routine begins with
  // the blend the scene came with.
  if (cB) cB->defaultBlend.time = 0.3f;
  SetBaseTutorialVisible(true);
  co_await eng::Wait{2};
  SetBaseTutorialVisible(false);
}

void gamemanager::SetBaseTutorialVisible(bool isVisible) {
  if (tutorialObj) tutorialObj->SetActive(isVisible);
  // In the upgrade-stats mode the tutorial takes the fuel bar's place.
  if (!UpgradeStatsManager::IsFeatureEnabled() || !rC || !rC->fuelBarUI) return;
  // Hiding the tutorial brings the bar back only if the fuel manager is missing or reports itself
  // active; an inactive one keeps the bar hidden.
  if (isVisible)
    rC->fuelBarUI->gameObject()->SetActive(false);
  else if (!rC->planeFuelM || rC->planeFuelM->IsActive())
    rC->fuelBarUI->gameObject()->SetActive(true);
}

void gamemanager::SetLight() {
  if (DirectionLight && finalLightRot) DirectionLight->set_rotation(finalLightRot->rotation());
}

// Goes straight to the HUD's win without looking at the stars or at checkedWin. The reward panel's
// destruction and the win get the same delay, so they stay in step.
void gamemanager::RocketSKinWin(float delay) {
  if (ChestObj) ChestObj->SetActive(false);
  if (EpicSkinUnlockPanel) eng::Object::Destroy(EpicSkinUnlockPanel.get(), delay);
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) ui->Win(delay);
}

void gamemanager::BaseWin(float delay) {
  if (ChestObj) ChestObj->SetActive(false);
  if (gunObj) {
    eng::tw::LocalMove(gunObj->transform(), eng::Vec3(0, 0, -0.85f), 1).SetLink(gunObj.get());
    gunObj->SetActive(false);
  }
  if (EpicSkinUnlockPanel) eng::Object::Destroy(EpicSkinUnlockPanel.get(), delay);
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) ui->Win(delay);
  SetLight();
}

// gunObj itself is redirected, so later steps that use it, such as BaseStart showing the gun or
// BaseWin hiding it, act on the doubled gun. The old gun has to be hidden first, since its
// reference is lost here.
void gamemanager::RvDoubleGun() {
  isDoubleGun = true;
  if (gunObj) gunObj->SetActive(false);
  gunObj = doubleGunObj;
  if (gunObj) gunObj->SetActive(true);
  if (sC) sC->SetGuns(false);
}

void gamemanager::StartRocketGame() {
  if (mainCam) mainCam->SetActive(true);
  if (rC) rC->StartRocket();
  // The plane gets false when rM or its l is missing.
  if (pC) pC->MovePlane(rM && rM->l && rM->l->StartRocket);
  canStart = true;
  if (rM) {
    rM->SpawnFirstRocket();
    rM->StartRocketDrop();
  }
  if (UI) UI->ShowFireModeBar();
}

// The first call decides, and later calls are ignored even if the stars have changed since. With
// starVal 0 the run fails and delay goes unused; with 1 or more it goes to RocketWin. With no HUD
// it counts as a fail that is only logged.
void gamemanager::CheckWin(float delay, bool isSlowMOOff) {
  if (checkedWin) return;
  checkedWin = true;
  IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get();
  if (!ui || ui->starVal <= 0) {
    if (ui) ui->Fail(2, false);
    eng::Debug::Log("Fail");
    return;
  }
  RocketWin(delay, isSlowMOOff);
  eng::Debug::Log("Win!");
}

void gamemanager::RocketWin(float delay, bool isSlowMOOff) {
  eng::Time::set_timeScale(1);
  StartCoroutine(RocketSlowMO(delay, isSlowMOOff));
}

// Unless slow motion is off, time runs at 0.2, then 0.6, and is back at 1 before the HUD is told
// of the win. With isSlowMOOff the win is reported without any wait.
eng::Routine gamemanager::RocketSlowMO(float delay, bool isSlowMOOff) {
  IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get();
  if (!isSlowMOOff) {
    eng::Time::set_timeScale(0.2f);
    co_await eng::Wait{0.2f};
    eng::Time::set_timeScale(0.6f);
    co_await eng::Wait{0.3f};
  }
  eng::Time::set_timeScale(1);
  if (ui) ui->Win(delay);
}

// SlowMO sets isSlowMO and nothing in this class clears it, so this has an effect only until the
// first slow motion, including one begun by BlastSlowMo. BlastSlowMo has no such check and runs on
// every call.
void gamemanager::StartSlowMO() {
  if (!isSlowMO) StartCoroutine(SlowMO());
}

void gamemanager::BlastSlowMo() { StartCoroutine(SlowMO()); }

eng::Routine gamemanager::SlowMO() {
  isSlowMO = true;
  eng::Time::set_timeScale(0.2f);
  co_await eng::Wait{0.2f};
  eng::Time::set_timeScale(1);
}

// From index 0, a rocket start turns camera 0 off and camera 3 on, while a plain step turns on
// camera 1. The index moves on even when no camera is found at the new place, and it does not wrap
// round.
void gamemanager::ChangeCam(bool startRocket) {
  if (eng::GameObject* cam = CheckedIndex::Get(cameras, cameraCount, "cameras", this)) cam->SetActive(false);
  cameraCount += startRocket ? 3 : 1;
  if (eng::GameObject* cam = CheckedIndex::Get(cameras, cameraCount, "cameras", this)) cam->SetActive(true);
}

// Sky and fog are looked up separately, so a missing entry in one list leaves that setting as it
// was and still applies the other.
void gamemanager::SetSky(int bgno) {
  if (eng::Material* sky = CheckedIndex::Get(skies, bgno, "skies", this)) eng::RenderSettings::set_skybox(sky);
  if (const eng::Color* fog = CheckedIndex::At(fogColor, bgno, "fogColor", this))
    eng::RenderSettings::set_fogColor(*fog);
}

void gamemanager::SetEndSky() {
  eng::RenderSettings::set_fogStartDistance(500);
  eng::RenderSettings::set_fogEndDistance(650);
  // Background 0 stands in when rM or its l is missing. The fog distances above are set either
  // way, even if no colour is found.
  const int bg = rM && rM->l ? rM->l->bgNo : 0;
  if (const eng::Color* fog = CheckedIndex::At(fogEndColor, bg, "fogEndColor", this))
    eng::RenderSettings::set_fogColor(*fog);
}

void gamemanager::DisableAll() {
  for (const auto& o : disableObjs)
    if (o) o->SetActive(false);
  DisableStoreBtn();
}

void gamemanager::EnableAll() {
  for (const auto& o : disableObjs)
    if (o) o->SetActive(true);
  // Not a plain reversal of DisableAll: the store button returns only if EnableStoreBtn's own
  // condition holds.
  EnableStoreBtn();
}

void gamemanager::DisableControllers() {
  if (eng::GameObject* c = CheckedIndex::Get(disableObjs, 0, "disableObjs", this)) c->SetActive(false);
}

void gamemanager::EnableControllers() {
  if (eng::GameObject* c = CheckedIndex::Get(disableObjs, 0, "disableObjs", this)) c->SetActive(true);
}

void gamemanager::DisableStoreBtn() {
  if (IapStoreBtn) IapStoreBtn->SetActive(false);
}

// Without the ABmanager instance, or with newIAPs off, the button keeps its current state; this
// method does not hide it.
void gamemanager::EnableStoreBtn() {
  ABmanager* ab = ABmanager::Instance.get();
  if (IapStoreBtn && ab && ab->newIAPs()) IapStoreBtn->SetActive(true);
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

// A missing store counts as holding no ticket.
bool gamemanager::HasSkipIts() const {
  const IapDataSaver* store = iapData.get();
  return store && store->CheckSkipIts();
}

// Only ever hides. When a ticket is held the marks keep the state they have, so calling this again
// does not bring hidden ones back.
void gamemanager::CheckMenuSkipIts() {
  if (HasSkipIts()) return;
  for (const auto& mark : menuSkipIts)
    if (eng::GameObject* go = mark.get()) go->SetActive(false);
}

void gamemanager::PlaySkipItsAnim(eng::GameObject* Obj) {
  eng::RectTransform* badge = IAPSpentObj.get();
  if (!badge || !Obj) return;
  badge->transform()->set_position(Obj->transform()->position());
  // The callback is passed by name as a string, so renaming DisableIapSpentObj means changing this
  // text and the ENG_METHODS list too; the compiler will not notice a mismatch in the string.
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
  // Leaves the badge at zero size, so the next showing can scale in from nothing.
  IAPSpentObj->transform()->set_localScale(eng::Vec3::zero);
}

void gamemanager::DisableCameraIapSpentObj() {
  if (!IAPCameraSpentObj) return;
  IAPCameraSpentObj->gameObject()->SetActive(false);
  IAPCameraSpentObj->transform()->set_localScale(eng::Vec3::zero);
}

// Goes from the source's world position to a screen point, then back to a world point on the
// parent's plane. The detour is needed because the source and the badge may be seen through
// different cameras, where equal world positions would not line up on screen.
void gamemanager::PositionCameraSkipItsAnim(eng::Transform* spentTransform, eng::Transform* sourceTransform) {
  if (!spentTransform || !sourceTransform) return;
  eng::Transform* parent = spentTransform->parent();
  auto* parentRect = parent ? parent->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
  eng::Vec2 screen;
  if (parentRect && TryGetScreenPoint(sourceTransform, screen)) {
    // This is the camera of the badge's own canvas; the source's camera was already used inside
    // TryGetScreenPoint.
    eng::Component* cam = GetCanvasCamera(spentTransform->GetComponentInParent<eng::Canvas>(true));
    eng::Vec3 world;
    if (eng::RectTransformUtility::ScreenPointToWorldPointInRectangle(parentRect, screen, cam, world)) {
      spentTransform->set_position(world);
      spentTransform->set_rotation(parent->rotation());
      return;
    }
  }
  // Reached when there is no parent rectangle, no screen point or no hit on the plane. The
  // rotation is left unchanged here.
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
  // A point behind the camera still projects to x and y values, but they would place the badge
  // over something that is not in view.
  if (p.z < 0) return false;
  screenPoint = eng::Vec2(p.x, p.y);
  return true;
}

eng::Component* gamemanager::GetCanvasCamera(const eng::Canvas* canvas) {
  // An overlay canvas is drawn straight to the screen, so its conversions take no camera.
  if (!canvas || canvas->renderMode == eng::RenderMode::ScreenSpaceOverlay) return nullptr;
  if (eng::Component* cam = canvas->worldCamera.get()) return cam;
  return eng::Camera::main();
}
