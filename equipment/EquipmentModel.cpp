/*
 * Builds the item catalogue from its document and keeps the player's items, worn slots and looks
 * in step with it, the save and the server's look data. Catalogue rows are keyed by id, and the
 * set lists point into them, so both are rebuilt together. Items are shared pointers held by the
 * backpack and, while worn, by one slot per category too; changing a slot takes the old item's
 * bonuses off and puts the new one's on. Awake must parse the documents before a save is loaded,
 * because loading resolves sets against them. Loading itself reads the backpack first, then the
 * worn numbers that refer to it, and decides on migration last.
 */
#include "equipment/EquipmentModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/monsters/MonsterModel.h"
#include "battle/stage/StageLogic.h"
#include "battle/stage/StageLogicController.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentHooks.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "heroes/HelperModel.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "player/EquipmentDefaultLook.h"

// Subscribes to the bonus engine, the player model and the battle in its Awake.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("BonusModel", "PlayerModel", "StageLogicController"),
                        EquipmentModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, EquipmentModel);
SKYREND_SERVER_SAVE_PARTICIPANT(EquipmentModel);

namespace {

constexpr const char* kLog = "EquipmentModel";

// An id only as one of the members: a number or any other text gives None.
EquipmentID IdFromText(std::string_view text) {
  const EquipmentID id = ParseEnum<EquipmentID>(text, true, false, EquipmentID::None);
  return EnumName(id).empty() ? EquipmentID::None : id;
}

}  // namespace

EquipmentModel::EquipmentModel() {
  // A model with no save behind it starts with the full daily allowance, the same fallback that
  // loading uses when the key is absent.
  ServerDailyEquipmentLeftToFarm = ServerVarsModel::dailyFarmedEquipmentMax;
}

EquipmentModel::~EquipmentModel() = default;

// Each subscription is kept in connections_ because its handler captures this; OnDestroy drops
// them together. A singleton that does not exist yet is skipped and not tried again here, so its
// changes would go unheard, which is why the scene order above puts those components first.
void EquipmentModel::Awake() {
  connections_.push_back(
      LoadChain::Join(LoadStep::BonusModelLoaded, [this] { BonusModelLoadedHandler(); }));
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { GameLoadedHandler(); }));
  if (BonusModel* bonuses = Bonuses()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble) { BonusUpdatedHandler(type); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->currencies().CraftingPowerChangedDelegate.Connect(
        [this] { RefreshEquipmentSetBonuses(); }));
  }
  if (StageLogicController* stage = StageLogicController::instance()) {
    connections_.push_back(
        stage->StageChangedDelegate.Connect([this](StageType type) { StageChangedHandler(type); }));
  }
  connections_.push_back(PrestigeModel::PrestigeReplyDelegate().Connect(
      [this](const platform::Json& body) { TakePrestigeReply(body); }));
  ParseEquipmentInfo();
  ParseEquipmentEnhancementScalingInfo();
  ParseSetInfo();
  RefreshPerDayBonusTimer();
  FillHooks();
}

void EquipmentModel::OnDestroy() {
  // Pending posts are stopped through their handles before the map is cleared, since afterwards
  // nothing here could reach them.
  for (auto& [id, handle] : pendingBonusModifiers_) StopRoutine(handle);
  pendingBonusModifiers_.clear();
  connections_.clear();
  hookFills_.clear();
}

BonusModel* EquipmentModel::Bonuses() const {
  return BonusModel::instance();
}

bool EquipmentModel::IsGameLoaded() const {
  return ServerLoadState::Get().isGameLoaded();
}

int EquipmentModel::CurrentStage() const {
  const StageLogicController* stage = StageLogicController::instance();
  // With no stage controller the run counts as being on stage 1.
  return stage ? stage->currentStage : 1;
}

// ---------------------------------------------------------------------------------------------
// Catalogue

void EquipmentModel::ParseEquipmentInfo() {
  // The set lists hold pointers into allEquipmentInfo, so clearing one without the other would
  // leave them dangling.
  allEquipmentInfo.clear();
  allEquipmentSets.clear();
  InfoDoc doc = InfoDocs::GetInfoDoc("C_EquipmentInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    EquipmentCategory category = EquipmentCategory::None;
    std::string idText;
    // A row without a readable category or id is skipped whole; the other columns fall back to a
    // default instead.
    if (!doc.TryGetCell(row, "EquipmentCategory", category, false)) continue;
    if (!doc.TryGetCell(row, "EquipmentID", idText, false)) continue;
    const EquipmentID id = IdFromText(idText);
    // Bare looks, None and Bad never enter the catalogue, so GetEquipmentInfo returns null for
    // them and callers must be ready for that.
    if (id == EquipmentID::None || IsDefaultID(id)) continue;
    // Amounts that are missing fall back to 0 and exponents to 1, so a sparse row still gives a
    // defined formula.
    auto cell = [&](const char* column, float fallback) {
      return doc.TryGetCellOrDefault<float>(row, column, fallback, false);
    };
    EquipmentMetaData meta(
        category, id, doc.TryGetCellOrDefault(row, "BonusType", BonusType::None, false),
        doc.TryGetCellOrDefault(row, "UniqueEnhancement", BonusType::None, false),
        cell("AttributeBaseAmount", 0), cell("AttributeBaseInc", 0), cell("AttributeExp1", 1),
        cell("AttributeExp2", 1), cell("AttributeExpBase", 1),
        doc.TryGetCellOrDefault(row, "Rarity", 1, false),
        doc.TryGetCellOrDefault(row, "LimitedTime", false, false),
        doc.TryGetCellOrDefault(row, "EquipmentSet", EquipmentSet::None, false));
    // emplace does not overwrite: on a repeated id the first row's data stays and the later row is
    // only logged.
    auto [it, added] = allEquipmentInfo.emplace(id, meta);
    if (!added) {
      platform::LogError(kLog, "Duplicate EquipmentID: " + std::string(EnumName(id)));
    }
    // The address stays good while more rows are added because a std::map does not move its nodes;
    // it holds until the next parse clears the map.
    if (meta.SetID != EquipmentSet::None) allEquipmentSets[meta.SetID].push_back(&it->second);
  }
}

// The pointer belongs to the catalogue and is good until the next parse. None gives null without a
// log line even when printError is set, since an empty choice is normal.
const EquipmentMetaData* EquipmentModel::GetEquipmentInfo(EquipmentID id, bool printError) const {
  auto it = allEquipmentInfo.find(id);
  if (it != allEquipmentInfo.end()) return &it->second;
  if (printError && id != EquipmentID::None) {
    platform::LogError(kLog,
                       "Could not find " + std::string(EnumName(id)) + " in allEquipmentInfo");
  }
  return nullptr;
}

// Returns the set the item belongs to, not an item; an unknown id, a bare look and an item without
// a set all give None.
EquipmentSet EquipmentModel::GetEquipmentFromEquipmentID(EquipmentID id) const {
  const EquipmentMetaData* meta = GetEquipmentInfo(id, false);
  return meta ? meta->SetID : EquipmentSet::None;
}

// Tells which slots a changed bonus touches: All for the two bonuses that concern every category,
// one category for its own boost, and None for a bonus of no category.
EquipmentCategory EquipmentModel::GetEquipmentCategory(BonusType bonusType) {
  switch (bonusType) {
    case BonusType::AllEquipmentEffect:
    case BonusType::EquippedEquipmentLevel: return EquipmentCategory::All;
    case BonusType::SwordBoost: return EquipmentCategory::Weapon;
    case BonusType::HelmetBoost: return EquipmentCategory::Hat;
    case BonusType::ArmorBoost: return EquipmentCategory::Suit;
    case BonusType::AuraBoost: return EquipmentCategory::Aura;
    case BonusType::SlashBoost: return EquipmentCategory::Slash;
    default: return EquipmentCategory::None;
  }
}

// None and Bad are in the list too, so this also serves as the check for an id that names no real
// item.
bool EquipmentModel::IsDefaultID(EquipmentID id) {
  return std::find(DefaultEquipmentIDs.begin(), DefaultEquipmentIDs.end(), id) !=
         DefaultEquipmentIDs.end();
}

// ---------------------------------------------------------------------------------------------
// Formulas

double EquipmentModel::GetEffectiveLevel(double level) {
  // Levels up to the minimum count in full and only the part above it is raised to the reduction
  // exponent. With a minimum of 100 and an exponent of 0.5, level 500 gives 400^0.5 + 100 = 120,
  // while level 80.7 gives 80.
  const double l = std::floor(level);
  const double m = ServerVarsModel::equipmentLevelReductionMin;
  // The strict comparison keeps the base of the power above zero; a negative base with a
  // fractional exponent would give NaN.
  if (l > m) {
    return std::floor(
        std::pow(l - m, static_cast<double>(ServerVarsModel::equipmentLevelReductionAmount)) + m);
  }
  return l;
}

double EquipmentModel::GetDisplayLevel(double level) {
  // Players see a tenth of the real level, rounded down but at least 1: level 7 shows 1, level 25
  // shows 2.
  return std::max(1.0, std::floor(level / 10));
}

float EquipmentModel::RarityModifier(int rarity, bool limited) {
  // The limited flag matters for rarity 1 only. A rarity without a case, 5 included, gives the
  // neutral factor 1.
  switch (rarity) {
    case 1:
      return limited ? ServerVarsModel::equipmentEventValue : ServerVarsModel::equipmentCommonValue;
    case 2: return ServerVarsModel::equipmentRareValue;
    case 3: return ServerVarsModel::equipmentLegendaryValue;
    case 4: return ServerVarsModel::equipmentMythicValue;
    default: return 1.0f;
  }
}

float EquipmentModel::RarityModifier(const EquipmentInfo& info) {
  return RarityModifier(info.Rarity(), info.LimitedTime());
}

int EquipmentModel::SalvageDiamonds(int rarity) {
  // The limited flag plays no part here, and a rarity outside 1 to 5 is worth nothing.
  switch (rarity) {
    case 1: return ServerVarsModel::equipmentSalvageCommon;
    case 2: return ServerVarsModel::equipmentSalvageRare;
    case 3: return ServerVarsModel::equipmentSalvageLegendary;
    case 4: return ServerVarsModel::equipmentSalvageMythic;
    case 5: return ServerVarsModel::equipmentSalvageUnique;
    default: return 0;
  }
}

double EquipmentModel::GetStageMultiplier(int stage) {
  // Grows as a power of the stage: with a multiplier of 2 and an exponent of 0.5, stage 100 gives
  // 2 x 10 = 20. At stage 1 it is the bare multiplier.
  return ServerVarsModel::equipmentMult *
         std::pow(static_cast<double>(stage), ServerVarsModel::equipmentExponent);
}

// The level grows with the logarithm l of the highest stage ever reached, as l^(l^exponent), plus
// a share of the stage multiplier. At stage 1, l is 0, and with a positive exponent the first term
// is 0^0, which std::pow defines as 1, so the level starts at 1 plus the share.
int EquipmentModel::GetShopEquipmentLevel() const {
  const PlayerModel* player = PlayerModel::instance();
  const int s = player ? player->GetLifetimeMaxStageReached() : 1;
  // The floor of 1 keeps the logarithm at 0 or more; a stage of 0 would give minus infinity.
  const double l = std::log(static_cast<float>(std::max(1, s)));
  const double level = std::floor(std::pow(l, std::pow(l, ServerVarsModel::equipmentShopExponent)) +
                                  ServerVarsModel::equipmentShopMult * GetStageMultiplier(s));
  // Converting a double that does not fit an int is undefined behaviour, so NaN, infinity and too
  // large values are turned into the largest int first.
  if (!std::isfinite(level) || level >= std::numeric_limits<int>::max()) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(level);
}

// ---------------------------------------------------------------------------------------------
// Texts

std::string EquipmentModel::GetRarityColorString(int rarity, bool isLimitedTime) {
  // Limited items have colours of their own for rarities 1 and 2 only; from 3 up they are white.
  // The result only opens the colour, so the caller appends the closing tag.
  switch (rarity) {
    case 1: return isLimitedTime ? ZVConst::COLORHEX_EVENT : ZVConst::COLORHEX_WHITE;
    case 2: return isLimitedTime ? ZVConst::COLORHEX_EVENTRARE : ZVConst::COLORHEX_RARE;
    case 3: return isLimitedTime ? ZVConst::COLORHEX_WHITE : ZVConst::COLORHEX_LEGENDARY;
    case 4: return isLimitedTime ? ZVConst::COLORHEX_WHITE : ZVConst::COLORHEX_MYTHIC;
    case 5: return isLimitedTime ? ZVConst::COLORHEX_WHITE : ZVConst::COLORHEX_UNIQUE;
    default: return ZVConst::COLORHEX_WHITE;
  }
}

std::string EquipmentModel::GetRarityTextID(int rarity, bool isLimitedTime) {
  // An empty result means the rarity has no label: a plain common item, or a limited one from
  // rarity 3 up. GetEquipmentRarityString relies on this and does not look the empty key up.
  switch (rarity) {
    case 1: return isLimitedTime ? "EVENT" : "";
    case 2: return isLimitedTime ? "EVENTRARE" : "RARE";
    case 3: return isLimitedTime ? "" : "LEGENDARY";
    case 4: return isLimitedTime ? "" : "MYTHIC";
    case 5: return isLimitedTime ? "" : "UNIQUE";
    default: return "";
  }
}

std::string EquipmentModel::GetEquipmentTitleString(EquipmentID id, bool withColor) const {
  const EquipmentMetaData* meta = GetEquipmentInfo(id, false);
  // An unknown item gives a single space, not an empty string, so a caller cannot test for it with
  // empty().
  if (meta == nullptr) return " ";
  // The enum member's name is the localization key, so renaming a member also needs its text entry
  // renamed.
  const std::string name = LocalizationModel::GetLocalizedString(EnumName(id));
  if (!withColor) return name;
  return GetRarityColorString(meta->Rarity, meta->LimitedTime) + name + "</color>";
}

std::string EquipmentModel::GetEquipmentRarityString(EquipmentID id, bool withColor) const {
  const EquipmentMetaData* meta = GetEquipmentInfo(id, false);
  if (meta == nullptr) {
    platform::LogError(kLog,
                       "equipment info is null corresponding to id: " + std::string(EnumName(id)));
    return " ";
  }
  const std::string textId = GetRarityTextID(meta->Rarity, meta->LimitedTime);
  // A missing label becomes one space, the same result as for an unknown item.
  const std::string text =
      textId.empty() ? " " : LocalizationModel::GetLocalizedStringFormat(textId, std::string());
  if (!withColor) return text;
  return GetRarityColorString(meta->Rarity, meta->LimitedTime) + text + "</color>";
}

std::string EquipmentModel::GetEquipmentStringWithColor(EquipmentID id) const {
  // None and Bad count as default ids, so an empty slot reads as the coloured NONE text as well.
  if (IsDefaultID(id)) {
    return std::string(ZVConst::COLORHEX_WHITE) + LocalizationModel::GetLocalizedString("NONE") +
           "</color>";
  }
  // Checked here so that an unknown item gives an empty string; the title function would give a
  // coloured call's caller a space instead.
  if (GetEquipmentInfo(id, false) == nullptr) return "";
  return GetEquipmentTitleString(id, true);
}

std::string EquipmentModel::GetDisplayLevelString(double level) {
  return LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT",
                                                     static_cast<int>(GetDisplayLevel(level)));
}

// ---------------------------------------------------------------------------------------------
// Backpack

void EquipmentModel::AddToBackpack(ItemPtr info) {
  // Null is refused because the searches and counts below dereference each entry unchecked. Items
  // numbered -1 skip the duplicate test, so several of them can be held side by side.
  if (!info) return;
  // The server numbers each item once; a number already held is the same item again.
  if (info->UniqueID != -1 && GetBackpackIndex(info->UniqueID) >= 0) {
    platform::LogError(kLog, "Item " + std::to_string(info->UniqueID) + " is already held");
    return;
  }
  backpack_.push_back(std::move(info));
}

void EquipmentModel::RemoveFromBackpackIndex(int index) {
  // An index out of range is ignored. This only shortens the list: a worn item keeps its slot and
  // bonuses, whereas TakeFromBackpack takes it off as well.
  if (index >= 0 && index < GetBackpackCount()) backpack_.erase(backpack_.begin() + index);
}

// A linear search that returns the first match, or -1, which GetBackpackInfo turns into null, so
// the two can be chained without a check between them.
int EquipmentModel::GetBackpackIndex(std::int64_t uniqueID) const {
  for (size_t i = 0; i < backpack_.size(); ++i) {
    if (backpack_[i]->UniqueID == uniqueID) return static_cast<int>(i);
  }
  return -1;
}

// The pointer is borrowed: the item lives only as long as the backpack, a slot or another holder
// shares it, so do not keep it across a removal or reload.
EquipmentInfo* EquipmentModel::GetBackpackInfo(int index) const {
  if (index < 0 || index >= GetBackpackCount()) return nullptr;
  return backpack_[static_cast<size_t>(index)].get();
}

EquipmentInfo* EquipmentModel::GetBackpackInfoFromUniqueID(std::int64_t uniqueID) const {
  return GetBackpackInfo(GetBackpackIndex(uniqueID));
}

EquipmentModel::ItemPtr EquipmentModel::TakeFromBackpack(std::int64_t uniqueID) {
  const int index = GetBackpackIndex(uniqueID);
  if (index < 0) return nullptr;
  // Copied before the erase, so the item stays alive while its bonuses are removed and it is
  // handed to the caller.
  ItemPtr item = backpack_[static_cast<size_t>(index)];
  backpack_.erase(backpack_.begin() + index);
  // A worn item the server took away leaves its slot and its bonuses with it.
  auto worn = equippedItems.find(item->Category());
  // Compares the objects, not their numbers: a slot that wears a separate copy is left alone.
  if (worn != equippedItems.end() && worn->second == item) {
    ApplyEquipmentBonuses(item.get(), false);
    equippedItems.erase(worn);
  }
  return item;
}

int EquipmentModel::GetRemainingSpaceInBackpack() const {
  return ServerVarsModel::maxEquipmentSlots - GetBackpackCount();
}

int EquipmentModel::GetNumOfEquipped() const {
  // Walks the backpack rather than the slots, so a worn copy whose number is not in the backpack
  // does not count, and the count of unworn items cannot drop below zero.
  return static_cast<int>(
      std::count_if(backpack_.begin(), backpack_.end(),
                    [this](const ItemPtr& i) { return IsEquipmentEquipped(i.get()); }));
}

int EquipmentModel::GetNumOfLocked() const {
  return static_cast<int>(std::count_if(backpack_.begin(), backpack_.end(),
                                        [](const ItemPtr& i) { return i->Locked; }));
}

std::vector<EquipmentInfo*> EquipmentModel::GetLockedInfos() const {
  std::vector<EquipmentInfo*> out;
  for (const ItemPtr& i : backpack_) {
    if (i->Locked) out.push_back(i.get());
  }
  return out;
}

std::vector<EquipmentInfo*> EquipmentModel::GetEquippedInfos() const {
  std::vector<EquipmentInfo*> out;
  // This order is fixed here and differs from that of Categories; empty slots are left out, so an
  // index in the result does not stand for a category.
  for (EquipmentCategory c :
       {EquipmentCategory::Aura, EquipmentCategory::Hat, EquipmentCategory::Slash,
        EquipmentCategory::Suit, EquipmentCategory::Weapon}) {
    if (EquipmentInfo* info = GetEquippedInfo(c)) out.push_back(info);
  }
  return out;
}

EquipmentInfo* EquipmentModel::GetEquippedInfo(EquipmentCategory category) const {
  auto it = equippedItems.find(category);
  return it == equippedItems.end() ? nullptr : it->second.get();
}

bool EquipmentModel::IsEquipmentEquipped(const EquipmentInfo* info) const {
  if (info == nullptr) return false;
  const EquipmentInfo* worn = GetEquippedInfo(info->Category());
  // Compared by number, so a copy of the worn item also counts as worn.
  return worn != nullptr && worn->UniqueID == info->UniqueID;
}

int EquipmentModel::NumOfNewEquipment() const {
  return static_cast<int>(
      std::count_if(backpack_.begin(), backpack_.end(), [](const ItemPtr& i) { return i->IsNew; }));
}

bool EquipmentModel::IsNewEquipmentIn(EquipmentCategory category) const {
  return std::any_of(backpack_.begin(), backpack_.end(), [category](const ItemPtr& i) {
    return i->IsNew && i->Category() == category;
  });
}

void EquipmentModel::Equip(EquipmentInfo* info) {
  if (info == nullptr) return;
  // Finds the shared pointer behind the raw one, so that slot and backpack hold the same object
  // and a change to the item shows in both.
  for (const ItemPtr& item : backpack_) {
    if (item.get() == info) return EquipItem(item);
  }
  // An item outside the backpack is worn as a copy, so the slot never points at an item it
  // does not share in.
  EquipItem(std::make_shared<EquipmentInfo>(*info));
}

void EquipmentModel::EquipItem(const ItemPtr& item) {
  if (!item) return;
  const EquipmentCategory category = item->Category();
  // None and All name no slot, so such an item can be held but not worn.
  if (category == EquipmentCategory::None || category == EquipmentCategory::All) return;
  // The count test keeps operator[] from adding a null slot, which saving would later dereference.
  ItemPtr previous = equippedItems.count(category) ? equippedItems[category] : nullptr;
  // Putting on the number already worn does nothing at all, so its bonuses are not posted twice
  // and no event is raised.
  if (previous && previous->UniqueID == item->UniqueID) return;
  if (ServerVarsModel::forceRefreshHelperDpsOnEquipmentSwap) {
    if (HelperModel* helpers = HelperModel::instance()) helpers->ToggleForceRefreshDps(true);
  }
  // The slot changes before the bonuses do, so a handler that asks for the worn item during the
  // swap already gets the new one. The event comes last, when old bonuses are off and new ones on.
  equippedItems[category] = item;
  if (previous) ApplyEquipmentBonuses(previous.get(), false);
  ApplyEquipmentBonuses(item.get(), true);
  UpdatedBackpack.Invoke(EquipmentAction::Equip, item.get());
}

void EquipmentModel::ClearAll() {
  // The worn slots, chosen looks and switches are left as they are. Worn items survive the clear
  // because their slots share them.
  backpack_.clear();
  allLookIDs.clear();
  lookSet_.clear();
  extraEquipmentDrops.clear();
}

void EquipmentModel::ReplaceBackpack(std::vector<ItemPtr> items) {
  // The old items leave with the parameter when this returns; any that is still worn lives on
  // through its slot. No bonuses are touched and no event is raised.
  backpack_.swap(items);
}

// ---------------------------------------------------------------------------------------------
// Looks

void EquipmentModel::AddToLookList(EquipmentID id) {
  // lookSet_ answers whether a look is owned and allLookIDs keeps the order of arrival; both must
  // be changed together. A repeated look stops here, so the set check runs once per new look.
  if (IsDefaultID(id) || lookSet_.count(id)) return;
  lookSet_.insert(id);
  allLookIDs.push_back(id);
  const EquipmentMetaData* meta = GetEquipmentInfo(id, false);
  if (meta && meta->SetID != EquipmentSet::None) {
    CheckEquipmentSets(*meta);
    // The refresh runs a moment later, so a caller cannot count on the set bonuses being current
    // when this returns.
    Invoke("RefreshEquipmentSetBonuses", 0.01f, [this] { RefreshEquipmentSetBonuses(); });
  }
}

bool EquipmentModel::OwnedLookID(EquipmentID id) const {
  return lookSet_.count(id) != 0;
}

EquipmentID EquipmentModel::GetLook(EquipmentCategory category) const {
  // None comes back both when nothing is stored and when a None was stored; callers treat the two
  // alike.
  auto it = equipmentLooks.find(category);
  return it == equipmentLooks.end() ? EquipmentID::None : it->second;
}

EquipmentID EquipmentModel::GetDefaultLook(EquipmentCategory category) {
  return DefaultLookOf(category);
}

bool EquipmentModel::IsTransmorphEnabled(EquipmentCategory category) const {
  auto it = transmorphEnabled.find(category);
  return it != transmorphEnabled.end() && it->second;
}

// A stored None (an unreadable id from the server) counts as no choice, so a category never
// shows a look that names nothing.
EquipmentID EquipmentModel::GetEquipmentLook(EquipmentCategory category) const {
  if (const EquipmentID look = GetLook(category); look != EquipmentID::None) return look;
  if (const EquipmentInfo* worn = GetEquippedInfo(category)) return worn->ID;
  return GetDefaultLook(category);
}

EquipmentID EquipmentModel::GetEquipmentLookFinal(EquipmentCategory category) const {
  // The switch is what separates this from GetEquipmentLook: with look A chosen, item B worn and
  // the switch off, that one returns A and this one B.
  const EquipmentID look = GetLook(category);
  if (IsTransmorphEnabled(category) && look != EquipmentID::None) return look;
  if (const EquipmentInfo* worn = GetEquippedInfo(category)) return worn->ID;
  return GetDefaultLook(category);
}

EquipmentModel::LookEntry EquipmentModel::ReadLookEntry(const platform::Json& entry) {
  // A missing or wrongly typed field keeps its default, off and None, and does not stop the other
  // field from being read.
  LookEntry read;
  if (!entry.is_object()) return read;
  if (auto it = entry.find("activated"); it != entry.end() && it->is_boolean()) {
    read.activated = it->get<bool>();
  }
  if (auto it = entry.find("id"); it != entry.end() && it->is_string()) {
    read.id = IdFromText(it->get<std::string>());
  }
  return read;
}

void EquipmentModel::SyncEquipmentLook(const platform::Json& dict) {
  if (!dict.is_object() || !dict.contains("equipment_looks")) return;
  const platform::Json& looks = dict["equipment_looks"];
  if (!looks.is_object()) {
    platform::LogError(kLog, "equipment_looks is not a dictionary: " + looks.dump());
    return;
  }
  for (EquipmentCategory category : Categories) {
    auto found = looks.find(std::string(EnumName(category)));
    if (found == looks.end()) continue;
    // What shows now is taken before the maps are written, to tell whether anything changed. A
    // flipped switch raises the event even if the look stays the same; a new choice made while the
    // switch is off raises none.
    const EquipmentID finalBefore = GetEquipmentLookFinal(category);
    const bool switchBefore = IsTransmorphEnabled(category);
    const LookEntry entry = ReadLookEntry(*found);
    transmorphEnabled[category] = entry.activated;
    equipmentLooks[category] = entry.id;
    const EquipmentID finalNow = GetEquipmentLookFinal(category);
    if (switchBefore != entry.activated || finalBefore != finalNow) {
      UpdatedLook.Invoke(category, finalNow);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Save

void EquipmentModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  platform::Json all = platform::Json::object();
  // Loading ignores these keys and takes the number from the item's own entry.
  for (const ItemPtr& i : backpack_) all[std::to_string(i->UniqueID)] = i->GetSaveDict();
  w["allEquipment"] = std::move(all);
  platform::Json equipped = platform::Json::array();
  // Only the numbers of worn items are written; loading finds the items in the backpack again by
  // them.
  for (const auto& [category, item] : equippedItems) equipped.push_back(item->UniqueID);
  w["equippedItems"] = std::move(equipped);
  platform::Json looks = platform::Json::object();
  for (const auto& [category, look] : equipmentLooks) {
    // Members are saved by name, so their order may change freely, but a renamed one is no longer
    // recognised in older saves.
    looks[std::string(EnumName(category))] = std::string(EnumName(look));
  }
  w["equipmentLooks"] = std::move(looks);
  platform::Json transmorph = platform::Json::object();
  for (const auto& [category, on] : transmorphEnabled) {
    transmorph[std::string(EnumName(category))] = on;
  }
  w["transmorphEnabled"] = std::move(transmorph);
  platform::Json lookIds = platform::Json::array();
  for (EquipmentID id : allLookIDs) lookIds.push_back(std::string(EnumName(id)));
  w["allLookIDs"] = std::move(lookIds);
  w.Set("lastMaxStage", lastMaxStage);
  w.Set("equipmentSetTab", std::string(EnumName(equipmentSetTab)));
  w.Set("equipmentCategorySelected", std::string(EnumName(equipmentCategorySelected)));
  w["extraEquipmentDrops"] = extraEquipmentDrops;
  // The key differs from the member's name; loading reads the same key, so the two must change
  // together.
  w.Set("ServerEquipmentLeftToFarm", ServerDailyEquipmentLeftToFarm);
  w.Set("ServerNumFarmedUncollectedEquipment", ServerNumFarmedUncollectedEquipment);
  platform::Json stamps = platform::Json::array();
  // Ticks carry no time zone, and loading reads them back as UTC.
  for (const DateTime& d : EquipmentDropTimestamps) stamps.push_back(d.Ticks());
  w["EquipmentDropTimestamps"] = std::move(stamps);
  platform::Json notifications = platform::Json::object();
  for (const auto& [set, status] : GetEquipSetNotificationDict()) {
    notifications[std::string(EnumName(set))] = std::string(EnumName(status));
  }
  w["equipSetNotifications"] = std::move(notifications);
  platform::Json dates = platform::Json::object();
  for (const auto& [set, info] : allEquipmentSetInfo) {
    // A date still at MaxValue is left out, and loading then leaves that set's date untouched.
    if (info.UnlockDate.Ticks() != DateTime::MaxValue.Ticks()) {
      dates[std::string(EnumName(set))] = info.UnlockDate.Ticks();
    }
  }
  w["equipmentSetUnlockDates"] = std::move(dates);
  w.Set("totalCollected", totalCollected);
}

void EquipmentModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  ClearAll();
  bool migration = false;
  if (r.ContainsKey("allEquipment") && r["allEquipment"].is_object()) {
    for (const auto& [key, entry] : r["allEquipment"].items()) {
      auto item = std::make_shared<EquipmentInfo>();
      // An item that cannot be read is dropped without stopping the rest of the load.
      if (!item->LoadSaveDict(entry)) continue;
      // The presence of an "equipped" field marks the older item layout. Together with a number of
      // 100 or less it selects the item for migration: number 42 with the field has its worn and
      // locked state remembered, number 101 does not.
      const bool oldLayout = entry.is_object() && entry.contains("equipped");
      backpack_.push_back(item);
      if (oldLayout && item->UniqueID <= 100) {
        migration = true;
        if (item->Equipped_old) previousVersionEquipped.insert(item->UniqueID);
        if (item->Locked) previousVersionLocked.insert(item->UniqueID);
      }
    }
  }
  if (r.ContainsKey("equippedItems") && r["equippedItems"].is_array()) {
    for (const platform::Json& id : r["equippedItems"]) {
      const std::int64_t uid = id.is_number() ? id.get<std::int64_t>() : -1;
      // Needs the backpack filled above; a number that is not there is logged and its slot stays
      // as it was.
      EquipmentInfo* item = GetBackpackInfoFromUniqueID(uid);
      if (item == nullptr) {
        platform::LogError(kLog, "[EquipmentModel] I could not find the ID " + std::to_string(uid));
        continue;
      }
      // Goes through the normal path, so bonuses are posted and an event is raised per item during
      // loading. If two saved numbers share a category, the later one wins.
      Equip(item);
    }
  }
  if (r.ContainsKey("allLookIDs") && r["allLookIDs"].is_array()) {
    for (const platform::Json& id : r["allLookIDs"]) {
      if (!id.is_string()) continue;
      const EquipmentID look = IdFromText(id.get<std::string>());
      // Filled directly instead of through AddToLookList, so loading does not run the set check
      // for each look; GameLoadedHandler does that once. Unreadable names become None and are
      // dropped by the default test.
      if (!IsDefaultID(look) && lookSet_.insert(look).second) allLookIDs.push_back(look);
    }
  }
  if (r.ContainsKey("equipmentLooks") && r["equipmentLooks"].is_object()) {
    // Cleared only when the save has this section, so a save without it keeps the current choices.
    equipmentLooks.clear();
    for (const auto& [key, value] : r["equipmentLooks"].items()) {
      const auto c = ParseEnum<EquipmentCategory>(key, false, false, EquipmentCategory::None);
      if (c != EquipmentCategory::None && value.is_string()) {
        // An unreadable look is stored as None, which counts as no choice.
        equipmentLooks[c] = IdFromText(value.get<std::string>());
      }
    }
  }
  if (r.ContainsKey("transmorphEnabled") && r["transmorphEnabled"].is_object()) {
    transmorphEnabled.clear();
    for (const auto& [key, value] : r["transmorphEnabled"].items()) {
      const auto c = ParseEnum<EquipmentCategory>(key, false, false, EquipmentCategory::None);
      if (c != EquipmentCategory::None && value.is_boolean())
        transmorphEnabled[c] = value.get<bool>();
    }
  }
  std::map<EquipmentSet, EquipSetNotificationStatus> statuses;
  if (r.ContainsKey("equipSetNotifications") && r["equipSetNotifications"].is_object()) {
    for (const auto& [key, value] : r["equipSetNotifications"].items()) {
      const auto set = ParseEnum<EquipmentSet>(key, false, false, EquipmentSet::None);
      if (set == EquipmentSet::None || !value.is_string()) continue;
      statuses[set] = ParseEnum<EquipSetNotificationStatus>(value.get<std::string>(), false, false,
                                                            EquipSetNotificationStatus::None);
    }
  }
  // Called even when the save had no statuses, with an empty map.
  ParseEquipSetNotificationDict(statuses);
  if (r.ContainsKey("equipmentSetUnlockDates") && r["equipmentSetUnlockDates"].is_object()) {
    for (const auto& [key, value] : r["equipmentSetUnlockDates"].items()) {
      EquipmentSetInfo* info =
          GetEquipmentSetInfo(ParseEnum<EquipmentSet>(key, false, false, EquipmentSet::None));
      // The set must be known from its document, and the ticks must lie in DateTime's range before
      // one is built from them; anything else is skipped.
      if (info && value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
          value.get<std::int64_t>() <= DateTime::MaxTicks) {
        info->SetUnlockDate(DateTime(value.get<std::int64_t>(), DateTimeKind::Utc));
      }
    }
  }
  lastMaxStage = r.GetValueOrDefault<int>("lastMaxStage", 0);
  // The fallback is the member itself, which ClearAll has just emptied, so a missing key gives no
  // drops.
  extraEquipmentDrops =
      r.GetValueOrDefault<std::vector<int>>("extraEquipmentDrops", extraEquipmentDrops);
  equipmentSetTab =
      ParseEnum<EquipmentSetTab>(r.GetValueOrDefault<std::string>("equipmentSetTab", "Unique"),
                                 false, false, EquipmentSetTab::Unique);
  equipmentCategorySelected = ParseEnum<EquipmentCategory>(
      r.GetValueOrDefault<std::string>("equipmentCategorySelected", "Weapon"), false, false,
      EquipmentCategory::Weapon);
  ServerDailyEquipmentLeftToFarm = r.GetValueOrDefault<int>(
      "ServerEquipmentLeftToFarm", ServerVarsModel::dailyFarmedEquipmentMax);
  ServerNumFarmedUncollectedEquipment =
      r.GetValueOrDefault<int>("ServerNumFarmedUncollectedEquipment", 0);
  EquipmentDropTimestamps.clear();
  if (r.ContainsKey("EquipmentDropTimestamps") && r["EquipmentDropTimestamps"].is_array()) {
    for (const platform::Json& t : r["EquipmentDropTimestamps"]) {
      if (t.is_number_integer() && t.get<std::int64_t>() >= 0 &&
          t.get<std::int64_t>() <= DateTime::MaxTicks) {
        EquipmentDropTimestamps.emplace_back(t.get<std::int64_t>(), DateTimeKind::Utc);
      }
    }
  }
  totalCollected = r.GetValueOrDefault<int>("totalCollected", 0);
  // Has to come after the worn items are restored, because a single filled slot rules migration
  // out.
  if (migration && IsEligibleForMigration()) SyncEquipmentList();
}

bool EquipmentModel::IsEligibleForMigration() const {
  // Three conditions must hold: attempts are left, the old layout yielded worn or locked items,
  // and nothing is worn yet, so migration cannot override a choice already in place.
  return migrationAttempts < ServerVarsModel::equipmentMigrationAttempts &&
         (!previousVersionEquipped.empty() || !previousVersionLocked.empty()) &&
         equippedItems.empty();
}

void EquipmentModel::GameLoadedHandler() {
  // Init carries a null item, so listeners must look at the action before they use the pointer.
  UpdatedBackpack.Invoke(EquipmentAction::Init, nullptr);
  CheckGameLoadEquipmentSets();
  // Kept until the next load: each server load of this one puts the run's items on again.
  shouldAutoEquip = EquipmentHooks::Get().isChallengeJoin();
}
