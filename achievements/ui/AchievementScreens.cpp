/*
 * Builds and drives the goals panel (daily tasks, milestones, tiered progression), its help panel,
 * the login calendar and the HUD button that opens the calendar. Template builders assemble the
 * object trees and store handles in the panel scripts; the factories open a template and call its
 * init method, which fills it from the models. Model delegates and repeating timers then redraw
 * from model state, so a row holds a drawn copy rather than the truth. Collects that wait for an
 * answer block the screen, and their callbacks look the object up again through a handle. A scene
 * component at the end connects the openers to other screens' hooks.
 */
#include "achievements/ui/AchievementScreens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "achievements/AchievementEventHooks.h"
#include "achievements/AchievementModel.h"
#include "achievements/DailyRewardModel.h"
#include "achievements/MilestoneModel.h"
#include "achievements/ui/DailyCollectibleRows.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "battle/drops/HudSpace.h"
#include "data/LocalizationModel.h"
#include "fairies/AdsModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerWallet.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/ScreenKit.h"
#include "skills/ui/PerkListItemScript.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "rewards/RewardModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "ui/HUD.h"
#include "ui/HudHooks.h"
#include "ui/MenuBar.h"
#include "ui/OptionsHooks.h"
#include "ui/PanelKit.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelModel.h"
#include "ui/RewardedVideoButton.h"
#include "ui/PanelTab.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/UILocationInfo.h"
#include "ui/ZVToolTransform.h"
#include "ui/UiAudio.h"

namespace Kit = ArtifactUiKit;
using platform::GameObject;

namespace {

using PanelKit::Show;

constexpr platform::Color kGreen{0.3f, 0.7f, 0.35f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};
constexpr platform::Color kBlue{0.3f, 0.45f, 0.8f, 1};
constexpr platform::Vector2 kPanelSize{6.4f, 9.0f};
constexpr float kProgressRowStep = 1.05f;
constexpr float kProgressListWidth = 6.2f;
// The pages' lists, in page units: the bottom above the box's edge, the daily list under the
// timer with the collectibles on top of the day's tasks.
constexpr float kListBottom = -7.0f;
// With kListBottom this fixes the daily list's box: from -0.2 down to -7.0 it is 6.8 high and
// centred at -3.6.
constexpr float kDailyListTop = -0.2f;
constexpr float kCollectiblesTop = 0.4f;
constexpr float kCollectibleStep = 0.8f;
constexpr float kDailyRowsTop = kCollectiblesTop + 3 * kCollectibleStep;
constexpr float kDailyRowStep = 0.95f;
// Panels are 10 units high on a 9:16 screen, which is 5.6 wide.
constexpr float kPanelFit = 5.5f / 6.4f;
// The login calendar's days under its title, in the box's units.
constexpr int kCalendarColumns = 4;
constexpr platform::Vector2 kCalendarSlotSize{1.4f, 1.3f};
// The distance between slot centres, 0.1 more than the slot size both ways, which is the gap
// between days.
constexpr platform::Vector2 kCalendarSlotStep{1.5f, 1.4f};
constexpr float kCalendarTop = 2.85f;

// Sets whether a plain button can be pressed together with its colour, so that the two agree. An
// empty handle is ignored, and a button without a sprite still has its press switched.
void Style(const platform::Handle<platform::Button>& button, bool enabled) {
  if (platform::Button* b = button.Get()) {
    b->interactable = enabled;
    if (auto* sprite = b->gameObject()->GetComponent<platform::Sprite>()) {
      sprite->color = enabled ? kGreen : kGray;
    }
  }
}

std::string Format(std::string_view id, const std::string& arg) {
  return LocalizationModel::GetLocalizedStringFormat(id, arg);
}

std::string Short(const ZVDouble& value) {
  return ZVTool::ShowDoubleInShortString(value);
}

// A scroll list's content is as tall as its rows, so the list scrolls down to the last one.
void FitScrollContent(GameObject* content, float height, bool toTop) {
  if (!content) return;
  if (auto* rect = content->GetComponent<platform::RectTransform>()) {
    // The width stays as the builder set it; the rows decide the height alone.
    rect->sizeDelta = {rect->sizeDelta.x, height};
  }
  // The layout is rebuilt before the scroll position is set, because a normalized position is
  // relative to the content's size; the other way round it would be measured against the old
  // height. With toTop false no position is set, so refitting a list does not send the player back
  // to the first row.
  if (auto* view = content->GetComponentInParent<platform::ScrollView>()) {
    platform::UiLayout::Rebuild(view->gameObject());
    if (toTop) view->SetNormalizedPosition({0, 1});
  }
}

// A goal's line over its bar: one line, drawn smaller when a long amount makes it wider than
// its box, as the panel's title is.
RichTextLabel* AddGoalText(GameObject* row, platform::Vector3 at) {
  RichTextLabel* text = Kit::AddText(row, "Description", at, {3.3f, 0.34f}, 0.17f);
  platform::Label* label = text->label();
  // Wrapping has to be off for the shrinking to work as one line: a wrapped text would go to a
  // second line in a box 0.34 high. The size moves between 0.11 and 0.17.
  label->wordWrap = false;
  label->enableAutoSizing = true;
  label->fontSizeMin = 0.11f;
  label->fontSizeMax = 0.17f;
  return text;
}

// Creates an object at a position local to its parent and on the parent's layer. The parent must
// exist, as its layer is read without a check.
GameObject* Child(GameObject* parent, const std::string& name, platform::Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

// An icon of the goals' art.
platform::Sprite* AddIcon(GameObject* parent, platform::Vector3 at, float size,
                          const std::string& name) {
  platform::Sprite* sprite = Kit::AddIcon(parent, at, size);
  // Without the art folder (tests) the icon stays blank.
  platform::SpriteCollection* art = platform::SpriteCollection::Get("AchievementCollection");
  // A missing collection passes silently, while a name the collection lacks is logged, so a
  // misspelt or absent sprite shows in the log and not just as a blank icon.
  if (sprite && art && !sprite->SetSprite(art, name)) {
    platform::LogError("achievements", "no sprite " + name);
  }
  return sprite;
}

// Destroys the children and keeps the parent. They are gathered in a separate list first, so that
// destroying them cannot disturb the list being walked.
void ClearChildren(GameObject* parent) {
  if (!parent) return;
  std::vector<GameObject*> children;
  for (platform::Transform* t : parent->transform()->children())
    children.push_back(t->gameObject());
  for (GameObject* child : children) GameObject::Destroy(child);
}

}  // namespace

// ---- the rows' parts ----

namespace {

constexpr const char* kRowArt = "AchievementRowCollection";
constexpr const char* kReadyButton = "buttonGreenBig-9slice";
constexpr const char* kNotReadyButton = "buttonDisabledBig-9slice";
// The rows are centred on their origin, so x runs from -3.05 to 3.05; the offsets used in the
// Build methods are measured from that centre.
constexpr platform::Vector2 kRowSize{6.1f, 0.98f};
// The daily rows are lower than the progression rows because they carry no line of stars; with
// kDailyRowStep at 0.95 the gap is again 0.07.
constexpr platform::Vector2 kDailyRowSize{6.1f, 0.88f};
constexpr platform::Vector2 kRowButtonSize{1.4f, 0.72f};
// The button is 1.4 wide, so it spans 1.55 to 2.95 and ends 0.1 inside the row's right edge.
constexpr float kRowButtonX = 2.25f;
constexpr float kStarStep = 0.2f;

// A null sprite is skipped, so callers can pass the result of a handle's Get straight in.
void SetRowArt(platform::Sprite* sprite, std::string_view frame) {
  // Without the art folder (tests) the sprite keeps the name and draws as a box.
  if (sprite && !sprite->SetSprite(platform::SpriteCollection::Get(kRowArt), frame)) {
    platform::LogError("achievements", "no sprite " + std::string(frame));
  }
}

// A sprite of the rows' art, `size` units; a sliced one keeps its rim when stretched.
platform::Sprite* AddRowArt(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, std::string_view frame, bool sliced) {
  GameObject* go = Child(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  SetRowArt(sprite, frame);
  if (sliced) {
    sprite->type = platform::SpriteType::Sliced;
    // The sliced size is given in pixels while the layout is in units, hence the factor. It must
    // follow `size`, or the stretched picture and the sprite's own size disagree.
    sprite->dimensions = {size.x * platform::Sprite::kPixelsPerUnit,
                          size.y * platform::Sprite::kPixelsPerUnit};
  }
  return sprite;
}

// The bar of a row's progress: its track, the fill (returned) and the text over both.
platform::Sprite* AddProgressBar(GameObject* row, platform::Vector3 at, platform::Vector2 size,
                                 platform::Handle<RichTextLabel>* text) {
  platform::Sprite* track = AddRowArt(row, "ProgressBar", at, size, "achievementSliderTrack", true);
  GameObject* bar = track->gameObject();
  // The fill is a child of the track and 0.04 smaller both ways, which leaves a rim of 0.02: a bar
  // of 3.3 by 0.26 gets a fill of 3.26 by 0.22. The small steps in z put the fill over the track
  // and the text over the fill.
  platform::Sprite* fill = AddRowArt(bar, "Fill", {0, 0, -0.01f}, {size.x - 0.04f, size.y - 0.04f},
                                     "achievementSliderFill", false);
  // A filled sprite is cut off from the right as fillAmount drops, so the rows can write a share
  // from 0 to 1 and leave the sprite's size alone. It starts at 0, so a row that was not
  // initialized shows an empty bar.
  fill->type = platform::SpriteType::Filled;
  fill->fillMethod = platform::FillMethod::Horizontal;
  fill->fillOrigin = platform::FillOrigin::Left;
  fill->fillAmount = 0;
  *text = Kit::AddText(bar, "Progress", {0, 0, -0.05f}, {size.x - 0.1f, size.y}, size.y * 0.6f);
  return fill;
}

// The collect button with its label over the amount; its look is a sprite of the rows' art.
template <typename Row>
void AddRowButton(Row* row, GameObject* go, float y) {
  // Works for a row type that has rewardText, collectButton, rewardAmountText and rewardButtonBG
  // handles and a CollectButtonHandler method; both goal rows do. The white colour leaves the art
  // untinted, since SetButton shows the state by swapping sprites and not by colour.
  platform::Button* button = Kit::AddButton(go, "Collect", {kRowButtonX, y, -0.05f},
                                            kRowButtonSize, {1, 1, 1, 1}, &row->rewardText);
  row->collectButton = button;
  // The caption moves up to 0.15 and the amount goes to -0.15, so the two lines share a button
  // 0.72 high.
  if (RichTextLabel* label = row->rewardText.Get()) {
    label->transform()->SetLocalPosition({0, 0.15f, -0.1f});
    label->label()->size = {kRowButtonSize.x - 0.1f, 0.3f};
    label->label()->fontSize = 0.16f;
  }
  row->rewardAmountText = Kit::AddText(button->gameObject(), "Amount", {0, -0.15f, -0.1f},
                                       {kRowButtonSize.x - 0.1f, 0.3f}, 0.17f);
  if (auto* look = button->gameObject()->GetComponent<platform::Sprite>()) {
    look->type = platform::SpriteType::Sliced;
    look->dimensions = {kRowButtonSize.x * platform::Sprite::kPixelsPerUnit,
                        kRowButtonSize.y * platform::Sprite::kPixelsPerUnit};
    // The button starts with the greyed look; the first status the row draws picks the real one
    // through SetButton.
    SetRowArt(look, kNotReadyButton);
    row->rewardButtonBG = look;
  }
  // This connection is kept for the button's lifetime and nothing disconnects it, so the lambda
  // holds a handle and checks it rather than keeping a raw row pointer.
  button->onClick.ConnectForever([h = platform::Handle<Row>(row)] {
    if (Row* r = h.Get()) r->CollectButtonHandler();
  });
}

// The check mark stands on the spot of the collect button. The rows show one of the two at a time:
// the button until the goal is collected, the mark afterwards.
GameObject* AddCheckmarkGroup(GameObject* go, float y) {
  GameObject* check = Child(go, "CheckmarkGroup", {kRowButtonX, y, -0.05f});
  AddIcon(check, {0, 0, 0}, 0.55f, "checkmark");
  check->SetActive(false);
  return check;
}

void RowTint(const platform::Handle<platform::Sprite>& sprite, const platform::Color& c) {
  if (platform::Sprite* s = sprite.Get()) s->color = c;
}

void RowInk(const platform::Handle<RichTextLabel>& text, const platform::Color& c) {
  if (RichTextLabel* t = text.Get()) t->label()->color = c;
}

// The press state and the look are separate arguments and nothing here ties them together: the
// caller has to pass a sprite that matches `enabled`.
void SetButton(const platform::Handle<platform::Button>& button,
               const platform::Handle<platform::Sprite>& look, bool enabled,
               std::string_view sprite) {
  if (platform::Button* b = button.Get()) b->interactable = enabled;
  SetRowArt(look.Get(), sprite);
}

}  // namespace

// An unfinished row takes the default colours of the struct; a finished one gets a grey background
// and the ink of an inactive tab.
AchievementRowColors AchievementRowColors::For(bool finished) {
  if (!finished) return {};
  return {{0.55f, 0.55f, 0.6f, 1}, ZVTool::TryParseHtmlString(ZVConst::COLORHEX_TAB_TEXT_INACTIVE)};
}

// Switches the lit star that lies over the empty one. The empty star stays on beneath it, so an
// unlit star still marks its tier.
void AchievementStar::DisplayActiveSprite(bool lit) {
  Show(activeChild, lit);
}

// Asks for the lit child's own switch and not whether it can be seen, so a star on a hidden page
// still reports as lit.
bool AchievementStar::IsLit() const {
  const GameObject* lit = activeChild.Get();
  return lit && lit->activeSelf();
}

// ---- progression rows ----

AchievementListItem* AchievementListItem::Build(GameObject* parent, const std::string& name,
                                                platform::Vector3 at) {
  // Build makes just the parts common to the progression rows. Icon art, description, stars and
  // reward depend on the goal and come from InitListItem, which has to follow before the row means
  // anything.
  GameObject* go = Child(parent, name, at);
  auto* row = go->AddComponent<AchievementListItem>();
  row->background = AddRowArt(go, "Background", {0, 0, 0}, kRowSize, "achievementRowBackground", true);
  row->mainIcon = Kit::AddIcon(go, {-2.62f, 0.02f, -0.05f}, 0.72f);
  GameObject* isNew = Child(go, "NewIcon", {-2.92f, 0.3f, -0.1f});
  AddRowArt(isNew, "Icon", {0, 0, 0}, {0.34f, 0.34f}, "achievementNewIcon", false);
  // Hidden until a status is drawn: HandleAchievementStatusChanged shows the mark while a tier
  // waits to be collected.
  isNew->SetActive(false);
  row->newIcon = isNew;
  row->descText = AddGoalText(go, {-0.55f, 0.28f, -0.1f});
  row->progressSlider = AddProgressBar(go, {-0.55f, -0.03f, -0.05f}, {3.3f, 0.26f}, &row->progressText);
  AddRowButton(row, go, 0);
  row->checkmarkGroup = AddCheckmarkGroup(go, 0);
  return row;
}

// Binds the row to one goal. A type the model does not know leaves the row as Build made it, and
// later updates return early in the same way.
void AchievementListItem::InitListItem(AchievementType type) {
  achievementType = type;
  AchievementModel* model = AchievementModel::instance();
  const AchievementInfo* info = model ? model->FindAchievement(type) : nullptr;
  if (!info) return;
  const std::string name(EnumName(type));
  // The enum's name is part of the localization key here and of the sprite name below, so renaming
  // an enum value breaks both the text and the icon unless the data follows.
  descStringKey = "ACHIEVEMENT_DESC_" + name;
  Show(newIcon, false);
  if (platform::Sprite* icon = mainIcon.Get()) {
    platform::SpriteCollection* art = platform::SpriteCollection::Get("AchievementCollection");
    if (!icon->SetSprite(art, "achievement" + name)) {
      platform::LogError("achievements", "no sprite achievement" + name);
    }
  }
  // A star per tier of the ladder, in a line under the bar.
  for (const auto& star : stars) {
    // Stars from an earlier call go first, so a second call does not leave two sets lit and
    // counted.
    if (AchievementStar* s = star.Get()) GameObject::Destroy(s->gameObject());
  }
  stars.clear();
  GameObject* line = Child(gameObject(), "Stars", {-2.1f, -0.33f, -0.05f});
  // Star i stands 0.2 * i to the right of the line's start. A ladder of five tiers thus runs from
  // -2.1 to -1.3 in the row.
  for (int i = 0; i < info->TierCount(); ++i) {
    GameObject* go = Child(line, "Star" + std::to_string(i), {kStarStep * static_cast<float>(i), 0, 0});
    AddIcon(go, {0, 0, 0}, 0.2f, "starEmpty");
    GameObject* lit = Child(go, "Active", {0, 0, -0.01f});
    AddIcon(lit, {0, 0, 0}, 0.2f, "star");
    auto* star = go->AddComponent<AchievementStar>();
    star->activeChild = lit;
    star->DisplayActiveSprite(false);
    stars.emplace_back(star);
  }
  // A tier of -1 differs from the first tier, 0, so the update below sees a change and draws the
  // stars and the reward even for a goal nobody has advanced yet.
  tier = -1;
  UpdateListItem();
}

// Redraws from the model and can run as often as wanted. Status and tier have handlers that run on
// a change alone, while the bar and the texts are written on each call because progress moves
// without either of them changing.
void AchievementListItem::UpdateListItem() {
  AchievementModel* model = AchievementModel::instance();
  const AchievementInfo* info = model ? model->FindAchievement(achievementType) : nullptr;
  if (!info) return;
  // statusDrawn_ forces the first draw: the field's initial status may equal the model's, and then
  // a plain comparison would leave the button undrawn. This line also comes before the texts
  // because the handler sets rewardTextStringKey, which the caption below reads.
  if (!statusDrawn_ || info->status != achievementStatus) HandleAchievementStatusChanged(info->status);
  if (info->tier != tier) HandleTierChanged(info->tier);
  UpdateProgressBar();
  Kit::SetText(descText, Format(descStringKey, Short(info->GetCurrentTierRequirement())));
  // The key is still empty when the first status drawn is Completed, since that branch sets none;
  // the button is hidden then, and an empty key is not looked up.
  Kit::SetText(rewardText, rewardTextStringKey.empty() ? std::string() : Kit::L(rewardTextStringKey));
}

void AchievementListItem::HandleAchievementStatusChanged(AchievementStatus status) {
  achievementStatus = status;
  statusDrawn_ = true;
  platform::Button* button = collectButton.Get();
  // The finished layout: the mark replaces the button and the amount, and nothing is left to
  // announce as new.
  if (status == AchievementStatus::Completed) {
    if (button) button->gameObject()->SetActive(false);
    Show(checkmarkGroup, true);
    if (RichTextLabel* amount = rewardAmountText.Get()) amount->gameObject()->SetActive(false);
    Show(newIcon, false);
  } else {
    // A status other than Completed falls in here, so a goal still in progress shows its reward on
    // a greyed button that cannot be pressed. The objects are switched on again as well, which
    // lets a row come back from the finished layout.
    const bool ready = status == AchievementStatus::ToBeCollected;
    if (button) button->gameObject()->SetActive(true);
    if (RichTextLabel* amount = rewardAmountText.Get()) amount->gameObject()->SetActive(true);
    SetButton(collectButton, rewardButtonBG, ready, ready ? kReadyButton : kNotReadyButton);
    Show(checkmarkGroup, false);
    rewardTextStringKey = ready ? "COLLECT" : "REWARD";
    Show(newIcon, ready);
  }
  UpdateColors();
}

// Redraws what depends on the tier: the bar, whose requirement is now another one, the stars and
// the reward.
void AchievementListItem::HandleTierChanged(int newTier) {
  tier = newTier;
  UpdateProgressBar();
  for (size_t i = 0; i < stars.size(); ++i) {
    // The tier counts the stars to light from the left: with tier 2, stars 0 and 1 are lit and
    // star 2 is not.
    if (AchievementStar* star = stars[i].Get()) star->DisplayActiveSprite(static_cast<int>(i) < tier);
  }
  AchievementModel* model = AchievementModel::instance();
  const AchievementInfo* info = model ? model->FindAchievement(achievementType) : nullptr;
  if (info) {
    Kit::SetText(rewardAmountText, std::string(ZVConst::TEXT_SPRITE_DIAMOND()) +
                                       std::to_string(info->GetCurrentTierDiamondReward()));
  }
}

void AchievementListItem::UpdateProgressBar() {
  AchievementModel* model = AchievementModel::instance();
  const AchievementInfo* info = model ? model->FindAchievement(achievementType) : nullptr;
  if (!info) return;
  const ZVDouble required = info->GetCurrentTierRequirement();
  // The divisor is at least 1, so a requirement of 0 cannot divide by zero. Progress 30 of 40
  // gives 0.75; 50 of 40 gives 1.25, which the clamp below cuts to a full bar; 0 of 0 gives an
  // empty bar.
  const auto share = static_cast<float>(info->progress / ZVDouble::Max(required, ZVDouble(1.0)));
  // A counter read as below zero shows an empty bar, not one drawn backwards.
  if (platform::Sprite* fill = progressSlider.Get()) fill->fillAmount = std::clamp(share, 0.0f, 1.0f);
  // A completed goal shows its lifetime count in place of a fraction, although the bar is still
  // measured against the requirement the model reports.
  Kit::SetText(progressText, info->status == AchievementStatus::Completed
                                 ? Kit::L("LIFETIME") + ": " + Short(info->progress)
                                 : Short(info->progress) + " / " + Short(required));
}

// Background, icon and description take the colours of the finished or the open state; the bar and
// its text keep theirs.
void AchievementListItem::UpdateColors() {
  const AchievementRowColors colors =
      AchievementRowColors::For(achievementStatus == AchievementStatus::Completed);
  RowTint(background, colors.background);
  RowTint(mainIcon, colors.ink);
  RowInk(descText, colors.ink);
}

// Returns the share as drawn, after the clamp, so it stays within 0 and 1 whatever the model
// holds. A row whose bar is gone reports 0.
float AchievementListItem::SliderValue() const {
  const platform::Sprite* fill = progressSlider.Get();
  return fill ? fill->fillAmount : 0.0f;
}

// Checks the status in the model rather than the button's look, so a press on a row that is out of
// date pays nothing.
void AchievementListItem::CollectButtonHandler() {
  AchievementModel* model = AchievementModel::instance();
  const AchievementInfo* info = model ? model->FindAchievement(achievementType) : nullptr;
  // One press collects one tier: a tier already collected is no longer to be collected.
  if (!info || info->status != AchievementStatus::ToBeCollected) return;
  UiAudio::Get().playSound("CollectCoin2", "SoundEffects", 1.0f);
  // The tier pays at once, flying from the button; the next sync (asked for a moment after the
  // last collect) sets the wallet's achievement diamonds to what the server accepted, so a tier
  // the server does not allow yet is taken back there (AchievementModel::SyncToServer).
  const int diamonds = model->CollectAchievement(achievementType);
  // The diamonds start flying from the button. The wallet gets that point relative to the HUD's
  // origin: a button at (3, -2) with the HUD at (1, 1) gives (2, -3). Without a button the default
  // vector is used and the payment still goes through.
  if (PlayerModel* player = PlayerModel::instance()) {
    platform::Vector3 from;
    if (platform::Button* button = collectButton.Get()) {
      const platform::Vector3 at = button->transform()->position();
      const platform::Vector3 hud = HudSpace::Origin();
      from = {at.x - hud.x, at.y - hud.y, at.z};
    }
    player->wallet().AddDiamondsWithAnimation(diamonds, DiamondTransactionType::Achievement,
                                              from.x, from.y);
  }
  if (DataWarehouseModel* warehouse = DataWarehouseModel::instance()) {
    // info still points at the model's entry, so the event carries the tier as it stands once
    // CollectAchievement has run.
    warehouse->QueueAchievementCollectionEvent(std::make_shared<AchievementDataWarehouseEvent>(
        std::string(EnumName(achievementType)), info->tier));
  }
  // Redrawn at once, without waiting for the next sync, so the button already shows the state
  // after the collect.
  UpdateListItem();
}

// ---- daily rows ----

AchievementDailyListItem* AchievementDailyListItem::Build(GameObject* parent,
                                                          const std::string& name,
                                                          platform::Vector3 at) {
  // The same arrangement as a progression row, but lower and without stars or a new mark. The
  // button for videos is left out here; InitListItem adds it for the one task that needs it.
  GameObject* go = Child(parent, name, at);
  auto* row = go->AddComponent<AchievementDailyListItem>();
  row->background =
      AddRowArt(go, "Background", {0, 0, 0}, kDailyRowSize, "achievementRowBackground", true);
  row->mainIcon = Kit::AddIcon(go, {-2.62f, 0, -0.05f}, 0.66f);
  row->descText = AddGoalText(go, {-0.55f, 0.18f, -0.1f});
  row->progressSlider =
      AddProgressBar(go, {-0.55f, -0.18f, -0.05f}, {3.3f, 0.26f}, &row->progressText);
  AddRowButton(row, go, 0);
  row->checkmarkGroup = AddCheckmarkGroup(go, 0);
  // The holder hangs under the button, so a sticker put on it disappears with the button once the
  // task is collected.
  row->alchemyStickerHolderRewardButton =
      Child(row->collectButton.Get()->gameObject(), "StickerHolder", {0.55f, 0.3f, -0.15f});
  // The spinner takes the caption's place at 0.15 above the button's centre, which is why
  // ShowServerProcessing hides the caption while the spinner is on.
  GameObject* spinner = Child(row->collectButton.Get()->gameObject(), "Spinner", {0, 0.15f, -0.15f});
  Kit::AddText(spinner, "Text", {0, 0, 0}, {0.6f, 0.3f}, 0.18f)->SetText("...");
  spinner->SetActive(false);
  row->spinner = spinner;
  return row;
}

// Binds the row to a task type. As with the progression rows, the enum's name forms both the
// sprite name and the localization key.
void AchievementDailyListItem::InitListItem(DailyAchievementType type) {
  achievementType = type;
  const std::string name(EnumName(type));
  if (platform::Sprite* icon = mainIcon.Get()) {
    platform::SpriteCollection* art = platform::SpriteCollection::Get("AchievementCollection");
    if (!icon->SetSprite(art, "dailyAchievement" + name)) {
      platform::LogError("achievements", "no sprite dailyAchievement" + name);
    }
  }
  descStringKey = "DAILY_ACHIEVEMENT_DESC_" + name;
  const bool video = type == DailyAchievementType::WatchVideos;
  // The video button is made once, the first time the row is bound to the video task; a repeated
  // call finds the handle set and makes no second one.
  if (video && !rewardedVideoButton.Get()) AddVideoButton();
  // The two buttons stand on the same spot, so one is switched off as the other is switched on.
  // The update at the end may then hide the remaining one as well, if the task is already
  // collected.
  if (platform::Button* b = rewardedVideoButtonUiItem.Get()) b->gameObject()->SetActive(video);
  if (platform::Button* b = collectButton.Get()) b->gameObject()->SetActive(!video);
  UpdateListItem();
}

// Builds the video task's button with the same size, place and two text lines as the collect
// button, and adds a RewardedVideoButton that plays the video.
void AchievementDailyListItem::AddVideoButton() {
  platform::Handle<RichTextLabel> caption;
  platform::Button* button = Kit::AddButton(gameObject(), "VideoButton", {kRowButtonX, 0, -0.05f},
                                            kRowButtonSize, {1, 1, 1, 1}, &caption);
  rewardedVideoButtonUiItem = button;
  if (RichTextLabel* label = caption.Get()) {
    label->transform()->SetLocalPosition({0, 0.15f, -0.1f});
    label->label()->size = {kRowButtonSize.x - 0.1f, 0.3f};
    label->label()->fontSize = 0.16f;
  }
  rewardedVideoAmountText = Kit::AddText(button->gameObject(), "Amount", {0, -0.15f, -0.1f},
                                         {kRowButtonSize.x - 0.1f, 0.3f}, 0.17f);
  if (auto* look = button->gameObject()->GetComponent<platform::Sprite>()) {
    look->type = platform::SpriteType::Sliced;
    look->dimensions = {kRowButtonSize.x * platform::Sprite::kPixelsPerUnit,
                        kRowButtonSize.y * platform::Sprite::kPixelsPerUnit};
    SetRowArt(look, "buttonBlueBig-9slice");
    rewardedVideoButtonBG = look;
  }
  alchemyStickerHolderVideoButton =
      Child(button->gameObject(), "StickerHolder", {0.55f, 0.3f, -0.15f});
  // The video button answers its own press (a video, or nothing once collectible); the row's
  // handler then collects a finished task.
  auto* video = button->gameObject()->AddComponent<RewardedVideoButton>();
  video->text = caption;
  video->rewardAmountTMP = rewardedVideoAmountText;
  rewardedVideoButton = video;
  // A video can end after this row was destroyed, for instance when the day's tasks are rebuilt,
  // so both callbacks go through a handle.
  platform::Handle<AchievementDailyListItem> self(this);
  video->Init(
      AdsPlacement::DailyAchievementWatchVideos,
      [self] {
        if (AchievementDailyListItem* row = self.Get()) row->VideoWatched();
      },
      nullptr);
  // A press that starts a video reaches the row's handler too. That does no harm, because
  // CollectButtonHandler returns until the task is ready to collect.
  button->onClick.ConnectForever([self] {
    if (AchievementDailyListItem* row = self.Get()) row->CollectButtonHandler();
  });
}

void AchievementDailyListItem::VideoWatched() {
  // Each video watched through the row counts once toward the task; the count redraws the row.
  if (AchievementModel* model = AchievementModel::instance()) {
    model->AddToDailyAchievement(DailyAchievementType::WatchVideos, 1);
  }
  // Drawn again from the row's own fields, so they must be current by now; the count added above
  // is what brings them up to date.
  UpdateColors();
  SetRewardButton();
}

// The event can start or end while the panel is open, and the sticker depends on it, so the row
// redraws on that signal. OnDestroy drops the connection.
void AchievementDailyListItem::Awake() {
  platform::Handle<AchievementDailyListItem> self(this);
  eventInfo_ = AchievementEventHooks::Get().connectEventInfoUpdated([self] {
    if (AchievementDailyListItem* row = self.Get()) row->UpdateListItem();
  });
}

// The alchemy event's sticker; the holiday event offers the goals' rows none of its own.
void AchievementDailyListItem::InstantiateHolidayCurrencySticker() {
  // The old sticker goes before the event is checked, so an event that has ended leaves none
  // behind, and a redraw during the event does not stack a second one.
  if (GameObject* old = alchemyEventCurrencySticker.Get()) GameObject::Destroy(old);
  alchemyEventCurrencySticker = {};
  if (!AchievementEventHooks::Get().isAlchemyEventRunning()) return;
  // The sticker goes on the button this row actually shows; the holder on the other button would
  // be hidden with it.
  GameObject* holder = achievementType == DailyAchievementType::WatchVideos
                           ? alchemyStickerHolderVideoButton.Get()
                           : alchemyStickerHolderRewardButton.Get();
  if (!holder) return;
  alchemyEventCurrencySticker = AchievementEventHooks::Get().createIngredientSticker(
      holder, std::to_string(ServerVarsModel::dailyCollectablesIngredients));
}

// The row of the video task reports the ad display when it goes away, whether or not a video was
// watched. A finished collect sends the same event from its callback.
void AchievementDailyListItem::OnDestroy() {
  eventInfo_.Disconnect();
  if (achievementType != DailyAchievementType::WatchVideos) return;
  if (DataWarehouseModel* warehouse = DataWarehouseModel::instance()) {
    warehouse->SendAdDisplayEvent(AdsPlacement::DailyAchievementWatchVideos);
  }
}

namespace {

// True when the task asks for videos and the ads model lets the player skip that placement.
// Without an ads model the videos have to be watched.
bool SkipsTheVideo(DailyAchievementType type) {
  const AdsModel* ads = AdsModel::instance();
  return type == DailyAchievementType::WatchVideos && ads &&
         ads->CanSkipPlacement(AdsPlacement::DailyAchievementWatchVideos);
}

// Equal as floats: within a millionth of the larger, or both next to nothing.
bool ApproximatelyEqual(float a, float b) {
  // The comparison is strict, so the tiny second bound is needed for 0 against 0: the relative
  // bound would be 0 there, and 0 < 0 is false. For 3 against 3 the difference 0 is below
  // 0.000003, while 2 against 3 differs by 1 and fails.
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8 * std::numeric_limits<float>::denorm_min());
}

}  // namespace

// Copies the task's state from the model into the row's fields and then draws from those. The
// checks at the top leave the row as it was, with a line in the log, when the task is no longer
// active or its data is incomplete.
void AchievementDailyListItem::UpdateListItem() {
  AchievementModel* model = AchievementModel::instance();
  if (!model) return;
  if (!model->currentDailyAchievements.count(achievementType)) {
    platform::LogError("achievements",
                       "Daily achievement on panel when it isn't an active achievement!");
    return;
  }
  const DailyAchievementTracker* tracker = model->Tracker(achievementType);
  if (!tracker) {
    platform::LogError("achievements", "Daily achievement info is null for achievement type: " +
                                           std::string(EnumName(achievementType)));
    return;
  }
  if (!tracker->definition.rewardClass.IsParsed()) {
    platform::LogError("achievements", "Reward is null!");
    return;
  }
  const bool vip = SkipsTheVideo(achievementType);
  // Has to come before the tracker is read below, so that a player who may skip the videos sees
  // the task finished in this same pass.
  if (vip) model->SetDailyAchievementProgressToToBeCollected(achievementType);
  totalProgress = static_cast<float>(tracker->Requirement());
  // Progress is capped at the requirement: 7 of 5 counts as 5, so the text reads 5 / 5 and the
  // equality test two lines below holds.
  currentProgress = static_cast<float>(std::min(tracker->Progress, tracker->Requirement()));
  isAchievementCollected = tracker->status == AchievementStatus::Completed;
  // Stays true after the task was collected, as the progress is still full. The code that uses it
  // therefore checks isAchievementCollected first.
  isReadyToCollect = ApproximatelyEqual(currentProgress, totalProgress);
  UpdateProgressBar(currentProgress, totalProgress);
  // Built once and shared by the daily rows. The set goes to CreateRewardText with the kinds that
  // do not belong in the button's text.
  static const std::set<RewardID> kNotListed{RewardID::HolidayCurrency, RewardID::RaidTicket,
                                             RewardID::Alchemy};
  rewardAmount = tracker->definition.rewardClass.CreateRewardText(&kNotListed, true);
  Kit::SetText(rewardAmountText, rewardAmount);
  UpdateColors();
  // Needs the reward text, which the video button receives, and sets rewardTextStringKey, which
  // the caption below reads; so it stands between the two.
  SetRewardButton();
  const ZVDouble required(static_cast<double>(tracker->Requirement()));
  Kit::SetText(descText, Format(descStringKey, Short(required)));
  Kit::SetText(rewardText, rewardTextStringKey.empty() ? std::string() : Kit::L(rewardTextStringKey));
  Kit::SetText(progressText,
               vip ? Kit::L("VIP")
                   : Short(ZVDouble(static_cast<double>(currentProgress))) + " / " + Short(required));
  // Last, and on each update, so the sticker follows the start and the end of the event.
  InstantiateHolidayCurrencySticker();
}

void AchievementDailyListItem::UpdateProgressBar(float current, float required) {
  // A task of nothing to do reads as done rather than dividing by zero.
  const float share = required > 0 ? current / required : 1.0f;
  // A task at 2 of 5 fills 0.4 of the bar. The clamp guards against a count below zero.
  if (platform::Sprite* fill = progressSlider.Get()) fill->fillAmount = std::clamp(share, 0.0f, 1.0f);
}

void AchievementDailyListItem::UpdateColors() {
  const AchievementRowColors colors = AchievementRowColors::For(isAchievementCollected);
  RowTint(background, colors.background);
  RowTint(mainIcon, colors.ink);
  RowInk(descText, colors.ink);
}

// Draws the button from the fields UpdateListItem has set. The video task has its own button and
// returns early; the rest of the method deals with the plain collect button. In both halves the
// collected state is tested first, because isReadyToCollect is still true then.
void AchievementDailyListItem::SetRewardButton() {
  if (achievementType == DailyAchievementType::WatchVideos) {
    platform::Button* ui = rewardedVideoButtonUiItem.Get();
    RewardedVideoButton* video = rewardedVideoButton.Get();
    if (isAchievementCollected) {
      if (ui) {
        ui->interactable = false;
        ui->gameObject()->SetActive(false);
      }
      Show(checkmarkGroup, true);
      return;
    }
    // The video button stays pressable while the task is unfinished, unlike the collect button
    // below: a press then plays the next video.
    if (ui) {
      ui->interactable = true;
      ui->gameObject()->SetActive(true);
    }
    SetRowArt(rewardedVideoButtonBG.Get(),
              isReadyToCollect ? kReadyButton : "buttonBlueBig-9slice");
    // Collectible only when the task is done: a video counted short of the total leaves the
    // button to play the next one.
    if (video) {
      // SetIsCollectible tells the video button whether a press belongs to a video or to the
      // collect, and must agree with the sprite chosen above.
      video->SetRewardAmountText(rewardAmount);
      video->SetIsCollectible(isReadyToCollect);
    }
    Show(checkmarkGroup, false);
    return;
  }
  // From here on the task is one without videos, and the button waits greyed until the count is
  // full.
  platform::Button* button = collectButton.Get();
  if (isAchievementCollected) {
    if (button) button->gameObject()->SetActive(false);
    Show(checkmarkGroup, true);
    if (RichTextLabel* amount = rewardAmountText.Get()) amount->gameObject()->SetActive(false);
    return;
  }
  if (button) button->gameObject()->SetActive(true);
  // The button stays grey while its request runs.
  SetButton(collectButton, rewardButtonBG, isReadyToCollect && !serverProcessing,
            isReadyToCollect && !serverProcessing ? kReadyButton : kNotReadyButton);
  Show(checkmarkGroup, false);
  // UpdateListItem turns this key into the caption afterwards; a caller that runs this method
  // alone changes the key but not the text on the button.
  rewardTextStringKey = isReadyToCollect ? "COLLECT" : "REWARD";
  if (RichTextLabel* amount = rewardAmountText.Get()) amount->gameObject()->SetActive(true);
}

float AchievementDailyListItem::SliderValue() const {
  const platform::Sprite* fill = progressSlider.Get();
  return fill ? fill->fillAmount : 0.0f;
}

// Marks the request as running. The flag also makes CollectButtonHandler refuse a second press and
// keeps SetRewardButton from turning the button green if the row is redrawn meanwhile.
void AchievementDailyListItem::ShowServerProcessing() {
  serverProcessing = true;
  if (GameObject* s = spinner.Get()) {
    s->transform()->SetLocalEulerAngles({0, 0, 0});
    s->SetActive(true);
  }
  if (RichTextLabel* label = rewardText.Get()) label->gameObject()->SetActive(false);
}

// Undoes ShowServerProcessing but does not restore the button's look; a redraw has to follow.
void AchievementDailyListItem::HideServerProcessing() {
  serverProcessing = false;
  Show(spinner, false);
  if (RichTextLabel* label = rewardText.Get()) label->gameObject()->SetActive(true);
}

void AchievementDailyListItem::CollectButtonHandler() {
  // A press counts when no request runs, the task is not yet collected and its count is full. On
  // the video row this is also the check that ignores presses meant for a video.
  if (serverProcessing || isAchievementCollected || !isReadyToCollect) return;
  AchievementModel* model = AchievementModel::instance();
  if (!model) return;
  // The flag is set before the request goes out, so that an answer arriving at once still finds it
  // set and can clear it.
  ShowServerProcessing();
  const bool video = achievementType == DailyAchievementType::WatchVideos;
  SetRowArt(video ? rewardedVideoButtonBG.Get() : rewardButtonBG.Get(), kNotReadyButton);
  if (platform::Button* b = collectButton.Get()) b->interactable = false;
  // The id identifies this block on the screen and is handed to the callback, which has to remove
  // it.
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<AchievementDailyListItem> self(this);
  model->CollectDailyAchievement(achievementType, [self, block](bool success) {
    // The block is lifted before the row is looked up: if the row was destroyed in the meantime,
    // the early return below must not leave the screen blocked.
    ScreenBlocker::Remove(block);
    AchievementDailyListItem* row = self.Get();
    if (!row) return;
    UiAudio::Get().playSound(success ? "CollectCoin2" : "Unavailable", "SoundEffects", 1.0f);
    // The flag is cleared before the redraw, since SetRewardButton keeps the button grey while
    // serverProcessing is set. The redraw shows what the model holds, so after a failed request
    // the task can be collected again if the model still has it open.
    row->HideServerProcessing();
    row->UpdateListItem();
    if (row->achievementType == DailyAchievementType::WatchVideos) {
      // A failed collect is reported too, with the reward marked as not received.
      if (DataWarehouseModel* warehouse = DataWarehouseModel::instance()) {
        warehouse->SetAdRewardReceived(AdsPlacement::DailyAchievementWatchVideos, success);
        warehouse->SendAdDisplayEvent(AdsPlacement::DailyAchievementWatchVideos);
      }
    }
  });
}

// ---- the milestone page ----

MilestonePage* MilestonePage::Build(GameObject* parent) {
  // Makes three views side by side under the page: the current milestone, the retry view and the
  // completion text. Init fills them and picks the one to show.
  GameObject* pageGo = Child(parent, "MilestonePage", {0, 0, 0});
  auto* page = pageGo->AddComponent<MilestonePage>();
  GameObject* group = Child(pageGo, "MilestoneGroup", {0, 0, 0});
  page->milestoneGroup = group;
  page->headerText = Kit::AddText(group, "Header", {0, 0, 0}, {5.5f, 0.4f}, 0.24f);
  page->objectivesContainer = Child(group, "Objectives", {0, -0.6f, 0});
  page->rewardText = Kit::AddText(group, "Rewards", {0, -2.6f, 0}, {5.5f, 0.35f}, 0.2f);
  page->advancedStartBonus =
      Kit::AddText(group, "AdvancedStart", {0, -3.0f, 0}, {5.5f, 0.35f}, 0.2f);
  platform::Handle<RichTextLabel> collectCaption;
  page->collectButton =
      Kit::AddButton(group, "Collect", {0, -3.6f, 0}, {2, 0.6f}, kGray, &collectCaption);
  Kit::SetText(collectCaption, Kit::L("COLLECT"));
  page->completedGroup = Child(group, "Completed", {0, -4.4f, 0});
  GameObject* retry = Child(pageGo, "RetryGroup", {0, -1, 0});
  page->retryGroup = retry;
  Kit::AddText(retry, "Text", {0, 0.4f, 0}, {5.5f, 0.4f}, 0.2f)
      ->SetText(Kit::L("MILESTONE_PAGE_TRY_AGAIN"));
  page->retryButton =
      Kit::AddButton(retry, "Retry", {0, -0.4f, 0}, {2, 0.6f}, kGray, &page->retryText);
  GameObject* completion = Child(pageGo, "CompletionGroup", {0, 0, 0});
  page->completionGroup = completion;
  page->completionText = Kit::AddText(completion, "Text", {0, 0, 0}, {5.5f, 0.4f}, 0.2f);
  // Init shows one of the three views; until then none stands (the retry button has no caption
  // before it).
  for (GameObject* view : {group, retry, completion}) view->SetActive(false);
  platform::Handle<MilestonePage> ph(page);
  // The handlers look the page up through a handle, since these connections are not tied to the
  // page's lifetime.
  page->collectButton.Get()->onClick.ConnectForever([ph] {
    if (MilestonePage* p = ph.Get()) p->CollectButtonHandler();
  });
  page->retryButton.Get()->onClick.ConnectForever([ph] {
    if (MilestonePage* p = ph.Get()) p->RetryButtonHandler();
  });
  return page;
}

void MilestonePage::OnDestroy() {
  // Stops the retry countdown, whose callback holds a raw pointer to this page.
  CancelInvoke();
}

int MilestonePage::ObjectiveRows() const {
  GameObject* g = objectivesContainer.Get();
  return g ? static_cast<int>(g->transform()->children().size()) : 0;
}

int MilestonePage::CompletedRows() const {
  GameObject* g = completedGroup.Get();
  return g ? static_cast<int>(g->transform()->children().size()) : 0;
}

// Redraws the page from nothing: the countdown stops and the old rows go, so it can be called
// after each answer. A null info means that no milestone is at hand, which leads to the retry view
// unless the whole series is done.
void MilestonePage::Init(MilestoneInfo* info) {
  CancelInvoke("UpdateRetryButton");
  ClearChildren(objectivesContainer.Get());
  ClearChildren(completedGroup.Get());
  MilestoneModel* model = MilestoneModel::instance();
  if (!model) return;
  auto completed = [&](bool includeCurrent) {
    const auto& list = model->CompletedMilestones;
    // The list is walked from its end. With five entries it starts at index 4 when the last one is
    // included and at 3 when it is not. The size is cast before subtracting, so one entry without
    // the last gives -1 and no rows, where an unsigned value would wrap to a huge index.
    const int start = static_cast<int>(list.size()) - (includeCurrent ? 1 : 2);
    for (int i = start, row = 0; i >= 0; --i, ++row) {
      GameObject* go = Child(completedGroup.Get(), "Completed" + std::to_string(i),
                             {0, -0.4f * static_cast<float>(row), -0.1f});
      Kit::AddText(go, "Name", {0, 0, 0}, {5, 0.3f}, 0.18f)
          ->SetText(Kit::L(MilestoneModel::InfoDocToLocKey(list[i].Index, list[i].InfoDoc, false)));
    }
  };
  // The three conditions below exclude one another, so a single view is switched on: completion
  // first, then the milestone if there is one, else the retry.
  const bool finished = model->DidCompleteAllMilestones();
  Show(completionGroup, finished);
  Show(milestoneGroup, !finished && info);
  Show(retryGroup, !finished && !info);
  if (finished) {
    Kit::SetText(completionText, Kit::L("MILESTONE_PAGE_COMPLETED_ALL"));
    completed(true);
    return;
  }
  if (!info) {
    // The countdown runs once a second while this view shows; the next Init or OnDestroy cancels
    // it. The direct call after it gives the button its caption at once.
    InvokeRepeating("UpdateRetryButton", 0, 1, [this] { UpdateRetryButton(); });
    UpdateRetryButton();
    return;
  }
  completed(false);
  Kit::SetText(headerText, Kit::L(MilestoneModel::InfoDocToLocKey(
                               info->Index(), info->CurrentMilestoneInfodoc, false)));
  int row = 0;
  for (const MilestoneObjective& o : info->Objectives()) {
    GameObject* go = Child(objectivesContainer.Get(), "Objective" + std::to_string(row),
                           {0, -0.45f * static_cast<float>(row), -0.1f});
    std::string name(EnumName(o.Type()));
    AddIcon(go, {-2.7f, 0, 0}, 0.4f, "milestone" + name);
    // The sprite uses the name as the enum spells it and the localization key uses it in capitals,
    // so this must come after the icon: a type spelt Foo gives the sprite milestoneFoo and the key
    // MILESTONE_DESC_FOO.
    std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    Kit::AddText(go, "Text", {0.2f, 0, 0}, {5.0f, 0.35f}, 0.18f)
        ->SetText(Format("MILESTONE_DESC_" + name, std::to_string(o.TotalProgress())) + "  " +
                  std::to_string(o.CurrentProgress()) + " / " + std::to_string(o.TotalProgress()) +
                  (o.IsComplete() ? " (ok)" : ""));
    ++row;
  }
  Kit::SetText(rewardText, info->Reward().CreateRewardText(nullptr, false));
  int current = 0;
  // The present bonus is shown next to the one the milestone leads to. The cast cuts off
  // fractions, so 12.7 reads as 12, and without a bonus model the line starts from 0.
  if (BonusModel* bonuses = BonusModel::instance()) {
    current = static_cast<int>(static_cast<double>(bonuses->GetBonus(BonusType::AdvancedStart)));
  }
  Kit::SetText(advancedStartBonus, Kit::L("MILESTONE_ADVANCED_START") + " " +
                                       std::to_string(current) + " <sprite name=whitearrow> " +
                                       std::to_string(info->AdvancedStart()));
  // requestRunning is part of the condition, so a redraw during a request does not make the button
  // pressable again.
  Style(collectButton, info->IsCompleted() && !requestRunning);
}

// Shows the cooldown the model holds; it does not count down by itself. Seconds are rounded up, so
// 0.2 left still reads as 1 and the caption changes to the retry text when the press is really
// accepted.
void MilestonePage::UpdateRetryButton() {
  MilestoneModel* model = MilestoneModel::instance();
  const float left = model ? model->RetryCooldownTimer : 0;
  Kit::SetText(retryText,
               left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : Kit::L("RETRY"));
  Style(retryButton, left <= 0 && !requestRunning);
}

void MilestonePage::CollectButtonHandler() {
  MilestoneModel* model = MilestoneModel::instance();
  // Asks the model again whether the milestone can be collected, because the button's look dates
  // from the last Init.
  if (requestRunning || !model || !model->IsMilestoneCollectable()) return;
  requestRunning = true;
  Style(collectButton, false);
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<MilestonePage> self(this);
  model->CollectMilestone(
      [self, block](bool) {
        // Removed first, so that the screen is freed even when the page is gone by the time the
        // answer comes.
        ScreenBlocker::Remove(block);
        MilestonePage* page = self.Get();
        MilestoneModel* m = MilestoneModel::instance();
        if (!page || !m) return;
        // Cleared before Init, which would otherwise draw the collect button as still busy.
        // Success is not looked at: either way the page shows the milestone the model now holds.
        page->requestRunning = false;
        page->Init(m->CurrentMilestone());
      },
      -1);
}

void MilestonePage::RetryButtonHandler() {
  MilestoneModel* model = MilestoneModel::instance();
  if (requestRunning || !model || model->RetryCooldownTimer > 0) return;
  requestRunning = true;
  // The cooldown starts with the press and not with the answer, so a request that fails quickly
  // cannot be repeated at once.
  model->RetryCooldownTimer = ServerVarsModel::milestoneRetryCooldownSecs;
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<MilestonePage> self(this);
  // A milestone that has arrived replaces the retry view through Init; if there is still none,
  // Init gets null and shows the countdown again.
  model->GetCurrentMilestoneFromServer([self, block](bool) {
    ScreenBlocker::Remove(block);
    MilestonePage* page = self.Get();
    MilestoneModel* m = MilestoneModel::instance();
    if (!page || !m) return;
    page->requestRunning = false;
    page->Init(m->CurrentMilestone());
  });
}

// ---- the achievement panel ----

void AchievementPanelScript::Awake() {
  PanelScript::Awake();
  // The lambdas in this method hold a raw `this`. That holds up because their connections are kept
  // in connections_, which OnDestroy clears, so a new connection here has to be stored there as
  // well.
  if (AchievementModel* model = AchievementModel::instance()) {
    connections_.push_back(model->UpdatedAchievementDelegate.Connect([this](AchievementType t) {
      if (auto it = allAchievementItems.find(t); it != allAchievementItems.end()) {
        if (AchievementListItem* row = it->second.Get()) row->UpdateListItem();
      }
      UpdateBadges();
    }));
    connections_.push_back(
        model->UpdatedDailyAchievementDelegate.Connect([this](DailyAchievementType t) {
          if (auto it = allDailyAchievementItems.find(t); it != allDailyAchievementItems.end()) {
            if (AchievementDailyListItem* row = it->second.Get()) row->UpdateListItem();
          }
          UpdateBadges();
        }));
    connections_.push_back(model->RefreshedDailyAchievementsDelegate.Connect([this](bool changed) {
      // A changed set of tasks needs new rows; otherwise the existing ones are redrawn. The map is
      // cleared before the rows are created, since DailyListHeight counts its entries and old ones
      // would make the list too tall.
      if (changed) {
        ClearChildren(dailyContent.Get());
        allDailyAchievementItems.clear();
        CreateDailyAchievementListItems();
      } else {
        for (auto& [type, row] : allDailyAchievementItems) {
          if (AchievementDailyListItem* r = row.Get()) r->UpdateListItem();
        }
      }
      UpdateBadges();
    }));
  }
  if (MilestoneModel* milestones = MilestoneModel::instance()) {
    connections_.push_back(milestones->MilestoneSetDelegate.Connect([this] { UpdateBadges(); }));
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    // A prestige can unlock the milestones while the panel is open. Once the page has been
    // initialized this does nothing, so it does not rebuild a page in use.
    connections_.push_back(prestige->prestigeDelegate.Connect([this] {
      if (!milestonesInitialized) InitMilestonesPanel();
    }));
  }
  // Starts at once and then repeats each second; OnDestroy cancels it.
  InvokeRepeating("DailyTimer", 0, 1, [this] { UpdateDailyAchievementsTimerText(); });
  if (platform::Button* help = tutorialBubbleButton.Get()) {
    connections_.push_back(help->onClick.Connect([] {
      Kit::PlayTap();
      PanelFactory::CreateAchievementHelpPanel();
    }));
  }
  if (platform::Button* join = joinAClanButton.Get()) {
    connections_.push_back(join->onClick.Connect([] {
      Kit::PlayTap();
      PerkScreenHooks::Get().openClanMainPanel();
    }));
  }
  connections_.push_back(PlayerScreensHooks::Get().connectClanChanged([this] {
    // While the daily page is locked its banner stays hidden, so changes of clan are ignored until
    // InitDailyAchievementsPanel has run through.
    if (unlockedDailyAchievementsInitialized) {
      UpdateMoraleBannerVisibility(PlayerScreensHooks::Get().hasClan());
    }
  }));
}

void AchievementPanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  connections_.clear();
  CancelInvoke();
  // Closing the panel counts as having seen the day's new tasks, just as leaving the daily page
  // does in SelectPage.
  if (AchievementModel* model = AchievementModel::instance())
    model->MarkNewDailyAchievementsAsSeen();
}

void AchievementPanelScript::InitPanel(AchievementTab tab) {
  Kit::SetText(title, Kit::L("ACHIEVEMENTS"));
  UpdateLocalization();
  InitProgressionPanel();
  InitMilestonesPanel();
  InitDailyAchievementsPanel();
  // The pages join the switcher once their lists are filled: a list filled while its page is
  // hidden would open scrolled away from its first row.
  if (PageSwitcher* switcher = pageSwitcher.Get(); switcher && switcher->pages.empty()) {
    // Done when the switcher has no pages yet, so a second InitPanel does not add the three again.
    for (const auto& page : pages) switcher->pages.push_back(page);
  }
  // Comes last, because choosing a page goes through the switcher and needs the pages it was given
  // above.
  SelectInitialAchievementTab(tab);
}

void AchievementPanelScript::InitProgressionPanel() {
  AchievementModel* model = AchievementModel::instance();
  if (!model) return;
  GameObject* content = progressContent.Get();
  if (!content) return;
  // Rows are placed by their centres, half a step below the top: row 0 at -0.525, row 1 at -1.575.
  // Ten rows therefore need a height of 10.5, which is what the content is fitted to below.
  int row = 0;
  for (AchievementType type : model->GetAllTypes()) {
    auto* item = AchievementListItem::Build(
        content, "Achievement" + std::string(EnumName(type)),
        {0, -kProgressRowStep * (static_cast<float>(row++) + 0.5f), -0.1f});
    item->InitListItem(type);
    // The map lets the model's update signal find the row of a goal. It holds handles, so a row
    // that was destroyed is skipped.
    allAchievementItems[type] = platform::Handle<AchievementListItem>(item);
  }
  FitScrollContent(content, kProgressRowStep * static_cast<float>(row), true);
  UpdateBadges();
}

// Shows either the page or the rule for unlocking it. It can run again, and does so after a
// prestige until the feature is unlocked.
void AchievementPanelScript::InitMilestonesPanel() {
  const bool unlocked = MilestoneModel::HasUnlockedFeature();
  MilestonePage* page = milestonePage.Get();
  if (page) page->gameObject()->SetActive(unlocked);
  if (RichTextLabel* text = milestoneUnlockText.Get()) {
    text->gameObject()->SetActive(!unlocked);
    text->SetText(
        Format("MILESTONES_UNLOCK", std::to_string(ServerVarsModel::minimumPrestigeStage)));
  }
  if (unlocked && page) {
    if (MilestoneModel* model = MilestoneModel::instance()) page->Init(model->CurrentMilestone());
    // Set once the page has been shown unlocked; from then on the prestige signal leaves the page
    // alone.
    milestonesInitialized = true;
  }
  UpdateBadges();
}

// Swaps the timer, the collectibles and the tasks for the unlock rule while the feature is locked.
void AchievementPanelScript::InitDailyAchievementsPanel() {
  AchievementModel* model = AchievementModel::instance();
  const bool unlocked = model && model->HasUnlockedDailyAchievements();
  if (RichTextLabel* text = dailyAchievementUnlockText.Get()) {
    text->gameObject()->SetActive(!unlocked);
    text->SetText(Format("DAILY_ACHIEVEMENTS_UNLOCK",
                         std::to_string(ServerVarsModel::unlockStageDailyAchievements)));
  }
  if (RichTextLabel* timer = dailyTimerText.Get()) timer->gameObject()->SetActive(unlocked);
  Show(dailyCollectiblesContainer, unlocked);
  if (!unlocked) {
    // The banner is hidden and the method ends here, with unlockedDailyAchievementsInitialized
    // still false, which keeps later clan changes from showing the banner on a locked page.
    Show(moraleRewardGroup, false);
    return;
  }
  // Before the rows, since it sets moraleOffset_, which enters the height the list is fitted to.
  UpdateMoraleBannerVisibility(PlayerScreensHooks::Get().hasClan());
  CreateDailyAchievementListItems();
  if (GameObject* rows = dailyContent.Get()) {
    // The content that scrolls is the parent of the rows' container, as it also holds the banner
    // and the collectibles. This second fit brings the list to its top, which the one in
    // CreateDailyAchievementListItems does not do.
    FitScrollContent(rows->transform()->parent()->gameObject(), DailyListHeight(), true);
  }
  unlockedDailyAchievementsInitialized = true;
  UpdateBadges();
}

// Adds rows without removing old ones; the caller has to clear the container and the map first
// when the day's set changes.
void AchievementPanelScript::CreateDailyAchievementListItems() {
  AchievementModel* model = AchievementModel::instance();
  if (!model) return;
  std::vector<DailyAchievementType> types;
  for (const auto& [type, tracker] : model->currentDailyAchievements) {
    // Tasks that count as collectibles have rows of their own above this list, so they are left
    // out here.
    if (!model->IsDailyCollectable(type)) types.push_back(type);
  }
  // The video task goes last.
  std::stable_partition(types.begin(), types.end(), [](DailyAchievementType t) {
    return t != DailyAchievementType::WatchVideos;
  });
  // The first row is centred on the container's origin and the next ones follow at -0.95, -1.9 and
  // so on. DailyListHeight relies on that.
  int row = 0;
  for (DailyAchievementType type : types) {
    auto* item = AchievementDailyListItem::Build(
        dailyContent.Get(), "Daily" + std::string(EnumName(type)),
        {0, -kDailyRowStep * static_cast<float>(row++), -0.1f});
    item->InitListItem(type);
    allDailyAchievementItems[type] = platform::Handle<AchievementDailyListItem>(item);
  }
  if (GameObject* rows = dailyContent.Get()) {
    FitScrollContent(rows->transform()->parent()->gameObject(), DailyListHeight(), false);
  }
}

// The height down to the lower edge of the last row. kDailyRowsTop is the first row's centre, so n
// rows add n - 0.5 steps: with the banner and five tasks 0.8 + 2.8 + 0.95 * 4.5 = 7.875. Without
// tasks the half step is left out, or it would shorten the list.
float AchievementPanelScript::DailyListHeight() const {
  const float rows = static_cast<float>(allDailyAchievementItems.size());
  return moraleOffset_ + kDailyRowsTop + (rows > 0 ? kDailyRowStep * (rows - 0.5f) : 0.0f);
}

// The number of tickets named in the clan banner. The amount comes from today's ClickFairies task;
// 10 stands in when that task is not among today's or its reward was not parsed.
int AchievementPanelScript::MoraleTickets() {
  float tickets = 10;
  if (const AchievementModel* model = AchievementModel::instance()) {
    const auto it = model->currentDailyAchievements.find(DailyAchievementType::ClickFairies);
    if (it != model->currentDailyAchievements.end()) {
      const RewardClass& reward = it->second.definition.rewardClass;
      if (reward.IsParsed()) tickets = reward.GetRewardCount(RewardID::RaidTicket);
    }
  }
  const BonusModel* bonuses = BonusModel::instance();
  // The boost is a share on top of the base: 10 tickets with 0.25 make 12.5, which becomes 12, and
  // with 0.75 make 17.5, which becomes 18.
  const float boost =
      bonuses ? static_cast<float>(static_cast<double>(bonuses->GetBonus(BonusType::DailyTicketBoost))) : 0;
  // Halves go to the even neighbour.
  return static_cast<int>(std::nearbyint(tickets * (1 + boost)));
}

void AchievementPanelScript::UpdateLocalization() {
  const std::string tickets = std::to_string(MoraleTickets());
  Kit::SetText(moraleBonusText, Format("DAILY_ACHIEVEMENTS_MORALE_BONUS", tickets));
  Kit::SetText(moraleBonusDesc, Kit::L("DAILY_ACHIEVEMENTS_MORALE_DESC"));
  Kit::SetText(joinAClanDesc, Format("DAILY_ACHIEVEMENTS_JOIN_CLAN_DESC", tickets));
  Kit::SetText(joinAClanButtonText, Kit::L("DAILY_ACHIEVEMENTS_JOIN_CLAN_BUTTON"));
}

// Members see the bonus text, others the invitation to join. The banner as a whole also needs
// clans to be unlocked unless the player is already in one.
void AchievementPanelScript::UpdateMoraleBannerVisibility(bool inClan) {
  Show(moraleBonusContainer, inClan);
  Show(joinAClanContainer, !inClan);
  const bool shown = inClan || PerkScreenHooks::Get().clansUnlocked();
  Show(moraleRewardGroup, shown);
  // The collectibles and the tasks move down under the banner while it shows.
  moraleOffset_ = shown ? kCollectibleStep : 0;
  if (GameObject* collectibles = dailyCollectiblesContainer.Get()) {
    // The banner takes the place of the first collectible row, so the collectibles move from -0.4
    // to -1.2 and the tasks from -2.8 to -3.6. Both must move by the same offset to keep their
    // distance.
    collectibles->transform()->SetLocalPosition({0, -(kCollectiblesTop + moraleOffset_), 0});
  }
  if (GameObject* rows = dailyContent.Get()) {
    rows->transform()->SetLocalPosition({0, -(kDailyRowsTop + moraleOffset_), 0});
    // The height changes with the offset. The scroll position is not reset, since this can run
    // while the player is reading the list.
    FitScrollContent(rows->transform()->parent()->gameObject(), DailyListHeight(), false);
  }
}

// ---- the help ----

void AchievementHelpPanelScript::Init() {
  UpdateTexts();
}

// These texts are put together in code, so a change of language has to write them again after the
// base class has done its part.
void AchievementHelpPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateTexts();
}

void AchievementHelpPanelScript::UpdateTexts() {
  Kit::SetText(title, Kit::L("HELP"));
  SetHelpText(progressionText.Get(), "ACHIEVEMENT_HELP_PROGRESSION_TITLE",
              "ACHIEVEMENT_HELP_PROGRESSION_DESC");
  SetHelpText(dailyText.Get(), "ACHIEVEMENT_HELP_DAILY_TITLE", "ACHIEVEMENT_HELP_DAILY_DESC");
  SetHelpText(milestoneText.Get(), "ACHIEVEMENT_HELP_MILESTONE_TITLE",
              "ACHIEVEMENT_HELP_MILESTONE_DESC");
  SetHelpText(ticketText.Get(), "ACHIEVEMENT_HELP_TICKETS_TITLE", "ACHIEVEMENT_HELP_TICKETS_DESC");
}

void AchievementHelpPanelScript::SetHelpText(RichTextLabel* text, std::string_view titleId,
                                             std::string_view descId) {
  if (text == nullptr) return;
  // One label carries both the title, at 140 percent size, and the description. The constant opens
  // the colour that the end of the string closes, so a constant without an opening tag would leave
  // a stray closing one.
  text->SetText("<size=140%>" + Kit::L(titleId) + "</size>\n" + ZVConst::COLORHEX_GRAYTEXT +
                Kit::L(descId) + "</color>");
}

void AchievementPanelScript::SelectInitialAchievementTab(AchievementTab tab) {
  // A tab asked for by the caller wins over the counts below.
  if (tab != AchievementTab::None) {
    SelectPage(static_cast<int>(tab));
    return;
  }
  AchievementModel* model = AchievementModel::instance();
  MilestoneModel* milestones = MilestoneModel::instance();
  // The daily count is taken as 0 while the feature is locked, so tasks the player cannot reach do
  // not draw the panel to that page.
  const int d =
      model && model->HasUnlockedDailyAchievements() ? model->GetCollectableDailyCount() : 0;
  const int m = milestones ? milestones->GetNotificationCount() : 0;
  const int p = model ? model->GetCollectableProgressionCount() : 0;
  // Picks the page with the most to collect. Daily wins ties, and milestones win a tie with
  // progression: counts of 2, 2 and 1 open daily, 0, 3 and 3 open milestones, 1, 0 and 2 open
  // progression, and with nothing to collect daily opens.
  if (d < m || d < p) {
    SelectPage(m < p ? static_cast<int>(AchievementTab::Progression)
                     : static_cast<int>(AchievementTab::Milestones));
  } else {
    SelectPage(static_cast<int>(AchievementTab::Daily));
  }
}

// The single way to change pages, used by the tabs through the switcher's signal and by the panel
// itself. An index outside 0 to 2 is ignored.
void AchievementPanelScript::SelectPage(int page) {
  if (page < 0 || page > 2) return;
  // Leaving the daily page marks its new tasks as seen; choosing it again while it is open does
  // not.
  if (activePage == static_cast<int>(AchievementTab::Daily) && page != activePage) {
    if (AchievementModel* model = AchievementModel::instance())
      model->MarkNewDailyAchievementsAsSeen();
  }
  // Recorded before the switcher is told. Its OnPageSwitched handler compares the two indices and
  // calls back into this method when they differ, so the other order would enter it again.
  activePage = page;
  if (PageSwitcher* switcher = pageSwitcher.Get()) {
    // Always through the switcher: it starts at the first page with no pages to hide, so a
    // panel opened on that page would otherwise show all three at once.
    switcher->ActiveIndex(page);
  } else {
    // Without a switcher the pages are shown and hidden directly.
    for (int i = 0; i < 3; ++i) Show(pages[i], i == page);
  }
}

void AchievementPanelScript::UpdateBadges() {
  AchievementModel* model = AchievementModel::instance();
  MilestoneModel* milestones = MilestoneModel::instance();
  // The order must match the tabs and pages: daily, milestones, progression. Locked milestones
  // count as 0, so their tab has no badge.
  const int counts[3] = {
      model ? model->GetCollectableDailyCount() : 0,
      milestones && MilestoneModel::HasUnlockedFeature() ? milestones->GetNotificationCount() : 0,
      model ? model->GetCollectableProgressionCount() : 0};
  for (int i = 0; i < 3; ++i) {
    if (RichTextLabel* badge = badges[i].Get()) {
      badge->SetText(counts[i] > 0 ? std::to_string(counts[i]) : "");
      // The label's parent is the red circle, so switching that one off hides the circle and the
      // number together.
      badge->transform()->parent()->gameObject()->SetActive(counts[i] > 0);
    }
  }
}

void AchievementPanelScript::UpdateDailyAchievementsTimerText() {
  AchievementModel* model = AchievementModel::instance();
  if (!model) return;
  // Once the time has run out the text stays at 00:00:00 instead of going negative, until the
  // model has a new expiry time.
  const TimeSpan left = model->dailyAchievementExpireTime - ZVTime::currentTimeUTC();
  Kit::SetText(dailyTimerText,
               Kit::L("DAILY_TIME") + " " +
                   (left.Ticks() > 0 ? ZVTool::ShowTimeSpanHoursMinutesSeconds(left) : "00:00:00"));
}

// ---- the calendar ----

void DailyRewardPanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  connections_.clear();
}

// The order of the steps matters: the state of the calendar is settled first, then the slots load
// their days, and then the current day is marked and selected.
void DailyRewardPanelScript::Init(std::function<void()> onCollect) {
  onCollectAction = std::move(onCollect);
  // The next midnight in UTC, so opened at 22:15 the calendar has 1 hour 45 minutes to go. Update
  // compares the clock with it.
  tomorrow_ = ZVTime::currentTimeUTC().Date().AddDays(1);
  Kit::SetText(title, Kit::L("DAILY_REWARDS"));
  Kit::SetText(week1OverlayText,
               LocalizationModel::GetLocalizedStringFormat("DAILY_REWARDS_START_DAY_8",
                                                           "<#FCD232>", "</color>"));
  // Before the slots, because a missed day restarts the calendar here and that can change which
  // day ResetSlotData has to show.
  resetCollected();
  for (size_t i = 0; i < slots.size(); ++i) {
    if (DailyRewardSlot* slot = slots[i].Get()) {
      slot->panelScript = this;
      // Slot 0 is day 1. The slots must have loaded before ResetSlotData, as SetPanelStatus does
      // nothing for a slot without info.
      slot->LoadInfo(static_cast<int>(i) + 1);
    }
  }
  ResetSlotData();
  // After ResetSlotData, which selects today's slot: the sticker's amount is read for selectedDay.
  // Selecting a slot only replaces a sticker that exists, so the first one has to be made here.
  InstantiateHolidayCurrencySticker();
}

// Returns null when no slot carries the day; setSelectedSlot accepts that and keeps the present
// selection.
DailyRewardSlot* DailyRewardPanelScript::SlotOfDay(int day) const {
  for (const auto& handle : slots) {
    if (DailyRewardSlot* slot = handle.Get(); slot && slot->dayNumber == day) return slot;
  }
  return nullptr;
}

void DailyRewardPanelScript::setSelectedSlot(DailyRewardSlot* slot) {
  if (slot == nullptr) return;
  selectedSlot = slot;
  selectedDay = slot->dayNumber;
  if (GameObject* border = slotBorder.Get()) {
    // The one border object is moved from slot to slot. Keeping its local values on the change of
    // parent lets the next line centre it, and the positive z puts it behind the slot's face, so
    // just the edge shows.
    border->transform()->SetParent(slot->transform(), false);
    border->transform()->SetLocalPosition({0, 0, 0.02f});
    border->SetActive(true);
  }
  // The sticker shows the selected day's currency: it is made again for it.
  if (GameObject* sticker = holidayEventCurrencySticker.Get()) {
    GameObject::Destroy(sticker);
    // The handle is emptied too, because InstantiateHolidayCurrencySticker makes nothing while it
    // still finds a sticker.
    holidayEventCurrencySticker = {};
    InstantiateHolidayCurrencySticker();
  }
}

// Makes the sticker when there is a holder and no sticker yet. The amount belongs to the selected
// day and stays 0 when the model or that day's info is not there.
void DailyRewardPanelScript::InstantiateHolidayCurrencySticker() {
  GameObject* holder = holidayEventCurrencyStickerHolder.Get();
  if (holder == nullptr || holidayEventCurrencySticker.Get() != nullptr) return;
  const DailyRewardModel* model = DailyRewardModel::instance();
  int amount = 0;
  if (model) {
    const auto it = model->allDailyRewardInfo.find(selectedDay);
    if (it != model->allDailyRewardInfo.end()) {
      amount = it->second.holidayCurrency;
    } else {
      platform::LogError("achievements",
                         "No daily reward info for day " + std::to_string(selectedDay));
    }
  }
  holidayEventCurrencySticker = AchievementEventHooks::Get().createHolidaySticker(holder, amount);
}

// Sets the collect button by the state of today's prize. A running request keeps it grey in the
// states that would allow a collect.
void DailyRewardPanelScript::resetCollected() {
  DailyRewardModel* model = DailyRewardModel::instance();
  if (!model) return;
  switch (model->GetCollected()) {
    case DailyRewardState::CAN_COLLECT_TODAY: Style(collectButton, !requestRunning); break;
    case DailyRewardState::COLLECTED_TODAY: Style(collectButton, false); break;
    // A day was missed, so the model starts the calendar over. The overlay goes, and the first
    // prize of the new round can be collected at once.
    case DailyRewardState::MISSED_COLLECT_RESET:
      model->RestartIfMissed();
      Show(week1Overlay, false);
      Style(collectButton, !requestRunning);
      break;
    case DailyRewardState::ERROR: break;  // the clock is behind: nothing changes
  }
  Kit::SetText(collectButtonText, Kit::L("COLLECT"));
}

void DailyRewardPanelScript::ResetSlotData() {
  DailyRewardModel* model = DailyRewardModel::instance();
  if (!model) return;
  Show(week1Overlay, model->showWeek1Overlay);
  // The model decides which day counts as current; the slots compare themselves with it, and the
  // selection returns to it.
  const int today = model->DailyRewardDayNumberToShow();
  for (const auto& handle : slots) {
    if (DailyRewardSlot* slot = handle.Get()) slot->SetPanelStatus(today);
  }
  setSelectedSlot(SlotOfDay(today));
}

void DailyRewardPanelScript::Update() {
  PanelScript::Update();
  const DateTime now = ZVTime::currentTimeUTC();
  // The next midnight is worked out from the current time and not by adding a day to the old one,
  // so after several days asleep this branch still runs just once and raises a single alert.
  if (now >= tomorrow_) {
    // Midnight passed while the calendar was open.
    tomorrow_ = now.Date().AddDays(1);
    // The same order as in Init: the state first, as a restart can change the day, then the slots.
    resetCollected();
    ResetSlotData();
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("DAILY_REWARD_EXPIRED_TITLE", "DAILY_REWARD_EXPIRED");
    }
  }
  Kit::SetText(timerText, Format("DAILY_REWARD_NEXT_REWARD",
                                 ZVTool::ShowTimeSpanHoursMinutesSeconds(tomorrow_ - now)));
}

void DailyRewardPanelScript::CollectButtonHandler() {
  DailyRewardModel* model = DailyRewardModel::instance();
  if (!model || requestRunning) return;
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // Another day selected, or today's prize taken: the press only brings the selection back.
  if (selectedDay != model->DailyRewardDayNumberToShow() ||
      model->GetCollected() == DailyRewardState::COLLECTED_TODAY ||
      model->GetCollected() == DailyRewardState::ERROR) {
    setSelectedSlot(SlotOfDay(model->DailyRewardDayNumberToShow()));
    resetCollected();
    return;
  }
  // Set before the request is sent; together with the check at the top it lets one collect run at
  // a time.
  requestRunning = true;
  Style(collectButton, false);
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<DailyRewardPanelScript> self(this);
  model->Collect([self, block](bool collected) {
    // Comes before the look at the panel, so closing the calendar during the request cannot leave
    // the screen blocked.
    ScreenBlocker::Remove(block);
    DailyRewardPanelScript* panel = self.Get();
    if (!panel) return;
    // Cleared before the redraw, because resetCollected keeps the button grey while a request
    // runs.
    panel->requestRunning = false;
    panel->resetCollected();
    panel->ResetSlotData();
    // The caller hears of a success alone, and after the panel has been redrawn. For the HUD
    // button this is the moment to slide away.
    if (collected && panel->onCollectAction) panel->onCollectAction();
  });
}

// ---- a calendar day ----

const char* DailyRewardSlot::RewardImageName(DailyRewardPrizeType type) {
  // There is no default branch; a value outside the listed kinds falls through to the diamond
  // picture after the switch.
  switch (type) {
    case DailyRewardPrizeType::MONSTER_GOLD: return "coinIcon";
    case DailyRewardPrizeType::DIAMONDS: return "Diamond-Reward";
    case DailyRewardPrizeType::EQUIPMENT: return "Equipment-Reward";
    case DailyRewardPrizeType::EGG: return "Egg-Reward";
    case DailyRewardPrizeType::PERK: return "Generic-Perk";
    case DailyRewardPrizeType::HELPER_WEAPON: return "Helper-Weapon-Reward";
    case DailyRewardPrizeType::MAKE_IT_RAIN: return "Egg-Reward";
    case DailyRewardPrizeType::SKILL_POINT: return "SkillPoint";
    case DailyRewardPrizeType::CHEST_TOKEN: return "ChestToken-Reward";
    case DailyRewardPrizeType::EQUIPMENT_SHARDS: return "shard";
    case DailyRewardPrizeType::SKILL_RESET_TOKEN: return "iconSkillResetTokenOutlined";
  }
  return "Diamond-Reward";
}

// Kinds that are items show their name and leave the amount out, while the default prints the
// number, so 50 diamonds read as 50. Gold differs: its amount is an input to the model's gold
// formula and not the sum to show.
std::string DailyRewardSlot::RewardText(DailyRewardPrizeType type, int amount) {
  switch (type) {
    case DailyRewardPrizeType::MONSTER_GOLD:
      return ZVTool::ShowDoubleInShortString(RewardModel::GetDailyRewardGold(amount), true);
    case DailyRewardPrizeType::EQUIPMENT: return Kit::L("EQUIPMENT");
    case DailyRewardPrizeType::EGG: return Kit::L("EGG");
    case DailyRewardPrizeType::PERK:
    case DailyRewardPrizeType::MAKE_IT_RAIN: return Kit::L("PERK");
    case DailyRewardPrizeType::HELPER_WEAPON: return Kit::L("HELPER_WEAPONS");
    case DailyRewardPrizeType::SKILL_POINT: return Kit::L("SKILL");
    default: return std::to_string(amount);
  }
}

void DailyRewardSlot::onButtonClick() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  // A press selects the day and does not collect it; collecting is left to the panel's button,
  // which brings a selection of another day back to today.
  if (DailyRewardPanelScript* panel = panelScript.Get()) panel->setSelectedSlot(this);
}

// Reads the day's prize from the model. The day number is set first, so SlotOfDay finds the slot
// even when its info is missing.
void DailyRewardSlot::LoadInfo(int day) {
  dayNumber = day;
  Kit::SetText(dayNumberText, Format("DAILY_REWARD_DAY", std::to_string(day)));
  const DailyRewardModel* model = DailyRewardModel::instance();
  if (model == nullptr) return;
  const auto it = model->allDailyRewardInfo.find(day);
  if (it == model->allDailyRewardInfo.end()) {
    platform::LogError("achievements", "Daily Reward with day number " + std::to_string(day) +
                                           " Could not be retrieved from info doc");
    return;
  }
  // Marks the slot as filled. Without it SetPanelStatus leaves the slot in its default look.
  hasInfo_ = true;
  type_ = it->second.type;
  amount_ = it->second.amount;
  holidayCurrency = it->second.holidayCurrency;
  if (platform::Sprite* image = rewardImage.Get()) {
    platform::SpriteCollection* art = platform::SpriteCollection::Get("AchievementCollection");
    if (art) image->SetSprite(art, RewardImageName(type_));
  }
  Kit::SetText(rewardInfo, RewardText(type_, amount_));
}

void DailyRewardSlot::SetPanelStatus(int dayShown) {
  if (!hasInfo_) return;
  // Days before the shown one count as collected: with day 3 shown, 1 and 2 are faded and ticked,
  // 3 has the look of today, and 4 onwards the default one.
  const bool collected = dayNumber < dayShown;
  if (platform::Sprite* box = panelSprite.Get()) {
    platform::SpriteCollection* art = platform::SpriteCollection::Get("AchievementCollection");
    const char* look = collected ? "Slot-Collected" : dayNumber == dayShown ? "Slot-Today" : "Slot-Default";
    if (art) box->SetSprite(art, look);
  }
  const float alpha = collected ? 0.5f : 1.0f;
  // Just the alpha changes, so the tint and the text colour set elsewhere are kept.
  if (platform::Sprite* image = rewardImage.Get()) image->color.a = alpha;
  if (RichTextLabel* text = rewardInfo.Get()) text->label()->color.a = alpha;
  Show(checkMarkSpriteObject, collected);
  // The day's number and the check mark share the upper part of the slot, so one gives way to the
  // other.
  if (RichTextLabel* day = dayNumberText.Get()) day->gameObject()->SetActive(!collected);
}

// ---- the HUD button ----

void DailyRewardButton::Awake() {
  if (auto* button = gameObject()->GetComponent<platform::Button>()) {
    connections_.push_back(button->onClick.Connect([this] { DailyRewardButtonClickHandler(); }));
  }
}

void DailyRewardButton::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

void DailyRewardButton::StartDailyRewardTimer() {
  // Called from a hook that may fire more than once; the flag keeps it to one repeating check.
  if (startedDailyRewardTimer) return;
  const PrestigeModel* prestige = PrestigeModel::instance();
  const bool prestiged = prestige && prestige->GetPrestigeCount() > 0;
  // A player who has prestiged passes whatever stage they reached; others need the unlock stage.
  // The flag is still unset on this return, so a later call can succeed.
  if (!prestiged && GameFacts::Get().maxStageReached() < ServerVarsModel::unlockStageDailyRewards) {
    return;
  }
  startedDailyRewardTimer = true;
  // Looks again after each 15 seconds, which lets the button come back by itself when a new day
  // starts.
  InvokeRepeating("CheckDailyRewardsAvailable", 0, 15, [this] { CheckDailyRewardsAvailable(); });
  CheckDailyRewardsAvailable();
}

// The button shows when there is a prize to take, which includes a calendar that will restart
// after a missed day. A prize already taken, an error state, a missing model and the challenge
// mode hide it.
void DailyRewardButton::CheckDailyRewardsAvailable() {
  DailyRewardModel* model = DailyRewardModel::instance();
  if (!model || GameFacts::Get().isInChallengeMode()) {
    MoveDailyRewardButton(false);
    return;
  }
  const DailyRewardState state = model->GetCollected();
  MoveDailyRewardButton(state == DailyRewardState::CAN_COLLECT_TODAY ||
                        state == DailyRewardState::MISSED_COLLECT_RESET);
}

void DailyRewardButton::MoveDailyRewardButton(bool moveIn) {
  shown = moveIn;
  ZVTool::MoveUI(gameObject(), moveIn, true);
  if (ServerLoadState::Get().isGameLoaded()) {
    UiAudio::Get().playSound("MagicSlice1", "SoundEffects", 1.0f);
  }
}

void DailyRewardButton::DailyRewardButtonClickHandler() {
  UiAudio::Get().playSound("TapButton1", "SoundEffects", 1.0f);
  platform::Handle<DailyRewardButton> self(this);
  // The button slides out when the calendar reports a successful collect. A panel closed without
  // one leaves it where it is.
  PanelFactory::CreateDailyRewardPanel([self] {
    if (DailyRewardButton* button = self.Get()) button->MoveDailyRewardButton(false);
  });
}

// ---- templates and factories ----

namespace {

GameObject* Frame(GameObject* parent, const char* name, PanelScript* (*make)(GameObject*)) {
  // Holds back Awake while the frame is being built, so the script wakes with the frame's parts in
  // place.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create(name, parent);
  // The caller's function adds the script, which lets one frame serve panels with different script
  // types.
  PanelScript* panel = make(root);
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = kPanelSize;
  PanelTemplates::BuildFrame(root, panel, parts);
  // The goals' rows are laid out wider than a phone's screen: the box is drawn smaller so the
  // rows, the tabs and the close button all fit.
  if (GameObject* box = panel->panelGO.Get()) {
    // 5.5 / 6.4 is about 0.86, so the box is drawn 5.5 wide and about 7.7 high. Positions inside
    // it stay in unscaled units.
    box->transform()->SetLocalScale({kPanelFit, kPanelFit, 1});
  }
  return root;
}



// A daily collectible row: its background, icon, text, bar text, the collect area (button and
// ingredient sticker, shown while the alchemy event runs), the checkmark and the spinner.
template <typename Row>
void AddCollectibleRow(GameObject* parent, int index, const std::string& icon) {
  // Row needs the handles filled below and an inProgressBackgroundColor. Awake waits until they
  // are set.
  platform::DeferAwakeScope defer;
  GameObject* go = Child(parent, "Collectible" + std::to_string(index),
                         {0, -kCollectibleStep * static_cast<float>(index), -0.1f});
  auto* row = go->AddComponent<Row>();
  platform::Sprite* background = Kit::AddIcon(go, {0, 0, 0}, 1);
  if (background) {
    background->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    background->size = {6.0f, 0.72f};
    background->color = row->inProgressBackgroundColor;
  }
  row->background = background;
  row->mainIcon = AddIcon(go, {-2.7f, 0, -0.05f}, 0.55f, icon);
  row->descText = Kit::AddText(go, "Description", {-0.8f, 0.1f, -0.05f}, {3.4f, 0.45f}, 0.16f);
  row->progressText = Kit::AddText(go, "Progress", {-0.8f, -0.24f, -0.05f}, {3.4f, 0.24f}, 0.14f);
  // The button and the sticker share this area so that they can be hidden together. The check mark
  // and the spinner hang on the row itself and stay visible without it.
  GameObject* area = Child(go, "CollectArea", {0, 0, -0.05f});
  row->collectRewardContainer = area;
  row->collectButton = platform::Handle<platform::Button>(
      Kit::AddButton(area, "Collect", {2.3f, 0, -0.05f}, {1.3f, 0.55f}, kGray, &row->rewardText));
  GameObject* holder = Child(area, "Sticker", {1.5f, 0, -0.1f});
  row->currencyStickerHolderRewardButton = holder;
  GameObject* check = Child(go, "Checkmark", {2.3f, 0, -0.1f});
  AddIcon(check, {0, 0, 0}, 0.45f, "checkmark");
  row->checkmark = check;
  GameObject* spinner = Child(go, "Spinner", {2.3f, 0, -0.15f});
  Kit::AddText(spinner, "Text", {0, 0, 0}, {0.6f, 0.4f}, 0.2f)->SetText("...");
  spinner->SetActive(false);
  row->spinner = spinner;
}

// Builds the panel's tree and fills the script's handles; nothing is read from the goal models for
// the rows here, that is left to InitPanel.
GameObject* BuildAchievementPanel(GameObject* parent) {
  GameObject* root = Frame(parent, "AchievementPanel", [](GameObject* r) -> PanelScript* {
    return r->AddComponent<AchievementPanelScript>();
  });
  auto* panel = root->GetComponent<AchievementPanelScript>();
  GameObject* box = panel->panelGO.Get();
  const float top = kPanelSize.y / 2;
  const char* names[3] = {"ACHIEVEMENT_HELP_DAILY_TITLE", "ACHIEVEMENT_HELP_MILESTONE_TITLE",
                          "ACHIEVEMENT_HELP_PROGRESSION_TITLE"};
  // The index i means the same in tabs, pages, badges and names: 0 daily, 1 milestones, 2
  // progression. SelectPage and UpdateBadges depend on it. The tabs stand at x -2, 0 and 2, 0.1
  // apart.
  for (int i = 0; i < 3; ++i) {
    platform::Handle<RichTextLabel> caption;
    platform::Button* tab = Kit::AddButton(
        box, "Tab" + std::to_string(i), {-2.0f + 2.0f * static_cast<float>(i), top - 1.0f, -0.1f},
        {1.9f, 0.55f}, kBlue, &caption);
    PanelTemplates::FitCaption(tab->gameObject(), 0.14f);
    Kit::SetText(caption, Kit::L(names[i]));
    panel->tabs[i] = platform::Handle<platform::Button>(tab);
    // The count stands on a red circle at the tab's corner, the whole badge hidden at 0.
    GameObject* badge = Child(tab->gameObject(), "Badge", {0.8f, 0.25f, -0.1f});
    ScreenKit::Box(badge, "HUDCollection", "badgeCircle", {0.36f, 0.36f}, platform::Color::White())
        ->sortingOrder = PanelTemplates::kPanelSortingOrder;
    panel->badges[i] = platform::Handle<RichTextLabel>(
        Kit::AddText(badge, "Count", {0, 0, -0.01f}, {0.34f, 0.3f}, 0.18f));
    badge->SetActive(false);
    // The page's origin is at its top, 1.8 below the box's edge, so what lies on a page is placed
    // with y at or below 0.
    GameObject* page = Child(box, "Page" + std::to_string(i), {0, top - 1.8f, -0.1f});
    panel->pages[i] = platform::Handle<GameObject>(page);
  }
  {
    // The tabs wake with their switcher set; a tab's tap switches the page, and the panel
    // follows every switch.
    platform::DeferAwakeScope defer;
    auto* switcher = box->AddComponent<PageSwitcher>();
    panel->pageSwitcher = switcher;
    for (int i = 0; i < 3; ++i) {
      platform::Button* button = panel->tabs[i].Get();
      auto* tab = button->gameObject()->AddComponent<PanelTab>();
      tab->pageSwitcher = switcher;
      tab->panelIndex = i;
      tab->button = button;
      tab->displaySprite = button->gameObject()->GetComponent<platform::Sprite>();
    }
    platform::Handle<AchievementPanelScript> h(panel);
    // Carries a tap on a tab over to the panel, so the panel's own record and the seen marks
    // follow. A switch the panel started itself has equal indices by then and stops here.
    switcher->OnPageSwitched.ConnectForever([h] {
      AchievementPanelScript* p = h.Get();
      PageSwitcher* s = p ? p->pageSwitcher.Get() : nullptr;
      // Before the panel picks its first page, the switcher's own start is no choice.
      if (s != nullptr && p->activePage >= 0 && s->ActiveIndex() != p->activePage)
        p->SelectPage(s->ActiveIndex());
    });
  }
  {
    platform::Handle<RichTextLabel> mark;
    panel->tutorialBubbleButton = Kit::AddButton(box, "Help", {-2.7f, top - 0.42f, -0.1f},
                                                 {0.5f, 0.5f}, kBlue, &mark);
    Kit::SetText(mark, "?");
  }
  GameObject* daily = panel->pages[0].Get();
  panel->dailyTimerText = Kit::AddText(daily, "Timer", {0, 0, 0}, {5.5f, 0.3f}, 0.18f);
  panel->dailyAchievementUnlockText = Kit::AddText(daily, "Unlock", {0, -1, 0}, {5.5f, 0.65f}, 0.2f);
  // The three collectible rows above the day's tasks; both scroll together under the timer.
  GameObject* dailyList =
      PanelKit::AddVerticalScrollList(daily, "Scroll", {0, (kDailyListTop + kListBottom) / 2, 0},
                                      {kProgressListWidth, kDailyListTop - kListBottom})
          .content;
  {
    // The morale banner: a row like the collectibles', its text beside a ticket picture.
    platform::DeferAwakeScope defer;
    // Stands where the first collectible row would be; UpdateMoraleBannerVisibility moves the
    // collectibles and the tasks down when it shows.
    GameObject* group = Child(dailyList, "MoraleRewardGroup", {0, -kCollectiblesTop, -0.1f});
    if (platform::Sprite* back = Kit::AddIcon(group, {0, 0, 0}, 1)) {
      back->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
      back->size = {6.0f, 0.72f};
      back->color = {0.16f, 0.2f, 0.36f, 1};
    }
    AddIcon(group, {-2.7f, 0, -0.05f}, 0.55f, "dailyAchievementClickFairies");
    panel->moraleRewardGroup = group;
    // The bonus text and the invitation below lie over each other in the banner, and the panel
    // shows one of them.
    GameObject* morale = Child(group, "MoraleBonus", {0, 0, -0.05f});
    panel->moraleBonusText = Kit::AddText(morale, "Bonus", {0.3f, 0.14f, 0}, {4.6f, 0.3f}, 0.18f);
    panel->moraleBonusDesc = Kit::AddText(morale, "Desc", {0.3f, -0.17f, 0}, {4.6f, 0.26f}, 0.14f);
    panel->moraleBonusContainer = morale;
    GameObject* join = Child(group, "JoinAClan", {0, 0, -0.05f});
    panel->joinAClanDesc = Kit::AddText(join, "Desc", {-0.75f, 0, 0}, {3.3f, 0.55f}, 0.15f);
    panel->joinAClanButton = Kit::AddButton(join, "Join", {2.2f, 0, -0.05f}, {1.4f, 0.55f}, kGreen,
                                            &panel->joinAClanButtonText);
    if (RichTextLabel* caption = panel->joinAClanButtonText.Get()) caption->label()->fontSize = 0.17f;
    panel->joinAClanContainer = join;
  }
  GameObject* collectibles = Child(dailyList, "Collectibles", {0, -kCollectiblesTop, 0});
  panel->dailyCollectiblesContainer = collectibles;
  // The indices set the order from the top, 0.8 apart. kDailyRowsTop leaves room for three such
  // rows.
  AddCollectibleRow<DailyCollectibleDiamondFairyListItem>(collectibles, 0, "dailyAchievementDiamondFairies");
  AddCollectibleRow<DailyCollectibleFatFairyListItem>(collectibles, 1, "dailyAchievementPerkFairy");
  AddCollectibleRow<DailyCollectibleEquipmentListItem>(collectibles, 2, "dailyAchievementDailyEquipment");
  // The place without the banner; the panel shifts it together with the collectibles.
  panel->dailyContent = Child(dailyList, "Content", {0, -kDailyRowsTop, 0});
  GameObject* milestones = panel->pages[1].Get();
  // Room for the unlock rule's two lines.
  panel->milestoneUnlockText = Kit::AddText(milestones, "Unlock", {0, -1, 0}, {5.5f, 0.65f}, 0.2f);
  panel->milestonePage = platform::Handle<MilestonePage>(MilestonePage::Build(milestones));
  // Every goal has a row: more than the page holds, so they scroll under the tabs.
  const float listTop = kProgressRowStep / 2;
  // The list's box runs from 0.525, half a row step above the page's origin, to -7.0: 7.525 high
  // and centred at -3.2375.
  panel->progressContent =
      PanelKit::AddVerticalScrollList(panel->pages[2].Get(), "Scroll",
                                      {0, (listTop + kListBottom) / 2, 0},
                                      {kProgressListWidth, listTop - kListBottom})
          .content;
  return root;
}

// The four explanations, one under another.
GameObject* BuildAchievementHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AchievementHelpPanel", parent);
  auto* panel = root->AddComponent<AchievementHelpPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.2f, 5.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Pointers to the script's handles, so one loop can place and store the four labels. Their order
  // here is the order on the panel, from 1.35 down to -1.8 in steps of 1.05.
  platform::Handle<RichTextLabel>* texts[4] = {&panel->progressionText, &panel->dailyText,
                                               &panel->milestoneText, &panel->ticketText};
  for (int i = 0; i < 4; ++i) {
    *texts[i] = platform::Handle<RichTextLabel>(
        Kit::AddText(box, "Help" + std::to_string(i),
                     {0, 1.35f - 1.05f * static_cast<float>(i), -0.1f}, {4.6f, 0.9f}, 0.17f));
  }
  return root;
}

// Builds one day of the calendar without its contents; LoadInfo and SetPanelStatus fill it when
// the panel is initialized.
DailyRewardSlot* AddCalendarSlot(GameObject* box, int day, platform::Vector3 at) {
  platform::DeferAwakeScope defer;
  GameObject* go = Child(box, "Day" + std::to_string(day), at);
  auto* slot = go->AddComponent<DailyRewardSlot>();
  // The slot's face is its own, so a touch on it finds its button.
  auto* panel = go->AddComponent<platform::Sprite>();
  panel->showName = false;
  panel->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->size = kCalendarSlotSize;
  slot->panelSprite = panel;
  const float top = kCalendarSlotSize.y / 2;
  slot->dayNumberText = platform::Handle<RichTextLabel>(
      Kit::AddText(go, "DayNumber", {0, top - 0.2f, -0.05f}, {kCalendarSlotSize.x - 0.1f, 0.3f}, 0.15f));
  slot->rewardImage = Kit::AddIcon(go, {0, 0.02f, -0.05f}, 0.55f);
  slot->rewardInfo = platform::Handle<RichTextLabel>(
      Kit::AddText(go, "RewardInfo", {0, -top + 0.22f, -0.05f}, {kCalendarSlotSize.x - 0.1f, 0.32f}, 0.15f));
  GameObject* check = Child(go, "Checkmark", {0.35f, top - 0.3f, -0.1f});
  AddIcon(check, {0, 0, 0}, 0.4f, "checkmark");
  check->SetActive(false);
  slot->checkMarkSpriteObject = check;
  auto* button = go->AddComponent<platform::Button>();
  // The whole face takes the touch, not just the part covered by the picture.
  button->hitSize = kCalendarSlotSize;
  slot->rewardSlotPanelButton = button;
  platform::Handle<DailyRewardSlot> h(slot);
  button->onClick.ConnectForever([h] {
    if (DailyRewardSlot* s = h.Get()) s->onButtonClick();
  });
  return slot;
}

GameObject* BuildDailyRewardPanel(GameObject* parent) {
  GameObject* root = Frame(parent, "DailyRewardPanel", [](GameObject* r) -> PanelScript* {
    return r->AddComponent<DailyRewardPanelScript>();
  });
  auto* panel = root->GetComponent<DailyRewardPanelScript>();
  GameObject* box = panel->panelGO.Get();
  const float top = kPanelSize.y / 2;
  // Four days a row, the last two in the middle of theirs.
  for (int i = 0; i < DailyRewardModel::NUMBER_OF_DAYS; ++i) {
    const int row = i / kCalendarColumns;
    // The number of days in this row, which is less than four in a last row that is not full; the
    // x below is centred by it. Four days stand at -2.25, -0.75, 0.75 and 2.25, two at -0.75 and
    // 0.75.
    const int inRow = std::min(kCalendarColumns, DailyRewardModel::NUMBER_OF_DAYS - row * kCalendarColumns);
    const float x = (static_cast<float>(i % kCalendarColumns) - static_cast<float>(inRow - 1) / 2) *
                    kCalendarSlotStep.x;
    // Rows go down from 2.85 in steps of 1.4, so the second is at 1.45 and the third at 0.05.
    const float y = kCalendarTop - kCalendarSlotStep.y * static_cast<float>(row);
    panel->slots.emplace_back(AddCalendarSlot(box, i + 1, {x, y, -0.1f}));
  }
  // The selection's frame, a gold edge around the selected day.
  GameObject* border = Child(box, "SlotBorder", {0, 0, 0});
  platform::Sprite* edge = AddIcon(border, {0, 0, 0}, 1, "slotBorder");
  // Larger than the slot by 0.16 both ways, so 0.08 of it shows on each side. It waits hidden in
  // the box until setSelectedSlot hangs it on a slot.
  edge->size = {kCalendarSlotSize.x + 0.16f, kCalendarSlotSize.y + 0.16f};
  border->SetActive(false);
  panel->slotBorder = border;
  // Under the days, once the first week is done.
  GameObject* overlay = Child(box, "Week1Overlay", {0, -top + 2.15f, -0.1f});
  platform::Sprite* band = AddIcon(overlay, {0, 0, 0.01f}, 1, "week1Overlay");
  band->size = {6.0f, 0.5f};
  panel->week1OverlayText = Kit::AddText(overlay, "Text", {0, 0, -0.01f}, {5.8f, 0.4f}, 0.18f);
  overlay->SetActive(false);
  panel->week1Overlay = overlay;
  panel->timerText = Kit::AddText(box, "Timer", {0, -top + 1.6f, -0.1f}, {5.5f, 0.3f}, 0.18f);
  panel->collectButton = Kit::AddButton(box, "Collect", {0, -top + 0.9f, -0.1f}, {2.2f, 0.6f},
                                        kGray, &panel->collectButtonText);
  panel->holidayEventCurrencyStickerHolder =
      Child(box, "HolidayStickerHolder", {1.55f, -top + 0.9f, -0.15f});
  platform::Handle<DailyRewardPanelScript> h(panel);
  panel->collectButton.Get()->onClick.ConnectForever([h] {
    if (DailyRewardPanelScript* p = h.Get()) p->CollectButtonHandler();
  });
  return root;
}

// These constants register the builders when they are constructed, and the factories below open a
// panel by the same path, so path and builder have to stay paired.
const platform::TemplateRegistration kAchievementPanel(AchievementPanelScript::kTemplatePath,
                                                       BuildAchievementPanel);
const platform::TemplateRegistration kAchievementHelpPanel(AchievementHelpPanelScript::kTemplatePath,
                                                           BuildAchievementHelpPanel);
const platform::TemplateRegistration kDailyRewardPanel(DailyRewardPanelScript::kTemplatePath,
                                                       BuildDailyRewardPanel);

}  // namespace

// The tab is limited to -1 through 2 before the cast: 7 opens the last page, and a number below -1
// is treated as -1.
AchievementPanelScript* PanelFactory::CreateAchievementPanel(int tab) {
  return Open<AchievementPanelScript>(
      {.path = AchievementPanelScript::kTemplatePath, .title = "ACHIEVEMENTS"},
      [tab](AchievementPanelScript& panel) {
        panel.InitPanel(
            static_cast<AchievementPanelScript::AchievementTab>(std::clamp(tab, -1, 2)));
      });
}

AchievementHelpPanelScript* PanelFactory::CreateAchievementHelpPanel() {
  return Open<AchievementHelpPanelScript>({.path = AchievementHelpPanelScript::kTemplatePath,
                                           .title = "HELP"},
                                          [](AchievementHelpPanelScript& panel) { panel.Init(); });
}

DailyRewardPanelScript* PanelFactory::CreateDailyRewardPanel(
    std::function<void()> onCollectAction) {
  // The callback is captured by reference and moved out of the parameter, so Open has to run this
  // initializer before it returns.
  return Open<DailyRewardPanelScript>(
      {.path = DailyRewardPanelScript::kTemplatePath,
       .title = "DAILY_REWARDS",
       .description = "DAILY_REWARD_DESC"},
      [&](DailyRewardPanelScript& panel) { panel.Init(std::move(onCollectAction)); });
}

// ---- the fills that live beside the screens ----

namespace {

// Lives with the scene and gives other screens their way into these panels without their knowing
// the panel classes. The fills are kept as members because they last as long as the component
// does.
class AchievementScreenHooks : public platform::Component {
 public:
  void Awake() override {
    fills_.push_back(FillSlot(&PlayerScreensHooks::openAchievementPanel,
                              [](int tab) { PanelFactory::CreateAchievementPanel(tab); }));
    fills_.push_back(FillSlot(&PrestigeScreenHooks::openMilestones, [] {
      MilestoneModel* model = MilestoneModel::instance();
      // The prestige screen's hook opens the panel when a milestone is ready to collect and does
      // nothing otherwise.
      if (model && model->IsMilestoneCollectable()) {
        PanelFactory::CreateAchievementPanel(
            static_cast<int>(AchievementPanelScript::AchievementTab::Milestones));
      }
    }));
    fills_.push_back(FillSlot(&HudHooks::startDailyRewardTimer, [] {
      // Attaches the script when it is not there yet, so this hook works whether it comes before
      // or after the game has loaded.
      if (DailyRewardButton* button = AttachDailyRewardButton()) button->StartDailyRewardTimer();
    }));
    // On loading the script is attached but its checks are not started; that is left to the
    // startDailyRewardTimer hook.
    loaded_ = ServerLoadState::Get().connectGameLoaded([] { AttachDailyRewardButton(); });
  }
  void OnDestroy() override {
    fills_.clear();
    loaded_.Disconnect();
  }

  // Can be called repeatedly: an attached script is returned as it is, so the HUD button does not
  // get two. Without a HUD or its button the result is null, which the callers have to allow for.
  static DailyRewardButton* AttachDailyRewardButton() {
    HUD* hud = HUD::instance();
    GameObject* go = hud ? hud->dailyRewardButton.Get() : nullptr;
    if (!go) return nullptr;
    if (auto* existing = go->GetComponent<DailyRewardButton>()) return existing;
    return go->AddComponent<DailyRewardButton>();
  }

 private:
  std::vector<SlotFill> fills_;
  platform::Connection loaded_;
};

}  // namespace

// Ordered after the models and the HUD, because the hooks filled here look up their instances.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("AchievementModel", "DailyRewardModel", "MilestoneModel",
                                          "Hud", "MenuBar"),
                        AchievementScreenHooks);
