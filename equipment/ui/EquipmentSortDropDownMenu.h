#pragma once
// The set screen's sort menu: a drop-down of the three orders, each entry an icon and its name.
// The button shows the chosen order's icon and name; while the list is open a clear button over
// the screen behind it closes it. The choice is kept in the equipment model for the session.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"
#include "ui/TextDropDownMenu.h"

enum class EquipmentSortType;

class EquipmentSortDropDownMenu : public TextDropDownMenu {
 public:
  static constexpr const char* kItemTemplate = "Prefabs/EquipmentSortDropDownItem";
  static constexpr int kEntries = 3;

  platform::Handle<platform::GameObject> dropdownList;
  platform::Handle<platform::Button> largeMenuCloseButton;
  platform::Handle<platform::Sprite> selectionIcon;
  platform::Handle<RichTextLabel> sortByLabel;

  // 2 is by document order, 1 by name, anything else recommended.
  static EquipmentSortType MapIndexToSelectionType(int index);
  static int MapSelectionTypeToIndex(EquipmentSortType type);
  static std::string MapSelectionTypeToLocString(EquipmentSortType type);
  static std::string MapSelectionTypeToIcon(EquipmentSortType type);

  void UpdateLanguage();
  void UpdateList() override;
  void SetSelectedItem() override;
  void ShowHideList(bool show) override;
  void OnCloseLargeMenuButtonClicked();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
  platform::Connection closeClick_;
};
