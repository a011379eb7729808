#pragma once
// The confirmation of a clan crate: who shared it (shown as typed, without angle brackets) and
// the gold it holds at the current stage; yes sends it down from the ship.
#include <string>

#include "platform/core/Event.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ClanCrateConfirmationScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/CrateConfirmationPanel";
  platform::Handle<RichTextLabel> confirmationText, goldText;
  std::string crateName;
  void Init(const std::string& name);
  void SetConfirmationText();
  void SetGoldText();
  void YesButtonHandler() override;

 protected:
  void OnDestroy() override;

 private:
  platform::Connection stage_;
};

namespace PanelFactory {
ClanCrateConfirmationScript* CreateClanCrateConfirmationPanel(const std::string& userName);
}  // namespace PanelFactory
