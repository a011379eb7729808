// Telemetry sits below the gameplay folders, so their telemetry slots, and what the records
// read of the player, are connected here, where every model is seen. Each answer holds for the
// whole process and finds its model when called.
#include <cmath>

#include "artifacts/ArtifactHooks.h"
#include "battle/stage/StageLogicHooks.h"
#include "equipment/EquipmentHooks.h"
#include "fairies/FairyController.h"
#include "equipment/EquipmentModel.h"
#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "heroes/HelperHooks.h"
#include "battle/BackgroundModel.h"
#include "pets/PetHooks.h"
#include "pets/PetModel.h"
#include "prestige/InactiveGameplayModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/welcome/WelcomeBackHooks.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardModel.h"
#include "server/ServerVarsModel.h"
#include "skills/SkillHooks.h"
#include "platform/ui/Button.h"
#include "clan/ClanMember.h"
#include "profile/AvatarDisplay.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarModel.h"
#include "shop/IAPModel.h"
#include "shop/VIPModel.h"
#include "skills/ui/PerkListItemScript.h"
#include "startup/GameController.h"
#include "startup/GameModel.h"
#include "startup/StartupServices.h"
#include "startup/account/AccountModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "telemetry/datawarehouse/SessionModel.h"
#include "telemetry/datawarehouse/TelemetrySources.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/notifications/LocalNotificationController.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "fairies/AdsModel.h"
#include "raid/cards/RaidCardModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/perks/ActivePerkModel.h"
#include "tournaments/TournamentModel.h"
#include "ui/AdsHooks.h"
#include "ui/PanelTemplates.h"

namespace {

// The model is looked up again on each call and may be null, so every caller below tests the
// result before using it.
DataWarehouseModel* Warehouse() { return DataWarehouseModel::instance(); }

// The spells, purchases, perks, ad skips and tournament of the player-state groups.
void AddSkillsAndShopState(platform::Json& state) {
  // In this function a missing model leaves its keys out of the state instead of writing zeros, so
  // absent data can be told from a real zero.
  if (const RaidCardModel* cards = RaidCardModel::instance()) {
    state["total_raid_card_levels"] = cards->GetTotalRaidSkillLevels();
  }
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    int unlocked = 0, cooling = 0;
    platform::Json status = platform::Json::object();
    // One pass fills both counters and the per-skill entries. The two counters are independent: a
    // skill may add to both, to one or to neither.
    for (ActiveSkillID id : ActiveSkillModel::ButtonActiveSkillIDs) {
      if (skills->IsSkillSelectable(id)) ++unlocked;
      if (skills->GetSkillStatus(id) == SkillStatus::OnCooldown) ++cooling;
      // The enum name becomes part of the record's keys, giving spell_<name>_cooldown and
      // spell_<name>_mana_cost, so renaming an enum entry also renames its keys.
      const std::string name = "spell_" + std::string(EnumName(id));
      status[name + "_cooldown"] = skills->GetSkillCooldown(skills->GetSkillInfo(id));
      // The cost is that of the next stack to be cast, so it can differ between two snapshots of
      // the same skill.
      status[name + "_mana_cost"] = skills->GetMultiStackManaCost(id, skills->GetNextStackCast(id));
    }
    state["spells_unlocked"] = unlocked;
    state["spells_on_cooldown"] = cooling;
    state["spells_status"] = std::move(status);
  }
  if (const IAPModel* iap = IAPModel::instance()) state["total_iap"] = iap->iapSpendingInUSD;
  if (ActivePerkModel* perks = ActivePerkModel::instance()) {
    platform::Json status = platform::Json::object();
    // The walk follows the enum table, so a perk added there is reported without a change here.
    // Perks with no stacks are written too.
    for (const auto& entry : GetEnumTable<PerkID>().entries) {
      if (entry.value == PerkID::None) continue;
      status[std::string(entry.name)] = perks->GetPerkInfo(entry.value).stackCount;
    }
    state["perk_status"] = std::move(status);
  }
  const VIPModel* vip = VIPModel::instance();
  // AdsModel is not used by name below, but it gates the key: vip_status is written only when both
  // models exist.
  if (vip != nullptr && AdsModel::instance() != nullptr) {
    // The season pass hook is asked only when the VIP check says no, because the || stops at the
    // first true.
    state["vip_status"] =
        vip->IsVIPSkip(AdsPlacement::WelcomeBackPanel) || AdsHooks::Get().isSeasonPassSkip();
  }
  if (const TournamentModel* tournaments = TournamentModel::instance()) {
    // Written as the number 1 or 0, unlike vip_status above, which is a boolean.
    state["in_tournament"] = tournaments->tournamentStatus == TournamentStatus::Active ? 1 : 0;
  }
}

// Builds a new object on each call and keeps nothing between calls, so a snapshot reflects the
// models at that moment. It starts as an empty object, so with no models loaded the result is
// still an object and not a JSON null.
platform::Json PlayerState() {
  platform::Json state = platform::Json::object();
  if (const PlayerModel* player = PlayerModel::instance()) {
    // Gold goes out as text through its own ToString, unlike the fields below it, so a reader of
    // the record must parse it as a string.
    state["current_gold"] = player->wallet().gold.ToString();
    state["sword_master_level"] = player->levels().level;
    state["current_mana"] = player->mana().currentMana;
    state["mana_cap"] = player->mana().currentManaCap;
    state["max_stage"] = player->GetMaxStageReached();
    state["mana_recharge_rate"] = player->mana().currentManaRegen;
    state["craft_shards"] = player->currencies().shards();
    state["total_craft_shards"] = player->currencies().shardsReceivedServer;
    state["total_skill_points"] = player->currencies().skillPointsReceivedServer;
  }
  if (const PetModel* pets = PetModel::instance()) state["total_pet_levels"] = pets->totalPetLevels;
  if (const EquipmentModel* equipment = EquipmentModel::instance()) {
    platform::Json info = platform::Json::object();
    for (EquipmentCategory category : EquipmentModel::Categories) {
      // An empty category gives null and adds no key, so a missing equipment_<category>_level
      // means nothing is worn there, not level zero.
      if (const EquipmentInfo* item = equipment->GetEquippedInfo(category)) {
        info["equipment_" + std::string(EnumName(category)) + "_level"] = item->Level;
      }
    }
    // Written even when nothing is equipped, as an empty object. The key is absent only when there
    // is no EquipmentModel.
    state["equipment_info"] = std::move(info);
  }
  AddSkillsAndShopState(state);
  return state;
}

// The lambda runs once, during static initialization, and the bool exists only to make that
// happen. Models may not exist yet at that point, so nothing here looks one up directly; each slot
// does so inside its own body. The slots capture nothing, so they hold no reference to this
// function's locals. kFilled has internal linkage and no other source can name it, so the slots
// are filled only if this object file is linked into the program.
const bool kFilled = [] {
  auto& sources = TelemetrySources::Get();
  sources.playerState = PlayerState;

  auto& linking = InboxAccountHooks::Get();
  // Without an account model the answer is the same as for an unlinked account.
  linking.isLinkedToEmail = [] {
    const AccountModel* account = AccountModel::instance();
    return account != nullptr && account->isLinkedToEmail();
  };
  linking.openAccountLinking = [] {
    if (AccountModel* account = AccountModel::instance()) account->ShowAccountPanel(false);
  };
  // With no account model the caller gets an empty connection and the handler is dropped, not kept
  // for later. A subscriber that must hear the event has to connect once the model exists. The
  // other connect slots below follow the same rule.
  linking.connectAccountVerified = [](std::function<void()> verified) {
    AccountModel* account = AccountModel::instance();
    return account ? account->accountVerifiedDelegate.Connect(std::move(verified))
                   : platform::Connection();
  };
  sources.supportCode = [] {
    const AccountModel* account = AccountModel::instance();
    return account ? account->supportCode() : std::string();
  };
  // Zero stands both for a missing model and for a player at level zero, so callers can't tell the
  // two apart.
  sources.vipLevel = [] {
    const VIPModel* vip = VIPModel::instance();
    return vip ? vip->VIPLevel : 0;
  };
  InboxClanHooks::Get().showPosterAvatar = [](platform::GameObject* holder,
                                              const ClanAnnouncementInfo& post) {
    // A display already under the holder is reused and one is built only when none is found, so
    // showing another post in the same holder does not stack a second avatar.
    AvatarDisplay* display = holder->GetComponentInChildren<AvatarDisplay>(true);
    if (display == nullptr) {
      display = AvatarDisplay::Build(holder, 0.6f, PanelTemplates::kPanelSortingOrder);
    }
    const AccountModel* account = AccountModel::instance();
    const AvatarModel* avatars = AvatarModel::instance();
    const AvatarFrameModel* frames = AvatarFrameModel::instance();
    // The player's own post shows the avatar and frame in use now, not those stored with the post.
    // The empty check matters: without it, a post with no code would match an account whose
    // playerID is also empty. The frame model is optional and falls back to None.
    if (account && avatars && !post.PlayerCode.empty() && post.PlayerCode == account->playerID) {
      display->Init(avatars->currentAvatar(),
                    frames ? frames->EquippedAvatarFrame : AvatarFrameId::None,
                    avatars->currentAvatarIncrementCount());
      return;
    }
    // For other posters a temporary ClanMember carries the three avatar fields from the post. Its
    // remaining fields keep their defaults, so the display should not be made to depend on them
    // here.
    ClanMember poster;
    poster.avatarID = post.PlayerAvatarID;
    poster.frameID = post.PlayerAvatarFrameID;
    poster.avatarIncrementCount = post.AvatarIncrementCount;
    display->Init(poster);
  };
  // This fallback pairs with the one in iapCurrencyCode: with no IAPModel the two slots together
  // report an amount of 0 in USD.
  sources.iapCurrencyAmount = [](IAPItem item) {
    const IAPModel* iap = IAPModel::instance();
    return iap ? iap->GetIAPCurrencyAmount(item) : 0.0f;
  };
  sources.iapCurrencyCode = [](IAPItem item) {
    const IAPModel* iap = IAPModel::instance();
    return iap ? iap->GetIAPCurrencyCode(item) : std::string("USD");
  };
  sources.connectIAPPurchased = [](std::function<void(IAPItem)> purchased) {
    IAPModel* iap = IAPModel::instance();
    return iap ? iap->iAPPurchasedDelegate.Connect(std::move(purchased)) : platform::Connection();
  };
  sources.connectSupportCodeSet = [](std::function<void(const std::string&)> set) {
    AccountModel* account = AccountModel::instance();
    return account ? account->supportCodeSetDelegate.Connect(std::move(set))
                   : platform::Connection();
  };
  // Turns two delegates with different signatures into one callback without arguments. The result
  // holds zero, one or two connections, depending on which models exist at the time of the call.
  sources.connectSupportFieldChanges = [](std::function<void()> changed) {
    std::vector<platform::Connection> connections;
    if (AccountModel* account = AccountModel::instance()) {
      // The callback is captured by copy, not moved, because the VIP connection below needs it as
      // well.
      connections.push_back(
          account->supportCodeSetDelegate.Connect([changed](const std::string&) { changed(); }));
    }
    if (VIPModel* vip = VIPModel::instance()) {
      connections.push_back(vip->OnVIPPointsChanged.Connect([changed](int, int) { changed(); }));
    }
    return connections;
  };
  // A missing model counts as never having prestiged.
  sources.hasPrestigedBefore = [] {
    const PrestigeModel* prestige = PrestigeModel::instance();
    return prestige && prestige->HasPrestigedBefore();
  };
  sources.playerGroup = [] {
    const AccountModel* account = AccountModel::instance();
    return account ? account->playerGroup : std::string();
  };
  sources.nnGroup = [] {
    const FairyController* fairies = FairyController::instance();
    return fairies ? fairies->neuralNet.NNGroup : std::string();
  };
  // The flag is read when the slot is called. Copying its value during wiring would freeze
  // whatever it held at static initialization.
  sources.logsSessionStart = [] { return GameController::IsFirstGameLoad; };
  sources.isNewGame = [] { return GameController::isNewGame; };
  sources.addIgnoredStartupMessage = [](const std::string& id) {
    if (GameModel* game = GameModel::instance()) game->AddIgnoredStartupMessage(id);
  };
  // The offset is the difference between the two clocks: 14:00 against 12:00 UTC gives 7200, and a
  // clock behind UTC gives a negative number.
  sources.utcOffsetSeconds = [] {
    return (ZVTime::currentTime() - ZVTime::currentTimeUTC()).TotalSeconds();
  };

  // The completion callback is handed on to ProcessRewards and is not called here, so when it runs
  // is up to RewardModel.
  InboxHooks::Get().processRewards = [](const ServerResponse& reply, std::function<void()> done) {
    RewardModel::ProcessRewards(reply, "Announcement", "Announcement", "", "rewards", true,
                                std::move(done));
  };

  auto& services = StartupServices::Get();
  // A static call that needs no instance, so this slot has no null check, unlike those that go
  // through Warehouse().
  services.startSession = [] { SessionModel::StartSession(); };
  services.sendFTUELoadingEvent = [](const std::string& name) {
    DataWarehouseModel::SendFTUELoadingEvent(name);
  };
  services.setCurrentSessionEndEvent = [] {
    if (DataWarehouseModel* model = Warehouse()) model->SetCurrentSessionEndEvent();
  };
  services.checkCurrentSessionEndEvent = [] {
    if (DataWarehouseModel* model = Warehouse()) model->CheckCurrentSessionEndEvent();
  };
  services.endSession = [] {
    if (DataWarehouseModel* model = Warehouse()) model->EndSession();
  };
  // Falls back to an empty array, so the result can be walked like a real list with no events.
  services.downloadProgressEvents = [] {
    DataWarehouseModel* model = Warehouse();
    return model ? model->GetDataWarehouseEventsForDownloadProgress() : platform::Json::array();
  };
  services.deleteLastEndSessionEvent = [] {
    if (DataWarehouseModel* model = Warehouse()) model->DeleteLastEndSessionEvent();
  };
  services.clearStaticEvents = [] { DataWarehouseModel::ClearStaticEvents(); };
  services.sendPlayerInfoEvent = [] {
    if (DataWarehouseModel* model = Warehouse()) model->SendPlayerInfoEvent();
  };
  services.setStagePlayerPref = [](int stage) { SessionModel::SetStagePlayerPref(stage); };
  services.logAnalyticsEvent = [](const std::string& name) { AnalyticsController::LogNamed(name); };
  services.notificationsPause = [] {
    if (auto* notifications = LocalNotificationController::instance()) notifications->Pause();
  };
  services.notificationsUnPause = [] {
    if (auto* notifications = LocalNotificationController::instance()) notifications->UnPause();
  };

  auto& due = NotificationSources::Get();
  due.isNewGame = [] { return GameController::isNewGame; };
  due.hasPrestigedBefore = [] {
    const PrestigeModel* prestige = PrestigeModel::instance();
    return prestige && prestige->HasPrestigedBefore();
  };
  // Gives no value when there is no player or mana does not regenerate, which also keeps the
  // division away from zero. Otherwise the time is rounded up so it never falls short: a cap of
  // 100 with 40 mana and a regen of 8 gives 60 / 8 = 7.5, so 8. Full mana gives 0.
  due.secondsToFullMana = []() -> std::optional<double> {
    const PlayerModel* player = PlayerModel::instance();
    if (player == nullptr || player->mana().currentManaRegen <= 0) return std::nullopt;
    const auto& mana = player->mana();
    return std::ceil((mana.currentManaCap - mana.currentMana) / mana.currentManaRegen);
  };
  due.secondsToFullEggSlots = []() -> std::optional<double> {
    const PetModel* pets = PetModel::instance();
    // MaxValue marks a collection time that was never set, so there is no start to count from.
    if (pets == nullptr || pets->lastEggCollectionTime == DateTime::MaxValue) return std::nullopt;
    // Time for all the slots together, not for one egg: 4 hours per egg and 6 slots make 24 hours.
    const double hours = pets->HoursToCollectEgg() * pets->GetMaxPetEggs();
    // The room left before the largest DateTime is measured first, because adding more hours than
    // that would run past the end of the range. Such a wait is reported as no value.
    const double left = (DateTime::MaxValue - pets->lastEggCollectionTime).TotalHours();
    if (hours > left) return std::nullopt;
    // Counted from the last collection and not from now, so the result turns negative once the
    // slots are full: a 24-hour fill that began 30 hours ago gives -21600.
    return (pets->lastEggCollectionTime.AddHours(hours) - ZVTime::currentTimeUTC()).TotalSeconds();
  };
  // The current stage is read at the time of the call, so the answer moves as the player advances.
  due.secondsToSilentMarchMax = []() -> std::optional<double> {
    const InactiveGameplayModel* march = InactiveGameplayModel::instance();
    if (march == nullptr) return std::nullopt;
    return march->GetSecondsToMaxStageOnSilentMarch(GameFacts::Get().currentStage());
  };
  // Works in two steps: the days become seconds, 2 days being 172800, which give the stage reached
  // from the current one; the gold is then worked out for that stage. With no model the answer is
  // zero.
  due.goldEarnedInDays = [](int days) {
    const InactiveGameplayModel* march = InactiveGameplayModel::instance();
    if (march == nullptr) return ZVDouble::Zero;
    const int stage =
        march->CalculateStageAdvance(days * 86400.0f, GameFacts::Get().currentStage()).StageReached;
    return march->GetSilentMarchGold(stage);
  };
  // The localization key is built from the enum name, so each background type needs a matching
  // BACKGROUND_NAME_ entry, and renaming the enum value changes the key that is looked up. With no
  // model the name is empty.
  due.stageBackgroundName = [] {
    const BackgroundModel* backgrounds = BackgroundModel::instance();
    if (backgrounds == nullptr) return std::string();
    const BackgroundType type =
        backgrounds->GetBackgroundThemeByLevel(CharacterType::ZezadEvudiz, false);
    return LocalizationModel::GetLocalizedString("BACKGROUND_NAME_" + std::string(EnumName(type)));
  };

  // Ends in the same SessionModel call as services.setStagePlayerPref above, so a change to how
  // the stage is stored reaches both routes.
  StageLogicHooks::Get().storeStagePreference = [](int stage) {
    SessionModel::SetStagePlayerPref(stage);
  };
  SkillHooks::Get().logActiveSkill = [](std::string_view skill) {
    AnalyticsController::LogActiveSkill(std::string(skill));
  };
  // Casts are recorded only while the player is new to them.
  SkillHooks::Get().sendActiveSkillUse = [](std::string_view skill) {
    const PlayerModel* player = PlayerModel::instance();
    DataWarehouseModel* model = Warehouse();
    // The limit itself still counts: with a limit of 50, a cast at max stage 50 is queued and one
    // at 51 is not. The limit is read on each cast, so a changed server value applies from the
    // next one.
    if (player == nullptr || model == nullptr ||
        player->GetMaxStageReached() > ServerVarsModel::dataWarehouseMaxStageActiveSkillUseLogging) {
      return;
    }
    model->QueueActiveSkillUse(std::make_shared<ActiveSkillUseDataWarehouseEvent>(std::string(skill)));
  };
  SkillHooks::Get().queueActiveSkillLevelUp = [](std::string_view skill, int from, int to) {
    if (DataWarehouseModel* model = Warehouse()) {
      model->QueueActiveSkillLevelUpFirstPrestige(std::string(skill), from, to);
    }
  };
  PetHooks::Get().logRerollDiamondsSpent = [](int cost) {
    AnalyticsController::LogResourceSink("Diamonds", ZVDouble(cost), "PetQuest", "Reroll");
  };
  // The perk's name goes in the last argument, so diamond spending can be split by perk, where the
  // pet reroll above uses one fixed name.
  SkillHooks::Get().logPerkDiamondsSpent = [](int cost, std::string_view perk) {
    AnalyticsController::LogResourceSink("Diamonds", ZVDouble(cost), "Perk", std::string(perk));
  };
  auto& perks = PerkScreenHooks::Get();
  // Records carry the enum name and not its number, so reordering the enum leaves them alone but
  // renaming a perk does not.
  perks.logPerkUsage = [](PerkID perk, int stackCount) {
    if (DataWarehouseModel* model = Warehouse()) {
      model->SendPerkUsageEvent(std::string(EnumName(perk)), stackCount);
    }
  };
  // The order matters: the record is marked and the reward result stored before the event is sent,
  // so both are in place by then. The record can be null, in which case only the marking is
  // skipped.
  perks.logVideoAllDamagePlacement = [](bool rewarded) {
    DataWarehouseModel* model = Warehouse();
    if (model == nullptr) return;
    if (auto record = model->GetOrCreateAdDisplayEvents(AdsPlacement::VideoAllDamage)) {
      record->SetAccept(true);
    }
    model->SetAdRewardReceived(AdsPlacement::VideoAllDamage, rewarded);
    model->SendAdDisplayEvent(AdsPlacement::VideoAllDamage);
  };
  // Only marks the record as skipped. Nothing is sent from this slot.
  perks.logVideoAllDamageSkipped = [] {
    DataWarehouseModel* model = Warehouse();
    if (model == nullptr) return;
    if (auto record = model->GetOrCreateAdDisplayEvents(AdsPlacement::VideoAllDamage)) {
      record->AdSkipped = 1;
    }
  };
  RewardHooks::Get().logResourceSource = [](const std::string& resource, const ZVDouble& amount,
                                            const std::string& type, const std::string& name) {
    AnalyticsController::LogResourceSource(resource, amount, type, name);
  };
  auto& artifacts = ArtifactHooks::Get();
  // The hook takes a plain double, which is wrapped in ZVDouble here because the analytics call
  // takes that type. The equipment slot below does the same.
  artifacts.logResourceSink = [](const std::string& resource, double amount,
                                 const std::string& type, const std::string& name) {
    AnalyticsController::LogResourceSink(resource, ZVDouble(amount), type, name);
  };
  EquipmentHooks::Get().logResourceSink = [](const std::string& resource, double amount,
                                             const std::string& type, const std::string& name) {
    AnalyticsController::LogResourceSink(resource, ZVDouble(amount), type, name);
  };
  artifacts.logFirstArtifact = [] {
    AnalyticsController::LogUniqueCampaignEvent(AnalyticEvent::FirstArtifact);
  };
  // The caller passes only what the panel knows. Whether the ad could be skipped is asked here, at
  // the moment of logging.
  WelcomeBackHooks::Get().logWelcomePanel = [](bool videoAvailable, bool isClicked) {
    AnalyticsController::LogWelcomePanelEvent(
        videoAvailable, isClicked,
        AdsHooks::Get().canSkipPlacement(AdsPlacement::WelcomeBackPanel));
  };
  // Without a warehouse model the level-up is dropped, not held back for later. The Sword Master
  // slot below behaves the same way.
  HelperHooks::Get().queueHelperLevelUp = [](const std::string& helper, int from, int to) {
    if (DataWarehouseModel* model = Warehouse()) model->QueueHelperLevelUpFirstPrestige(helper, from, to);
  };
  PlayerHooks::Get().logSwordMasterUpgrade = [](int from, int to) {
    if (DataWarehouseModel* model = Warehouse()) model->QueueZezadEvudizUpgradeFirstPrestige(from, to);
  };
  auto& tab = PlayerScreensHooks::Get();
  tab.openAnnouncementPanel = [] { PanelFactory::CreateAnnouncementPanel(); };
  // With no inbox the count is zero, the same as an inbox with nothing to announce.
  tab.announcementNotifications = [] {
    AnnouncementModel* inbox = AnnouncementModel::instance();
    return inbox ? inbox->GetAnnouncementNotificationCount() : 0;
  };
  // If the inbox does not exist yet, the handler is lost and the connection is empty, so the
  // screen must connect again to hear later updates.
  tab.connectAnnouncementInfoUpdated = [](std::function<void()> handler) {
    AnnouncementModel* inbox = AnnouncementModel::instance();
    return inbox ? inbox->AnnouncementInfoUpdatedDelegate.Connect(std::move(handler))
                 : platform::Connection();
  };
  return true;
}();

}  // namespace
