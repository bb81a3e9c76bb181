#include "engine/core/Behaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

Behaviour::~Behaviour() {
  Runtime& rt = Runtime::Get();
  rt.RemoveBehaviour(this);
  if (auto* s = rt.FindService<Scheduler>()) s->DropAll(this);
}

void Behaviour::set_enabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  GameObject* go = gameObject();
  if (!go || !go->live() || !go->activeInHierarchy() || destroyPending()) return;
  if (e) {
    if (!awakeCalled_) {
      awakeCalled_ = true;
      Awake();
    }
    Runtime::Get().DeliverEnable(this);
  } else {
    Runtime::Get().DeliverDisable(this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

bool Behaviour::HasMethod(std::string_view name) const {
  const TypeInfo* t = type();
  return t && t->FindMethod(name);
}

bool Behaviour::CallMethod(std::string_view name, const Value& arg) {
  const TypeInfo* t = type();
  const MethodInfo* m = t ? t->FindMethod(name) : nullptr;
  if (!m) return false;
  return m->call(this, arg);
}

Coroutine* Behaviour::StartCoroutine(Routine r) {
  GameObject* go = gameObject();
  if (!go || !go->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + (go ? go->name() : std::string()) +
                    "' is inactive!");
    return nullptr;
  }
  return Scheduler::Get().Start(this, std::move(r));
}

void Behaviour::StopCoroutine(Coroutine* c) {
  if (c && c->owner() == this) Scheduler::Get().Stop(c);
}

void Behaviour::StopAllCoroutines() { Scheduler::Get().StopRoutines(this); }

void Behaviour::Invoke(std::string_view methodName, float delaySeconds) {
  Scheduler::Get().Invoke(this, methodName, delaySeconds);
}
void Behaviour::InvokeRepeating(std::string_view methodName, float delaySeconds, float rateSeconds) {
  Scheduler::Get().Invoke(this, methodName, delaySeconds, rateSeconds > 0 ? rateSeconds : -1);
}
void Behaviour::CancelInvoke() { Scheduler::Get().CancelInvoke(this, {}); }
void Behaviour::CancelInvoke(std::string_view methodName) {
  if (!methodName.empty()) Scheduler::Get().CancelInvoke(this, methodName);
}
bool Behaviour::IsInvoking(std::string_view methodName) const {
  return Scheduler::Get().IsInvoking(this, methodName);
}
bool Behaviour::IsInvoking() const { return Scheduler::Get().IsInvoking(this, {}); }

}  // namespace eng
