#pragma once
// The equipment tab: the sell-all row, then one row per backpack item, grouped by slot and best
// first. A row shows the item's icon, name, level and rarity, marks an item that would give more
// than the one worn in its slot ("Higher") and equips it from its button. Opening the tab marks
// the items seen. The rows are built again when the backpack changes, while the tab is open.
#include <vector>

#include "equipment/EquipmentInfo.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class EquipmentCraftingButtonScript;
class PanelScript;
class RichTextLabel;
namespace platform {
class Button;
class RectTransform;
}  // namespace platform

struct EquipmentRow {
  std::int64_t uniqueID = -1;
  bool higher = false;
  bool equipped = false;
  platform::Handle<platform::Button> equipButton;
  platform::Handle<platform::Button> infoButton;  // opens the item's panel
  platform::Handle<RichTextLabel> label;
};

class EquipmentTabScript final : public Singleton<EquipmentTabScript> {
 public:
  static constexpr float kRowHeight = 1.2f;
  static constexpr float kHeaderHeight = 1.6f;
  static constexpr float kCraftingWidth = 3.4f;

  platform::Handle<platform::Button> sellAllButton;
  platform::Handle<RichTextLabel> sellAllText;
  // Opens the set screen once crafting is unlocked.
  platform::Handle<EquipmentCraftingButtonScript> craftingButton;

  void Awake() override;
  void OnDestroy() override;

  const std::vector<EquipmentRow>& Rows() const { return rows_; }
  // Whether the item would give more than the one worn in its slot (an empty slot: any item).
  static bool IsHigher(EquipmentInfo& item);
  // The items the sell-all row salvages: unlocked, not worn, not pending.
  static std::vector<EquipmentInfo*> SellableItems();
  void Rebuild();
  // Asks first: how many items go for how many diamonds, or that there is nothing to sell.
  void SellAll();
  void OpenItem(std::int64_t uniqueID);
  // The sell-all question while it is open.
  platform::Handle<PanelScript> sellAllConfirm;
  void Equip(std::int64_t uniqueID);

 private:
  platform::RectTransform* Content() const;
  void BuildHeader();
  void TabOpened();
  std::vector<EquipmentRow> rows_;
  std::vector<platform::Handle<platform::Object>> rowObjects_;
  std::vector<platform::Connection> connections_;
};
