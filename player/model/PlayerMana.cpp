// Mana: cap, regeneration, the timer and the operations that add and spend it.
#include "player/model/PlayerMana.h"

#include <cmath>
#include <random>

#include "foundation/ZVToolCollections.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"

namespace {

// Keeps the player's mana through spending, timed regeneration and gains, with a cap and a rate
// worked out from bonuses. The timer, skill use and mana steal all lead to currentMana, and
// listeners get the new value with the old one rounded down. Cap and rate are stored results, so a
// changed bonus takes effect only once the matching Refresh method runs again.
constexpr const char* kLog = "PlayerModel";

float BonusF(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<float>(bonuses->GetBonus(type)) : 1.0f;
}

float Floor(float value) {
  return std::floor(value);
}

// The game's shared generator, so that a seeded run repeats.
float Uniform01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(ZVTool::SharedRandom());
}

}  // namespace

void PlayerMana::RefreshManaCap() {
  const float old = currentManaCap;
  const float skills = static_cast<float>(PlayerHooks::Get().activeSkillsManaCap());
  currentManaCap = (skills + BonusF(BonusType::ManaPoolCap)) * BonusF(BonusType::ManaPoolCapPercent);
  // The damage bonus is refreshed before the event, so listeners are called with it already
  // brought up to date.
  player_.RefreshDamageBonusPerManaCap();
  if (currentManaCap != old) ManaCapChangedDelegate.Invoke(currentManaCap);
}

void PlayerMana::RefreshManaRegen() {
  const float old = currentManaRegen;
  const float perMinute = (ServerVarsModel::manaRegenBaseInMinutes + BonusF(BonusType::ManaRegen)) *
                          BonusF(BonusType::ManaRegenMult);
  // The rate is per second: 6 a minute becomes 0.1 before the gain bonus.
  currentManaRegen = perMinute / 60.0f * BonusF(BonusType::AllManaGained);
  if (currentManaRegen != old) ManaRegenChangedDelegate.Invoke(currentManaRegen);
}

void PlayerMana::RunManaTimer() {
  const float now = platform::Time::time();
  const float dt = now - lastManaUpdateTime;
  lastManaUpdateTime = now;
  RunManaTimer(dt);
}

void PlayerMana::RunManaTimer(float timeElapsed) {
  // Written as a negation so that NaN as well as a negative time counts as zero.
  if (!(timeElapsed >= 0)) timeElapsed = 0;
  const float old = currentMana;
  const float next = std::min(currentMana + currentManaRegen * timeElapsed, currentManaCap);
  if (next == old) return;
  currentMana = next;
  // Listeners hear of whole points only: 3.2 to 3.9 is silent, 3.9 to 4.1 reports 4.1 and 3.
  if (Floor(next) != Floor(old)) ManaChangedDelegate.Invoke(next, Floor(old));
}

void PlayerMana::AddMana(float amount) {
  if (amount < 0 || std::isnan(amount)) {
    platform::LogError(kLog, "can't add -amount to mana, write a spend mana method instead");
    return;
  }
  const float old = currentMana;
  // The gain bonus is applied here, whereas the timer has it in its rate already and so must not
  // go through AddMana.
  currentMana = std::min(currentMana + BonusF(BonusType::AllManaGained) * amount, currentManaCap);
  ManaChangedDelegate.Invoke(currentMana, Floor(old));
}

bool PlayerMana::UseMana(float amount) {
  if (amount > currentMana || std::isnan(amount) || amount < 0) return false;
  const float old = currentMana;
  currentMana -= amount;
  ManaChangedDelegate.Invoke(currentMana, Floor(old));
  return true;
}

void PlayerMana::RefillMana() {
  const float old = currentMana;
  currentMana = currentManaCap;
  if (Floor(currentMana) != Floor(old)) ManaChangedDelegate.Invoke(currentMana, Floor(old));
}

void PlayerMana::SetCurrentMana(float amount) {
  const float old = currentMana;
  // Not held to the cap here; the next timer run brings a higher value down to it.
  currentMana = amount;
  if (Floor(currentMana) != Floor(old)) ManaChangedDelegate.Invoke(currentMana, Floor(old));
}

void PlayerMana::AddManaStrips() {
  AddManaStrips(currentManaCap - currentMana);
}

void PlayerMana::AddManaStrips(float amount) {
  const float remembered = Floor(currentMana);
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  const float clamped = std::clamp(amount, 0.0f, std::max(0.0f, currentManaCap));
  // Without a strip queue the mana is credited as the strips would on arrival.
  if (!PlayerHooks::Get().flyManaStrips(clamped)) AddMana(clamped);
  if (Floor(currentMana) != remembered) ManaChangedDelegate.Invoke(currentMana, remembered);
}

// Two separate rolls on the same chance: one for a share of the cap, one for a flat amount.
// Without a bonus model both gains are 0 rather than the fallback of 1, and a gain of 0 draws no
// random number, which matters to a seeded run.
void PlayerMana::TryManaSteal() {
  const float chance = static_cast<float>(
      [] {
        BonusModel* bonuses = BonusModel::instance();
        if (!bonuses) return 0.0;
        return static_cast<double>(bonuses->GetBonus(BonusType::ManaStealChance) *
                                   bonuses->GetBonus(BonusType::AllProbabilityBoost));
      }());
  const float share = BonusModel::instance() ? BonusF(BonusType::ManaTapRegen) : 0.0f;
  if (share > 0 && chance >= Uniform01()) AddManaStrips(share * currentManaCap);
  const float amount = BonusModel::instance() ? BonusF(BonusType::ManaTapRegenAmount) *
                                                    BonusF(BonusType::ManaTapRegenAmountMult)
                                              : 0.0f;
  if (amount > 0 && chance >= Uniform01()) AddManaStrips(amount);
}

void PlayerMana::TryManaDelegate(float previousMana) {
  if (previousMana != Floor(currentMana)) ManaChangedDelegate.Invoke(currentMana, previousMana);
}

float PlayerMana::GetCurrentManaFloor() const {
  return Floor(currentMana);
}

std::string PlayerMana::GetManaString() const {
  return "<#34f5ff>" + std::to_string(static_cast<long long>(Floor(currentMana))) + "/" +
         std::to_string(static_cast<long long>(Floor(currentManaCap)));
}

void PlayerMana::SkillLevelChangedHandler(int skillId, int newLevel) {
  if (newLevel != 1) return;
  // The cap is refreshed first, because AddMana limits the new mana to it and a full pool would
  // otherwise gain nothing.
  RefreshManaCap();
  AddMana(static_cast<float>(
      PlayerHooks::Get().skillManaCost(skillId, ServerVarsModel::manaCapPerSkill)));
}
