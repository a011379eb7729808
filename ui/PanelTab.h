#pragma once
// A tab button for a PageSwitcher: its label is a localised text, a tap shows its page (again,
// when it already shows), and it recolours itself whenever the switcher changes page. Unless
// it keeps the colours set on it, it takes the shared tab colours.
#include <vector>

#include "data/LocalizedText.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/PageSwitcher.h"

class PanelTab : public LocalizedText {
 public:
  platform::Handle<PageSwitcher> pageSwitcher;
  int panelIndex = 0;
  bool useInspectorColors = false;
  platform::Color inactiveColor{0, 0, 0, 0};
  platform::Color activeColor{0, 0, 0, 0};
  platform::Color inactiveTextColor = platform::Color::White();
  platform::Color activeTextColor = platform::Color::White();
  std::vector<platform::Handle<platform::GameObject>> enableIfActive;
  std::vector<platform::Handle<platform::GameObject>> enableIfInactive;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> displaySprite;

  int PanelIndex() const { return panelIndex; }
  void UpdateInspectorButtonColors(const platform::Color& active, const platform::Color& inactive,
                                   bool refreshAfterUpdate);
  void RefreshUI();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnTap();

  platform::Connection click_, switched_;
};
