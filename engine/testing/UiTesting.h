#pragma once
// Test hooks for the UI. Every hook goes through the current event system,
// so the blocking rules (event system off, raycaster off, an overlay on top,
// canvas groups) apply as they do for a player's finger.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Vec2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng::ui {

inline bool PointerDown(Vec2 screen, int pointerId = 0) {
  EventSystem* es = EventSystem::current();
  return es && es->ProcessPointerDown(screen, pointerId);
}

inline bool PointerUp(Vec2 screen, int pointerId = 0) {
  EventSystem* es = EventSystem::current();
  return es && es->ProcessPointerUp(screen, pointerId);
}

// The screen point at the centre of the object's rectangle.
inline bool ScreenPointOf(const GameObject* go, Vec2& screen) {
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  return rt && RectTransformUtility::ScreenCenterOf(rt, screen);
}

// Presses and releases at the centre of the object on screen; whatever is on
// top there receives it. False when the object has no rectangle on screen.
inline bool Click(const GameObject* target, int pointerId = 0) {
  Vec2 p;
  if (!ScreenPointOf(target, p)) return false;
  PointerDown(p, pointerId);
  PointerUp(p, pointerId);
  return true;
}

// Clicks the field to select it, then types `text`; false when the typing did
// not reach it.
inline bool Type(InputField* field, std::string_view text) {
  if (!field || !Click(field->gameObject())) return false;
  EventSystem* es = EventSystem::current();
  if (!es || es->currentSelectedGameObject() != field->gameObject()) return false;
  return es->ProcessText(text);
}

}  // namespace eng::ui
