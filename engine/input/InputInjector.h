#pragma once
// The raw side of input: tests, the input script of the headless runner and
// the desktop window report what happened here; the next frame's sample turns
// it into what Input reads.

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/math/vector/Vec2.h"

namespace eng {

struct InputInjector {
  void TouchBegin(int id, Vec2 p);
  void TouchMove(int id, Vec2 p);
  void TouchEnd(int id);
  void TouchCancel(int id);
  void MouseDown(int button, Vec2 p);
  void MouseMove(Vec2 p);
  void MouseUp(int button);
  void KeyDown(KeyCode k);
  void KeyUp(KeyCode k);
  // Typed text for the focused text field: characters as UTF-8, '\b' for a
  // backspace, '\n' for enter. The next frame's sample hands it on.
  void TypeText(std::string_view text);
};

}  // namespace eng
