/*
 * Checks how numbers become text and how text is put into patterns, mostly from tables that pair
 * an input with the exact result. The formatters come in three forms: one returns a new string,
 * one refills a caller's string, and one writes into a fixed buffer and returns a view of it. Two
 * rounding rules live side by side and must not be mixed up: fixed decimals send halves away from
 * zero, while RoundHalfEven and RoundToInt send them to the even neighbour.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

struct FixedCase {
  double v;
  int decimals;
  const char* expected;
};

// Rounding works on the shortest decimal that reads back as the same double, not on the exact
// binary value. The double written 1.005 lies slightly below it, yet two decimals must give 1.01.
// Negative decimals count as none, so 12.0 with -2 is "12".
TEST(FormatTest, FixedRoundsTheReadableDecimalHalfAwayFromZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const FixedCase cases[] = {
      {0.25, 1, "0.3"},      {-0.25, 1, "-0.3"},    {0.05, 1, "0.1"},       {-0.05, 1, "-0.1"},
      {72.0, 1, "72.0"},     {5.7, 1, "5.7"},       {14.95, 1, "15.0"},     {0.15, 1, "0.2"},
      {0.35, 1, "0.4"},      {1.005, 2, "1.01"},    {2.5, 0, "3"},          {-2.5, 0, "-3"},
      {0.5, 0, "1"},         {0.4, 0, "0"},         {9.96, 1, "10.0"},      {99.95, 1, "100.0"},
      {999.5, 0, "1000"},    {-999.5, 0, "-1000"},  {1234.5678, 2, "1234.57"}, {0.001, 2, "0.00"},
      {0.005, 2, "0.01"},    {0.0049, 2, "0.00"},   {1e-7, 3, "0.000"},     {123.0, 0, "123"},
      {0.0, 2, "0.00"},      {1.5, 3, "1.500"},     {12.0, -2, "12"},       {1e21, 0, "1000000000000000000000"},
      {1.25e-5, 6, "0.000013"}, {0.999, 2, "1.00"},
      // Rounding to zero drops the sign.
      {-0.4, 0, "0"},        {-0.04, 1, "0.0"},     {-0.0, 1, "0.0"},
      {std::nan(""), 1, "NaN"}, {inf, 1, "Infinity"}, {-inf, 0, "-Infinity"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(FormatFixed(c.v, c.decimals), c.expected) << c.v << " with " << c.decimals;
  }
  // The largest double has 309 digits before the point; the point and two decimals add three.
  EXPECT_EQ(FormatFixed(1.7976931348623157e308, 2).size(), 309u + 3u);
  // Asking for 100 decimals gives kMaxDecimals of them: the 5 and then zeros.
  EXPECT_EQ(FormatFixed(0.5, 100), "0." + std::string(1, '5') + std::string(kMaxDecimals - 1, '0'));
}

struct FloatCase {
  float v;
  int decimals;
  const char* expected;
};

// The largest float prints its eight shortest digits followed by zeros, not the exact integer it
// stores.
TEST(FormatTest, FixedReadsFloatsAsTheirShortestDecimal) {
  const FloatCase cases[] = {
      {0.15f, 1, "0.2"}, {0.35f, 1, "0.4"}, {-0.35f, 1, "-0.4"}, {2.45f, 1, "2.5"}, {14.95f, 1, "15.0"},
      {72.0f, 1, "72.0"}, {5.7f, 1, "5.7"}, {1.005f, 2, "1.01"},  {0.05f, 1, "0.1"}, {16777216.0f, 0, "16777216"},
      {3.4028235e38f, 0, "340282350000000000000000000000000000000"},
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(FormatFixed(c.v, c.decimals), c.expected) << c.v << " with " << c.decimals;
  }
  // The reason the float overload exists: widened, 0.35f is 0.34999999...
  EXPECT_EQ(FormatFixed(static_cast<double>(0.35f), 1), "0.3");
}

// The width counts digits and the sign comes on top, so -7 at width 3 takes four characters. A
// number longer than the width is never cut. INT_MIN is in the table because its magnitude does
// not fit in an int, so plain negation would overflow.
TEST(FormatTest, PaddedZeroFillsDigitsNotTheSign) {
  struct Case {
    int v, width;
    const char* expected;
  };
  const Case cases[] = {
      {7, 3, "007"},   {-7, 3, "-007"},  {1234, 3, "1234"}, {-1234, 3, "-1234"}, {0, 3, "000"},
      {0, 0, "0"},     {42, -1, "42"},   {5, 1, "5"},       {INT_MAX, 0, "2147483647"},
      {INT_MIN, 12, "-002147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPadded(c.v, c.width), c.expected) << c.v << " width " << c.width;
  // A huge width is held to kMaxWidth.
  EXPECT_EQ(FormatPadded(1, 1000).size(), static_cast<std::size_t>(kMaxWidth));
}

TEST(FormatTest, RoundHalfEvenSendsHalvesToEven) {
  struct Case {
    double v, expected;
  };
  const Case cases[] = {
      {2.5, 2},   {3.5, 4},   {-2.5, -2},        {-3.5, -4},        {0.5, 0},     {1.5, 2},  {-0.5, 0},
      {2.4999, 2}, {2.50001, 3}, {-2.50001, -3}, {7.0, 7},   {1e300, 1e300}, {4503599627370495.5, 4503599627370496.0},
  };
  for (const Case& c : cases) {
    // Zero and minus zero compare equal, so the row for -0.5 does not pin down the sign of the
    // result.
    EXPECT_EQ(RoundHalfEven(c.v), c.expected) << c.v;
    EXPECT_EQ(RoundHalfEven(static_cast<float>(c.v)), static_cast<float>(c.expected)) << c.v;
  }
  // Just below 2^23, the last place where a float can still hold a half; the tie goes up to the
  // even 8388608.
  EXPECT_EQ(RoundHalfEven(8388607.5f), 8388608.0f);
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
  EXPECT_EQ(RoundHalfEven(-std::numeric_limits<double>::infinity()), -std::numeric_limits<double>::infinity());
}

// Converting an out-of-range double to int is undefined in C++, so the limits have to be applied
// before the cast: 1e20 gives INT_MAX, and NaN gives 0.
TEST(FormatTest, RoundToIntIsHalfEvenAndSaturates) {
  struct Case {
    double v;
    int expected;
  };
  const Case cases[] = {
      {2.5, 2},       {3.5, 4},        {-1.5, -2},   {-2.5, -2},          {0.49, 0},  {1e20, INT_MAX},
      {-1e20, INT_MIN}, {2147483647.0, INT_MAX}, {-2147483648.0, INT_MIN}, {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.v), c.expected) << c.v;
  EXPECT_EQ(RoundToInt(4.5f), 4);
  EXPECT_EQ(RoundToInt(5.5f), 6);
  EXPECT_EQ(RoundToInt(std::numeric_limits<float>::infinity()), INT_MAX);
}

// A doubled brace stands for one literal brace, so "{{{0}}}" reads as a brace, the argument and a
// brace. Whatever is not a plain index with an argument behind it stays as written. The
// eleven-digit index is too big for an int and must not wrap round to a real argument.
TEST(FormatTest, PatternReplacesKnownIndexesOnly) {
  struct Case {
    const char* pattern;
    std::vector<std::string_view> args;
    const char* expected;
  };
  const Case cases[] = {
      {" {0}/{1}", {"3", "12"}, " 3/12"},
      {": {0} km", {"12.5"}, ": 12.5 km"},
      {"{1}{0}", {"a", "b"}, "ba"},
      {"{0}{0}", {"x"}, "xx"},
      {"{2}", {"a", "b"}, "{2}"},
      {"{0}", {}, "{0}"},
      {"{{0}}", {"a"}, "{0}"},
      {"{{{0}}}", {"a"}, "{a}"},
      {"{x}", {"a"}, "{x}"},
      {"{0", {"a"}, "{0"},
      {"}{", {"a"}, "}{"},
      {"{}", {"a"}, "{}"},
      {"{0:F1}", {"a"}, "{0:F1}"},
      {"{-1}", {"a"}, "{-1}"},
      {"{99999999999}", {"a"}, "{99999999999}"},
      {"{10}!", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten!"},
      {"{0}", {""}, ""},
      {"", {"a"}, ""},
      {"no braces", {"a"}, "no braces"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPattern(c.pattern, c.args), c.expected) << c.pattern;
  const std::string name = "Fuel";
  EXPECT_EQ(FormatPattern("{0}: {1}%", name, "40"), "Fuel: 40%");
}

// Both strings get their room up front, and the loop then checks that neither moves to new
// storage. A label refreshed each frame can therefore keep one string and allocate nothing once it
// is large enough.
TEST(FormatTest, StringFormsReuseCapacityOnceWarm) {
  std::string label;
  label.reserve(64);
  const char* storage = label.data();
  const std::size_t capacity = label.capacity();
  std::string number;
  number.reserve(32);
  const char* numberStorage = number.data();
  for (int i = 0; i < 100; ++i) {
    FormatFixedInto(number, i * 0.5f, 1);
    FormatPatternInto(label, "Speed {0} km/h", number);
    ASSERT_EQ(number.data(), numberStorage);
    ASSERT_EQ(label.data(), storage);
    ASSERT_EQ(label.capacity(), capacity);
  }
  EXPECT_EQ(label, "Speed 49.5 km/h");
  // Each call replaces what was there.
  FormatPaddedInto(label, 3, 2);
  EXPECT_EQ(label, "03");
  FormatFixedInto(label, 1.25, 1);
  EXPECT_EQ(label, "1.3");
  EXPECT_EQ(label.data(), storage);
}

TEST(FormatTest, BufferFormsFitOrReturnEmpty) {
  char buf[8];
  std::string_view v = FormatFixedInto(buf, -12.345, 2);
  EXPECT_EQ(v, "-12.35");
  // The view points into buf itself, so the next call that writes to buf also changes what v
  // shows.
  EXPECT_EQ(v.data(), buf);
  EXPECT_EQ(FormatPaddedInto(buf, -7, 3), "-007");
  EXPECT_EQ(FormatPatternInto(buf, "{0}/{1}", "12", "99"), "12/99");
  // Exactly full is fine; one more is not.
  EXPECT_EQ(FormatPatternInto(buf, "{0}", "12345678"), "12345678");
  // Nine characters for eight places: the result is empty, not cut short. The eight that fitted
  // above leave no room for a terminator, so a result must be read by its length.
  EXPECT_TRUE(FormatPatternInto(buf, "{0}!", "12345678").empty());
  // "123456.00" is nine characters, one too many.
  EXPECT_TRUE(FormatFixedInto(buf, 123456.0f, 2).empty());
  EXPECT_TRUE(FormatPaddedInto(buf, 1, 9).empty());
  EXPECT_TRUE(FormatFixedInto(std::span<char>(), 1.0, 0).empty());
}

}  // namespace
}  // namespace engine
