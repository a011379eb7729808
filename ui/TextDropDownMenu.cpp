/*
 * Keeps three things in step: the strings in itemList, the item objects in dropDownItems and the
 * selected index. UpdateList creates, places and labels the items, so it has to run after itemList
 * changes. A pick travels from the item's event through ItemSelected to Index, which clamps it and
 * lets SetSelectedItem update the label and notify listeners.
 */
#include "ui/TextDropDownMenu.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "platform/core/Log.h"
#include "platform/io/Templates.h"
#include "ui/UiMessageHooks.h"

void TextDropDownMenu::Awake() {
  // Starting entries go after any already in itemList, and startingIndex counts over the joined
  // list. The index is set before UpdateList because that call announces the selection.
  itemList.insert(itemList.end(), startingItemList.begin(), startingItemList.end());
  index = startingIndex;
  UpdateList();
}

void TextDropDownMenu::OnEnable() {
  if (platform::Button* button = dropDownButton.Get()) {
    buttonDown_ = button->onDown.Connect([this] { ExpandButtonPressed(); });
  }
}

void TextDropDownMenu::OnDisable() {
  buttonDown_.Disconnect();
}

void TextDropDownMenu::OnDestroy() {
  itemConnections_.clear();
}

void TextDropDownMenu::Index(int value) {
  int last = static_cast<int>(itemList.size()) - 1;
  // An empty list is handled apart because std::clamp needs its low bound not to exceed its high
  // one, and last would be -1. With 4 entries, 9 becomes 3 and -2 becomes 0.
  index = last < 0 ? 0 : std::clamp(value, 0, last);
  SetSelectedItem();
}

std::string TextDropDownMenu::SelectedItem() const {
  if (index < 0 || index >= static_cast<int>(itemList.size())) return "";
  return itemList[index];
}

platform::GameObject* TextDropDownMenu::SendMessageTarget() const {
  // The target counts just while there is a drop-down button; the setter likewise ignores calls
  // without one.
  return dropDownButton ? messageTarget_.Get() : nullptr;
}

void TextDropDownMenu::SendMessageTarget(platform::GameObject* target) {
  if (dropDownButton && messageTarget_.Get() != target) messageTarget_ = target;
}

void TextDropDownMenu::UpdateList() {
  // Surplus items are hidden, not destroyed, so a list that grows again reuses them. With 3
  // entries and 5 items, items 3 and 4 are hidden.
  for (size_t i = itemList.size(); i < dropDownItems.size(); ++i) {
    if (TextDropDownItem* item = dropDownItems[i].Get()) item->gameObject()->SetActive(false);
  }
  while (dropDownItems.size() < itemList.size()) {
    TextDropDownItem* item = CreateAnotherDropDownItem();
    if (item == nullptr) break;  // no template: the rest of the list cannot be shown
    dropDownItems.emplace_back(item);
  }
  LayoutItem* menuLayout = menuLayoutItem.Get();
  LayoutItem* templateLayout = templateLayoutItem.Get();
  for (size_t i = 0; i < itemList.size() && i < dropDownItems.size(); ++i) {
    TextDropDownItem* item = dropDownItems[i].Get();
    if (item == nullptr) continue;
    auto n = static_cast<float>(i);
    platform::Vector3 local = item->transform()->localPosition();
    // With both layouts, rows start at the menu's lower edge and step by the template's height: an
    // edge at -0.5 and a height of 0.4 put the third row at -0.5 - 0.4 * 2 = -1.3. Otherwise the
    // first row sits at -height and the step is the item's own height, which lines up when the
    // items are equally tall.
    if (menuLayout != nullptr && templateLayout != nullptr) {
      local.y =
          menuLayout->boundsMin.y - (templateLayout->boundsMax.y - templateLayout->boundsMin.y) * n;
    } else {
      local.y = -height - item->height * n;
    }
    item->transform()->SetLocalPosition(local);
    item->LabelText(itemList[i]);
    item->index = static_cast<int>(i);
  }
  // Listeners are notified on each update, even when the selection stays the same.
  SetSelectedItem();
  UpdateFonts();
}

TextDropDownItem* TextDropDownMenu::CreateAnotherDropDownItem() {
  platform::GameObject* copy = platform::Templates::Instantiate(dropDownItemTemplate, gameObject());
  TextDropDownItem* item = copy ? copy->GetComponent<TextDropDownItem>() : nullptr;
  // Covers both a failed instantiation and a copy lacking the component; such a copy is destroyed
  // so that it does not linger under the menu.
  if (item == nullptr) {
    platform::LogError("UI", "TextDropDownMenu " + gameObject()->name() + ": template " +
                                 dropDownItemTemplate + " makes no TextDropDownItem");
    if (copy != nullptr) platform::GameObject::Destroy(copy);
    return nullptr;
  }
  copy->SetName("DropDownItem");
  copy->SetActive(false);  // shown when the list opens
  // Connected once, at creation. Reused items keep this connection, so UpdateList must not connect
  // them again or one pick would be handled twice.
  itemConnections_.push_back(
      item->OnItemSelected.Connect([this](TextDropDownItem* picked) { ItemSelected(picked); }));
  if (UpDownHoverButton* hover = item->upDownHoverBtn.Get()) {
    itemConnections_.push_back(hover->OnToggleHover.Connect(
        [this](UpDownHoverButton* button) { DropDownItemHoverBtnToggle(button); }));
  }
  return item;
}

void TextDropDownMenu::SetSelectedItem() {
  // An index left beyond a shortened list falls back to the first entry, not the last as in Index:
  // with 2 entries, 4 becomes 0. With no entries the label is set to empty text.
  if (index < 0 || index >= static_cast<int>(itemList.size())) index = 0;
  if (RichTextLabel* label = selectedTextMesh.Get()) label->SetText(SelectedItem());
  // Index and label are already up to date here, so a listener can read SelectedItem.
  OnSelectedItemChange.Invoke();
  platform::GameObject* target = SendMessageTarget();
  if (target != nullptr && !SendMessageOnSelectedItemChangeMethodName.empty()) {
    UiMessageHooks::Get().sendMessage(target, SendMessageOnSelectedItemChangeMethodName, this);
  }
}

void TextDropDownMenu::ShowHideList(bool show) {
  // The smaller count leaves surplus items hidden and stops in time when the template could not
  // supply enough items.
  size_t count = std::min(itemList.size(), dropDownItems.size());
  for (size_t i = 0; i < count; ++i) {
    if (TextDropDownItem* item = dropDownItems[i].Get()) item->gameObject()->SetActive(show);
  }
}

void TextDropDownMenu::ExpandList() {
  isExpanded = true;
  ShowHideList(true);
  // Opens the list with the current selection highlighted.
  if (index >= 0 && index < static_cast<int>(dropDownItems.size())) {
    TextDropDownItem* item = dropDownItems[index].Get();
    if (UpDownHoverButton* hover = item ? item->upDownHoverBtn.Get() : nullptr) {
      hover->SetHoverState(true);
    }
  }
}

void TextDropDownMenu::CollapseList() {
  isExpanded = false;
  ShowHideList(false);
}

void TextDropDownMenu::ExpandButtonPressed() {
  if (isExpanded) {
    CollapseList();
  } else {
    ExpandList();
  }
}

void TextDropDownMenu::ItemSelected(TextDropDownItem* item) {
  // Collapsing first means that listeners called from Index find the list already closed.
  if (isExpanded) CollapseList();
  Index(item->index);
}

void TextDropDownMenu::DropDownItemHoverBtnToggle(UpDownHoverButton* button) {
  // Reacts just to a button turning its hover on. Buttons turned off below would return here at
  // once if they raised the event, so the handler cannot keep calling itself.
  if (button == nullptr || !button->isHoverState()) return;
  for (const auto& handle : dropDownItems) {
    TextDropDownItem* item = handle.Get();
    UpDownHoverButton* other = item ? item->upDownHoverBtn.Get() : nullptr;
    if (other != nullptr && other != button) other->SetHoverState(false);
  }
}

// Runs at the end of UpdateList so that newly created items get the font too. Without a
// localization model the labels keep the fonts they have.
void TextDropDownMenu::UpdateFonts() {
  LocalizationModel* localization = LocalizationModel::instance;
  if (localization == nullptr) return;
  if (RichTextLabel* label = selectedTextMesh.Get()) localization->SetFont(label, false, true);
  for (const auto& handle : dropDownItems) {
    TextDropDownItem* item = handle.Get();
    if (RichTextLabel* label = item ? item->label.Get() : nullptr) {
      localization->SetFont(label, false, true);
    }
  }
}
