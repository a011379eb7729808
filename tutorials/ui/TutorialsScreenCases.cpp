// The tutorials' panels and the pointing bubble for the screen check and the gallery.
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "tutorials/TutorialBubble.h"
#include "tutorials/TutorialScreenHooks.h"
#include "tutorials/ui/TutorialPanels.h"
#include "ui/HUD.h"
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
// A bubble pointing at the battlefield from the lower half of the view, a title over a line.
namespace {
platform::Handle<TutorialBubble> shownBubble;
}  // namespace
SKYREND_SCREEN_CASE(tutorials, "tutorial-bubble", [] {
  const HUD* hud = HUD::instance();
  if (hud == nullptr) return false;
  const platform::Vector3 middle = hud->transform()->position();
  TutorialBubble* bubble =
      PanelFactory::CreateTutorialBubble({middle.x - 1.5f, middle.y - 3.0f, middle.z - 1.0f});
  if (bubble == nullptr) return false;
  bubble->AddText(LocalizationModel::GetLocalizedString("TUTORIAL_PETTAB_INFO_TITLE"), 0.28f,
                  platform::TextAnchor::MiddleCenter);
  bubble->AddText(LocalizationModel::GetLocalizedString("TUTORIAL_PETTAB_INFO_BODY"), 0.18f,
                  platform::TextAnchor::MiddleCenter);
  shownBubble = bubble;
  return true;
}, 0.5, [] {
  if (TutorialBubble* bubble = shownBubble.Get()) {
    platform::GameObject::DestroyImmediate(bubble->gameObject());
  }
  shownBubble = {};
});
