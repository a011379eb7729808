#pragma once
// The sword master's panel: the edit-profile panel with the sword master's story snippet in
// place of the profile title and a button to the sword master's story in the lore book. Saving
// and closing work as in the edit-profile panel.
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "profile/SmallEditPlayerPanelScript.h"
#include "ui/PanelFactory.h"
#include "ui/RichTextLabel.h"

class PlayerPanelScript : public SmallEditPlayerPanelScript {
 public:
  static constexpr const char* kSwordMasterId = "ZEZADEVUDIZ";

  // Set by the template.
  platform::Handle<platform::Button> storyButton;
  platform::Handle<RichTextLabel> storyButtonText;

  void Init() override;
  void StoryButtonHandler();
  void UpdateLanguage(Language language) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection storyClick_;
};

namespace PanelFactory {
// "Prefabs/PlayerPanel", raised and scaled like the edit-profile panel; the delegate runs when the
// panel closes and when its yes callbacks run.
PlayerPanelScript* CreatePlayerPanel(PanelCallback closeButtonDelegate);
}  // namespace PanelFactory
