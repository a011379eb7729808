#pragma once
// The banner that tells a raid card was upgraded, crossing the screen as a panel.
class PanelScript;

namespace PanelFactory {
PanelScript* CreateRaidCardUpgradeBannerPanel();
}  // namespace PanelFactory
