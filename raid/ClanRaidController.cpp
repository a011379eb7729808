/*
 * Sends the clan raid's requests to the server and passes the replies on to ClanRaidModel, then
 * tells listeners through delegates or the caller's callback. Replies arrive later, so the
 * handlers look the model up again instead of keeping the pointer from the time of sending.
 * Ordinary refreshes are throttled by a cooldown and held back while a fight exists. The same
 * model decides whether the player may enter a fight, and a refusal becomes a reason key for an
 * alert panel.
 */
#include "raid/ClanRaidController.h"

#include <string>
#include <utility>

#include "clan/ClanModel.h"
#include "foundation/EnumNames.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "raid/fight/RaidFight.h"
#include "raid/ClanRaidModel.h"
#include "server/api/RaidsAPI.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanRaidModel"), ClanRaidController);

namespace {

constexpr const char* kLog = "raid";

ClanRaidModel* Model() {
  return ClanRaidModel::instance();
}

// Both parts can appear together, and an empty object is reported as null too: a failed reply
// without data gives ", IsSuccess was false, GetData() was null".
std::string Failure(const ServerResponse& r) {
  std::string text;
  if (!r.IsSuccess) text += ", IsSuccess was false";
  if (!r.GetData().is_object() || r.GetData().empty()) text += ", GetData() was null";
  return text;
}

bool HasBody(const ServerResponse& r) {
  return r.GetData().is_object() && !r.GetData().empty();
}

}  // namespace

void ClanRaidController::Awake() {
  // A fight of any kind holds the throttled refresh back until it closes.
  existence_ = RaidFight::ExistenceChangedDelegate().Connect(
      [this](bool exists, const RaidDeckCards&, RaidType) { blockRaidInfoRefresh = exists; });
}

// The handler holds this object's pointer, so it must not outlive the component.
void ClanRaidController::OnDestroy() {
  existence_.Disconnect();
}

bool ClanRaidController::CanRefresh() const {
  const ClanRaidModel* model = Model();
  return !blockRaidInfoRefresh && !isRefreshing && model &&
         model->SecondsSinceLastRefresh() > ServerVarsModel::raidRefreshCooldown;
}

// Staleness counts from the last successful refresh, while CanRefresh counts from the last refresh
// time, which a failed reply also moves. After a failure the info can be stale while a throttled
// request still has to wait.
bool ClanRaidController::RaidInfoIsStale() const {
  const ClanRaidModel* model = Model();
  return !model || model->ClanRaidInfoCacheInvalid ||
         model->SecondsSinceLastSuccessfulRefresh() > ServerVarsModel::raidRefreshCooldown;
}

// A forced call or an invalid cache goes past all of CanRefresh, including the block during a
// fight. A skipped call answers at once through skippedRefreshCallback and never runs
// refreshCallback; without a model even a forced call is skipped.
void ClanRaidController::RefreshRaidInfo(std::function<void(bool)> refreshCallback,
                                         std::function<void()> skippedRefreshCallback,
                                         bool forceRefresh) {
  ClanRaidModel* model = Model();
  if (!model || !(forceRefresh || model->ClanRaidInfoCacheInvalid || CanRefresh())) {
    if (skippedRefreshCallback) skippedRefreshCallback();
    return;
  }
  isRefreshing = true;
  ServerAPI::RaidCurrent(
      [this, refreshCallback = std::move(refreshCallback)](const ServerResponse& r) {
        // Cleared before the listeners and the callback run, so to them the request no longer
        // counts as in flight.
        isRefreshing = false;
        ClanRaidModel* m = Model();
        if (m && r.IsSuccess && HasBody(r)) {
          m->UpdateRaidInfoFromDict(&r.GetData());
          m->ClanRaidInfoCacheInvalid = false;
          RaidRefreshedDelegate.Invoke(m->CanPlayerAttack(false));
        } else {
          platform::LogWarning(kLog, "Failed to refresh raid info" + Failure(r));
          // A failed reply restarts the cooldown as well, which spaces out throttled retries.
          if (m) m->UpdateLastRefreshTime();
        }
        // Passes on the server's flag alone, so a successful reply with an empty body logs the
        // warning and still gives true.
        if (refreshCallback) refreshCallback(r.IsSuccess);
      },
      this);
}

// Neither checks nor sets isRefreshing, so it can run beside a full refresh; the result is
// announced through the delegate alone.
void ClanRaidController::RefreshRaidAttackEligibility() {
  ServerAPI::RaidAttackEligibility(
      [this](const ServerResponse& r) {
        ClanRaidModel* m = Model();
        if (m && r.IsSuccess && HasBody(r)) {
          m->UpdateRaidAttackEligibility(r.GetData());
          RaidRefreshedDelegate.Invoke(m->CanPlayerAttack(true));
        } else {
          platform::LogWarning(kLog, "Failed to get raid attack eligibility" + Failure(r));
        }
      },
      this);
}

void ClanRaidController::RaidPreValidate(const std::map<RaidCardID, int>& cardLevels,
                                         bool isAttackBoosted, ReplyCallback callback) {
  platform::Json skills = platform::Json::object();
  for (const auto& [card, level] : cardLevels) skills[std::string(EnumName(card))] = level;
  ServerAPI::RaidValidate(
      skills, ServerGameState::Get().playerRaidXP(), isAttackBoosted,
      [callback = std::move(callback)](const ServerResponse& r) {
        ClanRaidModel* m = Model();
        if (r.IsSuccess) {
          if (HasBody(r) && m) {
            m->UpdateRaidInfoFromDict(&r.GetData());
          } else {
            platform::LogWarning(kLog, "result.GetData() was null on raid/validate callback!");
          }
        } else if (r.ErrorExtra.is_object() && !r.ErrorExtra.empty()) {
          // A refused validation can still carry raid info, which the model takes over before the
          // callback runs. A missing raid_info is passed over without a log line.
          const auto info = r.ErrorExtra.find("raid_info");
          if (m && info != r.ErrorExtra.end() && info->is_object()) m->UpdateRaidInfoFromDict(&*info);
        } else {
          platform::LogWarning(kLog, "Attack pre validation failed, but no extra data was received from server!");
        }
        if (callback) callback(r);
      },
      this);
}

void ClanRaidController::InitiateRaid(int tier, int level, int boostTickets, ReplyCallback callback) {
  const ClanRaidModel* model = Model();
  // A missing model is treated like RaidMode::None.
  if (!model || model->raidMode == RaidMode::None) {
    platform::LogWarning(kLog, "Raid mode is invalid: " +
                                   std::string(EnumName(model ? model->raidMode : RaidMode::None)));
    // Nothing is sent and the callback never runs: the player is told why instead.
    if (PanelModel* panels = PanelModel::instance())
      panels->CreateAlertPanel("CLAN_RAID_MODE_NONE_ERROR_TITLE", "CLAN_RAID_MODE_NONE_ERROR_DESCRIPTION");
    return;
  }
  ServerAPI::RaidInitiate(
      tier, level, boostTickets,
      [callback = std::move(callback)](const ServerResponse& r) {
        ClanRaidModel* m = Model();
        if (m && r.IsSuccess && HasBody(r)) m->UpdateRaidInfoFromDict(&r.GetData());
        if (callback) callback(r);
      },
      this);
}

void ClanRaidController::RetireRaid() {
  ServerAPI::RaidRetire(
      [this](const ServerResponse& r) {
        ClanRaidModel* m = Model();
        if (m && r.IsSuccess && HasBody(r)) {
          // Listeners are told before the model takes in the reply, so during the signal it still
          // holds the earlier raid info.
          RaidRetiredDelegate.Invoke();
          m->UpdateRaidInfoFromDict(&r.GetData());
        } else {
          platform::LogWarning(kLog, "Failed to retire the raid: " + r.ErrorCode);
        }
      },
      this);
}

bool ClanRaidController::CheckRaidIdValid(int raidID, bool logError) const {
  const ClanRaidModel* model = Model();
  const bool valid = model && raidID == model->RaidID();
  if (!valid && logError) platform::LogWarning(kLog, "Invalid RaidID");
  return valid;
}

bool ClanRaidController::EnterDungeonOrShowError(bool isAlreadyInDungeon, const RaidDeckCards& deck) {
  ClanRaidModel* model = Model();
  if (!model || !model->CanPlayerAttack(false)) {
    CreatePlayerCannotAttackPanel(isAlreadyInDungeon);
    return false;
  }
  RaidFight::Starter()(*model->ClanRaidData, deck, -1);
  return true;
}

// The first match wins, so the order decides what the player sees: with no attacks left and a
// cooldown running, the answer is ERROR_RAID_NO_ATTACKS. An empty string means that the player can
// attack.
std::string ClanRaidController::CannotAttackReason() const {
  const ClanRaidModel* model = Model();
  if (model && model->CanPlayerAttack(false)) return "";
  const ClanModel* clans = ClanModel::instance();
  if (!(clans && clans->myClan)) return "ERROR_NOT_IN_CLAN";
  if (!model) return "ERROR_GENERIC";
  if (model->GetRaidState() != RaidState::Active) return "ERROR_RAID_NOT_ACTIVE";
  if (!model->IsParticipating) return "ERROR_RAID_NOT_PARTICIPATING";
  if (model->AttacksRemaining() < 1) return "ERROR_RAID_NO_ATTACKS";
  if (model->NextAttackTime > ZVTime::currentTimeUTC()) return "ERROR_RAID_ATTACK_COOLDOWN";
  // Reached when the model refuses the attack for a cause that none of the checks above names.
  return "ERROR_GENERIC";
}

void ClanRaidController::CreatePlayerCannotAttackPanel(bool showInDungeon) {
  const std::string reason = CannotAttackReason();
  if (reason.empty()) return;
  PanelModel* panels = PanelModel::instance();
  AlertPanelScript* alert = panels ? panels->CreateAlertPanel("ERROR", reason) : nullptr;
  // Without a panel the reason still goes to the log.
  if (!alert) {
    platform::LogWarning(kLog, reason);
    return;
  }
  if (showInDungeon) {
    if (const RaidFight* fight = RaidFight::Current()) fight->ShowPanelInFight(*alert->transform());
  }
}
