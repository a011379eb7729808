#pragma once
// The card research screen: the research tree as rows of nodes, each with its level ring, joined
// by paths to the researches they need, in a scrolling area. A tap selects a node; plus stages
// one more level while the unlock rule allows it (prerequisites at their maximum, below its own
// maximum, the points left), minus takes one back with every staged level that depended on it,
// revert drops them all and apply commits the whole tree in one request after asking. Nothing
// reaches the model or the server before apply. Stats sums up the research's bonuses.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/ResearchTreePath.h"
#include "ui/RichTextLabel.h"

namespace platform {
class RectTransform;
class Sprite;
}  // namespace platform

// One research of the tree: its bonus icon, a ring of the committed and the staged levels, its
// level and the pulse while it is selected.
class RaidCardResearchNode final : public platform::Component {
 public:
  static constexpr int LOCKED_STATE = 0, PENDING_STATE = 1, UNLOCKED_STATE = 2;

  platform::Handle<platform::GameObject> displayHolder, selectionHighlight;
  platform::Handle<platform::Sprite> slot, icon, fill, pendingFill, selectionRing;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<platform::Button> selectionButton;
  platform::Event<int> SelectionPressed;
  int ResearchID = -1;
  bool enabled = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Init(int researchID);
  void RefreshUI(int researchLevel, int levelOffset);
  void SetSelected(bool selected);
  bool IsSelected() const;
  void SetEnabledState();
  void SetDisabledState();
  void UpdateIconDisplay(bool isUnlocked);
  float CircleFill() const { return fill_; }
  float PendingCircleFill() const { return pendingFill_; }

 private:
  float fill_ = 0, pendingFill_ = 0;
  std::string levelString_;
  platform::Connection tap_;
};

// A connection from a required research (from) to the one that needs it (to).
class RaidCardResearchPath final : public ResearchTreePath {};

class RaidCardResearchPanel : public PanelScript {
 public:
  static constexpr float kRowHeight = 1.0f;
  static constexpr float kNodeSpacing = 1.0f;
  // The highlight pulse's phase, shared by every node so they pulse in step.
  static inline float SelectedResearchNodeFadeTimeSync = 0;

  platform::Handle<platform::GameObject> nodeTreeHolder, nodeTreePathHolder;
  platform::Handle<platform::RectTransform> contentRect;
  platform::Handle<RichTextLabel> researchCurrencyText, researchPanelInfoHeaderText;
  platform::Handle<RichTextLabel> selectionBonusName, selectionBonusAmount, selectionBonusInfo, selectionLevelText,
      applyResearchPointsInfoText, helpText;
  platform::Handle<platform::Button> incrementButton, decrementButton, applyButton, revertButton, statsButton;
  // Research ids in tree order: the rows from the top, each from the left.
  std::vector<int> nodeIds;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Refresh();

  // Points held less those staged.
  int AvailablePoints() const;
  int ResearchPointsAvailable() const { return AvailablePoints(); }
  bool CanStage(int researchID) const;
  int StagedLevels(int researchID) const;
  const std::map<int, int>& Staged() const { return staged_; }
  bool IsCommitting() const { return committing_; }
  bool HasUncommittedLevels() const;
  int SelectedResearch() const { return selectedResearchID_; }
  RaidCardResearchNode* Node(int researchID) const;
  platform::Button* NodeButton(int researchID) const;
  const std::vector<platform::Handle<RaidCardResearchPath>>& Paths() const { return paths_; }
  bool IsIncreaseLimitReached() const;
  bool IsDecreaseLimitReached() const;

  void OnSelectionChanged(int researchID);
  void OnIncrementLevelPressed();
  void OnDecrementLevelPressed();
  void OnApplyButtonPressed();
  void OnRevertButtonPressed();
  void OnResearchBonusSummaryButtonPressed();

 private:
  int Committed(int researchID) const;
  bool RequirementsStaged(int researchID) const;
  void InitLayout();
  void InitPaths();
  void LayOutPaths();
  void RefreshNodesStateDisplay();
  void RefreshPathDisplay();
  void UpdateSelectionInfoText();
  void RefreshUIButtonAvailability();
  void ScrollToSelectedNode();
  void Commit();

  std::map<int, platform::Handle<RaidCardResearchNode>> nodes_;
  std::vector<platform::Handle<RaidCardResearchPath>> paths_;
  std::map<int, int> staged_;
  int researchPointsToBeSpent_ = 0;
  int selectedResearchID_ = -1;
  bool committing_ = false;
  bool pathsLaidOut_ = false;
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// "Prefabs/RaidCardResearchPanel".
RaidCardResearchPanel* CreateRaidCardResearchPanel();
}  // namespace PanelFactory
