#pragma once
// A behaviour that writes every contact call it receives to a shared log, as
// "label:Enter:OtherObject", and can switch its own object off on entry.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace physics_test {

inline std::vector<std::string>& ContactLog() {
  static std::vector<std::string> log;
  return log;
}

class ContactProbe : public eng::Behaviour {
 public:
  std::string label;
  bool deactivateOnEnter = false;

  void OnTriggerEnter(eng::Collider* other) override {
    ContactLog().push_back(label + ":Enter:" + other->gameObject()->name());
    if (deactivateOnEnter) gameObject()->SetActive(false);
  }
};

}  // namespace physics_test
