#pragma once
// A player's portrait in any list or panel: the avatar sprite, the frame around it and, where
// the widget has one, the count badge of an incremental avatar. It shows any player's looks,
// owned by the local player or not.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "profile/ProfileIds.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform
class IncrementCounter;
struct ClanMember;

class AvatarDisplay : public platform::Component {
 public:
  // The sprite collection that holds the avatars and frames under their member names.
  static constexpr const char* kCollection = "ProfileCollection";

  platform::Handle<platform::Sprite> avatarIcon;
  platform::Handle<platform::Sprite> avatarFrame;
  platform::Handle<IncrementCounter> incrementCounter;  // optional

  void Init(AvatarID avatarID, AvatarFrameId avatarFrameId);
  void Init(AvatarID avatarID, AvatarFrameId avatarFrameId, int avatarIncrementCount);
  // The record's looks; ids that name no member show the first avatar and no frame.
  void Init(const ClanMember& clanMember);
  void SetAvatarIcon(AvatarID id);
  void SetAvatarFrame(AvatarFrameId id);
  void ToggleAvatarIcon(bool isEnabled);

  // A portrait of `size` world units under `parent`, with a badge.
  static AvatarDisplay* Build(platform::GameObject* parent, float size, int sortingOrder);
};
