#pragma once
// eng::Ref<T>: a weak handle to an engine object. It reads as absent (false,
// get() == nullptr) once the object is destroyed; `->` on an absent handle is
// a programming error and aborts with a message instead of touching freed
// memory.

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "engine/core/Handle.h"

namespace eng {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                  // NOLINT: implicit like a pointer
  Ref(T* p) : h_(detail::HandleOf(p)) {}  // NOLINT: implicit like a pointer
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : h_(detail::HandleOf(static_cast<T*>(o.get()))) {}  // NOLINT

  T* get() const {
    Object* o = detail::Resolve(h_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) {
      std::fprintf(stderr, "eng::Ref: access to a destroyed or missing object\n");
      std::abort();
    }
    return p;
  }
  T& operator*() const { return *operator->(); }
  operator T*() const { return get(); }  // NOLINT: reads like the pointer it stands for

  Handle handle() const { return h_; }
  void reset() { h_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  Handle h_;
};

}  // namespace eng
