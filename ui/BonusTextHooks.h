#pragma once
// How a bonus amount reads for its bonus type (an operator, a percent, seconds...), as the bonus
// model formats it. The bonus type is the player module's enumeration passed as its number (0 is
// none): the interface sits below that module and cannot name the type. Without the bonus model
// an amount shows as its plain short number.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVToolNumber.h"

struct BonusTextHooks : HookSlots<BonusTextHooks> {
  // The text starts with colourPrefix (a rich-text colour tag, or empty).
  using DisplayText = std::function<std::string(
      const ZVDouble& amount, int bonusType, const std::string& colourPrefix, bool showOperator)>;
  SKYREND_SLOT(player, bonusDisplayText, DisplayText) = PlainShortNumber;
  static std::string PlainShortNumber(const ZVDouble& amount, int /*bonusType*/,
                                      const std::string& colourPrefix, bool /*showOperator*/) {
    return colourPrefix + ZVTool::ShowDoubleInShortString(amount, false);
  }
};
