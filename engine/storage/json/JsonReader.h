#pragma once
// Reads JSON text into a eng::JsonValue document in one pass over the text.
//
// It takes and refuses exactly what eng::JsonValue::parse does with its
// defaults (strict RFC 8259 text, no comments, one optional UTF-8 byte order
// mark at the very start, the last of duplicate keys wins, a NUL byte after
// the document ends the text) and builds the same
// values: a number without fraction or exponent is an unsigned integer when
// not negative and a signed one when negative, as long as it fits in 64 bits,
// and a double otherwise; a double beyond the double range is refused, one
// below it reads as zero of its sign. Strings must be valid UTF-8, with \u
// escapes (surrogate pairs joined) turned into UTF-8.
//
// What it does not do is the library lexer's per-character bookkeeping for
// error messages (positions and a copy of every token), which cost about as
// much as building the document itself. Blanks and plain string bytes are
// passed over 16 at a time where the processor allows; strings and keys
// without escapes are built straight from the text; arrays are gathered on a
// stack and allocated at their final size; every value is built in its final
// place.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonValue.h"

namespace eng::json {

class JsonReader {
 public:
  // `maxNesting` is the deepest nesting of arrays and objects accepted; the
  // reader recurses per level.
  //
  // With `heapStrings`, the reader builds a document that is never destroyed
  // as a value (its nodes lie in an arena, json::Document): every string and
  // key whose text lies on the heap is listed there for the document's
  // release to end, and a value the reader drops (a repeated key's earlier
  // value, the parts of a text that does not parse) is left to that list
  // rather than destroyed.
  explicit JsonReader(int maxNesting, std::vector<std::string*>* heapStrings = nullptr)
      : maxNesting_(maxNesting), heapStrings_(heapStrings) {}
  ~JsonReader();
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  // Parses the whole of `text` into `out`; false on a syntax error or nesting
  // deeper than the limit (then `out` is left as it was).
  [[nodiscard]] bool Read(std::string_view text, eng::JsonValue& out);

 private:
  // Each builds into `out`, which is null on entry.
  bool Value(eng::JsonValue& out, int depth);
  bool Object(eng::JsonValue& out, int depth);
  bool Array(eng::JsonValue& out, int depth);
  bool Number(eng::JsonValue& out);
  bool StringValue(eng::JsonValue& out);
  // The text of the string at the reader's quote: a view of the input when it
  // holds no escape, else of scratch_ (valid until the next string).
  bool String(std::string_view& out);
  // The rest of String, from the first byte after the quote: kept out of
  // line so that the short plain strings pay for none of it.
#if defined(__GNUC__)
  [[gnu::noinline]]
#endif
  bool
  StringPastFastRun(std::string_view& out);
  bool Escape(std::string& out);
  bool Literal(std::string_view word);
  // Most calls find no blank (every byte of a token is above ' ') or one
  // space (after a colon); longer runs are passed over by SkipBlanks.
  void SkipWhitespace() {
    if (p_ == end_ || static_cast<unsigned char>(*p_) > ' ') return;
    if (*p_ == ' ' && p_ + 1 != end_ && static_cast<unsigned char>(p_[1]) > ' ') {
      ++p_;
      return;
    }
    if (IsBlank(*p_)) SkipBlanks();
  }
  static bool IsBlank(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' && ((std::uint64_t{1} << ' ' | std::uint64_t{1} << '\n' | std::uint64_t{1} << '\r' |
                         std::uint64_t{1} << '\t') >>
                        u) &
                           1;
  }
  // Passes over the blanks after the one at the reader's position.
  void SkipBlanks();
  // Lists a string whose text lies on the heap (document mode): one that is
  // not kept inside the string object.
  void Note(std::string& s) {
    const auto* self = reinterpret_cast<const char*>(&s);
    if (heapStrings_ && (s.data() < self || s.data() >= self + sizeof s)) NoteOnHeap(s);
  }
  void NoteOnHeap(std::string& s);
  // Makes `v` null: destroyed normally, or, for a document, left to the list.
  void Drop(eng::JsonValue& v);
  // Drops the gathered elements from `base` on.
  void DropElements(std::size_t base);

  // Storage for one gathered element: constructed and moved out by hand, so
  // the stack's shrinking runs no destructor. When the stack grows, its
  // values move by their bytes: a value is its type and one number or
  // pointer, and nothing points back at it.
  struct Slot {
    alignas(eng::JsonValue) unsigned char bytes[sizeof(eng::JsonValue)];
    eng::JsonValue& value() { return *reinterpret_cast<eng::JsonValue*>(bytes); }
  };

  const char* p_ = nullptr;
  const char* end_ = nullptr;
  int maxNesting_;
  std::vector<std::string*>* heapStrings_;
  std::vector<Slot> elements_;  // array elements being gathered, innermost last; all live
  std::string scratch_;         // the text of a string with escapes
};

}  // namespace eng::json
