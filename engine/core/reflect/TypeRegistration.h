#pragma once
// Registration of component and asset types by name, used at global scope in
// the type's source file:
//
//   ENG_COMPONENT(gamemanager, eng::Behaviour)
//   ENG_ASSET(levelmanager, eng::Asset)
//
// Fields and methods callable by name are registered with ENG_FIELDS and
// ENG_METHODS (engine/scene/Reflection.h), which bind them to scene files.

#include <type_traits>
#include <typeindex>

#include "engine/core/Behaviour.h"
#include "engine/core/reflect/Record.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng::reflect::detail {

template <class T>
bool RegisterType(const char* name, TypeKind kind, std::type_index base) {
  auto& reg = TypeRegistry::Get();
  TypeInfo& info = reg.Entry(typeid(T));
  reg.SetName(info, name);
  info.kind = kind;
  info.baseType = base;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.factory = []() -> ::eng::Object* {
      T* made = new T();
      ::eng::Behaviour::NoteCallbacks(made);
      return made;
    };
  return true;
}

}  // namespace eng::reflect::detail

#define ENG_PP_CAT_(a, b) a##b
#define ENG_PP_CAT(a, b) ENG_PP_CAT_(a, b)
#define ENG_UNIQUE(prefix) ENG_PP_CAT(prefix, __LINE__)

#define ENG_COMPONENT_NAMED(T, Base, Name)                                                           \
  namespace {                                                                                        \
  [[maybe_unused]] const bool ENG_UNIQUE(eng_type_registered_) =                                     \
      ::eng::reflect::detail::RegisterType<T>(Name, ::eng::reflect::TypeKind::Component, typeid(Base));                \
  }
#define ENG_COMPONENT(T, Base) ENG_COMPONENT_NAMED(T, Base, #T)

#define ENG_ASSET_NAMED(T, Base, Name)                                                                \
  namespace {                                                                                        \
  [[maybe_unused]] const bool ENG_UNIQUE(eng_type_registered_) =                                     \
      ::eng::reflect::detail::RegisterType<T>(Name, ::eng::reflect::TypeKind::Asset, typeid(Base));                    \
  }
#define ENG_ASSET(T, Base) ENG_ASSET_NAMED(T, Base, #T)

