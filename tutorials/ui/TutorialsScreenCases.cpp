// The tutorials' panels for the screen check and the gallery.
#include "tutorials/TutorialScreenHooks.h"
#include "tutorials/ui/TutorialPanels.h"
#include "ui/ScreenCases.h"

SKYREND_SCREEN_CASE(tutorials, "tutorial-prestige",
                    [] { return PanelFactory::CreatePrestigeTutorialPanel({}, {}) != nullptr; });
SKYREND_SCREEN_CASE(tutorials, "tutorial-second-prestige",
                    [] { return PanelFactory::CreateSecondPrestigeTutorialPanel({}) != nullptr; });
// The join-a-clan notice, the one the game opens through this panel.
SKYREND_SCREEN_CASE(tutorials, "tutorial-join-a-clan", [] {
  TutorialScreenHooks::GenericPanel notice;
  notice.title = "JOIN_CLAN_TUTORIAL_TITLE";
  notice.infoTitle = "JOIN_CLAN_TUTORIAL_INFO_TITLE";
  notice.infoDesc = "JOIN_CLAN_TUTORIAL_INFO_DESC";
  notice.picture = "Sprites/TutorialJoinClan";
  notice.headerIcon = "clanIconNoBorder";
  notice.clanCollection = true;
  notice.yesLabel = "JOIN_A_CLAN_NOW";
  return TutorialScreenHooks::Get().createGenericTutorialPanel(notice);
});
