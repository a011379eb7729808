/*
 * Checks the bubble's timetable by running the engine to moments just before and after each
 * change, using the default times: shown at 0.75 seconds, fading from 4.75, hidden by about 7.75.
 * It also covers a restart, a language change midway and the scale rule of the "NEW" label.
 */
#include "ui/NotificationScript.h"

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "testing/TempDir.h"
#include "ui/NewIconFormatScript.h"
#include "ui/UiTestFixture.h"

namespace {

using platform::GameObject;

class BubbleTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    GameObject::Create("Localization")->AddComponent<LocalizationModel>();
    SetStrings({{"HINT", "Submit your score"}, {"OTHER", "Another hint"}});
    // Holds back Awake until SetUp ends; the bubble copies the label's colour and hides its parts
    // there, so the handles and the colour must be set first.
    platform::DeferAwakeScope defer;
    GameObject* button = GameObject::Create("Button");
    bubble = button->AddComponent<NotificationScript>();
    GameObject* box = GameObject::Create("Box", button);
    bubble->NotificationSpriteBox = box->AddComponent<platform::Sprite>();
    GameObject* tip = GameObject::Create("Tip", button);
    GameObject::Create("TipSprite", tip)->AddComponent<platform::Sprite>();
    bubble->NotificationSpriteTip = tip;
    GameObject* text = GameObject::Create("Text", box);
    auto* label = text->AddComponent<RichTextLabel>();
    // Not white, so a fade that replaced the label's own colour would show in the green channel.
    label->label()->SetColor({1, 0.5f, 0, 1});
    bubble->NotificationText = label;
  }
  float TextAlpha() const { return bubble->NotificationText->label()->color.a; }

  testing_support::TempDir dir;
  NotificationScript* bubble = nullptr;
};

TEST_F(BubbleTest, WaitsShowsHoldsThenFades) {
  engine.Step();
  EXPECT_FALSE(bubble->IsShown());
  bubble->ShowNotification("HINT");
  engine.RunFor(0.7);
  EXPECT_FALSE(bubble->IsShown());
  engine.RunFor(0.1);
  EXPECT_TRUE(bubble->IsShown());
  EXPECT_FLOAT_EQ(TextAlpha(), 1);
  EXPECT_FLOAT_EQ(bubble->NotificationText->label()->color.g, 0.5f);  // its own colour kept
  EXPECT_EQ(bubble->NotificationText->GetText(), "Submit your score");
  // 4.6 seconds in, just before the hold ends.
  engine.RunFor(3.8);
  EXPECT_FLOAT_EQ(TextAlpha(), 1);
  // 6.3 seconds in, 1.55 of the 3 fading seconds have gone, so alpha is near 0.48; the wide bounds
  // allow for frame steps.
  engine.RunFor(1.7);
  EXPECT_GT(TextAlpha(), 0.3f);
  EXPECT_LT(TextAlpha(), 0.7f);
  engine.RunFor(1.6);
  EXPECT_FALSE(bubble->IsShown());
}

TEST_F(BubbleTest, ANewHintDuringTheFadeRestartsFromTheWait) {
  engine.Step();
  bubble->ShowNotification("HINT");
  engine.RunFor(6.0);  // fading
  bubble->ShowNotification("OTHER");
  EXPECT_TRUE(bubble->IsShown());  // nothing is hidden at once
  engine.RunFor(0.8);
  EXPECT_FLOAT_EQ(TextAlpha(), 1);
  EXPECT_EQ(bubble->NotificationText->GetText(), "Another hint");
  // 4.7 seconds after the second call the hint is still held; on the first call's schedule it
  // would have been hidden long before.
  engine.RunFor(3.9);
  EXPECT_FLOAT_EQ(TextAlpha(), 1);
}

TEST_F(BubbleTest, LanguageChangeRereadsTheTextWithoutRestarting) {
  engine.Step();
  bubble->ShowNotification("HINT");
  engine.RunFor(2.0);
  SetStrings({{"HINT", "Punktzahl senden"}});
  LocalizationModel::instance->LanguageChangedDelegate.Invoke(Language::German);
  EXPECT_EQ(bubble->NotificationText->GetText(), "Punktzahl senden");
  // At 6 seconds the first schedule has been fading since 4.75. A restart at 2 seconds would have
  // held full alpha until 6.75.
  engine.RunFor(4.0);  // still on the first schedule: fading by now
  EXPECT_LT(TextAlpha(), 1);
}

TEST_F(BubbleTest, NewLabelGetsFullScaleInEnglishOnly) {
  SetStrings({{"NEW", "NEU"}});
  GameObject* object = GameObject::Create("New");
  auto* label = object->AddComponent<RichTextLabel>();
  object->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
  auto* icon = GameObject::Create("Icon")->AddComponent<NewIconFormatScript>();
  icon->text = label;
  icon->SetLanguage(Language::German);
  EXPECT_EQ(label->GetText(), "NEU");
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.7f);
  icon->SetLanguage(Language::English);
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1);
  // Going back to German doesn't bring back 0.7: the scale English set remains.
  icon->SetLanguage(Language::German);
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1);
}

}  // namespace
