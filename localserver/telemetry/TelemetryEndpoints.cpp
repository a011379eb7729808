// Telemetry and messaging: data-warehouse records kept one row each, the rating paid once per
// account, and the inbox (its records per player, collections paid once, clan posts, polls
// counted across players once they end).
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>

#include "data/Language.h"
#include "localserver/storage/ClanTables.h"
#include "localserver/core/DocumentStore.h"
#include "localserver/core/EndpointGroups.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/telemetry/TelemetryServer.h"

namespace {

// The most records one batch may carry; the game sends 30.
constexpr std::size_t kMaxBatchRecords = 100;
// A post's limit counts code points, not bytes, so text in any script gets the same room;
// CodePoints does the counting.
constexpr std::size_t kMaxPostCodePoints = 255;
// The clan roles by their stored number; CoLeaderAdmin and Leader may post.
constexpr const char* kRoleNames[] = {"Member", "Elder", "CoLeader", "CoLeaderAdmin", "Leader"};
// This is an index into kRoleNames, and Post also uses it plus one as the last index (3 + 1 = 4,
// "Leader"). Reordering the names or adding a role means changing both together.
constexpr int64_t kCoLeaderAdminRole = 3;

// Reads a text or whole number as text, so a stage sent as 10 or as "10" gives the same key. A
// missing field, a fraction, a boolean or null all come back as the empty string, which callers
// treat as absent.
std::string Field(const platform::Json& record, const char* key) {
  auto it = record.find(key);
  if (it == record.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return "";
}

}  // namespace

// The kind's prefix keeps equal values of different kinds apart: a STAGE record at stage 10
// becomes "StageDataWarehouseEvent.10", a CURRENT_STAGE record at the same stage
// "CurrentStageDataWarehouseEvent.10". The record's own id plays no part, so two STAGE records
// with different ids but the same stage share one key.
std::string TelemetryServer::RecordKey(const platform::Json& record) {
  const std::string name = Field(record, "event_name");
  if (name == "STAGE") return "StageDataWarehouseEvent." + Field(record, "current_stage");
  if (name == "CURRENT_STAGE") return "CurrentStageDataWarehouseEvent." + Field(record, "current_stage");
  if (name == "FTUE_LOADING") return "FTUELoadingDataWarehouseEvent." + Field(record, "loading_name");
  if (name == "FTUE_TEXT_TUTORIAL") {
    return "TutorialTextDataWarehouseEvent.Tutorial_" + Field(record, "tutorial_event_index");
  }
  // This kind has no value to append, so its key is the same for every such record.
  if (name == "FTUE_PET_TUTORIAL") return "FTUE_PET_TUTORIAL";
  return "";
}

void TelemetryServer::AddSyncKeys(ServerContext& context, const std::string& playerId,
                                  platform::Json& reply) {
  // These are the keys that Events handed to the store for this player.
  reply["sentEventUniqueKeys"] = context.players.DwUniqueKeys(playerId);
}

namespace {

// Loading-scene records arrive before registration, so a batch may be anonymous.
EndpointReply Events(ServerContext& context, const EndpointRequest& request) {
  auto events = JsonArrayTextField(request.body, "events");
  if (!events) return FailedReply({400, "events must be the JSON text of a list", {}});
  // The list is JSON text inside the JSON body, so it is parsed a second time. Parsing runs
  // without exceptions, and the is_array check turns away malformed text as well as other JSON
  // values.
  platform::Json list = platform::Json::parse(*events, nullptr, false);
  if (!list.is_array()) return FailedReply({400, "events must be the JSON text of a list", {}});
  if (list.size() > kMaxBatchRecords) {
    return FailedReply({413, "a batch carries at most 100 records", {}});
  }
  // Rows are gathered here first and stored in one call after the loop, so one bad record refuses
  // the whole batch before anything is written.
  std::vector<PlayerStore::DwRecord> records;
  std::vector<std::string> keys;
  for (const auto& record : list) {
    if (!record.is_object()) return FailedReply({400, "every record must be an object", {}});
    const std::string name = Field(record, "event_name");
    const std::string id = Field(record, "id");
    // The limits of 64 are in bytes, as size() counts them. A number is accepted for either field
    // because Field turns it into text.
    if (name.empty() || id.empty() || name.size() > 64 || id.size() > 64) {
      return FailedReply({400, "every record needs an event_name and an id", {}});
    }
    const std::string key = TelemetryServer::RecordKey(record);
    // The row is filed under its unique key if its kind has one and under its id otherwise. That
    // is how a resent batch meets the rows it stored before.
    records.push_back({key.empty() ? id : key, name, Field(record, "timestamp")});
    if (!key.empty()) keys.push_back(key);
  }
  const std::string playerId = request.player ? request.player->playerId : "";
  // Unique keys belong to a player, so an anonymous batch stores its rows but passes no keys.
  context.players.AddDwRecords(playerId, records, playerId.empty() ? std::vector<std::string>{} : keys,
                               context.NowText());
  return {};
}

EndpointReply Rate(ServerContext& context, const EndpointRequest& request) {
  auto rating = request.body.find("rating");
  if (rating == request.body.end() || !rating->is_number_integer() || rating->get<int>() < 1 ||
      rating->get<int>() > 5) {
    return FailedReply({400, "rating must be a whole number from 1 to 5", {}});
  }
  // The amount is read from the server variables at each request, with 25 used when the variable
  // is not set.
  const auto diamonds = static_cast<int64_t>(
      PlayerCurrencies::ServerVar(context.documents, "rateGameDiamonds", 25));
  // The store call both records the rating and decides whether it is the first. False means
  // nothing was paid, so there is no separate check beforehand that two requests could both pass.
  if (!context.players.RatePlayer(request.player->playerId, rating->get<int>(), diamonds,
                                  context.NowText())) {
    return FailedReply({406, "the game was rated already", {}});
  }
  return {200, {{"diamonds_received", diamonds}}};
}

// A poll's results once it has ended: each answer's share of the players who answered.
platform::Json PollQuestionsWithResults(ServerContext& context, const std::string& id,
                                        const platform::Json& questions) {
  // The counts map a question id to its answer texts, and each text to the number of times it was
  // given.
  const auto counts = context.players.PollCounts(id);
  platform::Json out = questions.is_array() ? questions : platform::Json::array();
  for (auto& question : out) {
    // A question without answers stays in the list as it came.
    if (!question.is_object() || !question.contains("answers")) continue;
    const std::string qid = Field(question, "question_id");
    auto found = counts.find(qid);
    int64_t total = 0;
    if (found != counts.end()) {
      for (const auto& [answer, n] : found->second) total += n;
    }
    for (auto& answer : question["answers"]) {
      if (!answer.is_object()) continue;
      int64_t n = 0;
      if (found != counts.end()) {
        auto a = found->second.find(Field(answer, "text"));
        if (a != found->second.end()) n = a->second;
      }
      // Despite its name, the value is a fraction from 0 to 1: with A given once and B once, total
      // is 2 and each gets 0.5. A question nobody answered has a total of 0 and takes the 0.0
      // branch instead of dividing by it.
      answer["response_percent"] = total > 0 ? static_cast<double>(n) / total : 0.0;
      answer["selected"] = false;
    }
  }
  return out;
}

// The content gives each poll's end as Unix seconds beside its text form.
bool PollEnded(ServerContext& context, const platform::Json& record) {
  // A poll without a whole-number end counts as still running. The end itself is included: at
  // exactly that second the poll is over.
  auto end = record.find("PollEndUnix");
  return end != record.end() && end->is_number_integer() &&
         end->get<std::int64_t>() <= context.NowUnix();
}

// Counts the bytes that start a UTF-8 character and skips continuation bytes, whose top two bits
// are 10. "é" is the bytes C3 A9: C3 counts, A9 does not, so the result is 1.
std::size_t CodePoints(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

platform::Json RecordFor(ServerContext& context, const PlayerStore::AnnouncementRow& row) {
  platform::Json record = platform::Json::parse(row.record, nullptr, false);
  // A stored record that does not parse becomes an empty object, so the reply still lists the row
  // with its id, category and state.
  if (!record.is_object()) record = platform::Json::object();
  // The row's columns are written over the stored JSON, so they win if the record carries fields
  // of the same names.
  record["AnnouncementID"] = row.announcementId;
  record["AnnouncementCategory"] = row.category;
  record["Collected"] = row.collected;
  record.erase("PollEndUnix");
  record.erase("EarnedBy");
  if (row.category == "Poll") {
    const bool ended = PollEnded(context, record);
    record["poll_state"] = ended ? "Closed" : (row.collected ? "Submitted" : "Open");
    if (ended) {
      record["poll_questions"] =
          PollQuestionsWithResults(context, row.announcementId, record["poll_questions"]);
    }
  }
  return record;
}

EndpointReply Get(ServerContext& context, const EndpointRequest& request) {
  platform::Json list = platform::Json::array();
  // The clan code is looked up anew on each request, so the query goes by the clan the player is
  // in now.
  for (const auto& row : context.players.Announcements(request.player->playerId, context.players.ClanCodeOf(request.player->playerId))) {
    list.push_back(RecordFor(context, row));
  }
  return {200, {{"announcements", list}}};
}

// What a collect paid, as the reward list the device grants.
struct Paid {
  // An amount of zero means that this kind of reward is left out of the list by PaidRewards.
  int64_t diamonds = 0;
  double seasonalRelics = 0;
};

// The two amounts live in different places: diamonds in the row's own column, relics inside the
// record's JSON.
Paid PaidBy(const PlayerStore::AnnouncementRow& row) {
  return {row.rewardDiamonds, PlayerStore::SeasonalRelicsOf(row.record)};
}

// A reward of 50 diamonds becomes one entry with item_type "diamonds" and a data count of 50. When
// nothing was paid the result is an empty list, not null.
platform::Json PaidRewards(const Paid& paid) {
  platform::Json rewards = platform::Json::array();
  if (paid.diamonds > 0) {
    rewards.push_back({{"item_type", "diamonds"}, {"data", {{"count", paid.diamonds}}}});
  }
  if (paid.seasonalRelics > 0) {
    rewards.push_back(
        {{"item_type", "seasonal_relics"}, {"data", {{"count", paid.seasonalRelics}}}});
  }
  return rewards;
}

// Walks the player's rows rather than the ids, so an id given twice is still summed once and an id
// without a row adds nothing. It runs after the collect, and so relies on collected rows still
// being listed.
Paid RewardOf(ServerContext& context, const std::string& playerId,
              const std::vector<std::string>& ids) {
  Paid sum;
  for (const auto& row : context.players.Announcements(playerId, context.players.ClanCodeOf(playerId))) {
    if (std::find(ids.begin(), ids.end(), row.announcementId) != ids.end()) {
      const Paid one = PaidBy(row);
      sum.diamonds += one.diamonds;
      sum.seasonalRelics += one.seasonalRelics;
    }
  }
  return sum;
}

EndpointReply Collect(ServerContext& context, const EndpointRequest& request) {
  auto id = TextField(request.body, "announcement_id");
  if (!id || id->empty()) return FailedReply({400, "announcement_id must be a text", {}});
  const std::string& playerId = request.player->playerId;
  // The blank id of this row stands for "not found", which works because blank ids in the request
  // are refused above.
  PlayerStore::AnnouncementRow found;
  for (auto& row : context.players.Announcements(playerId, context.players.ClanCodeOf(playerId))) {
    if (row.announcementId == *id) found = row;
  }
  if (found.announcementId.empty()) return FailedReply({404, "no such announcement", {}});
  // This early refusal spares the poll checks; the answer that decides comes from
  // CollectAnnouncements below, since another request may collect between the two.
  if (found.collected) return FailedReply({406, "the announcement was collected already", {}});
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> answers;
  if (found.category == "Poll") {
    platform::Json record = platform::Json::parse(found.record, nullptr, false);
    if (PollEnded(context, record)) return FailedReply({409, "the poll has ended", {}});
    auto responses = request.body.find("poll_responses");
    if (responses == request.body.end() || !responses->is_object()) {
      return FailedReply({400, "poll_responses must be an object", {}});
    }
    // Only the poll's own questions and answers count.
    for (const auto& question : record["poll_questions"]) {
      const std::string qid = Field(question, "question_id");
      auto given = responses->find(qid);
      // A question the player left out, or one whose value is not a list, is skipped and does not
      // refuse the collect.
      if (given == responses->end() || !given->is_array()) continue;
      for (const auto& text : *given) {
        if (!text.is_string()) continue;
        for (const auto& answer : question["answers"]) {
          if (Field(answer, "text") == text.get<std::string>()) {
            // Answers are kept under the announcement id because the store call takes a list of
            // ids. Given "A" and "not an answer" for q1, only the pair q1 and "A" gets here.
            answers[*id].emplace_back(qid, text.get<std::string>());
          }
        }
      }
    }
  }
  const auto collected =
      context.players.CollectAnnouncements(playerId, {*id}, answers, context.NowText());
  // The store returns the ids this call collected. An empty list means another request got there
  // first, so no reward is reported.
  if (collected.empty()) return FailedReply({406, "the announcement was collected already", {}});
  return {200, {{"rewards", PaidRewards(PaidBy(found))}}};
}

EndpointReply CollectCategories(ServerContext& context, const EndpointRequest& request) {
  auto categories = request.body.find("categories");
  if (categories == request.body.end() || !categories->is_array()) {
    return FailedReply({400, "categories must be a list", {}});
  }
  std::vector<std::string> ids;
  for (const auto& row : context.players.Announcements(request.player->playerId, context.players.ClanCodeOf(request.player->playerId))) {
    // Polls are passed over because collecting one needs the player's answers, which only Collect
    // reads.
    if (row.collected || row.category == "Poll") continue;
    for (const auto& category : *categories) {
      if (category.is_string() && category.get<std::string>() == row.category) {
        ids.push_back(row.announcementId);
      }
    }
  }
  const auto collected =
      context.players.CollectAnnouncements(request.player->playerId, ids, {}, context.NowText());
  // Only the ids the store reports as collected are summed, not all that were asked for. With
  // nothing left to collect the reply is still a 200, with an empty reward list.
  return {200, {{"rewards", PaidRewards(RewardOf(context, request.player->playerId, collected))}}};
}

EndpointReply Poll(ServerContext& context, const EndpointRequest& request) {
  auto id = TextField(request.body, "announcement_id");
  if (!id) return FailedReply({400, "announcement_id must be a text", {}});
  for (const auto& row : context.players.Announcements(request.player->playerId, context.players.ClanCodeOf(request.player->playerId))) {
    // An id that belongs to another category falls through to the 404, just like an unknown one.
    if (row.announcementId != *id || row.category != "Poll") continue;
    platform::Json record = platform::Json::parse(row.record, nullptr, false);
    // Results stay hidden while answers can still be given: Collect refuses with 409 from the same
    // second on which this starts to reply.
    if (!PollEnded(context, record)) return FailedReply({409, "the poll has not ended", {}});
    return {200, {{"poll_questions", PollQuestionsWithResults(context, *id, record["poll_questions"])}}};
  }
  return FailedReply({404, "no such poll", {}});
}

// Posts belong to a clan's leader and co-leader admins: the role is the server's own, read in
// the transaction that stores the post, whatever a request claims.
EndpointReply Post(ServerContext& context, const EndpointRequest& request) {
  auto description = TextField(request.body, "description");
  if (!description || description->empty()) {
    return FailedReply({400, "description must be a text", {}});
  }
  if (CodePoints(*description) > kMaxPostCodePoints) {
    return FailedReply({400, "a post has at most 255 characters", {}});
  }
  const std::string& playerId = request.player->playerId;
  // The looks and the time are read before the store call, so the callback itself makes no further
  // store calls. The same time goes into the record and to the store.
  const PlayerStore::LooksRecord looks = context.players.Looks(playerId);
  const std::string when = FormatIsoUnixTime(context.NowUnix());
  // The callback fills this by reference, so the reply carries the very record that was stored.
  platform::Json posted;
  const bool stored = context.players.AddClanPost(
      playerId,
      [&](const ClanMemberRow& poster, const ClanPlayerInfo& info,
          const std::string& announcementId) -> std::optional<PlayerStore::AnnouncementRow> {
        // Returning no row is how the callback calls off the post; AddClanPost then reports false
        // and the request ends in 403.
        if (poster.role < kCoLeaderAdminRole) return std::nullopt;
        // The text is the poster's own, the same in every language.
        platform::Json text = platform::Json::object();
        for (std::string_view language : LanguageNames::kNames) text[std::string(language)] = *description;
        // The role is clamped to 0 through 4 before it indexes kRoleNames, so an unexpected stored
        // number cannot read past the array. An empty avatar or frame is sent as the text "None".
        posted = {{"AnnouncementCategory", "Clan"},
                  {"AnnouncementID", announcementId},
                  {"Timestamp", when},
                  {"Description", text},
                  {"PlayerCode", playerId},
                  {"Name", info.displayName},
                  {"Role", kRoleNames[std::clamp<int64_t>(poster.role, 0, kCoLeaderAdminRole + 1)]},
                  {"CurrentAvatar", looks.avatar.empty() ? std::string("None") : looks.avatar},
                  {"CurrentAvatarAchievement", looks.avatarAchievement},
                  {"CurrentAvatarFrame", looks.frame.empty() ? std::string("None") : looks.frame}};
        PlayerStore::AnnouncementRow row;
        // The announcement id comes in as an argument and is written only into the record here;
        // the row's own id field is left unset.
        row.category = "Clan";
        row.record = posted.dump();
        return row;
      },
      when);
  if (!stored) return FailedReply({403, "only a clan's leader or co-leader admin may post", {}});
  return {200, posted};
}

}  // namespace

void TelemetryServer::LoadInbox(ServerContext& context, const std::filesystem::path& file) {
  // A documents folder of its own (the tests') may come without inbox content.
  std::ifstream in(file);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  platform::Json list = platform::Json::parse(text.str(), nullptr, false);
  if (!list.is_array()) {
    // Bad content is logged and passed over, so the inbox still works with the rows already
    // stored.
    std::cerr << "skyrend-server: the inbox content is no list: " << file.string() << "\n";
    return;
  }
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    PlayerStore::AnnouncementRow row;
    row.announcementId = Field(entry, "AnnouncementID");
    row.category = Field(entry, "AnnouncementCategory");
    // The id and category are what the other inbox methods search by, so an entry lacking either
    // is skipped while the rest still load.
    if (row.announcementId.empty() || row.category.empty()) continue;
    auto diamonds = entry.find("RewardDiamonds");
    row.rewardDiamonds =
        diamonds != entry.end() && diamonds->is_number_integer() ? diamonds->get<int64_t>() : 0;
    platform::Json record = entry;
    // The amount moves to its own column, where PaidBy reads it, and is taken out of the JSON that
    // Get sends to the device.
    record.erase("RewardDiamonds");
    row.record = record.dump();
    // Nothing here checks whether the id is already stored. Each server start loads the same
    // entries again, so AddAnnouncement has to cope with repeats.
    context.players.AddAnnouncement(row, Field(entry, "Timestamp"));
  }
}

// The macro below names the function ahead of its definition, so it has to be declared first.
void AddTelemetryEndpoints(EndpointTable& table, ServerContext& context);
SKYREND_ENDPOINT_GROUP(Telemetry, AddTelemetryEndpoints);

void AddTelemetryEndpoints(EndpointTable& table, ServerContext& context) {
  // The built-in inbox records are written at the first inbox request, not at start, so a server
  // starts while its database is away; a failed write is tried again with the next request.
  struct Content {
    // The mutex guards the loaded flag; the path is set once below, before any handler exists.
    std::mutex mutex;
    bool loaded = false;
    std::filesystem::path file;
  };
  // The wrapped handlers share this one object, so whichever is called first loads the content for
  // all of them, and it lives as long as they do.
  auto content = std::make_shared<Content>();
  // The content sits beside the documents folder, not in it: documents in "x/docs" lead to
  // "x/ServerData/Inbox.json".
  content->file = context.documents.Folder().parent_path() / "ServerData" / "Inbox.json";
  auto inbox = [&context, content](EndpointReply (*handler)(ServerContext&, const EndpointRequest&)) {
    return [&context, content, handler](const EndpointRequest& r) {
      {
        // The lock is held through the whole load, so a second early request waits instead of
        // seeing half an inbox. It is released before the handler runs, so requests do not queue
        // behind each other's work.
        std::lock_guard lock(content->mutex);
        if (!content->loaded) {
          TelemetryServer::LoadInbox(context, content->file);
          // The flag is set only after LoadInbox returns: an exception from a write leaves it
          // false and the next request loads again. A missing or malformed file returns normally
          // and is not read again until the server restarts.
          content->loaded = true;
        }
      }
      return handler(context, r);
    };
  };
  // Optional lets a request through without a player, which Events checks for. The other handlers
  // use request.player unchecked and so depend on Required.
  table.Add("POST", "/dw/events", AuthPolicy::Optional,
            [&context](const EndpointRequest& r) { return Events(context, r); });
  table.Add("POST", "/player/rate", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Rate(context, r); });
  table.Add("POST", "/v3.7/announcements/get", AuthPolicy::Required, inbox(&Get));
  table.Add("POST", "/v3.7/announcements/collect", AuthPolicy::Required, inbox(&Collect));
  table.Add("POST", "/v3.7/announcements/categories/collect", AuthPolicy::Required,
            inbox(&CollectCategories));
  table.Add("POST", "/v3.7/announcements/poll", AuthPolicy::Required, inbox(&Poll));
  // Post lists no inbox rows, so it is added without the wrapper that loads the built-in content.
  table.Add("POST", "/v3.7/announcements/post", AuthPolicy::Required,
            [&context](const EndpointRequest& r) { return Post(context, r); });
}
