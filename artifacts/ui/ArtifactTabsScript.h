#pragma once
// The two sub-tabs over the artifact tab's pages: the owned artifacts and the collection. The
// bar under them takes the enchantment colour once every artifact is discovered.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"

class ArtifactTabsScript : public platform::Component {
 public:
  // The page asked for: 0 the list, 1 the collection.
  platform::Event<int> pageSelected;

  platform::Handle<platform::Button> artifactsButton, collectionButton;
  platform::Handle<RichTextLabel> artifactsText, collectionText;
  platform::Handle<platform::Sprite> bar, tabSprite;
  platform::Vector3 startPosition{-1.3f, -0.3f, -0.1f}, endPosition{1.3f, -0.3f, -0.1f};
  platform::Color discoverColor{0.3f, 0.75f, 0.72f, 1}, enchantColor{0.93f, 0.79f, 0.28f, 1};
  int page = 0;

  void BuildWidgets();
  void UpdateText();
  void UpdateTabColor();
  void SelectPage(int index);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
