/*
 * Lays out a bundle's contents as a single row of preview cells. Init reduces the record to
 * counts, PlanCells turns those into a list of cell kinds and indices without touching any scene
 * object, and MakeCells creates the cells and fills them from the same record. An index in the
 * plan points into the source list of its kind, so the sorted rewards must stay unchanged between
 * planning and making. The row has a fixed number of places, shared out in the order set, delivery
 * days, raid cards, selection slots, rewards.
 */
#include "shop/ui/ShopBundlePreviewList.h"

#include <algorithm>

#include "equipment/EquipmentModel.h"
#include "equipment/EquipmentSetInfo.h"
#include "foundation/EnumNames.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Drawable.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "shop/DailyDeliveryModel.h"
#include "shop/ShopBundleModel.h"
#include "shop/ui/ShopBundlePreviewItem.h"
#include "ui/PanelKit.h"

namespace {

using Cell = ShopBundlePreviewList::Cell;

constexpr const char* kLog = "ShopBundlePreview";

// The first whole equipment set among the bundle's pieces, or None.
EquipmentSet FirstFullSet(const ShopBundleInfo& record) {
  const EquipmentModel* equipment = EquipmentModel::instance();
  if (equipment == nullptr) return EquipmentSet::None;
  // The IDs are gathered first because the test below needs the whole list. Names that do not
  // parse become None and are left out. The sets are then tried in the order of the bundle's
  // pieces, so the first complete one wins.
  std::vector<EquipmentID> ids;
  for (const std::string& name : record.EquipmentIdStrings) {
    const EquipmentID id = ParseEnum<EquipmentID>(name, false, false, EquipmentID::None);
    if (id != EquipmentID::None) ids.push_back(id);
  }
  for (EquipmentID id : ids) {
    const EquipmentMetaData* info = equipment->GetEquipmentInfo(id, false);
    if (info == nullptr || info->SetID == EquipmentSet::None) continue;
    const auto* pieces = equipment->GetEquipmentsFromSet(info->SetID);
    // An empty set has to be skipped here, since all_of is true for an empty range and would
    // report it as complete.
    if (pieces == nullptr || pieces->empty()) continue;
    if (std::all_of(pieces->begin(), pieces->end(), [&](const EquipmentMetaData* piece) {
          return piece && std::find(ids.begin(), ids.end(), piece->EquipmentId) != ids.end();
        }))
      return info->SetID;
  }
  return EquipmentSet::None;
}

// The drawing order of the nearest drawn part at or above `go`; 0 without one.
int OrderBelow(platform::GameObject* go) {
  // Starts at the object itself and climbs through its parents, so the closest Drawable decides. A
  // null object gives 0.
  for (platform::Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (const auto* drawn = t->gameObject()->GetComponent<platform::Drawable>())
      return drawn->sortingOrder;
  }
  return 0;
}

}  // namespace

ShopBundlePreviewList* ShopBundlePreviewList::BuildRow(platform::GameObject* parent,
                                                       platform::Vector3 at, float width,
                                                       float scale) {
  platform::GameObject* go = PanelKit::AddGroup(parent, "PreviewItems", at);
  // A zero or negative scale becomes 1, as the width is divided by it below.
  scale = scale > 0 ? scale : 1;
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* rect = go->AddComponent<platform::RectTransform>();
  // The size is in the row's own scaled units. A width of 3.1 at scale 0.5 becomes 6.2, which
  // holds ten places of 0.62 that together look 3.1 wide from the parent.
  rect->sizeDelta = {width / scale, ShopBundlePreviewItem::kPlace};
  // Under a rectangle, `at` is from the parent's pivot as well.
  if (const auto* above = parent ? parent->GetComponent<platform::RectTransform>() : nullptr) {
    rect->anchorMin = rect->anchorMax = above->pivot;
    rect->anchoredPosition = {at.x, at.y};
  }
  auto* list = go->AddComponent<ShopBundlePreviewList>();
  list->itemContainer = rect;
  // A hair under a whole number of places still holds that many.
  list->itemsPerRow =
      std::max(1, static_cast<int>(width / scale / ShopBundlePreviewItem::kPlace + 1e-3f));
  return list;
}

ShopBundlePreviewList::ShopBundlePreviewList()
    : regularRewardTemplate(ShopBundlePreviewItem::kRewardTemplate),
      equipmentSetTemplate(ShopBundlePreviewItem::kEquipmentSetTemplate),
      dailyDeliveryTemplate(ShopBundlePreviewItem::kDailyDeliveryTemplate),
      selectionSlotTemplate(ShopBundlePreviewItem::kSelectionSlotTemplate),
      moreTemplate(ShopBundlePreviewItem::kMoreTemplate) {}

bool ShopBundlePreviewList::CanShowReward(const ShopBundleRewardItem& reward) {
  const RewardID type = reward.RewardType;
  // These four kinds show only while a player season is active, and every other kind shows at any
  // time. A further seasonal kind would have to be added to this test.
  const bool endgame = type == RewardID::SeasonalPet || type == RewardID::SeasonalPetsLvl1 ||
                       type == RewardID::SeasonalPetsLvl5 || type == RewardID::SeasonalRelics;
  return !endgame || GameFacts::Get().isPlayerSeasonActive();
}

// Sorts by the last position a kind has in `priority`; kinds that are not in it come after all the
// listed ones. For Equipment, RaidCard, Equipment the keys are 2 for Equipment, 1 for RaidCard and
// 3 for the rest, so raid cards lead. The sort is stable, so rewards of equal key keep the
// bundle's order, and an empty list changes nothing.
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

// `counter` is the number of places taken so far, and each group of contents goes on from where
// the one before stopped. Once it reaches perRow, the remaining groups add nothing.
std::vector<Cell> ShopBundlePreviewList::PlanCells(const Contents& contents, int perRow,
                                                   int setWidth) {
  std::vector<Cell> cells;
  perRow = std::max(1, perRow);
  int counter = 0;
  // Counts its own place as well, so after it the row is full and the later loops stop at once.
  auto more = [&] {
    cells.push_back({Cell::Kind::More, 0});
    ++counter;
  };
  // The set is placed without a check against perRow. If it fills or exceeds the row, the loops
  // below find no place left.
  if (contents.equipmentSet) {
    cells.push_back({Cell::Kind::EquipmentSet, 0});
    counter = setWidth;
  }
  // Fixed before the loop, so the days are compared with the room they had at the start. With 5
  // places and a set of 2, three days all fit, while four days give two days and a More cell.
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
    // A card never takes the last place of the row. With 5 free places, four cards are shown as
    // they are, and a fifth one gives four cards and a More cell.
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
    // `d` follows the place of slot j while `counter` stays at the start of the group. From
    // counter 2 with 5 places, three slots give two slot cells at 2 and 3 and a More cell at 4,
    // and d ends at 5. Two slots leave d at 4, so one place remains for the rewards.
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
    // With one place left `free` is 1, so a list of two or more rewards ends in a More cell here,
    // and a single reward may take the place. `n` counts the rewards that may not be shown too.
    if (n > free && counter == perRow - 1) {
      cells.push_back({Cell::Kind::More, 0});
      break;
    }
    if (counter >= perRow) break;
    // A hidden reward takes no place, yet `r` still moves on, so the stored index stays right for
    // the full reward list.
    if (!contents.rewardShowable[static_cast<size_t>(r)]) continue;
    cells.push_back({Cell::Kind::Reward, r});
    ++counter;
  }
  return cells;
}

void ShopBundlePreviewList::Init(const ShopBundleInfo& record) {
  // Comes first so that a second Init replaces the row instead of adding to it.
  ClearCells();
  Contents contents;
  const EquipmentSet fullSet = FirstFullSet(record);
  if (fullSet != EquipmentSet::None) {
    const EquipmentModel* equipment = EquipmentModel::instance();
    // A set without its info is logged and left out of the plan, so no places are set aside for
    // it.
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
  // The member is sorted before the flags and the plan are made, because rewardShowable and the
  // Reward cells' indices both go by this order.
  rewards_ = record.GetRewardItems();
  SortByPriority(rewards_, priorityRegularRewardDisplay);
  for (const ShopBundleRewardItem& reward : rewards_) contents.rewardShowable.push_back(CanShowReward(reward));
  items = PlanCells(contents, itemsPerRow, equipmentItemWidth);
  MakeCells(record, items, static_cast<int>(fullSet));
}

void ShopBundlePreviewList::ClearCells() {
  for (const auto& handle : cells) {
    // A handle may have gone empty if its cell was destroyed elsewhere, so only live cells are
    // destroyed.
    if (ShopBundlePreviewItem* cell = handle.Get()) platform::GameObject::Destroy(cell->gameObject());
  }
  cells.clear();
}

// Drops only the handles; unlike ClearCells it destroys no cell object.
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
  const int setWidth = std::max(1, equipmentItemWidth);
  // The row's length in places, needed before the first cell is set down when the row is centred.
  float used = 0;
  for (const Cell& cell : plan)
    used += static_cast<float>(cell.kind == Cell::Kind::EquipmentSet ? setWidth : 1);
  // `x` is the left edge of the next cell. A set of width 2 and three single cells make 5 places,
  // so a centred row starts at -1.55; otherwise it starts half the container's width to the left.
  float x = centred ? -used * ShopBundlePreviewItem::kPlace / 2 : -container->size().x / 2;
  // Each part of a cell is raised to at least this order, and a part that is already higher keeps
  // its own.
  const int order = OrderBelow(container->gameObject());
  for (const Cell& cell : plan) {
    const std::string* path = &regularRewardTemplate;
    switch (cell.kind) {
      case Cell::Kind::EquipmentSet: path = &equipmentSetTemplate; break;
      case Cell::Kind::DailyDeliveryDay: path = &dailyDeliveryTemplate; break;
      case Cell::Kind::SelectionSlot: path = &selectionSlotTemplate; break;
      case Cell::Kind::More: path = &moreTemplate; break;
      default: break;
    }
    // Ends the row: the cells made so far stay and the rest are not made. Any other missing
    // template skips just its own cell, and `x` does not move on, so no gap is left.
    if (cell.kind == Cell::Kind::SelectionSlot && !platform::Templates::Has(*path)) {
      platform::LogError(kLog, "The selection slot cell's template is not linked, yet the bundle " +
                                   record.BundleID + " has selection slots");
      break;
    }
    platform::GameObject* go = platform::Templates::Has(*path)
                                   ? platform::Templates::Instantiate(*path, container->gameObject())
                                   : nullptr;
    auto* item = go ? go->GetComponent<ShopBundlePreviewItem>() : nullptr;
    // Also covers a template that gives an object without the cell component; that object is
    // destroyed so it does not stay behind in the row.
    if (item == nullptr) {
      if (go != nullptr) platform::GameObject::Destroy(go);
      platform::LogError(kLog, "no preview cell template " + *path);
      continue;
    }
    go->SetLayer(container->gameObject()->layer());
    // A cell hangs down from its origin, so half the container's height puts its top at the row's
    // upper edge.
    go->transform()->SetLocalPosition({x, container->size().y / 2, -0.01f});
    // Made after the screen was built: drawn under it otherwise.
    for (platform::Drawable* part : go->GetComponentsInChildren<platform::Drawable>(true))
      part->sortingOrder = std::max(part->sortingOrder, order);
    const size_t index = static_cast<size_t>(cell.index);
    switch (cell.kind) {
      case Cell::Kind::EquipmentSet:
        if (const EquipmentSetInfo* info =
                equipment ? equipment->GetEquipmentSetInfo(static_cast<EquipmentSet>(fullSet)) : nullptr)
          item->Init(*info);
        // A set steps over several places and records itself here; the `continue` then skips the
        // single step and the second record after the switch.
        x += ShopBundlePreviewItem::kPlace * static_cast<float>(setWidth);
        cells.emplace_back(item);
        continue;
      case Cell::Kind::DailyDeliveryDay:
        if (delivery != nullptr && index < delivery->dailyReward.size()) {
          // The plan's index is a position among the delivery's days, while the entry's key is the
          // day number shown in the cell, so the two need not be equal.
          auto day = std::next(delivery->dailyReward.begin(), static_cast<std::ptrdiff_t>(index));
          item->Init(delivery->DeliveryIndex, day->first, day->second, record.BgColor);
        }
        break;
      case Cell::Kind::RaidCard:
        if (index < cards.size()) item->Init(cards[index]);
        break;
      case Cell::Kind::SelectionSlot:
        // The index is passed on as the slot number, by which the cell recognises the selection
        // events meant for it.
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
    // With no parent, or one without a rectangle, this is null and the tooltips get no bound.
    bounds = up ? up->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
  }
  for (const auto& handle : cells) {
    if (ShopBundlePreviewItem* cell = handle.Get()) cell->SetToolTipSuggestedBounds(bounds);
  }
}
