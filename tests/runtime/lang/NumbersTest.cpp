#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "runtime/lang/Numbers.hpp"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Numbers, ToInt32TruncatesAndWraps) {
  struct Case {
    double in;
    std::int32_t out;
  };
  const Case cases[] = {
      {2.7, 2},
      {-2.7, -2},
      {-0.9, 0},
      {10.5, 10},
      {2147483647.0, 2147483647},
      {2147483648.0, -2147483648},
      {4294967296.0, 0},
      {4294967297.9, 1},
      {-2147483649.0, 2147483647},
      {1e20, 1661992960},
      {kNaN, 0},
      {kInf, 0},
      {-kInf, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::toInt32(c.in), c.out) << c.in;
  EXPECT_EQ(rt::toUint32(-1.0), 4294967295u);
  EXPECT_EQ(rt::toUint32(4294967296.5), 0u);
}

TEST(Numbers, RoundHalfUp) {
  struct Case {
    double in, out;
  };
  const Case cases[] = {{2.5, 3}, {-2.5, -2}, {2.4999, 2}, {-2.5001, -3}, {0.5, 1}, {-0.5, 0}};
  for (const auto& c : cases) EXPECT_EQ(rt::roundHalfUp(c.in), c.out) << c.in;
}

TEST(Numbers, TextToNumber) {
  struct Case {
    const char* in;
    double out;
  };
  const Case cases[] = {
      {"12", 12},          {"  -3.5 ", -3.5},    {"+7", 7},      {"", 0},
      {"   ", 0},          {".5", 0.5},          {"5.", 5},      {"1e3", 1000},
      {"-1.5E-2", -0.015}, {"0x1F", 31},         {"-0x10", -16}, {"0XfF", 255},
      {"Infinity", kInf},  {"-Infinity", -kInf},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::textToNumber(c.in), c.out) << c.in;
  for (const char* bad : {"abc", "12abc", "1e", "0x", "0xg", "--1", ".", "1 2", "e5", "infinity", "NaN1"})
    EXPECT_TRUE(std::isnan(rt::textToNumber(bad))) << bad;
}

// Decimal texts read as the C library reads them, out to the ends of the range: past the largest
// number is infinite, below the smallest is 0, in between the nearest double.
TEST(Numbers, DecimalTextsReadAsStrtodReadsThem) {
  for (const char* text :
       {"0.1", "78.9", "364", "0.30000000000000004", "123456789012345678901234567890",
        "2.2250738585072011e-308", "4.9e-324", "2e-324", "1e-400", "1.7976931348623157e308",
        "1.7976931348623159e308", "1e400", "000123.4500e+2", "9007199254740993",
        // whole numbers on either side of the digit count read without the general parser
        "0", "007", "999999999999999", "9999999999999999", "123456789012345"}) {
    EXPECT_EQ(rt::textToNumber(text), std::strtod(text, nullptr)) << text;
    EXPECT_EQ(rt::textToNumber(std::string("-") + text), -std::strtod(text, nullptr)) << text;
  }
}

// Short signed numbers with at most a point take a shorter road than the general reader; the value,
// down to the last bit and the sign of a zero, is the same either way, and anything around or
// after the digits goes the long way.
TEST(Numbers, PlainNumbersReadBitForBitAsTheGeneralReaderReadsThem) {
  struct Case {
    const char* in;
    double out;
  };
  const Case cases[] = {
      {"0", 0},
      {"-0", -0.0},
      {"+0", 0},
      {" -0", -0.0},
      {"+5", 5},
      {"-5", -5},
      {"007", 7},
      {"-2147483648", -2147483648.0},
      {"999999999999999", 999999999999999.0},
      {"-999999999999999", -999999999999999.0},
      {"9007199254740993", 9007199254740992.0},  // past 15 digits: rounded to the nearest double
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"1e3", 1000},
      {"5.", 5},
      {".5", 0.5},
      {"-.5", -0.5},
      {"-0.0", -0.0},
      {"0.25", 0.25},
      {"0.1", 0.1},
      {"-78.9", -78.9},
      {"0.3", 0.3},
      {"123456789012.345", 123456789012.345},
      {".000000000000001", 1e-15},
      {"0.000000000000001", 1e-15},              // 16 digits
      {"1234567890123.456", 1234567890123.456},  // 16 digits
      {"9007199254.7409934", 9007199254.7409934},
      {" 5", 5},
      {"5\t", 5},
      {"0x10", 16},
      {"-0x10", -16},
      {"", 0},
  };
  const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
  for (const auto& c : cases) EXPECT_EQ(bits(rt::textToNumber(c.in)), bits(c.out)) << c.in;
  for (const char* bad :
       {"+", "-", ".", "-.", "1.2.3", "..5", "+-1", "-+1", "1-", "1+1", "5 5", "\xb5", "1\xb5",
        "\x01"
        "2",
        "٣"})
    EXPECT_TRUE(std::isnan(rt::textToNumber(bad))) << bad;
  // The text ends at its size, not at a NUL.
  EXPECT_EQ(rt::textToNumber(std::string_view("12", 1)), 1);
  EXPECT_TRUE(
      std::isnan(rt::textToNumber(std::string_view("1\0"
                                                   "2",
                                                   3))));
}

TEST(Numbers, TextToInt) {
  struct Case {
    const char* in;
    std::int32_t out;
  };
  const Case cases[] = {{"12.7", 12}, {"-12.7", -12},    {"abc", 0}, {"", 0},
                        {"0x1F", 31}, {"4294967297", 1}, {"1", 1}};
  for (const auto& c : cases) EXPECT_EQ(rt::textToInt(c.in), c.out) << c.in;
}

TEST(Numbers, NumberToText) {
  struct Case {
    double in;
    const char* out;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-1, "-1"},
      {1.5, "1.5"},
      {0.1, "0.1"},
      {100, "100"},
      {0.1 + 0.2, "0.30000000000000004"},
      {123456789012, "123456789012"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {1e20, "100000000000000000000"},
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {1.25e-7, "1.25e-7"},
      {-0.5, "-0.5"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {2147483647, "2147483647"},
      {1.0 / 3, "0.3333333333333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::numberToText(c.in), c.out) << c.out;
  EXPECT_EQ(rt::numberToText(std::int32_t{-5}), "-5");
}

TEST(Numbers, NumberToTextReadsBack) {
  for (double v : {0.1, 1.0 / 7, 123.456, -9.87e-12, 6.02e23, 5e-324, 1.7976931348623157e308})
    EXPECT_EQ(rt::textToNumber(rt::numberToText(v)), v) << rt::numberToText(v);
}

}  // namespace
