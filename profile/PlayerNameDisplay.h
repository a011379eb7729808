#pragma once
// A player's display name with the title under it. Names other players typed are shown as
// written: the labels read rich text, so the name is escaped first.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class GameObject;
}
class RichTextLabel;

class PlayerNameDisplay : public platform::Component {
 public:
  platform::Handle<RichTextLabel> playerNameText;
  platform::Handle<platform::GameObject> playerTitleHolder;
  platform::Handle<RichTextLabel> playerTitle;

  void Init(const std::string& name, int titleDisplay);
  void SetPlayerName(const std::string& name);
  // 0 and unknown ids hide the title; -1 shows the placeholder of a title not owned.
  void SetPlayerTitle(int titleDisplay);

  static PlayerNameDisplay* Build(platform::GameObject* parent, float width, float fontSize);
};
