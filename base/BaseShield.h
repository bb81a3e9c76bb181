#pragma once
// A shield dome over a base: it fades in while it stands and out while it is
// down (the "_Reveal" amount of its material), and on the player's base it
// reports its break once to the base.

#include "base/BaseDamagable.h"
#include "engine/camera/Renderer.h"

class Base;

class BaseShield : public BaseDamagable {
 public:
  eng::Ref<eng::MeshRenderer> _rendererCached;
  float _currentShieldHealth = 0;  // shown amount of the dome, 0..1
  static constexpr float _shieldDestroySpeed = 0.5f;
  static constexpr float _shieldRepairSpeed = 2.0f;
  bool shieldBroken = false;
  bool isPlayerBase = true;
  eng::Ref<Base> owner;  // the player's base

  void Awake() override;
  void Start() override;
  void Update() override;

  // One frame of the fade by `dt` seconds.
  void StepVisibility(float dt);

 private:
  eng::Material* DomeMaterial();
};
