/*
 * Keeps the running session's start record in one static pointer and the last stored stage in the
 * preferences, under one key per game mode. StartSession copies that stage into the new record,
 * and without a stored one the record keeps its default stage.
 */
#include "telemetry/datawarehouse/SessionModel.h"

#include "foundation/GameFacts.h"
#include "platform/io/Preferences.h"

std::shared_ptr<SessionStartDataWarehouseEvent> SessionModel::CurrentSessionStartEvent;

namespace {

const char* StageKey() {
  return GameFacts::Get().isInChallengeMode() ? SessionModel::CURRENT_STAGE_CT_PLAYER_PREF_KEY
                                              : SessionModel::CURRENT_STAGE_PLAYER_PREF_KEY;
}

}  // namespace

const std::string& SessionModel::CurrentSessionId() {
  static const std::string none;
  return CurrentSessionStartEvent ? CurrentSessionStartEvent->SessionId : none;
}

void SessionModel::StartSession() {
  auto start = std::make_shared<SessionStartDataWarehouseEvent>();
  if (platform::Preferences::HasKey(StageKey())) {
    start->CurrentStage = platform::Preferences::GetInt(StageKey(), 0);
  }
  CurrentSessionStartEvent = std::move(start);
}

void SessionModel::SetStagePlayerPref(int stage) {
  platform::Preferences::SetInt(StageKey(), stage);
  platform::Preferences::SaveSoon();
}

int SessionModel::GetCurrentStagePlayerPref() {
  if (!platform::Preferences::HasKey(StageKey())) return -1;
  return platform::Preferences::GetInt(StageKey(), -1);
}

// Picks the key by its argument, not by the current mode as StageKey does, so one mode's stage can
// be cleared while the other is being played.
void SessionModel::ClearStagePlayerPref(bool clearCT) {
  const char* key = clearCT ? CURRENT_STAGE_CT_PLAYER_PREF_KEY : CURRENT_STAGE_PLAYER_PREF_KEY;
  if (platform::Preferences::HasKey(key)) platform::Preferences::DeleteKey(key);
}

void SessionModel::ResetForTests() { CurrentSessionStartEvent.reset(); }
