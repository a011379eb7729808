#pragma once
// The last dialog before a clan raid is given up: its surrender button stays off until the check
// box is ticked, and only then calls the surrender delegate.
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class RaidRetireLastChancePanelScript : public PanelScript {
 public:
  platform::Handle<platform::Button> checkboxSelection;
  platform::Handle<platform::GameObject> checkmark;
  platform::Handle<platform::Sprite> noButtonSprite;
  platform::Handle<RichTextLabel> checkboxDescription;
  bool isConfirmationSelected = false;
  std::function<void()> surrenderDelegate;

  void UpdateState();
  void ToggleConfirmation();
  void UpdateLanguage(Language language) override;
  void YesButtonHandler() override;
  void NoButtonHandler() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection checkbox_;
};

namespace PanelFactory {
// "Prefabs/RaidRetireLastChancePanel": `title` and `description` are texts or ids.
RaidRetireLastChancePanelScript* CreateLastChanceRaidRetireConfirmationPanel(
    const std::string& title, const std::string& description, std::function<void()> surrender);
}  // namespace PanelFactory
