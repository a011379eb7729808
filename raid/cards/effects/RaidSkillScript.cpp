/*
 * Turns a card's row into a running component. The base Init copies the row, then follows bonus
 * totals and lord changes through connections that live until OnDestroy. The tap layer resolves
 * the tapped part, rolls a chance that leans on the procs so far, and hands a success to
 * ActivateSkill. Burst cards answer with a damage event sent to the fight scene; support cards
 * mostly act earlier, posting scaled bonuses to the shared BonusModel from Init and taking them
 * back on destruction.
 */
#include "raid/cards/effects/RaidSkillScript.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "foundation/EnumNames.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "raid/fight/RaidFight.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/battle/ClanDungeonRaidCardIcon.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/cards/RaidCardModel.h"
#include "server/ServerVarsModel.h"

int BurstSkillScript::TotalBurstCount = 0;

// ---- RaidSkillScript ----

double RaidSkillScript::Bonus(BonusType type) {
  // A missing model and a NaN or infinite total both read as 0, so one bad total cannot spoil a
  // whole damage sum.
  const BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return 0;
  const double v = static_cast<double>(bonuses->GetBonus(type));
  return std::isfinite(v) ? v : 0;
}

bool RaidSkillScript::Additive(BonusType type) {
  const BonusModel* bonuses = BonusModel::instance();
  return bonuses && bonuses->IsBonusAdditive(type);
}

void RaidSkillScript::Init(RaidFight& scene, const RaidCardInfo& row) {
  clanDungeonScript = &scene;
  RaidSkillInfo = row;
  raidCardID = row.ID;
  Category = row.CardCategory;
  Tier = row.Tier;
  BaseCooldown = row.BaseCooldown;
  SpatialLength = row.SpatialLength;
  BaseChance = row.Chance;
  BaseMaxStacks = row.MaxStacks;
  Color = row.Color;
  // Goes through the virtual setter, so a subclass that overrides SetDuration receives the row's
  // value as well.
  SetDuration(row.Duration);
  // Extra levels never lift a card past its cap: with a maximum of 10, a current level of 8 and 3
  // extra levels the result is 10, not 11.
  TotalSkillLevel = std::min(row.MaxLevel, row.CurrentLevel() + scene.ExtraCardLevels(row.ID));
  if (BonusModel* bonuses = BonusModel::instance()) {
    // The handler is virtual, so once connected a subclass override may be called before that
    // subclass's own Init has finished.
    bonusUpdated_ = bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble value) { BonusUpdatedHandler(type, value); });
  }
  lordChanged_ = scene.GorakLordChangedDelegate.Connect(
      [this](GorakLordInfo& lord) { GorakLordChangedHandler(&lord); });
  // The delegate reports only later changes, so the lord already standing is read here by hand.
  currentGorakLord = scene.GorakLord();
}

void RaidSkillScript::OnDestroy() {
  // Both handlers capture this as a raw pointer, so an override of OnDestroy has to call this one
  // or they could outlive the script.
  bonusUpdated_ = {};
  lordChanged_ = {};
}

double RaidSkillScript::PlayerDamage() const {
  return clanDungeonScript ? clanDungeonScript->playerDamage() : 0;
}

// Everything here is a sum, and the narrow bonuses come on top of the broad ones. A burst on the
// armoured head of Enemy3 collects the raid, burst, armour, head, head-armour, Enemy3 and
// Enemy3-burst base damages, seven totals in all.
double RaidSkillScript::GetExtraBaseBonuses(const RaidEnemyPartInfo& part, RaidCombatEventType type) {
  using enum BonusType;
  double sum = Bonus(RaidBaseDamage);
  if (type == RaidCombatEventType::Burst) sum += Bonus(BurstBaseDamage);
  if (type == RaidCombatEventType::Affliction) sum += Bonus(AfflictionBaseDamage);
  const bool armour = part.IsArmor();
  const bool body = part.IsBody();
  if (armour) sum += Bonus(ArmorBaseDamage);
  if (body) sum += Bonus(BodyBaseDamage);
  if (part.IsHead()) {
    sum += Bonus(HeadBaseDamage);
    if (armour) sum += Bonus(HeadArmorBaseDamage);
    if (body) sum += Bonus(HeadBodyBaseDamage);
  } else if (part.IsLimb()) {
    sum += Bonus(LimbBaseDamage);
    if (armour) sum += Bonus(LimbArmorBaseDamage);
    if (body) sum += Bonus(LimbBodyBaseDamage);
  } else if (part.IsChest()) {
    sum += Bonus(TorsoBaseDamage);
    if (armour) sum += Bonus(TorsoArmorBaseDamage);
    if (body) sum += Bonus(TorsoBodyBaseDamage);
  }
  // Per enemy: the base bonus and the one of the hit's kind; other enemies add nothing.
  static constexpr std::array<std::array<BonusType, 3>, 8> kEnemy{{
      {Enemy1BaseDamage, Enemy1AfflictionBaseDamage, Enemy1BurstBaseDamage},
      {Enemy2BaseDamage, Enemy2AfflictionBaseDamage, Enemy2BurstBaseDamage},
      {Enemy3BaseDamage, Enemy3AfflictionBaseDamage, Enemy3BurstBaseDamage},
      {Enemy4BaseDamage, Enemy4AfflictionBaseDamage, Enemy4BurstBaseDamage},
      {Enemy5BaseDamage, Enemy5AfflictionBaseDamage, Enemy5BurstBaseDamage},
      {Enemy6BaseDamage, Enemy6AfflictionBaseDamage, Enemy6BurstBaseDamage},
      {Enemy7BaseDamage, Enemy7AfflictionBaseDamage, Enemy7BurstBaseDamage},
      {Enemy8BaseDamage, Enemy8AfflictionBaseDamage, Enemy8BurstBaseDamage},
  }};
  // Indexing by difference needs Enemy1 to Enemy8 to stay consecutive and in the table's order; an
  // ID outside that run falls out of the range check and adds nothing.
  const int enemy = static_cast<int>(part.EnemyID()) - static_cast<int>(RaidEnemy::Enemy1);
  if (enemy >= 0 && enemy < 8) {
    const auto& row = kEnemy[static_cast<std::size_t>(enemy)];
    sum += Bonus(row[0]);
    if (type == RaidCombatEventType::Affliction) sum += Bonus(row[1]);
    if (type == RaidCombatEventType::Burst) sum += Bonus(row[2]);
  }
  return sum;
}

void RaidSkillScript::DamageMonsterPart(const std::shared_ptr<RaidPartDamagedEvent>& event,
                                        bool logEvent) {
  if (clanDungeonScript) clanDungeonScript->DamageMonsterPart(event, logEvent);
}

std::shared_ptr<RaidSkillPartDamageEvent> RaidSkillScript::GenerateBurstDamageEvent(
    RaidEnemyPart part, double damage) const {
  return std::make_shared<RaidSkillPartDamageEvent>(RaidCombatEventType::Burst, damage, part,
                                                    raidCardID);
}

std::shared_ptr<RaidSpatialDamageEvent> RaidSkillScript::GenerateSpatialDamageEvent(
    double damage, RaidVector2 position) const {
  return std::make_shared<RaidSpatialDamageEvent>(damage, raidCardID, position, SpatialLength);
}

void RaidSkillScript::CountProc() const {
  // Without a scene the proc is booked under lord index 0.
  const int index = clanDungeonScript ? clanDungeonScript->GorakLordIndex() : 0;
  RaidCombatEventLogger::IncrementProcCount(index, raidCardID);
}

// ---- TapActivationSkillScript ----

void TapActivationSkillScript::Awake() {
  const float offset = ServerVarsModel::raidSkillVarianceOffset;
  // A negative offset would turn the lean round and favour cards that are already ahead, so it
  // becomes 0, as does a value that is not finite; at 0 the roll uses the plain chance.
  raidSkillVarianceOffset = std::isfinite(offset) ? std::max(offset, 0.0f) : 0.0f;
}

void TapActivationSkillScript::ProcessEvent(RaidCombatEvent& event) {
  if (auto* tap = event.AsTap()) OnRaidTapEvent(*tap);
}

RaidEnemyPartInfo* TapActivationSkillScript::TappedPart(const RaidTapEvent& tap) const {
  // Null when there is no lord or the lord has no such part, so callers have to check before using
  // it.
  return currentGorakLord ? currentGorakLord->FindPart(tap.Part) : nullptr;
}

void RaidSkillScript::SetDungeonIcon(ClanDungeonRaidCardIcon* icon) {
  dungeonIcon = platform::Handle<ClanDungeonRaidCardIcon>(icon);
}

bool TapActivationSkillScript::PerformTapEvent(RaidTapEvent& tap, float chanceModifier) {
  RaidEnemyPartInfo* part = TappedPart(tap);
  // Leaves before the bookkeeping, so taps on bare skeleton or on no part do not count towards the
  // expected procs.
  if (!part || part->IsSkeleton()) return false;
  float c = GetTapActivationChance(*part) * chanceModifier;
  c = std::isfinite(c) ? std::clamp(c, 0.0f, 1.0f) : 0.0f;
  // Adds the clamped chance before the lean is applied; summing the leaned one would make the
  // correction feed on itself.
  expectedProcs += c;
  if (expectedProcs > static_cast<float>(numberOfProcs)) {
    c *= 1 + raidSkillVarianceOffset;
  } else if (expectedProcs < static_cast<float>(numberOfProcs)) {
    c *= 1 - raidSkillVarianceOffset;
  }
  // r is drawn from 0..1 with both ends; a chance of 0 never procs, also when r is 0.
  const float r = std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(
      ZVTool::SharedRandom());
  if (!(c >= r) || c <= 0) return false;
  ++numberOfProcs;
  ActivateSkill(tap);
  // The icon is held by handle and is set only after the scripts are made, so it can be null here;
  // the proc counts all the same.
  if (ClanDungeonRaidCardIcon* icon = dungeonIcon.Get()) icon->Pulse();
  return true;
}

// ---- BurstChanceBonusImpl ----

BurstChanceBonusImpl* BurstChanceBonusImpl::Create(platform::GameObject& object) {
  auto* impl = object.AddComponent<BurstChanceBonusImpl>();
  impl->Init();
  return impl;
}

void BurstChanceBonusImpl::Awake() {
  if (BonusModel* bonuses = BonusModel::instance()) {
    bonusUpdated_ = bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble value) { BonusUpdatedHandler(type, value); });
  }
}

// Takes the totals as they stand now, since the update handler only hears of later changes.
// Without this both factors would stay 0 and so would their product.
void BurstChanceBonusImpl::Init() {
  const BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  BurstChanceBonus = static_cast<float>(bonuses->GetBonus(BonusType::BurstChance));
  BurstChanceSupportBonus = static_cast<float>(bonuses->GetBonus(BonusType::BurstChanceSupport));
}

void BurstChanceBonusImpl::BonusUpdatedHandler(BonusType type, const ZVDouble& value) {
  if (type == BonusType::BurstChanceSupport) BurstChanceSupportBonus = static_cast<float>(value);
  if (type == BonusType::BurstChance) BurstChanceBonus = static_cast<float>(value);
}

// The base chance is added or multiplied depending on how the BurstChance total is kept. With a
// base of 0.1, an additive total of 0.1 gives 0.2, while a multiplying total of 3 gives 0.3. The
// result may pass 1; PerformTapEvent clamps it.
float BurstChanceBonusImpl::GetTapActivationChance(float baseChance) const {
  const BonusModel* bonuses = BonusModel::instance();
  const bool additive = bonuses && bonuses->IsBonusAdditive(BonusType::BurstChance);
  return additive ? TotalBurstChance() + baseChance : TotalBurstChance() * baseChance;
}

// ---- BurstSkillScript ----

void BurstSkillScript::Init(RaidFight& scene, const RaidCardInfo& row) {
  TapActivationSkillScript::Init(scene, row);
  // Until this helper exists, both chance getters fall back to the card's BaseChance.
  burstChanceBonusImpl = BurstChanceBonusImpl::Create(*gameObject());
}

double BurstSkillScript::GetBurstBaseDamage(double playerDamage, const RaidEnemyPartInfo& part) {
  return GetExtraBaseBonuses(part, RaidCombatEventType::Burst) + playerDamage;
}

double BurstSkillScript::BurstBase(const RaidEnemyPartInfo& part) const {
  // The flat bonuses join the player damage before the multiplier, so they are scaled too: 100
  // damage, 20 in bonuses and a multiplier of 1.5 make 180.
  return GetBurstBaseDamage(PlayerDamage(), part) * BaseDamageMultiplier;
}

double BurstSkillScript::GetCardDamage(const RaidEnemyPartInfo& part) { return BurstBase(part); }

float BurstSkillScript::GetTapActivationChance(const RaidEnemyPartInfo&) {
  return burstChanceBonusImpl ? burstChanceBonusImpl->GetTapActivationChance(BaseChance) : BaseChance;
}

float BurstSkillScript::TotalBurstChance() const {
  return burstChanceBonusImpl ? burstChanceBonusImpl->TotalBurstChance() : BaseChance;
}

void BurstSkillScript::ActivateSkill(RaidTapEvent& tap) {
  RaidEnemyPartInfo* part = TappedPart(tap);
  if (!part) return;
  DoBurst(tap.Position, tap.Part, GetCardDamage(*part));
  // Counted per proc and not in DoBurst, so a projectile that calls DoBurst on landing does not
  // raise the total.
  ++TotalBurstCount;
  if (!useSpecialProcLog) CountProc();
}

void BurstSkillScript::DoBurst(RaidVector2, RaidEnemyPart part, double damage) {
  DamageMonsterPart(GenerateBurstDamageEvent(part, damage), true);
}

// ---- SupportSkillScript ----

void SupportSkillScript::Init(RaidFight& scene, const RaidCardInfo& row) {
  TapActivationSkillScript::Init(scene, row);
  // Both totals must be read before ActivateSupport, because GetBonus scales the posted amounts by
  // SupportEffect. ModifyBonuses is virtual, so an override runs here before the rest of its own
  // class's Init.
  SupportChanceBonus = static_cast<float>(Bonus(BonusType::SupportChance));
  SupportEffect = static_cast<float>(Bonus(BonusType::SupportEffect));
  ActivateSupport();
}

void SupportSkillScript::OnDestroy() {
  // The connections go first, so an update raised by the removal cannot reach BonusUpdatedHandler
  // and post the bonuses again.
  TapActivationSkillScript::OnDestroy();
  RemoveBonuses();
}

std::string SupportSkillScript::BonusIdentifier(BonusType type) const {
  // Posting and removal must build the same key; the card's name in it keeps two cards that post
  // the same bonus type apart.
  return std::string(EnumName(raidCardID)) + "." + std::string(EnumName(type));
}

double SupportSkillScript::GetBonus(double amount) const {
  // An additive effect is stored without its leading 1. An effect of 0.2 becomes 1.2, and with 0.1
  // per enchant and 2 active enchants an amount of 50 is posted as 70.
  const double e = Additive(BonusType::SupportEffect) ? SupportEffect + 1.0 : SupportEffect;
  const int enchants = currentGorakLord ? currentGorakLord->NumActiveEnchants : 0;
  return (Bonus(BonusType::SupportEffectPerEnchant) * enchants + e) * amount;
}

void SupportSkillScript::ModifyBonuses() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // Lets RemoveBonuses skip a card that never reached the model.
  posted_ = true;
  const RaidCardInfo& row = RaidSkillInfo;
  if (row.BonusTypeA != BonusType::None) {
    bonuses->ModifyBonus(row.BonusTypeA, ZVDouble(GetBonus(row.GetBonusAmountA(TotalSkillLevel))),
                         BonusIdentifier(row.BonusTypeA), true);
  }
  if (row.BonusTypeB != BonusType::None) {
    bonuses->ModifyBonus(row.BonusTypeB, ZVDouble(GetBonus(row.GetBonusAmountB(TotalSkillLevel))),
                         BonusIdentifier(row.BonusTypeB), true);
  }
}

void SupportSkillScript::RemoveBonuses() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses || !posted_) return;
  bonuses->RemoveBonus(BonusIdentifier(RaidSkillInfo.BonusTypeA), true);
  bonuses->RemoveBonus(BonusIdentifier(RaidSkillInfo.BonusTypeB), true);
}

void SupportSkillScript::BonusUpdatedHandler(BonusType type, const ZVDouble& value) {
  // The cached totals are refreshed before the repost below, which would otherwise scale by the
  // old effect.
  if (type == BonusType::SupportEffect) SupportEffect = static_cast<float>(value);
  if (type == BonusType::SupportChance) SupportChanceBonus = static_cast<float>(value);
  const auto isSupport = [](BonusType t) {
    return t == BonusType::SupportChance || t == BonusType::SupportEffect;
  };
  // A card that feeds the support totals itself would answer its own post again.
  if (isSupport(type) && !isSupport(RaidSkillInfo.BonusTypeA) && !isSupport(RaidSkillInfo.BonusTypeB))
    ModifyBonuses();
}

void SupportSkillScript::ActivateSkill(RaidTapEvent&) {
  // A proc does nothing more by default, as the bonuses already stand from Init.
  if (!useSpecialProcLog) CountProc();
}
