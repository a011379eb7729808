#pragma once
// A drop-down list of text items: a button that shows the chosen item and, below it, a column
// of items that opens when the button goes down and closes when an item is picked or the button
// goes down again. Its steps are virtual so that a screen can lay out and show the list its own
// way. Item objects are made from a registered template and kept for reuse when the list
// shrinks.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/LayoutItem.h"
#include "ui/RichTextLabel.h"
#include "ui/TextDropDownItem.h"

class TextDropDownMenu : public platform::Component {
 public:
  platform::Handle<platform::Button> dropDownButton;
  platform::Handle<RichTextLabel> selectedTextMesh;
  float height = 0.5f;
  std::string dropDownItemTemplate = TextDropDownItem::kDefaultTemplate;
  std::vector<std::string> startingItemList;
  int startingIndex = 0;
  platform::Event<> OnSelectedItemChange;
  std::string SendMessageOnSelectedItemChangeMethodName;

  const std::vector<std::string>& ItemList() const { return itemList; }
  void ItemList(std::vector<std::string> items) { itemList = std::move(items); }
  int Index() const { return index; }
  // Clamped to the list, then applied.
  void Index(int value);
  std::string SelectedItem() const;
  platform::GameObject* SendMessageTarget() const;
  void SendMessageTarget(platform::GameObject* target);
  LayoutItem* MenuLayoutItem() const { return menuLayoutItem.Get(); }
  void MenuLayoutItem(LayoutItem* item) { menuLayoutItem = item; }
  LayoutItem* TemplateLayoutItem() const { return templateLayoutItem.Get(); }
  void TemplateLayoutItem(LayoutItem* item) { templateLayoutItem = item; }
  const std::vector<platform::Handle<TextDropDownItem>>& DropDownItems() const {
    return dropDownItems;
  }
  bool IsExpanded() const { return isExpanded; }

  virtual void UpdateList();
  virtual void SetSelectedItem();
  virtual void ShowHideList(bool show);
  void ExpandList();
  void CollapseList();
  void ExpandButtonPressed();
  // Null (logged) when the template cannot be made.
  TextDropDownItem* CreateAnotherDropDownItem();
  void UpdateFonts();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  std::vector<std::string> itemList;
  int index = 0;
  std::vector<platform::Handle<TextDropDownItem>> dropDownItems;
  bool isExpanded = false;
  platform::Handle<LayoutItem> menuLayoutItem;
  platform::Handle<LayoutItem> templateLayoutItem;

 private:
  void ItemSelected(TextDropDownItem* item);
  void DropDownItemHoverBtnToggle(UpDownHoverButton* button);

  platform::Handle<platform::GameObject> messageTarget_;
  platform::Connection buttonDown_;
  std::vector<platform::Connection> itemConnections_;
};
