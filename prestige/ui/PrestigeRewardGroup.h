#pragma once
// The middle of the prestige panel: the pictures of the stage the player is at and of the stage
// the next run starts from, and the list of what a prestige now would pay, one row per reward
// kind that can be shown, the ones it would pay first.
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "prestige/PrestigeRewardType.h"
#include "ui/RichTextLabel.h"

class PrestigeRewardListItem;

class PrestigeRewardGroup : public platform::Component {
 public:
  std::map<PrestigeRewardType, platform::Handle<PrestigeRewardListItem>> allRewardListItems;

  platform::Handle<platform::Sprite> currentStageIcon, nextStageIcon;
  platform::Handle<RichTextLabel> titleText, currentStageLabel, nextStageLabel, currentStageText,
      nextStageText;
  platform::Handle<platform::GameObject> listContent;
  platform::Handle<platform::GameObject> milestoneButtonGroup;
  platform::Handle<platform::Button> milestoneButton;
  // The stage pictures' names, for the screens' tests.
  std::string currentStageIconName, nextStageIconName;

  void Init();
  void UpdateIcons();
  void UpdateText();
  void UpdateRewardList();
  void ShowUncollectedMilestone(bool show);
  std::vector<PrestigeRewardType> GetDisplayableRewards() const;
  bool ShouldShowPrestigeReward(PrestigeRewardType type) const;
  int GetPrioritySort(PrestigeRewardType type) const;
  // The rows in display order.
  std::vector<PrestigeRewardListItem*> Rows() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Relayout();
  std::vector<platform::Connection> connections_;
};
