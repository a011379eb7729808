#pragma once
// The prestige row at the foot of the player tab: "Prestige" once the stage allows it, "Reach
// stage N" before, the holiday currency a prestige now pays on a sticker, and a tap opens the
// prestige panel.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"

class PrestigeListItem : public platform::Component {
 public:
  static constexpr float kHeight = 1.4f;

  platform::Handle<RichTextLabel> buttonPromptText, tutorialText, nameText, descriptionText;
  platform::Handle<platform::Sprite> buttonSprite;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<platform::GameObject> holidayStickerHolder;
  platform::Handle<platform::GameObject> holidaySticker;
  bool isTutorialUi = false;
  // The button sprite shown, for the tests.
  std::string buttonSpriteName;

  void FormatBuyButton();
  void UpdateHolidaySticker();
  void OnButtonClick();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LanguageChanged();
  std::vector<platform::Connection> connections_;
};

// The row's objects under `parent`.
PrestigeListItem* BuildPrestigeListItem(platform::GameObject* parent);
