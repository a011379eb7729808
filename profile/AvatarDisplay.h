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

  // Puts the avatar on `icon`: its picture, or without the drawn art a colour of its own. False
  // when the art is there but holds no picture of it.
  static bool ShowAvatar(platform::Sprite* icon, AvatarID id);
  // The frame around it the same way; no frame hides the sprite.
  static void ShowFrame(platform::Sprite* frame, AvatarFrameId id);
  // A sprite of the avatars' collection, `size` square, under `parent`.
  static platform::Sprite* AddSprite(platform::GameObject* parent, const char* name, float size,
                                     float z, int sortingOrder);

  // A portrait of `size` world units under `parent`, with a badge.
  static AvatarDisplay* Build(platform::GameObject* parent, float size, int sortingOrder);
};
