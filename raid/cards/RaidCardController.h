#pragma once
// Buys one card level through the server for the card screens, handles what the reply says, and
// fills the seams the lower folders ask the cards through.
#include <functional>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "raid/cards/RaidCardTypes.h"

class ServerResponse;

class RaidCardController final : public Singleton<RaidCardController> {
 public:
  void Awake() override;
  void OnDestroy() override;

  // onSuccess runs only after an accepted upgrade.
  void TryUpgradeRaidSkill(RaidCardID raidSkillID, bool showScreenBlocker,
                           std::function<void()> onSuccess);
  void HandleUpgradeReply(RaidCardID raidSkillID, const ServerResponse& reply,
                          const std::function<void()>& onSuccess);

 private:
  void ShowClientRefusal(RaidCardID raidSkillID);
  std::vector<SlotFill> fills_;
};
