#pragma once
// Tuning of the bomb stack's collision shake: whether it shakes, whether it
// falls back to the game manager's shakes, and the two impulse sources.

#include "engine/camera/ImpulseSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"

class CollisionShakeConfig : public eng::Asset {
 public:
  bool EnableShake() const { return _enableShake; }
  bool FallbackToGameManager() const { return _fallbackToGameManager; }
  eng::ImpulseSource* DefaultImpulse() const { return _defaultImpulse.get(); }
  eng::ImpulseSource* BulletImpulse() const { return _bulletImpulse.get(); }

  // Editor-set; the sources may be objects of a scene or of a template.
  bool _enableShake = true;
  bool _fallbackToGameManager = true;
  eng::Ref<eng::ImpulseSource> _defaultImpulse;
  eng::Ref<eng::ImpulseSource> _bulletImpulse;
};
