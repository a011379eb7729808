#pragma once
// The raid cards as the server keeps them: each card's level and copies received and spent, the
// raid XP, the card research tree, and the documents they are priced from. The clan raid's
// attack checks and the card endpoints read the same state inside their own transactions.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formulas/RaidCardFormulas.h"
#include "formulas/TomeRules.h"
#include "platform/net/Json.h"

class DocumentStore;
class SqlSession;
struct ServerContext;

namespace RaidCardServer {

struct CardState {
  int level = 0;
  int received = 0;
  int spent = 0;
  int Held() const { return received - spent; }
};

// One active row of "RaidSkillInfo" with its costs (the first MaxLevel rows of the shared table);
// a row whose MaxLevel the cost table does not reach is no card.
struct CardRow {
  int maxLevel = 0;
  RaidCardFormulas::Costs costs;
  // What the attack bound reads: the category, the stacks, the amount A of each level, the
  // echo's charges (the row's "AstralEchoMaxCharges" among its bonuses C to F; 0 for none) and
  // the bursts' worth of one proc (RaidDamageBound::BurstsPerProc of those bonuses).
  std::string category;
  int maxStacks = 1;
  std::vector<double> amountsA;
  double echoCharges = 0;
  double burstsPerProc = 1;
};
// A research that lowers the raid XP thresholds ("PlayerRaidLevelCostReduction").
struct LevelCostResearch {
  int id = 0;
  float baseEffect = 0;
  float effectPerLevel = 0;
};
struct Documents {
  std::map<std::string, CardRow> cards;
  std::map<int, int> xpPerLevel;  // "RaidCardLevelRewardInfo"
  std::vector<TomeRules::ResearchNode> research;
  std::vector<LevelCostResearch> levelCostResearch;
};
// Read again only when one of the documents' texts changes.
std::shared_ptr<const Documents> ReadDocuments(DocumentStore& documents);

// The player's cards by name; a player met for the first time gets the starter cards (one copy
// each, level 1).
std::map<std::string, CardState> Cards(SqlSession& session, const std::string& playerId);
void PutCard(SqlSession& session, const std::string& playerId, const std::string& card,
             const CardState& state);
// Copies of the card a reward gives: the first copies it ever receives unlock its first level,
// for nothing.
void ReceiveCopies(CardState& state, int copies);
// The sum of every card's level: the research points received.
int TotalLevels(const std::map<std::string, CardState>& cards);

double RaidXp(SqlSession& session, const std::string& playerId);
// The factor of the raid XP thresholds from the card research the server keeps for the player:
// the shares of its committed levels of the researches that lower them; 1 without any.
double RaidLevelCostFactor(const Documents& docs, SqlSession& session, const std::string& playerId);
// The raid player level the stored raid XP reaches in "RaidPlayerInfo", each cost scaled by that
// factor (never by a value the client sends): 1 without XP or documents.
int PlayerRaidLevel(DocumentStore& documents, SqlSession& session, const std::string& playerId);
void AddRaidXp(SqlSession& session, const std::string& playerId, double xp);

std::map<int, int> ResearchTree(SqlSession& session, const std::string& playerId);
void PutResearchTree(SqlSession& session, const std::string& playerId,
                     const std::map<int, int>& tree);

// One card entry as the client reads it.
platform::Json CardJson(const std::string& card, const CardState& state);
platform::Json TreeJson(const std::map<int, int>& tree);

// "total_raid_player_xp" and "research_tree_card_level" of a player sync.
void AddSyncKeys(ServerContext& context, const std::string& playerId, platform::Json& reply);

}  // namespace RaidCardServer
