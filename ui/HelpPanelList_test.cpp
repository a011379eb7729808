// How one help entry renders its title and grey description, and which entries a list fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/HelpPanelListScript.h"
#include "ui/UiTestFixture.h"

namespace {

// Builds a list of three entries with AddHelpPanelItem, the same function that lays out real
// entries, over a small string table. LEVEL_TITLE and BRACES carry placeholders so that the tests
// can tell filled texts from unfilled ones. No entry is given a text here, so an empty label means
// that nothing has rendered it.
class HelpPanelListTest : public UiTestFixture {
 protected:
  void SetUp() override {
    UiTestFixture::SetUp();
    SetStrings({{"RAID_HELP", "Raids"},
                {"RAID_HELP_DESC", "Attack {0} times a day."},
                {"LEVEL_TITLE", "Level {0}"},
                {"BRACES", "Use {0} and {1}"}});
    list = platform::GameObject::Create("HelpList")->AddComponent<HelpPanelListScript>();
    // The rows sit at y 1, 0 and -1.
    for (int i = 0; i < 3; ++i) {
      list->listItems.emplace_back(
          AddHelpPanelItem(list->gameObject(), "Item" + std::to_string(i), {0, 1.0f - i, 0}, 4.6f));
    }
  }

  // The markup is spelled out instead of taken from ZVConst, so a change to the title size or the
  // grey in the code under test shows up as a failure.
  static std::string Rendered(const std::string& title, const std::string& description) {
    return "<size=140%>" + title + "</size>\n<#B7B7B7>" + description + "</color>";
  }
  // The index is not checked, so callers must stay within 0 to 2.
  std::string TextOf(int index) const {
    return list->listItems[static_cast<std::size_t>(index)]->text->GetText();
  }

  HelpPanelListScript* list = nullptr;
};

TEST_F(HelpPanelListTest, AnEntryShowsItsTitleLargeAndItsDescriptionGreyBelow) {
  // The cases run on one entry, one after another, so each render also has to replace the whole
  // text of the case before. The title and description arguments are separate: in the second case
  // the description is filled while the title keeps its {0}.
  struct Case {
    const char* name;
    HelpPanelItemScript::Args titleArgs;
    HelpPanelItemScript::Args descArgs;
    std::string expected;
  } cases[] = {
      {"no arguments: braces stay", std::nullopt, std::nullopt,
       Rendered("Level {0}", "Attack {0} times a day.")},
      {"description arguments", std::nullopt, std::vector<FormatArg>{3},
       Rendered("Level {0}", "Attack 3 times a day.")},
      {"both", std::vector<FormatArg>{12}, std::vector<FormatArg>{"five"},
       Rendered("Level 12", "Attack five times a day.")},
  };
  HelpPanelItemScript* item = list->listItems[0].Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item->InitText("LEVEL_TITLE", "RAID_HELP_DESC", c.titleArgs, c.descArgs);
    EXPECT_EQ(item->titleKey, "LEVEL_TITLE");
    EXPECT_EQ(item->descKey, "RAID_HELP_DESC");
    EXPECT_EQ(item->text->GetText(), c.expected);
  }
}

// A text that needs more arguments than it was given is logged and shown as it is.
TEST_F(HelpPanelListTest, AFormatThatDoesNotFitItsArgumentsIsShownUnfilled) {
  HelpPanelItemScript* item = list->listItems[0].Get();
  // BRACES needs two arguments and gets one. Even {0}, which has a value, stays unfilled, because
  // the text is shown whole or not at all filled.
  item->InitText("RAID_HELP", "BRACES", std::nullopt, std::vector<FormatArg>{1});
  EXPECT_EQ(item->text->GetText(), Rendered("Raids", "Use {0} and {1}"));
  EXPECT_GT(logs.Count(platform::LogLevel::Error), 0);
}

TEST_F(HelpPanelListTest, InitListItemFillsOnlyAnExistingEntry) {
  // With three entries, 3 is the first index past the end, and -1 covers the check made before the
  // index is cast to an unsigned type.
  for (int index : {-1, 3, 100}) {
    SCOPED_TRACE(index);
    list->InitListItem(index, "RAID_HELP", "RAID_HELP_DESC");
    // All entries are looked at, so a wrong index that landed on some other entry would be noticed
    // too.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TextOf(i), "") << i;
  }
  // Index 2 is the last valid one. The list passes its arguments on to the description only.
  list->InitListItem(2, "RAID_HELP", "RAID_HELP_DESC", std::vector<FormatArg>{4});
  EXPECT_EQ(TextOf(2), Rendered("Raids", "Attack 4 times a day."));
  EXPECT_EQ(TextOf(0), "");
  EXPECT_EQ(TextOf(1), "");
}

// The label holds finished text, so new strings leave it alone until UpdateText looks up the
// stored keys again.
TEST_F(HelpPanelListTest, ARenderedEntryDoesNotFollowALanguageChangeByItself) {
  HelpPanelItemScript* item = list->listItems[0].Get();
  item->InitText("RAID_HELP", "RAID_HELP_DESC");
  SetStrings({{"RAID_HELP", "Raubzuege"}, {"RAID_HELP_DESC", "Greife an."}});
  EXPECT_EQ(item->text->GetText(), Rendered("Raids", "Attack {0} times a day."));
  item->UpdateText();
  EXPECT_EQ(item->text->GetText(), Rendered("Raubzuege", "Greife an."));
}

TEST_F(HelpPanelListTest, TheIconChangesOnlyToASpriteItsCollectionHas) {
  auto* icons = platform::SpriteCollection::Register("HelpIcons", {"raid", "tome"});
  auto* other = platform::SpriteCollection::Register("HelpIconsOther", {"crown"});
  HelpPanelItemScript* item = list->listItems[0].Get();
  item->Init("raid", icons, "RAID_HELP", "RAID_HELP_DESC");
  EXPECT_EQ(item->spriteRenderer->spriteName(), "raid");
  EXPECT_EQ(item->text->GetText(), Rendered("Raids", "Attack {0} times a day."));

  // Emptied so that the message checked below can only come from the call that follows.
  logs.Clear();
  item->Init("missing", "RAID_HELP", "RAID_HELP_DESC");
  EXPECT_EQ(item->spriteRenderer->spriteName(), "raid");
  EXPECT_TRUE(logs.Contains("Sprite not found in collection: missing"));

  // No collection is named, yet "tome" is found: the first Init moved the icon to HelpIcons, and
  // the failed lookup did not change that.
  item->InitSprite("tome");
  EXPECT_EQ(item->spriteRenderer->spriteName(), "tome");
  // "crown" is only in the second collection, so the icon has to switch collections along with the
  // sprite.
  item->InitSprite("crown", other);
  EXPECT_EQ(item->spriteRenderer->spriteName(), "crown");
  EXPECT_EQ(item->spriteRenderer->collection(), other);
}

// An entry added under a parent takes the parent's layer, picture and text too: an entry added
// to an open panel is drawn by the panel's camera.
TEST_F(HelpPanelListTest, AnEntryTakesItsParentsLayer) {
  platform::GameObject* parent = platform::GameObject::Create("OpenPanel");
  // Set before the entry is added, because AddHelpPanelItem reads the parent's layer while it
  // builds the entry.
  parent->SetLayer(5);
  HelpPanelItemScript* item = AddHelpPanelItem(parent, "Late", {0, 0, 0}, 4.6f);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->gameObject()->layer(), 5);
  EXPECT_EQ(item->spriteRenderer->gameObject()->layer(), 5);
  EXPECT_EQ(item->text->gameObject()->layer(), 5);
}

}  // namespace
