#pragma once
// The card scripts of a raid fight: one component per card of the deck, made by the fight scene
// when the fight starts and destroyed with it. A script turns its card's row into behaviour: it
// may proc on taps, deal damage, debuff parts or post bonuses for the fight's length.
#include <array>
#include <memory>
#include <string>

#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "player/bonus/BonusType.h"
#include "raid/RaidCombatEvents.h"
#include "raid/cards/RaidCardInfo.h"

class RaidFight;
class ClanDungeonRaidCardIcon;
class GorakLordInfo;
class RaidEnemyPartInfo;

class RaidSkillScript : public platform::Component {
 public:
  RaidFight* clanDungeonScript = nullptr;
  GorakLordInfo* currentGorakLord = nullptr;
  RaidCardInfo RaidSkillInfo;
  RaidCardID raidCardID = RaidCardID::None;
  RaidSkillCategory Category = RaidSkillCategory::None;
  int Tier = 0;
  float BaseCooldown = 0;
  float SpatialLength = 0;
  float BaseChance = 0;
  int BaseMaxStacks = 0;
  platform::Color Color{1, 1, 1, 1};
  bool useSpecialProcLog = false;
  int TotalSkillLevel = 0;
  // The card's icon in the fight's card bar; set by the fight once every script is made.
  platform::Handle<ClanDungeonRaidCardIcon> dungeonIcon;
  void SetDungeonIcon(ClanDungeonRaidCardIcon* icon);

  virtual float Duration() const { return BaseDuration; }
  virtual void SetDuration(float value) { BaseDuration = value; }
  virtual void Init(RaidFight& scene, const RaidCardInfo& row);
  virtual void BonusUpdatedHandler(BonusType, const ZVDouble&) {}
  virtual void GorakLordChangedHandler(GorakLordInfo* lord) { currentGorakLord = lord; }
  virtual double GetCardDamage(const RaidEnemyPartInfo&) { return 1; }

  void OnDestroy() override;

  // The bonus totals that add to the base damage of a hit of the type on the part.
  static double GetExtraBaseBonuses(const RaidEnemyPartInfo& part, RaidCombatEventType type);

  // The fight scene's part damage, logged or not.
  void DamageMonsterPart(const std::shared_ptr<RaidPartDamagedEvent>& event, bool logEvent);
  std::shared_ptr<RaidSkillPartDamageEvent> GenerateBurstDamageEvent(RaidEnemyPart part,
                                                                     double damage) const;
  std::shared_ptr<RaidSpatialDamageEvent> GenerateSpatialDamageEvent(double damage,
                                                                     RaidVector2 position) const;
  // One proc of this card against the current lord in the attack log.
  void CountProc() const;
  double PlayerDamage() const;

 protected:
  static double Bonus(BonusType type);
  static bool Additive(BonusType type);

  float BaseDuration = 0;

 private:
  platform::Connection bonusUpdated_;
  platform::Connection lordChanged_;
};

// A card that may proc on a tap. The roll leans towards the expected count: a card that procced
// less often than its chances promise rolls with a raised chance, one that procced more with a
// lowered one, so short fights do not swing far from the average.
class TapActivationSkillScript : public RaidSkillScript, public IRaidTapEventProcessor {
 public:
  bool playSoundOnActivation = true;
  float raidSkillVarianceOffset = 0.3f;
  int numberOfProcs = 0;
  float expectedProcs = 0;

  void Awake() override;
  void ProcessEvent(RaidCombatEvent& event) override;
  void OnRaidTapEvent(RaidTapEvent& tap) override { PerformTapEvent(tap, 1); }
  bool PerformTapEvent(RaidTapEvent& tap, float chanceModifier);
  virtual float GetTapActivationChance(const RaidEnemyPartInfo&) { return BaseChance; }
  virtual void ActivateSkill(RaidTapEvent& tap) = 0;

 protected:
  RaidEnemyPartInfo* TappedPart(const RaidTapEvent& tap) const;
};

// Follows the global burst-chance totals for a burst card (and the weaken card).
class BurstChanceBonusImpl final : public platform::Component {
 public:
  float BurstChanceBonus = 0;
  float BurstChanceSupportBonus = 0;
  float TotalBurstChance() const { return BurstChanceBonus * BurstChanceSupportBonus; }

  static BurstChanceBonusImpl* Create(platform::GameObject& object);
  void Awake() override;
  void OnDestroy() override { bonusUpdated_ = {}; }
  void Init();
  void BonusUpdatedHandler(BonusType type, const ZVDouble& value);
  float GetTapActivationChance(float baseChance) const;

 private:
  platform::Connection bonusUpdated_;
};

class BurstSkillScript : public TapActivationSkillScript {
 public:
  // Bursts of every burst card of the running fight; the fight scene zeroes it.
  static int TotalBurstCount;
  double BaseDamageMultiplier = 1;
  double ConditionalDamageMultiplier = 1;
  BurstChanceBonusImpl* burstChanceBonusImpl = nullptr;

  void Init(RaidFight& scene, const RaidCardInfo& row) override;
  double GetCardDamage(const RaidEnemyPartInfo& part) override;
  float GetTapActivationChance(const RaidEnemyPartInfo& part) override;
  void ActivateSkill(RaidTapEvent& tap) override;
  virtual void DoBurst(RaidVector2 position, RaidEnemyPart part, double damage);
  float TotalBurstChance() const;
  static double GetBurstBaseDamage(double playerDamage, const RaidEnemyPartInfo& part);

 protected:
  // B(part): the burst base damage against the part times the card's base multiplier.
  double BurstBase(const RaidEnemyPartInfo& part) const;
};

// Posts its row's bonuses A and B, scaled by the support effect, for the whole fight.
class SupportSkillScript : public TapActivationSkillScript {
 public:
  int Stacks = 0;
  float SupportChanceBonus = 1;
  float SupportEffect = 0;

  void Init(RaidFight& scene, const RaidCardInfo& row) override;
  void OnDestroy() override;
  void BonusUpdatedHandler(BonusType type, const ZVDouble& value) override;
  float GetTapActivationChance(const RaidEnemyPartInfo&) override {
    return BaseChance * SupportChanceBonus;
  }
  void ActivateSkill(RaidTapEvent& tap) override;
  virtual void ModifyBonuses();
  virtual void RemoveBonuses();
  void ActivateSupport() { ModifyBonuses(); }
  double GetBonus(double amount) const;
  std::string BonusIdentifier(BonusType type) const;

 private:
  bool posted_ = false;
};
