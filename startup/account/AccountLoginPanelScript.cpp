/*
 * Runs one form for several account tasks, with InitPanel choosing the title, the password rules,
 * the visible fields and the link for each. The yes button leads to Submit, which reads the
 * fields, stops at the first fault with an alert, and otherwise passes the panel, e-mail and
 * password to the submit delegate. The link leads either to the password reset panel or to an
 * import by e-mail. InitPanel must come before the form is used, since the texts and checks depend
 * on the type it stores.
 */
#include "startup/account/AccountLoginPanelScript.h"

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "platform/ui/InputField.h"
#include "startup/account/AccountPanelKit.h"
#include "startup/account/AccountPasswordResetPanelScript.h"
#include "ui/PanelTemplates.h"

namespace Kit = AccountPanelKit;

namespace {

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  // A text of blanks alone, or an empty one, has no first character to keep and gives "".
  // Otherwise the blanks inside the text stay: " a b " becomes "a b".
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::string FieldText(const platform::Handle<ZVInputFieldScript>& field) {
  // A missing field or input reads as empty text, so Submit needs no null checks of its own.
  ZVInputFieldScript* f = field.Get();
  platform::InputField* input = f ? f->InputField() : nullptr;
  return input ? input->text() : std::string();
}

// Letters and digits of the scripts the game is played in, and the connector "_". Marks and
// symbols outside these blocks count as not word characters.
bool IsWordUnit(char16_t c) {
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  }
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  // This range of Latin letters also contains the multiplication sign (0xD7) and the division sign
  // (0xF7), which are not letters.
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  // Both ends of each range are included. Surrogate units lie in none of them, so a character that
  // needs two UTF-16 units, such as an emoji, is refused.
  const std::pair<char16_t, char16_t> letters[] = {
      {0x0370, 0x03FF}, {0x0400, 0x052F}, {0x0531, 0x0587}, {0x05D0, 0x05EA}, {0x0620, 0x064A},
      {0x0660, 0x0669}, {0x0900, 0x0963}, {0x0E01, 0x0E3A}, {0x0E40, 0x0E4E}, {0x1E00, 0x1FFF},
      {0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3},
      {0xFF10, 0xFF19}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0x203F, 0x2040}, {0xFE33, 0xFE34},
      {0xFF3F, 0xFF3F}};
  for (const auto& [from, to] : letters) {
    if (c >= from && c <= to) return true;
  }
  return false;
}

}  // namespace

void AccountLoginPanelScript::Awake() {
  PanelScript::Awake();
  linkClick_ = Kit::OnTap(linkButton, [this] { LinkPressed(); });
}

void AccountLoginPanelScript::OnDestroy() {
  linkClick_.Disconnect();
  PanelScript::OnDestroy();
}

void AccountLoginPanelScript::Start() {
  PanelScript::Start();
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void AccountLoginPanelScript::InitPanel(LoginPanelType type, AccountModel::SubmitDelegate submit) {
  // Stored first because needsConfirmation() and UpdateLanguage read it further down.
  loginPanelType = type;
  submitDelegate = std::move(submit);
  switch (type) {
    case LoginPanelType::Login:
    case LoginPanelType::ReLogin:
      titleKey = "ACCOUNT_LOGIN";
      // An existing password is sent as typed, without the length and character rules that apply
      // when one is chosen.
      validatePassword = false;
      accountLinkSection = AccountLinkSection::ForgotYourPassword;
      break;
    case LoginPanelType::CreateAccount:
      titleKey = "ACCOUNT_CREATE_TITLE";
      validatePassword = true;
      accountLinkSection = AccountLinkSection::AlreadyHaveAnAccount;
      break;
    case LoginPanelType::CreateAccountLinkToEmail:
      titleKey = "LINK_TO_EMAIL";
      validatePassword = true;
      accountLinkSection = AccountLinkSection::AlreadyHaveAnAccount;
      break;
    case LoginPanelType::ChangePassword:
      titleKey = "CHANGE_PASSWORD";
      validatePassword = true;
      accountLinkSection = AccountLinkSection::None;
      break;
  }
  if (ZVInputFieldScript* f = emailInputField.Get())
    f->Init("EMAIL", "EMAIL_PLACEHOLDER", "", false);
  if (ZVInputFieldScript* f = passwordInputField.Get()) {
    f->Init("PASSWORD", "PASSWORD_PLACEHOLDER", "", false);
  }
  if (ZVInputFieldScript* f = confirmPasswordInputField.Get()) {
    f->Init("CONFIRM_PASSWORD", "PASSWORD_PLACEHOLDER", "", false);
    f->gameObject()->SetActive(needsConfirmation());
  }
  // The link section and the spacer sit at the same position, so exactly one of them is active.
  bool hasLink = accountLinkSection != AccountLinkSection::None;
  Kit::SetActive(linkSection, hasLink);
  Kit::SetActive(bottomSpacer, !hasLink);
  AccountModel* account = AccountModel::instance();
  bool showsAccountEmail =
      type == LoginPanelType::ReLogin || type == LoginPanelType::ChangePassword;
  // Without a known account e-mail the field stays empty and editable, so the player can type the
  // address.
  if (showsAccountEmail && account != nullptr && !account->email.empty()) {
    if (ZVInputFieldScript* f = emailInputField.Get()) {
      if (platform::InputField* input = f->InputField()) {
        input->SetText(account->email);
        // Locked, so that the request goes to this account: Submit still takes the e-mail from the
        // field.
        input->readOnly = true;
        input->interactable = false;
      }
    }
  }
  // Needed here as well as in Start, because the title, the no button and the link text follow
  // from the type set above.
  UpdateLanguage(LocalizationModel::currentLanguage);
}

void AccountLoginPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  // Empty until InitPanel has run; the title is then left alone.
  if (!titleKey.empty()) SetTitle(titleKey);
  SetYesButtonText("SUBMIT");
  // Logging in again cannot be cancelled; its no button starts over as a new player.
  SetNoButtonText(loginPanelType == LoginPanelType::ReLogin ? "NEW_PLAYER" : "CANCEL");
  if (accountLinkSection == AccountLinkSection::ForgotYourPassword) {
    Kit::SetText(linkText, "FORGOT_YOUR_PASSWORD");
  } else if (accountLinkSection == AccountLinkSection::AlreadyHaveAnAccount) {
    Kit::SetText(linkText, "ALREADY_HAVE_AN_ACCOUNT");
  }
}

void AccountLoginPanelScript::YesButtonHandler() {
  if (playClickSound) PlayClickSound();
  // Listeners are told of the press before the input is checked, so they also hear of presses that
  // Submit turns down. The form is not closed here: the submit delegate receives the panel and
  // decides.
  yesButtonDelegate.Invoke(this);
  Submit();
}

void AccountLoginPanelScript::Submit() {
  // The e-mail loses its outer blanks, the password does not: where the rules apply, a blank in it
  // is reported instead of being removed.
  std::string mail = Trim(FieldText(emailInputField));
  std::string password = FieldText(passwordInputField);
  // The password is not looked at while the e-mail is invalid, so the player gets one alert at a
  // time.
  if (!ValidateEmail(mail) || !ValidatePassword(password)) return;
  if (needsConfirmation() && FieldText(confirmPasswordInputField) != password) {
    Kit::Alert("ERROR", "PASSWORD_MISMATCH");
    return;
  }
  if (submitDelegate) submitDelegate(this, mail, password);
}

bool AccountLoginPanelScript::ValidateEmail(const std::string& mail) {
  if (AccountModel::EmailIsValid(mail)) return true;
  Kit::Alert("ERROR", "INVALID_EMAIL");
  return false;
}

std::string AccountLoginPanelScript::PasswordFault(const std::string& password) {
  // Length is counted in UTF-16 units, not UTF-8 bytes: six Cyrillic letters take 12 bytes but
  // count as 6 and pass.
  std::u16string units = platform::InputField::ToUtf16(password);
  for (char16_t c : units) {
    if (!IsWordUnit(c)) return "ALPHANUMERIC_ONLY";
  }
  // Lengths from 6 to 16 pass. The characters were checked first, so "ab c" is reported as not
  // alphanumeric although it is also too short, while an empty password skips the loop and is too
  // short.
  if (units.size() <= 5) return "PASSWORD_TOO_SHORT";
  if (units.size() >= 17) return "PASSWORD_TOO_LONG";
  return "";
}

bool AccountLoginPanelScript::ValidatePassword(const std::string& password) {
  if (!validatePassword) return true;
  std::string fault = PasswordFault(password);
  if (fault.empty()) return true;
  Kit::Alert("ERROR", fault);
  return false;
}

void AccountLoginPanelScript::LinkPressed() {
  switch (accountLinkSection) {
    case AccountLinkSection::AlreadyHaveAnAccount:
      // The callback captures nothing from the panel and looks the account up when it runs, so it
      // does not depend on the form still being open.
      Kit::Alert("ACCOUNT_IMPORT", "LOGIN_WARNING", [] {
        if (AccountModel* account = AccountModel::instance()) {
          account->ImportProgressUsingEmail({}, {});
        }
      });
      break;
    case AccountLinkSection::ForgotYourPassword:
      PanelFactory::CreateAccountPasswordResetPanel();
      break;
    case AccountLinkSection::None: break;
  }
}

namespace {

using platform::GameObject;

GameObject* BuildLoginPanel(GameObject* parent) {
  // Awake connects the tap through linkButton, which is assigned further down, so it has to wait
  // until the handles are filled.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("AccountLoginPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<AccountLoginPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.2f, 6.4f};
  parts.description = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->emailInputField = Kit::AddField(box, "EmailField", {0, 1.8f, -0.1f}, false);
  panel->passwordInputField = Kit::AddField(box, "PasswordField", {0, 0.8f, -0.1f}, true);
  panel->confirmPasswordInputField =
      Kit::AddField(box, "ConfirmPasswordField", {0, -0.2f, -0.1f}, true);
  // The link button is a child of this object, so hiding the section in InitPanel hides the button
  // and its text too.
  GameObject* link = GameObject::Create("LinkSection", box);
  link->transform()->SetLocalPosition({0, -1.2f, -0.1f});
  panel->linkSection = link;
  panel->linkButton =
      Kit::AddOption(link, "LinkButton", {0, 0, 0}, {4.0f, 0.5f}, "buttonGrey", &panel->linkText);
  GameObject* spacer = GameObject::Create("BottomSpacer", box);
  spacer->transform()->SetLocalPosition({0, -1.2f, -0.1f});
  panel->bottomSpacer = spacer;
  return root;
}

const platform::TemplateRegistration kLoginPanel(AccountLoginPanelScript::kTemplatePath,
                                                 BuildLoginPanel);

}  // namespace
