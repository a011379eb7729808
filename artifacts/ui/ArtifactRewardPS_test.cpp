// The artifact reveals on the multi-reward screen: the plain and the enchanted look, the tier
// badge, the wrong record, and the discovery rows that wait for their reveal.
#include "artifacts/ui/ArtifactRewardPS.h"

#include <gtest/gtest.h>

#include "artifacts/ui/ArtifactListScript.h"
#include "artifacts/ArtifactRewardAnimationInfo.h"
#include "artifacts/ui/ArtifactScreensTestFixture.h"
#include "platform/ui/Button.h"
#include "rewards/ui/MultiAnimationScreen.h"
#include "rewards/ui/RewardAnimationController.h"
#include "testing/LogCapture.h"
#include "testing/ScreenPress.h"
#include "ui/RichTextLabel.h"

namespace {

using artifact_screens_test::Entry;
using Json = platform::Json;

// Plays records through a real RewardAnimationController and inspects the reveal placed in the
// first slot, so template lookup, building and Start are all exercised together.
class ArtifactRevealTest : public artifact_screens_test::ArtifactScreensFixture {
 protected:
  void SetUp() override {
    ArtifactScreensFixture::SetUp();
    controller = platform::GameObject::Create("Rewards")->AddComponent<RewardAnimationController>();
  }
  void TearDown() override {
    // The controller goes first, and one engine step follows, so the reveals are gone before the
    // fixture takes down the models they point into.
    platform::GameObject::DestroyImmediate(controller->gameObject());
    engine_.Step();
    ArtifactScreensFixture::TearDown();
  }
  // Queues a single record and gives its reveal, or nullptr when no screen is playing, it has no
  // slots, or the reveal is of another class than PS. Callers therefore assert on the result,
  // which also checks which class was chosen.
  template <typename PS>
  PS* Reveal(RewardAnimationInfoPtr record) {
    RewardAnimationInfoList list{std::move(record)};
    controller->QueueMultiRewardAnimation(&list, nullptr, 5, "");
    MultiAnimationScreen* screen = controller->currentAnimationPlaying.Get();
    if (!screen || screen->rewardPSSlots.empty()) return nullptr;
    return dynamic_cast<PS*>(screen->rewardPSSlots[0].Get());
  }
  // Needs a model with at least one artifact. The pointer is still owned by the model.
  ArtifactInfo* First() { return model->allArtifactInfos.begin()->second.get(); }

  // The reveal's skip button, pressed where a finger would.
  void PressSkip() {
    MultiAnimationScreen* screen = controller->currentAnimationPlaying.Get();
    EXPECT_PRESS(engine_, screen ? screen->skipButton.Get() : nullptr);
  }

  RewardAnimationController* controller = nullptr;
  // Built from engine_, a base class member and therefore already constructed at this point.
  testing_support::TouchScreen screen_{engine_};
};

TEST_F(ArtifactRevealTest, PlainAndEnchantedArtifactsRevealTheirOwnLook) {
  for (bool enchanted : {false, true}) {
    SCOPED_TRACE(enchanted ? "enchanted" : "plain");
    ArtifactInfo* info = First();
    Own(Json::array({Entry(std::string(EnumName(info->artifactID)), 1)}));
    // Set after Own, so nothing read from the owned list can overwrite it, and before Reveal, so
    // Start already sees the wanted state.
    info->enchantmentLevel = enchanted ? 1 : 0;
    auto* ps = Reveal<ArtifactRewardPS>(
        std::make_shared<ArtifactRewardAnimationInfo>(info->artifactID, false, nullptr));
    ASSERT_NE(ps, nullptr);
    // Lets Start run; until then artifactInfo is null and the badge has not been set.
    engine_.Step(2);
    EXPECT_EQ(ps->artifactInfo, info);
    EXPECT_EQ(ps->TierIconName(), std::string("iconArtifactTier") +
                                      (enchanted ? "Enchanted" : "") + "-" + info->TierLetter());
    ASSERT_NE(ps->iconTier.Get(), nullptr);
    // Compares two separate routes to the name: the sprite that SetTierBadge put on the badge and
    // the string TierIconName puts together.
    EXPECT_EQ(ps->iconTier->spriteName(), ps->TierIconName()) << "the badge drawn";
    EXPECT_FALSE(ps->ArtifactDetailsGroup->activeSelf());
    // The click starts the reveal, and the short run gives it time to reach OnRevealReward, which
    // opens the panel checked as closed just before.
    ps->DarkScreenClickedHandler();
    engine_.RunFor(0.2);
    EXPECT_TRUE(ps->ArtifactDetailsGroup->activeSelf());
    EXPECT_EQ(ps->EnchantedBorder->gameObject()->activeSelf(), enchanted);
    EXPECT_EQ(ps->Border->gameObject()->activeSelf(), !enchanted);
    EXPECT_EQ(ps->effectAmountVal->gameObject()->activeSelf(), !enchanted);
    EXPECT_EQ(ps->outwardCircles3->gameObject()->activeSelf(), enchanted);
    EXPECT_EQ(ps->outwardCircles2->gameObject()->activeSelf(), !enchanted);
    EXPECT_FLOAT_EQ(ps->dressing().imageScale.x, 1.78f);
    // Ends this screen so that the next pass of the loop gets a new one in
    // currentAnimationPlaying.
    PressSkip();
    engine_.Step();
  }
}

TEST_F(ArtifactRevealTest, AWrongRecordIsLoggedAndStillEnds) {
  testing_support::LogCapture logs;
  int ended = 0;
  // The type says Artifact, so the artifact template is built, but the object is only the base
  // record. The cast in RecordedArtifact fails, and the warning follows.
  auto record = std::make_shared<RewardAnimationInfo>(RewardAnimationType::Artifact, "x", "",
                                                      [&] { ++ended; });
  auto* ps = Reveal<ArtifactRewardPS>(record);
  ASSERT_NE(ps, nullptr);
  engine_.Step(2);
  EXPECT_TRUE(logs.Contains("Artifact Reward PS not given artifact info"));
  PressSkip();
  engine_.Step();
  // The record's end callback must run exactly once even though Start gave up early.
  EXPECT_EQ(ended, 1);
}

TEST_F(ArtifactRevealTest, ABulkRevealKeepsTheImageAtItsOwnScale) {
  ArtifactInfo* info = First();
  Own(Json::array({Entry(std::string(EnumName(info->artifactID)), 1)}));
  auto* ps = Reveal<ArtifactBulkRewardPS>(
      std::make_shared<ArtifactRewardAnimationInfo>(info->artifactID, true, nullptr));
  ASSERT_NE(ps, nullptr);
  engine_.Step(2);
  EXPECT_FLOAT_EQ(ps->dressing().imageScale.x, 1.0f);
  EXPECT_EQ(ps->artifactInfo, info);
}

TEST_F(ArtifactRevealTest, EachKindRevealsItsOwnArtifactInItsOwnDress) {
  SeasonalArtifactModel* seasonal = AddSeasonalModel();
  const Json owned = {{"artifact_list", Json::array({Entry("SeasonalArtifact1", 1)})}};
  // Must come before the cases are built, because the monument's entry looks up its info there and
  // then.
  seasonal->ReadArtifactServerListAndUpdate(&owned, "artifact_list");
  ArtifactInfo* artifact = First();
  Own(Json::array({Entry(std::string(EnumName(artifact->artifactID)), 1)}));
  struct Case {
    const char* name;
    RewardAnimationInfoPtr record;
    // Held by reference so that the address comparison below shows the reveal was given this very
    // kind, not an equal copy.
    const ArtifactKind& kind;
    ArtifactInfo* info;
    const char* root;
    float scale;
    bool emblem;
  };
  const Case cases[] = {
      {"artifact",
       std::make_shared<ArtifactRewardAnimationInfo>(artifact->artifactID, false, nullptr),
       ArtifactKind::Regular(), artifact, "ArtifactRewardPS", 1.78f, false},
      {"monument",
       std::make_shared<SeasonalArtifactRewardAnimationInfo>(ArtifactID::SeasonalArtifact1,
                                                             nullptr),
       ArtifactKind::Seasonal(), seasonal->GetArtifactInfo(ArtifactID::SeasonalArtifact1),
       "SeasonalArtifactRewardPS", 1.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.info, nullptr);
    auto* ps = Reveal<ArtifactRewardPS>(c.record);
    ASSERT_NE(ps, nullptr);
    engine_.Step(2);
    EXPECT_EQ(&ps->kind, &c.kind);
    EXPECT_EQ(ps->gameObject()->name(), c.root);
    EXPECT_EQ(ps->artifactInfo, c.info);
    EXPECT_FLOAT_EQ(ps->dressing().imageScale.x, c.scale);
    // The emblem is created in Build only for a kind that has one, so an empty handle is the
    // expected result for the regular artifact.
    EXPECT_EQ(ps->emblemBanner.Get() != nullptr, c.emblem);
    PressSkip();
    engine_.Step();
  }
}

}  // namespace
