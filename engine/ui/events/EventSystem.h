#pragma once
// Routes pointer presses and typed text to the UI. A press goes to the
// top-most graphic under it whose raycastTarget is set, on an enabled canvas
// whose raycaster is enabled, with every canvas group above blocking
// raycasts; higher canvas sort order is on top, and within a canvas later
// objects in the hierarchy. Only the current event system (enabled, on an
// active object) processes anything: switching it off blocks all UI input.
//
// The input module feeds it: on a touch or mouse press call
//   if (auto* es = eng::EventSystem::current()) es->ProcessPointerDown(pos, id);
// and ProcessPointerUp on release (pixels, origin bottom-left), and
// ProcessPointerMove when a pointer moves (hover, and drags while pressed).

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/ui/events/PointerEvents.h"

namespace eng {

class Canvas;
class Graphic;

struct RaycastResult {
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;  // the canvas whose sort order applied
  int sortingOrder = 0;
  int depth = 0;  // draw order within the canvas
  Vec3 worldPosition;
};

class EventSystem : public Behaviour {
 public:
  // How far (pixels) a press moves before it becomes a drag.
  float pixelDragThreshold = 10;

  static EventSystem* current();
  // True when a press from `press` to `now` has moved far enough to drag.
  static bool PastDragThreshold(Vec2 press, Vec2 now, float threshold);

  // Every graphic under the screen point that catches the pointer, top-most first.
  std::vector<RaycastResult> RaycastAll(Vec2 screen) const;

  // True when a UI graphic took the press (the game should not treat it as
  // a world touch).
  bool ProcessPointerDown(Vec2 screen, int pointerId = 0);
  bool ProcessPointerUp(Vec2 screen, int pointerId = 0);
  // Moves the hover of the pointer (enter and exit events) and, while it is
  // pressed, its drag.
  void ProcessPointerMove(Vec2 screen, int pointerId = 0);
  // Types into the selected input field: printable characters, '\b' deletes
  // the last one, '\n' ends the edit. False when no field is selected.
  bool ProcessText(std::string_view text);

  bool IsPointerOverGameObject(int pointerId = 0) const;
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct PointerState {
    Ref<GameObject> press;
    Ref<GameObject> hover;
    Ref<GameObject> drag;  // the object that would take a drag of this press
    bool dragging = false;
    Vec2 pressPosition;
    Vec2 position;
    bool down = false;
  };
  void MoveDrag(PointerState& st, Vec2 screen, int pointerId);
  std::map<int, PointerState> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace eng
