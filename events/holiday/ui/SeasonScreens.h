#pragma once
// The season pass panel (the pass rewards of the path and the buy buttons of the two passes) and
// the season-complete panel (the rank reached in a finished event and its badge).
#include <string>
#include <vector>

#include "events/holiday/SeasonRankingInfo.h"
#include "events/holiday/ui/SeasonBadgeScreens.h"
#include "formulas/ShopFormulas.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "foundation/DateTime.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ShopCostScript;
class PageSwitcher;
class RewardListItem;

// The pass rewards of the whole path as two lines of icons: the pass track's for the pass, the
// super track's too for the super pass (without the pass track's once the pass is owned).
class SeasonPassRewardList : public platform::Component {
 public:
  bool isSuperSeasonPass = false;
  platform::Handle<platform::GameObject> rewardListFirstLine;
  platform::Handle<platform::GameObject> rewardListSecondLine;
  std::vector<platform::Handle<RewardListItem>> items;
  float spacing = 0.8f;

  void LoadRewardList();

 protected:
  void Start() override { LoadRewardList(); }
};

// One perk line of a pass: "SEASON_PASS_EXTRA" with its number; a negative number removes it.
class SeasonVipRewardsSectionListItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> rewardDescText;
  int rewardId = -1;
  void Init(int id);
  void UpdateText();
};

// One tab of the pass panel: the product's title, its rewards' heading and text, the rewards,
// the perks, the value label and the buy button with the store price.
class SeasonPassInfoTab : public platform::Component {
 public:
  bool isSuperSeason = false;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<ShopCostScript> shopCostScript;
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<RichTextLabel> premiumRewardsTitleText;
  platform::Handle<RichTextLabel> premiumRewardsDescText;
  platform::Handle<RichTextLabel> vipRewardTitleText;
  platform::Handle<RichTextLabel> vipRewardDescText;
  platform::Handle<RichTextLabel> value;
  platform::Handle<SeasonPassRewardList> rewardList;
  std::vector<platform::Handle<SeasonVipRewardsSectionListItem>> vipRewardList;
  std::string descriptionID = "SEASON_PASS_DESC1";

  // The pass tab sells the pass; the super tab the upgrade once the pass is owned, else the
  // super pass.
  IAPItem productIAPItem() const;
  void Init(const std::string& bodyDescriptionId);
  void UpdateText();
  void BuyButtonHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The season pass offer: a tab for the pass and one for the super pass (the upgrade once the
// pass is owned), the time left, closed at once for a player who owns the super pass.
class SeasonPassPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HolidayEvent/SeasonPassPanel";
  // The same offer in a shorter frame, without the perks: at the end of the reward path.
  static constexpr const char* kSmallTemplatePath = "Prefabs/HolidayEventPrefabs/SeasonPassSmallPanel";

  platform::Handle<RichTextLabel> subDescText;
  platform::Handle<PageSwitcher> pageSwitcher;
  platform::Handle<SeasonPassInfoTab> seasonPassInfoTab;
  platform::Handle<SeasonPassInfoTab> superSeasonPassInfoTab;
  platform::Handle<platform::GameObject> tabsContainer;
  platform::Handle<platform::Button> seasonPassTabButton;
  platform::Handle<platform::Button> superSeasonPassTabButton;
  std::vector<platform::Handle<platform::Sprite>> baseColorItems, shadowColorItems, borderColorItems;
  platform::Color firstTabBaseColor{1, 1, 1, 1}, firstTabShadowColor{1, 1, 1, 1}, firstTabBorderColor{1, 1, 1, 1};
  platform::Color secondTabBaseColor{1, 1, 1, 1}, secondTabShadowColor{1, 1, 1, 1},
      secondTabBorderColor{1, 1, 1, 1};

  void Init(IAPItem product, const std::string& bodyTextId);
  void SetSelectedTab(IAPItem product);
  void UpdateColors();
  void UpdateTimerText();
  void IAPPurchasedHandler(IAPItem product);
  // The time-left line at `now`: the time to the event's end, or the event's over.
  static std::string TimerText(DateTime now);

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The result of a finished event the player was ranked in: the top percent, the rank and its
// badge with the badge's bonus. Position 0 is refused and closes the panel.
class SeasonCompletePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HolidayEvent/SeasonCompletePanel";

  platform::Handle<RichTextLabel> headerText;
  platform::Handle<RichTextLabel> mainText;
  platform::Handle<SeasonBadgeDisplayScript> badgeView;
  platform::Handle<RichTextLabel> badgeNameText;
  // One per badge rank, Bronze first; only the reached rank's pair shows.
  std::vector<platform::Handle<RichTextLabel>> topBadgeBonusTexts;
  std::vector<platform::Handle<RichTextLabel>> bottomBadgeBonusTexts;
  SeasonRankingInfo::PositionInfo positionInfo;

  void Init(const SeasonRankingInfo::PositionInfo& position);
};

// The season pass offer the welcome-back screen shows while a holiday event runs: three lines
// on the pass's colour; a tap opens the pass panel.
class SeasonPassBannerScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> seasonPassOffer;
  platform::Handle<platform::Button> seasonPassClickArea;
  platform::Handle<RichTextLabel> seasonPassDec1, seasonPassDec2, seasonPassDec3;

  void SetVisible(bool visible);
  void OnButtonClicked();
  void UpdateLocalization();
  // Builds the banner into `holder`.
  static SeasonPassBannerScript* Create(platform::GameObject* holder);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
SeasonPassPanel* CreateSeasonPassPanel(IAPItem product, const std::string& bodyTextId);
SeasonPassPanel* CreateSmallSeasonPassPanel(IAPItem product, const std::string& bodyTextId);
SeasonCompletePanel* CreateSeasonCompletePanel(const SeasonRankingInfo::PositionInfo& position);
}  // namespace PanelFactory
