#include "localserver/storage/PlayerStore.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "localserver/storage/OpenDatabase.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/core/ServerCrypto.h"

namespace {

const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  ad_id TEXT NOT NULL,
  player_code TEXT NOT NULL,
  player_group TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL,
  country_code TEXT NOT NULL DEFAULT '',
  display_name TEXT NOT NULL DEFAULT '',
  prestige_count {int} NOT NULL DEFAULT 0,
  save_string TEXT NOT NULL DEFAULT '',
  last_sync TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS events (
  id {serial},
  player_id TEXT NOT NULL,
  source TEXT NOT NULL,
  events TEXT NOT NULL,
  received_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS crash_reports (
  id {serial},
  ad_id TEXT NOT NULL,
  traceback TEXT NOT NULL,
  received_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS uploaded_saves (
  id {serial},
  player_id TEXT NOT NULL,
  description TEXT NOT NULL,
  all_save TEXT NOT NULL,
  received_at TEXT NOT NULL
);
)sql";

// The steps from the first schema on: step i brings version i to i + 1, on either backend.
// Existing steps never change (their SQLite form is the text they were first written in); a new
// one goes at the end with kSchemaVersion raised. {words} mark where the dialects differ.
const char* const kSchemaSteps[] = {
    // 0 -> 1: the player's configuration flags.
    "ALTER TABLE players ADD COLUMN game_configuration TEXT NOT NULL DEFAULT '{}';",
    // 1 -> 2: the currency counters the server keeps per player, one row per counter.
    "CREATE TABLE IF NOT EXISTS player_currencies (player_id TEXT NOT NULL, name TEXT NOT NULL, "
    "amount {real} NOT NULL DEFAULT 0, PRIMARY KEY (player_id, name));",
    // 2 -> 3: accounts (e-mail and password, linked sign-in identities), their one-time links,
    // attempt counters, scheduled deletions and the tokens of deleted players.
    "ALTER TABLE players ADD COLUMN email TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN verifying_email TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN password_hash TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN apple_id TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN google_games_id TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN facebook_id TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN deletion_due {int} NOT NULL DEFAULT 0;"
    "CREATE UNIQUE INDEX players_email ON players (email) WHERE email <> '';"
    "CREATE INDEX players_verifying_email ON players (verifying_email) "
    "WHERE verifying_email <> '';"
    "CREATE UNIQUE INDEX players_apple_id ON players (apple_id) WHERE apple_id <> '';"
    "CREATE UNIQUE INDEX players_google_games_id ON players (google_games_id) "
    "WHERE google_games_id <> '';"
    "CREATE UNIQUE INDEX players_facebook_id ON players (facebook_id) WHERE facebook_id <> '';"
    "CREATE INDEX players_deletion_due ON players (deletion_due) WHERE deletion_due <> 0;"
    "CREATE TABLE account_links (token_hash TEXT PRIMARY KEY, kind TEXT NOT NULL, "
    "player_id TEXT NOT NULL, email TEXT NOT NULL, expires_at {int} NOT NULL);"
    "CREATE TABLE attempts (action TEXT NOT NULL, subject TEXT NOT NULL, "
    "window_start {int} NOT NULL, count {int} NOT NULL, PRIMARY KEY (action, subject));"
    "CREATE TABLE deleted_tokens (token_hash TEXT PRIMARY KEY, deleted_at {int} NOT NULL);",
    // 3 -> 4: the artifacts each player discovered, per collection ("artifact" or
    // "seasonal_artifact"); a salvaged one keeps its row at level 0.
    "CREATE TABLE IF NOT EXISTS player_artifacts (player_id TEXT NOT NULL, kind TEXT NOT NULL, "
    "artifact_id TEXT NOT NULL, level {real} NOT NULL DEFAULT 0, "
    "relics_spent {real} NOT NULL DEFAULT 0, enchantment_level {real} NOT NULL DEFAULT 0, "
    "disenchantment_date TEXT NOT NULL DEFAULT '', is_favourite {int} NOT NULL DEFAULT 0, "
    "discovered_order {int} NOT NULL DEFAULT 0, PRIMARY KEY (player_id, kind, artifact_id));",
    // 4 -> 5: the running stacks of each player's timed perks (when each ends) and the spells
    // each player has equipped (the JSON text of name -> slot).
    "CREATE TABLE player_perk_stacks (player_id TEXT NOT NULL, perk TEXT NOT NULL, "
    "ends_at {int} NOT NULL);"
    "CREATE INDEX player_perk_stacks_player ON player_perk_stacks (player_id, perk);"
    "CREATE TABLE player_spells (player_id TEXT PRIMARY KEY, spells TEXT NOT NULL);",
    // 5 -> 6: the hero weapons and the scroll copies the server has granted each player.
    "CREATE TABLE IF NOT EXISTS helper_weapons (player_id TEXT NOT NULL, helper_id TEXT NOT NULL, "
    "level {int} NOT NULL DEFAULT 0, PRIMARY KEY (player_id, helper_id));"
    "CREATE TABLE IF NOT EXISTS clan_scrolls (player_id TEXT NOT NULL, scroll_id TEXT NOT NULL, "
    "level {int} NOT NULL DEFAULT 0, PRIMARY KEY (player_id, scroll_id));",
    // 6 -> 7: prestige records: the highest stage each player reported, the highest stage a
    // prestige started from, the start stage and relic multiplier of the current run, the stage up
    // to which prestiges paid skill points, and when the last prestige ran.
    "CREATE TABLE player_prestige (player_id TEXT PRIMARY KEY, "
    "max_reported_stage {int} NOT NULL DEFAULT 0, max_prestige_stage {int} NOT NULL DEFAULT 0, "
    "start_stage {int} NOT NULL DEFAULT 1, additive_relic_multiplier {int} NOT NULL DEFAULT 0, "
    "skill_point_stage {int} NOT NULL DEFAULT 0, last_prestige TEXT NOT NULL DEFAULT '');",
    // 7 -> 8: the stage of the current run is believed only as far as the time since its last
    // accepted report allows, so each record keeps when that was. Reports before this step were
    // believed unbounded: they count no further than the player's prestiges, and the time starts
    // at the step.
    "ALTER TABLE player_prestige ADD COLUMN reported_at {real} NOT NULL DEFAULT 0;"
    "UPDATE player_prestige SET max_reported_stage = {least}(max_reported_stage, "
    "{greatest}(max_prestige_stage, start_stage)), "
    "reported_at = {now_unix};",
    // 8 -> 9: password sign-ins: each e-mail's failures in a row and when the last one was, and
    // the client addresses each e-mail was signed in from, with the last time.
    "CREATE TABLE sign_in_failures (email TEXT PRIMARY KEY, failures {int} NOT NULL, "
    "last_failure {int} NOT NULL);"
    "CREATE TABLE sign_in_addresses (email TEXT NOT NULL, address TEXT NOT NULL, "
    "last_success {int} NOT NULL, PRIMARY KEY (email, address));",
    // 9 -> 10: each player's skill tree as the server confirmed it (levels above 0), the build
    // loadouts kept on the server, and the build guide items whose reward was paid.
    "CREATE TABLE IF NOT EXISTS player_skill_tree (player_id TEXT NOT NULL, "
    "talent TEXT NOT NULL, level {int} NOT NULL, PRIMARY KEY (player_id, talent));"
    "CREATE TABLE IF NOT EXISTS player_skill_tree_loadouts (player_id TEXT NOT NULL, "
    "loadout_id {int} NOT NULL, name TEXT NOT NULL DEFAULT '', "
    "skills TEXT NOT NULL DEFAULT '[]', PRIMARY KEY (player_id, loadout_id));"
    "CREATE TABLE IF NOT EXISTS player_build_guide (player_id TEXT NOT NULL, "
    "guide TEXT NOT NULL, category TEXT NOT NULL, item TEXT NOT NULL, "
    "PRIMARY KEY (player_id, guide, category, item));",
    // 10 -> 11: each player's fairies of the day with the diamond bonus step, and the last tier
    // claimed of each ad chest until its reset.
    "CREATE TABLE IF NOT EXISTS player_fairies (player_id TEXT PRIMARY KEY, "
    "day TEXT NOT NULL DEFAULT '', fat_fairies {int} NOT NULL DEFAULT 0, "
    "diamond_fairies {int} NOT NULL DEFAULT 0, equipment_fairies {int} NOT NULL DEFAULT 0, "
    "diamond_index {int} NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS player_ad_chests (player_id TEXT NOT NULL, "
    "chest_type TEXT NOT NULL, claimed_tier {int} NOT NULL DEFAULT 0, "
    "reset_at {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (player_id, chest_type));",
    // 11 -> 12: equipment: each player's items by the server's slot number, the looks ever
    // owned, the completed sets, and one row of counters (the next slot number, the stage the
    // drop ladder is paid up to, the drops collected, the farm count of the day and the farm stages
    // handed out, the looks
    // shown).
    "CREATE TABLE IF NOT EXISTS player_equipment (player_id TEXT NOT NULL, "
    "slot {int} NOT NULL, "
    "equipment_id TEXT NOT NULL, level {real} NOT NULL DEFAULT 0, "
    "is_equipped {int} NOT NULL DEFAULT 0, is_locked {int} NOT NULL DEFAULT 0, "
    "bonuses TEXT NOT NULL DEFAULT '{}', PRIMARY KEY (player_id, slot));"
    "CREATE TABLE IF NOT EXISTS player_equipment_looks (player_id TEXT NOT NULL, "
    "equipment_id TEXT NOT NULL, "
    "owned_order {int} NOT NULL DEFAULT 0, PRIMARY KEY (player_id, equipment_id));"
    "CREATE TABLE IF NOT EXISTS player_equipment_sets (player_id TEXT NOT NULL, "
    "set_id TEXT NOT NULL, "
    "completed_at TEXT NOT NULL, PRIMARY KEY (player_id, set_id));"
    "CREATE TABLE IF NOT EXISTS player_equipment_state (player_id TEXT PRIMARY KEY, "
    "next_slot {int} NOT NULL DEFAULT 1, max_stage {int} NOT NULL DEFAULT 0, "
    "total_collected {int} NOT NULL DEFAULT 0, farm_day TEXT NOT NULL DEFAULT '', "
    "farmed_today {int} NOT NULL DEFAULT 0, drop_stages TEXT NOT NULL DEFAULT '[]', "
    "player_looks TEXT NOT NULL DEFAULT '{}');",
    // 12 -> 13: each player's pet experience, and the egg periods, ad eggs taken on a UTC day and
    // pet quests the server keeps for the player.
    "CREATE TABLE IF NOT EXISTS player_pets (player_id TEXT NOT NULL, pet_id TEXT NOT NULL, "
    "xp {int} NOT NULL DEFAULT 0, PRIMARY KEY (player_id, pet_id));"
    "CREATE TABLE IF NOT EXISTS player_pet_state (player_id TEXT PRIMARY KEY, "
    "egg_start {real} NOT NULL DEFAULT 0, seasonal_egg_start {real} NOT NULL DEFAULT 0, "
    "ad_day {int} NOT NULL DEFAULT 0, ad_taken {int} NOT NULL DEFAULT 0, "
    "quests TEXT NOT NULL DEFAULT '{}');",
    // 13 -> 14: each player's salt of the server's draws; players from before keep 0 (their id
    // stands in).
    "ALTER TABLE players ADD COLUMN draw_salt {int} NOT NULL DEFAULT 0;",
    // 14 -> 15: telemetry and messaging: one row per data-warehouse record (a record's id, or
    // its unique key, once per player), the unique keys a player produced, the rating paid once
    // per account, the inbox's records (news for all, clan posts for a clan), what each player
    // collected and the poll answers given.
    "CREATE TABLE IF NOT EXISTS dw_records (player_id TEXT NOT NULL, "
    "record_id TEXT NOT NULL, event_name TEXT NOT NULL, record_time TEXT NOT NULL, "
    "received_at TEXT NOT NULL, PRIMARY KEY (player_id, record_id));"
    "CREATE TABLE IF NOT EXISTS dw_unique_keys (player_id TEXT NOT NULL, "
    "unique_key TEXT NOT NULL, PRIMARY KEY (player_id, unique_key));"
    "CREATE TABLE IF NOT EXISTS player_ratings (player_id TEXT PRIMARY KEY, "
    "rating {int} NOT NULL, diamonds {int} NOT NULL, rated_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS announcements (announcement_id TEXT PRIMARY KEY, "
    "category TEXT NOT NULL, clan_id TEXT NOT NULL DEFAULT '', record TEXT NOT NULL, "
    "reward_diamonds {int} NOT NULL DEFAULT 0, posted_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS announcement_collects (player_id TEXT NOT NULL, "
    "announcement_id TEXT NOT NULL, collected_at TEXT NOT NULL, "
    "PRIMARY KEY (player_id, announcement_id));"
    "CREATE TABLE IF NOT EXISTS poll_answers (announcement_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, question_id TEXT NOT NULL, answer TEXT NOT NULL, "
    "PRIMARY KEY (announcement_id, player_id, question_id, answer));"
    "CREATE TABLE IF NOT EXISTS crash_hashes (message_hash TEXT PRIMARY KEY, "
    "reports {int} NOT NULL DEFAULT 1);",
    // 15 -> 16: clans shared between players: the clans, who is in which with what role, the
    // chat lines, and per player the check-in, the shared crates, the stickers granted, the
    // loyalty tickets and the last removal.
    "CREATE TABLE IF NOT EXISTS clans (clan_code TEXT PRIMARY KEY, name TEXT NOT NULL, "
    "name_key TEXT NOT NULL UNIQUE, description TEXT NOT NULL DEFAULT '', "
    "clan_icon {int} NOT NULL DEFAULT 1, country_code TEXT NOT NULL DEFAULT '', "
    "is_private {int} NOT NULL DEFAULT 0, password TEXT NOT NULL DEFAULT '', "
    "min_stage {int} NOT NULL DEFAULT 0, min_raid_level {int} NOT NULL DEFAULT 0, "
    "auto_kick_days {real} NOT NULL DEFAULT 0, auto_raid {int} NOT NULL DEFAULT 1, "
    "tags TEXT NOT NULL DEFAULT '[]', name_update_at {int} NOT NULL DEFAULT 0, "
    "next_message_id {int} NOT NULL DEFAULT 1, created_at {int} NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS clan_members (player_id TEXT PRIMARY KEY, "
    "clan_code TEXT NOT NULL, role {int} NOT NULL DEFAULT 0, joined_at {int} NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS clan_members_clan ON clan_members (clan_code);"
    "CREATE TABLE IF NOT EXISTS clan_messages (clan_code TEXT NOT NULL, id {int} NOT NULL, "
    "message_type TEXT NOT NULL, message TEXT NOT NULL DEFAULT '', "
    "player_from TEXT NOT NULL DEFAULT '', name TEXT NOT NULL DEFAULT '', "
    "role {int} NOT NULL DEFAULT 0, sent_at TEXT NOT NULL DEFAULT '', "
    "PRIMARY KEY (clan_code, id));"
    "CREATE TABLE IF NOT EXISTS player_clan_state (player_id TEXT PRIMARY KEY, "
    "check_in_at {int} NOT NULL DEFAULT 0, crate_received {int} NOT NULL DEFAULT 0, "
    "crate_spent {int} NOT NULL DEFAULT 0, crate_names TEXT NOT NULL DEFAULT '[]', "
    "crates_shared {int} NOT NULL DEFAULT 0, stickers TEXT NOT NULL DEFAULT '[]', "
    "loyalty_tickets {int} NOT NULL DEFAULT 0, kicked_from TEXT NOT NULL DEFAULT '', "
    "kicked_at {int} NOT NULL DEFAULT 0);",
    // 16 -> 17: the shop: VIP points, spending and the device's purchase copies per player, the
    // buy counts of shop products by period, and every validated store transaction with the
    // reply its first validation gave.
    "CREATE TABLE IF NOT EXISTS player_shop (player_id TEXT PRIMARY KEY, "
    "vip_points {int} NOT NULL DEFAULT 0, usd_spent {real} NOT NULL DEFAULT 0, "
    "purchase_count {int} NOT NULL DEFAULT 0, popups_seen TEXT NOT NULL DEFAULT '[]', "
    "iap_save TEXT NOT NULL DEFAULT '{}', selections TEXT NOT NULL DEFAULT '{}', "
    "bundle_reset {int} NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS player_shop_buys (player_id TEXT NOT NULL, "
    "product TEXT NOT NULL, period TEXT NOT NULL DEFAULT '', count {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (player_id, product));"
    "CREATE TABLE IF NOT EXISTS store_receipts (transaction_id TEXT PRIMARY KEY, "
    "player_id TEXT NOT NULL, product TEXT NOT NULL, reply TEXT NOT NULL DEFAULT '{}');",
    // 17 -> 18: each player's goals: the device counters the server accepted, the day's and the
    // milestone's starting counts, the daily tasks paid today, the login streak, the milestone
    // reached with those collected and its advanced start; and the achievement tiers accepted.
    "CREATE TABLE IF NOT EXISTS player_achievements (player_id TEXT PRIMARY KEY, "
    "counters TEXT NOT NULL DEFAULT '{}', counters_at {real} NOT NULL DEFAULT 0, "
    "day TEXT NOT NULL DEFAULT '', day_base TEXT NOT NULL DEFAULT '{}', "
    "day_collected TEXT NOT NULL DEFAULT '[]', login_days {int} NOT NULL DEFAULT 0, "
    "login_last TEXT NOT NULL DEFAULT '', milestone_index {int} NOT NULL DEFAULT 1, "
    "milestone_base TEXT NOT NULL DEFAULT '{}', milestones_done TEXT NOT NULL DEFAULT '[]', "
    "advanced_start {int} NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS player_achievement_tiers (player_id TEXT NOT NULL, "
    "type TEXT NOT NULL, tier {int} NOT NULL DEFAULT 0, PRIMARY KEY (player_id, type));",
    // 18 -> 19: each player's looks (avatar with its count, frame, title, the two
    // backgrounds), the cosmetics the server granted by kind, and the cheater reports, one per
    // reporter and reported player.
    "CREATE TABLE IF NOT EXISTS player_looks (player_id TEXT PRIMARY KEY, "
    "avatar TEXT NOT NULL DEFAULT 'Avatar1', avatar_achievement {int} NOT NULL DEFAULT 0, "
    "frame TEXT NOT NULL DEFAULT '', title {int} NOT NULL DEFAULT 0, "
    "player_background TEXT NOT NULL DEFAULT '', raid_background TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS player_cosmetics (player_id TEXT NOT NULL, kind TEXT NOT NULL, "
    "item_id TEXT NOT NULL, granted_at {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (player_id, kind, item_id));"
    "CREATE TABLE IF NOT EXISTS cheater_reports (reporter_id TEXT NOT NULL, "
    "reported_code TEXT NOT NULL, reported_at {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (reporter_id, reported_code));",
    // 19 -> 20: the Gorak tome: each player's cards (copies received and spent, level), the
    // summon count and level with the last banner and the souls of the UTC day, and the
    // committed research levels.
    "CREATE TABLE IF NOT EXISTS player_gorak_cards (player_id TEXT NOT NULL, "
    "gorak_id TEXT NOT NULL, received {int} NOT NULL DEFAULT 0, spent {int} NOT NULL DEFAULT 0, "
    "level {int} NOT NULL DEFAULT 0, PRIMARY KEY (player_id, gorak_id));"
    "CREATE TABLE IF NOT EXISTS player_tome (player_id TEXT PRIMARY KEY, "
    "num_summons {int} NOT NULL DEFAULT 0, summon_level {int} NOT NULL DEFAULT 1, "
    "last_banner TEXT NOT NULL DEFAULT '', souls_day TEXT NOT NULL DEFAULT '', "
    "souls_today {int} NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS player_research_tree (player_id TEXT NOT NULL, "
    "research_id {int} NOT NULL, level {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (player_id, research_id));",
    // 20 -> 21: tournaments shared between players: each scheduled tournament met so far, every
    // player's seat with its bracket, accepted stage, honour, retirement and payment, the honour
    // each player has earned, and the challenge tournaments' entries.
    "CREATE TABLE IF NOT EXISTS tournaments (tournament_id TEXT PRIMARY KEY, "
    "start_at {int} NOT NULL, end_at {int} NOT NULL, rewards_expire_at {int} NOT NULL, "
    "bonus_type TEXT NOT NULL DEFAULT 'None', bonus_amount {real} NOT NULL DEFAULT 0, "
    "prize_type TEXT NOT NULL DEFAULT 'None', is_super {int} NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS tournament_seats (tournament_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, bracket {int} NOT NULL DEFAULT 1, prize_id {int} NOT NULL DEFAULT 1, "
    "stage {int} NOT NULL DEFAULT 1, glory {int} NOT NULL DEFAULT 0, "
    "reached_at {int} NOT NULL DEFAULT 0, joined_at {int} NOT NULL DEFAULT 0, "
    "retired {int} NOT NULL DEFAULT 0, claimed {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (tournament_id, player_id));"
    "CREATE INDEX IF NOT EXISTS tournament_seats_bracket ON tournament_seats "
    "(tournament_id, bracket);"
    "CREATE INDEX IF NOT EXISTS tournament_seats_player ON tournament_seats (player_id);"
    "CREATE TABLE IF NOT EXISTS player_tournament (player_id TEXT PRIMARY KEY, "
    "glory {int} NOT NULL DEFAULT 0);"
    // Challenge tournaments: each main player's entry, with the run's own player, its bucket,
    // accepted stage and whether the main player was paid.
    "CREATE TABLE IF NOT EXISTS challenge_entries (tournament_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, challenge_player_id TEXT NOT NULL, bucket {int} NOT NULL DEFAULT 1, "
    "stage {int} NOT NULL DEFAULT 1, reached_at {int} NOT NULL DEFAULT 0, "
    "joined_at {int} NOT NULL DEFAULT 0, claimed {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (tournament_id, player_id));"
    "CREATE INDEX IF NOT EXISTS challenge_entries_run ON challenge_entries "
    "(challenge_player_id);",
    // 21 -> 22: clan raids: each clan's raid (its level, state, lords with their health, its
    // week's starts and the tickets it spent), each player's attacks and damage in a raid with
    // whether its prize was paid, and each player's raid experience and card levels.
    "CREATE TABLE IF NOT EXISTS clan_raids (clan_code TEXT PRIMARY KEY, raid_id {int} NOT NULL, "
    "tier {int} NOT NULL, level {int} NOT NULL, state TEXT NOT NULL, lords TEXT NOT NULL DEFAULT '{}', "
    "created_at {int} NOT NULL DEFAULT 0, week TEXT NOT NULL DEFAULT '', "
    "week_starts {int} NOT NULL DEFAULT 0, tickets_spent {int} NOT NULL DEFAULT 0, "
    "highest TEXT NOT NULL DEFAULT '', previous_raid_id {int} NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS raid_players (raid_id {int} NOT NULL, player_id TEXT NOT NULL, "
    "attacks_used {int} NOT NULL DEFAULT 0, reset_at {int} NOT NULL DEFAULT 0, "
    "used_cards TEXT NOT NULL DEFAULT '[]', damage {real} NOT NULL DEFAULT 0, "
    "paid {int} NOT NULL DEFAULT 0, PRIMARY KEY (raid_id, player_id));"
    "CREATE TABLE IF NOT EXISTS raid_player_cards (player_id TEXT PRIMARY KEY, "
    "xp {real} NOT NULL DEFAULT 0, cards TEXT NOT NULL DEFAULT '{}');",
    // 22 -> 23: raid cards: each card's level and the copies received and spent (the levels
    // kept in raid_player_cards before are read over once), and the card research tree.
    "CREATE TABLE IF NOT EXISTS raid_cards (player_id TEXT NOT NULL, skill_name TEXT NOT NULL, "
    "level {int} NOT NULL DEFAULT 0, received {int} NOT NULL DEFAULT 0, "
    "spent {int} NOT NULL DEFAULT 0, PRIMARY KEY (player_id, skill_name));"
    "CREATE TABLE IF NOT EXISTS raid_card_research (player_id TEXT NOT NULL, "
    "research_id {int} NOT NULL, level {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (player_id, research_id));",
    // 23 -> 24: seasons, scheduled bonus events and minigames on the server's calendar; each
    // player's season score with its final rank and whether its prize was paid; a line per
    // prestige (its stage, the run's start, the best stage before it and the clan the player was
    // in), which the events and races count from; the quests minigame's rungs paid and shop buys.
    "CREATE TABLE IF NOT EXISTS seasons (season_id {int} PRIMARY KEY, start_at {int} NOT NULL, "
    "end_at {int} NOT NULL, settled {int} NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS season_scores (season_id {int} NOT NULL, player_id TEXT NOT NULL, "
    "stage {int} NOT NULL DEFAULT 0, reached_at {real} NOT NULL DEFAULT 0, "
    "final_rank {int} NOT NULL DEFAULT 0, reward TEXT NOT NULL DEFAULT '', "
    "paid {int} NOT NULL DEFAULT 0, PRIMARY KEY (season_id, player_id));"
    "CREATE TABLE IF NOT EXISTS scheduled_events (event_id TEXT PRIMARY KEY, "
    "event_type TEXT NOT NULL, preview_at {int} NOT NULL, start_at {int} NOT NULL, "
    "end_at {int} NOT NULL, limit_free {int} NOT NULL DEFAULT -1, "
    "limit_paid {int} NOT NULL DEFAULT -1, limit_vip {int} NOT NULL DEFAULT -1, "
    "bonuses TEXT NOT NULL DEFAULT '{}');"
    "CREATE TABLE IF NOT EXISTS minigames (minigame_id TEXT PRIMARY KEY, "
    "minigame_type TEXT NOT NULL, preview_at {int} NOT NULL, start_at {int} NOT NULL, "
    "end_at {int} NOT NULL, review_at {int} NOT NULL);"
    "CREATE TABLE IF NOT EXISTS player_prestige_log (player_id TEXT NOT NULL, "
    "prestiged_at {real} NOT NULL, stage {int} NOT NULL, max_prestige_stage {int} NOT NULL, "
    "run_start_stage {int} NOT NULL DEFAULT 1, previous_max_stage {int} NOT NULL DEFAULT 0, "
    "clan_code TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS player_prestige_log_player ON player_prestige_log "
    "(player_id, prestiged_at);"
    "CREATE TABLE IF NOT EXISTS minigame_quest_rungs (minigame_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, quest_id TEXT NOT NULL, rung {int} NOT NULL, "
    "PRIMARY KEY (minigame_id, player_id, quest_id, rung));"
    "CREATE TABLE IF NOT EXISTS minigame_quest_progress (minigame_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, quest_id TEXT NOT NULL, progress {real} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (minigame_id, player_id, quest_id));"
    "CREATE TABLE IF NOT EXISTS minigame_purchases (minigame_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, item_id TEXT NOT NULL, bought {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (minigame_id, player_id, item_id));",
    // 24 -> 25: holiday events: each event met or started (its type, times and whether its
    // result was reckoned), each player's currency, pass and prestige credits in an event, the
    // tiers and tracks claimed, each player's result in a finished event, and the badges won.
    "CREATE TABLE IF NOT EXISTS holiday_events (event_id TEXT PRIMARY KEY, "
    "event_type TEXT NOT NULL, start_at {int} NOT NULL, end_at {int} NOT NULL, "
    "collect_end_at {int} NOT NULL, finalized {int} NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS holiday_players (event_id TEXT NOT NULL, player_id TEXT NOT NULL, "
    "currency {int} NOT NULL DEFAULT 0, pass_type {int} NOT NULL DEFAULT 0, "
    "credit_day TEXT NOT NULL DEFAULT '', credits_today {int} NOT NULL DEFAULT 0, "
    "credited_prestige {int} NOT NULL DEFAULT 0, PRIMARY KEY (event_id, player_id));"
    "CREATE TABLE IF NOT EXISTS holiday_claims (event_id TEXT NOT NULL, player_id TEXT NOT NULL, "
    "track TEXT NOT NULL, tier {int} NOT NULL, kind TEXT NOT NULL, "
    "PRIMARY KEY (event_id, player_id, track, tier, kind));"
    "CREATE TABLE IF NOT EXISTS holiday_results (event_id TEXT NOT NULL, player_id TEXT NOT NULL, "
    "percentile {real} NOT NULL, currency {int} NOT NULL, position {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (event_id, player_id));"
    "CREATE TABLE IF NOT EXISTS season_badges (player_id TEXT NOT NULL, event_id TEXT NOT NULL, "
    "badge_id {int} NOT NULL, acquired_at TEXT NOT NULL, PRIMARY KEY (player_id, event_id));"
    // Alchemy events: the ingredients held, the recipes found (lower ingredient first), the
    // mixes made and the achievement tiers collected.
    "CREATE TABLE IF NOT EXISTS alchemy_ingredients (event_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, ingredient {int} NOT NULL, count {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (event_id, player_id, ingredient));"
    "CREATE TABLE IF NOT EXISTS alchemy_recipes (event_id TEXT NOT NULL, player_id TEXT NOT NULL, "
    "first_ingredient {int} NOT NULL, second_ingredient {int} NOT NULL, "
    "PRIMARY KEY (event_id, player_id, first_ingredient, second_ingredient));"
    "CREATE TABLE IF NOT EXISTS alchemy_players (event_id TEXT NOT NULL, player_id TEXT NOT NULL, "
    "crafts {int} NOT NULL DEFAULT 0, ingredient_tiers {int} NOT NULL DEFAULT 0, "
    "recipe_tiers {int} NOT NULL DEFAULT 0, craft_tiers {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (event_id, player_id));"
    // Bomb boards: each player's board number, the contents of the board in play (drawn by the
    // server), its opened tiles, the board the last open ended, and the boards drawn so far.
    "CREATE TABLE IF NOT EXISTS bomb_boards (event_id TEXT NOT NULL, player_id TEXT NOT NULL, "
    "board_number {int} NOT NULL DEFAULT 0, contents TEXT NOT NULL DEFAULT '', "
    "opened TEXT NOT NULL DEFAULT '', previous TEXT NOT NULL DEFAULT '', "
    "draws {int} NOT NULL DEFAULT 0, PRIMARY KEY (event_id, player_id));",
    // 25 -> 26: dungeon quests: each player's dungeon per event (PlayerStoreDungeonQuest.cpp).
    "CREATE TABLE IF NOT EXISTS dungeon_quest_players (event_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, highest_floor {int} NOT NULL DEFAULT 0, "
    "torches_spent {int} NOT NULL DEFAULT 0, keys TEXT NOT NULL DEFAULT '{}', "
    "states TEXT NOT NULL DEFAULT '{}', completion_paid {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (event_id, player_id));",
    // 26 -> 27: the master tier's seasons: each season once reckoned, the best level each clan
    // completed in it, and the ranks the reckoning gave.
    "CREATE TABLE IF NOT EXISTS raid_master_seasons (season {int} PRIMARY KEY, "
    "reckoned_at {int} NOT NULL);"
    "CREATE TABLE IF NOT EXISTS raid_master_progress (season {int} NOT NULL, "
    "clan_code TEXT NOT NULL, level {int} NOT NULL, reached_at {int} NOT NULL, "
    "PRIMARY KEY (season, clan_code));"
    "CREATE TABLE IF NOT EXISTS raid_master_results (season {int} NOT NULL, "
    "clan_code TEXT NOT NULL, clan_rank {int} NOT NULL, level {int} NOT NULL, "
    "PRIMARY KEY (season, clan_code));",
    // 27 -> 28: each clan raid attack in the order the server took it: who made it, the share
    // text the attacker's summary wrote, and the damage it dealt per lord of the raid and part.
    "CREATE TABLE IF NOT EXISTS raid_attack_logs (raid_id {int} NOT NULL, "
    "attack_number {int} NOT NULL, player_id TEXT NOT NULL, share TEXT NOT NULL DEFAULT '', "
    "damage TEXT NOT NULL DEFAULT '{}', made_at {int} NOT NULL DEFAULT 0, "
    "PRIMARY KEY (raid_id, attack_number));",
    // 28 -> 29: the global raid of a holiday event: its shared boss (phase, health left and in
    // all), each player's attacks, cooldown, damage and feed spacing, the phase rewards
    // collected, and the lines of the activity feed.
    "CREATE TABLE IF NOT EXISTS global_raids (event_id TEXT PRIMARY KEY, "
    "phase {int} NOT NULL DEFAULT 0, current_hp {int} NOT NULL, total_hp {int} NOT NULL, "
    "feed_seq {int} NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS global_raid_players (event_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, attacks_used {int} NOT NULL DEFAULT 0, "
    "reset_at {int} NOT NULL DEFAULT 0, next_attack_at {int} NOT NULL DEFAULT 0, "
    "damage {int} NOT NULL DEFAULT 0, attacked {int} NOT NULL DEFAULT 0, "
    "feed_after {int} NOT NULL DEFAULT 0, PRIMARY KEY (event_id, player_id));"
    "CREATE TABLE IF NOT EXISTS global_raid_claims (event_id TEXT NOT NULL, "
    "player_id TEXT NOT NULL, phase {int} NOT NULL, PRIMARY KEY (event_id, player_id, phase));"
    "CREATE TABLE IF NOT EXISTS global_raid_feed (event_id TEXT NOT NULL, seq {int} NOT NULL, "
    "player_name TEXT NOT NULL, clan_name TEXT NOT NULL, damage {int} NOT NULL, "
    "title {int} NOT NULL DEFAULT 0, avatar TEXT NOT NULL DEFAULT '', "
    "PRIMARY KEY (event_id, seq));",
    // 29 -> 30: the solo raid tower: each player's tower of the current period (world, floors
    // cleared, ranked time and the floors in play as one document) and the floor rewards paid,
    // one row each, so a retried request never pays twice.
    "CREATE TABLE IF NOT EXISTS solo_raid_players (player_id TEXT PRIMARY KEY, "
    "universe_id {int} NOT NULL DEFAULT 0, world_id {int} NOT NULL DEFAULT 1, "
    "max_world_id {int} NOT NULL DEFAULT 0, floors_completed {int} NOT NULL DEFAULT 0, "
    "completion_seconds {int} NOT NULL DEFAULT 0, state TEXT NOT NULL DEFAULT '{}');"
    "CREATE INDEX IF NOT EXISTS solo_raid_players_universe ON solo_raid_players (universe_id);"
    "CREATE TABLE IF NOT EXISTS solo_raid_rewards (player_id TEXT NOT NULL, "
    "universe_id {int} NOT NULL, world_id {int} NOT NULL, floor_id {int} NOT NULL, "
    "day TEXT NOT NULL, PRIMARY KEY (player_id, universe_id, world_id, floor_id, day));",
    // 30 -> 31: the raid tickets each player gave to the clan in the raid week last given in
    // (whole weeks since the epoch), for the member lists' weekly counts.
    "ALTER TABLE player_clan_state ADD COLUMN weekly_tickets {int} NOT NULL DEFAULT 0;"
    "ALTER TABLE player_clan_state ADD COLUMN weekly_tickets_week {int} NOT NULL DEFAULT 0;",
    // 31 -> 32: the stage a tournament seat started from, which bounds its reports by the time
    // since the join (a seat taken before has the lowest).
    "ALTER TABLE tournament_seats ADD COLUMN start_stage {int} NOT NULL DEFAULT 1;",
};
// The steps whose forms differ by more than words, by the version they start from.
constexpr int64_t kSharedGenerationStep = 32;
constexpr int64_t kPlayerGenerationStep = 33;
constexpr int64_t kUnreadTablesStep = 34;
static_assert(std::size(kSchemaSteps) + 3 == PlayerStore::kSchemaVersion);

// The schedules every player reads alike, kept by each server between requests (see
// StoreDatabase::ShareReads). A table joins the list only with a step of its own triggers.
const char* const kSharedScheduleTables[] = {"tournaments",    "seasons",
                                             "scheduled_events", "minigames",
                                             "holiday_events", "raid_master_seasons"};
constexpr const char* kSharedGenerationRead =
    "SELECT generation FROM shared_generation WHERE id = 1";

// 32 -> 33: the one number every change of a shared schedule's rows raises, in the change's own
// transaction, whoever makes it (a server, a settlement, an operator by hand): a server reads it
// with a request's reads and keeps its copies of the schedules only while it stays the same.
std::string SharedGenerationStep(SqlDialect dialect) {
  const bool sqlite = dialect == SqlDialect::Sqlite;
  std::string step = sqlite ? "CREATE TABLE IF NOT EXISTS shared_generation ("
                              "id INTEGER PRIMARY KEY, generation INTEGER NOT NULL);"
                            : "CREATE TABLE IF NOT EXISTS shared_generation ("
                              "id BIGINT PRIMARY KEY, generation BIGINT NOT NULL);";
  step += "INSERT INTO shared_generation (id, generation) SELECT 1, 0 "
          "WHERE NOT EXISTS (SELECT 1 FROM shared_generation);";
  if (!sqlite) {
    step += "CREATE OR REPLACE FUNCTION raise_shared_generation() RETURNS trigger "
            "LANGUAGE plpgsql AS $$BEGIN UPDATE shared_generation SET generation = generation + 1 "
            "WHERE id = 1; RETURN NULL; END$$;";
  }
  for (const char* name : {"tournaments", "seasons", "scheduled_events", "minigames",
                           "holiday_events", "raid_master_seasons"}) {
    const std::string table = name;
    if (!sqlite) {
      step += "CREATE TRIGGER " + table + "_shared AFTER INSERT OR UPDATE OR DELETE ON " + table +
              " FOR EACH ROW EXECUTE FUNCTION raise_shared_generation();";
      step += "CREATE TRIGGER " + table + "_shared_truncate AFTER TRUNCATE ON " + table +
              " FOR EACH STATEMENT EXECUTE FUNCTION raise_shared_generation();";
      continue;
    }
    for (const char* change : {"INSERT", "UPDATE", "DELETE"}) {
      step += "CREATE TRIGGER IF NOT EXISTS " + table + "_" + change + "_shared AFTER " + change +
              " ON " + table +
              " BEGIN UPDATE shared_generation SET generation = generation + 1 WHERE id = 1; END;";
    }
  }
  return step;
}

// Every table whose rows each belong to the player their `player_id` names. A change of the
// player's rows in any of them raises the player's generation, which each server's copies of the
// player's reads are kept under (see StoreDatabase::CachePlayerReads). The first
// kTablesOfPlayerGenerationStep got their triggers with that step; a table made later gets them
// in its own step (PlayerGenerationTriggers) and joins the list at the end.
const char* const kPlayerTables[] = {
    "account_links", "alchemy_ingredients", "alchemy_players", "alchemy_recipes",
    "announcement_collects", "bomb_boards", "challenge_entries", "clan_members", "clan_scrolls",
    "dungeon_quest_players", "dw_records", "dw_unique_keys", "events", "global_raid_claims",
    "global_raid_players", "helper_weapons", "holiday_claims", "holiday_players",
    "holiday_results", "minigame_purchases", "minigame_quest_progress", "minigame_quest_rungs",
    "player_achievement_tiers", "player_achievements", "player_ad_chests", "player_artifacts",
    "player_build_guide", "player_clan_state", "player_cosmetics", "player_currencies",
    "player_equipment", "player_equipment_looks", "player_equipment_sets",
    "player_equipment_state", "player_fairies", "player_gorak_cards", "player_looks",
    "player_perk_stacks", "player_pet_state", "player_pets", "player_prestige",
    "player_prestige_log", "player_ratings", "player_research_tree", "player_shop",
    "player_shop_buys", "player_skill_tree", "player_skill_tree_loadouts", "player_spells",
    "player_tome", "player_tournament", "players", "poll_answers", "raid_attack_logs",
    "raid_card_research", "raid_cards", "raid_player_cards", "raid_players", "season_badges",
    "season_scores", "solo_raid_players", "solo_raid_rewards", "store_receipts",
    "tournament_seats", "uploaded_saves"};
constexpr size_t kTablesOfPlayerGenerationStep = 65;
static_assert(std::size(kPlayerTables) >= kTablesOfPlayerGenerationStep);

constexpr const char* kPlayerGenerationRead =
    "SELECT generation FROM player_generations WHERE player_id = ?1";

// Tables of players' rows that the server only writes (and removes with the account): no
// request reads them back, so what a server keeps of a player never comes from them, and their
// writes raise no generation. Each save uploaded and each report of events threw away the
// player's kept reads on every server.
const char* const kUnreadPlayerTables[] = {"events", "uploaded_saves"};

bool Unread(std::string_view table) {
  return std::find(std::begin(kUnreadPlayerTables), std::end(kUnreadPlayerTables), table) !=
         std::end(kUnreadPlayerTables);
}

// The triggers that raise the generation of the player of each row `table` inserts, changes
// (of both players, when the row moves) or removes, in the statement's own transaction.
std::string PlayerGenerationTriggers(SqlDialect dialect, const std::string& table) {
  if (dialect == SqlDialect::PostgreSQL) {
    return "CREATE TRIGGER " + table + "_player_generation AFTER INSERT OR UPDATE OR DELETE ON " +
           table + " FOR EACH ROW EXECUTE FUNCTION raise_player_generation();" +
           "CREATE TRIGGER " + table + "_player_generation_truncate AFTER TRUNCATE ON " + table +
           " FOR EACH STATEMENT EXECUTE FUNCTION raise_every_player_generation();";
  }
  auto raise = [](const char* row, const char* when) {
    return std::string("INSERT INTO player_generations (player_id, generation) SELECT ") + row +
           ".player_id, 1 WHERE " + when +
           " ON CONFLICT (player_id) DO UPDATE SET generation = generation + 1;";
  };
  return "CREATE TRIGGER IF NOT EXISTS " + table + "_insert_player_generation AFTER INSERT ON " +
         table + " BEGIN " + raise("NEW", "1") + " END;" + "CREATE TRIGGER IF NOT EXISTS " +
         table + "_update_player_generation AFTER UPDATE ON " + table + " BEGIN " +
         raise("OLD", "1") + raise("NEW", "NEW.player_id IS NOT OLD.player_id") + " END;" +
         "CREATE TRIGGER IF NOT EXISTS " + table + "_delete_player_generation AFTER DELETE ON " +
         table + " BEGIN " + raise("OLD", "1") + " END;";
}

// 33 -> 34: each player's generation, raised by every change of the player's rows.
std::string PlayerGenerationStep(SqlDialect dialect) {
  const bool sqlite = dialect == SqlDialect::Sqlite;
  std::string step = sqlite ? "CREATE TABLE IF NOT EXISTS player_generations ("
                              "player_id TEXT PRIMARY KEY, generation INTEGER NOT NULL);"
                            : "CREATE TABLE IF NOT EXISTS player_generations ("
                              "player_id TEXT PRIMARY KEY, generation BIGINT NOT NULL);";
  if (!sqlite) {
    const char* raise =
        "INSERT INTO player_generations AS g (player_id, generation) VALUES (%s.player_id, 1) "
        "ON CONFLICT (player_id) DO UPDATE SET generation = g.generation + 1;";
    auto raiseFor = [raise](const char* row) {
      std::string text = raise;
      text.replace(text.find("%s"), 2, row);
      return text;
    };
    step += "CREATE OR REPLACE FUNCTION raise_player_generation() RETURNS trigger "
            "LANGUAGE plpgsql AS $$BEGIN IF TG_OP <> 'INSERT' THEN " +
            raiseFor("OLD") +
            " END IF; IF TG_OP = 'INSERT' OR (TG_OP = 'UPDATE' AND "
            "NEW.player_id IS DISTINCT FROM OLD.player_id) THEN " +
            raiseFor("NEW") + " END IF; RETURN NULL; END$$;";
    step += "CREATE OR REPLACE FUNCTION raise_every_player_generation() RETURNS trigger "
            "LANGUAGE plpgsql AS $$BEGIN UPDATE player_generations "
            "SET generation = generation + 1; RETURN NULL; END$$;";
  }
  for (size_t at = 0; at < kTablesOfPlayerGenerationStep; ++at) {
    step += PlayerGenerationTriggers(dialect, kPlayerTables[at]);
  }
  return step;
}

// 34 -> 35: the tables no request reads back raise no generation.
std::string UnreadTablesStep(SqlDialect dialect) {
  std::string step;
  for (const char* name : kUnreadPlayerTables) {
    const std::string table = name;
    if (dialect == SqlDialect::PostgreSQL) {
      step += "DROP TRIGGER IF EXISTS " + table + "_player_generation ON " + table + ";" +
              "DROP TRIGGER IF EXISTS " + table + "_player_generation_truncate ON " + table + ";";
      continue;
    }
    for (const char* change : {"insert", "update", "delete"}) {
      step += "DROP TRIGGER IF EXISTS " + table + "_" + change + "_player_generation;";
    }
  }
  return step;
}

}  // namespace

const char* const PlayerStore::kPlayerColumns =
    "player_id, token_hash, ad_id, player_code, player_group, created_at, country_code, "
    "display_name, prestige_count, save_string, game_configuration, email, verifying_email, "
    "password_hash, apple_id, google_games_id, facebook_id, deletion_due, draw_salt, last_sync";

PlayerRecord PlayerStore::ReadPlayer(const SqlStatement& row) {
  PlayerRecord record;
  record.playerId = row.ColumnText(0);
  record.tokenHash = row.ColumnText(1);
  record.adId = row.ColumnText(2);
  record.playerCode = row.ColumnText(3);
  record.playerGroup = row.ColumnText(4);
  record.createdAt = row.ColumnText(5);
  record.countryCode = row.ColumnText(6);
  record.displayName = row.ColumnText(7);
  record.prestigeCount = row.ColumnInt(8);
  record.saveString = row.ColumnText(9);
  record.gameConfiguration = row.ColumnText(10);
  record.email = row.ColumnText(11);
  record.verifyingEmail = row.ColumnText(12);
  record.passwordHash = row.ColumnText(13);
  record.appleId = row.ColumnText(14);
  record.googleGamesId = row.ColumnText(15);
  record.facebookId = row.ColumnText(16);
  record.deletionDue = row.ColumnInt(17);
  record.drawSalt = static_cast<uint64_t>(row.ColumnInt(18));
  record.lastSync = row.ColumnText(19);
  return record;
}

namespace {

// Support codes avoid letters and digits that read alike.
std::string MakePlayerCode() {
  static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string random = ServerCrypto::RandomHex(8);
  std::string code;
  for (size_t i = 0; i < random.size(); i += 2) {
    int byte = std::stoi(random.substr(i, 2), nullptr, 16);
    code.push_back(kAlphabet[byte % 32]);
  }
  return code;
}

}  // namespace

PlayerStore::PlayerStore(const std::string& target, const StoreDatabaseOptions& options)
    : db_(OpenStoreDatabase(target, options)) {
  const SqlDialect dialect = db_->Dialect();
  std::vector<std::string> steps;
  for (const char* step : kSchemaSteps) steps.push_back(ExpandDialect(step, dialect));
  steps.insert(steps.begin() + kSharedGenerationStep, SharedGenerationStep(dialect));
  steps.insert(steps.begin() + kPlayerGenerationStep, PlayerGenerationStep(dialect));
  steps.insert(steps.begin() + kUnreadTablesStep, UnreadTablesStep(dialect));
  db_->Migrate(ExpandDialect(kSchema, dialect), steps);
  db_->ShareReads({std::begin(kSharedScheduleTables), std::end(kSharedScheduleTables)},
                  kSharedGenerationRead);
  std::vector<std::string> cached;
  for (const char* table : kPlayerTables) {
    if (!Unread(table)) cached.emplace_back(table);
  }
  db_->CachePlayerReads(std::move(cached), kPlayerGenerationRead);
}

PlayerStore::~PlayerStore() = default;

bool PlayerStore::UnreadTable(std::string_view table) { return Unread(table); }

std::string PlayerStore::AbGroupFor(uint64_t drawSalt) {
  // The beginner objectives' two variants, half the new players each.
  return drawSalt % 2 == 0 ? "TutorialEventInfo_A" : "TutorialEventInfo_B";
}

int64_t PlayerStore::SchemaVersion() {
  return db_->SchemaVersion();
}

PlayerRecord PlayerStore::Register(std::string_view adId, std::string_view createdAt,
                                   uint64_t drawSalt, std::string* token,
                                   const std::map<std::string, double>& startingCounters) {
  PlayerRecord record;
  record.drawSalt = drawSalt;
  std::string clearToken = ServerCrypto::RandomHex(32);
  record.tokenHash = ServerCrypto::Sha256Hex(clearToken);
  record.adId = std::string(adId);
  record.playerCode = MakePlayerCode();
  record.createdAt = std::string(createdAt);
  record.playerGroup = AbGroupFor(drawSalt);
  db_->Transact([&](SqlSession& session) {
    do {
      record.playerId = ServerCrypto::RandomHex(12);
    } while (
        session.Use("SELECT 1 FROM players WHERE player_id = ?1").Bind(1, record.playerId).Step());
    session
        .Use(
            "INSERT INTO players (player_id, token_hash, ad_id, player_code, created_at, "
            "draw_salt, player_group) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .Bind(1, record.playerId)
        .Bind(2, record.tokenHash)
        .Bind(3, record.adId)
        .Bind(4, record.playerCode)
        .Bind(5, record.createdAt)
        .Bind(6, static_cast<int64_t>(record.drawSalt))
        .Bind(7, record.playerGroup)
        .Run();
    for (const auto& [name, amount] : startingCounters) {
      if (amount != 0) PlayerStoreCounters::Add(session, record.playerId, name, amount);
    }
  });
  if (token) *token = std::move(clearToken);
  return record;
}

std::optional<PlayerRecord> PlayerStore::RegisterLinked(
    std::string_view adId, std::string_view createdAt, uint64_t drawSalt, std::string* token,
    const std::function<bool(TournamentTables&, const PlayerRecord&)>& link) {
  PlayerRecord record;
  record.drawSalt = drawSalt;
  std::string clearToken = ServerCrypto::RandomHex(32);
  record.tokenHash = ServerCrypto::Sha256Hex(clearToken);
  record.adId = std::string(adId);
  record.playerCode = MakePlayerCode();
  record.createdAt = std::string(createdAt);
  bool linked = false;
  db_->Transact([&](SqlSession& session) {
    session.LockKey("tournaments");
    do {
      record.playerId = ServerCrypto::RandomHex(12);
    } while (
        session.Use("SELECT 1 FROM players WHERE player_id = ?1").Bind(1, record.playerId).Step());
    TournamentTables tables(session);
    linked = link(tables, record);
    if (!linked) return;
    session
        .Use(
            "INSERT INTO players (player_id, token_hash, ad_id, player_code, created_at, "
            "draw_salt) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, record.playerId)
        .Bind(2, record.tokenHash)
        .Bind(3, record.adId)
        .Bind(4, record.playerCode)
        .Bind(5, record.createdAt)
        .Bind(6, static_cast<int64_t>(record.drawSalt))
        .Run();
  });
  if (!linked) return std::nullopt;
  if (token) *token = std::move(clearToken);
  return record;
}

const char* PlayerStore::TokenLookup() {
  static const std::string sql =
      std::string("SELECT ") + kPlayerColumns + " FROM players WHERE token_hash = ?1";
  return sql.c_str();
}

std::optional<PlayerRecord> PlayerStore::FindByTokenHash(std::string_view tokenHash) {
  std::optional<PlayerRecord> record = db_->Run([&](SqlSession& session) {
    SqlStatement query = session.Use(TokenLookup());
    if (!query.Bind(1, tokenHash).Step()) return std::optional<PlayerRecord>();
    return std::optional<PlayerRecord>(ReadPlayer(query));
  });
  // The index lookup found it; the final word is a comparison that does not leak position.
  if (!record || !ServerCrypto::ConstantTimeEquals(record->tokenHash, tokenHash)) {
    return std::nullopt;
  }
  return record;
}

void PlayerStore::ReadAhead(const void* route, std::string_view playerId) {
  db_->ReadAhead(route, playerId);
}

bool PlayerStore::ReadAheadWithToken(const void* route, std::string_view playerId,
                                     std::string_view tokenHash) {
  const AheadRead token{TokenLookup(), {{'t', std::string(tokenHash)}}};
  return db_->ReadAhead(route, playerId, &token);
}

void PlayerStore::LearnReads(const void* route, std::string_view playerId) {
  db_->LearnReads(route, playerId);
}

void PlayerStore::TouchSync(std::string_view playerId, std::string_view when) {
  db_->Run([&](SqlSession& session) {
    session.Use("UPDATE players SET last_sync = ?2 WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, when)
        .Run();
  });
}

void PlayerStore::SetGameConfiguration(std::string_view playerId, std::string_view configuration,
                                       std::string_view saveString) {
  db_->Run([&](SqlSession& session) {
    if (saveString.empty()) {
      session.Use("UPDATE players SET game_configuration = ?2 WHERE player_id = ?1")
          .Bind(1, playerId)
          .Bind(2, configuration)
          .Run();
      return;
    }
    session.Use("UPDATE players SET game_configuration = ?2, save_string = ?3 WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, configuration)
        .Bind(3, saveString)
        .Run();
  });
}

void PlayerStore::AddEvents(std::string_view playerId, std::string_view source,
                            std::string_view events, std::string_view when) {
  db_->Run([&](SqlSession& session) {
    session
        .Use(
            "INSERT INTO events (player_id, source, events, received_at) "
            "VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, playerId)
        .Bind(2, source)
        .Bind(3, events)
        .Bind(4, when)
        .Run();
  });
}

void PlayerStore::AddCrashReport(std::string_view adId, std::string_view traceback,
                                 std::string_view when) {
  db_->Run([&](SqlSession& session) {
    session.Use("INSERT INTO crash_reports (ad_id, traceback, received_at) VALUES (?1, ?2, ?3)")
        .Bind(1, adId)
        .Bind(2, traceback)
        .Bind(3, when)
        .Run();
  });
}

void PlayerStore::AddUploadedSave(std::string_view playerId, std::string_view description,
                                  std::string_view allSave, std::string_view when) {
  db_->Run([&](SqlSession& session) {
    session
        .Use(
            "INSERT INTO uploaded_saves (player_id, description, all_save, received_at) "
            "VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, playerId)
        .Bind(2, description)
        .Bind(3, allSave)
        .Bind(4, when)
        .Run();
  });
}

int64_t PlayerStore::CountRows(std::string_view table) {
  // Table names cannot be bound, so only the known ones are accepted.
  static const char* kTables[] = {
      "players",  "events",        "crash_reports",  "uploaded_saves",   "player_currencies",
      "attempts", "account_links", "deleted_tokens", "sign_in_failures", "sign_in_addresses",
      "dw_records", "announcement_collects", "player_ratings"};
  for (const char* known : kTables) {
    if (table == known) {
      return db_->Run([&](SqlSession& session) -> int64_t {
        SqlStatement query = session.Prepare(std::string("SELECT COUNT(*) FROM ") + known);
        return query.Step() ? query.ColumnInt(0) : 0;
      });
    }
  }
  return -1;
}

std::map<std::string, double> PlayerStore::Currencies(std::string_view playerId) {
  return db_->Run([&](SqlSession& session) { return PlayerStoreCounters::All(session, playerId); });
}

void PlayerStore::ChangeCurrencies(std::string_view playerId, const CounterDecision& decide) {
  db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    PlayerStoreCounters::AddAll(session, playerId,
                                decide(PlayerStoreCounters::All(session, playerId)));
  });
}

void PlayerStore::SetCurrencies(std::string_view playerId,
                                const std::map<std::string, double>& counters) {
  // All counters of one change land together or not at all.
  db_->Transact([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    for (const auto& [name, amount] : counters) {
      session
          .Use(
              "INSERT INTO player_currencies (player_id, name, amount) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (player_id, name) DO UPDATE SET amount = excluded.amount")
          .Bind(1, playerId)
          .Bind(2, name)
          .BindDouble(3, amount)
          .Run();
    }
  });
}
