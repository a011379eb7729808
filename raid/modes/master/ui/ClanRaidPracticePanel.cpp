/*
 * Sets up a practice raid: the player picks tier, level, lord, bonuses and the health of the
 * lord's parts, then starts a fight with the active deck. The choices are static and outlive the
 * panel, so a reopened panel and a retry from the attack summary use the same set-up. A control
 * changes a setting, the setting is clamped and written into raidData, and Refresh redraws the
 * panel from there. A change of tier, level or lord rebuilds raidData through UpdateRaidData,
 * which carries part health over as fractions. The enemy bonus is the delicate one, because it is
 * multiplied into the parts' health and has to be divided out before another takes its place.
 */
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "clan/ClanLoyaltyController.h"
#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/ui/InputField.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/ClanRaidController.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidEnemyModel.h"
#include "raid/RaidEnemyTargetParts.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyPartInfo.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/battle/ui/GorakLordView.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidCardInfo.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/modes/clan/ui/ClanAttackPanelHealthBar.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelSlider.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVInputFieldScript.h"

namespace {

using platform::GameObject;
using platform::Handle;
constexpr const char* kLog = "practice raid";
constexpr platform::Color kTint{0.2f, 0.45f, 0.85f, 1};
constexpr platform::Color kStartDisabled{0.42f, 0.42f, 0.46f, 1};
constexpr platform::Color kHealthRed{0.84f, 0.22f, 0.2f, 1};
constexpr platform::Color kArmorBlue{0.36f, 0.62f, 0.92f, 1};

// The row for the chosen tier and level, or null when there is none; callers treat null as no
// armour and no lord.
const RaidLevelInfo* LevelRow() {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  return levels ? levels->GetRaidLevelInfo(ClanRaidPracticePanel::tier, ClanRaidPracticePanel::level, false)
                : nullptr;
}

// Null before the first UpdateRaidData and after one that found no level row. The pointer dies
// with the next rebuild, so it is fetched anew in each method.
GorakLordInfo* Lord() {
  return ClanRaidPracticePanel::raidData ? ClanRaidPracticePanel::raidData->CurrentGorakLord.get() : nullptr;
}

const RaidCardInfo* MirrorForceCard() {
  const RaidCardModel* cards = RaidCardModel::instance();
  return cards ? cards->GetRaidCardInfo(RaidCardID::MirrorForce, false) : nullptr;
}

void Alert(const std::string& title, const std::string& description) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, description);
}

std::string Text(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// Takes a share of the part's full health, not hit points: 0.25 of a part with 200 sets 50. Shares
// outside 0 to 1 are clamped.
void SetHealth(GorakLordInfo& lord, RaidEnemyPartInfo& part, double fraction) {
  lord.SetPartHealth(part.Part, part.TotalHP * std::clamp(fraction, 0.0, 1.0), true);
}

// The no-bonus entry for a list that came back empty.
const RaidBonusInfo& At(const std::vector<RaidBonusInfo>& list, int index) {
  // Returned by reference, so it has to outlive the call.
  static const RaidBonusInfo none;
  if (list.empty()) return none;
  // An index past the end gives the last entry: 7 in a list of five reads entry 4.
  return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// Fills whichever lists are still empty, so it is cheap to call before each use. A list whose
// model did not exist yet is tried again on the next call.
void LoadLists() {
  if (ClanRaidPracticePanel::allAreaBonuses.empty())
    if (const RaidAreaModel* areas = RaidAreaModel::instance())
      ClanRaidPracticePanel::allAreaBonuses = areas->GetAllAreaBonuses(true);
  if (ClanRaidPracticePanel::allEnemyBonuses.empty())
    if (const RaidEnemyModel* enemies = RaidEnemyModel::instance())
      ClanRaidPracticePanel::allEnemyBonuses = enemies->GetAllEnemyBonuses(true);
  if (ClanRaidPracticePanel::allEnchantBonuses.empty())
    if (const RaidEnemyModel* enemies = RaidEnemyModel::instance())
      ClanRaidPracticePanel::allEnchantBonuses = enemies->AllRaidEnemyEnchantmentInfos;
}

// Shows the first bonus of the list, or the word for none. With positive off a minus sign is put
// in front, as the panel does for the enemy and enchantment rows.
std::string BonusText(const std::vector<RaidBonusInfo>& list, bool positive) {
  if (list.empty() || list.front().bonusType == BonusType::None) return Text("NONE");
  const BonusModel* bonus = BonusModel::instance();
  std::string text = bonus ? bonus->GetBonusDisplayString(ZVDouble(list.front().bonusAmount),
                                                          list.front().bonusType, "")
                           : std::string(EnumName(list.front().bonusType));
  return positive ? text : "-" + text;
}

// Reads the whole text or fails: "12a" is refused, though out may already hold 12, so the caller
// must look at the result first. An emptied field counts as 0.
bool ParseNumber(const std::string& text, bool integer, double& out) {
  if (text.empty()) {
    out = 0;
    return true;
  }
  const char* first = text.data();
  const char* last = first + text.size();
  if (integer) {
    long long n = 0;
    auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last) return false;
    out = static_cast<double>(n);
    return true;
  }
  // The parser also accepts words such as "inf" and "nan", which would slip through the later
  // clamps or spoil them, so only finite numbers pass.
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last && std::isfinite(out);
}

}  // namespace

// ---- static settings ----

std::unique_ptr<RaidData> ClanRaidPracticePanel::raidData;
// Tier and level count from 1. ResetSettings repeats these starting values, so a change here has
// to be made there too.
int ClanRaidPracticePanel::tier = 1;
int ClanRaidPracticePanel::level = 1;
RaidEnemy ClanRaidPracticePanel::raidEnemy = RaidEnemy::EnemyPractice;
RaidEnemyPart ClanRaidPracticePanel::selectedPart = RaidEnemyPart::SkeletonHead;
int ClanRaidPracticePanel::areaBonusIndex = 0;
int ClanRaidPracticePanel::enemyBonusIndex = 0;
int ClanRaidPracticePanel::enchantBonusIndex = 0;
// In percent, as typed in the field; the bonus stored in raidData is the fraction.
float ClanRaidPracticePanel::clanDamageBonus = 0;
int ClanRaidPracticePanel::LoyaltyLevel = 0;
float ClanRaidPracticePanel::mirrorForceClanMates = 0;
std::vector<RaidBonusInfo> ClanRaidPracticePanel::allAreaBonuses;
std::vector<RaidBonusInfo> ClanRaidPracticePanel::allEnemyBonuses;
std::vector<RaidBonusInfo> ClanRaidPracticePanel::allEnchantBonuses;
// Goes up once a fight was really created, not on each press of start.
int ClanRaidPracticePanel::practiceFightsStarted = 0;

namespace {
// A practice fight reads the loyalty level set here instead of the clan's.
const bool kLoyaltyQuery = [] {
  // The reference matters: the new function has to replace the model's own. The previous one is
  // captured before it is overwritten and still answers for the other raid types. Without a
  // loyalty controller a practice fight gets the neutral factor 1.
  auto& query = ClanDungeonModel::LoyaltyDamageQuery();
  query = [previous = query](RaidType type) {
    if (type != RaidType::Practice) return previous(type);
    const ClanLoyaltyController* loyalty = ClanLoyaltyController::instance();
    return loyalty ? static_cast<double>(loyalty->GetRaidDamageBonus(ClanRaidPracticePanel::LoyaltyLevel))
                   : 1.0;
  };
  return true;
}();
}  // namespace

// Clears the bonus lists too, so the next LoadLists reads them from the models again.
void ClanRaidPracticePanel::ResetSettings() {
  raidData.reset();
  tier = level = 1;
  raidEnemy = RaidEnemy::EnemyPractice;
  selectedPart = RaidEnemyPart::SkeletonHead;
  areaBonusIndex = enemyBonusIndex = enchantBonusIndex = 0;
  clanDamageBonus = 0;
  LoyaltyLevel = 0;
  mirrorForceClanMates = 0;
  allAreaBonuses.clear();
  allEnemyBonuses.clear();
  allEnchantBonuses.clear();
  practiceFightsStarted = 0;
}

bool ClanRaidPracticePanel::HasArmor() {
  const RaidLevelInfo* row = LevelRow();
  return row && row->HasArmor;
}

bool ClanRaidPracticePanel::HasEnchantedArmor() {
  const RaidLevelInfo* row = LevelRow();
  return row && row->HasEnchantedArmor();
}

// Returns false without a living lord or when the fight could not be created; the retry at the end
// of the file relies on that result.
bool ClanRaidPracticePanel::StartPracticeRaid() {
  GorakLordInfo* lord = Lord();
  if (!lord || lord->CurrentHP() <= 0) {
    platform::LogWarning(kLog, "no Gorak lord with hit points to practise on");
    return false;
  }
  RaidCardModel* cards = RaidCardModel::instance();
  const RaidDeckCards deck = cards ? cards->GetActiveDeck().EquippedCardIDs : RaidDeckCards{};
  // The fight gets its own copy of the raid data, so the damage dealt there leaves the set-up as
  // the player made it.
  if (!ClanDungeonModel::CreateClanDungeon(RaidData(*raidData), deck, -1)) return false;
  ++practiceFightsStarted;
  return true;
}

// Rebuilds raidData from the static settings. What the settings don't hold, the area bonuses and
// the state of the lord's parts, is taken from the old data first and put back on the new lord.
void ClanRaidPracticePanel::UpdateRaidData() {
  std::vector<RaidBonusInfo> keptAreaBonuses;
  std::unique_ptr<GorakLordInfo> previous;
  if (raidData) {
    keptAreaBonuses = raidData->RaidAreaBonuses;
    // The old lord is moved out before raidData is replaced, which would destroy it; its parts are
    // read below.
    previous = std::move(raidData->CurrentGorakLord);
  }
  raidData = std::make_unique<RaidData>(RaidType::Practice, GlobalRaidPhase::None);
  raidData->Area = RaidArea::AreaPractice;
  raidData->Tier = tier;
  raidData->Level = level;
  raidData->RaidAreaBonuses = keptAreaBonuses;
  // Both run before the level row is looked up, so these bonuses are clamped and stored even when
  // no lord can be built.
  ApplyMirrorForce();
  ApplyClanDamageBonus();
  const RaidLevelInfo* row = LevelRow();
  // A tier and level without a row build no lord: the start button stays off.
  if (!row) return;
  raidData->Blueprints.clear();
  raidData->Blueprints[raidEnemy] =
      ClanRaidModel::GetGorakLordBlueprint(raidEnemy, row->HasArmor, row->BaseHP, 1);
  raidData->Sequence = std::make_shared<std::vector<RaidEnemy>>(std::vector<RaidEnemy>{raidEnemy});
  raidData->CurrentGorakLord = std::make_unique<GorakLordInfo>(raidData->Blueprints[raidEnemy], 1.0);
  GorakLordInfo& lord = *raidData->CurrentGorakLord;
  // Health is matched part by part, also when the lord itself was changed. The fraction is kept,
  // not the hit points: 30 of 120 is a quarter, so a new total of 200 gives 50.
  if (previous) {
    lord.BonusInfos = previous->BonusInfos;
    lord.EnchantBonusInfos = previous->EnchantBonusInfos;
    for (RaidEnemyPartInfo* part : lord.MonsterPartsWithHealth()) {
      const RaidEnemyPartInfo* old = previous->GetPartInfo(part->Part);
      if (!old) continue;
      // Skips one case: armour on the new lord when the old one had none switched on. There the
      // old armour health means nothing, so the branch below leaves the new armour as the
      // blueprint made it and fills up the body part under it.
      if (previous->IsArmorEnabled || !part->IsArmor()) {
        SetHealth(lord, *part, old->TotalHP > 0 ? old->CurrentHP / old->TotalHP : 1.0);
        // A body part at zero can't keep armour over it, so its armour is emptied as well.
        if (old->IsBody() && old->CurrentHP <= 0 && part->ProtectingPart != RaidEnemyPart::None)
          lord.SetPartHealth(part->ProtectingPart, 0, true);
        // An enchantment is carried over if the new level has enchanted armour, and dropped
        // otherwise.
        lord.ModifyEnchantStatus(part->Part, row->HasEnchantedArmor() && old->IsEnchanted);
      } else if (part->CurrentHP > 0 && part->ProtectedPart != RaidEnemyPart::None) {
        if (RaidEnemyPartInfo* body = lord.GetPartInfo(part->ProtectedPart)) SetHealth(lord, *body, 1.0);
      }
    }
  }
  // Passing false matters: the parts come fresh from the blueprint without any bonus in their
  // health, while the old bonus was copied into BonusInfos above. With true it would be divided
  // out of totals it was never in.
  UpdateEnemyBonus(false);
  ApplyEnchantBonus();
}

// Goes through SetLevel so that the level is fitted to the new tier and raidData is rebuilt once,
// after both are valid.
void ClanRaidPracticePanel::SetTier(int value) {
  RaidLevelModel* levels = RaidLevelModel::instance();
  tier = levels ? levels->GetClampedTier(value) : std::max(1, value);
  SetLevel(level);
}

void ClanRaidPracticePanel::SetLevel(int value) {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  const int count = levels ? levels->GetNumberOfLevelsInTier(tier) : 0;
  // The inner max keeps the upper bound at 1 or more: clamp is undefined when the upper bound lies
  // below the lower, as it would for a tier without levels.
  level = std::clamp(value, 1, std::max(1, count));
  UpdateRaidData();
}

// Steps with wrap-around at both ends.
void ClanRaidPracticePanel::StepLevel(int direction) {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  const int n = levels ? levels->GetNumberOfLevelsInTier(tier) : 0;
  // A tier without levels has nothing to step through.
  if (n <= 0) {
    SetLevel(1);
    return;
  }
  // With n = 5, going down from 1 gives (5 + 1 - 2) % 5 + 1 = 5. Going up from 5 gives 6 % 6 = 0,
  // which SetLevel lifts to 1, so the upward step depends on that clamp.
  SetLevel(direction < 0 ? ((n + level - 2) % n) + 1 : (level + 1) % (n + 1));
}

void ClanRaidPracticePanel::StepTier(int direction) {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  if (!levels) return;
  SetTier(direction < 0 ? levels->GetPreviousTier(tier, true) : levels->GetNextTier(tier, true));
}

void ClanRaidPracticePanel::SelectEnemy(RaidEnemy enemy) {
  raidEnemy = enemy;
  UpdateRaidData();
}

// The largest clan damage as a fraction: the tier's highest ticket boost plus a buffer from the
// server variables. A tier without a boost gives 0, which turns the field's value to 0 as well.
float ClanRaidPracticePanel::MaxClanDamageFraction() {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  auto boost = levels ? levels->TicketBoostInfo.GetMaxTicketBoostInfo(tier) : std::nullopt;
  return boost ? boost->BonusAmount + ServerVarsModel::practiceTeamTacticsBuffer : 0.0f;
}

// Clamps the setting itself, so the field shows what really counts: with a maximum of 0.25, a
// typed 40 becomes 0.25 and is written back as 25. The bonus type follows the tier, which is why
// UpdateRaidData calls this again.
void ClanRaidPracticePanel::ApplyClanDamageBonus() {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  auto boost = levels ? levels->TicketBoostInfo.GetMaxTicketBoostInfo(tier) : std::nullopt;
  const BonusType type = boost ? boost->Type : BonusType::None;
  const float fraction = std::clamp(clanDamageBonus / 100.0f, 0.0f, MaxClanDamageFraction());
  clanDamageBonus = fraction * 100.0f;
  if (raidData) raidData->TicketBoostBonuses = {RaidBonusInfo(type, fraction)};
}

// Writes nothing into raidData: the loyalty level is read from the static setting when a practice
// fight asks for its damage factor.
void ClanRaidPracticePanel::ApplyLoyaltyBonus() {
  LoyaltyLevel = std::clamp(LoyaltyLevel, 0, std::max(0, ServerVarsModel::maxLoyaltyLevelPracticePanel));
}

bool ClanRaidPracticePanel::ActiveDeckHoldsMirrorForce() {
  RaidCardModel* cards = RaidCardModel::instance();
  if (!cards) return false;
  const auto& equipped = cards->GetEquippedCards();
  return std::find(equipped.begin(), equipped.end(), RaidCardID::MirrorForce) != equipped.end();
}

// The card's amount is a fraction, so 0.5 allows 50; without the card the limit is 0 and the
// setting drops to 0 with it.
int ClanRaidPracticePanel::MaxMirrorForceClanMates() {
  const RaidCardInfo* card = MirrorForceCard();
  return card ? static_cast<int>(card->BonusAmountD * 100) : 0;
}

// The setting is clamped even when there is no raidData. The bonus is the card's amount for one
// clan mate times their number: 0.02 with 10 mates gives 0.2.
void ClanRaidPracticePanel::ApplyMirrorForce() {
  mirrorForceClanMates = std::clamp(mirrorForceClanMates, 0.0f, static_cast<float>(MaxMirrorForceClanMates()));
  if (!raidData) return;
  const RaidCardInfo* card = MirrorForceCard();
  raidData->SpecialCardBonuses = {
      RaidBonusInfo(BonusType::MirrorForceBoost, (card ? card->BonusAmountC : 0.0) * mirrorForceClanMates)};
}

// Replaces the list with the chosen bonus, or leaves it empty for the entry without a bonus.
// UpdateRaidData keeps this list, so a new tier or lord doesn't need another call.
void ClanRaidPracticePanel::ApplyAreaBonus() {
  LoadLists();
  if (!raidData) return;
  raidData->RaidAreaBonuses.clear();
  const RaidBonusInfo& bonus = At(allAreaBonuses, areaBonusIndex);
  if (bonus.bonusType != BonusType::None) raidData->RaidAreaBonuses.push_back(bonus);
}

// The enchantment bonus belongs to the lord, so it has to be applied again whenever a lord is
// built. Unlike the enemy bonus it changes no health here and can be repeated freely.
void ClanRaidPracticePanel::ApplyEnchantBonus() {
  LoadLists();
  GorakLordInfo* lord = Lord();
  if (!lord) return;
  lord->EnchantBonusInfos.clear();
  const RaidBonusInfo& bonus = At(allEnchantBonuses, enchantBonusIndex);
  if (bonus.bonusType != BonusType::None) lord->EnchantBonusInfos.push_back(bonus);
}

// Puts the chosen enemy bonus on the lord and scales the health of the parts it concerns. Pass
// true when the current bonus is already in the health, false for a freshly built lord. Calling it
// with false twice would multiply the bonus in twice.
void ClanRaidPracticePanel::UpdateEnemyBonus(bool remove) {
  LoadLists();
  GorakLordInfo* lord = Lord();
  if (!lord) return;
  // Copied out before the list is cleared, since a reference to its first entry would dangle.
  const std::optional<RaidBonusInfo> old =
      lord->BonusInfos.empty() ? std::nullopt : std::optional(lord->BonusInfos.front());
  lord->BonusInfos.clear();
  const RaidBonusInfo& bonus = At(allEnemyBonuses, enemyBonusIndex);
  if (bonus.bonusType != BonusType::None) lord->BonusInfos.push_back(bonus);
  const auto& hpMult = RaidEnemyModel::hpMultBonuses();
  // A factor of 0 or below (an amount of -1 or less) would divide by zero or flip the health:
  // such a bonus is logged and left out of the parts' health.
  auto scale = [&](const RaidBonusInfo& b, bool divide) {
    if (!hpMult.contains(b.bonusType)) return;
    const double factor = 1.0 + b.bonusAmount;
    if (!(factor > 0)) {
      platform::LogError(kLog, "part health bonus of " + std::to_string(b.bonusAmount) + " ignored");
      return;
    }
    // Total and current health change by the same factor, so the filled share stays. A part of 100
    // under a bonus of 0.5 has 150; stepping to a bonus of -0.2 first divides back to 100 and then
    // gives 80.
    for (RaidEnemyPartInfo* part : lord->GetPartHealthBonusPartList(b.bonusType)) {
      const double total = divide ? part->TotalHP / factor : part->TotalHP * factor;
      const double current = divide ? part->CurrentHP / factor : part->CurrentHP * factor;
      lord->SetPartTotalHealth(part->Part, total);
      lord->SetPartHealth(part->Part, current, false);
    }
  };
  // The old bonus is divided out before the new one is multiplied in; both steps skip bonus types
  // that don't touch health.
  if (remove && old) scale(*old, true);
  scale(bonus, false);
  // The lord's health follows from its body parts, armour not counted: with a total of 400 and two
  // body parts short of 30 and 20, it has 350. The sum is taken after the scaling, because the
  // parts' totals have just changed.
  double missing = 0;
  for (RaidEnemyPartInfo* part : lord->MonsterPartsWithHealth())
    if (part->IsBody()) missing += part->TotalHP - part->CurrentHP;
  lord->SetCurrentHP(std::max(0.0, lord->TotalHP - missing));
}

// The second modulo is for stepping down: in C++ -1 % 4 is -1, and adding 4 before the last modulo
// makes it 3. An empty list gives index 0.
void ClanRaidPracticePanel::StepBonus(int& index, const std::vector<RaidBonusInfo>& list, int direction) {
  const int n = static_cast<int>(list.size());
  index = n <= 0 ? 0 : ((index + direction) % n + n) % n;
}

// One slider covers two layers. On a level with armour the lower half is the body and the upper
// half the armour, so armour at 40% reads 0.7 and a body at 40% reads 0.2; without armour the body
// has the whole range. A result of -1 means there is nothing to show.
float ClanRaidPracticePanel::HealthSliderValue() {
  GorakLordInfo* lord = Lord();
  if (!lord) return -1;
  const RaidEnemyPartInfo* part = lord->GetOutermostPart(selectedPart, true);
  if (!part) return -1;
  const float fraction = part->HealthPercent();
  if (part->IsArmor()) return 0.5f + 0.5f * fraction;
  return HasArmor() ? 0.5f * fraction : fraction;
}

// The reverse of HealthSliderValue: splits the slider between body and armour and returns the
// value really used, or -1 without a lord. With armour, 0.75 gives a full body and half the
// armour, and 0.25 gives half the body and no armour.
float ClanRaidPracticePanel::OnHealthSliderChanged(float v) {
  GorakLordInfo* lord = Lord();
  if (!lord) return -1;
  const bool armour = HasArmor();
  // A value that is no finite number counts as 0, because clamp would let a NaN through.
  v = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
  if (RaidEnemyPartInfo* protecting = lord->GetProtectingPart(selectedPart)) {
    float b = std::clamp(armour ? 2 * v : v, 0.0f, 1.0f);
    const float d = lord->GetDeathPercent(protecting->Part);
    // The body can't go below its death percent, and the slider value moves up with it. With
    // armour and a limit of 0.3, a slider at 0.1 asks for 0.2 of the body, gets 0.3, and the value
    // becomes 0.15.
    if (d >= 0 && d > b) {
      b = d;
      v = std::clamp(armour ? d / 2 : d, 0.0f, 1.0f);
    }
    SetHealth(*lord, *protecting, b);
  }
  // Done after the body, with the value as corrected above: below 0.5 the armour share is clamped
  // to 0.
  if (RaidEnemyPartInfo* outer = lord->GetOutermostPart(selectedPart, false); outer && outer->IsArmor())
    SetHealth(*lord, *outer, armour ? std::clamp(2.0 * (v - 0.5), 0.0, 1.0) : 0.0);
  return v;
}

// Does nothing on a level without enchanted armour, the same test by which Refresh hides its
// button.
void ClanRaidPracticePanel::ToggleEnchant() {
  GorakLordInfo* lord = Lord();
  if (!lord || !HasEnchantedArmor()) return;
  if (const RaidEnemyPartInfo* outer = lord->GetOutermostPart(selectedPart, false))
    lord->ModifyEnchantStatus(outer->Part, !outer->IsEnchanted);
  ApplyEnchantBonus();
}

// Replaces the practice set-up with a copy of another raid, its lord's health included. Without a
// lord to copy it shows an alert, returns false and leaves the old set-up alone.
bool ClanRaidPracticePanel::SetNewRaidData(const RaidData* data) {
  if (!data || !data->CurrentGorakLord) {
    Alert("ERROR", "CLAN_PRACTICE_ERROR_NO_DATA");
    return false;
  }
  // Works on its own copy, so practising doesn't change the clan's raid. Type and area are then
  // set for practice, and the settings are read back from the copy because the rebuild below
  // starts from them.
  raidData = std::make_unique<RaidData>(*data);
  raidData->Type = RaidType::Practice;
  raidData->Area = RaidArea::AreaPractice;
  tier = raidData->Tier;
  level = raidData->Level;
  raidEnemy = raidData->CurrentGorakLord->EnemyID;
  // Back from fraction to percent: a stored 0.15 becomes 15.
  clanDamageBonus = raidData->TicketBoostBonuses.empty()
                        ? 0.0f : static_cast<float>(raidData->TicketBoostBonuses.front().bonusAmount * 100);
  LoadLists();
  // Finds the list entry with the same type and exactly the same amount as the first copied bonus.
  // No bonus selects entry 0; a bonus that isn't in the list leaves the index where it was.
  auto match = [](int& index, const std::vector<RaidBonusInfo>& list, const std::vector<RaidBonusInfo>& from) {
    if (from.empty()) {
      index = 0;
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].bonusType == from.front().bonusType && list[i].bonusAmount == from.front().bonusAmount) {
        index = static_cast<int>(i);
        return;
      }
    }
  };
  const GorakLordInfo& copied = *raidData->CurrentGorakLord;
  match(areaBonusIndex, allAreaBonuses, raidData->RaidAreaBonuses);
  match(enemyBonusIndex, allEnemyBonuses, copied.BonusInfos);
  match(enchantBonusIndex, allEnchantBonuses, copied.EnchantBonusInfos);
  if (const ClanLoyaltyController* loyalty = ClanLoyaltyController::instance()) LoyaltyLevel = loyalty->LoyaltyLevel();
  // Must be read before UpdateRaidData, which takes the copied lord as the previous one and
  // destroys it at its end; the reference is dead from then on.
  const double copiedHP = copied.CurrentHP();
  UpdateRaidData();
  // The rebuild has worked out the lord's health from its parts, so the copied figure is put back
  // afterwards.
  if (GorakLordInfo* lord = Lord()) lord->SetCurrentHP(copiedHP);
  ApplyAreaBonus();
  ApplyLoyaltyBonus();
  ApplyMirrorForce();
  return true;
}

// ---- a lord of the row ----

ClanRaidPracticeGorakLordButton* ClanRaidPracticeGorakLordButton::Create(GameObject* buttonObject, RaidEnemy enemy,
                                                                         platform::Vector2 size) {
  if (!buttonObject) return nullptr;
  auto* entry = buttonObject->AddComponent<ClanRaidPracticeGorakLordButton>();
  entry->raidEnemy = enemy;
  entry->button = Handle<platform::Button>(buttonObject->GetComponent<platform::Button>());
  auto layer = [&](const char* name, const char* collection, const char* frame, float z, platform::Color tint,
                   platform::Vector2 box) {
    auto* sprite = PanelKit::AddGroup(buttonObject, name, {0, 0, z})->AddComponent<platform::Sprite>();
    sprite->SetCollection(platform::SpriteCollection::Get(collection));
    // The portrait passes an empty frame name and gets its picture from UpdateIcon below, once its
    // sprite handle is stored.
    if (*frame) sprite->SetSprite(frame);
    sprite->size = box;
    sprite->color = tint;
    sprite->showName = false;
    return Handle<platform::Sprite>(sprite);
  };
  // Border, portrait and shade in front of the button's own box, which still takes the taps.
  entry->borderSprite = layer("Border", "UICollection", "white", -0.01f, {0.95f, 0.8f, 0.3f, 1}, size);
  entry->gorakLordSprite = layer("GorakLord", "RaidFightCollection", "", -0.02f, platform::Color::White(),
                                 {size.x - 0.08f, size.y - 0.08f});
  entry->unselectedSprite = layer("Unselected", "UICollection", "white", -0.03f, {0, 0, 0, 0.55f}, size);
  entry->SetSelected(false);
  entry->UpdateIcon();
  return entry;
}

// Choosing a lord hides the dark shade over its portrait; the border and the portrait themselves
// don't change.
void ClanRaidPracticeGorakLordButton::SetSelected(bool selected) {
  if (platform::Sprite* shade = unselectedSprite.Get()) shade->gameObject()->SetActive(!selected);
}

// The frames are looked up by the enum's name, so the collection must name each lord's picture the
// same way.
void ClanRaidPracticeGorakLordButton::UpdateIcon() {
  if (platform::Sprite* icon = gorakLordSprite.Get()) icon->SetSprite(EnumName(raidEnemy));
}

// ---- the panel ----

namespace {

// Their order is the order of the buttons from left to right.
constexpr RaidEnemy kLords[] = {RaidEnemy::Enemy1, RaidEnemy::Enemy2, RaidEnemy::Enemy3, RaidEnemy::Enemy4,
                                RaidEnemy::Enemy5, RaidEnemy::Enemy6, RaidEnemy::Enemy7, RaidEnemy::Enemy8};
// The lord at this share of its size in a fight fits the band between the lord buttons and the fields.
constexpr float kLordViewScale = 0.45f;
// The six regions a player can select, each named by its innermost part. The same names serve as
// keys for the tap buttons and their handlers.
constexpr RaidEnemyPart kParts[] = {RaidEnemyPart::SkeletonHead, RaidEnemyPart::SkeletonChestUpper,
                                    RaidEnemyPart::SkeletonArmUpperRight, RaidEnemyPart::SkeletonArmUpperLeft,
                                    RaidEnemyPart::SkeletonLegUpperRight, RaidEnemyPart::SkeletonLegUpperLeft};

// Makes the whole panel and stores handles to its controls, but connects nothing. Start looks the
// buttons up by the names given here, so a name changed in one place must be changed in the other.
GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanRaidPracticePanel", parent);
  if (!root) return nullptr;
  auto* panel = root->AddComponent<ClanRaidPracticePanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  // Its own start and copy buttons stand where the frame's cancel would; the corner closes it.
  parts.noButton = false;
  parts.size = {5.6f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  auto label = [&](const char* name, float x, float y) {
    GameObject* go = PanelTemplates::AddLabel(box, name, {x, y, -0.1f}, {2.6f, 0.4f}, 0.16f);
    platform::Label* shown = go->GetComponent<RichTextLabel>()->label();
    shown->enableAutoSizing = true;
    shown->fontSizeMax = 0.16f;
    shown->fontSizeMin = 0.08f;
    return Handle<RichTextLabel>(go->GetComponent<RichTextLabel>());
  };
  // Registers the button under its name, the key that Connect and Button use. The caption may
  // shrink to 40% of its font size to fit narrow buttons and long translations.
  auto button = [&](const std::string& name, float x, float y, float w = 0.5f, const std::string& text = "") {
    GameObject* go = PanelTemplates::AddButton(box, name, {x, y, -0.1f}, {w, 0.4f}, kTint);
    panel->buttons[name] = Handle<platform::Button>(go->GetComponent<platform::Button>());
    if (auto* caption = go->GetComponentInChildren<RichTextLabel>()) {
      platform::Label* shown = caption->label();
      shown->size = {w - 0.06f, 0.36f};
      shown->enableAutoSizing = true;
      shown->fontSizeMax = shown->fontSize;
      shown->fontSizeMin = shown->fontSize * 0.4f;
      caption->SetText(text);
    }
    return go;
  };
  // Below the title, which the frame puts at the top.
  // Each row: its header on the left, its value beside it, and the arrows that step it.
  float y = 3.4f;
  // The five rows start at 3.4 and go down by 0.5 to 1.4. The headers below repeat the same steps,
  // and the value texts are placed at the same heights by hand, so a moved row needs all three.
  for (const char* row : {"Tier", "Level", "Area", "Enemy", "Enchant"}) {
    button(std::string(row) + "Left", -2.4f, y, 0.5f, "<");
    button(std::string(row) + "Right", 2.4f, y, 0.5f, ">");
    y -= 0.5f;
  }
  auto header = [&](const char* name, float x, float y, float w) {
    GameObject* go = PanelTemplates::AddLabel(box, name, {x, y, -0.1f}, {w, 0.4f}, 0.14f);
    platform::Label* shown = go->GetComponent<RichTextLabel>()->label();
    shown->enableAutoSizing = true;
    shown->fontSizeMax = 0.14f;
    shown->fontSizeMin = 0.07f;
    panel->headers[name] = Handle<RichTextLabel>(go->GetComponent<RichTextLabel>());
  };
  y = 3.4f;
  for (const char* name : {"TierHeader", "LevelHeader", "AreaHeader", "EnemyHeader", "EnchantHeader"}) {
    header(name, -1.45f, y, 1.3f);
    y -= 0.5f;
  }
  panel->tierText = label("TierText", 0.6f, 3.4f);
  panel->levelText = label("LevelText", 0.6f, 2.9f);
  panel->areaText = label("AreaText", 0.6f, 2.4f);
  panel->enemyText = label("EnemyText", 0.6f, 1.9f);
  panel->enchantText = label("EnchantText", 0.6f, 1.4f);
  // Eight buttons 0.7 apart run from -2.45 to 2.45, centred on the panel. Each is kept by lord as
  // well as by name.
  for (std::size_t i = 0; i < std::size(kLords); ++i) {
    const std::string name = std::string(EnumName(kLords[i]));
    GameObject* go = button(name, -2.45f + 0.7f * static_cast<float>(i), 0.8f, 0.6f);
    panel->gorakLordButtons[kLords[i]] = panel->buttons[name];
    panel->gorakLordChoices[kLords[i]] =
        Handle<ClanRaidPracticeGorakLordButton>(ClanRaidPracticeGorakLordButton::Create(go, kLords[i], {0.6f, 0.4f}));
    PanelTemplates::DrawWithPanel(go);
  }
  // The lord on the left of the middle band (low enough that its head's bar keeps off the row of
  // lords above), its regions the part buttons; the selected part's name, its enchantment and
  // health steps and the two bars on the right.
  GameObject* holder = PanelKit::AddGroup(box, "GorakLordHolder", {-1.55f, -0.75f, -0.1f});
  GorakLordView* view = GorakLordView::Create(holder, kLordViewScale);
  panel->gorakView = Handle<GorakLordView>(view);
  RaidEnemyScript* script = view ? view->raidEnemyScript.Get() : nullptr;
  // Gives each region of the drawn lord its own tap button, as big as the region's collider or
  // half a unit square without one. A region the view lacks gets no button, and Start then has
  // nothing to connect for it.
  for (RaidEnemyPart part : kParts) {
    RaidEnemyPartButton* region = script ? script->Button(part) : nullptr;
    if (!region) continue;
    // An unseen sprite of the region's box: the touch then finds it above the panel it lies on.
    GameObject* go = PanelKit::AddGroup(region->gameObject(), "Tap", {0, 0, -0.05f});
    auto* area = go->AddComponent<platform::Sprite>();
    area->size = region->boxCollider ? region->boxCollider->size : platform::Vector2{0.5f, 0.5f};
    area->showName = false;
    area->SetColor({1, 1, 1, 0});
    auto* tap = go->AddComponent<platform::Button>();
    tap->hitSize = area->size;
    const Handle<platform::Button> handle(tap);
    panel->buttons[std::string(EnumName(part))] = handle;
    panel->partButtonsDict[part] = handle;
  }
  if (view) PanelTemplates::DrawWithPanel(view->gameObject());
  panel->partText = label("PartText", 0.75f, 0.2f);
  button("Enchant", 2.3f, 0.2f, 0.9f, Text("ENCHANT_BONUS"));
  header("HealthHeader", 0.35f, -0.3f, 0.8f);
  panel->healthSlider = Handle<PanelSlider>(
      PanelSlider::Create(box, "HealthSlider", {1.75f, -0.3f, -0.1f}, {1.8f, 0.2f}, kHealthRed));
  panel->healthBar = ClanAttackPanelHealthBar::Create(box, "HealthBar", {1.25f, -0.85f, -0.1f}, 2.7f, kHealthRed, false);
  panel->armorBar = ClanAttackPanelHealthBar::Create(box, "ArmorBar", {1.25f, -1.35f, -0.1f}, 2.7f, kArmorBlue, true);
  PanelTemplates::DrawWithPanel(panel->healthBar->gameObject());
  PanelTemplates::DrawWithPanel(panel->armorBar->gameObject());
  // The three fields at half the common field's width, side by side.
  auto field = [&](const char* name, float x, float y) {
    ZVInputFieldScript* script = PanelTemplates::AddInputField(box, name, {x, y, -0.1f}, false);
    script->gameObject()->transform()->SetLocalScale({0.55f, 0.55f, 1});
    return Handle<ZVInputFieldScript>(script);
  };
  panel->clanDamageField = field("ClanDamage", -1.4f, -2.0f);
  panel->loyaltyField = field("Loyalty", 1.4f, -2.0f);
  panel->mirrorForceField = field("MirrorForce", -1.4f, -2.9f);
  panel->clanDamageText = label("ClanDamageText", -1.4f, -2.4f);
  panel->loyaltyText = label("LoyaltyText", 1.4f, -2.4f);
  panel->mirrorForceText = label("MirrorForceText", 1.4f, -2.95f);
  // The Mirror Force count and its bonus, shown only for a deck that holds the card.
  GameObject* mirrorForce = PanelKit::AddGroup(box, "MirrorForceGroup", {0, 0, 0});
  // The group lies at the box's origin, so the field and its text keep their places under it, and
  // one switch hides both.
  panel->mirrorForceField.Get()->gameObject()->transform()->SetParent(mirrorForce->transform(), false);
  panel->mirrorForceText.Get()->gameObject()->transform()->SetParent(mirrorForce->transform(), false);
  panel->mirrorForceGroup = Handle<GameObject>(mirrorForce);
  button("Copy", -1.3f, -3.75f, 2.0f, Text("COPY_RAID"));
  button("Start", 1.3f, -3.75f, 2.0f, Text("START"));
  return root;
}

const platform::TemplateRegistration kTemplate("Prefabs/ClanRaidPracticePanel", Build);

}  // namespace

// Null for an unknown name as well as for a button that no longer exists.
platform::Button* ClanRaidPracticePanel::Button(const std::string& name) const {
  auto it = buttons.find(name);
  return it == buttons.end() ? nullptr : it->second.Get();
}

// Runs the action and then redraws the whole panel, so the actions need not call Refresh
// themselves. A name without a button is skipped.
void ClanRaidPracticePanel::Connect(const std::string& name, std::function<void()> action) {
  if (platform::Button* b = Button(name))
    connections_.push_back(b->onClick.Connect([this, action = std::move(action)] {
      action();
      Refresh();
    }));
}

// Acts when editing ends rather than on each key, so a half-typed number is not clamped under the
// player's fingers.
void ClanRaidPracticePanel::ConnectField(const Handle<ZVInputFieldScript>& field, bool integer,
                                         std::function<void(double)> apply) {
  ZVInputFieldScript* script = field.Get();
  platform::InputField* input = script ? script->InputField() : nullptr;
  if (!input) return;
  connections_.push_back(input->onEndEdit.Connect([this, integer, apply = std::move(apply)](const std::string& text) {
    double value = 0;
    // Text that is no number is ignored: the field shows the stored value again.
    if (ParseNumber(text, integer, value)) apply(value);
    Refresh();
  }));
}

// Connects the controls, then brings settings and raidData into line before the first redraw.
void ClanRaidPracticePanel::Start() {
  PanelScript::Start();
  SetTitle("PRACTICE_RAID");
  Connect("TierLeft", [] { StepTier(-1); });
  Connect("TierRight", [] { StepTier(1); });
  Connect("LevelLeft", [] { StepLevel(-1); });
  Connect("LevelRight", [] { StepLevel(1); });
  Connect("AreaLeft", [] { StepBonus(areaBonusIndex, allAreaBonuses, -1); ApplyAreaBonus(); });
  Connect("AreaRight", [] { StepBonus(areaBonusIndex, allAreaBonuses, 1); ApplyAreaBonus(); });
  // The enemy bonus in force is already in the lord's health, hence true: it is taken out before
  // the next one goes in.
  Connect("EnemyLeft", [] { StepBonus(enemyBonusIndex, allEnemyBonuses, -1); UpdateEnemyBonus(true); });
  Connect("EnemyRight", [] { StepBonus(enemyBonusIndex, allEnemyBonuses, 1); UpdateEnemyBonus(true); });
  Connect("EnchantLeft", [] { StepBonus(enchantBonusIndex, allEnchantBonuses, -1); ApplyEnchantBonus(); });
  Connect("EnchantRight", [] { StepBonus(enchantBonusIndex, allEnchantBonuses, 1); ApplyEnchantBonus(); });
  Connect("Enchant", [] { ToggleEnchant(); });
  if (PanelSlider* health = healthSlider.Get(); health && health->slider.Get())
    connections_.push_back(health->slider.Get()->onValueChanged.Connect([this](float v) {
      OnHealthSliderChanged(v);
      Refresh();
    }));
  Connect("Copy", [this] { CopyClanRaid(); });
  Connect("Start", [] { StartPracticeRaid(); });
  for (const auto& [enemy, handle] : gorakLordButtons) {
    // Copied so that the handler holds the value itself after the loop has moved on; the parts
    // below do the same.
    const RaidEnemy e = enemy;
    Connect(std::string(EnumName(e)), [e] { SelectEnemy(e); });
  }
  for (const auto& [part, handle] : partButtonsDict) {
    const RaidEnemyPart p = part;
    Connect(std::string(EnumName(p)), [this, p] { OnPartSelected(p); });
  }
  ConnectField(clanDamageField, false, [](double v) { clanDamageBonus = static_cast<float>(v); ApplyClanDamageBonus(); });
  ConnectField(loyaltyField, true, [](double v) {
    // Limited before the cast, since turning a double that int can't hold into an int is
    // undefined. The real bounds follow in ApplyLoyaltyBonus.
    LoyaltyLevel = static_cast<int>(std::clamp(v, -1e6, 1e6));
    ApplyLoyaltyBonus();
  });
  ConnectField(mirrorForceField, false, [](double v) { mirrorForceClanMates = static_cast<float>(v); ApplyMirrorForce(); });
  // An earlier opening may have left a set-up, which is kept. The enemy bonus isn't applied again
  // below: UpdateRaidData has already scaled it into the health, and a second time would double
  // it.
  if (!raidData) UpdateRaidData();
  ApplyAreaBonus();
  ApplyEnchantBonus();
  ApplyClanDamageBonus();
  ApplyLoyaltyBonus();
  // Decided once on opening, from the deck active at that moment.
  if (GameObject* group = mirrorForceGroup.Get()) group->SetActive(ActiveDeckHoldsMirrorForce());
  ApplyMirrorForce();
  Refresh();
  if (partButtonsDict.contains(selectedPart)) OnPartSelected(selectedPart);
}

// The old region is dimmed before selectedPart changes, since afterwards nothing remembers which
// one was lit. The slider then shows the new part's health.
void ClanRaidPracticePanel::OnPartSelected(RaidEnemyPart part) {
  HighlightPart(selectedPart, false);
  selectedPart = part;
  HighlightPart(selectedPart, true);
  UpdateHealthSlider();
}

// Moving the slider by hand leads to Refresh and so back here, which is why this update must not
// raise the slider's change event again. The fill is brought into line separately.
void ClanRaidPracticePanel::UpdateHealthSlider() {
  PanelSlider* health = healthSlider.Get();
  platform::Slider* slider = health ? health->slider.Get() : nullptr;
  const float value = HealthSliderValue();
  // A region with nothing left keeps the slider where it is.
  if (!slider || value < 0) return;
  slider->SetValue(value, false);
  health->SyncFill();
}

void ClanRaidPracticePanel::HighlightPart(RaidEnemyPart part, bool on) {
  const GorakLordView* view = gorakView.Get();
  const RaidEnemyScript* script = view ? view->raidEnemyScript.Get() : nullptr;
  if (RaidEnemyPartButton* button = script ? script->Button(part) : nullptr) button->ToggleHighlight(on);
}

void ClanRaidPracticePanel::OnDestroy() {
  // The handlers hold a plain pointer to the panel, so they are cut off before anything else is
  // taken down.
  connections_.clear();
  PanelScript::OnDestroy();
}

// Copies the clan's current raid if it is at hand, or asks the server for it first. A player
// without a clan gets an alert. In the direct case the redraw comes from Connect, which calls
// Refresh after the action.
void ClanRaidPracticePanel::CopyClanRaid() {
  const ClanModel* clan = ClanModel::instance();
  if (!clan || !clan->player()) {
    Alert("ERROR", "FEATURE_NEEDS_CLAN");
    return;
  }
  ClanRaidModel* model = ClanRaidModel::instance();
  if (model && model->ClanRaidData && model->ClanRaidData->CurrentGorakLord) {
    SetNewRaidData(model->ClanRaidData.get());
    return;
  }
  ClanRaidController* controller = ClanRaidController::instance();
  if (!controller) return;
  // The reply may come after the panel was closed, so it holds a handle rather than the pointer.
  // The settings are static and are updated either way; the redraw happens if the panel still
  // exists, and is needed because the one from Connect ran long before.
  Handle<ClanRaidPracticePanel> self(this);
  controller->RefreshRaidInfo(
      [self](bool ok) {
        if (!ok) {
          Alert("ERROR", "ERROR_GENERIC");
          return;
        }
        ClanRaidModel* raid = ClanRaidModel::instance();
        SetNewRaidData(raid ? raid->ClanRaidData.get() : nullptr);
        if (ClanRaidPracticePanel* panel = self.Get()) panel->Refresh();
      },
      {}, true);
}

// Redraws everything from the settings and raidData and changes neither, so it can be called after
// any action, even one that did nothing.
void ClanRaidPracticePanel::Refresh() {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  auto set = [](const Handle<RichTextLabel>& h, const std::string& text) {
    if (RichTextLabel* l = h.Get()) l->SetText(text);
  };
  // Tier and level use texts with a place for the number, which is left empty because the value
  // stands beside the header.
  const std::pair<const char*, std::string> headerTexts[] = {
      {"TierHeader", LocalizationModel::GetLocalizedStringFormat("TIER", "")},
      {"LevelHeader", LocalizationModel::GetLocalizedStringFormat("LEVEL", "")},
      {"AreaHeader", Text("AREA_BONUS")},
      {"EnemyHeader", Text("ENEMY_BONUS")},
      {"EnchantHeader", Text("ENCHANT_BONUS")},
      {"HealthHeader", Text("HEALTH")}};
  for (const auto& [name, text] : headerTexts)
    if (auto it = headers.find(name); it != headers.end()) set(it->second, text);
  set(tierText, (levels && levels->IsMasterTier(tier)) ? Text("MASTER_M") : std::to_string(tier));
  set(levelText, std::to_string(level));
  set(areaText, BonusText(raidData ? raidData->RaidAreaBonuses : std::vector<RaidBonusInfo>{}, true));
  // Without a lord the enemy and enchantment rows read as no bonus, through the empty lists.
  GorakLordInfo* lord = Lord();
  set(enemyText, BonusText(lord ? lord->BonusInfos : std::vector<RaidBonusInfo>{}, false));
  set(enchantText, BonusText(lord ? lord->EnchantBonusInfos : std::vector<RaidBonusInfo>{}, false));
  set(partText, Text("PART_SELECTED") + ": " + Text("RAID_TARGET_PART_TYPE_" + std::string(EnumName(GetTargetPart(selectedPart)))));
  set(clanDamageText, Text("CLAN_DAMAGE_BONUS") + " " + std::to_string(static_cast<int>(std::lround(clanDamageBonus))) + "%");
  set(loyaltyText, Text("LOYALTY_BONUS") + " " + std::to_string(LoyaltyLevel));
  const std::string cardName =
      Text("RAIDSKILL_" + platform::ToUpperAscii(std::string(EnumName(RaidCardID::MirrorForce))));
  set(mirrorForceText, cardName + " " + Text("BONUSDAMAGE") + ": +" +
                           std::to_string(static_cast<int>(mirrorForceClanMates)) + "%");
  for (const auto& [enemy, handle] : gorakLordChoices)
    if (ClanRaidPracticeGorakLordButton* choice = handle.Get()) choice->SetSelected(enemy == raidEnemy);
  if (platform::Button* enchant = Button("Enchant")) enchant->gameObject()->SetActive(HasEnchantedArmor());
  UpdateHealthSlider();
  UpdateGorakLord();
}

// Start can be pressed only while the lord has health, the same condition StartPracticeRaid checks
// for itself.
void ClanRaidPracticePanel::UpdateGorakLord() {
  const GorakLordInfo* lord = Lord();
  const bool alive = lord && lord->CurrentHP() > 0;
  if (platform::Button* start = Button("Start")) {
    start->interactable = alive;
    if (auto* box = start->gameObject()->GetComponent<platform::Sprite>()) box->SetColor(alive ? kTint : kStartDisabled);
  }
  if (!lord) {
    // The view lets go of the lord before the copy it was showing is freed.
    if (GorakLordView* view = gorakView.Get()) view->SetGorakLord(nullptr, GorakLordView::Bars::None);
    shownLord_.reset();
    return;
  }
  if (ClanAttackPanelHealthBar* bar = healthBar.Get()) {
    bar->SetNameText(RaidEnemyModel::GetName(lord->EnemyID));
    bar->RefreshMonsterBar(lord->CurrentHP(), lord->CurrentHP(), lord->TotalHP, 0, true, true);
  }
  if (ClanAttackPanelHealthBar* bar = armorBar.Get()) {
    bar->SetNameText(Text("ARMOR"));
    bar->RefreshMonsterBar(lord->ArmorCurrentHP, lord->ArmorCurrentHP, lord->ArmorTotalHP, lord->EnchantCurrentHP,
                           false, false);
    bar->UpdateEnchantedBarColor(ZVTool::TryParseHtmlString(lord->EnchantedBonusColor()));
  }
  GorakLordView* view = gorakView.Get();
  if (!view) return;
  // Every part's bar, those at zero too: the set-up shows what the player left of each.
  auto copy = std::make_unique<GorakLordInfo>(*lord);
  // The view is handed a plain pointer to a fresh copy, so later edits of the set-up don't reach
  // it until the next redraw. The new copy goes in before shownLord_ is overwritten, which frees
  // the old one.
  view->SetGorakLord(copy.get(), GorakLordView::Bars::None, false);
  shownLord_ = std::move(copy);
  if (RaidEnemyScript* script = view->raidEnemyScript.Get()) script->SetHealthBarsActive(true, true);
  // Lit again after the lord was set anew, so the chosen region stays marked through a redraw.
  HighlightPart(selectedPart, true);
}

// Needs no set-up call of its own, unlike the help panel, because Start does all the preparation.
ClanRaidPracticePanel* PanelFactory::CreateRaidPracticePanel() {
  return Open<ClanRaidPracticePanel>({.path = "Prefabs/ClanRaidPracticePanel", .title = "PRACTICE_RAID"});
}

// A practice attack's summary fights again from the practice settings, with the active deck.
const bool kPracticeRetry = [] {
  RaidAttackSummaryPanel::ModeRetries()[RaidType::Practice] =
      [](const RaidAttackSummaryData&, int, std::function<void(const std::string&)> failed) {
        // The set-up still holds the health chosen before the fight, so a retry begins from the
        // same state. If no fight starts, the caller is told with an empty message, provided it
        // passed a callback.
        if (!ClanRaidPracticePanel::StartPracticeRaid() && failed) failed("");
      };
  return true;
}();
