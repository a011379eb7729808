// The chain lightning's looks: a marker on each chained part, a waving segment of links from each
// part to the next that grows out to it, and what a part leaving takes with it.
#include "raid/cards/effects/ChainLightningChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "testing/HeadlessEngine.h"

namespace {

using Part = RaidEnemyPart;

class ChainLightningChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chain = platform::GameObject::Create("ChainLightning")->AddComponent<ChainLightningChain>();
    chain->centreOf = [this](Part p) { return centres.at(p); };
  }
  void TearDown() override { platform::GameObject::DestroyImmediate(chain->gameObject()); }

  // The far end of a part's segment: its last link's spear head, where the segment reaches.
  platform::Vector3 SegmentEnd(Part from) const {
    const auto* data = chain->Visuals(from);
    const platform::GameObject* last = data->Chains.back().Get();
    return last->transform()->children().front()->position();
  }
  int ActiveLinks() const {
    int n = 0;
    for (platform::Transform* child : chain->transform()->children()) {
      n += child->gameObject()->name() == "ChainLightningLink" && child->gameObject()->activeSelf();
    }
    return n;
  }
  int Markers() const {
    int n = 0;
    for (platform::Transform* child : chain->transform()->children()) {
      n += child->gameObject()->name() == "ChainLightningMarker" && !child->gameObject()->IsDestroyPending();
    }
    return n;
  }

  testing_support::HeadlessEngine engine;
  ChainLightningChain* chain = nullptr;
  std::map<Part, platform::Vector3> centres{{Part::BodyHead, {0, 4, 0}},
                                            {Part::BodyChestUpper, {0, 2, 0}},
                                            {Part::BodyArmUpperLeft, {-2, 2, 0}}};
};

TEST_F(ChainLightningChainTest, EachPartWearsAMarkerAndASegmentGrowsOutToTheNext) {
  chain->AddChain(Part::BodyHead);
  engine.Step();
  EXPECT_EQ(Markers(), 1);
  EXPECT_EQ(ActiveLinks(), 0) << "one part has no segment";
  chain->AddChain(Part::BodyChestUpper);
  chain->AddChain(Part::BodyHead);  // already chained: nothing changes
  engine.Step();
  EXPECT_EQ(Markers(), 2);
  ASSERT_EQ(chain->Visuals(Part::BodyHead)->Chains.size(), 6u);
  EXPECT_TRUE(chain->Visuals(Part::BodyChestUpper)->Chains.empty());
  // Growing: the spear head shows at the tip, short of the next part.
  const platform::GameObject* tip = chain->Visuals(Part::BodyHead)->Chains.back().Get()->transform()->children().front()->gameObject();
  EXPECT_TRUE(tip->activeSelf());
  EXPECT_GT(SegmentEnd(Part::BodyHead).y, 2.5f);
  engine.RunFor(1.0);
  EXPECT_FALSE(tip->activeSelf()) << "grown, the head goes";
  EXPECT_NEAR(SegmentEnd(Part::BodyHead).x, 0, 1e-4);
  EXPECT_NEAR(SegmentEnd(Part::BodyHead).y, 2, 1e-4);
  // The links wave off the straight line between the parts, and the markers follow the parts.
  float off = 0;
  for (const auto& link : chain->Visuals(Part::BodyHead)->Chains) off = std::max(off, std::abs(link.Get()->transform()->position().x));
  EXPECT_GT(off, 0.01f);
  centres[Part::BodyChestUpper] = {1, 1, 0};
  engine.Step();
  EXPECT_NEAR(chain->Visuals(Part::BodyChestUpper)->Marker.Get()->transform()->position().x, 1, 1e-4);
  EXPECT_NEAR(SegmentEnd(Part::BodyHead).x, 1, 1e-4);
}

TEST_F(ChainLightningChainTest, APartLeavingTakesItsMarkerAndItsSegmentAndTheLinksGoBackToThePool) {
  for (Part p : {Part::BodyHead, Part::BodyChestUpper, Part::BodyArmUpperLeft}) chain->AddChain(p);
  engine.RunFor(1.0);
  EXPECT_EQ(ActiveLinks(), 12);
  // The middle part: its segment goes and the first part's reaches the last.
  chain->RemoveChain(Part::BodyChestUpper);
  engine.Step();
  EXPECT_EQ(Markers(), 2);
  EXPECT_EQ(ActiveLinks(), 6);
  EXPECT_EQ(chain->PooledLinks(), 6);
  EXPECT_NEAR(SegmentEnd(Part::BodyHead).x, -2, 1e-4);
  EXPECT_NEAR(SegmentEnd(Part::BodyHead).y, 2, 1e-4);
  // The last part: the segment that reached it goes; the links come from the pool again.
  chain->RemoveChain(Part::BodyArmUpperLeft);
  engine.Step();
  EXPECT_EQ(Markers(), 1);
  EXPECT_TRUE(chain->Visuals(Part::BodyHead)->Chains.empty());
  EXPECT_EQ(chain->PooledLinks(), 12);
  chain->AddChain(Part::BodyChestUpper);
  EXPECT_EQ(chain->PooledLinks(), 6);
  chain->RemoveAllChains();
  engine.Step();
  EXPECT_EQ(Markers(), 0);
  EXPECT_EQ(ActiveLinks(), 0);
  EXPECT_TRUE(chain->Parts().empty());
}

}  // namespace
