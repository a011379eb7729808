#pragma once
// A small dialog, shown once, that introduces the silent march passive skill with a mock-up of
// its row at level 1 and takes the player to the passive skills in the player tab.
// Main thread only.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"

namespace platform {
class Button;
}  // namespace platform

class SilentMarchExplanationPanel : public PanelScript {
 public:
  static constexpr float kScrollDelay = 0.15f;
  static constexpr float kScrollTime = 0.5f;

  platform::Handle<platform::Button> takeMeThereButton;
  platform::Handle<RichTextLabel> MockupSMLevelText, MockupSMDescText;

  void Init();
  void UpdateText();
  void TakeMeThere();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
SilentMarchExplanationPanel* CreateSilentMarchExplanationPanel();
}  // namespace PanelFactory
