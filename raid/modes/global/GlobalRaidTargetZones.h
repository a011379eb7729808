#pragma once
// Plays the target-zone plan of each Gorak lord a global raid fight sets up: the warning circles
// and markers fire as the attack's clock passes their times, and while a zone holds a live marker
// every hit on a part of that zone deals the phase's target bonus. A destroyed body part ends its
// zone's markers; a new lord's plan ends the old lord's.
#include <cstddef>
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/modes/global/GlobalRaidModel.h"

class RaidFight;
class GlobalRaidTargetHighlight;
class GorakLordInfo;

class GlobalRaidTargetZones final : public platform::Component {
 public:
  // The zones of a global fight, its current lord's plan started; none for another mode.
  static GlobalRaidTargetZones* Attach(RaidFight& fight);

  // The factor a hit on `part` takes: the phase's target bonus while its zone is live, else 1.
  double HitMultiplier(RaidEnemyPart part) const;
  bool IsZoneLive(RaidEnemyTargetPart zone) const;
  // The actions of the plan being played, in firing order, and how many have fired.
  const std::vector<GlobalRaidTargetSequenceInfo::TargetAction>& Actions() const {
    return actions_;
  }
  std::size_t FiredActions() const { return next_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void StartPlan(const GorakLordInfo& lord);
  void Fire(const GlobalRaidTargetSequenceInfo::TargetAction& action);
  void StopZone(RaidEnemyTargetPart zone);
  void StopAll();
  void OnPartDestroyed(RaidEnemyPart part);

  platform::Handle<RaidFight> fight_;
  std::vector<GlobalRaidTargetSequenceInfo::TargetAction> actions_;
  std::size_t next_ = 0;
  std::map<RaidEnemyTargetPart, std::vector<platform::Handle<GlobalRaidTargetHighlight>>> live_;
  std::vector<platform::Connection> connections_;
};
