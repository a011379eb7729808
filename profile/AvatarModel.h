#pragma once
// The player's avatars: the "AvatarInfo" catalogue, the unlocks by the device's own rules,
// rewards and the server record, the current avatar with its increment count, the achievement
// counts per unlock type and the new flags. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "pets/PetID.h"
#include "platform/core/Event.h"
#include "platform/gfx/Color.h"
#include "profile/ProfileIds.h"

struct RewardGrant;
struct RewardGrantResult;
class ServerResponse;
class PetInfo;
class InfoDoc;

struct ParsedAvatarInfo {
  AvatarID avatarID = AvatarID::None;
  AvatarUnlockType avatarUnlockType = AvatarUnlockType::None;
  std::optional<std::string> unlockValue;
  bool isIncremental = false;
  platform::Color incrementBgColor{0, 0, 0, 0};
  std::string collectionName = "None";
  bool hasAchievement = false;
  bool incrementFromReward = false;
  AvatarID nextAvatarIdInCollection = AvatarID::None;

  std::string DebugText() const;
};

struct AvatarPetLevelUnlockValue {
  PetID petID = PetID::None;
  int unlockLevel = 0;  // INT_MAX when the level did not read: never reached
};

struct AvatarInfo : ParsedAvatarInfo {
  explicit AvatarInfo(const ParsedAvatarInfo& parsed);
  bool isUnlocked = false;
  bool isNew = false;

  std::optional<AvatarPetLevelUnlockValue> GetUnlockValueForPetLevel() const;
  // INT_MAX when the value is not an integer.
  int GetUnlockValueAsInt() const;
  std::string DebugText() const;
};

class AvatarModel final : public Singleton<AvatarModel>, public ISavableGlobal, public IServerSave {
 public:
  static constexpr const char* NO_COLLECTION_DEFAULT_NAME = "None";

  AvatarModel();
  void Awake() override;
  void OnDestroy() override;

  platform::Event<AvatarID> AvatarChangedDelegate;
  platform::Event<AvatarID> AvatarUnlockedDelegate;
  platform::Event<> AvatarModelLoadedDelegate;
  platform::Event<int> AvatarsSeenDelegate;
  platform::Event<AvatarID, int> AvatarIncrementCountChangedDelegate;
  platform::Event<> AchievementIncrementCountsChangedDelegate;

  AvatarID currentAvatar() const { return currentAvatar_; }
  // Raises the changed event on every assignment, also of the same id.
  void SetCurrentAvatar(AvatarID id);
  int currentAvatarIncrementCount() const { return currentAvatarIncrementCount_; }
  void SetCurrentAvatarIncrementCount(int count);
  const std::map<AvatarUnlockType, int>& achievementIncrementCounts() const {
    return achievementIncrementCounts_;
  }
  void SetAchievementIncrementCounts(std::map<AvatarUnlockType, int> counts);

  void ParseAvatarInfoDoc();
  void ParseAvatarInfoDoc(const InfoDoc& doc);
  void InitModel();

  const AvatarInfo* GetAvatarInfo(AvatarID id) const;
  bool IsUnlocked(AvatarID id) const;
  bool IsNew(AvatarID id) const;
  bool IsCurrentAvatar(AvatarID id) const { return id == currentAvatar_; }
  // In document order.
  const std::vector<AvatarID>& GetAllAvatarIDs() const { return order_; }
  std::vector<const AvatarInfo*> GetAllUnlockedAvatarInfosList() const;
  std::vector<AvatarID> GetAllUnlockedAvatarIDsList() const;
  const std::vector<AvatarID>& AvatarsOfType(AvatarUnlockType type) const;
  int GetNumberOfNewAvatars() const;
  bool HasNewAvatars() const { return GetNumberOfNewAvatars() > 0; }
  std::string GetAvatarCollectionName(AvatarID id) const;
  bool DoesAvatarCollectionHaveAchievement(AvatarID id) const;
  AvatarUnlockType GetAvatarUnlockType(AvatarID id) const;
  int GetAvatarUnlockValue(AvatarID id) const;
  AvatarID GetNextAvatarIdInCollection(AvatarID id) const;
  int GetUnlockTypeIncrementCount(AvatarUnlockType type) const;
  bool IsAvatarIncremental(AvatarID id, platform::Color* slotColor = nullptr) const;
  std::string GetUnlockedByString(AvatarID id) const;
  static std::string GetUnlockedByString(AvatarUnlockType type,
                                         const std::optional<std::string>& unlockValue);
  static std::string GetAvatarSpriteString(AvatarID id);
  std::string GetCurrentAvatarSpriteString() const { return GetAvatarSpriteString(currentAvatar_); }
  static std::optional<AvatarPetLevelUnlockValue> GetUnlockValueForPetLevel(
      const std::optional<std::string>& value);

  void UnlockAvatar(AvatarID id, bool isNew);
  void UnlockAvatar(AvatarInfo* info, bool isNew);
  void UnlockStageUnlockedAvatars(bool isNew);
  void UpdatePetLevelAvatarInfos(bool isNew);
  void UnlockPetLevelUnlockedAvatars(PetID pet, bool isNew);
  void UnlockPetLevelUnlockedAvatarsForAvatarInfo(AvatarInfo& info, const PetInfo& pet,
                                                  bool isNew);
  void UnlockCrateAvatars(bool isNew);
  void CheckUnlockCrateAvatars(bool isNew);
  void UnlockEquipmentUnlockedAvatars(const std::string& setName, bool isNew);
  void CheckUndisputedHandler();
  void MarkAvatarsAsSeen();
  void UpdateAvatarAchievementValues();
  void AddExtraPlayerAvatars(const platform::Json& dict, bool extraPlayerAvatarsAreNew);
  void AddCTPlayerAvatars(const platform::Json& dict);

  // Tells the server the looks already chosen here: one request with what changed. A reply to an
  // avatar change carries the count the server counted; only a success applies it (a refusal
  // counted nothing). `done` hears the outcome of an avatar change; a frame alone has no reply.
  void SendAvatarChange(std::optional<AvatarID> avatar, std::optional<AvatarFrameId> frame,
                        std::function<void(bool success)> done = {});

  static RewardGrantResult GrantAvatarReward(const RewardGrant& grant);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& saveDict) override;
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& saveDict) override;

  void GameLoadedHandler();
  // At creation, or when the game has loaded if the tournament model was made after this one.
  void ListenToTournamentRewards();

 private:
  AvatarInfo* Find(AvatarID id);
  void ApplyChangeReply(const ServerResponse& response);

  AvatarID currentAvatar_ = AvatarID::Avatar1;
  int currentAvatarIncrementCount_ = 0;
  std::map<AvatarUnlockType, int> achievementIncrementCounts_;
  std::map<AvatarID, ParsedAvatarInfo> allParsedAvatarInfos_;
  std::map<AvatarID, AvatarInfo> allAvatarInfos_;
  std::map<AvatarUnlockType, std::vector<AvatarID>> allAvatarInfosByUnlockType_;
  std::vector<AvatarID> order_;  // document order
  std::vector<platform::Connection> connections_;
  bool listensToTournamentRewards_ = false;
  uint64_t changeGeneration_ = 0;
};
