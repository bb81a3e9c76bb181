#pragma once
// The parameter dictionaries of the SDK's events and their JSON text.
//
// A dictionary keeps its entries in the order they were first added (the
// order the text lists them in); setting a key again replaces its value in
// place. Values are 32-bit integers, single-precision floats, strings,
// booleans, or 64-bit integers and doubles for the SDK's own fields.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class ZKPJson {
 public:
  ZKPJson() = delete;

  using Value = std::variant<std::int32_t, float, std::string, bool, std::int64_t, double>;

  class Dictionary {
   public:
    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<std::string, Value>> entries) {
      for (const auto& [k, v] : entries) Set(k, v);
    }

    // Adds the entry, or replaces the value of an existing key in place.
    void Set(std::string_view key, Value value);
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    const Value* Find(std::string_view key) const;
    // True when the key was there.
    bool Remove(std::string_view key);
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, Value>>& entries() const { return entries_; }

    bool operator==(const Dictionary&) const = default;

   private:
    std::vector<std::pair<std::string, Value>> entries_;
  };

  // Compact JSON text, keys in dictionary order: integers in decimal, floats
  // in their shortest exact text (NaN and infinities as strings, so the text
  // always parses), strings escaped and in UTF-8.
  static std::string Serialize(const Dictionary& object);
};
