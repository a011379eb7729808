#pragma once
// One solo raid floor: its Gorak lord and health or the cleared text, the attacks made with their
// cards, the attacks and time left, and the way on (attack through the deck selector, next
// portal, back or next world, or back after the attacks ran out). Opening it grants a cleared
// floor's reward; after the exit floor it plays the world-complete display, with how the daily
// portal's reward grows in the next world.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class GorakLordInfo;
class GorakLordListItem;
class GorakLordView;
class GorakLordPreviewHealthBar;
class RaidBonusListItem;
class RewardListItem;
class SoloRaidPortalScript;

// The preview's info tab: the floor's portal, its area bonuses and Gorak lord, and the rewards
// still to win (a title or avatar the player owns, or bonus XP with none left, is left out).
class SoloRaidInfoSubpanel final : public platform::Component {
 public:
  struct ShownReward {
    RewardID type = RewardID::None;
    std::string value, itemId;
    bool bonusXp = false;
  };
  static std::vector<ShownReward> ShownRewards(const RewardClass& rewards, int bonusXpPool);

  platform::Handle<platform::GameObject> content, portalHolder, areaEffectsContainer,
      gorakLordListItemsContainer, rewardsContainer;
  platform::Handle<SoloRaidPortalScript> portal;
  platform::Handle<RichTextLabel> portalText, gorakLordsText, rewardsText,
      infoTabInboxInstructionText;
  std::vector<platform::Handle<RaidBonusListItem>> areaEffects;
  platform::Handle<GorakLordListItem> gorakLordListItem;
  std::vector<platform::Handle<RewardListItem>> rewardItems;
  int worldId = 0;
  int floorId = 0;
  bool didInit = false;

  void Init(int world, int floor, const SoloRaidPortalInfo& info);
  static SoloRaidInfoSubpanel* Build(platform::GameObject* parent, platform::Vector3 at);
};

// One card of an earlier attack: its picture, category and the level it fought at.
class RaidAttackHistoryCard final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> cardIcon, typeIcon;
  platform::Handle<RichTextLabel> levelText;
  RaidCardID card = RaidCardID::None;

  // Unknown cards and None show nothing; a card the player lacks says so in grey for its level.
  void Init(RaidCardID cardUsed, int cardLevel);
  static RaidAttackHistoryCard* Build(platform::GameObject* parent, platform::Vector3 at);
};

// One attack slot of the floor: the attack's name, damage and cards, or only its name before it
// was made.
class SoloRaidAttackHistoryDisplay final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> infoGroup, noInfoGroup;
  platform::Handle<RichTextLabel> attackNameText, attackDamageText, noInfoText;
  std::vector<platform::Handle<RaidAttackHistoryCard>> attackHistoryCards;
  int attackNumber = 0;
  std::optional<SoloRaidAttackHistory> attackHistory;

  void Init(int number, const SoloRaidAttackHistory* history);
  static SoloRaidAttackHistoryDisplay* Build(platform::GameObject* parent, platform::Vector3 at,
                                             int cards);
};

// The world-complete display: title and subtitle fade in, then the daily portal's reward rise
// (raid cards, and wildcards once the next world pays them) slides up from below; the close
// button waits for the end.
class SoloRaidVictoryScript final : public platform::Component {
 public:
  platform::Handle<RichTextLabel> titleText, subTitleText, bottomTitleGroup,
      rewardIncreaseTextTitle, raidCardTextTitle, raidCardTextValue, wildcardTextTitle,
      wildcardTextValue;
  platform::Handle<platform::Button> closeButton;
  platform::Handle<platform::GameObject> bottomGroup, rewardContainerGroup, raidCardGroup,
      wildcardGroup, row1Pos, row2Pos, fireworks;
  platform::Handle<platform::Sprite> rewardContainerBG;
  float wildcardGroupHeight = 0.45f;
  int completedWorld = -1;

  void Awake() override;
  void OnDestroy() override;
  void Init(int world);
  void PlayAnimation();
  void CloseScreen();
  bool IsAnimating() const { return animating_; }
  // The values of the reward's last raid card and last wildcard entries (empty when absent);
  // false without a raid card value.
  static bool GetRaidCardRewards(const RewardClass* reward, std::string& raidCardVal,
                                 std::string& wildcardVal);
  bool NextWorldHasWildcards() const;
  // "old -> new", the new value in the rise's colour.
  static std::string IncreaseText(const std::string& before, const std::string& after);
  static platform::GameObject* Build(platform::GameObject* parent, platform::Vector3 at);

 private:
  void FillTexts();
  void MoveUpLast();
  bool animating_ = false;
  float containerHeight_ = 0;
  platform::Vector3 bottomPosition_;
  std::vector<platform::Connection> connections_;
  platform::Connection language_;
};

class SoloRaidPreviewPanel : public PanelScript {
 public:
  static constexpr int kAttackSlots = 3;

  platform::Handle<platform::GameObject> activeContentGroup, completedContentGroup;
  platform::Handle<platform::GameObject> activeBottomGroup, completedBottomGroup, defeatedBottomGroup;
  platform::Handle<RichTextLabel> healthText, raidCompletedText, attacksRemainingText, timerText, failureText;
  // The floor's own content, and the info tab shown in its place.
  platform::Handle<platform::GameObject> mainContent;
  platform::Handle<SoloRaidInfoSubpanel> infoSubpanel;
  platform::Handle<platform::Button> infoTabButton, infoButton, healthBarsButton;
  // The floor's lord with its health and armour.
  platform::Handle<GorakLordPreviewHealthBar> healthBar;
  // The lord drawn with its parts' bars, which the health bars button shows and hides.
  platform::Handle<GorakLordView> raidEnemyPreview;
  std::vector<platform::Handle<SoloRaidAttackHistoryDisplay>> attackHistoryDisplays;
  platform::Handle<platform::Button> attackButton, exitButton, nextPortalButton, failureButton;
  platform::Handle<SoloRaidVictoryScript> victoryDisplay;
  int worldId = 0;
  int floorId = 0;
  SoloRaidPortalInfo portalInfo;
  bool isGorakAlive = false;
  bool hasAttacks = false;

  void Init(int world, int floor, const SoloRaidPortalInfo& info);
  void Awake() override;
  void OnDestroy() override;
  void TimerUpdate();
  void OnAttack();
  void OnNextPortal();
  void OnHealthBarsButton();
  void ShowInfoTab(bool shown);
  bool IsInfoTabShown() const;

 private:
  void ShowVictory();
  std::vector<platform::Connection> connections_;
  // While the deck selector stands in the preview's place.
  platform::Connection selectorGone_;
  // The view draws the panel's own copy of the floor's lord.
  std::unique_ptr<GorakLordInfo> shownLord_;
};

namespace PanelFactory {
// "Prefabs/SoloRaid/SoloRaidPreviewPanel".
SoloRaidPreviewPanel* CreateSoloRaidPreviewPanel(int worldId, int floorId, const SoloRaidPortalInfo& info);
}  // namespace PanelFactory
