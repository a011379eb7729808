#pragma once
// A one-row preview of what a bundle holds, shared by the bundle screens: an equipment set, the
// days of a daily delivery, raid cards, the reward slots to choose and the plain rewards, in that
// order, as many as the row has places; a "more" cell stands for what does not fit.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "rewards/RewardID.h"

struct ShopBundleInfo;
struct ShopBundleRewardItem;
class ShopBundlePreviewItem;
namespace platform {
class GameObject;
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
  // The cells are made under the container from their templates, left to right, a place apart
  // (an equipment set takes `equipmentItemWidth` places), from its left edge or, when `centred`,
  // around its middle. They draw on the order of what they stand on.
  platform::Handle<platform::RectTransform> itemContainer;
  bool centred = false;
  std::string regularRewardTemplate, equipmentSetTemplate, dailyDeliveryTemplate,
      selectionSlotTemplate, moreTemplate;
  std::vector<platform::Handle<ShopBundlePreviewItem>> cells;

  ShopBundlePreviewList();
  // A row `width` wide and a place high, its middle at `at` under `parent`, with as many places
  // as fit; `scale` shrinks its cells (the width is the row's as drawn).
  static ShopBundlePreviewList* BuildRow(platform::GameObject* parent, platform::Vector3 at,
                                         float width, float scale = 1);
  void Init(const ShopBundleInfo& record);
  // Endgame rewards show only while the player's season runs.
  static bool CanShowReward(const ShopBundleRewardItem& reward);
  // Sorted by the position of their kind in `priority` (the last one of a kind named twice),
  // kinds it does not name after all others.
  static void SortByPriority(std::vector<ShopBundleRewardItem>& rewards,
                             const std::vector<RewardID>& priority);
  // The cells of a row of `perRow` places for `contents`; an equipment set takes `setWidth`.
  static std::vector<Cell> PlanCells(const Contents& contents, int perRow, int setWidth);

 protected:
  void OnDestroy() override;

 private:
  std::vector<ShopBundleRewardItem> rewards_;
  void ClearCells();
  void MakeCells(const ShopBundleInfo& record, const std::vector<Cell>& plan, int fullSet);
};
