// The leaderboard row: what each fill shows, the name's size by its length, the rank's shading,
// the own row's border only for a real code, another player's hostile name shown as typed, and
// a tap that asks the server for that player's profile.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clan/ClanMember.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "profile/AvatarDisplay.h"
#include "profile/LeaderboardInfo.h"
#include "profile/PlayerNameDisplay.h"
#include "profile/PlayerValueLeaderboardRow.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileBackgroundController.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTestSupport.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

namespace {

using Json = platform::Json;
using platform::GameObject;

// Gives a test one row under a holder object, with the own code, the tap sound and the server
// transport replaced by ones the test can change or read. hooks_ is constructed before SetUp runs,
// so its snapshot holds the slots as they were before the replacements.
class PlayerValueLeaderboardRowTest : public testing::Test {
 protected:
  void SetUp() override {
    // Reads ownCode at the time of the call, so a test can change whose row counts as its own
    // between two fills without installing the hook again.
    ProfileAccountHooks::Get().supportCode = [this] { return ownCode; };
    UiAudio::Get().playSound = [this](const std::string& sound, const std::string&, float) {
      sounds.push_back(sound);
    };
    // The transport goes in before Init, so requests from then on land in transport->requests,
    // where a test can look at them.
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    holder_ = GameObject::Create("Holder");
    row = PlayerValueLeaderboardRow::Build(holder_, 6.0f);
    engine_.Step();
  }
  void TearDown() override {
    // The objects go before the hooks are restored, so the replacements still answer during
    // destruction. The replacements capture this fixture, so they must not stay installed after
    // it.
    GameObject::DestroyImmediate(holder_);
    // Only the tap test creates a controller. Its own slots are outside the snapshot in hooks_,
    // and the controller gives them up in OnDestroy.
    if (controller_) GameObject::DestroyImmediate(controller_->gameObject());
    hooks_.Restore();
  }
  // A label that is gone reads as empty text, so the test fails on a comparison instead of a null
  // pointer.
  static std::string Text(const platform::Handle<RichTextLabel>& label) {
    return label.Get() ? label.Get()->GetText() : std::string();
  }
  bool BorderShown() const { return row->currentPlayerBorder.Get()->activeSelf(); }

  testing_support::HeadlessEngine engine_;
  server_test::ClientStateGuard client_;
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  std::string ownCode = "ME01";
  std::vector<std::string> sounds;
  PlayerValueLeaderboardRow* row = nullptr;
  ProfileBackgroundController* controller_ = nullptr;

 private:
  GameObject* holder_ = nullptr;
  testing_support::HookSnapshot<ProfileAccountHooks, UiAudio> hooks_;
};

TEST_F(PlayerValueLeaderboardRowTest, AnEndgameRowShowsRankStageAndTheOwnBorderOnlyForItsCode) {
  struct Case {
    const char* what;
    std::string own;
    Json dict;
    std::string rank, value;
    bool border;
  };
  // The last case has no player code and the own code is empty too: the two are equal, yet no
  // border may show. It also has no rank, and the row then shows 1.
  const Case cases[] = {
      {"another player", "ME01",
       {{"player_code", "P2"}, {"name", "Ann"}, {"rank", 3}, {"stage", 1200}}, "3", "1200", false},
      {"the own row", "ME01", {{"player_code", "ME01"}, {"rank", 1}, {"stage", 5}}, "1", "5", true},
      {"no code while the own one is empty", "", {{"stage", 5}}, "1", "5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ownCode = c.own;
    row->InitEndgameLeaderboardListItem(PlayerLeaderboardInfo(c.dict));
    EXPECT_EQ(Text(row->position), c.rank);
    EXPECT_EQ(Text(row->valueText), c.value);
    EXPECT_EQ(BorderShown(), c.border);
  }
}

// A row shows the avatar its record names, and the first avatar for a player whose record names
// none or one unknown, as the other player lists do; never a stand-in box of the widget's own.
TEST_F(PlayerValueLeaderboardRowTest, ARowWithoutAnAvatarShowsTheFirstOne) {
  // Reduces a sprite to its name and colour as text, so two portraits can be compared with one
  // string.
  auto look = [](const platform::Sprite* sprite) {
    return sprite->spriteName() + " " + std::to_string(sprite->color.r) + " " +
           std::to_string(sprite->color.g) + " " + std::to_string(sprite->color.b);
  };
  // Builds a separate avatar widget for the id and takes its look as the expected value, so the
  // test does not depend on sprite names. The text is copied out before the probe is destroyed.
  auto shown = [&](AvatarID id) {
    GameObject* probe = GameObject::Create("Probe");
    AvatarDisplay* display = AvatarDisplay::Build(probe, 0.3f, 0);
    display->Init(id, AvatarFrameId::None);
    const std::string text = look(display->avatarIcon.Get());
    GameObject::DestroyImmediate(probe);
    return text;
  };
  // If both avatars looked alike, the cases below would pass whichever one the row showed, so the
  // test stops here in that event.
  ASSERT_NE(shown(AvatarID::Avatar3), shown(AvatarID::Avatar1));
  struct Case {
    const char* what;
    Json dict;
    AvatarID expected;
  };
  const Case cases[] = {
      {"its own avatar", {{"name", "Ann"}, {"current_avatar", "Avatar3"}}, AvatarID::Avatar3},
      {"none named", {{"name", "Bo"}}, AvatarID::Avatar1},
      {"an unknown one", {{"name", "Cy"}, {"current_avatar", "NoSuchAvatar"}}, AvatarID::Avatar1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    row->InitEndgameLeaderboardListItem(PlayerLeaderboardInfo(c.dict));
    EXPECT_EQ(look(row->avatarDisplay.Get()->avatarIcon.Get()), shown(c.expected));
  }
}

TEST_F(PlayerValueLeaderboardRowTest, TheNameSizeFollowsItsLengthAndAHostileNameShowsAsTyped) {
  struct Case {
    int characters;
    float size;
  };
  // The lengths sit on both sides of the steps: up to 10 characters give 38, 11 to 13 give 31, 14
  // gives 29, and 15 or more give 21.
  for (const Case& c : {Case{10, 38}, Case{11, 31}, Case{13, 31}, Case{14, 29}, Case{15, 21},
                        Case{40, 21}}) {
    SCOPED_TRACE(c.characters);
    EXPECT_EQ(PlayerValueLeaderboardRow::NameFontSize(c.characters), c.size);
  }
  // Markup in a name is counted and shown as the characters it is, not read as tags.
  const std::string hostile = "<b>x</b>";
  row->InitEndgameLeaderboardListItem(PlayerLeaderboardInfo(Json{{"name", hostile}}));
  EXPECT_EQ(Text(row->nameDisplay.Get()->playerNameText), platform::RichText::Escape(hostile));
  // A short name is as large as the row's rank and value, not larger.
  EXPECT_FLOAT_EQ(row->nameText.Get()->label()->fontSize, row->valueText.Get()->label()->fontSize);
}

TEST_F(PlayerValueLeaderboardRowTest, RanksOneApartAreShadedApartAndAScoreShowsItsWholePart) {
  ClanMember member;
  member.playerID = "P3";
  member.playerName = "Cy";
  // The fraction is cut off, not rounded: 12.9 shows as 12, where rounding would give 13.
  member.score = 12.9;
  row->InitClanPrestigeLeaderboardListItem(member, 1);
  EXPECT_EQ(Text(row->valueText), "12");
  // Ranks 1, 2 and 3 are filled into the same row in turn, so the shade has to be set again on a
  // refill: 1 and 3 must match and 2 must differ. The red channel alone is compared.
  const platform::Color odd = row->backgroundColor1.front().Get()->GetColor();
  row->InitClanPrestigeLeaderboardListItem(member, 2);
  const platform::Color even = row->backgroundColor1.front().Get()->GetColor();
  row->InitClanPrestigeLeaderboardListItem(member, 3);
  const platform::Color oddAgain = row->backgroundColor1.front().Get()->GetColor();
  EXPECT_NE(odd.r, even.r);
  EXPECT_EQ(odd.r, oddAgain.r);
  // Far beyond what an integer type can hold, where a plain conversion would be undefined in C++;
  // the row has to show 0 instead.
  member.score = 1e300;
  row->InitClanPrestigeLeaderboardListItem(member, 1);
  EXPECT_EQ(Text(row->valueText), "0") << "a score past the whole numbers shows nothing wrong";
}

// A challenge lifetime row: the position given is its rank and the lifetime points its value,
// whatever rank and score the record carries.
TEST_F(PlayerValueLeaderboardRowTest, AChallengeLifetimeRowShowsThePointsReceivedAtItsPosition) {
  struct Case {
    const char* what;
    Json dict;
    int position;
    std::string value;
    bool border;
  };
  // The first record carries rank 40 and score 9, yet the row must show 2 and 1234. The last has a
  // score of 55 but no lifetime points, and must show 0 rather than fall back to the score.
  const Case cases[] = {
      {"another player", {{"player_code", "P2"}, {"rank", 40}, {"score", 9}, {"total_challenge_points_received", 1234}},
       2, "1234", false},
      {"the own row", {{"player_code", "ME01"}, {"total_challenge_points_received", 7}}, 1, "7", true},
      {"no points sent", {{"player_code", "P3"}, {"score", 55}}, 3, "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClanMember member;
    member.SetMemberData(c.dict);
    row->InitChallengeTournamentCurrencyListItem(member, c.position);
    EXPECT_EQ(Text(row->position), std::to_string(c.position));
    EXPECT_EQ(Text(row->valueText), c.value);
    EXPECT_EQ(BorderShown(), c.border);
  }
}

TEST_F(PlayerValueLeaderboardRowTest, ATapAsksForThatPlayersProfile) {
  testing_support::TouchScreen screen(engine_);
  // Its constructor fills the slots through which other screens open a profile. It is kept in the
  // fixture so that TearDown destroys it.
  controller_ = GameObject::Create("ProfileBackgroundController")
                    ->AddComponent<ProfileBackgroundController>();
  // P7 is not the own code ME01, so the profile has to come from the server and not from the local
  // record.
  row->InitEndgameLeaderboardListItem(PlayerLeaderboardInfo(Json{{"player_code", "P7"}}));
  EXPECT_PRESS(engine_, row->playerInfoButton.Get());
  EXPECT_EQ(sounds, std::vector<std::string>{"TapButton1"});
  ASSERT_FALSE(transport->requests.empty());
  // The latest request is the one examined, so earlier ones do not matter. A request without a
  // body is searched as empty text and fails the check.
  EXPECT_NE(transport->requests.back().url.find("/player/info"), std::string::npos);
  EXPECT_NE(transport->requests.back().body.value_or("").find("\"player_code\":\"P7\""), std::string::npos);
}

}  // namespace
