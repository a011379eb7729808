#include "shop/ui/ShopBundlePreviewList.h"

#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/ShopBundleModel.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

using Cell = ShopBundlePreviewList::Cell;
constexpr const char* kAmountPrefix = "x<cspace=-0.5em> </cspace>";

// Endgame rewards show only while the player's season runs.
bool CanShowReward(RewardID type) {
  const bool endgame = type == RewardID::SeasonalPet || type == RewardID::SeasonalPetsLvl1 ||
                       type == RewardID::SeasonalPetsLvl5 || type == RewardID::SeasonalRelics;
  return !endgame || GameFacts::Get().isPlayerSeasonActive();
}

}  // namespace

std::vector<Cell> ShopBundlePreviewList::PlanCells(const Contents& contents, int perRow,
                                                   int setWidth) {
  std::vector<Cell> cells;
  perRow = std::max(1, perRow);
  int counter = 0;
  auto more = [&] {
    cells.push_back({Cell::Kind::More, 0});
    ++counter;
  };
  if (contents.equipmentSet) {
    cells.push_back({Cell::Kind::EquipmentSet, 0});
    counter = setWidth;
  }
  const int freeForDays = perRow - counter;
  for (int day = 0; day < contents.deliveryDays; ++day) {
    if (contents.deliveryDays > freeForDays && counter == perRow - 1) {
      more();
      break;
    }
    if (counter >= perRow) break;
    cells.push_back({Cell::Kind::DailyDeliveryDay, day});
    ++counter;
  }
  for (int card = 0; card < contents.raidCards; ++card) {
    if (counter == perRow - 1) {
      more();
      break;
    }
    if (counter >= perRow) break;
    cells.push_back({Cell::Kind::RaidCard, card});
    ++counter;
  }
  bool slotsFull = false;
  if (contents.selectionSlots > 0) {
    int d = counter;
    for (int j = 0; j < contents.selectionSlots; ++j) {
      d = counter + j;
      if (d == perRow - 1) {
        cells.push_back({Cell::Kind::More, 0});
        d = d + 1;
        slotsFull = true;
        break;
      }
      if (d >= perRow) {
        slotsFull = true;
        break;
      }
      cells.push_back({Cell::Kind::SelectionSlot, j});
      d = counter + j + 1;
    }
    counter = d;
    if (slotsFull && counter >= perRow) return cells;
  }
  const int n = static_cast<int>(contents.rewardShowable.size());
  for (int r = 0; r < n; ++r) {
    const int free = perRow - counter;
    if (n > free && counter == perRow - 1) {
      cells.push_back({Cell::Kind::More, 0});
      break;
    }
    if (counter >= perRow) break;
    if (!contents.rewardShowable[static_cast<size_t>(r)]) continue;
    cells.push_back({Cell::Kind::Reward, r});
    ++counter;
  }
  return cells;
}

void ShopBundlePreviewList::Init(const ShopBundleInfo& record) {
  Contents contents;
  // A bundle of whole sets shows one of them.
  contents.equipmentSet = record.EquipmentIdStrings.size() >= 5;
  const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
  if (const DailyDeliveryBundleInfo* delivery =
          deliveries && !record.DailyDeliveryID.empty()
              ? deliveries->GetBundleInfo(record.DailyDeliveryID)
              : nullptr) {
    contents.deliveryDays = static_cast<int>(delivery->dailyReward.size());
  }
  contents.raidCards = static_cast<int>(record.RaidCardBundleItems().size());
  contents.selectionSlots = static_cast<int>(record.SelectionSlotContents.size());
  for (const ShopBundleRewardItem& reward : record.GetRewardItems()) {
    contents.rewardShowable.push_back(CanShowReward(reward.RewardType));
  }
  items = PlanCells(contents, itemsPerRow, equipmentItemWidth);
  const std::string text = CellsText(record, items);
  for (const auto& label : cellTexts) PanelKit::SetText(label, "");
  if (!cellTexts.empty()) PanelKit::SetText(cellTexts.front(), text);
}

std::string ShopBundlePreviewList::CellsText(const ShopBundleInfo& record,
                                             const std::vector<Cell>& cells) {
  const std::vector<ShopBundleRewardItem> rewards = record.GetRewardItems();
  std::string text;
  for (const Cell& cell : cells) {
    std::string part;
    switch (cell.kind) {
      case Cell::Kind::EquipmentSet:
        part = kAmountPrefix + std::string("5 ") + PanelKit::L("EQUIPMENT_SET");
        break;
      case Cell::Kind::DailyDeliveryDay:
        part = cell.index < 1
                   ? PanelKit::L("NOW_EXCLAMATION_POINT")
                   : ZVTool::Format(PanelKit::L("DAILY_REWARD_DAY"), std::to_string(cell.index));
        break;
      case Cell::Kind::RaidCard: part = PanelKit::L("TOOLTIP_TITLE_RaidCard"); break;
      case Cell::Kind::SelectionSlot: part = PanelKit::L("YOU_CHOOSE"); break;
      case Cell::Kind::Reward:
        if (static_cast<size_t>(cell.index) < rewards.size()) {
          const ShopBundleRewardItem& reward = rewards[static_cast<size_t>(cell.index)];
          part = "<sprite name=" + reward.GetIconSpriteName() + ">" + kAmountPrefix +
                 ZVTool::ShowDoubleInShortStringRoundSignificand(reward.Amount);
        }
        break;
      case Cell::Kind::More: part = "+"; break;
    }
    if (part.empty()) continue;
    text += (text.empty() ? "" : "  ") + part;
  }
  return text;
}
