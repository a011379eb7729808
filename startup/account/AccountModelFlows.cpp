// Turning the anonymous player into an account that can be recovered elsewhere (e-mail, Apple,
// Google Play Games), password changes and resets, and the account prompt.
#include <regex>

#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "player/model/PlayerModel.h"
#include "server/ServerApiCall.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/AccountAPI.h"
#include "startup/StartupServices.h"
#include "startup/account/AccountCreatePanelScript.h"
#include "startup/account/AccountDetailsPanelScript.h"
#include "startup/account/AccountLoginPanelScript.h"
#include "startup/account/AccountModel.h"
#include "startup/account/AccountPanelKit.h"
#include "startup/account/AccountVerifyPanelScript.h"
#include "startup/account/PromptAccountPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace Kit = AccountPanelKit;

namespace {

// The longest address mail servers take; longer text is refused before the pattern sees it,
// which also keeps the matcher's work bounded.
constexpr size_t kMaxEmailLength = 254;

// Returns the id of the block. Each caller must hand it to ScreenBlocker::Remove on every path of
// its reply, or the screen stays blocked.
int AddBlock() {
  return ScreenBlocker::Add(true, 0.5f);
}

// The link reply carries the server's diamond counters: what it granted meanwhile flies in and
// is shown.
void SyncLinkDiamonds(const ServerResponse& reply) {
  if (PlayerModel* player = PlayerModel::instance()) {
    player->wallet().SyncDiamondsToServer(reply, true, true, false);
  }
}

}  // namespace

bool AccountModel::EmailIsValid(const std::string& mail) {
  if (mail.empty() || mail.size() > kMaxEmailLength) return false;
  // Any top-level domain of two or more letters: newer ones are often longer than four.
  static const std::regex pattern(
      R"(^([\w\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([\w\-]+\.)+))([a-zA-Z]{2,}|[0-9]{1,3})(\]?)$)");
  return std::regex_match(mail, pattern);
}

// Called by the flows below after their fields are set, so that a new link or token reaches the
// save without waiting for a later one. Without a save model it does nothing.
void AccountModel::SaveNow() {
  if (SaveModel* saves = SaveModel::instance()) saves->Save(true);
}

// A prompted call opens the creation form in its prompt version and ignores the account status.
// Otherwise the status picks the panel: details for a created account, the verification step for
// one still waiting, the creation form for none.
void AccountModel::ShowAccountPanel(bool iPrompted) {
  if (iPrompted) {
    if (AccountCreatePanelScript* panel = PanelFactory::Open<AccountCreatePanelScript>(
            {.path = AccountCreatePanelScript::kTemplatePath})) {
      panel->ShowPromptVersion();
    }
    return;
  }
  switch (accountStatus) {
    case AccountStatus::Created:
      PanelFactory::Open<AccountDetailsPanelScript>(
          {.path = AccountDetailsPanelScript::kTemplatePath});
      break;
    case AccountStatus::Verifying: CreateAccountVerifyPanel(false); break;
    case AccountStatus::None:
      PanelFactory::Open<AccountCreatePanelScript>(
          {.path = AccountCreatePanelScript::kTemplatePath});
      break;
  }
}

// The setup lambda captures by reference and moves `submit` out, so it may run only once and only
// while this call is still active. Storing it for later would leave it with dangling references.
AccountLoginPanelScript* AccountModel::CreateLoginPanel(LoginPanelType type,
                                                        SubmitDelegate submit) {
  return PanelFactory::Open<AccountLoginPanelScript>(
      {.path = AccountLoginPanelScript::kTemplatePath},
      [&](AccountLoginPanelScript& panel) { panel.InitPanel(type, std::move(submit)); });
}

AccountVerifyPanelScript* AccountModel::CreateAccountVerifyPanel(bool ignoreFacebook) {
  return PanelFactory::Open<AccountVerifyPanelScript>(
      {.path = AccountVerifyPanelScript::kTemplatePath},
      [&](AccountVerifyPanelScript& panel) { panel.SetIgnoreFacebook(ignoreFacebook); });
}

// Opens the form and sends the request when the player submits. On success the account is only
// Verifying. The address goes into verifyingEmail and not into email, so isLinkedToEmail does not
// become true through this step.
void AccountModel::CreateAccountWithEmail(LoginPanelType type, BoolCallback callback) {
  platform::Handle<AccountModel> self(this);
  CreateLoginPanel(
      type, [self, type, callback](AccountLoginPanelScript* form, const std::string& mail,
                                   const std::string& password) {
        // The form may be closed before the server answers, so the reply reaches it through a
        // handle and not through the raw pointer.
        platform::Handle<AccountLoginPanelScript> panel(form);
        int block = AddBlock();
        std::string language(LanguageNames::Name(LocalizationModel::currentLanguage));
        // No owner: the block is given back even when the form or the model went meanwhile.
        ServerAPI::CreateAccountEmail(
            mail, password, language,
            [self, panel, type, callback, mail, block](const ServerResponse& reply) {
              // Must come before the early returns below; the block has to go even when the model
              // no longer exists.
              ScreenBlocker::Remove(block);
              AccountModel* model = self.Get();
              // Without the model nothing is stored or shown, and the callback is not called
              // either.
              if (model == nullptr) return;
              if (!reply.IsSuccess) {
                // Code 409 means the address is already in use and has its own text; other
                // failures show the server's message. The form stays open, so the player can
                // correct the entry and submit again.
                Kit::Alert("ERROR", reply.ErrorCode == "409" ? "EMAIL_EXIST" : reply.ErrorMessage);
                if (callback) callback(false);
                return;
              }
              StartupServices::Get().logAnalyticsEvent("LogUniqueCampaignAccountCreated");
              StartupServices::Get().logAnalyticsEvent("LogAccountCreatedEmail");
              model->SetAccountStatus(AccountStatus::Verifying);
              model->verifyingEmail = mail;
              // Saved before the form closes and the message appears, so the pending verification
              // is handed to the save first.
              model->SaveNow();
              if (AccountLoginPanelScript* open = panel.Get()) open->DestroyPanel(true);
              Kit::Alert(type == LoginPanelType::CreateAccountLinkToEmail ? "LINK_TO_EMAIL"
                                                                          : "ACCOUNT_CREATE_TITLE",
                         "EMAIL_VERIFICATION_SENT");
              if (callback) callback(true);
            },
            {});
      });
}

// Works in two steps: the Apple sign-in yields a token, then the server links that token to the
// player. `success` runs only when both steps succeed; failures end in an alert and the caller is
// not told.
void AccountModel::CreateAccountWitApple(Action success) {
  platform::Handle<AccountModel> self(this);
  platform::Services::Apple().LogInWithEmail([self, success](const platform::SignInResult& result) {
    if (self.Get() == nullptr) return;
    // A sign-in that reports success but brings no token counts as a failure, since the server
    // request has nothing else to identify the Apple account by.
    if (!result.success || result.token.empty()) {
      Kit::Alert("ERROR", result.error.empty() ? "ERROR_GENERIC" : result.error);
      return;
    }
    // Added only now, so the screen is blocked for the server request and not during the Apple
    // sign-in.
    int block = AddBlock();
    ServerAPI::CreateAccountApple(
        result.token,
        [self, success, block](const ServerResponse& reply) {
          ScreenBlocker::Remove(block);
          AccountModel* model = self.Get();
          if (model == nullptr) return;
          if (!reply.IsSuccess) {
            if (reply.ErrorCode == "409") {
              Kit::Alert("ERROR", "APPLE_ACCOUNT_EXISTS");
              return;
            }
            platform::LogError("account", "Apple Login: Server error (" + reply.ErrorCode + ") - " +
                                              reply.ErrorMessage);
            Kit::Alert("ERROR", LocalizationModel::GetLocalizedStringFormat("ERROR_GENERIC_CODE",
                                                                            reply.ErrorCode));
            return;
          }
          StartupServices::Get().logAnalyticsEvent("LogUniqueCampaignAccountCreated");
          StartupServices::Get().logAnalyticsEvent("LogAccountCreatedApple");
          // Goes straight to Created: unlike the e-mail flow, there is no address left to confirm.
          model->SetAccountStatus(AccountStatus::Created);
          model->appleId = reply.GetString("apple_id", "");
          // Comes before SaveNow, so the save is requested after the reply's diamond counters have
          // been handed to the wallet.
          SyncLinkDiamonds(reply);
          model->SaveNow();
          Kit::Alert("SUCCESS", "APPLE_CREATE_SUCCESS");
          if (success) success();
        },
        {});
  });
}

// The caller brings the token from its own sign-in, so only the server step remains here. No
// screen block is added, and `success` is not called on failure. As with Apple, code 409 gets its
// own alert and the account becomes Created at once.
void AccountModel::CreateAccountWithGoogle(const std::string& googleGamesToken, Action success) {
  platform::Handle<AccountModel> self(this);
  ServerAPI::CreateAccountGoogle(
      googleGamesToken,
      [self, success](const ServerResponse& reply) {
        AccountModel* model = self.Get();
        if (model == nullptr) return;
        if (!reply.IsSuccess) {
          if (reply.ErrorCode == "409") {
            Kit::Alert("ERROR", "GOOGLE_ACCOUNT_EXISTS");
            return;
          }
          platform::LogError("account", "Google Login: Server error (" + reply.ErrorCode + ") - " +
                                            reply.ErrorMessage);
          Kit::Alert("ERROR", LocalizationModel::GetLocalizedStringFormat("GOOGLE_CREATE_FAILED",
                                                                          reply.ErrorCode));
          return;
        }
        StartupServices::Get().logAnalyticsEvent("LogUniqueCampaignAccountCreated");
        StartupServices::Get().logAnalyticsEvent("LogAccountCreatedGoogle");
        model->SetAccountStatus(AccountStatus::Created);
        model->googleGamesId = reply.GetString("google_games_id", "");
        // Set together with the id and before SaveNow, so the two are saved as a pair.
        model->googleGamesLoginComplete = true;
        SyncLinkDiamonds(reply);
        model->SaveNow();
        Kit::Alert("SUCCESS", "GOOGLE_CREATE_SUCCESS");
        if (success) success();
      },
      {});
}

// Uses the same form as account creation but ignores the address it passes, because the request
// carries only the new password. On failure the form stays open and the old token remains in use.
void AccountModel::ChangePassword(Action success, Action failure) {
  platform::Handle<AccountModel> self(this);
  CreateLoginPanel(LoginPanelType::ChangePassword,
                   [self, success, failure](AccountLoginPanelScript* form, const std::string&,
                                            const std::string& password) {
                     platform::Handle<AccountLoginPanelScript> panel(form);
                     int block = AddBlock();
                     ServerAPI::ChangePassword(
                         password,
                         [self, panel, success, failure, block](const ServerResponse& reply) {
                           ScreenBlocker::Remove(block);
                           AccountModel* model = self.Get();
                           if (model == nullptr) return;
                           if (!reply.IsSuccess) {
                             Kit::Alert("CHANGE_PASSWORD", "PASSWORD_CHANGE_FAILED");
                             if (failure) failure();
                             return;
                           }
                           // The reply may carry a new token. An empty or absent one leaves the
                           // current token in place, so the player is not left without one.
                           std::string token = reply.GetString("auth_token", "");
                           if (!token.empty()) model->authToken = token;
                           model->SaveNow();
                           // Has to follow the token assignment, so that the server client is set
                           // up with the new token and not the old one.
                           model->InitServerAPI();
                           if (AccountLoginPanelScript* open = panel.Get())
                             open->DestroyPanel(true);
                           Kit::Alert("CHANGE_PASSWORD", "PASSWORD_CHANGE_SUCCESS");
                           if (success) success();
                         },
                         {});
                   });
}

// Captures no model, so the alert and the callback work even if the model is gone by the time the
// server answers.
void AccountModel::SendPasswordReset(const std::string& mail, BoolCallback callback) {
  int block = AddBlock();
  ServerAPI::SendPasswordReset(mail,
                               [mail, callback, block](const ServerResponse& reply) {
                                 ScreenBlocker::Remove(block);
                                 // The generic text is the starting value and stays for any
                                 // failure other than 403 and 429. The address is passed as the
                                 // format argument whichever text is chosen.
                                 const char* id = "ERROR_GENERIC";
                                 if (reply.IsSuccess) {
                                   id = "PASSWORD_RESET_SUCCESS";
                                 } else if (reply.ErrorCode == "403") {
                                   id = "PASSWORD_RESET_FORBIDDEN";
                                 } else if (reply.ErrorCode == "429") {
                                   id = "PASSWORD_RESET_TOO_MANY_REQUESTS";
                                 }
                                 Kit::Alert("PASSWORD_RESET",
                                            LocalizationModel::GetLocalizedStringFormat(id, mail));
                                 if (callback) callback(reply.IsSuccess);
                               },
                               {});
}

// The id is cleared first because isLinkedToAny looks at it. The status drops to None only when no
// e-mail, Facebook or Apple link remains. Nothing is saved here.
void AccountModel::ClearGoogleId() {
  googleGamesId.clear();
  if (!isLinkedToAny()) accountStatus = AccountStatus::None;
}

// The model itself is passed as the request's owner, where the other requests here pass none and
// check a handle instead. That fits because no screen block is waiting to be given back. A refused
// reset changes no field and only calls `failure`.
void AccountModel::ResetAccount(Action success, Action failure) {
  ServerAPI::ResetAccount(
      [this, success, failure](const ServerResponse& reply) {
        if (!reply.IsSuccess) {
          if (failure) failure();
          return;
        }
        SetAccountStatus(AccountStatus::None);
        email.clear();
        facebookID.clear();
        SaveNow();
        if (success) success();
      },
      this);
}

void AccountModel::PromptAccountCreation() {
  if (accountStatus != AccountStatus::None) return;
  // The battle's own stage while it runs; the one requests report otherwise.
  StageLogicController* stages = StageLogicController::instance();
  int stage = stages != nullptr ? stages->currentStage : ServerApiValues::BattleStage();
  // Both limits come from the server. With a prompt stage of 50 and a limit of 3, stage 49 is too
  // early, stage 50 is enough, and a player already asked 3 times is not asked again.
  if (stage < ServerVarsModel::promptStage || promptTimes >= ServerVarsModel::promptTimes) return;
  int prestige = GameFacts::Get().prestigeCount();
  // Allows one prompt per prestige run. Starting from -1, a player at prestige 2 is asked and 2 is
  // remembered; further calls in that run stop here, and prestige 3 lets the prompt through again.
  // Challenge mode never prompts.
  if (promptPrestige == prestige || GameFacts::Get().isInChallengeMode()) return;
  // Counted before the panel is queued, so a second call while the prompt still waits its turn
  // stops at the check above and does not queue another one.
  ++promptTimes;
  promptPrestige = prestige;
  // The game asks by itself: the prompt waits its turn among the panels.
  PanelModel::OpenInTurn([] { PanelFactory::CreatePromptAccountPanel(); });
}
