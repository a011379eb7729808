#pragma once
// How one chat message shows as one row: a member's text balloon, a one-line server text, one
// of the cards (perk, clan level-up, shared build, raid state, shared attack, season-pass
// reward, shared tournament result) or the sticker balloon, with its texts, colour, icon and
// height. Everything another player typed reaches the texts escaped.
#include <string>

#include "clan/Clan.h"

enum class ClanRowKind {
  None,
  TextBalloon,
  SystemLine,
  PerkCard,
  LevelUpCard,
  BuildCard,
  RaidCard,
  AttackCard,
  SeasonPassCard,
  TournamentCard,
  Sticker
};

struct ClanMessageListItem {
  static constexpr float kCardHeight = 2.5f;
  // The sticker balloon's container.
  static constexpr float kStickerHeight = 2.4f;
  static constexpr float kMinHeight = 0.5f;

  ClanRowKind kind = ClanRowKind::None;
  // The sprite collection the cards' icons come from when the icon names none of its own.
  static constexpr const char* kIconCollection = "ClanCollection";

  // A card's title, or a balloon's sender with the role badge.
  std::string header;
  // A balloon's sender alone, and the sender's role with its badge.
  std::string sender;
  std::string role;
  // The line, the card's description or the balloon's message.
  std::string text;
  std::string time;
  // The template colour the row takes ("joinMsgColor", "raidMsgColor", ...), and a card's icon.
  std::string color;
  std::string icon;
  std::string iconCollection = kIconCollection;
  float minMessageHeight = kMinHeight;

  // The row of one message; kinds outside the known ones show nothing.
  static ClanMessageListItem Init(const ClanMessage& m);
  // Lines of a text balloon: one per 48 UTF-16 units, at least one.
  static int BalloonLines(const std::string& message);
  // The balloon's height for its lines.
  static float BalloonHeight(const std::string& message);
  // The row as one line of text, as the chat page lists it.
  std::string Shown() const;
};
