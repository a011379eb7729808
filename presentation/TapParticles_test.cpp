#include "presentation/TapParticles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "testing/HeadlessEngine.h"

namespace {

using platform::GameObject;

class TapParticlesTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine engine;
};

// Which bursts are out after each frame, in the pool's order, and how many bursts its pool
// counted for them at most.
struct BurstRun {
  std::vector<std::vector<bool>> out;
  size_t counted = 0;
};

TEST_F(TapParticlesTest, CountedBurstsGoBackInTheFrameOfBurstsCountingThemselves) {
  const double kQuarter = static_cast<double>(TapPsScript::REMOVE_TIME / 4);
  const double kJustUnderQuarter =
      static_cast<double>(std::nextafter(TapPsScript::REMOVE_TIME / 4, 0.0f));
  struct Case {
    const char* name;
    std::vector<double> dts;  // repeated over the run
    std::vector<int> taps;    // frames with a tap before them (more than the pool replays)
  };
  const Case cases[] = {
      {"even frames", {1.0 / 60}, {0, 3, 4, 30, 31, 32, 33, 80}},
      {"steps that end on the time", {0.1, 0.15, 0.2, 0.05}, {0, 1, 2, 3, 5, 8, 13}},
      // A quarter of the time in float: four steps leave exactly 0, which is due; one step a
      // bit shorter leaves a bit more than 0, which waits a frame.
      {"four steps to exactly none", {kQuarter}, {0, 1, 3, 6}},
      {"four steps to a little left", {kJustUnderQuarter}, {0, 1, 3, 6}},
      {"uneven frames with pauses", {0.016, 0, 0.034, 0.0071, 0.05}, {0, 2, 2, 9, 40, 41}},
      {"a burst played again while out",
       {1.0 / 60},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 6, 20, 21}},
  };
  auto run = [this](const Case& c, bool pooled) {
    GameObject* go = GameObject::Create("TapPsQueue");
    auto* queue = go->AddComponent<TapPsQueue>();
    // The plain computation: with its pool switched off, every burst counts itself.
    queue->SetEnabled(pooled);
    std::vector<TapPsScript*> bursts;
    for (platform::Transform* child : go->transform()->children()) {
      bursts.push_back(child->gameObject()->GetComponent<TapPsScript>());
    }
    BurstRun result;
    size_t tap = 0;
    for (int frame = 0; frame < 120; ++frame) {
      for (; tap < c.taps.size() && c.taps[tap] == frame; ++tap) {
        if (TapPsScript* burst = queue->GetRecycled()) burst->PlayPs({0, 0, 0});
      }
      engine.Step(1, c.dts[static_cast<size_t>(frame) % c.dts.size()]);
      std::vector<bool> out;
      size_t counted = 0;
      for (TapPsScript* burst : bursts) {
        out.push_back(burst->isOut());
        EXPECT_EQ(burst->gameObject()->activeSelf(), burst->isOut());
        if (burst->isCounted()) ++counted;
      }
      result.out.push_back(out);
      result.counted = std::max(result.counted, counted);
    }
    GameObject::DestroyImmediate(go);
    return result;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BurstRun plain = run(c, false);
    const BurstRun pooled = run(c, true);
    EXPECT_EQ(plain.counted, 0u);
    EXPECT_GT(pooled.counted, 0u);
    ASSERT_EQ(pooled.out.size(), plain.out.size());
    for (size_t frame = 0; frame < plain.out.size(); ++frame) {
      EXPECT_EQ(pooled.out[frame], plain.out[frame]) << "after frame " << frame;
    }
  }
}

}  // namespace
