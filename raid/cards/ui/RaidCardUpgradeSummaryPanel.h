#pragma once
// After upgrade-all: one row per card whose level rose, old level, arrow, new level in green.
// The texts are written once; a tap closes it.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "raid/cards/RaidCardTypes.h"
#include "ui/PanelScript.h"

class RaidCardInfo;
class RichTextLabel;
namespace platform {
class Sprite;
}

class RaidCardUpgradeSummaryListItem final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> icon, typeIcon;
  platform::Handle<RichTextLabel> levelText, upgradeText;
  RaidCardID card = RaidCardID::None;

  void Init(const RaidCardInfo& record, int oldLevel);
  static std::string UpgradeText(int oldLevel, int newLevel);
};

class RaidCardUpgradeSummaryPanel final : public PanelScript {
 public:
  platform::Handle<RichTextLabel> titleText, tapToContinueText;
  platform::Handle<platform::GameObject> listContentHolder;
  std::vector<platform::Handle<RaidCardUpgradeSummaryListItem>> rows;

  void Init(const std::map<RaidCardID, int>& oldLevels);
  std::vector<RaidCardID> Cards() const;
};

namespace PanelFactory {
// "Prefabs/RaidCardUpgradeSummaryPanel", initialised with the levels before the upgrades.
RaidCardUpgradeSummaryPanel* CreateRaidCardUpgradeSummaryPanel(const std::map<RaidCardID, int>& oldLevels);
}  // namespace PanelFactory
