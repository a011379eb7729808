// The templates of the welcome-back panels: plain boxes, labels and buttons in the house's panel
// frame.
#include "data/LocalizedText.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "prestige/ui/welcome/WelcomeBackLayout.h"
#include "prestige/ui/welcome/WelcomeBackNoProgressPanelScript.h"
#include "prestige/ui/welcome/WelcomeBackPanelScript.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Columns mirror each other about the panel's centre. A button 2.1 wide at 1.2 spans 0.15 to 2.25,
// so the two buttons of a row keep a gap of 0.3 between them.
constexpr float kLeftColumn = -1.2f;
constexpr float kRightColumn = 1.2f;
const Vector2 kButtonSize{2.1f, 0.75f};
// The video column's figures stand out from the plain ones.
const platform::Color kVideoColour{0.55f, 0.94f, 0.43f, 1};
const platform::Color kCollectTint{0.27f, 0.42f, 0.72f, 1};
const platform::Color kVideoTint{0.2f, 0.6f, 0.3f, 1};

// The position is local to the parent, so whatever is put in the group at zero sits on the group's
// spot and moves, shows and hides with it.
GameObject* Group(GameObject* parent, const char* name, Vector3 at) {
  GameObject* group = GameObject::Create(name, parent);
  group->transform()->SetLocalPosition(at);
  return group;
}

platform::Handle<RichTextLabel> Text(GameObject* parent, const char* name, Vector3 at, Vector2 size,
                                     float fontSize) {
  GameObject* object = PanelTemplates::AddLabel(parent, name, at, size, fontSize);
  return object->GetComponent<RichTextLabel>();
}

// A button face in its own tint: a box without a picture would take a colour from its name.
// The interface's button frame in its own colours, as the other panels' buttons; without the
// art, the box keeps the tint.
void Paint(GameObject* button, const char* frame, platform::Color tint) {
  if (auto* face = button->GetComponent<platform::Sprite>()) {
    // The slice flag and the white colour are set only once the frame is found; white leaves the
    // art's own colours as drawn, where the tint would colour them over.
    if (face->SetSprite(platform::SpriteCollection::Get("UICollection"), frame)) {
      face->sliceFrame = true;
      face->color = platform::Color::White();
    } else {
      face->color = tint;
    }
  }
}

// The touch area, the drawn face and the caption each hold a size of their own. They change
// together here, or taps would land outside the picture or the caption would wrap to the old
// width.
void Resize(platform::Button* button, Vector2 size) {
  button->hitSize = size;
  if (auto* sprite = button->gameObject()->GetComponent<platform::Sprite>()) sprite->size = size;
  if (auto* caption = button->gameObject()->GetComponentInChildren<RichTextLabel>()) {
    caption->label()->size = size;
  }
}

// Builds the frame first, then hangs the picture, the figures and the video button on it, storing
// a handle on the panel script for each part that is filled or switched later. Rows run from the
// top down by falling y, all at z -0.1 in front of the box.
GameObject* BuildWelcomeBack(GameObject* parent) {
  // Declared before the root and alive until the return, so every component added and every handle
  // filled below falls inside the deferred scope.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("WelcomeBackPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<WelcomeBackPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {WelcomeBackLayout::kWidth, WelcomeBackLayout::kHeight};
  // A tap beside the panel does not dismiss the gold: only its buttons close it.
  parts.bigClose = false;
  // The frame's yes button gives way to the video button.
  parts.yesButton = false;
  parts.description = false;
  // The panel's box and its no button are read from the script only after this call, which is
  // handed the script along with the chosen parts.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->yesButton = {};
  // The frame's no button serves as the collect button: it moves from its own place to the left
  // column, leaving the right one for the video button.
  if (platform::Button* no = panel->noButton.Get()) {
    no->transform()->SetLocalPosition({kLeftColumn, 0, 0});
    Resize(no, kButtonSize);
    Paint(no->gameObject(), "buttonBlue", kCollectTint);
  }

  // These pairs of collection and frame name are only stored here; the image below is built
  // without a frame of its own.
  panel->defaultSprite = {"HUDCollection", "coin"};
  panel->silentMarchSprite = {"OptionsCollection", "optionsWelcomeEnabled"};
  panel->tournamentSprite = {"ChallengeTournamentCollection", "TabArtifactIconCT"};
  panel->activateAllSkillsSprite = {"HUDCollection", "diamond"};
  GameObject* picture = Group(box, "Image", {0, 1.95f, -0.1f});
  auto* sprite = picture->AddComponent<platform::Sprite>();
  sprite->size = {0.95f, 0.95f};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->image = sprite;

  panel->messageText = Text(box, "MessageText", {0, 0.95f, -0.1f}, {4.8f, 0.8f}, 0.22f);
  panel->offlineText = Text(box, "OfflineText", {0, 0.3f, -0.1f}, {4.8f, 0.4f}, 0.22f);

  panel->stagesAdvancedText =
      Text(box, "StagesAdvancedText", {0, -0.2f, -0.1f}, {4.8f, 0.35f}, 0.2f);
  // The plain figure sits in the left column and the video figure in the right at the same height.
  // Labels 2.2 wide at -1.2 and 1.2 span -2.3 to -0.1 and 0.1 to 2.3, so long numbers do not run
  // into each other.
  panel->stagesAdvancedCountText =
      Text(box, "StagesAdvancedCountText", {kLeftColumn, -0.6f, -0.1f}, {2.2f, 0.45f}, 0.32f);
  // The holder carries the column offset and the label sits at zero inside it, so switching the
  // holder off takes the video figure away and leaves the plain one untouched.
  GameObject* videoStages = Group(box, "VideoStagesAdvancedHolder", {kRightColumn, -0.6f, -0.1f});
  panel->videoStagesAdvancedHolder = videoStages;
  panel->videoStagesAdvancedCountText =
      Text(videoStages, "VideoStagesAdvancedCountText", {0, 0, 0}, {2.2f, 0.45f}, 0.32f);
  panel->videoStagesAdvancedCountText->label()->color = kVideoColour;

  panel->goldText = Text(box, "GoldText", {0, -1.1f, -0.1f}, {4.8f, 0.35f}, 0.2f);
  panel->goldCountText =
      Text(box, "GoldCountText", {kLeftColumn, -1.5f, -0.1f}, {2.2f, 0.45f}, 0.32f);
  // Same arrangement as the stages row, with a holder of its own so that the two video figures can
  // be hidden separately.
  GameObject* videoGold = Group(box, "VideoGoldHolder", {kRightColumn, -1.5f, -0.1f});
  panel->videoGoldHolder = videoGold;
  panel->videoGoldCountText =
      Text(videoGold, "VideoGoldCountText", {0, 0, 0}, {2.2f, 0.45f}, 0.32f);
  panel->videoGoldCountText->label()->color = kVideoColour;

  GameObject* skills = Group(box, "ActivateAllSkillsTextHolder", {0, -2.05f, -0.1f});
  panel->activateAllSkillsTextHolder = skills;
  panel->activateAllSkillsText =
      Text(skills, "ActivateAllSkillsText", {0, 0, 0}, {4.8f, 0.4f}, 0.2f);
  // The holder starts hidden and its label with it; the row appears only once something activates
  // the holder, not the label.
  skills->SetActive(false);

  // The video button joins the no button's own parent, so y 0 means the same height for both.
  // Without a no button it falls back to the box, where y 0 is the box's centre.
  GameObject* row =
      panel->noButton.Get() ? panel->noButton->transform()->parent()->gameObject() : box;
  GameObject* holder = Group(row, "VideoButtonHolder", {kRightColumn, 0, 0});
  panel->videoButtonHolder = holder;
  GameObject* video =
      PanelTemplates::AddButton(holder, "VideoButton", {0, 0, 0}, kButtonSize, kVideoTint);
  Paint(video, "buttonGreen", kVideoTint);
  panel->videoButton = video->AddComponent<RewardedVideoButton>();
  if (auto* caption = video->GetComponentInChildren<RichTextLabel>()) {
    caption->gameObject()->AddComponent<LocalizedText>()->stringID = "WELCOME_BACK_VIDEO_BUTTON";
    // Inside the frame's rim: a long caption is drawn smaller.
    platform::Label* label = caption->label();
    // The caption area becomes 1.8 by 0.55 inside a button of 2.1 by 0.75.
    label->size = {kButtonSize.x - 0.3f, kButtonSize.y - 0.2f};
    // The size the button was built with becomes the upper limit, so a short caption is not blown
    // up to fill the space; a long one shrinks down to 0.14 at the least.
    label->fontSizeMax = label->fontSize;
    label->fontSizeMin = 0.14f;
    label->enableAutoSizing = true;
  }
  GameObject* banner =
      Group(box, "SeasonPassBanner", {0, WelcomeBackLayout::kSeasonPassBannerY, -0.1f});
  // The hook fills the holder and reports whether it did. The panel's handle is set only on
  // success, so an empty handle means there is no banner to show; the holder itself exists either
  // way and starts hidden.
  if (WelcomeBackHooks::Get().createSeasonPassBanner(banner)) panel->seasonPassBanner = banner;
  banner->SetActive(false);
  return root;
}

// Follows the same order as the other builder, with two texts and a check box in place of the
// figures.
GameObject* BuildNoProgress(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("WelcomeBackNoProgressPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<WelcomeBackPanelNoProgressScript>();
  PanelTemplates::Parts parts;
  parts.noButton = true;
  parts.size = {5.0f, 4.4f};
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->yesButton = {};
  // The only button left in its row, so it goes to the middle.
  if (platform::Button* no = panel->noButton.Get()) no->transform()->SetLocalPosition({0, 0, 0});
  panel->noProgressTextTitle =
      Text(box, "NoProgressTextTitle", {0, 1.1f, -0.1f}, {4.6f, 0.45f}, 0.28f);
  panel->noProgressTextDescr =
      Text(box, "NoProgressTextDescr", {0, 0.3f, -0.1f}, {4.6f, 1.0f}, 0.22f);
  // The check box, 0.45 wide at -1.9, ends at -1.675, and its text, 3.9 wide at 0.3, starts at
  // -1.65. Widening either one or moving it closer makes them overlap.
  GameObject* check =
      PanelTemplates::AddButton(box, "DisableNoProgressWindowButton", {-1.9f, -0.65f, -0.1f},
                                {0.45f, 0.45f}, {0.9f, 0.9f, 0.9f, 1});
  if (auto* frame = check->GetComponent<platform::Sprite>()) {
    frame->SetSprite(platform::SpriteCollection::Get("UICollection"), "checkBox");
  }
  panel->disableNoProgressWindowButton = check->GetComponent<platform::Button>();
  // The mark is a child of the box, so it follows it, and its small negative z draws it in front.
  GameObject* mark = Group(check, "CheckMark", {0, 0, -0.05f});
  auto* markSprite = mark->AddComponent<platform::Sprite>();
  markSprite->size = {0.4f, 0.4f};
  markSprite->showName = false;
  markSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  markSprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "checkMark");
  // The mark is kept as an object apart from the button, so it can be switched off while the box
  // stays visible and can still be tapped.
  panel->disableNoProgressWindowCheckMark = mark;
  panel->noProgressCheckBoxText =
      Text(box, "NoProgressCheckBoxText", {0.3f, -0.65f, -0.1f}, {3.9f, 0.45f}, 0.2f);
  return root;
}

// Both registrations are constants at namespace scope: constructing them ties each panel's
// template path to its builder, with no call needed from elsewhere.
const platform::TemplateRegistration kWelcomeBack(WelcomeBackPanelScript::kTemplatePath,
                                                  BuildWelcomeBack);
const platform::TemplateRegistration kNoProgress(WelcomeBackPanelNoProgressScript::kTemplatePath,
                                                 BuildNoProgress);

}  // namespace

namespace WelcomeBackLayout {

// Moves the holder and not the button, since the holder carries the column offset; height and
// depth stay. With either handle empty nothing changes, so the button is not resized without being
// centred.
void CentreVideoButton(WelcomeBackPanelScript& panel) {
  platform::GameObject* holder = panel.videoButtonHolder.Get();
  RewardedVideoButton* video = panel.videoButton.Get();
  if (holder == nullptr || video == nullptr) return;
  const Vector3 at = holder->transform()->localPosition();
  holder->transform()->SetLocalPosition({0, at.y, at.z});
  if (auto* button = video->gameObject()->GetComponent<platform::Button>()) {
    Resize(button, {kCollectibleVideoWidth, kCollectibleVideoHeight});
  }
}

// Here the button itself carries the offset, going from x -1.2 to 0, and keeps its size. Centring
// both buttons would lay one over the other, so each call suits a panel showing just one of them.
void CentreCollectButton(WelcomeBackPanelScript& panel) {
  platform::Button* no = panel.noButton.Get();
  if (no == nullptr) return;
  const Vector3 at = no->transform()->localPosition();
  no->transform()->SetLocalPosition({0, at.y, at.z});
}

}  // namespace WelcomeBackLayout
