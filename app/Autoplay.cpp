#include "app/Autoplay.h"

#include "artifacts/ui/PrestigeAutoplay.h"

#include "platform/ui/ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/monsters/MonsterController.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanScreens.h"
#include "server/ServerVarsModel.h"
#include "fairies/FairyController.h"
#include "ui/AdsHooks.h"
#include "ui/AlertPanelScript.h"
#include "ui/RewardedVideoButton.h"
#include "foundation/ZVToolCollections.h"
#include "heroes/HelperInfo.h"
#include "heroes/HelperModel.h"
#include "foundation/ZVTime.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "events/seasons/ui/SideBar.h"
#include "ui/ScreenBlocker.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "tome/ui/TomeScreens.h"
#include "startup/account/PromptAccountPanelScript.h"
#include "profile/PlayerPanelScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerTabScript.h"
#include "player/screens/ZezadEvudizListItemScript.h"
#include "prestige/PrestigeModel.h"
#include "presentation/MainCamera.h"
#include "presentation/audio/AudioController.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "skilltree/BuildGuideModel.h"
#include "skilltree/SkillPointDroppedItem.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/SkillTreeUIModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "skilltree/ui/SkillTreeDescriptionBoxScript.h"
#include "ui/HoldableButton.h"
#include "skilltree/ui/SkillTreePanelScript.h"
#include "skilltree/ui/SkillTreeViews.h"
#include "startup/GameController.h"
#include "foundation/ExceptionHandlerScript.h"
#include "foundation/GameFacts.h"
#include "server/ServerVarsModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "telemetry/ui/TelemetryPanels.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "tutorials/TutorialEventModel.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "tutorials/ui/TutorialEventView.h"
#include "tutorials/ui/GameIntroScript.h"
#include "tutorials/ui/TutorialPanels.h"
#include "tournaments/ui/TournamentScreens.h"
#include "tournaments/ChallengeTournamentModel.h"

namespace {

// A finger of its own, apart from the mouse's.
constexpr int kFinger = 5;
constexpr double kTapInterval = 0.1;
constexpr double kLevelCheckInterval = 0.5;

}  // namespace

Autoplay::Autoplay(platform::Engine& engine, double seconds, std::uint32_t seed)
    : engine_(engine), seconds_(seconds), seed_(seed) {
  ZVTool::SharedRandom().seed(seed_);
  // The turns not yet kept by their subsystem's strategy.
  turns_ = {
      {200, "tutorials", [this] { return TutorialsTurn(); }},
      {800, "messages", [this] { return MessagesTurn(); }},
  };
  fields_ = {
      {1300, "messages", [this] { return MessageFields(); }},
      {1400, "presentation", [this] { return PresentationFields(); }},
      {2100, "tutorials", [this] { return TutorialFields(); }},
  };
  for (const auto& strategy : strategies_) {
    for (ScriptedStrategy::Turn& turn : strategy->Turns()) turns_.push_back(std::move(turn));
    for (ScriptedStrategy::Fields& group : strategy->ResultFields()) fields_.push_back(std::move(group));
  }
  // By place, then by name: no link or registration order decides.
  const auto byPlace = [](const auto& a, const auto& b) {
    return a.place != b.place ? a.place < b.place : a.name < b.name;
  };
  std::sort(turns_.begin(), turns_.end(), byPlace);
  std::sort(fields_.begin(), fields_.end(), byPlace);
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

PrestigeAutoplay& Autoplay::Prestige() const { return *Strategy<PrestigeAutoplay>(); }

double Autoplay::Now() const { return engine_.clock().Now(); }

// One finger, one press at a time: a second press before the release would pair this press's
// release with the next one, and every press after it would land where the one before was.
bool Autoplay::Touch(float x, float y) {
  if (touchDown_) return false;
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
  if (clan || tome) {
    const platform::Selectable* top = platform::UiEventSystem::Raycast({screen.x, screen.y});
    const auto within = [top](const platform::Component* panel) {
      return panel && top->transform()->IsChildOf(panel->transform());
    };
    if (top && (within(clan) || within(tome))) return false;
  }
  return Touch(screen.x, screen.y);
}

// A person presses a button they can see: one that a touch at its place would reach, not one
// scrolled out of its list or covered by a list or a panel. Those presses land elsewhere.
bool Autoplay::PressButton(const platform::Camera* camera, const platform::Button* button) {
  if (camera == nullptr || button == nullptr) return false;
  const platform::Vector3 screen = camera->WorldToScreenPoint(button->transform()->position());
  const platform::Selectable* top = platform::UiEventSystem::Raycast({screen.x, screen.y});
  if (top == nullptr || top->gameObject() != button->gameObject()) {
    // Said once a button: a press that never lands stops the run there, and this says why.
    const std::string path = platform::ScreenCheck::PathOf(button->gameObject());
    if (button->isActiveAndEnabled() && refusedPresses_.insert(path).second) {
      platform::LogInfo("autoplay", "a finger cannot press " + path + ": a touch there reaches " +
                                        (top ? platform::ScreenCheck::PathOf(top->gameObject()) : "nothing"));
    }
    return false;
  }
  return Touch(screen.x, screen.y);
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
    // The profile's edit goes right after the tutorials while it runs: other turns' presses
    // would close its panels.
    for (const ScriptedStrategy::Turn& turn : turns_) {
      if (turn.take()) break;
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

      const bool tapped = std::any_of(strategies_.begin(), strategies_.end(),
                                      [](const auto& strategy) { return strategy->TapBattle(); });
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









// ---- skill tree --------------------------------------------------------------------------------



































// ---- pets ------------------------------------------------------------------------------------













std::string Autoplay::PresentationFields() const {
  const AudioController* audio = AudioController::instance();
  const MainCamera* camera = MainCamera::instance();
  const PlayerController* sword = PlayerController::instance();
  const PlayerAnimationStateHandler* states = sword ? sword->stateHandler : nullptr;
  return "\"soundsPlayed\":" + std::to_string(audio ? audio->soundsPlayed() : 0) +
         ",\"cameraShakes\":" + std::to_string(camera ? camera->shakesStarted() : 0) +
         ",\"swordMasterClips\":" + std::to_string(states ? states->clipsPlayed() : 0) + ",";
}

// ---- messages ---------------------------------------------------------------------------------

bool Autoplay::MessagesTurn() {
  // The offer to make an account is declined: the run plays as a guest, and the panel stood
  // over the clan's screens for minutes.
  if (PromptAccountPanelScript* prompt = OpenPanel<PromptAccountPanelScript>()) {
    PressPanelButton(prompt->smallCloseButton.Get());
    return true;
  }
  if (RateGamePanelScript* rate = OpenPanel<RateGamePanelScript>()) {
    // Five stars, then the rate button; the panel closes itself with the server's answer.
    if (rateStep_ == 0 && PressButton(HudCamera(), rate->starButtons[4].Get())) rateStep_ = 1;
    else if (rateStep_ == 1 && rate->currentStar == 5 &&
             PressButton(HudCamera(), rate->rateButton.Get())) {
      rateStep_ = 2;
    }
    return true;
  }
  rateStep_ = 0;
  AnnouncementModel* inbox = AnnouncementModel::instance();
  if (inbox == nullptr || inboxDone_) return false;
  if (inbox->collectsInFlight > 0) return true;
  if (AnnouncementPanelScript* panel = OpenPanel<AnnouncementPanelScript>()) {
    // A panel whose buttons stay out of reach is left after a while, so play goes on.
    if (++inboxTurns_ > kMaxWaitTurns) {
      inboxDone_ = true;
      if (!PressButton(HudCamera(), panel->smallCloseButton.Get())) panel->DestroyPanel(true);
      return true;
    }
    const bool mayAnswer =
        GameFacts::Get().prestigeCount() >= ServerVarsModel::playerPollMinPrestigeCount;
    for (const auto& handle : panel->items) {
      AnnouncementListItem* item = handle.Get();
      platform::Button* collect = item ? item->collectButton.Get() : nullptr;
      if (collect == nullptr || !collect->gameObject()->activeInHierarchy()) continue;
      auto* poll = dynamic_cast<PlayerPollAnnouncementInfo*>(item->info.get());
      if (poll != nullptr && !mayAnswer) continue;
      if (poll != nullptr && !poll->IsPollComplete()) {
        // The first answer of each question left unanswered.
        for (std::size_t q = 0; q < poll->Questions.size() && q < item->answerButtons.size(); ++q) {
          bool answered = false;
          for (const auto& answer : poll->Questions[q].Answers) answered = answered || answer.Selected;
          if (answered || item->answerButtons[q].empty()) continue;
          platform::Button* first = item->answerButtons[q].front().Get();
          if (BringIntoView(panel->scrollView.Get(), first ? first->transform() : nullptr)) {
            PressButton(HudCamera(), first);
          }
          return true;
        }
      }
      if (BringIntoView(panel->scrollView.Get(), collect->transform())) {
        PressButton(HudCamera(), collect);
      }
      return true;
    }
    // Nothing more to collect here: the panel closes with its close button.
    if (PressButton(HudCamera(), panel->smallCloseButton.Get())) inboxDone_ = true;
    return true;
  }
  const bool waiting = std::any_of(inbox->AllAnnouncementInfos.begin(),
                                   inbox->AllAnnouncementInfos.end(),
                                   [](const auto& info) { return info->IsActive() && info->IsCollectible(); });
  if (!waiting) return false;
  PlayerTabScript* tab = PlayerTabScript::instance();
  platform::Button* button = tab ? tab->announcementButton.Get() : nullptr;
  // The button stays shown in the tab once revealed, while the tab itself may be closed.
  if (button == nullptr || !button->gameObject()->activeSelf()) return false;
  MenuBar* menu = MenuBar::instance();
  if (menu == nullptr || !OpenTab(Tab::TabPlayer, menu->tab1TabButton.Get())) return true;
  if (BringIntoView(TabList(Tab::TabPlayer), button->transform())) PressButton(HudCamera(), button);
  return true;
}

std::string Autoplay::MessageFields() const {
  const DataWarehouseModel* warehouse = DataWarehouseModel::instance();
  const AnnouncementModel* inbox = AnnouncementModel::instance();
  const LocalNotificationController* notifications = LocalNotificationController::instance();
  return "\"dwQueued\":" + std::to_string(warehouse ? warehouse->queuedCount : 0) +
         ",\"dwSent\":" + std::to_string(warehouse ? warehouse->sentCount : 0) +
         ",\"dwBatches\":" + std::to_string(warehouse ? warehouse->batchCount : 0) +
         ",\"analyticsEvents\":" + std::to_string(AnalyticsController::eventsRaised) +
         ",\"notificationsScheduled\":" +
         std::to_string(notifications ? notifications->scheduledCount : 0) +
         ",\"inboxCollected\":" + std::to_string(inbox ? inbox->collectedCount : 0) +
         ",\"pollsAnswered\":" + std::to_string(inbox ? inbox->pollsAnswered : 0) +
         ",\"crashReports\":" + std::to_string(ExceptionHandlerScript::HasReported() ? 1 : 0) + ",";
}














// ---- tutorials ----------------------------------------------------------------------------------

bool Autoplay::TutorialsTurn() {
  constexpr int kMaxTries = 20;
  // A new game's intro: the taps on the battlefield start it, its skip button ends it.
  // The name the intro asks for: the default is kept.
  if (auto* name = OpenPanel<PlayerPanelScript>()) {
    platform::Button* close = name->smallCloseButton.Get();
    PressPanelButton(close ? close : name->saveButton.Get());
    return true;
  }
  if (auto* intro = platform::GameObject::FindObjectOfType<GameIntroScript>(false)) {
    platform::Button* skip = intro->skipButton.Get();
    if (skip && skip->gameObject()->activeInHierarchy() && !intro->introEnded()) {
      PressButton(HudCamera(), skip);
      return true;
    }
    return false;
  }
  if (TutorialModel* tutorials = TutorialModel::instance()) {
    // The first-prestige reminder: its panel's yes once the opening scene has shown it, then
    // the prestige itself, through the prestige turn when one is set.
    if (auto* intro = OpenPanel<PrestigeTutorialPanelScript>()) {
      platform::GameObject* content = intro->panelRoot.Get();
      platform::Button* yes = intro->yesButton.Get();
      if (!content || !content->activeInHierarchy() || !yes) return true;
      // A panel that opened over it (a fairy's offer, a message) is the other turns' to close:
      // waiting on the covered button would wait for ever.
      return PressButton(HudCamera(), yes);
    }
    // The finger leads to the prestige panel; its confirmation is the prestige turn's when one
    // is set, so the prestige is counted and its relics spent.
    if (tutorials->GetTutorialStatus(TutorialID::RemindPrestigeTutorial) ==
        TutorialStatus::Active) {
      if (PrestigeModel::isPrestiging) return false;
      if (auto* confirm = OpenPanel<PrestigePanelScript>()) {
        if (prestigeStage_ > 0) {
          if (Prestige().prestigeStep_ == PrestigeStep::Idle || Prestige().prestigeStep_ == PrestigeStep::OpenPanel) {
            Prestige().prestigeStep_ = PrestigeStep::Confirm;
          }
          return false;
        }
        if (platform::Button* yes = confirm->yesButton.Get()) PressButton(HudCamera(), yes);
        return true;
      }
      // The prestige row, scrolled into view and pressed as the prestige turn does it.
      if (prestigeStage_ > 0) {
        if (Prestige().prestigeStep_ == PrestigeStep::Idle) Prestige().prestigeStep_ = PrestigeStep::OpenPanel;
        return false;
      }
      return Prestige().OpenPrestigePanel();
    }
    // The pet's introduction before the caged pet: read, and its yes, so the fight comes.
    if (tutorials->GetTutorialStatus(TutorialID::PetTab) == TutorialStatus::Active) {
      if (auto* intro = OpenPanel<AlertPanelScript>()) {
        PressPanelButton(intro->yesButton.Get());
        return true;
      }
    }
    // The tournament's information, opened by the tournament tutorial: read, and closed.
    if (tutorials->GetTutorialStatus(TutorialID::Tournament) == TutorialStatus::Active) {
      if (auto* info = OpenPanel<TournamentInfoPanelScript>()) {
        PressPanelButton(info->smallCloseButton.Get());
        return true;
      }
    }
    // A notice (the join-a-clan one): read, and its yes.
    if (auto* notice = OpenPanel<GenericTutorialInfoPanel>()) {
      PressPanelButton(notice->yesButton.Get());
      return true;
    }
    // The dark screen's tap, once its delay has let it through.
    if (platform::GameObject* dark = tutorials->darkScreen.Get();
        dark && dark->activeInHierarchy() && tutorials->IsTapToContinueArmed()) {
      platform::Button* tap = tutorials->darkScreenFocusButton.Get();
      if (tap == nullptr) tap = tutorials->darkScreenButton.Get();
      if (tap && tap->interactable && ++tutorialPressTries_ <= kMaxTries) {
        PressButton(HudCamera(), tap);
        return true;
      }
    }
    // The button a finger points at: its parent when that is one, else the parent's button
    // nearest the finger's tip (a finger on a row points at one of its buttons).
    for (TutorialFingerScript* finger : tutorials->LiveFingers()) {
      platform::GameObject* parent = finger->gameObject()->parent();
      platform::Button* button = parent ? parent->GetComponent<platform::Button>() : nullptr;
      if (parent && (button == nullptr || !button->interactable)) {
        const platform::Vector3 tip = finger->transform()->position();
        float best = 1e9f;
        button = nullptr;
        for (platform::Button* candidate : parent->GetComponentsInChildren<platform::Button>(false)) {
          if (!candidate->interactable) continue;
          const platform::Vector3 at = candidate->transform()->position();
          const float d = (at.x - tip.x) * (at.x - tip.x) + (at.y - tip.y) * (at.y - tip.y);
          if (d < best) {
            best = d;
            button = candidate;
          }
        }
      }
      if (button && button->interactable && ++tutorialPressTries_ <= kMaxTries) {
        PressButton(HudCamera(), button);
        return true;
      }
    }
  }
  tutorialPressTries_ = 0;
  TutorialEventModel* events = TutorialEventModel::instance();
  HUD* hud = HUD::instance();
  if (events && hud && events->CanCollectReward()) {
    platform::GameObject* top = hud->topAnchor.Get();
    auto* view = top ? top->GetComponentInChildren<TutorialEventView>(true) : nullptr;
    platform::Button* collect = view ? view->RewardButton.Get() : nullptr;
    if (collect && collect->isActiveAndEnabled()) {
      if (PressButton(HudCamera(), collect)) {
        ++objectiveCollects_;
        return true;
      }
    }
  }
  return false;
}

std::string Autoplay::TutorialFields() const {
  TutorialModel* tutorials = TutorialModel::instance();
  TutorialEventModel* events = TutorialEventModel::instance();
  int completed = 0;
  if (tutorials) {
    for (const auto& [id, tutorial] : tutorials->allTutorialInfos) {
      completed += tutorial->tutorialStatus == TutorialStatus::Completed;
    }
  }
  char out[160];
  std::snprintf(out, sizeof out,
                "\"tutorialsCompleted\":%d,\"objectivesCompleted\":%d,"
                "\"criticalTutorialSeconds\":%.1f,",
                completed, events ? events->objectivesCompleted : 0,
                tutorials ? tutorials->criticalTutorialSeconds : 0.0);
  return out;
}








