/*
 * Holds one Bonus per type and a table of named sources, and keeps the two in step. A post goes
 * through ModifyBonus, which takes the identifier's former contribution out, enters the new one
 * under the identifier's key, marks the source live and then tells the subscribers. An identifier
 * feeds one type at a time, so posting it to another type moves it. Awake must have built and
 * reset the types before sources post, because the reset also opens the per-type sets that list
 * them. Announcements wait until the load chain has reached BonusModelLoaded.
 */
#include "player/bonus/BonusModel.h"

#include <algorithm>
#include <exception>

#include "data/InfoDocs.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/CombinationBonus.h"
#include "server/ServerVarsModel.h"
#include "ui/BonusTextHooks.h"
#include "ui/GameSettingsHooks.h"

// Builds its totals in its Awake; every bonus source posts in its own Awake or when its state
// loads, so the engine comes first among the gameplay models, right after the play screen (and the
// developer tools, in the builds that have them).
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("DeepLinkController"), BonusModel);
SKYREND_SAVE_PARTICIPANT(ISaveExport, BonusModel);

namespace {

constexpr std::string_view kLog = "bonus";

void LogMissing(BonusType type) {
  platform::LogError(kLog, "currentBonuses does not contain key: " + std::string(EnumName(type)));
}

// A number outside the members has no name, so error texts get a placeholder instead of an empty
// string.
std::string_view TypeName(BonusType type) {
  std::string_view name = EnumName(type);
  return name.empty() ? std::string_view("(unknown)") : name;
}

// The server defaults, posted under "Default." + the type name.
struct DefaultBonus {
  BonusType type;
  double (*value)();
};

// The values are functions, so the server variables are read when SetDefaultBonuses runs and not
// when this table is built.
const DefaultBonus kDefaults[] = {
    {BonusType::CritChance, [] { return double(ServerVarsModel::playerCritChance); }},
    {BonusType::Goldx10Chance, [] { return double(ServerVarsModel::goldx10Chance); }},
    {BonusType::ChestChance, [] { return double(ServerVarsModel::radeduvozeChance); }},
    {BonusType::StageSkipMonsterSpawnChance,
     [] { return double(ServerVarsModel::stageSkipMonsterSpawnChance); }},
    {BonusType::MultiMonsters, [] { return double(ServerVarsModel::multiMonsterBaseChance); }},
    {BonusType::MultiMonstersMaxCount,
     [] { return double(ServerVarsModel::maxMultiMonsterSpawns); }},
    {BonusType::ShadowCloneSkillAttackRate,
     [] { return double(ServerVarsModel::baseShadowCloneAniPerSec); }},
    {BonusType::ManaMonsterAmount, [] { return double(ServerVarsModel::manaMonsterBaseMana); }},
    {BonusType::MegaBombSpawnChance,
     [] { return double(ServerVarsModel::megaBombMonsterSpawnChance); }},
    {BonusType::MultiMonstersGold,
     [] { return double(ServerVarsModel::monsterMultiSpawnGoldBonus); }},
    {BonusType::MultiMonstersMana,
     [] { return double(ServerVarsModel::monsterMultiSpawnManaBonus); }},
    {BonusType::MegaBombMaxStacks,
     [] { return double(static_cast<float>(ServerVarsModel::megaBombBaseStacks)); }},
    {BonusType::DualPetAttackPerSecond,
     [] { return double(ServerVarsModel::dualPetBaseAttackPerSecond); }},
    {BonusType::DualPetAttackCountToBurst,
     [] { return double(static_cast<float>(ServerVarsModel::dualPetBaseAttackCountToBurst)); }},
};

}  // namespace

BonusModel::BonusModel()
    : bonusModelLoadedConnection_(
          LoadChain::Join(LoadStep::BonusModelLoaded, [this] { bonusModelLoaded_ = true; })) {
  // The interface shows bonus amounts as their type reads, and the game settings offer the
  // automatic activations whose bonus the player has.
  hookFills_.push_back(FillSlot(
      &BonusTextHooks::bonusDisplayText,
      [](const ZVDouble& amount, int bonusType, const std::string& colourPrefix,
         bool showOperator) {
        const auto type = static_cast<BonusType>(bonusType);
        BonusModel* bonuses = instance();
        // The type arrives as a bare number, so it is checked with Find first; an unknown one
        // falls back to the plain number without an error in the log.
        if (bonuses == nullptr || type == BonusType::None || bonuses->Find(type) == nullptr) {
          return BonusTextHooks::PlainShortNumber(amount, bonusType, colourPrefix, showOperator);
        }
        return bonuses->GetBonusDisplayStringPrefix(amount, type, colourPrefix, showOperator);
      }));
  hookFills_.push_back(FillSlot(&GameSettingsHooks::hasBonus, [](std::string_view name) {
    BonusModel* bonuses = instance();
    const BonusType type = ZVTool::GetEnum<BonusType>(name);
    if (bonuses == nullptr || type == BonusType::None || bonuses->Find(type) == nullptr) {
      return false;
    }
    // Compares with the type's own identity: an additive type counts as had once it differs from
    // 0, a multiplied one once it differs from 1.
    return bonuses->GetBonus(type) != bonuses->GetBonusIdentity(type);
  }));
}
BonusModel::~BonusModel() = default;

// The order matters. Parsing replaces the Bonus objects and would drop contributions already in
// them, and the reset clears every type, so the defaults can only be posted last.
void BonusModel::Awake() {
  InitializeBonuses();
  ParseBonusInfoDoc();
  ResetAllBonuses(true);
  SetDefaultBonuses();
}

// Gives each type a plain multiplied Bonus, so a type without a row in the document still works
// and reads 1 until something is posted.
void BonusModel::InitializeBonuses() {
  for (int i = 0; i < kBonusTypeCount; ++i) currentBonuses_[i] = std::make_unique<Bonus>();
}

// Replaces the plain Bonus of each type that has a row. If two rows name the same type, the later
// one wins, since it replaces the whole object.
void BonusModel::ParseBonusInfoDoc() {
  InfoDoc doc = InfoDocs::GetInfoDoc("BonusInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    std::string_view typeText = InfoDocCell::TrimBlanks(doc.GetCellText(row, "BonusType", false));
    BonusType type = ZVTool::GetEnum<BonusType>(typeText, !typeText.empty(), false);
    // A number names a type as well; one outside the members is as bad as an unknown name.
    auto index = static_cast<unsigned>(type);
    // The cast to unsigned turns a negative number into a very large one, so the one comparison
    // catches values on both sides of the range. None is skipped without an error.
    if (type == BonusType::None || index >= static_cast<unsigned>(kBonusTypeCount)) {
      if (type != BonusType::None) {
        platform::LogError(kLog, "BonusInfo row " + std::to_string(row) +
                                     " names no bonus type: " + std::string(typeText));
      }
      continue;
    }
    ParsedBonusInfo info;
    info.bonusClass = doc.TryGetCellOrDefault(row, "BonusClass", BonusClass::None, false);
    info.isAdditive = doc.TryGetCellOrDefault(row, "IsAdditive", false, false);
    info.isSubtracted = doc.TryGetCellOrDefault(row, "IsSubtracted", false, false);
    info.isPercent = doc.TryGetCellOrDefault(row, "IsPercent", false, false);
    info.isSeconds = doc.TryGetCellOrDefault(row, "IsSeconds", false, false);
    info.hideOperator = doc.TryGetCellOrDefault(row, "HideOperator", false, false);
    info.hideValue = doc.TryGetCellOrDefault(row, "HideValue", false, false);
    info.offset = doc.TryGetCellOrDefault(row, "Offset", ZVDouble::Zero, false);
    info.multiplicativeOffset = doc.TryGetCellOrDefault(row, "MultiplicativeOffset", false, false);

    std::vector<BonusRelationship> relations;
    std::string_view combos = doc.GetCellText(row, "Combos", false);
    size_t start = 0;
    // Splits the cell at its commas and skips blank pieces: "A, ,B" gives A and B. After a
    // trailing comma start equals the size, which substr still accepts, and the empty last piece
    // ends the loop. An empty cell never enters it.
    while (start <= combos.size() && !combos.empty()) {
      size_t comma = combos.find(',', start);
      std::string_view piece = InfoDocCell::TrimBlanks(combos.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (!piece.empty()) {
        BonusType related = ZVTool::GetEnum<BonusType>(piece, true, false);
        if (related != BonusType::None &&
            static_cast<unsigned>(related) < static_cast<unsigned>(kBonusTypeCount)) {
          relations.push_back(BonusRelationship{related});
        }
      }
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    // A type becomes a combination only if at least one related name was recognised; a cell with
    // none leaves an ordinary Bonus. The combination keeps working through this model, which owns
    // it.
    if (relations.empty()) {
      currentBonuses_[index] = std::make_unique<Bonus>(info);
    } else {
      currentBonuses_[index] = std::make_unique<CombinationBonus>(info, std::string(EnumName(type)),
                                                                  std::move(relations), *this);
    }
  }
}

void BonusModel::SetDefaultBonuses() {
  for (const DefaultBonus& entry : kDefaults) {
    // The value is narrowed to float and widened again, so 0.1 is entered as about 0.1000000015. A
    // default equal to its type's identity, such as 0 for an additive type, creates no source
    // unless the type has multiplicativeOffset.
    ModifyBonus(entry.type, ZVDouble(static_cast<double>(static_cast<float>(entry.value()))),
                "Default." + std::string(EnumName(entry.type)), true);
  }
}

const Bonus* BonusModel::Find(BonusType bonusType) const {
  auto index = static_cast<unsigned>(bonusType);
  if (index >= static_cast<unsigned>(kBonusTypeCount)) return nullptr;
  return currentBonuses_[index].get();
}

// Hands back a reference to a shared constant, so it stays valid after the call; 1 leaves a
// caller's product unchanged.
const ZVDouble& BonusModel::MissingBonus(BonusType bonusType) const {
  LogMissing(bonusType);
  return ZVDouble::One;
}

// Unlike Find, this throws on an unknown type. ModifyBonus catches that and logs it, so a bad post
// does not stop the caller.
Bonus& BonusModel::Require(BonusType bonusType) {
  auto index = static_cast<unsigned>(bonusType);
  Bonus* bonus =
      index < static_cast<unsigned>(kBonusTypeCount) ? currentBonuses_[index].get() : nullptr;
  if (!bonus) {
    throw std::out_of_range("currentBonuses does not contain key: " +
                            std::string(TypeName(bonusType)));
  }
  return *bonus;
}

ZVDouble BonusModel::GetBonusOffset(BonusType bonusType) const {
  if (const Bonus* bonus = Find(bonusType)) return bonus->offset;
  LogMissing(bonusType);
  return ZVDouble::Zero;
}

// An unknown type is logged and reads 0 here, the additive identity, not the 1 that MissingBonus
// returns.
ZVDouble BonusModel::GetBonusIdentity(BonusType bonusType) const {
  if (const Bonus* bonus = Find(bonusType)) return bonus->GetIdentity();
  LogMissing(bonusType);
  return ZVDouble::Zero;
}

BonusClass BonusModel::GetBonusClass(BonusType bonusType) const {
  if (const Bonus* bonus = Find(bonusType)) return bonus->bonusClass;
  LogMissing(bonusType);
  return BonusClass::None;
}

bool BonusModel::IsBonusAdditive(BonusType bonusType) const {
  if (const Bonus* bonus = Find(bonusType)) return bonus->isAdditive;
  LogMissing(bonusType);
  return false;
}

bool BonusModel::IsCombinationBonus(BonusType bonusType) const {
  if (const Bonus* bonus = Find(bonusType)) {
    return dynamic_cast<const CombinationBonus*>(bonus) != nullptr;
  }
  LogMissing(bonusType);
  return false;
}

// A removed identifier keeps its row, so being found in sourceKeys_ is not enough and the live
// flag decides. The pointer leads into sources_, which may move when a new identifier is added, so
// don't hold it across a post.
const BonusModel::Source* BonusModel::FindLiveSource(std::string_view identifier) const {
  auto it = sourceKeys_.find(identifier);
  if (it == sourceKeys_.end()) return nullptr;
  const Source& source = sources_[it->second];
  return source.live ? &source : nullptr;
}

bool BonusModel::HasBonus(std::string_view identifier, BonusType bonusType) const {
  const Source* source = FindLiveSource(identifier);
  return source && source->type == bonusType;
}

// For a live source the offset comes from the type it was posted to, whatever bonusType says:
// amount 3 with offset 2 reads 5. bonusType matters only when the source is not live, and then the
// bare identity is returned, without the offset.
ZVDouble BonusModel::GetBonusFromModifierID(std::string_view identifier,
                                            BonusType bonusType) const {
  if (const Source* source = FindLiveSource(identifier)) {
    const Bonus* postedTo = Find(source->type);
    return postedTo ? source->amount + postedTo->offset : source->amount;
  }
  const Bonus* bonus = Find(bonusType);
  return bonus ? bonus->GetIdentity() : ZVDouble::One;
}

std::set<std::string> BonusModel::GetAllBonusIDs(BonusType bonusType) const {
  std::set<std::string> ids;
  auto index = static_cast<unsigned>(bonusType);
  if (index >= static_cast<unsigned>(kBonusTypeCount)) return ids;
  for (BonusSourceKey key : sourcesPerType_[index]) ids.insert(sources_[key].identifier);
  return ids;
}

// The key is the row's index in sources_, so rows may only be appended and never erased or
// reordered. Keys grow in order of first posting, which is also the order in which Bonus folds the
// contributions.
BonusSourceKey BonusModel::KeyFor(std::string_view identifier) {
  auto it = sourceKeys_.find(identifier);
  if (it != sourceKeys_.end()) return it->second;
  auto key = static_cast<BonusSourceKey>(sources_.size());
  sources_.push_back(Source{std::string(identifier), BonusType::None, ZVDouble(), false});
  sourceKeys_.emplace(std::string(identifier), key);
  return key;
}

void BonusModel::AddToSet(BonusType bonusType, BonusSourceKey key) {
  auto index = static_cast<unsigned>(bonusType);
  // A type has no set until its first ResetBonus. A source posted before that would be missing
  // from GetAllBonusIDs, and the reset would not mark it as gone.
  if (!hasSet_[index]) return;
  auto& set = sourcesPerType_[index];
  if (std::find(set.begin(), set.end(), key) == set.end()) set.push_back(key);
}

void BonusModel::RemoveFromSet(BonusType bonusType, BonusSourceKey key) {
  auto& set = sourcesPerType_[static_cast<unsigned>(bonusType)];
  auto it = std::find(set.begin(), set.end(), key);
  if (it != set.end()) set.erase(it);
}

// Returns whether the subscribers were called. Without any, or before the load step, the change is
// not queued: it stays in the total but is never announced later.
bool BonusModel::Announce(BonusType bonusType, bool broadcastDelegate) {
  if (!broadcastDelegate || bonusUpdatedDelegate.Empty()) return false;
  // Asks the chain as well, in case the step has been reached but the joined callback has not set
  // the flag yet. Once true, the flag is not asked for again.
  if (!bonusModelLoaded_) bonusModelLoaded_ = LoadChain::Reached(LoadStep::BonusModelLoaded);
  if (!bonusModelLoaded_) return false;
  // A copy: a subscriber may change the total while the others are still being called.
  ZVDouble value = GetBonus(bonusType);
  bonusUpdatedDelegate.Invoke(bonusType, value);
  return true;
}

void BonusModel::ModifyBonus(const BonusModifier& modifier, std::string_view identifier,
                             bool broadcastDelegate) {
  ModifyBonus(modifier.type, modifier.amount, identifier, broadcastDelegate);
}

void BonusModel::ModifyBonus(BonusType bonusType, const ZVDouble& value,
                             std::string_view identifier, bool broadcastDelegate) {
  if (bonusType == BonusType::None) return;
  try {
    ModifyBonusUnguarded(bonusType, value, identifier, broadcastDelegate);
  } catch (const std::exception& error) {
    platform::LogError(kLog, std::string(TypeName(bonusType)) + "\n" + error.what());
  }
}

// Posting 2 under "A" to type Y, after 1.5 under "A" to type X, takes the 1.5 out of X, enters 2
// in Y and announces Y. X is announced too only if the server variable allows it.
void BonusModel::ModifyBonusUnguarded(BonusType bonusType, const ZVDouble& value,
                                      std::string_view identifier, bool broadcastDelegate) {
  // The value may live in a source that the steps below change.
  const ZVDouble posted = value;
  BonusType previous = bonusType;
  if (const Source* source = FindLiveSource(identifier)) {
    previous = source->type;
    // The same amount for the same type changes nothing, so there is no refold and no
    // announcement.
    if (previous == bonusType && source->amount == posted) return;
  }
  // Comes before the removal, so a post to an unknown type throws while the identifier's former
  // contribution is still intact.
  Bonus& bonus = Require(bonusType);
  // Posting the identity is a removal: 0 for an additive type, 1 for a multiplied one. With
  // multiplicativeOffset a 1 means a factor of 1 + 1 = 2, a real contribution, so it is kept.
  if (posted == bonus.GetIdentity() && !bonus.multiplicativeOffset) {
    RemoveBonus(identifier, broadcastDelegate);
    return;
  }
  // Silent, so that subscribers don't see the total between the old value and the new one.
  RemoveBonus(identifier, false);
  BonusSourceKey key = KeyFor(identifier);
  // The source is not live yet during this call, so a lookup made from inside it does not find the
  // identifier.
  bonus.IncreaseAmount(posted, key);
  // Re-read the slot: a combination's posts may have grown the table.
  Source& source = sources_[key];
  source.type = bonusType;
  source.amount = posted;
  source.live = true;
  AddToSet(bonusType, key);
  // The former type is announced only after the new one really was, and with no live source
  // before, previous equals bonusType and the second call is skipped.
  if (Announce(bonusType, broadcastDelegate) && previous != bonusType &&
      ServerVarsModel::modifyBonusBroadcastsTypeChanges) {
    Announce(previous, true);
  }
}

// An identifier that is unknown or already removed is ignored without an announcement. The row and
// its key stay for the next post.
void BonusModel::RemoveBonus(std::string_view identifier, bool broadcastDelegate) {
  auto it = sourceKeys_.find(identifier);
  if (it == sourceKeys_.end() || !sources_[it->second].live) return;
  const BonusSourceKey key = it->second;
  const BonusType type = sources_[key].type;
  // Copied, because the reduction below may post through this model and so move or change the row.
  const ZVDouble amount = sources_[key].amount;
  // A source can be live with amount 0, which Bonus never entered, so there is nothing to take
  // out.
  if (amount != ZVDouble::Zero) {
    if (Bonus* bonus = currentBonuses_[static_cast<unsigned>(type)].get()) {
      bonus->ReduceAmount(amount, key);
    }
  }
  sources_[key].live = false;
  RemoveFromSet(type, key);
  // Comes last, so a subscriber that asks HasBonus already finds the source gone.
  Announce(type, broadcastDelegate);
}

// Drops the whole type at once instead of reducing it source by source. The server defaults go
// with it and are not posted again here.
void BonusModel::ResetBonus(BonusType bonusType, bool broadcastDelegate) {
  auto index = static_cast<unsigned>(bonusType);
  if (index >= static_cast<unsigned>(kBonusTypeCount)) {
    LogMissing(bonusType);
    return;
  }
  if (hasSet_[index]) {
    for (BonusSourceKey key : sourcesPerType_[index]) sources_[key].live = false;
    sourcesPerType_[index].clear();
  } else {
    // The first reset only opens the set, from which point AddToSet records the type's sources.
    hasSet_[index] = true;
  }
  if (Bonus* bonus = currentBonuses_[index].get()) {
    bonus->ResetAmount();
  } else {
    LogMissing(bonusType);
  }
  Announce(bonusType, broadcastDelegate);
}

void BonusModel::ResetAllBonuses(bool broadcastDelegate) {
  for (int i = 0; i < kBonusTypeCount; ++i)
    ResetBonus(static_cast<BonusType>(i), broadcastDelegate);
}

// The value and the identifier are taken by copy, because the routine resumes after the caller's
// own variables may be gone.
platform::Routine BonusModel::DelayedModifyBonus(
    BonusType bonusType, ZVDouble value, std::string identifier, float delay,
    bool broadcastDelegate, std::function<void(const std::string&)> onComplete) {
  co_await platform::WaitForSeconds{delay};
  // Looked up after the wait, since the model may have been destroyed in the meantime; onComplete
  // is then not called. Otherwise it runs even if the post changed nothing or was logged as an
  // error.
  BonusModel* model = instance();
  if (!model) co_return;
  model->ModifyBonus(bonusType, value, identifier, broadcastDelegate);
  if (onComplete) onComplete(identifier);
}
