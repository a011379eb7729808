/*
 * Turns four info documents into one table of cards, XP rewards and research, and keeps each
 * player's cards, raid XP and research tree in SQL rows. The parsed table is shared and read-only,
 * while the player functions work on the session they are given and leave locking and the
 * transaction to the caller. Cards is the entry point for a player's state: besides reading, it
 * creates the first rows and converts older ones, so it needs a session that may write. Changes to
 * a card follow a read, modify and PutCard pattern, whereas raid XP is added inside the database.
 * The raid level is not stored but worked out from the XP, a cost document and the research tree.
 */
#include "localserver/raid/RaidCardServer.h"

#include <charconv>
#include <vector>

#include "data/InfoDocs.h"
#include "formulas/RaidDamageBound.h"
#include "localserver/storage/ClanTables.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerContext.h"
#include "localserver/storage/StoreDatabase.h"

namespace RaidCardServer {

namespace {

using Json = platform::Json;

constexpr const char* kStarterCards[] = {"MoonBeam", "BurningAttack", "RazorWind"};

// ParseDocuments reads the texts by position, so this order must match its indexes 0 to 3.
const std::string kDocumentNames[] = {"RaidSkillCardCostInfo", "RaidSkillInfo",
                                      "RaidCardLevelRewardInfo", "RaidResearchInfo"};

// A document without text gives nothing, and the part of the result built from it stays empty.
std::optional<InfoDoc> Document(const DocumentStore::Text& text, const std::string& name) {
  if (!text) return std::nullopt;
  return InfoDocs::ParseInfoDoc(name, *text);
}

// Each comma-separated part that is a whole number, as the client reads the cell.
std::vector<int> Required(const std::string& cell) {
  // For "1, +2,none,3x" the result is 1 and 2: the blank and the plus are stripped, "none" does
  // not parse, and "3x" leaves a character unread.
  std::vector<int> ids;
  size_t start = 0;
  // The test includes the end itself, so an empty cell or a trailing comma yields one last empty
  // part, which is dropped. With no comma left, the part runs to the end and start moves past it,
  // which ends the loop.
  while (start <= cell.size()) {
    const size_t comma = std::min(cell.find(',', start), cell.size());
    std::string part = cell.substr(start, comma - start);
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    while (!part.empty() && part.back() == ' ') part.pop_back();
    // std::from_chars accepts a minus sign but no plus, so a leading plus has to go first.
    if (!part.empty() && part.front() == '+') part.erase(part.begin());
    int id = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
    if (!part.empty() && ec == std::errc() && ptr == part.data() + part.size()) ids.push_back(id);
    start = comma + 1;
  }
  return ids;
}

}  // namespace

namespace {

// The costs are read first because each card row copies its share of them and is dropped when they
// do not reach its maximum level.
Documents ParseDocuments(std::span<const DocumentStore::Text> texts) {
  Documents out;
  std::vector<int> costs;
  if (std::optional<InfoDoc> doc = Document(texts[0], kDocumentNames[0])) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      // Costs are stored by position, with level 1 at index 0, so reading stops at the first gap.
      // Levels 1, 2, 4 give two costs, and a card with a MaxLevel of 3 or more is then left out.
      if (doc->TryGetCellOrDefault<int>(r, "Level", 0, false) != r + 1) break;
      costs.push_back(doc->TryGetCellOrDefault<int>(r, "Cost", 0, false));
    }
  }
  if (std::optional<InfoDoc> doc = Document(texts[1], kDocumentNames[1])) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      const std::string id = doc->GetCellString(r, "CardID", false);
      const int maxLevel = doc->TryGetCellOrDefault<int>(r, "MaxLevel", 0, false);
      // A missing IsActive cell counts as active.
      if (id.empty() || id == "None" || !doc->TryGetCellOrDefault<bool>(r, "IsActive", true, false))
        continue;
      if (maxLevel < 1 || maxLevel > static_cast<int>(costs.size())) continue;
      // The values follow the order in which CardRow declares its fields, so a field added or
      // moved there must be matched here.
      CardRow row{maxLevel, RaidCardFormulas::Costs(costs.begin(), costs.begin() + maxLevel), {}, 1, {}, 0, 1};
      row.category = doc->GetCellString(r, "Category", false);
      row.maxStacks = doc->TryGetCellOrDefault<int>(r, "MaxStacks", 1, false);
      // Every level gets an entry, 0 where the cell is missing, so the amount of a level always
      // sits at index level - 1.
      for (int level = 1; level <= maxLevel; ++level) {
        std::string column = "A";
        column += std::to_string(level);
        row.amountsA.push_back(doc->TryGetCellOrDefault<double>(r, column, 0.0, false));
      }
      std::vector<std::string> types;
      std::vector<RaidDamageBound::RowBonus> own;
      // Room for all four slots up front keeps the strings from moving as the vector grows, so
      // anything in own that refers to them stays valid.
      types.reserve(4);
      for (const char* slot : {"C", "D", "E", "F"}) {
        types.push_back(doc->GetCellString(r, std::string("BonusType") + slot, false));
        own.push_back({types.back(), doc->TryGetCellOrDefault<double>(r, std::string("BonusAmount") + slot, 0.0, false)});
        // Summed, so charges given in more than one slot add up.
        if (types.back() == "AstralEchoMaxCharges") row.echoCharges += own.back().amount;
      }
      row.burstsPerProc = RaidDamageBound::BurstsPerProc(id, own);
      // A later active row with the same CardID replaces the earlier one.
      out.cards[id] = std::move(row);
    }
  }
  if (std::optional<InfoDoc> doc = Document(texts[2], kDocumentNames[2])) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      int level = 0, xp = 0;
      if (doc->TryGetCell(r, "CardLevel", level, false) && doc->TryGetCell(r, "RaidXP", xp, false))
        out.xpPerLevel[level] = xp;
    }
  }
  if (std::optional<InfoDoc> doc = Document(texts[3], kDocumentNames[3])) {
    for (int r = 0; r < doc->GetRowCount(); ++r) {
      TomeRules::ResearchNode node;
      std::string required, bonus;
      float base = 0, per = 0;
      int row = 0;
      // A row counts only when every cell reads, as on the client.
      bool ok = doc->TryGetCell(r, "ResearchID", node.id, false);
      // Each read stands before "&& ok", so one failed cell does not stop the others from being
      // read. Row takes part only in deciding whether the line counts.
      ok = doc->TryGetCell(r, "Row", row, false) && ok;
      ok = doc->TryGetCell(r, "RequiredResearchID", required, false) && ok;
      ok = doc->TryGetCell(r, "ResearchPointsPerLevel", node.pointsPerLevel, false) && ok;
      ok = doc->TryGetCell(r, "MaxLevel", node.maxLevel, false) && ok;
      ok = doc->TryGetCell(r, "BonusType", bonus, false) && ok;
      ok = doc->TryGetCell(r, "BaseEffect", base, false) && ok;
      ok = doc->TryGetCell(r, "EffectPerLevel", per, false) && ok;
      if (!ok) continue;
      node.required = Required(required);
      // A later row of the same id replaces the earlier one, as on the client.
      std::erase_if(out.levelCostResearch, [&](const LevelCostResearch& r) { return r.id == node.id; });
      // The earlier entry is already erased, so if the replacing row has another bonus, the id no
      // longer lowers any threshold.
      if (bonus == "PlayerRaidLevelCostReduction") out.levelCostResearch.push_back({node.id, base, per});
      // A repeated id is overwritten in place and keeps the position of its first row.
      bool replaced = false;
      for (TomeRules::ResearchNode& existing : out.research) {
        if (existing.id == node.id) {
          existing = node;
          replaced = true;
        }
      }
      if (!replaced) out.research.push_back(node);
    }
  }
  return out;
}

}  // namespace

// The result is shared and const, so callers hold the pointer for as long as they use anything
// inside it.
std::shared_ptr<const Documents> ReadDocuments(DocumentStore& documents) {
  return documents.Derived<Documents>(kDocumentNames, [](std::span<const DocumentStore::Text> texts) {
    return std::make_shared<const Documents>(ParseDocuments(texts));
  });
}

// There are three cases: stored rows are returned as they are, a player without a
// raid_player_cards row gets the starters, and one with such a row but no cards has the older
// levels converted. The last two write, so the caller needs a changing transaction with the player
// held.
std::map<std::string, CardState> Cards(SqlSession& session, const std::string& playerId) {
  std::map<std::string, CardState> cards;
  SqlStatement q = session.Use(
      "SELECT skill_name, level, received, spent FROM raid_cards WHERE player_id = ?1");
  q.Bind(1, playerId);
  while (q.Step()) {
    cards[q.ColumnText(0)] = CardState{static_cast<int>(q.ColumnInt(1)),
                                       static_cast<int>(q.ColumnInt(2)),
                                       static_cast<int>(q.ColumnInt(3))};
  }
  if (!cards.empty()) return cards;
  SqlStatement met = session.Use("SELECT cards FROM raid_player_cards WHERE player_id = ?1");
  met.Bind(1, playerId);
  if (!met.Step()) {
    // First met: the starter cards, and the row that marks the player as met.
    session.Use("INSERT INTO raid_player_cards (player_id, xp, cards) VALUES (?1, 0, '{}') "
                "ON CONFLICT (player_id) DO NOTHING")
        .Bind(1, playerId)
        .Run();
    for (const char* card : kStarterCards) {
      // Level 1 costs nothing, so the one copy received is still unspent and counts towards level
      // 2.
      cards[card] = CardState{1, 1, 0};
      PutCard(session, playerId, card, cards[card]);
    }
    return cards;
  }
  // Levels kept before copies were counted: each card keeps its level with one copy in hand.
  const Json legacy = Json::parse(met.ColumnText(0), nullptr, false);
  if (legacy.is_object()) {
    // With {"MoonBeam": 7, "Rust": 0}, MoonBeam is stored at level 7 with 1 copy received and 0
    // spent, and Rust is dropped as out of range.
    for (const auto& [name, level] : legacy.items()) {
      if (!level.is_number_integer() || level.get<int64_t>() < 1 || level.get<int64_t>() > 1000)
        continue;
      cards[name] = CardState{static_cast<int>(level.get<int64_t>()), 1, 0};
      PutCard(session, playerId, name, cards[name]);
    }
  }
  // Emptying the column makes the conversion happen once, while the row stays and still marks the
  // player as met.
  session.Use("UPDATE raid_player_cards SET cards = '{}' WHERE player_id = ?1").Bind(1, playerId).Run();
  return cards;
}

// Overwrites all three numbers with absolute values, so the state must come from a read in the
// same transaction; an older one would undo changes made since.
void PutCard(SqlSession& session, const std::string& playerId, const std::string& card,
             const CardState& state) {
  session
      .Use("INSERT INTO raid_cards (player_id, skill_name, level, received, spent) VALUES "
           "(?1, ?2, ?3, ?4, ?5) ON CONFLICT (player_id, skill_name) DO UPDATE SET "
           "level = excluded.level, received = excluded.received, spent = excluded.spent")
      .Bind(1, playerId)
      .Bind(2, card)
      .Bind(3, int64_t{state.level})
      .Bind(4, int64_t{state.received})
      .Bind(5, int64_t{state.spent})
      .Run();
}

// This sum is the budget of the research tree. It is added up in a wider type and capped at the
// int maximum, so it cannot wrap, and a negative level counts as 0.
int TotalLevels(const std::map<std::string, CardState>& cards) {
  long long total = 0;
  for (const auto& [name, state] : cards) total += std::max(0, state.level);
  return static_cast<int>(std::min<long long>(total, 2147483647LL));
}

// A player without a row has 0 XP, and reading does not create the row.
double RaidXp(SqlSession& session, const std::string& playerId) {
  SqlStatement q = session.Use("SELECT xp FROM raid_player_cards WHERE player_id = ?1");
  q.Bind(1, playerId);
  return q.Step() ? q.ColumnDouble(0) : 0.0;
}

// Only researches with a committed level of at least 1 contribute a share. Without any such
// research in the documents, the tree is not read at all.
double RaidLevelCostFactor(const Documents& docs, SqlSession& session, const std::string& playerId) {
  if (docs.levelCostResearch.empty()) return 1.0;
  const std::map<int, int> tree = ResearchTree(session, playerId);
  std::vector<double> shares;
  for (const LevelCostResearch& r : docs.levelCostResearch) {
    auto level = tree.find(r.id);
    if (level == tree.end() || level->second < 1) continue;
    shares.push_back(RaidCardFormulas::ResearchLevelAmount(r.baseEffect, r.effectPerLevel, level->second, 1.0));
  }
  return RaidCardFormulas::RaidLevelCostFactor(shares);
}

// The cost table is parsed and kept apart from the other four documents. A row whose level is
// missing or below 1 is skipped, and an absent document is treated as an empty table.
int PlayerRaidLevel(DocumentStore& documents, SqlSession& session, const std::string& playerId) {
  using Costs = std::map<int, double>;
  static const std::string kName = "RaidPlayerInfo";
  const std::shared_ptr<const Costs> read =
      documents.Parsed<Costs>(kName, [](const std::string& text) {
        Costs costs;
        const InfoDoc doc = InfoDocs::ParseInfoDoc(kName, text);
        for (int r = 0; r < doc.GetRowCount(); ++r) {
          const int level = doc.TryGetCellOrDefault<int>(r, "PlayerLevel", 0, false);
          if (level > 0) costs[level] = doc.TryGetCellOrDefault<double>(r, "ExperienceCost", 0, false);
        }
        return costs;
      });
  static const Costs kNone;
  const double factor = RaidLevelCostFactor(*ReadDocuments(documents), session, playerId);
  return RaidCardFormulas::PlayerLevelForXp(read ? *read : kNone, RaidXp(session, playerId), factor);
}

// Adds to the stored value rather than replacing it. For a new player it also creates the row that
// Cards takes as the mark of one already met, so Cards has to run first for the starter cards to
// be given.
void AddRaidXp(SqlSession& session, const std::string& playerId, double xp) {
  session
      .Use("INSERT INTO raid_player_cards (player_id, xp, cards) VALUES (?1, ?2, '{}') "
           "ON CONFLICT (player_id) DO UPDATE SET xp = raid_player_cards.xp + excluded.xp")
      .Bind(1, playerId)
      .BindDouble(2, xp)
      .Run();
}

std::map<int, int> ResearchTree(SqlSession& session, const std::string& playerId) {
  std::map<int, int> tree;
  SqlStatement q =
      session.Use("SELECT research_id, level FROM raid_card_research WHERE player_id = ?1");
  q.Bind(1, playerId);
  while (q.Step()) tree[static_cast<int>(q.ColumnInt(0))] = static_cast<int>(q.ColumnInt(1));
  return tree;
}

// Inserts or updates the given researches and deletes none, so an id missing from the tree keeps
// its stored level.
void PutResearchTree(SqlSession& session, const std::string& playerId,
                     const std::map<int, int>& tree) {
  for (const auto& [id, level] : tree) {
    session
        .Use("INSERT INTO raid_card_research (player_id, research_id, level) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (player_id, research_id) DO UPDATE SET level = excluded.level")
        .Bind(1, playerId)
        .Bind(2, int64_t{id})
        .Bind(3, int64_t{level})
        .Run();
  }
}

// Changes the state in memory only; the caller stores it with PutCard. A card at level 0 that
// receives 3 copies becomes level 1 with all 3 still in hand. A count below 1 is ignored, so an
// empty reward unlocks nothing.
void ReceiveCopies(CardState& state, int copies) {
  if (copies < 1) return;
  if (state.received == 0 && state.level == 0) state.level = 1;
  state.received += copies;
}

platform::Json CardJson(const std::string& card, const CardState& state) {
  return Json{{"skill_name", card},
              {"level", state.level},
              {"quantity_received", state.received},
              {"quantity_spent", state.spent}};
}

// JSON object keys are strings, so the ids are written as text, the form SetTree reads back. An
// empty tree gives {} rather than null.
platform::Json TreeJson(const std::map<int, int>& tree) {
  Json json = Json::object();
  for (const auto& [id, level] : tree) json[std::to_string(id)] = level;
  return json;
}

// Reads XP and tree without calling Cards, which may write and so does not belong in a read. A
// player not yet met gets 0 and an empty tree.
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply) {
  context.players.ReadClans([&](ClanTables& t) {
    reply["total_raid_player_xp"] = RaidXp(t.Session(), playerId);
    reply["research_tree_card_level"] = TreeJson(ResearchTree(t.Session(), playerId));
  });
}

}  // namespace RaidCardServer
