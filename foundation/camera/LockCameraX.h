#pragma once
// A camera-rig extension that pins the camera's X position to m_ZPosition
// after the body stage of every update.

#include "engine/camera/CameraExtension.h"

class LockCameraX : public eng::CameraExtension {
 public:
  float m_ZPosition = 10;

  void PostPipelineStage(eng::VirtualCamera* vcam, eng::CameraStage stage, eng::CameraState& state,
                         float deltaTime) override;
};
