// The card scripts in a real fight on the manual clock, one case per family: what a proc deals,
// puts on a part or posts, and what is left once it runs out or the fight ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/SaveDict.h"
#include "formulas/RaidDamageBound.h"
#include "foundation/ZVToolCollections.h"
#include "player/bonus/BonusModel.h"
#include "raid/ClanDungeonScript.h"
#include "raid/RaidCombatEventLogger.h"
#include "raid/RaidTestFixture.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyScript.h"
#include "battle/input/MovableQTE.h"
#include "battle/input/TouchableButton.h"
#include "raid/cards/effects/ChainLightningChain.h"
#include "raid/cards/effects/RaidFairies.h"
#include "raid/cards/effects/SeekingObject.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/cards/effects/DebuffSkillScript.h"
#include "raid/cards/effects/MirrorForceClanMate.h"
#include "raid/cards/effects/RaidSkillScript.h"
#include "raid/cards/effects/ui/RaidEnemyPartAfflictionStacksList.h"
#include "testing/CastCount.h"
#include "raid/battle/ClanDungeonRaidCardIcon.h"
#include "raid/battle/RaidEnemyPartHealthBar.h"
#include "ui/OptionsController.h"
#include "ui/RichTextLabel.h"

namespace {

using raid_test::Json;

class CardEffectsTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    traits = platform::GameObject::Create("RaidTraitModel")->AddComponent<RaidTraitModel>();
    cards = platform::GameObject::Create("RaidCardModel")->AddComponent<RaidCardModel>();
    SaveDict<ISavableGlobal> newGame;
    traits->LoadFromSaveDict(newGame);
    cards->LoadFromSaveDict(newGame);
    // Every roll is taken at its chance, with no lean towards the expected count.
    ServerVarsModel::raidSkillVarianceOffset = 0;
    ZVTool::SharedRandom().seed(3);
  }
  void TearDown() override {
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    engine_.Step();
    for (platform::Component* c : {static_cast<platform::Component*>(cards), static_cast<platform::Component*>(traits)})
      platform::GameObject::DestroyImmediate(c->gameObject());
    ServerVarsModel::raidSkillVarianceOffset = variance_;
    ZVTool::SharedRandom() = random_;
    RaidFixture::TearDown();
  }

  // One lord: body parts of `body` health under armour of `armour` (none at 0).
  ClanDungeonScript* Start(const std::map<RaidCardID, int>& deck, double body = 1e9, double armour = 0,
                           double total = 1e12, int lords = 1, std::vector<RaidBonusInfo> specialCards = {}) {
    Json held{{"cards", Json::array()}};
    RaidDeckCards slots;
    for (const auto& [card, level] : deck) {
      held["cards"].push_back(Json{{"skill_name", std::string(EnumName(card))}, {"level", level},
                                   {"quantity_received", 1}, {"quantity_spent", 0}});
      slots.push_back(card);
    }
    cards->LoadCardsFromDict(held, true);
    const Json blueprint = Blueprint(total, body, armour);
    Json sequence = Json::array();
    for (int i = 0; i < lords; ++i) sequence.push_back("Enemy1");
    const Json dict{{"area_id", "Area1"}, {"bonuses", Json::array()}, {"blueprints", Json::array({blueprint})},
                    {"sequence", sequence}, {"currentIndex", 0}, {"current", blueprint}};
    std::unique_ptr<RaidData> raid = RaidData::TryParse(dict, RaidType::Practice);
    raid->SpecialCardBonuses = std::move(specialCards);
    ClanDungeonScript* scene = ClanDungeonModel::CreateClanDungeon(*raid, slots, -1);
    scene->ShowEndPanel = [](ClanDungeonScript&) {};
    engine_.RunFor(4.6);
    return scene;
  }
  void Tap(ClanDungeonScript* scene, RaidEnemyPart part) {
    scene->OnPlayerTappedMonsterPart({0, 0}, part);
    engine_.Step();
  }
  static int Procs(RaidCardID card) {
    int n = 0;
    for (const auto& [index, count] : RaidCombatEventLogger::GetCardEventSummary(card).procCountDict) n += count;
    return n;
  }
  // The base damage of every logged hit of the card and kind, in order.
  static std::vector<double> Hits(RaidCardID card, RaidCombatEventType type) {
    std::vector<double> out;
    for (const auto& event : RaidCombatEventLogger::Events()) {
      const auto* hit = dynamic_cast<const RaidSkillPartDamageEvent*>(event.get());
      if (hit && hit->CardID == card && hit->EventType == type) out.push_back(hit->BaseDamage);
    }
    return out;
  }
  // A tap on the part at a world point, as its button reports one.
  void TapAt(ClanDungeonScript* scene, RaidEnemyPart part, platform::Vector3 at) {
    scene->OnPlayerTappedMonsterPart({at.x, at.y}, part);
    engine_.Step();
  }
  static platform::Vector3 Centre(ClanDungeonScript* scene, RaidEnemyPart part) {
    return scene->GetRaidEnemyButtonFromPart(part)->GetBounds().center;
  }
  // The parts the card's logged hits of the kind landed on, in order.
  static std::vector<RaidEnemyPart> HitParts(RaidCardID card, RaidCombatEventType type) {
    std::vector<RaidEnemyPart> out;
    for (const auto& event : RaidCombatEventLogger::Events()) {
      const auto* hit = dynamic_cast<const RaidSkillPartDamageEvent*>(event.get());
      if (hit && hit->CardID == card && hit->EventType == type) out.push_back(hit->Part);
    }
    return out;
  }
  // The logged tap hits, on which parts, in order.
  static std::vector<RaidEnemyPart> TapParts() {
    std::vector<RaidEnemyPart> out;
    for (const auto& event : RaidCombatEventLogger::Events()) {
      if (const auto* tap = dynamic_cast<const RaidTapEvent*>(event.get())) out.push_back(tap->Part);
    }
    return out;
  }
  void Post(BonusType type, double amount) { bonuses->ModifyBonus(type, ZVDouble(amount), Id(type), true); }
  static std::string Id(BonusType type) { return "Test." + std::string(EnumName(type)); }
  bool HasId(BonusType type, const std::string& id) const {
    for (const std::string& i : bonuses->GetAllBonusIDs(type)) {
      if (i == id) return true;
    }
    return false;
  }

  RaidTraitModel* traits = nullptr;
  RaidCardModel* cards = nullptr;

 private:
  float variance_ = ServerVarsModel::raidSkillVarianceOffset;
  std::mt19937 random_ = ZVTool::SharedRandom();
};

TEST_F(CardEffectsTest, OneCasePerCardFamily) {
  struct Case {
    const char* name;
    std::map<RaidCardID, int> deck;
    std::vector<std::pair<BonusType, double>> bonuses;
    std::function<void(ClanDungeonScript*)> check;
  };
  const Case cases[] = {
      {"a burst hits the tapped part once a proc, its head multiplier on a head",
       {{RaidCardID::SkullBash, 1}},
       {{BonusType::BurstChance, 1}},
       [this](ClanDungeonScript* s) {
         Tap(s, RaidEnemyPart::BodyHead);
         Tap(s, RaidEnemyPart::BodyChestUpper);
         Tap(s, RaidEnemyPart::SkeletonHead);  // skeleton parts never proc
         EXPECT_EQ(Procs(RaidCardID::SkullBash), 2);
         // B = (player damage 1 + no extra) × SkullBashBurst 0.9; the head multiplier is 1 here.
         EXPECT_EQ(Hits(RaidCardID::SkullBash, RaidCombatEventType::Burst), (std::vector<double>{0.9, 0.9}));
       }},
      {"an affliction ticks on its part and leaves it when its stacks run out",
       {{RaidCardID::PoisonAttack, 1}},
       {{BonusType::AfflictedChance, 10}},
       [this](ClanDungeonScript* s) {
         Tap(s, RaidEnemyPart::BodyHead);
         Tap(s, RaidEnemyPart::BodyHead);
         const RaidEnemyPartInfo* part = s->GorakLord()->FindPart(RaidEnemyPart::BodyHead);
         ASSERT_EQ(part->Debuffs.size(), 1u);
         EXPECT_EQ(part->Debuffs[0]->Stacks(), 2);
         engine_.RunFor(1.0);
         const std::vector<double> ticks = Hits(RaidCardID::PoisonAttack, RaidCombatEventType::Affliction);
         ASSERT_FALSE(ticks.empty());
         // Additive stacks: rate 0.075 × 2 stacks a second, over one 0.2 s tick.
         EXPECT_NEAR(ticks.back(), 0.075 * 2 * 0.2, 1e-9);
         engine_.RunFor(6.0);
         EXPECT_TRUE(part->Debuffs.empty());
         EXPECT_EQ(s->GorakLord()->GetDebuffedIDPartCount(RaidCardID::PoisonAttack), 0);
       }},
      {"a support card posts its row for the fight only, once",
       {{RaidCardID::ImpactAttack, 1}},
       {},
       [this](ClanDungeonScript* s) {
         EXPECT_TRUE(HasId(BonusType::BurstDamage, "ImpactAttack.BurstDamage"));
         EXPECT_TRUE(HasId(BonusType::BodyDamage, "ImpactAttack.BodyDamage"));
         EXPECT_EQ(bonuses->GetAllBonusIDs(BonusType::BurstDamage).size(), 1u);
         s->CleanUpAndDestroy(false);
         engine_.Step();
         EXPECT_FALSE(HasId(BonusType::BurstDamage, "ImpactAttack.BurstDamage"));
         EXPECT_FALSE(HasId(BonusType::BodyDamage, "ImpactAttack.BodyDamage"));
       }},
      {"weaken bursts and raises the damage its part takes, once, until it runs out",
       {{RaidCardID::Weaken, 1}},
       {{BonusType::BurstChance, 1}, {BonusType::WeakenDamageBoost, 0.5}},
       [this](ClanDungeonScript* s) {
         const RaidEnemyPartInfo* part = s->GorakLord()->FindPart(RaidEnemyPart::BodyHead);
         for (int i = 0; i < 3; ++i) Tap(s, RaidEnemyPart::BodyHead);
         EXPECT_EQ(Hits(RaidCardID::Weaken, RaidCombatEventType::Burst).size(), 3u);
         EXPECT_DOUBLE_EQ(part->SupportDamageMultiplier, 1.5);
         engine_.RunFor(7.0);
         EXPECT_DOUBLE_EQ(part->SupportDamageMultiplier, 1.0);
       }},
      {"a burst mark turns another card's burst into a hit on the marked part",
       {{RaidCardID::SkullBash, 1}, {RaidCardID::BurstMark, 1}},
       {{BonusType::BurstChance, 1}, {BonusType::AfflictedChance, 10}, {BonusType::BurstMarkPercent, 0.5},
        {BonusType::AfflictedDuration, 10}},
       [this](ClanDungeonScript* s) {
         Tap(s, RaidEnemyPart::BodyChestUpper);  // the burst comes before the mark
         EXPECT_TRUE(Hits(RaidCardID::BurstMark, RaidCombatEventType::Affliction).empty());
         Tap(s, RaidEnemyPart::BodyHead);  // one part carries the mark: no second one
         EXPECT_EQ(s->GorakLord()->GetDebuffedIDPartCount(RaidCardID::BurstMark), 1);
         const std::vector<double> marks = Hits(RaidCardID::BurstMark, RaidCombatEventType::Affliction);
         ASSERT_EQ(marks.size(), 1u);
         EXPECT_GT(marks[0], 0);
       }},
      {"a charged card bursts only on every n-th proc",
       {{RaidCardID::Haymaker, 1}},
       {{BonusType::BurstChance, 1}, {BonusType::HaymakerTapsNeeded, 3}},
       [this](ClanDungeonScript* s) {
         for (int i = 0; i < 7; ++i) Tap(s, RaidEnemyPart::BodyChestUpper);
         EXPECT_EQ(Hits(RaidCardID::Haymaker, RaidCombatEventType::Burst).size(), 2u);
         EXPECT_EQ(Procs(RaidCardID::Haymaker), 2);
       }},
      {"the static card charges on limbs and spends a burst's charge elsewhere (its shipped row)",
       {{RaidCardID::CelestialStatic, 1}},
       {{BonusType::BurstChance, 1}},
       [this](ClanDungeonScript* s) {
         // Five a limb proc, twenty a burst: three limb procs are not enough, four are.
         for (int i = 0; i < 3; ++i) Tap(s, RaidEnemyPart::BodyArmUpperLeft);
         Tap(s, RaidEnemyPart::BodyHead);
         EXPECT_TRUE(Hits(RaidCardID::CelestialStatic, RaidCombatEventType::Burst).empty());
         Tap(s, RaidEnemyPart::BodyLegUpperLeft);
         Tap(s, RaidEnemyPart::BodyHead);
         Tap(s, RaidEnemyPart::BodyHead);  // the charge was spent
         EXPECT_EQ(HitParts(RaidCardID::CelestialStatic, RaidCombatEventType::Burst),
                   std::vector<RaidEnemyPart>{RaidEnemyPart::BodyHead});
         EXPECT_EQ(Procs(RaidCardID::CelestialStatic), 1);
       }},
      {"a fuse explodes once when its last stack runs out, harder the longer it burned",
       {{RaidCardID::Fuse, 1}},
       {{BonusType::AfflictedChance, 10}, {BonusType::FuseDamageBoostPerSecond, 1}},
       [this](ClanDungeonScript* s) {
         Tap(s, RaidEnemyPart::BodyHead);
         engine_.RunFor(5.0);
         EXPECT_TRUE(Hits(RaidCardID::Fuse, RaidCombatEventType::Affliction).empty());
         engine_.RunFor(2.0);
         const std::vector<double> blasts = Hits(RaidCardID::Fuse, RaidCombatEventType::Affliction);
         ASSERT_EQ(blasts.size(), 1u);
         // Player damage 1 × explosion 1 × (1 a second × about 6 s of burning).
         EXPECT_NEAR(blasts[0], 6.0, 0.1);
         EXPECT_EQ(Procs(RaidCardID::Fuse), 1);
       }},
      {"chain lightning hits every chained part, the oldest leaving past the most targets",
       {{RaidCardID::ChainLightning, 1}},
       {{BonusType::BurstChance, 1}},
       [this](ClanDungeonScript* s) {
         const RaidEnemyPart parts[] = {RaidEnemyPart::BodyHead, RaidEnemyPart::BodyChestUpper,
                                        RaidEnemyPart::BodyHandLeft, RaidEnemyPart::BodyHandRight};
         for (RaidEnemyPart p : parts) Tap(s, p);
         const std::vector<double> hits = Hits(RaidCardID::ChainLightning, RaidCombatEventType::Burst);
         ASSERT_EQ(hits.size(), 1u + 2u + 3u + 3u);
         // The fourth proc: the row's three parts, each B ÷ 3 × 1.2², B = 1 × ChainLightningBurst 1.05.
         EXPECT_NEAR(hits.back(), 1.05 / 3 * 1.44, 1e-6);
         std::vector<RaidEnemyPart> last;
         for (const auto& e : RaidCombatEventLogger::Events()) {
           const auto* hit = dynamic_cast<const RaidSkillPartDamageEvent*>(e.get());
           if (hit && hit->CardID == RaidCardID::ChainLightning) last.push_back(hit->Part);
         }
         EXPECT_EQ(std::vector<RaidEnemyPart>(last.end() - 3, last.end()),
                   (std::vector<RaidEnemyPart>{parts[3], parts[2], parts[1]}));
         // The chain shows on the three chained parts, the first's marker gone; the next lord
         // finds none.
         const auto* chain = s->GetSkillScript(RaidCardID::ChainLightning)->gameObject()->GetComponent<ChainLightningChain>();
         ASSERT_NE(chain, nullptr);
         EXPECT_EQ(chain->Parts(), (std::vector<RaidEnemyPart>{parts[1], parts[2], parts[3]}));
         EXPECT_EQ(chain->Visuals(parts[0]), nullptr);
         EXPECT_EQ(chain->Visuals(parts[1])->Chains.size(), 6u);
         EXPECT_NEAR(chain->Visuals(parts[3])->Marker.Get()->transform()->position().x,
                     s->GetRaidEnemyButtonFromPart(parts[3])->GetSpriteBounds().center.x, 1e-4);
         s->GorakLordMomentOfDefeatEvent.Invoke();
         engine_.Step();
         EXPECT_TRUE(chain->Parts().empty());
       }},
      {"static rifts strike again on every proc and each ages once a frame per rifted part",
       {{RaidCardID::StaticRift, 1}},
       {{BonusType::BurstChance, 1}},
       [this](ClanDungeonScript* s) {
         // The row's three rifts of three seconds.
         Tap(s, RaidEnemyPart::BodyHead);        // a burst and the rift's strike
         Tap(s, RaidEnemyPart::BodyChestUpper);  // a burst and two strikes
         Tap(s, RaidEnemyPart::BodyHandLeft);    // a burst and three strikes
         Tap(s, RaidEnemyPart::BodyHandRight);   // no fourth rift: a burst and three strikes
         EXPECT_EQ(Hits(RaidCardID::StaticRift, RaidCombatEventType::Burst).size(), 2u + 3u + 4u + 4u);
         EXPECT_EQ(Procs(RaidCardID::StaticRift), 4);
         // Three rifts open: after 0.9 s all still stand (each aged 2.7 s)...
         engine_.RunFor(0.9);
         std::size_t before = Hits(RaidCardID::StaticRift, RaidCombatEventType::Burst).size();
         Tap(s, RaidEnemyPart::BodyHandRight);
         EXPECT_EQ(Hits(RaidCardID::StaticRift, RaidCombatEventType::Burst).size(), before + 4);
         // ... and 0.2 s later all have closed: each aged three frame times on every frame.
         engine_.RunFor(0.2);
         before = Hits(RaidCardID::StaticRift, RaidCombatEventType::Burst).size();
         Tap(s, RaidEnemyPart::BodyHandRight);  // every rift closed: a burst and a new rift's strike
         EXPECT_EQ(Hits(RaidCardID::StaticRift, RaidCombatEventType::Burst).size(), before + 2);
         // A lone rift ages once a frame: after 2.7 s it still strikes.
         engine_.RunFor(2.7);
         before = Hits(RaidCardID::StaticRift, RaidCombatEventType::Burst).size();
         Tap(s, RaidEnemyPart::BodyHead);
         EXPECT_EQ(Hits(RaidCardID::StaticRift, RaidCombatEventType::Burst).size(), before + 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [type, amount] : c.bonuses) Post(type, amount);
    ClanDungeonScript* scene = Start(c.deck);
    ASSERT_TRUE(scene->IsMonsterAttackable());
    c.check(scene);
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    engine_.Step();
    for (const auto& bonus : c.bonuses) bonuses->RemoveBonus(Id(bonus.first), true);
  }
}

// A chance of 0 never procs and promises nothing; a negative variance from the server acts as 0.
// Taps, bursts, marks, afflictions and support procs are sorted by what each event, card and
// debuff is, never by a cast: a fight's frames make none once each kind has been met.
TEST_F(CardEffectsTest, AFightsTapsAndTicksMakeNoCast) {
  if (!testing_support::CastCountingAvailable()) GTEST_SKIP() << "casts are not counted here";
  for (const auto& [type, amount] : std::vector<std::pair<BonusType, double>>{
           {BonusType::BurstChance, 1}, {BonusType::AfflictedChance, 10},
           {BonusType::BurstMarkPercent, 0.5}, {BonusType::AfflictedDuration, 10},
           {BonusType::SupportChance, 4}}) {
    Post(type, amount);
  }
  ClanDungeonScript* scene = Start({{RaidCardID::SkullBash, 1}, {RaidCardID::BurstMark, 1},
                                    {RaidCardID::PoisonAttack, 1}, {RaidCardID::ImpactAttack, 1}});
  const RaidEnemyPart parts[] = {RaidEnemyPart::BodyHead, RaidEnemyPart::BodyChestUpper};
  for (RaidEnemyPart part : parts) Tap(scene, part);
  engine_.RunFor(1.0);
  const int bursts = Procs(RaidCardID::SkullBash);
  const std::size_t marks = Hits(RaidCardID::BurstMark, RaidCombatEventType::Affliction).size();
  const std::size_t ticks = Hits(RaidCardID::PoisonAttack, RaidCombatEventType::Affliction).size();
  const testing_support::CastCount count;
  for (int i = 0; i < 10; ++i) Tap(scene, parts[i % 2]);
  engine_.RunFor(1.0);
  const int64_t casts = count.casts();
  EXPECT_EQ(casts, 0);
  // Every path was taken while counting.
  EXPECT_EQ(Procs(RaidCardID::SkullBash), bursts + 10);
  EXPECT_GT(Hits(RaidCardID::BurstMark, RaidCombatEventType::Affliction).size(), marks);
  EXPECT_GT(Hits(RaidCardID::PoisonAttack, RaidCombatEventType::Affliction).size(), ticks);
  EXPECT_EQ(Procs(RaidCardID::ImpactAttack), 12) << "the support card procs on every tap";
}

TEST_F(CardEffectsTest, ProcRollsFollowTheirChance) {
  ServerVarsModel::raidSkillVarianceOffset = -1;
  Post(BonusType::BurstChance, 1);
  ClanDungeonScript* scene = Start({{RaidCardID::ImpactAttack, 1}, {RaidCardID::SkullBash, 1}});
  for (int i = 0; i < 20; ++i) Tap(scene, RaidEnemyPart::BodyHead);
  const auto* support = dynamic_cast<const TapActivationSkillScript*>(scene->GetSkillScript(RaidCardID::ImpactAttack));
  const auto* burst = dynamic_cast<const TapActivationSkillScript*>(scene->GetSkillScript(RaidCardID::SkullBash));
  ASSERT_NE(support, nullptr);
  ASSERT_NE(burst, nullptr);
  // The support card's chance is its row's 0.25 × the SupportChance factor, 1 with nothing posted.
  EXPECT_FLOAT_EQ(support->expectedProcs, 5);
  EXPECT_GT(support->numberOfProcs, 0);
  EXPECT_FLOAT_EQ(burst->raidSkillVarianceOffset, 0);
  EXPECT_EQ(burst->numberOfProcs, 20);
  EXPECT_FLOAT_EQ(burst->expectedProcs, 20);
  bonuses->RemoveBonus(Id(BonusType::BurstChance), true);
}

// Support cards proc at their row's chance times the SupportChance factor, which is 1 with nothing
// posted, and follow a change of the factor during the fight.
TEST_F(CardEffectsTest, SupportCardsProcAtTheirChanceTimesTheSupportFactor) {
  ClanDungeonScript* scene = Start({{RaidCardID::ImpactAttack, 1}, {RaidCardID::MentalFocus, 1}});
  auto* impact = dynamic_cast<TapActivationSkillScript*>(scene->GetSkillScript(RaidCardID::ImpactAttack));
  auto* focus = dynamic_cast<TapActivationSkillScript*>(scene->GetSkillScript(RaidCardID::MentalFocus));
  ASSERT_NE(impact, nullptr);
  ASSERT_NE(focus, nullptr);
  const RaidEnemyPartInfo* part = scene->GorakLord()->FindPart(RaidEnemyPart::BodyHead);
  EXPECT_FLOAT_EQ(impact->GetTapActivationChance(*part), 0.25f);
  EXPECT_FLOAT_EQ(focus->GetTapActivationChance(*part), 0.2f);
  Post(BonusType::SupportChance, 4);  // past 1: every tap procs
  EXPECT_FLOAT_EQ(impact->GetTapActivationChance(*part), 1.0f);
  for (int i = 0; i < 10; ++i) Tap(scene, RaidEnemyPart::BodyHead);
  EXPECT_EQ(impact->numberOfProcs, 10);
  EXPECT_EQ(Procs(RaidCardID::ImpactAttack), 10);
  EXPECT_EQ(Procs(RaidCardID::MentalFocus), focus->numberOfProcs);
  EXPECT_GE(focus->numberOfProcs, 1);
  bonuses->RemoveBonus(Id(BonusType::SupportChance), true);
  EXPECT_FLOAT_EQ(impact->GetTapActivationChance(*part), 0.25f);
}

// Flash's burst splashes the tapped part's damage over every standing part within its radius of
// the tap, logged as one area event; a part out of reach takes nothing.
TEST_F(CardEffectsTest, FlashSplashesItsBurstOverThePartsAroundTheTap) {
  Post(BonusType::BurstChance, 1);
  Post(BonusType::FlashRadius, 0.6);
  ClanDungeonScript* scene = Start({{RaidCardID::Flash, 1}});
  ASSERT_NE(scene->EnemyDisplay(), nullptr);
  const RaidPartBounds head = scene->GetRaidEnemyButtonFromPart(RaidEnemyPart::BodyHead)->GetBounds();
  scene->OnPlayerTappedMonsterPart({head.center.x, head.center.y}, RaidEnemyPart::BodyHead);
  engine_.Step();
  std::vector<RaidEnemyPart> hit;
  int areaEvents = 0;
  for (const auto& event : RaidCombatEventLogger::Events()) {
    const auto* area = dynamic_cast<const RaidSpatialDamageEvent*>(event.get());
    if (!area) continue;
    ++areaEvents;
    EXPECT_EQ(area->CardID, RaidCardID::Flash);
    double total = 0;
    for (const auto& part : area->EventList) {
      hit.push_back(part->Part);
      total += part->DamageDealt;
    }
    EXPECT_DOUBLE_EQ(area->TotalDamage, total);
  }
  EXPECT_EQ(areaEvents, 1);
  auto has = [&hit](RaidEnemyPart p) { return std::find(hit.begin(), hit.end(), p) != hit.end(); };
  EXPECT_TRUE(has(RaidEnemyPart::BodyHead));
  EXPECT_TRUE(has(RaidEnemyPart::BodyChestUpper));  // its box is within the radius
  EXPECT_FALSE(has(RaidEnemyPart::BodyLegUpperLeft));
  EXPECT_TRUE(Hits(RaidCardID::Flash, RaidCombatEventType::Burst).empty());
  EXPECT_LE(scene->TotalDamageDealt(), scene->DamageBound());
  // Out of every box and with a radius that is not a number, nothing is reached.
  EXPECT_TRUE(scene->GetNearbyAttackableParts({50, 50}, 0.5f).empty());
  EXPECT_TRUE(scene->GetNearbyAttackableParts({50, 50}, std::nanf("")).empty());
  bonuses->RemoveBonus(Id(BonusType::BurstChance), true);
  bonuses->RemoveBonus(Id(BonusType::FlashRadius), true);
}

// The explosive crate exists while the lord can be attacked; each third tap on it launches a bomb
// whose splash lands where the crate stood at the launch, even after the crate moved on; the
// attack's end takes the crate away.
TEST_F(CardEffectsTest, TheCratesThirdTapLaunchesABombThatSplashesWhereTheCrateStood) {
  ClanDungeonScript* scene = Start({{RaidCardID::ExplosiveCrate, 1}});
  auto* crate = platform::GameObject::FindObjectOfType<CustomMovableQTE>();
  ASSERT_NE(crate, nullptr);
  engine_.RunFor(1);  // the crate settles on its first point
  const platform::Vector3 spot = crate->transform()->position();
  crate->OnClick.Invoke();
  crate->OnClick.Invoke();
  EXPECT_EQ(platform::GameObject::FindObjectOfType<CrateBombScript>(), nullptr);
  crate->OnClick.Invoke();
  auto* bomb = platform::GameObject::FindObjectOfType<CrateBombScript>();
  ASSERT_NE(bomb, nullptr);
  ASSERT_TRUE(bomb->splashEvent);
  EXPECT_FLOAT_EQ(bomb->splashEvent->Position.x, spot.x);
  EXPECT_FLOAT_EQ(bomb->splashEvent->Position.y, spot.y);
  EXPECT_FLOAT_EQ(bomb->splashEvent->Radius, 1.0f);
  EXPECT_GT(bomb->splashEvent->BaseDamage, 0);
  const std::shared_ptr<RaidSpatialDamageEvent> splash = bomb->splashEvent;
  engine_.RunFor(2);  // the bomb lands, explodes and goes
  EXPECT_FLOAT_EQ(splash->Position.x, spot.x);
  int areaHits = 0;
  for (const auto& event : RaidCombatEventLogger::Events()) {
    if (const auto* area = dynamic_cast<const RaidSpatialDamageEvent*>(event.get())) {
      EXPECT_EQ(area->CardID, RaidCardID::ExplosiveCrate);
      areaHits += static_cast<int>(area->EventList.size());
    }
  }
  EXPECT_GT(areaHits, 0);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<CrateBombScript>(), nullptr);
  EXPECT_LE(scene->TotalDamageDealt(), scene->DamageBound());
  scene->EndGame();
  engine_.Step();
  EXPECT_EQ(platform::GameObject::FindObjectOfType<CustomMovableQTE>(), nullptr);
}

// A spirit-bomb fairy comes at its rate while the lord can be attacked; a tap drops a bomb that
// falls and splashes the parts around where it lands, and the fairy leaves.
TEST_F(CardEffectsTest, ATappedSpiritBombFairyDropsABombThatSplashes) {
  ClanDungeonScript* scene = Start({{RaidCardID::FairyBomb, 1}}, 1e9, 0, 1e12);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<SpiritBombFairyScript>(), nullptr);
  engine_.RunFor(4);  // the rate is 8 s from the card's start
  auto* fairy = platform::GameObject::FindObjectOfType<SpiritBombFairyScript>();
  ASSERT_NE(fairy, nullptr);
  const auto* card = dynamic_cast<const FairyBombScript*>(scene->GetSkillScript(RaidCardID::FairyBomb));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->numActiveFairies, 1);
  // Put it over the lord so the bomb lands on parts.
  const RaidPartBounds head = scene->GetRaidEnemyButtonFromPart(RaidEnemyPart::BodyHead)->GetBounds();
  fairy->transform()->SetPosition({head.center.x, head.center.y + 3, -10});
  fairy->flyingAway = false;
  fairy->button->OnClick.Invoke();
  fairy->button->OnClick.Invoke();  // a second tap drops nothing more
  EXPECT_TRUE(fairy->flyingAway);
  engine_.RunFor(3);
  int areaEvents = 0;
  for (const auto& event : RaidCombatEventLogger::Events()) {
    if (const auto* area = dynamic_cast<const RaidSpatialDamageEvent*>(event.get())) {
      ++areaEvents;
      EXPECT_EQ(area->CardID, RaidCardID::FairyBomb);
      EXPECT_FLOAT_EQ(area->Radius, 1.2f);
    }
  }
  EXPECT_EQ(areaEvents, 1);
  EXPECT_EQ(card->numActiveFairies, 0);
  EXPECT_LE(scene->TotalDamageDealt(), scene->DamageBound());
}

// A tapped totem fairy plants a totem on the nearest standing part: the part takes more damage
// for the totem's time; when armour under a totem breaks, the body beneath gets its own share and
// the armour keeps its; the card counts the totems standing.
TEST_F(CardEffectsTest, ATotemRaisesItsPartsDamageAndFollowsTheLayersDown) {
  ClanDungeonScript* scene = Start({{RaidCardID::TotemFairySkill, 1}}, 1e9, 1);
  engine_.RunFor(1);  // the first fairy comes 5 s after the card's start
  auto* fairy = platform::GameObject::FindObjectOfType<TotemFairyScript>();
  ASSERT_NE(fairy, nullptr);
  const auto* card = dynamic_cast<const TotemFairySkillScript*>(scene->GetSkillScript(RaidCardID::TotemFairySkill));
  ASSERT_NE(card, nullptr);
  const RaidPartBounds head = scene->GetRaidEnemyButtonFromPart(RaidEnemyPart::ArmorHead)->GetBounds();
  // Its reach probes 2 units towards each part: from 2 units beside the head it lands on it.
  fairy->transform()->SetPosition({head.center.x + 2.0f, head.center.y, -37});
  fairy->button->OnClick.Invoke();
  fairy->button->OnClick.Invoke();
  GorakLordInfo* lord = scene->GorakLord();
  const double share = FairyTotemScript::GetDamageMultiplier();
  ASSERT_GT(share, 0);
  EXPECT_DOUBLE_EQ(lord->FindPart(RaidEnemyPart::ArmorHead)->SupportDamageMultiplier, 1 + share);
  EXPECT_EQ(card->Stacks, 1);
  EXPECT_EQ(Procs(RaidCardID::TotemFairySkill), 1);
  Tap(scene, RaidEnemyPart::ArmorHead);  // one tap breaks the armour
  ASSERT_TRUE(lord->FindPart(RaidEnemyPart::ArmorHead)->IsDefeated());
  EXPECT_DOUBLE_EQ(lord->FindPart(RaidEnemyPart::BodyHead)->SupportDamageMultiplier, 1 + share);
  EXPECT_DOUBLE_EQ(lord->FindPart(RaidEnemyPart::ArmorHead)->SupportDamageMultiplier, 1 + share);
  engine_.RunFor(8.5f);  // the totem's time runs out
  EXPECT_DOUBLE_EQ(lord->FindPart(RaidEnemyPart::BodyHead)->SupportDamageMultiplier, 1);
  EXPECT_EQ(card->Stacks, 0);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<FairyTotemScript>(), nullptr);
}

// Meteors fall one every cooldown while the lord can be attacked, each splashing where it lands
// with at least the tap's damage; none falls once the attack has ended.
TEST_F(CardEffectsTest, MeteorsRainWhileTheLordCanBeAttacked) {
  ClanDungeonScript* scene = Start({{RaidCardID::MeteorShower, 1}});
  engine_.RunFor(3);  // a meteor every 0.5 s, each about half a second in the air
  int meteors = 0;
  for (const auto& event : RaidCombatEventLogger::Events()) {
    if (const auto* area = dynamic_cast<const RaidSpatialDamageEvent*>(event.get())) {
      ++meteors;
      EXPECT_EQ(area->CardID, RaidCardID::MeteorShower);
      EXPECT_GE(area->BaseDamage, scene->playerDamage());
    }
  }
  EXPECT_GE(meteors, 3);
  EXPECT_LE(scene->TotalDamageDealt(), scene->DamageBound());
  scene->EndGame();
  engine_.RunFor(3);
  int after = 0;
  for (const auto& event : RaidCombatEventLogger::Events())
    if (dynamic_cast<const RaidSpatialDamageEvent*>(event.get())) ++after;
  EXPECT_LE(after, meteors + 1);  // at most the one in the air lands, and hits nothing
}

// A tap on a charged storm cloud sends a bolt that hits a part and jumps on (1 + its row's 1.5
// taken whole: two hits, 0.3 s apart); the spent cloud ignores taps until its cooldown is over.
TEST_F(CardEffectsTest, AStormCloudsBoltHitsAndJumpsThenTheCloudRecharges) {
  ClanDungeonScript* scene = Start({{RaidCardID::LightningStorm, 1}});
  platform::GameObject* cloud = platform::GameObject::Find("StormCloud");
  ASSERT_NE(cloud, nullptr);
  auto* button = cloud->GetComponent<TouchableButton>();
  ASSERT_NE(button, nullptr);
  button->OnClick.Invoke();
  EXPECT_EQ(Hits(RaidCardID::LightningStorm, RaidCombatEventType::Burst).size(), 1u);
  button->OnClick.Invoke();  // spent: nothing
  engine_.RunFor(0.35f);
  EXPECT_EQ(Hits(RaidCardID::LightningStorm, RaidCombatEventType::Burst).size(), 2u);
  engine_.RunFor(0.2f);
  button->OnClick.Invoke();  // still recharging (0.75 s)
  engine_.RunFor(0.5f);
  EXPECT_EQ(Hits(RaidCardID::LightningStorm, RaidCombatEventType::Burst).size(), 2u);
  button->OnClick.Invoke();  // charged again
  EXPECT_EQ(Hits(RaidCardID::LightningStorm, RaidCombatEventType::Burst).size(), 3u);
  for (double hit : Hits(RaidCardID::LightningStorm, RaidCombatEventType::Burst))
    EXPECT_DOUBLE_EQ(hit, scene->playerDamage() * 2);
  EXPECT_LE(scene->TotalDamageDealt(), scene->DamageBound());
}

// Weaken's burst may beat the lord: its debuff then goes nowhere, as the beaten lord's parts are
// cleared and go with it when the next lord comes.
TEST_F(CardEffectsTest, ADebuffAfterTheLordFellIsNotPut) {
  Post(BonusType::BurstChance, 1);
  Post(BonusType::WeakenBurst, 10);  // a burst past the lord's 5, a tap of 1 below it
  ClanDungeonScript* scene = Start({{RaidCardID::Weaken, 1}}, 1e9, 0, 5, 2);
  GorakLordInfo* first = scene->GorakLord();
  Tap(scene, RaidEnemyPart::BodyHead);
  EXPECT_FALSE(scene->IsMonsterAttackable());
  EXPECT_TRUE(first->FindPart(RaidEnemyPart::BodyHead)->Debuffs.empty());
  engine_.RunFor(10);
  EXPECT_EQ(scene->GorakLordIndex(), 1);
  EXPECT_EQ(scene->GetTapCount(), 1);
  bonuses->RemoveBonus(Id(BonusType::BurstChance), true);
  bonuses->RemoveBonus(Id(BonusType::WeakenBurst), true);
}

// An armour part that breaks hands its debuff, stacks and all, to the body part beneath.
TEST_F(CardEffectsTest, ADebuffMovesToThePartBeneathWhenItsPartBreaks) {
  Post(BonusType::AfflictedChance, 10);
  ClanDungeonScript* scene = Start({{RaidCardID::PoisonAttack, 1}}, 1e9, 1);
  GorakLordInfo* lord = scene->GorakLord();
  scene->OnPlayerTappedMonsterPart({0, 0}, RaidEnemyPart::ArmorHead);
  engine_.Step();
  EXPECT_TRUE(lord->FindPart(RaidEnemyPart::ArmorHead)->IsDefeated());
  const RaidEnemyPartInfo* body = lord->FindPart(RaidEnemyPart::BodyHead);
  ASSERT_EQ(body->Debuffs.size(), 1u);
  EXPECT_EQ(body->Debuffs[0]->CardID(), RaidCardID::PoisonAttack);
  EXPECT_EQ(body->Debuffs[0]->Stacks(), 1);
  const auto* script = dynamic_cast<const DebuffSkillScript*>(scene->GetSkillScript(RaidCardID::PoisonAttack));
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->debuffs.at(RaidEnemyPart::BodyHead).get(), body->Debuffs[0].get());
  EXPECT_EQ(script->debuffs.at(RaidEnemyPart::ArmorHead), nullptr);
  bonuses->RemoveBonus(Id(BonusType::AfflictedChance), true);
}

// Weaken and rune raise the damage their part takes; what they added leaves with them, from the
// part that holds it, also when an armour part hands the debuff to the body beneath.
TEST_F(CardEffectsTest, PartDamageBoostsAreTakenBackFromThePartThatHoldsThem) {
  struct Case {
    RaidCardID card;
    BonusType chance, boost;
  };
  for (const Case& c : {Case{RaidCardID::Weaken, BonusType::BurstChance, BonusType::WeakenDamageBoost},
                        Case{RaidCardID::RuneAttack, BonusType::AfflictedChance, BonusType::RuneDamageBoost}}) {
    SCOPED_TRACE(std::string(EnumName(c.card)));
    Post(c.chance, 100);
    Post(c.boost, 0.5);
    ClanDungeonScript* scene = Start({{c.card, 1}}, 1e9, 1e9);
    GorakLordInfo* lord = scene->GorakLord();
    RaidEnemyPartInfo* armour = lord->FindPart(RaidEnemyPart::ArmorHead);
    const RaidEnemyPartInfo* body = lord->FindPart(RaidEnemyPart::BodyHead);
    Tap(scene, RaidEnemyPart::ArmorHead);
    EXPECT_DOUBLE_EQ(armour->SupportDamageMultiplier, 1.5);
    // The armour breaks: the debuff and its boost move to the body part.
    armour->SetCurrentHP(0);
    engine_.Step();
    EXPECT_DOUBLE_EQ(armour->SupportDamageMultiplier, 1.0);
    EXPECT_DOUBLE_EQ(body->SupportDamageMultiplier, 1.5);
    // A boost total changed meanwhile does not change what is taken back.
    Post(c.boost, 2);
    engine_.RunFor(7);
    EXPECT_TRUE(body->Debuffs.empty());
    EXPECT_DOUBLE_EQ(body->SupportDamageMultiplier, 1.0);
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    engine_.Step();
    bonuses->RemoveBonus(Id(c.chance), true);
    bonuses->RemoveBonus(Id(c.boost), true);
  }
}

// Stacks that multiply can overflow: the tick deals the largest finite amount, never infinity
// or NaN, and the log stays readable.
TEST_F(CardEffectsTest, MultiplyingStacksStayFinite) {
  Post(BonusType::AfflictedChance, 100);
  Post(BonusType::ShadowDamageMult, 1e300);
  ClanDungeonScript* scene = Start({{RaidCardID::Shadow, 1}});
  Tap(scene, RaidEnemyPart::BodyHead);
  Tap(scene, RaidEnemyPart::BodyHead);
  engine_.RunFor(0.3);
  const std::vector<double> ticks = Hits(RaidCardID::Shadow, RaidCombatEventType::Affliction);
  ASSERT_FALSE(ticks.empty());
  for (double t : ticks) EXPECT_TRUE(std::isfinite(t)) << t;
  EXPECT_TRUE(std::isfinite(scene->TotalDamageDealt()));
  bonuses->RemoveBonus(Id(BonusType::AfflictedChance), true);
  bonuses->RemoveBonus(Id(BonusType::ShadowDamageMult), true);
}

// A part's stacks list: an icon per debuff card, placed by the card's place in the deck; it shows
// the debuffs of the armour over its part, follows them beneath when the armour breaks, and
// hides while its card has no stack there.
TEST_F(CardEffectsTest, APartsStacksListShowsItsCardsDebuffsOnTheOutermostPart) {
  Post(BonusType::AfflictedChance, 100);
  ClanDungeonScript* scene =
      Start({{RaidCardID::SkullBash, 1}, {RaidCardID::ImpactAttack, 1}, {RaidCardID::PoisonAttack, 1}}, 1e9, 1e9);
  auto* list = platform::GameObject::Create("Stacks")->AddComponent<RaidEnemyPartAfflictionStacksList>();
  list->enemyPart = RaidEnemyPart::BodyHead;
  // Deck order by card id: ImpactAttack, PoisonAttack, SkullBash; only the poison is a debuff card.
  list->Init(scene->SkillScripts());
  RaidEnemyPartDebuffIcon* icon = list->Icon(RaidCardID::PoisonAttack);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(list->Icon(RaidCardID::SkullBash), nullptr);
  EXPECT_FLOAT_EQ(icon->gameObject()->transform()->localPosition().z, -0.45f);
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  Tap(scene, RaidEnemyPart::ArmorHead);
  Tap(scene, RaidEnemyPart::ArmorHead);
  EXPECT_TRUE(icon->gameObject()->activeSelf());
  EXPECT_EQ(icon->currentEffectiveStacks, 2);
  EXPECT_NEAR(icon->totalProgressTime, 6.0f, 0.1f);
  scene->GorakLord()->FindPart(RaidEnemyPart::ArmorHead)->SetCurrentHP(0);
  engine_.Step();
  EXPECT_TRUE(icon->gameObject()->activeSelf());
  engine_.RunFor(7);
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  EXPECT_EQ(icon->currentEffectiveStacks, 0);
  Tap(scene, RaidEnemyPart::BodyHead);
  EXPECT_TRUE(icon->gameObject()->activeSelf());
  list->ClearDebuffIcons();
  EXPECT_EQ(list->Icon(RaidCardID::PoisonAttack), nullptr);
  platform::GameObject::Destroy(list->gameObject());
  bonuses->RemoveBonus(Id(BonusType::AfflictedChance), true);
}

// Each part's bar carries the icons of the deck's afflictions on it while the player's option is
// on; with it off the icons stay hidden. The next lord starts with fresh icons.
TEST_F(CardEffectsTest, ThePartBarsShowTheAfflictionStacksWhileTheOptionIsOn) {
  auto* options = platform::GameObject::Create("OptionsController")->AddComponent<OptionsController>();
  Post(BonusType::AfflictedChance, 100);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "option on" : "option off");
    options->SetShowAfflictionStacks(on);
    ClanDungeonScript* scene = Start({{RaidCardID::PoisonAttack, 1}, {RaidCardID::SkullBash, 1}}, 1e9, 0, 1e6, 2);
    RaidEnemyPartHealthBar* bar = scene->GetRaidEnemyButtonFromPart(RaidEnemyPart::BodyHead)->healthBar;
    ASSERT_NE(bar, nullptr);
    auto* list = dynamic_cast<RaidEnemyPartAfflictionStacksList*>(bar->debuffList.Get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->enemyPart, bar->part);
    EXPECT_EQ(list->gameObject()->activeSelf(), on);
    RaidEnemyPartDebuffIcon* icon = list->Icon(RaidCardID::PoisonAttack);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(list->Icon(RaidCardID::SkullBash), nullptr);
    Tap(scene, RaidEnemyPart::BodyHead);
    Tap(scene, RaidEnemyPart::BodyHead);
    // The hits show the bar, and with it the icon of two stacks; its ring fills as they run out.
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(icon->gameObject()->activeInHierarchy(), on);
    EXPECT_EQ(icon->stackCountText.Get()->GetText(), "2");
    engine_.RunFor(1);
    if (on) {
      EXPECT_GT(icon->Progress(), 0.1f);
      EXPECT_LT(icon->Progress(), 0.5f);
    }
    // Another part's bar shows nothing of the head's poison.
    const auto* chest = dynamic_cast<RaidEnemyPartAfflictionStacksList*>(
        scene->GetRaidEnemyButtonFromPart(RaidEnemyPart::BodyChestUpper)->healthBar->debuffList.Get());
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->Icon(RaidCardID::PoisonAttack)->gameObject()->activeSelf());
    // The lord falls: its icons go; the next lord's come hidden.
    scene->DamageMonsterPart(
        std::make_shared<RaidSkillPartDamageEvent>(RaidCombatEventType::Burst, 1e12, RaidEnemyPart::BodyHead, RaidCardID::None),
        false);
    EXPECT_EQ(list->Icon(RaidCardID::PoisonAttack), nullptr);
    engine_.RunFor(ClanDungeonScript::kDeathAnimation + 0.2);
    ASSERT_EQ(scene->GorakLordIndex(), 1);
    ASSERT_NE(list->Icon(RaidCardID::PoisonAttack), nullptr);
    EXPECT_FALSE(list->Icon(RaidCardID::PoisonAttack)->gameObject()->activeSelf());
    EXPECT_EQ(list->gameObject()->activeSelf(), on);
    scene->DestroyDungeon();
    engine_.Step();
  }
  platform::GameObject::DestroyImmediate(options->gameObject());
  bonuses->RemoveBonus(Id(BonusType::AfflictedChance), true);
}

// Missiles and beams fly to the tap and hit the part they land on when they get there, worked
// out then; one that lands off the lord hits nothing. A ricochet flies from the tapped armour to
// an exposed body part and hits it on arrival.
TEST_F(CardEffectsTest, FlyingBurstsHitWhereTheyLand) {
  struct Case {
    const char* name;
    RaidCardID card;
    RaidEnemyPart tapped;
    bool offTheLord;
    RaidEnemyPart landsOn;  // None: no hit
  };
  const Case cases[] = {
      {"a missile", RaidCardID::BurstCount, RaidEnemyPart::BodyHead, false, RaidEnemyPart::BodyHead},
      {"a missile off the lord", RaidCardID::BurstCount, RaidEnemyPart::BodyHead, true, RaidEnemyPart::None},
      {"a beam", RaidCardID::MoonBeam, RaidEnemyPart::BodyChestUpper, false, RaidEnemyPart::BodyChestUpper},
      {"a beam off the lord", RaidCardID::MoonBeam, RaidEnemyPart::BodyChestUpper, true, RaidEnemyPart::None},
      {"a ricochet", RaidCardID::FlakShot, RaidEnemyPart::ArmorHead, false, RaidEnemyPart::BodyChestUpper},
  };
  Post(BonusType::BurstChance, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool flak = c.card == RaidCardID::FlakShot;
    ClanDungeonScript* scene = Start({{c.card, 1}}, 1e9, flak ? 1e9 : 0);
    // The chest's armour broken: its body is the one exposed body part.
    if (flak) {
      scene->DamageMonsterPart(std::make_shared<RaidSkillPartDamageEvent>(RaidCombatEventType::Burst, 1e12,
                                                                          RaidEnemyPart::ArmorChestUpper, RaidCardID::None),
                               false);
    }
    // Off the lord: high over its head.
    const platform::Vector3 at = Centre(scene, c.tapped) + platform::Vector3{0, c.offTheLord ? 6.0f : 0.0f, 0};
    TapAt(scene, c.tapped, at);
    const RaidCombatEventType burst = RaidCombatEventType::Burst;
    // Still in the air: the ricochet's card has hit only the tapped armour so far.
    EXPECT_EQ(HitParts(c.card, burst), flak ? std::vector<RaidEnemyPart>{c.tapped} : std::vector<RaidEnemyPart>{});
    EXPECT_FALSE(platform::GameObject::FindObjectsOfType<SeekingObject>().empty());
    engine_.RunFor(3);
    std::vector<RaidEnemyPart> expected;
    if (flak) expected.push_back(c.tapped);
    if (c.landsOn != RaidEnemyPart::None) expected.push_back(c.landsOn);
    EXPECT_EQ(HitParts(c.card, burst), expected);
    EXPECT_EQ(Procs(c.card), c.landsOn == RaidEnemyPart::None ? 0 : 1);
    // They go once landed.
    EXPECT_TRUE(platform::GameObject::FindObjectsOfType<SeekingObject>().empty());
    scene->DestroyDungeon();
    engine_.Step();
  }
  bonuses->RemoveBonus(Id(BonusType::BurstChance), true);
}

// A fight played again the same way flies its missiles and beams the same way: each lands on the
// frame it landed on before. A flight's speed and start decide when its hit lands, and whether
// before the fight ends, so they may not differ from one fight (or run) to the next.
TEST_F(CardEffectsTest, AFightPlayedAgainLandsItsFlightsOnTheSameFrames) {
  Post(BonusType::BurstChance, 100);
  for (const RaidCardID card : {RaidCardID::BurstCount, RaidCardID::MoonBeam}) {
    SCOPED_TRACE(std::string(EnumName(card)));
    auto landings = [&] {
      ClanDungeonScript* scene = Start({{card, 1}});
      std::vector<int> frames;
      std::size_t landed = 0;
      for (int frame = 0; frame < 180; ++frame) {
        if (frame % 15 == 0 && frame < 90) {
          TapAt(scene, RaidEnemyPart::BodyChestUpper, Centre(scene, RaidEnemyPart::BodyChestUpper));
        } else {
          engine_.Step();
        }
        for (const std::size_t hits = Hits(card, RaidCombatEventType::Burst).size(); landed < hits; ++landed) {
          frames.push_back(frame);
        }
      }
      scene->DestroyDungeon();
      engine_.Step();
      return frames;
    };
    const std::vector<int> first = landings();
    EXPECT_EQ(first.size(), 6u) << "one flight a tap, each landed";
    EXPECT_EQ(landings(), first);
  }
  bonuses->RemoveBonus(Id(BonusType::BurstChance), true);
}

// The echo card charges on every tap on a non-skeleton part and, each time the charges fill,
// taps a region tapped since the lord came once more itself (not counted as a tap, not heard by
// the cards), on which the deck's tap cards roll again, most at the reduced chance. The shipped
// card row gives the charges (10) and the reduced chance (0.5); the other cases replace them.
TEST_F(CardEffectsTest, TheAstralEchoTapsAgainEachTimeItsChargesFill) {
  struct Case {
    const char* name;
    std::optional<double> charges, reducedChance;  // in place of the row's
    int taps;
    std::vector<std::string> icon;  // after each tap
    int echoes, skullBashProcs;
  };
  const Case cases[] = {
      {"as shipped", {}, {}, 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", " "}, 1, 11},
      {"five charges, no second roll", 5, 0, 10, {"1", "2", "3", "4", " ", "1", "2", "3", "4", " "}, 2, 10},
      {"one charge, the deck rolling again", 1, 1, 2, {" ", " "}, 2, 4},
      // Without charges it only counts its taps.
      {"no charges", 0, {}, 3, {"1", "2", "3"}, 0, 3},
  };
  Post(BonusType::BurstChance, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanDungeonScript* scene = Start({{RaidCardID::AstralEcho, 1}, {RaidCardID::SkullBash, 1}});
    // The fight posted the row's D and E under these.
    if (c.charges) bonuses->ModifyBonus(BonusType::AstralEchoMaxCharges, ZVDouble(*c.charges), "Raid.AstralEcho.D", true);
    if (c.reducedChance) {
      bonuses->ModifyBonus(BonusType::AstralEchoReducedChance, ZVDouble(*c.reducedChance), "Raid.AstralEcho.E", true);
    }
    // The fight's card bar stands in the HUD, which this fight has not: the card gets an icon.
    RaidSkillScript* echo = scene->GetSkillScript(RaidCardID::AstralEcho);
    ClanDungeonRaidCardIcon* icon = ClanDungeonRaidCardIcon::Create(scene->gameObject(), {0, 0, 0});
    echo->SetDungeonIcon(icon);
    for (int i = 0; i < c.taps; ++i) {
      Tap(scene, RaidEnemyPart::BodyHead);
      EXPECT_EQ(icon->stackCountText.Get()->GetText(), c.icon[static_cast<std::size_t>(i)]) << "tap " << i + 1;
    }
    EXPECT_EQ(scene->GetTapCount(), c.taps);
    EXPECT_EQ(TapParts(), std::vector<RaidEnemyPart>(static_cast<std::size_t>(c.taps + c.echoes), RaidEnemyPart::BodyHead));
    EXPECT_EQ(Procs(RaidCardID::AstralEcho), c.echoes);
    EXPECT_EQ(Procs(RaidCardID::SkullBash), c.skullBashProcs);
    scene->DestroyDungeon();
    engine_.Step();
  }
  bonuses->RemoveBonus(Id(BonusType::BurstChance), true);
}

// The fight's own check of its attack counts the echo's taps as the server does: with the
// shipped row's ten charges, one tap more in ten.
TEST_F(CardEffectsTest, TheFightsDamageBoundCountsTheEchosTaps) {
  auto bound = [this](RaidCardID second) {
    ClanDungeonScript* scene = Start({{RaidCardID::MentalFocus, 1}, {second, 1}});
    const double most = scene->DamageBound();
    scene->DestroyDungeon();
    engine_.Step();
    return most;
  };
  const double taps = std::floor((ServerVarsModel::RaidAttackDuration + RaidDamageBound::kDefaultExtraSeconds) *
                                 ServerVarsModel::tapsPerSecond);
  EXPECT_DOUBLE_EQ(bound(RaidCardID::AstralEcho) / bound(RaidCardID::TeamTactics), (taps + std::floor(taps / 10)) / taps);
}

// A region whose body breaks down to the skeleton leaves the echo's regions: the echo then lands
// on a region still standing.
TEST_F(CardEffectsTest, TheAstralEchoForgetsARegionBrokenToTheSkeleton) {
  ClanDungeonScript* scene = Start({{RaidCardID::AstralEcho, 1}});
  bonuses->ModifyBonus(BonusType::AstralEchoMaxCharges, ZVDouble(3), "Raid.AstralEcho.D", true);
  Tap(scene, RaidEnemyPart::BodyHead);
  Tap(scene, RaidEnemyPart::BodyHead);
  scene->DamageMonsterPart(
      std::make_shared<RaidSkillPartDamageEvent>(RaidCombatEventType::Burst, 1e12, RaidEnemyPart::BodyHead, RaidCardID::None),
      false);
  ASSERT_TRUE(scene->GorakLord()->FindPart(RaidEnemyPart::BodyHead)->IsDefeated());
  Tap(scene, RaidEnemyPart::BodyChestUpper);
  EXPECT_EQ(TapParts(), (std::vector<RaidEnemyPart>{RaidEnemyPart::BodyHead, RaidEnemyPart::BodyHead,
                                                    RaidEnemyPart::BodyChestUpper, RaidEnemyPart::BodyChestUpper}));
}

// The tactics card's first proc shows its effect at the player and, a moment later, the second
// one, without its sound; a later proc plays the sound and shows the second effect at once.
TEST_F(CardEffectsTest, TeamTacticsShowsItsEffectInTwoStages) {
  Post(BonusType::SupportChance, 100);
  ClanDungeonScript* scene = Start({{RaidCardID::TeamTactics, 1}});
  auto* card = dynamic_cast<TapActivationSkillScript*>(scene->GetSkillScript(RaidCardID::TeamTactics));
  ASSERT_NE(card, nullptr);
  const auto shown = [scene](const std::string& name) {
    int n = 0;
    for (const platform::Transform* child : scene->transform()->children()) n += child->gameObject()->name() == name && child->gameObject()->activeSelf();
    return n;
  };
  Tap(scene, RaidEnemyPart::BodyHead);
  EXPECT_EQ(Procs(RaidCardID::TeamTactics), 1);
  EXPECT_FALSE(card->playSoundOnActivation);
  EXPECT_EQ(shown("RaidTeamTactics"), 1);
  EXPECT_EQ(shown("RaidTeamTacticsBurst"), 0);
  engine_.RunFor(1.05);
  EXPECT_EQ(shown("RaidTeamTacticsBurst"), 1);
  engine_.RunFor(1);
  Tap(scene, RaidEnemyPart::BodyHead);
  engine_.Step();
  EXPECT_TRUE(card->playSoundOnActivation);
  EXPECT_EQ(shown("RaidTeamTacticsBurst"), 1);
  EXPECT_EQ(Procs(RaidCardID::TeamTactics), 2);
  bonuses->RemoveBonus(Id(BonusType::SupportChance), true);
}

// Mirror Force with its shipped row (a tenth a use): the raid's record of earlier uses is its
// boost, its own C not among them; every seven uses beyond the first bring one more clanmate (at
// most four), who strike with each tap.
TEST_F(CardEffectsTest, MirrorForceIsBoostedByTheRaidsUsesAndBringsAClanmateForEverySeven) {
  Post(BonusType::BurstChance, 1);
  struct Case {
    double record;
    double boost;
    size_t mates;
  };
  const Case cases[] = {{0, 0, 0}, {0.6, 0.6, 1}, {0.9, 0.9, 2}, {2.9, 2.9, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    std::vector<RaidBonusInfo> special;
    if (c.record > 0) special.emplace_back(BonusType::MirrorForceBoost, c.record);
    ClanDungeonScript* scene = Start({{RaidCardID::MirrorForce, 1}}, 1e9, 0, 1e12, 1, special);
    EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::MirrorForceBoost)), c.boost, 1e-9);
    std::vector<MirrorForceClanMate*> mates = scene->PlayerTransform()->parent()->gameObject()
                                                  ->GetComponentsInChildren<MirrorForceClanMate>();
    ASSERT_EQ(mates.size(), c.mates);
    std::vector<int> before;
    for (const MirrorForceClanMate* mate : mates) before.push_back(mate->clanPlayerAttack);
    Tap(scene, RaidEnemyPart::BodyHead);
    // B = player damage 1 × MirrorForceBurst 0.95 at level 1, times the boost and one.
    const std::vector<double> hits = Hits(RaidCardID::MirrorForce, RaidCombatEventType::Burst);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0], 0.95 * (c.boost + 1), 1e-9);
    for (size_t i = 0; i < mates.size(); ++i) {
      EXPECT_EQ(mates[i]->clanPlayerAttack, (before[i] + 1) % MirrorForceClanMate::kAttackAnimations)
          << "a mate strikes with the tap";
      EXPECT_TRUE(mates[i]->PlayerId.empty() || mates[i]->PlayerId == mates[0]->PlayerId)
          << "without a clan every mate wears the player's default looks";
    }
    scene->DestroyDungeon();
    engine_.Step();
    RaidCombatEventLogger::Reset();
  }
  bonuses->RemoveBonus(Id(BonusType::BurstChance), true);
}

// A real fight with a levelled deck stays within the bound the server puts on its attack.
TEST_F(CardEffectsTest, AFightWithCardsStaysWithinItsDamageBound) {
  ClanDungeonScript* scene =
      Start({{RaidCardID::PoisonAttack, 20}, {RaidCardID::SkullBash, 20}, {RaidCardID::Weaken, 18}});
  const RaidEnemyPart parts[] = {RaidEnemyPart::BodyHead, RaidEnemyPart::BodyChestUpper, RaidEnemyPart::BodyHandLeft};
  for (int i = 0; i < 300 && !scene->HasEnded(); ++i) Tap(scene, parts[i % 3]);
  engine_.RunFor(30);
  EXPECT_TRUE(scene->HasEnded());
  EXPECT_GT(scene->TotalDamageDealt(), 300.0);
  EXPECT_LT(scene->TotalDamageDealt(), scene->DamageBound());
}

}  // namespace
