#include "run/obstacles/ObstacleSkillContext.h"

#include "run/level/ringsParent.h"

ObstacleSkillContext ObstacleSkillContext::OfRow(const ringsParent* row) {
  ObstacleSkillContext c;
  if (!row) return c;
  c.phase = row->Phase;
  c.ringIndex = row->RingIndex;
  c.isSet = true;
  return c;
}

ObstacleSkillContext ObstacleSkillContext::Resolved(const eng::Component* obstacle) const {
  if (isSet || !obstacle) return *this;
  return OfRow(obstacle->GetComponentInParent<ringsParent>(true));
}

// The skill layer's runtime tracker receives these reports once it is part
// of the scene; until then an obstacle's reports go nowhere, as the tracker's
// absence is meant to silence them.
void ObstacleSkillContext::Register(eng::GameObject* obstacle, ObstacleKind kind, bool supportsAvoid) const {
  (void)obstacle, (void)kind, (void)supportsAvoid;
}

void ObstacleSkillContext::RegisterEnemyBullet(eng::GameObject* enemyBullet) const { (void)enemyBullet; }

void ObstacleSkillContext::Clear(eng::GameObject* obstacle) const { (void)obstacle; }

void ObstacleSkillContext::Destroyed(eng::GameObject* obstacle, ObstacleKind kind) const {
  (void)obstacle, (void)kind;
}

void ObstacleSkillContext::Collision(eng::GameObject* obstacle, ObstacleKind kind) const {
  (void)obstacle, (void)kind;
}
