// The egg timers and collections of the pet model.
#include <algorithm>
#include <cmath>

#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "pets/PetModel.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "rewards/RewardHooks.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerAPI.h"
#include "server/ServerErrorCode.h"
#include "server/api/PetsAPI.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"

namespace {

// Ripens three kinds of eggs (regular, ad and endgame) against the UTC clock and trades them for
// pets through the server. CheckTimer runs every second and turns elapsed periods into eggs,
// moving each kind's start time along. A collection goes from a Collect method to the server, then
// to its callback, which parses the reply, resets count and start time, and hands the granted
// levels to ApplyEggGrants. All four collections share one in-flight flag, so they never overlap,
// and each reply is matched against the generation in which it was requested.
constexpr const char* kLog = "pets";
// The shortest egg period: a server value of 0 or below would ripen eggs endlessly.
constexpr float kMinEggHours = 1.0f / 60.0f;

DateTime Now() {
  return ZVTime::currentTimeUTC();
}

// Zero is the neutral value for the additive bonuses read here, so without a bonus model the
// server values stand alone.
float BonusFloat(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<float>(bonuses->GetBonus(type)) : 0.0f;
}

}  // namespace

void PetModel::SetNumberOfEggs(int value) {
  eggsNum_ = std::max(0, value);
  NumberOfEggsChangedDelegate.Invoke();
}

void PetModel::SetNumberOfAdEggs(int value) {
  adEggsNum_ = std::max(0, value);
  NumberOfAdEggsChangedDelegate.Invoke();
}

void PetModel::SetNumberOfEndgameEggs(int value) {
  value = std::max(0, value);
  // CheckTimer calls this setter every second, so an unchanged count must not raise the event. The
  // two setters above raise theirs on every call.
  if (value == endgameEggsNum_) return;
  endgameEggsNum_ = value;
  NumberOfEndgameEggsChangedDelegate.Invoke();
}

float PetModel::HoursToCollectEgg() const {
  const float hours =
      ServerVarsModel::hoursToCollectEgg + BonusFloat(BonusType::HoursToCollectPetEggsAdditive);
  // The bonus is added in hours, so a negative one shortens the wait, but never below one minute.
  // A NaN or infinite sum also falls back to that minute; otherwise the loops in CheckTimer would
  // compare and step by a meaningless period.
  return std::isfinite(hours) ? std::max(kMinEggHours, hours) : kMinEggHours;
}

float PetModel::HoursToCollectEndgameEgg() const {
  const float hours = ServerVarsModel::hoursToCollectEndgameEgg;
  return std::isfinite(hours) ? std::max(kMinEggHours, hours) : kMinEggHours;
}

int PetModel::GetMaxPetEggs() const {
  // The cast drops the fraction of the bonus: a server value of 4 with a bonus of 1.9 gives 5.
  return ServerVarsModel::maxPetEggs + static_cast<int>(BonusFloat(BonusType::MaxPetEggsAdditive));
}

int PetModel::GetMaxAdPetEggs() const {
  return ServerVarsModel::RewardedVideoAdEggsPerDay;
}

int PetModel::GetMaxEndgamePetEggs() const {
  return ServerVarsModel::maxEndgamePetEggs;
}

TimeSpan PetModel::GetTimeLeftForNextEgg() const {
  // With a period of 4 hours and a start 1 hour ago, 3 hours are left. The result turns negative
  // while the eggs are at their maximum, because CheckTimer then stops moving the start, so a
  // display has to expect values below zero.
  return TimeSpan::FromHours(HoursToCollectEgg()) - (Now() - lastEggCollectionTime);
}

TimeSpan PetModel::GetTimeLeftForNextEndgameEgg() const {
  return TimeSpan::FromHours(HoursToCollectEndgameEgg()) - (Now() - lastEndgameEggCollectionTime);
}

void PetModel::StartGivingPets() {
  // Runs its body once: a second call would wipe the counts and restart the periods. Regular and
  // endgame eggs start at zero and must ripen, while ad eggs start with the full daily allowance.
  if (eggTimerStarted) return;
  eggTimerStarted = true;
  SetNumberOfEggs(0);
  SetNumberOfAdEggs(ServerVarsModel::RewardedVideoAdEggsPerDay);
  SetNumberOfEndgameEggs(0);
  lastEggCollectionTime = lastAdEggCollectionTime = lastEndgameEggCollectionTime = Now();
  RefreshCurrentDamage();
  StartCheckTimer();
}

void PetModel::StartCheckTimer() {
  // Cancelling first keeps a single timer however often this is called.
  CancelInvoke("CheckTimer");
  InvokeRepeating("CheckTimer", 0, 1, [this] { CheckTimer(); });
}

void PetModel::CheckTimer() {
  const DateTime now = Now();
  // MaxValue marks a kind whose clock is not running, here and in the two blocks below.
  if (lastEggCollectionTime != DateTime::MaxValue) {
    const float h = HoursToCollectEgg();
    // The start moves by whole periods and not to the present, so the remainder counts towards the
    // next egg. With a period of 4 hours, a start 9 hours ago and no eggs, two eggs are added and
    // the start ends up 1 hour ago.
    while (h < (now - lastEggCollectionTime).TotalHours() && eggsNum_ < GetMaxPetEggs()) {
      lastEggCollectionTime = lastEggCollectionTime.AddHours(h);
      SetNumberOfEggs(eggsNum_ + 1);
    }
  }
  if (lastEndgameEggCollectionTime != DateTime::MaxValue) {
    const float h = HoursToCollectEndgameEgg();
    // Counts in a local, so several ripened eggs raise the changed event once and not once for
    // each egg.
    int count = endgameEggsNum_;
    while (h < (now - lastEndgameEggCollectionTime).TotalHours() &&
           count < GetMaxEndgamePetEggs()) {
      lastEndgameEggCollectionTime = lastEndgameEggCollectionTime.AddHours(h);
      ++count;
    }
    SetNumberOfEndgameEggs(count);
  }
  // The allowance refills at the UTC midnight after the last ad collection: one made at 23:50 is
  // refilled just after 00:00. Setting the start to MaxValue then disarms the check until the next
  // ad collection stores a time again, so the refill happens once.
  if (lastAdEggCollectionTime != DateTime::MaxValue &&
      now > lastAdEggCollectionTime.Date().AddDays(1)) {
    SetNumberOfAdEggs(ServerVarsModel::RewardedVideoAdEggsPerDay);
    lastAdEggCollectionTime = DateTime::MaxValue;
  }
}

// Works out how many eggs ripened since the start and moves the start past them. Elapsed time is
// measured from the saved original, because the start itself changes in the loop. With 9 hours
// gone, a period of 4 and a cap of 3, the count is 2 and the start moves 8 hours. A cap of zero or
// less gives no eggs and leaves the start alone.
int PetModel::RecountEggs(DateTime& start, float hours, int cap) {
  const DateTime now = Now();
  const DateTime from = start;
  int count = 0;
  for (int i = 1; i <= cap; ++i) {
    if ((now - from).TotalHours() < static_cast<double>(i) * hours) break;
    start = start.AddHours(hours);
    ++count;
  }
  return count;
}

void PetModel::RefreshVIPMaxEggs(bool extraSlotsUnlocked) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  if (extraSlotsUnlocked) {
    // The extra slots are stored under a fixed key, and the other branch removes them by the same
    // key, so both must keep using it.
    bonuses->ModifyBonus(BonusType::MaxPetEggsAdditive,
                         ZVDouble(ServerVarsModel::vipStatusMaxPetEggsAdditive),
                         VIP_MAX_EGG_ADDITIVE_BONUS_MOD, true);
  } else {
    bonuses->RemoveBonus(VIP_MAX_EGG_ADDITIVE_BONUS_MOD, true);
  }
}

void PetModel::OnEndgameSeasonJoined(const DateTime& seasonStart) {
  const float h = HoursToCollectEndgameEgg();
  // A season joined late is credited with the periods already gone. With 50 hours since its start,
  // a period of 12 and a cap of 3, four full periods are cut to 3 eggs and the egg clock stands at
  // 36 hours into the season. A start in the future gives zero.
  const double periods = std::max(0.0, (Now() - seasonStart).TotalHours() / h);
  // The cap is applied before the cast, so a very long elapsed time cannot overflow the int.
  const int n = static_cast<int>(std::min<double>(std::floor(periods), GetMaxEndgamePetEggs()));
  SetNumberOfEndgameEggs(n);
  lastEndgameEggCollectionTime = seasonStart.AddHours(static_cast<double>(h) * n);
}

// ---- collections ----

void PetModel::ShowToast(const std::string& textId) {
  if (NotificationModel* notes = NotificationModel::instance()) notes->ShowNotification(textId, 5);
}

void PetModel::ShowAlert(const std::string& textId) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", textId);
}

// The server refuses an endgame collection when the player takes part in no running season: it
// holds no endgame eggs for the player, so neither does the device.
bool PetModel::TakeEndgameRefusal(const ServerResponse& reply) {
  // Claims just the conflict reply and returns true for it. Other failures return false and are
  // left to the caller's general check, so callers must ask here first, or the player would see
  // the connection message instead.
  if (reply.IsSuccess || reply.ErrorCode != ServerErrorCode::Conflict) return false;
  platform::LogWarning(kLog, "The server holds no season for endgame eggs.");
  SetNumberOfEndgameEggs(0);
  ShowAlert("ERROR_COLLECTING_EGGS_NOT_IN_SEASON");
  return true;
}

void PetModel::CollectPets() {
  if (eggsNum_ <= 0) {
    platform::LogWarning(kLog, "Can't collect pet. No eggs");
    return;
  }
  // A request made while another collection is waiting is dropped silently. The flag covers all
  // kinds, not only this one.
  if (collectionInFlight_) return;
  collectionInFlight_ = true;
  // The generation is captured by value, so a reply that arrives after generation_ has changed is
  // ignored and cannot alter the newer state. Such a reply does not clear the in-flight flag
  // either, so code that changes the generation has to reset the flag itself.
  const int generation = generation_;
  ServerAPI::PetReward(
      [this, generation](const ServerResponse& reply) {
        if (generation != generation_) return;
        CollectRegularPetsCallback(reply);
      },
      this);
}

void PetModel::CollectAdPets() {
  if (adEggsNum_ <= 0) {
    platform::LogWarning(kLog, "Can't collect ad pet. No eggs");
    return;
  }
  if (collectionInFlight_) return;
  collectionInFlight_ = true;
  const int generation = generation_;
  ServerAPI::PetAdReward(
      [this, generation](const ServerResponse& reply) {
        if (generation != generation_) return;
        CollectAdPetsCallback(reply);
      },
      this);
}

void PetModel::CollectEndgamePets() {
  const bool inSeason = GameFacts::Get().isInEndgame();
  if (!inSeason || endgameEggsNum_ <= 0) {
    // Both conditions are tested separately, so a player outside a season who also has no eggs
    // gets both alerts.
    if (!inSeason) {
      platform::LogWarning(kLog, "Trying to collect endgame eggs when not in season.");
      ShowAlert("ERROR_COLLECTING_EGGS_NOT_IN_SEASON");
    }
    if (endgameEggsNum_ <= 0) {
      platform::LogWarning(kLog, "Can't collect end game pets. No endgame eggs.");
      ShowAlert("ERROR_NO_SEASON_EGGS_TO_COLLECT");
    }
    return;
  }
  if (collectionInFlight_) return;
  collectionInFlight_ = true;
  const int generation = generation_;
  ServerAPI::PetEndgameReward(
      [this, generation](const ServerResponse& reply) {
        if (generation != generation_) return;
        CollectEndgamePetsCallback(reply);
      },
      this);
}

void PetModel::CollectRegularAndEndgamePets() {
  const bool inSeason = GameFacts::Get().isInEndgame();
  // The combined request needs a season and at least one egg of each kind. With just one kind
  // ready, the single collections have to be used.
  if (!inSeason || eggsNum_ <= 0 || endgameEggsNum_ <= 0) {
    if (!inSeason) {
      platform::LogWarning(kLog, "Trying to collect endgame eggs when not in season.");
      ShowAlert("ERROR_COLLECTING_EGGS_NOT_IN_SEASON");
    }
    if (eggsNum_ <= 0) {
      platform::LogWarning(kLog, "Can't collect pet. No eggs");
      ShowAlert("ERROR_NO_EGGS_TO_COLLECT");
    }
    if (endgameEggsNum_ <= 0) {
      platform::LogWarning(kLog, "Can't collect end game pets. No endgame eggs.");
      ShowAlert("ERROR_NO_SEASON_EGGS_TO_COLLECT");
    }
    return;
  }
  if (collectionInFlight_) return;
  collectionInFlight_ = true;
  const int generation = generation_;
  ServerAPI::PetRegularAndEndgameReward(
      [this, generation](const ServerResponse& reply) {
        if (generation != generation_) return;
        CollectRegularAndEndgamePetsCallback(reply);
      },
      this);
}

// Appends the usable pets of a reward list to grants. An element that is not an object is passed
// over when skipBad is set; otherwise it ends the parse with false, and the pets appended before
// it remain in the list.
bool PetModel::ParseRewardList(const platform::Json& list, bool skipBad,
                               std::vector<std::pair<PetID, int>>& grants) {
  for (const platform::Json& element : list) {
    if (!element.is_object()) {
      platform::LogError(kLog, "An element of reward was null!");
      if (skipBad) continue;
      return false;
    }
    const PetID id = ZVTool::GetValueOrDefault<PetID>("id", element, PetID::None);
    const int levels = ZVTool::GetValueOrDefault<int>("level", element, 0);
    platform::LogInfo(kLog, "Received from server pet: " + std::string(EnumName(id)) +
                                " (lvl:" + std::to_string(levels) + ")");
    // A missing or unknown id, a level below 1 or a pet absent from the catalogue is left out
    // without failing the list.
    if (id == PetID::None || levels <= 0 || !FindPetInfo(id)) continue;
    grants.emplace_back(id, levels);
  }
  return true;
}

bool PetModel::ParseResponseAndUpdateRegularPet(const platform::Json& part,
                                                std::vector<std::pair<PetID, int>>& grants) {
  // A reply without the field counts as not collected.
  if (!ZVTool::GetValueOrDefault<bool>("did_collect", part, false)) {
    platform::LogError(kLog, "Did not collect pet from server");
    ShowToast("ERROR_PROCESSING_REQUEST");
    return false;
  }
  const DateTime last =
      ZVTool::GetValueOrDefault<DateTime>("last_collected", part, DateTime::MinValue);
  // The server's time restarts the egg period. It is taken before the reward is checked, and when
  // it is missing the device's own start stays.
  if (part.contains("last_collected") && last != DateTime::MinValue) lastEggCollectionTime = last;
  if (!part.contains("reward") || !part["reward"].is_array()) {
    platform::LogError(kLog, "Reward from collect pet was null!");
    ShowToast("ERROR_PROCESSING_REQUEST");
    return false;
  }
  // Eggs are cleared only once the reward is known to be a list; the failures above leave the
  // count as it was.
  SetNumberOfEggs(0);
  ParseRewardList(part["reward"], false, grants);
  return true;
}

bool PetModel::ParseResponseAndUpdateEndgamePet(const platform::Json& part,
                                                std::vector<std::pair<PetID, int>>& grants) {
  if (!ZVTool::GetValueOrDefault<bool>("did_collect", part, false)) {
    platform::LogError(kLog, "Did not collect endgame pet from server");
    ShowToast("ERROR_PROCESSING_REQUEST");
    return false;
  }
  const DateTime last =
      ZVTool::GetValueOrDefault<DateTime>("last_collected", part, DateTime::MinValue);
  // Follows the same order as the regular part: time first, then the reward check, then the count.
  if (part.contains("last_collected") && last != DateTime::MinValue) {
    lastEndgameEggCollectionTime = last;
  }
  if (!part.contains("reward") || !part["reward"].is_array()) {
    platform::LogError(kLog, "Reward from CollectEndgamePet was null!");
    ShowToast("ERROR_PROCESSING_REQUEST");
    return false;
  }
  SetNumberOfEndgameEggs(0);
  ParseRewardList(part["reward"], false, grants);
  return true;
}

void PetModel::ApplyEggGrants(const std::vector<std::pair<PetID, int>>& grants) {
  // The levels are the server's already: they are applied (and saved) now, and the reveal only
  // shows them, so a skipped or interrupted animation loses nothing.
  RewardAnimationInfoList records;
  for (const auto& [id, levels] : grants) {
    // Must be read before AddPetLevels, since the levels added there can unlock the pet and the
    // reveal would no longer show it as new. In challenge mode no pet is marked as a first unlock.
    const bool firstUnlock = !IsPetUnlocked(id) && !GameFacts::Get().isInChallengeMode();
    AddPetLevels(id, levels);
    records.push_back(std::make_shared<PetRewardAnimationInfo>(std::string(EnumName(id)), levels,
                                                               true, firstUnlock, nullptr));
  }
  if (!grants.empty()) {
    // Counts collections and not pets or eggs: a reply granting three pets adds one.
    ++eggsOpened;
    EggsHatchedDelegate.Invoke(grants);
  }
  if (!records.empty()) RewardHooks::Get().queueMultiRewardAnimation(std::move(records), "", {});
}

void PetModel::CollectRegularPetsCallback(const ServerResponse& reply) {
  // Cleared before any early return, so a failed request does not block the next collection.
  collectionInFlight_ = false;
  if (!reply.IsSuccess) {
    ShowToast("INTERNET_REQUIRED");
    return;
  }
  std::vector<std::pair<PetID, int>> grants;
  ParseResponseAndUpdateRegularPet(reply.data, grants);
  // After a failed parse the list is empty, and ApplyEggGrants then changes nothing and queues no
  // reveal.
  ApplyEggGrants(grants);
  if (EnforcingInfodocsController* docs = EnforcingInfodocsController::instance()) {
    docs->UpdateMinimumInfodocsDate(reply.data);
  }
}

void PetModel::CollectEndgamePetsCallback(const ServerResponse& reply) {
  collectionInFlight_ = false;
  if (TakeEndgameRefusal(reply)) return;
  if (!reply.IsSuccess) {
    ShowToast("INTERNET_REQUIRED");
    return;
  }
  std::vector<std::pair<PetID, int>> grants;
  ParseResponseAndUpdateEndgamePet(reply.data, grants);
  ApplyEggGrants(grants);
  if (EnforcingInfodocsController* docs = EnforcingInfodocsController::instance()) {
    docs->UpdateMinimumInfodocsDate(reply.data);
  }
}

void PetModel::CollectRegularAndEndgamePetsCallback(const ServerResponse& reply) {
  collectionInFlight_ = false;
  if (TakeEndgameRefusal(reply)) return;
  if (!reply.IsSuccess) {
    ShowToast("INTERNET_REQUIRED");
    return;
  }
  std::vector<std::pair<PetID, int>> grants;
  // The two parts are parsed independently, so a failure in one does not lose the pets of the
  // other.
  if (reply.data.contains("main_game_pets") && reply.data["main_game_pets"].is_object()) {
    std::vector<std::pair<PetID, int>> part;
    if (ParseResponseAndUpdateRegularPet(reply.data["main_game_pets"], part)) {
      grants.insert(grants.end(), part.begin(), part.end());
    }
  }
  if (reply.data.contains("seasonal_pets") && reply.data["seasonal_pets"].is_object()) {
    std::vector<std::pair<PetID, int>> part;
    if (ParseResponseAndUpdateEndgamePet(reply.data["seasonal_pets"], part)) {
      grants.insert(grants.end(), part.begin(), part.end());
    }
  }
  // Both parts go in as one list: two regular pets and one seasonal pet make a single reveal of
  // three, and eggsOpened rises by one.
  ApplyEggGrants(grants);
  if (EnforcingInfodocsController* docs = EnforcingInfodocsController::instance()) {
    docs->UpdateMinimumInfodocsDate(reply.data);
  }
}

void PetModel::CollectAdPetsCallback(const ServerResponse& reply) {
  collectionInFlight_ = false;
  if (!reply.IsSuccess) {
    ShowToast("INTERNET_REQUIRED");
    return;
  }
  const platform::Json& data = reply.data;
  std::vector<std::pair<PetID, int>> grants;
  if (!ZVTool::GetValueOrDefault<bool>("did_collect", data, false)) {
    platform::LogError(kLog, "Did not collect pet from server");
    ShowToast("ERROR_PROCESSING_REQUEST");
  } else {
    // Rearms the daily refill in CheckTimer, which stays off while this holds MaxValue.
    lastAdEggCollectionTime = Now();
    if (data.contains("reward") && data["reward"].is_array()) {
      // An ad collection uses up one egg, from 3 to 2 for example, whereas the other kinds are
      // emptied at once.
      SetNumberOfAdEggs(adEggsNum_ - 1);
      ParseRewardList(data["reward"], true, grants);
    } else {
      platform::LogError(kLog, "Reward from CollectAdPet was null!");
      ShowToast("ERROR_PROCESSING_REQUEST");
    }
  }
  ApplyEggGrants(grants);
  if (EnforcingInfodocsController* docs = EnforcingInfodocsController::instance()) {
    docs->UpdateMinimumInfodocsDate(data);
  }
}
