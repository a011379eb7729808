#pragma once
// The endgame season's window: the panel with its Info, Monuments, Milestones and Leaderboard
// tabs, its timer and join button; the leaderboard's reward groups (one per prize range, the
// player's own row marked) in the tab and in the previous season's panel; the static info panel
// and the three-page introduction a player sees when a season opens to them.
#include <string>
#include <vector>

#include "artifacts/ArtifactID.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "profile/LeaderboardInfo.h"
#include "rewards/RankRewardInfo.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class MilestonePage;
class PlayerValueLeaderboardRow;
class SeasonalArtifactSubPanelScript;
class TabbedPanelSwitcher;

// One prize range of the board: its header, tinted by the range's place, and the entries in it.
class EndgameLeaderboardGroup : public platform::Component {
 public:
  static constexpr float kHeaderHeight = 0.45f;
  static constexpr float kRowHeight = 0.75f;

  std::vector<platform::Handle<platform::Sprite>> sprites;
  platform::Handle<RichTextLabel> headerText;
  platform::Handle<platform::GameObject> listContainer;
  platform::Handle<platform::Sprite> avatarIcon;
  RankRewardInfo GroupInfo;
  std::vector<platform::Handle<PlayerValueLeaderboardRow>> playerList;
  float width = 4.8f;

  // The header's text id, formatted with the bracket's last rank.
  std::string headerId = "ENDGAME_REWARD_DESC";

  void Init(const RankRewardInfo& info, int index);
  // A board's own look: bracket i takes rankColors[i] when there is one, the icon the sprite
  // named (from `collection` when given), the header "RANK_REWARD_REWARD_DESC".
  void Init(const RankRewardInfo& info, int index, const std::vector<platform::Color>& rankColors,
            const std::string& avatarIconSprite, const std::string& collection);
  PlayerValueLeaderboardRow* AddPlayer(const PlayerLeaderboardInfo& entry);
  // An empty row under the last one, for the caller to fill.
  PlayerValueLeaderboardRow* AddRow();
  bool IsEmpty() const { return playerList.empty(); }
  float Height() const { return kHeaderHeight + kRowHeight * static_cast<float>(playerList.size()); }
  void UpdateHeader();
  static EndgameLeaderboardGroup* Build(platform::GameObject* parent, float width);
  // Stacks the groups that have rows from the list's top, hiding the empty ones; the height they
  // take.
  static float Stack(const std::vector<platform::Handle<EndgameLeaderboardGroup>>& groups);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};
// The reward bracket of a board, whichever board shows it.
using RankRewardLeaderboardGroup = EndgameLeaderboardGroup;

// The reward groups of a board in a scrolling list; shared by the tab and the previous season.
struct EndgameBoardList {
  platform::Handle<platform::ScrollView> scrollRect;
  platform::Handle<platform::GameObject> listContainer;
  std::vector<platform::Handle<EndgameLeaderboardGroup>> groups;
  platform::Handle<PlayerValueLeaderboardRow> currentPlayer;
  bool scrollToPlayerDone = false;

  // One group per prize range but the last (open to every participant); each entry goes to the
  // first range holding its rank, the rest are not shown; empty groups are hidden.
  void InitLeaderboard(const std::vector<PlayerLeaderboardInfo>& entries);
  // Once, when the player's row is in the list: brings it to the top of the view.
  void ScrollToPlayer();
};

class EndgameLeaderboardTab : public platform::Component {
 public:
  EndgameBoardList board;
  platform::Handle<RichTextLabel> prizesText, previousSessionText;
  platform::Handle<platform::Button> prizesButton, previousSessionButton;
  platform::Handle<RichTextLabel> headerRank, headerName, headerStages;
  std::vector<platform::Handle<PlayerValueLeaderboardRow>> nearbyLeaderboardRows;
  platform::Handle<platform::GameObject> nearLeaderboardContainer;

  void Init();
  void InitNearbyLeaderboard();
  void ScrollToPlayer() { board.ScrollToPlayer(); }
  void UpdateTexts();

 protected:
  void OnDestroy() override;

 private:
  void Connect();
  std::vector<platform::Connection> connections_;
};

class EndgameSeasonalArtifactCategoryItem : public platform::Component {
 public:
  platform::Handle<platform::Sprite> mainBg, outlineBg;
  platform::Handle<RichTextLabel> itemCategoryText;
  int seasonalArtifactCategoryID = -1;

  void Init(SeasonalArtifactCategory category);
  void UpdateText();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

class EndgameInfoTab : public platform::Component {
 public:
  platform::Handle<platform::GameObject> activeSeasonGroup, noSeasonGroup;
  platform::Handle<RichTextLabel> endgameSubTitle, monumentsDescText, activeReachStageText,
      nextSeasonHeaderText, noSeasonReachStageText;
  platform::Handle<platform::GameObject> monumentCategoryListHolder;
  bool isNoSeason = false;

  void Init();
  void Refresh();
  void CheckSeasonStart();
  void UpdateTexts();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

class EndgameMilestonesTab : public platform::Component {
 public:
  platform::Handle<MilestonePage> milestonePage;
  platform::Handle<RichTextLabel> milestonesTitle, milestonesDesc;

  void Init();
};

class EndgameMonumentsTab : public platform::Component {
 public:
  platform::Handle<SeasonalArtifactSubPanelScript> subPanel;

  void Init();
};

class EndgamePanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EndgamePanel";
  enum class EndgameTabIndex { Info = 0, Monuments = 1, Milestones = 2, Leaderboard = 3 };

  platform::Handle<TabbedPanelSwitcher> pageSwitcher;
  platform::Handle<platform::Button> infoButton, joinButton;
  platform::Handle<platform::GameObject> joinButtonContainer;
  platform::Handle<RichTextLabel> joinEndgameSeasonText, seasonTimer;
  platform::Handle<platform::GameObject> tabsContainer;
  // Each tab button's holder, in tab order.
  platform::Handle<platform::GameObject> infoTab, monumentsTab, milestonesTab, leaderboardTab;
  platform::Handle<EndgameInfoTab> infoTabContent;
  platform::Handle<EndgameMonumentsTab> monumentsTabContent;
  platform::Handle<EndgameMilestonesTab> milestonesTabContent;
  platform::Handle<EndgameLeaderboardTab> leaderboardTabContent;
  platform::Handle<platform::GameObject> discoverNotification, milestoneCompletedNotification;
  EndgameTabIndex currentTab = EndgameTabIndex::Info;
  std::string currentSeasonTimerString, nextSeasonTimerString;

  void Init(EndgameTabIndex tab);
  // The page a request lands on and which tab buttons show, for a joined or lapsed player.
  static EndgameTabIndex LandingTab(EndgameTabIndex requested, bool joined, bool lapsed);
  void InitTabs(EndgameTabIndex tab);
  void LayOutTabButtons();
  void UpdateNotifications();
  void UpdateTimer();
  void OnLanguageChanged();
  void JoinButtonHandler();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class EndgamePreviousLeaderboardPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EndgamePreviousLeaderboardPanel";

  EndgameBoardList board;
  platform::Handle<RichTextLabel> previousSessionHeader, notParticipatedText;
  platform::Handle<RichTextLabel> headerRank, headerName, headerStages;
  platform::Handle<platform::GameObject> notParticipatedSection, nearLeaderboardContainer;
  platform::Handle<PlayerValueLeaderboardRow> playerInfo;

  void Init();
  void InitPlayerInfo();
  void UpdateTexts();
  void UpdateLanguage(Language language) override;
};

class EndgameInfoPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EndgameInfoPanel";
  // Title and description of: exclusive, infinite, seasonal, monuments.
  std::vector<platform::Handle<RichTextLabel>> labels;

  void Init();
  void UpdateLanguage(Language language) override;
};

class EndgameTutorialPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/EndgameTutorialPanel";
  static constexpr int kPages = 3;
  static constexpr platform::Color DEFAULT_PAGE_COLOR{0.45f, 0.45f, 0.5f, 1};
  static constexpr platform::Color SELECTED_PAGE_COLOR{1, 0.85f, 0.3f, 1};

  platform::Handle<RichTextLabel> buttonText;
  platform::Handle<platform::Button> tutorialButton;
  std::vector<platform::Handle<platform::Sprite>> dots;
  std::vector<platform::Handle<platform::GameObject>> tutorialsPage;
  platform::Handle<RichTextLabel> tutorial1Title, tutorial1Desc, tutorial2Title, tutorial2Desc,
      tutorial3Title;
  // The eight texts of the info panel, on the third page.
  std::vector<platform::Handle<RichTextLabel>> infoLabels;
  int currentPage = 0;

  void Init();
  void UpdatePageIndicator();
  void UpdateButtonText();
  void NextButtonHandler();
  void UpdateTexts();
  void UpdateLanguage(Language language) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection next_;
};

namespace PanelFactory {
EndgamePanel* CreateEndgamePanel(EndgamePanel::EndgameTabIndex tab = EndgamePanel::EndgameTabIndex::Info);
EndgamePreviousLeaderboardPanel* CreateEndgamePreviousLeaderboardPanel();
EndgameInfoPanel* CreateEndgameInfoPanel();
EndgameTutorialPanel* CreateEndgameTutorialPanel();
}  // namespace PanelFactory
