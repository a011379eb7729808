/*
 * Checks the sprite against files held in memory: the fixture replaces the resource cache's loader
 * with a map lookup, and a test fills the map, builds a sprite on a game object and reads back its
 * clips, callbacks, movie and log lines. Clip tables are shared by flags path rather than held per
 * sprite, so most tests take a fresh path from a running counter. Time moves in whole movie
 * frames, either by calling the sprite's update directly or by stepping the headless engine.
 */
#include "presentation/LWFSprite.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/ResourceAssetCache.h"
#include "platform/core/GameObject.h"
#include "presentation/LWFSpriteTestSupport.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace {

// The length of one movie frame, so UpdateAnimation(20 * kFrame) asks for twenty frames in a
// single call.
constexpr float kFrame = 1.0f / LWFSprite::kFrameRate;

class LWFSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::RegisterTestMovieSheet();
    // Emptied so that an asset cached earlier under the same path can't be served in place of this
    // test's file.
    cache.PurgeAssetReferences();
    saved = cache.loader;
    // The map is read at load time, so a test may add or replace a file after this point. The
    // lambda holds a pointer to the fixture, which is why TearDown has to put the saved loader
    // back before the fixture goes. A path not in the map gives null, as a missing file would.
    cache.loader = [this](const std::string& path) -> std::shared_ptr<ResourceAsset> {
      auto it = files.find(path);
      if (it == files.end()) return nullptr;
      return std::make_shared<ResourceAsset>(path, it->second);
    };
  }
  void TearDown() override {
    cache.loader = saved;
    cache.PurgeAssetReferences();
  }
  // A sprite whose flags path is unique to the test, so the shared tables start empty for it.
  LWFSprite* MakeSprite(const std::string& flags, const std::string& id) {
    // The keys are the asset paths without "Assets/Resources/" and without the extension, the form
    // in which the loader is asked for them. 200 frames leave room for the highest clip used here,
    // 120 to 137.
    files["LWF/" + id + "/movie"] = testing_support::TestMovie(200);
    files["LWF/" + id + "/movie_flags"] = flags;
    auto* go = platform::GameObject::Create(id);
    // Kept inactive while the fields are filled in: activating the object is what loads the
    // sprite, and the asset paths must be set by then.
    go->SetActive(false);
    auto* sprite = go->AddComponent<LWFSprite>();
    sprite->animationBytesAsset = LWFAsset("Assets/Resources/LWF/" + id + "/movie.bytes");
    sprite->animationFlagsAsset = LWFAsset("Assets/Resources/LWF/" + id + "/movie_flags.txt");
    sprite->playOnStart = false;
    go->SetActive(true);
    return sprite;
  }
  std::string Unique(const char* name) { return std::string(name) + std::to_string(++counter); }

  ResourceAssetCache& cache = ResourceAssetCache::instance();
  ResourceAssetLoader saved;
  std::map<std::string, std::string> files;
  testing_support::HeadlessEngine engine;
  // Static because gtest builds a new fixture for each test; a plain member would restart and hand
  // out ids that already have a table.
  static inline int counter = 0;
};

TEST_F(LWFSpriteTest, FlagsParseAcrossLineEndsEventsAndMalformedLines) {
  testing_support::LogCapture logs;
  LWFSprite* sprite = MakeSprite(
      "Attack01,120,18\r\nEVENT|Attack01|hit,126,_\r\rEVENT|Attack01|early,121,_\r\n"
      "   \nEVENT|Late|x,5,_\nADDITIONALCOLORS\nBroken,abc,3\nEVENT|Bad,4,_\nshort,1\n"
      "EVENTish,7,2\nAttack01,120,18,extra\n",
      Unique("flags"));
  ASSERT_TRUE(sprite->isLoaded());
  EXPECT_TRUE(sprite->useAdditionalColor);
  const LWFAnimationInfo* attack = sprite->GetLWFAnimationInfo("Attack01");
  ASSERT_NE(attack, nullptr);
  // The end frame is inclusive: 120 + 18 - 1 = 137.
  EXPECT_EQ(attack->endFrame(), 137);
  ASSERT_EQ(attack->eventList.size(), 2u);  // sorted by frame
  EXPECT_EQ(attack->eventList[0].eventID, "early");
  EXPECT_EQ(attack->eventList[1].eventID, "hit");
  // An event may name a clip that has no line of its own; the entry is then made with zero start
  // and length.
  const LWFAnimationInfo* late = sprite->GetLWFAnimationInfo("Late");  // events only
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->startFrame, 0);
  EXPECT_EQ(late->frameCount, 0);
  EXPECT_TRUE(logs.Contains("skipped animation flags line 8"));   // Broken,abc
  EXPECT_TRUE(logs.Contains("skipped animation flags line 9"));   // EVENT|Bad
  EXPECT_TRUE(logs.Contains("skipped animation flags line 11"));  // EVENTish: no three parts
  testing_support::LogCapture missing;
  EXPECT_EQ(sprite->GetLWFAnimationInfo("Broken"), nullptr);
  EXPECT_TRUE(missing.Contains("<Broken> animation info does not exist"));

  // A second sprite of the same flags path reads no file and takes no colour switch.
  auto* twin = platform::GameObject::Create("Twin")->AddComponent<LWFSprite>();
  // The table for this id exists already, so the text passed next is not parsed: "Other" never
  // enters the shared table, and the colour switch, which belongs to the sprite, stays off.
  twin->animationFlagsAsset = sprite->animationFlagsAsset;
  twin->LoadAnimationInfo("ADDITIONALCOLORS\nOther,1,1\n");
  EXPECT_FALSE(twin->useAdditionalColor);
  EXPECT_EQ(LWFSprite::GetAnimationInfo(twin->GetAnimationID())->count("Other"), 0u);
  // Without a flags path the class name is the id.
  auto* bare = platform::GameObject::Create("Bare")->AddComponent<LWFSprite>();
  EXPECT_EQ(bare->GetAnimationID(), "LWFSprite");
}

TEST_F(LWFSpriteTest, ClipsStepOnFramesAndReportOnceEach) {
  // The first EVENT line has only two parts between bars, so it adds nothing and e3 is reported
  // once below. The last two are out of frame order on purpose.
  LWFSprite* sprite =
      MakeSprite("A,1,10\nB,11,5\nEVENT|A,e3,3,_\nEVENT|A|e3,3,_\nEVENT|A|e5,5,_\nEVENT|A|e4,4,_\n",
                 Unique("clips"));
  std::vector<std::string> log;
  auto c1 = sprite->animationStartDelegate.Connect(
      [&](const std::string& n) { log.push_back("start " + n); });
  auto c2 = sprite->animationCompleteDelegate.Connect(
      [&](const std::string& n) { log.push_back("done " + n); });
  auto c3 = sprite->animationEventDelegate.Connect(
      [&](const std::string& n) { log.push_back("event " + n); });

  struct Case {
    int offset;
    int firstFrame;
  };
  // Clip A covers frames 1 to 10. A negative offset counts back from the end, so -1 gives 10, and
  // an offset beyond either end is held to the clip: 99 gives 10 and -99 gives 1.
  for (Case c : {Case{0, 1}, Case{-1, 10}, Case{99, 10}, Case{-99, 1}}) {
    SCOPED_TRACE(c.offset);
    sprite->PlayAnimation("A", LWFAnimationClipType::Stop, c.offset);
    EXPECT_EQ(sprite->currentFrame(), c.firstFrame);
  }

  log.clear();
  int ends = 0;
  sprite->PlayAnimation("A", LWFAnimationClipType::PlayOnce, 0, {}, [&] { ++ends; });
  // Twenty frames are asked of a ten-frame clip. The events passed on the way are still reported,
  // in frame order and ahead of the completion.
  sprite->UpdateAnimation(20 * kFrame);  // a long step still ends on the clip's end frame
  EXPECT_EQ(sprite->currentFrame(), 10);
  EXPECT_EQ(log,
            (std::vector<std::string>{"start A", "event e3", "event e4", "event e5", "done A"}));
  EXPECT_EQ(ends, 1);

  // A loop reports each pass and never ends by itself; a queued clip ends it after the pass.
  log.clear();
  ends = 0;
  sprite->PlayAnimation("B", LWFAnimationClipType::Loop, 0, {}, [&] { ++ends; });
  // Frames 11 to 15 are four steps apart and a pass is over on reaching 15, so twelve steps make
  // three passes.
  for (int i = 0; i < 12; ++i) sprite->UpdateAnimation(kFrame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "done B"), 3);
  EXPECT_EQ(ends, 0);
  sprite->QueueAnimation("A", LWFAnimationClipType::PlayOnce);
  // Enough steps to finish B's pass and start A, but too few for A's first event to be logged, so
  // the start is still the last entry.
  for (int i = 0; i < 6; ++i) sprite->UpdateAnimation(kFrame);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(log.back(), "start A");

  // A Stop clip shows one frame, calls both callbacks and reports no completion.
  log.clear();
  int starts = 0;
  ends = 0;
  // Offset 2 from frame 11 is frame 13. Clip A was still playing here; being replaced, it reports
  // no completion either, as the log holds nothing but B's start.
  sprite->PlayAnimation(
      "B", LWFAnimationClipType::Stop, 2, [&] { ++starts; }, [&] { ++ends; });
  EXPECT_EQ(sprite->currentFrame(), 13);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(log, std::vector<std::string>{"start B"});

  // An unknown clip leaves the current one playing.
  sprite->PlayAnimation("B", LWFAnimationClipType::Loop);
  sprite->PlayAnimation("Nope", LWFAnimationClipType::Loop);
  ASSERT_NE(sprite->currentAnimationClip(), nullptr);
  EXPECT_EQ(sprite->currentAnimationClip()->animInfo.animation, "B");
}

TEST_F(LWFSpriteTest, TrackedPointsServeOnlyTheirFramesAndBadLinesAreSkipped) {
  std::string id = Unique("track");
  LWFSprite* sprite = MakeSprite("All,1,4\n", id);
  sprite->trackObject = true;
  testing_support::LogCapture logs;
  sprite->trackFlagsAsset = LWFAsset("Assets/Resources/LWF/" + id + "/track.txt");
  sprite->LoadTrackingInfo("1,0.5,1.5,1.5707963\n2,x,1,0\n3,1,2\n99,9,9,0\n");
  EXPECT_TRUE(logs.Contains("skipped track flags line 2"));
  EXPECT_TRUE(logs.Contains("skipped track flags line 3"));
  sprite->PlayAnimation("All", LWFAnimationClipType::PlayOnce);
  EXPECT_FLOAT_EQ(sprite->GetTrackedItemPosition().y, 1.5f);
  // The file's angle of pi/2 comes back as 90 degrees.
  EXPECT_NEAR(sprite->GetTrackeItemRotation().z, 90.0f, 1e-3f);
  sprite->UpdateAnimation(kFrame);
  // Zero here shows that frame 1's point is not carried over to a frame without one.
  EXPECT_FLOAT_EQ(sprite->GetTrackedItemPosition().x, 0.0f);  // frame 2 has no entry
}

TEST_F(LWFSpriteTest, AssetSetIsOwnedAndReleasedAndMissingFilesAreLogged) {
  files["LWF/hero/hero"] = testing_support::TestMovie(8);
  files["LWF/hero/hero_0"] = "texture";
  auto* sprite = platform::GameObject::Create("Hero")->AddComponent<LWFSprite>();
  sprite->animationBytesAsset = LWFAsset("Assets/Resources/LWF/hero/hero.bytes");
  sprite->animationTextureAsset = LWFAsset("Assets/Resources/LWF/hero/hero_0.png");
  // No flags asset is set: the movie loads without one.
  ASSERT_TRUE(sprite->LoadLWF());
  EXPECT_EQ(cache._loadedAssets.count("LWF/hero/hero"), 1u);
  ASSERT_TRUE(sprite->LoadLWF());  // again: the old loads are released first
  // A count of 2 would mean the second load kept the first one's reference, and the single unload
  // below would then leave the asset in the cache.
  EXPECT_EQ(cache._loadedAssets.at("LWF/hero/hero").refCount, 1);
  sprite->UnloadLWF();
  EXPECT_TRUE(cache._loadedAssets.empty());
  EXPECT_EQ(sprite->animation(), sprite->animation());

  testing_support::LogCapture logs;
  auto* ghost = platform::GameObject::Create("Ghost")->AddComponent<LWFSprite>();
  ghost->animationBytesAsset = LWFAsset("Assets/Resources/LWF/missing.bytes");
  EXPECT_FALSE(ghost->LoadLWF());
  EXPECT_TRUE(logs.Contains("Failed to load Bytes File: Assets/Resources/LWF/missing.bytes"));
}

TEST_F(LWFSpriteTest, ClipsMoveTheDrawnMovieAndItsColourFollowsTheSprite) {
  // The clip covers frames 3 to 6 of a movie whose odd frames show "a" and even ones "b", so the
  // image name tells which frame is really drawn.
  LWFSprite* sprite = MakeSprite("A,3,4\n", Unique("drawn"));
  platform::VectorAnimation* player = sprite->animation();
  ASSERT_TRUE(player->movie.IsLoaded());
  EXPECT_FALSE(player->advanceMovie) << "the sprite steps the movie, not its player too";
  sprite->PlayAnimation("A", LWFAnimationClipType::PlayOnce);
  EXPECT_EQ(player->movie.CurrentFrame(), 3);
  EXPECT_EQ(player->movie.CurrentImage()->name, "a");
  sprite->color = {1, 1, 1, 0.25f};
  engine.Step(1, kFrame);
  EXPECT_EQ(player->movie.CurrentFrame(), 4);
  EXPECT_EQ(player->movie.CurrentImage()->name, "b");
  EXPECT_FLOAT_EQ(player->movie.multiply.a, 0.25f);
  // Five more steps from frame 4 would reach 9 in the 200-frame movie; the clip stops it at 6.
  engine.Step(5, kFrame);
  EXPECT_EQ(player->movie.CurrentFrame(), 6) << "a finished clip holds its last frame";
  sprite->UnloadLWF();
  EXPECT_FALSE(player->movie.IsLoaded());
}

TEST_F(LWFSpriteTest, AMovieOrFlagsFileThatDoesNotReadIsLoggedAndLeavesNoMovie) {
  struct Case {
    const char* name;
    std::string movie;
    std::string flags;
    bool loaded;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown sheet", "SHEET,NoSuchSheet\nFRAMES,1,4,a\n", "A,1,4\n", false,
       "no sheet named NoSuchSheet"},
      {"image not on the sheet",
       std::string("SHEET,") + testing_support::kTestMovieSheet + "\nFRAMES,1,4,zz\n", "A,1,4\n",
       false, "has no image zz"},
      {"not a movie", "\x89PNG\r\n", "A,1,4\n", false, "Failed to read the movie"},
      {"flags of garbage", testing_support::TestMovie(4), "\x01\x02,x,y\n,,\n", true,
       "skipped animation flags line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Capturing starts before MakeSprite because that call already loads the flags, and the
    // complaint about garbage flags is logged then.
    testing_support::LogCapture logs;
    std::string id = Unique("bad");
    LWFSprite* sprite = MakeSprite(c.flags, id);
    // MakeSprite has loaded a good movie by now. Replacing the file and loading again also proves
    // that a failed reload does not leave the earlier movie in place.
    files["LWF/" + id + "/movie"] = c.movie;
    ASSERT_TRUE(sprite->LoadLWF() == c.loaded);
    EXPECT_TRUE(logs.Contains(c.logged));
    EXPECT_EQ(sprite->isLoaded(), c.loaded);
    EXPECT_EQ(sprite->animation()->movie.IsLoaded(), c.loaded);
    sprite->PlayAnimation("A", LWFAnimationClipType::PlayOnce);
    engine.Step(3, kFrame);
    // No clip plays in any of the cases, for two reasons: where the movie failed, "A" is a known
    // clip but there is nothing to show it on; where the flags are garbage, the movie is there but
    // "A" is not.
    EXPECT_EQ(sprite->currentAnimationClip(), nullptr);
    if (!c.loaded) {
      EXPECT_EQ(cache._loadedAssets.count("LWF/" + id + "/movie"), 0u);
    }
  }
}

TEST_F(LWFSpriteTest, KeptClipTableAnswersAsTheSharedTablesDo) {
  // The sprite keeps the table it found; whatever its flags path becomes, its lookups must give
  // what the shared tables give for its id now, including an id loaded after it was asked for.
  testing_support::LogCapture logs;
  const std::string one = Unique("KeptOne"), two = Unique("KeptTwo"), later = Unique("KeptLater");
  // The tables give "Idle" different starts or leave it out, so an answer from a stale table shows
  // up as a wrong clip.
  LWFSprite* sprite = MakeSprite("Attack,1,10\nIdle,11,5\n", one);
  MakeSprite("Attack,20,4\n", two);
  const auto path = [](const std::string& id) {
    return "Assets/Resources/LWF/" + id + "/movie_flags.txt";
  };
  struct Step {
    std::string flagsPath;
    bool loadLater;  // a sprite of the later id loads before the lookup
  };
  // The third step asks for an id with no table yet, and the fifth asks again once it has one, so
  // a remembered miss must not stick. The empty path falls back to the class name as id.
  const std::vector<Step> steps = {{path(one), false},   {path(two), false},
                                   {path(later), false}, {"", false},
                                   {path(later), true},  {path(one), false},
                                   {path(later), false}};
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i << " " << steps[i].flagsPath);
    if (steps[i].loadLater) MakeSprite("Idle,3,2\n", later);
    // Just the path changes, with no load call: the sprite has to notice by itself that its kept
    // table no longer fits.
    sprite->animationFlagsAsset.assetPath = steps[i].flagsPath;
    const LWFSprite::ClipTable* plain = LWFSprite::GetAnimationInfo(sprite->GetAnimationID());
    EXPECT_EQ(sprite->clipTable(), plain);
    for (std::string_view clip : {"Attack", "Idle", "None"}) {
      SCOPED_TRACE(clip);
      const LWFAnimationInfo* expected = nullptr;
      if (plain != nullptr) {
        auto it = plain->find(clip);
        if (it != plain->end()) expected = &it->second;
      }
      // Pointers are compared, so the sprite must return the shared entry itself and not an equal
      // copy.
      EXPECT_EQ(sprite->FindClip(clip), expected);
    }
  }
  EXPECT_EQ(sprite->clipTable()->at("Idle").startFrame, 3);
}

}  // namespace
