// Importing an account and logging in again after the server refused the token.
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "server/ServerResponse.h"
#include "server/api/AccountAPI.h"
#include "startup/GameController.h"
#include "startup/StartupServices.h"
#include "startup/account/AccountImportPanelScript.h"
#include "startup/account/AccountLoginPanelScript.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "startup/account/LoggedOutPanel.h"
#include "startup/signin/FacebookController.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

// The Facebook login hands out the token and logs the player in first when needed. It lives in
// the play scene; elsewhere there is no token to be had.
void RequestFacebookToken(FacebookController::TextCallback success,
                          FacebookController::Action fail) {
  FacebookController* facebook = FacebookController::instance();
  if (!facebook) {
    platform::LogError("account", "no Facebook login to ask for an access token");
    // Failing through the callback lets a caller treat a missing controller with the same action
    // it gives for a failed login.
    if (fail) fail();
    return;
  }
  facebook->GetAccessToken(std::move(success), std::move(fail));
}

}  // namespace

// Shared by the re-login and the progress import for the case that no access token comes back. It
// touches neither the stored ids nor an open dialog.
void AccountModel::AlertNoFacebookToken() {
  StartupServices::Get().logAnalyticsEvent("LogAccountErrorFacebookToken");
  ShowAlert("ERROR", "FB_LOGIN_FAILED");
}

// Reads through a handle, so callers must expect null.
PanelScript* AccountModel::reloginPanel() const {
  return reloginPanel_.Get();
}

// Picks one login from the ids held: Google first, then Facebook, then the email form when both
// are empty. A player with both ids is therefore asked for Google.
void AccountModel::OnNeedToLogin() {
  // In challenge mode a refusal is dropped without a log line or a dialog.
  if (GameFacts::Get().isInChallengeMode()) return;
  // While one dialog is open every further refusal finds it and adds nothing.
  if (reloginPanel_.Get() != nullptr && !reloginPanel_.Get()->IsDestroyPending()) return;
  // A dialog already marked for destruction counts as closed, so a refusal that arrives while it
  // goes away still opens a new one.
  platform::LogWarning("account", "the server asks the player to log in again");
  if (!googleGamesId.empty()) {
    ReimportAccountGoogle();
  } else if (!facebookID.empty()) {
    OpenReloginDialog("ACCOUNT_LOGIN", "FB_RELOGIN_NEW", [this] {
      // The token may arrive long after the tap, so both callbacks hold a handle and look the
      // model up again instead of keeping a raw pointer.
      platform::Handle<AccountModel> self(this);
      RequestFacebookToken(
          [self](const std::string& token) {
            if (AccountModel* model = self.Get()) model->ImportWithToken("facebook", token);
          },
          [self] {
            if (AccountModel* model = self.Get()) model->AlertNoFacebookToken();
          });
    });
  } else {
    OpenEmailRelogin();
  }
}

// Asks the player first, then puts up the blocker, requests a server auth code and passes it to
// ImportWithToken. Responsibility for the blocker travels along the chain: whichever step ends it
// has to remove the blocker.
void AccountModel::ReimportAccountGoogle() {
  OpenReloginDialog("ACCOUNT_IMPORT", "CONFIRM_RELOGIN_GOOGLE", [this] {
    int blocker = ScreenBlocker::Add(true, 0.5f);
    platform::Handle<AccountModel> self(this);
    platform::Services::GooglePlayGames().RequestServerAuthCode(
        true, [self, blocker](const platform::SignInResult& result) {
          // One test covers two ends. With the model gone the blocker is still removed but nothing
          // is shown; with the model alive and an empty token the player also gets the alert.
          AccountModel* model = self.Get();
          if (!model || result.token.empty()) {
            ScreenBlocker::Remove(blocker);
            if (model) model->ShowAlert("ERROR", "GOOGLE_REQUEST_TOKEN_FAILED");
            return;
          }
          // From here the Google branch of ImportWithToken removes the blocker when the server
          // answers. Removing it here as well would free the screen while the import is still
          // running.
          model->ImportWithToken("google", result.token, blocker);
        });
  });
}

// A login that cannot be had any more must not lock the player out: every re-login dialog has
// the other logins and the way to go on as a new player, and none can be closed unseen.
void AccountModel::OpenReloginDialog(const std::string& title, const std::string& text,
                                     std::function<void()> onYes) {
  PanelModel* panels = PanelModel::instance();
  // Without a panel manager the texts go to the log and reloginPanel_ stays as it was, so the next
  // refusal tries again.
  if (!panels) {
    platform::LogWarning("account", title + ": " + text);
    return;
  }
  PanelModel::PanelCallback yes;
  // An empty onYes must leave yes empty too. Wrapping it regardless would give a callback that
  // looks set and throws std::bad_function_call when run.
  if (onYes) yes = [onYes](PanelScript*) { onYes(); };
  platform::Handle<AccountModel> self(this);
  // No does not drop the account at once: StartAsNewPlayer asks for its own confirmation first.
  PanelModel::PanelCallback no = [self](PanelScript*) {
    if (AccountModel* model = self.Get()) model->StartAsNewPlayer();
  };
  LoggedOutPanel* dialog = panels->CreateLoggedOutPanel<LoggedOutPanel>(title, text, yes, no, {});
  if (!dialog) return;
  dialog->MakePanelNotClosable();
  dialog->isClosedByBackButton = false;
  dialog->SetYesButtonText("LOGIN");
  dialog->SetNoButtonText("NEW_PLAYER");
  // Recording the dialog is what lets OnNeedToLogin ignore further refusals; without it each one
  // would stack another dialog.
  reloginPanel_ = dialog;
}

// The form hands over mail and password, an alert asks for confirmation, and only the alert's
// action sends the import. The form is recorded in reloginPanel_ like the other re-login dialogs,
// and the server callback closes it on success alone.
void AccountModel::OpenEmailRelogin() {
  platform::Handle<AccountModel> self(this);
  AccountLoginPanelScript* form = CreateLoginPanel(
      LoginPanelType::ReLogin,
      [self](AccountLoginPanelScript*, const std::string& mail, const std::string& password) {
        AccountPanelKit::Alert("ACCOUNT_LOGIN", "LOGIN_WARNING", [self, mail, password] {
          // The alert can outlive the model. Testing before the blocker goes up means that no
          // request is sent for a model that is gone.
          if (!self.Get()) return;
          int blocker = ScreenBlocker::Add(true, 0.5f);
          // Guarded by hand, not by an owner: the blocker goes even when the model is gone.
          ServerAPI::ImportAccountEmail(
              mail, password,
              [self, blocker](const ServerResponse& reply) {
                // Comes before everything else, so that none of the returns below can leave the
                // screen blocked.
                ScreenBlocker::Remove(blocker);
                AccountModel* model = self.Get();
                if (!model) return;
                if (!reply.IsSuccess) {
                  // 429 is the HTTP status for too many requests. It gets a panel built from the
                  // reply, so that a throttled player is not told that the password is wrong.
                  if (reply.ErrorCode == "429") {
                    if (PanelModel* panels = PanelModel::instance()) {
                      panels->CreateTooManyRequestsErrorPanel(reply);
                    }
                  } else {
                    StartupServices::Get().logAnalyticsEvent("LogAccountErrorEmailLogin");
                    model->ShowAlert("ERROR", "INVALID_PASSWORD");
                  }
                  return;
                }
                StartupServices::Get().logAnalyticsEvent("LogAccountReLoginEmail");
                // The form is closed and forgotten before the import handler runs, so a new
                // refusal from here on finds no dialog and can open a fresh one.
                if (PanelScript* open = model->reloginPanel_.Get()) open->DestroyPanel(true);
                model->reloginPanel_ = nullptr;
                // No caller waits for a re-login, so both actions are empty and the handler skips
                // them.
                model->ImportAccountSaveHandler(reply, {}, {});
              },
              {});
        });
      });
  if (!form) return;
  form->MakePanelNotClosable();
  form->isClosedByBackButton = false;
  // No connection is kept to cut later, so the handler goes through the handle and does nothing
  // once the model is gone.
  form->noButtonDelegate.ConnectForever([self](PanelScript*) {
    if (AccountModel* model = self.Get()) model->StartAsNewPlayer();
  });
  reloginPanel_ = form;
}

// Gives up the current identity after a confirmation. The order matters: the fields are cleared
// first, SetPlayerIdPlayerPref and InitServerAPI then run on the cleared values, and the restart
// comes last so that the game comes up without the old account.
void AccountModel::StartAsNewPlayer() {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  platform::Handle<AccountModel> self(this);
  // The refused account keeps its progress on the server; a login later brings it back.
  panels->CreateConfirmationPanel("NEW_PLAYER", "NEW_PLAYER_WARNING", [self](PanelScript*) {
    AccountModel* model = self.Get();
    if (!model) return;
    platform::LogWarning("account", "starting as a new player after a refused token");
    // The login ids have to go together with the token: a leftover googleGamesId or facebookID
    // would steer OnNeedToLogin back to the old account's login.
    model->playerID.clear();
    model->authToken.clear();
    model->email.clear();
    model->verifyingEmail.clear();
    model->facebookID.clear();
    model->appleId.clear();
    model->googleGamesId.clear();
    model->accountStatus = AccountStatus::None;
    // Gives the new identity its own number: a value remembered from before, say 3, no longer
    // equals the current 4.
    ++model->identityGeneration_;
    model->SetPlayerIdPlayerPref();
    model->InitServerAPI();
    if (PanelScript* open = model->reloginPanel_.Get()) open->DestroyPanel(true);
    model->reloginPanel_ = nullptr;
    GameController::RestartGame(true, true);
  });
}

// Sends a token already in hand to the import call of its kind. Exactly "google" takes the first
// branch and any other text falls through to Facebook, so a new kind needs its own branch ahead of
// that call. A blocker of 0 means that none was put up.
void AccountModel::ImportWithToken(const std::string& kind, const std::string& token, int blocker) {
  if (kind == "google") {
    // Guarded by hand, not by an owner: the blocker goes even when the model is gone.
    platform::Handle<AccountModel> self(this);
    ServerAPI::ImportAccountGoogle(token,
                                   [self, blocker](const ServerResponse& response) {
                                     if (blocker != 0) ScreenBlocker::Remove(blocker);
                                     // Success and failure both go to the shared handler, which
                                     // tells them apart itself.
                                     if (AccountModel* model = self.Get())
                                       model->ImportAccountSaveHandler(response, {}, {});
                                   },
                                   {});
    return;
  }
  // The model is passed as the owner here, which is why this callback uses the model directly and
  // not through a handle.
  ServerAPI::ImportAccountFacebook(
      token,
      [this](const ServerResponse& response) {
        if (!response.IsSuccess) {
          StartupServices::Get().logAnalyticsEvent("LogAccountErrorFacebookLogin");
          // Ending the Facebook session makes the next token request log in again, possibly with
          // another account.
          platform::Services::Facebook().LogOut();
          ShowAlert("ERROR", "FB_NOT_EXIST");
          return;
        }
        StartupServices::Get().logAnalyticsEvent("LogAccountReLoginFacebook");
        ImportAccountSaveHandler(response, {}, {});
        // The dialog goes after a successful import only; the refusal branch above returns with
        // reloginPanel_ unchanged.
        if (PanelScript* panel = reloginPanel_.Get()) panel->DestroyPanel(true);
        reloginPanel_ = nullptr;
      },
      this);
}

// Shared end of the Google, Facebook, Apple and email imports. A failure leaves the account status
// alone and runs failure. A success marks the account Created, gives the response to
// DownloadProgressCallBack and only then runs success, so the caller's action comes after that
// call. Either action may be empty.
void AccountModel::ImportAccountSaveHandler(const ServerResponse& response,
                                            std::function<void()> success,
                                            std::function<void()> failure) {
  if (!response.IsSuccess) {
    if (response.ErrorCode == "429") {
      if (PanelModel* panels = PanelModel::instance()) {
        panels->CreateTooManyRequestsErrorPanel(response);
      }
    }
    // Runs for a 429 as well, after its panel was requested.
    if (failure) failure();
    return;
  }
  StartupServices::Get().logAnalyticsEvent(
      response.ContainsKey("facebook_id") ? "LogAccountImportFacebook" : "LogAccountImportEmail");
  SetAccountStatus(AccountStatus::Created);
  DownloadProgressCallBack(response);
  if (success) success();
}

namespace {

// The logged-out dialog with yes and no; null without a panel manager.
LoggedOutPanel* Confirm(const std::string& title, const std::string& text,
                        std::function<void()> yes, std::function<void()> no = {}) {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return nullptr;
  PanelModel::PanelCallback onYes, onNo;
  // An action that was left out stays an empty callback, for the same reason as in
  // OpenReloginDialog.
  if (yes) onYes = [yes](PanelScript*) { yes(); };
  if (no) onNo = [no](PanelScript*) { no(); };
  return panels->CreateLoggedOutPanel<LoggedOutPanel>(title, text, onYes, onNo, {});
}

}  // namespace

// Takes the same steps as ReimportAccountGoogle, but the dialog is not recorded in reloginPanel_,
// and no keeps the current account instead of starting a new player.
void AccountModel::ImportAccountGoogle() {
  platform::Handle<AccountModel> self(this);
  LoggedOutPanel* dialog = Confirm(
      "ACCOUNT_IMPORT", "CONFIRM_IMPORT_GOOGLE",
      [self] {
        AccountModel* model = self.Get();
        if (!model) return;
        int blocker = ScreenBlocker::Add(true, 0.5f);
        platform::Services::GooglePlayGames().RequestServerAuthCode(
            true, [self, blocker](const platform::SignInResult& result) {
              AccountModel* m = self.Get();
              if (!m || result.token.empty()) {
                ScreenBlocker::Remove(blocker);
                if (m) m->ShowAlert("ERROR", "GOOGLE_REQUEST_TOKEN_FAILED");
                return;
              }
              m->ImportWithToken("google", result.token, blocker);
            });
      },
      [self] {
        // Declining counts as done: this sets the same flag as a successful link in
        // CreateAccountWithGoogle, without any login.
        if (AccountModel* model = self.Get()) model->googleGamesLoginComplete = true;
      });
  if (dialog) dialog->bigCloseButtonNeedToDestroyPanel = false;
}

// First of three steps: get a token, request the account's stats with it, then confirm and import.
// The local account is not changed here before the last step.
void AccountModel::ImportProgressUsingFacebook(Action success, Action failure) {
  platform::Handle<AccountModel> self(this);
  // The caller's actions are kept for the server's answer: no token runs neither.
  RequestFacebookToken(
      [self, success, failure](const std::string& token) {
        if (AccountModel* model = self.Get())
          model->ImportStatsWithFacebookToken(token, success, failure);
      },
      [self] {
        if (AccountModel* model = self.Get()) model->AlertNoFacebookToken();
      });
}

void AccountModel::ImportStatsWithFacebookToken(const std::string& token, Action success,
                                                Action failure) {
  // The token is needed twice, for the stats request now and for the real import after the
  // confirmation. ImportAccountStatsHandler reads it back under this exact key; with another key
  // it would come out empty there and the import would take the email branch.
  platform::Json sender{{"fbToken", token}};
  int blocker = ScreenBlocker::Add(true, 0.5f);
  // Guarded by hand, not by an owner: the blocker goes even when the model is gone.
  platform::Handle<AccountModel> self(this);
  ServerAPI::ImportAccountStatsFacebook(
      token,
      [self, blocker, sender, success, failure](const ServerResponse& response) {
        ScreenBlocker::Remove(blocker);
        AccountModel* model = self.Get();
        if (!model) return;
        if (response.IsSuccess) {
          Action notFound = [self, failure] {
            if (AccountModel* m = self.Get()) {
              StartupServices::Get().logAnalyticsEvent("LogAccountErrorFacebookLogin");
              platform::Services::Facebook().LogOut();
              m->ShowAlert("ERROR", "FB_NOT_EXIST");
            }
            if (failure) failure();
          };
          model->ImportAccountStatsHandler(response, sender, success, notFound);
          return;
        }
        if (response.ErrorCode == "429") {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateTooManyRequestsErrorPanel(response);
          }
        } else {
          StartupServices::Get().logAnalyticsEvent("LogAccountErrorEmailLogin");
          model->ShowAlert("ERROR", "INVALID_PASSWORD");
        }
        // Runs after either error panel, so the caller hears of a throttled request as well as of
        // a refused one.
        if (failure) failure();
      },
      {});
}

// Puts the confirmation between the stats request and the real import. The response is read for
// its success flag only; which login is used, and with what credentials, comes from sender.
void AccountModel::ImportAccountStatsHandler(const ServerResponse& response,
                                             const platform::Json& sender, Action success,
                                             Action failure) {
  if (!response.IsSuccess) {
    if (failure) failure();
    return;
  }
  // Keys missing from sender become empty strings. A sender with only fbToken leaves mail and
  // password empty and goes to Facebook; one with email and password leaves fbToken empty and goes
  // to the email call.
  std::string mail = ZVTool::GetValueOrDefault<std::string>("email", sender, "");
  std::string password = ZVTool::GetValueOrDefault<std::string>("password", sender, "");
  std::string fbToken = ZVTool::GetValueOrDefault<std::string>("fbToken", sender, "");
  std::string text = mail + "\n\n" + LocalizationModel::GetLocalizedString("CONFIRM_IMPORT");
  platform::Handle<AccountModel> self(this);
  LoggedOutPanel* dialog =
      Confirm("ACCOUNT_IMPORT", text, [self, mail, password, fbToken, success, failure] {
        if (!self.Get()) return;
        int blocker = ScreenBlocker::Add(true, 0.5f);
        // Guarded by hand, not by an owner: the blocker goes even when the model is gone.
        auto done = [self, blocker, success, failure](const ServerResponse& reply) {
          ScreenBlocker::Remove(blocker);
          if (AccountModel* model = self.Get())
            model->ImportAccountSaveHandler(reply, success, failure);
        };
        // The same handler serves both calls, so the blocker and the answer are treated alike
        // whichever login was used.
        if (!fbToken.empty()) {
          ServerAPI::ImportAccountFacebook(fbToken, done, {});
        } else {
          ServerAPI::ImportAccountEmail(mail, password, done, {});
        }
      });
  // Confirm gives null without a panel manager; then nothing was asked and neither action runs.
  if (dialog) dialog->HideOtherLogins();
}

// Apple needs no stats request: the token from the sign-in goes straight to the confirmation in
// ImportAccountApple. A failed sign-in shows the error text from its result and runs neither
// action.
void AccountModel::ImportProgressUsingApple(Action success, Action failure) {
  platform::Handle<AccountModel> self(this);
  platform::Services::Apple().LogInWithEmail(
      [self, success, failure](const platform::SignInResult& result) {
        AccountModel* model = self.Get();
        if (!model) return;
        if (!result.success) {
          StartupServices::Get().logAnalyticsEvent("LogAccountErrorAppleToken");
          model->ShowAlert("ERROR", result.error);
          return;
        }
        model->ImportAccountApple(success, failure, result.token);
      });
}

void AccountModel::ImportAccountApple(Action success, Action failure,
                                      const std::string& appleToken) {
  std::string text = LocalizationModel::GetLocalizedString("CONFIRM_IMPORT");
  // The address above the question is the one this model holds, not one from the Apple sign-in.
  if (!email.empty()) text = email + "\n\n" + text;
  platform::Handle<AccountModel> self(this);
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  panels->CreateConfirmationPanel(
      "ACCOUNT_IMPORT", text, [self, appleToken, success, failure](PanelScript*) {
        // Both tests have to come before the blocker goes up, since nothing after this return
        // would take it down again.
        if (!self.Get() || appleToken.empty()) return;
        int blocker = ScreenBlocker::Add(true, 0.5f);
        // Guarded by hand, not by an owner: the blocker goes even when the model is gone.
        ServerAPI::ImportAccountApple(
            appleToken,
            [self, blocker, success, failure](const ServerResponse& reply) {
              ScreenBlocker::Remove(blocker);
              if (AccountModel* model = self.Get()) {
                model->ImportAccountSaveHandler(reply, success, failure);
              }
            },
            {});
      });
}

// Runs the form, the stats request and the confirmation in turn. The server callback closes the
// form only when the stats arrive, so a wrong password does not close it.
void AccountModel::ImportProgressUsingEmail(Action success, Action failure) {
  platform::Handle<AccountModel> self(this);
  CreateLoginPanel(LoginPanelType::Login, [self, success, failure](AccountLoginPanelScript* form,
                                                                   const std::string& mail,
                                                                   const std::string& password) {
    // The form may be gone by the time the server answers, so it is held by a handle and looked up
    // again.
    platform::Handle<AccountLoginPanelScript> panel(form);
    // Kept in memory for the confirmation only; never saved or logged.
    platform::Json sender{{"email", mail}, {"password", password}};
    int blocker = ScreenBlocker::Add(true, 0.5f);
    // Guarded by hand, not by an owner: the blocker goes even when the model is gone.
    ServerAPI::ImportAccountStatsEmail(
        mail, password,
        [self, panel, sender, blocker, success, failure](const ServerResponse& reply) {
          ScreenBlocker::Remove(blocker);
          AccountModel* model = self.Get();
          if (!model) return;
          if (reply.IsSuccess) {
            if (AccountLoginPanelScript* open = panel.Get()) open->DestroyPanel(true);
            model->ImportAccountStatsHandler(reply, sender, success, failure);
            return;
          }
          if (reply.ErrorCode == "429") {
            if (PanelModel* panels = PanelModel::instance()) {
              panels->CreateTooManyRequestsErrorPanel(reply);
            }
            return;
          }
          StartupServices::Get().logAnalyticsEvent("LogAccountErrorEmailLogin");
          model->ShowAlert("ERROR", "INVALID_PASSWORD");
          if (failure) failure();
        },
        {});
  });
}

AccountImportPanelScript* AccountModel::CreateImportProgressPanel(Action success, Action failure) {
  // The initialiser captures both actions by reference, so it is valid only until this method
  // returns and must not be kept for later.
  return PanelFactory::Open<AccountImportPanelScript>(
      {.path = AccountImportPanelScript::kTemplatePath},
      [&](AccountImportPanelScript& panel) { panel.InitPanel(success, failure); });
}
