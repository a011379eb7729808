#pragma once
// One phase's row on the global raid panel's rewards page: the phase's picture and goal, its
// reward's icons, the darkening of every phase but the one being fought, the won or lost word and,
// for a player who attacked, the collect button (grey while the collection runs) or the checkmark
// once collected. It redraws itself on every update of the model.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "raid/RaidEnemyTypes.h"
#include "ui/RichTextLabel.h"

class RewardListItem;

class GlobalRaidRewardListItem : public platform::Component {
 public:
  static constexpr int MAX_REWARDS = 4;

  GlobalRaidPhase phase = GlobalRaidPhase::None;
  platform::Handle<platform::Sprite> mainImage;
  platform::Handle<RichTextLabel> goalText;
  // Over the row for every phase but the one being fought.
  platform::Handle<platform::GameObject> darken;
  platform::Handle<platform::Sprite> borderSprite;
  platform::Color borderColorReached{0.96f, 0.78f, 0.28f, 1};
  platform::Color borderColorUnreached{0.36f, 0.38f, 0.46f, 1};
  platform::Handle<platform::GameObject> victoryGroup, defeatGroup;
  platform::Handle<RichTextLabel> victoryText, defeatText;
  platform::Handle<platform::GameObject> collectButtonGroup;
  platform::Handle<platform::Button> collectButton;
  platform::Handle<platform::Sprite> collectButtonSprite;
  platform::Handle<RichTextLabel> collectButtonText;
  platform::Handle<platform::GameObject> checkmark;
  platform::Handle<RichTextLabel> rewardsText;
  platform::Handle<platform::GameObject> rewardListHolder;
  // The reward's icons, built once.
  std::vector<platform::Handle<RewardListItem>> rewardItems;

  void Init();
  void InitGoalText();
  void InitMainImage();
  void InitCompletionOverlay();
  void InitBorderColor();
  void InitRewards();
  void InitVictoryGroup();
  void InitDefeatGroup();
  void HideOverlay();
  void CollectButtonHandler();

  // A row for `phase` under `parent`, at `at`, drawn on the panels' order.
  static GlobalRaidRewardListItem* Create(platform::GameObject* parent, GlobalRaidPhase phase,
                                          platform::Vector3 at);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
