// The bomb board's server side: each player's boards drawn here (the server's key mixed with the
// player, the event and the board's draw, so no request order changes them), a tile opened only
// with a key the server credited, in range and not opened before, the board won or lost by the
// server's own contents, keys sold for the server's diamonds, and the boards completed ranked.
// Each check and its change is one transaction.
#include <algorithm>
#include <random>
#include <sstream>

#include "data/InfoDocs.h"
#include "localserver/accounts/ProfileServer.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/events/HolidayServer.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/storage/PlayerStoreCounters.h"
#include "localserver/core/ServerContext.h"
#include "localserver/economy/ShopServer.h"
#include "platform/core/Log.h"

namespace {

using Json = platform::Json;
// One character stands for each tile in Board::contents. Board::opened has the same length but its
// own codes, '0' closed and '1' open, so a '1' means different things in the two strings.
constexpr char kSafe = '1';
constexpr char kBomb = '2';

// One playable board: `needed` safe tiles must be opened to win, and `reward` holds name:amount
// parts separated by semicolons.
struct Level {
  int bombs = 0, needed = 0, tiles = 0;
  std::string reward;
};

// A board number is an index into this list, not a row of the document, because refused rows are
// left out: if the second row is refused, board number 1 plays the third. With no document the
// list is empty, and Ensure then reports every board as done.
std::vector<Level> Levels(DocumentStore& documents) {
  std::vector<Level> levels;
  std::optional<std::string> text = documents.Read("HolidayEventBombGameLevelInfo");
  if (!text) return levels;
  const InfoDoc doc = InfoDocs::ParseInfoDoc("HolidayEventBombGameLevelInfo", *text);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    Level l;
    // A missing number falls back to a value that the check below refuses: -1 bombs, -1 successes,
    // or 0 rows or columns.
    l.bombs = doc.TryGetCellOrDefault(r, "BombsOnBoard", -1, false);
    l.needed = doc.TryGetCellOrDefault(r, "SuccessesNeededToWin", -1, false);
    const int rows = doc.TryGetCellOrDefault(r, "Rows", 0, false);
    const int cols = doc.TryGetCellOrDefault(r, "Columns", 0, false);
    l.tiles = rows * cols;
    l.reward = doc.GetCellString(r, "RewardString", false);
    // A board that cannot be played or won is no level.
    if (rows < 1 || cols < 1 || rows > 12 || cols > 12 || l.bombs < 0 || l.bombs >= l.tiles ||
        l.needed < 1 || l.needed > l.tiles - l.bombs || l.reward.empty()) {
      continue;
    }
    levels.push_back(l);
  }
  return levels;
}

// `number` starts at 0 and rises by one with each win, so it is both the current level's index and
// the count of boards won. Empty `contents` means that no board is drawn. `previous` is the last
// ended board as JSON text, and `draws` counts the boards drawn so far.
struct Board {
  int64_t number = 0;
  std::string contents, opened;
  std::string previous = "[]";
  int64_t draws = 0;
  bool stored = false;
};

// One FNV-1a pass: each byte is xored in, then the hash is multiplied, wrapping at 64 bits.
// Reading the text as unsigned char keeps bytes above 127 from being sign-extended into the high
// bits.
std::uint64_t Mix(std::uint64_t h, const std::string& text) {
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// The contents of a fresh board of `level`.
void Draw(ServerContext& context, const std::string& eventId, const std::string& playerId,
          const Level& level, Board& board) {
  std::uint64_t seed = Mix(Mix(14695981039346656037ULL ^ context.random.Key(), eventId), playerId);
  // The draw count is what changes the layout after a loss. Without it the same player would get
  // the same board again at the same level.
  seed = Mix(seed, std::to_string(board.draws));
  // The order std::shuffle gives may differ between standard libraries, so a seed alone does not
  // fix a layout everywhere. Boards already stored are read back, not drawn again.
  std::mt19937_64 draw(seed);
  board.contents.assign(static_cast<size_t>(level.tiles), kSafe);
  // Levels keeps the bombs below the tile count, so the fill stays inside the string. Nine tiles
  // with two bombs start as 221111111 and are then shuffled.
  std::fill(board.contents.begin(), board.contents.begin() + level.bombs, kBomb);
  std::shuffle(board.contents.begin(), board.contents.end(), draw);
  board.opened.assign(static_cast<size_t>(level.tiles), '0');
  // Raised after seeding, so the first board uses 0. The caller must write the board, or the next
  // draw repeats this seed.
  board.draws += 1;
}

// A player without a row gets the default board: number 0 and empty contents, which makes Ensure
// draw one.
Board Read(SqlSession& session, const std::string& eventId, const std::string& playerId) {
  Board b;
  SqlStatement row = session.Use(
      "SELECT board_number, contents, opened, previous, draws FROM bomb_boards WHERE "
      "event_id = ?1 AND player_id = ?2");
  row.Bind(1, eventId).Bind(2, playerId);
  if (row.Step()) {
    // The values are matched to Board's fields by position. Three of them are strings, so swapping
    // two of those in the struct or the query would still compile and mix them up.
    b = {row.ColumnInt(0), row.ColumnText(1), row.ColumnText(2), row.ColumnText(3), row.ColumnInt(4), true};
  }
  return b;
}

void Write(SqlSession& session, const std::string& eventId, const std::string& playerId,
           const Board& b) {
  // One row is kept for each event and player. The upsert needs a unique key on that pair, and it
  // replaces all the other columns, so the Board passed in must be complete.
  session
      .Use("INSERT INTO bomb_boards (event_id, player_id, board_number, contents, opened, previous, "
           "draws) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (event_id, player_id) DO UPDATE "
           "SET board_number = excluded.board_number, contents = excluded.contents, "
           "opened = excluded.opened, previous = excluded.previous, draws = excluded.draws")
      .Bind(1, eventId)
      .Bind(2, playerId)
      .Bind(3, b.number)
      .Bind(4, b.contents)
      .Bind(5, b.opened)
      .Bind(6, b.previous)
      .Bind(7, b.draws)
      .Run();
}

// The states the player may see: opened tiles only (1 checkmark, 2 the bomb hit), 0 otherwise.
Json Visible(const Board& b) {
  Json tiles = Json::array();
  for (size_t i = 0; i < b.contents.size(); ++i) {
    // A closed tile gives 0 whatever lies under it, so the bombs stay hidden. Open replaces a lost
    // board before it replies, which is why the bomb that was hit reaches the player through
    // `previous`.
    tiles.push_back(b.opened[i] == '1' ? (b.contents[i] == kBomb ? 2 : 1) : 0);
  }
  return tiles;
}

// An ended board with everything shown: bombs not hit as 3.
Json Revealed(const Board& b) {
  Json tiles = Json::array();
  for (size_t i = 0; i < b.contents.size(); ++i) {
    const bool bomb = b.contents[i] == kBomb;
    // Safe tiles show as 1 even if they were never opened. Contents 2112 with opened 1100 give 2,
    // 1, 1, 3.
    tiles.push_back(bomb ? (b.opened[i] == '1' ? 2 : 3) : 1);
  }
  return tiles;
}

// The player's board, drawn when there is none yet; false when every board is done.
bool Ensure(ServerContext& context, SqlSession& session, const std::string& eventId,
            const std::string& playerId, const std::vector<Level>& levels, Board& b) {
  b = Read(session, eventId, playerId);
  // Reached after the last win, and also when there are no levels at all. The board read is still
  // handed back, so its `previous` can be shown.
  if (b.number >= static_cast<int64_t>(levels.size())) return false;
  // The length test covers two cases: empty contents, for a new player or an ended board, and a
  // level whose tile count has changed since the draw. The latter loses its opened tiles. A
  // changed bomb count alone leaves a drawn board as it is.
  if (b.contents.size() != static_cast<size_t>(levels[static_cast<size_t>(b.number)].tiles)) {
    Draw(context, eventId, playerId, levels[static_cast<size_t>(b.number)], b);
    // Stored at once, so a later request finds this same layout and the raised draw count.
    Write(session, eventId, playerId, b);
  }
  return true;
}

// The board belongs to events of type Prestige, and both the first and the last second of the
// event count as open.
std::optional<HolidayServer::CurrentEventInfo> BombEvent(ServerContext& context, int64_t now) {
  std::optional<HolidayServer::CurrentEventInfo> e = HolidayServer::CurrentEvent(context, now);
  if (!e || e->type != "Prestige" || now < e->startAt || now > e->endAt) return std::nullopt;
  return e;
}

Json BoardReply(ServerContext& context, const std::string& playerId, const Board& b, bool done) {
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["current"] = done ? Json::array() : Visible(b);
  // With exceptions turned off, unreadable text parses to a discarded value instead of throwing.
  // That is not an array, so the next line turns it into an empty one.
  reply["previous"] = Json::parse(b.previous.empty() ? "[]" : b.previous, nullptr, false);
  if (!reply["previous"].is_array()) reply["previous"] = Json::array();
  reply["bomb_game_board_number"] = b.number;
  const std::map<std::string, double> counters = context.players.Currencies(playerId);
  // Counters are stored as doubles and sent as whole numbers, with 0 for one the player does not
  // have yet.
  for (const char* key : {"bomb_game_currency_received", "bomb_game_currency_spent"}) {
    auto it = counters.find(key);
    reply[key] = it == counters.end() ? 0LL : static_cast<long long>(it->second);
  }
  return reply;
}

EndpointReply Get(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const auto event = BombEvent(context, context.NowUnix());
  if (!event) return FailedReply({404, "no bomb board event", {}});
  const std::vector<Level> levels = Levels(context.documents);
  Board b;
  bool playing = false;
  // A first look may draw and store a board, so even this request runs as a change. The player is
  // locked before the row is read, so that two requests do not both draw from the same old state.
  context.players.ChangeHoliday([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    playing = Ensure(context, session, event->id, playerId, levels, b);
  });
  return {200, BoardReply(context, playerId, b, !playing)};
}

EndpointReply Open(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  const auto event = BombEvent(context, context.NowUnix());
  if (!event) return FailedReply({404, "no bomb board event", {}});
  const std::optional<long long> index = PlayerCurrencies::WholeField(request.body, "open_index");
  if (!index) return FailedReply({422, "open_index is required", {}});
  const std::vector<Level> levels = Levels(context.documents);
  std::optional<ErrorReply> refused;
  std::string status;
  ShopServer::Grant grant;
  Board b;
  bool playing = false;
  context.players.ChangeHoliday([&](SqlSession& session) {
    // These results live outside the lambda. Clearing them at its start means that a repeated run
    // would not add its rewards to those of an earlier run.
    refused.reset();
    grant = ShopServer::Grant();
    PlayerStoreCounters::LockPlayer(session, playerId);
    playing = Ensure(context, session, event->id, playerId, levels, b);
    if (!playing) {
      refused = ErrorReply{409, "every board is completed", {}};
      return;
    }
    // Compared while still signed, because a negative index cast to size_t would become a huge
    // one. A board of 12 tiles takes 0 to 11.
    if (*index < 0 || *index >= static_cast<long long>(b.contents.size())) {
      refused = ErrorReply{422, "no such tile", {}};
      return;
    }
    const size_t at = static_cast<size_t>(*index);
    if (b.opened[at] == '1') {
      refused = ErrorReply{409, "that tile is open", {}};
      return;
    }
    const std::map<std::string, double> counters = PlayerStoreCounters::All(session, playerId);
    auto value = [&counters](const char* key) {
      auto it = counters.find(key);
      return it == counters.end() ? 0.0 : it->second;
    };
    // The keys held are those received less those spent: 25 received and 25 spent leave 0, which
    // is refused.
    if (value("bomb_game_currency_received") - value("bomb_game_currency_spent") < 1) {
      refused = ErrorReply{403, "no keys", {}};
      return;
    }
    // Each refusal has returned by now, so a refused request costs no key. An accepted one costs a
    // key whether the tile is safe or a bomb.
    PlayerStoreCounters::Add(session, playerId, "bomb_game_currency_spent", 1);
    b.opened[at] = '1';
    const Level& level = levels[static_cast<size_t>(b.number)];
    int found = 0;
    // The tile just opened is already marked, so it counts towards the win when it is safe.
    for (size_t i = 0; i < b.contents.size(); ++i) found += b.opened[i] == '1' && b.contents[i] == kSafe;
    if (b.contents[at] == kBomb) {
      status = "lost";
    } else if (found >= level.needed) {
      status = "won";
    } else {
      status = "active";
    }
    if (status != "active") {
      // Taken before the contents are cleared below, since Revealed needs both strings.
      b.previous = Revealed(b).dump();
      if (status == "won") {
        std::stringstream parts(level.reward);
        std::string part;
        // Each part is split at its first colon. A part without one is skipped, and one whose
        // amount cannot be read is logged and skipped, while the remaining parts are still paid.
        while (std::getline(parts, part, ';')) {
          const size_t colon = part.find(':');
          if (colon == std::string::npos) continue;
          try {
            grant.Add(part.substr(0, colon), std::stoll(part.substr(colon + 1)));
          } catch (const std::exception&) {
            platform::LogError("bomb_game", "a board reward the server cannot read: " + part);
          }
        }
        // Paid in the same transaction that moves the player to the next board, so a win is not
        // credited without the move.
        for (const auto& [counter, amount] : grant.counters) {
          PlayerStoreCounters::Add(session, playerId, counter, amount);
        }
        // Only a win moves on. After a loss the number stays, and the same level is drawn again
        // with a new layout.
        b.number += 1;
      }
      // Empty contents match no level's tile count, which is what makes Ensure draw the next
      // board.
      b.contents.clear();
      // Must come before Ensure, which reads the row afresh and would otherwise bring back the old
      // number and `previous`. After the last board Ensure stores nothing, so this write is the
      // one that records the final win.
      Write(session, event->id, playerId, b);
      playing = Ensure(context, session, event->id, playerId, levels, b);
    } else {
      // The ended board stays visible until a tile of the next one is opened without ending it.
      b.previous = "[]";
      Write(session, event->id, playerId, b);
    }
  });
  if (refused) return FailedReply(*refused);
  Json reply = BoardReply(context, playerId, b, !playing);
  reply["status"] = status;
  if (status == "won") reply["rewards"] = grant.rewards;
  return {200, reply};
}

EndpointReply Purchase(ServerContext& context, const EndpointRequest& request) {
  const std::string& playerId = request.player->playerId;
  if (!BombEvent(context, context.NowUnix())) return FailedReply({404, "no bomb board event", {}});
  const double cost =
      PlayerCurrencies::ServerVar(context.documents, "bombGameEventPurchaseCurrencyCost", 100);
  const double keys =
      PlayerCurrencies::ServerVar(context.documents, "bombGameEventPurchaseCurrencyAmount", 25);
  // A cost of 0 is accepted and gives the keys for nothing, while a negative cost or less than one
  // key closes the sale.
  if (cost < 0 || keys < 1) return FailedReply({406, "keys are not on sale", {}});
  bool paid = false;
  context.players.ChangeHoliday([&](SqlSession& session) {
    PlayerStoreCounters::LockPlayer(session, playerId);
    const std::map<std::string, double> k = PlayerStoreCounters::All(session, playerId);
    auto at = [&k](const char* key) {
      auto it = k.find(key);
      return it == k.end() ? 0.0 : it->second;
    };
    // The balance is four received counters less two spent ones: 150 received and 60 spent leave
    // 90, too few for a cost of 100. Exactly the cost is enough. Paying raises
    // diamond_spent_server and leaves the received counters alone.
    const double held = at("diamond_received_server") + at("diamond_received_local") +
                        at("diamond_received_achievement") + at("diamond_received_fairy") -
                        at("diamond_spent_server") - at("diamond_spent_local");
    paid = held >= cost;
    // Diamonds go only with the keys, in the same transaction.
    if (!paid) return;
    PlayerStoreCounters::Add(session, playerId, "diamond_spent_server", cost);
    PlayerStoreCounters::Add(session, playerId, "bomb_game_currency_received", keys);
  });
  if (!paid) return FailedReply({403, "not enough diamonds", {}});
  Json reply = PlayerCurrencies::CounterJson(context, playerId);
  reply["rewards"] = Json::array(
      {{{"item_type", "bomb_game_currency"}, {"data", {{"count", static_cast<long long>(keys)}}}}});
  return {200, reply};
}

EndpointReply Leaderboard(ServerContext& context, const EndpointRequest& request) {
  // Start and end are not checked here, unlike in BombEvent, so the ranking can be read for as
  // long as CurrentEvent still returns the event.
  const auto event = HolidayServer::CurrentEvent(context, context.NowUnix());
  if (!event || event->type != "Prestige") return FailedReply({404, "no bomb board event", {}});
  Json top = Json::array();
  context.players.ReadHoliday([&](SqlSession& session) {
    SqlStatement rows = session.Use(
        "SELECT p.player_code, p.display_name, b.board_number, p.country_code FROM bomb_boards b JOIN "
        "players p ON "
        "p.player_id = b.player_id WHERE b.event_id = ?1 ORDER BY b.board_number DESC, "
        "p.player_code LIMIT 100");
    rows.Bind(1, event->id);
    int rank = 0;
    while (rows.Step()) {
      // The level sent is the index of the last board won: board number 3 gives 2, and a player
      // who has won none gives -1. Equal board numbers still get different ranks, in the order of
      // their player codes.
      top.push_back({{"player_code", rows.ColumnText(0)},
                     {"name", rows.ColumnText(1)},
                     {"level", rows.ColumnInt(2) - 1},
                     {"country_code", rows.ColumnText(3)},
                     {"rank", ++rank}});
    }
  });
  // The asking player's own row, where it stands in the whole board, listed or not.
  Json own = Json::array();
  context.players.ReadHoliday([&](SqlSession& session) {
    // The inner count finds the rows that stand ahead, by the same order as the list: a higher
    // board number, or an equal one with a lower player code. Four ahead give rank 5. The two
    // orders must change together, or a listed player would see two different ranks.
    SqlStatement mine = session.Use(
        "SELECT p.player_code, p.display_name, b.board_number, (SELECT COUNT(*) FROM bomb_boards o JOIN "
        "players q ON q.player_id = o.player_id WHERE o.event_id = b.event_id AND (o.board_number > "
        "b.board_number OR (o.board_number = b.board_number AND q.player_code < p.player_code))), "
        "p.country_code FROM "
        "bomb_boards b JOIN players p ON p.player_id = b.player_id WHERE b.event_id = ?1 AND b.player_id = ?2");
    mine.Bind(1, event->id).Bind(2, request.player->playerId);
    // A player with no board in this event gets an empty players_rank.
    if (mine.Step()) {
      own.push_back({{"player_code", mine.ColumnText(0)},
                     {"name", mine.ColumnText(1)},
                     {"level", mine.ColumnInt(2) - 1},
                     {"country_code", mine.ColumnText(4)},
                     {"rank", mine.ColumnInt(3) + 1}});
    }
  });
  // Each row with the looks others see of its player, which the row shows beside the name.
  for (Json* rows : {&top, &own}) {
    for (Json& row : *rows) ProfileServer::AddPublicLooks(context, row.value("player_code", ""), row);
  }
  Json reply = Json::object();
  reply["leaderboard"] = std::move(top);
  reply["players_rank"] = std::move(own);
  return {200, reply};
}

}  // namespace

void AddBombGameEndpoints(EndpointTable& table, ServerContext& context);
// The group names the function before its body appears, hence the declaration above.
SKYREND_ENDPOINT_GROUP(BombGame, AddBombGameEndpoints);

// The handlers keep a reference to the context, so it must outlive the table. They also use
// request.player without a null check, so each route relies on AuthPolicy::Required.
void AddBombGameEndpoints(EndpointTable& table, ServerContext& context) {
  table.Add("POST", "/bomb_game/get", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Get(context, r); });
  table.Add("POST", "/bomb_game/open", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Open(context, r); });
  table.Add("POST", "/bomb_game/purchase_currency", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Purchase(context, r); });
  table.Add("POST", "/bomb_game/leaderboard", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Leaderboard(context, r); });
}
