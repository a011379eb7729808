/*
 * Opens panels through the typed Open against small templates registered for this purpose and
 * checks the panel, its callbacks and the log. The first tests follow an opening in order:
 * choosing the template, passing texts and callbacks, applying options after the init, and
 * failing. Two further tests cover a panel that is hidden and reused, and the restart warning
 * opened by its own factory. The templates are registered by namespace-scope constants, so they
 * exist before the first test runs.
 */
#include "ui/PanelFactory.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/ResourceOverrideData.h"
#include "data/ResourceOverrideModel.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "ui/AlertPanelScript.h"
#include "ui/EnforcingInfodocsPanel.h"
#include "ui/PanelTemplates.h"
#include "ui/UiTestFixture.h"

namespace {

using platform::GameObject;

// A panel that keeps the name of the template it came from and counts its inits.
class FactoryTestPanel : public PanelScript {
 public:
  std::string madeFrom;
  int inits = 0;
  // Samples preventPanelDestruction during the init, which lets a test prove that notClosable is
  // applied only afterwards.
  bool closableAtInit = false;
  void Init() {
    ++inits;
    closableAtInit = !preventPanelDestruction;
  }
};

// A panel opened again and again while it exists: closing hides it instead of destroying it.
class ReusedTestPanel : public PanelScript {
 public:
  using PanelScript::DestroyPanel;
  // Only the overload without arguments is replaced. The using-declaration keeps
  // DestroyPanel(bool) callable, and the test uses that one to remove the panel for good.
  void DestroyPanel() override {
    if (GameObject* box = panelGO.Get()) box->SetActive(false);
  }
  void Show() {
    if (GameObject* box = panelGO.Get()) box->SetActive(true);
  }
};

// Makes a template factory for a root carrying a T. Awake is deferred until the frame is built,
// and the name is stored only for FactoryTestPanel, since madeFrom is that class's own field.
template <typename T>
platform::Templates::Factory Builder(std::string name) {
  return [name](GameObject* parent) {
    platform::DeferAwakeScope defer;
    GameObject* root = GameObject::Create(name, parent);
    T* panel = root->AddComponent<T>();
    if constexpr (std::is_same_v<T, FactoryTestPanel>) panel->madeFrom = name;
    PanelTemplates::BuildFrame(root, panel, {});
    return root;
  };
}

const platform::TemplateRegistration kBase("Prefabs/FactoryTest/Panel",
                                           Builder<FactoryTestPanel>("Panel"));
// The base path with B appended: when variantDict maps the player's group to B, the variant lookup
// turns Panel into PanelB.
const platform::TemplateRegistration kVariant("Prefabs/FactoryTest/PanelB",
                                              Builder<FactoryTestPanel>("PanelB"));
const platform::TemplateRegistration kEventPanel("Prefabs/FactoryTest/EventPanel",
                                                 Builder<FactoryTestPanel>("EventPanel"));
// The root does have a PanelScript, so Create succeeds and Open gets as far as Reject when it asks
// for a FactoryTestPanel.
const platform::TemplateRegistration kWrongClass("Prefabs/FactoryTest/Alert",
                                                 Builder<AlertPanelScript>("Alert"));
const platform::TemplateRegistration kReused("Prefabs/FactoryTest/Reused",
                                             Builder<ReusedTestPanel>("Reused"));

// The way a factory of a reused panel hooks its close callback: once per opening, replacing.
ReusedTestPanel* OpenReusedPanel(int opening, std::vector<int>& heard) {
  // Kept across calls and across tests. It reads null once the panel is destroyed, which sends the
  // next call back to the factory.
  static platform::Handle<ReusedTestPanel> kept;
  ReusedTestPanel* panel = kept.Get();
  if (panel == nullptr) {
    panel = PanelFactory::Open<ReusedTestPanel>({.path = "Prefabs/FactoryTest/Reused"});
    kept = panel;
  } else {
    panel->Show();
  }
  if (panel != nullptr) {
    panel->SetCloseCallback("OpenReusedPanel",
                            [&heard, opening](PanelScript*) { heard.push_back(opening); });
  }
  return panel;
}

class PanelFactoryTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    MakeModel();
  }
  FactoryTestPanel* OpenTest(PanelFactory::Options options) {
    return PanelFactory::Open<FactoryTestPanel>(std::move(options),
                                                [](FactoryTestPanel& panel) { panel.Init(); });
  }
};

TEST_F(PanelFactoryTest, TheTemplateComesFromTheVariantAndTheOverridesAsAsked) {
  auto* overrides = GameObject::Create("overrides")->AddComponent<ResourceOverrideModel>();
  auto rule = std::make_shared<ResourceOverrideData>();
  // The rule names whole asset paths, with the Assets/Resources/ prefix and the .prefab ending,
  // while factories ask for the part between them.
  rule->overrides.push_back(
      {ResourceReference("Assets/Resources/Prefabs/FactoryTest/Panel.prefab"),
       ResourceReference("Assets/Resources/Prefabs/FactoryTest/EventPanel.prefab")});
  overrides->AddOverrideData(rule);
  PanelBuildInfo::Get().playerGroup = [] { return std::string("groupB"); };

  struct Case {
    const char* name;
    bool variant;
    bool resourceOverrides;
    std::map<std::string, std::string> groups;
    const char* madeFrom;
  };
  // Group letter C would need Prefabs/FactoryTest/PanelC, which is not registered, so that row
  // falls back to the base; with an empty map the group has no letter to append.
  const Case cases[] = {
      {"plain", false, false, {{"groupB", "B"}}, "Panel"},
      {"variant of the group", true, false, {{"groupB", "B"}}, "PanelB"},
      {"variant missing: the base", true, false, {{"groupB", "C"}}, "Panel"},
      {"no variant for the group", true, false, {}, "Panel"},
      {"through the overrides", false, true, {{"groupB", "B"}}, "EventPanel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model->variantDict = c.groups;
    FactoryTestPanel* panel = OpenTest({.path = "Prefabs/FactoryTest/Panel",
                                        .variant = c.variant,
                                        .resourceOverrides = c.resourceOverrides});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->madeFrom, c.madeFrom);
    EXPECT_EQ(panel->inits, 1);
    EXPECT_EQ(model->GetFrontPanel(), panel);
  }
  rule->overrides.clear();
  FactoryTestPanel* plain =
      OpenTest({.path = "Prefabs/FactoryTest/Panel", .resourceOverrides = true});
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->madeFrom, "Panel");  // no active rule: the built-in template
}

TEST_F(PanelFactoryTest, TextsOffsetAndCallbacksReachThePanel) {
  SetStrings({{"T_ID", "Title"}, {"D_ID", "Description"}});
  std::vector<std::string> heard;
  FactoryTestPanel* panel = OpenTest({
      .path = "Prefabs/FactoryTest/Panel",
      .offset = {0, -0.7f},
      .title = "T_ID",
      .description = "D_ID",
      .yes = [&](PanelScript*) { heard.push_back("yes"); },
      .no = [&](PanelScript*) { heard.push_back("no"); },
      .close = [&](PanelScript*) { heard.push_back("close"); },
      .addedClose = [&](PanelScript*) { heard.push_back("added close"); },
  });
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title->GetText(), "Title");
  EXPECT_EQ(panel->description->GetText(), "Description");
  EXPECT_FLOAT_EQ(panel->transform()->position().y, -0.7f);
  // Keeps the panel alive after a press, so that three buttons can be clicked on the same one.
  panel->pressButtonDestroyPanel = false;
  panel->yesButton->Click();
  panel->noButton->Click();
  panel->smallCloseButton->Click();
  // The close callback was handed over when the panel was created and addedClose was connected
  // later by Finish, so one click on the close button runs them in that order.
  EXPECT_EQ(heard, (std::vector<std::string>{"yes", "no", "close", "added close"}));
}

TEST_F(PanelFactoryTest, NotClosableAndHiddenApplyAfterTheInit) {
  bool critical = true;
  platform::Event<int> completed;
  PanelDeferral::Get().isCriticalTutorialRunning = [&] { return critical; };
  PanelDeferral::Get().connectTutorialComplete = [&](std::function<void(int)> f) {
    return completed.Connect(std::move(f));
  };
  int closes = 0;
  FactoryTestPanel* panel = OpenTest({.path = "Prefabs/FactoryTest/Panel",
                                      .close = [&](PanelScript*) { ++closes; },
                                      .notClosable = true,
                                      .hiddenDuringCriticalTutorial = true});
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->closableAtInit);  // the init sees the panel as the template made it
  EXPECT_TRUE(panel->preventPanelDestruction);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // Cleared before the event fires, so a handler that asks again learns that no critical tutorial
  // is running.
  critical = false;
  completed.Invoke(3);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  PressBack();
  panel->bigCloseButton->Click();
  engine.Step();
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(model->GetFrontPanel(), panel);
}

TEST_F(PanelFactoryTest, FaultsGiveNullWithAnErrorAndLeaveNothingOpen) {
  struct Case {
    const char* name;
    std::string path;
    const char* logged;
  };
  // The rows stop at different steps: the empty path before any creation, the unknown one when the
  // manager gives no root, the Alert one after its panel exists and must be removed again.
  const Case cases[] = {
      {"no path", "", "was given no template path"},
      {"unknown template", "Prefabs/FactoryTest/Missing", "Prefabs/FactoryTest/Missing"},
      {"root of another class", "Prefabs/FactoryTest/Alert", "FactoryTestPanel on its root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    EXPECT_EQ(OpenTest({.path = c.path}), nullptr);
    engine.Step();
    EXPECT_TRUE(logs.Contains(c.logged));
    EXPECT_TRUE(PanelModel::allPanels().empty());
  }
  // The wrong-class panel is gone, not just unlisted.
  EXPECT_EQ(GameObject::Find("Alert"), nullptr);

  // With the manager destroyed, Open has neither a given model nor an instance, so Create stops at
  // its first check.
  platform::GameObject::DestroyImmediate(model->gameObject());
  logs.Clear();
  EXPECT_EQ(OpenTest({.path = "Prefabs/FactoryTest/Panel"}), nullptr);
  EXPECT_TRUE(logs.Contains("No panel manager to open Prefabs/FactoryTest/Panel"));
}

TEST_F(PanelFactoryTest, AReusedPanelRunsOnlyItsLatestOpenersCloseCallback) {
  std::vector<int> heard;
  ReusedTestPanel* first = OpenReusedPanel(1, heard);
  ASSERT_NE(first, nullptr);
  int others = 0;
  first->closeButtonDelegate.ConnectForever([&](PanelScript*) { ++others; });
  EXPECT_EQ(OpenReusedPanel(2, heard), first);
  EXPECT_EQ(OpenReusedPanel(3, heard), first);
  first->smallCloseButton->Click();
  // The callback is stored under a name, so openings 2 and 3 each replaced the one before; had
  // they been added, one click would give 1, 2, 3.
  EXPECT_EQ(heard, std::vector<int>{3});
  EXPECT_EQ(others, 1);  // a callback of another owner stays beside it
  EXPECT_FALSE(first->panelGO->activeSelf());

  heard.clear();
  OpenReusedPanel(4, heard);
  PressBack();
  EXPECT_EQ(heard, std::vector<int>{4});
  // An empty function under the same name takes the callback off, so the close after it adds
  // nothing to heard.
  first->SetCloseCallback("OpenReusedPanel", {});
  first->PerformClose();
  EXPECT_EQ(heard, std::vector<int>{4});

  // Once the kept panel is gone, the next opening makes a new one with its own callback.
  heard.clear();
  first->DestroyPanel(true);
  engine.Step();
  ReusedTestPanel* second = OpenReusedPanel(5, heard);
  ASSERT_NE(second, nullptr);
  second->PerformClose();
  EXPECT_EQ(heard, std::vector<int>{5});
  // The close callback refers to the local heard and the handle is static, so the panel must not
  // outlive this test.
  second->DestroyPanel(true);
  engine.Step();
}

TEST_F(PanelFactoryTest, TheGameDataRestartPanelStartsAndCannotBeClosed) {
  SetStrings({{"ENFORCE_INFODOC_TITLE", "Game Update"}});
  EnforcingInfodocsPanel* panel = PanelFactory::CreateEnforcingInfodocWarning();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title->GetText(), "Game Update");
  EXPECT_TRUE(panel->preventPanelDestruction);
  EXPECT_FALSE(panel->smallCloseButton.Get() != nullptr &&
               panel->smallCloseButton->gameObject()->activeSelf());
  EXPECT_EQ(model->GetFrontPanel(), panel);
}

}  // namespace
