#pragma once
// The developer test-button panel: tabs of buttons, each configured by a settings record, that
// call the panel's own methods by name, asking for their arguments through the parameter dialog.
// Only developer builds can open it (TestButtonPanelOpener); the back key and the panel manager
// treat it as no panel, so it never stands in the way of the game's own.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/MethodRegistry.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "ui/MenuBar.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class TestButtonPanelScript;

struct ScriptableTestButtonTab {
  std::string name;  // the tab's caption
  int sortPriority = 0;
};

// One argument per parameter made from the texts: numbers that do not parse are 0, switches
// other than "true" are false, a missing text counts as empty, and a parameter of a kind that
// cannot be typed in gets an empty argument and a logged error. None, with a logged error, when
// a text names no value of its enumeration.
std::optional<std::vector<platform::MethodArgument>> ParseTestArguments(
    const std::string& functionName, const std::vector<platform::MethodParameter>& parameters,
    const std::vector<std::string>& paramStrings);

class ScriptableTestButton {
 public:
  virtual ~ScriptableTestButton() = default;

  std::string name;  // the button's caption
  platform::SpriteCollection* collection = nullptr;
  int iconSpriteID = -1;  // none
  int sortPriority = 0;
  bool hideWindowOnPressed = false;
  // Null: the panel's general tab.
  std::shared_ptr<ScriptableTestButtonTab> tab;
  bool useHotkey = false;
  platform::KeyCode hotkey = platform::KeyCode::None;
  bool requireShift = false;

  // The key with exactly the modifiers it asks for.
  platform::Hotkey GetHotkey() const;
  virtual void OnButtonPressed(TestButtonPanelScript& panel) = 0;
};

// Calls the panel's method `functionName`; a method with parameters first asks for them, the
// dialog showing `functionParams` as the defaults.
class ScriptableMethodTestButton : public ScriptableTestButton {
 public:
  std::string functionName;
  std::vector<std::string> functionParams;

  // The method's parameters as the panel registered it; null when it has no such method.
  const std::vector<platform::MethodParameter>* GetAssignedFunction(
      TestButtonPanelScript& panel) const;
  // ParseTestArguments for the method; none, with a logged error, when the panel has no method
  // of that name.
  std::optional<std::vector<platform::MethodArgument>> GetFunctionParameters(
      TestButtonPanelScript& panel, const std::vector<std::string>& paramStrings) const;
  void OnButtonPressed(TestButtonPanelScript& panel) override;
};

class TestPanelButton : public platform::Button {
 public:
  static constexpr float kPressedScale = 1.05f;

  platform::Handle<platform::Sprite> icon;
  platform::Handle<RichTextLabel> text;
  std::shared_ptr<ScriptableTestButton> testButtonInfo;
  platform::Handle<TestButtonPanelScript> panel;

  void OnButtonPressed();
  void OnPointerDown(const platform::PointerEvent& e) override;
  void OnPointerUp(const platform::PointerEvent& e, bool inside) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};

class TestPanelTab : public platform::Button {
 public:
  platform::Handle<platform::Sprite> sprite;
  platform::Handle<RichTextLabel> text;
  platform::Handle<PageSwitcher> pageSwitcher;
  platform::Color inactiveColor{0.3f, 0.3f, 0.35f, 1};
  platform::Color activeColor{0.35f, 0.55f, 0.8f, 1};
  std::shared_ptr<ScriptableTestButtonTab> tabInfo;
  platform::Handle<platform::GameObject> pageGO;

  // Shows the tab's page.
  void OnTabPressed();
  // Colours the tab by whether its page shows.
  void Refresh();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
  platform::Connection switched_;
};

class TestButtonPanelScript : public PanelScript {
 public:
  static constexpr const char* kPath = "Prefabs/TestButtonPanel";
  static constexpr const char* kTypeName = "TestButtonPanelScript";

  TestButtonPanelScript() { countsAsOpenPanel = false; }

  std::string testTabPrefab = "Prefabs/TestButtonTab";
  std::string testPagePrefab = "Prefabs/TestButtonPage";
  std::string testButtonPrefab = "Prefabs/TestButton";
  platform::Handle<platform::GameObject> tabsParent;
  platform::Handle<PageSwitcher> pageSwitcher;
  platform::Handle<platform::InputField> stageInputField;
  std::string stageIncrement;
  std::vector<platform::SpriteCollection*> collections;
  std::vector<std::shared_ptr<ScriptableTestButton>> testButtons;

  // Lays the buttons out: one tab and page per tab record by sort priority (the general tab
  // for buttons without one), the buttons on it by sort priority.
  void Init(std::vector<std::shared_ptr<ScriptableTestButton>> buttons);
  // Runs a button as a tap or its hotkey does, hiding the panel first when the button asks.
  void Press(const std::shared_ptr<ScriptableTestButton>& button);
  bool IsHidden() const;
  void Hide();
  void Show();
  // The tab the buttons without one go to.
  static const std::shared_ptr<ScriptableTestButtonTab>& GeneralTab();
  // The buttons a developer build offers.
  static std::vector<std::shared_ptr<ScriptableTestButton>> DefaultButtons();

  // ---- methods the buttons call by name ----
  void SetTimeScale(float scale);
  void ShowToast(std::string text, float seconds);
  // Queues a reveal screen of seven sample rewards (two waves), granting nothing.
  void ShowTestRewardReveal();
  void OpenMenuTab(Tab tab);
  void OpenTestRaidPanel();
  void OpenTestRaidAutoAttack();

 private:
  std::vector<platform::Handle<platform::GameObject>> built_;
};

namespace PanelFactory {
// "Prefabs/TestButtonPanel" with the given buttons.
TestButtonPanelScript* CreateTestButtonPanel(
    std::vector<std::shared_ptr<ScriptableTestButton>> buttons);
}  // namespace PanelFactory
