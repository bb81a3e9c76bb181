#pragma once
// A pointer driven from code: presses, releases and clicks that go through the
// current event system, so the blocking rules (event system off, raycaster
// off, an overlay on top, canvas groups) apply as they do for a finger. The
// runner's input script and the tests click with it.

#include <string_view>

#include "engine/math/vector/Vec2.h"

namespace eng {

class GameObject;
class InputField;

class UiPointer {
 public:
  // False when there is no event system.
  static bool Down(Vec2 screen, int pointerId = 0);
  static bool Up(Vec2 screen, int pointerId = 0);
  // The screen point at the centre of the object's rectangle.
  static bool ScreenPointOf(const GameObject* go, Vec2& screen);
  // Presses and releases at the centre of the object on screen; whatever is
  // on top there receives it. False when the object has no rectangle on screen.
  static bool Click(const GameObject* target, int pointerId = 0);
  // Clicks the active object at a hierarchy path ("/Canvas/Start"); false
  // when no active object is there.
  static bool ClickPath(std::string_view path, int pointerId = 0);
  // Clicks the field to select it; false when the click did not select it
  // (something on top, input off).
  static bool Focus(InputField* field);
  // Focus, then types `text` at once; false when the typing did not reach it.
  // (Typed text from a keyboard or a script goes through the input instead:
  // InputInjector::TypeText, handed to the selected field by the next frame.)
  static bool Type(InputField* field, std::string_view text);
  // True when the current event system has an interactable text field
  // selected (the window then asks its platform for typed text).
  static bool TextFieldFocused();
};

}  // namespace eng
