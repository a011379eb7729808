#pragma once
// A plain avatar icon of a row: an owned avatar to tap, bordered while it is the current one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "profile/ProfileIds.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform

class AvatarSelectIconScript : public platform::Component {
 public:
  platform::Handle<platform::Sprite> avatarIcon;
  platform::Handle<platform::Sprite> avatarBackground;
  platform::Handle<platform::GameObject> border;
  platform::Handle<platform::GameObject> newIcon;
  platform::Handle<platform::Button> button;

  // None hides the avatar; a locked or unknown one stays as laid out, not tappable. False when
  // an owned avatar's picture is missing.
  bool Init(AvatarID id);
  AvatarID avatar() const { return avatar_; }
  void Tap();

  static AvatarSelectIconScript* Build(platform::GameObject* parent, float size);

 protected:
  void OnDestroy() override;

 private:
  // Follows the models and its button from when it is made, shown or not.
  void Follow();
  void UpdateNewIcon();

  AvatarID avatar_ = AvatarID::None;
  bool owned_ = false;
  std::vector<platform::Connection> connections_;
};
