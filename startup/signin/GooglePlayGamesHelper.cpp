#include "startup/signin/GooglePlayGamesHelper.h"

#include "foundation/GameFacts.h"
#include "platform/services/Services.h"
#include "server/ServerResponse.h"
#include "server/api/AccountAPI.h"
#include "startup/StartupServices.h"
#include "startup/ZVDebug.h"
#include "startup/account/AccountModel.h"
#include "ui/PanelModel.h"

namespace {

// The load chain asks through its slot; the helper answers for the whole process.
const bool kLoginFilled = [] {
  StartupServices::Get().googlePlayGamesLogin = [] { GooglePlayGamesHelper::Login(); };
  return true;
}();

}  // namespace

void GooglePlayGamesHelper::SignIn(SignInCallback onComplete) {
  LoginGooglePlayGames(std::move(onComplete));
}

void GooglePlayGamesHelper::LoginGooglePlayGames(SignInCallback onComplete) {
  auto done = [onComplete](bool signedIn, const std::string& code) {
    if (onComplete) onComplete(signedIn, code);
  };
  platform::Services::GooglePlayGames().SignInSilently(
      [done](const platform::SignInResult& signIn) {
        if (!signIn.success) {
          ZVDebug::LogError("Login Unsuccessful");
          done(false, "");
          return;
        }
        platform::Services::GooglePlayGames().RequestServerAuthCode(
            true, [done](const platform::SignInResult& code) {
              // A refused request or an empty code is no sign-in, whatever else it carries.
              if (!code.success || code.token.empty()) {
                done(false, "");
                return;
              }
              done(true, code.token);
            });
      });
}

void GooglePlayGamesHelper::GetGoogleGamesAccessToken(
    std::function<void(const std::string&)> callback) {
  platform::Services::GooglePlayGames().RequestServerAuthCode(
      true, [callback](const platform::SignInResult& code) {
        if (callback) callback(code.success ? code.token : std::string());
      });
}

std::string GooglePlayGamesHelper::GetDisplayName() {
  return platform::Services::GooglePlayGames().PlayerDisplayName();
}

void GooglePlayGamesHelper::Login() {
  if (GameFacts::Get().isInChallengeMode()) return;
  LoginGooglePlayGames([](bool signedIn, const std::string& code) {
    if (!signedIn) {
      ZVDebug::Log("Google Play Games SignIn unsuccessful");
      return;
    }
    // Read when the answer comes: a restart in between brings a new account model.
    AccountModel* account = AccountModel::instance();
    if (!account) {
      ZVDebug::LogWarning("Google Play Games signed in without an account to link");
      return;
    }
    if (!account->googleGamesId.empty()) {
      ZVDebug::Log("Player is already linked to a Google Play Games account");
      return;
    }
    if (account->googleGamesLoginComplete) return;
    ServerAPI::ImportAccountStatsGoogle(code, LookupCallBack, {});
  });
}

void GooglePlayGamesHelper::LookupCallBack(const ServerResponse& response) {
  const bool firstReply = !didInitialSignIn;
  didInitialSignIn = true;
  AccountModel* account = AccountModel::instance();
  if (response.IsSuccess) {
    // The games account belongs to a game account: offer its progress, once per process.
    if (firstReply && account) account->ImportAccountGoogle();
    return;
  }
  if (response.ErrorCode == "409") {
    // No game account has this games account: link this one, with a new code since the first
    // one has been spent.
    GetGoogleGamesAccessToken([](const std::string& code) {
      AccountModel* model = AccountModel::instance();
      if (!model) return;
      if (code.empty()) {
        ZVDebug::LogError("Google Play Games gave no code to link the account with");
        return;
      }
      model->CreateAccountWithGoogle(code, {});
    });
    return;
  }
  PanelModel* panels = PanelModel::instance();
  if (response.ErrorCode == "429") {
    if (panels) panels->CreateTooManyRequestsErrorPanel(response);
    return;
  }
  StartupServices::Get().logAnalyticsEvent("LogAccountErrorGoogleToken");
  if (panels) panels->CreateAlertPanel("ERROR", "GOOGLE_LOGIN_FAILED", {}, {}, true);
}
