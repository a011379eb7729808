/*
 * Turns a tournament board into a JSON text for the clan chat, reads such a text back into rows,
 * and builds the panel that shows them. On the way out, SharableMessage picks the rows and
 * ConfirmAndPost sends the text once the player agrees. On the way in,
 * CreateTournamentShareResults opens the panel from its registered template and hands the text to
 * Init, which reads it with ReadShare, picks the sharer's place and fills the list. Server rows
 * and shared rows go through the same tolerant number and look-name readers, so a bad value
 * becomes a default instead of an error. Init must store the rank and the kind of tournament
 * before the list and the texts are made from them.
 */
#include "tournaments/ui/TournamentShareResults.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <optional>

#include "tournaments/ui/TournamentScreens.h"
#include "platform/gfx/Sprite.h"
#include "clan/ClanController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanTypes.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/RichText.h"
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
// This and the purple tint the boxes of marks whose picture isn't found: gold for the regular
// tournament's, purple for the challenge's.
constexpr platform::Color kGold{1.0f, 0.82f, 0.15f, 1};
constexpr platform::Color kPurple{0.55f, 0.25f, 0.7f, 1};

// A value of the key's own type, else the default; a value of another type is logged.
int Whole(const Json& o, const char* key) {
  auto it = o.find(key);
  // A missing or null value is an ordinary 0 and isn't logged; only a value of another type is.
  if (it == o.end() || it->is_null()) return 0;
  if (it->is_number_integer()) {
    const long long v = it->get<long long>();
    // Clamped while still 64 bits wide, so 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number.
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  }
  if (it->is_number_float() && std::isfinite(it->get<double>())) {
    // The cast drops the fraction, 3.9 giving 3. Casting a NaN or a number outside the int range
    // would be undefined, hence the finite test and the clamp before it.
    return static_cast<int>(std::clamp(it->get<double>(), double{INT_MIN}, double{INT_MAX}));
  }
  platform::LogWarning(kLog, std::string("a shared result's ") + key + " is not a number");
  return 0;
}

// Unlike Whole, this logs a missing key too, so ReadShare asks contains() first for the looks,
// which a share may leave out.
std::string Text(const Json& o, const char* key) {
  auto it = o.find(key);
  if (it != o.end() && it->is_string()) return it->get<std::string>();
  platform::LogWarning(kLog, std::string("a shared result has no text ") + key);
  return "";
}

// Only a JSON true counts: 1, "true" and a missing key all read as false, without a log line.
bool Flag(const Json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_boolean() && it->get<bool>();
}

// A look's name is drawn as a sprite name: letters, digits and underscores only.
std::string LookName(const std::string& name) {
  // "Avatar7" passes; an empty name, one of 65 characters or "../../etc" becomes "None".
  const bool plain = !name.empty() && name.size() <= 64 &&
                     std::all_of(name.begin(), name.end(), [](unsigned char c) {
                       // The parameter is an unsigned char because isalnum is undefined for
                       // negative values, which bytes beyond ASCII can be in a plain char.
                       return std::isalnum(c) || c == '_';
                     });
  return plain ? name : "None";
}

// A row of the share; the sharer's own row takes the title, looks and wins of their record.
Json ShareObject(const ClanMember& row, bool own, const ClanMember* record) {
  // Only the title and looks come from the record. Rank, name, stage, flag and honour stay the
  // board's, and the sharer's row keeps the board's looks too when no record is given.
  const ClanMember& looks = own && record ? *record : row;
  Json o = Json::object();
  o["ID"] = row.playerID;
  o["rank"] = row.rank;
  o["name"] = row.playerName;
  o["title"] = looks.playerTitle;
  // Board rows hold the stage in currentStage, but ReadShare puts it into stageCount, the field
  // RowText prints.
  o["stage"] = row.currentStage;
  o["flag"] = row.countryCode;
  o["avatarID"] = LookName(looks.avatarID);
  o["frameID"] = LookName(looks.frameID);
  o["honour"] = row.honourAmount;
  o["highlight_player"] = own;
  // Without a record the win counts are left out rather than written as 0, and the reader then
  // keeps its own defaults.
  if (own && record) {
    o["undisputed_count"] = record->undisputedCount;
    o["challenge_undisputed_count"] = record->challengeTournamentUndisputedCount;
  }
  return o;
}

// A row of the server's regular board, with the looks the server keeps for the player.
ClanMember BoardRow(const Json& entry) {
  ClanMember row;
  // Falls back silently, unlike Text: a server row may lack any of these.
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
  // A missing avatar becomes "Avatar1", but one that is present with other characters in it
  // becomes "None".
  row.avatarID = LookName(text("current_avatar", "Avatar1"));
  row.frameID = LookName(text("avatar_frame_id", "None"));
  return row;
}

}  // namespace

// ---- the message ----

std::vector<ClanMember> TournamentShare::BoardRows(const Json& board) {
  // Anything but a list gives no rows. Entries that aren't records are skipped, so a row's index
  // can differ from its index on the board.
  std::vector<ClanMember> rows;
  if (board.is_array()) {
    for (const Json& entry : board) {
      if (entry.is_object()) rows.push_back(BoardRow(entry));
    }
  }
  return rows;
}

std::string TournamentShare::SharableMessage(const Json& board, const std::string& ownCode,
                                             const ClanMember* own) {
  return SharableMessage(BoardRows(board), ownCode, own);
}

std::string TournamentShare::SharableMessage(const std::vector<ClanMember>& rows,
                                             const std::string& ownCode, const ClanMember* own) {
  Json out = Json::array();
  // An empty code matches nobody; otherwise every row without a player code would be marked as the
  // sharer's.
  auto isOwn = [&ownCode](const ClanMember& m) { return !ownCode.empty() && m.playerID == ownCode; };
  const size_t kept = std::min(rows.size(), kMaxRows);
  for (size_t i = 0; i < kept; ++i) {
    // The sharer stands further down: their row takes the last place.
    if (i + 1 == kept && kept < rows.size() && !isOwn(rows[i])) {
      // Only the rows past the cut are searched. With 25 rows and the sharer 23rd, the twentieth
      // place takes row 23. A sharer among the first nineteen isn't found here, and the usual row
      // follows.
      auto mine = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end(), isOwn);
      if (mine != rows.end()) {
        out.push_back(ShareObject(*mine, true, own));
        // Skips the push below, which would add the replaced row as well and go one over the cap.
        break;
      }
    }
    out.push_back(ShareObject(rows[i], isOwn(rows[i]), own));
  }
  // A board without rows gives an empty list, which Init later treats as nothing to show.
  return out.dump();
}

std::vector<TournamentShare::Row> TournamentShare::ReadShare(const std::string& share) {
  std::vector<Row> rows;
  // With exceptions turned off, broken text gives a value that isn't an array, so the check below
  // catches it along with valid JSON of another kind.
  const Json parsed = Json::parse(share, nullptr, false);
  if (!parsed.is_array()) {
    // An empty share is dropped quietly; any other text that isn't a list is logged.
    if (!share.empty()) platform::LogError(kLog, "a shared result is not a list");
    return rows;
  }
  for (const Json& o : parsed) {
    // Counts the rows accepted so far, not the entries seen, so skipped entries use up no places.
    // The break also keeps the warning to one per share.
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
    // A missing avatar goes in as an empty name and comes out as "None". The filter runs here
    // again because the text may not have been written by ShareObject.
    row.member.avatarID = LookName(o.contains("avatarID") ? Text(o, "avatarID") : "");
    row.member.frameID = LookName(o.contains("frameID") ? Text(o, "frameID") : "");
    row.member.honourAmount = Whole(o, "honour");
    row.highlight = Flag(o, "highlight_player");
    // Absent counts leave the row's default in place.
    if (o.contains("undisputed_count")) row.undisputed = Whole(o, "undisputed_count");
    if (o.contains("challenge_undisputed_count")) {
      row.challengeUndisputed = Whole(o, "challenge_undisputed_count");
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string TournamentShare::RowText(const ClanMember& member) {
  // A stage of 0, which is also what an unreadable one becomes, shows as 1.
  const int stage = std::max(1, static_cast<int>(member.stageCount));
  std::string stageText = std::to_string(stage);
  // Honour stands before the stage: honour 3 at stage 250 gives "III - 250", and honour 0 gives
  // just "250".
  if (member.honourAmount >= 1) stageText = ZVTool::GetRomanNumerals(member.honourAmount) + " - " + stageText;
  // Another player's name: shown as typed, never read as markup.
  return std::to_string(member.rank) + ". " + platform::RichText::Escape(member.playerName) + "   " +
         stageText;
}

// Takes a function instead of a finished text, and calls it only after the player confirms, so the
// message holds the board as it is at that moment and a refusal costs nothing.
void TournamentShare::ConfirmAndPost(std::function<std::string()> message, bool isChallenge) {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  panels->CreateConfirmationPanel(
      "CLAN_CHAT_SHARE_TOURNAMENT_CONFIRMATION_TITLE", "CLAN_CHAT_SHARE_TOURNAMENT_CONFIRMATION_DESC",
      [message = std::move(message), isChallenge](PanelScript*) {
        // Looked up on confirmation rather than when the question is opened, so no pointer is held
        // while the panel waits for an answer.
        ClanController* clans = ClanController::instance();
        if (!clans || !message) return;
        const int blocker = ScreenBlocker::Add(true, 0.5f);
        clans->ClanPostMessage(
            message(), isChallenge ? ClanMessageType::ATResultsShare : ClanMessageType::TournamentResultsShare,
            [blocker](bool success) {
              // Removed before the result is looked at; a failed post would otherwise leave the
              // screen blocked.
              ScreenBlocker::Remove(blocker);
              if (success) return;
              if (PanelModel* p = PanelModel::instance()) p->CreateAlertPanel("OOPS", "ERROR_GENERIC");
            });
      });
}

// ---- the screen ----

void TournamentShareResultsPanelScript::Start() {
  PanelScript::Start();
  // Both buttons and the mask below end in the same handler. Each is optional, and a missing one
  // is simply not connected.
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
  // The handlers capture this panel, so their connections are let go before the base class tears
  // down.
  connections_.clear();
  PanelScript::OnDestroy();
}

void TournamentShareResultsPanelScript::Init(const std::string& shareString, bool isChallenge) {
  const std::vector<TournamentShare::Row> shared = TournamentShare::ReadShare(shareString);
  // An unreadable or empty share leaves the panel as it was built. The return also guards front()
  // below, which needs at least one row.
  if (shared.empty()) return;
  // Stored before the list is built, since BuildLeaderboardFromShare reads it.
  isChallengeTournamentShare = isChallenge;
  SetTitle(isChallenge ? "CHALLENGE_TOURNAMENT_SHARE_RESULTS" : "TOURNAMENT_RESULTS");
  // The sharer's place: the first marked row, else the first row.
  auto marked = std::find_if(shared.begin(), shared.end(), [](const auto& r) { return r.highlight; });
  const TournamentShare::Row& place = marked != shared.end() ? *marked : shared.front();
  playerRank = place.member.rank;
  // Another player's name, escaped for the same reason as in RowText.
  SetText(sharedPlayerName, platform::RichText::Escape(place.member.playerName));
  if (GameObject* holder = avatarRoot.Get()) {
    // A second Init replaces the avatar instead of putting another on top of it.
    if (GameObject* old = avatarDisplay.Get()) GameObject::Destroy(old);
    GameObject* shown = TournamentHooks::Get().buildAvatar(holder, place.member, 0.9f,
                                                           PanelTemplates::kPanelSortingOrder);
    // If no avatar was built, the handle is emptied so that it doesn't keep pointing at the
    // destroyed one.
    avatarDisplay = shown ? platform::Handle<GameObject>(shown) : platform::Handle<GameObject>();
  }
  // Rank 0 counts as first along with rank 1, in step with UpdateTexts, which prints 0 as 1.
  const bool top = playerRank < 2;
  Show(crownSprite, top && !isChallenge);
  Show(skullCrownSprite, top && isChallenge);
  Show(undisputedWinGroup, top);
  Show(badge, !isChallenge);
  Show(challengeTournamentBadge, isChallenge);
  if (top) {
    // The two kinds of tournament keep separate win counts, and only the one that matches the
    // share is shown.
    SetText(undisputedWinCount, std::to_string(isChallenge ? place.challengeUndisputed : place.undisputed));
  } else {
    // The wins group is hidden below the first place, so its height is taken off the panel's.
    height = kHeight - kUndisputedGroupHeight;
  }
  BuildLeaderboardFromShare(shared);
  // Needs the rows and the highlight that the call before it has set.
  RunScrollToPlayer();
  UpdateTexts();
}

void TournamentShareResultsPanelScript::BuildLeaderboardFromShare(const std::vector<TournamentShare::Row>& shared) {
  TournamentLeaderboardListScript* list = leaderboardScript.Get();
  if (!list) return;
  std::vector<ClanMember> members;
  std::string highlightCode;
  for (const auto& r : shared) {
    members.push_back(r.member);
    if (r.highlight) highlightCode = r.member.playerID;
  }
  list->RefreshLeaderboard(members, isChallengeTournamentShare);
  // The row is found by player code, not by index, and only after the refresh has made the rows. A
  // marked row without an ID leaves the code empty, and then nothing is highlighted.
  list->HighlightPlayer([&highlightCode](const ClanMember& m) {
    return !highlightCode.empty() && m.playerID == highlightCode;
  });
  // The panel's copies of the list's state are taken last, so they include the highlight just
  // made.
  rowItems = list->rowItems;
  shownRows = list->shownRows;
  highlightedRow = list->highlightedRow;
}

void TournamentShareResultsPanelScript::OpenRowProfile(int row) {
  if (TournamentLeaderboardListScript* list = leaderboardScript.Get()) list->OpenRowProfile(row);
}

float TournamentShareResultsPanelScript::ScrollPositionForRow(int row) const {
  const TournamentLeaderboardListScript* list = leaderboardScript.Get();
  // Without a list the answer is 1.
  return list ? list->ScrollPositionForRow(row) : 1.0f;
}

void TournamentShareResultsPanelScript::RunScrollToPlayer() {
  if (TournamentLeaderboardListScript* list = leaderboardScript.Get()) list->RunScrollToPlayer();
}

void TournamentShareResultsPanelScript::UpdateTexts() {
  // Works from the stored rank alone, because a language change calls this again long after the
  // share was read.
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
  KeepCaptionToFace(go, size);
  if (auto* text = go->GetComponentInChildren<RichTextLabel>()) text->SetText(caption);
  return go->GetComponent<platform::Button>();
}

// A mark wearing its picture; without the art, its tinted box.
GameObject* Mark(GameObject* parent, const std::string& name, platform::Vector3 at, platform::Color tint,
                 const char* collection, const char* frame) {
  GameObject* go = AddGroup(parent, name, at);
  auto* look = go->AddComponent<platform::Sprite>();
  look->size = {0.5f, 0.5f};
  // White leaves the picture's own colours unchanged; the tint is used only if the frame isn't
  // found.
  look->color = look->SetSprite(platform::SpriteCollection::Get(collection), frame) ? platform::Color::White() : tint;
  look->showName = false;
  // In front of the avatar by depth, on the panels' order.
  look->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // Marks start hidden, and Init turns on those that fit the rank and the kind of tournament.
  go->SetActive(false);
  return go;
}

GameObject* BuildShareResultsPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TournamentShareResultsPanel", parent);
  auto* panel = root->AddComponent<TournamentShareResultsPanelScript>();
  PanelTemplates::Parts parts;
  // No yes or no button: the panel is only read, and its own two buttons close it.
  parts.yesButton = false;
  parts.noButton = false;
  // Its own upper close button stands in the corner: the frame's cross would be a second one.
  parts.smallClose = false;
  parts.size = {5.8f, TournamentShareResultsPanelScript::kHeight};
  PanelTemplates::BuildFrame(root, panel, parts);
  // Read after BuildFrame, because all the parts below hang from this box.
  GameObject* box = panel->panelGO.Get();
  panel->avatarRoot = AddGroup(box, "Avatar", {-1.9f, 3.4f, -0.1f});
  // The two crowns share one spot, as do the two badges further down; Init never shows both of a
  // pair.
  panel->crownSprite = Mark(box, "Crown", {-1.9f, 4.0f, -0.2f}, kGold, "InlineIconCollection", "crown");
  panel->skullCrownSprite =
      Mark(box, "SkullCrown", {-1.9f, 4.0f, -0.2f}, kPurple, "ProfileCollection", "ChallengeTournamentUndisputed");
  panel->badge = Mark(box, "Badge", {2.2f, 3.4f, -0.1f}, kGold, "ClanCollection", "iconTournamentShare");
  panel->challengeTournamentBadge =
      Mark(box, "ChallengeBadge", {2.2f, 3.4f, -0.1f}, kPurple, "ChallengeTournamentCollection", "CTiconActive");
  panel->sharedPlayerName = AddText(box, "SharedPlayer", {0.2f, 3.6f, -0.1f}, {3.4f, 0.34f}, 0.2f);
  panel->rankDescText = AddText(box, "RankDescription", {0.2f, 3.2f, -0.1f}, {3.4f, 0.3f}, 0.16f);
  // A group of its own, so one switch hides the label and the count together.
  GameObject* undisputed = AddGroup(box, "UndisputedWins", {0, 2.6f, 0});
  panel->undisputedWinGroup = undisputed;
  panel->undisputedWinText = AddText(undisputed, "Label", {-0.6f, 0, -0.1f}, {3.0f, 0.3f}, 0.16f);
  panel->undisputedWinCount = AddText(undisputed, "Count", {1.6f, 0, -0.1f}, {1.0f, 0.3f}, 0.2f);
  undisputed->SetActive(false);
  // The heads stand in one line at 2.1. The list below is centred at 1.85 less half its height, so
  // its top edge stays at 1.85 when kListHeight changes.
  panel->rankColText = AddText(box, "RankHeader", {-2.2f, 2.1f, -0.1f}, {1.0f, 0.28f}, 0.15f);
  panel->nameColText = AddText(box, "NameHeader", {-0.2f, 2.1f, -0.1f}, {2.4f, 0.28f}, 0.15f);
  panel->stageColText = AddText(box, "StageHeader", {2.0f, 2.1f, -0.1f}, {1.2f, 0.28f}, 0.15f);
  // The rows scroll under the column heads.
  TournamentLeaderboardListScript* list = TournamentLeaderboardListScript::Build(
      box, "Scroll", {0, 1.85f - TournamentShareResultsPanelScript::kListHeight / 2, -0.1f},
      {5.2f, TournamentShareResultsPanelScript::kListHeight});
  panel->leaderboardScript = list;
  panel->scroll = list->scroll;
  // Set in 0.35 from the right and top edges, which puts x at 2.9 - 0.35 = 2.55. The 5.8 repeats
  // the width given to the frame, so both must change together.
  panel->upperCloseButton = CloseButton(box, "UpperClose", {5.8f / 2 - 0.35f, TournamentShareResultsPanelScript::kHeight / 2 - 0.35f, -0.1f},
                                        {0.5f, 0.5f}, "X");
  // Worn as the interface's close cross, like every panel's.
  if (platform::Button* close = panel->upperCloseButton.Get()) {
    auto* face = close->GetComponent<platform::Sprite>();
    face->SetSprite(platform::SpriteCollection::Get("UICollection"), "closeX");
    face->sliceFrame = true;
    face->color = platform::Color::White();
    // The picture is already a cross, so the "X" caption is switched off to avoid drawing two.
    if (auto* cross = close->GetComponentInChildren<RichTextLabel>()) cross->gameObject()->SetActive(false);
  }
  panel->lowerCloseButton = CloseButton(box, "LowerClose", {0, -4.2f, -0.1f}, {2.2f, 0.6f}, L("OK"));
  return root;
}

// Ties the builder to the template path; CreateTournamentShareResults opens the panel by that same
// path.
const platform::TemplateRegistration kShare(TournamentShareResultsPanelScript::kTemplatePath,
                                            &BuildShareResultsPanel);

}  // namespace

// The plain title stands until Init has read the share and set the one for its kind of tournament.
TournamentShareResultsPanelScript* PanelFactory::CreateTournamentShareResults(const std::string& shareString,
                                                                              bool isChallenge) {
  return Open<TournamentShareResultsPanelScript>(
      {.path = TournamentShareResultsPanelScript::kTemplatePath, .title = "TOURNAMENT_RESULTS"},
      [&shareString, isChallenge](TournamentShareResultsPanelScript& panel) {
        panel.Init(shareString, isChallenge);
      });
}
