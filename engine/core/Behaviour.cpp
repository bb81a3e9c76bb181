/*
 * Carries out a behaviour's enable switch, its calls by name and its requests for routines and
 * timed calls. A change of the switch goes to the Runtime, which delivers the hooks, while
 * routines and timed calls go to the BehaviourScheduler with this behaviour as their owner. When
 * no scheduler is installed, those requests do nothing and the ones with a result answer null or
 * false.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/BehaviourScheduler.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng {

Behaviour::~Behaviour() {
  Runtime& rt = Runtime::Get();
  rt.RemoveBehaviour(this);
  // Find, not Get: a dying behaviour must not create a scheduler just to have nothing dropped from
  // it.
  if (auto* s = BehaviourScheduler::Find()) s->DropAll(this);
}

void Behaviour::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  GameObject* go = gameObject();
  // The flag is already stored here, so on an inactive or dying object the switch changes without
  // any hook running.
  if (!go || !go->live() || !go->activeInHierarchy() || destroyPending()) return;
  if (e) {
    if (!awakeCalled_) {
      // Set before the call, so an Awake that turns its own behaviour off and on again does not
      // run Awake a second time.
      awakeCalled_ = true;
      Awake();
    }
    Runtime::Get().DeliverEnable(this);
  } else {
    Runtime::Get().DeliverDisable(this);
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

bool Behaviour::HasMethod(std::string_view name) const {
  const reflect::TypeInfo* t = type();
  return t && t->FindMethod(name);
}

bool Behaviour::CallMethod(std::string_view name, const Value& arg) {
  const reflect::TypeInfo* t = type();
  const reflect::MethodInfo* m = t ? t->FindMethod(name) : nullptr;
  if (!m) return false;
  return m->call(this, arg);
}

Coroutine* Behaviour::StartCoroutine(Routine&& r) {
  GameObject* go = gameObject();
  // Only the object's active state counts; a disabled behaviour on an active object can still
  // start routines.
  if (!go || !go->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + (go ? go->name() : std::string()) +
                    "' is inactive!");
    return nullptr;
  }
  BehaviourScheduler* s = BehaviourScheduler::Get();
  return s ? s->StartRoutine(this, std::move(r)) : nullptr;
}

void Behaviour::StopCoroutine(Coroutine* c) {
  if (auto* s = BehaviourScheduler::Get()) s->StopRoutine(this, c);
}

void Behaviour::StopAllCoroutines() {
  if (auto* s = BehaviourScheduler::Get()) s->StopRoutines(this);
}

void Behaviour::Invoke(std::string_view methodName, float delaySeconds) {
  if (auto* s = BehaviourScheduler::Get()) s->Invoke(this, methodName, delaySeconds, -1);
}
void Behaviour::InvokeRepeating(std::string_view methodName, float delaySeconds, float rateSeconds) {
  // A rate of zero or less becomes -1, the scheduler's mark for a single call: a rate of 0 calls
  // once, 0.5 repeats.
  if (auto* s = BehaviourScheduler::Get())
    s->Invoke(this, methodName, delaySeconds, rateSeconds > 0 ? rateSeconds : -1);
}
void Behaviour::CancelInvoke() {
  if (auto* s = BehaviourScheduler::Get()) s->CancelInvoke(this, {});
}
void Behaviour::CancelInvoke(std::string_view methodName) {
  // To the scheduler an empty name means all calls, so without this check an empty name would
  // cancel every pending one.
  if (methodName.empty()) return;
  if (auto* s = BehaviourScheduler::Get()) s->CancelInvoke(this, methodName);
}
bool Behaviour::IsInvoking(std::string_view methodName) const {
  BehaviourScheduler* s = BehaviourScheduler::Get();
  return s && s->IsInvoking(this, methodName);
}
bool Behaviour::IsInvoking() const {
  BehaviourScheduler* s = BehaviourScheduler::Get();
  return s && s->IsInvoking(this, {});
}

}  // namespace eng
