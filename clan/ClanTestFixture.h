/*
 * Gives clan tests a known player, live clan components and a record of the requests they send.
 * SetUp installs the held transport, the identity and the player hooks before it creates the
 * components, and TearDown removes the components before it restores that state. A test usually
 * calls JoinClan, acts on the model or controller, and then checks the traffic with Sent, LastUrl
 * and LastBody.
 */
#pragma once
// The clan model and controller (and, when asked, the ship, the loyalty and the sticker parts)
// over the player fixture, with a transport that holds the server's answers and a fixed clock.
#include <memory>
#include <string>

#include "clan/ClanController.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "foundation/GameFacts.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerResponse.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

namespace clan_test {

using Json = platform::Json;

inline Json Member(const std::string& code, const std::string& name, const char* role = "Member",
                   double score = 1) {
  return Json{{"player_code", code}, {"name", name}, {"role", role}, {"score", score}};
}

inline Json Line(long long id, const char* type, const std::string& text,
                 const std::string& from = "", const std::string& name = "") {
  return Json{
      {"id", id}, {"message_type", type}, {"message", text}, {"player_from", from}, {"name", name}};
}

class ClanFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // Made before the transport and the identity change, and released only after the components
    // are gone.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    // The same code leads the clan in JoinClan, which makes that member the player.
    ClanHooks::Get().playerCode = [] { return std::string("ME0001"); };
    ClanHooks::Get().displayName = [] { return std::string("Me"); };
    model = platform::GameObject::Create("ClanModel")->AddComponent<ClanModel>();
    controller = platform::GameObject::Create("ClanController")->AddComponent<ClanController>();
  }
  void TearDown() override {
    // The null checks cover a SetUp that stopped before creating the components.
    if (controller) platform::GameObject::DestroyImmediate(controller->gameObject());
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    guard_.reset();
    vars_.Restore();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }

  // The player in a clan of `others` plus the player.
  void JoinClan(int others = 1) {
    Json members = Json::array({Member("ME0001", "Me", "Leader", 5)});
    // With `others` at 2 this adds P0 "Mate0" and P1 "Mate1"; with 0 the player is alone in the
    // clan.
    for (int i = 0; i < others; ++i) {
      members.push_back(Member("P" + std::to_string(i), "Mate" + std::to_string(i)));
    }
    model->SetMyClan(
        Clan(Json{{"clan_code", "CLAN01"}, {"name", "Skyriders"}, {"clanMembers", members}}));
    // The member list the join asks for comes back as it was.
    transport->AnswerAll({200, "OK", Json{{"members", members}}.dump()});
    // Forgets the traffic of joining, so Sent counts only what the test itself causes.
    transport->requests.clear();
  }
  ServerResponse Reply(Json data) const {
    return ServerResponse("/clan/forum/board", std::move(data));
  }
  // Needs at least one request, as back() on an empty list is undefined. A missing or unreadable
  // body gives a discarded value instead of an exception.
  Json LastBody() const {
    return Json::parse(transport->requests.back().body.value_or(""), nullptr, false);
  }
  std::string LastUrl() const {
    return transport->requests.empty() ? std::string() : transport->requests.back().url;
  }
  // Matches part of the url, so "/clan/forum" also counts requests to "/clan/forum/board".
  int Sent(const std::string& path) const {
    int n = 0;
    for (const auto& r : transport->requests) n += r.url.find(path) != std::string::npos;
    return n;
  }

  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  // Owned by their game objects; TearDown destroys those.
  ClanModel* model = nullptr;
  ClanController* controller = nullptr;

 private:
  // The server variables these tests change.
  testing_support::ValueSnapshot vars_{ServerVarsModel::clanMaxMembers,
                                       ServerVarsModel::clanMaxMessageStorage,
                                       ServerVarsModel::createClanCost,
                                       ServerVarsModel::clanChatOpenMaxSecondsBetweenChecking,
                                       ServerVarsModel::clanChatClosedFallOffMultiplier,
                                       ServerVarsModel::baseClanShipBattery,
                                       ServerVarsModel::clanCrateMaxCount};
  // Built with the fixture object, and so before SetUp replaces the hooks.
  testing_support::HookSnapshot<ClanHooks, GameFacts> hooks_;
  std::unique_ptr<server_test::ClientStateGuard> guard_;
};

}  // namespace clan_test
