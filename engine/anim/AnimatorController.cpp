/*
 * Builds a controller from JSON and looks up its states and parameters by name. Read goes through
 * parameters, states, the default state and transitions in that order, because the later parts
 * resolve or check names against what was read before. An entry that cannot be used adds a message
 * and is left out while the rest is still read, so one pass can report several problems. New
 * entries are appended to the lists; nothing is cleared first.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/JsonValue.h"

namespace eng {

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// On an unknown name t is left as it was and the caller gets false.
bool ParseType(const std::string& s, AnimatorParameterType& t) {
  if (s == "Float") return t = AnimatorParameterType::Float, true;
  if (s == "Int") return t = AnimatorParameterType::Int, true;
  if (s == "Bool") return t = AnimatorParameterType::Bool, true;
  if (s == "Trigger") return t = AnimatorParameterType::Trigger, true;
  return false;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& m) {
  static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
      {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
  for (const auto& [n, v] : kModes)
    if (s == n) return m = v, true;
  return false;
}

// A missing key and a value of the wrong type both read as empty, which lets Read handle them with
// one test.
std::string Str(const eng::JsonValue& o, const char* key) {
  return o.is_object() && o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : std::string();
}

float Num(const eng::JsonValue& o, const char* key, float fallback) {
  if (!o.is_object() || !o.contains(key) || !o[key].is_number()) return fallback;
  float v = o[key].get<float>();
  // A number too large for a float, such as 1e300, becomes infinite and gives the fallback too.
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

bool AnimatorController::Read(const eng::JsonValue& doc, const std::string& where, std::vector<std::string>& errors) {
  // The list may already hold messages from elsewhere, so success is measured by growth, not by
  // emptiness.
  std::size_t before = errors.size();
  if (!doc.is_object()) {
    errors.push_back(where + ": a controller is a JSON object");
    return false;
  }
  if (doc.contains("parameters") && doc["parameters"].is_array())
    for (const auto& p : doc["parameters"]) {
      Parameter param;
      param.name = Str(p, "name");
      if (param.name.empty() || !ParseType(Str(p, "type"), param.type)) {
        errors.push_back(where + ": a parameter needs a 'name' and a 'type' (Float, Int, Bool, Trigger)");
        continue;
      }
      if (p.contains("default")) {
        const auto& d = p["default"];
        if (d.is_boolean()) param.defaultBool = d.get<bool>();
        if (d.is_number()) {
          // A number fills both fields, whatever the declared type: 2.7 gives 2.7 and 2.
          param.defaultFloat = d.get<float>();
          param.defaultInt = d.get<int>();
        }
      }
      parameters.push_back(std::move(param));
    }
  if (doc.contains("states") && doc["states"].is_array())
    for (const auto& s : doc["states"]) {
      State state;
      state.name = Str(s, "name");
      // The search covers the states accepted so far, so the first of two equal names stays and
      // the later one is dropped.
      if (state.name.empty() || FindState(state.name) >= 0) {
        errors.push_back(where + ": a state needs a unique 'name'");
        continue;
      }
      state.speed = Num(s, "speed", 1);
      std::string clipPath = Str(s, "clip");
      if (!clipPath.empty()) {
        state.clip = AnimationLibrary::Get().LoadClip(clipPath);
        // The state is kept without its clip, so transitions naming it still resolve, but the
        // error makes Read return false.
        if (!state.clip) errors.push_back(where + ": state '" + state.name + "': missing clip '" + clipPath + "'");
      }
      states.push_back(std::move(state));
    }
  if (states.empty()) errors.push_back(where + ": a controller needs at least one state");
  std::string def = Str(doc, "defaultState");
  if (!def.empty()) {
    int i = FindState(def);
    // An unknown name leaves defaultState as it was.
    if (i < 0)
      errors.push_back(where + ": unknown default state '" + def + "'");
    else
      defaultState = i;
  }
  if (doc.contains("transitions") && doc["transitions"].is_array())
    for (const auto& t : doc["transitions"]) {
      Transition tr;
      std::string from = Str(t, "from"), to = Str(t, "to");
      // -1 stands for both any state and a failed lookup, so the check below also looks at the
      // name.
      tr.from = from == "Any" ? -1 : FindState(from);
      tr.to = FindState(to);
      if ((tr.from < 0 && from != "Any") || tr.to < 0) {
        errors.push_back(where + ": transition '" + from + "' -> '" + to + "' names an unknown state");
        continue;
      }
      tr.hasExitTime = t.contains("hasExitTime") && t["hasExitTime"].is_boolean() && t["hasExitTime"].get<bool>();
      tr.exitTime = Num(t, "exitTime", 1);
      tr.duration = std::max(0.f, Num(t, "duration", 0));
      bool ok = true;
      if (t.contains("conditions") && t["conditions"].is_array())
        for (const auto& c : t["conditions"]) {
          Condition cond;
          cond.parameter = Str(c, "parameter");
          cond.threshold = Num(c, "threshold", 0);
          if (FindParameter(cond.parameter) < 0 || !ParseMode(Str(c, "mode"), cond.mode)) {
            errors.push_back(where + ": transition '" + from + "' -> '" + to +
                             "': a condition needs a declared 'parameter' and a 'mode'");
            // Dropping just the condition would let the transition fire more easily than written,
            // so all of it goes.
            ok = false;
            break;
          }
          tr.conditions.push_back(std::move(cond));
        }
      if (!ok) continue;
      // ConditionsHold would accept such a transition on every test, so the state would be left at
      // once.
      if (tr.conditions.empty() && !tr.hasExitTime) {
        errors.push_back(where + ": transition '" + from + "' -> '" + to + "' has neither conditions nor an exit time");
        continue;
      }
      transitions.push_back(std::move(tr));
    }
  return errors.size() == before;
}

}  // namespace eng
