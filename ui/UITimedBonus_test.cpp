/*
 * Drives a bonus through whole engine frames against a clock the tests own, and reads the results
 * from its labels, its active flag and a count of completion events. MakeBonus builds the widget
 * with its labels and tooltip, Init starts it relative to the test clock, and Pass moves clock and
 * frames together. MakeBonus must come before the other two, since they use what it creates.
 */
#include "ui/UITimedBonus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/SceneManager.h"
#include "ui/BonusTextHooks.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;

// Kept outside the fixture because TestClock is a plain function with no object to read from.
std::int64_t g_ticks = 0;
std::int64_t TestClock() {
  return g_ticks;
}

// Counts what it is given, so a second countdown shows as extra ticks.
class CountingLabel : public RichTextLabel {
 public:
  void SetText(const std::string& text) override {
    // Counted before the base call, whether or not the text differs from the last one.
    ++sets;
    RichTextLabel::SetText(text);
  }
  int sets = 0;
};

constexpr int kDoubleGold = 7;

class UITimedBonusTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    ZVTime::ResetForTests();
    // The start time is set before the clock is installed, so TestClock cannot hand out a time
    // left by an earlier test.
    g_ticks = DateTime(2026, 5, 1, 12, 0, 0, DateTimeKind::Utc).Ticks();
    DateTime::SetUtcClockForTesting(TestClock);
    SetStrings({{"DAYS_SINGLE_CHAR", "d"},
                {"HOURS_SINGLE_CHAR", "h"},
                {"MINUTES_SINGLE_CHAR", "m"},
                {"SECONDS_SINGLE_CHAR", "s"},
                {"BONUS_TITLE", "Double gold"},
                {"BONUS_DESC", "Gold {0} for a while"}});
    BonusTextHooks::Get().bonusDisplayText = [](const ZVDouble& amount, int type,
                                                const std::string& prefix, bool showOperator) {
      return prefix + (showOperator ? "x" : "") + ZVTool::ShowDoubleInShortString(amount, false) +
             "#" + std::to_string(type);
    };
  }
  void TearDown() override {
    // The clock is static state and would otherwise carry over into later tests.
    DateTime::SetUtcClockForTesting(nullptr);
    ZVTime::ResetForTests();
    WidgetTestFixture::TearDown();
  }

  void MakeBonus() {
    // Lives until the function returns, so it covers the wiring of the handles below.
    platform::DeferAwakeScope defer;
    GameObject* go = GameObject::Create("Bonus");
    bonus = go->AddComponent<UITimedBonus>();
    timer = GameObject::Create("Timer", go)->AddComponent<CountingLabel>();
    bonus->timerText = timer;
    bonus->bonusAmountText = GameObject::Create("Amount", go)->AddComponent<RichTextLabel>();
    bonus->bonusAmountColor = {0.1f, 0.9f, 0.2f, 1};
    // 0.5 of 255 is 127.5, which rounds up to 128, or 80 in hex.
    bonus->bonusTooltipColor = {1, 0.5f, 0, 1};  // FF8000FF
    GameObject* tipObject = GameObject::Create("Tip", go);
    tip = tipObject->AddComponent<TooltipButton>();
    bonus->toolTip = tip;
    tip->titleText = GameObject::Create("Title", tipObject)->AddComponent<RichTextLabel>();
    tip->descText = GameObject::Create("Desc", tipObject)->AddComponent<RichTextLabel>();
    completed = bonus->TimerCompleteDelegate.Connect([this] { ++completions; });
  }

  DateTime Now() const { return DateTime(g_ticks, DateTimeKind::Utc); }
  void Init(TimeSpan left, int type = kDoubleGold, const std::string& desc = "BONUS_DESC") {
    // The end is counted from the test clock, so the time left at the first tick is exactly the
    // one given.
    bonus->Init(ZVDouble(1500), type, Now() + left, "BONUS_TITLE", desc);
  }
  // The game clock moves with the frames.
  void Pass(double seconds) {
    for (double t = 0; t < seconds; t += dt) {
      // The clock moves before the step, so a tick fired in that frame already reads the frame's
      // end time.
      g_ticks += static_cast<std::int64_t>(dt * TimeSpan::TicksPerSecond);
      engine.Step(1, dt);
    }
  }
  bool Shown() const { return bonus->gameObject()->activeSelf(); }
  std::string Desc() const { return tip->descText->GetText(); }

  UITimedBonus* bonus = nullptr;
  CountingLabel* timer = nullptr;
  TooltipButton* tip = nullptr;
  int completions = 0;
  platform::Connection completed;
};

TEST_F(UITimedBonusTest, ABonusAlreadyOverHidesAtTheFirstTickAndReportsOnce) {
  MakeBonus();
  // One second past the end, the tick inside Init takes the finishing branch: the event comes
  // before Init returns, no repeat is started, and the timer label is never written.
  Init(TimeSpan::FromSeconds(-1));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(completions, 1);
  Pass(3);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(timer->sets, 0);
}

TEST_F(UITimedBonusTest, TheCountdownShowsAtMostTwoUnits) {
  struct Case {
    const char* name;
    TimeSpan left;
    std::string want;
  };
  // The second unit is the next smaller one and is left out when zero: 1 h 0 min 30 s gives 1h,
  // not 1h 30s. In the first case the 20 minutes are a third unit and drop out.
  const Case cases[] = {
      {"days and hours", TimeSpan(1, 3, 20, 0), "1d 3h"},
      {"whole minutes", TimeSpan(0, 5, 0), "5m"},
      {"minutes and seconds", TimeSpan(0, 2, 5), "2m 5s"},
      {"an hour and seconds", TimeSpan(1, 0, 30), "1h"},
      {"seconds", TimeSpan(0, 0, 59), "59s"},
      {"the very end", TimeSpan(0), "0s"},
  };
  MakeBonus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hidden by hand first, so the check below proves that the tick switches the object on again.
    bonus->gameObject()->SetActive(false);
    Init(c.left);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(timer->GetText(), c.want);
  }
  EXPECT_EQ(completions, 0);
}

TEST_F(UITimedBonusTest, TicksOnceASecondThenHidesAndReportsOnce) {
  MakeBonus();
  Init(TimeSpan::FromSeconds(3));
  EXPECT_EQ(timer->GetText(), "3s");
  Pass(1);
  EXPECT_EQ(timer->GetText(), "2s");
  Pass(2);
  EXPECT_EQ(timer->GetText(), "0s");
  EXPECT_TRUE(Shown());
  Pass(1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(completions, 1);
  // Four writes: 3s from Init, then 2s, 1s and 0s. The tick at four seconds hides the bonus
  // without writing.
  EXPECT_EQ(timer->sets, 4);
  Pass(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(timer->sets, 4);
}

TEST_F(UITimedBonusTest, InitAgainReplacesTheCountdown) {
  MakeBonus();
  Init(TimeSpan::FromSeconds(60));
  // Half a second puts the two countdowns out of step. Were the first still alive, it would tick
  // at 0.5, 1.5 ... 9.5 s after the second start and add ten writes to the nine expected.
  Pass(0.5);
  Init(TimeSpan::FromSeconds(30));
  timer->sets = 0;
  // Stopping between two ticks keeps small frame rounding from changing the count; 30 less 9
  // leaves 21s.
  Pass(9.75);  // ticks 1 s, 2 s, ... 9 s after the second start
  EXPECT_EQ(timer->sets, 9);
  EXPECT_EQ(timer->GetText(), "21s");
}

TEST_F(UITimedBonusTest, ANoneBonusIsRefusedAndStopsTheRunningCountdown) {
  MakeBonus();
  Init(TimeSpan::FromSeconds(60));
  // Cleared so that the single error counted below comes from the refused Init.
  logs.Clear();
  Init(TimeSpan::FromSeconds(60), UITimedBonus::kBonusTypeNone);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(logs.Contains("Cannot initialize UITimedBonus with None type."));
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
  const int sets = timer->sets;
  Pass(3);
  EXPECT_EQ(timer->sets, sets);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(completions, 0);
  // Init returns before it stores the new type, so the earlier one remains.
  EXPECT_EQ(bonus->bonusType, kDoubleGold);
}

TEST_F(UITimedBonusTest, TheAmountShowsInTheFormOfItsBonusType) {
  MakeBonus();
  Init(TimeSpan::FromMinutes(10));
  RichTextLabel* amount = bonus->bonusAmountText.Get();
  EXPECT_EQ(amount->GetText(), "x1.50K#7");
  EXPECT_EQ(amount->label()->color, bonus->bonusAmountColor);
  // A new amount redraws its own label only. The tooltip keeps 1.50K until UpdateToolTip is
  // called, as the two description checks show.
  bonus->UpdateBonusAmount(ZVDouble(10));
  EXPECT_EQ(amount->GetText(), "x10#7");
  EXPECT_EQ(tip->titleText->GetText(), "Double gold");
  EXPECT_EQ(Desc(), "Gold <color=#FF8000FF>x1.50K#7 for a while");
  bonus->UpdateToolTip();
  EXPECT_EQ(Desc(), "Gold <color=#FF8000FF>x10#7 for a while");
}

TEST_F(UITimedBonusTest, WithoutTheBonusModelTheAmountIsAPlainShortNumber) {
  // Puts the default hook back in place of the one from SetUp. It keeps the colour prefix but adds
  // neither operator nor type, so the x and #7 are gone.
  BonusTextHooks::Get() = BonusTextHooks{};
  MakeBonus();
  Init(TimeSpan::FromMinutes(10));
  EXPECT_EQ(bonus->bonusAmountText->GetText(), "1.50K");
  EXPECT_EQ(Desc(), "Gold <color=#FF8000FF>1.50K for a while");
}

TEST_F(UITimedBonusTest, ADescriptionThatDoesNotTakeTheAmountShowsUnchanged) {
  struct Case {
    const char* name;
    std::string desc;
    std::string want;
    bool logged;
  };
  // Leaving out the placeholder is allowed and logs nothing. {1} asks for a second argument where
  // one is given, and the open brace cannot be parsed; both log an error and keep the text.
  const Case cases[] = {
      {"no placeholder", "Plain words", "Plain words", false},
      {"a second argument", "Gold {1}", "Gold {1}", true},
      {"an unclosed brace", "Gold {0", "Gold {0", true},
  };
  MakeBonus();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    Init(TimeSpan::FromMinutes(10), kDoubleGold, c.desc);
    EXPECT_EQ(Desc(), c.want);
    EXPECT_EQ(logs.Count(platform::LogLevel::Error) > 0, c.logged);
    EXPECT_TRUE(Shown());
  }
}

TEST_F(UITimedBonusTest, ALanguageChangeRebuildsTheTooltip) {
  // Created before the bonus, whose Awake connects to the language event only if the model already
  // exists.
  GameObject::Create("Localization")->AddComponent<LocalizationModel>();
  MakeBonus();
  Init(TimeSpan::FromMinutes(10));
  // The strings change before the event, because the handler looks up both ids again while it
  // runs.
  SetStrings({{"BONUS_TITLE", "Doppeltes Gold"}, {"BONUS_DESC", "Gold {0} eine Weile"}});
  LocalizationModel::instance->LanguageChangedDelegate.Invoke(Language::German);
  EXPECT_EQ(tip->titleText->GetText(), "Doppeltes Gold");
  EXPECT_EQ(Desc(), "Gold <color=#FF8000FF>x1.50K#7 eine Weile");
  EXPECT_FALSE(bonus->bonusAmountText->GetFontAsset().empty());
}

}  // namespace
