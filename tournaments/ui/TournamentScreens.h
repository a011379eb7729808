#pragma once
// The regular tournament's screens: the HUD button with its status look, countdown and honour
// badge; the join screen with the rules, the first prize and the way into the prestige screen;
// the info screen; the leaderboard screen with the ranked bracket, the current and next prize
// and, after the end, the final rank and the collect button; and the prize text list they share.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tournaments/TournamentInfo.h"
#include "tournaments/ui/TournamentLeaderboardList.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ServerResponse;

// A tournament screen's button caption keeps to the button's face of `size`, clear of its
// rounded ends, on two lines and smaller when a language's words are long.
void KeepCaptionToFace(platform::GameObject* button, platform::Vector2 size);

// A prize row as a titled list of prize texts, each split into its icon tag and the rest.
class TournamentRewardItem : public platform::Component {
 public:
  struct RewardEntry {
    platform::Handle<platform::GameObject> labelsParent;
    platform::Handle<RichTextLabel> spriteLabel;
    platform::Handle<RichTextLabel> rewardTextLabel;
  };
  // How the prize lines stand: in `columns` across the widget's width, one line every `step`.
  struct Layout {
    float width = 4.6f;
    int columns = 1;
    float step = 0.3f;
    float fontSize = 0.16f;
  };
  platform::Handle<RichTextLabel> titleLabel;
  platform::Handle<RichTextLabel> subtitleLabel;
  // One entry a prize: entries are added while a row has more prizes than the widget has lines.
  std::vector<RewardEntry> rewardLabels;
  Layout layout;

  void SetTexts(const std::string& title, const std::string& subtitle,
                const std::optional<PrizeInfo>& prizeInfo,
                PrizeSource source = PrizeSource::TournamentReward);
  void SetPrize(const std::optional<PrizeInfo>& currentPrize, const std::string& title);
  void Clear() { SetTexts("", "", std::nullopt); }
  // The first sprite tag taken out of `text` (which is then trimmed); empty, with `text` kept,
  // when there is no whole tag.
  static std::string ExtractTextSpriteString(std::string& text);
  // "RANK 4 - 10", "RANK 1 (TIES)" for a shared first place, a crown for a sole one.
  static std::string RankText(const PrizeInfo& row);
  // A titled list of prize texts as the screens lay it out.
  static TournamentRewardItem* Build(platform::GameObject* parent, const std::string& name,
                                     platform::Vector3 at);
  static TournamentRewardItem* Build(platform::GameObject* parent, const std::string& name,
                                     platform::Vector3 at, Layout layout);
  // The entry of the prize at `index`, added (hidden) with those before it when missing.
  RewardEntry& EntryAt(size_t index);
  // The lines a widget is built with: enough for every shipped row with its holiday currency.
  static constexpr size_t kBuiltEntries = 6;
};

class ButtonTrailPS;

// The HUD's tournament button.
class TournamentButton : public platform::Component {
 public:
  static TournamentButton* AttachToHud();
  // The button's parts on `go`, which carries the touch button (the event side bar's entry).
  static TournamentButton* Attach(platform::GameObject* go);

  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> iconText;
  platform::Handle<platform::GameObject> lockGroup;
  platform::Handle<platform::GameObject> notificationIcon;
  platform::Handle<platform::GameObject> scoreNotSubmittedIcon;
  platform::Handle<platform::GameObject> honourVisuals;
  // The trail circling the button while an ended tournament's prizes wait.
  platform::Handle<ButtonTrailPS> tournamentEndedButtonTrailPS;
  platform::Handle<RichTextLabel> honourAmountText;

  // The icon the status gives: "tournamentBlueIcon" to join, "tournamentRedIcon" while running
  // or ended, gray while locked or before a first prestige; None keeps the last one.
  std::string iconName = "tournamentGrayIcon";

  static bool IsFeatureUnlocked();
  void UpdateButton(TournamentStatus newStatus);
  void UpdateTimer();
  double GetTimerSecs() const;
  bool IsPreviewTimer() const;
  bool IsGray() const { return iconName == "tournamentGrayIcon"; }
  void UpdateHonourVisuals();
  void DisplayScoreNotSubmittedNotification();
  void RemoveScoreNotSubmittedNotification();
  void OnClicked();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  platform::Connection stageWatch_;
};

class TournamentJoinPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Tournaments/TournamentJoinPanel";

  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> ruleText;
  platform::Handle<platform::Button> joinButton;
  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::Button> allPrizesButton;
  platform::Handle<platform::GameObject> rewardGO;
  platform::Handle<TournamentRewardItem> rewardItem;
  platform::Handle<platform::GameObject> prestigeBlocker;
  platform::Handle<RichTextLabel> prestigeText;
  platform::Handle<RichTextLabel> warningText;
  platform::Handle<RichTextLabel> loadingText;
  platform::Handle<RichTextLabel> upcomingTimerText;
  int prizeID = 1;

  void RefreshPanel(bool updatePrizeID);
  void UpdateRegularTournamentPrizeInfo(const ServerResponse& reply);
  void UpdateTimer();
  void UpdatePreviewTimer();
  void OnJoin();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class TournamentInfoPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Tournaments/TournamentInfoPanel";
  // The help sections whose subtitle and body both have texts, in order.
  static std::string HelpText();
  void RefreshPanel();

 protected:
  void Start() override;
};

// Every rank range of one prize table.
class TournamentAllRewardsPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Tournaments/TournamentAllRewardsPanel";
  static constexpr int kRows = 8;

  std::vector<platform::Handle<TournamentRewardItem>> rewardItems;
  platform::Handle<platform::Button> infoButton;
  int prizeID = 1;

  void Init(int id) { prizeID = id; }
  void RefreshPanel();
  // The rank range of a row as this screen heads it.
  static std::string RankText(const PrizeInfo& row, bool isSuper);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The super tournament's all-prizes screen: every rank range of the table, each a rank header
// beside a row of prize icons, in a list that scrolls however many ranges there are.
class TournamentAllRewardsPanelSuperScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Tournaments/TournamentAllRewardsPanelSuper";

  platform::Handle<platform::GameObject> prizeListItemContainer;
  platform::Handle<platform::RectTransform> prizeListRect;
  // One a rank range, top to bottom.
  std::vector<platform::Handle<platform::GameObject>> prizeLists;
  int prizeID = 1;

  // Sets the title, the header and the prize lists of the table at once.
  void Init(int id);
  // A range's header: a shared first place says so under its rank.
  static std::string RankHeader(const PrizeInfo& row);
};

class TournamentLeaderboardPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Tournaments/TournamentLeaderboardPanel";

  platform::Handle<RichTextLabel> statusText;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> lastUpdatedText;
  platform::Handle<RichTextLabel> endDescription;
  platform::Handle<RichTextLabel> scoreUpToDateText;
  platform::Handle<RichTextLabel> loadingText;
  platform::Handle<RichTextLabel> tournamentIdText;
  // The ranked players, the player's own row highlighted and scrolled to.
  platform::Handle<TournamentLeaderboardListScript> leaderboardList;
  platform::Handle<TournamentRewardItem> currentRewardItem;
  platform::Handle<TournamentRewardItem> nextRewardItem;
  platform::Handle<TournamentRewardItem> endRewardItem;
  platform::Handle<platform::GameObject> activePrizes;
  platform::Handle<platform::GameObject> endPrizes;
  platform::Handle<platform::Button> collectButton;
  platform::Handle<RichTextLabel> collectButtonText;
  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::Button> allPrizesButton;
  // Shown after the end to a player in a clan: the results go to the clan's chat.
  platform::Handle<platform::Button> shareButton;

  // The player's progress at the last download; outlives the screen.
  static inline int lastSyncedProgress = 0;
  float collectCooldown = 0;
  // The lines the list's filled rows show now (names escaped).
  std::vector<std::string> shownRows;
  int ownRank = -1;

  void RefreshPanel();
  void LoadLeaderboard();
  void LoadData(const platform::Json& body);
  void SyncLeaderboard(int blockerID);
  void RefreshPrizes(int rank);
  void ShowTournamentEndRewards(int rank);
  void ShowTournamentRetiredInfo();
  void DisplayScoreSubmittedStatus(bool upToDate);
  void UpdateClaimCooldown();
  void ToggleClaimRewards(bool enabled);
  void UpdateTimer();
  void OnCollect();
  // The results-share message of the board shown now.
  std::string GetTournamentSharableMessage() const;
  // Exactly one row of `body`'s board has rank 1.
  static bool HasUndisputedChampion(const platform::Json& body);
  // The rank of the player's own entry; -1 without one.
  static int GetOwnRankFromDict(const platform::Json& body);
  // A board row as shown: rank, name (escaped, never markup) and stage, with honour when set.
  static std::string RowText(const platform::Json& entry);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool ResultsPending() const;
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
TournamentJoinPanelScript* CreateTournamentJoinPanel();
TournamentInfoPanelScript* CreateTournamentInfoPanel();
TournamentAllRewardsPanelScript* CreateTournamentAllRewardsPanel(int prizeID);
TournamentAllRewardsPanelSuperScript* CreateTournamentAllRewardsSuperPanel(int prizeID,
                                                                           PanelCallback onPanelClose = {});
// The all-prizes screen of the table, the super one while a super tournament runs.
void OpenTournamentAllRewards(int prizeID);
// The leaderboard screen of a participant (the name is the established one).
TournamentLeaderboardPanelScript* CreateTournamentLoaderboardPanel();
}  // namespace PanelFactory
