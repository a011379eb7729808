#pragma once
// The ranked list of a tournament's players as rows: rank (a crown for a sole winner), avatar,
// name with title, country, stage with the honour level, the player's own row highlighted and
// scrolled into view, each filled row opening its player's profile. The regular and challenge
// boards and the shared results show their players through it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "ui/RichTextLabel.h"

// A row of the list; a row without a player shows only its background.
struct TournamentShareRowItem {
  platform::Handle<platform::GameObject> root, infoGroup, highlight, avatar, stageRoot, crown;
  platform::Handle<platform::Sprite> background, countrySprite, stageSprite;
  platform::Handle<RichTextLabel> rankText, nameText, titleText, stageText;
  // A filled row's tap opens its player's profile.
  platform::Handle<platform::Button> button;
  std::optional<ClanMember> info;
  // The player shown; empty for a row that fills the list to its least length.
  std::string playerID;
  std::string title;  // the title's text as shown, empty without one
};

class TournamentLeaderboardListScript : public platform::Component {
 public:
  // The list draws at least this many rows, empty ones after the players.
  static constexpr int kExpectedDefaultCount = 10;
  static constexpr float kRowHeight = 0.56f;

  float rowWidth = 5.0f;
  float listHeight = 4.6f;
  bool isChallenge = false;
  platform::Handle<platform::ScrollView> scroll;
  platform::Handle<platform::GameObject> listContent;
  std::vector<TournamentShareRowItem> rowItems;
  // Each filled row as a line (rank, escaped name, stage; a crown mark, the own row coloured).
  std::vector<std::string> shownRows;
  int highlightedRow = -1;

  // A list of `size` at `at` under `parent`, its rows on the panels' order.
  static TournamentLeaderboardListScript* Build(platform::GameObject* parent, const std::string& name,
                                                platform::Vector3 at, platform::Vector2 size);
  // Rebuilds the rows from the records in order; the list opens at its top.
  void RefreshLeaderboard(const std::vector<ClanMember>& rows, bool challenge);
  // Highlights the filled rows the condition holds for (the last becomes the scrolled-to row).
  void HighlightPlayer(const std::function<bool(const ClanMember&)>& condition);
  // At the end of the frame, scrolls the highlighted row into the middle of the list.
  void RunScrollToPlayer();
  void ClearLeaderboard();
  // Where the list rests for a row: 1 the top, 0 the bottom.
  float ScrollPositionForRow(int row) const;
  // A row's tap: its player's profile; an empty row opens nothing.
  void OpenRowProfile(int row);
  // The name's size by the length of the shown name (in characters): long names shrink.
  static int NameFontPoints(int nameLength);
  // The stage a record shows: its stage, else its stage count, at least 1.
  static int ShownStage(const ClanMember& member);
  // The stage column: the stage, after the honour level in Roman numerals when it has one.
  static std::string StageText(const ClanMember& member);
};
