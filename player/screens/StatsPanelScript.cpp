/*
 * Fills a scrolling list with the player's statistics, read from the bonus and player models, the
 * screen hooks and the game clock. InitPanel runs the section methods in display order; a section
 * calls NewStatsList to create a header and a given number of rows, takes rows in turn through
 * NextSlot, writes them, and settles their visibility in Finish. That path shares index,
 * backgroundCount and statsListObjects, so one section must be done before the next begins. A
 * finished section copies its rows into its own member and records it in sections_ for
 * FindSection. Relayout runs last and stacks the visible rows.
 */
#include "player/screens/StatsPanelScript.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/ScreenDamageTypes.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using platform::GameObject;
using B = BonusType;

namespace {

constexpr float kRowHeight = 0.5f;
constexpr float kHeaderHeight = 0.6f;
constexpr float kListWidth = 5.6f;
constexpr const char* kLog = "StatsPanelScript";

std::string Loc(const std::string& id) {
  return LocalizationModel::GetLocalizedString(id);
}

std::string Title(const std::string& id) {
  return Loc(id) + ":";
}

// One is the neutral factor, so without a bonus model a product of totals comes out as 1. Identity
// falls back to the same value, which makes the skip bonuses count as unchanged in that case.
ZVDouble Total(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(1);
}

std::string BonusTitle(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return (bonuses ? bonuses->GetBonusDisplayStringPostfix(type) : std::string()) + ":";
}

std::string BonusText(BonusType type, const ZVDouble& amount, bool showOperator) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonusDisplayStringPrefix(amount, type, "", showOperator)
                 : ZVTool::ShowDoubleInShortString(amount);
}

ZVDouble Identity(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonusIdentity(type) : ZVDouble(1);
}

std::string Integer(long long value) {
  return std::to_string(value);
}

std::string Number(double value) {
  return ZVTool::ShowDoubleInShortString(value, true);
}

std::string Big(const ZVDouble& value) {
  return ZVTool::ShowDoubleInShortString(value, true);
}

ZVDouble Achievement(const char* type) {
  return PlayerScreensHooks::Get().achievementProgress(type).value_or(ZVDouble());
}

}  // namespace

// ---- framework ------------------------------------------------------------------------------

StatsListItemScript* StatsPanelScript::NewRow(bool header) {
  using namespace ScreenKit;
  GameObject* parent = scrollListParent.Get();
  if (parent == nullptr) return nullptr;
  const float height = header ? kHeaderHeight : kRowHeight;
  GameObject* row = Row(parent, header ? "TitleListItem" : "ContentListItem", 0, {kListWidth, height});
  auto* item = row->AddComponent<StatsListItemScript>();
  GameObject* bg = Child(row, "Background", {0, 0, 0.01f});
  platform::Sprite* shade =
      Box(bg, "UICollection", "white", {kListWidth, height}, {1, 1, 1, header ? 0.14f : 0.07f});
  shade->sortingOrder = PanelTemplates::kPanelSortingOrder;
  // Each shade starts hidden. TryEnableTextBackground turns on those of alternate visible rows;
  // headers are never put in statsListObjects, so their shade stays off.
  bg->SetActive(false);
  item->background = shade;
  const float font = header ? 0.27f : 0.21f;
  if (header) {
    item->titleText = Text(row, "Title", {0, 0, -0.01f}, {kListWidth - 0.2f, height}, font,
                           platform::TextAnchor::MiddleCenter);
  } else {
    // Two halves that meet in the middle: the title is centred at -5.6 / 4 + 0.05 = -1.35 and is
    // 5.6 / 2 - 0.1 = 2.7 wide, so it covers -2.7 to 0, and the value mirrors it from 0 to 2.7.
    // That leaves 0.1 free at either edge of the row.
    item->titleText = Text(row, "Title", {-kListWidth / 4 + 0.05f, 0, -0.01f},
                           {kListWidth / 2 - 0.1f, height}, font, platform::TextAnchor::MiddleLeft);
    item->valueText = Text(row, "Value", {kListWidth / 4 - 0.05f, 0, -0.01f},
                           {kListWidth / 2 - 0.1f, height}, font, platform::TextAnchor::MiddleRight);
  }
  for (auto* label : {&item->titleText, &item->valueText}) {
    if (RichTextLabel* l = label->Get()) {
      l->label()->sortingOrder = PanelTemplates::kPanelSortingOrder;
      l->label()->wordWrap = false;
      if (header) l->label()->color = {1, 0.86f, 0.45f, 1};
    }
  }
  return item;
}

// Makes the rows of a section up front, so indexCount should match the number of NextSlot calls
// that follow. Too few rows log errors and drop values; too many leave rows that Finish never
// reaches.
void StatsPanelScript::NewStatsList(const std::string& localizationString, int indexCount) {
  index = -1;
  backgroundCount = 0;
  StatsListItemScript* header = NewRow(true);
  if (header) {
    header->Init(Loc(localizationString));
    headers.push_back(header);
  }
  statsListObjects.clear();
  for (int i = 0; i < indexCount; ++i) {
    if (StatsListItemScript* row = NewRow(false)) statsListObjects.push_back(row);
  }
}

// Moves on first and tests after: with 19 rows the calls give 0 to 18, and a twentieth gives 19,
// logs an error and returns false. The index isn't wound back, so further calls in that section
// fail as well.
bool StatsPanelScript::IncrementIndex(int count) {
  ++index;
  if (index >= count) {
    platform::LogError(kLog, "index value of " + std::to_string(index) +
                                 " is equal to list count: " + std::to_string(count));
  }
  return index < count;
}

// Striping goes by visible rows, not by slots. With slot 0 shown, slot 1 hidden and slot 2 shown,
// the counter reads 0 at slot 0, is untouched at slot 1 and reads 1 at slot 2, so slot 2 gets the
// shade. It works on the row at index, so it has to run before the next NextSlot.
void StatsPanelScript::TryEnableTextBackground() {
  if (index < 0 || index >= static_cast<int>(statsListObjects.size())) return;
  StatsListItemScript* row = statsListObjects[index].Get();
  if (row == nullptr || !row->gameObject()->activeSelf()) return;
  const int before = backgroundCount++;
  if (before % 2 == 1) {
    if (platform::Sprite* shade = row->background.Get()) shade->gameObject()->SetActive(true);
  }
}

StatsListItemScript* StatsPanelScript::NextSlot() {
  if (!IncrementIndex(static_cast<int>(statsListObjects.size()))) return nullptr;
  return statsListObjects[index].Get();
}

void StatsPanelScript::Finish(StatsListItemScript* row, bool shown) {
  if (row == nullptr) return;
  // The active state comes first, since TryEnableTextBackground reads it to decide whether the row
  // counts.
  row->gameObject()->SetActive(shown);
  TryEnableTextBackground();
}

// ---- generic bonus rows ---------------------------------------------------------------------

void StatsPanelScript::CreateStatsItem(BonusType bonusType, int minValue, bool showOperator) {
  // The slot is taken whatever the total, so a hidden row still uses up its place in the count
  // given to NewStatsList. The test against minValue is strict: with minValue 1, a multiplier of
  // exactly 1 is hidden.
  StatsListItemScript* row = NextSlot();
  if (row == nullptr) return;
  const ZVDouble total = Total(bonusType);
  row->Init(BonusTitle(bonusType), BonusText(bonusType, total, showOperator));
  Finish(row, total > ZVDouble(minValue));
}

// Returns before taking a slot when the bonus is at its identity, which is why
// InitGorakAndStageSkipStats counts with the same test. The bonus total only decides whether the
// row appears; the number shown comes from the hook for that damage type.
void StatsPanelScript::CreateGorakSkipItem(BonusType bonusType, int damageType) {
  const ZVDouble total = Total(bonusType);
  if (total == Identity(bonusType)) return;
  StatsListItemScript* row = NextSlot();
  if (row == nullptr) return;
  row->Init(BonusTitle(bonusType), Big(ZVDouble(PlayerScreensHooks::Get().gorakSkip(damageType))));
  Finish(row, total > ZVDouble::Zero);
}

void StatsPanelScript::CreateStageSkipItem(BonusType bonusType, int damageType) {
  const ZVDouble total = Total(bonusType);
  if (total == Identity(bonusType)) return;
  StatsListItemScript* row = NextSlot();
  if (row == nullptr) return;
  row->Init(BonusTitle(bonusType), Big(ZVDouble(PlayerScreensHooks::Get().stageSkip(damageType))));
  Finish(row, total > ZVDouble::Zero);
}

void StatsPanelScript::CreateChanceStatsItem(BonusType bonusType, int minValue, bool showOperator) {
  ZVDouble chance = Total(bonusType) * Total(B::AllProbabilityBoost);
  if (bonusType == B::ChestChance || bonusType == B::ManaMonsterSpawnChance ||
      bonusType == B::MegaBombSpawnChance || bonusType == B::StageSkipMonsterSpawnChance) {
    chance *= Total(B::SpecialGorakSpawnChance);
  }
  StatsListItemScript* row = NextSlot();
  if (row == nullptr) return;
  row->Init(BonusTitle(bonusType), BonusText(bonusType, chance, showOperator));
  Finish(row, chance > ZVDouble(minValue));
}

// For chances that are passed in directly and not looked up by bonus type. The value is a
// fraction, so 0.25 is written as 25 and a percent sign, while minValue is compared with the
// fraction itself.
void StatsPanelScript::CreateChanceStatsItem(float chanceValue, const std::string& nameKey,
                                             int minValue) {
  StatsListItemScript* row = NextSlot();
  if (row == nullptr) return;
  row->Init(Title(nameKey),
            ZVTool::Format("{0}%", Big(ZVDouble(static_cast<double>(chanceValue) * 100))));
  Finish(row, chanceValue > static_cast<float>(minValue));
}

// Turns a cooldown multiplier into a reduction: 0.75 gives (1 - 0.75) * 100 = 25, written with a
// minus sign before it and a percent sign after. At 1 or above there is no reduction and the row
// is hidden, so the fixed minus is never seen before a negative number.
void StatsPanelScript::CreateCooldownStatsItem(BonusType bonusType) {
  StatsListItemScript* row = NextSlot();
  if (row == nullptr) return;
  const ZVDouble total = Total(bonusType);
  row->Init(BonusTitle(bonusType),
            "-" + ZVTool::ShowDoubleInShortString((ZVDouble::One - total) * ZVDouble(100), true) + "%");
  Finish(row, total < ZVDouble::One);
}

// ---- the panel ------------------------------------------------------------------------------

void StatsPanelScript::InitPanel(const std::string& statsDescription) {
  SetTitle("STATS");
  SetDescription(statsDescription);
  // A narrow gap above the first header. It is made before any NewStatsList call, so it belongs to
  // no section, and its height is cut from 0.5 to 0.1 because Relayout stacks by sizeDelta.
  if (StatsListItemScript* spacer = NewRow(false)) {
    spacer->Init("", "");
    if (auto* rect = spacer->GetComponent<platform::RectTransform>()) rect->sizeDelta = {kListWidth, 0.1f};
  }
  sections_.clear();
  InitCareerStats();
  InitCurrentStats();
  InitManaStats();
  InitDPSStats();
  InitSpellStats();
  InitDamageStats();
  InitGoldStats();
  InitGorakAndStageSkipStats();
  InitBadgeStats();
  InitChanceStats();
  InitReductionStats();
  // Has to follow all sections, since hidden rows take no height and their state is settled only
  // by then.
  Relayout();
}

// Stacks the active children downwards, each placed by its centre. The 0.1 spacer lands at -0.05,
// a 0.6 header after it at -0.1 - 0.3 = -0.4 and a 0.5 row at -0.7 - 0.25 = -0.95, leaving y at
// 1.2.
void StatsPanelScript::Relayout() {
  GameObject* parent = scrollListParent.Get();
  if (parent == nullptr) return;
  float y = 0;
  platform::Transform* t = parent->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    GameObject* child = t->GetChild(i)->gameObject();
    auto* rect = child->GetComponent<platform::RectTransform>();
    if (rect == nullptr || !child->activeSelf()) continue;
    rect->anchoredPosition = {0, -y - rect->sizeDelta.y / 2};
    y += rect->sizeDelta.y;
  }
  // The content becomes as tall as the stack. This precedes the rebuild below, so the scroll
  // position is set against the new height.
  if (auto* rect = parent->GetComponent<platform::RectTransform>()) {
    rect->sizeDelta = {rect->sizeDelta.x, y};
  }
  // The list opens at its top.
  if (auto* view = parent->GetComponentInParent<platform::ScrollView>()) {
    platform::UiLayout::Rebuild(view->gameObject());
    view->SetNormalizedPosition({0, 1});
  }
}

// Headers are matched by their displayed text, because no id is stored with them. The lookup
// therefore has to give the same string as when the header was written, and of two sections with
// equal titles the first one created is returned.
StatsListItemScript* StatsPanelScript::FindHeader(const std::string& sectionId) const {
  const std::string title = Loc(sectionId);
  for (const auto& handle : headers) {
    if (StatsListItemScript* header = handle.Get(); header && header->Title() == title) return header;
  }
  return nullptr;
}

// Returns a pointer to the panel's own member list, or null for an unknown id. A section that
// returned early, such as GOLD_STATS with nothing to show, was never added and gives null too.
const StatsPanelScript::Rows* StatsPanelScript::FindSection(const std::string& sectionId) const {
  for (const auto& [id, rows] : sections_) {
    if (id == sectionId) return rows;
  }
  return nullptr;
}

// ---- sections -------------------------------------------------------------------------------

void StatsPanelScript::InitCareerStats() {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  PlayerModel* player = PlayerModel::instance();
  NewStatsList("CAREER_STATS", 19);
  auto row = [this](const char* id, const std::string& value, bool shown) {
    if (StatsListItemScript* r = NextSlot()) {
      r->Init(Title(id), value);
      Finish(r, shown);
    }
  };
  row("REACHED_STAGE", Integer(player ? player->GetMaxStageReached() : 0), true);
  const int petLevels = hooks.totalPetLevels();
  row("TOTAL_PET_LEVEL", Integer(petLevels), petLevels > 0);
  row("GOLD_EARNED", Big(Achievement("CollectGold")), true);
  row("TAPS", Big(Achievement("TapCount")), true);
  row("MONSTER_KILLS", Big(Achievement("MonsterKill")), true);
  row("BOSS_KILLS", Big(Achievement("BossKill")), true);
  row("CRITICAL_HITS", Big(Achievement("CriticalCount")), true);
  row("RADEDUVOZE_KILLS", Big(Achievement("Radeduvoze")), true);
  row("PRESTIGES", Integer(GameFacts::Get().prestigeCount()), true);
  // Whole days, rounded down, and a negative clock counts as zero: 200000 seconds / 86400 is 2.31
  // and shows as 2.
  row("DAYS_SINCE_INSTALL", Integer(static_cast<long long>(std::max(0.0, ZVTime::totalGameTime()) / 86400)),
      true);
  row("PLAY_TIME", ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(ZVTime::totalActiveGameTime)), true);
  row("RELICS_EARNED", Big(hooks.lifetimeRelics()), true);
  row("FAIRY_COUNT", Big(Achievement("FairyCount")), true);
  row("DAILY_ACHIEVEMENT_COUNT", Number(hooks.dailyAchievementCollectedCount()), true);
  row("GORAK_POINTS", Number(player ? player->currencies().gorakPoints : 0), true);
  const double additive = std::min(std::max(hooks.additiveRelicMultiplier(), 0.0),
                                   static_cast<double>(ServerVarsModel::additiveRelicMultiplierMax));
  row("ADDITIVE_RELIC_MULTIPLIER", Number(additive), true);
  row("NECROBEAR_RESEARCH_LEVEL", Integer(hooks.gorakSummonLevel()), true);
  row("TOTAL_GORAK_COLLECTION_LEVEL", Integer(hooks.gorakCardsLevel()), true);
  row("LIFETIME_GORAK_SOULS_EARNED", Integer(hooks.gorakSoulsCollected()), true);
  // A copy is needed because the next NewStatsList clears statsListObjects. sections_ holds the
  // address of the member, so FindSection sees the member's current content.
  statsCareerObjects = statsListObjects;
  sections_.emplace_back("CAREER_STATS", &statsCareerObjects);
}

void StatsPanelScript::InitCurrentStats() {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  NewStatsList("CURRENT_STATS", 6);
  const double inactiveMax = hooks.inactiveMaxStage();
  if (StatsListItemScript* r = NextSlot()) {
    const int levels = hooks.totalHelperLevels();
    r->Init(Title("TOTAL_HELPER_LEVEL"), Integer(levels));
    Finish(r, levels > 0);
  }
  if (StatsListItemScript* r = NextSlot()) {
    r->Init(BonusTitle(B::InactiveAdvance), Number(inactiveMax));
    Finish(r, inactiveMax > 0);
  }
  if (StatsListItemScript* r = NextSlot()) {
    const std::optional<double> reported = hooks.tournamentProgressReported();
    // The tournament figure can't exceed the inactive maximum: a maximum of 500 with 300 reported
    // shows 300, and a maximum of 300 with 500 reported shows 300 as well. With no report the
    // value is 0 and the row is hidden.
    const double value = reported ? std::min(inactiveMax, *reported) : 0.0;
    r->Init(Title("INACTIVE_ADVANCE_TOURNAMENT"), Number(value));
    Finish(r, value > 0);
  }
  const int sneaks = hooks.sneakCount();
  if (StatsListItemScript* r = NextSlot()) {
    r->Init(BonusTitle(B::InactiveSneakCount), Integer(sneaks));
    Finish(r, sneaks >= 0);
  }
  const bool prestiged = hooks.hasPrestigedBefore();
  // Both travel-time rows depend on this one flag. Their texts are worked out and written even
  // when the flag is false, so the slots are used either way.
  const bool march = prestiged && sneaks > 0;
  if (StatsListItemScript* r = NextSlot()) {
    const double seconds = hooks.secondsToMaxStageOnSilentMarch(hooks.nextPrestigeStartingStage());
    r->Init(Title("SM_TIME_FROM_STARTING_STAGE"),
            ZVTool::ShowTime_DDHH_HHMM_MMSS(static_cast<float>(seconds)));
    Finish(r, march);
  }
  if (StatsListItemScript* r = NextSlot()) {
    const double seconds = hooks.secondsToMaxStageOnSilentMarch(GameFacts::Get().currentStage());
    r->Init(Title("SM_TIME_FROM_CURRENT_STAGE"),
            ZVTool::ShowTime_DDHH_HHMM_MMSS(static_cast<float>(seconds)));
    Finish(r, march);
  }
  statsCurrentObjects = statsListObjects;
  sections_.emplace_back("CURRENT_STATS", &statsCurrentObjects);
}

void StatsPanelScript::InitManaStats() {
  PlayerModel* player = PlayerModel::instance();
  const float cap = player ? player->mana().currentManaCap : 0;
  const float regen = player ? player->mana().currentManaRegen : 0;
  NewStatsList("MANA_STATS", 4);
  if (StatsListItemScript* r = NextSlot()) {
    r->Init(BonusTitle(B::ManaPoolCap), Number(cap));
    Finish(r, cap >= 0);
  }
  if (StatsListItemScript* r = NextSlot()) {
    // The number shown is 60 times the stored rate, so 0.5 appears as 30, while the visibility
    // test uses the stored rate.
    r->Init(BonusTitle(B::ManaRegen), Number(static_cast<double>(regen) * 60));
    Finish(r, regen >= 0);
  }
  if (StatsListItemScript* r = NextSlot()) {
    const ZVDouble tap = Total(B::ManaTapRegenAmount) * Total(B::ManaTapRegenAmountMult);
    r->Init(BonusTitle(B::ManaTapRegenAmount), Big(tap));
    Finish(r, tap > ZVDouble::Zero);
  }
  if (StatsListItemScript* r = NextSlot()) {
    const float monster = static_cast<float>(Total(B::ManaMonsterAmount)) *
                          static_cast<float>(Total(B::ManaMonsterAmountMult));
    r->Init(BonusTitle(B::ManaMonsterAmount), Number(monster));
    Finish(r, monster > 0);
  }
  statsManaObjects = statsListObjects;
  sections_.emplace_back("MANA_STATS", &statsManaObjects);
}

void StatsPanelScript::InitDPSStats() {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  PlayerModel* player = PlayerModel::instance();
  NewStatsList("DPS_STATS", 9);
  auto row = [this](const char* id, const ZVDouble& value, bool shown) {
    if (StatsListItemScript* r = NextSlot()) {
      r->Init(Title(id), Big(value));
      Finish(r, shown);
    }
  };
  auto positive = [](const ZVDouble& v) { return v > ZVDouble::Zero; };
  const ZVDouble base = player ? player->damage().currentDamage : ZVDouble();
  row("BASE_TAP_DPS", base, positive(base));
  const ZVDouble average = !player                     ? ZVDouble()
                           : hooks.isCritBoostActive() ? player->damage().GetAverageDeadlyTapDPS()
                                                       : player->damage().GetAverageTapDPS();
  row("AVERAGE_TAP_DPS", average, positive(average));
  const ZVDouble helpers = hooks.helperDPS();
  row("HELPER_DPS", helpers, positive(helpers));
  const ZVDouble heavenly = hooks.heavenlyStrikeDPS();
  row("HEAVENLY_STRIKE_DPS", heavenly, positive(heavenly));
  const ZVDouble pet = hooks.petDPS();
  row("PET_DPS", pet, positive(pet));
  // The ship row depends on having a clan or on challenge mode, not on its value, so a ship with
  // zero damage is still listed.
  const bool ship = hooks.hasClan() || ZVConst::IsInChallengeMode();
  row("CLAN_SHIP_DPS", ship ? hooks.clanShipDPS() : ZVDouble(), ship);
  const ZVDouble clone = hooks.shadowCloneDPS();
  row("SHADOW_CLONE_DPS", clone, positive(clone));
  const ZVDouble dagger = hooks.daggerDamage();
  row("DAGGER_DPS", dagger, positive(dagger));
  const ZVDouble gun = hooks.goldGunDamage();
  row("GOLD_GUN_DPS", gun, positive(gun));
  statsDpsObjects = statsListObjects;
  sections_.emplace_back("DPS_STATS", &statsDpsObjects);
}

void StatsPanelScript::InitSpellStats() {
  NewStatsList("ACTIVE_SKILL_STATS", 11);
  const BonusType types[] = {B::BurstDamageSkillAmount,   B::CritBoostSkillAmount,
                             B::HandOfMidasSkillAmount,   B::TapBoostSkillAmount,
                             B::HelperBoostSkillAmount,   B::ShadowCloneSkillAmount,
                             B::DualPetAmount,            B::ThunderVolleySkillAmount,
                             B::StreamOfBladesSkillAmount, B::TwilightFairySkillAmount,
                             B::GoldenMissileSkillAmount};
  // Here a value of 1 is enough to show a row, whereas the total helper in InitDamageStats needs
  // more than 1. Without a bonus model every total is 1, so all eleven rows appear.
  for (BonusType type : types) {
    StatsListItemScript* r = NextSlot();
    if (r == nullptr) continue;
    ZVDouble value = Total(type);
    if (type == B::HelperBoostSkillAmount) value *= Total(B::InspiredHelperDamage);
    r->Init(BonusTitle(type), Big(value));
    Finish(r, value >= ZVDouble::One);
  }
  statsActiveSkillObjects = statsListObjects;
  sections_.emplace_back("ACTIVE_SKILL_STATS", &statsActiveSkillObjects);
}

void StatsPanelScript::InitDamageStats() {
  PlayerModel* player = PlayerModel::instance();
  NewStatsList("DAMAGE_STATS", 16);
  // Hides at 1 or below like CreateStatsItem with a minimum of 1, but writes a bare short number
  // through Big instead of the bonus's own display format.
  auto total = [this](BonusType type) {
    if (StatsListItemScript* r = NextSlot()) {
      const ZVDouble value = Total(type);
      r->Init(BonusTitle(type), Big(value));
      Finish(r, value > ZVDouble::One);
    }
  };
  total(B::AllDamage);
  total(B::TapDamage);
  CreateStatsItem(B::SwordAttackDamage, 1, false);
  if (StatsListItemScript* r = NextSlot()) {
    const ZVDouble crit = player ? player->damage().critDamage : ZVDouble(1);
    r->Init(Title("CRITICAL_MULTIPLIER"), Big(crit));
    Finish(r, crit >= ZVDouble(ServerVarsModel::playerCritMult));
  }
  total(B::AllHelperDamage);
  for (BonusType type : {B::MeleeHelperDamage, B::RangedHelperDamage, B::SpellHelperDamage,
                         B::GroundHelperDamage, B::FlyingHelperDamage}) {
    CreateStatsItem(type, 1, false);
  }
  total(B::ClanShipDamage);
  if (StatsListItemScript* r = NextSlot()) {
    const ZVDouble pets = Total(B::PetIndividualDamage) * Total(B::PetDamage);
    r->Init(BonusTitle(B::PetDamage), Big(pets));
    Finish(r, pets > ZVDouble::One);
  }
  total(B::ShadowCloneSkillSpecialDamage);
  for (BonusType type : {B::CompanionDamage, B::GorakDamage, B::BossDamage}) {
    CreateStatsItem(type, 1, false);
  }
  statsDamageObjects = statsListObjects;
  sections_.emplace_back("DAMAGE_STATS", &statsDamageObjects);
}

void StatsPanelScript::InitGoldStats() {
  const ZVDouble product = Total(B::GoldAll) * Total(B::GoldBoss) * Total(B::ChestAmount) *
                           Total(B::InactiveGold) * Total(B::FairyGold) *
                           Total(B::PetGoldQTEAmount) * Total(B::PerkGold);
  // Leaves before NewStatsList, so no header is made for a section with nothing to show. With all
  // factors at 1 the product is 1, which the strict test turns away.
  if (!(product > ZVDouble::One)) return;
  NewStatsList("GOLD_STATS", 9);
  auto total = [this](BonusType type) {
    if (StatsListItemScript* r = NextSlot()) {
      const ZVDouble value = Total(type);
      r->Init(BonusTitle(type), Big(value));
      Finish(r, value > ZVDouble::One);
    }
  };
  total(B::GoldAll);
  CreateStatsItem(B::GoldBoss, 1, false);
  CreateStatsItem(B::ChestAmount, 1, false);
  total(B::InactiveGold);
  for (BonusType type : {B::FairyGold, B::PetGoldQTEAmount, B::MultiMonstersGold, B::PerkGold,
                         B::JackpotGold}) {
    CreateStatsItem(type, 1, false);
  }
  statsGoldObjects = statsListObjects;
  sections_.emplace_back("GOLD_STATS", &statsGoldObjects);
}

void StatsPanelScript::InitGorakAndStageSkipStats() {
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  if (!hooks.hasStageLogic()) return;
  namespace D = ScreenDamageType;
  struct Skip {
    BonusType type;
    int damageType;  // -1: a plain bonus row
    bool stage;
  };
  // Table order is the order on screen, and the entry picks the row maker: a negative damageType
  // goes to CreateStatsItem, otherwise stage chooses between the two skip methods. A new skip
  // bonus needs only a new entry here, because the count is taken from the table.
  const Skip skips[] = {
      {B::GorakSkip, -1, false},
      {B::BurstSkillGorakSkip, D::ActiveSkillHeavenlyStrike, false},
      {B::PetAttackGorakSkip, D::Pet, false},
      {B::ShadowCloneGorakSkip, D::ActiveSkillShadowClone, false},
      {B::ClanShipGorakSkip, D::ClanShip, false},
      {B::UltraDaggerGorakSkip, D::Dagger, false},
      {B::GoldGunGorakSkip, D::GoldGunRegular, false},
      {B::StageSkip, -1, true},
      {B::BurstSkillStageSkip, D::ActiveSkillHeavenlyStrike, true},
      {B::PetAttackStageSkip, D::Pet, true},
      {B::PetQTEStageSkip, D::PetBurst, true},
      {B::ShadowCloneStageSkip, D::ActiveSkillShadowClone, true},
      {B::ClanShipStageSkip, D::ClanShip, true},
      {B::UltraDaggerStageSkip, D::Dagger, true},
      {B::GoldGunStageSkip, D::GoldGunMagnumOpus, true},
  };
  // Counted first because NewStatsList needs the number of rows in advance. This test and the one
  // in the second loop must agree: with three of the fifteen bonuses off their identity, three
  // rows are made and three slots are taken.
  int count = 0;
  for (const Skip& skip : skips) {
    if (Total(skip.type) != Identity(skip.type)) ++count;
  }
  if (count == 0) return;
  NewStatsList("SPLASH_SKIP_STATS", count);
  for (const Skip& skip : skips) {
    if (Total(skip.type) == Identity(skip.type)) continue;
    if (skip.damageType < 0) {
      CreateStatsItem(skip.type, 0, false);
    } else if (skip.stage) {
      CreateStageSkipItem(skip.type, skip.damageType);
    } else {
      CreateGorakSkipItem(skip.type, skip.damageType);
    }
  }
  statsSplashObjects = statsListObjects;
  sections_.emplace_back("SPLASH_SKIP_STATS", &statsSplashObjects);
}

void StatsPanelScript::InitBadgeStats() {
  const std::vector<PlayerScreensHooks::SeasonBadge> badges = PlayerScreensHooks::Get().seasonBadges();
  if (badges.empty()) return;
  BonusModel* bonuses = BonusModel::instance();
  // Ranks in the order they first appear, each with the product of its badges' bonuses.
  std::vector<std::pair<int, ZVDouble>> ranks;
  // The map only serves lookup by rank; the vector above decides the order, which a map would sort
  // by rank. Each rank keeps the name from its first badge.
  std::map<int, std::string> names;
  for (const auto& badge : badges) {
    if (badge.rank == 0) continue;  // a non-participant badge pays nothing
    const ZVDouble bonus =
        bonuses ? bonuses->GetBonusFromModifierID(badge.bonusId, badge.bonusType) : ZVDouble(1);
    // Badges of one rank are merged into one row. Ranks 3, 1 and 3 with bonuses 1.1, 1.2 and 1.5
    // give rank 3 with 1.65, then rank 1 with 1.2.
    auto it = std::find_if(ranks.begin(), ranks.end(), [&](const auto& r) { return r.first == badge.rank; });
    if (it == ranks.end()) {
      ranks.emplace_back(badge.rank, bonus);
      names[badge.rank] = badge.rankLocName;
    } else {
      it->second *= bonus;
    }
  }
  NewStatsList("BADGE_BONUS_STATS", static_cast<int>(ranks.size()));
  for (const auto& [rank, product] : ranks) {
    StatsListItemScript* r = NextSlot();
    if (r == nullptr) continue;
    r->Init(ZVTool::Format(Loc("SEASON_RANK_NAME_" + names[rank])), Big(product));
    Finish(r, true);
  }
  statsSeasonBadgeObjects = statsListObjects;
  sections_.emplace_back("BADGE_BONUS_STATS", &statsSeasonBadgeObjects);
}

void StatsPanelScript::InitChanceStats() {
  PlayerModel* player = PlayerModel::instance();
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  // The slots add up as 1 + 8 + 2 + 6 = 17; adding a type to either list below means raising this
  // number.
  NewStatsList("CHANCE_STATS", 17);
  if (StatsListItemScript* r = NextSlot()) {
    // Crit chance is read from the player's damage state, not from the bonus total, so the
    // probability boost in CreateChanceStatsItem isn't applied on top of it.
    const float crit = player ? player->damage().critChance : 0;
    r->Init(BonusTitle(B::CritChance), BonusText(B::CritChance, ZVDouble(crit), false));
    Finish(r, crit > 0);
  }
  for (BonusType type : {B::DeadlyChance, B::LightningStrikeChance, B::ManaStealChance,
                         B::ShadowCloneBossSplash, B::ChestChance, B::ManaMonsterSpawnChance,
                         B::StageSkipMonsterSpawnChance, B::MegaBombSpawnChance}) {
    CreateChanceStatsItem(type, 0, false);
  }
  CreateChanceStatsItem(hooks.specialGorakSpawnChance("Hayst"), "STATS_DESC_HAYST_SPAWN_CHANCE", 0);
  CreateChanceStatsItem(hooks.specialGorakSpawnChance("Kratos"), "STATS_DESC_KRATOS_SPAWN_CHANCE", 0);
  for (BonusType type : {B::MultiMonsters, B::FairySpawnChance, B::ChestGoldx10Chance,
                         B::BossGoldx10Chance, B::Goldx10Chance, B::JackpotGoldChance}) {
    CreateChanceStatsItem(type, 0, false);
  }
  statsChanceObjects = statsListObjects;
  sections_.emplace_back("CHANCE_STATS", &statsChanceObjects);
}

void StatsPanelScript::InitReductionStats() {
  const BonusType summed[] = {B::AllActiveSkillCooldownRate, B::MonsterHP,
                              B::MonsterCountPerStage,       B::AllUpgradeCost,
                              B::HelperUpgradeCost,          B::ZezadEvudizUpgradeCost,
                              B::MonsterAllSpawnDuration,    B::MonsterActiveSpawnDuration,
                              B::MonsterInactiveSpawnDuration};
  ZVDouble sum;
  for (BonusType type : summed) sum += Total(type);
  // Decides whether the section is worth a header. The summed bonuses are tested against 0, while
  // the two cooldown bonuses are multipliers that count only below 1, so each needs its own test.
  if (!(sum > ZVDouble::Zero) && !(Total(B::PetQTECooldownMult) < ZVDouble::One) &&
      !(Total(B::CompanionQTECooldownMult) < ZVDouble::One)) {
    return;
  }
  NewStatsList("REDUCTION_STATS", 11);
  // This is the order on screen. It differs from the array above, where order has no effect on the
  // sum.
  for (BonusType type : {B::AllActiveSkillCooldownRate, B::MonsterHP, B::MonsterCountPerStage,
                         B::AllUpgradeCost, B::HelperUpgradeCost, B::ZezadEvudizUpgradeCost,
                         B::MonsterActiveSpawnDuration, B::MonsterInactiveSpawnDuration,
                         B::MonsterAllSpawnDuration}) {
    CreateStatsItem(type, 0, true);
  }
  CreateCooldownStatsItem(B::PetQTECooldownMult);
  CreateCooldownStatsItem(B::CompanionQTECooldownMult);
  statsReductionObjects = statsListObjects;
  sections_.emplace_back("REDUCTION_STATS", &statsReductionObjects);
}

// ---- the panel's objects --------------------------------------------------------------------

namespace {

GameObject* BuildStatsPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("StatsPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<StatsPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  // As tall as the screen holds without shrinking: at 11 units the panel was drawn at little
  // more than half its size, its rows' texts too small to read on a phone.
  parts.size = {6.0f, 9.6f};
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, 3.85f, -0.1f});
    description->label()->size = {5.6f, 0.5f};
    description->label()->fontSize = 0.22f;
  }
  // NewRow and Relayout work on this content object; without it they return at once and the list
  // stays empty. Taken as centred boxes, the list reaches up to -0.5 + 4.05 = 3.55 and the
  // description down to 3.85 - 0.25 = 3.6, so the two don't overlap.
  panel->scrollListParent =
      PanelKit::AddVerticalScrollList(box, "Scroll", {0, -0.5f, -0.1f}, {kListWidth, 8.1f},
                                      platform::ScrollView::MovementType::Elastic)
          .content;
  return root;
}

// A static object, so the builder is registered when the program starts. The path has to match the
// one passed to Open below.
const platform::TemplateRegistration kStatsPanel("Prefabs/StatsPanel", BuildStatsPanel);

}  // namespace

// The callback captures descriptionId by reference, so it has to run before this call returns.
StatsPanelScript* PanelFactory::CreateStatsPanel(const std::string& descriptionId) {
  return Open<StatsPanelScript>({.path = "Prefabs/StatsPanel"}, [&](StatsPanelScript& panel) {
    panel.InitPanel(descriptionId);
  });
}
