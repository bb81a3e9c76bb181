#pragma once
// Drives a Camera from the live virtual camera. Runs after LateUpdate (the
// camera rig point): picks the live camera, blends from the previous view
// when it changed, and writes position, rotation and field of view to the
// camera on its own object (or the main camera when it has none).

#include "engine/camera/BlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

class Camera;
class VirtualCamera;

class CameraBrain : public Behaviour {
 public:
  BlendDefinition defaultBlend;

  // The live virtual camera as of the last rig update.
  VirtualCamera* activeVirtualCamera() const { return active_.get(); }
  bool isBlending() const { return blending_; }
  // The view written to the camera at the last rig update.
  const CameraState& output() const { return output_; }

  // One rig step (the frame hook calls it for every enabled brain).
  void UpdateRig(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Camera* Target() const;
  Ref<VirtualCamera> active_;
  CameraState output_;
  bool hasOutput_ = false;
  CameraState blendFrom_;
  BlendDefinition blend_;
  double blendElapsed_ = 0;
  bool blending_ = false;
};

}  // namespace eng
