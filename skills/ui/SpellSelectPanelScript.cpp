/*
 * Builds the spell dialog from code and runs it from opening to confirmation. The registered
 * builder makes the frame, labels and two empty grid parents, and Init then fills those parents
 * with slots, so it has to run after the builder. The equipped slots' DisplaySkillID values are
 * the working state: presses edit them, and the details, the confirm button and the list sent at
 * the end are read from them. Ticks in the grid are kept in step by the press handler alone.
 */
#include "skills/ui/SpellSelectPanelScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "player/screens/ScreenKit.h"
#include "skills/SkillArt.h"
#include "skills/active/ActiveSkillModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"
#include "ui/ScreenBlocker.h"
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::AddText;
using PanelKit::Show;

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}


// Every drawable of the panel on the panels' sorting order, so the dialog covers the scene.
}  // namespace

// ---- one slot ----

void SpellSelectSlotScript::Awake() {
  // The handler looks up OnSpellPressed at click time, so the panel can assign it after this has
  // run, and a slot without one ignores clicks.
  if (platform::Button* b = button.Get()) {
    click_ = b->onClick.Connect([this] {
      if (OnSpellPressed) OnSpellPressed(this);
    });
  }
}

void SpellSelectSlotScript::OnDestroy() {
  click_ = {};
}

void SpellSelectSlotScript::Init(ActiveSkillID id, SpellSelectionType type, bool select, int index) {
  UpdateDisplayID(id);
  Index = index;
  selectionType = type;
  Selected = select;
  UpdateSelection();
}

void SpellSelectSlotScript::UpdateDisplayID(ActiveSkillID id) {
  DisplaySkillID = id;
  if (platform::Sprite* s = icon.Get()) s->SetSprite(ActiveSkillModel::GetSquareSprite(id));
}

// One Selected flag drives two markers: a highlighted-type slot shows it as the border, an
// equipped-type slot as the tick. The other marker is hidden, so a slot never shows both.
void SpellSelectSlotScript::UpdateSelection() {
  const bool highlighted = selectionType == SpellSelectionType::Highlighted;
  Show(checkboxBorder, !highlighted && Selected);
  Show(highlightBorder, highlighted && Selected);
}

void SpellSelectSlotScript::SetSelected(bool selected) {
  Selected = selected;
  UpdateSelection();
}

void SpellSelectSlotScript::SetShowNewIcon(bool shown) {
  Show(newIcon, shown);
}

// ---- the dialog ----

void SpellSelectPanelScript::Init() {
  ActiveSkillModel* model = ActiveSkillModel::instance();
  if (!model) return;
  // Kept as the model gave it, before any unselectable spell is blanked below, because
  // IsSelectionChanged compares against it.
  originalSelection = model->CurrentActiveSkills();
  const std::vector<ActiveSkillID>& equipped = originalSelection;
  const float slotStep = 0.95f;
  // Centres the row on its parent. Four spells start at -0.95 * 3 / 2 = -1.425 and end at 1.425.
  // The size becomes a float before the subtraction, so an empty list cannot wrap round to a huge
  // unsigned number.
  const float equippedLeft = -slotStep * (static_cast<float>(equipped.size()) - 1) / 2;
  for (size_t i = 0; i < equipped.size(); ++i) {
    SpellSelectSlotScript* slot =
        MakeSlot(equippedSpellsGridGroup.Get(), static_cast<int>(i), equippedLeft + slotStep * i, 0);
    if (!slot) continue;
    // An equipped spell that is no longer selectable appears as an empty slot. CanConfirm then
    // stays false until the player fills it.
    const ActiveSkillID shown =
        model->IsSkillSelectable(equipped[i]) ? equipped[i] : ActiveSkillID::None;
    slot->Init(shown, SpellSelectionType::Highlighted,
               static_cast<int>(i) == currentEquippedSelectIndex, static_cast<int>(i));
    slot->OnSpellPressed = [this](SpellSelectSlotScript* s) { OnEquippedSpellsSelectionPressed(s); };
    equippedSlots.push_back(slot);
  }
  UpdateSkillInfo();
  int shownCount = 0;
  const auto& all = ActiveSkillModel::ButtonActiveSkillIDs;
  for (size_t j = 0; j < all.size(); ++j) {
    if (!model->IsSkillSelectable(all[j])) continue;
    const int column = shownCount % 4;
    const int line = shownCount / 4;
    ++shownCount;
    SpellSelectSlotScript* slot = MakeSlot(allSpellsGridGroup.Get(), static_cast<int>(j),
                                           -1.45f + column * slotStep, -line * slotStep);
    if (!slot) continue;
    const bool isEquipped = std::find(equipped.begin(), equipped.end(), all[j]) != equipped.end();
    // Index here is the place in ButtonActiveSkillIDs, not in the equipped row, so it must not be
    // compared with currentEquippedSelectIndex.
    slot->Init(all[j], SpellSelectionType::Equipped, isEquipped, static_cast<int>(j));
    slot->OnSpellPressed = [this](SpellSelectSlotScript* s) { OnAllSpellsSelectionPressed(s); };
    const auto& fresh = model->NewUnlockedSpells;
    slot->SetShowNewIcon(std::find(fresh.begin(), fresh.end(), all[j]) != fresh.end());
    allSpellSlots.push_back(slot);
  }
  FormatConfirmButton();
  UpdateText();
  // The builder already did this for the frame, but the slots did not exist then, so it is
  // repeated once they do.
  PanelTemplates::DrawWithPanel(gameObject());
}

void SpellSelectPanelScript::OnDestroy() {
  // The handlers capture this panel as a bare pointer, so they are cleared before it goes away.
  for (SpellSelectSlotScript* slot : equippedSlots) slot->OnSpellPressed = {};
  for (SpellSelectSlotScript* slot : allSpellSlots) slot->OnSpellPressed = {};
  // The new marks are dropped whenever the dialog is destroyed, whether or not the choice was
  // confirmed.
  if (ActiveSkillModel* model = ActiveSkillModel::instance()) model->ClearNewUnlockedSpells();
  PanelScript::OnDestroy();
}

SpellSelectSlotScript* SpellSelectPanelScript::GetCurrentSelectedSlot() const {
  for (SpellSelectSlotScript* slot : equippedSlots) {
    if (slot->Index == currentEquippedSelectIndex) return slot;
  }
  return nullptr;
}

SpellSelectSlotScript* SpellSelectPanelScript::GetEquippedSlot(ActiveSkillID id) const {
  for (SpellSelectSlotScript* slot : equippedSlots) {
    if (slot->DisplaySkillID == id) return slot;
  }
  return nullptr;
}

SpellSelectSlotScript* SpellSelectPanelScript::GetAllSlot(ActiveSkillID id) const {
  for (SpellSelectSlotScript* slot : allSpellSlots) {
    if (slot->DisplaySkillID == id) return slot;
  }
  return nullptr;
}

// Moves the highlight only; no spell changes place. Every slot is set again, which leaves exactly
// the pressed one highlighted.
void SpellSelectPanelScript::OnEquippedSpellsSelectionPressed(SpellSelectSlotScript* slot) {
  if (!slot || slot->Index == currentEquippedSelectIndex) return;
  currentEquippedSelectIndex = slot->Index;
  for (SpellSelectSlotScript* s : equippedSlots) s->SetSelected(s->Index == currentEquippedSelectIndex);
  UpdateSkillInfo();
}

// Puts the pressed grid spell into the highlighted slot while keeping each spell in at most one
// slot and its tick true to the row. Both ids are read first, since the branches overwrite them.
void SpellSelectPanelScript::OnAllSpellsSelectionPressed(SpellSelectSlotScript* slot) {
  SpellSelectSlotScript* highlighted = GetCurrentSelectedSlot();
  if (!slot || !highlighted) return;
  const ActiveSkillID h = highlighted->DisplaySkillID;
  const ActiveSkillID t = slot->DisplaySkillID;
  // Pressing the spell already in the highlighted slot takes it out, and the hole blocks
  // confirming.
  if (t == h) {
    slot->ToggleSelected();
    highlighted->UpdateDisplayID(ActiveSkillID::None);
  } else if (slot->Selected) {
    // The spell sits in another slot, so the two trade places: with A highlighted in A, B,
    // pressing B gives B, A. Both stay equipped, so no tick changes. If the highlighted slot was
    // empty, the hole moves to the other slot.
    SpellSelectSlotScript* other = GetEquippedSlot(t);
    highlighted->UpdateDisplayID(t);
    if (other) other->UpdateDisplayID(h);
  } else {
    // The replaced spell loses its tick. An empty highlighted slot has no grid entry to find, so
    // nothing is unticked then.
    if (SpellSelectSlotScript* previous = GetAllSlot(h)) previous->SetSelected(false);
    slot->ToggleSelected();
    highlighted->UpdateDisplayID(t);
  }
  slot->SetShowNewIcon(false);
  UpdateSkillInfo();
  FormatConfirmButton();
}

// True when no equipped slot is empty, which also holds for a row with no slots at all.
bool SpellSelectPanelScript::CanConfirm() const {
  return std::none_of(equippedSlots.begin(), equippedSlots.end(), [](const SpellSelectSlotScript* s) {
    return s->DisplaySkillID == ActiveSkillID::None;
  });
}

void SpellSelectPanelScript::FormatConfirmButton() {
  const bool ready = CanConfirm();
  if (platform::Sprite* s = confirmButtonBackground.Get()) {
    s->SetSprite(ready ? "buttonBlueSmall-9slice" : "buttonDisable-9slice");
  }
  if (platform::Button* b = yesButton.Get()) b->interactable = ready;
}

void SpellSelectPanelScript::UpdateSkillInfo() {
  SpellSelectSlotScript* slot = GetCurrentSelectedSlot();
  ActiveSkillModel* model = ActiveSkillModel::instance();
  if (!slot || !model) return;
  const ActiveSkillID s = slot->DisplaySkillID;
  if (platform::Sprite* i = infoIcon.Get()) i->SetSprite(ActiveSkillModel::GetSquareSprite(s));
  if (s == ActiveSkillID::None) {
    Write(infoTitle, Loc("SPELL_SELECT_EMPTY_SLOT"));
    // The remaining labels are blanked, or they would go on showing the previous spell's figures.
    Write(infoDescr, "");
    Write(levelText, "");
    Write(manaText, "");
    return;
  }
  // Name keys are built from the enum member's name in capitals, so a member called Foo needs the
  // text ACTIVE_SKILL_NAME_FOO. Renaming a member means renaming its key.
  const std::string id = platform::ToUpperAscii(EnumName(s));
  const ActiveSkillInfo& info = model->GetSkillInfo(s);
  Write(infoTitle, Loc("ACTIVE_SKILL_NAME_" + id));
  // With its figures, as the spell's own panel gives it: the text holds marks for them.
  Write(infoDescr, model->GetSkillDetails(s));
  Write(levelText, ZVTool::Format(Loc("LEVEL_SHORT"), std::string(ZVConst::COLORHEX_LEVEL) +
                                                          std::to_string(info.level) + "</color>"));
  Write(manaText, "<sprite name=helper_mana> " + std::to_string(info.manaCost()) + " " + Loc("MANA"));
}

void SpellSelectPanelScript::UpdateText() {
  Write(equippedSpellsText, Loc("EQUIPPED_SPELLS_TITLE"));
  Write(allSpellsText, Loc("ALL_SPELLS_TITLE"));
  Write(confirmButtonText, Loc("CONFIRM"));
  Write(yesButtonText, Loc("CONFIRM"));
}

void SpellSelectPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateText();
}

std::vector<ActiveSkillID> SpellSelectPanelScript::Selection() const {
  std::vector<ActiveSkillID> out;
  for (const SpellSelectSlotScript* slot : equippedSlots) out.push_back(slot->DisplaySkillID);
  return out;
}

// The comparison includes order, so swapping two equipped spells counts as a change and is sent.
bool SpellSelectPanelScript::IsSelectionChanged() const {
  return Selection() != originalSelection;
}

void SpellSelectPanelScript::YesButtonHandler() {
  if (!CanConfirm()) {
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("NOT_ENOUGH_SKILLS_SELECTED_TITLE", "NOT_ENOUGH_SKILLS_SELECTED_DESCR");
    }
    return;
  }
  if (!IsSelectionChanged()) {
    PanelScript::YesButtonHandler();
    return;
  }
  // The answer may come after the dialog has closed, so the callback holds a handle and checks it
  // instead of keeping a bare pointer.
  platform::Handle<SpellSelectPanelScript> self(this);
  ApplySelectionToModel([self](bool ok) {
    // The base version is named explicitly. A plain virtual call would land in this override
    // again, find the selection still changed and send it once more.
    if (SpellSelectPanelScript* panel = self.Get(); panel && ok) panel->PanelScript::YesButtonHandler();
  });
}

void SpellSelectPanelScript::ApplySelectionToModel(std::function<void(bool)> done) {
  ActiveSkillModel* model = ActiveSkillModel::instance();
  if (!model) return;
  // The blocker stays up while the request is pending. Its number goes into the callback, which
  // removes it first, on success and failure alike.
  const int block = ScreenBlocker::Add(true, 0.5f);
  // The callback captures no panel, so its own work does not depend on the dialog still being
  // open. Accepted spells are put on cooldown before done runs.
  model->SwitchActiveSkills(Selection(), [block, done = std::move(done)](bool ok) {
    ScreenBlocker::Remove(block);
    if (ok) {
      if (ActiveSkillModel* m = ActiveSkillModel::instance()) m->ForceAllToCooldown();
    } else if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
    }
    if (done) done(ok);
  });
}

// ---- the template ----

namespace {

using platform::GameObject;

GameObject* BuildSpellSelectPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SpellSelectPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SpellSelectPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.4f, 8.4f};
  parts.description = false;
  // Comes before the rest because it fills in panelGO, the parent of everything below, and the yes
  // button whose sprite is picked up at the end.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  constexpr float z = -0.2f;
  panel->equippedSpellsText = AddText(box, "EquippedTitle", {0, 3.15f, z}, {4.8f, 0.34f}, 0.22f);
  GameObject* equipped = GameObject::Create("EquippedSpells", box);
  equipped->transform()->SetLocalPosition({0, 2.55f, z});
  panel->equippedSpellsGridGroup = equipped;

  GameObject* infoIcon = GameObject::Create("InfoIcon", box);
  infoIcon->transform()->SetLocalPosition({-2.0f, 1.55f, z});
  panel->infoIcon =
      ScreenKit::Box(infoIcon, SkillArt::Collection(), "Artifact-ManaIcon", {0.7f, 0.7f}, platform::Color::White());
  panel->infoTitle = AddText(box, "InfoTitle", {0.4f, 1.8f, z}, {3.9f, 0.34f}, 0.22f);
  panel->levelText = AddText(box, "InfoLevel", {0.4f, 1.47f, z}, {3.9f, 0.3f}, 0.18f);
  panel->manaText = AddText(box, "InfoMana", {0.4f, 1.17f, z}, {3.9f, 0.3f}, 0.18f);
  panel->infoDescr = AddText(box, "InfoDescr", {0, 0.6f, z}, {4.8f, 0.75f}, 0.17f);

  panel->allSpellsText = AddText(box, "AllTitle", {0, 0.0f, z}, {4.8f, 0.34f}, 0.22f);
  GameObject* all = GameObject::Create("AllSpells", box);
  all->transform()->SetLocalPosition({0, -0.6f, z});
  panel->allSpellsGridGroup = all;
  if (panel->yesButton) {
    if (auto* s = panel->yesButton->gameObject()->GetComponent<platform::Sprite>()) {
      panel->confirmButtonBackground = s;
    }
  }
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// The path must match the one CreateActiveSkillSelectPanel passes to Open.
const platform::TemplateRegistration kSpellSelectPanel("Prefabs/SpellSelectPanel",
                                                       BuildSpellSelectPanel);

}  // namespace

SpellSelectSlotScript* SpellSelectPanelScript::MakeSlot(platform::GameObject* parent, int position,
                                                        float x, float y) {
  if (!parent) return nullptr;
  // Awake connects to the button, which is set only near the end of this function, so it has to
  // wait until the slot is complete.
  platform::DeferAwakeScope defer;
  GameObject* go = GameObject::Create("Slot" + std::to_string(position), parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition({x, y, -0.05f});
  auto* slot = go->AddComponent<SpellSelectSlotScript>();
  GameObject* frame = GameObject::Create("DefaultBorder", go);
  ScreenKit::Box(frame, "UICollection", "white", {0.86f, 0.86f}, {0.2f, 0.24f, 0.32f, 1});
  slot->defaultBorder = frame;
  GameObject* highlight = GameObject::Create("HighlightBorder", go);
  highlight->transform()->SetLocalPosition({0, 0, 0.01f});
  // Larger than the 0.86 frame by 0.04 on each side and placed behind it, so only a rim shows.
  ScreenKit::Box(highlight, "UICollection", "white", {0.94f, 0.94f}, {1, 0.82f, 0.2f, 1});
  slot->highlightBorder = highlight;
  GameObject* iconGo = GameObject::Create("Icon", go);
  iconGo->transform()->SetLocalPosition({0, 0, -0.02f});
  slot->icon =
      ScreenKit::Box(iconGo, SkillArt::Collection(), "Artifact-ManaIcon", {0.74f, 0.74f}, platform::Color::White());
  GameObject* tick = GameObject::Create("Checkbox", go);
  tick->transform()->SetLocalPosition({0.3f, -0.3f, -0.04f});
  ScreenKit::Box(tick, "UICollection", "circle", {0.26f, 0.26f}, {0.3f, 0.85f, 0.35f, 1});
  slot->checkboxBorder = tick;
  GameObject* badge = GameObject::Create("NewIcon", go);
  badge->transform()->SetLocalPosition({0.3f, 0.32f, -0.04f});
  ScreenKit::Box(badge, "HUDCollection", "newBadge", {0.4f, 0.22f}, platform::Color::White());
  // Slot Init sets the tick and the highlight but not the badge, so it starts hidden. Only grid
  // slots ever turn it on.
  badge->SetActive(false);
  slot->newIcon = badge;
  slot->button = ScreenKit::HitArea(go, {0.86f, 0.86f}, {0, 0});
  ZVTool::SetLayerRecursively(go, parent->layer());
  return slot;
}

SpellSelectPanelScript* PanelFactory::CreateActiveSkillSelectPanel() {
  return Open<SpellSelectPanelScript>({.path = "Prefabs/SpellSelectPanel",
                                       .title = "SPELL_SELECT_PANEL_TITLE"},
                                      [](SpellSelectPanelScript& panel) { panel.Init(); });
}
