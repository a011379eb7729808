/*
 * Checks the choice row, the slider row and the notification on/off button by building them,
 * stepping the engine so that they wake, and then tapping or calling them. The main concern is
 * when callbacks run: never during set-up, once per real change, and not for repeats or positions
 * that have no button. The fixture supplies the strings, sounds and logs that the expectations
 * read, and each choice callback appends to `chosen`, so both the order and the number of calls
 * can be compared.
 */
#include "ui/OptionSelector.h"

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "ui/NotificationOptionButton.h"
#include "ui/SettingsTemplates.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;

class OptionSelectorTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the strings and the content object below depend on it.
    WidgetTestFixture::SetUp();
    SetStrings({{"ON", "On"}, {"OFF", "Off"}, {"SOUND", "Sound"}, {"ROW", "A row"}});
    content = Rect("Content", nullptr, {5, 8})->gameObject();
  }

  // A row of the settings template, in the middle of the screen.
  OptionSelectorButton* MakeRow() {
    OptionSelectorButton* row = nullptr;
    {
      platform::DeferAwakeScope defer;  // as a template build
      row = SettingsTemplates::AddSelectorRow(content, "Row", "icon");
    }
    // Stepped once the scope has closed, so the row is awake before a test uses it.
    engine.Step();
    return row;
  }
  void TapChoice(OptionSelectorButton* row, int position) {
    // Taps the button's position on screen, so the hit test and the button's interactable state
    // are exercised too. `at` throws if the row has no such choice.
    platform::Vector3 at = row->optionItems.at(position)->transform()->position();
    TapAt(at.x, at.y);
  }
  static std::vector<bool> Highlights(const OptionSelectorButton* row) {
    std::vector<bool> shown;
    for (const auto& item : row->optionItems) shown.push_back(item->isSelected());
    return shown;
  }

  GameObject* content = nullptr;
  std::vector<int> chosen;
};

TEST_F(OptionSelectorTest, ARowStartsQuietAndCallsOncePerRealChange) {
  OptionSelectorButton* row = MakeRow();
  // Position 1 is OFF, which differs from currentOption's default of 0, so this shows that set-up
  // takes the position without reporting a change.
  row->Init("ROW", {"ON", "OFF"}, 1, [this](int p) { chosen.push_back(p); });
  ASSERT_EQ(row->optionItems.size(), 2u);
  EXPECT_EQ(row->optionText->GetText(), "A row");
  EXPECT_EQ(row->optionItems[0]->buttonLabel->GetText(), "On");
  EXPECT_EQ(row->optionItems[1]->buttonLabel->GetText(), "Off");
  EXPECT_EQ(Highlights(row), (std::vector<bool>{false, true})) << "OFF shown";
  EXPECT_EQ(row->optionItems[1]->background->spriteName(), "buttonBlueSmall-9slice");
  EXPECT_EQ(row->optionItems[0]->background->spriteName(), "buttonDisable-9slice");
  EXPECT_TRUE(chosen.empty()) << "setting up calls nobody";

  // Drops earlier sounds, so the single TapButton1 expected below can only come from this tap.
  sounds.clear();
  TapChoice(row, 1);
  EXPECT_TRUE(chosen.empty()) << "the chosen one again changes nothing";
  EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"}) << "but still clicks";

  TapChoice(row, 0);
  EXPECT_EQ(chosen, std::vector<int>{0});
  EXPECT_EQ(Highlights(row), (std::vector<bool>{true, false}));
  EXPECT_EQ(row->currentOption, 0);

  row->SelectPos(0);
  EXPECT_EQ(chosen, std::vector<int>{0}) << "SelectPos of the current position";
  row->SelectPos(1);
  EXPECT_EQ(chosen, (std::vector<int>{0, 1}));
}

TEST_F(OptionSelectorTest, PositionsWithoutAButtonAndASecondSetUpAreRefused) {
  OptionSelectorButton* row = MakeRow();
  row->Init("ROW", {"ON", "OFF"}, 0, [this](int p) { chosen.push_back(p); });
  // The row has positions 0 and 1, so 2 is the first one past the end, -1 lies below the start and
  // 99 is far outside.
  for (int bad : {2, -1, 99}) {
    SCOPED_TRACE(bad);
    // Cleared on every pass, so each bad position has to log its own message.
    logs.Clear();
    row->SelectPos(bad);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(row->currentOption, 0);
    EXPECT_TRUE(logs.Contains("has no choice"));
  }
  // This callback negates the position: had it been connected, the later SelectPos(1) would also
  // have recorded -1.
  row->Init("ROW", {"ON", "OFF", "MAYBE"}, 1, [this](int p) { chosen.push_back(-p); });
  EXPECT_TRUE(logs.Contains("set up twice"));
  EXPECT_EQ(row->optionItems.size(), 2u);
  // Counts the objects in the container as well, which would reveal buttons that were made but not
  // listed in optionItems.
  EXPECT_EQ(content->transform()->GetChild(0)->Find("Options")->childCount(), 2);
  row->SelectPos(1);
  EXPECT_EQ(chosen, std::vector<int>{1}) << "the first callback only";
}

// Covers both directions: a greyed row must come back fully, with taps working and colours at full
// opacity.
TEST_F(OptionSelectorTest, ADisabledRowIgnoresTapsAndKeepsItsHighlightAtHalfOpacity) {
  OptionSelectorButton* row = MakeRow();
  row->Init("ROW", {"ON", "OFF"}, 0, [this](int p) { chosen.push_back(p); });
  row->SetEnable(false);
  // SetEnable has made the button non-interactable, so this tap never reaches the item's callback.
  TapChoice(row, 1);
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(Highlights(row), (std::vector<bool>{true, false}));
  const platform::Color half{1, 1, 1, 0.5f};
  EXPECT_EQ(row->icon->color, half);
  EXPECT_EQ(row->optionText->label()->color, half);
  for (const auto& item : row->optionItems) {
    EXPECT_EQ(item->background->color, half);
    EXPECT_EQ(item->buttonLabel->label()->color, half);
  }
  row->SetEnable(true);
  TapChoice(row, 1);
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(row->optionItems[0]->background->color, platform::Color::White());
}

TEST_F(OptionSelectorTest, ASliderCallsOnlyForANewValue) {
  OptionSliderButton* row = nullptr;
  {
    platform::DeferAwakeScope defer;
    row = SettingsTemplates::AddSliderRow(content, "Slider", nullptr);
  }
  engine.Step();
  // Local instead of `chosen`, because a slider reports floats.
  std::vector<float> values;
  row->Init("SOUND", 0.5f, [&](float v) { values.push_back(v); });
  EXPECT_TRUE(values.empty()) << "moving the slider to the stored value calls nobody";
  EXPECT_FLOAT_EQ(row->slider->value(), 0.5f);
  EXPECT_EQ(row->optionText->GetText(), "Sound");
  // Repeats the held value by both routes, through the slider and straight into the handler. 0.5
  // and 0.25 are exact in binary, so the equality test is not upset by rounding.
  row->slider->SetValue(0.5f);
  row->OnValueChanged(0.5f);
  EXPECT_TRUE(values.empty());
  row->slider->SetValue(0.25f);
  EXPECT_EQ(values, std::vector<float>{0.25f});
}

TEST_F(OptionSelectorTest, AnOnOffButtonNamesItsStateAndClicksEveryHandler) {
  SetStrings({{"ON", "On"}, {"OFF", "Off"}, {"EGGS", "Eggs"}});
  GameObject* go = nullptr;
  NotificationOptionButton* toggle = nullptr;
  {
    platform::DeferAwakeScope defer;
    go = GameObject::Create("Toggle");
    toggle = go->AddComponent<NotificationOptionButton>();
    toggle->background = go->AddComponent<platform::Sprite>();
    toggle->button = go->AddComponent<platform::Button>();
    toggle->buttonText = GameObject::Create("Text", go)->AddComponent<RichTextLabel>();
    toggle->localizationKey = "EGGS";
  }
  int early = 0, late = 0;
  // One handler joins before the step that wakes the toggle and one after it, so the click must
  // reach both whatever the order. The connections stay in locals until the test ends.
  platform::Connection a = toggle->OnClick.Connect([&] { ++early; });
  engine.Step();
  platform::Connection b = toggle->OnClick.Connect([&] { ++late; });
  struct Case {
    bool enabled;
    const char* text;
    platform::Color tint;
  };
  // The label joins the localised key and the state: EGGS with true gives "Eggs: On", with false
  // "Eggs: Off", each with its own tint.
  for (const Case& c : {Case{true, "Eggs: On", NotificationOptionButton::enabledColor},
                        Case{false, "Eggs: Off", NotificationOptionButton::disabledColor}}) {
    SCOPED_TRACE(c.text);
    toggle->UpdateInfo(c.enabled);
    EXPECT_EQ(toggle->buttonText->GetText(), c.text);
    EXPECT_EQ(toggle->background->color, c.tint);
  }
  toggle->Button()->Click();
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 1) << "a handler subscribed after the button woke still runs";
}

}  // namespace
