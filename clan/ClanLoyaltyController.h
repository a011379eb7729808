#pragma once
// Clan loyalty: a level per member that grows with the raid tickets the member gave, read from
// "RaidLoyaltyInfo" and raising raid damage. The server reports the level and the tickets; the
// controller answers the clan screens' questions. Without the table, or for a level it lacks,
// every query gives its neutral value (0, 1, "0%").
#include <string>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/net/JsonFwd.h"

struct ParsedLoyaltyData {
  int ticketsGivenToClan = 0;
  int loyaltyLevel = 0;
  double loyaltyRaidDamage = 1.0;
  bool filled = false;
};

class ClanLoyaltyController final : public Singleton<ClanLoyaltyController>,
                                    public ISavableGlobal,
                                    public IServerSave {
 public:
  void Awake() override;
  void OnDestroy() override;

  // The table, one slot per level; public for the tests of its rules.
  void ParseTable(const std::vector<ParsedLoyaltyData>& rows);
  void ReadTable();
  const std::vector<ParsedLoyaltyData>& Table() const { return table_; }

  int LoyaltyLevel() const { return loyaltyLevel_; }
  int TicketsCollected() const { return ticketsCollected_; }
  int BaseLoyaltyLevel() const;
  int MaxLevel() const;
  bool IsMaxLevel() const { return loyaltyLevel_ == MaxLevel(); }

  int GetTicketNeeded(int level) const;
  int GetCurrentLevelTicketsDelta() const;
  int GetTicketsOnCurrentLevel() const;
  int GetTicketsForNextLevel() const;
  float GetXpPercentage(int tickets) const;
  float GetXpPercentage() const { return GetXpPercentage(ticketsCollected_); }
  ZVDouble GetRaidDamageBonus(int level) const;
  std::string GetRaidDamageBonusString(int level) const;

  void SetLoyaltyLevel(int level);
  void SetTicketsCollected(int tickets);
  // "daily_raid_tickets" and "loyalty_level" when present and 0 or more.
  void ParseTicketAndLoyaltyInfoFromDict(const platform::Json& dict);
  bool ShouldDisplayClanLoyaltyLevelUp();
  // The tickets the level-up bar starts from: 0 below base level 1, else the count it last
  // showed, at least the row below the base level's; the bar then counts as showing the
  // current tickets.
  int GetPreviousXP();
  void UpdateLastVisualizedTickets() { lastVisualizedTicketCount_ = ticketsCollected_; }
  int LastVisualizedTicketCount() const { return lastVisualizedTicketCount_; }

  platform::Event<int> OnLoyaltyLevelChanged;
  platform::Event<int> OnTicketsCollectedChanged;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 private:
  const ParsedLoyaltyData* Row(int level) const;
  int BonusLevels() const;

  std::vector<ParsedLoyaltyData> table_;
  bool tableRead_ = false;
  int loyaltyLevel_ = 0;
  int ticketsCollected_ = 0;
  int lastLevelUpPrompted_ = 0;
  int lastVisualizedTicketCount_ = 0;
  std::vector<platform::Connection> connections_;
};
