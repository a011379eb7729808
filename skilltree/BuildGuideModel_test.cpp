// The build guides from their document and the server's answers: owned items become
// collectible per guide, the sync replaces what was collected, a collect reply merges one guide.
#include "skilltree/BuildGuideModel.h"

#include <gtest/gtest.h>

#include "equipment/EquipmentModel.h"
#include "skilltree/SkillTreeTestFixture.h"

namespace {

using skilltree_test::SkillTreeFixture;
using T = TalentID;
using G = BuildGuideType;

// Two guides share TapDmg on purpose, so the tests can tell state kept per guide from state kept
// per item.
class BuildGuideModelTest : public SkillTreeFixture {
 protected:
  void SetUp() override {
    SkillTreeFixture::SetUp();
    guides = platform::GameObject::Create("BuildGuideModel")->AddComponent<BuildGuideModel>();
    // The trailing commas exercise the empty pieces, and the "None" row must be dropped, so three
    // rows give two guides. Columns left blank stand for sections with nothing to collect.
    guides->ParseInfoDocs(InfoDocs::ParseInfoDoc(
        "BuildGuideInfo",
        "GuideID,EquipmentCollection,EquipmentCollectionReward,TalentIDCollection,"
        "TalentIDCollectionReward,ArtifactIDCollection,ArtifactIDCollectionReward\n"
        "Dagger,\"Weapon_Holy,\",Diamonds:20,\"UltraDagger,TapDmg,\",Diamonds:10,,\n"
        "GoldGun,,,\"Transmutation,TapDmg\",Diamonds:10,\"Artifact1\",Diamonds:15\n"
        "None,,,\"TapDmg\",Diamonds:10,,\n"));
    // Made after the guides, which is enough here because ownership is looked up at each query and
    // these tests do not rely on the backpack event.
    equipment = platform::GameObject::Create("EquipmentModel")->AddComponent<EquipmentModel>();
  }
  void TearDown() override {
    // The models made here go before the base fixture takes down what it set up.
    platform::GameObject::DestroyImmediate(equipment->gameObject());
    platform::GameObject::DestroyImmediate(guides->gameObject());
    SkillTreeFixture::TearDown();
  }
  BuildGuideModel* guides = nullptr;
  EquipmentModel* equipment = nullptr;
};

TEST_F(BuildGuideModelTest, TheDocumentSkipsEmptyPiecesAndGuidesWithoutAType) {
  ASSERT_EQ(guides->BuildGuides().size(), 2u);
  const BuildGuideInfo* dagger = guides->GetBuildGuideInfo(G::Dagger);
  ASSERT_NE(dagger, nullptr);
  EXPECT_EQ(dagger->talentIds, (std::vector<TalentID>{T::UltraDagger, T::TapDmg}));
  EXPECT_EQ(dagger->equipmentIds, (std::vector<EquipmentID>{EquipmentID::Weapon_Holy}));
  EXPECT_TRUE(dagger->artifactIds.empty());
  EXPECT_EQ(guides->GetNumUncollectedArtifactReward(G::Dagger), 0);
  // TapDmg is in both rows, and the lookup answers with the first.
  EXPECT_EQ(guides->GetBuildGuideType(T::TapDmg), G::Dagger);
  // Pet is a valid guide but has no row, so the lookup gives null.
  EXPECT_EQ(guides->GetBuildGuideInfo(G::Pet), nullptr);
}

TEST_F(BuildGuideModelTest, OwnedItemsAreCollectiblePerGuideUntilTheServerPaysThem) {
  EXPECT_FALSE(guides->HasUncollectedReward());
  // UltraDagger stays locked, so it must be missing from Dagger's list below although the row
  // names it.
  Apply({{T::TapDmg, 1}});
  equipment->AddToLookList(EquipmentID::Weapon_Holy);
  // The same talent in two guides is collectible in both.
  EXPECT_EQ(guides->GetUncollectedTalentReward(G::Dagger), std::vector<TalentID>{T::TapDmg});
  EXPECT_EQ(guides->GetUncollectedTalentReward(G::GoldGun), std::vector<TalentID>{T::TapDmg});
  EXPECT_EQ(guides->GetNumUncollectedEquipmentReward(G::Dagger), 1);
  int synced = 0;
  platform::Connection c = guides->CollectedRewardSynced.Connect([&] { ++synced; });
  guides->ParseServerBuildGuideInfo(
      {{"guide_id", "Dagger"}, {"talent_id_collection", {"TapDmg", "NotATalent"}}});
  // The unknown "NotATalent" is skipped without stopping the merge, and the one dictionary raises
  // one event.
  EXPECT_EQ(synced, 1);
  EXPECT_TRUE(guides->HasCollectedTalentReward(G::Dagger, T::TapDmg));
  // Paying TapDmg in Dagger must not pay it in GoldGun.
  EXPECT_EQ(guides->GetNumUncollectedTalentReward(G::GoldGun), 1);
  EXPECT_EQ(guides->GetNumCollectedTalentReward(G::Dagger), 1);
  // A guide dictionary without a valid guide changes nothing and raises nothing.
  guides->ParseServerBuildGuideInfo({{"guide_id", "None"}, {"talent_id_collection", {"TapDmg"}}});
  EXPECT_EQ(synced, 1);
  // The sync's list replaces the sets whole; one without "build_guide" empties them.
  guides->SyncToServer(
      {{"build_guide",
        {{{"guide_id", "GoldGun"}, {"talent_id_collection", {"TapDmg"}}}, "not a guide"}}});
  // Dagger's pair goes because the new list does not name that guide, and the plain string in the
  // list is passed over.
  EXPECT_FALSE(guides->HasCollectedTalentReward(G::Dagger, T::TapDmg));
  EXPECT_TRUE(guides->HasCollectedTalentReward(G::GoldGun, T::TapDmg));
  guides->SyncToServer(platform::Json::object());
  EXPECT_FALSE(guides->HasCollectedTalentReward(G::GoldGun, T::TapDmg));
}

// Checks that the event depends on the talent being in a guide; the document here is cut down to a
// single talent for that.
TEST_F(BuildGuideModelTest, ATalentChangeInAGuideNotifies) {
  int notified = 0;
  // The model subscribes when it wakes, so a fresh one is made after the tree.
  platform::GameObject::DestroyImmediate(guides->gameObject());
  guides = platform::GameObject::Create("BuildGuideModel")->AddComponent<BuildGuideModel>();
  guides->ParseInfoDocs(InfoDocs::ParseInfoDoc(
      "BuildGuideInfo", "GuideID,TalentIDCollection\nDagger,\"UltraDagger\"\n"));
  platform::Connection c = guides->NotificationUpdated.Connect([&] { ++notified; });
  Apply({{T::UltraDagger, 1}});
  model->MainSkillTreeBuild().ApplyBonus(T::UltraDagger, false);
  model->MainSkillTreeBuild().ApplyBonus(T::TapDmg, false);
  // The total covers all three steps above. TapDmg is in no guide of this document, so its change
  // must add nothing.
  EXPECT_EQ(notified, 1);
}

// A round trip through the save, covering talents and artifacts.
TEST_F(BuildGuideModelTest, TheSaveKeepsTheCollectedPairs) {
  guides->ParseServerBuildGuideInfo({{"guide_id", "GoldGun"},
                                     {"talent_id_collection", {"Transmutation"}},
                                     {"artifact_id_collection", {"Artifact1"}}});
  SaveDict<ISavableGlobal> save;
  guides->SaveToSaveDict(save);
  // Empties the sets first, so the pairs found afterwards can only have come from the save.
  guides->SyncToServer(platform::Json::object());
  guides->LoadFromSaveDict(save);
  EXPECT_TRUE(guides->HasCollectedTalentReward(G::GoldGun, T::Transmutation));
  EXPECT_TRUE(guides->HasCollectedArtifactReward(G::GoldGun, ArtifactID::Artifact1));
  // The guide half of the pair has to survive too: GoldGun's talent must not turn up under Dagger.
  EXPECT_FALSE(guides->HasCollectedTalentReward(G::Dagger, T::Transmutation));
}

}  // namespace
