#include "startup/ScreenReview.h"

// Findings kept on purpose, each with its reason. Keep it short: a finding is mended, not
// listed, unless what it reports is what the screen means to show.
const std::vector<AllowedFinding>& ScreenReview::AllowList() {
  static const std::vector<AllowedFinding> allowed = {
      {"*", platform::ScreenFindingKind::Hidden, "/HelperPanelListItem/Body/",
       "/HelperPanelListItem/Body/Overlay",
       "a hero's row shows the skill or evolution just bought over its figures for a moment"},
      {"*", platform::ScreenFindingKind::Unreachable, "", "/SortMenu/LargeMenuClose/HitArea",
       "an open sort menu takes the screen behind its list: a tap there closes it"},
      {"*", platform::ScreenFindingKind::Hidden, "", "/SortMenu/List/DropDownItem",
       "an open sort menu's list lies over the rows below it"},
      {"screen-blocker", platform::ScreenFindingKind::Waiting, "", "",
       "the case shows the waiting screen itself"},
  };
  return allowed;
}
