/*
 * Builds the enemy, area and level models on top of the bonus fixture and destroys them again, so
 * that each test starts with freshly loaded documents. Copies of three server variables are taken
 * when the fixture is constructed and written back in TearDown. Two tools come with it: Blueprint,
 * which writes a lord with chosen health as JSON, and TestDebuff, which follows the part it sits
 * on and counts clean-ups.
 */
#pragma once
// The raid data models over the bonus engine, reading the built-in documents, with the game
// loaded; server variables the raid reads come back after each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusTestFixture.h"
#include "raid/RaidAreaModel.h"
#include "raid/RaidEnemyModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidEnemyPartDebuff.h"
#include "server/ServerVarsModel.h"

namespace raid_test {

using Json = platform::Json;

class RaidFixture : public bonus_test::BonusFixture {
 protected:
  void SetUp() override {
    BonusFixture::SetUp();
    bonuses = MakeModel();
    enemies = platform::GameObject::Create("RaidEnemyModel")->AddComponent<RaidEnemyModel>();
    areas = platform::GameObject::Create("RaidAreaModel")->AddComponent<RaidAreaModel>();
    levels = platform::GameObject::Create("RaidLevelModel")->AddComponent<RaidLevelModel>();
    enemies->OnGameLoaded();
    areas->OnGameLoaded();
    levels->OnGameLoaded();
  }
  void TearDown() override {
    // The model made last goes first. A pointer is still null when SetUp stopped early, hence the
    // check below.
    for (platform::Component* c : {static_cast<platform::Component*>(levels),
                                   static_cast<platform::Component*>(areas),
                                   static_cast<platform::Component*>(enemies)}) {
      if (c) platform::GameObject::DestroyImmediate(c->gameObject());
    }
    ServerVarsModel::raidSkeletonMultiplier = skeleton_;
    ServerVarsModel::uniqueGorakLordArmParts = arms_;
    ServerVarsModel::uniqueGorakLordLegParts = legs_;
    BonusFixture::TearDown();
  }

  // A lord of the eight main positions: body parts of `body` health, armour of `armour`
  // (none when 0), a total of `total`.
  static Json Blueprint(double total, double body, double armour, const char* enemy = "Enemy1") {
    // The total is written as given and not summed: eight body parts of 100 make 800, whatever the
    // total says.
    Json parts = Json::array();
    for (RaidEnemyPart p : RaidEnemyModel::orderedBodyParts) {
      parts.push_back(Json{{"part_id", std::string(EnumName(p))}, {"current_hp", body},
                           {"total_hp", body}});
    }
    // Without armour the rows are left out altogether instead of being written with 0 health.
    if (armour > 0) {
      for (RaidEnemyPart p : RaidEnemyModel::orderedArmorParts) {
        parts.push_back(Json{{"part_id", std::string(EnumName(p))}, {"current_hp", armour},
                             {"total_hp", armour}});
      }
    }
    return Json{{"enemy_id", enemy}, {"current_hp", total}, {"total_hp", total}, {"parts", parts}};
  }

  BonusModel* bonuses = nullptr;
  RaidEnemyModel* enemies = nullptr;
  RaidAreaModel* areas = nullptr;
  RaidLevelModel* levels = nullptr;

 private:
  // googletest makes a new fixture object for each test, so these hold the values from before
  // SetUp and the test body.
  double skeleton_ = ServerVarsModel::raidSkeletonMultiplier;
  int arms_ = ServerVarsModel::uniqueGorakLordArmParts;
  int legs_ = ServerVarsModel::uniqueGorakLordLegParts;
};

// A debuff that only counts what is done to it.
class TestDebuff final : public RaidEnemyPartDebuff {
 public:
  // The constructor doesn't add the debuff to the part; the caller does that, and has to before
  // TransferDebuff.
  TestDebuff(RaidEnemyPartInfo* part, RaidSkillCategory category, RaidCardID card, int stacks)
      : part_(part), category_(category), card_(card), stacks_(stacks) {}
  RaidSkillCategory DebuffCategory() const override { return category_; }
  RaidCardID CardID() const override { return card_; }
  int Stacks() const override { return stacks_; }
  void CleanUp(bool) override { ++cleanUps; }
  void TransferDebuff(RaidEnemyPartInfo& to) override {
    // Keeps the debuff alive across the move: once RemoveDebuff drops the old part's pointer, this
    // may be the last owner, and without it the object could be destroyed in the middle of its own
    // method.
    std::shared_ptr<RaidEnemyPartDebuff> self;
    for (const auto& d : part_->Debuffs) {
      if (d.get() == this) self = d;
    }
    part_->RemoveDebuff(self, false, false);
    part_ = &to;
    to.AddDebuff(self);
  }
  RaidEnemyPartInfo* part() const { return part_; }
  int cleanUps = 0;

 private:
  RaidEnemyPartInfo* part_;
  RaidSkillCategory category_;
  RaidCardID card_;
  int stacks_;
};

}  // namespace raid_test
