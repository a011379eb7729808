/*
 * Keeps the spell section of the player tab: a header with the select button, and one row for each
 * equipped active skill. The builder at the bottom creates the objects and fills the script's
 * handles, then Awake connects it to the game's events and draws everything once. Changes in
 * visibility or in the selection end in Relayout, which places the rows, resizes the tab's content
 * and moves the blocks below. It relies on height_, the section's height at the last layout, to
 * apply only the difference.
 */
#include "skills/ui/SelectSpellListItemScript.h"

#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/ScreenKit.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/ui/ActiveSkillListItemScript.h"
#include "skills/ui/SpellSelectPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr float kHeaderHeight = 1.3f;
constexpr float kRowGap = 0.1f;
constexpr float kWidth = 10.4f;

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

}  // namespace

void SelectSpellListItemScript::Awake() {
  // Visibility comes first because it may set the button state that UpdateTexts then writes out.
  // The same steps run at the end of Awake and again when the game has loaded.
  auto all = [this] {
    UpdateVisibility();
    RebuildRows();
    UpdateTexts();
  };
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, all));
  SkillHooks& hooks = SkillHooks::Get();
  connections_.push_back(hooks.connectSkillTreeReset([this] { UpdateVisibility(); }));
  connections_.push_back(
      hooks.connectSkillTreeSkillChanged([this](const std::string&) { UpdateVisibility(); }));
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) { UpdateVisibility(); }));
  // These connections are made only if the model already exists, so the section has to be built
  // after ActiveSkillModel.
  if (ActiveSkillModel* model = ActiveSkillModel::instance()) {
    connections_.push_back(
        model->CanChangeActiveSkillsChangedDelegate.Connect([this] { UpdateVisibility(); }));
    // Only a changed selection replaces the rows; the other events can affect no more than the
    // header and its button.
    connections_.push_back(model->SkillSelectionChangedDelegate.Connect([this] {
      UpdateVisibility();
      RebuildRows();
    }));
    connections_.push_back(model->UnlockedSpellsChangedEvent.Connect([this] {
      ActiveSkillModel* m = ActiveSkillModel::instance();
      // The badge stays up as long as the list of newly unlocked spells has entries, and goes once
      // that list is empty.
      if (platform::GameObject* icon = newIcon.Get()) icon->SetActive(m && !m->NewUnlockedSpells.empty());
    }));
  }
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { UpdateTexts(); }));
  }
  if (platform::Button* b = button.Get()) {
    connections_.push_back(b->onClick.Connect([this] { OnSelectSpellsClick(); }));
  }
  all();
}

void SelectSpellListItemScript::OnDestroy() {
  connections_.clear();
}

// Having prestiged before decides about the header alone; the rows stay whatever the answer. The
// button state is read only while the header is shown.
void SelectSpellListItemScript::UpdateVisibility() {
  const bool shown = PlayerScreensHooks::Get().hasPrestigedBefore();
  if (platform::GameObject* h = header.Get()) h->SetActive(shown);
  if (shown) {
    if (ActiveSkillModel* model = ActiveSkillModel::instance()) {
      SetSpellSelectButtonState(model->GetSpellSelectState());
    }
  }
  // Runs even when nothing was switched, which is harmless because an unchanged height adds
  // nothing to the content.
  Relayout();
}

void SelectSpellListItemScript::RebuildRows() {
  platform::GameObject* holder = listHolder.Get();
  ActiveSkillModel* model = ActiveSkillModel::instance();
  // Leaves the old rows standing when the holder or model is missing, since nothing could replace
  // them.
  if (!holder || !model) return;
  for (auto& row : rows) {
    if (ActiveSkillListItemScript* r = row.Get()) platform::GameObject::Destroy(r->gameObject());
  }
  rows.clear();
  float y = 0;
  for (ActiveSkillID id : model->CurrentActiveSkills()) {
    // Empty places are skipped before y advances, so they leave no gap: a skill, None and another
    // skill give two rows, at 0 and at one row height plus 0.1.
    if (id == ActiveSkillID::None) continue;
    ActiveSkillListItemScript* row = BuildActiveSkillListItem(holder, y, id);
    row->Initialize();
    rows.emplace_back(row);
    y += kActiveSkillRowHeight + kRowGap;
  }
  // Has to follow the loop, because the section's height is worked out from rows.size().
  Relayout();
}

// The rows start right under the header, or at the top while it is hidden, and the tab's
// content grows or shrinks by the change in the section's height.
void SelectSpellListItemScript::Relayout() {
  platform::GameObject* h = header.Get();
  const bool headerShown = h && h->activeSelf();
  // A shown header takes 1.3 plus the 0.1 gap, so 1.4; a hidden one takes nothing.
  const float headerHeight = headerShown ? kHeaderHeight + kRowGap : 0;
  if (platform::GameObject* holder = listHolder.Get()) {
    if (auto* rect = holder->GetComponent<platform::RectTransform>()) {
      // The holder is anchored to the top of the content, so a negative y moves it down.
      rect->anchoredPosition = {0, -top - headerHeight};
    }
  }
  const float newHeight =
      headerHeight + static_cast<float>(rows.size()) * (kActiveSkillRowHeight + kRowGap);
  if (platform::RectTransform* c = content.Get()) {
    // Adds only the change since the last layout. When the header appears and the rows stay the
    // same, the content grows by 1.4, and a second call adds 0. This is why height_ is overwritten
    // only after this step.
    c->sizeDelta = {c->sizeDelta.x, c->sizeDelta.y + newHeight - height_};
    // Whatever hangs below the section moves with it, each block under the one before.
    float below = top + newHeight;
    // The order of the names is the order on screen. With top at 20, a section height of 5 and a
    // first block 8 tall, the blocks land at -25 and -33. A missing block is skipped and takes no
    // space.
    for (const char* name : {"PassiveSkillRows", "PerkRows"}) {
      platform::Transform* block = c->gameObject()->transform()->Find(name);
      auto* rect = block ? block->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
      if (!rect) continue;
      rect->anchoredPosition = {0, -below};
      below += rect->sizeDelta.y;
    }
  }
  height_ = newHeight;
}

void SelectSpellListItemScript::UpdateTexts() {
  if (RichTextLabel* d = spellSelectDescrText.Get()) d->SetText(Loc("SPELL_SELECT_DESC_TEXT"));
  const SpellSelectState state = spellSelectButtonState;
  spellSelectButtonState = SpellSelectState::None;
  // Sending the state back through the setter rewrites the button's text in the current language.
  // If no state has been set yet, the setter returns at once and the label is left alone.
  SetSpellSelectButtonState(state);
}

void SelectSpellListItemScript::SetSpellSelectButtonState(SpellSelectState state) {
  if (state == SpellSelectState::None) return;
  spellSelectButtonState = state;
  const bool usable = state == SpellSelectState::Usable;
  // Only StageLocked turns the button off. Any other state that is not Usable looks disabled but
  // still takes the press, which OnSelectSpellsClick then ignores.
  if (platform::Button* b = button.Get()) b->interactable = state != SpellSelectState::StageLocked;
  if (platform::Sprite* s = buttonSprite.Get()) {
    s->SetSprite(usable ? "buttonBlue-9slice" : "buttonDisable-9slice");
  }
  std::string text = Loc("SPELL_SELECT_BUTTON_TEXT");
  if (state == SpellSelectState::StageLocked) {
    // While locked, the label names the stage to reach in place of the usual button text.
    text = ZVTool::Format(Loc("REACH_STAGE_X"), ServerVarsModel::activeSkillSelectUnlockStage);
  }
  if (RichTextLabel* t = spellSelectButtonText.Get()) t->SetText(text);
}

void SelectSpellListItemScript::OnSelectSpellsClick() {
  if (spellSelectButtonState != SpellSelectState::Usable) return;
  PlaySkillSound("TapButton1");
  PanelFactory::CreateActiveSkillSelectPanel();
}

// ---- the section's objects ----

SelectSpellListItemScript* BuildSelectSpellListItem(platform::RectTransform* content) {
  using namespace ScreenKit;
  using platform::GameObject;
  // Awake uses the handles assigned at the end of this function, so it must not run as soon as the
  // component is added.
  platform::DeferAwakeScope defer;
  GameObject* contentGo = content->gameObject();
  // The section starts where the content ends at this moment, so rows meant to stand above it must
  // already be there.
  const float top = content->sizeDelta.y;

  // The header is a child of the content and not of the holder, so hiding it leaves the rows and
  // this script active.
  GameObject* header = Row(contentGo, "SpellSelectHeader", top, {kWidth, kHeaderHeight});
  Frame(header, "listRow", {kWidth, kHeaderHeight});
  auto* descr = Text(header, "Description", {-1.6f, 0, -0.1f}, {6.6f, 1.1f}, 0.24f,
                     platform::TextAnchor::MiddleLeft);
  GameObject* buttonGo = Child(header, "SpellSelectButton", {3.55f, 0, -0.1f});
  auto* buttonSprite =
      Sliced(buttonGo, "UICollection", "buttonDisable-9slice", {2.9f, 1.0f}, {0.5f, 0.5f});
  auto* button = HitArea(buttonGo, {2.9f, 1.0f}, {0, 0});
  auto* buttonText = Text(buttonGo, "Text", {0, 0, -0.1f}, {2.7f, 0.9f}, 0.22f,
                          platform::TextAnchor::MiddleCenter);
  GameObject* badge = Child(buttonGo, "NewIcon", {1.3f, 0.4f, -0.15f});
  Box(badge, "HUDCollection", "newBadge", {0.5f, 0.28f}, platform::Color::White());
  // Hidden until UnlockedSpellsChangedEvent reports new spells.
  badge->SetActive(false);

  // The rows hang from the top of this holder, which the section moves under the header.
  GameObject* holder = GameObject::Create("SelectSpellListItem", contentGo);
  holder->SetLayer(contentGo->layer());
  auto* rect = holder->AddComponent<platform::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 1};
  // The height stays 0 because Relayout counts the rows and does not read this rectangle.
  rect->sizeDelta = {kWidth, 0};
  auto* script = holder->AddComponent<SelectSpellListItemScript>();
  script->content = content;
  script->top = top;
  script->header = header;
  script->listHolder = holder;
  script->spellSelectDescrText = descr;
  script->buttonSprite = buttonSprite;
  script->button = button;
  script->spellSelectButtonText = buttonText;
  script->newIcon = badge;
  return script;
}

namespace {

void BuildSpellRowsInMenuBar(platform::Scene&) {
  MenuBar* menu = MenuBar::instance();
  // Without a menu bar or a player tab no section is built.
  if (platform::RectTransform* content = menu ? menu->GetTabContent(Tab::TabPlayer) : nullptr) {
    BuildSelectSpellListItem(content);
  }
}

}  // namespace

// The equipped spells' rows hang below the player tab's own rows, so after the tab; they read the
// skill model. After the heroes, where they have always come.
SKYREND_SCENE_FACTORY(PlayScene,
                      SceneOrder::After("ActiveSkillModel", "PlayerTabScript", "HelperController"),
                      SelectSpellListItemScript, BuildSpellRowsInMenuBar);
