#pragma once
// The bomb stack's collision shake: a camera impulse from the configured
// source when the enhanced feedbacks are on, else the game manager's shakes.
// A source that lives outside a loaded scene (a template object) is copied
// once per kind under this controller and the copy reused.

#include "engine/camera/ImpulseSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "run/stack/CollisionShakeConfig.h"

class gamemanager;

class CollisionShakeController : public eng::Behaviour {
 public:
  eng::Ref<gamemanager> _gameManager;
  eng::Ref<CollisionShakeConfig> _config;
  eng::Ref<eng::ImpulseSource> _runtimeDefaultSource;
  eng::Ref<eng::ImpulseSource> _runtimeBulletSource;

  void Start() override;

  void Shake(eng::Vec3 position, bool useBulletImpulse);
  eng::ImpulseSource* GetRuntimeSource(eng::ImpulseSource* source, bool isBullet);
};
