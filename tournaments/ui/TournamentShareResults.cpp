#include "tournaments/ui/TournamentShareResults.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "clan/ui/ButtonCaption.h"
#include "battle/BackgroundModel.h"
#include "clan/ClanController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanTypes.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "rewards/RewardRevealHooks.h"
#include "tournaments/TournamentHooks.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

using platform::GameObject;
using Json = platform::Json;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using PanelKit::Show;

constexpr const char* kLog = "tournaments";
constexpr platform::Color kGray{0.42f, 0.42f, 0.46f, 1};
constexpr platform::Color kGold{1.0f, 0.82f, 0.15f, 1};
constexpr platform::Color kPurple{0.55f, 0.25f, 0.7f, 1};
// The sharer's own row stands out in the list.
constexpr const char* kHighlight = "<#FFD027>";

// A value of the key's own type, else the default; a value of another type is logged.
int Whole(const Json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return 0;
  if (it->is_number_integer()) {
    const long long v = it->get<long long>();
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  }
  if (it->is_number_float() && std::isfinite(it->get<double>())) {
    return static_cast<int>(std::clamp(it->get<double>(), double{INT_MIN}, double{INT_MAX}));
  }
  platform::LogWarning(kLog, std::string("a shared result's ") + key + " is not a number");
  return 0;
}

std::string Text(const Json& o, const char* key) {
  auto it = o.find(key);
  if (it != o.end() && it->is_string()) return it->get<std::string>();
  platform::LogWarning(kLog, std::string("a shared result has no text ") + key);
  return "";
}

bool Flag(const Json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_boolean() && it->get<bool>();
}

// A look's name is drawn as a sprite name: letters, digits and underscores only.
std::string LookName(const std::string& name) {
  const bool plain = !name.empty() && name.size() <= 64 &&
                     std::all_of(name.begin(), name.end(), [](unsigned char c) {
                       return std::isalnum(c) || c == '_';
                     });
  return plain ? name : "None";
}

// A row of the share; the sharer's own row takes the title, looks and wins of their record.
Json ShareObject(const ClanMember& row, bool own, const ClanMember* record) {
  const ClanMember& looks = own && record ? *record : row;
  Json o = Json::object();
  o["ID"] = row.playerID;
  o["rank"] = row.rank;
  o["name"] = row.playerName;
  o["title"] = looks.playerTitle;
  o["stage"] = row.currentStage;
  o["flag"] = row.countryCode;
  o["avatarID"] = LookName(looks.avatarID);
  o["frameID"] = LookName(looks.frameID);
  o["honour"] = row.honourAmount;
  o["highlight_player"] = own;
  if (own && record) {
    o["undisputed_count"] = record->undisputedCount;
    o["challenge_undisputed_count"] = record->challengeTournamentUndisputedCount;
  }
  return o;
}

// A row of the server's regular board, with the looks the server keeps for the player.
ClanMember BoardRow(const Json& entry) {
  ClanMember row;
  auto text = [&entry](const char* key, const char* fallback) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
  };
  row.playerID = text("player_code", "");
  row.playerName = text("name", "");
  row.countryCode = text("country_code", "");
  row.rank = Whole(entry, "rank");
  row.currentStage = Whole(entry, "stage");
  row.honourAmount = Whole(entry, "tournament_glory");
  row.playerTitle = Whole(entry, "current_title");
  row.avatarID = LookName(text("current_avatar", "Avatar1"));
  row.frameID = LookName(text("avatar_frame_id", "None"));
  return row;
}

}  // namespace

// ---- the message ----

std::string TournamentShare::SharableMessage(const Json& board, const std::string& ownCode,
                                             const ClanMember* own) {
  std::vector<ClanMember> rows;
  if (board.is_array()) {
    for (const Json& entry : board) {
      if (entry.is_object()) rows.push_back(BoardRow(entry));
    }
  }
  return SharableMessage(rows, ownCode, own);
}

std::string TournamentShare::SharableMessage(const std::vector<ClanMember>& rows,
                                             const std::string& ownCode, const ClanMember* own) {
  Json out = Json::array();
  auto isOwn = [&ownCode](const ClanMember& m) { return !ownCode.empty() && m.playerID == ownCode; };
  const size_t kept = std::min(rows.size(), kMaxRows);
  for (size_t i = 0; i < kept; ++i) {
    // The sharer stands further down: their row takes the last place.
    if (i + 1 == kept && kept < rows.size() && !isOwn(rows[i])) {
      auto mine = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end(), isOwn);
      if (mine != rows.end()) {
        out.push_back(ShareObject(*mine, true, own));
        break;
      }
    }
    out.push_back(ShareObject(rows[i], isOwn(rows[i]), own));
  }
  return out.dump();
}

std::vector<TournamentShare::Row> TournamentShare::ReadShare(const std::string& share) {
  std::vector<Row> rows;
  const Json parsed = Json::parse(share, nullptr, false);
  if (!parsed.is_array()) {
    if (!share.empty()) platform::LogError(kLog, "a shared result is not a list");
    return rows;
  }
  for (const Json& o : parsed) {
    if (rows.size() >= kMaxRows) {
      platform::LogWarning(kLog, "a shared result has more rows than are shown");
      break;
    }
    if (!o.is_object()) continue;
    Row row;
    row.member.playerID = Text(o, "ID");
    row.member.rank = Whole(o, "rank");
    row.member.playerName = Text(o, "name");
    row.member.playerTitle = Whole(o, "title");
    row.member.stageCount = Whole(o, "stage");
    row.member.countryCode = Text(o, "flag");
    row.member.avatarID = LookName(o.contains("avatarID") ? Text(o, "avatarID") : "");
    row.member.frameID = LookName(o.contains("frameID") ? Text(o, "frameID") : "");
    row.member.honourAmount = Whole(o, "honour");
    row.highlight = Flag(o, "highlight_player");
    if (o.contains("undisputed_count")) row.undisputed = Whole(o, "undisputed_count");
    if (o.contains("challenge_undisputed_count")) {
      row.challengeUndisputed = Whole(o, "challenge_undisputed_count");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string TournamentShare::RowText(const ClanMember& member) {
  const int stage = std::max(1, static_cast<int>(member.stageCount));
  std::string stageText = std::to_string(stage);
  if (member.honourAmount >= 1) stageText = ZVTool::GetRomanNumerals(member.honourAmount) + " - " + stageText;
  // Another player's name: shown as typed, never read as markup.
  return std::to_string(member.rank) + ". " + platform::RichText::Escape(member.playerName) + "   " +
         stageText;
}

void TournamentShare::ConfirmAndPost(std::function<std::string()> message, bool isChallenge) {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  panels->CreateConfirmationPanel(
      "CLAN_CHAT_SHARE_TOURNAMENT_CONFIRMATION_TITLE", "CLAN_CHAT_SHARE_TOURNAMENT_CONFIRMATION_DESC",
      [message = std::move(message), isChallenge](PanelScript*) {
        ClanController* clans = ClanController::instance();
        if (!clans || !message) return;
        const int blocker = ScreenBlocker::Add(true, 0.5f);
        clans->ClanPostMessage(
            message(), isChallenge ? ClanMessageType::ATResultsShare : ClanMessageType::TournamentResultsShare,
            [blocker](bool success) {
              ScreenBlocker::Remove(blocker);
              if (success) return;
              if (PanelModel* p = PanelModel::instance()) p->CreateAlertPanel("OOPS", "ERROR_GENERIC");
            });
      });
}

// ---- the screen ----

void TournamentShareResultsPanelScript::Start() {
  PanelScript::Start();
  for (const auto* b : {&upperCloseButton, &lowerCloseButton}) {
    if (platform::Button* button = b->Get()) {
      connections_.push_back(button->onClick.Connect([this] { SmallCloseButtonHandler(); }));
    }
  }
  if (GameObject* mask = bottomCloseMask.Get()) {
    if (auto* button = mask->GetComponent<platform::Button>()) {
      connections_.push_back(button->onClick.Connect([this] { SmallCloseButtonHandler(); }));
    }
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(texts->LanguageChangedDelegate.Connect([this](Language) { UpdateTexts(); }));
  }
}

void TournamentShareResultsPanelScript::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void TournamentShareResultsPanelScript::Init(const std::string& shareString, bool isChallenge) {
  const std::vector<TournamentShare::Row> shared = TournamentShare::ReadShare(shareString);
  if (shared.empty()) return;
  isChallengeTournamentShare = isChallenge;
  SetTitle(isChallenge ? "CHALLENGE_TOURNAMENT_SHARE_RESULTS" : "TOURNAMENT_RESULTS");
  // The sharer's place: the first marked row, else the first row.
  auto marked = std::find_if(shared.begin(), shared.end(), [](const auto& r) { return r.highlight; });
  const TournamentShare::Row& place = marked != shared.end() ? *marked : shared.front();
  playerRank = place.member.rank;
  SetText(sharedPlayerName, platform::RichText::Escape(place.member.playerName));
  if (GameObject* holder = avatarRoot.Get()) {
    if (GameObject* old = avatarDisplay.Get()) GameObject::Destroy(old);
    GameObject* shown = TournamentHooks::Get().buildAvatar(holder, place.member, 0.9f,
                                                           PanelTemplates::kPanelSortingOrder);
    avatarDisplay = shown ? platform::Handle<GameObject>(shown) : platform::Handle<GameObject>();
  }
  const bool top = playerRank < 2;
  Show(crownSprite, top && !isChallenge);
  Show(skullCrownSprite, top && isChallenge);
  Show(undisputedWinGroup, top);
  Show(badge, !isChallenge);
  Show(challengeTournamentBadge, isChallenge);
  if (top) {
    SetText(undisputedWinCount, std::to_string(isChallenge ? place.challengeUndisputed : place.undisputed));
  } else {
    height = kHeight - kUndisputedGroupHeight;
  }
  BuildLeaderboardFromShare(shared);
  RunScrollToPlayer();
  UpdateTexts();
}

namespace {

constexpr platform::Color kMainColor{0.2f, 0.22f, 0.3f, 0.9f};
constexpr platform::Color kAlternateColor{0.26f, 0.28f, 0.38f, 0.9f};
constexpr float kRowWidth = 5.0f;
// The name's size at its largest (a name of ten characters or fewer).
constexpr float kNameFontSize = 0.15f;
constexpr int kNameFontLargestPoints = 38;

int CharacterCount(const std::string& text) {
  int count = 0;
  for (const unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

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

TournamentShareRowItem MakeRow(GameObject* content, int index, int layer) {
  TournamentShareRowItem item;
  const float y = -(static_cast<float>(index) + 0.5f) * TournamentShareResultsPanelScript::kRowHeight;
  GameObject* root = AddGroup(content, "Row" + std::to_string(index), {0, y, -0.01f});
  root->SetLayer(layer);
  item.root = root;
  auto* back = root->AddComponent<platform::Sprite>();
  back->size = {kRowWidth, TournamentShareResultsPanelScript::kRowHeight - 0.04f};
  back->color = index % 2 == 0 ? kMainColor : kAlternateColor;
  // Every part of a row on the panels' order, stacked by depth alone (background, highlight, then
  // the info group's texts, pictures and avatar): a panel opened over this one covers the row, and
  // the row's button takes no press through it.
  back->sortingOrder = PanelTemplates::kPanelSortingOrder;
  back->showName = false;
  item.background = back;
  GameObject* highlight = AddGroup(root, "Highlight", {0, 0, -0.01f});
  auto* glow = highlight->AddComponent<platform::Sprite>();
  glow->size = back->size;
  glow->color = {1.0f, 0.82f, 0.15f, 0.35f};
  glow->sortingOrder = PanelTemplates::kPanelSortingOrder;
  glow->showName = false;
  highlight->SetActive(false);
  item.highlight = highlight;
  GameObject* info = AddGroup(root, "Info", {0, 0, -0.02f});
  item.infoGroup = info;
  item.rankText = AddText(info, "Rank", {-2.15f, 0, -0.01f}, {0.6f, 0.3f}, 0.16f);
  item.nameText = AddText(info, "Name", {-0.25f, 0.09f, -0.01f}, {2.2f, 0.26f}, kNameFontSize);
  item.titleText = AddText(info, "Title", {-0.25f, -0.14f, -0.01f}, {2.2f, 0.2f}, 0.11f);
  auto* flag = AddGroup(info, "Country", {1.05f, 0, -0.01f})->AddComponent<platform::Sprite>();
  flag->size = {0.3f, 0.2f};
  flag->showName = false;
  flag->sortingOrder = PanelTemplates::kPanelSortingOrder;
  item.countrySprite = flag;
  GameObject* stage = AddGroup(info, "Stage", {0, 0, -0.01f});
  item.stageRoot = stage;
  auto* icon = AddGroup(stage, "Icon", {1.5f, 0, 0})->AddComponent<platform::Sprite>();
  icon->SetCollection(platform::SpriteCollection::Get("StageIconCollection"));
  icon->size = {0.34f, 0.34f};
  icon->showName = false;
  icon->sortingOrder = PanelTemplates::kPanelSortingOrder;
  item.stageSprite = icon;
  item.stageText = AddText(stage, "Text", {2.1f, 0, 0}, {0.8f, 0.3f}, 0.15f);
  auto* tap = root->AddComponent<platform::Button>();
  tap->hitSize = back->size;
  item.button = tap;
  for (const auto* text : {&item.rankText, &item.nameText, &item.titleText, &item.stageText}) {
    if (RichTextLabel* label = text->Get()) label->label()->sortingOrder = PanelTemplates::kPanelSortingOrder;
  }
  return item;
}

}  // namespace

void TournamentShareResultsPanelScript::BuildLeaderboardFromShare(const std::vector<TournamentShare::Row>& shared) {
  GameObject* content = listContent.Get();
  for (TournamentShareRowItem& item : rowItems) {
    if (GameObject* root = item.root.Get()) GameObject::Destroy(root);
  }
  rowItems.clear();
  shownRows.clear();
  highlightedRow = -1;
  std::string highlightCode;
  for (const auto& r : shared) {
    if (r.highlight) highlightCode = r.member.playerID;
  }
  int firsts = 0;
  for (const auto& r : shared) firsts += r.member.rank == 1 ? 1 : 0;
  const int count = std::max(static_cast<int>(shared.size()), kExpectedDefaultCount);
  for (int i = 0; i < count; ++i) {
    const bool filled = i < static_cast<int>(shared.size());
    TournamentShareRowItem item = content ? MakeRow(content, i, content->layer()) : TournamentShareRowItem();
    if (!filled) {
      Show(item.infoGroup, false);
      rowItems.push_back(std::move(item));
      continue;
    }
    const ClanMember& member = shared[static_cast<size_t>(i)].member;
    const bool crown = i == 0 && firsts == 1;
    std::string line = TournamentShare::RowText(member);
    if (crown) line += " <sprite name=crown>";
    const bool mine = !highlightCode.empty() && member.playerID == highlightCode;
    if (mine) {
      highlightedRow = i;
      line = std::string(kHighlight) + line + "</color>";
    }
    shownRows.push_back(std::move(line));
    item.playerID = member.playerID;
    item.info = member;
    item.title = TitleText(member.playerTitle);
    SetText(item.rankText, std::to_string(member.rank) + (crown ? "<sprite name=crown>" : ""));
    // Another player's name: shown as typed, never read as markup.
    SetText(item.nameText, platform::RichText::Escape(member.playerName));
    if (RichTextLabel* name = item.nameText.Get()) {
      name->label()->fontSize = kNameFontSize * static_cast<float>(NameFontPoints(CharacterCount(member.playerName))) /
                                static_cast<float>(kNameFontLargestPoints);
    }
    SetText(item.titleText, item.title);
    const std::string row = TournamentShare::RowText(member);
    SetText(item.stageText, row.substr(row.rfind("   ") + 3));
    if (platform::Sprite* flag = item.countrySprite.Get()) {
      flag->gameObject()->SetActive(!member.countryCode.empty());
      if (!member.countryCode.empty()) flag->SetSprite("CountryFlag_" + member.countryCode);
    }
    if (platform::Sprite* icon = item.stageSprite.Get()) {
      const int stage = std::max(1, static_cast<int>(member.stageCount));
      const BackgroundModel* backgrounds = BackgroundModel::instance();
      icon->SetSprite(isChallengeTournamentShare ? BackgroundModel::GetCTStageIconName(stage)
                      : backgrounds ? backgrounds->GetStageIconName(stage, CharacterType::ZezadEvudiz, true)
                                    : std::string());
    }
    if (platform::Button* tap = item.button.Get()) {
      platform::Handle<TournamentShareResultsPanelScript> self(this);
      tap->onClick.ConnectForever([self, i] {
        if (TournamentShareResultsPanelScript* panel = self.Get()) panel->OpenRowProfile(i);
      });
    }
    Show(item.highlight, mine);
    if (GameObject* info = item.infoGroup.Get()) {
      if (GameObject* avatar = TournamentHooks::Get().buildAvatar(info, member, 0.46f,
                                                                  PanelTemplates::kPanelSortingOrder)) {
        avatar->transform()->SetLocalPosition({-1.6f, 0, -0.02f});
        item.avatar = avatar;
      }
    }
    rowItems.push_back(std::move(item));
  }
  if (content) {
    if (auto* rect = content->GetComponent<platform::RectTransform>()) {
      rect->sizeDelta.y = std::max(kListHeight, static_cast<float>(count) * kRowHeight);
      rect->Apply();
    }
  }
  // The list opens at its top.
  if (platform::ScrollView* view = scroll.Get()) {
    view->StopMovement();
    view->SetVerticalNormalizedPosition(1.0f);
  }
}

int TournamentShareResultsPanelScript::NameFontPoints(int nameLength) {
  if (nameLength >= 15) return 21;
  if (nameLength == 14) return 29;
  if (nameLength >= 11) return 31;
  return kNameFontLargestPoints;
}

void TournamentShareResultsPanelScript::OpenRowProfile(int row) {
  if (row < 0 || row >= static_cast<int>(rowItems.size())) return;
  const TournamentShareRowItem& item = rowItems[static_cast<size_t>(row)];
  if (!item.info) return;
  if (item.info->playerID.empty()) {
    platform::LogError("Tournaments", "clanMemberData not instantiated");
    return;
  }
  PlayTap();
  ClanHooks::Get().openMemberProfile(*item.info, false, false);
}

float TournamentShareResultsPanelScript::ScrollPositionForRow(int row) const {
  const float total = static_cast<float>(rowItems.size()) * kRowHeight;
  const float room = total - kListHeight;
  if (row < 0 || room <= 0) return 1.0f;
  // The row's middle in the middle of the visible list, within the list's ends.
  const float fromTop = (static_cast<float>(row) + 0.5f) * kRowHeight - kListHeight / 2;
  return 1.0f - std::clamp(fromTop / room, 0.0f, 1.0f);
}

void TournamentShareResultsPanelScript::RunScrollToPlayer() {
  if (highlightedRow < 0) return;
  StartRoutine([](TournamentShareResultsPanelScript* self) -> platform::Routine {
    co_await platform::EndOfFrame{};
    platform::ScrollView* view = self->scroll.Get();
    if (!view) co_return;
    view->interactable = false;
    view->StopMovement();
    view->SetVerticalNormalizedPosition(self->ScrollPositionForRow(self->highlightedRow));
    view->interactable = true;
  }(this));
}

void TournamentShareResultsPanelScript::UpdateTexts() {
  SetText(rankDescText, LocalizationModel::GetLocalizedStringFormat(
                            "TOURNAMENT_FINISHED_AT_RANK", std::to_string(playerRank == 0 ? 1 : playerRank)));
  SetText(undisputedWinText, L("TOURNAMENT_PREVIOUS_UNDISPUTED_WIN"));
  SetText(rankColText, L("RANK"));
  SetText(nameColText, L("NAME"));
  SetText(stageColText, L("STAGE"));
}

namespace {

platform::Button* CloseButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                              platform::Vector2 size, const std::string& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, kGray);
  clan_ui::FitCaption(go);
  if (auto* text = go->GetComponentInChildren<RichTextLabel>()) text->SetText(caption);
  return go->GetComponent<platform::Button>();
}

// A mark drawn as its tinted box.
GameObject* Mark(GameObject* parent, const std::string& name, platform::Vector3 at, platform::Color tint) {
  GameObject* go = AddGroup(parent, name, at);
  auto* look = go->AddComponent<platform::Sprite>();
  look->size = {0.5f, 0.5f};
  look->color = tint;
  look->showName = false;
  // In front of the avatar by depth, on the panels' order.
  look->sortingOrder = PanelTemplates::kPanelSortingOrder;
  go->SetActive(false);
  return go;
}

GameObject* BuildShareResultsPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TournamentShareResultsPanel", parent);
  auto* panel = root->AddComponent<TournamentShareResultsPanelScript>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.size = {5.8f, TournamentShareResultsPanelScript::kHeight};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->avatarRoot = AddGroup(box, "Avatar", {-1.9f, 3.4f, -0.1f});
  panel->crownSprite = Mark(box, "Crown", {-1.9f, 4.0f, -0.2f}, kGold);
  panel->skullCrownSprite = Mark(box, "SkullCrown", {-1.9f, 4.0f, -0.2f}, kPurple);
  panel->badge = Mark(box, "Badge", {2.2f, 3.4f, -0.1f}, kGold);
  panel->challengeTournamentBadge = Mark(box, "ChallengeBadge", {2.2f, 3.4f, -0.1f}, kPurple);
  panel->sharedPlayerName = AddText(box, "SharedPlayer", {0.2f, 3.6f, -0.1f}, {3.4f, 0.34f}, 0.2f);
  panel->rankDescText = AddText(box, "RankDescription", {0.2f, 3.2f, -0.1f}, {3.4f, 0.3f}, 0.16f);
  GameObject* undisputed = AddGroup(box, "UndisputedWins", {0, 2.6f, 0});
  panel->undisputedWinGroup = undisputed;
  panel->undisputedWinText = AddText(undisputed, "Label", {-0.6f, 0, -0.1f}, {3.0f, 0.3f}, 0.16f);
  panel->undisputedWinCount = AddText(undisputed, "Count", {1.6f, 0, -0.1f}, {1.0f, 0.3f}, 0.2f);
  undisputed->SetActive(false);
  panel->rankColText = AddText(box, "RankHeader", {-2.2f, 2.1f, -0.1f}, {1.0f, 0.28f}, 0.15f);
  panel->nameColText = AddText(box, "NameHeader", {-0.2f, 2.1f, -0.1f}, {2.4f, 0.28f}, 0.15f);
  panel->stageColText = AddText(box, "StageHeader", {2.0f, 2.1f, -0.1f}, {1.2f, 0.28f}, 0.15f);
  // The rows scroll under the column heads.
  GameObject* scroll = AddGroup(box, "Scroll", {0, 1.85f - TournamentShareResultsPanelScript::kListHeight / 2, -0.1f});
  auto* viewport = scroll->AddComponent<platform::RectTransform>();
  viewport->sizeDelta = {5.2f, TournamentShareResultsPanelScript::kListHeight};
  auto* view = scroll->AddComponent<platform::ScrollView>();
  view->hitSize = viewport->sizeDelta;
  view->movementType = platform::ScrollView::MovementType::Clamped;
  GameObject* list = AddGroup(scroll, "List");
  auto* content = list->AddComponent<platform::RectTransform>();
  content->pivot = {0.5f, 1.0f};
  content->anchorMin = content->anchorMax = {0.5f, 1.0f};
  content->sizeDelta = viewport->sizeDelta;
  view->content = content;
  view->viewport = viewport;
  panel->scroll = view;
  panel->listContent = list;
  panel->upperCloseButton = CloseButton(box, "UpperClose", {2.5f, 4.3f, -0.1f}, {0.5f, 0.5f}, "X");
  panel->lowerCloseButton = CloseButton(box, "LowerClose", {0, -4.2f, -0.1f}, {2.2f, 0.6f}, L("OK"));
  return root;
}

const platform::TemplateRegistration kShare(TournamentShareResultsPanelScript::kTemplatePath,
                                            &BuildShareResultsPanel);

}  // namespace

TournamentShareResultsPanelScript* PanelFactory::CreateTournamentShareResults(const std::string& shareString,
                                                                              bool isChallenge) {
  return Open<TournamentShareResultsPanelScript>(
      {.path = TournamentShareResultsPanelScript::kTemplatePath, .title = "TOURNAMENT_RESULTS"},
      [&shareString, isChallenge](TournamentShareResultsPanelScript& panel) {
        panel.Init(shareString, isChallenge);
      });
}
