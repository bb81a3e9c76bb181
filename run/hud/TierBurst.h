#pragma once
// A tier burst: every particle system under an effect object (the object
// itself included) is activated when inactive, stopped and cleared with its
// children, and played again with them. The fire-mode bar and the gates play
// their upgrade-tier bursts this way.

namespace eng {
class GameObject;
}

class TierBurst {
 public:
  TierBurst() = delete;

  // False for a missing effect.
  static bool Restart(eng::GameObject* effect);
  // The effect for a gate stepped `upgradeCount` times: good below 3, super
  // for 3 and 4, excellent from 5 on.
  template <class T>
  static T* ByCount(int upgradeCount, T* good, T* super, T* excellent) {
    return upgradeCount >= 5 ? excellent : upgradeCount >= 3 ? super : good;
  }
};
