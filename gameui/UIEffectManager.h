#pragma once
// The currency bursts of the interface: brick, cash or skip-ticket particles
// fly from a point on the screen to a counter, with the "cash" sound, and the
// amount is credited when they land.
//
// Each burst keeps its own amount and callback until it has landed: a second
// burst of the same kind started before the first has landed does not take
// the first one's credit away. A burst is credited once, in full, when its
// first particle reaches the counter (or, when none reaches it, when the
// emitter finishes); its callback runs when the emitter finishes. The credit,
// finish and vibrate operations are bound in the scene to the emitters'
// events (a particle reaching the target, the emitter finishing).
//
// One money movement sends one transaction event. A burst that follows a
// grant which reported itself is started without a source word and reports
// nothing; a burst that is itself the credit (a popup's pack) carries its
// grant's source word and reports once under it. Bricks always report through
// the economy's credit ("shop" when no word is given).

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/UIParticle.h"

class AudioManager;
class IapDataSaver;
class VibrationManager;

class UIEffectManager : public eng::Behaviour {
 public:
  eng::Ref<eng::UIParticle> cashParticle;
  eng::Ref<eng::UIParticle> brickParticle;
  eng::Ref<eng::UIParticle> skipItsParticle;
  eng::Ref<eng::UIParticle> cardsParticle;  // placed in the scene; no burst starts it
  // The callback and amount of the last burst started of each kind.
  std::function<void()> _callback1, _callback2, _callback3;
  int AddBrickVal = 0;
  int AddCashVal = 0;
  int AddSKipItsVal = 0;
  bool canVibrate = false;
  eng::Ref<VibrationManager> vM;
  eng::Ref<AudioManager> aM;

  void Awake() override;
  void OnDestroy() override;

  void PlayBrickParticle(int addVal, int Count, eng::Vec3 Pos, eng::Transform* Target, std::function<void()> act,
                         std::string_view source = {});
  void PlayCashParticle(int addVal, int Count, eng::Vec3 Pos, eng::Transform* Target, std::function<void()> act,
                        std::string_view source = {});
  void PlaySkipItsParticle(int addVal, int Count, eng::Vec3 Pos, eng::Transform* Target, std::function<void()> act,
                           std::string_view source = {});

  // One particle of that kind reached its counter.
  void AddBrick();
  void AddCash();
  void AddSkipIts();
  // The emitter of that kind finished: every burst still open is settled.
  void BricksParticlePlayFinished();
  void CashParticlePlayFinished();
  void SkipItsParticlePlayFinished();

  // Every second call plays a light haptic, starting with the first.
  void Vibrate();
  // Switches the scene's input object "/EventSystem" on or off.
  void SetEventSystem(bool isOn);

  // The store-state store of the current scene: the game manager's, else the
  // first one loaded. None when the scene has none.
  static IapDataSaver* FindStoreState();

 private:
  enum class Kind { Bricks, Cash, SkipIts };
  struct Burst {
    int amount = 0;
    int particles = 0;  // particles emitted for this burst
    int landed = 0;
    bool credited = false;
    std::function<void()> callback;
    std::string source;  // the grant's source word; empty: reported by its grant
  };

  std::deque<Burst>& Pending(Kind kind);
  void Play(Kind kind, int addVal, int Count, eng::Vec3 Pos, eng::Transform* Target, std::function<void()> act,
            std::string_view source);
  void Landed(Kind kind);
  void Finished(Kind kind);
  void Credit(Kind kind, int amount, std::string_view source);

  std::deque<Burst> _brickBursts, _cashBursts, _skipItsBursts;
  eng::Ref<eng::GameObject> _gloableEventSystem;
  bool _eventSystemLooked = false;
};
