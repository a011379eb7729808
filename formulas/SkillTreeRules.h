#pragma once
// The rules a skill tree build must keep, computed alike by the client and by the game server
// from the rows of "SkillTreeInfo2.0": what a level costs, what stage it needs, and whether a
// whole build is one the player could have bought. Plain values only.
#include <map>
#include <string>
#include <vector>

namespace SkillTreeRules {

// One talent's row. `costs[k]` and `stages[k]` are the price and the stage of level k + 1; a
// cost below 0 marks a level that cannot be bought.
struct Talent {
  std::string name;
  std::string branch;
  std::string requirement;  // empty: none
  int tier = 0;
  int maxLevel = 0;
  int branchPointRequirement = 0;
  std::vector<int> costs;
  std::vector<int> stages;
};

// The entry a level reads, clamped to the entries that exist; -1 without entries.
int CostOf(const Talent& talent, int level);
int StageOf(const Talent& talent, int level);
// Points levels 1 to `level` cost together (the level capped at the maximum); -1 when one of
// them cannot be bought.
long long InvestedPoints(const Talent& talent, int level);

struct Verdict {
  bool ok = false;
  long long cost = 0;  // what the build invests in all
  std::string error;   // why it is refused
};
// Checks a whole build (talent name -> level; level 0 entries may be absent): every talent is
// live, no level is beyond its maximum or unbuyable, every bought level's stage is reached,
// prerequisites hold a level, each branch holds the points its talents ask, and the whole costs
// no more than `pointsReceived`.
Verdict CheckBuild(const std::vector<Talent>& talents, const std::map<std::string, int>& levels,
                   long long maxStage, long long pointsReceived);

}  // namespace SkillTreeRules
