/*
 * Keeps the player's loyalty level and ticket count and works out progress and raid damage from a
 * table indexed by level. Awake reads the table and then listens for clan changes, bonus updates
 * and prestige replies; server values pass through ParseTicketAndLoyaltyInfoFromDict into the two
 * setters, which raise their events only on a change. The held level includes bonus levels, so the
 * ticket queries first subtract them through BaseLoyaltyLevel. Two further counters remember what
 * the level-up display last showed and are saved both locally and on the server.
 */
#include "clan/ClanLoyaltyController.h"

#include <algorithm>
#include <cmath>

#include "clan/ClanModel.h"
#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"

// Awake connects to ClanModel only if it already exists and does not try again, hence the order.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanModel"), ClanLoyaltyController);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ClanLoyaltyController);
SKYREND_SERVER_SAVE_PARTICIPANT(ClanLoyaltyController);

namespace {
constexpr const char* kLog = "clan";
}  // namespace

void ClanLoyaltyController::Awake() {
  ReadTable();
  if (ClanModel* model = ClanModel::instance()) {
    connections_.push_back(model->ClanChangedDelegate.Connect([this](const Clan* clan) {
      // Only a null clan, meaning none is left, resets loyalty; a change that still names a clan
      // keeps everything.
      if (clan) return;
      SetLoyaltyLevel(0);
      SetTicketsCollected(0);
      // Without this reset a player who had been prompted at level 5 would see no level-up for
      // levels 1 to 5 after starting again from 0.
      lastLevelUpPrompted_ = lastVisualizedTicketCount_ = 0;
    }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      // The held level has not changed, but the base and maximum levels derived from the bonus
      // have. SetLoyaltyLevel would stay silent on an equal value, so the event is raised
      // directly.
      if (type == BonusType::LoyaltyLevel) OnLoyaltyLevelChanged.Invoke(loyaltyLevel_);
    }));
  }
  // A prestige's reply carries the two loyalty keys.
  connections_.push_back(PrestigeModel::PrestigeReplyDelegate().Connect(
      [this](const platform::Json& body) { ParseTicketAndLoyaltyInfoFromDict(body); }));
}

void ClanLoyaltyController::OnDestroy() {
  connections_.clear();
}

void ClanLoyaltyController::ReadTable() {
  const InfoDoc doc = InfoDocs::GetInfoDoc("RaidLoyaltyInfo", false);
  std::vector<ParsedLoyaltyData> rows;
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    ParsedLoyaltyData row;
    row.ticketsGivenToClan = doc.TryGetCellOrDefault<int>(r, "TicketsGivenToClan", 0, false);
    row.loyaltyLevel = doc.TryGetCellOrDefault<int>(r, "LoyaltyLevel", 0, false);
    row.loyaltyRaidDamage = doc.TryGetCellOrDefault<double>(r, "LoyaltyRaidDamage", 0, false);
    rows.push_back(row);
  }
  ParseTable(rows);
}

// Each row goes to the slot of its own level, so the order of rows does not matter and a repeated
// level keeps the last row. Levels must lie below the row count: rows for 0, 1, 2 and 5 make four
// slots, 5 is logged and skipped, and slot 3 stays unfilled.
void ClanLoyaltyController::ParseTable(const std::vector<ParsedLoyaltyData>& rows) {
  table_.assign(rows.size(), ParsedLoyaltyData{});
  for (const ParsedLoyaltyData& row : rows) {
    if (row.loyaltyLevel < 0 || row.loyaltyLevel >= static_cast<int>(rows.size())) {
      platform::LogWarning(kLog, "[ClanLoyaltyController] Invalid loyaltyLevel:loyaltyLevel: " +
                                     std::to_string(row.loyaltyLevel) + " | ticketsGivenToClan: " +
                                     std::to_string(row.ticketsGivenToClan) +
                                     " | loyaltyRaidDamage: " + std::to_string(row.loyaltyRaidDamage));
      continue;
    }
    table_[row.loyaltyLevel] = row;
    table_[row.loyaltyLevel].filled = true;
  }
  tableRead_ = !table_.empty();
}

const ParsedLoyaltyData* ClanLoyaltyController::Row(int level) const {
  if (table_.empty()) return nullptr;
  // Levels outside the table read the nearest end: with 11 slots, 15 reads slot 10 and -1 reads
  // slot 0.
  const ParsedLoyaltyData& row = table_[std::clamp(level, 0, static_cast<int>(table_.size()) - 1)];
  // A level the table leaves out reads as neutral.
  return row.filled ? &row : nullptr;
}

// The cast drops any fraction, so a bonus of 2.9 gives 2 levels.
int ClanLoyaltyController::BonusLevels() const {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<int>(static_cast<double>(bonuses->GetBonus(BonusType::LoyaltyLevel)))
                 : 0;
}

// A held level of 7 with 2 bonus levels has base 5. The floor of 0 covers a bonus larger than the
// held level.
int ClanLoyaltyController::BaseLoyaltyLevel() const {
  return std::max(0, loyaltyLevel_ - BonusLevels());
}

// The bonus raises the cap as well, so bonus levels do not use up levels that tickets could earn.
int ClanLoyaltyController::MaxLevel() const {
  return tableRead_ ? ServerVarsModel::baseMaxLoyaltyLevel + BonusLevels() : 1;
}

int ClanLoyaltyController::GetTicketNeeded(int level) const {
  const ParsedLoyaltyData* row = Row(level);
  return row ? row->ticketsGivenToClan : 0;
}

// At the last slot both lookups clamp to the same row, so the result is 0.
int ClanLoyaltyController::GetCurrentLevelTicketsDelta() const {
  return GetTicketNeeded(BaseLoyaltyLevel() + 1) - GetTicketNeeded(BaseLoyaltyLevel());
}

// The table holds running totals, not amounts per level: with 130 tickets at base 3, whose row
// says 100, the answer is 30. If row 4 says 150, GetTicketsForNextLevel gives 20.
int ClanLoyaltyController::GetTicketsOnCurrentLevel() const {
  const int base = BaseLoyaltyLevel();
  if (!tableRead_ || base >= static_cast<int>(table_.size())) return 0;
  return ticketsCollected_ - GetTicketNeeded(base);
}

int ClanLoyaltyController::GetTicketsForNextLevel() const {
  const int base = BaseLoyaltyLevel();
  if (!tableRead_ || base + 1 >= static_cast<int>(table_.size())) return 0;
  return GetTicketNeeded(base + 1) - ticketsCollected_;
}

float ClanLoyaltyController::GetXpPercentage(int tickets) const {
  if (!tableRead_) return 0;
  if (loyaltyLevel_ == MaxLevel()) return 1;
  const int n = static_cast<int>(table_.size());
  for (int i = 0; i + 1 < n; ++i) {
    const int low = table_[i].ticketsGivenToClan, high = table_[i + 1].ticketsGivenToClan;
    // The place is found from the tickets alone, not the level: 130 between rows of 100 and 150
    // gives 0.6. The test also ensures high is above low, so the division never meets zero.
    // Tickets past the last row fall through to 1.
    if (low <= tickets && tickets < high) {
      return static_cast<float>(tickets - low) / static_cast<float>(high - low);
    }
  }
  return 1;
}

// The value is a multiplier, so the neutral answer is One and not zero.
ZVDouble ClanLoyaltyController::GetRaidDamageBonus(int level) const {
  const ParsedLoyaltyData* row = Row(level);
  return row ? ZVDouble(row->loyaltyRaidDamage) : ZVDouble::One;
}

std::string ClanLoyaltyController::GetRaidDamageBonusString(int level) const {
  if (level < 0 || !tableRead_) return "0%";
  const ParsedLoyaltyData* row = Row(level);
  if (!row) return "0%";
  // Turns the multiplier into its gain: 1.25 reads "+25%", and 1.125 gives 12.5, which rounds to
  // "+12%".
  const float percent = (static_cast<float>(row->loyaltyRaidDamage) - 1.0f) * 100.0f;
  // Halves to even, as the bonus texts everywhere round.
  const long p = std::lrint(static_cast<double>(percent));
  return "+" + std::to_string(p) + "%";
}

void ClanLoyaltyController::SetLoyaltyLevel(int level) {
  if (level == loyaltyLevel_) return;
  // Stored before the event, so listeners that query the controller already get the new level.
  loyaltyLevel_ = level;
  OnLoyaltyLevelChanged.Invoke(level);
}

void ClanLoyaltyController::SetTicketsCollected(int tickets) {
  if (tickets == ticketsCollected_) return;
  ticketsCollected_ = tickets;
  OnTicketsCollectedChanged.Invoke(tickets);
}

void ClanLoyaltyController::ParseTicketAndLoyaltyInfoFromDict(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // -1 stands for a missing key, since 0 is a real value that must be applied. Tickets are set
  // before the level, so listeners to the level event see the ticket count from the same reply.
  const int tickets = ZVTool::GetValueOrDefault<int>("daily_raid_tickets", dict, -1);
  if (tickets >= 0) SetTicketsCollected(tickets);
  const int level = ZVTool::GetValueOrDefault<int>("loyalty_level", dict, -1);
  if (level >= 0) SetLoyaltyLevel(level);
}

// Changes state, so call it once per display: a repeat returns the current tickets when they are
// at least the lower row. With base 3 and row 2 at 60, a last shown count of 45 starts the bar at
// 60, and 80 starts it at 80.
int ClanLoyaltyController::GetPreviousXP() {
  const int base = BaseLoyaltyLevel();
  if (base < 1) return 0;
  const int previous = std::max(lastVisualizedTicketCount_, GetTicketNeeded(base - 1));
  lastVisualizedTicketCount_ = ticketsCollected_;
  return previous;
}

// Answers true once per rise and records the level as it asks. A drop is recorded too, so falling
// from 5 to 4 and regaining 5 prompts again. Bonus levels alone never prompt.
bool ClanLoyaltyController::ShouldDisplayClanLoyaltyLevelUp() {
  const int base = BaseLoyaltyLevel();
  const bool show = lastLevelUpPrompted_ < base;
  lastLevelUpPrompted_ = base;
  return show;
}

// The level and tickets are left out because they come from the server.
void ClanLoyaltyController::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  w.Set("lastLevelUpPrompted", lastLevelUpPrompted_);
  w.Set("lastVisualizedTicketCount", lastVisualizedTicketCount_);
}

void ClanLoyaltyController::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  lastLevelUpPrompted_ = r.GetValueOrDefault<int>("lastLevelUpPrompted", 0);
  lastVisualizedTicketCount_ = r.GetValueOrDefault<int>("lastVisualizedTicketCount", 0);
}

void ClanLoyaltyController::SaveToServer(platform::Json& dict) {
  dict["lastLevelUpPrompted"] = lastLevelUpPrompted_;
  dict["lastVisualizedTicketCount"] = lastVisualizedTicketCount_;
}

// A missing counter keeps its present value here, whereas the local load falls back to 0. The same
// dictionary may also carry the tickets and level.
void ClanLoyaltyController::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  lastLevelUpPrompted_ =
      ZVTool::GetValueOrDefault<int>("lastLevelUpPrompted", dict, lastLevelUpPrompted_);
  lastVisualizedTicketCount_ =
      ZVTool::GetValueOrDefault<int>("lastVisualizedTicketCount", dict, lastVisualizedTicketCount_);
  ParseTicketAndLoyaltyInfoFromDict(dict);
}

void ClanLoyaltyController::SyncToServer(const platform::Json& dict) {
  LoadFromServer(dict);
}
