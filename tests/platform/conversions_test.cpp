/*
 * Fixes the edges of the conversions between text, real numbers and 16-bit integers. Tables drive
 * the reading of text, the rounding and the truncation; short tests cover writing integers and
 * adding with saturation. The shared rule is that results outside the 16-bit range stop at -32768
 * or 32767, and that text which is not a number gives NaN instead of an error.
 */
#include "platform/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kadrimo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ReadCase {
  std::u16string text;
  double expected;  // NaN: not a number
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class TextToRealTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextToRealTest, ReadsTheWholeTextAsOneDecimalNumber) {
  const ReadCase& c = GetParam();
  double actual = TextToReal(c.text);
  // NaN is unequal to itself, so EXPECT_EQ could not pass for these rows.
  if (std::isnan(c.expected)) {
    EXPECT_TRUE(std::isnan(actual)) << "read " << actual;
  } else {
    // The comparison is exact, with no tolerance; it does not tell 0 from -0.
    EXPECT_EQ(actual, c.expected);
  }
}

// Blank text reads as 0, the ideographic space U+3000 included, and the full-width digits, signs
// and stop count as their ASCII forms. Exponents too large give infinity and too small give 0,
// even when the exponent itself would overflow an integer. Hexadecimal, "inf" and "NaN" are
// refused although strtod would take them, so a parser built on it needs its own check first. The
// last row has its length given, so that the zero character after the 5 is part of the text.
INSTANTIATE_TEST_SUITE_P(Table, TextToRealTest,
                         ::testing::ValuesIn(std::vector<ReadCase>{
                             {u"", 0},
                             {u" ", 0},
                             {u"  \t ", 0},
                             {u"\u3000", 0},
                             {u"7", 7},
                             {u"0", 0},
                             {u"  3 ", 3},
                             {u"\u30005\u3000", 5},
                             {u"\r\n4\t", 4},
                             {u"+2", 2},
                             {u"-1", -1},
                             {u"2.5", 2.5},
                             {u".5", 0.5},
                             {u"5.", 5},
                             {u"007", 7},
                             {u"1e1", 10},
                             {u"1E+1", 10},
                             {u"25e-1", 2.5},
                             {u"\uFF17", 7},
                             {u"\uFF0D\uFF11", -1},
                             {u"\uFF0B\uFF18", 8},
                             {u"\uFF13\uFF0E\uFF15", 3.5},
                             {u"1e400", kInf},
                             {u"-1e400", -kInf},
                             {u"99999999999999999999e99999999999999999999", kInf},
                             {u"1e-400", 0},
                             {u"abc", kNaN},
                             {u"5a", kNaN},
                             {u"0x5", kNaN},
                             {u"NaN", kNaN},
                             {u"inf", kNaN},
                             {u"-inf", kNaN},
                             {u"1e", kNaN},
                             {u"1e+", kNaN},
                             {u"e5", kNaN},
                             {u".", kNaN},
                             {u"+", kNaN},
                             {u"-", kNaN},
                             {u"++1", kNaN},
                             {u"1 2", kNaN},
                             {u"1,5", kNaN},
                             {u"\u0661", kNaN},  // an Arabic-Indic digit is not one of ours
                             {std::u16string(u"5\0", 2), kNaN},
                         }));

// Serves both the rounding and the truncation tables, so the same value may expect different
// results: 9.5 and above round to 10, while 9.99 truncates to 9.
struct IntCase {
  double value;
  std::int16_t expected;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << c.value; }

class RoundToInt16Test : public ::testing::TestWithParam<IntCase> {};

TEST_P(RoundToInt16Test, RoundsHalfToEvenAndSaturates) {
  EXPECT_EQ(RoundToInt16(GetParam().value), GetParam().expected) << "value " << GetParam().value;
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 0.49999999999999994 is the largest
// double below one half; adding 0.5 and taking the floor would make it 1. 2.5000000000000004 is
// the next double above 2.5, hence no tie. 32767.5 would round to 32768 and is held at 32767. NaN
// gives the lower limit, a result that a plain cast does not promise.
INSTANTIATE_TEST_SUITE_P(Table, RoundToInt16Test,
                         ::testing::ValuesIn(std::vector<IntCase>{
                             {2.5, 2},
                             {3.5, 4},
                             {9.4, 9},
                             {9.5, 10},
                             {-0.5, 0},
                             {-1.5, -2},
                             {-1, -1},
                             {0.49999999999999994, 0},
                             {2.5000000000000004, 3},
                             {32767.4, 32767},
                             {32767.5, 32767},
                             {-32768.5, -32768},
                             {40000, 32767},
                             {-40000, -32768},
                             {1e300, 32767},
                             {kInf, 32767},
                             {-kInf, -32768},
                             {kNaN, -32768},
                         }));

class TruncToInt16Test : public ::testing::TestWithParam<IntCase> {};

TEST_P(TruncToInt16Test, DropsTheFractionTowardZeroAndSaturates) {
  EXPECT_EQ(TruncToInt16(GetParam().value), GetParam().expected) << "value " << GetParam().value;
}

// In the second row the product lies 10 * 2^-53 below 10, which is 0.625 of the 2^-49 step between
// doubles there. It therefore rounds to the double just under 10 and not to 10 itself, so a draw
// below one times 10 stays within 0 to 9.
INSTANTIATE_TEST_SUITE_P(Table, TruncToInt16Test,
                         ::testing::ValuesIn(std::vector<IntCase>{
                             {9.99, 9},
                             {(1 - 0x1p-53) * 10, 9},  // the largest draw times 10
                             {-9.99, -9},
                             {0, 0},
                             {1e9, 32767},
                             {-1e9, -32768},
                             {kNaN, -32768},
                         }));

// -32768 is the case to watch: its positive counterpart does not fit in 16 bits, so the sign
// cannot be dropped by negating within that type.
TEST(IntToTextTest, WritesTheShortestDecimalForm) {
  const std::vector<std::pair<std::int16_t, std::u16string>> cases = {
      {0, u"0"}, {5, u"5"}, {100, u"100"}, {-1, u"-1"}, {32767, u"32767"}, {-32768, u"-32768"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(IntToText(value), text) << "value " << value;
}

// 32766 + 1 reaches the limit exactly; the next two sums would pass it and must stay there.
TEST(SaturatingAddTest, StopsAtTheRangeLimitsInsteadOfWrapping) {
  EXPECT_EQ(SaturatingAdd(5, 1), 6);
  EXPECT_EQ(SaturatingAdd(32766, 1), 32767);
  EXPECT_EQ(SaturatingAdd(32767, 1), 32767);
  EXPECT_EQ(SaturatingAdd(-32768, -1), -32768);
}

}  // namespace
}  // namespace kadrimo
