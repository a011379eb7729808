// Importing an account and logging in again after the server refused the token.
#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "server/ServerAPI.h"
#include "server/ServerResponse.h"
#include "startup/StartupServices.h"
#include "startup/account/AccountModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

PanelScript* AccountModel::reloginPanel() const {
  return reloginPanel_.Get();
}

void AccountModel::OnNeedToLogin() {
  if (StartupServices::Get().isInChallengeMode()) return;
  // While one dialog is open every further refusal finds it and adds nothing.
  if (reloginPanel_.Get() != nullptr && !reloginPanel_.Get()->IsDestroyPending()) return;
  platform::LogWarning("account", "the server asks the player to log in again");
  if (!googleGamesId.empty()) {
    ReimportAccountGoogle();
  } else if (!facebookID.empty()) {
    OpenReloginDialog("ACCOUNT_LOGIN", "FB_RELOGIN_NEW", [this] {
      platform::Handle<AccountModel> self(this);
      platform::Services::Facebook().LogIn({"public_profile"}, [self](const auto& result) {
        AccountModel* model = self.Get();
        if (!model) return;
        if (!result.success || result.token.empty()) {
          StartupServices::Get().logAnalyticsEvent("LogAccountErrorFacebookToken");
          model->ShowAlert("ERROR", "FB_LOGIN_FAILED");
          return;
        }
        model->ImportWithToken("facebook", result.token);
      });
    });
  } else {
    // The e-mail form belongs to the account panels; until they exist the dialog explains.
    OpenReloginDialog("ACCOUNT_LOGIN", "LOGIN_WARNING", {});
  }
}

void AccountModel::ReimportAccountGoogle() {
  OpenReloginDialog("ACCOUNT_IMPORT", "CONFIRM_RELOGIN_GOOGLE", [this] {
    int blocker = ScreenBlocker::Add(true, 0.5f);
    platform::Handle<AccountModel> self(this);
    platform::Services::GooglePlayGames().RequestServerAuthCode(
        true, [self, blocker](const platform::SignInResult& result) {
          AccountModel* model = self.Get();
          if (!model || result.token.empty()) {
            ScreenBlocker::Remove(blocker);
            if (model) model->ShowAlert("ERROR", "GOOGLE_REQUEST_TOKEN_FAILED");
            return;
          }
          model->ImportWithToken("google", result.token, blocker);
        });
  });
}

void AccountModel::OpenReloginDialog(const std::string& title, const std::string& text,
                                     std::function<void()> onYes) {
  PanelModel* panels = PanelModel::instance();
  if (!panels) {
    platform::LogWarning("account", title + ": " + text);
    return;
  }
  PanelModel::PanelCallback yes;
  if (onYes) yes = [onYes](PanelScript*) { onYes(); };
  AlertPanelScript* dialog = panels->CreateAlertPanel(title, text, yes, {}, true);
  if (!dialog) return;
  dialog->MakePanelNotClosable();
  dialog->pressButtonDestroyPanel = false;
  dialog->SetYesButtonText("LOGIN");
  reloginPanel_ = dialog;
}

void AccountModel::ImportWithToken(const std::string& kind, const std::string& token, int blocker) {
  if (kind == "google") {
    // Guarded by hand, not by an owner: the blocker goes even when the model is gone.
    platform::Handle<AccountModel> self(this);
    ServerAPI::ImportAccountGoogle(token,
                                   [self, blocker](const ServerResponse& response) {
                                     if (blocker != 0) ScreenBlocker::Remove(blocker);
                                     if (AccountModel* model = self.Get())
                                       model->ImportAccountSaveHandler(response, {}, {});
                                   },
                                   {});
    return;
  }
  ServerAPI::ImportAccountFacebook(
      token,
      [this](const ServerResponse& response) {
        if (!response.IsSuccess) {
          StartupServices::Get().logAnalyticsEvent("LogAccountErrorFacebookLogin");
          platform::Services::Facebook().LogOut();
          ShowAlert("ERROR", "FB_NOT_EXIST");
          return;
        }
        StartupServices::Get().logAnalyticsEvent("LogAccountReLoginFacebook");
        ImportAccountSaveHandler(response, {}, {});
        if (PanelScript* panel = reloginPanel_.Get()) panel->DestroyPanel(true);
        reloginPanel_ = nullptr;
      },
      this);
}

void AccountModel::ImportAccountSaveHandler(const ServerResponse& response,
                                            std::function<void()> success,
                                            std::function<void()> failure) {
  if (!response.IsSuccess) {
    if (response.ErrorCode == "429") {
      if (PanelModel* panels = PanelModel::instance()) {
        panels->CreateTooManyRequestsErrorPanel(response);
      }
    }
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

// The logged-out dialog of the account panels; a yes/no confirmation stands in for it.
AlertPanelScript* Confirm(const std::string& title, const std::string& text,
                          std::function<void()> yes, std::function<void()> no = {}) {
  PanelModel* panels = PanelModel::instance();
  if (!panels) return nullptr;
  PanelModel::PanelCallback onYes, onNo;
  if (yes) onYes = [yes](PanelScript*) { yes(); };
  if (no) onNo = [no](PanelScript*) { no(); };
  return panels->CreateConfirmationPanel(title, text, onYes, onNo, {});
}

}  // namespace

void AccountModel::ImportAccountGoogle() {
  platform::Handle<AccountModel> self(this);
  AlertPanelScript* dialog = Confirm(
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
        if (AccountModel* model = self.Get()) model->googleGamesLoginComplete = true;
      });
  if (dialog) dialog->bigCloseButtonNeedToDestroyPanel = false;
}

void AccountModel::ImportProgressUsingFacebook(Action success, Action failure) {
  platform::SignInResult token = platform::Services::Facebook().CurrentAccessToken();
  if (token.token.empty()) {
    StartupServices::Get().logAnalyticsEvent("LogAccountErrorFacebookToken");
    ShowAlert("ERROR", "FB_LOGIN_FAILED");
    return;
  }
  platform::Json sender{{"fbToken", token.token}};
  int blocker = ScreenBlocker::Add(true, 0.5f);
  // Guarded by hand, not by an owner: the blocker goes even when the model is gone.
  platform::Handle<AccountModel> self(this);
  ServerAPI::ImportAccountStatsFacebook(
      token.token,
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
        if (failure) failure();
      },
      {});
}

void AccountModel::ImportAccountStatsHandler(const ServerResponse& response,
                                             const platform::Json& sender, Action success,
                                             Action failure) {
  if (!response.IsSuccess) {
    if (failure) failure();
    return;
  }
  std::string mail = ZVTool::GetValueOrDefault<std::string>("email", sender, "");
  std::string password = ZVTool::GetValueOrDefault<std::string>("password", sender, "");
  std::string fbToken = ZVTool::GetValueOrDefault<std::string>("fbToken", sender, "");
  std::string text = mail + "\n\n" + LocalizationModel::GetLocalizedString("CONFIRM_IMPORT");
  platform::Handle<AccountModel> self(this);
  Confirm("ACCOUNT_IMPORT", text, [self, mail, password, fbToken, success, failure] {
    if (!self.Get()) return;
    int blocker = ScreenBlocker::Add(true, 0.5f);
    // Guarded by hand, not by an owner: the blocker goes even when the model is gone.
    auto done = [self, blocker, success, failure](const ServerResponse& reply) {
      ScreenBlocker::Remove(blocker);
      if (AccountModel* model = self.Get())
        model->ImportAccountSaveHandler(reply, success, failure);
    };
    if (!fbToken.empty()) {
      ServerAPI::ImportAccountFacebook(fbToken, done, {});
    } else {
      ServerAPI::ImportAccountEmail(mail, password, done, {});
    }
  });
}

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
  if (!email.empty()) text = email + "\n\n" + text;
  platform::Handle<AccountModel> self(this);
  Confirm("ACCOUNT_IMPORT", text, [self, appleToken, success, failure] {
    if (!self.Get() || appleToken.empty()) return;
    int blocker = ScreenBlocker::Add(true, 0.5f);
    // Guarded by hand, not by an owner: the blocker goes even when the model is gone.
    ServerAPI::ImportAccountApple(appleToken,
                                  [self, blocker, success, failure](const ServerResponse& reply) {
                                    ScreenBlocker::Remove(blocker);
                                    if (AccountModel* model = self.Get()) {
                                      model->ImportAccountSaveHandler(reply, success, failure);
                                    }
                                  },
                                  {});
  });
}
