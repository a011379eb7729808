#pragma once
// The analytics session: the start record of the session running now, whose id every record
// and every request carries, and the stage kept in the preferences for the next start.
#include <memory>
#include <string>

#include "telemetry/datawarehouse/DataWarehouseEvent.h"

class SessionModel {
 public:
  static constexpr const char* CURRENT_STAGE_PLAYER_PREF_KEY = "SessionModel.CurrentStage";
  static constexpr const char* CURRENT_STAGE_CT_PLAYER_PREF_KEY =
      "SessionModel.CurrentStageChallengeTournament";

  static std::shared_ptr<SessionStartDataWarehouseEvent> CurrentSessionStartEvent;
  // Empty without a session; valid until the next session starts.
  static const std::string& CurrentSessionId();

  static void StartSession();
  static void SetStagePlayerPref(int stage);
  // -1 when none is stored.
  static int GetCurrentStagePlayerPref();
  static void ClearStagePlayerPref(bool clearCT);
  // No session (tests).
  static void ResetForTests();
};
