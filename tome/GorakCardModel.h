#pragma once
// The player's Gorak cards: one per card row, with the server's copies and level. The server owns
// the card state; the model pulls the list after every start, applies upgrade replies, adds
// copies a reward grants and posts each discovered card's bonus. Nothing is saved. Main thread
// only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/IServerInit.h"
#include "foundation/ISaveExport.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/gfx/Color.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "tome/GorakCardInfo.h"

class ServerResponse;
struct RewardGrant;
struct RewardGrantResult;

class GorakCardModel final : public Singleton<GorakCardModel>,
                             public IServerInit,
                             public ISaveExport {
 public:
  struct GorakCardBonusInfo {
    BonusType bonusType = BonusType::None;
    ZVDouble bonusTotal;
    std::map<GorakCardId, ZVDouble> contributions;
  };
  using ReplyCallback = std::function<void(const ServerResponse* reply)>;
  using UpgradeAllCallback =
      std::function<void(const std::map<GorakCardId, int>& levelsBefore,
                         const std::vector<GorakCardId>& updated)>;

  GorakCardModel();
  ~GorakCardModel() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // One per rarity from the lowest, as the scene sets them; the rarity labels' colours.
  std::vector<platform::Color> rarityColors{{0x5C / 255.0f, 0xAE / 255.0f, 0x32 / 255.0f, 1},
                                            {0x82 / 255.0f, 0x3D / 255.0f, 0xF6 / 255.0f, 1},
                                            {0x45 / 255.0f, 0x99 / 255.0f, 0xF7 / 255.0f, 1},
                                            {0xF7 / 255.0f, 0xC8 / 255.0f, 0x44 / 255.0f, 1},
                                            {0xEF / 255.0f, 0x8A / 255.0f, 0x34 / 255.0f, 1}};
  std::map<GorakCardId, GorakCardInfo> CardInfos;
  std::map<int, GorakCardUpgradeCostInfo> CostInfos;
  std::map<BonusType, GorakCardBonusInfo> BonusInfos;
  std::map<GorakCardId, GorakCardInfo*> NewCards;

  platform::Event<GorakCardInfo&> GorakCardUpgradedEvent;
  platform::Event<GorakCardInfo&> GorakCardReceivedEvent;
  platform::Event<> GorakCardCollectionUpdatedEvent;
  platform::Event<GorakCardInfo&> NewStatusChangedEvent;
  platform::Event<> NewStatusClearedEvent;

  bool isPullingFromServer = false;
  bool hasSuccessfullyPulledFromServer = false;
  bool openPanelAfterPull = false;
  int blockerId = 0;

  void ParseGorakCardInfo();
  void ParseGorakCardUpgradeCostInfo();
  // The card's record, or null for an id that is no active card.
  GorakCardInfo* Find(GorakCardId card);
  const GorakCardInfo* Find(GorakCardId card) const;

  // ---- queries ----
  bool IsDiscovered(GorakCardId card) const;
  int GetUpgradeCost(GorakCardId card) const;
  bool CanUpgrade(GorakCardId card) const;
  bool CanUpgradeAny() const;
  bool HasNewCards() const { return !NewCards.empty(); }
  bool HasCollectionNotification() const { return HasNewCards() || CanUpgradeAny(); }
  ZVDouble GetBonusAmount(GorakCardId card) const;
  ZVDouble GetBonusAmount(GorakCardId card, int level) const;
  float GetUpgradePercent(GorakCardId card) const;
  std::string GetUpgradeProgressString(GorakCardId card) const;
  std::string GetDisplayLevelString(GorakCardId card) const;
  int GetDisplayLevel(GorakCardId card) const;
  std::string GetNameString(GorakCardId card) const;
  std::string GetDescriptionString(GorakCardId card) const;
  std::string GetBonusString(GorakCardId card) const;
  std::string GetNextBonusString(GorakCardId card) const;
  int GetTotalCardsCount() const { return static_cast<int>(CardInfos.size()); }
  int GetDiscoveredCount() const;
  std::string GetDiscoverProgressString() const;
  int GetTotalCardsLevel() const;
  std::vector<const GorakCardInfo*> GetGorakCardInfosForRarity(GorakCardRarity rarity) const;
  platform::Color GetRarityColor(GorakCardRarity rarity) const;
  const GorakCardUpgradeCostInfo* GetCostInfo(int level) const;

  // ---- changes ----
  void AddCard(GorakCardId card, int count);
  void TryUpgrade(GorakCardId card);
  void TryUpgradeAll(UpgradeAllCallback onCompleted);
  void PullFromServer(bool blockScreen, ReplyCallback callback);
  void OpenGorakCardPanel();
  void MarkCardAsNew(GorakCardId card);
  void MarkCardAsSeen(GorakCardId card, bool broadcast);
  void ClearNew();
  void UpdateBonus(GorakCardId card);
  void UpdateBonuses();

  // ---- server messages ----
  // Applies one card dictionary; the card it named, or none (an unknown id is logged).
  std::optional<GorakCardId> ApplyCardDict(const platform::Json& dict);
  // Applies the list under "gorak_cards"; the cards named, in list order.
  std::vector<GorakCardId> ApplyCardList(const platform::Json& reply);

  void ServerInit() override;
  void ExportToDict(platform::Json& writeToThis) override;

  static RewardGrantResult GrantGorakCardReward(const RewardGrant& grant);

 private:
  void RecordContribution(const GorakCardInfo& card, const ZVDouble& amount);
  void TakeOutContribution(const GorakCardInfo& card);
  void ReleaseBlock();
  void ShowUpgradeError(const ServerResponse& reply);
  void GameLoadedHandler();

  std::vector<platform::Connection> connections_;
};
