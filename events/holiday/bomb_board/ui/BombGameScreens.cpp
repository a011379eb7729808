/*
 * Runs the screens of the bomb event: the board with its tiles, the leaderboard, the prizes, the
 * help and the side bar button. The builders near the end make each panel's objects and fill its
 * handles, and the factories open it. A tapped tile asks the model, whose answer sets the tile and
 * whose events start the panel's win or loss sequence. Those coroutines share one tag, block input
 * while they play and give it back at their end. Replies and tweens can outlast a screen, so their
 * callbacks hold handles and check them before use.
 */
#include "events/holiday/bomb_board/ui/BombGameScreens.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/bomb_board/ui/BombGameLevelRewards.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "presentation/PresentationRandom.h"
#include "presentation/audio/AudioController.h"
#include "platform/ui/RichText.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/api/EventsAPI.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "ui/OptionSelector.h"
#include "profile/PlayerValueLeaderboardRow.h"
#include "ui/ScreenBlocker.h"

namespace {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
using platform::GameObject;
using State = BombGameTileState;

const platform::Color kOrange{0.9f, 0.55f, 0.25f, 1};
const platform::Color kGrey{0.45f, 0.45f, 0.5f, 1};
const platform::Color kGreen{0.3f, 0.7f, 0.35f, 1};
// The step of the grid before scaling. The template, PlaceTile and BoardScale share it, so that
// the board measured is the board laid out.
constexpr float kTileSize = 0.78f;
// The leaderboard's scrolling list.
constexpr float kListWidth = 4.8f;
// What the list shows at once. It is also the least height of the content, and the scroll sums
// subtract it to find how far the list can move.
constexpr float kListHeight = 5.2f;

BombGameEventModel* Model() {
  return BombGameEventModel::instance();
}

// Returns the button with its caption set. captionOut gets the label for callers that change the
// text later, and null if the button has no label.
platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, platform::Color tint,
                            const std::string& caption, RichTextLabel** captionOut = nullptr) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  PanelTemplates::FitCaption(go);
  RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>();
  if (text) text->SetText(caption);
  if (captionOut) *captionOut = text;
  return go->GetComponent<platform::Button>();
}

// The first open panel of the type, or null. A panel marked for destruction may still stand in the
// list but counts as closed, so the screen can be opened anew while the old one goes away.
template <typename Panel>
Panel* OpenPanel() {
  for (const auto& handle : PanelModel::allPanels()) {
    PanelScript* panel = handle.Get();
    if (panel == nullptr || panel->markForDestroy) continue;
    if (auto* found = dynamic_cast<Panel*>(panel)) return found;
  }
  return nullptr;
}

// Whole seconds, rounded down and not below zero: 61.9 is shown as 61 seconds, and -3 as 0.
std::string Countdown(double seconds) {
  return ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(std::max(0.0, std::floor(seconds))));
}

// Negative once the end has passed, and -1 without a holiday model, so callers can treat both as
// an event that is over.
double SecondsToEnd() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  if (!holiday) return -1;
  return (holiday->EndDate - ZVTime::currentTimeUTC()).TotalSeconds();
}

}  // namespace

// ---- tile ----

namespace {

// Two tags, so that the opening or reveal of a tile and its fade on a lost board can be stopped
// apart from each other.
constexpr char kSequence[] = "TileSequence";
constexpr char kLoseTransition[] = "TileLoseTransition";

// A clip of one frame is a pose the tile rests in: it holds it until another clip plays.
platform::SpriteAnimationClip Clip(std::string name, float fps, std::vector<std::string> frames,
                                   int transitionFrame = -1) {
  // transitionFrame counts from 0 and marks the frame whose time the sequences wait for through
  // GetTransitionFrameTimer; with -1 no frame is marked.
  platform::SpriteAnimationClip clip;
  clip.name = std::move(name);
  clip.fps = fps;
  if (frames.size() == 1) clip.wrapMode = platform::SpriteAnimationClip::WrapMode::Loop;
  for (size_t i = 0; i < frames.size(); ++i) {
    const bool mark = static_cast<int>(i) == transitionFrame;
    clip.frames.push_back({frames[i], mark, mark ? "transition" : ""});
  }
  return clip;
}

// Without an audio controller the sound is left out, so callers need not check for one.
void PlaySound(const char* sound, float volume) {
  if (AudioController* audio = AudioController::instance()) {
    audio->PlaySoundNamed(sound, "SoundEffects", volume);
  }
}

void Burst(const platform::Handle<platform::ParticleSystem>& particles) {
  if (platform::ParticleSystem* ps = particles.Get()) ps->Play();
}

}  // namespace

// Built on the first call and shared by the tiles, which is why it is const. The opening's marked
// frame is number 4 at 14 frames a second, so at normal speed it begins 4 / 14, about 0.29 s,
// after the start.
std::shared_ptr<const platform::SpriteAnimationLibrary> BombGameTile::TileAnimations() {
  static const auto library = [] {
    auto made = std::make_shared<platform::SpriteAnimationLibrary>();
    made->clips = {Clip("TileClosed", 30, {"TileClosed"}),
                   // The lid is off at its last frame, where what it hid comes up.
                   Clip("TileOpening", 14, {"TileClosed", "TileOpening1", "TileOpening2", "TileOpening3", "TileOpened"}, 4),
                   Clip("TileOpened", 30, {"TileOpened"})};
    return std::shared_ptr<const platform::SpriteAnimationLibrary>(std::move(made));
  }();
  return library;
}

// Other methods rely on these names: PlayCheeringAnimation puts Checkmark0 to Checkmark2 together
// from a number, and UpdateTimeScale lists them with the resting clips, so a change here has to be
// made there too. The bomb's last picture stands twice, which puts its marked frame at 4 / 10 =
// 0.4 s, after that picture has been seen.
std::shared_ptr<const platform::SpriteAnimationLibrary> BombGameTile::RevealedIconAnimations() {
  static const auto library = [] {
    auto made = std::make_shared<platform::SpriteAnimationLibrary>();
    made->clips = {
        Clip("Open", 14, {"CheckmarkPop0", "CheckmarkPop1", "CheckmarkPop2", "Checkmark"}, 3),
        Clip("Revealed", 30, {"Checkmark"}),
        // The fuse burns down and the bomb flashes as it goes off.
        Clip("Bomb", 10, {"BombFuse0", "BombFuse1", "BombFuse2", "BombFuse3", "BombFuse3"}, 4),
        Clip("RevealedBomb", 30, {"RevealedBomb"}),
        Clip("Checkmark0", 12, {"CheckmarkCheer0_0", "CheckmarkCheer0_1", "CheckmarkCheer0_2", "CheckmarkCheer0_3", "Checkmark"}, 4),
        Clip("Checkmark1", 12, {"CheckmarkCheer1_0", "CheckmarkCheer1_1", "CheckmarkCheer1_2", "CheckmarkCheer1_3", "Checkmark"}, 4),
        Clip("Checkmark2", 12, {"CheckmarkCheer2_0", "CheckmarkCheer2_1", "CheckmarkCheer2_2", "CheckmarkCheer2_3", "Checkmark"}, 4)};
    return std::shared_ptr<const platform::SpriteAnimationLibrary>(std::move(made));
  }();
  return library;
}

// Falls back to 1 without a model or for a scale of zero or less, because callers divide by it.
float BombGameTile::AnimationTimeScale() const {
  BombGameEventModel* m = Model();
  const float ts = m ? m->AnimationTimeScale() : 1.0f;
  return ts > 0 ? ts : 1.0f;
}

void BombGameTile::Awake() {
  if (BombGameEventModel* m = Model()) {
    connections_.push_back(m->FastAnimationsChangedEvent.Connect([this] { UpdateTimeScale(); }));
  }
  if (GameObject* holder = revealedIconHolder.Get()) {
    // The place and scale the template gave the holder, kept before any tween touches it.
    // ResetLook puts the holder back to them, and RevealSequence grows a bomb to this scale.
    revealedIconOriginalPos_ = holder->transform()->localPosition();
    revealedIconOriginalScale_ = holder->transform()->localScale();
  }
  if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect([this] { OnTapped(); }));
  const std::string collection = Model() ? Model()->GetVisualData().collection : "BombGameCollection";
  // Init and the sequences play clips by name, so both animators need their libraries before a
  // board is laid out.
  if (ZVtk2dSpriteAnimator* box = icon.Get()) box->SetLibrary(TileAnimations());
  if (ZVtk2dSpriteAnimator* shown = revealedIcon.Get()) shown->SetLibrary(RevealedIconAnimations());
  if (platform::Sprite* shadow = iconShadow.Get()) {
    shadow->SetSprite(platform::SpriteCollection::Get(collection), "BoxShadow");
  }
}

void BombGameTile::Start() {
  UpdateTimeScale();
  if (ZVtk2dSpriteAnimator* box = icon.Get()) box->transform()->SetLocalScale({1, 1, 1});
  PlayIdleAnimation();
}

// Brings the bursts and both animators to the model's speed. It runs in Start and again when fast
// mode is switched, so tiles already on the board change as well.
void BombGameTile::UpdateTimeScale() {
  const float ts = AnimationTimeScale();
  for (const auto* ps : {&explosionPs, &explosionBombPs, &revealPs}) {
    if (platform::ParticleSystem* p = ps->Get()) p->simulationSpeed = ts;
  }
  if (ZVtk2dSpriteAnimator* box = icon.Get()) box->SetTimeScale(ts);
  if (ZVtk2dSpriteAnimator* shown = revealedIcon.Get()) {
    shown->SetTimeScale(ts);
    // The cheers and the resting poses get a scale of 1 of their own; the Open and Bomb clips are
    // left to the animator's scale.
    for (const char* clip : {"Checkmark0", "Checkmark1", "Checkmark2", "Revealed", "RevealedBomb"}) {
      shown->SetClipTimeScale(clip, 1);
    }
  }
}

void BombGameTile::PlayIdleAnimation() {
  ZVtk2dSpriteAnimator* box = icon.Get();
  if (!box) return;
  // A squash and stretch back and forth, each tile starting at its own point of it.
  GameObject* go = box->gameObject();
  // The box goes from narrow and tall, (1 - s, 1 + s), to wide and flat, (1 + s, 1 - s), and back.
  // Were s 0.05, both sides would move between 0.95 and 1.05.
  const float s = squashAndStretch;
  go->transform()->SetLocalScale({1 - s, 1 + s, 1});
  platform::TweenService& tweens = platform::TweenService::Instance();
  // The wobble loops without end, so an earlier one is cancelled first; two of them would pull at
  // the same scale.
  tweens.Cancel(go);
  // Each tile sets off up to a second after the others, so that they wobble out of step.
  tweens.Scale(go, {1 + s, 1 - s, 1}, idleAnimDur)
      .SetEase(platform::Ease::InOutSine)
      .SetLoops(-1, platform::LoopType::PingPong)
      .SetDelay(PresentationUniform(0, 1));
}

// Clearing the connections keeps the model and the button from calling a tile that is gone. The
// wobble would not end by itself, so it is cancelled here too.
void BombGameTile::OnDestroy() {
  connections_.clear();
  if (ZVtk2dSpriteAnimator* box = icon.Get()) platform::TweenService::Instance().Cancel(box->gameObject());
}

// Puts the tile at rest in a state of the board. index is the place in the model's board, not in
// the grid of tiles, and is what OnTapped sends to OpenTile. A tile is reused from board to board
// and SetState without animation leaves isRevealed alone, so the flag is set here.
void BombGameTile::Init(int index, State state, bool playSpawnAnimation) {
  Index = index;
  SetState(state, false);
  isRevealed = state != State::Unrevealed;
  if (!playSpawnAnimation) return;
  // The box pops up from nothing; its holder scales, so the idle wobble goes on inside it.
  if (ZVtk2dSpriteAnimator* box = icon.Get()) {
    if (platform::Transform* holder = box->transform()->parent()) {
      GameObject* go = holder->gameObject();
      // A pop still running from the board before is dropped, so that it does not set the scale
      // against the new one.
      platform::TweenService::Instance().Cancel(go);
      holder->SetLocalScale({0.01f, 0.01f, 1});
      platform::TweenService::Instance().Scale(go, {1, 1, 1}, 0.3f / AnimationTimeScale()).SetEase(platform::Ease::OutBack);
    }
  }
}

void BombGameTile::StopSequences() {
  StopOwnRoutinesWithTag(kSequence);
}

// Colours the box, its shadow and the icon in one go. The tint is white with the given alpha, so
// any other tint on those three sprites is replaced.
void BombGameTile::SetAlpha(float alpha) {
  const platform::Color tint{1, 1, 1, alpha};
  if (ZVtk2dSpriteAnimator* box = icon.Get()) {
    if (platform::Sprite* sprite = box->Sprite()) sprite->SetColor(tint);
  }
  if (platform::Sprite* shadow = iconShadow.Get()) shadow->SetColor(tint);
  if (ZVtk2dSpriteAnimator* shown = revealedIcon.Get()) {
    if (platform::Sprite* sprite = shown->Sprite()) sprite->SetColor(tint);
  }
}

// Takes back what a fade or a reveal leaves behind. The holder's tween is cancelled before its
// scale is restored, or its next step would write over the restored value.
void BombGameTile::ResetLook() {
  SetAlpha(1);
  if (GameObject* holder = revealedIconHolder.Get()) {
    platform::TweenService::Instance().Cancel(holder);
    holder->transform()->SetLocalPosition(revealedIconOriginalPos_);
    holder->transform()->SetLocalScale(revealedIconOriginalScale_);
  }
}

// Sets the state at rest or with its opening animation. The tile's coroutines and tweens are
// stopped first, so that a late step of the old state cannot change the new look.
void BombGameTile::SetState(State state, bool playAnimation) {
  StopSequences();
  // A fade of the board before ends with it.
  StopOwnRoutinesWithTag(kLoseTransition);
  // The fade of a lost board is a tween on the tile's own object, and it goes on after its
  // coroutine has ended. It has to be cancelled before ResetLook brings the alpha back to 1, or it
  // would go on fading the new tile.
  platform::TweenService::Instance().Cancel(gameObject());
  TileState = state;
  ResetLook();
  // Taps are shut off as soon as the state changes, before the lid has moved, so a second tap
  // cannot open the same tile again.
  if (platform::Button* b = button.Get()) b->interactable = state == State::Unrevealed;
  if (playAnimation) {
    if (state == State::Unrevealed) {
      // Refused (no keys): the box stays shut.
      if (ZVtk2dSpriteAnimator* box = icon.Get()) box->Play("TileClosed");
      return;
    }
    // Set before the sequence begins, so that the reveal at the end of the board passes over a
    // tile the player opened.
    isRevealed = true;
    StartRoutine(kSequence, OpenSequence(state));
    return;
  }
  if (ZVtk2dSpriteAnimator* box = icon.Get()) box->Play(state == State::Unrevealed ? "TileClosed" : "TileOpened");
  PanelKit::Show(revealedIconHolder, state != State::Unrevealed);
  ZVtk2dSpriteAnimator* shown = revealedIcon.Get();
  if (state == State::Checkmark && shown) shown->Play("Revealed");
  if (state == State::Bomb || state == State::RevealedBomb) {
    if (shown) shown->Play("RevealedBomb");
    // A bomb is shown dimmed, so the checkmarks found stand out.
    SetAlpha(0.7f);
  }
}

// Lifts the lid, then brings up what it hid and leaves it in its resting pose. Each wait lasts
// until the marked frame of the clip just started. A state other than Bomb or Checkmark ends after
// the lid.
platform::Routine BombGameTile::OpenSequence(State state) {
  // Hidden until the lid is off, as the icon would otherwise stand over a closed box.
  PanelKit::Show(revealedIconHolder, false);
  PlaySound("Sparkle", 0.5f);
  Burst(revealPs);
  ZVtk2dSpriteAnimator* box = icon.Get();
  if (box) {
    box->Play("TileOpening");
    co_await platform::WaitForSeconds{box->GetTransitionFrameTimer("TileOpening")};
  }
  ZVtk2dSpriteAnimator* shown = revealedIcon.Get();
  if (shown == nullptr) co_return;
  if (state == State::Bomb) {
    PanelKit::Show(revealedIconHolder, true);
    shown->Play("Bomb");
    co_await platform::WaitForSeconds{shown->GetTransitionFrameTimer("Bomb")};
    shown->Play("RevealedBomb");
  } else if (state == State::Checkmark) {
    PanelKit::Show(revealedIconHolder, true);
    shown->Play("Open");
    co_await platform::WaitForSeconds{shown->GetTransitionFrameTimer("Open")};
    // The call starts a cheer and returns how long to wait for it, so playing and waiting are both
    // in this line. Without an icon it returns 0.
    co_await platform::WaitForSeconds{PlayCheeringAnimation()};
    shown->Play("Revealed");
  }
}

// Picks one of three cheers by cutting a random number down to 0, 1 or 2. The min catches a draw
// of exactly 3, which would name a clip the library does not have.
float BombGameTile::PlayCheeringAnimation() {
  ZVtk2dSpriteAnimator* shown = revealedIcon.Get();
  if (shown == nullptr) return 0;
  const std::string clip = "Checkmark" + std::to_string(std::min(2, static_cast<int>(PresentationUniform(0, 3))));
  shown->Play(clip);
  return shown->GetTransitionFrameTimer(clip);
}

// Uncovers a tile nobody opened when the board ends; tiles the player opened keep their look. The
// state comes from the board that ended, not from the tile.
void BombGameTile::PlayRevealAnimation(State state) {
  if (isRevealed) return;
  // A bomb nobody opened is shown uncovered.
  TileState = state == State::Bomb ? State::RevealedBomb : state;
  StopSequences();
  // The sequence gets the state as it came in; it tells a checkmark from the rest, so the change
  // of Bomb to RevealedBomb above makes no difference to it.
  StartRoutine(kSequence, RevealSequence(state));
}

platform::Routine BombGameTile::RevealSequence(State state) {
  // Up to 0.3 s, and less at a higher speed, so that the tiles of a board do not open in the same
  // frame.
  co_await platform::WaitForSeconds{PresentationUniform(0, 0.3f) / AnimationTimeScale()};
  ZVtk2dSpriteAnimator* shown = revealedIcon.Get();
  ZVtk2dSpriteAnimator* box = icon.Get();
  // Here the checkmark pops while the lid is still opening, where OpenSequence plays the two one
  // after the other, so a reveal takes the time of one clip.
  if (state == State::Checkmark) {
    if (shown) shown->Play("Open");
    PanelKit::Show(revealedIconHolder, true);
    if (box) {
      box->Play("TileOpening");
      co_await platform::WaitForSeconds{box->GetTransitionFrameTimer("TileOpening")};
    }
    // Looked up again, since the icon may have gone during the wait.
    if (ZVtk2dSpriteAnimator* again = revealedIcon.Get()) again->Play("Revealed");
    co_return;
  }
  PanelKit::Show(revealedIconHolder, true);
  if (shown) shown->Play("RevealedBomb");
  if (GameObject* holder = revealedIconHolder.Get()) {
    // The bomb grows to the template's scale while the lid opens. If a new state comes first,
    // ResetLook cancels the tween and sets that scale at once.
    holder->transform()->SetLocalScale({0.01f, 0.01f, 1});
    platform::TweenService::Instance()
        .Scale(holder, revealedIconOriginalScale_, 0.3f / AnimationTimeScale())
        .SetEase(platform::Ease::OutBack);
  }
  if (box) {
    box->Play("TileOpening");
    co_await platform::WaitForSeconds{box->GetTransitionFrameTimer("TileOpening")};
  }
}

void BombGameTile::PlayWinTransition() {
  // The won board stays as it is until the next one replaces it.
  StopOwnRoutinesWithTag(kLoseTransition);
}

void BombGameTile::PlayLoseTransition() {
  StopOwnRoutinesWithTag(kLoseTransition);
  StartRoutine(kLoseTransition, LoseSequence());
}

// Waits up to 0.3 s, bursts and then fades over 0.5 s, both divided by the speed: at a speed of 2
// that is up to 0.15 s and 0.25 s. The coroutine ends as soon as the fade has begun, so stopping
// the routine alone does not stop the fade; SetState cancels the tween as well.
platform::Routine BombGameTile::LoseSequence() {
  const float ts = AnimationTimeScale();
  co_await platform::WaitForSeconds{PresentationUniform(0, 0.3f) / ts};
  Burst(TileState == State::Bomb || TileState == State::RevealedBomb ? explosionBombPs : explosionPs);
  platform::TweenService::Instance().Cancel(gameObject());
  // The fade outlasts this coroutine, so its callback keeps a handle to the tile and not `this`.
  platform::Handle<BombGameTile> self(this);
  platform::TweenService::Instance()
      .Value(gameObject(), 1.0f, 0.0f, 0.5f / ts, [self](float alpha) {
        if (BombGameTile* tile = self.Get()) tile->SetAlpha(alpha);
      })
      .SetEase(platform::Ease::OutCubic);
}

// The tile does not decide what it hides: it sends its index to the model and takes the answer
// through SetState, at once or later. The answer may come after the tile is gone, hence the
// handle. An answer of Unrevealed means the open was refused.
void BombGameTile::OnTapped() {
  BombGameEventModel* m = Model();
  if (!m || TileState != State::Unrevealed) return;
  PlayTap();
  platform::Handle<BombGameTile> self(this);
  m->OpenTile(Index, [self](State state) {
    if (BombGameTile* tile = self.Get()) tile->SetState(state, true);
  });
}

// ---- backgrounds ----

namespace {

// Entries whose particle system is gone are passed over.
void Toggle(const std::vector<platform::Handle<platform::ParticleSystem>>& effects, bool playing) {
  for (const auto& handle : effects) {
    if (platform::ParticleSystem* ps = handle.Get()) {
      if (playing) {
        ps->Play();
      } else {
        ps->Stop();
      }
    }
  }
}

}  // namespace

void BombGameEventBackground::ToggleTopWalls(bool shown) {
  PanelKit::Show(topWallsGroup, shown);
}

void BombGameEventBackground::ToggleBottomWalls(bool shown) {
  PanelKit::Show(bottomWallsGroup, shown);
}

void BombGameEventBackground::ToggleTopPS(bool playing) {
  Toggle(topPSs, playing);
}

void BombGameEventBackground::ToggleBottomPS(bool playing) {
  Toggle(bottomPSs, playing);
}

// ---- board ----

float BombGameEventPanel::BoardScale(int rows, int cols, float areaWidth, float areaHeight) {
  // How much larger a board can be drawn. A board at least as wide as it is tall is fitted to 80%
  // of the area's width, a taller one to 70% of its height, and the result does not go below 1. In
  // an area of 5 by 5.6, 3 rows by 3 columns are 2.34 wide and give 4 / 2.34, about 1.71; 5 rows
  // by 3 columns are 3.9 tall and give 3.92 / 3.9, about 1.005.
  const float w = kTileSize * static_cast<float>(std::max(1, cols));
  const float h = kTileSize * static_cast<float>(std::max(1, rows));
  if (w > h || std::abs(w - h) < 0.0001f) return std::max(1.0f, areaWidth * 0.8f / w);
  return std::max(1.0f, areaHeight * 0.7f / h);
}

// Fills a newly built panel from the model. The popups are hidden before the grid is laid out, and
// the grid comes without animation, so the panel opens on a board ready to play.
void BombGameEventPanel::Init() {
  BombGameEventModel* m = Model();
  SetTitle(m ? m->GetVisualData().locEventPanelTitle : "BOMB_GAME_EVENT_TITLE");
  if (m) {
    const BombGameEventVisualData& look = m->GetVisualData();
    const std::string name = std::string(ZVConst::COLORHEX_TEXT_LIGHT_BLUE) + L(look.locCurrencyKey) + "</color>";
    SetText(currencyPopupText, LocalizationModel::GetLocalizedStringFormat(look.locCurrencyPopupTop, name) +
                                   "\n" +
                                   LocalizationModel::GetLocalizedStringFormat(look.locCurrencyPopupBot, name));
  }
  BuildBackgrounds();
  UpdateParticleSpeed();
  PanelKit::Show(currencyPopup, false);
  PanelKit::Show(banner, false);
  PanelKit::Show(bombCounterPopup, false);
  CreateGameGrid(false);
  UpdateKeys();
  UpdateTimer();
}

// Made once, when the screen opens: the current one with its floor and its gold glinting, the
// next one above it with its beam, still, until it has slid into view.
void BombGameEventPanel::BuildBackgrounds() {
  GameObject* here = backgroundHolder.Get();
  GameObject* above = nextBackgroundHolder.Get();
  // currentBg doubles as the mark that the two backgrounds exist, so a second call does nothing.
  if (currentBg.Get() != nullptr || here == nullptr || above == nullptr) return;
  const std::string collection = Model() ? Model()->GetVisualData().collection : "BombGameCollection";
  above->transform()->SetLocalPosition({0, backgroundSize.y, above->transform()->localPosition().z});
  BombGameEventBackground* current = BombGameEventBackground::Build(here, backgroundSize, collection);
  // The current wall shows no beam and the next one no floor, so neither stands at the seam where
  // the two meet during the slide.
  current->ToggleTopWalls(false);
  current->ToggleBottomPS(true);
  BombGameEventBackground* next = BombGameEventBackground::Build(above, backgroundSize, collection);
  next->ToggleBottomWalls(false);
  next->ToggleBottomPS(false);
  currentBg = current;
  nextBg = next;
}

void BombGameEventPanel::UpdateParticleSpeed() {
  if (platform::ParticleSystem* ps = winParticles.Get()) ps->simulationSpeed = TimeScale();
}

void BombGameEventPanel::Start() {
  PanelScript::Start();
  // Passes over a button the template did not fill, and keeps each connection for OnDestroy.
  auto bind = [this](const platform::Handle<platform::Button>& b, std::function<void()> action) {
    if (platform::Button* button = b.Get()) connections_.push_back(button->onClick.Connect(std::move(action)));
  };
  bind(infoButton, [] {
    PlayTap();
    PanelFactory::CreateBombGameEventHelpPanel();
  });
  bind(leaderboardButton, [] {
    PlayTap();
    PanelFactory::CreateBombGameLeaderboardPanel();
  });
  bind(allRewardButton, [] {
    PlayTap();
    PanelFactory::CreateBombGameLevelRewardPanel();
  });
  bind(keysButton, [] {
    PlayTap();
    BombGameEventModel* m = Model();
    // Keys are offered while there is a board left to play; past the last board GetLevelInfo gives
    // null and the tap does nothing more.
    if (m && m->GetLevelInfo(m->CurrentBoardNumber)) m->ShowPurchaseGameCurrencyPanel();
  });
  bind(fastModeButton, [] {
    PlayTap();
    if (BombGameEventModel* m = Model()) m->ToggleFastAnimations();
  });
  // The first run comes after a second, as Init has already shown the time.
  InvokeRepeating("UpdateTimer", 1, 1, [this] { UpdateTimer(); });
}

void BombGameEventPanel::Awake() {
  PanelScript::Awake();
  // From its creation: the opens the factory's caller makes before the first frame count too.
  if (BombGameEventModel* m = Model()) {
    connections_.push_back(m->BoardWonEvent.Connect([this](const ServerResponse& r) { BoardWonHandler(r); }));
    connections_.push_back(m->BoardLostEvent.Connect([this] { BoardLostHandler(); }));
    connections_.push_back(m->CheckmarkFoundEvent.Connect([this] {
      UpdateRewardsBar(true);
      UpdateBombCounter();
    }));
    connections_.push_back(m->NotEnoughCurrencyEvent.Connect([this] { NotEnoughCurrencyHandler(); }));
    connections_.push_back(m->InfoUpdatedEvent.Connect([this] { UpdateKeys(); }));
    // The panel sees to the tick on the fast mode button and to the win particles; the tiles
    // listen to this event themselves.
    connections_.push_back(m->FastAnimationsChangedEvent.Connect([this] {
      UpdateKeys();
      UpdateParticleSpeed();
    }));
  }
}

void BombGameEventPanel::OnDestroy() {
  connections_.clear();
  // A panel closed in the middle of a sequence may not reach that sequence's own EnableInput.
  // Without this call the blocker would stay and hold up the screens beneath.
  EnableInput();
  PanelScript::OnDestroy();
}

// Holds one blocker at most; an id of -1 means none. An earlier one is removed before the new one
// is added, so a sequence that blocks and then starts a layout, which blocks again, needs a single
// EnableInput.
void BombGameEventPanel::BlockInput() {
  if (inputBlockerId != -1) ScreenBlocker::Remove(inputBlockerId);
  inputBlockerId = ScreenBlocker::Add(false, 0.5f);
}

// Does no harm when nothing is blocked, so any end of a sequence may call it.
void BombGameEventPanel::EnableInput() {
  if (inputBlockerId != -1) ScreenBlocker::Remove(inputBlockerId);
  inputBlockerId = -1;
}

// row and col are places in the template's grid, which can be larger than the board. Null outside
// the grid and for a tile that is gone. The list runs row by row: (1, 2) is entry kGridCols + 2.
BombGameTile* BombGameEventPanel::TryGetTile(int row, int col) const {
  if (row < 0 || col < 0 || row >= kGridRows || col >= kGridCols) return nullptr;
  const size_t i = static_cast<size_t>(row * kGridCols + col);
  return i < tiles.size() ? tiles[i].Get() : nullptr;
}

namespace {

// The win, the loss, the next board and the animated layout run under this one tag, so
// IsPlayingSequence can answer for them together.
constexpr char kBoardSequence[] = "BoardSequence";

// A popup that grows from nothing, holds and shrinks away, then hides.
void PopUp(GameObject* go, float grow, float hold, float shrink, platform::Ease shrinkEase = platform::Ease::InBack) {
  if (go == nullptr) return;
  platform::TweenService& tweens = platform::TweenService::Instance();
  // A popup still on its way is taken over: without the cancel, its earlier hide would switch off
  // the one just shown.
  tweens.Cancel(go);
  go->SetActive(true);
  go->transform()->SetLocalScale({0.01f, 0.01f, 1});
  platform::Handle<GameObject> popup(go);
  // The shrink is set up once the growth is done and takes the hold as its delay. Both callbacks
  // come later, when the panel may have closed, so they go through the handle.
  tweens.Scale(go, {1, 1, 1}, grow).SetEase(platform::Ease::OutBack).SetOnComplete([popup, hold, shrink, shrinkEase] {
    GameObject* at = popup.Get();
    if (at == nullptr) return;
    platform::TweenService::Instance()
        .Scale(at, {0, 0, 1}, shrink)
        .SetDelay(hold)
        .SetEase(shrinkEase)
        .SetOnComplete([popup] {
          if (GameObject* gone = popup.Get()) gone->SetActive(false);
        });
  });
}

}  // namespace

float BombGameEventPanel::TimeScale() const {
  BombGameEventModel* m = Model();
  return m ? m->AnimationTimeScale() : 1.0f;
}

bool BombGameEventPanel::IsPlayingSequence() const {
  return IsOwnRoutineWithTagRunning(kBoardSequence);
}

// Lays out the model's current board, over several frames as a coroutine or within this call. Both
// ways go through BeginLayout, ScaleBoard and PlaceTile and give input back at their end, so a
// change to one usually belongs in the other.
void BombGameEventPanel::CreateGameGrid(bool showPopup, bool animate) {
  if (animate) {
    StartRoutine(kBoardSequence, LayoutSequence(showPopup, true));
    return;
  }
  // The first board stands at once.
  const BombGameLevelInfo* level = BeginLayout();
  if (level == nullptr) return;
  ScaleBoard(*level);
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridCols; ++c) PlaceTile(r, c, *level, false);
  }
  EnableInput();
  if (showPopup) ShowBombPopup();
}

// The start common to both layouts: blocks input, refreshes the bar and the bomb count and returns
// the board to lay out. On null the caller just returns: without a model input was not blocked,
// and with every board done it has been given back here.
const BombGameLevelInfo* BombGameEventPanel::BeginLayout() {
  BombGameEventModel* m = Model();
  if (!m) return nullptr;
  BlockInput();
  UpdateRewardsBar(false);
  UpdateBombCounter();
  if (GameObject* holder = tileRowsHolder.Get()) holder->transform()->SetLocalScale({1, 1, 1});
  const BombGameLevelInfo* level = m->GetLevelInfo(m->CurrentBoardNumber);
  PanelKit::Show(eventCompleteGroup, false);
  if (level == nullptr) {
    // Every board is done.
    for (const auto& handle : tiles) {
      if (BombGameTile* tile = handle.Get()) tile->gameObject()->SetActive(false);
    }
    ShowCompletion();
    EnableInput();
  }
  return level;
}

void BombGameEventPanel::ScaleBoard(const BombGameLevelInfo& level) {
  if (GameObject* holder = tileRowsHolder.Get()) {
    // The board's area is 5 by 5.6. A 3 by 3 board is drawn at 1.71 / 1.25, about 1.37, and a
    // board that BoardScale leaves at 1 is drawn at 0.8.
    const float s = BoardScale(level.rows, level.cols, 5.0f, 5.6f) / 1.25f;
    holder->transform()->SetLocalScale({s, s, 1});
  }
}

// Gives the grid's tile (r, c) its part in the board, or hides it when the board does not reach
// that far. Returns whether the tile shows.
bool BombGameEventPanel::PlaceTile(int r, int c, const BombGameLevelInfo& level, bool animate) {
  BombGameEventModel* m = Model();
  BombGameTile* tile = TryGetTile(r, c);
  if (!m || !tile) return false;
  // The model's board is a flat list in rows of level.cols, while the grid has kGridCols tiles to
  // a row: on a board 3 wide, tile (1, 2) takes entry 1 * 3 + 2 = 5. If the list is shorter than
  // the board's size, the tiles past its end stay hidden.
  const int index = r * level.cols + c;
  const bool shown = r < level.rows && c < level.cols && index < static_cast<int>(m->CurrentBoard.size());
  tile->gameObject()->SetActive(shown);
  if (!shown) return false;
  tile->Init(index, m->CurrentBoard[static_cast<size_t>(index)], animate);
  // The board's own rows and columns, centred where the grid stands.
  const float x = (static_cast<float>(c) - 0.5f * static_cast<float>(level.cols - 1)) * kTileSize;
  // With 3 columns x is -0.78, 0 and 0.78. Rows count downwards while y grows upwards, so row 0 of
  // 3 stands at y = 0.78.
  const float y = (0.5f * static_cast<float>(level.rows - 1) - static_cast<float>(r)) * kTileSize;
  // The depth stays as the template set it, which keeps a lower row in front of the one above.
  tile->transform()->SetLocalPosition({x, y, tile->transform()->localPosition().z});
  return true;
}

// The layout spread over several frames, run as a sequence of its own or awaited inside the
// next-board and loss sequences. Input stays blocked until the last tile stands.
platform::Routine BombGameEventPanel::LayoutSequence(bool showPopup, bool animate) {
  const BombGameLevelInfo* level = BeginLayout();
  if (level == nullptr) co_return;
  // A copy, because the sequence runs on for several frames and the pointer leads into the model's
  // own data.
  const BombGameLevelInfo board = *level;
  co_await platform::NextFrame{};
  ScaleBoard(board);
  // A new board's tiles come 0.005 s apart, several in one frame.
  const double start = platform::Time::timeAsDouble();
  const double step = 0.005 / TimeScale();
  int k = 0;
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridCols; ++c) {
      BombGameTile* tile = TryGetTile(r, c);
      if (!tile) continue;
      const bool within = r < board.rows && c < board.cols;
      if (within && animate) {
        // Due times are counted from the start and not from the tile before, so a slow frame
        // causes no lasting delay. At normal speed the ninth tile is due at 8 * 0.005 = 0.04 s,
        // and a frame of 0.016 s brings about three tiles.
        const double due = start + step * k++;
        while (platform::Time::timeAsDouble() < due) co_await platform::NextFrame{};
      }
      // Tiles beyond the board are placed too, without a wait: PlaceTile hides the ones a larger
      // board left showing.
      PlaceTile(r, c, board, animate);
    }
  }
  EnableInput();
  if (showPopup) ShowBombPopup();
}

// Unlike PopUp, this group stays once it has grown; BeginLayout hides it when another layout
// starts.
void BombGameEventPanel::ShowCompletion() {
  GameObject* done = eventCompleteGroup.Get();
  if (done == nullptr) return;
  done->SetActive(true);
  platform::TweenService& tweens = platform::TweenService::Instance();
  tweens.Cancel(done);
  done->transform()->SetLocalScale({0.01f, 0.01f, 1});
  tweens.Scale(done, {1, 1, 1}, 0.2f / TimeScale()).SetEase(platform::Ease::OutBack);
}

// A new board's number on the banner and the bombs it hides beside it: they grow, hold and
// shrink together.
void BombGameEventPanel::ShowBombPopup() {
  BombGameEventModel* m = Model();
  if (!m) return;
  const float ts = TimeScale();
  // The model counts boards from 0 and the banner from 1.
  SetText(bannerText, LocalizationModel::GetLocalizedStringFormat("LEVEL", std::to_string(m->CurrentBoardNumber + 1)));
  SetText(bombCounterPopupText, "x" + std::to_string(m->GetNumHiddenBombs()));
  // At normal speed 0.15 + 1.8 + 0.3 = 2.25 s from first to last. The two calls take the same
  // times, which keeps the popups together.
  PopUp(banner.Get(), 0.15f / ts, 1.8f / ts, 0.3f / ts);
  PopUp(bombCounterPopup.Get(), 0.15f / ts, 1.8f / ts, 0.3f / ts);
  PlaySound("MagicSlice1", 1);
  // Meanwhile the bomb sinks into its box, which shuts, and the prohibited sign blinks twice.
  platform::TweenService& tweens = platform::TweenService::Instance();
  platform::Sprite* box = bombCounterTile.Get();
  platform::Sprite* bomb = bombCounterBombSprite.Get();
  platform::Sprite* sign = bombCounterProhibitedSign.Get();
  // The last run left the box shut and the bomb shrunk to nothing, so both are put back to where
  // the animation begins.
  if (box) box->SetSprite(box->collection(), "TileOpened");
  if (bomb) {
    tweens.Cancel(bomb->gameObject());
    bomb->transform()->SetLocalScale({1, 1, 1});
    const platform::Handle<platform::Sprite> shut(box);
    tweens.Scale(bomb->gameObject(), {0, 0, 1}, 0.2f / ts).SetDelay(0.5f / ts).SetOnStart([shut] {
      if (platform::Sprite* at = shut.Get()) at->SetSprite(at->collection(), "TileClosed");
    });
  }
  if (sign) {
    tweens.Cancel(sign->gameObject());
    sign->SetColor({1, 1, 1, 0});
    const platform::Handle<platform::Sprite> blink(sign);
    // Four legs of 0.2 s, up and down twice, begin at 0.9 s and end at 1.7 s with the sign clear
    // again, before the popup has gone at 2.25 s.
    tweens.Value(sign->gameObject(), 0.0f, 1.0f, 0.2f / ts, [blink](float alpha) {
           if (platform::Sprite* at = blink.Get()) at->SetColor({1, 1, 1, alpha});
         })
        .SetEase(platform::Ease::InOutCirc)
        .SetLoops(4, platform::LoopType::PingPong)
        .SetDelay(0.9f / ts);
  }
}

// Shows the found and needed checkmarks of the current board with its chest. Once the boards are
// done it shows the last one as full. includePrevious is handed on to the model's count.
void BombGameEventPanel::UpdateRewardsBar(bool includePrevious) {
  BombGameEventModel* m = Model();
  if (!m) return;
  const int n = m->CurrentBoardNumber;
  int found = m->GetNumCheckmarks(includePrevious);
  // These values stand when there is neither a current nor a last board; 2 is also the chest the
  // template draws at first.
  int chest = 2;
  int need = 0;
  int label = n;
  if (const BombGameLevelInfo* level = m->GetLevelInfo(n)) {
    chest = level->chestIconIndex;
    need = level->successesNeededToWin;
    // A board in play is labelled from 1. Past the last one n already equals that board's label:
    // with 6 boards done n is 6, and the label stays 6.
    label = n + 1;
  } else if (const BombGameLevelInfo* last = m->GetLevelInfo(n - 1)) {
    chest = last->chestIconIndex;
    need = found = last->successesNeededToWin;
  }
  if (GameObject* fill = progressBarFill.Get()) {
    // The fill grows from its left end to the share found, never past either end.
    const float to = need < 1 ? 0.0f : std::clamp(static_cast<float>(std::min(found, need)) / need, 0.0f, 1.0f);
    platform::TweenService& tweens = platform::TweenService::Instance();
    tweens.Cancel(fill);
    // The tween starts from the width shown now, so an update in the middle of another does not
    // jump. With 2 of 4 found it runs to 0.5.
    const float from = fill->transform()->localScale().x;
    platform::Handle<GameObject> kept(fill);
    tweens.Value(fill, from, to, 0.2f, [kept](float x) {
      if (GameObject* at = kept.Get()) at->transform()->SetLocalScale({std::clamp(x, 0.0f, 1.0f), 1, 1});
    }).SetEase(platform::Ease::OutCubic);
  }
  SetText(currentLevelText, std::to_string(label));
  // The count is held to what is needed, like the fill: 6 found of 5 needed reads 5 / 5.
  SetText(progressBarText, std::to_string(need < 1 ? found : std::min(found, need)) + " / " +
                               std::to_string(need));
  SetText(progressBarSubtitleText, L("BOMB_GAME_EVENT_SUBTITLE_" + std::to_string(chest)));
  if (platform::Sprite* right = rewardsRightSprite.Get()) {
    right->SetSprite(right->collection(), "BombChest" + std::to_string(chest));
  }
}

void BombGameEventPanel::UpdateBombCounter() {
  BombGameEventModel* m = Model();
  SetText(bombCounterText, m ? std::to_string(m->GetNumHiddenBombs()) : "0");
}

void BombGameEventPanel::UpdateKeys() {
  BombGameEventModel* m = Model();
  if (!m) return;
  SetText(keysText, m->GetVisualData().textSpriteGameCurrency + " " + std::to_string(m->GameCurrency()));
  SetText(fastModeText, L("BOMB_GAME_FAST_MODE"));
  PanelKit::Show(fastModeActiveGroup, m->UseFastAnimations);
}

// An event that is not running and one past its end show the same text. The repeat from Start is
// not cancelled here, so new event times show within a second.
void BombGameEventPanel::UpdateTimer() {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  const double left = SecondsToEnd();
  if (holiday && holiday->IsEventRunning() && left >= 0) {
    SetText(eventTimer, LocalizationModel::GetLocalizedStringFormat("BOMB_GAME_EVENT_TIMER", Countdown(left)));
  } else {
    SetText(eventTimer, L("BOMB_GAME_EVENT_ENDED"));
  }
}

// The end of a board: the k-th shown tile takes the k-th entry of the board the open ended and
// uncovers what it hid; then the board clears, a won one as it stands, a lost one bursting.
platform::Routine BombGameEventPanel::RevealSequence(bool won) {
  BombGameEventModel* m = Model();
  if (!m) co_return;
  std::vector<BombGameTile*> shown;
  for (const auto& handle : tiles) {
    BombGameTile* tile = handle.Get();
    if (tile && tile->gameObject()->activeSelf()) shown.push_back(tile);
  }
  // The tiles were gathered row by row, which is the order of the board's flat list as well. The
  // shorter length is taken, so neither list is read past its end.
  const size_t matched = std::min(shown.size(), m->PreviousBoard.size());
  for (size_t k = 0; k < matched; ++k) shown[k]->PlayRevealAnimation(m->PreviousBoard[k]);
  // At normal speed the reveals start within 0.3 s and their lids take about 0.29 s, so they are
  // through before the board clears after 1 s or 0.85 s.
  co_await platform::WaitForSeconds{(won ? 1.0f : 0.85f) / TimeScale()};
  if (!won) PlaySound("RewardExplosion", 1);
  for (const auto& handle : tiles) {
    BombGameTile* tile = handle.Get();
    if (!tile || !tile->gameObject()->activeSelf()) continue;
    if (won) {
      tile->PlayWinTransition();
    } else {
      tile->PlayLoseTransition();
    }
  }
}

void BombGameEventPanel::BoardWonHandler(const ServerResponse& reply) {
  ++boardsWon;
  StartRoutine(kBoardSequence, WonSequence(reply));
}

// Takes the reply by value: the event hands over a reference, and this coroutine still needs the
// rewards several seconds later.
platform::Routine BombGameEventPanel::WonSequence(ServerResponse reply) {
  PlaySound("FairyTap", 1);
  BlockInput();
  // Keeps the back button from closing the panel before the sequence has handed the rewards to
  // ProcessRewards; it is set back at the end.
  isClosedByBackButton = false;
  if (BombGameEventBackground* bg = currentBg.Get()) bg->ToggleBottomPS(false);
  co_await platform::WaitForSeconds{0.5f / TimeScale()};
  SetText(bannerText, L("YOU_WIN"));
  if (GameObject* go = banner.Get()) {
    // PopUp is not used here because the banner has to stay through the whole reveal; it is shrunk
    // further down.
    platform::TweenService::Instance().Cancel(go);
    go->SetActive(true);
    go->transform()->SetLocalScale({0.01f, 0.01f, 1});
    platform::TweenService::Instance().Scale(go, {1, 1, 1}, 0.5f / TimeScale()).SetEase(platform::Ease::OutBack);
  }
  // The popup of a new board may still be up if that board is won quickly.
  PanelKit::Show(bombCounterPopup, false);
  if (platform::ParticleSystem* ps = winParticles.Get()) ps->Play();
  // The checkmarks the player found cheer the win.
  for (const auto& handle : tiles) {
    BombGameTile* tile = handle.Get();
    if (tile && tile->gameObject()->activeSelf() && tile->TileState == State::Checkmark) {
      tile->PlayCheeringAnimation();
    }
  }
  co_await RevealSequence(true);
  co_await platform::WaitForSeconds{1.0f / TimeScale()};
  if (GameObject* go = banner.Get()) {
    platform::TweenService::Instance().Scale(go, {0, 0, 1}, 0.2f / TimeScale()).SetEase(platform::Ease::InSine);
  }
  if (platform::ParticleSystem* ps = winParticles.Get()) ps->Stop();
  // As long as the shrink above, so the banner is out of sight before it is switched off.
  co_await platform::WaitForSeconds{0.2f / TimeScale()};
  PanelKit::Show(banner, false);
  EnableInput();
  // The end action may run after the player has gone through the rewards, when this panel may be
  // closed, so it holds a handle.
  platform::Handle<BombGameEventPanel> self(this);
  // A win without rewards moves on at once: the end action runs when nothing is revealed.
  RewardModel::ProcessRewards(reply, "Unknown", "", "", "rewards", true, [self] {
    if (BombGameEventPanel* panel = self.Get()) panel->GoToNextBoard();
  });
  isClosedByBackButton = true;
}

void BombGameEventPanel::GoToNextBoard() {
  StartRoutine(kBoardSequence, NextBoardSequence());
}

// Clears the screen, slides the backgrounds and lays out the next board. It does not advance the
// board number: the layout reads CurrentBoardNumber from the model, which must have moved on by
// then.
platform::Routine BombGameEventPanel::NextBoardSequence() {
  BlockInput();
  for (const auto& handle : tiles) {
    // Hidden and not destroyed, since the same tiles serve the next board.
    if (BombGameTile* tile = handle.Get()) tile->gameObject()->SetActive(false);
  }
  if (GameObject* holder = tileRowsHolder.Get()) holder->transform()->SetLocalScale({1, 1, 1});
  // The cleared board's vault slides down and the next one comes into view from above.
  const float slide = 1.0f / TimeScale();
  GameObject* group = backgroundsGroup.Get();
  const float depth = group ? group->transform()->localPosition().z : 0;
  if (group) {
    platform::TweenService& tweens = platform::TweenService::Instance();
    tweens.Cancel(group);
    // One background height down, over 1 s at normal speed. The next background stands exactly
    // that far above, so it ends where the current one was.
    tweens.MoveLocal(group, {0, -backgroundSize.y, depth}, slide).SetEase(platform::Ease::OutCubic);
  }
  co_await platform::WaitForSeconds{slide};
  // The two look alike: the group goes back with the current one showing the new board.
  if (GameObject* back = backgroundsGroup.Get()) back->transform()->SetLocalPosition({0, 0, depth});
  // WonSequence stopped these glints; they start again now that the slide is over and the current
  // background is back in view.
  if (BombGameEventBackground* bg = currentBg.Get()) bg->ToggleBottomPS(true);
  co_await LayoutSequence(true, true);
  UpdateRewardsBar(false);
}

void BombGameEventPanel::BoardLostHandler() {
  StartRoutine(kBoardSequence, LostSequence());
}

// The first second lets the opened bomb go off: about 0.29 s for the lid and 0.4 s for the fuse.
// The second one covers the fades that RevealSequence starts, which take up to 0.3 + 0.5 = 0.8 s.
// Then the layout reads the model's board again, without a slide or a popup.
platform::Routine BombGameEventPanel::LostSequence() {
  BlockInput();
  co_await platform::WaitForSeconds{1.0f / TimeScale()};
  co_await RevealSequence(false);
  co_await platform::WaitForSeconds{1.0f / TimeScale()};
  co_await LayoutSequence(false, true);
  UpdateRewardsBar(false);
}

void BombGameEventPanel::NotEnoughCurrencyHandler() {
  GameObject* popup = currencyPopup.Get();
  // A popup already up is left alone, so tapping on without keys restarts neither it nor its
  // sound.
  if (!popup || popup->activeSelf()) return;
  PlaySound("Unavailable", 1);
  PopUp(popup, 0.2f, 2.0f / TimeScale(), 0.2f);
}

// ---- leaderboard ----

namespace {

// The brackets' colours by place; a bracket past them keeps its own.
const std::vector<platform::Color> kBracketColors = {
    ZVConst::COLOR_MASTER_TIER_GOLD, ZVConst::COLOR_MASTER_TIER_SILVER, ZVConst::COLOR_MASTER_TIER_BRONZE};

// Puts one of the event's rank rewards into the shape that the leaderboard groups and the prize
// rows take.
RankRewardInfo Bracket(const BombGameRankReward& reward) {
  RankRewardInfo info;
  info.StartRank = reward.startRank;
  info.EndRank = reward.endRank;
  info.RankReward = reward.reward;
  return info;
}

// Drops the language argument: the handlers look their texts up by key again, so they need just
// the signal.
platform::Connection OnLanguage(std::function<void()> handler) {
  return SettingsText::ConnectLanguageChanged([handler = std::move(handler)](Language) { handler(); });
}

}  // namespace

void BombGameLeaderboardPanel::InitBombGameLeaderboardListItem(PlayerValueLeaderboardRow& row,
                                                               const BombGameLeaderboardEntry& entry) {
  row.playerName = entry.Name;
  row.playerCode = entry.PlayerCode;
  row.playerTitle = entry.PlayerTitle;
  row.avatarID = entry.Avatar;
  row.avatarFrameID = entry.Frame;
  row.AvatarIncrementCount = entry.AvatarIncrementCount;
  row.countryCode = entry.CountryCode;
  row.rank = entry.Pos;
  row.displayValue = entry.CompletedBoards;
  row.isPlayerAccount = entry.IsSelf;
  // Comes last, because it draws the row from the fields set above.
  row.UpdateText();
}

// Connects the buttons, writes the headers and asks the server for the leaders. The rows appear
// when the reply comes, through ShowLeaderboard.
void BombGameLeaderboardPanel::Start() {
  PanelScript::Start();
  connections_.push_back(OnLanguage([this] { OnLanguageChanged(); }));
  if (platform::Button* b = retryGetLeaderboardButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PlayTap();
      RefreshLeaderboard();
    }));
  }
  if (platform::Button* b = prizesButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PlayTap();
      PanelFactory::CreateBombGamePrizesPanel();
    }));
  }
  OnLanguageChanged();
  RefreshLeaderboard();
}

void BombGameLeaderboardPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void BombGameLeaderboardPanel::OnLanguageChanged() {
  SetText(prizesText, L("BOMB_GAME_PRIZES_BUTTON"));
  SetText(headerRank, L("BOMB_GAME_LEADERBOARD_HEADER_RANK"));
  SetText(headerName, L("BOMB_GAME_LEADERBOARD_HEADER_NAME"));
  SetText(headerStages, L("BOMB_GAME_LEADERBOARD_HEADER_STAGES"));
}

// The loading text, the retry group and the list share one place. Loading shows from here until
// the reply, which then brings up the list or the retry group.
void BombGameLeaderboardPanel::RefreshLeaderboard() {
  PanelKit::Show(loadingGroup, true);
  PanelKit::Show(retryGroup, false);
  if (platform::ScrollView* list = scrollRect.Get()) list->gameObject()->SetActive(false);
  const int block = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<BombGameLeaderboardPanel> self(this);
  ServerAPI::BombGameEventLeaderboard(
      [self, block](const ServerResponse& reply) {
        // Comes before the checks: if the panel was closed while waiting, the early return would
        // otherwise leave the whole screen blocked.
        ScreenBlocker::Remove(block);
        BombGameLeaderboardPanel* panel = self.Get();
        BombGameEventModel* m = Model();
        if (!panel || !m) return;
        if (reply.IsSuccess) {
          m->ParseLeaderboardData(reply.data);
          panel->ShowLeaderboard();
        } else {
          PanelKit::Show(panel->loadingGroup, false);
          PanelKit::Show(panel->retryGroup, true);
        }
      },
      this);
}

// A leaderboard without entries is treated like a failed request: the retry group shows and the
// list stays hidden.
void BombGameLeaderboardPanel::ShowLeaderboard() {
  BombGameEventModel* m = Model();
  PanelKit::Show(loadingGroup, false);
  const bool shown = m && !m->LeaderboardData.empty();
  PanelKit::Show(retryGroup, !shown);
  if (platform::ScrollView* list = scrollRect.Get()) list->gameObject()->SetActive(shown);
  if (shown) Init();
}

// Runs after each reply that brought rows, so both parts below first clear what the last run left.
void BombGameLeaderboardPanel::Init() {
  OnLanguageChanged();
  InitLeaderboard();
  InitCurrentRank();
}

void BombGameLeaderboardPanel::InitLeaderboard() {
  BombGameEventModel* m = Model();
  GameObject* list = listContainer.Get();
  if (!m || !list) return;
  for (const auto& handle : groups) {
    // Destroyed at once, so the old groups are gone before the new ones are built in the same
    // list.
    if (RankRewardLeaderboardGroup* group = handle.Get()) GameObject::DestroyImmediate(group->gameObject());
  }
  groups.clear();
  // The player's row went with its group, so the handle is emptied until the new rows are in.
  currentPlayer = {};
  const float width = kListWidth;
  for (size_t i = 0; i < m->RankRewards.size(); ++i) {
    RankRewardLeaderboardGroup* group = RankRewardLeaderboardGroup::Build(list, width);
    group->Init(Bracket(m->RankRewards[i]), static_cast<int>(i), kBracketColors, "iconRewardBombKeyCurrency",
                m->GetVisualData().collection);
    groups.emplace_back(group);
  }
  // The groups must exist before this loop. An entry goes into the first bracket that contains its
  // rank, and the break keeps it from showing twice; an entry outside the brackets gets no row.
  for (const BombGameLeaderboardEntry& entry : m->LeaderboardData) {
    for (const auto& handle : groups) {
      RankRewardLeaderboardGroup* group = handle.Get();
      if (!group || !group->GroupInfo.DoesContainRank(entry.Pos)) continue;
      if (PlayerValueLeaderboardRow* row = group->AddRow()) {
        InitBombGameLeaderboardListItem(*row, entry);
        if (entry.IsSelf) currentPlayer = row;
      }
      break;
    }
  }
  // The content is as tall as what shows.
  const float y = RankRewardLeaderboardGroup::Stack(groups);
  if (auto* rect = list->GetComponent<platform::RectTransform>()) {
    // Not shorter than the view; ScrollToPlayer works out how far the list can move from this
    // height.
    rect->sizeDelta = {width, std::max(y, kListHeight)};
  }
}

// Shows the player's own row under the list when the list does not reach them. If the last listed
// rank is 20, a player at 40 gets the row and one at 15 does not. This relies on LeaderboardData
// being in rank order. The first entry marked as the player's decides, and the loop ends there.
void BombGameLeaderboardPanel::InitCurrentRank() {
  BombGameEventModel* m = Model();
  GameObject* group = selfRankGroup.Get();
  if (!group) return;
  group->SetActive(false);
  if (!m || m->NearbyLeaderboard.empty() || m->LeaderboardData.empty()) return;
  for (const BombGameLeaderboardEntry& entry : m->NearbyLeaderboard) {
    if (!entry.IsSelf) continue;
    if (entry.Pos > m->LeaderboardData.back().Pos) {
      group->SetActive(true);
      if (PlayerValueLeaderboardRow* row = selfRow.Get()) InitBombGameLeaderboardListItem(*row, entry);
    }
    return;
  }
}

void BombGameLeaderboardPanel::ScrollToPlayer() {
  if (scrollToPlayerDone) return;
  PlayerValueLeaderboardRow* row = currentPlayer.Get();
  platform::ScrollView* view = scrollRect.Get();
  GameObject* list = listContainer.Get();
  if (!row || !view || !list) return;
  // Set once the row, the view and the list are all there, so an attempt before the rows have come
  // can be repeated, while a later call leaves the list where it is.
  scrollToPlayerDone = true;
  // The row sits inside a bracket's group, so its place is converted to the list's own space. The
  // value is negative, as the list runs downwards.
  const float depth = list->transform()->InverseTransformPoint(row->transform()->position()).y;
  auto* rect = list->GetComponent<platform::RectTransform>();
  const float room = rect ? rect->sizeDelta.y - kListHeight : 0;
  if (room <= 0) return;
  // 1 is the top. With content 9.2 tall the room is 4; a row 2.5 down gives 1 - (2.5 - 0.5) / 4 =
  // 0.5, which leaves half a unit above it.
  view->SetVerticalNormalizedPosition(std::clamp(1.0f - (-depth - 0.5f) / room, 0.0f, 1.0f));
}

// ---- prizes ----

void BombGamePrizesPanel::Awake() {
  PanelScript::Awake();
  language_ = OnLanguage([this] { OnLanguageChanged(); });
}

void BombGamePrizesPanel::OnDestroy() {
  language_.Disconnect();
  PanelScript::OnDestroy();
}

// Renews the format alone; the label follows at the next run of UpdateTimer, within a second while
// the timer runs.
void BombGamePrizesPanel::OnLanguageChanged() {
  timerString = L("BOMB_GAME_EVENT_PRIZES_PANEL_TIMER");
}

void BombGamePrizesPanel::Init() {
  // Comes first, because UpdateTimer puts the time into timerString.
  OnLanguageChanged();
  UpdateTimer();
  InvokeRepeating("UpdateTimer", 1, 1, [this] { UpdateTimer(); });
  BombGameEventModel* m = Model();
  if (!m) return;
  // Each filled row gets the player's rank along with its bracket, so that it can tell whether the
  // player stands in it.
  const int pos = m->GetCurrentRank();
  for (size_t i = 0; i < prizesList.size(); ++i) {
    EndgameRewardItem* row = prizesList[i].Get();
    if (!row) continue;
    // Rows past the brackets stay empty and out of sight.
    row->gameObject()->SetActive(i < m->RankRewards.size());
    if (i < m->RankRewards.size()) row->Init(Bracket(m->RankRewards[i]), static_cast<int>(i), pos);
  }
}

// Once the event is over it writes the closing text and ends its own repeat. Init makes the first
// call before the repeat exists, so for an event already over the repeat ends at its first run.
void BombGamePrizesPanel::UpdateTimer() {
  const double left = SecondsToEnd();
  if (left < 0) {
    SetText(seasonTimer, L("BOMB_GAME_EVENT_PANEL_SEASON_COMPLETED"));
    CancelInvoke("UpdateTimer");
    return;
  }
  SetText(seasonTimer,
          ZVTool::Format(timerString, ZVTool::ShowTimeSpanShortWithSimpleDays(TimeSpan::FromSeconds(left), 2)));
}

// ---- help ----

void BombGameEventHelpPanelScript::Init() {
  SetTitle("BOMB_GAME_EVENT_HELP_PANEL_TITLE");
  // Pairs of a title key and a description key, in the order shown. The loop below joins them into
  // one text, so a new entry needs just a pair here.
  static const char* kItems[][2] = {
      {"BOMB_GAME_HELP_TITLE_TILE", "BOMB_GAME_HELP_DESCR_TILE"},
      {"BOMB_GAME_HELP_TITLE__TILE_OPEN", "BOMB_GAME_HELP_DESCR_TILE_OPEN"},
      {"BOMB_GAME_HELP_TITLE_BOMB", "BOMB_GAME_HELP_DESCR_BOMB"},
      {"BOMB_GAME_HELP_TITLE_REWARD", "BOMB_GAME_HELP_DESCR_REWARD"},
  };
  std::string text;
  for (const auto& item : kItems) text += "<b>" + L(item[0]) + "</b>\n" + L(item[1]) + "\n";
  SetText(body, text);
}

// ---- side bar button ----

bool BombGameEventButtonScript::ShouldShowButton() {
  // The event must run, the player must have prestiged before and not be in challenge mode.
  // Without a prestige model the button stays hidden.
  PrestigeModel* prestige = PrestigeModel::instance();
  return BombGameEventModel::IsEventRunning() && prestige && prestige->HasPrestigedBefore() &&
         !GameFacts::Get().isInChallengeMode();
}

// Whether the button shows can change after Start, when event information arrives or the game has
// loaded, so both lead to UpdateButton.
void BombGameEventButtonScript::Awake() {
  if (platform::Button* b = button.Get()) connections_.push_back(b->onClick.Connect([this] { ButtonHandler(); }));
  if (HolidayEventModel* holiday = HolidayEventModel::instance()) {
    connections_.push_back(holiday->EventInfoUpdatedDelegate.Connect([this] { UpdateButton(); }));
  }
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateButton(); }));
}

void BombGameEventButtonScript::Start() {
  ToggleButton(ShouldShowButton());
  UpdateButton();
}

void BombGameEventButtonScript::OnDestroy() {
  connections_.clear();
  // Without a name it ends all repeats of this component, RunTimer among them.
  CancelInvoke();
}

// The picture is set while the button shows and the model is there. The timer is worked out anew
// in any case, since new information may have moved the end date.
void BombGameEventButtonScript::UpdateButton() {
  const bool shown = ShouldShowButton();
  ToggleButton(shown);
  BombGameEventModel* m = Model();
  if (platform::Sprite* s = icon.Get(); shown && s && m) {
    s->SetSprite(platform::SpriteCollection::Get(m->GetVisualData().collection), "iconBombGameEvent");
  }
  UpdateTimerText();
}

// Cancels the repeat before it may start one, so several calls in a row leave a single RunTimer.
// The text shows while the seconds left lie between 0 and eventTimerDisplayMin, both included.
void BombGameEventButtonScript::UpdateTimerText() {
  CancelInvoke("RunTimer");
  const double left = SecondsToEnd();
  const bool shown = left >= 0 && left <= ServerVarsModel::eventTimerDisplayMin;
  if (RichTextLabel* t = timerText.Get()) t->gameObject()->SetActive(shown);
  if (shown) InvokeRepeating("RunTimer", 0, 1, [this] { RunTimer(); });
}

void BombGameEventButtonScript::RunTimer() {
  const double remaining = SecondsToEnd();
  if (remaining < 0) {
    // The time left is below 0 now, so this call cancels the repeat and hides the text.
    UpdateTimerText();
    return;
  }
  SetText(timerText, ZVTool::ShowTimeSpanShortWithSimpleDays(TimeSpan::FromSeconds(remaining), 2));
}

// Fetches fresh event information and opens the board when the reply is a success; otherwise an
// error panel shows. The event may have ended since the button was last updated, so that is
// checked first and told in an alert.
void BombGameEventButtonScript::ButtonHandler() {
  if (Collapsed) return;
  PlayTap();
  BombGameEventModel* m = Model();
  if (!m) return;
  if (!BombGameEventModel::IsEventRunning()) {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_EVENT_ENDED");
    return;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  // The callback takes the blocker's id and not `this`, so it can run after the button is gone.
  m->UpdateEventInfo([block](const ServerResponse& reply) {
    ScreenBlocker::Remove(block);
    if (reply.IsSuccess) {
      PanelFactory::CreateBombGameEventPanel();
    } else if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateGenericErrorPanel(reply.ErrorCode);
    }
  });
}

// ---- templates and factories ----

namespace {

// The frame options these panels share: no "no" button, no description, and the yes button where
// asked for.
PanelTemplates::Parts Frame(platform::Vector2 size, bool yes) {
  PanelTemplates::Parts parts;
  parts.yesButton = yes;
  parts.noButton = false;
  parts.description = false;
  parts.size = size;
  return parts;
}

// A sprite of the board's art with its frame clips.
ZVtk2dSpriteAnimator* AnimatedSprite(GameObject* go, platform::SpriteCollection* art, platform::Vector2 size) {
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetCollection(art);
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* frames = go->AddComponent<platform::SpriteAnimator>();
  auto* animator = go->AddComponent<ZVtk2dSpriteAnimator>();
  animator->animator = frames;
  return animator;
}

// A one-off burst of a tile: the sparkle of an open, the pop of a faded checkmark or bomb.
platform::ParticleSystem* TileBurst(GameObject* tile, const char* name, platform::Color colour, int count,
                                    float speed) {
  GameObject* go = PanelKit::AddGroup(tile, name, {0, 0, -0.2f});
  auto* ps = go->AddComponent<platform::ParticleSystem>();
  ps->emitter.loop = false;
  ps->emitter.burstCount = count;
  ps->emitter.speed = speed;
  ps->emitter.lifetime = 0.45f;
  ps->emitter.size = 0.07f;
  ps->SetColor(colour);
  // One step above the panel's order, so the specks fly over the neighbouring tiles as well.
  ps->sortingOrder = PanelTemplates::kPanelSortingOrder + 1;
  return ps;
}

// A picture of a sheet on the panels' order.
platform::Sprite* Picture(GameObject* go, const char* collection, const std::string& frame, platform::Vector2 size,
                          platform::Color tint = platform::Color::White()) {
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  sprite->SetColor(tint);
  return sprite;
}

// A frame of the interface drawn at any size, its corners kept.
platform::Sprite* Plate(GameObject* go, platform::Vector2 size, const char* frame = "toastFrame") {
  // The size is left at zero because a sliced sprite is sized by its dimensions, which are in
  // pixels: the wanted units times kPixelsPerUnit.
  platform::Sprite* sprite = Picture(go, "UICollection", frame, {0, 0});
  sprite->type = platform::SpriteType::Sliced;
  sprite->dimensions = {size.x * platform::Sprite::kPixelsPerUnit, size.y * platform::Sprite::kPixelsPerUnit};
  return sprite;
}

// A button in one of the interface's button frames.
void Dress(platform::Button* button, const char* frame) {
  if (button == nullptr) return;
  if (auto* sprite = button->gameObject()->GetComponent<platform::Sprite>()) {
    sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), frame);
    // AddButton gave the sprite its tint; white lets the frame's art show in its own colours.
    sprite->SetColor(platform::Color::White());
  }
}

// A looping drift of small dots from a point: the dust off the beam, the glints off the gold.
platform::ParticleSystem* Drift(GameObject* parent, const char* name, platform::Vector3 at, platform::Color colour,
                                float rate, float speed, float gravity, float lifetime, float size) {
  GameObject* go = PanelKit::AddGroup(parent, name, at);
  auto* ps = go->AddComponent<platform::ParticleSystem>();
  ps->emitter.loop = true;
  ps->emitter.emissionRate = rate;
  ps->emitter.speed = speed;
  ps->emitter.gravity = gravity;
  ps->emitter.lifetime = lifetime;
  ps->emitter.size = size;
  // Well above what the callers need: the dust keeps about 1.5 * 3 = 4.5 dots in the air and the
  // glints about 4 * 1.6 = 6.4.
  ps->emitter.maxParticles = 24;
  ps->SetColor(colour);
  ps->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return ps;
}

}  // namespace

// Makes one wall with a beam at its top and a floor at its bottom. The dust is a child of the beam
// and the glints are children of the floor, so hiding either takes its particles out of sight too.
BombGameEventBackground* BombGameEventBackground::Build(GameObject* parent, platform::Vector2 size,
                                                        const std::string& collection) {
  GameObject* go = PanelKit::AddGroup(parent, "BombGameEventBackground", {0, 0, 0});
  auto* bg = go->AddComponent<BombGameEventBackground>();
  Picture(PanelKit::AddGroup(go, "Wall", {0, 0, 0}), collection.c_str(), "BombGameWall", size);
  // The beam and the floor keep the art's proportions across the wall's width.
  const float beam = size.x * 64.0f / 320.0f;
  // At a width of 5 the beam is 5 * 64 / 320 = 1 tall and the floor 5 * 92 / 320, about 1.44.
  const float floor = size.x * 92.0f / 320.0f;
  // Sets the beam's upper edge on the wall's: with a height of 6 and a beam of 1 its centre is at
  // 2.5 and its edge at 3. The floor's centre is found the same way from below.
  GameObject* top = PanelKit::AddGroup(go, "TopWalls", {0, (size.y - beam) / 2, -0.01f});
  Picture(top, collection.c_str(), "BombGameWallTop", {size.x, beam});
  bg->topWallsGroup = top;
  GameObject* bottom = PanelKit::AddGroup(go, "BottomWalls", {0, (floor - size.y) / 2, -0.01f});
  Picture(bottom, collection.c_str(), "BombGameWallBottom", {size.x, floor});
  bg->bottomWallsGroup = bottom;
  const platform::Color dust{0.82f, 0.84f, 0.95f, 0.5f};
  const platform::Color glint{1.0f, 0.86f, 0.4f, 1};
  for (float side : {-0.27f, 0.3f}) {
    bg->topPSs.emplace_back(Drift(top, "Dust", {side * size.x, -beam * 0.25f, -0.01f}, dust, 1.5f, 0.08f, 0.2f,
                                  3.0f, 0.035f));
  }
  // Over the heaps of gold in the floor's corners.
  for (float x : {-size.x / 2 + size.x * 42.0f / 320.0f, size.x / 2 - size.x * 46.0f / 320.0f}) {
    bg->bottomPSs.emplace_back(Drift(bottom, "Glints", {x, floor * 0.05f, -0.01f}, glint, 4.0f, 0.22f, -0.3f, 1.6f,
                                     0.05f));
  }
  // The dust starts at once; the glints are left to the caller, which knows whether this is the
  // current wall or the next.
  bg->ToggleTopPS(true);
  return bg;
}

namespace {

// The rewards bar across the top: the safe with the board's number at its left, the fill of the
// checkmarks found with their count over it, the board's chest at its right, its name below.
void BuildRewardsBar(GameObject* box, BombGameEventPanel* panel, const BombGameEventVisualData& look) {
  constexpr float kY = 3.3f;
  constexpr float kBarLeft = -1.8f;
  constexpr float kBarWidth = 3.5f;
  GameObject* safe = PanelKit::AddGroup(box, "RewardsLeft", {-2.25f, kY, -0.1f});
  panel->rewardsLeftSprite = Picture(safe, look.collection.c_str(), "BombSafeIcon", {0.62f, 0.62f});
  panel->currentLevelText = AddText(safe, "Level", {0, 0, -0.02f}, {0.4f, 0.3f}, 0.17f);
  GameObject* bar = PanelKit::AddGroup(box, "ProgressBar", {kBarLeft + kBarWidth / 2, kY, -0.1f});
  // Drawn 0.08 larger than the background in front of it, which leaves a rim of 0.04 on each side.
  Picture(bar, "UICollection", "white", {kBarWidth + 0.08f, 0.38f}, look.colorRewardsBarLine);
  Picture(PanelKit::AddGroup(bar, "Background", {0, 0, -0.01f}), "UICollection", "white", {kBarWidth, 0.3f},
          look.colorProgressBarBg);
  GameObject* fill = PanelKit::AddGroup(bar, "Fill", {-kBarWidth / 2, 0, -0.02f});
  platform::Sprite* fillSprite = Picture(fill, "UICollection", "white", {kBarWidth, 0.3f}, look.colorProgressBarFill);
  // Anchored at its left edge and standing at the bar's left end, so changing the x scale alone
  // fills it from the left: 0.5 covers 1.75 of the 3.5.
  fillSprite->anchor = {0, 0.5f};
  // Empty at first; the first tween of UpdateRewardsBar reads this scale as its start.
  fill->transform()->SetLocalScale({0, 1, 1});
  panel->progressBarFill = fill;
  panel->progressBarText = AddText(bar, "Progress", {0, 0, -0.04f}, {2.4f, 0.28f}, 0.15f);
  GameObject* chest = PanelKit::AddGroup(box, "RewardsRight", {2.22f, kY + 0.04f, -0.12f});
  panel->rewardsRightSprite = Picture(chest, look.collection.c_str(), "BombChest2", {0.72f, 0.72f});
  panel->progressBarSubtitleText = AddText(box, "Chest", {-0.1f, kY - 0.42f, -0.1f}, {2.8f, 0.26f}, 0.14f);
  // The bombs the board still hides.
  GameObject* counter = PanelKit::AddGroup(box, "BombCounter", {1.95f, kY - 0.45f, -0.1f});
  panel->bombCounterIcon = Picture(counter, look.collection.c_str(), "BombCounterIcon", {0.36f, 0.36f});
  panel->bombCounterText = AddText(counter, "Bombs", {0.42f, 0, 0}, {0.44f, 0.3f}, 0.16f);
}

GameObject* BuildBoardPanel(GameObject* parent) {
  // The tiles' Awake reads handles that are filled further down, so the components must not wake
  // as they are added; the scope holds them back until the tree is built.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BombGameEventPanel", parent);
  auto* panel = root->AddComponent<BombGameEventPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.6f, 9.4f}, false));
  GameObject* box = panel->panelGO.Get();
  BombGameEventModel* model = Model();
  // A copy, or the default look when there is no model yet, so the template can be built either
  // way.
  const BombGameEventVisualData look = model ? model->GetVisualData() : BombGameEventVisualData{};
  panel->eventTimer = AddText(box, "Timer", {0, 3.84f, -0.1f}, {5, 0.26f}, 0.15f);
  BuildRewardsBar(box, panel, look);
  // The window the backgrounds slide in, behind the board.
  GameObject* window = PanelKit::AddGroup(box, "Backgrounds", {0, 0, -0.02f});
  auto* frame = window->AddComponent<platform::RectTransform>();
  frame->sizeDelta = panel->backgroundSize;
  frame->anchoredPosition = {0, 0};
  // Cuts off what lies outside the window, so the next background, one height above, stays out of
  // sight until the group slides down.
  window->AddComponent<platform::Mask>();
  GameObject* slider = PanelKit::AddGroup(window, "BackgroundsGroup", {0, 0, 0});
  panel->backgroundsGroup = slider;
  panel->backgroundHolder = PanelKit::AddGroup(slider, "BackgroundHolder", {0, 0, 0});
  panel->nextBackgroundHolder = PanelKit::AddGroup(slider, "NextBackgroundHolder", {0, panel->backgroundSize.y, 0});
  GameObject* grid = PanelKit::AddGroup(box, "TileRows", {0, 0.4f, -0.1f});
  panel->tileRowsHolder = grid;
  const float half = 0.5f * static_cast<float>(BombGameEventPanel::kGridCols - 1);
  for (int r = 0; r < BombGameEventPanel::kGridRows; ++r) {
    for (int c = 0; c < BombGameEventPanel::kGridCols; ++c) {
      // The depth is what lasts here, as PlaceTile sets x and y anew for each board. Each row
      // stands 0.1 nearer than the one above it.
      const platform::Vector3 at{(static_cast<float>(c) - half) * kTileSize,
                                 (half - static_cast<float>(r)) * kTileSize, -0.1f * static_cast<float>(r)};
      GameObject* go = PanelTemplates::AddButton(grid, "Tile" + std::to_string(r) + "_" + std::to_string(c),
                                                 at, {kTileSize * 0.92f, kTileSize * 0.92f}, kGrey);
      auto* tile = go->AddComponent<BombGameTile>();
      tile->button = go->GetComponent<platform::Button>();
      platform::SpriteCollection* art = platform::SpriteCollection::Get("BombGameCollection");
      const float face = kTileSize * 0.86f;
      GameObject* shadow = PanelKit::AddGroup(go, "Shadow", {0, -0.08f * face, -0.03f});
      auto* shade = shadow->AddComponent<platform::Sprite>();
      shade->SetCollection(art);
      shade->size = {face, face};
      shade->showName = false;
      shade->sortingOrder = PanelTemplates::kPanelSortingOrder;
      tile->iconShadow = shade;
      // The box's holder takes the pop of a new board, the box itself its idle wobble.
      GameObject* boxHolder = PanelKit::AddGroup(go, "Box", {0, 0, -0.05f});
      tile->icon = AnimatedSprite(PanelKit::AddGroup(boxHolder, "Face", {0, 0, 0}), art, {face, face});
      // What the box hid stands up out of its open top.
      GameObject* revealed = PanelKit::AddGroup(go, "Revealed", {0, 0.14f * face, -0.1f});
      tile->revealedIconHolder = revealed;
      tile->revealedIcon = AnimatedSprite(PanelKit::AddGroup(revealed, "Icon", {0, 0, 0}), art, {face * 0.72f, face * 0.72f});
      tile->revealPs = TileBurst(go, "RevealPs", {1.0f, 0.92f, 0.5f, 1}, 10, 1.2f);
      tile->explosionPs = TileBurst(go, "ExplosionPs", {0.55f, 0.95f, 0.55f, 1}, 14, 1.8f);
      tile->explosionBombPs = TileBurst(go, "ExplosionBombPs", {1.0f, 0.5f, 0.2f, 1}, 18, 2.2f);
      // Hidden until PlaceTile finds that the board reaches this place.
      go->SetActive(false);
      // Added row by row, the order TryGetTile counts on.
      panel->tiles.emplace_back(tile);
    }
  }
  RichTextLabel* keysCaption = nullptr;
  panel->keysButton = AddButton(box, "Keys", {-1.7f, -3.3f, -0.1f}, {1.6f, 0.56f}, kGreen, "", &keysCaption);
  Dress(panel->keysButton.Get(), "buttonGreen");
  // The caption is left empty here; UpdateKeys writes the key's picture and the number of keys
  // into it.
  panel->keysText = keysCaption;
  panel->leaderboardButton =
      AddButton(box, "Leaderboard", {0.2f, -3.3f, -0.1f}, {1.9f, 0.56f}, kOrange, L("LEADERBOARD"));
  Dress(panel->leaderboardButton.Get(), "buttonBlue");
  RichTextLabel* fastCaption = nullptr;
  panel->fastModeButton =
      AddButton(box, "FastMode", {1.63f, -3.3f, -0.1f}, {0.86f, 0.56f}, kGrey, L("BOMB_GAME_FAST_MODE"), &fastCaption);
  Dress(panel->fastModeButton.Get(), "buttonYellow");
  panel->fastModeText = fastCaption;
  if (fastCaption) fastCaption->label()->fontSize = 0.2f;
  // Shown while the board plays fast: a tick on the button's corner.
  GameObject* fastOn = PanelKit::AddGroup(panel->fastModeButton.Get()->gameObject(), "Active", {0.33f, 0.2f, -0.2f});
  Picture(fastOn, "UICollection", "checkMark", {0.3f, 0.3f});
  panel->fastModeActiveGroup = fastOn;
  panel->infoButton = AddButton(box, "Info", {2.35f, -3.3f, -0.1f}, {0.5f, 0.5f}, kGrey, "");
  if (auto* round = panel->infoButton.Get()->gameObject()->GetComponent<platform::Sprite>()) {
    round->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "InfoButton");
    round->SetColor(platform::Color::White());
  }
  // Every board's chest and rewards, from the one being played.
  panel->allRewardButton = AddButton(box, "AllRewards", {0, -4.0f, -0.1f}, {2.6f, 0.56f}, kOrange,
                                     L("BOMB_GAME_ALL_REWARDS_BUTTON"));
  Dress(panel->allRewardButton.Get(), "buttonBlue");
  // The banner over the board: a new board's number, or the win.
  GameObject* bannerGo = PanelKit::AddGroup(box, "Banner", {0, 0.9f, -1.0f});
  Plate(bannerGo, {4.4f, 0.9f}, "panelHeader");
  panel->bannerText = AddText(bannerGo, "Text", {0, 0, -0.02f}, {4.0f, 0.6f}, 0.3f);
  panel->banner = bannerGo;
  // A child of the banner, so hiding the banner hides the particles with it. WonSequence shows the
  // banner first and starts them after.
  GameObject* winGo = PanelKit::AddGroup(bannerGo, "WinParticles", {0, 0, -0.05f});
  auto* win = winGo->AddComponent<platform::ParticleSystem>();
  // They go on until WonSequence stops them, as the length of the reveal depends on the speed.
  win->emitter.loop = true;
  win->emitter.burstCount = 6;
  win->emitter.speed = 2.2f;
  win->emitter.lifetime = 0.8f;
  win->emitter.size = 0.09f;
  win->SetColor({1.0f, 0.85f, 0.3f, 1});
  // In the panel's own order, in front of the banner by its depth: an alert opened over the
  // board covers them as it covers the rest.
  win->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->winParticles = win;
  // Beside it, the bombs the new board hides.
  GameObject* bombs = PanelKit::AddGroup(box, "BombCounterPopup", {0, 0.05f, -1.0f});
  Plate(bombs, {1.7f, 0.7f});
  // A box on its bombs: the bomb sinks into it and a prohibited sign blinks over it.
  GameObject* counterTile = PanelKit::AddGroup(bombs, "Tile", {-0.4f, 0, -0.02f});
  panel->bombCounterTile = Picture(counterTile, look.collection.c_str(), "TileOpened", {0.55f, 0.55f});
  GameObject* bomb = PanelKit::AddGroup(counterTile, "Bomb", {0, 0.08f, -0.02f});
  panel->bombCounterBombSprite = Picture(bomb, look.collection.c_str(), "RevealedBomb", {0.45f, 0.45f});
  GameObject* sign = PanelKit::AddGroup(counterTile, "Prohibited", {0, 0, -0.04f});
  panel->bombCounterProhibitedSign =
      Picture(sign, look.collection.c_str(), "BombProhibitedSign", {0.6f, 0.6f}, {1, 1, 1, 0});
  panel->bombCounterPopupText = AddText(bombs, "Text", {0.3f, 0, -0.02f}, {0.8f, 0.5f}, 0.24f);
  panel->bombCounterPopup = bombs;
  GameObject* popup = PanelKit::AddGroup(box, "CurrencyPopup", {0, -2.4f, -1.0f});
  Plate(popup, {4.8f, 0.95f});
  panel->currencyPopupText = AddText(popup, "Text", {0, 0, -0.02f}, {4.5f, 0.8f}, 0.16f);
  // Still showing at this point, like the banner and the bomb popup; the panel's Init hides the
  // three before the first layout.
  panel->currencyPopup = popup;
  GameObject* done = PanelKit::AddGroup(box, "EventComplete", {0, 0.4f, -0.9f});
  Plate(done, {4.8f, 1.0f}, "rowFrame");
  AddText(done, "Text", {0, 0, -0.02f}, {4.5f, 0.8f}, 0.2f)->SetText(L("BOMB_GAME_EVENT_COMPLETE_DESC"));
  // Hidden by BeginLayout at each layout and brought up by ShowCompletion when no board is left.
  panel->eventCompleteGroup = done;
  return root;
}

GameObject* BuildLeaderboardPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BombGameLeaderboardPanel", parent);
  auto* panel = root->AddComponent<BombGameLeaderboardPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.2f, 8.6f}, false));
  GameObject* box = panel->panelGO.Get();
  // The list's upper edge, from which the rest is placed: the headers stand just above it, the
  // list runs from 2.95 down to -2.25, and the player's own row sits at -2.75.
  const float top = 2.95f;
  panel->headerRank = AddText(box, "HeaderRank", {-1.9f, top + 0.25f, -0.1f}, {0.9f, 0.3f}, 0.15f);
  panel->headerName = AddText(box, "HeaderName", {-0.2f, top + 0.25f, -0.1f}, {2.2f, 0.3f}, 0.15f);
  panel->headerStages = AddText(box, "HeaderStages", {1.8f, top + 0.25f, -0.1f}, {1.2f, 0.3f}, 0.15f);
  PanelKit::ScrollList list = PanelKit::AddVerticalScrollList(
      box, "ScrollList", {0, top - kListHeight / 2, -0.1f}, {kListWidth + 0.1f, kListHeight});
  list.contentRect->sizeDelta = {kListWidth, kListHeight};
  panel->scrollRect = list.view;
  panel->listContainer = list.content;
  // The list, the own row and the retry group start hidden, so the panel opens on its loading
  // text.
  list.view->gameObject()->SetActive(false);
  GameObject* self = PanelKit::AddGroup(box, "SelfRank", {0, top - kListHeight - 0.5f, -0.1f});
  panel->selfRow = PlayerValueLeaderboardRow::Build(self, kListWidth);
  self->SetActive(false);
  panel->selfRankGroup = self;
  GameObject* loading = PanelKit::AddGroup(box, "Loading", {0, 0.4f, -0.1f});
  AddText(loading, "Text", {0, 0, 0}, {4.6f, 0.4f}, 0.18f)->SetText(L("LOADING"));
  panel->loadingGroup = loading;
  GameObject* retry = PanelKit::AddGroup(box, "Retry", {0, 0.4f, -0.1f});
  AddText(retry, "Text", {0, 0.5f, 0}, {4.6f, 0.6f}, 0.16f)->SetText(L("INTERNET_REQUIRED"));
  panel->retryGetLeaderboardButton = AddButton(retry, "RetryButton", {0, -0.3f, 0}, {1.8f, 0.5f}, kGrey, L("RETRY"));
  retry->SetActive(false);
  panel->retryGroup = retry;
  RichTextLabel* prizesCaption = nullptr;
  panel->prizesButton = AddButton(box, "Prizes", {0, -3.75f, -0.1f}, {2.0f, 0.5f}, kOrange,
                                  L("BOMB_GAME_PRIZES_BUTTON"), &prizesCaption);
  panel->prizesText = prizesCaption;
  return root;
}

GameObject* BuildPrizesPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BombGamePrizesPanel", parent);
  auto* panel = root->AddComponent<BombGamePrizesPanel>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.2f, 8.4f}, true));
  GameObject* box = panel->panelGO.Get();
  panel->seasonTimer = AddText(box, "Timer", {0, 3.2f, -0.1f}, {4.6f, 0.3f}, 0.15f);
  // One row per bracket: its caption, its prizes, and a frame with the player's place on the
  // player's own.
  constexpr int kRows = 8;
  // Eight rows run from 2.55 down to 2.55 - 7 * 0.78 = -2.91. Init fills as many as the event has
  // brackets and hides the rest.
  constexpr float kRowStep = 0.78f;
  for (int i = 0; i < kRows; ++i) {
    GameObject* go = PanelKit::AddGroup(box, "BombGamePrizeRow", {0, 2.55f - kRowStep * static_cast<float>(i), -0.1f});
    GameObject* bar = PanelTemplates::AddButton(go, "Background", {0, 0, 0.02f}, {4.8f, kRowStep - 0.08f},
                                                i % 2 == 0 ? PlayerValueLeaderboardRow::COLOR_1[0]
                                                           : PlayerValueLeaderboardRow::COLOR_1[1]);
    // The bars of these rows serve as backgrounds, so their buttons are switched off and take no
    // taps.
    if (auto* b = bar->GetComponent<platform::Button>()) b->SetEnabled(false);
    auto* row = go->AddComponent<EndgameRewardItem>();
    row->topPlayersText = AddText(go, "TopPlayers", {-1.6f, 0, -0.02f}, {1.4f, 0.4f}, 0.14f);
    row->rewardListContainer = PanelKit::AddGroup(go, "Rewards", {-0.4f, 0.1f, -0.02f});
    row->rewardListContainer->transform()->SetLocalScale({0.8f, 0.8f, 1});
    GameObject* mine = PanelKit::AddGroup(go, "CurrentPos", {0, 0, -0.01f});
    GameObject* frame = PanelTemplates::AddButton(mine, "Frame", {0, 0, 0.01f}, {4.86f, kRowStep - 0.02f},
                                                  ZVConst::COLOR_MASTER_TIER_GOLD);
    if (auto* b = frame->GetComponent<platform::Button>()) b->SetEnabled(false);
    row->curretPosText = AddText(mine, "Text", {1.8f, 0, -0.03f}, {1.1f, 0.3f}, 0.13f);
    mine->SetActive(false);
    row->currentPosContainer = mine;
    panel->prizesList.emplace_back(row);
  }
  return root;
}

GameObject* BuildHelpPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("BombGameEventHelpPanel", parent);
  auto* panel = root->AddComponent<BombGameEventHelpPanelScript>();
  PanelTemplates::BuildFrame(root, panel, Frame({5.0f, 6.0f}, true));
  panel->body = AddText(panel->panelGO.Get(), "Body", {0, 0.3f, -0.1f}, {4.6f, 4.4f}, 0.14f);
  return root;
}

// Registered while the program loads. The factories below ask Open for the same paths, so a
// panel's path constant is the link between its builder and its factory.
const platform::TemplateRegistration kBoard(BombGameEventPanel::kTemplatePath, &BuildBoardPanel);
const platform::TemplateRegistration kBoardLeaderboard(BombGameLeaderboardPanel::kTemplatePath,
                                                       &BuildLeaderboardPanel);
const platform::TemplateRegistration kBoardPrizes(BombGamePrizesPanel::kTemplatePath, &BuildPrizesPanel);
const platform::TemplateRegistration kBoardHelp(BombGameEventHelpPanelScript::kTemplatePath,
                                                &BuildHelpPanel);

}  // namespace

BombGameEventPanel* PanelFactory::CreateBombGameEventPanel() {
  // The board screen is opened once: a second call gives back the open one without Init, so its
  // state and a running sequence are left alone.
  if (auto* open = OpenPanel<BombGameEventPanel>()) return open;
  BombGameEventPanel* panel =
      Open<BombGameEventPanel>({.path = BombGameEventPanel::kTemplatePath, .resourceOverrides = true});
  if (panel) panel->Init();
  return panel;
}

// Init is not called here: Start asks the server, and ShowLeaderboard calls Init once there are
// entries to show.
BombGameLeaderboardPanel* PanelFactory::CreateBombGameLeaderboardPanel() {
  return Open<BombGameLeaderboardPanel>(
      {.path = BombGameLeaderboardPanel::kTemplatePath, .title = "BOMB_GAME_LEADERBOARD_TITLE"});
}

BombGamePrizesPanel* PanelFactory::CreateBombGamePrizesPanel() {
  BombGamePrizesPanel* panel = Open<BombGamePrizesPanel>(
      {.path = BombGamePrizesPanel::kTemplatePath, .title = "BOMB_GAME_PRIZES_PANEL"});
  // The prizes come from what the model already holds, so the rows are filled at once and no reply
  // is waited for.
  if (panel) panel->Init();
  return panel;
}

BombGameEventHelpPanelScript* PanelFactory::CreateBombGameEventHelpPanel() {
  BombGameEventHelpPanelScript* panel =
      Open<BombGameEventHelpPanelScript>({.path = BombGameEventHelpPanelScript::kTemplatePath});
  if (panel) panel->Init();
  return panel;
}
