#pragma once
// The clan raid's requests to the server and the checks around entering a clan raid fight: the
// current raid (throttled), the attack eligibility, a deck's validation, starting and retiring a
// raid. Every reply goes to the clan raid model, which reads it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "raid/cards/RaidCardTypes.h"
#include "server/ServerResponse.h"

class ClanRaidController final : public Singleton<ClanRaidController> {
 public:
  using ReplyCallback = std::function<void(const ServerResponse&)>;

  platform::Event<> RaidRetiredDelegate;
  platform::Event<bool> RaidRefreshedDelegate;

  void Awake() override;
  void OnDestroy() override;

  // Skipped (skipped runs instead) within the cooldown unless forced or the raid is stale.
  void RefreshRaidInfo(std::function<void(bool)> refreshCallback = {},
                       std::function<void()> skippedRefreshCallback = {}, bool forceRefresh = false);
  void RefreshRaidAttackEligibility();
  // `cardLevels`: each equipped card's fighting level; `isAttackBoosted`: a master-tier season
  // boosts cards now.
  void RaidPreValidate(const std::map<RaidCardID, int>& cardLevels, bool isAttackBoosted,
                       ReplyCallback callback);
  void InitiateRaid(int tier, int level, int boostTickets, ReplyCallback callback);
  void RetireRaid();

  bool CanRefresh() const;
  bool RaidInfoIsStale() const;
  bool CheckRaidIdValid(int raidID, bool logError) const;
  // Starts the fight with a copy of the clan's raid and `deck`'s cards when the player may
  // attack.
  bool EnterDungeonOrShowError(bool isAlreadyInDungeon, const std::vector<RaidCardID>& deck = {});
  // Why the player cannot attack now, as the text key of an alert; empty when the player can.
  std::string CannotAttackReason() const;
  // The alert with that reason; in a fight it is moved where the cameras look then.
  void CreatePlayerCannotAttackPanel(bool showInDungeon);

  bool blockRaidInfoRefresh = false;
  bool isRefreshing = false;

 private:
  platform::Connection existence_;
};
