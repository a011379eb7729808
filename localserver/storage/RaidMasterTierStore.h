#pragma once
// The master tier's stored seasons, on the clans' session: the best level each clan completed
// in a season, whether a season was reckoned, and the ranks the reckoning gave.
#include <cstdint>
#include <string>
#include <vector>

class SqlSession;

namespace RaidMasterTierStore {

struct ClanResult {
  std::string clanCode;
  int64_t rank = 0;
  int64_t level = 0;
};

// Raises the clan's best level of the season to `level` (never lowers it).
void NoteProgress(SqlSession& s, int64_t season, const std::string& clan, int64_t level,
                  int64_t now);
// The clans of the season, best level first, the earlier of equal levels first.
std::vector<ClanResult> Standings(SqlSession& s, int64_t season);
// Marks the season reckoned; false when it was already.
bool MarkReckoned(SqlSession& s, int64_t season, int64_t now);
void PutResult(SqlSession& s, int64_t season, const ClanResult& result);
// The clan's result in a reckoned season; rank 0 without one.
ClanResult Result(SqlSession& s, int64_t season, const std::string& clan);

}  // namespace RaidMasterTierStore
