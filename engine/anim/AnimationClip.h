#pragma once
// An authored animation: its length, whether it loops, curves that drive a
// property of the animated object or one of its descendants, and events that
// call methods by name at given times.
//
// Data file anim/<path>.clip.json:
//   {"length": 2, "loop": true,
//    "curves": [{"path": "gate0", "property": "localPosition.x", "keys": [[0, -3, 3, 3], [2, 3, 3, 3]]}],
//    "events": [{"t": 0.3, "method": "SetReward", "arg": 2}]}
// A key is [time, value, inTangent, outTangent]. Properties:
// localPosition.x/y/z, localEulerAngles.x/y/z, localScale.x/y/z and
// m_IsActive (active when the value is above 0.5). The path "" is the
// animated object itself.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Value.h"
#include "engine/math/curve/AnimationCurve.h"

namespace eng {

enum class AnimatedProperty { PositionX, PositionY, PositionZ, EulerX, EulerY, EulerZ, ScaleX, ScaleY, ScaleZ, Active };

class AnimationClip final : public Asset {
 public:
  struct Curve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
  };
  struct Event {
    float time = 0;
    std::string method;
    Value arg;
  };

  float length = 1;
  bool loop = true;
  std::vector<Curve> curves;
  std::vector<Event> events;  // sorted by time

  // Reads the data-file form; problems are appended to `errors` (prefixed
  // with `where`) and the offending curve or event is skipped.
  bool Read(const nlohmann::json& doc, const std::string& where, std::vector<std::string>& errors);
};

}  // namespace eng
