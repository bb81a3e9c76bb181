/*
 * Runs a state machine that turns animation clips into transform values and method calls. Each
 * Evaluate binds the controller, takes at most one transition, advances the playheads, which fires
 * clip events, and then writes the blended pose. While next_ is 0 or more, current_ fades out and
 * nextHead_ fades in; otherwise current_ alone sets the pose. Event handlers run inside the step
 * and may destroy this object, so its existence is checked again before members are used.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorService.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

// Loads by path just while `controller` is unset, so a controller assigned directly wins over
// controllerPath.
AnimatorController* Animator::Bind() {
  if (!controller && !controllerPath.empty()) controller = AnimationLibrary::Get().LoadController(controllerPath);
  AnimatorController* c = controller.get();
  if (c != bound_.get()) {
    // A new controller: its parameters start at their defaults.
    bound_ = c;
    paramNames_.clear();
    params_.clear();
    current_ = {};
    next_ = -1;
    restart_ = true;
    if (c)
      for (const auto& p : c->parameters) {
        paramNames_.push_back(p.name);
        params_.push_back(Param{p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
      }
  }
  return c;
}

// Binding first lets a caller set a parameter before the first Evaluate. The pointer leads into
// params_ and holds until a bind changes the controller.
Animator::Param* Animator::FindParam(std::string_view name, bool warn) {
  Bind();
  for (std::size_t i = 0; i < paramNames_.size(); ++i)
    if (paramNames_[i] == name) return &params_[i];
  if (warn) Debug::LogWarning("Parameter '" + std::string(name) + "' does not exist.", this);
  return nullptr;
}

// Being const, this one cannot bind: getters see the parameters of the last bind and give false or
// 0 for an unknown name.
const Animator::Param* Animator::FindParam(std::string_view name) const {
  for (std::size_t i = 0; i < paramNames_.size(); ++i)
    if (paramNames_[i] == name) return &params_[i];
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, true)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, true)) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name, true)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && p->b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Param* p = FindParam(name, true)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Param* p = FindParam(name, true)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->f : 0;
}

bool Animator::HasState(std::string_view stateName) const {
  const AnimatorController* c = controller.get();
  return c && c->FindState(stateName) >= 0;
}

std::string_view Animator::currentStateName() const {
  const AnimatorController* c = bound_.get();
  if (!c || current_.state < 0 || current_.state >= static_cast<int>(c->states.size())) return {};
  return c->states[static_cast<std::size_t>(current_.state)].name;
}

float Animator::currentStateLength() const {
  const AnimatorController* c = bound_.get();
  if (!c || current_.state < 0 || current_.state >= static_cast<int>(c->states.size())) return 0;
  const auto& st = c->states[static_cast<std::size_t>(current_.state)];
  const AnimationClip* clip = st.clip.get();
  if (!clip || st.speed == 0) return 0;
  return clip->length / std::fabs(st.speed);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  AnimatorController* c = Bind();
  int s = c ? c->FindState(stateName) : -1;
  if (s < 0) {
    Debug::LogWarning("Animator.Play: State could not be found", this);
    return;
  }
  const auto& st = c->states[static_cast<std::size_t>(s)];
  double len = st.clip ? st.clip->length : 0;
  // The playhead holds seconds: 0.5 on a 3 second clip starts at 1.5. Without a clip the start is
  // 0.
  Enter(current_, s, std::max(0.0, static_cast<double>(normalizedTime) * len));
  next_ = -1;
  // With the flag still set, the next Evaluate would replace this state with the default one.
  restart_ = false;
}

void Animator::Awake() { Bind(); }

void Animator::OnEnable() {
  restart_ = true;
  AnimatorService::Get().Register(this);
}

void Animator::OnDisable() { AnimatorService::Get().Unregister(this); }

void Animator::Enter(Playhead& p, int state, double time) {
  p.state = state;
  p.time = time;
  p.fresh = true;
}

// Turns the growing state time into a position in the clip. A looping 2 second clip at time 4.5 is
// at 0.5 forwards and 1.5 backwards; one that does not loop holds its last frame, or its first
// when played backwards.
double Animator::ClipTime(const Playhead& p) const {
  const auto& st = bound_->states[static_cast<std::size_t>(p.state)];
  const AnimationClip* clip = st.clip.get();
  if (!clip) return 0;
  double len = clip->length;
  double t = clip->loop ? std::fmod(p.time, len) : std::min(p.time, len);
  if (clip->loop && p.time > 0 && t == 0 && st.speed < 0) t = len;  // a backwards loop wraps to its end
  return st.speed < 0 ? len - t : t;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t, const Playhead& from) const {
  if (t.hasExitTime) {
    const auto& st = bound_->states[static_cast<std::size_t>(from.state)];
    double len = st.clip ? st.clip->length : 0;
    // Time is not wrapped here: a looping 2 second clip at 3 seconds counts as 1.5, so exit times
    // above 1 ask for more than one pass. Without a clip, exit times up to 1 are met at once.
    double normalized = len > 0 ? from.time / len : 1;
    if (normalized + 1e-6 < t.exitTime) return false;
  }
  for (const auto& c : t.conditions) {
    const Param* p = FindParam(c.parameter);
    if (!p) return false;
    float value = p->type == AnimatorParameterType::Float ? p->f : static_cast<float>(p->i);
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = p->b; break;
      case AnimatorConditionMode::IfNot: holds = !p->b; break;
      case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
      case AnimatorConditionMode::Less: holds = value < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = value != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::Advance(Playhead& p, double dt) {
  const auto& st = bound_->states[static_cast<std::size_t>(p.state)];
  double step = dt * std::fabs(static_cast<double>(st.speed));
  double prev = p.time;
  p.time += step;
  const AnimationClip* clip = st.clip.get();
  if (!clip || clip->events.empty() || step <= 0) {
    // A step of zero, as when speed is 0, keeps the start events due for the first step that
    // moves.
    p.fresh = p.fresh && step <= 0;
    return;
  }
  // Events fire when the playhead passes their time: prev < t <= now, with
  // the clip's start included on the first step after entering the state.
  // Backwards states pass an event at t when their time reaches length - t.
  double len = clip->length;
  // Lowering the bound slightly makes prev < t hold for an event exactly at the entry time.
  double lo = p.fresh ? prev - 1e-9 : prev;
  p.fresh = false;
  struct Due {
    double at;
    const AnimationClip::Event* e;
  };
  std::vector<Due> due;
  for (const auto& e : clip->events) {
    double mark = st.speed < 0 ? len - e.time : e.time;
    if (clip->loop) {
      // Every pass k of the clip crosses mark + k * len.
      double first = std::floor((lo - mark) / len) + 1;
      // first is the lowest k whose crossing lies after lo: with len 2, mark 0.5 and a step from
      // 1.9 to 2.6 it is 1, and the event fires at 2.5. It can be -1 when a backwards state is
      // entered at 0 with an event at clip time 0; k >= 0 drops that pass.
      for (double k = first; mark + k * len <= p.time; ++k)
        if (k >= 0) due.push_back({mark + k * len, &e});
    } else if (mark > lo && mark <= p.time) {
      due.push_back({mark, &e});
    }
  }
  // A long step can cover several passes, so events are put in time order; the stable sort keeps
  // list order for equal times.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  GameObject* go = gameObject();
  Ref<Animator> self = this;
  for (const auto& d : due) {
    // An earlier handler may have destroyed the animator or switched its object off; the remaining
    // events are then dropped. self is tested first because go may be gone too.
    if (!self || !go->activeInHierarchy()) return;
    // The list as it stands now; a handler may add or remove behaviours.
    std::vector<Ref<Behaviour>> receivers;
    for (auto* b : go->GetComponents<Behaviour>()) receivers.push_back(b);
    for (const auto& r : receivers)
      if (Behaviour* b = r.get(); b && b->HasMethod(d.e->method)) b->CallMethod(d.e->method, d.e->arg);
  }
}

void Animator::ApplyPose(float weight) {
  struct Target {
    std::optional<float> v[10];
    float w[10] = {};
  };
  std::map<Transform*, Target> targets;
  // The map is sorted by address, which can differ between runs; this list keeps curve order, so
  // transforms are written in a repeatable order.
  std::vector<Transform*> order;
  auto collect = [&](const Playhead& p, float w) {
    if (w <= 0 || p.state < 0) return;
    const AnimationClip* clip = bound_->states[static_cast<std::size_t>(p.state)].clip.get();
    if (!clip) return;
    float t = static_cast<float>(ClipTime(p));
    for (const auto& c : clip->curves) {
      Transform* tr = c.path.empty() ? transform() : transform()->Find(c.path);
      if (!tr) continue;
      auto [it, added] = targets.try_emplace(tr);
      if (added) order.push_back(tr);
      auto i = static_cast<std::size_t>(c.property);
      float v = c.curve.Evaluate(t);
      // Blend with what the other state wrote; a property only one state
      // animates takes that state's value.
      if (it->second.v[i]) {
        float total = it->second.w[i] + w;
        // With weight 0.25, a current value of 10 and a next value of 20, 10 is stored with 0.75,
        // the total becomes 1 and the result is 10 + 10 * 0.25 = 12.5.
        it->second.v[i] = *it->second.v[i] + (v - *it->second.v[i]) * (w / total);
        it->second.w[i] = total;
      } else {
        it->second.v[i] = v;
        it->second.w[i] = w;
      }
    }
  };
  collect(current_, 1 - weight);
  if (next_ >= 0) collect(nextHead_, weight);
  for (Transform* tr : order) {
    const Target& t = targets[tr];
    auto has = [&](AnimatedProperty p) { return t.v[static_cast<std::size_t>(p)].has_value(); };
    auto get = [&](AnimatedProperty p) { return *t.v[static_cast<std::size_t>(p)]; };
    if (has(AnimatedProperty::PositionX) || has(AnimatedProperty::PositionY) || has(AnimatedProperty::PositionZ)) {
      // Animated axes are replaced and the others keep the transform's present value. Rotation and
      // scale below work the same way.
      Vec3 p = tr->localPosition();
      if (has(AnimatedProperty::PositionX)) p.x = get(AnimatedProperty::PositionX);
      if (has(AnimatedProperty::PositionY)) p.y = get(AnimatedProperty::PositionY);
      if (has(AnimatedProperty::PositionZ)) p.z = get(AnimatedProperty::PositionZ);
      tr->set_localPosition(p);
    }
    if (has(AnimatedProperty::EulerX) || has(AnimatedProperty::EulerY) || has(AnimatedProperty::EulerZ)) {
      Vec3 e = tr->localEulerAngles();
      if (has(AnimatedProperty::EulerX)) e.x = get(AnimatedProperty::EulerX);
      if (has(AnimatedProperty::EulerY)) e.y = get(AnimatedProperty::EulerY);
      if (has(AnimatedProperty::EulerZ)) e.z = get(AnimatedProperty::EulerZ);
      tr->set_localEulerAngles(e);
    }
    if (has(AnimatedProperty::ScaleX) || has(AnimatedProperty::ScaleY) || has(AnimatedProperty::ScaleZ)) {
      Vec3 s = tr->localScale();
      if (has(AnimatedProperty::ScaleX)) s.x = get(AnimatedProperty::ScaleX);
      if (has(AnimatedProperty::ScaleY)) s.y = get(AnimatedProperty::ScaleY);
      if (has(AnimatedProperty::ScaleZ)) s.z = get(AnimatedProperty::ScaleZ);
      tr->set_localScale(s);
    }
    // The animator's own object is left out: once inactive it would no longer be evaluated, so its
    // clip could not switch it back on.
    if (has(AnimatedProperty::Active) && tr != transform()) {
      bool on = get(AnimatedProperty::Active) > 0.5f;
      if (tr->gameObject()->activeSelf() != on) tr->gameObject()->SetActive(on);
    }
  }
}

void Animator::Evaluate(float dt) {
  AnimatorController* c = Bind();
  if (!c || c->states.empty()) return;
  if (restart_ || current_.state < 0) {
    Enter(current_, c->defaultState, 0);
    next_ = -1;
    restart_ = false;
  }
  // Transitions are tested on the state as it stands before this step; one
  // at a time, none while blending.
  if (next_ < 0) {
    for (const auto& t : c->transitions) {
      if (t.from >= 0 && t.from != current_.state) continue;
      // An any-state transition into the current state is skipped, or it would restart that state
      // for as long as its conditions hold.
      if (t.from < 0 && t.to == current_.state) continue;
      if (!ConditionsHold(t, current_)) continue;
      // A trigger is used up when a transition testing it is taken; one that led to no transition
      // stays set for later steps.
      for (const auto& cond : t.conditions)
        if (Param* p = FindParam(cond.parameter, false); p && p->type == AnimatorParameterType::Trigger) p->b = false;
      if (t.duration <= 0) {
        Enter(current_, t.to, 0);
      } else {
        next_ = t.to;
        Enter(nextHead_, t.to, 0);
        transitionElapsed_ = 0;
        transitionDuration_ = t.duration;
      }
      break;
    }
  }
  Ref<Animator> self = this;
  Advance(current_, dt);
  if (!self) return;
  float weight = 0;
  if (next_ >= 0) {
    Advance(nextHead_, dt);
    if (!self) return;
    transitionElapsed_ += dt;
    // With a duration of 0.25 and steps of 0.125, the first step blends at weight 0.5 and the
    // second ends the transition. The slack absorbs rounding in the summed steps.
    if (transitionElapsed_ + 1e-6 >= transitionDuration_) {
      // The incoming playhead is taken over with its time, so the clip carries on without a jump,
      // and weight stays 0 for a pose from this state alone.
      current_ = nextHead_;
      next_ = -1;
    } else {
      weight = static_cast<float>(transitionElapsed_ / transitionDuration_);
    }
  }
  ApplyPose(weight);
}

}  // namespace eng
