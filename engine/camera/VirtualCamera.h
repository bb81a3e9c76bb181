#pragma once
// A virtual camera: a candidate view for the camera brain. The live one is
// the enabled camera on an active object with the highest priority; among
// equals the one enabled most recently.

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/Record.h"

namespace eng {

class VirtualCamera : public Behaviour {
 public:
  struct Lens {
    float fieldOfView = 60, nearClipPlane = 0.3f, farClipPlane = 1000;
  };
  int priority = 10;
  Lens lens;
  // With a follow target the camera sits at the target plus followOffset (in
  // the target's frame when lockToTargetRotation); without, at its own place.
  Ref<Transform> follow;
  // With a look-at target it faces the target; otherwise it keeps its own
  // rotation (or the follow target's when lockToTargetRotation).
  Ref<Transform> lookAt;
  Vec3 followOffset;
  bool lockToTargetRotation = false;

  // Runs the pipeline: Body (position), Aim (orientation), Noise, calling the
  // extensions on this object after each stage.
  CameraState ComputeState(float deltaTime);
  // Order of the last enabling, for the "most recently activated" rule.
  unsigned long long activationStamp() const { return activationStamp_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void RunExtensions(CameraStage stage, CameraState& state, float deltaTime);
  unsigned long long activationStamp_ = 0;
};

}  // namespace eng

ENG_RECORD(eng::VirtualCamera::Lens, fieldOfView, nearClipPlane, farClipPlane)
