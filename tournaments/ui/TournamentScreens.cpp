/*
 * Drives the tournament's entry button on the HUD and the panels behind it: joining, help, the
 * prize tables and the running or ended leaderboard. The button and panels read shared state from
 * TournamentModel, redraw on its signals and run one-second timers for the countdowns. Tapping the
 * button leads to the join panel or the leaderboard; the leaderboard reports the player's
 * progress, downloads the board into the model's current tournament and then redraws from that
 * cached copy. In the prize tables rank 0 stands for a first place nobody shares and rank 1 for a
 * tied one, so a sole winner's 1 is turned into 0 before a prize is looked up. Builder functions
 * registered by template path lay out each panel, and the PanelFactory functions at the end open
 * them.
 */
#include "tournaments/ui/TournamentScreens.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "clan/ui/ButtonCaption.h"
#include "battle/stage/StageLogicController.h"
#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/io/Templates.h"
#include "platform/ui/RichText.h"
#include "player/model/PlayerModel.h"
#include "presentation/LoopingEffects.h"
#include "rewards/ui/RewardListItem.h"
#include "prestige/PrestigeModel.h"
#include "prestige/PrestigePanelType.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "tournaments/HonourModel.h"
#include "tournaments/TournamentHooks.h"
#include "tournaments/TournamentModel.h"
#include "tournaments/ui/TournamentShareResults.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

constexpr const char* kLog = "tournaments";
constexpr platform::Color kBlue{0.32f, 0.56f, 0.86f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};
// The super all-prizes list: a rank range a row, its prizes' icons side by side.
constexpr float kSuperPrizeRowHeight = 1.1f;
// Icons start at x = -0.85 in a row and move right by this step, so the first four stand at -0.85,
// -0.03, 0.79 and 1.61.
constexpr float kSuperPrizeIconStep = 0.82f;
constexpr platform::Vector2 kSuperPrizeListSize{5.4f, 6.9f};

TournamentModel* Model() {
  return TournamentModel::instance();
}

// The caption is written after KeepCaptionToFace has sized the label. A face without a label
// leaves captionOut null, so a caller that stores the caption must accept a null one.
platform::Button* Button(GameObject* parent, const std::string& name, platform::Vector3 at,
                         platform::Vector2 size, platform::Color tint, const std::string& caption,
                         RichTextLabel** captionOut = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  KeepCaptionToFace(go, size);
  RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>();
  if (text) text->SetText(caption);
  if (captionOut) *captionOut = text;
  return go->GetComponent<platform::Button>();
}

// Switches the whole game object that carries the component, so anything else on that object or
// below it goes with it. An empty or expired handle is skipped, which lets callers toggle parts
// that a layout doesn't have.
template <typename T>
void ShowOf(const platform::Handle<T>& component, bool shown) {
  if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

// The widget starts with the lines most rows fill; a row with more prizes adds its own.
TournamentRewardItem* RewardItem(GameObject* parent, const std::string& name, platform::Vector3 at,
                                 TournamentRewardItem::Layout layout = {}) {
  GameObject* go = AddGroup(parent, name, at);
  auto* item = go->AddComponent<TournamentRewardItem>();
  // The layout and both labels have to be in place before EntryAt runs: it reads the column count,
  // width and font size from the layout, and the sorting order from the title.
  item->layout = layout;
  item->titleLabel = AddText(go, "Title", {0, 0, -0.1f}, {layout.width, 0.3f}, 0.2f);
  item->subtitleLabel = AddText(go, "Subtitle", {0, -0.32f, -0.1f}, {layout.width, 0.28f}, 0.16f);
  item->EntryAt(TournamentRewardItem::kBuiltEntries - 1);
  return item;
}
// Returns an empty string for a value that isn't an object or has no code. Callers must treat the
// empty code as "unknown" before comparing, or two entries without a code would count as the same
// player.
std::string PlayerCodeOf(const platform::Json& entry) {
  return entry.is_object() ? ZVTool::GetValueOrDefault<std::string>("player_code", entry, "") : "";
}

// Asked anew at each use, so titles, colours and the choice of prize panel follow the model's
// state at that moment. Without a model the answer is the regular tournament.
bool IsSuper() {
  TournamentModel* m = Model();
  return m && m->IsSuperTournamentRunning();
}

}  // namespace

// ---- the prize text list ----

TournamentRewardItem* TournamentRewardItem::Build(GameObject* parent, const std::string& name,
                                                  platform::Vector3 at) {
  return RewardItem(parent, name, at);
}

TournamentRewardItem* TournamentRewardItem::Build(GameObject* parent, const std::string& name,
                                                  platform::Vector3 at, Layout layout) {
  return RewardItem(parent, name, at, layout);
}

// Grows the list up to and including the index, so asking for entry 7 when 5 exist builds 5, 6 and
// 7. New lines start hidden at the widget's origin; SetTexts places and shows those it fills.
// Fetch the reference again after anything that may add lines, as SetTexts does on each pass.
TournamentRewardItem::RewardEntry& TournamentRewardItem::EntryAt(size_t index) {
  while (rewardLabels.size() <= index) {
    GameObject* entry = AddGroup(gameObject(), "Entry" + std::to_string(rewardLabels.size()), {0, 0, 0});
    // A layout with zero or negative columns counts as one, which keeps the division below and the
    // remainder in SetTexts valid.
    const int columns = std::max(1, layout.columns);
    const float cell = layout.width / static_cast<float>(columns);
    // The prize's icon at the cell's left, its words beside it.
    RewardEntry e;
    e.labelsParent = entry;
    e.spriteLabel = AddText(entry, "Sprite", {0.2f, 0, -0.1f}, {0.36f, 0.3f}, layout.fontSize);
    // The text box begins at 0.42, right of the icon, and ends 0.05 short of the next cell. With a
    // width of 5.2 and two columns a cell is 2.6 wide, so the box is 2.13 wide, centred at 1.485,
    // and spans 0.42 to 2.55.
    RichTextLabel* text =
        AddText(entry, "Text", {0.42f + (cell - 0.47f) / 2, 0, -0.1f}, {cell - 0.47f, 0.28f}, layout.fontSize);
    text->label()->alignment = platform::TextAnchor::MiddleLeft;
    // Added to a panel already open, the line draws with the widget's title.
    if (RichTextLabel* title = titleLabel.Get()) {
      text->label()->sortingOrder = title->label()->sortingOrder;
      e.spriteLabel.Get()->label()->sortingOrder = title->label()->sortingOrder;
    }
    e.rewardTextLabel = text;
    entry->SetActive(false);
    rewardLabels.push_back(e);
  }
  return rewardLabels[index];
}

// Cuts the first sprite tag out of the text and returns it, leaving the trimmed remainder in the
// argument: "<sprite name=gem> 50" returns "<sprite name=gem>" and leaves "50". When there is no
// such tag, or its brackets are incomplete, the result is empty and the text stays untouched.
// Further tags remain in the text.
std::string TournamentRewardItem::ExtractTextSpriteString(std::string& text) {
  const size_t at = text.find("sprite");
  if (at == std::string::npos) return "";
  // Searching backwards from the word finds the bracket that opens this tag, even when other
  // markup such as a colour comes before it.
  const size_t open = text.rfind('<', at);
  const size_t close = text.find('>', at);
  if (open == std::string::npos || close == std::string::npos) return "";
  std::string tag = text.substr(open, close - open + 1);
  std::string rest = text.substr(0, open) + text.substr(close + 1);
  // The unsigned parameter matters for translated text: std::isspace is undefined for negative
  // values, which the bytes of non-ASCII characters would be where char is signed.
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  rest.erase(rest.begin(), std::find_if(rest.begin(), rest.end(), notSpace));
  rest.erase(std::find_if(rest.rbegin(), rest.rend(), notSpace).base(), rest.end());
  text = rest;
  return tag;
}

// Two special rows come before the general ones: 1 to 1 is the tied first place and 0 to 0 the
// sole first place, shown as rank 1 with a crown. Moved below the equality test, they would read
// as plain "1" and "0". A row from 4 to 10 reads "4 - 10" after the word for rank.
std::string TournamentRewardItem::RankText(const PrizeInfo& row) {
  if (row.startRank == 1 && row.endRank == 1) return L("RANK") + " 1 (" + L("TIES") + ")";
  if (row.startRank == 0 && row.endRank == 0) return L("RANK") + " 1 <sprite name=crown>";
  // A single rank reads as itself, as the all-prizes list writes it: "Rank 2 - 2" was no range.
  if (row.startRank == row.endRank) return L("RANK") + " " + std::to_string(row.startRank);
  return L("RANK") + " " + std::to_string(row.startRank) + " - " + std::to_string(row.endRank);
}

// Title and subtitle are localization keys or text already localized, and an empty one blanks its
// label. Without a prize row all lines are hidden, so the same widget can be refilled or emptied
// any number of times.
void TournamentRewardItem::SetTexts(const std::string& title, const std::string& subtitle,
                                    const std::optional<PrizeInfo>& prizeInfo, PrizeSource source) {
  SetText(titleLabel, title.empty() ? "" : L(title));
  SetText(subtitleLabel, subtitle.empty() ? "" : L(subtitle));
  std::vector<TournamentRewardData> prizes;
  if (prizeInfo) prizes = prizeInfo->GetPrizes(source);
  // Every prize of the row has a line: the lines fill the columns left to right, then go down.
  // Without a subtitle they start under the title.
  const int columns = std::max(1, layout.columns);
  // The cell width has to be worked out as in EntryAt, since the text boxes were cut to that width
  // when the line was built.
  const float cell = layout.width / static_cast<float>(columns);
  const float top = subtitle.empty() ? -0.36f : -0.64f;
  // Runs over the longer of the two lists: more prizes than lines makes EntryAt build the missing
  // ones, and fewer prizes hides and blanks the lines left from the previous content.
  for (size_t i = 0; i < std::max(rewardLabels.size(), prizes.size()); ++i) {
    RewardEntry& entry = EntryAt(i);
    if (i >= prizes.size()) {
      Show(entry.labelsParent, false);
      SetText(entry.spriteLabel, "");
      SetText(entry.rewardTextLabel, "");
      continue;
    }
    // A copy is cut up, because ExtractTextSpriteString changes its argument; the icon tag and the
    // words then go to separate labels.
    std::string rest = prizes[i].PrizeString;
    const std::string tag = ExtractTextSpriteString(rest);
    if (GameObject* line = entry.labelsParent.Get()) {
      const auto column = static_cast<float>(static_cast<int>(i) % columns);
      const auto row = static_cast<float>(static_cast<int>(i) / columns);
      // Lines start at the widget's left edge, half its width from the centre. With a width of 5.2
      // and two columns, prize 3 falls in column 1, row 1, so its x is -2.6 + 2.6 = 0 and its y is
      // one step below the top line.
      line->transform()->SetLocalPosition({-layout.width / 2 + cell * column, top - layout.step * row, 0});
    }
    Show(entry.labelsParent, true);
    SetText(entry.spriteLabel, tag);
    SetText(entry.rewardTextLabel, rest);
  }
}

void TournamentRewardItem::SetPrize(const std::optional<PrizeInfo>& currentPrize,
                                    const std::string& title) {
  // An absent prize clears the whole widget, title included, rather than leaving a heading with no
  // lines under it.
  if (!currentPrize) return Clear();
  SetTexts(title, RankText(*currentPrize), currentPrize);
}

// ---- the HUD button ----

TournamentButton* TournamentButton::AttachToHud() {
  // Without a HUD, or a HUD without the button, Attach receives null and returns null, so callers
  // must be ready for no widget.
  HUD* hud = HUD::instance();
  return Attach(hud ? hud->tournamentButton.Get() : nullptr);
}

// Turns an existing HUD object into the tournament button. Calling it again returns the component
// already there, so the labels, marks and effects aren't added twice.
TournamentButton* TournamentButton::Attach(GameObject* go) {
  if (!go) return nullptr;
  if (auto* existing = go->GetComponent<TournamentButton>()) return existing;
  platform::DeferAwakeScope defer;
  // The texts and effects sort just above the HUD's button, which sits under the menu bar's
  // lists; at the panels' order they showed through an open tab.
  const auto own = go->GetComponentsInChildren<platform::Drawable>(true);
  // The button's own drawables are collected before anything is added, which is how the loop at
  // the end tells them from the new parts. Their highest sorting order is the base: if it is 10,
  // each added drawable gets 12, replacing the order it was created with. A button with no
  // drawables counts as 0.
  const int base =
      own.empty() ? 0 : std::ranges::max(own, {}, &platform::Drawable::sortingOrder)->sortingOrder;
  auto* script = go->AddComponent<TournamentButton>();
  script->button = go->GetComponent<platform::Button>();
  script->iconText = AddText(go, "Icon", {0, 0.1f, -0.1f}, {1.0f, 0.3f}, 0.16f);
  script->timerText = AddText(go, "Timer", {0, -0.62f, -0.1f}, {1.4f, 0.26f}, 0.14f);
  GameObject* lock = AddGroup(go, "Lock", {0, 0, -0.1f});
  AddText(lock, "LockText", {0, -0.25f, 0}, {1.0f, 0.26f}, 0.14f)->SetText(L("TOURNAMENT_LOCKED"));
  script->lockGroup = lock;
  GameObject* dot = AddGroup(go, "Notification", {0.4f, 0.4f, -0.1f});
  PanelKit::AddNotificationMark(dot, {0, 0, 0});
  script->notificationIcon = dot;
  GameObject* warning = AddGroup(go, "ScoreNotSubmitted", {-0.4f, 0.4f, -0.1f});
  AddText(warning, "Warning", {0, 0, 0}, {0.3f, 0.3f}, 0.2f)->SetText("<sprite name=resetIcon>");
  script->scoreNotSubmittedIcon = warning;
  GameObject* honour = AddGroup(go, "Honour", {0, 0.55f, -0.1f});
  script->honourVisuals = honour;
  script->honourAmountText = AddText(honour, "Amount", {0, 0, 0}, {0.8f, 0.26f}, 0.16f);
  auto* trail = AddGroup(go, "Trail", {0, 0, -0.05f})->AddComponent<platform::ParticleSystem>();
  trail->emitter.color = {1, 0.35f, 0.3f, 1};
  trail->playOnAwake = true;
  auto* circling = AddGroup(go, "TrailRing", {0, 0, 0})->AddComponent<ButtonTrailPS>();
  circling->buttonTrailPS = platform::Handle<GameObject>(trail->gameObject());
  circling->distanceFromParentCenter = 0.45f;
  // The ring starts still; UpdateButton sets it turning once it sees an ended tournament.
  circling->SetTrailIsRotating(false);
  script->tournamentEndedButtonTrailPS = circling;
  for (platform::Drawable* d : go->GetComponentsInChildren<platform::Drawable>(true)) {
    if (std::find(own.begin(), own.end(), d) == own.end()) d->sortingOrder = base + 2;
  }
  return script;
}

// The unlock stage itself counts as reached. Without a player the feature stays locked, so early
// calls draw the lock instead of failing.
bool TournamentButton::IsFeatureUnlocked() {
  PlayerModel* player = PlayerModel::instance();
  return player && player->GetMaxStageReached() >= ServerVarsModel::tournamentUnlockStage;
}

// Connects the signals first and then draws the current state once by hand, so a status that was
// set before this button existed still shows. The handlers hold a bare pointer to this object,
// which is why OnDestroy has to drop the connections.
void TournamentButton::Start() {
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnClicked(); }));
  }
  if (TournamentModel* m = Model()) {
    connections_.push_back(
        m->onStatusUpdate.Connect([this](TournamentStatus s) { UpdateButton(s); }));
    connections_.push_back(m->StageScoreUpdatedStatusChanged.Connect([this](bool upToDate) {
      if (upToDate) {
        RemoveScoreNotSubmittedNotification();
      } else {
        DisplayScoreNotSubmittedNotification();
      }
    }));
  }
  if (HonourModel* honour = HonourModel::instance()) {
    connections_.push_back(
        honour->HonourAmountChangedDelegate.Connect([this] { UpdateHonourVisuals(); }));
  }
  // Starts hidden; the mark appears when the model signals that the score isn't up to date while
  // the tournament is active.
  Show(scoreNotSubmittedIcon, false);
  // A locked button watches the stage until the feature unlocks.
  if (!IsFeatureUnlocked()) {
    if (StageLogicController* stage = StageLogicController::instance()) {
      // Kept apart from the other connections so that it can end by itself. The button is redrawn
      // before the watch is released, so the stage change that unlocks the feature also removes
      // the lock from view.
      stageWatch_ = stage->MaxStageChangedDelegate.Connect([this](int) {
        if (TournamentModel* m = Model()) UpdateButton(m->tournamentStatus);
        if (IsFeatureUnlocked()) stageWatch_ = {};
      });
    }
  }
  UpdateButton(Model() ? Model()->tournamentStatus : TournamentStatus::None);
  UpdateHonourVisuals();
  InvokeRepeating("UpdateTimer", 0, 1, [this] { UpdateTimer(); });
}

void TournamentButton::OnDestroy() {
  connections_.clear();
  stageWatch_ = {};
}

// Works out lock, trail, icon name, dot and caption from the status and the player's progress. The
// lock comes first and overrides any status. A status that matches no branch, such as None outside
// a preview, leaves iconName as it was.
void TournamentButton::UpdateButton(TournamentStatus status) {
  TournamentModel* m = Model();
  const bool unlocked = IsFeatureUnlocked();
  Show(lockGroup, !unlocked);
  bool dot = false;
  // An ended tournament's trail circles until its prizes are collected; a locked button leaves
  // it as it was.
  if (unlocked) {
    if (ButtonTrailPS* trail = tournamentEndedButtonTrailPS.Get()) {
      const bool preview = m && m->IsTournamentPreview();
      trail->SetTrailIsRotating(!preview && status == TournamentStatus::Ended);
    }
  }
  if (!unlocked) {
    iconName = "tournamentGrayIcon";
  } else if (m && (status == TournamentStatus::Available || m->IsTournamentPreview())) {
    const bool prestiged = PrestigeModel::instance() && PrestigeModel::instance()->GetPrestigeCount() >= 1;
    iconName = prestiged ? "tournamentBlueIcon" : "tournamentGrayIcon";
    dot = prestiged && status == TournamentStatus::Available;
  } else if (status == TournamentStatus::Active || status == TournamentStatus::Retired) {
    iconName = "tournamentRedIcon";
  } else if (status == TournamentStatus::Ended) {
    iconName = "tournamentRedIcon";
    dot = true;
  }
  Show(notificationIcon, dot);
  SetText(iconText, unlocked ? L(status == TournamentStatus::Ended ? "TOURNAMENT_ENDED" : "TOURNAMENT")
                         : "");
  UpdateTimer();
}

// Takes the first countdown that still has time left: the preview, then the joining period, then
// the active period. A preview or joining period that has just reached zero falls through to the
// next one instead of showing an empty timer. The result is never below 0.
double TournamentButton::GetTimerSecs() const {
  TournamentModel* m = Model();
  if (!m) return 0;
  if (m->IsTournamentPreview()) {
    const double s = m->GetPreviewTime().TotalSeconds();
    if (s > 0) return s;
  }
  if (m->CanJoin()) {
    const double s = m->GetRemainingJoinTime().TotalSeconds();
    if (s > 0) return s;
  }
  return std::max(0.0, m->GetRemainingActiveTime().TotalSeconds());
}

bool TournamentButton::IsPreviewTimer() const {
  TournamentModel* m = Model();
  return m && m->IsTournamentPreview();
}

void TournamentButton::UpdateTimer() {
  // A locked button shows no time at all, and neither does a countdown at zero; both blank the
  // label rather than writing a zero time.
  const double secs = IsFeatureUnlocked() ? GetTimerSecs() : 0;
  SetText(timerText, secs > 0 ? ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(secs)) : "");
}

void TournamentButton::UpdateHonourVisuals() {
  HonourModel* honour = HonourModel::instance();
  // Level 0, also used when there is no honour model, hides the group; level 3 reads "III".
  const int level = honour ? honour->ActiveHonourAmount() : 0;
  Show(honourVisuals, level > 0);
  SetText(honourAmountText, level > 0 ? ZVTool::GetRomanNumerals(level) : "");
}

void TournamentButton::DisplayScoreNotSubmittedNotification() {
  TournamentModel* m = Model();
  // The warning makes sense while a score can still be reported, so a signal that arrives in any
  // other status is ignored. Removing the mark has no such condition.
  if (!m || m->tournamentStatus != TournamentStatus::Active) return;
  Show(scoreNotSubmittedIcon, true);
}

void TournamentButton::RemoveScoreNotSubmittedNotification() {
  Show(scoreNotSubmittedIcon, false);
}

// A locked button still makes the tap sound but opens nothing. An available or previewed
// tournament opens the join panel; otherwise participants get the leaderboard, and a tap by anyone
// else has no further effect.
void TournamentButton::OnClicked() {
  PlayTap();
  TournamentModel* m = Model();
  if (!m || !IsFeatureUnlocked()) return;
  if (m->tournamentStatus == TournamentStatus::Available || m->IsTournamentPreview()) {
    PanelFactory::CreateTournamentJoinPanel();
  } else if (m->IsTournamentParticipant()) {
    PanelFactory::CreateTournamentLoaderboardPanel();
  }
}

// ---- the join screen ----

void TournamentJoinPanelScript::Start() {
  PanelScript::Start();
  if (platform::Button* b = joinButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnJoin(); }));
  }
  if (platform::Button* b = infoButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      PanelFactory::CreateTournamentInfoPanel();
    }));
  }
  if (platform::Button* b = allPrizesButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      // The id is read when the button is tapped, not when it is connected, because prizeID is
      // filled in later by the server's reply.
      PlayTap();
      PanelFactory::OpenTournamentAllRewards(prizeID);
    }));
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    // Joining goes through the prestige panel, so this panel closes itself as soon as a prestige
    // is about to happen.
    connections_.push_back(prestige->prePrestigeDelegate.Connect([this](int) { DestroyPanel(); }));
  }
  // With no next tournament there is nothing to show. Returning here also keeps the server request
  // and the timer below from starting on a panel that is closing.
  if (!Model() || !Model()->nextTournament) {
    DestroyPanel();
    return;
  }
  RefreshPanel(true);
  // The choice between the two countdowns is made again on each tick, so a panel left open through
  // the end of a preview moves on to the joining countdown without being reopened.
  InvokeRepeating("JoinTimer", 0, 1, [this] {
    TournamentModel* m = Model();
    if (m && m->IsTournamentPreview()) {
      UpdatePreviewTimer();
    } else {
      UpdateTimer();
    }
  });
}

void TournamentJoinPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// With updatePrizeID true it also asks the server for the prize id and the tournament's bonus. The
// reply calls back with false, which redraws the texts without sending a second request and so
// keeps the two from calling each other endlessly.
void TournamentJoinPanelScript::RefreshPanel(bool updatePrizeID) {
  TournamentModel* m = Model();
  if (!m) return;
  SetTitle(IsSuper() ? "SUPER_TOURNAMENT" : "TOURNAMENT");
  SetDescription(IsSuper() ? "TOURNAMENT_JOIN_SUPER_DESC" : "TOURNAMENT_JOIN_DESC");
  SetText(ruleText, m->GetTournamentRules());
  SetText(prestigeText, L("TOURNAMENT_REQUIREMENTS"));
  SetText(warningText, L("TOURNAMENT_PRESTIGE_WARNING"));
  SetText(loadingText, L("LOADING"));
  const bool preview = m->IsTournamentPreview();
  ShowOf(upcomingTimerText, preview);
  ShowOf(timerText, !preview);
  ShowOf(warningText, !preview);
  // Outside a preview the join button shows, under the blocker when the player cannot join.
  ShowOf(joinButton, !preview && m->CanJoin());
  Show(prestigeBlocker, !preview && !m->CanJoin());
  if (!updatePrizeID) return;
  // The reply can arrive after the player has closed the panel. The handle then yields null, or a
  // panel marked for destruction, and the reply is dropped.
  platform::Handle<TournamentJoinPanelScript> self(this);
  m->GetTournamentPrizeIDFromServer([self](const ServerResponse& reply) {
    TournamentJoinPanelScript* panel = self.Get();
    if (!panel || panel->markForDestroy) return;
    // Runs before the success check on purpose: it also handles a failed reply, by telling the
    // player that a connection is required.
    panel->UpdateRegularTournamentPrizeInfo(reply);
    if (!reply.IsSuccess) return;
    TournamentModel* model = Model();
    if (!model || !model->nextTournament || !ServerVarsModel::tournamentNextInfoMismatchResync) return;
    const auto bonus = ZVTool::GetValueOrDefault<BonusType>("tournament_bonus_type", reply.data,
                                                           BonusType::None);
    // A reply without an amount counts as 1.0 and one without a type as None, so those defaults
    // are what the stored tournament is compared with.
    const double amount = ZVTool::GetValueOrDefault<double>("tournament_bonus_amount", reply.data, 1.0);
    if (bonus != model->nextTournament->bonusType || amount != model->nextTournament->bonusAmount) {
      // The model has to take the new bonus before the redraw, since RefreshPanel asks the model
      // for the rules text.
      model->SetNextTournamentInfo(reply);
      panel->RefreshPanel(false);
    }
  });
}

// On failure the prize group keeps its state and the loading line becomes the connection message.
// On success the group replaces the loading line, even if no prize row was found; the widget is
// then blank.
void TournamentJoinPanelScript::UpdateRegularTournamentPrizeInfo(const ServerResponse& reply) {
  TournamentModel* m = Model();
  if (!reply.IsSuccess) {
    SetText(loadingText, L("INTERNET_REQUIRED"));
    return;
  }
  prizeID = ZVTool::GetValueOrDefault<int>("tournament_prize_id", reply.data, -1);
  // Rank 0 selects the prize for a sole first place. A reply without an id gives -1, which is also
  // what the button to all prizes will pass on.
  std::optional<PrizeInfo> row = m ? m->GetTournamentPrize(0, prizeID) : std::nullopt;
  if (TournamentRewardItem* item = rewardItem.Get()) {
    item->SetTexts(row ? "FIRST_PRIZE" : "", "", row);
  }
  Show(rewardGO, true);
  ShowOf(loadingText, false);
}

void TournamentJoinPanelScript::UpdateTimer() {
  TournamentModel* m = Model();
  // Without a model the time left is zero, so this takes the same path as a joining period that
  // has run out.
  const TimeSpan left = m ? m->GetRemainingJoinTime() : TimeSpan();
  SetText(timerText, ZVTool::Format(L("TIME_LEFT_VALUE"), ZVTool::ShowTimeSpan(left)));
  if (left.TotalSeconds() <= 0) {
    ShowOf(joinButton, false);
    // Ends the whole repeating timer, which also drives the preview countdown. The button is
    // hidden first, so the panel can't offer joining after the last tick.
    CancelInvoke("JoinTimer");
  }
}

void TournamentJoinPanelScript::UpdatePreviewTimer() {
  TournamentModel* m = Model();
  const TimeSpan left = m ? m->GetPreviewTime() : TimeSpan();
  SetText(upcomingTimerText, L("UPCOMING_TOURNAMENT_IN") + " " + ZVTool::ShowTimeSpan(left));
  // When the preview runs out the panel is rebuilt from the model, and the prize is requested
  // again, so that the joining view can replace the upcoming one.
  if (left.TotalSeconds() <= 0) RefreshPanel(true);
}

// Doesn't join by itself: it opens the prestige panel in its joining mode. CanJoin is asked again
// because the button is updated once a second and can still be visible just after joining has
// closed.
void TournamentJoinPanelScript::OnJoin() {
  PlayTap();
  TournamentModel* m = Model();
  if (!m || !m->CanJoin()) return;
  PanelFactory::CreatePrestigePanel(PrestigePanelType::JoinTournament);
}

// ---- the info screen ----

std::string TournamentInfoPanelScript::HelpText() {
  // Collects numbered subtitle and body pairs until one of them has no translation, so help
  // sections are added through the localization data alone. Numbering must have no gaps: with
  // pairs 1 to 4 and 6 present, the text ends after 4.
  std::string out;
  for (int i = 1; i < 100; ++i) {
    const std::string subtitleId = "TOURNAMENT_INFO_SUBTITLE" + std::to_string(i);
    const std::string bodyId = "TOURNAMENT_INFO_BODY" + std::to_string(i);
    const std::string subtitle = L(subtitleId);
    const std::string body = L(bodyId);
    // A text that still contains its own key counts as missing. Both halves are tested, so a
    // subtitle without its body ends the list too.
    if (subtitle.find(subtitleId) != std::string::npos || body.find(bodyId) != std::string::npos) {
      break;
    }
    if (!out.empty()) out += "\n\n";
    out += std::string(ZVConst::COLORHEX_ORANGE) + "<size=120%>" + subtitle + "\n</size></color>" +
           body;
  }
  return out;
}

void TournamentInfoPanelScript::Start() {
  PanelScript::Start();
  RefreshPanel();
}

void TournamentInfoPanelScript::RefreshPanel() {
  SetTitle(IsSuper() ? "SUPER_TOURNAMENT_INFO_TITLE" : "TOURNAMENT_INFO_TITLE");
  SetText(description, HelpText());
}

// ---- the all-prizes screen ----

std::string TournamentAllRewardsPanelScript::RankText(const PrizeInfo& row, bool isSuper) {
  const std::string c = isSuper ? "<#FFD027>" : "<#00BEF0>";
  const std::string prefix = L("RANK") + " " + c;
  if (row.startRank != row.endRank) {
    return prefix + std::to_string(row.startRank) + "</color> - " + c + std::to_string(row.endRank);
  }
  // Ranges have returned already, so a start of 0 here means the row 0 to 0, the sole first place.
  if (row.startRank == 0) return prefix + "1 <sprite name=crown> " + L("NO_TIES");
  return prefix + std::to_string(row.startRank);
}

void TournamentAllRewardsPanelScript::Start() {
  PanelScript::Start();
  if (platform::Button* b = infoButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("HELP", "TOURNAMENT_HELP");
    }));
  }
  RefreshPanel();
}

void TournamentAllRewardsPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void TournamentAllRewardsPanelScript::RefreshPanel() {
  TournamentModel* m = Model();
  const bool super = IsSuper();
  SetTitle(super ? "SUPER_TOURNAMENT" : "TOURNAMENT");
  SetText(description, "<#ffa030><size=120%><b>" + L("PRIZE_LIST") + " [" + std::to_string(prizeID) +
                       "]</b></size>\n<#FFFFFF>" + L("PRIZE_LIST_DESC"));
  const std::vector<PrizeInfo> rows = m ? m->GetAllTournamentPrizes(prizeID) : std::vector<PrizeInfo>();
  // The widgets are a fixed set made by the builder. Rows are matched to them by position, spare
  // widgets are cleared, and rows past the last widget aren't drawn.
  for (size_t i = 0; i < rewardItems.size(); ++i) {
    TournamentRewardItem* item = rewardItems[i].Get();
    if (!item) continue;
    if (i < rows.size()) {
      item->SetTexts(RankText(rows[i], super), "", rows[i]);
    } else {
      item->Clear();
    }
  }
}

// ---- the super tournament's all-prizes screen ----

std::string TournamentAllRewardsPanelSuperScript::RankHeader(const PrizeInfo& row) {
  std::string header = row.GetRankString(true);
  if (row.startRank == 1 && row.endRank == 1) header += "\n" + L("TIES");
  return header;
}

// Fills the panel from the prize table. It removes the rows of an earlier call first, so it can
// run again with another id without stacking lists on top of each other.
void TournamentAllRewardsPanelSuperScript::Init(int id) {
  prizeID = id;
  SetTitle(IsSuper() ? "SUPER_TOURNAMENT" : "TOURNAMENT");
  SetText(description, "<#ffa030><size=120%><b>" + L("PRIZE_LIST") + " [" + std::to_string(prizeID) +
                       "]</b></size>\n<#FFFFFF>" + L("PRIZE_LIST_DESC"));
  GameObject* container = prizeListItemContainer.Get();
  if (!container) return;
  for (const auto& list : prizeLists) {
    if (GameObject* go = list.Get()) GameObject::Destroy(go);
  }
  prizeLists.clear();
  TournamentModel* m = Model();
  const std::vector<PrizeInfo> rows = m ? m->GetAllTournamentPrizes(prizeID) : std::vector<PrizeInfo>();
  // The holiday currency's source kind of a tournament prize, for its scaled amount.
  constexpr int kTournamentRewardSource = 1;
  for (size_t r = 0; r < rows.size(); ++r) {
    const PrizeInfo& row = rows[r];
    // Each row is centred in its own band measured down from the top of the content: row 0 at y =
    // -0.55, row 1 at -1.65. The same row height sets the content's length below, so the two must
    // change together.
    GameObject* list = AddGroup(container, "PrizeList" + std::to_string(r),
                                {0, -kSuperPrizeRowHeight * (static_cast<float>(r) + 0.5f), -0.05f});
    RichTextLabel* rank = AddText(list, "Rank", {-2.0f, 0, -0.05f}, {1.3f, 0.7f}, 0.16f);
    rank->SetText(RankHeader(row));
    float x = -0.85f;
    for (const TournamentRewardData& prize : row.GetPrizes(PrizeSource::TournamentReward)) {
      RewardListItem* icon = RewardListItem::Create(list, {x, 0.05f, -0.05f});
      // An avatar is identified by the prize's string, so it takes the overload that accepts one;
      // other prizes are converted by ToRewardClass.
      if (prize.TournamentRewardType == RewardID::Avatar) {
        icon->Init(RewardID::Avatar, prize.PrizeString, prize.PrizeString, false,
                   RewardListItem::IconType::ForceRegular, false, kTournamentRewardSource);
      } else {
        icon->Init(prize.ToRewardClass(), false, RewardListItem::IconType::ForceRegular, false,
                   kTournamentRewardSource);
      }
      icon->SetRewardNameTextVisible(false);
      // Drawn by the panel's camera, as the rest of the row.
      ZVTool::SetLayerRecursively(icon->gameObject(), list->layer());
      x += kSuperPrizeIconStep;
    }
    prizeLists.emplace_back(list);
  }
  if (platform::RectTransform* rect = prizeListRect.Get()) {
    // The scroll range follows the table while the width stays as built. Eight rows make 8.8 units
    // in a window 6.9 high, so the list scrolls; six rows make 6.6 and fit.
    rect->sizeDelta = {rect->sizeDelta.x, kSuperPrizeRowHeight * static_cast<float>(rows.size())};
  }
}

// ---- the leaderboard screen ----

bool TournamentLeaderboardPanelScript::HasUndisputedChampion(const platform::Json& body) {
  if (!body.is_object()) return false;
  auto list = body.find("leaderboard");
  if (list == body.end() || !list->is_array()) return false;
  int firsts = 0;
  for (const platform::Json& entry : *list) {
    if (entry.is_object() && ZVTool::GetInt("rank", entry, 0) == 1) ++firsts;
  }
  return firsts == 1;
}

// Finds the player's code in player_self and then that code on the board. It returns -1 when
// either is missing. The rank comes back as the server wrote it, so turning a sole 1 into 0 is
// left to the caller.
int TournamentLeaderboardPanelScript::GetOwnRankFromDict(const platform::Json& body) {
  if (!body.is_object()) return -1;
  auto self = body.find("player_self");
  const std::string own = self != body.end() ? PlayerCodeOf(*self) : "";
  auto list = body.find("leaderboard");
  if (own.empty() || list == body.end() || !list->is_array()) return -1;
  for (const platform::Json& entry : *list) {
    if (PlayerCodeOf(entry) == own) return ZVTool::GetInt("rank", entry, 0);
  }
  return -1;
}

// Builds a line such as "1. Ann   III - 250" for honour 3 and stage 250. Without honour the
// numeral and the dash are left out, giving "1. Ann   250".
std::string TournamentLeaderboardPanelScript::RowText(const platform::Json& entry) {
  if (!entry.is_object()) return "";
  const int rank = ZVTool::GetInt("rank", entry, 0);
  const int stage = ZVTool::GetInt("stage", entry, 0);
  const int honour = ZVTool::GetInt("tournament_glory", entry, 0);
  // Another player's name: shown as typed, never read as markup.
  const std::string name =
      platform::RichText::Escape(ZVTool::GetValueOrDefault<std::string>("name", entry, ""));
  std::string stageText = std::to_string(stage);
  if (honour > 0) stageText = ZVTool::GetRomanNumerals(honour) + " - " + stageText;
  return std::to_string(rank) + ". " + name + "   " + stageText;
}

// Returns an empty JSON array as text whenever there is no tournament or no downloaded board, so
// callers get valid JSON in those cases too.
std::string TournamentLeaderboardPanelScript::GetTournamentSharableMessage() const {
  TournamentModel* m = Model();
  if (!m || !m->currentTournament) return "[]";
  const platform::Json& body = m->currentTournament->cachedTournamentData;
  if (!body.is_object()) return "[]";
  auto list = body.find("leaderboard");
  auto self = body.find("player_self");
  const std::optional<ClanMember> own = TournamentHooks::Get().ownProfileRecord();
  return TournamentShare::SharableMessage(list != body.end() ? *list : platform::Json(),
                                          self != body.end() ? PlayerCodeOf(*self) : "",
                                          own ? &*own : nullptr);
}

// Doubt counts as pending: no tournament, no downloaded board and a board without the flag all
// return true. The prize is therefore offered only after the server has said outright that the
// tournament is closed.
bool TournamentLeaderboardPanelScript::ResultsPending() const {
  TournamentModel* m = Model();
  if (!m || !m->currentTournament) return true;
  const platform::Json& body = m->currentTournament->cachedTournamentData;
  if (!body.is_object()) return true;
  return ZVTool::GetValueOrDefault<bool>("tournament_open", body, true);
}

void TournamentLeaderboardPanelScript::Start() {
  PanelScript::Start();
  TournamentModel* m = Model();
  // Everything below reads the current tournament, so without one the panel closes before
  // connecting anything or starting its timer.
  if (!m || !m->currentTournament) {
    DestroyPanel();
    return;
  }
  connections_.push_back(m->onStatusUpdate.Connect([this](TournamentStatus) { RefreshPanel(); }));
  connections_.push_back(m->StageScoreUpdatedStatusChanged.Connect([this](bool) {
    TournamentModel* model = Model();
    if (model && model->tournamentStatus == TournamentStatus::Active) {
      DisplayScoreSubmittedStatus(model->IsSubmittedStageUpToDate());
    }
  }));
  if (platform::Button* b = collectButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnCollect(); }));
  }
  if (platform::Button* b = infoButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      PanelFactory::CreateTournamentInfoPanel();
    }));
  }
  if (platform::Button* b = allPrizesButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      TournamentModel* model = Model();
      PanelFactory::OpenTournamentAllRewards(
          model && model->currentTournament ? model->currentTournament->prizeID : 1);
    }));
  }
  if (platform::Button* b = shareButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      // The confirmation can outlast this panel, so the message is produced through a handle, and
      // a closed panel yields an empty array instead of a dangling access.
      platform::Handle<TournamentLeaderboardPanelScript> self(this);
      TournamentShare::ConfirmAndPost(
          [self] {
            const TournamentLeaderboardPanelScript* panel = self.Get();
            return panel ? panel->GetTournamentSharableMessage() : std::string("[]");
          },
          false);
    }));
  }
  // Comes before RefreshPanel, which hides this line again for a retired or ended tournament. In
  // the reverse order the score status would appear on a finished board.
  DisplayScoreSubmittedStatus(m->IsSubmittedStageUpToDate());
  RefreshPanel();
  InvokeRepeating("LeaderboardTimer", 0, 1, [this] { UpdateTimer(); });
  // Comes after RefreshPanel, which shows the end prizes; the cooldown then hides them for as long
  // as the rewards are being processed.
  UpdateClaimCooldown();
}

void TournamentLeaderboardPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Sets every part that depends on the status and then loads the board. It runs at the start, on
// each status change and after each download, so it must give the same result when repeated.
void TournamentLeaderboardPanelScript::RefreshPanel() {
  if (markForDestroy) return;
  TournamentModel* m = Model();
  if (!m || !m->currentTournament) {
    DestroyPanel();
    return;
  }
  SetTitle(IsSuper() ? "SUPER_TOURNAMENT" : "TOURNAMENT");
  SetText(loadingText, L("TOURNAMENT_WAIT_RESULT"));
  SetText(collectButtonText, L("COLLECT_PRIZE"));
  SetText(description, "<#ffa030><b>" + L("TOURNAMENT_RULES") + "</b>\n<#FFFFFF>" + m->GetTournamentRules());
  const TournamentStatus status = m->tournamentStatus;
  const ClanModel* clans = ClanModel::instance();
  const bool inClan = clans && clans->myClan;
  // One call sets all the parts that exclude each other, so a change of status can't leave a piece
  // of the previous state visible. The collect button follows the end prizes, and sharing also
  // needs a clan to post to.
  auto toggle = [this, inClan](bool desc, bool endDesc, bool active, bool end, bool loading) {
    ShowOf(description, desc);
    ShowOf(endDescription, endDesc);
    Show(activePrizes, active);
    Show(endPrizes, end);
    ShowOf(collectButton, end);
    ShowOf(shareButton, end && inClan);
    ShowOf(loadingText, loading);
  };
  if (status == TournamentStatus::Retired) {
    ShowOf(scoreUpToDateText, false);
    // Must come after the rules were written above: it replaces the same description label with
    // the result that was reported.
    ShowTournamentRetiredInfo();
    SetText(statusText, L("TOURNAMENT_RETIRED"));
    toggle(true, false, true, false, false);
  } else if (status == TournamentStatus::Ended) {
    ShowOf(scoreUpToDateText, false);
    SetText(statusText, L("TOURNAMENT_ENDED"));
    if (ResultsPending()) {
      // An ended tournament whose results aren't in yet shows the rules and the waiting line, and
      // neither prizes nor the collect button.
      toggle(true, false, false, false, true);
    } else {
      const platform::Json& body = m->currentTournament->cachedTournamentData;
      int rank = 0;
      auto self = body.find("player_self");
      if (self != body.end() && self->is_object()) {
        rank = ZVTool::GetInt("rank", *self, 0);
      } else {
        rank = GetOwnRankFromDict(body);
      }
      // The board ranks a sole winner as 1, while the prize table keeps that prize under 0. With
      // two players on rank 1 the value stays 1 and selects the tied prize.
      if (rank == 1 && HasUndisputedChampion(body)) rank = 0;
      ShowTournamentEndRewards(rank);
      toggle(false, true, false, true, false);
    }
  } else if (status == TournamentStatus::Active) {
    SetText(statusText, L("TOURNAMENT_ACTIVE"));
    toggle(true, false, true, false, false);
    DisplayScoreSubmittedStatus(m->IsSubmittedStageUpToDate());
  } else {
    ShowOf(scoreUpToDateText, false);
  }
  LoadLeaderboard();
}

// Draws what is cached at once and then decides whether a fresh copy is needed. After a download
// RefreshPanel leads back here; the copy is then new and was made at the current progress, so the
// early return ends the cycle.
void TournamentLeaderboardPanelScript::LoadLeaderboard() {
  TournamentModel* m = Model();
  if (!m || !m->currentTournament) {
    DestroyPanel();
    return;
  }
  TournamentInfo& t = *m->currentTournament;
  if (t.cachedTournamentData.is_object()) {
    LoadData(t.cachedTournamentData);
  } else {
    if (TournamentLeaderboardListScript* list = leaderboardList.Get()) list->RefreshLeaderboard({}, false);
    shownRows.clear();
    RefreshPrizes(-1);
  }
  SetText(tournamentIdText, "ID: " + t.tournamentID);
  double maxAge = 300;
  // A reload may still be scheduled from an earlier call. Cancelling it first keeps one timer at
  // most, however often the panel refreshes.
  CancelInvoke("ReloadLeaderboard");
  const bool cached = t.cachedTournamentData.is_object();
  if (ResultsPending()) {
    if (m->tournamentStatus == TournamentStatus::Ended) {
      // After the end the results can arrive at any moment, so the check runs every 30 seconds and
      // a copy is good for 60 instead of 300. A copy 30 seconds old is kept and checked again at
      // the next call, where it has reached the limit and is downloaded anew.
      maxAge = 60;
      Invoke("ReloadLeaderboard", 30, [this] { LoadLeaderboard(); });
    }
    const double age = (ZVTime::currentTimeUTC() - t.cachedTournamentDataTimestamp).TotalSeconds();
    // A recent copy is still not enough if the player has progressed since it was made, because
    // the board would show the old stage. An early return here leaves the scheduled reload
    // running.
    if (cached && age < maxAge && lastSyncedProgress == t.progress) return;
  } else if (cached) {
    return;
  }
  // Blocks input during the progress report. Both outcomes of the report run the same function,
  // which releases the blocker by its id whether or not the panel still exists; a path that
  // skipped this would leave the screen blocked.
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<TournamentLeaderboardPanelScript> self(this);
  auto sync = [self, blocker] {
    if (TournamentLeaderboardPanelScript* panel = self.Get()) {
      panel->SyncLeaderboard(blocker);
    } else {
      ScreenBlocker::Remove(blocker);
    }
  };
  // A forced report first, so the board counts the stage the player reached; a failed one
  // still leads to the download.
  m->UpdateProgress(true, false, sync, sync);
}

void TournamentLeaderboardPanelScript::SyncLeaderboard(int blockerID) {
  // Released before any check, so that the early return without a model can't leave the blocker
  // up. The download itself runs with the screen free.
  ScreenBlocker::Remove(blockerID);
  TournamentModel* m = Model();
  if (!m) return;
  platform::Handle<TournamentLeaderboardPanelScript> self(this);
  m->GetTournamentLeaderboard(
      [self](const platform::Json& body) {
        TournamentModel* model = Model();
        // The body is stored in the model even if the panel has been closed meanwhile, so the next
        // opening can draw it at once. The time and the progress are recorded with it, since
        // LoadLeaderboard judges by both whether the copy is still good.
        if (model && model->currentTournament) {
          TournamentInfo& t = *model->currentTournament;
          t.cachedTournamentData = body;
          t.cachedTournamentDataTimestamp = ZVTime::currentTimeUTC();
          t.isSuper = ZVTool::GetValueOrDefault<bool>("tournament_is_super", body, false);
          lastSyncedProgress = t.progress;
        }
        TournamentLeaderboardPanelScript* panel = self.Get();
        if (panel && !panel->markForDestroy) panel->RefreshPanel();
      },
      {});
}

// Expects a JSON object, which the caller has checked. A body without a leaderboard array is
// logged and leaves the rows and prizes from before in place.
void TournamentLeaderboardPanelScript::LoadData(const platform::Json& body) {
  auto list = body.find("leaderboard");
  if (list == body.end() || !list->is_array()) {
    platform::LogError(kLog, "tournament data does not contain key: leaderboard");
    return;
  }
  auto self = body.find("player_self");
  const std::string own = self != body.end() ? PlayerCodeOf(*self) : "";
  // Reset on each load, so a player who isn't on the new board doesn't keep a rank from the old
  // one; -1 means not found.
  ownRank = -1;
  for (const platform::Json& entry : *list) {
    if (!own.empty() && PlayerCodeOf(entry) == own) ownRank = ZVTool::GetInt("rank", entry, 0);
  }
  if (TournamentLeaderboardListScript* rowsList = leaderboardList.Get()) {
    rowsList->RefreshLeaderboard(TournamentShare::BoardRows(*list), false);
    // The row is marked before scrolling, because the scroll goes to the marked row. The predicate
    // refers to the local code by reference and must not be used after this function returns.
    rowsList->HighlightPlayer([&own](const ClanMember& m) { return !own.empty() && m.playerID == own; });
    rowsList->RunScrollToPlayer();
    shownRows = rowsList->shownRows;
  }
  int rank = ownRank;
  // Converted in a local copy: ownRank keeps the rank as it stands on the board, while the prize
  // lookups below get 0 for a sole winner.
  if (rank == 1 && HasUndisputedChampion(body)) rank = 0;
  TournamentModel* m = Model();
  // RefreshPanel has already written the end prize from player_self. This call comes later and
  // uses the rank found on the board, so that is the one that stays.
  if (!ResultsPending() && m && m->tournamentStatus == TournamentStatus::Ended) {
    ShowTournamentEndRewards(rank);
  }
  RefreshPrizes(rank);
}

// Shows the prize for the rank and the next better one. The row before a match is taken as the
// better one, so the table has to be ordered from best to worst. With rows 0, 1, 2 and 3 to 5,
// rank 4 matches the last and offers rank 2 as next. A negative or uncovered rank clears both
// widgets.
void TournamentLeaderboardPanelScript::RefreshPrizes(int rank) {
  TournamentRewardItem* current = currentRewardItem.Get();
  TournamentRewardItem* next = nextRewardItem.Get();
  if (!current || !next) return;
  TournamentModel* m = Model();
  const int prizeId = m && m->currentTournament ? m->currentTournament->prizeID : 1;
  const std::vector<PrizeInfo> table = m ? m->GetAllTournamentPrizes(prizeId) : std::vector<PrizeInfo>();
  if (rank >= 0) {
    for (size_t i = 0; i < table.size(); ++i) {
      if (!table[i].Covers(rank)) continue;
      current->SetTexts("CURRENT_PRIZE", TournamentRewardItem::RankText(table[i]), table[i]);
      // Nothing is better than the first row or the sole first place. The test on the index also
      // keeps table[i - 1] from reading before the start.
      const bool best = i == 0 || (table[i].startRank == 0 && table[i].endRank == 0);
      if (best) {
        next->Clear();
      } else {
        next->SetTexts("NEXT_PRIZE", TournamentRewardItem::RankText(table[i - 1]), table[i - 1]);
      }
      return;
    }
  }
  current->Clear();
  next->Clear();
}

// Takes the rank as the prize table counts it: 0 is written as "1" with a crown, so the player
// never sees the internal zero. If the table has no row for the rank, the sentence above stays and
// the reward widget is emptied.
void TournamentLeaderboardPanelScript::ShowTournamentEndRewards(int rank) {
  const std::string rankText = rank == 0 ? "1 <sprite name=crown>" : std::to_string(rank);
  const char* colour = IsSuper() ? ZVConst::COLORHEX_LEADERBOARD_SUPER_DESCRIPTION
                                 : ZVConst::COLORHEX_LEADERBOARD_DESCRIPTION;
  SetText(endDescription,
      ZVTool::Format(L("TOURNAMENT_RESULT_DESC"), std::string(colour) + rankText + "</color>"));
  TournamentModel* m = Model();
  const int prizeId = m && m->currentTournament ? m->currentTournament->prizeID : 1;
  std::optional<PrizeInfo> row = m ? m->GetTournamentPrize(rank, prizeId) : std::nullopt;
  if (TournamentRewardItem* item = endRewardItem.Get()) {
    if (row) {
      item->SetTexts("REWARD", ZVTool::Format(L("PRIZE_END_RANK"), rankText), row);
    } else {
      item->SetTexts("", "", row);
    }
  }
}

// Uses the stage and honour that were last reported, not the player's present ones, as those are
// the result the tournament counts. Honour 0 and stage 250 read "250"; honour 3 reads "III - 250".
void TournamentLeaderboardPanelScript::ShowTournamentRetiredInfo() {
  TournamentModel* m = Model();
  const int stage = m ? m->GetTournamentProgressReported() : 0;
  const int honour = m ? m->GetTournamentHonourReported() : 0;
  const std::string value = honour < 1 ? std::to_string(stage)
                                       : ZVTool::GetRomanNumerals(honour) + " - " + std::to_string(stage);
  SetText(description, ZVTool::Format(L("TOURNAMENT_RETIRE_DESC"),
                                  std::string(ZVConst::COLORHEX_LEADERBOARD_DESCRIPTION) + value +
                                      "</color>"));
}

void TournamentLeaderboardPanelScript::DisplayScoreSubmittedStatus(bool upToDate) {
  ShowOf(scoreUpToDateText, true);
  SetText(scoreUpToDateText, upToDate ? "<sprite name=EquipmentInfoCheckMark> " + L("SCORE_UP_TO_DATE")
                                  : "<sprite name=resetIcon> " + L("SCORE_NOT_UP_TO_DATE"));
}

void TournamentLeaderboardPanelScript::UpdateClaimCooldown() {
  TournamentModel* m = Model();
  if (!m) return;
  const DateTime until = m->GetLastCollectTime().AddSeconds(ServerVarsModel::tournamentCollectCooldown);
  collectCooldown = static_cast<float>(std::ceil((until - ZVTime::DeviceUtcNow()).TotalSeconds()));
  if (collectCooldown > 0) {
    ToggleClaimRewards(false);
  } else {
    collectCooldown = 0;
  }
}

// Counts the cooldown down inside the collect button's caption, rounded up so that the last second
// reads 1 and not 0. The frame that crosses zero unlocks the button once; after that the first
// line returns at once.
void TournamentLeaderboardPanelScript::Update() {
  if (collectCooldown <= 0) return;
  SetText(collectButtonText, std::to_string(static_cast<int>(std::ceil(collectCooldown))));
  collectCooldown -= platform::Time::deltaTime();
  if (collectCooldown <= 0) {
    collectCooldown = 0;
    ToggleClaimRewards(true);
  }
}

void TournamentLeaderboardPanelScript::ToggleClaimRewards(bool enabled) {
  // The button is disabled but not hidden, because its caption carries the countdown.
  if (platform::Button* b = collectButton.Get()) b->interactable = enabled;
  Show(endPrizes, enabled);
  ShowOf(loadingText, !enabled);
  if (enabled) {
    SetText(collectButtonText, L("COLLECT_PRIZE"));
  } else {
    Show(activePrizes, false);
    SetText(loadingText, L("TOURNAMENT_REWARDS_PROCESSING"));
  }
}

void TournamentLeaderboardPanelScript::UpdateTimer() {
  TournamentModel* m = Model();
  const TimeSpan left = m ? m->GetRemainingActiveTime() : TimeSpan();
  SetText(timerText, left.TotalSeconds() > 0
                     ? ZVTool::Format(L("TIME_LEFT_VALUE"), ZVTool::ShowTimeSpan(left))
                     : "");
}

void TournamentLeaderboardPanelScript::OnCollect() {
  PlayTap();
  TournamentModel* m = Model();
  // The cooldown is tested here as well as on the button, so a call that arrives during the wait
  // sends no second request.
  if (!m || collectCooldown > 0) return;
  platform::Handle<TournamentLeaderboardPanelScript> self(this);
  // The replies go through a handle because the panel may be gone by then. Success closes the
  // panel; the last callback recomputes the cooldown from the model and locks the button again if
  // time is left.
  m->CollectReward(
      [self] {
        if (TournamentLeaderboardPanelScript* panel = self.Get()) panel->DestroyPanel();
      },
      {},
      [self] {
        if (TournamentLeaderboardPanelScript* panel = self.Get()) panel->UpdateClaimCooldown();
      });
}

// ---- templates ----

namespace {

// The shared frame is built first, since the box and the description used below come from it. The
// prize group starts hidden and stays so until the server's reply names the prize.
GameObject* BuildJoinPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TournamentJoinPanel", parent);
  auto* panel = root->AddComponent<TournamentJoinPanelScript>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.4f, 7.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Top to bottom: the rules, the description, the first prize with its rows, the button to
  // every prize, the timer, the warning and the join button, each in a band of its own.
  panel->ruleText = AddText(box, "Rules", {0, 2.55f, -0.1f}, {4.8f, 0.6f}, 0.18f);
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 1.9f, -0.1f});
    description->label()->size = {4.8f, 0.6f};
    description->label()->fontSize = 0.2f;
  }
  GameObject* reward = AddGroup(box, "Reward", {0, 1.2f, 0});
  panel->rewardGO = reward;
  // Its lines in one column, above the button to every prize.
  panel->rewardItem =
      RewardItem(reward, "FirstPrize", {0, 0, 0}, {.width = 3.2f, .step = 0.26f, .fontSize = 0.15f});
  reward->SetActive(false);
  panel->loadingText = AddText(box, "Loading", {0, 0.8f, -0.1f}, {4.8f, 0.3f}, 0.18f);
  panel->allPrizesButton =
      Button(box, "AllPrizes", {0, -0.85f, -0.1f}, {2.6f, 0.5f}, kGray, L("VIEW_ALL_PRIZES"));
  panel->timerText = AddText(box, "Timer", {0, -1.5f, -0.1f}, {4.8f, 0.3f}, 0.18f);
  // Shares its place with the joining timer, because RefreshPanel shows one of the two and hides
  // the other.
  panel->upcomingTimerText = AddText(box, "Upcoming", {0, -1.5f, -0.1f}, {4.8f, 0.3f}, 0.18f);
  panel->warningText = AddText(box, "Warning", {0, -2.0f, -0.1f}, {4.8f, 0.5f}, 0.15f);
  panel->joinButton = Button(box, "Join", {0, -2.9f, -0.1f}, {2.4f, 0.7f}, kBlue, L("JOIN"));
  GameObject* blocker = AddGroup(box, "PrestigeBlocker", {0, -2.9f, -0.2f});
  panel->prestigeBlocker = blocker;
  panel->prestigeText = AddText(blocker, "Requirements", {0, 0, 0}, {4.4f, 0.5f}, 0.16f);
  // In the corner across from the close button.
  panel->infoButton = Button(box, "Info", {-2.35f, 3.45f, -0.1f}, {0.5f, 0.5f}, kGray, "?");
  return root;
}

// The all-prizes panels' tall frame, its line under the title and above the rows; its box.
GameObject* AllRewardsFrame(GameObject* root, PanelScript* panel) {
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.8f, 9.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 3.45f, -0.1f});
    description->label()->size = {5.0f, 0.8f};
    description->label()->fontSize = 0.16f;
  }
  return panel->panelGO.Get();
}

GameObject* BuildAllRewardsPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TournamentAllRewardsPanel", parent);
  auto* panel = root->AddComponent<TournamentAllRewardsPanelScript>();
  GameObject* box = AllRewardsFrame(root, panel);
  // Two ranks a line, each with its five prizes in a column above the next rank's title.
  for (int i = 0; i < TournamentAllRewardsPanelScript::kRows; ++i) {
    const float x = i % 2 == 0 ? -1.4f : 1.4f;
    const float y = 2.7f - 1.62f * static_cast<float>(i / 2);
    // Even items go left and odd ones right, and the integer division puts two on each line: item
    // 3 stands at x = 1.4, y = 1.08. Five lines end 0.36 + 4 * 0.22 = 1.24 below the title, inside
    // the 1.62 between lines, so a larger step or font needs a larger distance too.
    panel->rewardItems.emplace_back(RewardItem(box, "Prize" + std::to_string(i), {x, y, 0},
                                               {.width = 2.7f, .step = 0.22f, .fontSize = 0.13f}));
  }
  panel->infoButton = Button(box, "Info", {-2.55f, 4.35f, -0.1f}, {0.5f, 0.5f}, kGray, "?");
  return root;
}

GameObject* BuildAllRewardsSuperPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TournamentAllRewardsPanelSuper", parent);
  auto* panel = root->AddComponent<TournamentAllRewardsPanelSuperScript>();
  GameObject* box = AllRewardsFrame(root, panel);
  // Between the header and the button, a list as long as the table.
  PanelKit::ScrollList list =
      PanelKit::AddVerticalScrollList(box, "Prizes", {0, -0.3f, -0.1f}, kSuperPrizeListSize);
  // A starting size equal to the window; Init changes the height once the number of rows is known.
  list.contentRect->sizeDelta = kSuperPrizeListSize;
  panel->prizeListItemContainer = list.content;
  panel->prizeListRect = list.contentRect;
  return root;
}

GameObject* BuildInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TournamentInfoPanel", parent);
  auto* panel = root->AddComponent<TournamentInfoPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.4f, 7.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  return root;
}

GameObject* BuildLeaderboardPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TournamentLeaderboardPanel", parent);
  auto* panel = root->AddComponent<TournamentLeaderboardPanelScript>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.8f, 9.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->statusText = AddText(box, "Status", {0, 3.6f, -0.1f}, {5, 0.3f}, 0.2f);
  panel->timerText = AddText(box, "Timer", {0, 3.25f, -0.1f}, {5, 0.28f}, 0.16f);
  panel->scoreUpToDateText = AddText(box, "ScoreStatus", {0, 2.9f, -0.1f}, {5, 0.28f}, 0.15f);
  panel->endDescription = AddText(box, "EndDescription", {0, 2.5f, -0.1f}, {5, 0.4f}, 0.18f);
  // The rules stand where the end's description does: one shows while the other hides.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 2.45f, -0.1f});
    description->label()->size = {5.0f, 0.5f};
    description->label()->fontSize = 0.13f;
  }
  panel->leaderboardList = TournamentLeaderboardListScript::Build(box, "Leaderboard", {0, 0.6f, -0.1f}, {5.4f, 3.1f});
  // Under the list, their lines above the collect button.
  GameObject* active = AddGroup(box, "ActivePrizes", {0, -1.4f, 0});
  panel->activePrizes = active;
  const TournamentRewardItem::Layout half{.width = 2.5f, .step = 0.24f, .fontSize = 0.14f};
  // Both widgets have a subtitle, so their lines begin 0.64 down and five of them end at -1.4 -
  // 0.64 - 0.96 = -3.0, just above the collect button's top edge at -3.25.
  panel->currentRewardItem = RewardItem(active, "CurrentPrize", {-1.3f, 0, 0}, half);
  panel->nextRewardItem = RewardItem(active, "NextPrize", {1.3f, 0, 0}, half);
  GameObject* end = AddGroup(box, "EndPrizes", {0, -1.4f, 0});
  panel->endPrizes = end;
  // Stands in the same place as the running prizes, as the status shows one group at a time. Two
  // columns use the full width, which halves the height the prizes need.
  panel->endRewardItem = RewardItem(end, "EndPrize", {0, 0, 0}, {.width = 5.2f, .columns = 2, .fontSize = 0.14f});
  end->SetActive(false);
  panel->loadingText = AddText(box, "Loading", {0, -2.2f, -0.1f}, {5, 0.3f}, 0.18f);
  RichTextLabel* caption = nullptr;
  panel->collectButton =
      Button(box, "Collect", {0, -3.6f, -0.1f}, {2.6f, 0.7f}, kBlue, L("COLLECT_PRIZE"), &caption);
  panel->collectButtonText = caption;
  panel->tournamentIdText = AddText(box, "TournamentId", {0, -4.3f, -0.1f}, {5, 0.24f}, 0.12f);
  panel->infoButton = Button(box, "Info", {-2.55f, 4.35f, -0.1f}, {0.5f, 0.5f}, kGray, "?");
  panel->allPrizesButton =
      Button(box, "AllPrizes", {-1.6f, -4.3f, -0.1f}, {2.2f, 0.45f}, kGray, L("VIEW_ALL_PRIZES"));
  panel->shareButton =
      Button(box, "Share", {1.6f, -4.3f, -0.1f}, {2.2f, 0.45f}, kBlue, L("TOURNAMENT_SHARE"));
  // Hidden until RefreshPanel finds an ended tournament with final results and a player who is in
  // a clan.
  panel->shareButton.Get()->gameObject()->SetActive(false);
  return root;
}

// These objects tie each panel's template path to its builder while the program's statics are
// initialised. The factory functions below name the path alone, so a panel without its
// registration would have no layout behind it.
const platform::TemplateRegistration kJoin(TournamentJoinPanelScript::kTemplatePath, &BuildJoinPanel);
const platform::TemplateRegistration kAllRewards(TournamentAllRewardsPanelScript::kTemplatePath,
                                                 &BuildAllRewardsPanel);
const platform::TemplateRegistration kAllRewardsSuper(TournamentAllRewardsPanelSuperScript::kTemplatePath,
                                                      &BuildAllRewardsSuperPanel);
const platform::TemplateRegistration kInfo(TournamentInfoPanelScript::kTemplatePath, &BuildInfoPanel);
const platform::TemplateRegistration kBoard(TournamentLeaderboardPanelScript::kTemplatePath,
                                            &BuildLeaderboardPanel);

}  // namespace

// ---- factories ----

TournamentJoinPanelScript* PanelFactory::CreateTournamentJoinPanel() {
  // Returns the panel that is already open instead of stacking a second one, so repeated taps
  // don't also start a second timer and a second prize request.
  if (auto* open = PanelModel::FindOpenPanel<TournamentJoinPanelScript>()) return open;
  return Open<TournamentJoinPanelScript>(
      {.path = TournamentJoinPanelScript::kTemplatePath, .title = "TOURNAMENT"});
}

TournamentInfoPanelScript* PanelFactory::CreateTournamentInfoPanel() {
  return Open<TournamentInfoPanelScript>(
      {.path = TournamentInfoPanelScript::kTemplatePath, .title = "TOURNAMENT_INFO_TITLE"});
}

TournamentAllRewardsPanelScript* PanelFactory::CreateTournamentAllRewardsPanel(int prizeID) {
  return Open<TournamentAllRewardsPanelScript>(
      {.path = TournamentAllRewardsPanelScript::kTemplatePath, .title = "TOURNAMENT"},
      [prizeID](TournamentAllRewardsPanelScript& panel) { panel.Init(prizeID); });
}

TournamentAllRewardsPanelSuperScript* PanelFactory::CreateTournamentAllRewardsSuperPanel(
    int prizeID, PanelCallback onPanelClose) {
  return Open<TournamentAllRewardsPanelSuperScript>(
      {.path = TournamentAllRewardsPanelSuperScript::kTemplatePath,
       .title = "SUPER_TOURNAMENT",
       .addedClose = std::move(onPanelClose)},
      [prizeID](TournamentAllRewardsPanelSuperScript& panel) { panel.Init(prizeID); });
}

// The regular panel has a fixed number of text blocks, while the super one builds a scrolling row
// for each entry of the table. Callers should come through here so that the running tournament
// picks the right one.
void PanelFactory::OpenTournamentAllRewards(int prizeID) {
  if (IsSuper()) {
    CreateTournamentAllRewardsSuperPanel(prizeID);
  } else {
    CreateTournamentAllRewardsPanel(prizeID);
  }
}

TournamentLeaderboardPanelScript* PanelFactory::CreateTournamentLoaderboardPanel() {
  // One board at a time: a second panel would run its own reload timer and report progress again.
  if (auto* open = PanelModel::FindOpenPanel<TournamentLeaderboardPanelScript>()) return open;
  return Open<TournamentLeaderboardPanelScript>(
      {.path = TournamentLeaderboardPanelScript::kTemplatePath, .title = "TOURNAMENT"});
}

// The size has to be that of the button's face. It is applied after FitCaption, so the width and
// height set here are the ones that stand, and a button without a label is left alone.
void KeepCaptionToFace(GameObject* button, platform::Vector2 size) {
  clan_ui::FitCaption(button);
  RichTextLabel* text = button ? button->GetComponentInChildren<RichTextLabel>() : nullptr;
  if (!text) return;
  platform::Label* label = text->label();
  // A wide face loses its two rounded ends; a square one keeps most of its width.
  label->size = {std::max(size.x - size.y * 0.8f, size.x * 0.75f), size.y * 0.8f};
  label->wordWrap = true;
}
