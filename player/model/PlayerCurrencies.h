/*
 * Keeps the player's smaller balances, for shards, wildcards, skill points, chest tokens and
 * research points, as running totals of what was received and what was spent, so a balance is a
 * difference worked out on demand. The Sync methods take both totals from server data, the Add and
 * Spend methods change them locally, and the delegates tell listeners. Reset tokens, challenge
 * values and Gorak points are single stored numbers instead.
 */
#pragma once
// The smaller currencies: shards and crafting power, wildcards, skill points and reset tokens,
// chest tokens, the challenge tournament's values, Gorak points and research points.
// Part of the player model, which owns it and saves it. Main thread only.
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"

class PlayerModel;
class ServerResponse;

class PlayerCurrencies {
 public:
  explicit PlayerCurrencies(PlayerModel& player) : player_(player) {}
  // A copy would be a second set of totals for the same player, drifting from the first, so
  // copying is ruled out.
  PlayerCurrencies(const PlayerCurrencies&) = delete;
  PlayerCurrencies& operator=(const PlayerCurrencies&) = delete;

  // 80 received and 30 spent give 50. Nothing clamps the result, so a spent total above the
  // received one shows as a negative balance.
  int shards() const { return shardsReceivedServer - shardsSpentServer; }
  int wildcardCurrency() const { return wildcardCurrencyReceivedServer - wildcardCurrencySpentServer; }
  int skillPoints() const { return skillPointsReceivedServer - skillPointsSpentServer; }
  int chestTokens() const { return chestTokensReceivedServer - chestTokensSpentServer; }
  int gorakResearchPoints() const {
    return gorakResearchPointsReceivedServer - gorakResearchPointsSpentServer;
  }
  // No field holds this total; it follows the raid card levels, so 10 levels with 3 points spent
  // leave 7.
  int RaidCardResearchPointsReceived() const;
  int raidCardResearchPoints() const;
  void AddShards(int amount);
  bool SpendShards(int amount);
  void SyncShards(const ServerResponse& response);
  void BroadCastShardsChanged(int delta);
  int GetModifiedCraftingPowerDelta() const;
  // Power grows with the shards spent over time, not with the balance, so receiving shards alone
  // leaves it unchanged.
  int GetCraftingPower() const { return GetCraftingPower(shardsSpentServer); }
  int GetCraftingPower(int shardsSpent) const;
  int GetNextCraftingPowerRequirement() const;
  void AddWildcardCurrency(int amount);
  bool SpendWildcardCurrency(int amount);
  bool CheckEnoughWildcardCurrency(int amount) const { return wildcardCurrency() >= amount; }
  bool CheckEnoughWildcardCurrencyThenSpend(int amount);
  void SyncWildcardCurrency(const platform::Json& dict);
  void BroadCastWildcardCurrencyChanged(int delta);
  void AddSkillPoints(int amount);
  void SyncSkillPoints(const platform::Json* dict, bool wasFromSkillReset = false);
  int GetUncollectedSkillPoints() const;
  void CollectSkillPoints(std::function<void()> onSuccess = {},
                          std::function<void(const std::string&)> onFail = {});
  void AddSkillTreeResetTokens(int amount);
  void AddChestToken(int amount);
  bool SpendChestTokens(int amount);
  bool CheckEnoughChestTokens(int amount) const { return chestTokens() >= amount; }
  bool CheckEnoughChestTokensThenSpend(int amount);
  void SetChallengeCurrency(int value);
  void AddChallengeCurrency(int amount);
  bool SpendChallengeTournamentCurrency(int amount);
  bool CheckEnoughCTDiamondsShowPanel(int amount);
  bool CheckEnoughCTCurrencyThenSpend(int amount, bool showFundingPanel = true);
  void SetChallengePoints(int value);
  void AddChallengePoints(int amount);
  bool SpendChallengePoints(int amount);
  void SyncChallengeTournamentCurrencies(const platform::Json& dict);
  void AddGorakPoints(int amount);
  void SyncGorakResearchPoints(const platform::Json* dict);
  void OffsetGorakResearchPointsRecievedServer(int amount);
  void OffsetGorakResearchPointsSpentServer(int amount);
  void SyncRaidCardResearchPoints(const platform::Json* dict);
  void OffsetRaidCardResearchPointsSpentServer(int amount);

  // The second argument is the change in points, unlike the raid card event below, which sends the
  // balance before and after.
  platform::Event<int, int, bool> SkillPointChangedDelegate;
  platform::Event<int, int> SkillTreeResetTokensChangedDelegate;
  platform::Event<int> ChestTokenCountChangedDelegate;
  platform::Event<int, int> ShardChangedDelegate;
  platform::Event<int, int> WildcardCurrencyChangedDelegate;
  platform::Event<int, int> ChallengeCurrencyChangedDelegate;
  platform::Event<int, int> ChallengePointsChangedDelegate;
  platform::Event<> CraftingPowerChangedDelegate;
  platform::Event<int, int> GorakResearchPointsChangedDelegate;
  platform::Event<int, int> RaidCardResearchPointsChangedDelegate;
  [[nodiscard]] platform::Connection AddGorakPointChangedHandler(std::function<void()> handler) {
    return gorakPointChanged_.Connect(std::move(handler));
  }

  // These are plain public numbers: writing one directly changes the balance but raises no
  // delegate.
  int shardsReceivedServer = 0, shardsSpentServer = 0;
  int wildcardCurrencyReceivedServer = 0, wildcardCurrencySpentServer = 0;
  int skillPointsReceivedServer = 0, skillPointsSpentServer = 0;
  // Points up to this stage count as collected. Steps fall at 51, 551 and 1051, so from 600 the
  // next point comes at 1051.
  int lastSkillPointsCollectedStage = 0;
  int skillTreeResetTokens = 0;
  int chestTokensReceivedServer = 0, chestTokensSpentServer = 0;
  int ChallengeCurrency = 0, ChallengePoints = 0;
  int gorakPoints = 0;
  int gorakResearchPointsReceivedServer = 0, gorakResearchPointsSpentServer = 0,
      raidCardResearchPointsSpentServer = 0;

 private:
  PlayerModel& player_;
  platform::Event<> gorakPointChanged_;
};
