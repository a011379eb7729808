#include "app/Autoplay.h"

#include <cstdio>

#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/ZVToolCollections.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "heroes/HelperPanelListItem.h"
#include "heroes/HelperTabScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "platform/ui/RectTransform.h"
#include "skills/active/ActiveSkillButton.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/ui/ActiveSkillListItemScript.h"
#include "skills/ui/SelectSpellListItemScript.h"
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
  // A cast counts when the model starts the skill whose button was just pressed.
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    skillCasts_ = skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) {
          if (status != SkillStatus::Active || id != pressedSkill_) return;
          ++skillsCast_;
          pressedSkill_ = ActiveSkillID::None;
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

bool Autoplay::OpenTab(Tab wanted, platform::Button* tabButton) {
  MenuBar* menu = MenuBar::instance();
  if (menu == nullptr) return false;
  if (menu->activeTab == wanted) return true;
  // The tabs open below the battlefield, so the monster stays in reach.
  if (tabButton != nullptr) PressOnScreen(HudCamera(), tabButton->transform()->position());
  return false;
}

void Autoplay::LevelUpWhenAffordable() {
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  if (menu == nullptr || player == nullptr) return;
  // The sword master and the heroes take turns: each turn opens its tab, then buys there.
  if (heroTurn_) {
    if (!OpenTab(Tab::TabHelper, menu->tab2TabButton.Get())) return;
    heroTurn_ = false;
    if (HelperPanelListItem* row = CheapestHeroRow()) {
      PressOnScreen(HudCamera(), row->buyButton.Get()->transform()->position());
    }
    return;
  }
  if (!OpenTab(Tab::TabPlayer, menu->tab1TabButton.Get())) return;
  heroTurn_ = true;
  if (player->gold < player->GetUpgradeCost(1)) return;
  PlayerTabScript* tab = PlayerTabScript::instance();
  ZezadEvudizListItemScript* row = tab ? tab->playerListItem.Get() : nullptr;
  platform::Button* buy = row ? row->buyButton.Get() : nullptr;
  if (buy != nullptr) PressOnScreen(HudCamera(), buy->transform()->position());
}

bool Autoplay::CastReadySkill() {
  ActiveSkillButtonsController* buttons = ActiveSkillButtonsController::instance();
  PlayerModel* player = PlayerModel::instance();
  if (buttons == nullptr || player == nullptr) return false;
  for (const auto& slot : buttons->buttonSlots) {
    ActiveSkillButton* b = slot.Get();
    if (b == nullptr || !b->gameObject()->activeInHierarchy() || b->buttonStatus != SkillStatus::Ready) {
      continue;
    }
    const ActiveSkillButton::StackCast cast = b->GetStackCastAndManaAmount();
    if (cast.mana < 0 || !player->CheckEnoughMana(static_cast<float>(cast.mana))) continue;
    if (!PressOnScreen(HudCamera(), b->transform()->position())) return false;
    pressedSkill_ = b->activeSkillID;
    return true;
  }
  return false;
}

bool Autoplay::UnlockSkillWhenAffordable() {
  MenuBar* menu = MenuBar::instance();
  PlayerModel* player = PlayerModel::instance();
  if (menu == nullptr || player == nullptr || heroTurn_ || menu->activeTab != Tab::TabPlayer) {
    return false;
  }
  platform::RectTransform* content = menu->GetTabContent(Tab::TabPlayer);
  platform::Transform* section =
      content ? content->transform()->Find("SelectSpellListItem") : nullptr;
  auto* spells = section ? section->gameObject()->GetComponent<SelectSpellListItemScript>() : nullptr;
  if (spells == nullptr) return false;
  platform::RectTransform* list = menu->GetTabScrollList(Tab::TabPlayer);
  for (const auto& handle : spells->rows) {
    ActiveSkillListItemScript* row = handle.Get();
    if (row == nullptr || row->CurrentPrompt() != ActiveSkillListItemScript::Prompt::Unlock) continue;
    const ActiveSkillInfo* info = row->info();
    platform::Button* buy = row->buyButton.Get();
    if (info == nullptr || buy == nullptr || player->gold < info->cost) continue;
    // Only a row the list shows: a press below its edge would land on whatever covers it.
    const platform::Vector3 at = buy->transform()->position();
    if (list != nullptr && !list->ContainsWorldPoint(at)) continue;
    return PressOnScreen(HudCamera(), at);
  }
  return false;
}

// Among the rows whose button the gold allows, the hero with the fewest levels: new heroes are
// hired first, then the weakest catches up.
HelperPanelListItem* Autoplay::CheapestHeroRow() const {
  HelperTabScript* tab = HelperTabScript::instance();
  HelperModel* heroes = HelperModel::instance();
  if (tab == nullptr || heroes == nullptr) return nullptr;
  HelperPanelListItem* best = nullptr;
  int bestLevel = 0;
  for (const auto& [id, byAscension] : tab->allHelperListItems) {
    for (const auto& [ascension, row] : byAscension) {
      if (row == nullptr || !row->buyButton || !row->IsBuyEnabled()) continue;
      const HelperInfo* info = heroes->GetHelperInfo(id);
      const int level = info ? info->level : 0;
      if (best == nullptr || level < bestLevel) {
        best = row;
        bestLevel = level;
      }
    }
  }
  return best;
}

void Autoplay::BeforeFrame() {
  if (touchDown_) {
    engine_.input().FeedTouch(kFinger, platform::TouchPhase::Ended, touchAt_);
    touchDown_ = false;
    // A spell press casts on the frame of its touch or not at all.
    pressedSkill_ = ActiveSkillID::None;
    return;
  }
  if (!GameController::isGameLoaded() || Done()) return;
  if (!started_) Start();
  const double now = engine_.clock().Now();
  if (screenReady_) {
    // The frame before was drawn, so the screens stand where a person would see them.
    screenReady_ = false;
    if (!CastReadySkill() && !UnlockSkillWhenAffordable()) LevelUpWhenAffordable();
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
  int heroesHired = 0;
  std::string heroDps = "0";
  if (HelperModel* heroes = HelperModel::instance()) {
    for (const HelperInfo* info : heroes->GetAllHelperInfos()) heroesHired += info->isUnlocked();
    heroDps = heroes->GetAllHelperDPS(true, false, HelperDamageConversion::None).ToString();
  }
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"stage\":%d,\"maxStage\":%d,\"kills\":%lld,\"bossesDefeated\":%lld,"
                "\"gold\":\"%s\",\"taps\":%lld,\"level\":%d,\"heroesHired\":%d,\"heroDps\":\"%s\",\"skillsCast\":%lld,\"seed\":%u,\"seconds\":%g}",
                stage, maxStage, kills_, bossesDefeated_, gold.c_str(), taps_, level, heroesHired, heroDps.c_str(),
                skillsCast_, seed_, seconds_);
  return line;
}
