#pragma once
// The scripted player's clan: once clans unlock, the clan button; a clan created when the
// diamonds allow or else joined by search, a text and a sticker posted, and the check-in.
#include <string>
#include <vector>

#include "ui/autoplay/ScriptedStrategy.h"

class ClanAutoplay : public ScriptedStrategy {
 public:
  std::vector<Turn> Turns() override;
  std::vector<Fields> ResultFields() const override;
  bool HoldsBattleTaps() const override;

 private:
  // Once clans unlock: the clan button, a clan created when the diamonds allow or else joined
  // by search, a text and a sticker posted, the check-in, Thunder Volley's target and the
  // crates on the ship.
  bool ClanTurn();
  std::string ClanFields() const;

  double clanRestUntil_ = 0;
  double crateAgainAt_ = 0;
  int clanVisitTurns_ = 0;
  double clanVisitPausedUntil_ = 0;
  double clanSearchAgainAt_ = 0;
  // The last search found no clan to join: found one instead, while the diamonds allow.
  bool clanNoneToJoin_ = false;
  int clanCreateTries_ = 0;
  int clanStickerTries_ = 0;
  int clanStickersPosted_ = 0;
  bool clanTextPosted_ = false;
};
