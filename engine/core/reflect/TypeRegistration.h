#pragma once
// Registration of component and asset types by name, used at global scope in
// the type's source file:
//
//   ENG_COMPONENT(gamemanager, eng::Behaviour)
//   ENG_ASSET(levelmanager, eng::Asset)
//
// The declared base must be a base of the type (checked when compiling).
// Fields and methods callable by name are registered with ENG_FIELDS and
// ENG_METHODS (engine/scene/Reflection.h), which bind them to scene files.
// Each registration is a step of the file's registration unit
// (engine/core/reflect/Registration.h).

#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/reflect/Record.h"
#include "engine/core/reflect/Registration.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng::reflect::detail {

template <class T, class Base>
void RegisterType(const char* name, TypeKind kind) {
  auto& reg = TypeRegistry::Get();
  TypeInfo& info = reg.Entry(typeid(T));
  reg.SetName(info, name);
  info.kind = kind;
  info.baseType = typeid(Base);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.factory = []() -> std::unique_ptr<::eng::Object> {
      auto made = std::make_unique<T>();
      ::eng::Behaviour::NoteCallbacks(made.get());
      return made;
    };
}

}  // namespace eng::reflect::detail

#define ENG_COMPONENT_NAMED(T, Base, Name)                                                                     \
  static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, #T ": " #Base " is not a base of it"); \
  static_assert(std::is_base_of_v<::eng::Component, T>, #T ": a component type derives from eng::Component");  \
  ENG_REGISTRATION_STEP(                                                                                       \
      [] { ::eng::reflect::detail::RegisterType<T, Base>(Name, ::eng::reflect::TypeKind::Component); })
#define ENG_COMPONENT(T, Base) ENG_COMPONENT_NAMED(T, Base, #T)

#define ENG_ASSET_NAMED(T, Base, Name)                                                                         \
  static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, #T ": " #Base " is not a base of it"); \
  static_assert(std::is_base_of_v<::eng::Asset, T>, #T ": an asset type derives from eng::Asset");             \
  ENG_REGISTRATION_STEP([] { ::eng::reflect::detail::RegisterType<T, Base>(Name, ::eng::reflect::TypeKind::Asset); })
#define ENG_ASSET(T, Base) ENG_ASSET_NAMED(T, Base, #T)
