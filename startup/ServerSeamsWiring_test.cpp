// What the folders below the models ask of them, answered in the loaded scenes: the request
// bodies' perk credits and raid experience, the challenge mode's saves and bodies, the save
// model's support alert, and the server variables the number texts and the save timer read.
#include <gtest/gtest.h>

#include "data/SaveModelHooks.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "platform/net/Json.h"
#include "player/SkillIds.h"
#include "server/ServerVarsModel.h"
#include "server/api/PrestigeAPI.h"
#include "server/api/RaidsAPI.h"
#include "server/api/ShopAPI.h"
#include "skills/perks/PerkModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "ui/AlertPanelScript.h"

namespace {

// Checks values that cross from models into request bodies, save names, alerts and number texts.
// Each test loads the scenes first, changes a model or a static variable, then reads the effect at
// the far end. Requests wait in the transport's pending list, where SentBody reads them back and a
// test can answer one with a status it picks.
class ServerSeamsWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    RegisterStartupScenes();
  }
  void TearDown() override {
    // The flag is static and the challenge test ends with it true, so without this reset later
    // tests would start in challenge mode.
    ChallengeTournamentModel::IsInChallengeMode = false;
    StartupTest::TearDown();
  }

  void LoadScenes() {
    SeamReport::LoadScenes([this] { engine.Step(); });
    ASSERT_TRUE(GameController::isGameLoaded());
  }

  // The body of the last request held for `path`.
  platform::Json SentBody(const std::string& path) const {
    // Searched from the back because requests stay queued: the challenge test sends two to the
    // same path and each pass must read its own.
    for (auto it = transport->pending.rbegin(); it != transport->pending.rend(); ++it) {
      if (it->request.url.find(path) != std::string::npos) {
        return platform::Json::parse(it->request.body.value_or(""), nullptr, false);
      }
    }
    // A non-fatal failure, since gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    ADD_FAILURE() << "nothing sent to " << path;
    return platform::Json();
  }
};

TEST_F(ServerSeamsWiringTest, APrestigeCarriesEachPerksSpentCreditsAndARaidItsExperience) {
  LoadScenes();
  PerkModel* perks = PerkModel::instance();
  AccountModel* account = AccountModel::instance();
  ASSERT_NE(perks, nullptr);
  ASSERT_NE(account, nullptr);
  perks->SetPerkCreditSpent(PerkID::MakeItRain, 3);
  perks->SetPerkCreditSpent(PerkID::DoubleDamage, 5);
  perks->SetPerkCreditSpent(PerkID::Doom, 0);
  // 250.5 is exact in binary, so plain equality works, and its fraction would expose a cut to a
  // whole number.
  account->playerProfileData.raidTotalXP = 250.5;

  ServerAPI::Prestige(120, nullptr, ServerSender(), "None", false);
  const platform::Json prestige = SentBody("/prestige/prestige");
  struct Case {
    const char* key;
    int spent;
  };
  // Doom is set to 0 and the mana potion is left alone, yet both keys must be sent, with 0.
  for (const Case& c : {Case{"make_it_rain_spent", 3}, Case{"double_damage_spent", 5},
                        Case{"doom_spent", 0}, Case{"mana_potion_spent", 0}}) {
    SCOPED_TRACE(c.key);
    // Must precede the lookup: the body is const, and reading a missing key of a const JSON object
    // is undefined.
    ASSERT_TRUE(prestige.contains(c.key));
    EXPECT_EQ(prestige[c.key], c.spent);
  }

  ServerAPI::SoloRaidValidate(2, platform::Json::object(), nullptr, ServerSender());
  EXPECT_EQ(SentBody("/solo_raid/validate")["client_raid_player_xp"], 250.5);
}

TEST_F(ServerSeamsWiringTest, AChallengeTournamentHasItsOwnSavesAndBodies) {
  LoadScenes();
  struct Case {
    bool challenge;
    const char* saveFile;
    bool chestTypes;
  };
  for (const Case& c : {Case{false, "ISavableGlobal.adat", true},
                        Case{true, "ISavableGlobalChallenge.adat", false}}) {
    SCOPED_TRACE(c.challenge ? "in a challenge" : "outside");
    ChallengeTournamentModel::IsInChallengeMode = c.challenge;
    EXPECT_EQ(ZVConst::IsInChallengeMode(), c.challenge);
    EXPECT_EQ(SaveModel::GetSaveFileName(SavableType::ISavableGlobal), c.saveFile);
    ServerAPI::ShopAdChest("AdChest", ZVTime::currentTimeUTC(), nullptr, ServerSender());
    EXPECT_EQ(SentBody("/shop/ad_chest").contains("chest_type_list"), c.chestTypes);
  }
}

TEST_F(ServerSeamsWiringTest, ASupportUploadThatArrivedSaysSoInAnAlert) {
  LoadScenes();
  SaveModel* saves = SaveModel::instance();
  ASSERT_NE(saves, nullptr);
  struct Case {
    int status;
    bool alert;
  };
  // The failed upload goes first, as an alert left open by the successful one would be found in
  // its pass too.
  for (const Case& c : {Case{500, false}, Case{200, true}}) {
    SCOPED_TRACE(c.status);
    saves->UploadSaveToServer("Support request", "SUPPORT_SAVE_SENT");
    ASSERT_TRUE(transport->Answer("/report/upload_save", c.status, "{}"));
    engine.Step();
    AlertPanelScript* alert = nullptr;
    for (const auto& entry : PanelModel::allPanels()) {
      auto* panel = dynamic_cast<AlertPanelScript*>(entry.Get());
      if (panel != nullptr && panel->descString == "SUPPORT_SAVE_SENT") alert = panel;
    }
    ASSERT_EQ(alert != nullptr, c.alert);
    if (alert) {
      EXPECT_EQ(alert->titleString, "SUPPORT");
    }
  }
}

TEST_F(ServerSeamsWiringTest, TheServerVariablesReachTheNumberTextsAndTheSaveTimer) {
  LoadScenes();
  // These variables are static, so the test keeps their values and puts them back at its end.
  const double minScientific = ServerVarsModel::minScientific;
  const int minutesToAutoSave = ServerVarsModel::minutesToAutoSave;
  auto scientific = [] {
    return ZVTool::ShowDoubleInShortString(1234.0, false, true, DecimalFormat::twoDigits);
  };
  EXPECT_EQ(scientific(), "1.23K");
  // 1234 is now at or above the threshold, so the same call turns from 1.23K to 1.23E03.
  ServerVarsModel::minScientific = 1000;
  ServerVarsModel::minutesToAutoSave = 7;
  EXPECT_EQ(ZVTool::MinScientific(), 1000);
  EXPECT_EQ(scientific(), "1.23E03");
  // EXPECT rather than ASSERT, so a mismatch still reaches the restoring lines below.
  EXPECT_EQ(SaveModelHooks::Get().minutesToAutoSave(), 7);
  ServerVarsModel::minScientific = minScientific;
  ServerVarsModel::minutesToAutoSave = minutesToAutoSave;
}

}  // namespace
