#pragma once
// Shared pieces of the tween factories (Tweens.cpp, UiTweens.cpp,
// AudioTweens.cpp).

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/tween/CustomTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace eng::tw::detail {

// A factory was given no target: the caller still gets a tween to chain
// settings on, already dead, so nothing runs and handles read not active.
inline Tween& Skipped(const char* factory) {
  Debug::LogWarning(std::string("Tween: ") + factory + " was given no target; the tween is skipped");
  Tween& t = TweenManager::Get().Create<CustomTween>(0.f, nullptr, nullptr);
  t.Kill();
  return t;
}

// A value of `target` read and written through a weak handle, so that a
// nested tween whose target is gone writes nothing. `target` is the tween's
// target for kills by object.
template <class V, class T, class Get, class Set>
Tween& Prop(const char* factory, T* target, V to, float duration, Get get, Set set) {
  if (!target) return Skipped(factory);
  Ref<T> r = target;
  auto getter = [r, get] { return r ? get(*r.get()) : V{}; };
  auto setter = [r, set](const V& v) {
    if (r) set(*r.get(), v);
  };
  return TweenManager::Get().Create<ValueTween<V>>(getter, setter, to, duration).SetTarget(target);
}

}  // namespace eng::tw::detail
