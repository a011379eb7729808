// The support cards: their row's bonuses for the whole fight; a proc only shows an effect. The
// triangle card also crosses boosts between the deck's burst and affliction cards.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/effects/RaidSkillScript.h"
#include "raid/cards/effects/RaidSkillScripts.h"

namespace {

class RowSupportScript final : public SupportSkillScript {};
// The cards that only post their row are this one script under their own names.
using BurstBoostScript = RowSupportScript;
using CrushingVoidScript = RowSupportScript;
using DestructiveAttackScript = RowSupportScript;
using ExecutionersAxeScript = RowSupportScript;
using FinisherAttackScript = RowSupportScript;
using FirstStrikeScript = RowSupportScript;
using ImpactAttackScript = RowSupportScript;
using InnerTruthScript = RowSupportScript;
using LimbSupportScript = RowSupportScript;
using MentalFocusScript = RowSupportScript;
using SpinalTapScript = RowSupportScript;
using SuperheatMetalScript = RowSupportScript;

class TriangleSupportScript final : public SupportSkillScript {
 public:
  bool hasAfflictionEquipped = false;
  bool hasBurstEquipped = false;

  void Init(ClanDungeonScript& scene, const RaidCardInfo& row) override {
    const RaidCardModel* cards = RaidCardModel::instance();
    for (RaidCardID id : scene.EquippedDeck()) {
      const RaidCardInfo* info = cards && id != RaidCardID::None ? cards->GetRaidCardInfo(id, false) : nullptr;
      if (!info) continue;
      hasAfflictionEquipped |= info->CardCategory == RaidSkillCategory::Affliction;
      hasBurstEquipped |= info->CardCategory == RaidSkillCategory::Burst;
    }
    SupportSkillScript::Init(scene, row);
  }
  void ModifyBonuses() override {
    SupportSkillScript::ModifyBonuses();
    BonusModel* bonuses = BonusModel::instance();
    if (!bonuses) return;
    if (hasAfflictionEquipped) {
      bonuses->ModifyBonus(BonusType::BurstDamageSupport,
                           ZVDouble(Bonus(BonusType::TriangleSupportBurstBoost)), BurstBonusId(), true);
    } else {
      bonuses->RemoveBonus(BurstBonusId(), true);
    }
    if (hasBurstEquipped) {
      bonuses->ModifyBonus(BonusType::AfflictedDamageSupport,
                           ZVDouble(Bonus(BonusType::TriangleSupportAfflictionBoost)), AfflictionBonusId(), true);
    } else {
      bonuses->RemoveBonus(AfflictionBonusId(), true);
    }
  }
  void RemoveBonuses() override {
    SupportSkillScript::RemoveBonuses();
    if (BonusModel* bonuses = BonusModel::instance()) {
      bonuses->RemoveBonus(BurstBonusId(), true);
      bonuses->RemoveBonus(AfflictionBonusId(), true);
    }
  }

 private:
  std::string AfflictionBonusId() const { return BonusIdentifier(BonusType::AfflictedDamage); }
  std::string BurstBonusId() const { return BonusIdentifier(BonusType::BurstDamage); }
};

bool IsRowSupport(RaidCardID card) {
  switch (card) {
    case RaidCardID::BurstBoost:
    case RaidCardID::CrushingVoid:
    case RaidCardID::DestructiveAttack:
    case RaidCardID::ExecutionersAxe:
    case RaidCardID::FinisherAttack:
    case RaidCardID::FirstStrike:
    case RaidCardID::ImpactAttack:
    case RaidCardID::InnerTruth:
    case RaidCardID::LimbSupport:
    case RaidCardID::MentalFocus:
    case RaidCardID::SpinalTap:
    case RaidCardID::SuperheatMetal:
    // The echo and the tactics cards post their row like the others; their extra effects
    // (echo taps, a two-stage display) are not built.
    case RaidCardID::AstralEcho:
    case RaidCardID::TeamTactics:
      return true;
    default: return false;
  }
}

}  // namespace

RaidSkillScript* AddSupportCardScript(platform::GameObject& o, RaidCardID card) {
  if (card == RaidCardID::TriangleSupport) return o.AddComponent<TriangleSupportScript>();
  if (IsRowSupport(card)) return o.AddComponent<RowSupportScript>();
  return nullptr;
}

bool PostsOwnRowBonuses(RaidCardID card) {
  return card == RaidCardID::TriangleSupport || IsRowSupport(card);
}

RaidSkillScript* AddRaidSkillScript(platform::GameObject& o, RaidCardID card) {
  if (RaidSkillScript* s = AddAfflictionCardScript(o, card)) return s;
  if (RaidSkillScript* s = AddBurstCardScript(o, card)) return s;
  if (RaidSkillScript* s = AddAreaCardScript(o, card)) return s;
  return AddSupportCardScript(o, card);
}
