/*
 * Exercises the tooltip through simulated touches, clicks and direct calls, then checks whether
 * the bubble is open, where its text box sits and which texts it carries. Make assembles a
 * complete widget at the origin, Ready steps one frame, and most tests then touch points in world
 * units. Table-driven tests build a fresh tooltip per row and destroy it at the end, or
 * deliberately carry one tooltip through the rows. The two reward tests swap entries in the shared
 * hook table and put the saved copy back when they finish.
 */
#include "ui/TooltipButton.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/EnumNames.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "ui/TooltipButtonRewards.h"
#include "ui/TouchControllerHooks.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;
using platform::RectTransform;

// The numbers matter: InitFromRewardClass compares the kind with 14 and 62. The names matter too,
// since they end up in text ids such as TOOLTIP_TITLE_Gold.
#define TEST_REWARD_MEMBERS(X) X(Gold, 0) X(Equipment, 14) X(Sticker, 62)
ZV_ENUM(TestRewardID, TEST_REWARD_MEMBERS)

struct TestReward {
  std::vector<TestRewardID> RewardTypes;
  std::vector<std::string> RewardValues;
  std::vector<std::string> RewardItemIDs;
};

class TooltipButtonTest : public WidgetTestFixture {
 protected:
  // An info icon of 1 x 1 at the origin with its bubble above it: a 2 x 1 text box at (0, 2)
  // and a 0.2 x 0.2 tip marker just under the box.
  template <typename T = TooltipButton, typename SetUp = std::nullptr_t>
  T* Make(SetUp setUp = nullptr) {
    RectTransform* rt = Rect("InfoButton", nullptr, {1, 1});
    GameObject* go = rt->gameObject();
    // Declared before the tooltip is added and alive until Make returns, so all the handles below,
    // and whatever setUp changes, are assigned within its scope.
    platform::DeferAwakeScope defer;
    auto* tip = go->AddComponent<T>();
    tip->button = go->AddComponent<platform::Button>();
    RectTransform* root = Rect("Bubble", go, {0, 0});
    // Both anchors at the button's centre pin the empty root there, so the local positions of the
    // box and the marker count from that centre.
    root->anchorMin = root->anchorMax = {0.5f, 0.5f};
    tip->tooltipRoot = root;
    RectTransform* box = Rect("TextBox", root->gameObject(), {2, 1});
    // The box spans -1 to 1 across and 1.5 to 2.5 up. The marker at 1.4 spans 1.3 to 1.5, so its
    // top edge meets the bottom of the box.
    box->transform()->SetLocalPosition({0, 2, 0});
    tip->textContainer = box;
    tip->titleText = GameObject::Create("Title", box->gameObject())->AddComponent<RichTextLabel>();
    tip->descText = GameObject::Create("Desc", box->gameObject())->AddComponent<RichTextLabel>();
    RectTransform* marker = Rect("Tip", root->gameObject(), {0.2f, 0.2f});
    marker->transform()->SetLocalPosition({0, 1.4f, 0});
    tip->tipMarker = marker;
    // By default SetUp is the null pointer type, which cannot be called; the compile-time test
    // drops the call for it.
    if constexpr (!std::is_null_pointer_v<SetUp>) setUp(tip);
    return tip;
  }
  void Ready() { engine.Step(1, dt); }
};

TEST_F(TooltipButtonTest, TapsToggleTheBubbleHoweverLongTheFingerRests) {
  TooltipButton* tip = Make();
  tip->Init("TOOLTIP_TITLE_Gold", "TOOLTIP_DESC_Gold");
  Ready();
  EXPECT_FALSE(tip->IsShown());
  // Each round opens the bubble with one tap and closes it with the next, so the second round
  // again starts from a hidden bubble.
  for (double rest : {0.0, 0.2}) {
    SCOPED_TRACE(rest);
    Down(0, 0);
    Wait(rest);
    Up(0, 0);
    EXPECT_TRUE(tip->IsShown());
    // Still on the button, which reaches 0.5 from its centre, so this is a second tap and not a
    // touch elsewhere.
    Down(0.2f, 0.1f);
    Wait(rest);
    Up(0.2f, 0.1f);
    EXPECT_FALSE(tip->IsShown());
  }
  EXPECT_TRUE(sounds.empty());  // no tap sound unless asked for
  // This test sets no strings, and the label is expected to show the id itself.
  EXPECT_EQ(tip->titleText->GetText(), "TOOLTIP_TITLE_Gold");
}

TEST_F(TooltipButtonTest, TouchElsewhereOrDragFromTheButtonCloses) {
  TooltipButton* tip = Make();
  Ready();
  TapAt(0, 0);
  ASSERT_TRUE(tip->IsShown());
  Down(3, -3);  // anywhere else, even where nothing takes touches
  EXPECT_FALSE(tip->IsShown());
  Up(3, -3);
  TapAt(0, 0);
  ASSERT_TRUE(tip->IsShown());
  Down(0, 0);
  MoveTo(0, 0.05f);  // less than a drag
  EXPECT_TRUE(tip->IsShown());
  // 0.4 is still over the button, whose edge is at 0.5. The distance moved closes the bubble, not
  // leaving the button.
  MoveTo(0, 0.4f);  // a list being scrolled
  EXPECT_FALSE(tip->IsShown());
  // The finger lifts over the button, so a release judged by place alone would toggle the bubble
  // open again.
  Up(0, 0.4f);
  EXPECT_FALSE(tip->IsShown());  // a drag is no tap
}

// Idle tooltips, hidden with their buttons untouched, are off the touch event: the hook hands
// out connections to a relay of the engine's touches, so its handlers are the listening ones.
TEST_F(TooltipButtonTest, OnlyAShownBubbleOrAPressedButtonListensToTouches) {
  platform::Event<int, TouchType, const platform::Vector3&> relay;
  platform::Connection feed = WorldTouchFeed::Connect(
      [&](int finger, TouchType type, const platform::Vector3& world) {
        relay.Invoke(finger, type, world);
      });
  // Replaced before any tooltip is made, so that their touch connections go through the relay and
  // can be counted.
  TouchControllerHooks::Get().connectTouchEvent = [&](TouchControllerHooks::Handler handler) {
    return relay.Connect(std::move(handler));
  };
  TooltipButton* tip = Make();
  tip->autoHideDuration = 1;
  for (int i = 0; i < 3; ++i) {
    // Centres at y -3, -4.5 and -6 keep these buttons clear of the steps' touches, which go no
    // lower than -2. They should add nothing to the handler count.
    Make()->transform()->SetPosition({0, -3.0f - 1.5f * i, 0});  // idle ones elsewhere
  }
  Ready();
  struct Step {
    const char* name;
    std::function<void()> act;
    bool shown;
    // Handlers expected on the relay after the step: 1 while the tooltip under test listens,
    // otherwise 0.
    int listening;
  };
  // The steps run in order on one tooltip, each starting from the state the previous one left, so
  // they cannot be reordered freely. After "dragged off: closes" the bubble is hidden but the
  // count stays 1, because the pressing finger is still down; it drops to 0 when that finger
  // lifts.
  const Step steps[] = {
      {"idle", [] {}, false, 0},
      {"pressed", [&] { Down(0, 0); }, false, 1},
      {"a second finger elsewhere", [&] { Down(2, 2, 1); }, false, 1},
      {"it lifts", [&] { Up(2, 2, 1); }, false, 1},
      {"released: a tap", [&] { Up(0, 0); }, true, 1},
      {"a touch elsewhere closes it", [&] { Down(2, -2); }, false, 0},
      {"and lifts", [&] { Up(2, -2); }, false, 0},
      {"shown by code", [&] { tip->ShowTooltip(true); }, true, 1},
      {"pressed again", [&] { Down(0, 0); }, true, 1},
      {"dragged off: closes", [&] { MoveTo(0, 0.5f); }, false, 1},
      {"the drag ends", [&] { Up(0, 0.5f); }, false, 0},
      {"a tap shows it", [&] { TapAt(0, 0); }, true, 1},
      {"hidden by time", [&] { Wait(1.1); }, false, 0},
      {"a tap while switched off", [&] { tip->SetEnabled(false); TapAt(0, 0); }, false, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(tip->IsShown(), step.shown);
    EXPECT_EQ(relay.HandlerCount(), step.listening);
  }
  GameObject::DestroyImmediate(tip->gameObject());
  EXPECT_EQ(relay.HandlerCount(), 0);
}

TEST_F(TooltipButtonTest, AutoHideCountsFromTheLastShow) {
  struct Case {
    const char* name;
    float autoHide;
    // Checked 3.1 s after the second show, which is 5.1 s after the first.
    bool shownAfter4s;
  };
  for (Case c : {Case{"never by time", -1, true}, Case{"after 3 s", 3, false}}) {
    SCOPED_TRACE(c.name);
    TooltipButton* tip = Make();
    tip->autoHideDuration = c.autoHide;
    Ready();
    tip->ShowTooltip(true);
    Wait(2);
    tip->ShowTooltip(true);  // showing again restarts the wait
    Wait(2);
    // 4 s after the first show but only 2 s after the second: with a 3 s limit the bubble is open
    // only if the second show restarted the wait.
    EXPECT_TRUE(tip->IsShown());
    Wait(1.1);
    EXPECT_EQ(tip->IsShown(), c.shownAfter4s);
    GameObject::DestroyImmediate(tip->gameObject());
  }
}

TEST_F(TooltipButtonTest, TapIsIgnoredWhileClicksAreOff) {
  TooltipButton* tip = Make([](TooltipButton* t) {
    t->shouldPlayAudioOnButtonTap = true;
    // Narrower than the 2-wide box, so a shift into this region would visibly move the box. An
    // unchanged position therefore shows that the ignored tap did not even start the placement.
    RectTransform* region = Rect("Region", nullptr, {1, 4});
    t->SetSuggestedBoundary(region);
  });
  Ready();
  tip->SetEnableOnClick(false);
  platform::Vector3 before = tip->textContainer->transform()->position();
  TapAt(0, 0);
  EXPECT_FALSE(tip->IsShown());
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(tip->textContainer->transform()->position(), before);
  tip->SetEnableOnClick(true);
  TapAt(0, 0);
  EXPECT_TRUE(tip->IsShown());
  // The sound name is the tooltip's default, as the test sets none.
  EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"});
}

TEST_F(TooltipButtonTest, DisabledTooltipStaysHidden) {
  TooltipButton* tip = Make();
  Ready();
  tip->ShowTooltip(true);
  tip->SetEnabled(false);
  EXPECT_FALSE(tip->IsShown());
  // While switched off, both ways of opening are tried, a tap and a direct call, and neither may
  // show the bubble.
  TapAt(0, 0);
  tip->ShowTooltip(true);
  EXPECT_FALSE(tip->IsShown());
  tip->SetEnabled(true);
  EXPECT_FALSE(tip->IsShown());
  TapAt(0, 0);
  EXPECT_TRUE(tip->IsShown());
  tip->IsEnabled(false);  // the plain property: a shown bubble then stays, untouched by touches
  Down(3, 3);
  EXPECT_TRUE(tip->IsShown());
  Up(3, 3);
}

TEST_F(TooltipButtonTest, TipMustLieInsideTheListGrownByItsMargin) {
  TooltipButton* tip = Make();
  RectTransform* list = Rect("List", nullptr, {4, 4});  // -2..2 on both axes
  tip->scrollListBoundary = list;
  // The test point is the marker's centre across at its local height 0, its centre here.
  struct Case {
    const char* name;
    float x, y;
    bool inside;
  };
  // The margin of 0.1 grows the list to -2.1..2.1 on both axes. The lower and left edges count as
  // inside and the upper and right ones as outside: y = -2.1 passes, while y = 2.1 fails and 2.09
  // passes.
  const Case cases[] = {
      {"well inside", 0, 0, true},
      {"on the grown lower edge", 0, -2.1f, true},
      {"below it", 0, -2.11f, false},
      {"on the grown upper edge", 0, 2.1f, false},
      {"just under it", 0, 2.09f, true},
      {"on the grown left edge", -2.1f, 0, true},
      {"on the grown right edge", 2.1f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tip->tipMarker->transform()->SetPosition({c.x, c.y, 0});
    EXPECT_EQ(tip->CheckTipInScrollListBoundary(), c.inside);
  }
  Ready();
  // Above the grown upper edge at 2.1, while the button itself stays at the origin and can still
  // be tapped.
  tip->tipMarker->transform()->SetPosition({0, 3, 0});
  TapAt(0, 0);  // the tip is scrolled out of the list: no bubble
  EXPECT_FALSE(tip->IsShown());
}

// A list 4 x 2 at the origin (y -1..1) whose viewport clips its rows.
TEST_F(TooltipButtonTest, ATipThatTheListsMaskCutsAwayOpensNoBubble) {
  RectTransform* view = Rect("List", nullptr, {4, 2});
  RectTransform* content = Rect("Content", view->gameObject(), {4, 2});
  view->gameObject()->AddComponent<platform::ScrollView>()->content = content;
  struct Case {
    const char* name;
    float y;  // the button's centre; its tip is 1.4 above
    bool withTip;
    bool tapReachesIt;  // false: the button lies under the mask, so only code can click it
    bool opens;
  };
  // With a tip, the height tested is y + 1.4: -0.8 gives 0.6, inside -1..1, while 0.3 gives 1.7,
  // cut off. Without a tip the button's own centre counts, so the same 0.3 opens. At 2.5 the
  // button spans 2 to 3, wholly above the list.
  const Case cases[] = {
      {"row and tip inside", -0.8f, true, true, true},
      {"row inside, tip cut off at the top", 0.3f, true, true, false},
      {"row scrolled out", 2.5f, true, false, false},
      {"no tip marker, row inside", 0.3f, false, true, true},
      {"no tip marker, row scrolled out", 2.5f, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TooltipButton* tip = Make();
    tip->transform()->SetParent(content->transform(), false);
    tip->GetComponent<RectTransform>()->anchoredPosition = {0, c.y};
    if (!c.withTip) {
      GameObject::DestroyImmediate(tip->tipMarker->gameObject());
      // The handle is cleared as well, so the tooltip is in the state of one that was never given
      // a marker.
      tip->tipMarker = {};
    }
    tip->Init("A", "B");
    Ready();
    // The tooltip was moved under the list and given a new anchored position, so the layout is
    // brought up to date before the tap relies on it.
    platform::UiLayout::Rebuild(view->gameObject());
    // Counting clicks separates a tap the mask kept from the button from a click that arrived but
    // opened nothing.
    int clicks = 0;
    auto counted = tip->button->onClick.Connect([&] { ++clicks; });
    TapAt(0, c.y);
    EXPECT_EQ(clicks, c.tapReachesIt ? 1 : 0);
    // A click from code does not pass through the mask, so here the tooltip's own visibility check
    // has to keep the bubble closed.
    if (!c.tapReachesIt) tip->button->Click();  // a tutorial pressing it, say
    EXPECT_EQ(tip->IsShown(), c.opens);
    GameObject::DestroyImmediate(tip->gameObject());
  }
}

TEST_F(TooltipButtonTest, ParentListIsFoundWhenAsked) {
  RectTransform* list = Rect("List", nullptr, {4, 4});
  list->gameObject()->AddComponent<platform::ScrollView>();
  TooltipButton* tip = Make([&](TooltipButton* t) { t->useParentScrollRectForTipClipping = true; });
  tip->transform()->SetParent(list->transform(), true);
  // The tooltip must already be under the list here, as the lookup goes through its parents. No
  // frame is stepped: the boundary has to be set by the time Init returns. It is the scroll view's
  // own rectangle.
  tip->Init("A", "B");
  EXPECT_EQ(tip->scrollListBoundary.Get(), list);
}

TEST_F(TooltipButtonTest, TextBoxIsPushedBackInsideTheRegion) {
  struct Case {
    const char* name;
    float regionX, regionWidth;  // region centred at regionX
    float markerX;
    float boxLeftAfter;  // the box is 2 wide, from -1 to 1 before the shift
  };
  // The marker is 0.2 wide, and the box may not slide past its outer edge. With the region at
  // -0.5..3.5 the box needs to move right by 0.5, to -0.5. A marker at -0.5 has its left edge at
  // -0.6, so the box stops there after 0.4. The right side mirrors this: with the marker at 0.5
  // the box's right edge stops at 0.6, which puts its left edge at -1.4.
  const Case cases[] = {
      {"inside: left alone", 0, 4, 0, -1},
      {"sticks out left", 1, 4, 0.5f, -1 + 0},  // region -1..3: box already inside
      {"sticks out left by 0.5", 1.5f, 4, 0.5f, -0.5f},
      {"left shift stops at the marker", 1.5f, 4, -0.5f, -0.6f},
      {"sticks out right by 0.5", -1.5f, 4, -0.5f, -1.5f},
      {"right shift stops at the marker", -1.5f, 4, 0.5f, -1.4f},
      {"wider than the region: to its left edge", 0, 1, 0, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TooltipButton* tip = Make();
    RectTransform* region = Rect("Region", nullptr, {c.regionWidth, 6});
    region->transform()->SetPosition({c.regionX, 0, 0});
    tip->SetSuggestedBoundary(region);
    // Init comes before the shift so that the box's place is remembered; the shift starts from
    // that place each time.
    tip->Init("A", "B");
    tip->tipMarker->transform()->SetPosition({c.markerX, 1.4f, 0});
    tip->ShiftHorizontalTextContainerIntoSuggestedBoundary();
    // Corner 0 is the bottom left one, so its x is the left edge of the box.
    EXPECT_NEAR(tip->textContainer->GetWorldCorners()[0].x, c.boxLeftAfter, 1e-5f);
    tip->ShiftHorizontalTextContainerIntoSuggestedBoundary();  // from the remembered place again
    EXPECT_NEAR(tip->textContainer->GetWorldCorners()[0].x, c.boxLeftAfter, 1e-5f);
    GameObject::DestroyImmediate(tip->gameObject());
    GameObject::DestroyImmediate(region->gameObject());
  }
}

TEST_F(TooltipButtonTest, WithoutInitTheBoxStartsFromItsLocalOrigin) {
  TooltipButton* tip = Make();
  RectTransform* region = Rect("Region", nullptr, {4, 6});
  tip->SetSuggestedBoundary(region);
  tip->ShiftHorizontalTextContainerIntoSuggestedBoundary();
  // Make put the box at height 2, but without Init the remembered position is still zero, so the
  // box drops to its local origin. The region spans -2..2 and the box -1..1, so no sideways shift
  // is added.
  EXPECT_EQ(tip->textContainer->transform()->localPosition(), (platform::Vector3{0, 0, 0}));
}

TEST_F(TooltipButtonTest, RewardTooltipsPickTheirTexts) {
  TooltipRewardHooks& hooks = TooltipRewardHooks::Get();
  // The hook table is shared, so a copy is kept and restored at the end; otherwise the stubs below
  // would leak into other tests.
  auto saved = hooks;
  hooks.equipmentName = [](const std::string& id) -> std::optional<std::string> {
    if (id == "Sword_Of_Storms") return "<#FF9326>Sword of Storms</color>";
    return std::nullopt;
  };
  hooks.stickerImageName = [](const std::string& id) -> std::optional<std::string> {
    if (id == "7") return "happy_cat";
    return std::nullopt;
  };
  // The stub's image name happy_cat is looked up under this id. The other ids have no string, so
  // their labels show the id.
  SetStrings({{"CLAN_STICKER_happy_cat", "Happy cat"}});
  struct Case {
    const char* name;
    TestReward reward;
    const char* title;
    const char* desc;
  };
  // The coloured item name is used only when equipment is the sole entry; with a second entry, or
  // an id the stub does not know, the kind's general description appears. The sticker row with
  // empty lists passes an empty value, which the stub does not know either.
  const Case cases[] = {
      {"plain kind",
       {{TestRewardID::Gold}, {"100"}, {""}},
       "TOOLTIP_TITLE_Gold",
       "TOOLTIP_DESC_Gold"},
      {"one item",
       {{TestRewardID::Equipment}, {"Sword_Of_Storms"}, {""}},
       "TOOLTIP_TITLE_Equipment",
       "<#FF9326>Sword of Storms</color>"},
      {"item among two entries",
       {{TestRewardID::Equipment, TestRewardID::Gold}, {"Sword_Of_Storms", "5"}, {"", ""}},
       "TOOLTIP_TITLE_Equipment",
       "TOOLTIP_DESC_Equipment"},
      {"unknown item",
       {{TestRewardID::Equipment}, {"Nothing"}, {""}},
       "TOOLTIP_TITLE_Equipment",
       "TOOLTIP_DESC_Equipment"},
      {"sticker", {{TestRewardID::Sticker}, {"7"}, {""}}, "TOOLTIP_TITLE_Sticker", "Happy cat"},
      {"sticker without record",
       {{TestRewardID::Sticker}, {"8"}, {""}},
       "TOOLTIP_TITLE_Sticker",
       "TOOLTIP_DESC_Sticker"},
      {"lists of unequal length",
       {{TestRewardID::Sticker}, {}, {}},
       "TOOLTIP_TITLE_Sticker",
       "TOOLTIP_DESC_Sticker"},
  };
  // One tooltip serves all the rows, so each initialisation must also replace what the previous
  // row left.
  TooltipButton* tip = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tip->InitFromRewardClass(&c.reward);
    // The title is compared by id, the description by the text shown, since an item's coloured
    // name arrives as finished text.
    EXPECT_EQ(tip->titleLoc, c.title);
    EXPECT_EQ(tip->descText->GetText(), c.desc);
  }
  // A bare null pointer gives the compiler no reward type to deduce, so the type is spelled out.
  tip->InitFromRewardClass<TestReward>(nullptr);  // nothing for no reward
  TestReward none;
  tip->InitFromRewardClass(&none);
  // Unchanged from the last row of the table: neither the null nor the empty reward touched the
  // texts.
  EXPECT_EQ(tip->titleLoc, "TOOLTIP_TITLE_Sticker");
  hooks = saved;
}

TEST_F(TooltipButtonTest, RewardListRebuildsItsRows) {
  platform::Templates::Register("Prefabs/TestRewardRow", [](GameObject* parent) {
    return GameObject::Create("Row", parent);
  });
  TooltipRewardHooks& hooks = TooltipRewardHooks::Get();
  auto saved = hooks;
  std::vector<std::string> filled;
  hooks.initRewardRow = [&](GameObject*, int kind, const std::string& value, const std::string&) {
    filled.push_back(std::to_string(kind) + ":" + value);
  };
  auto* tip = Make<TooltipButtonRewards>([](TooltipButtonRewards* t) {
    t->listItemsParent = GameObject::Create("Rows", t->tooltipRoot->gameObject());
    t->rowTemplate = "Prefabs/TestRewardRow";
  });
  tip->Init(TestReward{{TestRewardID::Gold, TestRewardID::Sticker}, {"100", "7"}, {"", ""}});
  // Each entry is kind:value, in list order. The rows are filled during Init, before any frame is
  // stepped.
  EXPECT_EQ(filled, (std::vector<std::string>{"0:100", "62:7"}));
  engine.Step(1, dt);
  EXPECT_EQ(tip->listItemsParent->transform()->childCount(), 2);
  tip->Init(TestReward{});
  // Old rows are removed with Destroy, not DestroyImmediate, so a frame is stepped before the
  // children are counted.
  engine.Step(1, dt);
  EXPECT_EQ(tip->listItemsParent->transform()->childCount(), 0);
  // Compiles because the class re-exports the base Init with a using declaration; its own template
  // overload would otherwise hide it.
  tip->Init("TITLE", "DESC");  // the plain form is still there
  EXPECT_EQ(tip->titleLoc, "TITLE");
  hooks = saved;
  platform::Templates::Unregister("Prefabs/TestRewardRow");
}

}  // namespace
