/*
 * Overwrites one coordinate of the raw camera position once the body stage is done; other stages
 * and axes stay untouched.
 */
#include "foundation/camera/LockCameraX.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(LockCameraX, eng::CameraExtension)
ENG_FIELDS(LockCameraX, m_ZPosition)

void LockCameraX::PostPipelineStage(eng::VirtualCamera* vcam, eng::CameraStage stage, eng::CameraState& state,
                                    float deltaTime) {
  if (stage == eng::CameraStage::Body) state.rawPosition.x = m_ZPosition;
}
