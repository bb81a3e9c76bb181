/*
 * Turns a type's listed members into uniform entries in its TypeInfo, so that loading, copying and
 * calls by name work on a plain Object pointer. For fields, one load and one copy function is
 * instantiated per index of the type's Record. For methods, MakeMethod picks a wrapper by
 * signature, which converts the argument, calls the method and passes the result to FinishCall.
 * The macros at the end run both registrations as registration steps.
 */
#pragma once
// Registration of component and asset types with their fields and methods
// callable by name, used at global scope in the type's source file:
//
//   ENG_COMPONENT(gamemanager, eng::Behaviour)
//   ENG_FIELDS(gamemanager, canStart, isDone, rC, cameras)
//   ENG_METHODS(gamemanager, ChangeCam, SetSky)
//   ENG_ASSET(levelmanager, eng::Asset)
//
// Fields must be public members; their types need a SceneField (plain values,
// Ref<T>, std::vector, records listed with ENG_RECORD). Methods take no
// argument or one of int, float, bool, a string or an object pointer; a
// method that returns a Routine is started as a routine of its behaviour.

#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/reflect/Record.h"
#include "engine/core/reflect/TypeRegistration.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneField.h"

namespace eng::detail {

// One instance per type and field index, so its address fits a FieldInfo without carrying any
// state. The cast is unchecked: `target` must really be a T.
template <class T, std::size_t I>
bool LoadFieldAt(Object* target, const eng::JsonValue& value, LoadContext& ctx) {
  constexpr auto field = std::get<I>(reflect::Record<T>::fields());
  using M = typename decltype(field)::Type;
  return SceneField<M>::Load(value, static_cast<T*>(target)->*(field.member), ctx);
}

// Both objects must be of type T. The context travels along so that references inside the field
// can be remapped.
template <class T, std::size_t I>
void CopyFieldAt(Object* target, const Object* source, const CopyContext& ctx) {
  constexpr auto field = std::get<I>(reflect::Record<T>::fields());
  using M = typename decltype(field)::Type;
  SceneField<M>::Copy(static_cast<T*>(target)->*(field.member), static_cast<const T*>(source)->*(field.member), ctx);
}

// The fold over the comma operator runs from left to right, so the entries keep the order in which
// ENG_FIELDS lists them.
template <class T, std::size_t... I>
void RegisterFieldsImpl(reflect::TypeInfo& info, std::index_sequence<I...>) {
  (info.fields.push_back(reflect::FieldInfo{std::string(std::get<I>(reflect::Record<T>::fields()).name),
                                            &LoadFieldAt<T, I>, &CopyFieldAt<T, I>}),
   ...);
}

// Needs Record<T> to be defined already. It appends to the type's entry, so a second call would
// list each field twice.
template <class T>
bool RegisterFields() {
  reflect::TypeInfo& info = reflect::TypeRegistry::Get().Entry(typeid(T));
  constexpr std::size_t n = std::tuple_size_v<decltype(reflect::Record<T>::fields())>;
  RegisterFieldsImpl<T>(info, std::make_index_sequence<n>{});
  return true;
}

// ---- methods ------------------------------------------------------------------

template <class A>
bool ArgFromValue(const Value& v, std::decay_t<A>& out) {
  using D = std::decay_t<A>;
  // A float is cut towards zero (2.9 gives 2, -2.9 gives -2), a bool gives 1 or 0 and an empty
  // value 0. A string is refused.
  if constexpr (std::is_same_v<D, int>) {
    if (auto* i = std::get_if<int>(&v.v)) return out = *i, true;
    if (auto* f = std::get_if<float>(&v.v)) return out = static_cast<int>(*f), true;
    if (auto* b = std::get_if<bool>(&v.v)) return out = *b ? 1 : 0, true;
    if (v.empty()) return out = 0, true;
    return false;
  } else if constexpr (std::is_same_v<D, float>) {
    // Unlike int, float does not accept a bool.
    if (auto* f = std::get_if<float>(&v.v)) return out = *f, true;
    if (auto* i = std::get_if<int>(&v.v)) return out = static_cast<float>(*i), true;
    if (v.empty()) return out = 0, true;
    return false;
  } else if constexpr (std::is_same_v<D, bool>) {
    // An int is true unless it is 0; a float is refused.
    if (auto* b = std::get_if<bool>(&v.v)) return out = *b, true;
    if (auto* i = std::get_if<int>(&v.v)) return out = *i != 0, true;
    if (v.empty()) return out = false, true;
    return false;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&v.v)) return out = *s, true;
    if (v.empty()) return out.clear(), true;
    return false;
  } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>) {
    if (auto* o = std::get_if<Object*>(&v.v)) {
      out = detail::ConvertReference<std::remove_pointer_t<D>>(*o);
      // A null reference passes as null, but an object that cannot be converted to the wanted type
      // fails the call rather than reaching the method as null.
      return *o == nullptr || out != nullptr;
    }
    if (v.empty()) return out = nullptr, true;
    return false;
  } else {
    // The condition depends on D, so it fails only when this branch is instantiated for an
    // unsupported type.
    static_assert(sizeof(D) == 0, "a method called by name takes int, float, bool, a string or an object pointer");
  }
}

// Starts a returned Routine on the target and drops any other result. StartCoroutine is compiled
// only for the Routine case, so a type without it can still register other methods.
template <class T, class R>
void FinishCall(Object* target, R&& result) {
  if constexpr (std::is_same_v<std::decay_t<R>, Routine>) {
    static_cast<T*>(target)->StartCoroutine(std::forward<R>(result));
  } else {
    (void)result;
  }
}

// Wraps a method without parameters; a value passed by the caller is ignored.
template <class T, class F>
reflect::MethodInfo MakeMethodInfo(const char* name, F m) {
  reflect::MethodInfo info;
  info.name = name;
  info.call = [m](Object* target, const Value&) {
    T* self = static_cast<T*>(target);
    using R = decltype((self->*m)());
    if constexpr (std::is_void_v<R>)
      (self->*m)();
    else
      FinishCall<T>(target, (self->*m)());
    return true;
  };
  return info;
}

// Wraps a method with one parameter. The call returns false, without running the method, when the
// value does not convert.
template <class T, class A, class F>
reflect::MethodInfo MakeMethodInfo1(const char* name, F m) {
  reflect::MethodInfo info;
  info.name = name;
  info.arity = 1;
  info.call = [m](Object* target, const Value& v) {
    // The decayed type gives a local object to fill, to which a parameter such as const
    // std::string& can then bind.
    std::decay_t<A> arg{};
    if (!ArgFromValue<A>(v, arg)) return false;
    T* self = static_cast<T*>(target);
    using R = decltype((self->*m)(arg));
    if constexpr (std::is_void_v<R>)
      (self->*m)(arg);
    else
      FinishCall<T>(target, (self->*m)(arg));
    return true;
  };
  return info;
}

// T is given and C deduced from the pointer, so a method inherited from a base class can be listed
// for T as well. The four overloads cover none or one parameter, each const or not.
template <class T, class R, class C>
reflect::MethodInfo MakeMethod(const char* name, R (C::*m)()) {
  return MakeMethodInfo<T>(name, m);
}
template <class T, class R, class C>
reflect::MethodInfo MakeMethod(const char* name, R (C::*m)() const) {
  return MakeMethodInfo<T>(name, m);
}
template <class T, class R, class C, class A>
reflect::MethodInfo MakeMethod(const char* name, R (C::*m)(A)) {
  return MakeMethodInfo1<T, A>(name, m);
}
template <class T, class R, class C, class A>
reflect::MethodInfo MakeMethod(const char* name, R (C::*m)(A) const) {
  return MakeMethodInfo1<T, A>(name, m);
}

template <class T>
bool RegisterMethods(std::initializer_list<reflect::MethodInfo> methods) {
  reflect::TypeInfo& info = reflect::TypeRegistry::Get().Entry(typeid(T));
  for (const auto& m : methods) info.methods.push_back(m);
  return true;
}

}  // namespace eng::detail

// The record comes first because RegisterFields reads it.
#define ENG_FIELDS(T, ...)   \
  ENG_RECORD(T, __VA_ARGS__) \
  ENG_REGISTRATION_STEP([] { ::eng::detail::RegisterFields<T>(); })

#define ENG_METHOD_ENTRY(T, m) ::eng::detail::MakeMethod<T>(#m, &T::m)
#define ENG_METHODS(T, ...) \
  ENG_REGISTRATION_STEP([] { ::eng::detail::RegisterMethods<T>({ENG_FOR_EACH(ENG_METHOD_ENTRY, T, __VA_ARGS__)}); })
