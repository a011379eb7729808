// The look selector: picks count only with the slot's switch on, closing sends only what changed,
// and the model takes the looks from the server's answer alone.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "equipment/EquipmentTestFixture.h"
#include "equipment/ui/EquipmentLookSelectorPanel.h"
#include "equipment/ui/EquipmentSalvagePanel.h"
#include "equipment/ui/ProfileEquipmentLooks.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using equipment_test::Json;

class EquipmentLookSelectorTest : public equipment_test::EquipmentFixture {
 protected:
  void SetUp() override {
    EquipmentFixture::SetUp();
    PanelModel::allPanels().clear();
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
  }
  void TearDown() override {
    for (const auto& p : PanelModel::allPanels()) {
      if (PanelScript* panel = p.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels->gameObject());
    EquipmentFixture::TearDown();
  }
  EquipmentLookItem* Item(EquipmentLookSelectorPanel* panel, EquipmentID look) {
    for (const auto& handle : panel->looksItemsList) {
      EquipmentLookItem* item = handle.Get();
      if (item && item->gameObject()->activeSelf() && item->lookID == look) return item;
    }
    return nullptr;
  }
  // A press as a finger makes it, once the panels just opened have grown to their size.
  void Press(platform::Button* button) {
    engine_.RunFor(0.5);
    EXPECT_PRESS(engine_, button);
  }
  PanelModel* panels = nullptr;
  testing_support::TouchScreen screen_{engine_};
};

// The selector's help button opens the help, each of its six lines filled.
TEST_F(EquipmentLookSelectorTest, TheHelpButtonOpensTheHelpWithItsTexts) {
  EquipmentLookSelectorPanel* panel =
      PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Weapon);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->infoButton.Get(), nullptr);
  Press(panel->infoButton.Get());
  EquipmentLookSelectorInfoPanel* help = nullptr;
  for (const auto& p : PanelModel::allPanels()) {
    if (auto* h = dynamic_cast<EquipmentLookSelectorInfoPanel*>(p.Get())) help = h;
  }
  ASSERT_NE(help, nullptr);
  std::set<std::string> texts;
  for (RichTextLabel* text : {help->transmorphTitle.Get(), help->transmorphDescription.Get(),
                              help->onOffTitle.Get(), help->onOffDescription.Get(),
                              help->equippedItemTitle.Get(), help->equippedItemDescription.Get()}) {
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->GetText().empty());
    texts.insert(text->GetText());
  }
  EXPECT_EQ(texts.size(), 6u) << "each line its own text";
}

TEST_F(EquipmentLookSelectorTest, APickWithTheSwitchOnIsSentOnCloseAndTakenFromTheAnswer) {
  model->AddToLookList(EquipmentID::Hat_Cap);
  model->AddToLookList(EquipmentID::Weapon_Basic);
  EquipmentLookSelectorPanel* panel =
      PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Hat);
  ASSERT_NE(panel, nullptr);
  // The bare look first, then the slot's owned looks only.
  EXPECT_EQ(EquipmentLookSelectorPanel::GetAllLooksIn(EquipmentCategory::Hat),
            (std::vector<EquipmentID>{EquipmentID::HatDefault, EquipmentID::Hat_Cap}));
  EquipmentLookItem* cap = Item(panel, EquipmentID::Hat_Cap);
  ASSERT_NE(cap, nullptr);
  EXPECT_EQ(Item(panel, EquipmentID::Weapon_Basic), nullptr);
  Press(cap->button.Get());
  EXPECT_EQ(panel->GetLookSelected(EquipmentCategory::Hat), EquipmentID::HatDefault)
      << "the switch is off";
  // On and off again before closing: nothing to send for the slot.
  Press(panel->onButton.Get());
  Press(panel->offButton.Get());
  EXPECT_TRUE(panel->ChangedLooks().empty());
  Press(panel->onButton.Get());
  Press(cap->button.Get());
  EXPECT_EQ(panel->GetLookSelected(EquipmentCategory::Hat), EquipmentID::Hat_Cap);
  const Json capOn = Json::parse(R"({"Hat":{"id":"Hat_Cap","activated":true}})");
  EXPECT_EQ(panel->ChangedLooks(), capOn);
  transport->requests.clear();
  panel->PerformClose();
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(LastUrl().find("/player/update_looks"), std::string::npos);
  EXPECT_EQ(LastBody()["player_looks"], capOn);
  EXPECT_FALSE(model->IsTransmorphEnabled(EquipmentCategory::Hat)) << "not before the answer";
  transport->AnswerAll({200, "OK", Json{{"equipment_looks", capOn}}.dump()});
  EXPECT_TRUE(model->IsTransmorphEnabled(EquipmentCategory::Hat));
  EXPECT_EQ(model->GetLook(EquipmentCategory::Hat), EquipmentID::Hat_Cap);
  // Opened again and closed untouched: nothing to send.
  EquipmentLookSelectorPanel* again =
      PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Hat);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->ChangedLooks().empty());
  // Switched off: the chosen look goes with the switch, kept for turning it on again; a
  // refusal leaves the model as it was.
  Press(again->offButton.Get());
  EXPECT_EQ(again->ChangedLooks(),
            Json::parse(R"({"Hat":{"id":"Hat_Cap","activated":false}})"));
  transport->requests.clear();
  again->PerformClose();
  ASSERT_EQ(transport->requests.size(), 1u);
  transport->AnswerAll({500, "Error", "{}"});
  EXPECT_TRUE(model->IsTransmorphEnabled(EquipmentCategory::Hat));
}

// The tabs show each slot's look: the worn item's, the slot's empty icon when nothing is worn,
// and the look picked here once its switch is on.
TEST_F(EquipmentLookSelectorTest, TheTabsShowEachSlotsLookAndFollowThePicks) {
  model->Equip(Own("Weapon_Bat", 7, 10));
  model->AddToLookList(EquipmentID::Hat_Cap);
  EquipmentLookSelectorPanel* panel =
      PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Hat);
  ASSERT_NE(panel, nullptr);
  ProfileEquipmentLooks* strip = panel->tabLooks.Get();
  ASSERT_NE(strip, nullptr);
  auto icon = [&](EquipmentCategory c) { return strip->equipmentLooksMap.at(c)->spriteName(); };
  EXPECT_EQ(icon(EquipmentCategory::Weapon), "Weapon_Bat");
  EXPECT_EQ(icon(EquipmentCategory::Hat), "Hat_None");
  EXPECT_EQ(icon(EquipmentCategory::Slash), "Slash_None");
  Press(panel->onButton.Get());
  Press(Item(panel, EquipmentID::Hat_Cap)->button.Get());
  EXPECT_EQ(icon(EquipmentCategory::Hat), "Hat_Cap");
  Press(panel->offButton.Get());
  EXPECT_EQ(icon(EquipmentCategory::Hat), "Hat_None");
}

TEST_F(EquipmentLookSelectorTest, OnlyAWornItemsPanelOffersItsSlotsLooks) {
  EquipmentInfo* worn = Own("Hat_Cap", 1, 10);
  EquipmentInfo* spare = Own("Weapon_Basic", 2, 10);
  model->Equip(worn);
  const struct {
    EquipmentInfo* item;
    bool offered;
  } cases[] = {{worn, true}, {spare, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offered);
    EquipmentSalvagePanel* panel = PanelFactory::CreateEquipmentSalvagePanel(c.item);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->morphButton.Get(), nullptr);
    EXPECT_EQ(panel->morphButton.Get()->gameObject()->activeSelf(), c.offered);
    if (!c.offered) continue;
    Press(panel->morphButton.Get());
    auto* selector =
        dynamic_cast<EquipmentLookSelectorPanel*>(PanelModel::allPanels().back().Get());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->currentSelectedCategory, EquipmentCategory::Hat);
  }
}

}  // namespace
