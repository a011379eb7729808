#pragma once
// One text of the raid fight's start count-down ("3", "2", "1", then "GO"): it grows to twice
// its size and fades out over a second, then takes itself away.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class GameObject;
}  // namespace platform
class RichTextLabel;

class ClanDungeonStartTimeScript final : public platform::Component {
 public:
  static constexpr float kDuration = 1.0f;
  static constexpr float kGrownScale = 2.0f;
  static constexpr float kFontSize = 1.2f;

  platform::Handle<RichTextLabel> numberText;

  // A copy of the count-down text under `parent` (the fight's overlay), not yet shown.
  static ClanDungeonStartTimeScript* Create(platform::GameObject* parent);

  void Init(int number);
  // The localised text of the id, in the language's font.
  void Init(std::string_view textId);

 private:
  void Play();
};
