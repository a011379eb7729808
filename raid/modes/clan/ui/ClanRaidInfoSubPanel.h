#pragma once
// The raid info page: the raid's area and its bonuses, tier and level, battle scars, ticket boost
// and mode; a card per Gorak lord with its health by layer and region and its bonuses; and the
// lords' sequence as a strip marking the beaten, the current and the coming ones.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "player/bonus/BonusType.h"
#include "raid/RaidBonusInfo.h"
#include "raid/RaidEnemyTypes.h"
#include "ui/RichTextLabel.h"

class GorakLordInfo;
class StatsListItemNewScript;

// One bonus of a raid, an area or a Gorak: its icon, title and amount, or "no bonus".
class RaidBonusListItem : public platform::Component {
 public:
  platform::Handle<platform::Sprite> icon, backgroundSprite;
  platform::Handle<RichTextLabel> titleText, bonusText, noBonusText;
  platform::Color positiveTitleColor{0.66f, 0.9f, 0.4f, 1}, positiveBonusColor{1, 1, 1, 1},
      positiveBGColor{0.2f, 0.3f, 0.22f, 1};
  platform::Color negativeTitleColor{0.96f, 0.34f, 0.2f, 1}, negativeBonusColor{1, 1, 1, 1},
      negativeBGColor{0.32f, 0.2f, 0.22f, 1};
  platform::Color noBonusBGColor{0.22f, 0.22f, 0.28f, 1};
  bool isEnchanted = false;
  BonusType bonusType = BonusType::None;
  double bonusAmount = 0;
  bool isPositive = true;

  void SetBonus(const RaidBonusInfo& bonus, bool positive);
  void RefreshBonus();
  std::string GetIconName() const;
  // A row of `width` under `parent`.
  static RaidBonusListItem* Build(platform::GameObject* parent, float width);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

// One Gorak lord of the raid: portrait, name, health, the body and armour rows and its bonuses.
class GorakLordListItem : public platform::Component {
 public:
  static constexpr float statsHeaderHeight = 1.2f;
  static constexpr float statsHeight = 1.0f;
  static constexpr float bonusHeight = 0.4f;
  static constexpr float statsHeaderFontSize = 3.2f;
  static constexpr float statsFontSize = 2.7f;

  platform::Handle<platform::Sprite> monsterIcon, portraitButtonIcon;
  platform::Handle<RichTextLabel> nameText, healthText;
  platform::Handle<platform::GameObject> bodySection, armorSection, bodyStatsHolder,
      armorStatsHolder, bonusesHolder;
  platform::Handle<platform::Button> portraitButton;
  std::vector<platform::Handle<StatsListItemNewScript>> statsListItems;
  std::vector<platform::Handle<RaidBonusListItem>> bonusItems;
  std::string nameKey;
  std::string portraitSprite;
  double totalHP = 0;
  int statItemCount = 0;
  platform::Color statsHeaderBGColor, statsBGColorDark, statsBGColorLight, statsTextColorLight,
      statsTextColorDark, statsBonusValueColor;
  RaidEnemy enemyID = RaidEnemy::None;
  bool isSoloRaid = false;
  bool isArmored = false;

  void Init(const GorakLordInfo& info, bool soloRaid);
  void UpdateText();
  void UpdatePortraitButton();
  void PortraitButtonClicked();
  // Whole numbers, halves to the even neighbour.
  static double RoundStat(double value) ;
  // The card's height once built.
  float Height() const;
  static GorakLordListItem* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InitColors();
  void InitParts(platform::GameObject* holder, const GorakLordInfo& info, bool armoured);
  void AddHeader(platform::GameObject* holder, const std::string& title, double value);
  void AddStat(platform::GameObject* holder, const std::string& title, double value);
  bool IsBeaten() const;
  std::vector<platform::Connection> connections_;
  float bodyRows_ = 0, armorRows_ = 0;
  platform::Handle<platform::Sprite> frame_;
};

// One place of the lords' sequence: its number, the Gorak's icon and a checkmark once beaten.
class GorakLordSequenceItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> numberText;
  platform::Handle<platform::Sprite> background, enemyIcon;
  platform::Handle<platform::GameObject> checkmark;
  platform::Color backgroundColor, backgroundColorActive, numberColor, numberColorActive;
  float activeOffset = 0.05f;
  std::string enemyString;
  int enemyNumber = 0;
  // Whether the background reaches past the neighbours (the current place).
  bool widened = false;

  void Init(RaidEnemy enemy, int enemyIndex, int currentIndex);
  void UpdateItem(int currentIndex);
  static GorakLordSequenceItem* Build(platform::GameObject* parent);

 protected:
  void Awake() override;

 private:
  void SetBackgroundOffsets(bool active);
};

class ClanRaidInfoSubPanel : public platform::Component {
 public:
  platform::Handle<platform::ScrollView> scrollCanvas;
  platform::Handle<platform::GameObject> content;
  platform::Handle<platform::Sprite> areaSprite;
  platform::Handle<RichTextLabel> areaNameText, tierLevelText, battleScarsText, ticketBoostAmountTxt,
      modeStatusText;
  platform::Handle<platform::GameObject> areaBonusHolder, areaBonusSpacer, areaBonusSmallSpacer,
      gorakLordHolder, gorakLordSequenceHolder;
  platform::Color bonusActiveColor{0.66f, 0.9f, 0.4f, 1}, bonusInactiveColor{0.5f, 0.5f, 0.56f, 1};
  std::vector<platform::Handle<RaidBonusListItem>> areaBonusItems;
  std::vector<platform::Handle<GorakLordListItem>> gorakLordListItems;
  std::vector<platform::Handle<GorakLordSequenceItem>> gorakLordSequenceItems;
  int tier = 0, level = 0;
  std::string areaID;
  bool initializeOnEnable = false;
  bool isInit = false;

  void Init(int tierValue, int levelValue);
  void Init();
  // Beaten places: every one once the raid finalizes, those before the current while active.
  static int GetCurrentSequenceIndex();
  void UpdateSequenceItems(int currentIndex);
  void UpdateText();
  // The page under `parent`, a tab of the clan attack panels.
  static ClanRaidInfoSubPanel* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void AddSequenceItems(int currentIndex);
  void RefreshSequenceScrollArea(int currentIndex);
  std::vector<platform::Connection> connections_;
};
