#pragma once
// The lords of a previewed raid as the start confirmation shows them: a row per lord with its
// picture, name, health, own and enchantment bonuses and the buttons to its enchantment and
// battle-scars panels; and an icon per place of the order in which they come.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "raid/RaidEnemyTypes.h"
#include "ui/RichTextLabel.h"

class GorakLordInfo;
class RaidBonusListItem;
struct RaidLevelInfo;

class GorakLordPreviewListItem : public platform::Component {
 public:
  static constexpr float kWidth = 5.0f;
  static constexpr float kHeight = 0.75f;

  platform::Handle<platform::Sprite> monsterIcon;
  platform::Handle<RichTextLabel> nameText, healthText;
  platform::Handle<platform::Button> enchantButton, battleScarsButton;
  platform::Handle<platform::GameObject> enchantIcon, battleScarsIcon, bonusesHolder;
  std::vector<platform::Handle<RaidBonusListItem>> bonusItems;
  std::string nameKey;
  double totalHP = 0;
  std::unique_ptr<GorakLordInfo> gorakLordInfo;

  void Init(const GorakLordInfo& lord, const RaidLevelInfo& level);
  void RefreshTexts();
  void EnchantButtonHandler();
  void BattleScarsButtonHandler();
  static GorakLordPreviewListItem* Build(platform::GameObject* parent, platform::Vector3 at);

  GorakLordPreviewListItem();
  ~GorakLordPreviewListItem() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class GorakLordPreviewSequenceItem : public platform::Component {
 public:
  platform::Handle<platform::Sprite> enemyIcon;
  RaidEnemy enemy = RaidEnemy::None;

  void Init(RaidEnemy id);
  static GorakLordPreviewSequenceItem* Build(platform::GameObject* parent, platform::Vector3 at);
};

// A lord's health and armour as bars with their numbers, as a floor's preview shows its lord.
class GorakLordPreviewHealthBar : public platform::Component {
 public:
  platform::Handle<platform::Sprite> enemyIcon, healthSlider, previousHealthSlider, armorSlider,
      previousArmorSlider;
  platform::Handle<RichTextLabel> nameText, healthText, armorNameText, armorHealthText;
  platform::Handle<platform::GameObject> armorGroup;
  std::unique_ptr<GorakLordInfo> gorakLordInfo;

  void Init(const GorakLordInfo& lord);
  // Current of total, clamped to 0 .. 1; 0 without a total.
  static float Fraction(double current, double total);
  static GorakLordPreviewHealthBar* Build(platform::GameObject* parent, platform::Vector3 at);

  GorakLordPreviewHealthBar();
  ~GorakLordPreviewHealthBar() override;
};
