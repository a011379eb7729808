/*
 * Holds the changing state of one part: its health, and the debuffs lying on it. Damage flows from
 * DealDamage into SetCurrentHP, which runs the defeat when health drops to 0; the defeat hands the
 * debuffs to the layer beneath or clears them, then tells the listeners. The lord keeps counts of
 * how many parts carry each debuff category and card, and AddDebuff and RemoveDebuff are where
 * this class updates them. Changing the Debuffs vector directly would leave those counts wrong.
 */
#include "raid/battle/RaidEnemyPartInfo.h"

#include <algorithm>

#include "raid/battle/GorakLordInfo.h"
#include "raid/cards/RaidEnemyPartDebuff.h"

// Only the row is copied. Current and total health start at 0 until they are set.
RaidEnemyPartInfo::RaidEnemyPartInfo(GorakLordInfo* lord, const ParsedRaidEnemyPartInfo& row)
    : ParsedRaidEnemyPartInfo(row), gorakLord(lord) {}

std::unique_ptr<RaidEnemyPartInfo> RaidEnemyPartInfo::Clone(GorakLordInfo* newGorakLord) const {
  // Passing *this copies just the row part of the object. Debuffs, listeners and
  // SupportDamageMultiplier do not carry over, so the copy starts with none of the first two and a
  // multiplier of 1.
  auto copy = std::make_unique<RaidEnemyPartInfo>(newGorakLord, *this);
  copy->CurrentHP = CurrentHP;
  copy->TotalHP = TotalHP;
  copy->IsEnchanted = IsEnchanted;
  return copy;
}

RaidEnemy RaidEnemyPartInfo::EnemyID() const {
  return gorakLord ? gorakLord->EnemyID : RaidEnemy::None;
}

void RaidEnemyPartInfo::DealDamage(double damage) {
  // Damage beyond what is left stops at 0: 30 health less 50 damage gives 0, not -20.
  SetCurrentHP(std::max(0.0, CurrentHP - damage));
}

void RaidEnemyPartInfo::SetCurrentHP(double health) {
  const bool hadHealth = CurrentHP > 0;
  // Fractions under one point count as dead, so 5 health less 4.5 damage stores 0 and not 0.5. The
  // earlier state has to be read before this write. A part raised above 0 again can be defeated
  // again.
  CurrentHP = health < 1 ? 0 : health;
  // Only the step to 0 defeats: a second hit on a spent part must not move its debuffs again
  // or tell the listeners twice.
  if (CurrentHP <= 0 && hadHealth) RunDefeat();
}

void RaidEnemyPartInfo::RunDefeat() {
  if (ProtectedPart != RaidEnemyPart::None) {
    RaidEnemyPartInfo* beneath = gorakLord ? gorakLord->FindPart(ProtectedPart) : nullptr;
    // When the layer beneath is missing or is skeleton, the debuffs are neither moved nor cleared
    // here.
    if (beneath && !beneath->IsSkeleton()) {
      // Walks from the back by index because a transfer may take entries out of this list. The
      // bounds check inside covers the case where more than one goes at once, and the local
      // pointer keeps the debuff alive while it moves.
      for (std::size_t i = Debuffs.size(); i-- > 0;) {
        if (i >= Debuffs.size()) continue;
        const DebuffPtr debuff = Debuffs[i];
        if (debuff->Stacks() >= 1) debuff->TransferDebuff(*beneath);
      }
    }
  } else {
    ClearDebuffs(false);
  }
  // Comes last, so listeners find the debuffs already moved or cleared.
  RaidEnemyPartDefeatedDelegate.Invoke();
}

void RaidEnemyPartInfo::AddDebuff(const DebuffPtr& debuff) {
  if (!debuff) return;
  if (gorakLord) {
    // The lord counts parts, not debuffs, so the check must come before the push_back or the new
    // debuff would find itself. Two debuffs of one category from different cards raise the
    // category count once and each card's count once.
    if (!HasDebuffOfCategory(debuff->DebuffCategory()))
      gorakLord->IncrementDebuffedCategoryPartCount(debuff->DebuffCategory());
    if (!HasDebuffOfRaidCardID(debuff->CardID()))
      gorakLord->IncrementDebuffedIDPartCount(debuff->CardID());
  }
  Debuffs.push_back(debuff);
}

void RaidEnemyPartInfo::RemoveDebuff(const DebuffPtr& debuff, bool didExpire, bool cleanUp) {
  if (!debuff) return;
  // Held while it cleans up: the clean-up may drop the last other reference.
  const DebuffPtr keep = debuff;
  if (cleanUp) keep->CleanUp(didExpire);
  const auto it = std::find(Debuffs.begin(), Debuffs.end(), keep);
  // The search runs after the clean-up, so if that already took the entry out, the counts are not
  // lowered a second time.
  if (it == Debuffs.end()) return;
  Debuffs.erase(it);
  if (!gorakLord) return;
  // Checked after the erase: the count drops only when the last debuff of that category has left
  // the part.
  if (!HasDebuffOfCategory(keep->DebuffCategory()))
    gorakLord->DecrementDebuffedCategoryPartCount(keep->DebuffCategory());
  if (!HasDebuffOfRaidCardID(keep->CardID()))
    gorakLord->DecrementDebuffedIDPartCount(keep->CardID());
}

std::vector<RaidEnemyPartInfo::DebuffPtr> RaidEnemyPartInfo::GetDebuffsFromCategory(
    RaidSkillCategory category) const {
  std::vector<DebuffPtr> out;
  for (const DebuffPtr& d : Debuffs) {
    if (d->DebuffCategory() == category) out.push_back(d);
  }
  return out;
}

RaidEnemyPartInfo::DebuffPtr RaidEnemyPartInfo::GetDebuffFromCategory(
    RaidSkillCategory category) const {
  for (const DebuffPtr& d : Debuffs) {
    if (d->DebuffCategory() == category) return d;
  }
  return nullptr;
}

RaidEnemyPartInfo::DebuffPtr RaidEnemyPartInfo::GetDebuffFromRaidCardID(RaidCardID card) const {
  for (const DebuffPtr& d : Debuffs) {
    if (d->CardID() == card) return d;
  }
  return nullptr;
}

bool RaidEnemyPartInfo::HasDebuffOfCategory(RaidSkillCategory category) const {
  return GetDebuffFromCategory(category) != nullptr;
}

bool RaidEnemyPartInfo::HasDebuffOfRaidCardID(RaidCardID card) const {
  return GetDebuffFromRaidCardID(card) != nullptr;
}

int RaidEnemyPartInfo::GetDebuffStackCount(RaidSkillCategory category) const {
  int sum = 0;
  for (const DebuffPtr& d : Debuffs) {
    if (d->DebuffCategory() == category) sum += d->EffectiveStacks();
  }
  return sum;
}

void RaidEnemyPartInfo::ClearDebuffs(bool didExpire) {
  // RemoveDebuff erases from Debuffs, so the loop walks a copy, newest first.
  const std::vector<DebuffPtr> snapshot = Debuffs;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) RemoveDebuff(*it, didExpire, true);
  Debuffs.clear();
}

void RaidEnemyPartInfo::ClearDebuffsOfCategory(RaidSkillCategory category, bool didExpire) {
  const std::vector<DebuffPtr> matching = GetDebuffsFromCategory(category);
  for (auto it = matching.rbegin(); it != matching.rend(); ++it) RemoveDebuff(*it, didExpire, true);
}

void RaidEnemyPartInfo::ClearDebuffsOfCardID(RaidCardID card, bool didExpire) {
  std::vector<DebuffPtr> matching;
  for (const DebuffPtr& d : Debuffs) {
    if (d->CardID() == card) matching.push_back(d);
  }
  for (auto it = matching.rbegin(); it != matching.rend(); ++it) RemoveDebuff(*it, didExpire, true);
}

// Kept out of the header because the template there sees RaidEnemyPartDebuff only as a forward
// declaration, and this call needs the full type.
void RaidEnemyPartInfo::ProcessDebuffEvent(RaidEnemyPartDebuff& debuff, RaidCombatEvent& event) {
  debuff.ProcessEvent(event);
}
