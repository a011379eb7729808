// The equipped spells: their dictionary form, the save and server keys, the selection's stage
// lock and the exchange with the server.
#include <algorithm>

#include "foundation/GameFacts.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "server/ServerVarsModel.h"
#include "server/api/SkillsAPI.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"

namespace {
constexpr const char* kLog = "ActiveSkillModel";
}

// Each name gets its position in the list as its number, so {DualPet, GoldenMissile} gives DualPet
// 0 and GoldenMissile 1. The order lives in these numbers, and ParseSelectedSkillDict turns them
// back into a list. A skill listed twice keeps only its later position.
platform::Json ActiveSkillModel::GetSkillListAsDict(const std::vector<ActiveSkillID>& skills) {
  platform::Json dict = platform::Json::object();
  for (size_t i = 0; i < skills.size(); ++i) {
    dict[std::string(EnumName(skills[i]))] = static_cast<int>(i);
  }
  return dict;
}

// Slots come from the numbers, not the key order; gaps close up. A name the client does not
// know is dropped: keeping it would leave an empty button and a slot nothing can cast.
std::vector<ActiveSkillID> ActiveSkillModel::ParseSelectedSkillDict(const platform::Json& dict) {
  std::vector<std::pair<ActiveSkillID, int>> slots;
  if (dict.is_object()) {
    for (const auto& [name, value] : dict.items()) {
      ActiveSkillID id = ParseEnum<ActiveSkillID>(name, false, false, ActiveSkillID::None);
      // None is also the fallback for a name that fails to parse, so one test covers both.
      // SeventhSkill does parse, but is refused as an equipped spell all the same.
      if (id == ActiveSkillID::None || id == ActiveSkillID::SeventhSkill) {
        platform::LogError(kLog, "equipped spells: unknown skill \"" + name + "\" dropped");
        continue;
      }
      const int index = ZVTool::GetValueOrDefault<int>(name, dict, 0);
      auto found = std::find_if(slots.begin(), slots.end(),
                                [id](const auto& slot) { return slot.first == id; });
      // When two names parse to the same skill, the later number replaces the earlier one, so no
      // skill can fill two slots.
      if (found != slots.end()) {
        found->second = index;
      } else {
        slots.emplace_back(id, index);
      }
    }
  }
  // The numbers only rank the skills: 0, 4 and 2 sort to 0, 2, 4 and end up at positions 0, 1 and
  // 2. The sort is stable, so equal numbers keep the order in which the dictionary was walked.
  std::stable_sort(slots.begin(), slots.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<ActiveSkillID> list;
  for (const auto& [id, index] : slots) list.push_back(id);
  return list;
}

// The list is in place before the event goes out, so a listener that asks IsSkillEquipped gets the
// new selection. Nothing here tests whether the skills are selectable.
void ActiveSkillModel::SetActiveSkills(std::vector<ActiveSkillID> skills) {
  currentActiveSkills = std::move(skills);
  SkillSelectionChangedDelegate.Invoke();
}

bool ActiveSkillModel::IsSkillEquipped(ActiveSkillID id) const {
  return std::find(currentActiveSkills.begin(), currentActiveSkills.end(), id) !=
         currentActiveSkills.end();
}

bool ActiveSkillModel::IsSkillSelectable(ActiveSkillID id) const {
  return IsSkillReachedStageUnlock(id) && IsSkillHasRequiredTalent(id);
}

// An empty selection counts as all unlocked.
bool ActiveSkillModel::IsAllActiveSkillsUnlocked() const {
  return std::all_of(currentActiveSkills.begin(), currentActiveSkills.end(),
                     [this](ActiveSkillID id) { return IsSkillUnlocked(id); });
}

SpellSelectState ActiveSkillModel::GetSpellSelectState() const {
  const float unlock = ServerVarsModel::activeSkillSelectUnlockStage;
  // Either figure is enough. With an unlock stage of 50, a player at stage 20 whose prestige
  // figure is 60 gets Usable.
  if (unlock <= static_cast<float>(GameFacts::Get().currentStage()) ||
      unlock <= static_cast<float>(SkillHooks::Get().maxPrestigeStageCount())) {
    return SpellSelectState::Usable;
  }
  return SpellSelectState::StageLocked;
}

void ActiveSkillModel::SetNewUnlockedSpells(std::vector<ActiveSkillID> spells) {
  NewUnlockedSpells = std::move(spells);
  UnlockedSpellsChangedEvent.Invoke();
}

// The event goes out even when the list was already empty.
void ActiveSkillModel::ClearNewUnlockedSpells() {
  NewUnlockedSpells.clear();
  UnlockedSpellsChangedEvent.Invoke();
}

// An absent key leaves the selection as it was, while a key holding something other than an object
// empties it. No event is raised here, so a caller whose listeners must know has to raise it, as
// ParseSpellSelectionResponse does.
void ActiveSkillModel::ReadEquippedFrom(const platform::Json& dict, const char* key) {
  auto it = dict.find(key);
  if (it == dict.end()) return;
  currentActiveSkills =
      ParseSelectedSkillDict(it->is_object() ? *it : platform::Json::object());
}

void ActiveSkillModel::SaveToServer(platform::Json& dict) {
  dict["equipped_spells"] = GetSkillListAsDict(currentActiveSkills);
}

void ActiveSkillModel::LoadFromServer(const platform::Json& dict) {
  ParseSpellSelectionResponse(dict);
}

void ActiveSkillModel::ParseSpellSelectionResponse(const platform::Json& dict) {
  // Without the key the call does nothing, so listeners are not told of a selection that was never
  // sent.
  if (!dict.is_object() || !dict.contains("equipped_spells")) return;
  ReadEquippedFrom(dict, "equipped_spells");
  SkillSelectionChangedDelegate.Invoke();
}

// The selection stays as it is until the reply arrives, and then follows the reply's list, not the
// one asked for. A failed request therefore leaves the old spells equipped.
void ActiveSkillModel::SwitchActiveSkills(const std::vector<ActiveSkillID>& skills,
                                          std::function<void(bool)> done) {
  ServerAPI::SwitchActiveSkills(
      GetSkillListAsDict(skills), GameFacts::Get().currentStage(),
      [this, done = std::move(done)](const ServerResponse& reply) {
        // A successful reply without the equipped spells counts as a failure, since there would be
        // nothing to equip.
        const bool ok = reply.IsSuccess && reply.data.is_object() &&
                        reply.data.contains("equipped_spells");
        if (ok) {
          ParseSpellSelectionResponse(reply.data);
          // A fresh selection starts the event-counted cooldowns over.
          ForceCooldown(ActiveSkillID::DualPet, true);
          ForceCooldown(ActiveSkillID::GoldenMissile, true);
        } else {
          platform::LogError(kLog, "spells/equip failed: " + reply.ToString());
        }
        // The caller hears last, on success and failure alike, when the selection and both
        // cooldowns are already up to date.
        if (done) done(ok);
      },
      this);
}
