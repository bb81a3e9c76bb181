/*
 * Each rig step asks the rig for the live virtual camera, computes its state, mixes it with the
 * previous view while a blend runs, and writes the result to a real camera. The last output is
 * kept between steps because the next blend starts from it. The blend's source is a frozen
 * snapshot, while its destination is recomputed each step and may move.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Clock.h"

ENG_COMPONENT_NAMED(eng::CameraBrain, eng::Behaviour, "CameraBrain")
ENG_FIELDS(eng::CameraBrain, defaultBlend)

namespace eng {

namespace {
CameraState Mix(const CameraState& a, const CameraState& b, float w) {
  CameraState s;
  s.rawPosition = Vec3::LerpUnclamped(a.rawPosition, b.rawPosition, w);
  s.rawOrientation = Quat::SlerpUnclamped(a.rawOrientation, b.rawOrientation, w);
  s.fieldOfView = Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, w);
  s.positionCorrection = Vec3::LerpUnclamped(a.positionCorrection, b.positionCorrection, w);
  return s;
}
}  // namespace

Camera* CameraBrain::Target() const {
  if (Camera* own = GetComponent<Camera>()) return own;
  return Camera::main();
}

void CameraBrain::UpdateRig(float dt) {
  VirtualCamera* live = CameraRig::Get().LiveVirtualCamera();
  if (!live) return;  // nothing to show: the camera keeps its place
  if (live != active_.get()) {
    active_ = live;
    // The negated comparison makes a NaN time cut as well.
    const bool cut = defaultBlend.style == BlendDefinition::Style::Cut || !(defaultBlend.time > 0);
    // Without an earlier output there is no view to blend from, so the first live camera appears
    // at once.
    if (hasOutput_ && !cut) {
      // A blend in progress is where the next one starts.
      blendFrom_ = output_;
      // Copied, so editing defaultBlend midway does not disturb the running blend.
      blend_ = defaultBlend;
      blendElapsed_ = 0;
      blending_ = true;
    } else {
      blending_ = false;
    }
  }

  CameraState s = live->ComputeState(dt);
  if (blending_) {
    blendElapsed_ += dt > 0 ? dt : 0;
    if (blendElapsed_ >= blend_.time - Clock::kTolerance) {
      blending_ = false;
    } else {
      // Half a second into a 2 second ease, progress is 0.25 and the new camera weighs about 0.16.
      // The check above has already ended blends with no time left.
      const float w = blend_.Weight(static_cast<float>(blendElapsed_ / blend_.time));
      s = Mix(blendFrom_, s, w);
    }
  }
  output_ = s;
  hasOutput_ = true;

  if (Camera* cam = Target()) {
    Transform* t = cam->transform();
    t->set_position(s.finalPosition());
    t->set_rotation(s.rawOrientation);
    cam->fieldOfView = s.fieldOfView;
  }
}

void CameraBrain::OnEnable() { CameraRig::Get().AddBrain(this); }
void CameraBrain::OnDisable() { CameraRig::Get().RemoveBrain(this); }

}  // namespace eng
