#pragma once
// The solo raid tower's screens: the tower panel with its floor rows (highest floor on top, the
// daily farming floor at the bottom), each row's portal and rewards, the leaderboard tab, the
// downtime panel between towers and the help panel. Rows pick their look from the world's row
// variants with a generator of their own seeded by the tower, so a tower shows the same rows
// every time, whatever else draws random numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Button.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardID.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

#define SKYREND_SOLO_RAID_PORTAL_STATES(X) X(Locked, 0) X(Active, 1) X(TimedOut, 2) X(Completed, 3)
ZV_ENUM(SoloRaidPortalState, SKYREND_SOLO_RAID_PORTAL_STATES)

class SoloRaidFarmingTimer;
class SoloRaidFloorListItem;

// One floor's portal: the variant's picture in its state.
class SoloRaidPortalScript final : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> portalSprite;
  // Shown round the portal where it stands alone (the floor preview's info tab).
  platform::Handle<platform::GameObject> highlight;
  // On the farming portal only.
  platform::Handle<SoloRaidFarmingTimer> farmingTimer;
  int floorId = 0;
  int portalVariant = 1;
  int difficultyVariant = 1;
  SoloRaidPortalState state = SoloRaidPortalState::Locked;

  void Init(int worldId, int floor, SoloRaidFloorListItem* row = nullptr);
  void ToggleHighlight(bool shown);
  // A portal of `floor` under parent: the farming floor's carries its reset countdown.
  static SoloRaidPortalScript* Create(platform::GameObject* parent, platform::Vector3 at,
                                      int floor);
  void SetState(SoloRaidPortalState s);
  // The sprite a portal shows: "soloPortal{variant}{state}".
  static std::string SpriteName(int portalVariant, SoloRaidPortalState s);
};

// Which look each row takes: `side` is 0 for the Left variants (odd floors), 1 for the Right
// ones (even floors and the farming row, last).
struct SoloRaidRowChoice {
  int floorId = 0;
  int side = 0;
  int variant = 0;
};
// None when a side has no variants (logged); `floors` in any order.
std::optional<std::vector<SoloRaidRowChoice>> ChooseSoloRaidRows(std::vector<int> floors, int worldVariant,
                                                                  int leftVariants, int rightVariants,
                                                                  std::uint64_t seed);

// One reward icon of a floor row: the kind's outlined icon (an avatar's own picture) and the
// amount in its short form.
class SoloRaidRewardListItem final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> iconSprite;
  platform::Handle<RichTextLabel> countText;
  RewardID rewardType = RewardID::None;
  std::string rewardValue;

  void Init(RewardID type, const std::string& value);
  void UpdateIcon(RewardID type, const std::string& value);
  void UpdateCount(RewardID type, const std::string& value);
  // "x" + the short amount; an avatar, or a value that does not read, counts 1.
  static std::string CountText(RewardID type, const std::string& value);
  static SoloRaidRewardListItem* Create(platform::GameObject* parent, platform::Vector3 at);
};

class SoloRaidFloorListItem final : public platform::Component {
 public:
  // What a row shows of a floor's reward: the entries that get an icon, with their shown values,
  // and the bonus XP pool's text when the pool is worth showing.
  struct RewardView {
    std::vector<std::pair<RewardID, std::string>> icons;
    std::optional<std::string> bonusXpText;
  };
  static RewardView ViewOfReward(const RewardClass& reward, double raidCardMult, int bonusXpPool);

  platform::Handle<RichTextLabel> floorNumberText;
  platform::Handle<platform::GameObject> rewardList, rewardLayout, bonusXpGroup;
  platform::Handle<RichTextLabel> bonusXpText;
  std::vector<platform::Handle<SoloRaidRewardListItem>> rewardItems;
  platform::Handle<platform::GameObject> playableGroup, lockedGroup, completedGroup;
  platform::Handle<SoloRaidPortalScript> portal;
  platform::Color floorNumberDimColor{0.55f, 0.55f, 0.62f, 1};
  int floorId = 0;
  int variant = 0;

  void Init(int floor);
  void OnPortalTapped();
  void DisablePortal();
  void SetRewardListActive(bool isActive, bool isBonusXpGroupActive);
  bool IsFarmingPortal() const { return floorId == SoloRaidModel::FARMING_FLOOR_ID; }
  void OnDestroy() override { connections_.clear(); }

 private:
  std::vector<platform::Connection> connections_;
};

// The farming portal's countdown to its daily reset, shown while the portal is locked; once the
// reset passes (outside the tower's downtime) the portal opens and its row shows its rewards.
class SoloRaidFarmingTimer final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> root;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<SoloRaidPortalScript> portal;
  platform::Handle<SoloRaidFloorListItem> floorListItem;

  void Init(SoloRaidFloorListItem* row);
  void RestartTimer();
  void Tick();
  void Awake() override;
  void Start() override { RestartTimer(); }
  void OnDestroy() override { connections_.clear(); }

 private:
  std::vector<platform::Connection> connections_;
};

// One leaderboard tab: the rows of the chosen list, names shown exactly as sent.
class SoloRaidLeaderboardSubpanel final : public platform::Component {
 public:
  enum class Board { Clan, World, All };
  platform::Handle<platform::GameObject> rowsHolder;
  platform::Handle<RichTextLabel> emptyText;
  platform::Handle<RichTextLabel> ownTimeText;
  platform::Handle<RichTextLabel> leaderboardDescriptionText;
  platform::Handle<platform::Button> clanButton, worldButton, allButton;
  Board selected = Board::Clan;
  SoloRaidLeaderboardEntries entries;
  std::vector<platform::Handle<RichTextLabel>> rows;

  void Init(const SoloRaidLeaderboardEntries& e);
  void Select(Board board);
  void UpdateOwnTime();
  void Awake() override;
  void OnDestroy() override { connections_.clear(); }
  // A row's text: rank, the name kept from markup, world - floor and the time.
  static std::string RowText(const SoloRaidLeaderboardEntry& entry);

 private:
  std::vector<platform::Connection> connections_;
};

class SoloRaidPanel : public PanelScript {
 public:
  static constexpr int TAB_INDEX_PORTALS = 0;
  static constexpr int TAB_INDEX_LEADERBOARD = 1;
  // Row variants of every world variant, per side.
  static constexpr int kLeftVariants = 2;
  static constexpr int kRightVariants = 2;

  platform::Handle<RichTextLabel> worldText;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<platform::GameObject> listItemsContainer;
  platform::Handle<platform::Button> portalsTab, leaderboardTab, infoButton;
  platform::Handle<SoloRaidLeaderboardSubpanel> leaderboardSubpanel;
  std::vector<platform::Handle<SoloRaidFloorListItem>> listItems;
  platform::Handle<SoloRaidFloorListItem> farmingPortalListItem;
  int activeTab = TAB_INDEX_PORTALS;

  void Init();
  void Start() override;
  void OnDestroy() override;
  void BuildRows();
  void OnTabChanged(int tab);
  void TimerUpdate();
  SoloRaidFloorListItem* Row(int floorId) const;

 private:
  std::vector<platform::Connection> connections_;
};

class SoloRaidDowntimePanel : public PanelScript {
 public:
  platform::Handle<RichTextLabel> timerText;
  DateTime nextStart;
  void Init(DateTime nextSoloRaidStartTime);
  void Tick();
};

class SoloRaidHelpPanel : public PanelScript {
 public:
  platform::Handle<RichTextLabel> summaryText, attemptsText, worldsText, decksText, avatarsText;
  void Start() override;
  void OnDestroy() override;
  void Fill();
  // A section: its title large over its description in grey.
  static std::string Section(const std::string& title, const std::string& description);

 private:
  platform::Connection language_;
};

namespace PanelFactory {
// "Prefabs/SoloRaid/SoloRaidPanel".
SoloRaidPanel* CreateSoloRaidPanel();
// "Prefabs/SoloRaid/SoloRaidDowntimePanel".
SoloRaidDowntimePanel* CreateSoloRaidDowntimePanel(DateTime nextStart);
// "Prefabs/SoloRaid/SoloRaidHelpPanel".
SoloRaidHelpPanel* CreateSoloRaidHelpPanel();
}  // namespace PanelFactory
