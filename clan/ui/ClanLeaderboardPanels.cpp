/*
 * Builds and drives the clan leaderboard dialog: a master-tier page with a monthly/all-time
 * switcher, a last-season page and a clan search. The template builder makes the objects and
 * stores handles to them, then the dialog's Init connects the buttons and opens the first page.
 * Page and switcher presses ask ClanController, and the answers flow down through Refill or a
 * list's Init into the rows. A screen blocker covers each request, and callbacks that touch the
 * dialog or the switcher hold a handle, because either may be gone when the answer comes. A board
 * supplied by ClanHooks takes the place of the plain monthly or last-season list.
 */
#include "clan/ui/ClanLeaderboardPanels.h"

#include "clan/ui/ButtonCaption.h"
#include "clan/ClanHooks.h"

#include "clan/ClanController.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanInfoPanels.h"
#include "clan/ui/ClanMessageText.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelFactory.h"
#include "platform/ui/RectTransform.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

using platform::GameObject;
using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

namespace {

constexpr platform::Color kBlue{0.32f, 0.56f, 0.86f, 1};
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};
constexpr int kSearchRows = 8;

// The caption is looked up among the children, so a button without a label is still returned and
// merely stays without text.
platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, platform::Color tint, const std::string& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  clan_ui::FitCaption(go);
  if (RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>()) text->SetText(caption);
  return go->GetComponent<platform::Button>();
}

// A row's three cells (rank, icon and name, highest raid) left of its info button, as centres and
// widths, and the span they cover together.
constexpr float kCellX[3] = {-2.3f, -0.4f, 1.6f};
constexpr float kCellWidth[3] = {0.7f, 3.1f, 0.9f};
// Derived from the two arrays above and to be changed with them: the rank cell starts at -2.3 -
// 0.35 = -2.65 and the raid cell ends at 1.6 + 0.45 = 2.05, which gives a width of 4.7 around
// -0.3.
constexpr float kCellsX = -0.3f;
constexpr float kCellsWidth = 4.7f;

// Turns 0..255 channels into the 0..1 range of Color, opaque: 66 becomes about 0.26.
constexpr platform::Color Bytes(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1};
}

constexpr platform::Color kCellColor = Bytes(66, 65, 85);
// One colour per cell, in the order of kCellX; a row's Init indexes it with the same i as its
// cells.
constexpr platform::Color kAltColors[3] = {Bytes(50, 50, 64), Bytes(57, 56, 73), Bytes(50, 50, 64)};
constexpr platform::Color kBorderColor{0.95f, 0.8f, 0.3f, 1};
constexpr platform::Color kRuleColor{0.55f, 0.55f, 0.66f, 1};

// A plain box at the panels' order on the white frame, so its tint is its colour.
platform::Sprite* Plate(GameObject* go, platform::Vector2 size, platform::Color color) {
  auto* box = go->AddComponent<platform::Sprite>();
  box->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  box->size = size;
  box->showName = false;
  box->sortingOrder = PanelTemplates::kPanelSortingOrder;
  box->SetColor(color);
  return box;
}

// The plate is 0.04 smaller than its slot both ways, which leaves a thin gap to the next cell and
// the next row: the rank cell is drawn 0.66 wide in a slot of 0.7.
platform::Sprite* Cell(GameObject* row, const std::string& name, int i) {
  return Plate(AddGroup(row, name, {kCellX[i], 0, 0}),
               {kCellWidth[i] - 0.04f, ClanLeaderboardScript::kRowHeight - 0.04f}, kCellColor);
}

// Marks which tab is chosen by colour alone; the button stays pressable, so handlers must cope
// with a press on the selected one.
void Tint(const platform::Handle<platform::Button>& b, bool selected) {
  if (platform::Button* button = b.Get()) {
    if (auto* look = button->gameObject()->GetComponent<platform::Sprite>()) {
      look->color = selected ? kBlue : kGray;
    }
  }
}

GameObject* BuildLeaderboardPanel(GameObject* parent) {
  // Lives until the function returns, so it spans the whole build, including the handles assigned
  // to the panel along the way.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanGlobalMonthlyLeaderboardPanel", parent);
  auto* panel = root->AddComponent<ClanGlobalMonthlyLeaderboardPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.8f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The title at the top edge, the page buttons in a band under it, above the lists' switcher.
  if (RichTextLabel* title = panel->title.Get()) {
    title->transform()->SetLocalPosition({0, 4.2f, -0.1f});
    title->label()->fontSize = 0.3f;
  }
  panel->masterTierButton =
      AddButton(box, "MasterTierPage", {-1.8f, 3.7f, -0.1f}, {1.7f, 0.4f}, kGray, L("MASTER_TIER"));
  panel->lastSeasonButton =
      AddButton(box, "LastSeasonPage", {0, 3.7f, -0.1f}, {1.7f, 0.4f}, kGray, L("CLAN_LAST_SEASON"));
  panel->searchButton =
      AddButton(box, "SearchPage", {1.8f, 3.7f, -0.1f}, {1.7f, 0.4f}, kGray, L("CLAN_SEARCH"));
  GameObject* master = AddGroup(box, "MasterTier");
  panel->masterTierPage = master;
  panel->leaderboardMasterTier = ClanLeaderboardSubPanel::Create(master);
  GameObject* last = AddGroup(box, "LastSeason");
  panel->lastSeasonPage = last;
  panel->seasonText = AddText(last, "Season", {0, 3.25f, -0.1f}, {5, 0.35f}, 0.15f);
  panel->leaderboardLastSeason = ClanLeaderboardScript::Create(last, "LastSeasonList");
  // When the hook supplies a board, the plain list is only hidden, not removed: the season's
  // answer still fills it. The flag is true here and false for the switcher's board.
  if (GameObject* board = ClanHooks::Get().buildMasterTierBoard(last, true)) {
    panel->lastSeasonBoard = board;
    panel->leaderboardLastSeason.Get()->gameObject()->SetActive(false);
  }
  GameObject* search = AddGroup(box, "Search");
  panel->searchPage = search;
  // Rows run from y = 2.9 down to 2.9 - 0.6 * 7 = -1.3. The tap area is 0.5 high against a step of
  // 0.6, so neighbouring rows never share a tap.
  for (int i = 0; i < kSearchRows; ++i) {
    RichTextLabel* row = AddText(search, "Clan" + std::to_string(i),
                                 {0, 2.9f - 0.6f * static_cast<float>(i), -0.1f}, {5.0f, 0.45f}, 0.16f);
    auto* tap = row->gameObject()->AddComponent<platform::Button>();
    tap->hitSize = {5.0f, 0.5f};
    // Both vectors grow together: index i in the texts, the buttons and later searchClans means
    // the same clan.
    panel->searchRows.emplace_back(row);
    panel->searchRowButtons.emplace_back(tap);
  }
  // Lies at the height of row 4 (2.9 - 0.6 * 4 = 0.5), in the middle of the rows; it is hidden
  // once a search has brought clans.
  panel->searchError = AddText(search, "Error", {0, 0.5f, -0.1f}, {4.6f, 0.4f}, 0.16f);
  return root;
}

// Constructed during static initialisation, which ties the builder to the path that the factory
// function at the end passes to Open.
const platform::TemplateRegistration kBoard(ClanGlobalMonthlyLeaderboardPanel::kTemplatePath,
                                            &BuildLeaderboardPanel);

}  // namespace

// ---- a row ----

ClanLeaderboardListItem* ClanLeaderboardListItem::Create(GameObject* parent, platform::Vector3 at) {
  GameObject* go = AddGroup(parent, "ClanRow", at);
  auto* row = go->AddComponent<ClanLeaderboardListItem>();
  // The player's clan is outlined: a gold plate just larger than the cells, behind them.
  GameObject* border = AddGroup(go, "MyClanBorder", {kCellsX, 0, 0.01f});
  // The plate reaches 0.03 past the cells' span on either side and 0.01 past the row's height
  // above and below. As the cells are drawn smaller than their slots, the gold also shows in the
  // gaps between them.
  Plate(border, {kCellsWidth + 0.06f, ClanLeaderboardScript::kRowHeight + 0.02f}, kBorderColor);
  row->myClanBorder = border;
  row->rankBG = Cell(go, "RankBG", 0);
  row->clanBG = Cell(go, "ClanBG", 1);
  row->clanQuestBG = Cell(go, "RaidBG", 2);
  // Smaller z is nearer the viewer: the texts lie in front of the cells at 0, and the border at
  // 0.01 behind them.
  const float z = -0.05f;
  row->rankText = AddText(go, "Rank", {-2.3f, 0, z}, {0.6f, 0.34f}, 0.15f);
  row->clanIconText = AddText(go, "Icon", {-1.75f, 0, z}, {0.34f, 0.34f}, 0.24f);
  row->clanNameText = AddText(go, "Name", {-0.2f, 0, z}, {2.6f, 0.34f}, 0.15f);
  row->clanQuestText = AddText(go, "Raid", {1.6f, 0, z}, {0.84f, 0.34f}, 0.15f);
  row->infoButton = AddButton(go, "Info", {2.4f, 0, 0}, {0.4f, 0.36f}, kGray, "i");
  return row;
}

void ClanLeaderboardListItem::Start() {
  if (platform::Button* b = infoButton.Get()) info_ = b->onClick.Connect([this] { OpenInfo(); });
}

// The click handler captures this, so its connection is dropped with the row.
void ClanLeaderboardListItem::OnDestroy() {
  info_ = {};
}

// Can be called again on the same row: each text, colour and the border is set anew, so a list can
// reuse its rows for other clans.
void ClanLeaderboardListItem::Init(const Clan& shown, bool changeBG, bool) {
  // A copy is kept because the info button needs the clan code long after the list that was passed
  // in is gone.
  clan = shown;
  alternate = changeBG;
  const platform::Handle<platform::Sprite>* cells[3] = {&rankBG, &clanBG, &clanQuestBG};
  for (int i = 0; i < 3; ++i) {
    platform::Sprite* box = cells[i]->Get();
    if (box != nullptr) box->SetColor(changeBG ? kAltColors[i] : kCellColor);
  }
  // Ranks count from 1; 0 and the -1 of an unranked clan both show as not applicable.
  SetText(rankText, clan.rank < 1 ? L("NOT_APPLICABLE") : std::to_string(clan.rank));
  SetText(clanNameText, ClanMessageText::Verbatim(clan.name));
  SetText(clanQuestText, ClanHighestRaidLabel(clan, true));
  const std::string icon = ClanIcons::SpriteName(clan.clanIconID);
  // The icon is drawn as an inline sprite tag in a text; an icon id without a sprite name leaves
  // the cell blank instead of showing a broken tag.
  SetText(clanIconText, icon.empty() ? "" : "<sprite name=" + icon + ">");
  const ClanModel* m = ClanModel::instance();
  // Compared by clan code, not by name or rank, so the player's clan is outlined both in the board
  // and in the bottom rows. Without a model or an own clan the border is hidden.
  Show(myClanBorder, m && m->myClan && m->myClan->clanCode == clan.clanCode);
}

// Asks for the clan anew by its code instead of showing the row's copy. The callback captures only
// the blocker's id, so it works even if the row has been destroyed meanwhile; an empty answer is
// handed on to the info panel as it is.
void ClanLeaderboardListItem::OpenInfo() {
  ClanController* c = ClanController::instance();
  if (!c) return;
  PlayTap();
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  c->ClanFind(clan.clanCode, [blocker](std::optional<Clan> found) {
    ScreenBlocker::Remove(blocker);
    PanelFactory::CreateClanInfoPanel(found, false);
  });
}

// ---- a list ----

ClanLeaderboardScript* ClanLeaderboardScript::Create(GameObject* parent, const std::string& name) {
  GameObject* go = AddGroup(parent, name);
  auto* list = go->AddComponent<ClanLeaderboardScript>();
  list->clanRaidExpText = AddText(go, "Header", {1.6f, 2.85f, -0.1f}, {0.9f, 0.3f}, 0.13f);
  // The board scrolls between its header and the bottom rows of the player's clan: a long board
  // ran on under them.
  PanelKit::ScrollList rows = PanelKit::AddVerticalScrollList(go, "Rows", {0, -0.02f, -0.1f}, {5.6f, 5.36f});
  // The scroll view is 5.36 high around -0.02, so it runs from 2.66 to -2.70: just under the
  // header, whose lower edge is at 2.70, and just above the rule at -2.8.
  list->scrollListContent = rows.content;
  // A rule sets the player's clan and its neighbours apart from the list: they repeat rows of
  // the board, and without it they read as its continuation.
  Plate(AddGroup(go, "BottomRule", {0, -2.8f, -0.1f}), {5.4f, 0.025f}, kRuleColor);
  list->bottomListItemsCanvas = AddGroup(go, "Bottom", {0, -3.08f, -0.1f});
  // Shares its place with the bottom rows, so only one of the two may be visible; Init clears the
  // rows when it shows this text.
  list->clankRank1Text = AddText(go, "Rank1", {0, -3.08f, -0.1f}, {4.6f, 0.35f}, 0.15f);
  list->clankRank1Text.Get()->SetText(L("CLAN_LEADERBOARD_RANK_1"));
  list->clankRank1Text.Get()->gameObject()->SetActive(false);
  return list;
}

// Clearing the vector alone would leave the row objects on screen, as it holds only handles.
void ClanLeaderboardScript::ClearBottom() {
  for (const auto& row : bottomClanItems) {
    if (ClanLeaderboardListItem* item = row.Get()) GameObject::Destroy(item->gameObject());
  }
  bottomClanItems.clear();
}

// Fills the board and the rows under it. Passing nothing at all means a failed request; a list
// that is present but empty is a valid answer and empties the board.
void ClanLeaderboardScript::Init(const std::optional<Clan>& aboveClan,
                                 const std::optional<Clan>& playersClanInfo,
                                 const std::optional<Clan>& belowClan,
                                 const std::vector<Clan>* leaderboardClans) {
  // Returns before touching any row, so what was shown before stays behind the alert.
  if (!aboveClan && !playersClanInfo && !belowClan && !leaderboardClans) {
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("ERROR_HEADER", "ERROR_PROCESSING_REQUEST");
    }
    return;
  }
  GameObject* content = scrollListContent.Get();
  const std::vector<Clan> clans = leaderboardClans ? *leaderboardClans : std::vector<Clan>();
  // Rows are rebuilt only when their number changes; a refill with the same count reuses the
  // objects and just runs Init on them.
  if (content && mainClanItems.size() != clans.size()) {
    for (const auto& row : mainClanItems) {
      if (ClanLeaderboardListItem* item = row.Get()) GameObject::Destroy(item->gameObject());
    }
    mainClanItems.clear();
    for (size_t i = 0; i < clans.size(); ++i) {
      // The half step puts the first row's top edge at the content's top: row 0 is centred at -0.5
      // row heights and row 1 at -1.5. With n rows the last one ends at -n row heights, the height
      // set on the content below.
      mainClanItems.emplace_back(ClanLeaderboardListItem::Create(
          content, {0, -kRowHeight * (static_cast<float>(i) + 0.5f), 0}));
    }
    if (auto* rect = content->GetComponent<platform::RectTransform>()) {
      rect->sizeDelta.y = kRowHeight * static_cast<float>(clans.size());
    }
  }
  // Bounded by both sizes, since without a content object the rows are not rebuilt and the counts
  // may differ. Even indices, the first row included, take the alternate colours.
  for (size_t i = 0; i < mainClanItems.size() && i < clans.size(); ++i) {
    if (ClanLeaderboardListItem* item = mainClanItems[i].Get()) item->Init(clans[i], i % 2 == 0, false);
  }
  // Hidden on each fill and shown again only in the rank 1 case, so the text of an earlier fill
  // can't linger.
  Show(platform::Handle<GameObject>(clankRank1Text.Get() ? clankRank1Text.Get()->gameObject() : nullptr),
       false);
  GameObject* bottom = bottomListItemsCanvas.Get();
  // An unranked clan has no neighbours: it gets a single row of its own, and any clan passed as
  // above or below is ignored.
  if (playersClanInfo && playersClanInfo->rank == -1) {
    ClearBottom();
    if (bottom) {
      ClanLeaderboardListItem* row = ClanLeaderboardListItem::Create(bottom, {0, 0, 0});
      row->Init(*playersClanInfo, true, false);
      bottomClanItems.emplace_back(row);
    }
  } else if (playersClanInfo && playersClanInfo->rank == 1 && !aboveClan) {
    // With rank 1 and nobody above, the text replaces the bottom rows altogether, the clan below
    // included. A monthly fill passes no neighbours, so there rank 1 alone leads here.
    Show(platform::Handle<GameObject>(clankRank1Text.Get() ? clankRank1Text.Get()->gameObject() : nullptr),
         true);
    ClearBottom();
  } else {
    // Each clan with its alternate-colour flag, in the order from top to bottom. Absent ones leave
    // no gap: with no clan above, the own clan takes the first row.
    std::vector<std::pair<Clan, bool>> shown;
    if (aboveClan) shown.emplace_back(*aboveClan, true);
    if (playersClanInfo) shown.emplace_back(*playersClanInfo, false);
    if (belowClan) shown.emplace_back(*belowClan, false);
    // The neighbours may differ from the first fill: rows are made or dropped to match.
    while (bottomClanItems.size() > shown.size()) {
      if (ClanLeaderboardListItem* item = bottomClanItems.back().Get()) GameObject::Destroy(item->gameObject());
      bottomClanItems.pop_back();
    }
    while (bottom && bottomClanItems.size() < shown.size()) {
      // The current count gives the position: the first row sits at 0, the next one row height
      // lower. Rows are dropped only from the end, so those that remain are already in the right
      // places.
      bottomClanItems.emplace_back(ClanLeaderboardListItem::Create(
          bottom, {0, -kRowHeight * static_cast<float>(bottomClanItems.size()), 0}));
    }
    // No more rows than clans are left at this point, so shown[i] is in range; without a bottom
    // object there may be fewer.
    for (size_t i = 0; i < bottomClanItems.size(); ++i) {
      if (ClanLeaderboardListItem* item = bottomClanItems[i].Get()) {
        item->Init(shown[i].first, shown[i].second, false);
      }
    }
  }
  SetText(clanRaidExpText, "EXP");
}

// ---- the switcher ----

ClanLeaderboardSubPanel* ClanLeaderboardSubPanel::Create(GameObject* parent) {
  GameObject* go = AddGroup(parent, "Switcher");
  auto* sub = go->AddComponent<ClanLeaderboardSubPanel>();
  sub->monthlyButton = AddButton(go, "Monthly", {-1.0f, 3.25f, -0.1f}, {1.8f, 0.42f}, kBlue, L("LEADERBOARD_MONTHLY"));
  sub->allTimeButton = AddButton(go, "AllTime", {1.0f, 3.25f, -0.1f}, {1.8f, 0.42f}, kGray, L("LEADERBOARD_ALL_TIME"));
  sub->leaderboardMonthly = ClanLeaderboardScript::Create(go, "MonthlyList");
  sub->leaderboardAllTime = ClanLeaderboardScript::Create(go, "AllTimeList");
  sub->leaderboardAllTime.Get()->gameObject()->SetActive(false);
  // The board stands in for the monthly list only; the all-time list is shown as plain rows either
  // way.
  if (GameObject* board = ClanHooks::Get().buildMasterTierBoard(go, false)) {
    sub->masterTierBoard = board;
    sub->leaderboardMonthly.Get()->gameObject()->SetActive(false);
  }
  return sub;
}

void ClanLeaderboardSubPanel::Start() {
  if (platform::Button* b = monthlyButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { Press(ClanLeaderboardType::Monthly); }));
  }
  if (platform::Button* b = allTimeButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { Press(ClanLeaderboardType::AllTime); }));
  }
}

void ClanLeaderboardSubPanel::OnDestroy() {
  connections_.clear();
}

// A press on the list already shown, or on the one already asked for, sends nothing. The selection
// changes only in Refill, when an answer arrives, so the buttons keep their colours while the
// request runs.
void ClanLeaderboardSubPanel::Press(ClanLeaderboardType pressed) {
  if (pressed == SelectedLeaderboard || pending == pressed) return;
  ClanController* c = ClanController::instance();
  if (!c) return;
  PlayTap();
  ++requestsSent;
  pending = pressed;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ClanLeaderboardSubPanel> self(this);
  if (pressed == ClanLeaderboardType::Monthly) {
    c->ClanMasterTierLeaderboard([self, blocker](std::optional<Clan> own, const std::vector<Clan>& list) {
      // Removed before the handle is checked: the blocker must go even when the switcher was
      // destroyed while waiting.
      ScreenBlocker::Remove(blocker);
      if (ClanLeaderboardSubPanel* sub = self.Get()) {
        sub->pending.reset();
        sub->Refill(ClanLeaderboardType::Monthly, std::nullopt, own, std::nullopt, &list);
      }
    });
    return;
  }
  c->ClanLeaderboard([self, blocker](std::optional<Clan> above, std::optional<Clan> own,
                                     std::optional<Clan> below, const std::vector<Clan>& list) {
    ScreenBlocker::Remove(blocker);
    ClanLeaderboardSubPanel* sub = self.Get();
    // Cleared on failure too, or the next press on the same button would be taken for a repeat and
    // ignored.
    if (sub) sub->pending.reset();
    // A failed answer names nothing: the list shown before stays.
    if (!sub || (!above && !own && !below && list.empty())) return;
    sub->Refill(ClanLeaderboardType::AllTime, above, own, below, &list);
  });
}

// Shows one of the two lists and fills it. The dialog calls it as well for the master-tier page,
// so coming back to that page puts the switcher on monthly even if all-time was chosen before.
void ClanLeaderboardSubPanel::Refill(ClanLeaderboardType selected, const std::optional<Clan>& above,
                                     const std::optional<Clan>& own, const std::optional<Clan>& below,
                                     const std::vector<Clan>* list) {
  SelectedLeaderboard = selected;
  const bool monthly = selected == ClanLeaderboardType::Monthly;
  Tint(monthlyButton, monthly);
  Tint(allTimeButton, !monthly);
  ClanLeaderboardScript* shown = (monthly ? leaderboardMonthly : leaderboardAllTime).Get();
  ClanLeaderboardScript* hidden = (monthly ? leaderboardAllTime : leaderboardMonthly).Get();
  if (hidden) hidden->gameObject()->SetActive(false);
  GameObject* board = masterTierBoard.Get();
  if (board) board->SetActive(monthly);
  // The running month passes 0 as its season, where the last-season page passes the number from
  // the answer.
  if (monthly && board) ClanHooks::Get().fillMasterTierBoard(board, list, own, 0);
  if (!shown) return;
  // The plain monthly list keeps its rows behind the master-tier page.
  shown->gameObject()->SetActive(!(monthly && board));
  if (monthly) {
    shown->Init(std::nullopt, own, std::nullopt, list);
  } else {
    shown->Init(above, own, below, list);
  }
}

// ---- the dialog ----

void ClanGlobalMonthlyLeaderboardPanel::Init() {
  // Meant to run once per dialog, as the factory does: each call adds connections, and a second
  // one would make every press act twice.
  SetTitle("CLAN_LEADERBOARD");
  // Each handler takes its page by value, since the parameter is gone when the click comes.
  auto on = [this](const platform::Handle<platform::Button>& b, ClanLeaderboardPage next) {
    if (platform::Button* button = b.Get()) {
      connections_.push_back(button->onClick.Connect([this, next] { TabSwitchedHandler(next); }));
    }
  };
  on(masterTierButton, ClanLeaderboardPage::MasterTier);
  on(lastSeasonButton, ClanLeaderboardPage::LastSeason);
  on(searchButton, ClanLeaderboardPage::Search);
  for (size_t i = 0; i < searchRowButtons.size(); ++i) {
    if (platform::Button* b = searchRowButtons[i].Get()) {
      connections_.push_back(b->onClick.Connect([this, i] {
        // Rows without a clan can still be tapped: before the search answers, or past its end.
        // With 3 clans found, taps on rows 3 to 7 stop here.
        if (i >= searchClans.size()) return;
        ClanController* c = ClanController::instance();
        if (!c) return;
        PlayTap();
        const int blocker = ScreenBlocker::Add(true, 0.5f);
        c->ClanFind(searchClans[i].clanCode, [blocker](std::optional<Clan> clan) {
          ScreenBlocker::Remove(blocker);
          // Marks the panel as opened from browsing, which the leaderboard rows' info buttons do
          // not do.
          if (ClanInfoPanel* info = PanelFactory::CreateClanInfoPanel(clan, false)) info->SetFromBrowsing(true);
        });
      }));
    }
  }
  TabSwitchedHandler(ClanLeaderboardPage::MasterTier);
}

// The handlers capture this, so they are disconnected before the base class tears the panel down.
void ClanGlobalMonthlyLeaderboardPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

// Pages and tab colours switch at once, even without a controller; the data follows. The two
// leaderboard pages are requested on every visit. An answer arriving after another switch still
// fills its own page, as the callbacks don't look at the current one.
void ClanGlobalMonthlyLeaderboardPanel::TabSwitchedHandler(ClanLeaderboardPage next) {
  page = next;
  Show(masterTierPage, next == ClanLeaderboardPage::MasterTier);
  Show(lastSeasonPage, next == ClanLeaderboardPage::LastSeason);
  Show(searchPage, next == ClanLeaderboardPage::Search);
  Tint(masterTierButton, next == ClanLeaderboardPage::MasterTier);
  Tint(lastSeasonButton, next == ClanLeaderboardPage::LastSeason);
  Tint(searchButton, next == ClanLeaderboardPage::Search);
  ClanController* c = ClanController::instance();
  if (!c) return;
  platform::Handle<ClanGlobalMonthlyLeaderboardPanel> self(this);
  if (next == ClanLeaderboardPage::MasterTier) {
    const int blocker = ScreenBlocker::Add(true, 0.5f);
    c->ClanMasterTierLeaderboard([self, blocker](std::optional<Clan> own, const std::vector<Clan>& list) {
      ScreenBlocker::Remove(blocker);
      ClanGlobalMonthlyLeaderboardPanel* panel = self.Get();
      ClanLeaderboardSubPanel* sub = panel ? panel->leaderboardMasterTier.Get() : nullptr;
      if (sub) sub->Refill(ClanLeaderboardType::Monthly, std::nullopt, own, std::nullopt, &list);
    });
  } else if (next == ClanLeaderboardPage::LastSeason) {
    const int blocker = ScreenBlocker::Add(true, 0.5f);
    c->ClanLastSeasonLeaderboard([self, blocker](std::optional<Clan> own, const std::vector<Clan>& list,
                                                 int season) {
      ScreenBlocker::Remove(blocker);
      ClanGlobalMonthlyLeaderboardPanel* panel = self.Get();
      if (!panel) return;
      // Only a positive season gets a heading; otherwise the text is emptied, so no older number
      // stays.
      SetText(panel->seasonText, season > 0 ? L("SEASON") + " " + std::to_string(season) : "");
      if (ClanLeaderboardScript* board = panel->leaderboardLastSeason.Get()) {
        // The list's address is never null, so an empty answer clears the rows here instead of
        // raising the alert.
        board->Init(std::nullopt, own, std::nullopt, &list);
      }
      // A failed request (no season) gives the page no list: it says so and still takes its title.
      if (GameObject* board = panel->lastSeasonBoard.Get())
        ClanHooks::Get().fillMasterTierBoard(board, season < 0 ? nullptr : &list, own, season);
    });
  } else {
    PlayTap();
    // One search per dialog: later visits show the rows from the first answer.
    if (hasSeenSearchPanel) return;
    hasSeenSearchPanel = true;
    const int blocker = ScreenBlocker::Add(true, 0.5f);
    c->ClanSearch([self, blocker](bool success, const std::vector<Clan>& clans) {
      ScreenBlocker::Remove(blocker);
      ClanGlobalMonthlyLeaderboardPanel* panel = self.Get();
      if (!panel) return;
      // Kept for the row buttons, which look up the clan code by row index when tapped.
      panel->searchClans = clans;
      // Goes over the rows, not the clans: results beyond the eight rows are not shown and spare
      // rows are blanked. A clan with 12 members reads as its name, two spaces, then 12, a slash
      // and the member limit.
      for (size_t i = 0; i < panel->searchRows.size(); ++i) {
        SetText(panel->searchRows[i],
                i < clans.size() ? ClanMessageText::Verbatim(clans[i].name) + "  " +
                                       std::to_string(clans[i].MemberCount()) + "/" +
                                       std::to_string(ServerVarsModel::clanMaxMembers)
                                 : "");
      }
      if (RichTextLabel* error = panel->searchError.Get()) {
        // Visible when the search failed or found nothing. The text is set regardless, so after a
        // search with results it holds the no-clans wording but stays hidden.
        error->gameObject()->SetActive(!(success && !clans.empty()));
        error->SetText(L(success ? "NO_CLANS_FOUND" : "INTERNET_REQUIRED"));
      }
    });
  }
}

// Init is passed as Open's set-up callback, so the handlers and the first request belong to
// opening the dialog and callers need not start it.
ClanGlobalMonthlyLeaderboardPanel* PanelFactory::CreateClanGlobalMonthlyLeaderboardPanel() {
  return Open<ClanGlobalMonthlyLeaderboardPanel>(
      {.path = ClanGlobalMonthlyLeaderboardPanel::kTemplatePath},
      [](ClanGlobalMonthlyLeaderboardPanel& p) { p.Init(); });
}
