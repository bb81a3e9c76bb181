/*
 * Turns a clip's JSON document into its length, loop flag, curves and events. Read checks each
 * part by itself: a problem is added to the error list and reading goes on, so one pass reports
 * many mistakes and keeps the usable parts. The length is read before the events because their
 * times are clamped to it. Curves and events are appended to what the clip holds, so Read expects
 * a fresh clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"

namespace eng {

namespace {

// Both spellings of the Euler angles lead to the same property. An unknown name gives false and
// leaves out unchanged.
bool ParseProperty(const std::string& s, AnimatedProperty& out) {
  static const std::pair<const char*, AnimatedProperty> kNames[] = {{"localPosition.x", AnimatedProperty::PositionX},
                                                                    {"localPosition.y", AnimatedProperty::PositionY},
                                                                    {"localPosition.z", AnimatedProperty::PositionZ},
                                                                    {"localEulerAngles.x", AnimatedProperty::EulerX},
                                                                    {"localEulerAngles.y", AnimatedProperty::EulerY},
                                                                    {"localEulerAngles.z", AnimatedProperty::EulerZ},
                                                                    {"localEulerAnglesRaw.x", AnimatedProperty::EulerX},
                                                                    {"localEulerAnglesRaw.y", AnimatedProperty::EulerY},
                                                                    {"localEulerAnglesRaw.z", AnimatedProperty::EulerZ},
                                                                    {"localScale.x", AnimatedProperty::ScaleX},
                                                                    {"localScale.y", AnimatedProperty::ScaleY},
                                                                    {"localScale.z", AnimatedProperty::ScaleZ},
                                                                    {"m_IsActive", AnimatedProperty::Active}};
  for (const auto& [name, p] : kNames)
    if (s == name) return out = p, true;
  return false;
}

bool Finite(const eng::JsonValue& j) { return j.is_number() && std::isfinite(j.get<double>()); }

}  // namespace

bool AnimationClip::Read(const eng::JsonValue& doc, const std::string& where, std::vector<std::string>& errors) {
  // The list may already hold errors from elsewhere, so success is judged by whether it grew
  // during this call.
  std::size_t before = errors.size();
  if (!doc.is_object()) {
    errors.push_back(where + ": a clip is a JSON object");
    return false;
  }
  if (doc.contains("length")) {
    // A length of 0, a negative one or a non-number is reported, and the clip keeps the length it
    // had, 1 for a new clip.
    if (Finite(doc["length"]) && doc["length"].get<float>() > 0)
      length = doc["length"].get<float>();
    else
      errors.push_back(where + ": 'length' must be a positive number");
  }
  if (doc.contains("loop")) {
    if (doc["loop"].is_boolean())
      loop = doc["loop"].get<bool>();
    else
      errors.push_back(where + ": 'loop' must be true or false");
  }
  if (doc.contains("curves") && doc["curves"].is_array()) {
    int index = 0;
    for (const auto& c : doc["curves"]) {
      // The index advances for rejected curves too, so the number in a message is the zero-based
      // position in the file.
      std::string at = where + ": curve " + std::to_string(index++);
      if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
        errors.push_back(at + ": needs a 'property'");
        continue;
      }
      Curve curve;
      if (!ParseProperty(c["property"].get<std::string>(), curve.property)) {
        errors.push_back(at + ": unknown property '" + c["property"].get<std::string>() + "'");
        continue;
      }
      if (c.contains("path") && c["path"].is_string()) curve.path = c["path"].get<std::string>();
      std::vector<Keyframe> keys;
      bool ok = c.contains("keys") && c["keys"].is_array();
      if (ok)
        for (const auto& k : c["keys"]) {
          // A key has two to four numbers, and missing tangents become 0: [1, 5] is time 1, value
          // 5 and two flat tangents.
          if (!k.is_array() || k.size() < 2 || k.size() > 4 ||
              !std::all_of(k.begin(), k.end(), [](const eng::JsonValue& n) { return n.is_number(); })) {
            ok = false;
            break;
          }
          Keyframe key{k[0].get<float>(), k[1].get<float>(), k.size() > 2 ? k[2].get<float>() : 0.f,
                       k.size() > 3 ? k[3].get<float>() : 0.f};
          keys.push_back(key);
        }
      // One bad key rejects the whole curve, as does an empty list, so a stored curve has at least
      // one key.
      if (!ok || keys.empty()) {
        errors.push_back(at + ": 'keys' must be a list of [t, v, inTan, outTan]");
        continue;
      }
      curve.curve = AnimationCurve(std::move(keys));
      curves.push_back(std::move(curve));
    }
  }
  if (doc.contains("events") && doc["events"].is_array()) {
    int index = 0;
    for (const auto& e : doc["events"]) {
      std::string at = where + ": event " + std::to_string(index++);
      if (!e.is_object() || !e.contains("method") || !e["method"].is_string() || !e.contains("t") || !Finite(e["t"])) {
        errors.push_back(at + ": needs 't' and 'method'");
        continue;
      }
      Event ev;
      // Keeps the event inside the clip: with length 2, a time of 2.5 becomes 2 and -1 becomes 0.
      ev.time = std::clamp(e["t"].get<float>(), 0.f, length);
      ev.method = e["method"].get<std::string>();
      if (e.contains("arg")) {
        const auto& a = e["arg"];
        // The integer test must come before the general number test, which integers also pass: 2
        // is stored as an int and 2.5 as a float. A null leaves the default argument and is no
        // error.
        if (a.is_boolean())
          ev.arg = a.get<bool>();
        else if (a.is_number_integer())
          ev.arg = a.get<int>();
        else if (a.is_number())
          ev.arg = a.get<float>();
        else if (a.is_string())
          ev.arg = a.get<std::string>();
        else if (!a.is_null())
          errors.push_back(at + ": 'arg' must be a number, a bool or a string");
      }
      events.push_back(std::move(ev));
    }
    // Times need not be in order in the file. The sort is stable, so events at the same time,
    // including those clamped to the end, keep their file order.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  }
  return errors.size() == before;
}

}  // namespace eng
