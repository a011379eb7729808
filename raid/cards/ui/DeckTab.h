#pragma once
// One numbered deck tab: its tap makes its deck the active one; its sprite marks the active deck.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace platform {
class Button;
class Sprite;
}  // namespace platform
class RichTextLabel;

class DeckTab final : public platform::Component {
 public:
  int radioIndex = 0;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> sprite;
  platform::Handle<RichTextLabel> text;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void SetRadioIndex(int index);
  void SwitchActiveDeck();
  void RefreshSprite();

 private:
  platform::Connection click_, switched_;
};
