// Crafting on the client: the price by the looks held, the gate, the request's body and every
// kind of reply: granted, refused for a known or an unknown reason, not sent.
#include <gtest/gtest.h>

#include "equipment/EquipmentTestFixture.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "platform/ui/RichText.h"
#include "equipment/ui/CraftableEquipmentSet.h"
#include "equipment/ui/CraftingOverviewPanelScript.h"
#include "equipment/ui/EquipmentSetCraftButton.h"
#include "equipment/ui/EquipmentSetInfoPanels.h"
#include "equipment/ui/EquipmentSetPanelScript.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "testing/ScreenPress.h"
#include "ui/AlertPanelScript.h"
#include "ui/PanelModel.h"

namespace {

using equipment_test::ItemDict;
using equipment_test::Json;

// Lets a test open panels, move the stage and overwrite server variables without touching the next
// test. The private members copy the four server variables while the fixture is being constructed,
// which comes before SetUp and the test body, and TearDown writes them back. A test that changes
// another static variable needs a copy and a restore here too.
class EquipmentCraftingTest : public equipment_test::EquipmentFixture {
 protected:
  void SetUp() override {
    EquipmentFixture::SetUp();
    // The panel list is static, so entries left by an earlier test would otherwise be what
    // LastPanel and the back() lookups find.
    PanelModel::allPanels().clear();
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    maxStage = 300;  // past Viking's 260
  }
  void TearDown() override {
    // Get() gives null for a panel that is already destroyed, and such entries are skipped. The
    // open panels go first, then the list, then the PanelModel object, and the base fixture is
    // torn down last, the reverse of SetUp.
    for (const auto& p : PanelModel::allPanels()) {
      if (PanelScript* panel = p.Get()) platform::GameObject::DestroyImmediate(panel->gameObject());
    }
    PanelModel::allPanels().clear();
    platform::GameObject::DestroyImmediate(panels->gameObject());
    ServerVarsModel::craftingPowerForUniqueCrafting = uniquePower_;
    ServerVarsModel::unlockStageCraftingPower = unlockStage_;
    ServerVarsModel::maxEquipmentSlots = slots_;
    ServerVarsModel::selectiveCraftingEnabled = selective_;
    EquipmentFixture::TearDown();
  }
  // The first n pieces of the set, found once.
  void HoldLooks(EquipmentSet set, int n) {
    // n must not exceed the number of pieces in the set, since the index is not checked. The
    // ASSERT leaves only this helper, not the test that called it.
    const auto* pieces = model->GetEquipmentsFromSet(set);
    ASSERT_NE(pieces, nullptr);
    for (int i = 0; i < n; ++i) model->AddToLookList((*pieces)[static_cast<size_t>(i)]->EquipmentId);
  }
  // Writes the server's two running totals, not a balance. The balance is received minus spent, so
  // (1000, 30) leaves 970, and the spent total also drives the crafting power.
  void Shards(int received, int spent) {
    player->currencies().shardsReceivedServer = received;
    player->currencies().shardsSpentServer = spent;
  }
  const EquipmentSetInfo& Viking() { return *model->GetEquipmentSetInfo(EquipmentSet::Viking); }
  // Title and text of the newest panel; empty when none opened.
  std::string LastPanel() const {
    // Both "no panel was ever opened" and "the newest one is already destroyed" come back as an
    // empty string.
    if (PanelModel::allPanels().empty()) return "";
    const PanelScript* panel = PanelModel::allPanels().back().Get();
    return panel ? panel->titleString + "|" + panel->descString : "";
  }
  // Sends the body with status 200. Refusals come this way too: the request itself succeeds and
  // error_type in the body tells the client that the craft was turned down.
  void Answer(Json body) {
    transport->AnswerAll({200, "OK", body.dump()});
  }

  PanelModel* panels = nullptr;

 private:
  int uniquePower_ = ServerVarsModel::craftingPowerForUniqueCrafting;
  int unlockStage_ = ServerVarsModel::unlockStageCraftingPower;
  int slots_ = ServerVarsModel::maxEquipmentSlots;
  bool selective_ = ServerVarsModel::selectiveCraftingEnabled;
};

// The index into expected is the number of looks held. With none held the first price, 150,
// applies; with four held the fifth, 30. With all five there is no sixth price, so the cost goes
// back to 150.
TEST_F(EquipmentCraftingTest, ThePriceFollowsTheLooksHeldAndACompleteSetCostsTheFirst) {
  // Viking: 150, 120, 90, 60, 30.
  const int expected[] = {150, 120, 90, 60, 30, 150};
  for (int held = 0; held <= 5; ++held) {
    SCOPED_TRACE(held);
    // Drops the looks of the round before, so that the count held is exactly the loop's number.
    model->ClearAll();
    HoldLooks(EquipmentSet::Viking, held);
    EXPECT_EQ(Viking().GetCurrentCraftCost(), expected[held]);
  }
}

// Three looks held means the fourth price, 60. The id None stands for "any piece" and must leave
// the equipment_id key out of the body altogether, while a named piece is sent by its enum name.
TEST_F(EquipmentCraftingTest, TheRequestCarriesThePriceAndNamesAPieceOnlyWhenAsked) {
  HoldLooks(EquipmentSet::Viking, 3);
  Shards(1000, 0);
  model->CraftEquipment(EquipmentSet::Viking, EquipmentID::None);
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(LastUrl().find("/equipment/craft"), std::string::npos);
  Json body = LastBody();
  EXPECT_EQ(body["shard_cost"], 60);  // CraftCost4
  EXPECT_EQ(body["equipment_set"], "Viking");
  EXPECT_FALSE(body.contains("equipment_id"));
  // The first craft gets its reply before the second is sent, so the two are never under way
  // together.
  transport->AnswerAll();
  model->CraftEquipment(EquipmentSet::Viking, EquipmentID::Hat_Viking);
  EXPECT_EQ(LastBody()["equipment_id"], "Hat_Viking");
}

// The failing cases sit just under a limit or lack one condition. Stage 259 is one below Viking's
// 260, and 149 shards are one below the first price of 150.
TEST_F(EquipmentCraftingTest, TheGateTakesStageShardsAndForAUniqueSetPowerAndItsPiece) {
  ServerVarsModel::craftingPowerForUniqueCrafting = 2;
  // Spending this many shards raises the crafting power enough to meet the 2 set above. Cases that
  // spend it also receive it on top of 5000, so the balance stays 5000 and the power alone
  // separates the last two cases.
  const int step = player->currencies().GetModifiedCraftingPowerDelta();
  struct Case {
    const char* why;
    EquipmentSet set;
    int stage, received, spent, held;
    bool can;
  } cases[] = {
      {"all met", EquipmentSet::Viking, 300, 150, 0, 0, true},
      {"below the stage", EquipmentSet::Viking, 259, 150, 0, 0, false},
      {"too few shards", EquipmentSet::Viking, 300, 149, 0, 0, false},
      {"a unique piece not found", EquipmentSet::Cyborg, 300, 5000 + step, step, 0, false},
      {"a unique piece found, too little power", EquipmentSet::Cyborg, 300, 5000, 0, 1, false},
      {"a unique piece found and the power", EquipmentSet::Cyborg, 300, 5000 + step, step, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Looks from the case before would change the price and could count as the found unique piece.
    model->ClearAll();
    maxStage = c.stage;
    Shards(c.received, c.spent);
    HoldLooks(c.set, c.held);
    EXPECT_EQ(model->GetEquipmentSetInfo(c.set)->CanCraft(), c.can);
  }
  // Nothing is sent past a closed gate.
  Shards(10, 0);
  // The last case left the stage at 300 and held no Viking look, so the price is 150 and the 10
  // shards alone close the gate. CraftEquipment has to check the gate itself, whatever the caller
  // did.
  model->CraftEquipment(EquipmentSet::Viking, EquipmentID::None);
  EXPECT_TRUE(transport->requests.empty());
}

// A refusal must do three things: open a panel with the matching text, replace the local shard
// totals with those in the reply, and leave the backpack and the crafted delegate alone.
TEST_F(EquipmentCraftingTest, ARefusalShowsItsReasonAndTakesTheServersShards) {
  const struct {
    const char* errorType;
    const char* shown;
  } cases[] = {
      {"SHARD_MISMATCH", "OOPS|SHARD_MISMATCH_DESC"},
      {"INVALID_SET", "OOPS|INVALID_SET_DESC"},
      {"INSUFFICIENT_SHARDS", "OOPS|INSUFFICIENT_SHARDS_DESC"},
      {"STAGE_REQUIREMENT_NOT_MET", "OOPS|STAGE_REQUIREMENT_NOT_MET_DESC"},
      {"LOW_CRAFTING_LEVEL_FOR_UNIQUE", "OOPS|LOW_CRAFTING_LEVEL_FOR_UNIQUE_DESC"},
      // A reason this client does not know is still shown as an error.
      {"SOMETHING_NEW", "ERROR|"},
  };
  int crafted = 0;
  auto counted = model->EquipmentCraftedDelegate.Connect(
      [&](EquipmentSet, EquipmentID) { ++crafted; });
  // Grows by one per round so that totals kept from an earlier round would fail the check. The
  // first round expects 501 - 100 = 401, the second 402.
  int received = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errorType);
    // The previous reply overwrote the totals, so they are set again to make the 150 shard craft
    // affordable.
    Shards(1000, 0);
    model->CraftEquipment(EquipmentSet::Viking, EquipmentID::None);
    received += 1;
    Answer({{"error_type", c.errorType},
            {"equipment_shards_received", received},
            {"equipment_shards_spent", 100}});
    // For an unknown reason the title alone is fixed. rfind with position 0 matches at the very
    // start of the string, so it works as a prefix test, and the text after the bar is left open.
    if (std::string(c.errorType) == "SOMETHING_NEW") {
      EXPECT_EQ(LastPanel().rfind("ERROR|", 0), 0u) << LastPanel();
    } else {
      EXPECT_EQ(LastPanel(), c.shown);
    }
    EXPECT_EQ(player->currencies().shards(), received - 100);
    EXPECT_EQ(model->GetBackpackCount(), 0);
  }
  EXPECT_EQ(crafted, 0);
}

// Calls CraftReply directly with a failed response, so no request is sent. The reply carries no
// shard totals, and the balance must stay at 1000.
TEST_F(EquipmentCraftingTest, AFailedRequestShowsTheServersTextAsWrittenAndChangesNothing) {
  Shards(1000, 0);
  ServerResponse failed;
  failed.IsSuccess = false;
  failed.ErrorCode = "500";
  failed.ErrorMessage = "<color=red>down</color>";
  model->CraftReply(failed, EquipmentSet::Viking, EquipmentID::None, 150, false);
  const PanelScript* panel = PanelModel::allPanels().back().Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->titleString, "ERROR");
  EXPECT_EQ(panel->descString, platform::RichText::Escape("500\n<color=red>down</color>"));
  // Guards the check above: if Escape returned its input unchanged, that check would pass even
  // with the markup still active in the panel.
  EXPECT_NE(panel->descString, "500\n<color=red>down</color>");
  // With no message from the server, the panel must still open under the same title.
  failed.ErrorMessage.clear();
  model->CraftReply(failed, EquipmentSet::Viking, EquipmentID::None, 150, false);
  EXPECT_EQ(PanelModel::allPanels().back().Get()->titleString, "ERROR");
  EXPECT_EQ(player->currencies().shards(), 1000);
}

// Follows a granted craft to its end: the reward enters the backpack, its look completes the set,
// the set's bonus is posted and listeners hear of the craft once.
TEST_F(EquipmentCraftingTest, ACraftThatCompletesASetPostsItsBonusesAndIsAnnouncedOnce) {
  HoldLooks(EquipmentSet::Viking, 4);
  Shards(1000, 0);
  std::vector<std::pair<EquipmentSet, EquipmentID>> crafted;
  auto counted = model->EquipmentCraftedDelegate.Connect(
      [&](EquipmentSet set, EquipmentID id) { crafted.emplace_back(set, id); });
  model->CraftEquipment(EquipmentSet::Viking, EquipmentID::None);
  const auto* pieces = model->GetEquipmentsFromSet(EquipmentSet::Viking);
  // HoldLooks took the pieces at 0 to 3, so the one at 4 is the missing look, and granting it
  // completes the set.
  const char* last = EnumName((*pieces)[4]->EquipmentId).data();
  Answer({{"rewards", Json::array({{{"item_type", "equipment"}, {"data", ItemDict(last, 77, 30)}}})},
          {"equipment_shards_received", 1000},
          {"equipment_shards_spent", 30}});
  ASSERT_NE(model->GetBackpackInfoFromUniqueID(77), nullptr);
  EXPECT_TRUE(model->IsSetComplete(EquipmentSet::Viking));
  EXPECT_TRUE(bonuses->HasBonus("EquipmentSet.Viking.0", BonusType::AllDamage));
  ASSERT_EQ(crafted.size(), 1u);
  EXPECT_EQ(crafted[0].first, EquipmentSet::Viking);
  // Listeners get the id that was asked for, not the piece granted. The request named no piece, so
  // None arrives although the reply held a real item.
  EXPECT_EQ(crafted[0].second, EquipmentID::None);
  // The four looks held made the price 30, and the reply's totals give 1000 - 30 = 970.
  EXPECT_EQ(player->currencies().shards(), 970);
}

// The limit is inclusive: with 500 required, stage 499 is still closed and stage 500 is open.
TEST_F(EquipmentCraftingTest, CraftingOpensAtItsStage) {
  ServerVarsModel::unlockStageCraftingPower = 500;
  maxStage = 499;
  EXPECT_FALSE(model->IsEquipmentSetCraftingFeatureUnlocked());
  maxStage = 500;
  EXPECT_TRUE(model->IsEquipmentSetCraftingFeatureUnlocked());
}

TEST_F(EquipmentCraftingTest, ThePieceRowShowsTheOwnedLooksAndNamesATappedPiece) {
  testing_support::TouchScreen screen(engine_);
  platform::GameObject* root = platform::GameObject::Create("Screen");
  CraftableEquipmentSetUIScript* row = CraftableEquipmentSetUIScript::Build(root, {0, 0, 0});
  HoldLooks(EquipmentSet::Viking, 2);
  row->Initialize(EquipmentSet::Viking);
  EXPECT_EQ(row->CraftCost, 90);  // CraftCost3
  // A set has five slots, 0 to 4, and an index past them gives null instead of failing.
  EXPECT_EQ(row->GetEquipmentSlot(5), nullptr);
  // owned counts the slots whose look is held; locked keeps the first slot without one, and -1
  // means none was found.
  int owned = 0, locked = -1;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EquipmentSetPieceSlot* slot = row->GetEquipmentSlot(i);
    ASSERT_NE(slot, nullptr);
    const bool has = model->OwnedLookID(slot->equipmentID);
    owned += has ? 1 : 0;
    if (!has && locked < 0) locked = i;
    // The slot order is the category order: slot i holds the piece whose category has the number
    // i.
    EXPECT_EQ(static_cast<int>(model->GetEquipmentInfo(slot->equipmentID)->Category), i);
    EXPECT_FLOAT_EQ(slot->equipmentIcon.Get()->color.a, has ? 1.0f : slot->lockedIconAlpha);
    EXPECT_EQ(slot->equipmentLockIcon.Get()->gameObject()->activeSelf(), !has);
  }
  EXPECT_EQ(owned, 2);
  const EquipmentMetaData* tapped = nullptr;
  auto heard = row->onEquipmentIconClickedDelegate.Connect(
      [&](const EquipmentSetInfo*, const EquipmentMetaData* piece) { tapped = piece; });
  // Stops the test before -1 could be used as a slot index.
  ASSERT_GE(locked, 0);
  EquipmentSetPieceSlot* slot = row->GetEquipmentSlot(locked);
  EXPECT_PRESS(engine_, slot->equipmentSlotButton.Get());
  ASSERT_NE(tapped, nullptr);
  EXPECT_EQ(tapped->EquipmentId, slot->equipmentID);
  // A craft of the set redraws the slots from the looks held then.
  model->AddToLookList(slot->equipmentID);
  // Adding a look does not redraw the row by itself, so the lock is still shown here. It goes once
  // the crafted delegate fires, which means the look must be added before the delegate is invoked.
  EXPECT_TRUE(slot->equipmentLockIcon.Get()->gameObject()->activeSelf());
  model->EquipmentCraftedDelegate.Invoke(EquipmentSet::Viking, slot->equipmentID);
  EXPECT_FALSE(slot->equipmentLockIcon.Get()->gameObject()->activeSelf());
  platform::GameObject::DestroyImmediate(root);
}

TEST_F(EquipmentCraftingTest, TheHelpPanelsBarShowsTheShareOfTheStepSpent) {
  // The step begins at next - step, and the share is the part of it already spent. For 750, 500
  // and 1000 it begins at 500, so 250 / 500 = 0.5. A step of 0 gives 0 instead of a division by
  // zero, and 100, 500, 50 would give 550 / 500 = 1.1, which is held at 1.
  const struct {
    int spent, step, next;
    float share;
  } cases[] = {{0, 500, 500, 0}, {750, 500, 1000, 0.5f}, {999, 500, 1000, 0.998f},
               {10, 0, 0, 0}, {100, 500, 50, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spent);
    EXPECT_NEAR(CraftingOverviewPanelScript::FillShare(c.spent, c.step, c.next), c.share, 1e-6);
  }
  // The totals must be in place before the panels are created, because the bars are checked
  // straight after creation with no refresh between.
  Shards(2000, 750);
  const int step = player->currencies().GetModifiedCraftingPowerDelta();
  const int next = player->currencies().GetNextCraftingPowerRequirement();
  CraftingOverviewPanelScript* panel = PanelFactory::CreateCraftingOverviewPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->craftingPowerFillBar.Get(), nullptr);
  // As drawn: the bar is a sliced sprite, which its size leaves as it is.
  EXPECT_NEAR(panel->craftingPowerFillBar.Get()->LocalSize().x,
              CraftingOverviewPanelScript::kBarWidth *
                  CraftingOverviewPanelScript::FillShare(750, step, next),
              1e-5);
  EXPECT_EQ(panel->titleString, "CRAFTING_OVERVIEW_TITLE");
  // The set screen's bar of the same share.
  EquipmentSetPanelScript* sets = PanelFactory::CreateEquipmentSetPanel();
  ASSERT_NE(sets, nullptr);
  ASSERT_NE(sets->craftPowerFillBar.Get(), nullptr);
  EXPECT_NEAR(sets->craftPowerFillBar.Get()->LocalSize().x,
              EquipmentSetPanelScript::kBarWidth *
                  CraftingOverviewPanelScript::FillShare(750, step, next),
              1e-5);
}

TEST_F(EquipmentCraftingTest, TheCraftButtonAsksAndCraftsWhatTheSetAllows) {
  testing_support::TouchScreen screen(engine_);
  // Runs the engine for half a second before the press, which lets a panel opened by the press
  // before finish appearing.
  const auto press = [&](const platform::Button* widget) {
    engine_.RunFor(0.5);  // past the opening, as a player waits
    EXPECT_PRESS(engine_, widget);
  };
  Shards(1000, 0);
  platform::GameObject* root = platform::GameObject::Create("Screen");
  EquipmentSetCraftButton* button = EquipmentSetCraftButton::Build(root, {0, 0, 0});
  const auto* pieces = model->GetEquipmentsFromSet(EquipmentSet::Viking);
  // Looked up by category, so the test does not depend on where the hat stands in the set's list.
  EquipmentID hat = EquipmentID::None;
  for (const EquipmentMetaData* p : *pieces) {
    if (p->Category == EquipmentCategory::Hat) hat = p->EquipmentId;
  }
  struct Case {
    const char* why;
    int held, slots;
    bool selective;
    const char* title;  // of the panel the tap opens
    Json requested;     // "equipment_id" of the craft its yes sends; null for none
    // Just one case needs this: the set is complete and selective crafting is on. An incomplete
    // set crafts without naming a piece even when selective crafting is on.
    bool choose;        // the tap opens the choice of the piece first
  } cases[] = {
      {"a full backpack", 0, 0, true, "CRAFT_BACKPACK_FULL_TITLE", nullptr, false},
      {"a set not complete", 2, 100, true, "CRAFT_EQUIPMENT_TITLE", "none", false},
      {"complete, selective", 5, 100, true, "CRAFT_EQUIPMENT_TITLE", std::string(EnumName(hat)),
       true},
      {"complete, not selective", 5, 100, false, "CRAFT_EQUIPMENT_TITLE", "none", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    model->ClearAll();
    HoldLooks(EquipmentSet::Viking, c.held);
    ServerVarsModel::maxEquipmentSlots = c.slots;
    ServerVarsModel::selectiveCraftingEnabled = c.selective;
    button->Init(EquipmentSet::Viking);
    // The button stays tappable even with a full backpack, because the tap is what opens the panel
    // that explains it.
    EXPECT_TRUE(button->craftButton.Get()->interactable);
    // Set in all cases, also where no piece may be named, so those cases show that a previewed
    // category does not leak into the request.
    button->CategorySelected = static_cast<int>(EquipmentCategory::Hat);
    // Makes the count of requests below belong to this case alone.
    transport->requests.clear();
    press(button->craftButton.Get());
    CraftingSelectionPanelScript* choice = nullptr;
    if (c.choose) {
      // The choice opens on the category previewed last.
      choice = dynamic_cast<CraftingSelectionPanelScript*>(PanelModel::allPanels().back().Get());
      ASSERT_NE(choice, nullptr);
      ASSERT_NE(choice->SelectedPiece(), nullptr);
      EXPECT_EQ(choice->SelectedPiece()->EquipmentId, hat);
      EXPECT_TRUE(transport->requests.empty());
      press(choice->craftButton.Get());
    }
    // The newest panel is now the question or the backpack notice. In the selective case it opened
    // on top of the choice, after the choice's own craft button was pressed.
    PanelScript* asked = PanelModel::allPanels().back().Get();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->titleString, c.title);
    press(asked->yesButton.Get());
    // The full backpack case: pressing yes on its notice must send nothing.
    if (c.requested.is_null()) {
      EXPECT_TRUE(transport->requests.empty());
      continue;
    }
    ASSERT_EQ(transport->requests.size(), 1u);
    const Json body = LastBody();
    if (c.requested == "none") {
      EXPECT_FALSE(body.contains("equipment_id"));
    } else {
      EXPECT_EQ(body["equipment_id"], c.requested);
    }
    transport->AnswerAll();
    if (choice) press(choice->smallCloseButton.Get());  // the choice stays open after a craft
  }
  // Too few shards: grey and not tappable.
  Shards(0, 0);
  // Shards writes the totals straight into the player's fields, so the button is told to look at
  // them again. All five Viking looks are held, which puts the price at 150 against a balance of
  // 0.
  button->UpdateButton();
  EXPECT_FALSE(button->craftButton.Get()->interactable);
  // A unique set whose piece was never found shows no button.
  button->Init(EquipmentSet::Cyborg);
  // The loop added Viking looks only, after clearing the rest, so no Cyborg look is held at this
  // point.
  EXPECT_FALSE(button->gameObject()->activeSelf());
  platform::GameObject::DestroyImmediate(root);
}

}  // namespace
