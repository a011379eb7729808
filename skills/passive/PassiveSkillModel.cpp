/*
 * Turns document rows into skill records, measures each skill's level against an account total and
 * posts the matching bonus to the bonus model. A local load builds the records, fills in the saved
 * levels and posts the bonuses; the game-loaded handler then lowers levels that their totals do
 * not cover. The controller raises levels when the model's CanUpgrade agrees and then fires its
 * event, which the model answers by posting the new bonus. All of this meets in baseLevel, which
 * loading, upgrading and validation write, while most questions go through CurrentLevel, which
 * adds the challenge's starting level during a challenge.
 */
#include "skills/passive/PassiveSkillModel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "heroes/ClanScrollModel.h"
#include "heroes/HelperModel.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerInitManager.h"
#include "server/ServerLoadState.h"
#include "skills/SkillHooks.h"

// Subscribes to the controller's upgrade event.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PassiveSkillController"), PassiveSkillModel);
// Before its model (declared there); after the perks, where it has always come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PerkModel"), PassiveSkillController);
// The local save stores baseLevel, while the export and the server save write CurrentLevel.
// Outside a challenge the two are equal.
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PassiveSkillModel);
SKYREND_SAVE_PARTICIPANT(ISaveExport, PassiveSkillModel);
SKYREND_SERVER_SAVE_PARTICIPANT(PassiveSkillModel);

namespace {

constexpr const char* kLog = "PassiveSkillModel";

// These names serve as keys in the local save, the server save, the export, the bonus ids and the
// localized titles. Renaming an enumerator therefore cuts a skill off from levels already stored
// under the old name.
std::string Name(PassiveSkillID id) {
  return std::string(EnumName(id));
}

// Every hero weapon level and every clan scroll level.
int TotalHelperMasteries() {
  // Either model may be absent; it then adds 0 and the other still counts.
  HelperModel* heroes = HelperModel::instance();
  ClanScrollModel* scrolls = ClanScrollModel::instance();
  return (heroes ? heroes->GetTotalMasteryCount() : 0) +
         (scrolls ? scrolls->GetTotalScrollLevels() : 0);
}

void LogUnknown(PassiveSkillID id) {
  platform::LogError(kLog, "allPassiveSkillInfos does not have a PassiveSkillInfo for PassiveSkillID " +
                               Name(id));
}

// A cost factor; 1 (the full cost) without the bonus engine.
float CostFactor(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<float>(bonuses->GetBonus(type)) : 1.0f;
}

// Cells "<prefix>0", "<prefix>1" ... until one is missing, blank or "-"; an unreadable cell is
// skipped but still counts as an index.
template <typename T>
std::vector<T> NumberedCells(const InfoDoc& doc, int row, const char* prefix) {
  std::vector<T> values;
  for (int i = 0;; ++i) {
    const std::string column = prefix + std::to_string(i);
    if (doc.ColumnIndex(column) < 0) break;
    std::string_view text = InfoDocCell::TrimBlanks(doc.GetCellText(row, column, false));
    if (text.empty() || text == "-") break;
    T value{};
    std::string failure;
    // The result closes up over a skipped cell: with 5, an unreadable cell and 9 in columns 0 to 2
    // it is {5, 9}, and 9 sits at position 1.
    if (InfoDocCell::Convert(text, value, failure)) values.push_back(value);
  }
  return values;
}

bool InChallenge() {
  return ZVConst::IsInChallengeMode();
}

}  // namespace

std::string ParsedPassiveSkillInfo::ToString() const {
  std::string text = "ID: " + Name(passiveSkillID) + " UpgradeType: " +
                     std::string(EnumName(passiveSkillUpgradeType)) +
                     " MaxLevel: " + std::to_string(maxLevel) + " Costs: ";
  for (int c : upgradeCosts) text += std::to_string(c) + "/";
  text += " Values: ";
  for (double v : bonusLevelValues) text += ZVTool::Format("{0}/", v);
  return text;
}

// A base level of 3 with a challenge starting level of 2 reads as 5 inside the challenge and as 3
// again outside it; baseLevel itself is not touched.
int PassiveSkillInfo::CurrentLevel() const {
  if (!InChallenge()) return baseLevel;
  return baseLevel + SkillHooks::Get().challengePassiveStartingLevel(Name(passiveSkillID));
}

std::string PassiveSkillInfo::ToString() const {
  return ParsedPassiveSkillInfo::ToString() + " CurrentLevel: " + std::to_string(CurrentLevel());
}

PassiveSkillModel::PassiveSkillModel() = default;
PassiveSkillModel::~PassiveSkillModel() = default;

void PassiveSkillModel::Awake() {
  SkillHooks& hooks = SkillHooks::Get();
  // This is the only place where the model subscribes to upgrades. If the controller did not exist
  // yet, later upgrades would raise levels without posting their bonuses, hence the scene order
  // above.
  if (PassiveSkillController* controller = PassiveSkillController::instance()) {
    connections_.push_back(controller->PassiveSkillUpgradedDelegate.Connect(
        [this](PassiveSkillID id) { ApplyBonus(id); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); }));
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->currencies().WildcardCurrencyChangedDelegate.Connect(
        [this](int, int) { ValidateLevel(PassiveSkillID::RaidCardPower); }));
  }
  connections_.push_back(
      hooks.connectRaidCardLevelUp([this] { ValidateLevel(PassiveSkillID::RaidCardPower); }));
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) { StageChangedHandler(); }));
  // CurrentLevel includes the challenge's starting levels, so new challenge data can change the
  // value of any skill and all bonuses are posted again.
  connections_.push_back(hooks.connectChallengeInfoUpdated([this] {
    if (InChallenge()) ApplyAllBonuses();
  }));
  connections_.push_back(
      hooks.connectPetsSynced([this] { ValidateLevel(PassiveSkillID::PetSplashSkip); }));
}

void PassiveSkillModel::OnDestroy() {
  // The handlers capture this, so their connections must not outlive the model.
  connections_.clear();
}

void PassiveSkillModel::InitModel() {
  InitModel(InfoDocs::GetInfoDoc("PassiveSkillInfo", true));
}

// Can be called again: parsed rows and bonus ids already present are kept, but the records with
// the levels are rebuilt each time.
void PassiveSkillModel::InitModel(const InfoDoc& doc) {
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    PassiveSkillID id = PassiveSkillID::None;
    doc.TryGetCell(row, "PassiveSkillID", id, true);
    // When an id appears in several rows, the first row wins. Rows without a skill id are dropped,
    // so None never gets a record.
    if (id == PassiveSkillID::None || allParsedPassiveSkillInfos.contains(id)) continue;
    ParsedPassiveSkillInfo info;
    info.passiveSkillID = id;
    info.passiveSkillUpgradeType =
        doc.TryGetCellOrDefault(row, "UpgradeType", PassiveSkillUpgradeType::None);
    info.bonusType = doc.TryGetCellOrDefault(row, "BonusType", BonusType::None);
    info.textSpriteIndex = doc.TryGetCellOrDefault(row, "TextSpriteIndex", 0);
    // A missing or negative maximum becomes 0, and CanUpgrade then refuses the skill at any level.
    info.maxLevel = std::max(0, doc.TryGetCellOrDefault(row, "MaxLevel", 0));
    info.upgradeCosts = NumberedCells<int>(doc, row, "C");
    info.bonusLevelValues = NumberedCells<double>(doc, row, "A");
    allParsedPassiveSkillInfos[id] = std::move(info);
  }
  for (const auto& entry : GetEnumTable<PassiveSkillID>().entries) {
    auto row = allParsedPassiveSkillInfos.find(entry.value);
    if (row == allParsedPassiveSkillInfos.end() || passiveSkillToBonusIdDict.contains(entry.value)) {
      continue;
    }
    // The id, such as "passiveSkill.SilentMarch", stays the same for every level, which lets
    // ApplyBonus later change or withdraw the bonus it posted before.
    passiveSkillToBonusIdDict[entry.value] = {row->second.bonusType,
                                              "passiveSkill." + Name(entry.value)};
  }
  // Every record is replaced by a fresh one with baseLevel 0, so a skill that a local save does
  // not mention starts at 0 instead of keeping its level from before the load.
  for (const auto& [id, row] : allParsedPassiveSkillInfos) {
    PassiveSkillInfo info;
    // Only the parsed part is assigned; baseLevel keeps its default.
    static_cast<ParsedPassiveSkillInfo&>(info) = row;
    allPassiveSkillInfos[id] = std::move(info);
  }
}

// The pointer leads into a std::map, so it stays valid when other skills are added. An unknown id
// logs an error and gives null, so callers that expect unknown ids check allPassiveSkillInfos
// first.
PassiveSkillInfo* PassiveSkillModel::GetPassiveSkillInfo(PassiveSkillID id) {
  auto it = allPassiveSkillInfos.find(id);
  if (it != allPassiveSkillInfos.end()) return &it->second;
  LogUnknown(id);
  return nullptr;
}

std::vector<PassiveSkillID> PassiveSkillModel::GetAllPassiveSkillIDs() const {
  std::vector<PassiveSkillID> ids;
  for (const auto& [id, info] : allPassiveSkillInfos) ids.push_back(id);
  return ids;
}

int PassiveSkillModel::GetPassiveSkillLevel(PassiveSkillID id) {
  const PassiveSkillInfo* info = GetPassiveSkillInfo(id);
  return info ? info->CurrentLevel() : 0;
}

bool PassiveSkillModel::IsSkillMaxLevel(PassiveSkillID id) {
  const PassiveSkillInfo* info = GetPassiveSkillInfo(id);
  return info && info->CurrentLevel() >= info->maxLevel;
}

int PassiveSkillModel::GetPassiveSkillCurrency(PassiveSkillID id) {
  return GetPassiveSkillCurrency(GetPassiveSkillInfo(id));
}

// Gives the total that a skill's thresholds are measured against, chosen by its upgrade type. A
// missing player counts as 0, which keeps the comparison working but makes levels look unpaid.
int PassiveSkillModel::GetPassiveSkillCurrency(const PassiveSkillInfo* info) const {
  if (!info) {
    platform::LogError(kLog, "passiveSkillInfo in GetPassiveSkillCurrency is null");
    return 0;
  }
  PlayerModel* player = PlayerModel::instance();
  const SkillHooks& hooks = SkillHooks::Get();
  switch (info->passiveSkillUpgradeType) {
    case PassiveSkillUpgradeType::TotalCardLevels: return PlayerHooks::Get().raidCardLevelsTotal();
    case PassiveSkillUpgradeType::TotalCardFragmentsSpent:
      return hooks.raidCardsSpentServer() +
             (player ? player->currencies().wildcardCurrencySpentServer : 0);
    case PassiveSkillUpgradeType::TotalSkillPoints:
      return player ? player->currencies().skillPointsReceivedServer : 0;
    case PassiveSkillUpgradeType::TotalPetLevels: return hooks.totalPetLevels();
    case PassiveSkillUpgradeType::TotalHelperMasteries: return TotalHelperMasteries();
    case PassiveSkillUpgradeType::TotalGorakPoints:
      return player ? player->currencies().gorakPoints : 0;
    case PassiveSkillUpgradeType::MaxStageReached:
      return player ? player->GetSeasonalMaxStageReached() : 0;
    case PassiveSkillUpgradeType::TotalCraftingShardsSpent:
      return player ? player->currencies().shardsSpentServer : 0;
    // This total is made of the levels of all passive skills, the asking skill's own included, so
    // it moves whenever one of them is raised or lowered.
    case PassiveSkillUpgradeType::TotalPassiveLevels: return GetTotalPassiveLevels();
    default: return 0;
  }
}

// The reduction bonuses are factors on the threshold (1 = the full cost): the threshold is the
// ceiling of their product times the row's cost. A negative factor counts as a free level.
int PassiveSkillModel::GetPassiveSkillUpgradeCost(const PassiveSkillInfo* info, int level) const {
  if (!info) {
    platform::LogError(kLog, "passiveSkillInfo in GetPassiveSkillBonusValue is null");
    return 0;
  }
  if (info->upgradeCosts.empty()) return 0;
  // The cost at index n leads from level n to n + 1. With costs {10, 25, 50}, level 1 gives 25,
  // level 7 is held at the last entry, 50, and level -1 at the first, 10.
  const int index = std::clamp(level, 0, static_cast<int>(info->upgradeCosts.size()) - 1);
  float factor = CostFactor(BonusType::PassiveSkillCostReduction);
  // This skill has a reduction of its own that multiplies with the general one: factors 0.5 and
  // 0.5 on a cost of 10 give 2.5, rounded up to 3.
  if (info->passiveSkillID == PassiveSkillID::SorcererSplashSkip) {
    factor *= CostFactor(BonusType::SorcererPassiveSkillCostReduction);
  }
  const float threshold = std::ceil(factor * static_cast<float>(info->upgradeCosts[index]));
  // Written as a negation so that a NaN product also ends up as 0; a plain test for threshold <= 0
  // would let it through to the cast.
  if (!(threshold > 0)) return 0;
  // The constant is the largest float below 2^31. Casting a float of 2^31 or more to int is
  // undefined, so thresholds from the constant upwards become INT_MAX.
  return threshold < 2147483520.0f ? static_cast<int>(threshold) : INT_MAX;
}

int PassiveSkillModel::GetPassiveSkillNextUpgradeCost(PassiveSkillID id) {
  return GetPassiveSkillNextUpgradeCost(GetPassiveSkillInfo(id));
}

int PassiveSkillModel::GetPassiveSkillNextUpgradeCost(const PassiveSkillInfo* info) const {
  return info ? GetPassiveSkillUpgradeCost(info, info->CurrentLevel()) : 0;
}

// The threshold that paid for the level now held. At level 0 the index is clamped and the first
// cost comes back, so callers have to treat level 0 separately.
int PassiveSkillModel::GetPassiveSkillPreviousUpgradeCost(const PassiveSkillInfo* info) const {
  return info ? GetPassiveSkillUpgradeCost(info, info->CurrentLevel() - 1) : 0;
}

bool PassiveSkillModel::CanUpgrade(PassiveSkillID id) {
  return CanUpgrade(GetPassiveSkillInfo(id));
}

bool PassiveSkillModel::CanUpgrade(const PassiveSkillInfo* info) const {
  if (!info) {
    platform::LogError(kLog, "passiveSkillInfo is null!");
    return false;
  }
  if (info->CurrentLevel() >= info->maxLevel) return false;
  // The whole total is compared and nothing is deducted. With costs {10, 25} and a total of 30,
  // both levels can be taken one after the other.
  return GetPassiveSkillCurrency(info) >= GetPassiveSkillNextUpgradeCost(info);
}

int PassiveSkillModel::GetNextNumOfUpgrades(PassiveSkillID id) {
  return GetNextNumOfUpgrades(GetPassiveSkillInfo(id));
}

int PassiveSkillModel::GetNextNumOfUpgrades(const PassiveSkillInfo* info) const {
  if (!info) {
    platform::LogError(kLog, "passiveSkillInfo is null!");
    return 0;
  }
  if (info->CurrentLevel() >= info->maxLevel) return 0;
  const int t = GetPassiveSkillCurrency(info);
  const int level = info->CurrentLevel();
  const int last = static_cast<int>(info->upgradeCosts.size()) - 1;
  if (level >= last) return 0;
  int n = 0;
  while (t >= GetPassiveSkillUpgradeCost(info, level + n)) {
    ++n;
    if (level + n >= last) break;
  }
  return n;
}

// Gives the share of the way from the last threshold to the next, or -1 for an unknown or fully
// levelled skill. With thresholds 10 and 25, level 1 and a total of 16, it is (16 - 10) / (25 -
// 10) = 0.4.
float PassiveSkillModel::GetProgress(PassiveSkillID id) {
  auto it = allPassiveSkillInfos.find(id);
  if (it == allPassiveSkillInfos.end()) {
    platform::LogError(kLog, "passiveSkillInfo is null!");
    return -1;
  }
  const PassiveSkillInfo* info = &it->second;
  if (info->CurrentLevel() >= info->maxLevel) return -1;
  const float prev = info->CurrentLevel() > 0 ? static_cast<float>(GetPassiveSkillPreviousUpgradeCost(info)) : 0;
  const float next = static_cast<float>(GetPassiveSkillNextUpgradeCost(info));
  const float t = static_cast<float>(GetPassiveSkillCurrency(info));
  // Equal or falling thresholds, for instance both reduced to 0, would divide by zero or turn the
  // scale round, so the answer is simply reached or not.
  if (next <= prev) return t >= next ? 1.0f : 0.0f;
  return std::clamp((t - prev) / (next - prev), 0.0f, 1.0f);
}

// Here the index is the level itself, unlike the costs, where index n pays for level n + 1. Levels
// outside the list take the nearest end, and only the upper end logs an error.
double PassiveSkillModel::GetPassiveSkillBonusValue(const PassiveSkillInfo* info, int level) const {
  if (!info) {
    platform::LogError(kLog, "passiveSkillInfo in GetPassiveSkillBonusValue is null");
    return 0;
  }
  if (info->bonusLevelValues.empty()) return 0;
  if (level < 0) return info->bonusLevelValues.front();
  if (level >= static_cast<int>(info->bonusLevelValues.size())) {
    platform::LogError(kLog, "level is greater than the highest bonusLevelValue, returning the highest");
    return info->bonusLevelValues.back();
  }
  return info->bonusLevelValues[level];
}

double PassiveSkillModel::GetCurrentPassiveSkillBonusValue(PassiveSkillID id) {
  const PassiveSkillInfo* info = GetPassiveSkillInfo(id);
  return info ? GetPassiveSkillBonusValue(info, info->CurrentLevel()) : 0;
}

// At the last listed level there is no next value, so this logs an error and returns the highest
// value again.
double PassiveSkillModel::GetNextPassiveSkillBonusValue(PassiveSkillID id) {
  const PassiveSkillInfo* info = GetPassiveSkillInfo(id);
  return info ? GetPassiveSkillBonusValue(info, info->CurrentLevel() + 1) : 0;
}

BonusType PassiveSkillModel::GetPassiveSkillBonusType(PassiveSkillID id) {
  const PassiveSkillInfo* info = GetPassiveSkillInfo(id);
  if (!info) platform::LogError(kLog, "passiveSkillInfo in GetPassiveSkillBonusValue is null");
  return info ? info->bonusType : BonusType::None;
}

PassiveSkillUpgradeType PassiveSkillModel::GetPassiveSkillUpgradeType(PassiveSkillID id) {
  const PassiveSkillInfo* info = GetPassiveSkillInfo(id);
  if (!info) platform::LogError(kLog, "passiveSkillInfo in GetPassiveSkillUpgradeType is null");
  return info ? info->passiveSkillUpgradeType : PassiveSkillUpgradeType::None;
}

std::string PassiveSkillModel::GetLocalizedPassiveSkillName(PassiveSkillID id) {
  return LocalizationModel::GetLocalizedString(ZVTool::Format("PASSIVE_SKILLS_TITLE_{0}", Name(id)));
}

int PassiveSkillModel::GetTotalPassiveLevels() const {
  int total = 0;
  for (const auto& [id, info] : allPassiveSkillInfos) total += info.CurrentLevel();
  return total;
}

void PassiveSkillModel::ApplyAllBonuses() {
  for (const auto& [id, info] : allPassiveSkillInfos) ApplyBonus(id);
}

// A skill at level 0, or whose value there is nothing, withdraws what it posted before: a
// level lost to validation must not keep its old bonus.
void PassiveSkillModel::ApplyBonus(PassiveSkillID id) {
  auto info = allPassiveSkillInfos.find(id);
  auto bonus = passiveSkillToBonusIdDict.find(id);
  if (info == allPassiveSkillInfos.end() || bonus == passiveSkillToBonusIdDict.end()) {
    platform::LogError(kLog, "A PassiveSkillID does not exist: " + Name(id));
    return;
  }
  BonusModel* bonuses = BonusModel::instance();
  // Nothing is kept for later when the bonus model is missing; the bonus waits for the next
  // ApplyBonus call.
  if (!bonuses) return;
  const int level = info->second.CurrentLevel();
  // Level 0 never reads the table, so a value listed for level 0 is not posted.
  const double value = level > 0 ? GetPassiveSkillBonusValue(&info->second, level) : 0;
  if (level <= 0 || value <= 0) {
    bonuses->RemoveBonus(bonus->second.bonusID, true);
    return;
  }
  // Passes the full value of the level, not the gain over the level before.
  bonuses->ModifyBonus(bonus->second.bonusType, ZVDouble(value), bonus->second.bonusID, true);
}

// Lowers a level to the highest one its total still pays for. With costs {10, 25, 50}, level 3 and
// a total of 30, the 50 fails, the 25 holds and the skill drops to level 2.
void PassiveSkillModel::ValidateLevel(PassiveSkillID id) {
  // In a challenge CurrentLevel includes starting levels that no total has paid for, so checking
  // them against the thresholds would take them away.
  if (InChallenge()) return;
  auto it = allPassiveSkillInfos.find(id);
  if (it == allPassiveSkillInfos.end()) return;
  PassiveSkillInfo& info = it->second;
  info.baseLevel = std::clamp(info.baseLevel, 0, static_cast<int>(info.upgradeCosts.size()));
  const int a = info.CurrentLevel();
  if (a == 0) return;
  // Read once, before baseLevel is cleared. For a skill measured by total passive levels, clearing
  // its own level first would shrink the total it is judged by.
  const int t = GetPassiveSkillCurrency(&info);
  if (t >= GetPassiveSkillUpgradeCost(&info, a - 1)) return;
  // Stays 0 when even the first threshold is no longer met, since the loop then ends without a
  // match.
  info.baseLevel = 0;
  for (int k = a - 1; k >= 1; --k) {
    if (t >= GetPassiveSkillUpgradeCost(&info, k - 1)) {
      info.baseLevel = std::min(k, info.maxLevel);
      break;
    }
  }
  // The bonus is corrected before the event, so listeners already find the lowered level and its
  // bonus in place.
  ApplyBonus(id);
  PassiveSkillLevelValidatedDelegate.Invoke(id);
}

void PassiveSkillModel::GameLoadedHandler() {
  const SkillHooks& hooks = SkillHooks::Get();
  // Validation runs on the first game load, and on later loads only for an account switch outside
  // a challenge.
  if (!hooks.isFirstGameLoad() && !(ServerInitManager::isAccountSwitch && !InChallenge())) return;
  for (PassiveSkillID id : GetAllPassiveSkillIDs()) {
    if (id != PassiveSkillID::AlchemistSplashSkip) ValidateLevel(id);
  }
  // Checked last, so that a total counting other passive levels would already see them lowered.
  ValidateLevel(PassiveSkillID::AlchemistSplashSkip);
}

void PassiveSkillModel::StageChangedHandler() {
  if (hasShownSilentMarchExplanation) return;
  if (allPassiveSkillInfos.contains(PassiveSkillID::SilentMarch) &&
      GetPassiveSkillLevel(PassiveSkillID::SilentMarch) < 1 && !InChallenge()) {
    // This return leaves the flag unset, so a skill still at level 0 that cannot be upgraded yet
    // is checked again at the next stage change. Every other way through sets the flag and ends
    // the checks.
    if (!CanUpgrade(PassiveSkillID::SilentMarch)) return;
    SkillHooks::Get().openSilentMarchExplanation();
  }
  hasShownSilentMarchExplanation = true;
}

void PassiveSkillModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json levels = platform::Json::object();
  // Saves the level without the challenge's share; otherwise the starting level would be added a
  // second time after loading.
  for (const auto& [id, info] : allPassiveSkillInfos) levels[Name(id)] = info.baseLevel;
  writeToThis["allPassiveSkillIdLevels"] = std::move(levels);
  writeToThis.Set("hasShownSilentMarchExplanation", hasShownSilentMarchExplanation);
}

void PassiveSkillModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // The records must exist before levels can be put into them, and the bonuses can only be posted
  // after that, at the end.
  InitModel();
  const platform::Json& save = readFromThis.AsJson();
  if (auto it = save.find("allPassiveSkillIdLevels"); it != save.end() && it->is_object()) {
    for (const auto& [name, value] : it->items()) {
      PassiveSkillID id = ParseEnum<PassiveSkillID>(name, true, false, PassiveSkillID::None);
      auto info = allPassiveSkillInfos.find(id);
      // A name that matches no record is skipped, so a save may hold skills that the document does
      // not list.
      if (info == allPassiveSkillInfos.end()) continue;
      info->second.baseLevel = std::max(0, ZVTool::GetValueOrDefault<int>(name, *it, 0));
    }
  }
  hasShownSilentMarchExplanation =
      readFromThis.GetValueOrDefault<bool>("hasShownSilentMarchExplanation", false);
  ApplyAllBonuses();
}

void PassiveSkillModel::SaveToServer(platform::Json& dict) {
  for (const auto& [id, info] : allPassiveSkillInfos) {
    dict[ZVTool::Format(SERVER_SAVE_PASSIVE_SKILL_KEY, Name(id))] = info.CurrentLevel();
  }
  dict["hasShownSilentMarchExplanation"] = hasShownSilentMarchExplanation;
}

// Unlike the local load, this does not build the records, so InitModel must have run before. A
// skill without a key keeps its present level, while a missing explanation flag becomes false.
void PassiveSkillModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  for (auto& [id, info] : allPassiveSkillInfos) {
    const std::string key = ZVTool::Format(SERVER_SAVE_PASSIVE_SKILL_KEY, Name(id));
    if (dict.contains(key)) info.baseLevel = std::max(0, ZVTool::GetValueOrDefault<int>(key, dict, 0));
  }
  hasShownSilentMarchExplanation =
      ZVTool::GetValueOrDefault<bool>("hasShownSilentMarchExplanation", dict, false);
  ApplyAllBonuses();
}

void PassiveSkillModel::ExportToDict(platform::Json& dict) {
  platform::Json levels = platform::Json::object();
  for (const auto& [id, info] : allPassiveSkillInfos) {
    if (id != PassiveSkillID::None) levels[Name(id)] = info.CurrentLevel();
  }
  dict["passiveSkills"] = std::move(levels);
}

// ---- the controller ----

void PassiveSkillController::Awake() {
  // Waits for the save file step, because upgrades made earlier would start from level 0 and be
  // overwritten by the loaded levels. The handler captures nothing and looks the controller up
  // when it runs.
  connections_.push_back(LoadChain::Join(LoadStep::SaveFileLoaded, [] {
    PassiveSkillController* controller = instance();
    if (!controller) return;
    for (const auto& entry : GetEnumTable<PassiveSkillID>().entries) {
      controller->CheckAndAutoUpgrade(entry.value);
    }
  }));
}

void PassiveSkillController::OnDestroy() {
  connections_.clear();
}

bool PassiveSkillController::Upgrade(PassiveSkillID id) {
  PassiveSkillModel* model = PassiveSkillModel::instance();
  if (!model || !model->CanUpgrade(id)) {
    platform::LogError(kLog, "Can't upgrade passiveSkillID: " + Name(id));
    return false;
  }
  // Cannot be null here, since CanUpgrade refuses unknown skills.
  PassiveSkillInfo* info = model->GetPassiveSkillInfo(id);
  info->baseLevel = info->CurrentLevel() + 1;
  PassiveSkillUpgradedDelegate.Invoke(id);
  return true;
}

bool PassiveSkillController::PerformMultiUpgrade(PassiveSkillID id) {
  PassiveSkillModel* model = PassiveSkillModel::instance();
  if (!model || !model->allPassiveSkillInfos.contains(id) || !model->CanUpgrade(id)) return false;
  PassiveSkillInfo* info = model->GetPassiveSkillInfo(id);
  // The first step was already approved above, so the test comes after each raise. With costs {10,
  // 25, 50}, a total of 30 and level 0, it stops at level 2, and the event below fires once for
  // both levels.
  do {
    info->baseLevel = info->CurrentLevel() + 1;
  } while (model->CanUpgrade(info));
  PassiveSkillUpgradedDelegate.Invoke(id);
  return true;
}

bool PassiveSkillController::CheckAndAutoUpgrade(PassiveSkillID id) {
  PassiveSkillModel* model = PassiveSkillModel::instance();
  // The order of the tests counts: the lookup in allPassiveSkillInfos comes before IsSkillMaxLevel
  // and CanUpgrade, which would log an error for each enumerator without a document row.
  if (!model || id == PassiveSkillID::None || InChallenge() ||
      !SkillHooks::Get().isAutoLevelPassiveSkillUnlocked() ||
      !model->allPassiveSkillInfos.contains(id) || model->IsSkillMaxLevel(id) ||
      !model->CanUpgrade(id)) {
    return false;
  }
  return PerformMultiUpgrade(id);
}
