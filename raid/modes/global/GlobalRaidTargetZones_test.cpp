// The global raid fight with its target zones, started as the raid panel starts it, on the
// built-in documents: when a plan's warnings and markers fire on the attack's clock, which zone
// a hit must land in to deal the phase's target bonus, and what ends a zone early; then the two
// pooled effects on their own.
#include "raid/modes/global/GlobalRaidTargetZones.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/input/Collider2D.h"
#include "raid/ClanDungeonScript.h"
#include "raid/RaidEnemyTargetParts.h"
#include "raid/RaidTestFixture.h"
#include "raid/battle/DungeonMonsterLWFSprite.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyPartInfo.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "raid/modes/global/GlobalRaidTarget.h"
#include "raid/modes/global/GlobalRaidTargetHighlight.h"
#include "testing/HookSnapshot.h"

namespace {

using Json = platform::Json;
using Zone = RaidEnemyTargetPart;

class TargetZoneFightTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    // An event without rows of its own plays the built-in ones.
    GlobalRaidHooks::Get().currentHolidayEventId = [] {
      return std::optional<std::string>("Frost");
    };
    GlobalRaidHooks::Get().isGlobalRaidEvent = [] { return true; };
    model = platform::GameObject::Create("GlobalRaidModel")->AddComponent<GlobalRaidModel>();
    model->showAlert = [](const std::string&, const std::string&) {};
  }
  void TearDown() override {
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    engine_.Step();
    platform::GameObject::DestroyImmediate(model->gameObject());
    hooks_.Restore();
    values_.Restore();
    RaidFixture::TearDown();
  }

  // The phase (0-based) with its health and the attacks left.
  void Phase(int phase, int attacks) {
    model->ParseStateDictionary(Json{{"current_phase", phase},
                                     {"current_hp", 4e9},
                                     {"total_hp", 4e9},
                                     {"attack_status", {{"attacks_remaining", attacks}}}});
  }

  // The fight as the panel's fight button starts it, with its zones.
  ClanDungeonScript* Fight() {
    if (!model->StartGlobalRaid()) return nullptr;
    ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
    if (fight) fight->ShowEndPanel = [](ClanDungeonScript&) {};
    return fight;
  }
  static GlobalRaidTargetZones* Zones(ClanDungeonScript* fight) {
    return fight ? fight->gameObject()->GetComponent<GlobalRaidTargetZones>() : nullptr;
  }

  // Runs frames until the lord can be hit with at most `remaining` seconds left on the clock,
  // and one frame more so everything due has fired.
  void RunUntilRemaining(ClanDungeonScript* fight, float remaining) {
    ASSERT_TRUE(engine_.RunUntil(
        [&] { return fight->IsMonsterAttackable() && fight->TimeRemaining() <= remaining; }, 3000));
    engine_.Step();
  }

  static std::set<Zone> LiveZones(const GlobalRaidTargetZones& zones) {
    std::set<Zone> live;
    for (int z = 1; z <= 8; ++z) {
      if (zones.IsZoneLive(static_cast<Zone>(z))) live.insert(static_cast<Zone>(z));
    }
    return live;
  }

  // The damage one tap on `part` deals.
  double TapDamage(ClanDungeonScript* fight, RaidEnemyPart part) {
    const double before = fight->TotalDamageDealt();
    fight->OnPlayerTappedMonsterPart({0, 0}, part);
    engine_.Step();
    return fight->TotalDamageDealt() - before;
  }

  GlobalRaidModel* model = nullptr;

 private:
  testing_support::HookSnapshot<GlobalRaidHooks> hooks_;
  testing_support::ValueSnapshot values_{ServerVarsModel::RaidAttackDuration};
};

TEST_F(TargetZoneFightTest, PlansFireOnTheAttacksClock) {
  struct Probe {
    float remaining;
    std::size_t fired;
    std::set<Zone> live;
  };
  struct Case {
    const char* name;
    int phase, attacks;
    double seconds;
    std::vector<Probe> probes;
  } cases[] = {
      // The random plan: a warning from 30 s left, its zone a target from 29 s to the end.
      {"random plan, whole attack",
       0,
       5,
       30,
       {{29.5f, 1, {}}, {28.5f, 2, {Zone::None}}, {1.0f, 2, {Zone::None}}}},
      // The boss's first attack of five plays plan 1: head at 28 s, chest at 21 s, six seconds
      // each and one more after the arrows.
      {"pattern, first of five",
       2,
       5,
       30,
       {{29.5f, 0, {}},
        {28.5f, 1, {}},
        {27.5f, 2, {Zone::Head}},
        {21.5f, 3, {Zone::Head}},
        {20.5f, 4, {Zone::Chest}},
        {0.5f, 8, {Zone::LeftArm}}}},
      // The last attack plays the highest plan: head, then the right hand.
      {"pattern, last of five",
       2,
       1,
       30,
       {{27.5f, 2, {Zone::Head}}, {20.5f, 4, {Zone::RightFinger}}}},
      // More attacks left than plans: an empty plan, no zone ever.
      {"pattern, six left of five plans", 2, 6, 30, {{27.5f, 0, {}}, {0.5f, 0, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::RaidAttackDuration = c.seconds;
    Phase(c.phase, c.attacks);
    ClanDungeonScript* fight = Fight();
    ASSERT_NE(fight, nullptr);
    GlobalRaidTargetZones* zones = Zones(fight);
    ASSERT_NE(zones, nullptr);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(p.remaining);
      RunUntilRemaining(fight, p.remaining);
      EXPECT_EQ(zones->FiredActions(), p.fired);
      std::set<Zone> expected = p.live;
      // The random plan's zone is drawn; its actions name it.
      if (expected.count(Zone::None)) expected = {zones->Actions().front().Target};
      EXPECT_EQ(LiveZones(*zones), expected);
    }
    fight->DestroyDungeon();
    engine_.Step();
  }
}

TEST_F(TargetZoneFightTest, ARandomZoneOfALordJoiningLateFiresAtOnce) {
  ServerVarsModel::RaidAttackDuration = 10;
  Phase(0, 5);
  ClanDungeonScript* fight = Fight();
  ASSERT_NE(fight, nullptr);
  GlobalRaidTargetZones* zones = Zones(fight);
  ASSERT_NE(zones, nullptr);
  ASSERT_EQ(zones->Actions().size(), 2u);
  const Zone zone = zones->Actions().front().Target;
  ASSERT_NE(zone, Zone::None);
  const GorakLordInfo* lord = fight->GorakLord();
  const RaidEnemyPartInfo* body = lord->FindPart(GetBodyPartFromTargetPart(zone));
  ASSERT_NE(body, nullptr);
  EXPECT_GT(body->CurrentHP, 0) << "the zone's body part has health";
  ASSERT_TRUE(engine_.RunUntil([&] { return zones->FiredActions() > 0; }, 600));
  EXPECT_EQ(zones->FiredActions(), 2u) << "warning and marker in the same frame";
  EXPECT_TRUE(zones->IsZoneLive(zone));
}

TEST_F(TargetZoneFightTest, OnlyHitsInALiveZoneDealTheBonus) {
  Phase(0, 5);
  ClanDungeonScript* fight = Fight();
  ASSERT_NE(fight, nullptr);
  GlobalRaidTargetZones* zones = Zones(fight);
  ASSERT_NE(zones, nullptr);
  const Zone zone = zones->Actions().front().Target;
  const RaidEnemyPart inZone = GetBodyPartFromTargetPart(zone);
  // The body part of another zone, with health.
  RaidEnemyPart outside = RaidEnemyPart::None;
  for (const RaidEnemyPartInfo* part : fight->GorakLord()->MonsterParts()) {
    const Zone other = GetTargetPart(part->Part);
    if (part->PartType == RaidEnemyPartType::Body && other != Zone::None && other != zone &&
        part->CurrentHP > 100) {
      outside = part->Part;
      break;
    }
  }
  ASSERT_NE(outside, RaidEnemyPart::None);
  RunUntilRemaining(fight, 29.5f);  // the warning shows; no zone yet
  const double plain = TapDamage(fight, inZone);
  const double plainOutside = TapDamage(fight, outside);
  ASSERT_GT(plain, 0);
  ASSERT_GT(plainOutside, 0);
  RunUntilRemaining(fight, 28.5f);
  ASSERT_TRUE(zones->IsZoneLive(zone));
  const float bonus = model->GetDamageMultiplier();
  EXPECT_FLOAT_EQ(bonus, 1.5f) << "the built-in army row";
  EXPECT_DOUBLE_EQ(TapDamage(fight, inZone), plain * bonus);
  EXPECT_DOUBLE_EQ(TapDamage(fight, outside), plainOutside);
  // Every layer of the zone's position counts; the eyes and the lower chest lie in no zone.
  EXPECT_DOUBLE_EQ(zones->HitMultiplier(GetSkeletonPartFromTargetPart(zone)), bonus);
  EXPECT_DOUBLE_EQ(zones->HitMultiplier(GetArmorPartFromTargetPart(zone)), bonus);
  EXPECT_DOUBLE_EQ(zones->HitMultiplier(RaidEnemyPart::SkeletonEyeLeft), 1.0);
  EXPECT_DOUBLE_EQ(zones->HitMultiplier(RaidEnemyPart::BodyChestLower), 1.0);
}

TEST_F(TargetZoneFightTest, ADestroyedBodyPartEndsItsZoneWithoutItsEndEvent) {
  Phase(0, 5);
  ClanDungeonScript* fight = Fight();
  ASSERT_NE(fight, nullptr);
  GlobalRaidTargetZones* zones = Zones(fight);
  ASSERT_NE(zones, nullptr);
  const Zone zone = zones->Actions().front().Target;
  RunUntilRemaining(fight, 28.5f);
  ASSERT_TRUE(zones->IsZoneLive(zone));
  std::vector<GlobalRaidTargetHighlight*> markers;
  for (GlobalRaidTargetHighlight* h :
       platform::GameObject::FindObjectsOfType<GlobalRaidTargetHighlight>())
    if (h->IsActive()) markers.push_back(h);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers.front()->Target, zone);
  int ended = 0;
  platform::Connection endHeard =
      markers.front()->OnEffectEnd.Connect([&](GlobalRaidTargetHighlight*) { ++ended; });

  RaidEnemyPartInfo* body = fight->GorakLord()->FindPart(GetBodyPartFromTargetPart(zone));
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(body->IsDestructible);
  body->CurrentHP = 1e-9;  // the next hit breaks it
  TapDamage(fight, body->Part);
  EXPECT_EQ(body->State, RaidEnemyPartState::Defeated);
  EXPECT_FALSE(zones->IsZoneLive(zone));
  EXPECT_FALSE(markers.front()->IsActive());
  EXPECT_EQ(ended, 0);
  EXPECT_DOUBLE_EQ(zones->HitMultiplier(GetSkeletonPartFromTargetPart(zone)), 1.0)
      << "the skeleton under the broken part is no target any more";
  engine_.RunFor(0.5);
  EXPECT_EQ(markers.front()->recycleState, RecycleState::Recycled);
}

TEST_F(TargetZoneFightTest, TheNextLordsPlanEndsTheLastOnesZonesAndFiresWhatIsDue) {
  Phase(0, 5);
  ClanDungeonScript* fight = Fight();
  ASSERT_NE(fight, nullptr);
  GlobalRaidTargetZones* zones = Zones(fight);
  ASSERT_NE(zones, nullptr);
  RunUntilRemaining(fight, 28.5f);
  std::vector<GlobalRaidTargetHighlight*> markers =
      platform::GameObject::FindObjectsOfType<GlobalRaidTargetHighlight>();
  ASSERT_EQ(markers.size(), 1u);
  GlobalRaidTargetHighlight* first = markers.front();
  int ended = 0;
  platform::Connection endHeard =
      first->OnEffectEnd.Connect([&](GlobalRaidTargetHighlight*) { ++ended; });
  // One tap on its skeleton beats the lord.
  fight->GorakLord()->SetCurrentHP(1);
  TapDamage(fight, RaidEnemyPart::SkeletonChestLower);
  ASSERT_TRUE(engine_.RunUntil([&] { return zones->FiredActions() == 0; }, 600));
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(ended, 0);
  // Its warning's and marker's times have passed when the next lord can be hit: both at once.
  ASSERT_TRUE(engine_.RunUntil([&] { return zones->FiredActions() > 0; }, 600));
  EXPECT_EQ(zones->FiredActions(), 2u);
  EXPECT_TRUE(zones->IsZoneLive(zones->Actions().front().Target));
}

// A global fight made straight from its data, as a developer tool makes one, plays the same
// plans as one the panel starts; a fight of another mode has none, and the zones come once.
TEST_F(TargetZoneFightTest, EveryGlobalFightPlaysItsPlansWhoeverStartsIt) {
  Phase(2, 5);
  std::unique_ptr<RaidData> data = model->GetNewGlobalRaidData();
  ASSERT_NE(data, nullptr);
  ClanDungeonScript* fight = ClanDungeonModel::CreateClanDungeon(*data, RaidDeckCards{}, -1);
  ASSERT_NE(fight, nullptr);
  fight->ShowEndPanel = [](ClanDungeonScript&) {};
  GlobalRaidTargetZones* zones = Zones(fight);
  ASSERT_NE(zones, nullptr);
  EXPECT_EQ(fight->gameObject()->GetComponents<GlobalRaidTargetZones>().size(), 1u);
  EXPECT_FALSE(zones->Actions().empty()) << "the boss's first plan of five";
  RunUntilRemaining(fight, 27.5f);
  EXPECT_TRUE(zones->IsZoneLive(Zone::Head));
  fight->DestroyDungeon();
  engine_.Step();

  RaidData practice = *data;
  practice.Type = RaidType::Practice;
  ClanDungeonScript* other = ClanDungeonModel::CreateClanDungeon(practice, RaidDeckCards{}, -1);
  ASSERT_NE(other, nullptr);
  other->ShowEndPanel = [](ClanDungeonScript&) {};
  EXPECT_EQ(Zones(other), nullptr);
}

// Each zone has its spawn point over its own part of the figure, and every warning and marker
// of the boss's first plan plays on the spawn point of its zone, in front of the figure.
TEST_F(TargetZoneFightTest, EachEffectPlaysOnItsZonesSpawnPoint) {
  Phase(2, 5);
  ClanDungeonScript* fight = Fight();
  ASSERT_NE(fight, nullptr);
  GlobalRaidTargetZones* zones = Zones(fight);
  ASSERT_NE(zones, nullptr);
  RaidEnemyScript* figure = fight->EnemyDisplay();
  ASSERT_NE(figure, nullptr);
  for (int z = 1; z <= 8; ++z) {
    const Zone zone = static_cast<Zone>(z);
    SCOPED_TRACE(std::string(EnumName(zone)));
    platform::Transform* spot = figure->TargetSpawnPoint(zone);
    ASSERT_NE(spot, nullptr);
    const RaidEnemyPartButton* part = figure->Button(GetSkeletonPartFromTargetPart(zone));
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->GetBounds().Contains(spot->position())) << "over the zone's own part";
  }
  using Type = GlobalRaidTargetSequenceInfo::TargetActionType;
  // The effect of `action` on its zone's spawn point, if one plays there.
  auto played = [&](const GlobalRaidTargetSequenceInfo::TargetAction& action) -> const platform::Component* {
    platform::Transform* spot = figure->TargetSpawnPoint(action.Target);
    for (platform::Transform* child : spot->children()) {
      platform::GameObject* go = child->gameObject();
      if (!go->activeInHierarchy()) continue;
      if (action.ActionType == Type::Warning) {
        if (auto* circle = go->GetComponent<GlobalRaidTarget>()) return circle;
      } else if (auto* marker = go->GetComponent<GlobalRaidTargetHighlight>();
                 marker && marker->Target == action.Target) {
        return marker;
      }
    }
    return nullptr;
  };
  ASSERT_FALSE(zones->Actions().empty());
  std::size_t checked = 0;
  ASSERT_TRUE(engine_.RunUntil(
      [&] {
        for (; checked < zones->FiredActions(); ++checked) {
          const auto& action = zones->Actions()[checked];
          const platform::Component* effect = played(action);
          EXPECT_NE(effect, nullptr) << "action " << checked << " on " << EnumName(action.Target);
          if (!effect) continue;
          const platform::Vector3 at = effect->transform()->position();
          const platform::Vector3 spot = figure->TargetSpawnPoint(action.Target)->position();
          EXPECT_FLOAT_EQ(at.x, spot.x);
          EXPECT_FLOAT_EQ(at.y, spot.y);
          EXPECT_FLOAT_EQ(at.z, spot.z - 10) << "in front of the figure";
        }
        return checked == zones->Actions().size();
      },
      3000));
}

// A zone the figure has no spawn point for plays nothing and deals no bonus.
TEST_F(TargetZoneFightTest, AZoneWithoutASpawnPointIsSkipped) {
  Phase(0, 5);
  ClanDungeonScript* fight = Fight();
  ASSERT_NE(fight, nullptr);
  GlobalRaidTargetZones* zones = Zones(fight);
  ASSERT_NE(zones, nullptr);
  ASSERT_FALSE(zones->Actions().empty());
  const Zone zone = zones->Actions().front().Target;
  fight->EnemyDisplay()->targetSpawnPos.erase(zone);
  RunUntilRemaining(fight, 28.5f);
  EXPECT_EQ(zones->FiredActions(), 2u) << "both actions were due";
  EXPECT_FALSE(zones->IsZoneLive(zone));
  EXPECT_DOUBLE_EQ(zones->HitMultiplier(GetBodyPartFromTargetPart(zone)), 1.0);
}

TEST_F(TargetZoneFightTest, APhaseWithoutTargetingPlaysNoZones) {
  Phase(1, 5);
  GlobalRaidLevelInfo& elite = model->globalRaidInfodocData.at(GlobalRaidModel::kDefaultEventRows)
                                   .globalRaidLevelInfos.at(GlobalRaidPhase::Elite);
  elite.targetingType = GlobalRaidTargetingType::None;
  ClanDungeonScript* fight = Fight();
  ASSERT_NE(fight, nullptr);
  GlobalRaidTargetZones* zones = Zones(fight);
  ASSERT_NE(zones, nullptr);
  EXPECT_TRUE(zones->Actions().empty());
  RunUntilRemaining(fight, 20.0f);
  EXPECT_TRUE(LiveZones(*zones).empty());
}

TEST_F(TargetZoneFightTest, TheFigureTakesItsPhasesSize) {
  struct Case {
    int phase;
    float scale;
  } cases[] = {{0, 0.75f}, {1, 0.9f}, {2, 1.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    Phase(c.phase, 5);
    ClanDungeonScript* fight = Fight();
    ASSERT_NE(fight, nullptr);
    RaidEnemyScript* figure = fight->EnemyDisplay();
    ASSERT_NE(figure, nullptr);
    EXPECT_FLOAT_EQ(figure->transform()->lossyScale().x, c.scale);
    ASSERT_NE(figure->monsterLWF.Get(), nullptr);
    EXPECT_FLOAT_EQ(figure->monsterLWF.Get()->transform()->lossyScale().y, c.scale);
    // A part's box, where taps land, shrinks or grows with it.
    RaidEnemyPartButton* head = figure->Button(RaidEnemyPart::SkeletonHead);
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->GetBounds().size.x, head->boxCollider->size.x * c.scale);
    fight->DestroyDungeon();
    engine_.Step();
  }
}

// ---- the two effects ----

class TargetZoneEffectsTest : public testing::Test {
 protected:
  void SetUp() override {
    holder = platform::GameObject::Create("Holder");
    spot = platform::GameObject::Create("Spot", holder);
    spot->transform()->SetPosition({1, 2, 0});
    GlobalRaidTargetQueue::Ensure(*holder);
    GlobalRaidTargetHighlightQueue::Ensure(*holder);
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(holder);
    engine_.Step();
  }
  platform::GameObject* holder = nullptr;
  platform::GameObject* spot = nullptr;
  testing_support::HeadlessEngine engine_;
};

TEST_F(TargetZoneEffectsTest, TheWarningClosesOnItsSpotFadesAndGoesBackToItsPool) {
  ASSERT_NE(GlobalRaidTargetQueue::instance, nullptr);
  GlobalRaidTarget* circle = GlobalRaidTargetQueue::instance->GetInstance();
  ASSERT_NE(circle, nullptr);
  const platform::Vector3 start = circle->outCircle->transform()->localScale();
  circle->InitAndPlay(spot->transform(), 1.0f);
  EXPECT_FLOAT_EQ(circle->transform()->position().z, -10.0f) << "in front of its spot";
  EXPECT_FLOAT_EQ(circle->transform()->position().x, 1.0f);
  EXPECT_EQ(circle->transform()->parent(), spot->transform());
  engine_.RunFor(0.5);
  const float outer = circle->outCircle->transform()->localScale().x;
  const float inner = circle->innerCircle->transform()->localScale().x;
  EXPECT_LT(outer, start.x);
  EXPECT_GT(outer, circle->finalCircleScaleFactor);
  EXPECT_GT(inner, 0.0f);
  EXPECT_LT(inner, circle->finalCircleScaleFactor);
  EXPECT_GT(circle->outCircle->color.a, 0.0f);
  engine_.RunFor(0.55);
  EXPECT_FLOAT_EQ(circle->innerCircle->transform()->localScale().x, circle->finalCircleScaleFactor);
  EXPECT_EQ(circle->recycleState, RecycleState::Spawned) << "still fading";
  engine_.RunFor(0.4);
  EXPECT_EQ(circle->recycleState, RecycleState::Recycled);
  EXPECT_EQ(circle->outCircle->color.a, 0.0f);
  EXPECT_EQ(circle->outCircle->transform()->localScale(), start);
  EXPECT_EQ(GlobalRaidTargetQueue::instance->GetInstance(), circle) << "the pool gives it again";
}

TEST_F(TargetZoneEffectsTest,
       TheMarkerEndsOnceASecondAfterItsArrowsAndRaisesItsEventOnlyWhenAsked) {
  GlobalRaidTargetHighlight* marker = GlobalRaidTargetHighlightQueue::instance->GetInstance();
  ASSERT_NE(marker, nullptr);
  int ended = 0;
  marker->InitAndPlay(spot->transform(), 2.0f, Zone::Chest, [&](GlobalRaidTargetHighlight* h) {
    EXPECT_EQ(h, marker);
    ++ended;
  });
  EXPECT_EQ(marker->Target, Zone::Chest);
  ASSERT_FALSE(marker->arrowObjects.empty());
  EXPECT_TRUE(marker->arrowContainer->activeSelf());
  engine_.RunFor(2.5);
  EXPECT_TRUE(marker->IsActive()) << "the zone outlasts its arrows";
  EXPECT_EQ(marker->arrowObjects.front()->color.a, 0.0f) << "the arrows have faded";
  engine_.RunFor(0.6);
  EXPECT_FALSE(marker->IsActive());
  EXPECT_EQ(ended, 1);
  marker->StopAndRecycle();
  EXPECT_EQ(ended, 1) << "a second stop does nothing";
  engine_.RunFor(0.2);
  EXPECT_EQ(marker->recycleState, RecycleState::Recycled);

  // Played again, its old handler is gone; stopped without the event, none is raised.
  GlobalRaidTargetHighlight* again = GlobalRaidTargetHighlightQueue::instance->GetInstance();
  ASSERT_EQ(again, marker);
  int endedAgain = 0;
  again->InitAndPlay(spot->transform(), 2.0f, Zone::Head,
                     [&](GlobalRaidTargetHighlight*) { ++endedAgain; });
  again->StopAndRecycle(false);
  engine_.RunFor(3.5);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(endedAgain, 0);
}

}  // namespace
