// Importing an account and logging in again after the server refused the token.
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
          ScreenBlocker::Remove(blocker);
          AccountModel* model = self.Get();
          if (!model) return;
          if (result.token.empty()) {
            model->ShowAlert("ERROR", "GOOGLE_REQUEST_TOKEN_FAILED");
            return;
          }
          model->ImportWithToken("google", result.token);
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

void AccountModel::ImportWithToken(const std::string& kind, const std::string& token) {
  platform::Handle<AccountModel> self(this);
  auto done = [self](const ServerResponse& response) {
    AccountModel* model = self.Get();
    if (!model) return;
    if (!response.IsSuccess) {
      model->ShowAlert("ERROR", "FB_NOT_EXIST");
      return;
    }
    model->ImportAccountSaveHandler(response, {}, {});
    if (PanelScript* panel = model->reloginPanel_.Get()) panel->DestroyPanel(true);
    model->reloginPanel_ = nullptr;
  };
  if (kind == "google") {
    ServerAPI::ImportAccountGoogle(token, done, {});
  } else {
    ServerAPI::ImportAccountFacebook(token, done, {});
  }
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
