// Pictures of the tome for a person to look at: with SKYREND_PANEL_PICTURES set to a folder (and
// a display, e.g. under xvfb-run), the real play scene is drawn with the tome's collection, a
// card's info, the summon page at rest and during a summon's clip, and the research page (also
// with a pending level and its apply's question), into <folder>/tome-<screen>.png. Without the
// variable the tests are skipped.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Json.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "startup/PicturesTestSupport.h"
#include "tome/GorakCardModel.h"
#include "tome/GorakSoulsModel.h"
#include "tome/ui/TomeScreens.h"
#include "tutorials/TutorialModel.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

class TomePicturesTest : public startup_test::PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    if (!Started()) return;
    ServerVarsModel::gorakSoulsUnlockStage = 1;
    ASSERT_TRUE(transport->Answer("/player/register", 200,
                                  R"({"player_id":"player-tome-1","auth_token":"tok","player_code":"TOM"})"));
    engine.Step();
    ASSERT_TRUE(transport->Answer("/player/sync", 200, "{}"));
    engine.Step();
    // The pictures show the pages themselves, not the tutorials leading through them.
    TutorialModel::instance()->CompleteTutorial(TutorialID::GorakGacha);
    TutorialModel::instance()->CompleteTutorial(TutorialID::GorakResearch);
    // A collection under way: some cards at a few levels, the rest still to find.
    GorakCardModel* cards = GorakCardModel::instance();
    int i = 0;
    for (auto& [id, info] : cards->CardInfos) {
      if (id == GorakCardId::None || i++ % 3 != 0) continue;
      cards->ApplyCardDict(Json{{"gorak_id", EnumName(id)}, {"quantity_received", 4 + i % 7},
                                {"quantity_spent", 0}, {"level", 1 + i % 4}});
    }
    cards->UpdateBonuses();
    GorakSoulsModel::instance()->LoadFromServer(Json{{"gorak_souls_collected", 1200}, {"gorak_souls_spent", 0}});
    engine.Step(10, 1.0 / 60);
  }
  void TearDown() override {
    ServerVarsModel::gorakSoulsUnlockStage = unlockStage_;
    PicturesTest::TearDown();
  }
  void Picture(const std::string& name, int frames = 60) {
    engine.Step(frames, 1.0 / 60);
    PicturesTest::Picture("tome-" + name);
  }
  int unlockStage_ = ServerVarsModel::gorakSoulsUnlockStage;
};

TEST_F(TomePicturesTest, CollectionSummonAndResearch) {
  GorakCardPanel* tome = PanelFactory::CreateGorakCardPanel();
  ASSERT_NE(tome, nullptr);
  tome->SwitchTab(GorakCardPanel::GORAK_COLLECTION_TAB);
  Picture("collection");
  GorakCardCollectionSubpanel* collection = tome->CollectionSubPanel();
  GorakCardInfoPanel* info = PanelFactory::CreateGorakCardInfoPanel(collection->GetFirstGorakCard());
  ASSERT_NE(info, nullptr);
  Picture("info");
  info->DestroyPanel(true);
  tome->SwitchTab(GorakCardPanel::GORAK_GACHA_TAB);
  Picture("summon");
  // A summon's clip: the souls dive, the lid rises over the shaking cauldron.
  GorakGachaSubPanel* summon = tome->GachaSubPanel();
  summon->summoning = true;
  summon->summonAmount = ServerVarsModel::summonAmounts.empty() ? 1 : ServerVarsModel::summonAmounts.back();
  summon->PlaySummonAnimation();
  Picture("summoning", 50);
  summon->EndAutoSummon();
  tome->SwitchTab(GorakCardPanel::GORAK_RESEARCH_TAB);
  Picture("research", 90);
  // Points for a pending level on the selected node: minus, apply and revert come up.
  Json counters = {{"research_points_received", 40}, {"research_points_spent", 0}};
  PlayerModel::instance()->currencies().SyncGorakResearchPoints(&counters);
  GorakResearchSubPanel* research = tome->ResearchSubPanel();
  research->OnIncrementLevelPressed();
  Picture("research-pending", 30);
  research->OnApplyButtonPressed();
  Picture("research-confirm", 30);
}

}  // namespace
