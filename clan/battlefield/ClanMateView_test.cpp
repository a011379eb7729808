// The summoned clanmate on the battlefield: hidden until the summoning light is at its
// brightest, then standing in the chosen member's looks (never the member's aura) under the
// member's name, and gone once the offensive's time is up.
#include <gtest/gtest.h>

#include "battle/specials/QTEController.h"
#include "battle/specials/QTEInfo.h"
#include "clan/ClanTestFixture.h"
#include "clan/battlefield/ClanMateView.h"
#include "clan/battlefield/ClanMemberFigure.h"
#include "clan/battlefield/ClanPlayer.h"
#include "platform/core/GameObject.h"
#include "ui/RichTextLabel.h"

namespace {

using namespace clan_test;

// The ClanPlayer is made last, after the QTE objects it reads the duration from. Its Awake builds
// the ClanMateView under its own object, which is why the fixture only has to look the view up.
class ClanMateViewTest : public ClanFixture {
 protected:
  void SetUp() override {
    ClanFixture::SetUp();
    qteModel = platform::GameObject::Create("QTEModel")->AddComponent<QTEModel>();
    qte = platform::GameObject::Create("QTEController")->AddComponent<QTEController>();
    mate = platform::GameObject::Create("ClanPlayer")->AddComponent<ClanPlayer>();
    engine_.Step();
  }
  // Taken down in the reverse order of SetUp, with the base fixture last.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(mate->gameObject());
    platform::GameObject::DestroyImmediate(qte->gameObject());
    platform::GameObject::DestroyImmediate(qteModel->gameObject());
    ClanFixture::TearDown();
  }
  ClanMateView* View() const { return platform::GameObject::FindObjectOfType<ClanMateView>(); }

  QTEModel* qteModel = nullptr;
  QTEController* qte = nullptr;
  ClanPlayer* mate = nullptr;
};

TEST_F(ClanMateViewTest, TheClanmateStandsInTheLightAtItsBrightestUnderItsNameAndGoesWhenItsTimeIsUp) {
  // Read through the same call Init uses, so the times below follow the configured duration.
  const float stays = qte->GetActiveDuration(QTEType::ClanShip);
  ASSERT_GT(stays, 1.0f) << "the shipped offensive stays a while";
  // The player's own code is struck from the candidates, so the random draw can only give P0.
  Json members = Json::array({Member("ME0001", "Me", "Leader", 5), Member("P0", "Mate0")});
  // A real aura is worn here; without it the AuraDefault check would pass for any member.
  members[1]["equipment"] = Json{{"Hat", "Hat3"}, {"Aura", "Aura2"}};
  model->SetMyClan(Clan(Json{{"clan_code", "CLAN01"}, {"name", "Skyriders"}, {"clanMembers", members}}));
  model->myClan->SetTopTenClanMemberIDsForEquipmentLooks({"ME0001", "P0"});
  ClanMateView* view = View();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->FigureShown());

  // The 20 weighs the damage of a hit; it sets neither the duration nor the pace of hits.
  mate->Init(20);
  // The light is brightest at 0.2 + 0.1 = 0.3 s, so the checks fall on either side, at 0.2 and
  // 0.35 s.
  engine_.RunFor(0.2);
  EXPECT_EQ(view->phase(), ClanMateView::Phase::Summoning);
  EXPECT_FALSE(view->FigureShown()) << "not before the light is at its brightest";
  EXPECT_TRUE(view->light.Get()->activeSelf());
  engine_.RunFor(0.15);
  ASSERT_TRUE(view->FigureShown()) << "shown 0.3 s after the summons";
  EXPECT_EQ(view->nameLabel.Get()->GetText(), "Mate0");
  EXPECT_TRUE(view->nameLabel.Get()->gameObject()->activeSelf());
  EXPECT_EQ(view->figure.Get()->Look("Hat"), "Hat3");
  EXPECT_EQ(view->figure.Get()->Look("Aura"), "AuraDefault") << "the member's aura is never worn";

  // Brings the clock to 0.05 s before the end; the next 0.1 s crosses it.
  engine_.RunFor(stays - 0.4);
  EXPECT_EQ(view->phase(), ClanMateView::Phase::Attacking);
  // Its time up, it takes off and is gone.
  engine_.RunFor(0.1);
  EXPECT_NE(view->phase(), ClanMateView::Phase::Attacking);
  // As long as kLongestClip, the most a take-off waits for its clip.
  engine_.RunFor(3);
  EXPECT_FALSE(view->FigureShown());
  EXPECT_EQ(view->phase(), ClanMateView::Phase::Hidden);
}

}  // namespace
