/*
 * Binds the calls listed in a scene file to live objects and runs them when a UI event fires. Load
 * turns one JSON entry into a target, a method name and an optional argument, and refuses a method
 * that nothing on the target answers. Invoke repeats that lookup on every call, because the
 * target's behaviours can differ by then, and logs a warning when the call can't be made.
 */
#include "engine/ui/events/UiEvent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/scene/LoadContext.h"

namespace eng {

namespace {
// The behaviour that answers `method`: the target itself, or the first
// behaviour of the target object (or of the target component's object).
Behaviour* Receiver(Object* target, const std::string& method) {
  if (auto* b = dynamic_cast<Behaviour*>(target); b && b->HasMethod(method)) return b;
  // The target itself doesn't answer, so its object is searched: a reference to one component can
  // reach a method on a sibling, and the first match in component order wins.
  GameObject* go = dynamic_cast<GameObject*>(target);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->HasMethod(method)) return b;
  return nullptr;
}

// A call may also show or hide a scene object: {"target": "panel", "method":
// "SetActive", "arg": false} on an object (not a component) of the scene.
bool IsObjectActivation(const Object* target, const std::string& method) {
  return method == "SetActive" && dynamic_cast<const GameObject*>(target) != nullptr;
}
}  // namespace

void PersistentCall::Invoke(const Value& eventArg) const {
  Object* t = target.get();
  if (!t) return;  // the target was destroyed
  if (IsObjectActivation(t, method)) {
    // Without an argument of its own the call takes the event's, so a bool event can show or hide
    // an object directly. The value must be a real bool: an integer 1 only logs the warning.
    const Value& a = hasArg ? arg : eventArg;
    if (const bool* on = std::get_if<bool>(&a.v))
      static_cast<GameObject*>(t)->SetActive(*on);
    else
      Debug::LogWarning("UI event: SetActive of '" + t->name() + "' needs a true or false argument");
    return;
  }
  Behaviour* b = Receiver(t, method);
  if (!b) {
    Debug::LogWarning("UI event: '" + t->name() + "' has no method '" + method + "'");
    return;
  }
  Value a = eventArg;
  // Load sets hasArg for an object argument too and leaves `arg` empty, so argObject must be
  // tested first.
  if (argObject)
    a = Value(argObject.get());
  else if (hasArg)
    a = arg;
  if (!b->CallMethod(method, a))
    Debug::LogWarning("UI event: method '" + method + "' of '" + t->name() + "' refused its argument");
}

// On false `out` may be partly filled, so the caller has to drop it, as the event's own loader
// does.
bool PersistentCall::Load(const eng::JsonValue& j, PersistentCall& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string()) {
    ctx.Error("a call is {\"target\": id, \"method\": name, \"arg\": value}");
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "method" && it.key() != "arg") {
      ctx.Error("a call has no key '" + it.key() + "'");
      return false;
    }
  const auto& t = j["target"];
  // A bare string is shorthand: "hud" is resolved as {"ref": "hud"}.
  Object* target = ctx.ResolveReference(t.is_string() ? eng::JsonValue{{"ref", t}} : t);
  if (!target) return false;
  out.target = target;
  out.method = j["method"].get<std::string>();
  if (!IsObjectActivation(target, out.method) && !Receiver(target, out.method)) {
    ctx.Error("'" + target->name() + "' has no method '" + out.method + "'");
    return false;
  }
  if (j.contains("arg")) {
    const auto& a = j["arg"];
    out.hasArg = true;
    // is_number also accepts integers, so the integer test comes first: 3 is passed as an int, 3.5
    // as a float.
    if (a.is_boolean())
      out.arg = Value(a.get<bool>());
    else if (a.is_number_integer())
      out.arg = Value(a.get<int>());
    else if (a.is_number())
      out.arg = Value(a.get<float>());
    else if (a.is_string())
      out.arg = Value(a.get<std::string>());
    else if (a.is_null())
      out.arg = Value();
    else if (a.is_object()) {
      Object* o = ctx.ResolveReference(a);
      if (!o) return false;
      out.argObject = o;
    } else {
      ctx.Error("a call's arg is a number, bool, string or reference");
      return false;
    }
  }
  return true;
}

}  // namespace eng
