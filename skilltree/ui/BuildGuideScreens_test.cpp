// A guide section's cells, as the section makes them inside an open panel.
#include <gtest/gtest.h>

#include <functional>

#include "data/InfoDocs.h"
#include "foundation/ZVConst.h"
#include "platform/core/SceneManager.h"
#include "skilltree/BuildGuideModel.h"
#include "skilltree/SkillTreeTestFixture.h"
#include "skilltree/ui/BuildGuideScreens.h"

namespace {

using GuideCellsTest = skilltree_test::SkillTreeFixture;

// The marks of a cell (new, collected, corner) are objects of their own; each is drawn by the
// camera of the panel's layer, or it shows a HUD's height away over the battlefield.
TEST_F(GuideCellsTest, EveryPartOfACellIsOnThePanelsLayer) {
  auto* guides = platform::GameObject::Create("BuildGuideModel")->AddComponent<BuildGuideModel>();
  guides->ParseInfoDocs(InfoDocs::ParseInfoDoc(
      "BuildGuideInfo",
      "GuideID,EquipmentCollection,EquipmentCollectionReward,TalentIDCollection,"
      "TalentIDCollectionReward,ArtifactIDCollection,ArtifactIDCollectionReward\n"
      "Dagger,,,\"UltraDagger,TapDmg\",Diamonds:10,\"Artifact1,Artifact2\",Diamonds:15\n"));
  Apply({{TalentID::TapDmg, 1}});
  using Type = BuildGuideSectionScript::BuildGuideSectionType;
  for (const Type type : {Type::Talent, Type::Artifact}) {
    SCOPED_TRACE(static_cast<int>(type));
    platform::GameObject* go = platform::GameObject::Create("Section");
    go->SetLayer(ZVConst::LAYER_HUD);
    BuildGuideSectionScript* section = nullptr;
    {
      platform::DeferAwakeScope defer;
      section = go->AddComponent<BuildGuideSectionScript>();
      section->buildGuideSection = type;
      platform::GameObject* cells = platform::GameObject::Create("Cells", go);
      cells->SetLayer(ZVConst::LAYER_HUD);
      section->collectionContentHolder = cells;
    }
    section->Init(BuildGuideType::Dagger);
    ASSERT_EQ(section->collectionContentHolder->transform()->children().size(), 2u);
    int parts = 0;
    std::function<void(platform::Transform*)> visit = [&](platform::Transform* t) {
      for (platform::Transform* child : t->children()) {
        ++parts;
        EXPECT_EQ(child->gameObject()->layer(), ZVConst::LAYER_HUD) << child->gameObject()->name();
        visit(child);
      }
    };
    visit(section->collectionContentHolder->transform());
    EXPECT_GT(parts, 4) << "the cells and their marks";
    platform::GameObject::DestroyImmediate(go);
  }
  platform::GameObject::DestroyImmediate(guides->gameObject());
}

}  // namespace
