/*
 * Drives the floating texts and count badges through a live queue on the fixture's manual clock.
 * Some tests lower objectCount after the pool is set up to force reuse, then read the label and
 * transform directly. The timing checks stop a little before or after a boundary, so they do not
 * depend on the exact frame in which a timer runs out.
 */
#include "battle/drops/FadingTextQueue.h"

#include <gtest/gtest.h>

#include "battle/drops/DropsTestFixture.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"

namespace {

using platform::Vector3;

class FadingTextTest : public drops_test::DropsFixture {
 protected:
  // The defaults give 0.5 s of drift plus 0.25 s of fade, rising 3 units a second.
  FadingText* Show(ZVBitmapFont font = ZVBitmapFont::GorakOrange, float fade = 0.25f) {
    return texts->ShowText(ZVDouble(1234), font, {0, 1, -27}, platform::Color::White(), 1.1f, fade,
                           3);
  }
};

TEST_F(FadingTextTest, ATextDriftsForHalfASecondThenFadesOverItsFadeTime) {
  FadingText* text = Show();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->spriteText->text(), "1.23K");
  const float startY = text->transform()->position().y;
  engine_.RunFor(0.45);
  EXPECT_FLOAT_EQ(text->spriteText->color.a, 1) << "fully visible while it moves";
  EXPECT_GT(text->transform()->position().y, startY + 1) << "rising at 3 units a second";
  // This makes 0.6 s in all, about 0.1 s into the 0.25 s fade, so alpha is near 0.6.
  engine_.RunFor(0.15);
  EXPECT_LT(text->spriteText->color.a, 1);
  EXPECT_TRUE(text->gameObject()->activeSelf());
  engine_.RunFor(0.2);
  EXPECT_FALSE(text->gameObject()->activeSelf()) << "gone 0.75 s after it appeared";
}

TEST_F(FadingTextTest, TheLabelLoadsAFontOnlyWhenAShowingAsksForAnother) {
  texts->objectCount = 1;
  FadingText* first = Show(ZVBitmapFont::GorakOrange);
  EXPECT_EQ(first->fontLoads, 1);
  FadingText* again = Show(ZVBitmapFont::GorakOrange);
  ASSERT_EQ(again, first) << "a pool of one reuses its label";
  EXPECT_EQ(again->fontLoads, 1);
  Show(ZVBitmapFont::GorakRed);
  EXPECT_EQ(first->fontLoads, 2);
  EXPECT_EQ(first->font2, ZVBitmapFont::GorakRed);
  // Only the last font is remembered, so going back to the first one counts as a third load.
  Show(ZVBitmapFont::GorakOrange);
  EXPECT_EQ(first->fontLoads, 3);
}

TEST_F(FadingTextTest, AFullPoolTakesOverItsOldestLabelStillInUse) {
  texts->objectCount = 3;
  FadingText* oldest = Show();
  FadingText* second = Show();
  FadingText* third = Show();
  EXPECT_NE(oldest, second);
  EXPECT_NE(second, third);
  // No frame runs between the showings, so the three labels are all still in use here, and the new
  // text has not yet begun to grow when its scale is checked.
  FadingText* fourth =
      texts->ShowText("BONUS", {2, 2, -27}, ZVBitmapFont::GorakWhite, 1, 1, 0.5f, 1);
  EXPECT_EQ(fourth, oldest);
  EXPECT_EQ(fourth->spriteText->text(), "BONUS");
  EXPECT_FLOAT_EQ(fourth->transform()->position().x, 2);
  EXPECT_FLOAT_EQ(fourth->scaleVelocity.x, 0.5f) << "the second form grows the text";
  EXPECT_FLOAT_EQ(fourth->transform()->localScale().x, 1) << "each showing starts at scale 1";
}

TEST_F(FadingTextTest, CountBadgesFadeAtAFixedRateAndAreDestroyed) {
  texts->ShowFamilyCountText(3);
  platform::GameObject* badge = platform::GameObject::Find("FadeTextMultiMonster");
  ASSERT_NE(badge, nullptr);
  auto* family = badge->GetComponent<FadeTextMultiMonster>();
  EXPECT_EQ(family->text->text(), "+3");
  EXPECT_EQ(family->sprite->spriteName(), "gorakFamily");
  // Stops at 2.48 s, just short of the 2.5 s end, where alpha is about 1 - 0.98 * 0.5 = 0.51.
  engine_.RunFor(1.5 + 0.98);  // moves 1.5 s, fades 1 s at half alpha a second
  ASSERT_NE(platform::GameObject::Find("FadeTextMultiMonster"), nullptr);
  EXPECT_NEAR(family->text->color.a, 0.5f, 0.03f) << "a 1 s fade ends half transparent";
  engine_.RunFor(0.1);
  EXPECT_EQ(platform::GameObject::Find("FadeTextMultiMonster"), nullptr);

  // Both kinds of badge share one object name, so the family badge must be gone before Find is
  // sure to return this one.
  texts->ShowMultiMonsterText(4);
  platform::GameObject* multi = platform::GameObject::Find("FadeTextMultiMonster");
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(multi->GetComponent<FadeTextMultiMonster>()->text->text(), "x4");
}

}  // namespace
