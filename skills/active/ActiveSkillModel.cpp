/*
 * Keeps one mutable record per skill and moves it between Locked, Blocked, Ready, Active and
 * OnCooldown. Parsed rows supply the fixed data, InitAllSkills builds the records from them, and
 * loading a save lays levels and timers on top. ActivateSkill starts or refreshes a skill, and a
 * repeating tick, RunSkillTimer, then drains the entries of activatedSkills, which holds running
 * and cooling skills alike. Status changes leave through skillStatusChangedDelegate, and other
 * systems reach the model through hook slots that look the instance up on each call. The tick
 * starts in GameLoadedHandler, after the save has been read and activatedSkills rebuilt from the
 * restored statuses.
 */
#include "skills/active/ActiveSkillModel.h"

#include "foundation/SaveDict.h"
#include "skills/active/ActiveSkillModel.h"

#include <algorithm>
#include <map>
#include <optional>

#include "battle/monsters/MonsterModelHooks.h"
#include "battle/specials/SpecialGorakHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "heroes/HelperField.h"
#include "heroes/HelperHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusHooks.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/active/GuidedCooldownModel.h"
#include "skills/perks/ActivePerkModel.h"
#include "skills/perks/PerkModel.h"
#include "skills/talents/GoldGunModel.h"

// Subscribes to the event-counted cooldowns' finish events when it is made; reads the player's
// mana.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PlayerModel", "GuidedCooldownModel"),
                        ActiveSkillModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ActiveSkillModel);
SKYREND_SERVER_SAVE_PARTICIPANT(ActiveSkillModel);

namespace {

constexpr const char* kLog = "ActiveSkillModel";

// What the player's statistics refresh on: a skill's status or level, a perk or the gold gun's
// mode changed.
platform::Event<>& CombatStatsChanged() {
  // A function-local static exists from the first call and outlives the model, so a screen can
  // connect before a model is there and stay connected after one is destroyed.
  static platform::Event<> changed;
  return changed;
}

// What the player tab recounts on: new active skills, or the newly unlocked spells changed.
platform::Event<>& NewSkillsOrSpellsChanged() {
  static platform::Event<> changed;
  return changed;
}
// GameLoadedHandler cancels and starts the repeating tick under this one name; if the two
// differed, a second load would leave two ticks running.
constexpr const char* kTick = "RunSkillTimer";

// Without a bonus model the answer is zero, so callers that multiply by it get zero, while those
// that subtract it see no change.
ZVDouble BonusTotal(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(0);
}

GuidedCooldownModel* Guided() {
  return GuidedCooldownModel::instance();
}

bool HasRunningGuidedCooldown(ActiveSkillID id) {
  GuidedCooldownModel* guided = Guided();
  ActiveSkillGuidedCooldown* cooldown = guided ? guided->GetGuidedCooldown(id) : nullptr;
  return cooldown && cooldown->IsOnCooldown;
}

// Falls back to the static lookup when no instance exists, so a skill is classified the same way
// whether or not the guided model has been made yet.
bool IsGuided(ActiveSkillID id) {
  GuidedCooldownModel* guided = Guided();
  return guided ? guided->IsGuidedCooldown(id) : GuidedCooldownModel::HasGuidedCooldown(id);
}

}  // namespace

const std::vector<ActiveSkillID> ActiveSkillModel::ButtonActiveSkillIDs = {
    ActiveSkillID::DualPet,        ActiveSkillID::BurstDamage,   ActiveSkillID::CritBoost,
    ActiveSkillID::HandOfMidas,    ActiveSkillID::TapBoost,      ActiveSkillID::HelperBoost,
    ActiveSkillID::ShadowClone,    ActiveSkillID::StreamOfBlades, ActiveSkillID::ThunderVolley,
    ActiveSkillID::TwilightFairy,  ActiveSkillID::GoldenMissile};

ActiveSkillModel::ActiveSkillModel() {
  FillHookSlots();
  // The scene order puts GuidedCooldownModel ahead of this model, so its cooldowns can be looked
  // up here. A button skill whose lookup gives null gets no subscription.
  if (GuidedCooldownModel* guided = Guided()) {
    for (ActiveSkillID id : ButtonActiveSkillIDs) {
      if (ActiveSkillGuidedCooldown* cooldown = guided->GetGuidedCooldown(id)) {
        // The handler captures this, so the connection has to be kept and dropped in OnDestroy
        // before the model goes away.
        connections_.push_back(cooldown->OnCooldownFinishDelegate.Connect(
            [this](ActiveSkillID finished) { OnGuidedCooldownFinished(finished); }));
      }
    }
  }
  ParseAllSkillInfos();
}

ActiveSkillModel::~ActiveSkillModel() = default;

// Each slot asks for the instance when it is called and does not capture this. A caller that
// arrives while no model exists gets a neutral answer such as 0 or false, and a connect slot
// returns an empty connection.
void ActiveSkillModel::FillHookSlots() {
  auto self = [] { return instance(); };
  hookFills_.push_back(FillSlot(&PlayerHooks::activeSkillsManaCap, [self] {
    ActiveSkillModel* m = self();
    return m ? static_cast<int>(m->GetSkillManaCapAmount()) : 0;
  }));
  hookFills_.push_back(FillSlot(&PlayerHooks::isCritBoostRunning, [self] {
    ActiveSkillModel* m = self();
    return m && m->IsSkillActive(ActiveSkillID::CritBoost);
  }));
  hookFills_.push_back(FillSlot(&PlayerHooks::isTapBoostRunning, [self] {
    ActiveSkillModel* m = self();
    return m && m->IsSkillActive(ActiveSkillID::TapBoost);
  }));
  // Skill ids cross this boundary as plain ints, so they are cast back to ActiveSkillID here and
  // to int again when a change is reported.
  hookFills_.push_back(FillSlot(&PlayerHooks::skillManaCost, [self](int skill, int level) {
    ActiveSkillModel* m = self();
    return m ? m->GetManaCost(static_cast<ActiveSkillID>(skill), level) : 0;
  }));
  hookFills_.push_back(FillSlot(
      &PlayerHooks::connectSkillLevelChanged, [self](std::function<void(int, int)> handler) {
        ActiveSkillModel* m = self();
        if (!m) return platform::Connection{};
        return m->skillLevelChangedDelegate.Connect(
            [handler = std::move(handler)](ActiveSkillID id, int level) {
              handler(static_cast<int>(id), level);
            });
      }));
  hookFills_.push_back(
      FillSlot(&PlayerHooks::connectCritOrTapBoostChanged, [self](PlayerHooks::Action handler) {
        ActiveSkillModel* m = self();
        if (!m) return platform::Connection{};
        // One delegate reports changes of every skill, so the filter on the id keeps the caller
        // from being woken by skills other than these two.
        return m->skillStatusChangedDelegate.Connect(
            [handler = std::move(handler)](ActiveSkillID id, SkillStatus, bool) {
              if (id == ActiveSkillID::CritBoost || id == ActiveSkillID::TapBoost) handler();
            });
      }));
  FillScreenSlots();
  // The intersectional bonuses follow the crit and tap boosts.
  hookFills_.push_back(FillSlot(&BonusHooks::isSkillActive, [self](int skill) {
    ActiveSkillModel* m = self();
    return m && m->IsSkillActive(static_cast<ActiveSkillID>(skill));
  }));
  hookFills_.push_back(
      FillSlot(&BonusHooks::connectSkillStatusChanged, [self](std::function<void(int)> handler) {
        ActiveSkillModel* m = self();
        if (!m) return platform::Connection{};
        return m->skillStatusChangedDelegate.Connect(
            [handler = std::move(handler)](ActiveSkillID id, SkillStatus, bool) {
              handler(static_cast<int>(id));
            });
      }));
  FillHeroSlots();
  FillSwordMasterSlots();
}

// The player's screens read the skills and perks that change the sword master's numbers.
void ActiveSkillModel::FillScreenSlots() {
  using PSH = PlayerScreensHooks;
  auto self = [] { return instance(); };
  // Builds one predicate per skill. The id is captured by value because the predicate outlives
  // this function.
  auto active = [self](ActiveSkillID id) {
    return [self, id] {
      ActiveSkillModel* m = self();
      return m && m->IsSkillActive(id);
    };
  };
  hookFills_.push_back(FillSlot(&PSH::isCritBoostActive, active(ActiveSkillID::CritBoost)));
  hookFills_.push_back(FillSlot(&PSH::isHelperBoostActive, active(ActiveSkillID::HelperBoost)));
  hookFills_.push_back(FillSlot(&PSH::isDoomActive, [] {
    ActivePerkModel* perks = ActivePerkModel::instance();
    return perks != nullptr && perks->IsPerkActive(PerkID::Doom);
  }));
  hookFills_.push_back(FillSlot(&PSH::burstDamageSkillLevel, [self] {
    ActiveSkillModel* m = self();
    return m ? m->GetSkillLevel(ActiveSkillID::BurstDamage) : 0;
  }));
  // Connects to the file's own event, not to a model member, so it needs no instance and survives
  // a change of model.
  hookFills_.push_back(FillSlot(&PSH::connectCombatStatsChanged, [](PSH::Action handler) {
    return CombatStatsChanged().Connect(std::move(handler));
  }));
  hookFills_.push_back(FillSlot(&PSH::newSkillsAndSpells, [self] {
    ActiveSkillModel* m = self();
    return m ? m->NumNewActiveSkills() + static_cast<int>(m->NewUnlockedSpells.size()) : 0;
  }));
  hookFills_.push_back(FillSlot(&PSH::connectNewSkillsOrSpellsChanged, [](PSH::Action handler) {
    return NewSkillsOrSpellsChanged().Connect(std::move(handler));
  }));
}

// The heroes attack faster, grow and are inspired while the hero boost runs.
void ActiveSkillModel::FillHeroSlots() {
  auto self = [] { return instance(); };
  hookFills_.push_back(FillSlot(&HelperHooks::isHelperBoostActive, [self] {
    ActiveSkillModel* m = self();
    return m && m->IsSkillActive(ActiveSkillID::HelperBoost);
  }));
  hookFills_.push_back(FillSlot(&HelperHooks::connectHelperBoostStatusChanged,
                                [self](std::function<void(bool)> handler) {
                                  ActiveSkillModel* m = self();
                                  if (!m) return platform::Connection{};
                                  // The handler receives true for Active and false for any other
                                  // status. Refreshing a running boost reports true a second time,
                                  // so handlers must tolerate repeats.
                                  return m->skillStatusChangedDelegate.Connect(
                                      [handler = std::move(handler)](ActiveSkillID id,
                                                                     SkillStatus status, bool) {
                                        if (id == ActiveSkillID::HelperBoost) {
                                          handler(status == SkillStatus::Active);
                                        }
                                      });
                                }));
  hookFills_.push_back(FillSlot(&HelperFieldHooks::helperBoostLevelCount, [self] {
    ActiveSkillModel* m = self();
    const SkillParsedInfo* info = m ? m->GetSkillParsedInfo(ActiveSkillID::HelperBoost) : nullptr;
    return info ? static_cast<int>(info->amounts.size()) : 0;
  }));
}

// The sword master on the battlefield reacts to the skills' states and reads their timers.
void ActiveSkillModel::FillSwordMasterSlots() {
  using PCH = PlayerControllerHooks;
  auto self = [] { return instance(); };
  hookFills_.push_back(FillSlot(&PCH::skillRecord, [self](ActiveSkillID id) {
    ActiveSkillModel* m = self();
    // The record is checked before GetSkillInfo is called, because that method answers an unknown
    // id with a blank record, which would look like real state here.
    if (m == nullptr || m->allSkillInfos.count(id) == 0) return std::optional<ActiveSkillRecord>();
    const ActiveSkillInfo& info = m->GetSkillInfo(id);
    // The caller gets a snapshot: later ticks do not change it, and writing to it does not touch
    // the model.
    ActiveSkillRecord record;
    record.status = info.status;
    record.activeTimer = info.activeTimer;
    record.cooldown = info.cooldown;
    record.MultiCastStack = info.MultiCastStack;
    record.IsZeroCastFlag = info.IsZeroCastFlag;
    return std::optional<ActiveSkillRecord>(record);
  }));
  hookFills_.push_back(FillSlot(&PCH::skillDuration, [self](ActiveSkillID id) {
    ActiveSkillModel* m = self();
    const SkillParsedInfo* parsed = m ? m->GetSkillParsedInfo(id) : nullptr;
    return parsed ? parsed->GetDuration() : 0.0f;
  }));
  hookFills_.push_back(FillSlot(&PCH::skillMultiCast, [self](ActiveSkillID id) {
    // Copied out of the document row once per skill; the rows never change after reading.
    static std::map<ActiveSkillID, ActiveSkillMultiCast> copies;
    ActiveSkillModel* m = self();
    const SkillParsedInfo* parsed = m ? m->GetSkillParsedInfo(id) : nullptr;
    if (parsed == nullptr) return static_cast<const ActiveSkillMultiCast*>(nullptr);
    // Inserting into a std::map does not move its other elements, so a pointer handed out for one
    // skill stays valid when another is added. A repeated call refills the same entry.
    ActiveSkillMultiCast& copy = copies[id];
    copy.MultiCastBonusTypeA = parsed->MultiCastBonusTypeA;
    copy.MultiCastBonusTypeB = parsed->MultiCastBonusTypeB;
    copy.MultiCastBonusValueA = parsed->MultiCastBonusValueA;
    copy.MultiCastBonusValueB = parsed->MultiCastBonusValueB;
    return static_cast<const ActiveSkillMultiCast*>(&copy);
  }));
  hookFills_.push_back(FillSlot(&PCH::currentActiveSkills, [self] {
    ActiveSkillModel* m = self();
    return m ? m->CurrentActiveSkills() : std::vector<ActiveSkillID>();
  }));
  hookFills_.push_back(FillSlot(
      &PCH::connectSkillStatusChanged,
      [self](std::function<void(ActiveSkillID, SkillStatus, bool)> handler) {
        ActiveSkillModel* m = self();
        if (!m) return platform::Connection{};
        return m->skillStatusChangedDelegate.Connect(std::move(handler));
      }));
  hookFills_.push_back(FillSlot(&PCH::isPerkActive, [](PerkID perk) {
    ActivePerkModel* perks = ActivePerkModel::instance();
    return perks != nullptr && perks->IsPerkActive(perk);
  }));
  hookFills_.push_back(FillSlot(&PCH::isActiveSkillButtonSkill,
                                [](ActiveSkillID id) { return IsActiveSkillButtonSkill(id); }));
  // The monster model pays the Midas splash bonus while the skill runs.
  hookFills_.push_back(FillSlot(&MonsterModelHooks::isHandOfMidasRunning, [self] {
    ActiveSkillModel* m = self();
    return m != nullptr && m->IsSkillActive(ActiveSkillID::HandOfMidas);
  }));
  // A Kratos defeat lengthens every running skill.
  hookFills_.push_back(
      FillSlot(&SpecialGorakHooks::increaseRunningActiveSkillTime, [self](float s) {
        ActiveSkillModel* m = self();
        if (m == nullptr) return;
        // Takes its own list before the loop, since IncreaseActiveSkillTime raises an event whose
        // handlers may start or stop skills.
        const std::vector<ActiveSkillID> running = m->CurrentActiveSkills();
        for (ActiveSkillID id : running) m->IncreaseActiveSkillTime(id, s);
      }));
}

// Connects the outside events that drive the records. The handlers capture this, so each
// connection goes into connections_, which OnDestroy empties.
void ActiveSkillModel::Awake() {
  SkillHooks& hooks = SkillHooks::Get();
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble) { BonusUpdatedHandler(type); }));
  }
  connections_.push_back(hooks.connectSkillTreeReset([this] { SkillTreeResetHandler(); }));
  connections_.push_back(hooks.connectSkillTreeSkillChanged(
      [this](const std::string& talent) { SkillTreeSkillChangedHandler(talent); }));
  connections_.push_back(
      LoadChain::Join(LoadStep::SaveFileLoaded, [this] { SaveFileLoadedHandler(); }));
  connections_.push_back(
      ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); }));
  connections_.push_back(
      LoadChain::GameResumed().Connect([this](float s) { GameResumeHandler(s); }));
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  connections_.push_back(
      PerkModel::ManaPotionUsed().Connect([this] { ResetAllActiveSkillCooldowns(); }));
  // Several sources feed the single statistics event. The lambda captures nothing from the model,
  // so copies of it can sit in each handler.
  auto combatStatsChanged = [] { CombatStatsChanged().Invoke(); };
  connections_.push_back(skillStatusChangedDelegate.Connect(
      [combatStatsChanged](ActiveSkillID, SkillStatus, bool) { combatStatsChanged(); }));
  connections_.push_back(skillLevelChangedDelegate.Connect(
      [combatStatsChanged](ActiveSkillID, int) { combatStatsChanged(); }));
  if (ActivePerkModel* perks = ActivePerkModel::instance()) {
    connections_.push_back(perks->perkStatusChangedDelegate.Connect(
        [combatStatsChanged](const ActivePerkInfo&) { combatStatsChanged(); }));
  }
  for (platform::Event<>* change :
       {&NumNewActiveSkillsChangedDelegate, &UnlockedSpellsChangedEvent}) {
    connections_.push_back(change->Connect([] { NewSkillsOrSpellsChanged().Invoke(); }));
  }
  if (GoldGunModel* gun = GoldGunModel::instance()) {
    connections_.push_back(gun->GoldGunModeChangedDelegate.Connect(
        [combatStatsChanged](GoldGunMode) { combatStatsChanged(); }));
  }
  // Pet count and clan membership are the extra conditions that IsSkillCastable tests for these
  // two skills, so a change in either has to re-evaluate the matching skill's blocked state.
  connections_.push_back(hooks.connectTotalPetLevelsChanged(
      [this] { UpdateBlockedStatus(ActiveSkillID::DualPet); }));
  connections_.push_back(hooks.connectClanJoinedOrLeft(
      [this] { UpdateBlockedStatus(ActiveSkillID::ThunderVolley); }));
}

void ActiveSkillModel::OnDestroy() {
  // The tick and the handlers all work on this object, so both are stopped here, before it is
  // destroyed.
  CancelInvoke();
  connections_.clear();
  videoConnections_.clear();
}

// The shared blink of the stack icons: up over one second, down over the next.
void ActiveSkillModel::Update() {
  alphaClock_ += platform::Time::deltaTime();
  // Removes whole two-second periods at once, so a long frame cannot leave the clock out of range.
  // A clock of 5.5 becomes 5.5 - 2 * 2 = 1.5, and the alpha is then 2 - 1.5 = 0.5.
  if (alphaClock_ >= 2) alphaClock_ -= 2 * static_cast<int>(alphaClock_ / 2);
  MultiStackSyncAlpha = alphaClock_ <= 1 ? alphaClock_ : 2 - alphaClock_;
}

// ---- queries ----

ActiveSkillInfo& ActiveSkillModel::GetSkillInfo(ActiveSkillID id) {
  auto it = allSkillInfos.find(id);
  if (it != allSkillInfos.end()) return it->second;
  // Cleared on each miss so that something written through an earlier reference does not show up
  // in the next answer. The scratch record is shared, so changes made to it are not kept.
  unknownRecord_ = ActiveSkillInfo();
  return unknownRecord_;
}

const SkillParsedInfo* ActiveSkillModel::GetSkillParsedInfo(ActiveSkillID id) const {
  auto it = allSkillParsedInfos.find(id);
  return it == allSkillParsedInfos.end() ? nullptr : &it->second;
}

// Non-null for a skill that is running or cooling down, since both kinds stay in activatedSkills;
// it does not by itself mean Active.
ActiveSkillInfo* ActiveSkillModel::GetActivatedSkillInfo(ActiveSkillID id) {
  if (std::find(activatedSkills.begin(), activatedSkills.end(), id) == activatedSkills.end()) {
    return nullptr;
  }
  auto it = allSkillInfos.find(id);
  return it == allSkillInfos.end() ? nullptr : &it->second;
}

SkillStatus ActiveSkillModel::GetSkillStatus(ActiveSkillID id) const {
  auto it = allSkillInfos.find(id);
  return it == allSkillInfos.end() ? SkillStatus::None : it->second.status;
}

int ActiveSkillModel::GetSkillType(ActiveSkillID id) const {
  auto it = allSkillInfos.find(id);
  if (it != allSkillInfos.end()) return static_cast<int>(it->second.skillType);
  // Before the records are built the rows already know the type.
  const SkillParsedInfo* row = GetSkillParsedInfo(id);
  return row ? static_cast<int>(row->skillType) : -1;
}

// -1 means there is no record at all, while 0 means a known skill without a level. Tests such as
// level <= 0 cover both.
int ActiveSkillModel::GetSkillLevel(ActiveSkillID id) const {
  auto it = allSkillInfos.find(id);
  return it == allSkillInfos.end() ? -1 : it->second.level;
}

bool ActiveSkillModel::IsSkillActive(ActiveSkillID id) const {
  return GetSkillStatus(id) == SkillStatus::Active;
}

bool ActiveSkillModel::IsSkillBlocked(ActiveSkillID id) const {
  return GetSkillStatus(id) == SkillStatus::Blocked;
}

bool ActiveSkillModel::IsSkillReachedStageUnlock(ActiveSkillID id) const {
  if (ZVConst::IsInChallengeMode()) return true;
  auto it = allSkillInfos.find(id);
  // An unknown skill is treated as needing stage 0, and a missing player as having reached stage
  // 0, so without a player just the skills with no stage requirement pass.
  const int stage = it == allSkillInfos.end() ? 0 : it->second.unlockStage;
  PlayerModel* player = PlayerModel::instance();
  return (player ? player->GetMaxStageReached() : 0) >= stage;
}

bool ActiveSkillModel::IsSkillHasRequiredTalent(ActiveSkillID id) const {
  auto it = allSkillInfos.find(id);
  // The text "None" stands for no talent needed, and an unknown skill is given the same value, so
  // it passes this test.
  const std::string talent = it == allSkillInfos.end() ? "None" : it->second.requiredTalent;
  return talent == "None" || GameFacts::Get().isTalentUnlocked(talent);
}

// Tests the outside conditions alone: stage, talent, pets and clan. Level, equipment and timers
// are left to ActivateSkill, while BlockSkill and UpdateBlockedStatus rely on this answer to
// decide whether a skill is blocked.
bool ActiveSkillModel::IsSkillCastable(ActiveSkillID id) const {
  if (!IsSkillReachedStageUnlock(id) || !IsSkillHasRequiredTalent(id)) return false;
  const SkillHooks& hooks = SkillHooks::Get();
  // At least two unlocked pets are needed. Challenge mode waives the stage and the clan conditions
  // but not this one.
  if (id == ActiveSkillID::DualPet && hooks.unlockedPetCount() <= 1) return false;
  if (id == ActiveSkillID::ThunderVolley && !hooks.isInClan() && !ZVConst::IsInChallengeMode()) {
    return false;
  }
  return true;
}

bool ActiveSkillModel::IsSkillUnlocked(ActiveSkillID id) const {
  if (GetSkillLevel(id) <= 0) return false;
  // A blocked skill with a level still counts as unlocked. A level 3 ThunderVolley that is blocked
  // because the player left the clan is unlocked here, yet IsSkillCastable refuses it.
  return (IsSkillReachedStageUnlock(id) && IsSkillHasRequiredTalent(id)) || IsSkillBlocked(id);
}

bool ActiveSkillModel::CanSkillRandomFairyDrop(ActiveSkillID id) const {
  auto it = allSkillInfos.find(id);
  return it != allSkillInfos.end() && it->second.canFairyRandomDrop;
}

bool ActiveSkillModel::IsActiveSkillButtonSkill(ActiveSkillID id) {
  return std::find(ButtonActiveSkillIDs.begin(), ButtonActiveSkillIDs.end(), id) !=
         ButtonActiveSkillIDs.end();
}

float ActiveSkillModel::GetSkillCooldown(const ActiveSkillInfo& r) const {
  // A fairy cast keeps the time still left on the timer instead of starting the full cooldown, so
  // isFairy has to be set on the record before this is called.
  float c = r.isFairy ? r.cooldownTimer : r.cooldown;
  if (r.ID == ActiveSkillID::ShadowClone) {
    // Here the bonus is seconds taken off, not a rate. A cooldown of 100 with a bonus of 30 gives
    // 70, and a bonus of 120 gives 0 rather than a negative time.
    c = std::max(c - static_cast<float>(BonusTotal(BonusType::ShadowCloneSkillCooldown)), 0.0f);
  } else if (r.ID == ActiveSkillID::GoldenMissile) {
    c = std::max(c - static_cast<float>(BonusTotal(BonusType::GoldenMissileSkillCooldown)), 0.0f);
  }
  return c;
}

float ActiveSkillModel::GetCloneAttackRate() const {
  ZVDouble rate = BonusTotal(BonusType::ShadowCloneSkillAttackRate) * BonusTotal(BonusType::CompanionAttackRate);
  // The product is never allowed below 1: rates of 0.5 and 1.5 multiply to 0.75 and return 1. This
  // also covers a missing bonus model, where the product is 0.
  return static_cast<float>(ZVDouble::Max(ZVDouble(1), rate));
}

// A skill with an event-counted cooldown begins by cooling down, so its events must be counted
// before the first cast; the others can be cast at once.
SkillStatus ActiveSkillModel::GetInitialStatus(ActiveSkillID id) {
  return IsGuided(id) ? SkillStatus::OnCooldown : SkillStatus::Ready;
}

float ActiveSkillModel::GetCooldownRate() {
  // DefaultSkillCooldownUpdate divides by 1 minus this rate, so the rate must stay below 1. At the
  // cap a cooldown runs about 100 times as fast.
  constexpr float kHighestRate = 0.99f;
  const float rate = static_cast<float>(BonusTotal(BonusType::AllActiveSkillCooldownRate));
  return std::min(rate, kHighestRate);
}

// ---- casting ----

void ActiveSkillModel::MoveToActivatedEnd(ActiveSkillID id) {
  // Removing the id first keeps the list free of duplicates; a doubled entry would have its timer
  // drained twice in one tick. The most recent cast ends up last.
  RemoveFromActivated(id);
  activatedSkills.push_back(id);
}

void ActiveSkillModel::RemoveFromActivated(ActiveSkillID id) {
  activatedSkills.erase(std::remove(activatedSkills.begin(), activatedSkills.end(), id),
                        activatedSkills.end());
}

void ActiveSkillModel::FireStatus(const ActiveSkillInfo& r, bool overrideActive) {
  // Handlers run inside this call and may cast or stop skills, so callers bring the record into
  // its new state before they fire.
  skillStatusChangedDelegate.Invoke(r.ID, r.status, overrideActive);
}

// Returns true when the cast took effect. After the gates there are four outcomes, tried in order:
// a fresh start, a restart of a running skill by override, a BurstDamage cast during its cooldown,
// and a stack change on a running skill.
bool ActiveSkillModel::ActivateSkill(ActiveSkillID skillID, bool isFairy, bool overrideActive,
                                     int stackLevel) {
  auto it = allSkillInfos.find(skillID);
  if (it == allSkillInfos.end()) return false;
  ActiveSkillInfo& r = it->second;
  // The level and equipment requirements bind records of type ActiveSkill; fairy skills pass
  // without either.
  if (r.skillType == SkillType::ActiveSkill && (r.level == 0 || !IsSkillEquipped(skillID))) {
    return false;
  }
  if (!IsSkillCastable(skillID)) return false;
  if (HasRunningGuidedCooldown(skillID)) return false;

  // Ready is enough for a plain cast. A fairy cast or an override also starts a skill that is
  // cooling down, but one already Active falls through to the branches below.
  const bool fresh = r.status == SkillStatus::Ready ||
                     (r.status != SkillStatus::Active && (isFairy || overrideActive));
  if (fresh) {
    r.status = SkillStatus::Active;
    // Must come before GetSkillCooldown, which reads it. A fairy cast on a skill with 40 seconds
    // left keeps those 40 as its starting value, where a normal cast starts from the full
    // cooldown.
    r.isFairy = isFairy;
    r.cooldownTimer = GetSkillCooldown(r);
    r.activeTimer = r.GetDuration(false, false);
    MoveToActivatedEnd(skillID);
    if (skillID == ActiveSkillID::TapBoost) PlaySkillSound("FireSwordStart");
    // Comes after activeTimer is set, because ModifyFairySkillBonus decides between adding and
    // removing the bonus by whether that timer is above zero.
    if (r.skillType == SkillType::Fairy) ModifyFairySkillBonus(r);
    // True just while the status event runs, so handlers that read the record through the
    // skillRecord slot can tell a first cast from a later one.
    r.IsZeroCastFlag = true;
    // Zero or a negative level leaves the stack as it is. A larger one is capped: level 5 with a
    // maximum of 3 gives 3.
    if (stackLevel > 0) r.MultiCastStack = std::min(stackLevel, GetSkillStackMax(skillID));
    FireStatus(r, false);
    r.IsZeroCastFlag = false;
    if (r.skillType == SkillType::ActiveSkill) SkillHooks::Get().logActiveSkill(EnumName(skillID));
    return true;
  }
  // Gives a running skill its full duration again. The stack and the cooldown time set at the
  // first cast are kept, and the event carries the override flag.
  if (r.status == SkillStatus::Active && overrideActive) {
    r.isFairy = isFairy;
    r.activeTimer = r.GetDuration(false, false);
    MoveToActivatedEnd(skillID);
    FireStatus(r, true);
    return true;
  }
  // Reached when BurstDamage is neither Ready nor started by a fairy or an override. Cooling down
  // is the one status accepted; Locked and Blocked are refused.
  if (skillID == ActiveSkillID::BurstDamage && r.status != SkillStatus::Active) {
    if (r.status != SkillStatus::OnCooldown) return false;
    r.status = SkillStatus::Active;
    r.isFairy = isFairy;
    r.cooldownTimer = GetSkillCooldown(r);
    r.activeTimer = r.GetDuration(false, true);
    // The buffered stack becomes the live one. The buffer and bufferSkill are then cleared,
    // otherwise the timer loop would find the same buffered cast again and repeat it.
    r.MultiCastStack = r.MultiCastStackBuffer;
    r.MultiCastStackBuffer = 0;
    r.bufferSkill = false;
    MoveToActivatedEnd(skillID);
    if (r.skillType == SkillType::Fairy) ModifyFairySkillBonus(r);
    FireStatus(r, false);
    SkillHooks::Get().logActiveSkill(EnumName(skillID));
    return true;
  }
  // A plain cast on a running skill reaches this point and changes just its stack; both timers go
  // on as they were.
  if (r.status != SkillStatus::Active || !GetActivatedSkillInfo(skillID)) return false;
  r.MultiCastStack = stackLevel < 0 ? 0 : std::min(stackLevel, GetSkillStackMax(skillID));
  FireStatus(r, true);
  return true;
}

void ActiveSkillModel::ActivateAllSkills(bool isFromVideo) {
  // Works on a copy, because each cast fires events whose handlers may change the equipped list
  // during the loop.
  const std::vector<ActiveSkillID> equipped = currentActiveSkills;
  for (ActiveSkillID id : equipped) {
    if (isFromVideo && IsVideoAdActivationExempt(id)) continue;
    // The override makes skills that are cooling down start again and gives running ones their
    // full duration. The level, castability and guided cooldown checks of ActivateSkill still
    // apply.
    ActivateSkill(id, false, true, -1);
  }
  // The heavenly strike follows the sword master's current animation; without one, at once.
  ActivateSkill(ActiveSkillID::BurstDamage, false, true, -1);
}

void ActiveSkillModel::MaxActivateAllSkills() {
  const std::vector<ActiveSkillID> equipped = currentActiveSkills;
  for (ActiveSkillID id : equipped) {
    const int casts = GetSkillStackMax(id) + 1;
    for (int i = 0; i < casts; ++i) ActivateSkill(id, false, false, -1);
  }
}

void ActiveSkillModel::IncreaseActiveSkillTime(ActiveSkillID id, float seconds) {
  if (IsDurationBonusExempt(id) || !IsSkillActive(id)) return;
  if (seconds < 0) {
    platform::LogError(kLog, "Trying to Increase skill time with negative value.");
    return;
  }
  // IsSkillActive has shown that a record exists, so this cannot write into the scratch record of
  // GetSkillInfo. No upper limit is set: 5 seconds added to 28 gives 33, even if the skill's
  // duration is 30.
  GetSkillInfo(id).activeTimer += seconds;
  SkillTimerIncreasedDelegate.Invoke(id, seconds);
}

void ActiveSkillModel::StopActivatedSkill(ActiveSkillInfo& r) {
  // Zeroed before ModifyFairySkillBonus is called, which takes a timer at zero as the signal to
  // remove the bonus.
  r.activeTimer = 0;
  r.isFairy = false;
  // The cooldown timer was already set when the skill was cast, and the id stays in
  // activatedSkills, so the next tick starts counting that time down.
  r.status = SkillStatus::OnCooldown;
  r.MultiCastStack = 0;
  if (r.skillType == SkillType::Fairy) ModifyFairySkillBonus(r);
  FireStatus(r, false);
}

void ActiveSkillModel::ForceCooldown(ActiveSkillID id, bool overrideReady) {
  auto it = allSkillInfos.find(id);
  if (it == allSkillInfos.end()) return;
  ActiveSkillInfo& r = it->second;
  if (r.status == SkillStatus::Active) {
    // Ends a running skill indirectly: the next tick sees the empty timer and calls
    // StopActivatedSkill, so the status is still Active when this returns.
    r.activeTimer = 0;
  } else if (r.status == SkillStatus::Ready && overrideReady) {
    r.cooldownTimer = r.cooldown;
    // A ready skill is normally not in the list, and the tick counts down just what the list
    // holds. Without this entry the cooldown would never finish.
    if (!GetActivatedSkillInfo(id)) activatedSkills.push_back(id);
    StopActivatedSkill(r);
  }
}

void ActiveSkillModel::ForceAllToCooldown() {
  // Collects the ids first, since ForceCooldown can fire events whose handlers may alter the map
  // while it is being walked.
  std::vector<ActiveSkillID> ids;
  for (const auto& [id, r] : allSkillInfos) ids.push_back(id);
  for (ActiveSkillID id : ids) {
    // These two are put on cooldown even when they are ready; for the rest just a running cast is
    // ended.
    ForceCooldown(id, id == ActiveSkillID::DualPet || id == ActiveSkillID::GoldenMissile);
  }
}

void ActiveSkillModel::ResetSkillCooldown(ActiveSkillID id) {
  auto it = allSkillInfos.find(id);
  if (it == allSkillInfos.end() || it->second.status != SkillStatus::OnCooldown) return;
  ActiveSkillInfo& r = it->second;
  r.cooldownTimer = 0;
  r.status = SkillStatus::Ready;
  r.MultiCastStack = 0;
  // Taken off the list before the event. A handler that casts the skill again puts it back, and a
  // later removal would drop that new cast from the timers.
  RemoveFromActivated(id);
  FireStatus(r, false);
  forceCooldownResetDelegate.Invoke(id);
}

void ActiveSkillModel::ResetAllActiveSkillCooldowns() {
  std::vector<ActiveSkillID> ids;
  for (const auto& [id, r] : allSkillInfos) {
    // Event-counted cooldowns are left alone, so a mana potion refills the timed ones and nothing
    // else.
    if (!IsGuided(id)) ids.push_back(id);
  }
  for (ActiveSkillID id : ids) ResetSkillCooldown(id);
}

void ActiveSkillModel::OnGuidedCooldownFinished(ActiveSkillID id) {
  auto it = allSkillInfos.find(id);
  // Ends in the same completion step as a timed cooldown, so listeners see the same status change
  // for both kinds.
  if (it != allSkillInfos.end()) OnActiveSkillCooldownComplete(it->second);
}

void ActiveSkillModel::BlockSkill(ActiveSkillID id) {
  auto it = allSkillInfos.find(id);
  if (it == allSkillInfos.end()) return;
  ActiveSkillInfo& r = it->second;
  // Blocks a skill only when its conditions really fail, so a call for a castable one does
  // nothing, and a second call fires no second event.
  if (r.status == SkillStatus::Blocked || IsSkillCastable(id)) return;
  r.status = SkillStatus::Blocked;
  r.activeTimer = r.cooldownTimer = 0;
  RemoveFromActivated(id);
  FireStatus(r, false);
}

void ActiveSkillModel::UpdateBlockedStatus(ActiveSkillID id) {
  auto it = allSkillInfos.find(id);
  if (it == allSkillInfos.end()) return;
  ActiveSkillInfo& r = it->second;
  if (!IsSkillCastable(id)) {
    BlockSkill(id);
    return;
  }
  // Just a blocked skill is released here. A running or cooling one whose conditions still hold
  // keeps its state and timers.
  if (r.status != SkillStatus::Blocked) return;
  // Leaving the blocked state does not give a level: level 0 returns to Locked, while a level 2
  // skill becomes OnCooldown if its cooldown is event-counted and Ready otherwise.
  r.status = r.level < 1 ? SkillStatus::Locked : GetInitialStatus(id);
  r.activeTimer = 0;
  r.cooldownTimer = GetSkillCooldown(r);
  FireStatus(r, false);
}

void ActiveSkillModel::ModifyFairySkillBonus(ActiveSkillInfo& r) {
  if (r.skillType != SkillType::Fairy) return;
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // The same string is the key for adding and removing, so the removal finds exactly the bonus
  // this skill put in.
  const std::string id = GetBonusStringIdentifier(r.ID, false);
  if (r.activeTimer > 0) {
    bonuses->ModifyBonus(r.bonusTypeA, ZVDouble(r.amount()), id, true);
  } else {
    bonuses->RemoveBonus(id, true);
  }
}

// ---- timers ----

void ActiveSkillModel::RunSkillTimer() {
  const float now = platform::Time::time();
  const float dt = now - lastUpdateTime;
  // Moved forward even when the overload below returns early for a pause, so paused time is
  // dropped and not charged to the skills on the first tick afterwards.
  lastUpdateTime = now;
  RunSkillTimer(dt, false);
}

// Advances the listed skills by the given time. The flag marks time that passed while the game was
// inactive: running skills then count down only if their row allows it, but cooldowns advance
// either way.
void ActiveSkillModel::RunSkillTimer(float timeElapsed, bool isInactiveTime) {
  // While the delay lies in the future no timer moves, and the event-counted cooldowns are paused
  // as well so that both kinds stand still together.
  if (DateTime::UtcNow() < fairyAdDelay) {
    if (needResetFairyAdDelay) {
      needResetFairyAdDelay = false;
      // Clears the delay, yet this call still returns without advancing anything; the next one
      // lifts the pause.
      ResetFairyAdDelay();
    }
    if (GuidedCooldownModel* guided = Guided()) guided->SetAllCooldownIsPaused(true);
    return;
  }
  if (GuidedCooldownModel* guided = Guided()) guided->SetAllCooldownIsPaused(false);

  const float now = platform::Time::time();
  int running = 0;
  // Walks backwards because entries leave or move during the loop. With A, B, C in the list and B
  // cast again at index 1, the list becomes A, C, B; C has been handled and A comes next. A
  // forward walk would skip C.
  for (int i = static_cast<int>(activatedSkills.size()) - 1; i >= 0; --i) {
    // Event handlers may remove several entries at once. If three shrink to one while index 2 is
    // handled, index 1 no longer exists and is skipped.
    if (i >= static_cast<int>(activatedSkills.size())) continue;
    auto it = allSkillInfos.find(activatedSkills[i]);
    if (it == allSkillInfos.end()) continue;
    ActiveSkillInfo& r = it->second;
    if (r.status != SkillStatus::Active) {
      OnSkillCooldown(r, timeElapsed);
      continue;
    }
    if (!isInactiveTime || r.runWhileInactive) {
      float step = timeElapsed;
      if (!isInactiveTime && r.skillType == SkillType::ActiveSkill) {
        // Charges no more than the time since the record's own timestamp. With a tick of 0.1
        // seconds and a timestamp 0.04 seconds old, the skill loses 0.04.
        step = std::min(timeElapsed, now - r.lastUpdateTime);
      }
      if (!IsDurationBonusExempt(r.ID) && r.skillType == SkillType::ActiveSkill) {
        // The rate scales how fast the timer drains, so a smaller one makes the skill last longer:
        // at 0.5 a timer of 30 runs for 60 seconds.
        step *= static_cast<float>(BonusTotal(BonusType::AllActiveSkillDurationRate));
      }
      r.activeTimer -= step;
    }
    if (r.activeTimer <= 0) {
      StopActivatedSkill(r);
      // The stop has just set OnCooldown, the status from which ActivateSkill accepts a plain
      // BurstDamage cast, so a buffered strike follows on directly. For other skills that call is
      // refused.
      if (r.bufferSkill) ActivateSkill(r.ID, false, false, -1);
    } else if (r.skillType == SkillType::ActiveSkill) {
      ++running;
    }
  }
  // The bonuses depend on how many skills run, so they are rewritten when that number changes and
  // not on each tick.
  if (running != numSkillsActive) {
    numSkillsActive = running;
    UpdateRunningActiveSpellsBonuses();
  }
  if (isInactiveTime) InactiveTimeUpdatedDelegate.Invoke();
}

void ActiveSkillModel::OnSkillCooldown(ActiveSkillInfo& r, float dt) {
  // Event-counted cooldowns finish through OnGuidedCooldownFinished, so time must not wear them
  // down here, even though such a skill can be in the list.
  if (r.status != SkillStatus::OnCooldown || IsGuided(r.ID)) return;
  // A buffered strike does not wait for the cooldown; the cast clears bufferSkill and sets the
  // timers anew.
  if (r.ID == ActiveSkillID::BurstDamage && r.bufferSkill) {
    ActivateSkill(ActiveSkillID::BurstDamage, false, false, -1);
    return;
  }
  DefaultSkillCooldownUpdate(r, dt);
}

void ActiveSkillModel::DefaultSkillCooldownUpdate(ActiveSkillInfo& r, float dt) {
  // A rate of 0.5 doubles the speed: a tick of 0.2 seconds takes 0.2 / 0.5 = 0.4 off the timer.
  // The cap in GetCooldownRate keeps the divisor above zero.
  r.cooldownTimer -= dt / (1 - GetCooldownRate());
  if (r.cooldownTimer <= cooldownCutoffTime) OnActiveSkillCooldownComplete(r);
}

void ActiveSkillModel::OnActiveSkillCooldownComplete(ActiveSkillInfo& r) {
  r.cooldownTimer = 0;
  r.MultiCastStack = 0;
  // A skill without a level goes back to Locked, unless its unlockLevel is 0, which marks it as
  // usable without one.
  r.status = r.level < 1 && r.unlockLevel != 0 ? SkillStatus::Locked : SkillStatus::Ready;
  // Removed before the event, so that a handler which casts the skill at once adds an entry that
  // stays in the list.
  RemoveFromActivated(r.ID);
  FireStatus(r, false);
}

void ActiveSkillModel::UpdateRunningActiveSpellsBonuses() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  if (numSkillsActive > 0) {
    // Limits the exponent to the server's maximum. A bonus of 1.5 with three skills running gives
    // 1.5 to the power 3, or 3.375; with a maximum of 2 it would be 2.25.
    const int k = std::clamp(numSkillsActive, 0, ServerVarsModel::maxGoldPerActiveSkillCount);
    // Written under a fixed key. GoldAll and AllDamage are not types that BonusUpdatedHandler acts
    // on, so an update announced for them does not lead back here.
    bonuses->ModifyBonus(BonusType::GoldAll,
                         ZVDouble::Pow(BonusTotal(BonusType::GoldPerRunningActiveSkill), k),
                         goldPerSkillString, true);
    bonuses->ModifyBonus(BonusType::AllDamage,
                         ZVDouble::Pow(BonusTotal(BonusType::DamagePerRunningActiveSkill), k),
                         damagePerSkillString, true);
  } else {
    bonuses->RemoveBonus(goldPerSkillString, true);
    bonuses->RemoveBonus(damagePerSkillString, true);
  }
}

void ActiveSkillModel::ShowRewardedVideoHandler() {
  // Uses wall-clock time, so the pause ends by itself after the offset even if nothing resets it.
  // A further video sets a new end counted from its own start.
  fairyAdDelay = DateTime::UtcNow().AddSeconds(ServerVarsModel::fairyAdSkillTimerOffset);
}

void ActiveSkillModel::ResetFairyAdDelay() {
  // MinValue means no delay is set. Returning here keeps the resume event from firing when there
  // was no pause to end.
  if (fairyAdDelay == DateTime::MinValue) return;
  fairyAdDelay = DateTime::MinValue;
  ResumeTimersAfterFairyDelegate.Invoke();
}

void ActiveSkillModel::RefreshNumSkillsUnlocked() {
  numSkillsUnlocked = 0;
  for (const auto& [id, r] : allSkillInfos) {
    if (r.skillType == SkillType::ActiveSkill && r.level > 0) ++numSkillsUnlocked;
  }
}

// ---- load chain and outside events ----

void ActiveSkillModel::InitAllSkills() {
  activatedSkills.clear();
  allSkillInfos.clear();
  // Starts from the rows with level 0, so whatever a previous load left behind is gone before the
  // save is applied.
  for (const auto& [id, row] : allSkillParsedInfos) {
    ActiveSkillInfo r;
    r.ID = id;
    r.bonusTypeA = row.bonusTypeA;
    r.bonusTypeB = row.bonusTypeB;
    r.cooldown = row.cooldown;
    r.runWhileInactive = row.runWhileInactive;
    r.unlockLevel = row.unlockLevel;
    r.canFairyRandomDrop = row.canFairyRandomDrop;
    r.skillType = row.skillType;
    r.requiredTalent = row.requiredTalent;
    r.unlockStage = row.unlockStage;
    r.level = 0;
    r.status = row.unlockLevel < 1 ? GetInitialStatus(id) : SkillStatus::Locked;
    allSkillInfos[id] = std::move(r);
  }
  // Comes after the records are filled, so that they are in place if the guided cooldowns look
  // them up.
  if (GuidedCooldownModel* guided = Guided()) guided->Init();
}

void ActiveSkillModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json all = platform::Json::object();
  // Records are keyed by enum name, and loading parses that name back, so renaming an enum value
  // makes older entries unreadable.
  for (const auto& [id, r] : allSkillInfos) all[std::string(EnumName(id))] = r.GetSaveDict();
  writeToThis["allActiveSkills"] = std::move(all);
  writeToThis["currentActiveSkills"] = GetSkillListAsDict(currentActiveSkills);
}

void ActiveSkillModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // Builds default records first, so a skill that is absent from the save keeps a valid starting
  // state.
  InitAllSkills();
  const bool challenge = ZVConst::IsInChallengeMode();
  // Challenge mode and the normal game each have their own flag, so a reset requested for one is
  // not used up by loading the other.
  const bool resetTimers = challenge ? needResetTimersChallenge : needResetTimers;
  const platform::Json& save = readFromThis.AsJson();
  if (auto it = save.find("allActiveSkills"); it != save.end() && it->is_object()) {
    for (const auto& [name, entry] : it->items()) {
      ActiveSkillID id = ParseEnum<ActiveSkillID>(name, true, false, ActiveSkillID::None);
      auto record = allSkillInfos.find(id);
      // An entry whose name matches no record, or whose value is not an object, is passed over and
      // the rest of the save still loads.
      if (record == allSkillInfos.end() || !entry.is_object()) continue;
      record->second.LoadSaveDict(entry, resetTimers);
    }
  }
  if (save.contains("currentActiveSkills")) {
    ReadEquippedFrom(save, "currentActiveSkills");
  }
  // The request holds for one load; leaving the flag set would reset the timers on the next one
  // too.
  if (challenge) {
    needResetTimersChallenge = false;
  } else {
    needResetTimers = false;
  }
}

void ActiveSkillModel::SaveFileLoadedHandler() {
  for (const auto& [id, r] : allSkillInfos) {
    if (r.skillType == SkillType::ActiveSkill) PostSkillBonuses(r);
  }
  // InitAllSkills emptied the list, so it is refilled from the restored statuses; otherwise loaded
  // timers would stand still. The entries follow the map's order, not the order of the casts.
  for (const auto& [id, r] : allSkillInfos) {
    if ((r.status == SkillStatus::Active || r.status == SkillStatus::OnCooldown) &&
        !GetActivatedSkillInfo(id)) {
      activatedSkills.push_back(id);
    }
  }
  RefreshNumSkillsUnlocked();
}

void ActiveSkillModel::GameLoadedHandler() {
  SkillSelectionChangedDelegate.Invoke();
  SkillHooks& hooks = SkillHooks::Get();
  // Every load of the chain subscribes again; the previous pair goes first.
  videoConnections_.clear();
  videoConnections_.push_back(
      hooks.connectRewardedVideoStarted([this] { ShowRewardedVideoHandler(); }));
  videoConnections_.push_back(hooks.connectRewardedVideoClosed([this] { VideoClosedHandler(); }));
  // Set just before the tick starts, so the time spent loading is not charged to the skills.
  lastUpdateTime = platform::Time::time();
  CancelInvoke(kTick);
  InvokeRepeating(kTick, 0, updateInterval, [this] { RunSkillTimer(); });
  // Replays the status of each id so that listeners can set themselves up. An id without a record
  // is announced as None.
  for (ActiveSkillID id : AllActiveSkillIDs()) {
    skillStatusChangedDelegate.Invoke(id, GetSkillStatus(id), false);
  }
  // Set after the replay and before the final event, so listeners of that event find the flag
  // already true.
  AreAllSkillsLoaded = true;
  PostGameLoadedDelegate.Invoke();
}

void ActiveSkillModel::PrestigeHandler() {
  BonusModel* bonuses = BonusModel::instance();
  for (ActiveSkillID id : AllActiveSkillIDs()) {
    // Perks survive a prestige. GetSkillType falls back to the parsed row, so an id whose record
    // is already gone is still recognized.
    if (GetSkillType(id) == static_cast<int>(SkillType::Perk)) continue;
    if (bonuses) {
      bonuses->RemoveBonus(GetBonusStringIdentifier(id, false), true);
      bonuses->RemoveBonus(GetBonusStringIdentifier(id, true), true);
    }
    auto it = allSkillInfos.find(id);
    if (it == allSkillInfos.end()) continue;
    it->second.MultiCastStack = 0;
    // Running skills announce their end while the record still exists, so listeners can stop
    // effects and read the record one last time.
    if (it->second.status == SkillStatus::Active) {
      it->second.status = SkillStatus::OnCooldown;
      FireStatus(it->second, false);
    }
    RemoveFromActivated(id);
    // Until InitAllSkills runs again, queries for this skill answer None for the status and -1 for
    // the level.
    allSkillInfos.erase(id);
  }
}

void ActiveSkillModel::SkillTreeResetHandler() {
  ResetMultiCastBonuses();
  // Running skills end on the next tick, since ForceCooldown just empties their timers.
  ForceAllToCooldown();
}

void ActiveSkillModel::SkillTreeSkillChangedHandler(const std::string& talent) {
  if (!GameFacts::Get().isTalentUnlocked(talent)) return;
  for (const auto& [id, r] : allSkillInfos) {
    if (r.requiredTalent == talent) {
      UpdateBlockedStatus(id);
      // Leaves at the first record that needs this talent, so the loop does not continue over the
      // map after the update has fired its event.
      return;
    }
  }
}

void ActiveSkillModel::BonusUpdatedHandler(BonusType type) {
  switch (type) {
    case BonusType::AllActiveSkillCap:
    case BonusType::AllUpgradeCost:
    case BonusType::AllUpgradeCostFairy: {
      // The ids are gathered first so that the map is not being walked while CalculateSkillCost
      // works on the records.
      std::vector<ActiveSkillID> ids;
      for (const auto& [id, r] : allSkillInfos) ids.push_back(id);
      for (ActiveSkillID id : ids) CalculateSkillCost(id);
      break;
    }
    case BonusType::AllMultiCastStacks:
      for (auto& [id, r] : allSkillInfos) {
        // A lowered maximum trims stacks already held: 5 with a new maximum of 3 becomes 3. The
        // event fires for each record, including those whose stack did not change.
        r.MultiCastStack = std::min(r.MultiCastStack, GetSkillStackMax(id));
        FireStatus(r, false);
      }
      break;
    case BonusType::DamagePerRunningActiveSkill:
    case BonusType::GoldPerRunningActiveSkill:
      // The number of running skills is unchanged here, so the tick would not refresh these
      // bonuses; a new per-skill value has to be applied directly.
      UpdateRunningActiveSpellsBonuses();
      break;
    default:
      break;
  }
}
