// Amounts and enums convert to JSON only where their conversion headers are included; anywhere
// else a conversion must fail to compile, since the JSON library would otherwise write an amount
// through its string conversion (six decimals) and an enum as its number.
#include <gtest/gtest.h>

#include <type_traits>

#include "foundation/EnumNames.h"
#include "foundation/ZVDouble.h"
#include "platform/net/Json.h"

ZV_ENUM_SEQUENTIAL(UnconvertedColour, Red, Green)

namespace {

template <typename T>
constexpr bool kReadable = requires(const platform::Json& j) { j.template get<T>(); };

TEST(JsonConversionHeaders, AmountsAndEnumsNeedThem) {
  static_assert(!std::is_constructible_v<platform::Json, ZVDouble>);
  static_assert(!std::is_constructible_v<platform::Json, UnconvertedColour>);
  static_assert(!kReadable<ZVDouble>);
  static_assert(!kReadable<UnconvertedColour>);
  static_assert(kReadable<int> && std::is_constructible_v<platform::Json, double>);
  SUCCEED();
}

}  // namespace
