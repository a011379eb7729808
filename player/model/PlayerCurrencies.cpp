// The smaller currencies: shards and crafting power, wildcards, skill points and reset tokens,
// chest tokens, the challenge tournament's values, Gorak points and research points.
#include "player/model/PlayerCurrencies.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/SkillsAPI.h"

namespace {

constexpr const char* kLog = "PlayerModel";

// Also answers false for a value that is not an object, so a malformed reply reads as one that
// lacks the key.
bool Has(const platform::Json& dict, const char* key) {
  return dict.is_object() && dict.contains(key);
}

int ReadInt(const platform::Json& dict, const char* key, int fallback) {
  return ZVTool::GetValueOrDefault<int>(key, dict, fallback);
}

// Sums in 64 bits and then clamps, so a counter stops at the int limit instead of overflowing:
// INT_MAX + 1 stays INT_MAX.
int Add(int a, int b) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// Returns true when the caller must stop. Zero is let through, so adding 0 changes no counter but
// can still raise an event.
bool Refuse(int amount, const char* message) {
  if (amount >= 0) return false;
  platform::LogError(kLog, message);
  return true;
}

}  // namespace

// Shards and crafting power.

void PlayerCurrencies::AddShards(int amount) {
  if (Refuse(amount, "Call SpendShards if you want to spend!!!")) return;
  // Additions raise the received counter and spends raise the spent one; neither is lowered to
  // change the balance.
  shardsReceivedServer = Add(shardsReceivedServer, amount);
  BroadCastShardsChanged(amount);
}

bool PlayerCurrencies::SpendShards(int amount) {
  // A negative spend would lower the spent counter and so hand out shards. A spend of exactly the
  // balance is allowed.
  if (amount < 0 || shards() < amount) return false;
  shardsSpentServer = Add(shardsSpentServer, amount);
  BroadCastShardsChanged(-amount);
  return true;
}

void PlayerCurrencies::BroadCastShardsChanged(int delta) {
  // Before the game has loaded the counters still change, but listeners are not told.
  if (ServerLoadState::Get().isGameLoaded()) ShardChangedDelegate.Invoke(shards(), delta);
}

void PlayerCurrencies::SyncShards(const ServerResponse& response) {
  if (!response.IsSuccess) return;
  const platform::Json& data = response.GetData();
  // A reply that does not carry the counters says nothing about them; zeroing them would wipe
  // the player's shards until the next full sync.
  if (!Has(data, "equipment_shards_received") || !Has(data, "equipment_shards_spent")) {
    platform::LogError(kLog, "SyncShards: the reply has no shard counters; keeping ours");
    return;
  }
  // Both old values are read before the counters are overwritten, since they are computed from
  // them.
  const int oldBalance = shards();
  const int oldPower = GetCraftingPower();
  shardsReceivedServer = ReadInt(data, "equipment_shards_received", 0);
  shardsSpentServer = ReadInt(data, "equipment_shards_spent", 0);
  // Invoked directly, so unlike an addition or a spend this is told whether or not the game has
  // loaded.
  if (shards() != oldBalance) ShardChangedDelegate.Invoke(shards(), shards() - oldBalance);
  // Compared apart from the balance: if received and spent both grow by 50, the balance stays the
  // same while the power may rise.
  if (GetCraftingPower() != oldPower) CraftingPowerChangedDelegate.Invoke();
}

// The number of spent shards per power level. A step of 50 with a mult of 0.25 gives 37.5, rounded
// to 38; in the default rounding mode halves go to the even number, so 2.5 becomes 2.
int PlayerCurrencies::GetModifiedCraftingPowerDelta() const {
  BonusModel* bonuses = BonusModel::instance();
  // A share taken off the step, 0 with nothing posted.
  const float mult =
      bonuses ? static_cast<float>(bonuses->GetBonus(BonusType::CraftingPowerMult)) : 0.0f;
  const float delta = (1.0f - mult) * static_cast<float>(ServerVarsModel::craftingPowerDelta);
  // The clamp keeps the value inside int range before the cast, and the floor of 1 protects
  // GetCraftingPower from dividing by zero.
  return std::max(1, static_cast<int>(std::nearbyint(std::clamp(delta, -2e9f, 2e9f))));
}

int PlayerCurrencies::GetCraftingPower(int shardsSpent) const {
  // Power starts at 1: with a step of 100, 0 to 99 spent gives 1, 100 gives 2 and 250 gives 3.
  return std::max(0, shardsSpent) / GetModifiedCraftingPowerDelta() + 1;
}

int PlayerCurrencies::GetNextCraftingPowerRequirement() const {
  // The total spend at which the next power begins: at power 3 with a step of 100 that is 300. The
  // product is taken in 64 bits and capped at INT_MAX.
  return static_cast<int>(std::min<long long>(
      static_cast<long long>(GetCraftingPower()) * GetModifiedCraftingPowerDelta(), INT_MAX));
}

// Wildcards.

void PlayerCurrencies::AddWildcardCurrency(int amount) {
  if (Refuse(amount, "Call SpendWildcardCurrency if you want to spend!!!")) return;
  wildcardCurrencyReceivedServer = Add(wildcardCurrencyReceivedServer, amount);
  BroadCastWildcardCurrencyChanged(amount);
}

bool PlayerCurrencies::SpendWildcardCurrency(int amount) {
  // Refuses before touching the counter, so a failed spend changes nothing and raises no event.
  if (amount < 0 || wildcardCurrency() < amount) return false;
  wildcardCurrencySpentServer = Add(wildcardCurrencySpentServer, amount);
  BroadCastWildcardCurrencyChanged(-amount);
  return true;
}

bool PlayerCurrencies::CheckEnoughWildcardCurrencyThenSpend(int amount) {
  // The spend does the checking itself, so the alert also appears for a negative amount.
  if (!SpendWildcardCurrency(amount)) {
    PlayerHooks::Get().openAlert("ERROR_HEADER", "INSUFFICIENT_CARD_CURRENCY");
    return false;
  }
  return true;
}

void PlayerCurrencies::SyncWildcardCurrency(const platform::Json& dict) {
  // Both counters must be present. Taking just one would mix a new total with an old one and give
  // a false balance.
  if (!Has(dict, "raid_wildcards_received") || !Has(dict, "raid_wildcards_spent")) return;
  const int oldBalance = wildcardCurrency();
  const int oldReceived = wildcardCurrencyReceivedServer;
  const int oldSpent = wildcardCurrencySpentServer;
  wildcardCurrencyReceivedServer = ReadInt(dict, "raid_wildcards_received", 0);
  wildcardCurrencySpentServer = ReadInt(dict, "raid_wildcards_spent", 0);
  // Compares the counters, not the balance, so listeners can get a delta of 0: received 10 to 15
  // and spent 4 to 9 leaves the balance at 6 but still fires.
  if (oldReceived != wildcardCurrencyReceivedServer || oldSpent != wildcardCurrencySpentServer) {
    BroadCastWildcardCurrencyChanged(wildcardCurrency() - oldBalance);
  }
}

void PlayerCurrencies::BroadCastWildcardCurrencyChanged(int delta) {
  if (ServerLoadState::Get().isGameLoaded()) {
    WildcardCurrencyChangedDelegate.Invoke(wildcardCurrency(), delta);
  }
}

// Skill points and reset tokens.

void PlayerCurrencies::AddSkillPoints(int amount) {
  if (Refuse(amount, "Call SpendSkillPoints if you want to spend!!!")) return;
  skillPointsReceivedServer = Add(skillPointsReceivedServer, amount);
  // The achievement follows the total received, so spending points does not set it back.
  GameFacts::Get().setAchievementProgress("TotalSkillPoints", skillPointsReceivedServer);
  // Told even before the game has loaded, unlike shards and wildcards. The last argument marks a
  // change that came from a skill reset.
  SkillPointChangedDelegate.Invoke(skillPoints(), amount, false);
}

void PlayerCurrencies::SyncSkillPoints(const platform::Json* dict, bool wasFromSkillReset) {
  if (!dict || !dict->is_object()) {
    platform::LogError(kLog, "Cannot sync skill points: ServerResponse.GetData() is null");
    return;
  }
  if (!Has(*dict, "skill_points_received") || !Has(*dict, "skill_points_spent")) return;
  const int oldBalance = skillPoints();
  // The current value is the fallback here, where the shard and wildcard syncs fall back to 0.
  skillPointsReceivedServer = ReadInt(*dict, "skill_points_received", skillPointsReceivedServer);
  skillPointsSpentServer = ReadInt(*dict, "skill_points_spent", skillPointsSpentServer);
  GameFacts::Get().setAchievementProgress("TotalSkillPoints", skillPointsReceivedServer);
  // The achievement above is updated on each accepted sync, the event just when the balance moved.
  if (skillPoints() != oldBalance) {
    SkillPointChangedDelegate.Invoke(skillPoints(), skillPoints() - oldBalance, wasFromSkillReset);
  }
}

// Counts the reward stages reached since the last collection; they lie at min, min + step, min + 2
// x step and so on.
int PlayerCurrencies::GetUncollectedSkillPoints() const {
  const int min = ServerVarsModel::skillPointsStageMin;
  const int step = ServerVarsModel::skillPointsStageDelta;
  const int last = lastSkillPointsCollectedStage;
  // Guards the divisions and the remainder below.
  if (step <= 0) return 0;
  const long long s =
      std::min(player_.GetSeasonalMaxStageReached(), ServerVarsModel::skillPointsPrestigeMax);
  if (s < min) return 0;
  // Nothing collected yet, so the stage at min counts too: min 50, step 10 and s 75 give 25 / 10 +
  // 1 = 3, for stages 50, 60 and 70.
  if (last < 1) return static_cast<int>((s - min) / step + 1);
  // How far the last collection lay past a reward stage. Adding it back measures from that stage:
  // with last 63 the offset is 3, and (75 - 63 + 3) / 10 = 1, for stage 70.
  const long long offset = ((static_cast<long long>(last) - min) % step);
  return static_cast<int>((s - last + offset) / step);
}

void PlayerCurrencies::CollectSkillPoints(std::function<void()> onSuccess,
                                          std::function<void(const std::string&)> onFail) {
  const int stage = GameFacts::Get().currentStage();
  ServerAPI::CollectSkillPoint(
      stage,
      [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](const ServerResponse& reply) {
        // The reply can arrive after the player has gone, so the callback looks the model up again
        // instead of keeping a pointer to this object.
        PlayerModel* model = PlayerModel::instance();
        PlayerCurrencies* self = model ? &model->currencies() : nullptr;
        // Handled before the model is needed, so a failure is reported even without a player.
        if (!reply.IsSuccess) {
          if (onFail) onFail(reply.ErrorCode);
          return;
        }
        if (!self) return;
        // Uses the same cap as GetUncollectedSkillPoints, which therefore returns 0 until a
        // further reward stage is reached.
        self->lastSkillPointsCollectedStage =
            std::min(ServerVarsModel::skillPointsPrestigeMax, model->GetSeasonalMaxStageReached());
        // Must be read before the sync overwrites the counters; the reward shown is the
        // difference, and nothing is queued if the balance did not rise.
        const int before = self->skillPoints();
        self->SyncSkillPoints(&reply.GetData(), false);
        if (self->skillPoints() > before) {
          PlayerHooks::Get().queueSkillPointReward(self->skillPoints() - before);
        }
        if (onSuccess) onSuccess();
      },
      &player_);
}

void PlayerCurrencies::AddSkillTreeResetTokens(int amount) {
  if (Refuse(amount, "Trying to add negative tokens.")) return;
  // Once the cap is reached, further tokens are dropped without an event.
  if (skillTreeResetTokens >= ServerVarsModel::skillResetTokenMax) return;
  skillTreeResetTokens = Add(skillTreeResetTokens, amount);
  SkillTreeResetTokensChangedDelegate.Invoke(skillTreeResetTokens, amount);
}

// Chest tokens.

void PlayerCurrencies::AddChestToken(int amount) {
  if (Refuse(amount, "Call Spend Chest Tokens if you want to spend!!!")) return;
  chestTokensReceivedServer = Add(chestTokensReceivedServer, amount);
  // Carries the new balance alone, with no delta.
  ChestTokenCountChangedDelegate.Invoke(chestTokens());
}

bool PlayerCurrencies::SpendChestTokens(int amount) {
  if (amount < 0 || chestTokens() < amount) return false;
  chestTokensSpentServer = Add(chestTokensSpentServer, amount);
  ChestTokenCountChangedDelegate.Invoke(chestTokens());
  return true;
}

bool PlayerCurrencies::CheckEnoughChestTokensThenSpend(int amount) {
  if (!CheckEnoughChestTokens(amount)) {
    PlayerHooks::Get().openAlert("ERROR_HEADER", "INSUFFICIENT_CHEST_TOKENS");
    return false;
  }
  // The spend checks the amount again and has the final word, so its result is what the caller
  // gets.
  return SpendChestTokens(amount);
}

// The challenge tournament.

void PlayerCurrencies::SetChallengeCurrency(int value) {
  // Replaces the value as given, with no sign check, and tells listeners even if it is unchanged.
  ChallengeCurrency = value;
  ChallengeCurrencyChangedDelegate.Invoke(value, value);
}

void PlayerCurrencies::AddChallengeCurrency(int amount) {
  if (Refuse(amount, "Call SpendChallengeCurrency if you want to spend!!!")) return;
  ChallengeCurrency = Add(ChallengeCurrency, amount);
  // Both arguments hold the new total, so listeners must not read the second one as a delta.
  ChallengeCurrencyChangedDelegate.Invoke(ChallengeCurrency, ChallengeCurrency);
}

bool PlayerCurrencies::SpendChallengeTournamentCurrency(int amount) {
  // Challenge currency is one number rather than a received and a spent counter, so this check is
  // what keeps the subtraction from going below zero.
  if (amount < 0 || ChallengeCurrency < amount) return false;
  ChallengeCurrency -= amount;
  ChallengeCurrencyChangedDelegate.Invoke(ChallengeCurrency, ChallengeCurrency);
  return true;
}

bool PlayerCurrencies::CheckEnoughCTDiamondsShowPanel(int amount) {
  // Opening the panel does not wait for a purchase: the call still returns false, and the caller
  // has to try again later.
  if (ChallengeCurrency < amount) PlayerHooks::Get().openChallengeCurrencyFundingPanel();
  return ChallengeCurrency >= amount;
}

bool PlayerCurrencies::CheckEnoughCTCurrencyThenSpend(int amount, bool showFundingPanel) {
  // The panel opens just when asked for; otherwise a shortfall is a quiet false.
  const bool enough = showFundingPanel ? CheckEnoughCTDiamondsShowPanel(amount)
                                       : ChallengeCurrency >= amount;
  return enough && SpendChallengeTournamentCurrency(amount);
}

void PlayerCurrencies::SetChallengePoints(int value) {
  ChallengePoints = value;
  ChallengePointsChangedDelegate.Invoke(value, value);
}

void PlayerCurrencies::AddChallengePoints(int amount) {
  if (Refuse(amount, "Call SpendChallengePoints if you want to spend!!!")) return;
  ChallengePoints = Add(ChallengePoints, amount);
  ChallengePointsChangedDelegate.Invoke(ChallengePoints, ChallengePoints);
}

bool PlayerCurrencies::SpendChallengePoints(int amount) {
  // The same rule as for the currency: refuse negative or unaffordable amounts before anything
  // changes.
  if (amount < 0 || ChallengePoints < amount) return false;
  ChallengePoints -= amount;
  ChallengePointsChangedDelegate.Invoke(ChallengePoints, ChallengePoints);
  return true;
}

void PlayerCurrencies::SyncChallengeTournamentCurrencies(const platform::Json& dict) {
  // The two blocks are independent, so a reply may carry either, both or neither.
  if (Has(dict, "challenge_tournament_sync_data")) {
    const platform::Json& sync = dict["challenge_tournament_sync_data"];
    // A missing key keeps the current value, but the event still fires.
    ChallengeCurrency = ReadInt(sync, "current_currency", ChallengeCurrency);
    ChallengeCurrencyChangedDelegate.Invoke(ChallengeCurrency, ChallengeCurrency);
  }
  if (Has(dict, "challenge_tournament_main_account_data")) {
    const platform::Json& main = dict["challenge_tournament_main_account_data"];
    // Stops before the points and the wallet are touched; currency taken from the first block
    // stays applied.
    if (!main.is_object()) {
      platform::LogError(kLog, "challenge_tournament_main_account_data is not a dictionary");
      return;
    }
    ChallengePoints = ReadInt(main, "current_challenge_points", ChallengePoints);
    // The main account block also goes to the wallet's diamond sync, after the points have been
    // updated.
    player_.wallet().SyncDiamondsToServer(&main, false, true, true);
  }
}

// Gorak and research points.

void PlayerCurrencies::AddGorakPoints(int amount) {
  if (Refuse(amount, "You can not Remove Gorak Points")) return;
  gorakPoints = Add(gorakPoints, amount);
  // The event has no arguments, so listeners read gorakPoints themselves, which is why it is
  // updated first.
  gorakPointChanged_.Invoke();
}

void PlayerCurrencies::SyncGorakResearchPoints(const platform::Json* dict) {
  if (!dict || !dict->is_object()) {
    platform::LogError(kLog, "Cannot sync gorak research points: ServerResponse.GetData() is null");
    return;
  }
  if (!Has(*dict, "research_points_received") || !Has(*dict, "research_points_spent")) return;
  const int old = gorakResearchPoints();
  gorakResearchPointsReceivedServer = ReadInt(*dict, "research_points_received", 0);
  gorakResearchPointsSpentServer = ReadInt(*dict, "research_points_spent", 0);
  // The arguments are the old and the new balance, in that order, where the shard event passes the
  // new balance and a delta.
  if (gorakResearchPoints() != old) GorakResearchPointsChangedDelegate.Invoke(old, gorakResearchPoints());
}

void PlayerCurrencies::OffsetGorakResearchPointsRecievedServer(int amount) {
  if (Refuse(amount, "Attempting to apply negative points to recieved.")) return;
  const int old = gorakResearchPoints();
  // Raises the local total without a server reply; a later sync that carries both counters
  // replaces it.
  gorakResearchPointsReceivedServer = Add(gorakResearchPointsReceivedServer, amount);
  // Stays silent for an amount of 0 or a counter already at INT_MAX.
  if (gorakResearchPoints() != old) GorakResearchPointsChangedDelegate.Invoke(old, gorakResearchPoints());
}

void PlayerCurrencies::OffsetGorakResearchPointsSpentServer(int amount) {
  if (Refuse(amount, "Attempting to apply negative points to spend.")) return;
  const int old = gorakResearchPoints();
  // Spending raises this counter, so the balance told below goes down.
  gorakResearchPointsSpentServer = Add(gorakResearchPointsSpentServer, amount);
  if (gorakResearchPoints() != old) GorakResearchPointsChangedDelegate.Invoke(old, gorakResearchPoints());
}

int PlayerCurrencies::RaidCardResearchPointsReceived() const {
  // Not stored: the total of raid card levels is read from the hook on each call, so the balance
  // can move without a sync and without an event from here.
  return PlayerHooks::Get().raidCardLevelsTotal();
}

int PlayerCurrencies::raidCardResearchPoints() const {
  // With 12 card levels and 5 points spent, 7 are left.
  return RaidCardResearchPointsReceived() - raidCardResearchPointsSpentServer;
}

void PlayerCurrencies::SyncRaidCardResearchPoints(const platform::Json* dict) {
  if (!dict || !dict->is_object()) {
    platform::LogError(kLog, "Cannot sync raid card research points: response is null");
    return;
  }
  // The spent counter is the only one the reply needs, because the received side comes from the
  // card levels.
  if (!Has(*dict, "research_points_card_level_spent")) return;
  const int old = raidCardResearchPoints();
  raidCardResearchPointsSpentServer = ReadInt(*dict, "research_points_card_level_spent", 0);
  if (raidCardResearchPoints() != old) {
    RaidCardResearchPointsChangedDelegate.Invoke(old, raidCardResearchPoints());
  }
}

void PlayerCurrencies::OffsetRaidCardResearchPointsSpentServer(int amount) {
  if (Refuse(amount, "Attempting to apply negative points to spend.")) return;
  // Taken before the counter moves, so the event can pass both the old and the new balance.
  const int old = raidCardResearchPoints();
  raidCardResearchPointsSpentServer = Add(raidCardResearchPointsSpentServer, amount);
  if (raidCardResearchPoints() != old) {
    RaidCardResearchPointsChangedDelegate.Invoke(old, raidCardResearchPoints());
  }
}
