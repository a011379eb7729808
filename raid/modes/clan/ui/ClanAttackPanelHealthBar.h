#pragma once
// A lord's health or armour bar on the raid screens: its name, its health in short notation (or
// "DEFEATED"), an optional enchanted share, and two bars. On a change the front bar moves after a
// delay and the trailing bar follows after a second one, so the player sees what was lost since
// the page last showed this lord.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "ui/RichTextLabel.h"

class ClanAttackPanelHealthBar : public platform::Component {
 public:
  float healthAnimTime = 0.5f;
  float healthAnimDelay = 0.5f;

  platform::Handle<RichTextLabel> nameText, healthText;
  // Copies of the name and health over the enchanted share; optional.
  platform::Handle<RichTextLabel> enchantNameText, enchantHealthText;
  // The enchanted share of the bar (its horizontal scale, 0..1); optional.
  platform::Handle<platform::Sprite> enchantedBar, enchantedBarSprite;
  // The trailing and the front bar; their horizontal scale is the filled share.
  platform::Handle<platform::Sprite> oldHPSprite, currentHPSprite;

  float healthAnimCurrentTime = 0;
  float healthAnimCurrentDelay = 0;
  bool playHealthAnim = false;
  float newDim = 0;
  float oldDim = 1;
  bool roundOne = false;
  float enchantedValue = 0;

  // `monsterHealthOld` is what the clan model remembers of the lord last shown; the bars animate
  // from it only for the same clan, raid and place in the sequence (a new lord fills from full).
  void RefreshMonsterBar(double monsterHealthOld, double currentHP, double totalHP, double enchantCurrentHP,
                         bool isHP, bool showDefeatedString);
  void UpdateEnchantedBarColor(const platform::Color& colour);
  void SetNameText(const std::string& text);
  void SetHealthText(const std::string& text);
  void UpdateExtraHealthRatio(double totalHP, double enchantedHP);
  void BeginHealthBarAnim();
  // The current language's font on the name and health texts and their enchanted copies.
  void UpdateFonts();

  // A bar `width` wide under `parent`, its name above its left end, its health above its right.
  static ClanAttackPanelHealthBar* Create(platform::GameObject* parent, const std::string& name,
                                          platform::Vector3 at, float width, platform::Color front,
                                          bool withEnchant);

 protected:
  void Update() override;

 private:
  static void SetScaleX(platform::Sprite* sprite, float x);
};
