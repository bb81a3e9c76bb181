/*
 * At the Noise stage, adds the rig's impulse offset, scaled by gain, to the camera's position
 * correction.
 */
#include "engine/camera/ImpulseListener.h"

#include "engine/camera/CameraRig.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT_NAMED(eng::ImpulseListener, eng::CameraExtension, "ImpulseListener")
ENG_FIELDS(eng::ImpulseListener, gain)

namespace eng {

void ImpulseListener::PostPipelineStage(VirtualCamera*, CameraStage stage, CameraState& state, float) {
  if (stage != CameraStage::Noise) return;
  // Sampled at the raw position, so offsets already added do not alter the distance check.
  state.positionCorrection += CameraRig::Get().ImpulseAt(state.rawPosition, Time::timeAsDouble()) * gain;
}

}  // namespace eng
