// The looks on both backends: avatars, frames, titles and backgrounds change only to what the
// server's record owns (by rule or grant), the sync reports what it holds, another player's
// info is the public record only, and a report counts once.
#include <gtest/gtest.h>

#include <string>

#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;

// Keeps the two names of a player apart: the id goes into the player's own requests and the store
// calls, while the code is what others send to look the player up or report them. The client
// pointer is empty until Make fills it, so the fixture can hold these as plain members before the
// server is up.
struct CosmeticsPlayer {
  std::unique_ptr<ProtocolTestClient> client;
  std::string id;
  std::string code;
};

class CosmeticsServerTest : public BackendTestFixture {
 protected:
  // The base set-up comes first because Make needs a running server to register the players on.
  void SetUp() override {
    ServerTestFixture::SetUp();
    // The rows come in pairs around an ownership rule: Stage 1 lies within Ann's reach and Stage
    // 500 beyond it, Pet1 gets experience and Pet2 none. The two Contest rows are had by grant
    // alone, and being two they let a test see a count above 1.
    WriteDocument("AvatarInfo.csv",
                  "AvatarID,AvatarUnlockType,UnlockValue,IncrementBgColor,CollectionName,"
                  "HasAchievement,IncrementFromReward\n"
                  "Avatar1,Auto,,,Starter,false,false\n"
                  "Avatar2,Stage,1,,Starter,true,false\n"
                  "Avatar3,Stage,500,,Starter,true,false\n"
                  "Avatar4,PetLevel,\"Pet1,1\",,Pets,true,false\n"
                  "Avatar5,PetLevel,\"Pet2,1\",,Pets,true,false\n"
                  "AvatarTrophy,Contest,,#E0A030FF,None,false,true\n"
                  "AvatarRibbon,Contest,,#E0A030FF,None,false,true\n");
    WriteDocument("AvatarFrameInfo.csv",
                  "AvatarFrameID,UnlockType,UnlockValue\nFrameAbyss1,DungeonQuest,1\n"
                  "FrameAbyss2,DungeonQuest,1\n");
    // Both titles name Stage 1, the same rule that gives Ann Avatar2, yet title 1 is expected to
    // be refused until it is granted. Titles follow grants, not the unlock columns.
    WriteDocument("PlayerTitleInfo.csv",
                  "TitleID,TitleString,TextColor,TitleUnlockType,UnlockValue,"
                  "ShowUnlockDescriptionWhenUnowned\n1,PLAYER_TITLE_1,#FFFFFF,Stage,1,true\n"
                  "2,PLAYER_TITLE_2,#FFFFFF,Stage,1,true\n");
    WriteDocument("ProfileBackgroundInfo.csv",
                  "ProfileBackgroundID,ProfileBackgroundType\nP1,Player\nP2,Player\nR1,Raid\n");
    ann_ = Make("Ann");
    bo_ = Make("Bo");
  }

  // Registration has to come first, since the name, the lookup and the code all hang on the id it
  // returns.
  CosmeticsPlayer Make(const std::string& name) {
    CosmeticsPlayer p;
    p.client = std::make_unique<ProtocolTestClient>(Client());
    p.id = Register(*p.client);
    server_->Players().SetDisplayName(p.id, name);
    p.code = server_->Players().FindById(p.id)->playerCode;
    return p;
  }

  // The extra fields are written last, so a test that passes ad_id or player_id replaces the
  // player's own value.
  ProtocolReply Post(CosmeticsPlayer& p, const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", p.client->adId}, {"player_id", p.id}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return p.client->Post(path, body);
  }

  bool Grant(const std::string& playerId, const char* kind, const char* id) {
    return server_->Players().GrantCosmetic(playerId, kind, id, ++grants_);
  }

  CosmeticsPlayer ann_, bo_;
  // Raised before use, so the first grant of a test passes 1 and the next 2. GoogleTest builds a
  // new fixture for each test, which starts the numbers over.
  int64_t grants_ = 0;
};

SKYREND_TEST_ON_BOTH_BACKENDS(CosmeticsServerTest);

// The cases run in order on one player and build on each other. Once Avatar4 is accepted, the
// refusals after it must all leave Avatar4 in place.
TEST_P(CosmeticsServerTest, OnlyOwnedLooksAreTakenAndARefusalChangesNothing) {
  // Ann has reached stage 1 and fed her first pet; the rest is granted or not hers.
  Post(ann_, "/player/sync");
  // Pet1 gets 500 experience and Pet2 is left out, which is the whole difference between the
  // accepted Avatar4 and the refused Avatar5. The change does not depend on what the pets have
  // now, so the callback ignores its arguments.
  ASSERT_TRUE(server_->Players().ChangePets(ann_.id, [](const PlayerStore::PetRecord&,
                                                          const std::map<std::string, double>&) {
    PlayerStore::PetChange change;
    change.xpDeltas["Pet1"] = 500;
    return std::optional<PlayerStore::PetChange>(change);
  }));
  struct Case {
    const char* what;
    const char* path;
    Json body;
    int status;
  };
  // The mixed request, an owned avatar with an unowned frame, is refused as a whole. Ann wears
  // Avatar4 by then, so a server that stored the avatar before checking the frame would show
  // Avatar1 and fail the comparison.
  const Case cases[] = {
      {"the starting avatar", "/player/change_avatar", {{"avatar", "Avatar1"}}, 200},
      {"a stage avatar within the believed stage", "/player/change_avatar", {{"avatar", "Avatar2"}}, 200},
      {"a stage avatar beyond it", "/player/change_avatar", {{"avatar", "Avatar3"}}, 403},
      {"a pet avatar of a levelled pet", "/player/change_avatar", {{"avatar", "Avatar4"}}, 200},
      {"a pet avatar of a pet without levels", "/player/change_avatar", {{"avatar", "Avatar5"}}, 403},
      {"an avatar only rewards give", "/player/change_avatar", {{"avatar", "AvatarTrophy"}}, 403},
      {"an avatar the documents do not know", "/player/change_avatar", {{"avatar", "Avatar999"}}, 403},
      {"no frame", "/player/change_avatar", {{"avatar_frame", ""}}, 200},
      {"a frame not granted", "/player/change_avatar", {{"avatar_frame", "FrameAbyss1"}}, 403},
      {"an owned avatar with an unowned frame", "/player/change_avatar",
       {{"avatar", "Avatar1"}, {"avatar_frame", "FrameAbyss1"}}, 403},
      {"a title not granted", "/player/change_title", {{"title_id", 1}}, 406},
      {"no title", "/player/change_title", {{"title_id", 0}}, 200},
      {"a background not granted", "/player/change_background",
       {{"player_background_id", "P1"}, {"raid_background_id", ""}}, 403},
      {"a raid background in the player slot", "/player/change_background",
       {{"player_background_id", "R1"}, {"raid_background_id", ""}}, 403},
      {"the defaults", "/player/change_background",
       {{"player_background_id", ""}, {"raid_background_id", ""}}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read again for each case, because an accepted case moves the state the next refusal is
    // compared with.
    const PlayerStore::LooksRecord before = server_->Players().Looks(ann_.id);
    ProtocolReply reply = Post(ann_, c.path, c.body);
    // A refusal the client must read travels in a 2xx body; its code is the error's.
    const bool inBody = reply.body.is_object() && reply.body.contains("_error");
    // A refusal in the body is judged by its http_code, so a refused title counts as 406 although
    // the reply itself is a 2xx. An error without a code reads as 0, which matches no case.
    EXPECT_EQ(inBody ? reply.body["_error"].value("http_code", 0) : reply.status, c.status)
        << reply.body.dump();
    if (c.status != 200) {
      const PlayerStore::LooksRecord after = server_->Players().Looks(ann_.id);
      EXPECT_EQ(after.avatar, before.avatar);
      EXPECT_EQ(after.frame, before.frame);
      EXPECT_EQ(after.title, before.title);
      EXPECT_EQ(after.playerBackground, before.playerBackground);
    }
  }
  // The refused title tells what the server holds.
  ProtocolReply refused = Post(ann_, "/player/change_title", {{"title_id", 2}});
  // Ann has no title granted, so the list is empty, and the worn title is 0 from the accepted "no
  // title" case.
  EXPECT_EQ(refused.body["_error"]["extra"]["titles"], Json::array());
  EXPECT_EQ(refused.body["_error"]["extra"]["title_id"], 0);
}

TEST_P(CosmeticsServerTest, GrantedLooksAreTakenAndTheSyncReportsThem) {
  // The first entry spells out std::pair to fix the element type; the bare braces after it convert
  // to that type. Title ids are granted as text, "2", while requests and replies carry the number
  // 2.
  for (auto [kind, id] : {std::pair{"avatar", "AvatarTrophy"}, {"avatar", "AvatarRibbon"},
                          {"frame", "FrameAbyss2"}, {"title", "2"}, {"background", "P2"},
                          {"background", "R1"}}) {
    ASSERT_TRUE(Grant(ann_.id, kind, id)) << kind << " " << id;
  }
  ProtocolReply avatar =
      Post(ann_, "/player/change_avatar", {{"avatar", "AvatarTrophy"}, {"avatar_frame", "FrameAbyss2"}});
  ASSERT_EQ(avatar.status, 200) << avatar.body.dump();
  EXPECT_EQ(avatar.body["avatar_achievement"], 2) << "two owned avatars of its kind";
  EXPECT_EQ(Post(ann_, "/player/change_title", {{"title_id", 2}}).body["title_id"], 2);
  EXPECT_EQ(Post(ann_, "/player/change_background",
                 {{"player_background_id", "P2"}, {"raid_background_id", "R1"}})
                .status,
            200);
  ProtocolReply counts = Post(ann_, "/player/list_unlock_type_achievements");
  // Contest counts the two granted avatars. Auto counts Avatar1, which Ann owns by rule without a
  // grant.
  EXPECT_EQ(counts.body["Contest"], 2);
  EXPECT_EQ(counts.body["Auto"], 1);

  ProtocolReply sync = Post(ann_, "/player/sync");
  ASSERT_EQ(sync.status, 200);
  EXPECT_EQ(sync.body["current_avatar"], "AvatarTrophy");
  EXPECT_EQ(sync.body["current_avatar_achievement"], 2);
  // Only granted avatars are listed, so Avatar1 is absent. Array equality also checks the order,
  // which is that of the grants: Trophy comes before Ribbon, not by name.
  EXPECT_EQ(sync.body["extra_player_avatars"], Json::array({"AvatarTrophy", "AvatarRibbon"}));
  // Frames and backgrounds are lists of one-key dictionaries, whereas titles are a list of bare
  // numbers.
  EXPECT_EQ(sync.body["unlocked_frames"], Json::array({Json{{"avatar_frame_id", "FrameAbyss2"}}}));
  EXPECT_EQ(sync.body["avatar_frame_id"], "FrameAbyss2");
  EXPECT_EQ(sync.body["titles"], Json::array({2}));
  EXPECT_EQ(sync.body["current_title"], 2);
  EXPECT_EQ(sync.body["unlocked_backgrounds"],
            Json::array({Json{{"background_id", "P2"}}, Json{{"background_id", "R1"}}}));
  EXPECT_EQ(sync.body["player_background_id"], "P2");
  EXPECT_EQ(sync.body["raid_background_id"], "R1");
}

TEST_P(CosmeticsServerTest, AnotherPlayersInfoIsTheirPublicRecordOnly) {
  // The title is granted and worn first so that the info shows a choice Bo made, not a default
  // that would look the same for anyone.
  ASSERT_TRUE(Grant(bo_.id, "title", "1"));
  ASSERT_EQ(Post(bo_, "/player/change_title", {{"title_id", 1}}).status, 200);
  ProtocolReply info = Post(ann_, "/player/info", {{"player_code", bo_.code}});
  ASSERT_EQ(info.status, 200) << info.body.dump();
  EXPECT_EQ(info.body["name"], "Bo");
  EXPECT_EQ(info.body["current_title"], 1);
  EXPECT_EQ(info.body["current_avatar"], "Avatar1");
  const std::string text = info.body.dump();
  // This looks at the top-level keys only. The searches through the whole text below also catch a
  // private value that is nested or sits under another key.
  for (const char* secret : {"auth_token", "token", "password", "ad_id", "player_id", "email"}) {
    EXPECT_FALSE(info.body.contains(secret)) << secret;
  }
  EXPECT_EQ(text.find(bo_.id), std::string::npos) << "the private id";
  EXPECT_EQ(text.find(bo_.client->adId), std::string::npos) << "the ad id";
  EXPECT_EQ(Post(ann_, "/player/info", {{"player_code", "NOBODY"}}).status, 404);
}

TEST_P(CosmeticsServerTest, APlayerIsReportedOncePerReporter) {
  EXPECT_EQ(Post(ann_, "/player/report_cheater", {{"cheater_id", bo_.code}}).status, 200);
  EXPECT_EQ(Post(ann_, "/player/report_cheater", {{"cheater_id", bo_.code}}).status, 409);
  EXPECT_EQ(Post(bo_, "/player/report_cheater", {{"cheater_id", ann_.code}}).status, 200);
  EXPECT_EQ(Post(ann_, "/player/report_cheater", {{"cheater_id", ann_.code}}).status, 400)
      << "not oneself";
  EXPECT_EQ(Post(ann_, "/player/report_cheater", {{"cheater_id", "NOBODY"}}).status, 404);
  // Of the five requests only Ann on Bo and Bo on Ann leave a row; the repeat, the self-report and
  // the unknown code add none. The pair has a direction, so a report back is no duplicate.
  EXPECT_EQ(CountInDatabase("SELECT COUNT(*) FROM cheater_reports WHERE reporter_id <> ?1", ""), 2);
}

}  // namespace

namespace {

// The drawn backgrounds are served as PNGs by their plain file name, and nothing else is.
TEST_P(CosmeticsServerTest, BackgroundPicturesAreServedByPlainNameOnly) {
  struct Case {
    const char* what;
    std::string path;
    int status;
  };
  // The %2F in the third path is an encoded slash, so the name reads as ../../identity-key once
  // decoded. It gets the same 404 as a picture that does not exist.
  const Case cases[] = {
      {"a drawn background", "/profile_backgrounds/PlayerBackgroundP1.png", 200},
      {"a name nothing drew", "/profile_backgrounds/PlayerBackgroundP999.png", 404},
      {"a path out of the folder", "/profile_backgrounds/..%2F..%2Fidentity-key", 404},
      {"another kind of file", "/profile_backgrounds/PlayerBackgroundP1.json", 404},
      {"a name with a dot in it", "/profile_backgrounds/a.b.png", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto reply = ann_.client->Raw().Get(c.path);
    // Stops the test when no reply came at all, since the lines below dereference it.
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    if (c.status == 200) {
      // Compares the first eight bytes with the PNG signature, so an error text sent with status
      // 200 would not pass as a picture.
      EXPECT_EQ(reply->body.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);
      EXPECT_EQ(reply->get_header_value("Content-Type"), "image/png");
    }
  }
}

}  // namespace
