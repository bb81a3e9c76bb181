/*
 * Turns touch input into aiming and firing of the plane's gun, and handles the plane's damage and
 * defeat. SetGuns copies the equipped gun's parts from per-gun lists into single references, which
 * the firing, zoom and stop methods then use, so it has to run before them unless those references
 * are already wired. Each frame Update aims first and then fires along the camera's view, so a
 * shot uses the new direction. Bullets come from reused pools. Once isDead is set, aiming and
 * firing end.
 */
#include "combat/boss/ShooterCntrl.h"

#include <cmath>
#include <limits>

#include "combat/boss/AIManager.h"
#include "combat/gun/bullet.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/math/space/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"

ENG_COMPONENT(ShooterCntrl, eng::Behaviour)
ENG_FIELDS(ShooterCntrl, rotationSpeed, xClamp, yClamp, targetRotation, StartMoving, cursor, cursorAnim, cursorOutline,
           mainCam, aimLayers, zoomCam, bullet, bullet1, bulletTimer, shootPos, rateOfFire, gunAnim, barrelAnim, muzzle,
           bulletPart, failAnim, planeHealth, canshoot, dShootPos1, dShootPos2, dmuzzle, dmuzzle1, dBarrelAnim,
           dBarrelAnim1, dGunAnim, dGunAnim1, gM, aM, setGun, guns, Dguns, Dguns1, Anim, g1Anim, g2Anim, barrelgAnim,
           dbarrelg1Anim, dbarrelg2Anim, gmuzzle, dgmuzzle1, dgmuzzle2, BulletPos, dgBulletPos, dgBulletPos1, smokePart,
           gunShopNoPref, bossFight, Bosscursor, BosscursorAnim, BosscursorOutline, bossPlaneHealth, armorData)
ENG_METHODS(ShooterCntrl, SetBullets, StopSHooting, ChangePos, OffGun, StartZoom, StopZoom)

namespace {
constexpr float kPi = 3.14159265358979f;

// A pooled bullet's look: one model child per gun, shown by the bullet.
::bullet* LookOf(const eng::Transform* b) { return b->gameObject()->GetComponent<::bullet>(); }
}  // namespace

void ShooterCntrl::Start() {
  isDevice = true;
  audioM = AudioManager::instance;
  if (!aM) aM = AIManager::Instance;
  // When setGun is off, the gun references stay as they were wired.
  if (setGun) {
    gunShopNoPref = EquippedGun();
    SetGuns(true);
  }
}

// The saved armory choice wins; gunShopNoPref is the fallback when no armory data is set.
int ShooterCntrl::EquippedGun() const { return armorData ? armorData->gun.currentGunNo : gunShopNoPref; }

bool ShooterCntrl::DoubleGun() const {
  // The wired manager is preferred over the shared one; with neither, the gun counts as single.
  const gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  return gm && gm->isDoubleGun;
}

// ---- guns ------------------------------------------------------------------

void ShooterCntrl::SetGuns(bool isStart) {
  const int g = EquippedGun();
  // Hides the model each bullet wears for the previous gun. This has to happen before SetBullets
  // overwrites bulletNo, or the old child could no longer be found and would stay visible.
  auto hideLook = [](std::vector<eng::Ref<eng::Transform>>& pool) {
    for (const auto& b : pool) {
      ::bullet* shot = b ? LookOf(b.get()) : nullptr;
      if (!shot) continue;
      // The number is checked against the child count because a bullet may have fewer models than
      // there are guns.
      if (shot->bulletNo >= 0 && shot->bulletNo < b->childCount())
        b->GetChild(shot->bulletNo)->gameObject()->SetActive(false);
    }
  };
  hideLook(bullet);
  hideLook(bullet1);
  gunShopNoPref = g;
  if (DoubleGun()) {
    for (auto* list : {&Dguns, &Dguns1}) {
      eng::GameObject* half = CheckedIndex::Get(*list, g, "Dguns", this);
      if (!half) continue;
      half->SetActive(false);
      // At level start the gun simply appears; a later change grows it from nothing with a bounce
      // and a puff of smoke.
      if (isStart) {
        half->SetActive(true);
        continue;
      }
      eng::Transform* t = half->transform();
      // The scale is read before it is zeroed, since it is the size the tween grows back to.
      const eng::Vec3 own = t->localScale();
      t->set_localScale(eng::Vec3::zero);
      half->SetActive(true);
      eng::tw::Scale(t, own, 1).SetDelay(0.1f).SetEase(eng::tw::Ease::InOutBounce).SetLink(half);
    }
    if (!isStart && smokePart) smokePart->Play();
    // These references are what firing and zooming use for the two halves; all of them are looked
    // up with the same gun index.
    dGunAnim = CheckedIndex::Get(g1Anim, g, "g1Anim", this);
    dGunAnim1 = CheckedIndex::Get(g2Anim, g, "g2Anim", this);
    dBarrelAnim = CheckedIndex::Get(dbarrelg1Anim, g, "dbarrelg1Anim", this);
    dBarrelAnim1 = CheckedIndex::Get(dbarrelg2Anim, g, "dbarrelg2Anim", this);
    dmuzzle = CheckedIndex::Get(dgmuzzle1, g, "dgmuzzle1", this);
    dmuzzle1 = CheckedIndex::Get(dgmuzzle2, g, "dgmuzzle2", this);
    dShootPos1 = CheckedIndex::Get(dgBulletPos, g, "dgBulletPos", this);
    dShootPos2 = CheckedIndex::Get(dgBulletPos1, g, "dgBulletPos1", this);
  } else {
    // Every single gun is switched off first, so just the equipped one remains visible.
    for (const auto& gun : guns)
      if (gun) gun->SetActive(false);
    if (eng::GameObject* shown = CheckedIndex::Get(guns, g, "guns", this)) shown->SetActive(true);
    gunAnim = CheckedIndex::Get(Anim, g, "Anim", this);
    barrelAnim = CheckedIndex::Get(barrelgAnim, g, "barrelgAnim", this);
    muzzle = CheckedIndex::Get(gmuzzle, g, "gmuzzle", this);
    shootPos = CheckedIndex::Get(BulletPos, g, "BulletPos", this);
  }
  // Runs after gunShopNoPref is updated, because SetExplosion reads the gun index from its
  // shooter.
  if (AIManager* ai = aM ? aM.get() : AIManager::Instance.get()) ai->SetExplosion();
  SetBullets();
}

void ShooterCntrl::SetBullets() {
  for (auto* pool : {&bullet, &bullet1})
    for (const auto& b : *pool) {
      ::bullet* shot = b ? LookOf(b.get()) : nullptr;
      if (!shot) continue;
      // The number is stored before SetBullet is called, so the bullet already holds the new gun
      // when it refreshes.
      shot->bulletNo = gunShopNoPref;
      shot->SetBullet();
    }
}

void ShooterCntrl::StopSHooting() {
  if (DoubleGun()) {
    // In double mode only the four animators are switched off; the single gun also stops its
    // bullet particles.
    for (eng::Animator* a : {dGunAnim.get(), dGunAnim1.get(), dBarrelAnim.get(), dBarrelAnim1.get()})
      if (a) a->set_enabled(false);
    return;
  }
  if (gunAnim) gunAnim->set_enabled(false);
  if (barrelAnim) barrelAnim->set_enabled(false);
  if (bulletPart) bulletPart->Stop();
}

// ---- per frame -------------------------------------------------------------

void ShooterCntrl::Update() {
  if (!StartMoving || isDead || !canshoot) return;
  Aim();
  // Holding the button calls Fire every frame, and the timer in ShootBullet sets the actual rate.
  if (eng::Input::GetMouseButton(0)) Fire();
  if (eng::Input::GetMouseButtonUp(0)) ZoomOut(true);
}

void ShooterCntrl::Aim() {
  if (eng::Input::touchCount() <= 0) return;
  const eng::Touch touch = eng::Input::GetTouch(0);
  // A finger that rests or has just landed leaves the aim alone.
  if (touch.phase != eng::TouchPhase::Moved) return;
  // A drag of 36 at rotationSpeed 90 gives 36 * 90 / 18 = 180, and times pi / 180 that adds about
  // 3.14 to the yaw target.
  xValue = touch.deltaPosition.x * rotationSpeed / 18 * (kPi / 180);
  yValue = touch.deltaPosition.y * rotationSpeed / 18 * (kPi / 180);
  // Dragging up lowers the pitch angle, while dragging right raises the yaw.
  targetRotation.x -= yValue;
  targetRotation.y += xValue;
  eng::Transform* t = transform();
  const eng::Quat target = eng::Quat::Euler(targetRotation.x, targetRotation.y, targetRotation.z);
  // Covers a share of the remaining turn per frame: a fifth at 0.02 seconds.
  t->set_localRotation(eng::Quat::Lerp(t->localRotation(), target, eng::Time::deltaTime() * 10));
  const eng::Vec3 e = t->localEulerAngles();
  // The angles are limited after the blend, and roll is forced to zero so the view stays level.
  t->set_localEulerAngles(eng::Vec3(ClampAngle(e.x, xClamp.x, xClamp.y), ClampAngle(e.y, yClamp.x, yClamp.y), 0));
}

bool ShooterCntrl::IsTarget(const eng::GameObject* go) {
  for (const char* tag : {"zoom", "enemy", "Rocket", "Buildings", "pieces", "Ground", "obs", "drop"})
    if (go->CompareTag(tag)) return true;
  return false;
}

void ShooterCntrl::Fire() {
  eng::Transform* cam = mainCam.get();
  if (!cam) return;
  eng::RaycastHit hit;
  // The ray has no length limit but only meets the layers in aimLayers. When it hits nothing, the
  // zoom ends and no bullet leaves.
  if (!eng::Physics::Raycast(eng::Ray(cam->position(), cam->forward()), hit, std::numeric_limits<float>::infinity(),
                             aimLayers)) {
    if (isZoomed) ZoomOut(false);
    return;
  }
  if (hit.collider && IsTarget(hit.collider->gameObject())) {
    if (!isZoomed) ZoomIn();
    ShootBullet();
    return;
  }
  // For a hit on something that is not a target, the timer is refilled first. With a positive
  // rateOfFire, ShootBullet then only takes one frame off it and fires nothing, so a target met
  // next waits nearly a full interval.
  bulletTimer = rateOfFire;
  ShootBullet();
}

void ShooterCntrl::SetCursor(bool aiming) {
  // The boss fight has its own cursor set; the other one is not touched.
  eng::Image* c = bossFight ? Bosscursor.get() : cursor.get();
  eng::Animator* anim = bossFight ? BosscursorAnim.get() : cursorAnim.get();
  eng::Image* outline = bossFight ? BosscursorOutline.get() : cursorOutline.get();
  if (c) c->color = aiming ? eng::Color(1, 0, 0, 1) : eng::Color(1, 1, 1, 1);
  if (anim) anim->set_enabled(aiming);
  if (outline) outline->set_enabled(aiming);
}

void ShooterCntrl::ZoomIn() {
  isZoomed = true;
  // A pending StopZoom is cancelled, or it would switch the zoom camera off shortly after the aim
  // returned to a target. isZoomed changes at once, while the camera follows 0.4 seconds later.
  CancelInvoke("StopZoom");
  Invoke("StartZoom", 0.4f);
  SetCursor(true);
  eng::Debug::Log("shooting");
  if (DoubleGun()) {
    if (dGunAnim) dGunAnim->set_enabled(true);
    if (dGunAnim1) dGunAnim1->set_enabled(true);
    if (dBarrelAnim) dBarrelAnim->SetBool("Heat", true);
    if (dBarrelAnim1) dBarrelAnim1->SetBool("Heat", true);
  } else {
    if (gunAnim) gunAnim->set_enabled(true);
    if (barrelAnim) barrelAnim->SetBool("Heat", true);
    if (bulletPart) bulletPart->Play();
  }
}

void ShooterCntrl::StopShotSound() {
  if (audioM) audioM->PauseBullet("bulletshoot", gunShopNoPref, false);
}

void ShooterCntrl::ZoomOut(bool onRelease) {
  isZoomed = false;
  // The mirror of ZoomIn: a brief touch on a target, left within 0.4 seconds, never switches the
  // zoom camera on.
  CancelInvoke("StartZoom");
  Invoke("StopZoom", 0.4f);
  SetCursor(false);
  // The looping shot sound of gun 1 stops when the aim leaves the targets,
  // outside the boss fight; a release stops it always.
  if (gunShopNoPref == 1 && (onRelease || !bossFight)) StopShotSound();
  eng::Debug::Log(onRelease ? "UpUnshoot" : "Unshooting");
  if (DoubleGun()) {
    if (dGunAnim) dGunAnim->set_enabled(false);
    if (dGunAnim1) dGunAnim1->set_enabled(false);
    if (dBarrelAnim) dBarrelAnim->SetBool("Heat", false);
    if (dBarrelAnim1) dBarrelAnim1->SetBool("Heat", false);
  } else {
    if (gunAnim) gunAnim->set_enabled(false);
    if (barrelAnim) barrelAnim->SetBool("Heat", false);
    if (bulletPart) bulletPart->Stop();
  }
}

void ShooterCntrl::FireFrom(std::vector<eng::Ref<eng::Transform>>& pool, eng::Transform* from) {
  // Destroyed pool entries drop out so the turn goes on with the rest.
  std::erase_if(pool, [](const eng::Ref<eng::Transform>& b) { return !b; });
  // No bullet moves here, yet ShootBullet still plays the flash and sound and restarts its timer.
  if (pool.empty() || !from) return;
  // This is a separate reference, needed because the pool's own front entry is erased below before
  // b is added again.
  eng::Ref<eng::Transform> b = pool.front();
  // The bullet is inactive while it is placed at the muzzle, and switching it on starts the new
  // shot. This also recalls one still active from an earlier turn.
  b->gameObject()->SetActive(false);
  b->set_position(from->position());
  b->set_rotation(from->rotation());
  b->gameObject()->SetActive(true);
  // Moves the used bullet to the back: A, B, C becomes B, C, A. The pool size therefore limits how
  // many can be out at once.
  pool.erase(pool.begin());
  pool.push_back(b);
}

void ShooterCntrl::ShootBullet() {
  // rateOfFire is the wait between shots in seconds, so a larger value fires more slowly. With
  // 0.25 and frames of 0.125, two frames bring the timer to 0 and the third one fires. The timer
  // runs down only while this method is being called.
  if (bulletTimer > 0) {
    bulletTimer -= eng::Time::deltaTime();
    return;
  }
  if (DoubleGun()) {
    FireFrom(bullet, dShootPos1.get());
    FireFrom(bullet1, dShootPos2.get());
    if (dmuzzle) dmuzzle->Play();
    if (dmuzzle1) dmuzzle1->Play();
  } else {
    FireFrom(bullet, shootPos.get());
    if (muzzle) muzzle->Play();
  }
  bulletTimer = rateOfFire;
  if (audioM) audioM->PlayBullet("bulletshoot", gunShopNoPref, false);
}

// ---- damage ----------------------------------------------------------------

bool ShooterCntrl::ReduceBossPlane() {
  // Every call costs a fixed 35 and the result says whether the plane is lost: from 100 it goes to
  // 65, 30 and -5, so the third call returns true. planeHealth is not involved.
  bossPlaneHealth -= 35;
  return bossPlaneHealth <= 0;
}

// Both damage paths share TakeDamage; this one also reports the defeat to analytics.
void ShooterCntrl::Hurt(float val, eng::GameObject*) { TakeDamage(val, true); }

void ShooterCntrl::PlaneHurt(float val) { TakeDamage(val, false); }

void ShooterCntrl::TakeDamage(float val, bool report) {
  planeHealth -= val;
  // Later hits still lower the health, but isDead lets the defeat steps below run only once.
  if (planeHealth > 0 || isDead) return;
  isDead = true;
  if (failAnim) failAnim->set_enabled(true);
  // The gun object stays for two more seconds before OffGun hides it.
  Invoke("OffGun", 2);
  if (gunAnim) gunAnim->set_enabled(false);
  if (bulletPart) bulletPart->Pause();
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  if (gm && gm->doubleGunObj) {
    if (dmuzzle) dmuzzle->Stop();
    if (dmuzzle1) dmuzzle1->Stop();
  } else if (muzzle) {
    muzzle->Stop();
  }
  if (gm && gm->gameplayPanel) gm->gameplayPanel->SetActive(false);
  IngameUI* ui = gm && gm->UI ? gm->UI.get() : IngameUI::Instance.get();
  if (ui) ui->Fail(2, false);
  if (report && !isEventCalled) {
    isEventCalled = true;
    if (pluginScript* analytics = pluginScript::Instance.get()) {
      const planeCntrlr* plane = gm ? gm->pC.get() : nullptr;
      // The reported level is levelNoPref + 1, or 1 without a UI; the boss name is empty without a
      // plane.
      analytics->OptionalLevelFailed(plane ? plane->SetBossName() : std::string(), ui ? ui->levelNoPref + 1 : 1);
    }
  }
  if (VibrationManager* vib = VibrationManager::instance.get()) vib->VibrateFail();
}

void ShooterCntrl::OffGun() {
  gamemanager* gm = gM ? gM.get() : gamemanager::Instance.get();
  if (gm && gm->gunObj) gm->gunObj->SetActive(false);
}

void ShooterCntrl::StartZoom() {
  // Invoked by name from ZoomIn, so the method has to stay listed in ENG_METHODS, as do StopZoom
  // and OffGun.
  if (zoomCam) zoomCam->SetActive(true);
}

void ShooterCntrl::StopZoom() {
  if (zoomCam) zoomCam->SetActive(false);
}

float ShooterCntrl::ClampAngle(float angle, float min, float max) {
  auto outside = [&](float a) { return a < min || a > max; };
  auto nearer = [&](float a) {
    // Distances are measured the short way round the circle, so -160 is 130 from -30 and 170 from
    // 30.
    const float toMin = std::fabs(eng::Mathf::DeltaAngle(a, min));
    const float toMax = std::fabs(eng::Mathf::DeltaAngle(a, max));
    return toMin < toMax ? min : max;
  };
  // Limits that span zero need angles such as 350 read as negative. With -30 to 30, 350 becomes
  // -10 and is kept; 200 becomes -160, still outside, and snaps to the nearer limit, -30.
  if (min < 0 && max > 0 && outside(angle)) {
    angle -= 360;
    if (outside(angle)) return nearer(angle);
  } else if (min > 0 && outside(angle)) {
    angle += 360;
    if (outside(angle)) return nearer(angle);
  }
  // Angles already inside pass through unchanged; when neither case applies, as with a minimum of
  // 0, this is a plain clamp.
  return eng::Mathf::Clamp(angle, min, max);
}
