/*
 * Registers a builder for the upgrade banner under its template path and opens the panel from that
 * same path, directly or through an entry in BannerPanelHooks.
 */
#include "raid/cards/ui/RaidCardUpgradeBannerPanel.h"

#include "platform/io/Templates.h"
#include "presentation/BannerAnimationScript.h"
#include "presentation/BannerController.h"
#include "ui/BannerPanel.h"
#include "ui/PanelScript.h"

namespace {

constexpr const char* kTemplatePath = "Prefabs/RaidCardUpgradeBannerPanelPrefab";

const platform::TemplateRegistration kBannerPanel(kTemplatePath, [](platform::GameObject* parent) {
  return BannerPanel::Build(parent, "RaidCardUpgradeBannerPanel", BannerTemplates::kRaidCardUpgrade);
});

[[maybe_unused]] const bool kFilled = [] {
  // Set during static initialisation; a caller gets the panel's game object, or null when no panel
  // could be opened.
  BannerPanelHooks::Get().openRaidCardUpgradeBannerPanel = []() -> platform::GameObject* {
    PanelScript* panel = PanelFactory::CreateRaidCardUpgradeBannerPanel();
    return panel ? panel->gameObject() : nullptr;
  };
  return true;
}();

}  // namespace

PanelScript* PanelFactory::CreateRaidCardUpgradeBannerPanel() {
  return BannerPanel::Open(kTemplatePath, "");
}
