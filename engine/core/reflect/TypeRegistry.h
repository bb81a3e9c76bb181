#pragma once
// The registry of component and asset types: type name, factory, base type,
// serialised fields (for scene files and Instantiate) and methods callable by
// name (delayed calls, button and animation-event bindings).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/core/StringHash.h"
#include "engine/core/Value.h"

namespace eng {
class Object;
class LoadContext;
class CopyContext;
}  // namespace eng

namespace eng::reflect {

struct FieldInfo {
  std::string name;
  // Assigns a scene-file value; false after reporting an error to the context.
  bool (*load)(Object* target, const eng::JsonValue& value, LoadContext& ctx) = nullptr;
  // Copies the field from `source` (Instantiate), remapping references.
  void (*copy)(Object* target, const Object* source, const CopyContext& ctx) = nullptr;
};

struct MethodInfo {
  std::string name;
  int arity = 0;
  // False when the argument cannot be converted to the parameter type.
  std::function<bool(Object*, const Value&)> call;
};

enum class TypeKind { Unknown, Component, Asset };

struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::Unknown;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  std::function<std::unique_ptr<Object>()> factory;  // empty for abstract types
  std::vector<FieldInfo> fields;                     // this type's own, in declaration order
  std::vector<MethodInfo> methods;                   // this type's own

  const TypeInfo* base() const;
  // The base's entry once found (entries never move), and the registry's
  // count of named types when the base was last looked up in vain.
  mutable const TypeInfo* baseEntry = nullptr;
  mutable long long baseMissedAt = -1;
  mutable const char* baseMissedFor = nullptr;  // the base type's name then
  bool IsComponent() const { return kind == TypeKind::Component; }
  bool IsAsset() const { return kind == TypeKind::Asset; }
  // This type or a base of it declares the field / method.
  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  bool IsA(const TypeInfo* other) const;
  // Every field, bases first (kept after the first call, and made again when
  // a field was registered since).
  const std::vector<const FieldInfo*>& AllFields() const;

 private:
  mutable std::vector<const FieldInfo*> allFields_;
  mutable bool allFieldsKnown_ = false;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  // The entry for a C++ type, created empty on first use (registration order
  // across source files does not matter).
  TypeInfo& Entry(std::type_index t);
  void SetName(TypeInfo& info, std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Of(std::type_index t) const;
  const TypeInfo* Of(const Object& o) const;
  std::vector<const TypeInfo*> All() const;
  // Names that a second C++ type tried to take (a bug of the program).
  const std::vector<std::string>& duplicates() const { return duplicates_; }

  // A small number for a C++ type, the same for the whole process: registered
  // types get theirs in registration order, any other type on first use.
  // Type checks key their caches by it instead of comparing type names.
  int IdOf(std::type_index t);
  // How many times a type got its name: changes whenever Find or Of may
  // answer differently.
  long long namesGiven() const { return namesGiven_; }

 private:
  long long namesGiven_ = 0;
  std::unordered_map<std::type_index, int> ids_;
  // Answers of IdOf and Of by the address of the type's name: a pointer is
  // hashed for free where a type_index hashes the whole name. One C++ type
  // may have several name copies (one per library); each finds the same
  // answer through the maps by type.
  std::unordered_map<const char*, int> idsByName_;
  mutable std::unordered_map<const char*, TypeInfo*> entriesByName_;
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;  // in name order, for All()
  StringMap<TypeInfo*> byNameHashed_;                     // the same, for Find
  std::vector<std::string> duplicates_;
};

}  // namespace eng::reflect
