/*
 * Drives the current event system from code. A click is a press and a release at the object's
 * screen centre; focusing and typing build on it and read the selection afterwards to learn
 * whether the click arrived. The event system is looked up anew for each operation, so nothing is
 * kept between calls.
 */
#include "engine/ui/events/UiPointer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

bool UiPointer::Down(Vec2 screen, int pointerId) {
  EventSystem* es = EventSystem::current();
  return es && es->ProcessPointerDown(screen, pointerId);
}

bool UiPointer::Up(Vec2 screen, int pointerId) {
  EventSystem* es = EventSystem::current();
  return es && es->ProcessPointerUp(screen, pointerId);
}

bool UiPointer::ScreenPointOf(const GameObject* go, Vec2& screen) {
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  return rt && RectTransformUtility::ScreenCenterOf(rt, screen);
}

// True means only that a screen point was found. The results of Down and Up are dropped, so a
// click that something else catches still returns true.
bool UiPointer::Click(const GameObject* target, int pointerId) {
  Vec2 p;
  if (!ScreenPointOf(target, p)) return false;
  Down(p, pointerId);
  Up(p, pointerId);
  return true;
}

bool UiPointer::ClickPath(std::string_view path, int pointerId) { return Click(GameObject::Find(path), pointerId); }

bool UiPointer::Focus(InputField* field) {
  if (!field || !Click(field->gameObject())) return false;
  EventSystem* es = EventSystem::current();
  return es && es->currentSelectedGameObject() == field->gameObject();
}

bool UiPointer::Type(InputField* field, std::string_view text) {
  // Focus succeeds only with a current event system, so it must run before the unchecked use of
  // that pointer.
  return Focus(field) && EventSystem::current()->ProcessText(text);
}

bool UiPointer::TextFieldFocused() {
  EventSystem* es = EventSystem::current();
  GameObject* go = es ? es->currentSelectedGameObject() : nullptr;
  auto* field = go ? go->GetComponent<InputField>() : nullptr;
  return field && go->activeInHierarchy() && field->IsInteractable();
}

}  // namespace eng
