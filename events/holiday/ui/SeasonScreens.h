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
#include "platform/ui/Button.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class SeasonPassPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HolidayEvent/SeasonPassPanel";

  platform::Handle<RichTextLabel> bodyText;
  platform::Handle<RichTextLabel> rewardsText;
  platform::Handle<platform::Button> buyPassButton;
  platform::Handle<platform::Button> buySuperButton;
  platform::Handle<RichTextLabel> valueText;

  void Init(IAPItem product, const std::string& bodyTextId);
  void RefreshPanel();
  // The product the super button sells: the upgrade once the plain pass is owned.
  static IAPItem SuperProduct();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::string bodyTextId_;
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

namespace PanelFactory {
SeasonPassPanel* CreateSeasonPassPanel(IAPItem product, const std::string& bodyTextId);
SeasonCompletePanel* CreateSeasonCompletePanel(const SeasonRankingInfo::PositionInfo& position);
}  // namespace PanelFactory
