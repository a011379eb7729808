#pragma once
// The server's players, received event batches, crash reports and uploaded saves, in a SQLite
// file or a PostgreSQL database (see StoreDatabase). The HTTP worker threads share it; with
// PostgreSQL several servers share the database, and every check and the change it allows run
// in one transaction that holds the player (or the address, or the link) against the others.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localserver/storage/ClanTables.h"
#include "localserver/storage/TournamentTables.h"
#include "localserver/storage/PlayerRecord.h"
#include "localserver/core/StageBound.h"
#include "localserver/storage/StoreDatabase.h"

struct ClanMemberRow;
struct ClanPlayerInfo;

class PlayerStore {
 public:
  // Opens the database `target` names (a file path, or a PostgreSQL connection text, see
  // OpenStoreDatabase) and brings its tables to kSchemaVersion; throws std::runtime_error when
  // it cannot, or for a schema of a newer server.
  explicit PlayerStore(const std::string& target, const StoreDatabaseOptions& options = {});
  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  // A new player, holding `startingCounters` (currency counters by name) from its first row on:
  // one transaction, so no player is ever seen without them. `token` receives the clear auth
  // token; only its hash is stored.
  PlayerRecord Register(std::string_view adId, std::string_view createdAt, uint64_t drawSalt,
                        std::string* token,
                        const std::map<std::string, double>& startingCounters = {});

  // The A/B group a new player is put in, from its draw salt: the variant of the beginner
  // objectives' document it reads.
  static std::string AbGroupFor(uint64_t drawSalt);

  std::optional<PlayerRecord> FindByTokenHash(std::string_view tokenHash);
  // See StoreDatabase::ReadAhead and LearnReads: `route` names a kind of request.
  void ReadAhead(const void* route, std::string_view playerId);
  // The same with FindByTokenHash(`tokenHash`)'s lookup among them, for the player the request
  // names before its token is checked; true when the kind had reads to send.
  bool ReadAheadWithToken(const void* route, std::string_view playerId,
                          std::string_view tokenHash);
  void LearnReads(const void* route, std::string_view playerId);
  void TouchSync(std::string_view playerId, std::string_view when);

  // Keeps the player's configuration flags (the JSON text of an object) and, when not empty,
  // the server save that came with them.
  void SetGameConfiguration(std::string_view playerId, std::string_view configuration,
                            std::string_view saveString);

  // The version the schema steps have brought the database to.
  static constexpr int64_t kSchemaVersion = 35;
  // Whether `table` holds players' rows that no request reads back, whose writes therefore
  // raise no player's generation.
  static bool UnreadTable(std::string_view table);
  int64_t SchemaVersion();

  void AddEvents(std::string_view playerId, std::string_view source, std::string_view events,
                 std::string_view when);
  void AddCrashReport(std::string_view adId, std::string_view traceback, std::string_view when);
  void AddUploadedSave(std::string_view playerId, std::string_view description,
                       std::string_view allSave, std::string_view when);

  int64_t CountRows(std::string_view table);

  // ---- telemetry and messaging (PlayerStoreTelemetry.cpp) ----

  // One data-warehouse record as it is kept: its id ("id", or its unique key when it has one).
  struct DwRecord {
    std::string recordId;
    std::string eventName;
    std::string recordTime;
  };
  // Stores each record once per player and remembers the unique keys, in one transaction;
  // returns how many rows were new.
  int64_t AddDwRecords(std::string_view playerId, const std::vector<DwRecord>& records,
                       const std::vector<std::string>& uniqueKeys, std::string_view when);
  std::vector<std::string> DwUniqueKeys(std::string_view playerId);
  // Keeps a crash report only the first time its message's hash is seen (later ones are
  // counted); true when it was kept.
  bool AddCrashReportOnce(std::string_view adId, std::string_view traceback,
                          std::string_view when);
  // Rows per event name over every player.
  std::map<std::string, int64_t> DwRecordCounts();
  // Pays `diamonds` once per account; false when the account had rated already.
  bool RatePlayer(std::string_view playerId, int64_t rating, int64_t diamonds,
                  std::string_view when);

  struct AnnouncementRow {
    std::string announcementId;
    std::string category;
    std::string clanId;
    std::string record;  // the JSON text of the record the client receives
    int64_t rewardDiamonds = 0;
    bool collected = false;
  };
  // The player's news and, with a clan, its posts; newest first.
  std::vector<AnnouncementRow> Announcements(std::string_view playerId, std::string_view clanId);
  void AddAnnouncement(const AnnouncementRow& row, std::string_view when);
  // The code of the player's clan; empty without one.
  std::string ClanCodeOf(std::string_view playerId);
  // A clan post: `make` gets the poster's membership and public side, read in the transaction
  // that stores what it returns under the clan's code and the next post id ("clanpost:CODE:N");
  // it returns nothing to refuse. False when nothing was stored (also without a clan).
  using ClanPostDecision = std::function<std::optional<AnnouncementRow>(
      const ClanMemberRow& poster, const ClanPlayerInfo& info, const std::string& announcementId)>;
  bool AddClanPost(std::string_view playerId, const ClanPostDecision& make, std::string_view when);
  // The seasonal relics the reward text of a record (its JSON text) names.
  static double SeasonalRelicsOf(const std::string& record);
  // Collects each listed record once: marks it collected and pays its diamonds, and the seasonal
  // relics its reward text names, in one transaction. Ids already collected or unknown are left
  // out of the result.
  std::vector<std::string> CollectAnnouncements(std::string_view playerId,
                                                const std::vector<std::string>& ids,
                                                const std::map<std::string, std::vector<std::pair<std::string, std::string>>>& pollAnswers,
                                                std::string_view when);
  // Answers per question and answer text of a poll, over every player.
  std::map<std::string, std::map<std::string, int64_t>> PollCounts(std::string_view announcementId);

  // The player's currency counters by their server key; absent ones are 0.
  std::map<std::string, double> Currencies(std::string_view playerId);
  void SetCurrencies(std::string_view playerId, const std::map<std::string, double>& counters);
  // Decides on the player's counters as they are now; returns the amounts to add to them
  // (negative ones take away).
  using CounterDecision =
      std::function<std::map<std::string, double>(const std::map<std::string, double>& counters)>;
  // Reads the counters, asks `decide` and adds its amounts, all in one write transaction, so no
  // spend or grant can land between the check and the change. `decide` runs inside the
  // transaction and must not call the store; it runs again when the database runs the
  // transaction again after a conflict.
  void ChangeCurrencies(std::string_view playerId, const CounterDecision& decide);

  // ---- artifacts (PlayerStoreArtifacts.cpp) ----

  // One discovered artifact of a player; `kind` is "artifact" or "seasonal_artifact".
  struct ArtifactRow {
    std::string artifactId;
    double level = 0;
    double relicsSpent = 0;
    double enchantmentLevel = 0;
    std::string disenchantmentDate;  // empty: never disenchanted
    bool favourite = false;
    int64_t discoveredOrder = 0;
  };
  // In the order of discovery.
  std::vector<ArtifactRow> Artifacts(std::string_view playerId, std::string_view kind);
  // What one artifact request changes: the rows it writes whole, and the amounts it adds to
  // currency counters (negative ones take away).
  struct ArtifactChange {
    std::vector<ArtifactRow> rows;
    std::map<std::string, double> counterDeltas;
  };
  // Decides on the player's rows of `kind` and currency counters as they are now.
  using ArtifactDecision = std::function<std::optional<ArtifactChange>(
      const std::vector<ArtifactRow>& rows, const std::map<std::string, double>& counters)>;
  // One artifact request in one write transaction: reads the rows and counters, asks `decide`
  // and writes its change, so no other change can come between the check and the spend. When
  // `decide` returns none nothing is written and the result is false. `decide` is as
  // ChangeCurrencies' one.
  bool ChangeArtifacts(std::string_view playerId, std::string_view kind,
                       const ArtifactDecision& decide);

  // ---- fairies and ad chests (PlayerStoreFairies.cpp) ----

  // The fairies a player collected on `day` (UTC "yyyy-MM-dd"; another day counts as none yet)
  // and the next step of the diamond bonus table, which runs on across days.
  struct FairyRecord {
    std::string day;
    int64_t fatFairies = 0;
    int64_t diamondFairies = 0;
    int64_t equipmentFairies = 0;
    int64_t diamondIndex = 0;
  };
  // One ad chest of a player: the last tier claimed (0: none) until `resetAt` (Unix seconds).
  struct AdChestRow {
    std::string chestType;
    int64_t claimedTier = 0;
    int64_t resetAt = 0;
  };
  FairyRecord Fairies(std::string_view playerId);
  std::vector<AdChestRow> AdChests(std::string_view playerId);
  // What one fairy or ad chest request changes: the fairy record and the chest rows it writes
  // whole, and the amounts it adds to currency counters.
  // An alchemy event's ingredient an ad chest pays, added to the alchemy event's own rows.
  struct IngredientDelta {
    std::string eventId;
    int ingredient = 0;
    int64_t count = 0;
  };
  struct FairyChange {
    std::optional<FairyRecord> fairies;
    std::vector<AdChestRow> chests;
    std::map<std::string, double> counterDeltas;
    std::vector<IngredientDelta> ingredients;
  };
  using FairyDecision = std::function<std::optional<FairyChange>(
      const FairyRecord& fairies, const std::vector<AdChestRow>& chests,
      const std::map<std::string, double>& counters)>;
  // Reads, decides and writes in one write transaction, as ChangeArtifacts does; false when
  // `decide` returns none (nothing written).
  bool ChangeFairies(std::string_view playerId, const FairyDecision& decide);

  // ---- shop and store purchases (PlayerStoreShop.cpp) ----

  // What the server keeps of a player's purchases: the VIP points it counted, the spending in
  // US dollars, the validated purchases, and the device's copies it hands back (the popups seen,
  // the purchase record, the bundle selections, a pending shop reset).
  struct ShopRecord {
    int64_t vipPoints = 0;
    double usdSpent = 0;
    int64_t purchaseCount = 0;
    std::string popupsSeen = "[]";
    std::string iapSave = "{}";
    std::string selections = "{}";
    bool bundleReset = false;
  };
  // How often a product was bought in its period (a day, or "" for ever).
  struct ShopBuyRow {
    std::string product;
    std::string period;
    int64_t count = 0;
  };
  // A validated store transaction and the reply its first validation gave.
  struct ReceiptRow {
    std::string transactionId;
    std::string playerId;
    std::string product;
    std::string reply;
  };
  ShopRecord Shop(std::string_view playerId);
  std::vector<ShopBuyRow> ShopBuys(std::string_view playerId);
  std::optional<ReceiptRow> Receipt(std::string_view transactionId);
  // One change: the record written whole, the buy counts raised, the receipt kept, the amounts
  // added to currency counters.
  struct ShopChange {
    std::optional<ShopRecord> shop;
    std::vector<ShopBuyRow> buys;  // counts to add within their period
    std::optional<ReceiptRow> receipt;
    std::map<std::string, double> counterDeltas;
    // What the purchase grants in another table of the player's (a holiday event's pass),
    // written in its transaction.
    std::function<void(SqlSession&)> grantsElsewhere;
  };
  using ShopDecision = std::function<std::optional<ShopChange>(
      const ShopRecord& shop, const std::vector<ShopBuyRow>& buys,
      const std::optional<ReceiptRow>& receipt, const std::map<std::string, double>& counters)>;
  // Reads, decides and writes in one write transaction, as ChangeArtifacts does; `receipt` is
  // the stored row of `transactionId` (none when empty or unknown). False when `decide` returns
  // none (nothing written).
  bool ChangeShop(std::string_view playerId, std::string_view transactionId,
                  const ShopDecision& decide);

  // ---- equipment (PlayerStoreEquipment.cpp) ----
  // One item of a player's backpack; `slot` is the server's number for it.
  struct EquipmentItemRow {
    int64_t slot = 0;
    std::string equipmentId;
    double level = 0;
    bool equipped = false;
    bool locked = false;
    std::string bonuses = "{}";  // the JSON text of {"primary": {...}, "secondaries": {...}}
  };
  // Everything the server keeps of a player's equipment.
  struct EquipmentState {
    std::vector<EquipmentItemRow> items;          // in slot order
    std::vector<std::string> looks;               // every look ever owned, in the order owned
    std::map<std::string, std::string> setDates;  // completed set -> when
    std::string playerLooks = "{}";  // the JSON text of category -> {"id", "activated"}
    int64_t nextSlot = 1;
    int64_t maxStage = 0;        // the ladder is paid up to here
    int64_t totalCollected = 0;  // drops collected, salvaged ones included
    std::string farmDay;         // the UTC day the farm count is of ("YYYY-MM-DD")
    int64_t farmedToday = 0;
    std::string dropStages = "[]";  // the JSON text of the farm stages last handed out
  };
  // What one equipment request writes: items written whole, items taken away, looks and set
  // dates added, the state row, and amounts added to currency counters.
  struct EquipmentChange {
    std::vector<EquipmentItemRow> items;
    std::vector<int64_t> removedSlots;
    std::vector<std::string> newLooks;
    std::map<std::string, std::string> newSetDates;
    EquipmentState state;  // its scalar fields and playerLooks are written
    std::map<std::string, double> counterDeltas;
  };
  EquipmentState Equipment(std::string_view playerId);
  using EquipmentDecision = std::function<std::optional<EquipmentChange>(
      const EquipmentState& state, const std::map<std::string, double>& counters)>;
  // One equipment request in one write transaction, as ChangeArtifacts.
  bool ChangeEquipment(std::string_view playerId, const EquipmentDecision& decide);
  // The same with the day's fairy record: an equipment fairy's item and its count are one change.
  using FairyEquipmentDecision =
      std::function<std::optional<std::pair<FairyRecord, EquipmentChange>>(
          const FairyRecord& fairies, const EquipmentState& state,
          const std::map<std::string, double>& counters)>;
  bool ChangeEquipmentWithFairies(std::string_view playerId, const FairyEquipmentDecision& decide);
  // The same for a challenge run, whose items are its own: `decide` also gets the run's entry,
  // read in that transaction (none when the player is no run).
  using RunEquipmentDecision = std::function<std::optional<EquipmentChange>(
      const std::optional<ChallengeEntryRow>& run, const EquipmentState& state,
      const std::map<std::string, double>& counters)>;
  bool ChangeRunEquipment(std::string_view playerId, const RunEquipmentDecision& decide);
  // A store purchase whose grant puts items into the backpack (an equipment set chosen in a
  // bundle): `decide` reads the shop's rows and the equipment, and the shop's change and the
  // items' (none for no items) are written in one transaction, as ChangeShop.
  using ShopEquipmentDecision =
      std::function<std::optional<std::pair<ShopChange, std::optional<EquipmentChange>>>(
          const ShopRecord& shop, const std::vector<ShopBuyRow>& buys,
          const std::optional<ReceiptRow>& receipt, const std::map<std::string, double>& counters,
          const EquipmentState& equipment)>;
  bool ChangeShopWithEquipment(std::string_view playerId, std::string_view transactionId,
                               const ShopEquipmentDecision& decide);

  // ---- perks and spells (PlayerStoreSkills.cpp) ----

  // One use of a perk, decided in one transaction: a credit ("<perk>_received" over
  // "<perk>_spent", with `receivedKey` naming the received counter) pays first, else
  // `diamondCost` diamonds out of those granted and not yet spent. A timed perk (seconds > 0)
  // gains a stack ending at now + seconds; beyond `maxStacks` the stacks ending first go.
  struct PerkUse {
    std::string perk;         // the server id, "doom"
    std::string receivedKey;  // "doom_received"
    int diamondCost = 0;
    int64_t seconds = 0;
    int maxStacks = 4;
    // Empty: pay with diamonds. Otherwise the balance counter that pays (a tournament's own
    // currency), taken down by the cost.
    std::string balanceKey;
  };
  enum class PerkUseResult { PaidWithCredit, PaidWithDiamonds, TooPoor };
  PerkUseResult UsePerk(std::string_view playerId, const PerkUse& use, int64_t now);
  // The end times of the perk's stacks still running at `now`, soonest first.
  std::vector<int64_t> PerkStackEnds(std::string_view playerId, std::string_view perk, int64_t now);
  // The equipped spells' JSON text, empty when none were stored.
  std::string EquippedSpells(std::string_view playerId);
  void SetEquippedSpells(std::string_view playerId, std::string_view spells);

  // ---- pets, eggs and pet quests (PlayerStorePets.cpp) ----

  // A player's pets and egg and quest state as the server keeps them. Times are Unix seconds.
  struct PetRecord {
    bool exists = false;  // no state row yet: the egg periods have not started
    std::map<std::string, int64_t> xp;  // pet id -> experience
    double eggStart = 0;
    double seasonalEggStart = 0;
    int64_t adDay = 0;  // the UTC day (days since 1970) the ad eggs below were taken on
    int64_t adTaken = 0;
    std::string quests = "{}";  // the JSON text of the quest state
  };
  struct PetChange {
    std::map<std::string, int64_t> xpDeltas;  // added to what is stored
    std::optional<PetRecord> state;           // written whole (egg times, ad eggs, quests)
    std::map<std::string, double> counterDeltas;
  };
  using PetDecision = std::function<std::optional<PetChange>(
      const PetRecord& pets, const std::map<std::string, double>& counters)>;
  PetRecord Pets(std::string_view playerId);
  // The same inside a caller's transaction, which holds the player's lock.
  static PetRecord PetsIn(SqlSession& session, std::string_view playerId);
  // Reads, decides and writes in one transaction with the player locked; a decision of none
  // writes nothing and gives false.
  bool ChangePets(std::string_view playerId, const PetDecision& decide);
  // Writes a pet change inside a caller's transaction, which holds the player's lock.
  static void WritePetChange(SqlSession& session, std::string_view playerId,
                             const PetChange& change);

  // ---- achievements, daily tasks, the login calendar and milestones
  // (PlayerStoreAchievements.cpp) ----

  // What the server keeps of a player's goals. The JSON texts hold objects of counter name ->
  // value: the device's lifetime counters as far as the server accepted them, and the counts
  // at the start of the UTC day and of the current milestone.
  struct AchievementRecord {
    std::string counters = "{}";
    double countersAt = 0;  // Unix seconds of the last accepted counters; 0 before any
    std::string day;        // UTC "yyyy-MM-dd" of dayBase
    std::string dayBase = "{}";
    std::string dayCollected = "[]";  // daily types paid on `day`
    int64_t loginDays = 0;            // the streak as of loginLast
    std::string loginLast;            // UTC "yyyy-MM-dd" of the last calendar prize
    int64_t milestoneIndex = 1;       // the current main milestone; past the table: all done
    std::string milestoneBase = "{}";
    std::string milestonesDone = "[]";  // indexes collected, in order
    int64_t advancedStart = 0;
    std::map<std::string, int64_t> tiers;  // achievement type -> tiers accepted
  };
  struct AchievementChange {
    std::optional<AchievementRecord> record;  // written whole, tiers included
    std::map<std::string, double> counterDeltas;
    // Raid tickets the player gives to the clan at `raidTicketsAt` (Unix seconds), in the same
    // transaction; nothing outside a clan.
    int64_t raidTickets = 0;
    int64_t raidTicketsAt = 0;
  };
  using AchievementDecision = std::function<std::optional<AchievementChange>(
      const AchievementRecord& record, const std::map<std::string, double>& counters)>;
  AchievementRecord Achievements(std::string_view playerId);
  // Reads, decides and writes in one transaction with the player locked; false when `decide`
  // returns none (nothing written).
  bool ChangeAchievements(std::string_view playerId, const AchievementDecision& decide);
  // The same, decided first on the rows as they are without the lock: a decision that would
  // write nothing ends there. `decide` may run twice and must keep nothing of a first run.
  bool ChangeAchievementsWhenMoving(std::string_view playerId, const AchievementDecision& decide);

  // ---- hero weapons and scrolls (PlayerStoreCollections.cpp) ----

  // What the server has granted a player: hero weapons by hero id, scroll copies by scroll id.
  enum class Collection { HelperWeapons, ClanScrolls };
  // Item id -> level, in id order; items never granted are absent.
  std::map<std::string, int> CollectionLevels(std::string_view playerId, Collection collection);
  static std::map<std::string, int> CollectionLevels(SqlSession& session, std::string_view playerId,
                                                     Collection collection);
  // Adds `count` to the item's level (from 0 when new); the level never goes below 0.
  void AddToCollection(std::string_view playerId, Collection collection, std::string_view itemId,
                       int count);
  // The same inside a transaction the caller holds (a prize paid with what earned it).
  static void AddToCollection(SqlSession& session, std::string_view playerId, Collection collection,
                              std::string_view itemId, int count);

  // ---- the Gorak tome: cards, summons, souls of the day and research (PlayerStoreTome.cpp) ----

  struct TomeCard {
    int64_t received = 0;
    int64_t spent = 0;
    int64_t level = 0;
  };
  // A player's tome as the server keeps it. The souls themselves are currency counters.
  struct TomeRecord {
    std::map<std::string, TomeCard> cards;  // card id -> state; cards never granted are absent
    int64_t numSummons = 0;
    int64_t summonLevel = 1;
    std::string lastBanner;
    std::string soulsDay;  // UTC "yyyy-MM-dd" of soulsToday
    int64_t soulsToday = 0;
    std::map<int, int> research;  // node id -> committed level
  };
  struct TomeChange {
    std::map<std::string, TomeCard> cardDeltas;  // each field added to what is stored
    bool writeState = false;                     // the summons, banner and souls of the day
    TomeRecord state;                            // read when writeState
    std::optional<std::map<int, int>> research;  // the whole committed tree
    std::map<std::string, double> counterDeltas;
  };
  using TomeDecision = std::function<std::optional<TomeChange>(
      const TomeRecord& tome, const std::map<std::string, double>& counters)>;
  TomeRecord Tome(std::string_view playerId);
  // Reads, decides and writes in one transaction with the player locked; false (nothing
  // written) when `decide` returns none.
  bool ChangeTome(std::string_view playerId, const TomeDecision& decide);

  // ---- prestige and the progress it rests on (PlayerStorePrestige.cpp) ----
  struct PrestigeRecord {
    // The highest stage of the current run the server believes, and when it was accepted (Unix
    // seconds; 0 before the first report).
    int64_t maxReportedStage = 1;
    double reportedAt = 0;
    int64_t maxPrestigeStage = 0;
    int64_t startStage = 1;
    int64_t additiveRelicMultiplier = 0;
    int64_t skillPointStage = 0;
    std::string lastPrestige;
    int64_t prestigeCount = 0;  // read with the rest, so the two agree
    // The stage a prestige being written ran from, kept in its line of the prestige log; not
    // read back.
    int64_t prestigeStage = 0;
    // What else a prestige being written adds to the player's counters (its seasonal relics);
    // not read back.
    std::map<std::string, double> counterDeltas;
  };
  PrestigeRecord Prestige(std::string_view playerId);

  // A new player's first run, standing at stage 1 from `now` on.
  void StartFirstRun(std::string_view playerId, double now);

  struct StageReport {
    int64_t reported = 0;
    int64_t believed = 0;  // the run's stage after the report
    int64_t limit = 0;     // the most the report could have raised it to
  };
  // Raises the run's stage towards `stage` as far as `bound` allows since the last accepted
  // report (`registeredAt` standing for it before the first); never lowers it.
  StageReport ReportStage(std::string_view playerId, int64_t stage, double now, double registeredAt,
                          const StageBound& bound);
  // The account totals the passive skills are paid by, as the server keeps them (by upgrade
  // type).
  StageBound::AccountTotals PassiveSkillTotals(std::string_view playerId, double petXpPerLevel);
  // Sets `stages`' skips to what the player's held talents and passive totals give (read each
  // in its own transaction); true when any goes beyond none.
  bool CountHeldSkips(std::string_view playerId, StageBound& stages);

  // One prestige, all or nothing, and only while the player's count is still `expectedCount`
  // (false otherwise, with nothing written): the record, the count raised by one, the uploaded
  // save, the relics and the skill points it paid, and the next run started at the record's
  // start stage at `now`; with `tome`, the tome change it decides (the souls the run earned) too.
  // With `items`, the equipment change it decides (the first prestige's pieces) too, and with
  // `alsoWrite`, what it pays in the player's other tables (a holiday event's currency).
  [[nodiscard]] bool RecordPrestige(std::string_view playerId, const PrestigeRecord& record,
                                    int64_t expectedCount, std::string_view saveString,
                                    double relicsAdded, int64_t skillPointsAdded, double now,
                                    const TomeDecision* tome = nullptr,
                                    const EquipmentDecision* items = nullptr,
                                    const std::function<void(SqlSession&)>* alsoWrite = nullptr);

  // Skill points for the stages between the last collected stage and `stage`, in one step:
  // `earned`(last, stage) of them are added and `stage` becomes the last. Returns those added.
  int64_t CollectSkillPoints(std::string_view playerId, int64_t stage,
                             const std::function<int64_t(int64_t, int64_t)>& earned);

  // ---- skill tree, its loadouts and the build guides (PlayerStoreSkillTree.cpp) ----

  // Talent name -> level of the confirmed tree; talents at 0 are absent.
  std::map<std::string, int> SkillTree(std::string_view playerId);
  // A confirmed tree, written whole, and what it adds to the counters.
  struct SkillTreeChange {
    std::map<std::string, int> levels;
    std::map<std::string, double> counterDeltas;
  };
  // Decides on the stored tree and the counters as they are now; none refuses.
  using SkillTreeDecision = std::function<std::optional<SkillTreeChange>(
      const std::map<std::string, int>& tree, const std::map<std::string, double>& counters)>;
  // One tree change in one write transaction; false (nothing written) when refused. `decide` is
  // as ChangeCurrencies' one.
  bool ChangeSkillTree(std::string_view playerId, const SkillTreeDecision& decide);

  struct LoadoutRow {
    int64_t loadoutId = 0;
    std::string name;
    std::string skills;  // the JSON text of the list of {"skill_id", "level"}
  };
  // In slot order.
  std::vector<LoadoutRow> SkillTreeLoadouts(std::string_view playerId);
  // Writes the slot's talents or name (what is none keeps its value), creating the slot.
  void SetSkillTreeLoadout(std::string_view playerId, int64_t loadoutId,
                           const std::optional<std::string>& name,
                           const std::optional<std::string>& skills);

  // One build guide item whose reward was paid; `category` is the section's server key.
  struct GuideItem {
    std::string guide;
    std::string category;
    std::string item;
    auto operator<=>(const GuideItem&) const = default;
  };
  std::vector<GuideItem> BuildGuideCollected(std::string_view playerId);
  // Decides on what was collected, the confirmed tree, the regular artifacts and the equipment
  // looks ever owned as they are now; returns the counter amounts to add, or none to refuse
  // (nothing written).
  using GuideDecision = std::function<std::optional<std::map<std::string, double>>(
      const std::vector<GuideItem>& collected, const std::map<std::string, int>& tree,
      const std::vector<ArtifactRow>& artifacts, const std::vector<std::string>& looks)>;
  // Marks `items` collected and pays, in one write transaction.
  bool CollectBuildGuide(std::string_view playerId, const std::vector<GuideItem>& items,
                         const GuideDecision& decide);

  // ---- clans (PlayerStoreClans.cpp, ClanTables.h) ----

  // Runs `work` in one write transaction holding every clan against other clan work, so each
  // clan request's checks and changes land together. `work` decides before it writes and must
  // not call the store; it runs again when the database runs the transaction again.
  void ChangeClans(const std::function<void(ClanTables&)>& work);
  // The same, first holding the player against their other spends: a clan request that pays
  // from the player's counters (create, rename) checks the balance no other server's spend can
  // change before it commits. The player, then the clans, as everywhere.
  void ChangeClansPaidBy(std::string_view playerId, const std::function<void(ClanTables&)>& work);
  // Reads without holding the clans.
  void ReadClans(const std::function<void(ClanTables&)>& work);

  // ---- tournaments (PlayerStoreTournaments.cpp, TournamentTables.h) ----

  // Runs `work` in one write transaction holding every tournament against other tournament
  // work. `work` decides before it writes and must not call the store; it may run again.
  void ChangeTournaments(const std::function<void(TournamentTables&)>& work);
  // The same, first holding the player, with the player's equipment: a claim that pays into the
  // player's own tables (items into the backpack, the session for other rows of the player's)
  // is one transaction with the seat it closes. `work` returns the items' change, or none.
  using TournamentPayWork = std::function<std::optional<EquipmentChange>(
      TournamentTables& tables, const EquipmentState& equipment, SqlSession& session)>;
  void ChangeTournamentsPaying(std::string_view playerId, const TournamentPayWork& work);

  // The solo raid towers' tables (SoloRaidEndpoints.cpp): one session, or one transaction with
  // the player locked, so each tower request reads, decides and pays together.
  void ReadSoloRaid(const std::function<void(SqlSession&)>& work);
  void ChangeSoloRaid(std::string_view playerId, const std::function<void(SqlSession&)>& work);

  // The holiday events' tables (HolidayServer), read or changed in one transaction.
  void ReadHoliday(const std::function<void(SqlSession&)>& work);
  void ChangeHoliday(const std::function<void(SqlSession&)>& work);
  // ---- the dungeon quest (PlayerStoreDungeonQuest.cpp) ----

  // A player's dungeon in one holiday event: the deepest floor opened, the torches spent, the
  // keys held by resource id, each floor's tile states (one digit a cell, row-major) by floor
  // number, and whether the completion prize was paid.
  struct DungeonQuestRecord {
    int64_t highestFloor = 0;
    int64_t torchesSpent = 0;
    std::map<std::string, int64_t> keys;
    std::map<int, std::string> states;
    bool completionPaid = false;
  };
  DungeonQuestRecord DungeonQuest(std::string_view eventId, std::string_view playerId);
  // Reads, decides and writes in one transaction with the player locked: `decide` gets the
  // stored record and the session (for the counters it pays) and returns the record to write,
  // or none to write nothing. It may run again when the database retries.
  using DungeonQuestDecision = std::function<std::optional<DungeonQuestRecord>(
      const DungeonQuestRecord& stored, SqlSession& session)>;
  void ChangeDungeonQuest(std::string_view eventId, std::string_view playerId,
                          const DungeonQuestDecision& decide);

  // The global raid's tables (GlobalRaidEndpoints.cpp): a read, or one transaction holding the
  // player (when named) and the event's shared boss.
  void ReadGlobalRaid(const std::function<void(SqlSession&)>& work);
  void ChangeGlobalRaid(std::string_view playerId, std::string_view eventId,
                        const std::function<void(SqlSession&)>& work);
  void ReadTournaments(const std::function<void(TournamentTables&)>& work);
  // A join is a prestige and a seat, all or nothing: the seat `choose` picks from the tables
  // (none refuses the join), then the prestige as RecordPrestige, then the seat is written.
  enum class JoinResult { Joined, CountMoved, NoSeat };
  using SeatChoice = std::function<std::optional<TournamentSeatRow>(TournamentTables&)>;
  [[nodiscard]] JoinResult JoinTournament(std::string_view playerId, const PrestigeRecord& record,
                                          int64_t expectedCount, std::string_view saveString,
                                          double relicsAdded, int64_t skillPointsAdded, double now,
                                          const SeatChoice& choose,
                                          const TomeDecision* tome = nullptr,
                                          const EquipmentDecision* items = nullptr);

  // A new player whose row is written with what `link` writes, in one transaction holding the
  // tournaments; none when `link` refuses.
  std::optional<PlayerRecord> RegisterLinked(
      std::string_view adId, std::string_view createdAt, uint64_t drawSalt, std::string* token,
      const std::function<bool(TournamentTables&, const PlayerRecord&)>& link);

  // ---- accounts (PlayerStoreAccounts.cpp) ----

  enum class Identity { Apple, GoogleGames, Facebook };
  enum class LinkResult { Linked, TakenElsewhere };

  std::optional<PlayerRecord> FindById(std::string_view playerId);
  // The player whose confirmed e-mail is `email` (already in its stored form); an address
  // still waiting for its confirmation belongs to nobody.
  std::optional<PlayerRecord> FindByEmail(std::string_view email);
  std::optional<PlayerRecord> FindByIdentity(Identity identity, std::string_view subject);

  // Starts an e-mail account: the address waits for its confirmation with the password hash.
  // Several players may wait for one address. TakenElsewhere when another player has it
  // confirmed.
  LinkResult SetVerifyingEmail(std::string_view playerId, std::string_view email,
                               std::string_view passwordHash);
  void SetPasswordHash(std::string_view playerId, std::string_view passwordHash);
  // The waiting address becomes the confirmed one and every other player's wait for it ends;
  // false when it has gone or is taken.
  bool ConfirmEmail(std::string_view playerId, std::string_view email);
  // Forgets the e-mail account and the Facebook link.
  void ResetEmailAccount(std::string_view playerId);

  LinkResult LinkIdentity(std::string_view playerId, Identity identity, std::string_view subject);
  void UnlinkIdentity(std::string_view playerId, Identity identity);

  // A new auth token for the player; the old one stops working. Returns the clear token.
  std::string RenewToken(std::string_view playerId);
  void SetDisplayName(std::string_view playerId, std::string_view name);

  // One-time links (confirmation, password reset, API page); only the token's hash is kept.
  struct AccountLink {
    std::string kind;
    std::string playerId;
    std::string email;
  };
  void AddLink(std::string_view tokenHash, std::string_view kind, std::string_view playerId,
               std::string_view email, int64_t expiresAt);
  // The link of that kind, removed so it works once; none when unknown or expired.
  std::optional<AccountLink> TakeLink(std::string_view tokenHash, std::string_view kind,
                                      int64_t now);
  // The link without using it up (the reset page shows its form first).
  std::optional<AccountLink> PeekLink(std::string_view tokenHash, std::string_view kind,
                                      int64_t now);

  // Counts one attempt of `action` on `subject` in a fixed window. 0 when it is allowed,
  // otherwise the seconds until the window ends (the attempt is then not counted).
  int64_t TakeAttempt(std::string_view action, std::string_view subject, int64_t now,
                      int64_t windowSeconds, int maxAttempts);

  // The limits on password sign-ins (see AccountSettings), in seconds.
  struct SignInLimits {
    int failuresPerAddress = 20;
    int64_t addressWindow = 900;
    int freeFailures = 5;
    int64_t longestDelay = 900;
    int64_t failureMemory = 86400;
    int64_t knownAddressLifetime = 90 * 86400;
  };
  // A turn to check a password for `email` from the client `address`: 0 when the check may
  // run, and it counts as a failure of both until SignInSucceeded takes it back; otherwise the
  // seconds to wait, with nothing counted. Taken before the check, so requests sent together
  // cannot all slip under a limit.
  int64_t TakeSignInTurn(std::string_view email, std::string_view address, int64_t now,
                         const SignInLimits& limits);
  // The check passed: the address's failure is taken back, the account's failures are
  // forgotten and the address is known to the account from now on.
  void SignInSucceeded(std::string_view email, std::string_view address, int64_t now,
                       const SignInLimits& limits);

  void ScheduleDeletion(std::string_view playerId, int64_t due);
  void CancelDeletion(std::string_view playerId);
  // Removes every player whose deletion is due, with its events, saves and links; their
  // tokens are remembered so the client can be told. Returns how many went.
  int RemoveDueDeletions(int64_t now);
  bool IsDeletedToken(std::string_view tokenHash);

  // ---- seasons, scheduled events and minigames (PlayerStoreSeasons.cpp) ----

  // Runs `work` in one write transaction, with the player locked when `playerId` is not empty
  // and the seasons' shared rows held against the other servers; its tables are reached
  // through the session (localserver/storage/SeasonTables.h).
  void ChangeSeasons(std::string_view playerId, const std::function<void(SqlSession&)>& work);
  // Runs `work` in one read.
  void ReadSeasons(const std::function<void(SqlSession&)>& work);

  // ---- profile looks (PlayerStoreProfile.cpp) ----

  // The looks a player shows, the cosmetics granted to them by kind ("avatar", "frame",
  // "title", "background") and the stage the server believes they reached.
  struct LooksRecord {
    std::string avatar = "Avatar1";
    int64_t avatarAchievement = 0;
    std::string frame;  // empty: no frame
    int64_t title = 0;
    std::string playerBackground;
    std::string raidBackground;
    std::map<std::string, std::vector<std::string>> granted;  // in the order granted
    int64_t believedStage = 0;
  };
  LooksRecord Looks(std::string_view playerId);
  // The looks of the player with a public code; none for an unknown code.
  std::optional<LooksRecord> LooksByCode(std::string_view playerCode);
  using LooksDecision = std::function<std::optional<LooksRecord>(const LooksRecord& looks)>;
  // Reads the looks, asks `decide` and writes the looks it returns (not the grants), in one
  // transaction; false when `decide` returned none. `decide` is as ChangeCurrencies' one.
  bool ChangeLooks(std::string_view playerId, const LooksDecision& decide);
  // Grants a cosmetic once; false when the player had it already.
  bool GrantCosmetic(std::string_view playerId, std::string_view kind, std::string_view itemId,
                     int64_t now);
  // The same inside a caller's transaction, which holds the player's lock.
  static bool GrantCosmetic(SqlSession& session, std::string_view playerId, std::string_view kind,
                            std::string_view itemId, int64_t now);
  // A cosmetic bought with a counter: in one transaction the player must not own it yet and
  // must hold `cost` of `counter`, which is lowered by it as the cosmetic is granted.
  enum class CosmeticBuy { Bought, Owned, NotEnough };
  CosmeticBuy BuyCosmetic(std::string_view playerId, std::string_view kind, std::string_view itemId,
                          std::string_view counter, double cost, int64_t now);
  // Keeps one report per reporter and reported code; false when it was made before.
  bool AddCheaterReport(std::string_view reporterId, std::string_view reportedCode, int64_t now);

 private:
  static FairyRecord ReadFairiesIn(SqlSession& session, std::string_view playerId);
  static void WriteFairiesIn(SqlSession& session, std::string_view playerId, const FairyRecord& r);
  static const char* const kPlayerColumns;
  // The statement FindByTokenHash reads.
  static const char* TokenLookup();
  static PlayerRecord ReadPlayer(const SqlStatement& row);
  static std::optional<PlayerRecord> FindWhere(SqlSession& session, const char* where,
                                               std::string_view value);
  static std::optional<AccountLink> PeekLink(SqlSession& session, std::string_view tokenHash,
                                             std::string_view kind, int64_t now);
  // TakeAttempt inside the caller's transaction.
  static int64_t CountAttempt(SqlSession& session, std::string_view action,
                              std::string_view subject, int64_t now, int64_t windowSeconds,
                              int maxAttempts);
  // The tome's rows read and written inside the caller's transaction.
  static TomeRecord ReadTomeIn(SqlSession& session, std::string_view playerId);
  static void WriteTomeIn(SqlSession& session, std::string_view playerId, const TomeChange& change);
  // A prestige's tome decision (the souls its run earned), read, decided and written in the
  // prestige's transaction.
  static void DecideTomeIn(SqlSession& session, std::string_view playerId,
                           const TomeDecision* decide);

  std::unique_ptr<StoreDatabase> db_;
};
