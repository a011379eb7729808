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
  struct Case {
    const char* name;
    int start;
    void (CircleCountScript::*op)(int);
    int argument;
    int want;
  };
  const Case cases[] = {
      {"set 0", 5, &CircleCountScript::Set, 0, 0},
      {"set 1", 0, &CircleCountScript::Set, 1, 1},
      {"set 99", 0, &CircleCountScript::Set, 99, 99},
      {"set 100", 0, &CircleCountScript::Set, 100, 99},
      {"set 150", 0, &CircleCountScript::Set, 150, 99},
      {"set negative", 4, &CircleCountScript::Set, -3, 0},
      {"increase past 99", 98, &CircleCountScript::Increase, 5, 99},
      {"increase by the most an int holds", 99, &CircleCountScript::Increase, INT_MAX, 99},
      {"decrease 5 from 3", 3, &CircleCountScript::Decrease, 5, 0},
      {"decrease by the least an int holds", 0, &CircleCountScript::Decrease, INT_MIN, 99},
      {"decrease by a negative", 10, &CircleCountScript::Decrease, -2, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    count->Set(c.start);
    (count->*c.op)(c.argument);
    EXPECT_EQ(count->CurrentCount(), c.want);
    EXPECT_EQ(Shown(), std::to_string(c.want));
  }
  count->ClearCount();
  EXPECT_EQ(Shown(), "0");
}

}  // namespace
