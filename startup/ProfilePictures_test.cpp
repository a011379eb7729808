// Pictures of the profile for a person to look at: with SKYREND_PANEL_PICTURES set to a folder
// (and a display, e.g. under xvfb-run), the real play scene is drawn with the own profile open
// and with another player's profile (a listed country's flag, other looks), into
// <folder>/profile-<name>.png. Without the variable the tests are skipped.
#include <gtest/gtest.h>

#include <string>

#include "clan/ClanMember.h"
#include "platform/net/Json.h"
#include "profile/ClanMemberInfoPanel.h"
#include "startup/PicturesTestSupport.h"
#include "startup/account/AccountModel.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

class ProfilePicturesTest : public startup_test::PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    if (!Started()) return;
    AccountModel::instance()->supportCode("ME0001");
    AccountModel::instance()->displayName = "Skyrider";
    AccountModel::instance()->countryCode = "SE";
    engine.Step(10, 1.0 / 60);
  }
  void Picture(const std::string& name) {
    // Past the panel's opening, with the figure's movie under way.
    engine.Step(60, 1.0 / 60);
    PicturesTest::Picture("profile-" + name);
  }
};

TEST_F(ProfilePicturesTest, TheOwnProfile) {
  ClanMember own;
  own.playerID = "ME0001";
  ASSERT_NE(PanelFactory::CreateMemberInfoPanel(own, nullptr, nullptr, false, false), nullptr);
  Picture("own");
}

TEST_F(ProfilePicturesTest, AnotherPlayersProfile) {
  ClanMember other;
  other.playerID = "OTHER1";
  other.playerName = "Brave Bear";
  other.countryCode = "TR";
  other.avatarID = "Avatar2";
  other.equipment = Json{{"Hat", "Hat_Alien"}, {"Weapon", "Weapon_Bat"}, {"Suit", "Suit_ArmorRed"}};
  ASSERT_NE(PanelFactory::CreateMemberInfoPanel(other, nullptr, nullptr, false, false), nullptr);
  Picture("other");
}

}  // namespace
