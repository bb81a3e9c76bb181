#pragma once
// Plays an AnimatorController on its object: parameters, the current state's
// clip, transitions, the pose written to the addressed descendants and
// animation events calling methods by name on the object's behaviours.
// Evaluated once per frame (frame point Simulate, order 10) while enabled and
// active. Disabling keeps the pose; the next enable restarts the state
// machine from its default state with the parameters kept.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

class Transform;

class Animator : public Behaviour {
 public:
  float speed = 1;
  Ref<AnimatorController> controller;
  // Scene files name the controller's data file: "rows/slide" loads
  // anim/rows/slide.controller.json when `controller` is not set.
  std::string controllerPath;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void Play(std::string_view stateName, float normalizedTime = 0);
  bool HasState(std::string_view stateName) const;

  // The current state's name ("" before the first evaluation), for tests and tools.
  std::string_view currentStateName() const;
  // The length in seconds of the current state's clip at the state's speed
  // (0 without a state or a clip).
  float currentStateLength() const;
  bool inTransition() const { return next_ >= 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // One evaluation step of `dt` seconds (already scaled by `speed`).
  void Evaluate(float dt);

 private:
  struct Param {
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Playhead {
    int state = -1;
    double time = 0;    // state time in seconds of clip, always growing
    bool fresh = true;  // events at the clip's start still due
  };

  AnimatorController* Bind();
  Param* FindParam(std::string_view name, bool warn);
  const Param* FindParam(std::string_view name) const;
  bool ConditionsHold(const AnimatorController::Transition& t, const Playhead& from) const;
  void Enter(Playhead& p, int state, double time);
  void Advance(Playhead& p, double dt);
  double ClipTime(const Playhead& p) const;
  void ApplyPose(float weight);

  Ref<AnimatorController> bound_;
  std::vector<std::string> paramNames_;
  std::vector<Param> params_;
  Playhead current_;
  Playhead nextHead_;
  int next_ = -1;
  double transitionElapsed_ = 0;
  double transitionDuration_ = 0;
  bool restart_ = true;
};

}  // namespace eng
