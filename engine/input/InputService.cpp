/*
 * Collects raw touch, mouse, key and text events as they arrive and turns them into one snapshot
 * per frame. The event methods record the current state plus flags for presses since the last
 * sample. Sample combines these with the previous snapshot to find what went down or up, then
 * clears the flags and replaces the snapshot. InputInjector forwards to the current run's service.
 */
#include "engine/input/InputService.h"

#include <algorithm>

#include "engine/input/InputInjector.h"
#include "engine/time/FrameHooks.h"

namespace eng {

namespace {
bool ValidButton(int b) { return b >= 0 && b < InputService::kMouseButtons; }
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
std::size_t KeyIndex(KeyCode k) { return static_cast<std::size_t>(k); }
}  // namespace

void InputService::TouchBegin(int id, Vec2 p) {
  for (const auto& t : touches_)
    if (t.id == id && !t.ended) return;  // already down: a second begin is ignored
  // An ended touch may still wait here for its last report, so the same id can begin again as a
  // separate entry.
  touches_.push_back(RawTouch{id, p, p});
}

void InputService::TouchMove(int id, Vec2 p) {
  for (auto& t : touches_)
    if (t.id == id && !t.ended) t.position = p;
}

void InputService::TouchEnd(int id, bool canceled) {
  for (auto& t : touches_)
    if (t.id == id && !t.ended) {
      // Only marked here; Sample removes the entry once it has reported the end.
      t.ended = true;
      t.canceled = canceled;
    }
}

void InputService::MouseDown(int b, Vec2 p) {
  // The position is taken even when the button number is invalid.
  rawMouse_ = p;
  if (!ValidButton(b)) return;
  auto i = static_cast<std::size_t>(b);
  // The flag outlives a release, so a click that starts and finishes between two samples is still
  // seen. Repeated downs of a held button set nothing.
  if (!rawHeld_[i]) pressed_[i] = true;
  rawHeld_[i] = true;
}

void InputService::MouseUp(int b) {
  if (!ValidButton(b)) return;
  auto i = static_cast<std::size_t>(b);
  if (rawHeld_[i]) released_[i] = true;
  rawHeld_[i] = false;
}

void InputService::KeyDown(KeyCode k) {
  if (!ValidKey(k)) return;
  if (!rawKey_[KeyIndex(k)]) keyPressed_[KeyIndex(k)] = true;
  rawKey_[KeyIndex(k)] = true;
}

void InputService::KeyUp(KeyCode k) {
  if (!ValidKey(k)) return;
  if (rawKey_[KeyIndex(k)]) keyReleased_[KeyIndex(k)] = true;
  rawKey_[KeyIndex(k)] = false;
}

void InputService::Sample() {
  Snapshot next;
  // Touches. One that began and ended between two samples shows Began now and
  // Ended at the next sample, so no frame misses either phase.
  std::vector<RawTouch> kept;
  for (auto& t : touches_) {
    Touch out;
    out.fingerId = t.id;
    out.position = t.position;
    bool keep = true;
    if (t.began) {
      out.phase = TouchPhase::Began;
      t.began = false;
    } else {
      // From x 10 at the last sample to 13 now gives a delta of 3 and phase Moved. A touch
      // reported as Began keeps a zero delta, even if it moved before its first sample.
      out.deltaPosition = t.position - t.sampledAt;
      if (t.ended) {
        out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        keep = false;
      } else {
        bool moved = out.deltaPosition.x != 0 || out.deltaPosition.y != 0;
        out.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
      }
    }
    t.sampledAt = t.position;
    if (keep) kept.push_back(t);
    next.touches.push_back(out);
  }
  touches_ = std::move(kept);

  // Mouse buttons; the first touch stands in for button 0 when simulating.
  bool touchHeld = false, touchBegan = false;
  // Uses the phases just worked out, so a quick tap holds button 0 for the Began sample and
  // releases it at the Ended one.
  if (simulateMouseWithTouches && !next.touches.empty()) {
    const Touch& first = next.touches.front();
    touchBegan = first.phase == TouchPhase::Began;
    touchHeld = first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
  }
  for (std::size_t b = 0; b < static_cast<std::size_t>(kMouseButtons); ++b) {
    bool held = rawHeld_[b] || (b == 0 && touchHeld);
    bool pressed = pressed_[b] || (b == 0 && touchBegan);
    // For a mouse click made wholly between samples, pressed is true and held false, so down and
    // up both show in this frame while held stays false.
    next.down[b] = pressed && !snap_.held[b];
    next.held[b] = held;
    next.up[b] = !held && (snap_.held[b] || next.down[b]);
  }
  pressed_ = {};
  released_ = {};

  // Pointer position: the first touch when simulating, else the mouse.
  next.mouse = simulateMouseWithTouches && !next.touches.empty() ? next.touches.front().position : rawMouse_;
  // The first sample has no earlier position to compare with, so it reports no movement.
  next.mouseDelta = hadMouseSample_ ? next.mouse - snap_.mouse : Vec2();
  hadMouseSample_ = true;

  // Keys follow the same rule as buttons: a quick tap gives down and up together.
  for (std::size_t k = 0; k < rawKey_.size(); ++k) {
    next.keyHeld[k] = rawKey_[k];
    next.keyDown[k] = keyPressed_[k] && !snap_.keyHeld[k];
    next.keyUp[k] = !rawKey_[k] && (snap_.keyHeld[k] || next.keyDown[k]);
  }
  keyPressed_ = {};
  keyReleased_ = {};
  next.text = std::move(rawText_);
  // A moved-from string has unspecified contents, so it is emptied explicitly before new text is
  // appended.
  rawText_.clear();
  // Must come last, since the steps above compare against the previous snapshot.
  snap_ = std::move(next);
}

void InputInjector::TouchBegin(int id, Vec2 p) { InputService::Get().TouchBegin(id, p); }
void InputInjector::TouchMove(int id, Vec2 p) { InputService::Get().TouchMove(id, p); }
void InputInjector::TouchEnd(int id) { InputService::Get().TouchEnd(id, false); }
void InputInjector::TouchCancel(int id) { InputService::Get().TouchEnd(id, true); }
void InputInjector::MouseDown(int b, Vec2 p) { InputService::Get().MouseDown(b, p); }
void InputInjector::MouseMove(Vec2 p) { InputService::Get().MouseMove(p); }
void InputInjector::MouseUp(int b) { InputService::Get().MouseUp(b); }
void InputInjector::KeyDown(KeyCode k) { InputService::Get().KeyDown(k); }
void InputInjector::KeyUp(KeyCode k) { InputService::Get().KeyUp(k); }
void InputInjector::TypeText(std::string_view text) { InputService::Get().TypeText(text); }

}  // namespace eng

// Order 20 puts sampling after the native messages, which are delivered at order 10.
ENG_FRAME_HOOK(eng::FramePoint::BeforeUpdate, 20, [] { eng::InputService::Get().Sample(); })
