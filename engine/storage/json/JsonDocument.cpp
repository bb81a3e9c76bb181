/*
 * Parses into a local document and swaps it with the caller's only on success, so one destructor
 * frees failed and replaced contents alike.
 */
#include "engine/storage/json/JsonDocument.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/storage/json/Json.h"
#include "engine/storage/json/JsonReader.h"

namespace eng::json {

// Runs before arena_ is destroyed, while the listed strings still exist.
Document::~Document() {
  for (std::string* s : heapStrings_) std::destroy_at(s);
}

bool Parse(std::string_view text, Document& out) {
  Document parsed;
  parsed.arena_ = std::make_unique<NodeArena>();
  {
    const ArenaScope scope(parsed.arena_.get());
    if (!JsonReader(kMaxNesting, &parsed.heapStrings_).Read(text, parsed.holder_.root)) return false;
  }
  // The old contents go with `parsed`.
  std::swap(out.holder_.root, parsed.holder_.root);
  // Root and string list point into this arena, so all three must change hands together.
  std::swap(out.arena_, parsed.arena_);
  std::swap(out.heapStrings_, parsed.heapStrings_);
  return true;
}

}  // namespace eng::json
