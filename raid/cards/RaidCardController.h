#pragma once
// Buys one card level through the server for the card screens, handles what the reply says, and
// fills the seams the lower folders ask the cards through.
#include <functional>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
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
  // Queues the raid level-up reveal when the raid level rose since oldLevel; false when not.
  bool PlayRaidXPAnimation(int oldLevel, float startDelay);

 private:
  void ShowClientRefusal(RaidCardID raidSkillID);
  std::vector<SlotFill> fills_;
  std::vector<platform::Connection> connections_;
};
