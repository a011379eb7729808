#pragma once
// The fairies' kept counts: today's diamond, perk and equipment fairies (capped), the positions
// in the bonus tables the server last reported, the player's video option, the start of the
// session-bonus window and how often each video reward was offered and accepted. Saved locally
// and, for the tracked keys, with the server's copy.
#include <map>
#include <optional>

#include "fairies/FairyReward.h"
#include "foundation/DateTime.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

// The outcome of one video offer, as the offer's event records it.
struct FairyOfferOutcome {
  FairyReward reward = FairyReward::None;
  bool panelShown = false;
  int rewardReceived = 0;
  bool usedCloseButton = false;
  std::optional<double> adValue;
  bool videoShown = false;
};

struct FairyCaps {
  int diamondDaily = 0;
  int perkDaily = 0;
  int equipmentDaily = 0;
};

class FairyCounters {
 public:
  platform::Event<> DiamondCountChanged;
  platform::Event<> PerkCountChanged;

  int Diamonds() const { return diamonds_; }
  int Perks() const { return perks_; }
  int Equipment() const { return equipment_; }
  // Each stores min(n, cap); in the chooser's no-limit group the diamonds have no cap. The
  // diamond and perk setters raise their events every time, also when nothing changes.
  void SetDiamonds(int n, const FairyCaps& caps, bool noLimitGroup);
  void SetPerks(int n, const FairyCaps& caps);
  void SetEquipment(int n, const FairyCaps& caps);
  void ResetDaily(const FairyCaps& caps, bool noLimitGroup);

  int DiamondIndex() const { return diamondIndex_; }
  int GoldIndex() const { return goldIndex_; }
  // Reduced modulo the table's length; an empty table keeps the index as given.
  void SetDiamondIndex(int index, int tableLength);
  void SetGoldIndex(int index, int tableLength);

  bool optionFairyVideoOn = true;
  DateTime firstSessionLastCollectedTime = DateTime::MinValue;

  const std::map<FairyReward, int>& ShownRewards() const { return shown_; }
  const std::map<FairyReward, int>& AcceptedRewards() const { return accepted_; }
  float TotalAdsRevenue() const { return revenue_; }
  int TotalAdsWatched() const { return watched_; }
  void UpdateTrackedInfo(const FairyOfferOutcome& outcome);

  platform::Json Save() const;
  // Missing keys keep the current values; without a session start the window is taken as
  // already over at `now`, so a new player has the bonus on the first roll.
  void Load(const platform::Json& dict, DateTime now, int sessionExpireMinutes);
  void SaveTracked(platform::Json& out) const;
  void LoadTracked(const platform::Json& dict);
  // The server's periodic copy: equipment left to farm and the diamond table's position.
  void SyncFromServer(const platform::Json& dict, const FairyCaps& caps, int diamondTableLength);

 private:
  int diamonds_ = 0;
  int perks_ = 0;
  int equipment_ = 0;
  int diamondIndex_ = 0;
  int goldIndex_ = 0;
  std::map<FairyReward, int> shown_;
  std::map<FairyReward, int> accepted_;
  float revenue_ = 0;
  int watched_ = 0;
};
