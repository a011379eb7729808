/*
 * Checks that a handler lives as long as its Connection, and that an Event stands being changed or
 * destroyed from inside its own call.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::Connection;
using platform::Event;

namespace {

TEST(EventTest, ConnectionDisconnectsWhenDestroyedAndOnMove) {
  Event<int> e;
  int sum = 0;
  {
    Connection c = e.Connect([&](int v) { sum += v; });
    e(2);
    Connection moved = std::move(c);
    e(3);
    EXPECT_FALSE(c.IsConnected());
    EXPECT_TRUE(moved.IsConnected());
  }
  e(100);
  // 2 + 3: the move kept the handler connected once, and the call with 100 came after the inner
  // scope had dropped it.
  EXPECT_EQ(sum, 5);
  EXPECT_TRUE(e.Empty());
}

TEST(EventTest, HandlerRemovingItselfOrAnotherDuringCall) {
  Event<> e;
  std::vector<int> order;
  Connection first, second, third;
  first = e.Connect([&] {
    order.push_back(1);
    first.Disconnect();  // itself
    third.Disconnect();  // one that has not run yet
  });
  second = e.Connect([&] { order.push_back(2); });
  third = e.Connect([&] { order.push_back(3); });
  e();
  e();
  // The first call runs 1, which removes itself and 3, then 2; the second finds just 2.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST(EventTest, HandlerAddedDuringCallRunsFromTheNextCall) {
  Event<> e;
  int added = 0;
  std::vector<Connection> keep;
  keep.push_back(e.Connect([&] { keep.push_back(e.Connect([&] { ++added; })); }));
  e();
  EXPECT_EQ(added, 0);
  e();
  // The second call also adds a handler, which waits in turn, hence 1 and not 2.
  EXPECT_EQ(added, 1);
}

TEST(EventTest, EventDestroyedByItsHandlerAndConnectionsOutlivingIt) {
  auto e = std::make_unique<Event<>>();
  int after = 0;
  Connection c1 = e->Connect([&] { e.reset(); });
  Connection c2 = e->Connect([&] { ++after; });
  (*e)();
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(after, 0);  // skipped: its event is gone
  EXPECT_FALSE(c2.IsConnected());
  c1.Disconnect();
}

}  // namespace
