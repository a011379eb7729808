/*
 * Handles card summoning on the player's side: it checks the price, sends the request and applies
 * what the server answers. Awake fills the tables that the rate, banner and progress queries read.
 * A summon goes from SummonGacha to ApplySummonReply or ApplySummonRefusal, and the success path
 * stores the counters, raises the change events and then recomputes the damage bonus. That bonus
 * depends on the summon level and on a BonusModel total, so it is also refreshed when that total
 * changes and after the save file loads.
 */
#include "tome/GorakGachaModel.h"

#include <algorithm>
#include <array>

#include "data/InfoDoc.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "formulas/TomeRules.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/GorakAPI.h"
#include "shop/ShopHooks.h"
#include "tome/GorakSoulsModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Awake looks up BonusModel once to subscribe to it, and without an instance at that moment it
// subscribes to nothing, hence the order after BonusModel.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel"), GorakGachaModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, GorakGachaModel);
SKYREND_SERVER_SAVE_PARTICIPANT(GorakGachaModel);

namespace {

constexpr const char* kLog = "tome";

// Passes each row that parses to `keep` and skips the others, so one bad row does not stop the
// rest of the table from loading.
template <typename Row>
void ReadTable(std::string_view name, const std::function<void(const Row&)>& keep) {
  const InfoDoc doc = InfoDocs::GetInfoDoc(name, true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    Row record;
    if (Row::TryParse(doc, row, record)) keep(record);
  }
}

// Without a PanelModel the message is dropped and the caller carries on.
void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text, {}, {}, true);
}

}  // namespace

bool SummonLevelGorakCardRateInfo::TryParse(const InfoDoc& doc, int row,
                                            SummonLevelGorakCardRateInfo& out) {
  // Resetting first means a reused `out` keeps no weights from an earlier row.
  out = {};
  bool ok = doc.TryGetCell(row, "Level", out.level);
  for (int r = 0; r < 5; ++r) {
    int weight = 0;
    // The read stands before `&& ok` so that it still runs after an earlier cell has failed; the
    // other way round, short-circuiting would skip the remaining cells.
    ok = doc.TryGetCell(row, "Rarity" + std::to_string(r), weight) && ok;
    // Column Rarity0 belongs to enum value 1, since value 0 is None.
    out.weightDict[static_cast<GorakCardRarity>(r + 1)] = weight;
  }
  if (!ok) {
    platform::LogError(kLog, "Failed to parse SummonLevelGorakCardRateInfo row " +
                                 std::to_string(row) + ".");
  }
  return ok;
}

bool GorakSummonBannerInfo::TryParse(const InfoDoc& doc, int row, GorakSummonBannerInfo& out) {
  out = {};
  bool ok = doc.TryGetCell(row, "BannerID", out.BannerId);
  ok = doc.TryGetCell(row, "BoostCardsOfType", out.BoostCardsOfType) && ok;
  if (!ok) {
    platform::LogError(kLog, "Failed to parse GorakSummonBannerInfo row " + std::to_string(row) + ".");
  }
  return ok;
}

bool GorakSummonLevelCostInfo::TryParse(const InfoDoc& doc, int row, GorakSummonLevelCostInfo& out) {
  out = {};
  bool ok = doc.TryGetCell(row, "Level", out.level);
  // This is a lifetime total, not the cost of one level; GetPercentToNextLevel subtracts
  // neighbouring rows to get the span of a level.
  ok = doc.TryGetCell(row, "LifetimeSummonsRequired", out.summons) && ok;
  if (!ok) {
    platform::LogError(kLog,
                       "Failed to parse GorakSummonLevelCostInfo row " + std::to_string(row) + ".");
  }
  return ok;
}

GorakGachaModel::GorakGachaModel() {
  // The shop's bundle popups wait while a summoning plays.
  hookFills_.push_back(FillSlot(&ShopHooks::connectSummonAnimation,
                                [](std::function<void()> started, std::function<void()> ended) {
                                  std::vector<platform::Connection> connections;
                                  // The instance is looked up when the hook is called, not
                                  // captured here. Without a model the caller gets an empty list
                                  // of connections.
                                  if (GorakGachaModel* gacha = instance()) {
                                    connections.push_back(gacha->SummonAnimationStartedDelegate.Connect(std::move(started)));
                                    connections.push_back(gacha->SummonAnimationEndedDelegate.Connect(std::move(ended)));
                                  }
                                  return connections;
                                }));
}
GorakGachaModel::~GorakGachaModel() = default;

void GorakGachaModel::Awake() {
  ParseTables();
  // LoadFromSaveDict restores the level without touching the bonus, so the bonus is computed once
  // the save file is loaded.
  connections_.push_back(LoadChain::Join(LoadStep::SaveFileLoaded, [this] {
    BonusModel* bonuses = BonusModel::instance();
    if (bonuses && bonuses->GetBonus(BonusType::DamagePerNecroBearResearchLevel) > ZVDouble::Zero) {
      RefreshBonusPerSummonLevel();
    }
  }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(
        bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, const ZVDouble&) {
          // The type check also keeps the refresh from feeding itself: RefreshBonusPerSummonLevel
          // modifies AllDamage, and reacting to that type as well could call it again.
          if (type == BonusType::DamagePerNecroBearResearchLevel) RefreshBonusPerSummonLevel();
        }));
  }
}

void GorakGachaModel::OnDestroy() {
  // The handlers behind these connections capture `this`, so they must not outlive the object.
  connections_.clear();
}

void GorakGachaModel::ParseTables() {
  // Clearing first lets the tables be parsed again without keeping rows that are gone from the
  // documents.
  AllLevelGorakCardRateInfo.clear();
  AllGorakSummonBannerInfo.clear();
  AllGorakSummonLevelCostInfo.clear();
  ReadTable<SummonLevelGorakCardRateInfo>(
      "SummonLevelGorakCardRateInfo",
      [this](const SummonLevelGorakCardRateInfo& row) { AllLevelGorakCardRateInfo[row.level] = row; });
  ReadTable<GorakSummonBannerInfo>("GorakSummonBannerInfo", [this](const GorakSummonBannerInfo& row) {
    // A repeated banner id replaces the earlier row in place, so the last row's data wins while
    // the banner keeps its first position. GetBannerIds and GetDefaultBannerId both depend on that
    // order.
    for (GorakSummonBannerInfo& kept : AllGorakSummonBannerInfo) {
      if (kept.BannerId == row.BannerId) {
        kept = row;
        return;
      }
    }
    AllGorakSummonBannerInfo.push_back(row);
  });
  int maxLevel = 0;
  ReadTable<GorakSummonLevelCostInfo>("GorakSummonLevelCost",
                                      [this, &maxLevel](const GorakSummonLevelCostInfo& row) {
                                        AllGorakSummonLevelCostInfo[row.level] = row;
                                        maxLevel = std::max(maxLevel, row.level);
                                      });
  // The row for a level holds the summons needed to leave it, so the top level has no row of its
  // own. Rows 1 and 2 give a maximum of 3, and an empty table gives 1.
  MaxSummonLevel = maxLevel + 1;
}

void GorakGachaModel::SummonGacha(const std::string& bannerId, int summonAmount, bool useGorakSouls,
                                  Callback callback) {
  PlayerModel* player = PlayerModel::instance();
  // Held as 64-bit so that the price products below are computed in 64 bits; a negative amount is
  // priced as 0.
  const long long amount = std::max(0, summonAmount);
  if (useGorakSouls) {
    GorakSoulsModel* souls = GorakSoulsModel::instance();
    const long long held = souls ? souls->GorakSouls() : 0;
    if (held < amount * ServerVarsModel::gorakCardSoulsCost) {
      Alert("NOT_ENOUGH_GORAK_SOULS_TITLE", "NOT_ENOUGH_GORAK_SOULS_DESC");
      // Returning here or in the diamond branch sends no request and never runs `callback`.
      return;
    }
  } else {
    const long long diamonds = amount * ServerVarsModel::gorakCardDiamondCost;
    // The wallet check takes an int, so a price above the int range is refused before the cast. At
    // a cost of 100, 30,000,000 summons would come to 3,000,000,000, which does not fit.
    if (!player || diamonds > 2147483647LL ||
        !player->wallet().CheckEnoughDiamondsShowPanel(static_cast<int>(diamonds))) {
      return;
    }
  }
  // Captured at sending because NumSummons may change before the reply arrives; ApplySummonReply
  // compares against this value.
  const int oldCount = NumSummons;
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::SummonGacha(
      bannerId, summonAmount, useGorakSouls,
      [this, block, oldCount, callback = std::move(callback)](const ServerResponse& reply) {
        // Removed before the outcome is examined, so a refusal unblocks the screen just as a
        // success does.
        ScreenBlocker::Remove(block);
        if (reply.IsSuccess) {
          ApplySummonReply(reply.data, oldCount);
        } else {
          ApplySummonRefusal(reply);
        }
        // Runs after the reply has been applied, so the callback already sees the new counters. An
        // empty callback is allowed.
        if (callback) callback(reply);
      },
      this);
}

void GorakGachaModel::ApplySummonReply(const platform::Json& body, int oldCount) {
  if (GorakSoulsModel* souls = GorakSoulsModel::instance()) souls->LoadFromServer(body);
  if (PlayerModel* player = PlayerModel::instance()) {
    player->wallet().SyncDiamondsToServer(&body, false, true);
    player->currencies().SyncGorakResearchPoints(&body);
  }
  // A key absent from the reply keeps the current value. The new count is stored before the event,
  // so listeners that read the model see it.
  NumSummons = ZVTool::GetValueOrDefault<int>("num_summons", body, NumSummons);
  if (NumSummons != oldCount) SummonCountChangedDelegate.Invoke(oldCount, NumSummons);
  // Unlike the count, the level is compared with its value right now, not with the one at sending.
  const int oldLevel = SummonLevel;
  SummonLevel = ZVTool::GetValueOrDefault<int>("summon_level", body, SummonLevel);
  if (SummonLevel != oldLevel) SummonLevelChangedDelegate.Invoke(oldLevel, SummonLevel);
  // Has to follow the assignment of SummonLevel, which is the exponent of the bonus.
  RefreshBonusPerSummonLevel();
}

void GorakGachaModel::ApplySummonRefusal(const ServerResponse& reply) {
  const std::string& code = reply.ErrorCode;
  if (code == "400") {
    Alert("ERROR", "GACHA_INVALID_BANNER");
  } else if (code == "403") {
    Alert("ERROR", "GACHA_NOT_ENOUGH_GORAK_SOULS");
    // The refusal carries the server's own soul figures, which replace the local ones that had
    // passed the price check. The 409 branch does the same for diamonds.
    if (GorakSoulsModel* souls = GorakSoulsModel::instance()) souls->LoadFromServer(reply.ErrorExtra);
  } else if (code == "409") {
    Alert("ERROR", "GACHA_NOT_ENOUGH_DIAMONDS");
    if (PlayerModel* player = PlayerModel::instance()) {
      player->wallet().SyncDiamondsToServer(&reply.ErrorExtra, false, true);
    }
  } else {
    Alert("ERROR", LocalizationModel::GetLocalizedStringFormat("ERROR_GENERIC_CODE", code));
  }
}

std::map<GorakCardRarity, float> GorakGachaModel::GetRarityChancesAtLevel(int level) const {
  std::map<GorakCardRarity, float> chances;
  auto row = AllLevelGorakCardRateInfo.find(level);
  if (row == AllLevelGorakCardRateInfo.end()) return chances;
  std::array<int, TomeRules::kRarityCount> weights{};
  for (int r = 0; r < TomeRules::kRarityCount; ++r) {
    auto w = row->second.weightDict.find(static_cast<GorakCardRarity>(r + 1));
    // A rarity without an entry counts as weight 0. Weights of 3 for Rarity0 and 1 for Rarity4
    // give chances of 0.75 and 0.25, and the other rarities stay in the result with 0.
    weights[static_cast<size_t>(r)] = w == row->second.weightDict.end() ? 0 : w->second;
  }
  const std::array<float, TomeRules::kRarityCount> shares = TomeRules::RarityChances(weights);
  float sum = 0;
  for (float share : shares) sum += share;
  // A row whose weights sum to nothing gives no chances rather than a division by zero.
  if (sum <= 0) return chances;
  for (int r = 0; r < TomeRules::kRarityCount; ++r) {
    chances[static_cast<GorakCardRarity>(r + 1)] = shares[static_cast<size_t>(r)];
  }
  return chances;
}

bool GorakGachaModel::GetMinAndMaxRarityLevels(int& minLevel, int& maxLevel) const {
  minLevel = maxLevel = 0;
  if (AllLevelGorakCardRateInfo.empty()) return false;
  // The map is sorted by level, so its ends are the lowest and highest rows. Levels in between may
  // still lack a row.
  minLevel = AllLevelGorakCardRateInfo.begin()->first;
  maxLevel = AllLevelGorakCardRateInfo.rbegin()->first;
  return true;
}

std::vector<std::string> GorakGachaModel::GetBannerIds() const {
  std::vector<std::string> ids;
  for (const GorakSummonBannerInfo& banner : AllGorakSummonBannerInfo) ids.push_back(banner.BannerId);
  return ids;
}

const GorakSummonBannerInfo* GorakGachaModel::GetBannerInfo(const std::string& bannerId) const {
  for (const GorakSummonBannerInfo& banner : AllGorakSummonBannerInfo) {
    // Points into the banner vector, so the pointer must not be kept across a ParseTables call.
    if (banner.BannerId == bannerId) return &banner;
  }
  platform::LogError(kLog, "No banner info found for banner id " + bannerId);
  return nullptr;
}

std::optional<std::string> GorakGachaModel::GetDefaultBannerId() const {
  for (const GorakSummonBannerInfo& banner : AllGorakSummonBannerInfo) {
    // The first match in table order wins; with no match the caller gets nullopt, not the first
    // banner.
    if (banner.BoostCardsOfType == ServerVarsModel::defaultBannerBoostType) return banner.BannerId;
  }
  return std::nullopt;
}

int GorakGachaModel::GetSummonsRequiredForLevel(int level) const {
  auto it = AllGorakSummonLevelCostInfo.find(level);
  // 0 stands for a missing row. GetPercentToNextLevel uses that for level 1, whose progress starts
  // from 0 when there is no row for level 0.
  return it == AllGorakSummonLevelCostInfo.end() ? 0 : it->second.summons;
}

float GorakGachaModel::GetPercentToNextLevel() const {
  if (SummonLevel >= MaxSummonLevel) return 1;
  // With rows 1: 10 and 2: 30, level 2 and 20 summons, a is 30 and b is 10, so the result is (20 -
  // 10) / (30 - 10) = 0.5.
  const int a = GetSummonsRequiredForLevel(SummonLevel);
  if (a == 0) return 1;
  const int b = GetSummonsRequiredForLevel(SummonLevel - 1);
  // Guards the division when the requirements do not rise from one level to the next.
  if (a - b <= 0) return 0;
  if (NumSummons - b < 0) return 0;
  // The count can already be past the requirement while the level has not moved yet, so the share
  // is capped at 1.
  return std::min(1.0f, static_cast<float>(NumSummons - b) / static_cast<float>(a - b));
}

void GorakGachaModel::SetAutoSummon(bool on) {
  // Set before the event so listeners read the new value. This flag is left out of the save,
  // whereas UseFastSummon is stored.
  IsAutoSummon = on;
  OnAutoSummonChanged.Invoke();
}

void GorakGachaModel::SetFastSummon(bool on) {
  UseFastSummon = on;
  OnFastSummonChanged.Invoke();
}

void GorakGachaModel::RefreshBonusPerSummonLevel() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses || SummonLevel < 1) return;
  const ZVDouble total = bonuses->GetBonus(BonusType::DamagePerNecroBearResearchLevel);
  // A total of 0 (or less) raised to the level would wipe out every damage bonus.
  if (!(total > ZVDouble::Zero)) {
    // Removal drops what an earlier positive total had stored under this id.
    bonuses->RemoveBonus(damagePerSummonLevelID, true);
    return;
  }
  // The total compounds per level: 1.1 at level 3 gives 1.1 * 1.1 * 1.1 = 1.331.
  bonuses->ModifyBonus(BonusType::AllDamage, ZVDouble::Pow(total, SummonLevel),
                       damagePerSummonLevelID, true);
}

void GorakGachaModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set("NumSummons", NumSummons);
  writeToThis.Set("SummonLevel", SummonLevel);
  writeToThis.Set("UseFastSummon", UseFastSummon);
  writeToThis.Set("LastSelectedBannerId", LastSelectedBannerId);
}

void GorakGachaModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  NumSummons = readFromThis.GetValueOrDefault<int>("NumSummons", 0);
  // The default is 1 because RefreshBonusPerSummonLevel does nothing below level 1.
  SummonLevel = readFromThis.GetValueOrDefault<int>("SummonLevel", 1);
  UseFastSummon = readFromThis.GetValueOrDefault<bool>("UseFastSummon", false);
  LastSelectedBannerId = readFromThis.GetValueOrDefault<std::string>("LastSelectedBannerId", "");
}

void GorakGachaModel::SyncToServer(const platform::Json& dict) {
  // Takes values from `dict` into the model. No change events are raised and the bonus is not
  // refreshed, unlike in ApplySummonReply.
  NumSummons = ZVTool::GetValueOrDefault<int>("num_summons", dict, NumSummons);
  SummonLevel = ZVTool::GetValueOrDefault<int>("summon_level", dict, SummonLevel);
}

void GorakGachaModel::SaveToServer(platform::Json& dict) {
  // Only the player's choice of banner is written; the summon count and level are not sent from
  // here.
  dict["LastSelectedBannerId"] = LastSelectedBannerId;
}

void GorakGachaModel::LoadFromServer(const platform::Json& dict) {
  SyncToServer(dict);
  // A missing key resets the banner selection, while the counters read by SyncToServer keep their
  // values.
  LastSelectedBannerId = ZVTool::GetValueOrDefault<std::string>("LastSelectedBannerId", dict, "");
}
