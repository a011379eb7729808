// Owners that fill hook slots for their lifetime: from construction (before any Awake of the
// scene, since earlier models ask in theirs) until they are destroyed, when the defaults stand
// again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "server/ServerGameState.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarHooks.h"
#include "startup/GameController.h"
#include "startup/GameModel.h"
#include "startup/StartupServices.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "ui/OptionsMenuHooks.h"
#include "ui/PanelBuildInfo.h"
#include "ui/UiGameState.h"

namespace {

using platform::GameObject;

// Checks a table of owner components against process-wide hook objects, through probes that read
// the hooks back. Each case goes through the same four stages: no owner, owner built with its
// awake held back, owner awake, owner destroyed; ExpectAll wants false at the outer two and true
// at the inner two. Probes for texts and numbers compare with what the case itself stored, so a
// default value counts as no answer. Connects calls the slot it is given even while no owner
// exists, so that slot must hold something callable at all times: calling an empty std::function
// throws.
bool Connects(const std::function<platform::Connection(std::function<void()>)>& connect) {
  return connect([] {}).IsConnected();
}

struct Probe {
  const char* slot;
  std::function<bool()> answersForOwner;
};

struct OwnerCase {
  const char* name;
  std::function<void(GameObject*)> add;  // adds and prepares the owner
  std::vector<Probe> probes;
};

class HookOwnersTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The source is set through a static function and could outlive the test that set it, so it is
    // cleared on both sides of the test.
    InfoDocs::SetPlayerGroupSource(nullptr);
  }
  void TearDown() override {
    InfoDocs::SetPlayerGroupSource(nullptr);
    StartupTest::TearDown();
  }

  // Uses EXPECT, so one failing slot does not hide the others; the two traces name the stage and
  // the slot in the failure.
  static void ExpectAll(const OwnerCase& c, bool answered, const char* when) {
    SCOPED_TRACE(when);
    for (const Probe& probe : c.probes) {
      SCOPED_TRACE(probe.slot);
      EXPECT_EQ(probe.answersForOwner(), answered);
    }
  }
};

TEST_F(HookOwnersTest, AnOwnerAnswersFromConstructionUntilItIsDestroyed) {
  const std::vector<OwnerCase> cases = {
      {"game controller",
       [](GameObject* go) { go->AddComponent<GameController>(); },
       {{"interface: controller exists", [] { return UiGameState::Get().gameControllerExists(); }},
        {"server: game loaded",
         [] { return Connects(ServerLoadState::Get().connectGameLoaded); }}}},
      {"account model",
       [](GameObject* go) {
         // The fields are assigned after the component is constructed, so a hook that had copied
         // them at construction would fail its probe.
         auto* account = go->AddComponent<AccountModel>();
         account->playerID = "player-123456";
         account->playerGroup = "GroupB";
         account->playerProfileData.raidTotalXP = 1234.5;
         account->supportCode("SUP42");
       },
       {{"server: player id",
         [] { return ServerRequestIdentity::Get().accountPlayerID() == "player-123456"; }},
        {"server: registered", [] { return ServerLoadState::Get().isPlayerRegistered(); }},
        {"server: raid experience", [] { return ServerGameState::Get().playerRaidXP() == 1234.5; }},
        {"interface: test group", [] { return PanelBuildInfo::Get().playerGroup() == "GroupB"; }},
        {"documents: test group", [] { return InfoDocs::PlayerGroup() == "GroupB"; }},
        {"options menu: support code",
         [] { return OptionsMenuHooks::Get().supportCode() == "SUP42"; }},
        {"start-up: support code", [] { return StartupServices::Get().supportCode() == "SUP42"; }}}},
      {"game model",
       [](GameObject* go) { go->AddComponent<GameModel>()->AddIgnoredStartupMessage("promo"); },
       {{"server variables: dismissed message",
         [] { return ServerVarHooks::Get().startupMessageIgnored("promo"); }}}},
  };
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectAll(c, false, "before the owner");
    GameObject* owner = nullptr;
    {
      platform::DeferAwakeScope defer;  // as in a scene build
      owner = GameObject::Create(c.name);
      c.add(owner);
      ExpectAll(c, true, "constructed, not yet awake");
    }
    ExpectAll(c, true, "awake");
    GameObject::DestroyImmediate(owner);
    // The last check follows a further frame, so a slot filled again during that frame would be
    // noticed too.
    engine.Step();
    ExpectAll(c, false, "after the owner");
  }
}

}  // namespace
