/*
 * Turns the talent table into lookup structures and answers questions about talents from them,
 * while one main build holds the player's levels. Awake parses the table and subscribes to events;
 * Init runs once the save file has loaded, recounting branch points and applying bonuses. Levels
 * enter the main build from the save or from server replies, and the server path resets the build
 * before parsing and applies bonuses afterwards. The lookups take a level as an argument instead
 * of reading the main build, so an edited copy of the build can use them too.
 */
#include "skilltree/SkillTreeModel.h"

#include <algorithm>
#include <cmath>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "foundation/SaveDict.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/model/PlayerModel.h"
#include "server/ServerAPI.h"
#include "server/api/SkillsAPI.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skilltree/SkillTreeHooks.h"
#include "ui/PanelModel.h"

// After the bonus engine, the player model and the active skills, whose events it raises into.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("BonusModel", "PlayerModel", "ActiveSkillModel", "EquipmentModel"),
                        SkillTreeModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, SkillTreeModel);
SKYREND_SAVE_PARTICIPANT(ISaveExport, SkillTreeModel);
SKYREND_SERVER_SAVE_PARTICIPANT(SkillTreeModel);

namespace {

constexpr const char* kLog = "skilltree";

std::string Upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A blank cell or "-" gives the fallback at once, and the same fallback is handed to ParseEnum for
// text it cannot match. Callers choose it to fit the column: None where the row or link should
// count as absent, Knight for the class.
template <typename E>
E EnumCell(const InfoDoc& doc, int row, const char* column, E fallback) {
  std::string_view text = InfoDocCell::TrimBlanks(doc.GetCellText(row, column, false));
  if (text.empty() || text == "-") return fallback;
  return ParseEnum<E>(text, true, false, fallback);
}

// A number cell: "-" gives `dash`, text that is not a number 0.
double NumberCell(std::string_view text, double dash) {
  text = InfoDocCell::TrimBlanks(text);
  if (text == "-") return dash;
  double value = 0;
  std::string failure;
  // Infinity and NaN are turned into 0 here because callers cast the result to int, which is
  // undefined for them.
  return InfoDocCell::Convert(text, value, failure) && std::isfinite(value) ? value : 0;
}

// The cast drops any fraction, so 2.7 becomes 2. Both "-" and text that is not a number give 0.
int IntCell(const InfoDoc& doc, int row, const char* column) {
  return static_cast<int>(NumberCell(doc.GetCellText(row, column, false), 0));
}

// Skill tree replies carry the spell selection beside the talents, so both reply handlers call
// this after LoadFromServer. Without an ActiveSkillModel the spells are skipped.
void ParseSpells(const platform::Json& data) {
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    skills->ParseSpellSelectionResponse(ZVTool::GetValueOrEmpty<platform::Json>("spells", data));
  }
}

}  // namespace

// Clamps the level to the list, so callers need no range check: with three entries, level 5 reads
// entry 2 and level -1 reads entry 0. Null is returned only when the talent has no entries. Entry
// k describes the step from level k to k + 1, which is why GetInvestedPoints adds up entries 0 to
// level - 1.
const TalentInfoItem* Talent::Entry(int level) const {
  if (upgradeInfoList.empty()) return nullptr;
  const int last = static_cast<int>(upgradeInfoList.size()) - 1;
  return &upgradeInfoList[static_cast<size_t>(std::clamp(level, 0, last))];
}

// Rebuilds every talent structure from the document. Pointers handed out earlier by FindTalent or
// GetTalentList do not survive this, since the containers behind them are cleared.
void SkillTreeModel::LoadTalents(const InfoDoc& doc) {
  talents_.clear();
  talentIndex_.Clear();
  branchTalentsDict_.clear();
  activeIds_.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    Talent talent;
    talent.thisID = EnumCell(doc, row, "TalentID", TalentID::None);
    talent.skillTreeBranchType = EnumCell(doc, row, "Branch", SkillTreeBranchType::None);
    // A row needs both an ID and a branch. Without either it is left out of the branch lists as
    // well as the index.
    if (talent.thisID == TalentID::None ||
        talent.skillTreeBranchType == SkillTreeBranchType::None) {
      continue;
    }
    talent.requirement = EnumCell(doc, row, "TalentReq", TalentID::None);
    talent.bonusTypeA = EnumCell(doc, row, "BonusTypeA", BonusType::None);
    talent.bonusTypeB = EnumCell(doc, row, "BonusTypeB", BonusType::None);
    talent.bonusTypeC = EnumCell(doc, row, "BonusTypeC", BonusType::None);
    talent.bonusTypeD = EnumCell(doc, row, "BonusTypeD", BonusType::None);
    talent.bonusAmountD = NumberCell(doc.GetCellText(row, "BonusAmountD", false), 0);
    talent.totalLevels = IntCell(doc, row, "MaxLevel");
    talent.sameTreePointRequirement = IntCell(doc, row, "SPReq");
    talent.skillTreeClassType = EnumCell(doc, row, "Class", SkillTreeClassType::Knight);
    talent.slotNum = IntCell(doc, row, "Slot");
    talent.tierNum = IntCell(doc, row, "TierNum");
    // The localization keys are built from the upper-cased enum name, so MidasSkillBoost gives
    // "SKILLTREE_MIDASSKILLBOOST", with the description variants appended as suffixes. Renaming an
    // enum value therefore changes the keys it looks up.
    const std::string name = Upper(EnumName(talent.thisID));
    talent.localizationName = "SKILLTREE_" + name;
    talent.localizationDesc = talent.localizationName + descString;
    talent.localizationNextDesc = talent.localizationName + nextString;
    talent.localizationLongDesc = talent.localizationName + longString;
    // Reads the numbered columns S0, Co0, A0, B0, C0, then S1 and so on, until one of the five
    // cells is blank. A gap ends the list even if later levels are filled in; a cell that should
    // have no value needs "-", which does not count as blank.
    for (int n = 0;; ++n) {
      const std::string k = std::to_string(n);
      std::string_view cells[5];
      const char* prefixes[5] = {"S", "Co", "A", "B", "C"};
      bool complete = true;
      for (int i = 0; i < 5 && complete; ++i) {
        cells[i] = InfoDocCell::TrimBlanks(doc.GetCellText(row, prefixes[i] + k, false));
        complete = !cells[i].empty();
      }
      if (!complete) break;
      TalentInfoItem item;
      // "-" as a stage means the endgame season join stage, not "no requirement". "-" as a cost
      // becomes -1, which GetTalentState treats as not for sale.
      item.stageRequirement =
          static_cast<int>(NumberCell(cells[0], ServerVarsModel::endgameSeasonJoinStage));
      item.unlockCost = static_cast<int>(NumberCell(cells[1], -1));
      item.amount = NumberCell(cells[2], 0);
      item.secondaryAmount = NumberCell(cells[3], 0);
      item.tertiaryAmount = NumberCell(cells[4], 0);
      talent.upgradeInfoList.push_back(item);
    }
    // The slot given to the index is the size of talents_ before the push, so it is the position
    // the talent is about to take. Add and push_back must stay paired, or FindTalent would return
    // the wrong talent.
    if (static_cast<int>(talent.thisID) > 0 &&
        talentIndex_.Add(talent.thisID, static_cast<int>(talents_.size()))) {
      // Copied here, because the same object is moved into its branch list below.
      talents_.push_back(talent);
      activeIds_.push_back(talent.thisID);
    }
    // Retired and repeated rows still join their branch's list, as the document has them.
    branchTalentsDict_[talent.skillTreeBranchType].push_back(std::move(talent));
  }
  // Must come after the loop: the build takes its set of talents from this model, so an earlier
  // call would find the tables incomplete.
  mainBuild_.Init();
}

// Silent until Init has finished, so lookups made while the table and the save are still loading
// do not fill the log.
void SkillTreeModel::LogMissing(const char* dict, std::string_view name) const {
  if (isInit_)
    platform::LogError(kLog, std::string(dict) + " does not contain the key: " + std::string(name));
}

// The pointer refers into talents_ and is valid until the next LoadTalents. None returns null
// without a log entry, since it is the normal value for "no talent"; other unknown IDs are logged.
const Talent* SkillTreeModel::FindTalent(TalentID id) const {
  const int slot = talentIndex_.Find(id);
  if (slot < 0) {
    if (id != TalentID::None) LogMissing("idToSkillDict", EnumName(id));
    return nullptr;
  }
  return &talents_[static_cast<size_t>(slot)];
}

// Hands out a copy, which stays usable after the table is reloaded.
std::optional<Talent> SkillTreeModel::GetTalent(TalentID id) const {
  if (id == TalentID::None) return std::nullopt;
  const Talent* talent = FindTalent(id);
  return talent ? std::optional<Talent>(*talent) : std::nullopt;
}

int SkillTreeModel::GetTalentMaxLevel(TalentID id) const {
  const Talent* talent = FindTalent(id);
  return talent ? talent->totalLevels : -1;
}

// An unknown talent is never at its maximum, so GetTalentState goes on to its own null check.
bool SkillTreeModel::IsMaxTalentLevel(TalentID id, int level) const {
  const Talent* talent = FindTalent(id);
  return talent && level >= talent->totalLevels;
}

int SkillTreeModel::GetTierNum(TalentID id) const {
  const Talent* talent = FindTalent(id);
  return talent ? talent->tierNum : -1;
}

SkillTreeBranchType SkillTreeModel::GetBranchType(TalentID id) const {
  const Talent* talent = FindTalent(id);
  return talent ? talent->skillTreeBranchType : SkillTreeBranchType::None;
}

double SkillTreeModel::GetTalentAmount(TalentID id, int level) const {
  const Talent* talent = FindTalent(id);
  const TalentInfoItem* entry = talent ? talent->Entry(level) : nullptr;
  return entry ? entry->amount : 0;
}

double SkillTreeModel::GetTalentSecondaryAmount(TalentID id, int level) const {
  const Talent* talent = FindTalent(id);
  const TalentInfoItem* entry = talent ? talent->Entry(level) : nullptr;
  return entry ? entry->secondaryAmount : 0;
}

double SkillTreeModel::GetTalentTertiaryAmount(TalentID id, int level) const {
  const Talent* talent = FindTalent(id);
  const TalentInfoItem* entry = talent ? talent->Entry(level) : nullptr;
  return entry ? entry->tertiaryAmount : 0;
}

double SkillTreeModel::GetTalentAmountD(TalentID id) const {
  const Talent* talent = FindTalent(id);
  return talent ? talent->bonusAmountD : 0;
}

// -1 stands for an unknown talent, a talent without entries and a level priced "-" alike; callers
// cannot tell these apart.
int SkillTreeModel::GetUnlockCost(TalentID id, int level) const {
  const Talent* talent = FindTalent(id);
  const TalentInfoItem* entry = talent ? talent->Entry(level) : nullptr;
  return entry ? entry->unlockCost : -1;
}

int SkillTreeModel::GetStageRequirement(TalentID id, int level) const {
  const Talent* talent = FindTalent(id);
  const TalentInfoItem* entry = talent ? talent->Entry(level) : nullptr;
  return entry ? entry->stageRequirement : -1;
}

// Challenge mode is tested first and passes even an ID that does not exist. Without a player the
// reached stage counts as 0.
bool SkillTreeModel::GetStageReqMet(TalentID id, int level) const {
  if (GameFacts::Get().isInChallengeMode()) return true;
  if (!DoesSkillExist(id)) return false;
  const PlayerModel* player = PlayerModel::instance();
  const int reached = player ? player->GetMaxStageReached() : 0;
  return reached >= GetStageRequirement(id, level);
}

// Example: with costs 1, "-" and 3, level 3 gives 1 + 3 = 4. Level 0 gives 0, because entry 0 is
// the price of the first level.
int SkillTreeModel::GetInvestedPoints(const Talent* talent, int level) {
  if (!talent) return 0;
  int total = 0;
  for (int k = 0; k < level; ++k) {
    const TalentInfoItem* entry = talent->Entry(k);
    // A level priced "-" was never bought for points: it gives none back either.
    if (entry && entry->unlockCost > 0) total += entry->unlockCost;
  }
  return total;
}

// The maximum is checked before anything else, so a full talent shows as MaxedOut whatever its
// cost or requirements. Points, prerequisite and level come from the caller, which lets a build
// being edited be judged without touching the main one.
TalentState SkillTreeModel::GetTalentState(TalentID id, int level, int prereqLevel,
                                           int totalSkillPoints, int branchSkillPoints) const {
  if (IsMaxTalentLevel(id, level)) return TalentState::MaxedOut;
  const Talent* talent = FindTalent(id);
  if (!talent) return level > 0 ? TalentState::Unlocked : TalentState::Locked;
  const int cost = GetUnlockCost(id, level);
  // A level priced "-" (-1) cannot be bought: it would add points instead of spending them.
  const bool buyable = cost >= 0 && branchSkillPoints >= talent->sameTreePointRequirement &&
                       (prereqLevel >= 1 || talent->requirement == TalentID::None) &&
                       GetStageReqMet(id, level) && totalSkillPoints >= cost;
  if (buyable) return level > 0 ? TalentState::CanUpgradeUnlocked : TalentState::CanUpgradeLocked;
  return level > 0 ? TalentState::Unlocked : TalentState::Locked;
}

// Returns the model's own list, not a copy, so changes by the caller stay. It can hold talents
// that FindTalent does not know, because retired and repeated rows are kept in it.
std::vector<Talent>* SkillTreeModel::GetTalentList(SkillTreeBranchType branch) {
  auto it = branchTalentsDict_.find(branch);
  if (branch == SkillTreeBranchType::None || it == branchTalentsDict_.end()) {
    if (branch != SkillTreeBranchType::None) LogMissing("branchTalentsDict", EnumName(branch));
    return nullptr;
  }
  return &it->second;
}

// Sorts the stored list in place, so later GetTalentList calls see the tier order as well. The
// stable sort keeps document order within a tier.
std::vector<Talent>* SkillTreeModel::GetTalentListAscending(SkillTreeBranchType branch) {
  std::vector<Talent>* list = GetTalentList(branch);
  if (list) {
    std::stable_sort(list->begin(), list->end(),
                     [](const Talent& a, const Talent& b) { return a.tierNum < b.tierNum; });
  }
  return list;
}

std::string SkillTreeModel::GetBonusIdentifier(TalentID id) const {
  if (!DoesSkillExist(id)) {
    if (static_cast<int>(id) > 0) {
      platform::LogError(
          kLog, "talentToBonusIdDict does not contain the key: " + std::string(EnumName(id)));
    }
    return {};
  }
  return "SkillTreeA." + std::string(EnumName(id));
}

// Skills without a boost talent give None, which FindTalent accepts without logging.
TalentID SkillTreeModel::GetTalentFromActiveSkillID(ActiveSkillID skill) {
  switch (skill) {
    case ActiveSkillID::TapBoost: return TalentID::FireTapSkillBoost;
    case ActiveSkillID::HelperBoost: return TalentID::HelperDmgSkillBoost;
    case ActiveSkillID::CritBoost: return TalentID::CritSkillBoost;
    case ActiveSkillID::ShadowClone: return TalentID::CloneSkillBoost;
    case ActiveSkillID::BurstDamage: return TalentID::BurstSkillBoost;
    case ActiveSkillID::HandOfMidas: return TalentID::MidasSkillBoost;
    default: return TalentID::None;
  }
}

// Measures the new build against the main build; a single point taken out of the main one is
// enough to return true.
bool SkillTreeModel::HasPendingReset(const SkillTreeLevelBuild* newBuild) const {
  if (!newBuild) {
    platform::LogError(kLog, "HasPendingReset was called with a null build.");
    return false;
  }
  return newBuild->ComputeTotalPointsPointsRemoved(&mainBuild_) > 0;
}

void SkillTreeModel::Awake() {
  LoadTalents(InfoDocs::GetInfoDoc("SkillTreeInfo2.0", true));
  // The callbacks below hold a handle rather than "this", so one that fires after the model is
  // gone does nothing.
  platform::Handle<SkillTreeModel> self(this);
  saveLoaded_ = LoadChain::Join(LoadStep::SaveFileLoaded, [self] {
    if (SkillTreeModel* model = self.Get()) model->Init();
  });
  prestige_ = GameEvents::Prestige().Connect([self] {
    if (SkillTreeModel* model = self.Get()) model->hasResetTreeThisPrestige = false;
  });
  // The scene order places this model after EquipmentModel, which is why its instance can be
  // looked up here.
  if (EquipmentModel* equipment = EquipmentModel::instance()) {
    equipmentSets_ = equipment->EquipmentSetLoaded.Connect([self] {
      if (SkillTreeModel* model = self.Get()) model->ApplyAllBonuses();
    });
  }
  FillHooks();
}

void SkillTreeModel::OnDestroy() {
  saveLoaded_.Disconnect();
  prestige_.Disconnect();
  equipmentSets_.Disconnect();
  hookFills_.clear();
}

void SkillTreeModel::Init() {
  if (isInit_) return;
  mainBuild_.RecalculateBranchPoints();
  mainBuild_.ApplyAllBonuses();
  // Set last, so missing keys met during the first recount and bonus pass are not logged.
  isInit_ = true;
}

void SkillTreeModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  // The build writes into a temporary Json object, from which its one key is copied into the save
  // dictionary.
  platform::Json levels = platform::Json::object();
  mainBuild_.SaveToSaveDict(levels);
  writeToThis["idToLevelDict2.0"] = levels["idToLevelDict2.0"];
  writeToThis.Set("firstTimeSeeNewSkillTree", firstTimeSeeNewSkillTree);
  writeToThis.Set("hasResetTreeThisPrestige", hasResetTreeThisPrestige);
}

void SkillTreeModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  mainBuild_.LoadFromSaveDict(readFromThis.AsJson());
  // The current value is passed as the default, so a save without the key leaves the flag as it
  // was.
  firstTimeSeeNewSkillTree =
      readFromThis.GetValueOrDefault<bool>("firstTimeSeeNewSkillTree", firstTimeSeeNewSkillTree);
  hasResetTreeThisPrestige =
      readFromThis.GetValueOrDefault<bool>("hasResetTreeThisPrestige", hasResetTreeThisPrestige);
}

void SkillTreeModel::ExportToDict(platform::Json& target) {
  target["skillTree"] = mainBuild_.GetTalentDict();
}

// Skill points are synced even when the reply has no "skills" entry; in that case the build and
// its bonuses stay untouched. The event is raised last, so listeners see the new levels with
// bonuses applied.
void SkillTreeModel::LoadFromServer(const platform::Json& data) {
  if (!data.is_object()) {
    platform::LogError(kLog, "Cannot load from server: saveDict is null.");
    return;
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    player->currencies().SyncSkillPoints(&data, false);
  }
  if (!data.contains("skills")) return;
  mainBuild_.ResetSkills(false);
  mainBuild_.ParseFromServerDict(data, "skills");
  mainBuild_.ApplyAllBonuses();
  MainSkillTreeBuildServerSynced.Invoke();
}

// For an unregistered player this returns without a request, and the callback is not run.
// Otherwise the callback runs after both talents and spells have been taken over.
void SkillTreeModel::SyncSkillTree(std::function<void()> callback) {
  if (!ServerLoadState::Get().isPlayerRegistered()) return;
  platform::Handle<SkillTreeModel> self(this);
  ServerAPI::ListSkillTree(
      [self, callback](const ServerResponse& reply) {
        SkillTreeModel* model = self.Get();
        if (!model) return;
        model->LoadFromServer(reply.GetData());
        ParseSpells(reply.GetData());
        if (callback) callback();
      },
      this);
}

void SkillTreeModel::SyncToServer(const platform::Json& data) {
  if (!data.is_object() || !data.contains("skill_points_received") ||
      !data.contains("skill_points_spent")) {
    return;
  }
  PlayerModel* player = PlayerModel::instance();
  if (!player) return;
  const int pointsBefore = player->currencies().skillPoints();
  // Read before SyncSkillPoints, because HandleListReply needs the spent count from before the
  // update to notice a drop to 0.
  const int spentBefore = player->currencies().skillPointsSpentServer;
  player->currencies().SyncSkillPoints(&data, false);
  // The full list is requested only when the sync changed the skill points, which spares a request
  // for replies that carry the same totals.
  if (player->currencies().skillPoints() == pointsBefore) return;
  platform::Handle<SkillTreeModel> self(this);
  ServerAPI::ListSkillTree(
      [self, spentBefore](const ServerResponse& reply) {
        if (SkillTreeModel* model = self.Get()) {
          model->HandleListReply(reply.GetData(), reply.IsSuccess, spentBefore);
        }
      },
      this);
}

void SkillTreeModel::HandleListReply(const platform::Json& data, bool success, int spentBefore) {
  LoadFromServer(data);
  ParseSpells(data);
  const PlayerModel* player = PlayerModel::instance();
  // The alert is for a reset made on the server: spent points going from, say, 12 to 0 show it,
  // while a player who had spent nothing before sees no alert.
  if (success && player && player->currencies().skillPointsSpentServer == 0 && spentBefore != 0) {
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel(
          LocalizationModel::GetLocalizedString("SKILLTREE_RESETFROMSERVER_TITLE"),
          LocalizationModel::GetLocalizedString("SKILLTREE_RESETFROMSERVER_DESC"));
    }
  }
}
