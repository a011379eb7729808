/*
 * Turns the background table into lookups by kind and by id, and keeps the flags, the equipped ids
 * and the counters of new ones on top of them. The table has to be parsed first, since saves,
 * server answers and rewards unlock only ids that have a row in it. Changes to the equipped id
 * pass through SetCurrentProfileBackground, and unlocks through UnlockBackground, so the stored
 * state is up to date before listeners hear of it. Pictures take a separate path: an id is
 * checked, made into an address and handed to the downloader, while the empty id stands for the
 * built-in default throughout.
 */
#include "profile/ProfileBackgroundModel.h"

#include <algorithm>
#include <cctype>

#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/gfx/NamedTextures.h"
#include "profile/ProfileAccountHooks.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/RewardHooks.h"
#include "server/ImageDownloader.h"
#include "server/api/ProfileAPI.h"
#include "server/ServerVarsModel.h"
#include "tournaments/ChallengeTournamentModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerTitleModel"), ProfileBackgroundModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ProfileBackgroundModel);
SKYREND_SERVER_SAVE_PARTICIPANT(ProfileBackgroundModel);
SKYREND_REWARD_OWNER(ProfileBackground, profile, &ProfileBackgroundModel::GrantBackgroundReward);

namespace {

constexpr const char* kLog = "Profile";
// None is included so that loading a save gives it an entry too, and asking for its current id
// afterwards finds one.
constexpr BackgroundKind kKinds[] = {BackgroundKind::None, BackgroundKind::Player,
                                     BackgroundKind::Raid};

// A missing key or a value that is no string reads as empty, which as a background id means the
// default. Malformed data therefore falls back instead of throwing.
std::string Text(const platform::Json& dict, const char* key) {
  auto it = dict.find(key);
  return it != dict.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Must come before a save or a server answer is read: UnlockBackground ignores ids without a row,
// so unlocks read against an empty table would be dropped.
void ProfileBackgroundModel::Awake() {
  ParseProfileBackgroundInfo();
}

void ProfileBackgroundModel::ParseProfileBackgroundInfo() {
  ParseProfileBackgroundInfo(InfoDocs::GetInfoDoc("ProfileBackgroundInfo", false));
}

// Rebuilds both lookups together: the map by kind keeps the order of the rows, the map by id holds
// the flags. Rows start locked and not new, so unlocks have to be applied after parsing.
void ProfileBackgroundModel::ParseProfileBackgroundInfo(const InfoDoc& doc) {
  allProfileBackgroundInfo_.clear();
  profileBackgroundInfosByID_.clear();
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    const std::string id = doc.GetCellString(r, "ProfileBackgroundID", false);
    // The empty id is reserved for the built-in default, so a row without an id cannot be a
    // background.
    if (id.empty()) continue;
    const BackgroundKind type = ParseEnum<BackgroundKind>(
        doc.GetCellText(r, "ProfileBackgroundType", false), false, false, BackgroundKind::None);
    // A type value without a name is listed under None, so the lists use only kinds that have a
    // name to build save keys from.
    allProfileBackgroundInfo_[EnumName(type).empty() ? BackgroundKind::None : type].push_back(id);
    profileBackgroundInfosByID_[id] = ProfileBackgroundInfo{type, id, false, false};
  }
}

// Returns copies, so the flags in the list are those of the moment of the call and do not follow
// later unlocks. A kind without rows gives an empty list and a logged error.
std::vector<ProfileBackgroundInfo> ProfileBackgroundModel::GetProfileBackgroundInfos(
    BackgroundKind type) const {
  std::vector<ProfileBackgroundInfo> list;
  auto it = allProfileBackgroundInfo_.find(type);
  if (it == allProfileBackgroundInfo_.end()) {
    platform::LogError(kLog, "Cannot retrieve list of profile background IDs with "
                             "ProfileBackgroundType.None");
    return list;
  }
  // at() finds each id because parsing fills both maps from the same row.
  for (const std::string& id : it->second) list.push_back(profileBackgroundInfosByID_.at(id));
  return list;
}

// The default has no row in the table, so its info is made on first request: empty id, unlocked,
// not new. The reference stays valid while other kinds are added, since a std::map does not move
// its elements.
const ProfileBackgroundInfo& ProfileBackgroundModel::GetDefaultProfileBackgroundInfo(
    BackgroundKind type) {
  auto it = defaultBackgroundInfos_.find(type);
  if (it == defaultBackgroundInfos_.end()) {
    it = defaultBackgroundInfos_.emplace(type, ProfileBackgroundInfo{type, "", true, false}).first;
  }
  return it->second;
}

// An empty result has two meanings: the default is equipped, or nothing was set for this kind yet.
// Only the second is logged.
std::string ProfileBackgroundModel::GetCurrentProfileBackgroundID(BackgroundKind type) const {
  auto it = currentProfileBackgroundIDs_.find(type);
  if (it == currentProfileBackgroundIDs_.end()) {
    platform::LogError(kLog, "Cannot retrieve current profile background ID with "
                             "ProfileBackgroundType " + TypeName(type));
    return std::string();
  }
  return it->second;
}

// The id is stored before the hook and the event run, so a listener that asks for the current id
// gets the new one. None is stored and announced but not passed to the account hook. The id is not
// checked against the table or the unlocks here.
void ProfileBackgroundModel::SetCurrentProfileBackground(BackgroundKind type,
                                                         const std::string& id) {
  currentProfileBackgroundIDs_[type] = id;
  if (type != BackgroundKind::None) {
    ProfileAccountHooks::Get().editProfileBackground(static_cast<int>(type), id);
  }
  ProfileBackgroundEquippedDelegate.Invoke(type);
}

// Equips both kinds locally, then sends them in one request. Listeners have run by the time the
// request is made.
void ProfileBackgroundModel::SetProfileBackgrounds(const std::string& playerBackgroundID,
                                                   const std::string& raidBackgroundID) {
  SetCurrentProfileBackground(BackgroundKind::Player, playerBackgroundID);
  SetCurrentProfileBackground(BackgroundKind::Raid, raidBackgroundID);
  SaveBackgroundsToServer(playerBackgroundID, raidBackgroundID);
}

void ProfileBackgroundModel::SaveBackgroundsToServer(const std::string& playerBackgroundID,
                                                     const std::string& raidBackgroundID) {
  ServerAPI::SaveBackgroundsToServer(playerBackgroundID, raidBackgroundID, {}, {});
}

// ---- pictures ----

bool ProfileBackgroundModel::IsValidBackgroundID(const std::string& id) {
  // The id becomes part of a file name in an address, so only letters, digits, '_' and '-' pass.
  // "forest_1" is accepted; "../a" fails on its dots and slash, and an id of 65 characters fails
  // on length.
  return !id.empty() && id.size() <= kMaxIdLength &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) {
           // isalnum needs a value in the range of unsigned char; a negative char would be
           // undefined behaviour.
           return std::isalnum(c) || c == '_' || c == '-';
         });
}

// For Player and "forest_1" the address is the base followed by "PlayerBackgroundforest_1.png".
// Nothing is put between base and name, so the base must bring its own separator. An empty result
// means refused, which covers the default id and the None kind as well.
std::string ProfileBackgroundModel::PictureAddress(BackgroundKind type, const std::string& id) {
  if (!IsValidBackgroundID(id) || type == BackgroundKind::None) return std::string();
  const std::string url =
      ServerVarsModel::profileBackgroundImagesURL + TypeName(type) + "Background" + id + ".png";
  // The base comes from the server variables, so the finished address must also pass the
  // downloader's own check.
  return ImageDownloader::IsAllowedAddress(url) ? url : std::string();
}

ProfileBackgroundModel::TexturePtr ProfileBackgroundModel::GetDefaultProfileBackgroundTexture(
    BackgroundKind type) {
  if (!defaultLoaded_[type]) {
    // Set before the lookup, so a default that is not found is remembered as null and not searched
    // for again.
    defaultLoaded_[type] = true;
    // The drawn art names a picture by its file's name alone, without the resource folder.
    const std::string name = "defaultBackground" + TypeName(type);
    // For Player this tries "ProfileBackgrounds/defaultBackgroundPlayer" first, then
    // "defaultBackgroundPlayer".
    TexturePtr texture = platform::NamedTextures::Find("ProfileBackgrounds/" + name);
    defaultProfileBackgroundTextures_[type] = texture ? texture : platform::NamedTextures::Find(name);
  }
  return defaultProfileBackgroundTextures_[type];
}

// The default and the refusals answer before this function returns; otherwise the answer is left
// to the downloader. Callers must be ready for the callback to run inside their own call. Without
// a sender or a callback nothing happens at all.
void ProfileBackgroundModel::GetProfileBackgroundTexture(BackgroundKind type,
                                                         const std::string& id,
                                                         platform::GameObject* sender,
                                                         TextureCallback callback) {
  if (!sender || !callback) return;
  if (IsDefaultBackgroundID(id)) {
    callback(GetDefaultProfileBackgroundTexture(type));
    return;
  }
  const std::string url = PictureAddress(type, id);
  if (url.empty()) {
    // The id is cut to the allowed length, so an overlong one cannot flood the log.
    platform::LogError(kLog, "Refused the background picture of id " +
                                 id.substr(0, kMaxIdLength) + " of " + TypeName(type));
    callback(nullptr);
    return;
  }
  ImageDownloader* downloader = ImageDownloader::instance();
  if (!downloader) {
    callback(nullptr);
    return;
  }
  ImageDownloader::Limits limits;
  limits.maxBytes = kMaxPictureBytes;
  limits.pngOnly = true;
  limits.cacheGroup = "ProfileBackgrounds";
  limits.maxCached = kMaxCachedPictures;
  downloader->GetImage(url, sender, std::move(callback), true, limits);
}

void ProfileBackgroundModel::GetCurrentProfileBackgroundTexture(BackgroundKind type,
                                                                platform::GameObject* sender,
                                                                TextureCallback callback) {
  // A kind that was never set gives the empty id here and so shows the default picture.
  GetProfileBackgroundTexture(type, GetCurrentProfileBackgroundID(type), sender,
                              std::move(callback));
}

// The kind is put in capitals but the id keeps its case: Player with "forest_1" gives
// "PLAYER_BACKGROUND_forest_1", and the empty id gives "PLAYER_BACKGROUND_Default".
std::string ProfileBackgroundModel::GetLocalizationKey(BackgroundKind type, const std::string& id) {
  std::string name = TypeName(type);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name + "_BACKGROUND_" + (id.empty() ? std::string("Default") : id);
}

// ---- unlocks and new flags ----

void ProfileBackgroundModel::UnlockBackground(const std::string& id, bool markNew) {
  auto it = profileBackgroundInfosByID_.find(id);
  // The table decides what exists: an id without a row, the empty one included, is ignored
  // silently.
  if (it == profileBackgroundInfosByID_.end()) return;
  ProfileBackgroundInfo& info = it->second;
  if (info.IsUnlocked) {
    platform::LogWarning(kLog, "Tried unlocking background that is already unlocked: " + id);
    return;
  }
  info.IsUnlocked = true;
  // Loading and syncing unlock quietly: no new flag, no counter and no event. Only a grant with
  // markNew goes on.
  if (!markNew) return;
  info.IsNew = true;
  // Counted before the event, because listeners such as the selector row read HasNewBackground to
  // set their icon.
  AdjustNumberOfNewBackgrounds(info.Type, 1);
  ProfileBackgroundUnlockedDelegate.Invoke(info);
}

// Moves the counter of the kind and the total together, so they agree. A kind not counted before
// starts at zero. The caller flips the matching IsNew flag itself.
void ProfileBackgroundModel::AdjustNumberOfNewBackgrounds(BackgroundKind type, int delta) {
  numNewProfileBackgrounds_[type] += delta;
  NumNewProfileBackgrounds += delta;
}

void ProfileBackgroundModel::MarkBackgroundAsSeen(const std::string& id) {
  auto it = profileBackgroundInfosByID_.find(id);
  // Leaving when the flag is already down keeps a second call from lowering the counters again.
  if (it == profileBackgroundInfosByID_.end() || !it->second.IsNew) return;
  it->second.IsNew = false;
  AdjustNumberOfNewBackgrounds(it->second.Type, -1);
  ProfileBackgroundSeenDelegate.Invoke(it->second);
}

void ProfileBackgroundModel::MarkAllBackgroundsAsSeen(BackgroundKind type) {
  auto it = allProfileBackgroundInfo_.find(type);
  if (it == allProfileBackgroundInfo_.end()) return;
  // A copy, because each seen event runs listeners in the middle of the loop, and the walk must
  // not depend on the table's own list staying as it is.
  const std::vector<std::string> ids = it->second;
  for (const std::string& id : ids) MarkBackgroundAsSeen(id);
}

bool ProfileBackgroundModel::IsBackgroundUnlocked(const std::string& id) const {
  auto it = profileBackgroundInfosByID_.find(id);
  return it != profileBackgroundInfosByID_.end() && it->second.IsUnlocked;
}

bool ProfileBackgroundModel::HasNewBackground(BackgroundKind type) const {
  auto it = numNewProfileBackgrounds_.find(type);
  return it != numNewProfileBackgrounds_.end() && it->second > 0;
}

// ---- the save ----

void ProfileBackgroundModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  // Writes one list per kind that has rows, for example "unlockedBackgroundsPlayer", with the
  // unlocked ids in table order. The new flags are not written, so they do not outlast the
  // session.
  for (const auto& [type, ids] : allProfileBackgroundInfo_) {
    platform::Json unlocked = platform::Json::array();
    for (const std::string& id : ids) {
      if (IsBackgroundUnlocked(id)) unlocked.push_back(id);
    }
    w["unlockedBackgrounds" + TypeName(type)] = std::move(unlocked);
  }
  for (const auto& [type, id] : currentProfileBackgroundIDs_) {
    w["currentProfileBackgroundID" + TypeName(type)] = id;
  }
}

void ProfileBackgroundModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  const platform::Json& dict = r.AsJson();
  for (const auto& [type, ids] : allProfileBackgroundInfo_) {
    auto list = dict.find("unlockedBackgrounds" + TypeName(type));
    if (list == dict.end() || !list->is_array()) continue;
    for (const platform::Json& id : *list) {
      // Checking first avoids the warning UnlockBackground logs for an id that is already
      // unlocked.
      if (id.is_string() && !IsBackgroundUnlocked(id.get<std::string>())) {
        UnlockBackground(id.get<std::string>(), false);
      }
    }
  }
  for (BackgroundKind type : kKinds) {
    // Runs for a missing key as well: the id then reads as empty and the default is equipped. The
    // account hook and the equipped event therefore also fire during a load.
    SetCurrentProfileBackground(type, Text(dict, ("currentProfileBackgroundID" + TypeName(type)).c_str()));
  }
}

// ---- the server ----

void ProfileBackgroundModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // An absent key leaves the equipped id alone, while a key with a value that is no string equips
  // the default.
  if (dict.contains("player_background_id")) {
    SetCurrentProfileBackground(BackgroundKind::Player, Text(dict, "player_background_id"));
  }
  if (dict.contains("raid_background_id")) {
    SetCurrentProfileBackground(BackgroundKind::Raid, Text(dict, "raid_background_id"));
  }
}

void ProfileBackgroundModel::SyncUnlockedBackgrounds(const platform::Json& dict) {
  // A dict that is no object yields end() and is turned away by the next check.
  auto list = dict.is_object() ? dict.find("unlocked_backgrounds") : dict.end();
  if (list == dict.end() || !list->is_array()) return;
  for (const platform::Json& element : *list) {
    if (!element.is_object()) continue;
    const std::string id = Text(element, "background_id");
    // An element without an id gives the empty string, which has no row and unlocks nothing.
    if (!IsBackgroundUnlocked(id)) UnlockBackground(id, false);
  }
}

// Settles differences between the local and the server's picks. In challenge mode the server's ids
// are equipped here; otherwise the local ones win and are sent. With "a" and "b" locally and "a"
// and "c" on the server, "a" and "b" are both sent, since the request carries the pair. Unlocks
// are only added, never taken away.
void ProfileBackgroundModel::SyncToServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  const std::string localPlayer = currentProfileBackgroundIDs_[BackgroundKind::Player];
  const std::string localRaid = currentProfileBackgroundIDs_[BackgroundKind::Raid];
  const std::string serverPlayer = Text(dict, "player_background_id");
  const std::string serverRaid = Text(dict, "raid_background_id");
  if (ChallengeTournamentModel::IsInChallengeMode) {
    SetCurrentProfileBackground(BackgroundKind::Player, serverPlayer);
    SetCurrentProfileBackground(BackgroundKind::Raid, serverRaid);
  } else if (serverPlayer != localPlayer || serverRaid != localRaid) {
    SaveBackgroundsToServer(localPlayer, localRaid);
  }
  SyncUnlockedBackgrounds(dict);
  static const platform::Json kEmpty = platform::Json::object();
  auto main = dict.find("challenge_tournament_main_account_data");
  // The main account's unlocks, when the answer carries them, are added to the same set. Without
  // them the empty object makes this call do nothing.
  SyncUnlockedBackgrounds(main != dict.end() && main->is_object() ? *main : kEmpty);
}

// Without a model or a row for the id the result stays empty. Otherwise the background is unlocked
// as new, with counters and event, and one animation record names its kind and id.
RewardGrantResult ProfileBackgroundModel::GrantBackgroundReward(const RewardGrant& grant) {
  RewardGrantResult result;
  ProfileBackgroundModel* model = instance();
  if (!model) return result;
  auto it = model->profileBackgroundInfosByID_.find(grant.typeString);
  if (it == model->profileBackgroundInfosByID_.end()) return result;
  model->UnlockBackground(grant.typeString, true);
  result.records.push_back(std::make_shared<ProfileBackgroundRewardAnimation>(
      TypeName(it->second.Type), grant.typeString, nullptr));
  return result;
}
