#include "equipment/ui/EquipmentSortDropDownMenu.h"

#include <algorithm>
#include <cctype>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/EquipmentSetPanelScript.h"
#include "foundation/EnumNames.h"
#include "platform/gfx/Drawable.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/ScreenKit.h"
#include "ui/TextDropDownItem.h"
#include "ui/UpDownHoverButton.h"
#include "ui/ZVToolTransform.h"

namespace {

using platform::GameObject;

constexpr platform::Vector2 kItemSize{2.6f, 0.44f};
constexpr float kItemGap = 0.04f;

// An entry: a slate plate with the order's icon at its left and its name.
GameObject* BuildSortItem(GameObject* parent) {
  GameObject* root = GameObject::Create("DropDownItem", parent);
  root->AddComponent<platform::RectTransform>()->sizeDelta = kItemSize;
  ScreenKit::Box(root, "UICollection", "white", kItemSize, {0.22f, 0.24f, 0.34f, 1});
  root->AddComponent<platform::Button>();
  auto* item = root->AddComponent<TextDropDownItem>();
  item->height = kItemSize.y + kItemGap;
  item->upDownHoverBtn = root->AddComponent<UpDownHoverButton>();
  GameObject* icon = ScreenKit::Child(root, "Icon", {-kItemSize.x / 2 + 0.28f, 0, -0.02f});
  item->icon = ScreenKit::Box(icon, "HUDCollection", "Icon_EquipSort_Recommended", {0.34f, 0.34f},
                              platform::Color::White());
  item->label = ScreenKit::Text(root, "Label", {0.25f, 0, -0.02f}, {kItemSize.x - 0.7f, 0.36f}, 0.15f,
                                platform::TextAnchor::MiddleLeft);
  return root;
}

const platform::TemplateRegistration kSortItem(EquipmentSortDropDownMenu::kItemTemplate, &BuildSortItem);

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace

EquipmentSortType EquipmentSortDropDownMenu::MapIndexToSelectionType(int index) {
  if (index == 2) return EquipmentSortType::Chronological;
  if (index == 1) return EquipmentSortType::Alphabetical;
  return EquipmentSortType::Recommended;
}

int EquipmentSortDropDownMenu::MapSelectionTypeToIndex(EquipmentSortType type) {
  if (type == EquipmentSortType::Chronological) return 2;
  if (type == EquipmentSortType::Alphabetical) return 1;
  return 0;
}

namespace {
std::string_view SortName(EquipmentSortType type) {
  switch (type) {
    case EquipmentSortType::Alphabetical: return "Alphabetical";
    case EquipmentSortType::Chronological: return "Chronological";
    case EquipmentSortType::Recommended: break;
  }
  return "Recommended";
}
}  // namespace

std::string EquipmentSortDropDownMenu::MapSelectionTypeToLocString(EquipmentSortType type) {
  return LocalizationModel::GetLocalizedString("EQUIP_SORT_" + Upper(SortName(type)) + "_TYPE");
}

std::string EquipmentSortDropDownMenu::MapSelectionTypeToIcon(EquipmentSortType type) {
  return "Icon_EquipSort_" + std::string(SortName(type));
}

void EquipmentSortDropDownMenu::Awake() {
  const EquipmentModel* model = EquipmentModel::instance();
  startingIndex = MapSelectionTypeToIndex(MapIndexToSelectionType(model ? model->EquipSortSelectionType : 0));
  dropDownItemTemplate = kItemTemplate;
  if (startingItemList.empty()) {
    for (int i = 0; i < kEntries; ++i) startingItemList.push_back(MapSelectionTypeToLocString(MapIndexToSelectionType(i)));
  }
  TextDropDownMenu::Awake();
  if (LocalizationModel* localization = LocalizationModel::instance) {
    language_ = localization->LanguageChangedDelegate.Connect([this](Language) { UpdateLanguage(); });
  }
  if (platform::Button* close = largeMenuCloseButton.Get()) {
    closeClick_ = close->onClick.Connect([this] { OnCloseLargeMenuButtonClicked(); });
  }
  CollapseList();
}

void EquipmentSortDropDownMenu::Start() {
  UpdateLanguage();
}

void EquipmentSortDropDownMenu::OnDestroy() {
  TextDropDownMenu::OnDestroy();
  language_.Disconnect();
  closeClick_.Disconnect();
}

void EquipmentSortDropDownMenu::UpdateLanguage() {
  if (RichTextLabel* label = sortByLabel.Get()) label->SetText(LocalizationModel::GetLocalizedString("SORT_BY"));
  const size_t count = std::min(itemList.size(), dropDownItems.size());
  for (size_t i = 0; i < count; ++i) {
    itemList[i] = MapSelectionTypeToLocString(MapIndexToSelectionType(static_cast<int>(i)));
    if (TextDropDownItem* item = dropDownItems[i].Get()) item->LabelText(itemList[i]);
  }
  if (RichTextLabel* label = selectedTextMesh.Get()) label->SetText(SelectedItem());
  UpdateFonts();
}

void EquipmentSortDropDownMenu::UpdateList() {
  while (dropDownItems.size() < itemList.size()) {
    TextDropDownItem* item = CreateAnotherDropDownItem();
    if (item == nullptr) break;
    dropDownItems.emplace_back(item);
  }
  GameObject* list = dropdownList.Get();
  // The entries draw with the menu's button, whenever they are made.
  const platform::Drawable* face =
      dropDownButton ? dropDownButton->GetComponent<platform::Drawable>() : nullptr;
  for (size_t i = 0; i < itemList.size() && i < dropDownItems.size(); ++i) {
    TextDropDownItem* item = dropDownItems[i].Get();
    if (item == nullptr) continue;
    item->index = static_cast<int>(i);
    if (list != nullptr) item->transform()->SetParent(list->transform(), false);
    item->transform()->SetLocalPosition({0, -item->height * static_cast<float>(i), 0});
    item->gameObject()->SetActive(true);
    if (face != nullptr) {
      for (platform::Drawable* d : item->gameObject()->GetComponentsInChildren<platform::Drawable>(true)) {
        d->sortingOrder = face->sortingOrder;
      }
    }
    const EquipmentSortType type = MapIndexToSelectionType(static_cast<int>(i));
    item->LabelText(itemList[i]);
    item->SetIconEntry(MapSelectionTypeToIcon(type));
  }
  SetSelectedItem();
  UpdateFonts();
}

void EquipmentSortDropDownMenu::SetSelectedItem() {
  TextDropDownMenu::SetSelectedItem();
  const EquipmentSortType type = MapIndexToSelectionType(index);
  if (platform::Sprite* icon = selectionIcon.Get()) ZVTool::ChangeSprite(icon, MapSelectionTypeToIcon(type));
  if (EquipmentModel* model = EquipmentModel::instance()) model->EquipSortSelectionType = MapSelectionTypeToIndex(type);
}

void EquipmentSortDropDownMenu::ShowHideList(bool show) {
  if (GameObject* list = dropdownList.Get()) list->SetActive(show);
  if (platform::Button* close = largeMenuCloseButton.Get()) close->gameObject()->SetActive(show);
}

void EquipmentSortDropDownMenu::OnCloseLargeMenuButtonClicked() {
  if (isExpanded) CollapseList();
}
