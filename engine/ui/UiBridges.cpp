// Connects the UI to the modules around it: the camera module's cameras for
// camera canvases and conversions, the device screen for the canvas size, and
// the sampled touches and mouse for pointer events.

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/reflect/Registration.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/time/FrameHooks.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/events/EventSystem.h"

namespace eng {

namespace {

bool ViewOfCamera(const Component* c, CameraView& out) {
  if (!c) return false;
  const Camera* cam = dynamic_cast<const Camera*>(c);
  if (!cam) cam = c->gameObject()->GetComponent<Camera>();
  if (!cam) return false;
  const Transform* t = cam->transform();
  out.position = t->position();
  out.rotation = t->rotation();
  out.fieldOfView = cam->fieldOfView;
  out.orthographic = cam->orthographic;
  out.orthographicSize = cam->orthographicSize;
  out.screenSize = Vec2(static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight()));
  return true;
}

Component* MainCamera() { return Camera::main(); }

void ForwardPointers();

// Pointer events from the input sampled just before (BeforeUpdate 20), then
// the typed text to the selected text field (so a press that selects a field
// in the same frame receives the text).
void ForwardInput() {
  ForwardPointers();
  const std::string_view typed = Input::inputString();
  if (typed.empty()) return;
  if (EventSystem* es = EventSystem::current()) es->ProcessText(typed);
}

// With touches present the mouse (which mirrors the first touch) is not read,
// so a press is never delivered twice.
void ForwardPointers() {
  UiSystem::Get().screenSize = Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  EventSystem* es = EventSystem::current();
  if (!es) return;
  const int touches = Input::touchCount();
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      Touch t = Input::GetTouch(i);
      switch (t.phase) {
        case TouchPhase::Began: es->ProcessPointerDown(t.position, t.fingerId); break;
        case TouchPhase::Moved: es->ProcessPointerMove(t.position, t.fingerId); break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: es->ProcessPointerUp(t.position, t.fingerId); break;
        case TouchPhase::Stationary: break;
      }
      if (EventSystem::current() != es) return;  // a handler switched input off
    }
    return;
  }
  const Vec3 m = Input::mousePosition();
  const Vec2 p(m.x, m.y);
  if (Input::GetMouseButtonDown(0))
    es->ProcessPointerDown(p, -1);
  else if (Input::GetMouseButton(0))
    es->ProcessPointerMove(p, -1);  // a held button drags
  if (Input::GetMouseButtonUp(0) && EventSystem::current() == es) es->ProcessPointerUp(p, -1);
}

}  // namespace

}  // namespace eng

ENG_FRAME_HOOK(eng::FramePoint::BeforeUpdate, 25, &eng::ForwardInput)
// The UI reaches cameras only through this bridge (ui stands above camera).
ENG_REGISTRATION_STEP([] { eng::UiCamera::SetBridge(&eng::ViewOfCamera, &eng::MainCamera); })
