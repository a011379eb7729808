/*
 * Opens a dialog from a registered template and wires it up. Static initialisers install the
 * opening hook and register the template builder before either is used. The factory then opens the
 * template by its path; the builder makes the frame, the mock-up row and the button and stores
 * them in the panel's handles, and Init, which needs those handles, connects the button and writes
 * the texts. A language change runs UpdateText again. A press on the button closes the dialog and
 * leaves the tab switch and the delayed scroll to the menu bar.
 */
#include "skills/ui/SilentMarchExplanationPanel.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "player/screens/ScreenKit.h"
#include "skills/SkillArt.h"
#include "skills/SkillHooks.h"
#include "skills/passive/PassiveSkillModel.h"
#include "ui/MenuBar.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::AddText;

std::string Loc(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// The passive skill model opens the dialog the first time silent march can be taken.
const bool kExplanationInstalled = [] {
  // Filling the hook is a side effect of initialising the constant, so no start-up call is needed;
  // the returned true only gives the constant a value.
  SkillHooks::Get().openSilentMarchExplanation = [] {
    PanelFactory::CreateSilentMarchExplanationPanel();
  };
  return true;
}();

}  // namespace

void SilentMarchExplanationPanel::Awake() {
  PanelScript::Awake();
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); }));
  }
}

void SilentMarchExplanationPanel::OnDestroy() {
  // The handlers hold a bare this, so the connections go before the base class takes the panel
  // down.
  connections_.clear();
  PanelScript::OnDestroy();
}

void SilentMarchExplanationPanel::Init() {
  SetTitle("SILENT_MARCH_EXPLN_TITLE");
  if (platform::Button* b = takeMeThereButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] { TakeMeThere(); }));
  }
  UpdateText();
}

void SilentMarchExplanationPanel::UpdateText() {
  if (RichTextLabel* level = MockupSMLevelText.Get()) {
    // COLORHEX_LEVEL opens the colour tag and the literal closes it, so with a text such as "Lv.
    // {0}" only the 1 is coloured.
    level->SetText(ZVTool::Format(Loc("LEVEL_SHORT"),
                                  std::string(ZVConst::COLORHEX_LEVEL) + "1" + "</color>"));
  }
  // The mock-up shows what the first level gives, whatever the skill's real level.
  PassiveSkillModel* model = PassiveSkillModel::instance();
  // Without the model or the skill's entry the value stays 0 and the description is still written.
  // A non-null info implies a non-null model, so the next line needs no second check.
  const PassiveSkillInfo* info = model ? model->GetPassiveSkillInfo(PassiveSkillID::SilentMarch) : nullptr;
  const double value = info ? model->GetPassiveSkillBonusValue(info, 1) : 0.0;
  if (RichTextLabel* desc = MockupSMDescText.Get()) {
    desc->SetText(ZVTool::Format(Loc("PASSIVE_SKILLS_UPGRADE_TEXT_SilentMarch"), value));
  }
  if (platform::Button* b = takeMeThereButton.Get()) {
    if (platform::Transform* t = b->transform()->Find("Text")) {
      if (auto* label = t->gameObject()->GetComponent<RichTextLabel>()) label->SetText(Loc("TAKE_ME_THERE"));
    }
  }
}

void SilentMarchExplanationPanel::TakeMeThere() {
  PlayClickSound();
  DestroyPanel(true);
  MenuBar* menu = MenuBar::instance();
  if (!menu) return;
  if (menu->activeTab != Tab::TabPlayer) menu->SwitchTab(Tab::TabPlayer, true);
  // The menu bar runs the scroll: the dialog is gone by then.
  platform::Handle<MenuBar> bar(menu);
  // The scroll waits 0.15 seconds and then takes 0.5. The callback holds a handle instead of the
  // pointer, so a menu bar destroyed during the wait is skipped.
  menu->Invoke("SilentMarchScroll", kScrollDelay, [bar] {
    if (MenuBar* m = bar.Get()) m->ScrollToNormalizedPosition(0, kScrollTime, false);
  });
}

// ---- the template ----

namespace {

using platform::GameObject;

GameObject* BuildSilentMarchExplanationPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("SilentMarchExplanationPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<SilentMarchExplanationPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = true;
  parts.size = {5.2f, 5.0f};
  // The take-me-there button replaces the frame's yes button.
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  constexpr float z = -0.2f;
  // Raised to y 1.3 to leave room for the mock-up row, which is 1.2 high around y 0.1 and so spans
  // -0.5 to 0.7.
  if (RichTextLabel* d = panel->description.Get()) {
    d->gameObject()->transform()->SetLocalPosition({0, 1.3f, -0.1f});
  }
  // A mock-up of the skill's row at level 1.
  GameObject* mock = GameObject::Create("MockupRow", box);
  mock->transform()->SetLocalPosition({0, 0.1f, z});
  ScreenKit::Sliced(mock, "HUDCollection", "listRow", {4.8f, 1.2f}, {0.5f, 0.5f});
  GameObject* icon = GameObject::Create("Icon", mock);
  icon->transform()->SetLocalPosition({-1.85f, 0, -0.05f});
  ScreenKit::Box(icon, SkillArt::Collection(), "SilentMarch", {0.9f, 0.9f}, platform::Color::White());
  // The name from the icon on, the level at the row's right end, as the skill's own row has them.
  auto* name = AddText(mock, "Name", {-0.15f, 0.28f, -0.05f}, {2.3f, 0.36f}, 0.24f);
  name->label()->alignment = platform::TextAnchor::MiddleLeft;
  name->SetText(PassiveSkillModel::GetLocalizedPassiveSkillName(PassiveSkillID::SilentMarch));
  panel->MockupSMLevelText = AddText(mock, "Level", {1.65f, 0.28f, -0.1f}, {1.2f, 0.36f}, 0.2f);
  panel->MockupSMLevelText->label()->alignment = platform::TextAnchor::MiddleRight;
  panel->MockupSMDescText = AddText(mock, "Desc", {0.45f, -0.22f, -0.05f}, {3.4f, 0.5f}, 0.18f);
  // Used without a check: BuildFrame has to make the BottomButtons row even when its own yes
  // button is left out.
  GameObject* row = box->transform()->Find("BottomButtons")->gameObject();
  GameObject* go = PanelTemplates::AddButton(row, "TakeMeThereButton", {1.2f, 0, 0}, {2, 0.7f},
                                             {0.2f, 0.6f, 0.25f, 1});
  panel->takeMeThereButton = go->GetComponent<platform::Button>();
  PanelTemplates::DrawWithPanel(root);
  return root;
}

// The path must stay equal to the one the factory opens, or the builder is not found.
const platform::TemplateRegistration kSilentMarchPanel("Prefabs/SilentMarchExplanationPanel",
                                                       BuildSilentMarchExplanationPanel);

}  // namespace

SilentMarchExplanationPanel* PanelFactory::CreateSilentMarchExplanationPanel() {
  return Open<SilentMarchExplanationPanel>(
      {.path = "Prefabs/SilentMarchExplanationPanel", .description = "SILENT_MARCH_EXPLN_DESC"},
      [](SilentMarchExplanationPanel& panel) { panel.Init(); });
}
