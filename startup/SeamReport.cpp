/*
 * Brings up the loading and play scenes, then reports on two kinds of wiring: hook slots and
 * reward owners. Both take the same path: a collect step reads the live registries into plain
 * lines, a filter keeps those that count as missing, and a print step writes the lines with
 * totals. The lines are a snapshot, so scenes have to be loaded before collecting if the filled
 * and owned flags are to describe them.
 */
#include "startup/SeamReport.h"

#include "foundation/HookSlots.h"
#include "foundation/HookSlotsRegistry.h"
#include "foundation/SeamOwners.h"
#include "platform/core/SceneManager.h"
#include "rewards/RewardHooks.h"
#include "startup/GameController.h"
#include "startup/LoadingScene.h"

void SeamReport::LoadScenes(const std::function<void()>& stepFrame, int maxFrames) {
  if (platform::SceneManager::LoadScene("LoadingScene")) {
    for (int i = 0; i < 3; ++i) stepFrame();
  }
  // The play scene comes straight after, without waiting for the documents' download.
  platform::SceneManager::LoadScene("PlayScene");
  // The bound ends the wait when the game never reports itself loaded, and nothing is returned to
  // tell the caller so. With the default of 600 the whole function steps at most 3 + 600 + 1 + 600
  // = 1204 frames.
  for (int i = 0; i < maxFrames && !GameController::isGameLoaded(); ++i) stepFrame();
  stepFrame();
  // The loading screen stands over the play scene a moment past the load, as a player sees it.
  for (int i = 0; i < maxFrames && LoadingScene::instance() != nullptr; ++i) stepFrame();
}

std::vector<SeamLine> SeamReport::Collect() {
  std::vector<SeamLine> lines;
  for (const SeamEntry& entry : HookSlotsRegistry::All()) {
    const hook_slots_detail::SlotInfo& info = entry.slot->Info();
    // The braces fill SeamLine by position. The last two values are both bools, filled then
    // ownerBuilt, so swapping them would still compile.
    lines.push_back({std::string(entry.hooks), std::string(info.name), std::string(info.owner),
                     std::string(info.filledIn), entry.slot->Filled(),
                     SeamOwners::IsBuilt(info.owner)});
  }
  return lines;
}

std::vector<SeamLine> SeamReport::Missing(const std::vector<SeamLine>& lines) {
  std::vector<SeamLine> missing;
  for (const SeamLine& line : lines) {
    if (line.Missing()) missing.push_back(line);
  }
  return missing;
}

void SeamReport::Print(std::ostream& out, const std::vector<SeamLine>& lines) {
  int filled = 0;
  int missing = 0;
  for (const SeamLine& line : lines) {
    // An unfilled slot is "empty" when its owner is not built or when filledIn names another
    // place. The three words are padded to seven characters to keep the columns level.
    const char* state = line.filled ? "filled " : line.Missing() ? "MISSING" : "empty  ";
    filled += line.filled;
    missing += line.Missing();
    out << state << "  " << line.hooks << "::" << line.slot << "  " << line.owner;
    if (!line.ownerBuilt) out << " (not built)";
    if (!line.filledIn.empty()) out << " (filled in " << line.filledIn << ")";
    out << "\n";
  }
  // Empty slots are in neither count: 10 slots with 7 filled and 1 missing leave 2 empty.
  out << lines.size() << " slots: " << filled << " filled, " << missing
      << " missing (owner built, left empty)\n";
}

std::vector<RewardOwnerLine> SeamReport::CollectRewardOwners() {
  std::vector<RewardOwnerLine> lines;
  for (RewardID id : RewardOwners::OwnedKinds()) {
    const std::string_view owner = RewardOwners::OwnerFolder(id);
    lines.push_back({std::string(EnumName(id)), std::string(owner),
                     RewardOwners::Find(id) != nullptr, SeamOwners::IsBuilt(owner)});
  }
  return lines;
}

std::vector<RewardOwnerLine> SeamReport::MissingRewardOwners(
    const std::vector<RewardOwnerLine>& lines) {
  std::vector<RewardOwnerLine> missing;
  for (const RewardOwnerLine& line : lines) {
    if (line.Missing()) missing.push_back(line);
  }
  return missing;
}

void SeamReport::PrintRewardOwners(std::ostream& out, const std::vector<RewardOwnerLine>& lines) {
  int owned = 0;
  int missing = 0;
  for (const RewardOwnerLine& line : lines) {
    // There is no filledIn exception here: an unowned kind whose owner folder is built is always
    // MISSING.
    const char* state = line.owned ? "owned  " : line.Missing() ? "MISSING" : "none   ";
    owned += line.owned;
    missing += line.Missing();
    out << state << "  reward " << line.kind << "  " << line.owner;
    if (!line.ownerBuilt) out << " (not built)";
    out << "\n";
  }
  out << lines.size() << " reward kinds with an owner folder: " << owned << " owned, " << missing
      << " missing (owner built, no owner)\n";
}
