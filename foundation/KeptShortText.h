#pragma once
// The short text of an amount that one label shows again and again (a buy button's price at each
// change of gold): formatted again only when the amount, the decimals asked for or the
// scientific display changed. Reads as ZVTool::ShowDoubleInShortString(value,
// needToShowSmallDecimals).
#include <cstdint>
#include <string>

#include "foundation/ZVDouble.h"

namespace ZVTool {

class KeptShortText {
 public:
  const std::string& Of(const ZVDouble& value, bool needToShowSmallDecimals = true);

 private:
  std::uint64_t significand_ = 0, exponent_ = 0, minScientific_ = 0;
  unsigned flags_ = 0;  // 0: nothing kept yet
  std::string text_;
};

}  // namespace ZVTool
