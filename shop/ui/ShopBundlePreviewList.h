#pragma once
// A one-row preview of what a bundle holds, shared by the bundle screens: an equipment set, the
// days of a daily delivery, raid cards, the reward slots to choose and the plain rewards, in that
// order, as many as the row has places; a "more" cell stands for what does not fit.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "rewards/RewardID.h"

struct ShopBundleInfo;
struct ShopBundleRewardItem;
class RichTextLabel;
class ShopBundlePreviewItem;
namespace platform {
class RectTransform;
}  // namespace platform

class ShopBundlePreviewList : public platform::Component {
 public:
  struct Cell {
    enum class Kind { EquipmentSet, DailyDeliveryDay, RaidCard, SelectionSlot, Reward, More };
    Kind kind = Kind::Reward;
    int index = 0;  // the day, card, slot or reward it shows
    bool operator==(const Cell&) const = default;
  };
  struct Contents {
    bool equipmentSet = false;
    int deliveryDays = 0;
    int raidCards = 0;
    int selectionSlots = 0;
    std::vector<bool> rewardShowable;  // one per reward, in display order
  };

  int itemsPerRow = 5;
  int equipmentItemWidth = 2;
  // Rewards of these kinds come first, in this order; the others after them.
  std::vector<RewardID> priorityRegularRewardDisplay;
  std::vector<Cell> items;
  std::vector<platform::Handle<RichTextLabel>> cellTexts;
  // With a container the cells are made under it from their templates, left to right, a place
  // apart (an equipment set takes `equipmentItemWidth` places).
  platform::Handle<platform::RectTransform> itemContainer;
  std::string regularRewardTemplate, equipmentSetTemplate, dailyDeliveryTemplate,
      selectionSlotTemplate, moreTemplate;
  std::vector<platform::Handle<ShopBundlePreviewItem>> cells;

  ShopBundlePreviewList();
  void Init(const ShopBundleInfo& record);
  // Endgame rewards show only while the player's season runs.
  static bool CanShowReward(const ShopBundleRewardItem& reward);
  // Sorted by the position of their kind in `priority` (the last one of a kind named twice),
  // kinds it does not name after all others.
  static void SortByPriority(std::vector<ShopBundleRewardItem>& rewards,
                             const std::vector<RewardID>& priority);
  // The cells of a row of `perRow` places for `contents`; an equipment set takes `setWidth`.
  static std::vector<Cell> PlanCells(const Contents& contents, int perRow, int setWidth);
  // The cells as one line of text, for rows drawn without pictures.
  static std::string CellsText(const ShopBundleInfo& record, const std::vector<Cell>& cells);

 protected:
  void OnDestroy() override;

 private:
  std::vector<ShopBundleRewardItem> rewards_;
  void ClearCells();
  void MakeCells(const ShopBundleInfo& record, const std::vector<Cell>& plan, int fullSet);
  static std::string CellsText(const ShopBundleInfo& record, const std::vector<Cell>& cells,
                               const std::vector<ShopBundleRewardItem>& rewards);
};
