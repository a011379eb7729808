/*
 * Builds the sell, equip and lock panel for one item and keeps its contents in step with that
 * item. CreateEquipmentSalvagePanel opens the template that BuildSalvagePanel assembles, then
 * InitPanel binds the buttons and fills every section from the item. The sections share
 * currentEquipment, a raw pointer the panel reads but never deletes; a null there turns the
 * handlers and refreshers into no-ops. The bonus list is laid out downwards through listY_, which
 * moves with each row added and returns to zero when the list is cleared. Equipping runs InitPanel
 * again on the same panel, while selling drops the item first and then closes the panel.
 */
#include "equipment/ui/EquipmentSalvagePanel.h"

#include "equipment/ui/EquipmentLookSelectorPanel.h"

#include "data/LocalizationModel.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;

// Height one title or bonus row takes in the list, in the content object's local units; the
// divider uses its own smaller step.
constexpr float kRowStep = 0.5f;

// Switches the object a component sits on, so its children go with it. An empty handle is skipped,
// which lets callers pass parts without checking them.
template <typename T>
void Show(const platform::Handle<T>& part, bool shown) {
  if (T* p = part.Get()) p->gameObject()->SetActive(shown);
}

void ShowObject(const platform::Handle<platform::GameObject>& go, bool shown) {
  if (platform::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void EquipmentSalvagePanel::Awake() {
  PanelScript::Awake();
}

void EquipmentSalvagePanel::OnDestroy() {
  // The click handlers capture this, so their connections are dropped before the rest of the panel
  // is torn down.
  connections_.clear();
  scrollRectItems.clear();  // the rows go with the panel
  PanelScript::OnDestroy();
}

// Maps rarity to the enhancement indexes to list. An ordinary item of rarity 3 gives {0, 1}, and
// rarities 4 and 5 both give {0, 1, 2}. A limited item is counted differently: rarity 1 already
// has one row and rarity 2 has two.
std::vector<int> EquipmentSalvagePanel::SecondaryRows(int rarity, bool limited) {
  if (limited) {
    if (rarity == 1) return {0};
    if (rarity == 2) return {0, 1};
    // An empty result leaves the secondary title with nothing under it, unlike {-1}, which
    // SetEnhancementText turns into one placeholder row.
    return {};
  }
  switch (rarity) {
    case 2: return {0};
    case 3: return {0, 1};
    case 4:
    case 5: return {0, 1, 2};
    default: return {-1};
  }
}

// Can run more than once on a panel: at opening and again after equipping. Everything below the
// button binding therefore has to overwrite or rebuild what an earlier run left.
void EquipmentSalvagePanel::InitPanel(EquipmentInfo* info, float rowHeight) {
  (void)rowHeight;  // the row's height on screen; the layout does not use it
  // Stored before the null check, so a panel opened without an item holds null while it is being
  // destroyed.
  currentEquipment = info;
  if (info == nullptr) {
    platform::LogError("EquipmentSalvagePanel", "Equipment is null, destroying salvage panel");
    DestroyPanel(true);
    return;
  }
  // Binds once per panel. A second run would connect each handler again, and one tap on the lock
  // would then toggle it twice and leave it as it was.
  if (!buttonsBound_) {
    buttonsBound_ = true;
    if (platform::Button* b = equipButton.Get()) {
      connections_.push_back(b->onClick.Connect([this] { EquipHandler(); }));
    }
    if (platform::Button* b = lockButton.Get()) {
      connections_.push_back(b->onClick.Connect([this] { LockHandler(); }));
    }
    if (platform::Button* b = salvageButton.Get()) {
      connections_.push_back(b->onClick.Connect([this] { SalvageHandler(); }));
    }
    if (platform::Button* b = morphButton.Get()) {
      connections_.push_back(b->onClick.Connect([this] { MorphHandler(); }));
    }
  }
  // The looks and equip buttons share one place in the row, and the worn notice and the sell
  // button share another. Each pair must get opposite flags or its two parts would be drawn over
  // each other.
  const bool worn = info->Equipped();
  Show(morphButton, worn);
  Show(salvageButton, !worn);
  Show(equipButton, !worn);
  Show(equippedText, worn);
  if (platform::Sprite* icon = mainIcon.Get()) {
    // The sprite is looked up by the enum name of the item's ID, so the collection's sprite names
    // have to match the enum names.
    icon->SetSprite(platform::SpriteCollection::Get("EquipmentCollection"), EnumName(info->ID));
  }
  SetEquipmentText();
  SetEnhancementText();
  LockStatusChange();
  // Comes last and is needed even when the language has not changed: this is the call that fills
  // the set lines.
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void EquipmentSalvagePanel::MorphHandler() {
  if (currentEquipment != nullptr) PanelFactory::CreateEquipmentLookPanel(currentEquipment->Category());
}

void EquipmentSalvagePanel::SetEquipmentText() {
  EquipmentInfo* info = currentEquipment;
  const EquipmentModel* model = EquipmentModel::instance();
  if (info == nullptr || model == nullptr) return;
  const int rarity = info->Rarity();
  const bool limited = info->LimitedTime();
  const std::string colour = EquipmentModel::GetRarityColorString(rarity, limited);
  // Rarity 0 or 1 counts as plain only when the item is not limited. A plain item gets an
  // uncoloured name and an empty rarity line; a limited item of rarity 1 gets both in colour.
  const bool plain = rarity <= 1 && !limited;
  const std::string name = model->GetEquipmentTitleString(info->ID, false);
  // The colour string serves as the opening tag, so each text that starts with it must end with
  // the closing one.
  SetText(nameText, plain ? name : colour + name + "</color>");
  const std::string rarityId = EquipmentModel::GetRarityTextID(rarity, limited);
  if (plain) {
    SetText(rarityText, "");
  } else if (!rarityId.empty()) {
    const std::string category = " " + L(EnumName(info->Category()));
    SetText(rarityText,
        colour + LocalizationModel::GetLocalizedStringFormat(rarityId, category) + "</color>");
  }
  SetText(levelText, EquipmentModel::GetDisplayLevelString(info->Level));
  if (const BonusModel* bonuses = BonusModel::instance()) {
    const EquipmentBonus& primary = info->PrimaryBonus();
    SetText(bonusText, bonuses->GetBonusDisplayString(primary.Bonus(), primary.Type, ""));
  }
  SetText(equipText, L("EQUIP"));
  SetText(equippedText, L("EQUIPPED"));
}

// Rebuilds the whole list from the top. With rarity 4 the titles and rows stand at 0, -0.5, -1.2,
// -1.7, -2.2 and -2.7, the gap of 0.7 being one row step plus the divider's 0.2.
void EquipmentSalvagePanel::SetEnhancementText() {
  ClearScrollRect();
  EquipmentInfo* info = currentEquipment;
  if (info == nullptr) return;
  AddEnhancementTitleListItem("EQUIPMENT_PRIMARY_BONUS");
  AddEnhancementListItem(EquipmentEnhancementType::PrimaryBonus, info, 0);
  AddDividerListItem();
  AddEnhancementTitleListItem("EQUIPMENT_SECONDARY_BONUS");
  for (int index : SecondaryRows(info->Rarity(), info->LimitedTime())) {
    if (index < 0) {
      // The placeholder row has no enhancement to read, so it is given no item; its type alone
      // selects what it shows.
      AddEnhancementListItem(EquipmentEnhancementType::None, nullptr, 0);
    } else {
      AddEnhancementListItem(EquipmentEnhancementType::SecondaryBonus, info, index);
    }
  }
  // The rows are built after the template: without the panel's order they sit under its
  // background.
  PanelTemplates::DrawWithPanel(scrollRectContent.Get());
}

void EquipmentSalvagePanel::AddEnhancementTitleListItem(const std::string& textId) {
  platform::GameObject* content = scrollRectContent.Get();
  if (content == nullptr) return;
  // The row is built at the current listY_, and only then does the position move down for the next
  // one.
  EquipmentEnhancementTitleListItemScript* row =
      EquipmentEnhancementTitleListItemScript::Build(content, listY_);
  listY_ -= kRowStep;
  row->Init(textId);
  scrollRectItems.emplace_back(row->gameObject());
}

void EquipmentSalvagePanel::AddEnhancementListItem(EquipmentEnhancementType type,
                                                   EquipmentInfo* info, int index) {
  platform::GameObject* content = scrollRectContent.Get();
  if (content == nullptr) return;
  EquipmentEnhancementListItemScript* row = EquipmentEnhancementListItemScript::Build(content, listY_);
  platform::GameObject* go = row->gameObject();
  // A row whose Init returns false takes no height: listY_ stays, and the next row is built at the
  // same position.
  if (!row->Init(type, info, index)) return;
  listY_ -= kRowStep;
  scrollRectItems.emplace_back(go);
}

void EquipmentSalvagePanel::AddDividerListItem() {
  platform::GameObject* content = scrollRectContent.Get();
  if (content == nullptr) return;
  // listY_ already points one full step below the last row, so the line is raised by 0.2 into that
  // gap. After the primary bonus listY_ is -1.0, the line is drawn at -0.8, and the next title
  // starts at -1.2.
  platform::GameObject* go = ScreenKit::Child(content, "Divider", {0, listY_ + 0.2f, -0.05f});
  ScreenKit::Box(go, "UICollection", "white", {4.4f, 0.03f}, {0.6f, 0.6f, 0.6f, 1});
  listY_ -= 0.2f;
  scrollRectItems.emplace_back(go);
}

void EquipmentSalvagePanel::ClearScrollRect() {
  // Destroys the rows at once rather than later, so old and new rows never stand in the list
  // together during a rebuild. A handle whose row is already gone is skipped.
  for (auto it = scrollRectItems.rbegin(); it != scrollRectItems.rend(); ++it) {
    if (platform::GameObject* go = it->Get()) platform::GameObject::DestroyImmediate(go);
  }
  scrollRectItems.clear();
  // Without this reset a rebuilt list would start below where the previous one ended.
  listY_ = 0;
}

// Draws everything that depends on the lock from info->Locked, so it must run after the flag has
// changed. It sets both states in full and can be called repeatedly.
void EquipmentSalvagePanel::LockStatusChange() {
  EquipmentInfo* info = currentEquipment;
  if (info == nullptr) return;
  const bool locked = info->Locked;
  if (platform::Sprite* icon = lockIcon.Get()) {
    icon->SetSprite(locked ? "EquipmentInfoLock" : "EquipmentInfoUnlock");
  }
  SetText(lockText, L(locked ? "LOCKED" : "UNLOCKED"));
  if (platform::Button* b = salvageButton.Get()) b->interactable = !locked;
  if (platform::Sprite* s = salvageButtonSprite.Get()) {
    // Computed from the stored colour and not from the sprite's current one, so repeated calls
    // while locked do not darken it further: a channel of 0.8 gives 0.4 every time.
    s->color =
        locked ? salvageButtonColor * platform::Color{0.5f, 0.5f, 0.5f, 1} : salvageButtonColor;
  }
  Show(lockedText, locked);
  if (locked) SetText(lockedText, L("LOCKED"));
  // The price caption and the locked notice both stand on the sell button, so one is hidden
  // whenever the other shows.
  ShowObject(salvageCostGO, !locked);
  if (!locked) {
    SetText(salvageText, L("SELL") + " " + std::to_string(info->GetDiamondsForFeeding()));
  }
}

void EquipmentSalvagePanel::SetSetLines() {
  EquipmentInfo* info = currentEquipment;
  const EquipmentModel* model = EquipmentModel::instance();
  if (info == nullptr || model == nullptr) return;
  const EquipmentSet set = info->SetID();
  const auto* pieces = model->GetEquipmentsFromSet(set);
  // The lookup above may give null, and a set with a single piece is treated as no set at all.
  // With 2 of 5 pieces collected the progress argument is "2/5".
  if (set != EquipmentSet::None && pieces != nullptr && pieces->size() > 1) {
    SetText(equipSetNameText, LocalizationModel::GetLocalizedStringFormat(
                              "PART_OF_EQUIPMENT_SET", model->GetEquipmentSetName(set, true)));
    const std::string progress = std::to_string(model->GetEquipmentsCollectedForSet(set)) + "/" +
                                 std::to_string(pieces->size());
    SetText(equipSetProgressText,
        LocalizationModel::GetLocalizedStringFormat("EQUIPMENT_SET_PARTS_COLLECTED", progress));
  } else {
    SetText(equipSetNameText, L("NOT_PART_EQUIPMENT_SET"));
    SetText(equipSetProgressText, "");
  }
}

void EquipmentSalvagePanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  if (currentEquipment != nullptr) {
    // Written for a locked item too; this does not bring the price back, because LockStatusChange
    // hides the caption's object and not its text.
    SetText(salvageText, L("SELL") + " " + std::to_string(currentEquipment->GetDiamondsForFeeding()));
  }
  SetSetLines();
}

void EquipmentSalvagePanel::SalvageHandler() {
  EquipmentInfo* info = currentEquipment;
  if (info == nullptr) return;
  PlayClickSound();
  // Rarity 3 and above asks for confirmation and returns without selling; the sale then happens in
  // the callback. Lower rarities are sold straight away.
  if (info->Rarity() >= 3) {
    PanelModel* panels = PanelModel::instance();
    const EquipmentModel* model = EquipmentModel::instance();
    if (panels == nullptr || model == nullptr) return;
    const std::string name =
        EquipmentModel::GetRarityColorString(info->Rarity(), false) +
        model->GetEquipmentTitleString(info->ID, false) +
        "</color>";
    // The confirmation is a panel of its own and may be answered after this one is gone. The
    // handle then yields null and the callback does nothing, where a captured this would dangle.
    platform::Handle<EquipmentSalvagePanel> self(this);
    panels->CreateSmallConfirmationPanel(
        "SELL_EQUIPMENT_TITLE",
        LocalizationModel::GetLocalizedStringFormat("SELL_EQUIPMENT_DESC", name,
                                                    info->GetDiamondsForFeeding()),
        [self](PanelScript* confirmation) {
          if (EquipmentSalvagePanel* panel = self.Get()) panel->SalvageHandlerContinue(confirmation);
        });
    return;
  }
  SalvageHandlerContinue(nullptr);
}

// Both ways of selling end here; the confirmation panel passed in is not used.
void EquipmentSalvagePanel::SalvageHandlerContinue(PanelScript*) {
  EquipmentInfo* info = currentEquipment;
  EquipmentController* controller = EquipmentController::instance();
  if (info == nullptr || controller == nullptr) return;
  // Cleared before the item is fed, so anything that reaches this panel during the sale finds no
  // item, and a second call returns at the null check above. The item lives on in the local info
  // just long enough for the controller call.
  currentEquipment = nullptr;
  ClearScrollRect();
  controller->FeedEquipment(info);
  DestroyPanel(true);
}

void EquipmentSalvagePanel::EquipHandler() {
  EquipmentController* controller = EquipmentController::instance();
  EquipmentInfo* info = currentEquipment;
  // Taps are ignored while the controller is still busy with an earlier equipment change.
  if (controller == nullptr || info == nullptr || controller->isProcessingEquipmentChange) return;
  PlayClickSound();
  controller->EquipEquipment(std::vector<EquipmentInfo*>{info});
  // Reads Equipped() again right after the call, which is what swaps the equip and sell buttons
  // for the looks button and the worn notice.
  InitPanel(info, 0);
}

void EquipmentSalvagePanel::LockHandler() {
  EquipmentController* controller = EquipmentController::instance();
  EquipmentInfo* info = currentEquipment;
  if (controller == nullptr || info == nullptr) return;
  PlayClickSound();
  controller->ToggleLockEquipment(info);
  // Redrawn after the toggle, and before the backpack event tells listeners that the item's lock
  // changed.
  LockStatusChange();
  if (EquipmentModel* model = EquipmentModel::instance()) {
    model->UpdatedBackpack.Invoke(EquipmentAction::Lock, info);
  }
}

// ---- the template ----

namespace {

using platform::GameObject;

// Adds a button and hands its caption back through the last parameter. The caption is found by the
// child name "Text"; if there is no such child, the handle keeps its earlier value.
platform::Button* Button(GameObject* parent, const char* name, platform::Vector3 at,
                         platform::Vector2 size, platform::Color tint,
                         platform::Handle<RichTextLabel>& caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  PanelTemplates::FitCaption(go);
  if (platform::Transform* t = go->transform()->Find("Text")) {
    caption = t->gameObject()->GetComponent<RichTextLabel>();
  }
  return go->GetComponent<platform::Button>();
}

GameObject* BuildSalvagePanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("EquipmentSalvagePanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<EquipmentSalvagePanel>();
  PanelTemplates::Parts parts;
  // The frame's own yes and no buttons and its description are left out, since this panel has its
  // own row of buttons and its own texts.
  parts.noButton = false;
  parts.yesButton = false;
  parts.description = false;
  parts.size = {5.4f, 7.2f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // panelGO is read only after BuildFrame, and every part below is placed relative to this box.
  GameObject* box = panel->panelGO.Get();
  panel->salvagePanelGO = box;
  constexpr float z = -0.2f;
  GameObject* icon = ScreenKit::Child(box, "Icon", {-1.8f, 2.4f, z});
  panel->mainIcon = ScreenKit::Box(icon, "EquipmentCollection", "None", {1.2f, 1.2f},
                                   platform::Color::White());
  panel->nameText = AddText(box, "Name", {0.5f, 2.8f, z}, {3.4f, 0.4f}, 0.26f);
  panel->rarityText = AddText(box, "Rarity", {0.5f, 2.4f, z}, {3.4f, 0.3f}, 0.2f);
  panel->levelText = AddText(box, "Level", {0.5f, 2.05f, z}, {3.4f, 0.3f}, 0.2f);
  panel->bonusText = AddText(box, "Bonus", {0.5f, 1.7f, z}, {3.4f, 0.3f}, 0.18f);
  panel->equipSetNameText = AddText(box, "SetName", {0, 1.25f, z}, {4.8f, 0.3f}, 0.18f);
  panel->equipSetProgressText = AddText(box, "SetProgress", {0, 0.95f, z}, {4.8f, 0.3f}, 0.16f);
  // The list's zero point. A third enhancement stands at -2.7 in the list, so at 0.55 - 2.7 =
  // -2.15 in the box, while the buttons centred at -2.95 with a height of 0.6 reach up to -2.65.
  panel->scrollRectContent = ScreenKit::Child(box, "BonusList", {0, 0.55f, z});
  // Low enough that a mythic item's third enhancement stands clear above them.
  GameObject* row = ScreenKit::Child(box, "Buttons", {0, -2.95f, z});
  panel->equipButton = Button(row, "EquipButton", {-1.7f, 0, 0}, {1.5f, 0.6f},
                              {0.2f, 0.6f, 0.25f, 1}, panel->equipText);
  panel->lockButton = Button(row, "LockButton", {0, 0, 0}, {1.5f, 0.6f}, {0.4f, 0.4f, 0.5f, 1},
                             panel->lockText);
  // The caption keeps right of the lock drawn at the face's left end.
  if (RichTextLabel* caption = panel->lockText.Get()) {
    // Measured from their centres, the caption spans -0.355 to 0.595 and the lock icon -0.7 to
    // -0.4, so the two do not touch.
    caption->transform()->SetLocalPosition({0.12f, 0, -0.1f});
    caption->label()->size.x = 0.95f;
  }
  GameObject* lockIcon = ScreenKit::Child(row, "LockIcon", {-0.55f, 0, -0.05f});
  panel->lockIcon = ScreenKit::Box(lockIcon, "HUDCollection", "EquipmentInfoUnlock",
                                   {0.3f, 0.3f}, platform::Color::White());
  // In the equip button's place: only a worn item shows it.
  platform::Handle<RichTextLabel> morphText;
  // Its caption goes to a local handle because the text is set once, here; the panel does not
  // refresh it later.
  panel->morphButton = Button(row, "MorphButton", {-1.7f, 0, -0.01f}, {1.5f, 0.6f},
                              {0.45f, 0.35f, 0.7f, 1}, morphText);
  if (RichTextLabel* text = morphText.Get()) {
    text->SetText(LocalizationModel::GetLocalizedString("EQUIPMENT_LOOK_PANEL_TITLE"));
  }
  panel->salvageButton = Button(row, "SalvageButton", {1.7f, 0, 0}, {1.5f, 0.6f},
                                {0.8f, 0.45f, 0.2f, 1}, panel->salvageText);
  if (platform::Button* b = panel->salvageButton.Get()) {
    panel->salvageButtonSprite = b->gameObject()->GetComponent<platform::Sprite>();
    platform::Sprite* face = panel->salvageButtonSprite.Get();
    if (face != nullptr) panel->salvageButtonColor = face->color;
  }
  // The cost object is the sell button's whole caption, so hiding it removes the word and the
  // price together.
  if (RichTextLabel* price = panel->salvageText.Get()) panel->salvageCostGO = price->gameObject();
  // A worn item has the looks button where the equip button was and "Equipped" where the
  // salvage button was; the locked notice stands on the salvage button, so it goes with it.
  panel->equippedText = AddText(row, "Equipped", {1.7f, 0, -0.05f}, {1.6f, 0.4f}, 0.2f);
  // The notice falls back to the button row as its parent if the sell button could not be made.
  GameObject* salvage = panel->salvageButton.Get() ? panel->salvageButton.Get()->gameObject() : row;
  panel->lockedText = AddText(salvage, "Locked", {0, 0, -0.05f}, {1.6f, 0.4f}, 0.2f);
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// A namespace-scope object, so the builder is registered during static initialisation, under the
// same path constant that the factory below opens.
const platform::TemplateRegistration kSalvagePanel(EquipmentSalvagePanel::kTemplatePath,
                                                   BuildSalvagePanel);

}  // namespace

// The item is handed over in the callback, once the panel exists. A null item is not stopped here:
// InitPanel logs it and destroys the panel just opened.
EquipmentSalvagePanel* PanelFactory::CreateEquipmentSalvagePanel(EquipmentInfo* info) {
  return Open<EquipmentSalvagePanel>({.path = EquipmentSalvagePanel::kTemplatePath},
                                     [info](EquipmentSalvagePanel& panel) {
                                       panel.InitPanel(info, 0);
                                     });
}
