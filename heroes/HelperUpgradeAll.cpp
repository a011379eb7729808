// Spending the gold on every hero at once: the start-up run after a prestige, the automatic
// buyer and the make-it-rain perk. During a run the buy amounts are the maximum and the delayed
// refreshes wait longer, so the many purchases are gathered into few recomputations.
#include <algorithm>

#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "heroes/HelperHooks.h"
#include "heroes/HelperModel.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"

namespace {
constexpr const char* kAutoUpgradeLoop = "DoAutoUpgradeLoop";
// How often the loop looks at the clock, not how often it buys: the spacing between runs comes
// from the bonus read in DoAutoUpgradeLoop.
constexpr float kAutoUpgradeInterval = 0.1f;
}  // namespace

// Challenge mode passes before the other checks. Elsewhere the server switch must be on, and then
// either the stage or the hook's unlock is enough; without a player the stage counts as 0.
bool HelperModel::CanUpgradeAllHelpers() const {
  if (ZVConst::IsInChallengeMode()) return true;
  if (!ServerVarsModel::upgradeAllHelperOnPrestige) return false;
  PlayerModel* player = PlayerModel::instance();
  int stage = player ? player->GetMaxStageReached() : 0;
  return stage >= ServerVarsModel::upgradeAllHelperStageRequirement ||
         HelperHooks::Get().isAutoUpgradeUnlocked();
}

void HelperModel::GameLoadedHandler() {
  // A challenge join switches the buyer on before the start-up run, so the last line, which
  // applies the stored flag, keeps it on.
  if (HelperHooks::Get().isChallengeJoin()) ToggleAutoUpgrade(true);
  StartPathOfConvenientAutoUpgrading();
  ToggleAutoUpgrade(IsAutoUpgradeOn);
}

void HelperModel::StartPathOfConvenientAutoUpgrading() {
  // Read now because TryUpgradeAllHelpers clears hasPrestiged, while the callback may run many
  // frames later.
  const bool afterPrestige = hasPrestiged;
  TryUpgradeAllHelpers([afterPrestige] {
    if (afterPrestige) {
      if (PlayerModel* player = PlayerModel::instance()) player->mana().RefillMana();
    }
    HelperHooks::Get().afterStartupUpgradeAll(afterPrestige);
  });
}

void HelperModel::TryUpgradeAllHelpers(std::function<void()> completion) {
  const bool join = ZVConst::IsInChallengeMode() && HelperHooks::Get().isChallengeJoin();
  if (join || HasNoHelpersUnlocked() || hasPrestiged || HelperHooks::Get().didDownloadProgress()) {
    // Cleared even when no run follows, so one prestige gives one attempt.
    hasPrestiged = false;
    if (CanUpgradeAllHelpers()) {
      OptionsController* options = OptionsController::instance();
      if (!canUpgradeAllHelpersAlertShown) {
        // The first eligible attempt turns the option back on and shows the alert. Later attempts
        // respect a player who has switched it off.
        canUpgradeAllHelpersAlertShown = true;
        if (options && options->upgradeAllHelpersOff) options->SetUpgradeAllHelpers(true);
        if (!ZVConst::IsInChallengeMode()) {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel("UPGRADE_ALL_HELPERS_TITLE", "UPGRADE_ALL_HELPERS_DESC");
          }
        }
      }
      if (!options || !options->upgradeAllHelpersOff) {
        UpgradeAllHelpers(join, false, std::move(completion));
        return;
      }
    }
  }
  // No run was started, so the caller's follow-up happens right away.
  if (completion) completion();
}

void HelperModel::UpgradeAllHelpers(bool isCTJoin, bool reverseOrder,
                                    std::function<void()> completion) {
  // A call during a run is dropped together with its completion, and LastAutoUpgradeTime stays as
  // it was.
  if (upgradeAllRunning_) return;
  upgradeAllRunning_ = true;
  AutoUpgradeStatusChangedDelegate.Invoke(true, reverseOrder);
  upgradeAllRoutine_ = StartRoutine(UpgradeAllRoutine(isCTJoin, reverseOrder, std::move(completion)));
  // The automatic buyer's interval is counted from the start of a run, not from its end.
  LastAutoUpgradeTime = ZVTime::currentTimeUTC();
}

platform::Routine HelperModel::UpgradeAllRoutine(bool isCTJoin, bool reverseOrder,
                                                 std::function<void()> completion) {
  // Ids, not records: a prestige during a frame wait rebuilds the records.
  std::vector<HelperID> order;
  for (HelperInfo* info : allHelperInfoSorted) order.push_back(info->ID);
  auto find = [this](HelperID id) -> HelperInfo* {
    auto it = allHelperInfos.find(id);
    return it == allHelperInfos.end() ? nullptr : it->second.get();
  };
  refreshDelaySeconds = refreshDelaySecondsUpgradeAllHelpers;
  co_await platform::NextFrame{};
  PlayerModel* player = PlayerModel::instance();
  const ZVDouble originalBudget = player ? player->wallet().gold : ZVDouble::Zero;
  // On a challenge join each position in the order has its own purse, starting with the whole
  // budget.
  std::vector<ZVDouble> budgets(isCTJoin ? order.size() : 0, originalBudget);
  int maxAscension = 1;
  // Finds the first ascension whose full cost is beyond the starting gold for at least one hero.
  // If all can pay for 1 and 2 but one cannot pay for 3, the result is 3 and the passes below run
  // from 0 to 3.
  for (;; ++maxAscension) {
    bool affordable = !order.empty();
    for (HelperID id : order) {
      HelperInfo* info = find(id);
      if (!info || originalBudget < info->GetFullUpgradeCost(maxHelperLevel_, maxAscension)) {
        affordable = false;
        break;
      }
    }
    // Unlimited gold affords every ascension; the passes stop at a sane bound then.
    if (!affordable || maxAscension >= 1000) break;
  }
  maxAscension = std::max(maxAscension, 2);
  int processed = 0;
  const int count = static_cast<int>(order.size());
  for (int b = 0; b <= maxAscension; ++b) {
    // With a maximum of 2 the passes go 0, 1, 2, or in reverse 2, 1, 0 with the heroes also taken
    // from last to first.
    const int passAscension = reverseOrder ? maxAscension - b : b;
    for (int j = 0; j < count; ++j) {
      const int position = reverseOrder ? count - 1 - j : j;
      HelperInfo* info = find(order[static_cast<size_t>(position)]);
      if (!info) continue;
      player = PlayerModel::instance();
      // The hero's own purse goes into the wallet before the purchase, and what is left is stored
      // again for its next pass.
      if (isCTJoin && player) player->wallet().SetGold(budgets[static_cast<size_t>(position)]);
      bool bought = AutoBuyPerformHeroUpgrade(info, passAscension);
      if (isCTJoin && player) budgets[static_cast<size_t>(position)] = player->wallet().gold;
      // Only the first maxAscensionAnimations visits may wait a frame, and only if they bought
      // something. The remaining visits run without a pause.
      const bool animate = processed < ServerVarsModel::maxAscensionAnimations && bought;
      ++processed;
      if (animate) co_await platform::NextFrame{};
    }
  }
  player = PlayerModel::instance();
  if (player) {
    // A join gets its gold back in full. Otherwise the wallet is topped up to a share of the
    // starting gold: with 1000 gold and a share of 0.1, an ending balance of 40 becomes 100 and
    // one of 300 stays.
    if (isCTJoin) {
      player->wallet().SetGold(originalBudget);
    } else {
      ZVDouble refund = originalBudget * ZVDouble(static_cast<double>(ServerVarsModel::upgradeAllHelperRefundPercent));
      if (player->wallet().gold < refund) player->wallet().SetGold(refund);
    }
  }
  co_await platform::NextFrame{};
  RefreshAllHelperDPS(true);
  co_await platform::NextFrame{};
  AutoUpgradeStatusChangedDelegate.Invoke(false, reverseOrder);
  // The run still counts as running here, so a completion that calls UpgradeAllHelpers is ignored.
  if (completion) completion();
  refreshDelaySeconds = refreshDelaySecondsDefault;
  upgradeAllRunning_ = false;
  upgradeAllRoutine_ = {};
}

bool HelperModel::AutoBuyPerformHeroUpgrade(HelperInfo* info, int currentAscension) {
  if (!info) return false;
  // A pass below the hero's ascension buys skills only; levels are bought once the pass number has
  // caught up with it.
  if (currentAscension < info->ascensionLevel) return TryBuyAllSkills(info, true);
  const bool atMax = info->level >= maxHelperLevel_;
  info->RefreshUpgradeUIAmounts(atMax);
  PlayerModel* player = PlayerModel::instance();
  if (!player || player->wallet().gold < info->upgradeCost || info->upgradeLevel < 1) {
    return TryBuyAllSkills(info, true);
  }
  // Ascending waits until the levels after it are known to be affordable, so a hero at the maximum
  // is not reset without gold to level again. atMax was read earlier because ascending changes the
  // level.
  if (atMax) AscendHelper(info, true);
  UpgradeHelper(info->ID, info->upgradeLevel, true);
  TryBuyAllSkills(info, true);
  return true;
}

bool HelperModel::HasAutoBuyBonus() const {
  return GetBonus(BonusType::AutoBuyHeroes) > ZVDouble::Zero;
}

void HelperModel::StartAutoUpgradeLoop() {
  InvokeRepeating(kAutoUpgradeLoop, 0.0f, kAutoUpgradeInterval, [this] { DoAutoUpgradeLoop(); });
}

void HelperModel::ToggleAutoUpgrade(bool isEnabled) {
  IsAutoUpgradeOn = isEnabled;
  AutoUpgradeToggledDelegate.Invoke(isEnabled);
  // Cancelling first keeps repeated toggles from stacking loops. Without the bonus the flag stays
  // on, but no loop starts.
  CancelInvoke(kAutoUpgradeLoop);
  if (isEnabled && HasAutoBuyBonus()) StartAutoUpgradeLoop();
}

void HelperModel::DoAutoUpgradeLoop() {
  double seconds = static_cast<double>(GetBonus(BonusType::AutoBuyHeroes));
  // The bonus value is the interval in seconds: with 30, a poll starts the next run once more than
  // 30 seconds have passed since the last start.
  if (ZVTime::currentTimeUTC() > LastAutoUpgradeTime.AddSeconds(seconds)) {
    UpgradeAllHelpers(false, true, {});
  }
}

// Unlike ToggleAutoUpgrade this leaves IsAutoUpgradeOn unchanged and does not ask HasAutoBuyBonus
// before starting the loop.
void HelperModel::MakeItRainChangedHandler(bool enabled) {
  CancelInvoke(kAutoUpgradeLoop);
  if (IsAutoUpgradeOn && enabled) {
    StartAutoUpgradeLoop();
    AutoUpgradeToggledDelegate.Invoke(IsAutoUpgradeOn);
  }
}
