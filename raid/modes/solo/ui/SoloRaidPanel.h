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
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardID.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

#define SKYREND_SOLO_RAID_PORTAL_STATES(X) X(Locked, 0) X(Active, 1) X(TimedOut, 2) X(Completed, 3)
ZV_ENUM(SoloRaidPortalState, SKYREND_SOLO_RAID_PORTAL_STATES)

class SoloRaidFarmingTimer;
class SoloRaidFloorListItem;

// One floor's portal: the portal variant's look for its state (locked, active, completed), the
// difficulty variant's glow, skulls and skull particles, and the world variant's decorations.
class SoloRaidPortalScript final : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<platform::GameObject> lockedPortal, activePortal, completedPortal;
  // The active look's picture: dimmed once the portal has timed out.
  platform::Handle<platform::Sprite> activePortalSprite;
  platform::Handle<platform::GameObject> portalGlowHolder, activeEffects;
  platform::Handle<platform::Sprite> groundGlowSprite, activeSkullSprite, lockedSkullSprite;
  // One per difficulty variant.
  std::vector<platform::Handle<platform::GameObject>> skullParticles;
  // Either may be absent (the farming portal has neither).
  platform::Handle<platform::Sprite> topDecorationSprite, bottomDecorationSprite;
  // Shown round the portal where it stands alone (the floor preview's info tab).
  platform::Handle<platform::GameObject> highlight;
  // On the farming portal only.
  platform::Handle<SoloRaidFarmingTimer> farmingTimer;
  platform::Color disabledColor{186 / 255.0f, 179 / 255.0f, 200 / 255.0f, 1};
  int floorId = 0;
  int portalVariant = 1;
  SoloRaidPortalState state = SoloRaidPortalState::Locked;

  static constexpr int kPortalVariants = 5;
  static constexpr int kDifficultyVariants = 4;

  void Init(int worldId, int floor, SoloRaidFloorListItem* row = nullptr);
  void ToggleHighlight(bool shown);
  void SetState(SoloRaidPortalState s);
  // The portal of `floor` in world `worldId` under parent, from its variant's template
  // ("Prefabs/SoloRaid/Portals/SoloRaidPortal{p}", the farming floor's own); null, and logged by
  // the caller, when the template is missing.
  static SoloRaidPortalScript* TryCreate(int worldId, int floor, platform::GameObject* parent,
                                         platform::Vector3 at);
  static std::string TemplatePath(int portalVariant, int floor);
  // The skull particle shown among `count` for difficulty variant d: d - 1 held to 0..count, so
  // none (count) past the last.
  static int ShownSkullParticle(int difficulty, int count);

 private:
  void SetUpDifficultyArt(int worldId);
  void UpdateDecorationColors();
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
  // The ring round the number, lit with it while the floor can be played.
  platform::Handle<platform::Sprite> floorNumberSprite;
  platform::Handle<platform::GameObject> rewardList, rewardLayout, bonusXpGroup;
  platform::Handle<RichTextLabel> bonusXpText;
  std::vector<platform::Handle<SoloRaidRewardListItem>> rewardItems;
  platform::Handle<platform::GameObject> playableGroup, lockedGroup, completedGroup;
  platform::Handle<platform::GameObject> portalHolder;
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

// One leaderboard row: rank, avatar, the name exactly as sent (smaller the longer it is) with the
// title under it, the time or the
// fast travel, world - floor; alternate rows in the other colours, the player's own framed; a tap
// opens the player's profile.
class SoloRaidLeaderboardListItem final : public platform::Component {
 public:
  platform::Handle<RichTextLabel> rankText, nameText, timeText, floorText;
  // The player's portrait and name with title, made by the profiles (absent without them; the
  // name then shows in nameText alone).
  platform::Handle<platform::GameObject> avatarIcon, playerNameDisplay;
  platform::Handle<platform::Button> profileButton;
  platform::Handle<platform::GameObject> playerBorder;
  std::vector<platform::Handle<platform::Sprite>> backgroundsA, backgroundsB;
  platform::Color mainColorA{0.2f, 0.19f, 0.33f, 1}, mainColorB{0.16f, 0.15f, 0.27f, 1};
  platform::Color altColorA{0.27f, 0.25f, 0.42f, 1}, altColorB{0.22f, 0.2f, 0.35f, 1};
  float nameFontSize = 0.15f;  // the size of a short name
  SoloRaidLeaderboardEntry entry;

  void Init(int index, const SoloRaidLeaderboardEntry& e);
  void Awake() override;
  void OnDestroy() override { connections_.clear(); }
  void OnProfileTapped();
  static SoloRaidLeaderboardListItem* Build(platform::GameObject* parent, platform::Vector3 at);
  // The name inside a no-markup span, whose own end tag it cannot contain.
  static std::string NameText(const std::string& name);
  // The name's size for a name of `characters`: 19, 21 or 25 of a 30 past 15, 14 and 11.
  static float NameFontSize(std::size_t characters, float shortSize);
  static std::string TimeText(const SoloRaidLeaderboardEntry& e);

 private:
  std::vector<platform::Connection> connections_;
};

// One list of the leaderboard tab, sorted by rank, or its empty text.
class SoloRaidLeaderboard final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> listItemsContainer;
  platform::Handle<RichTextLabel> rankHeaderText, playerHeaderText, timeHeaderText, floorHeaderText,
      emptyText;
  std::vector<platform::Handle<SoloRaidLeaderboardListItem>> rows;

  void Init(std::vector<SoloRaidLeaderboardEntry> entries);
  static SoloRaidLeaderboard* Build(platform::GameObject* parent, const std::string& name);
};

// A leaderboard's button: its caption, its selected or unselected look, and the icon that
// flashes away when its leaderboard cannot be had.
class LeaderboardButton final : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> buttonText;
  platform::Handle<platform::Sprite> selectedSprite, unselectedSprite, connectionIcon;
  bool IsSelected = false;

  void SetButtonText(const std::string& id);
  void SetSelected(bool selected);
  void FlashConnectionIcon();
  // The behaviour on `button`, with its caption and the two looks laid over its face; the
  // connection icon is the caller's to give.
  static LeaderboardButton* Attach(platform::Button* button);
};

// The leaderboard tab: the clan, world and all lists, one shown at a time.
class SoloRaidLeaderboardSubpanel final : public platform::Component {
 public:
  enum class Board { Clan, World, All };
  platform::Handle<RichTextLabel> leaderboardDescriptionText;
  platform::Handle<platform::Button> clanButton, worldButton, allButton;
  platform::Handle<LeaderboardButton> clanLeaderboardButton, worldLeaderboardButton, allLeaderboardButton;
  platform::Handle<SoloRaidLeaderboard> clanLeaderboard, worldLeaderboard, allLeaderboard;
  Board selected = Board::Clan;

  void Init(const SoloRaidLeaderboardEntries& e);
  void Select(Board board);
  // The buttons' captions and the chosen list's description, in the current language.
  void UpdateTexts();
  void Awake() override;
  void OnDestroy() override { connections_.clear(); }

 private:
  std::vector<platform::Connection> connections_;
};

// The player's own ranked time on the tower screen, counting on while a floor is under way.
class SoloRaidLeaderboardTimeText final : public platform::Component {
 public:
  platform::Handle<RichTextLabel> timeText;
  void Awake() override;
  void Start() override;
  void OnDestroy() override { connections_.clear(); }
  void UpdateText();
  // The grey label, then the time, or "--.--.--" before there is one.
  static std::string Text(TimeSpan t);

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
  static constexpr int kWorldVariants = 4;
  static constexpr float kRowStep = 0.95f;

  platform::Handle<RichTextLabel> worldText;
  platform::Handle<RichTextLabel> timerText;
  // The world's background goes under the holder; its picture takes the world's colour.
  platform::Handle<platform::GameObject> backgroundHolder;
  platform::Handle<platform::Sprite> backgroundSprite;
  std::vector<platform::Color> worldBackgroundColors;
  platform::Handle<platform::ScrollView> scrollRect;
  platform::Handle<platform::GameObject> listItemsContainer;
  float scrollTime = 0.25f;
  platform::Handle<platform::GameObject> leaderboardTimerHolder;
  platform::Handle<platform::Button> portalsTab, leaderboardTab, infoButton;
  // The leaderboard tab's behaviour, whose connection icon flashes when the leaderboards cannot
  // be had.
  platform::Handle<LeaderboardButton> leaderboardTabButton;
  platform::Handle<platform::Sprite> leaderboardConnectionIcon;
  platform::Handle<SoloRaidLeaderboardSubpanel> leaderboardSubpanel;
  std::vector<platform::Handle<SoloRaidFloorListItem>> listItems;
  platform::Handle<SoloRaidFloorListItem> farmingPortalListItem;
  int activeTab = TAB_INDEX_PORTALS;

  void Init();
  void Start() override;
  void OnDestroy() override;
  void BuildRows();
  void ScrollToStart();
  void ScrollToFloor(int floorId);
  // The list's position that puts a row at `depth` below its top in the middle of a view
  // `viewHeight` high, held within a list `listHeight` high.
  static float MiddlePosition(float depth, float viewHeight, float listHeight);
  void OnTabChanged(int tab);
  void TimerUpdate();
  SoloRaidFloorListItem* Row(int floorId) const;

 private:
  std::vector<platform::Connection> connections_;
  platform::TweenId scroll_ = 0;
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
