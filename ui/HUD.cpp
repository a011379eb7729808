/*
 * Runs the overlay above the battle: the coin counter, the side buttons, the event currency
 * counter and the reconnect and rating prompts. Awake wires the buttons and subscribes to gold,
 * stage, language and announcement signals, and the game-loaded step then fills the texts from
 * current values. Start lays the elements out, and Update repeats the layout when the camera's
 * pixel size changes. Positions from the first layout are kept as the phone's and are the base of
 * later ones. Requests to other subsystems go through HudHooks, while HudLayout's slots lead back
 * here until OnDestroy empties them.
 */
#include "ui/HUD.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "presentation/LoopingEffects.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "ui/HudHooks.h"
#include "ui/HudLayout.h"
#include "ui/PanelModel.h"
#include "ui/PlayfieldLayout.h"
#include "ui/RichTextLabel.h"
#include "ui/UIItemSwipe.h"
#include "ui/UILocationInfo.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using platform::Handle;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr char kLog[] = "HUD";
constexpr char kSoundEffects[] = "SoundEffects";

void PlaySound(const char* sound) { UiAudio::Get().playSound(sound, kSoundEffects, 1); }

// Keeps the slide sounds quiet while elements are put in place during loading.
bool GameLoaded() { return LoadChain::Reached(LoadStep::GameLoaded); }

// "major.minor[.build[.revision]]"; false for anything else.
bool ParseVersion(const std::string& text, int& major, int& minor) {
  int parts[4] = {0, 0, 0, 0};
  size_t start = 0;
  int count = 0;
  bool ended = false;
  while (count < 4 && !ended) {
    size_t dot = text.find('.', start);
    std::string field =
        text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Nine digits at most keep std::stoi within int: 999999999 fits, while a ten-digit field might
    // overflow and throw. An empty field, as in "1..2" or "1.2.", is refused here too.
    if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos ||
        field.size() > 9) {
      return false;
    }
    parts[count++] = std::stoi(field);
    ended = dot == std::string::npos;
    // After the last field `dot` is npos and this wraps to 0, which does no harm because `ended`
    // stops the loop.
    start = dot + 1;
  }
  if (count < 2 || !ended) return false;
  major = parts[0];
  minor = parts[1];
  return true;
}

// Every camera computation of the interface measures the HUD's camera while there is a HUD.
const bool kHudCameraProvided = [] {
  // The provider looks the HUD up on every call, so it gives null before one exists and after it
  // is gone. It is installed during static initialization, and the constructor mentions the
  // constant as a use of it.
  ZVTool::SetHudCameraProvider([]() -> platform::Camera* {
    HUD* hud = HUD::instance();
    return hud ? hud->HUDCamera.Get() : nullptr;
  });
  return true;
}();

// The splash of skipped stages rises and fades over the stage display.
constexpr Vector3 kSplashFrom{-0.035f, 0.008f, -2};
constexpr Vector3 kSplashTo{-0.035f, 0.128f, -2};

// One height serves both ends of a button's slide, as on a tablet the button moves in and out
// along the same line.
struct SlideTabletY {
  Handle<GameObject> HUD::*button;
  float tabletY;
};
// Where the side buttons sit on a 3:4 screen; the scene's records hold the 9:16 places.
constexpr SlideTabletY kTabletSlides[] = {
    {&HUD::scheduledBonusButton, -3.5f}, {&HUD::dailyRewardButton, -6.0f},
    {&HUD::inactiveGoldButton, -3.5f},   {&HUD::eggsButton, -11.0f},
    {&HUD::announcementButton, -13.1f},  {&HUD::relicMultStartButton, -16.6f},
};

}  // namespace

// A warning, not an error: the call simply has no effect until something handles it.
void HudHooks::Missing(const char* what) {
  platform::LogWarning(kLog, std::string("Nothing in this game handles ") + what + " yet");
}

// The slots are filled at construction, so layout code can ask for the HUD before Awake has run.
// Each lambda holds `this`, which is why the fills are kept and released in OnDestroy.
HUD::HUD() {
  (void)kHudCameraProvided;
  hookFills_.push_back(FillSlot(&HudLayout::hud, [this] { return gameObject(); }));
  hookFills_.push_back(FillSlot(&HudLayout::hudCameraOrthographicSize, [this] {
    return GetCameraOrthographicSize(HUDCamera.Get());
  }));
  hookFills_.push_back(FillSlot(&HudLayout::hudTopAnchorLocalY, [this] {
    GameObject* top = topAnchor.Get();
    // Without a top anchor the value comes from a freshly made HudLayout, whose slots still hold
    // their defaults. Asking the shared one would call this lambda again.
    return top ? top->transform()->localPosition().y : HudLayout{}.hudTopAnchorLocalY();
  }));
  hookFills_.push_back(FillSlot(&HudLayout::bottomAnchor, [this] { return bottomAnchor.Get(); }));
  hookFills_.push_back(
      FillSlot(&HudLayout::listAreaExpanded, [this](bool expanded) { SetListAreaExpanded(expanded); }));
}

// The orthographic size is half the visible height, hence the doubling. Without a camera the
// height is 0.
Vector2 HUD::GetCameraSize() const {
  const platform::Camera* camera = HUDCamera.Get();
  return {GetCameraWidth(camera), camera ? 2 * camera->orthographicSize : 0};
}

int HUD::HudLayer() {
  // -1 marks a layer not looked up yet; once found, the number is kept for later calls.
  if (hudLayer == -1) hudLayer = platform::LayerMask::NameToLayer("HUD");
  return hudLayer;
}

platform::RectTransform* HUD::HUDRectTransform() const {
  return GetComponent<platform::RectTransform>();
}

// Connects everything but shows no values yet, because the game's data may not be loaded;
// OnGameLoaded does the first filling.
void HUD::Awake() {
  for (Handle<GameObject>* dev :
       {&testButton, &goldButton, &doomButton, &resetSkills, &speedButton, &castAllButton}) {
    if (GameObject* go = dev->Get()) go->SetActive(false);
  }
  if (RichTextLabel* text = languageText.Get()) text->gameObject()->SetActive(false);
  if (RichTextLabel* text = stagingText.Get()) text->gameObject()->SetActive(false);
  isRateGamePanelOpened = false;

  WireButton(inactiveGoldButton.Get(), "Sparkle", &HUD::InactiveGoldButtonHandler);
  WireButton(optionsButton.Get(), "TapButton1", &HUD::OptionsButtonHandler);
  WireButton(announcementButton.Get(), "TapButton1", &HUD::AnnouncementButtonHandler);
  WireButton(scheduledBonusButton.Get(), "TapButton1", &HUD::ScheduledBonusButtonHandler);
  WireButton(reconnectButton.Get(), "TapButton1", &HUD::ReconnectButtonHandler);

  HudHooks& hooks = HudHooks::Get();
  // Each subscription captures `this`, so its connection is stored and dropped in OnDestroy. A new
  // one must be stored the same way, or it would call into a destroyed HUD.
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { OnGameLoaded(); }));
  connections_.push_back(
      hooks.connectGoldChanged([this](const ZVDouble& gold) { OnGoldChanged(gold); }));
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language) { RefreshLanguage(); }));
  }
  connections_.push_back(GameEvents::StageChanged().Connect([this](int) { OnStageChanged(); }));
  connections_.push_back(
      hooks.connectSplashStageAdvance([this](int skipped) { OnSplashStageAdvance(skipped); }));
  connections_.push_back(hooks.connectClanTutorialCompleted([this] { OnClanTutorialCompleted(); }));
  connections_.push_back(
      hooks.connectAnnouncementInfoUpdated([this] { OnAnnouncementInfoUpdated(); }));
  connections_.push_back(hooks.connectSkillTreeReset([this] { UpdateCoinPosByText(); }));

  if (GameObject* button = announcementButton.Get()) {
    button->SetActive(!ZVConst::IsInChallengeMode());
  }
}

void HUD::Start() { HUDResizeAndRepos(); }

// The connections go first so that no signal arrives during the rest of the teardown. The pulses
// are replaced by empty ones and the pending hide is stopped, since both refer to objects of this
// HUD.
void HUD::OnDestroy() {
  connections_.clear();
  coinPulse_ = {};
  eventCurrencyPulse_ = {};
  StopRoutine(eventCurrencyHide_);
  hookFills_.clear();
}

// A button missing from the scene is accepted silently, while one without a Button component is
// logged, since it would be visible but dead.
void HUD::WireButton(GameObject* button, const char* sound, void (HUD::*handler)()) {
  if (button == nullptr) return;
  auto* item = button->GetComponent<platform::Button>();
  if (item == nullptr) {
    platform::LogError(kLog, button->name() + " has no button to press");
    return;
  }
  connections_.push_back(item->onClick.Connect([this, sound, handler] {
    PlaySound(sound);
    (this->*handler)();
  }));
}

// --- buttons ---------------------------------------------------------------------------------

void HUD::InactiveGoldButtonHandler() { HudHooks::Get().collectInactiveGold(); }

void HUD::OptionsButtonHandler() {
  HudHooks& hooks = HudHooks::Get();
  if (ZVConst::IsInChallengeMode()) {
    hooks.createATOptionsPanel();
  } else {
    hooks.createOptionsPanel();
  }
}

void HUD::AnnouncementButtonHandler() { HudHooks::Get().createAnnouncementPanel(); }

void HUD::ScheduledBonusButtonHandler() {
  HudHooks& hooks = HudHooks::Get();
  // An empty optional means that there is no panel to open for the event, and the player gets an
  // alert, or the log an error when no panel manager exists.
  if (std::optional<std::string> panel = hooks.scheduledBonusPanelResource()) {
    hooks.createScheduledBonusEventPanel(*panel);
    return;
  }
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel("ERROR", "SCHEDULED_EVENT_MISSING_DATA");
  } else {
    platform::LogError(kLog, "SCHEDULED_EVENT_MISSING_DATA (no panel manager to show it)");
  }
}

// The spinner starts at the press, and a failure stops it so the player can try again. No success
// callback is given; HideReconnectButton also stops the spinner when the button leaves.
void HUD::ReconnectButtonHandler() {
  if (GameObject* spinner = reconnectLoadingSpinner.Get()) spinner->SetActive(true);
  // The failure may arrive after the HUD is gone, so the callback holds a handle and not `this`.
  Handle<HUD> self(this);
  auto onFail = [self] {
    HUD* hud = self.Get();
    if (hud == nullptr) return;
    if (GameObject* spinner = hud->reconnectLoadingSpinner.Get()) spinner->SetActive(false);
  };
  HudHooks& hooks = HudHooks::Get();
  if (ZVConst::IsInChallengeMode()) {
    hooks.submitChallengeScore(true, true, {}, onFail);
  } else {
    hooks.updateTournamentProgress(true, true, {}, onFail);
  }
}

// --- game load, language, gold ---------------------------------------------------------------

void HUD::OnGameLoaded() {
  // Only stages still ahead are queued. With popup stages 20, 50 and 80 and a best stage of 50,
  // just 80 remains, so loading does not ask for the stages already passed.
  const int reached = GameFacts::Get().maxStageReached();
  for (int stage : ServerVarsModel::rateGamePopupStages) {
    if (stage > reached) rateGameStages.push_back(stage);
  }
  // The values may have changed before the load step was reached, so the three handlers are called
  // once by hand. The queue above has to be ready first, because OnStageChanged checks it.
  RefreshLanguage();
  OnGoldChanged(HudHooks::Get().gold());
  OnStageChanged();
  StartRoutine(ShowGoldNextFrame());
}

platform::Routine HUD::ShowGoldNextFrame() {
  // Shows the gold a second time one frame later, which also measures the counter's text and
  // places the coin icon again.
  co_await platform::NextFrame{};
  OnGoldChanged(HudHooks::Get().gold());
}

void HUD::RefreshLanguage() {
  RichTextLabel* text = reconnectButtonText.Get();
  if (text == nullptr) return;
  if (LocalizationModel::instance != nullptr) LocalizationModel::instance->SetFont(text);
  text->SetText(LocalizationModel::GetLocalizedString("RECONNECT"));
}

void HUD::OnGoldChanged(const ZVDouble& gold) {
  RichTextLabel* text = coinText.Get();
  if (text == nullptr) return;
  // Rounded down before formatting, so 99.9 counts as 99 and the counter does not promise a coin
  // the player lacks.
  text->SetText(ZVTool::ShowDoubleInShortString(ZVDouble::Floor(gold), false));
  UpdateCoinPosByText();
}

// Keeps the coin icon to the left of the number as its width changes. The text is taken as centred
// on its position, so half its width leads to its left edge.
void HUD::UpdateCoinPosByText() {
  if (HudHooks::Get().isGoldGunUnlocked()) return;  // the talent's own display takes the icon
  RichTextLabel* text = coinText.Get();
  GameObject* icon = coinDisplayHolder.Get();
  if (text == nullptr || icon == nullptr) return;
  platform::Label* rendered = coinTextMeshRenderer.Get();
  if (rendered == nullptr) rendered = text->label();
  // The width in the counter's own units, the space both local positions are in.
  float width = rendered->textBounds().x * rendered->transform()->localScale().x;
  // With the text at x 0, bounds of 3 and a scale of 0.5, the width is 1.5 and the icon goes to
  // -0.75 less the gap.
  float newX = text->transform()->localPosition().x - width / 2 - COIN_ICON_GAP;
  Vector3 place = icon->transform()->localPosition();
  // Tiny changes of width are ignored, so the icon does not tremble while gold ticks up and the
  // delegate is not invoked for them.
  if (std::abs(newX - place.x) <= kCoinIconMoveThreshold) return;
  icon->transform()->SetLocalPosition({newX, place.y, place.z});
  // Listeners get the world position, unlike the local one set above, and are told after the move.
  CoinIconPosChangedDelegate.Invoke(icon->transform()->position());
}

// --- stages, rating, announcements, clan -----------------------------------------------------

void HUD::OnStageChanged() {
  HudHooks& hooks = HudHooks::Get();
  const int stage = GameFacts::Get().currentStage();
  std::string font = hooks.stageFont(stage);
  // An empty font name means no font for this stage, and the counter keeps the one it has.
  if (RichTextLabel* text = coinText.Get(); text != nullptr && !font.empty()) {
    text->SetFontAsset(font);
  }
  if (RichTextLabel* splash = splashStageAdvanceText.Get()) splash->SetText("");
  hooks.startDailyRewardTimer();
  // Slides the button in at the first arrival on the unlocking stage. If that is 30, a best stage
  // of 30 passes; a player back on 30 with a best of 80 does not, as later changes come through
  // OnAnnouncementInfoUpdated.
  if (stage == ServerVarsModel::unlockStageAnnouncement &&
      GameFacts::Get().maxStageReached() == stage &&
      hooks.announcementNotificationCount() > 0) {
    ShowAnnouncementButton(true);
  }
  CheckRateGamePrompt();
}

// Asks for a rating when the best stage passes one or more queued stages, unless the player has
// rated, a prompt is open, a challenge runs or the best stage has reached the limit.
void HUD::CheckRateGamePrompt() {
  HudHooks& hooks = HudHooks::Get();
  if (hasRatedGame || isRateGamePanelOpened || ZVConst::IsInChallengeMode()) return;
  int highest = GameFacts::Get().maxStageReached();
  if (highest >= ServerVarsModel::noMoreRateGameAfterStage) return;
  const size_t before = rateGameStages.size();
  // Passed stages are removed together, so a jump from 15 to 55 over stages 20 and 50 leads to one
  // prompt, not two. They stay removed even if the panel could not be created.
  std::erase_if(rateGameStages, [highest](int stage) { return stage <= highest; });
  if (rateGameStages.size() == before) return;
  isRateGamePanelOpened = true;
  // Without a panel nothing will close and clear the flag, so it must not stay set.
  if (!hooks.createRateGamePanel()) isRateGamePanelOpened = false;
}

// True when the rated version is at least the running one by major and minor number. A rating for
// 5.3.1 still counts in 5.3.9 but not in 5.4, and 4.9 does not count in 5.0, because the major
// number decides first. An empty text means no rating and is not logged, while a malformed one is
// logged and counts as not rated.
bool HUD::HasRatedCurrentGameVersion() const {
  if (ratedGameVersion.empty()) return false;
  int ratedMajor = 0, ratedMinor = 0, runningMajor = 0, runningMinor = 0;
  const std::string running = ServerRequestIdentity::Get().appVersion();
  if (!ParseVersion(ratedGameVersion, ratedMajor, ratedMinor) ||
      !ParseVersion(running, runningMajor, runningMinor)) {
    platform::LogError(kLog, "Version numbers may be incorrectly formatted.\n'" + ratedGameVersion +
                                 "' / '" + running + "'");
    return false;
  }
  if (ratedMajor != runningMajor) return ratedMajor > runningMajor;
  return ratedMinor >= runningMinor;
}

// With nothing to announce, the badge is hidden and the button slides out; otherwise the count is
// written and the button is asked in.
void HUD::OnAnnouncementInfoUpdated() {
  int n = HudHooks::Get().announcementNotificationCount();
  GameObject* badge = announcementBG.Get();
  if (n < 1) {
    if (badge) badge->SetActive(false);
    ShowAnnouncementButton(false);
    return;
  }
  if (badge) badge->SetActive(true);
  if (platform::Label* count = announcementCount.Get()) count->SetText(std::to_string(n));
  ShowAnnouncementButton(true);
}

void HUD::ShowAnnouncementButton(bool iShow) {
  // The best stage is tested, not the current one, so the button stays available after the player
  // starts over from a low stage. A request to hide passes whatever the stage.
  bool in =
      iShow && GameFacts::Get().maxStageReached() >= ServerVarsModel::unlockStageAnnouncement;
  ZVTool::MoveUI(announcementButton.Get(), in, true);
}

void HUD::OnClanTutorialCompleted() {
  if (ZVConst::IsInChallengeMode()) return;
  if (GameObject* button = clanButton.Get()) button->SetActive(true);
}

// Shows "+5" for five skipped stages, using the font of the current stage when it has one.
void HUD::OnSplashStageAdvance(int stagesSkipped) {
  RichTextLabel* splash = splashStageAdvanceText.Get();
  if (splash == nullptr) return;
  std::string font = HudHooks::Get().stageFont(GameFacts::Get().currentStage());
  if (!font.empty()) splash->SetFontAsset(font);
  splash->SetText("+" + std::to_string(stagesSkipped));
  platform::Label* label = splash->label();
  // An earlier splash has faded this label to full transparency, so its colour is restored before
  // the text is shown again.
  label->SetColor(platform::Color::White());
  GameObject* go = splash->gameObject();
  // The text rises by 0.12 units, from 0.008 to 0.128. The two times given here add up to 1.3, as
  // do those of the fade below.
  ZVTool::MoveLocal(go, kSplashFrom, kSplashTo, 1.1f, 0.2f, platform::Ease::Linear);
  ZVTool::Fade(go, platform::Color::White(), platform::Color{1, 1, 1, 0}, 0.5f, 0.8f);
}

// --- inactive gold, event currency, reconnect ------------------------------------------------

void HUD::ShowInactiveGoldButton(bool showButton) {
  GameObject* button = inactiveGoldButton.Get();
  if (button == nullptr) return;
  Handle<HUD> self(this);
  // When hiding, the effects stop before the slide so they do not trail behind the leaving button.
  // When showing, they wait for the arrival callback.
  if (!showButton) {
    if (platform::ParticleSystem* trail = inactiveGoldButtonTrailPS.Get()) trail->Stop(true);
    if (ButtonTrailPS* circling = inactiveGoldButtonTrail.Get()) circling->SetTrailIsRotating(false);
  }
  // The callback runs from the slide, when the HUD may already be destroyed, so it goes through
  // the handle. It sets the effects to the final state and then tells listeners in which direction
  // the button moved.
  ZVTool::MoveUI(button, showButton, true, {}, [self, showButton] {
    HUD* hud = self.Get();
    if (hud == nullptr) return;
    if (ButtonTrailPS* circling = hud->inactiveGoldButtonTrail.Get()) {
      circling->SetTrailIsRotating(showButton);
    }
    if (platform::ParticleSystem* trail = hud->inactiveGoldButtonTrailPS.Get()) {
      if (showButton) {
        trail->Play();
      } else {
        trail->Stop(true);
      }
    }
    hud->InactiveGoldButtonMovedDelegate.Invoke(showButton);
  });
  if (GameLoaded()) PlaySound("MagicSlice1");
}

// Showing a counter that is already out does not slide it, play the sound or reload the amount. It
// can still renew the hiding timer, and a time of 0 or less leaves the timer alone.
void HUD::ShowEventCurrencyCounter(bool isShow, float timeToHide) {
  GameObject* counter = eventCurrencyCounterButton.Get();
  if (!isShow) {
    isEventCurrencyCounterShowing = false;
    ZVTool::MoveUI(counter, false, true);
    if (GameLoaded()) PlaySound("MagicSlice1");
  } else if (!isEventCurrencyCounterShowing) {
    ZVTool::MoveUI(counter, true, true);
    if (GameLoaded()) PlaySound("MagicSlice1");
    isEventCurrencyCounterShowing = true;
    // The displayed amount starts from the collected total and afterwards moves by
    // AddEventCurrencyCounter, so it can lag behind the real one while rewards fly in.
    displayEventCurrency = static_cast<float>(HudHooks::Get().holidayCollectedCurrency());
    SetEventCurrencyText();
    if (auto icon = HudHooks::Get().loadEventCurrencyIcon()) {
      if (platform::Sprite* sprite = eventCurrencySprite.Get()) {
        ZVTool::ChangeSprite(sprite, platform::SpriteCollection::Get(icon->collection),
                             icon->spriteName);
        float s = icon->counterSpriteScale;
        sprite->scale = {s, s, s};
      }
    }
  }
  if (timeToHide > 0) {
    // The running timer is replaced, not added to. Shown for 3 seconds and again for 3 seconds
    // after 2 have passed, the counter hides 5 seconds after the first call.
    StopRoutine(eventCurrencyHide_);
    eventCurrencyHide_ = StartRoutine(HideEventCurrencyCounterAfter(timeToHide));
  }
}

platform::Routine HUD::HideEventCurrencyCounterAfter(float seconds) {
  co_await platform::WaitForSeconds{seconds};
  // The handle is emptied because this routine is about to end, and a later call should not try to
  // stop it. The -1 below starts no new timer.
  eventCurrencyHide_ = {};
  ShowEventCurrencyCounter(false, -1);
}

void HUD::AddEventCurrencyCounter(float amountToAdd) {
  float collected = static_cast<float>(HudHooks::Get().holidayCollectedCurrency());
  // The display cannot pass what was really collected: 8 shown plus 5 with 10 collected gives 10.
  // Raising a negative total to 0 keeps the upper bound from falling below the lower one, which
  // std::clamp does not allow.
  displayEventCurrency = std::clamp(displayEventCurrency + amountToAdd, 0.0f,
                                    std::max(collected, 0.0f));
  SetEventCurrencyText();
}

void HUD::SetEventCurrencyText() {
  platform::Label* text = eventCurrencyText.Get();
  if (text == nullptr) return;
  // Halves go to the even neighbour (2.5 shows 2, 3.5 shows 4): the default rounding mode.
  long long shown = std::llrint(static_cast<double>(displayEventCurrency));
  text->SetText(std::to_string(shown));
}

void HUD::ShowReconnectButton() {
  ZVTool::MoveUI(reconnectButton.Get(), true, true);
  if (GameLoaded()) PlaySound("MagicSlice1");
}

void HUD::HideReconnectButton() {
  ZVTool::MoveUI(reconnectButton.Get(), false, true);
  if (GameLoaded()) PlaySound("MagicSlice1");
  // Covers the successful reconnect, for which ReconnectButtonHandler passes no callback of its
  // own.
  if (GameObject* spinner = reconnectLoadingSpinner.Get()) spinner->SetActive(false);
}

// --- pulses ----------------------------------------------------------------------------------

void HUD::PulseResourceSprite(bool holidayCurrency) {
  // Picks the icon and only requests the pulse; Update advances it. The two currencies have
  // separate pulses, so one does not cut the other short.
  GameObject* icon = nullptr;
  if (holidayCurrency) {
    if (platform::Sprite* sprite = eventCurrencySprite.Get()) icon = sprite->gameObject();
  } else {
    icon = coinDisplayHolder.Get();
  }
  if (icon == nullptr) return;
  (holidayCurrency ? eventCurrencyPulse_ : coinPulse_).Request(icon);
}

// One time value drives both pulses in a frame. The size test costs little and stays false until
// the screen changes, because HUDResizeAndRepos records the size it laid out for.
void HUD::Update() {
  const double now = platform::Time::timeAsDouble();
  coinPulse_.Step(now);
  eventCurrencyPulse_.Step(now);
  // A window resized, or a tablet's screen after a phone's: the layout follows.
  if (const platform::Camera* camera = HUDCamera.Get();
      camera != nullptr &&
      (camera->pixelWidth() != laidOutWidth_ || camera->pixelHeight() != laidOutHeight_)) {
    FitToScreen();
  }
}

// --- layout ----------------------------------------------------------------------------------

void HUD::UpdateButtonSpriteScale(GameObject* element) {
  ChangeSpriteScale(element, ZVTool::ConvertBaseOnAspect(1, 0.8f));
}

namespace {

// Scales the sprite itself, not its transform. The caller states whether the sprite is sliced, and
// a wrong kind is logged and left alone; a null element is skipped without a message.
void ScaleSpriteOf(GameObject* element, float scale, bool sliced) {
  if (element == nullptr) return;
  auto* sprite = element->GetComponent<platform::Sprite>();
  if (sprite == nullptr || (sprite->type == platform::SpriteType::Sliced) != sliced) {
    platform::LogError(kLog, element->name() + (sliced ? " has no sliced sprite to scale"
                                                       : " has no sprite to scale"));
    return;
  }
  sprite->scale = {scale, scale, scale};
}

}  // namespace

void HUD::ChangeSpriteScale(GameObject* element, float scale) {
  ScaleSpriteOf(element, scale, false);
}

void HUD::ChangeSlicedSpriteScale(GameObject* element, float scale) {
  ScaleSpriteOf(element, scale, true);
}

// Gives the HUD's rectangle in world units. Writing the tests as "not greater than 0" also catches
// NaN. Without a usable camera the result is 10.8 by 19.2, a 9:16 box.
Vector2 HUD::BoxSize(const platform::Camera* camera) {
  float halfHeight = GetCameraOrthographicSize(camera);
  float width = 2 * halfHeight * GetClampedAspect(camera);
  if (!(width > 0)) width = 10.8f;
  if (!(halfHeight > 0)) halfHeight = 9.6f;
  return {width, 2 * halfHeight};
}

// Repeats the whole layout for a new screen size. The cameras are resized before the box is
// measured from one of them, and the slide records are updated before the elements are placed by
// them.
void HUD::FitToScreen() {
  ZVTool::ResizeAllCameras();
  const Vector2 box = BoxSize(HUDCamera.Get());
  if (platform::RectTransform* rect = HUDRectTransform()) rect->sizeDelta = box;
  if (GameObject* top = topAnchor.Get()) {
    // The side buttons' frame: the HUD's width by its one-unit band.
    if (auto* band = top->GetComponent<platform::BoxCollider2D>()) band->size.x = box.x;
  }
  HUDResizeAndRepos();
  // Parents come before their children, whose places hang from them.
  for (UILocationInfo* place : gameObject()->GetComponentsInChildren<UILocationInfo>(true)) {
    // A slide still running would go on towards its old place, so it is stopped before the element
    // is put at the new one.
    ZVTool::StopAnimation(place->gameObject(), false);
    place->Reposition();
  }
}

// Before the first layout the phone height of the counter is unknown, so the wish is only
// remembered; HUDResizeAndRepos places the counter by it later.
void HUD::SetListAreaExpanded(bool expanded) {
  listAreaExpanded_ = expanded;
  if (phone_.kept) PlaceCoinCounter();
}

void HUD::PlaceCoinCounter() {
  GameObject* counter = coinCounterGO.Get();
  if (counter == nullptr) return;
  // The strip the expanded list leaves at the top, 1.1 high, holds the counter's middle.
  constexpr float kTopStripMiddle = -0.55f;
  ZVTool::SetLocalPositionY(counter, listAreaExpanded_
                                         ? kTopStripMiddle
                                         : ZVTool::ConvertBaseOnAspect(phone_.counterY, -2.33f));
}

// Sets scales and positions for the current aspect. It can be repeated safely for its values,
// since each is worked out from the kept phone values and not from the last result.
void HUD::HUDResizeAndRepos() {
  if (const platform::Camera* camera = HUDCamera.Get()) {
    laidOutWidth_ = camera->pixelWidth();
    laidOutHeight_ = camera->pixelHeight();
  }
  // Runs on the first layout only. Later passes overwrite these very fields, so reading them again
  // after a tablet layout would take, say, -3.5 for the phone's height and lose the real one.
  if (!phone_.kept) {
    phone_.kept = true;
    if (GameObject* clan = clanButton.Get()) phone_.clanX = clan->transform()->localPosition().x;
    if (GameObject* counter = coinCounterGO.Get()) {
      phone_.counterY = counter->transform()->localPosition().y;
    }
    for (const SlideTabletY& slide : kTabletSlides) {
      GameObject* button = (this->*slide.button).Get();
      auto* info = button ? button->GetComponent<UILocationInfo>() : nullptr;
      // An entry is added even for a missing button, so that index i below means the same button
      // in both lists.
      phone_.slideY.push_back(info ? Vector2{info->Pos_IN.y, info->Pos_OUT.y} : Vector2{});
    }
  }
  // Full size on a phone, down to 0.8 on a tablet.
  float s = ZVTool::ConvertBaseOnAspect(1, 0.8f);
  GameObject* scaled[] = {reconnectButton.Get(),
                          bundleOfferButton ? bundleOfferButton->gameObject() : nullptr,
                          coinCounterGO.Get()};
  // These are scaled through their transform, which takes their children along; the buttons below
  // have only their own sprite scaled.
  for (GameObject* go : scaled) {
    if (go) go->transform()->SetLocalScale({s, s, s});
  }
  for (GameObject* go : {optionsButton.Get(), clanButton.Get(), announcementButton.Get(),
                         dailyRewardButton.Get(), inactiveGoldButton.Get(), eggsButton.Get()}) {
    ChangeSpriteScale(go, s);
  }
  HudHooks::Get().scaleRelicMultiplierButton(relicMultStartButton.Get(), s);

  if (GameObject* bar = fairyRewardBarLayoutGroupGO.Get()) {
    // Half the camera's height is its upper edge, and the ground's top is added to it as an
    // offset.
    ZVTool::SetLocalPositionY(
        bar, GetCameraOrthographicSize(HUDCamera.Get()) + PlayfieldLayout::Get().groundTop());
  }
  if (GameObject* clan = clanButton.Get()) {
    ZVTool::SetLocalPositionX(clan, ZVTool::ConvertBaseOnAspect(phone_.clanX, 1.634f));
  }
  PlaceCoinCounter();
  for (size_t i = 0; i < std::size(kTabletSlides); ++i) {
    const SlideTabletY& slide = kTabletSlides[i];
    GameObject* button = (this->*slide.button).Get();
    if (button == nullptr) continue;
    auto* info = button->GetComponent<UILocationInfo>();
    if (info == nullptr) {
      platform::LogError(kLog, button->name() + " doesn't have UILocationInfo");
      continue;
    }
    // Both ends of the slide are changed, so the button is right whether it is in or out now and
    // at its next move.
    info->Pos_IN.y = ZVTool::ConvertBaseOnAspect(phone_.slideY[i].x, slide.tabletY);
    info->Pos_OUT.y = ZVTool::ConvertBaseOnAspect(phone_.slideY[i].y, slide.tabletY);
    // Stops a slide aimed at the old height, then Reposition places the button by the new record.
    ZVTool::StopAnimation(button, false);
    info->Reposition();
  }
}
