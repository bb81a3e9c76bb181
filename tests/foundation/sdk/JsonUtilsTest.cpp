/*
 * Compares the exact text JsonUtils writes for empty, nested and mixed dictionaries and arrays,
 * including spacing and the form of numbers and booleans.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/sdk/JsonUtils.h"

namespace {

using Dictionary = JsonUtils::Dictionary;
using Array = JsonUtils::Array;
using Value = JsonUtils::Value;

TEST(JsonUtilsTest, DictionariesQuoteTheirValuesAndArraysDoNot) {
  struct Case {
    std::string text, expect;
  };
  // Holds one value of each kind to show the two styles: 3 is written "3" in a dictionary, while
  // "x" is a bare x in an array. A null value leaves nothing between colon and comma.
  const Dictionary nested{{"level", std::int32_t{3}},
                          {"name", "boss"},
                          {"on", true},
                          {"ratio", 1.5f},
                          {"none", Value()},
                          {"inner", Dictionary{{"a", "1"}}},
                          {"list", Array{std::int32_t{1}, "x", Dictionary{{"b", false}}, Array{}}}};
  // The cast selects the pointer overload, where null becomes the text NULL.
  const Case cases[] = {
      {JsonUtils::ToJsonString(static_cast<const Dictionary*>(nullptr)), "NULL"},
      {JsonUtils::ToJsonString(Dictionary{}), "{  }"},
      {JsonUtils::ToJsonString(Array{}), "[  ]"},
      {JsonUtils::ToJsonString(nested),
       R"({ "level": "3", "name": "boss", "on": "True", "ratio": "1.5", "none": , "inner": { "a": "1" }, )"
       R"("list": [ 1, x, { "b": "False" }, [  ] ] })"},
      {JsonUtils::ToJsonString(Array{std::int64_t{12345678901}, 0.25, Array{std::int32_t{-2}}}),
       "[ 12345678901, 0.25, [ -2 ] ]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expect);
}

}  // namespace
