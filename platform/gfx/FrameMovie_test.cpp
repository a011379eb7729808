// The frame-sheet movie: its description, its timeline and what its player draws.
#include "platform/gfx/FrameMovie.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/VectorAnimation.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / FrameMovie::kFrameRate;

// Registers a sheet of two images of different widths, 20 and 40, before each test, so that the
// source width tells which image was drawn. Movies find it by its registered name.
class FrameMovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texture = std::make_shared<Texture>();
    texture->width = 64;
    texture->height = 32;
    texture->rgba.assign(64 * 32 * 4, 255);
    std::string error;
    auto atlas = SpriteAtlas::FromLayout(R"({"frames": [
        {"name": "stand", "x": 0, "y": 0, "w": 20, "h": 30, "pivot": [0.5, 0]},
        {"name": "swing", "x": 20, "y": 0, "w": 40, "h": 30, "pivot": [0.25, 0]}]})",
                                         texture, &error);
    // A fatal failure in SetUp keeps the test body from running without its sheet.
    ASSERT_NE(atlas, nullptr) << error;
    SpriteCollection::Register("MovieTestSheet", atlas);
  }

  // Frames 1-3 stand, 4-5 swing, 6 stands again.
  static constexpr const char* kMovie =
      "SHEET,MovieTestSheet\r\nFRAMES,1,3,stand\r\nFRAMES,4,2,swing\r\n\r\nFRAMES,6,1,stand\r\n";

  testing_support::HeadlessEngine engine;
  std::shared_ptr<Texture> texture;
};

// Follows one movie through its life: stepping to the end, jumping about, then stopping and
// resuming.
TEST_F(FrameMovieTest, TimelineStepsWholeFramesHoldsOnItsLastAndGoesToClampedFrames) {
  FrameMovie movie;
  std::string error;
  ASSERT_TRUE(movie.Load(kMovie, &error)) << error;
  EXPECT_EQ(movie.FrameCount(), 6);
  EXPECT_EQ(movie.SheetName(), "MovieTestSheet");
  EXPECT_EQ(movie.CurrentFrame(), 1);
  EXPECT_TRUE(movie.IsPlaying());
  EXPECT_EQ(movie.CurrentImage()->name, "stand");

  // Half frames carry over; an exact frame duration is one frame, not a hair short of it.
  EXPECT_EQ(movie.Advance(kFrame * 0.5f), 0);
  // The first half frame moved nothing but was kept, so this second half completes one frame.
  EXPECT_EQ(movie.Advance(kFrame * 0.5f), 1);
  EXPECT_EQ(movie.Advance(2 * kFrame), 2);
  EXPECT_EQ(movie.CurrentFrame(), 4);
  EXPECT_EQ(movie.CurrentImage()->name, "swing");
  // Frame 4 has only two frames after it, so the count returned is 2 and not the ten asked for.
  EXPECT_EQ(movie.Advance(10 * kFrame), 2);  // holds on the last frame
  EXPECT_EQ(movie.CurrentFrame(), 6);
  EXPECT_EQ(movie.CurrentImage()->name, "stand");

  struct Case {
    int asked;
    bool play;
    int frame;
    const char* image;
  };
  // The six frames clamp 0 and -4 to 1 and 99 to 6. Both kinds of jump are covered, as each also
  // sets whether the movie plays.
  for (Case c : {Case{5, false, 5, "swing"}, Case{0, true, 1, "stand"}, Case{99, false, 6, "stand"},
                 Case{-4, true, 1, "stand"}}) {
    SCOPED_TRACE(c.asked);
    if (c.play) {
      movie.GotoAndPlay(c.asked);
    } else {
      movie.GotoAndStop(c.asked);
    }
    EXPECT_EQ(movie.CurrentFrame(), c.frame);
    EXPECT_EQ(movie.IsPlaying(), c.play);
    EXPECT_EQ(movie.CurrentImage()->name, c.image);
  }
  // A stopped movie does not move, and play resumes where it stands.
  movie.GotoAndStop(2);
  // The time passed while stopped must not be saved up, or the single frame stepped after Play
  // would move further than to 3.
  EXPECT_EQ(movie.Advance(3 * kFrame), 0);
  EXPECT_EQ(movie.CurrentFrame(), 2);
  movie.Play();
  EXPECT_EQ(movie.Advance(kFrame), 1);
  EXPECT_EQ(movie.CurrentFrame(), 3);
}

// Feeds Load one bad description after another and checks both the reason given and the state left
// behind.
TEST_F(FrameMovieTest, ADescriptionThatDoesNotReadLeavesNoMovie) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each reason is a fragment searched for in the message, so the line prefix need not be
  // repeated. The count 99999999 goes over the frame limit, and the PNG signature fails at its
  // first line, a single column that is not SHEET.
  const Case cases[] = {
      {"", "no frames"},
      {"SHEET,MovieTestSheet\n", "no frames"},
      {"FRAMES,1,2,stand\n", "frames before the sheet"},
      {"SHEET,MovieTestMissingSheet\nFRAMES,1,2,stand\n", "no sheet named MovieTestMissingSheet"},
      {"SHEET,MovieTestSheet\nFRAMES,1,2,missing\n", "has no image missing"},
      {"SHEET,MovieTestSheet\nFRAMES,2,2,stand\n", "frames must follow from 1"},
      {"SHEET,MovieTestSheet\nFRAMES,1,2,stand\nFRAMES,4,1,stand\n", "frames must follow from 3"},
      {"SHEET,MovieTestSheet\nFRAMES,1,0,stand\n", "frames must follow"},
      {"SHEET,MovieTestSheet\nFRAMES,1,99999999,stand\n", "frames must follow"},
      {"SHEET,MovieTestSheet\nFRAMES,1,x,stand\n", "expected SHEET,name"},
      {"SHEET,MovieTestSheet\nFRAMES,1,2,stand,extra\n", "too many columns"},
      {"SHEET,MovieTestSheet\nSHEET,MovieTestSheet\n", "a second sheet"},
      {"\x89PNG\r\n\x1a\n", "expected SHEET,name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FrameMovie movie;
    // A good movie is loaded first, so the checks below prove that the failed load emptied it
    // rather than that it was empty all along.
    ASSERT_TRUE(movie.Load(kMovie));
    std::string error;
    EXPECT_FALSE(movie.Load(c.text, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_FALSE(movie.IsLoaded());
    EXPECT_EQ(movie.CurrentImage(), nullptr);
    EXPECT_EQ(movie.CurrentFrame(), 1);
    EXPECT_EQ(movie.Advance(kFrame), 0);
    // Jumping in an empty movie must not set it playing.
    movie.GotoAndPlay(3);
    EXPECT_FALSE(movie.IsPlaying());
  }
  // Asking for a sheet that is not there makes no open collection under its name.
  EXPECT_EQ(SpriteCollection::Find("MovieTestMissingSheet"), nullptr);
}

// Renders a real scene through a camera into the recording renderer and inspects the quads: first
// without a movie, then with one, and last with it faded out.
TEST_F(FrameMovieTest, PlayerDrawsTheCurrentImageTintedByItsColourTimesTheMultiply) {
  Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  // Half the view is 4.8 units high, so 960 pixels cover 9.6 units: 100 pixels a unit.
  camera->orthographicSize = 4.8f;
  camera->SetPixelSize(540, 960);
  NullRenderer renderer{540, 960};
  auto* anim = GameObject::Create("Hero")->AddComponent<VectorAnimation>();
  // Renders the scene anew on each call and keeps only the quads, so text and other commands do
  // not count.
  auto quads = [&] {
    SceneRenderer::Render(renderer);
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : renderer.Commands()) {
      if (c.kind == DrawCommand::Kind::Quad) out.push_back(c);
    }
    return out;
  };
  // Without a movie: the labelled box.
  anim->player.AddClip({"Idle", 1.0f, {}});
  anim->Play("Idle", true);
  EXPECT_TRUE(quads().empty());
  EXPECT_TRUE(renderer.DrewText("Hero: Idle"));

  ASSERT_TRUE(anim->movie.Load(kMovie));
  anim->color = {1, 0.5f, 1, 1};
  anim->movie.multiply = {0.5f, 1, 1, 0.5f};
  std::vector<DrawCommand> drawn = quads();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FALSE(renderer.DrewText("Hero"));
  EXPECT_EQ(drawn[0].texture, texture.get());
  EXPECT_FLOAT_EQ(drawn[0].source.w, 20);
  // Channel by channel: 1 * 0.5, 0.5 * 1, 1 * 1 and 1 * 0.5.
  EXPECT_EQ(drawn[0].color, (Color{0.5f, 0.5f, 1, 0.5f}));
  // 100 texels a unit with the pivot at the feet: 20 x 30 pixels standing on the origin.
  EXPECT_NEAR(drawn[0].rect.x, 260, 1e-3);
  // The origin lies at the window's centre, (270, 480). The pivot is half the width in, so the
  // left edge is 270 - 10 = 260, and the image stands on its feet, so the top is 480 - 30 = 450.
  EXPECT_NEAR(drawn[0].rect.y, 450, 1e-3);
  EXPECT_NEAR(drawn[0].rect.h, 30, 1e-3);

  // The player steps the movie with the frames unless another component does.
  engine.Step(6, 1.0 / 30.0);
  EXPECT_EQ(anim->movie.CurrentFrame(), 6);
  anim->movie.GotoAndPlay(4);
  drawn = quads();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0].source.w, 40);
  anim->advanceMovie = false;
  // The movie is still playing, so only the cleared flag keeps it on frame 4.
  engine.Step(3, 1.0 / 30.0);
  EXPECT_EQ(anim->movie.CurrentFrame(), 4);

  anim->movie.multiply.a = 0;
  EXPECT_TRUE(quads().empty()) << "a movie faded out draws nothing";
}

}  // namespace
}  // namespace platform
