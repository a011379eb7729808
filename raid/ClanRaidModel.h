#pragma once
// The client's picture of the clan's raid, rebuilt from every raid reply of the server (nothing
// is saved on the device): its id, state, tier and level, lords and bonuses, the player's attacks
// and times. It also holds the clan raid's shared constants and the builder of locally made Gorak
// lords: the practice and global raids build theirs on the device from a level row.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "raid/RaidBonusInfo.h"
#include "raid/RaidData.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"

class RaidEnemyModel;
struct RaidLevelInfo;

#define SKYREND_RAID_STATES(X) \
  X(None, 0) X(Inactive, 1) X(Preparation, 2) X(Active, 3) X(Finalization, 4)
ZV_ENUM(RaidState, SKYREND_RAID_STATES)

#define SKYREND_RAID_TIER_LEVEL_STATES(X) X(Available, 0) X(Beaten, 1) X(Locked, 2)
ZV_ENUM(RaidTierLevelState, SKYREND_RAID_TIER_LEVEL_STATES)

class ClanRaidModel final : public Singleton<ClanRaidModel> {
 public:
  ClanRaidModel();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  platform::Event<int> OnRaidIDChanged;
  platform::Event<RaidState> OnRaidStateChanged;
  platform::Event<> OnRaidStateError;
  platform::Event<int> OnAttacksRemainingChanged;
  // The player may attack now, or the next timed look at it is due.
  platform::Event<> OnRaidAttackEligibilityTimerEndDelegate;
  platform::Event<> OnRaidAttackSubmitted;
  // Every write of the last refresh time, failed attempts included, with the new time.
  platform::Event<DateTime> LastRefreshTimeChangedDelegate;

  // The order of the eight zones in a target-marks string.
  static constexpr std::array<RaidEnemyTargetPart, 8> ExpectedServerPartOrder = {
      RaidEnemyTargetPart::Head,     RaidEnemyTargetPart::Chest,       RaidEnemyTargetPart::RightArm,
      RaidEnemyTargetPart::LeftArm,  RaidEnemyTargetPart::RightLeg,    RaidEnemyTargetPart::LeftLeg,
      RaidEnemyTargetPart::RightFinger, RaidEnemyTargetPart::LeftFinger};

  int RaidID() const { return raidID_; }
  void SetRaidID(int id);
  RaidState GetRaidState() const { return raidState_; }
  void SetRaidState(RaidState state);
  int AttacksRemaining() const { return attacksRemaining_; }
  void SetAttacksRemaining(int count);

  std::unique_ptr<RaidData> ClanRaidData = std::make_unique<RaidData>(RaidType::Clan, GlobalRaidPhase::None);
  int MaxPotentialAttacks = 0;
  RaidMode raidMode = RaidMode::Stockpile;
  bool HasRefreshedRaidData = false;
  bool IsRaidDataValid = false;
  bool IsParticipating = false;
  bool WasHighestCompletedRaid = false;
  DateTime AttacksResetTime, NextAttackTime;
  DateTime CreatedAtUTC, ClosedAtUTC, ActiveAtUTC, FinalizationStartedAtUTC;
  DateTime LastSuccessfulRefreshTime;
  int RemainingHolidayCurrencyGrants = 0;
  DateTime TimeReceivedRemainingHolidayCurrencyGrants;
  // Set by a submitted attack that earns the holiday currency; the fight pays it once on closing.
  bool ShouldGrantHolidayCurrencyOnCleanup = false;
  // Whether a submitted attack earns the holiday currency: grants remain, or the count was read
  // on an earlier day (the grants have been renewed since).
  bool AttackEarnsHolidayCurrency() const;
  std::set<RaidCardID> usedCardIDs;
  platform::Json contributionList = platform::Json::array();
  // The detailed damage logs copied last, so a second copy of the same raid asks nothing.
  int CachedFinalizationRaidID = 0, CachedPreviousRaidID = 0;
  std::string CachedFinalizationRaidCSV, CachedPreviousRaidCSV;
  // The previous raid's contributions, with the current raid's id when they were fetched.
  int PreviousRaidID = 0, PreviousMaxPotentialAttacks = 0;
  platform::Json previousContributionList = platform::Json::array();
  std::optional<int> previousContributionsForRaidID;

  // Set when a raid-state message arrives: the next refresh skips its cooldown.
  bool ClanRaidInfoCacheInvalid = false;
  const DateTime& LastRefreshTime() const { return lastRefreshTime_; }
  void SetLastRefreshTime(const DateTime& time);
  void UpdateLastRefreshTime();
  double SecondsSinceLastRefresh() const;
  double SecondsSinceLastSuccessfulRefresh() const;
  // The reply of "/raid/eligibility": the player and clan parts only.
  void UpdateRaidAttackEligibility(const platform::Json& dict);

  // A full raid reply; null (the player left the clan) applies an empty one.
  void UpdateRaidInfoFromDict(const platform::Json* dict);
  void ParsePlayerRaidInfoFromDict(const platform::Json& playerRaid);
  void ParseClanRaidInfoFromDict(const platform::Json& clanRaid);
  static void ParseGorakLordsIntoRaidData(const platform::Json& lords, RaidData& data);
  bool ValidateRaidData() const;
  // Whether the clan has got past every place of `enemy` in the sequence: from the current lord
  // on while active, from its end while finalizing; never in other states.
  bool IsGorakDefeatedInSequence(RaidEnemy enemy) const;
  // A bonus type as the raid applies it with its special cards: the engine's total while they
  // are posted (in a fight), else the raid data's special-card amounts joined with that total.
  ZVDouble GetPreviewSpecialCardBonus(BonusType bonusType) const;
  // The raid's first ticket boost and the clan morale boost its special cards give.
  ZVDouble GetPreviewTicketBoostAmount() const;
  bool HasActiveTeamTacticsBonus() const;
  bool CanPlayerAttack(bool ignoreValidIfNotRefreshed) const;
  // Whether the clan button tells the player to attack: a participant who can attack now, or
  // whose preparation or attack reset has run out (the next refresh brings the attacks).
  bool ShouldNotifyPlayerToAttack(bool ignoreValidIfNotRefreshed) const;
  // Seconds until the attacks come back (negative once passed), and the preparation left (0 when over).
  double SecondsUntilAttacksReset() const;
  double RemainingPrepSeconds() const;
  // When the device should tell the player: attacks back (or the raid begins), and attacks left
  // unused before the reset; none when there is nothing to tell.
  std::optional<double> SecondsToRaidAttacksNotification() const;
  std::optional<double> SecondsToRaidAttacksIncompleteNotification() const;
  RaidTierLevelState GetStateOfTierLevel(int tier, int level) const;
  void BroadcastRaidAttackSubmitted() { OnRaidAttackSubmitted.Invoke(); }

  // The attack-eligibility timer, re-armed after every raid reply and when the app comes back:
  // told at once when the player should attack, else once the next attack or the attacks' reset
  // (the raid's start while preparing) comes due; nothing in other states.
  void InvokeNextAvailableAttackTime();
  void FireOnRaidAttackEligibilityTimerEndDelegate() { OnRaidAttackEligibilityTimerEndDelegate.Invoke(); }
  // The whole seconds the timer waits; none when it tells at once or has nothing to wait for.
  std::optional<int> NextAttackEligibilityCheckSeconds() const;

  // Eight digits, each a zone's mark 0 to 3; anything else gives nothing (logged).
  static std::optional<std::map<RaidEnemyTargetPart, RaidEnemyTargetType>> ParseTargetInfo(
      std::string_view text);
  static std::string TargetInfoDict2String(const std::map<RaidEnemyTargetPart, RaidEnemyTargetType>& marks);
  static std::string TargetDict2String(const std::map<RaidEnemyTargetPart, RaidEnemyTargetType>& marks);
  // "tier.level"; false (tier 1, level 0) for anything else.
  static bool TryParseTierLevel(std::string_view text, int& tier, int& level);

  // Bonus source prefixes, followed by the bonus type's name.
  static constexpr std::string_view areaBonusIdentifier = "RaidArea.";
  static constexpr std::string_view enemyBonusIdentifier = "RaidEnemy.";
  static constexpr std::string_view enemyEnchantBonusIdentifier = "RaidEnemy.Enchant.";
  static constexpr std::string_view specialCardBonusIdentifier = "RaidSpecialCard.";
  static constexpr std::string_view raidTicketBonusIdentifier = "RaidTicketBonus.";
  static constexpr std::string_view raidLoyaltyBonusIdentifier = "RaidLoyaltyBonus.";
  static constexpr std::array<std::string_view, 6> allBonusPrefixes = {
      areaBonusIdentifier,        enemyBonusIdentifier,      enemyEnchantBonusIdentifier,
      specialCardBonusIdentifier, raidTicketBonusIdentifier, raidLoyaltyBonusIdentifier};

  // The armour part and the body part beneath it, in the order random damage visits them.
  static const std::array<std::pair<RaidEnemyPart, RaidEnemyPart>, 8> damageSequence;

  // A fight built on the device from a ladder row: every lord of the sequence at full health.
  static std::unique_ptr<RaidData> BuildLocalRaidData(const RaidLevelInfo& level, RaidType type);
  static platform::Json GetGorakLordBlueprint(RaidEnemy enemyID, bool hasArmor, double baseHP,
                                              float hpPercent,
                                              const RaidEnemyModel* model = nullptr);
  static platform::Json GenerateGorakLordParts(RaidEnemy enemyID, bool hasArmor, double baseHP,
                                               const RaidEnemyModel* model = nullptr);
  // Damages the parts in place; returns the damage dealt to body parts.
  static double ApplyRandomDamage(platform::Json& gorakLordParts, double hpPercent);
  static double GetPartHealth(const std::map<RaidEnemyPart, platform::Json*>& partsMap,
                              RaidEnemyPart partID);
 private:
  void OnClanJoinedOrLeft(bool inClan);

  platform::Connection joinedOrLeft_, raidStateMessage_;
  int raidID_ = 0;
  DateTime lastRefreshTime_;
  RaidState raidState_ = RaidState::None;
  int attacksRemaining_ = 0;
};
