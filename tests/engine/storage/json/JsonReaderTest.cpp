/*
 * Holds the engine's JSON reader to the JSON library's behaviour, text by text. Two helpers reduce
 * a parse to one string, either the compact dump of the value or the word "refused", so one
 * comparison covers acceptance, structure and number types at once. Two tests feed that
 * comparison, the first with hand-written texts and the second with texts generated around 16-byte
 * boundaries. The last test states its expected outcomes by hand, since the reader has a nesting
 * cap, and turns to the library only for the content of accepted texts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/storage/json/Json.h"

namespace storage_json_reader_test {

// What the JSON library makes of a text: its compact dump (which tells 1 from
// 1.0 and -0.0 from 0), or "refused".
std::string LibraryVerdict(const std::string& text) {
  // The iterator pair carries the length, so a NUL inside the text is parsed and does not end it.
  // The null argument is the parser callback, so nothing is filtered out. With exceptions off, a
  // syntax error comes back as a discarded value.
  const eng::JsonValue j = eng::JsonValue::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // The check comes before the dump because a discarded value can still be dumped and would yield
  // text. The word cannot be mistaken for a parsed string, since a JSON string dumps with its
  // quotes.
  return j.is_discarded() ? "refused" : j.dump();
}

std::string ReaderVerdict(const std::string& text) {
  eng::JsonValue j;
  // The dump runs only after a successful parse, so both helpers give the same word for a failure
  // and their results compare directly.
  return eng::json::Parse(text, j) ? j.dump() : "refused";
}

// Every text is taken or refused as the library does, and builds the same
// document, types of numbers included.
TEST(JsonReader, TakesAndBuildsExactlyWhatTheLibraryDoes) {
  // Entries with a NUL in the middle are built with an explicit length, because a plain literal
  // converted to a string stops at the first NUL. For example, length 4 keeps all of "[1", NUL and
  // "]".
  const std::vector<std::string> cases = {
      // documents and white space
      "",
      " ",
      "\t\r\n",
      "{}",
      " { } ",
      "[]",
      "[ ]",
      "null",
      "true",
      "false",
      "nul",
      "truex",
      "True",
      "0",
      "\"\"",
      "{} {}",
      "[1] x",
      "{\"a\":1}",
      "{\"a\" : [1, {\"b\": null}] }",
      "{\"a\":1,}",
      "[1,]",
      "[,1]",
      "{,}",
      "{\"a\"}",
      "{\"a\":}",
      "{a:1}",
      "{'a':1}",
      "[1 2]",
      "{\"a\":1 \"b\":2}",
      "\v1",
      "\f1",
      "[1]\x00",
      std::string("[1]\0", 4),
      std::string("{} \0 junk", 9),
      std::string("[1\0]", 4),
      // duplicate keys: the last value wins
      R"({"k":1,"k":"two","j":0,"k":[3]})",
      // byte order marks
      "\xEF\xBB\xBF{}",
      "\xEF\xBB\xBF",
      "\xEF\xBB{}",
      "\xEF{}",
      " \xEF\xBB\xBF{}",
      "[\"\xEF\xBB\xBF\"]",
      // numbers
      "-0",
      "-0.0",
      "0.0",
      "1",
      "-1",
      "1.5",
      "1e3",
      "1E3",
      "1e+3",
      "1e-3",
      "1.0e0",
      "01",
      "-01",
      "00",
      "+1",
      ".5",
      "1.",
      "1.e3",
      "1e",
      "1e+",
      "-",
      "--1",
      "0x10",
      "1.5.5",
      "9223372036854775807",
      "9223372036854775808",
      "-9223372036854775808",
      "-9223372036854775809",
      "18446744073709551615",
      "18446744073709551616",
      "123456789012345678901234567890",
      "-123456789012345678901234567890",
      "1e308",
      "1.7976931348623157e308",
      "1.7976931348623159e308",
      "1e309",
      "-1e309",
      "1e-400",
      "-1e-400",
      "4.9e-324",
      "2e-324",
      "0e999999999999",
      "0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
      "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000.0",
      "0.1",
      "0.30000000000000004",
      "3.4028235e+38",
      "2.2250738585072011e-308",
      "[1,-2,3.5,1e2]",
      // strings: escapes, surrogates, control characters, UTF-8
      R"("a\"b\\c\/d\b\f\n\r\t")",
      R"("\u0041\u00e9\u20AC")",
      R"("\u0000")",
      R"("\ud83d\ude00")",
      R"("\uD83D")",
      R"("\uD83Dx")",
      R"("\uD83D\u0041")",
      R"("\uDE00")",
      R"("\u12")",
      R"("\u12G4")",
      R"("\x")",
      R"("\)",
      "\"a",
      "\"tab\there\"",
      "\"new\nline\"",
      "\"\x7F\"",
      "\"\x01\"",
      "\"\xC3\xA9\"",
      "\"\xE2\x82\xAC\"",
      "\"\xF0\x9F\x98\x80\"",
      "\"\xFF\"",
      "\"\xC0\xAF\"",
      "\"\xC3\"",
      "\"\xE0\x80\xAF\"",
      "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"",
      "\"\xF0\x9F\x98\"",
      "\"\x80\"",
      "{\"\xC3\xA9\":1}",
      "{\"a\\nb\":1}",
      R"({"long key that does not fit a short string":"and a value that does not either, by a margin"})",
  };
  for (const std::string& text : cases) {
    // The trace shows the text as an escaped ASCII JSON string. Some cases hold invalid UTF-8, on
    // which the default error handler would throw, so the replacing handler is needed for the
    // trace itself to work.
    SCOPED_TRACE("text: " + eng::JsonValue(text).dump(-1, ' ', true, eng::JsonValue::error_handler_t::replace));
    EXPECT_EQ(ReaderVerdict(text), LibraryVerdict(text));
  }
}

// Texts around the places where the reader passes over 16 bytes at a time:
// blank runs and strings that end at, before and after a 16-byte boundary or
// at the end of the text, bytes that stop a fast run (a NUL, other control
// characters, bytes of longer UTF-8 sequences, escapes) at every offset, and
// decimals at the limits of the exact conversion.
TEST(JsonReader, FastRunsEndWhereTheTextSays) {
  std::vector<std::string> cases;
  // The lengths sit on and around multiples of 16, plus very short runs. After an opening bracket,
  // 15 blanks fill offsets 1 to 15 and the next character lands on offset 16; with 16 blanks it
  // lands on 17.
  for (const std::size_t n : {0u, 1u, 2u, 14u, 15u, 16u, 17u, 31u, 32u, 33u, 47u, 48u}) {
    const std::string blanks(n, ' ');
    const std::string text(n, 'a');
    cases.push_back("[" + blanks + "1" + blanks + "]");
    cases.push_back("1" + blanks);
    // Nothing closes the array here or in the next case, so the blank run meets the end of the
    // text and the reader has to stop there.
    cases.push_back("[1" + blanks);
    cases.push_back("[" + blanks);
    cases.push_back("{\"k\"" + blanks + ":" + blanks + "\"" + text + "\"" + blanks + "}");
    cases.push_back("\"" + text + "\"");
    cases.push_back("\"" + text);
    // The backslash is the last byte, so the escape has no character after it and the text must be
    // refused.
    cases.push_back("\"" + text + "\\");
    cases.push_back("[\"" + text + "\"," + blanks + "\"" + text + "\"]");
    // The NUL is added as a one-character string because appending it as a literal would add
    // nothing.
    cases.push_back("\"" + text + std::string(1, '\0') + "b\"");
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one.
    cases.push_back("\"" + text + "\x1F" + "b\"");
    cases.push_back("\"" + text + "\x7F" + text + "\"");
    cases.push_back("\"" + text + "\xC3\xA9" + text + "\"");
    cases.push_back("\"" + text + "\xE2\x82\xAC\"");
    cases.push_back("\"" + text + "\xF0\x9F\x98\x80" + text + "\"");
    // A three-byte sequence lacks its last byte, and the closing quote stands where that byte
    // belongs.
    cases.push_back("\"" + text + "\xE2\x82\"");
    cases.push_back("\"" + text + "\xFF" + text + "\"");
    cases.push_back("\"" + text + "\\n" + text + "\"");
    // An escaped quote stands right before the closing one, so a reader that took it for the end
    // would leave a stray quote behind.
    cases.push_back("\"" + text + "\\u00e9" + text + "\\\"\"");
    cases.push_back("{\"" + text + "\\t" + text + "\":" + blanks + "0}");
    cases.push_back("[" + std::string(n, '\t') + "\r\n" + blanks + "1]");
    // Vertical tab and form feed are not white space in JSON, so both must end the blank run and
    // cause a refusal.
    cases.push_back("[" + blanks + "\v1]");
    cases.push_back("[" + blanks + "\f]");
  }
  // 9007199254740992 is 2 to the power 53. The next integer, ending in 993, stays exact when read
  // as an integer, but written with ".0" it becomes a double and rounds to the one ending in 992.
  for (const char* number : {"0.15",
                             "-0.15",
                             "-0.0",
                             "0.000",
                             "123.456",
                             "0.1e1",
                             "1.5E-3",
                             "9007199254740992",
                             "9007199254740993",
                             "9007199254740992.0",
                             "9007199254740993.0",
                             "900719925474099.3",
                             "9007199254740.992",
                             "9007199254740.993",
                             "0.9007199254740993",
                             "0.0000000000000000000001",
                             "0.00000000000000000000001",
                             "1.0000000000000000000001",
                             "1.00000000000000000000001",
                             "12345678901234567890.5",
                             "0.30000000000000004",
                             "-1.7976931348623157",
                             "4.35",
                             "2.675",
                             "-0.000001"}) {
    cases.push_back(number);
    // Bare, the number is ended by the end of the text; in the array, by a bracket.
    cases.push_back(std::string("[") + number + "]");
  }
  for (const std::string& text : cases) {
    SCOPED_TRACE("text: " + eng::JsonValue(text).dump(-1, ' ', true, eng::JsonValue::error_handler_t::replace));
    EXPECT_EQ(ReaderVerdict(text), LibraryVerdict(text));
  }
}

// Arrays and objects nest up to the cap and no deeper, however long the text;
// a refused text leaves the target as it was.
TEST(JsonReader, NestingCapAndRefusedTextLeavesTargetAlone) {
  const int cap = eng::json::kMaxNesting;
  // Gives a balanced text, so depth is the only ground for refusal: depth 3 with square brackets
  // gives "[[[]]]".
  const auto nested = [](int depth, char open, char close) {
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
  };
  struct Case {
    std::string text;
    bool taken;
  };
  // Builds one object inside another with the number 1 innermost. With a cap of 2 the result would
  // be {"k":{"k":1}}.
  std::string objects;
  for (int i = 0; i < cap; ++i) objects += "{\"k\":";
  objects += "1" + std::string(static_cast<std::size_t>(cap), '}');
  // Wrapping the full-depth objects in one array must fail, which shows that arrays and objects
  // count towards the same depth.
  const Case cases[] = {
      {nested(cap, '[', ']'), true},
      {nested(cap + 1, '[', ']'), false},
      {nested(100000, '[', ']'), false},
      {objects, true},
      {"[" + objects + "]", false},
      {"[\"" + std::string(1000, '[') + "\"]", true},  // brackets inside a string do not nest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + "... (" + std::to_string(c.text.size()) + " chars)");
    // Starting from a string makes both kinds of damage visible: a partly built array or object,
    // and a reset to null.
    eng::JsonValue out = "kept";
    EXPECT_EQ(eng::json::Parse(c.text, out), c.taken);
    if (c.taken)
      EXPECT_EQ(out.dump(), LibraryVerdict(c.text));
    else
      EXPECT_EQ(out, "kept");
  }
}

}  // namespace storage_json_reader_test
