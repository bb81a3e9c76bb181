/*
 * Trigger contacts drive everything here. Bullets go to BulletHit, which lowers the health,
 * refreshes the gun's shared bar and asks BreakPieces for a partial or a final break; a player
 * contact reports a collision and shakes the stack. Sethealth sets the health and piece counts
 * that the debris steps work from, so it belongs before the first hit and after rbs is filled.
 * isDone ends all trigger handling once the barrier is broken.
 */
#include "run/obstacles/ringaddon.h"

#include <algorithm>
#include <cmath>

#include "combat/gun/planegunmanager.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "run/hud/IngameUI.h"
#include "run/obstacles/PlaneHealthShow.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(ringaddon, eng::Behaviour)
ENG_FIELDS(ringaddon, health, defaultHealth, isDone, canbreak, planegM, aM, rc, healthBarpos, isFirst, Objname, rbs,
           wholeObj, rbObj, explosionForce, explosionRadius, _piecesRemoved, _totalPieces, _legacyBreakNo, isSteelGate,
           gateHandleObj, rotVal, myCollider, ringColl, canBounce, _breakConfig, damage, doubleDamage)

void ringaddon::Start() {
  planegM = planegunmanager::Instance.get();
  aM = AudioManager::instance.get();
  Objname = gameObject()->name();
  // Bullet damage is read once here, so a later change on the gun doesn't reach this barrier.
  // Without a gun, both damages are 0.
  damage = planegM ? planegM->bulletDamage : 0;
  doubleDamage = eng::RtMath::SaturatingMul(2, damage);
  // A context set before Start is kept; otherwise the row above the barrier supplies one, and it
  // must be there before the registration below.
  _skill = _skill.Resolved(this);
  _skill.Register(gameObject(), ObstacleKind::Addon, true);
}

void ringaddon::Sethealth(int value) {
  health = defaultHealth = value;
  _piecesRemoved = 0;
  _totalPieces = static_cast<int>(rbs.size());
  // A third of the pieces per hit, rounded up and at least one: 10 pieces give (10 + 2) / 3 = 4.
  if (!UseProportionalDebris() && _totalPieces > 0) _legacyBreakNo = std::max(1, (_totalPieces + 2) / 3);
}

bool ringaddon::UseProportionalDebris() const {
  // With the feedback switch on, a missing config counts as proportional; with it off, the config
  // isn't consulted.
  return EnhancedFeedbacks::IsEnabled() && (!_breakConfig || _breakConfig->UseProportionalDebris());
}

void ringaddon::OnTriggerEnter(eng::Collider* other) {
  // Bullets can still arrive after the break; without the isDone test they would report and play
  // it again.
  if (!other || isDone) return;
  eng::GameObject* go = other->gameObject();
  if (go->CompareTag("bullet")) {
    BulletHit(damage);
    return;
  }
  if (go->CompareTag("multibullet")) {
    BulletHit(doubleDamage);
    return;
  }
  if (!go->CompareTag("Player") || canBounce) return;
  // A steel gate leaves canBounce as it is, so it can bounce the stack on each new contact, while
  // a wooden barrier does so once.
  if (!isSteelGate) canBounce = true;
  _skill.Collision(gameObject(), ObstacleKind::Addon);
  if (!rc) {
    // The stack is looked for above the touching collider first, then through the HUD, and kept
    // for later contacts.
    rc = go->GetComponentInParent<newrocketContrlr>(true);
    if (!rc)
      if (IngameUI* hud = IngameUI::Instance.get()) rc = hud->rC.get();
  }
  if (newrocketContrlr* stack = rc.get()) {
    stack->StartCoroutine(stack->BumbObs());
    stack->ShakeCollision(transform()->position(), false);
  }
}

void ringaddon::BulletHit(int d) {
  // The first hit on a wooden barrier swaps the models before any piece is knocked off, because
  // the pieces must be visible to fly. A steel gate stays whole until its final break.
  if (!isSteelGate && !canbreak) {
    canbreak = true;
    if (wholeObj) wholeObj->SetActive(false);
    if (rbObj) rbObj->SetActive(true);
  }
  health -= d;
  UpdateHealthBar();
  // Exactly 0 already breaks the barrier: 300 health with 100 damage per bullet lasts for two hits
  // and breaks on the third.
  if (health > 0) {
    BreakPieces(false, d);
    if (aM) aM->PlayWoodHitPooled();
    return;
  }
  isDone = true;
  _skill.Destroyed(gameObject(), ObstacleKind::Addon);
  if (planegM && planegM->gateHshow) planegM->gateHshow->DisableObj();
  BreakPieces(true, d);
  if (myCollider) myCollider->set_enabled(false);
  // The gate's trigger comes back only once the barrier's own collider is off.
  if (ringColl) ringColl->set_enabled(true);
  if (aM) {
    aM->PlayWoodHitPooled();
    aM->Play("Woodbreak");
  }
}

void ringaddon::UpdateHealthBar() {
  PlaneHealthShow* bar = planegM ? planegM->gateHshow.get() : nullptr;
  if (!bar) return;
  // isFirst is false until the bar has been shown once, so its negation marks the first hit, which
  // attaches the bar to this barrier.
  bar->SetDroneFiller(static_cast<float>(health), static_cast<float>(defaultHealth),
                      healthBarpos ? healthBarpos->position() : transform()->position(), !isFirst, transform(),
                      Objname);
  isFirst = true;
}

void ringaddon::KnockOff(eng::Rigidbody* piece) {
  if (!piece) return;
  // A kinematic body ignores forces, so this has to come before the push and the spin.
  piece->isKinematic = false;
  const eng::Vec3 from = rbObj ? rbObj->transform()->position() : transform()->position();
  piece->AddExplosionForce(explosionForce, from, explosionRadius);
  piece->AddTorque(eng::Vec3(0, 20, 0), eng::ForceMode::Impulse);
  StartCoroutine(Detach(piece->gameObject()));
}

void ringaddon::TurnHandle() {
  // The goal angle is accumulated in rotVal rather than read from the handle, so a hit during a
  // running turn still adds a full quarter turn: -90, then -180.
  rotVal -= 90;
  if (eng::Transform* handle = gateHandleObj.get())
    eng::tw::LocalRotate(handle, eng::Vec3(rotVal, 0, 0), 0.3f).SetLink(gameObject());
}

void ringaddon::BreakPieces(bool breakAll, int damageApplied) {
  (void)damageApplied;
  if (rbs.empty()) return;
  if (!UseProportionalDebris()) {
    BreakPiecesLegacy(breakAll);
    return;
  }
  if (breakAll) {
    if (isSteelGate) {
      if (wholeObj) wholeObj->SetActive(false);
      if (rbObj) rbObj->SetActive(true);
    }
    // Pieces knocked off earlier have left rbs, so this pushes just the remaining ones. They stay
    // children of the barrier and are hidden along with it by Detach.
    for (const auto& piece : rbs) {
      if (eng::Rigidbody* rb = piece.get()) {
        rb->isKinematic = false;
        rb->AddExplosionForce(explosionForce, transform()->position(), explosionRadius);
      }
    }
    _piecesRemoved = _totalPieces;
    StartCoroutine(Detach(gameObject()));
    return;
  }
  if (isSteelGate) {
    TurnHandle();
    return;
  }
  if (defaultHealth <= 0 || _totalPieces <= 0) return;
  // The target is the total that should be off by now, rounded down. With 10 pieces and 300
  // health, 225 left gives 2.5, so 2; at 150 left it is 5, and this hit knocks off the 3 still
  // due. Small hits thus add up instead of being lost to rounding.
  const int target =
      health <= 0 ? _totalPieces
                  : static_cast<int>(std::floor(static_cast<float>(defaultHealth - std::max(health, 0)) /
                                                static_cast<float>(defaultHealth) * static_cast<float>(_totalPieces)));
  const int k = std::min(target - _piecesRemoved, _totalPieces - _piecesRemoved);
  if (target - _piecesRemoved < 0 || k < 1) return;
  for (int i = 0; i < k && !rbs.empty(); ++i) {
    // The Ref is copied out first, because erasing the front element would leave a reference to it
    // pointing at the next piece.
    eng::Ref<eng::Rigidbody> piece = rbs.front();
    rbs.erase(rbs.begin());
    ++_piecesRemoved;
    KnockOff(piece.get());
  }
}

void ringaddon::BreakPiecesLegacy(bool breakAll) {
  if (isSteelGate) {
    TurnHandle();
    return;
  }
  const int k = std::min(_legacyBreakNo, static_cast<int>(rbs.size()));
  for (int i = 0; i < k; ++i) {
    eng::Ref<eng::Rigidbody> piece = rbs.front();
    rbs.erase(rbs.begin());
    ++_piecesRemoved;
    KnockOff(piece.get());
  }
  if (breakAll && rbs.empty()) StartCoroutine(Detach(gameObject()));
}

eng::Routine ringaddon::Detach(eng::Ref<eng::GameObject> go) {
  // Detaching while keeping the world pose lets the debris stay where it is when its former parent
  // moves.
  if (go) go->transform()->SetParent(nullptr, true);
  co_await eng::Wait{1};
  // The object may have been destroyed during the one-second wait, so the Ref is tested again.
  if (go) go->SetActive(false);
}
