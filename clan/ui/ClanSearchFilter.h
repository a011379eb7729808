#pragma once
// The search filter: the wanted tags, the smallest member count, the lowest raid tier reached
// and the area; it also serves the clan screen's instant join.
#include <set>
#include <utility>
#include <vector>

#include "clan/ClanController.h"
#include "clan/ui/ClanSettingsPanels.h"
#include "platform/tween/TweenService.h"
#include "ui/PanelScript.h"

enum class ClanFilterType { SEARCH = 0, INSTA_JOIN = 1 };

class ClanTagsFilterPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanTagsFilterPanel";
  platform::Handle<ClanTagsButtonList> buttonList;
  platform::Handle<platform::Button> minLeft, minRight, tierLeft, tierRight, areaButton;
  platform::Handle<RichTextLabel> minText, tierText, areaText;
  // The advanced search: its button and arrow, and the area of the member, tier and area rows,
  // hidden until opened.
  platform::Handle<platform::Button> advancedSearchButton;
  platform::Handle<platform::GameObject> advancedSearchArea, advancedSearchArrow;
  bool advancedSearchOpen = false;
  // The area's expanded look (the arrow turns with it) and the scroll area's vertical position
  // (1 the top, 0 the bottom).
  bool isExpanded = false;
  float scrollPosition = 1.0f;

  int memberChangeAmount = 5;
  ClanFilterType type = ClanFilterType::SEARCH;
  std::vector<std::pair<int, int>> raidTierSeachOptions;
  int raidTierCurrentOption = 0;
  int minNumberOfClanMembers = 0;
  bool isGlobalAreaSelected = true;

  void Init(const ClanSearchConfig& config, ClanFilterType filterType);
  // The options (0, 0) and, per tier up to `maxTier`, every multiple of the server's level
  // increment up to the tier's levels; the current one is (tier, level) when listed.
  void InitRaidTierSearchOptionsList(int tier, int level, int maxTier,
                                     const std::vector<int>& levelsInTier);
  void StepMinMembers(int direction);
  void StepRaidTier(int direction);
  void SetGlobalSelected(bool global);
  // Opens or closes the advanced search: the area shows at once when opening and hides when the
  // closing scroll ends.
  void ToggleAdvancedSearch();
  ClanSearchConfig GetSearchConfig() const;
  void UpdateText();

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  platform::TweenId scrollTween_ = 0;
};

// The invitation to a player without a clan to look for one; its check box stops it for good.
class JoinClanAlertPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/JoinClanAlertPanel";
  platform::Handle<platform::Button> checkButton;
  bool checkShown = false;
  void Init();
  void CheckButtonHandler();
  // Opens the search and closes the reminder.
  void YesButtonHandler() override;

 protected:
  void OnDestroy() override;
};

namespace PanelFactory {
JoinClanAlertPanelScript* CreateClanReminderPanel();
ClanTagsFilterPanelScript* CreateClanFilterPanel(const ClanSearchConfig& config,
                                                 ClanFilterType type);
}  // namespace PanelFactory
