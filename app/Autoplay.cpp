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
#include "raid/battle/GorakLordInfo.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/cards/RaidCardResearchModel.h"
#include "raid/cards/ui/CardUISlot.h"
#include "raid/cards/ui/DeckBuilderButtonScript.h"
#include "raid/cards/ui/DeckBuilderPanel.h"
#include "raid/cards/ui/RaidCardUpgradeSummaryPanel.h"
#include "raid/cards/ui/RaidCardResearchPanel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/battle/ui/RaidAttackSummaryPanel.h"
#include "raid/modes/master/ui/ClanRaidPracticePanel.h"
#include "raid/ClanRaidModel.h"
#include "raid/modes/clan/ui/ClanAttackSubPanel.h"
#include "raid/modes/clan/ui/ClanRaidInitConfirmationPanelScript.h"
#include "raid/modes/clan/ui/ClanRaidMapSubPanel.h"
#include "raid/modes/clan/ui/DeckSelectorPanel.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "raid/modes/global/ui/GlobalRaidPanelScript.h"
#include "foundation/ZVTime.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "raid/modes/solo/ui/SoloRaidButtonScript.h"
#include "raid/modes/solo/ui/SoloRaidDeckSelectorPanel.h"
#include "raid/modes/solo/ui/SoloRaidPanel.h"
#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"
#include "events/seasons/ui/EndgameScreens.h"
#include "events/seasons/ui/SideBarAutoplay.h"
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
      {100, "ended raid fight", [this] { return EndedFightTurn(); }},
      {200, "tutorials", [this] { return TutorialsTurn(); }},
      {800, "messages", [this] { return MessagesTurn(); }},
      {1600, "practice raid", [this] { return PracticeRaidTurn(); }},
      {1700, "raid cards", [this] { return RaidCardsTurn(); }},
      {1800, "solo raid", [this] { return SoloRaidTurn(); }},
      {2500, "clan raid", [this] { return ClanRaidTurn(); }},
      {2700, "global raid", [this] { return GlobalRaidTurn(); }},
  };
  fields_ = {
      {700, "raid cards", [this] { return RaidCardFields(); }},
      {800, "solo raid", [this] { return SoloRaidFields(); }},
      {900, "practice raid", [this] { return PracticeRaidFields(); }},
      {1300, "messages", [this] { return MessageFields(); }},
      {1400, "presentation", [this] { return PresentationFields(); }},
      {1600, "clan raid", [this] { return ClanRaidFields(); }},
      {1700, "global raid", [this] { return GlobalRaidFields(); }},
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






// ---- raid cards ------------------------------------------------------------------------------

namespace {

// The highest owned card the active deck does not hold yet, while the deck has an empty slot.
RaidCardID BestCardToEquip(RaidCardModel& cards) {
  const RaidSkillDeck& deck = cards.GetActiveDeck();
  if (deck.GetFirstEmptySlot() < 0) return RaidCardID::None;
  RaidCardID best = RaidCardID::None;
  int bestLevel = 0;
  for (const auto& [id, info] : cards.GetAllRaidCardInfo()) {
    if (!info.Unlocked() || deck.IsCardEquipped(id) || info.CurrentLevel() <= bestLevel) continue;
    best = id;
    bestLevel = info.CurrentLevel();
  }
  return best;
}

// A research the screen's rule lets the points raise now.
bool AnyResearchToStage(const RaidCardResearchModel& research, int points) {
  for (int id : research.researchOrder) {
    const RaidCardResearchInfo* info = research.GetResearchInfo(id);
    if (!info || info->bonusType == BonusType::None || research.GetResearchLevel(id) >= info->MaxLevel ||
        points < info->ResearchPointsPerLevel) {
      continue;
    }
    bool met = true;
    for (int need : info->RequiredResearchID) met = met && research.GetResearchLevel(need) >= research.GetResearchMaxLevel(need);
    if (met) return true;
  }
  return false;
}

}  // namespace

// The deck builder opens from the player tab's deck button and the research screen from the
// builder's research button; inside, the scripted player presses their buttons.
bool Autoplay::RaidCardsTurn() {
  RaidCardModel* cards = RaidCardModel::instance();
  RaidCardResearchModel* research = RaidCardResearchModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (!cards || !research || !player || !cards->isInit || cards->alreadySyncing) return false;
  // A bounded share of the run's turns, so a press that changes nothing cannot hold the run.
  if (raidTurnsLeft_ <= 0) {
    if (DeckBuilderPanel* builder = OpenPanel<DeckBuilderPanel>()) PressPanelButton(builder->smallCloseButton.Get());
    if (RaidCardResearchPanel* screen = OpenPanel<RaidCardResearchPanel>()) PressPanelButton(screen->smallCloseButton.Get());
    return false;
  }
  const bool acted = RaidCardsStep(*cards, *research, *player);
  if (acted) --raidTurnsLeft_;
  return acted;
}

bool Autoplay::RaidCardsStep(RaidCardModel& cardModel, RaidCardResearchModel& researchModel, PlayerModel& playerModel) {
  RaidCardModel* cards = &cardModel;
  RaidCardResearchModel* research = &researchModel;
  PlayerModel* player = &playerModel;
  if (RaidCardUpgradeSummaryPanel* summary = OpenPanel<RaidCardUpgradeSummaryPanel>()) {
    PressPanelButton(summary->smallCloseButton.Get());
    return true;
  }
  // The research screen opens over the deck builder: it goes first.
  if (RaidCardResearchPanel* screen = OpenPanel<RaidCardResearchPanel>()) {
    if (screen->IsCommitting() && ++raidWaitTurns_ <= kMaxWaitTurns) return true;
    raidWaitTurns_ = 0;
    for (int id : screen->nodeIds) {
      if (!screen->CanStage(id)) continue;
      PressPanelButton(screen->PlusButton(id));
      return true;
    }
    if (!screen->Staged().empty() && !screen->IsCommitting()) {
      PressPanelButton(screen->applyButton.Get());
      return true;
    }
    PressPanelButton(screen->smallCloseButton.Get());
    return true;
  }
  if (DeckBuilderPanel* builder = OpenPanel<DeckBuilderPanel>()) {
    if (const RaidCardID card = BestCardToEquip(*cards); card != RaidCardID::None) {
      // A tap opens the card's menu; its equip button puts it into the first empty slot.
      CardUISlot* widget = builder->GridCard(card);
      if (widget && !widget->IsMenuShown()) {
        if (widget->IsSelected()) CardUISlot::ResetSelection();
        PressPanelButton(widget->button.Get());
      } else {
        PressPanelButton(builder->EquipButton(card));
      }
      return true;
    }
    platform::Button* upgradeAll = builder->UpgradeAllButton();
    if (upgradeAll && upgradeAll->interactable && !raidUpgradeAllAsked_) {
      raidUpgradeAllAsked_ = true;
      PressPanelButton(upgradeAll);
      return true;
    }
    // The research is the builder's second page, a screen of its own over it.
    if (AnyResearchToStage(*research, player->currencies().raidCardResearchPoints()) && !raidResearchAsked_) {
      raidResearchAsked_ = true;
      PressPanelButton(builder->researchPageButton.Get());
      return true;
    }
    PressPanelButton(builder->smallCloseButton.Get());
    return true;
  }
  if (BestCardToEquip(*cards) != RaidCardID::None || (cards->CanUpgradeAllRaidSkills() && !raidUpgradeAllAsked_)) {
    return OpenDeckBuilder();
  }
  if (AnyResearchToStage(*research, player->currencies().raidCardResearchPoints()) && !raidResearchAsked_) {
    return OpenDeckBuilder();
  }
  // Copies and points that arrive later may pay for another round.
  raidUpgradeAllAsked_ = false;
  raidResearchAsked_ = false;
  return false;
}

namespace {

// The fights have no part buttons of their own on the play screens yet: the tap goes to the
// fight as a part button's would, on the chest while it stands, then on a part still standing
// (a tap on a destroyed part deals nothing, and an attack on it alone never ends a floor).
void TapLord(ClanDungeonScript& fight) {
  const GorakLordInfo* lord = fight.GorakLord();
  if (!fight.IsMonsterAttackable() || !lord) return;
  const RaidEnemyPart part = lord->FirstTappablePart(RaidEnemyPart::BodyChestUpper);
  if (part != RaidEnemyPart::None) fight.OnPlayerTappedMonsterPart({0, 0}, part);
}

}  // namespace

std::optional<bool> Autoplay::PlayRaidFight(RaidType type) {
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  if (fight && fight->Type() != type) return false;
  if (RaidAttackSummaryPanel* summary = OpenPanel<RaidAttackSummaryPanel>()) {
    if (summary->Record().Type != type) return false;
    // Continuing waits for the server's answer; the press before it is ignored.
    PressPanelButton(summary->yesButton.Get());
    return true;
  }
  if (fight) {
    TapLord(*fight);
    return true;
  }
  return std::nullopt;
}

// An ended raid fight's mode goes first: the fight holds the cameras and has set the play
// screen's panels aside until its summary is continued, so a turn waiting on one of those panels
// would wait for ever.
bool Autoplay::EndedFightTurn() {
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  if (fight == nullptr || !fight->HasEnded()) return false;
  switch (fight->Type()) {
    case RaidType::Clan: return ClanRaidTurn();
    case RaidType::Practice: return PracticeRaidTurn();
    case RaidType::Solo: return SoloRaidTurn();
    case RaidType::Global: return GlobalRaidTurn();
    default: return false;
  }
}

// After the run's first prestige, so the fight's still stage costs the early game nothing.
bool Autoplay::PracticeRaidTurn() {
  if (ClanDungeonScript* fight = ClanDungeonModel::currentDungeon()) {
    // The fight has no part buttons of its own on the play screens yet: the tap goes to the
    // fight as a part button's would. The other turns go on meanwhile.
    if (fight->Type() == RaidType::Practice) TapLord(*fight);
    // The ended fight's summary opens over the fight, where the cameras look: continuing it
    // closes the fight.
    if (fight->Type() == RaidType::Practice && fight->HasEnded()) {
      if (RaidAttackSummaryPanel* summary = OpenPanel<RaidAttackSummaryPanel>()) {
        PressPanelButton(summary->yesButton.Get());
        return true;
      }
    }
    return false;
  }
  if (RaidAttackSummaryPanel* summary = OpenPanel<RaidAttackSummaryPanel>()) {
    if (ClanRaidPracticePanel::practiceFightsStarted == 0 ||
        summary->Record().Type != RaidType::Practice)
      return false;
    PressPanelButton(summary->yesButton.Get());
    return true;
  }
  ClanRaidPracticePanel* setup = OpenPanel<ClanRaidPracticePanel>();
  if (practicePlayed_ || practiceTurnsLeft_ <= 0) {
    // Done (or out of turns): the set-up closes again.
    if (!setup) return false;
    PressPanelButton(setup->smallCloseButton.Get());
    return true;
  }
  RaidCardModel* cards = RaidCardModel::instance();
  if (Prestige().prestiges_ < 1 || !cards || !cards->isInit) return false;
  --practiceTurnsLeft_;
  if (setup) {
    platform::Button* start = setup->Button("Start");
    if (ClanRaidPracticePanel::raidEnemy == RaidEnemy::EnemyPractice) {
      PressPanelButton(setup->Button("Enemy1"));
    } else if (start && start->interactable) {
      PressPanelButton(start);
      // One fight: the set-up closes once it is over.
      practicePlayed_ = true;
    } else {
      practicePlayed_ = true;
    }
    return true;
  }
  if (DeckBuilderPanel* builder = OpenPanel<DeckBuilderPanel>()) {
    PressPanelButton(builder->PracticeButton());
    return true;
  }
  PanelFactory::CreateDeckBuilderPanel();
  return true;
}

std::string Autoplay::PracticeRaidFields() const {
  return "\"practiceRaids\":" + std::to_string(ClanRaidPracticePanel::practiceFightsStarted) + ",";
}

std::string Autoplay::RaidCardFields() const {
  const RaidCardModel* cards = RaidCardModel::instance();
  const RaidTraitModel* traits = RaidTraitModel::instance();
  const PlayerModel* player = PlayerModel::instance();
  int owned = 0;
  if (cards) {
    for (const auto& [id, info] : cards->GetAllRaidCardInfo()) owned += info.Unlocked() ? 1 : 0;
  }
  return "\"raidCardsOwned\":" + std::to_string(owned) +
         ",\"raidCardLevels\":" + std::to_string(cards ? cards->GetTotalRaidSkillLevels() : 0) +
         ",\"raidPlayerLevel\":" + std::to_string(traits ? traits->PlayerRaidLevel() : 0) +
         ",\"researchPointsSpent\":" +
         std::to_string(player ? player->currencies().raidCardResearchPointsSpentServer : 0) + ",";
}











bool Autoplay::PressSideBarButton(PrescheduledSideBarButtonScript& entry, platform::Button* press) {
  return PressSideBarButtonFor(*this, entry, press);
}










// ---- pets ------------------------------------------------------------------------------------



bool Autoplay::PressPortal(SoloRaidFloorListItem* floor) {
  SoloRaidPortalScript* portal = floor ? floor->portal.Get() : nullptr;
  return portal != nullptr && PressButton(HudCamera(), portal->button.Get());
}

// Through the player tab's deck button, brought into view in the tab's list.
bool Autoplay::OpenDeckBuilder() {
  DeckBuilderButtonScript* deckButton = DeckBuilderButtonScript::instance();
  platform::Button* open = deckButton && !deckButton->IsLocked() ? deckButton->button.Get() : nullptr;
  MenuBar* menu = MenuBar::instance();
  if (open == nullptr || menu == nullptr) return false;
  if (!OpenTab(Tab::TabPlayer, menu->tab1TabButton.Get())) return true;
  return BringIntoView(TabList(Tab::TabPlayer), open->transform()) && PressButton(HudCamera(), open);
}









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


namespace {

// A press waits this long in game seconds for its screen or reply before the next one.
constexpr double kClanRest = 2;

}  // namespace



// ---- the clan raid ----------------------------------------------------------------------------

namespace {

// Starts a run makes at most (the week allows two).
constexpr int kMaxClanRaidStarts = 2;

template <typename Page>
Page* RaidPage(const ClanMainPanel& main) {
  platform::GameObject* page = main.raidPage.Get();
  return page ? page->GetComponent<Page>() : nullptr;
}

// The active deck can fight: it holds a card and none used since the attacks reset.
bool HasRaidDeck() {
  RaidCardModel* cards = RaidCardModel::instance();
  return cards && DeckSelectorPanel::InvalidDeckText(cards->GetActiveDeck()).empty();
}

}  // namespace

bool Autoplay::ClanRaidTurn() {
  ClanModel* clans = ClanModel::instance();
  ClanRaidModel* raid = ClanRaidModel::instance();
  if (!clans || !raid) return false;
  if (!clanRaidSubmitted_.IsConnected()) {
    clanRaidSubmitted_ = raid->OnRaidAttackSubmitted.Connect([this] { ++clanRaidAttacks_; });
  }
  // The fight: taps on the lord until its clock ends, then the summary once the server answered.
  // Both are played out whatever the player's place in the clan is by then, and the summary also
  // once its fight is gone: left alone, either held the run for good.
  if (const std::optional<bool> played = PlayRaidFight(RaidType::Clan)) return *played;
  if (!clans->myClan || !ClanRaidMapSubPanel::IsLeader()) return false;
  const double now = engine_.clock().Now();
  if (now < clanRaidRestUntil_) return clanRaidFighting_;
  const RaidState state = raid->GetRaidState();
  if (clanRaidStartPressed_ && state == RaidState::Active && raid->RaidID() != lastStartedRaidId_) {
    clanRaidStartPressed_ = false;
    lastStartedRaidId_ = raid->RaidID();
    ++clanRaidsStarted_;
  }
  const bool wantsStart = raid->HasRefreshedRaidData && state == RaidState::Inactive &&
                          clanRaidsStarted_ < kMaxClanRaidStarts && clans->myClan->raidEntriesAvailable > 0;
  const bool wantsAttack = state == RaidState::Active && raid->CanPlayerAttack(false) && HasRaidDeck();
  const bool unknown = !raid->HasRefreshedRaidData;
  if (!wantsStart && !wantsAttack && !unknown) {
    clanRaidFighting_ = false;
    return false;
  }
  if (++clanRaidWaitTurns_ > kMaxWaitTurns * 4) {
    // Something never came: leave the raid to the next run.
    clanRaidRestUntil_ = now + 600;
    clanRaidWaitTurns_ = 0;
    return false;
  }
  clanRaidFighting_ = true;
  clanRaidRestUntil_ = now + kClanRest;
  // The deck selector before each attack: its attack button, or away when it is off.
  if (DeckSelectorPanel* selector = OpenPanel<DeckSelectorPanel>()) {
    platform::Button* attack = selector->attackButton.Get();
    if (wantsAttack && attack && attack->interactable) {
      if (PressButton(HudCamera(), attack)) clanRaidWaitTurns_ = 0;
    } else if (!PressButton(HudCamera(), selector->smallCloseButton.Get())) {
      selector->DestroyPanel();
    }
    return true;
  }
  if (ClanRaidInitConfirmationPanelScript* confirm = OpenPanel<ClanRaidInitConfirmationPanelScript>()) {
    clanRaidStartPressed_ = PressButton(HudCamera(), confirm->yesButton.Get()) || clanRaidStartPressed_;
    return true;
  }
  ClanMainPanel* main = OpenPanel<ClanMainPanel>();
  if (!main) {
    if (ClanButtonScript* button = ClanButtonScript::AttachToHud()) PressButton(HudCamera(), button->button.Get());
    return true;
  }
  if (main->tab != ClanTab::Raid) {
    PressButton(HudCamera(), main->raidTab.Get());
    return true;
  }
  if (ClanRaidMapSubPanel* map = RaidPage<ClanRaidMapSubPanel>(*main)) {
    if (wantsStart && map->StartEnabled()) PressButton(HudCamera(), map->startButton.Get());
    return true;
  }
  if (ClanAttackSubPanel* page = RaidPage<ClanAttackSubPanel>(*main)) {
    if (wantsAttack) PressButton(HudCamera(), page->attackButton.Get());
    return true;
  }
  // No page yet: the tab is asking for the raid; build it again once it has.
  if (!unknown) main->RefreshRaidTabPanels();
  return true;
}

std::string Autoplay::ClanRaidFields() const {
  const ClanModel* clans = ClanModel::instance();
  const int highest = clans && clans->myClan ? clans->myClan->highestRaidLevel : 0;
  return "\"clanRaidsStarted\":" + std::to_string(clanRaidsStarted_) +
         ",\"clanRaidAttacks\":" + std::to_string(clanRaidAttacks_) +
         ",\"highestRaidLevel\":" + std::to_string(highest) + ",";
}


// ---- global raid ---------------------------------------------------------------------------

constexpr int kGlobalRaidFromStage = 20;
// Game seconds between two global raid attacks the scripted player starts.
constexpr double kGlobalRaidRest = 600;

bool Autoplay::GlobalRaidTurn() {
  GlobalRaidModel* model = GlobalRaidModel::instance();
  PlayerModel* player = PlayerModel::instance();
  // Once the run is under way: a fight entered while the first stages load leaves them unplayed.
  if (!model || !player || player->GetMaxStageReached() < kGlobalRaidFromStage) return false;
  // Taps on the boss, one a frame, until the attack ends; its summary's continue closes it.
  if (const std::optional<bool> played = PlayRaidFight(RaidType::Global)) return *played;
  const double now = engine_.clock().Now();
  if (GlobalRaidPanelScript* panel = OpenPanel<GlobalRaidPanelScript>()) {
    if (model->CanAttack() && now >= globalRaidRestUntil_) {
      PressPanelButton(panel->fightButton.Get());
      // One attack a while: fight after fight left the stages unplayed.
      globalRaidRestUntil_ = now + kGlobalRaidRest;
    } else {
      PressPanelButton(panel->smallCloseButton.Get());
    }
    return true;
  }
  if (!model->CanAttack() || model->IsRefreshing || Blocked() || now < globalRaidRestUntil_) return false;
  // The button stands in the event side bar, folded there unless it comes first.
  auto* button = platform::GameObject::FindObjectOfType<GlobalRaidButton>(false);
  if (!button || !button->gameObject()->activeSelf()) return false;
  auto* entry = button->gameObject()->GetComponent<PrescheduledSideBarButtonScript>();
  if (!entry || !entry->gameObject()->activeInHierarchy()) return false;
  return PressSideBarButton(*entry, button->button.Get());
}

std::string Autoplay::GlobalRaidFields() const {
  const GlobalRaidModel* model = GlobalRaidModel::instance();
  return "\"globalRaidAttacks\":" + std::to_string(model ? model->globalRaidAttacks : 0) + ",";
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






// ---- the solo raid tower -------------------------------------------------------------------

std::string Autoplay::SoloRaidFields() const {
  const SoloRaidModel* model = SoloRaidModel::instance();
  return "\"soloFloorsCleared\":" + std::to_string(model ? model->floorsClearedThisSession : 0) + ",";
}

bool Autoplay::SoloRaidTurn() {
  SoloRaidModel* model = SoloRaidModel::instance();
  auto* button = platform::GameObject::FindObjectOfType<SoloRaidButtonScript>();
  if (!model || !button) return false;
  // A fight: tap the lord while it can be hit, then let its summary submit and close it.
  // Another mode's fight or summary is that mode's turn.
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  if (fight && fight->Type() != RaidType::Solo) return false;
  // The ended fight's summary opens over the fight, where the cameras look: it is continued
  // before the fight is, or the fight stands ended for ever.
  if (RaidAttackSummaryPanel* summary = OpenPanel<RaidAttackSummaryPanel>()) {
    if (summary->Record().Type != RaidType::Solo) return false;
    PressButton(HudCamera(), summary->yesButton.Get());
    if (++soloWaitTurns_ > kMaxWaitTurns) {
      soloWaitTurns_ = 0;
      PressButton(HudCamera(), summary->smallCloseButton.Get()) ||
          PressButton(HudCamera(), summary->noButton.Get());
    }
    return true;
  }
  if (fight) {
    TapLord(*fight);
    return true;
  }
  soloWaitTurns_ = 0;
  if (SoloRaidDeckSelectorPanel* selector = OpenPanel<SoloRaidDeckSelectorPanel>()) {
    // A refused start's alert stands over the selector: read and closed, as a player would.
    if (auto* refused = OpenPanel<AlertPanelScript>()) {
      PressPanelButton(refused->yesButton.Get());
      return true;
    }
    // The first deck that has not attacked the floor; with none left, back to the preview.
    for (std::size_t i = 0; i < selector->decks.size() && selector->selectedDeck.IsUsed; ++i) {
      if (!selector->decks[i].IsUsed) selector->SelectDeck(static_cast<int>(i));
    }
    // A start the server refused leaves the selector open: after a few, back to the preview.
    if (selector->selectedDeck.IsUsed || ++soloStarts_ > 3) {
      soloStarts_ = 0;
      selector->PerformClose();
    } else if (!Blocked()) {
      PressPanelButton(selector->attackButton.Get());
    }
    return true;
  }
  soloStarts_ = 0;
  if (SoloRaidPreviewPanel* preview = OpenPanel<SoloRaidPreviewPanel>()) {
    // A preview opened before the last attack shows the floor as it was: open it afresh.
    const SoloRaidPortalInfo& now = model->GetPortalInfo(preview->floorId);
    if (now.CurrentAttempt != preview->portalInfo.CurrentAttempt || now.IsAlive() != preview->isGorakAlive) {
      const int floor = preview->floorId;
      preview->PerformClose();
      if (now.FloorId == floor) model->CreateSoloRaidPreviewPanel(floor, false);
      return true;
    }
    if (SoloRaidVictoryScript* victory = preview->victoryDisplay.Get();
        victory && victory->gameObject()->activeSelf()) {
      // Its close button answers once the display has played.
      if (!victory->IsAnimating()) PressPanelButton(victory->closeButton.Get());
    } else if (preview->isGorakAlive && preview->hasAttacks) {
      PressPanelButton(preview->attackButton.Get());
    } else if (!preview->isGorakAlive && preview->nextPortalButton.Get() &&
               preview->nextPortalButton.Get()->gameObject()->activeSelf()) {
      PressPanelButton(preview->nextPortalButton.Get());
    } else {
      preview->PerformClose();
    }
    return true;
  }
  if (SoloRaidPanel* tower = OpenPanel<SoloRaidPanel>()) {
    // The next open tower floor, or the farming floor, else the tower closes.
    for (const auto& row : tower->listItems) {
      SoloRaidFloorListItem* r = row.Get();
      if (r && model->IsFloorPlayable(r->floorId) && ZVTime::currentTimeUTC() < model->LeaderboardCloseTime) {
        return PressPortal(r);
      }
    }
    if (SoloRaidFloorListItem* farm = tower->farmingPortalListItem.Get();
        farm && model->HasFarmingFloorAvailable()) {
      return PressPortal(farm);
    }
    tower->PerformClose();
    soloIdleTurns_ = 0;
    return true;
  }
  // The tower is asked again now and then: each ask is a server round.
  if (button->currentState != SoloRaidButtonState::Unlocked || Blocked() || ++soloIdleTurns_ < 600) return false;
  soloIdleTurns_ = 0;
  return PressButton(HudCamera(), button->soloRaidButton.Get());
}
