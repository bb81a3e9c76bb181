#pragma once
// A parsed JSON text whose values live in one arena (a data file, read once
// and walked by its loader). Parsing makes one allocation per chunk of the
// arena instead of one per object, member, array and string box, and the
// document's release frees the strings' texts and the chunks, not every
// node: the reader lists the strings and keys whose texts lie on the heap,
// so the release does not walk the values.
//
// The values belong to the document: a value taken out of it by copy is an
// independent value on the heap; one moved out would still point into the
// arena, so nothing is moved out of a document.

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonValue.h"

namespace eng::json {

class Document {
 public:
  Document() = default;
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  const JsonValue& root() const { return holder_.root; }

 private:
  friend bool Parse(std::string_view text, Document& out);
  // The root is never destroyed as a value: every object, array and box of
  // it lies in the arena, which goes as a whole. Only the strings' texts may
  // lie on the heap, so the release ends the listed strings and drops the
  // arena.
  union Holder {
    Holder() : root() {}
    ~Holder() {}
    JsonValue root;
  } holder_;
  std::unique_ptr<NodeArena> arena_;
  std::vector<std::string*> heapStrings_;  // in the arena, texts on the heap
};

// Parses like Parse(text, JsonValue&) (Json.h), into the document's own
// arena; `out` is left as it was when the text does not parse.
[[nodiscard]] bool Parse(std::string_view text, Document& out);

}  // namespace eng::json
