#pragma once
// Pointer events the event system delivers to behaviours that implement the
// handler interfaces. Down goes to the first object at or above the
// top-most hit graphic that handles it; Up to the object that took the press;
// Click when the release lands on that same object. A press that moves
// farther than the event system's drag threshold starts a drag on the first
// object at or above the press that handles drags: it gets BeginDrag, a Drag
// for each move and EndDrag on release, and the press then clicks nothing.

#include "engine/math/vector/Vec2.h"

namespace eng {

class GameObject;

struct PointerEventData {
  Vec2 position;
  int pointerId = 0;
  Vec2 pressPosition;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace eng
