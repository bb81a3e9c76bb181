#pragma once
// A pickup on the course that fires one extra bullet from itself each time a
// plane bullet hits it, until the stack collects it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"

class bullet;
class planegunmanager;

class bulletMultiplier : public eng::Behaviour {
 public:
  std::vector<eng::Ref<bullet>> availableBullets;
  eng::Ref<bullet> spawnBullets;
  eng::Ref<eng::Transform> bulletParent;  // the spawn point
  eng::Ref<planegunmanager> planeGm;
  eng::Ref<eng::ParticleSystem> muzzlePart;
  bool isDOne = false;   // collected
  bool isFirst = false;  // spawn point detached
  bool isShake = false;  // punch running

  void OnTriggerEnter(eng::Collider* other) override;
  void Shoot();
  void RestoreBullet(bullet* b);
};
