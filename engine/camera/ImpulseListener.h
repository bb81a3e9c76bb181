#pragma once
// Next to a VirtualCamera: adds the sum of the impulses felt at the camera's
// position to its state at the Noise stage.

#include "engine/camera/CameraExtension.h"

namespace eng {

class ImpulseListener : public CameraExtension {
 public:
  float gain = 1;
  void PostPipelineStage(VirtualCamera* vcam, CameraStage stage, CameraState& state, float deltaTime) override;
};

}  // namespace eng
