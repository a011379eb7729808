/*
 * Checks when the badge is shown, what it displays and how it fades, on a small tree of avatar,
 * badge and number built by the fixture. The colour hook is replaced by one that knows a single
 * avatar id and returns the fixture's badgeColour, which a test may change between calls to Init.
 */
#include "ui/IncrementCounter.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/AvatarBadgeHooks.h"
#include "ui/WidgetTestFixture.h"

namespace {

using platform::Color;
using platform::GameObject;

class IncrementCounterTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    // The member is read at each call, so a new badgeColour takes effect at the next Init.
    AvatarBadgeHooks::Get().incrementColor = [this](int avatarId) {
      return avatarId == kBadged ? badgeColour : Color::Clear();
    };
    GameObject* avatar = GameObject::Create("Avatar");
    counter = avatar->AddComponent<IncrementCounter>();
    badge = GameObject::Create("Badge", avatar)->AddComponent<platform::Sprite>();
    number = GameObject::Create("Number", badge->gameObject())->AddComponent<RichTextLabel>();
    counter->incrementCounterSprite = badge;
    counter->incrementCounterText = number;
  }
  bool BadgeShown() const { return badge->gameObject()->activeSelf(); }

  static constexpr int kBadged = 12;
  Color badgeColour{0.2f, 0.6f, 1.0f, 1.0f};
  IncrementCounter* counter = nullptr;
  platform::Sprite* badge = nullptr;
  RichTextLabel* number = nullptr;
};

TEST_F(IncrementCounterTest, TheBadgeShowsOnlyForACountOfABadgedAvatar) {
  struct Case {
    const char* name;
    int avatar;
    Color colour;
    int count;
    bool wantShown;
  };
  const Case cases[] = {
      {"badged, count 3", kBadged, {0.2f, 0.6f, 1, 1}, 3, true},
      {"count 0", kBadged, {0.2f, 0.6f, 1, 1}, 0, false},
      {"negative count", kBadged, {0.2f, 0.6f, 1, 1}, -2, false},
      {"avatar without a record", 99, {0.2f, 0.6f, 1, 1}, 3, false},
      {"opaque black still counts", kBadged, {0, 0, 0, 1}, 3, true},
      {"a transparent colour that is not black counts", kBadged, {1, 0, 0, 0}, 3, true},
      {"transparent black does not", kBadged, {0, 0, 0, 0}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    badgeColour = c.colour;
    badge->gameObject()->SetActive(!c.wantShown);  // each case must change it
    // Emptied so that a number left by an earlier case cannot satisfy the check.
    number->SetText("");
    counter->Init(c.avatar, c.count);
    EXPECT_EQ(BadgeShown(), c.wantShown);
    if (c.wantShown) {
      EXPECT_EQ(badge->color, c.colour);
      EXPECT_EQ(number->GetText(), std::to_string(c.count));
    }
  }
}

TEST_F(IncrementCounterTest, WithoutItsNumberTheBadgeHides) {
  // A missing number sends Init to its hiding branch even though colour and count are valid.
  counter->incrementCounterText = nullptr;
  counter->Init(kBadged, 3);
  EXPECT_FALSE(BadgeShown());
  counter->incrementCounterSprite = nullptr;
  counter->Init(kBadged, 3);  // nothing to show or hide
}

TEST_F(IncrementCounterTest, FadeTakesBadgeAndNumberAwayAfterTheDelay) {
  counter->Init(kBadged, 4);
  // Starts the number opaque, so the alpha checks below have a known beginning.
  number->label()->SetColor({1, 1, 1, 1});
  counter->RunFade(0.5f, 0.25f);
  // At 0.2 the delay of 0.25 is still running, so nothing may have changed.
  Wait(0.2);
  EXPECT_EQ(badge->color, badgeColour);
  EXPECT_FLOAT_EQ(number->label()->color.a, 1);
  // The time is now 0.5. The fade runs from 0.25 to 0.75, so it is half done; the wide bounds
  // leave room for frame steps.
  Wait(0.3);  // half-way
  EXPECT_GT(badge->color.a, 0.2f);
  EXPECT_LT(badge->color.a, 0.8f);
  EXPECT_GT(number->label()->color.a, 0.2f);
  EXPECT_LT(number->label()->color.a, 0.8f);
  // At 0.9 the fade has been over since 0.75.
  Wait(0.4);
  EXPECT_EQ(badge->color, Color::Clear());
  EXPECT_FLOAT_EQ(number->label()->color.a, 0);
}

}  // namespace
