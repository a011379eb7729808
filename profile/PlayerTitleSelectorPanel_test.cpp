// The title picker: which titles it lists and in what order, what an unowned title shows, that
// only an owned title (or none) can be confirmed, and that confirming hands the choice back and
// marks the titles seen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "profile/PickerScrollTestSupport.h"
#include "profile/PlayerNameDisplay.h"
#include "profile/PlayerTitleModel.h"
#include "profile/PlayerTitleSelectorPanel.h"
#include "testing/HeadlessEngine.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"
#include "ui/PanelsTestSupport.h"
#include "ui/RichTextLabel.h"

namespace {

using Json = platform::Json;
using platform::GameObject;

// Each test runs a real picker, opened through the factory on a headless engine, against a model
// with three titles. Own sets the player's state, OpenPicker and Choose act on the panel, and
// confirmed collects every id the callback hands back.
class PlayerTitleSelectorPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    panels_ = panels_test::MakePanelModel();
    titles = GameObject::Create("PlayerTitleModel")->AddComponent<PlayerTitleModel>();
    // Rows in document order 3, 1, 2; only 2 says how it is won while unowned.
    titles->ParseInfoDoc(InfoDocs::ParseInfoDoc(
        "PlayerTitleInfo",
        "TitleID,TitleString,TextColor,TitleUnlockType,UnlockValue,"
        "ShowUnlockDescriptionWhenUnowned\n"
        "3,T3,#0000FF,Stage,1,false\n1,T1,#FF0000,Stage,1,false\n2,T2,#00FF00,Stage,5,true\n"));
  }
  void TearDown() override {
    // Open panels go before the models they read from.
    panels_test::CloseOpenPanels();
    GameObject::DestroyImmediate(titles->gameObject());
    GameObject::DestroyImmediate(panels_->gameObject());
  }
  // Loads a save in which `owned` lists the ids and `fresh` becomes an object keyed by id text:
  // {1, 3} turns into {"1": true, "3": true}. Call it before OpenPicker, since the list is filled
  // on opening.
  void Own(std::vector<int> owned, std::vector<int> fresh = {}) {
    Json isNew = Json::object();
    for (int id : fresh) isNew[std::to_string(id)] = true;
    SaveDict<ISavableGlobal> read(Json{{"ownedTitles", owned}, {"allTitleIsNew", isNew}});
    titles->LoadFromSaveDict(read);
  }
  PlayerTitleSelectorPanel* OpenPicker(int selected) {
    picker = PanelFactory::CreateTitlePanelSelectorPanel(
        selected, AvatarID::Avatar1, AvatarFrameId::None, "Ann",
        [this](int id) { confirmed.push_back(id); });
    engine_.Step();
    return picker;
  }
  // A press on the title's row as a finger makes it, once the picker has opened.
  void Choose(int titleID) {
    engine_.RunFor(0.5);
    // An id that is not listed presses nothing and raises no failure here, so a test has to check
    // the outcome itself.
    for (const auto& item : picker->listItems) {
      if (item.Get()->TitleID == titleID) {
        EXPECT_PRESS(engine_, item.Get()->button.Get());
      }
    }
  }
  std::vector<int> Listed() const {
    std::vector<int> ids;
    for (const auto& item : picker->listItems) ids.push_back(item.Get()->TitleID);
    return ids;
  }
  static std::string Text(const platform::Handle<RichTextLabel>& label) {
    return label.Get() ? label.Get()->GetText() : std::string();
  }

  // Declared ahead of screen_, which is constructed from it; members are initialised in
  // declaration order.
  testing_support::HeadlessEngine engine_;
  PlayerTitleModel* titles = nullptr;
  PlayerTitleSelectorPanel* picker = nullptr;
  std::vector<int> confirmed;
  testing_support::TouchScreen screen_{engine_};

 private:
  PanelModel* panels_ = nullptr;
};

TEST_F(PlayerTitleSelectorPanelTest, TheListHoldsNoneThenOwnedThenTheUnownedThatSayHowInDocumentOrder) {
  struct Case {
    const char* what;
    std::vector<int> owned;
    std::vector<int> listed;
  };
  // Entry 0 is the no-title choice. With nothing owned, 1 and 3 drop out and 2 stays because it
  // tells how it is won. With 1 and 3 owned, 3 leads 1 by document order and the unowned 2 comes
  // last.
  const Case cases[] = {
      {"nothing owned", {}, {0, 2}},
      {"two owned", {1, 3}, {0, 3, 1, 2}},
      {"all owned", {1, 2, 3}, {0, 3, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Own(c.owned);
    OpenPicker(0);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_TRUE(picker->listItems.front().Get()->Selected) << "the no-title entry starts chosen";
    EXPECT_TRUE(picker->ConfirmEnabled());
    // Every case removes its own picker, so the next one opens a list built from the new
    // ownership.
    picker->markForDestroy = true;
    GameObject::DestroyImmediate(picker->gameObject());
  }
}

TEST_F(PlayerTitleSelectorPanelTest, AnUnownedTitleShowsThePlaceholderAndCannotBeConfirmed) {
  Own({1});
  OpenPicker(0);
  Choose(2);
  // With only 1 owned the list is 0, 1, 2, since 3 stays hidden, so the last entry is title 2.
  PlayerTitleSelectorPanelListItem* entry = picker->listItems.back().Get();
  ASSERT_EQ(entry->TitleID, 2);
  EXPECT_TRUE(entry->Selected);
  // Localized texts are compared with their keys: here a lookup gives back the id it was asked
  // for.
  EXPECT_EQ(Text(entry->titleText), "PLAYER_TITLE_UNKNOWN");
  EXPECT_EQ(entry->titleText.Get()->label()->color.r, 0.0f);
  EXPECT_EQ(Text(picker->nameDisplay.Get()->playerTitle), "PLAYER_TITLE_UNKNOWN");
  EXPECT_FALSE(picker->ConfirmEnabled());
  EXPECT_FALSE(picker->yesButton.Get()->interactable);
  EXPECT_FALSE(testing_support::Pressable(picker->yesButton.Get()));
  // Calls the handler directly, past the disabled button, to reach its own ownership guard.
  picker->YesButtonHandler();  // nor does its handler take it
  EXPECT_TRUE(confirmed.empty());
  EXPECT_FALSE(picker->markForDestroy) << "the picker stays open";
}

TEST_F(PlayerTitleSelectorPanelTest, ConfirmingHandsBackTheTitleAndMarksTheTitlesSeen) {
  // Both owned titles are new but only 3 gets chosen; the count must still fall from 2 to 0, as a
  // confirm marks all titles and not just the chosen one.
  Own({1, 3}, {1, 3});
  ASSERT_EQ(titles->GetNumberOfNewTitles(), 2);
  OpenPicker(0);
  Choose(3);
  EXPECT_EQ(Text(picker->unlockDescrText), titles->GetTitleInfo(3)->GetUnlockTypeString());
  EXPECT_PRESS(engine_, picker->yesButton.Get());
  EXPECT_EQ(confirmed, std::vector<int>{3});
  EXPECT_EQ(titles->GetNumberOfNewTitles(), 0);
  EXPECT_EQ(titles->PlayerTitle(), 0) << "the title is only chosen; the edit panel saves it";
}

TEST_F(PlayerTitleSelectorPanelTest, ALongListScrollsItsLastRowIntoTheWindow) {
  std::string doc =
      "TitleID,TitleString,TextColor,TitleUnlockType,UnlockValue,ShowUnlockDescriptionWhenUnowned\n";
  std::vector<int> owned;
  // Forty owned titles and the no-title entry make 41 entries in 21 rows, 7.56 high at a pitch of
  // 0.36, which overflows the 5.7 high window.
  for (int id = 1; id <= 40; ++id) {
    doc += std::to_string(id) + ",T" + std::to_string(id) + ",#FFFFFF,Stage,1,false\n";
    owned.push_back(id);
  }
  // Parsed after the fixture's document, which also has ids 1 to 3; the expected size of 41
  // requires each id to be listed once.
  titles->ParseInfoDoc(InfoDocs::ParseInfoDoc("PlayerTitleInfo", doc));
  Own(owned);
  OpenPicker(0);
  ASSERT_EQ(picker->listItems.size(), 41u);
  picker_scroll_test::ExpectLastReachedByScrolling(picker->listScroll.Get(),
                                                   picker->listItems.front().Get()->gameObject(),
                                                   picker->listItems.back().Get()->gameObject());
}

}  // namespace
