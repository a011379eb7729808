#pragma once
// One icon of the picker's frame grid: an owned frame around the current avatar, the no-frame
// icon, or an empty one that only fills the grid; a check mark on the equipped frame.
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
struct AvatarFrameInfo;

class AvatarFrameSelectIconScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> avatarIcon;
  platform::Handle<platform::GameObject> noAvatarIcon;
  platform::Handle<platform::Sprite> avatarFrameSprite;
  platform::Handle<platform::Sprite> avatarBackgroundSprite;
  platform::Handle<platform::GameObject> checkmark;
  platform::Handle<platform::GameObject> newIcon;
  platform::Handle<platform::Button> button;

  bool isEmpty = false;

  // Null is the no-frame icon.
  void Init(const AvatarFrameInfo* info);
  void InitEmpty();
  // The icon's frame; None for the no-frame and the empty icons.
  AvatarFrameId frame() const { return frame_; }
  bool hasRecord() const { return hasRecord_; }
  void ButtonHandler();

  static AvatarFrameSelectIconScript* Build(platform::GameObject* parent, float size);

 protected:
  void OnDestroy() override;

 private:
  // Follows the models and its button from when it is made, shown or not.
  void Follow();
  void UpdateCheckmark(AvatarFrameId equipped);
  void UpdateNewIcon();

  AvatarFrameId frame_ = AvatarFrameId::None;
  bool hasRecord_ = false;
  std::vector<platform::Connection> connections_;
};
