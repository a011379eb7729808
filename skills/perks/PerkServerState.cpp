// The credits spent on each perk travel in the progress bodies the server client sends. The
// answer finds the live perk model each time, so one fill serves the whole process.
#include "foundation/EnumNames.h"
#include "player/SkillIds.h"
#include "server/ServerGameState.h"
#include "skills/perks/PerkModel.h"

namespace {

const bool kPerkCreditSpentInstalled = [] {
  ServerGameState::Get().perkCreditSpent = [](const std::string& perk) {
    const PerkModel* perks = PerkModel::instance();
    if (perks == nullptr) return 0;
    const PerkID id = ParseEnum<PerkID>(perk, true, false, PerkID::None);
    return id == PerkID::None ? 0 : perks->GetPerkCreditSpent(id);
  };
  return true;
}();

}  // namespace
