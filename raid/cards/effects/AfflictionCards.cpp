// The affliction cards: each stacks a damage-over-time debuff on the tapped part, most with one
// twist of their own (another chance, another damage formula, a debuff that reacts, explodes,
// bursts or spreads).
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "raid/fight/RaidFight.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/cards/effects/DebuffSkillScript.h"
#include "raid/cards/effects/RaidSkillScripts.h"

namespace {

using enum BonusType;

// The common pattern: the damage rate is the card's own total and sets how stacks combine.
class PatternAfflictionScript : public AfflictedSkillScript {
 public:
  // With None, Init leaves DamageBonus and the stack operation as the base class set them; the
  // fuse then picks its operation in ReadTotals.
  explicit PatternAfflictionScript(BonusType rate) : rate_(rate) {}
  void Init(RaidFight& scene, const RaidCardInfo& row) override {
    AfflictedSkillScript::Init(scene, row);
    if (rate_ != BonusType::None) {
      DamageBonus = Bonus(rate_);
      SetDebuffStackOperationTypeFromBonus(rate_);
    }
    ReadTotals();
  }

 protected:
  // Hook for a card's own totals. It runs last in Init, so an override can build on what came
  // before, and values stored here stay fixed until Init runs again.
  virtual void ReadTotals() {}
  // The affliction hit of a card effect (not a tick): shown in the card's colour and logged.
  void AfflictionHit(RaidEnemyPart part, double damage, RaidCardID card) {
    DamageMonsterPart(std::make_shared<RaidSkillPartDamageEvent>(RaidCombatEventType::Affliction,
                                                                 damage, part, card),
                      true);
  }

 private:
  BonusType rate_;
};

// The two cards of the common pattern with no twist of their own.
class CosmicBarbScript final : public PatternAfflictionScript {
 public:
  CosmicBarbScript() : PatternAfflictionScript(CosmicBarbDamageRate) {}
};

class MagicPotionScript final : public PatternAfflictionScript {
 public:
  MagicPotionScript() : PatternAfflictionScript(MagicPotionDamageRate) {}
};

class BurningAttackScript final : public PatternAfflictionScript {
 public:
  BurningAttackScript() : PatternAfflictionScript(BurningDamageRate) {}
  float GetTapActivationChance(const RaidEnemyPartInfo&) override {
    // The extra chance is added per debuffed part before the multipliers apply. A base of 0.1 with
    // 0.02 per part and 3 parts gives 0.16 when both multipliers are 1.
    return (BaseChance + burningPartChance_ * static_cast<float>(totalDebuffedPartCount)) *
           AfflictedChanceBonus * AfflictedChanceSupportBonus;
  }

 private:
  void ReadTotals() override { burningPartChance_ = static_cast<float>(Bonus(BurningPartChance)); }
  float burningPartChance_ = 0;
};

class DecayingAttackScript final : public PatternAfflictionScript {
 public:
  DecayingAttackScript() : PatternAfflictionScript(DecayPercentRate) {}
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    // The share of health the part has lost; a part without total HP counts as unhurt, which also
    // avoids a division by zero.
    const double lost = part.TotalHP > 0 ? 1 - part.CurrentHP / part.TotalHP : 0;
    // The share is held between 0 and the cap, then raised to the exponent. With a cap of 0.8 and
    // an exponent of 2, a part at half health gives 0.25 and one at a tenth gives 0.64. A share of
    // 0 with a negative exponent would be infinite, which the next line turns into 0.
    const double f = std::pow(std::max(0.0, std::min(cap_, lost)), expo_);
    return AfflictedSkillScript::GetCardDamage(part) * (std::isfinite(f) ? f : 0);
  }

 private:
  void ReadTotals() override {
    expo_ = Bonus(DecayDamageExpo);
    cap_ = Bonus(DecayHealthCap);
  }
  double expo_ = 0, cap_ = 0;
};

class PetrifyScript final : public PatternAfflictionScript {
 public:
  PetrifyScript() : PatternAfflictionScript(PetrifyPercentRate) {}
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    const double lordHP = currentGorakLord ? currentGorakLord->TotalHP : 0;
    // Replaces the base formula instead of scaling it: a part with 200 of the lord's 1000 total HP
    // takes a fifth of the player's damage times the rate. The part's remaining health plays no
    // role.
    return lordHP > 0 ? PlayerDamage() * part.TotalHP / lordHP * DamageBonus : 0;
  }
};

class RustScript final : public PatternAfflictionScript {
 public:
  RustScript() : PatternAfflictionScript(RustDamageRate) {}
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    // The total stands in place of the 1, so a value of 1.5 means half as much again on armour.
    return AfflictedSkillScript::GetCardDamage(part) * (part.IsArmor() ? armorDamageMult_ : 1);
  }

 private:
  void ReadTotals() override { armorDamageMult_ = Bonus(RustArmorBonus); }
  double armorDamageMult_ = 1;
};

class RuinousRustScript final : public PatternAfflictionScript {
 public:
  RuinousRustScript() : PatternAfflictionScript(RuinousRustDamageRate) {}
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    // Both conditions must hold; plain armour and enchanted parts that are not armour keep a
    // factor of 1.
    const bool enchantedArmour = part.IsArmor() && part.IsEnchanted;
    return AfflictedSkillScript::GetCardDamage(part) * (enchantedArmour ? enchantedArmorDamageMult_ : 1);
  }

 private:
  void ReadTotals() override { enchantedArmorDamageMult_ = Bonus(RuinousRustEnchantedArmorMult); }
  double enchantedArmorDamageMult_ = 1;
};

class SolarFlareScript final : public PatternAfflictionScript {
 public:
  SolarFlareScript() : PatternAfflictionScript(SolarFlareDamageRate) {}
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    // Counted on each call, so the damage follows the lord's body parts as they are exposed. With
    // an increase of 0.25 and 2 such parts the factor below is 1.5; without a lord it is 1.
    const int bodies = currentGorakLord ? currentGorakLord->GetExposedPartCount(RaidEnemyPartType::Body) : 0;
    return AfflictedSkillScript::GetCardDamage(part) * (percentDamageIncrease_ * bodies + 1);
  }

 private:
  void ReadTotals() override { percentDamageIncrease_ = Bonus(SolarFlareDamageBonus); }
  double percentDamageIncrease_ = 0;
};

class PlagueAttackScript final : public PatternAfflictionScript {
 public:
  PlagueAttackScript() : PatternAfflictionScript(PlagueAttackDamageRate) {}
  double GetCardDamage(const RaidEnemyPartInfo& part) override {
    // The part count is kept up to date by the lord's event, so no scan is needed here. A bonus of
    // 0.1 with 4 afflicted parts gives a factor of 1.4.
    return AfflictedSkillScript::GetCardDamage(part) * (plaguedCountBonus_ * afflictedPartCount_ + 1);
  }
  void GorakLordChangedHandler(GorakLordInfo* lord) override {
    PatternAfflictionScript::GorakLordChangedHandler(lord);
    // Follow reads currentGorakLord and not the argument, so it comes after the base handler.
    Follow();
  }
  void OnDestroy() override {
    PatternAfflictionScript::OnDestroy();
    // The callback captures this, so the connection must not outlive the script.
    categoryCount_ = {};
  }

 private:
  void ReadTotals() override {
    plaguedCountBonus_ = Bonus(PlagueAttackDamageMult);
    // Covers a lord who is already current when Init runs; the change handler covers those who
    // come later.
    Follow();
  }
  void Follow() {
    // Letting go of the old connection first means that the script listens to one lord at most,
    // and to nobody when there is no lord.
    categoryCount_ = {};
    if (!currentGorakLord) return;
    categoryCount_ = currentGorakLord->DebuffedCategoryPartCountChangedDelegate.Connect(
        [this](RaidSkillCategory category, int count) {
          // The event carries a category, and counts for other kinds of card must not overwrite
          // this one.
          if (category == RaidSkillCategory::Affliction) afflictedPartCount_ = count;
        });
  }
  double plaguedCountBonus_ = 0;
  int afflictedPartCount_ = 0;
  platform::Connection categoryCount_;
};

// Every reapplication renews the timers of all stacks.
class PoisonAttackScript : public PatternAfflictionScript {
 public:
  // The parameter lets Power Bubble reuse the renewal with its own rate; the default lets
  // AddComponent build the script without arguments.
  PoisonAttackScript(BonusType rate = PoisonDamageRate) : PatternAfflictionScript(rate) {}
  void ReapplyDebuff(AfflictedDebuff& debuff) override {
    PatternAfflictionScript::ReapplyDebuff(debuff);
    // The reset follows the base's reapply so that it covers the stacks as they stand afterwards,
    // and the event comes last so that listeners see the renewed timers.
    debuff.ResetStackDuration();
    OnDebuffStackChangedDelegate.Invoke(debuff, currentGorakLord);
  }
};

// Bursts when a proc brings it to full stacks, and takes all its stacks off the part.
class PowerBubbleScript final : public PoisonAttackScript {
 public:
  PowerBubbleScript() : PoisonAttackScript(PowerBubbleDamageRate) {}
  void ActivateSkill(RaidTapEvent& tap) override {
    // The ordinary proc is completed first, so a stack it adds counts towards the full-stack test
    // below.
    PoisonAttackScript::ActivateSkill(tap);
    RaidEnemyPartInfo* part = TappedPart(tap);
    if (!part) return;
    const auto bubble = part->GetDebuffFromRaidCardID(RaidCardID::PowerBubble);
    if (!bubble || bubble->Stacks() < MaxStacks()) return;
    // The burst is this part's normal card damage times PowerBubbleBurst, so a card damage of 50
    // and a total of 4 deal 200.
    AfflictionHit(tap.Part, GetCardDamage(*part) * Bonus(PowerBubbleBurst), RaidCardID::PowerBubble);
    part->ClearDebuffsOfCardID(RaidCardID::PowerBubble, false);
  }
};

class RuneScript final : public PatternAfflictionScript {
 public:
  RuneScript() : PatternAfflictionScript(RuneDamageRate) {}
  void OnDebuffStacksChanged(AfflictedDebuff* debuff, int delta) override {
    PatternAfflictionScript::OnDebuffStacksChanged(debuff, delta);
    // The boost is read at each change and not stored in ReadTotals, so the ledger gets the total
    // in force at that moment.
    if (debuff) ledger_.OnStacksChanged(*debuff, Bonus(RuneDamageBoost));
  }
  void OnDebuffTransferred(AfflictedDebuff* debuff, RaidEnemyPartInfo* from, RaidEnemyPartInfo* to) override {
    PatternAfflictionScript::OnDebuffTransferred(debuff, from, to);
    // A move changes the part the stacks sit on, so the ledger is told of both parts along with
    // the debuff.
    if (debuff) ledger_.OnTransferred(*debuff, from, to);
  }

 private:
  PartBoostLedger ledger_;
};

class SandsOfTimeScript final : public PatternAfflictionScript {
 public:
  SandsOfTimeScript() : PatternAfflictionScript(SandsOfTimeDamageRate) {}
  void ApplyDebuff(RaidTapEvent& tap) override {
    PatternAfflictionScript::ApplyDebuff(tap);
    RaidEnemyPartInfo* part = TappedPart(tap);
    if (!part) return;
    // The other cards' stacks now last the longer duration the sands give.
    const auto list = part->Debuffs;
    // The loop walks a copy of the list, so a change to the part's debuffs during an update cannot
    // invalidate it.
    for (const auto& d : list) {
      auto other = AfflictedDebuffOf(d);
      if (other && other->CardID() != RaidCardID::SandsOfTime) other->UpdateStackDurations();
    }
  }
};

class ShadowDebuff final : public AfflictedDebuff {
 public:
  ShadowDebuff(DebuffSkillScript* s, RaidEnemyPartInfo* p, RaidDebuffStackOperationType op, int max,
               double damage, double mult)
      : AfflictedDebuff(s, RaidSkillCategory::Affliction, p, op, max, damage), mult_(mult) {}
  double GetDPS() const override {
    // The multiplier is raised to the number of effective stacks, on top of what the base makes of
    // them: 1.2 with 3 stacks gives a factor of 1.728.
    const double v = AfflictedDebuff::GetDPS() * std::pow(mult_, EffectiveStacks());
    // Enough stacks can push the power past the range of a double; the largest finite value then
    // stands in for infinity or NaN.
    return std::isfinite(v) ? v : std::numeric_limits<double>::max();
  }

 private:
  double mult_;
};

class ShadowScript final : public PatternAfflictionScript {
 public:
  ShadowScript() : PatternAfflictionScript(ShadowDamageRate) {}
  std::shared_ptr<AfflictedDebuff> CreateDebuff(RaidEnemyPartInfo& part) override {
    // The multiplier is copied into the debuff, which keeps that value for as long as it lasts.
    return std::make_shared<ShadowDebuff>(this, &part, DebuffStackOperationType, MaxStacks(), DamageBonus,
                                          shadowDamageMult_);
  }

 private:
  void ReadTotals() override { shadowDamageMult_ = Bonus(ShadowDamageMult); }
  double shadowDamageMult_ = 1;
};

// At full stacks a proc spreads the swarm to another reachable part that has room for it.
class SwarmScript final : public PatternAfflictionScript {
 public:
  SwarmScript() : PatternAfflictionScript(SwarmDamageRate) {}
  void ReapplyDebuff(AfflictedDebuff& debuff) override {
    // Below full stacks, or without a lord to search, the proc is an ordinary reapply on the same
    // part.
    if (debuff.Stacks() < debuff.MaxStacks || !currentGorakLord) {
      PatternAfflictionScript::ReapplyDebuff(debuff);
      return;
    }
    RaidEnemyPartInfo* target = currentGorakLord->GetRandomOutermostPart([&](const RaidEnemyPartInfo& p) {
      // The full part itself and skeleton parts are ruled out. A part that already has a swarm
      // qualifies only while it is below its own maximum.
      if (p.IsSkeleton() || &p == debuff.AffectedPartInfo) return false;
      const auto swarm = p.GetDebuffFromRaidCardID(RaidCardID::Swarm);
      return !swarm || swarm->Stacks() < std::static_pointer_cast<AfflictedDebuff>(swarm)->MaxStacks;
    });
    // With nowhere to spread, the proc still goes to the full debuff instead of being lost.
    if (!target) {
      PatternAfflictionScript::ReapplyDebuff(debuff);
      return;
    }
    // The base's ReapplyDebuff is named outright, so the target does not go through the spreading
    // test in this override. A part without a swarm gets a new debuff instead.
    if (auto there = AfflictedDebuffOf(target->GetDebuffFromRaidCardID(RaidCardID::Swarm))) {
      PatternAfflictionScript::ReapplyDebuff(*there);
    } else {
      PatternAfflictionScript::ApplyDebuff(*target);
    }
  }
};

// Disease grows with the time each part has carried it; a body part inherits its armour's time.
class DiseaseScript;
// The time behind the damage lives in the script's lifetimesDict and not in the debuff, so it
// outlasts a debuff that runs out: a part infected again carries on from its earlier time.
class DiseaseDebuff final : public AfflictedDebuff {
 public:
  DiseaseDebuff(DiseaseScript* s, RaidEnemyPartInfo* p, RaidDebuffStackOperationType op, int max,
                double damage, double rate);
  void UpdateLifetime(float dt) override;
  double GetDPS() const override;

 private:
  // The same script as the base's debuffSkillScript, held under its own type. The methods test the
  // base's pointer before they use this one.
  DiseaseScript* disease_;
  double rate_;
};

class DiseaseScript final : public PatternAfflictionScript {
 public:
  DiseaseScript() : PatternAfflictionScript(DiseaseDamageRate) {}
  std::map<RaidEnemyPart, double> lifetimesDict;
  std::shared_ptr<AfflictedDebuff> CreateDebuff(RaidEnemyPartInfo& part) override {
    return std::make_shared<DiseaseDebuff>(this, &part, DebuffStackOperationType, MaxStacks(), DamageBonus,
                                           diseaseBonusRate_);
  }
  void GorakLordChangedHandler(GorakLordInfo* lord) override {
    PatternAfflictionScript::GorakLordChangedHandler(lord);
    // The keys name parts, not lords, so times left over from the last lord would otherwise count
    // for the new one.
    lifetimesDict.clear();
  }
  double DiseasedTime(const RaidEnemyPartInfo& part) const {
    double t = Find(part.Part);
    // The sum goes one way only: a body part with 4 seconds under armour with 6 counts as 10,
    // while the armour itself counts as 6.
    if (part.IsBody() && part.ProtectingPart != RaidEnemyPart::None) t += Find(part.ProtectingPart);
    return t;
  }

 private:
  double Find(RaidEnemyPart p) const {
    const auto it = lifetimesDict.find(p);
    return it == lifetimesDict.end() ? 0 : it->second;
  }
  void ReadTotals() override { diseaseBonusRate_ = Bonus(DiseaseBonusRate); }
  double diseaseBonusRate_ = 0;
};

DiseaseDebuff::DiseaseDebuff(DiseaseScript* s, RaidEnemyPartInfo* p, RaidDebuffStackOperationType op,
                             int max, double damage, double rate)
    : AfflictedDebuff(s, RaidSkillCategory::Affliction, p, op, max, damage), disease_(s), rate_(rate) {}

void DiseaseDebuff::UpdateLifetime(float dt) {
  AfflictedDebuff::UpdateLifetime(dt);
  if (debuffSkillScript && AffectedPartInfo) disease_->lifetimesDict[AffectedPartInfo->Part] += dt;
}

double DiseaseDebuff::GetDPS() const {
  if (!debuffSkillScript || !AffectedPartInfo) return 0;
  // The bonus grows in a straight line with no cap here: 10 seconds at a rate of 0.05 give a
  // factor of 1.5.
  return AfflictedDebuff::GetDPS() * (disease_->DiseasedTime(*AffectedPartInfo) * rate_ + 1);
}

// A fuse explodes when its last stack runs out, harder the longer it burned; a part that breaks
// or a lord that goes puts it out.
class FuseDebuff final : public AfflictedDebuff {
 public:
  // The base gets a damage of 0, because the whole effect of a fuse is its explosion.
  FuseDebuff(DebuffSkillScript* s, RaidEnemyPartInfo* p, RaidDebuffStackOperationType op, int max,
             double explosion, double perSecond)
      : AfflictedDebuff(s, RaidSkillCategory::Affliction, p, op, max, 0.0),
        ExplosionDamage(explosion),
        ExplosionDamagePerSecond(perSecond) {}
  double ExplosionDamage;
  double ExplosionDamagePerSecond;
  void CleanUp(bool didExpire) override {
    // Explode needs the script, the part and Lifetime, so it runs before the base cleans up. A
    // removal that is not an expiry skips it and deals no damage.
    if (didExpire) Explode();
    AfflictedDebuff::CleanUp(didExpire);
  }

 private:
  void Explode() {
    if (!debuffSkillScript || !AffectedPartInfo) return;
    // Damage is proportional to the burning time: an explosion of 200 at 0.1 per second deals 200
    // after 10 seconds and 100 after 5.
    const double damage = ExplosionDamage * (ExplosionDamagePerSecond * Lifetime);
    debuffSkillScript->DamageMonsterPart(std::make_shared<RaidSkillPartDamageEvent>(
                                             RaidCombatEventType::Affliction, damage,
                                             AffectedPartInfo->Part, RaidCardID::Fuse),
                                         true);
    // Tested again because the hit runs other code, which may have taken the script from this
    // debuff.
    if (debuffSkillScript) debuffSkillScript->CountProc();
  }
};

class FuseScript final : public PatternAfflictionScript {
 public:
  // Its damage rate only picks how stacks combine; a fuse deals nothing over time.
  FuseScript() : PatternAfflictionScript(BonusType::None) {}
  float GetTapActivationChance(const RaidEnemyPartInfo& part) override {
    // On a part that already has a fuse, the repeat chance replaces the usual one outright; none
    // of the usual chance's factors are applied to it here.
    if (part.HasDebuffOfRaidCardID(RaidCardID::Fuse)) return fuseRepeatChance_;
    return PatternAfflictionScript::GetTapActivationChance(part);
  }
  std::shared_ptr<AfflictedDebuff> CreateDebuff(RaidEnemyPartInfo& part) override {
    // The base damage is taken once, when the debuff is made, so the explosion uses the figure
    // from the lighting of the fuse and not from its end.
    return std::make_shared<FuseDebuff>(this, &part, DebuffStackOperationType, MaxStacks(),
                                        GetAfflictedBaseDamage(part) * explosionMultiplier_,
                                        fuseDamageBoostPerSecond_);
  }

 private:
  void ReadTotals() override {
    // The constructor passed None, so Init has not chosen the stack operation and it must be set
    // here.
    SetDebuffStackOperationTypeFromBonus(FuseDamageRate);
    playSoundOnActivation = false;
    useSpecialProcLog = true;
    explosionMultiplier_ = Bonus(FuseExplosionMult);
    fuseRepeatChance_ = static_cast<float>(Bonus(FuseRepeatChance));
    fuseDamageBoostPerSecond_ = Bonus(FuseDamageBoostPerSecond);
  }
  double explosionMultiplier_ = 0;
  float fuseRepeatChance_ = 0;
  double fuseDamageBoostPerSecond_ = 0;
};

// Marks: one part at a time carries the mark; it turns hits of a kind into extra damage there.
class MarkDebuff : public AfflictedDebuff, public IRaidSkillPartDamagedEventProcessor {
 public:
  MarkDebuff(DebuffSkillScript* s, RaidEnemyPartInfo* p, RaidDebuffStackOperationType op, int max)
      : AfflictedDebuff(s, RaidSkillCategory::Affliction, p, op, max, 0.0) {}
  // Damage events of skills on parts go to the handler each mark defines; other events give null
  // and are ignored. With a damage of 0 in the base, this is where a mark does its work.
  void ProcessEvent(RaidCombatEvent& event) override {
    if (auto* hit = event.AsSkillPartDamage()) OnRaidSkillPartDamagedEvent(*hit);
  }
};

class MarkScript : public PatternAfflictionScript {
 public:
  MarkScript() : PatternAfflictionScript(BonusType::None) {}
  float GetTapActivationChance(const RaidEnemyPartInfo& part) override {
    // A chance of 0 while the mark is on a part is what keeps it to one part. It also means that
    // taps do not renew the mark; it has to go before it can be placed again.
    return totalDebuffedPartCount > 0 ? 0.0f : PatternAfflictionScript::GetTapActivationChance(part);
  }
};

// Gathers a share of the affliction hits on the marked part and deals it there as one hit. The
// debuff passes each hit to Pool, which adds it to the sum and schedules the payout.
class AfflictionMarkScript final : public MarkScript {
 public:
  static constexpr float DamageDelay = 0.1f;
  std::shared_ptr<AfflictedDebuff> CreateDebuff(RaidEnemyPartInfo& part) override;
  // Hits less than the delay apart land on the mark as one.
  void Pool(RaidEnemyPart part, double damage) {
    // The old sum counts only while a payout is pending, so an amount left from a cancelled one is
    // not carried over.
    const bool pending = clanDungeonScript && IsInvoking(kPool);
    // With a percent of 0.2, hits of 100 and 50 in quick succession bring the pool to 20 and then
    // 30, and 30 is dealt.
    cachedDamage_ = (pending ? cachedDamage_ : 0) + percent_ * damage;
    // The part is captured by value, so the payout needs nothing from the debuff and can land
    // after the mark has gone. The name kPool is what IsInvoking and CancelInvoke look for.
    Invoke(kPool, DamageDelay, [this, part] {
      const double d = cachedDamage_;
      // Cleared before the hit goes out, because that hit is a damage event in its own right and
      // can set off further handlers.
      cachedDamage_ = 0;
      AfflictionHit(part, d, RaidCardID::AfflictionMark);
    });
  }
  void OnDestroy() override {
    MarkScript::OnDestroy();
    // The waiting callback captures this, so it must not fire after the script is gone.
    CancelInvoke(kPool);
  }

 private:
  static constexpr std::string_view kPool = "AfflictionMarkPool";
  void ReadTotals() override { percent_ = Bonus(AfflictionMarkPercent); }
  double percent_ = 0;
  double cachedDamage_ = 0;
};

class AfflictionMarkDebuff final : public MarkDebuff {
 public:
  AfflictionMarkDebuff(AfflictionMarkScript* s, RaidEnemyPartInfo* p, RaidDebuffStackOperationType op, int max)
      : MarkDebuff(s, p, op, max), mark_(s) {}
  void OnRaidSkillPartDamagedEvent(RaidSkillPartDamageEvent& hit) override {
    if (!debuffSkillScript || !AffectedPartInfo) return;
    // The payout is itself an affliction hit on this part; without the card test it would feed its
    // own pool and repeat without end.
    if (hit.EventType == RaidCombatEventType::Affliction && hit.CardID != RaidCardID::AfflictionMark)
      mark_->Pool(AffectedPartInfo->Part, hit.DamageDealt);
  }

 private:
  AfflictionMarkScript* mark_;
};

// Defined after the debuff class because it needs that type complete, and the debuff in turn needs
// the script's Pool.
std::shared_ptr<AfflictedDebuff> AfflictionMarkScript::CreateDebuff(RaidEnemyPartInfo& part) {
  return std::make_shared<AfflictionMarkDebuff>(this, &part, DebuffStackOperationType, MaxStacks());
}

class BurstMarkScript final : public MarkScript {
 public:
  std::shared_ptr<AfflictedDebuff> CreateDebuff(RaidEnemyPartInfo& part) override;
  // Public because BurstMarkDebuff copies it on construction; a mark already placed keeps the
  // value it was made with.
  double percent = 0;

 private:
  void ReadTotals() override { percent = Bonus(BurstMarkPercent); }
};

class BurstMarkDebuff final : public MarkDebuff {
 public:
  BurstMarkDebuff(BurstMarkScript* s, RaidEnemyPartInfo* p, RaidDebuffStackOperationType op, int max)
      : MarkDebuff(s, p, op, max), burstMarkPercent_(s->percent) {}
  void OnRaidSkillPartDamagedEvent(RaidSkillPartDamageEvent& hit) override {
    // The mark reacts to Burst hits and answers with an Affliction hit, so it cannot set itself
    // off.
    if (!debuffSkillScript || !AffectedPartInfo || hit.EventType != RaidCombatEventType::Burst) return;
    // Each burst is answered at once, without the pooling of the affliction mark: a burst of 200
    // at a percent of 0.3 deals 60.
    debuffSkillScript->DamageMonsterPart(
        std::make_shared<RaidSkillPartDamageEvent>(RaidCombatEventType::Affliction,
                                                   burstMarkPercent_ * hit.DamageDealt,
                                                   AffectedPartInfo->Part, RaidCardID::BurstMark),
        true);
  }

 private:
  double burstMarkPercent_;
};

std::shared_ptr<AfflictedDebuff> BurstMarkScript::CreateDebuff(RaidEnemyPartInfo& part) {
  return std::make_shared<BurstMarkDebuff>(this, &part, DebuffStackOperationType, MaxStacks());
}

// Returns the component as the common base pointer, so the cases below share one return type.
template <typename T>
RaidSkillScript* Add(platform::GameObject& o) {
  return o.AddComponent<T>();
}

}  // namespace

// Attaches the script for an affliction card to the object and returns it. Any other card adds
// nothing and returns null, so a new affliction card needs its own case here before it has any
// effect.
RaidSkillScript* AddAfflictionCardScript(platform::GameObject& o, RaidCardID card) {
  switch (card) {
    case RaidCardID::AfflictionMark: return Add<AfflictionMarkScript>(o);
    case RaidCardID::BurningAttack: return Add<BurningAttackScript>(o);
    case RaidCardID::BurstMark: return Add<BurstMarkScript>(o);
    case RaidCardID::CosmicBarb: return Add<CosmicBarbScript>(o);
    case RaidCardID::DecayingAttack: return Add<DecayingAttackScript>(o);
    case RaidCardID::Disease: return Add<DiseaseScript>(o);
    case RaidCardID::Fuse: return Add<FuseScript>(o);
    case RaidCardID::MagicPotion: return Add<MagicPotionScript>(o);
    case RaidCardID::Petrify: return Add<PetrifyScript>(o);
    case RaidCardID::PlagueAttack: return Add<PlagueAttackScript>(o);
    case RaidCardID::PoisonAttack: return Add<PoisonAttackScript>(o);
    case RaidCardID::PowerBubble: return Add<PowerBubbleScript>(o);
    case RaidCardID::RuinousRust: return Add<RuinousRustScript>(o);
    case RaidCardID::RuneAttack: return Add<RuneScript>(o);
    case RaidCardID::Rust: return Add<RustScript>(o);
    case RaidCardID::SandsOfTime: return Add<SandsOfTimeScript>(o);
    case RaidCardID::Shadow: return Add<ShadowScript>(o);
    case RaidCardID::SolarFlare: return Add<SolarFlareScript>(o);
    case RaidCardID::Swarm: return Add<SwarmScript>(o);
    default: return nullptr;
  }
}
