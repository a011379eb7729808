/*
 * Puts four live tome models on top of the player fixture, with panel openings counted in
 * `panelsOpened`. SetUp installs the held transport, the server login and the hook before it makes
 * the models; TearDown destroys the models first and then puts those settings back. A test calls a
 * model, may check LastPath for the request it sent, and then calls Answer to let the reply
 * through.
 */
#pragma once
// The tome's models on the built-in documents, over the bonus engine and the player model, with
// a transport that holds each request until the test answers it and a game clock the test sets.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/DateTime.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerAPI.h"
#include "server/ServerRequest.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakGachaModel.h"
#include "tome/GorakResearchModel.h"
#include "tome/GorakSoulsModel.h"
#include "tome/TomeHooks.h"
#include "ui/ScreenBlocker.h"

namespace tome_test {

class TomeFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    client_ = std::make_unique<server_test::ClientStateGuard>();
    transport = std::make_shared<server_test::HeldTransport>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("test_ad_id", "testplayer01", "token");
    ServerVarsModel::gorakSoulsUnlockStage = 1;
    TomeHooks::Get().createGorakCardPanel = [this] { ++panelsOpened; };
    souls = Make<GorakSoulsModel>("GorakSoulsModel");
    cards = Make<GorakCardModel>("GorakCardModel");
    gacha = Make<GorakGachaModel>("GorakGachaModel");
    research = Make<GorakResearchModel>("GorakResearchModel");
    // An empty save gives these three models their new-game state; the card model gets no load
    // here.
    SaveDict<ISavableGlobal> newGame;
    souls->LoadFromSaveDict(newGame);
    gacha->LoadFromSaveDict(newGame);
    research->LoadFromSaveDict(newGame);
  }
  void TearDown() override {
    // The models go in reverse order of creation, while the hooks and the client state they were
    // made under are still in place. A pointer is still null if SetUp stopped before making that
    // model.
    for (platform::Component* model :
         std::initializer_list<platform::Component*>{research, gacha, cards, souls}) {
      if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    }
    ScreenBlocker::Reset();
    ServerVarsModel::gorakSoulsUnlockStage = unlockStage_;
    ServerVarsModel::gorakSoulsMaxPerDay = maxPerDay_;
    ServerVarsModel::gorakSoulsMaxPerPrestige = maxPerPrestige_;
    ServerVarsModel::gorakSoulsBaseDropChance = dropChance_;
    tomeHooks_.Restore();
    client_.reset();
    PlayerFixture::TearDown();
  }
  template <typename T>
  T* Make(const char* name) {
    return platform::GameObject::Create(name)->AddComponent<T>();
  }
  // Answers every held request with `status` and `body`.
  void Answer(int status, const std::string& body) {
    transport->AnswerAll({status, status == 200 ? "OK" : "Error", body});
  }
  std::string LastPath() const {
    if (transport->requests.empty()) return {};
    const std::string& url = transport->requests.back().url;
    // Cuts the path out from the first slash after the host up to the query: "//h/a/b?c=1" gives
    // "/a/b". Without a query, find returns npos and the huge count makes substr run to the end.
    // The URL must have a slash after its host, since substr throws when it starts at npos.
    return url.substr(url.find('/', url.find("//") + 2), url.find('?') - url.find('/', url.find("//") + 2));
  }

  std::shared_ptr<server_test::HeldTransport> transport;
  GorakSoulsModel* souls = nullptr;
  GorakCardModel* cards = nullptr;
  GorakGachaModel* gacha = nullptr;
  GorakResearchModel* research = nullptr;
  int panelsOpened = 0;

 private:
  std::unique_ptr<server_test::ClientStateGuard> client_;
  // These initialisers read the server variables when the fixture is constructed, which is before
  // SetUp changes the unlock stage, so TearDown can write the earlier values back.
  int unlockStage_ = ServerVarsModel::gorakSoulsUnlockStage;
  int maxPerDay_ = ServerVarsModel::gorakSoulsMaxPerDay;
  int maxPerPrestige_ = ServerVarsModel::gorakSoulsMaxPerPrestige;
  float dropChance_ = ServerVarsModel::gorakSoulsBaseDropChance;
  testing_support::HookSnapshot<TomeHooks, GameFacts> tomeHooks_;
};

}  // namespace tome_test
