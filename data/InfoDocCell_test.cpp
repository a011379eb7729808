#include "data/InfoDocCell.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(InfoDocCell, Integers) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"7", true, 7},          {" 7 ", true, 7},     {"+7", true, 7},
               {"-12", true, -12},      {"7.5", false, 0},    {"1e6", false, 0},
               {"", false, 0},          {"2147483648", false, 0}, {"++1", false, 0},
               {"0x10", false, 0},      {"1,000", false, 0}};
  for (const auto& c : cases) {
    int value = 0;
    std::string failure;
    EXPECT_EQ(InfoDocCell::Convert(c.text, value, failure), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      EXPECT_FALSE(failure.empty()) << c.text;
    }
  }
}

TEST(InfoDocCell, Reals) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"1e15", true, 1e15},   {"0.5", true, 0.5},        {" -2.5E-1 ", true, -0.25},
               {"1,000.5", true, 1000.5}, {".5", true, 0.5},      {"1.5,0", false, 0},
               {"abc", false, 0},      {"inf", false, 0},         {"0x1p3", false, 0},
               {"", false, 0},         {"1e999", true, INFINITY}, {"Infinity", true, INFINITY}};
  for (const auto& c : cases) {
    double value = 0;
    std::string failure;
    EXPECT_EQ(InfoDocCell::Convert(c.text, value, failure), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  float single = 0;
  std::string failure;
  EXPECT_TRUE(InfoDocCell::Convert("0.66", single, failure));
  EXPECT_EQ(single, 0.66f);
}

TEST(InfoDocCell, Booleans) {
  for (const char* yes : {"True", "true", " TRUE "}) {
    bool value = false;
    std::string failure;
    EXPECT_TRUE(InfoDocCell::Convert(yes, value, failure)) << yes;
    EXPECT_TRUE(value);
  }
  for (const char* bad : {"1", "yes", ""}) {
    bool value = true;
    std::string failure;
    EXPECT_FALSE(InfoDocCell::Convert(bad, value, failure)) << bad;
  }
}

TEST(InfoDocCell, UnsignedRejectsNegativeAndOverflow) {
  unsigned int value = 0;
  std::string failure;
  EXPECT_TRUE(InfoDocCell::Convert("4294967295", value, failure));
  EXPECT_EQ(value, 4294967295u);
  EXPECT_FALSE(InfoDocCell::Convert("-1", value, failure));
  EXPECT_FALSE(InfoDocCell::Convert("4294967296", value, failure));
}

}  // namespace
