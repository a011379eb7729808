#include "equipment/ui/EquipmentTabScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "equipment/ui/EquipmentCraftingButtonScript.h"
#include "equipment/ui/EquipmentSalvagePanel.h"
#include "foundation/ZVConst.h"
#include "server/ServerVarsModel.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "ui/AlertPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

// Builds into the menu bar's equipment page and hears the model, so after both.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("EquipmentController", "MenuBar"),
                        EquipmentTabScript);

namespace {

constexpr float kWidth = 10.4f;

platform::RectTransform* Rect(const char* name, platform::GameObject* parent,
                              platform::Vector2 size, platform::Vector2 position) {
  auto* rect = platform::GameObject::Create(name, parent)->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = position;
  rect->gameObject()->SetLayer(parent->layer());
  return rect;
}

platform::Button* MakeButton(const char* name, platform::GameObject* parent, platform::Vector2 size,
                             platform::Vector2 position, const std::string& caption) {
  platform::RectTransform* rect = Rect(name, parent, size, position);
  auto* tint = rect->gameObject()->AddComponent<platform::Sprite>();
  tint->size = size;
  tint->color = {0.35f, 0.62f, 0.25f, 1};
  tint->showName = false;
  auto* button = rect->gameObject()->AddComponent<platform::Button>();
  button->hitSize = size;
  RichTextLabel* text = rect->gameObject()->AddComponent<RichTextLabel>();
  text->label()->size = {size.x - 0.1f, size.y - 0.1f};
  text->SetText(caption);
  return button;
}

}  // namespace

void EquipmentTabScript::Awake() {
  EquipmentModel* model = EquipmentModel::instance();
  if (model) {
    connections_.push_back(
        model->UpdatedBackpack.Connect([this](EquipmentAction action, EquipmentInfo*) {
          // Equipping or locking redraws the rows in place; items coming or going re-sort them.
          if (action == EquipmentAction::Add || action == EquipmentAction::Feed ||
              action == EquipmentAction::Init) {
            UpdateDisplayList();
          }
          UpdateSlotIcons();
          MenuBar* bar = MenuBar::instance();
          if (bar && bar->activeTab == Tab::TabEquipment) Rebuild();
        }));
    connections_.push_back(model->UpdatedLook.Connect(
        [this](EquipmentCategory, EquipmentID) { UpdateSlotIcons(); }));
  }
  if (MenuBar* bar = MenuBar::instance()) {
    connections_.push_back(bar->tabSwitchDelegate.Connect([this](Tab, Tab now) {
      if (now == Tab::TabEquipment) {
        TabOpened();
      } else if (wasOpen_) {
        TabLeft();
      }
    }));
  }
}

void EquipmentTabScript::OnDestroy() {
  connections_.clear();
}

platform::RectTransform* EquipmentTabScript::Content() const {
  MenuBar* bar = MenuBar::instance();
  return bar ? bar->GetTabContent(Tab::TabEquipment) : nullptr;
}

bool EquipmentTabScript::IsHigher(EquipmentInfo& item) {
  EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return false;
  EquipmentInfo* worn = model->GetEquippedInfo(item.Category());
  if (worn == nullptr) return true;
  if (item.Equipped()) return false;
  const BonusType type = worn->PrimaryBonus().Type;
  if (item.PrimaryBonus().Type != type) return false;
  // The best of the worn one's bonus type, the first of equal values.
  EquipmentInfo* best = nullptr;
  for (const auto& other : model->GetBackpackEquipment()) {
    if (other->Category() != item.Category() || other->PrimaryBonus().Type != type) continue;
    if (best == nullptr || other->PrimaryBonus().Bonus() > best->PrimaryBonus().Bonus()) {
      best = other.get();
    }
  }
  if (best == nullptr) return false;
  constexpr double kTolerance = 1e-5;
  const ZVDouble value = item.PrimaryBonus().Bonus();
  const ZVDouble top = best->PrimaryBonus().Bonus();
  return value > top || (ZVDouble::ApproxEquals(value, top, kTolerance) &&
                         !ZVDouble::ApproxEquals(worn->PrimaryBonus().Bonus(), top, kTolerance));
}

std::vector<EquipmentInfo*> EquipmentTabScript::GetSortedDisplayList() {
  std::vector<EquipmentInfo*> items;
  EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return items;
  for (const auto& item : model->GetBackpackEquipment()) items.push_back(item.get());
  auto first = [](EquipmentInfo* i) {
    return static_cast<double>(i->Equipped() ? ServerVarsModel::equipEquipmentSortWeight : 0) +
           ServerVarsModel::lockEquipmentSortWeight * (i->Locked ? 1.0 : 0.0);
  };
  auto second = [](EquipmentInfo* i) {
    return i->DisplayLevel() * static_cast<double>(EquipmentModel::RarityModifier(*i));
  };
  std::stable_sort(items.begin(), items.end(), [&](EquipmentInfo* a, EquipmentInfo* b) {
    if (first(a) != first(b)) return first(a) < first(b);
    return second(a) < second(b);
  });
  return items;
}

void EquipmentTabScript::UpdateDisplayList() {
  std::vector<EquipmentInfo*> sorted = GetSortedDisplayList();
  displayOrder_.clear();
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) displayOrder_.push_back((*it)->UniqueID);
}

void EquipmentTabScript::SelectSlot(EquipmentCategory category) {
  if (static_cast<int>(category) < 0 || static_cast<int>(category) >= 5) return;
  const bool changed = category != selectedCategory;
  selectedCategory = category;
  if (platform::GameObject* marker = tabSpriteGO.Get()) {
    if (platform::Button* button = slotButtons[static_cast<size_t>(category)].Get()) {
      const platform::Vector3 at = marker->transform()->localPosition();
      marker->transform()->SetLocalPosition(
          {button->transform()->parent()->localPosition().x, at.y, at.z});
    }
  }
  if (changed) UpdateDisplayList();
  Rebuild();
}

void EquipmentTabScript::UpdateSlotIcons() {
  EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return;
  for (size_t i = 0; i < slotIcons.size(); ++i) {
    platform::Sprite* icon = slotIcons[i].Get();
    if (icon == nullptr) continue;
    const auto category = static_cast<EquipmentCategory>(i);
    EquipmentID look = model->GetEquipmentLookFinal(category);
    if (EquipmentModel::IsDefaultID(look)) look = EquipmentID::None;
    icon->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"),
                    look == EquipmentID::None ? std::string(EnumName(category)) + "_None"
                                              : std::string(EnumName(look)));
  }
}

std::vector<EquipmentInfo*> EquipmentTabScript::SellableItems() {
  std::vector<EquipmentInfo*> out;
  EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return out;
  for (const auto& item : model->GetBackpackEquipment()) {
    if (item->IsFeedable()) out.push_back(item.get());
  }
  return out;
}

void EquipmentTabScript::TabOpened() {
  wasOpen_ = true;
  UpdateDisplayList();
  Rebuild();
}

void EquipmentTabScript::TabLeft() {
  wasOpen_ = false;
  if (EquipmentModel* model = EquipmentModel::instance()) {
    for (const auto& item : model->GetBackpackEquipment()) item->MarkAsSeen();
    for (EquipmentCategory c : {EquipmentCategory::Aura, EquipmentCategory::Weapon,
                                EquipmentCategory::Hat, EquipmentCategory::Suit,
                                EquipmentCategory::Slash}) {
      model->CallUpdateNewIcons(c);
    }
  }
  UpdateDisplayList();
}

void EquipmentTabScript::BuildHeader() {
  platform::RectTransform* content = Content();
  if (content == nullptr || sellAllButton.Get()) return;
  platform::Button* button =
      MakeButton("SellAllRow", content->gameObject(), {kWidth - kCraftingWidth - 0.2f,
                                                       kHeaderHeight - 0.2f},
                 {-(kCraftingWidth + 0.2f) / 2, -0.1f},
                 LocalizationModel::GetLocalizedString("SELL_ALL_EQUIPMENT_ROW_TITLE"));
  sellAllButton = button;
  sellAllText = button->gameObject()->GetComponent<RichTextLabel>();
  platform::Handle<EquipmentTabScript> self(this);
  connections_.push_back(button->onClick.Connect([self] {
    if (EquipmentTabScript* tab = self.Get()) tab->SellAll();
  }));
  const platform::Vector2 size{kCraftingWidth, kHeaderHeight - 0.2f};
  platform::RectTransform* crafting = Rect("CraftingRow", content->gameObject(), size,
                                           {(kWidth - kCraftingWidth) / 2, -0.1f});
  craftingButton =
      EquipmentCraftingButtonScript::Build(crafting->gameObject(), {0, -size.y / 2, -0.01f}, size);
  // The slot buttons, with the marker under the selected one.
  constexpr float slotWidth = kWidth / 5;
  platform::RectTransform* slots = Rect("EquippedEquipmentContainer", content->gameObject(),
                                        {kWidth, kSlotsHeight}, {0, -kHeaderHeight});
  platform::GameObject* marker =
      ScreenKit::Child(slots->gameObject(), "TabSprite", {0, -kSlotsHeight / 2, 0.01f});
  ScreenKit::Box(marker, "HUDCollection", "None", {slotWidth - 0.1f, kSlotsHeight - 0.1f},
                 {0.95f, 0.8f, 0.3f, 1});
  tabSpriteGO = marker;
  for (size_t i = 0; i < slotButtons.size(); ++i) {
    const auto category = static_cast<EquipmentCategory>(i);
    platform::GameObject* slot = ScreenKit::Child(
        slots->gameObject(), "Slot" + std::string(EnumName(category)),
        {(static_cast<float>(i) - 2.0f) * slotWidth, -kSlotsHeight / 2, 0});
    ScreenKit::Box(slot, "HUDCollection", "None", {slotWidth - 0.3f, kSlotsHeight - 0.3f},
                   {0.2f, 0.18f, 0.27f, 1});
    platform::GameObject* iconObject = ScreenKit::Child(slot, "Icon", {0, 0, -0.01f});
    slotIcons[i] = ScreenKit::Box(iconObject, "EquipmentCollection", "None", {1.0f, 1.0f},
                                  platform::Color::White());
    platform::Button* button = ScreenKit::HitArea(slot, {slotWidth - 0.1f, kSlotsHeight - 0.1f}, {0, 0});
    slotButtons[i] = button;
    connections_.push_back(button->onClick.Connect([self, category] {
      if (EquipmentTabScript* tab = self.Get()) tab->SelectSlot(category);
    }));
  }
  platform::RectTransform* count = Rect("EquipmentCount", content->gameObject(),
                                        {kWidth, kCountHeight}, {0, -kHeaderHeight - kSlotsHeight});
  equipmentCountText = ScreenKit::Text(count->gameObject(), "Text", {0, -kCountHeight / 2, 0},
                                       {kWidth - 0.2f, kCountHeight - 0.1f}, 0.3f,
                                       platform::TextAnchor::MiddleRight);
  noEquipmentDescText = ScreenKit::Text(count->gameObject(), "NoEquipment",
                                        {0, -kCountHeight - 0.6f, 0}, {kWidth - 0.4f, 1.0f}, 0.34f,
                                        platform::TextAnchor::MiddleCenter);
  UpdateSlotIcons();
  if (platform::Button* first = slotButtons[static_cast<size_t>(selectedCategory)].Get()) {
    const platform::Vector3 at = marker->transform()->localPosition();
    marker->transform()->SetLocalPosition({first->transform()->parent()->localPosition().x, at.y, at.z});
  }
}

void EquipmentTabScript::Rebuild() {
  platform::RectTransform* content = Content();
  EquipmentModel* model = EquipmentModel::instance();
  if (content == nullptr || model == nullptr) return;
  BuildHeader();
  for (auto& handle : rowObjects_) {
    if (platform::Object* o = handle.Get()) {
      if (auto* go = dynamic_cast<platform::GameObject*>(o)) platform::GameObject::Destroy(go);
    }
  }
  rowObjects_.clear();
  rows_.clear();
  if (displayOrder_.empty()) UpdateDisplayList();
  // The order kept, with anything not in it yet at the end; only the selected slot, and no more
  // rows than the backpack has room.
  std::vector<EquipmentInfo*> items;
  std::vector<std::int64_t> shown;
  for (std::int64_t id : displayOrder_) {
    EquipmentInfo* item = model->GetBackpackInfoFromUniqueID(id);
    if (item != nullptr) shown.push_back(id);
  }
  for (const auto& item : model->GetBackpackEquipment()) {
    if (std::find(shown.begin(), shown.end(), item->UniqueID) == shown.end()) {
      shown.push_back(item->UniqueID);
    }
  }
  const size_t rowsMax = static_cast<size_t>(std::max(0, ServerVarsModel::maxEquipmentSlots));
  if (shown.size() > rowsMax) shown.resize(rowsMax);
  for (std::int64_t id : shown) {
    EquipmentInfo* item = model->GetBackpackInfoFromUniqueID(id);
    if (item != nullptr && item->ID != EquipmentID::None && item->Category() == selectedCategory) {
      items.push_back(item);
    }
  }
  if (RichTextLabel* text = sellAllText.Get()) {
    text->SetText(LocalizationModel::GetLocalizedString("SELL_ALL_EQUIPMENT_ROW_TITLE") + " (" +
                  std::to_string(SellableItems().size()) + ")");
  }
  if (RichTextLabel* text = equipmentCountText.Get()) {
    text->SetText(std::to_string(model->GetBackpackEquipment().size()) + " / " +
                  std::to_string(ServerVarsModel::maxEquipmentSlots) + " <color=#9E9E9E>" +
                  LocalizationModel::GetLocalizedString("EQUIPMENT") + "</color>");
  }
  if (RichTextLabel* text = noEquipmentDescText.Get()) {
    text->gameObject()->SetActive(items.empty());
    std::string line = LocalizationModel::GetLocalizedString("NO_EQUIPMENT_TEXT");
    const std::string name = LocalizationModel::GetLocalizedString(EnumName(selectedCategory));
    if (const size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, name);
    text->SetText(line);
  }
  if (platform::Button* button = sellAllButton.Get()) button->gameObject()->SetActive(!items.empty());
  float y = -kHeaderHeight - kSlotsHeight - kCountHeight;
  for (EquipmentInfo* item : items) {
    platform::RectTransform* rect =
        Rect("EquipmentRow", content->gameObject(), {kWidth, kRowHeight}, {0, y});
    y -= kRowHeight;
    rowObjects_.emplace_back(rect->gameObject());
    platform::RectTransform* iconRect =
        Rect("Icon", rect->gameObject(), {1, 1}, {-kWidth / 2 + 0.7f, -0.1f});
    auto* icon = iconRect->gameObject()->AddComponent<platform::Sprite>();
    icon->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"), EnumName(item->ID));
    icon->size = {1, 1};
    icon->showName = false;
    EquipmentRow row;
    row.uniqueID = item->UniqueID;
    row.equipped = item->Equipped();
    row.higher = IsHigher(*item);
    platform::RectTransform* labelRect =
        Rect("Label", rect->gameObject(), {kWidth - 4.2f, kRowHeight}, {-0.4f, 0});
    RichTextLabel* label = labelRect->gameObject()->AddComponent<RichTextLabel>();
    label->label()->size = {kWidth - 4.2f, kRowHeight - 0.1f};
    // Name and level, then the main bonus, with the up arrow on an item marked Higher.
    std::string text = model->GetEquipmentTitleString(item->ID, true) + " <#B7B7B7>" +
                     EquipmentModel::GetDisplayLevelString(item->Level) + "</color>";
    if (item->Locked) text += " " + LocalizationModel::GetLocalizedString("LOCKED");
    if (const BonusModel* bonuses = BonusModel::instance()) {
      text += "\n" + bonuses->GetBonusDisplayString(item->PrimaryBonus().Bonus(),
                                                    item->PrimaryBonus().Type, "");
    }
    if (row.higher) text += "<sprite name=green_up_arrow>";
    label->SetText(text);
    row.label = label;
    // An icon per enhancement, and the new mark.
    int shown = 0;
    for (const EquipmentBonus& bonus : item->SecondaryBonuses()) {
      if (bonus.Type == BonusType::None || shown == 3) continue;
      platform::GameObject* icon = ScreenKit::Child(
          rect->gameObject(), "EnhancementIcon" + std::to_string(shown + 1),
          {kWidth / 2 - 3.0f + 0.35f * static_cast<float>(shown), -kRowHeight + 0.25f, -0.01f});
      ScreenKit::Box(icon, "HUDCollection", std::string(EnumName(bonus.Type)).c_str(),
                     {0.3f, 0.3f}, platform::Color::White());
      ++shown;
    }
    if (item->IsNew) {
      platform::GameObject* mark =
          ScreenKit::Child(rect->gameObject(), "NewIcon", {-kWidth / 2 + 0.25f, -0.25f, -0.02f});
      ScreenKit::Box(mark, "HUDCollection", "NotificationIcon", {0.3f, 0.3f},
                     platform::Color::White());
    }
    if (!row.equipped) {
      platform::Button* equip =
          MakeButton("EquipButton", rect->gameObject(), {2.2f, kRowHeight - 0.2f},
                     {kWidth / 2 - 1.2f, -0.1f}, LocalizationModel::GetLocalizedString("EQUIP"));
      row.equipButton = equip;
      platform::Handle<EquipmentTabScript> self(this);
      const std::int64_t id = item->UniqueID;
      connections_.push_back(equip->onClick.Connect([self, id] {
        if (EquipmentTabScript* tab = self.Get()) tab->Equip(id);
      }));
    }
    {
      platform::Button* info = ScreenKit::HitArea(rect->gameObject(), {kWidth - 3.4f, kRowHeight},
                                                  {-1.7f, -kRowHeight / 2});
      row.infoButton = info;
      platform::Handle<EquipmentTabScript> self(this);
      const std::int64_t id = item->UniqueID;
      connections_.push_back(info->onClick.Connect([self, id] {
        if (EquipmentTabScript* tab = self.Get()) tab->OpenItem(id);
      }));
    }
    rows_.push_back(row);
  }
  content->sizeDelta = {content->sizeDelta.x, -y};
}

void EquipmentTabScript::SellAll() {
  PanelModel* panels = PanelModel::instance();
  if (panels == nullptr) return;
  std::vector<std::int64_t> ids;
  int price = 0;
  for (EquipmentInfo* item : SellableItems()) {
    ids.push_back(item->UniqueID);
    price += item->GetDiamondsForFeeding();
  }
  const std::string title = std::string(ZVConst::COLORHEX_LEGENDARY) +
                            LocalizationModel::GetLocalizedString("SELL_ALL_EQUIPMENT_TITLE") +
                            "</color>";
  if (ids.empty()) {
    sellAllConfirm = panels->CreateSmallConfirmationPanel(
        title, "SELL_ALL_NO_EQUIPMENT_AVAILABLE_DESC", {}, {}, true);
    return;
  }
  const std::string sprite =
      ZVConst::IsInChallengeMode() ? "<sprite name=diamond_ct>" : "<sprite name=diamond>";
  // The numbers are kept, not the items: a sync may replace the backpack while it asks.
  AlertPanelScript* ask = panels->CreateSmallConfirmationPanel(
      title,
      LocalizationModel::GetLocalizedStringFormat("SELL_ALL_EQUIPMENT_DESC",
                                                  static_cast<int>(ids.size()), price, sprite),
      [ids](PanelScript*) {
        EquipmentController* controller = EquipmentController::instance();
        EquipmentModel* model = EquipmentModel::instance();
        if (!controller || !model) return;
        std::vector<EquipmentInfo*> items;
        for (std::int64_t id : ids) {
          if (EquipmentInfo* item = model->GetBackpackInfoFromUniqueID(id)) items.push_back(item);
        }
        controller->FeedMultipleEquipment(items);
      });
  if (ask) ask->SetYesButtonText("SELL_ALL");
  sellAllConfirm = ask;
}

void EquipmentTabScript::OpenItem(std::int64_t uniqueID) {
  EquipmentModel* model = EquipmentModel::instance();
  EquipmentInfo* item = model ? model->GetBackpackInfoFromUniqueID(uniqueID) : nullptr;
  if (item != nullptr) PanelFactory::CreateEquipmentSalvagePanel(item);
}

void EquipmentTabScript::Equip(std::int64_t uniqueID) {
  EquipmentController* controller = EquipmentController::instance();
  EquipmentModel* model = EquipmentModel::instance();
  if (!controller || !model || controller->isProcessingEquipmentChange) return;
  if (EquipmentInfo* item = model->GetBackpackInfoFromUniqueID(uniqueID)) {
    controller->EquipEquipment(std::vector<EquipmentInfo*>{item});
  }
}
