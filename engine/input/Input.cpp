/*
 * Answers the game's input questions from the current run's latest snapshot, so reads between two
 * samples agree with each other. Buttons and keys out of range quietly read as false, while an
 * unknown axis or a bad touch index logs an error and gives a zero or default result.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/input/InputService.h"

namespace eng {

namespace {
const InputService::Snapshot& Snap() { return InputService::Get().snapshot(); }
bool ValidButton(int b) { return b >= 0 && b < InputService::kMouseButtons; }
std::size_t Button(int b) { return static_cast<std::size_t>(b); }
// Shuts out None and Count, so the cast in Key stays inside the snapshot's arrays, which have
// Count entries.
bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
std::size_t Key(KeyCode k) { return static_cast<std::size_t>(k); }
}  // namespace

bool Input::GetMouseButton(int b) { return ValidButton(b) && Snap().held[Button(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && Snap().down[Button(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && Snap().up[Button(b)]; }
Vec3 Input::mousePosition() { return Vec3(Snap().mouse.x, Snap().mouse.y, 0); }

float Input::GetAxis(std::string_view name) {
  // A pointer that moved 5 pixels reads as 0.5.
  if (name == "Mouse X") return Snap().mouseDelta.x * InputService::kAxisSensitivity;
  if (name == "Mouse Y") return Snap().mouseDelta.y * InputService::kAxisSensitivity;
  Debug::LogError("Input Axis " + std::string(name) + " is not setup.");
  return 0;
}

int Input::touchCount() { return static_cast<int>(Snap().touches.size()); }

Touch Input::GetTouch(int i) {
  const auto& t = Snap().touches;
  if (i < 0 || i >= static_cast<int>(t.size())) {
    Debug::LogError("Index out of bounds.");
    // The default touch has finger 0 and phase Began, so it looks like a real one; keep the index
    // below touchCount.
    return Touch{};
  }
  return t[static_cast<std::size_t>(i)];
}

bool Input::GetKey(KeyCode k) { return ValidKey(k) && Snap().keyHeld[Key(k)]; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && Snap().keyDown[Key(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && Snap().keyUp[Key(k)]; }
// The view points into the snapshot, which the next sample replaces; copy the text to keep it
// longer.
std::string_view Input::inputString() { return Snap().text; }

Input::SimulateMouse::operator bool() const { return InputService::Get().simulateMouseWithTouches; }
Input::SimulateMouse& Input::SimulateMouse::operator=(bool on) {
  // Sample reads this switch, so a change shows from the next sample on.
  InputService::Get().simulateMouseWithTouches = on;
  return *this;
}

}  // namespace eng
