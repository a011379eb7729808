/*
 * Ties the raid card, trait and reward models to the code that asks about them, and buys card
 * levels through the server. Awake fills hook slots, connects the widgets' equip events and sets
 * the fight's base damage; OnDestroy takes these back. Two free functions grant cards and raid XP
 * as rewards. An upgrade runs from TryUpgradeRaidSkill, which checks locally and sends the
 * request, to HandleUpgradeReply, which applies the result or resynchronises. Local counters
 * change after the reply, not when the request is sent.
 */
#include "raid/cards/RaidCardController.h"

#include <algorithm>
#include <string>

#include "artifacts/ArtifactHooks.h"
#include "data/LocalizationModel.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Log.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/cards/CardSlotEvents.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidCardResearchModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RewardAnimationController.h"
#include "server/ServerResponse.h"
#include "server/api/RaidsAPI.h"
#include "shop/ui/TargetedBundleController.h"
#include "shop/ShopHooks.h"
#include "skills/SkillHooks.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Placed after the card model. The handlers set in Awake still look their model up at every call
// and have a fallback for when it is absent, so they hold no model pointer that could go stale.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("RaidCardModel"), RaidCardController);

namespace {

constexpr const char* kLog = "raid-cards";

// Comparing the parsed name with the text rejects anything ParseEnum accepts in another form, such
// as a number. An unknown card is logged and gives an empty result, with the model unchanged.
RewardGrantResult GrantRaidCard(const RewardGrant& grant) {
  RewardGrantResult result;
  RaidCardModel* model = RaidCardModel::instance();
  const RaidCardID id = ParseEnum<RaidCardID>(grant.typeString, false, false, RaidCardID::None);
  if (!model || EnumName(id) != grant.typeString || !model->GetRaidCardInfo(id, false)) {
    platform::LogError(kLog, "Reward names no raid card: \"" + grant.typeString + "\"");
    return result;
  }
  // A known card with an amount of zero or less is no error: nothing is added, revealed or logged.
  if (grant.amount < 1) return result;
  model->AddRaidCards(id, grant.amount);
  result.records.push_back(std::make_shared<RaidCardRewardAnimationInfo>(grant.typeString, grant.amount, nullptr));
  return result;
}

// The level is read before and after the XP is added, since one grant can cross several levels.
// Going from 4 to 6 gives the XP record and then a single level-up record from 4 to 6.
RewardGrantResult GrantRaidXp(const RewardGrant& grant) {
  RewardGrantResult result;
  RaidTraitModel* traits = RaidTraitModel::instance();
  if (!traits || grant.amount < 1) return result;
  const int before = traits->PlayerRaidLevel();
  traits->AddPlayerExp(grant.amount);
  result.records.push_back(std::make_shared<PlayerRaidXPRewardAnimation>(grant.amount));
  // A new raid level may unlock bundles: the shop looks once its screen has closed.
  if (traits->PlayerRaidLevel() > before && !ZVConst::IsInChallengeMode()) {
    // The bundle check is handed over as a callback of the level-up record instead of being called
    // here, while the reward is still being granted.
    result.records.push_back(std::make_shared<PlayerRaidXPLevelUpRewardAnimation>(
        before, traits->PlayerRaidLevel(), 0.0f, &TargetedBundleController::CheckForNewBundles));
  }
  return result;
}

// Shared by the skill and artifact slots, whose handlers take no arguments, so the card and both
// numbers of the model's event are dropped. Without a model the caller gets an empty connection
// and is not connected later.
platform::Connection ConnectLevelUp(std::function<void()> handler) {
  RaidCardModel* model = RaidCardModel::instance();
  if (!model) return {};
  return model->RaidCardLevelUpDelegate.Connect([handler = std::move(handler)](RaidCardID, int, int) { handler(); });
}

}  // namespace

SKYREND_REWARD_OWNER(RaidCard, raid, &GrantRaidCard);
SKYREND_REWARD_OWNER(PlayerRaidXP, raid, &GrantRaidXp);

void RaidCardController::Awake() {
  fills_.push_back(FillSlot(&PlayerHooks::raidCardLevelsTotal, [] {
    const RaidCardModel* model = RaidCardModel::instance();
    return model ? model->GetTotalRaidSkillLevels() : 0;
  }));
  // Answers with the current level and the level the card would reach with that many more cards;
  // an unknown or locked card gives no value. A negative amount counts as zero.
  fills_.push_back(FillSlot(&ShopHooks::raidCardLevelsWith,
                            [](const std::string& card, int amount) -> std::optional<std::pair<int, int>> {
                              const RaidCardModel* model = RaidCardModel::instance();
                              const RaidCardID id = ParseEnum<RaidCardID>(card, false, false, RaidCardID::None);
                              const RaidCardInfo* info =
                                  model && EnumName(id) == card ? model->GetRaidCardInfo(id, true) : nullptr;
                              if (info == nullptr || !info->Unlocked()) return std::nullopt;
                              // Never past the card's top level.
                              const int reached = info->GetLevelForCardCount(
                                  info->CollectedCards() + std::max(0, amount), info->CurrentLevel());
                              // The inner min caps at the top level and the outer max keeps the
                              // second number from falling below the first. At level 5 with a top
                              // level of 10, a computed 12 gives {5, 10} and a computed 4 gives
                              // {5, 5}.
                              return std::pair{info->CurrentLevel(),
                                               std::max(info->CurrentLevel(), std::min(reached, info->MaxLevel))};
                            }));
  fills_.push_back(FillSlot(&SkillHooks::raidCardsSpentServer, [] {
    const RaidCardModel* model = RaidCardModel::instance();
    return model ? model->GetTotalCardsSpentServer() : 0;
  }));
  fills_.push_back(FillSlot(&SkillHooks::connectRaidCardLevelUp, ConnectLevelUp));
  fills_.push_back(FillSlot(&ArtifactHooks::connectRaidCardLevelUp, ConnectLevelUp));
  fills_.push_back(FillSlot(&ArtifactHooks::connectRaidDecksValidated, [](std::function<void()> handler) {
    RaidCardModel* model = RaidCardModel::instance();
    return model ? model->RaidDecksValidatedDelegate.Connect(std::move(handler)) : platform::Connection{};
  }));
  fills_.push_back(FillSlot(&RewardHooks::syncRaidPlayerData, [](const platform::Json& body) {
    if (RaidTraitModel* traits = RaidTraitModel::instance()) traits->SyncPlayerData(body);
  }));
  // The value is cut to a whole number, not rounded: 12.9 shows as 12. A dash stands for an
  // unknown trait or an absent model.
  fills_.push_back(FillSlot(&RewardRevealHooks::raidTraitValue, [](const std::string& trait, int level) {
    const RaidTraitModel* traits = RaidTraitModel::instance();
    const RaidPlayerTraitID id = ParseEnum<RaidPlayerTraitID>(trait, false, false, RaidPlayerTraitID::None);
    if (!traits || id == RaidPlayerTraitID::None) return std::string("-");
    return ZVTool::Format("{0}", static_cast<long long>(traits->GetPlayerTraitValue(id, level)));
  }));
  // Uses the same tests as GrantRaidCard, so a card known here is one that a grant would accept.
  // Keep the two in step.
  fills_.push_back(FillSlot(&RewardRevealHooks::isRaidCardKnown, [](const std::string& card) {
    const RaidCardModel* model = RaidCardModel::instance();
    const RaidCardID id = ParseEnum<RaidCardID>(card, false, false, RaidCardID::None);
    return model && EnumName(id) == card && model->GetRaidCardInfo(id, false) != nullptr;
  }));
  // The card widgets equip and unequip only through these, into the active deck.
  connections_.push_back(CardSlotEvents::Equipped().Connect([](RaidCardID card, int index) {
    if (RaidCardModel* model = RaidCardModel::instance()) model->EquipCardToActiveDeck(card, index);
  }));
  // The slot index alone decides what is removed; the card in the event is ignored. The active
  // deck is read when the event arrives, not when the handler is connected.
  connections_.push_back(CardSlotEvents::Unequipped().Connect([](RaidCardID, int index) {
    if (RaidCardModel* model = RaidCardModel::instance()) model->UnequipCardFromDeck(model->ActiveDeckIndex, index);
  }));
  // The fight's tap damage is the raid level's base damage.
  ClanDungeonModel::PlayerBaseDamageQuery() = [] {
    const RaidTraitModel* traits = RaidTraitModel::instance();
    return traits ? traits->GetPlayerTraitValue(RaidPlayerTraitID::BaseDamage) : 1.0;
  };
}

// The base damage query is a plain assignment that neither list holds, so it has to be put back by
// hand. 1.0 is also what the query answers without a trait model.
void RaidCardController::OnDestroy() {
  fills_.clear();
  connections_.clear();
  ClanDungeonModel::PlayerBaseDamageQuery() = [] { return 1.0; };
}

// Tells the player that the upgrade was refused before any request was sent. The name's key is
// built from the card in capitals: MoonBeam looks up RAIDSKILL_MOONBEAM.
void RaidCardController::ShowClientRefusal(RaidCardID raidSkillID) {
  if (PanelModel* panels = PanelModel::instance()) {
    const std::string name =
        LocalizationModel::GetLocalizedString("RAIDSKILL_" + platform::ToUpperAscii(std::string(EnumName(raidSkillID))));
    panels->CreateAlertPanel("ERROR", LocalizationModel::GetLocalizedStringFormat("ERROR_CARD_UPGRADE_CLIENT", name));
  }
}

// Both local refusals show an alert and return without calling onSuccess, so a caller that waits
// for it must allow for it not coming.
void RaidCardController::TryUpgradeRaidSkill(RaidCardID raidSkillID, bool showScreenBlocker,
                                             std::function<void()> onSuccess) {
  RaidCardModel* model = RaidCardModel::instance();
  if (raidSkillID == RaidCardID::None) {
    platform::LogError(kLog, "Cannot upgrade RaidCardID.None!");
    ShowClientRefusal(raidSkillID);
    return;
  }
  if (!model || !model->CanUpgradeRaidSkill(raidSkillID, true)) {
    ShowClientRefusal(raidSkillID);
    return;
  }
  // The entry is used without a null test, so CanUpgradeRaidSkill must go on refusing cards that
  // the model has no entry for.
  const RaidCardInfo* info = model->GetRaidCardInfo(raidSkillID, true);
  const int target = info->GetNextLevel();
  const int quantity = info->GetCardCosts(target);
  const PlayerModel* player = PlayerModel::instance();
  const int wildcards = player ? player->currencies().wildcardCurrency() : 0;
  // -1 marks that no blocker was put up, and the reply handler tests for it before removing one.
  const int block = showScreenBlocker ? ScreenBlocker::Add(true, 0.5f) : -1;
  ServerAPI::RaidCardUpgrade(
      std::string(EnumName(raidSkillID)), target, quantity, wildcards,
      [this, raidSkillID, block, onSuccess = std::move(onSuccess)](const ServerResponse& reply) {
        // Lifted before the reply is handled, whether it succeeded or not, because
        // HandleUpgradeReply can put up a blocker of its own for the card sync.
        if (block >= 0) ScreenBlocker::Remove(block);
        HandleUpgradeReply(raidSkillID, reply, onSuccess);
      },
      this);
}

// A reply ends in one of four ways: the upgrade is applied, the game asks for a restart, a generic
// error is shown, or the local state is replaced by the server's.
void RaidCardController::HandleUpgradeReply(RaidCardID raidSkillID, const ServerResponse& reply,
                                            const std::function<void()>& onSuccess) {
  RaidCardModel* model = RaidCardModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (reply.IsSuccess) {
    // Wildcards, card and raid XP are all updated before onSuccess, so the callback sees the new
    // state. A reply without raid_xp_received adds 0.
    if (player) player->currencies().SyncWildcardCurrency(reply.data);
    if (model) model->UpgradeSkillFromServerResponse(raidSkillID, reply);
    if (RaidTraitModel* traits = RaidTraitModel::instance())
      traits->AddPlayerExp(ZVTool::GetValueOrDefault<double>("raid_xp_received", reply.data, 0.0));
    if (onSuccess) onSuccess();
    return;
  }
  const platform::Json& extra = reply.ErrorExtra;
  platform::LogError(kLog, "Card upgrade refused: " + extra.dump());
  // When the extra data is not an object every key counts as missing, and the error code alone
  // picks the branch.
  auto has = [&extra](const char* key) { return extra.is_object() && extra.contains(key); };
  PanelModel* panels = PanelModel::instance();
  // Tested before the desync keys: if a reply carries both, the restart panel wins and no counters
  // are taken over.
  if (has("infodoc_card_currency_mismatch") || has("infodoc_shard_mismatch")) {
    if (panels) panels->CreateRestartGamePanel("ERROR", "ERROR_INFODOCS");
    return;
  }
  const bool desync = has("desync_card_id") || has("desync_level") || has("desync_card_currency") ||
                      has("desync_shard") || has("desync_wildcard");
  // Code 500 is treated as a desync even when no desync key came with it. Code 400 with no such
  // key ends here with the generic alert.
  if (!desync && reply.ErrorCode != "500") {
    if (panels) panels->CreateAlertPanel("ERROR", LocalizationModel::GetLocalizedString("ERROR_GENERIC"));
    return;
  }
  // Out of step: the server's counters replace the local ones, then a fresh card list.
  if (player) player->currencies().SyncWildcardCurrency(extra);
  if (panels) panels->CreateAlertPanel("ERROR", LocalizationModel::GetLocalizedString("ERROR_CARD_UPGRADE_SYNC"));
  if (model) {
    if (has("cards")) model->LoadCardsFromDict(extra, true);
    // Cards sent with the error are loaded at once, but the full sync follows in either case. This
    // blocker stays up until SyncCards calls back.
    const int block = ScreenBlocker::Add(true, 0.5f);
    model->SyncCards([block] { ScreenBlocker::Remove(block); });
  }
}

// Adds no XP itself, it compares levels. The caller must note oldLevel before the XP arrives:
// HandleUpgradeReply adds it before onSuccess, so a level read inside that callback is already the
// new one.
bool RaidCardController::PlayRaidXPAnimation(int oldLevel, float startDelay) {
  const RaidTraitModel* traits = RaidTraitModel::instance();
  RewardAnimationController* reveals = RewardAnimationController::instance();
  if (!traits || !reveals) return false;
  const int level = traits->PlayerRaidLevel();
  if (oldLevel >= level) return false;
  RewardAnimationInfoList list{std::make_shared<PlayerRaidXPLevelUpRewardAnimation>(
      oldLevel, level, startDelay, &TargetedBundleController::CheckForNewBundles)};
  return reveals->QueueMultiRewardAnimation(&list, {}, 5, "");
}
