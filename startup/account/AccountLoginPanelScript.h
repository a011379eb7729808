#pragma once
// The e-mail and password form: logging in, logging in again, creating an account, linking one
// to an e-mail and changing the password. It checks what was typed and hands valid input to the
// account model's submit action, which closes the form when its request succeeds.
#include <string>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "startup/account/AccountModel.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"
#include "ui/ZVInputFieldScript.h"

enum class AccountLinkSection { None = 0, ForgotYourPassword = 1, AlreadyHaveAnAccount = 2 };

class AccountLoginPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AccountLoginPanelPrefab";

  platform::Handle<ZVInputFieldScript> emailInputField;
  platform::Handle<ZVInputFieldScript> passwordInputField;
  // Shown only when the password is changed: the new password typed a second time.
  platform::Handle<ZVInputFieldScript> confirmPasswordInputField;
  platform::Handle<platform::GameObject> linkSection;
  platform::Handle<platform::Button> linkButton;
  platform::Handle<RichTextLabel> linkText;
  platform::Handle<platform::GameObject> bottomSpacer;
  AccountModel::SubmitDelegate submitDelegate;
  LoginPanelType loginPanelType = LoginPanelType::Login;
  std::string titleKey;
  AccountLinkSection accountLinkSection = AccountLinkSection::None;
  bool validatePassword = true;

  void InitPanel(LoginPanelType type, AccountModel::SubmitDelegate submit);
  void Submit();
  bool ValidateEmail(const std::string& mail);
  bool ValidatePassword(const std::string& password);
  // The alert id of the first rule the password breaks, or "" when it passes.
  static std::string PasswordFault(const std::string& password);
  void YesButtonHandler() override;
  void UpdateLanguage(Language language) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LinkPressed();
  bool needsConfirmation() const { return loginPanelType == LoginPanelType::ChangePassword; }
  platform::Connection linkClick_;
};
