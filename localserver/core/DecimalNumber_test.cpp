#include "localserver/core/DecimalNumber.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(DecimalNumberTest, OnlyDecimalTextsAreNumbers) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"100", 100},     {"-7", -7},        {"2.5", 2.5},       {"1e3", 1000},
      {"1E-1", 0.1},    {"0x64", {}},      {"0X64", {}},       {"inf", {}},
      {"nan", {}},      {" 12", {}},       {"12 ", {}},        {"+5", {}},
      {"", {}},         {"-", {}},         {"1.", {}},         {".5", {}},
      {"1e", {}},       {"1e400", {}},     {"12a", {}},        {"0x1p3", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DecimalNumber::Parse(c.text), c.value);
  }
  EXPECT_EQ(DecimalNumber::Whole(platform::Json("0x64"), 2e9), std::nullopt);
  EXPECT_EQ(DecimalNumber::Whole(platform::Json("64"), 2e9), std::optional<long long>(64));
  EXPECT_EQ(DecimalNumber::Whole(platform::Json(64.5), 2e9), std::nullopt);
  EXPECT_EQ(DecimalNumber::Whole(platform::Json(3e9), 2e9), std::nullopt);
}

}  // namespace
