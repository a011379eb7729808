// The calculator panel: its arithmetic, its display limits and the taps its keys deal.
#include <gtest/gtest.h>

#include <string>

#include "foundation/GameFacts.h"
#include "platform/io/Templates.h"
#include "player/screens/CalculatorPanelScript.h"
#include "player/screens/ScreensTestFixture.h"
#include "ui/RichTextLabel.h"

namespace {

// Drives the panel through its real buttons and checks the label texts, the operand fields and the
// number of taps. SetUp replaces the tap hook with a counter and instantiates the registered
// template, so the building and wiring code is exercised as well. Press turns a string of key
// characters into clicks, and the tests then compare what the panel shows. TearDown destroys the
// panel before the base fixture is taken down.
class CalculatorTest : public screens_test::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    PlayerScreensHooks::Get().playerTap = [this] { ++taps; };
    root = platform::Templates::Instantiate("Prefabs/CalculatorPanel");
    ASSERT_NE(root, nullptr);
    calc = root->GetComponent<CalculatorPanelScript>();
    ASSERT_NE(calc, nullptr);
  }
  void TearDown() override {
    if (root) platform::GameObject::DestroyImmediate(root);
    ScreensFixture::TearDown();
  }
  // Presses the keys of `keys`: digits, + - x / = C . and s (the sign key).
  void Press(const std::string& keys) {
    for (char k : keys) {
      platform::Button* button = nullptr;
      if (k >= '0' && k <= '9') button = calc->numberButtonList[k - '0'].Get();
      if (k == '+') button = calc->plusButton.Get();
      if (k == '-') button = calc->minusButton.Get();
      if (k == 'x') button = calc->multiplyButton.Get();
      if (k == '/') button = calc->divideButton.Get();
      if (k == '=') button = calc->equalButton.Get();
      if (k == 'C') button = calc->clearButton.Get();
      if (k == '.') button = calc->dotButton.Get();
      if (k == 's') button = calc->signButton.Get();
      // An unknown character leaves button null. The assertion ends only this Press call, so the
      // calling test carries on with its own checks.
      ASSERT_NE(button, nullptr) << k;
      button->Click();
    }
  }

  platform::GameObject* root = nullptr;
  CalculatorPanelScript* calc = nullptr;
  int taps = 0;
};

TEST_F(CalculatorTest, KeySequencesGiveTheirDisplayAndFormula) {
  struct Case {
    const char* keys;
    const char* display;
    const char* formula;
  };
  const Case cases[] = {
      {"2+3=", "= 5", "2 + 3"},
      {"2+3=4", "54", "0"},          // the result is the left operand, the digit extends it
      {"2+3x", "0", "5 x "},         // chaining calculates first
      {"7/0=", "NaN", "7 / 0"},
      {"7/0=5", "0", "0"},           // after NaN the digit only clears the display
      {"9-12=", "= -3", "9 - 12"},
      {"6x7=", "= 42", "6 x 7"},
      {"1/4=", "= 0.25", "1 / 4"},
      {"12C", "0", "0"},
      {"5.01", "51", "0"},           // the display is re-rendered from the number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Clears operands, display, formula and the dot flag, so that one case's result does not
    // become the next one's left operand.
    Press("C");
    Press(c.keys);
    EXPECT_EQ(calc->Display(), c.display);
    EXPECT_EQ(calc->Formula(), c.formula);
  }
}

// The limit is tested before a digit is added, so the tenth still enters at nine characters and
// the next one is refused. In the second half nine digits and the point make up the ten.
TEST_F(CalculatorTest, TheEleventhCharacterIsRefusedAndTheDotCounts) {
  Press("1234567890");
  ASSERT_EQ(calc->Display(), "1234567890");
  Press("1");
  EXPECT_EQ(calc->Display(), "1234567890");

  Press("C123456789.");
  ASSERT_EQ(calc->Display(), "123456789.");
  Press("5");
  EXPECT_EQ(calc->Display(), "123456789.");
}

// 10^6 times 10^9 is 10^15, the first power of ten that NumberText writes with an exponent. "=
// 1e+15" has only seven characters, so it is the parse and not the length limit that refuses the
// digit.
TEST_F(CalculatorTest, AResultInExponentFormTakesNoMoreDigits) {
  Press("1000000x1000000000=");
  const std::string result = calc->Display();
  ASSERT_NE(result.find('e'), std::string::npos) << result;
  const double left = calc->firstNum;
  Press("1");  // "1e+15" followed by a digit does not read as a number
  EXPECT_EQ(calc->firstNum, left);
}

// The six keys 1, 2, +, 3, = and C give one tap each, clear and equals included. The dot and sign
// handlers do not call Tap.
TEST_F(CalculatorTest, DigitsAndOperatorsTapButTheDotAndSignDoNot) {
  Press("12+3=C");
  EXPECT_EQ(taps, 6);
  Press(".s");
  EXPECT_EQ(taps, 6);
  Press("s");
}

TEST_F(CalculatorTest, HiddenModeSwapsTheLinesAndKeepsTheBattery) {
  GameFacts::Get().currentStage = [] { return 42; };
  PlayerScreensHooks::Get().enemyKillCount = [] { return 12; };
  PlayerScreensHooks::Get().monstersPerStage = [] { return 10; };
  // Called directly because the hooks were replaced after Awake had already drawn the line from
  // the earlier ones.
  calc->UpdateStageLine();
  EXPECT_EQ(calc->stageCountText->GetText(), "Stage<space=0.2em>42\n10/10");
  Press("s");
  EXPECT_TRUE(calc->isHiddenMode);
  const std::string battery = calc->stageCountText->GetText();
  EXPECT_EQ(battery, std::to_string(static_cast<int>(calc->randomBatteryPercentage * 100)) + "%");
  EXPECT_FALSE(calc->hiddenText->gameObject()->activeSelf());
  // Two presses leave hidden mode and enter it again; the same percentage shows that toggling
  // makes no new draw.
  Press("ss");
  EXPECT_EQ(calc->stageCountText->GetText(), battery);
  Press("s");
  EXPECT_FALSE(calc->isHiddenMode);
  EXPECT_TRUE(calc->closeText->gameObject()->activeSelf());
  EXPECT_EQ(calc->stageCountText->GetText(), "Stage<space=0.2em>42\n10/10");
}

TEST_F(CalculatorTest, TheStatusLinesReadTheGoldAndTheStrip) {
  player->wallet().gold = ZVDouble(1500);
  // Changing the wallet does not redraw the label by itself, so the test calls the update instead
  // of waiting for the timer.
  calc->UpdateGoldLine();
  EXPECT_EQ(calc->goldText->GetText(), "Gold:<space=0.2em>1.50K");
  calc->UpdateDamageLine();
  EXPECT_EQ(calc->dpsText->GetText(), "0<space=0.2em>DPS");  // no strip here
}

}  // namespace
