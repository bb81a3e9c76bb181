/*
 * Translates SDL window events, one per call, into touches, mouse buttons, keys and typed text for
 * the engine's injector. Handle is the hub: it maps positions through the ScreenMap and uses the
 * key tables for keyboard events. It remembers the held left button and the live fingers between
 * events, so that a touch which began is moved and ended under the same id. FollowTextFocus
 * switches SDL's text input mode, which Handle reads to decide whether backspace and enter also
 * count as text.
 */
#include "frontend/InputBridge.h"

namespace frontend {

// Letters, digits and F1 to F12 are mapped by their distance from the start of their run, so
// SDLK_c becomes KeyCode::A + 2; this needs both enums to keep those runs contiguous. A key
// outside the runs and the switch gives nullopt, and Handle then sends no key event for it.
std::optional<eng::KeyCode> InputBridge::KeyFromSdl(SDL_Keycode k) {
  using eng::KeyCode;
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return std::nullopt;
  }
}

// The strings are literals, so the caller owns nothing; null means the key makes no edit.
const char* InputBridge::TextEditOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return "\b";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "\n";
    default: return nullptr;
  }
}

// May be called repeatedly: SDL is only told when its state differs from the wanted one.
void InputBridge::FollowTextFocus(bool fieldFocused) {
  // SDL sends typed text only between SDL_StartTextInput and
  // SDL_StopTextInput (an on-screen keyboard may come with it).
  if (fieldFocused == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (fieldFocused)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// SDL can also report a finger as a mouse event marked SDL_TOUCH_MOUSEID. The mouse cases drop
// those, or one finger would arrive as two touches.
bool InputBridge::Handle(const SDL_Event& e, const ScreenMap& map, eng::InputInjector& input) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // a finger, handled as a finger
      const eng::Vec2 p = map.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.button.button == SDL_BUTTON_LEFT) {
        // A second press without a release between them begins no new touch, so begins and ends
        // stay paired.
        if (!leftHeld_) input.TouchBegin(kMouseTouchId, p);
        leftHeld_ = true;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        input.MouseDown(1, p);
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        input.MouseDown(2, p);
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT) {
        if (leftHeld_) {
          // TouchEnd takes no position, so the touch is first moved to where the button was
          // released.
          input.TouchMove(kMouseTouchId, map.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          input.TouchEnd(kMouseTouchId);
        }
        leftHeld_ = false;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        input.MouseUp(1);
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        input.MouseUp(2);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const eng::Vec2 p = map.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // With the button up, the motion is plain pointer movement and belongs to no touch.
      if (leftHeld_)
        input.TouchMove(kMouseTouchId, p);
      else
        input.MouseMove(p);
      break;
    }
    case SDL_WINDOWEVENT:
      // The pointer left the window with the button held: the finger lifts.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && leftHeld_) {
        input.TouchEnd(kMouseTouchId);
        // Cleared so that a button release arriving later does not end the same touch twice.
        leftHeld_ = false;
      }
      break;
    case SDL_FINGERDOWN: {
      // Ids count up from 1 and are not reused after a finger lifts; 0 stays with the mouse.
      const int id = nextTouchId_++;
      fingers_[e.tfinger.fingerId] = id;
      // SDL gives finger positions as shares of the window, so they are scaled to pixels first:
      // 0.5 on a target 540 wide is 270.
      input.TouchBegin(id, map.ToScreen(e.tfinger.x * map.targetWidth, e.tfinger.y * map.targetHeight));
      break;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(e.tfinger.fingerId);
      // A finger whose start was not seen has no id and is ignored.
      if (it != fingers_.end())
        input.TouchMove(it->second, map.ToScreen(e.tfinger.x * map.targetWidth, e.tfinger.y * map.targetHeight));
      break;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it != fingers_.end()) {
        input.TouchMove(it->second, map.ToScreen(e.tfinger.x * map.targetWidth, e.tfinger.y * map.targetHeight));
        input.TouchEnd(it->second);
        fingers_.erase(it);
      }
      break;
    }
    case SDL_TEXTINPUT: input.TypeText(e.text.text); break;
    case SDL_KEYDOWN:
      // Backspace and enter edit a focused text field (held, they repeat);
      // as keys they pass through once.
      if (SDL_IsTextInputActive()) {
        // Placed before the repeat test: a backspace held for five key-down events types five
        // edits but gives one KeyDown.
        if (const char* edit = TextEditOf(e.key.keysym.sym)) input.TypeText(edit);
      }
      if (e.key.repeat) break;
      if (auto k = KeyFromSdl(e.key.keysym.sym)) input.KeyDown(*k);
      break;
    case SDL_KEYUP:
      if (auto k = KeyFromSdl(e.key.keysym.sym)) input.KeyUp(*k);
      break;
    default: break;
  }
  return true;
}

}  // namespace frontend
