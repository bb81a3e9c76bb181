/*
 * Checks the JSON form of the vector and colour types in both directions. Two small helpers hide
 * the codec calls: one collects written text in a fresh string, the other parses a literal and
 * hands the value to the codec. The tests pin the exact text written, the shapes accepted when
 * reading and the shapes refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/json/MathCodecs.h"

namespace storage_math_codecs_test {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec2Int;
using eng::Vec3;
using eng::Vec3Int;
using eng::json::Codec;

template <class T>
std::string Write(const T& v) {
  std::string out;
  Codec<T>::Write(out, v);
  return out;
}

template <class T>
bool Read(const char* text, T& out) {
  return Codec<T>::Read(eng::JsonValue::parse(text), out);
}

TEST(MathCodecs, WriteObjectsWithMembersInOrder) {
  EXPECT_EQ(Write(Vec2Int{1, -2}), R"({"x":1,"y":-2})");
  EXPECT_EQ(Write(Vec3Int{0, 1, 3}), R"({"x":0,"y":1,"z":3})");
  // A float is written in its own short form, so 0.1f gives 0.1 and not the longer digits it would
  // show once widened to double.
  EXPECT_EQ(Write(Vec2{0.1f, -3.f}), R"({"x":0.1,"y":-3})");
  EXPECT_EQ(Write(Vec3{1.5f, 0, 1e-6f}), R"({"x":1.5,"y":0,"z":1e-06})");
  EXPECT_EQ(Write(Color{0.6f, 0.7f, 0.9f, 1}), R"({"r":0.6,"g":0.7,"b":0.9,"a":1})");
}

TEST(MathCodecs, ReadTheObjectAndTheArrayForm) {
  Vec3 v3;
  ASSERT_TRUE(Read(R"({"x":1,"y":2.5,"z":-3})", v3));
  EXPECT_TRUE(v3.Equals(Vec3{1, 2.5f, -3}));
  ASSERT_TRUE(Read("[0, 0, 60]", v3));
  EXPECT_TRUE(v3.Equals(Vec3{0, 0, 60}));
  ASSERT_TRUE(Read(R"({"z":4,"w":9})", v3));  // missing members 0, unknown ignored
  EXPECT_TRUE(v3.Equals(Vec3{0, 0, 4}));

  Vec2 v2;
  ASSERT_TRUE(Read("[0.5, 1]", v2));
  EXPECT_TRUE(v2.Equals(Vec2{0.5f, 1}));

  Vec2Int i2;
  ASSERT_TRUE(Read("[3, 4]", i2));
  EXPECT_EQ(i2, (Vec2Int{3, 4}));
  Vec3Int i3;
  ASSERT_TRUE(Read(R"({"x":1,"y":2,"z":3})", i3));
  EXPECT_EQ(i3, (Vec3Int{1, 2, 3}));

  Color c;
  ASSERT_TRUE(Read("[1, 1, 1, 0]", c));
  EXPECT_TRUE(c.Equals(Color{1, 1, 1, 0}));
  ASSERT_TRUE(Read("[0.6, 0.7, 0.9]", c));  // three channels: opaque
  EXPECT_TRUE(c.Equals(Color{0.6f, 0.7f, 0.9f, 1}));
  ASSERT_TRUE(Read(R"({"r":1,"g":0.5,"b":0,"a":0.25})", c));
  EXPECT_TRUE(c.Equals(Color{1, 0.5f, 0, 0.25f}));
}

TEST(MathCodecs, OtherShapesFail) {
  // An array needs exactly three numbers. A member may be absent, but one that is present must be
  // a number, so "x":"1" fails.
  const char* vec3Texts[] = {"[1, 2]", "[1, 2, 3, 4]", "[1, \"2\", 3]", R"({"x":"1"})", "5", "null", "\"1,2,3\""};
  for (const char* text : vec3Texts) {
    Vec3 v;
    EXPECT_FALSE(Read(text, v)) << text;
  }
  // Integer vectors refuse fractions instead of rounding them, and 4294967296 is 2^32, which does
  // not fit a 32-bit int.
  const char* intTexts[] = {"[1.5, 2]", R"({"x":1,"y":0.5})", "[1]", "[4294967296, 0]"};
  for (const char* text : intTexts) {
    Vec2Int v;
    EXPECT_FALSE(Read(text, v)) << text;
  }
  // A colour array may have three or four elements, so the lengths just outside that range are
  // tried.
  const char* colorTexts[] = {"[1, 1]", "[1, 1, 1, 1, 1]"};
  for (const char* text : colorTexts) {
    Color c;
    EXPECT_FALSE(Read(text, c)) << text;
  }
}

}  // namespace
}  // namespace storage_math_codecs_test
