// Start-up's own screens for the screen check and the gallery: the loading screen, the privacy
// policy, and the account's panels (sign-in, linking, deletion, the logged-out dialog).
#include <string>

#include "foundation/DateTime.h"
#include "foundation/ZVTime.h"
#include "startup/LoadingScenePanelScript.h"
#include "startup/PrivacyPolicyPanelScript.h"
#include "startup/account/AccountCreatePanelScript.h"
#include "startup/account/AccountDeletionPanels.h"
#include "startup/account/AccountDetailsPanelScript.h"
#include "startup/account/AccountLoginPanelScript.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPasswordResetPanelScript.h"
#include "startup/account/LoggedOutPanel.h"
#include "startup/account/PromptAccountPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/ScreenCases.h"

namespace {

// Registers screen cases in the "startup" group, each a function that opens one screen and returns
// whether it came up. Screens open through PanelFactory, PanelModel or the account model, and a
// missing model makes its case return false instead of being dereferenced. The two cases that need
// a linked account first overwrite the live account's e-mail and status, then hand over a second
// function that puts them back from one shared record. That record holds a single set of values,
// so one such case has to be restored before the next links.
AccountModel* Account() { return AccountModel::instance(); }

// An account linked to an e-mail address, as after a sign-up; the case puts the player's back.
struct KeptAccount {
  std::string email;
  AccountStatus status = AccountStatus::None;
};
// A static slot, because the case and its restoring function are separate calls that share no
// captures.
KeptAccount& Kept() {
  static KeptAccount kept;
  return kept;
}

// On false nothing has been changed, neither the account nor the kept values.
bool LinkAccount(AccountStatus status) {
  AccountModel* account = Account();
  if (account == nullptr) return false;
  // Has to precede the two assignments below, or the sample values would be kept as the player's
  // own.
  Kept() = {account->email, account->accountStatus};
  account->email = "aldric.stone@example.com";
  account->accountStatus = status;
  return true;
}

// Looks the account up afresh, so it does nothing if the model has gone since the case ran.
void RestoreAccount() {
  if (AccountModel* account = Account()) {
    account->email = Kept().email;
    account->accountStatus = Kept().status;
  }
}

bool LoginForm(LoginPanelType type) {
  AccountModel* account = Account();
  return account && account->CreateLoginPanel(type, {}) != nullptr;
}

}  // namespace

SKYREND_SCREEN_CASE(startup, "loading-screen",
                    [] { return PanelFactory::CreateLoadingScenePanel() != nullptr; });
SKYREND_SCREEN_CASE(startup, "privacy-policy", [] { return PanelFactory::CreatePrivacyPanel() != nullptr; });
// As the account dresses it when the store's sign-in points to another player.
SKYREND_SCREEN_CASE(startup, "logged-out", [] {
  PanelModel* panels = PanelModel::instance();
  LoggedOutPanel* dialog =
      panels ? panels->CreateLoggedOutPanel<LoggedOutPanel>("ACCOUNT_IMPORT", "CONFIRM_RELOGIN_GOOGLE",
                                                            [](PanelScript*) {}, [](PanelScript*) {})
             : nullptr;
  // Covers both a missing PanelModel and a dialog that was not created, before the calls below use
  // the pointer.
  if (dialog == nullptr) return false;
  dialog->MakePanelNotClosable();
  dialog->SetYesButtonText("LOGIN");
  dialog->SetNoButtonText("NEW_PLAYER");
  return true;
});
SKYREND_SCREEN_CASE(startup, "account-prompt", [] { return PanelFactory::CreatePromptAccountPanel() != nullptr; });
SKYREND_SCREEN_CASE(startup, "account-create", [] {
  AccountModel* account = Account();
  if (account == nullptr) return false;
  account->ShowAccountPanel(false);
  // The call above hands back no result here, so success is read from which panel is open. An
  // account for which another panel opens makes the case return false.
  return PanelModel::IsPanelOpen<AccountCreatePanelScript>();
});
SKYREND_SCREEN_CASE(startup, "account-create-prompted", [] {
  AccountModel* account = Account();
  if (account == nullptr) return false;
  account->ShowAccountPanel(true);
  return PanelModel::IsPanelOpen<AccountCreatePanelScript>();
});
SKYREND_SCREEN_CASE(startup, "account-details", [] {
  // The same ShowAccountPanel(false) call serves "account-create"; the status set here beforehand
  // is what this case adds to reach the details panel.
  if (!LinkAccount(AccountStatus::Created)) return false;
  Account()->ShowAccountPanel(false);
  return PanelModel::IsPanelOpen<AccountDetailsPanelScript>();
}, 0.7, RestoreAccount);
// The address waiting for its confirmation is the one the player typed: without it the panel
// read "Verifying:" over nothing.
SKYREND_SCREEN_CASE(startup, "account-verify", [] {
  if (!LinkAccount(AccountStatus::Verifying)) return false;
  Account()->SetVerifyingEmail(Account()->email);
  return Account()->CreateAccountVerifyPanel(false) != nullptr;
}, 0.7, [] {
  // RestoreAccount puts back only the e-mail and status, so the verifying address is cleared
  // separately.
  if (AccountModel* account = Account()) account->SetVerifyingEmail("");
  RestoreAccount();
});
SKYREND_SCREEN_CASE(startup, "signin-login", [] { return LoginForm(LoginPanelType::Login); });
SKYREND_SCREEN_CASE(startup, "signin-relogin", [] { return LoginForm(LoginPanelType::ReLogin); });
SKYREND_SCREEN_CASE(startup, "signin-create-account",
                    [] { return LoginForm(LoginPanelType::CreateAccount); });
SKYREND_SCREEN_CASE(startup, "signin-link-email",
                    [] { return LoginForm(LoginPanelType::CreateAccountLinkToEmail); });
SKYREND_SCREEN_CASE(startup, "signin-change-password",
                    [] { return LoginForm(LoginPanelType::ChangePassword); });
SKYREND_SCREEN_CASE(startup, "signin-password-reset",
                    [] { return PanelFactory::CreateAccountPasswordResetPanel() != nullptr; });
SKYREND_SCREEN_CASE(startup, "account-import-progress", [] {
  AccountModel* account = Account();
  return account && account->CreateImportProgressPanel({}, {}) != nullptr;
});
SKYREND_SCREEN_CASE(startup, "account-deletion-last-chance", [] {
  // The callback is empty, so this case ties no deletion to the panel's answer.
  return PanelFactory::CreateLastChanceAccountDeletionConfirmationPanel([](PanelScript*) {}) != nullptr;
});
SKYREND_SCREEN_CASE(startup, "account-deletion-warning", [] {
  // The date is worked out when the case runs, not at registration: opened on 1 March, the panel
  // is given 15 March at the same UTC time.
  return PanelFactory::CreateAccountDeletionWarning(ZVTime::currentTimeUTC().AddDays(14)) != nullptr;
});
