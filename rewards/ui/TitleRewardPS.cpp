/*
 * Fills and shows the panel for a new title. Start looks the title up by the id in the queued
 * record, then sets the texts and colours; the panel itself appears and disappears with the reveal
 * and hide delegates of the base, connected in Awake. The looked-up title is the shared state:
 * while it is empty, the text and colour updates do nothing. Build assembles the object tree and
 * is registered as the template for title rewards.
 */
#include "rewards/ui/TitleRewardPS.h"

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "rewards/ui/RevealKit.h"
#include "ui/RichTextLabel.h"

using platform::Color;
using platform::GameObject;

namespace {
// Takes channels from 0 to 255 and gives an opaque colour: 204 becomes 0.8 and 102 becomes 0.4.
Color Rgb(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}
}  // namespace

// The callbacks capture this, so their connections are kept for OnDestroy to drop.
void TitleRewardPS::Awake() {
  connections_.push_back(RevealRewardDelegate.Connect([this] { OnRevealReward(); }));
  connections_.push_back(HideRewardPSEndedDelegate.Connect([this] { OnPSEnded(); }));
  // Without a localization model there is no language change to follow, and the texts are those
  // set in Start.
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateLanguage(); }));
  }
}

void TitleRewardPS::OnDestroy() {
  connections_.clear();
}

std::optional<RewardRevealHooks::Title> TitleRewardPS::GetTitleInfo(int titleId) {
  std::optional<RewardRevealHooks::Title> title = RewardRevealHooks::Get().titleInfo(titleId);
  if (!title) platform::LogWarning("rewards", "Title Info not found");
  return title;
}

// False in two cases: the record is absent or of another type, which leaves titleInfo untouched,
// or the id is unknown, which leaves it empty.
bool TitleRewardPS::SetupTitleInfo() {
  auto* record = dynamic_cast<const TitleRewardAnimationInfo*>(info.get());
  if (!record) {
    platform::LogWarning("rewards", "Title Reward PS not given title anim info");
    return false;
  }
  titleInfo = GetTitleInfo(record->TitleID);
  return titleInfo.has_value();
}

void TitleRewardPS::Start() {
  // A failed lookup ends the setup here, before InitSetup as well.
  if (!SetupTitleInfo()) return;
  InitSetup();
  RevealKit::Show(titleDetailsGroup, false);
  RevealKit::Tint(titleText.Get(), titleInfo->textColor);
  UpdateVisualData();
  UpdateLanguage();
}

void TitleRewardPS::UpdateLanguage() {
  // A language change can arrive before Start or after a failed lookup, when there is no key to
  // translate.
  if (!titleInfo) return;
  RevealKit::SetText(titleText, LocalizationModel::GetLocalizedString(titleInfo->locKey));
  RevealKit::SetText(titleHeaderText,
                     LocalizationModel::GetLocalizedString("NEW_TITLE_UNLOCKED_HEADER_TEXT"));
}

void TitleRewardPS::UpdateVisualData() {
  if (!titleInfo) return;
  for (auto* part : {&titleOutwardCircleEscape, &titleSecondaryFlash}) {
    if (platform::Sprite* s = part->Get()) s->color = titleInfo->textColor;
  }
}

void TitleRewardPS::OnRevealReward() {
  RevealKit::Show(titleDetailsGroup, true);
  RevealKit::Show(outwardCircles2, true);
  // The title's own colour takes the place of the fixed glow that SetTypeSpecificData picks for
  // the type.
  if (titleInfo) SetGlowColor(titleInfo->textColor);
}

void TitleRewardPS::OnPSEnded() {
  RevealKit::Show(titleDetailsGroup, false);
}

RewardPS::Dressing TitleRewardPS::SetTypeSpecificData(RewardAnimationType type) {
  // Starts from the base's dressing and changes only some of its fields; for a type other than
  // Title the base result goes back as it is.
  Dressing d = RewardPS::SetTypeSpecificData(type);
  if (type != RewardAnimationType::Title) return d;
  SetGlowColor(Rgb(204, 102, 102));
  SetRingColor(Rgb(255, 204, 204));
  d.imageCollection = 4;
  d.imageScale = {1.78f, 1.78f, 1};
  d.whiteSpriteName = "TitleRewardSilhouette";
  d.useBorder = false;
  d.shouldCrop = false;
  return d;
}

GameObject* TitleRewardPS::Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TitleRewardPS", parent);
  auto* ps = root->AddComponent<TitleRewardPS>();
  RewardPS::BuildParts(root, ps);
  GameObject* details = RevealKit::Child(root, "TitleDetails", {0, 0, -0.2f});
  ps->titleDetailsGroup = details;
  ps->titleOutwardCircleEscape =
      RevealKit::AddSprite(details, "OutwardEscape", {0, 0, 0.5f}, {3, 3}, "ring3");
  ps->titleSecondaryFlash = RevealKit::AddSprite(details, "SecondaryFlash", {0, 0, 0.5f}, {2, 2}, "glow");
  ps->titleHeaderText = RevealKit::AddText(details, "Header", {0, 1.7f, 0}, {4.6f, 0.5f}, 0.32f);
  ps->titleText = RevealKit::AddText(details, "Title", {0, -1.7f, 0}, {4.6f, 0.5f}, 0.3f);
  // Hidden from the start, so the panel is also off when Start returns early without a title.
  RevealKit::Show(ps->titleDetailsGroup, false);
  return root;
}

namespace {
// Runs during static initialization, which ties the title template's path to Build with no call
// from elsewhere.
const platform::TemplateRegistration kTitle(RewardPS::TemplatePath(RewardAnimationType::Title),
                                            TitleRewardPS::Build);
}  // namespace
