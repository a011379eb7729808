/*
 * Fills three season panels from EndgameModel and builds their object trees in code. The builders
 * at the end are registered under template paths; a factory opens a path, and the panel's Init
 * then writes texts and reward tiles into the handles the builder stored. The prizes and
 * confirmation panels get Init from their factory, while the season result panel calls it from its
 * own Start. The prizes panel also runs a repeating countdown, and the confirmation panel hands a
 * pending prestige on to PrestigeModel.
 */
#include "events/seasons/ui/EndgameScreens.h"

#include <utility>

#include "data/LocalizationModel.h"
#include "events/seasons/EndgameModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "rewards/ui/RewardListItem.h"
#include "telemetry/inbox/AnnouncementInfo.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;

// The name under which the countdown is both started and cancelled, so the two calls must share
// it.
constexpr const char* kTimer = "UpdateTimer";

// The tiles of `reward` in a row under `parent`: with `counts`, tiles showing their counts
// side by side from the parent on; otherwise with their names, far enough apart for them and
// centred on the parent.
void AddRewards(platform::GameObject* parent, const RewardClass& reward, bool counts) {
  // The tiles are added to whatever the parent already holds; nothing here clears an earlier set.
  if (!parent) return;
  const float step = counts ? 0.9f : 1.5f;
  // The empty check comes first because size() is unsigned and size() - 1 would wrap to a huge
  // number. With names and three rewards, first is -0.5 * 1.5 * 2 = -1.5, which puts the tiles at
  // -1.5, 0 and 1.5; with counts they start at 0 and run 0, 0.9, 1.8.
  const float first = counts || reward.RewardTypes.empty()
                          ? 0.0f
                          : -0.5f * step * static_cast<float>(reward.RewardTypes.size() - 1);
  for (size_t k = 0; k < reward.RewardTypes.size(); ++k) {
    RewardListItem* item =
        RewardListItem::Create(parent, {first + step * static_cast<float>(k), 0, -0.1f});
    if (!item) continue;
    // The three reward vectors run in parallel: values and item ids are read at the type's index,
    // so they must be at least as long as RewardTypes. An absent value or item id is passed on as
    // an empty string.
    const RewardID id = reward.RewardTypes[k];
    item->Init(id, reward.RewardValues[k].value_or(""), reward.RewardItemIDs[k].value_or(""), counts);
    // A row of prizes reads as pictures and amounts: a name under its tile would stand on the
    // next row's.
    if (counts) {
      item->SetRewardCountVisible(true);
      item->SetRewardNameTextVisible(false);
    }
    // Made after the panel took its layer: the tile joins it, or the world's camera draws it
    // far off the screen. With the panel: a panel opened over this one covers the tile.
    ZVTool::SetLayerRecursively(item->gameObject(), parent->layer());
    PanelTemplates::DrawWithPanel(item->gameObject());
  }
}

}  // namespace

// Keeps the range and the rank before writing texts, since UpdateText reads only these members.
// The marker is switched both ways here, whatever state the template left it in.
void EndgameRewardItem::Init(const RankRewardInfo& info, int index, int pos) {
  rewardInfo = info;
  currentPos = pos;
  holdsPlayer = info.DoesContainRank(pos);
  if (platform::GameObject* marker = currentPosContainer.Get()) marker->SetActive(holdsPlayer);
  (void)index;
  AddRewards(rewardListContainer.Get(), info.RankReward, true);
  UpdateText();
}

// The open last range (EndRank 99999 or more) gets a caption without a number; other ranges are
// named by their last rank alone, so a range ending at 100 formats its text with 100. The position
// text is written even on rows whose marker is hidden.
void EndgameRewardItem::UpdateText() {
  SetText(topPlayersText, IsParticipantRange(rewardInfo)
                              ? L("ENDGAME_REWARD_PARTICIPANT")
                              : LocalizationModel::GetLocalizedStringFormat("ENDGAME_REWARD_DESC",
                                                                            rewardInfo.EndRank));
  SetText(curretPosText,
          LocalizationModel::GetLocalizedStringFormat("ENDGAME_REWARD_CURRENT_POS", currentPos));
}

void EndgamePrizesPanel::Init() {
  SetTitle("ENDGAME_PRIZES_PANEL");
  // Started before the model is looked up: the first tick has no delay, and a tick that finds no
  // model just returns, leaving the next one to try again a second later.
  InvokeRepeating(kTimer, 0, 1, [this] { UpdateTimer(); });
  EndgameModel* m = EndgameModel::instance();
  if (!m) return;
  const int pos = m->GetCurrentRank();
  const std::vector<RankRewardInfo>& rewards = m->GetPrizesInfos();
  // Stops at the shorter list: brackets beyond the built rows are not shown, and rows without a
  // bracket keep their template state, with no caption and the marker hidden.
  for (size_t i = 0; i < prizesList.size() && i < rewards.size(); ++i) {
    if (EndgameRewardItem* row = prizesList[i].Get()) row->Init(rewards[i], static_cast<int>(i), pos);
  }
}

void EndgamePrizesPanel::UpdateTimer() {
  EndgameModel* m = EndgameModel::instance();
  if (!m) return;
  const TimeSpan left = m->EndDate - ZVTime::currentTimeUTC();
  // Only a time already past counts as over; exactly zero still shows as a countdown. Once over,
  // the text is final, so the repeating call is cancelled.
  if (left.Ticks() < 0) {
    SetText(seasonTimer, L("ENDGAME_PANEL_SEASON_COMPLETED"));
    CancelInvoke(kTimer);
    return;
  }
  SetText(seasonTimer, LocalizationModel::GetLocalizedStringFormat(
                           "ENDGAME_PRIZES_PANEL_TIMER", ZVTool::ShowTimeSpanShortWithSimpleDays(left, 2)));
}

// Bounds are inclusive: rank 10 still gets EndgameRank1, 11 gets EndgameRank2, 1000 gets
// EndgameRank3 and 1001 the participant badge.
std::string EndgameSeasonCompletePanel::BadgeFor(int rank) {
  if (rank <= 10) return "EndgameRank1";
  if (rank <= 100) return "EndgameRank2";
  if (rank <= 1000) return "EndgameRank3";
  return "EndgameParticipant";
}

void EndgameSeasonCompletePanel::Start() {
  PanelScript::Start();
  Init();
}

void EndgameSeasonCompletePanel::Init() {
  SetTitle("SEASON_COMPLETE");
  EndgameModel* m = EndgameModel::instance();
  // Borrowed from the model, which keeps ownership; it is used only within this call. Without a
  // model or a record the panel keeps its title and blank texts.
  const EndgameAnnouncementInfo* info = m ? m->lastSeasonInfo.get() : nullptr;
  if (!info) return;
  // The badge is a text label whose whole content is a sprite tag, so the picture is chosen by
  // name.
  SetText(badgeSprite, "<sprite name=" + BadgeFor(info->LeaderboardRank) + ">");
  SetText(badgeTextDescription,
          LocalizationModel::GetLocalizedStringFormat("ENDGAME_SEASON_END_DESCR", info->TopValue));
  SetText(rankingValue, L("ENDGAME_REWARD_PANEL_RANK") + " " + std::to_string(info->LeaderboardRank));
  SetText(highestStageValue,
          L("ENDGAME_REWARD_PANEL_STAGE") + " " + std::to_string(info->LeaderboardHighestStage));
  if (!info->Reward.empty()) AddRewards(rewardListHolder.Get(), RewardClass(info->Reward), false);
}

void EndgamePrestigeConfirmationPanel::Init() {
  SetTitle("ENDGAME_PRESTIGE_CONFIRMATION_TITLE");
  SetYesButtonText("ENDGAME_PRESTIGE_CONFIRMATION_BUTTON_YES");
  SetNoButtonText("ENDGAME_PRESTIGE_CONFIRMATION_BUTTON_NO");
  UpdateTexts();
}

// The factory does not supply these, so the opener has to call this before the player can press
// yes; until then type stays None.
void EndgamePrestigeConfirmationPanel::SetCallbacks(PrestigeModel::Action onSuccess,
                                                    PrestigeModel::FailAction onFail,
                                                    PrestigeModel::PrestigeBonus prestigeType) {
  successAction = std::move(onSuccess);
  failAction = std::move(onFail);
  type = prestigeType;
}

// Depends only on its arguments and the current language. With a milestone waiting and no
// equipment, the result is the description followed by one dashed line.
std::string EndgamePrestigeConfirmationPanel::Description(bool milestoneWaiting,
                                                          int uncollectedEquipment) {
  std::string text = L("ENDGAME_PRESTIGE_CONFIRMATION_DESC");
  if (milestoneWaiting) text += "\n - " + L("ENDGAME_PRESTIGE_HAS_MILESTONE_COLLECT");
  if (uncollectedEquipment > 1) text += "\n - " + L("ENDGAME_PRESTIGE_HAS_EQUIPMENT_COLLECT");
  return text;
}

void EndgamePrestigeConfirmationPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateTexts();
}

// Asks the model again on every call, so a language change also refreshes which reminders are
// listed.
void EndgamePrestigeConfirmationPanel::UpdateTexts() {
  SetText(confirmationText, L("ENDGAME_PRESTIGE_CONFIRMATION"));
  SetText(descriptionText, Description(EndgameModel::HasEndgameMilestoneWaiting(),
                                       EndgameModel::UncollectedEquipment()));
}

void EndgamePrestigeConfirmationPanel::YesButtonHandler() {
  // Confirmed: the checklist is not asked again, the prestige's own check still is.
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    prestige->Prestige(successAction, failAction, type, false, true);
  }
  // Runs even when there is no PrestigeModel; in that case neither callback is called from here.
  PanelScript::YesButtonHandler();
}

// ---- templates and factories ----

namespace {

platform::GameObject* BuildPrizesPanel(platform::GameObject* parent) {
  platform::DeferAwakeScope defer;
  platform::GameObject* root = platform::GameObject::Create("EndgamePrizesPanel", parent);
  auto* panel = root->AddComponent<EndgamePrizesPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 9.0f};
  // Must come before panelGO is read: the frame creates the box that the contents below are
  // attached to.
  PanelTemplates::BuildFrame(root, panel, parts);
  platform::GameObject* box = panel->panelGO.Get();
  panel->seasonTimer = AddText(box, "SeasonTimer", {0, 3.7f, -0.1f}, {5.0f, 0.3f}, 0.16f);
  // One row per bracket of the built-in prizes.
  for (int i = 0; i < 8; ++i) {
    // Rows go down in steps of 0.85, from 3.1 for the first to -2.85 for the eighth. They are
    // stored in the same order, which is how Init pairs row i with bracket i.
    platform::GameObject* go = AddGroup(box, "EndgameRewardItem", {0, 3.1f - 0.85f * static_cast<float>(i), -0.1f});
    auto* row = go->AddComponent<EndgameRewardItem>();
    row->topPlayersText = AddText(go, "TopPlayers", {-1.6f, 0, 0}, {1.8f, 0.4f}, 0.13f);
    // Right of the caption, because tiles with counts grow rightwards from their holder: three of
    // them stand at 0.2, 1.1 and 2.0.
    row->rewardListContainer = AddGroup(go, "Rewards", {0.2f, 0, 0});
    platform::GameObject* mine = AddGroup(go, "CurrentPos", {2.1f, 0.25f, -0.05f});
    row->curretPosText = AddText(mine, "Text", {0, 0, 0}, {1.0f, 0.25f}, 0.1f);
    mine->SetActive(false);
    row->currentPosContainer = mine;
    panel->prizesList.emplace_back(row);
  }
  return root;
}

platform::GameObject* BuildSeasonCompletePanel(platform::GameObject* parent) {
  platform::DeferAwakeScope defer;
  platform::GameObject* root = platform::GameObject::Create("EndgameSeasonCompletePanel", parent);
  auto* panel = root->AddComponent<EndgameSeasonCompletePanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.0f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  platform::GameObject* box = panel->panelGO.Get();
  panel->badgeSprite = AddText(box, "Badge", {0, 1.6f, -0.1f}, {1.4f, 1.2f}, 0.8f);
  panel->badgeTextDescription = AddText(box, "BadgeText", {0, 0.6f, -0.1f}, {4.6f, 0.5f}, 0.16f);
  panel->rankingValue = AddText(box, "Ranking", {0, 0.0f, -0.1f}, {4.6f, 0.3f}, 0.16f);
  panel->highestStageValue = AddText(box, "HighestStage", {0, -0.4f, -0.1f}, {4.6f, 0.3f}, 0.16f);
  // On the panel's middle line, as tiles with names spread evenly to both sides of their holder.
  panel->rewardListHolder = AddGroup(box, "Rewards", {0.0f, -1.3f, -0.1f});
  return root;
}

platform::GameObject* BuildPrestigeConfirmationPanel(platform::GameObject* parent) {
  platform::DeferAwakeScope defer;
  platform::GameObject* root =
      platform::GameObject::Create("EndgamePrestigeConfirmationPanel", parent);
  auto* panel = root->AddComponent<EndgamePrestigeConfirmationPanel>();
  PanelTemplates::Parts parts;
  // Both answer buttons stay, since Init gives them their own captions; the frame's description is
  // dropped in favour of the label made below.
  parts.description = false;
  parts.size = {5.0f, 4.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  platform::GameObject* box = panel->panelGO.Get();
  panel->confirmationText = AddText(box, "Confirmation", {0, 1.1f, -0.1f}, {4.6f, 0.4f}, 0.2f);
  panel->descriptionText = AddText(box, "Description", {0, 0.1f, -0.1f}, {4.6f, 1.4f}, 0.15f);
  return root;
}

// These objects register the builders during static initialization, before any factory runs. The
// paths are compile-time constants, so they are valid then, and the factories open the panels by
// the same constants.
const platform::TemplateRegistration kPrizes(EndgamePrizesPanel::kTemplatePath, BuildPrizesPanel);
const platform::TemplateRegistration kSeasonComplete(EndgameSeasonCompletePanel::kTemplatePath,
                                                     BuildSeasonCompletePanel);
const platform::TemplateRegistration kPrestigeConfirmation(
    EndgamePrestigeConfirmationPanel::kTemplatePath, BuildPrestigeConfirmationPanel);

}  // namespace

EndgamePrizesPanel* PanelFactory::CreateEndgamePrizesPanel() {
  return Open<EndgamePrizesPanel>({.path = EndgamePrizesPanel::kTemplatePath},
                                  [](EndgamePrizesPanel& p) { p.Init(); });
}

EndgameSeasonCompletePanel* PanelFactory::CreateEndgameSeasonCompletePanel() {
  // No Init callback here: Start already calls Init, and a second run would add the reward tiles
  // twice.
  return Open<EndgameSeasonCompletePanel>({.path = EndgameSeasonCompletePanel::kTemplatePath});
}

EndgamePrestigeConfirmationPanel* PanelFactory::CreateEndgamePrestigeConfirmationPanel() {
  return Open<EndgamePrestigeConfirmationPanel>(
      {.path = EndgamePrestigeConfirmationPanel::kTemplatePath},
      [](EndgamePrestigeConfirmationPanel& p) { p.Init(); });
}
