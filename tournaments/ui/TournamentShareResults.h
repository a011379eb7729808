#pragma once
// A tournament's results shared to the clan chat: the message a finished leaderboard posts (one
// object per row, the sharer's own row marked) and the screen a clanmate opens from its card,
// with the sharer's place, the rows and the undisputed wins. A share comes from another
// player's device: every value is type-checked, the rows are capped and the names shown as typed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "tournaments/ui/TournamentLeaderboardList.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

namespace TournamentShare {

// A share carries at most this many rows, and no more are read from one.
constexpr size_t kMaxRows = 20;

struct Row {
  ClanMember member;
  bool highlight = false;
  int undisputed = 0;
  int challengeUndisputed = 0;
};

// The share of a board (the "leaderboard" rows of the server's answer): its first rows up to the
// cap, the own row (by `ownCode`) taking the last place when it stands further down. The own
// row is marked and carries `own`'s title, look and undisputed wins when given.
std::string SharableMessage(const platform::Json& board, const std::string& ownCode,
                            const ClanMember* own);
// A board's rows (the server's "leaderboard") as records, with the looks the server keeps.
std::vector<ClanMember> BoardRows(const platform::Json& board);
// The same of a board's rows as records (the challenge tournament's).
std::string SharableMessage(const std::vector<ClanMember>& rows, const std::string& ownCode,
                            const ClanMember* own);
// The rows of a share in its order; none when the text is not a JSON array. A value of the
// wrong type reads as its default (logged), a row that is no object is skipped.
std::vector<Row> ReadShare(const std::string& share);
// A row as the lists show it: rank, the name as typed, and the stage (at least 1) after the
// honour level in Roman numerals when it has one.
std::string RowText(const ClanMember& member);
// Asks first, then posts `message` to the clan chat under a screen block; a failure says so.
void ConfirmAndPost(std::function<std::string()> message, bool isChallenge);

}  // namespace TournamentShare

class TournamentShareResultsPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Tournaments/TournamentShareResultsPanel";
  static constexpr float kHeight = 9.4f;
  static constexpr float kUndisputedGroupHeight = 0.8f;
  // The list shows at least this many rows, empty ones after the players.
  static constexpr int kExpectedDefaultCount = 10;
  static constexpr float kRowHeight = 0.56f;
  static constexpr float kListHeight = 4.6f;

  int playerRank = 0;
  bool isChallengeTournamentShare = false;
  // The shared standings' list, its scroll view and its rows, in order.
  platform::Handle<TournamentLeaderboardListScript> leaderboardScript;
  platform::Handle<platform::ScrollView> scroll;
  std::vector<TournamentShareRowItem> rowItems;
  platform::Handle<platform::GameObject> badge, challengeTournamentBadge, crownSprite,
      skullCrownSprite, undisputedWinGroup, bottomCloseMask;
  // The sharer's avatar in its frame, under its holder.
  platform::Handle<platform::GameObject> avatarRoot, avatarDisplay;
  platform::Handle<RichTextLabel> sharedPlayerName, undisputedWinCount, rankDescText,
      undisputedWinText, rankColText, nameColText, stageColText;
  platform::Handle<platform::Button> upperCloseButton, lowerCloseButton;

  // What the screen shows now: the rows' texts, the highlighted row (-1: none), the height.
  std::vector<std::string> shownRows;
  int highlightedRow = -1;
  float height = kHeight;

  void Init(const std::string& shareString, bool isChallenge);
  void UpdateTexts();
  // Rebuilds the rows from the shared ones; the sharer's (last marked) row is highlighted.
  void BuildLeaderboardFromShare(const std::vector<TournamentShare::Row>& shared);
  // At the end of the frame, scrolls the highlighted row into the middle of the list.
  void RunScrollToPlayer();
  // Where the list rests for the highlighted row: 1 the top, 0 the bottom.
  float ScrollPositionForRow(int row) const;
  // A row's tap: its player's profile (the player's own from the local record); an empty row
  // opens nothing.
  void OpenRowProfile(int row);
  // The name's size by the length of the shown name (in characters): long names shrink.
  static int NameFontPoints(int nameLength) { return TournamentLeaderboardListScript::NameFontPoints(nameLength); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
TournamentShareResultsPanelScript* CreateTournamentShareResults(const std::string& shareString,
                                                                bool isChallenge);
}  // namespace PanelFactory
