/*
 * Drives an armed drone that warns, shoots at intervals and can be shot down. Start finds the
 * plane, the gun and the economy through the shared managers. Update waits for the plane to come
 * into range, then counts the timer down and fires the next bullet of the pool. Hits come in
 * through OnTriggerEnter, which works out the damage and lets checkHealth lower the health, update
 * the bar and settle the death.
 */
#include "run/obstacles/Drones.h"

#include "combat/gun/planegunmanager.h"
#include "engine/math/color/Color.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "progression/economy/EconomyManager.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/obstacles/ObsBullet.h"
#include "run/obstacles/PlaneHealthShow.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "run/stack/rocketmanager.h"

ENG_COMPONENT(Drones, eng::Behaviour)
ENG_FIELDS(Drones, isArmed, canShoot, gunObj, health, defaultHealth, BulletParent, Bullets, bulletNo, fireRate, timer,
           ShootDistance, distance, startShoot, dangerUI, showUI, healthBarpos, isFirst, infoPos, damagePos, infoScale,
           planeObj, planegM, eM, rM, Objname, hasDamageVal, damage, doubleDamage, dmg)
ENG_METHODS(Drones, DisableDangerUI)

void Drones::Start() {
  if (gamemanager* gm = gamemanager::Instance.get())
    if (planeCntrlr* plane = gm->pC.get()) planeObj = plane->transform();
  planegM = planegunmanager::Instance.get();
  IngameUI* hud = IngameUI::Instance.get();
  if (hud) eM = hud->eM.get();
  if (planegunmanager* gun = planegM.get(); gun && gun->rM)
    rM = gun->rM.get();
  else if (hud && hud->rC)
    rM = hud->rC->rocketM.get();
  Objname = gameObject()->name();
  // Full health is recorded before any hit, as the bar shows the current health against it.
  defaultHealth = health;
  _skill = _skill.Resolved(this);
  _skill.Register(gameObject(), ObstacleKind::Drone, true);
  if (canShoot) {
    if (gunObj) gunObj->SetActive(true);
    timer = 0;
  }
}

// showUI stays true for the half second the sign is up and keeps Update from starting a second
// warning meanwhile.
void Drones::ShowWarning() {
  if (dangerUI) dangerUI->SetActive(true);
  showUI = true;
  Invoke("DisableDangerUI", 0.5f);
}

void Drones::DisableDangerUI() {
  if (dangerUI) dangerUI->SetActive(false);
  showUI = false;
}

void Drones::Update() {
  if (!canShoot) return;
  if (!startShoot) {
    if (!planeObj) return;
    distance = eng::Vec3::Distance(transform()->position(), planeObj->position());
    // The warning starts 10 units before shooting range: with ShootDistance 40, at 50. The return
    // means a drone already in range still warns first and opens fire on a later frame. If the
    // plane stays between 40 and 50, the warning repeats each time it runs out.
    if (!showUI && distance <= ShootDistance + 10) {
      ShowWarning();
      return;
    }
    if (distance > ShootDistance) return;
    // A zero timer lets the first shot go in this same frame; later ones wait fireRate seconds.
    timer = 0;
    startShoot = true;
  }
  if (timer > 0) {
    timer -= eng::Time::deltaTime();
    if (!showUI && timer <= 0.5f) ShowWarning();
  }
  if (timer <= 0) Fire();
}

void Drones::Fire() {
  timer = fireRate;
  if (Bullets.empty()) return;
  if (bulletNo < 0 || bulletNo >= static_cast<int>(Bullets.size())) bulletNo = 0;
  ObsBullet* shot = Bullets[static_cast<std::size_t>(bulletNo)].get();
  // Steps through the pool and wraps: with 3 bullets, 0, 1, 2, 0. An empty slot still uses up its
  // turn and the interval.
  bulletNo = bulletNo + 1 < static_cast<int>(Bullets.size()) ? bulletNo + 1 : 0;
  if (!shot) return;
  shot->gameObject()->SetActive(true);
  // Detached so that the bullet no longer moves with the drone, then placed at the muzzle.
  shot->transform()->SetParent(nullptr, true);
  if (BulletParent) shot->transform()->set_position(BulletParent->position());
  shot->DroneObj = this;
  shot->SetSkillContext(_skill);
  _skill.RegisterEnemyBullet(shot->gameObject());
}

// The first hit fixes the damage for this drone's life; a later change of the gun's bulletDamage
// does not reach it.
void Drones::CacheDamage() {
  if (hasDamageVal) return;
  hasDamageVal = true;
  damage = planegM ? planegM->bulletDamage : 0;
  doubleDamage = 2 * damage;
}

void Drones::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::GameObject* go = other->gameObject();
  const bool planeBullet = go->CompareTag("bullet");
  if (!planeBullet && !go->CompareTag("multibullet")) return;
  CacheDamage();
  planegunmanager* gun = planegM.get();
  if (planeBullet) {
    const bool critical = gun && gun->CheckCritcalHit();
    dmg = critical ? doubleDamage : damage;
    if (critical && rM)
      rM->DisplayInfo("Critical Hit !", eng::Color(0, 1, 0, 1), infoPos ? infoPos->position() : transform()->position(),
                      infoScale.x);
  } else {
    // A "multibullet" deals double damage without a critical roll, and shows no damage number.
    dmg = doubleDamage;
  }
  const eng::Vec3 at = transform()->position();
  const bool died = checkHealth(static_cast<float>(dmg));
  if (gun) {
    if (died)
      gun->PlayExplodeParticle(at);
    else
      gun->PlayHitParticle(at);
  }
  if (planeBullet && rM) rM->ShowDamageText(dmg, damagePos ? damagePos->position() : at);
}

// Returns true when the hit brings health to 0 or below. With 10 health and hits of 4 it goes 6,
// 2, -2, and the third hit kills.
bool Drones::checkHealth(float v) {
  health -= v;
  PlaneHealthShow* bar = planegM ? planegM->pHshow.get() : nullptr;
  if (bar) {
    // The first call passes true for the flag, later ones false.
    bar->SetDroneFiller(health, defaultHealth, healthBarpos ? healthBarpos->position() : transform()->position(),
                        !isFirst, transform(), Objname);
    isFirst = true;
  }
  if (health > 0) return false;
  // Death hides the bar, pays 5, and reports to the skill context before the drone is switched
  // off.
  if (bar) bar->DisableObj();
  if (EconomyManager* economy = eM.get()) economy->AddObsMoney(5, transform()->position());
  _skill.Destroyed(gameObject(), ObstacleKind::Drone);
  gameObject()->SetActive(false);
  return true;
}
