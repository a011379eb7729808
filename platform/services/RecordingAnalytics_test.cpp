// The desktop analytics sink keeps the latest events, oldest first, and forgets the ones before:
// a long session's heartbeats, kept whole, grew the game's memory without end.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Json.h"
#include "platform/services/RecordingAnalytics.h"

namespace {

using platform::RecordingAnalytics;

TEST(RecordingAnalyticsTest, KeepsTheLatestEventsOfALongSession) {
  RecordingAnalytics sink("Attribution");
  const std::size_t logged = RecordingAnalytics::kKeptEntries + 500;
  for (std::size_t i = 0; i < logged; ++i) {
    if (i % 100 == 99) {
      sink.LogRevenue(1.5, "USD", {{"n", i}});
    } else {
      sink.LogEvent("HEARTBEAT", {{"n", i}});
    }
  }
  platform::AdRevenueReport report;
  report.source = "mediation";
  sink.LogAdRevenue(report);
  ASSERT_EQ(sink.entries().size(), RecordingAnalytics::kKeptEntries);
  EXPECT_EQ(sink.entries().front().params["n"], logged + 1 - RecordingAnalytics::kKeptEntries)
      << "the oldest forgotten first";
  EXPECT_EQ(sink.entries()[sink.entries().size() - 2].params["n"], logged - 1);
  EXPECT_EQ(sink.entries().back().name, "ad_revenue");
  EXPECT_EQ(sink.entries().back().params["source"], "mediation");
  const auto& revenue = sink.entries()[sink.entries().size() - 2 - 100];
  EXPECT_EQ(revenue.name, "revenue");
  EXPECT_EQ(revenue.currency, "USD");
}

}  // namespace
