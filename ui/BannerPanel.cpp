#include "ui/BannerPanel.h"

#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "presentation/BannerAnimationScript.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/PanelTemplates.h"

namespace {

// Where the battle's banners cross, above the screen's middle.
constexpr float kBannerHeight = 0.8f;

}  // namespace

platform::GameObject* BannerPanel::Build(platform::GameObject* parent, const char* name, const char* bannerTemplate) {
  platform::DeferAwakeScope defer;
  platform::GameObject* root = platform::GameObject::Create(name, parent);
  auto* panel = root->AddComponent<PanelScript>();
  // It slides in by itself and closes at its end; the back key leaves it be.
  panel->playAwakeAnimation = false;
  panel->isClosedByBackButton = false;
  // A strip across the screen, never taller than it: there is no height to keep within it (and
  // no box to measure one by).
  panel->limitPanelHeightToScreen = false;
  platform::GameObject* banner = platform::Templates::Instantiate(bannerTemplate, root);
  if (banner == nullptr) {
    platform::LogError("Banner", std::string("no banner template ") + bannerTemplate);
    return root;
  }
  banner->transform()->SetLocalPosition({0, kBannerHeight, 0});
  // With the panels, in front of those open; its words then stand before the flash by depth.
  PanelTemplates::DrawWithPanel(banner);
  for (platform::Transform* child : banner->transform()->children()) {
    if (child->gameObject()->name() != "Text") continue;
    platform::Vector3 at = child->localPosition();
    child->SetLocalPosition({at.x, at.y, -0.06f});
  }
  if (auto* script = banner->GetComponent<BannerAnimationScript>()) {
    platform::Handle<PanelScript> owner(panel);
    script->parentClose = [owner] {
      if (PanelScript* open = owner.Get()) open->DestroyPanel(true);
    };
  }
  return root;
}

PanelScript* BannerPanel::Open(const char* panelPath, const std::string& suffix) {
  return PanelFactory::Open<PanelScript>({.path = panelPath}, [&suffix](PanelScript& panel) {
    auto* script = panel.gameObject()->GetComponentInChildren<BannerAnimationScript>();
    if (script == nullptr) return;
    // Shown again with its text's end, so that its first frame reads right.
    platform::GameObject* banner = script->gameObject();
    banner->SetActive(false);
    script->textSuffix = suffix;
    banner->SetActive(true);
  });
}
