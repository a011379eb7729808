#include "foundation/HookSlots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct ProbeHooks : HookSlots<ProbeHooks> {
  std::function<std::string()> name = [] { return std::string("default"); };
  std::function<int(int)> twice = [](int v) { return 2 * v; };
};

class HookSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override { ProbeHooks::Get() = ProbeHooks{}; }
  void TearDown() override { ProbeHooks::Get() = ProbeHooks{}; }
  static std::string Name() { return ProbeHooks::Get().name(); }
};

TEST_F(HookSlotsTest, AFillHoldsWhileItLivesAndTheDefaultComesBackAfter) {
  {
    SlotFill fill = FillSlot(&ProbeHooks::name, [] { return std::string("owner"); });
    EXPECT_EQ(Name(), "owner");
    EXPECT_EQ(ProbeHooks::Get().twice(3), 6);  // the other slots keep theirs
  }
  EXPECT_EQ(Name(), "default");
}

TEST_F(HookSlotsTest, ArgumentsReachTheFilledFunction) {
  SlotFill fill = FillSlot(&ProbeHooks::twice, [](int v) { return v + 100; });
  EXPECT_EQ(ProbeHooks::Get().twice(1), 101);
}

// Scene switches end one owner after the next one started, and tests set slots themselves:
// whoever filled the slot last keeps it.
TEST_F(HookSlotsTest, AnEndingFillLeavesALaterFillAlone) {
  struct Case {
    const char* name;
    bool laterIsFill;  // otherwise the slot is assigned directly
  };
  for (const Case& c : {Case{"a later owner", true}, Case{"a direct assignment", false}}) {
    SCOPED_TRACE(c.name);
    ProbeHooks::Get() = ProbeHooks{};
    auto first = std::make_unique<SlotFill>(
        FillSlot(&ProbeHooks::name, [] { return std::string("first"); }));
    SlotFill second;
    if (c.laterIsFill) {
      second = FillSlot(&ProbeHooks::name, [] { return std::string("second"); });
    } else {
      ProbeHooks::Get().name = [] { return std::string("second"); };
    }
    first.reset();
    EXPECT_EQ(Name(), "second");
  }
}

TEST_F(HookSlotsTest, TheDefaultComesBackEvenOverAValueSetBeforeTheFill) {
  ProbeHooks::Get().name = [] { return std::string("set by hand"); };
  FillSlot(&ProbeHooks::name, [] { return std::string("owner"); }).Reset();
  EXPECT_EQ(Name(), "default");
}

TEST_F(HookSlotsTest, AMovedFillRestoresOnceFromItsNewPlace) {
  std::vector<SlotFill> fills;
  fills.push_back(FillSlot(&ProbeHooks::name, [] { return std::string("owner"); }));
  SlotFill moved = std::move(fills.back());
  fills.clear();  // the moved-from fill does nothing
  EXPECT_EQ(Name(), "owner");
  moved.Reset();
  EXPECT_EQ(Name(), "default");
  ProbeHooks::Get().name = [] { return std::string("later"); };
  moved.Reset();  // a second reset is a no-op
  EXPECT_EQ(Name(), "later");
}

}  // namespace
