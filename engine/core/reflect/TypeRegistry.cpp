#include "engine/core/reflect/TypeRegistry.h"

#include <cstdio>

#include "engine/core/Object.h"

namespace eng::reflect {

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Entry(std::type_index t) {
  auto& slot = byType_[t];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->type = t;
    IdOf(t);
  }
  return *slot;
}

int TypeRegistry::IdOf(std::type_index t) {
  if (auto known = idsByName_.find(t.name()); known != idsByName_.end()) return known->second;
  auto [it, added] = ids_.try_emplace(t, static_cast<int>(ids_.size()));
  idsByName_.emplace(t.name(), it->second);
  return it->second;
}

void TypeRegistry::SetName(TypeInfo& info, std::string name) {
  if (auto it = byName_.find(name); it != byName_.end() && it->second != &info) {
    // Two C++ types under one name: scene files could build the wrong one.
    // The first keeps the name; registration runs before any log exists.
    std::fprintf(stderr, "eng: type name '%s' is registered twice; the second registration is ignored\n", name.c_str());
    duplicates_.push_back(std::move(name));
    return;
  }
  if (!info.name.empty()) {
    byName_.erase(info.name);
    byNameHashed_.erase(info.name);
  }
  info.name = std::move(name);
  byName_[info.name] = &info;
  byNameHashed_[info.name] = &info;
  ++namesGiven_;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byNameHashed_.find(name);
  return it == byNameHashed_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(std::type_index t) const {
  // Entries never move or go, so a found entry is kept by name address; its
  // name is checked on every ask because it may be given later.
  TypeInfo* entry = nullptr;
  if (auto known = entriesByName_.find(t.name()); known != entriesByName_.end()) {
    entry = known->second;
  } else {
    auto it = byType_.find(t);
    if (it == byType_.end()) return nullptr;
    entry = it->second.get();
    entriesByName_.emplace(t.name(), entry);
  }
  return entry->name.empty() ? nullptr : entry;
}

const TypeInfo* TypeRegistry::Of(const Object& o) const { return Of(std::type_index(typeid(o))); }

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info);
  return out;
}

const TypeInfo* TypeInfo::base() const {
  if (baseEntry) return baseEntry;
  // Kept once found. A base that is not registered (Component, Behaviour) or
  // none at all is looked up again only after another type got its name, so
  // a base registered later is still found then.
  const TypeRegistry& registry = TypeRegistry::Get();
  if (baseMissedAt == registry.namesGiven() && baseMissedFor == baseType.name()) return nullptr;
  if (baseType != std::type_index(typeid(void))) baseEntry = registry.Of(baseType);
  if (!baseEntry) {
    baseMissedAt = registry.namesGiven();
    baseMissedFor = baseType.name();
  }
  return baseEntry;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t == other) return true;
  return false;
}

const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
  // A registration adds fields to a type's own list; the count along the
  // chain tells whether the kept list still holds them all.
  std::size_t count = 0;
  for (const TypeInfo* t = this; t; t = t->base()) count += t->fields.size();
  if (allFieldsKnown_ && count == allFields_.size() &&
      (count == 0 || fields.empty() || allFields_.back() == &fields.back()))
    return allFields_;
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base()) chain.push_back(t);
  allFields_.clear();
  allFields_.reserve(count);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) allFields_.push_back(&f);
  allFieldsKnown_ = true;
  return allFields_;
}

}  // namespace eng::reflect
