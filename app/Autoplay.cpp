#include "app/Autoplay.h"

#include <cstdio>

#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "startup/GameController.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"

namespace {

// A finger of its own, apart from the mouse's.
constexpr int kFinger = 5;
constexpr double kTapInterval = 0.1;
constexpr double kLevelCheckInterval = 0.5;

platform::Camera* HudCamera() {
  HUD* hud = HUD::instance();
  return hud ? hud->HUDCamera.Get() : nullptr;
}

}  // namespace

Autoplay::Autoplay(platform::Engine& engine, double seconds, std::uint32_t seed)
    : engine_(engine), seconds_(seconds), seed_(seed) {
  ZVTool::SharedRandom().seed(seed_);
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
}

void Autoplay::Touch(float x, float y) {
  touchAt_ = {x, y};
  engine_.input().FeedTouch(kFinger, platform::TouchPhase::Began, touchAt_);
  touchDown_ = true;
}

bool Autoplay::PressOnScreen(const platform::Camera* camera, const platform::Vector3& world) {
  if (camera == nullptr) return false;
  platform::Vector3 screen = camera->WorldToScreenPoint(world);
  Touch(screen.x, screen.y);
  return true;
}

void Autoplay::TapMonster() {
  MonsterController* monsters = MonsterController::instance();
  platform::GameObject* container = monsters ? monsters->monsterContainer.Get() : nullptr;
  if (container == nullptr) return;
  // The middle of the monster's body, a little above where it stands.
  platform::Vector3 at = container->transform()->position();
  at.y += 1.0f;
  if (PressOnScreen(platform::Camera::main(), at)) ++taps_;
}

void Autoplay::LevelUpWhenAffordable() {
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  if (menu == nullptr || player == nullptr) return;
  if (menu->activeTab != Tab::TabPlayer) {
    // The player tab holds the sword master's row; it stays open below the battlefield.
    if (platform::Button* tab = menu->tab1TabButton.Get()) {
      PressOnScreen(HudCamera(), tab->transform()->position());
    }
    return;
  }
  if (player->gold < player->GetUpgradeCost(1)) return;
  PlayerTabScript* tab = PlayerTabScript::instance();
  ZezadEvudizListItemScript* row = tab ? tab->playerListItem.Get() : nullptr;
  platform::Button* buy = row ? row->buyButton.Get() : nullptr;
  if (buy != nullptr) PressOnScreen(HudCamera(), buy->transform()->position());
}

void Autoplay::BeforeFrame() {
  if (touchDown_) {
    engine_.input().FeedTouch(kFinger, platform::TouchPhase::Ended, touchAt_);
    touchDown_ = false;
    return;
  }
  if (!GameController::isGameLoaded() || Done()) return;
  if (!started_) Start();
  const double now = engine_.clock().Now();
  if (screenReady_) {
    // The frame before was drawn, so the screens stand where a person would see them.
    screenReady_ = false;
    LevelUpWhenAffordable();
    if (touchDown_) return;
  } else if (now >= nextLevelCheck_) {
    nextLevelCheck_ += kLevelCheckInterval;
    wantsDraw_ = true;
  }
  if (now >= nextTap_) {
    nextTap_ += kTapInterval;
    TapMonster();
  }
}

bool Autoplay::Done() const {
  return started_ && engine_.clock().Now() - startTime_ + 1e-9 >= seconds_;
}

std::string Autoplay::ResultLine() const {
  StageLogicController* stages = StageLogicController::instance();
  PlayerModel* player = PlayerModel::instance();
  const int stage = stages ? stages->currentStage : 0;
  const int maxStage = player ? player->GetMaxStageReached() : 0;
  const std::string gold = player ? player->gold.ToString() : "0";
  const int level = player ? player->level : 0;
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"stage\":%d,\"maxStage\":%d,\"kills\":%lld,\"bossesDefeated\":%lld,"
                "\"gold\":\"%s\",\"taps\":%lld,\"level\":%d,\"seed\":%u,\"seconds\":%g}",
                stage, maxStage, kills_, bossesDefeated_, gold.c_str(), taps_, level, seed_,
                seconds_);
  return line;
}
