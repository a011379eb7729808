/*
 * Checks how typed texts become method arguments, and how the developer button panel, its argument
 * dialog and its hotkeys behave under simulated taps and key presses. The parsing cases call
 * ParseTestArguments directly; the rest build on TestButtonPanelTest, which makes a model and
 * opens a panel from buttons made by MethodButton. A typical panel case taps a laid-out button,
 * edits the dialog that comes to the front, submits it and looks at the effect, often on the
 * global time scale. TestButtonHotkeyTest adds an opener with two hotkeyed buttons, so its cases
 * can act before a panel exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/ParamInputPanel.h"
#include "devtools/TestButtonPanelOpener.h"
#include "devtools/TestButtonPanelScript.h"
#include "devtools/TestRaidPanels.h"
#include "platform/core/Time.h"
#include "platform/io/Templates.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/AlertPanelScript.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;
using platform::KeyCode;
using platform::MethodArgument;
using platform::MethodParameter;
using platform::ParameterKind;

// The defaults give the simplest button: no argument texts, a null tab, which puts it on the
// general page, and priority 0. Captions should differ within one panel, because ButtonNamed
// returns the first match.
std::shared_ptr<ScriptableMethodTestButton> MethodButton(
    std::string name, std::string function, std::vector<std::string> params = {},
    std::shared_ptr<ScriptableTestButtonTab> tab = nullptr, int priority = 0) {
  auto button = std::make_shared<ScriptableMethodTestButton>();
  button->name = std::move(name);
  button->functionName = std::move(function);
  button->functionParams = std::move(params);
  button->tab = std::move(tab);
  button->sortPriority = priority;
  return button;
}

class TestButtonPanelTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    MakeModel();
  }
  // The time scale is global and some cases change it through SetTimeScale, so it goes back to 1
  // here; a later case that expects 1 would otherwise start from a leftover such as 3.5.
  void TearDown() override {
    platform::Time::SetTimeScale(1);
    WidgetTestFixture::TearDown();
  }

  TestButtonPanelScript* Open(std::vector<std::shared_ptr<ScriptableTestButton>> buttons) {
    TestButtonPanelScript* panel = PanelFactory::CreateTestButtonPanel(std::move(buttons));
    Wait(1);  // the opening animation
    return panel;
  }

  // Counts the listed panels of type T or a type derived from it. Empty handles and panels already
  // marked for destruction are skipped, so a dialog that is closing does not count. Hidden panels
  // are not filtered out.
  template <typename T>
  static int Count() {
    int n = 0;
    for (const auto& entry : PanelModel::allPanels()) {
      if (PanelScript* p = entry.Get(); p && !p->IsDestroyPending() && dynamic_cast<T*>(p)) ++n;
    }
    return n;
  }
  // Looks only at the last entry of the panel list. Null can mean an empty list, an empty handle,
  // or that a panel of another type was opened later.
  template <typename T>
  static T* Front() {
    PanelScript* front =
        PanelModel::allPanels().empty() ? nullptr : PanelModel::allPanels().back().Get();
    return dynamic_cast<T*>(front);
  }

  // Sends the tap to the widget's position instead of calling its handler, so the tap takes the
  // same route as a player's. The widget must not be null and must already be laid out.
  void Tap(platform::Component* widget) {
    platform::Vector3 at = widget->transform()->position();
    TapAt(at.x, at.y);
  }
  // The laid-out button of that caption.
  TestPanelButton* ButtonNamed(TestButtonPanelScript* panel, const std::string& name) {
    for (auto* b : panel->gameObject()->GetComponentsInChildren<TestPanelButton>(true)) {
      if (b->gameObject()->name() == name) return b;
    }
    return nullptr;
  }
  // Taps the front dialog's submit button once its opening animation is over.
  void SubmitDialog() {
    Wait(1);
    ParamInputPanel* dialog = Front<ParamInputPanel>();
    ASSERT_NE(dialog, nullptr);
    Tap(dialog->submitButton.Get());
  }
  // Feeds the key and its modifiers as one tap, then runs two engine steps so that the tap has
  // been handled before the caller checks anything.
  void PressKey(KeyCode key, platform::KeyModifiers modifiers) {
    engine.engine().input().keyboard().FeedTap(key, modifiers);
    engine.Step(2, dt);
  }
};

TEST(ParseTestArgumentsTest, EachParameterIsMadeFromItsTextByKind) {
  const std::vector<MethodParameter> parameters = {
      {"flag", ParameterKind::Bool, {}},
      {"count", ParameterKind::Int, {}},
      {"scale", ParameterKind::Float, {}},
      {"amount", ParameterKind::Double, {}},
      {"label", ParameterKind::String, {}},
      {"tab", ParameterKind::Enum, {{"TabPlayer", 1}, {"TabPerk", 6}}},
  };
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    std::vector<MethodArgument> expected;
  };
  // Worth tracing: 2147483648 is one more than the largest 32-bit int and becomes 0 rather than
  // wrapping, while 1e20 fits a double. "1.5.2" gives 0.0, not 1.5, so a number has to use up the
  // whole text. Strings keep their blanks, unlike switches, where " TRUE " counts as true.
  const std::vector<Case> cases = {
      {"every text parses",
       {"true", "42", "2.5", "1e20", " two words ", "TabPerk"},
       {true, 42, 2.5f, 1e20, std::string(" two words "), 6}},
      {"switches ignore case and blanks, other words are false",
       {" TRUE ", "-7", "0", "0", "", "TabPlayer"},
       {true, -7, 0.0f, 0.0, std::string(""), 1}},
      {"unparsable numbers are 0",
       {"yes", "abc", "x1", "1.5.2", "s", "TabPerk"},
       {false, 0, 0.0f, 0.0, std::string("s"), 6}},
      {"out of range and non-finite numbers are 0",
       {"true", "2147483648", "inf", "nan", "", "TabPerk"},
       {true, 0, 0.0f, 0.0, std::string(""), 6}},
      {"half the texts missing",
       {"true", "3", "1"},
       {true, 3, 1.0f, 0.0, std::string(""), std::monostate{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::LogCapture logs;
    auto arguments = ParseTestArguments("Try", parameters, c.texts);
    // Only the last row has fewer texts than parameters, three for six. The double could be 0 and
    // the string empty, but the enumeration has nothing to fall back on, so no list is returned
    // and that row's expected values are not compared.
    if (c.texts.size() < parameters.size()) {
      // A missing enumeration name names no value: the whole call fails.
      EXPECT_FALSE(arguments.has_value());
      EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
      continue;
    }
    ASSERT_TRUE(arguments.has_value());
    EXPECT_EQ(*arguments, c.expected);
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
  }
}

TEST(ParseTestArgumentsTest, AnUnknownEnumerationNameFailsTheWholeCall) {
  testing_support::LogCapture logs;
  const std::vector<MethodParameter> parameters = {{"tab", ParameterKind::Enum, {{"TabPerk", 6}}},
                                                   {"count", ParameterKind::Int, {}}};
  // Only the exact spelling TabPerk would do: the lower-case form, an unknown name and even its
  // value written as "6" are refused. Each call logs one error, which makes 3, and the valid "1"
  // for the count does not rescue the call.
  for (const char* name : {"tabperk", "TabNone", "6"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ParseTestArguments("OpenMenuTab", parameters, {name, "1"}).has_value());
  }
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 3);
}

TEST(ParseTestArgumentsTest, AnUnsupportedKindIsLeftEmptyWithOneLogLineAndTheRestStillParse) {
  testing_support::LogCapture logs;
  const std::vector<MethodParameter> parameters = {{"count", ParameterKind::Int, {}},
                                                   {"target", ParameterKind::Unsupported, {}},
                                                   {"label", ParameterKind::String, {}}};
  // Unlike a bad enumeration name, a kind that cannot be typed in does not end the parsing. "hero"
  // yields an empty argument that keeps its place, so "x" still lands at index 2. "abc" turns into
  // 0 without a log line, which leaves one error, for index 1.
  auto arguments = ParseTestArguments("Aim", parameters, {"abc", "hero", "x"});
  ASSERT_TRUE(arguments.has_value());
  EXPECT_EQ(*arguments, (std::vector<MethodArgument>{0, std::monostate{}, std::string("x")}));
  ASSERT_EQ(logs.Count(platform::LogLevel::Error), 1);
  EXPECT_EQ(logs.Entries().back().message,
            "Aim paramater 1 : \"target\" is an unsupported type.  Only supported tpyes are "
            "currently: bool, int, float, string");
}

TEST_F(TestButtonPanelTest, AMethodButtonAsksForItsArgumentsAndCallsTheMethodWithWhatWasTyped) {
  auto timeScale = MethodButton("Time scale", "SetTimeScale", {"2"});
  TestButtonPanelScript* panel = Open({timeScale});
  ASSERT_NE(panel, nullptr);
  TestPanelButton* button = ButtonNamed(panel, "Time scale");
  ASSERT_NE(button, nullptr);
  Tap(button);

  auto* dialog = Front<ParamInputPanel>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleString, "SetTimeScale");
  ASSERT_EQ(dialog->inputFields.size(), 1u);
  HorizontalInputField* field = dialog->inputFields[0].Get();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->inputLabel->GetText(), "scale");
  EXPECT_EQ(field->GetInputString(), "2");
  // Opening the dialog must not call the method yet: the scale is still 1 although the default
  // text says 2.
  EXPECT_EQ(platform::Time::timeScale(), 1);

  field->SetInputText("3.5");
  SubmitDialog();
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 3.5f);
  EXPECT_EQ(Count<ParamInputPanel>(), 0);
  EXPECT_EQ(Count<TestButtonPanelScript>(), 1) << "the panel stays open";

  // An entry the method refuses changes nothing and says why.
  Tap(button);
  // The first dialog is gone by now, so the field is fetched from the new one. Clearing the logs
  // just before the submit makes the count of 1 cover the refused call alone.
  Front<ParamInputPanel>()->inputFields[0]->SetInputText("-1");
  logs.Clear();
  SubmitDialog();
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 3.5f);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
}

TEST_F(TestButtonPanelTest, AnEnumerationArgumentIsTypedByName) {
  // OpenMenuTab is judged by the activeTab of a real menu bar, so one has to be in the scene
  // before the button is tapped.
  GameObject* barRoot = platform::Templates::Instantiate("Prefabs/MenuBar");
  MenuBar* bar = barRoot->GetComponent<MenuBar>();
  engine.Step();
  TestButtonPanelScript* panel = Open({MethodButton("Menu tab", "OpenMenuTab", {"TabPerk"})});
  Tap(ButtonNamed(panel, "Menu tab"));
  SubmitDialog();
  EXPECT_EQ(bar->activeTab, Tab::TabPerk);
  // Asking for the open tab again leaves it open.
  Tap(ButtonNamed(panel, "Menu tab"));
  SubmitDialog();
  EXPECT_EQ(bar->activeTab, Tab::TabPerk);
  GameObject::DestroyImmediate(barRoot);
}

TEST_F(TestButtonPanelTest, AButtonWithoutParametersCallsAtOnceAndMayHideThePanel) {
  auto raid = MethodButton("Raid fight", "OpenTestRaidPanel");
  // Hiding keeps the panel object: it can still be asked for IsHidden after the tap, while the
  // raid panel opened by the same tap is counted as usual.
  raid->hideWindowOnPressed = true;
  TestButtonPanelScript* panel = Open({raid});
  Tap(ButtonNamed(panel, "Raid fight"));
  EXPECT_EQ(Count<ParamInputPanel>(), 0);
  EXPECT_EQ(Count<TestRaidPanel>(), 1);
  EXPECT_TRUE(panel->IsHidden());
}

TEST_F(TestButtonPanelTest, AMissingMethodOrAnUnsetButtonOnlyLogs) {
  // The method is looked up when the button is pressed, not when it is laid out. The panel
  // therefore opens normally with the misspelt name, and the tap ends in a log line without a
  // dialog.
  TestButtonPanelScript* panel = Open({MethodButton("Typo", "SetTimeScal")});
  logs.Clear();
  Tap(ButtonNamed(panel, "Typo"));
  EXPECT_TRUE(logs.Contains("Function: SetTimeScal could not be found"));
  EXPECT_EQ(Count<ParamInputPanel>(), 0);

  // This button was given neither a record nor a panel. Its handler has to log the object's name
  // instead of using the empty members.
  auto* loose = GameObject::Create("LooseButton")->AddComponent<TestPanelButton>();
  logs.Clear();
  loose->OnButtonPressed();
  EXPECT_TRUE(logs.Contains("LooseButton was not initialized properly!"));
}

TEST_F(TestButtonPanelTest, TheDialogClosesOnSubmitAndReportsOnceOrNotAtAll) {
  const ParamInputMethod method{"Try",
                                {{"a", ParameterKind::Int, {}}, {"b", ParameterKind::String, {}}}};
  std::vector<std::vector<std::string>> reports;
  // There is one default for two parameters, so the first field starts with "1" and the second is
  // empty. Both submits come before the next engine step, while the dialog object still exists;
  // the single report {"1", "x"} shows that the second was ignored.
  ParamInputPanel* dialog = PanelFactory::CreateParamInputPanel(
      method, {"1"}, [&](const std::vector<std::string>& texts) { reports.push_back(texts); });
  engine.Step();
  ASSERT_EQ(dialog->inputFields.size(), 2u);
  EXPECT_EQ(dialog->inputFields[1]->GetInputString(), "") << "no default: empty";
  dialog->inputFields[1]->SetInputText("x");
  dialog->Submit();
  dialog->Submit();
  EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{"1", "x"}}));
  engine.Step();
  EXPECT_EQ(Count<ParamInputPanel>(), 0);

  // An empty callback is allowed: submitting then just closes the dialog.
  ParamInputPanel* silent = PanelFactory::CreateParamInputPanel(method, {}, {});
  engine.Step();
  silent->Submit();
  engine.Step();
  EXPECT_EQ(Count<ParamInputPanel>(), 0);
}

TEST_F(TestButtonPanelTest, ADialogAnsweredAfterThePanelClosedCallsNothing) {
  TestButtonPanelScript* panel = Open({MethodButton("Time scale", "SetTimeScale", {"4"})});
  Tap(ButtonNamed(panel, "Time scale"));
  ParamInputPanel* dialog = Front<ParamInputPanel>();
  ASSERT_NE(dialog, nullptr);
  // The dialog outlives the panel it was opened for. Submitting has to notice that the panel is
  // gone, so the 4 in the field is not applied, the scale stays 1 and the log names the call that
  // was dropped.
  GameObject::DestroyImmediate(panel->gameObject());
  dialog->Submit();
  EXPECT_EQ(platform::Time::timeScale(), 1);
  EXPECT_TRUE(logs.Contains("closed before SetTimeScale was sent"));
}

TEST_F(TestButtonPanelTest, TabsAndButtonsFollowTheirSortPrioritiesAndATabShowsItsPage) {
  // The general tab leads, ahead of priorities 1 and 5. Pages share the order of the tabs, so
  // pages[2] belongs to Second, where B1 (priority 1) comes before B2 (priority 2) although B2 was
  // passed in first.
  auto second = std::make_shared<ScriptableTestButtonTab>(ScriptableTestButtonTab{"Second", 5});
  auto first = std::make_shared<ScriptableTestButtonTab>(ScriptableTestButtonTab{"First", 1});
  TestButtonPanelScript* panel = Open({MethodButton("B2", "OpenTestRaidPanel", {}, second, 2),
                                       MethodButton("A", "OpenTestRaidPanel", {}, first),
                                       MethodButton("B1", "OpenTestRaidPanel", {}, second, 1),
                                       MethodButton("Loose", "OpenTestRaidPanel")});
  std::vector<std::string> tabs;
  for (auto* tab : panel->tabsParent->GetComponentsInChildren<TestPanelTab>(true)) {
    tabs.push_back(tab->text->GetText());
  }
  EXPECT_EQ(tabs, (std::vector<std::string>{"General", "First", "Second"}));
  PageSwitcher* pages = panel->pageSwitcher.Get();
  ASSERT_EQ(pages->pages.size(), 3u);
  std::vector<std::string> onSecond;
  for (auto* b : pages->pages[2]->GetComponentsInChildren<TestPanelButton>(true)) {
    onSecond.push_back(b->gameObject()->name());
  }
  EXPECT_EQ(onSecond, (std::vector<std::string>{"B1", "B2"}));
  EXPECT_EQ(pages->ActiveIndex(), 0);

  auto tabObjects = panel->tabsParent->GetComponentsInChildren<TestPanelTab>(true);
  // Index 2 is Second, and page 0 was showing until now, so one tap has to light the new tab and
  // dim the old one.
  Tap(tabObjects[2]);
  EXPECT_EQ(pages->ActivePage(), pages->pages[2].Get());
  EXPECT_EQ(tabObjects[2]->sprite->color, tabObjects[2]->activeColor);
  EXPECT_EQ(tabObjects[0]->sprite->color, tabObjects[0]->inactiveColor);
}

TEST_F(TestButtonPanelTest, TheBackKeyAndThePanelManagerPassTheTestPanelBy) {
  Open({MethodButton("A", "OpenTestRaidPanel")});
  // The panel sits in the panel list, where Count finds it, yet the model reports nothing open,
  // because its constructor sets countsAsOpenPanel to false.
  EXPECT_FALSE(model->IsAnyPanelOpen());
  PressBack();
  // As with no panel open: the exit confirmation, and the test panel stays.
  EXPECT_NE(Front<AlertPanelScript>(), nullptr);
  EXPECT_EQ(Count<TestButtonPanelScript>(), 1);
}

// Prepares an opener without opening a panel. Shift+T leads to the argument dialog and plain R
// straight to the raid panel, so counting dialogs and raid panels tells which hotkey fired.
class TestButtonHotkeyTest : public TestButtonPanelTest {
 protected:
  void SetUp() override {
    TestButtonPanelTest::SetUp();
    opener = GameObject::Create("Opener")->AddComponent<TestButtonPanelOpener>();
    auto timeScale = MethodButton("Time scale", "SetTimeScale", {"2"});
    timeScale->useHotkey = true;
    timeScale->hotkey = KeyCode::T;
    timeScale->requireShift = true;
    auto raid = MethodButton("Raid fight", "OpenTestRaidPanel");
    raid->useHotkey = true;
    raid->hotkey = KeyCode::R;
    opener->buttons = {timeScale, raid};
    engine.Step();
  }
  TestButtonPanelOpener* opener = nullptr;
};

TEST_F(TestButtonHotkeyTest, ShiftBackquoteOpensHidesAndShowsThePanel) {
  PressKey(KeyCode::BackQuote, platform::KeyModifier::None);
  EXPECT_EQ(opener->panel(), nullptr) << "without shift";
  PressKey(KeyCode::BackQuote, platform::KeyModifier::Shift);
  ASSERT_NE(opener->panel(), nullptr);
  EXPECT_FALSE(opener->panel()->IsHidden());
  // The same key now toggles: this press hides the panel and the next shows it again. The final
  // count of 1 proves that the existing panel is reused instead of a second one being made.
  PressKey(KeyCode::BackQuote, platform::KeyModifier::Shift);
  EXPECT_TRUE(opener->panel()->IsHidden());
  PressKey(KeyCode::BackQuote, platform::KeyModifier::Shift);
  EXPECT_FALSE(opener->panel()->IsHidden());
  EXPECT_EQ(Count<TestButtonPanelScript>(), 1);
}

TEST_F(TestButtonHotkeyTest, AButtonHotkeyNeedsExactlyItsModifiers) {
  struct Case {
    const char* name;
    KeyCode key;
    platform::KeyModifiers modifiers;
    int dialogs;
    int raids;
  };
  // The match is exact both ways: a modifier too few (T alone) fails, and so does one too many
  // (Shift+R). No row presses backquote first, so the hotkeys have to work without the panel
  // having been opened.
  const std::vector<Case> cases = {
      {"T alone: the shift is missing", KeyCode::T, platform::KeyModifier::None, 0, 0},
      {"Shift+T", KeyCode::T, platform::KeyModifier::Shift, 1, 0},
      {"Control+Shift+T", KeyCode::T, platform::KeyModifier::Shift | platform::KeyModifier::Control,
       0, 0},
      {"R", KeyCode::R, platform::KeyModifier::None, 0, 1},
      {"Shift+R: this one wants no shift", KeyCode::R, platform::KeyModifier::Shift, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressKey(c.key, c.modifiers);
    EXPECT_EQ(Count<ParamInputPanel>(), c.dialogs);
    EXPECT_EQ(Count<TestRaidPanel>(), c.raids);
    // Clears what the row opened so that the next one counts from zero; the dialog from Shift+T
    // would otherwise still be counted in the Control+Shift+T row.
    model->ClearPanels();
    engine.Step();
  }
}

TEST_F(TestButtonHotkeyTest, KeysTypedIntoATextFieldAreNoHotkeys) {
  auto* field = GameObject::Create("Field")->AddComponent<platform::InputField>();
  // With a text field focused, neither the button's hotkey nor the opener's may react. The focus
  // is set through a static call, so it is cleared at the end rather than left on this field.
  platform::UiEventSystem::SetFocused(field);
  PressKey(KeyCode::T, platform::KeyModifier::Shift);
  PressKey(KeyCode::BackQuote, platform::KeyModifier::Shift);
  EXPECT_EQ(Count<ParamInputPanel>(), 0);
  EXPECT_EQ(opener->panel(), nullptr);
  platform::UiEventSystem::SetFocused(nullptr);
}

}  // namespace
