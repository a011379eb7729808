#pragma once
// Title-and-value rows of statistics lists. The older row takes finished texts; the newer one
// keeps the strings it is given and looks them up again each time it writes them, so its owner
// can pass localisation ids and simply ask it to write itself after a language change.
#include <string>

#include "foundation/ZVDouble.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;

class StatsListItemScript : public platform::Component {
 public:
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<RichTextLabel> valueText;
  // Shades every second visible row of a list; off in the template.
  platform::Handle<platform::Sprite> background;

  void Init(const std::string& title);
  void Init(const std::string& title, const std::string& value);
  void Init(const std::string& title, int value);
  void Init(const std::string& title, float value);
  void Init(const std::string& title, double value);
  void Init(const std::string& title, const ZVDouble& value);
  // Avoids the pointer-to-bool overload a string literal would otherwise pick.
  void Init(const std::string& title, const char* value) { Init(title, std::string(value)); }

  std::string Title() const;
  std::string Value() const;

 private:
  void ApplyFonts();
};

class StatsListItemNewScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> statsHolder;
  platform::Handle<platform::GameObject> spriteHolder;
  platform::Handle<platform::Sprite> background;
  platform::Handle<platform::Sprite> spriteIcon;
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<RichTextLabel> valueText;
  std::string titleString;
  std::string valueString;

  void Init(const std::string& title, const std::string& value);
  void Init(const std::string& title, const char* value) { Init(title, std::string(value)); }
  void Init(const std::string& title, int value);
  void Init(const std::string& title, float value);
  void Init(const std::string& title, double value);
  void Init(const std::string& title, const ZVDouble& value);
  // A title alone: the value text is hidden.
  void Init(const std::string& title);
  void UpdateText();
  void SetColors(const platform::Color& backgroundColor, const platform::Color& titleColor,
                 const platform::Color& valueColor);
  void SetPreferredHeight(float height);
  void SetMaxFontSize(float size);
  void SetOffsets(float x, float y);
  void SetSprite(const std::string& spriteName, const std::string& collection);
  void SetSprite(const std::string& spriteName);

 protected:
  void Awake() override;
};
