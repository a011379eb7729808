/*
 * Keeps the counts of received and spent credits per perk and turns one use into a server request,
 * a payment and an effect. TryActivatePerk checks the price and sends the request; its reply
 * spends the credit or updates the balance, syncs the counters, runs the perk's effect and then
 * lays the server's remaining times over the local timers. ActivePerkModel owns the running
 * stacks, and its status event comes back here to post or remove the perk's two bonuses. Save data
 * and server data fill the same counters, and the lifetime damage bonus is worked out from them.
 */
#include "skills/perks/PerkModel.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/ui/RichText.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "server/api/ProfileAPI.h"
#include "skills/SkillHooks.h"
#include "skills/perks/ActivePerkModel.h"
#include "ui/MenuBar.h"

// Subscribes to the timed perks' status event when made.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ActivePerkModel"), PerkModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PerkModel);
SKYREND_SERVER_SAVE_PARTICIPANT(PerkModel);

namespace {

constexpr const char* kLog = "PerkModel";
constexpr const char* kLifetimeBonusId = "BonusPerLifetimePerksUsed.AllDamage";

// Ties one perk to its two save keys and its two server keys. SyncAllPerkCredits, SaveToSaveDict
// and LoadFromSaveDict dereference the counter pointers for each row unchecked, so a perk added to
// the table also needs a case in both SpentCounter and ReceivedCounter.
struct CounterKeys {
  PerkID id;
  const char* spentSave;
  const char* receivedSave;
  const char* spentServer;
  const char* receivedServer;
};
// The sync order of the six credit perks; the mana potion's received count has its own key.
constexpr CounterKeys kCounters[] = {
    {PerkID::Doom, "doomCreditsSpent", "doomCreditsRecieved", "doom_spent", "doom_received"},
    {PerkID::MakeItRain, "makeItRainCreditsSpent", "makeItRainCreditsRecieved",
     "make_it_rain_spent", "make_it_rain_received"},
    {PerkID::ClanMakeItRain, "clanMakeItRainCreditsSpent", "clanMakeItRainCreditsRecieved",
     "make_it_rain_clan_spent", "make_it_rain_clan_received"},
    {PerkID::PowerOfSwipe, "powerOfSwipeCreditsSpent", "powerOfSwipeCreditsRecieved",
     "power_of_swipe_spent", "power_of_swipe_received"},
    {PerkID::DoubleDamage, "doubleDamageCreditsSpent", "doubleDamageCreditsRecieved",
     "double_damage_spent", "double_damage_received"},
    {PerkID::ManaPotion, "manaPotionCreditsSpent", "manaPotionCreditsRecieved",
     "mana_potion_spent", "mana_potion_received_server"},
};

// Yields zero when there is no BonusModel, so the gold formulas then work from a zero factor and
// ExtraPerkUnlocked is false.
ZVDouble BonusTotal(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(0);
}

// Gates the per-perk credit events: counters still change before the game is loaded, but
// PerkCreditsChangedDelegate stays quiet.
bool GameLoaded() {
  return ServerLoadState::Get().isGameLoaded();
}

// An empty object counts as no body, because it carries no counters to sync from.
bool HasBody(const ServerResponse& reply) {
  return reply.data.is_object() && !reply.data.empty();
}

}  // namespace

PerkModel::PerkModel() {
  GetAllPerkInfo();
}

PerkModel::~PerkModel() = default;

// The event is a function-local static, so it does not belong to a PerkModel instance: listeners
// may connect before the model is made and stay connected after it is gone.
platform::Event<>& PerkModel::ManaPotionUsed() {
  static platform::Event<> event;
  return event;
}

// Both subscriptions are skipped when the other model has no instance yet, and nothing here tries
// again later. That is why the scene order puts this component after ActivePerkModel.
void PerkModel::Awake() {
  if (ActivePerkModel* timed = ActivePerkModel::instance()) {
    connections_.push_back(timed->perkStatusChangedDelegate.Connect(
        [this](const ActivePerkInfo& info) { PerkStatusChangedHandler(info); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      // The filter also prevents a loop: the update posts an AllDamage bonus, which does not match
      // this type and so cannot trigger itself.
      if (type == BonusType::DamagePerLifetimePerks) UpdateBonusPerLifetimePerksUsed();
    }));
  }
}

// The callbacks capture this, so they must be cut before the model goes away.
void PerkModel::OnDestroy() {
  connections_.clear();
  doomEnded_.Disconnect();
}

const std::map<PerkID, ParsedPerkInfo>& PerkModel::GetAllPerkInfo() {
  if (!parsed_) LoadPerkTable(InfoDocs::GetInfoDoc("PerkInfo", true));
  return allParsedPerkInfo_;
}

void PerkModel::LoadPerkTable(const InfoDoc& doc) {
  // Set before reading so that GetAllPerkInfo does not load the default document over a table
  // handed in directly.
  parsed_ = true;
  allParsedPerkInfo_.clear();
  allPerkInfo.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    PerkID id = PerkID::None;
    // A row whose id cannot be read is dropped. If an id appears twice, the later row wins, since
    // both maps are written by key.
    if (!doc.TryGetCell(row, "PerkID", id)) continue;
    ParsedPerkInfo info;
    info.ID = id;
    info.baseCost = doc.TryGetCellOrDefault<double>(row, "BaseCost", 0);
    info.bonusTypeA = doc.TryGetCellOrDefault(row, "BonusTypeA", BonusType::None);
    info.bonusTypeB = doc.TryGetCellOrDefault(row, "BonusTypeB", BonusType::None);
    for (int i = 0; i < 4; ++i) {
      // The columns count from 1 and the arrays from 0: A1 goes to index 0 and A4 to index 3.
      const std::string n = std::to_string(i + 1);
      info.bonusAmountA[i] = doc.TryGetCellOrDefault<double>(row, "A" + n, 0);
      info.bonusAmountB[i] = doc.TryGetCellOrDefault<double>(row, "B" + n, 0);
    }
    info.duration = std::max(0.0f, doc.TryGetCellOrDefault<float>(row, "Duration", 0));
    allParsedPerkInfo_[id] = info;
    PerkInfo copy;
    copy.ID = id;
    copy.baseCost = info.baseCost;
    allPerkInfo[id] = copy;
  }
}

// Returns the address of the member so that one switch serves reading, spending, syncing and
// saving. Perks without credits, such as VideoAllDamage, give null, and callers that take an
// arbitrary id must check for it.
int* PerkModel::SpentCounter(PerkID id) {
  switch (id) {
    case PerkID::Doom: return &doomCreditsSpent;
    case PerkID::MakeItRain: return &makeItRainCreditsSpent;
    case PerkID::ClanMakeItRain: return &clanMakeItRainCreditsSpent;
    case PerkID::PowerOfSwipe: return &powerOfSwipeCreditsSpent;
    case PerkID::DoubleDamage: return &doubleDamageCreditsSpent;
    case PerkID::ManaPotion: return &manaPotionCreditsSpent;
    default: return nullptr;
  }
}

int* PerkModel::ReceivedCounter(PerkID id) {
  switch (id) {
    case PerkID::Doom: return &doomCreditsRecieved;
    case PerkID::MakeItRain: return &makeItRainCreditsRecieved;
    case PerkID::ClanMakeItRain: return &clanMakeItRainCreditsRecieved;
    case PerkID::PowerOfSwipe: return &powerOfSwipeCreditsRecieved;
    case PerkID::DoubleDamage: return &doubleDamageCreditsRecieved;
    case PerkID::ManaPotion: return &manaPotionCreditsRecieved;
    default: return nullptr;
  }
}

int PerkModel::GetPerkCredits(PerkID id) const {
  // The video perk has no counters and always reports one credit, so TryActivatePerk never asks
  // for currency for it.
  if (id == PerkID::VideoAllDamage) return 1;
  // The const_cast only lets this const method reuse the pointer lookup; nothing is written
  // through the pointers here.
  int* spent = const_cast<PerkModel*>(this)->SpentCounter(id);
  int* received = const_cast<PerkModel*>(this)->ReceivedCounter(id);
  return spent && received ? *received - *spent : 0;
}

int PerkModel::GetPerkCreditSpent(PerkID id) const {
  int* spent = const_cast<PerkModel*>(this)->SpentCounter(id);
  return spent ? *spent : 0;
}

// A perk missing from the table costs 0, and a fractional base cost is cut to a whole number.
int PerkModel::GetPerkCost(PerkID id) {
  const auto& table = GetAllPerkInfo();
  auto it = table.find(id);
  return it == table.end() ? 0 : static_cast<int>(it->second.baseCost);
}

// Not a pure query: on failure it opens an alert in challenge mode, or the diamond funding panel
// otherwise. Call it only in answer to a player's action. A missing player counts as not enough.
bool PerkModel::HasEnoughCurrencyForPerk(PerkID id) {
  PlayerModel* player = PlayerModel::instance();
  const int cost = GetPerkCost(id);
  if (ZVConst::IsInChallengeMode()) {
    if (player && player->currencies().ChallengeCurrency >= cost) return true;
    PlayerHooks::Get().openAlert("OOPS", "ERROR_NOT_ENOUGH_CURRENCY");
    return false;
  }
  if (player && player->wallet().CheckEnoughDiamonds(cost)) return true;
  PlayerHooks::Get().openDiamondFundingPanel();
  return false;
}

void PerkModel::CreditsChanged(PerkID id) {
  // A negative balance is not announced, because it can occur halfway through a sync. With 2
  // received and 2 spent, a server state of 3 and 3 first sets spent to 3, giving -1; setting
  // received to 3 then announces 0.
  if (GetPerkCredits(id) >= 0 && GameLoaded()) PerkCreditsChangedDelegate.Invoke(id, GetPerkCredits(id));
}

void PerkModel::AddPerkCredit(PerkID id, int amount) {
  if (int* received = ReceivedCounter(id)) {
    *received += amount;
    CreditsChanged(id);
  }
}

bool PerkModel::SpendPerkCredit(PerkID id, int amount) {
  int* spent = SpentCounter(id);
  // Refuses without touching the counter when the perk has none or the balance is too small, so a
  // successful spend leaves the balance at zero or more.
  if (!spent || GetPerkCredits(id) < amount) return false;
  *spent += amount;
  if (GameLoaded()) PerkCreditsChangedDelegate.Invoke(id, GetPerkCredits(id));
  return true;
}

void PerkModel::SetPerkCreditSpent(PerkID id, int value) {
  if (int* spent = SpentCounter(id)) {
    *spent = value;
    CreditsChanged(id);
  }
}

// Unlike SetPerkCreditSpent, this raises the event only if the balance really moved, so repeated
// syncs with the same received count stay silent.
void PerkModel::SetPerkCreditsRecieved(PerkID id, int value) {
  int* received = ReceivedCounter(id);
  if (!received) return;
  const int before = GetPerkCredits(id);
  *received = value;
  if (GetPerkCredits(id) != before && GameLoaded()) {
    PerkCreditsChangedDelegate.Invoke(id, GetPerkCredits(id));
  }
}

void PerkModel::SyncAllPerkCredits(const platform::Json& dict) {
  for (const CounterKeys& keys : kCounters) {
    // The server sends totals, not differences, so they overwrite local values, including a credit
    // just spent by TryActivatePerk; adding them would count it twice. A key missing from the
    // reply keeps the current value.
    SetPerkCreditSpent(keys.id, ZVTool::GetValueOrDefault<int>(keys.spentServer, dict,
                                                                GetPerkCreditSpent(keys.id)));
    SetPerkCreditsRecieved(keys.id, ZVTool::GetValueOrDefault<int>(keys.receivedServer, dict,
                                                                    *ReceivedCounter(keys.id)));
  }
  PerkCreditsSyncedDelegate.Invoke();
}

void PerkModel::SyncShipCrates(const platform::Json& dict) {
  // The list is rebuilt on each sync, so a dictionary without names leaves it empty.
  // CratesRemaining comes from two separate counters and need not equal the number of names.
  shipCrates.clear();
  if (auto it = dict.find("ship_crate_names"); it != dict.end() && it->is_array()) {
    for (const auto& name : *it) {
      // Other players chose these names; they reach labels as text, never as tags.
      if (name.is_string()) shipCrates.push_back(platform::RichText::Escape(name.get<std::string>()));
    }
  }
  CratesRemaining = ZVTool::GetValueOrDefault<int>("ship_crate_received", dict, 0) -
                    ZVTool::GetValueOrDefault<int>("ship_crate_spent", dict, 0);
  ShipCratesSyncedDelegate.Invoke();
}

void PerkModel::UpdatePerkTimerFromDict(PerkID id, const platform::Json& dict) {
  auto it = dict.find(GetPerkServerID(id));
  // No entry, or an empty list, means no news about this perk: its running stacks stay as they
  // are.
  if (it == dict.end() || !it->is_array() || it->empty()) return;
  std::vector<double> remaining;
  for (const auto& value : *it) {
    // Negative times and entries that are not numbers become 0, which counts as a stack that has
    // ended.
    remaining.push_back(value.is_number() ? std::max(0.0, value.get<double>()) : 0.0);
  }
  ActivePerkModel* timed = ActivePerkModel::instance();
  if (!timed) return;
  const bool anyRunning =
      std::any_of(remaining.begin(), remaining.end(), [](double t) { return t > 0; });
  // Timers can only be written to an activated entry, so the perk is started first if some time is
  // left. The full duration this gives is then overwritten by the server's times.
  if (anyRunning && !timed->GetActivatedPerkInfo(id)) timed->ActivatePerk(id);
  ActivePerkInfo* info = timed->GetActivatedPerkInfo(id);
  if (!info) return;
  for (size_t i = 0; i < remaining.size() && i < 4; ++i) info->timers[i] = remaining[i];
  // Zeros may sit between running timers, so the stack count must be rebuilt before listeners hear
  // of the change; they choose the bonus amount from it.
  info->ShiftTimersAndCountStack();
  timed->NotifyPerkStateChanged(*info);
}

void PerkModel::TryActivatePerk(PerkID id, std::function<void(bool)> done) {
  auto finish = [done](bool ok) {
    if (done) done(ok);
  };
  // A second tap while the first request is out would pay twice for one press.
  if (inFlight_.contains(id)) {
    finish(false);
    return;
  }
  // Read once and captured by the reply handler, so the way of paying is the one chosen at the
  // press, even if a sync changes the balance while the request is out.
  const int credits = GetPerkCredits(id);
  if (credits <= 0 && !HasEnoughCurrencyForPerk(id)) {
    finish(false);
    return;
  }
  // Marked only after the checks above, so a refused use does not block the next one.
  inFlight_.insert(id);
  ServerAPI::ActivatePerk(
      GetPerkServerID(id),
      [this, id, credits, finish](const ServerResponse& reply) {
        // Cleared before any branch, since each way out of this handler must allow the perk to be
        // used again.
        inFlight_.erase(id);
        if (!reply.IsSuccess) {
          const char* text = reply.ErrorCode == "404"   ? "ERROR_PERK_404"
                             : reply.ErrorCode == "409" ? "ERROR_PERK_409"
                                                        : "INTERNET_REQUIRED";
          PlayerHooks::Get().openAlert("OOPS", text);
          finish(false);
          return;
        }
        // Without the server's counters there is nothing to trust: pay nothing, apply nothing
        // and fetch the player record again.
        if (!HasBody(reply)) {
          platform::LogError(kLog, "perk reply without a body for " + GetPerkServerID(id));
          SkillHooks::Get().requestPlayerResync();
          finish(false);
          return;
        }
        PlayerModel* player = PlayerModel::instance();
        if (credits >= 1) {
          // For VideoAllDamage this returns false and changes nothing, as that perk has no spent
          // counter; its use is free.
          SpendPerkCredit(id, 1);
        } else if (ZVConst::IsInChallengeMode()) {
          if (player) {
            player->currencies().SetChallengeCurrency(ZVTool::GetValueOrDefault<int>(
                "current_currency", reply.data, player->currencies().ChallengeCurrency));
          }
        } else if (player) {
          player->wallet().SyncDiamondsToServer(reply, false, true, false);
          SkillHooks::Get().logPerkDiamondsSpent(GetPerkCost(id), EnumName(id));
        }
        SyncAllPerkCredits(reply.data);
        // Must follow the counter sync, because the bonus is computed from the spent counts.
        UpdateBonusPerLifetimePerksUsed();
        platform::Json times = platform::Json::object();
        if (auto it = reply.data.find("perk_time_remaining");
            it != reply.data.end() && it->is_object()) {
          times = *it;
        }
        ActivePerkModel* timed = ActivePerkModel::instance();
        // Asked before ActivatePerk, which adds the new stack and could itself make the stack
        // full. A refresh of a full stack renews time but, for Doom, deals no extra hit.
        const bool isRefresh = timed && timed->allPerksInfo.contains(id) &&
                               timed->GetPerkInfo(id).IsMaxStack();
        ActivatePerk(id, isRefresh);
        // Runs after the local activation so that the server's times have the last word. If the
        // reply had none, the object is empty and the local timers stand.
        UpdatePerkTimerFromDict(id, times);
        finish(true);
      },
      this);
}

void PerkModel::ActivatePerk(PerkID id, bool isRefresh) {
  switch (id) {
    case PerkID::MakeItRain: UseMakeItRain(); break;
    case PerkID::ManaPotion: UseManaPotion(); break;
    case PerkID::Doom: UseDoom(isRefresh); break;
    case PerkID::ClanMakeItRain: UseClanMakeItRain(); break;
    case PerkID::PowerOfSwipe: UsePowerOfSwipe(); break;
    case PerkID::DoubleDamage: UseDoubleDamage(); break;
    case PerkID::VideoAllDamage: UseVideoAllDamage(); break;
    // An id without an effect returns before PerkUsedDelegate, so listeners hear only of perks
    // that were applied.
    default: return;
  }
  PerkUsedDelegate.Invoke(id);
}

namespace {
void AddStack(PerkID id) {
  if (ActivePerkModel* timed = ActivePerkModel::instance()) timed->ActivatePerk(id);
}
void AddPerkAchievement() {
  GameFacts::Get().addAchievementProgress("Perk", 1);
}
PlayerAnimationStateHandler* SwordMasterAnimation() {
  PlayerController* sword = PlayerController::instance();
  return sword ? sword->stateHandler : nullptr;
}
void QueueDoomHit() {
  MonsterModel* monster = MonsterModel::instance();
  StageLogicController* stage = StageLogicController::instance();
  if (monster && stage) stage->QueueMonsterAttack(monster->GetDoomDamage(), DamageType::Doom, true);
}
}  // namespace

void PerkModel::UseMakeItRain() {
  AddStack(PerkID::MakeItRain);
  SkillHooks& hooks = SkillHooks::Get();
  PlaySkillSound("MakeItRain");
  hooks.spawnMakeItRainFairies();
  AddPerkAchievement();
  PerkCooldownDelegate.Invoke(PerkID::MakeItRain);
}

void PerkModel::UseManaPotion() {
  if (PlayerModel* player = PlayerModel::instance()) player->mana().RefillMana();
  ManaPotionUsed().Invoke();
  if (MenuBar* menu = MenuBar::instance()) menu->CloseTab(true);
  AddStack(PerkID::ManaPotion);
  AddPerkAchievement();
}

// The hit waits for the doom animation when there is a sword master to play it. The timed stack,
// the achievement and the cooldown event do not wait and happen on each call.
void PerkModel::UseDoom(bool isRefresh) {
  PlayerAnimationStateHandler* animation = SwordMasterAnimation();
  if (animation == nullptr) {
    // No sword master to strike: the paid hit lands at once.
    if (!isRefresh) QueueDoomHit();
  } else if (!animation->DoomEnabled) {
    if (!isRefresh) applyDoomDamage_ = true;
    doomEnded_ = animation->OnStateFinished.Connect([this](std::string_view state) {
      // Other states finish through the same event, hence the name check. The exchange clears the
      // flag as it reads it, so one use gives one hit even if a doom state ends again later.
      if (state == "doom" && std::exchange(applyDoomDamage_, false)) QueueDoomHit();
    });
    animation->DoState("doom", true);
  }
  AddPerkAchievement();
  AddStack(PerkID::Doom);
  PerkCooldownDelegate.Invoke(PerkID::Doom);
}

// Adds no timed stack: this perk acts once, through the crate, which matches its exclusion in
// PerkStatusChangedHandler.
void PerkModel::UseClanMakeItRain() {
  SkillHooks& hooks = SkillHooks::Get();
  hooks.addClanCrate();
  AddPerkAchievement();
  hooks.markProfileCacheInvalid();
  hooks.unlockCrateAvatars();
  PerkCooldownDelegate.Invoke(PerkID::ClanMakeItRain);
  ClanCrateUsedDelegate.Invoke();
}

void PerkModel::UsePowerOfSwipe() {
  AddStack(PerkID::PowerOfSwipe);
  AddPerkAchievement();
}

void PerkModel::UseDoubleDamage() {
  AddStack(PerkID::DoubleDamage);
  AddPerkAchievement();
}

void PerkModel::UseVideoAllDamage() {
  AddStack(PerkID::VideoAllDamage);
  AddPerkAchievement();
}

void PerkModel::PerkStatusChangedHandler(const ActivePerkInfo& info) {
  if (info.ID != PerkID::None && info.ID != PerkID::ClanMakeItRain) {
    ModifyPerkBonus(info, true);
    ModifyPerkBonus(info, false);
  }
  // Doom's damage ramp runs only while the perk does: it starts and stops with every change.
  if (PlayerController* sword = PlayerController::instance()) sword->RefreshDoomBonusDamageLoop();
}

void PerkModel::ModifyPerkBonus(const ActivePerkInfo& info, bool useA) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // The id joins the side and the perk name, for example PerkA.Doom, so both bonuses of a perk
  // live side by side and a new stack count replaces the old amount instead of adding to it.
  const std::string id = std::string(useA ? "PerkA." : "PerkB.") + std::string(EnumName(info.ID));
  const BonusType type = useA ? info.bonusTypeA : info.bonusTypeB;
  if (info.status == PerkStatus::Enabled && type != BonusType::None) {
    bonuses->ModifyBonus(type, ZVDouble(useA ? info.GetBonusAmountA() : info.GetBonusAmountB()),
                         id, true);
  } else {
    // Also reached when the type is None, so a perk with one bonus simply has nothing posted for
    // its other side.
    bonuses->RemoveBonus(id, true);
  }
}

bool PerkModel::ExtraPerkUnlocked() const {
  return BonusTotal(BonusType::PerkMaxLevel) > ZVDouble(0);
}

// Clan crates are left out of the sum, and VideoAllDamage has no counter to add.
int PerkModel::GetTotalPerkUseCount() const {
  return doubleDamageCreditsSpent + doomCreditsSpent + manaPotionCreditsSpent +
         makeItRainCreditsSpent + powerOfSwipeCreditsSpent;
}

void PerkModel::UpdateBonusPerLifetimePerksUsed() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const int count = std::clamp(GetTotalPerkUseCount(), 0, ServerVarsModel::maxPerksUsedBonusAmount);
  // The bonus is a multiplier that starts at 1: with 0.01 per use, 10 uses give 1.1. The count is
  // clamped first, so uses beyond the cap add nothing.
  bonuses->ModifyBonus(BonusType::AllDamage,
                       ZVDouble(1) + ZVDouble(count) * BonusTotal(BonusType::DamagePerLifetimePerks),
                       kLifetimeBonusId, true);
}

ZVDouble PerkModel::GetPerkGold(int stage) const {
  const ZVDouble largest = PlayerWallet::GetLargestGoldSourceAmount(stage);
  // The power applies to the product of bonus and gold, so an exponent below 1 also dampens
  // increases of the PerkGold bonus.
  return ZVDouble::Pow(BonusTotal(BonusType::PerkGold) * largest, ServerVarsModel::perkGoldReduction);
}

namespace {
int CurrentStage() {
  return GameFacts::Get().currentStage();
}
int ServerMaxStage() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->GetMaxServerStageReached() : 0;
}
}  // namespace

ZVDouble PerkModel::GetMakeItRainGold() const {
  const float start = static_cast<float>(SkillHooks::Get().prestigeStartingStage());
  const float a = ServerVarsModel::makeItRainStageMult * static_cast<float>(CurrentStage());
  // Scales only the stages above the prestige start, then adds the start back. With a multiplier
  // of 0.5, a start of 100 and a best stage of 301, this is 0.5 * 201 + 100 = 200.5, rounded up to
  // 201. The larger of this and the current-stage value sets the gold.
  const float b = std::ceil(ServerVarsModel::makeItRainMaxStageMult *
                                (static_cast<float>(ServerMaxStage()) - start) + start);
  return GetPerkGold(static_cast<int>(a > b ? a : b));
}

ZVDouble PerkModel::GetClanCrateGold() const {
  const float a = ServerVarsModel::clanCrateStageMult * static_cast<float>(CurrentStage());
  const float b = ServerVarsModel::clanCrateMaxStageMult * static_cast<float>(ServerMaxStage());
  // Here the best stage is scaled from zero, without the prestige start, and the cast cuts the
  // fraction off instead of rounding up. The crate multiplier applies after the power in
  // GetPerkGold, so it is not dampened.
  return GetPerkGold(static_cast<int>(std::max(a, b))) * ZVDouble(ServerVarsModel::clanCrateMult);
}

ZVDouble PerkModel::GetSharedClanCrateGold() const {
  return GetMakeItRainGold() * ZVDouble(ServerVarsModel::smallClanCrateMult);
}

void PerkModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  for (const CounterKeys& keys : kCounters) {
    writeToThis.Set(keys.spentSave, *SpentCounter(keys.id));
    writeToThis.Set(keys.receivedSave, *ReceivedCounter(keys.id));
  }
}

// Writes the counters directly, so loading raises no credit events; a key missing from the save
// resets its counter to 0.
void PerkModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  for (const CounterKeys& keys : kCounters) {
    *SpentCounter(keys.id) = readFromThis.GetValueOrDefault<int>(keys.spentSave, 0);
    *ReceivedCounter(keys.id) = readFromThis.GetValueOrDefault<int>(keys.receivedSave, 0);
  }
}

// Data flows from the server into the model here, despite the name. The bonus is refreshed last
// because it reads the spent counts just loaded; LoadFromServer alone does not refresh it.
void PerkModel::SyncToServer(const platform::Json& dict) {
  LoadFromServer(dict);
  UpdateBonusPerLifetimePerksUsed();
}

void PerkModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  SyncAllPerkCredits(dict);
  SyncShipCrates(dict);
  if (auto it = dict.find("perk_time_remaining"); it != dict.end() && it->is_object()) {
    // Walks the whole enum, so a new perk is picked up without a change here; perks without an
    // entry in the dictionary keep their timers.
    for (const auto& entry : GetEnumTable<PerkID>().entries) UpdatePerkTimerFromDict(entry.value, *it);
  }
}
