/*
 * Shows the progression rewards of a challenge tournament in three places: a short block on a
 * page, a list of stage thresholds with a fill bar, and a prizes panel that holds that list beside
 * the regular prizes. The tournament model supplies rewards and the player's stage, and a
 * tournament record passed to Init decides which of them apply. Each Init replaces what an earlier
 * one built, so it can be repeated with new data. In the list, Layout first works out the state of
 * the rows and the fill, and Init then builds objects from the result. The panel fills the list
 * before it picks a tab, because opening the progression tab scrolls to a row that Layout found.
 */
#include "tournaments/ui/ChallengeProgressionScreens.h"

#include <algorithm>
#include <climits>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Transform.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/RectTransform.h"
#include "ui/CurrencyDisplay.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/ui/TournamentScreens.h"
#include "ui/ZVToolTransform.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

// May be null; the callers below check it before use.
ChallengeTournamentModel* Model() {
  return ChallengeTournamentModel::instance();
}

// Works on a copy of the child list, so destroying a child cannot disturb the loop. A null
// container is ignored.
void ClearChildren(GameObject* container) {
  if (!container) return;
  const std::vector<platform::Transform*> children = container->transform()->children();
  for (platform::Transform* child : children) {
    GameObject::Destroy(child->gameObject());
  }
}

std::string RewardText(const RewardClass* reward) {
  return reward && reward->RewardString ? *reward->RewardString : std::string();
}

}  // namespace

// The feature is on for a tournament that ends on or after the configured start date. One that
// ends earlier still counts while it can be joined and the start date has passed. With a start of
// the 10th, a tournament ending on the 12th is on whatever today's date is.
bool ChallengeProgressionFeatureOn(const ChallengeTournamentInfo& info) {
  DateTime start = DateTime::MinValue;
  if (!DateTime::TryParse(ServerVarsModel::challengeTournamentProgressionRewardsStartDate, start)) {
    // An unreadable date becomes the earliest possible one, so the first test below holds for any
    // end date and the feature is on.
    start = DateTime::MinValue;
  }
  return info.TournamentEndDate() >= start ||
         (info.JoinTimeLeft().TotalSeconds() > 0 && ZVTime::currentTimeUTC() >= start);
}

// ---- the block on the pages ----

void ChallengeTournamentProgressionInfo::Start() {
  if (platform::Button* b = allRewardsButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      // The record is read at the moment of the tap, so the panel opens for whatever the latest
      // Init chose. Without a record the tap only plays its sound.
      if (info) {
        PanelFactory::CreateChallengeTournamentPrizesPanel(
            *info, ChallengeTournamentPrizesPanel::PrizeTab::Progression);
      }
    }));
  }
  if (LocalizationModel* loc = LocalizationModel::instance) {
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { SetTexts(); }));
  }
}

void ChallengeTournamentProgressionInfo::OnDestroy() {
  // The handlers capture this object, so their connections are dropped when it goes.
  connections_.clear();
}

// Picks the record and the prize to show, then rebuilds the tiles. The block speaks either of what
// the player has earned or of what can be earned at most; isEarnUpTo holds which, and SetTexts
// turns it into the caption.
void ChallengeTournamentProgressionInfo::Init() {
  ChallengeTournamentModel* m = Model();
  info.reset();
  shownReward.clear();
  // A tournament whose rewards are still uncollected takes precedence over the current one.
  if (m) info = m->UncollectedInfo ? m->UncollectedInfo : m->CurrentInfo;
  if (!m || !info) {
    Show(progressionGroup, false);
    return;
  }
  isEarnUpTo = !info->HasJoinedTournament();
  // INT_MAX lies above any real threshold, so the lookup is asked for the highest prize instead of
  // the one for the player's stage.
  const int stage = m->LeaderboardPlayerSelf && !isEarnUpTo ? m->LeaderboardPlayerSelf->currentStage : INT_MAX;
  std::optional<RewardClass> prize = m->GetProgressionPrize(*info, stage);
  // A player who has joined but has not reached a threshold gets no prize from the first lookup.
  // While the tournament runs, the block then falls back to the highest prize under the "earn up
  // to" caption; once it has ended, the group stays hidden.
  if (!prize && info->TournamentEndDate() >= ZVTime::currentTimeUTC()) {
    isEarnUpTo = true;
    prize = m->GetProgressionPrize(*info, INT_MAX);
  }
  Show(progressionGroup, prize.has_value() && ChallengeProgressionFeatureOn(*info));
  ClearChildren(progressionRewardListContainer.Get());
  if (prize) {
    shownReward = RewardText(&*prize);
    for (size_t i = 0; i < prize->RewardTypes.size(); ++i) {
      RewardListItem* tile = RewardListItem::Create(progressionRewardListContainer.Get(),
                                                    {1.2f * static_cast<float>(i), 0, -0.1f});
      tile->Init(prize->RewardTypes[i], prize->RewardValues[i].value_or(""),
                 prize->RewardItemIDs[i].value_or(""), true, RewardListItem::IconType::ForceRegular,
                 false, 0);
      // With the panel: a panel opened over this one covers the tile; made after the panel
      // took its layer, it joins it too, or the world's camera draws it far below the screen.
      ZVTool::SetLayerRecursively(tile->gameObject(), progressionRewardListContainer.Get()->layer());
      PanelTemplates::DrawWithPanel(tile->gameObject());
    }
  }
  // Runs last because the fallback above may have changed isEarnUpTo.
  SetTexts();
}

void ChallengeTournamentProgressionInfo::SetTexts() {
  SetText(rankText, L(isEarnUpTo ? "CT_PROGRESSIVE_EARN_UP_TO" : "CT_PROGRESSIVE_YOU_EARNED"));
  SetText(allRewardsText, L("CT_PROGRESSION_ALL_REWARDS_BUTTON"));
}

// ---- the progression list ----

namespace {

// The row frame's tints: the highest threshold reached green, the lower ones reached dimmed, the
// next one gold.
constexpr platform::Color kRowColor{1, 1, 1, 1};
constexpr platform::Color kCompletedRowColor{0.55f, 1.0f, 0.6f, 1};
constexpr platform::Color kDisabledRowColor{0.55f, 0.55f, 0.6f, 0.85f};
constexpr platform::Color kNextRowColor{1.0f, 0.8f, 0.45f, 1};
constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kGold{1.0f, 0.82f, 0.15f, 1};
// The tiles of a row's rewards, from its middle to the right.
constexpr float kRewardStep = 0.95f;
constexpr float kRewardScale = 0.85f;

platform::Sprite* RowPicture(GameObject* parent, const std::string& name, platform::Vector3 at,
                             platform::Vector2 size, platform::Color tint) {
  auto* sprite = PanelKit::AddGroup(parent, name, at)->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  return sprite;
}

// The row's frame, as the settings rows draw theirs.
platform::Sprite* RowFrame(GameObject* go, platform::Vector2 size) {
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "rowFrame");
  sprite->size = size;
  sprite->showName = false;
  return sprite;
}

// A handle without a live label is skipped.
void Tint(const platform::Handle<RichTextLabel>& text, const platform::Color& color) {
  if (RichTextLabel* label = text.Get()) label->label()->color = color;
}

}  // namespace

// Builds a row around its own middle, with the left-hand parts measured from its left edge. The
// chest's centre is 0.5 in from that edge, and the two texts, 1.3 wide and centred at 1.65, start
// at 1.0, clear of the chest. Texts, rewards and state come later through Init.
ProgressionRewardListItem* ProgressionRewardListItem::Build(GameObject* parent, const std::string& name,
                                                            platform::Vector3 at, float width) {
  GameObject* root = PanelKit::AddGroup(parent, name, at);
  auto* item = root->AddComponent<ProgressionRewardListItem>();
  item->width_ = width;
  const float left = -width / 2;
  // Slightly lower than the row's pitch, which leaves a gap of 0.06 between neighbouring frames.
  item->background = RowFrame(root, {width, kHeight - 0.06f});
  // The chest on the fill's track at the left; the level over the stage beside it.
  platform::Sprite* chest = RowPicture(root, "Chest", {left + 0.5f, 0, -0.03f}, {0.6f, 0.6f}, kWhite);
  chest->SetSprite(platform::SpriteCollection::Find(CurrencySprites::kChallengeCollection), "ct_progressive_chest");
  item->chestIcon = chest;
  RichTextLabel* level = PanelKit::AddText(root, "Level", {left + 1.65f, 0.17f, -0.02f}, {1.3f, 0.26f}, 0.14f);
  level->label()->alignment = platform::TextAnchor::MiddleLeft;
  item->levelText = level;
  RichTextLabel* stage = PanelKit::AddText(root, "Stage", {left + 1.65f, -0.15f, -0.02f}, {1.3f, 0.3f}, 0.17f);
  stage->label()->alignment = platform::TextAnchor::MiddleLeft;
  item->stageText = stage;
  item->rewardListContainer = PanelKit::AddGroup(root, "Rewards", {0.85f, 0, -0.02f});
  GameObject* done = PanelKit::AddGroup(root, "Completed", {width / 2 - 0.4f, 0, -0.03f});
  PanelKit::AddText(done, "Mark", {0, 0, 0}, {0.45f, 0.45f}, 0.3f)->SetText("<sprite name=checkmark>");
  done->SetActive(false);
  item->completedGroup = done;
  GameObject* next = PanelKit::AddGroup(root, "NextOne", {0, 0, -0.03f});
  // SetTexts finds this caption by searching the group, so it should stay the first label in
  // there.
  RichTextLabel* caption = PanelKit::AddText(next, "Caption", {width / 2 - 0.6f, 0.26f, 0}, {1.0f, 0.22f}, 0.12f);
  caption->label()->color = kGold;
  next->SetActive(false);
  item->nextOneGroup = next;
  return item;
}

void ProgressionRewardListItem::Start() {
  if (LocalizationModel* loc = LocalizationModel::instance) {
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { SetTexts(); }));
  }
}

void ProgressionRewardListItem::OnDestroy() {
  connections_.clear();
}

// Stores the row's data and state, then rebuilds its reward tiles. It also clears the "next" mark,
// so SetIsNextReward has to be called after it, as the list does.
void ProgressionRewardListItem::Init(int level, const ChallengeTournamentProgressionReward& row, bool completed,
                                     const ChallengeTournamentInfo& record, bool disabled) {
  Level = level;
  RewardData = row;
  info = record;
  isCompleted = completed;
  isDisabled = disabled;
  isNext = false;
  Show(completedGroup, completed);
  Show(nextOneGroup, false);
  SetTexts();
  GameObject* container = rewardListContainer.Get();
  ClearChildren(container);
  rewardItems.clear();
  // The record's prize type selects which reward of the threshold applies. Without one, the row
  // keeps its texts and shows no tiles.
  const RewardClass* reward = row.GetReward(record.prizeType);
  if (container && reward) {
    for (int i = 0; i < reward->GetNumRewards(); ++i) {
      const auto at = static_cast<size_t>(i);
      RewardListItem* tile = RewardListItem::Create(container, {kRewardStep * static_cast<float>(i), 0, 0});
      // The item ids may be fewer than the reward types; a reward past their end, or one with an
      // empty entry, gets an empty id.
      tile->Init(reward->RewardTypes[at], reward->RewardValues[at].value_or(""),
                 at < reward->RewardItemIDs.size() ? reward->RewardItemIDs[at].value_or("") : std::string(), true,
                 RewardListItem::IconType::ForceRegular, false, 0);
      tile->SetRewardNameTextVisible(false);
      tile->transform()->SetLocalScale({kRewardScale, kRewardScale, 1});
      rewardItems.emplace_back(tile);
    }
  }
  // Painted after the tiles exist, since their icons and counts take the row's state too.
  Paint();
}

void ProgressionRewardListItem::SetIsNextReward() {
  isNext = true;
  Show(nextOneGroup, true);
  Paint();
}

void ProgressionRewardListItem::SetTexts() {
  SetText(levelText, ZVTool::Format(L("PROGRESSIVE_REWARD_LEVEL"), Level));
  // Stages are shown in thousands and divided as a floating-point number, so 500 reads as 0.5 and
  // 1500 as 1.5. Before a row has data, for instance when the language changes early, 1 stands in.
  SetText(stageText, ZVTool::Format(L("PROGRESSIVE_REWARD_STAGE"), RewardData ? RewardData->Stage / 1000.0 : 1.0));
  if (GameObject* next = nextOneGroup.Get()) {
    // The flag includes inactive objects: the group is hidden on rows that are not next, and its
    // caption must still follow the language.
    if (auto* caption = next->GetComponentInChildren<RichTextLabel>(true)) caption->SetText(L("NEXT_PRIZE"));
  }
}

// Applies the row's state to its parts. The states are tried in order, completed, disabled, next,
// so a stronger one hides a weaker one. Ordinary values are written back as well, so a row
// initialised again does not keep old tints or the disabled chest.
void ProgressionRewardListItem::Paint() {
  if (platform::Sprite* back = background.Get()) {
    back->color = isCompleted ? kCompletedRowColor : isDisabled ? kDisabledRowColor : isNext ? kNextRowColor : kRowColor;
  }
  const platform::Color text = isDisabled ? disabledTextColor : kWhite;
  Tint(levelText, isDisabled ? disabledTextColor : kGold);
  Tint(stageText, text);
  if (platform::Sprite* chest = chestIcon.Get()) {
    chest->SetSprite(platform::SpriteCollection::Find(CurrencySprites::kChallengeCollection),
                     isDisabled ? "ct_progressive_chest_disabled" : "ct_progressive_chest");
  }
  for (const auto& handle : rewardItems) {
    RewardListItem* tile = handle.Get();
    if (!tile) continue;
    tile->SetRewardCountColor(text);
    if (platform::Sprite* icon = tile->rewardIcon.Get()) icon->color = isDisabled ? platform::Color{0.55f, 0.55f, 0.6f, 0.8f} : kWhite;
  }
}

// Turns the thresholds into rows, highest first, and finds the current row and the fill. With
// thresholds 500, 1000 and 1500 and stage 1100, the row for 1500 is next, 1000 is completed and
// current, and 500 is disabled. The fill is 2/3 for the two reached plus a third of 100/500, about
// 0.73. Without a model or rewards the result is empty, currentRow is -1 and fill is 0.
std::vector<ProgressionRowView> ChallengeTournamentProgressionPrizesList::Layout(
    const ChallengeTournamentInfo& record, int stage, int& currentRow, float& fill) {
  std::vector<ProgressionRowView> out;
  currentRow = -1;
  fill = 0;
  ChallengeTournamentModel* m = Model();
  if (!m) return out;
  std::vector<ChallengeTournamentProgressionReward> rows =
      m->GetProgressionRewards(record.TourneyId.value_or(""));
  // The loop below relies on the descending order: the first threshold found reached is the
  // highest one. Equal stages keep the order the model gave them.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Stage > b.Stage; });
  const int n = static_cast<int>(rows.size());
  if (n == 0) return out;
  double upper = stage;
  double lower = record.StartingStage;
  int reached = 0;
  for (int i = 0; i < n; ++i) {
    const auto& row = rows[static_cast<size_t>(i)];
    ProgressionRowView view;
    // Levels count up from the lowest threshold, so the top row carries the number n and the last
    // row 1.
    view.level = n - i;
    view.stage = row.Stage;
    view.row = row;
    if (stage >= row.Stage) {
      ++reached;
      if (reached == 1) {
        // The row added just before is the next threshold up. If the highest threshold is itself
        // reached, there is no such row, none is marked next, and upper stays at the player's
        // stage.
        if (!out.empty()) {
          out.back().next = true;
          upper = out.back().stage;
        }
        lower = row.Stage;
        currentRow = i;
      }
      view.completed = reached == 1;
      view.disabled = reached > 1;
    }
    out.push_back(std::move(view));
  }
  // Nothing reached yet: the lowest threshold is the next goal and also the row to scroll to. The
  // fill then runs from the record's starting stage; at stage 200 from a start of 1 towards 500,
  // with three rows, it is (199/499)/3, about 0.13.
  if (reached == 0) {
    out.back().next = true;
    currentRow = n - 1;
    upper = out.back().stage;
  }
  // At least 1, so that equal bounds cannot divide by zero. The clamp below holds the fill at 0
  // for a stage under the starting stage, and at 1 once the top threshold is passed.
  const double span = std::max(upper - lower, 1.0);
  fill = static_cast<float>(
      std::clamp(static_cast<double>(reached) / n + ((stage - lower) / span) / n, 0.0, 1.0));
  return out;
}

void ChallengeTournamentProgressionPrizesList::Start() {
  if (LocalizationModel* loc = LocalizationModel::instance) {
    connections_.push_back(loc->LanguageChangedDelegate.Connect([this](Language) { SetTexts(); }));
  }
}

void ChallengeTournamentProgressionPrizesList::OnDestroy() {
  connections_.clear();
}

void ChallengeTournamentProgressionPrizesList::SetTexts() {
  SetText(yourStageText, L("PROGRESSIVE_REWARD_YOUR_STAGE"));
  SetText(bottomDescText, L("PROGRESSIVE_REWARD_BOTTOM_DESC"));
}

// Settles the player's stage, lays the rows out and builds them anew, then fits the scroll area
// and the fill to their number. It leaves the view at the top; ScrollToReward moves it when the
// tab is opened.
void ChallengeTournamentProgressionPrizesList::Init(const ChallengeTournamentInfo& record) {
  Info = record;
  scrollToRewardDone = false;
  ChallengeTournamentModel* m = Model();
  int stage = m && m->LeaderboardPlayerSelf ? m->LeaderboardPlayerSelf->currentStage : 1;
  if (ChallengeTournamentModel::IsInChallengeMode) {
    if (StageLogicController* battle = StageLogicController::instance()) {
      // During a run the battle can be ahead of the leaderboard entry, so the larger stage counts.
      stage = std::max(stage, battle->currentStage);
    }
  }
  // Comes after the other sources, so a player who has not joined this tournament starts from 1
  // whatever they report.
  if (!record.HasJoinedTournament()) stage = 1;
  SetText(stageValue, std::to_string(stage));
  SetTexts();
  rows = Layout(record, stage, currentReward, fill);
  GameObject* container = progressionRewardListContainer.Get();
  for (const auto& item : items) {
    if (ProgressionRewardListItem* row = item.Get()) GameObject::Destroy(row->gameObject());
  }
  items.clear();
  nextReward = nullptr;
  const float h = ProgressionRewardListItem::kHeight;
  if (container) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const ProgressionRowView& view = rows[i];
      // Rows hang down from the container's top edge, each placed by its middle: the first at half
      // a row height, the second at one and a half.
      ProgressionRewardListItem* row = ProgressionRewardListItem::Build(
          container, "Row" + std::to_string(i), {0, -(static_cast<float>(i) + 0.5f) * h, -0.01f}, rowWidth);
      row->Init(view.level, view.row, view.completed, record, view.disabled);
      if (view.next) {
        row->SetIsNextReward();
        nextReward = row;
      }
      // Built after the panel took its layer and order: it joins them, or no camera of the
      // panel draws it, or it draws under the panel's box.
      ZVTool::SetLayerRecursively(row->gameObject(), container->layer());
      PanelTemplates::DrawWithPanel(row->gameObject());
      items.emplace_back(row);
    }
    if (auto* rect = container->GetComponent<platform::RectTransform>()) {
      // Never shorter than the visible list, so a few rows do not shrink the content below the
      // view.
      rect->sizeDelta.y = std::max(listHeight, static_cast<float>(rows.size()) * h);
      rect->Apply();
    }
  }
  // The track and its fill run the rows' height beside the chests, the fill from the lowest row up.
  const float span = static_cast<float>(rows.size()) * h;
  if (GameObject* track = fillTrack.Get()) {
    track->SetActive(!rows.empty());
    // The track's origin sits at the bottom edge of the last row, in line with the chests. Its
    // parts are moved up by half their height, so they stretch from that origin to the top of the
    // list.
    track->transform()->SetLocalPosition({-rowWidth / 2 + 0.5f, -span, -0.015f});
    for (platform::Sprite* part : track->GetComponentsInChildren<platform::Sprite>(true)) {
      part->size.y = span;
      part->transform()->SetLocalPosition({0, span / 2, part->transform()->localPosition().z});
    }
  }
  if (GameObject* bar = progressionValue.Get()) bar->transform()->SetLocalScale({1, fill, 1});
  if (platform::ScrollView* view = scrollRect.Get()) {
    view->StopMovement();
    view->SetVerticalNormalizedPosition(1.0f);
  }
}

float ChallengeTournamentProgressionPrizesList::ScrollPositionForRow(int row) const {
  const float total = static_cast<float>(rows.size()) * ProgressionRewardListItem::kHeight;
  const float room = total - listHeight;
  if (row < 0 || room <= 0) return 1.0f;
  const float fromTop = (static_cast<float>(row) + 0.5f) * ProgressionRewardListItem::kHeight - listHeight / 2;
  return 1.0f - std::clamp(fromTop / room, 0.0f, 1.0f);
}

// Scrolls once per Init, so going back and forth between tabs keeps the place the player scrolled
// to. The mark is set only once a scroll view is found; a call without one can be repeated.
void ChallengeTournamentProgressionPrizesList::ScrollToReward() {
  if (scrollToRewardDone || currentReward < 0) return;
  platform::ScrollView* view = scrollRect.Get();
  if (!view) return;
  scrollToRewardDone = true;
  view->StopMovement();
  view->SetVerticalNormalizedPosition(ScrollPositionForRow(currentReward));
}

// ---- the prizes panel ----

void ChallengeTournamentPrizesPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* b = regularTab.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      ShowTab(PrizeTab::Regular);
    }));
  }
  if (platform::Button* b = progressionTab.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      ShowTab(PrizeTab::Progression);
    }));
  }
}

void ChallengeTournamentPrizesPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void ChallengeTournamentPrizesPanel::Init(const ChallengeTournamentInfo& record, PrizeTab openTab) {
  info = record;
  ChallengeTournamentModel* m = Model();
  SetTitle(m && m->IsSuper() ? "CHALLENGE_TOURNAMENT_SUPER" : "CHALLENGE_TOURNAMENT");
  SetText(headerText, std::string(ZVConst::COLORHEX_TEXT_LIGHT_BLUE) + "<size=120%>" + L("PRIZE_LIST") +
                          "</size></color>\n" + L("PRIZE_LIST_DESC_CT"));
  GameObject* container = prizeRowContainer.Get();
  ClearChildren(container);
  shownRanges.clear();
  if (m && container) {
    int index = 0;
    for (const PrizeInfo& row : m->GetPrizeList(record.prizeType)) {
      // A shared first place is told apart only on the board.
      if (row.startRank == 1 && row.endRank == 1) continue;
      const float x = index % 2 == 0 ? -1.4f : 1.4f;
      const float y = -1.55f * static_cast<float>(index / 2);
      TournamentRewardItem* item =
          TournamentRewardItem::Build(container, "Prize" + std::to_string(index), {x, y, 0}, {.width = 2.7f});
      const std::string range = TournamentRewardItem::RankText(row);
      item->SetTexts("", range, row, PrizeSource::ChallengeTournamentReward);
      shownRanges.push_back(range);
      // Counts only the tiles built, so a skipped prize leaves no hole in the columns.
      ++index;
    }
  }
  if (ChallengeTournamentProgressionPrizesList* list = progressionPrizesList.Get()) list->Init(record);
  const bool featureOn = ChallengeProgressionFeatureOn(record);
  Show(tabs, featureOn);
  // With the feature off the tabs are hidden too, so a request for the progression tab falls back
  // to the regular page; otherwise the player could not leave it.
  ShowTab(featureOn ? openTab : PrizeTab::Regular);
}

void ChallengeTournamentPrizesPanel::ShowTab(PrizeTab openTab) {
  tab = openTab;
  Show(regularPage, openTab == PrizeTab::Regular);
  if (auto* list = progressionPrizesList.Get()) {
    list->gameObject()->SetActive(openTab == PrizeTab::Progression);
    // The list is made active before it scrolls, and only for its own tab, so its single scroll is
    // not spent while it is hidden.
    if (openTab == PrizeTab::Progression) list->ScrollToReward();
  }
}
