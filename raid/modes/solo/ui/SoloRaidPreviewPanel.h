#pragma once
// One solo raid floor: its Gorak lord and health or the cleared text, the attacks made with their
// cards, the attacks and time left, and the way on (attack through the deck selector, next
// portal, back or next world, or back after the attacks ran out). Opening it grants a cleared
// floor's reward; after the exit floor it shows the world-complete display, with how the daily
// portal's reward grows in the next world.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class GorakLordListItem;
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

class SoloRaidPreviewPanel : public PanelScript {
 public:
  static constexpr int kAttackSlots = 3;

  platform::Handle<platform::GameObject> activeContentGroup, completedContentGroup;
  platform::Handle<platform::GameObject> activeBottomGroup, completedBottomGroup, defeatedBottomGroup;
  platform::Handle<RichTextLabel> healthText, raidCompletedText, attacksRemainingText, timerText, failureText;
  // The floor's own content, and the info tab shown in its place.
  platform::Handle<platform::GameObject> mainContent;
  platform::Handle<SoloRaidInfoSubpanel> infoSubpanel;
  platform::Handle<platform::Button> infoTabButton, infoButton;
  // The floor's lord with its health and armour.
  platform::Handle<GorakLordPreviewHealthBar> healthBar;
  std::vector<platform::Handle<RichTextLabel>> attackHistoryDisplays;
  platform::Handle<platform::Button> attackButton, exitButton, nextPortalButton, failureButton;
  platform::Handle<platform::GameObject> victoryDisplay;
  platform::Handle<RichTextLabel> victoryText;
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
  void ShowInfoTab(bool shown);
  bool IsInfoTabShown() const;
  // The world-complete display's reward row: old and new value of the farming floor's last
  // entry of `kind` ("RaidCard", "RaidWildcard"); false without a raid card entry in either.
  static bool RewardIncrease(const RewardClass* before, const RewardClass* after, RewardID kind, std::string& text);
  // An attack slot's text: the attack's number and damage, its cards with their levels.
  static std::string AttackText(int attackNumber, const SoloRaidAttackHistory* history);

 private:
  void ShowVictory();
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
// "Prefabs/SoloRaid/SoloRaidPreviewPanel".
SoloRaidPreviewPanel* CreateSoloRaidPreviewPanel(int worldId, int floorId, const SoloRaidPortalInfo& info);
}  // namespace PanelFactory
