/*
 * Keeps the catalogue of avatar frames together with each frame's unlocked and new flags, and the
 * one equipped frame. Awake fills the catalogue from its info doc; the save, the server and
 * rewards then only change entries that are already in it, so parsing has to come first.
 * Unlocking, equipping and marking as seen go through methods that raise events, while loading a
 * save writes the fields directly and raises none. A server sync first adds unlocks and then
 * settles which side's equipped frame stands.
 */
#include "profile/AvatarFrameModel.h"

#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "profile/AvatarModel.h"
#include "profile/ProfileAccountHooks.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/RewardHooks.h"
#include "server/api/ProfileAPI.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/ZVToolTransform.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("AvatarModel"), AvatarFrameModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, AvatarFrameModel);
SKYREND_SERVER_SAVE_PARTICIPANT(AvatarFrameModel);
SKYREND_REWARD_OWNER(Frame, profile, &AvatarFrameModel::GrantFrameReward);

namespace {

std::string Name(AvatarFrameId id) {
  return std::string(EnumName(id));
}

// A null, a number or an unknown name all read as no frame.
AvatarFrameId ReadFrame(const platform::Json& value) {
  if (!value.is_string()) return AvatarFrameId::None;
  return ParseEnum<AvatarFrameId>(value.get<std::string>(), true, false, AvatarFrameId::None);
}

}  // namespace

bool AvatarFrameInfo::TryParse(const InfoDoc& doc, int row, AvatarFrameInfo& info) {
  const std::string id = doc.GetCellString(row, "AvatarFrameID", false);
  const std::string type = doc.GetCellString(row, "UnlockType", false);
  const std::string value = doc.GetCellString(row, "UnlockValue", false);
  if (id.empty() || type.empty() || value.empty()) return false;
  const AvatarFrameId frame = ParseEnum<AvatarFrameId>(id, true, false, AvatarFrameId::None);
  const AvatarUnlockType unlock =
      ParseEnum<AvatarUnlockType>(type, true, false, AvatarUnlockType::None);
  // A number that names no member is no frame either.
  if ((frame == AvatarFrameId::None && id != "None") || EnumName(frame).empty()) return false;
  if ((unlock == AvatarUnlockType::None && type != "None") || EnumName(unlock).empty()) {
    return false;
  }
  // Written only after every check has passed, so a refused row leaves the caller's struct as it
  // was.
  info = AvatarFrameInfo{};
  info.FrameID = frame;
  info.UnlockType = unlock;
  info.UnlockValue = value;
  info.IsUnlocked = unlock == AvatarUnlockType::Auto;
  return true;
}

void AvatarFrameModel::Awake() {
  ParseAvatarFrameInfo();
}

void AvatarFrameModel::ParseAvatarFrameInfo() {
  ParseAvatarFrameInfo(InfoDocs::GetInfoDoc("AvatarFrameInfo"));
}

void AvatarFrameModel::ParseAvatarFrameInfo(const InfoDoc& doc) {
  // Clearing drops the unlocked and new flags too, so parsing again after a load loses them until
  // the next load.
  avatarFrameInfos_.clear();
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    AvatarFrameInfo info;
    // With two rows for one frame, the later one wins.
    if (AvatarFrameInfo::TryParse(doc, r, info)) avatarFrameInfos_[info.FrameID] = info;
  }
}

// The pointer leads into the map and dies when the catalogue is parsed again, so it should not be
// kept.
const AvatarFrameInfo* AvatarFrameModel::GetAvatarFrameInfo(AvatarFrameId id) const {
  auto it = avatarFrameInfos_.find(id);
  return it == avatarFrameInfos_.end() ? nullptr : &it->second;
}

void AvatarFrameModel::UnlockAvatarFrame(AvatarFrameId id, bool isNew) {
  auto it = avatarFrameInfos_.find(id);
  // A repeated unlock stops here: it raises no event, and a frame already seen does not turn new
  // again.
  if (it == avatarFrameInfos_.end() || it->second.IsUnlocked) return;
  it->second.IsUnlocked = true;
  it->second.IsNew = isNew;
  AvatarFrameUnlockedDelegate.Invoke(id);
}

bool AvatarFrameModel::SetEquippedAvatarFrame(AvatarFrameId id, bool allowLockedFrames) {
  // With locked frames allowed the catalogue is not consulted at all, so even a frame it does not
  // list can be equipped.
  if (id != AvatarFrameId::None && !allowLockedFrames) {
    const AvatarFrameInfo* info = GetAvatarFrameInfo(id);
    if (!info || !info->IsUnlocked) return false;
  }
  EquippedAvatarFrame = id;
  // Raised even when the same frame is equipped again, so listeners must bear repeats.
  EquippedAvatarFrameChangedDelegate.Invoke(id);
  return true;
}

int AvatarFrameModel::GetNumberOfNewFrames() const {
  int count = 0;
  for (const auto& [id, info] : avatarFrameInfos_) count += info.IsUnlocked && info.IsNew ? 1 : 0;
  return count;
}

void AvatarFrameModel::MarkAllAsSeen() {
  int count = 0;
  for (auto& [id, info] : avatarFrameInfos_) {
    count += info.IsNew ? 1 : 0;
    info.IsNew = false;
  }
  // Also raised with a count of 0 when nothing was new.
  AvatarFramesSeenDelegate.Invoke(count);
}

void AvatarFrameModel::SetSprite(platform::Sprite* sprite, AvatarFrameId id) {
  if (!sprite) return;
  if (id == AvatarFrameId::None) {
    sprite->gameObject()->SetActive(false);
    return;
  }
  // Undoes the hiding that an earlier None left on the same sprite.
  sprite->gameObject()->SetActive(true);
  ZVTool::ChangeSprite(sprite, Name(id));
}

std::string AvatarFrameModel::GetUnlockedByString(const AvatarFrameInfo* info) {
  if (!info) return "AVATAR_FRAME_None";
  return AvatarModel::GetUnlockedByString(info->UnlockType, info->UnlockValue);
}

void AvatarFrameModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  // Frames are stored by name, so renumbering the enum leaves saves readable, while renaming a
  // member does not.
  w["EquippedAvatarFrame"] = Name(EquippedAvatarFrame);
  platform::Json frames = platform::Json::object();
  for (const auto& [id, info] : avatarFrameInfos_) {
    frames[Name(id)] = platform::Json{{"IsUnlocked", info.IsUnlocked}, {"IsNew", info.IsNew}};
  }
  w["avatarFramesDict"] = std::move(frames);
}

void AvatarFrameModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  const platform::Json& dict = r.AsJson();
  // A missing key, or a number that names no member, keeps the current frame; a string that names
  // none sets no frame.
  if (auto it = dict.find("EquippedAvatarFrame"); it != dict.end()) {
    if (it->is_string()) {
      EquippedAvatarFrame = ReadFrame(*it);
    } else if (it->is_number_integer() && !EnumName(static_cast<AvatarFrameId>(it->get<int>())).empty()) {
      EquippedAvatarFrame = static_cast<AvatarFrameId>(it->get<int>());
    }
  }
  auto frames = dict.find("avatarFramesDict");
  if (frames == dict.end() || !frames->is_object()) return;
  for (const auto& [name, value] : frames->items()) {
    const AvatarFrameId id = ParseEnum<AvatarFrameId>(name, true, false, AvatarFrameId::None);
    auto info = avatarFrameInfos_.find(id);
    // Saved frames that the catalogue does not list are skipped, and so is everything when the
    // catalogue is still empty.
    if (info == avatarFrameInfos_.end() || !value.is_object()) continue;
    // Each flag is read on its own, and one that is missing or not a boolean keeps its present
    // value, so a frame unlocked from the start stays so unless the save says false.
    if (auto u = value.find("IsUnlocked"); u != value.end() && u->is_boolean()) {
      info->second.IsUnlocked = u->get<bool>();
    }
    if (auto n = value.find("IsNew"); n != value.end() && n->is_boolean()) {
      info->second.IsNew = n->get<bool>();
    }
  }
}

void AvatarFrameModel::SyncToServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // Unlocks go before the equipped frame: a frame that arrives in both parts of one reply must
  // already be unlocked to pass the lock check below.
  if (auto list = dict.find("unlocked_frames"); list != dict.end() && list->is_array()) {
    for (const platform::Json& element : *list) {
      if (!element.is_object()) continue;
      auto id = element.find("avatar_frame_id");
      if (id == element.end() || !id->is_string()) continue;
      const AvatarFrameId frame = ReadFrame(*id);
      const AvatarFrameInfo* info = GetAvatarFrameInfo(frame);
      // The server only adds unlocks here; a frame absent from its list stays unlocked. These
      // frames are not flagged as new.
      if (frame != AvatarFrameId::None && info && !info->IsUnlocked) UnlockAvatarFrame(frame, false);
    }
  }
  auto equipped = dict.find("avatar_frame_id");
  if (equipped == dict.end()) return;
  const AvatarFrameId server = ReadFrame(*equipped);
  if (server == EquippedAvatarFrame) return;
  const bool challenge = ChallengeTournamentModel::IsInChallengeMode;
  // Outside challenge mode a frame equipped on the device wins: with A here and B on the server, A
  // is sent up and B is dropped. The server's frame is taken only when none is equipped here, or
  // in challenge mode, where it may even be a locked one.
  if (!challenge && EquippedAvatarFrame != AvatarFrameId::None) {
    ServerAPI::ChangeAvatarFrame(Name(EquippedAvatarFrame), {}, this);
    return;
  }
  // The account profile is updated only if the frame was accepted; a locked frame outside
  // challenge mode changes neither.
  if (SetEquippedAvatarFrame(server, challenge)) {
    ProfileAccountHooks::Get().editPlayerAvatarFrame(Name(server));
  }
}

RewardGrantResult AvatarFrameModel::GrantFrameReward(const RewardGrant& grant) {
  RewardGrantResult result;
  AvatarFrameModel* model = instance();
  const AvatarFrameId id =
      ParseEnum<AvatarFrameId>(grant.typeString, true, false, AvatarFrameId::None);
  // Without a model, or for a frame the catalogue does not list, the result goes back without
  // records.
  if (!model || id == AvatarFrameId::None || !model->GetAvatarFrameInfo(id)) return result;
  // For a frame that is already unlocked this does nothing, yet the record below is still added,
  // so the reward is shown all the same.
  model->UnlockAvatarFrame(id, true);
  result.records.push_back(
      std::make_shared<AvatarFrameRewardAnimationInfo>(grant.typeString, nullptr));
  return result;
}
