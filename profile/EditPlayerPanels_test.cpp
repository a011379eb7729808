// The edit-profile panel and the sword master panel: the name rule, saving against the account,
// closing with and without unsaved edits, and the sword master panel's texts and story button.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolScreen.h"
#include "heroes/LoreBookScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiEventSystem.h"
#include "profile/PlayerPanelScript.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileEditHooks.h"
#include "profile/SmallEditPlayerPanelScript.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/PanelsTestSupport.h"
#include "ui/ScreenBlocker.h"
#include "ui/UiAudio.h"
#include "ui/ZVInputFieldScript.h"

namespace {

using platform::GameObject;

// An account that answers renames when the test says so.
struct FakeAccount {
  std::string displayName = "Old Name";
  std::vector<std::string> requested;
  // Replies not yet given. Holding them lets a test look at the panel while a rename is still
  // pending.
  std::vector<ProfileAccountHooks::Reply> replies;
  // Names passed on to the profile record, kept apart from the rename requests above.
  std::vector<std::string> edited;

  // The hooks capture this, so the account must outlive them; the fixture restores the old hooks
  // in TearDown, while its account member still exists.
  void Install() {
    ProfileAccountHooks& hooks = ProfileAccountHooks::Get();
    hooks.displayName = [this] { return displayName; };
    hooks.changeDisplayName = [this](const std::string& name, ProfileAccountHooks::Reply reply) {
      requested.push_back(name);
      replies.push_back(std::move(reply));
    };
    hooks.editPlayerName = [this](const std::string& name) { edited.push_back(name); };
  }
  // The account's answer to the last request, storing the name trimmed as the account does.
  void Answer(bool success, const std::string& stored) {
    // The stored name changes before the reply runs, so code in the reply that asks for the
    // display name gets the new one. On failure `stored` is ignored.
    if (success) displayName = stored;
    // Needs a pending request, as back() on an empty vector is undefined. The reply is taken out
    // before it is called, so a new request made from inside it can't disturb this one.
    ProfileAccountHooks::Reply reply = std::move(replies.back());
    replies.pop_back();
    reply(success);
  }
};

class EditPlayerPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    // The table is global, so the old one is kept for TearDown. Keys left out of the test table,
    // such as YES, are expected to show as the key itself.
    savedEnglish_ = LocalizationModel::allLocalizations[0];
    LocalizationModel::allLocalizations[0] =
        LocalizationModel::Table{{"EDIT_PROFILE", "Edit Profile"},
                                 {"NAME", "Name"},
                                 {"ERROR", "Error"},
                                 {"NAME_INPUT_ERROR", "From {0} to {1} characters"},
                                 {"ERROR_NAME_CHANGE", "Not renamed"},
                                 {"WARNING", "Warning"},
                                 {"PLAYER", "Player"},
                                 {"STORY_SNIPPET", "A short story"},
                                 {"ZEZADEVUDIZ", "Sword Master"},
                                 {"STORY", "Story"},
                                 {"SAVE", "Save"}};
    // Sounds are recorded by name, so tests can check both which ones played and that none did.
    UiAudio::Get().playSound = [this](const std::string& sound, const std::string&, float) {
      sounds.push_back(sound);
    };
    ScreenBlocker::Reset();
    panels_ = panels_test::MakePanelModel();
    account.Install();
  }
  // Focus is dropped and the panels are closed while the panel model still exists. The hooks come
  // back last, so whatever closing triggers still reaches the fakes.
  void TearDown() override {
    platform::UiEventSystem::SetFocused(nullptr);
    panels_test::CloseOpenPanels();
    GameObject::DestroyImmediate(panels_->gameObject());
    ScreenBlocker::Reset();
    LocalizationModel::allLocalizations[0] = savedEnglish_;
    hooks_.Restore();
  }

  SmallEditPlayerPanelScript* OpenSmall() {
    // The close callback only counts, which lets tests tell a panel that told its opener from one
    // that just went away.
    panel = PanelFactory::CreateSmallEditPlayerPanel([this](PanelScript*) { ++closed; });
    engine_.Step();
    return panel;
  }
  platform::InputField* Field(SmallEditPlayerPanelScript* p) const {
    return p->displayNameInputField->InputField();
  }
  // Replaces the whole text directly and needs no focus, unlike TextInput, which goes to the
  // focused field.
  void Type(const std::string& text) { Field(panel)->SetText(text); }
  // Reads the panel itself, so it has to be asked while the object is only marked for destruction
  // and not yet freed.
  bool PanelGone(PanelScript* p) const { return p->gameObject()->IsDestroyPending(); }
  // The front alert's title and text as shown; empty without an alert in front.
  std::pair<std::string, std::string> FrontAlert() const {
    // A null front panel and one of another type both give a null alert here, so comparing with
    // Texts() checks that no alert is showing.
    auto* alert = dynamic_cast<AlertPanelScript*>(panels_->GetFrontPanel());
    if (alert == nullptr || alert->gameObject()->IsDestroyPending()) return {};
    return {alert->title->GetText(), alert->description->GetText()};
  }
  using Texts = std::pair<std::string, std::string>;

  testing_support::HeadlessEngine engine_;
  FakeAccount account;
  SmallEditPlayerPanelScript* panel = nullptr;
  int closed = 0;
  std::vector<std::string> sounds;

 private:
  PanelModel* panels_ = nullptr;
  std::optional<LocalizationModel::Table> savedEnglish_;
  // Built with the fixture, before SetUp installs its fakes, so it can hold the hooks as they
  // were.
  testing_support::HookSnapshot<ProfileAccountHooks, ProfileEditHooks, UiAudio> hooks_;
};

// Allows 2 to 16 UTF-16 units, at least one of them not white space.
TEST(DisplayNameRule, CountsUtf16UnitsAndNeedsOneCharacterThatIsNotWhiteSpace) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  const std::string accented = "\xC3\xA9";       // one UTF-16 unit, two bytes
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  };
  // The longer rows tell the ways of counting apart. Sixteen accented letters are 32 bytes, so a
  // byte count would refuse them; nine emoji are only nine code points, so a code point count
  // would accept them, yet they make 18 units.
  const Case cases[] = {
      {"one character", "a", false},
      {"two characters", "ab", true},
      {"sixteen characters", std::string(16, 'x'), true},
      {"seventeen characters", std::string(17, 'x'), false},
      {"two spaces", "  ", false},
      {"only white space", " \t ", false},
      {"spaces around a letter", " a ", true},
      {"empty", "", false},
      {"sixteen two-byte letters", repeat(accented, 16), true},
      {"eight surrogate pairs are sixteen units", repeat(emoji, 8), true},
      {"nine surrogate pairs are eighteen units", repeat(emoji, 9), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SmallEditPlayerPanelScript::IsValidDisplayName(c.text), c.valid);
  }
}

TEST_F(EditPlayerPanelTest, TheSmallPanelShowsTheAccountNameWithoutFocus) {
  std::function<std::string()> preview;
  ASSERT_NE(OpenSmall(), nullptr);
  EXPECT_EQ(panel->title->GetText(), "Edit Profile");
  EXPECT_EQ(panel->displayNameInputField->label->GetText(), "Name");
  EXPECT_EQ(panel->displayNameInputField->placeholder->text(), "");
  EXPECT_EQ(Field(panel)->text(), "Old Name");
  EXPECT_NE(platform::UiEventSystem::focused(), Field(panel));
  EXPECT_FALSE(panel->HasUnsavedChanges());
  // A typed emoji never reaches the name.
  platform::UiEventSystem::SetFocused(Field(panel));
  // The emoji sits between two plain characters, so the result shows that only it is dropped and
  // the rest of the input still arrives.
  platform::UiEventSystem::TextInput("!\xF0\x9F\x98\x80?");
  platform::UiEventSystem::SetFocused(nullptr);
  EXPECT_EQ(Field(panel)->text(), "Old Name!?");
  EXPECT_TRUE(panel->HasUnsavedDisplayName());
  // The title picker's preview follows the name being typed.
  ProfileEditHooks::Get().initTitleSelector = [&](std::function<std::string()> name) {
    preview = name;
  };
  panel->Init();
  // Typed after Init handed over the function, so a name copied at that moment would fail the
  // check below.
  Type("Typed");
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview(), "Typed");
}

TEST_F(EditPlayerPanelTest, AnInvalidNameIsRefusedWithTheLimitsAndNothingIsSaved) {
  ASSERT_NE(OpenSmall(), nullptr);
  int saves = 0;
  ProfileEditHooks::Get().saveAvatarChanges = [&] { ++saves; };
  // Two spaces meet the length limit, so only the white space rule can refuse this name.
  Type("  ");
  panel->saveButton->Click();
  EXPECT_EQ(FrontAlert(), Texts("Error", "From 2 to 16 characters"));
  EXPECT_TRUE(account.requested.empty());
  // No avatar save shows that the name is checked before any pick is stored.
  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(PanelGone(panel));
  EXPECT_EQ(closed, 0);
}

TEST_F(EditPlayerPanelTest, ASuccessfulSaveStoresThePicksRenamesAndCloses) {
  ASSERT_NE(OpenSmall(), nullptr);
  std::vector<std::string> steps;
  ProfileEditHooks::Get().saveAvatarChanges = [&] { steps.push_back("avatar"); };
  ProfileEditHooks::Get().saveTitleChanges = [&] { steps.push_back("title"); };
  Type("  New Name ");
  panel->saveButton->Click();
  // The name goes out as it is kept, without the spaces around it.
  ASSERT_EQ(account.requested, std::vector<std::string>{"New Name"});
  // The picks are saved at once and in this order, without waiting for the account's answer.
  EXPECT_EQ(steps, (std::vector<std::string>{"avatar", "title"}));
  // The screen stays blocked and the panel open while the rename is pending; both end with the
  // reply.
  EXPECT_FALSE(ScreenBlocker::dimBlockers.empty());
  EXPECT_FALSE(PanelGone(panel));

  account.Answer(true, "New Name");
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  // The profile record gets the name as stored, without the spaces around it.
  EXPECT_EQ(account.edited, std::vector<std::string>{"New Name"});
  EXPECT_TRUE(PanelGone(panel));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(FrontAlert(), Texts());
}

TEST_F(EditPlayerPanelTest, AFailedRenameKeepsThePanelAndItsEditsAndSaysSo) {
  ASSERT_NE(OpenSmall(), nullptr);
  int avatarSaves = 0;
  ProfileEditHooks::Get().saveAvatarChanges = [&] { ++avatarSaves; };
  Type("Taken");
  panel->saveButton->Click();
  account.Answer(false, "");
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  EXPECT_EQ(FrontAlert(), Texts("Error", "Not renamed"));
  EXPECT_EQ(avatarSaves, 1);  // the picks stay saved
  EXPECT_TRUE(account.edited.empty());
  EXPECT_FALSE(PanelGone(panel));
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(Field(panel)->text(), "Taken");
  // The account still holds "Old Name", so the typed name goes on counting as an edit.
  EXPECT_TRUE(panel->HasUnsavedChanges());
}

TEST_F(EditPlayerPanelTest, AReplyAfterThePanelWentReleasesTheBlockAndClosesNothingTwice) {
  ASSERT_NE(OpenSmall(), nullptr);
  Type("Later Name");
  panel->saveButton->Click();
  panel->markForDestroy = true;
  // The panel is destroyed with its reply still waiting in account.replies, so the reply below
  // runs without it. It must still lift the blocker and pass the name on.
  GameObject::DestroyImmediate(panel->gameObject());
  panel = nullptr;
  account.Answer(true, "Later Name");
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  EXPECT_EQ(account.edited, std::vector<std::string>{"Later Name"});
  EXPECT_EQ(closed, 0);
}

// Each row gives the edits, the close button used, the answer to the question and the outcome.
// Discarding edits removes the panel but leaves the opener's count at 0; only a close without
// edits raises it to 1.
TEST_F(EditPlayerPanelTest, ClosingWithoutEditsTellsTheOpenerAndWithEditsAsksFirst) {
  struct Case {
    const char* name;
    bool editName;
    bool avatarEdit;
    bool titleEdit;
    bool bigClose;
    std::optional<bool> answerYes;  // none: no question expected
    bool panelGone;
    int closes;
  };
  const Case cases[] = {
      {"no edits, small close", false, false, false, false, std::nullopt, true, 1},
      {"no edits, backdrop", false, false, false, true, std::nullopt, true, 1},
      {"name edited, discarded", true, false, false, false, true, true, 0},
      {"name edited, kept", true, false, false, true, false, false, 0},
      {"avatar edited, discarded", false, true, false, false, true, true, 0},
      {"title edited, kept", false, false, true, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    closed = 0;
    sounds.clear();
    ASSERT_NE(OpenSmall(), nullptr);
    // The backdrop closes this panel whatever the base setting says.
    panel->bigCloseButtonNeedToDestroyPanel = false;
    if (c.editName) Type("Edited");
    // Set after opening, so the edits appear on a panel that is already up, as they would through
    // its pickers.
    ProfileEditHooks::Get().avatarHasUnsavedChanges = [&] { return c.avatarEdit; };
    ProfileEditHooks::Get().titleHasUnsavedChanges = [&] { return c.titleEdit; };
    (c.bigClose ? panel->bigCloseButton : panel->smallCloseButton)->Click();
    auto* question = dynamic_cast<AlertPanelScript*>(PanelModel::instance()->GetFrontPanel());
    if (c.answerYes) {
      ASSERT_NE(question, nullptr);
      ASSERT_EQ(FrontAlert().first, "Warning");
      // Neither this key nor YES is in the test table, so the keys themselves are the expected
      // text.
      EXPECT_EQ(question->description->GetText(), "EDIT_PROFILE_CONFIRM_WARNING");
      EXPECT_EQ(question->yesButtonText->GetText(), "YES");
      (*c.answerYes ? question->yesButton : question->noButton)->Click();
    }
    EXPECT_EQ(PanelGone(panel), c.panelGone);
    EXPECT_EQ(closed, c.closes);
    // The close buttons make no sound of their own, so a case without a question must stay silent.
    EXPECT_TRUE(sounds.size() <= (c.answerYes ? 1u : 0u));  // only the question's own button
    // Gives objects marked for destruction time to go before the next case opens its panel.
    engine_.Step(2);
  }
}

TEST_F(EditPlayerPanelTest, TheSmallPanelIsRaisedAndScaledForTheScreen) {
  ASSERT_NE(OpenSmall(), nullptr);
  const platform::Transform* t = panel->transform();
  // The expected values come from the same conversion for the current aspect, so the test doesn't
  // depend on the headless screen's shape.
  EXPECT_FLOAT_EQ(t->localPosition().y, ZVTool::ConvertBaseOnAspect(3.5f, 2.84f));
  EXPECT_FLOAT_EQ(t->localScale().x,
                  PanelTemplates::kHudScale * ZVTool::ConvertBaseOnAspect(1.0f, 0.7f));
  EXPECT_FLOAT_EQ(t->localScale().x, t->localScale().y);
}

class PlayerPanelTest : public EditPlayerPanelTest {
 protected:
  PlayerPanelScript* OpenPlayer() {
    player = PanelFactory::CreatePlayerPanel([this](PanelScript*) { ++closed; });
    // The base fixture's helpers work on `panel`, so it points to the player panel too and Type
    // reaches the right field.
    panel = player;
    engine_.Step();
    return player;
  }
  PlayerPanelScript* player = nullptr;
};

TEST_F(PlayerPanelTest, InitShowsTheSwordMasterAndFocusesTheName) {
  ASSERT_NE(OpenPlayer(), nullptr);
  EXPECT_EQ(player->title->GetText(), "Player");
  EXPECT_EQ(player->description->GetText(), "A short story");
  EXPECT_EQ(player->displayNameInputField->label->GetText(), "Name");
  EXPECT_EQ(player->displayNameInputField->placeholder->text(), "");
  // The name comes from the localization table; the account still says "Old Name" here.
  EXPECT_EQ(Field(player)->text(), "Sword Master");
  EXPECT_EQ(platform::UiEventSystem::focused(), Field(player));
  EXPECT_EQ(player->storyButtonText->GetText(), "Story");
  EXPECT_FLOAT_EQ(player->transform()->localPosition().y, ZVTool::ConvertBaseOnAspect(3.5f, 2.84f));
  platform::UiEventSystem::SetFocused(nullptr);
}

TEST_F(PlayerPanelTest, TheStoryButtonTapsAndOpensTheSwordMastersStory) {
  ASSERT_NE(OpenPlayer(), nullptr);
  platform::UiEventSystem::SetFocused(nullptr);
  player->storyButton->Click();
  // Comparing the whole list also shows that opening the panel played nothing.
  EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"});
  EXPECT_TRUE(PanelModel::IsPanelOpen<LoreBookScript>());
  EXPECT_FALSE(PanelGone(player));
}

TEST_F(PlayerPanelTest, SavingAndClosingWorkAsInTheEditPanel) {
  // The panel fills its field with the localized "Sword Master", so the account has to hold the
  // same name for it to start without unsaved edits.
  account.displayName = "Sword Master";
  ASSERT_NE(OpenPlayer(), nullptr);
  platform::UiEventSystem::SetFocused(nullptr);
  EXPECT_FALSE(player->HasUnsavedChanges());
  Type("Hero");
  player->saveButton->Click();
  ASSERT_EQ(account.requested, std::vector<std::string>{"Hero"});
  account.Answer(true, "Hero");
  EXPECT_TRUE(PanelGone(player));
  EXPECT_EQ(closed, 1);
}

}  // namespace
