#pragma once
// The report button of a player's info panel: a confirmation, then the report to the server.
#include <functional>
#include <string>

// Asks the player to confirm and sends the report; `onReported` runs once the server holds it
// (one it had before counts too). The caller guards its own lifetime inside `onReported`.
void ConfirmAndReportPlayer(const std::string& playerId, std::function<void()> onReported);
