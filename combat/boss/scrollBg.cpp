/*
 * Moves the transform by speed times the frame time, so its pace does not depend on the frame
 * rate: speed 10 over 0.02 seconds gives 0.2 units, multiplied by the length of dir when isCam is
 * set.
 */
#include "combat/boss/scrollBg.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT(scrollBg, eng::Behaviour)
ENG_FIELDS(scrollBg, speed, isCam, dir, startPos)

void scrollBg::Update() {
  const float dt = eng::Time::deltaTime();
  if (isCam)
    transform()->set_position(transform()->position() + dir * (speed * dt));
  else
    // Its forward vector, taken as a direction in its own space.
    transform()->Translate(transform()->forward() * (speed * dt), eng::Space::Self);
}

// Without startPos, the collider has no effect.
void scrollBg::OnTriggerEnter(eng::Collider* other) {
  if (other && other->gameObject()->CompareTag("BgCollider") && startPos)
    transform()->set_position(startPos->position());
}
