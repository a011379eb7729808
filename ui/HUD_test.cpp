// The HUD's own behaviour on a small hand-made HUD: the rating prompt, the event-currency
// counter, the gold text and its coin, the layout pass, and the swipe button.
#include "ui/HUD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVToolNumber.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/Button.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "ui/HudHooks.h"
#include "ui/PlayfieldLayout.h"
#include "ui/RichTextLabel.h"
#include "ui/UIItemSwipe.h"
#include "ui/UILocationInfo.h"
#include "ui/WidgetTestFixture.h"

using platform::GameObject;
using platform::Handle;
using platform::Vector3;

namespace {

// ChallengeMode is a free function that cannot see the fixture, so the flag it returns lives at
// namespace scope. It would outlast a test: SetUp clears it, and the loops that set it clear it
// again at the end of each case.
bool g_challengeMode = false;
bool ChallengeMode() { return g_challengeMode; }

// The hooks read the fixture's members when they are called, not when they are installed. A test
// can therefore change highest, collected or ratePanelOpens after MakeHud, and the HUD's next
// question gets the new value.
class HudTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    // Starting from a default HudHooks means a hook that neither SetUp nor the test fills is in
    // its default state, whatever ran before.
    HudHooks::Get() = HudHooks{};
    g_challengeMode = false;
    ZVConst::SetChallengeModeQuery(&ChallengeMode);
    HudHooks& hooks = HudHooks::Get();
    // Both stage facts answer with the same number, so these tests do not tell the highest stage
    // ever reached from the current one.
    GameFacts::Get().maxStageReached = [this] { return highest; };
    GameFacts::Get().currentStage = [this] { return highest; };
    hooks.createRateGamePanel = [this] {
      // This counts the requests for a panel, including those answered with false. That is why the
      // case of a panel that could not open still expects one.
      ++ratePanels;
      return ratePanelOpens;
    };
    hooks.holidayCollectedCurrency = [this] { return collected; };
  }

  // The installed lambdas capture this fixture, so they have to be out of the global hooks before
  // it is destroyed. The challenge query is not part of the snapshot and is reset by hand.
  void TearDown() override {
    ZVConst::SetChallengeModeQuery(nullptr);
    savedHooks_.Restore();
    WidgetTestFixture::TearDown();
  }

  // The in and out places share one y and differ only in x, -0.8 against -1.3, so the slide is
  // horizontal and a layout pass has to change the y of both. With moveInOnStart off, a button
  // does not slide in merely because the HUD started.
  GameObject* SlidingButton(const char* name, GameObject* parent, float y) {
    GameObject* go = GameObject::Create(name, parent);
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->size = {1, 1};
    go->AddComponent<platform::Button>();
    auto* info = go->AddComponent<UILocationInfo>();
    info->Pos_IN = {-0.8f, y};
    info->Pos_OUT = {-1.3f, y};
    info->moveInOnStart = false;
    return go;
  }

  // The parts the tests read, under a HUD that this camera draws.
  HUD* MakeHud() {
    // Handles that are not filled below, such as optionsButton and reconnectButton, are still
    // empty when the HUD awakes and starts, so its start-up code has to cope with missing
    // controls.
    GameObject* root = GameObject::Create("HUD");
    root->SetActive(false);  // awakes once its parts are in place, as in a scene build
    hud = root->AddComponent<HUD>();
    hud->HUDCamera = Handle<platform::Camera>(camera);
    GameObject* top = GameObject::Create("TopAnchor", root);
    top->transform()->SetLocalPosition({0, 4, 0});
    top->AddComponent<platform::BoxCollider2D>()->size = {5, 1};
    hud->topAnchor = Handle<GameObject>(top);

    GameObject* counter = GameObject::Create("CoinCounter", top);
    // This y of -1 is the counter's phone place, which the layout tests expect again at 9:16.
    counter->transform()->SetLocalPosition({0, -1, 0});
    hud->coinCounterGO = Handle<GameObject>(counter);
    GameObject* coin = GameObject::Create("Coin", counter);
    coin->transform()->SetLocalPosition({0, 0, 0});
    hud->coinDisplayHolder = Handle<GameObject>(coin);
    GameObject* text = GameObject::Create("CoinText", counter);
    // The text's x of 0.4 is the starting point of expectedX in the gold-text test; the two have
    // to change together.
    text->transform()->SetLocalPosition({0.4f, 0, 0});
    text->AddComponent<platform::Label>()->fontSize = 0.5f;
    hud->coinText = Handle<RichTextLabel>(text->AddComponent<RichTextLabel>());

    GameObject* eventCounter = SlidingButton("EventCurrencyCounter", top, -3);
    hud->eventCurrencyCounterButton = Handle<GameObject>(eventCounter);
    hud->eventCurrencyText = Handle<platform::Label>(
        GameObject::Create("Text", eventCounter)->AddComponent<platform::Label>());

    // Pointers to members let one loop build all six buttons. The heights are the phone places
    // that the 9:16 row of the layout test repeats, in this same order: -3, -5, -3, -7, -9, -11.
    for (auto [field, name, y] :
         {std::tuple{&HUD::scheduledBonusButton, "ScheduledBonus", -3.0f},
          std::tuple{&HUD::dailyRewardButton, "DailyReward", -5.0f},
          std::tuple{&HUD::inactiveGoldButton, "InactiveGold", -3.0f},
          std::tuple{&HUD::eggsButton, "Eggs", -7.0f},
          std::tuple{&HUD::announcementButton, "Announcement", -9.0f},
          std::tuple{&HUD::relicMultStartButton, "RelicMultiplier", -11.0f}}) {
      hud->*field = Handle<GameObject>(SlidingButton(name, top, y));
    }
    GameObject* clan = GameObject::Create("Clan", root);
    clan->transform()->SetLocalPosition({1.2f, 3, 0});
    // The clan button gets a plain sprite and no sliced one. The layout test reads the scale of
    // this sprite, and the error test needs the sliced one to be absent.
    clan->AddComponent<platform::Sprite>();
    hud->clanButton = Handle<GameObject>(clan);
    hud->fairyRewardBarLayoutGroupGO = Handle<GameObject>(GameObject::Create("FairyBar", root));
    root->SetActive(true);
    // One frame runs before the HUD is handed out, and the log is emptied afterwards, so a test
    // that searches the log finds only what it caused itself.
    engine.Step();
    logs.Clear();
    return hud;
  }

  Vector3 Local(GameObject* go) const { return go->transform()->localPosition(); }

  // HUD is a singleton, so a test that calls MakeHud in a loop destroys the previous HUD's object
  // at the end of each round.
  HUD* hud = nullptr;
  int highest = 1;
  int ratePanels = 0;
  bool ratePanelOpens = true;
  int collected = 0;

 private:
  // The snapshot names each singleton whose hooks these tests overwrite: groundTop is in
  // PlayfieldLayout and appVersion in ServerRequestIdentity, for instance. A test that replaces
  // hooks of another singleton has to add it here, or its lambdas stay behind for later tests.
  testing_support::HookSnapshot<HudHooks, PlayfieldLayout, GameFacts, ServerRequestIdentity>
      savedHooks_;
};

TEST_F(HudTest, TheRatingPromptOpensOncePerPassingAndNeverLateOrTwice) {
  // The four flags have defaults, yet each row spells them out, because the rows are filled by
  // position and the expected values come after them.
  struct Case {
    const char* name;
    std::vector<int> stagesReached;
    std::vector<int> pending;
    bool alreadyOpen = false;
    bool rated = false;
    bool challenge = false;
    bool panelOpens = true;
    int panels;
    bool openAfter;
    std::vector<int> pendingAfter;
  };
  // At stage 210 with 75, 200 and 400 pending, both 75 and 200 are used up by a single panel and
  // 400 remains. With {80, 210}, stage 80 uses up 75 and opens the panel; 210 then finds it open,
  // so 200 stays pending. A blocked prompt keeps its stages, while a panel that was asked for and
  // failed to open has still used up its stage.
  const Case cases[] = {
      {"two prompt stages passed at once open one panel", {210}, {75, 200, 400}, false, false,
       false, true, 1, true, {400}},
      {"a stage short of a prompt opens none", {74}, {75, 200, 400}, false, false, false, true, 0,
       false, {75, 200, 400}},
      {"from the cut-off on, never", {401, 450}, {75, 200, 400, 420}, false, false, false, true,
       0, false, {75, 200, 400, 420}},
      {"an open panel is never opened twice", {80, 210}, {75, 200, 400}, false, false, false,
       true, 1, true, {200, 400}},
      {"already open before", {80}, {75, 200}, true, false, false, true, 0, true, {75, 200}},
      {"rated players are not asked", {80}, {75}, false, true, false, true, 0, false, {75}},
      {"not in a challenge", {80}, {75}, false, false, true, true, 0, false, {75}},
      {"a panel that could not open leaves the flag clear", {80}, {75, 200}, false, false, false,
       false, 1, false, {200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeHud();
    // The pending stages are set after MakeHud, so nothing the HUD does while starting can replace
    // the case's own list.
    hud->rateGameStages = c.pending;
    ratePanels = 0;
    ratePanelOpens = c.panelOpens;
    hud->isRateGamePanelOpened = c.alreadyOpen;
    hud->hasRatedGame = c.rated;
    g_challengeMode = c.challenge;
    // Each stage is reported by a call of its own, so the second one meets the flag and the
    // pending list that the first left behind.
    for (int stage : c.stagesReached) {
      highest = stage;
      hud->OnStageChanged();
    }
    EXPECT_EQ(ratePanels, c.panels);
    EXPECT_EQ(hud->isRateGamePanelOpened, c.openAfter);
    EXPECT_EQ(hud->rateGameStages, c.pendingAfter);
    GameObject::DestroyImmediate(hud->gameObject());
    g_challengeMode = false;
  }
  // The table writes the cut-off as literal stages: 401 itself already asks no more. If the server
  // variable's default changes, this message explains why the rows fail.
  EXPECT_EQ(ServerVarsModel::noMoreRateGameAfterStage, 401) << "the cut-off the table assumes";
}

// A rating from 6.3 still counts while 6.3.1 runs, since the third number is ignored, but one from
// 6.2 does not count for 6.3. A text that is empty, has a part that is no number, or has one or
// five parts gives false, on whichever side it stands in these rows.
TEST_F(HudTest, RatedVersionsCompareByMajorThenMinor) {
  struct Case {
    const char* rated;
    const char* running;
    bool current;
  };
  const Case cases[] = {{"6.3", "6.3.1", true},      {"6.2", "6.3", false}, {"7.0", "6.9", true},
                        {"", "6.3", false},          {"6.x", "6.3", false}, {"6.3", "junk", false},
                        {"6.3.1.2.9", "6.3", false}, {"6", "6.3", false}};
  MakeHud();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rated << " vs " << c.running);
    // The version is replaced after the HUD has started and still takes effect, so
    // HasRatedCurrentGameVersion has to ask for it at each call and not keep an earlier answer.
    ServerRequestIdentity::Get().appVersion = [&c] { return std::string(c.running); };
    hud->ratedGameVersion = c.rated;
    EXPECT_EQ(hud->HasRatedCurrentGameVersion(), c.current);
  }
}

// The steps add up on the unrounded amount: 10 - 7.5 = 2.5 shows 2, then 2.5 + 1 = 3.5 shows 4.
// Had the rounded 2 been kept, the second step would show 3. After that 103.5 is cut to the
// collected 10, and -90 to 0.
TEST_F(HudTest, TheEventCurrencyCountStaysWithinTheCollectedAmountAndRoundsHalvesToEven) {
  MakeHud();
  collected = 10;
  hud->ShowEventCurrencyCounter(true, 0);
  EXPECT_EQ(hud->eventCurrencyText->text(), "10");
  struct Step {
    float add;
    const char* shown;
  };
  for (Step s : {Step{-7.5f, "2"}, Step{1, "4"}, Step{100, "10"}, Step{-100, "0"}}) {
    SCOPED_TRACE(s.add);
    hud->AddEventCurrencyCounter(s.add);
    EXPECT_EQ(hud->eventCurrencyText->text(), s.shown);
  }
}

// The first call would hide the counter at 3 seconds. The second comes at 2 seconds and moves the
// end to 5, so the counter still shows at 4.5 and is gone at 5.1.
TEST_F(HudTest, ShowingTheEventCounterAgainOnlyRestartsItsHideTimer) {
  MakeHud();
  GameObject* counter = hud->eventCurrencyCounterButton.Get();
  collected = 5;
  hud->ShowEventCurrencyCounter(true, 3);
  // The slide has to be over before the position is taken, or the later comparison would fail
  // because of the first slide's own movement.
  Wait(0.6);  // the slide in
  Vector3 shownAt = counter->transform()->position();
  ASSERT_TRUE(hud->isEventCurrencyCounterShowing);
  hud->AddEventCurrencyCounter(-2);
  // Dropping the first slide's sound leaves the list to show whether the second call slides again,
  // and at the end that hiding made exactly one sound.
  sounds.clear();
  Wait(1.4);  // two seconds after the first call
  collected = 9;
  hud->ShowEventCurrencyCounter(true, 3);
  EXPECT_TRUE(sounds.empty()) << "no second slide";
  // The count was 5 - 2 = 3. Reading the collected amount again would have made it 9.
  EXPECT_EQ(hud->displayEventCurrency, 3) << "the count is not taken again";
  EXPECT_EQ(counter->transform()->position(), shownAt);
  Wait(2.5);  // past the first timer's end
  EXPECT_TRUE(hud->isEventCurrencyCounterShowing) << "the first timer was cancelled";
  Wait(0.6);
  EXPECT_FALSE(hud->isEventCurrencyCounterShowing);
  EXPECT_EQ(sounds, std::vector<std::string>{"MagicSlice1"});
}

TEST_F(HudTest, TheGoldTextPlacesTheCoinBesideItOnlyWhenItMovesEnough) {
  MakeHud();
  std::vector<Vector3> moved;
  platform::Connection c =
      hud->CoinIconPosChangedDelegate.Connect([&](Vector3 p) { moved.push_back(p); });
  GameObject* coin = hud->coinDisplayHolder.Get();
  platform::Label* label = hud->coinText->label();
  // The text's centre less half its width gives its left edge, and the gap goes beyond that: a
  // text 1 wide puts the coin at 0.4 - 0.5 - 0.5 = -0.6. It is a lambda because the bounds change
  // with the text.
  auto expectedX = [&] { return 0.4f - label->textBounds().x / 2 - HUD::COIN_ICON_GAP; };

  // The fraction is dropped and not rounded, so 1234.9 reads as 1234. The coin starts at 0, so any
  // text wider than 0.1 puts its place more than the 0.15 threshold away and the first update
  // moves it.
  hud->OnGoldChanged(ZVDouble(1234.9));
  EXPECT_EQ(hud->coinText->GetText(), ZVTool::ShowDoubleInShortString(ZVDouble(1234), false));
  EXPECT_FLOAT_EQ(Local(coin).x, expectedX());
  ASSERT_EQ(moved.size(), 1u);
  // Listeners receive the coin's world position, while the checks of x around this one are in the
  // counter's local space.
  EXPECT_EQ(moved[0], coin->transform()->position());

  // A place within the threshold of the icon's keeps it where it is.
  float before = Local(coin).x;
  // Offsets of 0.14 and 0.16 lie on either side of the 0.15 threshold. Only the second brings the
  // coin back to its exact place and raises the event again.
  coin->transform()->SetLocalPosition({expectedX() + 0.14f, 0, 0});
  hud->UpdateCoinPosByText();
  EXPECT_FLOAT_EQ(Local(coin).x, expectedX() + 0.14f);
  EXPECT_EQ(moved.size(), 1u);
  coin->transform()->SetLocalPosition({expectedX() + 0.16f, 0, 0});
  hud->UpdateCoinPosByText();
  EXPECT_FLOAT_EQ(Local(coin).x, before);
  EXPECT_EQ(moved.size(), 2u);

  // The gold-gun talent owns the icon.
  HudHooks::Get().isGoldGunUnlocked = [] { return true; };
  // The place 3 is far beyond the threshold, so the coin can stay there only because the talent
  // check stops the update.
  coin->transform()->SetLocalPosition({3, 0, 0});
  hud->OnGoldChanged(ZVDouble(5));
  EXPECT_EQ(Local(coin).x, 3);
  EXPECT_EQ(moved.size(), 2u);
}

TEST_F(HudTest, TheLayoutPassMovesFromThePhoneTowardsTheTabletPlaces) {
  struct Case {
    const char* name;
    int width, height;
    float scale, clanX, counterY;
    // The order is that of the slides array below, not of the buttons' heights.
    std::vector<float> slideY;  // the table's order
  };
  const Case cases[] = {
      {"9:16 keeps the phone places", 540, 960, 1, 1.2f, -1, {-3, -5, -3, -7, -9, -11}},
      {"3:4 takes the tablet places", 720, 960, 0.8f, 1.634f, -2.33f,
       {-3.5f, -6, -3.5f, -11, -13.1f, -16.6f}},
  };
  // The fairy bar hangs from this value: its y is the camera's orthographic size plus the ground
  // top of -1.6. It is set before MakeHud, whose start-up runs the layout pass.
  PlayfieldLayout::Get().groundTop = [] { return -1.6f; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen gets its size before the HUD is made, so this test sees the first layout pass and
    // not the one after a resize.
    camera->SetPixelSize(c.width, c.height);
    MakeHud();
    EXPECT_FLOAT_EQ(hud->coinCounterGO->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(hud->clanButton->GetComponent<platform::Sprite>()->scale.x, c.scale);
    EXPECT_NEAR(Local(hud->clanButton.Get()).x, c.clanX, 1e-4);
    EXPECT_NEAR(Local(hud->coinCounterGO.Get()).y, c.counterY, 1e-4);
    EXPECT_FLOAT_EQ(Local(hud->fairyRewardBarLayoutGroupGO.Get()).y,
                    HUD::GetCameraOrthographicSize(camera) - 1.6f);
    GameObject* slides[] = {hud->scheduledBonusButton.Get(), hud->dailyRewardButton.Get(),
                            hud->inactiveGoldButton.Get(),   hud->eggsButton.Get(),
                            hud->announcementButton.Get(),   hud->relicMultStartButton.Get()};
    for (size_t i = 0; i < std::size(slides); ++i) {
      auto* info = slides[i]->GetComponent<UILocationInfo>();
      EXPECT_NEAR(info->Pos_IN.y, c.slideY[i], 1e-4) << slides[i]->name();
      EXPECT_NEAR(info->Pos_OUT.y, c.slideY[i], 1e-4) << slides[i]->name();
      // The object itself has to be moved along with its record, to the in or the out place
      // according to its present state. Otherwise it would stay at the old height until its next
      // slide.
      EXPECT_EQ(slides[i]->transform()->position(), info->GetBakedPosition(info->isIn))
          << slides[i]->name() << " stands at its new place";
    }
    GameObject::DestroyImmediate(hud->gameObject());
  }
}

// A screen whose size changes after the HUD was laid out (a resized window, the screen check's
// tablet after its phone) is laid out again from the scene's phone places, not from the places
// the previous pass made.
TEST_F(HudTest, AResizedScreenLaysTheHudOutAgainFromItsPhonePlaces) {
  struct Step {
    const char* name;
    int width, height;
    float clanX, counterY, eggsY;
  };
  // The first step repeats the size the HUD was made at and expects nothing to move. The later
  // ones go back and forth, since a drift from pass to pass would show only on returning to a
  // size.
  const Step steps[] = {
      {"made on a phone", 540, 960, 1.2f, -1, -7},
      {"turned to a tablet", 720, 960, 1.634f, -2.33f, -11},
      {"back on the phone", 540, 960, 1.2f, -1, -7},
      {"the tablet once more", 720, 960, 1.634f, -2.33f, -11},
  };
  PlayfieldLayout::Get().groundTop = [] { return -1.6f; };
  camera->SetPixelSize(steps[0].width, steps[0].height);
  MakeHud();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    camera->SetPixelSize(step.width, step.height);
    // Nothing calls FitToScreen here: the HUD has to notice the new size by itself within one
    // frame.
    engine.Step();
    EXPECT_NEAR(Local(hud->clanButton.Get()).x, step.clanX, 1e-4);
    EXPECT_NEAR(Local(hud->coinCounterGO.Get()).y, step.counterY, 1e-4);
    auto* eggs = hud->eggsButton->GetComponent<UILocationInfo>();
    EXPECT_NEAR(eggs->Pos_IN.y, step.eggsY, 1e-4);
    EXPECT_EQ(hud->eggsButton->transform()->position(), eggs->GetBakedPosition(eggs->isIn));
  }
}

TEST_F(HudTest, ElementsWithoutTheSpriteToScaleAreNamedInTheError) {
  MakeHud();
  GameObject* plain = GameObject::Create("PlainThing");
  // A missing sprite is reported by the object's name and the call returns; it must not fail on
  // the absent component.
  hud->ChangeSpriteScale(plain, 0.5f);
  EXPECT_TRUE(logs.Contains("PlainThing has no sprite to scale"));
  hud->ChangeSlicedSpriteScale(hud->clanButton.Get(), 0.5f);
  EXPECT_TRUE(logs.Contains("Clan has no sliced sprite to scale"));
}

TEST_F(HudTest, TheHudsOwnButtonsPlayTheirSoundAndAskTheirOwner) {
  std::vector<std::string> asked;
  HudHooks& hooks = HudHooks::Get();
  hooks.collectInactiveGold = [&] { asked.push_back("collect"); };
  hooks.createOptionsPanel = [&] { asked.push_back("options"); };
  hooks.createATOptionsPanel = [&] { asked.push_back("challenge options"); };
  hooks.createAnnouncementPanel = [&] { asked.push_back("announcements"); };
  hooks.createScheduledBonusEventPanel = [&](const std::string& path) {
    asked.push_back("bonus " + path);
  };
  struct Case {
    const char* name;
    Handle<GameObject> HUD::*button;
    bool challenge;
    bool scheduledData;
    const char* sound;
    const char* asked;
  };
  // Click results are compared as whole lists, so a second sound or a second request fails a row
  // just as a wrong one does. The options button appears twice because the challenge mode decides
  // which panel it asks for.
  const Case cases[] = {
      {"inactive gold", &HUD::inactiveGoldButton, false, false, "Sparkle", "collect"},
      {"options", &HUD::optionsButton, false, false, "TapButton1", "options"},
      {"options in a challenge", &HUD::optionsButton, true, false, "TapButton1",
       "challenge options"},
      {"announcements", &HUD::announcementButton, false, false, "TapButton1", "announcements"},
      {"scheduled bonus", &HUD::scheduledBonusButton, false, true, "TapButton1",
       "bonus Prefabs/Bonus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* button = GameObject::Create(c.name);
    button->AddComponent<platform::Button>();
    g_challengeMode = c.challenge;
    hooks.scheduledBonusPanelResource = [data = c.scheduledData] {
      return data ? std::optional<std::string>("Prefabs/Bonus") : std::nullopt;
    };
    // MakeHud is not used because the button under test has to be in its handle before the HUD
    // awakes. The HUD has just this one button, so the other handles are empty.
    GameObject* root = GameObject::Create("HUD");
    root->SetActive(false);
    hud = root->AddComponent<HUD>();
    hud->*c.button = Handle<GameObject>(button);
    root->SetActive(true);
    // Clearing after the activation keeps sounds and requests made during start-up out of the
    // result.
    sounds.clear();
    asked.clear();
    button->GetComponent<platform::Button>()->Click();
    EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
    EXPECT_EQ(asked, std::vector<std::string>{c.asked});
    GameObject::DestroyImmediate(root);
    // The button is no child of the HUD's object, so it does not go with it and is destroyed
    // separately.
    GameObject::DestroyImmediate(button);
    g_challengeMode = false;
  }
}

TEST_F(HudTest, ReconnectingShowsTheSpinnerUntilTheSendFails) {
  struct Case {
    const char* name;
    bool challenge;
    bool succeeds;
    const char* sent;
    bool spinnerAfter;
  };
  const Case cases[] = {
      {"tournament progress fails", false, false, "progress", false},
      {"tournament progress succeeds", false, true, "progress", true},
      {"challenge score fails", true, false, "score", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> sent;
    auto send = [&sent, &c](const char* what) {
      return [&sent, &c, what](bool force, bool showError, HudHooks::Action ok,
                               HudHooks::Action fail) {
        EXPECT_TRUE(force && showError);
        sent.push_back(what);
        if (c.succeeds && ok) ok();
        if (!c.succeeds) fail();
      };
    };
    // Both senders are installed in each case, so a wrong choice between them appears in the sent
    // list.
    HudHooks::Get().updateTournamentProgress = send("progress");
    HudHooks::Get().submitChallengeScore = send("score");
    g_challengeMode = c.challenge;
    MakeHud();
    GameObject* spinner = GameObject::Create("Spinner", hud->gameObject());
    // The spinner starts hidden, so finding it active after a successful send proves that the
    // handler turned it on.
    spinner->SetActive(false);
    hud->reconnectLoadingSpinner = Handle<GameObject>(spinner);
    hud->ReconnectButtonHandler();
    EXPECT_EQ(sent, std::vector<std::string>{c.sent});
    EXPECT_EQ(spinner->activeSelf(), c.spinnerAfter);
    GameObject::DestroyImmediate(hud->gameObject());
    g_challengeMode = false;
  }
}

TEST_F(HudTest, AnnouncementsShowTheBadgeAndTheButtonOnlyFromTheUnlockStage) {
  struct Case {
    const char* name;
    int count;
    int highest;
    bool badge;
    bool in;
  };
  // The limit is read from the server variables, so the rows follow a changed default. The unlock
  // stage itself already counts: the button comes in there and stays out one stage earlier.
  const int unlock = ServerVarsModel::unlockStageAnnouncement;
  const Case cases[] = {
      {"announcements after the unlock stage", 3, unlock, true, true},
      {"announcements before it", 3, unlock - 1, true, false},
      {"none to notify", 0, unlock + 10, false, false},
  };
  // The badge follows the count alone, while the button needs both the count and the stage. With
  // no announcements it stays out even ten stages past the unlock.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeHud();
    GameObject* badge = GameObject::Create("Badge", hud->announcementButton.Get());
    hud->announcementBG = Handle<GameObject>(badge);
    // The number's label sits on the badge object itself, so hiding the badge hides the number
    // too. Its text is therefore checked only where the badge shows.
    hud->announcementCount = Handle<platform::Label>(badge->AddComponent<platform::Label>());
    HudHooks::Get().announcementNotificationCount = [n = c.count] { return n; };
    highest = c.highest;
    hud->OnAnnouncementInfoUpdated();
    EXPECT_EQ(badge->activeSelf(), c.badge);
    if (c.badge) {
      EXPECT_EQ(hud->announcementCount->text(), std::to_string(c.count));
    }
    // The state is read straight after the call, with no wait for the slide to end.
    EXPECT_EQ(hud->announcementButton->GetComponent<UILocationInfo>()->isIn, c.in);
    GameObject::DestroyImmediate(hud->gameObject());
  }
}

class UIItemSwipeTest : public WidgetTestFixture {
 protected:
  UIItemSwipe* MakeSwipe() {
    GameObject* go = GameObject::Create("Bundle");
    go->AddComponent<platform::Sprite>()->size = {2, 2};
    auto* swipe = go->AddComponent<UIItemSwipe>();
    // The connections are kept in the fixture and not in locals, as the events come long after
    // MakeSwipe has returned.
    swipes_ = swipe->OnSwipeUIItem.Connect([this](platform::Vector2 d) { swiped.push_back(d); });
    clicks_ = swipe->onClick.Connect([this] { ++clicks; });
    return swipe;
  }
  std::vector<platform::Vector2> swiped;
  int clicks = 0;

 private:
  platform::Connection swipes_, clicks_;
};

// The vector is the press point less the present one: x is 0.5 - 0.2 = 0.3, or 30 pixels, and y is
// 0 - 0.1 = -0.1, or -10 pixels, each divided by the width factor. The second move, 100 pixels
// from the press, raises nothing more, so the values are still those of the first.
TEST_F(UIItemSwipeTest, ASwipePointsBackToThePressAndIsRaisedOncePerPress) {
  UIItemSwipe* swipe = MakeSwipe();
  Down(0.5f, 0);
  MoveTo(0.2f, 0.1f);  // left and up: 30 px left, 10 up on the 500-pixel camera
  MoveTo(-0.5f, 0.1f);
  Up(-0.5f, 0.1f);
  ASSERT_EQ(swiped.size(), 1u);
  // The factor is taken from the component, so the expected values hold for whatever width it was
  // worked out from. It is checked first because the lines below divide by it.
  float factor = swipe->screenWidthFactor;
  ASSERT_GT(factor, 0);
  EXPECT_FLOAT_EQ(swiped[0].x, 30 / factor) << "a swipe to the left is positive";
  EXPECT_FLOAT_EQ(swiped[0].y, -10 / factor);
  EXPECT_EQ(clicks, 0) << "a swipe is no tap";

  // This second press also shows that the swipe before it left nothing behind that would block a
  // tap.
  TapAt(0, 0);
  EXPECT_EQ(clicks, 1) << "a press without moving still taps";
  EXPECT_EQ(swiped.size(), 1u);
}

}  // namespace
