// The player's own profile record: filled from the models that own its values, kept current by
// their events, edited by the profile screens, replaced by the server's copy on request, and
// exported for support.
#include <algorithm>

#include "achievements/AchievementModel.h"
#include "data/LocalizationModel.h"
#include "foundation/DateTime.h"
#include "foundation/NetFormat.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "pets/PetModel.h"
#include "platform/core/Log.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "server/ServerResponse.h"
#include "server/api/ProfileAPI.h"
#include "skills/perks/PerkModel.h"
#include "startup/ZVDebug.h"
#include "startup/account/AccountModel.h"

namespace {

// Copies a value only when its source is set. An unset source leaves the record's old value in
// place instead of resetting it.
template <typename T, typename Field>
void Take(const PlayerProfileSources::Source<T>& source, Field& field) {
  if (source) field = source();
}

// Goes through NetFormat because std::to_string pads a double to six decimals: 12.5 would become
// 12.500000.
std::string Number(double value) {
  std::string text;
  NetFormat::AppendShortest(text, value);
  return text;
}

// A badge as its model writes it: the date under its record key.
DateTime AcquiredDate(const platform::Json& badge) {
  return ZVTool::GetValueOrDefault<DateTime>("date_acquired", badge, DateTime::MinValue);
}

}  // namespace

// Needs no check of its own, because the pull returns at once for an unregistered player.
void AccountModel::ServerInit() {
  PullPlayerProfileDataServerValues();
}

// Ties the record's counters to the models that change them. A model without an instance at this
// moment is skipped and not retried, so this must run after the models exist. It must also run
// only once: a second call adds a second set of connections, and clanCratesShared would then rise
// by two for one crate.
void AccountModel::ConnectProfileStatistics() {
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->currencies().WildcardCurrencyChangedDelegate.Connect(
        [this](int total, int change) { WildcardCurrencyChangedHandler(total, change); }));
    connections_.push_back(player->currencies().CraftingPowerChangedDelegate.Connect(
        [this] { CraftingPowerChangedHandler(); }));
    connections_.push_back(player->currencies().SkillPointChangedDelegate.Connect(
        [this](int, int, bool) { SkillPointChangedHandler(); }));
  }
  if (PerkModel* perks = PerkModel::instance()) {
    connections_.push_back(
        perks->ClanCrateUsedDelegate.Connect([this] { ClanCrateUsedHandler(); }));
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(prestige->prestigeDelegate.Connect([this] { PrestigeHandler(); }));
  }
  // The raid requests send the record's raid experience, which the server checks against its
  // own: a record that missed a reward's experience has every attack refused.
  if (RaidTraitModel* traits = RaidTraitModel::instance()) {
    // The event carries no value, so the total is read from the model, which is looked up again
    // when the event fires.
    connections_.push_back(traits->PlayerRaidExperienceChangedDelegate.Connect([this] {
      if (RaidTraitModel* model = RaidTraitModel::instance())
        RaidPlayerXPChangedHandler(model->PlayerExp());
    }));
  }
  if (RaidCardModel* cards = RaidCardModel::instance()) {
    // The card id is dropped, since the record keeps totals over the cards and needs only the
    // levels before and after.
    connections_.push_back(cards->RaidCardLevelUpDelegate.Connect(
        [this](RaidCardID, int previous, int now) { RaidCardLevelUpHandler(previous, now); }));
  }
  if (AchievementModel* achievements = AchievementModel::instance()) {
    connections_.push_back(achievements->DailyRaidTicketsAddedDelegate.Connect(
        [this](int count) { DailyRaidTicketsAddedHandler(count); }));
  }
  if (PetModel* pets = PetModel::instance()) {
    connections_.push_back(pets->TotalPetLevelsChangedDelegate.Connect(
        [this](int total) { TotalPetLevelsChangedHandler(total); }));
  }
}

// Writes the values this side owns over the record: some from this model's own fields, some
// through the optional sources, the stage from the prestige model. It also runs on a fresh server
// copy, where a field not written here, such as raidAttackCount, keeps the server's value.
void AccountModel::UpdateLocalPlayerProfileData() {
  const PlayerProfileSources& from = PlayerProfileSources::Get();
  ClanMember& record = playerProfileData;
  record.playerID = supportCode_;
  record.playerName = displayName;
  Take(from.playerTitle, record.playerTitle);
  Take(from.avatarID, record.avatarID);
  Take(from.avatarIncrementCount, record.avatarIncrementCount);
  Take(from.frameID, record.frameID);
  Take(from.playerProfileBackgroundID, record.playerProfileBackgroundID);
  Take(from.raidProfileBackgroundID, record.raidProfileBackgroundID);
  record.countryCode = countryCode;
  Take(from.highestPetID, record.highestPetID);
  Take(from.equipment, record.equipment);
  // Equipment is forced to be an object, and badges below an array, so that later readers can rely
  // on the JSON type even when a source is unset or gives null.
  if (!record.equipment.is_object()) record.equipment = platform::Json::object();
  Take(from.gorakPoints, record.gorakPoints);
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    record.stageCount = prestige->maxPrestigeStageCount;
  }
  Take(from.artifactCount, record.artifactCount);
  Take(from.totalHelperWeapons, record.totalHelperWeapons);
  Take(from.totalScrolls, record.totalScrolls);
  Take(from.numOfSeasonalArtifacts, record.numOfSeasonalArtifacts);
  Take(from.highestSeasonalStage, record.highestSeasonalStage);
  Take(from.summonLevel, record.summonLevel);
  Take(from.totalSeasonalPetlevels, record.totalSeasonalPetlevels);
  Take(from.seasonRankPosInfo, record.seasonRankPosInfo);
  Take(from.badges, record.badges);
  if (record.badges.is_array()) {
    // Puts the newest badge first. A badge without a date reads as DateTime::MinValue and sinks to
    // the end; the stable sort keeps badges of equal date in the order they came in.
    std::stable_sort(record.badges.begin(), record.badges.end(),
                     [](const platform::Json& a, const platform::Json& b) {
                       return AcquiredDate(a) > AcquiredDate(b);
                     });
  } else {
    record.badges = platform::Json::array();
  }
  Take(from.soloRaidHighestCompletedWorldId, record.soloRaidHighestCompletedWorldId);
  UpdateLocalPlayerClanData();
}

void AccountModel::UpdateLocalPlayerClanData() {
  const auto& myClan = PlayerProfileSources::Get().myClan;
  if (!myClan) return;
  std::optional<PlayerProfileSources::Clan> clan = myClan();
  // Outside a clan the record keeps the clan it shows.
  if (!clan) return;
  playerProfileData.clanCode = clan->code;
  playerProfileData.clanName = clan->name;
  playerProfileData.clanIconID = clan->iconID;
  // The role is optional on its own: a clan reported without one leaves clanRole as it was.
  if (clan->role) playerProfileData.clanRole = *clan->role;
}

// Common end of the Edit methods, which write the record first so that listeners receive it with
// the new value. It marks the challenge copy stale, not playerProfileDataCacheInvalid, which
// belongs to the statistics handlers.
void AccountModel::ProfileEdited() {
  challengePlayerProfileDataCacheInvalid = true;
  playerProfileDataEditedDelegate.Invoke(playerProfileData);
}

// Writes the record only. UpdateLocalPlayerProfileData fills the name from displayName again, so
// displayName has to hold the new name as well for it to last.
void AccountModel::EditPlayerName(const std::string& name) {
  playerProfileData.playerName = name;
  ProfileEdited();
}

void AccountModel::EditPlayerAvatar(const std::string& avatarID) {
  playerProfileData.avatarID = avatarID;
  ProfileEdited();
}

void AccountModel::EditPlayerAvatarIncrementCount(int count) {
  playerProfileData.avatarIncrementCount = count;
  ProfileEdited();
}

void AccountModel::EditPlayerAvatarFrame(const std::string& frameID) {
  playerProfileData.frameID = frameID;
  ProfileEdited();
}

void AccountModel::EditPlayerTitle(int titleID) {
  playerProfileData.playerTitle = titleID;
  ProfileEdited();
}

void AccountModel::EditProfileBackground(ProfileBackgroundType type, const std::string& id) {
  switch (type) {
    case ProfileBackgroundType::Raid: playerProfileData.raidProfileBackgroundID = id; break;
    case ProfileBackgroundType::Player: playerProfileData.playerProfileBackgroundID = id; break;
    default:
      ZVDebug::LogWarning("Profile background of unknown type " +
                          std::to_string(static_cast<int>(type)) + " not stored");
      break;
  }
  ProfileEdited();
}

// Takes a total, not a gain, so a repeated event does no harm. The pet and wildcard handlers work
// the same way, while those for tickets, crates and card levels add to the old value.
void AccountModel::RaidPlayerXPChangedHandler(double raidXP) {
  playerProfileData.raidTotalXP = raidXP;
  // Notes that the record changed since the last server copy. The flag is passed with the next
  // profile request and cleared once a usable answer is in.
  playerProfileDataCacheInvalid = true;
}

void AccountModel::RaidCardLevelUpHandler(int previousLevel, int newLevel) {
  // Only gains count: going from 3 to 5 adds 2, while 5 to 3 gives max(0, -2) and adds nothing.
  playerProfileData.raidTotalCardLevel += std::max(0, newLevel - previousLevel);
  // Counts a card as it leaves level 0: 0 to 1 raises the unique count, 1 to 2 does not.
  if (previousLevel == 0 && newLevel > 0) ++playerProfileData.raidUniqueSkillCount;
  playerProfileDataCacheInvalid = true;
}

void AccountModel::WildcardCurrencyChangedHandler(int total, int /*change*/) {
  playerProfileData.raidWildCardCount = total;
  playerProfileDataCacheInvalid = true;
}

void AccountModel::DailyRaidTicketsAddedHandler(int count) {
  // The count is what was just added, so events of 2 and 3 raise the total by 5.
  playerProfileData.raidTicketsCollected += count;
  playerProfileDataCacheInvalid = true;
}

void AccountModel::CraftingPowerChangedHandler() {
  // The event brings no figure, so the total is read from the player's currencies. Without a
  // player model the old figure stays, but the flag is still set.
  if (PlayerModel* player = PlayerModel::instance()) {
    playerProfileData.craftingShardsSpent = player->currencies().shardsSpentServer;
  }
  playerProfileDataCacheInvalid = true;
}

void AccountModel::TotalPetLevelsChangedHandler(int total) {
  playerProfileData.totalPetLevels = total;
  playerProfileDataCacheInvalid = true;
}

void AccountModel::SkillPointChangedHandler() {
  if (PlayerModel* player = PlayerModel::instance()) {
    playerProfileData.totalSkillPoints = player->currencies().skillPointsReceivedServer;
  }
  playerProfileDataCacheInvalid = true;
}

void AccountModel::ClanCrateUsedHandler() {
  // One event stands for one crate, so each has to be delivered exactly once.
  ++playerProfileData.clanCratesShared;
  playerProfileDataCacheInvalid = true;
}

void AccountModel::PrestigeHandler() {
  PrestigeModel* prestige = PrestigeModel::instance();
  if (!prestige) return;
  // This handler raises the stage but does not lower it: a record at 5000 stays there when the
  // model reports 4800 and moves when it reports 5200. The cast gives std::max two arguments of
  // the same type.
  playerProfileData.stageCount =
      std::max(playerProfileData.stageCount, static_cast<double>(prestige->maxPrestigeStageCount));
}

void AccountModel::PullPlayerProfileDataServerValues() {
  if (!IsPlayerRegistered()) return;
  ServerAPI::PlayerProfile(
      [this](const ServerResponse& response) { PlayerProfileCallBack(response); },
      playerProfileDataCacheInvalid, this);
}

// Replaces the whole record with the server's, lays the local values over it, clears the flag and
// tells the listeners last, so they see the merged record. A failed or empty answer returns before
// any of this and leaves record and flag alone.
void AccountModel::PlayerProfileCallBack(const ServerResponse& response) {
  if (!response.IsSuccess) {
    ZVDebug::LogError("Player profile server response unsuccessful.  Add error handling here.");
    return;
  }
  // Tested before the conversion, because an answer such as {} holds no values to put in place of
  // the current record.
  if (!response.data.is_object() || response.data.empty()) {
    ZVDebug::LogError("Player profile data was null or empty");
    return;
  }
  playerProfileData = response.data.get<ClanMember>();
  // The local values win for every field this side owns.
  UpdateLocalPlayerProfileData();
  playerProfileDataCacheInvalid = false;
  playerProfileDataServerValuesChangedDelegate.Invoke(playerProfileData);
}

// Exports the record as it stands and requests nothing from the server, so a caller who wants
// fresh values has to refresh the record first.
void AccountModel::ExportToDict(platform::Json& dict) {
  // Labels are looked up in English whatever language the player uses, so exports carry comparable
  // keys. Being JSON keys, they must also differ: two ids with the same English text would leave
  // only the later entry.
  auto english = [](const char* id) {
    return LocalizationModel::GetLocalizedString(id, Language::English);
  };
  const ClanMember& record = playerProfileData;
  const PlayerProfileSources& from = PlayerProfileSources::Get();
  platform::Json player = platform::Json::object();
  player[english("MAX_PRESTIGE_STAGE")] = Number(record.stageCount);
  player[english("ARTIFACTS_COLLECTED")] = std::to_string(record.artifactCount);
  // An unset source leaves its key out of the export instead of showing a made-up zero. The record
  // keeps shards spent, and the source turns them into the power shown.
  if (from.craftingPower) {
    player[english("CRAFTING_POWER")] = std::to_string(from.craftingPower(record.craftingShardsSpent));
  }
  player[english("PASSIVE_SKILLS_CURRENCY_PetSplashSkip")] = std::to_string(record.totalPetLevels);
  player[english("PASSIVE_SKILLS_CURRENCY_LessMonsters")] = std::to_string(record.totalSkillPoints);
  player[english("HELPER_MASTERIES")] = std::to_string(record.totalHelperWeapons);
  player[english("SCROLL_MASTERIES")] = std::to_string(record.totalScrolls);
  player[english("TOURNAMENTS_JOINED")] = std::to_string(record.totalTournamentsCount);
  // Label and value both depend on the record, so this key can differ between players. The
  // temporary string lives until the statement ends, which keeps c_str valid during the lookup.
  player[english(GetTournamentRankKey(&record).c_str())] = GetTournamentRankString(&record);
  player[english("GORAK_POINT")] = Number(record.gorakPoints);
  if (from.lifetimeRelics) {
    player[english("LIFETIME_RELICS")] = ZVTool::ShowDoubleInScientific(from.lifetimeRelics(), 3);
  }
  if (from.seasonalLifetimeRelics) {
    player[english("SEASONAL_RELICS")] =
        ZVTool::ShowDoubleInScientific(from.seasonalLifetimeRelics(), 3);
  }
  player[english("NECROBEAR_LEVEL")] = std::to_string(record.summonLevel);

  platform::Json raid = platform::Json::object();
  raid[english("RAID_PLAYER_LEVEL")] = std::to_string(record.raidPlayerLevel);
  raid[english("RAID_LEVEL_BASE_DAMAGE")] = Number(record.raidBaseDamage);
  raid[english("RAID_XP")] = Number(record.raidTotalXP);
  raid[english("RAID_ATTACK_COUNT")] = std::to_string(record.raidAttackCount);
  raid[english("RAID_TOTAL_CARD_LEVEL")] = std::to_string(record.raidTotalCardLevel);
  raid[english("RAID_UNIQUE_CARD_COUNT")] = std::to_string(record.raidUniqueSkillCount);
  raid[english("RAID_WILDCARD")] = std::to_string(record.raidWildCardCount);
  raid[english("RAID_TOTAL_TICKETS_COLLECTED")] = std::to_string(record.raidTicketsCollected);
  raid[english("RAID_HIGHEST_SOLO_RAID")] = std::to_string(record.soloRaidHighestCompletedWorldId);
  // Each group is assigned whole, so an older group of the same name in dict is replaced, not
  // merged; other keys of dict stay.
  dict["playerStats"] = player;
  dict["raidStats"] = raid;
}
