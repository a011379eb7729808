/*
 * Keeps the avatar records, their unlocked and new flags, the current avatar and the achievement
 * counts. Awake parses the info document into parsed records plus their row order, and
 * LoadFromSaveDict turns these into live records through InitModel and lays the saved flags over
 * them. Stage, pet, crate, equipment, tournament, server and reward unlocks then meet in
 * UnlockAvatar, which raises the delegate. The server methods need the live records, so they have
 * an effect on unlocks only after the save has been loaded. Setters store their value first and
 * then notify listeners.
 */
#include "profile/AvatarModel.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <sstream>

#include "data/InfoDocCell.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/DateTime.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "pets/PetModel.h"
#include "platform/core/Log.h"
#include "platform/net/JsonObjectBuilder.h"
#include "player/model/PlayerModel.h"
#include "profile/ProfileAccountHooks.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/RewardHooks.h"
#include "server/api/ProfileAPI.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "skills/perks/PerkModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/TournamentModel.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel"), AvatarModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, AvatarModel);
SKYREND_SERVER_SAVE_PARTICIPANT(AvatarModel);
SKYREND_REWARD_OWNER(Avatar, profile, &AvatarModel::GrantAvatarReward);

namespace {

constexpr const char* kLog = "Profile";

// A whole number as the document readers take one: blanks around it are ignored.
std::optional<int> Integer(std::string_view text) {
  // The failure text is dropped, as callers pick their own fallback: INT_MAX where the number is a
  // threshold to reach, 0 where it is a count or is shown.
  int value = 0;
  std::string failure;
  if (!InfoDocCell::Convert(text, value, failure)) return std::nullopt;
  return value;
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; transparent black for anything else.
platform::Color ReadColor(std::string_view text, const std::string& where) {
  // An empty cell is a normal case and gives transparent black without a log entry, unlike
  // malformed text below.
  if (text.empty()) return platform::Color{0, 0, 0, 0};
  // The lengths include the '#', so "#FA0" has 4 and "#FFAA00CC" has 9. The digit test takes
  // unsigned char because isxdigit is undefined for negative char values.
  const bool hex = text[0] == '#' &&
                   (text.size() == 4 || text.size() == 5 || text.size() == 7 || text.size() == 9) &&
                   std::all_of(text.begin() + 1, text.end(),
                               [](unsigned char c) { return std::isxdigit(c); });
  if (!hex) {
    platform::LogError(kLog, "Unreadable IncrementBgColor " + std::string(text) + " of " + where);
    return platform::Color{0, 0, 0, 0};
  }
  return ZVTool::TryParseHtmlString(text);
}

std::string ColorText(const platform::Color& c) {
  std::ostringstream out;
  out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  return out.str();
}

const char* Bool(bool b) {
  return b ? "True" : "False";
}

std::string Name(AvatarID id) {
  return std::string(EnumName(id));
}

}  // namespace

// ---- records ----

std::string ParsedAvatarInfo::DebugText() const {
  return " AvatarID: " + Name(avatarID) + " AvatarUnlockType: " +
         std::string(EnumName(avatarUnlockType)) + " UnlockValue: " + unlockValue.value_or("") +
         " IsIncremental: " + Bool(isIncremental) + " IncrementBgColor: " +
         ColorText(incrementBgColor) + " CollectionName: " + collectionName +
         " HasAchievement: " + Bool(hasAchievement) + " IncrementFromReward: " +
         Bool(incrementFromReward) + " NextAvatarInCollection: " + Name(nextAvatarIdInCollection);
}

AvatarInfo::AvatarInfo(const ParsedAvatarInfo& parsed) : ParsedAvatarInfo(parsed) {
  // Auto avatars start unlocked without passing through UnlockAvatar, so no delegate is raised for
  // them. Saved flags are applied later and can overwrite this.
  isUnlocked = parsed.avatarUnlockType == AvatarUnlockType::Auto;
}

std::optional<AvatarPetLevelUnlockValue> AvatarInfo::GetUnlockValueForPetLevel() const {
  return AvatarModel::GetUnlockValueForPetLevel(unlockValue);
}

int AvatarInfo::GetUnlockValueAsInt() const {
  // INT_MAX makes a missing or unreadable threshold practically unreachable, so a bad document row
  // leaves its avatar locked instead of giving it away at stage 0.
  if (!unlockValue) return INT_MAX;
  return Integer(*unlockValue).value_or(INT_MAX);
}

std::string AvatarInfo::DebugText() const {
  return ParsedAvatarInfo::DebugText() + " IsUnlocked: " + Bool(isUnlocked) + " IsNew: " +
         Bool(isNew);
}

// ---- lifecycle ----

AvatarModel::AvatarModel() = default;

void AvatarModel::Awake() {
  // Parsing comes before the subscriptions, so no handler can run against an unread document.
  ParseAvatarInfoDoc();
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { GameLoadedHandler(); }));
  // The stage in the event is ignored; the handler asks PlayerModel for the highest stage reached,
  // which is what the unlock compares.
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) {
    UnlockStageUnlockedAvatars(true);
  }));
  if (PetModel* pets = PetModel::instance()) {
    connections_.push_back(pets->PetLevelChangedDelegate.Connect(
        [this](PetID pet, int) { UnlockPetLevelUnlockedAvatars(pet, true); }));
    // Unlocks found by a sync are not marked new, while those from a level change above are. The
    // crate check on synced credits below follows the same rule.
    connections_.push_back(
        pets->PetsSyncedDelegate.Connect([this] { UpdatePetLevelAvatarInfos(false); }));
  }
  if (PerkModel* perks = PerkModel::instance()) {
    connections_.push_back(
        perks->PerkCreditsSyncedDelegate.Connect([this] { CheckUnlockCrateAvatars(false); }));
  }
  ListenToTournamentRewards();
}

void AvatarModel::ListenToTournamentRewards() {
  TournamentModel* tournaments = TournamentModel::instance();
  // Called from Awake and again when the game has loaded, so a tournament model that did not exist
  // the first time is still picked up. The flag prevents a second connection, which would run the
  // handler twice for one collected reward.
  if (listensToTournamentRewards_ || tournaments == nullptr) return;
  listensToTournamentRewards_ = true;
  connections_.push_back(
      tournaments->CollectRewardDelegate.Connect([this] { CheckUndisputedHandler(); }));
}

void AvatarModel::OnDestroy() {
  connections_.clear();
  // Reset together with the connections, because the flag stands for one of them; left set, it
  // would block a later subscription.
  listensToTournamentRewards_ = false;
}

void AvatarModel::GameLoadedHandler() {
  ListenToTournamentRewards();
  UpdatePetLevelAvatarInfos(true);
  CheckUnlockCrateAvatars(true);
  CheckUndisputedHandler();
}

// ---- state ----

void AvatarModel::SetCurrentAvatar(AvatarID id) {
  // Stored before the delegate runs, so a listener that reads the current avatar gets the new one.
  // There is no equality test: setting the same id notifies again.
  currentAvatar_ = id;
  AvatarChangedDelegate.Invoke(id);
}

void AvatarModel::SetCurrentAvatarIncrementCount(int count) {
  currentAvatarIncrementCount_ = count;
  // The current avatar is sent along with the count, so code that changes both must set the avatar
  // first, as LoadFromSaveDict does.
  AvatarIncrementCountChangedDelegate.Invoke(currentAvatar_, count);
}

void AvatarModel::SetAchievementIncrementCounts(std::map<AvatarUnlockType, int> counts) {
  // Replaces the whole map, so types missing from the new counts read as 0 afterwards.
  achievementIncrementCounts_ = std::move(counts);
  AchievementIncrementCountsChangedDelegate.Invoke();
}

// ---- the document ----

void AvatarModel::ParseAvatarInfoDoc() {
  ParseAvatarInfoDoc(InfoDocs::GetInfoDoc("AvatarInfo"));
}

void AvatarModel::ParseAvatarInfoDoc(const InfoDoc& doc) {
  // Only the parsed records are rebuilt here. The live ones keep their old content until InitModel
  // runs.
  allParsedAvatarInfos_.clear();
  order_.clear();
  AvatarID previous = AvatarID::None;
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    const std::string idText = doc.GetCellString(r, "AvatarID", false);
    const AvatarID id = ParseEnum<AvatarID>(idText, !idText.empty(), false, AvatarID::None);
    if (id == AvatarID::None) {
      // A row without a usable id breaks the chain: with rows A, blank, B in the same collection,
      // A does not get B as its next avatar.
      previous = AvatarID::None;
      continue;
    }
    ParsedAvatarInfo info;
    info.avatarID = id;
    const std::string type = doc.GetCellString(r, "AvatarUnlockType", true);
    info.avatarUnlockType = ParseEnum<AvatarUnlockType>(type, true, false, AvatarUnlockType::None);
    const std::string value = doc.GetCellString(r, "UnlockValue", false);
    // Left unset for an empty cell, so that a missing value stays distinct from text.
    if (!value.empty()) info.unlockValue = value;
    info.incrementBgColor = ReadColor(doc.GetCellText(r, "IncrementBgColor", false), idText);
    const std::string collection = doc.GetCellString(r, "CollectionName", false);
    info.collectionName = collection.empty() ? NO_COLLECTION_DEFAULT_NAME : collection;
    info.hasAchievement = doc.TryGetCellOrDefault(r, "HasAchievement", false, false);
    info.incrementFromReward = doc.TryGetCellOrDefault(r, "IncrementFromReward", false, false);
    // The next avatar is known only once its row is read, so the link is written back into the
    // previous record. Rows A, B, C of one collection give A to B and B to C, and C keeps no
    // successor. Rows with the default collection name are not linked, since that name means no
    // collection.
    if (previous != AvatarID::None) {
      auto prev = allParsedAvatarInfos_.find(previous);
      if (prev != allParsedAvatarInfos_.end() &&
          prev->second.collectionName == info.collectionName &&
          info.collectionName != NO_COLLECTION_DEFAULT_NAME) {
        prev->second.nextAvatarIdInCollection = id;
      }
    }
    // A repeated id replaces the record and keeps the first row's place.
    if (allParsedAvatarInfos_.find(id) == allParsedAvatarInfos_.end()) order_.push_back(id);
    allParsedAvatarInfos_[id] = info;
    previous = id;
  }
}

void AvatarModel::InitModel() {
  // Clearing destroys the live records, so pointers obtained earlier from GetAvatarInfo or Find
  // must not be used after this. Flags fall back to the document's defaults, which is why loading
  // a save does this before reading the saved flags.
  allAvatarInfos_.clear();
  allAvatarInfosByUnlockType_.clear();
  for (AvatarID id : order_) {
    const ParsedAvatarInfo& parsed = allParsedAvatarInfos_.at(id);
    allAvatarInfos_.emplace(id, AvatarInfo(parsed));
    // Walking order_ keeps the ids of each type in document order.
    allAvatarInfosByUnlockType_[parsed.avatarUnlockType].push_back(id);
  }
}

// ---- queries ----

const AvatarInfo* AvatarModel::GetAvatarInfo(AvatarID id) const {
  // Logs an unknown id, unlike Find, which returns null silently for callers that expect misses.
  // The pointer stays owned by the model.
  auto it = allAvatarInfos_.find(id);
  if (it == allAvatarInfos_.end()) {
    platform::LogError(kLog, "Trying to get a non-existing avatar info for avatar ID " + Name(id));
    return nullptr;
  }
  return &it->second;
}

AvatarInfo* AvatarModel::Find(AvatarID id) {
  auto it = allAvatarInfos_.find(id);
  return it == allAvatarInfos_.end() ? nullptr : &it->second;
}

bool AvatarModel::IsUnlocked(AvatarID id) const {
  const AvatarInfo* info = GetAvatarInfo(id);
  if (!info) {
    platform::LogError(
        kLog, "Trying to get IsUnlocked from a non-existing avatar info for avatar ID " + Name(id));
    return false;
  }
  return info->isUnlocked;
}

bool AvatarModel::IsNew(AvatarID id) const {
  const AvatarInfo* info = GetAvatarInfo(id);
  if (!info) {
    platform::LogError(
        kLog, "Trying to get IsNew from a non-existing avatar info for avatar ID " + Name(id));
    return false;
  }
  return info->isNew;
}

std::vector<const AvatarInfo*> AvatarModel::GetAllUnlockedAvatarInfosList() const {
  std::vector<const AvatarInfo*> list;
  // Goes by order_ rather than the record map, so the list comes out in document order.
  for (AvatarID id : order_) {
    auto it = allAvatarInfos_.find(id);
    if (it != allAvatarInfos_.end() && it->second.isUnlocked) list.push_back(&it->second);
  }
  return list;
}

std::vector<AvatarID> AvatarModel::GetAllUnlockedAvatarIDsList() const {
  std::vector<AvatarID> list;
  for (const AvatarInfo* info : GetAllUnlockedAvatarInfosList()) list.push_back(info->avatarID);
  return list;
}

const std::vector<AvatarID>& AvatarModel::AvatarsOfType(AvatarUnlockType type) const {
  // The shared empty list gives the returned reference something lasting to point at when a type
  // has no avatars. UnlockAvatar changes flags and not these lists, so the unlock loops can walk
  // them directly.
  static const std::vector<AvatarID> kNone;
  auto it = allAvatarInfosByUnlockType_.find(type);
  return it == allAvatarInfosByUnlockType_.end() ? kNone : it->second;
}

int AvatarModel::GetNumberOfNewAvatars() const {
  int count = 0;
  for (const auto& [id, info] : allAvatarInfos_) count += info.isNew ? 1 : 0;
  return count;
}

std::string AvatarModel::GetAvatarCollectionName(AvatarID id) const {
  auto it = allAvatarInfos_.find(id);
  return it == allAvatarInfos_.end() ? std::string() : it->second.collectionName;
}

bool AvatarModel::DoesAvatarCollectionHaveAchievement(AvatarID id) const {
  auto it = allAvatarInfos_.find(id);
  return it != allAvatarInfos_.end() && it->second.hasAchievement;
}

AvatarUnlockType AvatarModel::GetAvatarUnlockType(AvatarID id) const {
  auto it = allAvatarInfos_.find(id);
  return it == allAvatarInfos_.end() ? AvatarUnlockType::None : it->second.avatarUnlockType;
}

int AvatarModel::GetAvatarUnlockValue(AvatarID id) const {
  auto it = allAvatarInfos_.find(id);
  // Falls back to 0, where AvatarInfo::GetUnlockValueAsInt falls back to INT_MAX. Using this one
  // as a threshold would make an avatar without a value pass at once.
  if (it == allAvatarInfos_.end() || !it->second.unlockValue) return 0;
  return Integer(*it->second.unlockValue).value_or(0);
}

AvatarID AvatarModel::GetNextAvatarIdInCollection(AvatarID id) const {
  auto it = allAvatarInfos_.find(id);
  return it == allAvatarInfos_.end() ? AvatarID::None : it->second.nextAvatarIdInCollection;
}

int AvatarModel::GetUnlockTypeIncrementCount(AvatarUnlockType type) const {
  // A type without an entry counts as 0, so callers cannot tell it from a stored 0.
  auto it = achievementIncrementCounts_.find(type);
  return it == achievementIncrementCounts_.end() ? 0 : it->second;
}

bool AvatarModel::IsAvatarIncremental(AvatarID id, platform::Color* slotColor) const {
  // The answer comes from the background colour and not from the isIncremental field. An unknown
  // id keeps transparent black and so is not incremental.
  platform::Color color{0, 0, 0, 0};
  auto it = allAvatarInfos_.find(id);
  if (it != allAvatarInfos_.end()) color = it->second.incrementBgColor;
  // Written whatever the result, so the caller's colour is defined even when the answer is false.
  if (slotColor) *slotColor = color;
  // Squared length over four channels, alpha included: transparent black gives 0 and is not
  // incremental, while opaque black (0, 0, 0, 1) gives 1 and is. The tiny threshold stands in for
  // an exact comparison with zero.
  const float sum = color.r * color.r + color.g * color.g + color.b * color.b + color.a * color.a;
  return sum >= 9.9999994e-11f;
}

std::string AvatarModel::GetAvatarSpriteString(AvatarID id) {
  return Name(id);
}

std::optional<AvatarPetLevelUnlockValue> AvatarModel::GetUnlockValueForPetLevel(
    const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  // The text must hold exactly one comma, with the pet's name before it and the level after it. No
  // comma or a second one yields no value.
  const size_t comma = value->find(',');
  if (comma == std::string::npos || value->find(',', comma + 1) != std::string::npos) {
    return std::nullopt;
  }
  const std::string petText = value->substr(0, comma);
  const PetID pet = ParseEnum<PetID>(petText, true, false, PetID::None);
  if (pet == PetID::None) return std::nullopt;
  // An unreadable level still returns the pet but with INT_MAX as its level, so the avatar stays
  // locked.
  return AvatarPetLevelUnlockValue{pet, Integer(value->substr(comma + 1)).value_or(INT_MAX)};
}

std::string AvatarModel::GetUnlockedByString(AvatarID id) const {
  auto it = allAvatarInfos_.find(id);
  if (it == allAvatarInfos_.end()) return std::string();
  return GetUnlockedByString(it->second.avatarUnlockType, it->second.unlockValue);
}

std::string AvatarModel::GetUnlockedByString(AvatarUnlockType type,
                                             const std::optional<std::string>& unlockValue) {
  // Has to come before the key is built, as there is no unlock text to look up for None.
  if (type == AvatarUnlockType::None) return std::string();
  const std::string typeName(EnumName(type));
  const std::string key = "AVATAR_UNLOCKED_" + typeName;
  const std::string value = unlockValue.value_or("");
  auto withValue = [&](const std::string& id, const std::string& arg) {
    const std::string text = LocalizationModel::GetLocalizedString(id);
    // A lookup that returns the id itself is taken as a missing text; the bare key is returned
    // without trying to format it.
    if (text == id) return text;
    return ZVTool::Format(text, arg);
  };
  switch (type) {
    case AvatarUnlockType::Stage:
    case AvatarUnlockType::EquipmentSet:
    case AvatarUnlockType::UndisputedChampion:
    case AvatarUnlockType::SoloRaidWorld:
    case AvatarUnlockType::ChallengeTournamentUndisputed:
      return withValue(key, value);
    case AvatarUnlockType::PetLevel: {
      // A malformed value gives an empty string instead of a sentence with gaps.
      std::optional<AvatarPetLevelUnlockValue> pet = GetUnlockValueForPetLevel(unlockValue);
      if (!pet) return std::string();
      const std::string petName = LocalizationModel::GetLocalizedString(
          "PET_NAME_" + std::string(EnumName(pet->petID)));
      // The level is shown as the text after the comma and not as the parsed number, so the
      // INT_MAX fallback cannot appear on screen.
      return ZVTool::Format(LocalizationModel::GetLocalizedString(key), petName,
                            value.substr(value.find(',') + 1));
    }
    case AvatarUnlockType::Milestones:
      // The argument is itself a localized name, looked up by the unlock value, placed on its own
      // line and coloured.
      return withValue(key, "\n" + std::string(ZVConst::COLORHEX_GRAY_63) +
                                LocalizationModel::GetLocalizedString("MILESTONE_NAME_" + value) +
                                "</color>");
    case AvatarUnlockType::SoloRaidTopLeaderboard: {
      const int n = Integer(value).value_or(0);
      // Below 2 the singular text is used, which covers 1 as well as a missing or unreadable
      // value, read as 0. A value of 10 takes the key ending in "Plural".
      return ZVTool::Format(LocalizationModel::GetLocalizedString(n < 2 ? key : key + "Plural"),
                            n);
    }
    case AvatarUnlockType::HolidayEventTemporary: {
      // Anything but a number shows the text without a share.
      char* end = nullptr;
      const float fraction = std::strtof(value.c_str(), &end);
      // strtof stops at the first character it cannot use, so the end pointer must have moved and
      // must sit on the terminator: "0.5x" is refused. It also accepts "inf" and "nan", which the
      // finite test removes before rounding.
      if (value.empty() || end == value.c_str() || *end != '\0' || !std::isfinite(fraction)) {
        return LocalizationModel::GetLocalizedString(key);
      }
      // The value is a share of one: "0.05" becomes 5 and is shown as "5%". Rounding rather than
      // truncating absorbs float error just below a whole number.
      return withValue(key, std::to_string(static_cast<long long>(std::lround(fraction * 100))) +
                                "%");
    }
    case AvatarUnlockType::Custom:
      // The value is part of the key here, so each custom avatar has a text of its own.
      return LocalizationModel::GetLocalizedString("AVATAR_UNLOCKED_Custom_" + value);
    default:
      return LocalizationModel::GetLocalizedString(key);
  }
}

// ---- unlocking ----

void AvatarModel::UnlockAvatar(AvatarID id, bool isNew) {
  // An unknown id becomes null and is logged by the overload below.
  UnlockAvatar(Find(id), isNew);
}

// Does one of two things. A locked avatar is unlocked and announced; for one already unlocked the
// call counts as a repeat and may raise the achievement count. Callers that merely check a
// condition therefore test isUnlocked first, or repeated checks could add to the count.
void AvatarModel::UnlockAvatar(AvatarInfo* info, bool isNew) {
  if (!info) {
    platform::LogError(kLog, "Tried to unlock null AvatarInfo");
    return;
  }
  if (!info->isUnlocked) {
    // Both flags are set before the delegate is raised, so listeners that read the record see its
    // final state.
    info->isUnlocked = true;
    info->isNew = isNew;
    AvatarUnlockedDelegate.Invoke(info->avatarID);
    return;
  }
  if (!info->incrementFromReward) return;
  const AvatarInfo* current = Find(currentAvatar_);
  // A repeat counts only while the current avatar has the same unlock type as the granted one,
  // because the count belongs to the avatar being worn.
  if (!current || current->avatarUnlockType != info->avatarUnlockType) return;
  SetCurrentAvatarIncrementCount(currentAvatarIncrementCount_ + 1);
  auto count = achievementIncrementCounts_.find(info->avatarUnlockType);
  // Raises an entry that exists but does not create one. The map is otherwise filled as a whole by
  // SetAchievementIncrementCounts.
  if (count != achievementIncrementCounts_.end()) ++count->second;
}

void AvatarModel::UnlockStageUnlockedAvatars(bool isNew) {
  PlayerModel* player = PlayerModel::instance();
  if (!player) return;
  const int reached = player->GetMaxStageReached();
  for (AvatarID id : AvatarsOfType(AvatarUnlockType::Stage)) {
    AvatarInfo* info = Find(id);
    // Reaching the stage is enough: a value of 50 unlocks once the highest stage is 50. An
    // unreadable value is INT_MAX and stays locked.
    if (info && !info->isUnlocked && reached >= info->GetUnlockValueAsInt()) {
      UnlockAvatar(info, isNew);
    }
  }
}

void AvatarModel::UnlockPetLevelUnlockedAvatarsForAvatarInfo(AvatarInfo& info, const PetInfo& pet,
                                                             bool isNew) {
  // Repeats both conditions for callers, so the two loops below can pass a record without testing
  // its type or flag.
  if (info.isUnlocked || info.avatarUnlockType != AvatarUnlockType::PetLevel) return;
  std::optional<AvatarPetLevelUnlockValue> value = info.GetUnlockValueForPetLevel();
  if (!value || value->petID != pet.ID) return;
  if (pet.Level() >= value->unlockLevel) UnlockAvatar(&info, isNew);
}

void AvatarModel::UpdatePetLevelAvatarInfos(bool isNew) {
  PetModel* pets = PetModel::instance();
  if (!pets) return;
  for (AvatarID id : AvatarsOfType(AvatarUnlockType::PetLevel)) {
    AvatarInfo* info = Find(id);
    if (!info) continue;
    std::optional<AvatarPetLevelUnlockValue> value = info->GetUnlockValueForPetLevel();
    if (!value) continue;
    // Looks up the pet for each avatar, as this pass covers the whole pet list.
    // UnlockPetLevelUnlockedAvatars starts from one known pet instead and leaves the matching of
    // ids to the shared helper.
    if (PetInfo* pet = pets->GetPetInfo(value->petID)) {
      UnlockPetLevelUnlockedAvatarsForAvatarInfo(*info, *pet, isNew);
    }
  }
}

void AvatarModel::UnlockPetLevelUnlockedAvatars(PetID petID, bool isNew) {
  PetModel* pets = PetModel::instance();
  PetInfo* pet = pets ? pets->GetPetInfo(petID) : nullptr;
  if (!pet) return;
  for (AvatarID id : AvatarsOfType(AvatarUnlockType::PetLevel)) {
    if (AvatarInfo* info = Find(id)) UnlockPetLevelUnlockedAvatarsForAvatarInfo(*info, *pet, isNew);
  }
}

void AvatarModel::UnlockCrateAvatars(bool isNew) {
  for (AvatarID id : AvatarsOfType(AvatarUnlockType::Crate)) {
    AvatarInfo* info = Find(id);
    // Crate avatars have no value to compare; once the caller's condition holds, those still
    // locked are unlocked together.
    if (info && !info->isUnlocked) UnlockAvatar(info, isNew);
  }
}

void AvatarModel::CheckUnlockCrateAvatars(bool isNew) {
  PerkModel* perks = PerkModel::instance();
  // A single spent credit is enough, and without a perk model nothing happens.
  if (perks && perks->clanMakeItRainCreditsSpent > 0) UnlockCrateAvatars(isNew);
}

void AvatarModel::UnlockEquipmentUnlockedAvatars(const std::string& setName, bool isNew) {
  for (AvatarID id : AvatarsOfType(AvatarUnlockType::EquipmentSet)) {
    AvatarInfo* info = Find(id);
    // The stored value is optional, and an unset one equals no string, not even an empty set name.
    if (info && !info->isUnlocked && info->unlockValue == setName) UnlockAvatar(info, isNew);
  }
}

void AvatarModel::CheckUndisputedHandler() {
  std::optional<int> rank = ProfileAccountHooks::Get().highestTournamentRank();
  // Only a rank of exactly -1 unlocks; an absent rank leaves the avatar as it is.
  if (rank && *rank == -1) UnlockAvatar(AvatarID::AvatarUndisputed, true);
}

void AvatarModel::MarkAvatarsAsSeen() {
  int count = 0;
  for (auto& [id, info] : allAvatarInfos_) {
    // Counted before the flag is cleared, so the delegate reports how many were new. It is raised
    // for 0 as well.
    count += info.isNew ? 1 : 0;
    info.isNew = false;
  }
  AvatarsSeenDelegate.Invoke(count);
}

void AvatarModel::UpdateAvatarAchievementValues() {
  ServerAPI::GetAvatarAchievementsList(
      [this](const ServerResponse& response) {
        // A failed or malformed reply leaves the earlier counts in place rather than emptying
        // them.
        if (!response.IsSuccess || !response.data.is_object()) return;
        std::map<AvatarUnlockType, int> counts;
        for (const auto& [key, value] : response.data.items()) {
          const AvatarUnlockType type =
              ParseEnum<AvatarUnlockType>(key, false, false, AvatarUnlockType::None);
          // None is also the parser's fallback for unknown names, so the key text is compared to
          // let a real "None" entry through and skip the unknown ones.
          if (type == AvatarUnlockType::None && key != "None") continue;
          counts[type] = value.is_number_integer() ? value.get<int>() : 0;
        }
        PlayerModel* player = PlayerModel::instance();
        // Set after the loop so that the player's own highest stage replaces whatever the reply
        // held for this type.
        counts[AvatarUnlockType::Stage] = player ? player->GetMaxStageReached() : 0;
        SetAchievementIncrementCounts(std::move(counts));
      },
      this);
}

// ---- the server record ----

void AvatarModel::AddExtraPlayerAvatars(const platform::Json& dict, bool areNew) {
  if (!dict.is_object()) return;
  auto list = dict.find("extra_player_avatars");
  if (list == dict.end() || !list->is_array()) return;
  for (const platform::Json& element : *list) {
    if (!element.is_string()) continue;
    const AvatarID id = ParseEnum<AvatarID>(element.get<std::string>(), true, false, AvatarID::None);
    AvatarInfo* info = id == AvatarID::None ? nullptr : Find(id);
    // Server lists repeat avatars the player already has. Without the unlocked test each sync
    // could count them as repeats in UnlockAvatar.
    if (!info || info->isUnlocked) continue;
    UnlockAvatar(info, areNew);
    if (id != AvatarID::Avatar12) continue;
    DateTime promoEnd;
    // The panel belongs to this one avatar and is reached only when it has just been unlocked. It
    // also needs an end date that parses and still lies ahead, so an unreadable date shows
    // nothing.
    if (DateTime::TryParse(ServerVarsModel::dkvPromoEndDate, promoEnd) &&
        DateTime::UtcNow() < promoEnd) {
      if (PanelModel* panels = PanelModel::instance()) {
        const std::string text = ZVTool::ReplaceStringInString(
            LocalizationModel::GetLocalizedString("DKV_PROMO"), "{0}",
            std::string("50") + ZVConst::TEXT_SPRITE_DIAMOND());
        panels->CreateAlertPanel(LocalizationModel::GetLocalizedString("REWARD"), text, {}, {},
                                 true);
      }
    }
  }
}

void AvatarModel::AddCTPlayerAvatars(const platform::Json& dict) {
  // Stands in when the nested record is absent or is no object; having no avatar list, it makes
  // the call below do nothing. Being static, it outlives the reference taken to it.
  static const platform::Json kEmpty = platform::Json::object();
  auto main = dict.is_object() ? dict.find("challenge_tournament_main_account_data") : dict.end();
  AddExtraPlayerAvatars(main != dict.end() && main->is_object() ? *main : kEmpty, true);
}

void AvatarModel::SyncToServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // Unlocks are taken in before the current avatar is compared, and they apply even when the
  // record names no current avatar.
  AddExtraPlayerAvatars(dict, true);
  AddCTPlayerAvatars(dict);
  if (auto current = dict.find("current_avatar"); current != dict.end()) {
    const AvatarID server = current->is_string()
                                ? ParseEnum<AvatarID>(current->get<std::string>(), true, false,
                                                      AvatarID::None)
                                : AvatarID::None;
    if (currentAvatar_ != AvatarID::None && currentAvatar_ != server) {
      // When the two sides differ, challenge mode adopts the server's avatar. Otherwise the local
      // choice wins and is sent to the server, whose reply updates the count through
      // ApplyChangeReply.
      if (ChallengeTournamentModel::IsInChallengeMode) {
        SetCurrentAvatar(server);
      } else {
        ServerAPI::ChangeAvatar(
            Name(currentAvatar_),
            [this](const ServerResponse& response) { ApplyChangeReply(response); }, this);
      }
    }
  }
  if (auto count = dict.find("current_avatar_achievement"); count != dict.end()) {
    // Applied at once from this record; the reply to a change sent above arrives on its own and
    // may replace it. A value that is no integer becomes 0.
    SetCurrentAvatarIncrementCount(count->is_number_integer() ? count->get<int>() : 0);
  }
}

void AvatarModel::ApplyChangeReply(const ServerResponse& response) {
  // A refused change keeps the count: the server counted nothing new.
  if (!response.IsSuccess) {
    platform::LogWarning(kLog, "The avatar change was refused: " + response.ErrorCode);
    return;
  }
  auto it = response.data.find("avatar_achievement");
  // An accepted change without a readable count resets it to 0, and the same number goes to the
  // account hook so the two agree.
  const int count = it != response.data.end() && it->is_number_integer() ? it->get<int>() : 0;
  SetCurrentAvatarIncrementCount(count);
  ProfileAccountHooks::Get().editPlayerAvatarIncrementCount(count);
}

void AvatarModel::SendAvatarChange(std::optional<AvatarID> avatar,
                                   std::optional<AvatarFrameId> frame,
                                   std::function<void(bool success)> done) {
  // A frame on its own is sent without looking at the reply, and done is not called. With neither
  // an avatar nor a frame nothing is sent.
  if (!avatar) {
    if (frame) ServerAPI::ChangeAvatarFrame(std::string(EnumName(*frame)), [](const ServerResponse&) {}, this);
    return;
  }
  // Numbers the avatar changes so that replies can be told apart. If changes 7 and 8 are both
  // under way, the reply to 7 finds 8 here and is dropped, so its count cannot overwrite the newer
  // one, and its done callback is not called.
  const uint64_t generation = ++changeGeneration_;
  auto reply = [this, generation, done = std::move(done)](const ServerResponse& response) {
    // A later change supersedes this one's reply.
    if (generation != changeGeneration_) return;
    ApplyChangeReply(response);
    if (done) done(response.IsSuccess);
  };
  if (frame) {
    ServerAPI::ChangeAvatarAndFrame(Name(*avatar), std::string(EnumName(*frame)), reply, this);
  } else {
    ServerAPI::ChangeAvatar(Name(*avatar), reply, this);
  }
}

void AvatarModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // Avatars found while loading are not marked new, whereas the same list read by SyncToServer is.
  AddExtraPlayerAvatars(dict, false);
  AddCTPlayerAvatars(dict);
  auto current = dict.find("current_avatar");
  if (current == dict.end() || !current->is_string()) return;
  const AvatarID id = ParseEnum<AvatarID>(current->get<std::string>(), true, false, AvatarID::None);
  if (id == AvatarID::None) return;
  // Stage avatars are unlocked before the test below; otherwise a current avatar earned by stage
  // but not yet flagged in the save would be rejected.
  UnlockStageUnlockedAvatars(false);
  const AvatarInfo* info = Find(id);
  // The server's choice is accepted only for an unlocked avatar, with Avatar1 as the fallback.
  // Unlike SyncToServer, this replaces the local choice.
  SetCurrentAvatar(info && info->isUnlocked ? id : AvatarID::Avatar1);
}

// ---- the save ----

void AvatarModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  // Saved by name, so the save does not depend on the numeric order of the enum.
  w["currentAvatar"] = Name(currentAvatar_);
  w["currentAvatarIncrementCount"] = currentAvatarIncrementCount_;
  // Hundreds of entries each.
  platform::JsonObjectBuilder unlocked(order_.size());
  platform::JsonObjectBuilder isNew(order_.size());
  for (AvatarID id : order_) {
    const AvatarInfo* info = Find(id);
    if (!info) continue;
    std::string name = Name(id);
    unlocked.Add(name, info->isUnlocked);
    // The name is moved into the second builder, so this line must stay after the one that copies
    // it.
    isNew.Add(std::move(name), info->isNew);
  }
  w["allAvatarIsUnlocked"] = std::move(unlocked).Take();
  w["allAvatarIsNew"] = std::move(isNew).Take();
}

void AvatarModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  // Must come first: the flags below are written into live records, and avatars missing from the
  // save keep the document defaults set here.
  InitModel();
  const platform::Json& dict = r.AsJson();
  AvatarID current = AvatarID::Avatar1;
  if (auto it = dict.find("currentAvatar"); it != dict.end()) {
    if (it->is_string()) {
      current = ParseEnum<AvatarID>(it->get<std::string>(), true, false, AvatarID::Avatar1);
    } else if (it->is_number_integer()) {
      // A number is accepted as well as a name. A cast can produce a value outside the enum, so
      // one without a name falls back to Avatar1.
      current = static_cast<AvatarID>(it->get<int>());
      if (EnumName(current).empty()) current = AvatarID::Avatar1;
    }
  }
  // This and the next call notify listeners before the saved flags are read. Code that needs the
  // unlocked and new flags has to wait for AvatarModelLoadedDelegate at the end.
  SetCurrentAvatar(current);
  SetCurrentAvatarIncrementCount(r.GetValueOrDefault<int>("currentAvatarIncrementCount", 0));
  auto readFlags = [&](const char* key, bool AvatarInfo::*flag) {
    auto it = dict.find(key);
    if (it == dict.end() || !it->is_object()) return;
    for (const auto& [name, value] : it->items()) {
      const AvatarID id = ParseEnum<AvatarID>(name, false, false, AvatarID::None);
      AvatarInfo* info = id == AvatarID::None ? nullptr : Find(id);
      // Flags are written straight into the record, so restoring a save raises no unlock events.
      // Names that are no longer known and values that are not booleans are skipped.
      if (info && value.is_boolean()) info->*flag = value.get<bool>();
    }
  };
  readFlags("allAvatarIsUnlocked", &AvatarInfo::isUnlocked);
  readFlags("allAvatarIsNew", &AvatarInfo::isNew);
  AvatarModelLoadedDelegate.Invoke();
}

// ---- rewards ----

RewardGrantResult AvatarModel::GrantAvatarReward(const RewardGrant& grant) {
  RewardGrantResult result;
  AvatarModel* model = instance();
  const AvatarID id = ParseEnum<AvatarID>(grant.typeString, true, false, AvatarID::None);
  // An unknown avatar or a missing model returns the result without a record, so there is nothing
  // to animate.
  if (!model || id == AvatarID::None || !model->Find(id)) return result;
  // For an avatar already owned this goes to the counting branch of UnlockAvatar, and the
  // animation record below is still added.
  model->UnlockAvatar(id, true);
  result.records.push_back(std::make_shared<AvatarRewardAnimationInfo>(grant.typeString, nullptr));
  return result;
}
