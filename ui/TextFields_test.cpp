/*
 * Covers text passing through four widgets: typed input is filtered and reported, captions are
 * read again on a language change, a plain label mirrors a rich one, and a row grows to its
 * laid-out text. Simulated typing goes to the focused field, so the tests that use it first give a
 * field the focus, through Init or by a tap. Widgets with references to fill are built under a
 * deferred wake where they need them on waking.
 */
#include <gtest/gtest.h>

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/ExpandingTextListItem.h"
#include "ui/HorizontalInputField.h"
#include "ui/ResizableText.h"
#include "ui/WidgetTestFixture.h"
#include "ui/ZVInputFieldScript.h"

namespace {

using platform::GameObject;

class TextFieldsTest : public WidgetTestFixture {
 protected:
  ZVInputFieldScript* MakeSignInField() {
    platform::RectTransform* rt = Rect("Email", nullptr, {4, 0.6f});
    GameObject* go = rt->gameObject();
    auto* field = go->AddComponent<platform::InputField>();
    field->textComponent = go->AddComponent<platform::Label>();
    // Opened after the field and its text label are made, so that just the script's waking waits
    // for its three references.
    platform::DeferAwakeScope defer;
    auto* script = go->AddComponent<ZVInputFieldScript>();
    script->inputField = field;
    script->label = GameObject::Create("Caption", go)->AddComponent<RichTextLabel>();
    script->placeholder = GameObject::Create("Hint", go)->AddComponent<platform::Label>();
    return script;
  }
};

TEST_F(TextFieldsTest, FieldDropsCharactersOutsideTheBasicPlane) {
  ZVInputFieldScript* script = MakeSignInField();
  script->Init("EMAIL", "EMAIL_PLACEHOLDER", "", true);
  // The last argument of Init asks for focus, which the typing below depends on.
  EXPECT_TRUE(script->InputField()->isFocused());
  struct Case {
    const char* name;
    const char* typed;
    const char* kept;
  };
  // The emoji are four-byte UTF-8 sequences, the length used for code points above U+FFFF; the
  // kept characters take three bytes at most. A dropped character goes as a whole and its
  // neighbours close up, so the six bytes of the mixed case leave "az".
  const Case cases[] = {
      {"plain letters", "name@mail.com", "name@mail.com"},
      {"accented", "J\xC3\xBCrgen", "J\xC3\xBCrgen"},
      {"Chinese", "\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD"},
      {"Japanese", "\xE3\x81\x82", "\xE3\x81\x82"},
      {"Korean", "\xED\x95\x9C", "\xED\x95\x9C"},
      {"an emoji between letters", "a\xF0\x9F\x98\x80z", "az"},
      {"only an emoji", "\xF0\x9F\x8E\x89", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the field must leave its focus alone, since the next TextInput relies on it.
    script->InputField()->SetText("");
    platform::UiEventSystem::TextInput(c.typed);  // typed or pasted into the focused field
    EXPECT_EQ(script->InputField()->text(), c.kept);
  }
}

TEST_F(TextFieldsTest, CaptionAndHintFollowTheLanguageAndTheTextStays) {
  SetStrings({{"PASSWORD", "Password"}, {"PASSWORD_PLACEHOLDER", "Enter password"}});
  ZVInputFieldScript* script = MakeSignInField();
  script->Init("PASSWORD", "PASSWORD_PLACEHOLDER", "", false);
  EXPECT_FALSE(script->InputField()->isFocused());
  EXPECT_EQ(script->label->GetText(), "Password");
  EXPECT_EQ(script->placeholder->text(), "Enter password");
  // Put in directly, because this field was set up without focus.
  script->InputField()->InsertText("hunter2");
  SetStrings({{"PASSWORD", "Passwort"}, {"PASSWORD_PLACEHOLDER", "Passwort eingeben"}});
  // The captions follow the strings now in force, not the language passed: English is passed here
  // and the German strings appear.
  script->UpdateLanguage(Language::English);  // what a language change delivers
  EXPECT_EQ(script->label->GetText(), "Passwort");
  EXPECT_EQ(script->placeholder->text(), "Passwort eingeben");
  EXPECT_EQ(script->InputField()->text(), "hunter2");
}

TEST_F(TextFieldsTest, TappingTheRowOpensItsFieldForTyping) {
  platform::RectTransform* rt = Rect("Param", nullptr, {4, 0.6f});
  GameObject* fieldObject = GameObject::Create("Field", rt->gameObject());
  auto* field = fieldObject->AddComponent<platform::InputField>();
  field->hitSize = {0, 0};  // only the row's button takes taps
  HorizontalInputField* row = nullptr;
  {
    platform::DeferAwakeScope defer;
    row = rt->gameObject()->AddComponent<HorizontalInputField>();
    row->button = rt->gameObject()->AddComponent<platform::Button>();
    row->inputField = field;
    row->inputLabel = GameObject::Create("Label", rt->gameObject())->AddComponent<RichTextLabel>();
  }
  EXPECT_EQ(field->caretWidth, 0);
  row->SetLabel("CLAN_NAME");  // shown as given
  EXPECT_EQ(row->inputLabel->GetText(), "CLAN_NAME");
  row->SetInputText("ab");
  // Connected after SetInputText, so "ab" is not among the recorded changes.
  std::vector<std::string> changes;
  platform::Connection listener =
      row->AddOnValueChangedListener([&](const std::string& t) { changes.push_back(t); });
  TapAt(1.5f, 0);
  EXPECT_TRUE(field->isFocused());
  platform::UiEventSystem::TextInput("c");
  EXPECT_EQ(row->GetInputString(), "abc");
  row->RemoveOnValueChangedListener(listener);
  // The listener is gone by now, so this letter must not add a second entry to changes.
  platform::UiEventSystem::TextInput("d");
  EXPECT_EQ(changes, std::vector<std::string>{"abc"});
}

TEST_F(TextFieldsTest, PlainMirrorTakesTheLabelsSizeInTenths) {
  struct Case {
    float fontSize;
    float plainSize;
  };
  // The mirror's size is ten times the label's, as a whole number: 4.25 gives 42.5, which becomes
  // 42 and is not rounded up.
  for (Case c : {Case{4, 40}, Case{4.25f, 42}, Case{0.3f, 3}}) {
    SCOPED_TRACE(c.fontSize);
    GameObject* go = GameObject::Create("ClanName");
    auto* text = go->AddComponent<ResizableText>();
    text->richText = go->AddComponent<RichTextLabel>();
    text->richText->label()->fontSize = c.fontSize;
    text->uiText = GameObject::Create("Mirror", go)->AddComponent<platform::Label>();
    SetStrings({{"CLAN_NAME", "The Knights"}});
    text->SetText("CLAN_NAME");
    EXPECT_EQ(text->richText->GetText(), "The Knights");
    // The two labels differ on purpose: the rich one shows the translation, while the mirror gets
    // the text as it was passed in.
    EXPECT_EQ(text->uiText->text(), "CLAN_NAME");
    EXPECT_FLOAT_EQ(text->uiText->fontSize, c.plainSize);
  }
}

TEST_F(TextFieldsTest, RowGrowsToItsTextAfterTheLabelHasLaidItOut) {
  GameObject* go = GameObject::Create("Row");
  auto* row = go->AddComponent<ExpandingTextListItem>();
  row->text = go->AddComponent<RichTextLabel>();
  row->text->label()->size = {4, 0};
  row->layoutElementScript = go->AddComponent<platform::LayoutElement>();
  row->SetText("one line");
  Wait(0.05);
  row->SetText("first line<br>second line<br>third line");
  // The height is read 0.06 s after the second text and again 0.1 s later. Both readings must
  // equal the three-line bounds, so neither may still hold the height of the single line.
  Wait(0.06);
  float afterFirst = row->layoutElementScript->minHeight;
  Wait(0.1);
  float afterSecond = row->layoutElementScript->minHeight;
  float three = row->text->label()->textBounds().y;
  EXPECT_FLOAT_EQ(afterSecond, three);
  EXPECT_FLOAT_EQ(afterFirst, three);  // the first update already measures the second text
  EXPECT_GT(three, 0);
}

}  // namespace
