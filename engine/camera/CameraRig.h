#pragma once
// The run's camera bookkeeping: enabled cameras, enabled virtual cameras in
// activation order, brains and the impulses in flight. Its Update runs at the
// camera rig point of the frame (after LateUpdate and the late tweens).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

class Camera;
class CameraBrain;
class VirtualCamera;

struct Impulse {
  Vec3 origin;
  Vec3 direction;  // unit
  float magnitude = 0;
  float frequency = 1;
  float duration = 0;
  float dissipationDistance = 0;
  double startTime = 0;
};

class CameraRig final : public RuntimeService {
 public:
  static CameraRig& Get();

  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  const std::vector<Ref<Camera>>& cameras() const { return cameras_; }

  unsigned long long AddVirtualCamera(VirtualCamera* v);
  void RemoveVirtualCamera(VirtualCamera* v);
  // Highest priority; among equals the most recently activated.
  VirtualCamera* LiveVirtualCamera() const;

  void AddBrain(CameraBrain* b);
  void RemoveBrain(CameraBrain* b);

  void AddImpulse(const Impulse& i);
  // The summed impulse offset at `position` and game time `now`.
  Vec3 ImpulseAt(Vec3 position, double now) const;
  std::size_t impulsesInFlight() const { return impulses_.size(); }

  void Update();

 private:
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<VirtualCamera>> vcams_;
  std::vector<Ref<CameraBrain>> brains_;
  std::vector<Impulse> impulses_;
  unsigned long long nextStamp_ = 0;
};

}  // namespace eng
