/*
 * Keeps the hero roster, from its documents to the live heroes that other systems upgrade and
 * query. Awake connects the event handlers and parses the documents into plain tables; InitModel
 * then builds the live heroes and skills from those tables, so it has to run after the parse.
 * Lookups, upgrades and ascension work on the live objects, which their maps own while the sorted
 * list and each hero's skill list hold bare pointers. A prestige drops the live objects but keeps
 * the parsed tables, ready for the next InitModel. Other systems reach the totals through hook
 * slots that look up the current roster at each call.
 */
#include "heroes/HelperModel.h"

#include <algorithm>

#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "data/InfoDocs.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "heroes/HelperHooks.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "ui/GameSettingsHooks.h"
#include "ui/MenuBar.h"
#include "ui/MenuBarHooks.h"
#include "ui/OptionsController.h"

// The hero roster reads the bonus engine's totals and connects to the player model's gold event in
// its Awake, and fills the player model's hero-damage slots: after both. After the battle's HUD,
// where it has always come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "PlayerModel", "BattleHud"),
                        HelperModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, HelperModel);
SKYREND_SERVER_SAVE_PARTICIPANT(HelperModel);

namespace {
constexpr const char* kLog = "HelperModel";
}  // namespace

bool HelperModel::isUnreadStory = false;

// Each type here is also in allHelperBonusTypes, which adds the cost, attack-rate, pet and skill
// types. A new hero damage type therefore concerns both sets.
const std::set<BonusType> HelperModel::helperDamageBonusTypes = {
    BonusType::AllDamage,          BonusType::AllHelperDamage,    BonusType::MeleeHelperDamage,
    BonusType::RangedHelperDamage, BonusType::SpellHelperDamage,  BonusType::FlyingHelperDamage,
    BonusType::GroundHelperDamage};

const std::set<BonusType> HelperModel::allHelperBonusTypes = {
    BonusType::AllDamage,          BonusType::AllHelperDamage,     BonusType::HelperUpgradeCost,
    BonusType::MeleeHelperDamage,  BonusType::SpellHelperDamage,   BonusType::RangedHelperDamage,
    BonusType::AllActiveSkillAmount, BonusType::LegacyPetDamageEffect,
    BonusType::ExoticPetDamageEffect, BonusType::AllUpgradeCost,   BonusType::InspiredHelperDamage,
    BonusType::FlyingHelperDamage, BonusType::GroundHelperDamage,  BonusType::HelperAttackRate,
    BonusType::AllUpgradeCostFairy, BonusType::WarlordBonusBoost,  BonusType::UnskilledDamage};

// The slots are filled on construction, so they answer before Awake has run, when the tables are
// still empty.
HelperModel::HelperModel() {
  FillHookSlots();
}

HelperModel::~HelperModel() = default;

// The slot functions capture nothing and ask for instance() at each call. Without a roster they
// give a neutral answer: zero for a total, one for a multiplier, false for an offer.
void HelperModel::FillHookSlots() {
  // The player model's tap damage takes the heroes' share through these.
  hookFills_.push_back(FillSlot(&PlayerHooks::allHelperDPS, [](HelperDamageConversion conversion) {
    HelperModel* roster = instance();
    return roster ? roster->GetAllHelperDPS(false, true, conversion) : ZVDouble();
  }));
  // The sword master and the player model hear the heroes' damage through the shared signal.
  connections_.push_back(
      AllHelperDPSChangedDelegate.Connect([] { GameEvents::HelperDPSChanged().Invoke(); }));
  // Inspired heroes' hits weaken the monster for every later attack.
  hookFills_.push_back(FillSlot(&StageLogicHooks::heroWeakenDamageMultiplier, [](DamageType type) {
    HelperModel* roster = instance();
    return roster ? roster->GetEnhancedWeakenMultiplier(type) : ZVDouble::One;
  }));
  // The statistics panel and the HUD strip read the roster's totals.
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::helperDPS, [] {
    HelperModel* roster = instance();
    return roster ? roster->GetAllHelperDPS(true, true, HelperDamageConversion::None) : ZVDouble();
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::totalHelperLevels, [] {
    HelperModel* roster = instance();
    return roster ? roster->GetTotalHelperLevels() : 0;
  }));
  // The profile record counts the hero weapons.
  hookFills_.push_back(FillSlot(&PlayerProfileSources::totalHelperWeapons, [] {
    HelperModel* roster = instance();
    return roster ? roster->GetTotalHelperWeaponLevels() : 0;
  }));
  // The menu bar and the statistics hear the bulk upgrade; the game settings offer it.
  hookFills_.push_back(FillSlot(&MenuBarHooks::connectAutoUpgradeAllHelpers,
                                [](MenuBarHooks::AutoUpgradeHandler handler) {
                                  HelperModel* roster = instance();
                                  // Without a roster the handler is dropped and the caller gets an
                                  // empty connection, so a roster created later will not know of
                                  // it. The type is spelled out because the lambda's return type
                                  // is deduced and both returns must agree.
                                  if (!roster) return platform::Connection{};
                                  return roster->AutoUpgradeStatusChangedDelegate.Connect(
                                      std::move(handler));
                                }));
  hookFills_.push_back(FillSlot(&GameSettingsHooks::canUpgradeAllHelpers, [] {
    HelperModel* roster = instance();
    return roster != nullptr && roster->CanUpgradeAllHelpers();
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::enhancedWeakenMultiplier, [](int type) {
    HelperModel* roster = instance();
    // This slot carries the damage type as a plain int, so the caller's number has to be a
    // DamageType value. The result becomes a double here, while the battle's slot above keeps the
    // ZVDouble.
    return roster ? static_cast<double>(
                        roster->GetEnhancedWeakenMultiplier(static_cast<DamageType>(type)))
                  : 1.0;
  }));
}

// The other models are looked up once, and one that does not exist yet is skipped without a retry,
// so its events would stay unheard. The scene order declared above is what puts BonusModel and
// PlayerModel in place first.
void HelperModel::Awake() {
  HelperHooks& hooks = HelperHooks::Get();
  connections_.push_back(
      LoadChain::Join(LoadStep::BonusModelLoaded, [this] { BonusModelLoadedHandler(); }));
  // A changed weapon set goes through the same handler as the loaded bonuses, so that handler has
  // to cope with being run more than once.
  connections_.push_back(HelperWeaponSetChangedDelegate.Connect([this] { BonusModelLoadedHandler(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble amount) { BonusUpdatedHandler(type, amount); }));
  }
  connections_.push_back(hooks.connectMakeItRainChanged([this](bool on) { MakeItRainChangedHandler(on); }));
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->wallet().GoldChangedDelegate.Connect(
        [this](ZVDouble gold) { GoldChangedHandler(gold); }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(options->UpgradeAmountHelperChangedDelegate.Connect(
        [this] { UpgradeAmountChangedHandler(); }));
  }
  connections_.push_back(
      HelperUpgradeDelegate.Connect([this](HelperInfo* info) { HelperUpgradeHandler(info); }));
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  if (MenuBar* menu = MenuBar::instance()) {
    connections_.push_back(
        menu->tabSwitchStartDelegate.Connect([this](Tab tab) { TabSwitchedHandler(tab); }));
  }
  connections_.push_back(
      hooks.connectHelperBoostTalentChanged([this] { UpdateAllHelperSkillBoosts(); }));
  connections_.push_back(hooks.connectHelperBoostStatusChanged(
      [this](bool active) { HelperBoostStatusChangedHandler(active); }));
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); }));
  if (StageLogicController* stages = StageLogicController::instance()) {
    connections_.push_back(stages->DamageDealtToMonsterDelegate.Connect(
        [this](const ZVDouble& damage, DamageType type) { DamageDealtToMonsterHandler(damage, type); }));
    connections_.push_back(
        stages->MonsterSpawnDelegate.Connect([this](const MonsterInfo&) { MonsterSpawnHandler(); }));
  }
  helperCostReduction_ = ZVDouble::One;
  // The server variable is an exponent: a value of 3 would give a minimum of 1000 gold. It is read
  // once here, so a later change to the variable does not alter this field by itself.
  ascensionMinGold_ = ZVDouble::Pow(ZVDouble(10), static_cast<double>(ServerVarsModel::ascensionMinGoldExp));
  refreshDelaySeconds = refreshDelaySecondsDefault;
  // These parses fill only the tables; no live hero exists until InitModel turns them into
  // objects.
  ParseHelperInfo(InfoDocs::GetInfoDoc("HelperInfo", true));
  ParseHelperSkillInfo(InfoDocs::GetInfoDoc("HelperSkillInfo", true));
  ParseImprovementsInfo(InfoDocs::GetInfoDoc("HelperImprovementsInfo", true));
  auto layout = platform::Resources::LoadText("Documents/HelperLayout");
  // A missing layout is logged and otherwise tolerated: the heroes still work, but GetHelperLayout
  // finds no frames for them.
  if (!layout) {
    platform::LogError(kLog, "Can't load HelperLayout.json");
  } else {
    ParseLayout(*layout);
  }
}

void HelperModel::OnDestroy() {
  // Most of these handlers capture this, so they have to be disconnected before the object goes
  // away. The hook fills are not touched here and stay with the object.
  connections_.clear();
  StopAllRoutines();
  CancelInvoke();
  upgradeAllRunning_ = false;
}

// Rebuilds the hero table and the unlock-order index from scratch. A row without a readable hero
// id is logged and skipped. If two rows name the same hero, or share an unlock order, the later
// one wins.
void HelperModel::ParseHelperInfo(const InfoDoc& doc) {
  allParsedHelperInfos.clear();
  helperUnlockOrderToHelperID.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    std::string idText;
    HelperID id = HelperID::None;
    if (!doc.TryGetCell(row, "HelperID", idText, false) || !TryParseHelperID(idText, id)) {
      platform::LogError(kLog, "HelperInfo row " + std::to_string(row) + " has no hero id");
      continue;
    }
    ParsedHelperInfo parsed;
    parsed.ID = id;
    std::string typeText;
    if (doc.TryGetCell(row, "HelperType", typeText)) {
      parsed.type = ParseEnum<HelperType>(typeText, true, false, HelperType::None);
    }
    doc.TryGetCell(row, "UnlockOrder", parsed.unlockOrder);
    // Index 0 is the purchase price and index k the cost from AscendCostExpo k. A missing price is
    // stored as zero rather than left out, so the later indexes do not shift.
    parsed.ascensionCosts.push_back(doc.TryGetCellOrDefault(row, "PurchaseCost1", ZVDouble::Zero));
    // The columns are numbered without a fixed count, and the first one that can't be read ends
    // the list. With exponents in columns 1, 2 and 4, only 1 and 2 are taken; an exponent of 5 is
    // stored as 100000.
    for (int k = 1;; ++k) {
      double exponent = 0;
      if (!doc.TryGetCell(row, "AscendCostExpo" + std::to_string(k), exponent, false)) break;
      parsed.ascensionCosts.push_back(ZVDouble::Pow(ZVDouble(10), exponent));
    }
    // The damage list is laid out like the costs: the default damage at index 0, then one power of
    // ten for each ascension column.
    parsed.ascensionDamage.push_back(
        doc.TryGetCellOrDefault(row, "DefaultDamageAmount", ZVDouble::Zero));
    for (int k = 1;; ++k) {
      double exponent = 0;
      if (!doc.TryGetCell(row, "AscendDamageExpo" + std::to_string(k), exponent, false)) break;
      parsed.ascensionDamage.push_back(ZVDouble::Pow(ZVDouble(10), exponent));
    }
    doc.TryGetCell(row, "IsFlying", parsed.isFlying);
    allParsedHelperInfos[id] = parsed;
    helperUnlockOrderToHelperID[parsed.unlockOrder] = id;
  }
}

// Fills one curve per hero class and then the table of upgrade powers, whose length depends on the
// highest level seen in the rows. That is why the powers are computed after the loop.
void HelperModel::ParseImprovementsInfo(const InfoDoc& doc) {
  tablesId_ = NextTablesId();
  allParsedHelperImprovementInfo.clear();
  maxHelperLevel_ = 0;
  static const HelperType kClasses[] = {HelperType::Melee, HelperType::Spell, HelperType::Ranged};
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    int level = 0, ascension = 0;
    if (!doc.TryGetCell(row, "Level", level) || !doc.TryGetCell(row, "Ascension", ascension)) {
      continue;
    }
    for (HelperType kind : kClasses) {
      std::string name(EnumName(kind));
      ZVDouble amount, total;
      // Both cells are needed for an entry. A class that lacks either one gets nothing for this
      // level, while the other classes of the row are still stored.
      if (doc.TryGetCell(row, "Amount" + name, amount, false) &&
          doc.TryGetCell(row, "PrecalculatedAmount" + name, total, false)) {
        allParsedHelperImprovementInfo[kind].AddEntry(ascension, level, amount, total);
      }
    }
    // The row counts towards the maximum even if no class had amounts in it, and UpgradeHelper
    // sells levels up to this number.
    maxHelperLevel_ = std::max(maxHelperLevel_, level);
  }
  // One entry more than the maximum level, so that index n holds the base to the power n from 0
  // up. With a base of 2 and a maximum of 3 the table is 1, 2, 4, 8. With no rows it still holds a
  // single 1.
  upgradeBasePow.assign(static_cast<size_t>(maxHelperLevel_) + 1, ZVDouble::One);
  const ZVDouble base(static_cast<double>(ServerVarsModel::helperUpgradeBase));
  for (int e = 0; e <= maxHelperLevel_; ++e) {
    upgradeBasePow[static_cast<size_t>(e)] = ZVDouble::Pow(base, static_cast<double>(e));
  }
}

// The old layout is cleared before the text is read, so a broken document leaves no frames instead
// of stale ones. Frames are grouped by hero and keyed by their name without the extension.
void HelperModel::ParseLayout(const std::string& text) {
  allHelpersLayout.clear();
  // Exceptions are turned off, so bad text yields a discarded value. That is not an object either,
  // and the check below catches it along with valid JSON of another kind.
  platform::Json json = platform::Json::parse(text, nullptr, false);
  if (!json.is_object()) {
    platform::LogError(kLog, "HelperLayout is not a JSON object");
    return;
  }
  for (const auto& [key, frame] : json.items()) {
    if (key == "meta" || !frame.is_object()) continue;
    // Cuts at the first dot: "H03-Arm.png" becomes "H03-Arm", and a key without a dot stays whole.
    // The hero is then the part before the first dash, "H03". Keys that differ only after the dot
    // share a name, and the later one replaces the earlier.
    std::string name = key.substr(0, key.find('.'));
    HelperID hero = HelperID::None;
    if (!TryParseHelperID(name.substr(0, name.find('-')), hero)) {
      platform::LogError(kLog, "HelperLayout frame " + key + " names no hero");
      continue;
    }
    // A field that is missing or not a number reads as 0, so a damaged frame still gets an entry
    // instead of throwing in the middle of the parse.
    auto integer = [](const platform::Json& object, const char* field) {
      return object.is_object() && object.contains(field) && object[field].is_number()
                 ? object[field].get<int>()
                 : 0;
    };
    // The type is checked before get<bool>, which would throw on a value that is not a boolean.
    bool rotated = frame.contains("rotated") && frame["rotated"].is_boolean() &&
                   frame["rotated"].get<bool>();
    platform::Json box = frame.value("frame", platform::Json::object());
    platform::Json source = frame.value("sourceSize", platform::Json::object());
    HelperLayout layout;
    layout.name = name;
    layout.rotated = rotated;
    layout.pointX = static_cast<float>(integer(box, "x"));
    // The document measures y from the top of the 1024-texel atlas, while the layout wants the
    // lower edge measured from the bottom. With y 20 and a height of 40 that is 1024 - 20 - 40 =
    // 964. For a turned frame the source width takes the place of the height.
    layout.pointY = static_cast<float>(1024 - integer(box, "y") -
                                       (rotated ? integer(source, "w") : integer(source, "h")));
    // A turned frame has its box sides swapped back, so a stored 40 by 30 becomes the upright 30
    // by 40.
    layout.sizeX = static_cast<float>(rotated ? integer(box, "h") : integer(box, "w"));
    layout.sizeY = static_cast<float>(rotated ? integer(box, "w") : integer(box, "h"));
    allHelpersLayout[hero][name] = layout;
  }
}

// Replaces all live heroes and skills with new ones built from the parsed tables. Heroes come
// first because each skill looks up its owner. Pointers handed out earlier by the getters are
// invalid afterwards.
void HelperModel::InitModel() {
  allHelperInfos.clear();
  for (const auto& [id, parsed] : allParsedHelperInfos) {
    allHelperInfos[id] = std::make_unique<HelperInfo>(parsed);
  }
  allHelperSkillInfos.clear();
  for (const auto& [skillId, parsed] : allParsedHelperSkillInfos) {
    auto skill = std::make_unique<HelperSkillInfo>(parsed);
    // The bare pointer is taken before the move below empties the local; the skill itself does not
    // change address. If the owner is unknown, GetHelperInfo logs it and the skill stays in the
    // map without being on any hero's list.
    if (HelperInfo* owner = GetHelperInfo(parsed.owner)) owner->helperSkills.push_back(skill.get());
    allHelperSkillInfos[skillId] = std::move(skill);
  }
  RemoveAllHelperSkillBonuses();
  allHelperInfoSorted.clear();
  for (auto& [id, info] : allHelperInfos) allHelperInfoSorted.push_back(info.get());
  // The stable sort keeps heroes with an equal unlock order in the order in which allHelperInfos
  // lists them.
  std::stable_sort(allHelperInfoSorted.begin(), allHelperInfoSorted.end(),
                   [](const HelperInfo* a, const HelperInfo* b) { return a->unlockOrder < b->unlockOrder; });
}

// A miss is logged and gives null, so callers have to check. The pointer belongs to the roster and
// lasts until the next InitModel or prestige.
HelperInfo* HelperModel::GetHelperInfo(HelperID id) const {
  auto it = allHelperInfos.find(id);
  if (it == allHelperInfos.end()) {
    platform::LogError(kLog, "allHelperInfos does not contain key: " + std::string(EnumName(id)));
    return nullptr;
  }
  return it->second.get();
}

std::vector<HelperInfo*> HelperModel::GetAllHelperInfos() const {
  std::vector<HelperInfo*> out;
  for (const auto& [id, info] : allHelperInfos) out.push_back(info.get());
  return out;
}

// An order that no hero has gives null without an error. If the order is known but the live heroes
// are not built, GetHelperInfo logs the miss.
HelperInfo* HelperModel::GetHelperInfoFromUnlockOrder(int order) const {
  HelperID id = GetHelperIDFromUnlockOrder(order);
  return id == HelperID::None ? nullptr : GetHelperInfo(id);
}

// Reads the index built by the parse, so it also answers before InitModel and after a prestige.
HelperID HelperModel::GetHelperIDFromUnlockOrder(int order) const {
  auto it = helperUnlockOrderToHelperID.find(order);
  return it == helperUnlockOrderToHelperID.end() ? HelperID::None : it->second;
}

std::vector<HelperID> HelperModel::GetUnlockedHelpers() const {
  std::vector<HelperID> out;
  for (const auto& [id, info] : allHelperInfos) {
    // A hero counts as unlocked from level 1 on; level 0 means not bought yet.
    if (info->level > 0) out.push_back(id);
  }
  return out;
}

int HelperModel::GetUnlockedHelpersCount() const {
  return static_cast<int>(GetUnlockedHelpers().size());
}

bool HelperModel::HasNoHelpersUnlocked() const {
  return GetUnlockedHelpersCount() == 0;
}

std::vector<HelperID> HelperModel::GetUnlockedHelpersOnSide(bool isLeft) const {
  std::vector<HelperID> out;
  GetUnlockedHelpersOnSide(isLeft, out);
  return out;
}

// Clears the caller's vector first, so one vector can be reused between calls.
void HelperModel::GetUnlockedHelpersOnSide(bool isLeft, std::vector<HelperID>& out) const {
  out.clear();
  for (const auto& [id, info] : allHelperInfos) {
    // The side follows from the hero id alone: ids up to and including H17 are left, higher ones
    // right.
    const bool left = static_cast<int>(id) <= static_cast<int>(HelperID::H17);
    if (info->level > 0 && left == isLeft) out.push_back(id);
  }
}

int HelperModel::GetTotalHelperLevels() const {
  int total = 0;
  for (const auto& [id, info] : allHelperInfos) total += info->level;
  return total;
}

const LevelCurve& HelperModel::GetLevelCurve(HelperType type) const {
  // The empty curve is static so that the returned reference stays valid for a class without
  // entries, such as None.
  static const LevelCurve kEmpty;
  auto it = allParsedHelperImprovementInfo.find(type);
  return it == allParsedHelperImprovementInfo.end() ? kEmpty : it->second;
}

ZVDouble HelperModel::GetUpgradeBasePow(int n) const {
  if (upgradeBasePow.empty()) return ZVDouble::One;
  // Out-of-range exponents are held to the table: -1 reads entry 0, and anything above the maximum
  // level reads the last entry. The check above covers calls before the first parse, when there is
  // no entry to read.
  return upgradeBasePow[static_cast<size_t>(std::clamp(n, 0, maxHelperLevel_))];
}

// The pointer leads into the layout map, so the next ParseLayout call makes it invalid. A hero has
// an entry only if at least one frame named it.
const std::map<std::string, HelperLayout>* HelperModel::GetHelperLayout(HelperID id) const {
  auto it = allHelpersLayout.find(id);
  if (it == allHelpersLayout.end()) {
    platform::LogError(kLog, "allHelpersLayout does not contain key: " + std::string(EnumName(id)));
    return nullptr;
  }
  return &it->second;
}

HelperSkillInfo* HelperModel::GetHelperSkillInfo(int skillID) const {
  auto it = allHelperSkillInfos.find(skillID);
  if (it == allHelperSkillInfos.end()) {
    platform::LogError(kLog, "allHelperSkillInfos does not contain key: " + std::to_string(skillID));
    return nullptr;
  }
  return it->second.get();
}

// Divides the hat's factor back out of the full figure: a DPS of 300 with a factor of 1.5 gives
// 200. A zero factor can't be divided out, so the figure is then returned as it is.
ZVDouble HelperModel::GetHelperDPSWithoutHelmetBonuses(const HelperInfo& info) const {
  ZVDouble d = info.GetDPS(info.level, info.ascensionLevel, false);
  ZVDouble factor = HelperHooks::Get().hatDamageFactor(static_cast<int>(info.ClassBonusType),
                                                       static_cast<int>(info.SpatialBonusType));
  return factor.isZero() ? d : d / factor;
}

HelperInfo* HelperModel::GetCurrentHighestHelperDPSInfo() const {
  HelperInfo* best = nullptr;
  ZVDouble bestDps;
  for (const auto& [id, info] : allHelperInfos) {
    ZVDouble d = GetHelperDPSWithoutHelmetBonuses(*info);
    // The strict comparison keeps the first hero on a tie. Heroes at level 0 take part as well, so
    // the result is null only when there are no live heroes at all.
    if (!best || d > bestDps) {
      best = info.get();
      bestDps = d;
    }
  }
  return best;
}

std::string HelperModel::GetHelperClassTypeIcon(const HelperInfo& info) {
  switch (info.type) {
    case HelperType::Melee: return "<sprite name=melee>";
    case HelperType::Spell: return "<sprite name=spell>";
    case HelperType::Ranged: return "<sprite name=ranged>";
    case HelperType::None: break;
  }
  return "";
}

std::string HelperModel::GetHelperPhysicalTypeIcon(const HelperInfo& info) {
  return info.isFlying ? "<sprite name=flying>" : "<sprite name=ground>";
}

std::string HelperModel::GetHelperSpriteName(const HelperInfo& info, int evolvedLevel) {
  return std::string(EnumName(info.ID)) + "_" + std::to_string(evolvedLevel);
}

// Wraps the ascension into the range 1 to max: with a max of 5, ascension 5 stays 5, 6 becomes 1
// and 7 becomes 2. Ascension 0 stays 0, because -1 % 5 is -1 in C++. A max of 0 turns the wrapping
// off, which also avoids a division by zero.
int HelperModel::GetVisualAscensionIndex(int ascension) {
  const int max = ServerVarsModel::maximumHeroAscension;
  if (max == 0) return ascension;
  return ((ascension - 1) % max) + 1;
}

ZVDouble HelperModel::GetBonus(BonusType type) const {
  BonusModel* bonuses = BonusModel::instance();
  // One stands in when there is no bonus model, so a caller that multiplies by the result is
  // unaffected.
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::One;
}

bool HelperModel::UpgradeHelper(HelperID id, bool broadcastDelegate) {
  auto it = allHelperInfos.find(id);
  if (it == allHelperInfos.end()) return false;
  // The amount is the hero's own upgradeLevel, and the overload below cuts it to what is left.
  return UpgradeHelper(id, it->second->upgradeLevel, broadcastDelegate);
}

bool HelperModel::UpgradeHelper(HelperID id, int amount, bool broadcastDelegate) {
  auto it = allHelperInfos.find(id);
  if (it == allHelperInfos.end()) return false;
  HelperInfo* info = it->second.get();
  // Only the levels left below the maximum are sold: charging for more would take gold for
  // nothing, and the achievement counts what was gained.
  const int oldLevel = info->level;
  // With a maximum of 100, a hero at 97 asked for 10 gains 3. The inner max keeps the upper bound
  // from dropping below 0 when a hero is already past the maximum, since std::clamp needs its
  // bounds in order.
  const int gained = std::clamp(amount, 0, std::max(0, maxHelperLevel_ - oldLevel));
  if (gained <= 0) return false;
  ZVDouble price = info->GetFullUpgradeCost(gained, info->ascensionLevel);
  PlayerModel* player = PlayerModel::instance();
  // The gold is spent before the level changes, so a refused payment leaves the hero as it was and
  // nothing is announced.
  if (!player || !player->wallet().SpendGold(price)) return false;
  info->SetLevel(oldLevel + gained);
  HelperHooks::Get().queueHelperLevelUp(std::string(EnumName(id)), oldLevel, info->level);
  // The hero's figures are refreshed before the delegate runs, so listeners read the new values.
  // The achievement progress below is added whether or not the upgrade is broadcast.
  info->RefreshInfo();
  info->RefreshUpgradeUIAmounts(false);
  if (broadcastDelegate) HelperUpgradeDelegate.Invoke(info);
  GameFacts::Get().addAchievementProgress("HelperLevels", static_cast<double>(info->level - oldLevel));
  return true;
}

void HelperModel::AscendHelper(HelperInfo* info, bool broadcastDelegate) {
  if (!info) return;
  // Runs while the hero still has its old ascension level and its skills are still marked as
  // unlocked; both the flags and the hero are changed below.
  AddUnappliedRegularSkillBonuses(info->ID, info->ascensionLevel);
  for (HelperSkillInfo* skill : info->helperSkills) {
    if (skill) skill->isUnlocked = false;
  }
  info->AscendHelper();
  if (broadcastDelegate) {
    HelperAscendChangedDelegate.Invoke(info);
    HelperUpgradeDelegate.Invoke(info);
  }
}

// Raises heroes at level 0 to level 1 without taking gold or invoking HelperUpgradeDelegate here.
// Heroes that already have levels keep them.
void HelperModel::UnlockHelpers() {
  for (auto& [id, info] : allHelperInfos) {
    if (info->level == 0) info->SetLevel(1);
  }
}

bool HelperModel::UnlockHelperStory(HelperID id) {
  // True only the first time a hero's story is unlocked; a repeated call changes nothing and
  // returns false.
  return helperStoryUnlocked.insert(id).second;
}

// Only adds stories. A hero back at level 0 keeps the story it had unlocked before.
void HelperModel::RecheckHelperStoryUnlocked() {
  for (const auto& [id, info] : allHelperInfos) {
    if (info->level > 0) helperStoryUnlocked.insert(id);
  }
}

// The id is checked first, so listeners are not called for a hero without a live entry.
void HelperModel::BroadcastImprovementChangedDelegate(HelperID id, const ZVDouble& gain) {
  if (allHelperInfos.find(id) == allHelperInfos.end()) {
    platform::LogError(kLog, "allHelperInfos does not contain key: " + std::string(EnumName(id)));
    return;
  }
  HelperImprovementChangedDelegate.Invoke(id, gain);
}

// The lists of bare pointers are emptied before the maps that own the objects, so none of them is
// left pointing at a freed hero or skill. Until InitModel runs again GetHelperInfo finds nobody,
// while the parsed tables, the layout and the unlocked stories remain.
void HelperModel::PrestigeHandler() {
  allHelperInfoSorted.clear();
  for (auto& [id, info] : allHelperInfos) info->helperSkills.clear();
  allHelperInfos.clear();
  allHelperSkillInfos.clear();
  needToShowAscensionUI = false;
  hasPrestiged = true;
}
