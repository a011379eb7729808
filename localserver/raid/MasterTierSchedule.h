#pragma once
// The master tier's seasons on the server's own schedule: fixed lengths from a first start
// (server variables raidMasterTierFirstSeasonStart, raidMasterTierSeasonDays), and the tier the
// master-tier ladder names. Shared by the season endpoints and the clan raids, which note a
// master-tier level in the season it was beaten and open the tier only while a season runs.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/economy/PlayerCurrencies.h"

namespace MasterTierSchedule {

struct Season {
  int64_t number = 0;  // 0: none
  int64_t start = 0, end = 0;
};

struct Schedule {
  int64_t first = 0, length = 0;

  static Schedule Of(ServerContext& context) {
    // The first season starts on 2026-01-05 00:00 UTC and each lasts four weeks by default.
    Schedule s;
    s.first = static_cast<int64_t>(
        PlayerCurrencies::ServerVar(context.documents, "raidMasterTierFirstSeasonStart", 1767571200));
    s.length = std::max<int64_t>(
        86400,
        static_cast<int64_t>(PlayerCurrencies::ServerVar(context.documents, "raidMasterTierSeasonDays", 28)) *
            86400);
    return s;
  }
  Season Numbered(int64_t n) const {
    if (n < 1) return {};
    return {n, first + (n - 1) * length, first + n * length};
  }
  // The season running at `now`; none before the first.
  Season At(int64_t now) const {
    if (now < first) return {};
    return Numbered((now - first) / length + 1);
  }
  Season Next(int64_t now) const { return now < first ? Numbered(1) : Numbered(At(now).number + 1); }
};

// The cards a season boosts and by how many levels, the same for every server: a stride through
// the card list.
inline std::vector<std::pair<std::string, int>> BoostedCards(ServerContext& context, int64_t season) {
  constexpr std::size_t kBoostedCards = 3;
  std::vector<std::pair<std::string, int>> out;
  std::shared_ptr<const InfoDoc> doc = context.documents.Table("RaidSkillInfo");
  if (!doc || season < 1) return out;
  std::vector<std::string> cards;
  for (int r = 0; r < doc->GetRowCount(); ++r) {
    const std::string id = doc->GetCellString(r, "CardID", false);
    if (!id.empty() && id != "None") cards.push_back(id);
  }
  const std::size_t count = std::min(kBoostedCards, cards.size());
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t index = (static_cast<std::size_t>(season) * 7 + k * 11) % cards.size();
    out.emplace_back(cards[index], static_cast<int>(k % 3) + 1);
  }
  return out;
}

// The tier of the master-tier ladder: the first row's; -1 without one.
inline int64_t MasterTier(ServerContext& context) {
  std::shared_ptr<const InfoDoc> doc = context.documents.Table("RaidMasterTierLevelInfo");
  if (!doc || doc->GetRowCount() == 0) return -1;
  return doc->TryGetCellOrDefault<int>(0, "TierID", -1, false);
}

}  // namespace MasterTierSchedule
