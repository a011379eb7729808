/*
 * Builds and drives the endgame season windows: the tabbed main panel, the previous season's
 * board, an information panel and a paged introduction. Builder functions, registered as
 * templates, create the widget trees and store handles to them in the panels' fields; the factory
 * methods at the end open a template by its path and run the panel's Init. The panels and tabs
 * then read season data from the shared EndgameModel and write it through those handles, most of
 * which are checked for null first. In the main panel Init fills every page and stores the
 * requested tab, and Start connects the events and settles which tab really shows, so Init has to
 * come before Start. Handlers that capture a panel or tab are dropped in its OnDestroy.
 */
#include "events/seasons/ui/EndgamePanel.h"

#include <algorithm>
#include <span>

#include "achievements/MilestoneModel.h"
#include "achievements/ui/AchievementScreens.h"
#include "artifacts/SeasonalArtifactModel.h"
#include "artifacts/ui/SeasonalArtifactSubPanelScript.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "events/seasons/EndgameModel.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "profile/AvatarDisplay.h"
#include "profile/PlayerValueLeaderboardRow.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionSelector.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"
#include "ui/TabbedPanelSwitcher.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using platform::GameObject;

// The name ties the repeating call started in EndgamePanel::Init to the CancelInvoke that ends it
// in UpdateTimer, so both must use this constant.
constexpr const char* kTimer = "UpdateTimer";
constexpr const char* kSeasonCheck = "CheckSeasonStart";
constexpr platform::Color kButtonTint{0.25f, 0.35f, 0.6f, 1};
constexpr float kBoardWidth = 4.8f;
// Serves both as the height of the main panel's board and as the least height of a board's
// content, and ScrollToPlayer takes it for the height of the visible window.
constexpr float kBoardHeight = 4.2f;

// The colours of the prize ranges, best first; a fifth range and beyond is left untinted.
const platform::Color kRankColor[] = {ZVConst::COLOR_MASTER_TIER_GOLD, ZVConst::COLOR_MASTER_TIER_SILVER,
                                      ZVConst::COLOR_MASTER_TIER_BRONZE,
                                      ZVConst::COLOR_MASTER_TIER_PARTICIPANT};

// May return null, so callers test the result before using it and fall back to a hidden group, a
// zero or an untouched widget.
EndgameModel* Model() {
  return EndgameModel::instance();
}

std::string Fmt(std::string_view id, const std::vector<FormatArg>& args) {
  return LocalizationModel::GetLocalizedStringFormat(id, args);
}

// The language's change, for a handler that redraws whatever the language is.
platform::Connection OnLanguage(std::function<void()> handler) {
  // The Language argument is dropped because the handlers look their strings up again. They
  // capture `this`, so the owner has to keep the returned connection and release it in OnDestroy;
  // otherwise a later change of language would call into a destroyed object.
  return SettingsText::ConnectLanguageChanged([handler = std::move(handler)](Language) { handler(); });
}

// Buttons whose caption follows the language pass an empty caption and take the label through
// `captionOut`, so that their own text method can fill it later. `captionOut` may be left out for
// a fixed caption such as the "i" of the info button.
platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, const std::string& caption,
                            platform::Handle<RichTextLabel>* captionOut = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, kButtonTint);
  RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>(true);
  if (text) text->SetText(caption);
  if (captionOut) *captionOut = text;
  return go->GetComponent<platform::Button>();
}

// The join stage written with thousands separators.
std::string Thousands(int value) {
  std::string digits = std::to_string(value);
  // Commas go in from the right, so an insertion never shifts a position still to be visited. For
  // 1234567 the index starts at 4, giving "1234,567", then 1, giving "1,234,567", and at -2 the
  // loop ends. Values from 0 to 999 start at 0 or below and stay as they are.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return digits;
}

}  // namespace

// ---- the reward groups ----

EndgameLeaderboardGroup* EndgameLeaderboardGroup::Build(GameObject* parent, float width) {
  // The group's origin is its top edge: the header is centred half a header height below it and
  // the rows begin one full header height below. Stack relies on this when it places groups by
  // their tops.
  GameObject* go = AddGroup(parent, "LeaderboardGroup");
  auto* group = go->AddComponent<EndgameLeaderboardGroup>();
  group->width = width;
  GameObject* header = PanelTemplates::AddButton(go, "Header", {0, -kHeaderHeight / 2, -0.02f},
                                                 {width, kHeaderHeight - 0.05f}, {1, 1, 1, 1});
  // The header is a tinted bar, not a button.
  if (auto* b = header->GetComponent<platform::Button>()) b->SetEnabled(false);
  // The sprites in this list are the ones both Init overloads tint with the rank's colour.
  group->sprites.push_back(header->GetComponent<platform::Sprite>());
  group->headerText = header->GetComponentInChildren<RichTextLabel>(true);
  GameObject* icon = AddGroup(go, "AvatarIcon", {-width / 2 + 0.3f, -kHeaderHeight / 2, -0.05f});
  auto* sprite = icon->AddComponent<platform::Sprite>();
  sprite->size = {0.38f, 0.38f};
  // In front of the header by depth alone: a panel opened over this one covers it.
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  group->avatarIcon = sprite;
  group->listContainer = AddGroup(go, "Rows", {0, -kHeaderHeight, 0});
  return group;
}

// The header holds formatted text, so it must be formatted again from GroupInfo when the language
// changes.
void EndgameLeaderboardGroup::Awake() {
  language_ = OnLanguage([this] { UpdateHeader(); });
}

void EndgameLeaderboardGroup::OnDestroy() {
  language_.Disconnect();
}

// `index` is the position of the range, counted from 0 for the best. It picks both the tint and
// the avatar, while the text of the header comes from `info` alone.
void EndgameLeaderboardGroup::Init(const RankRewardInfo& info, int index) {
  GroupInfo = info;
  if (index >= 0 && index < static_cast<int>(std::size(kRankColor))) {
    for (const auto& handle : sprites) {
      if (platform::Sprite* s = handle.Get()) s->color = kRankColor[index];
    }
  }
  if (platform::Sprite* icon = avatarIcon.Get()) {
    // The rank's season avatar, from the sheet the avatars are drawn on; the ranks the seasons
    // give no avatar show none.
    const std::string avatar = "AvatarEndgameSeason1Rank" + std::to_string(index + 1);
    platform::SpriteCollection* looks = platform::SpriteCollection::Get(AvatarDisplay::kCollection);
    // The sheet is asked for the frame first, and a missing sheet counts as a missing frame.
    // Either way the whole icon object is switched off, so the sprite is not left showing
    // something that belongs to no rank.
    const bool drawn = looks != nullptr && looks->HasFrame(avatar);
    if (drawn) ZVTool::ChangeSprite(icon, looks, avatar);
    icon->gameObject()->SetActive(drawn);
  }
  UpdateHeader();
}

// The variant for callers with their own colours and icon. It also switches the header to another
// localization id, which has to happen before UpdateHeader reads it and which later language
// changes then keep using.
void EndgameLeaderboardGroup::Init(const RankRewardInfo& info, int index,
                                   const std::vector<platform::Color>& rankColors,
                                   const std::string& avatarIconSprite, const std::string& collection) {
  GroupInfo = info;
  headerId = "RANK_REWARD_REWARD_DESC";
  if (index >= 0 && index < static_cast<int>(rankColors.size())) {
    for (const auto& handle : sprites) {
      if (platform::Sprite* s = handle.Get()) s->color = rankColors[static_cast<size_t>(index)];
    }
  }
  // An empty sprite name leaves the icon untouched; unlike the other overload, this one does not
  // hide it.
  if (platform::Sprite* icon = avatarIcon.Get(); icon && !avatarIconSprite.empty()) {
    // With no collection named, or none found under that name, the sprite is changed by its name
    // alone.
    if (platform::SpriteCollection* set = collection.empty() ? nullptr : platform::SpriteCollection::Find(collection)) {
      ZVTool::ChangeSprite(icon, set, avatarIconSprite);
    } else {
      ZVTool::ChangeSprite(icon, avatarIconSprite);
    }
  }
  UpdateHeader();
}

void EndgameLeaderboardGroup::UpdateHeader() {
  SetText(headerText, Fmt(headerId.c_str(), {GroupInfo.EndRank}));
}

// Adds an empty row below the existing ones and returns it for the caller to fill, or returns null
// when the container is gone.
PlayerValueLeaderboardRow* EndgameLeaderboardGroup::AddRow() {
  GameObject* list = listContainer.Get();
  if (!list) return nullptr;
  PlayerValueLeaderboardRow* row = PlayerValueLeaderboardRow::Build(list, width);
  // The list has not grown yet, so its size is the new row's index, and the extra half puts the
  // row's centre in the middle of its slot. The third row sees a size of 2 and sits 2.5 row
  // heights below the top of the list.
  row->transform()->SetLocalPosition(
      {0, -kRowHeight * (static_cast<float>(playerList.size()) + 0.5f), 0});
  playerList.push_back(row);
  return row;
}

PlayerValueLeaderboardRow* EndgameLeaderboardGroup::AddPlayer(const PlayerLeaderboardInfo& entry) {
  PlayerValueLeaderboardRow* row = AddRow();
  if (row) row->InitEndgameLeaderboardListItem(entry);
  return row;
}

// Builds the groups first, then sorts the entries into them, and stacks the groups last because
// their heights depend on how many rows they received.
void EndgameBoardList::InitLeaderboard(const std::vector<PlayerLeaderboardInfo>& entries) {
  EndgameModel* m = Model();
  GameObject* list = listContainer.Get();
  if (!m || !list) return;
  const std::vector<RankRewardInfo>& ranges = m->GetPrizesInfos();
  groups.clear();
  currentPlayer = {};
  // The last prize range gets no group, so five ranges make four groups. Writing `i + 1 < size`
  // instead of `i < size - 1` matters for an empty list, where the unsigned subtraction would wrap
  // round to a huge count.
  for (size_t i = 0; i + 1 < ranges.size(); ++i) {
    EndgameLeaderboardGroup* group = EndgameLeaderboardGroup::Build(list, kBoardWidth);
    group->Init(ranges[i], static_cast<int>(i));
    groups.push_back(group);
  }
  for (const PlayerLeaderboardInfo& entry : entries) {
    for (const auto& handle : groups) {
      EndgameLeaderboardGroup* group = handle.Get();
      // The first group whose range holds the rank takes the entry and the search stops, so an
      // entry is shown at most once. An entry whose rank lies in none of the groups gets no row.
      if (!group || !group->GroupInfo.DoesContainRank(entry.Rank)) continue;
      PlayerValueLeaderboardRow* row = group->AddPlayer(entry);
      // Remembered for ScrollToPlayer. If the player is not among the entries the handle stays
      // empty and no scrolling takes place.
      if (row && entry.IsPlayerAccount()) currentPlayer = row;
      break;
    }
  }
  // The content is as tall as what shows.
  const float y = EndgameLeaderboardGroup::Stack(groups);
  if (auto* rect = list->GetComponent<platform::RectTransform>()) {
    // The content is never made shorter than kBoardHeight, so a board with few rows has nothing to
    // scroll.
    rect->sizeDelta = {kBoardWidth, std::max(y, kBoardHeight)};
  }
}

// Places the groups under one another and returns the total height. Groups without rows are hidden
// and take no space, and 0.1 is added after each shown group, the last included. Two filled groups
// 1.0 and 2.0 tall land at 0 and -1.1, and the result is 3.2.
float EndgameLeaderboardGroup::Stack(const std::vector<platform::Handle<EndgameLeaderboardGroup>>& groups) {
  float y = 0;
  for (const auto& handle : groups) {
    EndgameLeaderboardGroup* group = handle.Get();
    if (!group) continue;
    group->gameObject()->SetActive(!group->IsEmpty());
    if (group->IsEmpty()) continue;
    group->transform()->SetLocalPosition({0, -y, 0});
    y += group->Height() + 0.1f;
  }
  return y;
}

// Brings the player's own row into view the first time it can; later calls leave the scroll
// position to the user.
void EndgameBoardList::ScrollToPlayer() {
  if (scrollToPlayerDone) return;
  PlayerValueLeaderboardRow* row = currentPlayer.Get();
  platform::ScrollView* view = scrollRect.Get();
  GameObject* list = listContainer.Get();
  if (!row || !view || !list) return;
  // Set only once the row, the view and the list have all been found, so a call that comes before
  // the board is filled does not use up the single attempt.
  scrollToPlayerDone = true;
  // The row's depth below the content's top, less a little room above it.
  const float depth = list->transform()->InverseTransformPoint(row->transform()->position()).y;
  auto* rect = list->GetComponent<platform::RectTransform>();
  // `room` is how far the content can travel: its height less that of the visible window. It
  // assumes a window kBoardHeight tall, so a board built with another height would need that
  // height here.
  const float room = rect ? rect->sizeDelta.y - kBoardHeight : 0;
  if (room <= 0) return;
  // The normalized position is 1 at the top and 0 at the bottom. With content 10.2 tall `room` is
  // 6, and a row at depth -3.5 gives 1 - 3.0 / 6 = 0.5. A row in the first half unit would come
  // out above 1 and one near the end below 0, hence the clamp.
  view->SetVerticalNormalizedPosition(std::clamp(1.0f - (-depth - 0.5f) / room, 0.0f, 1.0f));
}

namespace {

// A scrolling board of `height` under `parent`, its top at `top`.
void BuildBoard(GameObject* parent, EndgameBoardList& board, float top, float height) {
  // The list is placed by its centre, so half the height is taken off `top`: a top of -0.9 and a
  // height of 4.2 put the centre at -3.0.
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(
      parent, "ScrollList", {0, top - height / 2, -0.1f}, {kBoardWidth + 0.1f, height});
  // The content starts as tall as the window; InitLeaderboard resizes it once the rows are known.
  list.contentRect->sizeDelta = {kBoardWidth, height};
  board.scrollRect = list.view;
  board.listContainer = list.content;
}

// Creates the three column labels without text and hands them back through the reference
// parameters. SetHeaders fills them, and is called again whenever the texts are redrawn.
void BuildHeaders(GameObject* parent, float y, platform::Handle<RichTextLabel>& rank,
                  platform::Handle<RichTextLabel>& name, platform::Handle<RichTextLabel>& stages) {
  rank = AddText(parent, "HeaderRank", {-1.9f, y, -0.1f}, {0.9f, 0.3f}, 0.15f);
  name = AddText(parent, "HeaderName", {-0.2f, y, -0.1f}, {2.2f, 0.3f}, 0.15f);
  stages = AddText(parent, "HeaderStages", {1.8f, y, -0.1f}, {1.2f, 0.3f}, 0.15f);
}

void SetHeaders(const platform::Handle<RichTextLabel>& rank, const platform::Handle<RichTextLabel>& name,
                const platform::Handle<RichTextLabel>& stages) {
  SetText(rank, L("ENDGAME_LEADERBOARD_HEADER_RANK"));
  SetText(name, L("ENDGAME_LEADERBOARD_HEADER_NAME"));
  SetText(stages, L("ENDGAME_LEADERBOARD_HEADER_STAGES"));
}

}  // namespace

// ---- the leaderboard tab ----

void EndgameLeaderboardTab::Connect() {
  // Wired when the panel sets the tab up: its page may be hidden, so it has not woken yet.
  connections_.clear();
  connections_.push_back(OnLanguage([this] { UpdateTexts(); }));
  if (platform::Button* b = prizesButton.Get()) {
    // The two button handlers capture nothing and look the model or factory up when tapped, so
    // they hold no pointer to the tab. The language handler above does capture it, which is why
    // OnDestroy must clear the list.
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      PanelFactory::CreateEndgamePrizesPanel();
    }));
  }
  if (platform::Button* b = previousSessionButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      if (EndgameModel* m = Model()) m->OpenPreviousLeaderboardPanel();
    }));
  }
}

void EndgameLeaderboardTab::OnDestroy() {
  connections_.clear();
}

void EndgameLeaderboardTab::UpdateTexts() {
  SetText(prizesText, L("ENDGAME_PRIZES_BUTTON"));
  SetText(previousSessionText, L("ENDGAME_PREVIOUS_SESSION_BUTTON"));
  SetHeaders(headerRank, headerName, headerStages);
}

void EndgameLeaderboardTab::Init() {
  Connect();
  UpdateTexts();
  // Without a model the board is left as it was built, empty, while the texts are still set.
  if (EndgameModel* m = Model()) board.InitLeaderboard(m->LeaderboardData);
  InitNearbyLeaderboard();
}

// Fills the fixed rows around the player and decides whether they show at all. It reuses the rows
// made by the builder rather than creating new ones, so it can be run again with other data.
void EndgameLeaderboardTab::InitNearbyLeaderboard() {
  EndgameModel* m = Model();
  GameObject* container = nearLeaderboardContainer.Get();
  if (!container) return;
  // A list of one entry counts as having no neighbours and hides the block just as an empty one
  // does.
  if (!m || !m->IsPlayerSeasonActive() || m->NearbyLeaderboard.size() <= 1) {
    container->SetActive(false);
    return;
  }
  // Stays 0 if the player is not in the list, which then compares as a rank of 0 in the last test
  // of this method.
  int playerRank = 0;
  size_t k = 0;
  for (const PlayerLeaderboardInfo& entry : m->NearbyLeaderboard) {
    if (entry.IsPlayerAccount()) playerRank = entry.Rank;
    // Entries beyond the number of rows are not drawn, but the loop still visits them because the
    // player's rank may be found there.
    if (k < nearbyLeaderboardRows.size()) {
      if (PlayerValueLeaderboardRow* row = nearbyLeaderboardRows[k].Get()) {
        row->gameObject()->SetActive(true);
        row->InitEndgameLeaderboardListItem(entry);
      }
    }
    ++k;
  }
  // With two entries and three rows, the third row is switched off so that it does not show a
  // blank or an earlier entry.
  for (size_t i = m->NearbyLeaderboard.size(); i < nearbyLeaderboardRows.size(); ++i) {
    if (PlayerValueLeaderboardRow* row = nearbyLeaderboardRows[i].Get()) row->gameObject()->SetActive(false);
  }
  // The comparison is strict: a player exactly at the threshold rank, or better, does not get the
  // extra rows.
  container->SetActive(playerRank > ServerVarsModel::endgameHideNearbyLeaderboardRank);
}

// ---- the info tab ----

void EndgameSeasonalArtifactCategoryItem::Awake() {
  language_ = OnLanguage([this] { UpdateText(); });
}

void EndgameSeasonalArtifactCategoryItem::OnDestroy() {
  language_.Disconnect();
}

// Needs the emblem and the two backgrounds to be in place already, since it only colours what it
// finds. When the model or its visual data is missing it returns early and the item keeps an unset
// category.
void EndgameSeasonalArtifactCategoryItem::Init(SeasonalArtifactCategory category) {
  SeasonalArtifactModel* model = SeasonalArtifactModel::instance();
  const ArtifactTierVisualData* visual = model ? model->GetArtifactVisualData(category) : nullptr;
  if (!visual) return;
  // Stored only after the visuals were found, and before UpdateText, which skips a negative id. A
  // change of language that arrives before Init is therefore harmless.
  seasonalArtifactCategoryID = static_cast<int>(category);
  if (auto* emblem = gameObject()->GetComponentInChildren<SeasonalArtifactEmblemBannerScript>()) {
    emblem->UpdateDisplay(category, *visual);
  }
  auto tint = [](const ArtifactTierVisualData::Rgba& c) { return platform::Color{c.r, c.g, c.b, c.a}; };
  if (platform::Sprite* bg = mainBg.Get()) bg->color = tint(visual->nameColor);
  if (platform::Sprite* bg = outlineBg.Get()) bg->color = tint(visual->nameBgColor);
  UpdateText();
}

void EndgameSeasonalArtifactCategoryItem::UpdateText() {
  if (seasonalArtifactCategoryID < 0) return;
  const auto category = static_cast<SeasonalArtifactCategory>(seasonalArtifactCategoryID);
  // The localization id is built from the enumerator's name, so renaming a category also changes
  // the string that is looked up.
  SetText(itemCategoryText, L("SEASONAL_ARTIFACT_CATEGORY_" + std::string(EnumName(category))));
}

void EndgameInfoTab::Awake() {
  language_ = OnLanguage([this] { UpdateTexts(); });
}

void EndgameInfoTab::OnDestroy() {
  language_.Disconnect();
  // Without a name this ends the tab's repeating calls, among them the season check, whose
  // callback captures `this`.
  CancelInvoke();
}

void EndgameInfoTab::Init() {
  UpdateTexts();
  // The first check comes after one second because Refresh, called right below, already settles
  // the current state.
  InvokeRepeating(kSeasonCheck, 1, 1, [this] { CheckSeasonStart(); });
  Refresh();
}

// Chooses between the two groups by comparing the clock with EventStart, then rebuilds the
// category list from nothing. With no model the active season's group is the one that shows.
void EndgameInfoTab::Refresh() {
  EndgameModel* m = Model();
  isNoSeason = m && ZVTime::currentTimeUTC() < m->EventStart();
  PanelKit::Show(noSeasonGroup, isNoSeason);
  PanelKit::Show(activeSeasonGroup, !isNoSeason);
  GameObject* holder = monumentCategoryListHolder.Get();
  SeasonalArtifactModel* artifacts = SeasonalArtifactModel::instance();
  if (!holder) return;
  // The old items go first, so a second Refresh does not stack a new list on the old. Counting
  // down keeps the indexes valid whether a destroyed child leaves its parent at once or later.
  for (int c = holder->transform()->childCount() - 1; c >= 0; --c) {
    GameObject::Destroy(holder->transform()->GetChild(c)->gameObject());
  }
  if (!artifacts) return;
  int i = 0;
  for (SeasonalArtifactCategory category : artifacts->GetAvailableCategories()) {
    // The items form a grid of four columns. Item 5 has column 1 and row 1, which puts it at x =
    // -0.6 and y = -0.6.
    GameObject* go = AddGroup(holder, "Category" + std::to_string(i), {-1.8f + 1.2f * static_cast<float>(i % 4), -0.6f * static_cast<float>(i / 4), 0});
    auto* item = go->AddComponent<EndgameSeasonalArtifactCategoryItem>();
    GameObject* outline = PanelTemplates::AddButton(go, "Outline", {0, 0, 0}, {1.1f, 0.5f}, {1, 1, 1, 1});
    if (auto* b = outline->GetComponent<platform::Button>()) b->SetEnabled(false);
    item->outlineBg = outline->GetComponent<platform::Sprite>();
    item->itemCategoryText = outline->GetComponentInChildren<RichTextLabel>(true);
    if (RichTextLabel* text = item->itemCategoryText.Get()) text->label()->fontSize = 0.1f;
    GameObject* emblemGo = AddGroup(go, "Emblem", {-0.4f, 0, -0.05f});
    emblemGo->AddComponent<SeasonalArtifactEmblemBannerScript>()->BuildWidgets(0.35f);
    // Comes after the outline, the label and the emblem are attached, because Init searches for
    // the emblem and writes through the handles set above. Called earlier, it would leave the item
    // without tint or text.
    item->Init(category);
    ++i;
  }
}

void EndgameInfoTab::CheckSeasonStart() {
  EndgameModel* m = Model();
  // Refresh clears isNoSeason once the start has passed, so the list is rebuilt once and the later
  // checks do nothing. At the exact moment of the start this test still fails, and a following
  // tick picks it up.
  if (isNoSeason && m && m->EventStart() < ZVTime::currentTimeUTC()) Refresh();
}

void EndgameInfoTab::UpdateTexts() {
  EndgameModel* m = Model();
  SetText(endgameSubTitle, Fmt("ENDGAME_PANEL_INFO_SUBTITLE", {m ? m->LeaderboardSeason : 0}));
  SetText(monumentsDescText, L("ENDGAME_PANEL_INFO_MONUMENTS_DESC"));
  const std::string stage = Thousands(ServerVarsModel::endgameSeasonJoinStage);
  const std::string colour = ZVConst::COLORHEX_LEADERBOARD_SUPER_DESCRIPTION;
  // The colour and the closing tag are arguments like the stage itself, so the translated string
  // decides which words they enclose. The stage is passed as text because its separators are
  // already in it.
  SetText(activeReachStageText, Fmt("ENDGAME_PANEL_INFO_STAGE_REQ", {stage, colour, "</color>"}));
  SetText(noSeasonReachStageText,
          Fmt("ENDGAME_PANEL_INFO_STAGE_REQ_NO_SEASON", {stage, colour, "</color>"}));
  SetText(nextSeasonHeaderText, L("ENDGAME_PANEL_INFO_HEADER"));
}

// ---- the milestones and monuments tabs ----

void EndgameMilestonesTab::Init() {
  SetText(milestonesTitle, L("ENDGAME_PANEL_MILESTONES_TITLE"));
  SetText(milestonesDesc, L("ENDGAME_PANEL_MILESTONES_DESC"));
  MilestoneModel* milestones = MilestoneModel::instance();
  EndgameModel* m = Model();
  // The server may answer after the tab has been destroyed, so the callback holds a handle and
  // tests it instead of capturing `this`.
  platform::Handle<EndgameMilestonesTab> self(this);
  auto show = [self] {
    EndgameMilestonesTab* tab = self.Get();
    MilestoneModel* model = MilestoneModel::instance();
    if (tab && model) {
      if (MilestonePage* page = tab->milestonePage.Get()) page->Init(model->EndgameCurrentMilestone());
    }
  };
  // The server is asked only for a player in an active season who has no current milestone yet; in
  // other cases the page shows what the model already holds.
  if (milestones && !milestones->EndgameCurrentMilestone() && m && m->IsPlayerSeasonActive()) {
    milestones->RetryCooldownTimer = ServerVarsModel::milestoneRetryCooldownSecs;
    const int block = ScreenBlocker::Add(true, 0.5f);
    milestones->GetCurrentMilestoneFromServer([block, show](bool) {
      // Removed first and whatever the result, even if the tab no longer exists, since a blocker
      // left behind would go on covering the screen. The id is captured by value because Init has
      // returned by then.
      ScreenBlocker::Remove(block);
      show();
    });
  }
  // At once as well: while the answer is out the page offers its retry, its cooldown running.
  show();
}

void EndgameMonumentsTab::Init() {
  if (SeasonalArtifactSubPanelScript* panel = subPanel.Get()) panel->Init();
}

// ---- the panel ----

EndgamePanel::EndgameTabIndex EndgamePanel::LandingTab(EndgameTabIndex requested, bool joined,
                                                       bool lapsed) {
  // InitTabs hides the Monuments and Milestones buttons from a player who has not joined, so a
  // request for either opens Info instead.
  if (!joined && (requested == EndgameTabIndex::Monuments || requested == EndgameTabIndex::Milestones)) {
    return EndgameTabIndex::Info;
  }
  // For a player who has joined and not lapsed the Info button is the hidden one, and Monuments
  // takes its place. A lapsed player keeps Info, and a request for Leaderboard passes through
  // unchanged.
  if (joined && requested == EndgameTabIndex::Info && !lapsed) return EndgameTabIndex::Monuments;
  return requested;
}

void EndgamePanel::Init(EndgameTabIndex tab) {
  // Comes first because it loads the two timer formats that UpdateTimer reads on every tick.
  OnLanguageChanged();
  EndgameModel* m = Model();
  StageLogicController* stages = StageLogicController::instance();
  // Joining needs all of these at once: an eligible player, a current stage that has reached the
  // join stage (equal is enough) and no season joined yet, which the model marks with -1.
  const bool canJoin = m && m->IsPlayerEligible() && stages &&
                       stages->currentStage >= ServerVarsModel::endgameSeasonJoinStage &&
                       m->ActiveSeasonID == -1;
  PanelKit::Show(joinButtonContainer, canJoin);
  // Every page is filled while shown, as its widgets find their parts among the active; the
  // tab layout then shows one.
  if (TabbedPanelSwitcher* pages = pageSwitcher.Get()) {
    for (const TabInfo& page : pages->tabs) PanelKit::Show(page.tabContents, true);
  }
  if (EndgameInfoTab* info = infoTabContent.Get()) info->Init();
  if (EndgameLeaderboardTab* board = leaderboardTabContent.Get()) board->Init();
  if (EndgameMilestonesTab* milestones = milestonesTabContent.Get()) milestones->Init();
  if (EndgameMonumentsTab* monuments = monumentsTabContent.Get()) monuments->Init();
  // Only recorded here. Start passes it to InitTabs, which may replace it with a tab the player
  // can actually see.
  currentTab = tab;
  // A delay of 0 lets the countdown appear without waiting out the first one-second interval.
  InvokeRepeating(kTimer, 0, 1, [this] { UpdateTimer(); });
}

void EndgamePanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = infoButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      PanelFactory::CreateEndgameInfoPanel();
    }));
  }
  if (platform::Button* b = joinButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { JoinButtonHandler(); }));
  }
  connections_.push_back(OnLanguage([this] { OnLanguageChanged(); }));
  if (TabbedPanelSwitcher* pages = pageSwitcher.Get()) {
    // Connected before InitTabs runs at the end of Start, so a tab change raised there reaches it
    // too. The board scrolls when its tab is chosen, since the player's row is of interest only
    // then.
    connections_.push_back(pages->onTabChanged.Connect([this](int index) {
      // The enum value doubles as the index of the page, so the order of the tabs in
      // BuildEndgamePanel must stay the same as the order of the enum.
      currentTab = static_cast<EndgameTabIndex>(index);
      if (currentTab != EndgameTabIndex::Leaderboard) return;
      if (EndgameLeaderboardTab* board = leaderboardTabContent.Get()) board->ScrollToPlayer();
    }));
  }
  if (MilestoneModel* milestones = MilestoneModel::instance()) {
    for (platform::Event<>* e : {&milestones->EndgameMilestoneCompletedDelegate, &milestones->MilestoneSetDelegate}) {
      connections_.push_back(e->Connect([this] { UpdateNotifications(); }));
    }
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    // The panel closes itself when a prestige is announced, whether or not that prestige was begun
    // from its own join button.
    connections_.push_back(prestige->prePrestigeDelegate.Connect([this](int) { DestroyPanel(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(
        player->wallet().SeasonalRelicChangedDelegate.Connect([this](ZVDouble) { UpdateNotifications(); }));
  }
  if (SeasonalArtifactModel* artifacts = SeasonalArtifactModel::instance()) {
    connections_.push_back(artifacts->nextArtifactCostUpdatedDelegate.Connect([this] { UpdateNotifications(); }));
  }
  // Last, so that the handlers are in place by the time the first tab is selected.
  InitTabs(currentTab);
}

void EndgamePanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Decides which tab buttons exist for this player. One who has not joined sees Info and
// Leaderboard, one who has joined sees Monuments, Milestones and Leaderboard, and one who joined
// and then lapsed sees Info and Milestones.
void EndgamePanel::InitTabs(EndgameTabIndex tab) {
  EndgameModel* m = Model();
  const bool joined = m && m->ActiveSeasonID >= 1;
  const bool lapsed = m && m->IsLapsedPlayer();
  currentTab = LandingTab(tab, joined, lapsed);
  PanelKit::Show(infoTab, !joined || lapsed);
  PanelKit::Show(monumentsTab, joined && !lapsed);
  PanelKit::Show(milestonesTab, joined);
  PanelKit::Show(leaderboardTab, !lapsed);
  UpdateNotifications();
  // Ahead of the very first season the row of buttons is hidden altogether, while the landing page
  // itself still shows.
  const bool beforeFirstSeason =
      m && ZVTime::currentTimeUTC() < m->EventStart() && m->CurrentSeasonID == 1;
  PanelKit::Show(tabsContainer, !beforeFirstSeason);
  if (TabbedPanelSwitcher* pages = pageSwitcher.Get()) {
    pages->startingIndex = static_cast<int>(currentTab);
    pages->SetTabIndex(static_cast<int>(currentTab));
    for (size_t i = 0; i < pages->tabs.size(); ++i) {
      // Init left every page switched on while filling them; this brings the panel back to one
      // visible page.
      PanelKit::Show(pages->tabs[i].tabContents, static_cast<int>(i) == static_cast<int>(currentTab));
    }
  }
  // Must follow the Show calls above, since it counts the buttons that are switched on.
  LayOutTabButtons();
}

void EndgamePanel::LayOutTabButtons() {
  // The shown tabs sit side by side from the left.
  int shown = 0;
  for (const auto* holder : {&infoTab, &monumentsTab, &milestonesTab, &leaderboardTab}) {
    GameObject* go = holder->Get();
    // The button's own flag is read, so the layout is right even while the container around the
    // buttons is hidden. A hidden button gives up its slot: for a joined player Monuments,
    // Milestones and Leaderboard land at -1.95, -0.65 and 0.65.
    if (!go || !go->activeSelf()) continue;
    go->transform()->SetLocalPosition({-1.95f + 1.3f * static_cast<float>(shown), 0, -0.1f});
    ++shown;
  }
}

// Sets both marks from the current state of the models instead of from an event's argument, so one
// method serves all the events connected in Start. A missing model hides its mark.
void EndgamePanel::UpdateNotifications() {
  SeasonalArtifactModel* artifacts = SeasonalArtifactModel::instance();
  MilestoneModel* milestones = MilestoneModel::instance();
  PanelKit::Show(discoverNotification, artifacts && artifacts->CanDiscoverAndAffordArtifact());
  PanelKit::Show(milestoneCompletedNotification, milestones && milestones->EndgameMilestoneCompleted());
}

// Runs once a second and counts down to the season's start if that lies ahead, otherwise to its
// end.
void EndgamePanel::UpdateTimer() {
  EndgameModel* m = Model();
  if (!m) return;
  const DateTime now = ZVTime::currentTimeUTC();
  const bool upcoming = now < m->EventStart();
  const std::string& format = upcoming ? nextSeasonTimerString : currentSeasonTimerString;
  const TimeSpan remaining = (upcoming ? m->EventStart() : m->EndDate) - now;
  // A remainder of exactly zero is still printed as time. Once it is negative the text can no
  // longer change with the clock, so the repeating call is ended by its name.
  if (remaining.Ticks() < 0) {
    SetText(seasonTimer, L("ENDGAME_PANEL_SEASON_COMPLETED"));
    CancelInvoke(kTimer);
    return;
  }
  const std::string left = ZVTool::ShowTimeSpanShortWithSimpleDays(remaining, 2);
  std::vector<FormatArg> args;
  // The arguments have to fit the strings chosen in OnLanguageChanged: the one for an active
  // player and the one for an upcoming season take the time alone, while the general one takes the
  // season number and then the time. A change to one place needs the same change in the other.
  if (m->IsPlayerSeasonActive() || upcoming) {
    args = {left};
  } else {
    args = {m->CurrentSeasonID, left};
  }
  SetText(seasonTimer, ZVTool::Format(format, std::span<const FormatArg>(args)));
}

// Keeps the timer formats in fields so that the ticking timer need not look them up again. The
// text on screen follows at the next tick.
void EndgamePanel::OnLanguageChanged() {
  SetText(joinEndgameSeasonText, L("ENDGAME_JOIN_BUTTON"));
  EndgameModel* m = Model();
  currentSeasonTimerString =
      L(m && m->IsPlayerSeasonActive() ? "ENDGAME_PRIZES_PANEL_TIMER" : "ENDGAME_PANEL_INFO_TIMER");
  nextSeasonTimerString = L("ENDGAME_PANEL_INFO_NEXT_SEASON_TIMER");
}

void EndgamePanel::JoinButtonHandler() {
  PlayTap();
  PrestigeModel* prestige = PrestigeModel::instance();
  if (!prestige) return;
  // The panel can be gone before the answer comes, for instance through the prePrestigeDelegate
  // handler connected in Start, so the success callback goes through a handle.
  platform::Handle<EndgamePanel> self(this);
  prestige->Prestige(
      [self] {
        if (EndgamePanel* panel = self.Get()) panel->DestroyPanel();
      },
      [](const std::string& errorCode) {
        if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel(errorCode);
      },
      PrestigeModel::PrestigeBonus::None, true, true);
}

// ---- the previous season ----

void EndgamePreviousLeaderboardPanel::Init() {
  UpdateTexts();
  EndgameModel* m = Model();
  // Without data for a previous season the board stays empty, and InitPlayerInfo below shows the
  // message instead.
  if (m && m->PreviousLeaderboard) board.InitLeaderboard(m->PreviousLeaderboard->LeaderboardData);
  InitPlayerInfo();
}

void EndgamePreviousLeaderboardPanel::InitPlayerInfo() {
  EndgameModel* m = Model();
  // Two kinds of absence are kept apart: the pointer is null when there is no previous board, and
  // the optional is empty when there is a board but no entry for the player.
  const std::optional<PlayerLeaderboardInfo>* player =
      m && m->PreviousLeaderboard ? &m->PreviousLeaderboard->PlayerInfo : nullptr;
  const bool ranked = player && player->has_value() &&
                      (*player)->Rank > ServerVarsModel::endgameHideNearbyLeaderboardRank;
  if (ranked) {
    if (PlayerValueLeaderboardRow* row = playerInfo.Get()) row->InitEndgameLeaderboardListItem(**player);
  }
  PanelKit::Show(nearLeaderboardContainer, ranked);
  // A well placed player sees neither the extra row nor the message. With a threshold of 10, rank
  // 25 shows the row, rank 5 shows nothing here, and rank 0 or a missing entry shows the message.
  PanelKit::Show(notParticipatedSection, !player || !player->has_value() || (*player)->Rank < 1);
}

void EndgamePreviousLeaderboardPanel::UpdateTexts() {
  SetText(previousSessionHeader, L("ENDGAME_PREVIOUS_SESSION_HEADER"));
  SetText(notParticipatedText, L("ENDGAME_DID_NOT_PARTICIPATE_PREVIOUS_SESSION"));
  SetHeaders(headerRank, headerName, headerStages);
}

void EndgamePreviousLeaderboardPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateTexts();
}

// ---- the info panel and the introduction ----

namespace {

// Titles and descriptions alternate, in the order in which InfoLabels creates its labels. A new
// section has to be added in both places.
const char* const kInfoTexts[] = {
    "ENDGAME_INFO_PANEL_EXCLUSIVE_TITLE", "ENDGAME_INFO_PANEL_EXCLUSIVE_DESC",
    "ENDGAME_INFO_PANEL_INFINITE_TITLE",  "ENDGAME_INFO_PANEL_INFINITE_DESC",
    "ENDGAME_INFO_PANEL_SEASONAL_TITLE",  "ENDGAME_INFO_PANEL_SEASONAL_DESC",
    "ENDGAME_INFO_PANEL_MONUMENTS_TITLE", "ENDGAME_INFO_PANEL_MONUMENTS_DESC"};

void SetInfoTexts(const std::vector<platform::Handle<RichTextLabel>>& labels) {
  // Stops at the end of the shorter list, so a panel with fewer labels than texts, or with none,
  // is no problem.
  for (size_t i = 0; i < labels.size() && i < std::size(kInfoTexts); ++i) SetText(labels[i], L(kInfoTexts[i]));
}

}  // namespace

void EndgameInfoPanel::Init() {
  SetInfoTexts(labels);
}

void EndgameInfoPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetInfoTexts(labels);
}

void EndgameTutorialPanel::Init() {
  currentPage = 0;
  UpdateTexts();
  UpdatePageIndicator();
}

// The button is connected here and not in Init, so a second Init returns to the first page without
// connecting the handler twice.
void EndgameTutorialPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = tutorialButton.Get()) {
    next_ = b->onClick.Connect([this] { NextButtonHandler(); });
  }
}

void EndgameTutorialPanel::OnDestroy() {
  next_.Disconnect();
  PanelScript::OnDestroy();
}

// Derives the dots, the visible page and the button's caption from currentPage alone, so it must
// be called after every change to that field.
void EndgameTutorialPanel::UpdatePageIndicator() {
  for (size_t i = 0; i < dots.size(); ++i) {
    if (platform::Sprite* dot = dots[i].Get()) {
      dot->color = static_cast<int>(i) == currentPage ? SELECTED_PAGE_COLOR : DEFAULT_PAGE_COLOR;
    }
  }
  for (size_t i = 0; i < tutorialsPage.size(); ++i) {
    PanelKit::Show(tutorialsPage[i], static_cast<int>(i) == currentPage);
  }
  UpdateButtonText();
}

void EndgameTutorialPanel::UpdateButtonText() {
  // Pages count from 0 and the localization ids from 1, so page 0 uses
  // "ENDGAME_TUTORIAL_1_BUTTON".
  SetText(buttonText, L("ENDGAME_TUTORIAL_" + std::to_string(currentPage + 1) + "_BUTTON"));
}

void EndgameTutorialPanel::NextButtonHandler() {
  PlayTap();
  ++currentPage;
  // Tapping on the last page closes the introduction and opens the main panel. The return matters:
  // past the end there is no page to show and no caption for the button, and nothing after
  // DestroyPanel should touch the panel's fields.
  if (currentPage >= kPages) {
    DestroyPanel();
    if (EndgameModel* m = Model()) m->OpenEndGamePanel();
    return;
  }
  UpdatePageIndicator();
}

// Sets the texts of hidden pages as well, so turning a page needs no more than a new caption for
// the button.
void EndgameTutorialPanel::UpdateTexts() {
  SetText(tutorial1Title, L("ENDGAME_TUTORIAL_1_TITLE"));
  SetText(tutorial1Desc, L("ENDGAME_TUTORIAL_1_DESC"));
  SetText(tutorial2Title, L("ENDGAME_TUTORIAL_2_TITLE"));
  SetText(tutorial2Desc,
          Fmt("ENDGAME_TUTORIAL_2_DESC", {std::string(ZVConst::COLORHEX_LEADERBOARD_SUPER_DESCRIPTION), "</color>"}));
  SetText(tutorial3Title, L("ENDGAME_TUTORIAL_3_TITLE"));
  SetInfoTexts(infoLabels);
  UpdateButtonText();
}

void EndgameTutorialPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateTexts();
}

// ---- templates and factories ----

namespace {

// The endgame panel's frame, the size of the game's other full panels: a frame built larger was
// shrunk to the screen whole, its texts and tabs with it, to a third of their size.
constexpr float kEndgameWidth = 5.6f;
constexpr float kEndgameHeight = 9.4f;
// The seasonal artifacts keep their own layout, shrunk to the page's width.
constexpr float kMonumentsScale = (kEndgameWidth - 0.4f) / SeasonalArtifactSubPanelScript::kWidth;

// The common frame settings of the four panels: no yes or no button and no description, since they
// bring their own content.
PanelTemplates::Parts Frame(platform::Vector2 size) {
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = size;
  return parts;
}

// Hidden until UpdateNotifications finds a reason to show it. As a child of the tab's holder it
// moves along when LayOutTabButtons shifts the tabs.
GameObject* Marker(GameObject* parent) {
  GameObject* dot = AddGroup(parent, "Notification", {0.9f, 0.2f, -0.1f});
  PanelKit::AddNotificationMark(dot, {0, 0, 0});
  dot->SetActive(false);
  return dot;
}

// Four pairs of labels, 1.05 apart, each title followed by its description 0.45 lower. With a top
// of 2.0 the titles stand at 2.0, 0.95, -0.1 and -1.15.
std::vector<platform::Handle<RichTextLabel>> InfoLabels(GameObject* parent, float top) {
  std::vector<platform::Handle<RichTextLabel>> labels;
  for (int i = 0; i < 4; ++i) {
    const float y = top - 1.05f * static_cast<float>(i);
    labels.push_back(AddText(parent, "Title" + std::to_string(i), {0, y, -0.1f}, {4.8f, 0.3f}, 0.18f));
    labels.push_back(AddText(parent, "Desc" + std::to_string(i), {0, y - 0.45f, -0.1f}, {4.8f, 0.6f}, 0.14f));
  }
  return labels;
}

GameObject* BuildEndgamePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EndgamePanel", parent);
  auto* panel = root->AddComponent<EndgamePanel>();
  // The header keeps to the frame's top.
  PanelTemplates::BuildFrame(root, panel, Frame({kEndgameWidth, kEndgameHeight}));
  // BuildFrame fills this handle, so the frame has to exist before any content is added to it.
  GameObject* box = panel->panelGO.Get();
  const float top = kEndgameHeight / 2;
  panel->seasonTimer = AddText(box, "SeasonTimer", {0, top - 0.85f, -0.1f}, {4.4f, 0.3f}, 0.16f);
  panel->infoButton = AddButton(box, "InfoButton", {-kEndgameWidth / 2 + 0.35f, top - 0.35f, -0.1f},
                                {0.45f, 0.45f}, "i");
  GameObject* tabs = AddGroup(box, "Tabs", {0, top - 1.35f, 0});
  panel->tabsContainer = tabs;
  GameObject* pagesRoot = AddGroup(box, "Pages", {0, top - 1.75f, 0});
  auto* switcher = box->AddComponent<TabbedPanelSwitcher>();
  const char* captions[] = {"ENDGAME_TAB_INFO", "ENDGAME_TAB_MONUMENTS", "ENDGAME_TAB_MILESTONES",
                            "ENDGAME_TAB_LEADERBOARD"};
  // Runs parallel to the captions above and to the pages made in the loop: index i names the same
  // tab in all three. The components added to pages[0] to pages[3] below depend on this order too.
  platform::Handle<GameObject>* holders[] = {&panel->infoTab, &panel->monumentsTab, &panel->milestonesTab,
                                             &panel->leaderboardTab};
  std::vector<GameObject*> pages;
  for (int i = 0; i < 4; ++i) {
    GameObject* holder = AddGroup(tabs, std::string("Tab") + std::to_string(i),
                                  {-1.95f + 1.3f * static_cast<float>(i), 0, -0.1f});
    *holders[i] = holder;
    GameObject* button = PanelTemplates::AddButton(holder, "Button", {0, 0, 0}, {1.25f, 0.45f}, kButtonTint);
    if (RichTextLabel* text = button->GetComponentInChildren<RichTextLabel>(true)) {
      text->SetText(L(captions[i]));
      text->label()->fontSize = 0.17f;
    }
    PanelTemplates::FitCaption(button);
    GameObject* page = AddGroup(pagesRoot, std::string("Page") + std::to_string(i));
    page->SetActive(i == 0);
    pages.push_back(page);
    TabInfo tab;
    tab.tabButton = button->GetComponent<platform::Button>();
    tab.buttonSprite = button->GetComponent<platform::Sprite>();
    tab.buttonText = button->GetComponentInChildren<RichTextLabel>(true);
    tab.tabContents = page;
    switcher->tabs.push_back(std::move(tab));
  }
  panel->pageSwitcher = switcher;
  // The marks hang on the tab holders, which the loop above has just stored in the panel.
  panel->discoverNotification = Marker(panel->monumentsTab.Get());
  panel->milestoneCompletedNotification = Marker(panel->milestonesTab.Get());

  // Info: the season's categories, or what the next season asks.
  auto* info = pages[0]->AddComponent<EndgameInfoTab>();
  // This group and the "NoSeason" group occupy the same area of the page; EndgameInfoTab::Refresh
  // shows one and hides the other.
  GameObject* active = AddGroup(pages[0], "ActiveSeason");
  info->activeSeasonGroup = active;
  info->endgameSubTitle = AddText(active, "SubTitle", {0, -0.3f, -0.1f}, {4.8f, 0.35f}, 0.2f);
  info->monumentsDescText = AddText(active, "MonumentsDesc", {0, -0.95f, -0.1f}, {4.8f, 0.8f}, 0.15f);
  info->monumentCategoryListHolder = AddGroup(active, "Categories", {0, -1.8f, 0});
  info->activeReachStageText = AddText(active, "ReachStage", {0, -3.2f, -0.1f}, {4.8f, 0.7f}, 0.15f);
  GameObject* none = AddGroup(pages[0], "NoSeason");
  info->noSeasonGroup = none;
  info->nextSeasonHeaderText = AddText(none, "Header", {0, -0.4f, -0.1f}, {4.8f, 0.4f}, 0.2f);
  info->noSeasonReachStageText = AddText(none, "ReachStage", {0, -1.3f, -0.1f}, {4.8f, 1.0f}, 0.16f);
  panel->infoTabContent = info;

  // Monuments: the seasonal artifacts as their own tab in the menu lays them out.
  auto* monuments = pages[1]->AddComponent<EndgameMonumentsTab>();
  GameObject* monumentsHost = AddGroup(pages[1], "Monuments", {0, -0.1f, 0});
  monumentsHost->transform()->SetLocalScale({kMonumentsScale, kMonumentsScale, 1});
  monuments->subPanel = SeasonalArtifactSubPanelScript::Create(monumentsHost);
  panel->monumentsTabContent = monuments;

  // Milestones: the endgame series' page.
  auto* milestones = pages[2]->AddComponent<EndgameMilestonesTab>();
  milestones->milestonesTitle = AddText(pages[2], "Title", {0, -0.2f, -0.1f}, {4.8f, 0.35f}, 0.2f);
  milestones->milestonesDesc = AddText(pages[2], "Desc", {0, -0.65f, -0.1f}, {4.8f, 0.5f}, 0.14f);
  GameObject* milestoneHost = AddGroup(pages[2], "MilestoneHost", {0, -1.3f, 0});
  milestoneHost->transform()->SetLocalScale({0.85f, 0.85f, 1});
  milestones->milestonePage = MilestonePage::Build(milestoneHost);
  panel->milestonesTabContent = milestones;

  // Leaderboard: the reward groups and the rows around the player.
  auto* board = pages[3]->AddComponent<EndgameLeaderboardTab>();
  // The captions are empty here and are filled by EndgameLeaderboardTab::UpdateTexts through the
  // labels handed back.
  board->prizesButton = AddButton(pages[3], "PrizesButton", {-1.3f, -0.25f, -0.1f}, {2.2f, 0.4f}, "",
                                  &board->prizesText);
  board->previousSessionButton = AddButton(pages[3], "PreviousButton", {1.3f, -0.25f, -0.1f},
                                           {2.2f, 0.4f}, "", &board->previousSessionText);
  BuildHeaders(pages[3], -0.7f, board->headerRank, board->headerName, board->headerStages);
  // Built with kBoardHeight because ScrollToPlayer works out the scroll distance from that same
  // value.
  BuildBoard(pages[3], board->board, -0.9f, kBoardHeight);
  GameObject* near = AddGroup(pages[3], "Nearby", {0, -5.6f, 0});
  board->nearLeaderboardContainer = near;
  // The number of rows made here is the most neighbours that can be shown; InitNearbyLeaderboard
  // adapts to however many there are.
  for (int i = 0; i < 3; ++i) {
    PlayerValueLeaderboardRow* row = PlayerValueLeaderboardRow::Build(near, kBoardWidth);
    row->transform()->SetLocalPosition({0, -0.75f * static_cast<float>(i), 0});
    board->nearbyLeaderboardRows.push_back(row);
  }
  near->SetActive(false);
  panel->leaderboardTabContent = board;

  GameObject* join = AddGroup(box, "JoinButtonContainer", {0, -3.95f, 0});
  panel->joinButtonContainer = join;
  panel->joinButton = AddButton(join, "JoinButton", {0, 0, -0.1f}, {2.4f, 0.55f}, "",
                                &panel->joinEndgameSeasonText);
  // Starts hidden, and Init shows it once it has established that the player can join.
  join->SetActive(false);
  return root;
}

GameObject* BuildPreviousPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EndgamePreviousLeaderboardPanel", parent);
  auto* panel = root->AddComponent<EndgamePreviousLeaderboardPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.4f, 8.4f}));
  GameObject* box = panel->panelGO.Get();
  panel->previousSessionHeader = AddText(box, "Header", {0, 3.35f, -0.1f}, {4.8f, 0.35f}, 0.18f);
  BuildHeaders(box, 2.9f, panel->headerRank, panel->headerName, panel->headerStages);
  // Taller than the main panel's board, as this panel has no tabs, buttons or timer above it.
  BuildBoard(box, panel->board, 2.7f, 5.2f);
  GameObject* near = AddGroup(box, "PlayerRow", {0, -3.1f, 0});
  panel->nearLeaderboardContainer = near;
  panel->playerInfo = PlayerValueLeaderboardRow::Build(near, kBoardWidth);
  near->SetActive(false);
  // Shares its place with the player's row. Both start hidden, and with a threshold of 0 or more
  // InitPlayerInfo shows at most one of them.
  GameObject* none = AddGroup(box, "NotParticipated", {0, -3.1f, 0});
  panel->notParticipatedSection = none;
  panel->notParticipatedText = AddText(none, "Text", {0, 0, -0.1f}, {4.8f, 0.5f}, 0.16f);
  none->SetActive(false);
  return root;
}

GameObject* BuildInfoPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EndgameInfoPanel", parent);
  auto* panel = root->AddComponent<EndgameInfoPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.4f, 6.0f}));
  panel->labels = InfoLabels(panel->panelGO.Get(), 2.0f);
  return root;
}

GameObject* BuildTutorialPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EndgameTutorialPanel", parent);
  auto* panel = root->AddComponent<EndgameTutorialPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.4f, 7.0f}));
  GameObject* box = panel->panelGO.Get();
  for (int i = 0; i < EndgameTutorialPanel::kPages; ++i) {
    GameObject* page = AddGroup(box, "Page" + std::to_string(i + 1), {0, 0, 0});
    page->SetActive(i == 0);
    panel->tutorialsPage.push_back(page);
  }
  // Pages 0 to 2 are addressed directly from here on, so kPages must not fall below 3. A further
  // page would also need its own texts and button caption.
  GameObject* first = panel->tutorialsPage[0].Get();
  panel->tutorial1Title = AddText(first, "Title", {0, 1.8f, -0.1f}, {4.8f, 0.4f}, 0.22f);
  panel->tutorial1Desc = AddText(first, "Desc", {0, 0.6f, -0.1f}, {4.8f, 1.6f}, 0.17f);
  GameObject* second = panel->tutorialsPage[1].Get();
  panel->tutorial2Title = AddText(second, "Title", {0, 1.8f, -0.1f}, {4.8f, 0.4f}, 0.22f);
  panel->tutorial2Desc = AddText(second, "Desc", {0, 0.6f, -0.1f}, {4.8f, 1.6f}, 0.17f);
  GameObject* third = panel->tutorialsPage[2].Get();
  panel->tutorial3Title = AddText(third, "Title", {0, 2.2f, -0.1f}, {4.8f, 0.4f}, 0.22f);
  // The third page repeats the sections of the information panel, and SetInfoTexts fills both from
  // the same list.
  panel->infoLabels = InfoLabels(third, 1.6f);
  for (int i = 0; i < EndgameTutorialPanel::kPages; ++i) {
    // The dots stand at -0.5, 0 and 0.5, which is centred for three pages; another number of pages
    // needs another starting point.
    GameObject* dot = AddGroup(box, "Dot" + std::to_string(i),
                               {-0.5f + 0.5f * static_cast<float>(i), -2.45f, -0.1f});
    auto* sprite = dot->AddComponent<platform::Sprite>();
    // A round mark tinted by the page shown; without art it stood as a flat square.
    sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "circle");
    sprite->size = {0.22f, 0.22f};
    sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
    sprite->showName = false;
    sprite->color = EndgameTutorialPanel::DEFAULT_PAGE_COLOR;
    panel->dots.push_back(sprite);
  }
  panel->tutorialButton =
      AddButton(box, "NextButton", {0, -3.0f, -0.1f}, {2.2f, 0.55f}, "", &panel->buttonText);
  return root;
}

// Nothing refers to these objects by name: constructing them at program start is what links a path
// to its builder. Removing one would leave the matching factory method without a template to open.
const platform::TemplateRegistration kEndgamePanel(EndgamePanel::kTemplatePath, &BuildEndgamePanel);
const platform::TemplateRegistration kPreviousPanel(EndgamePreviousLeaderboardPanel::kTemplatePath,
                                                    &BuildPreviousPanel);
const platform::TemplateRegistration kInfoPanel(EndgameInfoPanel::kTemplatePath, &BuildInfoPanel);
const platform::TemplateRegistration kTutorialPanel(EndgameTutorialPanel::kTemplatePath,
                                                    &BuildTutorialPanel);

}  // namespace

// The tab is captured by value, so the callback does not depend on this call's parameter still
// being alive. `title` is a localization id, not the text itself.
EndgamePanel* PanelFactory::CreateEndgamePanel(EndgamePanel::EndgameTabIndex tab) {
  return Open<EndgamePanel>({.path = EndgamePanel::kTemplatePath, .title = "ENDGAME_PANEL_TITLE"},
                            [tab](EndgamePanel& panel) { panel.Init(tab); });
}

EndgamePreviousLeaderboardPanel* PanelFactory::CreateEndgamePreviousLeaderboardPanel() {
  return Open<EndgamePreviousLeaderboardPanel>(
      {.path = EndgamePreviousLeaderboardPanel::kTemplatePath,
       .title = "ENDGAME_PREVIOUS_SESSION_PANEL_TITLE"},
      [](EndgamePreviousLeaderboardPanel& panel) { panel.Init(); });
}

EndgameInfoPanel* PanelFactory::CreateEndgameInfoPanel() {
  return Open<EndgameInfoPanel>({.path = EndgameInfoPanel::kTemplatePath, .title = "ENDGAME_INFO_PANEL_TITLE"},
                                [](EndgameInfoPanel& panel) { panel.Init(); });
}

// The introduction leads on to the main panel by itself: its button handler opens that panel
// through the model after the last page.
EndgameTutorialPanel* PanelFactory::CreateEndgameTutorialPanel() {
  return Open<EndgameTutorialPanel>(
      {.path = EndgameTutorialPanel::kTemplatePath, .title = "ENDGAME_TUTORIAL_PANEL"},
      [](EndgameTutorialPanel& panel) { panel.Init(); });
}
