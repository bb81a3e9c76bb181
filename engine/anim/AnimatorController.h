#pragma once
// A state machine for an Animator: typed parameters, states playing a clip at
// a speed, and transitions between them.
//
// Data file anim/<path>.controller.json:
//   {"parameters": [{"name": "rev", "type": "Bool"}, {"name": "rotate", "type": "Trigger"},
//                   {"name": "danceno", "type": "Int", "default": 0}],
//    "defaultState": "slide",                       (else the first state)
//    "states": [{"name": "slide", "clip": "rows/slide", "speed": 1}],
//    "transitions": [{"from": "slide", "to": "back", "duration": 0.25,
//                     "hasExitTime": false, "exitTime": 1,
//                     "conditions": [{"parameter": "rev", "mode": "If"}]}]}
// "from": "Any" leaves any state but the target. Condition modes: If, IfNot
// (bools and triggers), Greater, Less, Equals, NotEqual (with "threshold").
// Transition durations are in seconds; exit times are normalized clip time.
// A negative state speed plays the clip backwards from its end.

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Ref.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

class AnimatorController final : public Asset {
 public:
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
  };
  struct State {
    std::string name;
    Ref<AnimationClip> clip;  // may be empty: the state then holds the pose
    float speed = 1;
  };
  struct Condition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = 0;

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

  // Reads the data-file form, loading the clips it names through
  // AnimationLibrary. Bad entries are reported to `errors` and skipped.
  bool Read(const eng::JsonValue& doc, const std::string& where, std::vector<std::string>& errors);
};

}  // namespace eng
