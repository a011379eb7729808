#pragma once
// The rows every settings panel is made of: a choice row with one button per choice (exactly one
// highlighted), its choice buttons, and a slider row for volumes. A row knows nothing of the
// setting it shows; its panel hands it the label, the choices, the current value and a callback
// that writes the setting.
#include <functional>
#include <string>
#include <vector>

#include "data/Language.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "ui/RichTextLabel.h"

namespace SettingsText {
// The id's text in the current language, with its font; the id itself without localisation.
void Show(RichTextLabel* label, const std::string& id);
// The language-changed event, or nothing when no localisation model runs.
[[nodiscard]] platform::Connection ConnectLanguageChanged(std::function<void(Language)> handler);
}  // namespace SettingsText

// One choice of a row.
class OptionSelectorItem : public platform::Component {
 public:
  using Callback = std::function<void(int position)>;
  static constexpr const char* kSelectedSprite = "buttonBlueSmall-9slice";
  static constexpr const char* kUnselectedSprite = "buttonDisable-9slice";

  int optionPos = 0;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> background;
  platform::Handle<RichTextLabel> buttonLabel;
  platform::Color enabledColor{1, 1, 1, 1};
  platform::Color disabledColor{1, 1, 1, 0.5f};
  std::string labelID;
  Callback optionSelectedCallback;

  void Init(int position, bool selected, const std::string& labelId, Callback callback,
            bool enabled);
  void SetSelected(bool selected);
  void SetEnable(bool enabled);
  void UpdateLanguage(Language language);
  void OnButtonPressed();

  bool isSelected() const { return selected_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool selected_ = false;
  platform::Connection click_, language_;
};

// A label and one button per choice; choice 0 is "ON" and 1 "OFF" in every settings panel.
class OptionSelectorButton : public platform::Component {
 public:
  using Callback = std::function<void(int position)>;

  platform::Handle<RichTextLabel> optionText;
  platform::Handle<platform::GameObject> optionsContainer;
  // Builds one choice button under the container.
  platform::Templates::Factory optionSelectorItemPrefab;
  platform::Handle<platform::Sprite> icon;
  platform::Color enabledColor{1, 1, 1, 1};
  platform::Color disabledColor{1, 1, 1, 0.5f};
  std::vector<platform::Handle<OptionSelectorItem>> optionItems;
  int currentOption = 0;
  std::string optionTextID;
  platform::Event<int> onOptionSelected;
  bool isEnabled = true;

  // Sets the row up once; the callback is not called.
  void Init(const std::string& labelId, const std::vector<std::string>& choiceLabelIds,
            int initialPosition, Callback callback);
  // As if the player had tapped the choice.
  void SelectPos(int position);
  void SetEnable(bool enabled);
  void ChangeIcon(const std::string& spriteName);
  void UpdateLanguage(Language language);

  bool isInitialised() const { return initialised_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool initialised_ = false;
  platform::Connection language_;
  std::vector<platform::Connection> callbacks_;
};

// A label and a slider for a value such as a volume.
class OptionSliderButton : public platform::Component {
 public:
  using Callback = std::function<void(float value)>;

  platform::Handle<platform::Slider> slider;
  platform::Handle<RichTextLabel> optionText;
  float currentValue = 0;
  std::string optionTextID;
  platform::Event<float> onValueChanged;

  void Init(const std::string& labelId, float initialValue, Callback callback);
  void UpdateLanguage(Language language);
  void OnValueChanged(float value);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection slider_, language_;
  std::vector<platform::Connection> callbacks_;
};
