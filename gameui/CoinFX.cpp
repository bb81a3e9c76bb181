/*
 * Runs a coin's life as two phases in Update, chosen by the remaining delay. Start sets a delay
 * only for a coin with gravity, so any other coin enters the flight on its first update. The
 * flight's place and scale both come from static functions of one timer.
 */
#include "gameui/CoinFX.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/random/Random.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT(CoinFX, eng::Behaviour)
ENG_FIELDS(CoinFX, target, amount, useGravity, spread)

eng::Vec3 CoinFX::FlightPosition(eng::Vec3 from, eng::Vec3 to, float t) {
  const float k = std::clamp(t, 0.f, 1.f);
  return from + (to - from) * k;
}

// Full size up to 0.85, then linear: t = 0.925 gives 0.075 / 0.15 = 0.5. The lower bound stops a
// timer past 1 from giving a negative scale.
float CoinFX::FlightScale(float t) {
  if (t <= 0.85f) return 1.f;
  return std::max(0.f, (1.f - t) / 0.15f);
}

void CoinFX::Start() {
  if (!useGravity) return;
  const float range = spread ? 4.f : 2.f;
  velocity_ = eng::Vec3(eng::Random::Range(-range, range), eng::Random::Range(-range, range), 0);
  delay_ = eng::Random::Range(0.5f, 1.5f);
}

void CoinFX::Update() {
  const float dt = eng::Time::deltaTime();
  eng::Transform* t = transform();
  if (delay_ > 0) {
    delay_ -= dt;
    velocity_.y -= 5.5f * dt;
    t->set_localPosition(t->localPosition() + velocity_);
    return;
  }
  if (!flying_) {
    // The start point is taken once, after any throw, so the line begins where the coin then is.
    flying_ = true;
    from_ = t->position();
  }
  timer_ += 2.f * dt;
  // The target is read each frame, so a moving counter is followed; without one the coin shrinks
  // in place and is still destroyed.
  const eng::Vec3 to = target ? target->position() : from_;
  t->set_position(FlightPosition(from_, to, timer_));
  t->set_localScale(eng::Vec3::one * FlightScale(timer_));
  if (timer_ > 1.f) Destroy(gameObject());
}
