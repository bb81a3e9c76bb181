// The bomb stack's contacts with the obstacles of the course, the bump of a
// gate's add-on, and the death and revive they lead to.
#include "base/attack/AttackEndPart.h"
#include "combat/gun/planegunmanager.h"
#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "engine/core/Debug.h"
#include "foundation/sdk/pluginScript.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/level/ringmanager.h"
#include "run/obstacles/Drones.h"
#include "run/obstacles/ObsBullet.h"
#include "run/obstacles/PlaneHealthShow.h"
#include "run/obstacles/rocketObs.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/CollisionShakeController.h"
#include "run/stack/ObstacleCost.h"
#include "run/stack/ReviveRefill.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

// Handles one contact by the other object's tag. The lambdas share the cost and position read up
// front, and each tag block plays its own effects in its own order. A tag without a cost gets a
// default ObstacleCost.
void newrocketContrlr::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::GameObject* go = other->gameObject();
  const eng::Vec3 at = moveParent ? moveParent->position() : transform()->position();
  // What the obstacle costs the stack (ObstacleCost); the blocks below play
  // its effects in their order.
  const ObstacleCost cost = ObstacleCost::ForTag(go->tag(), isAttackLevel).value_or(ObstacleCost{});
  // The same number goes to RemoveRocket and ShowReduceRocket, so the loss shown matches the loss
  // requested.
  const auto bombs = static_cast<float>(cost.bombsLost);
  auto planeHit = [&] {
    if (cost.hitsPlane && pC) pC->ReduceHealth();
  };
  // Taken before any block hides or destroys the obstacle, as the effects and the shake still need
  // the place.
  const eng::Vec3 otherAt = go->transform()->position();
  // What the obstacle did, for the skill score: the obstacle's own record
  // says on which row it stood.
  auto report = [&](ObstacleOutcome outcome, ObstacleKind kind) {
    // Scoring is optional: without a tracker the contact still has its other effects. The blocks
    // report before removing bombs, so the phase is the one at the moment of contact.
    SkillLayerRuntimeTracker* tracker = SkillTracker();
    if (!tracker) return;
    if (outcome == ObstacleOutcome::Shot)
      tracker->MarkObstacleShot(go, GetCurrentSkillPhase(), -1, kind);
    else
      tracker->MarkObstacleCollision(go, GetCurrentSkillPhase(), -1, kind);
  };
  if (go->CompareTag("Rocket")) {
    report(cost.outcome, cost.kind);
    RemoveRocket(bombs, at);
    if (IngameUI* ui = UI.get()) ui->Rocket(false);
    PlayObsHitEffect(at, 1);
    BlastEffect();
    ShakeCollision(otherAt, false);
    planeHit();
    // An obstacle with a rocketObs handles its own end; one without it is just hidden.
    if (rocketObs* rocket = go->GetComponent<rocketObs>())
      rocket->DestroyRocket();
    else
      go->SetActive(false);
    ShowReduceRocket(bombs);
  }
  if (go->CompareTag("obs")) {
    report(cost.outcome, cost.kind);
    RemoveRocket(bombs, at);
    PlayObsHitEffect(otherAt, 1);
    planeHit();
    BlastEffect();
    ShakeCollision(otherAt, false);
    go->SetActive(false);
    ShowReduceRocket(bombs);
  }
  if (go->CompareTag("enemybullet")) {
    report(cost.outcome, cost.kind);
    RemoveRocket(bombs, at);
    if (planeGunM) planeGunM->PlayBulletHit(otherAt);
    ObsBullet* shot = go->GetComponent<ObsBullet>();
    // HurtPlane is called in place of hiding the bullet, so this block hides only bullets that
    // have no ObsBullet.
    if (shot)
      shot->HurtPlane();
    else
      go->SetActive(false);
    planeHit();
    // The count and isDead are read after RemoveRocket, so the rule judges the stack as this hit
    // left it.
    if (ObstacleCost::TakesFiringDrone(isAttackLevel, ActiveCount(), isDead) && shot && shot->DroneObj)
      shot->DroneObj->gameObject()->SetActive(false);
    ShakeCollision(otherAt, true);
    BlastEffect();
    ShowReduceRocket(bombs);
  }
  if (go->CompareTag("Drones")) {
    report(cost.outcome, cost.kind);
    RemoveRocket(bombs, at);
    PlayObsHitEffect(otherAt, 1);
    BlastEffect();
    ShakeCollision(otherAt, false);
    go->SetActive(false);
    if (cost.hidesDroneBar && planeGunM && planeGunM->pHshow) planeGunM->pHshow->DisableObj();
    planeHit();
    ShowReduceRocket(bombs);
  }
  if (go->CompareTag("bigobs")) {
    report(cost.outcome, cost.kind);
    eng::Debug::Log("Reduce_BigObs");
    // Clearing the tag first keeps a further contact with the same obstacle from matching this
    // block and costing bombs again.
    go->set_tag("Untagged");
    for (int k = 0; k < 3; ++k) PlayObsHitEffect(otherAt, 0);
    RemoveRocket(bombs, at);
    go->SetActive(false);
    BlastEffect();
    ShakeCollision(otherAt, false);
    ShowReduceRocket(bombs);
  }
  if (go->CompareTag("Ground")) {
    // Both sides lose their tags, so the landing is not handled here twice for this ground object.
    // The blast then receives the current moveSpeed.
    go->set_tag("Untagged");
    gameObject()->set_tag("Untagged");
    if (AttackEndPart* target = aEndParts.get()) target->BlastAllRocket(moveSpeed, true);
  }
}

// The shake and the damage effect are independent; either still plays when the other's object is
// missing.
void newrocketContrlr::ShakeCollision(eng::Vec3 position, bool useBulletImpulse) {
  if (CollisionShakeController* shake = _collisionShake.get()) shake->Shake(position, useBulletImpulse);
  if (IngameUI* ui = UI.get()) ui->PlayDamageEffect();
}

eng::Routine newrocketContrlr::BumbObs() {
  // The direction flips and the bombs go at once; bumbObs and the loss display follow 0.4 seconds
  // later.
  moveSpeed = -moveSpeed;
  RemoveRocket(ObstacleCost::kBumpBombs, transform()->position());
  co_await eng::Wait{0.4f};
  bumbObs = true;
  ShowReduceRocket(ObstacleCost::kBumpBombs);
}

void newrocketContrlr::Dead() {
  // Steering ends and the meshes snap back before the object is deactivated as the last step.
  DeactivateFunControl(true);
  isDead = true;
  stopMovement = true;
  if (IngameUI* ui = UI.get()) ui->Fail(1, true);
  gameObject()->SetActive(false);
}

void newrocketContrlr::NoRocketDead(bool isRocketSegment) {
  DeactivateFunControl(true);
  // isDead is tested before it is set, so repeated calls report the failure once. A rocket segment
  // is reported as 2, anything else as 1.
  if (!isDead) {
    if (pluginScript* analytics = pluginScript::Instance.get())
      analytics->miniLevelFailed(levelNo(), isRocketSegment ? 2 : 1);
  }
  isDead = true;
  if (planeGunM) planeGunM->canShoot = false;
  stopMovement = true;
  if (IngameUI* ui = UI.get()) ui->NoRocketsFail(1);
  // Unlike Dead, this leaves the stack's object active; the plane stops shooting and becomes
  // immune.
  if (pC) pC->hasImmunity = true;
}

void newrocketContrlr::Revive() {
  isDead = false;
  // The plane is brought back with reset health only when the drop has not started.
  if (!StartDropRocket && pC) {
    pC->gameObject()->SetActive(true);
    pC->ResetHealth();
  }
  const float target = ReviveRefill::TargetPower(gM ? gM->WinPowerNo : 0);
  // The refill is skipped when the current power already meets the target. Without a game manager
  // the target is worked out from a win power of 0.
  if (target > static_cast<float>(currentPowerNo)) {
    // Bombs are topped up first, and n then follows the new count, because the number of levels to
    // add depends on it.
    int n = spawnCount;
    if (n < ReviveRefill::kMinBombs) {
      AddRocket(static_cast<float>(ReviveRefill::BombsAdded(n)), transform()->position(), false, false);
      n = ReviveRefill::kMinBombs;
    }
    AddInGameLevel(ReviveRefill::LevelsAdded(target, n, currentLevel),
                   planeAnim ? planeAnim->transform()->position() : transform()->position());
  }
  // Power is set after the bombs and levels have been added, so it comes after everything the
  // refill changes.
  SetPower();
  ChangeRocket(selectedRocketNo);
  if (UI) UI->starVal = 2;
  // Undoes the deactivation done by Dead.
  gameObject()->SetActive(true);
}

SkillLayerRuntimeTracker* newrocketContrlr::SkillTracker() {
  // The stored tracker is used first, then the ring manager's, then a scene search that includes
  // inactive objects. A find is kept; while there is none, each call searches again.
  if (!_skillTracker && rM) _skillTracker = rM->SkillTracker();
  if (!_skillTracker) _skillTracker = eng::Object::FindObjectOfType<SkillLayerRuntimeTracker>(true);
  return _skillTracker.get();
}
