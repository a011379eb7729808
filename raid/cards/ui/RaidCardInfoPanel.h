#pragma once
// One raid card in full for a deck and a raid type: picture, name, category, level with the
// bonus levels that apply, flavour, description and stat rows; for a card still to level, its
// copies and the raid wildcards against the next level's cost, the bonuses and raid XP the next
// level brings and an upgrade button that buys it through the server; at the top level the spare
// copies; and a box naming the bonus levels the season and the deck give.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"
#include "raid/cards/RaidSkillDeck.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

namespace platform {
class Sprite;
}  // namespace platform
class RaidCardInfo;
class RaidCardStatItem;
class RaidXPUpgradeDisplayScript;

class RaidCardInfoPanel : public PanelScript {
 public:
  // The copies against the next level's cost, with the raid wildcards that would make up the rest.
  struct UpgradeProgress {
    float bar = 0;         // copies / cost
    bool barFull = false;  // copies and wildcards pay for the level
    float wildcard = 0;    // (copies + wildcards) / cost
    float arrow = 0;       // midway between the two fills
    bool usedShown = false;
    bool usedTaking = false;  // the wildcards fall short: "taking into account" rather than "used"
    int used = 0;             // the wildcards the upgrade would take
  };
  static UpgradeProgress Progress(int have, int wild, int cost);

  platform::Handle<platform::Sprite> cardSprite, cardCategorySprite;
  platform::Handle<RichTextLabel> nameText, categoryText, levelText, flavorText, descriptionText;
  // The upgrade section and the one shown at the top level instead.
  platform::Handle<platform::GameObject> bottomInfoHolder, maxLevelInfoHolder;
  platform::Handle<RichTextLabel> nextUpgradeText, nextUpgradeBonusAText, nextUpgradeBonusBText;
  // Scaled in x by the copies' share; its text reads copies/cost.
  platform::Handle<platform::Sprite> upgradeBarFillSprite;
  platform::Handle<RichTextLabel> upgradeBarText;
  // The wildcards' reach (a fill) and the arrow between it and the copies' fill.
  platform::Handle<platform::Sprite> wildcardBarSlider;
  platform::Handle<platform::GameObject> wildcardArrowSlider;
  float barWidth = 3.6f;
  platform::Handle<platform::GameObject> wildcardUsedGroup;
  platform::Handle<RichTextLabel> wildcardUsedText;
  platform::Handle<RichTextLabel> maxLevelText, maxLevelBarText;
  platform::Handle<platform::GameObject> raidXPIncreaseLabelObject;
  platform::Handle<RichTextLabel> raidXPIncreaseText;
  platform::Handle<platform::Button> upgradeButton;
  platform::Handle<platform::Sprite> upgradeButtonSprite;
  std::string upgradeButtonSpriteName;
  // Shown when the copies alone pay for the level.
  platform::Handle<platform::GameObject> upgradeButtonNotification;
  // Opens the card book at this card.
  platform::Handle<platform::Button> bookButton;
  platform::Handle<RaidXPUpgradeDisplayScript> xpDisplay;
  float raidXPUpgradeAnimDelay = 1.4f;
  platform::Handle<platform::GameObject> levelBoostGroup;
  platform::Handle<RichTextLabel> levelBoostTitleText, levelBoostDescText;
  // The card's stat rows, made once and then only written again.
  platform::Handle<platform::GameObject> gridTransform;
  std::vector<platform::Handle<RaidCardStatItem>> gridItems;

  // With no deck the active one. The panel keeps its own copy of the deck.
  void Init(RaidCardID card, RaidType raidType = RaidType::Clan, const RaidSkillDeck* deck = nullptr);
  void Start() override;
  void OnDestroy() override;
  void Refresh();
  RaidCardID Card() const { return card_; }
  RaidType Type() const { return raidType_; }
  // The bonus levels that apply: none below zero, at most the levels left to the top.
  int GetEffectiveExtraCardLevels() const;
  void UpgradeButtonHandler();

  // The level line: locked in grey, else the level with the bonus levels in green and the top
  // level in yellow.
  static std::string LevelText(const RaidCardInfo& card, int effectiveExtraLevels);

 private:
  const RaidCardInfo* Info() const;
  int ExtraLevels() const;
  void RefreshHeader(const RaidCardInfo& info);
  void RefreshUpgrade(const RaidCardInfo& info);
  void RefreshLevelBoost(const RaidCardInfo& info);

  RaidCardID card_ = RaidCardID::None;
  RaidType raidType_ = RaidType::Clan;
  std::optional<RaidSkillDeck> deck_;
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// "Prefabs/RaidCardInfoPanel"; with no deck the active one.
RaidCardInfoPanel* CreateRaidCardInfoPanel(RaidCardID card, RaidType raidType = RaidType::Clan,
                                           const RaidSkillDeck* deck = nullptr, PanelCallback close = {});
}  // namespace PanelFactory
