// The pet's introduction takes no tap before its prompt, ends once on the first tap after it, and
// ends by itself half a minute after the prompt.
#include <gtest/gtest.h>

#include "pets/PetTestFixture.h"
#include "pets/ui/PetIntroPanelScript.h"
#include "platform/core/GameObject.h"

namespace {

class PetIntroOverlayTest : public pet_test::PetFixture {
 protected:
  static PetIntroOverlay* Live() { return platform::GameObject::FindObjectOfType<PetIntroOverlay>(); }
};

TEST_F(PetIntroOverlayTest, TapsCountOnlyFromThePromptAndTheIntroEndsOnceOrByItself) {
  const float prompt = PetIntroOverlay::kFadeSeconds * 2 + PetIntroOverlay::kIntroSeconds;
  for (const bool tap : {true, false}) {
    SCOPED_TRACE(tap ? "tapped" : "left alone");
    int completed = 0;
    PetIntroOverlay* intro = PetIntroOverlay::Create([&] { ++completed; });
    ASSERT_NE(intro, nullptr);
    intro->ButtonTapped();
    EXPECT_EQ(completed, 0) << "before the prompt";
    engine_.RunFor(prompt + 0.2);
    ASSERT_EQ(Live(), intro);
    EXPECT_TRUE(intro->canTriggerEvent);
    if (tap) {
      intro->ButtonTapped();
      intro->ButtonTapped();
    } else {
      engine_.RunFor(PetIntroOverlay::kAutoEndSeconds - 1);
      EXPECT_EQ(completed, 0);
      engine_.RunFor(1.2);
    }
    EXPECT_EQ(completed, 1);
    engine_.RunFor(0.1);
    EXPECT_EQ(Live(), nullptr);
  }
}

}  // namespace
