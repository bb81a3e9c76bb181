/*
 * Passes calls on to a tween through a weak reference, using get() as the gate that lets only an
 * active tween through.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace eng::tw {

TweenHandle::TweenHandle(Tween* t) : tween_(t) {}

Tween* TweenHandle::get() const {
  Tween* t = tween_.get();
  return t && t->IsActive() ? t : nullptr;
}
bool TweenHandle::IsActive() const { return get() != nullptr; }
bool TweenHandle::IsPlaying() const {
  Tween* t = get();
  return t && t->IsPlaying();
}
void TweenHandle::Kill(bool complete) {
  if (Tween* t = get()) t->Kill(complete);
}
void TweenHandle::Complete() {
  if (Tween* t = get()) t->Complete();
}
WaitUntil TweenHandle::AsWait() const {
  // The condition keeps its own copy of the reference, so resetting this handle does not end the
  // wait.
  Ref<Tween> ref = tween_;
  return WaitUntil{[ref] {
    Tween* t = ref.get();
    return !t || !t->IsActive() || t->IsComplete();
  }};
}

}  // namespace eng::tw
