/*
 * Drives the panel that waits for an e-mail confirmation and builds its template. Opening the
 * panel or tapping retry runs Validate, which syncs the player with the server; the reply leads to
 * Validated, which either moves on to the account panel or offers retry again. The new-email
 * button drops the pending address instead and returns to the account panel. The builder at the
 * end is registered under the panel's template path during static initialization.
 */
#include "startup/account/AccountVerifyPanelScript.h"

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "ui/PanelTemplates.h"

namespace Kit = AccountPanelKit;

void AccountVerifyPanelScript::Awake() {
  PanelScript::Awake();
  retryClick_ = Kit::OnTap(retryButton, [this] { Validate(); });
  newEmailClick_ = Kit::OnTap(newEmailButton, [this] { NewEmail(); });
  Validate();
}

void AccountVerifyPanelScript::OnDestroy() {
  retryClick_.Disconnect();
  newEmailClick_.Disconnect();
  PanelScript::OnDestroy();
}

void AccountVerifyPanelScript::Start() {
  PanelScript::Start();
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void AccountVerifyPanelScript::Validate() {
  // The spinner replaces the retry button until the reply arrives, so a second tap cannot start
  // another sync meanwhile.
  EnableRetry(false);
  AccountModel* account = AccountModel::instance();
  if (account == nullptr) {
    EnableRetry(true);
    return;
  }
  // The reply may arrive after the panel is gone. The handle then gives null and the reply is
  // dropped, whereas a captured this would dangle.
  platform::Handle<AccountVerifyPanelScript> self(this);
  account->SyncPlayer(true, [self](bool) {
    if (AccountVerifyPanelScript* panel = self.Get()) panel->Validated();
  });
}

void AccountVerifyPanelScript::Validated() {
  AccountModel* account = AccountModel::instance();
  if (account == nullptr) return;
  // Without ignoreFacebook this is true whatever the links are. With it, an account linked to
  // Facebook but not to an e-mail gives false, and adding the e-mail link makes it true.
  bool linked = !(ignoreFacebook && account->isLinkedToFacebook()) || account->isLinkedToEmail();
  if (account->accountStatus == AccountStatus::Created && linked) {
    DestroyPanel(true);
    account->ShowAccountPanel(false);
    return;
  }
  EnableRetry(true);
}

void AccountVerifyPanelScript::EnableRetry(bool isEnabled) {
  Kit::SetActive(retryButton, isEnabled);
  Kit::SetActive(loadingIcon, !isEnabled);
}

void AccountVerifyPanelScript::NewEmail() {
  if (AccountModel* account = AccountModel::instance()) {
    // The status and the address are reset before the account panel opens, so it does not start
    // from the abandoned attempt.
    account->SetAccountStatus(AccountStatus::None);
    account->SetVerifyingEmail("");
    account->ShowAccountPanel(false);
  }
  DestroyPanel(true);
}

void AccountVerifyPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetTitle("VERIFY_EMAIL");
  AccountModel* account = AccountModel::instance();
  Kit::SetPlainText(description, LocalizationModel::GetLocalizedString("VERIFYING") + ":");
  Kit::SetPlainText(emailText, account ? account->verifyingEmail : std::string());
  Kit::SetText(retryButtonText, "RETRY_VERIFICATION");
  Kit::SetText(newEmailDesc, "VERIFY_EMAIL_CORRECT");
  Kit::SetText(newEmailButtonText, "NEW_EMAIL");
}

namespace {

using platform::GameObject;

GameObject* BuildVerifyPanel(GameObject* parent) {
  // Awake connects both buttons, which are created further down, so it has to wait until the whole
  // panel is built.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AccountVerifyPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<AccountVerifyPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.2f, 5.6f};
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 1.7f, -0.1f});
    text->label()->size = {4.8f, 0.5f};
  }
  GameObject* box = panel->panelGO.Get();
  panel->emailText = Kit::AddText(box, "EmailText", {0, 1.1f, -0.1f}, {4.8f, 0.5f}, 0.26f);
  panel->retryButton = Kit::AddOption(box, "RetryButton", {0, 0.2f, -0.1f}, {3.6f, 0.6f},
                                      "buttonGreen", &panel->retryButtonText);
  GameObject* spinner = GameObject::Create("LoadingIcon", box);
  // Same place as the retry button: EnableRetry shows exactly one of the two.
  spinner->transform()->SetLocalPosition({0, 0.2f, -0.1f});
  panel->loadingIcon = spinner;
  panel->newEmailDesc = Kit::AddText(box, "NewEmailDesc", {0, -0.8f, -0.1f}, {4.8f, 0.5f}, 0.22f);
  panel->newEmailButton = Kit::AddOption(box, "NewEmailButton", {0, -1.6f, -0.1f}, {3.6f, 0.6f},
                                         "buttonBlue", &panel->newEmailButtonText);
  return root;
}

const platform::TemplateRegistration kVerifyPanel(AccountVerifyPanelScript::kTemplatePath,
                                                  BuildVerifyPanel);

}  // namespace
