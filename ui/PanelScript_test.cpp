/*
 * Drives real panels, made from the model's alert prefab, through clicks, the back key, events and
 * passing time. Frames advance only when a test calls Step or RunFor, so a test can look at a
 * panel between a request to close and its destruction. The fixture's sounds and logs are part of
 * the checks: a refused or irregular close shows up as an error, and an ignored press as silence.
 */
#include "ui/PanelScript.h"

#include <gtest/gtest.h>

#include "foundation/GameEvents.h"
#include "platform/input/Collider2D.h"
#include "testing/TempDir.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelTemplates.h"
#include "ui/UiTestFixture.h"

namespace {

using platform::GameObject;

class PanelScriptTest : public UiTestFixture {
 protected:
  // The base fixture is set up first, then the model, which Open needs for its prefab.
  void SetUp() override {
    UiTestFixture::SetUp();
    MakeModel();
  }
  PanelScript* Open(const std::string& title = "T", PanelModel::PanelCallback yes = {},
                    PanelModel::PanelCallback no = {}, PanelModel::PanelCallback close = {}) {
    GameObject* root =
        model->CreatePanel(model->alertPanelPrefab, {0, 0}, title, "", yes, no, close);
    return root->GetComponent<PanelScript>();
  }
  // Runs one frame, since destruction is deferred, and asks a handle because the raw pointer may
  // no longer be valid. After a true result the panel must not be used again.
  bool Closed(PanelScript* panel) {
    platform::Handle<PanelScript> handle(panel);
    engine.Step();
    return handle.Get() == nullptr;
  }

  testing_support::TempDir dir;
};

TEST_F(PanelScriptTest, ButtonsCloseThenRunTheirCallbacks) {
  // The lambdas capture nothing, so they convert to plain function pointers and the table can name
  // a button before any panel exists.
  struct Case {
    const char* name;
    platform::Button* (*button)(PanelScript*);
    int yes, no, close;
  };
  const Case cases[] = {
      {"yes", [](PanelScript* p) { return p->yesButton.Get(); }, 1, 0, 0},
      {"no", [](PanelScript* p) { return p->noButton.Get(); }, 0, 1, 0},
      {"small close", [](PanelScript* p) { return p->smallCloseButton.Get(); }, 0, 0, 1},
      {"big close", [](PanelScript* p) { return p->bigCloseButton.Get(); }, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int yes = 0, no = 0, close = 0;
    PanelScript* panel = Open(
        "T", [&](PanelScript*) { ++yes; }, [&](PanelScript*) { ++no; },
        [&](PanelScript*) { ++close; });
    // Drops whatever was recorded while opening, so the comparison below sees the click alone.
    sounds.clear();
    c.button(panel)->Click();
    // The counts are checked before any frame passes: callbacks run inside Click, while the panel
    // still exists.
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    EXPECT_EQ(close, c.close);
    EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"});
    EXPECT_TRUE(Closed(panel));
  }
  // Closing by a button sets markForDestroy, so OnDestroy has nothing to report in any of the four
  // cases.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
}

TEST_F(PanelScriptTest, NotClosablePanelRunsButtonCallbacksButNoCloseCallback) {
  int yes = 0, close = 0;
  PanelScript* panel = Open(
      "Stuck", [&](PanelScript*) { ++yes; }, {}, [&](PanelScript*) { ++close; });
  panel->MakePanelNotClosable();
  EXPECT_FALSE(panel->smallCloseButton->gameObject()->activeSelf());
  // Yes still answers on a locked panel; it has only lost its power to close it.
  panel->yesButton->Click();
  EXPECT_EQ(yes, 1);
  sounds.clear();
  panel->bigCloseButton->Click();
  EXPECT_TRUE(sounds.empty());  // the large area does nothing, not even the sound
  PressBack();                  // ignored, as the large area is
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(close, 0);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
  EXPECT_FALSE(Closed(panel));
  // PerformClose called directly skips the checks in the large-area and back-key handlers, so here
  // the sound plays and the refusal is logged.
  panel->PerformClose();  // asked in code: refused, and the opener hears of no close
  EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"});
  EXPECT_EQ(close, 0);
  EXPECT_TRUE(logs.Contains("Panel [Title (RichTextLabel)] was prevented from being destroyed"));
  EXPECT_FALSE(Closed(panel));
  // Force overrides the refusal, yet the flag is still set when the object goes, hence the second
  // message.
  panel->DestroyPanel(true);
  EXPECT_TRUE(Closed(panel));
  EXPECT_TRUE(logs.Contains("has been destroyed even though preventPanelDestruction"));
}

TEST_F(PanelScriptTest, YesWithoutClosingPlaysTheSoundAndRunsTheCallback) {
  int yes = 0;
  PanelScript* panel = Open("T", [&](PanelScript*) { ++yes; });
  panel->pressButtonDestroyPanel = false;
  panel->yesButton->Click();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(sounds.size(), 1u);
  EXPECT_FALSE(Closed(panel));
}

TEST_F(PanelScriptTest, PrestigeClosesEveryPanelThatAllowsIt) {
  PanelScript* a = Open("A");
  PanelScript* kept = Open("kept");
  // Only this panel refuses, so one event shows both results: the first panel goes and this one
  // remains in front.
  kept->preventPanelDestruction = true;
  platform::Handle<PanelScript> ha(a);
  GameEvents::Prestige().Invoke();
  engine.Step();
  EXPECT_EQ(ha.Get(), nullptr);
  EXPECT_EQ(model->GetFrontPanel(), kept);
  EXPECT_TRUE(logs.Contains("was prevented from being destroyed"));
}

TEST_F(PanelScriptTest, OpeningAnimationsReturnToTheTemplatePlacement) {
  PanelScript* panel = Open();
  GameObject* visual = panel->panelGO.Get();
  // The first step runs Start, which sets the scale to 0.5. Staying below 0.9 shows that the
  // animation has begun but not finished.
  engine.Step();
  EXPECT_LT(visual->transform()->localScale().x, 0.9f);
  // Longer than the 0.2 seconds of the scale animation and the backdrop's fade.
  engine.RunFor(0.3);
  EXPECT_NEAR(visual->transform()->localScale().x, 1, 1e-4);
  EXPECT_TRUE(panel->isLoadComplete());
  EXPECT_NEAR(panel->darkScreen->color.a, 0.6f, 1e-4);

  PanelScript* up = Open();
  up->moveInAnimation = AnimationType::MoveUp;
  // Read before the first step, while the visual still stands where the template put it.
  float y = up->panelGO->transform()->position().y;
  engine.Step();
  // The visual starts 18 units down, so it is still more than 10 below after a single frame.
  EXPECT_LT(up->panelGO->transform()->position().y, y - 10);
  // The upward move takes 0.4 seconds, so it has come to rest by now.
  engine.RunFor(0.5);
  EXPECT_NEAR(up->panelGO->transform()->position().y, y, 1e-4);
  EXPECT_TRUE(up->isLoadComplete());
}

TEST_F(PanelScriptTest, TallPanelsShrinkToTheScreenHeight) {
  GameObject* hud = GameObject::Create("HUD");
  // AutoResizePanel returns early without a HUD, so the test supplies one. A camera size of 5
  // makes the screen 10 units high.
  HudLayout::Get().hud = [hud] { return hud; };
  HudLayout::Get().hudCameraOrthographicSize = [] { return 5.0f; };
  struct Case {
    float height, scale;
  };
  // Too tall, exact and small: 12.5 shrinks to 10 / 12.5 = 0.8, while 10 and 4 keep their scale of
  // 1.
  for (const Case& c : {Case{12.5f, 0.8f}, Case{10.0f, 1.0f}, Case{4.0f, 1.0f}}) {
    PanelScript* panel = Open();
    // Starts from a scale of 1, so the expected value is the bare ratio of screen to panel.
    panel->transform()->SetLocalScale({1, 1, 1});
    panel->GetComponent<platform::BoxCollider2D>()->size.y = c.height;
    panel->AutoResizePanel();
    EXPECT_FLOAT_EQ(panel->transform()->localScale().z, c.scale) << c.height;
  }
  PanelScript* bare = Open();
  // Removed at once, because the very next call must already find no collider.
  GameObject::DestroyImmediate(bare->GetComponent<platform::BoxCollider2D>());
  bare->AutoResizePanel();
  EXPECT_TRUE(logs.Contains(": using limitPanelHeightToScreen without a collider"));
}

TEST_F(PanelScriptTest, LanguageChangeReappliesTheStoredIds) {
  GameObject::Create("Localization")->AddComponent<LocalizationModel>();
  ASSERT_NE(LocalizationModel::instance, nullptr);
  SetStrings({{"HELLO", "Hello"}, {"OKAY", "Okay"}});
  PanelScript* panel = Open("HELLO");
  EXPECT_EQ(panel->title->GetText(), "Hello");
  // Bypasses SetYesButtonText, so the stored id stays as it was and the language change brings its
  // text back.
  panel->yesButtonText->SetText("set directly");
  // Open passes no captions; the ids OKAY and CANCEL come with the panel itself.
  SetStrings({{"HELLO", "Hallo"}, {"OKAY", "In Ordnung"}, {"CANCEL", "Abbrechen"}});
  LocalizationModel::instance->LanguageChangedDelegate.Invoke(Language::German);
  EXPECT_EQ(panel->title->GetText(), "Hallo");
  EXPECT_EQ(panel->yesButtonText->GetText(), "In Ordnung");
  EXPECT_EQ(panel->noButtonText->GetText(), "Abbrechen");
  EXPECT_EQ(panel->description->GetText(), "");
}

TEST_F(PanelScriptTest, NotClosableForADurationRestoresTheEarlierState) {
  PanelScript* panel = Open();
  // Two settings are moved off their defaults first, so the checks at the end can tell restoring
  // the old state from resetting to defaults.
  panel->ShowSmallCloseButton(false);
  panel->bigCloseButtonNeedToDestroyPanel = false;
  engine.Step();
  panel->SetNotClosableForDuration(3);
  // No step is needed: the lock takes hold inside the call.
  EXPECT_TRUE(panel->preventPanelDestruction);
  EXPECT_FALSE(panel->pressButtonDestroyPanel);
  engine.RunFor(3.1);
  EXPECT_FALSE(panel->preventPanelDestruction);
  EXPECT_TRUE(panel->pressButtonDestroyPanel);
  EXPECT_FALSE(panel->bigCloseButtonNeedToDestroyPanel);
  EXPECT_FALSE(panel->smallCloseButton->gameObject()->activeSelf());
}

TEST_F(PanelScriptTest, DestructionOutsideTheRulesIsLoggedUnlessQuitting) {
  PanelScript* panel = Open("Bypassed");
  // Goes round DestroyPanel, so markForDestroy is still false when OnDestroy runs.
  GameObject::Destroy(panel->gameObject());
  engine.Step();
  EXPECT_TRUE(logs.Contains("Panel [Bypassed] has been destroyed even though markForDestroy"));
  // An irregular end must still take the panel off the open list.
  EXPECT_TRUE(PanelModel::allPanels().empty());
}

TEST_F(PanelScriptTest, BackdropGetsATwoDimensionalBlockerOfItsWorldSize) {
  PanelScript* panel = Open();
  // No frame has run yet: the blocker is added in Awake, while the panel is being created.
  platform::Transform* blocker = panel->darkScreen->transform()->Find("2D Blocker");
  ASSERT_NE(blocker, nullptr);
  auto* box = blocker->gameObject()->GetComponent<platform::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->size.x, 40 * PanelTemplates::kHudScale);  // the backdrop as the frame scales it
}

TEST_F(PanelScriptTest, HidingAButtonCentresTheOther) {
  PanelScript* panel = Open();
  panel->HideNoButton();
  EXPECT_FALSE(panel->noButton->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(panel->yesButton->transform()->localPosition().x, 0);
  // A fresh panel for the other direction, since the first one has already lost its No button.
  PanelScript* other = Open();
  other->HideYesButton();
  EXPECT_FLOAT_EQ(other->noButton->transform()->localPosition().x, 0);
}

}  // namespace
