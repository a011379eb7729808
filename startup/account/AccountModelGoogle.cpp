// Linking the account to a Google Play Games account.
#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
#include "server/ServerAPI.h"
#include "server/ServerResponse.h"
#include "startup/StartupServices.h"
#include "startup/ZVDebug.h"
#include "startup/account/AccountModel.h"

// Sends the Google Play Games token to the server and turns its answer into a linked account. A
// refusal ends in an alert and leaves the model as it was. An accepted token fills the id and the
// login flag and moves the status to Created; the save, the alert and the caller's action follow,
// so they see the linked state.
void AccountModel::CreateAccountWithGoogle(const std::string& googleGamesToken, Action success) {
  // No screen block: the start-up lookup links in the background while the player plays.
  ServerAPI::CreateAccountGoogle(
      googleGamesToken,
      [this, success](const ServerResponse& response) {
        if (!response.IsSuccess) {
          // 409 is the HTTP conflict status and gets its own text without an error log; another
          // code, say 500, is logged and put into the alert.
          if (response.ErrorCode == "409") {
            ShowAlert("ERROR", "GOOGLE_ACCOUNT_EXISTS");
            return;
          }
          ZVDebug::LogError("Google Login: Server error (" + response.ErrorCode + ") - " +
                            response.ErrorMessage);
          ShowAlert("ERROR", LocalizationModel::GetLocalizedStringFormat("GOOGLE_CREATE_FAILED",
                                                                         response.ErrorCode));
          return;
        }
        StartupServices::Get().logAnalyticsEvent("LogAccountCreated");
        StartupServices::Get().logAnalyticsEvent("LogAccountCreatedGoogle");
        googleGamesId = response.GetString("google_games_id", "");
        googleGamesLoginComplete = true;
        SetAccountStatus(AccountStatus::Created);
        if (SaveModel* saves = SaveModel::instance()) saves->Save(true);
        ShowAlert("SUCCESS", "GOOGLE_CREATE_SUCCESS");
        if (success) success();
      },
      this);
}
