#pragma once
// What a virtual camera's pipeline computes each frame, and the stages an
// extension is called after.

#include "engine/core/reflect/Record.h"
#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

struct CameraState {
  Vec3 rawPosition;
  Quat rawOrientation;
  float fieldOfView = 60;
  Vec3 positionCorrection;  // noise and impulses, added on top of the raw position

  Vec3 finalPosition() const { return rawPosition + positionCorrection; }
};

enum class CameraStage { Body, Aim, Noise, Finalize };

}  // namespace eng

ENG_ENUM(eng::CameraStage, Body, Aim, Noise, Finalize)
