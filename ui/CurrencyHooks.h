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

  SKYREND_SLOT(player, diamonds, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(player, challengeCurrency, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(player, seasonalRelics, std::function<ZVDouble()>) = [] { return ZVDouble(); };
  // The new amount.
  SKYREND_SLOT(player, connectDiamondsChanged, Connect<int>) = NoConnection<int>;
  // The new total and the amount added.
  SKYREND_SLOT(player, connectChallengeCurrencyChanged, Connect<int, int>) = NoConnection<int, int>;
  // The new amount.
  SKYREND_SLOT(player, connectSeasonalRelicsChanged,
               Connect<const ZVDouble&>) = NoConnection<const ZVDouble&>;
};
