#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/storage/json/Json.h"
#include "engine/storage/json/JsonDocument.h"

namespace storage_json_document_test {

// Longer than any string kept inside its own object, so its text is on the heap.
const std::string kLong(64, 'x');

std::string Text(const std::string& key, const std::string& value) {
  return "{\"" + key + "\": [\"" + value + "\", {\"" + key + "\": \"" + value + "\"}, 1, 2.5, true, null]}";
}

// A document reads the same values as a plain parse, for short and long keys
// and strings, nested objects and arrays.
TEST(JsonDocument, ReadsWhatAPlainParseReads) {
  for (const std::string& s : {std::string(), std::string("a"), kLong}) {
    const std::string text = Text(s.empty() ? "k" : s, s);
    eng::JsonValue plain;
    ASSERT_TRUE(eng::json::Parse(text, plain));
    eng::json::Document doc;
    ASSERT_TRUE(eng::json::Parse(text, doc));
    EXPECT_EQ(doc.root(), plain) << text;
    EXPECT_EQ(doc.root().dump(), plain.dump());
  }
}

// A value copied out of a document is the program's own: it outlives the
// document and can be changed.
TEST(JsonDocument, ACopiedValueOutlivesItsDocument) {
  eng::JsonValue copy;
  {
    eng::json::Document doc;
    ASSERT_TRUE(eng::json::Parse(Text(kLong, kLong), doc));
    copy = doc.root()[kLong];
  }
  copy.push_back(kLong);
  ASSERT_EQ(copy.size(), 7u);
  EXPECT_EQ(copy[0], kLong);
  EXPECT_EQ(copy[1][kLong], kLong);
  EXPECT_EQ(copy[6], kLong);
}

// A second parse into a document replaces the first; a text that does not
// parse leaves the document as it was.
TEST(JsonDocument, ASecondParseReplacesAndAFailedOneKeeps) {
  eng::json::Document doc;
  ASSERT_TRUE(eng::json::Parse(Text(kLong, "first"), doc));
  ASSERT_TRUE(eng::json::Parse(Text("k", kLong), doc));
  EXPECT_EQ(doc.root()["k"][0], kLong);
  EXPECT_FALSE(doc.root().contains(kLong));
  const std::string tooDeep =
      std::string(eng::json::kMaxNesting + 1, '[') + std::string(eng::json::kMaxNesting + 1, ']');
  const std::vector<std::string> bad = {"", "{", "[1,]", "[\"" + kLong + "\", {\"" + kLong + "\": 1,", tooDeep};
  for (const std::string& text : bad) {
    EXPECT_FALSE(eng::json::Parse(text, doc)) << text;
    EXPECT_EQ(doc.root()["k"][0], kLong);
  }
}

// A repeated key keeps its place and takes the later value in a document too,
// whatever the earlier value held; a text that fails deep inside arrays and
// objects of long strings leaves the document as it was.
TEST(JsonDocument, RepeatedKeysAndFailuresAmongLongStrings) {
  const std::string kOther(40, 'y');
  const std::string repeated = "{\"" + kLong + "\": \"" + kLong + "\", \"a\": 1, \"" + kLong + "\": [\"" + kLong +
                               "\", {\"" + kLong + "\": \"" + kLong + "\"}], \"" + kLong + "\": \"" + kOther + "\"}";
  eng::json::Document doc;
  ASSERT_TRUE(eng::json::Parse(repeated, doc));
  eng::JsonValue plain;
  ASSERT_TRUE(eng::json::Parse(repeated, plain));
  EXPECT_EQ(doc.root(), plain);
  ASSERT_EQ(doc.root().size(), 2u);
  EXPECT_EQ(doc.root()[kLong], kOther);
  EXPECT_EQ(doc.root().dump(), "{\"a\":1,\"" + kLong + "\":\"" + kOther + "\"}");
  const std::vector<std::string> bad = {
      "[[\"" + kLong + "\", [\"" + kLong + "\"], {\"" + kLong + "\": \"" + kLong + "\"}], 1,",
      "{\"" + kLong + "\": [\"" + kLong + "\", \"" + kLong,
      "{\"" + kLong + "\": \"" + kLong + "\", \"" + kLong + "\": [\"" + kOther + "\", x]}",
      "[\"" + kLong + "\\n" + kLong + "\", \"\\q\"]",
  };
  for (const std::string& text : bad) {
    EXPECT_FALSE(eng::json::Parse(text, doc)) << text;
    EXPECT_EQ(doc.root()[kLong], kOther);
  }
}

// An empty document is null, and a large one (many chunks of its arena)
// reads back whole.
TEST(JsonDocument, EmptyAndLargeDocuments) {
  const eng::json::Document empty;
  EXPECT_TRUE(empty.root().is_null());
  std::string text = "[";
  for (int i = 0; i < 20000; ++i) text += (i ? "," : "") + Text(kLong + std::to_string(i), std::to_string(i));
  text += "]";
  eng::json::Document doc;
  ASSERT_TRUE(eng::json::Parse(text, doc));
  ASSERT_EQ(doc.root().size(), 20000u);
  EXPECT_EQ(doc.root()[19999][kLong + "19999"][1][kLong + "19999"], "19999");
}

}  // namespace storage_json_document_test
