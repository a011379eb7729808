#pragma once
// The log of one raid attack (one per process, reset when a fight starts): every logged hit and
// card proc, and the "attacks" and "event_log" lists the server receives with the attack.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/Json.h"
#include "raid/RaidCombatEvents.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"
#include "server/ServerAPI.h"

// A map that lists its entries in the order they were first made.
template <typename K, typename V>
class InsertionOrderMap {
 public:
  V& operator[](const K& key) {
    for (auto& entry : entries_) {
      if (entry.first == key) return entry.second;
    }
    return entries_.emplace_back(key, V{}).second;
  }
  const V* Find(const K& key) const {
    for (const auto& entry : entries_) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<std::pair<K, V>> entries_;
};

using PartDamageMap = InsertionOrderMap<RaidEnemyPart, double>;

struct CardEventSummary {
  InsertionOrderMap<int, PartDamageMap> raidEnemyDamageDict;
  InsertionOrderMap<int, PartDamageMap> unmodifiedDamageDict;
  InsertionOrderMap<int, int> procCountDict;
};

class RaidCombatEventLogger {
 public:
  static void Reset();
  static void SetRaidEnemySequence(const std::vector<RaidEnemy>& sequence);
  static void UpdateSeasonRaidCardBoostData(std::optional<std::map<RaidCardID, int>> boosts);

  static void LogRaidCombatEvent(int sequenceIndex, const std::shared_ptr<RaidPartDamagedEvent>& e);
  static void LogRaidCombatEvent(int sequenceIndex,
                                 const std::shared_ptr<RaidSpatialDamageEvent>& e);
  static void LogRaidUnmodifiedDamageEvent(int sequenceIndex, const RaidPartDamagedEvent& e);
  static void IncrementProcCount(int gorakLordId, RaidCardID card);

  static const InsertionOrderMap<int, PartDamageMap>& TotalDamageToParts();
  static const InsertionOrderMap<int, double>& TotalHPReduced();
  static double BaseDamageFromTaps();
  static double TotalDamageFromTaps();
  static int NumberOfTaps();
  static const InsertionOrderMap<RaidCardID, double>& DamageDealtBySkills();
  static double GetDamageDealtByCard(RaidCardID card);
  static CardEventSummary& GetCardEventSummary(RaidCardID card);
  static const std::vector<std::shared_ptr<RaidCombatEvent>>& Events();
  static const std::optional<std::map<RaidCardID, int>>& RaidCardLevelBoostDict();
  static bool HasSeasonBoost();

  // The category of a card, from the card rows; until they answer every card counts as a
  // damage card.
  static std::function<RaidSkillCategory(RaidCardID)>& CardCategory();

  static platform::Json GetAttackLog();
  static platform::Json GetEventLogJSON();
  // The clan attack: "/raid/log_attack" with the deck's level map and the player's raid XP.
  static void SendLogsToServer(const platform::Json& skillsUsed, double clientRaidPlayerXp,
                               const std::string& attackShare, ServerAPI::Callback callback,
                               ServerAPI::Sender sender);
};
