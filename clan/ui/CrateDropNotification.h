#pragma once
// The notice that slides in at the fairy bars' place when a clan crate is opened: "<name> shared a
// crate!", gone after its time with a longer, thinner back sliding out.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/Ease.h"
#include "ui/RichTextLabel.h"

class CrateDropNotification : public platform::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/CrateDropNotification";

  platform::Vector3 textInPos{-6.0f, 0, 0};
  platform::Vector3 textOutPos{6.0f, 0, 0};
  float textSlideTime = 0.35f;
  platform::Handle<platform::GameObject> bar;
  platform::Handle<platform::Sprite> bg;
  platform::Ease inease = platform::Ease::OutBack;
  platform::Ease outease = platform::Ease::InBack;
  platform::Handle<RichTextLabel> message;

  // `userName` is another player's name: shown as typed, without angle brackets.
  void Init(const std::string& userName, float destroyTime);
  void Remove();
  void DestroyObj();
};
