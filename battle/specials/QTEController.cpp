/*
 * Runs each quick-time event type through a loop of cooldown, ready and open, with one timer slot
 * for the cooldown and one for the open time. CooldownEnded announces the type and opens it;
 * ExpireEnded closes it, starts the next cooldown and tells the listeners, whether time ran out or
 * the player finished. The slots' running flags are the only record of the state, and the guards
 * on them make repeated calls harmless. Loading the game or unlocking a talent starts the loop,
 * and losing the talent stops it.
 */
#include "battle/specials/QTEController.h"

#include <algorithm>
#include <random>
#include <utility>

#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/ZVToolCollections.h"
#include "platform/engine/Engine.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"
#include "ui/UiGameState.h"

namespace {

constexpr char kLog[] = "qte";

const QTEInfo* Definition(QTEType type) {
  QTEModel* model = QTEModel::instance();
  return model ? model->Find(type) : nullptr;
}

bool IsUnlocked(QTEType type) {
  QTEModel* model = QTEModel::instance();
  return model != nullptr && model->IsQTEUnlocked(type);
}

// The fallback counts only when there is no bonus model, so callers pass the value that changes
// nothing: 0 for a subtraction, 1 for a factor.
float BonusF(BonusType type, float fallback) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<float>(bonuses->GetBonus(type)) : fallback;
}

// The sword master hears the quick-time events' ready and expired moments and ends the clan
// ship's.
const bool kFilled = [] {
  // The hooks look the controller up at each call, so they can be filled before one exists. A
  // listener that connects while there is none gets an empty connection and must connect again
  // later to hear anything.
  PlayerControllerHooks& hooks = PlayerControllerHooks::Get();
  hooks.connectQTEReady = [](std::function<void(QTEType)> handler) {
    QTEController* qte = QTEController::instance();
    return qte ? qte->OnQTEReady.Connect(std::move(handler)) : platform::Connection();
  };
  hooks.connectQTEExpired = [](std::function<void(QTEType)> handler) {
    QTEController* qte = QTEController::instance();
    return qte ? qte->OnQTEExpired.Connect(std::move(handler)) : platform::Connection();
  };
  hooks.qteFinished = [](QTEType type) {
    if (QTEController* qte = QTEController::instance()) qte->HandleQTEFinished(type);
  };
  return true;
}();

}  // namespace

void QTEController::Awake() {
  // Without a game controller no load chain runs to wait for; the first connection stays empty.
  platform::Connection loaded;
  if (UiGameState::Get().gameControllerExists()) {
    loaded = LoadChain::Join(LoadStep::GameLoaded, [this] { GameLoadedHandler(); });
  }
  // This has to stay the first entry, even when empty, because Start inspects the front of the
  // list to learn whether a load is awaited.
  connections_.push_back(std::move(loaded));
  connections_.push_back(QTEHooks::Get().connectSkillTreeSkillChanged(
      [this](std::string_view talent) { SkillTreeSkillChangedHandler(talent); }));
  connections_.push_back(
      QTEHooks::Get().connectHelperQTEEnd([this] { ExpireEnded(QTEType::Helper); }));
}

void QTEController::Start() {
  // Without a load chain to wait for (or when it has already run), the game counts as loaded.
  if (!connections_.front().IsConnected() || LoadChain::Reached(LoadStep::GameLoaded)) {
    GameLoadedHandler();
  }
}

void QTEController::OnDestroy() {
  connections_.clear();
  for (TimerSlot& slot : allCooldowns) slot = {};
  for (TimerSlot& slot : allExpires) slot = {};
}

void QTEController::GameLoadedHandler() {
  QTEModel* model = QTEModel::instance();
  if (model == nullptr) return;
  // The types are copied out first so that the model's table is not being iterated while cooldowns
  // are scheduled.
  std::vector<QTEType> types;
  for (const auto& [type, info] : model->allQTEInfo) types.push_back(type);
  for (QTEType type : types) {
    if (model->IsQTEUnlocked(type)) ScheduleCooldown(type, -1);
  }
}

void QTEController::SkillTreeSkillChangedHandler(std::string_view talent) {
  QTEModel* model = QTEModel::instance();
  if (model == nullptr) return;
  QTEType type = model->GetQTETypeFromTalent(talent);
  if (type == QTEType::None) return;
  if (model->IsQTEUnlocked(type) && !IsCoolingDown(type)) {
    ScheduleCooldown(type, -1);
  } else if (!GameFacts::Get().isTalentUnlocked(talent)) {
    CancelCooldown(type);
    // An open event is ended through the normal path so that listeners hear of it. The cooldown
    // this path asks for is refused once the model reports the type locked.
    ExpireEnded(type);
  }
}

float QTEController::GetCooldownDuration(QTEType type) const {
  const QTEInfo* info = Definition(type);
  if (info == nullptr) return 0;
  // A row without a cooldown bonus subtracts nothing.
  float bonus = info->CooldownBonusType == BonusType::None ? 0.0f
                                                           : BonusF(info->CooldownBonusType, 0);
  float r = std::uniform_real_distribution<float>(-1.0f, 1.0f)(ZVTool::SharedRandom());
  // The bonus is taken off in seconds before the random spread: 60 seconds less 10, with a
  // randomness of 0.2, lies between 40 and 60, and a draw of 0.5 gives 55. A bonus larger than the
  // cooldown makes this negative, which the minimum at the end corrects.
  float c = (info->cooldownTime - bonus) * (1 + info->randomness * r);
  switch (type) {
    case QTEType::PetAttack:
    case QTEType::PetGold:
    case QTEType::PetBoss:
      c *= BonusF(BonusType::PetQTECooldownMult, 1) * BonusF(BonusType::CompanionQTECooldownMult, 1);
      break;
    case QTEType::ClanShip:
    case QTEType::Helper:
      c *= BonusF(BonusType::CompanionQTECooldownMult, 1);
      break;
    case QTEType::UltraDagger: {
      c *= BonusF(BonusType::UltraDaggerCooldownMult, 1);
      // Only a count of one or more matters; a huge or bad total saturates or reads as none.
      float daggers = BonusF(BonusType::UltraDaggerCount, 0);
      // The cap comes before the cast because converting a float beyond the range of int is
      // undefined. A NaN fails the comparison and counts as 0.
      int count = daggers >= 1 ? static_cast<int>(std::min(daggers, 2.0e9f)) : 0;
      // The extra factor applies only with the full set ready: with a count of 3, two ready
      // daggers leave the cooldown as it is.
      if (count >= 1 && QTEHooks::Get().numberOfReadyDaggers() >= count) {
        c *= ServerVarsModel::daggerCooldownAutoThrowMult;
      }
      break;
    }
    default:
      break;
  }
  // Also catches a NaN from a bad bonus total.
  return c >= MIN_COOLDOWN_SECONDS ? c : MIN_COOLDOWN_SECONDS;
}

float QTEController::GetExpirationDuration(QTEType type) const {
  const QTEInfo* info = Definition(type);
  return info ? info->expireTime : 0;
}

float QTEController::GetActiveDuration(QTEType type) const {
  const QTEInfo* info = Definition(type);
  return info ? info->activeTime : 0;
}

platform::TimerHandle QTEController::StartTimer(float seconds,
                                                void (QTEController::*ended)(QTEType),
                                                QTEType type) {
  platform::Engine* engine = platform::Engine::Current();
  if (engine == nullptr) {
    platform::LogError(kLog, "no engine runs the quick-time event timers");
    return {};
  }
  // Only the owner and the type are captured, small enough for the call to be kept in place.
  if (ended == &QTEController::CooldownEnded) {
    // The member pointer only selects the branch and is never called itself. Any pointer other
    // than CooldownEnded falls through to ExpireEnded, so a third kind of timer would need its own
    // branch.
    return engine->timers().ScheduleOnce(seconds, [this, type] { CooldownEnded(type); });
  }
  return engine->timers().ScheduleOnce(seconds, [this, type] { ExpireEnded(type); });
}

QTEController::TimerSlot* QTEController::Slot(std::array<TimerSlot, kTypeSlots>& slots,
                                              QTEType type) {
  // A slot is found by the type's position in the enum table, not by its numeric value, so the
  // values need not start at 0 or be contiguous.
  for (std::size_t i = 0; i < zvEnumEntries_QTEType.size(); ++i) {
    if (zvEnumEntries_QTEType[i].value == type) return &slots[i];
  }
  return nullptr;
}

bool QTEController::Running(const std::array<TimerSlot, kTypeSlots>& slots, QTEType type) {
  for (std::size_t i = 0; i < zvEnumEntries_QTEType.size(); ++i) {
    if (zvEnumEntries_QTEType[i].value == type) return slots[i].running;
  }
  return false;
}

void QTEController::Stop(std::array<TimerSlot, kTypeSlots>& slots, QTEType type) {
  if (TimerSlot* slot = Slot(slots, type)) {
    slot->handle.Cancel();
    slot->running = false;
  }
}

void QTEController::ScheduleCooldown(QTEType type, float overrideTime) {
  // A running cooldown is left as it is, even when an override time is given; to change it, cancel
  // it first.
  if (IsCoolingDown(type) || !IsUnlocked(type)) return;
  float wait = overrideTime > 0 ? overrideTime : GetCooldownDuration(type);
  if (TimerSlot* slot = Slot(allCooldowns, type)) {
    slot->handle = StartTimer(wait, &QTEController::CooldownEnded, type);
    slot->running = true;
  }
}

void QTEController::CancelCooldown(QTEType type) {
  Stop(allCooldowns, type);
}

void QTEController::ScheduleExpire(QTEType type, float overrideTime) {
  // An event that is already open keeps its timer. A ready listener can therefore schedule an
  // expiry of its own length, and the default one that CooldownEnded asks for afterwards has no
  // effect.
  if (IsOpen(type)) return;
  const QTEInfo* info = Definition(type);
  if (info == nullptr) return;
  float wait = overrideTime > 0 ? overrideTime : info->expireTime;
  if (TimerSlot* slot = Slot(allExpires, type)) {
    slot->handle = StartTimer(wait, &QTEController::ExpireEnded, type);
    slot->running = true;
  }
}

void QTEController::CancelExpire(QTEType type) {
  Stop(allExpires, type);
}

void QTEController::CooldownEnded(QTEType type) {
  if (!IsCoolingDown(type)) return;
  // The flag is cleared before the announcement and the expiry starts after it, so listeners run
  // while the type is neither cooling down nor open.
  CancelCooldown(type);
  OnQTEReady.Invoke(type);
  ScheduleExpire(type, -1);
}

void QTEController::ExpireEnded(QTEType type) {
  // A completion and an expiry can both be reported for one event; the first closes it and the
  // second stops here, so only one cooldown and one notice follow.
  if (!IsOpen(type)) return;
  CancelExpire(type);
  // The next cooldown starts before the listeners are told, so they already find an unlocked type
  // cooling down.
  ScheduleCooldown(type, -1);
  OnQTEExpired.Invoke(type);
}

void QTEController::HandleQTEFinished(QTEType type) {
  ExpireEnded(type);
}

void QTEController::RefreshExpire(QTEType type) {
  if (!IsOpen(type)) return;
  // The open time restarts in full without either event being raised. It takes the definition's
  // length, even if the event was opened with an override.
  CancelExpire(type);
  ScheduleExpire(type, -1);
}

void QTEController::RescheduleCooldown(QTEType type, float overrideTime) {
  // An open event gets its full time back first. The override then counts only if no cooldown is
  // running, since ScheduleCooldown does not replace one.
  RefreshExpire(type);
  ScheduleCooldown(type, overrideTime);
}

bool QTEController::IsAutoCompleteOn(AutoQTEEvent event) {
  OptionsController* options = OptionsController::instance();
  BonusModel* bonuses = BonusModel::instance();
  if (options == nullptr || bonuses == nullptr) return false;
  // These defaults also answer for a value outside the enum: no case matches, the option stays off
  // and the result is false.
  bool option = false;
  BonusType unlocking = BonusType::None;
  switch (event) {
    case AutoQTEEvent::ClanShip:
      option = options->autoClanPlayerQTE;
      unlocking = BonusType::AutoActivateWarlordQTE;
      break;
    case AutoQTEEvent::HelperOrbs:
      option = options->autoHelperOrbQTE;
      // The helper orbs have an option of their own but share the clan ship's unlocking bonus, so
      // that one bonus unlocks both.
      unlocking = BonusType::AutoActivateWarlordQTE;
      break;
    case AutoQTEEvent::PetGold:
      option = options->autoPetGoldQTE;
      unlocking = BonusType::AutoActivatePetGoldQTE;
      break;
    case AutoQTEEvent::PetBossEvent:
      option = options->autoPetFlashZipQTE;
      unlocking = BonusType::AutoActivatePetBossQTE;
      break;
    case AutoQTEEvent::ForbiddenContract:
      option = options->autoActivateForbiddenContractQTE;
      unlocking = BonusType::AutoActivateForbiddenContractQTE;
      break;
    case AutoQTEEvent::RoyalContract:
      option = options->autoActivateRoyalContractQTE;
      unlocking = BonusType::AutoActivateRoyalContractQTE;
      break;
    case AutoQTEEvent::TwilightFairy:
      option = options->autoTapTwilightFairyQTE;
      unlocking = BonusType::AutoActivateTwilightFairyQTE;
      break;
  }
  // The total is compared with the type's identity rather than with 0, because a bonus that
  // multiplies may rest at 1 while nothing has raised it.
  return option && bonuses->GetBonus(unlocking) != bonuses->GetBonusIdentity(unlocking);
}
