#pragma once
// The window's input for the engine's input injector. The left mouse button
// is the first finger (so the game's touch paths run; the engine turns that
// touch into mouse button 0 as a phone does); the right and middle buttons
// are mouse buttons 1 and 2; touch-screen fingers are further touches; keys
// pass through by their names. Positions become the engine's screen pixels.
// Typed text (with backspace and enter) goes to the injector's typed text
// while a text field has the focus.

#include <SDL.h>

#include <map>
#include <optional>

#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "frontend/draw/ScreenMap.h"

namespace frontend {

class InputBridge {
 public:
  static constexpr int kMouseTouchId = 0;

  // Hands one window event to the injector; `map` turns window pixels into
  // screen pixels. Answers false for the window's close request.
  bool Handle(const SDL_Event& e, const ScreenMap& map, eng::InputInjector& input);

  static std::optional<eng::KeyCode> KeyFromSdl(SDL_Keycode k);
  // The edit a key makes in a focused text field ("\b", "\n"), or none.
  static const char* TextEditOf(SDL_Keycode k);
  // Asks SDL for typed text while a text field has the focus, and stops
  // asking when none has (SDL_TEXTINPUT events then go to the injector's
  // typed text).
  static void FollowTextFocus(bool fieldFocused);

 private:
  bool leftHeld_ = false;
  std::map<SDL_FingerID, int> fingers_;  // finger -> touch id
  int nextTouchId_ = 1;
};

}  // namespace frontend
