/*
 * Checks that a filled slot answers with its owner's function, that ending the fill brings back
 * the struct's default, and that a later fill or assignment survives an earlier fill's end. One
 * probe struct holds plain std::function members and the other holds HookSlot members, so FillSlot
 * is exercised on both kinds. The tests work on process-wide instances, which outlast each test
 * and therefore have to be reset.
 */
#include "foundation/HookSlots.h"

#include <gtest/gtest.h>

#include "foundation/HookSlotsRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Plain std::function members never announce themselves, so this struct has no entries in the
// registry and no filled flag; only the filling and restoring can be tested on it.
struct ProbeHooks : HookSlots<ProbeHooks> {
  std::function<std::string()> name = [] { return std::string("default"); };
  std::function<int(int)> twice = [](int v) { return 2 * v; };
};

struct NamedHooks : HookSlots<NamedHooks> {
  SKYREND_SLOT(heroes, count, std::function<int(int, int)>) = [](int a, int b) { return a + b; };
  SKYREND_SLOT_FILLED_IN(raid, "the raid scene", isRaid, std::function<bool()>) = [] {
    return false;
  };
};

// The listed state of NamedHooks' slot `name`.
const hook_slots_detail::SlotBase* Listed(std::string_view name) {
  // Stays null when no slot has that name. The struct is matched by substring because its listed
  // name also carries the enclosing namespace.
  const hook_slots_detail::SlotBase* found = nullptr;
  for (const SeamEntry& entry : HookSlotsRegistry::All()) {
    if (entry.hooks.find("NamedHooks") == std::string_view::npos) continue;
    if (entry.slot->Info().name == name) {
      EXPECT_EQ(found, nullptr) << "listed twice: " << name;
      found = entry.slot;
    }
  }
  return found;
}

class HookSlotsTest : public ::testing::Test {
 protected:
  // Assigning a fresh struct replaces whatever function a test left in the slots, including one
  // assigned directly, which no SlotFill would undo.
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
    // Declared outside the branch so that the second fill still lives when the first one ends.
    SlotFill second;
    if (c.laterIsFill) {
      second = FillSlot(&ProbeHooks::name, [] { return std::string("second"); });
    } else {
      ProbeHooks::Get().name = [] { return std::string("second"); };
    }
    // The first fill restores only if the slot holds a Filled with its own number. A later fill
    // carries a higher number, and a directly assigned lambda makes target() return null, so both
    // stay.
    first.reset();
    EXPECT_EQ(Name(), "second");
  }
}

TEST_F(HookSlotsTest, TheDefaultComesBackEvenOverAValueSetBeforeTheFill) {
  ProbeHooks::Get().name = [] { return std::string("set by hand"); };
  // The restore copies from a newly built ProbeHooks, not from a value remembered at filling time,
  // so the hand-set function is gone for good.
  FillSlot(&ProbeHooks::name, [] { return std::string("owner"); }).Reset();
  EXPECT_EQ(Name(), "default");
}

TEST_F(HookSlotsTest, AMovedFillRestoresOnceFromItsNewPlace) {
  std::vector<SlotFill> fills;
  fills.push_back(FillSlot(&ProbeHooks::name, [] { return std::string("owner"); }));
  // The move takes the restore function out of the source with std::exchange, leaving it nothing
  // to call when destroyed.
  SlotFill moved = std::move(fills.back());
  fills.clear();  // the moved-from fill does nothing
  EXPECT_EQ(Name(), "owner");
  moved.Reset();
  EXPECT_EQ(Name(), "default");
  ProbeHooks::Get().name = [] { return std::string("later"); };
  moved.Reset();  // a second reset is a no-op
  EXPECT_EQ(Name(), "later");
}

// Whatever fills a slot marks it filled, and whatever puts the default back unmarks it; copies of
// the struct made by tests are never listed.
TEST_F(HookSlotsTest, TheListingTellsEachSlotsOwnerAndWhetherItIsFilled) {
  NamedHooks::Get() = NamedHooks{};
  // Copied while the slots are unfilled, so it carries false flags to put back at the end. Copy
  // construction does not call Announce.
  const NamedHooks copy = NamedHooks::Get();
  const hook_slots_detail::SlotBase* count = Listed("count");
  const hook_slots_detail::SlotBase* isRaid = Listed("isRaid");
  ASSERT_NE(count, nullptr);
  ASSERT_NE(isRaid, nullptr);
  // Assigning a whole struct writes into the existing members, so the addresses listed when the
  // instance was built remain valid.
  EXPECT_EQ(count, &NamedHooks::Get().count);
  EXPECT_EQ(count->Info().owner, "heroes");
  EXPECT_EQ(isRaid->Info().owner, "raid");
  EXPECT_EQ(isRaid->Info().filledIn, "the raid scene");
  EXPECT_FALSE(count->Filled());
  EXPECT_EQ(NamedHooks::Get().count(2, 3), 5);

  {
    SlotFill fill = FillSlot(&NamedHooks::count, [](int a, int b) { return a * b; });
    EXPECT_TRUE(count->Filled());
    EXPECT_EQ(NamedHooks::Get().count(2, 3), 6);
  }
  // The restore assigns one HookSlot to another, which copies the default's false flag along with
  // its function; assigning a bare lambda would mark the slot filled.
  EXPECT_FALSE(count->Filled());
  NamedHooks::Get().count = [](int, int) { return 0; };
  EXPECT_TRUE(count->Filled());
  NamedHooks::Get() = copy;
  EXPECT_FALSE(count->Filled());
  EXPECT_FALSE(copy.count.Filled());
}

}  // namespace
