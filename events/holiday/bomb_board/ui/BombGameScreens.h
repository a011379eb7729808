#pragma once
// The bomb board's screens: the board with its tiles, key counter, rewards bar, bomb counter,
// timer and fast mode, and what follows an open (a checkmark, a won board and its rewards, a
// lost board, no keys left); the leaderboard with its prize brackets; the help panel and the
// HUD's event button.
#include <memory>
#include <string>
#include <vector>

#include "events/holiday/bomb_board/BombGameEventModel.h"
#include "events/seasons/ui/EndgamePanel.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "events/seasons/ui/SideBar.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteAnimator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "presentation/ZVtk2dSpriteAnimator.h"
#include "server/ServerResponse.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class PlayerValueLeaderboardRow;

// One tile: closed until a tap spends a key, then a box that opens on a checkmark or a bomb.
// The box and the icon it reveals play frame clips; their steps follow the clips' transition
// frames, sped up by the board's fast mode.
class BombGameTile : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  // The box (clips "TileClosed", "TileOpening", "TileOpened") and its shadow.
  platform::Handle<ZVtk2dSpriteAnimator> icon;
  platform::Handle<platform::Sprite> iconShadow;
  // What the box reveals (clips "Open", "Revealed", "Bomb", "RevealedBomb", "Checkmark0" to
  // "Checkmark2"), in its holder.
  platform::Handle<platform::GameObject> revealedIconHolder;
  platform::Handle<ZVtk2dSpriteAnimator> revealedIcon;
  platform::Handle<platform::ParticleSystem> explosionPs;
  platform::Handle<platform::ParticleSystem> explosionBombPs;
  platform::Handle<platform::ParticleSystem> revealPs;
  int Index = -1;
  BombGameTileState TileState = BombGameTileState::Unrevealed;
  bool isRevealed = false;
  float squashAndStretch = 0.03f;
  float idleAnimDur = 0.6f;

  void Init(int index, BombGameTileState state, bool playSpawnAnimation = false);
  void PlayIdleAnimation();
  void SetState(BombGameTileState state, bool playAnimation = false);
  // The end-of-board reveal: a tile the player opened keeps its look.
  void PlayRevealAnimation(BombGameTileState state);
  // One of the three cheers of a checkmark; the seconds to its transition frame.
  float PlayCheeringAnimation();
  void PlayWinTransition();
  void PlayLoseTransition();
  void OnTapped();
  float AnimationTimeScale() const;
  // The clips of the board's own look.
  static std::shared_ptr<const platform::SpriteAnimationLibrary> TileAnimations();
  static std::shared_ptr<const platform::SpriteAnimationLibrary> RevealedIconAnimations();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void UpdateTimeScale();
  void ResetLook();
  void SetAlpha(float alpha);
  void StopSequences();
  platform::Routine OpenSequence(BombGameTileState state);
  platform::Routine RevealSequence(BombGameTileState state);
  platform::Routine LoseSequence();
  platform::Vector3 revealedIconOriginalPos_{};
  platform::Vector3 revealedIconOriginalScale_{1, 1, 1};
  std::vector<platform::Connection> connections_;
};

// The vault the board stands in: a wall closed by a beam at its top and a floor at its bottom,
// with dust falling from the beam and the glints rising off the floor's gold. The screen stacks
// two, the next one above the current, and slides them down between boards.
class BombGameEventBackground : public platform::Component {
 public:
  platform::Handle<platform::GameObject> topWallsGroup;
  platform::Handle<platform::GameObject> bottomWallsGroup;
  std::vector<platform::Handle<platform::ParticleSystem>> topPSs;
  std::vector<platform::Handle<platform::ParticleSystem>> bottomPSs;

  void ToggleTopWalls(bool shown);
  void ToggleBottomWalls(bool shown);
  void ToggleTopPS(bool playing);
  void ToggleBottomPS(bool playing);
  // One of `size` under `parent`, in the art of `collection`.
  static BombGameEventBackground* Build(platform::GameObject* parent, platform::Vector2 size,
                                        const std::string& collection);
};

class BombGameEventPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/BombGameEvent/BombGameEventPanel";
  static constexpr int kGridRows = 6;
  static constexpr int kGridCols = 6;

  std::vector<platform::Handle<BombGameTile>> tiles;  // row by row, kGridCols a row
  platform::Handle<platform::GameObject> tileRowsHolder;
  // The two backgrounds: the group slides down by its height to bring the next one in.
  platform::Handle<platform::GameObject> backgroundsGroup;
  platform::Handle<platform::GameObject> backgroundHolder;
  platform::Handle<platform::GameObject> nextBackgroundHolder;
  platform::Handle<BombGameEventBackground> currentBg;
  platform::Handle<BombGameEventBackground> nextBg;
  // The backgrounds' window, and so the group's height.
  platform::Vector2 backgroundSize{5.3f, 5.6f};
  platform::Handle<RichTextLabel> eventTimer;
  platform::Handle<RichTextLabel> keysText;
  platform::Handle<RichTextLabel> bombCounterText;
  platform::Handle<RichTextLabel> currentLevelText;
  platform::Handle<RichTextLabel> progressBarText;
  platform::Handle<RichTextLabel> progressBarSubtitleText;
  platform::Handle<RichTextLabel> bannerText;
  platform::Handle<RichTextLabel> currencyPopupText;
  platform::Handle<platform::GameObject> banner;
  platform::Handle<platform::GameObject> currencyPopup;
  platform::Handle<platform::GameObject> eventCompleteGroup;
  // The rewards bar: the safe with the board's number, the fill of checkmarks found, the chest.
  platform::Handle<platform::GameObject> progressBarFill;
  platform::Handle<platform::Sprite> rewardsLeftSprite;
  platform::Handle<platform::Sprite> rewardsRightSprite;
  platform::Handle<platform::Sprite> bombCounterIcon;
  // What a new board's banner shows beside it: the bombs it hides.
  platform::Handle<platform::GameObject> bombCounterPopup;
  platform::Handle<RichTextLabel> bombCounterPopupText;
  platform::Handle<platform::Sprite> bombCounterTile;
  platform::Handle<platform::Sprite> bombCounterBombSprite;
  platform::Handle<platform::Sprite> bombCounterProhibitedSign;
  platform::Handle<platform::ParticleSystem> winParticles;
  platform::Handle<platform::Button> keysButton;
  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::Button> leaderboardButton;
  platform::Handle<platform::Button> fastModeButton;
  platform::Handle<RichTextLabel> fastModeText;
  // Shown exactly while the board plays fast.
  platform::Handle<platform::GameObject> fastModeActiveGroup;
  // Opens the rewards of every board.
  platform::Handle<platform::Button> allRewardButton;
  int inputBlockerId = -1;
  // Boards won while this screen was open, for the scripted player and the tests.
  int boardsWon = 0;

  void Init();
  // A new board's tiles pop up with animate; the first one shown stands at once.
  void CreateGameGrid(bool showPopup, bool animate = false);
  void UpdateRewardsBar(bool includePrevious);
  void UpdateBombCounter();
  void UpdateTimer();
  void UpdateKeys();
  void BoardWonHandler(const ServerResponse& reply);
  void BoardLostHandler();
  void NotEnoughCurrencyHandler();
  void GoToNextBoard();
  void BlockInput();
  void EnableInput();
  // A layout, a win, a loss or the move to the next board is being played.
  bool IsPlayingSequence() const;
  BombGameTile* TryGetTile(int row, int col) const;
  // The board's scale: never below its natural size.
  static float BoardScale(int rows, int cols, float areaWidth, float areaHeight);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The sequences, each its waits divided by the board's animation time scale.
  platform::Routine LayoutSequence(bool showPopup, bool animate);
  platform::Routine RevealSequence(bool won);
  platform::Routine WonSequence(ServerResponse reply);
  platform::Routine LostSequence();
  platform::Routine NextBoardSequence();
  // The start of a layout: the bar and counter, the grid at its own size; the board to lay out,
  // or none when every board is done (the completion then shows).
  const BombGameLevelInfo* BeginLayout();
  void ScaleBoard(const BombGameLevelInfo& level);
  // Shows and places the tile when the board has it, else hides it; whether it is shown.
  bool PlaceTile(int row, int col, const BombGameLevelInfo& level, bool animate);
  void ShowBombPopup();
  void ShowCompletion();
  void BuildBackgrounds();
  void UpdateParticleSpeed();
  float TimeScale() const;
  std::vector<platform::Connection> connections_;
};

// The leaderboard: a scrolling list of the prize brackets, each its header and the rows of the
// players in it (rank, looks, name and title, flag, boards won; a tap opens the profile), the
// player's own row framed, or below the list when it stands outside it.
class BombGameLeaderboardPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/BombGameEvent/BombGameLeaderboardPanel";
  platform::Handle<platform::ScrollView> scrollRect;
  platform::Handle<platform::GameObject> listContainer;
  platform::Handle<RichTextLabel> prizesText;
  platform::Handle<platform::Button> prizesButton;
  platform::Handle<RichTextLabel> headerRank;
  platform::Handle<RichTextLabel> headerName;
  platform::Handle<RichTextLabel> headerStages;
  platform::Handle<platform::GameObject> selfRankGroup;
  platform::Handle<PlayerValueLeaderboardRow> selfRow;
  platform::Handle<platform::GameObject> loadingGroup;
  platform::Handle<platform::GameObject> retryGroup;
  platform::Handle<platform::Button> retryGetLeaderboardButton;
  std::vector<platform::Handle<RankRewardLeaderboardGroup>> groups;
  platform::Handle<PlayerValueLeaderboardRow> currentPlayer;
  bool scrollToPlayerDone = false;

  void RefreshLeaderboard();
  // Shows the board the model holds: the list when it has a row, the retry otherwise.
  void ShowLeaderboard();
  void Init();
  void InitLeaderboard();
  void InitCurrentRank();
  void OnLanguageChanged();
  void ScrollToPlayer();
  // A row filled from an entry: its rank, boards won, looks and whether it is the player's.
  static void InitBombGameLeaderboardListItem(PlayerValueLeaderboardRow& row, const BombGameLeaderboardEntry& entry);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The prize brackets with the event's time left: a row each, its rank caption and the prizes'
// pictures and amounts; the player's own bracket marked.
class BombGamePrizesPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/BombGameEvent/BombGamePrizesPanel";
  platform::Handle<RichTextLabel> seasonTimer;
  std::vector<platform::Handle<EndgameRewardItem>> prizesList;
  std::string timerString;
  void Init();
  void UpdateTimer();
  void OnLanguageChanged();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

class BombGameEventHelpPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/BombGameEvent/BombGameEventHelpPanel";
  platform::Handle<RichTextLabel> body;
  void Init();
};

// The bomb board's button in the event side bar: shown while a prestige event runs for a player
// who prestiged and is not in a challenge run; it fetches the boards, then opens the board.
class BombGameEventButtonScript : public PrescheduledSideBarButtonScript {
 public:
  platform::Handle<platform::Sprite> icon;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> timerText;
  static bool ShouldShowButton();
  void UpdateButton();
  void UpdateTimerText();
  void RunTimer();
  void ButtonHandler();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
BombGameEventPanel* CreateBombGameEventPanel();
BombGameLeaderboardPanel* CreateBombGameLeaderboardPanel();
BombGamePrizesPanel* CreateBombGamePrizesPanel();
BombGameEventHelpPanelScript* CreateBombGameEventHelpPanel();
}  // namespace PanelFactory
