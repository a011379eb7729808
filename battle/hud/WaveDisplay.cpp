/*
 * Turns kill counts into a running label. A count from the hooks passes through
 * UpdateMonsterCounter, which drops it while the display is hidden, to StartCountUp, which either
 * writes the result at once or starts the CountUp routine. previousKillCount links one count to
 * the next, and a stage change resets it through Refresh.
 */
#include "battle/hud/WaveDisplay.h"

#include <string>

#include "battle/BackgroundModel.h"
#include "battle/hud/BattleHudHooks.h"
#include "battle/hud/HudFonts.h"
#include "battle/stage/StageLogicHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/Transform.h"
#include "ui/OptionsController.h"

// Answers from construction, as the stage found the display before it woke.
WaveDisplay::WaveDisplay()
    : showFill_(FillSlot(&StageLogicHooks::showWaveDisplay, [](bool visible) {
        WaveDisplay* wave = instance();
        if (wave == nullptr) return;
        if (visible) {
          wave->EnableDisplay();
        } else {
          wave->DisableDisplay();
        }
      })) {}

void WaveDisplay::Awake() {
  BattleHudHooks& hooks = BattleHudHooks::Get();
  connections_.push_back(
      hooks.connectEnemyCountChanged([this](int killCount) { UpdateMonsterCounter(killCount); }));
  connections_.push_back(hooks.connectStageChanged([this](StageType) { Refresh(); }));
  float scale = ZVTool::ConvertBaseOnAspect(1.0f, 0.8f);
  transform()->SetLocalScale({scale, scale, 1});
}

void WaveDisplay::Start() {
  previousKillCount = BattleHudHooks::Get().enemyKillCount();
}

void WaveDisplay::OnDestroy() {
  connections_.clear();
  showFill_.Reset();
}

// Needs both objects active: display for the label to be seen, the component's own object for the
// routine to run.
bool WaveDisplay::IsShown() const {
  platform::GameObject* shown = display.Get();
  return shown != nullptr && shown->activeInHierarchy() && gameObject()->activeInHierarchy();
}

void WaveDisplay::EnableDisplay() {
  UpdateMonsterCounter(-1);
  if (platform::GameObject* shown = display.Get()) shown->SetActive(true);
}

void WaveDisplay::DisableDisplay() {
  if (platform::GameObject* shown = display.Get()) shown->SetActive(false);
}

void WaveDisplay::UpdateMonsterCounter(int killCount) {
  if (IsShown()) StartCountUp(killCount);
}

void WaveDisplay::Refresh() {
  if (TextMeshLabel* text = waveText.Get()) {
    BackgroundModel* backgrounds = BackgroundModel::instance();
    BackgroundType theme =
        backgrounds ? backgrounds->GetBackgroundThemeByLevel(GameFacts::Get().currentStage(),
                                                             CharacterType::ZezadEvudiz, false)
                    : BackgroundType::None;
    HudFonts::ApplyBitmapFont(text, BackgroundModel::GetFontForBackground(theme));
  }
  // A new stage counts up from 0 again, whatever the last one reached.
  previousKillCount = 0;
  if (IsShown()) StartCountUp(-1);
}

void WaveDisplay::SetText(const std::string& text) {
  if (TextMeshLabel* label = waveText.Get()) label->SetText(text);
}

void WaveDisplay::StartCountUp(int killCount) {
  BattleHudHooks& hooks = BattleHudHooks::Get();
  const int waveSize = hooks.monsterCountPerStage();
  // A previous count at or beyond the wave size belongs to a finished wave, so counting restarts
  // at 0. With a size of 10, going from 3 to 5 shows 3/10, 4/10, 5/10, while a previous 10 starts
  // at 0/10.
  int start = previousKillCount < waveSize ? previousKillCount : 0;
  int final = killCount == -1 ? hooks.enemyKillCount() : killCount;
  // Stored before the routine ends, so the next count starts from this target and not from the
  // number on screen.
  previousKillCount = final;
  std::string suffix = "/" + std::to_string(waveSize);
  OptionsController* options = OptionsController::instance();
  bool animate = options == nullptr || options->gorakCounterAnimationEnabled;
  if (!animate || start >= final) {
    SetText(std::to_string(final) + suffix);
    return;
  }
  StartRoutine(CountUp(start, final, std::move(suffix)));
}

// The suffix is taken by value because the routine outlives the StartCountUp call that made it.
platform::Routine WaveDisplay::CountUp(int start, int final, std::string suffix) {
  while (start < final) {
    SetText(std::to_string(start) + suffix);
    ++start;
    co_await platform::WaitForSeconds{counterUpdateDelay};
  }
  SetText(std::to_string(final) + suffix);
}
