// The lord's overlay in a real fight on the manual clock: which part a touch hits, the bars a hit
// shows and fades, and the aiming zones of the parts.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/SaveDict.h"
#include "raid/ClanDungeonScript.h"
#include "raid/RaidTestFixture.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidEnemyPartButton.h"
#include "raid/battle/RaidEnemyPartHealthBar.h"
#include "raid/battle/RaidEnemyScript.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"

namespace {

using raid_test::Json;

// Gives each test a new trait model and card model, plus a fight built by Start. The models are
// made before a fight exists and outlive it, since TearDown ends a running fight first. Touches go
// in through the two events below, so a test drives the overlay without real input.
class RaidEnemyDisplayTest : public raid_test::RaidFixture {
 protected:
  void SetUp() override {
    RaidFixture::SetUp();
    traits = platform::GameObject::Create("RaidTraitModel")->AddComponent<RaidTraitModel>();
    cards = platform::GameObject::Create("RaidCardModel")->AddComponent<RaidCardModel>();
    // An empty dictionary stands for a new game, so no test depends on saved traits or cards.
    SaveDict<ISavableGlobal> newGame;
    traits->LoadFromSaveDict(newGame);
    cards->LoadFromSaveDict(newGame);
  }
  void TearDown() override {
    // A test may leave its fight running; it is ended here, and a frame is stepped, while the
    // trait and card models still exist.
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    engine_.Step();
    platform::GameObject::DestroyImmediate(cards->gameObject());
    platform::GameObject::DestroyImmediate(traits->gameObject());
    RaidFixture::TearDown();
  }

  // A fight against one lord whose display hears this fixture's taps; `arrange` may move its
  // buttons before they are ordered.
  ClanDungeonScript* Start(double body, double armour, void (*arrange)(RaidEnemyScript&) = nullptr) {
    // The body and armour arguments set the health of those layers; with armour 0 a touch lands on
    // the body at once, as the cases below show.
    const Json blueprint = Blueprint(1e12, body, armour);
    const Json dict{{"area_id", "Area1"}, {"bonuses", Json::array()}, {"blueprints", Json::array({blueprint})},
                    {"sequence", Json::array({"Enemy1"})}, {"currentIndex", 0}, {"current", blueprint}};
    ClanDungeonScript* fight = ClanDungeonModel::CreateClanDungeon(*RaidData::TryParse(dict, RaidType::Practice), {}, -1);
    // An empty handler replaces the end panel, so a fight that ends here opens no screen.
    fight->ShowEndPanel = [](ClanDungeonScript&) {};
    // This is null when the fight has no overlay, which is why the next two steps check it before
    // using it.
    display = fight->gameObject()->GetComponentInChildren<RaidEnemyScript>();
    if (display && arrange) arrange(*display);
    if (display) display->RegisterTouchHandlers(&taps, &swipes);
    // Runs the manual clock 4.6 seconds ahead, past the opening of the fight; the first test
    // asserts that the lord can be attacked from here.
    engine_.RunFor(4.6);
    return fight;
  }
  // Gives the centre of a button's box with the depth replaced by z. The box is read at each call,
  // so a button moved by `arrange` is found at its new place.
  platform::Vector3 At(RaidEnemyPart buttonPart, float z = 0) const {
    platform::Vector3 p = display->Button(buttonPart)->GetBounds().center;
    p.z = z;
    return p;
  }
  // The bar belongs to the button, not to a layer: a hit on the head's body layer shows the bar
  // found under SkeletonHead.
  RaidEnemyPartHealthBar* Bar(RaidEnemyPart buttonPart) const { return display->Button(buttonPart)->healthBar; }

  RaidTraitModel* traits = nullptr;
  RaidCardModel* cards = nullptr;
  RaidEnemyScript* display = nullptr;
  platform::Event<platform::Vector3> taps;
  platform::Event<platform::Vector3> swipes;
};

// Each case runs its own fight, so the tap count starts at 0 and ends at 1 for a hit or 0 for a
// miss. Buttons are named by their skeleton part, while the expected hit names the layer that took
// the damage.
TEST_F(RaidEnemyDisplayTest, ATouchHitsTheOutermostStandingLayerOfTheFirstButtonInDepthOrder) {
  struct Case {
    const char* name;
    double body, armour;
    void (*arrange)(RaidEnemyScript&);
    RaidEnemyPart button;
    float z;
    RaidEnemyPart hit;  // None: no tap counted
  };
  // The chest's box moved over the head, in front of it or behind it.
  auto chestInFront = [](RaidEnemyScript& d) {
    platform::Vector3 p = d.Button(RaidEnemyPart::SkeletonHead)->transform()->localPosition();
    // A smaller z is nearer: at -1 the chest takes a touch on the head's centre, and at 1 in the
    // next helper the head keeps it.
    p.z = -1;
    d.Button(RaidEnemyPart::SkeletonChestUpper)->transform()->SetLocalPosition(p);
  };
  auto chestBehind = [](RaidEnemyScript& d) {
    platform::Vector3 p = d.Button(RaidEnemyPart::SkeletonHead)->transform()->localPosition();
    p.z = 1;
    d.Button(RaidEnemyPart::SkeletonChestUpper)->transform()->SetLocalPosition(p);
  };
  const Case cases[] = {
      {"armour over the body takes the hit", 1e9, 1e9, nullptr, RaidEnemyPart::SkeletonHead, 0, RaidEnemyPart::ArmorHead},
      {"without armour the body does", 1e9, 0, nullptr, RaidEnemyPart::SkeletonHead, 0, RaidEnemyPart::BodyHead},
      {"a touch's own depth does not matter", 1e9, 0, nullptr, RaidEnemyPart::SkeletonChestUpper, 7, RaidEnemyPart::BodyChestUpper},
      {"the nearer of two overlapping boxes wins", 1e9, 0, chestInFront, RaidEnemyPart::SkeletonHead, 0, RaidEnemyPart::BodyChestUpper},
      {"the farther one does not", 1e9, 0, chestBehind, RaidEnemyPart::SkeletonHead, 0, RaidEnemyPart::BodyHead},
      {"a touch beside the lord takes no tap", 1e9, 0, nullptr, RaidEnemyPart::None, 0, RaidEnemyPart::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClanDungeonScript* fight = Start(c.body, c.armour, c.arrange);
    // Stops the test before the display is used, as the touch position is worked out from its
    // buttons.
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(fight->IsMonsterAttackable());
    // The point 50, 50 lies outside the lord's boxes and serves the case that expects no hit.
    taps.Invoke(c.button == RaidEnemyPart::None ? platform::Vector3{50, 50, 0} : At(c.button, c.z));
    EXPECT_EQ(fight->GetTapCount(), c.hit == RaidEnemyPart::None ? 0 : 1)
        << (fight->GetLastHitPartInfo() ? EnumName(fight->GetLastHitPartInfo()->Part) : "none");
    // Without a hit there is no last part to compare, so the None case ends with the tap count.
    if (c.hit != RaidEnemyPart::None) {
      ASSERT_NE(fight->GetLastHitPartInfo(), nullptr);
      EXPECT_EQ(fight->GetLastHitPartInfo()->Part, c.hit);
    }
    // The fight has to be gone before the next case starts its own, because the fixture follows
    // one display at a time.
    fight->DestroyDungeon();
    engine_.Step();
  }
}

// With 1 health on body and armour, each counted hit breaks one layer. Four touches are sent and
// three count: the first breaks the armour, the third breaks the body, and the fourth reaches the
// skeleton.
TEST_F(RaidEnemyDisplayTest, OneTouchAFrameAndBrokenLayersFallThroughToTheSkeleton) {
  ClanDungeonScript* fight = Start(1, 1);
  const GorakLordInfo* lord = fight->GorakLord();
  taps.Invoke(At(RaidEnemyPart::SkeletonHead));
  swipes.Invoke(At(RaidEnemyPart::SkeletonHead));  // the same frame: not counted
  EXPECT_EQ(fight->GetTapCount(), 1);
  EXPECT_TRUE(lord->FindPart(RaidEnemyPart::ArmorHead)->IsDefeated());
  // The body still has health, which shows that the second touch in that frame did no damage
  // either.
  EXPECT_GT(lord->FindPart(RaidEnemyPart::BodyHead)->CurrentHP, 0);
  // A new frame is needed before another touch counts; taps and swipes share that limit.
  engine_.Step();
  swipes.Invoke(At(RaidEnemyPart::SkeletonHead));  // the armour is broken: the body now
  EXPECT_TRUE(lord->FindPart(RaidEnemyPart::BodyHead)->IsDefeated());
  engine_.Step();
  taps.Invoke(At(RaidEnemyPart::SkeletonHead));
  EXPECT_EQ(fight->GetTapCount(), 3);
  ASSERT_NE(fight->GetLastHitPartInfo(), nullptr);
  EXPECT_EQ(fight->GetLastHitPartInfo()->Part, RaidEnemyPart::SkeletonHead);
}

// The hits come at 0 and 2 seconds. The bar is still full at 4.9, is fading at 5.05 and is gone at
// 5.25, so the three seconds run from the second hit; counted from the first, they would have
// ended at 3.
TEST_F(RaidEnemyDisplayTest, AHitShowsItsBarUntilThreeSecondsAfterTheLastHitThenItFades) {
  ClanDungeonScript* fight = Start(1e4, 0);
  RaidEnemyPartHealthBar* bar = Bar(RaidEnemyPart::SkeletonHead);
  EXPECT_FALSE(bar->IsShown());
  taps.Invoke(At(RaidEnemyPart::SkeletonHead));
  EXPECT_TRUE(bar->IsShown());
  // A full bar is 1, so a value below it shows that the hit was taken off before the bar was
  // drawn.
  EXPECT_LT(bar->percent, 1.0f);
  // A hit on the head leaves the chest's bar hidden.
  EXPECT_FALSE(Bar(RaidEnemyPart::SkeletonChestUpper)->IsShown());
  engine_.RunFor(2);
  taps.Invoke(At(RaidEnemyPart::SkeletonHead));
  engine_.RunFor(2.9f);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_FLOAT_EQ(bar->FillAlpha(), 1);
  engine_.RunFor(0.15f);
  EXPECT_TRUE(bar->IsShown());
  EXPECT_LT(bar->FillAlpha(), 1);
  engine_.RunFor(0.2f);
  EXPECT_FALSE(bar->IsShown());
  EXPECT_EQ(fight->GetTapCount(), 2);
}

TEST_F(RaidEnemyDisplayTest, ABarAtZeroShowsOnlyWhenAskedAndADisabledBarNever) {
  Start(1e9, 0);
  RaidEnemyPartHealthBar* bar = Bar(RaidEnemyPart::SkeletonHead);
  GorakLordInfo* lord = ClanDungeonModel::currentDungeon()->GorakLord();
  // Armour began at 0, so clearing the body and the skeleton's total leaves nothing standing
  // behind this button.
  lord->FindPart(RaidEnemyPart::BodyHead)->SetCurrentHP(0);
  lord->FindPart(RaidEnemyPart::SkeletonHead)->SetTotalHP(0);
  bar->SetActive(true, false, false);
  EXPECT_FALSE(bar->IsShown());
  // The two calls differ in the last argument alone: true lets a bar at zero be shown.
  bar->SetActive(true, false, true);
  EXPECT_TRUE(bar->IsShown());
  // Disabling outweighs that argument: the call that showed the bar a moment ago now leaves it
  // hidden.
  bar->DisableHealthBar();
  bar->SetActive(true, false, true);
  EXPECT_FALSE(bar->IsShown());
}

// A zone covers the same position in different layers, so the cases mix armour, body and skeleton
// parts. Lower chest, lower arm, eye and thumb belong to no zone.
TEST(RaidEnemyTargetPartsTest, EachPositionLiesInItsZoneOrInNone) {
  struct Case {
    RaidEnemyPart part;
    RaidEnemyTargetPart zone;
  };
  const Case cases[] = {
      {RaidEnemyPart::ArmorHead, RaidEnemyTargetPart::Head},
      {RaidEnemyPart::SkeletonChestUpper, RaidEnemyTargetPart::Chest},
      {RaidEnemyPart::BodyLegUpperRight, RaidEnemyTargetPart::RightLeg},
      {RaidEnemyPart::ArmorLegUpperLeft, RaidEnemyTargetPart::LeftLeg},
      {RaidEnemyPart::BodyArmUpperRight, RaidEnemyTargetPart::RightArm},
      {RaidEnemyPart::SkeletonArmUpperLeft, RaidEnemyTargetPart::LeftArm},
      {RaidEnemyPart::ArmorHandRight, RaidEnemyTargetPart::RightFinger},
      {RaidEnemyPart::BodyHandLeft, RaidEnemyTargetPart::LeftFinger},
      {RaidEnemyPart::BodyChestLower, RaidEnemyTargetPart::None},
      {RaidEnemyPart::ArmorArmLowerLeft, RaidEnemyTargetPart::None},
      {RaidEnemyPart::SkeletonEyeRight, RaidEnemyTargetPart::None},
      {RaidEnemyPart::BodyFingerThumbLeft, RaidEnemyTargetPart::None},
      {RaidEnemyPart::None, RaidEnemyTargetPart::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.part));
    EXPECT_EQ(RaidEnemyScript::GetTargetPart(c.part), c.zone);
  }
  // The way back from a zone takes the layer from the method called and the position from the
  // zone: LeftFinger gives the left hand, Chest the upper chest, and None stays None.
  EXPECT_EQ(RaidEnemyScript::GetSkeletonPartFromTargetPart(RaidEnemyTargetPart::Head), RaidEnemyPart::SkeletonHead);
  EXPECT_EQ(RaidEnemyScript::GetBodyPartFromTargetPart(RaidEnemyTargetPart::Chest), RaidEnemyPart::BodyChestUpper);
  EXPECT_EQ(RaidEnemyScript::GetArmorPartFromTargetPart(RaidEnemyTargetPart::LeftFinger), RaidEnemyPart::ArmorHandLeft);
  EXPECT_EQ(RaidEnemyScript::GetBodyPartFromTargetPart(RaidEnemyTargetPart::RightLeg), RaidEnemyPart::BodyLegUpperRight);
  EXPECT_EQ(RaidEnemyScript::GetArmorPartFromTargetPart(RaidEnemyTargetPart::None), RaidEnemyPart::None);
}

}  // namespace
