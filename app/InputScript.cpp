/*
 * Turns script text into a list of checked events and plays them back against the frame clock.
 * ParseInputScript does the validation up front, and InputScriptPlayer::Apply relies on it: times
 * are in order and key names are known. Apply walks the list once with next_, sending touches and
 * keys to the injector and clicks, typing and device lines to their handlers. ApplyDeviceReport is
 * what a device handler can call to carry out such a line.
 */
#include "app/InputScript.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/text/Text.h"
#include "engine/device/FakeClock.h"
#include "engine/device/Reachability.h"
#include "engine/device/native/FakeSdk.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"

namespace bombrun {

// Events are appended to out as their lines pass, so after a failure it still holds those from
// before the bad line.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  double lastTime = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline splits at the newline only, so a file with Windows line ends leaves a carriage
    // return that would stick to the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The uncut line is kept for the type action, whose text may contain '#'.
    const std::string raw = line;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(number) + ": " + why;
      return false;
    };
    InputEvent e;
    e.line = number;
    float t = 0;
    // Written as !(t >= 0) so that a NaN fails as well as a negative time.
    if (!eng::text::ParseFloatInvariant(w[0], t) || !std::isfinite(t) || !(t >= 0))
      return fail("expected a time in seconds");
    // Equal times are allowed and keep their file order. Apply stops at the first event that isn't
    // due, so a smaller time further down would be held up behind a later one.
    if (t < lastTime) return fail("times must not go backwards");
    lastTime = e.time = t;
    if (w.size() < 2) return fail("expected an action");
    e.action = w[1];
    if (e.action == "tap" || e.action == "down" || e.action == "move" || e.action == "up") {
      if (w.size() != 4 || !eng::text::ParseFloatInvariant(w[2], e.x) || !eng::text::ParseFloatInvariant(w[3], e.y))
        return fail(e.action + " expects x and y in screen pixels");
    } else if (e.action == "keydown" || e.action == "keyup" || e.action == "click") {
      if (w.size() != 3) return fail(e.action + " expects one argument");
      e.text = w[2];
      // Apply dereferences the result of this same lookup without a test, so an unknown key must
      // be stopped here.
      if (e.action != "click" && !eng::KeyCodeFromName(e.text)) return fail("unknown key '" + e.text + "'");
    } else if (e.action == "fetch" || e.action == "video" || e.action == "interstitial" || e.action == "network") {
      static const std::vector<std::pair<std::string, std::vector<std::string>>> words = {
          {"fetch", {"ok", "fail"}},
          {"video", {"ready", "none", "watched", "skipped"}},
          {"interstitial", {"shows", "none"}},
          {"network", {"none", "wifi", "mobile"}}};
      // The table has a row for each of the four actions in the branch condition, so this is set
      // by the loop below; a new action needs both.
      const std::vector<std::string>* allowed = nullptr;
      std::string list;
      for (const auto& [action, ws] : words)
        if (action == e.action) allowed = &ws;
      for (const auto& word : *allowed) list += (list.empty() ? "" : " or ") + word;
      if (w.size() != 3) return fail(e.action + " expects " + list);
      e.text = w[2];
      bool known = false;
      for (const auto& word : *allowed) known |= word == e.text;
      if (!known) return fail(e.action + " expects " + list + ", not '" + e.text + "'");
    } else if (e.action == "clock") {
      float shift = 0;
      // The sign is required, and a leading plus is cut off before parsing: "+3600" is parsed as
      // "3600", while "-60" goes in whole. The last test turns away NaN, which is unequal to
      // itself.
      if (w.size() != 3 || (w[2][0] != '+' && w[2][0] != '-') ||
          !eng::text::ParseFloatInvariant(w[2].substr(w[2][0] == '+' ? 1 : 0), shift) || !(shift == shift))
        return fail("clock expects +SECONDS or -SECONDS");
      e.text = w[2];
      e.seconds = shift;
    } else if (e.action == "type") {
      // The text runs to the end of the line, blanks and '#' included.
      if (w.size() < 4 || w[2].empty() || w[2][0] != '/') return fail("type expects an object path and a text");
      e.text = w[2];
      // Steps over time, action and path to find where the text starts. For "3.5 type /A b c" the
      // position goes to 3, 8 and 11, and the next non-blank is at 12, which leaves "b c" with its
      // inner blanks kept.
      std::size_t at = 0;
      for (int k = 0; k < 3; ++k) {
        at = raw.find_first_not_of(" \t", at);
        at = raw.find_first_of(" \t", at);
      }
      e.typed = raw.substr(raw.find_first_not_of(" \t", at));
    } else if (e.action == "pause" || e.action == "resume") {
      if (w.size() != 2) return fail(e.action + " takes no argument");
    } else {
      return fail("unknown action '" + e.action + "'");
    }
    out.push_back(std::move(e));
  }
  return true;
}

bool IsDeviceEvent(const InputEvent& e) {
  return e.action == "fetch" || e.action == "video" || e.action == "interstitial" || e.action == "network" ||
         e.action == "clock" || e.action == "pause" || e.action == "resume";
}

void ApplyDeviceReport(const InputEvent& e, eng::native::FakeSdk& sdk, const std::function<eng::FakeClock*()>& clock) {
  if (e.action == "fetch") {
    sdk.fetchSucceeded = e.text == "ok";
    sdk.CompleteFetchNow();
  } else if (e.action == "video") {
    // Readiness and the way a video closes are separate flags, so each word changes its own and
    // leaves the other as it was.
    if (e.text == "ready" || e.text == "none") sdk.rewardedReady = e.text == "ready";
    if (e.text == "watched" || e.text == "skipped") sdk.rewardEarned = e.text == "watched";
  } else if (e.action == "interstitial") {
    sdk.interstitialShown = e.text == "shows";
  } else if (e.action == "network") {
    eng::Reachability::Set(e.text == "none"   ? eng::NetworkReachability::NotReachable
                           : e.text == "wifi" ? eng::NetworkReachability::ReachableViaLocalAreaNetwork
                                              : eng::NetworkReachability::ReachableViaCarrierDataNetwork);
  } else if (e.action == "clock") {
    // Without a callback or a clock the line has no effect.
    if (eng::FakeClock* c = clock ? clock() : nullptr) c->Advance(e.seconds);
  }
}

InputScriptPlayer::InputScriptPlayer(std::vector<InputEvent> events, std::function<bool(const std::string&)> click)
    : events_(std::move(events)), click_(std::move(click)) {}

// Call once per frame with a time that doesn't go back. Events that a frame skipped over are
// caught up in file order, except that a tap or type ends the frame's share.
void InputScriptPlayer::Apply(double now, eng::InputInjector& input) {
  // The lift precedes new events, so of two taps at 0.5 the second goes down one frame later,
  // after the first finger is up, and the UI sees two touches.
  if (liftPending_) {
    input.TouchEnd(0);
    liftPending_ = false;
  }
  // The small tolerance keeps rounding in the frame time from pushing an event into the next
  // frame.
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    const InputEvent& e = events_[next_++];
    const eng::Vec2 p(e.x, e.y);
    if (IsDeviceEvent(e)) {
      if (device_) device_(e);
    } else if (e.action == "tap") {
      input.TouchBegin(0, p);
      liftPending_ = true;
      break;  // the lift comes first in the next frame
    } else if (e.action == "down") {
      input.TouchBegin(0, p);
    } else if (e.action == "move") {
      input.TouchMove(0, p);
    } else if (e.action == "up") {
      // Moving first makes the finger lift at the scripted point, as TouchEnd takes no position.
      input.TouchMove(0, p);
      input.TouchEnd(0);
    } else if (e.action == "keydown") {
      input.KeyDown(*eng::KeyCodeFromName(e.text));
    } else if (e.action == "keyup") {
      input.KeyUp(*eng::KeyCodeFromName(e.text));
    } else if (e.action == "type") {
      if (!type_ || !type_(e.text, e.typed))
        std::fprintf(stderr, "bombrun: input script line %d: no text field at '%s'\n", e.line, e.text.c_str());
      // The text reaches the field with the frame's input; a later line
      // (another field) waits for the next frame, so it cannot take it over.
      break;
    } else if (e.action == "click") {
      // A missing button is reported and the script goes on, since next_ has already passed this
      // event.
      if (!click_ || !click_(e.text))
        std::fprintf(stderr, "bombrun: input script line %d: no button at '%s'\n", e.line, e.text.c_str());
    }
  }
}

}  // namespace bombrun
