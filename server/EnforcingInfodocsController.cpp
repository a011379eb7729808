/*
 * Schedules a forced restart when the server asks for newer documents than the last sync brought.
 * A server date passes through UpdateMinimumInfodocsDate and SetNextEnforcedUpdate, which draws
 * the moment of the restart, to CheckIfUpdateIsNeeded, which sets one timer for the warning and
 * one for the panel. The isRestartScheduled flag keeps later dates from moving a running schedule;
 * a return from the background clears it and schedules again.
 */
#include "server/EnforcingInfodocsController.h"

#include <charconv>
#include <random>

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Preferences.h"
#include "server/ServerVarsModel.h"

// Keeps its place after the variables and the test groups, and before the asset bundles; it reads
// no neighbour in its Awake.
SKYREND_SCENE_COMPONENT(
    PlayScene, SceneOrder::After("ServerVarsModel", "TestGroupModel").Before("AssetBundleModel"),
    EnforcingInfodocsController);

namespace {

constexpr const char* kLastSyncPreference = "infoDocLastSyncDate";
constexpr const char* kWarning = "CreateWarningNotification";
constexpr const char* kPanel = "CreateEnforcingPanel";

int DefaultRandomRange(int min, int max) {
  static std::mt19937 engine{std::random_device{}()};
  // The upper bound is exclusive, and an empty range gives min, since the distribution needs
  // ordered bounds.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(engine);
}

double SecondsUntil(const DateTime& when, const DateTime& now) {
  return (when - now).TotalSeconds();
}

}  // namespace

EnforcingInfodocsController::Hooks& EnforcingInfodocsController::hooks() { return Hooks::Get(); }

void EnforcingInfodocsController::Start() {
  // With no stored sync the date stays at its maximum, so no minimum date counts as newer.
  if (!platform::Preferences::HasKey(kLastSyncPreference)) return;
  std::string text = platform::Preferences::GetString(kLastSyncPreference);
  std::int64_t binary = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
  // The whole text must be a number: "12x" is refused although it begins with digits.
  if (ec != std::errc() || end != text.data() + text.size()) {
    platform::LogError("EnforcingInfodocsController",
                       "Unreadable infoDocLastSyncDate preference: " + text);
    return;
  }
  lastInfodocsUpdate = DateTime::FromBinary(binary) + ZVTime::serverOffset;
}

void EnforcingInfodocsController::UpdateMinimumInfodocsDate(const platform::Json& data) {
  if (isRestartScheduled || !data.is_object() || !data.contains("minimum_infodocs_date")) return;
  SetNextEnforcedUpdate(ZVTool::GetDateTimeFromDict("minimum_infodocs_date", data));
}

void EnforcingInfodocsController::SetNextEnforcedUpdate(DateTime minInfodocs) {
  // The minimum date stands for no requirement.
  if (minInfodocs == DateTime::MinValue) return;
  minimumInfodocsDate = minInfodocs;
  auto& random = hooks().randomRange;
  int hidden = (random ? random : DefaultRandomRange)(
      ServerVarsModel::updateInfodocsHiddenResetDurationMin * 60,
      ServerVarsModel::updateInfodocsHiddenResetDurationMax * 60);
  // For a minimum date of 12:00, a draw of 90 s and a forced duration of 10 minutes, the panel
  // comes at 12:11:30 and the warning at 12:01:30.
  nextForcedInfodocsUpdate =
      minInfodocs.AddSeconds(hidden).AddMinutes(ServerVarsModel::updateInfodocsForcedResetDuration);
  CheckIfUpdateIsNeeded();
}

void EnforcingInfodocsController::CheckIfUpdateIsNeeded() {
  if (isRestartScheduled || !(lastInfodocsUpdate < minimumInfodocsDate)) return;
  CancelInvoke(kWarning);
  CancelInvoke(kPanel);
  isRestartScheduled = true;
  DateTime now = ZVTime::currentTimeUTC();
  // The moment has already passed, so the panel opens at once without a warning.
  if (nextForcedInfodocsUpdate < now) {
    CreateEnforcingPanel();
    return;
  }
  DateTime warningAt =
      nextForcedInfodocsUpdate.AddMinutes(-ServerVarsModel::updateInfodocsForcedResetDuration);
  // The warning is due but the panel is not: it shows now and counts down the time that remains.
  if (!(warningAt > now)) {
    CreateWarningNotification();
  } else {
    Invoke(kWarning, static_cast<float>(SecondsUntil(warningAt, now)),
           [this] { CreateWarningNotification(); });
  }
  double untilPanel = SecondsUntil(nextForcedInfodocsUpdate, now);
  platform::LogInfo(
      "EnforcingInfodocsController",
      ZVTool::Format("[EnforcingInfodocsController] Next enforced Update in {0}", untilPanel));
  Invoke(kPanel, static_cast<float>(untilPanel), [this] { CreateEnforcingPanel(); });
}

void EnforcingInfodocsController::CreateWarningNotification() {
  // Removes the earlier countdown, so a new schedule does not leave two on screen.
  if (platform::GameObject* shown = currentNotification.Get()) platform::GameObject::Destroy(shown);
  currentNotification.Reset();
  DateTime now = ZVTime::currentTimeUTC();
  if (!(nextForcedInfodocsUpdate > now)) return;
  currentNotification = hooks().showNotificationCountdown(
      "ENFORCE_INFODOC_NOTIFICATION", SecondsUntil(nextForcedInfodocsUpdate, now));
}

void EnforcingInfodocsController::CreateEnforcingPanel() {
  hooks().createEnforcingInfodocWarning();
}

void EnforcingInfodocsController::OnApplicationPause(bool paused) {
  platform::Time::SetTimeScale(1.0f);
  if (paused) return;
  // Back from the background: schedule again from the stored moment, with no new draw.
  isRestartScheduled = false;
  // Cancels the old timers before setting new ones, or opens the panel if its moment passed
  // meanwhile.
  CheckIfUpdateIsNeeded();
}

void EnforcingInfodocsController::OnDestroy() {
  // Both timers call back into this object.
  CancelInvoke(kWarning);
  CancelInvoke(kPanel);
}
