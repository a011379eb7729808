#pragma once
// How far a player can have come since the server last accepted a stage from them: the fastest
// the battle's rules let a stage advance while playing, over the time passed, and for an absence
// long enough to earn sneaks, the cap of the offline walk. The stages a client reports (the
// current-stage header, a prestige's or a collection's stage) are believed up to that bound and
// no further.
#include <cstdint>
#include <string>

class DocumentStore;
struct PlayerRecord;
struct ServerContext;

struct StageBound {
  // The fastest active progress: one blow each `spawnInvulnerabilityDuration` seconds (no
  // monster can be hit sooner after its spawn), each carrying the battle over at most the
  // stages a stage-skip boss skips plus its own.
  double stagesPerSecond = 51.0 / 0.3;
  // "stageReportMargin": how much faster than that a report may still be believed.
  double margin = 1.5;
  // The offline walk: from `offlineAfterSeconds` of absence on it may reach its cap,
  // `offlineFraction` of the way from the run's start stage to the highest prestige stage.
  double offlineFraction = 0.994;
  double offlineAfterSeconds = 600;
  int64_t maxStage = 1000000;

  // The rules as the server variables of the documents set them.
  static StageBound FromDocuments(DocumentStore& documents);

  // The highest stage a report may be believed at, `seconds` after `accepted` was accepted.
  int64_t Limit(int64_t accepted, double seconds, int64_t highestPrestigeStage,
                int64_t startStage) const;
};

// Unix seconds of the invariant "MM/dd/yyyy HH:mm:ss" text the server writes; none when it does
// not read.
bool ParseInvariantTime(const std::string& text, double& unixSeconds);

// A stage the player reports, taken in within the bound at the server's time; a report beyond
// the bound is clamped to it and logged, never refused. Returns the run's stage as now believed.
int64_t NoteReportedStage(ServerContext& context, const PlayerRecord& player, int64_t stage);

// The server's time in Unix seconds, with its fraction.
double NowSeconds(const ServerContext& context);
