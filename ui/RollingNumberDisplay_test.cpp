/*
 * Checks the rolling number through real components, tweens and waits instead of calling its
 * helpers alone. Each test builds a display with MakeDisplay, sets values, lets time pass with
 * Wait and reads back what stands in the windows. Reading by position matters because a digit has
 * two texts and the one in the window changes during a roll. A wait of 0.5 seconds outlasts the
 * roll of 0.3, so results read after it are settled.
 */
#include "ui/RollingNumberDisplay.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/tween/TweenService.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;

class RollingNumberDisplayTest : public WidgetTestFixture {
 protected:
  // One window: the places above, in and below it one unit apart, and the two texts.
  RollingNumberDisplayDigit* MakeDigit(GameObject* parent, float x, const std::string& empty) {
    GameObject* go = GameObject::Create("Digit", parent);
    go->transform()->SetPosition({x, 0, 0});
    auto* digit = go->AddComponent<RollingNumberDisplayDigit>();
    digit->emptyStr = empty;
    auto place = [&](const char* name, float y) {
      platform::RectTransform* rect = Rect(name, go, {1, 1});
      rect->transform()->SetPosition({x, y, 0});
      return rect;
    };
    digit->top = place("Top", 1);
    digit->mid = place("Mid", 0);
    digit->bot = place("Bot", -1);
    // Both texts start without a set position; the first SetValue puts them at mid and bot before
    // it moves them.
    digit->currentText = GameObject::Create("Current", go)->AddComponent<RichTextLabel>();
    digit->nextText = GameObject::Create("Next", go)->AddComponent<RichTextLabel>();
    return digit;
  }

  // Built as a scene build does: wired first, awake afterwards, parent before children.
  RollingNumberDisplay* MakeDisplay(int windows, bool disableEmpty = false,
                                    const std::string& empty = "") {
    // Holds back every Awake until this function returns. If the display awoke on being added, it
    // would count no windows and its largest value would be 0.
    platform::DeferAwakeScope defer;
    GameObject* go = GameObject::Create("Counter");
    auto* display = go->AddComponent<RollingNumberDisplay>();
    display->disableEmptyDigits = disableEmpty;
    for (int i = 0; i < windows; ++i) {
      // The x offset only sets the windows apart; the checks compare y alone.
      display->displayDigits.push_back(MakeDigit(go, static_cast<float>(i), empty));
    }
    return display;
  }

  static RollingNumberDisplayDigit* DigitAt(RollingNumberDisplay* display, int i) {
    return display->displayDigits[static_cast<size_t>(i)].Get();
  }

  // What each window shows once its roll has ended: the text standing in it, "" when empty,
  // "hidden" when the window is off.
  static std::vector<std::string> Windows(RollingNumberDisplay* display) {
    std::vector<std::string> out;
    for (int i = 0; i < display->NumDisplayDigits(); ++i) {
      RollingNumberDisplayDigit* digit = DigitAt(display, i);
      if (!digit->gameObject()->activeSelf()) {
        out.push_back("hidden");
      } else if (digit->IsEmpty()) {
        // Both texts have to carry emptyStr, since a digit left in either of them could still be
        // seen. The "not blank" result makes such a leftover show up in the comparison.
        out.push_back(digit->currentText->GetText() == digit->emptyStr &&
                              digit->nextText->GetText() == digit->emptyStr
                          ? ""
                          : "not blank");
      } else {
        out.push_back(InWindow(digit));
      }
    }
    return out;
  }

  // Finds the text by place, not by name: after a roll it is nextText that stands at mid, while
  // currentText has gone to the top. Right after SetValue it is still the outgoing text, so
  // callers wait for the roll to end first.
  static std::string InWindow(RollingNumberDisplayDigit* digit) {
    const float mid = digit->mid->transform()->position().y;
    for (RichTextLabel* text : {digit->currentText.Get(), digit->nextText.Get()}) {
      if (std::abs(text->transform()->position().y - mid) < 1e-4f) return text->GetText();
    }
    return "nothing in the window";
  }

  // One moving text is enough to count as rolling, so a false result means that both stand still.
  static bool Rolling(RollingNumberDisplayDigit* digit) {
    platform::TweenService& tweens = platform::TweenService::Instance();
    return tweens.IsTweening(digit->currentText->gameObject()) ||
           tweens.IsTweening(digit->nextText->gameObject());
  }
};

TEST_F(RollingNumberDisplayTest, ValuesFillTheWindowsFromTheRightWithinTheLimits) {
  struct Case {
    const char* name;
    int value;
    bool disableEmpty;
    std::vector<std::string> want;
    int wantValue;
  };
  const Case cases[] = {
      {"one digit", 7, false, {"", "", "7"}, 7},
      {"two digits", 42, false, {"", "4", "2"}, 42},
      {"all digits", 305, false, {"3", "0", "5"}, 305},
      {"above the largest", 1500, false, {"9", "9", "9"}, 999},
      {"negative", -3, false, {"", "", "0"}, 0},
      {"zero", 0, false, {"", "", "0"}, 0},
      {"empty windows hidden", 7, true, {"hidden", "hidden", "7"}, 7},
  };
  // Every case gets its own display and destroys it at the end, so no digit or hidden window
  // carries over to the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RollingNumberDisplay* display = MakeDisplay(3, c.disableEmpty);
    display->SetValue(c.value);
    Wait(0.5);
    EXPECT_EQ(Windows(display), c.want);
    EXPECT_EQ(display->CurrentValue(), c.wantValue);
    GameObject::DestroyImmediate(display->gameObject());
  }
}

// The display's Awake sets 0 while the digits have not awoken yet. A digit whose own Awake emptied
// it regardless would leave the last window blank here.
TEST_F(RollingNumberDisplayTest, ShowsZeroWhenMadeEvenThoughItsDigitsWakeAfterIt) {
  RollingNumberDisplay* display = MakeDisplay(3);
  Wait(0.5);
  EXPECT_EQ(Windows(display), (std::vector<std::string>{"", "", "0"}));
  EXPECT_EQ(display->MaxValue(), 999);
}

TEST_F(RollingNumberDisplayTest, TheLargestValueIsAllNinesUpToWhatAnIntHolds) {
  struct Case {
    int windows;
    int want;
  };
  // Nine windows are the last whose nines fit an int. Ten would need 9999999999, above INT_MAX, so
  // from there on the limit is INT_MAX itself.
  const Case cases[] = {{0, 0}, {1, 9}, {4, 9999}, {9, 999999999}, {10, INT_MAX}, {12, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windows) + " windows");
    RollingNumberDisplay* display = MakeDisplay(c.windows);
    EXPECT_EQ(display->MaxValue(), c.want);
    display->SetValue(INT_MAX);
    EXPECT_EQ(display->CurrentValue(), c.want);
    GameObject::DestroyImmediate(display->gameObject());
  }
}

TEST_F(RollingNumberDisplayTest, AChangedDigitRollsTheOldOneUpAndTheNewOneInFromBelow) {
  RollingNumberDisplay* display = MakeDisplay(1);
  display->SetValue(4);
  Wait(0.5);
  RollingNumberDisplayDigit* digit = DigitAt(display, 0);
  display->SetValue(5);
  // Read before any time passes, so these are the starting places: the old digit in the window,
  // the new one a unit below.
  EXPECT_EQ(digit->currentText->GetText(), "4");
  EXPECT_EQ(digit->nextText->GetText(), "5");
  EXPECT_FLOAT_EQ(digit->currentText->transform()->position().y, 0);
  EXPECT_FLOAT_EQ(digit->nextText->transform()->position().y, -1);
  // Half of the roll. With the cubic ease-out 1 - 0.5^3 = 0.875 of the way is done, which puts the
  // texts near 0.875 and -0.125; a linear roll would only reach 0.5 and fail the check.
  Wait(0.15);
  const float outgoing = digit->currentText->transform()->position().y;
  const float incoming = digit->nextText->transform()->position().y;
  EXPECT_GT(outgoing, 0.5f);  // eased out: more than half-way at half time
  EXPECT_GT(incoming, -0.5f);
  EXPECT_LT(incoming, 0);
  // Brings the total to 0.35 seconds, just past the end of the roll.
  Wait(0.2);
  EXPECT_FLOAT_EQ(digit->currentText->transform()->position().y, 1);
  EXPECT_FLOAT_EQ(digit->nextText->transform()->position().y, 0);
  EXPECT_FALSE(Rolling(digit));
}

TEST_F(RollingNumberDisplayTest, TheSameDigitDoesNothingButAfterEmptyingItRollsAgain) {
  struct Case {
    const char* name;
    std::string emptyStr;
  };
  // A visible empty mark must not pass for a digit being shown.
  const Case cases[] = {{"blank empty", ""}, {"dash empty", "-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RollingNumberDisplay* display = MakeDisplay(1, false, c.emptyStr);
    RollingNumberDisplayDigit* digit = DigitAt(display, 0);
    display->SetValue(5);
    Wait(0.5);
    ASSERT_EQ(InWindow(digit), "5");

    // Calls the digit directly, so the early return in its own SetValue is what gets tested.
    digit->SetValue(5);
    EXPECT_FALSE(Rolling(digit));
    EXPECT_EQ(InWindow(digit), "5");

    digit->SetEmpty();
    EXPECT_EQ(digit->currentText->GetText(), c.emptyStr);
    EXPECT_EQ(digit->nextText->GetText(), c.emptyStr);
    // The digit still holds 5 in currentValue; only its empty state makes the same number roll in
    // again.
    digit->SetValue(5);
    EXPECT_TRUE(Rolling(digit));
    // What rolls away is what the window showed, not the digit it held before.
    EXPECT_EQ(digit->currentText->GetText(), c.emptyStr);
    Wait(0.5);
    EXPECT_EQ(InWindow(digit), "5");
    GameObject::DestroyImmediate(display->gameObject());
  }
}

}  // namespace
