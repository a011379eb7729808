// The wiring of the real scenes: every hook slot whose owner folder is built is filled once the
// loading and play scenes have loaded, and every owner named is a folder of the layer table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "foundation/SeamOwners.h"
#include "platform/io/BuildPaths.h"
#include "rewards/RewardHooks.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"

namespace {

// Collects the second field of each row, so "3 battle" would give "battle". A file that cannot be
// opened gives an empty set, not an error.
std::set<std::string> LayerFolders() {
  std::set<std::string> folders;
  std::ifstream in(platform::BuildPaths::SourceDir() + "/cmake/layers.txt");
  std::string row;
  while (std::getline(in, row)) {
    if (row.empty() || row[0] == '#') continue;
    std::istringstream fields(row);
    std::string layer, folder;
    // A row of blanks or with a single field fails the read and is skipped.
    if (fields >> layer >> folder) folders.insert(folder);
  }
  return folders;
}

class SeamsTest : public startup_test::StartupTest {};

TEST_F(SeamsTest, EverySlotOfABuiltOwnerIsFilledInTheLoadedScenes) {
  // Comes before LoadScenes, which asks for the scenes by name.
  RegisterStartupScenes();
  SeamReport::LoadScenes([this] { engine.Step(); });
  const std::vector<SeamLine> lines = SeamReport::Collect();
  // With no lines the loop below would have nothing to report and the test would pass having
  // checked nothing.
  ASSERT_FALSE(lines.empty());
  for (const SeamLine& line : SeamReport::Missing(lines)) {
    // ADD_FAILURE does not stop the test, so one run names every empty slot.
    ADD_FAILURE() << line.hooks << "::" << line.slot << " is empty, and its owner folder \""
                  << line.owner << "\" is built";
  }
}

TEST_F(SeamsTest, EveryRewardKindOfABuiltOwnerHasItsOwnerInTheLoadedScenes) {
  RegisterStartupScenes();
  SeamReport::LoadScenes([this] { engine.Step(); });
  const std::vector<RewardOwnerLine> lines = SeamReport::CollectRewardOwners();
  ASSERT_FALSE(lines.empty());
  for (const RewardOwnerLine& line : SeamReport::MissingRewardOwners(lines)) {
    ADD_FAILURE() << "reward " << line.kind << " has no owner, and its owner folder \""
                  << line.owner << "\" is built";
  }
}

// Loads no scenes itself: it compares declarations. The kinds' folders must stand in the layer
// table, and each declared owner must name the same folder as its kind and carry a grant.
TEST_F(SeamsTest, EveryDeclaredRewardOwnerIsTheFolderOfItsKind) {
  const std::set<std::string> folders = LayerFolders();
  for (RewardID id : RewardOwners::OwnedKinds()) {
    EXPECT_TRUE(folders.count(std::string(RewardOwners::OwnerFolder(id)))) << EnumName(id);
  }
  const std::vector<RewardOwners::Declared> declared = RewardOwners::DeclaredOwners();
  ASSERT_FALSE(declared.empty());
  for (const RewardOwners::Declared& owner : declared) {
    EXPECT_EQ(owner.folder, RewardOwners::OwnerFolder(owner.id)) << EnumName(owner.id);
    EXPECT_NE(owner.grant, nullptr) << EnumName(owner.id);
  }
}

TEST_F(SeamsTest, EveryOwnerIsAFolderOfTheLayerTable) {
  const std::set<std::string> folders = LayerFolders();
  // Stops here when the table could not be read, instead of failing once for each slot.
  ASSERT_FALSE(folders.empty());
  // Only the owner names matter in this test, so the filled flags are not looked at and no scenes
  // are loaded for them.
  for (const SeamLine& line : SeamReport::Collect()) {
    EXPECT_TRUE(folders.count(line.owner)) << line.hooks << "::" << line.slot << " names \""
                                           << line.owner << "\"";
  }
  // Folders listed as not built must be in the table too. The view is turned into a string because
  // the set looks up by std::string.
  for (std::string_view absent : SeamOwners::NotBuilt()) {
    EXPECT_TRUE(folders.count(std::string(absent))) << absent;
  }
}

}  // namespace
