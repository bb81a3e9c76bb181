#pragma once
// A behaviour next to a VirtualCamera that adjusts the camera's state after a
// stage of its pipeline (Body, Aim, Noise, in that order, every frame the
// camera is live).

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"

namespace eng {

class VirtualCamera;

class CameraExtension : public Behaviour {
 public:
  virtual void PostPipelineStage(VirtualCamera* vcam, CameraStage stage, CameraState& state, float deltaTime) = 0;
};

}  // namespace eng
