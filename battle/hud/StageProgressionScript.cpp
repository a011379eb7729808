/*
 * Repaints the bar by two paths. InitProgress sets icons, numbers and fonts at once, while a main
 * or tournament stage change goes through StageChangedHandler to PlayAnimation, which repaints
 * with SetUpProgress and then slides the already updated row into place. Themes, icon names and
 * fonts come from BackgroundModel, and the fillers take their colours from a table that Start
 * builds by theme. The lock's progress and colour arrive separately, through the slots filled in
 * the constructor.
 */
#include "battle/hud/StageProgressionScript.h"

#include "battle/BackgroundHooks.h"
#include "battle/BackgroundModel.h"
#include "battle/hud/BattleHudHooks.h"
#include "battle/hud/HudFonts.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ui/OptionsController.h"
#include "ui/UiGameState.h"
#include "ui/ZVToolTransform.h"

namespace {
constexpr float kSlideSeconds = 0.3f;
constexpr float kTabletY = -1.2f;
}  // namespace

StageProgressionScript::StageProgressionScript() {
  // The background lock shows itself on this bar.
  hookFills_.push_back(FillSlot(&BackgroundHooks::setLockProgress, [](float progress) {
    // The slot looks the bar up on each call instead of capturing this, so a call that finds no
    // bar does nothing.
    if (StageProgressionScript* bar = instance()) bar->SetBGLockProgress(progress);
  }));
  hookFills_.push_back(FillSlot(&BackgroundHooks::setLockColour, [](BackgroundType type) {
    if (StageProgressionScript* bar = instance()) bar->SetBGLockColor(type);
  }));
}

void StageProgressionScript::Awake() {
  // Without a game controller no load chain runs to wait for.
  if (UiGameState::Get().gameControllerExists()) {
    // The callback captures this, so OnDestroy has to disconnect gameLoaded_.
    gameLoaded_ = LoadChain::Join(LoadStep::GameLoaded, [this] { InitProgress(); });
  }
}

void StageProgressionScript::Start() {
  // Read before FitToScreen, which overwrites the local y. Each later fit starts from this stored
  // height, so repeated fits do not drift.
  phoneY_ = transform()->localPosition().y;
  FitToScreen();
  iconColor = {1, 1, 1, 1};
  if (Stage() == 1) Show(dotsLeft.Get(), false);
  backgroundFillerColorDict.clear();
  size_t next = 0;
  for (const auto& entry : GetEnumTable<BackgroundType>().entries) {
    // None uses up no colour, so the first real theme gets stageFillerColors[0]. If the colours
    // run out, the remaining themes get no entry, and a lookup for them leaves the filler's colour
    // as it was.
    if (entry.value == BackgroundType::None) continue;
    if (next >= stageFillerColors.size()) break;
    backgroundFillerColorDict[entry.value] = stageFillerColors[next++];
  }
  // Without a load chain to wait for (or when it has already run), the bar starts now.
  if (!gameLoaded_.IsConnected() || LoadChain::Reached(LoadStep::GameLoaded)) InitProgress();
}

void StageProgressionScript::Update() {
  // A window whose shape changed lays the HUD out again; the bar follows it.
  if (ZVTool::ConvertBaseOnAspect(0, 1) != fittedShape_) FitToScreen();
}

void StageProgressionScript::FitToScreen() {
  // Converting the pair 0 and 1 gives a number that stands for the window's shape, 0 for the
  // phone's and 1 for the tablet's. Update compares it with the current one to notice a change.
  fittedShape_ = ZVTool::ConvertBaseOnAspect(0, 1);
  const float scale = ZVTool::ConvertBaseOnAspect(1.0f, 0.8f);
  transform()->SetLocalScale({scale, scale, 1});
  // A tablet's gold counter stands lower, where the phone's bar stands: the bar takes the
  // phone's counter place above it.
  platform::Vector3 at = transform()->localPosition();
  at.y = ZVTool::ConvertBaseOnAspect(phoneY_, kTabletY);
  transform()->SetLocalPosition(at);
}

void StageProgressionScript::OnDestroy() {
  gameLoaded_.Disconnect();
  connections_.clear();
  hookFills_.clear();
}

int StageProgressionScript::Stage() const {
  return GameFacts::Get().currentStage();
}

BackgroundType StageProgressionScript::ThemeOf(int stage, bool forceGrab) const {
  BackgroundModel* backgrounds = BackgroundModel::instance();
  // Without a model the theme is None, which has no entry in the colour table, so the fillers keep
  // their colour.
  return backgrounds ? backgrounds->GetBackgroundThemeByLevel(stage, CharacterType::ZezadEvudiz,
                                                              forceGrab)
                     : BackgroundType::None;
}

void StageProgressionScript::Show(platform::Sprite* sprite, bool shown) {
  if (sprite != nullptr) sprite->gameObject()->SetActive(shown);
}

void StageProgressionScript::SetIcon(platform::Sprite* icon, TextMeshLabel* text, int stage,
                                     bool forceGrab) {
  if (icon != nullptr) {
    if (BackgroundModel* backgrounds = BackgroundModel::instance()) {
      ZVTool::ChangeSprite(icon,
                           backgrounds->GetStageIconName(stage, CharacterType::ZezadEvudiz,
                                                         forceGrab));
    }
  }
  if (text != nullptr) text->SetText(std::to_string(stage));
}

void StageProgressionScript::SetFonts(int stage) {
  // All four numbers share the font of the given stage's theme, even where a neighbour's icon
  // belongs to another theme.
  std::string font = BackgroundModel::GetFontForBackground(ThemeOf(stage, false));
  for (TextMeshLabel* text : {prevPrevStageText.Get(), prevStageText.Get(), currentStageText.Get(),
                              nextStageText.Get()}) {
    HudFonts::ApplyBitmapFont(text, font);
  }
}

void StageProgressionScript::InitProgress() {
  // InitProgress can run more than once, from the load chain and from Start. This guard keeps a
  // single subscription, so one stage change plays one animation.
  if (connections_.empty()) {
    connections_.push_back(BattleHudHooks::Get().connectStageChanged(
        [this](StageType type) { StageChangedHandler(type); }));
  }
  iconColor = {1, 1, 1, 1};
  const int stage = Stage();
  Show(prevPrevStageIcon.Get(), false);
  SetIcon(currentStageIcon.Get(), currentStageText.Get(), stage, false);
  SetIcon(nextStageIcon.Get(), nextStageText.Get(), stage + 1, false);
  if (stage == 1) {
    Show(prevStageIcon.Get(), false);
    Show(dotsLeft.Get(), false);
  } else {
    SetIcon(prevStageIcon.Get(), prevStageText.Get(), stage - 1, false);
    Show(prevStageIcon.Get(), true);
    Show(dotsLeft.Get(), true);
  }
  SetFonts(stage);
}

void StageProgressionScript::StageChangedHandler(StageType type) {
  if (type == StageType::Main || type == StageType::Tournament ||
      type == StageType::ChallengeTournament) {
    PlayAnimation();
  }
}

void StageProgressionScript::PlayAnimation() {
  // Passed over at stage 1, where the previous icon would be numbered 0.
  if (Stage() > 1) SetUpProgress();
  platform::Sprite* dots = dotsLeft.Get();
  // Only hidden dots fade in, from transparent to iconColor, as when stage 1 is left behind; dots
  // already showing are not touched.
  if (dots != nullptr && !dots->gameObject()->activeSelf()) {
    dots->gameObject()->SetActive(true);
    ZVTool::Fade(dots->gameObject(), platform::Color{0, 0, 0, 0}, iconColor, animationTime);
  }
  // Counted even when no slide follows because the row is missing or the bar is inactive.
  ++stageChangedTriggers;
  if (animator.Get() != nullptr && gameObject()->activeInHierarchy()) {
    StartRoutine(stageChangedTrigger, Slide());
  }
}

platform::Routine StageProgressionScript::Slide() {
  platform::GameObject* row = animator.Get();
  if (row == nullptr) co_return;
  float elapsed = 0;
  while (elapsed < kSlideSeconds) {
    float t = elapsed / kSlideSeconds;
    // Starts fast and settles slowly: at 0.15 s t is 0.5 and eased is 0.75, so the row is a
    // quarter of animatorSlide from its place.
    float eased = 1 - (1 - t) * (1 - t);
    row->transform()->SetLocalPosition({animatorSlide * (1 - eased), 0, 0});
    co_await platform::WaitForSeconds{0};
    elapsed += platform::Time::deltaTime();
    // The row may have gone during the wait, so the handle is read again before the pointer is
    // used.
    row = animator.Get();
    if (row == nullptr) co_return;
  }
  // The loop ends without drawing t = 1, so the resting position is set exactly here.
  row->transform()->SetLocalPosition({0, 0, 0});
}

void StageProgressionScript::SetUpProgress() {
  const int stage = Stage();
  BackgroundModel* backgrounds = BackgroundModel::instance();
  // True only on a multiple of BIG_BOSS_STAGE_DELTA while the model waits for the boss's defeat.
  // The null test must stay ahead of the member read. The result forces the theme of the next
  // stage alone; the other icons use false.
  const bool lock = stage % BackgroundModel::BIG_BOSS_STAGE_DELTA == 0 && backgrounds != nullptr &&
                    backgrounds->lockedWaitingForBossDefeat;
  BackgroundType nextTheme = ThemeOf(stage + 1, lock);
  if (platform::Sprite* marker = bgLockNextTimerFiller.Get()) {
    OptionsController* options = OptionsController::instance();
    bool occasional = options != nullptr && options->stageTransition == StageTransition::Occasional;
    marker->gameObject()->SetActive(lock && occasional);
    auto colour = backgroundFillerColorDict.find(nextTheme);
    if (colour != backgroundFillerColorDict.end()) marker->SetColor(colour->second);
  }
  SetIcon(prevStageIcon.Get(), prevStageText.Get(), stage - 1, false);
  SetIcon(currentStageIcon.Get(), currentStageText.Get(), stage, false);
  SetIcon(nextStageIcon.Get(), nextStageText.Get(), stage + 1, lock);
  SetFonts(stage);
  // Stage 2 has only stage 1 before it, so the outermost icon would be numbered 0 and is hidden.
  // Stage 3 is the first to fill the row, with 1, 2, 3 and 4.
  if (stage < 3) {
    Show(prevPrevStageIcon.Get(), false);
    Show(prevStageIcon.Get(), true);
  } else {
    SetIcon(prevPrevStageIcon.Get(), prevPrevStageText.Get(), stage - 2, false);
    Show(prevPrevStageIcon.Get(), true);
    Show(prevStageIcon.Get(), true);
  }
}

void StageProgressionScript::SetBGLockColor(BackgroundType type) {
  auto colour = backgroundFillerColorDict.find(type);
  platform::Sprite* filler = bgLockTimerFiller.Get();
  if (filler != nullptr && colour != backgroundFillerColorDict.end()) filler->SetColor(colour->second);
}

void StageProgressionScript::SetBGLockProgress(float percentage) {
  platform::Sprite* filler = bgLockTimerFiller.Get();
  if (filler == nullptr) return;
  filler->gameObject()->SetActive(percentage > 0);
  // The filler drains as progress rises: 0.25 leaves it three quarters full and 1 empties it. At 0
  // or below it is hidden, not shown full.
  filler->fillAmount = 1 - percentage;
}

void StageProgressionScript::SetNextIcon(bool forceGrabTheme) {
  const int stage = Stage();
  BackgroundType nextTheme = ThemeOf(stage + 1, forceGrabTheme);
  if (platform::Sprite* marker = bgLockNextTimerFiller.Get()) {
    // Follows the argument alone, whereas SetUpProgress also asks for the Occasional stage
    // transition.
    marker->gameObject()->SetActive(forceGrabTheme);
    auto colour = backgroundFillerColorDict.find(nextTheme);
    if (colour != backgroundFillerColorDict.end()) marker->SetColor(colour->second);
  }
  // The null label leaves the next stage's number as last written; only the icon changes.
  SetIcon(nextStageIcon.Get(), nullptr, stage + 1, forceGrabTheme);
}
