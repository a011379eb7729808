#pragma once
// The holiday clan track: the progress bar of the clan's event currency against its next tier,
// and the clan reward panel with the tier reached and the next one, and the members'
// contributions.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture.h"
#include "platform/ui/Button.h"
#include "rewards/RewardClass.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class HolidayEventModel;
class HolidayClanLeaderboardData;

class HolidayClanProgressBar : public platform::Component {
 public:
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<RichTextLabel> progressText;
  platform::Handle<RichTextLabel> giftLevelText;
  platform::Handle<platform::GameObject> progressBarFill;
  platform::Handle<platform::GameObject> progressBarEventOverOverlayGroup;
  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::Sprite> holidayCurrencyIcon;
  platform::Handle<platform::Sprite> holidayCurrencyIconShadow;
  float fill = 0;

  // A bar under `parent` (a clan screen's holder).
  static HolidayClanProgressBar* Create(platform::GameObject* parent);
  // The clan's share of the next tier, 0 to 1; 0 without a requirement.
  static float Fill(int clanTotal, int requirement);
  // "1,500 / 2,000" below the requirement; the goal text at or past it.
  static std::string ProgressText(int clanTotal, int requirement);
  void Refresh();
  void UpdateProgressBar();
  void UpdateText();
  // A global raid shows its own icon (the shadow keeps its own); any other event its currency.
  void InitIcons();
  void InfoButtonHandler();
  // A next tier that pays a profile background opens the panel with its picture, once it has
  // been downloaded; any other tier opens the tier list.
  void TryCreateProfileBackgroundRewardPanel();
  void TryCreateGenericRewardPanel();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// One contribution row as shown; an empty one has no name.
struct HolidayClanRewardPanelRow {
  std::string name;
  std::string amount;
  bool own = false;
  bool odd = false;
};

// One tier row of the clan panel: its title over the tier's reward icons, lit when highlighted,
// or an empty row before the first tier.
class HolidayClanRewardList : public platform::Component {
 public:
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<platform::GameObject> listHolder;
  platform::Handle<platform::GameObject> highlight;
  platform::Handle<platform::GameObject> emptyRewardHolder;

  void Init(const std::string& titleId, const RewardClass& rewards, bool highlighted);
  void InitEmpty(int index, bool highlighted);
  void SetHighlight(bool highlighted);
  void UpdateTextToCompleteFormat();
  static HolidayClanRewardList* Build(platform::GameObject* parent, platform::Vector3 at);

 private:
  std::string title_;
  bool highlighted_ = false;
  bool completed_ = false;
  void DrawTitle();
};

// One clanmate's contribution: name and amount on alternating backgrounds, the own row framed;
// its button opens the clanmate's profile.
class HolidayClanContributionItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> nameText;
  platform::Handle<RichTextLabel> holidayCurrencyText;
  platform::Handle<platform::Sprite> nameBackground;
  platform::Handle<platform::Sprite> holidayCurrencyBackground;
  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::GameObject> playerBorder;
  std::string playerCode;
  static const platform::Color evenNameBGColour, evenHolidayCurrencyBGColour, oddNameBGColour,
      oddHolidayCurrencyBGColour;

  void Init(const HolidayClanRewardPanelRow& row, const std::string& code);
  void InfoButtonClickHandler();
  static HolidayClanContributionItem* Build(platform::GameObject* parent, platform::Vector3 at);

 protected:
  void Awake() override;
  void OnDestroy() override { click_.Disconnect(); }

 private:
  platform::Connection click_;
};

class HolidayClanRewardPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HolidayEvent/HolidayClanRewardPanel";
  static constexpr int MIN_CONTRIBUTION_ITEMS = 7;

  // One tier row as shown: its title id (with its level, 0 for none), rewards and look.
  struct TierRow {
    std::string titleId;
    int level = 0;
    bool empty = false;
    bool highlighted = false;
    bool completed = false;
    RewardClass rewards;
  };
  using ContributionRow = HolidayClanRewardPanelRow;

  platform::Handle<platform::GameObject> rewardListHolder;
  std::vector<platform::Handle<HolidayClanRewardList>> tierRows;
  // The background variant: the picture of the background the next tier pays.
  platform::Handle<platform::Sprite> profileBackground;
  platform::Handle<RichTextLabel> rewardTitleText;
  platform::Handle<RichTextLabel> rewardDescText;
  bool isBGReward = true;
  platform::Handle<RichTextLabel> nameHeaderText;
  platform::Handle<RichTextLabel> holidayCurrencyHeaderText;
  platform::Handle<platform::GameObject> scrollListContent;
  std::vector<platform::Handle<HolidayClanContributionItem>> contributionItems;
  platform::Handle<RichTextLabel> updatedAtText;
  int nextRewardIndexCache = -1;

  void Init();
  void Init(std::shared_ptr<const platform::Texture> texture);
  void UpdateRewardLayout();
  void UpdateRewardList();
  static std::vector<TierRow> TierRows(const HolidayEventModel& model);
  static std::vector<ContributionRow> ContributionRows(
      const std::vector<HolidayClanLeaderboardData>& list, const std::string& ownCode);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Redraw();
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
HolidayClanRewardPanel* CreateHolidayClanRewardPanel();
HolidayClanRewardPanel* CreateHolidayClanRewardPanel(
    std::shared_ptr<const platform::Texture> texture);
}  // namespace PanelFactory
