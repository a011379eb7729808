#pragma once
// The challenge tournament's progression rewards on screen: the block of the join and leaderboard
// pages (what the run has earned, or can earn at most), and the prizes panel with the rank prize
// table on one tab and the progression thresholds on the other.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "rewards/ui/RewardListItem.h"
#include "tournaments/ChallengeTournamentInfo.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// Whether progression rewards apply to a record: its end or its open join window is on or after
// the feature's start date (every record when that date does not read).
bool ChallengeProgressionFeatureOn(const ChallengeTournamentInfo& info);

class ChallengeTournamentProgressionInfo : public platform::Component {
 public:
  platform::Handle<platform::GameObject> progressionGroup;
  platform::Handle<platform::GameObject> progressionRewardListContainer;
  platform::Handle<RichTextLabel> rankText;
  platform::Handle<RichTextLabel> allRewardsText;
  platform::Handle<platform::Button> allRewardsButton;
  std::optional<ChallengeTournamentInfo> info;
  bool isEarnUpTo = false;
  // The reward shown, as its reward string.
  std::string shownReward;

  // The page's record is taken from the model (the uncollected one first).
  void Init();
  void SetTexts();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// One threshold of the progression list as shown.
struct ProgressionRowView {
  int level = 0;
  int stage = 0;
  bool completed = false;
  bool disabled = false;
  bool next = false;
  ChallengeTournamentProgressionReward row;
};

// One threshold's row: its chest with the level, its stage, one icon with its amount per reward,
// a check on the highest threshold reached and a mark on the next one; the lower ones reached
// greyed out.
class ProgressionRewardListItem : public platform::Component {
 public:
  static constexpr float kHeight = 0.95f;

  platform::Handle<platform::Sprite> background;
  platform::Handle<platform::Sprite> chestIcon;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<RichTextLabel> stageText;
  platform::Handle<platform::GameObject> completedGroup;
  platform::Handle<platform::GameObject> nextOneGroup;
  platform::Handle<platform::GameObject> rewardListContainer;
  std::vector<platform::Handle<RewardListItem>> rewardItems;
  int Level = 1;
  std::optional<ChallengeTournamentProgressionReward> RewardData;
  std::optional<ChallengeTournamentInfo> info;
  bool isCompleted = false;
  bool isDisabled = false;
  bool isNext = false;
  platform::Color disabledTextColor{185 / 255.0f, 185 / 255.0f, 193 / 255.0f, 1};

  void Init(int level, const ChallengeTournamentProgressionReward& row, bool completed,
            const ChallengeTournamentInfo& record, bool disabled);
  void SetIsNextReward();
  void SetTexts();

  static ProgressionRewardListItem* Build(platform::GameObject* parent, const std::string& name,
                                          platform::Vector3 at, float width);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Paint();
  float width_ = 5;
  std::vector<platform::Connection> connections_;
};

class ChallengeTournamentProgressionPrizesList : public platform::Component {
 public:
  platform::Handle<platform::ScrollView> scrollRect;
  platform::Handle<platform::GameObject> progressionRewardListContainer;
  platform::Handle<RichTextLabel> stageValue;
  platform::Handle<RichTextLabel> yourStageText;
  platform::Handle<RichTextLabel> bottomDescText;
  // The vertical fill beside the rows, scaled in y from the bottom row's foot.
  platform::Handle<platform::GameObject> progressionValue;
  platform::Handle<platform::GameObject> fillTrack;
  std::optional<ChallengeTournamentInfo> Info;
  std::vector<ProgressionRowView> rows;
  std::vector<platform::Handle<ProgressionRewardListItem>> items;
  platform::Handle<ProgressionRewardListItem> nextReward;
  int currentReward = -1;
  float fill = 0;
  float rowWidth = 5;
  float listHeight = 5;
  bool scrollToRewardDone = false;

  void Init(const ChallengeTournamentInfo& record);
  void SetTexts();
  // Once a list: the current row brought into the middle of the list's view.
  void ScrollToReward();
  // The list's normalised position that shows `row` in the middle of the view (1: the top).
  float ScrollPositionForRow(int row) const;
  // The rows from the highest threshold down, the current row's index and the fill, for `stage`.
  static std::vector<ProgressionRowView> Layout(const ChallengeTournamentInfo& record, int stage,
                                                int& currentRow, float& fill);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class ChallengeTournamentPrizesPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ChallengeTournament/ChallengeTournamentPrizesPanel";
  enum class PrizeTab { Regular = 0, Progression = 1 };

  platform::Handle<RichTextLabel> headerText;
  platform::Handle<platform::GameObject> tabs;
  platform::Handle<platform::Button> regularTab;
  platform::Handle<platform::Button> progressionTab;
  platform::Handle<platform::GameObject> regularPage;
  platform::Handle<platform::GameObject> prizeRowContainer;
  platform::Handle<ChallengeTournamentProgressionPrizesList> progressionPrizesList;
  std::optional<ChallengeTournamentInfo> info;
  PrizeTab tab = PrizeTab::Regular;
  // The rank ranges listed.
  std::vector<std::string> shownRanges;

  void Init(const ChallengeTournamentInfo& record, PrizeTab openTab);
  void ShowTab(PrizeTab openTab);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
ChallengeTournamentPrizesPanel* CreateChallengeTournamentPrizesPanel(
    const ChallengeTournamentInfo& info, ChallengeTournamentPrizesPanel::PrizeTab tab);
}  // namespace PanelFactory
