#pragma once
// The UI's per-run state: the screen size canvases cover, the enabled
// canvases and event systems in the order they were enabled, and the last
// arrangement of each layout group (so layouts rebuild only after a change).
// A canvas update places only the rectangles that changed since the last
// one (see RectTransform) and runs only the layouts marked since.
// UpdateCanvases runs twice a frame (before input, and after LateUpdate), on
// Canvas::ForceUpdateCanvases, and before every pointer raycast.

#include <unordered_map>
#include <vector>

#include "engine/core/ActivationHook.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/vector/Vec2.h"

namespace eng {

class Canvas;
class EventSystem;
class GameObject;
class Transform;

class UiSystem final : public RuntimeService {
 public:
  static UiSystem& Get();

  // Screen size in pixels (portrait phone by default). The device module's
  // screen, once it exists, should set this when the window size changes.
  Vec2 screenSize{1080, 1920};

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  // Enabled canvases on active objects, in the order they were enabled.
  std::vector<Canvas*> Canvases() const;
  int SerialOf(const Canvas* c) const;

  void AddEventSystem(EventSystem* e);
  void RemoveEventSystem(EventSystem* e);
  // The most recently enabled event system that is still enabled.
  EventSystem* CurrentEventSystem() const;

  // Sizes root canvases to the screen, places the active rectangles under
  // them that changed from their anchors and rebuilds the layout groups
  // whose input changed.
  void UpdateCanvases();
  // What the core's hierarchy hook tells: a re-parented rectangle changed,
  // and the layouts of the old and the new parent are marked.
  static void HierarchyChanged(Transform* t, Transform* formerParent, detail::HierarchyChange change);
  // Places the rectangles of an object that has just become active, when it
  // is below an active root canvas (the activation hook calls it).
  void PlaceActivated(GameObject* go);

  // Layout bookkeeping, keyed by the group's instance id.
  std::unordered_map<int, std::vector<float>> layoutSignatures;

 private:
  struct CanvasEntry {
    Ref<Canvas> canvas;
    int serial;
  };
  std::vector<CanvasEntry> canvases_;
  std::vector<Ref<EventSystem>> eventSystems_;
  int nextSerial_ = 0;
  bool updating_ = false;
};

}  // namespace eng
