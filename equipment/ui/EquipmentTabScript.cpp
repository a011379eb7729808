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

double Worth(EquipmentInfo& item) {
  return static_cast<double>(item.PrimaryBonus().Bonus());
}

}  // namespace

void EquipmentTabScript::Awake() {
  EquipmentModel* model = EquipmentModel::instance();
  if (model) {
    connections_.push_back(model->UpdatedBackpack.Connect([this](EquipmentAction, EquipmentInfo*) {
      MenuBar* bar = MenuBar::instance();
      if (bar && bar->activeTab == Tab::TabEquipment) Rebuild();
    }));
  }
  if (MenuBar* bar = MenuBar::instance()) {
    connections_.push_back(bar->tabSwitchDelegate.Connect([this](Tab, Tab now) {
      if (now == Tab::TabEquipment) TabOpened();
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
  if (model == nullptr || item.Equipped()) return false;
  EquipmentInfo* worn = model->GetEquippedInfo(item.Category());
  return worn == nullptr || Worth(item) > Worth(*worn);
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
  if (EquipmentModel* model = EquipmentModel::instance()) {
    for (const auto& item : model->GetBackpackEquipment()) item->MarkAsSeen();
    for (EquipmentCategory c : EquipmentModel::Categories) model->CallUpdateNewIcons(c);
  }
  Rebuild();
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
  std::vector<EquipmentInfo*> items;
  for (const auto& item : model->GetBackpackEquipment()) items.push_back(item.get());
  // By slot, then the best first.
  std::stable_sort(items.begin(), items.end(), [](EquipmentInfo* a, EquipmentInfo* b) {
    if (a->Category() != b->Category()) return a->Category() < b->Category();
    return Worth(*a) > Worth(*b);
  });
  if (RichTextLabel* text = sellAllText.Get()) {
    text->SetText(LocalizationModel::GetLocalizedString("SELL_ALL_EQUIPMENT_ROW_TITLE") + " (" +
                  std::to_string(SellableItems().size()) + ")");
  }
  float y = -kHeaderHeight;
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
    std::string text = model->GetEquipmentTitleString(item->ID, true) + " " +
                       EquipmentModel::GetDisplayLevelString(item->Level);
    if (row.higher) text += " <#A7E400>Higher</color>";
    if (item->Locked) text += " " + LocalizationModel::GetLocalizedString("LOCKED");
    label->SetText(text);
    row.label = label;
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
