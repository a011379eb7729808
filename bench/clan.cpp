/*
 * Builds clan replies as JSON text and times the client's work on them, counting allocations as
 * well. The two parse benchmarks start from the text in each iteration, so their figures hold both
 * the JSON parsing and the filling of the clan types. The chat benchmark parses its messages
 * beforehand and times only the row texts. Input is made before the AllocationScope opens, which
 * keeps its allocations out of the count.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "clan/Clan.h"
#include "clan/ui/ClanMessageText.h"
#include "platform/net/Json.h"

// The clan replies as the client reads them: a board of 100 lines and a clan with 50 members,
// from their JSON text; and the 100 chat rows' lines as a frame of the chat page builds them.
namespace {

using Json = platform::Json;

std::string BoardText() {
  Json lines = Json::array();
  for (int i = 1; i <= 100; ++i) {
    // The remainders mix the rows: 10 of the 100 lines are joins, 14 come from elders, and each of
    // the 50 senders has two lines, P1 those with ids 1 and 51.
    lines.push_back(Json{{"id", i},
                         {"message_type", i % 10 == 0 ? "Join" : "Message"},
                         {"message", "A message of a typical length, " + std::to_string(i)},
                         {"player_from", "P" + std::to_string(i % 50)},
                         {"name", "Member" + std::to_string(i % 50)},
                         {"role", i % 7 == 0 ? "Elder" : "Member"},
                         {"timestamp", "05/01/2026 12:00:00"}});
  }
  return Json{{"messages", lines}, {"clan_icon", 3}, {"private", false}}.dump();
}

std::string ClanText() {
  Json members = Json::array();
  for (int i = 0; i < 50; ++i) {
    members.push_back(Json{{"player_code", "P" + std::to_string(i)},
                           {"name", "Member" + std::to_string(i)},
                           {"role", i == 0 ? "Leader" : "Member"},
                           {"stage", 1000 + i},
                           {"max_stage", 1200 + i},
                           {"score", i},
                           {"country_code", "US"},
                           {"equipment", {{"Hat", "HatDefault"}}}});
  }
  return Json{{"clan_code", "ABCDEF"}, {"name", "Skyriders"}, {"tags", {"raiding", "chatty"}},
              {"clanMembers", members}}
      .dump();
}

void BM_ClanBoardParse100(benchmark::State& state) {
  const std::string text = BoardText();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    const Json board = Json::parse(text);
    std::vector<ClanMessage> messages;
    // Matches the board's 100 lines, so the vector's growth adds no reallocations to the figure.
    messages.reserve(100);
    for (const Json& entry : board["messages"]) {
      ClanMessage m;
      m.SetInfoFromDict(entry, "P1");
      messages.push_back(std::move(m));
    }
    benchmark::DoNotOptimize(messages.data());
  }
}
BENCHMARK(BM_ClanBoardParse100);

void BM_ClanMemberListParse50(benchmark::State& state) {
  const std::string text = ClanText();
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    // The clan and the parsed JSON are destroyed within the iteration, so freeing them is timed
    // too.
    const Clan clan(Json::parse(text));
    benchmark::DoNotOptimize(clan.MemberCount());
  }
}
BENCHMARK(BM_ClanMemberListParse50);

void BM_ClanChatRows100(benchmark::State& state) {
  const Json board = Json::parse(BoardText());
  std::vector<ClanMessage> messages;
  for (const Json& entry : board["messages"]) {
    ClanMessage m;
    m.SetInfoFromDict(entry, "P1");
    messages.push_back(std::move(m));
  }
  bench_support::AllocationScope scope(state);
  for (auto _ : state) {
    std::size_t total = 0;
    for (const ClanMessage& m : messages) {
      // Adding up the sizes makes use of both results for every message, 200 calls an iteration,
      // so none can be dropped as unused.
      total += ClanMessageText::Sender(m).size() + ClanMessageText::Line(m).size();
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ClanChatRows100);

}  // namespace
