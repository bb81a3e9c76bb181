/*
 * Carries a row's identity to the skill tracker. OfRow copies it from a row, Resolved fills it in
 * late for an obstacle that was given none, and the remaining methods pass it on with each report.
 * They do nothing when the obstacle or the tracker is null, so callers need no checks of their
 * own.
 */
#include "run/obstacles/ObstacleSkillContext.h"

#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "run/level/ringsParent.h"

ObstacleSkillContext ObstacleSkillContext::OfRow(const ringsParent* row) {
  ObstacleSkillContext c;
  if (!row) return c;
  // This is a snapshot: a phase or index changed on the row later doesn't reach contexts already
  // handed out.
  c.tracker = row->SkillTracker;
  c.phase = row->Phase;
  c.ringIndex = row->RingIndex;
  c.isSet = true;
  return c;
}

ObstacleSkillContext ObstacleSkillContext::Resolved(const eng::Component* obstacle) const {
  // isSet decides, not the tracker: a context taken from a row without a tracker still counts as
  // set and is not looked up again.
  if (isSet || !obstacle) return *this;
  return OfRow(obstacle->GetComponentInParent<ringsParent>(true));
}

void ObstacleSkillContext::Register(eng::GameObject* obstacle, ObstacleKind kind, bool supportsAvoid) const {
  if (SkillLayerRuntimeTracker* t = tracker.get(); t && obstacle)
    t->RegisterObstacle(obstacle, kind, phase, ringIndex, supportsAvoid);
}

void ObstacleSkillContext::RegisterEnemyBullet(eng::GameObject* enemyBullet) const {
  if (SkillLayerRuntimeTracker* t = tracker.get(); t && enemyBullet)
    t->RegisterEnemyBullet(enemyBullet, phase, ringIndex);
}

void ObstacleSkillContext::Clear(eng::GameObject* obstacle) const {
  if (SkillLayerRuntimeTracker* t = tracker.get(); t && obstacle) t->ClearObstacleRegistration(obstacle);
}

void ObstacleSkillContext::Destroyed(eng::GameObject* obstacle, ObstacleKind kind) const {
  if (SkillLayerRuntimeTracker* t = tracker.get(); t && obstacle)
    t->MarkObstacleDestroyed(obstacle, phase, ringIndex, kind);
}

void ObstacleSkillContext::Collision(eng::GameObject* obstacle, ObstacleKind kind) const {
  if (SkillLayerRuntimeTracker* t = tracker.get(); t && obstacle)
    t->MarkObstacleCollision(obstacle, phase, ringIndex, kind);
}
