// libFuzzer target for the texts players share with each other through the clan chat: a raid
// attack's summary, a skill tree build (the legacy comma form, the JSON form and its import
// check, against the built-in tree), and a tournament board's rows. The first byte picks the
// reader. Each reads any text without crashing; a build it imports keeps the tree's limits.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "raid/battle/RaidAttackSummaryData.h"
#include "server/ServerLoadState.h"
#include "skilltree/SkillTreeLevelBuild.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/SkillTreeStringReader.h"
#include "testing/ManualClock.h"
#include "tools/fuzz/FuzzSupport.h"
#include "tournaments/ui/TournamentShareResults.h"

namespace {

struct Harness {
  Harness() : engine(std::make_unique<testing_support::ManualClock>()) {
    fuzz_support::Quiet();
    ServerLoadState::Get().isGameLoaded = [] { return true; };
    platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
    auto* player = platform::GameObject::Create("PlayerModel")->AddComponent<PlayerModel>();
    SaveDict<ISavableGlobal> newGame;
    player->LoadFromSaveDict(newGame);
    tree = platform::GameObject::Create("SkillTreeModel")->AddComponent<SkillTreeModel>();
    tree->Init();
  }
  platform::Engine engine;
  SkillTreeModel* tree = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  if (size == 0) return 0;
  const std::string text(fuzz_support::Text(data + 1, size - 1));
  switch (data[0] % 5) {
    case 0:
      (void)RaidAttackSummaryData::TryParse(text);
      break;
    case 1:
    case 2: {
      const SkillTreeStringReader reader(text, data[0] % 5 == 2);
      if (reader.GetTotalPointsSpent() < 0) fuzz_support::Fail("negative points spent");
      break;
    }
    case 3: {
      const SkillTreeStringReader::Import import =
          SkillTreeStringReader::ValidateAndParseJSONFormat(text);
      if (import.success != import.build.has_value()) fuzz_support::Fail("success without a build");
      if (import.build) {
        const auto invested = import.build->GetInvestedTalents();
        for (const auto& [id, level] : invested) {
          if (level < 0 || level > harness.tree->GetTalentMaxLevel(id)) {
            fuzz_support::Fail("an imported level outside the talent's range");
          }
        }
        // The build shared again imports as itself.
        const SkillTreeStringReader::Import again = SkillTreeStringReader::ValidateAndParseJSONFormat(
            import.build->GetSkillTreeLevelBuildJSONString());
        if (!again.build || again.build->GetInvestedTalents() != invested) {
          fuzz_support::Fail("a build shared again does not import as itself");
        }
      }
      break;
    }
    default:
      if (TournamentShare::ReadShare(text).size() > TournamentShare::kMaxRows) {
        fuzz_support::Fail("more rows than a share carries");
      }
  }
  return 0;
}
