#pragma once
// The catalogue of the equipment sets and the way into crafting: five tabs by set kind, each
// grouped into featured sets, sets recommended for the worn slash's build, the rest and the
// completed ones. A set row shows its name, progress or that its bonuses are active, its three
// bonuses, its pieces and its craft button; a unique set's row shows its one piece with the bonus
// it gives worn and the permanent one. Above: the crafting power with its bar, the shards, a dot
// per tab with a newly completed set, and on the unique tab whether unique crafting is open.
#include <array>
#include <string>
#include <vector>

#include "equipment/EquipmentMetaData.h"
#include "equipment/EquipmentSetInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "ui/PanelScript.h"

class CraftableEquipmentSetUIScript;
class EquipmentSetCraftButton;
class EquipmentSetPieceSlot;
class EquipmentSortDropDownMenu;
namespace platform {
class Button;
class RectTransform;
class Sprite;
}  // namespace platform

// The build a slash item's primary bonus stands for; the numbers key the set document's
// recommendation ranks.
enum class EquipmentBuildType {
  None = 0,
  HeavenlyStrike = 1,
  Pet = 2,
  ClanShip = 3,
  ShadowClone = 4,
  Dagger = 5,
  GoldGun = 6
};

enum class EquipmentSortType { Recommended = 0, Alphabetical = 1, Chronological = 2 };

enum class EquipmentSetHeaderType {
  None = 0,
  New = 1,
  Recommended = 2,
  EquipRarity = 3,
  Completed = 4
};

// One section of a tab: its header's text (a text id, or a text already composed) and its sets.
struct EquipmentSetSection {
  EquipmentSetHeaderType kind = EquipmentSetHeaderType::None;
  std::string header;
  bool headerIsId = true;
  bool first = false;
  std::vector<EquipmentSet> sets;
};

class EquipmentSetListHeader : public platform::Component {
 public:
  platform::Handle<RichTextLabel> progressText;
  EquipmentSetHeaderType HeaderType = EquipmentSetHeaderType::None;
  std::string headerStringID = "EQUIPMENT_LIST_HEADER_NEW";
  float preferredHeight = 1;

  void Init(const std::string& text, bool isId, EquipmentSetHeaderType kind, bool isFirstHeader);
  void SetFirstHeader(bool first) { preferredHeight = first ? 0.5f : 1.0f; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // A text composed in the language of the moment is kept as it is on a language change.
  bool headerIsId_ = true;
  platform::Connection languageChanged_;
};

class EquipmentSetListItemBase : public platform::Component {
 public:
  EquipmentSet set = EquipmentSet::None;
  const EquipmentSetInfo* SetInfo() const;
};

class EquipmentSetListItem : public EquipmentSetListItemBase {
 public:
  static constexpr platform::Color BONUS_INACTIVE_COLOUR{0.35686275f, 0.35686275f, 0.42745098f, 1};

  platform::Handle<RichTextLabel> titleText, progressText, bonusText1, bonusText2, bonusText3;
  platform::Handle<CraftableEquipmentSetUIScript> craftableEquipmentSet;
  platform::Handle<EquipmentSetCraftButton> craftButton;
  platform::Handle<platform::Button> equipmentSetInfoButton;
  platform::Handle<platform::Sprite> notificationIcon;

  void Initialize(EquipmentSet setID);
  void UpdateText();
  void UpdateSetBonusText();
  void UpdateNotificationIcon();

  static EquipmentSetListItem* Build(platform::GameObject* parent, platform::Vector3 at);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  platform::Connection stageChanged_;
};

// A unique set is shown as its one piece: the bonus it gives worn (its primary bonus at the shop
// level and its unique enhancement) and the set's first bonus, which holds once it is complete.
class EquipmentUniqueListItem : public EquipmentSetListItemBase {
 public:
  static constexpr platform::Color BONUS_ACTIVE_COLOUR{0.73333335f, 0.73333335f, 0.73333335f, 1};
  static constexpr platform::Color INACTIVE_COLOUR_1{1, 1, 1, 178 / 255.0f};
  static constexpr platform::Color INACTIVE_COLOUR_2{1, 1, 1, 102 / 255.0f};
  platform::Handle<RichTextLabel> equipmentName, equipmentType, whenEquippedText, bonusText,
      permanentBonusText;
  platform::Handle<EquipmentSetPieceSlot> equipmentPiece;
  platform::Handle<platform::Button> equipmentInfoButton;
  platform::Handle<platform::Sprite> notificationIcon;
  const EquipmentMetaData* equipmentInfo = nullptr;

  void Initialize(EquipmentSet setID);
  void UpdateText();
  void UpdateNotificationIcon();

  static EquipmentUniqueListItem* Build(platform::GameObject* parent, platform::Vector3 at);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  platform::Connection stageChanged_;
};

class EquipmentSetPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EquipmentSetPanelPrefab";
  static constexpr int kTabs = 5;  // Unique, Mythic, Legendary, Rare, Event
  static constexpr float kBarWidth = 4.6f;
  static constexpr float kListWidth = 5.4f;
  static constexpr float kRowHeight = 2.0f;
  static constexpr float kUniqueRowHeight = 1.5f;

  platform::Handle<RichTextLabel> shardText, uniqueDescrText, equipmentRarityTitle, craftPowerTitle,
      craftPowerBarText;
  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::GameObject> uniqueEquipmentTierDesc;
  platform::Handle<platform::Sprite> craftPowerFillBar, headerIcon;
  std::array<platform::Handle<platform::RectTransform>, kTabs> content;
  std::array<platform::Handle<platform::Button>, kTabs> tabButton;
  std::array<platform::Handle<platform::Sprite>, kTabs> tabButtonSprite;
  std::array<platform::Handle<platform::GameObject>, kTabs> disabledLayer;
  std::array<platform::Handle<platform::Sprite>, kTabs> tabNotification;
  platform::Handle<platform::Component> scrollRect;  // the list's scroll view
  // The sort menu: recommended, by name, by document order.
  platform::Handle<EquipmentSortDropDownMenu> sortDropdown;

  void Initialize();
  void SetLocalizationText();
  void SetTab(EquipmentSetTab tab);
  void UpdateCraftingPower();
  void UpdateUniqueEquipmentText();
  void SetShardText(int amount);
  void UpdateNotifications();
  // The rows and headers a tab holds, in their order on screen.
  std::vector<platform::Component*> TabChildren(EquipmentSetTab tab) const;

  // The sections of a tab from its sets in document order, by the default order: sets whose
  // completion is still to be seen lead, featured sets, the build's best N incomplete sets, the
  // rest, and the completed sets last.
  static std::vector<EquipmentSetSection> BuildSections(EquipmentSetTab tab,
                                                        std::vector<const EquipmentSetInfo*> sets,
                                                        EquipmentBuildType build, int recommended);
  // The groups the recommended sort stands a tab's sets in: featured, recommended and completed
  // by build priority, the rest with unseen completions first, each then by document row. The
  // rest's group is always there, empty or not; a group is `first` where its header is short.
  static std::vector<EquipmentSetSection> DefaultOrder(std::vector<const EquipmentSetInfo*> sets,
                                                       EquipmentBuildType build, int recommended);
  static EquipmentBuildType GetBuildType();
  static int GetRecommendedEquipmentsByCategory(EquipmentSetTab tab);
  static EquipmentSetType SetTypeOf(EquipmentSetTab tab);
  // 2 is by document order, 1 by name, anything else recommended.
  static EquipmentSortType MapIndexToSelectionType(int index);
  static int MapSelectionTypeToIndex(EquipmentSortType type);
  void OnEquipSortChange(EquipmentSortType type);
  void SortAllLists();
  void SortList(EquipmentSetTab tab);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AddListItemToScrollList(std::vector<const EquipmentSetInfo*> sets, EquipmentSetTab tab);
  // Stands the shown members one under the other in this order; the rest are hidden.
  void Layout(EquipmentSetTab tab, const std::vector<platform::Component*>& order);
  std::array<std::vector<platform::Handle<platform::Component>>, kTabs> children_;
  std::vector<platform::Connection> connections_;
  platform::Connection stageChanged_;
};

namespace PanelFactory {
EquipmentSetPanelScript* CreateEquipmentSetPanel();
}  // namespace PanelFactory
