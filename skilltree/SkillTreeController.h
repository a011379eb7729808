#pragma once
// Talks to the game server about the tree: confirms a pending build (at once, or after the next
// player sync when the change waits for a prestige), applies the server's answer, and lists,
// saves and renames the loadouts. A build waiting for a prestige is kept in the save until the
// server has answered it, so a restart does not lose it. Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/gfx/Color.h"
#include "player/SkillIds.h"
#include "skilltree/SkillTreeLevelBuild.h"

class ServerResponse;

class SkillTreeController : public Singleton<SkillTreeController>, public ISavableGlobal {
 public:
  static constexpr const char* VIP_MAX_LOADOUT_SLOTS_BONUS_MOD =
      "VIPMaxLoadoutSlotsAdditiveBonusMod";
  using Confirmed = std::function<void(bool success)>;
  // Slot (from 0) -> (build, name).
  using Loadouts = std::map<int, std::pair<SkillTreeLevelBuild, std::string>>;

  void ConfirmUpgrades(const SkillTreeLevelBuild& newBuild, int pointsUsed,
                       const std::vector<ActiveSkillID>& updatedSkillList,
                       bool wereSkillPointsReduced, Confirmed upgradeConfirmCallback);
  void SetUpDelayedReset(const SkillTreeLevelBuild& newBuild, int pointsUsed,
                         const std::vector<ActiveSkillID>& updatedSkillList, bool needsReset,
                         Confirmed upgradeConfirmCallback);
  void PerformDelayedSkillReset();
  bool HasDelayedReset() const { return delayed_.has_value(); }

  void ListSkillTreeLoadouts(std::function<void(bool, Loadouts)> callback);
  void SetSkillTreeLoadout(int loadoutId, const SkillTreeLevelBuild* loadoutBuild,
                           std::function<void(bool)> callback);
  void SetSkillTreeLoadoutName(int loadoutId, const std::string& loadoutName,
                               std::function<void(bool)> callback);

  // The icon tint of a talent not learned.
  static constexpr platform::Color lockedColor{0.35f, 0.35f, 0.35f, 1};

  static int GetMaxNumberOfLoadoutSlots();
  void RefreshVIPMaxLoadouts();
  static platform::Color GetColor(SkillTreeBranchType branchType, bool getDimColor, float alpha);
  static std::string GetColorHex(SkillTreeBranchType branchType);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  // A loadout slot was loaded: (slot, build).
  platform::Event<int, const SkillTreeLevelBuild&> SkillTreeLoadoutLoadedDelegate;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Delayed {
    std::vector<std::pair<TalentID, int>> levels;
    int pointsUsed = 0;
    std::vector<ActiveSkillID> skills;
    bool needsReset = false;
    Confirmed callback;
  };
  void Send(const std::vector<std::pair<TalentID, int>>& levels, int pointsUsed,
            const std::vector<ActiveSkillID>& skills, bool didReset, Confirmed callback);
  static void HandleConfirmReply(const ServerResponse& response, bool didReset);

  std::optional<Delayed> delayed_;
  platform::Connection synced_;
  platform::Connection vipChanged_;
};
