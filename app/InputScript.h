#pragma once
// Scripted input for headless runs. One event per line:
//
//   # seconds  action   arguments
//   0.5        tap      540 960          touch down and up at a screen pixel
//   1.0        down     540 960          first finger down
//   1.1        move     600 960          first finger moves
//   1.2        up       600 960          first finger up
//   2.0        keydown  Space            a key goes down (key names: A-Z, Alpha0-Alpha9, Space, Return, Escape,
//                                        UpArrow...)
//   2.1        keyup    Space
//   3.0        click    /Canvas/Start    click the UI button at an object path
//   3.5        type     /Canvas/Field some text   select the text field at a path and type the rest of the line
//
// and device lines, for what the phone and the publisher's SDK report:
//
//   0.2        fetch    ok | fail        the SDK reports a completed remote fetch now
//   0.0        video    ready | none     whether a rewarded video is ready
//   0.0        video    watched | skipped  how the next shown video closes
//   0.0        interstitial shows | none whether the next interstitial is shown (closed a moment later)
//   1.0        network  none | wifi | mobile  what internet the device reports
//   5.0        clock    +3600 | -60      moves the wall clock by seconds
//   6.0        pause                     the app loses focus (and is paused)
//   7.0        resume                    the app regains focus
//
// Times are seconds since the start of the run; blank lines and lines
// starting with '#' are ignored. Screen pixels count from the bottom-left
// corner. Events fire in the first frame whose time reaches them, in file
// order; a tap lifts its finger one frame after it went down.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class FakeClock;
class InputInjector;
namespace native {
class FakeSdk;
}
}  // namespace eng

namespace bombrun {

struct InputEvent {
  double time = 0;
  std::string action;  // tap, down, move, up, keydown, keyup, click, or a device line
  float x = 0, y = 0;
  std::string text;    // key name, object path, or the device line's word (ok, ready, +3600, ...)
  std::string typed;   // type: the text typed into the field
  double seconds = 0;  // clock: the signed shift
  int line = 0;
};

// A script is a small text file; anything larger is refused.
inline constexpr std::size_t kMaxInputScriptBytes = 4u << 20;

// Parses a script; false with a message naming the line on a bad line.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error);
// True for fetch, video, interstitial, network, clock, pause and resume lines.
bool IsDeviceEvent(const InputEvent& e);
// Tells the SDK's native stand-in, the device's reachability and the wall
// clock what a fetch, video, interstitial, network or clock line reports. `clock` is asked for only by a clock
// line (it may install a fake clock); pause and resume belong to the owner
// of the engine and are left to the caller.
void ApplyDeviceReport(const InputEvent& e, eng::native::FakeSdk& sdk, const std::function<eng::FakeClock*()>& clock);

// Feeds a parsed script to the input layer, frame by frame.
class InputScriptPlayer {
 public:
  // `click` is called for click events with the object path; it returns
  // false when there is no such button.
  InputScriptPlayer(std::vector<InputEvent> events, std::function<bool(const std::string&)> click);
  // Device lines go to `device` as they fall due.
  void SetDeviceHandler(std::function<void(const InputEvent&)> device) { device_ = std::move(device); }
  // `type` lines go to `type` with the path and the text; it returns false
  // when there is no text field there.
  void SetTypeHandler(std::function<bool(const std::string&, const std::string&)> type) { type_ = std::move(type); }
  // Injects every event due by `now` (seconds since the start of the run).
  void Apply(double now, eng::InputInjector& input);
  bool done() const { return next_ >= events_.size() && !liftPending_; }

 private:
  std::vector<InputEvent> events_;
  std::function<bool(const std::string&)> click_;
  std::function<void(const InputEvent&)> device_;
  std::function<bool(const std::string&, const std::string&)> type_;
  std::size_t next_ = 0;
  bool liftPending_ = false;
};

}  // namespace bombrun
