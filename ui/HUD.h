#pragma once
// The play screen's fixed controls over the battlefield, drawn by their own camera: the gold
// counter, the side buttons, the holiday currency counter and the stage-skip splash. Other
// subsystems reach the controls through the one HUD; it lays them out for the screen once, runs
// the buttons whose behaviour is its own, keeps the gold text and the event-currency counter up
// to date and decides when the rating prompt and the announcement button appear. What it needs
// of the subsystems above it comes through HudHooks.
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "ui/HudCamera.h"
#include "ui/IconPulse.h"

namespace platform {
class Camera;
class GameObject;
class Label;
class ParticleSystem;
class RectTransform;
class Sprite;
class SpriteCollection;
}  // namespace platform
class RichTextLabel;
class UIItemSwipe;

class ButtonTrailPS;

class HUD : public Singleton<HUD>, public HudCameraOps {
 public:
  static constexpr float COIN_ICON_GAP = 0.5f;
  // The coin icon moves only when its place changes by more than this, so a text whose width
  // barely changes does not make it jitter.
  static constexpr float kCoinIconMoveThreshold = 0.15f;

  HUD();

  platform::SpriteCollection* hudCollection = nullptr;
  platform::Handle<platform::Camera> HUDCamera;

  platform::Handle<platform::GameObject> topLeftAnchor;
  platform::Handle<platform::GameObject> topAnchor;
  platform::Handle<platform::GameObject> bottomAnchor;
  platform::Handle<platform::GameObject> bottomBarAnchor;

  platform::Handle<RichTextLabel> splashStageAdvanceText;
  platform::Handle<RichTextLabel> stagingText;
  platform::Handle<RichTextLabel> languageText;

  platform::Handle<platform::GameObject> testButton;
  platform::Handle<platform::GameObject> goldButton;
  platform::Handle<platform::GameObject> doomButton;
  platform::Handle<platform::GameObject> resetSkills;
  platform::Handle<platform::GameObject> speedButton;
  platform::Handle<platform::GameObject> castAllButton;

  // The clan and daily-reward buttons' own components belong to their subsystems, which find
  // them on these objects.
  platform::Handle<platform::GameObject> inactiveGoldButton;
  platform::Handle<platform::ParticleSystem> inactiveGoldButtonTrailPS;
  // Circles the inactive-gold button with its trail while the button is out.
  platform::Handle<ButtonTrailPS> inactiveGoldButtonTrail;
  platform::Handle<platform::GameObject> optionsButton;
  platform::Handle<platform::GameObject> clanButton;
  platform::Handle<platform::Label> clanMessagesNumber;
  platform::Handle<platform::GameObject> relicMultStartButton;
  platform::Handle<platform::GameObject> dailyRewardButton;
  platform::Handle<platform::GameObject> eggsButton;
  // The tournament's entry in the event side bar, set when the bar is built.
  platform::Handle<platform::GameObject> tournamentButton;
  // The solo raid tower's button; its behaviour belongs to the raid.
  platform::Handle<platform::GameObject> soloRaidButton;
  platform::Handle<platform::GameObject> announcementButton;
  platform::Handle<platform::GameObject> announcementBG;
  platform::Handle<platform::Label> announcementCount;
  platform::Handle<platform::GameObject> reconnectButton;
  platform::Handle<RichTextLabel> reconnectButtonText;
  platform::Handle<platform::GameObject> reconnectLoadingSpinner;
  platform::Handle<platform::GameObject> scheduledBonusButton;
  platform::Handle<UIItemSwipe> bundleOfferButton;

  platform::Handle<platform::GameObject> coinCounterGO;
  platform::Handle<platform::GameObject> coinDisplayHolder;
  platform::Handle<RichTextLabel> coinText;
  platform::Handle<platform::Label> coinTextMeshRenderer;

  platform::Handle<platform::GameObject> eventCurrencyCounterButton;
  platform::Handle<platform::Sprite> eventCurrencySprite;
  platform::Handle<platform::Label> eventCurrencyText;
  bool isEventCurrencyCounterShowing = false;
  float displayEventCurrency = 0;

  platform::Handle<platform::GameObject> activeSkillButtonsGO;
  platform::Handle<platform::GameObject> fairyRewardBarLayoutGroupGO;

  platform::Event<platform::Vector3> CoinIconPosChangedDelegate;
  platform::Event<bool> InactiveGoldButtonMovedDelegate;

  bool isRateGamePanelOpened = false;
  // The rating prompt's record: whether the player rated the game and in which version (saved
  // among the player's entries), and the stages of this run still to prompt at.
  bool hasRatedGame = false;
  std::string ratedGameVersion;
  std::vector<int> rateGameStages;
  // Whether the rating was given in this major version, or this minor one or a later one.
  bool HasRatedCurrentGameVersion() const;
  int hudLayer = -1;

  // (camera width, 2 x orthographic size) of the HUD camera.
  platform::Vector2 GetCameraSize() const;
  // The layer named "HUD", looked up once.
  int HudLayer();
  platform::RectTransform* HUDRectTransform() const;
  platform::SpriteCollection* HUDCollection() const { return hudCollection; }

  void ShowInactiveGoldButton(bool showButton);
  void ShowEventCurrencyCounter(bool isShow, float timeToHide);
  void AddEventCurrencyCounter(float amountToAdd);
  void ShowReconnectButton();
  void HideReconnectButton();
  void ShowAnnouncementButton(bool iShow);
  // The drop types live with the rewards above the interface; the HUD only needs to know
  // whether the drop was the holiday currency (its counter's icon) or anything else (the coin).
  void PulseResourceSprite(bool holidayCurrency);
  void UpdateCoinPosByText();
  void UpdateButtonSpriteScale(platform::GameObject* element);
  void ChangeSpriteScale(platform::GameObject* element, float scale);
  void ChangeSlicedSpriteScale(platform::GameObject* element, float scale);
  void HUDResizeAndRepos();
  // The expanded list area reaches up to the top strip: the gold counter stands in that strip
  // meanwhile, so it covers no header of the list; back at its place when the area is normal.
  void SetListAreaExpanded(bool expanded);
  // The HUD's box for a camera: the view's effective height, and its width up to the tablet's,
  // so that on wider screens the side buttons stay in the column the layout was made for.
  static platform::Vector2 BoxSize(const platform::Camera* camera);
  // Lays the play screen out again for the screen's present size: the cameras, the HUD's box,
  // the layout pass and every sliding element's place. The HUD runs it when the size changes.
  void FitToScreen();

  // The handlers of the buttons the HUD runs itself; the scene's buttons call these.
  void InactiveGoldButtonHandler();
  void OptionsButtonHandler();
  void AnnouncementButtonHandler();
  void ScheduledBonusButtonHandler();
  void ReconnectButtonHandler();

  // The game-loaded, gold, stage, splash, announcement and clan-tutorial handling.
  void OnGameLoaded();
  void OnGoldChanged(const ZVDouble& gold);
  void OnStageChanged();
  void OnSplashStageAdvance(int stagesSkipped);
  void OnAnnouncementInfoUpdated();
  void OnClanTutorialCompleted();
  void RefreshLanguage();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  IconPulse coinPulse_, eventCurrencyPulse_;
  void WireButton(platform::GameObject* button, const char* sound, void (HUD::*handler)());
  void CheckRateGamePrompt();
  void SetEventCurrencyText();
  platform::Routine ShowGoldNextFrame();
  platform::Routine HideEventCurrencyCounterAfter(float seconds);

  std::vector<SlotFill> hookFills_;
  std::vector<platform::Connection> connections_;
  platform::RoutineHandle eventCurrencyHide_;
  // The screen size the layout pass last ran for.
  int laidOutWidth_ = 0;
  int laidOutHeight_ = 0;
  // The scene's 9:16 places, which the layout pass interpolates from; kept at its first run, so
  // that a pass after a resize starts from them again instead of from its own result.
  struct PhonePlaces {
    bool kept = false;
    float clanX = 0;
    float counterY = 0;
    std::vector<platform::Vector2> slideY;  // each slide record's (in, out) y
  };
  PhonePlaces phone_;
  bool listAreaExpanded_ = false;
  void PlaceCoinCounter();
};
