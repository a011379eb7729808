#pragma once
// The holiday event's side screens: the countdown to an announced event, the info panel that
// introduces an event type, and the help panel whose first tab lists where the event's currency
// comes from and how much each source gives.
#include <string>
#include <vector>

#include "events/holiday/HolidayEventTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class SeasonRankingHelpSubpanel;
class TabbedPanelSwitcher;
struct HolidayEventVisualData;

class UpcomingHolidayEventPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HolidayEvent/UpcomingHolidayEventPanel";

  platform::Handle<RichTextLabel> timerText;
  platform::Handle<platform::Sprite> mainImage;
  platform::Handle<RichTextLabel> eventTitle;
  platform::Handle<RichTextLabel> eventDescription;
  platform::Handle<platform::Sprite> panelIconSprite;

  void Initialize();
  // At the end of the countdown the reward path takes this panel's place.
  void UpdateTimer();
  void UpdateText();
  void UpdateLanguage(Language language) override;
};

class HolidayEventInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HolidayEvent/HolidayEventInfoPanel";

  platform::Handle<platform::Sprite> headerIcon;
  platform::Handle<RichTextLabel> welcomeDescriptionText;
  platform::Handle<RichTextLabel> titleDescriptionText;
  platform::Handle<platform::Sprite> mainEventSpriteRenderer;
  platform::Handle<RichTextLabel> eventDescriptionText;
  platform::Handle<RichTextLabel> strategyTitleText;
  platform::Handle<RichTextLabel> strategyDescriptionText;
  platform::Handle<RichTextLabel> okayButtonText;
  HolidayEventType eventType = HolidayEventType::None;

  void Init(HolidayEventType type);
  void UpdateLocalization();
  void UpdateLanguage(Language language) override;
};

// One source row of the help page.
struct HolidayHelpRow {
  platform::Handle<RichTextLabel> title;
  platform::Handle<RichTextLabel> description;
  platform::Handle<RichTextLabel> amount;
};

class HolidayEventHelpSubpanel : public platform::Component {
 public:
  platform::Handle<RichTextLabel> descriptionText;
  // In table order: tournament, chest, raid attack, diamond fairy, daily reward, daily
  // achievement, prestige, challenge tournament, global raid, alchemy (which has no amount).
  std::vector<HolidayHelpRow> rows;
  std::vector<platform::Handle<platform::Sprite>> holidayCurrencySprites;
  platform::Handle<platform::GameObject> globalRaidGroup;
  platform::Handle<platform::GameObject> alchemyEventGroup;

  void Init();
  void UpdateListItems();
  void UpdateAllHolidayCurrencySprites(const HolidayEventVisualData& look);
  void UpdateListItemText(const HolidayHelpRow& row, const std::string& titleId,
                          const std::string& descriptionId, const std::vector<int>& args);
  void SetCurrencyAmountText(const platform::Handle<RichTextLabel>& text,
                             HolidayEventCurrencySourceType source);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

class HolidayEventHelpPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HolidayEvent/HolidayEventHelpPanel";

  platform::Handle<TabbedPanelSwitcher> tabScript;
  platform::Handle<HolidayEventHelpSubpanel> eventHelpPanel;
  // The ranking tab (index 1).
  platform::Handle<SeasonRankingHelpSubpanel> seasonRankingPanel;

  void Init();
  void Init(int tabIndex);
};

namespace PanelFactory {
UpcomingHolidayEventPanel* CreateUpcomingHolidayEventPanel();
// None has no info panel: an alert says so instead, and the result is null.
HolidayEventInfoPanel* CreateHolidayEventInfoPanel(HolidayEventType type);
HolidayEventHelpPanel* CreateHolidayEventHelpPanel(int tabIndex = 0);
}  // namespace PanelFactory
