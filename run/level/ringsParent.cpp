/*
 * Runs one row of the course, from setup to the moment the player passes it. The setters switch on
 * gates, hand each its operation and place the row's obstacles. SetAction also records what each
 * gate changes, and ApplyRingIcons reads that record, so the icons come after the actions. When
 * the player's collider enters the row, the row reports to the skill tracker, has the layout
 * enable the next row and switches itself off a little later.
 */
#include "run/level/ringsParent.h"

#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "foundation/CheckedIndex.h"
#include "run/level/ringmanager.h"
#include "run/level/rings.h"
#include "run/obstacles/ObsManager.h"
#include "run/obstacles/ObstacleSkillContext.h"
#include "run/obstacles/obs.h"
#include "run/obstacles/rocketObs.h"
#include "run/stack/newrocketContrlr.h"

// DisableRing and DropBomb are the names OnTriggerEnter passes to Invoke as strings, so a rename
// has to change both places.
ENG_COMPONENT(ringsParent, eng::Behaviour)
ENG_FIELDS(ringsParent, spawnPos, ringsC, anim, RocketParent, obsParent, RingObs, rM, RingImg, isAttackLevel)
ENG_METHODS(ringsParent, DisableRing, DropBomb)

namespace {
using Func = ringvalues::Func;
}

void ringsParent::Start() {
  if (isSpawnedFirst && anim && anim->enabled()) anim->SetBool("rev", isrev);
  if (isSiderotate && anim) anim->SetTrigger("rotate");
  if (isAttackLevel && anim) anim->speed = 0.5f;
}

// Phase and RingIndex are the key under which the row later reports to the tracker. The entered
// flag is cleared, so a gate taken earlier does not count for the new context.
void ringsParent::SetSkillContext(int rowIndex, SkillPhase phase, SkillLayerRuntimeTracker* tracker) {
  RingIndex = rowIndex;
  Phase = phase;
  SkillTracker = tracker;
  _gateEnteredThisRing = false;
  for (const auto& g : ringsC)
    if (g) g->SetSkillContext(this);
}

void ringsParent::EnableAnim(bool reverse) {
  if (!anim) return;
  anim->set_enabled(true);
  isrev = reverse;
  anim->SetBool("rev", reverse);
}

void ringsParent::SideRotateAnim() {
  if (!anim) return;
  anim->set_enabled(true);
  anim->SetTrigger("rotate");
}

// Switches on the first gateCount gates and leaves the others as they are; with 3, slots 0, 1 and
// 2.
void ringsParent::SetCount(int gateCount, float singleX) {
  if (gateCount == 1) {
    rings* first = CheckedIndex::Get(ringsC, 0, "ringsC", this);
    if (!first) return;
    if (spawnPos && spawnPos->childCount() > 0) {
      eng::Vec3 p = spawnPos->GetChild(0)->position();
      // With an enabled animator the gate keeps the spawn point's x. EnableAnim and SideRotateAnim
      // therefore decide the outcome if called before this.
      if (!(anim && anim->enabled())) p.x = singleX;
      first->transform()->set_position(p);
    }
    first->gameObject()->SetActive(true);
    return;
  }
  for (int i = 0; i < gateCount; ++i)
    if (rings* g = CheckedIndex::Get(ringsC, i, "ringsC", this)) g->gameObject()->SetActive(true);
}

void ringsParent::SetAction(int gateIndex, int action, int value, int variation, newrocketContrlr* stack,
                            float decimalValue, bool isVideo, int fallbackValue) {
  rings* gate = CheckedIndex::Get(ringsC, gateIndex, "ringsC", this);
  if (!gate) return;
  // The gate gets its row before its values, so SetMethod can already reach the row.
  gate->SetSkillContext(this);
  gate->SetMethod(static_cast<rings::action>(action), value, variation, stack, decimalValue, isVideo, fallbackValue);
  // One matching gate marks the whole row; later gates of another kind do not clear the flag.
  if (variation == static_cast<int>(Func::Fuel)) isFuelRing = true;
  if (variation == static_cast<int>(Func::FireRate) || variation == static_cast<int>(Func::FirePower))
    isFireRing = true;
  // Grows the record on demand. Setting gate 2 first gives size 3, with slots 0 and 1 holding 0
  // (Levels) until their own calls.
  if (static_cast<int>(_iconTypePerRing.size()) <= gateIndex) _iconTypePerRing.resize(gateIndex + 1, 0);
  _iconTypePerRing[static_cast<std::size_t>(gateIndex)] = variation;
}

// Gates for fire rate and fire power are left out: they keep their tag and their isShootable
// value.
void ringsParent::MakeShootable(int gateIndex, int variation) {
  if (variation == static_cast<int>(Func::FireRate) || variation == static_cast<int>(Func::FirePower)) return;
  rings* gate = CheckedIndex::Get(ringsC, gateIndex, "ringsC", this);
  if (!gate) return;
  gate->isShootable = true;
  gate->gameObject()->set_tag("shootablerings");
}

// Moves the circle's holder in x alone. The circle gets its row and is made active before it
// spawns its obstacles; the count is kept on the row even when there is no circle.
void ringsParent::SetObsCount(int count, bool animated, float x, float radius, int templateNo, float verticalSpacing,
                              bool topDown) {
  (void)animated;
  obsCount = count;
  obs* circle = RingObs.get();
  if (!circle) return;
  circle->rP = this;
  if (eng::Transform* holder = circle->transform()->parent()) {
    const eng::Vec3 p = holder->position();
    holder->set_position(eng::Vec3(x, p.y, p.z));
  }
  circle->gameObject()->SetActive(true);
  circle->SpawnObs(radius, templateNo, verticalSpacing, topDown);
}

void ringsParent::EnableRocket(float x) {
  eng::GameObject* tpl = rM ? rM->rocketPrefab.get() : nullptr;
  if (!tpl || !RocketParent) return;
  eng::GameObject* made = eng::Object::Instantiate(tpl, RocketParent.get());
  rocketObs* rocket = made ? made->GetComponent<rocketObs>() : nullptr;
  if (!rocket) {
    // The copy already exists when the missing component is noticed, so it is destroyed rather
    // than left in the row.
    if (made) eng::Object::Destroy(made);
    eng::Debug::LogWarning("[ringsParent] the rocket template has no rocketObs", this);
    return;
  }
  // Held inactive until it is armed: at once on a later row, at the run
  // start on a row active from the start.
  made->SetActive(false);
  RocketObj = rocket;
  hasRocket = true;
  rocket->rP = this;
  const ObstacleSkillContext context = ObstacleSkillContext::OfRow(this);
  rocket->SetSkillContext(context);
  context.Register(made, ObstacleKind::Rocket, true);
  const eng::Vec3 p = RocketParent->position();
  // The rocket is a child of RocketParent, so this move carries it along.
  RocketParent->set_position(eng::Vec3(x, p.y, p.z));
  // A row active from the start hands itself to the layout and leaves the rocket inactive, with
  // its distance check not yet switched on here. Clearing the flag means another call would arm
  // its rocket at once.
  if (isSpawnedFirst && rM) {
    rM->startRocket = this;
    isSpawnedFirst = false;
    return;
  }
  rocket->checkDistance = true;
  made->SetActive(true);
}

void ringsParent::SetDrones(float x, bool armed) {
  if (ObsManager* maker = ObsManager::Instance.get()) maker->SpawnDrones(x, armed, obsParent.get(), this);
}

void ringsParent::AddonsRing(rings* gate) {
  if (gate && gate->ringCollider) gate->ringCollider->set_enabled(false);
}

// Kinds 2 and 3 take the gun sprite, 4 the fuel sprite, the rest the bomb sprite. An image without
// a recorded kind counts as 0. A missing gun or fuel sprite falls back to the bomb, and with no
// bomb sprite either the renderer keeps what it has.
void ringsParent::ApplyRingIcons(eng::Sprite* bomb, eng::Sprite* gun, eng::Sprite* fuel) {
  for (std::size_t i = 0; i < RingImg.size(); ++i) {
    eng::SpriteRenderer* r = RingImg[i].get();
    if (!r) continue;
    const int kind = i < _iconTypePerRing.size() ? _iconTypePerRing[i] : 0;
    eng::Sprite* chosen = nullptr;
    if (kind == static_cast<int>(Func::FireRate) || kind == static_cast<int>(Func::FirePower))
      chosen = gun;
    else if (kind == static_cast<int>(Func::Fuel))
      chosen = fuel;
    if (!chosen) chosen = bomb;
    if (chosen) r->sprite = chosen;
  }
}

eng::GameObject* ringsParent::SpawnInnerCircles(int faceNo, eng::Transform* parent, bool fireNegative, bool video) {
  ringmanager* layout = rM.get();
  if (!layout) return nullptr;
  // Video wins over negative fire: with both set the face is 6, not 5, and faceNo is used when
  // neither is set.
  const int index = video ? 6 : fireNegative ? 5 : faceNo;
  eng::GameObject* face = CheckedIndex::Get(layout->InnerRings, index, "InnerRings", layout);
  if (!face) return nullptr;
  eng::GameObject* made = eng::Object::Instantiate(face, parent);
  if (made && (isAttackLevel || upRing)) made->transform()->set_localScale(eng::Vec3(0.65f, 0.65f, 0.65f));
  return made;
}

void ringsParent::PunchScaleRings(eng::Transform* t) {
  if (!t) return;
  eng::tw::PunchScale(t, eng::Vec3(0.1f, 0.1f, 0.1f), 0.5f, 10, 1)
      .SetEase(eng::tw::Ease::InOutBounce)
      .SetLink(gameObject());
}

// Closes the row's pending avoid entries before the row goes inactive, also when it is called
// without the player having passed.
void ringsParent::DisableRing() {
  if (SkillTracker) SkillTracker->FinalizePendingAvoidForRing(Phase, RingIndex);
  gameObject()->SetActive(false);
}

void ringsParent::DropBomb() {
  if (newrocketContrlr* stack = Stack()) stack->DropBomb();
}

newrocketContrlr* ringsParent::Stack() const { return rM ? rM->rC.get() : nullptr; }

void ringsParent::OnTriggerEnter(eng::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player") || isDone) return;
  newrocketContrlr* stack = Stack();
  // Leaves before isDone is set, so a flight row met after the bomb drop neither opens the next
  // row nor schedules its own end.
  if (rM && stack && stack->IsBombDropped() && Phase == SkillPhase::Flight) return;
  eng::Debug::Log("enableNext Ring");
  // Set before any report, so a second player collider entering the row cannot open another row or
  // drop twice.
  isDone = true;
  if (SkillLayerRuntimeTracker* tracker = SkillTracker.get()) {
    // A miss is scored in the drop phase alone, and not if a gate of this row was entered or the
    // row was collected.
    if (Phase == SkillPhase::BombDrop && !_gateEnteredThisRing && !isCollected)
      tracker->EvaluateMissedPositiveGate(ringsC, SkillPhase::BombDrop, RingIndex);
    tracker->FinalizePendingAvoidForRing(Phase, RingIndex);
  }
  if (rM) rM->EnableNextRing();
  // The next row opens now while this one stays for 2 more seconds. On a drop row the bomb falls
  // after 0.5 seconds, while the row is still active.
  Invoke("DisableRing", 2);
  if (bombDrop) Invoke("DropBomb", 0.5f);
}
