/*
 * Turns a list of button records into a tabbed panel and runs the methods they name. Init groups
 * the records by tab, builds tabs, pages and buttons from the templates registered here, and wires
 * them to the page switcher. A click or a hotkey ends in Press, which hands the panel to the
 * record. A method record finds its function by name in MethodRegistry and calls it at once if it
 * takes no parameters. Otherwise it opens the argument dialog, whose texts are parsed into typed
 * arguments before the call.
 */
#include "devtools/TestButtonPanelScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <typeinfo>

#include "devtools/ParamInputPanel.h"
#include "devtools/TestRaidPanels.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/io/Templates.h"
#include "rewards/RewardAnimationInfo.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "ui/NotificationModel.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;
using platform::MethodArgument;
using platform::MethodParameter;
using platform::MethodRegistry;
using platform::ParameterKind;

// The menu tabs by name, for a test button's enumeration parameter.
std::vector<std::pair<std::string, int>> MethodEnumValues(Tab) {
  // The unnamed Tab argument only selects this overload. The loop takes each integer from Closed
  // to TabPerk as a tab, so a tab added outside that range is not offered, and a gap inside it
  // would still be listed.
  std::vector<std::pair<std::string, int>> values;
  for (int v = static_cast<int>(Tab::Closed); v <= static_cast<int>(Tab::TabPerk); ++v) {
    values.emplace_back(TabName(static_cast<Tab>(v)), v);
  }
  return values;
}

namespace {

constexpr const char* kLog = "TestButtons";
constexpr int kButtonColumns = 3;

// Text that is empty or all blanks gives an empty string. For " 42 " the first kept index is 1 and
// the last is 2, so two characters remain.
std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The whole trimmed text must be a number that fits: "12" gives 12, while "12a", "+5",
// "99999999999" and an empty text all give 0. No error is reported, so a caller can't tell a bad
// text from a typed 0.
int ParseInt(const std::string& text) {
  std::string t = Trimmed(text);
  int value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() && end == t.data() + t.size() ? value : 0;
}

// Infinity and NaN count as unparsable: no test method wants them, and they poison what they
// reach (a time scale, a timer).
double ParseReal(const std::string& text) {
  std::string t = Trimmed(text);
  double value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(value) ? value : 0;
}

// Case and outer blanks don't matter, so " TRUE " is true. Everything else is false, "1" and "yes"
// included. The lambda takes unsigned char because std::tolower is undefined for negative values.
bool ParseBool(const std::string& text) {
  std::string t = Trimmed(text);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  return t == "true";
}

}  // namespace

// On success the result has exactly one argument per parameter, in order. A missing text is
// treated as empty, and surplus texts are ignored. Bad numbers and bools fall back to 0 or false;
// an unknown enumeration name is the one case that gives nullopt and so stops the call.
std::optional<std::vector<MethodArgument>> ParseTestArguments(
    const std::string& functionName, const std::vector<MethodParameter>& parameters,
    const std::vector<std::string>& paramStrings) {
  std::vector<MethodArgument> arguments;
  arguments.reserve(parameters.size());
  for (size_t i = 0; i < parameters.size(); ++i) {
    const MethodParameter& p = parameters[i];
    const std::string text = i < paramStrings.size() ? paramStrings[i] : std::string();
    switch (p.kind) {
      case ParameterKind::Bool: arguments.emplace_back(ParseBool(text)); break;
      case ParameterKind::Int: arguments.emplace_back(ParseInt(text)); break;
      case ParameterKind::Float: arguments.emplace_back(static_cast<float>(ParseReal(text))); break;
      case ParameterKind::Double: arguments.emplace_back(ParseReal(text)); break;
      case ParameterKind::String: arguments.emplace_back(text); break;
      case ParameterKind::Enum: {
        // The name must match exactly, with no trimming or case folding: "TabPerk" is found,
        // "tabperk" and " TabPerk" are not. There is no fallback value, as picking one would run
        // the method with a choice nobody typed.
        auto it = std::find_if(p.enumValues.begin(), p.enumValues.end(),
                               [&](const auto& value) { return value.first == text; });
        if (it == p.enumValues.end()) {
          platform::LogError(kLog, functionName + " paramater " + std::to_string(i) + " : \"" +
                                       p.name + "\" has no value named \"" + text + "\"");
          return std::nullopt;
        }
        arguments.emplace_back(it->second);
        break;
      }
      case ParameterKind::Unsupported:
        // An empty placeholder holds the position, so the arguments after it still line up with
        // their parameters. Parsing goes on, and it is left to the invocation to accept or refuse
        // the list.
        arguments.emplace_back(std::monostate{});
        platform::LogError(kLog, functionName + " paramater " + std::to_string(i) + " : \"" +
                                     p.name +
                                     "\" is an unsupported type.  Only supported tpyes are "
                                     "currently: bool, int, float, string");
        break;
    }
  }
  return arguments;
}

namespace {

void LogMissingFunction(const std::string& name) {
  platform::LogError(kLog, "Function: " + name + " could not be found");
}

// Callers look the name up first and report a missing function themselves, which is why a failure
// here is put down to the arguments.
void CallOn(TestButtonPanelScript& panel, const std::string& name,
            const std::vector<MethodArgument>& arguments) {
  if (!MethodRegistry::InvokeWith(panel, name, arguments)) {
    platform::LogError(kLog, "Function: " + name + " refused its arguments");
  }
}

// The constant exists for its initialiser, which registers the methods during static
// initialisation. The strings here are what a record's functionName must match, and the names in
// braces, one per parameter, become the captions in the argument dialog. A new method needs an
// entry here before a button can call it.
const bool kRegistered = [] {
  using P = TestButtonPanelScript;
  const char* type = P::kTypeName;
  MethodRegistry::RegisterDescribed<P>(type, "SetTimeScale", &P::SetTimeScale, {"scale"});
  MethodRegistry::RegisterDescribed<P>(type, "ShowToast", &P::ShowToast, {"text", "seconds"});
  MethodRegistry::RegisterDescribed<P>(type, "OpenMenuTab", &P::OpenMenuTab, {"tab"});
  MethodRegistry::RegisterDescribed<P>(type, "ShowTestRewardReveal", &P::ShowTestRewardReveal,
                                       {});
  MethodRegistry::RegisterDescribed<P>(type, "OpenTestRaidPanel", &P::OpenTestRaidPanel, {});
  MethodRegistry::RegisterDescribed<P>(type, "OpenTestRaidAutoAttack", &P::OpenTestRaidAutoAttack,
                                       {});
  return true;
}();

// ---- templates ----

platform::Sprite* Box(GameObject* object, platform::Vector2 size, platform::Color tint) {
  auto* sprite = object->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->color = tint;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

GameObject* BuildPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TestButtonPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<TestButtonPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {6.4f, 8.0f};
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame has to come first: it fills in panelGO, the box that the tab row and the pages hang
  // from.
  GameObject* box = panel->panelGO.Get();
  GameObject* tabs = GameObject::Create("Tabs", box);
  tabs->transform()->SetLocalPosition({0, 3.0f, -0.1f});
  panel->tabsParent = tabs;
  GameObject* pages = GameObject::Create("Pages", box);
  pages->transform()->SetLocalPosition({0, 1.9f, -0.1f});
  panel->pageSwitcher = pages->AddComponent<PageSwitcher>();
  return root;
}

GameObject* BuildTab(GameObject* parent) {
  // The tab's Awake is held back until the size, sprite and text below are set.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TestButtonTab", parent);
  if (root == nullptr) return nullptr;
  auto* tab = root->AddComponent<TestPanelTab>();
  tab->hitSize = {1.4f, 0.5f};
  tab->sprite = Box(root, {1.4f, 0.5f}, tab->inactiveColor);
  tab->text = PanelTemplates::AddLabel(root, "Text", {0, 0, -0.1f}, {1.3f, 0.5f}, 0.2f)
                  ->GetComponent<RichTextLabel>();
  return root;
}

// A page is a bare object. Init places it under the page switcher and puts the buttons on it.
GameObject* BuildPage(GameObject* parent) {
  return GameObject::Create("TestButtonPage", parent);
}

GameObject* BuildButton(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("TestButton", parent);
  if (root == nullptr) return nullptr;
  auto* button = root->AddComponent<TestPanelButton>();
  button->hitSize = {1.8f, 0.9f};
  Box(root, {1.8f, 0.9f}, {0.25f, 0.45f, 0.35f, 1});
  GameObject* icon = GameObject::Create("Icon", root);
  icon->transform()->SetLocalPosition({-0.6f, 0, -0.1f});
  button->icon = Box(icon, {0.5f, 0.5f}, platform::Color::White());
  // Hidden by default. Init switches the icon on only for a record with a usable sprite, so other
  // buttons show no empty box.
  icon->SetActive(false);
  button->text = PanelTemplates::AddLabel(root, "Text", {0.15f, 0, -0.1f}, {1.4f, 0.8f}, 0.18f)
                     ->GetComponent<RichTextLabel>();
  return root;
}

const platform::TemplateRegistration kPanel(TestButtonPanelScript::kPath, BuildPanel);
const platform::TemplateRegistration kTab("Prefabs/TestButtonTab", BuildTab);
const platform::TemplateRegistration kPage("Prefabs/TestButtonPage", BuildPage);
const platform::TemplateRegistration kButton("Prefabs/TestButton", BuildButton);

// Returns the component, or null if the template gave no object or the object lacks a T. In the
// second case the object is destroyed here, so a caller that gets null has nothing to clean up.
template <typename T>
T* InstantiateWith(const std::string& path, GameObject* parent) {
  GameObject* object = platform::Templates::Instantiate(path, parent);
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (object != nullptr && component == nullptr) {
    platform::LogError(kLog, path + " lacks its " + typeid(T).name());
    GameObject::Destroy(object);
  }
  return component;
}

}  // namespace

// ---- settings records ----

platform::Hotkey ScriptableTestButton::GetHotkey() const {
  return {hotkey, requireShift ? platform::KeyModifier::Shift : platform::KeyModifier::None};
}

// Null means that no method of this name is registered for the panel. A method without parameters
// gives an empty list instead, and callers rely on the difference.
const std::vector<MethodParameter>* ScriptableMethodTestButton::GetAssignedFunction(
    TestButtonPanelScript& panel) const {
  return MethodRegistry::Parameters(panel, functionName);
}

// Gives nullopt either when the function is unknown or when an enumeration text matches no value;
// both are logged before returning.
std::optional<std::vector<MethodArgument>> ScriptableMethodTestButton::GetFunctionParameters(
    TestButtonPanelScript& panel, const std::vector<std::string>& paramStrings) const {
  const std::vector<MethodParameter>* parameters = GetAssignedFunction(panel);
  if (parameters == nullptr) {
    LogMissingFunction(functionName);
    return std::nullopt;
  }
  return ParseTestArguments(functionName, *parameters, paramStrings);
}

// With no parameters the call happens before this returns. Otherwise this only opens the dialog,
// filled with functionParams as default texts, and the call is made from the callback once the
// user submits.
void ScriptableMethodTestButton::OnButtonPressed(TestButtonPanelScript& panel) {
  const std::vector<MethodParameter>* parameters = GetAssignedFunction(panel);
  if (parameters == nullptr) {
    LogMissingFunction(functionName);
    return;
  }
  if (parameters->empty()) {
    CallOn(panel, functionName, {});
    return;
  }
  // The dialog may outlive the panel; the texts then have nowhere to go.
  platform::Handle<TestButtonPanelScript> target(&panel);
  // Copied because the callback may run long after this method, when the record itself could have
  // been changed or released. The lambda therefore captures the name and a handle, not this.
  std::string name = functionName;
  PanelFactory::CreateParamInputPanel(
      {name, *parameters}, functionParams, [target, name](const std::vector<std::string>& texts) {
        TestButtonPanelScript* live = target.Get();
        if (live == nullptr) {
          platform::LogWarning(kLog, "The test-button panel closed before " + name + " was sent");
          return;
        }
        // The parameters are looked up afresh, so no pointer into the registry is kept while the
        // dialog is open. If parsing then fails, the reason is already logged and nothing is
        // called.
        const std::vector<MethodParameter>* now = MethodRegistry::Parameters(*live, name);
        if (now == nullptr) return LogMissingFunction(name);
        if (auto arguments = ParseTestArguments(name, *now, texts)) CallOn(*live, name, *arguments);
      });
}

// ---- button and tab ----

void TestPanelButton::OnButtonPressed() {
  TestButtonPanelScript* owner = panel.Get();
  // Both are set by Init after the button is instantiated, so a button made from the template by
  // other means has neither and only logs.
  if (testButtonInfo == nullptr || owner == nullptr) {
    platform::LogError(kLog, gameObject()->name() + " was not initialized properly!");
    return;
  }
  owner->Press(testButtonInfo);
}

void TestPanelButton::OnPointerDown(const platform::PointerEvent& e) {
  platform::Button::OnPointerDown(e);
  transform()->SetLocalScale({kPressedScale, kPressedScale, 1});
}

void TestPanelButton::OnPointerUp(const platform::PointerEvent& e, bool inside) {
  platform::Button::OnPointerUp(e, inside);
  // The scale is restored whether or not the pointer was released inside, otherwise a press
  // dragged off the button would leave it at the pressed size.
  transform()->SetLocalScale({1, 1, 1});
}

// A tap and a keyboard activation both arrive as the click event.
void TestPanelButton::Awake() {
  platform::Button::Awake();
  click_ = onClick.Connect([this] { OnButtonPressed(); });
}

void TestPanelButton::OnDestroy() {
  click_.Disconnect();
  platform::Button::OnDestroy();
}

void TestPanelTab::Awake() {
  platform::Button::Awake();
  click_ = onClick.Connect([this] { OnTabPressed(); });
}

void TestPanelTab::OnTabPressed() {
  PageSwitcher* switcher = pageSwitcher.Get();
  if (tabInfo == nullptr || switcher == nullptr) {
    platform::LogError(kLog, gameObject()->name() + " was not initialized properly!");
    return;
  }
  switcher->ActivePage(pageGO.Get());
}

void TestPanelTab::OnDestroy() {
  click_.Disconnect();
  // The switcher belongs to the panel and stays when Init rebuilds the tabs. Its event holds a
  // callback on this tab, which must be dropped before the tab goes.
  switched_.Disconnect();
  platform::Button::OnDestroy();
}

// Subscribes on the first call and not in Awake, because Init assigns pageSwitcher only after the
// tab exists. Later calls come from the event itself, and the IsConnected test keeps them from
// subscribing again.
void TestPanelTab::Refresh() {
  PageSwitcher* switcher = pageSwitcher.Get();
  if (!switched_.IsConnected() && switcher != nullptr) {
    switched_ = switcher->OnPageSwitched.Connect([this] { Refresh(); });
  }
  // The page is checked for null as well, since a lost page and a switcher with no active page
  // would otherwise compare equal and light the tab.
  bool active =
      switcher != nullptr && pageGO.Get() != nullptr && switcher->ActivePage() == pageGO.Get();
  if (platform::Sprite* s = sprite.Get()) s->color = active ? activeColor : inactiveColor;
}

// ---- panel ----

const std::shared_ptr<ScriptableTestButtonTab>& TestButtonPanelScript::GeneralTab() {
  // One shared instance for the whole program. Init groups by the tab's address, so a new object
  // per call would give each button without a tab a tab of its own. Its priority of 0 puts it
  // ahead of the default tabs, which use 1 to 3.
  static const auto general =
      std::make_shared<ScriptableTestButtonTab>(ScriptableTestButtonTab{"General", 0});
  return general;
}

void TestButtonPanelScript::Init(std::vector<std::shared_ptr<ScriptableTestButton>> buttons) {
  // Init may be called again with another list. The tabs and pages of the last build go first; a
  // handle whose object is already gone is skipped. Buttons aren't listed in built_ because they
  // are children of the pages.
  for (auto& object : built_) {
    if (GameObject* o = object.Get()) GameObject::Destroy(o);
  }
  built_.clear();
  testButtons = std::move(buttons);
  PageSwitcher* switcher = pageSwitcher.Get();
  GameObject* tabRow = tabsParent.Get();
  if (switcher == nullptr || tabRow == nullptr) {
    platform::LogError(kLog, gameObject()->name() + " has no tab row or page switcher");
    return;
  }
  switcher->ClearPages();

  std::vector<std::shared_ptr<ScriptableTestButtonTab>> tabs;
  std::map<const ScriptableTestButtonTab*, std::vector<std::shared_ptr<ScriptableTestButton>>>
      onTab;
  for (const auto& button : testButtons) {
    if (button == nullptr) continue;
    const auto& tab = button->tab ? button->tab : GeneralTab();
    // The map is ordered by address, which means nothing to a user, so tabs records the order in
    // which each tab is first met. The stable sort below then keeps that order among equal
    // priorities.
    if (!onTab.contains(tab.get())) tabs.push_back(tab);
    onTab[tab.get()].push_back(button);
  }
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const auto& a, const auto& b) { return a->sortPriority < b->sortPriority; });

  std::vector<platform::Handle<TestPanelTab>> tabObjects;
  for (size_t t = 0; t < tabs.size(); ++t) {
    auto* tab = InstantiateWith<TestPanelTab>(testTabPrefab, tabRow);
    GameObject* page = platform::Templates::Instantiate(testPagePrefab, switcher->gameObject());
    // A tab is of no use without its page, nor a page without its tab, so if one fails the other
    // is destroyed and the buttons of that tab are left out. The remaining tabs keep their places,
    // which leaves a gap in the row.
    if (tab == nullptr || page == nullptr) {
      if (page != nullptr) GameObject::Destroy(page);
      if (tab != nullptr) GameObject::Destroy(tab->gameObject());
      continue;
    }
    built_.emplace_back(tab->gameObject());
    built_.emplace_back(page);
    // Tabs are 1.5 apart starting at -2.25, so four of them end at 2.25 and are centred in the
    // row.
    tab->transform()->SetLocalPosition({-2.25f + 1.5f * static_cast<float>(t), 0, 0});
    tab->tabInfo = tabs[t];
    tab->pageSwitcher = switcher;
    tab->pageGO = page;
    if (RichTextLabel* caption = tab->text.Get()) caption->SetText(tabs[t]->name);
    switcher->pages.emplace_back(page);
    tabObjects.emplace_back(tab);

    auto& list = onTab[tabs[t].get()];
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return a->sortPriority < b->sortPriority;
    });
    for (size_t i = 0; i < list.size(); ++i) {
      auto* button = InstantiateWith<TestPanelButton>(testButtonPrefab, page);
      if (button == nullptr) continue;
      // Buttons fill rows of three from left to right. The fifth (i = 4) is in column 1 of row 1,
      // at x = 0, y = -1.
      float x = -2.0f + 2.0f * static_cast<float>(i % kButtonColumns);
      float y = -1.0f * static_cast<float>(i / kButtonColumns);
      button->transform()->SetLocalPosition({x, y, 0});
      button->testButtonInfo = list[i];
      button->panel = this;
      button->gameObject()->SetName(list[i]->name);
      if (RichTextLabel* caption = button->text.Get()) caption->SetText(list[i]->name);
      platform::SpriteCollection* collection = list[i]->collection;
      platform::Sprite* icon = button->icon.Get();
      // Valid sprite ids run from 0 to Count() - 1. With no collection or an id outside that range
      // the icon stays hidden and the button has its caption alone.
      if (icon != nullptr && collection != nullptr && list[i]->iconSpriteID >= 0 &&
          list[i]->iconSpriteID < collection->Count()) {
        icon->SetCollection(collection);
        icon->SetSprite(list[i]->iconSpriteID);
        icon->gameObject()->SetActive(true);
      }
    }
  }
  // The first page is made active before the tabs refresh, so each tab takes its colour from the
  // final state. These calls also subscribe the tabs to later page changes.
  switcher->ActiveIndex(0);
  for (auto& tab : tabObjects) {
    if (TestPanelTab* t = tab.Get()) t->Refresh();
  }
}

// Clicks and hotkeys both arrive here. Hiding comes before the action, so the panel is out of the
// way of whatever the action opens; it is merely inactive and can still be the target of the call.
void TestButtonPanelScript::Press(const std::shared_ptr<ScriptableTestButton>& button) {
  if (button == nullptr) return;
  if (button->hideWindowOnPressed) Hide();
  button->OnButtonPressed(*this);
}

bool TestButtonPanelScript::IsHidden() const {
  return !gameObject()->activeSelf();
}

void TestButtonPanelScript::Hide() {
  gameObject()->SetActive(false);
}

void TestButtonPanelScript::Show() {
  gameObject()->SetActive(true);
}

std::vector<std::shared_ptr<ScriptableTestButton>> TestButtonPanelScript::DefaultButtons() {
  auto game = std::make_shared<ScriptableTestButtonTab>(ScriptableTestButtonTab{"Game", 1});
  auto screens = std::make_shared<ScriptableTestButtonTab>(ScriptableTestButtonTab{"Screens", 2});
  auto raid = std::make_shared<ScriptableTestButtonTab>(ScriptableTestButtonTab{"Raid", 3});
  // The params are dialog texts in parameter order, not typed values, and are parsed only on
  // submission.
  auto method = [](std::string name, std::shared_ptr<ScriptableTestButtonTab> tab, int priority,
                   std::string function, std::vector<std::string> params) {
    auto button = std::make_shared<ScriptableMethodTestButton>();
    button->name = std::move(name);
    button->tab = std::move(tab);
    button->sortPriority = priority;
    button->functionName = std::move(function);
    button->functionParams = std::move(params);
    return button;
  };
  auto timeScale = method("Time scale", game, 0, "SetTimeScale", {"2"});
  // Shift+T does not change the speed by itself: SetTimeScale has a parameter, so the hotkey
  // brings up the dialog with "2" filled in. Shift+R below runs its method directly, as that one
  // has no parameters.
  timeScale->useHotkey = true;
  timeScale->hotkey = platform::KeyCode::T;
  timeScale->requireShift = true;
  auto toast = method("Toast", game, 1, "ShowToast", {"Test toast", "3"});
  // The default must be spelled as TabName gives it, or submitting the unchanged dialog is
  // refused.
  auto menuTab = method("Menu tab", screens, 0, "OpenMenuTab", {"TabPerk"});
  auto reveal = method("Reward reveal", screens, 1, "ShowTestRewardReveal", {});
  reveal->useHotkey = true;
  reveal->hotkey = platform::KeyCode::R;
  reveal->requireShift = true;
  reveal->hideWindowOnPressed = true;
  auto raidPanel = method("Raid fight", raid, 0, "OpenTestRaidPanel", {});
  raidPanel->hideWindowOnPressed = true;
  auto autoAttack = method("Raid auto attack", raid, 1, "OpenTestRaidAutoAttack", {});
  autoAttack->hideWindowOnPressed = true;
  return {timeScale, toast, menuTab, reveal, raidPanel, autoAttack};
}

void TestButtonPanelScript::SetTimeScale(float scale) {
  // NaN compares false with everything, so the test for a negative scale would let it through
  // without isfinite. Zero is accepted.
  if (!std::isfinite(scale) || scale < 0) {
    platform::LogError(kLog, "SetTimeScale needs a scale of 0 or more; it stays " +
                                 std::to_string(platform::Time::timeScale()));
    return;
  }
  platform::Time::SetTimeScale(scale);
}

void TestButtonPanelScript::ShowTestRewardReveal() {
  RewardAnimationController* reveals = RewardAnimationController::instance();
  if (!reveals) {
    platform::LogWarning(kLog, "No reward reveals in this scene");
    return;
  }
  // Shown only: nothing is granted.
  RewardAnimationInfoList shown = {
      std::make_shared<DiamondRewardAnimationInfo>(25, "", nullptr),
      std::make_shared<GoldRewardAnimationInfo>(ZVDouble(1.25e6), nullptr),
      std::make_shared<SkillPointRewardAnimationInfo>(2, nullptr),
      std::make_shared<RelicRewardAnimationInfo>(ZVDouble(340), nullptr),
      std::make_shared<EquipmentShardRewardAnimationInfo>(12, nullptr),
      std::make_shared<GorakPointRewardAnimationInfo>(3, nullptr),
      std::make_shared<ChestTokenRewardAnimationInfo>(1, nullptr)};
  reveals->QueueMultiRewardAnimation(&shown, nullptr,
                                     MultiAnimationScreen::MAX_NUMBER_OF_REWARDS_PER_SCREEN, "");
}

void TestButtonPanelScript::ShowToast(std::string text, float seconds) {
  NotificationModel* toasts = NotificationModel::instance();
  if (toasts == nullptr) {
    platform::LogWarning(kLog, "No toasts in this scene");
    return;
  }
  toasts->ShowNotification(text, seconds);
}

void TestButtonPanelScript::OpenMenuTab(Tab tab) {
  MenuBar* bar = MenuBar::instance();
  if (bar == nullptr) {
    platform::LogWarning(kLog, "No menu bar in this scene");
    return;
  }
  // Switching to the open tab would close it.
  if (bar->activeTab != tab) bar->SwitchTab(tab, true);
}

void TestButtonPanelScript::OpenTestRaidPanel() {
  PanelFactory::CreateTestRaidPanel();
}

void TestButtonPanelScript::OpenTestRaidAutoAttack() {
  PanelFactory::CreateTestRaidAutoAttack();
}

// The list is taken by value, so moving it into Init leaves the opener's own list intact. The
// records are shared pointers, so both lists refer to the same buttons.
TestButtonPanelScript* PanelFactory::CreateTestButtonPanel(
    std::vector<std::shared_ptr<ScriptableTestButton>> buttons) {
  return Open<TestButtonPanelScript>(
      {.path = TestButtonPanelScript::kPath, .title = "Test buttons"},
      [&](TestButtonPanelScript& panel) { panel.Init(std::move(buttons)); });
}
