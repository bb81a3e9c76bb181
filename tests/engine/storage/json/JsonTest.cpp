/*
 * Checks the conversion of records to JSON text and back, using small records shaped like save
 * files and level rows plus one that mixes many field kinds. The types come first, then their
 * registrations at global scope, then the tests, because the compile-time checks and conversions
 * rely on the registrations. Writing tests compare exact text; reading tests start from text and
 * look at the resulting record, the return value and the captured log. The round-trip and
 * deep-copy tests join both directions and compare floats by their bits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec2Int.h"
#include "engine/math/vector/Vec3Int.h"
#include "engine/storage/json/Json.h"
#include "tests/support/FloatBits.h"
#include "tests/support/LogCapture.h"

namespace storage_json_test {

// ---- records of the save files -------------------------------------------------

struct RocketData {
  int currentRocketNo = 0;
  int totalUnlocked = 0;
  // The default has eight entries with only the first true, so a test can tell a kept default from
  // an emptied list and from one read out of the text.
  std::vector<bool> totalUnlockedList{true, false, false, false, false, false, false, false};
  int nextBaseLevel = 0;
  std::vector<int> upgrades;
};

// Tests fill this record by position, as in {"Cards_1", {1, 2}, false}, so reordering the fields
// would break them.
struct ExtraCard {
  std::string name;
  eng::Vec2Int cardIndex;
  bool isPurchased = false;
};

struct IapData {
  int skipItsCount = 0;
  std::vector<int> IapUnlockedPlanes;
  std::vector<int> availableIapPlanes;
  int CurrentSlectedIapPlane = 0;
  bool allPlanePurchased = false;
  bool isOneTimeShown = false;
  bool isOneTimePurchased = false;
  bool isNoAdsPopUpShown = false;
  std::vector<ExtraCard> extraCards;
};

// The list of integer vectors serves to check that a vector is written as an object and can be
// read from an object or an array.
struct CardsData {
  std::vector<int> currentRocketCards;
  std::vector<eng::Vec3Int> NewlyUnlockedCards;
};

// ---- level rows (nested records with floats and enums) --------------------------

enum class GateAction { add, sub, multiply, divide };

enum class GateFunc { Levels, Count, FireRate, FirePower, Fuel };

// Filled by position in the deep-copy test, so the order of the fields matters there as well as in
// the written text.
struct Gate {
  GateAction Action = GateAction::add;
  GateFunc variations = GateFunc::Levels;
  int Value = 0;
  float DeciVal = 0;
  float SingleRingPos = 0;
  bool isRV = false;
  int addonHealth = 3;
};

struct GateRow {
  std::vector<Gate> count;
  eng::Vec2 MultiplierPos;
};

struct RowsCopy {
  std::vector<GateRow> rings;
};

// ---- a record with one field of each kind ---------------------------------------

enum class Mode { Off, On, Auto };

// Has no name registration below, so the reader accepts its numbers but not its names. The 8-bit
// underlying type limits those numbers to 255.
enum class Unnamed : std::uint8_t { A, B, C };

// Its defaults are neither zero nor empty, so a nested record that was built afresh can be told
// from one that was merely cleared.
struct Inner {
  int i = 7;
  std::string s = "in";
};

// The reading tests change one or two fields and compare the whole record with a fresh one.
// Distinct defaults such as 11, 2.5 and "init" reveal a field that was zeroed where it should have
// been kept.
struct Sample {
  int i = 11;
  float f = 2.5f;
  bool b = true;
  std::string s = "init";
  std::vector<int> list{1, 2, 3};
  Mode mode = Mode::On;
  Unnamed unnamed = Unnamed::B;
  Inner inner;
  std::vector<Inner> inners;
  // The length is fixed, so unlike a list it cannot take its size from the text.
  std::array<int, 3> triple{4, 5, 6};
  long long big = 0;
  unsigned u = 0;
  double d = 0.5;
};

// Exists, with the holder below, only for the compile-time checks. Both are registered like the
// others, so it is the pointer field that rules them out and not a missing registration.
struct WithPointer {
  int a = 0;
  int* p = nullptr;
};

struct Holder {
  WithPointer w;
};

struct FloatHolder {
  float f = 0;
  double d = 0;
};

}  // namespace storage_json_test

// The order of names here is the order of keys in the written text, and the names themselves are
// the keys. Renaming or moving one changes the text that the writing tests expect.
ENG_RECORD(storage_json_test::RocketData, currentRocketNo, totalUnlocked, totalUnlockedList, nextBaseLevel, upgrades)
ENG_RECORD(storage_json_test::ExtraCard, name, cardIndex, isPurchased)
ENG_RECORD(storage_json_test::IapData, skipItsCount, IapUnlockedPlanes, availableIapPlanes, CurrentSlectedIapPlane,
           allPlanePurchased, isOneTimeShown, isOneTimePurchased, isNoAdsPopUpShown, extraCards)
ENG_RECORD(storage_json_test::CardsData, currentRocketCards, NewlyUnlockedCards)
ENG_ENUM(storage_json_test::GateAction, add, sub, multiply, divide)
ENG_ENUM(storage_json_test::GateFunc, Levels, Count, FireRate, FirePower, Fuel)
ENG_RECORD(storage_json_test::Gate, Action, variations, Value, DeciVal, SingleRingPos, isRV, addonHealth)
ENG_RECORD(storage_json_test::GateRow, count, MultiplierPos)
ENG_RECORD(storage_json_test::RowsCopy, rings)
ENG_ENUM(storage_json_test::Mode, Off, On, Auto)
ENG_RECORD(storage_json_test::Inner, i, s)
ENG_RECORD(storage_json_test::Sample, i, f, b, s, list, mode, unnamed, inner, inners, triple, big, u, d)
ENG_RECORD(storage_json_test::WithPointer, a, p)
ENG_RECORD(storage_json_test::Holder, w)
ENG_RECORD(storage_json_test::FloatHolder, f, d)

namespace storage_json_test {
namespace {

using eng::json::DeepCopy;
using eng::json::FromJson;
using eng::json::ToJson;
using test_support::LogCapture;

// Bit patterns are compared because float equality treats 0 and -0 as equal and a NaN as different
// from itself.
std::uint32_t Bits(float f) { return test_support::FloatBits::Of(f); }
float FromBits(std::uint32_t u) { return test_support::FloatBits::ToFloat(u); }

// A field of a pointer (or of a record holding one) is refused at compile time.
static_assert(eng::json::is_serializable_v<RocketData>);
static_assert(eng::json::is_serializable_v<IapData>);
static_assert(!eng::json::is_serializable_v<int*>);
static_assert(!eng::json::is_serializable_v<WithPointer>);
// The pointer sits one record deeper, so the check has to follow fields into nested records.
static_assert(!eng::json::is_serializable_v<Holder>);
// Element types count too: a list is refused when what it holds is refused.
static_assert(!eng::json::is_serializable_v<std::vector<int*>>);

// ---- writing ----------------------------------------------------------------------

TEST(JsonWrite, RocketRecordWithEightBombsAndBombOneEquipped) {
  RocketData r;
  r.currentRocketNo = 1;
  r.totalUnlocked = 8;
  // Replaces the default list. The elements of a vector of bool are packed bits, yet each has to
  // come out as the word true.
  r.totalUnlockedList.assign(8, true);
  r.nextBaseLevel = 5;
  r.upgrades.assign(8, 0);
  EXPECT_EQ(ToJson(r),
            R"({"currentRocketNo":1,"totalUnlocked":8,"totalUnlockedList":[true,true,true,true,true,true,true,true],)"
            R"("nextBaseLevel":5,"upgrades":[0,0,0,0,0,0,0,0]})");
}

TEST(JsonWrite, StoreStateWithOneTileKeepsKeyOrderOfNestedRecords) {
  IapData d;
  // One nested record is enough to show that its keys keep their registered order and that its
  // vector becomes an object with x and y.
  d.extraCards.push_back({"Cards_1", {1, 2}, false});
  EXPECT_EQ(ToJson(d),
            R"({"skipItsCount":0,"IapUnlockedPlanes":[],"availableIapPlanes":[],"CurrentSlectedIapPlane":0,)"
            R"("allPlanePurchased":false,"isOneTimeShown":false,"isOneTimePurchased":false,"isNoAdsPopUpShown":false,)"
            R"("extraCards":[{"name":"Cards_1","cardIndex":{"x":1,"y":2},"isPurchased":false}]})");
}

TEST(JsonWrite, ListOfIntegerTripletsIsAnArrayOfObjects) {
  CardsData c;
  c.NewlyUnlockedCards.push_back({0, 1, 3});
  // The list that was left alone is still written, as an empty array, so every registered key
  // appears in the text.
  EXPECT_EQ(ToJson(c), R"({"currentRocketCards":[],"NewlyUnlockedCards":[{"x":0,"y":1,"z":3}]})");
}

TEST(JsonWrite, EveryKindOfFieldWithoutWhiteSpace) {
  Sample s;
  s.s = "";
  s.inners = {};
  // Enums are written as numbers even when their names are registered: Mode::On and Unnamed::B
  // both give 1.
  EXPECT_EQ(ToJson(s),
            R"({"i":11,"f":2.5,"b":true,"s":"","list":[1,2,3],"mode":1,"unnamed":1,"inner":{"i":7,"s":"in"},)"
            R"("inners":[],"triple":[4,5,6],"big":0,"u":0,"d":0.5})");
}

TEST(JsonWrite, IntegersAtTheirLimits) {
  Sample s;
  s.i = std::numeric_limits<int>::min();
  s.big = std::numeric_limits<long long>::max();
  s.u = std::numeric_limits<unsigned>::max();
  const std::string text = ToJson(s);
  // The comma in the searched text pins the end of the number, so extra digits would not match.
  EXPECT_NE(text.find(R"("i":-2147483648,)"), std::string::npos) << text;
  // This value would not survive a detour through a double, which would round it up to
  // 9223372036854775808.
  EXPECT_NE(text.find(R"("big":9223372036854775807,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("u":4294967295,)"), std::string::npos) << text;
}

struct FloatText {
  float value;
  const char* text;
};

TEST(JsonWrite, FloatsInShortestRoundTripText) {
  // The text has the fewest digits that still read back as the same float, so a third needs eight
  // of them. Where no exponent is used, zeros fill the remaining places: 12345679 becomes
  // 123456790. JSON has no number for NaN or the infinities, so those are written as quoted
  // strings.
  const FloatText cases[] = {
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {5.f, "5"},
      {100.f, "100"},
      {0.f, "0"},
      {-0.f, "-0.0"},  // keeps its sign through the parser
      {-2.25f, "-2.25"},
      {1.f / 3.f, "0.33333334"},
      {123456789.f, "123456790"},  // the float nearest is 123456792
      {16777216.f, "16777216"},
      {1e-5f, "0.00001"},  // smallest magnitude written without exponent
      {1.5e-5f, "0.000015"},
      {1e-6f, "1e-06"},
      {1e14f, "100000000000000"},  // largest power of ten written without exponent
      {1e15f, "1e+15"},
      {2.5e20f, "2.5e+20"},
      {FLT_MAX, "3.4028235e+38"},
      {FLT_MIN, "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
      {std::numeric_limits<float>::infinity(), "\"Infinity\""},
      {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
  };
  for (const auto& c : cases) {
    std::string out;
    eng::json::Codec<float>::Write(out, c.value);
    // The bits go into the failure message because two neighbouring floats can look the same when
    // printed.
    EXPECT_EQ(out, c.text) << "bits " << std::hex << Bits(c.value);
  }
}

TEST(JsonWrite, DoublesUseTheSameLayout) {
  // The exponent has a sign and at least two digits, hence 1e-07 but 1e+100.
  const std::pair<double, const char*> cases[] = {
      {0.1, "0.1"},
      {-0.5, "-0.5"},
      {1e-7, "1e-07"},
      {1e100, "1e+100"},
      {123456789012.0, "123456789012"},
      {0.1f, "0.10000000149011612"},  // a float widened keeps all its digits
  };
  for (const auto& [value, text] : cases) {
    std::string out;
    eng::json::Codec<double>::Write(out, value);
    EXPECT_EQ(out, text);
  }
}

TEST(JsonWrite, StringEscapes) {
  const std::pair<std::string, const char*> cases[] = {
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"line\nnext\ttab\rcr", R"("line\nnext\ttab\rcr")"},
      {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
      {"\x1f", R"("\u001f")"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xA3", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xA3\""},  // UTF-8 as is
      {"bad\xFF", "\"bad\xEF\xBF\xBD\""},                            // invalid byte -> U+FFFD
      {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},            // truncated sequence
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // an encoded surrogate
      {"/ and \x7f", "\"/ and \x7f\""},
  };
  for (const auto& [value, text] : cases) {
    std::string out;
    eng::json::Codec<std::string>::Write(out, value);
    EXPECT_EQ(out, text);
  }
}

// ---- reading ----------------------------------------------------------------------

TEST(JsonRead, PresentKeysReplaceMissingKeepConstructedUnknownIgnored) {
  LogCapture log;
  RocketData r;
  r.upgrades = {9, 9};  // the target is reset first
  ASSERT_TRUE(FromJson(R"({"currentRocketNo":3,"foo":1})", r));
  EXPECT_EQ(r.currentRocketNo, 3);
  EXPECT_EQ(r.totalUnlocked, 0);
  EXPECT_EQ(r.totalUnlockedList, (std::vector<bool>{true, false, false, false, false, false, false, false}));
  EXPECT_EQ(r.nextBaseLevel, 0);
  EXPECT_TRUE(r.upgrades.empty());
  // Neither a missing key nor an unknown one is worth a warning; those are for present fields with
  // a wrong value.
  EXPECT_TRUE(log.lines.empty());
}

TEST(JsonRead, FileWithoutOneKeyReadsItsConstructedValue) {
  RocketData r;
  ASSERT_TRUE(FromJson(R"({"currentRocketNo":2,"totalUnlocked":3,"totalUnlockedList":[true,true,true],)"
                       R"("upgrades":[1,2,3]})",
                       r));
  EXPECT_EQ(r.nextBaseLevel, 0);
  EXPECT_EQ(r.totalUnlockedList, (std::vector<bool>{true, true, true}));  // the array's length wins
  EXPECT_EQ(r.upgrades, (std::vector<int>{1, 2, 3}));
}

TEST(JsonRead, WrittenRecordsReadBackEqual) {
  IapData d;
  d.skipItsCount = 4;
  d.IapUnlockedPlanes = {2, 5};
  d.isNoAdsPopUpShown = true;
  // The second card has quotes in its name and a negative index, so escaping and signs are both
  // exercised on the way out and back.
  d.extraCards = {{"Cards_1", {1, 2}, false}, {"Cards \"2\"", {-3, 0}, true}};
  IapData back;
  ASSERT_TRUE(FromJson(ToJson(d), back));
  // Comparing the texts covers every registered field without needing an equality operator on the
  // record. The direct checks that follow make sure the values themselves arrived.
  EXPECT_EQ(ToJson(back), ToJson(d));
  EXPECT_EQ(back.extraCards.at(1).name, "Cards \"2\"");
  EXPECT_EQ(back.extraCards.at(1).cardIndex, (eng::Vec2Int{-3, 0}));
}

// One text with its expected outcome. An empty function means that the record keeps all its
// defaults.
struct FieldCase {
  const char* text;
  std::vector<std::string> warnings;    // field names, in order
  std::function<void(Sample&)> expect;  // applied to a fresh Sample
};

// Each text is read into a Sample; the result must equal a fresh Sample with
// `expect` applied, and exactly the given warnings are logged.
TEST(JsonRead, FieldValuesAcceptedOrRefused) {
  // Integer fields go by value and not by spelling: 3.0 and 1e3 are taken as 3 and 1000, while 1.5
  // is refused. Range counts as well, so 2147483647 fits an int and 2147483648 does not, and 1e39
  // is too large for a float. A quoted number is refused, although "NaN" and "-Infinity" are taken
  // for floats.
  const FieldCase cases[] = {
      // accepted
      {R"({"i":-2147483648})", {}, [](Sample& s) { s.i = std::numeric_limits<int>::min(); }},
      {R"({"i":2147483647})", {}, [](Sample& s) { s.i = 2147483647; }},
      {R"({"i":3.0})", {}, [](Sample& s) { s.i = 3; }},
      {R"({"i":1e3})", {}, [](Sample& s) { s.i = 1000; }},
      {R"({"f":3})", {}, [](Sample& s) { s.f = 3; }},
      {R"({"f":-1.25e-3})", {}, [](Sample& s) { s.f = -1.25e-3f; }},
      {R"({"f":"NaN"})", {}, [](Sample& s) { s.f = std::numeric_limits<float>::quiet_NaN(); }},
      {R"({"f":"-Infinity"})", {}, [](Sample& s) { s.f = -std::numeric_limits<float>::infinity(); }},
      {R"({"f":3.4028235e+38})", {}, [](Sample& s) { s.f = FLT_MAX; }},
      {R"({"mode":2})", {}, [](Sample& s) { s.mode = Mode::Auto; }},
      {R"({"mode":"Off"})", {}, [](Sample& s) { s.mode = Mode::Off; }},
      {R"({"unnamed":2})", {}, [](Sample& s) { s.unnamed = Unnamed::C; }},
      {R"({"list":[]})", {}, [](Sample& s) { s.list.clear(); }},
      {R"({"list":[7]})", {}, [](Sample& s) { s.list = {7}; }},
      {R"({"triple":[1,2,3,4]})",
       {},
       [](Sample& s) {
         s.triple = {1, 2, 3};
       }},  // extra ignored
      {R"({"triple":[9]})",
       {},
       [](Sample& s) {
         s.triple = {9, 5, 6};
       }},                                                                 // missing kept
      {R"({"inner":{"s":"x"}})", {}, [](Sample& s) { s.inner.s = "x"; }},  // nested fresh: i stays 7
      {R"({"inners":[{},{"i":1}]})",
       {},
       [](Sample& s) {
         // Each element starts as a fresh record, so {} gives 7 and "in", and {"i":1} changes only
         // the number.
         s.inners = {Inner{}, Inner{1, "in"}};
       }},
      {R"({"big":-9223372036854775808})", {}, [](Sample& s) { s.big = std::numeric_limits<long long>::min(); }},
      {R"({"u":4294967295})", {}, [](Sample& s) { s.u = 4294967295u; }},
      {R"({"s":"a\u00e9\ud83d\udca3"})", {}, [](Sample& s) { s.s = "a\xC3\xA9\xF0\x9F\x92\xA3"; }},
      {R"({"i":1,"i":2})", {}, [](Sample& s) { s.i = 2; }},  // a repeated key: the last wins
      // refused: the field keeps its constructed value, one warning
      {R"({"i":1.5})", {"i"}, nullptr},
      {R"({"i":"3"})", {"i"}, nullptr},
      {R"({"i":null})", {"i"}, nullptr},
      {R"({"i":true})", {"i"}, nullptr},
      {R"({"i":2147483648})", {"i"}, nullptr},
      {R"({"i":-2147483649})", {"i"}, nullptr},
      {R"({"i":1e20})", {"i"}, nullptr},
      {R"({"u":-1})", {"u"}, nullptr},
      {R"({"f":"1.5"})", {"f"}, nullptr},
      {R"({"f":1e39})", {"f"}, nullptr},
      {R"({"f":null})", {"f"}, nullptr},
      {R"({"b":1})", {"b"}, nullptr},
      {R"({"s":5})", {"s"}, nullptr},
      {R"({"s":null})", {"s"}, nullptr},
      {R"({"mode":"Sideways"})", {"mode"}, nullptr},
      {R"({"unnamed":"A"})", {"unnamed"}, nullptr},  // no name table for this enum
      {R"({"unnamed":256})", {"unnamed"}, nullptr},  // beyond its 8-bit type
      {R"({"list":{"0":1}})", {"list"}, nullptr},
      {R"({"list":[1,"x",3]})", {"list"}, nullptr},  // one bad element: the whole list keeps its value
      {R"({"list":[1,2.5]})", {"list"}, nullptr},
      {R"({"triple":[1,"x"]})", {"triple"}, nullptr},
      {R"({"inner":5})", {"inner"}, nullptr},
      {R"({"inners":[{},3]})", {"inners"}, nullptr},
      {R"({"d":[0.5]})", {"d"}, nullptr},
      // a wrong field inside a nested record warns with its own name
      {R"({"inner":{"i":"x","s":"y"}})", {"i"}, [](Sample& s) { s.inner.s = "y"; }},
      // other fields are read around a refused one
      {R"({"i":"bad","b":false,"f":"bad","s":"ok"})",
       {"i", "f"},
       [](Sample& s) {
         // The refused fields keep 11 and 2.5, while the two good ones, placed between and after
         // them, are still read.
         s.b = false;
         s.s = "ok";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Created inside the loop so that each case sees only its own warnings.
    LogCapture log;
    Sample got;
    got.i = -99;  // reading starts from a fresh record, not from this
    // A refused field does not make the whole read fail; the call still returns true and the
    // warning is the only sign.
    ASSERT_TRUE(FromJson(c.text, got));
    Sample want;
    // The test for an empty function is needed because calling one throws.
    if (c.expect) c.expect(want);
    // The comparison goes through text, which also works for the NaN case, where comparing the
    // floats would fail.
    EXPECT_EQ(ToJson(got), ToJson(want));
    std::vector<std::string> expected;
    for (const auto& name : c.warnings) expected.push_back("Warning: JSON: field '" + name + "' has wrong type");
    // Comparing whole lists checks the number and order of warnings too, and an accepted text must
    // log nothing.
    EXPECT_EQ(log.lines, expected);
  }
}

TEST(JsonRead, TextThatIsNotAnObjectFailsAndLeavesTheTargetAlone) {
  // The brackets are balanced, so this text can be refused only for its depth.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Several of these are valid JSON, such as [1,2], 5 and null, but a record can be read only from
  // an object at the top level.
  const std::string cases[] = {
      "",
      "   ",
      "{",
      R"({"currentRocketNo":})",
      R"({"currentRocketNo":1,})",
      "{} trailing",
      "nul",
      R"({"a":"unterminated})",
      "{'a':1}",
      "[1,2]",
      "5",
      "\"text\"",
      "null",
      "{\"a\":\"\xFF\"}",
      deep,
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    LogCapture log;
    RocketData r;
    // 42 differs from the default 0, so the check below catches a target that was reset before the
    // text was found bad.
    r.currentRocketNo = 42;
    EXPECT_FALSE(FromJson(text, r));
    EXPECT_EQ(r.currentRocketNo, 42);
    // A text that fails as a whole is reported through the return value alone, without a log line.
    EXPECT_TRUE(log.lines.empty());
  }
}

TEST(JsonRead, VectorFieldsTakeObjectOrArrayForm) {
  // Members missing from the object form stay zero, so {"z":2} reads as 0, 0, 2.
  const std::pair<const char*, eng::Vec3Int> cases[] = {
      {R"({"NewlyUnlockedCards":[{"x":0,"y":1,"z":3}]})", {0, 1, 3}},
      {R"({"NewlyUnlockedCards":[[4,5,6]]})", {4, 5, 6}},
      {R"({"NewlyUnlockedCards":[{"z":2}]})", {0, 0, 2}},
  };
  for (const auto& [text, want] : cases) {
    CardsData c;
    ASSERT_TRUE(FromJson(text, c)) << text;
    ASSERT_EQ(c.NewlyUnlockedCards.size(), 1u) << text;
    EXPECT_EQ(c.NewlyUnlockedCards[0], want) << text;
  }
}

// ---- floats and deep copies --------------------------------------------------------

TEST(JsonRoundTrip, FloatsReadBackBitExactly) {
  std::vector<float> values = {0.1f, 0.2f, 0.3f, 1.f / 3.f, -0.f, 0.f, FLT_MAX, -FLT_MAX, FLT_MIN,
                               std::numeric_limits<float>::denorm_min(), 1e-5f, 9.999999e-6f, 1e15f, 123456789.f,
                               // the one float magnitude whose shortest text does not survive the
                               // reader's decimal -> double -> float rounding
                               7.038531e-26f, -7.038531e-26f, std::numeric_limits<float>::infinity()};
  // One exponent spans 8388608 bit patterns, so this step samples each about 128 times, for both
  // signs. The bound stops one step short of the largest 32-bit value; otherwise the addition
  // could wrap round and the loop would not end.
  for (std::uint32_t u = 0; u < 0xFFFFFFFFu - 65521u; u += 65521u) {  // a spread over every exponent
    const float f = FromBits(u);
    // NaNs are left out because their text is the same whatever their bits, so a bit comparison
    // could fail. The next test covers them.
    if (!std::isnan(f)) values.push_back(f);
  }
  for (float v : values) {
    // Dividing by 3 as a double gives the second field digits that a float could not hold, so it
    // tests double precision separately.
    FloatHolder h{v, static_cast<double>(v) / 3};
    FloatHolder back;
    ASSERT_TRUE(FromJson(ToJson(h), back));
    EXPECT_EQ(Bits(back.f), Bits(v)) << ToJson(h);
    // Comparing memory also catches a lost sign on zero, which == would miss.
    EXPECT_EQ(std::memcmp(&back.d, &h.d, sizeof h.d), 0) << ToJson(h);
  }
}

TEST(JsonRoundTrip, NaNSurvivesAsText) {
  FloatHolder h{std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<double>::infinity()};
  EXPECT_EQ(ToJson(h), R"({"f":"NaN","d":"-Infinity"})");
  FloatHolder back;
  ASSERT_TRUE(FromJson(ToJson(h), back));
  // A NaN is not equal to itself, so it has to be tested with isnan.
  EXPECT_TRUE(std::isnan(back.f));
  EXPECT_EQ(back.d, -std::numeric_limits<double>::infinity());
}

TEST(JsonDeepCopy, LevelRowsRoundTripBitExactly) {
  RowsCopy src;
  GateRow row;
  // 0.1 and 0.3 have no exact binary form, and 1e-7 is small enough to be written with an
  // exponent, so these values would show any loss of precision in the copy.
  row.count.push_back({GateAction::multiply, GateFunc::Count, 1, 0.1f, -2.75f, true, 3});
  row.count.push_back({GateAction::divide, GateFunc::Fuel, 2, 0.3f, 1e-7f, false, 0});
  row.MultiplierPos = {0.1f, -3.3f};
  src.rings.push_back(row);
  // A second row with only defaults checks that an empty inner list keeps its place in the outer
  // one.
  src.rings.push_back(GateRow{});

  const RowsCopy copy = DeepCopy(src);
  // The sizes are asserted first, since a failure ends the test before the loop can index past the
  // end of a shorter list.
  ASSERT_EQ(copy.rings.size(), 2u);
  ASSERT_EQ(copy.rings[0].count.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const Gate& a = src.rings[0].count[i];
    const Gate& b = copy.rings[0].count[i];
    EXPECT_EQ(b.Action, a.Action);
    EXPECT_EQ(b.variations, a.variations);
    EXPECT_EQ(b.Value, a.Value);
    EXPECT_EQ(Bits(b.DeciVal), Bits(a.DeciVal));
    EXPECT_EQ(Bits(b.SingleRingPos), Bits(a.SingleRingPos));
    EXPECT_EQ(b.isRV, a.isRV);
    EXPECT_EQ(b.addonHealth, a.addonHealth);
  }
  EXPECT_EQ(Bits(copy.rings[0].MultiplierPos.x), Bits(0.1f));
  EXPECT_EQ(Bits(copy.rings[0].MultiplierPos.y), Bits(-3.3f));
  EXPECT_TRUE(copy.rings[1].count.empty());
  // Takes in what the checks above leave out, such as the vector of the default row.
  EXPECT_EQ(ToJson(copy), ToJson(src));
}

TEST(JsonDeepCopy, EmptyRowsStayEmpty) {
  // Copying an empty record must not invent a row, and the written text still carries the key with
  // an empty array.
  EXPECT_TRUE(DeepCopy(RowsCopy{}).rings.empty());
  EXPECT_EQ(ToJson(RowsCopy{}), R"({"rings":[]})");
}

}  // namespace
}  // namespace storage_json_test
