// The holiday event's side bar button: what it shows for the player and the event's phase, and
// how folding keeps a shown button's look but lets a hidden one come out for a new event.
#include <gtest/gtest.h>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/ui/HolidayScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "prestige/PrestigeModel.h"
#include "ui/PanelKit.h"

namespace {

using holiday_test::HolidayFixture;
using holiday_test::kStart;
using platform::GameObject;

// Builds a bare button in code, with an icon, timer text and a hidden dot in place of its real
// art, and an event whose dates are set relative to kStart. Each test moves the fixture's clock
// and prestigeCount, then looks at what the button did.
class EventButtonTest : public HolidayFixture {
 protected:
  void SetUp() override {
    HolidayFixture::SetUp();
    prestige = Make<PrestigeModel>("PrestigeModel");
    // The dates split the clock, in hours after kStart: the event starts at 24, ends at 72 and
    // closes its collection at 96. The hour offsets in the tests are picked against these three
    // edges.
    platform::Json reply = EventReply(0);
    reply["event"]["start_date"] = Date(kStart.AddDays(1));
    reply["event"]["end_date"] = Date(kStart.AddDays(3));
    reply["event"]["end_collection_date"] = Date(kStart.AddDays(4));
    model->ParseEventInfoDict(reply, true);
    platform::DeferAwakeScope defer;
    GameObject* go = GameObject::Create("HolidayEventButton");
    button = go->AddComponent<EventButtonScript>();
    auto* touch = go->AddComponent<platform::Button>();
    button->button = touch;
    button->buttonCollider = touch;
    button->iconSprite = PanelKit::AddGroup(go, "Icon", {0, 0, 0})->AddComponent<platform::Sprite>();
    button->timerText = PanelKit::AddText(go, "Timer", {0, 0, 0}, {1, 0.2f}, 0.1f);
    GameObject* dot = PanelKit::AddGroup(go, "Notification", {0, 0, 0});
    dot->SetActive(false);
    button->notificationIcon = dot;
  }
  void TearDown() override {
    GameObject::DestroyImmediate(button->gameObject());
    GameObject::DestroyImmediate(prestige->gameObject());
    HolidayFixture::TearDown();
  }
  bool Shown() const { return button->gameObject()->activeSelf(); }

  PrestigeModel* prestige = nullptr;
  EventButtonScript* button = nullptr;
};

TEST_F(EventButtonTest, ThePhaseAndThePrestigeSetWhetherItShowsGrayOrCountingDown) {
  struct Case {
    const char* name;
    int prestiges;
    double hours;
    bool shown, gray, counting;
  };
  // In order: a player who never prestiged keeps the shown state the button had.
  const Case cases[] = {
      {"never prestiged, running", 0, 48, true, true, false},
      {"announced, before the preview", 1, -60, false, false, false},
      {"preview", 1, 12, true, true, true},
      {"running", 1, 48, true, false, false},
      {"collecting", 1, 80, true, false, false},
      {"over", 1, 97, false, false, false},
      {"never prestiged, over", 0, 97, false, true, false},
  };
  // One button goes through all the rows, so their order matters. The last row expects hidden only
  // because the row before it hid the button; moved up behind a shown row it would fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prestige->prestigeCount = c.prestiges;
    clock->Set(kStart.AddHours(c.hours));
    button->UpdateButton();
    EXPECT_EQ(Shown(), c.shown);
    // A hidden button's gray state is not compared, so that column counts only in rows with shown
    // set.
    if (c.shown) {
      EXPECT_EQ(button->IsGray(), c.gray);
    }
    EXPECT_EQ(button->IsInvoking("UpdateTimer"), c.counting);
    // Of these rows only the one at hour 12 lies between 0 and 24, so it alone expects the preview
    // timer.
    EXPECT_EQ(button->IsPreviewTimer(), c.hours > 0 && c.hours < 24);
  }
}

TEST_F(EventButtonTest, FoldedItKeepsItsLookButAHiddenOneStillComesOut) {
  prestige->prestigeCount = 1;
  clock->Set(kStart.AddHours(97));
  button->UpdateButton();
  ASSERT_FALSE(Shown());
  button->UpdateCollapsed(true);
  EXPECT_FALSE(button->button.Get()->enabled()) << "a folded button takes no tap";
  clock->Set(kStart.AddHours(48));
  model->EventInfoUpdatedDelegate.Invoke();
  EXPECT_TRUE(Shown()) << "the bar folds hidden buttons too; the event's still shows";
  // Hour 97 is past the collection end at 96, which hid the button at the start of this test while
  // it was unfolded.
  clock->Set(kStart.AddHours(97));
  model->EventInfoUpdatedDelegate.Invoke();
  EXPECT_TRUE(Shown()) << "folded and shown, its look stays until the bar opens";
  button->UpdateCollapsed(false);
  EXPECT_FALSE(Shown());
}

}  // namespace
