/*
 * Builds a small prompt panel in code and opens it through the panel factory by its template path.
 * The builder creates the frame and the three reward labels and stores them on the script. Start
 * then fills the title, description, button and rewards with text keys. The yes button opens the
 * account panel and closes this one.
 */
#include "startup/account/PromptAccountPanelScript.h"

#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace Kit = AccountPanelKit;

void PromptAccountPanelScript::Start() {
  PanelScript::Start();
  SetTitle("PROMPT_ACCOUNT_TITLE");
  SetDescription("PROMPT_ACCOUNT_DESC");
  SetYesButtonText("OKAY");
  SetRewardTexts();
}

// The reward labels belong to this class, so they are filled again here after the base has handled
// its own texts.
void PromptAccountPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetRewardTexts();
}

void PromptAccountPanelScript::SetRewardTexts() {
  Kit::SetText(rewardText1, "PROMPT_ACCOUNT_REWARD1");
  Kit::SetText(rewardText2, "PROMPT_ACCOUNT_REWARD2");
  Kit::SetText(rewardText3, "PROMPT_ACCOUNT_REWARD3");
}

void PromptAccountPanelScript::YesButtonHandler() {
  if (playClickSound) Kit::PlayTap();
  // With no account model nothing opens, but the prompt still closes.
  if (AccountModel* account = AccountModel::instance()) account->ShowAccountPanel(true);
  DestroyPanel();
}

namespace {

using platform::GameObject;

GameObject* BuildPromptPanel(GameObject* parent) {
  // Declared first so that the scope covers the whole construction, up to the return of the root.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("PromptAccountPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<PromptAccountPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.2f, 5.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 1.3f, -0.1f});
    text->label()->size = {4.8f, 1.0f};
  }
  GameObject* box = panel->panelGO.Get();
  // The rows sit 0.5 apart (0.4, -0.1, -0.6) and are 0.4 high, which leaves a gap of 0.1.
  panel->rewardText1 = Kit::AddText(box, "Reward1", {0, 0.4f, -0.1f}, {4.6f, 0.4f});
  panel->rewardText2 = Kit::AddText(box, "Reward2", {0, -0.1f, -0.1f}, {4.6f, 0.4f});
  panel->rewardText3 = Kit::AddText(box, "Reward3", {0, -0.6f, -0.1f}, {4.6f, 0.4f});
  return root;
}

const platform::TemplateRegistration kPromptPanel(PromptAccountPanelScript::kTemplatePath,
                                                  BuildPromptPanel);

}  // namespace

PromptAccountPanelScript* PanelFactory::CreatePromptAccountPanel() {
  return Open<PromptAccountPanelScript>({.path = PromptAccountPanelScript::kTemplatePath,
                                         .title = "PROMPT_ACCOUNT_TITLE",
                                         .description = "PROMPT_ACCOUNT_DESC",
                                         .hiddenDuringCriticalTutorial = true});
}
