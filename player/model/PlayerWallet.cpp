// Gold, diamonds and relics.
#include "player/model/PlayerWallet.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelModel.h"

namespace {

// The player model's alerts (a refused spend, counters out of step with the server) open through
// the panel model.
const bool kAlertsFilled = [] {
  // The panel model is looked up at each alert and not when the slot is filled, since this runs
  // during static initialization. An alert raised while no panel model exists is dropped.
  PlayerHooks::Get().openAlert = [](const std::string& title, const std::string& description) {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, description);
  };
  // The value has no meaning of its own; it gives the constant an initializer, and running that
  // initializer is what fills the slot.
  return true;
}();

constexpr const char* kLog = "PlayerModel";
// The identifier the active skills post their running-skills gold factor under.
constexpr const char* kGoldPerRunningSkillBonusId = "GoldPerRunningSkillBonus";

bool IsTestMode() {
  return ServerVarHooks::Get().isTestMode();
}

// Counters are ints; a sum that would pass the range stays at its edge.
int SaturatingAdd(int a, int b) {
  // The sum is formed in 64 bits because signed int overflow is undefined. INT_MAX plus 1
  // therefore stays INT_MAX instead of turning negative.
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// An entry that is present but null counts as missing. The order of the tests matters: reading a
// constant JSON object by a key it lacks is undefined, so contains() has to come before the
// brackets.
bool HasKey(const platform::Json* dict, const char* key) {
  return dict && dict->is_object() && dict->contains(key) && !(*dict)[key].is_null();
}

}  // namespace

// Gold.

void PlayerWallet::AddGold(const ZVDouble& amount) {
  // NaN needs its own test, because an ordinary comparison with NaN is false and would let it
  // through. Zero is accepted.
  if (amount < ZVDouble::Zero || ZVDouble::IsNaN(amount)) {
    platform::LogError(kLog, "Call SpendGold if you want to spend!!!");
    return;
  }
  GameFacts::Get().addAchievementProgress("CollectGold", static_cast<double>(amount));
  gold += amount;
  // Counts income only: neither SpendGold nor SetGold touches it.
  goldSincePrestige += amount;
  // Income asks for the slow refresh, while SpendGold and SetGold ask for the ordinary one.
  // Setting a flag many times in a burst costs nothing extra.
  player_.needSlowRefreshGoldChanged = true;
}

// Returns true only when the gold was taken. On false the balance is unchanged and no event is
// sent.
bool PlayerWallet::SpendGold(const ZVDouble& amount) {
  // A negative spend would be income that bypasses AddGold.
  if (ZVDouble::IsNaN(amount) || amount < ZVDouble::Zero) {
    platform::LogError(kLog, "SpendGold: refusing the amount " + amount.ToString());
    return false;
  }
  // A balance a hair short of the price still pays if the two agree after rounding, so a price
  // shown as affordable is not refused over the last digits. The subtraction can then fall below
  // zero, which ValidateGold has to correct before anyone is told the new balance.
  if (!(gold >= amount) &&
      !ZVDouble::SignificantRoundedEqual(gold, amount, 2, MidpointRounding::ToEven)) {
    return false;
  }
  ZVDouble before = gold;
  gold -= amount;
  ValidateGold();
  player_.needRefreshGoldChanged = true;
  GoldSpentDelegate.Invoke(before, gold);
  return true;
}

// Replaces the balance instead of adding to it: no achievement progress and no change to
// goldSincePrestige. An amount above maxGold is cut down to it.
void PlayerWallet::SetGold(const ZVDouble& amount) {
  if (amount < ZVDouble::Zero || ZVDouble::IsNaN(amount)) {
    platform::LogError(kLog, "Call SpendGold if you want to spend!!!");
    return;
  }
  gold = amount;
  ValidateGold();
  player_.needRefreshGoldChanged = true;
}

// Forces the gold into the range from 0 to maxGold. The result tells whether it was already in
// range, so false means it has just been corrected, not that the call failed.
bool PlayerWallet::ValidateGold() {
  if (gold < ZVDouble::Zero) {
    gold = ZVDouble(0);
    return false;
  }
  if (gold > ServerVarsModel::maxGold) {
    gold = ServerVarsModel::maxGold;
    return false;
  }
  return true;
}

// A power curve over the stage with a lower limit. With a slope of 2, an exponent of 1.5 and a
// minimum of 50, stage 100 gives 2 x 1000 = 2000, while stage 4 gives only 16 and so returns 50.
ZVDouble PlayerWallet::GetStageScaleGoldAmount(int stage) {
  float scaled = ServerVarsModel::stageScaleSlope *
                 std::pow(static_cast<float>(stage), ServerVarsModel::stageScaleExpo);
  return ZVDouble(std::max(ServerVarsModel::stageScaleMinAmount, scaled));
}

// Takes the largest of four sources at the stage, then restates it as if the maximum number of
// active skills were running. The midas factor is applied here to the treasure and boss drops
// only; the fairy and pet amounts are used as their hooks return them.
ZVDouble PlayerWallet::GetLargestGoldSourceAmount(int stage) {
  const PlayerHooks& hooks = PlayerHooks::Get();
  BonusModel* bonuses = BonusModel::instance();
  const ZVDouble midas = bonuses ? bonuses->GetBonus(BonusType::HandOfMidasSkillAmount) : ZVDouble(1);
  // Without a bonus model this is 0, which the next step raises to a single monster.
  const double countBonus =
      bonuses ? static_cast<double>(bonuses->GetBonus(BonusType::MultiMonstersMaxCount)) : 0.0;
  // The clamp comes before the cast because converting a double outside the int range is
  // undefined. A bonus of 2.7 counts as 2, and 0 still gives 1.
  const int count = std::max(1, static_cast<int>(std::clamp(countBonus, 0.0, 1e6)));
  ZVDouble largest = hooks.treasureGoldDrop(stage, count) * midas;
  largest = ZVDouble::Max(largest, hooks.bossGoldDrop(stage) * midas);
  largest = ZVDouble::Max(largest, hooks.fairyGold(stage));
  largest = ZVDouble::Max(largest, hooks.petMidasGold(stage));
  // Without bonuses there is no running-skills factor to exchange.
  if (bonuses == nullptr) return largest;
  // The running skills' present gold factor is taken out and the one of every skill running
  // put in its place.
  ZVDouble running = bonuses->GetBonusFromModifierID(kGoldPerRunningSkillBonusId, BonusType::GoldAll);
  // A factor of zero or less is replaced by 1, which keeps the division below from dividing by
  // zero.
  if (running <= ZVDouble::Zero) running = ZVDouble::One;
  // If the present factor is 4, the factor per skill 2 and the maximum count 6, a largest source
  // of 400 becomes 400 / 4 x 64 = 6400.
  return largest / running *
         ZVDouble::Pow(bonuses->GetBonus(BonusType::GoldPerRunningActiveSkill),
                       ServerVarsModel::maxGoldPerActiveSkillCount);
}

ZVDouble PlayerWallet::GetLargestGoldSourceAmount() {
  return GetLargestGoldSourceAmount(GameFacts::Get().currentStage());
}

// Diamonds.

int PlayerWallet::GetDiamondsReceived() const {
  // The four counters are added in 64 bits and limited once at the end.
  long long sum = static_cast<long long>(diamondReceivedLocal) + diamondReceivedAchievement +
                  diamondReceivedFairy + diamondReceivedServer;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int PlayerWallet::GetDiamondsSpent() const {
  return SaturatingAdd(diamondSpentLocal, diamondSpentServer);
}

// The balance is derived from the six counters on each call and not stored. It shows 0 when more
// was spent than received, but the counters keep the gap: 10 received and 15 spent shows 0, and 8
// more received then shows 3. The sum is taken over the raw counters because the two getters above
// limit their results first.
int PlayerWallet::Diamonds() const {
  long long balance = static_cast<long long>(diamondReceivedLocal) + diamondReceivedAchievement +
                      diamondReceivedFairy + diamondReceivedServer - diamondSpentLocal -
                      diamondSpentServer;
  return static_cast<int>(std::clamp<long long>(balance, 0, INT_MAX));
}

// Raises the counter that belongs to the type, which keeps each source separately comparable with
// the server. A negative amount is refused, with an alert in test mode only, and zero sends no
// event.
void PlayerWallet::AddDiamonds(int amount, DiamondTransactionType type) {
  if (amount < 0) {
    if (IsTestMode()) PlayerHooks::Get().openAlert("Can't add negative diamond!!", "");
    return;
  }
  if (amount == 0) return;
  switch (type) {
    case DiamondTransactionType::Server: diamondReceivedServer = SaturatingAdd(diamondReceivedServer, amount); break;
    case DiamondTransactionType::Local: diamondReceivedLocal = SaturatingAdd(diamondReceivedLocal, amount); break;
    case DiamondTransactionType::Achievement:
      diamondReceivedAchievement = SaturatingAdd(diamondReceivedAchievement, amount);
      break;
    case DiamondTransactionType::Fairy: diamondReceivedFairy = SaturatingAdd(diamondReceivedFairy, amount); break;
    // Challenge currency is no part of the diamond balance, so no counter moves.
    case DiamondTransactionType::ChallengeCurrency: break;
  }
  DiamondChangedDelegate.Invoke(Diamonds());
}

// Does not check the balance: the caller has to have done so, as CheckEnoughDiamondsThenSpend
// does. Spending raises a spent counter and leaves the received ones alone.
void PlayerWallet::SpendDiamonds(int amount, DiamondTransactionType type) {
  if (amount < 0) {
    if (IsTestMode()) PlayerHooks::Get().openAlert("Can't spend negative diamond!!", "");
    return;
  }
  if (amount == 0) return;
  switch (type) {
    case DiamondTransactionType::Server: diamondSpentServer = SaturatingAdd(diamondSpentServer, amount); break;
    case DiamondTransactionType::Local: diamondSpentLocal = SaturatingAdd(diamondSpentLocal, amount); break;
    default: break;
  }
  DiamondChangedDelegate.Invoke(Diamonds());
}

// Grows by five icons for every factor of ten: 1 diamond gives 1 icon, 10 give 6, 100 give 11, and
// from 100000 on the limit of 25 holds. The result is at least 1, so the caller can divide by it.
int PlayerWallet::DiamondIconCount(int amount) {
  if (amount < 1) return 1;
  int icons = static_cast<int>(std::floor(5.0 * std::log10(static_cast<double>(amount)))) + 1;
  return std::clamp(icons, 1, 25);
}

// Sends the amount off as flying icons, with the counter left to change on arrival. It is split
// into a bulk that divides evenly among the icons and a rest on one more icon: 100 diamonds make
// 11 icons of 9 each, which is 99, and a rest of 1.
void PlayerWallet::AddDiamondsWithAnimation(int amount, DiamondTransactionType type, float x,
                                            float y) {
  if (amount < 0) {
    if (IsTestMode()) PlayerHooks::Get().openAlert("Can't add negative diamond!!", "");
    return;
  }
  if (amount == 0) return;
  // Nothing has been credited at this point, so listeners receive the balance as it was.
  DiamondChangedDelegate.Invoke(Diamonds());
  const int icons = DiamondIconCount(amount);
  const int bulk = icons * (amount / icons);
  const int rest = amount % icons;
  PlayerHooks& hooks = PlayerHooks::Get();
  // Without a queue nothing flies, so the amount is credited as it would be on arrival.
  auto credit = [this, type](int part) {
    // The rest is 0 when the amount divides evenly.
    if (part <= 0) return;
    // During a challenge game the amount becomes challenge currency, whatever type was passed.
    if (ZVConst::IsInChallengeMode()) {
      player_.currencies().AddChallengeCurrency(part);
    } else {
      AddDiamonds(part, type);
    }
  };
  // The two parts are handled separately, so if only one of them could be queued, just the other
  // is credited at once.
  if (!hooks.flyDiamonds(bulk, icons, type, x, y)) credit(bulk);
  if (!hooks.flyDiamonds(rest, 1, type, x, y)) credit(rest);
}

bool PlayerWallet::CheckEnoughDiamonds(int needed) const {
  return Diamonds() >= needed;
}

// Opens the funding panel as a side effect when the balance falls short; CheckEnoughDiamonds gives
// the same answer without it.
bool PlayerWallet::CheckEnoughDiamondsShowPanel(int needed) {
  if (Diamonds() >= needed) return true;
  if (IsTestMode()) {
    platform::LogInfo(kLog, "Not enough diamond. Need " + std::to_string(needed - Diamonds()) +
                                " more.");
  }
  PlayerHooks::Get().openDiamondFundingPanel();
  return false;
}

// Nothing is charged when the result is false. The flag only chooses whether a shortage also opens
// the funding panel.
bool PlayerWallet::CheckEnoughDiamondsThenSpend(int needed, DiamondTransactionType type,
                                                bool showFundingPanel) {
  bool enough = showFundingPanel ? CheckEnoughDiamondsShowPanel(needed) : CheckEnoughDiamonds(needed);
  if (!enough) return false;
  SpendDiamonds(needed, type);
  return true;
}

// A refund takes back spending and does not count as income. The counter stops at 0, so refunding
// 8 of 5 spent gives back 5, and a negative count changes nothing.
void PlayerWallet::RefundDiamondSpentServer(int count) {
  diamondSpentServer = std::max(0, diamondSpentServer - std::max(0, count));
  DiamondChangedDelegate.Invoke(Diamonds());
}

void PlayerWallet::RefundDiamondSpentLocal(int count) {
  diamondSpentLocal = std::max(0, diamondSpentLocal - std::max(0, count));
  DiamondChangedDelegate.Invoke(Diamonds());
}

// Sends no event, unlike the refunds, so a caller that wants the display to follow has to announce
// the change.
void PlayerWallet::SetDiamondSpentServer(int count) {
  diamondSpentServer = std::max(0, count);
}

// With animation only an increase flies, as the difference to the present counter. A lower or
// equal count, or a call without animation, is written directly.
void PlayerWallet::SetDiamondReceivedServer(int count, bool withAnimation) {
  // Kept because the branches below may change the counter before the final comparison.
  const int old = diamondReceivedServer;
  if (withAnimation && diamondReceivedServer < count) {
    AddDiamondsWithAnimation(count - diamondReceivedServer, DiamondTransactionType::Server);
  } else {
    diamondReceivedServer = count;
  }
  if (count != old) DiamondChangedDelegate.Invoke(Diamonds());
}

void PlayerWallet::SetDiamondReceivedAchievement(int count) {
  diamondReceivedAchievement = count;
}

void PlayerWallet::SetDiamondReceivedFairy(int count) {
  diamondReceivedFairy = count;
}

void PlayerWallet::SyncDiamondsToServer(const ServerResponse& response, bool showDiamondFlying,
                                        bool showPanel, bool isCTCurrencySync) {
  SyncDiamondsToServer(&response.GetData(), showDiamondFlying, showPanel, isCTCurrencySync);
}

// Brings the diamond counters in line with a server reply. Keys the reply lacks leave their
// counters as they are. The order matters: flying diamonds are collected first, differences are
// worked out against the old counters, and only then are the server counters overwritten.
void PlayerWallet::SyncDiamondsToServer(const platform::Json* dict, bool showDiamondFlying,
                                        bool showPanel, bool isCTCurrencySync) {
  using ZVTool::GetValueOrDefault;
  PlayerHooks& hooks = PlayerHooks::Get();
  // Diamonds still in flight are not in their counter yet, so without this step they would look
  // like new income further down.
  hooks.collectFlyingDiamonds();
  if (!dict || !dict->is_object()) {
    platform::LogError(kLog, "Cannot sync diamonds: no reply data");
    return;
  }
  if (HasKey(dict, "diamond_received_fairy")) {
    diamondReceivedFairy = GetValueOrDefault<int>("diamond_received_fairy", dict, diamondReceivedFairy);
  }
  const bool challenge = ZVConst::IsInChallengeMode();
  // While a challenge game runs or the account is being switched, the reply must not overwrite the
  // local and achievement counters. The reward panel is held back as well.
  const bool localOwnedElsewhere = challenge || hooks.isAccountSwitching();
  if (!localOwnedElsewhere) {
    // The server's figures win here even when they are lower than the device's.
    diamondSpentLocal = GetValueOrDefault<int>("diamond_spent_local", dict, diamondSpentLocal);
    diamondReceivedLocal =
        GetValueOrDefault<int>("diamond_received_local", dict, diamondReceivedLocal);
    if (HasKey(dict, "diamond_received_achievement")) {
      // The achievement counter only rises: with 8 on the device and 5 in the reply it stays 8.
      diamondReceivedAchievement = std::max(
          diamondReceivedAchievement,
          GetValueOrDefault<int>("diamond_received_achievement", dict, diamondReceivedAchievement));
    }
  } else {
    showPanel = false;
  }
  // A missing key falls back to the device's own counter, so it shows up neither as a difference
  // nor as a reward.
  const int a = GetValueOrDefault<int>("diamond_received_server", dict, diamondReceivedServer);
  const int b = GetValueOrDefault<int>("diamond_spent_server", dict, diamondSpentServer);
  // Salvage diamonds paid ahead of their batch keep the device ahead of this reply until the
  // batch's own reply counts them.
  const long long unconfirmed = std::max(0, hooks.unconfirmedSalvageDiamonds());
  // With 100 in the reply and 20 unconfirmed, a device at 120 is merely ahead, while one at 121 is
  // treated as out of step.
  const bool aheadBySalvages = a < diamondReceivedServer &&
                               diamondReceivedServer <= static_cast<long long>(a) + unconfirmed;
  // A reply behind the device gives 0 here, not a negative income; the mismatch is dealt with
  // separately below.
  const long long income = std::max<long long>(static_cast<long long>(a) - diamondReceivedServer, 0);
  const long long outgo = std::max<long long>(static_cast<long long>(b) - diamondSpentServer, 0);
  const int reward = static_cast<int>(std::clamp<long long>(income - outgo, 0, INT_MAX));
  // In a challenge game the counters are compared only when the caller says the reply is about
  // that game's currency.
  if (!challenge || isCTCurrencySync) {
    const bool receivedBehind = a < diamondReceivedServer && !aheadBySalvages;
    const bool spentBehind = b < diamondSpentServer;
    if (receivedBehind) {
      platform::LogError(kLog, "Error: diamondReceivedServer on client: " +
                                   std::to_string(diamondReceivedServer) +
                                   ". diamondReceivedServer on server " + std::to_string(a));
    }
    if (spentBehind) {
      platform::LogError(kLog, "Error: diamondSpentServer on client: " +
                                   std::to_string(diamondSpentServer) +
                                   ". diamondSpentServer on server " + std::to_string(b));
    }
    if (receivedBehind || spentBehind) {
      // Both suffixes can apply, ending in _RECEIVED_SPENT, so a double mismatch has its own text
      // and raises one alert, not two.
      std::string id = "DIAMOND_OUT_OF_SYNC";
      if (receivedBehind) id += "_RECEIVED";
      if (spentBehind) id += "_SPENT";
      hooks.openAlert("DIAMOND_OUT_OF_SYNC_TITLE",
                      LocalizationModel::GetLocalizedStringFormat(
                          "DIAMOND_OUT_OF_SYNC_DESC", LocalizationModel::GetLocalizedString(id)));
    }
  }
  // Must follow the comparisons above, which need the device's old value.
  diamondSpentServer = b;
  // From here the counter holds the server's total, flown in or set: what the server had
  // credited before now is counted.
  ++serverDiamondSyncs_;
  // A counter still at 0 means this device has had no server diamonds so far, so a first sync does
  // not present the account's whole history as a reward. The test has to run before the counter is
  // updated below.
  if (reward > 0 && showPanel && diamondReceivedServer != 0) hooks.openDiamondRewardPanel(reward);
  if (reward > 0 && showDiamondFlying) {
    AddDiamondsWithAnimation(reward, DiamondTransactionType::Server);
  } else if (!aheadBySalvages) {
    // A device that is ahead only through unconfirmed salvages keeps its higher counter; otherwise
    // the reply's figure is taken, even if it is lower.
    diamondReceivedServer = a;
  }
  DiamondChangedDelegate.Invoke(Diamonds());
}

int PlayerWallet::GetMaxLocalDiamond() const {
  // Without a registration there is no date to count from, and so no allowance.
  if (!ServerLoadState::Get().isPlayerRegistered()) return 0;
  double days = std::floor((ZVTime::currentTimeUTC() - PlayerHooks::Get().registeredTime()).TotalDays());
  // A clock set before the registration counts as day 0. The upper limit keeps the cast and the
  // product below within 64 bits.
  days = std::clamp(days, 0.0, 1e8);
  // Only full days count: with a base of 50 and 10 per day, 3.9 days after registration give 50 +
  // 3 x 10 = 80.
  long long total = ServerVarsModel::localDiamondRewardBase +
                    static_cast<long long>(ServerVarsModel::localDiamondRewardInc) *
                        static_cast<long long>(days);
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

// Negative when more was received than the allowance covers, so a caller has to treat anything
// below 1 as nothing to collect.
int PlayerWallet::LocalDiamondsToCollect() const {
  return GetMaxLocalDiamond() - diamondReceivedLocal;
}

// Relics.

ZVDouble PlayerWallet::relics() const {
  // The stored total already includes relics still flying to the counter. They are left out here,
  // so they can be neither shown nor spent before they land.
  return ZVDouble::Max(ZVDouble::Zero, relicsServer - PlayerHooks::Get().relicsInFlight());
}

ZVDouble PlayerWallet::seasonalRelics() const {
  return ZVDouble::Max(ZVDouble::Zero,
                       seasonalRelicsServer - PlayerHooks::Get().seasonalRelicsInFlight());
}

// A refund raises the same counters as income but earns no achievement progress, since those
// relics were counted when they were first collected.
void PlayerWallet::AddRelics(const ZVDouble& amount, bool isRefund) {
  if (amount < ZVDouble::Zero || ZVDouble::IsNaN(amount)) {
    platform::LogError(kLog, "Call SpendRelics if you want to spend!!!");
    return;
  }
  if (!isRefund) {
    GameFacts::Get().addAchievementProgress("CollectRelics", static_cast<double>(amount));
  }
  relicsReceivedServer += amount;
  relicsServer += amount;
  BroadCastRelicsChanged();
}

void PlayerWallet::AddSeasonalRelics(const ZVDouble& amount, bool) {
  if (amount < ZVDouble::Zero || ZVDouble::IsNaN(amount)) {
    platform::LogError(kLog, "Call SpendSeasonalRelics if you want to spend!!!");
    return;
  }
  seasonalRelicsReceivedServer += amount;
  seasonalRelicsServer += amount;
  BroadCastSeasonalRelicsChanged();
}

// The tolerance lets a budget pay when it equals the price except for a rounding difference, as
// when spending the whole balance.
bool PlayerWallet::CanSpendRelics(const ZVDouble& budget, const ZVDouble& amount) {
  return budget > amount || ZVDouble::ApproxEquals(budget, amount, 1e-9);
}

bool PlayerWallet::CanSpendRelics(const ZVDouble& amount) const {
  return CanSpendRelics(relics(), amount);
}

bool PlayerWallet::CanSpendSeasonalRelics(const ZVDouble& amount) const {
  return CanSpendRelics(seasonalRelics(), amount);
}

bool PlayerWallet::SpendRelics(const ZVDouble& amount, bool broadcastChange) {
  // A negative spend would be a free credit.
  if (amount < ZVDouble::Zero || ZVDouble::IsNaN(amount)) {
    platform::LogError(kLog, "SpendRelics: refusing the amount " + amount.ToString());
    return false;
  }
  // The check uses the balance without relics in flight, while the amount is taken from the full
  // stored total, which still holds them.
  if (!CanSpendRelics(relics(), amount)) return false;
  relicsSpentServer += amount;
  relicsServer -= amount;
  // Runs after the subtraction and also turns a slightly negative remainder, which the tolerance
  // above permits, into zero.
  UpdateSpentRelicsBySignifigance();
  // With false, telling the listeners is left to the caller.
  if (broadcastChange) BroadCastRelicsChanged();
  return true;
}

bool PlayerWallet::SpendSeasonalRelics(const ZVDouble& amount, bool broadcastChange) {
  if (amount < ZVDouble::Zero || ZVDouble::IsNaN(amount)) {
    platform::LogError(kLog, "SpendSeasonalRelics: refusing the amount " + amount.ToString());
    return false;
  }
  if (!CanSpendRelics(seasonalRelics(), amount)) return false;
  seasonalRelicsSpentServer += amount;
  seasonalRelicsServer -= amount;
  UpdateSpentSeasonalRelicsBySignifigance();
  if (broadcastChange) BroadCastSeasonalRelicsChanged();
  return true;
}

// Measures an amount against everything ever received. With a precision of 1e-6 and 1e12 received,
// less than 1e6 counts as nothing: at such sizes a small remainder is mostly rounding error of the
// subtraction.
bool PlayerWallet::AreRelicsSignificant(const ZVDouble& amount) const {
  return amount >= relicsReceivedServer * ZVDouble(ServerVarsModel::artifactRelicServerPrecision);
}

bool PlayerWallet::AreSeasonalRelicsSignificant(const ZVDouble& amount) const {
  return amount >=
         seasonalRelicsReceivedServer * ZVDouble(ServerVarsModel::artifactRelicServerPrecision);
}

void PlayerWallet::UpdateSpentRelicsBySignifigance() {
  if (!AreRelicsSignificant(relicsServer)) relicsServer = ZVDouble(0);
}

void PlayerWallet::UpdateSpentSeasonalRelicsBySignifigance() {
  if (!AreSeasonalRelicsSignificant(seasonalRelicsServer)) seasonalRelicsServer = ZVDouble(0);
}

// Lowers a large amount by a sliver. With a threshold of 15, 5e20 has the exponent 20 and loses
// 10^5, while an amount whose exponent is 15 or less comes back unchanged.
ZVDouble PlayerWallet::GetExponentReducedAmountRelics(const ZVDouble& currency,
                                                      int exponentThreshold) {
  // Zero and negative amounts have no logarithm, so they are returned before it is taken.
  if (currency.isZero() || currency < ZVDouble::Zero) return currency;
  const double exponent = std::floor(static_cast<double>(ZVDouble::Log10(currency)));
  if (exponent <= exponentThreshold) return currency;
  return currency - ZVDouble::Pow(ZVDouble(10), exponent - exponentThreshold);
}

void PlayerWallet::SyncRelics(const platform::Json* dict, bool syncArtifactList) {
  using ZVTool::GetValueOrDefault;
  if (!dict || !dict->is_object()) {
    platform::LogError(kLog, "Cannot sync relics: saveDict is null.");
    return;
  }
  // The old figures are needed after the overwrite to tell whether the artifact list has to be
  // fetched again.
  const ZVDouble oldSpent = relicsSpentServer;
  const ZVDouble oldTotal = relicsServer;
  relicsReceivedServer =
      GetValueOrDefault<ZVDouble>("relics_received_server", dict, relicsReceivedServer);
  relicsSpentServer = GetValueOrDefault<ZVDouble>("relics_spent", dict, relicsSpentServer);
  relicsServer = GetValueOrDefault<ZVDouble>("relics", dict, relicsServer);
  UpdateSpentRelicsBySignifigance();
  // Sets the progress where AddRelics adds to it, because the reply carries the total and adding
  // it would count earlier relics twice.
  GameFacts::Get().setAchievementProgress("CollectRelics",
                                          static_cast<double>(relicsReceivedServer));
  BroadCastRelicsChanged();
  // Whole relics are compared: going from 100.2 to 100.9 requests nothing, from 100.9 to 101.1
  // does.
  if (syncArtifactList && (ZVDouble::Floor(oldSpent) != ZVDouble::Floor(relicsSpentServer) ||
                           ZVDouble::Floor(oldTotal) != ZVDouble::Floor(relicsServer))) {
    PlayerHooks::Get().syncArtifactList(false);
  }
}

// Works like SyncRelics on the seasonal counters, but sets no achievement progress. The key for
// the received total has no _server suffix here.
void PlayerWallet::SyncSeasonalRelics(const platform::Json* dict, bool syncArtifactList) {
  using ZVTool::GetValueOrDefault;
  if (!dict || !dict->is_object()) {
    platform::LogError(kLog, "Cannot sync seasonal relics: saveDict is null.");
    return;
  }
  const ZVDouble oldSpent = seasonalRelicsSpentServer;
  const ZVDouble oldTotal = seasonalRelicsServer;
  seasonalRelicsReceivedServer =
      GetValueOrDefault<ZVDouble>("seasonal_relics_received", dict, seasonalRelicsReceivedServer);
  seasonalRelicsSpentServer =
      GetValueOrDefault<ZVDouble>("seasonal_relics_spent", dict, seasonalRelicsSpentServer);
  seasonalRelicsServer = GetValueOrDefault<ZVDouble>("seasonal_relics", dict, seasonalRelicsServer);
  UpdateSpentSeasonalRelicsBySignifigance();
  BroadCastSeasonalRelicsChanged();
  if (syncArtifactList &&
      (ZVDouble::Floor(oldSpent) != ZVDouble::Floor(seasonalRelicsSpentServer) ||
       ZVDouble::Floor(oldTotal) != ZVDouble::Floor(seasonalRelicsServer))) {
    PlayerHooks::Get().syncArtifactList(true);
  }
}

void PlayerWallet::BroadCastRelicsChanged() {
  // Nothing is announced until the game has loaded, so values changed during loading reach no
  // listener from here. The amount sent is the one without relics in flight.
  if (ServerLoadState::Get().isGameLoaded()) RelicChangedDelegate.Invoke(relics());
}

void PlayerWallet::BroadCastSeasonalRelicsChanged() {
  if (ServerLoadState::Get().isGameLoaded()) SeasonalRelicChangedDelegate.Invoke(seasonalRelics());
}
