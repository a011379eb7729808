#pragma once
// The Gorak lord's bar at the top of the raid fight: its name, its health as a bar and in short
// numbers, and, for an armoured lord, an armour bar with its enchanted share in the lord's
// enchant colour. The fight fills it; the bar only shows what it is given.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class GameObject;
class Slider;
class Sprite;
}  // namespace platform
class RichTextLabel;

class ClanDungeonHealthBar final : public platform::Component {
 public:
  static constexpr float kHealthHeight = 0.42f;
  static constexpr float kArmorHeight = 0.3f;
  static constexpr platform::Color kHealthColor{0.86f, 0.16f, 0.14f, 1};
  static constexpr platform::Color kArmorColor{0.3f, 0.6f, 0.95f, 1};

  // Switched with the armour bar: the holder and the large background show with it, the small
  // background without it.
  platform::Handle<platform::GameObject> armorBarHolder, smallBackground, largeBackground;
  // Its horizontal scale is the health fraction.
  platform::Handle<platform::Sprite> healthBar;
  platform::Handle<platform::Slider> armorBar, enchantedArmorBar;
  platform::Handle<RichTextLabel> nameText, healthText, armorNameText, armorValText, enchantNameText,
      enchantValText;
  platform::Handle<platform::Sprite> enchantedBarSprite;

  // A bar `width` wide whose top edge stands at `top` in `parent`, drawn from `sortingOrder` up.
  static ClanDungeonHealthBar* Create(platform::GameObject* parent, platform::Vector3 top, float width,
                                      int sortingOrder);

  void ToggleArmorBar(bool enabled);
  void SetHealthPercent(float percent);
  void SetArmorPercent(float percent);
  void SetEnchantedArmorPercent(float percent);
  void SetEnchantedArmorColor(const platform::Color& colour);
  void SetName(const std::string& text);
  void SetHealthText(const std::string& text);
  // Both the armour value and its copy over the enchanted share.
  void SetArmorValText(const std::string& text);

 protected:
  void OnDestroy() override;

 private:
  void ApplyFonts();
  void OnLanguageChanged();
  static void SetSlider(platform::Slider* slider, float value);

  platform::Handle<platform::Sprite> armorFill_, enchantedFill_;
  platform::Connection language_;
};
