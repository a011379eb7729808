/*
 * Builds a panel with three login buttons and starts the matching import on the account model. A
 * tap leads to Import, which first shows a warning and does its work in the warning's callback. By
 * then the panel may be gone, so the callbacks hold a handle to it and copies of the caller's
 * handlers. The builder at the end is registered under the template path and fills the handles
 * that Awake and UpdateLanguage use.
 */
#include "startup/account/AccountImportPanelScript.h"

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "server/ServerVarsModel.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "ui/PanelTemplates.h"

namespace Kit = AccountPanelKit;

void AccountImportPanelScript::Awake() {
  PanelScript::Awake();
  clicks_.push_back(Kit::OnTap(emailButton, [this] { Import(Login::Email); }));
  clicks_.push_back(Kit::OnTap(facebookButton, [this] { Import(Login::Facebook); }));
  clicks_.push_back(Kit::OnTap(appleButton, [this] { Import(Login::Apple); }));
  // Read once, when the panel awakes, so a later change of the variable does not alter a panel
  // that is already open.
  if (ServerVarsModel::hideAppleSignInOnAndroid) Kit::SetActive(appleButton, false);
}

void AccountImportPanelScript::OnDestroy() {
  // The tap handlers capture a bare this, so they are dropped before the base class tears the
  // panel down.
  clicks_.clear();
  PanelScript::OnDestroy();
}

void AccountImportPanelScript::Start() {
  PanelScript::Start();
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void AccountImportPanelScript::InitPanel(Action success, Action fail) {
  successHandler = std::move(success);
  failHandler = std::move(fail);
}

void AccountImportPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetTitle("ACCOUNT_IMPORT");
  SetDescription("ACCOUNT_IMPORT_DESC");
  SetNoButtonText("CANCEL");
  Kit::SetText(emailButtonText, "ACCOUNT_IMPORT_EMAIL");
  Kit::SetText(facebookButtonText, "ACCOUNT_IMPORT_FACEBOOK");
  Kit::SetText(appleButtonText, "ACCOUNT_IMPORT_APPLE");
}

void AccountImportPanelScript::Import(Login login) {
  // A handle instead of this: the panel can be destroyed while the warning is open, and Get() is
  // tested for null before each use.
  platform::Handle<AccountImportPanelScript> self(this);
  Kit::Alert("ACCOUNT_IMPORT", "LOGIN_WARNING", [self, login] {
    AccountImportPanelScript* panel = self.Get();
    AccountModel* account = AccountModel::instance();
    if (panel == nullptr || account == nullptr) return;
    // Copied out of the panel so that the result still reaches the caller if the panel is closed
    // while the import runs.
    Action successHandler = panel->successHandler;
    Action failHandler = panel->failHandler;
    Action success = [self, successHandler] {
      // The panel closes before the caller's handler runs, so a panel opened by that handler comes
      // after this one. A failed import does not close it here, which leaves the player free to
      // choose another login.
      if (AccountImportPanelScript* open = self.Get()) open->DestroyPanel(true);
      if (successHandler) successHandler();
    };
    switch (login) {
      case Login::Email: account->ImportProgressUsingEmail(success, failHandler); break;
      case Login::Facebook: account->ImportProgressUsingFacebook(success, failHandler); break;
      case Login::Apple:
        // Apple is the one case that adds a generic error alert here; the other two pass
        // failHandler on as it is, even when it is empty.
        account->ImportProgressUsingApple(success, [failHandler] {
          Kit::Alert("ERROR", "ERROR_GENERIC");
          if (failHandler) failHandler();
        });
        break;
    }
  });
}

namespace {

using platform::GameObject;

GameObject* BuildImportPanel(GameObject* parent) {
  // Awake connects the taps through the button handles, which are filled further down, so it must
  // not run as soon as the component is added.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AccountImportPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<AccountImportPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.2f, 6.0f};
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  if (platform::Button* no = panel->noButton.Get()) {
    no->transform()->SetLocalPosition({0, 0, 0});
  }
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 1.6f, -0.1f});
    text->label()->size = {4.8f, 1.0f};
  }
  GameObject* box = panel->panelGO.Get();
  // The three options are 0.6 high and their centres lie 0.8 apart (0.6, -0.2, -1.0), which leaves
  // a gap of 0.2 between neighbours. A fourth at the same step would be centred at -1.8.
  panel->emailButton = Kit::AddOption(box, "EmailButton", {0, 0.6f, -0.1f}, {4.0f, 0.6f},
                                      "buttonGreen", &panel->emailButtonText);
  panel->facebookButton = Kit::AddOption(box, "FacebookButton", {0, -0.2f, -0.1f}, {4.0f, 0.6f},
                                         "buttonBlue", &panel->facebookButtonText);
  panel->appleButton = Kit::AddOption(box, "AppleButton", {0, -1.0f, -0.1f}, {4.0f, 0.6f},
                                      "buttonGrey", &panel->appleButtonText);
  return root;
}

const platform::TemplateRegistration kImportPanel(AccountImportPanelScript::kTemplatePath,
                                                  BuildImportPanel);

}  // namespace
