/*
 * On start, logs the screen orientation and sizes the main panel for it; the close handler later
 * destroys the whole game object. The orientation is read only in Start, so this code does not lay
 * the panel out again if the screen turns.
 */
#include "foundation/ui/SocialNotConnectedCanvas.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(SocialNotConnectedCanvas, eng::Behaviour)
ENG_FIELDS(SocialNotConnectedCanvas, mainPanelRectTransform)
ENG_METHODS(SocialNotConnectedCanvas, OnClickClose)

namespace {
const char* OrientationName(eng::ScreenOrientation o) {
  switch (o) {
    case eng::ScreenOrientation::Portrait: return "Portrait";
    case eng::ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
    case eng::ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
    case eng::ScreenOrientation::LandscapeRight: return "LandscapeRight";
  }
  return "Unknown";
}
}  // namespace

void SocialNotConnectedCanvas::Start() {
  const eng::ScreenOrientation o = eng::Screen::orientation();
  eng::Debug::Log(std::string("SocialNotConnectedCanvas::Start: screen orientation is ") + OrientationName(o));
  eng::RectTransform* panel = mainPanelRectTransform.get();
  // The log line above is written even when no panel is assigned.
  if (!panel) return;
  const bool portrait = o == eng::ScreenOrientation::Portrait || o == eng::ScreenOrientation::PortraitUpsideDown;
  // Portrait gives the panel 80% of its parent's width and 40% of its height; any other value,
  // including an unknown one, gives 60% of both.
  panel->set_anchorMin(portrait ? eng::Vec2(0.1f, 0.3f) : eng::Vec2(0.2f, 0.2f));
  panel->set_anchorMax(portrait ? eng::Vec2(0.9f, 0.7f) : eng::Vec2(0.8f, 0.8f));
  // Zero offsets put the panel's edges exactly on the anchors set above.
  panel->set_offsetMin(eng::Vec2(0, 0));
  panel->set_offsetMax(eng::Vec2(0, 0));
}

void SocialNotConnectedCanvas::OnClickClose() { eng::Object::Destroy(gameObject()); }
