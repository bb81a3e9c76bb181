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
// much as building the document itself. Arrays are gathered on a stack and
// allocated at their final size.

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/core/JsonValue.h"

namespace eng::json {

class JsonReader {
 public:
  // `maxNesting` is the deepest nesting of arrays and objects accepted; the
  // reader recurses per level.
  explicit JsonReader(int maxNesting) : maxNesting_(maxNesting) {}

  // Parses the whole of `text` into `out`; false on a syntax error or nesting
  // deeper than the limit (then `out` is left as it was).
  [[nodiscard]] bool Read(std::string_view text, eng::JsonValue& out);

 private:
  bool Value(eng::JsonValue& out, int depth);
  bool Object(eng::JsonValue& out, int depth);
  bool Array(eng::JsonValue& out, int depth);
  bool String(std::string& out);
  bool Escape(std::string& out);
  bool Number(eng::JsonValue& out);
  bool Literal(std::string_view word);
  void SkipWhitespace();

  const char* p_ = nullptr;
  const char* end_ = nullptr;
  int maxNesting_;
  std::vector<eng::JsonValue> elements_;  // array elements being gathered, innermost last
};

}  // namespace eng::json
