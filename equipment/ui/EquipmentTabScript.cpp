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
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "equipment/ui/EquipmentCraftingButtonScript.h"
#include "equipment/ui/EquipmentSalvagePanel.h"
#include "foundation/ZVConst.h"
#include "server/ServerVarsModel.h"
#include "player/bonus/BonusModel.h"
#include "battle/swordmaster/PlayerController.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "skills/active/ActiveSkillModel.h"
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

// A box whose top centre stands at `position` below its parent's top; its pivot is its centre,
// where its sprites draw, so that its sprite, its hit area and its text share one box.
platform::RectTransform* Centred(const char* name, platform::GameObject* parent,
                                 platform::Vector2 size, platform::Vector2 position) {
  platform::RectTransform* rect = Rect(name, parent, size, {position.x, position.y - size.y / 2});
  rect->pivot = {0.5f, 0.5f};
  return rect;
}

RichTextLabel* CentredText(const char* name, platform::GameObject* parent, platform::Vector2 size,
                           platform::Vector2 position, platform::TextAnchor alignment) {
  RichTextLabel* text =
      Centred(name, parent, size, position)->gameObject()->AddComponent<RichTextLabel>();
  platform::Label* label = text->label();
  label->size = {size.x - 0.1f, size.y - 0.05f};
  label->alignment = alignment;
  label->enableAutoSizing = true;
  label->fontSizeMin = 0.14f;
  label->fontSizeMax = 0.3f;
  return text;
}

platform::Button* MakeButton(const char* name, platform::GameObject* parent, platform::Vector2 size,
                             platform::Vector2 position, const std::string& caption) {
  platform::RectTransform* rect = Centred(name, parent, size, position);
  // The interface's button face in the button's colour.
  auto* tint = rect->gameObject()->AddComponent<platform::Sprite>();
  tint->SetSprite(platform::SpriteCollection::Get("UICollection"), "buttonTint");
  tint->sliceFrame = true;
  tint->size = size;
  tint->color = {0.35f, 0.62f, 0.25f, 1};
  tint->showName = false;
  auto* button = rect->gameObject()->AddComponent<platform::Button>();
  button->hitSize = size;
  RichTextLabel* text = rect->gameObject()->AddComponent<RichTextLabel>();
  text->label()->size = {size.x - 0.1f, size.y - 0.1f};
  // Clear of the face's ends (the box is the row's rectangle), a long caption shrinking there.
  const float end = size.y * 0.3f + size.x * 0.03f;
  text->label()->margin.left = text->label()->margin.right = end;
  text->label()->fontSizeMax = text->label()->fontSize;
  text->label()->fontSizeMin = 0.1f;
  text->label()->enableAutoSizing = true;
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

void EquipmentTabScript::Start() {
  // The stats block follows the damage: polled, redrawn only when it changed.
  InvokeRepeating("RefreshDPSDisplay", 0, 0.25f, [this] {
    MenuBar* bar = MenuBar::instance();
    if (bar && bar->activeTab == Tab::TabEquipment) RefreshMainDPSDamage(false);
  });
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
  ScreenKit::Box(marker, "UICollection", "white", {slotWidth - 0.1f, kSlotsHeight - 0.1f},
                 {0.95f, 0.8f, 0.3f, 1});
  tabSpriteGO = marker;
  for (size_t i = 0; i < slotButtons.size(); ++i) {
    const auto category = static_cast<EquipmentCategory>(i);
    platform::GameObject* slot = ScreenKit::Child(
        slots->gameObject(), "Slot" + std::string(EnumName(category)),
        {(static_cast<float>(i) - 2.0f) * slotWidth, -kSlotsHeight / 2, 0});
    ScreenKit::Box(slot, "UICollection", "white", {slotWidth - 0.3f, kSlotsHeight - 0.3f},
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
  // The stats block under the count: the main damage line, and the strongest hero's on Hat.
  platform::RectTransform* stats =
      Rect("StatsParent", content->gameObject(), {kWidth, 2 * kStatsLineHeight + 0.1f},
           {0, -kHeaderHeight - kSlotsHeight - kCountHeight});
  statsParent = stats->gameObject();
  platform::GameObject* statsBack =
      Centred("Background", stats->gameObject(), {kWidth - 0.1f, 2 * kStatsLineHeight}, {0, 0})
          ->gameObject();
  ScreenKit::Box(statsBack, "UICollection", "white", {kWidth - 0.1f, 2 * kStatsLineHeight},
                 {0.2f, 0.19f, 0.29f, 1});
  auto line = [&](const char* name, float top, platform::Handle<RichTextLabel>& label,
                  platform::Handle<RichTextLabel>& value) {
    platform::GameObject* holder =
        Centred(name, stats->gameObject(), {kWidth, kStatsLineHeight}, {0, top})->gameObject();
    label = CentredText("Label", holder, {kWidth * 0.62f, kStatsLineHeight}, {-kWidth * 0.17f, 0},
                        platform::TextAnchor::MiddleLeft);
    value = CentredText("Value", holder, {kWidth * 0.34f, kStatsLineHeight}, {kWidth * 0.31f, 0},
                        platform::TextAnchor::MiddleRight);
    return holder;
  };
  line("MainDamage", 0, statsDisplayLabel, statsDisplayValue);
  strongestHeroLine = line("StrongestHero", -kStatsLineHeight, strongestHeroDisplayLabel,
                           strongestHeroDisplayValue);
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
  if (platform::GameObject* strongest = strongestHeroLine.Get()) {
    strongest->SetActive(selectedCategory == EquipmentCategory::Hat);
  }
  RefreshMainDPSDamage(true);
  float y = -kHeaderHeight - kSlotsHeight - kCountHeight - StatsHeight();
  const platform::Color equippedColor{0.3f, 0.26f, 0.46f, 1};
  const platform::Color nonEquippedColor{0.16f, 0.15f, 0.23f, 1};
  for (EquipmentInfo* item : items) {
    platform::RectTransform* rect =
        Centred("EquipmentRow", content->gameObject(), {kWidth, kRowHeight}, {0, y});
    y -= kRowHeight;
    rowObjects_.emplace_back(rect->gameObject());
    platform::GameObject* go = rect->gameObject();
    EquipmentRow row;
    row.uniqueID = item->UniqueID;
    row.equipped = item->Equipped();
    row.higher = IsHigher(*item);
    // Positions below are from the row's top, as the boxes are placed.
    auto* background = go->AddComponent<platform::Sprite>();
    background->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    background->size = {kWidth - 0.1f, kRowHeight - 0.08f};
    background->color = row.equipped ? equippedColor : nonEquippedColor;
    background->showName = false;
    auto* icon = Centred("Icon", go, {1.1f, 1.1f}, {-kWidth / 2 + 0.75f, -0.15f})
                     ->gameObject()
                     ->AddComponent<platform::Sprite>();
    icon->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"), EnumName(item->ID));
    icon->size = {1.1f, 1.1f};
    icon->showName = false;
    if (item->Locked) {
      auto* lock = Centred("LockedIcon", go, {0.4f, 0.4f}, {-kWidth / 2 + 1.15f, -0.9f})
                       ->gameObject()
                       ->AddComponent<platform::Sprite>();
      lock->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "EquipmentInfoLock");
      lock->size = {0.4f, 0.4f};
      lock->showName = false;
      row.lockedIcon = lock;
    }
    // Name and level, rarity, then the main bonus with the up arrow on an item marked Higher;
    // the three lines shrink to the row rather than run into the next one.
    std::string text = model->GetEquipmentTitleString(item->ID, true) + " <#B7B7B7>" +
                       EquipmentModel::GetDisplayLevelString(item->Level) + "</color>";
    const std::string rarity = model->GetEquipmentRarityString(item->ID, true);
    if (!rarity.empty()) text += "\n" + rarity;
    if (const BonusModel* bonuses = BonusModel::instance()) {
      text += "\n" + bonuses->GetBonusDisplayString(item->PrimaryBonus().Bonus(),
                                                    item->PrimaryBonus().Type, "");
    }
    if (row.higher) text += "<sprite name=green_up_arrow>";
    RichTextLabel* label = CentredText("Label", go, {kWidth - 4.9f, kRowHeight - 0.1f},
                                       {-1.2f, -0.05f}, platform::TextAnchor::MiddleLeft);
    label->SetText(text);
    row.label = label;
    // An icon per enhancement, in a column beside the texts, and the new mark.
    int shown = 0;
    for (const EquipmentBonus& bonus : item->SecondaryBonuses()) {
      if (bonus.Type == BonusType::None || shown == 3) continue;
      auto* mark = Centred(("EnhancementIcon" + std::to_string(shown + 1)).c_str(), go,
                           {0.34f, 0.34f}, {1.75f, -0.15f - 0.38f * static_cast<float>(shown)})
                       ->gameObject()
                       ->AddComponent<platform::Sprite>();
      mark->SetSprite(platform::SpriteCollection::Get("HUDCollection"), EnumName(bonus.Type));
      mark->size = {0.34f, 0.34f};
      mark->showName = false;
      ++shown;
    }
    if (item->IsNew) {
      auto* mark = Centred("NewIcon", go, {0.32f, 0.32f}, {-kWidth / 2 + 0.3f, -0.1f})
                       ->gameObject()
                       ->AddComponent<platform::Sprite>();
      mark->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "NotificationIcon");
      mark->size = {0.32f, 0.32f};
      mark->showName = false;
    }
    platform::Handle<EquipmentTabScript> self(this);
    const std::int64_t id = item->UniqueID;
    if (row.equipped) {
      // Worn: "Equipped" where the equip button stands, and the look mark under it when the
      // slot shows a chosen look instead.
      const bool transmorph = model->IsTransmorphEnabled(item->Category());
      RichTextLabel* equipped =
          CentredText("EquippedText", go, {2.2f, transmorph ? 0.6f : kRowHeight - 0.2f},
                      {kWidth / 2 - 1.2f, transmorph ? -0.25f : -0.1f},
                      platform::TextAnchor::MiddleCenter);
      equipped->SetText(LocalizationModel::GetLocalizedString("EQUIPPED"));
      row.equippedText = equipped;
      if (transmorph) {
        RichTextLabel* look = CentredText("TransmorphText", go, {2.2f, 0.45f},
                                          {kWidth / 2 - 1.2f, -0.85f},
                                          platform::TextAnchor::MiddleCenter);
        look->SetText("<#B9A7F0>" + LocalizationModel::GetLocalizedString("EQUIPMENT_TRANSMORPHED") +
                      "</color>");
        row.transmorphText = look;
      }
    } else {
      platform::Button* equip =
          MakeButton("EquipButton", go, {2.2f, kRowHeight - 0.3f}, {kWidth / 2 - 1.2f, -0.15f},
                     LocalizationModel::GetLocalizedString("EQUIP"));
      row.equipButton = equip;
      connections_.push_back(equip->onClick.Connect([self, id] {
        if (EquipmentTabScript* tab = self.Get()) tab->Equip(id);
      }));
    }
    platform::Button* info = MakeButton("InfoButton", go, {0.7f, 0.7f},
                                        {kWidth / 2 - 2.75f, -(kRowHeight - 0.7f) / 2}, "i");
    if (platform::Sprite* tint = info->gameObject()->GetComponent<platform::Sprite>()) {
      tint->color = {0.3f, 0.3f, 0.4f, 1};
    }
    row.infoButton = info;
    connections_.push_back(info->onClick.Connect([self, id] {
      if (EquipmentTabScript* tab = self.Get()) tab->OpenItem(id);
    }));
    rows_.push_back(row);
  }
  content->sizeDelta = {content->sizeDelta.x, -y};
}

float EquipmentTabScript::StatsHeight() const {
  const bool hat = selectedCategory == EquipmentCategory::Hat;
  return (hat ? 2 : 1) * kStatsLineHeight + 0.1f;
}

EquipmentTabScript::MainDamage EquipmentTabScript::GetMainDamage() {
  EquipmentModel* model = EquipmentModel::instance();
  EquipmentInfo* slash = model ? model->GetEquippedInfo(EquipmentCategory::Slash) : nullptr;
  const BonusType type = slash ? slash->PrimaryBonus().Type : BonusType::None;
  const PlayerController* player = PlayerController::instance();
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  switch (type) {
    case BonusType::ClanShipDamage:
      if (hooks.hasClan() || ZVConst::IsInChallengeMode()) {
        return {"CLAN_SHIP_DAMAGE", hooks.clanShipAttackDamage()};
      }
      break;
    case BonusType::ShadowCloneSkillAmount:
      if (player != nullptr) {
        ZVDouble damage = player->GetCachedShadowCloneDamage(true);
        const ActiveSkillModel* skills = ActiveSkillModel::instance();
        if (static_cast<double>(damage) == 0 && skills && skills->GetCloneAttackRate() > 0) {
          damage = player->GetShadowCloneDPS(true) / ZVDouble(skills->GetCloneAttackRate());
        }
        return {"SHADOW_CLONE_DAMAGE", damage};
      }
      break;
    case BonusType::PetDamage:
      if (hooks.startedGivingPets()) return {"PET_DAMAGE", hooks.petDamage()};
      break;
    case BonusType::BurstDamageSkillAmount:
      if (player) return {"HEAVENLY_STRIKE_DAMAGE", player->GetHeavenlyStrikeDamage(true)};
      break;
    case BonusType::UltraDaggerDamage:
      if (player) return {"DAGGER_DAMAGE", player->GetDaggerDamage(0, false)};
      break;
    case BonusType::GoldGunDamage:
      if (player) return {"GOLD_GUN_DAMAGE", player->GetGoldGunDamage()};
      break;
    default:
      break;
  }
  const PlayerModel* playerModel = PlayerModel::instance();
  return {"TAP_DAMAGE", playerModel ? playerModel->damage().GetBaseTapDPS() : ZVDouble()};
}

void EquipmentTabScript::RefreshMainDPSDamage(bool forceRefresh) {
  const EquipmentController* controller = EquipmentController::instance();
  if (!forceRefresh && controller && controller->isProcessingEquipmentChange) return;
  const MainDamage main = GetMainDamage();
  if (!forceRefresh && main.labelID == cachedMainLabel_ && main.value == cachedMainValue_) return;
  cachedMainLabel_ = main.labelID;
  cachedMainValue_ = main.value;
  if (RichTextLabel* label = statsDisplayLabel.Get()) {
    label->SetText(std::string(ZVConst::COLORHEX_BLUE_31) +
                   LocalizationModel::GetLocalizedString("EQUIPMENT_STATS_MAIN_DPS") +
                   ":</color> " + LocalizationModel::GetLocalizedString(main.labelID));
  }
  if (RichTextLabel* value = statsDisplayValue.Get()) {
    value->SetText(std::string(ZVConst::COLORHEX_BLUE_31) +
                   ZVTool::ShowDoubleInShortString(main.value) + "</color>");
  }
  if (selectedCategory == EquipmentCategory::Hat) UpdateStrongestHeroDisplay();
}

void EquipmentTabScript::UpdateStrongestHeroDisplay() {
  const EquipmentController* controller = EquipmentController::instance();
  if (controller && controller->isProcessingEquipmentChange) return;
  const HelperModel* heroes = HelperModel::instance();
  HelperInfo* hero = heroes ? heroes->GetCurrentHighestHelperDPSInfo() : nullptr;
  std::string line = std::string(ZVConst::COLORHEX_BLUE_31) +
                     LocalizationModel::GetLocalizedString("STRONGEST_HERO_STAT") + ":</color> ";
  std::string value = "0";
  if (hero != nullptr) {
    line += LocalizationModel::GetLocalizedString("HELPERNAME_" + std::string(EnumName(hero->ID)));
    const std::string classIcon = HelperModel::GetHelperClassTypeIcon(*hero);
    const std::string physicalIcon = HelperModel::GetHelperPhysicalTypeIcon(*hero);
    line += " " + classIcon + physicalIcon;
    value = ZVTool::ShowDoubleInShortString(heroes->GetHelperDPSWithoutHelmetBonuses(*hero));
  } else {
    line += LocalizationModel::GetLocalizedString("NONE");
  }
  if (RichTextLabel* label = strongestHeroDisplayLabel.Get()) label->SetText(line);
  if (RichTextLabel* text = strongestHeroDisplayValue.Get()) {
    text->SetText(std::string(ZVConst::COLORHEX_BLUE_31) + value + "</color>");
  }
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
