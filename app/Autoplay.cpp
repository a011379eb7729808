#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicController.h"
#include "clan/ui/ClanScreens.h"
#include "foundation/ZVToolCollections.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenCheck.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "player/model/PlayerModel.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "startup/GameController.h"
#include "tome/ui/TomeScreens.h"
#include "ui/AlertPanelScript.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/PanelScript.h"

namespace {

// A finger of its own, apart from the mouse's.
constexpr int kFinger = 5;
constexpr double kTapInterval = 0.1;
constexpr double kLevelCheckInterval = 0.5;

// Whether what a touch reached is another screen than `own`: a panel over it, or a reward
// screen waiting for its tap, which the next turn clears.
bool CoversFrom(const platform::Selectable* top, const PanelScript* own) {
  if (top == nullptr) return false;
  if (top->gameObject()->GetComponentInParent<MultiAnimationScreen>() != nullptr) return true;
  const PanelScript* over = top->gameObject()->GetComponentInParent<PanelScript>();
  return over != nullptr && over != own;
}

// The open tab's list of the menu bar, drawn over what lies under it on the screen (the shop's
// list opens over the HUD's side bar): closed with the tab's close button.
bool InOpenTabList(const platform::Selectable* top, const platform::GameObject* pressed) {
  const MenuBar* menu = MenuBar::instance();
  if (top == nullptr || menu == nullptr) return false;
  if (menu->activeTab == Tab::Closed || menu->activeTab == Tab::None) return false;
  const platform::Transform* bar = menu->transform();
  return top->transform()->IsChildOf(bar) && !pressed->transform()->IsChildOf(bar);
}

// A finger reaches only the screen: a place past its edge (a row below its list, a HUD moved
// away, a point of the world no camera shows there) is not pressed, though a raycast there may
// still find a widget.
bool WithinScreen(float x, float y) {
  return x >= 0 && y >= 0 && x < static_cast<float>(platform::Screen::width()) &&
         y < static_cast<float>(platform::Screen::height());
}

}  // namespace

Autoplay::Autoplay(platform::Engine& engine, double seconds, std::uint32_t seed)
    : engine_(engine), seconds_(seconds), seed_(seed) {
  ZVTool::SharedRandom().seed(seed_);
  ZVTool::FixOwnGeneratorSeeds(seed_);
  ScriptedStrategies::Order order = ScriptedStrategies::InOrder(strategies_);
  turns_ = std::move(order.turns);
  fields_ = std::move(order.fields);
}

void Autoplay::Start() {
  started_ = true;
  // Loading waits on the server for as long as it takes; from here on every draw repeats.
  ZVTool::SharedRandom().seed(seed_);
  startTime_ = engine_.clock().Now();
  nextTap_ = startTime_;
  nextLevelCheck_ = startTime_;
  if (StageLogicController* stages = StageLogicController::instance()) {
    deaths_ = stages->MonsterDeathDelegate.Connect([this](const MonsterInfo* monster) {
      ++kills_;
      if (monster != nullptr && IsBossClass(monster->monsterClass)) ++bossesDefeated_;
    });
  }
  for (const auto& strategy : strategies_) strategy->Start();
}

double Autoplay::Now() const { return engine_.clock().Now(); }

// One finger, one press at a time: a second press before the release would pair this press's
// release with the next one, and every press after it would land where the one before was.
bool Autoplay::Touch(float x, float y) {
  if (touchDown_) return false;
  if (!WithinScreen(x, y)) {
    // Said once for each turn that aims there: such a press never lands, and this says why.
    if (refusedPresses_.insert("place of " + pressing_).second) {
      platform::LogInfo("autoplay", "a finger cannot touch (" + std::to_string(x) + ", " + std::to_string(y) +
                                        ") for the " + pressing_ + ": it is off the screen");
    }
    return false;
  }
  touchAt_ = {x, y};
  engine_.input().FeedTouch(kFinger, platform::TouchPhase::Began, touchAt_);
  touchDown_ = true;
  return true;
}

bool Autoplay::PressOnScreen(const platform::Camera* camera, const platform::Vector3& world) {
  if (camera == nullptr) return false;
  platform::Vector3 screen = camera->WorldToScreenPoint(world);
  // A press meant for what lies under the open clan panel or the open tome would land on the
  // panel: one of the tab presses left the clan through its leave button, and a tap on the
  // monster during a summon's cards closed the tome (its close area stands over the battlefield).
  const ClanMainPanel* clan = PanelModel::FindOpenPanel<ClanMainPanel>();
  const GorakCardPanel* tome = GorakCardPanel::OpenPanel();
  const platform::Selectable* top = platform::UiEventSystem::Raycast({screen.x, screen.y});
  if (top != nullptr && (clan || tome)) {
    const auto within = [top](const platform::Component* panel) {
      return panel && top->transform()->IsChildOf(panel->transform());
    };
    if (within(clan) || within(tome)) return false;
  }
  // A turn's tap on the battlefield (a chest, a pickup) that an open panel or a reward screen
  // takes is not made: the next turn clears what stands there (a selector left open over a panel
  // took every chest tap). The monster's own taps go on as a player's would.
  if (inTurn_ && camera == platform::Camera::main() && CoversFrom(top, nullptr)) {
    obstacle_ = top->gameObject();
    return false;
  }
  return Touch(screen.x, screen.y);
}

// A person presses a button they can see: one that a touch at its place would reach, not one
// scrolled out of its list or covered by a list or a panel. Those presses land elsewhere.
bool Autoplay::PressButton(const platform::Camera* camera, const platform::Button* button) {
  if (camera == nullptr || button == nullptr) return false;
  const platform::Vector3 screen = camera->WorldToScreenPoint(button->transform()->position());
  if (!WithinScreen(screen.x, screen.y)) {
    const std::string path = platform::ScreenCheck::PathOf(button->gameObject());
    if (button->isActiveAndEnabled() && refusedPresses_.insert(path).second) {
      platform::LogInfo("autoplay", "a finger cannot press " + path + ": it is off the screen");
    }
    return false;
  }
  const platform::Selectable* top = platform::UiEventSystem::Raycast({screen.x, screen.y});
  if (top == nullptr || top->gameObject() != button->gameObject()) {
    // Said once a button: a press that never lands stops the run there, and this says why.
    const std::string path = platform::ScreenCheck::PathOf(button->gameObject());
    if (button->isActiveAndEnabled() && refusedPresses_.insert(path).second) {
      platform::LogInfo("autoplay", "a finger cannot press " + path + ": a touch there reaches " +
                                        (top ? platform::ScreenCheck::PathOf(top->gameObject()) : "nothing"));
    }
    // Something of another screen lies on top: the next turn clears it. What lies on top within
    // the button's own panel is that panel's fault, and closing the panel would not mend it.
    if (button->isActiveAndEnabled() &&
        (CoversFrom(top, button->gameObject()->GetComponentInParent<PanelScript>()) ||
         InOpenTabList(top, button->gameObject()))) {
      obstacle_ = top->gameObject();
    }
    return false;
  }
  return Touch(screen.x, screen.y);
}

bool Autoplay::ClearObstacleTurn() {
  platform::GameObject* obstacle = obstacle_.Get();
  obstacle_ = {};
  if (obstacle == nullptr || !obstacle->activeInHierarchy()) return false;
  // A reward screen goes on with a tap on it.
  if (auto* rewards = obstacle->GetComponentInParent<MultiAnimationScreen>()) {
    return !rewards->HasEnded() && PressButton(HudCamera(), rewards->darkScreen.Get());
  }
  MenuBar* menu = MenuBar::instance();
  if (menu != nullptr && obstacle->transform()->IsChildOf(menu->transform())) {
    platform::Button* close = menu->closeScrollListButton.Get();
    return close != nullptr && close->isActiveAndEnabled() && PressButton(HudCamera(), close);
  }
  PanelScript* panel = obstacle->GetComponentInParent<PanelScript>();
  if (panel == nullptr || panel->markForDestroy) return false;
  // Its close button; a question without one is declined, a message without either read.
  for (platform::Button* close : {panel->smallCloseButton.Get(), panel->bigCloseButton.Get(),
                                  panel->noButton.Get(), panel->yesButton.Get()}) {
    if (close != nullptr && close->isActiveAndEnabled()) return PressButton(HudCamera(), close);
  }
  return false;
}

void Autoplay::TapMonster() {
  MonsterController* monsters = MonsterController::instance();
  platform::GameObject* container = monsters ? monsters->monsterContainer.Get() : nullptr;
  if (container == nullptr) return;
  // The middle of the monster's body, a little above where it stands, where the camera that
  // draws it shows it; none while the cameras look elsewhere (a raid fight).
  platform::Vector3 at = container->transform()->position();
  at.y += 1.0f;
  const platform::Camera* camera = CameraDrawing(*container);
  if (!OnScreen(camera, at)) return;
  if (PressOnScreen(camera, at)) ++taps_;
}

void Autoplay::BeforeFrame() {
  if (touchDown_) {
    engine_.input().FeedTouch(kFinger, platform::TouchPhase::Ended, touchAt_);
    touchDown_ = false;
    return;
  }
  for (const auto& strategy : strategies_) strategy->NewFrame();
  if (!GameController::isGameLoaded() || Done()) return;
  if (!started_) Start();
  const double now = engine_.clock().Now();
  if (screenReady_) {
    // The frame before was drawn, so the screens stand where a person would see them.
    screenReady_ = false;
    // The first turn that presses something, or waits on its screen, takes the turn; what a
    // refused press met goes first.
    pressing_ = "press on what stood in the way";
    if (!ClearObstacleTurn()) {
      inTurn_ = true;
      for (const ScriptedStrategy::Turn& turn : turns_) {
        pressing_ = turn.name + " turn";
        if (turn.take()) break;
      }
      inTurn_ = false;
    }
    if (touchDown_) return;
  } else if (now >= nextLevelCheck_) {
    nextLevelCheck_ += kLevelCheckInterval;
    wantsDraw_ = true;
  }
  if (now >= nextTap_) {
    nextTap_ += kTapInterval;
    // No taps on the battle while a strategy's screens stand over the monster.
    const bool held = std::any_of(strategies_.begin(), strategies_.end(),
                                  [](const auto& strategy) { return strategy->HoldsBattleTaps(); });
    if (!held) {
      pressing_ = "battle tap";
      const bool tapped = std::any_of(strategies_.begin(), strategies_.end(),
                                      [](const auto& strategy) { return strategy->TapBattle(); });
      pressing_ = "monster tap";
      if (!tapped) TapMonster();
    }
  }
}

bool Autoplay::Done() const {
  if (!started_) return !GameController::isGameLoaded() && PanelModel::IsPanelOpen<AlertPanelScript>();
  return engine_.clock().Now() - startTime_ + 1e-9 >= seconds_;
}

std::string Autoplay::ResultLine() const {
  StageLogicController* stages = StageLogicController::instance();
  PlayerModel* player = PlayerModel::instance();
  const int stage = stages ? stages->currentStage : 0;
  const int maxStage = player ? player->GetMaxStageReached() : 0;
  const std::string gold = player ? player->wallet().gold.ToString() : "0";
  const int level = player ? player->levels().level : 0;
  int heroesHired = 0;
  std::string heroDps = "0";
  if (HelperModel* heroes = HelperModel::instance()) {
    for (const HelperInfo* info : heroes->GetAllHelperInfos()) heroesHired += info->isUnlocked();
    heroDps = heroes->GetAllHelperDPS(true, false, HelperDamageConversion::None).ToString();
  }
  // Each subsystem's keys end with a comma.
  std::string fields;
  for (const ScriptedStrategy::Fields& group : fields_) fields += group.write();
  char head[512];
  std::snprintf(head, sizeof head,
                "{\"stage\":%d,\"maxStage\":%d,\"kills\":%lld,\"bossesDefeated\":%lld,"
                "\"gold\":\"%s\",\"taps\":%lld,\"level\":%d,\"heroesHired\":%d,\"heroDps\":\"%s\","
                "\"skillsCast\":%lld,",
                stage, maxStage, kills_, bossesDefeated_, gold.c_str(), taps_, level, heroesHired,
                heroDps.c_str(), skillsCast_);
  char tail[64];
  std::snprintf(tail, sizeof tail, "\"seed\":%u,\"seconds\":%g}", seed_, seconds_);
  const std::string line = head + fields + tail;
  return line;
}
