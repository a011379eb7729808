/*
 * Lets the player pick, for each equipment category, a look and a switch that decides whether that
 * look or the worn item is displayed. Edits wait in two maps laid over EquipmentModel;
 * GetLookSelected and IsTransmorphEnabled ask the map first and the model second. Init dresses the
 * preview and opens a tab, which fills the grid; taps then change the maps, redraw the controls
 * and dress the figure again. PerformClose sends what differs from the model, and the reply
 * updates the model. The template builders at the end create the objects that these methods reach
 * through handles.
 */
#include "equipment/ui/EquipmentLookSelectorPanel.h"

#include <algorithm>

#include "battle/swordmaster/DungeonPlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/ProfileEquipmentLooks.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/EquipmentDefaultLook.h"
#include "player/screens/ScreenKit.h"
#include "server/api/EquipmentAPI.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::SetText;

// White leaves a sprite's art as it is, the grey below dims it; Redraw uses the pair for the
// switch and the grid icons.
constexpr platform::Color kEnabled{1, 1, 1, 1};
constexpr platform::Color kDisabled{0.45f, 0.45f, 0.5f, 1};
// Grid items are 0.9 wide, so this step leaves a gap of 0.05 between them.
constexpr float kItemStep = 0.95f;
// His figure at this size stands about as high as the switch and the title above it.
constexpr float kPreviewScale = 0.38f;

}  // namespace

EquipmentID EquipmentLookSelectorPanel::DefaultLook(EquipmentCategory category) {
  return DefaultLookOf(category);
}

// The category's default look always comes first, so the list is never empty, even without a
// model. The search before adding keeps out a default that the model lists as well, and any
// repeated id.
std::vector<EquipmentID> EquipmentLookSelectorPanel::GetAllLooksIn(EquipmentCategory category) {
  std::vector<EquipmentID> looks{DefaultLook(category)};
  const EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return looks;
  for (EquipmentID id : model->GetLookList()) {
    const EquipmentMetaData* meta = model->GetEquipmentInfo(id, false);
    // Ids without metadata are passed over along with those of other categories.
    if (meta != nullptr && meta->Category == category &&
        std::find(looks.begin(), looks.end(), id) == looks.end()) {
      looks.push_back(id);
    }
  }
  return looks;
}

// The chosen look regardless of the switch; for what is really displayed use GetLookSelectedFinal.
EquipmentID EquipmentLookSelectorPanel::GetLookSelected(EquipmentCategory category) const {
  auto it = currentSelectedLooks_.find(category);
  if (it != currentSelectedLooks_.end()) return it->second;
  const EquipmentModel* model = EquipmentModel::instance();
  return model ? model->GetEquipmentLook(category) : DefaultLook(category);
}

// An unsaved flip of the switch wins over the model; with neither, the switch counts as off.
bool EquipmentLookSelectorPanel::IsTransmorphEnabled(EquipmentCategory category) const {
  auto it = currentTransmorphEnabled_.find(category);
  if (it != currentTransmorphEnabled_.end()) return it->second;
  const EquipmentModel* model = EquipmentModel::instance();
  return model != nullptr && model->IsTransmorphEnabled(category);
}

void EquipmentLookSelectorPanel::Awake() {
  PanelScript::Awake();
  for (size_t i = 0; i < categoryButtons.size(); ++i) {
    if (platform::Button* b = categoryButtons[i].Get()) {
      // The button's index is its category, so the array has to keep the order of the enum.
      const auto category = static_cast<EquipmentCategory>(i);
      connections_.push_back(b->onClick.Connect([this, category] { SelectCategory(category); }));
    }
  }
  if (platform::Button* b = onButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { EnableTransmorphSelected(); }));
  }
  if (platform::Button* b = offButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { DisableTransmorphSelected(); }));
  }
  if (platform::Button* b = infoButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnInfoButtonSelected(); }));
  }
}

void EquipmentLookSelectorPanel::OnInfoButtonSelected() {
  PlayClickSound();
  PanelFactory::CreateEquipmentLookInfoPanel();
}

void EquipmentLookSelectorInfoPanel::Init() {
  // Runs the language handler by hand, so the first fill and later changes share one path.
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void EquipmentLookSelectorInfoPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  // Each label is paired with its text key; a further help block needs its entries here as well as
  // in BuildLookHelp.
  const std::pair<platform::Handle<RichTextLabel>*, const char*> texts[] = {
      {&transmorphTitle, "EQUIPMENT_LOOK_HELP_TRANSMORPH"},
      {&transmorphDescription, "EQUIPMENT_LOOK_HELP_TRANSMORPH_DESC"},
      {&onOffTitle, "EQUIPMENT_LOOK_HELP_ON_OFF"},
      {&onOffDescription, "EQUIPMENT_LOOK_HELP_ON_OFF_DESC"},
      {&equippedItemTitle, "EQUIPMENT_LOOK_HELP_EQUIPPED"},
      {&equippedItemDescription, "EQUIPMENT_LOOK_HELP_EQUIPPED_DESC"},
  };
  for (const auto& [label, id] : texts) {
    if (RichTextLabel* text = label->Get()) text->SetText(LocalizationModel::GetLocalizedString(id));
  }
}

void EquipmentLookSelectorPanel::OnDestroy() {
  connections_.clear();
  // The grid's taps are held apart from the fixed buttons because they are added as the grid
  // grows. Both sets capture this and are dropped before the base class cleans up.
  itemTaps_.clear();
  PanelScript::OnDestroy();
}

void EquipmentLookSelectorPanel::Start() {
  PanelScript::Start();
  // Keeps the preview swinging while the panel is open; without a figure each call does nothing.
  InvokeRepeating("PerformAttackAnimation", kFirstAttack, kAttackEvery,
                  [this] { PerformAttackAnimation(); });
}

// The look to display. With look A chosen and item B worn, the switch gives A when on and B when
// off; off with nothing worn gives the category's default.
EquipmentID EquipmentLookSelectorPanel::GetLookSelectedFinal(EquipmentCategory category) const {
  if (IsTransmorphEnabled(category)) return GetLookSelected(category);
  const EquipmentModel* model = EquipmentModel::instance();
  if (EquipmentInfo* worn = model ? model->GetEquippedInfo(category) : nullptr) return worn->ID;
  return DefaultLook(category);
}

void EquipmentLookSelectorPanel::MakePreview() {
  platform::GameObject* container = previewContainer.Get();
  // A second call keeps the figure already made.
  if (container == nullptr || playerSprite.Get() != nullptr) return;
  platform::GameObject* figure =
      platform::Templates::Has(PlayerLWFSprite::kFigureTemplate)
          ? platform::Templates::Instantiate(PlayerLWFSprite::kFigureTemplate, container)
          : nullptr;
  // Without a figure the panel still works, since later users of the preview check their handles
  // first.
  if (figure == nullptr) return;
  figure->transform()->SetLocalPosition({0, 0, 0});
  figure->transform()->SetLocalScale({kPreviewScale, kPreviewScale, 1});
  playerSprite = figure->GetComponent<PlayerLWFSprite>();
  playerStateHandler = DungeonPlayerAnimationStateHandler::AddTo(playerSprite.Get(), true);
  // Drawn by the panel's camera, with the panel.
  ZVTool::SetLayerRecursively(figure, container->layer());
  PanelTemplates::DrawWithPanel(figure);
}

// Shows a look on the tab strip and the preview without recording it as a choice. Slash and aura
// take their own routes because the slash belongs to the animation handler and the aura is a
// separate object; other categories go to the figure itself.
void EquipmentLookSelectorPanel::SetEquipment(EquipmentCategory category, EquipmentID look) {
  if (ProfileEquipmentLooks* strip = tabLooks.Get()) strip->UpdatedLook(category, look);
  switch (category) {
    case EquipmentCategory::Slash:
      if (DungeonPlayerAnimationStateHandler* handler = playerStateHandler.Get()) {
        handler->SetSlash(look);
      }
      // Starts a swing at once, so the new slash is seen without waiting for the next repeat.
      PerformAttackAnimation();
      break;
    case EquipmentCategory::Aura: SetAura(look); break;
    default:
      if (PlayerLWFSprite* figure = playerSprite.Get()) figure->SetEquipment(category, look);
      break;
  }
}

void EquipmentLookSelectorPanel::SetAura(EquipmentID look) {
  // The old aura goes before any early return, so the default look, or one without a template,
  // leaves the figure with none.
  if (platform::GameObject* old = currentAura.Get()) platform::GameObject::Destroy(old);
  currentAura = {};
  if (look == EquipmentID::AuraDefault) return;
  PlayerLWFSprite* figure = playerSprite.Get();
  const std::string_view name = EnumName(look);
  // Template paths are made of known look names only.
  if (figure == nullptr || name.empty()) return;
  const std::string path = "Prefabs/AuraPrefabs/" + std::string(name);
  if (!platform::Templates::Has(path)) return;
  platform::GameObject* aura =
      platform::Templates::Instantiate(path, figure->transform()->parent()->gameObject());
  if (aura == nullptr) return;
  const platform::Vector3 at = figure->transform()->localPosition();
  // Larger z lies further back: with the figure at z 0 the aura sits at 0.0001, just behind him.
  aura->transform()->SetLocalPosition({at.x, at.y, at.z + 0.0001f});
  aura->transform()->SetLocalScale({kPreviewScale, kPreviewScale, 1});
  ZVTool::SetLayerRecursively(aura, figure->gameObject()->layer());
  PanelTemplates::DrawWithPanel(aura);
  currentAura = aura;
}

void EquipmentLookSelectorPanel::PerformAttackAnimation() {
  if (DungeonPlayerAnimationStateHandler* handler = playerStateHandler.Get()) {
    handler->DoState(DungeonPlayerAnimationStateHandler::States::Attacking, false);
  }
}

void EquipmentLookSelectorPanel::Init(EquipmentCategory category) {
  // Has to come before the loop, as SetEquipment silently skips a figure that does not exist yet.
  MakePreview();
  for (EquipmentCategory c : EquipmentModel::Categories) SetEquipment(c, GetLookSelectedFinal(c));
  SetTitle("EQUIPMENT_LOOK_PANEL_TITLE");
  SetText(onText, LocalizationModel::GetLocalizedString("ON"));
  SetText(offText, LocalizationModel::GetLocalizedString("OFF"));
  // Values outside 0 to 4 open the weapon tab: both -1 and 5 end up there.
  SelectCategory(static_cast<int>(category) >= 0 && static_cast<int>(category) < 5
                     ? category
                     : EquipmentCategory::Weapon);
}

void EquipmentLookSelectorPanel::SelectCategory(EquipmentCategory category) {
  // Stored first, because the refresh reads the category from this field. Tapping the open tab
  // again simply refreshes it.
  currentSelectedCategory = category;
  UpdateSelectedCategory();
}

// Refills the panel for the current category: its title, the worn item's name and the grid of
// looks. Grid items are reused between tabs, so whatever depends on the category is rewritten on
// each pass.
void EquipmentLookSelectorPanel::UpdateSelectedCategory() {
  const EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return;
  const EquipmentCategory c = currentSelectedCategory;
  SetText(selectedTabTitle, LocalizationModel::GetLocalizedString("EQUIPMENT_LOOK_TAB_TITLE_" +
                                                              std::string(EnumName(c))));
  EquipmentInfo* worn = model->GetEquippedInfo(c);
  // An empty slot counts as wearing the default, which the next text shows as a white "none"
  // instead of an item name.
  const EquipmentID id = worn ? worn->ID : DefaultLook(c);
  SetText(selectedEquipment, LocalizationModel::GetLocalizedStringFormat(
                             "EQUIPMENT_LOOK_EQUIPPED_WEAPON",
                             EquipmentModel::IsDefaultID(id)
                                 ? std::string(ZVConst::COLORHEX_WHITE) +
                                       LocalizationModel::GetLocalizedString("NONE") + "</color>"
                                 : model->GetEquipmentStringWithColor(id)));
  const std::vector<EquipmentID> looks = GetAllLooksIn(c);
  platform::GameObject* container = equipmentLookContainer.Get();
  // The grid grows but never shrinks: after a tab with 12 looks, one with 7 keeps all 12 items and
  // hides the last 5.
  while (container != nullptr && looksItemsList.size() < looks.size()) {
    // The count so far is the new item's index. Index 0 lands at x -1.9, y 0, and index kColumns
    // starts the second row at y -0.95.
    const int i = static_cast<int>(looksItemsList.size());
    platform::GameObject* go =
        ScreenKit::Child(container, "LookItem",
                         {(static_cast<float>(i % kColumns) - 2.0f) * kItemStep,
                          -static_cast<float>(i / kColumns) * kItemStep, 0});
    auto* item = go->AddComponent<EquipmentLookItem>();
    platform::GameObject* border = ScreenKit::Child(go, "Border", {0, 0, 0.01f});
    item->selectedBorder =
        ScreenKit::Box(border, "UICollection", "white", {0.9f, 0.9f}, ZVConst::COLOR_LEGENDARY);
    platform::GameObject* iconObject = ScreenKit::Child(go, "Icon", {0, 0, -0.01f});
    item->mainIcon = ScreenKit::Box(iconObject, "EquipmentCollection", "None", {0.75f, 0.75f},
                                    platform::Color::White());
    platform::Button* tap = ScreenKit::HitArea(go, {0.9f, 0.9f}, {0, 0});
    item->button = tap;
    platform::Handle<EquipmentLookItem> handle(item);
    // The look is read from the item at tap time, because the same item stands for another look
    // after a tab change. Capturing a handle lets a tap on a destroyed item pass, and taps are
    // ignored while the category's switch is off.
    itemTaps_.push_back(tap->onClick.Connect([this, handle] {
      if (EquipmentLookItem* it = handle.Get();
          it && IsTransmorphEnabled(currentSelectedCategory)) {
        EquipmentLookSelected(it->lookID);
      }
    }));
    looksItemsList.emplace_back(item);
    // Items are made after the template's own DrawWithPanel call, so each new one needs its own.
    PanelTemplates::DrawWithPanel(go);
  }
  // Taken even when the switch is off, so the border still marks the choice that switching on
  // would bring back.
  const EquipmentID selected = GetLookSelected(c);
  for (size_t i = 0; i < looksItemsList.size(); ++i) {
    EquipmentLookItem* item = looksItemsList[i].Get();
    if (item == nullptr) continue;
    const bool shown = i < looks.size();
    item->gameObject()->SetActive(shown);
    // Hidden items keep their old look id and icon; they are rewritten before being shown again.
    if (!shown) continue;
    item->lookID = looks[i];
    item->selected = looks[i] == selected;
    if (platform::Sprite* icon = item->mainIcon.Get()) {
      // A default look has no icon of its own and uses the category's, named like Weapon_None.
      icon->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"),
                      EquipmentModel::IsDefaultID(looks[i]) ? std::string(EnumName(c)) + "_None"
                                                            : std::string(EnumName(looks[i])));
    }
  }
  // Comes last, as it draws from the selected flags set in the loop.
  Redraw();
}

// Brings tints, borders and the line naming the chosen look up to date with the maps. It does not
// work out which item is selected: callers must set those flags beforehand.
void EquipmentLookSelectorPanel::Redraw() {
  const EquipmentCategory c = currentSelectedCategory;
  const bool on = IsTransmorphEnabled(c);
  if (platform::Sprite* b = onButtonBackground.Get()) b->color = on ? kEnabled : kDisabled;
  if (platform::Sprite* b = offButtonBackground.Get()) b->color = on ? kDisabled : kEnabled;
  for (const auto& handle : looksItemsList) {
    EquipmentLookItem* item = handle.Get();
    if (item == nullptr) continue;
    if (platform::Sprite* icon = item->mainIcon.Get()) icon->color = on ? kEnabled : kDisabled;
    if (platform::Sprite* border = item->selectedBorder.Get()) {
      border->gameObject()->SetActive(item->selected);
    }
  }
  const EquipmentModel* model = EquipmentModel::instance();
  const EquipmentID look = GetLookSelected(c);
  // Three cases: switch off, switch on with a look the model knows, and switch on with the default
  // or an unknown look, which reads as no look chosen.
  if (!on) {
    SetText(currentTransmorphSelected,
        LocalizationModel::GetLocalizedString("EQUIPMENT_LOOK_TRANSMORPH_DISABLED"));
  } else if (model != nullptr && !EquipmentModel::IsDefaultID(look) &&
             model->GetEquipmentInfo(look, false) != nullptr) {
    SetText(currentTransmorphSelected, model->GetEquipmentStringWithColor(look));
  } else {
    SetText(currentTransmorphSelected,
        LocalizationModel::GetLocalizedString("EQUIPMENT_LOOK_TRANSMORPH_NO_LOOK"));
  }
}

void EquipmentLookSelectorPanel::EnableTransmorphSelected() {
  // Tapping the side already chosen does nothing, so the figure is not dressed again.
  if (IsTransmorphEnabled(currentSelectedCategory)) return;
  currentTransmorphEnabled_[currentSelectedCategory] = true;
  Redraw();
  // Asked after the map has changed, so this now yields the chosen look instead of the worn item.
  SetEquipment(currentSelectedCategory, GetLookSelectedFinal(currentSelectedCategory));
}

void EquipmentLookSelectorPanel::DisableTransmorphSelected() {
  if (!IsTransmorphEnabled(currentSelectedCategory)) return;
  // The chosen look stays in its own map; switching on again restores it.
  currentTransmorphEnabled_[currentSelectedCategory] = false;
  Redraw();
  SetEquipment(currentSelectedCategory, GetLookSelectedFinal(currentSelectedCategory));
}

// Grid taps arrive here only with the switch on, so the look can go straight to the preview:
// GetLookSelectedFinal would return the same one.
void EquipmentLookSelectorPanel::EquipmentLookSelected(EquipmentID look) {
  currentSelectedLooks_[currentSelectedCategory] = look;
  for (const auto& handle : looksItemsList) {
    if (EquipmentLookItem* item = handle.Get()) item->selected = item->lookID == look;
  }
  Redraw();
  SetEquipment(currentSelectedCategory, look);
}

// Compares with the model instead of tracking edits, so going from look A to B and back to A
// yields no entry. The result is empty when nothing changed or there is no model.
platform::Json EquipmentLookSelectorPanel::ChangedLooks() const {
  platform::Json entries = platform::Json::object();
  const EquipmentModel* model = EquipmentModel::instance();
  if (model == nullptr) return entries;
  // Only the categories whose look or switch differ from the model's are sent; the server
  // keeps both per category.
  for (EquipmentCategory c : EquipmentModel::Categories) {
    const EquipmentID look = GetLookSelected(c);
    const bool on = IsTransmorphEnabled(c);
    // Look and switch travel together: if only one of them differs, the entry still carries both.
    if (look == model->GetEquipmentLook(c) && on == model->IsTransmorphEnabled(c)) continue;
    entries[std::string(EnumName(c))] = {{"id", std::string(EnumName(look))}, {"activated", on}};
  }
  return entries;
}

// Saving happens on close, and the panel closes without waiting for the reply. The callback
// therefore captures the block's id and a handle to the model, and nothing of the panel.
void EquipmentLookSelectorPanel::PerformClose() {
  const platform::Json entries = ChangedLooks();
  if (!entries.empty()) {
    const int block = ScreenBlocker::Add(true, 0.5f);
    // Entries are made only when the model exists, so it is not null here.
    EquipmentModel* model = EquipmentModel::instance();
    platform::Handle<EquipmentModel> owner(model);
    ServerAPI::EquipmentUpdateLooks(
        entries,
        [owner, block](const ServerResponse& reply) {
          // Removed before looking at the result, so a failed reply frees the screen too.
          ScreenBlocker::Remove(block);
          // On failure the model keeps its former looks, and the panel's unsaved edits are lost
          // with it.
          if (!reply.IsSuccess) {
            if (PanelModel* panels = PanelModel::instance()) {
              panels->CreateGenericErrorPanel(reply.ErrorCode);
            }
            return;
          }
          // The model takes its looks from the server's reply, not from the panel's maps; the
          // handle covers a model that is gone by then.
          if (EquipmentModel* m = owner.Get()) m->SyncEquipmentLook(reply.data);
        },
        model);
  }
  PanelScript::PerformClose();
}

// ---- the template ----

namespace {

using platform::GameObject;
using platform::TextAnchor;

GameObject* BuildLookSelector(GameObject* parent) {
  // Holds Awake back until the builder is done. Awake connects the buttons, which are assigned
  // only further down; run earlier, it would find them unset and skip them.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EquipmentLookSelectorPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<EquipmentLookSelectorPanel>();
  PanelTemplates::Parts parts;
  // There are no yes and no buttons because closing the panel is what saves.
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 8.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // Set by BuildFrame, so it can be read only after that call.
  GameObject* box = panel->panelGO.Get();
  constexpr float z = -0.2f;
  // Each tab: its slot's look over its name.
  constexpr float tabY = 2.85f;
  // Tab i stands at x = i - 2, so tab 0 is at -2 and tab 4 at 2. Its index becomes the category in
  // Awake.
  for (size_t i = 0; i < panel->categoryButtons.size(); ++i) {
    GameObject* tab =
        ScreenKit::Child(box, "Tab" + std::string(EnumName(static_cast<EquipmentCategory>(i))),
                         {(static_cast<float>(i) - 2.0f) * 1.0f, tabY, z});
    ScreenKit::Box(tab, "UICollection", "white", {0.9f, 0.85f}, {0.25f, 0.22f, 0.34f, 1});
    ScreenKit::Text(tab, "Name", {0, -0.29f, -0.01f}, {0.88f, 0.24f}, 0.12f,
                    TextAnchor::MiddleCenter)
        ->SetText(
            LocalizationModel::GetLocalizedString(EnumName(static_cast<EquipmentCategory>(i))));
    panel->categoryButtons[i] = ScreenKit::HitArea(tab, {0.9f, 0.85f}, {0, 0});
  }
  // Starts at the first tab's x and steps by the same 1.0, which puts each look over its tab; move
  // the tabs and this has to follow.
  panel->tabLooks =
      ProfileEquipmentLooks::Build(box, {-2.0f, tabY + 0.11f, z - 0.01f}, {1.0f, 0, 0}, 0.5f);
  panel->selectedTabTitle = ScreenKit::Text(box, "TabTitle", {0, 2.2f, z}, {5.0f, 0.32f}, 0.22f,
                                            TextAnchor::MiddleCenter);
  panel->selectedEquipment =
      ScreenKit::Text(box, "Equipped", {0, 1.85f, z}, {5.0f, 0.3f}, 0.16f, TextAnchor::MiddleCenter);
  GameObject* on = ScreenKit::Child(box, "OnButton", {-0.7f, 1.35f, z});
  // A button face, lit while chosen and greyed by its tint otherwise.
  panel->onButtonBackground =
      ScreenKit::Sliced(on, "UICollection", "buttonGreen", {1.2f, 0.5f}, {0.5f, 0.5f});
  panel->onText =
      ScreenKit::Text(on, "Text", {0, 0, -0.01f}, {1.1f, 0.4f}, 0.18f, TextAnchor::MiddleCenter);
  panel->onButton = ScreenKit::HitArea(on, {1.2f, 0.5f}, {0, 0});
  GameObject* off = ScreenKit::Child(box, "OffButton", {0.7f, 1.35f, z});
  panel->offButtonBackground =
      ScreenKit::Sliced(off, "UICollection", "buttonGreen", {1.2f, 0.5f}, {0.5f, 0.5f});
  panel->offText =
      ScreenKit::Text(off, "Text", {0, 0, -0.01f}, {1.1f, 0.4f}, 0.18f, TextAnchor::MiddleCenter);
  panel->offButton = ScreenKit::HitArea(off, {1.2f, 0.5f}, {0, 0});
  panel->currentTransmorphSelected =
      ScreenKit::Text(box, "Chosen", {0, 0.85f, z}, {5.0f, 0.3f}, 0.16f, TextAnchor::MiddleCenter);
  // Left empty here, since UpdateSelectedCategory fills it on demand. Its origin is the height of
  // the top row, and further rows run downwards.
  panel->equipmentLookContainer = ScreenKit::Child(box, "Looks", {0, 0.15f, z});
  // His preview stands left of the switch.
  panel->previewContainer = ScreenKit::Child(box, "Preview", {-2.05f, 0.7f, z});
  // The help, right of the switch.
  GameObject* info = ScreenKit::Child(box, "InfoButton", {2.1f, 1.35f, z});
  ScreenKit::Box(info, "UICollection", "white", {0.5f, 0.5f}, {0.3f, 0.3f, 0.4f, 1});
  ScreenKit::Text(info, "Text", {0, 0, -0.01f}, {0.45f, 0.45f}, 0.26f, TextAnchor::MiddleCenter)
      ->SetText("?");
  panel->infoButton = ScreenKit::HitArea(info, {0.5f, 0.5f}, {0, 0});
  // Called once everything is in place, so that it covers all the children made above.
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// Builds the help panel with its labels still blank; the texts come from Init through
// UpdateLanguage.
GameObject* BuildLookHelp(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EquipmentLookSelectorInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<EquipmentLookSelectorInfoPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 6.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  constexpr float z = -0.2f;
  // Three blocks, each a title over its text.
  platform::Handle<RichTextLabel>* blocks[][2] = {
      {&panel->transmorphTitle, &panel->transmorphDescription},
      {&panel->onOffTitle, &panel->onOffDescription},
      {&panel->equippedItemTitle, &panel->equippedItemDescription},
  };
  // The top of the current block. Each band is 1.75 high and the step is 1.95, leaving a gap of
  // 0.2: the first band spans 2.475 down to 0.725 and the next begins at 0.525.
  float top = 2.4f;
  int index = 0;
  for (auto& block : blocks) {
    const std::string n = std::to_string(index++);
    // The added 0.05 in z sets the band behind its title and text.
    GameObject* band = ScreenKit::Child(box, "Block" + n, {0, top - 0.8f, z + 0.05f});
    ScreenKit::Box(band, "UICollection", "white", {5.0f, 1.75f}, {0.22f, 0.24f, 0.34f, 1});
    *block[0] = ScreenKit::Text(box, "Title" + n, {0, top - 0.1f, z}, {4.8f, 0.35f}, 0.22f,
                                TextAnchor::MiddleLeft);
    RichTextLabel* text = ScreenKit::Text(box, "Text" + n, {0, top - 0.95f, z}, {4.8f, 1.3f},
                                          0.17f, TextAnchor::UpperLeft);
    // Long translations shrink from 0.17 down to 0.12 to fit the text's fixed box.
    if (platform::Label* label = text->label()) {
      label->enableAutoSizing = true;
      label->fontSizeMin = 0.12f;
      label->fontSizeMax = 0.17f;
    }
    *block[1] = text;
    top -= 1.95f;
  }
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// Registers the builder under its path while the program's statics are set up, so the panel can be
// opened by path without a direct call to the builder.
const platform::TemplateRegistration kLookHelp(EquipmentLookSelectorInfoPanel::kTemplatePath,
                                               BuildLookHelp);

const platform::TemplateRegistration kLookSelector(EquipmentLookSelectorPanel::kTemplatePath,
                                                   BuildLookSelector);

}  // namespace

// The title key is handed to Open here, whereas the look panel sets its title in its own Init.
EquipmentLookSelectorInfoPanel* PanelFactory::CreateEquipmentLookInfoPanel() {
  return Open<EquipmentLookSelectorInfoPanel>(
      {.path = EquipmentLookSelectorInfoPanel::kTemplatePath, .title = "EQUIPMENT_LOOK_HELP_TITLE"},
      [](EquipmentLookSelectorInfoPanel& panel) { panel.Init(); });
}

// Any category value may be passed, as Init falls back to the weapon tab for one out of range.
EquipmentLookSelectorPanel* PanelFactory::CreateEquipmentLookPanel(EquipmentCategory category) {
  return Open<EquipmentLookSelectorPanel>(
      {.path = EquipmentLookSelectorPanel::kTemplatePath},
      [category](EquipmentLookSelectorPanel& panel) { panel.Init(category); });
}
