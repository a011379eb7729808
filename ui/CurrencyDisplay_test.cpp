/*
 * Drives the counters and the diamond text through a simulated engine and checks what a player
 * would notice: shown text, icon frame, icon scale, position and slide sounds. The fixture points
 * CurrencyHooks at its own fields and events, so a test sets an amount or invokes a change
 * directly, then steps time. Counters are built with their children wired and awake only
 * afterwards. Several tests also count event handlers after a counter is destroyed, which catches
 * a connection left behind.
 */
#include "ui/CurrencyDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/CurrencyHooks.h"
#include "ui/DiamondCounterText.h"
#include "ui/UILocationInfo.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::GameObject;

// At file level because InChallenge is a free function and cannot see the fixture. It outlives a
// test, so SetUp resets it.
bool g_challenge = false;
bool InChallenge() {
  return g_challenge;
}

// A counter on the HUD's edge: the object slides, its icon and amount are children.
class CurrencyDisplayTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    g_challenge = false;
    ZVConst::SetChallengeModeQuery(InChallenge);
    CurrencyHooks& currency = CurrencyHooks::Get();
    currency.diamonds = [this] { return diamonds; };
    currency.challengeCurrency = [this] { return challengeCurrency; };
    currency.seasonalRelics = [this] { return seasonalRelics; };
    currency.connectDiamondsChanged = [this](std::function<void(int)> f) {
      return diamondsChanged.Connect(std::move(f));
    };
    currency.connectChallengeCurrencyChanged = [this](std::function<void(int, int)> f) {
      return challengeChanged.Connect(std::move(f));
    };
    currency.connectSeasonalRelicsChanged = [this](std::function<void(const ZVDouble&)> f) {
      return relicsChanged.Connect(std::move(f));
    };
  }
  void TearDown() override {
    ZVConst::SetChallengeModeQuery(nullptr);
    WidgetTestFixture::TearDown();
  }

  // Wired before it wakes, as a scene build does.
  template <typename T>
  T* MakeCounter(const std::string& iconFrame = "diamond") {
    // Holds back Awake until the function returns. Run at AddComponent, it would find no sprite to
    // give the challenge frame to and no label for the first amount.
    platform::DeferAwakeScope defer;
    GameObject* go = GameObject::Create("Counter");
    auto* place = go->AddComponent<UILocationInfo>();
    place->Pos_IN = {0, 0};
    place->Pos_OUT = {0, -2};
    place->moveInOnStart = false;
    auto* counter = go->AddComponent<T>();
    auto* icon = GameObject::Create("Icon", go)->AddComponent<platform::Sprite>();
    icon->SetSprite(platform::SpriteCollection::Get(CurrencySprites::kHudCollection), iconFrame);
    counter->sprite = icon;
    counter->amountText = GameObject::Create("Amount", go)->AddComponent<RichTextLabel>();
    return counter;
  }
  static std::string Shown(const CurrencyDisplay* counter) {
    return counter->amountText->GetText();
  }
  // Reads the slide's own state, apart from isCounterShowing, so a test can tell a flag that
  // changed without a slide.
  static bool IsIn(const CurrencyDisplay* counter) {
    return counter->GetComponent<UILocationInfo>()->isIn;
  }
  // The largest x scale seen frame by frame over that time.
  float PeakScaleOver(GameObject* go, double seconds) {
    float peak = go->transform()->localScale().x;
    for (double t = 0; t < seconds; t += dt) {
      engine.Step(1, dt);
      peak = std::max(peak, go->transform()->localScale().x);
    }
    return peak;
  }
  // Counts both directions, since sliding in and out play the same sound; one show and one hide
  // make 2. Slides before the game has loaded are silent and do not count.
  int Slides() const {
    int n = 0;
    for (const std::string& s : sounds) n += s == "MagicSlice1" ? 1 : 0;
    return n;
  }

  int diamonds = 0;
  int challengeCurrency = 0;
  ZVDouble seasonalRelics;
  platform::Event<int> diamondsChanged;
  platform::Event<int, int> challengeChanged;
  platform::Event<const ZVDouble&> relicsChanged;
  platform::Event<>& gameLoaded = LoadChain::Step(LoadStep::GameLoaded);
};

// The first deadline is at 5 s and the second call at 2 s moves it to 7 s. The checks at 6.5 s and
// 7.1 s fall on either side of it.
TEST_F(CurrencyDisplayTest, ShowingTwiceSlidesInOnceAndHidesFiveSecondsAfterTheSecondCall) {
  auto* counter = MakeCounter<DiamondVaultCurrencyDisplay>();
  counter->ShowCounter(true, 5);
  EXPECT_TRUE(counter->isCounterShowing);
  EXPECT_TRUE(IsIn(counter));
  EXPECT_EQ(Slides(), 1);
  Wait(2);
  counter->ShowCounter(true, 5);
  EXPECT_EQ(Slides(), 1);  // already showing: no second slide, no second sound

  Wait(4.5);  // 6.5 s after the first call: the first self-hide must not have fired
  EXPECT_TRUE(counter->isCounterShowing);
  EXPECT_TRUE(IsIn(counter));
  Wait(0.6);
  EXPECT_FALSE(counter->isCounterShowing);
  EXPECT_FALSE(IsIn(counter));
  EXPECT_EQ(Slides(), 2);
  const Sound& hide = played.back();
  EXPECT_EQ(hide.name, "MagicSlice1");
  EXPECT_EQ(hide.group, "SoundEffects");
  EXPECT_FLOAT_EQ(hide.volume, 1.0f);

  Wait(6);
  EXPECT_EQ(Slides(), 2);  // it hides once
}

// The dropped deadline lay at 5 s and the check comes at about 7 s, so a hide left pending would
// have shown. The three slides are in, out and in again.
TEST_F(CurrencyDisplayTest, AnExplicitHideDropsThePendingSelfHide) {
  auto* counter = MakeCounter<DiamondVaultCurrencyDisplay>();
  counter->ShowCounter(true, 5);
  Wait(1);
  counter->ShowCounter(false, -1);
  counter->ShowCounter(true, -1);  // shown again, to stay
  Wait(6);
  EXPECT_TRUE(counter->isCounterShowing);
  EXPECT_TRUE(IsIn(counter));
  EXPECT_EQ(Slides(), 3);
}

TEST_F(CurrencyDisplayTest, SlidesAreSilentUntilTheGameHasLoaded) {
  SetGameLoaded(false);
  auto* counter = MakeCounter<DiamondVaultCurrencyDisplay>();
  counter->ShowCounter(true, -1);
  counter->ShowCounter(false, -1);
  EXPECT_EQ(Slides(), 0);
  EXPECT_FALSE(IsIn(counter));
  SetGameLoaded(true);
  counter->ShowCounter(true, -1);
  EXPECT_EQ(Slides(), 1);
}

TEST_F(CurrencyDisplayTest, IntAmountsShowInPlainDigitsAndBigNumbersInShortForm) {
  auto* counter = MakeCounter<DiamondVaultCurrencyDisplay>();
  struct Case {
    const char* name;
    bool big;
    double amount;
    std::string want;
  };
  // The same 1234567 goes through both overloads, so a call that picked the wrong one changes the
  // text.
  const Case cases[] = {
      {"int, no separators", false, 1234567, "1234567"},
      {"int zero", false, 0, "0"},
      {"int negative", false, -25, "-25"},
      {"int largest", false, INT_MAX, "2147483647"},
      {"big, same amount", true, 1234567, "1.23M"},
      {"big, under a thousand", true, 999, "999"},
      {"big, no small decimals", true, 12.75, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.big) {
      counter->SetAmount(ZVDouble(c.amount));
    } else {
      // The cast selects the int overload, the double one being deleted. A double holds each int
      // exactly, INT_MAX included, so nothing is lost on the way.
      counter->SetAmount(static_cast<int>(c.amount));
    }
    EXPECT_EQ(Shown(counter), c.want);
  }
}

// The sum is kept in displayValue and not read back from the rounded text: 1500 + 250 + 250 gives
// 2000.
TEST_F(CurrencyDisplayTest, DisplayValueCountsUpAsItemsArrive) {
  auto* counter = MakeCounter<DiamondVaultCurrencyDisplay>();
  counter->SetDisplayValue(ZVDouble(1500));
  EXPECT_EQ(Shown(counter), "1.50K");
  counter->AddToDisplayValue(ZVDouble(250));
  counter->AddToDisplayValue(ZVDouble(250));
  EXPECT_EQ(Shown(counter), "2.00K");
  EXPECT_EQ(counter->displayValue, ZVDouble(2000));
}

// Each case sends both events, so the one that does not belong to the mode must leave the text as
// it was. In the challenge case the text goes 5, 5, 9: the diamonds change to 77 is ignored, and 9
// is taken as the new total, not added to 5.
TEST_F(CurrencyDisplayTest, DiamondCounterFollowsDiamondsOrTheChallengeCurrency) {
  struct Case {
    const char* name;
    bool challenge;
    std::string atLoad;
    std::string afterDiamonds;   // a diamonds change to 77
    std::string afterChallenge;  // a challenge change to 9 (+4)
  };
  const Case cases[] = {
      {"main game", false, "120", "77", "77"},
      {"challenge", true, "5", "5", "9"},
  };
  // Taken before a counter exists, as the load step may have other listeners; the end compares
  // with this count and not with zero.
  const auto listening = gameLoaded.HandlerCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_challenge = c.challenge;
    diamonds = 120;
    challengeCurrency = 5;
    // Comes before the counter is made: Awake would otherwise find the step reached and fill the
    // amount at once.
    SetGameLoaded(false);
    auto* counter = MakeCounter<DiamondCurrencyDisplay>();
    EXPECT_EQ(Shown(counter), "");  // nothing until the game has loaded
    LoadChain::Raise(LoadStep::GameLoaded);
    EXPECT_EQ(Shown(counter), c.atLoad);
    diamondsChanged.Invoke(77);
    EXPECT_EQ(Shown(counter), c.afterDiamonds);
    challengeChanged.Invoke(9, 4);
    EXPECT_EQ(Shown(counter), c.afterChallenge);
    GameObject::DestroyImmediate(counter->gameObject());
  }
  EXPECT_EQ(diamondsChanged.HandlerCount(), 0);
  EXPECT_EQ(challengeChanged.HandlerCount(), 0);
  EXPECT_EQ(gameLoaded.HandlerCount(), listening);
}

// No load step is raised here, so the text can only come from the check in Awake after it joins
// the chain.
TEST_F(CurrencyDisplayTest, ACounterMadeAfterTheGameLoadedShowsItsAmountAtOnce) {
  diamonds = 42;
  auto* counter = MakeCounter<DiamondCurrencyDisplay>();
  EXPECT_EQ(Shown(counter), "42");
}

TEST_F(CurrencyDisplayTest, SeasonalRelicsShowInShortForm) {
  seasonalRelics = ZVDouble(2500000);
  auto* counter = MakeCounter<SeasonalRelicsCurrencyDisplay>("seasonalRelic");
  EXPECT_EQ(Shown(counter), "2.50M");
  relicsChanged.Invoke(ZVDouble(3000));
  EXPECT_EQ(Shown(counter), "3.00K");
  GameObject::DestroyImmediate(counter->gameObject());
  EXPECT_EQ(relicsChanged.HandlerCount(), 0);
}

// The vault counter leaves ctSpriteName empty, which is what keeps its HUD icon during a
// challenge.
TEST_F(CurrencyDisplayTest, InChallengeModeTheIconTakesTheChallengeFrame) {
  struct Case {
    const char* name;
    bool challenge;
    bool vault;  // a counter without a challenge frame
    std::string wantCollection;
    std::string wantFrame;
  };
  const Case cases[] = {
      {"main game", false, false, "HUDCollection", "diamond"},
      {"challenge", true, false, "ChallengeTournamentCollection", "diamond_ct"},
      {"challenge, no challenge frame", true, true, "HUDCollection", "diamond"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_challenge = c.challenge;
    CurrencyDisplay* counter =
        c.vault ? static_cast<CurrencyDisplay*>(MakeCounter<DiamondVaultCurrencyDisplay>())
                : MakeCounter<DiamondCurrencyDisplay>();
    EXPECT_EQ(counter->sprite->collection()->name(), c.wantCollection);
    EXPECT_EQ(counter->sprite->spriteName(), c.wantFrame);
  }
}

// The 0.4 s window has to hold the whole pulse, growth and shrink, because the last check expects
// the scale back at 1.
TEST_F(CurrencyDisplayTest, PulseGrowsTheIconAndShrinksItBack) {
  auto* counter = MakeCounter<DiamondVaultCurrencyDisplay>();
  GameObject* icon = counter->sprite->gameObject();
  counter->PulseSprite();
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);  // it waits a frame first
  EXPECT_NEAR(PeakScaleOver(icon, 0.4), 1.2f, 1e-4);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);
}

TEST_F(CurrencyDisplayTest, APulseAskedForWhileOneRunsStartsOver) {
  auto* counter = MakeCounter<DiamondVaultCurrencyDisplay>();
  GameObject* icon = counter->sprite->gameObject();
  counter->PulseSprite();
  Wait(0.05);  // growing
  counter->PulseSprite();
  // Had the first kept running, its shrink would cut the second one's growth short.
  EXPECT_NEAR(PeakScaleOver(icon, 0.4), 1.2f, 1e-4);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);
}

// The 6 s wait runs past the hide due at 5 s; a count of 1 means only the slide in was heard.
TEST_F(CurrencyDisplayTest, ACounterDestroyedMidPulseLeavesNothingRunning) {
  auto* counter = MakeCounter<DiamondVaultCurrencyDisplay>();
  counter->PulseSprite();
  counter->ShowCounter(true, 5);
  GameObject::Destroy(counter->gameObject());
  Wait(6);
  EXPECT_EQ(Slides(), 1);
}

class DiamondCounterTextTest : public CurrencyDisplayTest {
 protected:
  DiamondCounterText* MakeText(bool withIcon) {
    platform::DeferAwakeScope defer;
    GameObject* go = GameObject::Create("Diamonds");
    label = go->AddComponent<RichTextLabel>();
    auto* text = go->AddComponent<DiamondCounterText>();
    text->showCurrencyIcon = withIcon;
    return text;
  }
  RichTextLabel* label = nullptr;
};

// The challenge changes only the icon. The challenge currency stays 0 here, so 31 proves the text
// still reads the diamonds.
TEST_F(DiamondCounterTextTest, ShowsTheDiamondsAfterTheIconOfTheMode) {
  struct Case {
    const char* name;
    bool challenge;
    bool withIcon;
    std::string want;
  };
  const Case cases[] = {
      {"main game", false, true, "<sprite name=diamond>31"},
      {"challenge", true, true, "<sprite name=diamond_ct>31"},
      {"no icon", false, false, "31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_challenge = c.challenge;
    diamonds = 31;
    MakeText(c.withIcon);
    EXPECT_EQ(label->GetText(), "");  // it fills the text when it first becomes active
    engine.Step(1, dt);
    EXPECT_EQ(label->GetText(), c.want);
    GameObject::DestroyImmediate(label->gameObject());
  }
}

TEST_F(DiamondCounterTextTest, FollowsEveryDiamondChange) {
  diamonds = 5;
  MakeText(true);
  engine.Step(1, dt);
  // The whole text is rebuilt on a change, icon tag included, and the amount has no separators or
  // short form.
  diamondsChanged.Invoke(1234567);
  EXPECT_EQ(label->GetText(), "<sprite name=diamond>1234567");
  GameObject::DestroyImmediate(label->gameObject());
  EXPECT_EQ(diamondsChanged.HandlerCount(), 0);
}

}  // namespace
