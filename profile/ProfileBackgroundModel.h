#pragma once
// The player and raid profile backgrounds: the "ProfileBackgroundInfo" table, the unlocked and
// new flags, the equipped id of each kind, the pictures (built-in defaults, downloads for the
// rest) and the exchange with the server. Main thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/gfx/Texture.h"

namespace platform {
class GameObject;
}
struct RewardGrant;
class InfoDoc;
struct RewardGrantResult;

#define SKYREND_PROFILE_BACKGROUND_TYPES(X) X(None, 0) X(Player, 1) X(Raid, 2)
namespace profile_backgrounds {
ZV_ENUM(Kind, SKYREND_PROFILE_BACKGROUND_TYPES)
}
using BackgroundKind = profile_backgrounds::Kind;

struct ProfileBackgroundInfo {
  BackgroundKind Type = BackgroundKind::None;
  std::string ID;
  bool IsUnlocked = false;
  bool IsNew = false;
};

class ProfileBackgroundModel final : public Singleton<ProfileBackgroundModel>,
                                     public ISavableGlobal,
                                     public IServerSave {
 public:
  using TexturePtr = std::shared_ptr<const platform::Texture>;
  using TextureCallback = std::function<void(TexturePtr)>;

  // What a background picture may be: its id's characters and length, and the download's size.
  static constexpr size_t kMaxIdLength = 64;
  static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;
  // How many downloaded pictures stay in memory.
  static constexpr size_t kMaxCachedPictures = 24;

  void Awake() override;

  platform::Event<BackgroundKind> ProfileBackgroundEquippedDelegate;
  platform::Event<const ProfileBackgroundInfo&> ProfileBackgroundUnlockedDelegate;
  platform::Event<const ProfileBackgroundInfo&> ProfileBackgroundSeenDelegate;

  void ParseProfileBackgroundInfo();
  void ParseProfileBackgroundInfo(const InfoDoc& doc);
  std::vector<ProfileBackgroundInfo> GetProfileBackgroundInfos(BackgroundKind type) const;
  const ProfileBackgroundInfo& GetDefaultProfileBackgroundInfo(BackgroundKind type);
  std::string GetCurrentProfileBackgroundID(BackgroundKind type) const;
  void SetCurrentProfileBackground(BackgroundKind type, const std::string& id);
  void SetProfileBackgrounds(const std::string& playerBackgroundID,
                             const std::string& raidBackgroundID);

  // The picture of a background; the empty id gives the built-in default at once. Nothing is
  // called once `sender` is gone; a picture that cannot be had comes as none.
  void GetProfileBackgroundTexture(BackgroundKind type, const std::string& id,
                                   platform::GameObject* sender, TextureCallback callback);
  void GetCurrentProfileBackgroundTexture(BackgroundKind type, platform::GameObject* sender,
                                          TextureCallback callback);
  TexturePtr GetDefaultProfileBackgroundTexture(BackgroundKind type);
  // The download address of a background; empty for an id outside [A-Za-z0-9_-] or too long.
  static std::string PictureAddress(BackgroundKind type, const std::string& id);
  static bool IsValidBackgroundID(const std::string& id);

  static std::string GetLocalizationKey(BackgroundKind type, const std::string& id);
  static bool IsDefaultBackgroundID(const std::string& id) { return id.empty(); }
  static std::string TypeName(BackgroundKind type) { return std::string(EnumName(type)); }

  void UnlockBackground(const std::string& id, bool markNew);
  void MarkBackgroundAsSeen(const std::string& id);
  void MarkAllBackgroundsAsSeen(BackgroundKind type);
  bool IsBackgroundUnlocked(const std::string& id) const;
  bool HasNewBackground(BackgroundKind type) const;
  bool HasNewBackgroundOfAnyType() const { return NumNewProfileBackgrounds > 0; }
  void AdjustNumberOfNewBackgrounds(BackgroundKind type, int delta);
  int NumNewProfileBackgrounds = 0;

  static RewardGrantResult GrantBackgroundReward(const RewardGrant& grant);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& saveDict) override;
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& saveDict) override;

  // POST "/player/change_background" with both ids; the reply is not looked at.
  static void SaveBackgroundsToServer(const std::string& playerBackgroundID,
                                      const std::string& raidBackgroundID);

 private:
  void SyncUnlockedBackgrounds(const platform::Json& dict);

  std::map<BackgroundKind, std::vector<std::string>> allProfileBackgroundInfo_;  // ids in order
  std::map<std::string, ProfileBackgroundInfo> profileBackgroundInfosByID_;
  std::map<BackgroundKind, ProfileBackgroundInfo> defaultBackgroundInfos_;
  std::map<BackgroundKind, TexturePtr> defaultProfileBackgroundTextures_;
  std::map<BackgroundKind, bool> defaultLoaded_;
  std::map<BackgroundKind, std::string> currentProfileBackgroundIDs_;
  std::map<BackgroundKind, int> numNewProfileBackgrounds_;
};
