/*
 * Runs stacking debuffs that raid cards put on enemy parts, from the proc to the last stack's
 * expiry. A tap reaches ActivateSkill, which adds a stack to the card's debuff on that part or
 * creates a new one; both ways queue one timer per stack. The script's Update ages the debuffs and
 * fires due timers, and every stack change calls back into the script, which keeps the icon total,
 * the per-part map and the events in step. The map owns the current debuff of each part, while a
 * separate weak list drives the timers, so a debuff that lost its map slot still expires.
 * Subclasses supply the debuff and its damage, and one also raises the part's damage multiplier
 * through a ledger.
 */
#include "raid/cards/effects/DebuffSkillScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "raid/fight/RaidFight.h"
#include "raid/battle/ClanDungeonRaidCardIcon.h"
#include "raid/battle/GorakLordInfo.h"

namespace {
constexpr const char* kLog = "raid";
}

// ---- AfflictedDebuff ----

AfflictedDebuff::AfflictedDebuff(DebuffSkillScript* script, RaidSkillCategory category,
                                 RaidEnemyPartInfo* part, RaidDebuffStackOperationType operation,
                                 int maxStacks, double damage)
    : debuffSkillScript(script),
      Category(category),
      AffectedPartInfo(part),
      OperationType(operation),
      MaxStacks(maxStacks),
      Damage(damage),
      cardID_(script ? script->raidCardID : RaidCardID::None) {
  // The first stack is reported to the script from inside the constructor, before any shared_ptr
  // owns the object and before the script's map holds it. Handlers reached from here must not call
  // shared_from_this.
  SetStacks(1);
}

float AfflictedDebuff::GetDuration() const {
  return debuffSkillScript && AffectedPartInfo
             ? debuffSkillScript->GetDebuffDurationOnPart(*AffectedPartInfo)
             : 0.0f;
}

// The script hears the change in effective stacks, not raw ones: with MaxStacks 3, going from 3 to
// 4 reports 0, yet the lifetime is still extended and the callback still runs. The lifetime is
// raised before the count, so its listeners see the old stack count.
void AfflictedDebuff::SetStacks(int amount) {
  if (stacks < amount) SetMaxEffectiveLifetime(Lifetime + GetDuration());
  const int old = EffectiveStacks();
  stacks = amount;
  if (debuffSkillScript) debuffSkillScript->OnDebuffStacksChanged(this, EffectiveStacks() - old);
}

void AfflictedDebuff::SetMaxEffectiveLifetime(float max) {
  MaxEffectiveLifetime = max;
  if (debuffSkillScript) debuffSkillScript->OnDebuffMaxLifetimeChanged(*this);
}

// Records the debuff's own age at this application beside the scene time of expiry;
// UpdateStackDurations needs the age to re-time the stack. At scene time 10 with 5 seconds, the
// expiry is 15. Negative seconds count as 0, so the timer is due at the next check.
void AfflictedDebuff::ScheduleStackExpiration(float seconds) {
  lifetimeOnDebuffApplications.push_back(Lifetime);
  expirations_.push_back(platform::Time::timeAsDouble() + std::max(0.0f, seconds));
}

void AfflictedDebuff::FireDueTimers(double now) {
  // Earliest first; a timer that removes the debuff leaves the rest cancelled by the clean-up.
  while (!expirations_.empty()) {
    const auto first = std::min_element(expirations_.begin(), expirations_.end());
    if (*first > now) return;
    expirations_.erase(first);
    // SetStacks can empty the script's map slot and RemoveDebuff can drop the part's reference, so
    // this one keeps the object alive for the rest of the step. The loop test after it relies on
    // the reference that Update holds.
    const std::shared_ptr<AfflictedDebuff> self = shared_from_this();
    SetStacks(stacks - 1);
    if (stacks < 1 && AffectedPartInfo) AffectedPartInfo->RemoveDebuff(self, true, true);
    // The check is needed because a clean-up during the removal may already have emptied the list.
    if (!lifetimeOnDebuffApplications.empty()) lifetimeOnDebuffApplications.pop_front();
  }
}

// Timers go first, so none can fire for a debuff that has been cleaned up. SetStacks(0) then gives
// the remaining effective stacks back to the script's total; a debuff already at 0 reports a
// change of 0.
void AfflictedDebuff::CleanUp(bool) {
  expirations_.clear();
  lifetimeOnDebuffApplications.clear();
  SetStacks(0);
}

void AfflictedDebuff::ResetStackDuration() {
  expirations_.clear();
  lifetimeOnDebuffApplications.clear();
  // Written directly and not through SetStacks: cutting raw stacks down to MaxStacks leaves the
  // effective count as it was, so the script's total needs no correction.
  stacks = std::min(stacks, MaxStacks);
  const float d = GetDuration();
  for (int i = 0; i < stacks; ++i) ScheduleStackExpiration(d);
  MaxEffectiveLifetime = d + Lifetime;
}

// Re-times each stack for the current duration while keeping the time it has already run. At age
// 4, a stack applied at age 1 with a duration of 6 has 6 - (4 - 1) = 3 seconds left, so it ends at
// age 7.
void AfflictedDebuff::UpdateStackDurations() {
  // A copy, because the loop below fills the same list again through ScheduleStackExpiration.
  const std::deque<float> applied = lifetimeOnDebuffApplications;
  expirations_.clear();
  lifetimeOnDebuffApplications.clear();
  stacks = std::min(stacks, MaxStacks);
  const float d = GetDuration();
  float longest = 0;
  for (int i = 0; i < stacks; ++i) {
    // A stack with no recorded application time counts as applied now and gets the full duration.
    const float t = static_cast<std::size_t>(i) < applied.size() ? applied[static_cast<std::size_t>(i)] : Lifetime;
    const float seconds = d - (Lifetime - t);
    ScheduleStackExpiration(seconds);
    longest = std::max(longest, Lifetime + seconds);
  }
  MaxEffectiveLifetime = stacks > 0 ? longest : 0;
}

// Takes the debuff off the old part while AffectedPartInfo still names it, then puts it on the new
// one and tells the script last. The local reference keeps the debuff alive between the two parts.
void AfflictedDebuff::TransferDebuff(RaidEnemyPartInfo& to) {
  const std::shared_ptr<AfflictedDebuff> self = shared_from_this();
  RaidEnemyPartInfo* from = AffectedPartInfo;
  if (from) from->RemoveDebuff(self, true, false);
  AffectedPartInfo = &to;
  to.AddDebuff(self);
  if (debuffSkillScript) debuffSkillScript->OnDebuffTransferred(this, from, &to);
}

// Asks the script for the card's damage afresh and does not use the stored Damage. With 10 damage
// and 3 effective stacks, Additive gives 30 and Multiplicative gives 10 to the third power, 1000.
// Other operation types give 0.
double AfflictedDebuff::GetDPS() const {
  if (!debuffSkillScript || !AffectedPartInfo) return 0;
  const double d = debuffSkillScript->GetCardDamage(*AffectedPartInfo);
  const int n = EffectiveStacks();
  double dps = 0;
  switch (OperationType) {
    case RaidDebuffStackOperationType::Multiplicative: dps = std::pow(d, n); break;
    case RaidDebuffStackOperationType::Additive: dps = d * n; break;
    default: return 0;
  }
  // A large damage to a power overflows; the tick takes the largest finite amount instead.
  if (std::isnan(dps) || dps < 0) return 0;
  return std::isfinite(dps) ? dps : std::numeric_limits<double>::max();
}

// ---- DebuffSkillScript ----

void DebuffSkillScript::Init(RaidFight& scene, const RaidCardInfo& row) {
  TapActivationSkillScript::Init(scene, row);
  debuffs.clear();
  SubscribeToLord();
}

void DebuffSkillScript::SubscribeToLord() {
  lordCount_ = {};
  if (!currentGorakLord) return;
  lordCount_ = currentGorakLord->DebuffedIDPartCountChangedDelegate.Connect(
      [this](RaidCardID card, int count) { DebuffedPartCountChangedHandler(card, count); });
}

// Both collections are walked because neither covers the other: the weak list also has debuffs
// that lost their map slot, and the map may hold one with no pending timer.
void DebuffSkillScript::OnDestroy() {
  TapActivationSkillScript::OnDestroy();
  lordCount_ = {};
  // The debuffs may outlive this script on their parts; they must not call back into it.
  for (const auto& weak : live_) {
    if (const auto debuff = weak.lock()) debuff->debuffSkillScript = nullptr;
  }
  for (auto& [part, debuff] : debuffs) {
    if (debuff) debuff->debuffSkillScript = nullptr;
  }
  live_.clear();
  debuffs.clear();
}

// The part count belonged to the previous lord, so it restarts at 0 and follows the new lord's
// event from here.
void DebuffSkillScript::GorakLordChangedHandler(GorakLordInfo* lord) {
  currentGorakLord = lord;
  totalDebuffedPartCount = 0;
  SubscribeToLord();
}

void DebuffSkillScript::DebuffedPartCountChangedHandler(RaidCardID card, int count) {
  if (card == raidCardID) totalDebuffedPartCount = count;
}

void DebuffSkillScript::Update() {
  const float dt = platform::Time::deltaTime();
  for (auto& [part, debuff] : debuffs) {
    // Slots are emptied rather than erased when a debuff ends, so a null entry is normal here.
    if (debuff) debuff->UpdateLifetime(dt);
  }
  const double now = platform::Time::timeAsDouble();
  // A copy: a timer may add or drop debuffs of this card.
  const std::vector<std::weak_ptr<AfflictedDebuff>> live = live_;
  // A debuff may be listed several times, once for each application. The first visit fires
  // everything due, so later visits find nothing left to do.
  for (const auto& weak : live) {
    if (const auto debuff = weak.lock()) debuff->FireDueTimers(now);
  }
  std::erase_if(live_, [](const std::weak_ptr<AfflictedDebuff>& w) {
    const auto d = w.lock();
    return !d || !d->HasPendingTimers();
  });
}

// Debuffs are filed under the part they sit on, so the given part is first resolved to its
// outermost one. The result is null without a lord, without a slot or with an emptied slot.
AfflictedDebuff* DebuffSkillScript::GetPartDebuff(RaidEnemyPart part) const {
  const RaidEnemyPartInfo* outer = currentGorakLord ? currentGorakLord->GetOutermostPart(part, true) : nullptr;
  if (!outer) return nullptr;
  const auto it = debuffs.find(outer->Part);
  return it == debuffs.end() ? nullptr : it->second.get();
}

void DebuffSkillScript::ActivateSkill(RaidTapEvent& tap) {
  RaidEnemyPartInfo* part = TappedPart(tap);
  if (!part) return;
  // The part is asked, not this script's map, so what decides between a new debuff and another
  // stack is what the part holds now.
  auto existing = AfflictedDebuffOf(part->GetDebuffFromRaidCardID(raidCardID));
  if (existing) {
    ReapplyDebuff(*existing);
  } else {
    ApplyDebuff(tap);
  }
}

// Adds a stack with its own full timer; the timers of earlier stacks stay as they were. The debuff
// is listed again because Update drops it from the list once no timers are pending.
void DebuffSkillScript::ReapplyDebuff(AfflictedDebuff& existing) {
  const float seconds = existing.AffectedPartInfo ? GetDebuffDurationOnPart(*existing.AffectedPartInfo) : 0;
  existing.AddStack();
  existing.ScheduleStackExpiration(seconds);
  live_.push_back(existing.weak_from_this());
  if (!useSpecialProcLog) CountProc();
}

void DebuffSkillScript::ApplyDebuff(RaidTapEvent& tap) {
  if (RaidEnemyPartInfo* part = TappedPart(tap)) ApplyDebuff(*part);
  // The proc is counted here even when the part overload puts no debuff on.
  if (!useSpecialProcLog) CountProc();
}

void DebuffSkillScript::ApplyDebuff(RaidEnemyPartInfo& part) {
  // A hit of the same proc may have beaten the lord: its parts were cleared and will go with it,
  // so a debuff put there now would outlive its part.
  if (!clanDungeonScript || !clanDungeonScript->IsMonsterAttackable()) return;
  std::shared_ptr<AfflictedDebuff> debuff = CreateDebuff(part);
  if (!debuff) {
    platform::LogError(kLog, "Debuff was not applied: CreateDebuff returned null.");
    return;
  }
  part.AddDebuff(debuff);
  // Replaces whatever the slot held. An older debuff that is still alive keeps its timers through
  // the weak list.
  debuffs[part.Part] = debuff;
  debuff->ScheduleStackExpiration(GetDebuffDurationOnPart(part));
  live_.push_back(debuff);
}

float DebuffSkillScript::GetDebuffDurationOnPart(const RaidEnemyPartInfo& part) const {
  const float d = Duration();
  // Sands of Time on the part lengthens this card's debuff only if the card is an affliction other
  // than Sands of Time itself. A bonus of 0.25 turns 10 seconds into 12.5.
  if (part.HasDebuffOfRaidCardID(RaidCardID::SandsOfTime) &&
      RaidSkillInfo.CardCategory == RaidSkillCategory::Affliction && raidCardID != RaidCardID::SandsOfTime) {
    return d + static_cast<float>(Bonus(BonusType::SandsOfTimeAfflictionDurationBoost)) * d;
  }
  return d;
}

void DebuffSkillScript::ModifyTotalDebuffStacks(int amount) {
  // The total is kept up even without an icon, so it is right when one is set later.
  totalDebuffStacks += amount;
  ClanDungeonRaidCardIcon* icon = dungeonIcon.Get();
  if (!icon) return;
  icon->SetStacks(totalDebuffStacks, false);
  if (amount > 0) icon->Pulse();
}

void DebuffSkillScript::OnDebuffStacksChanged(AfflictedDebuff* debuff, int delta) {
  if (!debuff) return;
  ModifyTotalDebuffStacks(delta);
  if (debuff->Stacks() < 1 && debuff->AffectedPartInfo) {
    const auto it = debuffs.find(debuff->AffectedPartInfo->Part);
    // The slot may already hold a newer debuff, so it is emptied only if it still points to this
    // one.
    if (it != debuffs.end() && it->second.get() == debuff) it->second.reset();
  }
  OnDebuffStackChangedDelegate.Invoke(*debuff, currentGorakLord);
}

void DebuffSkillScript::OnDebuffMaxLifetimeChanged(AfflictedDebuff& debuff) {
  OnDebuffMaxLifetimeChangedDelegate.Invoke(debuff, currentGorakLord);
}

void DebuffSkillScript::OnDebuffTransferred(AfflictedDebuff* debuff, RaidEnemyPartInfo* from,
                                            RaidEnemyPartInfo* to) {
  if (!debuff) {
    platform::LogError(kLog, "RaidEnemyPartDebuff is null.");
    return;
  }
  if (!from || !to) {
    platform::LogError(kLog, std::string("null argument passed: debuff:") + "present" +
                                 ", from:" + (from ? "present" : "null") + ", to:" + (to ? "present" : "null"));
    return;
  }
  const auto it = debuffs.find(from->Part);
  if (it == debuffs.end() || !it->second) {
    platform::LogError(kLog, "DebuffSkillScript has no debuff on 'from' part. No Transfer performed.");
    return;
  }
  if (it->second.get() != debuff) {
    platform::LogError(kLog, "'from' part does not match RaidEnemyPartDebuff. No Transfer performed.");
    return;
  }
  // Held locally while the old slot is emptied, so the move also works when both parts share the
  // same key.
  std::shared_ptr<AfflictedDebuff> moved = it->second;
  it->second.reset();
  debuffs[to->Part] = moved;
}

void DebuffSkillScript::SetDebuffStackOperationTypeFromBonus(BonusType bonus) {
  DebuffStackOperationType = Additive(bonus) ? RaidDebuffStackOperationType::Additive
                                             : RaidDebuffStackOperationType::Multiplicative;
}

// ---- AfflictedSkillScript ----

void AfflictedSkillScript::Init(RaidFight& scene, const RaidCardInfo& row) {
  DebuffSkillScript::Init(scene, row);
  AfflictedChanceBonus = static_cast<float>(Bonus(BonusType::AfflictedChance));
  AfflictedDurationBonus = static_cast<float>(Bonus(BonusType::AfflictedDuration));
  AfflictedStackCountBonus = static_cast<int>(Bonus(BonusType::AfflictedStackCount));
  AfflictedChanceSupportBonus = static_cast<float>(Bonus(BonusType::AfflictedChanceSupport));
}

void AfflictedSkillScript::BonusUpdatedHandler(BonusType type, const ZVDouble& value) {
  switch (type) {
    case BonusType::AfflictedChance: AfflictedChanceBonus = static_cast<float>(value); break;
    case BonusType::AfflictedDuration: AfflictedDurationBonus = static_cast<float>(value); break;
    case BonusType::AfflictedStackCount: AfflictedStackCountBonus = static_cast<int>(value); break;
    case BonusType::AfflictedChanceSupport: AfflictedChanceSupportBonus = static_cast<float>(value); break;
    default: DebuffSkillScript::BonusUpdatedHandler(type, value);
  }
}

double AfflictedSkillScript::GetAfflictedBaseDamage(const RaidEnemyPartInfo& part) const {
  // Extra base bonuses are added before the card's damage factor applies: 20 extra and 100 player
  // damage with a factor of 1.5 give 180.
  return GetExtraBaseBonuses(part, RaidCombatEventType::Affliction) + PlayerDamage();
}

std::shared_ptr<AfflictedDebuff> AfflictedSkillScript::CreateDebuff(RaidEnemyPartInfo& part) {
  return std::make_shared<AfflictedDebuff>(this, RaidSkillCategory::Affliction, &part,
                                           DebuffStackOperationType, MaxStacks(), GetCardDamage(part));
}

// ---- WeakenScript ----

void WeakenScript::Init(RaidFight& scene, const RaidCardInfo& row) {
  DebuffSkillScript::Init(scene, row);
  WeakenBurstDamage = Bonus(BonusType::WeakenBurst);
  burstChanceBonusImpl = BurstChanceBonusImpl::Create(*gameObject());
}

float WeakenScript::GetTapActivationChance(const RaidEnemyPartInfo&) {
  return burstChanceBonusImpl ? burstChanceBonusImpl->GetTapActivationChance(BaseChance) : BaseChance;
}

double WeakenScript::GetCardDamage(const RaidEnemyPartInfo& part) {
  return BurstSkillScript::GetBurstBaseDamage(PlayerDamage(), part) * WeakenBurstDamage;
}

void WeakenScript::ActivateSkill(RaidTapEvent& tap) {
  RaidEnemyPartInfo* part = TappedPart(tap);
  if (!part) return;
  // The burst's damage is worked out from the part as it was before the hit.
  DamageMonsterPart(GenerateBurstDamageEvent(tap.Part, GetCardDamage(*part)), true);
  ++BurstSkillScript::TotalBurstCount;
  if (!useSpecialProcLog) CountProc();
  // The burst may have broken the part: the debuff goes where the tap now lands.
  DebuffSkillScript::ActivateSkill(tap);
}

// One effective stack at most and no damage of its own. Repeated procs still add raw stacks with
// timers, so after two procs the first expiry leaves the effective count at 1 and the boost stays
// until the second.
std::shared_ptr<AfflictedDebuff> WeakenScript::CreateDebuff(RaidEnemyPartInfo& part) {
  return std::make_shared<AfflictedDebuff>(this, RaidSkillCategory::Burst, &part,
                                           DebuffStackOperationType, 1, 0.0);
}

void WeakenScript::OnDebuffStacksChanged(AfflictedDebuff* debuff, int delta) {
  // At 0 stacks the base call can drop the map's reference, so the caller must keep the debuff
  // alive for the ledger; FireDueTimers does.
  DebuffSkillScript::OnDebuffStacksChanged(debuff, delta);
  if (debuff) ledger_.OnStacksChanged(*debuff, Bonus(BonusType::WeakenDamageBoost));
}

void WeakenScript::OnDebuffTransferred(AfflictedDebuff* debuff, RaidEnemyPartInfo* from,
                                       RaidEnemyPartInfo* to) {
  DebuffSkillScript::OnDebuffTransferred(debuff, from, to);
  // The ledger moves the boost by its own record, even if the base class logged a mismatch and
  // left its map alone.
  if (debuff) ledger_.OnTransferred(*debuff, from, to);
}

// ---- PartBoostLedger ----

void PartBoostLedger::OnStacksChanged(AfflictedDebuff& debuff, double boostPerStack) {
  RaidEnemyPartInfo* part = debuff.AffectedPartInfo;
  if (!part) return;
  double& added = added_[&debuff];
  // A boost that is not finite counts as 0, since infinity added to the multiplier could never be
  // subtracted again.
  const double target = std::isfinite(boostPerStack) ? boostPerStack * debuff.EffectiveStacks() : 0;
  // Stacks that come add at today's boost; the last one going takes back all that was added.
  const double change = debuff.EffectiveStacks() > 0 ? std::max(target - added, -added) : -added;
  part->SupportDamageMultiplier += change;
  added += change;
  // Erased last, because the reference above points into this entry.
  if (debuff.EffectiveStacks() <= 0) added_.erase(&debuff);
}

void PartBoostLedger::OnTransferred(AfflictedDebuff& debuff, RaidEnemyPartInfo* from,
                                    RaidEnemyPartInfo* to) {
  const auto it = added_.find(&debuff);
  if (it == added_.end()) return;
  // Moves the recorded amount, not today's boost, so the old part loses exactly what it was given.
  // The entry is keyed by the debuff and stays valid.
  if (from) from->SupportDamageMultiplier -= it->second;
  if (to) to->SupportDamageMultiplier += it->second;
}
