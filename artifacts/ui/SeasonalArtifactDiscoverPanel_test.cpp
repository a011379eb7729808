// The monument offer: the server's list becomes rows in its order, names that are no seasonal
// artifact are dropped, and a tap selects one row and enables the discover button.
#include "artifacts/ui/SeasonalArtifactDiscoverPanel.h"

#include <gtest/gtest.h>

#include "artifacts/SeasonalArtifactModel.h"
#include "artifacts/ui/ArtifactScreensTestFixture.h"
#include "ui/AlertPanelScript.h"

namespace {

using namespace artifact_screens_test;

// Each test starts from a fresh fixture with the seasonal model added after the base set-up. The
// tests hand that model to Parse directly or reach it through RequestAndOpen.
class SeasonalOfferTest : public ArtifactScreensFixture {
 protected:
  void SetUp() override {
    ArtifactScreensFixture::SetUp();
    seasonal = AddSeasonalModel();
  }
  SeasonalArtifactModel* seasonal = nullptr;
};

// Reduces records to their IDs, so one vector comparison checks both which monuments came through
// and in what order.
std::vector<ArtifactID> Ids(const std::vector<ArtifactInfo*>& infos) {
  std::vector<ArtifactID> ids;
  for (ArtifactInfo* info : infos) ids.push_back(info->artifactID);
  return ids;
}

TEST_F(SeasonalOfferTest, UnknownNamesInTheOfferAreDroppedAndLogged) {
  struct Case {
    const char* name;
    Json body;
    std::optional<std::vector<ArtifactID>> offer;
    bool logged;
  };
  // A missing offer and an empty one are different results. A list whose names are all dropped
  // still gives an empty vector, while a body without a proper list gives nullopt and logs no
  // error.
  const Case cases[] = {
      {"a clean offer keeps the reply order",
       {{"options", {"SeasonalArtifact3", "SeasonalArtifact1"}}},
       std::vector<ArtifactID>{ArtifactID::SeasonalArtifact3, ArtifactID::SeasonalArtifact1},
       false},
      {"an unknown name, a regular artifact and a number go",
       {{"options", {"SeasonalArtifact2", "NoSuchThing", "Artifact4", 7}}},
       std::vector<ArtifactID>{ArtifactID::SeasonalArtifact2}, true},
      {"a wrong case is no name", {{"options", {"seasonalartifact2"}}},
       std::vector<ArtifactID>{}, true},
      {"no options list at all", {{"other", 1}}, std::nullopt, false},
      {"options that are no list", {{"options", "SeasonalArtifact2"}}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture is made anew for each case, so an error logged by an earlier row can't satisfy a
    // later one.
    testing_support::LogCapture logs;
    std::optional<std::vector<ArtifactInfo*>> offer = SeasonalArtifactOffer::Parse(c.body, *seasonal);
    // This stops the test on a mismatch, so the dereference of c.offer below runs only when both
    // sides hold a value.
    ASSERT_EQ(offer.has_value(), c.offer.has_value());
    if (offer) {
      EXPECT_EQ(Ids(*offer), *c.offer);
    }
    EXPECT_EQ(logs.Count(platform::LogLevel::Error) > 0, c.logged);
  }
}

TEST_F(SeasonalOfferTest, TheServerOfferOpensThePanelOrTheAlert) {
  SeasonalArtifactOffer::RequestAndOpen();
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(transport->requests[0].url.find("/seasonal_artifact/purchase_options"),
            std::string::npos);
  // Nothing opens until the reply arrives. "Bogus" is dropped from the three names, which leaves
  // SeasonalArtifact5 as row 0 and SeasonalArtifact2 as row 1.
  transport->AnswerAll({200, "OK", R"({"options":["SeasonalArtifact5","Bogus","SeasonalArtifact2"]})"});
  std::vector<SeasonalArtifactDiscoverPanel*> open = Open<SeasonalArtifactDiscoverPanel>();
  ASSERT_EQ(open.size(), 1u);
  SeasonalArtifactDiscoverPanel* panel = open[0];
  ASSERT_EQ(panel->discoverableListItems.size(), 2u);
  EXPECT_FALSE(panel->discoverEnabled);
  for (auto& row : panel->discoverableListItems) {
    EXPECT_FALSE(row->Selected);
    EXPECT_EQ(row->iconSprite, std::string(EnumName(row->ID()))) << "nothing is grayed yet";
  }
  // Calls the panel's handler directly with row 1's record, as a tap on that row would. Row 0 must
  // then turn gray and fade.
  panel->OnSelectionSelected(panel->discoverableListItems[1]->artifactInfo);
  EXPECT_TRUE(panel->discoverEnabled);
  EXPECT_TRUE(panel->discoverableListItems[1]->Selected);
  EXPECT_FALSE(panel->discoverableListItems[0]->Selected);
  EXPECT_EQ(panel->discoverableListItems[0]->iconSprite, "SeasonalArtifact5Gray");
  EXPECT_FLOAT_EQ(panel->discoverableListItems[0]->nameAlpha, 0.8f);

  // This reply has no "options" key, so Parse yields none and an alert must open instead of a
  // second offer.
  SeasonalArtifactOffer::RequestAndOpen();
  transport->AnswerAll({200, "OK", R"({"nothing":[]})"});
  EXPECT_EQ(Open<AlertPanelScript>().size(), 1u);
}

}  // namespace
