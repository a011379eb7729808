#pragma once
// The challenge tournament's screens: the main panel with its join page and its bucket and
// lifetime leaderboard pages; the rules, help, tutorial and end-warning dialogs; and the
// environment effects over the battlefield of a challenge run.
#include <optional>
#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/ParticleSystem.h"
#include "tournaments/ui/TournamentLeaderboardList.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "tournaments/ChallengeTournamentController.h"
#include "tournaments/ChallengeTournamentInfo.h"
#include "tournaments/ui/ChallengeProgressionScreens.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ChallengeTournamentPanel;
class TournamentRewardItem;
class HelpPanelItemScript;
class ServerResponse;

// The join page: the join texts, the first prize, the rules and prizes buttons, the countdown
// and the join button; between join windows the coming-soon overlay.
class ChallengeTournamentJoinSubPanel : public platform::Component {
 public:
  enum class State { Join, ComingSoon };

  platform::Handle<platform::GameObject> root;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> descText;
  platform::Handle<RichTextLabel> flavorTitleText;
  platform::Handle<RichTextLabel> flavorDescText;
  platform::Handle<platform::Button> rulesButton;
  platform::Handle<RichTextLabel> rulesButtonText;
  platform::Handle<TournamentRewardItem> rewardGroup;
  platform::Handle<ChallengeTournamentProgressionInfo> progressionInfo;
  platform::Handle<platform::Button> viewAllPrizesButton;
  platform::Handle<RichTextLabel> viewAllPrizesButtonText;
  platform::Handle<platform::Button> joinButton;
  platform::Handle<RichTextLabel> joinButtonText;
  platform::Handle<platform::GameObject> imageOverlay;
  platform::Handle<platform::GameObject> bottomOverlay;
  platform::Handle<RichTextLabel> bottomOverlayText;

  platform::Handle<ChallengeTournamentPanel> parentPanel;
  std::optional<ChallengeTournamentInfo> info;
  std::optional<ChallengeTournamentInfo> nextInfo;

  void Init(ChallengeTournamentPanel* parent);
  // The record the rules and prizes describe: the current one while it can be joined.
  const ChallengeTournamentInfo* GetDisplayedInfo() const;
  // The page's state at `now`.
  static State StateAt(const std::optional<ChallengeTournamentInfo>& info,
                       const std::optional<ChallengeTournamentInfo>& nextInfo, DateTime now,
                       bool joinedThisWindow);
  void UpdatePanelLoop();
  void OnJoin();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateFromServer();
  void CloseWithError();
  bool updating_ = false;
  std::vector<platform::Connection> connections_;
};

// The bucket leaderboard of a joined tournament: time left, ranking, the prize of the player's
// rank, and the one action: warp in or out while it runs, collect once it has ended.
class ChallengeTournamentLeaderboardSubPanel : public platform::Component {
 public:
  enum class ButtonState { Warp, Loading, Collect, Cooldown };

  platform::Handle<platform::GameObject> root;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<platform::GameObject> activeHeaderGroup;
  platform::Handle<RichTextLabel> headerText;
  platform::Handle<platform::Button> rulesButton;
  platform::Handle<RichTextLabel> rulesButtonText;
  platform::Handle<platform::GameObject> endHeaderGroup;
  platform::Handle<RichTextLabel> endHeaderText;
  // The bucket's players, the player's own row highlighted and scrolled to.
  platform::Handle<TournamentLeaderboardListScript> leaderboardList;
  platform::Handle<RichTextLabel> prizeHeaderText;
  platform::Handle<TournamentRewardItem> prizeList;
  platform::Handle<platform::Button> prizesButton;
  platform::Handle<ChallengeTournamentProgressionInfo> progressionInfo;
  platform::Handle<RichTextLabel> bottomText;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> buttonText;
  // Shown once the prize can be collected, to a player in a clan: the ranking goes to the chat.
  platform::Handle<platform::Button> shareButton;

  platform::Handle<ChallengeTournamentPanel> parentPanel;
  std::optional<ChallengeTournamentInfo> info;
  bool haveRequestedLeaderboardUpdate = false;
  // The lines the list's filled rows show now (names escaped) and the button's sprite name.
  std::vector<std::string> shownRows;
  std::string buttonSprite;
  ButtonState buttonState = ButtonState::Warp;

  void Init(ChallengeTournamentPanel* parent);
  void UpdateBottom();
  void OnButton();
  // The results-share message of the ranking shown now.
  std::string GetTournamentSharableMessage() const;
  // The rank whose prize the player is shown: a sole first place takes the rank-0 prize.
  static int PrizeRank(int ownRank, bool undisputed);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InfoUpdated(const ChallengeTournamentInfo* updated);
  std::vector<platform::Connection> connections_;
};

// The top players by challenge points received over their lifetime, and the rows around the
// player when the player is not among the first hundred.
class ChallengeTournamentCurrencyLeaderboardSubPanel : public platform::Component {
 public:
  static constexpr int kTopRows = 100;
  platform::Handle<platform::GameObject> listContainer;
  platform::Handle<platform::ScrollView> listScroll;
  platform::Handle<platform::GameObject> emptyLeaderboard;
  platform::Handle<platform::GameObject> regularLeaderboard;
  platform::Handle<platform::GameObject> nearbyPlayerList;
  platform::Handle<RichTextLabel> groupHeaderText;
  // The lines of the top rows and of the rows around the player.
  std::vector<std::string> shownRows;
  std::vector<std::string> shownNearbyRows;

  void Init();
  void Refresh();
  // A lifetime row as shown: the rank, the name (escaped) and the points received.
  static std::string RowText(int rank, const ClanMember& row);

 protected:
  void OnEnable() override;
};

class ChallengeTournamentPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ChallengeTournament/ChallengeTournamentPanel";
  enum class Page { Join, Leaderboard, Lifetime, Store };

  platform::Handle<ChallengeTournamentJoinSubPanel> joinSubPanel;
  platform::Handle<ChallengeTournamentLeaderboardSubPanel> leaderboardSubPanel;
  platform::Handle<ChallengeTournamentCurrencyLeaderboardSubPanel> currencyLeaderboardSubPanel;
  platform::Handle<RichTextLabel> tournamentIdText;
  platform::Handle<platform::Button> helpButton;
  platform::Handle<platform::Button> shopButton;
  // The tabs that bring up the tournament pages and the lifetime board.
  platform::Handle<platform::Button> tournamentTab;
  platform::Handle<platform::Button> lifetimeTab;
  platform::Handle<platform::GameObject> tournamentPages;
  // The points store page, brought up by the shop button.
  platform::Handle<platform::GameObject> storePage;
  Page shownPage = Page::Join;

  void Init();
  void ShowPage(Page page);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// One row of the rules: an icon and a text.
class ChallengeTournamentRuleListItem : public platform::Component {
 public:
  platform::Handle<RichTextLabel> icon;
  platform::Handle<RichTextLabel> mainText;
  void Init(PassiveSkillID passive, int startLevel);
  void Init(BonusType type, const ZVDouble& amount);
};

class ChallengeTournamentRulesPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ChallengeTournament/ChallengeTournamentRulesPanel";

  platform::Handle<RichTextLabel> mainHeaderText;
  platform::Handle<RichTextLabel> subHeaderText;
  platform::Handle<RichTextLabel> bottomText;
  platform::Handle<RichTextLabel> startStageHeaderText;
  platform::Handle<RichTextLabel> startStageText;
  platform::Handle<platform::GameObject> startItemsRoot;
  platform::Handle<RichTextLabel> startItemsHeaderText;
  platform::Handle<platform::GameObject> startItemsListContainer;
  platform::Handle<platform::GameObject> bonusesRoot;
  platform::Handle<RichTextLabel> bonusesHeaderText;
  platform::Handle<platform::GameObject> bonusListContainer;
  platform::Handle<platform::GameObject> passivesRoot;
  platform::Handle<RichTextLabel> passivesHeaderText;
  platform::Handle<platform::GameObject> passivesListContainer;
  std::optional<ChallengeTournamentInfo> info;

  void Init(const ChallengeTournamentInfo& record);
  int RowCount(const platform::Handle<platform::GameObject>& container) const;
};

class ChallengeTournamentHelpPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ChallengeTournament/ChallengeTournamentHelpPanel";
  std::vector<platform::Handle<HelpPanelItemScript>> listItems;
  void InitListItem(int index, const std::string& titleId, const std::string& descId);

 protected:
  void Start() override;
};

class ChallengeTournamentTutorialPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath =
      "Prefabs/ChallengeTournament/ChallengeTournamentTutorialPanel";
  struct TutorialInfo {
    std::string topTextLoc;
    std::string bottomTextLoc;
    std::string image;
    platform::Handle<platform::Sprite> pageIndicatorDot;
  };

  platform::Handle<RichTextLabel> topText;
  platform::Handle<RichTextLabel> bottomText;
  platform::Handle<RichTextLabel> spriteRenderer;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> buttonText;
  platform::Color inactiveIndicatorColor{82 / 255.0f, 84 / 255.0f, 107 / 255.0f, 1};
  platform::Color activeIndicatorColor{1, 1, 1, 1};
  std::vector<TutorialInfo> tutorialInfos;
  int currentPage = 0;

  void UpdatePage();
  void OnButton();

 protected:
  void Start() override;

 private:
  platform::Connection tap_;
};

class ChallengeTournamentEndWarningPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath =
      "Prefabs/ChallengeTournament/ChallengeTournamentEndWarningPanel";
  platform::Handle<platform::Button> okayButton;
  platform::Handle<RichTextLabel> okayButtonText;

  void SetTexts();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The sky effects that switch on as the end nears, the ground glow and the embers that grow with
// the tournament's progress.
class ChallengeTournamentEnvPSScript : public ChallengeTournamentEffects {
 public:
  struct TimedActivate {
    int RemainingHours = 0;
    platform::Handle<platform::GameObject> DisplayObj;
  };

  platform::Handle<platform::GameObject> allPS;
  platform::Handle<platform::GameObject> skyGroup;
  platform::Handle<platform::GameObject> groundGroup;
  int updatePSMinuteFreq = 10;
  std::vector<TimedActivate> skyTimedActivateObj;
  platform::Handle<platform::ParticleSystem> groundGlow;
  platform::Handle<platform::ParticleSystem> groundEmbers;
  // The glow's alpha keys as first seen, and the working copy set on it.
  std::vector<float> initialAlphaVals;
  std::vector<float> modAlphaKeys;
  float initialMaxEmber = 0;

  static bool IsEnabled();
  // The share of the tournament gone by at `now`, 0..1.
  static float Progress(const ChallengeTournamentInfo& info, DateTime now);
  void Init() override;
  void UpdatePSSystem();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
ChallengeTournamentPanel* CreateChallengeTournamentPanel();
ChallengeTournamentRulesPanel* CreateChallengeTournamentRulesPanel(const ChallengeTournamentInfo& info);
ChallengeTournamentHelpPanel* CreateChallengeTournamentHelpPanel();
ChallengeTournamentTutorialPanel* CreateChallengeTournamentTutorialPanel();
ChallengeTournamentEndWarningPanel* CreateChallengeTournamentEndWarningPanel();
}  // namespace PanelFactory
