/*
 * Asks for an account email and requests a password reset for it. A builder registered under the
 * panel's template path assembles the frame and email field, and the factory method at the end
 * opens the panel by that same path. On submit, the address is trimmed and checked before the
 * request goes out, and the panel closes only when the reply reports success.
 */
#include "startup/account/AccountPasswordResetPanelScript.h"

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/InputField.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace Kit = AccountPanelKit;

void AccountPasswordResetPanelScript::Start() {
  PanelScript::Start();
  if (ZVInputFieldScript* field = emailInputField.Get()) {
    field->Init("EMAIL", "EMAIL_PLACEHOLDER", "", false);
  }
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void AccountPasswordResetPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetTitle("PASSWORD_RESET");
  SetDescription("PASSWORD_RESET_DESC");
  SetYesButtonText("SUBMIT");
  SetNoButtonText("CANCEL");
}

void AccountPasswordResetPanelScript::YesButtonHandler() {
  if (playClickSound) PlayClickSound();
  ZVInputFieldScript* field = emailInputField.Get();
  std::string mail = field && field->InputField() ? field->InputField()->text() : std::string();
  const char* blanks = " \t\r\n\v\f";
  size_t first = mail.find_first_not_of(blanks);
  mail = first == std::string::npos ? std::string()
                                    : mail.substr(first, mail.find_last_not_of(blanks) - first + 1);
  if (!AccountModel::EmailIsValid(mail)) {
    Kit::Alert("ERROR", "INVALID_EMAIL");
    return;
  }
  AccountModel* account = AccountModel::instance();
  if (account == nullptr) return;
  // The callback holds a handle rather than a raw this, and tests it for null before use, since
  // the panel may be gone when the reply arrives.
  platform::Handle<AccountPasswordResetPanelScript> self(this);
  account->SendPasswordReset(mail, [self](bool success) {
    AccountPasswordResetPanelScript* panel = self.Get();
    if (success && panel != nullptr) panel->DestroyPanel(true);
  });
}

namespace {

using platform::GameObject;

GameObject* BuildResetPanel(GameObject* parent) {
  // Declared ahead of the root object so that it spans the whole build, ending on either return.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AccountPasswordResetPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<AccountPasswordResetPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.2f, 4.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  if (RichTextLabel* text = panel->description.Get()) {
    text->transform()->SetLocalPosition({0, 1.1f, -0.1f});
    text->label()->size = {4.8f, 0.9f};
  }
  panel->emailInputField = Kit::AddField(panel->panelGO.Get(), "EmailField", {0, 0, -0.1f}, false);
  return root;
}

const platform::TemplateRegistration kResetPanel(AccountPasswordResetPanelScript::kTemplatePath,
                                                 BuildResetPanel);

}  // namespace

AccountPasswordResetPanelScript* PanelFactory::CreateAccountPasswordResetPanel() {
  return Open<AccountPasswordResetPanelScript>(
      {.path = AccountPasswordResetPanelScript::kTemplatePath, .offset = {0, -0.7f}});
}
