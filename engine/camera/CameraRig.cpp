/*
 * Keeps the lists of enabled cameras, virtual cameras and brains, picks the live virtual camera,
 * and sums the impulses in flight. Components enter and leave the lists from their enable and
 * disable callbacks. Once a frame, Update drops expired impulses and then steps the brains, which
 * call back into the rig for the live camera and, through impulse listeners, for the offsets.
 */
#include "engine/camera/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/time/FrameHooks.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  if (std::none_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; }))
    list.emplace_back(item);
}
template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
  // Also sweeps out references that have become empty, whichever item is being removed.
  list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return !r || r.get() == item; }),
             list.end());
}
}  // namespace

CameraRig& CameraRig::Get() { return Runtime::Get().Service<CameraRig>(); }

void CameraRig::AddCamera(Camera* c) { AddOnce(cameras_, c); }
void CameraRig::RemoveCamera(Camera* c) { RemoveItem(cameras_, c); }

unsigned long long CameraRig::AddVirtualCamera(VirtualCamera* v) {
  AddOnce(vcams_, v);
  // Stamps start at 1 and rise with each call, even if the camera was already listed, so no two
  // activations tie.
  return ++nextStamp_;
}
void CameraRig::RemoveVirtualCamera(VirtualCamera* v) { RemoveItem(vcams_, v); }

VirtualCamera* CameraRig::LiveVirtualCamera() const {
  VirtualCamera* best = nullptr;
  for (const auto& r : vcams_) {
    VirtualCamera* v = r.get();
    if (!v || !v->isActiveAndEnabled()) continue;
    // Priorities 10, 20, 20 with stamps 3, 1, 2 pick the third camera: priority decides first, the
    // stamp only among equals.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
      best = v;
  }
  return best;
}

void CameraRig::AddBrain(CameraBrain* b) { AddOnce(brains_, b); }
void CameraRig::RemoveBrain(CameraBrain* b) { RemoveItem(brains_, b); }

void CameraRig::AddImpulse(const Impulse& i) { impulses_.push_back(i); }

Vec3 CameraRig::ImpulseAt(Vec3 position, double now) const {
  Vec3 sum;
  for (const auto& i : impulses_) {
    const double age = now - i.startTime;
    if (age < 0 || age >= i.duration) continue;
    // The distance is a hard limit: full strength up to it, nothing beyond.
    if (Vec3::Distance(i.origin, position) > i.dissipationDistance) continue;
    const float a = static_cast<float>(age);
    const float decay = 1 - a / i.duration;
    // With magnitude 2, frequency 1 and duration 1, at age 0.25 the decay is 0.75 and the sine 1,
    // giving an offset of 1.5 along the direction.
    sum += i.direction * (i.magnitude * decay * std::sin(2 * Mathf::PI * i.frequency * a));
  }
  return sum;
}

void CameraRig::Update() {
  const double now = Time::timeAsDouble();
  impulses_.erase(std::remove_if(impulses_.begin(), impulses_.end(),
                                 [now](const Impulse& i) { return now - i.startTime >= i.duration; }),
                  impulses_.end());
  const float dt = Time::deltaTime();
  // A brain switched off by another brain's work this frame is skipped.
  std::vector<Ref<CameraBrain>> brains = brains_;
  // Iterates a copy because a brain's step may enable or disable brains and so change brains_
  // during the loop.
  for (const auto& b : brains)
    if (b && b->isActiveAndEnabled()) b->UpdateRig(dt);
}

}  // namespace eng

ENG_FRAME_HOOK(eng::FramePoint::AfterLateUpdate, 20, [] { eng::CameraRig::Get().Update(); })
