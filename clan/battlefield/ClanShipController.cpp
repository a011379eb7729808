/*
 * Runs the clan ship from events and a per-frame countdown. Member counts bring the ship in or
 * send it out, Update counts down to Attack, and Attack queues damage on the stage and, while
 * Thunder Volley is active, fills the battery. Crates join clanCrates from a server sync,
 * AddClanCrate or the save, and leave through LaunchClanCrate: the player's own at once, a shared
 * one after the server accepts the spend. A fired crate then runs by itself and calls back into
 * OnCrateBurst for the payout. shipEntered gates both shots and launches.
 */
#include "clan/battlefield/ClanShipController.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "battle/drops/CoinDropSource.h"
#include "battle/drops/CoinsQueue.h"
#include "battle/stage/StageLogicController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/battlefield/CrateButtonScript.h"
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/screens/StatsDisplayScript.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ProfileAPI.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/perks/PerkModel.h"
#include "ui/NotificationModel.h"
#include "ui/OptionsHooks.h"
#include "ui/PanelModel.h"
#include "ui/PlayfieldLayout.h"

// Awake connects once, to whichever models exist at that moment, so this component has to come
// after the ones it listens to.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanModel", "PerkModel"),
                        ClanShipController);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ClanShipController);

namespace {

constexpr const char* kLog = "clan";
constexpr int kCoinsPerCrate = 45;

// Without a BonusModel the result is 1, which leaves a rate or a charge step unchanged. Narrowing
// a very large bonus to float can give infinity, so the callers below test for finite values.
float BonusValue(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<float>(static_cast<double>(bonuses->GetBonus(type))) : 1.0f;
}

bool InChallenge() {
  return GameFacts::Get().isInChallengeMode();
}

}  // namespace

// The handlers capture a raw this, so their connections are kept in connections_ and dropped in
// OnDestroy.
void ClanShipController::Awake() {
  if (ClanModel* model = ClanModel::instance()) {
    connections_.push_back(model->CurrClanMemberNumberChanged.Connect(
        [this](int members) { SetNumSailorsFromNumClanMembers(members); }));
  }
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      // A rate change restarts the countdown at the full new interval. With a base of 6 s and 1 s
      // left, a rate of 2 sets the wait to 3 s.
      if (type == BonusType::CompanionAttackRate && shipEntered) SetAttackDuration();
    }));
  }
  if (PerkModel* perks = PerkModel::instance()) {
    connections_.push_back(
        perks->ShipCratesSyncedDelegate.Connect([this] { ShipCratesSyncedHandler(); }));
  }
  // While a raid fight shows, the ship rests: its shots are lost, its timer runs on.
  connections_.push_back(OptionsHooks::Get().connectClanDungeonExistence([this](bool exists) {
    canAttack = !exists;
    SetClanShipAnimEnabled(!exists);
  }));
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID id, SkillStatus status, bool) {
          if (id != ActiveSkillID::ThunderVolley || !shipEntered) return;
          if (status == SkillStatus::Active) {
            SetState(ClanShipStates::THUNDER_VOLLEY_EQUIPPED);
          } else if (state == ClanShipStates::THUNDER_VOLLEY_EQUIPPED ||
                     state == ClanShipStates::THUNDER_VOLLEY_FIRED) {
            // Reached only from EQUIPPED or FIRED, so a status change that finds the ship in
            // another state leaves the battery alone. The charge is emptied before the state is
            // announced, so listeners already see an empty battery.
            ResetShipCharge();
            SetState(ClanShipStates::THUNDER_VOLLEY_UNEQUIPPED);
          }
        }));
  }
}

void ClanShipController::OnDestroy() {
  connections_.clear();
}

// Stores the state before invoking the delegate, so a listener that reads state sees the new
// value. Assigning state directly would leave listeners uninformed.
void ClanShipController::SetState(ClanShipStates next) {
  state = next;
  ClanShipStateChangedDelegate.Invoke(next);
}

// ---- presence ----

void ClanShipController::SetNumSailorsFromNumClanMembers(int n) {
  if (n <= 0) {
    numSailors_ = 0;
    // ExitShip runs only for a ship that is present, so repeated zero counts announce EXITED once.
    if (shipEntered) ExitShip();
    return;
  }
  n = std::min(n, 50);
  if (!shipEntered) EnterShip();
  // The player is not counted as a sailor; the others are rounded up in fives. 7 members give 6 /
  // 5 = 1.2, so 2 sailors; 1 member gives 0; the cap of 50 gives 9.8, so 10.
  numSailors_ = static_cast<int>(std::ceil(static_cast<float>(n - 1) / 5.0f));
}

void ClanShipController::EnterShip() {
  // Stays true after the ship leaves, and makes the save write the ship's dictionary from now on.
  shipMade_ = true;
  SetState(ClanShipStates::ENTERED);
  shipEntered = true;
  SetAttackDuration();
  // Crates above what the ship shows go out once it is in.
  while (GetCrateCount() > std::max(0, ServerVarsModel::clanCrateMaxCount) && !waitingForCrate_) {
    const int before = GetCrateCount();
    LaunchClanCrate();
    // A shared crate leaves the queue only when the server's reply is handled, so the count may
    // not drop here; the break keeps the loop from spinning. The player's own crates shrink the
    // queue at once and let the loop go on.
    if (GetCrateCount() >= before) break;
  }
}

void ClanShipController::ExitShip() {
  shipEntered = false;
  SetState(ClanShipStates::EXITED);
}

float ClanShipController::AttackInterval() const {
  const float rate = BonusValue(BonusType::CompanionAttackRate);
  // The base pace is at least one second, whatever the server variable holds.
  const float duration = static_cast<float>(std::max(1, ServerVarsModel::clanShipAttackDuration));
  // A rate of 0 (or a broken one) would stop the clock; the ship then fires at its base pace.
  if (!(rate > 0) || !std::isfinite(rate)) return duration;
  return duration / rate;
}

void ClanShipController::SetAttackDuration() {
  untilShot_ = AttackInterval();
}

void ClanShipController::Update() {
  if (!shipEntered) return;
  untilShot_ -= platform::Time::deltaTime();
  if (untilShot_ <= 0) {
    // Adding the interval keeps the overshoot: at -0.02 s with an interval of 3 s, the next wait
    // is 2.98 s and the average pace holds.
    untilShot_ += AttackInterval();
    // After a frame longer than the interval the sum can still be negative. From -9 s, adding 3
    // gives -6, so the wait restarts at 3 s and the frame fires one shot instead of a burst of
    // late ones.
    if (untilShot_ <= 0) untilShot_ = AttackInterval();
    Attack();
  }
}

void ClanShipController::Attack(DamageType damageType) {
  if (!shipEntered) return;
  ClanModel* model = ClanModel::instance();
  // Checked before canAttack, so a ship whose clan is gone leaves even while a raid fight shows. A
  // challenge needs no clan.
  if (!InChallenge() && (!model || !model->myClan)) {
    ExitShip();
    return;
  }
  // Update has already restarted the countdown, so a shot stopped here is dropped and not made up
  // later.
  if (!canAttack) return;
  StageLogicController* stage = StageLogicController::instance();
  if (!stage || !model) return;
  stage->QueueMonsterAttack(model->GetClanShipAttackDamage(true), damageType, true);
  ++shipShots;
  if (damageType == DamageType::ClanShip || damageType == DamageType::ClanShipCrit ||
      damageType == DamageType::ClanShipTapped) {
    // Both the skill and the ship's state must agree. FIRED counts too, so the battery can fill
    // again for another volley while the skill lasts.
    if (ThunderVolleyActive() && (state == ClanShipStates::THUNDER_VOLLEY_EQUIPPED ||
                                  state == ClanShipStates::THUNDER_VOLLEY_FIRED)) {
      ChargeShip();
    }
  }
}

bool ClanShipController::ThunderVolleyActive() const {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  return skills && skills->IsSkillActive(ActiveSkillID::ThunderVolley);
}

std::string ClanShipController::GetClanShipColor(BackgroundType type) {
  switch (type) {
    case BackgroundType::ArcaneFields:
    case BackgroundType::MechFactory:
    case BackgroundType::ChallengeTournament: return "_purple";
    case BackgroundType::EnchantedForest: return "_green";
    case BackgroundType::FalloutLand:
    case BackgroundType::FlamingCavern:
    case BackgroundType::BushidoValley: return "_red";
    default: return "";
  }
}

void ClanShipController::ChangeClanShipTheme(BackgroundType type) {
  // The theme is frozen during the volley. A background change that arrives now is not remembered;
  // the suffix moves on with the next call after the skill ends.
  if (ThunderVolleyActive()) return;
  themeSuffix = GetClanShipColor(type);
}

// ---- Thunder Volley ----

void ClanShipController::ChargeShip() {
  SetThunderVolleyChargeAmount(charge_ + BonusValue(BonusType::ClanShipBatteryCoefficient));
  // The setter has already clamped the charge, so a full battery compares equal. With a battery of
  // 3 and a step of 2, the charge goes 2, then 4 cut to 3, and the target shows.
  if (charge_ >= static_cast<float>(ServerVarsModel::baseClanShipBattery)) targetShown_ = true;
}

void ClanShipController::SetThunderVolleyChargeAmount(float amount) {
  const float battery = static_cast<float>(ServerVarsModel::baseClanShipBattery);
  // std::clamp needs its upper bound not to be under the lower one, hence the floor of 0 on the
  // battery. An infinite or NaN amount becomes 0.
  charge_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, std::max(0.0f, battery)) : 0.0f;
  if (StatsDisplayScript* stats = StatsDisplayScript::instance()) {
    stats->SetThunderVolleyProgressFiller(battery < 1 ? 1.0f : charge_ / battery);
  }
}

void ClanShipController::ResetShipCharge() {
  targetShown_ = false;
  SetThunderVolleyChargeAmount(0);
}

void ClanShipController::OnThunderVolleyButtonPressed() {
  if (!targetShown_) return;
  // Clearing the target before anything is announced makes a second press do nothing until the
  // battery is full again.
  ResetShipCharge();
  SetState(ClanShipStates::THUNDER_VOLLEY_FIRING);
  ClanModel* model = ClanModel::instance();
  if (StageLogicController* stage = StageLogicController::instance(); stage && model) {
    stage->QueueMonsterAttack(model->GetClanShipThunderVolleyDamage(),
                              DamageType::ClanShipThunderVolley, true);
    ++thunderVolleyShots;
  }
  SetState(ClanShipStates::THUNDER_VOLLEY_FIRED);
}

// ---- crates ----

void ClanShipController::ShipCratesSyncedHandler() {
  PerkModel* perks = PerkModel::instance();
  if (!perks) return;
  // The server's remaining count decides the queue's length; the names only label the crates.
  const int n = std::max(0, perks->CratesRemaining);
  const std::vector<std::string>& names = perks->shipCrates;
  auto nameOf = [&names](size_t k) {
    if (k < names.size()) return names[k];
    return LocalizationModel::GetLocalizedString("ZEZADEVUDIZ");
  };
  const int c = GetCrateCount();
  if (static_cast<int>(names.size()) < n) {
    if (n < c) {
      // Shrinking cuts from the back, so the crates next in line keep their place and name.
      clanCrates.resize(static_cast<size_t>(n));
    } else {
      for (int k = 0; k < n - c; ++k) AddClanCrate({true, nameOf(static_cast<size_t>(k))});
    }
  } else {
    // With a name for every remaining crate, the queue is rebuilt in the server's order. Names
    // beyond the count are ignored.
    clanCrates.clear();
    for (int k = 0; k < n; ++k) AddClanCrate({true, nameOf(static_cast<size_t>(k))});
  }
}

void ClanShipController::AddClanCrate(const Crate& crate) {
  if (!crate.fromClan) {
    // Placed at the front because LaunchClanCrate takes the front crate. If no ship is present,
    // the launch is refused and the crate stays queued.
    clanCrates.insert(clanCrates.begin(), crate);
    LaunchClanCrate();
    return;
  }
  clanCrates.push_back(crate);
  // With a maximum of 3, adding a fourth shared crate asks to launch the one at the front, not the
  // new one.
  if (GetCrateCount() > ServerVarsModel::clanCrateMaxCount) LaunchClanCrate();
}

void ClanShipController::OnClanShipPressed() {
  if (clanCrates.empty() || waitingForCrate_ || HasLaunchedCrate() || state != ClanShipStates::ENTERED) return;
  CrateConfirmationRequestedDelegate.Invoke(clanCrates.front());
}

void ClanShipController::LaunchClanCrate() {
  if (clanCrates.empty()) return;
  if (!shipEntered) {
    platform::LogWarning(kLog,
                         "Clan ship must be set to have at least 1 person in clan (including "
                         "player) to use ClanMakeItRain");
    return;
  }
  // A copy, because the erase below would leave a reference pointing at the wrong crate or at
  // none.
  const Crate head = clanCrates.front();
  if (!head.fromClan) {
    clanCrates.erase(clanCrates.begin());
    SpawnClanCrate(head);
    return;
  }
  // One spend at a time: a shared crate is granted and spent once.
  if (waitingForCrate_) return;
  waitingForCrate_ = true;
  ServerAPI::ActivatePerk(
      "ship_crate",
      [this](const ServerResponse& r) {
        // Cleared on success and failure alike. After a failed spend the crate is still queued and
        // can be launched again.
        waitingForCrate_ = false;
        if (!r.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel("OOPS", "INTERNET_REQUIRED");
          }
          return;
        }
        // A sync can change the queue while the reply is on its way, so the front is read again
        // here instead of reusing the earlier copy.
        if (clanCrates.empty()) return;
        const Crate spent = clanCrates.front();
        clanCrates.erase(clanCrates.begin());
        SpawnClanCrate(spent);
      },
      this);
}

bool ClanShipController::HasLaunchedCrate() const {
  return launchedCrate.Get() != nullptr;
}

platform::Vector3 ClanShipController::GetCannonPos() const {
  // Without the view: where the cannon stands on a phone's screen.
  return cannonPos_.value_or(platform::Vector3{-1.6f, PlayfieldLayout::Get().groundTop() + 6.5f, 0});
}

void ClanShipController::SpawnClanCrate(const Crate& crate) {
  // The random x is where the crate lands; the cannon's position is only where its picture starts.
  const float x = std::uniform_real_distribution<float>(-1.0f, 1.0f)(ZVTool::SharedRandom());
  launchedCrate = CrateButtonScript::Spawn(crate, x, GetCannonPos());
}

void ClanShipController::OnCrateBurst(const Crate& crate, const platform::Vector3& at) {
  ++cratesOpened;
  PerkModel* perks = PerkModel::instance();
  const ZVDouble gold = perks ? (crate.fromClan ? perks->GetSharedClanCrateGold()
                                                : perks->GetClanCrateGold())
                              : ZVDouble();
  // The player's own crate is announced under the current display name, not the name stored in the
  // crate.
  const std::string name = crate.fromClan ? crate.userName : ClanHooks::Get().displayName();
  if (NotificationModel* notices = NotificationModel::instance()) {
    notices->AddCrateNotification(name, 5.0f);
  }
  if (CoinsQueue* coins = CoinsQueue::instance()) {
    coins->DropInGame(gold, at, CoinDropSource::ClanCrate, kCoinsPerCrate, false);
  }
}

// ---- save ----

void ClanShipController::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  platform::Json crates = platform::Json::array();
  // Written front to back, so loading restores the launch order. A crate already fired has left
  // the queue and is not saved.
  for (const Crate& c : clanCrates) {
    crates.push_back(platform::Json{{"fromClan", c.fromClan}, {"userName", c.userName}});
  }
  w["cratesOnScreen"] = std::move(crates);
  if (shipMade_) {
    w["clanShipDict"] = platform::Json{{"thunder_volley_charge", charge_},
                                       {"is_thunder_volley_active", ThunderVolleyActive()}};
  }
}

void ClanShipController::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  clanCrates.clear();
  const platform::Json& dict = r.AsJson();
  if (auto it = dict.find("cratesOnScreen"); it != dict.end() && it->is_array()) {
    for (const platform::Json& c : *it) {
      // A malformed entry is skipped without losing the others; an absent field falls back to the
      // default given below.
      if (!c.is_object()) continue;
      Crate crate;
      crate.fromClan = ZVTool::GetValueOrDefault<bool>("fromClan", c, false);
      crate.userName = ZVTool::GetValueOrDefault<std::string>("userName", c, "");
      clanCrates.push_back(std::move(crate));
    }
  }
  // Runs after the queue is loaded, because entering the ship launches crates above the maximum.
  if (InChallenge()) SetNumSailorsFromNumClanMembers(ServerVarsModel::clanMaxMembers);
  // The battery starts empty, except across the restart into or out of a challenge run.
  ResetShipCharge();
  loadThunderVolley_ = false;
  if (!PlayerHooks::Get().isAccountSwitching()) return;
  const auto ship = dict.find("clanShipDict");
  if (ship == dict.end() || !ship->is_object()) return;
  SetThunderVolleyChargeAmount(ZVTool::GetValueOrDefault<float>("thunder_volley_charge", *ship, 0.0f));
  loadThunderVolley_ = ZVTool::GetValueOrDefault<bool>("is_thunder_volley_active", *ship, false);
  // The setter does not touch the target, so it is worked out here. A charge of 5 in a battery of
  // 8 comes back without a target.
  targetShown_ = loadThunderVolley_ && charge_ >= static_cast<float>(ServerVarsModel::baseClanShipBattery);
}
