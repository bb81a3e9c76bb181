/*
 * Implements the ordered parameter dictionary as a plain vector of pairs and writes it as JSON
 * text. Lookups are linear, which preserves insertion order and suits short lists; Set keeps the
 * keys unique, and Serialize relies on that to write no key twice.
 */
#include "foundation/sdk/ZKPJson.h"

#include <type_traits>

#include "engine/storage/json/Json.h"

void ZKPJson::Dictionary::Set(std::string_view key, Value value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

// The pointer leads into the vector: adding, removing or clearing entries can invalidate it.
const ZKPJson::Value* ZKPJson::Dictionary::Find(std::string_view key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

// Later entries move up and keep their order; a key removed and set again goes to the end.
bool ZKPJson::Dictionary::Remove(std::string_view key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == key) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

// For level 3 and won true the result is {"level":3,"won":true}; an empty dictionary gives {}.
std::string ZKPJson::Serialize(const Dictionary& object) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : object.entries()) {
    if (!first) out += ',';
    first = false;
    eng::json::WriteString(out, key);
    out += ':';
    std::visit(
        [&out](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // Both integer types reach the last branch. Booleans need their own, as std::to_string
          // would write true as 1.
          if constexpr (std::is_same_v<V, std::string>)
            eng::json::WriteString(out, v);
          else if constexpr (std::is_same_v<V, bool>)
            out += v ? "true" : "false";
          else if constexpr (std::is_same_v<V, float>)
            eng::json::WriteFloat(out, v);
          else if constexpr (std::is_same_v<V, double>)
            eng::json::WriteDouble(out, v);
          else
            out += std::to_string(v);
        },
        value);
  }
  out += '}';
  return out;
}
