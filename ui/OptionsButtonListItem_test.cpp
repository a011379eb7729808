// A settings row: its label from the entry's id, its tap running the entry's handlers.
#include "ui/OptionsButtonListItem.h"

#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "ui/OptionsListTemplate.h"
#include "ui/WidgetTestFixture.h"

namespace {

// Builds one row through OptionsListTemplate and gives it a known text before a test starts, so a
// label that was left alone can be told from one that was rewritten.
class OptionsButtonListItemTest : public WidgetTestFixture {
 protected:
  void SetUp() override {
    WidgetTestFixture::SetUp();
    SetStrings({{"GRAPHICS", "Graphics"}});
    {
      platform::DeferAwakeScope asTemplatesBuild;
      row = OptionsListTemplate::AddRow(platform::GameObject::Create("List"), "Row", 0);
    }
    row->label->SetText("template text");
    engine.Step();
  }
  void TapRow() { TapAt(0, 0); }

  OptionsButtonListItem* row = nullptr;
};

TEST_F(OptionsButtonListItemTest, ATapRunsTheHandlersInOrderWithTheClickSound) {
  // The sound is expected once per tap, not once per handler: two handlers still give a single
  // TapButton1.
  struct Case {
    const char* name;
    bool hasEntry;
    int handlers;
    std::vector<std::string> sounds;
  } cases[] = {
      {"no entry yet", false, 0, {}},
      {"an entry without handlers", true, 0, {}},
      {"one handler", true, 1, {"TapButton1"}},
      {"two handlers", true, 2, {"TapButton1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> ran;
    // The row is shared by the cases. Resetting also drops the previous case's handlers, which
    // hold a reference to a ran vector that no longer exists.
    row->info.reset();
    if (c.hasEntry) {
      OptionsPanelItemInfo entry{"GRAPHICS", {}};
      for (int i = 0; i < c.handlers; ++i) {
        entry.onOptionSelected.push_back([&ran, i] { ran.push_back(i); });
      }
      row->Init(entry);
    }
    sounds.clear();
    TapRow();
    EXPECT_EQ(sounds, c.sounds);
    std::vector<int> expected;
    for (int i = 0; i < c.handlers; ++i) expected.push_back(i);
    EXPECT_EQ(ran, expected);
  }
}

TEST_F(OptionsButtonListItemTest, AnEmptyLabelIdKeepsTheTemplatesText) {
  row->Init({"", {}});
  EXPECT_EQ(row->label->GetText(), "template text");
  row->Init({"GRAPHICS", {}});
  EXPECT_EQ(row->label->GetText(), "Graphics");
  // New strings alone do not redraw the label, so the test calls the language handler itself.
  SetStrings({{"GRAPHICS", "Grafik"}});
  row->OnLanguageChanged(Language::German);
  EXPECT_EQ(row->label->GetText(), "Grafik");
}

}  // namespace
