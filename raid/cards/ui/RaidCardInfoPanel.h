#pragma once
// One raid card: its name, category, level, copies against the next level's cost, its text, and
// an upgrade button that buys the next level through the server (copies first, then raid
// wildcards) while the card can be upgraded.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/cards/RaidCardTypes.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class RaidCardInfoPanel : public PanelScript {
 public:
  platform::Handle<RichTextLabel> nameText;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<RichTextLabel> descriptionText;
  platform::Handle<platform::Button> upgradeButton;

  void Init(RaidCardID card);
  void Start() override;
  void OnDestroy() override;
  void Refresh();
  RaidCardID Card() const { return card_; }

 private:
  RaidCardID card_ = RaidCardID::None;
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// "Prefabs/RaidCardInfoPanel".
RaidCardInfoPanel* CreateRaidCardInfoPanel(RaidCardID card);
}  // namespace PanelFactory
