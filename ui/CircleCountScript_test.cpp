/*
 * Runs the badge's count through a table of operations and checks the stored number and the
 * label's text after each. The fixture builds a badge with a real label as its child, since the
 * count is written to the label only when numberText is set.
 */
#include "ui/CircleCountScript.h"

#include <gtest/gtest.h>

#include <climits>

#include "ui/WidgetTestFixture.h"

namespace {

class CircleCountScriptTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    platform::GameObject* badge = platform::GameObject::Create("Badge");
    count = badge->AddComponent<CircleCountScript>();
    count->numberText =
        platform::GameObject::Create("Number", badge)->AddComponent<RichTextLabel>();
  }
  std::string Shown() const { return count->numberText->GetText(); }
  CircleCountScript* count = nullptr;
};

TEST_F(CircleCountScriptTest, CountStaysWithinZeroToNinetyNine) {
  enum class Op { Set, Increase, Decrease };
  struct Case {
    const char* name;
    int start;
    Op op;
    int argument;
    int want;
  };
  // The int-limit rows guard the 64-bit sums: 0 minus INT_MIN is 2147483648, one more than an int
  // holds, and must end at 99 instead of wrapping negative and giving 0.
  const Case cases[] = {
      {"set 0", 5, Op::Set, 0, 0},
      {"set 1", 0, Op::Set, 1, 1},
      {"set 99", 0, Op::Set, 99, 99},
      {"set 100", 0, Op::Set, 100, 99},
      {"set 150", 0, Op::Set, 150, 99},
      {"set negative", 4, Op::Set, -3, 0},
      {"increase past 99", 98, Op::Increase, 5, 99},
      {"increase by the most an int holds", 99, Op::Increase, INT_MAX, 99},
      {"decrease 5 from 3", 3, Op::Decrease, 5, 0},
      {"decrease by the least an int holds", 0, Op::Decrease, INT_MIN, 99},
      {"decrease by a negative", 10, Op::Decrease, -2, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row sets its own start, so no result carries over from the row before.
    count->Set(c.start);
    switch (c.op) {
      case Op::Set: count->Set(c.argument); break;
      case Op::Increase: count->Increase(c.argument); break;
      case Op::Decrease: count->Decrease(c.argument); break;
    }
    EXPECT_EQ(count->CurrentCount(), c.want);
    EXPECT_EQ(Shown(), std::to_string(c.want));
  }
  count->ClearCount();
  EXPECT_EQ(Shown(), "0");
}

}  // namespace
