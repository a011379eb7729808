#pragma once
// One button of the picker's preview row: an avatar of the shown collection, framed with the
// chosen frame while it is the current avatar, or greyed and disabled as the one to win next.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "profile/ProfileIds.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class IncrementCounter;

class AvatarSelectButtonScript : public platform::Component {
 public:
  static constexpr platform::Color disabledAvatarIconColor{1.0f, 1.0f, 1.0f, 33.0f / 255.0f};
  static constexpr platform::Color disabledAvatarBgColor{43.0f / 255.0f, 43.0f / 255.0f,
                                                         43.0f / 255.0f, 1.0f};

  platform::Handle<platform::Sprite> avatarIcon;
  platform::Handle<platform::Sprite> avatarBG;
  platform::Handle<platform::Sprite> avatarFrame;
  platform::Handle<platform::GameObject> border;
  platform::Handle<IncrementCounter> incrementCounter;
  platform::Handle<platform::Button> selectAvatarButton;
  platform::Handle<platform::GameObject> newIcon;

  AvatarFrameId avatarFrameID = AvatarFrameId::None;
  bool isActiveAvatar = false;

  // False for None, which sets nothing.
  bool Init(AvatarID id, AvatarFrameId frame, bool isCurrentSelected, bool disableButton);
  AvatarID avatar() const { return avatar_; }
  bool disabled() const { return disabled_; }
  void Tap();

  static AvatarSelectButtonScript* Build(platform::GameObject* parent, float size);

 protected:
  void OnDestroy() override;

 private:
  // Follows the models and its button from when it is made, shown or not.
  void Follow();
  void UpdateFrameAndBorder();
  void UpdateBadge();
  void UpdateNewIcon();

  AvatarID avatar_ = AvatarID::None;
  bool disabled_ = false;
  std::vector<platform::Connection> connections_;
};
