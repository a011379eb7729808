// Server initialisation at the first moment the game has loaded and the player is registered,
// and the skip on a switch into an already initialised game.
#include "server/ServerInitManager.h"

#include <gtest/gtest.h>

#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/InstanceController.h"
#include "platform/core/GameObject.h"
#include "server/ServerLoadState.h"
#include "testing/HeadlessEngine.h"

namespace {

// Registers itself in Awake, because the manager finds its participants through InstanceController
// when it starts; without that, inits would stay 0.
class CountingModel : public platform::Component, public IServerInit {
 public:
  int inits = 0;
  void ServerInit() override { ++inits; }

 protected:
  void Awake() override { InstanceController::RegisterInstance(this); }
};

class ServerInitManagerTest : public ::testing::Test {
 protected:
  // The hooks read the fixture's bools at each call, so a test changes the reported state just by
  // assigning them, even after the manager has started.
  void SetUp() override {
    ServerInitManager::ResetForTests();
    auto& hooks = ServerLoadState::Get();
    hooks.isGameLoaded = [this] { return loaded_; };
    hooks.isPlayerRegistered = [this] { return registered_; };
    GameFacts::Get().isInChallengeMode = [this] { return challenge_; };
    hooks.connectGameLoaded = [this](std::function<void()> h) {
      return gameLoaded_.Connect(std::move(h));
    };
  }
  // The replaced hooks capture this fixture, so they must be put back before it is destroyed. The
  // manager's flags are static and would otherwise carry over into the next test.
  void TearDown() override {
    ServerLoadState::Get() = savedLoadState_;
    GameFacts::Get() = savedFacts_;
    ServerInitManager::ResetForTests();
  }

  // A fresh play scene: one model and a manager, started by the first frame.
  CountingModel* LoadScene() {
    if (scene_) platform::GameObject::Destroy(scene_);
    // The step lets the destruction take effect, so the old manager has disconnected before the
    // new scene is made.
    engine_.Step();
    scene_ = platform::GameObject::Create("Scene");
    auto* model = scene_->AddComponent<CountingModel>();
    manager_ = scene_->AddComponent<ServerInitManager>();
    engine_.Step();
    return model;
  }

  // Copied while the fixture is constructed, which is before SetUp replaces the hooks.
  ServerLoadState savedLoadState_ = ServerLoadState::Get();
  GameFacts savedFacts_ = GameFacts::Get();
  testing_support::HeadlessEngine engine_;
  platform::Event<> gameLoaded_;
  platform::Event<>& accountRegistered_ = GameEvents::AccountRegistered();
  bool loaded_ = false, registered_ = false, challenge_ = false;
  platform::GameObject* scene_ = nullptr;
  ServerInitManager* manager_ = nullptr;
};

TEST_F(ServerInitManagerTest, NewPlayerIsInitialisedWhenRegistrationArrives) {
  CountingModel* model = LoadScene();
  EXPECT_TRUE(manager_->DidRegisterDelegates());
  loaded_ = true;
  // The load event alone does nothing here: GameLoadedHandler finds no registered player and
  // returns.
  gameLoaded_();
  EXPECT_EQ(model->inits, 0);
  registered_ = true;
  accountRegistered_();
  EXPECT_EQ(model->inits, 1);
  EXPECT_TRUE(ServerInitManager::didInit);
}

TEST_F(ServerInitManagerTest, RegisteredPlayerIsInitialisedWhenTheGameLoads) {
  registered_ = true;
  CountingModel* model = LoadScene();
  EXPECT_EQ(model->inits, 0);
  loaded_ = true;
  gameLoaded_();
  EXPECT_EQ(model->inits, 1);
}

TEST_F(ServerInitManagerTest, SwitchingGamesInitialisesOnlyANewGame) {
  registered_ = loaded_ = true;
  EXPECT_EQ(LoadScene()->inits, 1);  // both hold at start: at once

  // didInit is already true from the first load, but challenge mode looks at didChallengeInit,
  // which is still false, so the pass runs despite the switch.
  ServerInitManager::isAccountSwitch = true;
  challenge_ = true;
  EXPECT_EQ(LoadScene()->inits, 1) << "the challenge game is new";
  EXPECT_TRUE(ServerInitManager::didChallengeInit);
  // Only a skipped pass clears the flag, so it is still set for the return below.
  EXPECT_TRUE(ServerInitManager::isAccountSwitch);

  challenge_ = false;
  EXPECT_EQ(LoadScene()->inits, 0) << "back to the initialised normal game";
  EXPECT_FALSE(ServerInitManager::isAccountSwitch);

  // didInit is true but isAccountSwitch is now false, so the skip does not apply.
  EXPECT_EQ(LoadScene()->inits, 1) << "a plain restart initialises again";
}

TEST_F(ServerInitManagerTest, AModelCreatedAfterTheManagerStartedWaitsForTheNextSceneLoad) {
  CountingModel* early = LoadScene();
  // The manager fills its list only in Start, so a model that registers afterwards is not in it,
  // whatever event comes next.
  auto* late = scene_->AddComponent<CountingModel>();
  engine_.Step();
  EXPECT_EQ(manager_->ServerInitObjects().size(), 1u);
  registered_ = loaded_ = true;
  accountRegistered_();
  EXPECT_EQ(early->inits, 1);
  EXPECT_EQ(late->inits, 0);
}

TEST_F(ServerInitManagerTest, DestroyedManagerNoLongerListens) {
  CountingModel* model = LoadScene();
  platform::GameObject::Destroy(manager_);
  engine_.Step();
  registered_ = true;
  accountRegistered_();
  EXPECT_EQ(model->inits, 0);
  // The zero count shows that OnDestroy removed the subscription itself, not merely that the
  // handler found its manager gone.
  EXPECT_EQ(accountRegistered_.HandlerCount(), 0);
}

}  // namespace
