// The overview table of every artifact and the screens that buy back salvaged and disenchanted
// artifacts, against the built-in documents.
#include <gtest/gtest.h>

#include <set>

#include "artifacts/ui/ArtifactInfoPanel.h"
#include "artifacts/ui/ArtifactScreensTestFixture.h"
#include "artifacts/ui/ArtifactTablePanel.h"
#include "artifacts/ui/SalvagedArtifactPanelScript.h"
#include "data/LocalizationModel.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "player/bonus/BonusModel.h"
#include "player/model/CurrencyAccount.h"
#include "server/ServerLoadState.h"
#include "testing/ScreenPress.h"
#include "ui/AlertPanelScript.h"
#include "ui/ScrollBarScript.h"

namespace {

using namespace artifact_screens_test;
using UI::ArtifactTablePanel;
using UI::ArtifactTableSlot;

// A listed artifact at level 0 is a salvaged one. It still counts as collected, unlike an artifact
// that is absent from the list.
Json Salvaged(const std::string& id) {
  return Entry(id, 0);
}

// The artifact keeps its level and its enchantment level of 1; the date is what marks the
// enchantment as lost. So it is owned and can be bought back at the same time, which a salvaged
// one is not.
Json Disenchanted(const std::string& id, double level) {
  Json entry = Entry(id, level);
  entry["enchantment_level"] = 1;
  entry["disenchantment_date"] = "05/01/2026 12:00:00";
  return entry;
}

class ArtifactTableTest : public ArtifactScreensFixture {
 protected:
  // Searches by artifact and not by index, so the tests do not depend on the order of the model's
  // list. Gives null when no live cell shows the artifact.
  ArtifactTableSlot* SlotOf(ArtifactTablePanel* panel, ArtifactID id) {
    for (const auto& slot : panel->artifactSlots) {
      if (slot.Get() && slot->artifactInfo && slot->artifactInfo->artifactID == id) {
        return slot.Get();
      }
    }
    return nullptr;
  }
};

// Takes one cell through each of three states. Artifact1 at level 7 is drawn in full with its
// number, Artifact2 is faded with the salvaged mark, and Artifact3, absent from the list, is faded
// with neither. The faded flag also predicts the tap: a faded cell must open nothing and play
// nothing.
TEST_F(ArtifactTableTest, CellsShowOwnedLevelsAndFadeWhatIsNotOwnedOrSalvaged) {
  Own(Json::array({Entry("Artifact1", 7), Salvaged("Artifact2")}));
  ArtifactTablePanel* panel = PanelFactory::CreateArtifactTablePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->artifactSlots.size(), model->GetAllArtifactInfos().size());
  struct Case {
    const char* name;
    ArtifactID id;
    bool faded, levelShown, markShown;
  };
  const Case cases[] = {
      {"owned", ArtifactID::Artifact1, false, true, false},
      {"salvaged", ArtifactID::Artifact2, true, false, true},
      {"never found", ArtifactID::Artifact3, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArtifactTableSlot* slot = SlotOf(panel, c.id);
    ASSERT_NE(slot, nullptr);
    EXPECT_FLOAT_EQ(slot->icon->color.a, c.faded ? 0.2f : 1.0f);
    EXPECT_EQ(slot->numberText->gameObject()->activeSelf(), c.levelShown);
    EXPECT_EQ(slot->salvagedObject->activeSelf(), c.markShown);
    // Cleared for each cell, so that the count below belongs to this tap alone.
    sounds.clear();
    slot->OnButtonPressed();
    // Only an owned cell answers a tap: with the sound and the info panel as a preview.
    const auto infos = Open<ArtifactInfoPanel>();
    EXPECT_EQ(infos.size(), c.faded ? 0u : 1u);
    EXPECT_EQ(sounds.size(), c.faded ? 0u : 1u);
    // The preview is destroyed at once, because the next case counts the open info panels from
    // zero.
    for (ArtifactInfoPanel* info : infos) {
      EXPECT_TRUE(info->isPreview);
      platform::GameObject::DestroyImmediate(info->gameObject());
    }
  }
  EXPECT_EQ(SlotOf(panel, ArtifactID::Artifact1)->numberText->GetText(), "7");
  // The count includes the salvaged artifact, over every artifact of the game.
  EXPECT_NE(panel->collectedCountText->GetText().find(
                ":  2 / " + std::to_string(model->GetAllArtifactInfos().size())),
            std::string::npos);
}

TEST_F(ArtifactTableTest, SectionsFollowTheBonusClassesInNameOrderAndSurviveALanguageChange) {
  ArtifactTablePanel* panel = PanelFactory::CreateArtifactTablePanel();
  ASSERT_NE(panel, nullptr);
  BonusModel* bonuses = BonusModel::instance();
  // A set sorts the class names and drops repeats, which is the order the panel's sections must
  // have. A class without artifacts is not in it, so an empty section would fail the comparison.
  std::set<std::string> classes;
  for (ArtifactInfo* info : model->GetAllArtifactInfos()) {
    classes.insert(std::string(EnumName(bonuses->GetBonusClass(info->bonusType))));
  }
  // Run before and after the language change, so both groupings meet the same rules. An ASSERT in
  // here leaves the lambda only; the test itself goes on.
  auto check = [&] {
    std::vector<std::string> keys;
    size_t cells = 0;
    for (const auto& [key, section] : panel->artifactSlotSections) {
      keys.push_back(key);
      cells += section.cells.size();
      const std::string header = section.header->GetText();
      if (key == "Damage") {
        EXPECT_EQ(header, ArtifactTablePanel::GetLocalizedGroupHeader(BonusClass::Damage));
      } else if (key == "Gold") {
        EXPECT_EQ(header, ArtifactTablePanel::GetLocalizedGroupHeader(BonusClass::Gold));
      } else {
        // None and Raid each have their own section under the same "other" header.
        EXPECT_EQ(header, ArtifactTablePanel::GetLocalizedGroupHeader(BonusClass::None));
      }
      for (const auto& cell : section.cells) {
        ASSERT_NE(cell.Get(), nullptr);
        EXPECT_EQ(std::string(EnumName(bonuses->GetBonusClass(cell->artifactInfo->bonusType))),
                  key);
      }
    }
    // The key lists must match exactly, and the cells of all sections must add up to the panel's
    // slots: a cell that was dropped, or filed a second time, would change the sum.
    EXPECT_EQ(keys, std::vector<std::string>(classes.begin(), classes.end()));
    EXPECT_EQ(cells, panel->artifactSlots.size());
  };
  check();
  // Plain pointers from before the change, to show afterwards that the cells were moved and not
  // built again.
  std::vector<ArtifactTableSlot*> before;
  for (const auto& slot : panel->artifactSlots) before.push_back(slot.Get());
  (*LocalizationModel::allLocalizations[0])["ARTIFACT_OVERVIEW_HEADER_GOLD"] = "Coins";
  panel->UpdateLanguage(Language::English);
  // The old sections are destroyed during the regrouping. Stepping the engine before the second
  // check means that a cell lost along with its old section would show up as an empty handle.
  engine_.Step();
  check();
  // The same cells, moved into the new sections.
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(panel->artifactSlots[i].Get(), before[i]);
  // A Gold section exists only if some artifact's bonus falls in that class, so the new header is
  // looked up only then.
  if (panel->artifactSlotSections.count("Gold")) {
    EXPECT_EQ(panel->artifactSlotSections.at("Gold").header->GetText(), "Coins");
  }
}

// The second expectation gives the first its worth: a function that returned one text for every
// class would pass the equality on its own.
TEST_F(ArtifactTableTest, TheOtherHeaderCoversNoneAndRaid) {
  EXPECT_EQ(ArtifactTablePanel::GetLocalizedGroupHeader(BonusClass::None),
            ArtifactTablePanel::GetLocalizedGroupHeader(BonusClass::Raid));
  EXPECT_NE(ArtifactTablePanel::GetLocalizedGroupHeader(BonusClass::Damage),
            ArtifactTablePanel::GetLocalizedGroupHeader(BonusClass::Gold));
}

// Keeps a salvage entry that is built while nothing is owned yet, so each test starts with the
// entry hidden and has to call UpdateListItem after Own to see it change.
class SalvagedScreensTest : public ArtifactScreensFixture {
 protected:
  void SetUp() override {
    ArtifactScreensFixture::SetUp();
    entry_ = platform::GameObject::Create("SalvageEntry")->AddComponent<ArtifactSalvageListItem>();
    entry_->BuildWidgets();
    entry_->UpdateListItem();
  }
  void TearDown() override {
    // The entry goes before the base teardown, which destroys the model and the panel manager.
    platform::GameObject::DestroyImmediate(entry_->gameObject());
    ArtifactScreensFixture::TearDown();
  }
  // Writes the balance directly, then adds zero: the amount stays as written, while the open rows
  // learn of the change and choose their button sprite again.
  void SetRelics(double relics) {
    player->wallet().relicsServer = ZVDouble(relics);
    player->wallet().AddRelics(ZVDouble::Zero, false);
  }
  ArtifactSalvageListItem* entry_ = nullptr;
};

TEST_F(SalvagedScreensTest, TheEntryShowsOnlyWithSomethingToBuyBackAndItsPanelListsIt) {
  EXPECT_FALSE(entry_->gameObject()->activeSelf());
  // Three artifacts but two to buy back: Artifact1 is simply owned at level 3, so it must not get
  // a row.
  Own(Json::array({Entry("Artifact1", 3), Salvaged("Artifact2"), Disenchanted("Artifact3", 6)}));
  entry_->UpdateListItem();
  EXPECT_TRUE(entry_->gameObject()->activeSelf());
  // The event is raised by hand, since reading a list is not the moment of salvaging. It turns on
  // the entry's new icon, and opening the panel through the entry turns it off again.
  model->artifactSalvagedDelegate.Invoke(model->GetArtifactInfo(ArtifactID::Artifact2));
  EXPECT_TRUE(entry_->newIcons[0]->activeSelf());
  sounds.clear();
  entry_->ButtonHandler();
  EXPECT_FALSE(entry_->newIcons[0]->activeSelf());
  EXPECT_EQ(sounds.size(), 1u);
  const auto open = Open<SalvagedArtifactPanelScript>();
  ASSERT_EQ(open.size(), 1u);
  SalvagedArtifactPanelScript* panel = open[0];
  engine_.Step();
  const auto rows = panel->Rows();
  ASSERT_EQ(rows.size(), 2u);
  struct Case {
    const char* name;
    SalvagedArtifactListItemScript* row;
    ArtifactID id;
    const char* button;
    std::string level;
    bool enchanted;
  };
  ArtifactInfo* disenchanted = model->GetArtifactInfo(ArtifactID::Artifact3);
  ArtifactInfo* salvaged = model->GetArtifactInfo(ArtifactID::Artifact2);
  // A balance far above the costs, so the button sprites show each row's mode and not the gray of
  // a player who cannot pay.
  SetRelics(1e9);
  // The salvaged artifact's own level is 0, so its row shows the level it would come back at,
  // which is 1. The disenchanted one never lost its level, so its row shows the 6 it has.
  const Case cases[] = {
      {"salvaged: rediscover at level 1", rows[0], ArtifactID::Artifact2, "buttonTealBig",
       salvaged->GetLevelString(ZVDouble(1)), false},
      {"disenchanted: enchant again at its level", rows[1], ArtifactID::Artifact3,
       "buttonYellowBig", disenchanted->GetLevelString(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.row->artifactInfo->artifactID, c.id);
    ASSERT_TRUE(c.row->icon);
    EXPECT_EQ(c.row->icon->spriteName(), std::string(EnumName(c.id))) << "its picture drawn";
    ASSERT_TRUE(c.row->tierIcon);
    EXPECT_EQ(c.row->tierIcon->spriteName(), c.row->tierIconSprite) << "its badge drawn";
    EXPECT_EQ(c.row->buttonSprite, c.button);
    EXPECT_EQ(c.row->levelText->GetText(), c.level);
    EXPECT_EQ(c.row->enchantedBorderShown, c.enchanted);
    // Checks both directions at once: the enchant sprite must lead the name of an enchanted row
    // and must not lead the name of a plain one.
    EXPECT_EQ(c.row->nameText->GetText().find("<sprite name=enchant>") == 0, c.enchanted);
  }
  // Too poor: every button is gray and a press asks nothing.
  SetRelics(0);
  for (SalvagedArtifactListItemScript* row : rows) {
    EXPECT_EQ(row->buttonSprite, "grayButtonBig");
    row->ButtonPressed();
  }
  EXPECT_TRUE(Open<AlertPanelScript>().empty());
  // Two rows fit in the list, so the bar stays hidden; the test with four rows covers the other
  // side.
  EXPECT_FALSE(panel->scrollBar->activeSelf());
}

// The delegates are invoked directly, so the model's own data does not change and the rows react
// to the events alone. That is why Artifact3 still counts as disenchanted when its unlock event
// arrives, and leaves only on the enchant event.
TEST_F(SalvagedScreensTest, RowsLeaveAsTheyAreBoughtBackAndTheLastShowsTheEmptyOverlay) {
  Own(Json::array({Salvaged("Artifact2"), Disenchanted("Artifact3", 6)}));
  SalvagedArtifactPanelScript* panel = PanelFactory::CreateSalvagedArtifactPanel();
  ASSERT_NE(panel, nullptr);
  engine_.Step();
  ASSERT_EQ(panel->Rows().size(), 2u);
  // A rediscovered artifact that is still disenchanted keeps its row.
  ArtifactInfo* three = model->GetArtifactInfo(ArtifactID::Artifact3);
  model->artifactUnlockedDelegate.Invoke(three, false);
  EXPECT_EQ(panel->Rows().size(), 2u);
  model->artifactEnchantedDelegate.Invoke(three);
  EXPECT_EQ(panel->Rows().size(), 1u);
  EXPECT_FALSE(panel->emptyOverlay->activeSelf());
  // For a salvaged artifact the unlock event is enough. This was the last row, so the overlay
  // comes up with it.
  model->artifactUnlockedDelegate.Invoke(model->GetArtifactInfo(ArtifactID::Artifact2), false);
  EXPECT_TRUE(panel->Rows().empty());
  EXPECT_TRUE(panel->emptyOverlay->activeSelf());
  // Events for artifacts without a row change nothing.
  model->artifactEnchantedDelegate.Invoke(model->GetArtifactInfo(ArtifactID::Artifact9));
  EXPECT_TRUE(panel->emptyOverlay->activeSelf());
}

// The same press leads to two server calls: a salvaged row buys the artifact again, a disenchanted
// one enchants it again.
TEST_F(SalvagedScreensTest, ThePressConfirmsAndBuysBackByTheRowsMode) {
  Own(Json::array({Salvaged("Artifact2"), Disenchanted("Artifact3", 6)}));
  SetRelics(1e9);
  SalvagedArtifactPanelScript* panel = PanelFactory::CreateSalvagedArtifactPanel();
  ASSERT_NE(panel, nullptr);
  engine_.Step();
  struct Case {
    const char* name;
    size_t row;
    const char* path;
  };
  // The row numbers rely on the panel listing salvaged artifacts before disenchanted ones. The
  // first purchase is never answered, so both rows are still there when the second case asks for
  // row 1.
  const Case cases[] = {{"salvaged", 0, "/artifact/purchase"},
                        {"disenchanted", 1, "/artifact/enchant"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport->requests.clear();
    panel->Rows()[c.row]->ButtonPressed();
    const auto alerts = Open<AlertPanelScript>();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->YesButtonHandler();
    ASSERT_FALSE(transport->requests.empty());
    // Looks at the last request only, so anything else sent on the way does not matter.
    EXPECT_NE(transport->requests.back().url.find(c.path), std::string::npos);
    // Whatever alert is still open has to go, because the next case expects exactly one.
    for (AlertPanelScript* alert : Open<AlertPanelScript>()) {
      platform::GameObject::DestroyImmediate(alert->gameObject());
    }
  }
}

TEST_F(SalvagedScreensTest, BeforeTheFirstSyncThePanelWaitsAndSaysWhenTheServerFails) {
  const auto savedRegistered = ServerLoadState::Get().isPlayerRegistered;
  ServerLoadState::Get().isPlayerRegistered = [] { return true; };
  struct Case {
    const char* name;
    ServerHttpResponse reply;
    size_t rows;
    bool overlay;
  };
  // A list with one salvaged artifact gives one row and lifts the overlay. A 500 gives no rows and
  // leaves the overlay up, where an empty list could be mistaken for nothing salvaged.
  const Case cases[] = {
      {"the list arrives", {200, "OK", Json({{"artifact_list", {Salvaged("Artifact2")}}}).dump()},
       1, false},
      {"the server fails", {500, "Error", "{}"}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes the model look as if it had never heard from the server, so the panel asks for the
    // list. Set again for each case, since the first one ends with a good reply.
    model->HasSuccessfullySynced = false;
    transport->requests.clear();
    SalvagedArtifactPanelScript* panel = PanelFactory::CreateSalvagedArtifactPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->loadingOverlay->activeSelf());
    EXPECT_TRUE(panel->spinnerIcon->activeSelf());
    EXPECT_EQ(panel->loadingText->GetText(), LocalizationModel::GetLocalizedString("LOADING"));
    // Opening the panel must send exactly one request, and it must be the one for the list.
    ASSERT_EQ(transport->requests.size(), 1u);
    EXPECT_NE(transport->requests[0].url.find("/artifact/list"), std::string::npos);
    transport->AnswerAll(c.reply);
    // No engine step comes between the answer and this check: the rows have to follow from the
    // reply itself.
    EXPECT_EQ(panel->Rows().size(), c.rows);
    EXPECT_EQ(panel->loadingOverlay->activeSelf(), c.overlay);
    // A failure keeps the overlay with its message and no spinner.
    if (c.overlay) {
      EXPECT_FALSE(panel->spinnerIcon->activeSelf());
      EXPECT_EQ(panel->loadingText->GetText(),
                LocalizationModel::GetLocalizedString("INTERNET_REQUIRED"));
    }
    platform::GameObject::DestroyImmediate(panel->gameObject());
  }
  ServerLoadState::Get().isPlayerRegistered = savedRegistered;
}

// The panel with two rows hides its bar; four rows are enough to need it.
TEST_F(SalvagedScreensTest, FourRowsShowTheScrollBar) {
  Own(Json::array({Salvaged("Artifact2"), Salvaged("Artifact3"), Salvaged("Artifact4"),
                   Salvaged("Artifact5")}));
  SalvagedArtifactPanelScript* panel = PanelFactory::CreateSalvagedArtifactPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Rows().size(), 4u);
  EXPECT_TRUE(panel->scrollBar->activeSelf());
}

// However many were salvaged, each can be bought back: the list scrolls under a finger, its
// bar's thumb going down with it, until the last row's button takes a press.
TEST_F(SalvagedScreensTest, ALongListScrollsToItsLastRowWithItsBar) {
  testing_support::TouchScreen screen{engine_};
  Json owned = Json::array();
  // Artifacts 2 to 13 give 13 - 2 + 1 = 12 rows, far more than the list shows at once.
  for (int i = 2; i <= 13; ++i) owned.push_back(Salvaged("Artifact" + std::to_string(i)));
  Own(owned);
  SetRelics(1e9);
  SalvagedArtifactPanelScript* panel = PanelFactory::CreateSalvagedArtifactPanel();
  ASSERT_NE(panel, nullptr);
  engine_.Step();
  const auto rows = panel->Rows();
  ASSERT_EQ(rows.size(), 12u);
  platform::Button* last = rows.back()->button.Get();
  // The starting point that gives the rest its meaning: without it, the final press would pass
  // even if the list never moved.
  EXPECT_FALSE(testing_support::Pressable(last)) << "below the list's end at first";
  ASSERT_TRUE(panel->scrollBar->activeSelf());
  const ScrollBarScript* thumb = panel->scrollBar->GetComponentInChildren<ScrollBarScript>();
  ASSERT_NE(thumb, nullptr);
  const float thumbAtTop = thumb->transform()->localPosition().y;
  // Finger strokes up over the rows' names, left of their buttons.
  const platform::Vector3 middle = panel->panelGO->transform()->position();
  // The point is picked in the world, 0.6 left of the panel's middle and 2 below it, then turned
  // into screen coordinates because touches are fed in those.
  const platform::Vector3 start = screen.camera()->WorldToScreenPoint({middle.x - 0.6f, middle.y - 2, 0});
  auto& input = engine_.engine().input();
  // Stops as soon as the last button can be pressed, so the test does not depend on how far one
  // stroke carries the list. Eight strokes are the limit; if they are not enough, the press below
  // fails.
  for (int stroke = 0; stroke < 8 && !testing_support::Pressable(last); ++stroke) {
    input.FeedTouch(0, platform::TouchPhase::Began, {start.x, start.y});
    engine_.Step();
    // One stroke is eight moves of 40, with an engine step after each: 40, 80 and so on up to 320.
    // The touch then ends at the same 320, so letting go adds no jump.
    for (int step = 1; step <= 8; ++step) {
      input.FeedTouch(0, platform::TouchPhase::Moved, {start.x, start.y + 40.0f * static_cast<float>(step)});
      engine_.Step();
    }
    input.FeedTouch(0, platform::TouchPhase::Ended, {start.x, start.y + 320});
    // Gives the list a second to come to rest before the button is tried again.
    engine_.RunFor(1);
  }
  // Down is a smaller y, so the thumb must have dropped by more than 1 from where it stood.
  EXPECT_LT(thumb->transform()->localPosition().y, thumbAtTop - 1) << "the thumb follows the list down";
  // The strokes ran over the rows, and none of them may have been taken for a press.
  EXPECT_TRUE(Open<AlertPanelScript>().empty());
  EXPECT_PRESS(engine_, last);
  EXPECT_EQ(Open<AlertPanelScript>().size(), 1u) << "the last row asks to buy its artifact back";
}

// Both kinds' buy-back screens, from the entry to the purchase.
class SalvagedKindsTest : public ArtifactScreensFixture {
 protected:
  void SetUp() override {
    ArtifactScreensFixture::SetUp();
    seasonal = AddSeasonalModel();
  }
  // Chooses the wallet field by comparing addresses: the regular account writes the relics, and
  // any other account writes the seasonal relics. The broadcast then lets open rows and the
  // balance text follow.
  void SetBalance(const CurrencyAccount& account, double amount) {
    (&account == &CurrencyAccount::Relics() ? player->wallet().relicsServer
                                            : player->wallet().seasonalRelicsServer) =
        ZVDouble(amount);
    account.BroadcastChanged();
  }

  // The base fixture destroys this model in its TearDown, so it must not be destroyed here.
  SeasonalArtifactModel* seasonal = nullptr;
};

// Runs the whole path once for each kind: read a list with one salvaged artifact, show the entry,
// open its panel, pay and confirm. The names, the texts, the balance and the server path must all
// come from the kind under test.
TEST_F(SalvagedKindsTest, EachKindBuysBackFromItsOwnModelWithItsOwnBalanceAndTexts) {
  struct Case {
    const char* name;
    // A reference and not a copy, because the panel's kind is compared with it by address further
    // down.
    const ArtifactKind& kind;
    const CurrencyAccount& other;
    ArtifactModelBase* model;
    ArtifactID salvaged;
    const char* panelName;
    const char* rowName;
    const char* purchase;
  };
  const Case cases[] = {
      {"regular", ArtifactKind::Regular(), CurrencyAccount::SeasonalRelics(), model,
       ArtifactID::Artifact2, "SalvagedArtifactPanel", "SalvagedArtifactRow",
       "/artifact/purchase"},
      {"seasonal", ArtifactKind::Seasonal(), CurrencyAccount::Relics(), seasonal,
       ArtifactID::SeasonalArtifact1, "SalvagedSeasonalArtifactPanel", "SalvagedMonumentRow",
       "/seasonal_artifact/purchase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = {
        {"artifact_list", Json::array({Salvaged(std::string(EnumName(c.salvaged)))})}};
    c.model->ReadArtifactServerListAndUpdate(&reply, "artifact_list");
    auto* entry = platform::GameObject::Create("SalvageEntry")
                      ->AddComponent<ArtifactSalvageListItem>(c.kind);
    entry->BuildWidgets();
    entry->UpdateListItem();
    EXPECT_TRUE(entry->gameObject()->activeSelf());
    EXPECT_EQ(entry->titleText->GetText(),
              LocalizationModel::GetLocalizedString(c.kind.salvage.entryTitle));
    entry->ButtonHandler();
    const auto open = Open<SalvagedArtifactPanelScript>();
    ASSERT_EQ(open.size(), 1u);
    SalvagedArtifactPanelScript* panel = open[0];
    engine_.Step();
    EXPECT_EQ(&panel->kind, &c.kind);
    EXPECT_EQ(panel->gameObject()->name(), c.panelName);
    ASSERT_EQ(panel->Rows().size(), 1u);
    SalvagedArtifactListItemScript* row = panel->Rows()[0];
    EXPECT_EQ(row->gameObject()->name(), c.rowName);
    EXPECT_EQ(row->artifactInfo, c.model->GetArtifactInfo(c.salvaged));

    // Only the kind's own balance pays, and the panel shows it with its sprite.
    SetBalance(c.other, 1e9);
    // The other balance is already full at this point, so a gray button here proves that it is not
    // used to pay.
    SetBalance(c.kind.currency, 0);
    EXPECT_EQ(row->buttonSprite, "grayButtonBig");
    SetBalance(c.kind.currency, 1e9);
    EXPECT_EQ(row->buttonSprite, "buttonTealBig");
    // rfind with position 0 can match only at the start, so this asks that the balance text begins
    // with the currency's sprite.
    EXPECT_EQ(panel->balanceText->GetText().rfind(c.kind.currency.TextSprite(), 0), 0u);
    EXPECT_NE(row->costText->GetText().find(c.kind.currency.TextSprite()), std::string::npos);

    transport->requests.clear();
    row->ButtonPressed();
    const auto alerts = Open<AlertPanelScript>();
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0]->YesButtonHandler();
    ASSERT_FALSE(transport->requests.empty());
    EXPECT_NE(transport->requests.back().url.find(c.purchase), std::string::npos);

    for (AlertPanelScript* alert : Open<AlertPanelScript>()) {
      platform::GameObject::DestroyImmediate(alert->gameObject());
    }
    // The panel and the entry go as well, so the second kind again finds exactly one open panel.
    platform::GameObject::DestroyImmediate(panel->gameObject());
    platform::GameObject::DestroyImmediate(entry->gameObject());
  }
}

}  // namespace
