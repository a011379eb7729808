#pragma once
// The dialog that confirms the next discovery (or, once every artifact is found and none waits
// salvaged, the next enchantment) with its relic price and a preview of what can come out; in a
// challenge tournament it also offers the bulk purchase. A purchase result closes it.
#include <vector>

#include "artifacts/ui/ArtifactCollectionList.h"
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"

class ConfirmDiscoverArtifactPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ConfirmDiscoverArtifactPanel";
  static constexpr int MAX_GRID_ITEMS = 8;

  platform::Handle<platform::Button> discoverButton, bulkDiscoverButton, topCloseButton;
  platform::Handle<RichTextLabel> discoverPriceText, discoverCountText, bulkDiscoverPriceText,
      bulkDiscoverCountText, spendRelicsText, previewText, artifactImage;
  platform::Handle<platform::GameObject> gridRoot, gridTransform;
  // The sprite names of the two buttons and which picture is up.
  std::string discoverButtonSprite, bulkDiscoverButtonSprite;
  bool challengeImageShown = false;

  int NextNumArtifactPurchasable() const;
  int NextNumArtifactEnchantable() const;
  void DiscoverButtonHandler();
  void BulkDiscoverButtonHandler();
  std::vector<ArtifactCollectionGridItem*> GridCells() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int Count() const;
  void Draw();

  std::vector<platform::Connection> connections_;
};

// The count of discovered artifacts against all of them (and, later, of enchantments).
class ArtifactDiscoveryCountText : public platform::Component {
 public:
  platform::Handle<RichTextLabel> text;
  void UpdateText();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
ConfirmDiscoverArtifactPanelScript* CreateConfirmDiscoverArtifactPanel(
    std::function<void(PanelScript*)> close = {});
}  // namespace PanelFactory
