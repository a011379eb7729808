// The challenge tournament's side-bar button: the icon each state of the records gives, the
// countdown it shows, and the dot that asks for attention.
#include "events/challenge/ui/ChallengeTournamentButton.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerVarsModel.h"
#include "tournaments/ChallengeTournamentModel.h"

namespace {

using Json = platform::Json;

// Builds a record from hour offsets relative to the current time. Record(-1, 5, 20.0) has a join
// window that opened an hour ago and closes in five hours, and a bucket that ends in twenty.
std::optional<ChallengeTournamentInfo> Record(double joinStart, double joinEnd, std::optional<double> end = {}) {
  const DateTime now = ZVTime::currentTimeUTC();
  Json d = {{"tournament_join_start", now.AddHours(joinStart).ToString()},
            {"tournament_join_end", now.AddHours(joinEnd).ToString()}};
  // The bucket is written only when an end is given. In the table below, the records with a bucket
  // are the ones whose case counts as joined.
  if (end) d["tournament_bucket"] = {{"bucket_id", "B1"}, {"bucket_end_date", now.AddHours(*end).ToString()}};
  ChallengeTournamentInfo info;
  ChallengeTournamentInfo::TryParse(d, info);
  return info;
}

class ChallengeButtonTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    model = platform::GameObject::Create("ChallengeTournamentModel")->AddComponent<ChallengeTournamentModel>();
  }
  // Destroys the model before the base fixture is torn down and puts back the static values the
  // test changes, since they would otherwise carry over into later tests.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(model->gameObject());
    ChallengeTournamentModel::IsInChallengeMode = false;
    ServerVarsModel::challengeTournamentUnlockStage = unlock_;
    ServerVarsModel::challengeTournamentPreviewDurationSeconds = preview_;
    PlayerFixture::TearDown();
  }
  ChallengeTournamentModel* model = nullptr;

 private:
  // These initialisers run when the fixture is constructed, before SetUp and the test body, so
  // they hold the values from before any change.
  int unlock_ = ServerVarsModel::challengeTournamentUnlockStage;
  int preview_ = ServerVarsModel::challengeTournamentPreviewDurationSeconds;
};

TEST_F(ChallengeButtonTest, TheIconTheTimerAndTheDotFollowTheRecords) {
  // With a preview of 24 hours, a next record that opens in 10 hours is in preview and one that
  // opens in 100 hours is not.
  ServerVarsModel::challengeTournamentPreviewDurationSeconds = 24 * 3600;
  struct Case {
    const char* name;
    int unlockStage;
    bool inRun, uncollected, enteredThisWindow;
    std::optional<ChallengeTournamentInfo> current, next;
    const char* icon;
    bool timer, dot;
  };
  // The last case keeps the unreachable unlock stage of the first but sets the run flag, so it
  // shows that being in the run outweighs the lock.
  const Case cases[] = {
      {"locked", 1000000, false, false, false, Record(-1, 5), Record(100, 120), "CTiconDisabled", false, false},
      {"a prize to collect", 0, false, true, false, Record(-1, 5), Record(100, 120), "CTiconEnded", false, true},
      {"a prize, entered this window", 0, false, true, true, Record(-1, 5), Record(100, 120), "CTiconEnded", false,
       false},
      {"joinable", 0, false, false, false, Record(-1, 5), Record(100, 120), "CTiconAvailable", true, true},
      {"joined and running", 0, false, false, true, Record(-1, 5, 20.0), Record(100, 120), "CTiconActive", true,
       false},
      {"joined, over, next in preview", 0, false, false, true, Record(-30, -25, -1.0), Record(10, 30),
       "CTiconDisabled", false, false},
      {"not joined, next in preview", 0, false, false, false, Record(-30, -25), Record(10, 30), "CTiconDisabled",
       true, false},
      {"joined, over, next far off", 0, false, false, true, Record(-30, -25, -1.0), Record(100, 120), "CTiconEnded",
       false, false},
      {"closed unjoined, next far off", 0, false, false, false, Record(-30, -25), Record(100, 120), "CTiconDisabled",
       false, false},
      {"in the run", 1000000, true, false, true, Record(-1, 5, 20.0), Record(100, 120), "CTiconActive", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::challengeTournamentUnlockStage = c.unlockStage;
    ChallengeTournamentModel::IsInChallengeMode = c.inRun;
    model->CurrentInfo = c.current;
    model->NextInfo = c.next;
    // The uncollected prize reuses the current record, so the prize cases differ from the joinable
    // one only by this field and the entered flag.
    model->UncollectedInfo = c.uncollected ? c.current : std::nullopt;
    model->HasJoinedTournamentThisWindow = c.enteredThisWindow;
    platform::GameObject* go = platform::GameObject::Create("Button");
    auto* button = go->AddComponent<ChallengeTournamentButton>();
    platform::GameObject* dot = platform::GameObject::Create("Dot", go);
    // Starts inactive, so a dot expected by a case cannot be left over from the object's initial
    // state.
    dot->SetActive(false);
    button->notificationIcon = dot;
    button->UpdateButton();
    EXPECT_EQ(button->iconName, c.icon);
    EXPECT_EQ(button->IsGray(), std::string(c.icon) == "CTiconDisabled");
    // Only the sign is compared, because the clock moves on between building the record and
    // reading the timer.
    EXPECT_EQ(button->GetTimerSecs() > 0, c.timer);
    EXPECT_EQ(button->HasNotification(), c.dot);
    // Each case gets its own button, so nothing one case shows can leak into the next.
    platform::GameObject::DestroyImmediate(go);
  }
}

}  // namespace
