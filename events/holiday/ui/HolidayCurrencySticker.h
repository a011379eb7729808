#pragma once
// The holiday currency stickers other screens put beside prices and rewards: an icon of the
// event's currency with the amount written as given. The horizontal one picks the background
// of the amount's width; the single one can be dimmed while what it labels is unavailable.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "ui/RichTextLabel.h"

class HolidayEventCurrencySticker : public platform::Component {
 public:
  platform::Handle<RichTextLabel> amountText;
  // The amount as given, never looked up as a text id.
  virtual void SetAmountText(const std::string& amount);
  // A sticker in the running event's look under `parent`; null without an event look.
  static HolidayEventCurrencySticker* Create(platform::GameObject* parent);
};

class HorizontalHolidayEventCurrencySticker : public HolidayEventCurrencySticker {
 public:
  std::vector<platform::Handle<platform::GameObject>> imagePresets;
  void SetAmountText(const std::string& amount) override;
  // Shows the preset of the amount's length (the last one past the list); the text shows only
  // over a preset other than the first.
  void SetImage(const std::string& amount);
  int shownPreset = -1;
};

class HolidayEventCurrencyStickerSingle : public platform::Component {
 public:
  platform::Handle<platform::GameObject> darkLayer;
  void SetDarkLayerVisibility(bool isVisible);
};
