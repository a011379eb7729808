/*
 * Keeps the card collection in step with three sources: document rows, server replies and granted
 * rewards. Awake builds the card and cost tables, after which replies and rewards change only the
 * counters, level and new mark inside those entries. Each such change ends in UpdateBonus, which
 * posts the card's bonus to BonusModel and mirrors it in a per-type summary. Upgrades are never
 * worked out locally: the request goes out under a screen block and the reply's card replaces the
 * local state. Pulling, waiting to open the panel and the pull's screen block share the flags
 * isPullingFromServer, openPanelAfterPull and blockerId, which the reply handler settles together.
 */
#include "tome/GorakCardModel.h"

#include <cmath>
#include <limits>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "rewards/RewardHooks.h"
#include "server/ServerResponse.h"
#include "server/api/GorakAPI.h"
#include "tome/GorakSoulsModel.h"
#include "tome/TomeHooks.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// The order matters because UpdateBonus quietly does nothing while BonusModel has no instance, so
// Start would then clear no bonus.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel"), GorakCardModel);
SKYREND_SAVE_PARTICIPANT(ISaveExport, GorakCardModel);
SKYREND_REWARD_OWNER(GorakCard, tome, &GorakCardModel::GrantGorakCardReward);

namespace {

constexpr const char* kLog = "tome";
constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr double kEpsilon = 2.220446049250313e-16;

// The modifier id under which a card's bonus is both posted and removed, such as
// "GorakCard.Gorak7". The two uses must agree, or a removal would miss the posted bonus.
std::string BonusId(GorakCardId card) {
  return "GorakCard." + std::string(EnumName(card));
}

// An absent key reads as 0, so a server card without "quantity_spent" counts as having spent none.
int ReadInt(const platform::Json& dict, const char* key) {
  return ZVTool::GetValueOrDefault<int>(key, dict, 0);
}

}  // namespace

GorakCardModel::GorakCardModel() = default;
GorakCardModel::~GorakCardModel() = default;

void GorakCardModel::Awake() {
  ParseGorakCardInfo();
  ParseGorakCardUpgradeCostInfo();
}

void GorakCardModel::Start() {
  // Every card still stands at level 0: this clears any posted card bonus.
  UpdateBonuses();
}

// Removes the pull's screen block too, since a model that goes away in the middle of a pull would
// otherwise leave the screen blocked.
void GorakCardModel::OnDestroy() {
  connections_.clear();
  ReleaseBlock();
}

// Rebuilds the table from the document. A bad row is skipped without stopping the rest, and
// inactive rows stay out, so Find returns null for them and the queries treat them as unknown.
// When two active rows share an id, the later one wins.
void GorakCardModel::ParseGorakCardInfo() {
  CardInfos.clear();
  const InfoDoc doc = InfoDocs::GetInfoDoc("GorakCardInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    std::optional<GorakCardInfo> info = GorakCardInfo::TryParse(doc, row);
    if (!info || !info->isActive || info->gorakId == GorakCardId::None) continue;
    CardInfos[info->gorakId] = *info;
  }
}

// Rows are keyed by the level being reached, not the level being left.
void GorakCardModel::ParseGorakCardUpgradeCostInfo() {
  CostInfos.clear();
  const InfoDoc doc = InfoDocs::GetInfoDoc("GorakCardUpgradeCostInfo");
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    if (std::optional<GorakCardUpgradeCostInfo> info = GorakCardUpgradeCostInfo::TryParse(doc, row)) {
      CostInfos[info->level] = *info;
    }
  }
}

GorakCardInfo* GorakCardModel::Find(GorakCardId card) {
  auto it = CardInfos.find(card);
  return it == CardInfos.end() ? nullptr : &it->second;
}

const GorakCardInfo* GorakCardModel::Find(GorakCardId card) const {
  auto it = CardInfos.find(card);
  return it == CardInfos.end() ? nullptr : &it->second;
}

// ---- queries ----

bool GorakCardModel::IsDiscovered(GorakCardId card) const {
  const GorakCardInfo* info = Find(card);
  return info && info->IsDiscovered();
}

// Copies needed for the next level. A card at level 1 reads the row for level 2 and picks the
// column of its own rarity. An unknown card, a card at its top level and a missing price all give
// kMaxInt, which comparisons treat as out of reach.
int GorakCardModel::GetUpgradeCost(GorakCardId card) const {
  const GorakCardInfo* info = Find(card);
  if (!info || info->level >= info->maxLevel) return kMaxInt;
  const GorakCardUpgradeCostInfo* row = GetCostInfo(info->level + 1);
  // Without a row the iterator is only a placeholder; the check below tests row first and so never
  // compares it.
  auto cost = row ? row->costDict.find(info->rarity) : std::map<GorakCardRarity, int>::const_iterator();
  if (!row || cost == row->costDict.end()) {
    platform::LogError(kLog, "Cost info not found for level: " + std::to_string(info->level + 1));
    return kMaxInt;
  }
  return cost->second;
}

// Level 0 is refused even with enough copies, because the first level comes from receiving a card
// and not from paying.
bool GorakCardModel::CanUpgrade(GorakCardId card) const {
  const GorakCardInfo* info = Find(card);
  return info && info->level >= 1 && info->NumCards() >= GetUpgradeCost(card);
}

bool GorakCardModel::CanUpgradeAny() const {
  for (const auto& [id, info] : CardInfos) {
    if (CanUpgrade(id)) return true;
  }
  return false;
}

ZVDouble GorakCardModel::GetBonusAmount(GorakCardId card) const {
  const GorakCardInfo* info = Find(card);
  return info ? GetBonusAmount(card, info->level) : ZVDouble::Zero;
}

// A linear part plus a power: effectPerLevel * level + growthExpo ^ level. With 0.5 per level and
// growth 1, level 3 gives 1.5 + 1 = 2.5. A growth of 0 leaves just the linear part from level 1
// on.
ZVDouble GorakCardModel::GetBonusAmount(GorakCardId card, int level) const {
  const GorakCardInfo* info = Find(card);
  if (!info) return ZVDouble::Zero;
  return ZVDouble(info->effectPerLevel * level) +
         ZVDouble::Pow(ZVDouble(info->growthExpo), static_cast<double>(level));
}

// Progress as a fraction that is not capped at 1: 15 copies against a cost of 10 give 1.5, so a
// bar that shows it has to clamp.
float GorakCardModel::GetUpgradePercent(GorakCardId card) const {
  const GorakCardInfo* info = Find(card);
  if (!info) return 0;
  if (info->level >= info->maxLevel) return 1;
  const int cost = GetUpgradeCost(card);
  // Keeps a cost of zero or less out of the division.
  if (cost < 1) return 0;
  return static_cast<float>(info->NumCards()) / static_cast<float>(cost);
}

std::string GorakCardModel::GetUpgradeProgressString(GorakCardId card) const {
  const GorakCardInfo* info = Find(card);
  if (!info) return {};
  if (info->level >= info->maxLevel) return LocalizationModel::GetLocalizedString("MAX");
  return std::to_string(info->NumCards()) + "/" + std::to_string(GetUpgradeCost(card));
}

std::string GorakCardModel::GetDisplayLevelString(GorakCardId card) const {
  return std::to_string(GetDisplayLevel(card));
}

int GorakCardModel::GetDisplayLevel(GorakCardId card) const {
  const GorakCardInfo* info = Find(card);
  return info ? info->level : 0;
}

std::string GorakCardModel::GetNameString(GorakCardId card) const {
  if (!IsDiscovered(card)) return LocalizationModel::GetLocalizedString("GORAK_CARD_NAME_UNDISCOVERED");
  return LocalizationModel::GetLocalizedString("GORAK_CARD_NAME_" + std::string(EnumName(card)));
}

std::string GorakCardModel::GetDescriptionString(GorakCardId card) const {
  if (!IsDiscovered(card)) return LocalizationModel::GetLocalizedString("GORAK_CARD_DESC_UNDISCOVERED");
  return LocalizationModel::GetLocalizedString("GORAK_CARD_DESC_" + std::string(EnumName(card)));
}

std::string GorakCardModel::GetBonusString(GorakCardId card) const {
  const GorakCardInfo* info = Find(card);
  BonusModel* bonuses = BonusModel::instance();
  if (!info || !bonuses) return {};
  return bonuses->GetBonusDisplayString(GetBonusAmount(card), info->bonusType, "");
}

// Text for the step after the current one. It is empty for an undiscovered card and at the top
// level, where there is nothing to announce.
std::string GorakCardModel::GetNextBonusString(GorakCardId card) const {
  const GorakCardInfo* info = Find(card);
  BonusModel* bonuses = BonusModel::instance();
  if (!info || !bonuses || !info->IsDiscovered() || info->level >= info->maxLevel) return {};
  return LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", info->level + 1) +
         " <sprite name=whitearrow> " +
         bonuses->GetBonusDisplayString(GetBonusAmount(card, info->level + 1), info->bonusType, "");
}

int GorakCardModel::GetDiscoveredCount() const {
  int count = 0;
  for (const auto& [id, info] : CardInfos) count += info.IsDiscovered() ? 1 : 0;
  return count;
}

std::string GorakCardModel::GetDiscoverProgressString() const {
  return std::to_string(GetDiscoveredCount()) + " / " + std::to_string(GetTotalCardsCount());
}

// Sums in a wider type and clamps at the end, so the total cannot overflow int on the way.
int GorakCardModel::GetTotalCardsLevel() const {
  long long total = 0;
  for (const auto& [id, info] : CardInfos) total += info.level;
  return static_cast<int>(std::min<long long>(total, kMaxInt));
}

// The pointers lead into CardInfos, in id order, and hold only while those entries exist.
std::vector<const GorakCardInfo*> GorakCardModel::GetGorakCardInfosForRarity(
    GorakCardRarity rarity) const {
  std::vector<const GorakCardInfo*> cards;
  for (const auto& [id, info] : CardInfos) {
    if (info.rarity == rarity) cards.push_back(&info);
  }
  return cards;
}

// A rarity with no entry in the list, None among them, gets the default colour instead of an index
// out of range.
platform::Color GorakCardModel::GetRarityColor(GorakCardRarity rarity) const {
  const int index = RarityIndex(rarity);
  if (index < 0 || index >= static_cast<int>(rarityColors.size())) return platform::Color{};
  return rarityColors[static_cast<size_t>(index)];
}

const GorakCardUpgradeCostInfo* GorakCardModel::GetCostInfo(int level) const {
  auto it = CostInfos.find(level);
  return it == CostInfos.end() ? nullptr : &it->second;
}

// ---- changes ----

void GorakCardModel::AddCard(GorakCardId card, int count) {
  GorakCardInfo* info = Find(card);
  if (!info) {
    platform::LogError(kLog, "AddCard: no card " + std::string(EnumName(card)));
    return;
  }
  info->cardsReceived += count;
  // Testing the level rather than the copy count means that a card is marked new once, on its
  // first lift. The new mark's event therefore fires before the received event.
  if (info->level == 0) {
    info->level = 1;
    MarkCardAsNew(card);
  }
  // Comes after the level change, so the first copy already posts the level 1 bonus, and before
  // the event, so listeners find it in place.
  UpdateBonus(card);
  GorakCardReceivedEvent.Invoke(*info);
}

void GorakCardModel::MarkCardAsNew(GorakCardId card) {
  GorakCardInfo* info = Find(card);
  if (!info) return;
  info->isNew = true;
  // Stores the address of the entry in CardInfos; a std::map keeps it stable until that entry is
  // erased.
  NewCards[card] = info;
  NewStatusChangedEvent.Invoke(*info);
}

// Does nothing for a card that is not marked, so repeated calls raise no further events. With
// broadcast false the mark goes silently.
void GorakCardModel::MarkCardAsSeen(GorakCardId card, bool broadcast) {
  GorakCardInfo* info = Find(card);
  if (!info || !info->isNew) return;
  info->isNew = false;
  NewCards.erase(card);
  if (broadcast) NewStatusChangedEvent.Invoke(*info);
}

// Clears the marks through the stored pointers before dropping them, then raises one event for the
// whole set instead of one per card.
void GorakCardModel::ClearNew() {
  for (auto& [id, info] : NewCards) info->isNew = false;
  NewCards.clear();
  NewStatusClearedEvent.Invoke();
}

// Brings BonusModel and the summary in line with the card's current level. Safe to repeat:
// recording first takes out what the card gave before. Any code that changes a level has to call
// this afterwards.
void GorakCardModel::UpdateBonus(GorakCardId card) {
  GorakCardInfo* info = Find(card);
  BonusModel* bonuses = BonusModel::instance();
  if (!info || !bonuses) return;
  const std::string id = BonusId(card);
  // A card back at level 0 must leave both places, or the summary would go on counting a bonus
  // that is no longer posted.
  if (info->level < 1) {
    bonuses->RemoveBonus(id, true);
    TakeOutContribution(*info);
    return;
  }
  const ZVDouble amount = GetBonusAmount(card);
  bonuses->ModifyBonus(info->bonusType, amount, id, true);
  RecordContribution(*info, amount);
}

void GorakCardModel::UpdateBonuses() {
  for (auto& [id, info] : CardInfos) UpdateBonus(id);
}

// Folds one card's amount into the running total of its bonus type, by sum or by product. With
// factors 1.5 and 2 the total is 3; when the first card rises to 1.8, 3 / 1.5 = 2 and 2 * 1.8 =
// 3.6.
void GorakCardModel::RecordContribution(const GorakCardInfo& card, const ZVDouble& amount) {
  BonusModel* bonuses = BonusModel::instance();
  GorakCardBonusInfo& summary = BonusInfos[card.bonusType];
  summary.bonusType = card.bonusType;
  // Has to run before the new amount is stored, because it needs the old one to undo it.
  TakeOutContribution(card);
  summary.contributions[card.gorakId] = amount;
  if (bonuses && bonuses->IsBonusAdditive(card.bonusType)) {
    summary.bonusTotal = summary.bonusTotal + amount;
  } else if (summary.bonusTotal == ZVDouble::Zero) {
    summary.bonusTotal = amount;
  } else {
    summary.bonusTotal = summary.bonusTotal * amount;
  }
}

// Undoes a card's earlier share by the inverse operation, and does nothing if it has none. Once
// every share is out, an additive total is back at 0 and a multiplied one stands at 1, up to
// rounding.
void GorakCardModel::TakeOutContribution(const GorakCardInfo& card) {
  auto summary = BonusInfos.find(card.bonusType);
  if (summary == BonusInfos.end()) return;
  auto contribution = summary->second.contributions.find(card.gorakId);
  if (contribution == summary->second.contributions.end()) return;
  BonusModel* bonuses = BonusModel::instance();
  ZVDouble& total = summary->second.bonusTotal;
  if (bonuses && bonuses->IsBonusAdditive(card.bonusType)) {
    total = total - contribution->second;
  } else if (std::abs(static_cast<double>(contribution->second)) > kEpsilon) {
    // Skipped for a factor within kEpsilon of zero, where the quotient would be meaningless; the
    // total then stays as it is.
    total = total / contribution->second;
  }
  summary->second.contributions.erase(contribution);
}

// ---- server messages ----

std::optional<GorakCardId> GorakCardModel::ApplyCardDict(const platform::Json& dict) {
  const std::string name = ZVTool::GetValueOrDefault<std::string>("gorak_id", dict, "");
  // Only a member name counts: a number would otherwise read as the card of that value.
  GorakCardId id = ParseEnum<GorakCardId>(name, false, false, GorakCardId::None);
  // Turning the parsed id back into its name and comparing rejects text that parsed to a card
  // without being that card's name.
  if (EnumName(id) != name) id = GorakCardId::None;
  GorakCardInfo* info = id == GorakCardId::None ? nullptr : Find(id);
  if (!info) {
    // An id this game does not know is never read as some other card.
    platform::LogError(kLog, "Skipping server card with unknown id \"" + name + "\"");
    return std::nullopt;
  }
  info->cardsReceived = ReadInt(dict, "quantity_received");
  info->cardsSpent = ReadInt(dict, "quantity_spent");
  info->level = ReadInt(dict, "level");
  UpdateBonus(id);
  return id;
}

// Cards missing from the list keep their state. A reply without the key yields an empty result and
// no log line, while a value that is not a list is logged. One bad element does not stop the
// others.
std::vector<GorakCardId> GorakCardModel::ApplyCardList(const platform::Json& reply) {
  std::vector<GorakCardId> ids;
  if (!reply.is_object() || !reply.contains("gorak_cards")) return ids;
  const platform::Json& list = reply["gorak_cards"];
  if (!list.is_array()) {
    platform::LogError(kLog, "gorak_cards is not a list");
    return ids;
  }
  for (const platform::Json& element : list) {
    if (!element.is_object()) continue;
    if (std::optional<GorakCardId> id = ApplyCardDict(element)) ids.push_back(*id);
  }
  return ids;
}

void GorakCardModel::ReleaseBlock() {
  if (blockerId != 0) ScreenBlocker::Remove(blockerId);
  blockerId = 0;
}

// At most one pull runs at a time. A callback that receives null learns that no request was made,
// because the feature is off or a pull is already under way.
void GorakCardModel::PullFromServer(bool blockScreen, ReplyCallback callback) {
  GorakSoulsModel* souls = GorakSoulsModel::instance();
  if (!souls || !souls->IsFeatureEnabled() || isPullingFromServer) {
    if (callback) callback(nullptr);
    return;
  }
  isPullingFromServer = true;
  if (blockScreen) {
    // A block still held is removed first, since overwriting blockerId would lose the only handle
    // to it.
    ReleaseBlock();
    blockerId = ScreenBlocker::Add(true, 0.5f);
  }
  ServerAPI::GorakCardsList(
      [this, callback = std::move(callback)](const ServerResponse& reply) {
        // The pull is marked as over before any event or callback runs, so those may start another
        // one.
        isPullingFromServer = false;
        ReleaseBlock();
        if (reply.IsSuccess) {
          // Must be set before the panel is opened below; OpenGorakCardPanel would otherwise see
          // no finished pull and start a new one.
          hasSuccessfullyPulledFromServer = true;
          ApplyCardList(reply.data);
          GorakCardCollectionUpdatedEvent.Invoke();
          if (openPanelAfterPull) {
            openPanelAfterPull = false;
            OpenGorakCardPanel();
          }
        } else {
          // The player's wish to open the tome does not outlive the pull that failed it.
          if (openPanelAfterPull) {
            openPanelAfterPull = false;
            if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel();
          }
        }
        if (callback) callback(&reply);
      },
      this);
}

// Takes one of three ways: open at once after an earlier success, start a blocking pull and open
// on its reply, or join the running pull by leaving a wish for its handler.
void GorakCardModel::OpenGorakCardPanel() {
  if (hasSuccessfullyPulledFromServer) {
    TomeHooks::Get().createGorakCardPanel();
    return;
  }
  if (!isPullingFromServer) {
    // A refused pull arrives here as null and shows the same error panel as a failed one.
    PullFromServer(true, [](const ServerResponse* reply) {
      if (reply && reply->IsSuccess) {
        TomeHooks::Get().createGorakCardPanel();
      } else if (PanelModel* panels = PanelModel::instance()) {
        panels->CreateGenericErrorPanel();
      }
    });
    return;
  }
  // A running pull may already hold a block; it is then shared, so the reply handler has a single
  // one to release.
  if (blockerId == 0) blockerId = ScreenBlocker::Add(true, 0.5f);
  openPanelAfterPull = true;
}

void GorakCardModel::ShowUpgradeError(const ServerResponse& reply) {
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel(
        "ERROR", LocalizationModel::GetLocalizedStringFormat("ERROR_GENERIC_CODE", reply.ErrorCode),
        {}, {}, true);
  }
}

// The local check only spares a pointless request. Level and copies stay untouched until the reply
// is applied, so a failure needs no rollback.
void GorakCardModel::TryUpgrade(GorakCardId card) {
  if (!CanUpgrade(card)) return;
  // Held in a local and captured, apart from blockerId, so a pull that ends meanwhile does not
  // lift the upgrade's block.
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::GorakCardUpgrade(
      std::string(EnumName(card)),
      [this, card, block](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) {
          ShowUpgradeError(reply);
          return;
        }
        const platform::Json* dict =
            reply.data.contains("gorak_card") ? &reply.data["gorak_card"] : nullptr;
        if (!dict || !dict->is_object()) return;
        if (ApplyCardDict(*dict)) {
          if (GorakCardInfo* info = Find(card)) GorakCardUpgradedEvent.Invoke(*info);
        }
      },
      this);
}

// On success the callback gets the old level of every card and the ids the reply named, enough to
// show each rise. On failure it is not called; the error alert appears instead.
void GorakCardModel::TryUpgradeAll(UpgradeAllCallback onCompleted) {
  std::map<GorakCardId, int> before;
  // Copied before the request, because applying the reply overwrites the levels.
  for (const auto& [id, info] : CardInfos) before[id] = info.level;
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::GorakCardsUpgradeAll(
      [this, block, before = std::move(before),
       onCompleted = std::move(onCompleted)](const ServerResponse& reply) {
        ScreenBlocker::Remove(block);
        if (!reply.IsSuccess) {
          ShowUpgradeError(reply);
          return;
        }
        const std::vector<GorakCardId> updated = ApplyCardList(reply.data);
        for (GorakCardId id : updated) {
          if (GorakCardInfo* info = Find(id)) GorakCardUpgradedEvent.Invoke(*info);
        }
        if (onCompleted) onCompleted(before, updated);
      },
      this);
}

void GorakCardModel::ServerInit() {
  PullFromServer(false, {});
}

// Writes undiscovered cards too, with zeros, so the export has one entry per active card.
void GorakCardModel::ExportToDict(platform::Json& writeToThis) {
  platform::Json cards = platform::Json::object();
  for (const auto& [id, info] : CardInfos) {
    cards[std::string(EnumName(id))] = {{"lv", info.level}, {"num", info.NumCards()}};
  }
  writeToThis["gorakCards"] = cards;
}

// Accepts just an exact card name, by the same round trip through EnumName as ApplyCardDict. The
// returned result is the default one whether or not anything was granted.
RewardGrantResult GorakCardModel::GrantGorakCardReward(const RewardGrant& grant) {
  RewardGrantResult result;
  GorakCardModel* model = instance();
  GorakCardId id = ParseEnum<GorakCardId>(grant.typeString, false, false, GorakCardId::None);
  if (EnumName(id) != grant.typeString) id = GorakCardId::None;
  if (!model || id == GorakCardId::None || !model->Find(id)) {
    platform::LogError(kLog, "Reward names no card: \"" + grant.typeString + "\"");
    return result;
  }
  // Amounts below 1 are dropped here because AddCard does not check its count and would discover a
  // card for nothing.
  if (grant.amount >= 1) model->AddCard(id, grant.amount);
  return result;
}
