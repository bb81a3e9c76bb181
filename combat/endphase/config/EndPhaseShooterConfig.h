#pragma once
// How fast the end phase fires its missiles, and how much earlier a target's
// collider is crossed.

#include "engine/core/Asset.h"

class EndPhaseShooterConfig : public eng::Asset {
 public:
  float FireRate = 0;         // missiles per second; 0 fires every frame
  float ColliderZOffset = 0;  // added to the z of every target's box-collider centre

  // Seconds between two missiles (0 when FireRate is 0 or less).
  float FireInterval() const { return FireRate > 0 ? 1.f / FireRate : 0.f; }
};
