#pragma once
// The single entry point through which the game talks to its server: the client's identity and
// state flags, initialisation, the credential wait, and one builder per endpoint. A builder
// fills a ServerRequest and sends it; the callback later receives the ServerResponse.
//
// Values of other subsystems' enumerations are passed as their member names; dictionaries and
// lists of values as JSON. A none optional string is sent as JSON null.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "platform/net/Json.h"
#include "server/IAPBackupInfo.h"
#include "server/ServerRequest.h"

// What a collected announcement carries to the server.
struct ServerAnnouncementRef {
  platform::Json announcementID;
  std::string category;  // member name; "Poll" adds the answers
  platform::Json pollAnswers = platform::Json::object();
};

class ServerAPI {
 public:
  using Callback = RequestFinishedDelegate;
  // The owner a request is made for: `this` of a component (its reply is dropped once the
  // owner is destroyed) or `{}` (always called back).
  using Sender = ServerSender;
  using Dict = platform::Json;
  using OptText = std::optional<std::string>;
  using Names = std::vector<std::string>;

  // Client state.
  static constexpr const char* NO_AD_ID = "no_ad_id";
  static constexpr double requestTimeoutSeconds = 30.0;
  static bool isUnderMaintenance;
  static bool isOutOfDate;
  static bool isTeaPot;
  static bool isAccountDeleting;
  static std::string adID;
  static std::string playerID;
  static double RequestTimeoutSeconds() { return requestTimeoutSeconds; }
  // Back to the state at start (tests).
  static void ResetForTests();

  static void Init(const std::string& adID, const std::string& playerID,
                   const std::string& authToken);
  // Connects the game clock to the server-time request and its server variables (run by Init).
  static void LinkGameClock();
  // Runs `onCallback` once the player id and the account's token are both known, checking at
  // once and then once a second (a routine of the running engine). A new wait under the same
  // tag replaces the older one, whose callback never runs.
  static void WaitForCredentials(std::function<void()> onCallback, const std::string& tag);
  static bool IsWaitingForCredentials(const std::string& tag);
  // Advances the waits started while no engine runs (command-line tools).
  static void UpdateCredentialWaits(double deltaSeconds);

  // Time, documents, registration and sync.
  static void ServerTime(Callback callback);
  static void ServerTimeDelayed(Callback callback);
  static void InfoFilesVersion(Callback callback);
  // Register and Sync take an owner as the builders below do; a caller without one omits it.
  static void Register(Callback callback, Sender sender = {});
  static void GetIsAppTrackingEnabled(Callback callback);
  static void Sync(Callback callback, Sender sender = {});
  // Profile and cosmetics.
  static void GetAvatarAchievementsList(Callback callback, Sender sender);
  static void ChangeAvatar(const std::string& avatarId, Callback callback, Sender sender);
  static void ChangeAvatarFrame(const std::string& avatarFrameId, Callback callback, Sender sender);
  static void ChangeAvatarAndFrame(const std::string& avatarId, const std::string& avatarFrameId,
                                   Callback callback, Sender sender);
  static void ChangePlayerTitle(int playerTitleID, Callback callback, Sender sender);
  static void SaveBackgroundsToServer(const std::string& playerBackgroundID,
                                      const std::string& raidBackgroundID, Callback callback,
                                      Sender sender);
  static void PlayerProfile(Callback callback, bool forced, Sender sender);
  static void PlayerInfo(const std::string& playerCode, Callback callback, bool forced,
                         Sender sender);
  static void ChangeDisplayName(const std::string& displayName, Callback callback, Sender sender);
  static void ReportCheater(const std::string& cheaterId, Callback callback, Sender sender);
  static void SetPlayerConfig(const Dict& config, Callback callback, Sender sender);
  static void GetPlayerAPILink(Callback callback, Sender sender);
  // Accounts.
  static void SendPasswordReset(const std::string& requestedPlayerEmail, Callback callback,
                                Sender sender);
  static void CreateAccount(const OptText& email, const OptText& password, const OptText& language,
                            const OptText& facebookToken, Callback callback, Sender sender);
  static void CreateAccountEmail(const std::string& email, const std::string& password,
                                 const std::string& language, Callback callback, Sender sender);
  static void CreateAccountFacebook(const OptText& facebookToken, Callback callback, Sender sender);
  static void CreateAccountApple(const std::string& appleToken, Callback callback, Sender sender);
  static void CreateAccountGoogle(const std::string& googleGamesToken, Callback callback,
                                  Sender sender);
  static void ResetAccount(Callback callback, Sender sender);
  static void Login(const OptText& password, const OptText& facebookToken, Callback callback,
                    Sender sender);
  static void LoginPassword(const std::string& password, Callback callback, Sender sender);
  static void LoginFacebook(const OptText& facebookToken, Callback callback, Sender sender);
  static void LinkFacebook(const std::string& facebookToken, Callback callback, Sender sender);
  static void ChangePassword(const std::string& password, Callback callback, Sender sender);
  static void ImportAccountStats(const OptText& email, const OptText& password,
                                 const OptText& facebookToken, Callback callback, Sender sender);
  static void ImportAccountStatsEmail(const std::string& email, const std::string& password,
                                      Callback callback, Sender sender);
  static void ImportAccountStatsFacebook(const OptText& facebookToken, Callback callback,
                                         Sender sender);
  static void ImportAccountStatsApple(const std::string& appleToken, Callback callback,
                                      Sender sender);
  static void ImportAccountStatsGoogle(const std::string& googleGamesToken, Callback callback,
                                       Sender sender);
  static void ImportAccount(const OptText& email, const OptText& password,
                            const OptText& facebookToken, Callback callback, Sender sender);
  static void ImportAccountEmail(const std::string& email, const std::string& password,
                                 Callback callback, Sender sender);
  static void ImportAccountFacebook(const OptText& facebookToken, Callback callback, Sender sender);
  static void ImportAccountApple(const std::string& appleToken, Callback callback, Sender sender);
  static void ImportAccountGoogle(const std::string& googleGamesToken, Callback callback,
                                  Sender sender);
  static void UnlinkAccountGoogle(Callback callback, Sender sender);
  // Reports and progress.
  static void ReportCrash(const std::string& traceback, Callback callback);
  static void DownloadProgress(const Dict& dataWarehouseEvents, Callback callback);
  static void UploadSave(const std::string& description, const Dict& allSaves, Callback callback,
                         Sender sender);
  static void DummyServerCall(const std::string& iKey, Callback callback, Sender sender);

  // Purchases, sale bundles, daily reward and badges.
  static void ValidatePurchase(const std::string& store, const std::string& receipt,
                               const std::string& product, const std::string& userID,
                               const Dict& data, Callback callback, Sender sender,
                               const std::string& bundleID,
                               const std::optional<std::vector<int>>& selectionSlotIndexes,
                               const std::string& signature);
  static void VerifyReceiptIOS(const IAPBackupInfo& backupInfo, Callback callback, Sender sender);
  static void VerifyReceiptAndroid(const IAPBackupInfo& backupInfo, Callback callback,
                                   Sender sender);
  static void VerifyReceiptAmazon(const IAPBackupInfo& backupInfo, Callback callback,
                                  Sender sender);
  static void GetSaleBundle(Callback callback, int stageRequest, Sender sender);
  static void ValidateSaleBundleBeforePurchase(Callback callback, const std::string& iapID,
                                               int bundleID, Sender sender);
  static void CollectDailyReward(Callback callback, Sender sender);
  static void GetSeasonBadgeList(Callback callback, Sender sender);
  static void ClanForum(Callback callback, Sender sender);
  static void ClanMakeItRain(Callback callback, Sender sender);

  // Equipment.
  static void EquipmentReward(int stage, Callback callback, Sender sender);
  static void EquipmentList(Callback callback, Sender sender);
  static void EquipmentLookList(Callback callback, Sender sender);
  static void EquipmentCraft(const std::string& equipmentSet, const std::string& equipmentID,
                             int shardCost, int currentStage, Callback callback, Sender sender);
  static void EquipmentBatchActions(const Dict& actions, Callback callback, Sender sender);
  static void EquipmentUpdateLooks(const Dict& playerLooks, Callback callback, Sender sender);
  // Artifacts; `urlPath` is "artifact" or "seasonal_artifact".
  static void ArtifactPurchase(const std::string& urlPath, Callback callback, Sender sender);
  static void ArtifactPurchase(const std::string& artifactID, const std::string& urlPath,
                               Callback callback, Sender sender);
  static void BulkArtifactPurchase(const std::string& urlPath, Callback callback, Sender sender);
  static void ArtifactUpgrade(const Dict& artifactUpgrades, const std::string& urlPath,
                              Callback callback, Sender sender);
  static void ArtifactSalvage(const std::string& artifactID, const std::string& urlPath,
                              Callback callback, Sender sender);
  static void ArtifactList(const std::string& urlPath, Callback callback, Sender sender);
  static void ArtifactEnchant(const std::string& urlPath, Callback callback, Sender sender);
  static void ArtifactEnchant(const std::string& artifactID, const std::string& urlPath,
                              Callback callback, Sender sender);
  static void BulkArtifactEnchant(const std::string& urlPath, Callback callback, Sender sender);
  static void ArtifactDisenchant(const std::string& artifactID, const std::string& urlPath,
                                 Callback callback, Sender sender);
  static void ArtifactFavourite(const std::string& artifactID, const std::string& urlPath,
                                Callback callback, Sender sender);
  // With the wanted state, so a repeated or late request cannot flip it the wrong way.
  static void ArtifactFavourite(const std::string& artifactID, bool isFavourite,
                                const std::string& urlPath, Callback callback, Sender sender);
  static void ArtifactPurchaseOptions(const std::string& urlPath, Callback callback, Sender sender);
  // Pets and pet quests.
  static void PetAdReward(Callback callback, Sender sender);
  static void PetRegularAndEndgameReward(Callback callback, Sender sender);
  static void PetReward(Callback callback, Sender sender);
  static void PetEndgameReward(Callback callback, Sender sender);
  static void PetList(Callback callback, Sender sender);
  static void GetPetQuests(Callback callback, Sender sender);
  static void RerollPetQuests(Callback callback, Sender sender);
  static void DispatchPetQuest(const std::string& questID, const Names& petIDs, Callback callback,
                               Sender sender);
  static void CollectPetQuest(const std::string& questID, Callback callback, Sender sender);
  // Gorak cards and research trees.
  static void GorakCardsList(Callback callback, Sender sender);
  static void GorakCardUpgrade(const std::string& gorakCardId, Callback callback, Sender sender);
  static void GorakCardsUpgradeAll(Callback callback, Sender sender);
  static void SummonGacha(const std::string& banner, int summonAmount, bool useGorakSouls,
                          Callback callback, Sender sender);
  static void GorakResearchTreeList(Callback callback, Sender sender);
  static void SetGorakResearchTree(const Dict& treeDict, Callback callback, Sender sender);
  static void RaidCardResearchTreeList(Callback callback, Sender sender);
  static void SetRaidCardResearchTree(const Dict& treeDict, Callback callback, Sender sender);
  // Build guides and prestige. The three collections differ only in their category.
  static void GetBuildGuide(Callback callback, Sender sender);
  enum class BuildGuideCollection { Equipment, Talents, Artifacts };
  static void CollectBuildGuide(Callback callback, const std::string& buildGuide,
                                BuildGuideCollection collection, const Names& collectionIds,
                                Sender sender);
  // `prestigeType` is the bonus member name: "Diamond", "Ad", "Vip" or "None".
  static void Prestige(int prestigeStage, Callback callback, Sender sender,
                       const std::string& prestigeType, bool isJoinTournament);

  // Fairies, tournaments, heroes and skill tree.
  static void CollectFairyDiamond(Callback callback, Sender sender);
  static void CollectFairyEquipment(const std::string& equipmentID, int equipment_level,
                                    int maxStage, const std::string& currentEquipment,
                                    Callback callback, Sender sender);
  static void TournamentSaveScore(int currentStage, Callback callback, Sender sender);
  static void TournamentLeaderboard(Callback callback, Sender sender);
  static void TournamentGetNext(Callback callback, Sender sender);
  static void TournamentClaimRewards(Callback callback, Sender sender);
  static void TournamentGetPrizeID(Callback callback, Sender sender, bool forced);
  static void TournamentRetire(Callback callback, Sender sender);
  static void HelperWeaponList(Callback callback, Sender sender);
  static void ClanScrollList(Callback callback, Sender sender);
  // `skillsUpdated` is an object from talent member name to level, in enumeration order.
  static void SetSkillTree(const Dict& skillsUpdated, int skillPointsUsed,
                           const Dict& updatedSpells, Callback callback, Sender sender);
  static void ListSkillTree(Callback callback, Sender sender);
  static void CollectSkillPoint(int stage, Callback callback, Sender sender);
  static void SetSkillTreeLoadout(int loadoutId, const Dict& skillsUpdated, Callback callback,
                                  Sender sender);
  static void SetSkillTreeLoadoutName(int loadoutId, const std::string& name, Callback callback,
                                      Sender sender);
  static void ListSkillTreeLoadouts(Callback callback, Sender sender);
  static void SwitchActiveSkills(const Dict& spellDict, int currentStage, Callback callback,
                                 Sender sender);

  // Clans.
  static void ClanCreate(const std::string& name, const std::string& description, int stageReq,
                         int raidLevelReq, bool local, bool privateClan, int clanIconID,
                         float autoKickDays, bool autoRaidEnabled,
                         const std::optional<Names>& clanTags, Callback callback, Sender sender);
  static void ClanConfigure(const std::string& description, int stageReq, int raidLevelReq,
                            bool local, bool privateClan, bool refreshPassword, int clanIconID,
                            float autoKickDays, bool autoRaidEnabled,
                            const std::optional<Names>& clanTags, Callback callback, Sender sender);
  static void ClanNameChange(const std::string& newName, Callback callback, Sender sender);
  static void ClanList(Callback callback, Sender sender, const std::optional<Names>& clanTags,
                       int minMembers, int tier, int level, const OptText& countryCode);
  static void ClanInfo(const std::string& clanCode, Callback callback, Sender sender);
  static void MyClanInfoCached(const std::string& myClanCode, Callback callback, bool forced,
                               Sender sender);
  static void ClanJoin(const std::string& clanCode, const OptText& password, bool fromBrowsing,
                       Callback callback, Sender sender);
  static void ClanLeave(Callback callback, Sender sender);
  static void ClanKickMember(const std::string& supportCode, Callback callback, Sender sender);
  static void ClanPromoteMember(const std::string& supportCode, Callback callback, Sender sender);
  static void ClanDemoteMember(const std::string& supportCode, Callback callback, Sender sender);
  static void ClanMemberInfo(const std::string& supportCode, Callback callback, Sender sender);
  static void ClanMembers(Callback callback, bool forced, Sender sender);
  static void ClanEquipmentList(Callback callback, Sender sender);
  static void ClanMembersByCode(const std::string& clanCode, Callback callback, Sender sender);
  static void ClanBoard(long long lastMessageId, Callback callback, Sender sender);
  static void ClanCheckInCollect(Callback callback, Sender sender);
  static void ClanLeaderboard(Callback callback, bool forced, Sender sender);
  static void ClanMasterTierLeaderboard(Callback callback, bool forced, Sender sender);
  static void ClanLastSeasonLeaderboard(Callback callback, bool forced, Sender sender);
  static void ClanPostMessage(const std::string& message, long long lastMessageId,
                              const std::string& messageType, Callback callback, Sender sender);
  static void ClanPostRumourMessage(Callback callback, Sender sender);
  static void DungeonContributions(Callback callback, Sender sender);
  static void DungeonContribute(int contribution, bool useDiamonds, Callback callback,
                                Sender sender);

  // Shop, ad chests, daily rewards, announcements and perks.
  static void GetFatFairyReward(Callback callback, Sender sender);
  static void GetEventBundleShop(const std::string& panelType, const std::string& eventType,
                                 Callback callback, Sender sender);
  static void GetEventStoreFreeReward(const std::string& itemId, Callback callback, Sender sender);
  static void ShopGetList(int stage, Callback callback, Sender sender);
  static void ShopGetServerBundles(Callback callback, Sender sender);
  static void ShopUpdateStage(int stage, Callback callback, Sender sender);
  static void ShopPurchaseItem(const std::string& shopID, Callback callback, Sender sender);
  static void ShopPurchaseGoldenEgg(Callback callback, Sender sender);
  static void ShopAdChest(const std::string& chestType, const DateTime& timestampUTC,
                          Callback callback, Sender sender);
  static void CheckHolidayBundle(Callback callback, Sender sender);
  static void RecordHolidayBundleEmail(const std::string& email, Callback callback, Sender sender);
  static void DailyAchievementsGetProgress(Callback callback, Sender sender);
  static void CollectDailyAchievement(const std::string& achievementType, Callback callback,
                                      Sender sender);
  static void GetCurrentMilestone(Callback callback, Sender sender);
  static void CollectMilestone(Callback callback, int playerEndgameSeason, Sender sender);
  static void GetAnnouncements(Callback callback, Sender sender);
  static void PostClanAnnouncement(const std::string& iDescription, Callback callback,
                                   Sender sender);
  static void CollectAnnouncement(const ServerAnnouncementRef& info, Callback callback,
                                  Sender sender);
  static void CollectAllAnnouncements(const Names& categories, Callback callback, Sender sender);
  static void UpdatePollResults(const ServerAnnouncementRef& info, Callback callback,
                                Sender sender);
  static void ActivatePerk(const std::string& perkID, Callback callback, Sender sender);

  // Raids, raid cards, solo and global raids. Card dictionaries are objects from card member
  // name to count; attack and event rows are arrays of objects.
  static void RaidPreview(int tier, int level, Callback callback, Sender sender);
  static void RaidInitiate(int tier, int level, int boostTickets, Callback callback, Sender sender);
  static void RaidAttackEligibility(Callback callback, Sender sender);
  static void RaidCurrent(Callback callback, Sender sender);
  static void RaidValidate(const Dict& skills_used, double client_raid_player_xp,
                           bool isCardBoosted, Callback callback, Sender sender);
  static void RaidRetire(Callback callback, Sender sender);
  static void RaidCardList(Callback callback, Sender sender);
  static void RaidCardRemoveFromDeck(const std::string& skill_id, Callback callback, Sender sender);
  static void RaidCardUpgrade(const std::string& skill_id, int level, int quantity,
                              int wildcard_currency, Callback callback, Sender sender);
  static void RaidCardUpgradeAll(Callback callback, Sender sender);
  static void RaidLogAttack(const Dict& attacks, const Dict& event_log, const Dict& skills_used,
                            double client_raid_player_xp, bool isCardBoosted,
                            const std::string& attackShare, Callback callback, Sender sender);
  static void RaidPreviousLeaderboard(Callback callback, Sender sender);
  static void RaidDetailedLeaderboard(int raidID, Callback callback, Sender sender);
  static void RaidTarget(const std::string& id, const std::string& targetStates, Callback callback,
                         Sender sender);
  static void RaidAttackHistory(Callback callback, Sender sender);
  static void MasterTierCurrent(Callback callback, Sender sender);
  static void SoloRaidInitiate(int floorId, Callback callback, Sender sender);
  static void SoloRaidRetry(int floorId, Callback callback, Sender sender);
  static void SoloRaidCurrent(Callback callback, bool forced, Sender sender);
  static void SoloRaidValidate(int floorId, const Dict& skills_used, Callback callback,
                               Sender sender);
  static void SoloRaidLeaderboard(Callback callback, bool forced, Sender sender);
  static void SoloRaidLogAttack(int floorId, const Dict& attacks, const Dict& event_log,
                                const Dict& skills_used, double client_raid_player_xp,
                                Callback callback, Sender sender);
  static void GlobalRaidCurrent(Callback callback, bool forced, Sender sender);
  static void GlobalRaidLogAttack(double damage, int taps, const DateTime& attacksResetTime,
                                  Callback callback, Sender sender);
  static void GlobalRaidCollectReward(int phaseId, Callback callback, Sender sender);
  static void GlobalRaidActivityFeed(int lastMessageTimestamp, Callback callback, Sender sender);
  static void CardShopGetList(Callback callback, Sender sender);
  static void CardShopPurchaseItem(const std::string& shopID, Callback callback, Sender sender);

  // Events, endgame, challenge tournaments, minigames and account.
  static void GetScheduledEvent(Callback callback, Sender sender);
  static void GetHolidayEvent(Callback callback, Sender sender);
  // `rewardCollectionType`: "Free", "SeasonPass", "SuperSeasonPass" or "All".
  static void CollectHolidayEventReward(int rewardIndex, const std::string& rewardCollectionType,
                                        Callback callback, Sender sender);
  static void CollectHolidayEventBonusReward(int rewardIndex, Callback callback, Sender sender);
  static void CollectAllHolidayEventReward(Callback callback, Sender sender);
  static void GetDungeonQuest(const std::optional<std::vector<int>>& floors, Callback callback,
                              Sender sender);
  static void DungeonQuestDiscover(int floor,
                                   const std::optional<std::vector<std::vector<int>>>& tiles,
                                   Callback callback, Sender sender);
  static void GetAlchemyEvent(Callback callback, Sender sender);
  static void AlchemyEventCraft(int ingredient1, int ingredient2, int numCraft, Callback callback,
                                Sender sender);
  static void AlchemyEventCollectAchievement(const std::string& achievementType, Callback callback,
                                             Sender sender);
  static void BombGameEventGet(Callback callback, bool forced, Sender sender);
  static void BombGameEventOpen(int index, Callback callback, Sender sender);
  static void BombGameEventPurchaseCurrency(Callback callback, Sender sender);
  static void BombGameEventLeaderboard(Callback callback, Sender sender);
  static void EndgameSaveScore(int currentStage, Callback callback, Sender sender);
  static void EndgameLeaderboard(Callback callback, bool forced, Sender sender);
  static void EndgamePreviousLeaderboard(Callback callback, bool forced, Sender sender);
  static void SendDataWarehouseEvents(const Dict& dataWarehouseEvents, Callback callback,
                                      Sender sender);
  static void RegisterChallenge(Callback callback);
  static void ChallengeLeaderboard(Callback callback, bool forced, Sender sender);
  static void ChallengeTournamentSubmitScore(int currentStage, Callback callback, Sender sender);
  static void GetChallengeTournament(Callback callback, Sender sender);
  static void ChallengeTournamentShop(Callback callback, Sender sender);
  static void ChallengeTournamentShopRefresh(Callback callback, Sender sender);
  static void ChallengeTournamentPointsShop(Callback callback, Sender sender, bool forced);
  static void ChallengeTournamentCollectReward(Callback callback, Sender sender);
  static void ChallengeTournamentShopPurchase(const std::string& sectionId,
                                              const std::string& productId, Callback callback,
                                              Sender sender);
  static void ChallengeTournamentPointsShopPurchase(const std::string& sectionId,
                                                    const std::string& productId, Callback callback,
                                                    Sender sender);
  static void ChallengeTournamentCurrencyLeaderboard(Callback callback, Sender sender);
  static void MinigamesGet(Callback callback, Sender sender);
  static void QuestsSync(Callback callback, Sender sender);
  static void QuestsCollect(const std::string& questId, Callback callback, Sender sender);
  static void QuestsGetShop(Callback callback, Sender sender);
  static void QuestsShopPurchase(int dealId, int buyCount, Callback callback, Sender sender);
  static void MinigameClanPrestigeLeaderboard(Callback callback, Sender sender);
  static void MinigameClanPrestigeContributionLeaderboard(Callback callback, Sender sender);
  static void MinigamePrestigeRaceLeaderboard(Callback callback, Sender sender);
  static void RateGame(int rating, Callback callback, Sender sender);
  static void PrepurchaseValidation(const std::string& productCode, Callback callback,
                                    Sender sender, const OptText& bundleID,
                                    const std::optional<std::vector<int>>& selectionSlotIndexes);
  static void AccountDeletionRequest(Callback callback, Sender sender);
  static void AccountDeletionCancelRequest(Callback callback, Sender sender);

  // "time_offset_minutes": local wall-clock time minus the game clock, in whole minutes,
  // folded into one day with the sign kept.
  static int TimeOffsetMinutes();
};
