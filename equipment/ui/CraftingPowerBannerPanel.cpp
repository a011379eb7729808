/*
 * Registers the crafting power banner's template and fills the hook through which BannerPanelHooks
 * opens it, so callers of the hook need not include this panel.
 */
#include "equipment/ui/CraftingPowerBannerPanel.h"

#include "platform/io/Templates.h"
#include "presentation/BannerAnimationScript.h"
#include "presentation/BannerController.h"
#include "ui/BannerPanel.h"
#include "ui/PanelScript.h"

namespace {

constexpr const char* kTemplatePath = "Prefabs/CraftingPowerBannerPanelPrefab";

const platform::TemplateRegistration kBannerPanel(kTemplatePath, [](platform::GameObject* parent) {
  return BannerPanel::Build(parent, "CraftingPowerBannerPanel", BannerTemplates::kCraftingPower);
});

// The bool exists for its initializer: the lambda runs during static initialization and installs
// the hook, which hands back null when no panel was opened.
[[maybe_unused]] const bool kFilled = [] {
  BannerPanelHooks::Get().openCraftingPowerBannerPanel = [](const std::string& suffix) -> platform::GameObject* {
    PanelScript* panel = PanelFactory::CreateCraftingPowerBannerPanel(suffix);
    return panel ? panel->gameObject() : nullptr;
  };
  return true;
}();

}  // namespace

PanelScript* PanelFactory::CreateCraftingPowerBannerPanel(const std::string& powerSuffix) {
  return BannerPanel::Open(kTemplatePath, powerSuffix);
}
