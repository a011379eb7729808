#pragma once
// Every board of the bomb board with its chest, and the rewards of the one picked: opened from
// the board screen's rewards button, on the board being played.
#include <vector>

#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class RewardListItem;

// One board's row: its number and chest, dimmed once won, framed while picked.
class BombGameLevelRewardListItem : public platform::Component {
 public:
  platform::Handle<platform::GameObject> selectedOutline;
  platform::Handle<platform::Button> selectedButton;
  platform::Handle<platform::Sprite> displayImage;
  platform::Handle<RichTextLabel> levelText;
  BombGameLevelInfo Info;
  int Level = 0;
  platform::Event<int> SelectionChange;

  void Init(int boardNumber, const BombGameLevelInfo& level, bool selected);
  void SetOutline(bool shown);
  void OnSelected();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};

class BombGameLevelRewardPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/BombGameEvent/BombGameRewardsPanel";
  platform::Handle<platform::GameObject> rewardListHolder;
  platform::Handle<platform::GameObject> levelRewardListHolder;
  platform::Handle<platform::ScrollView> scrollRect;
  platform::Handle<RichTextLabel> chestDescrLabel;
  platform::Handle<platform::Sprite> panelIcon;
  std::vector<platform::Handle<RewardListItem>> indvLevelRewards;
  std::vector<platform::Handle<BombGameLevelRewardListItem>> levelRewards;

  void Init();
  // The rewards of board `boardNumber` under the holder; none for a board past the last.
  void RefreshIndvLevelDisplay(int boardNumber);
  void OnSelectionChange(int boardNumber);
  void ScrollToSelected();
  void ScrollToDisplay(const BombGameLevelRewardListItem& row);
  void UpdateLanguage(Language language) override;

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> rows_;
};

namespace PanelFactory {
BombGameLevelRewardPanel* CreateBombGameLevelRewardPanel();
}  // namespace PanelFactory
