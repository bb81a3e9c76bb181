#pragma once
// One key of an AnimationCurve: time, value and the slopes on either side.

namespace eng {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

}  // namespace eng
