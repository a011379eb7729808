// The background picker: the default entry first and always choosable, the unlocked ones after
// it, a "LOCKED" entry while some are locked, an entry without its picture that cannot be
// chosen, a tap that hands the id back at once, and a close that marks the kind seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "profile/PickerScrollTestSupport.h"
#include "profile/ProfileBackgroundModel.h"
#include "profile/ProfileBackgroundSelector.h"
#include "profile/ProfileBackgroundsPanelScript.h"
#include "rewards/RewardHooks.h"
#include "testing/HeadlessEngine.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/PanelsTestSupport.h"
#include "ui/RichTextLabel.h"

namespace {

using platform::GameObject;

// The fixture holds two Player backgrounds and one Raid background, none of them unlocked at the
// start. The choices a picker reports are gathered in chosen, in the order of the taps.
class ProfileBackgroundsPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    panels_ = panels_test::MakePanelModel();
    model = GameObject::Create("ProfileBackgroundModel")->AddComponent<ProfileBackgroundModel>();
    model->ParseProfileBackgroundInfo(InfoDocs::ParseInfoDoc(
        "ProfileBackgroundInfo",
        "ProfileBackgroundID,ProfileBackgroundType\nP1,Player\nP2,Player\nR1,Raid\n"));
    // The load follows the parse, so the new game starts from the rows just read.
    SaveDict<ISavableGlobal> newGame;
    model->LoadFromSaveDict(newGame);
  }
  void TearDown() override {
    // Panels close while the background model still exists, because closing a picker marks
    // backgrounds seen on it.
    panels_test::CloseOpenPanels();
    GameObject::DestroyImmediate(model->gameObject());
    GameObject::DestroyImmediate(panels_->gameObject());
  }
  ProfileBackgroundsPanelScript* OpenPicker(BackgroundKind kind, const std::string& selected) {
    picker = PanelFactory::CreateProfileBackgroundsPanel(
        kind, selected, [this](const std::string& id) { chosen.push_back(id); });
    engine_.Step();
    return picker;
  }
  // Every handle is dereferenced unchecked, so this is for use while the picker is open.
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    for (const auto& item : picker->listItems) ids.push_back(item.Get()->info.ID);
    return ids;
  }

  testing_support::HeadlessEngine engine_;
  ProfileBackgroundModel* model = nullptr;
  ProfileBackgroundsPanelScript* picker = nullptr;
  std::vector<std::string> chosen;

 private:
  PanelModel* panels_ = nullptr;
};

TEST_F(ProfileBackgroundsPanelTest, TheDefaultComesFirstThenTheUnlockedAndALockedEntryWhileAnyIsLocked) {
  struct Case {
    const char* what;
    BackgroundKind kind;
    std::vector<std::string> unlocked;
    std::vector<std::string> listed;
    bool locked;
  };
  const Case cases[] = {
      {"nothing unlocked", BackgroundKind::Player, {}, {""}, true},
      {"one of two", BackgroundKind::Player, {"P2"}, {"", "P2"}, true},
      {"all of the kind", BackgroundKind::Raid, {"R1"}, {"", "R1"}, false},
  };
  // The cases share one model and unlocks carry over: P2 is still unlocked in the Raid case, where
  // it must not be listed because it is of the other kind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& id : c.unlocked) {
      if (!model->IsBackgroundUnlocked(id)) model->UnlockBackground(id, false);
    }
    OpenPicker(c.kind, "");
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(picker->lockedBackground.Get()->activeSelf(), c.locked);
    // This picker is removed at once, so the next case opens on its own.
    picker->markForDestroy = true;
    GameObject::DestroyImmediate(picker->gameObject());
  }
}

TEST_F(ProfileBackgroundsPanelTest, AnEntryWithoutItsPictureCannotBeChosenButTheDefaultAlwaysCan) {
  // P1 has to be unlocked to get an entry at all; its button then stays off for want of a picture,
  // not because of a lock.
  model->UnlockBackground("P1", false);
  // No downloader runs here: the unlocked background's picture never comes.
  OpenPicker(BackgroundKind::Player, "P1");
  ASSERT_EQ(picker->listItems.size(), 2u);
  ProfileBackgroundListItem* standard = picker->listItems[0].Get();
  ProfileBackgroundListItem* missing = picker->listItems[1].Get();
  EXPECT_FALSE(missing->button.Get()->interactable);
  EXPECT_TRUE(missing->failedToLoadDisplay.Get()->activeSelf());
  EXPECT_TRUE(missing->selectionBorder.Get()->activeSelf()) << "the row's choice starts chosen";
  EXPECT_TRUE(standard->button.Get()->interactable);
  // The tap moves the choice from P1 to the default, so it checks the reported id, the border that
  // comes on and the one that goes off together.
  standard->button.Get()->Click();
  EXPECT_EQ(chosen, std::vector<std::string>{""});
  EXPECT_TRUE(standard->selectionBorder.Get()->activeSelf());
  EXPECT_FALSE(missing->selectionBorder.Get()->activeSelf());
  EXPECT_EQ(model->GetCurrentProfileBackgroundID(BackgroundKind::Player), "")
      << "the model changes only when the edit panel saves";
}

TEST_F(ProfileBackgroundsPanelTest, ClosingMarksTheKindsBackgroundsSeen) {
  RewardGrant grant;
  grant.typeString = "P2";
  // P2 becomes new through the reward path and R1 through the flag of UnlockBackground, so both
  // kinds carry a new mark before the Player picker closes.
  ProfileBackgroundModel::GrantBackgroundReward(grant);
  model->UnlockBackground("R1", true);
  ASSERT_TRUE(model->HasNewBackground(BackgroundKind::Player));
  OpenPicker(BackgroundKind::Player, "");
  picker->DestroyPanel();
  EXPECT_FALSE(model->HasNewBackground(BackgroundKind::Player));
  EXPECT_TRUE(model->HasNewBackground(BackgroundKind::Raid)) << "the other kind stays new";
}

// The edit panel's row: the chosen background's picture and name, a failure line in place of a
// picture that never comes, and the new mark while its kind has a background not yet seen.
TEST_F(ProfileBackgroundsPanelTest, TheEditRowShowsItsChoiceAndTheNewMarkOfItsKind) {
  // The flag makes P1 new and leaves R1 without a mark, so the row's new mark can come from its
  // own kind alone.
  model->UnlockBackground("P1", true);
  model->UnlockBackground("R1", false);
  GameObject* parent = GameObject::Create("Rows");
  ProfileBackgroundSelector* row = ProfileBackgroundSelector::Build(
      PanelTemplates::AddButton(parent, "Row", {0, 0, 0}, {4.6f, 0.5f}, {0.3f, 0.3f, 0.4f, 1}),
      {4.6f, 0.5f});
  row->Init(BackgroundKind::Player);
  auto name = [&](const char* id) {
    return LocalizationModel::GetLocalizedString(
        ProfileBackgroundModel::GetLocalizationKey(BackgroundKind::Player, id));
  };
  EXPECT_EQ(row->backgroundNameText.Get()->GetText(), name(""));
  EXPECT_FALSE(row->loadingSpinner.Get()->activeSelf()) << "the default answers at once";
  // The mark follows the kind, not the choice: the row shows the default while P1 is the
  // background not yet seen.
  EXPECT_TRUE(row->newIcon.Get()->activeSelf());
  // No downloader runs here: the picture of P1 never comes.
  row->SetSelectedProfileBackgroundID("P1");
  EXPECT_EQ(row->backgroundNameText.Get()->GetText(), name("P1"));
  EXPECT_TRUE(row->failedToLoadDisplay.Get()->activeSelf());
  EXPECT_FALSE(row->sprite.Get()->gameObject()->activeSelf());
  // Choosing P1 changes the selected id and leaves the old one from Init, and that difference is
  // the unsaved change.
  EXPECT_TRUE(row->HasUnsavedChanges());
  // Raid is marked first to show that the row ignores it; the Player call after it is the one that
  // must clear the mark.
  model->MarkAllBackgroundsAsSeen(BackgroundKind::Raid);
  EXPECT_TRUE(row->newIcon.Get()->activeSelf()) << "another kind's seen backgrounds";
  model->MarkAllBackgroundsAsSeen(BackgroundKind::Player);
  EXPECT_FALSE(row->newIcon.Get()->activeSelf());
  GameObject::DestroyImmediate(parent);
}

TEST_F(ProfileBackgroundsPanelTest, ManyUnlockedBackgroundsScrollTheLastIntoTheWindow) {
  std::string doc = "ProfileBackgroundID,ProfileBackgroundType\n";
  for (int n = 1; n <= 12; ++n) doc += "P" + std::to_string(n) + ",Player\n";
  // The new document is parsed over the one from SetUp, and the save is loaded again so that the
  // state belongs to the twelve new rows.
  model->ParseProfileBackgroundInfo(InfoDocs::ParseInfoDoc("ProfileBackgroundInfo", doc));
  SaveDict<ISavableGlobal> newGame;
  model->LoadFromSaveDict(newGame);
  for (int n = 1; n <= 12; ++n) model->UnlockBackground("P" + std::to_string(n), false);
  OpenPicker(BackgroundKind::Player, "");
  // Twelve backgrounds and the default make 13 entries. At 1.1 a row they need 14.3 of height in a
  // window of 7.35, so the last one starts outside it.
  ASSERT_EQ(picker->listItems.size(), 13u);
  picker_scroll_test::ExpectLastReachedByScrolling(picker->listScroll.Get(),
                                                   picker->listItems.front().Get()->gameObject(),
                                                   picker->listItems.back().Get()->gameObject());
}

}  // namespace
