/*
 * Sets up a live equipment model and controller for tests and puts the shared state back
 * afterwards. Tests fill the backpack through Own, act on the model or controller, and read what
 * was sent from the transport's recorded requests. SetUp and TearDown mirror each other, with the
 * base fixture first in and last out.
 */
#pragma once
// The equipment model and controller on the built-in documents, over the player fixture, with a
// transport that holds the server's answers. Items are made as the server's list would give them.
#include <memory>
#include <string>

#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "foundation/GameFacts.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

namespace equipment_test {

using Json = platform::Json;

// Null secondaries leave out the whole bonuses entry, primary included; otherwise the primary is
// always AllDamage 2.0.
inline Json ItemDict(const char* id, long long slot, double level, Json secondaries = nullptr,
                     bool equipped = false) {
  Json dict = {{"equipment_id", id}, {"slot", slot}, {"level", level}, {"is_equipped", equipped}};
  if (!secondaries.is_null()) {
    dict["bonuses"] = {{"primary", {{"AllDamage", 2.0}}}, {"secondaries", secondaries}};
  }
  return dict;
}

class EquipmentFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // Created before the transport and the API identity are replaced, and released in TearDown
    // once both objects are gone.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    // Reads maxStage at each call, so a test can raise it after SetUp. The lambda captures this,
    // so the hook must not outlive the fixture; other names report 0.
    GameFacts::Get().achievementProgress = [this](const std::string& name) {
      return name == "ReachStage" ? static_cast<double>(maxStage) : 0.0;
    };
    gameLoaded = false;
    model = platform::GameObject::Create("EquipmentModel")->AddComponent<EquipmentModel>();
    controller =
        platform::GameObject::Create("EquipmentController")->AddComponent<EquipmentController>();
  }
  void TearDown() override {
    // The controller goes before the model, the reverse of their creation.
    if (controller) platform::GameObject::DestroyImmediate(controller->gameObject());
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    guard_.reset();
    vars_.Restore();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }

  // An item of the backpack, as the equipment list gives it.
  EquipmentInfo* Own(const char* id, long long slot, double level, Json secondaries = nullptr) {
    EquipmentModel::ItemPtr item =
        model->ParseEquipmentInfo(ItemDict(id, slot, level, secondaries), false);
    EXPECT_TRUE(item) << id;
    if (!item) return nullptr;
    // The raw pointer is taken before the move hands the item to the model, which owns it from
    // then on; tests must not delete it.
    EquipmentInfo* raw = item.get();
    model->AddToBackpack(std::move(item));
    return raw;
  }
  // Needs at least one recorded request. Parsing does not throw: a missing or malformed body comes
  // back as a discarded value.
  Json LastBody() const {
    return Json::parse(transport->requests.back().body.value_or(""), nullptr, false);
  }
  std::string LastUrl() const { return transport->requests.back().url; }

  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  int maxStage = 1;
  EquipmentModel* model = nullptr;
  EquipmentController* controller = nullptr;

 private:
  // The server variables these tests change.
  testing_support::ValueSnapshot vars_{
      ServerVarsModel::equipmentStageMin, ServerVarsModel::equipmentStageDelta,
      ServerVarsModel::maxLockableSlots, ServerVarsModel::equipmentBatchingCallInterval};
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  testing_support::HookSnapshot<GameFacts> hooks_;
};

}  // namespace equipment_test
