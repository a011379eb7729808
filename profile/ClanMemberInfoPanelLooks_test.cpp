// The profile panel's looks, through the real panel: the figure wears the record's looks (a
// missing or odd one is the default), the highest pet stands on the player tab only and not on
// an own profile before stage 9, and without the bottom bar the panel closes up over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "clan/battlefield/ClanMemberFigure.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "player/model/PlayerModelTestFixture.h"
#include "player/screens/StatsListItemScript.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/ClanMemberInfoPetLWF.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfilePanelTestFixture.h"
#include "ui/PageSwitcher.h"
#include "ui/PanelModel.h"

namespace {

using platform::GameObject;

// These tests open real panels through PanelFactory and read the result from the handles the panel
// exposes: the figure's looks, the pet object, the positions of the layout parts, the rows. The id
// decides the kind of profile, "ME" being the local player and any other id another player. State
// outside the panels matters too: the hooks in GameFacts and ProfileAccountHooks are set before a
// panel opens, because the panel consults them while it opens. The static panel stack is shared by
// all open profiles, so stack sizes are compared with a count taken at the start of the test.
class ProfileLooksTest : public profile_test::ProfilePanelFixture<player_test::PlayerFixture, GameFacts> {
 protected:
  // Fields not passed in keep the defaults of ClanMember. Both pictures are null and both flags
  // false, so no officer buttons are asked for, which the bottom bar test relies on.
  ClanMemberInfoPanel* Open(const std::string& id, const std::string& pet, platform::Json looks) {
    ClanMember member;
    member.playerID = id;
    member.highestPetID = pet;
    member.equipment = std::move(looks);
    return PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, false, false);
  }
};

TEST_F(ProfileLooksTest, TheFigureWearsTheRecordsLooksAndThePetShowsWhereItMay) {
  struct Case {
    const char* name;
    const char* id;
    int reached;
    const char* pet;
    bool petShown;
  };
  // Stages 8 and 9 sit on either side of the limit for the own pet. The other player's pet shows
  // with only 1 reached, so the limit does not apply there.
  const Case cases[] = {
      {"another player's pet", "OTHER", 1, "Pet3", true},
      {"another player without a pet", "OTHER", 1, "None", false},
      {"a pet the game does not know", "OTHER", 1, "Pet999", false},
      {"the own pet before stage 9", "ME", 8, "Pet3", false},
      {"the own pet from stage 9", "ME", 9, "Pet3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stage is copied into the callback, which stays in the shared GameFacts after this
    // iteration's `c` is gone. It answers the same number for every achievement id.
    GameFacts::Get().achievementProgress = [reached = c.reached](const std::string&) {
      return static_cast<double>(reached);
    };
    // One look is usable, and three fail in different ways: "Weapon" holds a path, "Suit" is a
    // number instead of a string, and "Aura" is left out. Each bad slot falls back alone, so "Hat"
    // keeps its value beside them.
    ClanMemberInfoPanel* panel =
        Open(c.id, c.pet, {{"Hat", "HatViking"}, {"Weapon", "../Weapon"}, {"Suit", 7}});
    ASSERT_NE(panel, nullptr);
    ClanMemberFigure* figure = panel->clanPlayer.Get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->Look("Hat"), "HatViking");
    EXPECT_EQ(figure->Look("Weapon"), "WeaponDefault") << "a look with a path in it is not taken";
    EXPECT_EQ(figure->Look("Suit"), "SuitDefault");
    EXPECT_EQ(figure->Look("Aura"), "AuraDefault");
    ClanMemberInfoPetLWF* pet = panel->petLwf.Get();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->gameObject()->activeSelf(), c.petShown);
    // Only a pet that is shown can tell the tabs apart. Going to the raid tab and back proves that
    // the switch hides it and also brings it out again.
    if (c.petShown) {
      EXPECT_EQ(pet->shownPet(), c.pet);
      panel->pageSwitcher.Get()->ActiveIndex(ClanMemberInfoPanel::RAID_TAB);
      EXPECT_FALSE(pet->gameObject()->activeSelf()) << "the raid tab has no pet";
      panel->pageSwitcher.Get()->ActiveIndex(ClanMemberInfoPanel::PLAYER_TAB);
      EXPECT_TRUE(pet->gameObject()->activeSelf());
    }
    panel->DestroyPanel();
  }
}

TEST_F(ProfileLooksTest, WithoutItsBottomBarThePanelClosesUpOverIt) {
  ClanMemberInfoPanel* own = Open("ME", "None", platform::Json::object());
  ClanMemberInfoPanel* other = Open("OTHER", "None", platform::Json::object());
  ASSERT_TRUE(own && other);
  EXPECT_TRUE(own->bottomBar.Get()->activeSelf()) << "the own profile keeps its progress bar";
  EXPECT_FALSE(other->bottomBar.Get()->activeSelf()) << "no officer buttons, no bar";
  // The own panel keeps its bar and so serves as the unshrunk measure. With a bar of 100 the other
  // panel's box is 100 lower, and its header and tabs sit 50 further down, because a box that
  // shrinks around its centre lowers its top edge by half the loss.
  const float h = own->bottomBarHeight;
  EXPECT_FLOAT_EQ(other->background.Get()->size.y, own->background.Get()->size.y - h);
  for (auto part : {&ClanMemberInfoPanel::header, &ClanMemberInfoPanel::tabbedSection}) {
    const float ownY = (own->*part).Get()->transform()->localPosition().y;
    EXPECT_FLOAT_EQ((other->*part).Get()->transform()->localPosition().y, ownY - h / 2);
  }
  // Laid out once: a second layout does not close it up further.
  other->ResizePanel();
  EXPECT_FLOAT_EQ(other->background.Get()->size.y, own->background.Get()->size.y - h);
}

TEST_F(ProfileLooksTest, OnlyTheOwnProfileAsksForAndFollowsTheServersValues) {
  int pulls = 0;
  // The event plays the server: the hook below connects the panel's handler to it, and Invoke then
  // delivers a record when the test chooses. Both hooks have to be in place before the panels
  // open, or the pull would not be counted and the handler not connected.
  platform::Event<const ClanMember&> serverValues;
  ProfileAccountHooks& account = ProfileAccountHooks::Get();
  account.pullOwnProfileServerValues = [&] { ++pulls; };
  account.connectOwnProfileServerValuesChanged = [&](ProfileAccountHooks::RecordHandler handler) {
    return serverValues.Connect(std::move(handler));
  };
  ClanMemberInfoPanel* own = Open("ME", "None", platform::Json::object());
  ClanMemberInfoPanel* other = Open("OTHER", "None", platform::Json::object());
  ASSERT_TRUE(own && other);
  EXPECT_EQ(pulls, 1) << "the own profile asks once; another player's record came filled";
  ClanMember fresh;
  fresh.playerID = "ME";
  fresh.artifactCount = 42;
  serverValues.Invoke(fresh);
  EXPECT_EQ(own->playerData.artifactCount, 42);
  // Row 1 is the second in the order of PlayerStats, the artifacts. The size is asserted first
  // because indexing a shorter vector would be undefined.
  ASSERT_GE(own->playerStatsList.size(), 2u);
  EXPECT_EQ(own->playerStatsList[1].Get()->Value(), "42") << "the artifacts row shows the new value";
  EXPECT_EQ(other->playerData.playerID, "OTHER") << "another player's profile keeps its record";
}

TEST_F(ProfileLooksTest, ClosingTheTopOfTwoStackedProfilesDressesTheOneBeneathAgain) {
  auto& stack = ClanMemberInfoPanel::clanMemberInfoPanelStack();
  // The stack is static and may already hold panels, so the sizes below are relative: with 1 at
  // the start, 3 are expected while both are open and 2 after the top one goes.
  const size_t before = stack.size();
  ClanMemberInfoPanel* beneath = Open("OTHER", "None", platform::Json::object());
  ClanMemberInfoPanel* top = Open("THIRD", "None", platform::Json::object());
  ASSERT_TRUE(beneath && top);
  ASSERT_EQ(stack.size(), before + 2);
  // The record is changed directly, without Refresh, so the figure still wears the old looks. The
  // new hat can then come only from the dressing that the closing of the top panel sets off.
  beneath->playerData.equipment = {{"Hat", "HatViking"}};
  beneath->playerData.highestPetID = "Pet3";
  EXPECT_EQ(beneath->clanPlayer.Get()->Look("Hat"), "HatDefault") << "not yet dressed again";
  // The checks that follow read the result at once, so the destruction, with its effect on the
  // panel beneath, has to happen inside this call.
  GameObject::DestroyImmediate(top->gameObject());
  EXPECT_EQ(beneath->clanPlayer.Get()->Look("Hat"), "HatViking");
  EXPECT_TRUE(beneath->petLwf.Get()->gameObject()->activeSelf());
  ASSERT_EQ(stack.size(), before + 1);
  EXPECT_EQ(stack.back().Get(), beneath);
  GameObject::DestroyImmediate(beneath->gameObject());
  EXPECT_EQ(stack.size(), before);
}

// The flag stands beside the id for a player of a known country and is not shown for one without
// a country, where it stood as an empty box.
TEST_F(ProfileLooksTest, TheFlagShowsOnlyForAPlayerWithACountry) {
  for (const char* country : {"SE", ""}) {
    SCOPED_TRACE(country);
    ClanMember member;
    member.playerID = "OTHER";
    member.countryCode = country;
    ClanMemberInfoPanel* panel = PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, false, false);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->flagSprite.Get(), nullptr);
    // For "" the first character is already the terminator, so the flag is expected to be hidden;
    // for "SE" it is 'S' and the flag is expected to show.
    EXPECT_EQ(panel->flagSprite->gameObject()->activeSelf(), *country != '\0');
    panel->DestroyPanel();
  }
}

}  // namespace
