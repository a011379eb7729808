#pragma once
// The raid tab's map while no clan raid runs: the levels of one tier as slots, the tiers to
// browse, the chosen level's name, area and state, the clan's tickets and weekly starts, and, for
// the leader and the admin co-leaders, the start: a preview from the server, then the start
// confirmation. The page asks its host to rebuild the tab when it cannot go on.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/ClanRaidModel.h"
#include "server/ServerResponse.h"
#include "ui/RichTextLabel.h"

struct RaidLevelInfo;
namespace platform {
class Sprite;
}  // namespace platform

// One level of the map: its number, the area's picture in the area's border colour, a check for
// a beaten level, a lock over a locked one, and the scrolls its prize holds.
class RaidLevelUISlot : public platform::Component {
 public:
  static platform::Event<RaidLevelUISlot*>& OnRaidLevelSlotInspected();

  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> numberText;
  platform::Handle<platform::Sprite> innerBorder, icon;
  platform::Handle<platform::GameObject> checkmark, lockOverlay, scrollCountGroup;
  platform::Handle<RichTextLabel> scrollCountText;
  bool IsClickable = true;
  bool IsLocked = false;
  int tier = 0, level = 0;
  RaidTierLevelState state = RaidTierLevelState::Locked;

  void Init(int slotTier, int slotLevel, RaidTierLevelState slotState);
  void DisplayNumber(bool show);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection tap_;
};

class ClanRaidMapSubPanel : public platform::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanRaidMapSubPanel";
  static constexpr int kMaxSlots = 12;
  static constexpr int kSlotColumns = 4;
  // The height of the master-tier strip, which the level area gives up while it shows.
  static constexpr float kMasterTierStripHeight = 0.55f;

  platform::Event<> DestroyMainPanelDelegate;

  platform::Handle<platform::GameObject> slotTableHolder;
  platform::Handle<platform::GameObject> selectionSprite;
  // The selected level shown large; it takes no taps.
  platform::Handle<RaidLevelUISlot> selectedAreaSprite;
  platform::Handle<RichTextLabel> tierText, levelName, areaName, startButtonCostText,
      startButtonText, ineligibleText;
  platform::Handle<platform::Button> previousTierButton, nextTierButton, startButton;
  // The start button's face: blue while a start is possible, grey otherwise.
  platform::Handle<platform::Sprite> startButtonSprite;
  // Shown while the clan may raid the master tier: the season's information and the clan
  // leaderboards with their prizes.
  platform::Handle<platform::GameObject> masterTierInfoGroup;
  platform::Handle<platform::Button> masterTierInfoButton, leaderboardPrizeButton;
  platform::Handle<RichTextLabel> masterTierLeaderboardButtonText;
  // The level area: the slot table, as tall as `expectedLevelSelectSize` without the strip.
  platform::Handle<platform::GameObject> levelSelectRectTrans;
  float expectedLevelSelectSize = 2.9f;
  float levelSelectHeight = 2.9f;

  std::vector<platform::Handle<RaidLevelUISlot>> childSlots;
  int tierBeingBrowsed = 1;
  int selectedLevel = 1;

  void Init();
  void SetTierBeingBrowsed(int tier);
  void OnPrevTier();
  void OnNextTier();
  void OnRaidLevelInspected(RaidLevelUISlot* slot);
  void UpdateText();
  void UpdateStartBar();
  void UpdateSlots();
  void UpdateMasterTier();
  // Previous and next stop at tier 1 and the master tier while the clan may raid it, and wrap
  // around otherwise; the master tier's information button shows on the master tier.
  void UpdateTierLevelSelectionButtons();
  // A season reset, or a browsed master tier whose season stopped, moves the map down.
  void MasterTierInfoUpdatedHandler(bool seasonReset);
  void OnMasterTierInfoPressed();
  void OnLeaderboardPrizePressed();
  // A clan that has beaten every standard level while a master-tier season runs.
  static bool HasMasterTier();
  RaidTierLevelState GetStateOfSlot(int index) const;
  void OnStartButtonPressed();
  // Whether the player may start raids: the leader or an admin co-leader.
  static bool IsLeader();
  bool StartEnabled() const;
  // The error alert of a failed preview; its yes button asks for the tab's rebuild.
  void ShowErrorMessage(const ServerResponse& reply);
  static std::string ErrorDescription(const ServerResponse& reply);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetInitialLevel();
  void LayoutSlots();
  void RaiseDestroy();
  std::vector<platform::Connection> connections_;
};

namespace ClanRaidScreens {
// The map under `parent`, or none (with the alert) without a clan or with invalid raid data.
ClanRaidMapSubPanel* CreateClanRaidMapSubPanel(platform::GameObject* parent);
}  // namespace ClanRaidScreens
