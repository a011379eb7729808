/*
 * Builds and fills two small panels: the odds of a fairy gift's multipliers, and a confirmation
 * with a rewarded video button. For the odds, Init picks the currency, RecalculateChances turns
 * that currency's table into shares, and Refresh draws a row for each share; a language change
 * only draws them again. The confirmation hands its callback to the video button and closes once
 * the button reports the reward. Both are opened through PanelFactory by template path, and the
 * registrations at the end tie those paths to the builders.
 */
#include "fairies/ui/FairyInfoPanels.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "fairies/FairyController.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace {

// The step from one row to the next; a row's back is 0.08 lower than this, which leaves a gap
// between rows.
constexpr float kRowHeight = 0.5f;

}  // namespace

// The order matters: the chances depend on the type, and Refresh draws from both.
void FairyGamifyRewardInfoPanel::Init(bool diamondPanelRewardVer) {
  rewardType = diamondPanelRewardVer ? GamifyRewardType::DIAMONDS : GamifyRewardType::COINS;
  RecalculateChances();
  Refresh();
}

// Every entry of the table counts as one equally likely outcome, so a repeated number gets a
// larger share: {1, 1, 2, 5} gives 5 at 0.25, 2 at 0.25 and 1 at 0.5. An empty table gives no
// chances.
std::vector<FairyGamifyRewardInfoPanel::Chance> FairyGamifyRewardInfoPanel::ChancesOf(
    const std::vector<int>& outcomes) {
  std::vector<Chance> chances;
  if (outcomes.empty()) return chances;
  std::map<int, int> counts;
  for (int m : outcomes) ++counts[m];
  // The map is sorted upwards, so walking it backwards puts the biggest multiplier first.
  for (auto it = counts.rbegin(); it != counts.rend(); ++it) {
    chances.emplace_back(it->first,
                         static_cast<float>(it->second) / static_cast<float>(outcomes.size()));
  }
  return chances;
}

void FairyGamifyRewardInfoPanel::RecalculateChances() {
  // Cleared before the early returns, so that with type NONE or without a model the list is empty
  // and does not keep an earlier currency's odds.
  rewardChance.clear();
  if (rewardType == GamifyRewardType::NONE) return;
  const FairyModel* fairies = FairyModel::instance();
  if (fairies == nullptr) return;
  rewardChance = ChancesOf(rewardType == GamifyRewardType::COINS ? fairies->tables.GoldBonus()
                                                                 : fairies->tables.DiamondBonus());
}

// Coins show the bare multiplier, diamonds the amount it comes to: with a video count of 5, an
// entry of 3 reads x15. The share is shown as a percentage with one decimal, so 0.25 becomes
// 25.0%.
std::string FairyGamifyRewardInfoPanel::RowText(GamifyRewardType type, const Chance& chance) {
  const bool diamonds = type == GamifyRewardType::DIAMONDS;
  const int multiplier =
      diamonds ? chance.first * ServerVarsModel::fairyVideoDiamondCount : chance.first;
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.1f", static_cast<double>(chance.second) * 100.0);
  // The space keeps the icon off the multiplier: an inline sprite's box ends flush with the glyph.
  return std::string(diamonds ? ZVConst::TEXT_SPRITE_DIAMOND() : ZVConst::TEXT_SPRITE_COIN()) +
         " x" + std::to_string(multiplier) + ": <color=#9C9CA5>" + percent + "% " +
         PanelKit::L("CHANCE") + "</color>";
}

// The odds do not depend on the language, so the texts and rows are made again from the chances
// already worked out.
void FairyGamifyRewardInfoPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  Refresh();
}

// Can be called repeatedly, since it replaces the rows it made before. With type NONE the title
// has no currency in front and there are no rows.
void FairyGamifyRewardInfoPanel::Refresh() {
  std::string heading;
  if (rewardType == GamifyRewardType::COINS) heading = PanelKit::L("GOLD") + " ";
  if (rewardType == GamifyRewardType::DIAMONDS) heading = PanelKit::L("DIAMOND") + " ";
  PanelKit::SetText(title, heading + PanelKit::L("FAIRY"));
  PanelKit::SetText(panelDescrText, PanelKit::L("FAIRY_GAMIFY_REWARD_DESCR"));
  for (const auto& row : rows_) {
    if (platform::GameObject* go = row.Get()) platform::GameObject::Destroy(go);
  }
  // Must be emptied before the new rows are made, because its size gives each row its height.
  rows_.clear();
  platform::GameObject* holder = listHolder.Get();
  if (holder == nullptr) return;
  for (const Chance& chance : rewardChance) {
    // Rows go down from the holder at 0, -0.5, -1.0 and so on; this relies on each row being added
    // to rows_ at the end of its turn.
    platform::GameObject* row = PanelKit::AddGroup(
        holder, "FairyGamifyRow", {0, -kRowHeight * static_cast<float>(rows_.size()), 0});
    // Set slightly behind the row at z 0.01, with the text in front at -0.1.
    auto* back = PanelKit::AddGroup(row, "BG", {0, 0, 0.01f})->AddComponent<platform::Sprite>();
    back->size = {3.8f, kRowHeight - 0.08f};
    back->color = {0, 0, 0, 0.3f};
    back->showName = false;
    back->sortingOrder = PanelTemplates::kPanelSortingOrder;
    PanelKit::AddText(row, "Text", {0, 0, -0.1f}, {3.6f, 0.36f}, 0.22f)
        ->SetText(RowText(rewardType, chance));
    rows_.emplace_back(row);
  }
}

// Without a video button nothing is wired up and the callback is not kept.
void VideoConfirmationPanelScript::Init(AdsPlacement adsPlacement,
                                        std::function<void()> onMadeCollectible) {
  RewardedVideoButton* button = videoButton.Get();
  if (button == nullptr) return;
  // A handle rather than `this`, because the panel may be gone by the time the video ends. The
  // reward callback still runs then, and only the closing is skipped.
  platform::Handle<VideoConfirmationPanelScript> self(this);
  button->Init(
      adsPlacement,
      [self, onMadeCollectible = std::move(onMadeCollectible)] {
        // Runs before the panel is closed, so the caller's code still finds the panel there if it
        // was open.
        if (onMadeCollectible) onMadeCollectible();
        if (VideoConfirmationPanelScript* panel = self.Get()) panel->DestroyPanel();
      },
      {});
}

FairyGamifyRewardInfoPanel* PanelFactory::CreateFairyGamifyInfoPanel(bool showDiamondRewards) {
  return Open<FairyGamifyRewardInfoPanel>(
      {.path = FairyGamifyRewardInfoPanel::kTemplatePath, .variant = true},
      [&](FairyGamifyRewardInfoPanel& panel) { panel.Init(showDiamondRewards); });
}

VideoConfirmationPanelScript* PanelFactory::CreateVideoConfirmationPanel(
    const std::string& titleKey, const std::string& descriptionKey, AdsPlacement adsPlacement,
    std::function<void()> onMadeCollectible) {
  return Open<VideoConfirmationPanelScript>(
      {.path = VideoConfirmationPanelScript::kTemplatePath,
       .title = titleKey,
       .description = descriptionKey},
      [&](VideoConfirmationPanelScript& panel) {
        // Moves the callback out of the factory's own parameter, which the lambda holds by
        // reference, so this setup must run once only and before Open returns.
        panel.Init(adsPlacement, std::move(onMadeCollectible));
      });
}

namespace {

using platform::GameObject;

// The chances: the title, a line saying what the rows are, then a row a multiplier with the
// currency's sprite, the biggest first. The shipped tables have at most a handful of multipliers.
GameObject* BuildGamifyPanel(GameObject* parent) {
  // Holds back the components' Awake while the panel is put together, so that they wake with their
  // parts in place.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("FairyGamifyRewardInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<FairyGamifyRewardInfoPanel>();
  PanelTemplates::Parts parts;
  parts.size = {4.6f, 4.4f};
  // The frame's buttons and description are left out; the text and the list holder are added
  // below.
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // Taken after BuildFrame, which makes the box that the text and the list go into.
  GameObject* box = panel->panelGO.Get();
  panel->panelDescrText = PanelKit::AddText(box, "PanelDescrText", {0, 1.05f, -0.1f},
                                            {4.0f, 0.7f}, 0.19f);
  panel->listHolder = PanelKit::AddGroup(box, "ListHolder", {0, 0.35f, -0.1f});
  return root;
}

// A line of text over the video button, which is the frame's yes button.
GameObject* BuildVideoConfirmationPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("VideoConfirmationPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<VideoConfirmationPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {4.6f, 3.4f};
  parts.noButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  if (platform::Button* yes = panel->yesButton.Get()) {
    // Put on the yes button's own object, so that one press reaches both the panel and the video
    // button.
    panel->videoButton = yes->gameObject()->AddComponent<RewardedVideoButton>();
    if (RewardedVideoButton* video = panel->videoButton.Get()) {
      // Shares the yes button's label, so the video button works on the text the player already
      // sees.
      video->text = panel->yesButtonText;
      video->playbackIcon = RewardedVideoButton::ePlaybackIcon::PLAYBACK_BLUE;
    }
  }
  // The button plays the video and the earned reward closes the panel, not the press.
  panel->pressButtonDestroyPanel = false;
  return root;
}

// Both registrations are made during static initialization, so the paths are known before the
// factory functions are used in play.
const platform::TemplateRegistration kGamifyPanel(FairyGamifyRewardInfoPanel::kTemplatePath,
                                                  BuildGamifyPanel);
const platform::TemplateRegistration kVideoConfirmationPanel(
    VideoConfirmationPanelScript::kTemplatePath, BuildVideoConfirmationPanel);

}  // namespace
