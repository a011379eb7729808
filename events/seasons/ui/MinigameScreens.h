#pragma once
// The minigames' screens: their side-bar buttons, the quests panel with its rows and exchange
// grid, the deal's detail panel, the races' board with its ships and the race rewards panel.
// Each reads its model and the minigame's status; none keeps state beyond what it shows.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "events/seasons/MinigamesModel.h"
#include "events/seasons/QuestsMinigameModel.h"
#include "events/seasons/ui/SideBar.h"
#include "platform/core/Handle.h"
#include "platform/ui/ScrollView.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// ---- the side-bar buttons ----

class MinigameButton : public PrescheduledSideBarButtonScript {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> timerText;
  MinigameType minigameType = MinigameType::None;

  virtual void ButtonHandler() = 0;
  virtual bool ShouldShowButton() const;
  // What the marker shows; none for a race.
  virtual bool HasMinigameNotification() const { return false; }
  void UpdateButton();
  void UpdateNotification();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool timerShown_ = false;
  std::vector<platform::Connection> connections_;
};

class QuestMinigamesButton : public MinigameButton {
 public:
  QuestMinigamesButton() { minigameType = MinigameType::Quest; }
  void ButtonHandler() override;
  bool HasMinigameNotification() const override;
};

class ClanPrestigeRaceMinigameButton : public MinigameButton {
 public:
  ClanPrestigeRaceMinigameButton() { minigameType = MinigameType::ClanPrestigeRace; }
  void ButtonHandler() override;
};

class SoloPrestigeRaceMinigameButton : public MinigameButton {
 public:
  SoloPrestigeRaceMinigameButton() { minigameType = MinigameType::SoloPrestigeRace; }
  void ButtonHandler() override;
};

// A minigame's balance with its currency icon.
class MinigameCurrencyText : public platform::Component {
 public:
  MinigameType minigameType = MinigameType::None;
  platform::Handle<RichTextLabel> textMesh;
  void UpdateText();

 protected:
  void Awake() override;
  void Start() override { UpdateText(); }
  void OnDestroy() override { changed_.Disconnect(); }

 private:
  platform::Connection changed_;
};

// A minigame's countdown: the time to the results' close, to the end or to the start, by the
// minigame's status, once a second; "Ended" once it is none of those.
class MinigameEventTimerText : public platform::Component {
 public:
  MinigameType minigameType = MinigameType::None;
  platform::Handle<RichTextLabel> timerText;
  // The minigame's record, looked up once on the first tick with a type.
  std::optional<MinigameInfo> info;

  void Init(MinigameType type) { minigameType = type; }
  void UpdateTimerText();
  // The label for a status and the dates of `record`, at `now`.
  static std::string TimerText(MinigameStatus status, const MinigameInfo& record, DateTime now);

 protected:
  void Awake() override;
};

// ---- the quests minigame ----

// One quest's row; it finds its quest by id, since a server reply replaces the quest records.
class QuestListItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> icon;
  platform::Handle<RichTextLabel> questText;
  platform::Handle<RichTextLabel> progressText;
  platform::Handle<RichTextLabel> markersText;
  platform::Handle<RichTextLabel> rewardText;
  platform::Handle<platform::Button> collectButton;
  platform::Handle<platform::GameObject> notificationDot;
  platform::Handle<platform::GameObject> finishedGroup;
  std::string questId;

  void Init(const std::string& id);
  void Draw();
  void CollectHandler();
  static std::string IconName(QuestType type);
  // The rung markers: one per reward, reached below the current rung.
  static std::string Markers(const ActiveQuestInfo& quest);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  platform::Connection infoChanged_;  // the shown quest's own changes
};

class MinigameShopSubpanel;
class PortableShopSectionBundleImageScript;

// A minigame's bundles tab: its bundles of the event bundle shop in one block, fetched the first
// time the tab shows, their expiry checked every second, and a text once none is left.
class MinigameBundlesSubpanel : public platform::Component {
 public:
  MinigameType minigameType = MinigameType::None;
  platform::Handle<platform::GameObject> shopContent;
  platform::Handle<platform::GameObject> emptyShopDisplay;
  platform::Handle<RichTextLabel> emptyShopText;
  platform::Handle<platform::GameObject> blockerGroup;
  platform::Handle<RichTextLabel> blockerText;
  // Made at run time; none until the shop has products.
  platform::Handle<PortableShopSectionBundleImageScript> shopSection;
  bool productsLoaded = false;

  void RefreshText();
  void RefreshStoreUI();
  void CheckExpirations();
  void CheckAndRunEmptyStore();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The bundles tab's marker: shown while the minigame's bundle shop has a free bundle.
class MinigameBundleTabNotification : public platform::Component {
 public:
  MinigameType minigameType = MinigameType::None;
  platform::Handle<platform::GameObject> notification;
  void Refresh();

 protected:
  void Awake() override;
  void Start() override { Refresh(); }
  void OnDestroy() override;

 private:
  platform::Connection refreshed_;
};

// A badge lit while a quest can be collected.
class MinigameQuestCollectNotification : public platform::Component {
 public:
  platform::Handle<platform::GameObject> badge;
  void Refresh();

 protected:
  void Awake() override;
  void Start() override { Refresh(); }
  void OnDestroy() override;

 private:
  platform::Connection updated_;
};

class QuestsMinigamePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/QuestsMinigamePanel";
  // The quests' page: a list of two columns of rows that scrolls between the tabs and the
  // panel's foot.
  platform::Handle<platform::GameObject> rowsParent;
  platform::Handle<platform::ScrollView> rowsList;
  platform::Handle<platform::GameObject> completionOverlay;
  platform::Handle<RichTextLabel> completionText;
  platform::Handle<RichTextLabel> bearText;
  platform::Handle<MinigameShopSubpanel> shop;
  platform::Handle<platform::Button> questsTabButton;
  platform::Handle<platform::Button> shopTabButton;
  platform::Handle<MinigameBundlesSubpanel> bundles;
  platform::Handle<platform::Button> bundlesTabButton;
  std::vector<platform::Handle<QuestListItem>> rows;

  // The quests or the exchange grid; the grid refreshes the first time it shows.
  void ShowTab(bool shopTab);
  // The bundles of the event bundle shop; they are fetched the first time the tab shows.
  void ShowBundlesTab();

  // The active quests in the panel's order: collectable first, finished last.
  static std::vector<std::string> OrderedQuestIds();
  void CheckStatus();
  // The bear's greeting, 0 to MAX_GREETING_INDEX.
  static constexpr int MAX_GREETING_INDEX = 112;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class QuestsMinigamePreviewPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/QuestsMinigamePreviewPanel";
  platform::Handle<RichTextLabel> messageText;
  void CheckStatus();

 protected:
  void Awake() override;
  void Start() override;
};

// ---- the exchange shop ----

class MinigameShopListItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> buyAmountText;
  platform::Handle<RichTextLabel> itemCountText;
  platform::Handle<RichTextLabel> costText;
  platform::Handle<RichTextLabel> icon;
  platform::Handle<platform::Button> button;
  platform::Handle<platform::GameObject> contentGroup;
  platform::Handle<platform::GameObject> buyGroup;
  platform::Handle<platform::GameObject> soldOutGroup;
  MinigameType minigameType = MinigameType::None;
  MinigameShopItemInfo itemInfo;
  bool empty = false;

  void Init(MinigameType type, const MinigameShopItemInfo& item);
  void SetEmpty();
  static std::string IconName(RewardID id);

 protected:
  void Awake() override;
  void OnDestroy() override { click_.Disconnect(); }

 private:
  platform::Connection click_;
};

class MinigameShopSubpanel : public platform::Component {
 public:
  static constexpr int ITEMS_PER_ROW = 4;
  static constexpr int MIN_SHOP_ITEMS = 16;
  MinigameType minigameType = MinigameType::Quest;
  platform::Handle<platform::GameObject> listItemsParent;
  platform::Handle<platform::GameObject> blockerGroup;
  platform::Handle<RichTextLabel> blockerText;
  std::vector<platform::Handle<MinigameShopListItem>> cells;
  bool shown = false;

  // The cells a grid of `deals` deals shows: at least MIN_SHOP_ITEMS, whole rows past that.
  static int CellCount(int deals);
  void UpdateListItems();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { updated_.Disconnect(); }

 private:
  void ShowBlocker(const std::string& id);
  platform::Connection updated_;
};

class MinigameShopInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/MinigameShopInfoPanel";
  platform::Handle<RichTextLabel> nameText;
  platform::Handle<RichTextLabel> buyAmountText;
  platform::Handle<RichTextLabel> purchaseLimitText;
  platform::Handle<RichTextLabel> itemCountText;
  platform::Handle<RichTextLabel> costText;
  platform::Handle<RichTextLabel> icon;
  platform::Handle<platform::Button> buyButton;
  platform::Handle<platform::Button> maxButton;
  platform::Handle<platform::Button> minusButton;
  platform::Handle<platform::Button> addButton;
  MinigameType minigameType = MinigameType::None;
  MinigameShopItemInfo itemInfo;
  int buyAmount = 1;

  void Init(MinigameType type, const MinigameShopItemInfo& item);
  bool DecreaseLimitReached() const { return buyAmount < 2; }
  bool IncreaseLimitReached() const;
  void UpdateDisplay();
  void AddButtonHandler();
  void MinusButtonHandler();
  void MaxButtonHandler();
  void BuyButtonHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// ---- the prestige races ----

// A race's rules by its type; none for other types.
PrestigeRaceRules* RaceRules(MinigameType type);

class PrestigeRaceMinigameLeaderboardListItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> shipSprite;
  platform::Handle<RichTextLabel> rankText;
  platform::Handle<RichTextLabel> nameText;
  platform::Handle<RichTextLabel> currencyText;
  platform::Handle<platform::Button> rewardButton;
  MinigameType minigameType = MinigameType::None;
  int prizeBucket = -1;
  float propellerSpeed = 0;
  float particleRate = 0;
  bool docked = false;

  // A row with its ship, labels and chest button under `parent` (MinigameTemplates.cpp).
  static PrestigeRaceMinigameLeaderboardListItem* Create(platform::GameObject* parent,
                                                         platform::Vector3 at);
  void Init(MinigameType type, const LeaderboardInfo& info);
  void SetStatusLook(MinigameStatus status);
  // From -360 for the no-prize bucket to -1440 for bucket 0; full speed when N is not usable.
  static float PropellerSpeed(int bucket, int noPrizeBucket);
  static float ParticleRate(int bucket, int noPrizeBucket);

 protected:
  void Awake() override;
  void OnDestroy() override { click_.Disconnect(); }

 private:
  platform::Connection click_;
};

class PrestigeRaceMinigamePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PrestigeRaceMinigamePanel";
  platform::Handle<platform::GameObject> rowsParent;
  platform::Handle<RichTextLabel> emptyText;
  // The race's countdown on each tab: the board's and the contributions'.
  std::array<platform::Handle<MinigameEventTimerText>, 2> timerTexts;
  platform::Handle<PrestigeRaceMinigameLeaderboardListItem> personalRow;
  std::vector<platform::Handle<PrestigeRaceMinigameLeaderboardListItem>> rows;
  // The clan race's second tab: its members' contributions, asked for once a panel.
  platform::Handle<platform::GameObject> boardTab;
  platform::Handle<platform::GameObject> contributionTab;
  platform::Handle<platform::GameObject> tabHolder;
  platform::Handle<platform::Button> boardTabButton;
  platform::Handle<platform::Button> contributionTabButton;
  platform::Handle<RichTextLabel> contributionText;
  MinigameType minigameType = MinigameType::None;
  MinigameStatus Status = MinigameStatus::None;
  bool didPull = false;

  void Init(MinigameType type);
  void CheckStatus();
  void SetStatus(MinigameStatus status);
  void UpdateListItems();
  void ShowContributions(bool shown);
  void DrawContributions();

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class PrestigeRaceMinigamePreviewPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PrestigeRaceMinigamePreviewPanel";
  platform::Handle<RichTextLabel> messageText;
  platform::Handle<MinigameEventTimerText> timerText;
  MinigameType minigameType = MinigameType::None;
  void Init(MinigameType type);
  void CheckStatus();
};

class PrestigeRaceMinigameRewardsPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PrestigeRaceMinigameRewardsPanel";
  struct ChestButton {
    platform::Handle<platform::Button> button;
    platform::Handle<RichTextLabel> chest;
    platform::Handle<RichTextLabel> rankText;
    platform::Handle<platform::GameObject> arrow;
    const PrestigeRaceMinigameRewardInfo* RewardInfo = nullptr;
    bool isSelected = false;
  };
  std::vector<ChestButton> chestButtons;
  platform::Handle<platform::GameObject> rewardsParent;
  MinigameType minigameType = MinigameType::None;
  int shownBucket = -1;

  void Init(MinigameType type, int bucket);
  void RewardButtonHandler(int bucket);
  void SetRewards(int bucket);
  // Shows the arrow and springs the chest up to kSelectedScale, or back down; nothing when the
  // state stays.
  static void SetSelected(ChestButton& chest, bool selected);
  static constexpr float kSelectedScale = 1.2f;
  static constexpr float kSelectTweenSeconds = 0.5f;
  static std::string RankRange(const PrestigeRaceMinigameRewardInfo& info);

 protected:
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
QuestsMinigamePanel* CreateQuestsMinigamePanel();
QuestsMinigamePreviewPanel* CreateQuestsMinigamePreviewPanel();
MinigameShopInfoPanel* CreateMinigameShopInfoPanel(MinigameType type,
                                                   const MinigameShopItemInfo& item);
PrestigeRaceMinigamePanel* CreatePrestigeRaceMinigamePanel(MinigameType type);
PrestigeRaceMinigamePreviewPanel* CreatePrestigeRaceMinigamePreviewPanel(MinigameType type);
PrestigeRaceMinigameRewardsPanel* CreatePrestigeRaceMinigameRewardsPanel(MinigameType type,
                                                                         int bucket);
}  // namespace PanelFactory
