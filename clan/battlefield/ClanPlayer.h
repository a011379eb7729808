#pragma once
// The clanmate the coordinated offensive summons: dressed as one of the clan's members, it
// attacks the monster at `clanMateAniPerSec` times the attack-rate bonus for the offensive's
// active time and lends the heroes its damage bonus meanwhile.
#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

class ClanPlayer final : public Singleton<ClanPlayer> {
 public:
  static constexpr const char* clanPlayerBonusString = "ClanMateActiveHelperDamage";

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Whether the offensive can summon anyone: a challenge tournament, or a clan with the
  // player's own record in it.
  static bool IsPossible();
  void Init(float attacksPerSecond);
  void RefreshBonuses();
  void StopClanPlayerLoop();
  // Sends the clanmate away now (a prestige does): its time is up and its bonus gone.
  void Dismiss();
  // What one hit is multiplied by: while Crit Boost runs, a draw in [0, 1) under the deadly
  // chance makes it a deadly strike; otherwise 1.
  static ZVDouble DeadlyStrikeFactor(bool critBoostActive, float draw);

  bool active() const { return timer_ > 0; }
  float attackInterval() const { return interval_; }
  const ClanMember& member() const { return member_; }
  // Summons this session (the scripted player's summary).
  int summons = 0;

 private:
  void ActivateClanMember();
  void Hit();

  ClanMember member_;
  float timer_ = 0;
  float baseAttacksPerSecond_ = 0;
  float attacksPerSecond_ = 0;
  float attackRate_ = 1;
  float interval_ = 1;
  float untilHit_ = 0;
  std::vector<platform::Connection> connections_;
};
using ClanPlayerScript = ClanPlayer;
