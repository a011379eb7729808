#pragma once
// The artifact tab's buy-amount control: a main button naming the amount, which opens a bar of
// amount choices, and a button that switches between fixed amounts and shares of the balance.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Button.h"
#include "ui/OptionsController.h"
#include "ui/RichTextLabel.h"

// One amount in the bar.
class ArtifactBuyCountButton : public platform::Component {
 public:
  UpgradeAmount upgradeAmount = UpgradeAmount::Upgrade1;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> buttonText;
  platform::Color unselectedColor{0.3f, 0.3f, 0.38f, 1}, selectedColor{0.5f, 0.3f, 0.75f, 1};
  bool isSeasonalButton = false;
  bool selected = false;

  void UpdateButton();
  void ButtonHandler();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection click_, changed_;
  friend class ArtifactBuyCountDisplay;
};

class ArtifactBuyCountDisplay : public platform::Component {
 public:
  platform::Handle<platform::Button> mainButton, percentButton;
  platform::Handle<RichTextLabel> mainButtonText, percentButtonText;
  platform::Handle<platform::GameObject> sliderTransform;
  std::vector<platform::Handle<ArtifactBuyCountButton>> options;
  bool useVIPSliding = false;
  bool isMultiplierShowing = false;

  void BuildWidgets();
  void Init();
  void UpdatePercentButton();
  void UpdateMainButton();
  void UpdateVIPSettings();
  void ToggleMultiplierBar();
  virtual bool UsePercentageOption() const;
  virtual void ToggleOptionPercent();
  virtual std::string GetBuyCountString() const;
  virtual void ShowMultiplierBar();
  virtual void HideMultiplierBar();

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The options and model events that refresh the control; the seasonal one follows its own.
  virtual void SubscribeSources();
  std::vector<platform::Connection> sourceConnections_;

 private:
  platform::Routine HideLater();
  platform::RoutineHandle hide_{};
  std::vector<platform::Connection> connections_;
};
