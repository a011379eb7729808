#pragma once
// The seams of the running game: every hook slot with its struct, name, owner folder and
// whether something fills it, as the loaded start-up and play scenes leave them. Behind
// `skyrend --list-seams` and the wiring test.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct SeamLine {
  std::string hooks;
  std::string slot;
  std::string owner;
  std::string filledIn;  // where the owner fills it, when not in the loaded scenes
  bool filled = false;
  bool ownerBuilt = false;

  // Unfilled although its owner is built and fills it in the loaded scenes.
  bool Missing() const { return !filled && ownerBuilt && filledIn.empty(); }
};

// A reward kind that needs an owner, with the owner's folder and whether an owner is there.
struct RewardOwnerLine {
  std::string kind;
  std::string owner;
  bool owned = false;
  bool ownerBuilt = false;

  bool Missing() const { return !owned && ownerBuilt; }
};

namespace SeamReport {

// Loads the loading scene, then the play scene, running frames with `stepFrame` until the
// play scene's load chain has loaded the game and the loading screen has gone (or `maxFrames`
// have run for each).
void LoadScenes(const std::function<void()>& stepFrame, int maxFrames = 600);

std::vector<SeamLine> Collect();
std::vector<SeamLine> Missing(const std::vector<SeamLine>& lines);

// One line a slot: "filled|EMPTY|missing  Struct::slot  owner [filled in ...]", then a count.
void Print(std::ostream& out, const std::vector<SeamLine>& lines);

std::vector<RewardOwnerLine> CollectRewardOwners();
std::vector<RewardOwnerLine> MissingRewardOwners(const std::vector<RewardOwnerLine>& lines);
// One line a kind: "owned|MISSING|none  reward Kind  owner [(not built)]", then a count.
void PrintRewardOwners(std::ostream& out, const std::vector<RewardOwnerLine>& lines);

}  // namespace SeamReport
