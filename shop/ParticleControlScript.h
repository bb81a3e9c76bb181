#pragma once
// A currency flight: a burst of coin (or brick) particles flies from where a
// reward was earned to its counter, and the counter counts up as they land.
//
// Each arriving particle brings its share of the amount. The shares are whole
// units that add up to the amount exactly (2000 over 40 coins is 50 a coin;
// 100 over 30 is 3 or 4 a coin, 100 in all). Whatever has not landed when the
// flight ends (particles still in the air when the emitter stops, an emitter
// that emitted nothing, an object switched off mid-flight) is brought in at
// once, so a flight always delivers its whole amount.
//
// Two kinds of flight:
// - a crediting flight (`PlayControlledParticles`) raises the in-memory
//   balance with each share (`IngameUI.AddCashParticle`, `IngameUI.AddBrick`);
//   storing the amount is the caller's business;
// - a showing flight (`ShowControlledParticles`) follows a grant that stored
//   and counted its amount already: it credits nothing, the counter is set
//   back by the amount when the flight starts and climbs back to the balance
//   as the particles land.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"

class ParticleControlScript : public eng::Behaviour {
 public:
  int coinsCount = 20;  // particles per flight; callers may set it before a flight
  float timer = 0;      // time counter of the running flight
  float pTime = 0.4f;   // each particle moves at the speed that takes it to the target in pTime
  eng::Ref<eng::ParticleSystem> ps;
  bool isShaking = false;  // alternates at every arrival; a haptic pulse when it turns true

  // Starts a flight worth `value` from pos to targetUI that credits the
  // in-memory cash (or bricks). isDaily has no effect.
  void PlayControlledParticles(eng::Vec3 pos, eng::RectTransform* targetUI, float value, bool isDaily, bool isBrick);
  // Starts a flight worth `value` after a grant that stored and counted it.
  void ShowControlledParticles(eng::Vec3 pos, eng::RectTransform* targetUI, float value, bool isBrick);

  // The share of particle i in a flight of `amount` over `count` particles:
  // whole units, adding up to the amount over the count.
  static std::int64_t ShareOf(std::int64_t amount, int count, int i);

  bool isFlying() const { return _flight.open; }

  void OnDisable() override;

 private:
  struct Flight {
    bool open = false;
    bool credits = true;  // false: the grant is counted already, only the counter moves
    bool isBrick = false;
    std::int64_t amount = 0;
    std::int64_t delivered = 0;
    int count = 0;
    std::vector<eng::Vec3> starts;
    std::vector<bool> arrived;
    eng::Ref<eng::RectTransform> target;
  };

  void Begin(eng::Vec3 pos, eng::RectTransform* targetUI, float value, bool isBrick, bool credits);
  eng::Routine Fly();
  // Brings in `units` of the flight and shows the counter.
  void Deliver(std::int64_t units);
  // Delivers what has not landed and closes the flight.
  void Settle();
  void ShowCounter();

  Flight _flight;
};
