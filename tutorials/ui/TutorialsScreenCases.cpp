// The tutorials' panels and the pointing bubble for the screen check and the gallery.
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "tutorials/TutorialBubble.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/TutorialScreenHooks.h"
#include "tutorials/ui/TutorialPanels.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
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
// The pointers the feature tutorials leave on the HUD: the shop tab's, and the offline-gold
// button's once it has slid in, each pointing with its tip from its side.
namespace {
platform::Handle<TutorialFingerScript> shownFinger;
void DropFinger() {
  if (TutorialFingerScript* finger = shownFinger.Get()) {
    platform::GameObject::DestroyImmediate(finger->gameObject());
  }
  shownFinger = {};
}
}  // namespace
SKYREND_SCREEN_CASE(tutorials, "tutorial-shop-pointer", [] {
  TutorialModel* tutorials = TutorialModel::instance();
  if (tutorials == nullptr) return false;
  shownFinger = tutorials->PointAtTab(Tab::TabPerk, false);
  return shownFinger.Get() != nullptr;
}, 0.5, DropFinger);
SKYREND_SCREEN_CASE(tutorials, "tutorial-offline-gold-pointer", [] {
  HUD* hud = HUD::instance();
  TutorialModel* tutorials = TutorialModel::instance();
  if (hud == nullptr || tutorials == nullptr || hud->inactiveGoldButton.Get() == nullptr) return false;
  hud->ShowInactiveGoldButton(true);
  // Where the tutorial puts it once the button has slid in.
  tutorials->Invoke("ScreenCasePointer", 0.6f, [] {
    HUD* shown = HUD::instance();
    TutorialModel* model = TutorialModel::instance();
    if (shown == nullptr || model == nullptr) return;
    const platform::Vector3 at = shown->inactiveGoldButton.Get()->transform()->position();
    shownFinger = model->CreateTutorialFinger({at.x, at.y, at.z - 1}, {0, 0, 225}, true, true, true, nullptr,
                                              TutorialID::InactiveGold);
  });
  return true;
}, 1.2, [] {
  DropFinger();
  if (HUD* hud = HUD::instance()) hud->ShowInactiveGoldButton(false);
});
