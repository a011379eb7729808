// The cosmetic models: the avatar rules per unlock type, reward increments, collections, the
// save round trips of avatars, frames, titles and backgrounds, the server syncs (an unowned
// current title, challenge-mode looks) and the change replies, where only a success applies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "pets/PetModel.h"
#include "player/model/PlayerModelTestFixture.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarModel.h"
#include "profile/LeaderboardInfo.h"
#include "profile/PlayerTitleModel.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileBackgroundModel.h"
#include "rewards/RewardHooks.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/TournamentModel.h"

namespace {

using Json = platform::Json;
using platform::GameObject;

// The order of the rows is part of the test data. Neighbours form collections, so moving a row can
// change the links, and the order of ids is checked at both ends. Avatar3 has a stage that is no
// number, Avatar5 to Avatar7 have pet values that cannot be met, Avatar11 has blanks around its
// number, and NotAnAvatar is an id the game does not know.
constexpr const char* kAvatars =
    "AvatarID,AvatarUnlockType,UnlockValue,IncrementBgColor,CollectionName,HasAchievement,"
    "IncrementFromReward\n"
    "Avatar1,Auto,,,Starter,false,false\n"
    "Avatar2,Stage,100,,Starter,true,false\n"
    "Avatar3,Stage,abc,,Starter,true,false\n"
    "Avatar4,PetLevel,\"Pet1,5\",,Pets,true,false\n"
    "Avatar5,PetLevel,Pet1,,Pets,true,false\n"
    "Avatar6,PetLevel,\"Pet1,5,6\",,None,true,false\n"
    "Avatar7,PetLevel,\"Dog,5\",,Starter,true,false\n"
    "Avatar8,Crate,,,None,false,false\n"
    "Avatar9,EquipmentSet,Pirate,,None,false,false\n"
    "Avatar11,Stage, 75 ,,None,true,false\n"
    "AvatarTrophy,Contest,,#E0A030FF,None,false,true\n"
    "AvatarRibbon,Contest,,#E0A030FF,None,false,false\n"
    "AvatarVIP,VIP,,,Pets,false,true\n"
    "NotAnAvatar,Auto,,,Starter,false,false\n"
    "Avatar10,Twitch,,,Pets,false,false\n";

// The fixture runs the models against a transport that holds requests until a test answers them.
// The account hooks write what the models report into editedTitles and editedCounts, and read
// supportCode and maxStage from the fixture, so a test steers the models by setting those fields.
class ProfileModelsTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    ProfileAccountHooks& account = ProfileAccountHooks::Get();
    account.editPlayerTitle = [this](int title) { editedTitles.push_back(title); };
    account.editPlayerAvatarIncrementCount = [this](int n) { editedCounts.push_back(n); };
    account.supportCode = [this] { return supportCode; };
    // The hook reads the member at the time of the call, so changing maxStage is enough to move
    // the player on. The stage name it is asked for is ignored.
    GameFacts::Get().achievementProgress = [this](const std::string&) { return maxStage; };
    ChallengeTournamentModel::IsInChallengeMode = false;
    avatars = GameObject::Create("AvatarModel")->AddComponent<AvatarModel>();
    // The document comes before the save, since the saved flags are matched against the avatars it
    // defines.
    avatars->ParseAvatarInfoDoc(InfoDocs::ParseInfoDoc("AvatarInfo", kAvatars));
    SaveDict<ISavableGlobal> newGame;
    avatars->LoadFromSaveDict(newGame);
  }
  // The models go first and the hooks are put back after them, because the hooks refer to this
  // fixture and a model may still call one while it is destroyed.
  void TearDown() override {
    for (platform::Component* c : made_) {
      if (c) GameObject::DestroyImmediate(c->gameObject());
    }
    if (avatars) GameObject::DestroyImmediate(avatars->gameObject());
    ChallengeTournamentModel::IsInChallengeMode = false;
    guard_.reset();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }

  // A model made here is destroyed in TearDown through the raw pointer kept in made_, so a test
  // must not destroy it itself.
  template <typename T>
  T* Make(const char* name) {
    T* model = GameObject::Create(name)->AddComponent<T>();
    made_.push_back(model);
    return model;
  }
  // Five rows give three titles: row 4 has a colour that cannot be read and row 5 has no unlock
  // value. Row 2 writes its flag in capitals to check that FALSE is read as false. Each call makes
  // a further model, which lets a test load a save into a second one.
  PlayerTitleModel* Titles() {
    PlayerTitleModel* titles = Make<PlayerTitleModel>("Titles");
    titles->ParseInfoDoc(InfoDocs::ParseInfoDoc(
        "PlayerTitleInfo",
        "TitleID,TitleString,TextColor,TitleUnlockType,UnlockValue,"
        "ShowUnlockDescriptionWhenUnowned\n"
        "1,T1,#FF0000,Stage,1,true\n2,T2,#00FF00,Stage,1,FALSE\n3,T3,#0000FF,Stage,1,true\n"
        "4,T4,notacolour,Stage,1,true\n5,T5,#FFFFFF,Stage,,true\n"));
    return titles;
  }
  // The reply the transport gives next, as the server writes a refusal: the error object in a
  // 2xx body, where the client reads its "extra".
  static ServerHttpResponse Refusal(int status, Json extra = Json::object()) {
    return {200, "OK",
            Json{{"_error", {{"http_code", status}, {"message", "no"}, {"extra", extra}}}}.dump()};
  }
  static ServerHttpResponse Ok(Json body) { return {200, "OK", body.dump()}; }
  // Every waiting request gets the same reply, and the engine step after it lets the reply reach
  // the model before the test goes on.
  void Deliver(const ServerHttpResponse& reply) {
    transport->AnswerAll(reply);
    engine_.Step();
  }
  // With no request the path is empty, so a search in it fails the expectation instead of reading
  // the last element of an empty list.
  std::string LastPath() const {
    return transport->requests.empty() ? std::string() : transport->requests.back().url;
  }

  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  AvatarModel* avatars = nullptr;
  double maxStage = 1;
  std::string supportCode;
  std::vector<int> editedTitles;
  std::vector<int> editedCounts;

 private:
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  testing_support::HookSnapshot<ProfileAccountHooks, GameFacts> hooks_;
  std::vector<platform::Component*> made_;
};

// ---- avatars ----

TEST_F(ProfileModelsTest, ANewGameHasOnlyTheStartingAvatarsAndTheDocumentOrder) {
  // Avatar1 is the one row with the Auto type and a known id, so it is both the single unlocked
  // avatar and the current one.
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar1);
  EXPECT_EQ(avatars->GetAllUnlockedAvatarIDsList(), std::vector<AvatarID>{AvatarID::Avatar1});
  EXPECT_EQ(avatars->GetNumberOfNewAvatars(), 0);
  EXPECT_EQ(avatars->GetAllAvatarIDs().front(), AvatarID::Avatar1);
  EXPECT_EQ(avatars->GetAllAvatarIDs().back(), AvatarID::Avatar10) << "an unknown id is skipped";
  // AvatarDungeon1 is a valid id without a row in the document; the lookup answers null for it.
  EXPECT_EQ(avatars->GetAvatarInfo(AvatarID::AvatarDungeon1), nullptr);
}

TEST_F(ProfileModelsTest, UnlockRulesPerType) {
  PetModel* pets = Make<PetModel>("Pets");
  SaveDict<ISavableGlobal> petGame;
  pets->LoadFromSaveDict(petGame);
  // The pet gets the experience of exactly five levels, which is what the value "Pet1,5" of
  // Avatar4 asks for.
  if (PetInfo* pet = pets->GetPetInfo(PetID::Pet1)) pet->TotalXp = 5 * PetInfo::XpPerLevel();
  struct Case {
    const char* what;
    std::function<void()> run;
    AvatarID avatar;
    bool unlocked;
  };
  // The cases run in order on one model, and an unlock is not taken back. A case that expects a
  // locked avatar must therefore stand before the one that unlocks it: 74 before 75 for Avatar11,
  // 99 before 100 for Avatar2. The stage of 1e9 is beyond the numeric values in the document, so
  // Avatar3 stays locked because its value cannot be read and not because it is too high.
  const Case cases[] = {
      {"a stage below a value written with blanks around it",
       [&] { maxStage = 74; avatars->UnlockStageUnlockedAvatars(true); }, AvatarID::Avatar11, false},
      {"that value reached", [&] { maxStage = 75; avatars->UnlockStageUnlockedAvatars(true); },
       AvatarID::Avatar11, true},
      {"a stage below the value", [&] { maxStage = 99; avatars->UnlockStageUnlockedAvatars(true); },
       AvatarID::Avatar2, false},
      {"the stage reached", [&] { maxStage = 100; avatars->UnlockStageUnlockedAvatars(true); },
       AvatarID::Avatar2, true},
      {"a stage value that is no number is never reached",
       [&] { maxStage = 1e9; avatars->UnlockStageUnlockedAvatars(true); }, AvatarID::Avatar3, false},
      {"the pet's level", [&] { avatars->UpdatePetLevelAvatarInfos(true); }, AvatarID::Avatar4, true},
      {"a pet value without a comma", [&] { avatars->UpdatePetLevelAvatarInfos(true); },
       AvatarID::Avatar5, false},
      {"a pet value with two commas", [&] { avatars->UpdatePetLevelAvatarInfos(true); },
       AvatarID::Avatar6, false},
      {"an unknown pet", [&] { avatars->UpdatePetLevelAvatarInfos(true); }, AvatarID::Avatar7, false},
      {"the crate perk", [&] { avatars->UnlockCrateAvatars(true); }, AvatarID::Avatar8, true},
      {"another set", [&] { avatars->UnlockEquipmentUnlockedAvatars("Samurai", true); },
       AvatarID::Avatar9, false},
      {"its set", [&] { avatars->UnlockEquipmentUnlockedAvatars("Pirate", true); },
       AvatarID::Avatar9, true},
      {"a reward type no rule unlocks",
       [&] {
         // Avatar10 has an unlock type that neither of these two calls handles, so running both
         // must leave it locked.
         avatars->UnlockCrateAvatars(true);
         avatars->UpdatePetLevelAvatarInfos(true);
       },
       AvatarID::Avatar10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.run();
    EXPECT_EQ(avatars->IsUnlocked(c.avatar), c.unlocked);
    // The new mark is checked for unlocked avatars because the calls above pass true for it.
    if (c.unlocked) {
      EXPECT_TRUE(avatars->IsNew(c.avatar));
    }
  }
  // A value without a comma names no level, so there is nothing to say about how the avatar is
  // unlocked.
  EXPECT_EQ(avatars->GetUnlockedByString(AvatarID::Avatar5), "") << "no pet value, no text";
}

// The undisputed champion's avatar comes with the tournament reward that makes the rank, not only
// at the next load; a tournament model made after this one is heard from the game's load on.
TEST_F(ProfileModelsTest, TheUndisputedAvatarComesWithTheTournamentReward) {
  // The document is parsed again with one row more, and the save is loaded again so that the added
  // avatar has its state.
  avatars->ParseAvatarInfoDoc(InfoDocs::ParseInfoDoc(
      "AvatarInfo", std::string(kAvatars) + "AvatarUndisputed,UndisputedChampion,1,,None,false,false\n"));
  SaveDict<ISavableGlobal> newGame;
  avatars->LoadFromSaveDict(newGame);
  TournamentModel* tournaments = Make<TournamentModel>("Tournaments");
  std::optional<int> rank = 4;
  ProfileAccountHooks::Get().highestTournamentRank = [&rank] { return rank; };
  // Raising the load step here, after the tournament model was made, lets the avatar model find it
  // and listen for rewards.
  LoadChain::Raise(LoadStep::GameLoaded);
  EXPECT_FALSE(avatars->IsUnlocked(AvatarID::AvatarUndisputed));
  // With rank 4 the load left the avatar locked. The hook reads the variable, so the rank is
  // already -1 when the reward is collected and the rule is tested again.
  rank = -1;
  tournaments->CollectRewardDelegate.Invoke();
  EXPECT_TRUE(avatars->IsUnlocked(AvatarID::AvatarUndisputed));
  EXPECT_TRUE(avatars->IsNew(AvatarID::AvatarUndisputed));
}

TEST_F(ProfileModelsTest, ARepeatedRewardRaisesTheCountOnlyForItsKind) {
  struct Case {
    const char* what;
    AvatarID current;
    AvatarID granted;
    bool countsKnown;
    int count;
    int typeCount;
  };
  // Two numbers are followed: the count of the current avatar and the count of the Contest kind,
  // which starts at 3. A repeated Trophy while Ribbon is current raises them to 1 and 4, since
  // both avatars are Contest and Trophy has the increment flag. Without the kind in the map the
  // second number stays 0. Ribbon lacks the flag, and Avatar1 is of another kind, so in the last
  // two cases they remain 0 and 3.
  const Case cases[] = {
      {"a repeat that increments, of the current kind", AvatarID::AvatarRibbon,
       AvatarID::AvatarTrophy, true, 1, 4},
      {"the counts map without the kind", AvatarID::AvatarRibbon, AvatarID::AvatarTrophy, false, 1,
       0},
      {"a repeat that does not increment", AvatarID::AvatarTrophy, AvatarID::AvatarRibbon, true, 0,
       3},
      {"a current avatar of another kind", AvatarID::Avatar1, AvatarID::AvatarTrophy, true, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A load from an empty save clears the unlocks and the count the previous case left behind.
    SaveDict<ISavableGlobal> fresh;
    avatars->LoadFromSaveDict(fresh);
    // Both avatars are unlocked beforehand, so the grant below is a repeat and not a first unlock.
    avatars->UnlockAvatar(AvatarID::AvatarTrophy, false);
    avatars->UnlockAvatar(AvatarID::AvatarRibbon, false);
    avatars->SetCurrentAvatar(c.current);
    std::map<AvatarUnlockType, int> counts;
    if (c.countsKnown) counts[AvatarUnlockType::Contest] = 3;
    avatars->SetAchievementIncrementCounts(counts);
    RewardGrant grant;
    grant.typeString = EnumName(c.granted);
    // A repeat still gives one reward record, whether or not it raises a count.
    EXPECT_EQ(AvatarModel::GrantAvatarReward(grant).records.size(), 1u);
    EXPECT_EQ(avatars->currentAvatarIncrementCount(), c.count);
    EXPECT_EQ(avatars->GetUnlockTypeIncrementCount(AvatarUnlockType::Contest), c.typeCount);
  }
  // A name that is no avatar gives no record.
  RewardGrant unknown;
  unknown.typeString = "NoSuchAvatar";
  EXPECT_TRUE(AvatarModel::GrantAvatarReward(unknown).records.empty());
}

TEST_F(ProfileModelsTest, CollectionsAreRunsOfConsecutiveRows) {
  // Avatar1 to Avatar3 are neighbouring rows of Starter, so each leads to the next until Avatar4
  // begins Pets. Avatar7 is Starter again, but other rows lie between.
  EXPECT_EQ(avatars->GetNextAvatarIdInCollection(AvatarID::Avatar1), AvatarID::Avatar2);
  EXPECT_EQ(avatars->GetNextAvatarIdInCollection(AvatarID::Avatar2), AvatarID::Avatar3);
  EXPECT_EQ(avatars->GetNextAvatarIdInCollection(AvatarID::Avatar3), AvatarID::None)
      << "the next row is of another collection, and the later Starter run is not linked";
  EXPECT_EQ(avatars->GetNextAvatarIdInCollection(AvatarID::Avatar4), AvatarID::Avatar5);
  // AvatarTrophy and the row after it both have None as their collection, which does not link
  // them.
  EXPECT_EQ(avatars->GetNextAvatarIdInCollection(AvatarID::AvatarTrophy), AvatarID::None)
      << "no collection";
  // AvatarVIP and Avatar10 are both Pets, and the row with the unknown id between them keeps them
  // apart.
  EXPECT_EQ(avatars->GetNextAvatarIdInCollection(AvatarID::AvatarVIP), AvatarID::None)
      << "an unreadable row ends the run";
  platform::Color colour;
  EXPECT_TRUE(avatars->IsAvatarIncremental(AvatarID::AvatarTrophy, &colour));
  // The colour is written with eight digits, and the last pair, FF, is the alpha. A value near 1
  // shows that the pair was read.
  EXPECT_GT(colour.a, 0.9f);
  EXPECT_FALSE(avatars->IsAvatarIncremental(AvatarID::Avatar2));
}

TEST_F(ProfileModelsTest, AvatarsSurviveASaveButNotTheirUnknownIds) {
  // One avatar is unlocked with the new mark and one without, so the load has to bring back the
  // two flags separately.
  avatars->UnlockAvatar(AvatarID::AvatarTrophy, true);
  avatars->UnlockAvatar(AvatarID::Avatar8, false);
  avatars->SetCurrentAvatar(AvatarID::AvatarTrophy);
  avatars->SetCurrentAvatarIncrementCount(7);
  SaveDict<ISavableGlobal> saved;
  avatars->SaveToSaveDict(saved);
  Json tampered = saved.AsJson();
  // The save is altered in two ways: an id that has no row in the document, and a text where a
  // boolean belongs. The good entries beside them must still load.
  tampered["allAvatarIsUnlocked"]["AvatarDungeon1"] = true;
  tampered["allAvatarIsUnlocked"]["Avatar2"] = "yes";

  AvatarModel* again = Make<AvatarModel>("Again");
  again->ParseAvatarInfoDoc(InfoDocs::ParseInfoDoc("AvatarInfo", kAvatars));
  SaveDict<ISavableGlobal> read(tampered);
  again->LoadFromSaveDict(read);
  EXPECT_EQ(again->currentAvatar(), AvatarID::AvatarTrophy);
  EXPECT_EQ(again->currentAvatarIncrementCount(), 7);
  EXPECT_TRUE(again->IsUnlocked(AvatarID::AvatarTrophy));
  EXPECT_TRUE(again->IsNew(AvatarID::AvatarTrophy));
  EXPECT_TRUE(again->IsUnlocked(AvatarID::Avatar8));
  EXPECT_FALSE(again->IsNew(AvatarID::Avatar8));
  EXPECT_FALSE(again->IsUnlocked(AvatarID::Avatar2)) << "an unreadable flag keeps the default";

  // Here the current avatar is an unknown name and the new flags are a number instead of an
  // object. The model held AvatarTrophy before, so Avatar1 shows that the load went back to the
  // starting state.
  SaveDict<ISavableGlobal> garbage(Json{{"currentAvatar", "Nonsense"}, {"allAvatarIsNew", 5}});
  again->LoadFromSaveDict(garbage);
  EXPECT_EQ(again->currentAvatar(), AvatarID::Avatar1);
}

TEST_F(ProfileModelsTest, OnlyASuccessfulAvatarChangeAppliesItsReply) {
  // The count of 5 differs from the 3 in the later reply, so the test can tell a kept count from
  // an applied one.
  avatars->SetCurrentAvatarIncrementCount(5);
  avatars->UnlockAvatar(AvatarID::AvatarTrophy, false);
  avatars->SetCurrentAvatar(AvatarID::AvatarTrophy);
  std::vector<bool> outcomes;
  avatars->SendAvatarChange(AvatarID::AvatarTrophy, std::nullopt,
                            [&](bool ok) { outcomes.push_back(ok); });
  EXPECT_NE(LastPath().find("/player/change_avatar"), std::string::npos);
  // The refusal travels in a body with status 200, so the model has to go by the error object to
  // report false.
  Deliver(Refusal(403));
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::AvatarTrophy) << "the choice stays on the device";
  EXPECT_EQ(avatars->currentAvatarIncrementCount(), 5) << "a refusal keeps the count";
  EXPECT_TRUE(editedCounts.empty());

  avatars->SendAvatarChange(AvatarID::AvatarTrophy, AvatarFrameId::None,
                            [&](bool ok) { outcomes.push_back(ok); });
  // The success carries its own count: 3 replaces the 5, and the account hook hears it once.
  Deliver(Ok(Json{{"avatar_achievement", 3}}));
  EXPECT_EQ(outcomes.back(), true);
  EXPECT_EQ(avatars->currentAvatarIncrementCount(), 3);
  EXPECT_EQ(editedCounts, std::vector<int>{3});
}

TEST_F(ProfileModelsTest, TheSyncedAvatarFollowsTheDeviceExceptInAChallenge) {
  avatars->UnlockAvatar(AvatarID::AvatarTrophy, false);
  avatars->SetCurrentAvatar(AvatarID::AvatarTrophy);
  // The reply names an avatar other than the device's own. Its list mixes a real id, an unknown
  // name and a number, of which AvatarVIP alone can be unlocked; Avatar8 comes from the nested
  // data of the main account.
  const Json reply = {{"current_avatar", "AvatarRibbon"},
                      {"current_avatar_achievement", 2},
                      {"extra_player_avatars", Json::array({"AvatarVIP", "Nonsense", 3})},
                      {"challenge_tournament_main_account_data",
                       {{"extra_player_avatars", Json::array({"Avatar8"})}}}};
  avatars->SyncToServer(reply);
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::AvatarTrophy) << "the device's choice wins";
  EXPECT_NE(LastPath().find("/player/change_avatar"), std::string::npos) << "and is sent back";
  EXPECT_EQ(avatars->currentAvatarIncrementCount(), 2);
  EXPECT_TRUE(avatars->IsUnlocked(AvatarID::AvatarVIP));
  EXPECT_TRUE(avatars->IsNew(AvatarID::AvatarVIP));
  EXPECT_TRUE(avatars->IsUnlocked(AvatarID::Avatar8)) << "the main account's avatars";

  // The earlier request is removed, so the empty list checked below proves that the sync in a
  // challenge sends nothing back.
  transport->requests.clear();
  ChallengeTournamentModel::IsInChallengeMode = true;
  avatars->SyncToServer(reply);
  // AvatarRibbon is taken although the test never unlocked it on the device.
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::AvatarRibbon) << "the server's in a challenge";
  EXPECT_TRUE(transport->requests.empty());

  // A full load takes the server's avatar only when it is unlocked here.
  ChallengeTournamentModel::IsInChallengeMode = false;
  // Avatar2 needs stage 100 and maxStage is still 1, so the server's choice is refused and the
  // current avatar falls back to Avatar1.
  avatars->LoadFromServer(Json{{"current_avatar", "Avatar2"}});
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar1);
  // At 150 the load unlocks Avatar2 by its stage before it looks at the server's choice, which can
  // then be accepted.
  maxStage = 150;
  avatars->LoadFromServer(Json{{"current_avatar", "Avatar2"}});
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar2);
  EXPECT_FALSE(avatars->IsNew(AvatarID::Avatar2)) << "a load unlocks without the new mark";
}

// ---- frames ----

TEST_F(ProfileModelsTest, FramesEquipOnlyWhenOwnedAndSurviveASave) {
  AvatarFrameModel* frames = Make<AvatarFrameModel>("Frames");
  frames->ParseAvatarFrameInfo(InfoDocs::ParseInfoDoc(
      "AvatarFrameInfo", "AvatarFrameID,UnlockType,UnlockValue\nFrameAbyss1,DungeonQuest,1\n"
                         "FrameAbyss2,Auto,1\nFrameAbyss3,DungeonQuest,\nNoFrame,Auto,1\n"));
  // FrameAbyss3 has an empty unlock value and gets no record, while FrameAbyss2 is of the Auto
  // type and is unlocked by the parse itself.
  EXPECT_EQ(frames->GetAvatarFrameInfo(AvatarFrameId::FrameAbyss3), nullptr) << "an empty cell";
  EXPECT_TRUE(frames->GetAvatarFrameInfo(AvatarFrameId::FrameAbyss2)->IsUnlocked);
  int raised = 0;
  platform::Connection c = frames->EquippedAvatarFrameChangedDelegate.Connect([&](AvatarFrameId) { ++raised; });
  // The frame is still locked here. With false the change is refused and raises no event; with
  // true it goes through and raises one.
  EXPECT_FALSE(frames->SetEquippedAvatarFrame(AvatarFrameId::FrameAbyss1, false));
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(frames->SetEquippedAvatarFrame(AvatarFrameId::FrameAbyss1, true));
  EXPECT_EQ(raised, 1);

  // The sync: a listed frame is unlocked, not new; the device's equipped frame is sent back.
  frames->SyncToServer(Json{{"unlocked_frames", Json::array({Json{{"avatar_frame_id", "FrameAbyss1"}}, 4})},
                            {"avatar_frame_id", "FrameAbyss2"}});
  // The list in the reply also holds a bare 4, which is not a frame record and must not stop the
  // one beside it from being read.
  EXPECT_TRUE(frames->GetAvatarFrameInfo(AvatarFrameId::FrameAbyss1)->IsUnlocked);
  EXPECT_FALSE(frames->GetAvatarFrameInfo(AvatarFrameId::FrameAbyss1)->IsNew);
  // The reply named FrameAbyss2 as equipped, so keeping FrameAbyss1 shows that the device's choice
  // wins, and the request checked next sends it to the server.
  EXPECT_EQ(frames->EquippedAvatarFrame, AvatarFrameId::FrameAbyss1);
  EXPECT_NE(LastPath().find("/player/change_avatar"), std::string::npos);

  SaveDict<ISavableGlobal> saved;
  frames->SaveToSaveDict(saved);
  AvatarFrameModel* again = Make<AvatarFrameModel>("FramesAgain");
  again->ParseAvatarFrameInfo(InfoDocs::ParseInfoDoc(
      "AvatarFrameInfo", "AvatarFrameID,UnlockType,UnlockValue\nFrameAbyss1,DungeonQuest,1\n"
                         "FrameAbyss2,Auto,1\n"));
  // The saved state passes through JSON into a new dictionary, so the second model gets the
  // written form and not live objects.
  SaveDict<ISavableGlobal> read(saved.AsJson());
  again->LoadFromSaveDict(read);
  EXPECT_EQ(again->EquippedAvatarFrame, AvatarFrameId::FrameAbyss1);
  EXPECT_TRUE(again->GetAvatarFrameInfo(AvatarFrameId::FrameAbyss1)->IsUnlocked);
  EXPECT_EQ(again->GetNumberOfNewFrames(), 0);
}

// ---- titles ----

TEST_F(ProfileModelsTest, TitleRowsAndTheirSaveRoundTrip) {
  PlayerTitleModel* titles = Titles();
  EXPECT_EQ(titles->TitleInfoData.size(), 3u) << "a bad colour or an empty value is no title";
  // Title 0 has no row and still counts as unlocked: it is the choice of no title.
  EXPECT_TRUE(titles->IsUnlocked(0));
  EXPECT_FALSE(titles->TitleInfoData.at(2).ShowUnlockTypeWhenUnowned);
  // The second unlock of title 1 must not count twice, and title 4 was dropped by the parse, so
  // the owned set ends as {1}.
  titles->UnlockTitle(1, true);
  titles->UnlockTitle(1, true);
  titles->UnlockTitle(4, true);
  EXPECT_EQ(titles->OwnedTitles(), std::set<int>{1});
  titles->SetPlayerTitle(1);
  SaveDict<ISavableGlobal> saved;
  titles->SaveToSaveDict(saved);
  PlayerTitleModel* again = Titles();
  SaveDict<ISavableGlobal> read(saved.AsJson());
  again->LoadFromSaveDict(read);
  EXPECT_EQ(again->PlayerTitle(), 1);
  EXPECT_EQ(again->OwnedTitles(), std::set<int>{1});
  // The new mark of a title survives the save, so the reloaded model still counts one until the
  // titles are marked seen.
  EXPECT_EQ(again->GetNumberOfNewTitles(), 1);
  // The start value of -1 is no possible count, so the 1 checked below can come from the delegate
  // alone.
  int seen = -1;
  platform::Connection c = again->TitleSeenDelegate.Connect([&](int n) { seen = n; });
  again->MarkTitlesAsSeen();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(again->GetNumberOfNewTitles(), 0);
  struct Case {
    const char* value;
    int number;
  };
  // Blanks around the number are accepted, but a blank inside makes the whole value unreadable: "4
  // 0" gives 0 and not 4.
  for (const Case& c : {Case{"40", 40}, Case{" 40 ", 40}, Case{"4 0", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.value);
    PlayerTitleInfo title;
    title.UnlockValue = c.value;
    EXPECT_EQ(title.GetUnlockValueAsInt(), c.number);
  }
}

TEST_F(ProfileModelsTest, TheNewTitleCountCountsOwnedTitlesOnly) {
  PlayerTitleModel* titles = Titles();
  // Three titles carry the new flag and one is owned. Title 2 has a row but is not owned, and
  // title 9 has neither, so the count is 1.
  SaveDict<ISavableGlobal> read(Json{{"ownedTitles", Json::array({1})},
                                     {"allTitleIsNew", {{"1", true}, {"2", true}, {"9", true}}}});
  titles->LoadFromSaveDict(read);
  EXPECT_EQ(titles->GetNumberOfNewTitles(), 1) << "title 2 is flagged but not owned";
}

TEST_F(ProfileModelsTest, SyncedTitlesWinAndAnUnownedCurrentTitleBecomesNone) {
  PlayerTitleModel* titles = Titles();
  struct Case {
    const char* what;
    Json reply;
    std::set<int> owned;
    int title;
    std::vector<int> reported;
  };
  // The model is shared, and the owned set is replaced by each reply, not added to. The text "2"
  // is read as a number while "x" is dropped, giving {1, 2}. A current title of 3 with {1} owned
  // becomes 0, and that 0 is reported to the account.
  const Case cases[] = {
      {"owned titles without a current one", {{"titles", Json::array({1, "2", "x"})}}, {1, 2}, 0, {}},
      {"an owned current title", {{"titles", Json::array({1, 2})}, {"current_title", 2}}, {1, 2}, 2,
       {2}},
      {"a current title not among the owned", {{"titles", Json::array({1})}, {"current_title", 3}},
       {1}, 0, {0}},
      {"no list empties the set", {{"current_title", 0}}, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is emptied because the expected reports are those of one case and the hook keeps
    // appending.
    editedTitles.clear();
    titles->SyncToServer(c.reply);
    EXPECT_EQ(titles->OwnedTitles(), c.owned);
    EXPECT_EQ(titles->PlayerTitle(), c.title);
    EXPECT_EQ(editedTitles, c.reported);
  }
}

TEST_F(ProfileModelsTest, AFailedTitleChangeKeepsTheOwnedSetUnlessTheServerSaysOtherwise) {
  PlayerTitleModel* titles = Titles();
  // The starting point is titles 1 and 2 owned with 1 current, which the first two failures must
  // leave as it is.
  titles->SyncToServer(Json{{"titles", Json::array({1, 2})}, {"current_title", 1}});
  editedTitles.clear();
  struct Case {
    const char* what;
    ServerHttpResponse reply;
    bool failsToConnect;
    std::set<int> owned;
    int title;
  };
  // The state carries over from case to case. The refusal with the server's titles shrinks the
  // owned set to {2}, and the success after it has no list, so {2} is still expected there. The
  // success applies the title from its reply, 0, and not the 3 that was asked for.
  const Case cases[] = {
      {"a refusal without the server's titles", Refusal(500), false, {1, 2}, 1},
      {"no connection", {}, true, {1, 2}, 1},
      {"a refusal with the server's titles",
       Refusal(406, Json{{"titles", Json::array({2})}, {"title_id", 2}}), false, {2}, 2},
      {"a success", Ok(Json{{"title_id", 0}}), false, {2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    titles->PerformTitleChange(3);
    EXPECT_EQ(titles->PlayerTitle() != 3, true) << "nothing changes before the reply";
    if (c.failsToConnect) {
      // Without a connection there is no reply to deliver; the waiting request is failed instead,
      // and the model hears of it in the step that follows.
      transport->FailAll();
      engine_.Step();
    } else {
      Deliver(c.reply);
    }
    EXPECT_EQ(titles->OwnedTitles(), c.owned);
    EXPECT_EQ(titles->PlayerTitle(), c.title);
  }
}

// ---- backgrounds ----

TEST_F(ProfileModelsTest, BackgroundsSurviveASaveWithoutTheirNewMarks) {
  const char* doc = "ProfileBackgroundID,ProfileBackgroundType\nP1,Player\nP2,Player\nR1,Raid\nX1,\n";
  ProfileBackgroundModel* backgrounds = Make<ProfileBackgroundModel>("Backgrounds");
  backgrounds->ParseProfileBackgroundInfo(InfoDocs::ParseInfoDoc("ProfileBackgroundInfo", doc));
  // Row X1 has no kind and is filed under None, so it does not appear among the Player or Raid
  // backgrounds.
  EXPECT_EQ(backgrounds->GetProfileBackgroundInfos(BackgroundKind::None).size(), 1u);
  int unlockedEvents = 0;
  platform::Connection c = backgrounds->ProfileBackgroundUnlockedDelegate.Connect(
      [&](const ProfileBackgroundInfo&) { ++unlockedEvents; });
  RewardGrant grant;
  grant.typeString = "P2";
  // The grant is a first unlock: it gives one record, raises the event and adds one to the number
  // of new backgrounds.
  EXPECT_EQ(ProfileBackgroundModel::GrantBackgroundReward(grant).records.size(), 1u);
  EXPECT_EQ(unlockedEvents, 1);
  EXPECT_EQ(backgrounds->NumNewProfileBackgrounds, 1);
  EXPECT_TRUE(backgrounds->HasNewBackground(BackgroundKind::Player));
  // R1 is unlocked without the new mark, so P2 remains the single new background.
  backgrounds->UnlockBackground("R1", false);
  backgrounds->SetCurrentProfileBackground(BackgroundKind::Player, "P2");
  SaveDict<ISavableGlobal> saved;
  backgrounds->SaveToSaveDict(saved);
  ProfileBackgroundModel* again = Make<ProfileBackgroundModel>("BackgroundsAgain");
  again->ParseProfileBackgroundInfo(InfoDocs::ParseInfoDoc("ProfileBackgroundInfo", doc));
  SaveDict<ISavableGlobal> read(saved.AsJson());
  again->LoadFromSaveDict(read);
  EXPECT_TRUE(again->IsBackgroundUnlocked("P2"));
  EXPECT_TRUE(again->IsBackgroundUnlocked("R1"));
  EXPECT_FALSE(again->IsBackgroundUnlocked("P1"));
  // P2 was still new when the save was written, so the missing mark shows that a load does not
  // bring it back.
  EXPECT_FALSE(again->HasNewBackgroundOfAnyType());
  EXPECT_EQ(again->GetCurrentProfileBackgroundID(BackgroundKind::Player), "P2");
  // No Raid background was chosen before the save, so that kind comes back with its default
  // although R1 is unlocked.
  EXPECT_EQ(again->GetCurrentProfileBackgroundID(BackgroundKind::Raid), "");
  backgrounds->MarkAllBackgroundsAsSeen(BackgroundKind::Player);
  EXPECT_EQ(backgrounds->NumNewProfileBackgrounds, 0);

  // Outside a challenge the device's pair goes back to a server that differs.
  again->SyncToServer(Json{{"unlocked_backgrounds", Json::array({Json{{"background_id", "P1"}}})}});
  // The reply gives no current background while the device has P2 for Player, and this difference
  // is what sends the request.
  EXPECT_NE(LastPath().find("/player/change_background"), std::string::npos);
  EXPECT_TRUE(again->IsBackgroundUnlocked("P1"));
  // The key is the kind in capitals, then _BACKGROUND_, then the id. The default gets the word
  // Default in the id's place.
  EXPECT_EQ(ProfileBackgroundModel::GetLocalizationKey(BackgroundKind::Raid, ""),
            "RAID_BACKGROUND_Default");
  EXPECT_EQ(ProfileBackgroundModel::GetLocalizationKey(BackgroundKind::Player, "7"),
            "PLAYER_BACKGROUND_7");
}

TEST_F(ProfileModelsTest, BackgroundPicturesComeOnlyFromSafeAddresses) {
  ServerVarsModel::profileBackgroundImagesURL = "https://images.example.com/bg/";
  struct Case {
    const char* what;
    BackgroundKind type;
    std::string id;
    std::string address;
  };
  // An address is the base, the kind, the word Background, the id and .png, so P12 gives
  // PlayerBackgroundP12.png. Ids may hold letters, digits, dashes and underscores. A slash, a
  // question mark or a blank would change the address itself, so such an id gives an empty one, as
  // do an id of 65 characters and a missing kind.
  const Case cases[] = {
      {"a plain id", BackgroundKind::Player, "P12", "https://images.example.com/bg/PlayerBackgroundP12.png"},
      {"dashes and underscores", BackgroundKind::Raid, "a-b_C", "https://images.example.com/bg/RaidBackgrounda-b_C.png"},
      {"a path", BackgroundKind::Player, "../../secret", ""},
      {"a query", BackgroundKind::Player, "P1?x=1", ""},
      {"a slash", BackgroundKind::Player, "a/b", ""},
      {"white space", BackgroundKind::Player, "P 1", ""},
      {"too long", BackgroundKind::Player, std::string(65, 'a'), ""},
      {"no kind", BackgroundKind::None, "P1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProfileBackgroundModel::PictureAddress(c.type, c.id), c.address);
  }
  // The id is one the rules accept, so the empty result comes from the scheme and host of the base
  // alone.
  ServerVarsModel::profileBackgroundImagesURL = "http://images.example.com/bg/";
  EXPECT_EQ(ProfileBackgroundModel::PictureAddress(BackgroundKind::Player, "P1"), "")
      << "plain http to a host that is not the game server";
}

// ---- leaderboard records ----

TEST_F(ProfileModelsTest, LeaderboardRowsTakeTheirDefaultsAndTheOwnRowNeedsACode) {
  // A row without fields still has usable values: rank 1, no name and no avatar.
  const PlayerLeaderboardInfo empty(Json::object());
  EXPECT_EQ(empty.Rank, 1);
  EXPECT_EQ(empty.Name, "");
  EXPECT_EQ(empty.Avatar, AvatarID::None);
  EXPECT_FALSE(empty.IsPlayerAccount()) << "two empty codes are no match";
  // The hook reads this field when asked, so setting it here is enough for the next row to be
  // compared with ME01.
  supportCode = "ME01";
  // The rank arrives as text and is read as 7, the avatar arrives by name, and the frame arrives
  // as the number 3, which is FrameAbyss3.
  const PlayerLeaderboardInfo mine(Json{{"player_code", "ME01"}, {"rank", "7"},
                                        {"current_avatar", "Avatar2"}, {"avatar_frame_id", 3}});
  EXPECT_TRUE(mine.IsPlayerAccount());
  EXPECT_EQ(mine.Rank, 7);
  EXPECT_EQ(mine.Avatar, AvatarID::Avatar2);
  EXPECT_EQ(mine.Frame, AvatarFrameId::FrameAbyss3);
  // The player has no clan here, so a row with a clan code is not the player's own.
  EXPECT_FALSE(ClanLeaderboardInfo(Json{{"clan_code", "C1"}}).IsPlayerClan()) << "no clan";
}

}  // namespace
