// The first-prestige reminder gives the battle back however it stops short of the prestige: a
// missing prestige row, its panel declined, the scene's end. (The way through to a prestige and
// a refused prestige run through the real scenes in startup/TutorialWiring_test.cpp.)
#include <gtest/gtest.h>

#include <functional>

#include "battle/input/TouchController.h"
#include "battle/monsters/MonsterModel.h"
#include "testing/HookSnapshot.h"
#include "tutorials/ReminderTutorials.h"
#include "tutorials/TutorialScreenHooks.h"
#include "tutorials/TutorialTestFixture.h"

namespace {

using tutorials_test::TutorialFixture;
using S = TutorialStatus;

class ReminderTest : public TutorialFixture {
 protected:
  void SetUp() override {
    TutorialFixture::SetUp();
    touches = platform::GameObject::Create("Touches")->AddComponent<TouchController>();
    monsters = platform::GameObject::Create("Monsters")->AddComponent<MonsterModel>();
    std::vector<std::unique_ptr<TutorialInfo>> made;
    made.push_back(std::make_unique<RemindPrestigeTutorial>());
    model->BuildRegistry(std::move(made));
    reminder = dynamic_cast<RemindPrestigeTutorial*>(model->GetTutorial(
        TutorialID::RemindPrestigeTutorial));
  }
  void TearDown() override {
    screens_.Restore();
    TutorialFixture::TearDown();
  }
  bool Held() const { return !touches->enabled() && !monsters->canBeDamaged; }
  bool Free() const { return touches->enabled() && monsters->canBeDamaged; }

  TouchController* touches = nullptr;
  MonsterModel* monsters = nullptr;
  RemindPrestigeTutorial* reminder = nullptr;
  std::function<void()> yes, closed;
  testing_support::HookSnapshot<TutorialScreenHooks> screens_;
};

TEST_F(ReminderTest, EveryWayOutShortOfThePrestigeGivesTheBattleBack) {
  struct Case {
    const char* name;
    bool panelOpens;     // the first-prestige panel can be shown
    bool pressYes;       // its yes is pressed (else it is declined)
    bool endScene;       // the scene ends while the panel is up
    S statusAfter;
  };
  const Case cases[] = {
      // No prestige row to point at: the reminder cannot go on and ends.
      {"no panel and no prestige row", false, false, false, S::Completed},
      {"yes, then no prestige row", true, true, false, S::Completed},
      // Declined: it waits for the next stage at which a prestige is possible.
      {"panel declined", true, false, false, S::Incomplete},
      {"scene ends behind the panel", true, false, true, S::Active},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reminder->tutorialStatus = S::Incomplete;
    TutorialScreenHooks::Get().createPrestigeTutorialPanel = [&](std::function<void()> y,
                                                                 std::function<void()> cl) {
      yes = std::move(y);
      closed = std::move(cl);
      return c.panelOpens;
    };
    ASSERT_TRUE(reminder->Activate());
    if (c.panelOpens) {
      EXPECT_TRUE(Held()) << "the battle stands still behind the panel";
      if (c.endScene) {
        reminder->CleanUp();
      } else {
        if (c.pressYes) yes();
        closed();
        engine.Step(2);
      }
    }
    EXPECT_TRUE(Free());
    EXPECT_EQ(reminder->tutorialStatus, c.statusAfter);
    EXPECT_TRUE(model->LiveFingers().empty());
    EXPECT_FALSE(model->darkScreen.Get()->activeSelf());
  }
}

}  // namespace
