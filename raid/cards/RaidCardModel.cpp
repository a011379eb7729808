/*
 * Keeps one state record for each active card row and a list of decks, and turns the deck of a
 * running raid fight into entries of the bonus model. Rows are parsed in Awake; the records and
 * decks come into being with the first load, from the save file or the server, whichever calls
 * InitModel first. A load then runs in a fixed order: cards, decks, deck validation. Card replies
 * rebuild or patch the records and fire the change events, while raid level and bonus changes
 * resize the decks. The records and the deck vector are shared by nearly every method here, so
 * pointers into them last only until the next rebuild or resize.
 */
#include "raid/cards/RaidCardModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "raid/cards/effects/RaidSkillScripts.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "raid/fight/RaidFight.h"
#include "raid/ClanRaidController.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/modes/master/RaidMasterTierModel.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/RaidsAPI.h"
#include "telemetry/datawarehouse/TelemetrySources.h"
#include "ui/ScreenBlocker.h"

// Awake looks up the trait model's instance to subscribe to raid level changes and skips the
// subscription when there is none, so that model has to come first in the scene.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("RaidTraitModel"), RaidCardModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, RaidCardModel);
SKYREND_SAVE_PARTICIPANT(ISaveExport, RaidCardModel);
SKYREND_SERVER_SAVE_PARTICIPANT(RaidCardModel);

namespace {

constexpr const char* kLog = "raid-cards";

// Accepts only a text equal to the enum's own name. Whatever else ParseEnum may let through fails
// the comparison and becomes None, which has no record, so the lookup logs it and the entry is
// skipped.
RaidCardID CardNamed(const std::string& name) {
  const RaidCardID id = ParseEnum<RaidCardID>(name, false, false, RaidCardID::None);
  return EnumName(id) == name ? id : RaidCardID::None;
}

// Without a player model the balance counts as 0, so upgrade checks then rest on the card's own
// copies.
int WildcardBalance() {
  const PlayerModel* player = PlayerModel::instance();
  return player ? player->currencies().wildcardCurrency() : 0;
}

}  // namespace

RaidCardModel::RaidCardModel() = default;
RaidCardModel::~RaidCardModel() = default;

// The stem of the six bonus keys of a card. Posting and removal both build their keys from it, so
// a change here must reach both, or posted bonuses could not be found again.
std::string RaidCardModel::BonusPrefix(RaidCardID id) {
  return "Raid." + std::string(EnumName(id));
}

void RaidCardModel::Awake() {
  // The rows must be there before any load, since InitModel builds the state records from them.
  ParseRaidSkillInfo();
  connections_.push_back(RaidFight::ExistenceChangedDelegate().Connect(
      [this](bool exists, const RaidDeckCards& cards, RaidType type) { OnFightExists(exists, cards, type); }));
  if (RaidTraitModel* traits = RaidTraitModel::instance()) {
    connections_.push_back(traits->PlayerRaidLevelChangedDelegate.Connect([this] { OnRaidLevelChanged(); }));
  }
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    // A new game only raises the flag. The cards may not have arrived yet, and SetStarterDecks
    // leaves the flag up until they have.
    if (TelemetrySources::Get().isNewGame()) shouldSetStarterDeck = true;
    SetStarterDecks();
  }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble) {
      // Before InitModel there are no decks to resize; InitDecks reads the current maximum itself
      // when it runs.
      if (type == BonusType::PlayerRaidLevelCostReduction && isInit) SetNumDecks(MaxRaidDecks());
    }));
  }
}

void RaidCardModel::Start() {
  // The raid controller may be made after this model: every Awake has run by now.
  if (ClanRaidController* raids = ClanRaidController::instance()) {
    connections_.push_back(raids->RaidRefreshedDelegate.Connect([this](bool) { SetStarterDecks(); }));
  }
}

void RaidCardModel::OnDestroy() {
  // Destroyed in mid-fight, the model would no longer hear the fight's end, so it takes the posted
  // bonuses back itself. The raid type plays no part in removal.
  if (!fightingDeck_.empty()) OnFightExists(false, fightingDeck_, RaidType::None);
  // The subscribed lambdas hold this object, so they are dropped together with a load still
  // waiting for the trait model.
  connections_.clear();
  pendingLoad_ = {};
}

void RaidCardModel::ParseRaidSkillInfo() {
  allParsedRaidSkillInfo.clear();
  const InfoDoc doc = InfoDocs::GetInfoDoc("RaidSkillInfo", true);
  const InfoDoc costs = InfoDocs::GetInfoDoc("RaidSkillCardCostInfo", true);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ParsedRaidCardInfo info;
    if (!info.TryParse(doc, row)) continue;
    // A row whose costs do not reach its highest level is left out entirely, so a card with a
    // record has a cost for every level up to MaxLevel.
    if (!info.TryParseCost(costs)) continue;
    if (!info.IsActive) continue;
    // Two valid rows with the same id do not add up: the later one replaces the earlier.
    allParsedRaidSkillInfo[info.ID] = info;
  }
}

// Rebuilds every record from its parsed row with counters and level at 0. Pointers handed out by
// GetRaidCardInfo before this call dangle afterwards.
void RaidCardModel::InitAllRaidSkillInfo() {
  allRaidCardInfo.clear();
  for (const auto& [id, row] : allParsedRaidSkillInfo) allRaidCardInfo[id] = RaidCardInfo(row);
}

void RaidCardModel::InitModel() {
  // Both the save file load and the server load call this. The guard keeps the second one from
  // wiping the cards and decks the first has set up.
  if (isInit) return;
  InitAllRaidSkillInfo();
  InitDecks();
  isInit = true;
}

// ---- cards ----

RaidCardInfo* RaidCardModel::GetRaidCardInfo(RaidCardID id, bool printError) {
  // The pointer leads into the map and stays good until the records are rebuilt, which a
  // successful card list reply does. Look the card up again after a sync instead of keeping it.
  auto it = allRaidCardInfo.find(id);
  if (it != allRaidCardInfo.end()) return &it->second;
  if (printError)
    platform::LogError(kLog, "allRaidSkills does not contain RaidCardID: " + std::string(EnumName(id)));
  return nullptr;
}

const RaidCardInfo* RaidCardModel::GetRaidCardInfo(RaidCardID id, bool printError) const {
  // The cast only shares the lookup; the other overload changes nothing in the model.
  return const_cast<RaidCardModel*>(this)->GetRaidCardInfo(id, printError);
}

int RaidCardModel::GetTotalRaidSkillLevels() const {
  long long total = 0;
  // Summed in 64 bits and capped at the int maximum, so large served levels cannot wrap. Levels
  // are already clamped to MaxLevel, and negative ones count as 0.
  for (const auto& [id, info] : allRaidCardInfo) total += std::max(0, info.CurrentLevel());
  return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

int RaidCardModel::GetTotalCardsSpentServer() const {
  long long total = 0;
  for (const auto& [id, info] : allRaidCardInfo) total += info.cardsSpentServer;
  return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

// Returns copies of the clamped levels, which lets UpgradeAllRaidSkills keep a snapshot and
// compare it after the records have changed.
std::map<RaidCardID, int> RaidCardModel::GetRaidCardLevelsDict() const {
  std::map<RaidCardID, int> levels;
  for (const auto& [id, info] : allRaidCardInfo) {
    if (id != RaidCardID::None && info.IsActive) levels[id] = info.CurrentLevel();
  }
  return levels;
}

bool RaidCardModel::HasAnyCards() const {
  // The level is checked as well as the copies, because a player who has spent every copy on
  // upgrades holds 0 but still owns the card.
  return std::any_of(allRaidCardInfo.begin(), allRaidCardInfo.end(), [](const auto& entry) {
    return entry.second.CollectedCards() > 0 || entry.second.CurrentLevel() >= 1;
  });
}

bool RaidCardModel::CanUpgradeRaidSkill(RaidCardID id, bool includeWildcards) const {
  const RaidCardInfo* info = GetRaidCardInfo(id, true);
  if (!info) return false;
  // With 15 copies, 5 wildcards and a next level costing 20, the card can be upgraded with
  // wildcards included (20 >= 20) but not without (15 < 20). The sum is 64-bit so that two large
  // balances cannot overflow.
  const long long held =
      static_cast<long long>(info->CollectedCards()) + (includeWildcards ? WildcardBalance() : 0);
  // The level test is needed besides the cost: at MaxLevel, GetNextLevel returns MaxLevel again,
  // and a full card with enough copies would pass on cost alone. A locked card is refused however
  // many copies are held.
  return info->Unlocked() && info->CurrentLevel() < info->MaxLevel &&
         held >= info->GetCardCosts(info->GetNextLevel());
}

// True as soon as one active card can be paid for with its own copies; wildcards are not counted.
bool RaidCardModel::CanUpgradeAllRaidSkills() const {
  for (const auto& [id, info] : allRaidCardInfo) {
    if (id != RaidCardID::None && info.IsActive && CanUpgradeRaidSkill(id, false)) return true;
  }
  return false;
}

RaidCardID RaidCardModel::GetRandomUsableCardId() const {
  // Usable means having an active record; the player's level is not looked at, so locked cards can
  // be drawn too.
  std::vector<RaidCardID> usable;
  for (int value = 1; value < kRaidCardIDCount; ++value) {
    const auto id = static_cast<RaidCardID>(value);
    auto it = allRaidCardInfo.find(id);
    if (it != allRaidCardInfo.end() && it->second.IsActive) usable.push_back(id);
  }
  // Keeps RandomIndex from being asked for an index into an empty list.
  if (usable.empty()) return RaidCardID::None;
  return usable[static_cast<size_t>(ZVTool::RandomIndex(static_cast<int>(usable.size())))];
}

int RaidCardModel::GetExtraCardLevelsFromSeason(RaidType raidType, RaidCardID cardID) const {
  // Only the clan raid's master tier seasons boost cards, and only while a season's boosts run.
  if (!RaidMasterTierModel::RaidTypeHasSeasonalLevelBoost(raidType) ||
      !allRaidCardInfo.count(cardID)) {
    // No boost for raid types without seasonal levels or for cards without a record.
    return 0;
  }
  const RaidMasterTierModel* tier = RaidMasterTierModel::instance();
  return tier ? tier->GetActiveSeasonRaidCardBoost(cardID) : 0;
}

int RaidCardModel::GetExtraCardLevelsFromDeck(RaidType raidType, const RaidSkillDeck& deck,
                                              RaidCardID cardID) const {
  // The potion raises the other cards of its deck, never itself, and both cards must sit in the
  // given deck.
  if (cardID == RaidCardID::MagicPotion || !deck.IsCardEquipped(cardID) ||
      !deck.IsCardEquipped(RaidCardID::MagicPotion)) {
    return 0;
  }
  const RaidCardInfo* potion = GetRaidCardInfo(RaidCardID::MagicPotion, false);
  if (!potion) return 0;
  // A potion still at level 0 counts as level 1, and the season's boost cannot lift it past its
  // MaxLevel. With BonusAmountC 0.5, level 3, a season boost of 2 and MaxLevel 10, the level is 5,
  // the product 2.5, and the other cards gain 3 levels after rounding up.
  const int level = std::min(std::max(potion->CurrentLevel(), 1) +
                                 GetExtraCardLevelsFromSeason(raidType, RaidCardID::MagicPotion),
                             potion->MaxLevel);
  const double levels = std::ceil(potion->BonusAmountC * level);
  if (!std::isfinite(levels)) return std::numeric_limits<int>::min();
  // Converting a double outside the int range is undefined behaviour, so the value is limited
  // first. The limit also leaves room for callers to add a season boost and a card level.
  return static_cast<int>(std::clamp(levels, -1e9, 1e9));
}

int RaidCardModel::GetTotalExtraCardLevels(RaidType raidType, RaidCardID cardID) const {
  // GetActiveDeck is not const because it may add a first deck or correct the active index, so
  // this query can do the same.
  return GetTotalExtraCardLevels(const_cast<RaidCardModel*>(this)->GetActiveDeck(), raidType, cardID);
}

int RaidCardModel::GetTotalExtraCardLevels(const RaidSkillDeck& deck, RaidType raidType,
                                           RaidCardID cardID) const {
  return GetExtraCardLevelsFromSeason(raidType, cardID) + GetExtraCardLevelsFromDeck(raidType, deck, cardID);
}

void RaidCardModel::AddRaidCards(RaidCardID cardID, int amount) {
  AddRaidCards(GetRaidCardInfo(cardID, true), amount);
}

void RaidCardModel::AddRaidCards(RaidCardInfo* cardInfo, int amount) {
  if (!cardInfo) {
    platform::LogError(kLog, "cardInfo is null, cannot add card amount of " + std::to_string(amount));
    return;
  }
  // Read before the copies are added, since the first copy also unlocks level 1 and the step from
  // 0 would otherwise be lost.
  const int oldLevel = cardInfo->CurrentLevel();
  const RaidCardID id = cardInfo->ID;
  // Listeners hear of the copies first and of the unlock second. Further copies of an unlocked
  // card raise no level event, as levels above 1 come from upgrades.
  if (cardInfo->AddCollectedCards(amount)) RaidCardsAddedDelegate.Invoke(id, amount);
  if (oldLevel == 0 && cardInfo->CurrentLevel() >= 1)
    RaidCardLevelUpDelegate.Invoke(id, 0, cardInfo->CurrentLevel());
}

// ---- fight bonuses ----

void RaidCardModel::OnFightExists(bool exists, const std::vector<RaidCardID>& cards, RaidType type) {
  // The cards are copied into a deck of their own before anything else. OnDestroy passes
  // fightingDeck_ itself as the argument, and the clear below would empty it.
  RaidSkillDeck deck(static_cast<int>(cards.size()));
  for (size_t i = 0; i < cards.size(); ++i) deck.EquipRaidCard(cards[i], static_cast<int>(i));
  if (exists) {
    // Remembers the cards the fight began with, not the active deck, which the player may switch
    // or edit in the meantime.
    fightingDeck_ = cards;
    ApplyBonuses(type, deck);
  } else {
    RemoveBonuses(deck);
    fightingDeck_.clear();
  }
}

void RaidCardModel::ApplyBonuses(RaidType raidType, const RaidSkillDeck& deck) {
  for (RaidCardID id : deck) {
    const RaidCardInfo* info = id == RaidCardID::None ? nullptr : GetRaidCardInfo(id, true);
    if (!info) continue;
    // The boost is worked out against the fighting deck, so a potion in some other deck has no
    // effect.
    ApplyBonuses(*info, GetExtraCardLevelsFromSeason(raidType, id) +
                            GetExtraCardLevelsFromDeck(raidType, deck, id));
  }
}

void RaidCardModel::ApplyBonuses(const RaidCardInfo& cardInfo, int levelBoost) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const std::string prefix = BonusPrefix(cardInfo.ID);
  // The support scripts post their A and B themselves in the fight; so do they for the support
  // cards without a script, other than the totem.
  const bool ownPost = PostsOwnRowBonuses(cardInfo.ID) ||
                       (cardInfo.CardCategory == RaidSkillCategory::Support &&
                        cardInfo.ID != RaidCardID::TotemFairySkill);
  // Posting A and B here as well would give these cards a second entry beside the one posted in
  // the fight. C to F are posted for every card.
  if (!ownPost) {
    // The boost cannot carry a card past its MaxLevel: level 28 with a boost of 5 and a maximum of
    // 30 uses the amounts of level 30.
    const int level = std::min(cardInfo.MaxLevel, cardInfo.CurrentLevel() + levelBoost);
    bonuses->ModifyBonus(cardInfo.BonusTypeA, ZVDouble(cardInfo.GetBonusAmountA(level)), prefix + ".A", true);
    bonuses->ModifyBonus(cardInfo.BonusTypeB, ZVDouble(cardInfo.GetBonusAmountB(level)), prefix + ".B", true);
  }
  // C to F have a single amount per row, so neither the level nor the boost changes them.
  bonuses->ModifyBonus(cardInfo.BonusTypeC, ZVDouble(cardInfo.BonusAmountC), prefix + ".C", true);
  bonuses->ModifyBonus(cardInfo.BonusTypeD, ZVDouble(cardInfo.BonusAmountD), prefix + ".D", true);
  bonuses->ModifyBonus(cardInfo.BonusTypeE, ZVDouble(cardInfo.BonusAmountE), prefix + ".E", true);
  bonuses->ModifyBonus(cardInfo.BonusTypeF, ZVDouble(cardInfo.BonusAmountF), prefix + ".F", true);
}

void RaidCardModel::RemoveBonuses(const RaidSkillDeck& deck) {
  for (RaidCardID id : deck) {
    const RaidCardInfo* info = id == RaidCardID::None ? nullptr : GetRaidCardInfo(id, true);
    if (info) RemoveBonuses(*info);
  }
}

void RaidCardModel::RemoveBonuses(const RaidCardInfo& cardInfo) {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const std::string prefix = BonusPrefix(cardInfo.ID);
  // Goes through all six keys without asking which were posted. Keys carry no level, so a level
  // change during the fight does not hinder removal.
  for (const char* letter : {".A", ".B", ".C", ".D", ".E", ".F"}) bonuses->RemoveBonus(prefix + letter, true);
}

// ---- loading ----

void RaidCardModel::LoadCardsFromDict(const platform::Json& dict, bool clearInfos) {
  // With clearInfos, a card absent from the list ends at level 0 with no copies; without it, such
  // a card keeps its state. Pass true only for a full list.
  if (clearInfos) InitAllRaidSkillInfo();
  std::set<RaidCardID> changed;
  const platform::Json* list = dict.is_object() && dict.contains("cards") ? &dict["cards"] : nullptr;
  if (list && list->is_array()) {
    for (const platform::Json& entry : *list) {
      const std::string name = ZVTool::GetValueOrDefault<std::string>("skill_name", entry, "");
      RaidCardInfo* info = GetRaidCardInfo(CardNamed(name), true);
      // The comparison is with the record as it stands now. After a clear that is zero, so any
      // card with copies or a level is reported as changed even if it had the same values before
      // the clear.
      if (info && info->LoadSaveDict(entry)) changed.insert(info->ID);
    }
  } else if (list) {
    platform::LogError(kLog, "cards is not a list; no card loaded");
  }
  // Sent once after the whole list is in, so listeners never see a half-loaded set; a card listed
  // twice appears once.
  if (!changed.empty()) RaidCardInfoChangedDelegate.Invoke(changed);
  // Sent on every call, also when the list is missing or nothing changed.
  RaidDecksLoadedDelegate.Invoke();
}

platform::Json RaidCardModel::GetRaidSkillsSaveDict() const {
  platform::Json list = platform::Json::array();
  // The entries form the list that LoadCardsFromDict reads back under "cards".
  for (const auto& [id, info] : allRaidCardInfo) list.push_back(info.GetSaveDict());
  return list;
}

// ---- server ----

void RaidCardModel::SyncCards(std::function<void()> callback) {
  // An unregistered player gets no request; the callback runs at once with the cards as they are.
  if (!ServerLoadState::Get().isPlayerRegistered()) {
    if (callback) callback();
    return;
  }
  // A second ask while a list is under way waits for that list's answer.
  if (callback) syncWaiters_.push_back(std::move(callback));
  if (alreadySyncing) return;
  alreadySyncing = true;
  ServerAPI::RaidCardList(
      [this](const ServerResponse& reply) {
        // Lowered before the waiters run, so that one of them can start a new sync.
        alreadySyncing = false;
        // A failed reply leaves the cards untouched, yet the waiters still run. A callback
        // therefore tells that the answer is in, not that it succeeded.
        if (reply.IsSuccess) LoadCardsFromDict(reply.data, true);
        SetStarterDecks();
        // The list is moved out before the loop because a waiter may call SyncCards again. Its
        // callback then goes into the emptied member list for the next answer instead of growing
        // the one being walked.
        std::vector<std::function<void()>> waiters = std::move(syncWaiters_);
        syncWaiters_.clear();
        for (auto& waiter : waiters) waiter();
      },
      this);
}

void RaidCardModel::UpgradeSkillFromServerResponse(RaidCardID raidCardID, const ServerResponse& response) {
  RaidCardInfo* info = GetRaidCardInfo(raidCardID, true);
  if (!info) return;
  // Taken before the reply is applied, as the level event needs both the old and the new level.
  const int oldLevel = info->CurrentLevel();
  if (!info->SyncRaidSkillInfo(response.data)) return;
  RaidCardInfoChangedDelegate.Invoke(std::set<RaidCardID>{raidCardID});
  RaidCardLevelUpDelegate.Invoke(raidCardID, oldLevel, info->CurrentLevel());
}

void RaidCardModel::UpgradeAllRaidSkills(std::function<void()> callback) {
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::RaidCardUpgradeAll(
      [this, block, callback = std::move(callback)](const ServerResponse& reply) {
        // The block is lifted first, on success and failure alike, so that no outcome leaves the
        // screen locked.
        ScreenBlocker::Remove(block);
        if (reply.IsSuccess) {
          const std::map<RaidCardID, int> before = GetRaidCardLevelsDict();
          // Records are kept rather than cleared, so cards the reply does not mention hold their
          // level and raise no false level event.
          LoadCardsFromDict(reply.data, false);
          for (const auto& [id, level] : GetRaidCardLevelsDict()) {
            auto old = before.find(id);
            // If the snapshot held levels 3 and 5 and the cards are now at 4 and 5, only the first
            // raises an event, with 3 and 4.
            if (old != before.end() && old->second != level) RaidCardLevelUpDelegate.Invoke(id, old->second, level);
          }
          if (RaidTraitModel* traits = RaidTraitModel::instance())
            traits->AddPlayerExp(ZVTool::GetValueOrDefault<double>("raid_xp_received", reply.data, 0.0));
        } else if (reply.ErrorExtra.is_object() && reply.ErrorExtra.contains("cards")) {
          // The server's cards as they are: the refusal leaves the counters as it has them.
          LoadCardsFromDict(reply.ErrorExtra, true);
        }
        // Runs last and for either outcome, after the records and level events are done.
        if (callback) callback();
      },
      this);
}

void RaidCardModel::ServerInit() {
  // Validation waits for the card list, as decks are checked against the cards the player has.
  SyncCards([this] { ValidateDecks(); });
}

// ---- decks ----

int RaidCardModel::MaxRaidDecks() const {
  const RaidTraitModel* traits = RaidTraitModel::instance();
  // Without a trait model this is 0, which the lower bound below turns into one deck. With 4 decks
  // from the trait and a server limit of 3, the result is 3.
  const int available = traits ? static_cast<int>(traits->GetPlayerTraitValue(RaidPlayerTraitID::DecksAvailable)) : 0;
  // There is always a deck to fight with, whatever a document or server variable says.
  return std::max(1, std::min(available, ServerVarsModel::maxRaidDecks));
}

RaidSkillDeck& RaidCardModel::GetActiveDeck() {
  // Makes the reference below valid even before InitDecks. The reference points into the vector
  // and is lost when the number of decks changes.
  if (decks.empty()) decks.emplace_back();
  if (ActiveDeckIndex < 0 || ActiveDeckIndex >= DeckCount()) {
    platform::LogError(kLog, std::to_string(ActiveDeckIndex) +
                                 " is not an acceptable deck index!  Clamping to valid indices.");
    // The correction is kept, so the error is logged once and not at each call: index 4 with 3
    // decks becomes 2.
    ActiveDeckIndex = std::clamp(ActiveDeckIndex, 0, DeckCount() - 1);
  }
  return decks[static_cast<size_t>(ActiveDeckIndex)];
}

bool RaidCardModel::IsDeckIndexValid(int index) const {
  if (index >= 0 && index < DeckCount()) return true;
  platform::LogError(kLog, "Deck index " + std::to_string(index) + " not valid!");
  return false;
}

RaidSkillDeck* RaidCardModel::GetDeckByIndex(int index) {
  return IsDeckIndexValid(index) ? &decks[static_cast<size_t>(index)] : nullptr;
}

int RaidCardModel::GetIndexOfDeck(const RaidSkillDeck* deck) const {
  for (int i = 0; i < DeckCount(); ++i) {
    // Decks are told apart by address, not by content, so a copy of a deck is not recognised even
    // if its cards are equal.
    if (&decks[static_cast<size_t>(i)] == deck) return i;
  }
  platform::LogError(kLog, "Trying to switch to a deck RaidCardModel doesn't recognize");
  return -1;
}

void RaidCardModel::SwitchActiveDeck(int index) {
  if (RaidSkillDeck* deck = GetDeckByIndex(index)) SwitchActiveDeck(deck);
}

void RaidCardModel::SwitchActiveDeck(RaidSkillDeck* deck) {
  const int index = GetIndexOfDeck(deck);
  if (index < 0) return;
  // Fetched before the index moves, otherwise both event arguments would name the new deck.
  // Choosing the deck that is already active still raises the event, with the same pointer twice.
  RaidSkillDeck* previous = &GetActiveDeck();
  ActiveDeckIndex = index;
  OnDeckSwitched.Invoke(previous, deck);
}

RaidSkillDeck* RaidCardModel::GetDeckContainingSkill(const RaidCardInfo& cardInfo) {
  for (RaidSkillDeck& deck : decks) {
    // The first deck in index order wins when several hold the card.
    if (deck.IsCardEquipped(cardInfo.ID)) return &deck;
  }
  return nullptr;
}

void RaidCardModel::EquipCardToActiveDeck(RaidCardID cardID, int slotIndex) {
  RaidSkillDeck& deck = GetActiveDeck();
  // The old card is read before the slot is overwritten, and the range check keeps a bad slot
  // index from reading past the vector; listeners then get None as the previous card.
  const RaidCardID previous =
      slotIndex >= 0 && slotIndex < deck.NumEquippedCardIDs() ? deck.EquippedCardIDs[static_cast<size_t>(slotIndex)]
                                                             : RaidCardID::None;
  deck.EquipRaidCard(cardID, slotIndex);
  OnRaidCardEquipped.Invoke(&deck, slotIndex, previous, cardID);
}

void RaidCardModel::UnequipCardFromDeck(int deckIndex, int slotIndex) {
  RaidSkillDeck* deck = GetDeckByIndex(deckIndex);
  if (!deck) return;
  const RaidCardID previous = slotIndex >= 0 && slotIndex < deck->NumEquippedCardIDs()
                                  ? deck->EquippedCardIDs[static_cast<size_t>(slotIndex)]
                                  : RaidCardID::None;
  deck->UnequipRaidCard(slotIndex);
  OnRaidCardEquipped.Invoke(deck, slotIndex, previous, RaidCardID::None);
}

void RaidCardModel::EquipCardInAnotherDeck(int deckIndex, int slotIndex) {
  UnequipCardFromDeck(deckIndex, slotIndex);
}

void RaidCardModel::SetNumDecks(int numDecks) {
  const int maxDecks = MaxRaidDecks();
  if (numDecks < 1 || numDecks > maxDecks) {
    // MaxRaidDecks is at least 1, so the clamp has a valid range and at least one deck remains.
    const int clamped = std::clamp(numDecks, 1, maxDecks);
    platform::LogError(kLog, "New deck count (" + std::to_string(numDecks) +
                                 ") falls outside of the expected range (1, " + std::to_string(maxDecks) +
                                 "). Count has been clamped to " + std::to_string(clamped) + ".");
    numDecks = clamped;
  }
  while (DeckCount() < numDecks) decks.emplace_back();
  // Shrinking drops decks from the end together with their cards. Growing or shrinking may
  // invalidate deck pointers held elsewhere.
  if (DeckCount() > numDecks) decks.resize(static_cast<size_t>(numDecks));
  // Must follow the resize: with the fourth deck active and 3 left, the index goes from 3 to 2.
  ActiveDeckIndex = std::clamp(ActiveDeckIndex, 0, DeckCount() - 1);
}

void RaidCardModel::InitDecks() {
  decks.clear();
  for (int i = 0; i < MaxRaidDecks(); ++i) decks.emplace_back();
}

void RaidCardModel::OnRaidLevelChanged() {
  // A raid level that arrives before the first load needs no handling, since InitDecks takes the
  // count from the trait model.
  if (!isInit) return;
  SetNumDecks(MaxRaidDecks());
  // Comes after the count is set, so decks just added get their slots refreshed too.
  for (RaidSkillDeck& deck : decks) deck.RefreshSkillSlotCount();
  RaidLevelUpDeckRefreshedDelegate.Invoke();
}

void RaidCardModel::ValidateDecks() {
  for (RaidSkillDeck& deck : decks) deck.ValidateEquippedCards();
  RaidDecksValidatedDelegate.Invoke();
}

void RaidCardModel::SetStarterDecks() {
  // Called after game load, raid refresh and card replies; the flag stays up until one of these
  // finds cards. It then drops for good, even if no starter card could be equipped.
  if (!shouldSetStarterDeck || !HasAnyCards()) return;
  EquipStarterRaidCards();
  shouldSetStarterDeck = false;
}

void RaidCardModel::EquipStarterRaidCards() {
  if (decks.empty()) {
    platform::LogError(kLog, "Player does not have any deck available.");
    return;
  }
  const std::string& text = ServerVarsModel::raidStarterDecks;
  size_t start = 0;
  // An entry's position is its deck index, one card per deck, and an empty entry skips its deck:
  // "X,,Y" serves decks 0 and 2. The last entry ends at the text's size, which puts start one past
  // it and ends the loop.
  for (int i = 0; start <= text.size(); ++i) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string entry = text.substr(start, comma - start);
    start = comma + 1;
    if (entry.empty()) continue;
    const RaidCardID id = ParseEnum<RaidCardID>(entry, true, false, RaidCardID::None);
    // The entry must match the card's name exactly; a space after a comma is enough to make it
    // None.
    const RaidCardInfo* info = GetRaidCardInfo(EnumName(id) == entry ? id : RaidCardID::None, true);
    if (!info || !info->Unlocked() || !IsDeckIndexValid(i)) continue;
    RaidSkillDeck& deck = decks[static_cast<size_t>(i)];
    // Only a deck with no card at all is filled, so choices already made stay as they are. A deck
    // without slots is passed over.
    if (!deck.HasAnyEquippedCard() && deck.NumEquippedCardIDs() > 0) deck.EquipRaidCard(info->ID, 0);
  }
}

platform::Json RaidCardModel::GetDecksSaveDict(bool byName) const {
  platform::Json dict = platform::Json::object();
  // The keys carry the deck index, and LoadDecksFromDict builds the same ones. The local save
  // passes byName false, the server save true.
  for (int i = 0; i < DeckCount(); ++i)
    dict["deck" + std::to_string(i)] = decks[static_cast<size_t>(i)].GetSaveDict(byName);
  return dict;
}

void RaidCardModel::LoadDecksFromDict(const platform::Json& dict) {
  const platform::Json empty = platform::Json::object();
  const platform::Json& saved =
      dict.is_object() && dict.contains("raidCardDecks") && dict["raidCardDecks"].is_object()
          ? dict["raidCardDecks"] : empty;
  // Runs over the decks that exist now, so saved decks beyond the current count are ignored and
  // the count has to be right beforehand. A deck without an entry is loaded from an empty object
  // rather than skipped.
  for (int i = 0; i < DeckCount(); ++i) {
    const std::string key = "deck" + std::to_string(i);
    decks[static_cast<size_t>(i)].LoadFromDict(saved.contains(key) ? saved[key] : empty);
  }
  if (decks.empty()) return;
  const int index = ZVTool::GetValueOrDefault<int>("activeRaidDeck", dict, 0);
  if (index >= 0 && index < DeckCount()) {
    SwitchActiveDeck(index);
    return;
  }
  // With 3 decks, a saved index of 5 becomes 2 and -1 becomes 0.
  const int clamped = index < 0 ? 0 : DeckCount() - 1;
  platform::LogError(kLog, "Saved ActiveDeckIndex (" + std::to_string(index) +
                               ") falls outside of the expected range (0, " + std::to_string(DeckCount() - 1) +
                               "). Index has been clamped to " + std::to_string(clamped) + ".");
  SwitchActiveDeck(clamped);
}

// ---- persistence ----

void RaidCardModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json cards = GetRaidSkillsSaveDict();
  // An empty list is not written, so a save made before the records exist carries no "cards"
  // entry.
  if (!cards.empty()) writeToThis.Set("cards", cards);
  platform::Json deckDict = GetDecksSaveDict(false);
  if (!deckDict.empty()) writeToThis.Set("raidCardDecks", deckDict);
  writeToThis.Set("activeRaidDeck", ActiveDeckIndex);
  writeToThis.Set("shouldSetStarterDeck", shouldSetStarterDeck);
}

void RaidCardModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // Held as a copy because the load may run later, from the trait model's event, after this call
  // has returned.
  const platform::Json save = readFromThis.AsJson();
  shouldSetStarterDeck = readFromThis.GetValueOrDefault<bool>("shouldSetStarterDeck", false);
  RaidTraitModel* traits = RaidTraitModel::instance();
  if (!traits || traits->SaveFileLoaded()) {
    RunLoad(save);
    return;
  }
  // The decks' count and slots follow the raid level, which the trait model's entry sets.
  pendingLoad_ = traits->RaidPlayerModelSaveFileLoadedDelegate.Connect([this, save] {
    pendingLoad_ = {};
    RunLoad(save);
  });
}

void RaidCardModel::RunLoad(const platform::Json& save) {
  // The order matters: records and decks must exist before they are filled, and validation comes
  // last so that it sees both the loaded cards and the loaded decks.
  InitModel();
  LoadCardsFromDict(save, true);
  LoadDecksFromDict(save);
  ValidateDecks();
}

void RaidCardModel::SaveToServer(platform::Json& dict) {
  platform::Json deckDict = GetDecksSaveDict(true);
  if (!deckDict.empty()) dict["raidCardDecks"] = deckDict;
  dict["activeRaidDeck"] = ActiveDeckIndex;
  dict["hasSetStarterDeck"] = shouldSetStarterDeck;
}

void RaidCardModel::LoadFromServer(const platform::Json& dict) {
  shouldSetStarterDeck = ZVTool::GetValueOrDefault<bool>("hasSetStarterDeck", dict, shouldSetStarterDeck);
  // The card reply can arrive after this call has returned, so the callback keeps its own copy of
  // the server save.
  const platform::Json copy = dict;
  InitModel();
  SyncCards([this, copy] {
    // Waits for the card list so that decks are validated against the server's cards. It also runs
    // when the list failed, and the decks are then checked against the cards at hand.
    LoadDecksFromDict(copy);
    ValidateDecks();
  });
}

void RaidCardModel::ExportToDict(platform::Json& writeToThis) {
  platform::Json cards = platform::Json::object();
  // "num" is what is left to spend, not what was ever received: 50 received and 30 spent gives 20.
  // Cards never owned are exported too, with zeros.
  for (const auto& [id, info] : allRaidCardInfo)
    cards[std::string(EnumName(id))] = {{"lv", info.CurrentLevel()}, {"num", info.CollectedCards()}};
  writeToThis["raidCards"] = cards;
}
