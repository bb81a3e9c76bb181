/*
 * Computes a camera's view in a fixed order: position, then orientation, then noise, letting the
 * extensions on the object adjust the state after each stage. Enabling registers the camera with
 * the rig and takes a fresh activation stamp, which settles ties in priority.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT_NAMED(eng::VirtualCamera, eng::Behaviour, "VirtualCamera")
ENG_FIELDS(eng::VirtualCamera, priority, lens, follow, lookAt, followOffset, lockToTargetRotation)

namespace eng {

CameraState VirtualCamera::ComputeState(float dt) {
  CameraState s;
  s.fieldOfView = lens.fieldOfView;
  Transform* self = transform();
  Transform* target = follow.get();

  // Body.
  if (target)
    s.rawPosition = target->position() + (lockToTargetRotation ? target->rotation() * followOffset : followOffset);
  else
    s.rawPosition = self->position();
  RunExtensions(CameraStage::Body, s, dt);

  // Aim.
  Transform* aim = lookAt.get();
  // Measured from the position after the Body extensions ran, so the camera aims from where they
  // moved it.
  const Vec3 toAim = aim ? aim->position() - s.rawPosition : Vec3::zero;
  // Closer than about 1e-6 units there is no usable direction, so the rotation falls back as if no
  // look-at target were set.
  if (aim && toAim.sqrMagnitude() > 1e-12f)
    s.rawOrientation = Quat::LookRotation(toAim);
  else if (target && lockToTargetRotation)
    s.rawOrientation = target->rotation();
  else
    s.rawOrientation = self->rotation();
  RunExtensions(CameraStage::Aim, s, dt);

  // Noise: this camera has none of its own; impulse listeners add theirs.
  RunExtensions(CameraStage::Noise, s, dt);
  return s;
}

void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state, float dt) {
  // An extension may destroy this camera; the reference lets the loop notice and stop before
  // passing it on.
  Ref<VirtualCamera> self = this;
  for (CameraExtension* e : GetComponents<CameraExtension>()) {
    if (!self) return;
    if (e->isActiveAndEnabled()) e->PostPipelineStage(this, stage, state, dt);
  }
}

void VirtualCamera::OnEnable() { activationStamp_ = CameraRig::Get().AddVirtualCamera(this); }
void VirtualCamera::OnDisable() { CameraRig::Get().RemoveVirtualCamera(this); }

}  // namespace eng
