/*
 * Writes m_ZPosition into the raw camera position's Y after the body stage, leaving X, Z and other
 * stages as they are.
 */
#include "foundation/camera/LockCameraY.h"

#include "engine/scene/Reflection.h"

ENG_COMPONENT(LockCameraY, eng::CameraExtension)
ENG_FIELDS(LockCameraY, m_ZPosition)

void LockCameraY::PostPipelineStage(eng::VirtualCamera* vcam, eng::CameraStage stage, eng::CameraState& state,
                                    float deltaTime) {
  if (stage == eng::CameraStage::Body) state.rawPosition.y = m_ZPosition;
}
