#pragma once
// The floating health bar that the plane's gun shows over the drone or gate
// barrier it hit last. It stays hidden until its first target is hit,
// follows the last target hit, and is hidden when that target dies or breaks.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/ui/graphics/Image.h"

class PlaneHealthShow : public eng::Behaviour {
 public:
  eng::Ref<eng::Image> Filler;
  eng::Ref<eng::Animator> anim;  // trigger "shake"
  float startScale = 1;
  std::string Obsname;     // the target the bar is attached to
  bool isRingBar = false;  // the barrier bar: its scale is reset when it attaches
  std::string objName;
  bool isStart = false;
  eng::Ref<eng::Transform> mainCam;

  void Awake() override;
  void Start() override;

  // Shows value / maximum over the target: at once when isStart (the bar
  // attaches to `parent`), else with a shake and a short fill tween.
  void SetDroneFiller(float value, float maximum, eng::Vec3 position, bool isStart, eng::Transform* parent,
                      const std::string& name);
  void SetFiller(const std::string& name, float total, float current, eng::Vec3 position, eng::Transform* parent);
  void DisableObj();

 private:
  void TweenFill(float to, float duration);
  bool scaleKnown_ = false;
};
