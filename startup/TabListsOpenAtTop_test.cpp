// The equipment and pet tabs of the loaded play scene open at the top of their lists: the slot
// buttons and the egg area first, whatever the list holds below them.
#include <gtest/gtest.h>

#include <string>

#include "equipment/EquipmentModel.h"
#include "pets/PetModel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/StartupTestSupport.h"
#include "ui/MenuBar.h"
#include "ui/ScreenBlocker.h"

namespace {

class TabListsOpenAtTopTest : public startup_test::StartupTest {
 protected:
  // Base class members are built before this one, so engine already exists when the initializer
  // uses it, and this member is destroyed before the base.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  startup_test::LaidOutAsDrawn laidOut_;
  void SetUp() override {
    StartupTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the body can count on the
    // scenes being loaded.
    ASSERT_TRUE(LoadRealScenes());
    ScreenBlocker::Reset();
  }
};

// Enough items and pets that each list is taller than its view.
void FillLists() {
  if (EquipmentModel* model = EquipmentModel::instance()) {
    const char* weapons[] = {"Weapon_Bat", "Weapon_Basic", "Weapon_Bat", "Weapon_Basic",
                             "Weapon_Bat", "Weapon_Basic", "Weapon_Bat", "Weapon_Basic"};
    // The ids repeat, so each item gets its own slot number, 700 to 707 for the eight weapons.
    long long slot = 700;
    for (const char* id : weapons) {
      platform::Json dict = {{"equipment_id", id}, {"slot", slot++}, {"level", 10}};
      model->AddRewardedItem(model->ParseEquipmentInfo(dict, true), "Test");
    }
  }
  if (PetModel* pets = PetModel::instance()) {
    for (PetID id : {PetID::Pet2, PetID::Pet3, PetID::Pet4, PetID::Pet5, PetID::Pet6,
                     PetID::Pet7, PetID::Pet8}) {
      pets->AddPetLevels(id, 2);
    }
  }
}

TEST_F(TabListsOpenAtTopTest, TheEquipmentAndPetTabsOpenAtTheTopOfTheirLists) {
  FillLists();
  MenuBar* menu = MenuBar::instance();
  ASSERT_NE(menu, nullptr);
  platform::ScrollView* view = menu->scrollRect.Get();
  ASSERT_NE(view, nullptr);
  // Both tabs are checked through the same scroll view, so the second pass also covers a switch
  // away from a list that is already open.
  for (Tab tab : {Tab::TabPet, Tab::TabEquipment}) {
    SCOPED_TRACE("tab " + std::to_string(static_cast<int>(tab)));
    ASSERT_TRUE(PressMenuTab(tab));
    // The engine has to run after the press before the bounds are measured.
    engine.RunFor(1);
    platform::RectTransform* content = menu->GetTabContent(tab);
    ASSERT_NE(content, nullptr);
    const platform::LayoutRect shown = view->ViewBounds();
    const platform::LayoutRect list = view->ContentBounds();
    // A list that fits inside its view could sit at the top without any scrolling, so the height
    // is checked before the position means anything.
    ASSERT_GT(list.height, shown.height + 0.5f) << "the list is taller than its view";
    EXPECT_NEAR(list.yMax(), shown.yMax(), 0.05f) << "the list's top stands at the view's top";
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 0.01f);
  }
}

}  // namespace
