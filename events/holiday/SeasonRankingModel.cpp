/*
 * Keeps the player's percentile ranks and turns the previous event's result into active bonuses.
 * Server replies and saved data both come in through LoadFromDict, which stores the values, calls
 * UpdateRankBonuses and then tells the listeners. The position itself is not stored: it is looked
 * up in RankingInfo from percentile and currency whenever it is needed. activeBonusPositionIndex_
 * remembers whose bonuses are applied, so that they can be taken out when the position changes.
 */
#include "events/holiday/SeasonRankingModel.h"

#include <algorithm>
#include <cstdio>

#include "events/holiday/HolidayEventModel.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "player/bonus/BonusModel.h"

// Applies its rank bonuses as soon as the save loads.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel"), SeasonRankingModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, SeasonRankingModel);

namespace {

// The id holds the bonus type but not the position, so two positions that grant the same type
// share one modifier.
std::string ModifierId(BonusType type) {
  return "SeasonRankingModel." + std::string(ZVTool::GetEnumString(type));
}

}  // namespace

SeasonRankingModel::SeasonRankingModel() {
  // The table has to be there before the first LoadFromDict, which already looks up the previous
  // position in it.
  RankingInfo.ParseInfodoc();
}

SeasonRankingModel::~SeasonRankingModel() = default;

const SeasonRankingInfo::PositionInfo* SeasonRankingModel::GetPositionInfo(int positionIndex) const {
  return RankingInfo.GetPositionByIndex(positionIndex);
}

const SeasonRankingInfo::PositionInfo* SeasonRankingModel::GetPositionInfo(float percentile,
                                                                           int currency) const {
  return RankingInfo.GetHighestPosition(percentile, currency);
}

const SeasonRankingInfo::PositionInfo* SeasonRankingModel::GetPreviousPositionInfo() const {
  return GetPositionInfo(PreviousPercentileRank, PreviousHolidayCurrency);
}

const SeasonRankingInfo::PositionInfo* SeasonRankingModel::GetCurrentPositionInfo() const {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  return GetPositionInfo(CurrentPercentileRank, holiday ? holiday->CollectedCurrency : 0);
}

bool SeasonRankingModel::IsAboveMinRank() const {
  const SeasonRankingInfo::PositionInfo* current = GetCurrentPositionInfo();
  return current && current->MinHolidayCurrency > 0;
}

std::string SeasonRankingModel::GetPercentString(float percent) {
  // The floor of 0.0001 keeps a top rank from showing as 0%: 0 becomes "0.01%".
  const double value = std::max(static_cast<double>(percent), 0.0001) * 100.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string shown = text;
  while (!shown.empty() && shown.back() == '0') shown.pop_back();
  // 1.0 prints as "100.00"; the loop stops at the point, leaving "100.", and this line makes it
  // "100". 0.125 goes from "12.50" to "12.5".
  if (!shown.empty() && shown.back() == '.') shown.pop_back();
  return shown + "%";
}

// A missing key resets its value to the default instead of keeping the old one, and ranks above 1
// are cut to 1.
void SeasonRankingModel::LoadFromDict(const platform::Json& dict) {
  CurrentPercentileRank =
      std::min(1.0f, ZVTool::GetValueOrDefault<float>("current_rank", dict, 1.0f));
  PreviousPercentileRank =
      std::min(1.0f, ZVTool::GetValueOrDefault<float>("previous_rank", dict, 1.0f));
  PreviousHolidayCurrency = ZVTool::GetValueOrDefault<int>("previous_currency", dict, 0);
  // Bonuses change before the event fires, so listeners read the new totals.
  UpdateRankBonuses();
  InfoUpdatedDelegate.Invoke();
}

void SeasonRankingModel::UpdateRankBonuses() {
  const SeasonRankingInfo::PositionInfo* previous = GetPreviousPositionInfo();
  if (!previous) return;
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // The old position may grant types the new one lacks, and the loop below would never touch
  // those, so they are removed first.
  if (previous->PositionIndex != activeBonusPositionIndex_) {
    if (activeBonusPositionIndex_ >= 0) {
      if (const SeasonRankingInfo::PositionInfo* old = GetPositionInfo(activeBonusPositionIndex_)) {
        for (const auto& [type, amount] : old->RankBonuses) bonuses->RemoveBonus(ModifierId(type));
      }
    }
    activeBonusPositionIndex_ = previous->PositionIndex;
  }
  // This also runs when the position is unchanged; the ids are the same then, so a repeated reply
  // does not stack the amounts.
  for (const auto& [type, amount] : previous->RankBonuses) {
    bonuses->ModifyBonus(type, amount, ModifierId(type), true);
  }
}

// These are the keys LoadFromDict reads, which lets one reader serve both the save file and the
// server reply.
void SeasonRankingModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set("current_rank", CurrentPercentileRank);
  writeToThis.Set("previous_rank", PreviousPercentileRank);
  writeToThis.Set("previous_currency", PreviousHolidayCurrency);
}

void SeasonRankingModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  LoadFromDict(readFromThis.AsJson());
}
