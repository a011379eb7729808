/*
 * Prepares the ground for the raid card tests: SetUp installs the held transport and a made-up
 * login, creates the models and loads them as a new game, and TearDown takes it all down again.
 * Tests drive the models through the protected pointers, read what was sent from the transport,
 * and push replies in with Answer. The pointers do not own the models; these live on game objects
 * that TearDown destroys.
 */
#pragma once
// The card models on the built-in documents, over the bonus engine and the player model, with a
// transport that holds each request until the test answers it; the player counts as registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "raid/cards/RaidCardController.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidCardResearchModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "server/ServerAPI.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequest.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "ui/ScreenBlocker.h"

namespace raid_cards_test {

using Json = platform::Json;

class CardFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // Created before the client is set up and released near the end of TearDown, so it spans all
    // the changes made in between.
    client_ = std::make_unique<server_test::ClientStateGuard>();
    transport = std::make_shared<server_test::HeldTransport>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("test_ad_id", "testplayer01", "token");
    ServerLoadState::Get().isPlayerRegistered = [] { return true; };
    ServerRequestIdentity::Get().accountAuthToken = [] { return std::string("token"); };
    traits = Make<RaidTraitModel>("RaidTraitModel");
    cards = Make<RaidCardModel>("RaidCardModel");
    controller = Make<RaidCardController>("RaidCardController");
    research = Make<RaidCardResearchModel>("RaidCardResearchModel");
    // One empty save is loaded into all three, so a test begins with the defaults of a new game.
    SaveDict<ISavableGlobal> newGame;
    traits->LoadFromSaveDict(newGame);
    cards->LoadFromSaveDict(newGame);
    research->LoadFromSaveDict(newGame);
  }
  void TearDown() override {
    // The reverse of the order of creation, so a model goes before the ones made ahead of it. The
    // null check covers pointers that SetUp did not reach.
    for (platform::Component* model : std::initializer_list<platform::Component*>{research, controller, cards, traits}) {
      if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    }
    ScreenBlocker::Reset();
    ServerVarsModel::maxRaidDecks = maxDecks_;
    ServerVarsModel::maxDeckSlots = maxSlots_;
    hooks_.Restore();
    client_.reset();
    PlayerFixture::TearDown();
  }
  template <typename T>
  T* Make(const char* name) {
    return platform::GameObject::Create(name)->AddComponent<T>();
  }
  void Answer(int status, const Json& body) {
    transport->AnswerAll({status, status == 200 ? "OK" : "Error", body.dump()});
  }
  // One card as the server lists it: Entry("MoonBeam", 2, 3, 1) is level 2 with 3 copies received
  // and 1 spent.
  static Json Entry(const std::string& card, int level, int received, int spent) {
    return Json{{"skill_name", card}, {"level", level}, {"quantity_received", received}, {"quantity_spent", spent}};
  }
  size_t Requests() const { return transport->requests.size(); }
  // One frame: the card list waits a frame for the credentials.
  void Frame() { engine_.Step(); }

  std::shared_ptr<server_test::HeldTransport> transport;
  RaidTraitModel* traits = nullptr;
  RaidCardModel* cards = nullptr;
  RaidCardController* controller = nullptr;
  RaidCardResearchModel* research = nullptr;

 private:
  std::unique_ptr<server_test::ClientStateGuard> client_;
  // Read when the fixture is constructed, before SetUp or a test body can change the variables, so
  // TearDown puts the earlier values back.
  int maxDecks_ = ServerVarsModel::maxRaidDecks;
  int maxSlots_ = ServerVarsModel::maxDeckSlots;
  testing_support::HookSnapshot<ServerLoadState, ServerRequestIdentity> hooks_;
};

}  // namespace raid_cards_test
