/*
 * Keeps the stage state that the mode logics share, switches between those logics, and retries
 * attacks that cannot land yet. Other code reaches it through the slots filled in the constructor
 * and the handlers joined in Awake; stage, kill and attack requests then pass on to a logic
 * object. A load rebuilds the table of logics first, and the old current one stays usable until
 * SetStageLogic replaces it. Queued attacks start at once when nothing is pending, then get one
 * more try per Update until they land or run out of attempts.
 */
#include "battle/stage/StageLogicController.h"

#include <algorithm>
#include <utility>

#include "battle/BackgroundHooks.h"
#include "battle/BackgroundModel.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterModelHooks.h"
#include "battle/stage/StageLogicHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "ui/HUD.h"
#include "ui/HudHooks.h"

SKYREND_SAVE_PARTICIPANT(ISavableGlobal, StageLogicController);
SKYREND_SERVER_SAVE_PARTICIPANT(StageLogicController);

namespace {

StageLogicHooks& Hooks() { return StageLogicHooks::Get(); }

// The instance is looked up on each call, so a slot filled with this still answers after the
// controller is gone, with the value the caller chose.
int CurrentStageOr(int absent) {
  StageLogicController* c = StageLogicController::instance();
  return c ? c->currentStage : absent;
}

}  // namespace

// The slots are filled here rather than in Awake: models made earlier in the scene ask for the
// stage in their own Awake.
StageLogicController::StageLogicController() {
  // Every folder hears a stage change through the game's one signal for it.
  StageChangedDelegate.ConnectForever(
      [this](StageType) { GameEvents::StageChanged().Invoke(currentStage); });
  hookFills_.push_back(FillSlot(&GameFacts::currentStage, [] { return CurrentStageOr(1); }));
  // Unlike the plain stage fact above, which falls back to 1, this gives an empty optional without
  // a controller, so the reader can tell "no battle" from a battle at stage 1.
  hookFills_.push_back(FillSlot(&ServerRequestIdentity::battleCurrentStage, [] {
    StageLogicController* c = instance();
    return c ? std::optional<int>(c->currentStage) : std::optional<int>();
  }));
  hookFills_.push_back(FillSlot(&BackgroundHooks::currentMonsterIsStageSkipBoss, [] {
    MonsterModel* monsters = MonsterModel::instance();
    return monsters && monsters->GetCurrentMonsterClass() == MonsterClass::StageSkipBoss;
  }));
  // The slots that connect a handler hand back a default Connection when there is no controller,
  // so the caller gets a value to keep either way.
  hookFills_.push_back(FillSlot(
      &MonsterModelHooks::connectStageChangedPreSpawn, [](std::function<void(StageType)> handler) {
        StageLogicController* c = instance();
        return c ? c->StageChangedPreSpawnDelegate.Connect(std::move(handler))
                 : platform::Connection();
      }));
  // The handler takes no arguments, so it is wrapped in a lambda that drops the monster record
  // sent with the event.
  hookFills_.push_back(
      FillSlot(&MonsterModelHooks::connectMonsterDeathMoment, [](std::function<void()> handler) {
        StageLogicController* c = instance();
        return c ? c->MonsterDeathMomentDelegate.Connect(
                       [handler = std::move(handler)](const MonsterInfo&) { handler(); })
                 : platform::Connection();
      }));
  // The monster model reports back through this slot and the two below it; the spawn and damage
  // ones only pass the news on as this controller's events.
  hookFills_.push_back(FillSlot(&MonsterModelHooks::recomputeCurrentMonsterHP, [] {
    if (StageLogicController* c = instance()) c->RefreshCurrentMonsterTotalHP();
  }));
  hookFills_.push_back(FillSlot(&MonsterModelHooks::monsterSpawned, [](const MonsterInfo& m) {
    if (StageLogicController* c = instance()) c->MonsterSpawnDelegate.Invoke(m);
  }));
  hookFills_.push_back(FillSlot(&MonsterModelHooks::damageDealtToMonster,
                                [](const ZVDouble& damage, DamageType type) {
                                  if (StageLogicController* c = instance()) {
                                    c->DamageDealtToMonsterDelegate.Invoke(damage, type);
                                  }
                                }));
  hookFills_.push_back(FillSlot(&HudHooks::connectSplashStageAdvance,
                                [](std::function<void(int)> handler) {
                                  StageLogicController* c = instance();
                                  return c ? c->SplashStageAdvanceDelegate.Connect(std::move(handler))
                                           : platform::Connection();
                                }));
  hookFills_.push_back(FillSlot(&HudHooks::stageFont, [](int stage) {
    BackgroundModel* backgrounds = BackgroundModel::instance();
    if (backgrounds == nullptr) return std::string();
    return BackgroundModel::GetFontForBackground(
        backgrounds->GetBackgroundThemeByLevel(stage, CharacterType::ZezadEvudiz, false));
  }));
  FillBattleSlots();
}

StageLogicController::~StageLogicController() = default;

void StageLogicController::Awake() {
  connections_.push_back(
      LoadChain::Join(LoadStep::SetStageLogic, [this] { SaveFileLoadedHandler(); }));
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, const ZVDouble&) { BonusUpdatedHandler(type); }));
  }
  // A raid fight made or ended switches to its logic and back.
  connections_.push_back(MonsterModelHooks::Get().connectRaidFightExists(
      [this](bool exists) { ClanDungeonChangedHandler(exists); }));
  // A load that ran earlier has already built the table, and building it again would replace those
  // logics, so this only covers the case where none exist yet.
  if (allStageLogics_.empty()) InitLogics();
}

void StageLogicController::OnDestroy() {
  // The connected lambdas capture this object, so they are dropped first, before the state they
  // would use is cleared.
  connections_.clear();
  hookFills_.clear();
  currentStageLogic_ = nullptr;
}

// --- logics -----------------------------------------------------------------------------------

void StageLogicController::InitLogics() {
  // The current logic may belong to the table being replaced; it lives on until it is switched
  // away from, so that its deactivation still runs.
  for (auto& [type, logic] : allStageLogics_) {
    // Moving the unique_ptr does not move the logic itself, so currentStageLogic_ still points at
    // a live object after the table is cleared below.
    if (logic.get() == currentStageLogic_) retiredLogics_.push_back(std::move(logic));
  }
  allStageLogics_.clear();
  auto add = [this](StageType type, std::unique_ptr<StageLogic> logic) {
    // The hook may supply no logic for a mode. That type then gets no entry, and GetStageLogic
    // returns null for it.
    if (!logic) return;
    logic->stageType = type;
    allStageLogics_[type] = std::move(logic);
  };
  add(StageType::Main, std::make_unique<StageLogic>());
  // Points at the new main logic at once, even while a retired one is still current, so stage and
  // kill-count requests already go to the new table.
  mainStageLogic_ = allStageLogics_[StageType::Main].get();
  for (StageType type : {StageType::Tournament, StageType::ChallengeTournament}) {
    add(type, Hooks().makeModeLogic(type));
  }
  add(StageType::Dungeon, std::make_unique<DungeonStageLogic>());
  add(StageType::ClanDungeon, std::make_unique<ClanDungeonStageLogic>());
}

StageLogic* StageLogicController::GetStageLogic(StageType type) const {
  auto it = allStageLogics_.find(type);
  return it == allStageLogics_.end() ? nullptr : it->second.get();
}

// Compares addresses only and never follows the argument, so it can be asked about a logic that
// may already be destroyed. Retired logics count as owned until the next SetStageLogic.
bool StageLogicController::OwnsLogic(const StageLogic* logic) const {
  if (logic == nullptr) return false;
  for (const auto& [type, owned] : allStageLogics_) {
    if (owned.get() == logic) return true;
  }
  for (const auto& owned : retiredLogics_) {
    if (owned.get() == logic) return true;
  }
  return false;
}

StageLogic* StageLogicController::SetStageLogic(StageType type) {
  // Read before the exchange below empties the pointer. Activate gets true only when no logic was
  // current, so a switch from one mode to another does not ask for a stage reset.
  const bool hadLogic = currentStageLogic_ != nullptr;
  // The pointer is already null while Deactivate runs, so currentStageType() reads None during
  // that call. The old logic must finish here before retiredLogics_ is cleared, since it may be
  // one of those. Setting the type that is already current also runs the full deactivate and
  // activate pair.
  if (StageLogic* previous = std::exchange(currentStageLogic_, nullptr)) previous->Deactivate();
  // Retired logics are done once nothing can make them current again.
  retiredLogics_.clear();
  if (StageLogic* next = GetStageLogic(type)) {
    currentStageLogic_ = next;
    next->Activate(!hadLogic);
  }
  // Sent even when the type has no logic; currentStageLogic_ is then null and so is the return
  // value.
  StageLogicSetDelegate.Invoke(type);
  return currentStageLogic_;
}

// --- services ---------------------------------------------------------------------------------

int StageLogicController::GetMaxStage() const {
  // In these two modes the server's limit applies. Otherwise the cap is the larger of the current
  // stage and the join stage: at stage 100 with a join stage of 300 it is 300, at stage 500 it is
  // 500.
  if (MonsterModelHooks::Get().isChallengeMode() || Hooks().isPlayerSeasonActive()) {
    return ServerVarsModel::maxStage;
  }
  return std::max(currentStage, ServerVarsModel::endgameSeasonJoinStage);
}

int StageLogicController::GetMonsterCountPerStage(int stageNum, int splashSkip,
                                                  bool isInactiveGameplay) const {
  // Before the first InitLogics there is no main logic to ask, so the raw count for the stage is
  // used. Afterwards the main logic answers, whichever mode is current.
  if (mainStageLogic_ == nullptr) return StageLogic::GetRawMonsterCountPerStage(stageNum);
  return mainStageLogic_->GetMonsterCountPerStage(stageNum, splashSkip, isInactiveGameplay);
}

void StageLogicController::SetCurrentStage(int stageNum) {
  // With a cap of 300, a request for 900 becomes 300 and a request for 250 stays 250.
  stageNum = std::min(stageNum, GetMaxStage());
  if (mainStageLogic_) mainStageLogic_->SetStage(stageNum, true, true);
}

void StageLogicController::SetKillCount(int killCount) {
  if (mainStageLogic_) mainStageLogic_->SetKillCount(killCount);
}

void StageLogicController::RefreshCurrentMonsterTotalHP() {
  MonsterModel* monsters = MonsterModel::instance();
  if (monsters == nullptr || !monsters->currentMonster) return;
  MonsterInfo& monster = *monsters->currentMonster;
  // The share of health left must be taken before originalHP is overwritten. A monster with 50 of
  // 200 has a share of 0.25, so a new total of 400 leaves it at 100. A total of zero counts as
  // full health, which avoids the division.
  ZVDouble share = monster.originalHP > ZVDouble::Zero ? monster.currentHP / monster.originalHP
                                                       : ZVDouble::One;
  monster.originalHP = monsters->GetMonsterHP(currentStage, monster.monsterClass, true);
  // The floor of one keeps a rescale from finishing off a monster that is nearly dead; kills come
  // from attacks, not from this refresh.
  monster.currentHP = ZVDouble::Max(share * monster.originalHP, ZVDouble::One);
  CurrentMonsterHPModifiedDelegate.Invoke(monster);
}

void StageLogicController::UpdateEnemyCount() { EnemyCountChangedDelegate.Invoke(enemyKillCount); }

void StageLogicController::AddStartingStageGold() {
  // Stage 1 pays no starting gold.
  if (currentStage < 2) return;
  PlayerModel* player = PlayerModel::instance();
  BonusModel* bonuses = BonusModel::instance();
  if (player == nullptr) return;
  ZVDouble prestige = bonuses ? bonuses->GetBonus(BonusType::GoldPrestige) : ZVDouble::One;
  // The exponent applies to the product, bonus included: a bonus of 2 on a source of 50 with an
  // exponent of 2 gives 100 squared, or 10000. Without a bonus model the factor is one.
  ZVDouble gold = ZVDouble::Pow(prestige * StageLogic::GetLargestGoldSourceAmount(currentStage),
                                ServerVarsModel::goldPrestigeBonusExpo);
  player->wallet().AddGold(gold);
}

void StageLogicController::CollectAll(bool prestige) { Hooks().collectAllPickups(prestige); }

// --- load chain and features ------------------------------------------------------------------

void StageLogicController::SaveFileLoadedHandler() {
  // A challenge run is its own game: its rules hold whatever else is active.
  if (MonsterModelHooks::Get().isChallengeMode() && GetStageLogic(StageType::ChallengeTournament)) {
    SetStageLogic(StageType::ChallengeTournament);
    return;
  }
  SetStageLogic(Hooks().isTournamentActive() ? StageType::Tournament : StageType::Main);
}

void StageLogicController::PrestigeHandler() {
  // Clears the wave and boss progress directly, without sending an event. currentStage is not
  // changed here.
  bossDefeated = false;
  autoAdvance = true;
  isBossBattle = false;
  enemyKillCount = 0;
}

void StageLogicController::TournamentStatusUpdateHandler(bool active) {
  // A challenge run keeps its logic whatever the tournament does. The checks below switch only on
  // a real change, because SetStageLogic would restart a logic that is already current.
  if (currentStageType() == StageType::ChallengeTournament) return;
  if (active && currentStageType() != StageType::Tournament) {
    SetStageLogic(StageType::Tournament);
  } else if (!active && currentStageType() == StageType::Tournament) {
    SetStageLogic(StageType::Main);
  }
}

void StageLogicController::TournamentProgressUpdateHandler(int progressReported) {
  // A matching type also proves that currentStageLogic_ is not null, since currentStageType()
  // gives None without one. Each report moves the battle by one stage at most: at stage 10, a
  // report of 15 leads to a single advance of 1.
  if (currentStageType() == StageType::Tournament && currentStage < progressReported) {
    currentStageLogic_->AdvanceStage(1, true, {});
  }
}

void StageLogicController::ChallengeScoreSubmittedHandler(int acceptedStage) {
  if (currentStageType() != StageType::ChallengeTournament) return;
  // An accepted stage above the battle's ends a block: the run moves on by one.
  if (acceptedStage > currentStage) currentStageLogic_->AdvanceStage(1, true, {});
  // Runs for any answer during a challenge, including one that does not advance the stage.
  if (HUD* hud = HUD::instance()) hud->HideReconnectButton();
}

void StageLogicController::ClanDungeonChangedHandler(bool isInit) {
  SetStageLogic(isInit ? StageType::ClanDungeon : StageType::Main);
}

void StageLogicController::SuitEquippedHandler() {
  // The flag belongs to the logic that is current now; it does not carry over to another mode.
  if (currentStageLogic_) currentStageLogic_->SkipNextJackpot();
}

void StageLogicController::BonusUpdatedHandler(BonusType type) {
  // The kill count itself has not changed. It is sent again so that listeners react to the new
  // bonus.
  if (type == BonusType::AnyContractMonsterCount) EnemyCountChangedDelegate.Invoke(enemyKillCount);
}

// --- persistence ------------------------------------------------------------------------------

void StageLogicController::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  // The keys must match those in LoadFromSaveDict. isBossBattle and tournamentBlockAdvance are not
  // saved, and a load leaves them as they are.
  writeToThis.Set("currentStage", currentStage);
  writeToThis.Set("autoAdvance", autoAdvance);
  writeToThis.Set("enemyKillCount", enemyKillCount);
  writeToThis.Set("bossDefeated", bossDefeated);
  Hooks().storeStagePreference(currentStage);
}

void StageLogicController::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  InitLogics();
  int stage = readFromThis.GetValueOrDefault<int>("currentStage", 1);
  // A missing, zero or negative stage becomes 1.
  currentStage = stage < 2 ? 1 : stage;
  autoAdvance = readFromThis.GetValueOrDefault<bool>("autoAdvance", true);
  // A negative count from a damaged save would hold the boss back for good.
  enemyKillCount = std::max(0, readFromThis.GetValueOrDefault<int>("enemyKillCount", 0));
  bossDefeated = readFromThis.GetValueOrDefault<bool>("bossDefeated", false);
}

void StageLogicController::LoadFromServer(const platform::Json& dict) {
  int stage = ZVTool::GetValueOrDefault<int>("start_stage", dict, currentStage);
  // Without a start_stage the current stage is kept. The inner max holds the upper bound at 1 or
  // more, because std::clamp is undefined when the upper bound is below the lower one.
  currentStage = std::clamp(stage, 1, std::max(1, ServerVarsModel::maxStage));
  // Has to follow the assignment above, as the gold is worked out from currentStage.
  AddStartingStageGold();
}

// --- the attack queue -------------------------------------------------------------------------

void StageLogicController::QueueMonsterAttack(const ZVDouble& damage, DamageType damageType,
                                              bool isHighPriority, std::any miscData) {
  // A full queue drops the new attack silently. The attack being tried has already left the queue,
  // so it does not count towards the limit.
  if (static_cast<int>(attackQueue_.size()) >= ServerVarsModel::attackQueueSize) return;
  for (const AttackData& waiting : attackQueueInfo_) {
    // One waiting attack per damage type. The running attack is not in this list, so another of
    // its type can still be queued behind it.
    if (waiting.damageType == damageType) return;
  }
  AttackData data(damage, damageType, isHighPriority, std::move(miscData));
  // Copied here before the next line moves data away; swapping the two would store an emptied
  // record.
  attackQueueInfo_.push_back(data);
  attackQueue_.push_back(std::move(data));
  if (!attackQueued) {
    // Set before starting, so an attack queued from inside AttackMonster is only appended and the
    // loop already running picks it up. A nested start could replace runningAttack_ while
    // TryRunningAttack still holds a reference to it.
    attackQueued = true;
    StartNextAttack();
  }
}

void StageLogicController::TryQueueMonsterAttack(const ZVDouble& damage, DamageType damageType,
                                                 BonusType acceptableSlashType) {
  std::optional<BonusType> slash = Hooks().equippedSlashBonus();
  if (slash && *slash == acceptableSlashType) {
    QueueMonsterAttack(damage, damageType, false, {});
  } else if (currentStageLogic_) {
    // Any other equipped slash, or none, strikes at once. The result is ignored, so a refused hit
    // is not retried.
    currentStageLogic_->AttackMonster(damage, damageType);
  }
}

void StageLogicController::StartNextAttack() {
  while (!attackQueue_.empty()) {
    AttackData data = std::move(attackQueue_.front());
    attackQueue_.erase(attackQueue_.begin());
    auto same = std::find_if(attackQueueInfo_.begin(), attackQueueInfo_.end(),
                             [&](const AttackData& waiting) {
                               return waiting.damageType == data.damageType &&
                                      waiting.damage == data.damage;
                             });
    // The entry leaves the waiting list before the priority check, so an attack is never weighed
    // against itself.
    if (same != attackQueueInfo_.end()) attackQueueInfo_.erase(same);
    bool overtaken = !data.isHighPriority &&
                     std::any_of(attackQueueInfo_.begin(), attackQueueInfo_.end(),
                                 [](const AttackData& waiting) { return waiting.isHighPriority; });
    // A normal attack is discarded, not put back, while a high-priority one waits. With a normal
    // attack ahead of a high-priority one, the first is dropped and the second is tried in the
    // same call.
    if (overtaken) continue;
    runningAttack_ = RunningAttack{std::move(data), 0};
    TryRunningAttack();
    if (runningAttack_) return;  // waits for a later frame
  }
  // Reached only once the queue is empty and nothing is running, so the next queued attack starts
  // the loop again.
  attackQueued = false;
}

void StageLogicController::TryRunningAttack() {
  RunningAttack& running = *runningAttack_;
  ++running.attempts;
  bool done = currentStageLogic_ && currentStageLogic_->AttackMonster(running.data);
  // The first try counts too: with a limit of 3, an attack is tried once when it starts and on the
  // next two updates, then given up. Having no current logic also uses up an attempt.
  if (done || running.attempts >= ServerVarsModel::maxQueueAttempts) FinishRunningAttack();
}

void StageLogicController::FinishRunningAttack() { runningAttack_.reset(); }

void StageLogicController::Update() {
  if (!runningAttack_) return;
  TryRunningAttack();
  // When the attack has landed or been given up, the next one gets its first try in this same
  // frame.
  if (!runningAttack_) StartNextAttack();
}
