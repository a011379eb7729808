// Builders: time, documents, registration, sync, profile, accounts, reports and progress.
#include "server/ServerApiCall.h"
#include "server/ServerGameState.h"
#include "server/ServerSave.h"
#include "server/ServerVarsModel.h"
#include "server/api/AccountAPI.h"
#include "server/api/ProfileAPI.h"
#include "server/api/ReportsAPI.h"
#include "server/api/SessionAPI.h"

using Call = ServerApiCall;
using namespace ServerApiValues;

// There is no Sender parameter, so the caller cannot name an owner whose destruction would drop
// the reply. Whatever `cb` captures has to stay valid until the reply arrives.
void ServerAPI::ServerTime(Callback cb) {
  Call("/server_time").IdsPlayerFirst().SendWithoutSender(cb);
}
void ServerAPI::ServerTimeDelayed(Callback cb) {
  Call("/server_time_delayed", HttpMethod::Get).SendWithoutSender(cb);
}
void ServerAPI::InfoFilesVersion(Callback cb) {
  Call("/info_files").IdsPlayerFirst().SendWithoutSender(cb);
}
void ServerAPI::Register(Callback cb, Sender sender) {
  Call("/player/register").AdOnly().Send(cb, sender);
}
void ServerAPI::GetIsAppTrackingEnabled(Callback cb) {
  Call("/account/app_tracking", HttpMethod::Get).SendWithoutSender(cb);
}
void ServerAPI::Sync(Callback cb, Sender sender) {
  // The call is kept in a named variable because one field is conditional. The chained methods
  // change `call` itself, so their returned reference can be dropped between statements.
  Call call("/player/sync");
  call.Ids().DiamondCounters();
  // The achievements go along only when the game state returns a JSON object. With null or an
  // array the key is left out altogether, which differs from sending it as null.
  if (platform::Json achievements = ServerGameState::Get().syncedAchievements();
      achievements.is_object()) {
    call.Add("achievements", std::move(achievements));
  }
  call.Send(cb, sender);
}

// The second Cache argument is fixed to false here, where PlayerProfile and PlayerInfo pass on
// their `forced` parameter, so callers of this builder have no way to force it.
void ServerAPI::GetAvatarAchievementsList(Callback cb, Sender sender) {
  Call("/player/list_unlock_type_achievements")
      .Cache(ServerVarsModel::playerAvatarCollectionAchievementCountsCacheExpiryTimeInSeconds,
             false)
      .Ids()
      .Send(cb, sender);
}

namespace {
// Turns the frame name "None" into an empty string, the form in which both frame builders send it.
// The match is exact: "none" or any other name passes through unchanged.
std::string FrameText(const std::string& frame) {
  return frame == "None" ? "" : frame;
}
}  // namespace

// Three builders share this endpoint and differ only in the keys they send. This one leaves
// `avatar_frame` out, which is not the same as sending it empty, as ChangeAvatarFrame does for
// "None".
void ServerAPI::ChangeAvatar(const std::string& avatarId, Callback cb, Sender sender) {
  Call("/player/change_avatar").Ids().Add("avatar", avatarId).Send(cb, sender);
}
void ServerAPI::ChangeAvatarFrame(const std::string& avatarFrameId, Callback cb, Sender sender) {
  Call("/player/change_avatar")
      .Ids()
      .Add("avatar_frame", FrameText(avatarFrameId))
      .Send(cb, sender);
}
// Sends both keys in one request, so a single reply covers the avatar and the frame together.
void ServerAPI::ChangeAvatarAndFrame(const std::string& avatarId, const std::string& avatarFrameId,
                                     Callback cb, Sender sender) {
  Call("/player/change_avatar")
      .Ids()
      .Add("avatar", avatarId)
      .Add("avatar_frame", FrameText(avatarFrameId))
      .Send(cb, sender);
}
void ServerAPI::ChangePlayerTitle(int playerTitleID, Callback cb, Sender sender) {
  Call("/player/change_title").Ids().Add("title_id", playerTitleID).Send(cb, sender);
}
void ServerAPI::SaveBackgroundsToServer(const std::string& playerBackgroundID,
                                        const std::string& raidBackgroundID, Callback cb,
                                        Sender sender) {
  Call("/player/change_background")
      .Ids()
      .Add("player_background_id", playerBackgroundID)
      .Add("raid_background_id", raidBackgroundID)
      .Send(cb, sender);
}
void ServerAPI::PlayerProfile(Callback cb, bool forced, Sender sender) {
  Call("/player/profile")
      .Cache(ServerVarsModel::playerProfileCacheExpiryTimeInSeconds, forced)
      .Ids()
      .Send(cb, sender);
}
// Uses the same expiry variable as PlayerProfile, so a change to that server variable affects both
// requests.
void ServerAPI::PlayerInfo(const std::string& playerCode, Callback cb, bool forced, Sender sender) {
  Call("/player/info")
      .Cache(ServerVarsModel::playerProfileCacheExpiryTimeInSeconds, forced)
      .Ids()
      .Add("player_code", playerCode)
      .Send(cb, sender);
}
void ServerAPI::ChangeDisplayName(const std::string& displayName, Callback cb, Sender sender) {
  Call("/player/change_name").Ids().Add("display_name", displayName).Send(cb, sender);
}
// Identifies the caller with AccountIds, unlike the profile builders around it, which use Ids. The
// choice is made per endpoint, so keep it when copying a builder.
void ServerAPI::ReportCheater(const std::string& cheaterId, Callback cb, Sender sender) {
  Call("/player/report_cheater").AccountIds().Add("cheater_id", cheaterId).Send(cb, sender);
}
// The save string is read from ServerSave while the request is being built, so it reflects the
// save at the moment of this call. The configuration is added as a JSON value, not passed through
// WriteJson as the events of DownloadProgress are.
void ServerAPI::SetPlayerConfig(const Dict& config, Callback cb, Sender sender) {
  Call("/player/player_game_configuration")
      .Ids()
      .Add("save_string", ServerSave::GetServerSave())
      .Add("player_server_game_configuration", config)
      .Send(cb, sender);
}
void ServerAPI::GetPlayerAPILink(Callback cb, Sender sender) {
  Call("/account/token_link", HttpMethod::Get).Ids().Send(cb, sender);
}

void ServerAPI::SendPasswordReset(const std::string& requestedPlayerEmail, Callback cb,
                                  Sender sender) {
  Call("/player/send_password_reset")
      .Ids()
      .Add("requested_player_email", requestedPlayerEmail)
      .Send(cb, sender);
}
// The presence of `email` alone picks the kind of account. With an email, the password and
// language go along, as null when none, and a Facebook token is ignored. Without one, only the
// token is sent, and a given password or language is dropped. An email that is present but empty
// still takes the first branch.
void ServerAPI::CreateAccount(const OptText& email, const OptText& password,
                              const OptText& language, const OptText& facebookToken, Callback cb,
                              Sender sender) {
  Call call("/account/create");
  call.Ids();
  if (email) {
    call.Add("email", *email).Add("password", OptionalText(password));
    call.Add("language", OptionalText(language));
  } else {
    call.Add("facebook_token", OptionalText(facebookToken));
  }
  // Added after the branches so that both kinds of account report the current stage, as the Apple
  // and Google builders below also do.
  call.CurrentStage().Send(cb, sender);
}
// The plain strings become filled optionals, so this always takes the email branch of
// CreateAccount, even for an empty email.
void ServerAPI::CreateAccountEmail(const std::string& email, const std::string& password,
                                   const std::string& language, Callback cb, Sender sender) {
  CreateAccount(email, password, language, std::nullopt, cb, sender);
}
void ServerAPI::CreateAccountFacebook(const OptText& facebookToken, Callback cb, Sender sender) {
  CreateAccount(std::nullopt, std::nullopt, std::nullopt, facebookToken, cb, sender);
}
// Builds its own request because CreateAccount has no parameter for this token. A field added to
// the shared endpoint there has to be added here and in CreateAccountGoogle as well.
void ServerAPI::CreateAccountApple(const std::string& appleToken, Callback cb, Sender sender) {
  Call("/account/create").Ids().Add("apple_token", appleToken).CurrentStage().Send(cb, sender);
}
void ServerAPI::CreateAccountGoogle(const std::string& googleGamesToken, Callback cb,
                                    Sender sender) {
  Call("/account/create")
      .Ids()
      .Add("google_games_token", googleGamesToken)
      .CurrentStage()
      .Send(cb, sender);
}
void ServerAPI::ResetAccount(Callback cb, Sender sender) {
  Call("/account/reset").Ids().Send(cb, sender);
}
// Here the password decides, not an email, and no email is sent. If both arguments are given, the
// password wins and the token is ignored; if neither is, the request carries `facebook_token` as
// null.
void ServerAPI::Login(const OptText& password, const OptText& facebookToken, Callback cb,
                      Sender sender) {
  Call call("/account/login");
  call.Ids();
  if (password) {
    call.Add("password", *password);
  } else {
    call.Add("facebook_token", OptionalText(facebookToken));
  }
  call.Send(cb, sender);
}
void ServerAPI::LoginPassword(const std::string& password, Callback cb, Sender sender) {
  Login(password, std::nullopt, cb, sender);
}
void ServerAPI::LoginFacebook(const OptText& facebookToken, Callback cb, Sender sender) {
  Login(std::nullopt, facebookToken, cb, sender);
}
void ServerAPI::LinkFacebook(const std::string& facebookToken, Callback cb, Sender sender) {
  Call("/account/link_facebook").Ids().Add("facebook_token", facebookToken).Send(cb, sender);
}
void ServerAPI::ChangePassword(const std::string& password, Callback cb, Sender sender) {
  Call("/account/change_password").Ids().Add("password", password).Send(cb, sender);
}

namespace {
// Shared body of the two import endpoints, which differ only in `path`. It uses AdOnly where
// CreateAccount and Login use Ids, and adds neither language nor stage.
void SendImport(const std::string& path, const std::optional<std::string>& email,
                const std::optional<std::string>& password,
                const std::optional<std::string>& facebookToken, RequestFinishedDelegate cb,
                ServerSender sender) {
  Call call(path);
  call.AdOnly();
  // The same rule as in CreateAccount: an email brings the password with it, null when none, and
  // otherwise only the Facebook token is sent. For example, no email with password "x" and token
  // "t" sends just "t".
  if (email) {
    call.Add("email", *email).Add("password", OptionalText(password));
  } else {
    call.Add("facebook_token", OptionalText(facebookToken));
  }
  call.Send(cb, sender);
}
}  // namespace

// Goes to the stats endpoint, while ImportAccount sends the same fields to `/account/import`. The
// Email and Facebook variants of each pass through it and only fix which optionals are empty.
void ServerAPI::ImportAccountStats(const OptText& email, const OptText& password,
                                   const OptText& facebookToken, Callback cb, Sender sender) {
  SendImport("/account/import_stats", email, password, facebookToken, cb, sender);
}
void ServerAPI::ImportAccountStatsEmail(const std::string& email, const std::string& password,
                                        Callback cb, Sender sender) {
  ImportAccountStats(email, password, std::nullopt, cb, sender);
}
void ServerAPI::ImportAccountStatsFacebook(const OptText& facebookToken, Callback cb,
                                           Sender sender) {
  ImportAccountStats(std::nullopt, std::nullopt, facebookToken, cb, sender);
}
// Sent directly, since SendImport knows only email and Facebook fields. AdOnly keeps the identity
// the same as on the other import paths.
void ServerAPI::ImportAccountStatsApple(const std::string& appleToken, Callback cb, Sender sender) {
  Call("/account/import_stats").AdOnly().Add("apple_token", appleToken).Send(cb, sender);
}
void ServerAPI::ImportAccountStatsGoogle(const std::string& googleGamesToken, Callback cb,
                                         Sender sender) {
  Call("/account/import_stats")
      .AdOnly()
      .Add("google_games_token", googleGamesToken)
      .Send(cb, sender);
}
void ServerAPI::ImportAccount(const OptText& email, const OptText& password,
                              const OptText& facebookToken, Callback cb, Sender sender) {
  SendImport("/account/import", email, password, facebookToken, cb, sender);
}
void ServerAPI::ImportAccountEmail(const std::string& email, const std::string& password,
                                   Callback cb, Sender sender) {
  ImportAccount(email, password, std::nullopt, cb, sender);
}
void ServerAPI::ImportAccountFacebook(const OptText& facebookToken, Callback cb, Sender sender) {
  ImportAccount(std::nullopt, std::nullopt, facebookToken, cb, sender);
}
// The counterpart of ImportAccountStatsApple on the full import endpoint; apart from the path, the
// two requests are built alike.
void ServerAPI::ImportAccountApple(const std::string& appleToken, Callback cb, Sender sender) {
  Call("/account/import").AdOnly().Add("apple_token", appleToken).Send(cb, sender);
}
void ServerAPI::ImportAccountGoogle(const std::string& googleGamesToken, Callback cb,
                                    Sender sender) {
  Call("/account/import").AdOnly().Add("google_games_token", googleGamesToken).Send(cb, sender);
}
void ServerAPI::UnlinkAccountGoogle(Callback cb, Sender sender) {
  Call("/account/reset_google_games_id").IdsPlayerFirst().Send(cb, sender);
}

// Uses AdOnly, so the report is built without the Ids set that UploadSave and DownloadProgress
// add, and it has no owner that could cancel its reply.
void ServerAPI::ReportCrash(const std::string& traceback, Callback cb) {
  Call("/report/crash").AdOnly().Add("traceback", traceback).SendWithoutSender(cb);
}
// The events pass through WriteJson before being added, so they go as serialised JSON and not as a
// nested value.
void ServerAPI::DownloadProgress(const Dict& dataWarehouseEvents, Callback cb) {
  Call("/player/download_progress")
      .Ids()
      .Add("events", ServerRequest::WriteJson(dataWarehouseEvents))
      .SendWithoutSender(cb);
}
// SaveModelHooks' `uploadSave` hook ends here with an empty sender and reduces the reply to its
// IsSuccess flag. `allSaves` is serialised through WriteJson, like the events above.
void ServerAPI::UploadSave(const std::string& description, const Dict& allSaves, Callback cb,
                           Sender sender) {
  Call("/report/upload_save")
      .Ids()
      .Add("description", description)
      .Add("all_save", ServerRequest::WriteJson(allSaves))
      .Send(cb, sender);
}
void ServerAPI::DummyServerCall(const std::string& iKey, Callback cb, Sender sender) {
  Call("/dummy/get").AccountIds().Add("key", iKey).Send(cb, sender);
}
