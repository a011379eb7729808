/*
 * Builds a scrolling column of leaderboard rows from a ranked list of records and keeps a text
 * line for each filled row beside the drawn ones. Build makes the scroll view and attaches the
 * component, and RefreshLeaderboard then throws away the old rows and makes new ones.
 * HighlightPlayer has to follow each refresh, because new rows start unmarked, and
 * RunScrollToPlayer comes last, as it needs the row index that HighlightPlayer stores. Row indices
 * tie it together: the same index places a row, finds its record when tapped and gives its scroll
 * position.
 */
#include "tournaments/ui/TournamentLeaderboardList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/BackgroundModel.h"
#include "clan/ClanHooks.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "rewards/RewardRevealHooks.h"
#include "tournaments/TournamentHooks.h"
#include "ui/CountryFlag.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;
using PanelKit::Show;

constexpr platform::Color kMainColor{0.2f, 0.22f, 0.3f, 0.9f};
constexpr platform::Color kAlternateColor{0.26f, 0.28f, 0.38f, 0.9f};
// The player's own row stands out in the lines.
constexpr const char* kHighlight = "<#FFD027>";
// The name's size at its largest (a name of ten characters or fewer).
constexpr float kNameFontSize = 0.15f;
// The point sizes matter only as a ratio to this one, which stands for kNameFontSize. A name given
// 21 points is drawn at 0.15 * 21 / 38, about 0.083.
constexpr int kNameFontLargestPoints = 38;

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "é" takes two
// bytes but counts as one, so accented names don't shrink early.
int CharacterCount(const std::string& text) {
  int count = 0;
  for (const unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Drops the alpha. Channels are clamped first, so each gives exactly two digits and the text fits
// the buffer; 0.5 becomes 127.5, rounds to 128 and prints as 80.
std::string Hex(const platform::Color& c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

// The title's text in its colour; empty without one.
std::string TitleText(int titleId) {
  if (titleId <= 0) return "";
  const std::optional<RewardRevealHooks::Title> title = RewardRevealHooks::Get().titleInfo(titleId);
  if (!title) return "";
  return "<" + Hex(title->textColor) + ">" + L(title->locKey) + "</color>";
}

// Where the rows' stage icons are drawn: with the battle's; the flat parts are the interface
// sheet's white tinted.
constexpr const char* kStageIcons = "BattleCollection";

// The sprite starts as plain white in the given tint. Callers that need a real picture, such as
// the stage icon, change its collection or sprite afterwards.
platform::Sprite* Picture(GameObject* parent, const std::string& name, platform::Vector3 at,
                          platform::Vector2 size, platform::Color tint = {1, 1, 1, 1}) {
  auto* sprite = AddGroup(parent, name, at)->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  // Every part of a row on the panels' order, stacked by depth alone: a panel opened over the
  // list covers the row, and the row's button takes no press through it.
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

// Rows hang downwards from the content's origin, each centred in its own slot: row 0 sits at y =
// -0.28 and row 1 at -0.84. The row comes back with no record and no tap handler;
// RefreshLeaderboard adds both for filled rows.
TournamentShareRowItem MakeRow(GameObject* content, int index, float width) {
  TournamentShareRowItem item;
  const float h = TournamentLeaderboardListScript::kRowHeight;
  const float y = -(static_cast<float>(index) + 0.5f) * h;
  GameObject* root = AddGroup(content, "Row" + std::to_string(index), {0, y, -0.01f});
  root->SetLayer(content->layer());
  item.root = root;
  // Columns laid out on a row of five units, spread to the list's width.
  const float k = width / 5.0f;
  // The background on the row's own object, with its button: a touch on the row finds both.
  auto* back = root->AddComponent<platform::Sprite>();
  back->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  // The background is 0.04 shorter than the slot, which leaves a thin gap between neighbouring
  // rows. The highlight and the button's hit area reuse this size.
  back->size = {width, h - 0.04f};
  back->color = index % 2 == 0 ? kMainColor : kAlternateColor;
  back->showName = false;
  back->sortingOrder = PanelTemplates::kPanelSortingOrder;
  item.background = back;
  platform::Sprite* glow = Picture(root, "Highlight", {0, 0, -0.01f}, back->size, {1.0f, 0.82f, 0.15f, 0.35f});
  glow->gameObject()->SetActive(false);
  item.highlight = glow->gameObject();
  GameObject* info = AddGroup(root, "Info", {0, 0, -0.02f});
  item.infoGroup = info;
  item.rankText = AddText(info, "Rank", {-2.2f * k, 0, -0.01f}, {0.5f, 0.3f}, 0.16f);
  RichTextLabel* crown = AddText(info, "Crown", {-2.2f * k, 0.2f, -0.03f}, {0.4f, 0.2f}, 0.14f);
  crown->SetText("<sprite name=crown>");
  // The crown's order is set here because the item keeps only its object, so the loop over the
  // text handles below doesn't reach it.
  crown->label()->sortingOrder = PanelTemplates::kPanelSortingOrder;
  crown->gameObject()->SetActive(false);
  item.crown = crown->gameObject();
  item.nameText = AddText(info, "Name", {-0.25f * k, 0.09f, -0.01f}, {2.0f * k, 0.26f}, kNameFontSize);
  item.titleText = AddText(info, "Title", {-0.25f * k, -0.14f, -0.01f}, {2.0f * k, 0.2f}, 0.11f);
  item.countrySprite = Picture(info, "Country", {1.0f * k, 0, -0.01f}, {0.3f, 0.2f});
  GameObject* stage = AddGroup(info, "Stage", {0, 0, -0.01f});
  item.stageRoot = stage;
  platform::Sprite* icon = Picture(stage, "Icon", {1.45f * k, 0, 0}, {0.34f, 0.34f});
  icon->SetCollection(platform::SpriteCollection::Get(kStageIcons));
  item.stageSprite = icon;
  item.stageText = AddText(stage, "Text", {2.05f * k, 0, 0}, {0.85f * k, 0.3f}, 0.15f);
  auto* tap = root->AddComponent<platform::Button>();
  tap->hitSize = back->size;
  item.button = tap;
  for (const auto* text : {&item.rankText, &item.nameText, &item.titleText, &item.stageText}) {
    if (RichTextLabel* label = text->Get()) label->label()->sortingOrder = PanelTemplates::kPanelSortingOrder;
  }
  return item;
}

}  // namespace

TournamentLeaderboardListScript* TournamentLeaderboardListScript::Build(GameObject* parent, const std::string& name,
                                                                        platform::Vector3 at, platform::Vector2 size) {
  PanelKit::ScrollList rows = PanelKit::AddVerticalScrollList(parent, name, at, size);
  GameObject* go = rows.view->gameObject();
  auto* list = go->AddComponent<TournamentLeaderboardListScript>();
  list->rowWidth = size.x - 0.2f;
  list->listHeight = size.y;
  // Only a starting size; RefreshLeaderboard sets the height again from the number of rows.
  rows.contentRect->sizeDelta = size;
  platform::ScrollView* view = rows.view;
  GameObject* content = rows.content;
  list->scroll = view;
  list->listContent = content;
  return list;
}

// The count is a double, so it is clamped to 2e9, which still fits an int, before the cast. A
// record with neither a stage nor a count shows 1.
int TournamentLeaderboardListScript::ShownStage(const ClanMember& member) {
  const int stage = member.currentStage > 0 ? member.currentStage
                                            : static_cast<int>(std::clamp(member.stageCount, 0.0, 2e9));
  return std::max(1, stage);
}

// Honour 3 at stage 42 gives "III - 42"; with honour below 1 it is just "42".
std::string TournamentLeaderboardListScript::StageText(const ClanMember& member) {
  std::string text = std::to_string(ShownStage(member));
  if (member.honourAmount >= 1) text = ZVTool::GetRomanNumerals(member.honourAmount) + " - " + text;
  return text;
}

// Also forgets the highlighted row, so RunScrollToPlayer does nothing until HighlightPlayer has
// found a row again.
void TournamentLeaderboardListScript::ClearLeaderboard() {
  for (TournamentShareRowItem& item : rowItems) {
    if (GameObject* root = item.root.Get()) GameObject::Destroy(root);
  }
  rowItems.clear();
  shownRows.clear();
  highlightedRow = -1;
}

void TournamentLeaderboardListScript::RefreshLeaderboard(const std::vector<ClanMember>& rows, bool challenge) {
  ClearLeaderboard();
  isChallenge = challenge;
  GameObject* content = listContent.Get();
  // A tie for first place gives no crown. The crown goes to row 0, not to whichever record holds
  // rank 1, so the records must arrive sorted by rank.
  const int firsts = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const ClanMember& m) { return m.rank == 1; }));
  // Three records still give ten rows, seven of them fillers; twenty-five records give
  // twenty-five.
  const int count = std::max(static_cast<int>(rows.size()), kExpectedDefaultCount);
  for (int i = 0; i < count; ++i) {
    // Without a content object the item's handles stay empty, yet the records and text lines are
    // still filled in. That is why the handles are checked before use below.
    TournamentShareRowItem item = content ? MakeRow(content, i, rowWidth) : TournamentShareRowItem();
    // A filler row keeps its background but gets no record, no text line and no tap handler. The
    // missing record is what HighlightPlayer and OpenRowProfile test for.
    if (i >= static_cast<int>(rows.size())) {
      Show(item.infoGroup, false);
      rowItems.push_back(std::move(item));
      continue;
    }
    const ClanMember& member = rows[static_cast<size_t>(i)];
    const bool crown = i == 0 && firsts == 1;
    // Another player's name: shown as typed, never read as markup.
    std::string line = std::to_string(member.rank) + ". " + platform::RichText::Escape(member.playerName) + "   " +
                       StageText(member);
    if (crown) line += " <sprite name=crown>";
    shownRows.push_back(std::move(line));
    item.playerID = member.playerID;
    item.info = member;
    item.title = TitleText(member.playerTitle);
    SetText(item.rankText, std::to_string(member.rank));
    Show(item.crown, crown);
    SetText(item.nameText, platform::RichText::Escape(member.playerName));
    if (RichTextLabel* name = item.nameText.Get()) {
      // Measured on the name as typed, since the characters added by escaping are not seen and
      // should not shrink it.
      name->label()->fontSize = kNameFontSize * static_cast<float>(NameFontPoints(CharacterCount(member.playerName))) /
                                static_cast<float>(kNameFontLargestPoints);
    }
    SetText(item.titleText, item.title);
    SetText(item.stageText, StageText(member));
    if (platform::Sprite* flag = item.countrySprite.Get()) {
      flag->gameObject()->SetActive(!member.countryCode.empty());
      CountryFlag::Show(flag, member.countryCode);
    }
    if (platform::Sprite* icon = item.stageSprite.Get()) {
      const int stage = ShownStage(member);
      const BackgroundModel* backgrounds = BackgroundModel::instance();
      // The challenge icon name comes from a static call, while the regular one needs the
      // background model's instance; without that the name is empty.
      icon->SetSprite(challenge     ? BackgroundModel::GetCTStageIconName(stage)
                      : backgrounds ? backgrounds->GetStageIconName(stage, CharacterType::ZezadEvudiz, true)
                                    : std::string());
    }
    if (platform::Button* tap = item.button.Get()) {
      // The handler holds a handle and the row index rather than a raw pointer, so a tap after the
      // list is gone does nothing.
      platform::Handle<TournamentLeaderboardListScript> self(this);
      tap->onClick.ConnectForever([self, i] {
        if (TournamentLeaderboardListScript* list = self.Get()) list->OpenRowProfile(i);
      });
    }
    if (GameObject* info = item.infoGroup.Get()) {
      if (GameObject* avatar = TournamentHooks::Get().buildAvatar(info, member, 0.46f,
                                                                  PanelTemplates::kPanelSortingOrder)) {
        avatar->transform()->SetLocalPosition({-1.6f * rowWidth / 5.0f, 0, -0.02f});
        item.avatar = avatar;
      }
    }
    rowItems.push_back(std::move(item));
  }
  if (content) {
    if (auto* rect = content->GetComponent<platform::RectTransform>()) {
      // Never shorter than the visible list. Ten rows take 5.6 units, which already scrolls in a
      // list 4.6 high.
      rect->sizeDelta.y = std::max(listHeight, static_cast<float>(count) * kRowHeight);
      rect->Apply();
    }
  }
  // The list opens at its top.
  if (platform::ScrollView* view = scroll.Get()) {
    view->StopMovement();
    view->SetVerticalNormalizedPosition(1.0f);
  }
}

// An empty condition matches nobody and so clears every highlight. Text lines exist for filled
// rows only, hence the separate line counter.
void TournamentLeaderboardListScript::HighlightPlayer(const std::function<bool(const ClanMember&)>& condition) {
  highlightedRow = -1;
  size_t line = 0;
  for (size_t i = 0; i < rowItems.size(); ++i) {
    TournamentShareRowItem& item = rowItems[i];
    if (!item.info) continue;
    const bool mine = condition && condition(*item.info);
    Show(item.highlight, mine);
    if (line < shownRows.size()) {
      std::string& text = shownRows[line];
      const std::string mark(kHighlight);
      // Checking for the mark makes repeated calls harmless: a line is never wrapped twice. An
      // unmarked line starts with its rank number, so a player's name can't pass for the mark.
      const bool marked = text.rfind(mark, 0) == 0;
      if (mine && !marked) text = mark + text + "</color>";
      // The 8 is the length of the closing "</color>".
      if (!mine && marked) text = text.substr(mark.size(), text.size() - mark.size() - 8);
    }
    ++line;
    if (mine) highlightedRow = static_cast<int>(i);
  }
}

// Up to 10 characters keep the full 38 points, 11 to 13 get 31, 14 gets 29, and 15 or more get 21.
int TournamentLeaderboardListScript::NameFontPoints(int nameLength) {
  if (nameLength >= 15) return 21;
  if (nameLength == 14) return 29;
  if (nameLength >= 11) return 31;
  return kNameFontLargestPoints;
}

void TournamentLeaderboardListScript::OpenRowProfile(int row) {
  if (row < 0 || row >= static_cast<int>(rowItems.size())) return;
  const TournamentShareRowItem& item = rowItems[static_cast<size_t>(row)];
  if (!item.info) return;
  // A filled row whose record has no player id is logged and ignored before the tap sound plays.
  if (item.info->playerID.empty()) {
    platform::LogError("Tournaments", "clanMemberData not instantiated");
    return;
  }
  PanelKit::PlayTap();
  ClanHooks::Get().openMemberProfile(*item.info, false, false);
}

// With 20 rows in a list 4.6 high, the content is 11.2 and the room to scroll 6.6. Row 10 has its
// middle at 5.88, so the top edge should be at 3.58, giving 1 - 3.58 / 6.6, about 0.46. Row 0
// clamps to 1 and row 19 to 0. If everything fits, the answer is 1, which also avoids dividing by
// zero.
float TournamentLeaderboardListScript::ScrollPositionForRow(int row) const {
  const float total = static_cast<float>(rowItems.size()) * kRowHeight;
  const float room = total - listHeight;
  if (row < 0 || room <= 0) return 1.0f;
  // The row's middle in the middle of the visible list, within the list's ends.
  const float fromTop = (static_cast<float>(row) + 0.5f) * kRowHeight - listHeight / 2;
  return 1.0f - std::clamp(fromTop / room, 0.0f, 1.0f);
}

void TournamentLeaderboardListScript::RunScrollToPlayer() {
  if (highlightedRow < 0) return;
  // The list is passed as a parameter, not captured: a coroutine keeps its parameters across the
  // wait, while captures would vanish with the temporary lambda. The highlighted row is read after
  // the wait, so a change made later in the same frame still counts.
  StartRoutine([](TournamentLeaderboardListScript* self) -> platform::Routine {
    co_await platform::EndOfFrame{};
    platform::ScrollView* view = self->scroll.Get();
    if (!view) co_return;
    view->interactable = false;
    view->StopMovement();
    view->SetVerticalNormalizedPosition(self->ScrollPositionForRow(self->highlightedRow));
    view->interactable = true;
  }(this));
}
