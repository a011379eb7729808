#pragma once
// The equipment tab: the sell-all row and the crafting button, five slot buttons showing the look
// worn in each slot, the count of items against the room, then one row per item of the selected
// slot: worn first, then locked, then by level and rarity. A row shows the item's icon, name,
// level and bonus, marks an item of the worn one's bonus that gives more ("Higher") and equips it
// from its button. The order holds while the tab is open (equipping or locking moves no row) and
// is renewed when items arrive or go, the slot changes or the tab is left; leaving marks the
// items seen.
#include <array>
#include <string>
#include <vector>

#include "equipment/EquipmentInfo.h"
#include "foundation/ZVDouble.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

class EquipmentCraftingButtonScript;
class PanelScript;
class RichTextLabel;
namespace platform {
class Button;
class RectTransform;
class Sprite;
}  // namespace platform

struct EquipmentRow {
  std::int64_t uniqueID = -1;
  bool higher = false;
  bool equipped = false;
  platform::Handle<platform::Button> equipButton;  // only on an item not worn
  platform::Handle<platform::Button> infoButton;   // opens the item's panel
  platform::Handle<RichTextLabel> label;           // name and level, rarity, main bonus
  platform::Handle<RichTextLabel> equippedText;    // "Equipped", on a worn item
  platform::Handle<RichTextLabel> transmorphText;  // on a worn item whose slot shows a look
  platform::Handle<platform::Sprite> lockedIcon;   // on a locked item
};
using EquipmentListItemScript = EquipmentRow;

class EquipmentTabScript final : public Singleton<EquipmentTabScript> {
 public:
  static constexpr float kRowHeight = 1.4f;
  static constexpr float kStatsLineHeight = 0.55f;
  static constexpr float kHeaderHeight = 1.6f;
  static constexpr float kCraftingWidth = 3.4f;
  static constexpr float kSlotsHeight = 1.5f;
  static constexpr float kCountHeight = 0.6f;

  platform::Handle<platform::Button> sellAllButton;
  platform::Handle<RichTextLabel> sellAllText;
  // Opens the set screen once crafting is unlocked.
  platform::Handle<EquipmentCraftingButtonScript> craftingButton;

  // One per category, Weapon to Slash; each shows the look worn there.
  std::array<platform::Handle<platform::Button>, 5> slotButtons;
  std::array<platform::Handle<platform::Sprite>, 5> slotIcons;
  platform::Handle<platform::GameObject> tabSpriteGO;  // the selection marker
  platform::Handle<RichTextLabel> equipmentCountText, noEquipmentDescText;
  // The stats block: the damage the worn Slash item boosts, and on the Hat slot the strongest
  // hero's.
  platform::Handle<platform::GameObject> statsParent, strongestHeroLine;
  platform::Handle<RichTextLabel> statsDisplayLabel, statsDisplayValue;
  platform::Handle<RichTextLabel> strongestHeroDisplayLabel, strongestHeroDisplayValue;
  EquipmentCategory selectedCategory = EquipmentCategory::Weapon;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The rows of the selected slot, top first.
  const std::vector<EquipmentRow>& Rows() const { return rows_; }
  // Marked "Higher": any item of a slot with nothing worn; else an unworn item of the worn one's
  // bonus type whose value is the best of the backpack's and more than the worn one's.
  static bool IsHigher(EquipmentInfo& item);
  // The backpack ascending by (worn weight + locked weight), then level times rarity, equal keys
  // in backpack order; the tab shows it from its end.
  static std::vector<EquipmentInfo*> GetSortedDisplayList();
  void SelectSlot(EquipmentCategory category);
  // The main damage source's label id and damage: the worn Slash item's primary bonus type
  // names it, tap damage otherwise.
  struct MainDamage {
    std::string labelID;
    ZVDouble value;
  };
  static MainDamage GetMainDamage();
  void RefreshMainDPSDamage(bool forceRefresh);
  void UpdateStrongestHeroDisplay();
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
  void TabLeft();
  void UpdateDisplayList();
  void UpdateSlotIcons();
  float StatsHeight() const;
  std::vector<std::int64_t> displayOrder_;  // top first
  std::string cachedMainLabel_;
  ZVDouble cachedMainValue_;
  bool wasOpen_ = false;
  std::vector<EquipmentRow> rows_;
  std::vector<platform::Handle<platform::Object>> rowObjects_;
  std::vector<platform::Connection> connections_;
};
// The tab is its scrolling list: the slots, the count and the rows.
using EquipmentScrollListScript = EquipmentTabScript;
