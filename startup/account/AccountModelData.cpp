// The account's local save, its server dictionaries, the name change, the participation count
// and the rank texts.
#include "data/LocalizationModel.h"
#include "foundation/DateTime.h"
#include "foundation/GameFacts.h"
#include "foundation/NetFormat.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVTool.h"
#include "platform/io/Preferences.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ProfileAPI.h"
#include "startup/GameModel.h"
#include "startup/StartupServices.h"
#include "startup/account/AccountModel.h"

namespace {

// Reads a status saved as a number or as text. The numbers 0 to 2 map straight onto the enum; the
// range check keeps a value such as 3 from becoming an enum value that no switch handles. Other
// numbers, unknown words and other JSON types all end as None, so a damaged entry reads as an
// account not yet created.
AccountStatus StatusFromJson(const platform::Json& value) {
  if (value.is_number_integer()) {
    int n = value.get<int>();
    if (n >= 0 && n <= 2) return static_cast<AccountStatus>(n);
  }
  if (value.is_string()) {
    std::string name = value.get<std::string>();
    if (name == "Verifying") return AccountStatus::Verifying;
    if (name == "Created") return AccountStatus::Created;
  }
  return AccountStatus::None;
}

std::string OsText() {
  return "Linux\\Desktop";
}

}  // namespace

void AccountModel::SaveToSaveDict(SaveDict<ISavableGlobal>& d) {
  d["playerID"] = playerID;
  d["playerGroup"] = playerGroup;
  d["displayName"] = displayName;
  d["email"] = email;
  d["verifyingEmail"] = verifyingEmail;
  d["authToken"] = authToken;
  d["countryCode"] = countryCode;
  // Stored as text, while StatusFromJson also takes the numbers 0 to 2 when the save is read back.
  d["accountStatus"] = AccountStatusName(accountStatus);
  d["registeredTime"] = platform::Json(registeredTime);
  d["supportCode"] = supportCode_;
  d["facebookID"] = facebookID;
  d["appleId"] = appleId;
  d["googleGamesId"] = googleGamesId;
  d["googleGamesLoginComplete"] = googleGamesLoginComplete;
  d["playerProfileData"] = platform::Json(playerProfileData);
  d["promptTimes"] = promptTimes;
  d["promptPrestige"] = promptPrestige;
  d["savedLastSyncTime"] = platform::Json(savedLastSyncTime);
  if (!GameFacts::Get().isInChallengeMode()) {
    d["challenge_tournaments_participation"] = playerProfileData.challengeTournamentParticipation;
  }
  // Filled once, from the version running at the first save that finds it empty. Later saves leave
  // it alone, so after an update it still names the earlier version while appVersion moves on.
  if (GameModel::installedVersion.empty()) GameModel::installedVersion = GameModel::appVersion;
  d["installedVersion"] = GameModel::installedVersion;
  d["appVersion"] = GameModel::appVersion;
}

void AccountModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& d) {
  // Raised on every load, even when the save holds the same player, so a request sent before the
  // load cannot apply its reply to the fields read here. LoadFromServer raises it only when the id
  // or token differs.
  ++identityGeneration_;
  playerID = d.GetValueOrDefault<std::string>("playerID", "");
  playerGroup = d.GetValueOrDefault<std::string>("playerGroup", "");
  displayName = d.GetValueOrDefault<std::string>(
      "displayName", LocalizationModel::GetLocalizedString("ZEZADEVUDIZ"));
  email = d.GetValueOrDefault<std::string>("email", "");
  verifyingEmail = d.GetValueOrDefault<std::string>("verifyingEmail", "");
  authToken = d.GetValueOrDefault<std::string>("authToken", "");
  countryCode = d.GetValueOrDefault<std::string>("countryCode", "");
  accountStatus = d.ContainsKey("accountStatus") ? StatusFromJson(d.AsJson()["accountStatus"])
                                                 : AccountStatus::None;
  registeredTime = d.GetValueOrDefault<DateTime>("registeredTime", DateTime::UtcNow());
  supportCode_ = d.GetValueOrDefault<std::string>("supportCode", "");
  facebookID = d.GetValueOrDefault<std::string>("facebookID", "");
  appleId = d.GetValueOrDefault<std::string>("appleId", "");
  googleGamesId = d.GetValueOrDefault<std::string>("googleGamesId", "");
  googleGamesLoginComplete = d.GetValueOrDefault<bool>("googleGamesLoginComplete", false);
  if (d.ContainsKey("playerProfileData")) {
    playerProfileData = d.AsJson()["playerProfileData"].get<ClanMember>();
  } else {
    // A save without a profile starts a blank record named after the player, which is why
    // displayName has to be read before this point.
    playerProfileData = ClanMember();
    playerProfileData.playerName = displayName;
  }
  promptTimes = d.GetValueOrDefault<int>("promptTimes", 0);
  // The default of -1 stands for "not asked in any prestige run": PromptAccountCreation compares
  // this value with the current prestige count.
  promptPrestige = d.GetValueOrDefault<int>("promptPrestige", -1);
  savedLastSyncTime = d.GetValueOrDefault<DateTime>("savedLastSyncTime", DateTime::MinValue);
  SetCTParticipationCount(d.GetValueOrDefault<int>("challenge_tournaments_participation", 0));
  // The fallback is the value already held, so a save without this key does not erase it.
  GameModel::installedVersion =
      d.GetValueOrDefault<std::string>("installedVersion", GameModel::installedVersion);
  // The field was filled directly above; going through the setter as well lets the setter's own
  // work run. An empty code is not announced.
  if (!supportCode_.empty()) supportCode(supportCode_);
  // This and the server setup come last because the id and token must already hold the loaded
  // values.
  SetPlayerIdPlayerPref();
  InitServerAPI();
}

// Compares the name before LoadFromServer overwrites it, since that method takes display_name
// silently. Listeners therefore hear of a name change only when it really differs, and they hear
// of it before the other fields are updated.
void AccountModel::SyncToServer(const platform::Json& dict) {
  if (dict.is_object() && dict.contains("display_name")) {
    std::string name = ZVTool::GetValueOrDefault<std::string>("display_name", dict, displayName);
    if (name != displayName) {
      displayName = name;
      displayNameChangedDelegate.Invoke();
    }
  }
  LoadFromServer(dict);
}

void AccountModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // Replaces a field only when its key is present, so a partial reply is fine: one carrying just
  // "email" leaves the id, token and linked accounts as they were.
  auto take = [&dict](const char* key, std::string& field) {
    if (dict.contains(key)) field = ZVTool::GetValueOrDefault<std::string>(key, dict, field);
  };
  // Copies taken before the first field is replaced; the comparison further down needs the
  // identity as it was.
  std::string oldPlayer = playerID, oldToken = authToken;
  take("auth_token", authToken);
  take("player_id", playerID);
  take("player_group", playerGroup);
  if (dict.contains("player_code")) {
    supportCode(ZVTool::GetValueOrDefault<std::string>("player_code", dict, supportCode_));
  }
  take("email", email);
  if (dict.contains("created_at")) {
    registeredTime = ZVTool::GetValueOrDefault<DateTime>("created_at", dict, registeredTime);
  }
  take("country_code", countryCode);
  take("facebook_id", facebookID);
  take("apple_id", appleId);
  take("google_games_id", googleGamesId);
  take("display_name", displayName);
  // Replaces the whole history, and only with an object, because SaveToServer later writes into it
  // by key.
  if (dict.contains("DeviceHistory") && dict["DeviceHistory"].is_object()) {
    deviceHistory = dict["DeviceHistory"];
  }
  take("installedVersion", GameModel::installedVersion);
  // A reply sent for the old identity must not land on the new one.
  if (oldPlayer != playerID || oldToken != authToken) ++identityGeneration_;
  playerProfileDataCacheInvalid = true;
  // Runs after the fields above are taken, so the stored preference follows a changed id.
  SetPlayerIdPlayerPref();
  UpdateAcountVerificationFromServer(dict);
  ValidateAccount();
  ParseCTParticipationCountFromDict(dict);
  InitServerAPI();
}

void AccountModel::SaveToServer(platform::Json& dict) {
  dict["installedVersion"] = GameModel::installedVersion;
  dict["appVersion"] = GameModel::appVersion;
  const std::string model = "Desktop";
  // Keyed by model, so saving again on the same model overwrites its entry instead of adding one,
  // while entries received for other models stay.
  deviceHistory[model] = OsText();
  dict["DeviceHistory"] = deviceHistory;
  dict["DeviceModel"] = model;
  dict["DeviceOS"] = OsText();
  if (!GameFacts::Get().isInChallengeMode()) {
    dict["challenge_tournaments_participation"] =
        playerProfileData.challengeTournamentParticipation;
  }
}

// Sends the trimmed name and changes displayName only once the server accepts it, so a refusal
// needs no rollback. A blank name counts as the current one. With "Fox" as the current name, " Fox
// " trims to "Fox" and reports success at once without a request.
void AccountModel::ChangeDisplayName(const std::string& newName, BoolCallback callback) {
  std::string name(NetFormat::TrimWhiteSpace(newName));
  if (name.empty()) name = displayName;
  if (name == displayName) {
    if (callback) callback(true);
    return;
  }
  // Guarded by hand, not by an owner: the caller hears the outcome even without the model.
  platform::Handle<AccountModel> self(this);
  ServerAPI::ChangeDisplayName(name,
                               [self, name, callback](const ServerResponse& response) {
                                 AccountModel* model = self.Get();
                                 if (model && response.IsSuccess) {
                                   model->displayName = name;
                                   model->displayNameChangedDelegate.Invoke();
                                 }
                                 // Outside the model check on purpose: the caller gets the result
                                 // even when the model is gone and nothing was stored.
                                 if (callback) callback(response.IsSuccess);
                               },
                               {});
}

// The one place that clamps the count: -3 is stored as 0. The refresh event fires even when the
// number stays the same, so listeners must cope with repeated calls.
void AccountModel::SetCTParticipationCount(int count) {
  playerProfileData.challengeTournamentParticipation = std::max(count, 0);
  ctParticipationCountRefreshDelegate.Invoke();
}

void AccountModel::IncrementCTParticipationCount() {
  SetCTParticipationCount(CurrentCTParticipationCount() + 1);
}

// A missing or unreadable count in challenge mode reads as the corruption amount, which keeps
// the participation bonus from being earned by a damaged reply.
void AccountModel::ParseCTParticipationCountFromDict(const platform::Json& dict) {
  int fallback = GameFacts::Get().isInChallengeMode() ? ServerVarsModel::atCorruptionAmount
                                                            : CurrentCTParticipationCount();
  SetCTParticipationCount(
      ZVTool::GetValueOrDefault<int>("challenge_tournaments_participation", dict, fallback));
}

namespace {
constexpr const char* kCrownRank = "#1<sprite name=crown>";
}

// The threshold must match the one in the rank strings, or a label would stand beside the wrong
// kind of value. A count of 2 gives the wins label and the string "2"; a count of 1 keeps the
// highest-rank label.
std::string AccountModel::GetTournamentRankKey(int undisputedCount) {
  return undisputedCount > 1 ? "UNDISPUTED_WINS" : "HIGHEST_TOURNAMENT_RANK";
}

// A null member counts as 0 undisputed wins and gets the highest-rank label, while its rank string
// is empty.
std::string AccountModel::GetTournamentRankKey(const ClanMember* member) {
  return GetTournamentRankKey(member ? member->undisputedCount : 0);
}

std::string AccountModel::GetChallengeTournamentRankKey(const ClanMember* member) {
  return GetTournamentRankKey(member ? member->challengeTournamentUndisputedCount : 0);
}

// The first case that fits wins: 3 undisputed wins give "3", whatever the rank. Otherwise -1 gives
// the crown text and rank 7 gives "#7". Rank 0 shows the crown after two or more tournaments and
// the not-applicable text below that.
std::string AccountModel::GetTournamentRankString(const ClanMember* member) {
  if (!member) return "";
  if (member->undisputedCount > 1) return std::to_string(member->undisputedCount);
  int rank = member->highestTournamentRank;
  if (rank == -1) return kCrownRank;
  if (rank != 0) return "#" + std::to_string(rank);
  return member->totalTournamentsCount >= 2
             ? std::string(kCrownRank)
             : LocalizationModel::GetLocalizedString("NOT_APPLICABLE");
}

// Differs from the normal tournament text: a negative rank means not applicable here, not the
// crown, and so does a participation below 1. Two or more undisputed wins are answered before
// either check.
std::string AccountModel::GetChallengeTournamentRankString(const ClanMember* member) {
  if (!member) return "";
  int undisputed = member->challengeTournamentUndisputedCount;
  if (undisputed > 1) return std::to_string(undisputed);
  int rank = member->challengeTournamentHighestTournamentRank;
  if (rank < 0 || member->challengeTournamentParticipation < 1) {
    return LocalizationModel::GetLocalizedString("NOT_APPLICABLE");
  }
  // Comes after the not-applicable test, so a single undisputed win shows the crown only for a
  // member with a participation and a rank that is not negative. It then outranks the stored rank:
  // with rank 5 the text is still the crown.
  if (undisputed == 1) return kCrownRank;
  return ZVTool::Format("#{0}", rank);
}
