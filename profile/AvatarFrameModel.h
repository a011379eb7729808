#pragma once
// The frames drawn around an avatar: the "AvatarFrameInfo" catalogue, the unlocked set (from
// the start, rewards and the server), the equipped frame and the new flags. No rule on the
// device unlocks a frame. Main thread only.
#include <map>
#include <string>

#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "profile/ProfileIds.h"

class InfoDoc;
struct RewardGrant;
struct RewardGrantResult;
namespace platform {
class Sprite;
}

struct AvatarFrameInfo {
  AvatarFrameId FrameID = AvatarFrameId::None;
  AvatarUnlockType UnlockType = AvatarUnlockType::None;
  std::string UnlockValue;
  bool IsUnlocked = false;
  bool IsNew = false;

  // False for a row with a missing, empty or unreadable cell.
  static bool TryParse(const InfoDoc& doc, int row, AvatarFrameInfo& info);
};

class AvatarFrameModel final : public Singleton<AvatarFrameModel>,
                               public ISavableGlobal,
                               public IServerSave {
 public:
  void Awake() override;

  platform::Event<AvatarFrameId> EquippedAvatarFrameChangedDelegate;
  platform::Event<AvatarFrameId> AvatarFrameUnlockedDelegate;
  platform::Event<int> AvatarFramesSeenDelegate;

  AvatarFrameId EquippedAvatarFrame = AvatarFrameId::None;

  void ParseAvatarFrameInfo();
  void ParseAvatarFrameInfo(const InfoDoc& doc);
  const AvatarFrameInfo* GetAvatarFrameInfo(AvatarFrameId id) const;
  const std::map<AvatarFrameId, AvatarFrameInfo>& Frames() const { return avatarFrameInfos_; }
  void UnlockAvatarFrame(AvatarFrameId id, bool isNew);
  // Refused for a missing or locked frame unless `allowLockedFrames`; None always goes.
  bool SetEquippedAvatarFrame(AvatarFrameId id, bool allowLockedFrames);
  int GetNumberOfNewFrames() const;
  void MarkAllAsSeen();
  static void SetSprite(platform::Sprite* sprite, AvatarFrameId id);
  static std::string GetUnlockedByString(const AvatarFrameInfo* info);

  static RewardGrantResult GrantFrameReward(const RewardGrant& grant);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& saveDict) override;
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json&) override {}

 private:
  std::map<AvatarFrameId, AvatarFrameInfo> avatarFrameInfos_;
};
