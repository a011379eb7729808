-- A players database of schema version 8, as sqlite3's .dump writes it.
BEGIN TRANSACTION;
CREATE TABLE account_links (token_hash TEXT PRIMARY KEY, kind TEXT NOT NULL, player_id TEXT NOT NULL, email TEXT NOT NULL, expires_at INTEGER NOT NULL);
CREATE TABLE attempts (action TEXT NOT NULL, subject TEXT NOT NULL, window_start INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (action, subject));
CREATE TABLE clan_scrolls (player_id TEXT NOT NULL, scroll_id TEXT NOT NULL, level INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (player_id, scroll_id));
CREATE TABLE crash_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ad_id TEXT NOT NULL,
  traceback TEXT NOT NULL,
  received_at TEXT NOT NULL
);
CREATE TABLE deleted_tokens (token_hash TEXT PRIMARY KEY, deleted_at INTEGER NOT NULL);
CREATE TABLE events (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  source TEXT NOT NULL,
  events TEXT NOT NULL,
  received_at TEXT NOT NULL
);
INSERT INTO "events" VALUES(1,'fixtureplayer','game','[]','01/02/2026 10:00:00');
CREATE TABLE helper_weapons (player_id TEXT NOT NULL, helper_id TEXT NOT NULL, level INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (player_id, helper_id));
INSERT INTO "helper_weapons" VALUES('fixtureplayer','H01',2);
CREATE TABLE player_artifacts (player_id TEXT NOT NULL, kind TEXT NOT NULL, artifact_id TEXT NOT NULL, level REAL NOT NULL DEFAULT 0, relics_spent REAL NOT NULL DEFAULT 0, enchantment_level REAL NOT NULL DEFAULT 0, disenchantment_date TEXT NOT NULL DEFAULT '', is_favourite INTEGER NOT NULL DEFAULT 0, discovered_order INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (player_id, kind, artifact_id));
INSERT INTO "player_artifacts" VALUES('fixtureplayer','artifact','Artifact1',3.0,40.0,0.0,'',0,1);
CREATE TABLE player_currencies (player_id TEXT NOT NULL, name TEXT NOT NULL, amount REAL NOT NULL DEFAULT 0, PRIMARY KEY (player_id, name));
INSERT INTO "player_currencies" VALUES('fixtureplayer','relics_received_server',1234.5);
INSERT INTO "player_currencies" VALUES('fixtureplayer','diamond_received_server',77.0);
INSERT INTO "player_currencies" VALUES('fixtureplayer','skill_points_received',6.0);
CREATE TABLE player_perk_stacks (player_id TEXT NOT NULL, perk TEXT NOT NULL, ends_at INTEGER NOT NULL);
CREATE TABLE player_prestige (player_id TEXT PRIMARY KEY, max_reported_stage INTEGER NOT NULL DEFAULT 0, max_prestige_stage INTEGER NOT NULL DEFAULT 0, start_stage INTEGER NOT NULL DEFAULT 1, additive_relic_multiplier INTEGER NOT NULL DEFAULT 0, skill_point_stage INTEGER NOT NULL DEFAULT 0, last_prestige TEXT NOT NULL DEFAULT '', reported_at REAL NOT NULL DEFAULT 0);
INSERT INTO "player_prestige" VALUES('fixtureplayer',320,300,1,2,300,'01/03/2026 10:00:00',1767261600.0);
CREATE TABLE player_spells (player_id TEXT PRIMARY KEY, spells TEXT NOT NULL);
CREATE TABLE players (
  player_id TEXT PRIMARY KEY,
  token_hash TEXT NOT NULL UNIQUE,
  ad_id TEXT NOT NULL,
  player_code TEXT NOT NULL,
  player_group TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL,
  country_code TEXT NOT NULL DEFAULT '',
  display_name TEXT NOT NULL DEFAULT '',
  prestige_count INTEGER NOT NULL DEFAULT 0,
  save_string TEXT NOT NULL DEFAULT '',
  last_sync TEXT NOT NULL DEFAULT ''
, game_configuration TEXT NOT NULL DEFAULT '{}', email TEXT NOT NULL DEFAULT '', verifying_email TEXT NOT NULL DEFAULT '', password_hash TEXT NOT NULL DEFAULT '', apple_id TEXT NOT NULL DEFAULT '', google_games_id TEXT NOT NULL DEFAULT '', facebook_id TEXT NOT NULL DEFAULT '', deletion_due INTEGER NOT NULL DEFAULT 0);
INSERT INTO "players" VALUES('fixtureplayer','df0790f236013511e91fa4532fb7761f62320a51a3868dabf4a13fe5f53e3263','no_ad_id','FIXTURE1','','01/02/2026 10:00:00','','Fixture Name',2,'{"kept":8}','','{}','fixture@example.com','','','','','',0);
CREATE TABLE uploaded_saves (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  description TEXT NOT NULL,
  all_save TEXT NOT NULL,
  received_at TEXT NOT NULL
);
CREATE UNIQUE INDEX players_email ON players (email) WHERE email <> '';
CREATE INDEX players_verifying_email ON players (verifying_email) WHERE verifying_email <> '';
CREATE UNIQUE INDEX players_apple_id ON players (apple_id) WHERE apple_id <> '';
CREATE UNIQUE INDEX players_google_games_id ON players (google_games_id) WHERE google_games_id <> '';
CREATE UNIQUE INDEX players_facebook_id ON players (facebook_id) WHERE facebook_id <> '';
CREATE INDEX players_deletion_due ON players (deletion_due) WHERE deletion_due <> 0;
CREATE INDEX player_perk_stacks_player ON player_perk_stacks (player_id, perk);
DELETE FROM "sqlite_sequence";
INSERT INTO "sqlite_sequence" VALUES('events',1);
COMMIT;
PRAGMA user_version = 8;
