/*
 * Flies a burst of particles to a target and hands out an amount in shares as they arrive. Begin
 * opens the flight record, Fly steers the particles, Deliver hands out each share, and Settle
 * hands out the rest and closes the record. Crediting flights add the currency on arrival, while
 * display flights take the total as already stored and only hold the counter text back. Deliveries
 * are capped at the amount, so a flight that is cut short or cannot start still hands it out once.
 */
#include "shop/ParticleControlScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/audio/VibrationManager.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/economy/EconomyManager.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(ParticleControlScript, eng::Behaviour)
ENG_FIELDS(ParticleControlScript, coinsCount, pTime, ps, isShaking)

namespace {
// A particle this close to the target (in x and y) has arrived.
constexpr float kArrivalDistance = 0.05f;
// Seconds after the burst before the particles are steered.
constexpr float kBurstSettle = 0.5f;
// The emitter is stopped once the flight's timer passes this.
constexpr float kStopAfter = 0.5f;

float DistanceXY(eng::Vec3 a, eng::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

std::int64_t ParticleControlScript::ShareOf(std::int64_t amount, int count, int i) {
  if (count <= 0 || i < 0 || i >= count) return 0;
  // Each share is the difference of two running totals, so rounding loses nothing: 10 over 3
  // particles gives 3, 3 and 4.
  return amount * (i + 1) / count - amount * i / count;
}

void ParticleControlScript::PlayControlledParticles(eng::Vec3 pos, eng::RectTransform* targetUI, float value,
                                                    bool isDaily, bool isBrick) {
  (void)isDaily;  // a daily grant flies like any other
  Begin(pos, targetUI, value, isBrick, true);
}

void ParticleControlScript::ShowControlledParticles(eng::Vec3 pos, eng::RectTransform* targetUI, float value,
                                                    bool isBrick) {
  Begin(pos, targetUI, value, isBrick, false);
}

void ParticleControlScript::Begin(eng::Vec3 pos, eng::RectTransform* targetUI, float value, bool isBrick,
                                  bool credits) {
  // One flight at a time per emitter: a flight still in the air is brought in
  // before the next one takes the particles.
  if (_flight.open) {
    // The old routine must stop before the record is replaced, or it would deliver its shares into
    // the new flight.
    StopAllCoroutines();
    Settle();
  }
  _flight = Flight{};
  _flight.open = true;
  _flight.credits = credits;
  _flight.isBrick = isBrick;
  // Fractions are dropped and negative values become 0, so 12.7 flies as 12.
  _flight.amount = std::max<std::int64_t>(eng::RtMath::TruncToInt(value), 0);
  _flight.count = std::max(coinsCount, 1);
  _flight.target = targetUI;
  if (coinsCount < 1) eng::Debug::LogWarning("ParticleControlScript:: coinsCount below 1; one particle flies.", this);
  // With 500 stored and 100 in flight, the counter drops to 400 and climbs back to 500 as the
  // particles land.
  if (!credits) ShowCounter();  // the counter is set back by the amount still to land

  IngameUI* hud = IngameUI::Instance.get();
  if (hud && hud->settingsPanel) hud->settingsPanel->SetActive(true);
  eng::ParticleSystem* emitter = ps.get();
  // A disabled component cannot run the routine, so the amount is handed out here instead.
  if (!emitter || !isActiveAndEnabled()) {
    eng::Debug::LogWarning("ParticleControlScript:: no emitter to fly; the amount is brought in at once.", this);
    Settle();
    return;
  }
  emitter->transform()->set_position(pos);
  StartCoroutine(Fly());
}

eng::Routine ParticleControlScript::Fly() {
  eng::ParticleSystem* emitter = ps.get();
  const int count = _flight.count;
  // Both lists are as long as the burst; the steering loop stays below count to match them.
  _flight.starts.assign(static_cast<std::size_t>(count), eng::Vec3::zero);
  _flight.arrived.assign(static_cast<std::size_t>(count), false);
  emitter->Stop(true, eng::StopBehavior::StopEmittingAndClear);
  // SetBurst writes to slot 0, which has to exist first.
  if (emitter->emission.bursts.empty()) emitter->emission.bursts.push_back({});
  emitter->emission.SetBurst(0, {0.f, count});
  emitter->Play();
  co_await eng::Wait{kBurstSettle};

  // Read again after the wait, since the emitter may be gone.
  emitter = ps.get();
  if (!emitter || emitter->particleCount() == 0) {
    eng::Debug::LogWarning("ParticleControlScript:: the burst has no particle; the amount is brought in at once.",
                           this);
    Settle();
    co_return;
  }
  std::vector<eng::Particle> particles(emitter->particles());
  for (int i = 0; i < std::min<int>(count, static_cast<int>(particles.size())); ++i)
    _flight.starts[static_cast<std::size_t>(i)] = particles[static_cast<std::size_t>(i)].position;

  while ((emitter = ps.get()) && emitter->isPlaying()) {
    const float dt = eng::Time::deltaTime();
    particles = emitter->particles();
    eng::RectTransform* target = _flight.target.get();
    // The target is read on every pass, so a moving one is followed. If it is gone, the particles
    // head for the emitter.
    const eng::Vec3 t = target ? target->transform()->position() : emitter->transform()->position();
    const int last = static_cast<int>(particles.size()) - 1;
    bool landedLast = false;
    for (int i = 0; i <= last && i < count; ++i) {
      eng::Particle& p = particles[static_cast<std::size_t>(i)];
      const eng::Vec3 before = p.position;
      // The step scales with the particle's starting distance, so near and far particles all need
      // about pTime seconds. At distance 4, pTime 2 and dt 0.02 the step is 0.04.
      const float step = DistanceXY(t, _flight.starts[static_cast<std::size_t>(i)]) / pTime * dt;
      const float left = DistanceXY(t, before);
      // Snapping prevents overshoot, and it also keeps a particle already on the target from
      // dividing by a distance of zero.
      if (left <= step) {
        p.position = eng::Vec3(t.x, t.y, 0);
      } else {
        p.position = eng::Vec3(before.x + (t.x - before.x) / left * step, before.y + (t.y - before.y) / left * step, 0);
      }
      p.velocity = eng::Vec3::zero;  // the flight steers the particle alone
      // Arrival is judged by the position before this step, so a particle that has just snapped
      // counts on the next pass.
      if (left >= kArrivalDistance) continue;
      p.color.a = 0;
      // A landed particle stays in the list, so this mark keeps its share from being delivered
      // again.
      if (_flight.arrived[static_cast<std::size_t>(i)]) continue;
      _flight.arrived[static_cast<std::size_t>(i)] = true;
      Deliver(ShareOf(_flight.amount, count, i));
      // Flipped on each arrival, so only every second one vibrates.
      isShaking = !isShaking;
      if (isShaking)
        if (VibrationManager* haptics = VibrationManager::instance.get()) haptics->ShopVibrate();
      if (i == last) landedLast = true;
    }
    emitter->SetParticles(particles);
    if (landedLast) {
      if (IngameUI* hud = IngameUI::Instance.get(); hud && _flight.credits && !_flight.isBrick && hud->cashText)
        hud->cashText->text = std::to_string(hud->cashPref);
      if (IngameUI* hud = IngameUI::Instance.get(); hud && hud->armorUI) hud->armorUI->CheckCardsEconomy();
    }
    // The timer runs at half speed, so the emitter is stopped after about one second of steered
    // frame time.
    timer += dt * 0.5f;
    if (timer > kStopAfter) {
      emitter->Stop();
      co_await eng::NextFrame{};
    }
    co_await eng::Wait{dt * 0.5f};
  }
  timer = 0;
  // Particles that expired before arriving never delivered their shares; this hands out what is
  // left.
  Settle();
}

void ParticleControlScript::Deliver(std::int64_t units) {
  units = std::min(units, _flight.amount - _flight.delivered);
  if (units <= 0) return;
  // Has to be updated before ShowCounter, which subtracts what is still in the air from the stored
  // total.
  _flight.delivered += units;
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return;
  if (_flight.credits) {
    if (_flight.isBrick)
      hud->AddBrick(static_cast<int>(units));
    else
      hud->AddCashParticle(static_cast<float>(units));
  } else {
    ShowCounter();
    if (!_flight.isBrick) hud->PunchCashCounter();
  }
}

void ParticleControlScript::ShowCounter() {
  IngameUI* hud = IngameUI::Instance.get();
  // Crediting flights are left out, because their stored total grows with each delivery and is
  // never ahead of the particles.
  if (!hud || _flight.credits) return;
  const std::int64_t behind = _flight.amount - _flight.delivered;
  if (_flight.isBrick) {
    const EconomyManager* economy = hud->eM.get();
    if (economy && economy->brickUINoText)
      economy->brickUINoText->text = " " + std::to_string(economy->brickNoPref - behind);
  } else if (hud->cashText) {
    hud->cashText->text = std::to_string(hud->cashPref - behind);
  }
}

void ParticleControlScript::Settle() {
  // Makes repeated calls harmless: the end of the flight and OnDisable may both come here, but
  // only the first finds the record open.
  if (!_flight.open) return;
  Deliver(_flight.amount - _flight.delivered);
  ShowCounter();
  timer = 0;
  _flight.open = false;
}

void ParticleControlScript::OnDisable() {
  // The routine stops with the object: what is still in the air lands now.
  Settle();
}
