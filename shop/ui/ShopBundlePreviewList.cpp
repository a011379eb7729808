#include "shop/ui/ShopBundlePreviewList.h"

#include <algorithm>

#include "equipment/EquipmentModel.h"
#include "equipment/EquipmentSetInfo.h"
#include "foundation/EnumNames.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ui/ShopBundlePreviewItem.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

using Cell = ShopBundlePreviewList::Cell;
constexpr const char* kAmountPrefix = "x<cspace=-0.5em> </cspace>";

constexpr const char* kLog = "ShopBundlePreview";

// The first whole equipment set among the bundle's pieces, or None.
EquipmentSet FirstFullSet(const ShopBundleInfo& record) {
  const EquipmentModel* equipment = EquipmentModel::instance();
  if (equipment == nullptr) return EquipmentSet::None;
  std::vector<EquipmentID> ids;
  for (const std::string& name : record.EquipmentIdStrings) {
    const EquipmentID id = ParseEnum<EquipmentID>(name, false, false, EquipmentID::None);
    if (id != EquipmentID::None) ids.push_back(id);
  }
  for (EquipmentID id : ids) {
    const EquipmentMetaData* info = equipment->GetEquipmentInfo(id, false);
    if (info == nullptr || info->SetID == EquipmentSet::None) continue;
    const auto* pieces = equipment->GetEquipmentsFromSet(info->SetID);
    if (pieces == nullptr || pieces->empty()) continue;
    if (std::all_of(pieces->begin(), pieces->end(), [&](const EquipmentMetaData* piece) {
          return piece && std::find(ids.begin(), ids.end(), piece->EquipmentId) != ids.end();
        }))
      return info->SetID;
  }
  return EquipmentSet::None;
}

}  // namespace

ShopBundlePreviewList::ShopBundlePreviewList()
    : regularRewardTemplate(ShopBundlePreviewItem::kRewardTemplate),
      equipmentSetTemplate(ShopBundlePreviewItem::kEquipmentSetTemplate),
      dailyDeliveryTemplate(ShopBundlePreviewItem::kDailyDeliveryTemplate),
      selectionSlotTemplate(ShopBundlePreviewItem::kSelectionSlotTemplate),
      moreTemplate(ShopBundlePreviewItem::kMoreTemplate) {}

bool ShopBundlePreviewList::CanShowReward(const ShopBundleRewardItem& reward) {
  const RewardID type = reward.RewardType;
  const bool endgame = type == RewardID::SeasonalPet || type == RewardID::SeasonalPetsLvl1 ||
                       type == RewardID::SeasonalPetsLvl5 || type == RewardID::SeasonalRelics;
  return !endgame || GameFacts::Get().isPlayerSeasonActive();
}

void ShopBundlePreviewList::SortByPriority(std::vector<ShopBundleRewardItem>& rewards,
                                           const std::vector<RewardID>& priority) {
  if (priority.empty()) return;
  auto key = [&](RewardID kind) {
    const auto last = std::find(priority.rbegin(), priority.rend(), kind);
    return last == priority.rend() ? priority.size()
                                   : static_cast<size_t>(priority.rend() - last - 1);
  };
  std::stable_sort(rewards.begin(), rewards.end(),
                   [&](const ShopBundleRewardItem& a, const ShopBundleRewardItem& b) {
                     return key(a.RewardType) < key(b.RewardType);
                   });
}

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
  ClearCells();
  Contents contents;
  const EquipmentSet fullSet = FirstFullSet(record);
  if (fullSet != EquipmentSet::None) {
    const EquipmentModel* equipment = EquipmentModel::instance();
    contents.equipmentSet = equipment != nullptr && equipment->GetEquipmentSetInfo(fullSet) != nullptr;
    if (!contents.equipmentSet) {
      platform::LogError(kLog, ZVTool::Format("Couldn't find equipment set info for set: {0}",
                                              std::string(EnumName(fullSet))));
    }
  }
  const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
  if (const DailyDeliveryBundleInfo* delivery =
          deliveries && !record.DailyDeliveryID.empty()
              ? deliveries->GetBundleInfo(record.DailyDeliveryID)
              : nullptr) {
    contents.deliveryDays = static_cast<int>(delivery->dailyReward.size());
  }
  contents.raidCards = static_cast<int>(record.RaidCardBundleItems().size());
  contents.selectionSlots = static_cast<int>(record.SelectionSlotContents.size());
  rewards_ = record.GetRewardItems();
  SortByPriority(rewards_, priorityRegularRewardDisplay);
  for (const ShopBundleRewardItem& reward : rewards_) contents.rewardShowable.push_back(CanShowReward(reward));
  items = PlanCells(contents, itemsPerRow, equipmentItemWidth);
  const std::string text = CellsText(record, items, rewards_);
  for (const auto& label : cellTexts) PanelKit::SetText(label, "");
  if (!cellTexts.empty()) PanelKit::SetText(cellTexts.front(), text);
  MakeCells(record, items, static_cast<int>(fullSet));
}

void ShopBundlePreviewList::ClearCells() {
  for (const auto& handle : cells) {
    if (ShopBundlePreviewItem* cell = handle.Get()) platform::GameObject::Destroy(cell->gameObject());
  }
  cells.clear();
}

void ShopBundlePreviewList::OnDestroy() { cells.clear(); }

void ShopBundlePreviewList::MakeCells(const ShopBundleInfo& record, const std::vector<Cell>& plan,
                                      int fullSet) {
  platform::RectTransform* container = itemContainer.Get();
  if (container == nullptr) return;
  const EquipmentModel* equipment = EquipmentModel::instance();
  const DailyDeliveryModel* deliveries = DailyDeliveryModel::instance();
  const DailyDeliveryBundleInfo* delivery =
      deliveries && !record.DailyDeliveryID.empty() ? deliveries->GetBundleInfo(record.DailyDeliveryID) : nullptr;
  const std::vector<RaidCardBundleItem> cards = record.RaidCardBundleItems();
  float x = -container->size().x / 2;
  for (const Cell& cell : plan) {
    const std::string* path = &regularRewardTemplate;
    switch (cell.kind) {
      case Cell::Kind::EquipmentSet: path = &equipmentSetTemplate; break;
      case Cell::Kind::DailyDeliveryDay: path = &dailyDeliveryTemplate; break;
      case Cell::Kind::SelectionSlot: path = &selectionSlotTemplate; break;
      case Cell::Kind::More: path = &moreTemplate; break;
      default: break;
    }
    if (cell.kind == Cell::Kind::SelectionSlot && !platform::Templates::Has(*path)) {
      platform::LogError(kLog, "The selection slot cell's template is not linked, yet the bundle " +
                                   record.BundleID + " has selection slots");
      break;
    }
    platform::GameObject* go = platform::Templates::Has(*path)
                                   ? platform::Templates::Instantiate(*path, container->gameObject())
                                   : nullptr;
    auto* item = go ? go->GetComponent<ShopBundlePreviewItem>() : nullptr;
    if (item == nullptr) {
      if (go != nullptr) platform::GameObject::Destroy(go);
      platform::LogError(kLog, "no preview cell template " + *path);
      continue;
    }
    go->SetLayer(container->gameObject()->layer());
    go->transform()->SetLocalPosition({x, container->size().y / 2, -0.01f});
    const size_t index = static_cast<size_t>(cell.index);
    switch (cell.kind) {
      case Cell::Kind::EquipmentSet:
        if (const EquipmentSetInfo* info =
                equipment ? equipment->GetEquipmentSetInfo(static_cast<EquipmentSet>(fullSet)) : nullptr)
          item->Init(*info);
        x += ShopBundlePreviewItem::kPlace * static_cast<float>(std::max(1, equipmentItemWidth));
        cells.emplace_back(item);
        continue;
      case Cell::Kind::DailyDeliveryDay:
        if (delivery != nullptr && index < delivery->dailyReward.size()) {
          auto day = std::next(delivery->dailyReward.begin(), static_cast<std::ptrdiff_t>(index));
          item->Init(delivery->DeliveryIndex, day->first, day->second, record.BgColor);
        }
        break;
      case Cell::Kind::RaidCard:
        if (index < cards.size()) item->Init(cards[index]);
        break;
      case Cell::Kind::SelectionSlot:
        if (index < record.SelectionSlotContents.size())
          item->Init(record.BundleID, record.SelectionSlotContents[index], cell.index);
        break;
      case Cell::Kind::Reward:
        if (index < rewards_.size()) item->Init(rewards_[index]);
        break;
      case Cell::Kind::More: break;
    }
    x += ShopBundlePreviewItem::kPlace;
    cells.emplace_back(item);
  }
  // The tooltips keep inside the row, or inside the delivery's wider page around it.
  platform::RectTransform* bounds = container;
  if (delivery != nullptr) {
    platform::Transform* up = container->transform()->parent();
    bounds = up ? up->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
  }
  for (const auto& handle : cells) {
    if (ShopBundlePreviewItem* cell = handle.Get()) cell->SetToolTipSuggestedBounds(bounds);
  }
}

std::string ShopBundlePreviewList::CellsText(const ShopBundleInfo& record,
                                             const std::vector<Cell>& cells) {
  return CellsText(record, cells, record.GetRewardItems());
}

std::string ShopBundlePreviewList::CellsText(const ShopBundleInfo& /*record*/,
                                             const std::vector<Cell>& cells,
                                             const std::vector<ShopBundleRewardItem>& rewards) {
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
