/*
 * Builds a raid lord's health state from a JSON blueprint and keeps it consistent while hits,
 * health changes, enchants and debuffs land on its parts. Parts form chains from skeleton outwards
 * through the ProtectingPart and ProtectedPart links, and the queries here walk those chains to
 * find the layer a hit reaches. Beside the parts' own health the lord keeps running pools (armour,
 * body, enchant) and counts (exposed layers, enchants, debuffs), so code that changes a part must
 * move the matching pool or count too. Part rows from the enemy model have to be in place before
 * blueprint entries are applied, and the exposed counts are worked out last, from the finished
 * parts. The end of the code writes the lord back to JSON and parses a damage history.
 */
#include "raid/battle/GorakLordInfo.h"

#include <algorithm>
#include <cmath>

#include "data/InfoDocCell.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "raid/RaidCombatEvents.h"
#include "server/ServerVarsModel.h"

namespace {
constexpr const char* kLog = "raid";

// Turns a part into an index for partIndex_, or -1 when its value lies outside the table, so
// callers have one check to make before indexing.
int Slot(RaidEnemyPart part) {
  const int v = static_cast<int>(part);
  return v >= 0 && v < kRaidEnemyPartCount ? v : -1;
}

// Gives a writable counter for the key. A key outside the array gets a shared scratch integer,
// reset to 0 on each such call, so the caller can still add or subtract without touching a real
// count. A negative key becomes a huge unsigned value in the cast and fails the same range test.
template <typename E, std::size_t N>
int& At(std::array<int, N>& counts, E key) {
  static int scratch = 0;
  const auto v = static_cast<std::size_t>(key);
  if (v < N) return counts[v];
  scratch = 0;
  return scratch;
}

// The reading twin of At: a key outside the array reads as 0.
template <typename E, std::size_t N>
int Read(const std::array<int, N>& counts, E key) {
  const auto v = static_cast<std::size_t>(key);
  return v < N ? counts[v] : 0;
}

// A fraction from 0 to 1, not a percentage out of 100. A total of 0 or less gives 0 instead of a
// division by zero, and 150 of 100 is held at 1.
float Ratio(double current, double total) {
  if (total <= 0) return 0;
  return std::clamp(static_cast<float>(current / total), 0.0f, 1.0f);
}
}  // namespace

// Health in the blueprint is multiplied by growth, so 100 with a growth of 1.5 starts at 150. The
// part entries are scaled by the same factor further down.
GorakLordInfo::GorakLordInfo(const platform::Json& blueprint, double growth,
                             const RaidEnemyModel* model) {
  // A null model falls back to the shared instance, which may itself be null, hence the further
  // checks below.
  if (!model) model = RaidEnemyModel::instance();
  EnemyID = ZVTool::GetValueOrDefault<RaidEnemy>("enemy_id", blueprint, RaidEnemy::None);
  if (model) {
    if (const RaidEnemyInfo* info = model->GetRaidEnemyInfo(EnemyID)) RaidEnemyInfoRow = *info;
  }
  currentHP_ = ZVTool::GetValueOrDefault<double>("current_hp", blueprint, 0.0) * growth;
  TotalHP = ZVTool::GetValueOrDefault<double>("total_hp", blueprint, 0.0) * growth;
  BonusInfos = RaidBonusInfo::ListFromJson(ZVTool::detail::Find("bonuses", &blueprint));
  EnchantBonusInfos =
      RaidBonusInfo::ListFromJson(ZVTool::detail::Find("enchant_bonuses", &blueprint));
  // An empty table with static lifetime, so the rows reference passed on stays valid when there is
  // no model. The lord then has no parts, and each object entry in the blueprint's parts is
  // counted as unknown.
  static const RaidEnemyModel::PartRows kNoRows;
  if (!model) platform::LogError(kLog, "Gorak lord built without the raid enemy model");
  InitRaidEnemyParts(ZVTool::detail::Find("parts", &blueprint), growth,
                     model ? model->GetAllParsedRaidEnemyPartInfo() : kNoRows);
}

// Pools and debuff counts are copied as they stand, while the parts are cloned with this lord as
// their owner, so a hit on the copy leaves the original's parts alone. The change delegates are
// not in the list and start fresh: listeners of the original do not hear the copy.
GorakLordInfo::GorakLordInfo(const GorakLordInfo& other)
    : EnemyID(other.EnemyID),
      BonusInfos(other.BonusInfos),
      EnchantBonusInfos(other.EnchantBonusInfos),
      TotalHP(other.TotalHP),
      BodyCurrentHP(other.BodyCurrentHP),
      BodyTotalHP(other.BodyTotalHP),
      ArmorCurrentHP(other.ArmorCurrentHP),
      ArmorTotalHP(other.ArmorTotalHP),
      EnchantCurrentHP(other.EnchantCurrentHP),
      EnchantTotalHP(other.EnchantTotalHP),
      RaidEnemyInfoRow(other.RaidEnemyInfoRow),
      IsArmorEnabled(other.IsArmorEnabled),
      NumEnchants(other.NumEnchants),
      NumActiveEnchants(other.NumActiveEnchants),
      debuffedCategoryPartCount_(other.debuffedCategoryPartCount_),
      debuffedIDPartCount_(other.debuffedIDPartCount_),
      debuffedStackCount_(other.debuffedStackCount_),
      unknownPartEntries_(other.unknownPartEntries_) {
  SetCurrentHP(other.currentHP_);
  for (const RaidEnemyPartInfo* part : other.monsterParts_) AddPart(part->Clone(this));
  // The exposed counts are rebuilt instead of copied, which needs the cloned parts to be indexed
  // already.
  InitExposedPartCount();
}

// Takes ownership of the part and files raw pointers to it in the lists and the index. The
// pointers stay valid when ownedParts_ grows, because only the unique_ptrs move. A part whose
// value has no slot is dropped. If two rows name the same part, both stay in the lists and the
// index keeps the later one.
void GorakLordInfo::AddPart(std::unique_ptr<RaidEnemyPartInfo> part) {
  const int slot = Slot(part->Part);
  if (slot < 0) return;
  RaidEnemyPartInfo* raw = part.get();
  ownedParts_.push_back(std::move(part));
  monsterParts_.push_back(raw);
  if (raw->HasHealth) monsterPartsWithHealth_.push_back(raw);
  partIndex_[static_cast<std::size_t>(slot)] = raw;
}

// Works in two passes: the model's rows create the parts, then the blueprint's entries fill in
// their health. An entry can only reach a part that a row has created.
void GorakLordInfo::InitRaidEnemyParts(const platform::Json* parts, double growth,
                                       const RaidEnemyModel::PartRows& rows) {
  NumEnchants = NumActiveEnchants = 0;
  for (const ParsedRaidEnemyPartInfo& row : rows) {
    AddPart(std::make_unique<RaidEnemyPartInfo>(this, row));
  }
  if (parts && parts->is_array()) {
    for (const platform::Json& entry : *parts) {
      if (!entry.is_object()) continue;
      const std::string id = ZVTool::GetValueOrDefault<std::string>("part_id", entry, "");
      // A name that matches no part falls back to None, which leads to the logged skip below when
      // the lord has no such part.
      const RaidEnemyPart key = ZVTool::GetEnum<RaidEnemyPart>(id, false, false, RaidEnemyPart::None);
      RaidEnemyPartInfo* part = FindPart(key);
      if (!part) {
        ++unknownPartEntries_;
        platform::LogError(kLog, "Gorak lord blueprint names an unknown part \"" + id +
                                     "\"; the entry is skipped.");
        continue;
      }
      const double current = ZVTool::GetValueOrDefault<double>("current_hp", entry, 0.0) * growth;
      const double total = ZVTool::GetValueOrDefault<double>("total_hp", entry, 0.0) * growth;
      part->SetCurrentHP(current);
      part->SetTotalHP(total);
      if (part->IsArmor()) {
        // The pools add the health read back from the part after its setter has run, so they
        // follow what the part really holds.
        ArmorCurrentHP += part->CurrentHP;
        ArmorTotalHP += total;
        if (total > 0) IsArmorEnabled = true;
      } else {
        BodyCurrentHP += part->CurrentHP;
        BodyTotalHP += total;
      }
      // Defeated needs a total above 0. An entry of 0 of 0 stays Default, as it never had health
      // to lose, while 0 of 50 is Defeated.
      part->SetState(total > 0 && part->CurrentHP <= 0 ? RaidEnemyPartState::Defeated
                                                       : RaidEnemyPartState::Default);
      // Only armour can be enchanted. IsArmorEnabled is raised a few lines above, so the very
      // first armour piece with a total above 0 already passes this test. A broken enchanted piece
      // counts in NumEnchants but not in NumActiveEnchants.
      if (IsArmorEnabled && part->IsArmor() &&
          ZVTool::GetValueOrDefault<bool>("enchanted", entry, false)) {
        part->IsEnchanted = true;
        ++NumEnchants;
        if (part->CurrentHP > 0) ++NumActiveEnchants;
        EnchantCurrentHP += part->CurrentHP;
        EnchantTotalHP += total;
      }
    }
  }
  InitExposedPartCount();
}

// Counts, by layer type, what currently faces outwards at each body position. Starting from
// skeletons gives one count per position: with armour at 0 and body at 30 the position adds 1 to
// Body, and with both at 0 it adds 1 to Skeleton.
void GorakLordInfo::InitExposedPartCount() {
  exposedPartCount_.fill(0);
  for (RaidEnemyPartInfo* part : monsterParts_) {
    // Skeletons with nothing over them, or whose cover has no health of its own, are not counted
    // as positions.
    if (!part->IsSkeleton() || part->ProtectingPart == RaidEnemyPart::None) continue;
    const RaidEnemyPartInfo* protector = FindPart(part->ProtectingPart);
    if (!protector || !protector->HasHealth) continue;
    const RaidEnemyPartInfo* outer = GetOutermostPart(part->Part, true);
    if (outer && (outer == part || outer->HasHealth)) ++At(exposedPartCount_, outer->PartType);
  }
}

// Quiet lookup: null for a value out of range or a part this lord lacks. The chain walks rely on
// that null to stop at the end of the links.
RaidEnemyPartInfo* GorakLordInfo::FindPart(RaidEnemyPart part) const {
  const int slot = Slot(part);
  return slot < 0 ? nullptr : partIndex_[static_cast<std::size_t>(slot)];
}

// The same lookup for callers that expect the part to exist: a miss is logged and still returns
// null, so the result must be checked.
RaidEnemyPartInfo* GorakLordInfo::GetPartInfo(RaidEnemyPart part) const {
  RaidEnemyPartInfo* info = FindPart(part);
  if (!info) {
    platform::LogError(kLog, "Gorak lord does not contain monster part " +
                                 std::string(EnumName(part)));
  }
  return info;
}

// Climbs the ProtectingPart links from the given part. With needsHealth it stops below the first
// layer without health, so body 30 under armour 0 gives the body. The starting part's own health
// is not tested, which is how a skeleton comes back once its cover is gone.
RaidEnemyPartInfo* GorakLordInfo::GetOutermostPart(RaidEnemyPart part, bool needsHealth) const {
  RaidEnemyPartInfo* current = FindPart(part);
  // The document's links could loop; no body has more layers than parts.
  for (int guard = 0; current && guard < kRaidEnemyPartCount; ++guard) {
    RaidEnemyPartInfo* outer = FindPart(current->ProtectingPart);
    if (!outer || (needsHealth && outer->CurrentHP <= 0)) break;
    current = outer;
  }
  return current;
}

// Returns None when nothing can be hit.
RaidEnemyPart GorakLordInfo::FirstTappablePart(RaidEnemyPart preferred) const {
  // A tap on a spot lands on the outermost layer still standing there, the skeleton once every
  // layer is down. Layers first: a skeleton only takes a share of a tap, from the lord's last
  // hit points that the layers do not hold.
  auto spot = [this](RaidEnemyPart part) -> const RaidEnemyPartInfo* {
    // Going down to the innermost layer first makes the result the same whichever layer of the
    // position was named.
    const RaidEnemyPartInfo* inner = GetInnermostPart(part);
    return inner ? GetOutermostPart(inner->Part, true) : nullptr;
  };
  // A skeleton is judged by the lord's remaining health, since that is what a hit on it drains;
  // other layers are judged by their own health.
  auto hittable = [this](const RaidEnemyPartInfo* part, bool skeleton) {
    return part && part->IsSkeleton() == skeleton && part->State != RaidEnemyPartState::Defeated &&
           (skeleton ? currentHP_ : part->CurrentHP) > 0;
  };
  // The first pass accepts only armour or body, the second only skeletons. In each pass the
  // preferred spot goes first, then the parts with health in list order. A preferred spot that is
  // down to bone therefore gives way to a layer still standing elsewhere.
  for (const bool skeleton : {false, true}) {
    if (const RaidEnemyPartInfo* at = spot(preferred); preferred != RaidEnemyPart::None && hittable(at, skeleton)) {
      return at->Part;
    }
    for (const RaidEnemyPartInfo* part : monsterPartsWithHealth_) {
      if (const RaidEnemyPartInfo* at = spot(part->Part); hittable(at, skeleton)) return at->Part;
    }
  }
  return RaidEnemyPart::None;
}

// Follows ProtectedPart inwards regardless of health, with the same bound on the number of steps
// as GetOutermostPart.
RaidEnemyPartInfo* GorakLordInfo::GetInnermostPart(RaidEnemyPart part) const {
  RaidEnemyPartInfo* current = FindPart(part);
  for (int guard = 0; current && guard < kRaidEnemyPartCount; ++guard) {
    RaidEnemyPartInfo* inner = FindPart(current->ProtectedPart);
    if (!inner) break;
    current = inner;
  }
  return current;
}

RaidEnemyPartInfo* GorakLordInfo::GetProtectingPart(RaidEnemyPart part) const {
  const RaidEnemyPartInfo* info = FindPart(part);
  return info ? FindPart(info->ProtectingPart) : nullptr;
}

// Draws from one candidate per ordered skeleton position: its outermost standing layer, or the
// skeleton itself when its cover is down. An empty predicate accepts each candidate, and null is
// returned when none is left.
RaidEnemyPartInfo* GorakLordInfo::GetRandomOutermostPart(
    const std::function<bool(const RaidEnemyPartInfo&)>& predicate) const {
  std::vector<RaidEnemyPartInfo*> candidates;
  for (RaidEnemyPart skeleton : RaidEnemyModel::orderedSkeletonParts) {
    RaidEnemyPartInfo* outer = GetOutermostPart(skeleton, true);
    if (outer && (!predicate || predicate(*outer))) candidates.push_back(outer);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<std::size_t>(
      ZVTool::RandomIndex(static_cast<int>(candidates.size())))];
}

// Maps a health bonus to the parts it raises. Both the table and the empty fallback are static, so
// the returned reference stays valid; a bonus type without a row gives the empty list.
const std::vector<RaidEnemyPart>& GorakLordInfo::GetPartHealthBonusParts(BonusType type) {
  using enum RaidEnemyPart;
  static const std::map<BonusType, std::vector<RaidEnemyPart>> table = {
      {BonusType::AllArmsHPMult,
       {ArmorArmUpperLeft, ArmorArmUpperRight, ArmorHandLeft, ArmorHandRight, BodyArmUpperLeft,
        BodyArmUpperRight, BodyHandLeft, BodyHandRight}},
      {BonusType::AllHeadHPMult, {ArmorHead, BodyHead}},
      {BonusType::AllLegsHPMult,
       {ArmorLegUpperLeft, ArmorLegUpperRight, BodyLegUpperLeft, BodyLegUpperRight}},
      {BonusType::AllLimbsHPMult,
       {ArmorArmUpperLeft, ArmorArmUpperRight, ArmorLegUpperLeft, ArmorLegUpperRight,
        ArmorHandLeft, ArmorHandRight, BodyArmUpperLeft, BodyArmUpperRight, BodyLegUpperLeft,
        BodyLegUpperRight, BodyHandLeft, BodyHandRight}},
      {BonusType::AllArmorHPMult,
       {ArmorHead, ArmorChestUpper, ArmorArmUpperLeft, ArmorArmUpperRight, ArmorLegUpperLeft,
        ArmorLegUpperRight, ArmorHandLeft, ArmorHandRight}},
      {BonusType::AllTorsoHPMult, {ArmorChestUpper, BodyChestUpper}},
      {BonusType::ArmorArmsHPMult,
       {ArmorArmUpperLeft, ArmorArmUpperRight, ArmorHandLeft, ArmorHandRight}},
      {BonusType::ArmorHeadHPMult, {ArmorHead}},
      {BonusType::ArmorLegsHPMult, {ArmorLegUpperLeft, ArmorLegUpperRight}},
      {BonusType::ArmorTorsoHPMult, {ArmorChestUpper}},
      {BonusType::ArmorLimbsHPMult,
       {ArmorArmUpperLeft, ArmorArmUpperRight, ArmorLegUpperLeft, ArmorLegUpperRight,
        ArmorHandLeft, ArmorHandRight}},
      {BonusType::BodyArmsHPMult, {BodyArmUpperLeft, BodyArmUpperRight, BodyHandLeft, BodyHandRight}},
      {BonusType::BodyHeadHPMult, {BodyHead}},
      {BonusType::BodyLegsHPMult, {BodyLegUpperLeft, BodyLegUpperRight}},
      {BonusType::BodyTorsoHPMult, {BodyChestUpper}},
  };
  static const std::vector<RaidEnemyPart> none;
  const auto it = table.find(type);
  return it == table.end() ? none : it->second;
}

// Keeps only the parts this lord has, so the pointers are never null, though the list may be
// empty.
std::vector<RaidEnemyPartInfo*> GorakLordInfo::GetPartHealthBonusPartList(BonusType type) const {
  std::vector<RaidEnemyPartInfo*> out;
  for (RaidEnemyPart part : GetPartHealthBonusParts(type)) {
    if (RaidEnemyPartInfo* info = FindPart(part)) out.push_back(info);
  }
  return out;
}

// Works out what DamageMonsterPart would deal, without changing the lord. The two formulas must
// stay alike, or the amount announced before a hit would differ from the one applied. An unknown
// part leaves the event as it was.
void GorakLordInfo::UpdatePreDamageEvent(RaidPartDamagedEvent& event) const {
  const RaidEnemyPartInfo* part = FindPart(event.Part);
  if (!part) return;
  const double d = event.Damage();
  event.DamageDealt = part->IsSkeleton()
                          ? std::max(1.0, std::min(currentHP_, d * ServerVarsModel::raidSkeletonMultiplier))
                          : std::max(1.0, std::min(part->CurrentHP, d));
}

// Applies a hit and writes the amount dealt into the event. Skeleton hits drain only the lord's
// health, body hits drain the part, the body pool and the lord, and armour hits drain the part and
// the armour pools but not the lord.
void GorakLordInfo::DamageMonsterPart(RaidPartDamagedEvent& event) {
  RaidEnemyPartInfo* part = GetPartInfo(event.Part);
  if (!part) return;
  const double d = event.Damage();
  double dealt = 0;
  if (part->IsSkeleton()) {
    // The cap is applied before the floor: with 40 health left, a multiplied hit of 100 deals 40,
    // and one of 0.3 deals 1.
    dealt = std::max(1.0, std::min(currentHP_, d * ServerVarsModel::raidSkeletonMultiplier));
    SetCurrentHP(currentHP_ - dealt);
    event.DamageDealt = dealt;
    return;
  }
  dealt = std::max(1.0, std::min(part->CurrentHP, d));
  part->DealDamage(dealt);
  if (part->IsBody()) {
    // Each subtraction is capped by its own pool, since the body pool and the lord's health can
    // differ: skeleton hits lower only the latter.
    BodyCurrentHP -= std::min(BodyCurrentHP, dealt);
    SetCurrentHP(currentHP_ - std::min(currentHP_, dealt));
  } else if (part->IsArmor()) {
    // The amount really taken from the armour pool is reused for the enchant pool, so both fall by
    // the same figure.
    const double m = std::min(ArmorCurrentHP, dealt);
    ArmorCurrentHP -= m;
    if (part->IsEnchanted) EnchantCurrentHP -= m;
  }
  event.DamageDealt = dealt;
  // Reads the health left after DealDamage. When a layer breaks, its position passes to the layer
  // beneath: with 3 armour and 4 body exposed, breaking one armour piece over a body gives 2 and
  // 5.
  if (part->IsDestructible && part->CurrentHP <= 0) {
    --At(exposedPartCount_, part->PartType);
    if (const RaidEnemyPartInfo* beneath = FindPart(part->ProtectedPart))
      ++At(exposedPartCount_, beneath->PartType);
    if (part->IsEnchanted) --NumActiveEnchants;
  }
}

void GorakLordInfo::SetPartHealth(RaidEnemyPart id, double health, bool changeCurrentHP) {
  RaidEnemyPartInfo* part = GetPartInfo(id);
  if (!part) return;
  // The change has to be taken before the setter overwrites the old health, because the pools move
  // by the difference. Raising an armour part from 40 to 100 adds 60, so a pool of 500 with a
  // total of 520 ends at 520.
  const double delta = health - part->CurrentHP;
  part->SetCurrentHP(health);
  if (IsArmorEnabled && part->IsArmor()) {
    ArmorCurrentHP = std::clamp(ArmorCurrentHP + delta, 0.0, std::max(0.0, ArmorTotalHP));
    if (part->IsEnchanted) {
      // The enchant pool takes the same change, held between 0 and its own total.
      EnchantCurrentHP = std::clamp(EnchantCurrentHP + delta, 0.0, std::max(0.0, EnchantTotalHP));
    }
  } else if (changeCurrentHP) {
    const double top = std::max(0.0, TotalHP);
    SetCurrentHP(std::clamp(currentHP_ + delta, 0.0, top));
    BodyCurrentHP = std::clamp(BodyCurrentHP + delta, 0.0, top);
  }
}

void GorakLordInfo::SetPartTotalHealth(RaidEnemyPart id, double newTotal) {
  RaidEnemyPartInfo* part = GetPartInfo(id);
  if (!part) return;
  // The old total is read before the setter replaces it. Going from 100 to 130 lifts an armour
  // total of 520 to 550.
  const double old = part->TotalHP;
  part->SetTotalHP(newTotal);
  if (IsArmorEnabled && part->IsArmor()) {
    ArmorTotalHP = std::max(0.0, ArmorTotalHP + newTotal - old);
    if (part->IsEnchanted) EnchantTotalHP = std::max(0.0, EnchantTotalHP + newTotal - old);
  }
}

// Moves a part's health into or out of the enchant pools. Returning early when the flag already
// matches keeps a repeated call from counting the part twice. For a piece at 30 of 50, enchanting
// adds 30 to the current pool, 50 to the total and 1 to both counts; a piece at 0 leaves
// NumActiveEnchants alone.
void GorakLordInfo::ModifyEnchantStatus(RaidEnemyPart id, bool isEnchanted) {
  RaidEnemyPartInfo* part = GetPartInfo(id);
  if (!part || part->IsEnchanted == isEnchanted) return;
  part->IsEnchanted = isEnchanted;
  const int sign = isEnchanted ? 1 : -1;
  EnchantCurrentHP += sign * part->CurrentHP;
  EnchantTotalHP += sign * part->TotalHP;
  NumEnchants += sign;
  if (part->CurrentHP > 0) NumActiveEnchants += sign;
}

void GorakLordInfo::ClearDebuffs() {
  for (RaidEnemyPartInfo* part : monsterParts_) part->ClearDebuffs(false);
}

float GorakLordInfo::GetHealthPercent() const {
  return Ratio(currentHP_, TotalHP);
}

float GorakLordInfo::GetArmorPercent() const {
  return Ratio(ArmorCurrentHP, ArmorTotalHP);
}

// The point on a body part's health bar at which the lord would die, as both lose the same amount
// per hit. A part at 80 of 100 with the lord at 30 gives (80 - 30) / 100 = 0.5. The result is
// negative when the lord has more health than the part, and -1 when the part is missing or has no
// health, or the mark would lie above 1.
float GorakLordInfo::GetDeathPercent(RaidEnemyPart id) const {
  const RaidEnemyPartInfo* part = GetPartInfo(id);
  if (!part || part->CurrentHP <= 0 || part->TotalHP <= 0) return -1;
  const float p = static_cast<float>((part->CurrentHP - currentHP_) / part->TotalHP);
  return p <= 1 ? p : -1;
}

// Gathers the figures a damage calculation needs as they are now; the counts do not follow later
// hits. An unknown part leaves the part and its multiplier at their defaults, with the lord-wide
// figures still filled in.
RaidHitTarget GorakLordInfo::HitTarget(RaidEnemyPart part) const {
  RaidHitTarget target;
  target.enemy = EnemyID;
  target.activeEnchants = NumActiveEnchants;
  target.exposedSkeletons = GetExposedPartCount(RaidEnemyPartType::Skeleton);
  target.exposedBodies = GetExposedPartCount(RaidEnemyPartType::Body);
  target.exposedArmours = GetExposedPartCount(RaidEnemyPartType::Armor);
  if (const RaidEnemyPartInfo* info = FindPart(part)) {
    target.part = info;
    target.partSupportMultiplier = info->SupportDamageMultiplier;
  }
  return target;
}

int GorakLordInfo::GetExposedPartCount(RaidEnemyPartType type) const {
  return Read(exposedPartCount_, type);
}
int GorakLordInfo::GetDebuffedCategoryPartCount(RaidSkillCategory category) const {
  return Read(debuffedCategoryPartCount_, category);
}
int GorakLordInfo::GetDebuffedIDPartCount(RaidCardID card) const {
  return Read(debuffedIDPartCount_, card);
}
int GorakLordInfo::GetDebuffedStackCount(RaidSkillCategory category) const {
  return Read(debuffedStackCount_, category);
}
int GorakLordInfo::GetTotalDebuffStackCount() const {
  int sum = 0;
  for (int n : debuffedStackCount_) sum += n;
  return sum;
}

// The count changes before the delegate runs, so listeners are given the new number and see the
// same one if they query the lord.
void GorakLordInfo::IncrementDebuffedCategoryPartCount(RaidSkillCategory category) {
  const int n = ++At(debuffedCategoryPartCount_, category);
  DebuffedCategoryPartCountChangedDelegate.Invoke(category, n);
}
void GorakLordInfo::DecrementDebuffedCategoryPartCount(RaidSkillCategory category) {
  const int n = --At(debuffedCategoryPartCount_, category);
  DebuffedCategoryPartCountChangedDelegate.Invoke(category, n);
}
void GorakLordInfo::IncrementDebuffedIDPartCount(RaidCardID card) {
  const int n = ++At(debuffedIDPartCount_, card);
  DebuffedIDPartCountChangedDelegate.Invoke(card, n);
}
void GorakLordInfo::DecrementDebuffedIDPartCount(RaidCardID card) {
  const int n = --At(debuffedIDPartCount_, card);
  DebuffedIDPartCountChangedDelegate.Invoke(card, n);
}
// Unlike the part counts, a stack change is announced as the new sum over the categories, not as
// the count of the one that changed.
void GorakLordInfo::IncrementDebuffedStackCount(RaidSkillCategory category) {
  ++At(debuffedStackCount_, category);
  TotalDebuffStackCountChangedDelegate.Invoke(GetTotalDebuffStackCount());
}
void GorakLordInfo::DecrementDebuffedStackCount(RaidSkillCategory category, int amount) {
  At(debuffedStackCount_, category) -= amount;
  TotalDebuffStackCountChangedDelegate.Invoke(GetTotalDebuffStackCount());
}

// Writes health as it stands now, with growth already applied, so reading it back at the same
// values takes a growth of 1. Each part gets a row, including those the blueprint did not mention.
void GorakLordInfo::GetDict(platform::Json& out) const {
  out["enemy_id"] = std::string(EnumName(EnemyID));
  out["current_hp"] = currentHP_;
  out["total_hp"] = TotalHP;
  platform::Json parts = platform::Json::array();
  for (const RaidEnemyPartInfo* part : monsterParts_) {
    platform::Json row = platform::Json::object();
    row["part_id"] = std::string(EnumName(part->Part));
    row["current_hp"] = part->CurrentHP;
    row["total_hp"] = part->TotalHP;
    parts.push_back(std::move(row));
  }
  out["parts"] = std::move(parts);
}

// Gives nothing when the sequence index is missing or negative, or when a logged value cannot be
// read. A missing damage log is accepted and leaves the history without part damage.
std::optional<GorakLordDamageHistory> GorakLordDamageHistory::TryParse(const platform::Json& dict) {
  const int sequence = ZVTool::GetInt("sequence_index", dict, -1);
  if (sequence < 0) {
    platform::LogError(kLog, "Gorak Lord Damage History: Failed to parse sequence_index.");
    return std::nullopt;
  }
  GorakLordDamageHistory history;
  history.SequenceId = sequence;
  const platform::Json* log = ZVTool::detail::Find("damage_log", &dict);
  if (log && log->is_object()) {
    for (auto it = log->begin(); it != log->end(); ++it) {
      double value = 0;
      std::string failure;
      // Values are checked before their key is looked at, so one unreadable, infinite or NaN
      // number rejects the whole history, even under a key that names no part.
      if (!InfoDocCell::Convert(ZVTool::detail::ValueText(*it), value, failure) ||
          !std::isfinite(value)) {
        platform::LogError(kLog, "GorakLordDamageHistory: Failed to parse value for key: " + it.key());
        return std::nullopt;
      }
      // This key holds the lord's overall loss and shares the object with the part names, so it is
      // taken out before the part lookup.
      if (it.key() == "TotalHPReduced") {
        history.TotalHpReduced = value;
        continue;
      }
      const RaidEnemyPart part = ZVTool::GetEnum<RaidEnemyPart>(it.key(), false, false,
                                                                RaidEnemyPart::None);
      // A key that names no part is skipped without a log line.
      if (part != RaidEnemyPart::None) history.PartDamageDict[part] = value;
    }
  }
  return history;
}
