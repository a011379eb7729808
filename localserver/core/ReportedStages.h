#pragma once
// The stages players report, taken in through the stage bound at the server's time: the bound's
// rules as the documents set them, and the store's record of what each player is believed at.
// Apart from the bound itself, which the store holds as a value.
#include <cstdint>

#include "localserver/core/StageBound.h"

class DocumentStore;
struct PlayerRecord;
struct ServerContext;

// The bound's rules as the server variables of the documents set them.
StageBound ReadStageBound(DocumentStore& documents);

// A stage the player reports, taken in within the bound at the server's time; a report beyond
// the bound is clamped to it and logged, never refused. Returns the run's stage as now believed.
int64_t NoteReportedStage(ServerContext& context, const PlayerRecord& player, int64_t stage);

// The server's time in Unix seconds, with its fraction.
double NowSeconds(const ServerContext& context);
