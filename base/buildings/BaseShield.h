#pragma once
// A shield dome over a base: it fades in while it stands and out while it is
// down (the "_Reveal" amount of its material), and on the player's base it
// reports its break once to the base.

#include "base/buildings/BaseDamagable.h"
#include "engine/camera/Renderer.h"

class AttackEndPart;
class Base;
namespace eng {
class Collider;
}

class BaseShield : public BaseDamagable {
 public:
  eng::Ref<eng::MeshRenderer> _rendererCached;
  float _currentShieldHealth = 0;  // shown amount of the dome, 0..1
  static constexpr float _shieldDestroySpeed = 0.5f;
  static constexpr float _shieldRepairSpeed = 2.0f;
  bool shieldBroken = false;
  bool isPlayerBase = true;
  eng::Ref<Base> owner;             // the player's base
  eng::Ref<AttackEndPart> aEparts;  // the attack level's target (the enemy base)
  bool Exploded = false;            // a bomb has broken it in the attack level

  void Awake() override;
  void Start() override;
  void Update() override;
  // The enemy base's shield in an attack level: the first bomb that touches
  // it breaks it and blasts the stack on it.
  void OnTriggerEnter(eng::Collider* other) override;

  // Raises the dome's cut-out range by `offset` (the enemy base's height).
  void SetShieldValue(float offset);
  // One frame of the fade by `dt` seconds.
  void StepVisibility(float dt);

 private:
  eng::Material* DomeMaterial();
};
