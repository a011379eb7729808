/*
 * Shows a message panel for a return that gained nothing, with a check box bound to a stored
 * option. The factory opens the template and runs Init, which writes the texts and sets the mark;
 * a click flips the option and then redraws the mark from it, so the option stays the one source
 * of truth.
 */
#include "prestige/ui/welcome/WelcomeBackNoProgressPanelScript.h"

#include "data/LocalizationModel.h"
#include "ui/OptionsController.h"

WelcomeBackPanelNoProgressScript* PanelFactory::CreateWelcomeBackNoProgressPanel() {
  return Open<WelcomeBackPanelNoProgressScript>(
      {.path = WelcomeBackPanelNoProgressScript::kTemplatePath, .title = "WELCOME_BACK"},
      [](WelcomeBackPanelNoProgressScript& panel) { panel.Init(); });
}

void WelcomeBackPanelNoProgressScript::Awake() {
  PanelScript::Awake();
  // A template without the button leaves checkBox_ unconnected, and the panel still works.
  if (platform::Button* box = disableNoProgressWindowButton.Get()) {
    checkBox_ = box->onClick.Connect([this] { CheckBoxClicked(); });
  }
}

void WelcomeBackPanelNoProgressScript::OnDestroy() {
  PanelScript::OnDestroy();
  // The handler captures this, so it must not outlive the panel.
  checkBox_.Disconnect();
}

void WelcomeBackPanelNoProgressScript::Init() {
  SetTitle("WELCOME_BACK");
  SetNoButtonText("OKAY");
  RefreshCheckMark();
  SetTexts();
}

void WelcomeBackPanelNoProgressScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetTexts();
}

void WelcomeBackPanelNoProgressScript::SetTexts() {
  auto set = [](const platform::Handle<RichTextLabel>& label, const char* id) {
    if (RichTextLabel* l = label.Get()) l->SetText(LocalizationModel::GetLocalizedString(id));
  };
  set(noProgressTextTitle, "WELCOME_BACK_NO_PROGRESS_TITLE");
  set(noProgressTextDescr, "WELCOME_BACK_NO_PROGRESS_DESCR");
  set(noProgressCheckBoxText, "WELCOME_BACK_NO_PROGRESS_CHECK_BOX");
}

void WelcomeBackPanelNoProgressScript::RefreshCheckMark() {
  OptionsController* options = OptionsController::instance();
  if (platform::GameObject* mark = disableNoProgressWindowCheckMark.Get()) {
    // With no options object the mark is hidden, as if the message were still switched on.
    mark->SetActive(options != nullptr && options->welcomeScreenNoProgressOff);
  }
}

void WelcomeBackPanelNoProgressScript::CheckBoxClicked() {
  if (OptionsController* options = OptionsController::instance()) {
    // The setter stores the inverse of what it is given, so passing the current value flips it.
    options->SetWelcomeScreenNoProgress(options->welcomeScreenNoProgressOff);
  }
  // Redrawn after the setter, since the mark reads the stored value.
  RefreshCheckMark();
}
