#pragma once
// A one-row preview of what a bundle holds, shared by the bundle screens: an equipment set, the
// days of a daily delivery, raid cards, the reward slots to choose and the plain rewards, in that
// order, as many as the row has places; a "more" cell stands for what does not fit.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

struct ShopBundleInfo;
class RichTextLabel;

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
  std::vector<Cell> items;
  std::vector<platform::Handle<RichTextLabel>> cellTexts;

  void Init(const ShopBundleInfo& record);
  // The cells of a row of `perRow` places for `contents`; an equipment set takes `setWidth`.
  static std::vector<Cell> PlanCells(const Contents& contents, int perRow, int setWidth);
  // The cells as one line of text, for rows drawn without pictures.
  static std::string CellsText(const ShopBundleInfo& record, const std::vector<Cell>& cells);
};
