#pragma once
// Test hooks of the camera module.

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"

namespace eng::testing::camera {

// Where the main camera is (zero when there is none).
inline Vec3 MainCameraPosition() {
  Camera* c = Camera::main();
  return c ? c->transform()->position() : Vec3::zero;
}
inline VirtualCamera* LiveVirtualCamera() { return CameraRig::Get().LiveVirtualCamera(); }

}  // namespace eng::testing::camera
