#pragma once
// The input state of one run: the raw state the injector writes and the
// snapshot Input reads, taken by Sample() once per frame.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace eng {

class InputService final : public RuntimeService {
 public:
  static InputService& Get() { return Runtime::Get().Service<InputService>(); }

  static constexpr int kMouseButtons = 3;
  static constexpr float kAxisSensitivity = 0.1f;
  bool simulateMouseWithTouches = true;

  // ---- raw side (injector) ----
  void TouchBegin(int id, Vec2 p);
  void TouchMove(int id, Vec2 p);
  void TouchEnd(int id, bool canceled);
  void MouseDown(int b, Vec2 p);
  void MouseMove(Vec2 p) { rawMouse_ = p; }
  void MouseUp(int b);
  void KeyDown(KeyCode k);
  void KeyUp(KeyCode k);
  void TypeText(std::string_view text) { rawText_.append(text); }

  // ---- the frame's sample ----
  void Sample();

  struct Snapshot {
    std::vector<Touch> touches;
    std::array<bool, kMouseButtons> held{}, down{}, up{};
    Vec2 mouse;
    Vec2 mouseDelta;
    std::array<bool, static_cast<int>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    std::string text;  // typed since the previous sample
  };
  const Snapshot& snapshot() const { return snap_; }

 private:
  struct RawTouch {
    int id;
    Vec2 position;
    Vec2 sampledAt;     // position at the previous sample
    bool began = true;  // not sampled yet
    bool ended = false;
    bool canceled = false;
  };
  std::vector<RawTouch> touches_;  // in the order they began
  std::array<bool, kMouseButtons> rawHeld_{}, pressed_{}, released_{};
  Vec2 rawMouse_;
  std::array<bool, static_cast<int>(KeyCode::Count)> rawKey_{}, keyPressed_{}, keyReleased_{};
  bool touchDrivesMouse_ = false;  // the first touch held mouse button 0 at the last sample
  bool hadMouseSample_ = false;
  std::string rawText_;
  Snapshot snap_;
};

}  // namespace eng
