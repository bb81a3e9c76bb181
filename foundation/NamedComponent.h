#pragma once
// A component that a scene field of a more general type names: the named
// component itself when it is a T, else the first T on its object. Used where
// foundation/ holds a reference to a game type it does not know (typed in the
// field as eng::Behaviour) and the game reads it back as its own type.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

template <class T>
T* NamedComponent(eng::Component* named) {
  if (!named) return nullptr;
  if (auto* t = dynamic_cast<T*>(named)) return t;
  return named->gameObject()->template GetComponent<T>();
}
template <class T>
const T* NamedComponent(const eng::Component* named) {
  return NamedComponent<T>(const_cast<eng::Component*>(named));
}
