#include "engine/storage/json/JsonDocument.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/storage/json/Json.h"
#include "engine/storage/json/JsonReader.h"

namespace eng::json {

namespace {

// Ends the strings of a document's value (keys too), the only parts whose
// memory may lie outside the arena. The nesting is at most kMaxNesting.
void EndStrings(JsonValue& v) {
  switch (v.type()) {
    case JsonValue::value_t::object:
      for (auto& [key, member] : v.get_ref<JsonValue::object_t&>()) {
        std::destroy_at(const_cast<std::string*>(&key));
        EndStrings(member);
      }
      break;
    case JsonValue::value_t::array:
      for (JsonValue& element : v.get_ref<JsonValue::array_t&>()) EndStrings(element);
      break;
    case JsonValue::value_t::string: std::destroy_at(&v.get_ref<std::string&>()); break;
    case JsonValue::value_t::binary: std::destroy_at(&v.get_binary()); break;
    default: break;
  }
}

}  // namespace

Document::~Document() { EndStrings(holder_.root); }

bool Parse(std::string_view text, Document& out) {
  Document parsed;
  parsed.arena_ = std::make_unique<NodeArena>();
  {
    const ArenaScope scope(parsed.arena_.get());
    if (!JsonReader(kMaxNesting).Read(text, parsed.holder_.root)) return false;
  }
  // The old contents go with `parsed`.
  std::swap(out.holder_.root, parsed.holder_.root);
  std::swap(out.arena_, parsed.arena_);
  return true;
}

}  // namespace eng::json
