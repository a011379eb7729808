/*
 * Keeps the player's tiered goals and the day's set of tasks, feeding both from game events, hooks
 * and server replies. Tiered goals live in AchievementInfo objects found by type, and their
 * collects pay on the device before a sync claims them. Daily tasks live in trackers that expire
 * together, and their rewards wait for the server's answer to a claim. Both kinds share one JSON
 * form for the save file, the server save and the sync. The info tables must be read before a
 * load, since loading walks their rows and takes only the saved values that belong to them.
 */
#include "achievements/AchievementModel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "artifacts/ArtifactModel.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "fairies/FairyController.h"
#include "foundation/SaveDict.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "pets/PetModel.h"
#include "platform/core/Log.h"
#include "player/SkillIds.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerWallet.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardModel.h"
#include "server/ServerGameState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/AchievementsAPI.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/perks/PerkModel.h"
#include "skills/talents/TalentHooks.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// After every model whose events it counts, so each is there when it subscribes.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("BonusModel", "PlayerModel", "PlayerController",
                                          "ActiveSkillModel", "ArtifactModel",
                                          "EquipmentController", "FairyController", "PetModel",
                                          "PerkModel"),
                        AchievementModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, AchievementModel);
SKYREND_SERVER_SAVE_PARTICIPANT(AchievementModel);
SKYREND_REWARD_OWNER(RaidTicket, achievements, &AchievementModel::GrantRaidTicketReward);

namespace {

constexpr const char* kLog = "achievements";

bool InChallenge() {
  return GameFacts::Get().isInChallengeMode();
}

void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

DateTime NextMidnight() {
  return ZVTime::midnightUTC();
}

}  // namespace

AchievementModel::AchievementModel() = default;
AchievementModel::~AchievementModel() = default;

// The handlers look a goal up when their event fires, so they can be subscribed before Initialize
// builds the goals. FillHooks comes last, so a call through a slot finds the goals already built.
void AchievementModel::Awake() {
  currentDailyAchievements.clear();
  Subscribe();
  Initialize();
  FillHooks();
}

void AchievementModel::OnDestroy() {
  // The handlers and some of the slot fills capture this, as does the reset timer's call, so all
  // of them are let go here and do not outlive the component.
  connections_.clear();
  fills_.clear();
  CancelInvoke(kResetTimer);
  CancelInvoke(kSyncTimer);
}

void AchievementModel::OnApplicationPause(bool paused) {
  // The timer was set with a delay in seconds, which may not match the clock after time in the
  // background. Working it out again from the expiry time also makes a reset that came due
  // meanwhile run with a delay of 0.
  if (!paused) RescheduleReset();
}

void AchievementModel::Subscribe() {
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { GameLoadedHandler(); }));
  if (PlayerController* player = PlayerController::instance()) {
    connections_.push_back(player->PlayerTapDelegate.Connect([this](platform::Vector3) {
      AddProgress(AchievementType::TapCount, ZVDouble::One);
    }));
  }
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID skill, SkillStatus status, bool) {
          // The delegate reports each change of a skill's status; counting only the change to
          // Active gives one count per use.
          if (skill == ActiveSkillID::BurstDamage && status == SkillStatus::Active) {
            AddProgress(AchievementType::JumpAttackCount, ZVDouble::One);
          }
        }));
  }
  if (ArtifactModel* artifacts = ArtifactModel::instance()) {
    connections_.push_back(artifacts->artifactUpgradedDelegate.Connect([this](ArtifactInfo* a) {
      if (a && a->artifactID != ArtifactID::None) {
        AddToDailyAchievement(DailyAchievementType::UniqueArtifacts, 1);
      }
    }));
  }
  if (EquipmentController* equipment = EquipmentController::instance()) {
    connections_.push_back(equipment->EquipmentCollectedDelegate.Connect([this](int count) {
      AddProgress(AchievementType::EquipmentCollected, ZVDouble(count));
      AddToDailyAchievement(DailyAchievementType::CollectedEquipment, count);
    }));
    connections_.push_back(equipment->EquipmentSoldDelegate.Connect(
        [this](int count) { AddToDailyAchievement(DailyAchievementType::SoldEquipment, count); }));
    // The total is set without force, so it can raise the counter but not add twice: at 40,
    // collecting 3 makes 43, and a reported total of 43 then leaves it there. A total below the
    // counter changes nothing.
    connections_.push_back(equipment->TotalEquipmentCollectedDelegate.Connect([this](int total) {
      SetProgress(AchievementType::EquipmentCollected, ZVDouble(total), false);
    }));
    // The day's farming task counts what the server says was farmed of the day's cap.
    connections_.push_back(equipment->EquipmentLeftToFarmDelegate.Connect([this](int left) {
      // With a cap of 10 and 3 left to farm the task stands at 7. The floor of 0 covers a reply
      // that leaves more than this device's cap.
      SetDailyAchievement(DailyAchievementType::DailyEquipment,
                          std::max(0, ServerVarsModel::dailyFarmedEquipmentMax - left));
    }));
  }
  if (FairyController* fairies = FairyController::instance()) {
    connections_.push_back(fairies->FairyTappedDelegate.Connect([this] {
      AddProgress(AchievementType::FairyCount, ZVDouble::One);
      AddToDailyAchievement(DailyAchievementType::ClickFairies, 1);
    }));
    connections_.push_back(fairies->DiamondFairyCollectedDelegate.Connect(
        [this] { AddToDailyAchievement(DailyAchievementType::DiamondFairies, 1); }));
    connections_.push_back(fairies->FatFairySpawnedDelegate.Connect(
        [this] { AddToDailyAchievement(DailyAchievementType::PerkFairy, 1); }));
  }
  if (PetModel* pets = PetModel::instance()) {
    connections_.push_back(pets->TotalPetLevelsChangedDelegate.Connect([this](int total) {
      SetProgress(AchievementType::PetLevel, ZVDouble(total), false);
    }));
  }
  if (PerkModel* perks = PerkModel::instance()) {
    connections_.push_back(
        perks->PerkUsedDelegate.Connect([this](PerkID perk) { IncrementPerkCount(perk); }));
  }
}

void AchievementModel::FillHooks() {
  // Most slots look the model up at each call instead of holding a pointer, and give a neutral
  // answer such as 0, false or an empty value when there is none.
  auto self = [] { return AchievementModel::instance(); };
  fills_.push_back(FillSlot(&GameFacts::addAchievementProgress,
                            [self](const std::string& name, double amount) {
                              if (AchievementModel* m = self()) m->AddNamedProgress(name, amount);
                            }));
  fills_.push_back(FillSlot(&GameFacts::setAchievementProgress,
                            [self](const std::string& name, double amount) {
                              if (AchievementModel* m = self()) m->SetNamedProgress(name, amount);
                            }));
  fills_.push_back(FillSlot(&GameFacts::achievementProgress, [self](const std::string& name) {
    AchievementModel* m = self();
    // -1 stands for a missing model or goal, so a caller can tell it from a goal whose count is 0.
    return m ? m->NamedProgress(name) : -1.0;
  }));
  // Hands out the stored counter as a big number, without the cap that GetProgress puts on it and
  // without the narrowing to double in NamedProgress.
  fills_.push_back(FillSlot(&PlayerScreensHooks::achievementProgress,
                            [self](const std::string& name) -> std::optional<ZVDouble> {
                              AchievementModel* m = self();
                              if (!m) return std::nullopt;
                              AchievementType type = AchievementType::MonsterKill;
                              if (!ParseExactEnum(name, type)) return std::nullopt;
                              const AchievementInfo* info = m->FindAchievement(type);
                              if (!info) return std::nullopt;
                              return info->progress;
                            }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::dailyAchievementCollectedCount, [self] {
    AchievementModel* m = self();
    return m ? static_cast<double>(m->dailyAchievementCollectedCount) : 0.0;
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::hasUnlockedDailyAchievements, [self] {
    AchievementModel* m = self();
    return m && m->HasUnlockedDailyAchievements();
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::hasNewDailyAchievements, [self] {
    AchievementModel* m = self();
    return m && m->HasNewDailyAchievements;
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::collectableDailyAchievements, [self] {
    AchievementModel* m = self();
    return m ? m->GetCollectableDailyCount() : 0;
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::collectableProgressionAchievements, [self] {
    AchievementModel* m = self();
    return m ? m->GetCollectableProgressionCount() : 0;
  }));
  fills_.push_back(FillSlot(&PlayerScreensHooks::connectAchievementsUpdated,
                            [this](std::function<void()> handler) {
                              // The connection goes to the caller, who decides how long the
                              // handler stays attached; it is not kept in connections_.
                              return anyUpdated_.Connect(std::move(handler));
                            }));
  fills_.push_back(FillSlot(&PlayerControllerHooks::addCriticalCount, [self] {
    if (AchievementModel* m = self()) m->AddProgress(AchievementType::CriticalCount, ZVDouble::One);
  }));
  // This slot moves the daily task only. The lifetime FairyCount goal is left alone, unlike in the
  // FairyTappedDelegate handler, which moves both.
  fills_.push_back(FillSlot(&TalentHooks::countFairyClick, [self] {
    if (AchievementModel* m = self()) m->AddToDailyAchievement(DailyAchievementType::ClickFairies, 1);
  }));
  fills_.push_back(FillSlot(&PrestigeHooks::addDailyPrestige, [self] {
    if (AchievementModel* m = self()) m->AddToDailyAchievement(DailyAchievementType::Prestiges, 1);
  }));
  fills_.push_back(FillSlot(&ServerGameState::syncedAchievements, [self] {
    AchievementModel* m = self();
    if (!m) return platform::Json();
    // This sync claims the tiers collected so far: no other is owed for them.
    m->CancelInvoke(kSyncTimer);
    return m->SaveJson();
  }));
  // Any change the player tab's badge follows.
  connections_.push_back(UpdatedAchievementDelegate.Connect([this](AchievementType) {
    anyUpdated_.Invoke();
  }));
  connections_.push_back(UpdatedDailyAchievementDelegate.Connect(
      [this](DailyAchievementType) { anyUpdated_.Invoke(); }));
  connections_.push_back(
      HasNewDailyAchievementsChangedDelegate.Connect([this](bool) { anyUpdated_.Invoke(); }));
  connections_.push_back(
      RefreshedDailyAchievementsDelegate.Connect([this](bool) { anyUpdated_.Invoke(); }));
  connections_.push_back(ProgressionAchievementCollectedDelegate.Connect(
      [this](AchievementType) { anyUpdated_.Invoke(); }));
}

// ---- names from the other folders ----

void AchievementModel::AddNamedProgress(const std::string& name, double amount) {
  // These two names are routed before the lookup by type. ManaMonsterKill feeds the Glowkin goal,
  // and PetLevels feeds a daily task, whose whole-number counter drops any fraction of the amount:
  // 2.9 adds 2.
  if (name == "ManaMonsterKill") {
    AddProgress(AchievementType::Glowkin, ZVDouble(amount));
    return;
  }
  if (name == "PetLevels") {
    AddToDailyAchievement(DailyAchievementType::PetLevels, static_cast<int>(amount));
    return;
  }
  AchievementType type = AchievementType::MonsterKill;
  if (!ParseExactEnum(name, type)) {
    platform::LogError(kLog, "allAchievementInfo does not contain key: " + name);
    return;
  }
  // The stage is reported on every stage change: it sets the highest stage reached.
  if (type == AchievementType::ReachStage) {
    SetProgress(type, ZVDouble(amount), false);
    return;
  }
  // The daily kill task is counted by the server from the synced counters: counting it here
  // too ran ahead of the last sync, so its reward was claimed before the server could pay it.
  AddProgress(type, ZVDouble(amount));
}

void AchievementModel::SetNamedProgress(const std::string& name, double amount) {
  AchievementType type = AchievementType::MonsterKill;
  if (!ParseExactEnum(name, type)) {
    platform::LogError(kLog, "allAchievementInfo does not contain key: " + name);
    return;
  }
  // A count the prestige reads back from the server may go down to it.
  const bool force = type == AchievementType::PrestigeCount ||
                     type == AchievementType::ParticipatedTournament;
  // For the other goals a value below the counter is ignored, so a late or smaller report cannot
  // take progress away.
  SetProgress(type, ZVDouble(amount), force);
}

double AchievementModel::NamedProgress(const std::string& name) const {
  AchievementType type = AchievementType::MonsterKill;
  // An unknown name is answered quietly here, while the two writers above log it as an error.
  if (!ParseExactEnum(name, type)) return -1.0;
  const AchievementInfo* info = FindAchievement(type);
  if (!info) return -1.0;
  return static_cast<double>(info->progress);
}

// ---- tiered ----

void AchievementModel::Initialize() {
  // Starts each goal afresh at tier 0 with no progress, so calling this again loses what was
  // loaded until the next LoadJson.
  allAchievementInfo_.clear();
  InfoDoc doc = InfoDocs::GetInfoDoc("AchievementInfo", true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    const std::string name = doc.GetCellString(row, "Type", false);
    AchievementType type = AchievementType::MonsterKill;
    if (!ParseExactEnum(name, type)) {
      platform::LogError(kLog, "AchievementInfo: unknown type " + name);
      continue;
    }
    std::vector<ZVDouble> requirement = ParseRequirementList(doc.GetCellString(row, "Requirement", false));
    std::vector<int> reward = ParseRewardList(doc.GetCellString(row, "Reward", false));
    if (requirement.empty()) continue;
    // Gives the rewards the length of the requirements, so that each tier has one: requirements
    // 10,100,1000 with rewards 5,10 become 5,10,0, and surplus rewards are cut.
    reward.resize(requirement.size(), 0);
    AchievementInfo info(type, std::move(requirement), std::move(reward));
    info.onUpdated = [this](AchievementType t) { UpdatedAchievementDelegate.Invoke(t); };
    // When the table names a type twice, the later row replaces the earlier one.
    allAchievementInfo_.insert_or_assign(type, std::move(info));
  }
  // This lookup table holds pointers to the map's elements, so it is filled only after the last
  // insertion. Code that later rebuilds the map or removes from it must rebuild this table as
  // well.
  infoByType_.clear();
  for (auto& [type, info] : allAchievementInfo_) {
    // Parsed types are members, numbered from 0.
    const auto index = static_cast<size_t>(type);
    // Types missing from the table leave null gaps: if only the types numbered 0 and 3 were read,
    // the size is 4 and entries 1 and 2 are null, which FindAchievement returns as not found.
    if (index >= infoByType_.size()) infoByType_.resize(index + 1, nullptr);
    infoByType_[index] = &info;
  }
  allDailyAchievementInfo.clear();
  InfoDoc daily = InfoDocs::GetInfoDoc("DailyAchievementInfo", true);
  for (int row = 0; row < daily.GetRowCount(); ++row) {
    const std::string name = daily.GetCellString(row, "Type", false);
    DailyAchievementType type = DailyAchievementType::None;
    if (!ParseExactEnum(name, type) || type == DailyAchievementType::None) continue;
    const std::string reward = daily.GetCellString(row, "RewardString", false);
    if (reward.empty()) continue;
    DailyAchievementInfo info;
    info.achievementType = type;
    info.rewardClass = RewardClass(reward);
    // An inactive row is still kept. PickNewDailyAchievements passes over it, but a server reply
    // that lists the type can start the task and needs this definition. A row without the cell
    // counts as inactive, and one without a requirement needs 1.
    info.isActive = daily.TryGetCellOrDefault(row, "IsActive", false, false);
    info.requirement = daily.TryGetCellOrDefault(row, "Requirement", 1, false);
    allDailyAchievementInfo.insert_or_assign(type, std::move(info));
  }
}

AchievementInfo* AchievementModel::GetAchievmentInfo(AchievementType type) {
  // The cast is sound because this method is not const, so the goal it returns may be changed.
  // Unlike FindAchievement, it logs a missing goal.
  AchievementInfo* info = const_cast<AchievementInfo*>(FindAchievement(type));
  if (info == nullptr) {
    platform::LogError(kLog,
                       "allAchievementInfo does not contain key: " + std::string(EnumName(type)));
  }
  return info;
}

const AchievementInfo* AchievementModel::FindAchievement(AchievementType type) const {
  // The signed type keeps a negative enum value negative, so the range check rejects it; converted
  // straight to size_t it would become a huge index.
  const long long index = static_cast<long long>(type);
  if (index < 0 || index >= static_cast<long long>(infoByType_.size())) return nullptr;
  return infoByType_[static_cast<size_t>(index)];
}

void AchievementModel::AddProgress(AchievementType type, const ZVDouble& amount) {
  if (AchievementInfo* info = GetAchievmentInfo(type)) info->AddProgress(amount);
}

void AchievementModel::SetProgress(AchievementType type, const ZVDouble& amount, bool force) {
  if (AchievementInfo* info = GetAchievmentInfo(type)) info->SetProgress(amount, force);
}

void AchievementModel::UpdateAchievement(AchievementType type) {
  if (AchievementInfo* info = GetAchievmentInfo(type)) info->UpdateAchievement();
}

void AchievementModel::SetStatus(AchievementType type, AchievementStatus status) {
  if (AchievementInfo* info = GetAchievmentInfo(type)) info->SetStatus(status);
}

void AchievementModel::SetTier(AchievementType type, int tier) {
  if (AchievementInfo* info = GetAchievmentInfo(type)) info->SetTier(tier);
}

int AchievementModel::CollectAchievement(AchievementType type) {
  AchievementInfo* info = GetAchievmentInfo(type);
  if (!info) return 0;
  // The tier tells whether the collect took place. The returned diamonds cannot, as 0 is the
  // answer both for a refused collect and for a tier whose reward is 0.
  const int tier = info->tier;
  const int diamonds = info->CollectAchievement();
  // The server pays the tier once a sync claims it: soon, not at the half-hourly one. A
  // challenge run's tiers are not the main account's.
  if (info->tier > tier && !InChallenge()) {
    // Restarting the timer lets several collects in quick succession share one sync, sent
    // kSyncDelaySeconds after the last of them.
    CancelInvoke(kSyncTimer);
    Invoke(kSyncTimer, kSyncDelaySeconds, [] { PrestigeHooks::Get().syncPlayer(); });
  }
  ProgressionAchievementCollectedDelegate.Invoke(type);
  // The wallet is not touched here: the caller receives the amount and has to bring it there.
  return diamonds;
}

ZVDouble AchievementModel::GetCurrentTierRequirement(AchievementType type) {
  AchievementInfo* info = GetAchievmentInfo(type);
  return info ? info->GetCurrentTierRequirement() : ZVDouble();
}

int AchievementModel::GetCurrentTierDiamondReward(AchievementType type) {
  AchievementInfo* info = GetAchievmentInfo(type);
  return info ? info->GetCurrentTierDiamondReward() : 0;
}

std::vector<AchievementType> AchievementModel::GetAllTypes() const {
  std::vector<AchievementType> types;
  for (const auto& [type, info] : allAchievementInfo_) types.push_back(type);
  return types;
}

int AchievementModel::GetCollectableProgressionCount() const {
  int n = 0;
  for (const auto& [type, info] : allAchievementInfo_) {
    if (info.status == AchievementStatus::ToBeCollected) ++n;
  }
  return n;
}

int AchievementModel::GetCollectableAchievementsCount() const {
  return GetCollectableDailyCount() + GetCollectableProgressionCount();
}

int AchievementModel::TotalTiersCollected() const {
  int n = 0;
  // A tier rises by one with each collect, so the sum of the tiers is the number of rewards
  // collected.
  for (const auto& [type, info] : allAchievementInfo_) n += info.tier;
  return n;
}

int AchievementModel::TotalDiamondsCollected() const {
  int n = 0;
  for (const auto& [type, info] : allAchievementInfo_) n += info.GetDiamondsCollected();
  return n;
}

void AchievementModel::RefreshDiamondsReceivedAchievement() {
  if (PlayerModel* player = PlayerModel::instance()) {
    // Sets the wallet's share from the ladders instead of adding to it, so repeated calls give the
    // same result. A goal with rewards 5,10,20 at tier 2 and one with reward 10 at tier 1 make 25.
    player->wallet().SetDiamondReceivedAchievement(TotalDiamondsCollected());
  }
}

bool AchievementModel::DidFollowAllSocialMedia() const {
  return twitterFollow && facebookLike && instagramFollow && redditFollow && discordFollow;
}

void AchievementModel::IncrementPerkCount(PerkID perk) {
  if (perk == PerkID::MakeItRain) ++perkCountRain;
  if (perk == PerkID::ManaPotion) ++perkCountMana;
  if (perk == PerkID::Doom) ++perkCountDoom;
}

void AchievementModel::IncrementRaidTicketsCollected(int count) {
  // A negative count is ignored, so this path can only raise the day's tickets. A count of 0
  // passes and still notifies.
  if (count < 0) return;
  raidTicketsCollected += count;
  DailyRaidTicketsAddedDelegate.Invoke(count);
}

// Static, so that it can be registered above as the owner of RaidTicket rewards; it finds the live
// model at the time of the grant.
RewardGrantResult AchievementModel::GrantRaidTicketReward(const RewardGrant& grant) {
  if (AchievementModel* model = instance()) model->IncrementRaidTicketsCollected(grant.amount);
  return {};
}

// ---- daily ----

bool AchievementModel::HasUnlockedDailyAchievements() const {
  const PlayerModel* player = PlayerModel::instance();
  // Without a player the daily tasks count as locked.
  return player && player->GetMaxStageReached() >= ServerVarsModel::unlockStageDailyAchievements;
}

// The progress of these two tasks is counted on the device.
// UpdateAchievementProgressFromServerResponse keeps that count and takes only the collected flag
// from the server; for the other types the server's number replaces the device's.
bool AchievementModel::IsClientTrackedDailyAchievement(DailyAchievementType type) {
  return type == DailyAchievementType::ClickFairies || type == DailyAchievementType::WatchVideos;
}

void AchievementModel::AddToDailyAchievement(DailyAchievementType type, int increment) {
  ChangeDailyAchievementProgress(type, increment, true);
}

void AchievementModel::SetDailyAchievement(DailyAchievementType type, int value) {
  ChangeDailyAchievementProgress(type, value, false);
}

void AchievementModel::ChangeDailyAchievementProgress(DailyAchievementType type, int value,
                                                      bool isIncrement) {
  // A challenge run does not move the main account's daily tasks. Events for a type outside
  // today's set are dropped just below without a log, since game events arrive whether or not
  // their task is active.
  if (InChallenge()) return;
  auto it = currentDailyAchievements.find(type);
  if (it == currentDailyAchievements.end()) return;
  DailyAchievementTracker& tracker = it->second;
  // Past this point the task was still open, so finding it ToBeCollected afterwards means that
  // this very change completed it. That keeps the toast to one per completion, however many events
  // follow.
  if (tracker.status != AchievementStatus::InProgress) return;
  if (isIncrement) {
    tracker.AddProgress(value);
  } else {
    tracker.SetProgress(value);
  }
  if (tracker.status == AchievementStatus::ToBeCollected && HasUnlockedDailyAchievements()) {
    if (NotificationModel* toasts = NotificationModel::instance()) {
      toasts->ShowNotification(
          LocalizationModel::GetLocalizedString("DAILY_ACHIEVEMENT_READY_TO_COLLECT"), 5);
    }
  }
  UpdatedDailyAchievementDelegate.Invoke(type);
}

// Completes an open task without playing it out. It shows no toast and raises no delegate, unlike
// ChangeDailyAchievementProgress, so a caller whose screens must follow has to notify them.
void AchievementModel::SetDailyAchievementProgressToToBeCollected(DailyAchievementType type) {
  auto it = currentDailyAchievements.find(type);
  if (it == currentDailyAchievements.end()) {
    platform::LogError(kLog,
                       "No daily achievement tracker of type " + std::string(EnumName(type)));
    return;
  }
  if (it->second.status != AchievementStatus::InProgress) return;
  it->second.Progress = it->second.Requirement();
  it->second.status = AchievementStatus::ToBeCollected;
}

int AchievementModel::GetCollectableDailyCount() const {
  // Tasks can gather progress before the player has unlocked them, so finished ones stay out of
  // the badge until then.
  if (!HasUnlockedDailyAchievements()) return 0;
  int n = 0;
  for (const auto& [type, tracker] : currentDailyAchievements) {
    // The three collectible rows count only while the alchemy event runs, which is not built.
    if (IsDailyCollectable(type)) continue;
    if (tracker.status == AchievementStatus::ToBeCollected) ++n;
  }
  return n;
}

void AchievementModel::MarkNewDailyAchievementsAsSeen() {
  HasNewDailyAchievements = false;
  HasNewDailyAchievementsChangedDelegate.Invoke(false);
}

// The pointer leads into today's set. A reset, a load or a server refresh can remove the task
// behind it, so callers should use it at once and not store it.
const DailyAchievementTracker* AchievementModel::Tracker(DailyAchievementType type) const {
  auto it = currentDailyAchievements.find(type);
  return it == currentDailyAchievements.end() ? nullptr : &it->second;
}

// There is no draw: each active row of the table becomes a task of the new day, starting as
// InProgress.
void AchievementModel::PickNewDailyAchievements() {
  currentDailyAchievements.clear();
  for (const auto& [type, info] : allDailyAchievementInfo) {
    if (info.isActive) {
      currentDailyAchievements.emplace(type,
                                       DailyAchievementTracker(info, AchievementStatus::InProgress));
    }
  }
}

void AchievementModel::RescheduleReset() {
  // Cancelling first leaves at most one reset pending. MinValue means that no expiry is known, and
  // then no timer runs at all.
  CancelInvoke(kResetTimer);
  if (dailyAchievementExpireTime == DateTime::MinValue) return;
  const double seconds = (dailyAchievementExpireTime - ZVTime::currentTimeUTC()).TotalSeconds();
  // With 30 seconds left until the expiry the timer gets 30. An expiry already past gives a
  // negative number, which is raised to 0 so that the reset runs without further delay.
  Invoke(kResetTimer, static_cast<float>(std::max(0.0, seconds)),
         [this] { ResetDailyAchievementAtMidnight(); });
}

void AchievementModel::ResetDailyAchievementAtMidnight() {
  ResetDailyAchievements(NextMidnight(), true);
}

void AchievementModel::ResetDailyAchievements(DateTime expiry, bool isNew) {
  dailyAchievementExpireTime = expiry;
  // The new set is in place before the first delegate is raised, so listeners read the new
  // trackers and not yesterday's.
  PickNewDailyAchievements();
  // The loop walks the live set, so a handler of this delegate must not add or remove daily tasks.
  for (const auto& [type, tracker] : currentDailyAchievements) {
    UpdatedDailyAchievementDelegate.Invoke(type);
  }
  raidTicketsCollected = 0;
  // Needs the expiry stored at the top of this method; called before that, it would time the next
  // reset by the old day.
  RescheduleReset();
  ResetDailyAchievementsDelegate.Invoke();
  if (isNew) {
    HasNewDailyAchievements = true;
    HasNewDailyAchievementsChangedDelegate.Invoke(true);
  }
}

void AchievementModel::GameLoadedHandler() {
  // Carries out the reset that DeserializeDailyAchievements only marks when the saved day is over.
  // The set is empty in between, and the events of the new set are raised here, once the game has
  // loaded. Clearing the flag keeps the reset from being repeated.
  if (resetOnStart && startExpireTime != DateTime::MinValue) {
    ResetDailyAchievements(startExpireTime, true);
    resetOnStart = false;
  }
}

void AchievementModel::FetchDailyAchievementProgressFromServer(bool showErrorPanels,
                                                               bool showScreenBlocker) {
  // -1 records that no blocker was added. The reply removes the blocker before anything else, so
  // that none of the early returns below can leave the screen blocked.
  const int block = showScreenBlocker ? ScreenBlocker::Add(true, 0.5f) : -1;
  ServerAPI::DailyAchievementsGetProgress(
      [this, block, showErrorPanels](const ServerResponse& response) {
        if (block >= 0) ScreenBlocker::Remove(block);
        if (!response.IsSuccess) {
          if (showErrorPanels) Alert("ERROR", "DAILY_ACHIEVEMENT_SYNC_FAILED");
          return;
        }
        const platform::Json& data = response.GetData();
        // A reply without the list changes nothing: the current tasks, the expiry and the ticket
        // count all stay.
        if (!data.contains("daily_achievements") || !data["daily_achievements"].is_array()) {
          platform::LogError(kLog, "DailyAchievementsGetProgress did not return progress dictionary");
          return;
        }
        const DateTime expiry =
            ZVTool::GetValueOrDefault<DateTime>("expire_time", data, DateTime::MinValue);
        // Without an expiry in the reply the known one and its timer stay in force. The ticket
        // count below falls back to its current value in the same way.
        if (expiry != DateTime::MinValue) {
          dailyAchievementExpireTime = expiry;
          RescheduleReset();
        }
        raidTicketsCollected =
            ZVTool::GetValueOrDefault<int>("daily_raid_tickets", data, raidTicketsCollected);
        UpdateAchievementProgressFromServerResponse(data["daily_achievements"]);
        // The server counts the day's diamond and perk fairies: a device that lost its count
        // (a save loaded from the server) would draw fairies the server no longer pays.
        FairyController* fairies = FairyController::instance();
        for (const platform::Json& entry : data["daily_achievements"]) {
          // An entry without a count is passed over, because reading it as 0 would tell the fairy
          // controller that none had been collected today.
          if (!fairies || !entry.is_object() || !entry.contains("accomplished")) continue;
          const std::string name =
              ZVTool::GetValueOrDefault<std::string>("daily_achievement", entry, "");
          const int done = ZVTool::GetValueOrDefault<int>("accomplished", entry, 0);
          if (name == "DiamondFairies") fairies->SetNumDailyDiamondFairiesCollected(done);
          if (name == "PerkFairy") fairies->SetNumDailyPerkFairiesCollected(done);
        }
      },
      this);
}

// Makes today's set match the list: listed tasks are added or updated, and the others are removed.
// `changed` reports only a task added or removed, so a refresh that moves nothing but progress
// raises RefreshedDailyAchievementsDelegate with false.
void AchievementModel::UpdateAchievementProgressFromServerResponse(const platform::Json& list) {
  bool changed = false;
  std::set<DailyAchievementType> seen;
  for (const platform::Json& entry : list) {
    if (!entry.is_object()) continue;
    const std::string name = ZVTool::GetValueOrDefault<std::string>("daily_achievement", entry, "");
    DailyAchievementType type = DailyAchievementType::None;
    if (!ParseExactEnum(name, type) || type == DailyAchievementType::None) {
      platform::LogError(kLog, "Server returned unknown DailyAchievementType: " + name);
      continue;
    }
    auto info = allDailyAchievementInfo.find(type);
    if (info == allDailyAchievementInfo.end()) {
      platform::LogError(kLog,
                         "Server returned a daily achievement progress for key missing in "
                         "infodocs:" + name);
      continue;
    }
    seen.insert(type);
    auto it = currentDailyAchievements.find(type);
    if (it == currentDailyAchievements.end()) {
      it = currentDailyAchievements
               .emplace(type, DailyAchievementTracker(info->second, AchievementStatus::InProgress))
               .first;
      changed = true;
    }
    DailyAchievementTracker& tracker = it->second;
    if (!IsClientTrackedDailyAchievement(type)) {
      // With a requirement of 5 a reported 8 is stored as 5, and a missing count as 0. std::clamp
      // needs bounds in order, so a requirement in the table must not be negative.
      tracker.Progress = std::clamp(ZVTool::GetValueOrDefault<int>("accomplished", entry, 0), 0,
                                    tracker.Requirement());
    }
    if (ZVTool::GetValueOrDefault<bool>("collected", entry, false)) {
      // The server knows the task as collected while this device's own count may be behind, for
      // instance after a claim on another device. Filling the count keeps a completed row from
      // showing partial progress.
      if (IsClientTrackedDailyAchievement(type)) tracker.Progress = tracker.Requirement();
      tracker.MarkCompleted();
    } else {
      tracker.UpdateInProgressStatus();
    }
  }
  for (auto it = currentDailyAchievements.begin(); it != currentDailyAchievements.end();) {
    if (!seen.count(it->first)) {
      // Erasing invalidates the iterator, so the loop goes on from the one that erase returns and
      // steps forward itself only when the task is kept.
      it = currentDailyAchievements.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  RefreshedDailyAchievementsDelegate.Invoke(changed);
}

void AchievementModel::CollectDailyAchievement(DailyAchievementType type,
                                               std::function<void(bool)> callback) {
  // A type outside today's set is refused without a request. The callback still runs, so a waiting
  // screen gets its answer.
  if (!currentDailyAchievements.count(type)) {
    platform::LogError(kLog, "Client attempting to claim inactive daily achievement reward!");
    if (callback) callback(false);
    return;
  }
  // Nothing is paid or marked yet: the task changes only when the reply reaches
  // HandleCollectDailyAchievement, so a failed request leaves it collectable.
  ServerAPI::CollectDailyAchievement(
      std::string(EnumName(type)),
      [this, type, callback = std::move(callback)](const ServerResponse& response) {
        HandleCollectDailyAchievement(type, response, callback);
      },
      this);
}

void AchievementModel::HandleCollectDailyAchievement(DailyAchievementType type,
                                                     const ServerResponse& response,
                                                     const std::function<void(bool)>& callback) {
  if (response.IsSuccess) {
    const platform::Json& data = response.GetData();
    if (data.contains("daily_expire_time")) {
      const DateTime expiry =
          ZVTool::GetValueOrDefault<DateTime>("daily_expire_time", data, DateTime::MinValue);
      if (expiry != DateTime::MinValue) {
        dailyAchievementExpireTime = expiry;
        RescheduleReset();
      }
    }
    // Each value is written only if the reply carries it, since the fallback of 0 would otherwise
    // overwrite a count that the server did not mention. This comes before the task is looked up
    // because these values belong to the player and hold even if the task has gone.
    if (EquipmentModel* equipment = EquipmentModel::instance()) {
      if (data.contains("equipments_left_to_farm")) {
        equipment->SetServerDailyEquipmentLeftToFarm(
            ZVTool::GetValueOrDefault<int>("equipments_left_to_farm", data, 0));
      }
      if (data.contains("num_farmed_uncollected_equipment")) {
        equipment->SetNumFarmedUncollectedEquipment(
            ZVTool::GetValueOrDefault<int>("num_farmed_uncollected_equipment", data, 0));
      }
      if (data.contains("equipment_drop_stage_list")) {
        std::vector<int> stages = response.GetIntList("equipment_drop_stage_list");
        std::sort(stages.begin(), stages.end());
        equipment->SetNewEquipmentDropStages(std::move(stages));
      }
    }
    // The task is looked up again because the set may have changed while the request was under
    // way, for example by the reset at midnight.
    auto it = currentDailyAchievements.find(type);
    if (it == currentDailyAchievements.end()) {
      platform::LogError(kLog, "Daily achievement type could not be found in "
                               "currentDailyAchievements!");
      if (callback) callback(false);
      return;
    }
    // Without a progress object the flags below read as false, which leads to the last branch with
    // a count of 0 and a fresh fetch.
    const platform::Json progress =
        data.contains("progress") && data["progress"].is_object() ? data["progress"]
                                                                   : platform::Json::object();
    // `completed` marks the claim that pays now, and `collected` one that was paid earlier and
    // gives nothing again. With neither, the server does not yet see the task as finished. In the
    // last two cases the device and the server disagree, so the whole list is fetched again.
    if (ZVTool::GetValueOrDefault<bool>("completed", progress, false)) {
      ++dailyAchievementCollectedCount;
      // Marked before the delegate is raised and the rewards are handed out, so whatever reacts to
      // either finds the task already completed.
      it->second.MarkCompleted();
      DailyAchievementCollectedDelegate.Invoke(type);
      RewardModel::ProcessRewards(ServerResponse(progress), "DailyAchievements",
                                  "Daily Achievement", "", "rewards", false, {});
    } else if (ZVTool::GetValueOrDefault<bool>("collected", progress, false)) {
      platform::LogWarning(kLog, "Attempting to collect a reward already collected");
      it->second.MarkCompleted();
      Alert(LocalizationModel::GetLocalizedString("COMPLETED"),
            LocalizationModel::GetLocalizedString("DAILY_ACHIEVEMENT_ALREADY_COLLECTED"));
      FetchDailyAchievementProgressFromServer(true, true);
    } else {
      platform::LogWarning(kLog, "Attempting to collect a reward for achievement not yet completed");
      // Builds the tracker anew as InProgress from its definition and the server's count, which
      // replaces both the status and the progress that the device had reached ahead of the server.
      // If the server reports 3 of 5, the task is open again at 3.
      DailyAchievementTracker fresh(it->second.definition, AchievementStatus::InProgress);
      fresh.AddProgress(ZVTool::GetValueOrDefault<int>("accomplished", progress, 0));
      it->second = fresh;
      Alert("ERROR", "DAILY_ACHIEVEMENT_OUT_OF_SYNC");
      FetchDailyAchievementProgressFromServer(true, true);
    }
    UpdatedDailyAchievementDelegate.Invoke(type);
  } else {
    // The tracker is left as it was, so the player can try the claim again later.
    platform::LogError(kLog, "Server returned error:\nError Code: " + response.ErrorCode + "\n" +
                                 response.ErrorMessage);
    Alert("ERROR", response.CouldNotConnectToServer() ? "INTERNET_REQUIRED" : "ERROR_GENERIC");
  }
  // True tells that the server answered the claim, not that it paid: a task already collected or
  // not yet finished ends here with true as well.
  if (callback) callback(response.IsSuccess);
}

// ---- persistence ----

platform::Json AchievementModel::SaveJson() const {
  // Keys are the type's name with a suffix, as in "TapCounttier", so renaming an enum member loses
  // its saved value. Tiered goals and daily tasks share the "progress" and "status" suffixes; a
  // name used by both would let the daily value overwrite the other.
  platform::Json dict = platform::Json::object();
  for (const auto& [type, info] : allAchievementInfo_) {
    const std::string name(EnumName(type));
    dict[name + "tier"] = info.tier;
    // Fifteen digits: the short text form would round a counter above a million.
    dict[name + "progress"] = info.progress.ToString("15");
    dict[name + "status"] = std::string(EnumName(info.status));
  }
  // This key is spelled unlike its field and the two keys after it. LoadJson reads the same
  // spelling, so both places must change together.
  dict["doomCount"] = perkCountDoom;
  dict["perkCountRain"] = perkCountRain;
  dict["perkCountMana"] = perkCountMana;
  dict["twitterFollow"] = twitterFollow;
  dict["facebookLike"] = facebookLike;
  dict["instagramFollow"] = instagramFollow;
  dict["redditFollow"] = redditFollow;
  dict["discordFollow"] = discordFollow;
  for (const auto& [type, info] : allDailyAchievementInfo) {
    const std::string name(EnumName(type));
    auto it = currentDailyAchievements.find(type);
    // Written for inactive tasks too: SaveToSaveDict copies key by key, and a missing false would
    // leave standing any true that the dictionary already holds.
    dict[name + "active"] = it != currentDailyAchievements.end();
    if (it != currentDailyAchievements.end()) {
      dict[name + "progress"] = it->second.Progress;
      dict[name + "status"] = std::string(EnumName(it->second.status));
    }
  }
  dict["dailyAchievementExpireTime"] = dailyAchievementExpireTime;
  dict["dailyAchievementCollectedCount"] = dailyAchievementCollectedCount;
  dict["dailyRaidTickets"] = raidTicketsCollected;
  return dict;
}

void AchievementModel::LoadJson(const platform::Json& dict) {
  using ZVTool::GetValueOrDefault;
  for (auto& [type, info] : allAchievementInfo_) {
    const std::string name(EnumName(type));
    // The tier comes first because the steps below depend on it: it selects the requirement that
    // progress is tested against, and SetStatus compares it with the length of the ladder.
    info.SetTier(GetValueOrDefault<int>(name + "tier", dict, 0));
    ZVDouble progress;
    const std::string text = GetValueOrDefault<std::string>(name + "progress", dict, "0");
    if (!ZVDouble::TryParse(text, progress, false)) progress = ZVDouble();
    // UpdateAchievement leaves only InProgress, so a ToBeCollected from before the load would
    // otherwise survive it, and an Unavailable would make SetProgress refuse the saved value.
    info.status = AchievementStatus::InProgress;
    // Forced, because a loaded save replaces the device's counter even when it is lower.
    info.SetProgress(progress, true);
    AchievementStatus status = AchievementStatus::InProgress;
    if (!ParseExactEnum(GetValueOrDefault<std::string>(name + "status", dict, "InProgress"),
                      status)) {
      status = AchievementStatus::InProgress;
    }
    // A ladder that has grown since the save is reopened here: tier 2 saved as Completed, with
    // three requirements now in the table, becomes InProgress on the third.
    info.SetStatus(status);
    // Tests the requirement once more, since the saved status may have put the goal back to
    // InProgress although its progress already suffices.
    info.UpdateAchievement();
    // Raised directly because the goal's own callback stays silent until the game has loaded.
    UpdatedAchievementDelegate.Invoke(type);
  }
  perkCountDoom = GetValueOrDefault<int>("doomCount", dict, 0);
  perkCountRain = GetValueOrDefault<int>("perkCountRain", dict, 0);
  perkCountMana = GetValueOrDefault<int>("perkCountMana", dict, 0);
  twitterFollow = GetValueOrDefault<bool>("twitterFollow", dict, false);
  facebookLike = GetValueOrDefault<bool>("facebookLike", dict, false);
  instagramFollow = GetValueOrDefault<bool>("instagramFollow", dict, false);
  redditFollow = GetValueOrDefault<bool>("redditFollow", dict, false);
  discordFollow = GetValueOrDefault<bool>("discordFollow", dict, false);
  if (AchievementInfo* stage = GetAchievmentInfo(AchievementType::ReachStage);
      stage && stage->progress > ZVDouble(ServerVarsModel::maxStage)) {
    // Lowering the counter needs force; without it SetProgress would keep the larger stage.
    stage->SetProgress(ZVDouble(ServerVarsModel::maxStage), true);
  }
  DeserializeDailyAchievements(dict);
  dailyAchievementCollectedCount = GetValueOrDefault<int>("dailyAchievementCollectedCount", dict, 0);
  // The ticket count of an expired day is read as well; the reset then pending in
  // GameLoadedHandler sets it to 0.
  raidTicketsCollected = GetValueOrDefault<int>("dailyRaidTickets", dict, 0);
  // The daily tasks were restored without raising their own delegates, so those who follow
  // anyUpdated_ hear of them here.
  anyUpdated_.Invoke();
}

void AchievementModel::DeserializeDailyAchievements(const platform::Json& dict) {
  using ZVTool::GetValueOrDefault;
  dailyAchievementExpireTime =
      GetValueOrDefault<DateTime>("dailyAchievementExpireTime", dict, DateTime::MinValue);
  currentDailyAchievements.clear();
  // A save without an expiry is treated like an expired one. A time exactly equal to the expiry
  // still counts as valid; its tasks are loaded, and RescheduleReset then sets a delay of 0.
  if (dailyAchievementExpireTime == DateTime::MinValue ||
      ZVTime::currentTimeUTC() > dailyAchievementExpireTime) {
    resetOnStart = true;
    startExpireTime = NextMidnight();
    // A timer left by an earlier load would bring a second reset besides the one marked here.
    CancelInvoke(kResetTimer);
    return;
  }
  resetOnStart = false;  // an earlier load's pending reset is not this set's
  for (const auto& [type, info] : allDailyAchievementInfo) {
    const std::string name(EnumName(type));
    // The loop follows the current table, so a saved task whose row has since gone is dropped, and
    // a new row without a saved flag stays out until the next reset.
    if (!GetValueOrDefault<bool>(name + "active", dict, false)) continue;
    AchievementStatus status = AchievementStatus::InProgress;
    if (!ParseExactEnum(GetValueOrDefault<std::string>(name + "status", dict, "InProgress"),
                      status)) {
      status = AchievementStatus::InProgress;
    }
    DailyAchievementTracker tracker(info, status);
    int progress = 0;
    if (dict.contains(name + "progress")) {
      progress = GetValueOrDefault<int>(name + "progress", dict, 0);
    } else {
      platform::LogError(kLog, "Failed to load daily achievement progress for " + name +
                                   " defaulting to 0");
    }
    tracker.Progress = 0;
    tracker.AddProgress(progress);
    // The saved status is given again at the end because AddProgress may have changed it while
    // restoring the count.
    tracker.SetStatus(status);
    currentDailyAchievements.emplace(type, tracker);
  }
  RescheduleReset();
}

void AchievementModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  // Kept in a local because items() refers to the object it is called on, which must live as long
  // as the loop.
  const platform::Json dict = SaveJson();
  for (const auto& [key, value] : dict.items()) writeToThis[key] = value;
}

void AchievementModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  LoadJson(readFromThis.AsJson());
}

void AchievementModel::SaveToServer(platform::Json& dict) {
  // The server save holds the goals in an object of their own, while the save file has the same
  // keys laid flat among the other global ones.
  dict["achievements"] = SaveJson();
}

void AchievementModel::LoadFromServer(const platform::Json& dict) {
  // A value of an unexpected type can throw while it is read. The error is logged, and the stage
  // and the sync values below are still applied.
  try {
    if (dict.contains("achievements") && dict["achievements"].is_object()) {
      LoadJson(dict["achievements"]);
    }
    // Read after the saved goals, so that the server's own prestige count replaces the one stored
    // among them, even with a lower number.
    if (dict.contains("prestige_count") && dict["prestige_count"].is_number()) {
      SetProgress(AchievementType::PrestigeCount, ZVDouble(dict["prestige_count"].get<double>()),
                  true);
    }
  } catch (const std::exception& e) {
    platform::LogError(kLog, e.what());
  }
  const int maxReached = ZVTool::GetValueOrDefault<int>("max_reached_stage", dict, -1);
  // The fallback of -1 fails this test, so a reply without the stage, or with one above the
  // maximum, leaves the loaded value alone.
  if (maxReached > 0 && maxReached <= ServerVarsModel::maxStage) {
    SetProgress(AchievementType::ReachStage, ZVDouble(maxReached), true);
  }
  SyncToServer(dict);
}

// Sends nothing: it applies what a server reply says about tickets and paid diamonds.
// LoadFromServer also ends with it, so a full load and a sync settle the wallet by the same rules.
void AchievementModel::SyncToServer(const platform::Json& dict) {
  if (dict.contains("daily_raid_tickets")) {
    raidTicketsCollected =
        ZVTool::GetValueOrDefault<int>("daily_raid_tickets", dict, raidTicketsCollected);
  }
  // A reply with the server's "achievement_tiers" carries what they pay: the wallet's diamonds
  // of achievements are that sum, lower or higher than the device's (a tier paid at its collect
  // that the server has not accepted yet is taken back until it has). The device's ladder stays
  // as the player collected it, and the next syncs claim it again.
  if (!dict.contains("achievement_tiers") || !dict.contains("diamond_received_achievement")) return;
  PlayerModel* player = PlayerModel::instance();
  // A challenge run's or another account's reply is not this player's main account.
  if (!player || InChallenge() || PlayerHooks::Get().isAccountSwitching()) return;
  const platform::Json& paid = dict["diamond_received_achievement"];
  const double count = paid.is_number() ? paid.get<double>() : -1;
  // Written as a negated test so that NaN fails it too. A missing number arrives as -1 and is
  // refused, 2.5 fails the comparison with its floor, and the upper limit keeps the casts to int
  // below within range.
  if (!(count >= 0 && count <= INT_MAX && count == std::floor(count))) {
    platform::LogError(kLog, "the sync's diamond_received_achievement is not a count: " +
                                 paid.dump() + "; the device's is kept");
    return;
  }
  // Diamonds of a collect still flying land first: landing after, they would add their tier
  // to the server's sum that already holds it.
  PlayerHooks::Get().collectFlyingDiamonds();
  PlayerWallet& wallet = player->wallet();
  // Compared only now, because landing diamonds may have changed the wallet a moment ago. An equal
  // sum ends here without telling listeners of a change.
  if (wallet.diamondReceivedAchievement == static_cast<int>(count)) return;
  wallet.SetDiamondReceivedAchievement(static_cast<int>(count));
  // Raised after the wallet holds the new sum, so the total passed on already includes it.
  wallet.DiamondChangedDelegate.Invoke(wallet.Diamonds());
}

void AchievementModel::ServerInit() {
  if (InChallenge() || !ServerVarsModel::fetchDailyAchievementsOnStartup) return;
  // The fetch at startup runs in the background: it neither blocks the screen nor shows an error
  // panel, and if it fails the tasks already on the device stay in use.
  FetchDailyAchievementProgressFromServer(false, false);
}
