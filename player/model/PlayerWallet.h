#pragma once
// The player's gold, diamonds and relics, with the server's counters they are balanced from.
// Part of the player model, which owns it and saves it. Main thread only.
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"
#include "player/model/PlayerHooks.h"

class PlayerModel;
class ServerResponse;

class PlayerWallet {
 public:
  explicit PlayerWallet(PlayerModel& player) : player_(player) {}
  PlayerWallet(const PlayerWallet&) = delete;
  PlayerWallet& operator=(const PlayerWallet&) = delete;

  // Gold.
  void AddGold(const ZVDouble& amount);
  bool SpendGold(const ZVDouble& amount);
  void SetGold(const ZVDouble& amount);
  bool ValidateGold();
  static ZVDouble GetStageScaleGoldAmount(int stage);
  // The biggest single gold payout at a stage with every active skill running.
  static ZVDouble GetLargestGoldSourceAmount(int stage);
  static ZVDouble GetLargestGoldSourceAmount();

  // Diamonds.
  int Diamonds() const;
  int GetDiamondsReceived() const;
  int GetDiamondsSpent() const;
  void AddDiamonds(int amount, DiamondTransactionType type);
  void SpendDiamonds(int amount, DiamondTransactionType type);
  void AddDiamondsWithAnimation(int amount, DiamondTransactionType type, float x = 0, float y = 0);
  bool CheckEnoughDiamonds(int needed) const;
  bool CheckEnoughDiamondsShowPanel(int needed);
  bool CheckEnoughDiamondsThenSpend(int needed, DiamondTransactionType type,
                                    bool showFundingPanel = true);
  void RefundDiamondSpentServer(int count);
  void RefundDiamondSpentLocal(int count);
  void SetDiamondSpentServer(int count);
  void SetDiamondReceivedServer(int count, bool withAnimation = false);
  void SetDiamondReceivedAchievement(int count);
  void SetDiamondReceivedFairy(int count);
  void SyncDiamondsToServer(const platform::Json* dict, bool showDiamondFlying = false,
                            bool showPanel = true, bool isCTCurrencySync = false);
  void SyncDiamondsToServer(const ServerResponse& response, bool showDiamondFlying = false,
                            bool showPanel = true, bool isCTCurrencySync = false);
  // How many times a server's diamond totals were taken in: a reward whose diamonds fly in only
  // after its animation compares it with the count at the grant, since a sync in between has
  // counted them already.
  int ServerDiamondSyncs() const { return serverDiamondSyncs_; }
  int GetMaxLocalDiamond() const;
  int LocalDiamondsToCollect() const;
  // Icons for a flying amount: 1 for 1, 6 for 10, 11 for 100, at most 25.
  static int DiamondIconCount(int amount);

  // Relics.
  ZVDouble relics() const;
  ZVDouble seasonalRelics() const;
  void AddRelics(const ZVDouble& amount, bool isRefund = false);
  void AddSeasonalRelics(const ZVDouble& amount, bool isRefund = false);
  bool CanSpendRelics(const ZVDouble& amount) const;
  static bool CanSpendRelics(const ZVDouble& budget, const ZVDouble& amount);
  bool CanSpendSeasonalRelics(const ZVDouble& amount) const;
  bool SpendRelics(const ZVDouble& amount, bool broadcastChange = true);
  bool SpendSeasonalRelics(const ZVDouble& amount, bool broadcastChange = true);
  bool AreRelicsSignificant(const ZVDouble& amount) const;
  bool AreSeasonalRelicsSignificant(const ZVDouble& amount) const;
  void UpdateSpentRelicsBySignifigance();
  void UpdateSpentSeasonalRelicsBySignifigance();
  static ZVDouble GetExponentReducedAmountRelics(const ZVDouble& currency,
                                                 int exponentThreshold = 3);
  void SyncRelics(const platform::Json* dict, bool syncArtifactList = false);
  void SyncSeasonalRelics(const platform::Json* dict, bool syncArtifactList = false);
  void BroadCastRelicsChanged();
  void BroadCastSeasonalRelicsChanged();

  platform::Event<ZVDouble> GoldChangedDelegate;
  platform::Event<ZVDouble, ZVDouble> GoldSpentDelegate;
  platform::Event<int> DiamondChangedDelegate;
  platform::Event<ZVDouble> RelicChangedDelegate;
  platform::Event<ZVDouble> SeasonalRelicChangedDelegate;

  ZVDouble gold, goldSincePrestige;
  int diamondSpentLocal = 0, diamondSpentServer = 0, diamondReceivedLocal = 0,
      diamondReceivedAchievement = 0, diamondReceivedServer = 0, diamondReceivedFairy = 0;
  ZVDouble relicsSpentServer, relicsReceivedServer, relicsServer;
  ZVDouble seasonalRelicsSpentServer, seasonalRelicsReceivedServer, seasonalRelicsServer;

 private:
  PlayerModel& player_;
  int serverDiamondSyncs_ = 0;
};
