#pragma once
// The player's currencies as the counters read them: the amounts and their changed events. The
// player model fills these; the defaults stand for a game without one (nothing owned, no events).
// Whether the game runs a challenge tournament is ZVConst::IsInChallengeMode, which the
// tournament model already answers.
#include <functional>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

struct CurrencyHooks : HookSlots<CurrencyHooks> {
  template <typename... Args>
  using Connect = std::function<platform::Connection(std::function<void(Args...)>)>;
  template <typename... Args>
  static platform::Connection NoConnection(std::function<void(Args...)>) {
    return {};
  }

  std::function<int()> diamonds = [] { return 0; };
  std::function<int()> challengeCurrency = [] { return 0; };
  std::function<ZVDouble()> seasonalRelics = [] { return ZVDouble(); };
  // The new amount.
  Connect<int> connectDiamondsChanged = NoConnection<int>;
  // The new total and the amount added.
  Connect<int, int> connectChallengeCurrencyChanged = NoConnection<int, int>;
  // The new amount.
  Connect<const ZVDouble&> connectSeasonalRelicsChanged = NoConnection<const ZVDouble&>;
};
