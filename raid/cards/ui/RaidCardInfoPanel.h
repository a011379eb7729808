#pragma once
// One raid card: its name, category, level, copies against the next level's cost, its text, and
// an upgrade button that buys the next level through the server (copies first, then raid
// wildcards) while the card can be upgraded.
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class RaidCardStatItem;
class RaidXPUpgradeDisplayScript;

class RaidCardInfoPanel : public PanelScript {
 public:
  platform::Handle<RichTextLabel> nameText;
  platform::Handle<RichTextLabel> levelText;
  platform::Handle<RichTextLabel> descriptionText;
  platform::Handle<platform::Button> upgradeButton;
  // Opens the card book at this card.
  platform::Handle<platform::Button> bookButton;
  platform::Handle<RaidXPUpgradeDisplayScript> xpDisplay;
  // The card's stat rows, made once and then only written again.
  platform::Handle<platform::GameObject> gridTransform;
  std::vector<platform::Handle<RaidCardStatItem>> gridItems;

  void Init(RaidCardID card, RaidType raidType = RaidType::Clan);
  void Start() override;
  void OnDestroy() override;
  void Refresh();
  RaidCardID Card() const { return card_; }
  RaidType Type() const { return raidType_; }

 private:
  RaidCardID card_ = RaidCardID::None;
  RaidType raidType_ = RaidType::Clan;
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// "Prefabs/RaidCardInfoPanel".
RaidCardInfoPanel* CreateRaidCardInfoPanel(RaidCardID card, RaidType raidType = RaidType::Clan);
}  // namespace PanelFactory
