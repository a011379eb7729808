/*
 * Counts down the stacks of the timed perks and tells the rest of the game when a perk starts,
 * gains or loses a stack, or ends. PerkModel's rows fill allPerksInfo, a load lays the saved
 * timers over them, SaveFileLoadedHandler then rebuilds activatedPerks, and GameLoadedHandler
 * starts the tick. ActivatePerk and RunPerkTimer change the timers, let ShiftTimersAndCountStack
 * derive count and status, and only then invoke perkStatusChangedDelegate. InitPerks empties both
 * containers, so it must come before the timers are restored.
 */
#include "skills/perks/ActivePerkModel.h"

#include "foundation/SaveDict.h"
#include "skills/perks/ActivePerkModel.h"

#include <algorithm>
#include <cmath>

#include "battle/BackgroundController.h"
#include "battle/BackgroundHooks.h"
#include "battle/input/BattleInputHooks.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "heroes/HelperHooks.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "skills/perks/PerkModel.h"

// The timed perks, before the perk model (declared there); after the skills, where they have always
// come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ActiveSkillModel"), ActivePerkModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ActivePerkModel);

namespace {

// Names the repeating call, so that GameLoadedHandler can cancel this one before starting it
// again.
constexpr const char* kTick = "RunPerkTimer";
// One fixed ID, so each update addresses the same modifier.
constexpr const char* kSpellBoostId = "ManaPotionSpellBoost.AllActiveSkillAmount";

// Asked anew on each use, because the limit belongs to PerkModel and may change; without that
// model it is 3. The timer arrays hold four entries whatever this returns, so code that indexes by
// it needs its own bound.
int MaxStacks() {
  PerkModel* perks = PerkModel::instance();
  return perks ? perks->CurrentMaxPerkStackAllowed() : 3;
}

double AtStack(const std::array<double, 4>& amounts, int stackPos) {
  // Stack positions count from 1. Position 0 or below reads the first amount and anything above 4
  // reads the last: 2 gives index 1, 6 gives index 3.
  const int index = stackPos < 1 ? 0 : std::min(stackPos, 4) - 1;
  return amounts[index];
}

// Part of the save format: timer_0 to timer_3, counted from 0 unlike stack positions. Saving and
// loading both build the key here, and a new spelling would lose the timers in existing saves.
std::string TimerKey(int i) {
  return "timer_" + std::to_string(i);
}

}  // namespace

// The server's spelling of each perk, as found in request bodies and under perk_time_remaining in
// replies. Perks not listed give an empty string.
std::string GetPerkServerID(PerkID id) {
  switch (id) {
    case PerkID::MakeItRain: return "make_it_rain";
    case PerkID::ManaPotion: return "mana_potion";
    case PerkID::Doom: return "doom";
    case PerkID::ClanMakeItRain: return "make_it_rain_clan";
    case PerkID::PowerOfSwipe: return "power_of_swipe";
    case PerkID::DoubleDamage: return "double_damage";
    case PerkID::VideoAllDamage: return "video_all_damage";
    default: return "";
  }
}

std::string ParsedPerkInfo::ToString() const {
  return ZVTool::Format("ID: {0} BaseCost: {1} BonusTypeA: {2} BonusTypeB: {3} A: {4}/{5}/{6}",
                        std::string(EnumName(ID)), baseCost, std::string(EnumName(bonusTypeA)),
                        std::string(EnumName(bonusTypeB)), bonusAmountA[0], bonusAmountA[1],
                        bonusAmountA[2]) +
         ZVTool::Format(" B: {0}/{1}/{2} Duration: {3}", bonusAmountB[0], bonusAmountB[1],
                        bonusAmountB[2], duration);
}

// Copies the row and resets the running state, so calling it on a running perk ends its stacks
// without any announcement.
void ActivePerkInfo::Init(const ParsedPerkInfo& row) {
  ID = row.ID;
  bonusTypeA = row.bonusTypeA;
  bonusTypeB = row.bonusTypeB;
  bonusAmountA = row.bonusAmountA;
  bonusAmountB = row.bonusAmountB;
  duration = row.duration;
  timers = {};
  stackCount = 0;
  status = PerkStatus::Disabled;
}

double ActivePerkInfo::GetBonusAmountA(int stackPos) const {
  double amount = AtStack(bonusAmountA, stackPos);
  if (ID == PerkID::MakeItRain) {
    // An additive share taken off the amount, at most the server's cap; nothing posted is 0.
    BonusModel* bonuses = BonusModel::instance();
    constexpr BonusType kType = BonusType::AutoBuyHeroesMultDuringMakeItRain;
    // For example, 0.25 posted under a higher cap turns an amount of 60 into 45. With no
    // BonusModel the share is 0 and the amount stays whole.
    const float during = bonuses ? static_cast<float>(bonuses->GetBonus(kType)) : 0.0f;
    amount *= 1 - std::min(during, ServerVarsModel::autoBuyHeroesMaxBonus);
  }
  return amount;
}

double ActivePerkInfo::GetBonusAmountB(int stackPos) const {
  return AtStack(bonusAmountB, stackPos);
}

namespace {
std::string Times(double amount) {
  return "x" + ZVTool::ShowDoubleInShortString(amount);
}
}  // namespace

std::string ActivePerkInfo::GetFormattedBonusA(int stackPos) const {
  const double amount = GetBonusAmountA(stackPos);
  switch (ID) {
    case PerkID::MakeItRain:
      // Make-it-rain's amount is shown as whole seconds. nearbyint takes halves to the even
      // neighbour in the default rounding mode, so 2.5 shows as 2s.
      return std::to_string(static_cast<long long>(std::nearbyint(static_cast<float>(amount)))) + "s";
    case PerkID::ManaPotion: return "x" + ZVTool::Format("{0:0.00}", amount);
    case PerkID::Doom: {
      BonusModel* bonuses = BonusModel::instance();
      // Doom's shown amount includes the posted doom bonus, which GetBonusAmountA leaves out. The
      // fallback is 1 because the bonus is a factor here.
      const ZVDouble doom = bonuses ? bonuses->GetBonus(BonusType::PerkDoomAmount) : ZVDouble(1);
      return "x" + ZVTool::ShowDoubleInShortString(static_cast<double>(ZVDouble(amount) * doom), true,
                                                   ZVTool::ShowScientificOption(),
                                                   DecimalFormat::twoDigits);
    }
    case PerkID::PowerOfSwipe: return "+" + ZVTool::ShowDoubleInShortString(amount, false);
    default: return Times(amount);
  }
}

std::string ActivePerkInfo::GetFormattedBonusB(int stackPos) const {
  const double amount = GetBonusAmountB(stackPos);
  switch (ID) {
    // For Doom the second amount is a length of time in seconds, not a multiplier.
    case PerkID::Doom: return ZVTool::ShowTimeSpanShort(TimeSpan::FromSeconds(amount), 1);
    // The amount is a fraction: 0.5 shows as 50%. The cast drops whatever is left after the
    // decimal point.
    case PerkID::DoubleDamage: return std::to_string(static_cast<long long>(amount * 100)) + "%";
    default: return Times(amount);
  }
}

// Takes positions 1 to 4 and answers 0 outside them, which reads the same as a stack that isn't
// running.
double ActivePerkInfo::GetTimer(int stackPos) const {
  return stackPos >= 1 && stackPos <= 4 ? timers[stackPos - 1] : 0;
}

bool ActivePerkInfo::IsMaxStack() const {
  return stackCount >= MaxStacks();
}

// Moves the running timers to the front in their order and derives count and status from them: {0,
// 120, 0, 45} becomes {120, 45, 0, 0} with two stacks, Enabled. Code that indexes by stackCount
// relies on there being no gaps, so run this after timers are written or reach 0.
void ActivePerkInfo::ShiftTimersAndCountStack() {
  std::array<double, 4> packed{};
  int count = 0;
  for (double t : timers) {
    if (t > 0) packed[count++] = t;
  }
  timers = packed;
  stackCount = count;
  status = count > 0 ? PerkStatus::Enabled : PerkStatus::Disabled;
}

// The stack with the least time left counts as the oldest, since all stacks of a perk start from
// one duration and run down together. Status isn't touched here; ActivatePerk recomputes it
// afterwards.
void ActivePerkInfo::RemoveOldestStack() {
  const int n = stackCount;
  if (n < 1) return;
  // One pass of neighbour swaps carries the smallest timer to the end: {300, 900, 600} becomes
  // {900, 600, 300}, and clearing the last slot leaves {900, 600, 0}.
  for (int i = 0; i + 1 < n; ++i) {
    if (timers[i] < timers[i + 1]) std::swap(timers[i], timers[i + 1]);
  }
  timers[n - 1] = 0;
  stackCount = n - 1;
}

// The swipe surface follows the Power of Swipe perk: it swipes while the perk runs and colours
// its trail by the perk's stacks.
ActivePerkModel::ActivePerkModel() {
  hookFills_.push_back(FillSlot(&BattleInputHooks::connectPowerOfSwipeStatusChanged,
                                [](std::function<void(bool)> handler) {
                                  // The model is looked up when the slot is called, so a call
                                  // without a model gets an empty connection.
                                  ActivePerkModel* self = instance();
                                  if (!self) return platform::Connection();
                                  return self->perkStatusChangedDelegate.Connect(
                                      [handler = std::move(handler)](const ActivePerkInfo& info) {
                                        // The event carries changes of every perk, so the others
                                        // are filtered out before the handler hears a plain on or
                                        // off.
                                        if (info.ID != PerkID::PowerOfSwipe) return;
                                        handler(info.status == PerkStatus::Enabled);
                                      });
                                }));
  hookFills_.push_back(FillSlot(&BattleInputHooks::powerOfSwipeStackCount, [] {
    ActivePerkModel* self = instance();
    return self ? self->GetPerkInfo(PerkID::PowerOfSwipe).stackCount : 0;
  }));
  // The heroes' automatic buyer runs faster while make-it-rain is on.
  hookFills_.push_back(FillSlot(&HelperHooks::connectMakeItRainChanged,
                                [](std::function<void(bool)> handler) {
                                  ActivePerkModel* self = instance();
                                  if (!self) return platform::Connection{};
                                  return self->perkStatusChangedDelegate.Connect(
                                      [handler = std::move(handler)](const ActivePerkInfo& info) {
                                        if (info.ID == PerkID::MakeItRain) {
                                          handler(info.status == PerkStatus::Enabled);
                                        }
                                      });
                                }));
  // The battlefield shows the running perks' environments.
  hookFills_.push_back(FillSlot(&BackgroundHooks::isPerkActive, [](PerkID id) {
    ActivePerkModel* self = instance();
    return self != nullptr && self->IsPerkActive(id);
  }));
  hookFills_.push_back(FillSlot(&BackgroundHooks::connectPerkStatusChanged,
                                [](std::function<void(PerkID, bool)> handler) {
                                  ActivePerkModel* self = instance();
                                  if (!self) return platform::Connection{};
                                  return self->perkStatusChangedDelegate.Connect(
                                      [handler = std::move(handler)](const ActivePerkInfo& info) {
                                        handler(info.ID, info.status == PerkStatus::Enabled);
                                      });
                                }));
}

ActivePerkModel::~ActivePerkModel() = default;

// Sets up the subscriptions that drive the model. The time spent away arrives with the resume
// event and goes through the same RunPerkTimer as the tick, so stacks that ran out meanwhile end
// in the same way.
void ActivePerkModel::Awake() {
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); }));
  connections_.push_back(
      LoadChain::GameResumed().Connect([this](float seconds) { RunPerkTimer(seconds); }));
  connections_.push_back(
      LoadChain::Join(LoadStep::SaveFileLoaded, [this] { SaveFileLoadedHandler(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      // A changed boost must reach the running potion at once. The type check also keeps a notice
      // about AllActiveSkillAmount, which the update itself modifies, from starting another
      // update.
      if (type == BonusType::ManaPotionSpellBoost) {
        UpdateManaPotionSpellBoost(GetPerkInfo(PerkID::ManaPotion));
      }
    }));
  }
  // The model listens to its own event, so the spell boost is put in or neutralised whenever the
  // mana potion starts or ends.
  connections_.push_back(perkStatusChangedDelegate.Connect(
      [this](const ActivePerkInfo& info) { UpdateManaPotionSpellBoost(info); }));
}

// The tick and the subscriptions hold this object's pointer, so both have to go before it does.
void ActivePerkModel::OnDestroy() {
  CancelInvoke();
  connections_.clear();
}

void ActivePerkModel::InitPerks() {
  activatedPerks.clear();
  allPerksInfo.clear();
  PerkModel* perks = PerkModel::instance();
  // Without a PerkModel both containers stay empty: lookups then find no record and ActivatePerk
  // returns false.
  if (!perks) return;
  for (const auto& [id, row] : perks->GetAllPerkInfo()) {
    ActivePerkInfo info;
    info.Init(row);
    allPerksInfo[id] = info;
  }
}

bool ActivePerkModel::ActivatePerk(PerkID id) {
  auto it = allPerksInfo.find(id);
  if (it == allPerksInfo.end()) return false;
  ActivePerkInfo& info = it->second;
  const int allowed = MaxStacks();
  // When the ad can be skipped, one use fills every allowed stack with the full duration instead
  // of adding one. The bound of 4 keeps a larger limit inside the array.
  if (id == PerkID::VideoAllDamage && SkillHooks::Get().canSkipVideoAllDamageAd()) {
    info.status = PerkStatus::Enabled;
    for (int i = 0; i < allowed && i < 4; ++i) info.timers[i] = info.duration;
  } else {
    // At the limit the shortest stack makes room first. With three allowed and a duration of 900,
    // {900, 600, 300} becomes {900, 600, 0} and then {900, 600, 900}.
    if (info.status == PerkStatus::Enabled && info.stackCount == allowed) info.RemoveOldestStack();
    info.status = PerkStatus::Enabled;
    // stackCount is also the index of the first free slot, because running timers are packed to
    // the front. The checks keep it within the array and the limit.
    if (info.stackCount >= 0 && info.stackCount <= 3 && info.stackCount < allowed) {
      info.timers[info.stackCount] = info.duration;
    }
  }
  // The count was not raised by hand above; it comes from the timers here, and must do so before
  // listeners read the record.
  info.ShiftTimersAndCountStack();
  // Each perk may stand in the list only once: RunPerkTimer walks it, and a second entry would
  // count the same timers down twice as fast.
  if (std::find(activatedPerks.begin(), activatedPerks.end(), id) == activatedPerks.end()) {
    activatedPerks.push_back(id);
  }
  perkStatusChangedDelegate.Invoke(info);
  return true;
}

void ActivePerkModel::RunPerkTimer(float seconds) {
  // Goes backwards because an ended perk is erased on the way, which shifts only entries already
  // visited.
  for (int i = static_cast<int>(activatedPerks.size()) - 1; i >= 0; --i) {
    auto it = allPerksInfo.find(activatedPerks[i]);
    if (it == allPerksInfo.end()) continue;
    ActivePerkInfo& info = it->second;
    if (info.stackCount <= 0) continue;
    bool ended = false;
    for (int s = 0; s < info.stackCount; ++s) {
      // All stacks run at the same time, not one after another. With 0.2 seconds gone, {0.1, 5}
      // becomes {0, 4.8}, and packing leaves one stack of 4.8.
      info.timers[s] = std::max(info.timers[s] - seconds, 0.0);
      ended = ended || info.timers[s] <= 0;
    }
    // Listeners hear nothing while time merely passes. Several stacks ending in one step, as after
    // a long pause, give a single event per perk.
    if (!ended) continue;
    info.ShiftTimersAndCountStack();
    if (info.status != PerkStatus::Enabled) activatedPerks.erase(activatedPerks.begin() + i);
    perkStatusChangedDelegate.Invoke(info);
  }
}

// For a perk without a record this returns a shared blank one, which the next such call
// overwrites. Don't keep that reference, and don't expect changes to it to last.
ActivePerkInfo& ActivePerkModel::GetPerkInfo(PerkID id) {
  auto it = allPerksInfo.find(id);
  if (it != allPerksInfo.end()) return it->second;
  unknownRecord_ = ActivePerkInfo();
  unknownRecord_.ID = id;
  return unknownRecord_;
}

// Null unless the perk is in activatedPerks. Between LoadFromSaveDict and SaveFileLoadedHandler
// that list is still empty, even for perks whose status is already Enabled.
ActivePerkInfo* ActivePerkModel::GetActivatedPerkInfo(PerkID id) {
  if (std::find(activatedPerks.begin(), activatedPerks.end(), id) == activatedPerks.end()) {
    return nullptr;
  }
  auto it = allPerksInfo.find(id);
  return it == allPerksInfo.end() ? nullptr : &it->second;
}

// None means there is no record of the perk, while a known perk that isn't running gives Disabled.
PerkStatus ActivePerkModel::GetPerkStatus(PerkID id) const {
  auto it = allPerksInfo.find(id);
  return it == allPerksInfo.end() ? PerkStatus::None : it->second.status;
}

BonusType ActivePerkModel::GetBonusType(PerkID id, bool useTypeA) const {
  auto it = allPerksInfo.find(id);
  if (it == allPerksInfo.end()) return BonusType::None;
  return useTypeA ? it->second.bonusTypeA : it->second.bonusTypeB;
}

double ActivePerkModel::GetPerkAmount(PerkID id, bool useSecondary) const {
  auto it = allPerksInfo.find(id);
  if (it == allPerksInfo.end()) return 0;
  // Goes through the record's getters, so make-it-rain's primary amount comes with its reduction
  // already taken off.
  return useSecondary ? it->second.GetBonusAmountB() : it->second.GetBonusAmountA();
}

// Only the timers are stored. Count and status are derived from them on loading, and amounts and
// durations come from PerkModel's rows.
void ActivePerkModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json all = platform::Json::object();
  for (const auto& [id, info] : allPerksInfo) {
    platform::Json timers = platform::Json::object();
    for (int i = 0; i < 4; ++i) timers[TimerKey(i)] = info.timers[i];
    all[std::string(EnumName(id))] = std::move(timers);
  }
  writeToThis["allPerksInfo"] = std::move(all);
}

void ActivePerkModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // Comes first, so a save without a usable allPerksInfo leaves every perk stopped rather than
  // keeping the timers of the game before.
  InitPerks();
  const platform::Json& save = readFromThis.AsJson();
  auto it = save.find("allPerksInfo");
  if (it == save.end() || !it->is_object()) return;
  for (const auto& [name, timers] : it->items()) {
    PerkID id = ParseEnum<PerkID>(name, true, false, PerkID::None);
    auto record = allPerksInfo.find(id);
    // A name that matches no perk, or a perk that no longer has a row, is passed over and the rest
    // still load.
    if (record == allPerksInfo.end()) continue;
    for (int i = 0; i < 4; ++i) {
      // A negative or unreadable timer is no running stack.
      record->second.timers[i] =
          std::max(0.0, ZVTool::GetValueOrDefault<double>(TimerKey(i), timers, 0.0));
    }
    // Nothing is announced yet; GameLoadedHandler sends the states once the game has loaded.
    record->second.ShiftTimersAndCountStack();
  }
}

void ActivePerkModel::SaveFileLoadedHandler() {
  for (const auto& [id, info] : allPerksInfo) {
    if (info.status == PerkStatus::Enabled &&
        std::find(activatedPerks.begin(), activatedPerks.end(), id) == activatedPerks.end()) {
      activatedPerks.push_back(id);
    }
  }
  // Perks that are off are passed on as well, so scenery left from an earlier state is cleared.
  if (BackgroundController* backgrounds = BackgroundController::instance()) {
    for (const auto& [id, info] : allPerksInfo) {
      backgrounds->TogglePerkEnvironment(id, info.status == PerkStatus::Enabled);
    }
  }
}

void ActivePerkModel::GameLoadedHandler() {
  // Set before the tick starts, or the first tick would also take off the time since the last
  // stored moment.
  lastUpdateTime = platform::Time::time();
  // A second game load would otherwise leave two ticks running.
  CancelInvoke(kTick);
  InvokeRepeating(kTick, 0, updateInterval, [this] {
    const float now = platform::Time::time();
    // Measured on the clock instead of assuming updateInterval, so a late tick still takes off the
    // full time.
    const float elapsed = now - lastUpdateTime;
    lastUpdateTime = now;
    RunPerkTimer(elapsed);
  });
  // Sends the state of every perk in the enum, running or not, so that listeners connected by now
  // start from the right one.
  for (const auto& entry : GetEnumTable<PerkID>().entries) {
    perkStatusChangedDelegate.Invoke(GetPerkInfo(entry.value));
  }
}

void ActivePerkModel::UpdateManaPotionSpellBoost(const ActivePerkInfo& info) {
  if (info.ID != PerkID::ManaPotion) return;
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // While the potion is off the modifier is set to the neutral factor 1, which leaves the spells'
  // amounts as they are. The state is read from the model's own record, not from the info passed
  // in.
  const ZVDouble value = IsPerkActive(PerkID::ManaPotion)
                             ? bonuses->GetBonus(BonusType::ManaPotionSpellBoost)
                             : ZVDouble(1);
  bonuses->ModifyBonus(BonusType::AllActiveSkillAmount, value, kSpellBoostId, true);
}
