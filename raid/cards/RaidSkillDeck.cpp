/*
 * Keeps a raid deck as one vector, EquippedCardIDs, whose length is the slot count, and does the
 * equipping, lookup, resizing, saving and levelling on it. Slot limits come from the trait model's
 * SkillsPerDeck and card facts from RaidCardModel, both fetched anew on each call. Loading fills
 * only the slots that exist, so a deck needs its size before LoadFromDict runs.
 */
#include "raid/cards/RaidSkillDeck.h"

#include <algorithm>

#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "raid/ClanRaidModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "server/ServerVarsModel.h"

namespace {

constexpr const char* kLog = "raid-cards";

// Without a trait model the answer is 0, so a default-built deck then has no slots.
int SkillsPerDeck() {
  const RaidTraitModel* traits = RaidTraitModel::instance();
  return traits ? static_cast<int>(traits->GetPlayerTraitValue(RaidPlayerTraitID::SkillsPerDeck)) : 0;
}

// A slot value as saved: the card's name, or the stored number of older saves.
RaidCardID ReadCard(const platform::Json& value) {
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    const RaidCardID id = ParseEnum<RaidCardID>(name, false, false, RaidCardID::None);
    // Comparing the name back accepts only the exact spelling; whatever ParseEnum makes of other
    // text, it is read as an empty slot.
    return EnumName(id) == name ? id : RaidCardID::None;
  }
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    // The 64-bit value is tested before the cast, so a huge number cannot be narrowed into a
    // valid-looking id.
    if (n > 0 && n < kRaidCardIDCount) return static_cast<RaidCardID>(n);
  }
  return RaidCardID::None;
}

}  // namespace

RaidSkillDeck::RaidSkillDeck() : RaidSkillDeck(SkillsPerDeck()) {}

// A negative size counts as 0; cast to size_t unchecked, -1 would ask for an enormous vector.
RaidSkillDeck::RaidSkillDeck(int maxSize)
    : EquippedCardIDs(static_cast<size_t>(std::max(0, maxSize)), RaidCardID::None) {}

int RaidSkillDeck::MaxDeckSlots() {
  return std::min(ServerVarsModel::maxDeckSlots, SkillsPerDeck());
}

void RaidSkillDeck::EquipRaidCard(RaidCardID cardID, int index) {
  if (index < 0 || index >= NumEquippedCardIDs()) {
    platform::LogError(kLog, "[" + std::string(EnumName(cardID)) + "] Invalid slot index: " +
                                 std::to_string(index));
    return;
  }
  EquippedCardIDs[static_cast<size_t>(index)] = cardID;
}

RaidCardID RaidSkillDeck::GetRaidSkillBySlot(int index) const {
  if (index < 0 || index >= NumEquippedCardIDs()) {
    platform::LogError(kLog, "Invalid slot specified.  Deck only has " +
                                 std::to_string(NumEquippedCardIDs()) + " slots.");
    return RaidCardID::None;
  }
  return EquippedCardIDs[static_cast<size_t>(index)];
}

// Returns the lowest matching slot. None is a legal search value, which is how GetFirstEmptySlot
// works; IsCardEquipped(None) is therefore true while a slot is free.
int RaidSkillDeck::GetIndexOfSkill(RaidCardID card) const {
  auto it = std::find(EquippedCardIDs.begin(), EquippedCardIDs.end(), card);
  return it == EquippedCardIDs.end() ? -1 : static_cast<int>(it - EquippedCardIDs.begin());
}

int RaidSkillDeck::EquippedSkillCount() const {
  return static_cast<int>(std::count_if(EquippedCardIDs.begin(), EquippedCardIDs.end(),
                                        [](RaidCardID id) { return id != RaidCardID::None; }));
}

bool RaidSkillDeck::IsCardCategoryEquipped(RaidSkillCategory category) const {
  const RaidCardModel* model = RaidCardModel::instance();
  if (!model) return false;
  for (RaidCardID id : EquippedCardIDs) {
    const RaidCardInfo* info = model->GetRaidCardInfo(id, false);
    if (info && info->CardCategory == category) return true;
  }
  return false;
}

bool RaidSkillDeck::DeckContainsRecentlyUsedRaidSkill() const {
  const ClanRaidModel* raid = ClanRaidModel::instance();
  if (!raid) return false;
  for (RaidCardID id : EquippedCardIDs) {
    if (id != RaidCardID::None && raid->usedCardIDs.contains(id)) return true;
  }
  return false;
}

void RaidSkillDeck::ValidateEquippedCards() {
  const RaidCardModel* model = RaidCardModel::instance();
  for (RaidCardID& id : EquippedCardIDs) {
    if (id == RaidCardID::None) continue;
    // Without a card model every card counts as unknown and the whole deck is emptied, so the
    // model has to exist before this runs if the cards are to stay.
    const RaidCardInfo* info = model ? model->GetRaidCardInfo(id, true) : nullptr;
    if (!info || !info->Unlocked()) id = RaidCardID::None;
  }
}

void RaidSkillDeck::Resize(int count) {
  // Growing appends empty slots and shrinking drops the last cards: going from 4 slots to 3 and
  // back to 4 leaves slot 3 empty.
  EquippedCardIDs.resize(static_cast<size_t>(std::max(0, count)), RaidCardID::None);
}

void RaidSkillDeck::RefreshSkillSlotCount() {
  const int slots = MaxDeckSlots();
  if (slots != NumEquippedCardIDs()) Resize(slots);
}

void RaidSkillDeck::SetDeckSlots(int slotCount) {
  const int maxSlots = MaxDeckSlots();
  if (slotCount < 1 || slotCount > maxSlots) {
    platform::LogError(kLog, "Trying to set deck slot count to " + std::to_string(slotCount) +
                                 ".  Slot count must be above 0 and no greater than the maximum slot count: " +
                                 std::to_string(maxSlots));
    // The inner max keeps the bounds in order when the limit is below 1, as std::clamp requires.
    // With a limit of 3, a request for 5 gives 3 and one for 0 gives 1.
    slotCount = std::clamp(slotCount, 1, std::max(1, maxSlots));
  }
  Resize(slotCount);
}

void RaidSkillDeck::CopyDeck(int slotCount, const RaidSkillDeck& other) {
  const int maxSlots = MaxDeckSlots();
  // Too large a source is turned down before anything changes, so this deck keeps its own cards.
  if (other.NumEquippedCardIDs() > maxSlots) {
    platform::LogError(kLog, "Trying to copy a deck that has more slots than the maximum slot count: " +
                                 std::to_string(maxSlots));
    return;
  }
  if (slotCount < 1) {
    platform::LogError(kLog, "Invalid slot count specified: " + std::to_string(slotCount));
    slotCount = 1;
  }
  // The new row is built aside and moved in last, so a deck can be copied onto itself. With
  // slotCount 4 and a source of 3 slots, slot 3 stays None; with slotCount 2 the source's third
  // card is left out.
  std::vector<RaidCardID> slots(static_cast<size_t>(slotCount), RaidCardID::None);
  for (int i = 0; i < std::min(slotCount, other.NumEquippedCardIDs()); ++i)
    slots[static_cast<size_t>(i)] = other.EquippedCardIDs[static_cast<size_t>(i)];
  EquippedCardIDs = std::move(slots);
}

std::vector<std::string> RaidSkillDeck::ToSkillList() const {
  std::vector<std::string> names;
  for (RaidCardID id : EquippedCardIDs) {
    // Skipping empty slots means that a position in the list is not a slot index.
    if (id != RaidCardID::None) names.emplace_back(EnumName(id));
  }
  return names;
}

// Empty slots are written too. ReadCard understands both names and numbers, so either form can be
// loaded back.
platform::Json RaidSkillDeck::GetSaveDict(bool byName) const {
  platform::Json dict = platform::Json::object();
  for (int i = 0; i < NumEquippedCardIDs(); ++i) {
    const RaidCardID id = EquippedCardIDs[static_cast<size_t>(i)];
    if (byName) {
      dict["slot" + std::to_string(i)] = std::string(EnumName(id));
    } else {
      dict["slot" + std::to_string(i)] = static_cast<int>(id);
    }
  }
  return dict;
}

void RaidSkillDeck::LoadFromDict(const platform::Json& dict) {
  for (int i = 0; i < NumEquippedCardIDs(); ++i) {
    const std::string key = "slot" + std::to_string(i);
    // A missing key empties the slot instead of leaving the old card in it, and keys past the
    // current size are never looked at.
    EquipRaidCard(dict.is_object() && dict.contains(key) ? ReadCard(dict[key]) : RaidCardID::None, i);
  }
}

std::map<RaidCardID, int> RaidSkillDeck::GetLevelDict(RaidType raidType, int minLevel) const {
  std::map<RaidCardID, int> levels;
  const RaidCardModel* model = RaidCardModel::instance();
  if (!model) return levels;
  for (RaidCardID id : EquippedCardIDs) {
    if (id == RaidCardID::None) continue;
    const RaidCardInfo* info = model->GetRaidCardInfo(id, false);
    if (!info) continue;
    // The card's own level counts as at least 1, the sum is capped at MaxLevel, and minLevel comes
    // last, so it can exceed the cap. Level 0 with 2 extra levels and a MaxLevel of 20 gives 3; a
    // minLevel of 25 makes that 25.
    const int level = std::min(std::max(info->CurrentLevel(), 1) +
                                   model->GetTotalExtraCardLevels(*this, raidType, id),
                               info->MaxLevel);
    levels[id] = std::max(level, minLevel);
  }
  return levels;
}

bool RaidSkillDeck::TryParseLevelDict(const std::vector<std::pair<std::string, int>>& levelDict, int maxSize,
                                      RaidSkillDeck& deck) {
  deck = RaidSkillDeck(maxSize);
  int next = 0;
  for (const auto& [name, level] : levelDict) {
    const RaidCardID id = ParseEnum<RaidCardID>(name, true, false, RaidCardID::None);
    // A skipped name uses up no slot, so the cards after it close up. Once the deck is full,
    // EquipRaidCard logs and drops the rest.
    if (id == RaidCardID::None || EnumName(id) != name) continue;
    deck.EquipRaidCard(id, next++);
  }
  return true;
}
