#pragma once
// Test access to the physics world of the current run: the contact log and
// the ground plane.

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace eng::testing {

// Starts (or stops) recording every contact call of later steps.
inline void RecordContacts(bool on = true) { PhysicsWorld::Get().recordContacts = on; }

// The recorded calls as "Enter A<-B" (A receives, B is the other).
inline std::vector<std::string> ContactTexts() {
  std::vector<std::string> out;
  for (const auto& c : PhysicsWorld::Get().contacts()) out.push_back("Enter " + c.a + "<-" + c.b);
  return out;
}

inline void ClearContacts() { PhysicsWorld::Get().ClearContacts(); }

inline void SetGroundHeight(std::optional<float> y) { PhysicsWorld::Get().groundHeight = y; }

}  // namespace eng::testing
