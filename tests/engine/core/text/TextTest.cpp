/*
 * Checks the conversion between numbers and text, in both directions: shortest float and double
 * text, custom number patterns, composite format strings, and the parsers. Most tests are tables
 * of an input and its exact expected text, so a change in rounding, sign or digit count shows as a
 * named case. One fixture installs locales with a decimal comma and repeats a sample of the
 * conversions, as none of this text may depend on the process's locale. The parsers report success
 * by their result and write the value through a reference.
 */
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/text/Text.h"
#include "engine/math/random/Pcg32.h"
#include "engine/math/scalar/RtMath.h"

namespace eng {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

TEST(TextFloat, ShortestRoundTripWithoutTrailingPointZero) {
  struct Case {
    float v;
    const char* text;
  };
  // The digits are the fewest that read back as the same float, with zeros filling up to the
  // point: 123456792 needs only 12345679, and the last place becomes 0. Exponents begin at 1e15
  // upwards and below 1e-5, and have at least two digits. Negative zero keeps its sign.
  const Case cases[] = {{1.5f, "1.5"},
                        {2.f, "2"},
                        {0.1f, "0.1"},
                        {0.3f, "0.3"},
                        {100.f, "100"},
                        {-0.25f, "-0.25"},
                        {1.25f, "1.25"},
                        {16777216.f, "16777216"},
                        {123456792.f, "123456790"},
                        {0.00001f, "0.00001"},
                        {0.000012345f, "0.000012345"},
                        {1e-6f, "1e-06"},
                        {1.5e-7f, "1.5e-07"},
                        {1e15f, "1e+15"},
                        {1e14f, "100000000000000"},
                        {3.4028235e38f, "3.4028235e+38"},
                        {1.401298e-45f, "1e-45"},
                        {0.f, "0"},
                        {-0.f, "-0"},
                        {kNaN, "NaN"},
                        {kInf, "Infinity"},
                        {-kInf, "-Infinity"}};
  for (const Case& c : cases) EXPECT_EQ(text::Float(c.v), c.text);
  // Floats are about 67 million apart here, so seven nines are enough to single this one out and
  // the other eight places are zeros.
  EXPECT_EQ(text::Float(std::nextafter(1e15f, 0.f)), "999999900000000");  // largest without exponent
  EXPECT_EQ(text::Double(0.1), "0.1");
  EXPECT_EQ(text::Double(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(text::Double(1e20), "1e+20");
}

TEST(TextFloat, EveryFloatReadsBackBitExactly) {
  // Random bit patterns reach denormals, infinities and both signs, which random values from a
  // plain range would hardly touch. The fixed seed makes a failure repeatable.
  Pcg32 bits(99);
  for (int i = 0; i < 200000; ++i) {
    float v = std::bit_cast<float>(bits.NextU32());
    // All NaNs share one text, so their bits cannot survive the trip.
    if (std::isnan(v)) continue;
    float back = 0;
    std::string s = text::Float(v);
    ASSERT_TRUE(text::ParseFloatInvariant(s, back)) << s;
    // Bits are compared because == would accept 0 for -0.
    ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(v)) << s;
  }
}

TEST(TextInt, Decimal) {
  EXPECT_EQ(text::Int(0), "0");
  EXPECT_EQ(text::Int(-42), "-42");
  // The lowest value has no positive counterpart in long long, so negating it before writing the
  // digits would overflow.
  EXPECT_EQ(text::Int(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

TEST(TextCustom, NumericFormats) {
  struct Case {
    double v;
    const char* fmt;
    const char* text;
  };
  // The section is chosen after rounding: -0.001 under \"+0.##;-0.##;0\" rounds to zero and takes
  // the third section, and without a third section it takes the first, with no minus. A negative
  // section supplies its own sign, so -5 gives (05), but an empty one falls back to the first
  // section and the minus returns. A comma just before the point divides by 1000, and two by a
  // million: 12345678 becomes 12.3. Surplus leading digits go to the first placeholder, so 1234
  // fills 0-0-0 as 12-3-4.
  const Case cases[] = {
      // Countdown fields.
      {5, "00", "05"},
      {5, " 00", " 05"},
      {12, " 00", " 12"},
      {123, "00", "123"},
      {0, "00", "00"},
      // Midpoints round away from zero, not to even.
      {0.5, "0", "1"},
      {1.5, "0", "2"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.05, "0.0", "0.1"},
      {0.04, "0.0", "0.0"},
      {999.96, "0.0", "1000.0"},
      {1.255, "0.00", "1.26"},  // 15 digits first
      // Frame timing.
      {16.6667, "0.0", "16.7"},
      {60.0, "0.", "60"},
      {59.5, "0.", "60"},
      {0, "0.", "0"},
      // Optional digits.
      {0.5, "0.##", "0.5"},
      {1.0, "0.##", "1"},
      {1.236, "0.##", "1.24"},
      {0.4, "#", ""},
      {0.5, "#", "1"},
      {0, "#", ""},
      {7.25, "#.#", "7.3"},
      {0.25, "#.00", ".25"},
      // Sections: positive;negative;zero.
      {2.345, "+0.##;-0.##;0", "+2.35"},
      {-1.5, "+0.##;-0.##;0", "-1.5"},
      {0, "+0.##;-0.##;0", "0"},
      {1.0, "+0.##;-0.##;0", "+1"},
      {-0.001, "+0.##;-0.##;0", "0"},
      {0.004, "+0.##;-0.##;0", "0"},
      {-5, "00;(00)", "(05)"},
      {0, "0.0;-0.0;zero", "zero"},
      {-3, "0;;zero", "-3"},
      {-0.001, "0.0", "0.0"},
      {-0.04, "0.0;neg", "0.0"},
      // Percent, groups, scaling, literals.
      {0.256, "0.0%", "25.6%"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {999, "#,##0", "999"},
      {-1234, "#,#", "-1,234"},
      {12345, "0,", "12"},
      {12345678, "0,,.0", "12.3"},
      {7, "'#'0", "#7"},
      {7, "\\#0", "#7"},
      {7, "\"x;y\"0", "x;y7"},
      {1234, "0-0-0", "12-3-4"},
      {1e20, "0", "100000000000000000000"},
      {12.5, "0.0 ms", "12.5 ms"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::Custom(c.v, c.fmt), c.text) << c.v << " with \"" << c.fmt << "\"";
}

TEST(TextCustom, FloatsUseSevenSignificantDigitsAndIntsAllDigits) {
  // As a float, 1.255 is really slightly below the midpoint; cutting it to seven digits first
  // restores 1.255, which then rounds up.
  EXPECT_EQ(text::Custom(1.255f, "0.00"), "1.26");
  EXPECT_EQ(text::Custom(0.1f, "0.000000000"), "0.100000000");  // not 0.100000001
  // This is 2^24 + 1, which no float can hold, so an int must not pass through float. The next
  // case is 2^53 + 1, which does the same for double.
  EXPECT_EQ(text::Custom(16777217, "0"), "16777217");
  EXPECT_EQ(text::Custom(9007199254740993LL, "#,##0"), "9,007,199,254,740,993");
  EXPECT_EQ(text::Custom(int64_t{-12}, "000"), "-012");
  // The largest unsigned value would come out as -1 if it were treated as signed.
  EXPECT_EQ(text::Custom(18446744073709551615ull, "0"), "18446744073709551615");
  EXPECT_EQ(text::Custom(2.5, ""), "2.5");
  // NaN and the infinities ignore the pattern.
  EXPECT_EQ(text::Custom(std::nan(""), "0.0"), "NaN");
  EXPECT_EQ(text::Custom(-kInf, "0.0"), "-Infinity");
}

// A process whose locale writes a decimal comma: the C++ global locale gets a
// comma facet, and the C library's locale a comma locale where the machine
// has one (scripts/install-deps.sh generates de_DE.UTF-8). Both are put back.
class TextUnderCommaLocale : public ::testing::Test {
 protected:
  // Swaps the roles of point and comma against the expected texts, and groups by three digits, so
  // any stream output that follows the global locale gives a visibly different text.
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };

  void SetUp() override {
    // The locale owns the facet and deletes it, so the bare new needs no matching delete.
    previous_ = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // A null name only asks for the current locale. The returned text may be overwritten by the
    // next setlocale call, so it is copied into a string before the loop.
    previousC_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      // A name the machine lacks returns null and leaves the locale as it was, so trying several
      // is harmless; the first that works is kept.
      if (std::setlocale(LC_ALL, name)) {
        cComma_ = true;
        break;
      }
    }
  }
  void TearDown() override {
    std::setlocale(LC_ALL, previousC_.c_str());
    std::locale::global(previous_);
  }

  // The texts that must not change with the locale.
  static void ExpectInvariantTexts() {
    EXPECT_EQ(text::Custom(2.5, "0.0"), "2.5");
    EXPECT_EQ(text::Custom(2.5f, "0.00"), "2.50");
    EXPECT_EQ(text::Custom(1234567.891, "#,##0.00"), "1,234,567.89");
    EXPECT_EQ(text::Custom(0.256, "0.0%"), "25.6%");
    EXPECT_EQ(text::Custom(16.6667f, "0.0 ms"), "16.7 ms");
    EXPECT_EQ(text::Format("{0:0.0} ms ({1:0.} fps)", 16.6667f, 59.9f), "16.7 ms (60 fps)");
    EXPECT_EQ(text::Format("{0:F2} {1:N1} {2}", 2.5, 1234.56, 0.75f), "2.50 1,234.6 0.75");
    EXPECT_EQ(text::Float(2.5f), "2.5");
    EXPECT_EQ(text::Double(1e20), "1e+20");
    float parsed = 0;
    EXPECT_TRUE(text::ParseFloatInvariant("2.5", parsed));
    EXPECT_EQ(parsed, 2.5f);
    // The comma must be refused even where the locale would read it as the decimal point.
    EXPECT_FALSE(text::ParseFloatInvariant("2,5", parsed));
  }

  std::locale previous_;
  std::string previousC_;
  // Stays false when none of the names could be set. The C library test then skips, while the C++
  // one still runs because its facet needs nothing installed.
  bool cComma_ = false;
};

TEST_F(TextUnderCommaLocale, CppGlobalLocaleLeavesNumberTextInvariant) {
  // A stream takes the global locale when it is made, so this one shows whether SetUp worked.
  // Without the probe, the checks below could pass under an ordinary locale and prove nothing.
  std::ostringstream probe;
  probe << 2.5;
  ASSERT_EQ(probe.str(), "2,5") << "the comma facet is not in effect";
  ExpectInvariantTexts();
}

TEST_F(TextUnderCommaLocale, CLibraryLocaleLeavesNumberTextInvariant) {
  if (!cComma_) GTEST_SKIP() << "no comma-decimal C locale on this machine (scripts/install-deps.sh makes one)";
  char probe[16];
  // snprintf follows the C locale, not the C++ facet, so this switch needs a probe of its own.
  std::snprintf(probe, sizeof probe, "%.1f", 2.5);
  ASSERT_STREQ(probe, "2,5") << "the C locale does not write a decimal comma";
  ExpectInvariantTexts();
}

TEST(TextFormat, CompositeItems) {
  EXPECT_EQ(text::Format("{0}", 42), "42");
  // Items may name arguments in any order, and everything after the colon belongs to the pattern,
  // including the leading space.
  EXPECT_EQ(text::Format("{1:00}:{0: 00}", 5, 7), "07: 05");
  EXPECT_EQ(text::Format("{0:0.0} ms ({1:0.} fps)", 16.6667f, 59.9f), "16.7 ms (60 fps)");
  EXPECT_EQ(text::Format("{5:+0.##;-0.##;0}", 0, 0, 0, 0, 0, -0.125), "-0.13");
  EXPECT_EQ(text::Format("{5:+0.##;-0.##;0}", 0, 0, 0, 0, 0, 3), "+3");
  // The percent sign is outside the braces, so it is plain text and does not multiply by 100.
  // 12.25 is a midpoint and rounds away from zero.
  EXPECT_EQ(text::Format("{2:0.0}%", "a", "b", 12.25), "12.3%");
  // A doubled brace stands for one literal brace, so {{0}} is not an item and only the middle {0}
  // takes the argument.
  EXPECT_EQ(text::Format("{{0}} {0} }}{{", 1), "{0} 1 }{");
  EXPECT_EQ(text::Format("X{0} /{1}", 2.f, static_cast<float>(RtMath::Round(1.5f, 1))), "X2 /1.5");
  EXPECT_EQ(text::Format("{0}{1}{2}", 1.5f, 2.5, 1LL << 40), "1.52.51099511627776");
  EXPECT_EQ(text::Format("no items"), "no items");
}

TEST(TextFormat, ArgumentKinds) {
  const std::string s = "str";
  const std::string_view sv = "view";
  const char* nullText = nullptr;
  // A null C string writes nothing, a bool writes a capitalised word, and a char stays a letter
  // instead of becoming its code.
  EXPECT_EQ(text::Format("{0}|{1}|{2}|{3}|{4}|{5}", s, sv, "lit", nullText, true, 'c'), "str|view|lit||True|c");
  EXPECT_EQ(text::Format("{0:00}", s), "str");  // formats apply to numbers only
  // 4000000000 is above the int range and must not turn negative on the way.
  EXPECT_EQ(text::Format("{0} {1}", 4000000000u, static_cast<short>(-3)), "4000000000 -3");
  EXPECT_EQ(text::Format("{0:0.0}", kNaN), "NaN");
}

TEST(TextFormat, StandardFormatsAndAlignment) {
  EXPECT_EQ(text::Format("{0:F2}", 3.14159), "3.14");
  EXPECT_EQ(text::Format("{0:F}", 2), "2.00");
  EXPECT_EQ(text::Format("{0:F0}", 2.5f), "3");
  EXPECT_EQ(text::Format("{0:N0}", 1234567), "1,234,567");
  EXPECT_EQ(text::Format("{0:N1}", -1234.56), "-1,234.6");
  EXPECT_EQ(text::Format("{0:D3}", 7), "007");
  // The count after D is of digits alone; the minus comes on top of the three.
  EXPECT_EQ(text::Format("{0:D3}", -7), "-007");
  // P multiplies by 100 and puts a space before the sign, unlike a % inside a custom pattern.
  EXPECT_EQ(text::Format("{0:P1}", 0.256), "25.6 %");
  EXPECT_EQ(text::Format("{0:G}", 0.5f), "0.5");
  // A positive width aligns right and a negative one left. Text longer than its width is written
  // whole, as abc is in a width of 2.
  EXPECT_EQ(text::Format("[{0,5}|{0,-5}|{1,2}]", 42, "abc"), "[   42|42   |abc]");
}

TEST(TextFormat, MalformedItemsAreCopiedUnchanged) {
  // An index past the last argument counts as malformed too: the item stays visible in the text
  // and the call still returns normally.
  EXPECT_EQ(text::Format("{3}", 1), "{3}");
  EXPECT_EQ(text::Format("{a}", 1), "{a}");
  EXPECT_EQ(text::Format("{}", 1), "{}");
  EXPECT_EQ(text::Format("x {0", 1), "x {0");
  EXPECT_EQ(text::Format("{0,x}", 1), "{0,x}");
  EXPECT_EQ(text::Format("a } b", 1), "a } b");
}

TEST(TextParse, Int) {
  struct Case {
    const char* in;
    bool ok;
    int out;
  };
  // White space is allowed around the number but not inside it. Both int limits are accepted and
  // the values one beyond them refused. The lowest int is written as a subtraction because
  // 2147483648 alone does not fit an int.
  const Case cases[] = {{"12", true, 12},
                        {" -7 ", true, -7},
                        {"\t+5\n", true, 5},
                        {"0042", true, 42},
                        {"2147483647", true, 2147483647},
                        {"-2147483648", true, -2147483647 - 1},
                        {"2147483648", false, 0},
                        {"-2147483649", false, 0},
                        {"99999999999999999999", false, 0},
                        {"3.5", false, 0},
                        {"1,5", false, 0},
                        {"", false, 0},
                        {"   ", false, 0},
                        {"true", false, 0},
                        {"True", false, 0},
                        {"1 2", false, 0},
                        {"--1", false, 0},
                        {"+", false, 0},
                        {"0x10", false, 0},
                        {"1e3", false, 0}};
  for (const Case& c : cases) {
    // Starting from 99 shows that a failed parse writes 0 and does not leave the caller's old
    // value in place.
    int out = 99;
    EXPECT_EQ(text::ParseInt(c.in, out), c.ok) << '"' << c.in << '"';
    EXPECT_EQ(out, c.out) << '"' << c.in << '"';
  }
}

TEST(TextParse, FloatInvariant) {
  struct Case {
    const char* in;
    bool ok;
    float out;
  };
  // Too small a number succeeds as 0, while too large a one fails by default; both are tried with
  // an exponent and as plain digits. 16777217 lies midway between two floats and goes to the even
  // one, 16777216. Infinity is accepted only when spelled out.
  const Case cases[] = {{"1.5", true, 1.5f},
                        {" 2e3 ", true, 2000.f},
                        {"-0.25", true, -0.25f},
                        {"2E3", true, 2000.f},
                        {"+1.5", true, 1.5f},
                        {".5", true, 0.5f},
                        {"5.", true, 5.f},
                        {"0.1", true, 0.1f},
                        {"16777217", true, 16777216.f},
                        {"1e-50", true, 0.f},
                        {"0.0000000000000000000000000000000000000000000000001", true, 0.f},
                        {"3.4028235e38", true, 3.4028235e38f},
                        {"1.5e-3", true, 0.0015f},
                        {"1,5", false, 0},
                        {"1e50", false, 0},
                        {"1000000000000000000000000000000000000000", false, 0},
                        {"1e", false, 0},
                        {"e5", false, 0},
                        {".", false, 0},
                        {"", false, 0},
                        {"1.5f", false, 0},
                        {"1.5.2", false, 0},
                        {"1_000", false, 0},
                        {"- 1", false, 0},
                        {"0x1p3", false, 0},
                        {"-Infinity", true, -kInf},
                        {"Infinity", true, kInf},
                        {"inf", false, 0}};
  for (const Case& c : cases) {
    float out = 99;
    EXPECT_EQ(text::ParseFloatInvariant(c.in, out), c.ok) << '"' << c.in << '"';
    EXPECT_EQ(out, c.out) << '"' << c.in << '"';
  }
  float nan = 0;
  EXPECT_TRUE(text::ParseFloatInvariant("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
  float negZero = 1;
  EXPECT_TRUE(text::ParseFloatInvariant("-1e-60", negZero));
  // Underflow keeps the minus sign. -0 equals 0 in a comparison, so only signbit can tell.
  EXPECT_TRUE(std::signbit(negZero));
  // On request, too large gives an infinity of its sign; too small stays 0.
  float big = 0;
  EXPECT_TRUE(text::ParseFloatInvariant("1e50", big, text::FloatOverflow::ToInfinity));
  EXPECT_EQ(big, kInf);
  EXPECT_TRUE(
      text::ParseFloatInvariant(" -1000000000000000000000000000000000000000 ", big, text::FloatOverflow::ToInfinity));
  EXPECT_EQ(big, -kInf);
  // big still holds minus infinity here, so the 0 below must have been written by this call.
  EXPECT_TRUE(text::ParseFloatInvariant("1e-60", big, text::FloatOverflow::ToInfinity));
  EXPECT_EQ(big, 0.f);
  // The option changes only what happens to numbers out of range; an exponent without digits is
  // still refused.
  EXPECT_FALSE(text::ParseFloatInvariant("1e", big, text::FloatOverflow::ToInfinity));
}

TEST(TextParse, UInt64AndBool) {
  uint64_t u = 1;
  EXPECT_TRUE(text::ParseUInt64("638400000000000000", u));
  EXPECT_EQ(u, 638400000000000000ull);
  EXPECT_TRUE(text::ParseUInt64(" 18446744073709551615 ", u));
  EXPECT_EQ(u, 18446744073709551615ull);
  EXPECT_FALSE(text::ParseUInt64("18446744073709551616", u));
  // The previous call left the largest value in u, so 0 shows that the overflow cleared it.
  EXPECT_EQ(u, 0u);
  // A minus is refused and does not wrap round to a huge unsigned number.
  EXPECT_FALSE(text::ParseUInt64("-1", u));
  EXPECT_FALSE(text::ParseUInt64("", u));
  EXPECT_FALSE(text::ParseUInt64("12a", u));

  struct Case {
    const char* in;
    bool ok;
    bool out;
  };
  // Letter case and outer spaces do not matter, but the word must be whole, and digits are not
  // taken as truth values.
  const Case cases[] = {{"true", true, true},  {"TRUE", true, true}, {" False ", true, false},
                        {"tRuE", true, true},  {"1", false, false},  {"0", false, false},
                        {"yes", false, false}, {"", false, false},   {"true1", false, false}};
  for (const Case& c : cases) {
    // Starts as true so that a failed parse is seen to write false.
    bool out = true;
    EXPECT_EQ(text::ParseBool(c.in, out), c.ok) << c.in;
    EXPECT_EQ(out, c.out) << c.in;
  }
}

}  // namespace
}  // namespace eng
