/*
 * Drives the variables through their real load path: a test writes small encrypted documents,
 * calls LoadVars on a fresh model, then checks the static fields, the captured log and the hooks.
 * Documents and hooks have to be in place before LoadVars, since that call reads the documents,
 * applies them and checks the version. The fields outlive the model, so the fixture copies them
 * all in SetUp and writes them back in TearDown. Two tests also hold the slot table, the catalogue
 * file and the built-in document against each other.
 */
#include "server/ServerVarsModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "data/InfoDocs.h"
#include "data/ZVEncryption.h"
#include "foundation/ExceptionHandlerScript.h"
#include "platform/io/BuildPaths.h"
#include "platform/io/FileSystem.h"
#include "server/ServerReplyInterface.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarText.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

using Value = std::variant<int, float, double, bool, std::string, ZVDouble, std::vector<int>,
                           TimeSpan, std::vector<float>>;

// The variables are process-wide: every test puts back what it found.
class ServerVarsModelTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const auto& slot : ServerVarTable()) {
      // Appends without clearing, so when a test calls SetUp again the first snapshot stays at the
      // front, and that is the one TearDown reads.
      saved_.push_back(std::visit([](auto* p) { return Value(*p); }, slot.value));
    }
    // Records the version text handed over in place of a panel, so a test can count the update
    // prompts. The lambda captures the fixture, so the hook must not outlive it.
    ServerReplyInterface::Get().createUpdateGamePanel = [this](const std::string& v) {
      updatePanels_.push_back(v);
    };
  }
  void TearDown() override {
    size_t i = 0;
    for (const auto& slot : ServerVarTable()) {
      // Relies on the table keeping its order since SetUp: entry i holds the type that slot i
      // points to, and std::get throws if the two differ.
      std::visit([&](auto* p) { *p = std::get<std::remove_pointer_t<decltype(p)>>(saved_[i]); },
                 slot.value);
      ++i;
    }
    hooks_.Restore();
  }

  // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper but not the
  // calling test, which then runs on without the document.
  static void WriteDocument(const std::string& name, const std::string& text) {
    platform::FileSystem::CreateDirectory("gamedata");
    ASSERT_TRUE(platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath(name),
                                                   ZVEncryption::SimpleEncrypt(text)));
  }
  // Each row needs a cell for both store columns and its own newline: "maxStage,10,20\n" gives 10
  // under Google and 20 under Amazon.
  static void WriteBase(const std::string& rows) {
    WriteDocument("ServerVarsInfo", "ServerVarsKey,Google,Amazon\n" + rows);
  }
  static void WriteOverrides(const std::string& rows) {
    WriteDocument("ServerVarOverride", "ServerVarsKey,Value\n" + rows);
  }

  // One entry per slot, found by the slot's position in the table rather than by name. Loops that
  // skip slots must still advance their index.
  std::vector<Value> saved_;
  testing_support::HookSnapshot<ServerVarHooks, ServerReplyInterface> hooks_;
  std::vector<std::string> updatePanels_;
  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
};

// Takes the first two words of each line and ignores the rest; empty lines and lines starting with
// '#' are skipped. A file that cannot be opened gives an empty list, which the caller's size check
// turns into a failure.
std::vector<std::pair<std::string, std::string>> CataloguedNamesAndKinds() {
  std::ifstream in(platform::BuildPaths::SourceDir() + "/tools/data/server_vars.txt");
  std::vector<std::pair<std::string, std::string>> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, kind;
    words >> name >> kind;
    out.emplace_back(name, kind);
  }
  return out;
}

TEST_F(ServerVarsModelTest, BuiltInDocumentHoldsEveryVariableAndReadsBackItsDefault) {
  auto catalogue = CataloguedNamesAndKinds();
  ASSERT_GT(catalogue.size(), 800u);
  std::map<std::string, const ServerVarSlot*> byName;
  for (const auto& slot : ServerVarTable()) byName[slot.name] = &slot;
  // The map keeps one entry per name. With equal sizes, finding each catalogue name in the loop
  // below shows that both hold the same names, as long as the catalogue repeats none.
  ASSERT_EQ(byName.size(), catalogue.size());

  std::map<std::string, std::string> before;
  for (const auto& slot : ServerVarTable()) before[slot.name] = ServerVarText::Format(slot.value);
  ServerVarsModel model;
  model.LoadVars();
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0) << log_.Entries().front().message;

  InfoDoc doc = InfoDocs::GetInfoDoc("ServerVarsInfo");
  std::set<std::string> rows;
  for (int r = 0; r < doc.GetRowCount(); ++r) rows.insert(doc.GetCellString(r, "ServerVarsKey"));
  for (const auto& [name, kind] : catalogue) {
    ASSERT_TRUE(byName.count(name)) << name;
    const ServerVarSlot& slot = *byName[name];
    // Slots with another role must have no row in the document, hence the expected count of 0 for
    // them.
    bool settable = slot.role == ServerVarRole::Scalar || slot.role == ServerVarRole::List;
    EXPECT_EQ(rows.count(slot.key), settable ? 1u : 0u) << name;
    EXPECT_EQ(ServerVarText::Format(slot.value), before[name]) << name;
  }
  // The values themselves, not only their texts, are the built-in defaults.
  size_t i = 0;
  for (const auto& slot : ServerVarTable()) {
    EXPECT_TRUE(std::visit([](auto* p) { return Value(*p); }, slot.value) == saved_[i])
        << slot.name;
    ++i;
  }
  // LoadVars also checks the version, so this shows that the built-in minimum version does not ask
  // for an update.
  EXPECT_EQ(updatePanels_.size(), 0u);
}

// A tournament swaps variables by text and writes the old text back: that text must give the
// same value for every variable a document can set.
TEST_F(ServerVarsModelTest, EveryValueTextReadsBackToTheSameValue) {
  ServerVarsModel model;
  model.LoadVars();
  // Drops what loading logged, so that the count at the end covers only the conversions made in
  // the loop.
  log_.Clear();
  size_t i = 0;
  for (const auto& slot : ServerVarTable()) {
    if (slot.role == ServerVarRole::Scalar) {
      model.SetServerVar(slot.key, model.GetServerVarValue(slot.key));
      EXPECT_TRUE(std::visit([](auto* p) { return Value(*p); }, slot.value) == saved_[i])
          << slot.name << " " << model.GetServerVarValue(slot.key);
    }
    // Advances for skipped slots too; otherwise saved_[i] would belong to a different variable
    // after the first list.
    ++i;
  }
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0);
}

TEST_F(ServerVarsModelTest, TournamentDurationsFollowTheirSecondsVariables) {
  ServerVarsModel::challengeTournamentPreviewDurationSeconds = 90;
  // The fraction must survive: 1.5 seconds has to become 1500 milliseconds, not 1000 or 2000.
  ServerVarsModel::challengeTournamentParticipationDurationSeconds = 1.5;
  EXPECT_EQ(ServerVarsModel::challengeTournamentPreviewDuration(), TimeSpan::FromSeconds(90));
  EXPECT_EQ(ServerVarsModel::challengeTournamentParticipationDuration(),
            TimeSpan::FromMilliseconds(1500));
}

TEST_F(ServerVarsModelTest, OverrideWinsAndEmptyOverrideIsIgnored) {
  WriteBase("minutesToAutoSave,5,5\nmaxStage,300,300\n");
  // The first row replaces the base value 5 with 2. The second has no value, so maxStage stays at
  // the base document's 300. The third has a blank key and must not disturb the others.
  WriteOverrides("minutesToAutoSave,2\nmaxStage,\n  ,9\n");
  ServerVarsModel model;
  model.LoadVars();
  EXPECT_EQ(ServerVarsModel::minutesToAutoSave, 2);
  EXPECT_EQ(ServerVarsModel::maxStage, 300);
}

TEST_F(ServerVarsModelTest, ConversionRules) {
  // When ok is false the variable keeps its default and the failure is logged. For maxStage "1e6"
  // the default is 1000000 as well, so only the log shows that the text was refused.
  struct Case {
    std::string key;
    std::string text;
    bool ok;
    std::string after;  // GetServerVarValue after the row is applied
  } cases[] = {
      {"needToShowStartMessage", "True", true, "True"},
      {"needToShowStartMessage", "tRUE", true, "True"},
      {"needToShowStartMessage", "1", false, "False"},
      {"minScientific", "1e15", true, "1e+15"},
      {"maxStage", "1e6", false, "1000000"},
      {"maxStage", " 42 ", true, "42"},
      {"monsterHPMult", "2.5e3", true, ZVDouble(2500).ToString("15")},
      {"monsterHPMult", "lots", false, ZVDouble(17.5).ToString("15")},
      {"previewDurationTournament", "1.00:00:00", false, TimeSpan::FromDays(3).ToString()},
      {"summonAmounts", "1,2,3", false, "5,30,50"},
      {"stageScaleSlope", "0.5", true, "0.5"},
  };
  for (const auto& c : cases) {
    // Puts the defaults back between cases. Without it the "1" case would find
    // needToShowStartMessage still true from the case before and not read "False". SetUp then
    // installs the panel hook again.
    TearDown();
    SetUp();
    log_.Clear();
    // A text with commas is quoted so that it stays one cell; unquoted, "1,2,3" would spread over
    // the following columns. The "x" fills the Amazon column, which these cases do not read.
    WriteBase(c.key + "," +
              (c.text.find(',') != std::string::npos ? "\"" + c.text + "\"" : c.text) + ",x\n");
    ServerVarsModel model;
    model.LoadVars();
    EXPECT_EQ(model.GetServerVarValue(c.key), c.after) << c.key << " " << c.text;
    EXPECT_EQ(log_.Contains("ChangeType failed: "), !c.ok) << c.key << " " << c.text;
  }
}

TEST_F(ServerVarsModelTest, EmptyStoreCellMakesTextAbsentAndFailsOtherKinds) {
  // A marker value: finding "" afterwards proves that the empty cell was written and not just
  // skipped. The integer has no such reading, so maxStage keeps its default of 1000000.
  ServerVarsModel::startMessageId = "before";
  WriteBase("startMessageId,,x\nmaxStage,,x\n");
  ServerVarsModel model;
  model.LoadVars();
  EXPECT_EQ(ServerVarsModel::startMessageId, "");
  EXPECT_EQ(ServerVarsModel::maxStage, 1000000);
  EXPECT_TRUE(log_.Contains("to Int32"));
}

TEST_F(ServerVarsModelTest, AmazonAndHuaweiBuildsReadTheAmazonColumn) {
  WriteBase("maxStage,10,20\n");
  // Pass 0 is neither store, pass 1 is Amazon and pass 2 is Huawei. Both hooks are set on every
  // pass, so nothing carries over from the previous one.
  for (int store = 0; store < 3; ++store) {
    ServerVarHooks::Get().isAmazonAppStore = [store] { return store == 1; };
    ServerVarHooks::Get().isHuaweiBuild = [store] { return store == 2; };
    ServerVarsModel model;
    model.LoadVars();
    EXPECT_EQ(ServerVarsModel::maxStage, store == 0 ? 10 : 20) << store;
  }
}

TEST_F(ServerVarsModelTest, ListsComeFromTheBaseDocumentOnly) {
  struct Case {
    std::string text;
    std::vector<int> stages;
  } cases[] = {{"75,200,400", {75, 200, 400}},
               {"1, 2, 3", {1, 2, 3}},
               {"75,,200", {75, 200, 400}},
               {"75,200,", {75, 200, 400}}};
  for (const auto& c : cases) {
    // Starts each case from the same list, because a refused text leaves the list as it was and
    // the second case ends with 1, 2, 3.
    ServerVarsModel::rateGamePopupStages = {75, 200, 400};
    log_.Clear();
    WriteBase("rateGamePopupStages,\"" + c.text + "\",x\niapAmountListString,\"1,2\",x\n");
    // Has no effect: an override that reached lists would leave a single 9 here.
    WriteOverrides("rateGamePopupStages,9\n");
    ServerVarsModel model;
    model.LoadVars();
    EXPECT_EQ(ServerVarsModel::rateGamePopupStages, c.stages) << c.text;
    // The row's key is iapAmountListString while the field is iapRewards, so lists are matched by
    // key and not by field name.
    EXPECT_EQ(ServerVarsModel::iapRewards, (std::vector<int>{1, 2}));
    // True for "75,,200" and "75,200,": the old list was kept although the text differs from it.
    // One empty piece, even at the end, rejects the whole text.
    bool bad = c.stages == std::vector<int>{75, 200, 400} && c.text != "75,200,400";
    EXPECT_EQ(log_.Contains("convert " + c.text + " to List<Int32>"), bad) << c.text;
  }
}

TEST_F(ServerVarsModelTest, TryGetValueAndTryGetListReadTheBaseDocument) {
  WriteBase("count,12,x\nbad,zz,x\nsteps,1;2;3,x\nbadSteps,1;;3,x\n");
  ServerVarsModel model;
  model.LoadVars();
  log_.Clear();
  // The start value 99 must not show up in any result, because the default is assigned before the
  // text is converted. "absent" therefore gives 3, not the 12 left by the call before it.
  int value = 99;
  model.TryGetValue(value, "count", 3);
  EXPECT_EQ(value, 12);
  model.TryGetValue(value, "absent", 3);
  EXPECT_EQ(value, 3);
  model.TryGetValue(value, "bad", 4);
  EXPECT_EQ(value, 4);
  EXPECT_TRUE(log_.Contains("ChangeType failed: "));
  EXPECT_TRUE(log_.Contains(": convert zz to Int32"));

  std::vector<float> steps = {9};
  EXPECT_TRUE(model.TryGetList(steps, "steps", ';'));
  EXPECT_EQ(steps, (std::vector<float>{1, 2, 3}));
  // A key without text counts as success and leaves the list at 1, 2, 3; only text that does not
  // convert returns false.
  EXPECT_TRUE(model.TryGetList(steps, "absent", ';'));
  EXPECT_FALSE(model.TryGetList(steps, "badSteps", ';'));
  EXPECT_EQ(steps, (std::vector<float>{1, 2, 3}));
  EXPECT_TRUE(log_.Contains(": convert 1;;3 to List<Single>"));
}

TEST_F(ServerVarsModelTest, SetAndGetByName) {
  ServerVarsModel model;
  model.LoadVars();
  EXPECT_EQ(model.GetServerVarValue("noSuchVariable"), "");
  model.SetServerVar("noSuchVariable", "5");
  // The same steps as a tournament swap: keep the old text, set a new value, write the old text
  // back. The field goes from 0.75 to 0.1 and returns to exactly 0.75.
  std::string previous = model.GetServerVarValue("tournamentJoinMemoryBoost");
  model.SetServerVar("tournamentJoinMemoryBoost", "0.1");
  EXPECT_EQ(ServerVarsModel::tournamentJoinMemoryBoost, 0.1);
  model.SetServerVar("tournamentJoinMemoryBoost", previous);
  EXPECT_EQ(ServerVarsModel::tournamentJoinMemoryBoost, 0.75);
  // A float is the harder round trip: its text has to read back to the same 0.66f.
  model.SetServerVar("defaultVolumeOnSettings", model.GetServerVarValue("defaultVolumeOnSettings"));
  EXPECT_EQ(ServerVarsModel::defaultVolumeOnSettings, 0.66f);
}

TEST_F(ServerVarsModelTest, VersionCheck) {
  // Parts compare as numbers, so 7.10 is newer than 7.9. A part that is left out ranks below zero:
  // client "6.2" fails against "6.2.0", while client "6.2.0" passes against "6.2".
  struct Case {
    const char* client;
    const char* server;
    bool passes;
  } cases[] = {{"7.10.2", "7.9", true}, {"7.10.2", "7.10.2.1", false}, {"6.2", "6.2.0", false},
               {"6.2.0", "6.2", true},  {"6.2", "6.2", true},          {"1.0", "6.2", false}};
  ServerVarsModel model;
  for (const auto& c : cases) {
    updatePanels_.clear();
    EXPECT_EQ(model.CheckVersions(c.client, c.server), c.passes) << c.client << " " << c.server;
    EXPECT_EQ(updatePanels_.size(), c.passes ? 0u : 1u);
  }
  // A version that cannot be read goes to the exception handler, which logs every report.
  for (const char* bad : {"7", "7.x", "1.2.3.4.5", "", "7.-1"}) {
    // An unreadable client version still passes, so the player is not stopped by it. "7" has too
    // few parts, "1.2.3.4.5" has too many, and "7.-1" has a negative one.
    EXPECT_TRUE(model.CheckVersions(bad, "6.2")) << bad;
    EXPECT_TRUE(log_.Contains("(ServerVarsModel.CheckVersions) Version string was not in a correct "
                              "format: \"" +
                              std::string(bad) + "\"\n"))
        << bad;
  }
  ExceptionHandlerScript::ResetForTesting();
}

TEST_F(ServerVarsModelTest, LoadingRaisesVarsLoadedAndChecksTheAppVersion) {
  WriteBase("minVersion,9.0,9.0\n");
  ServerVarHooks::Get().appVersion = [] { return std::string("8.5.1"); };
  ServerVarsModel model;
  int raised = 0;
  auto connection = model.VarsLoaded.Connect([&] { ++raised; });
  model.LoadVars();
  EXPECT_EQ(raised, 1);
  // The panel receives the required version, 9.0, not the app's own 8.5.1.
  EXPECT_EQ(updatePanels_, std::vector<std::string>{"9.0"});
}

TEST_F(ServerVarsModelTest, StartMessageShowsAtMostOnceAndHonoursIgnoredIds) {
  int shown = 0;
  ServerVarHooks::Get().createStartupMessagePanel = [&] { return ++shown > 0; };
  ServerVarsModel model;
  model.CheckStartMessage();
  EXPECT_EQ(shown, 0);  // needToShowStartMessage is off by default
  ServerVarsModel::needToShowStartMessage = true;
  ServerVarsModel::startMessageId = "promo";
  // An ignored id must not use up the single showing: once the hook stops ignoring "promo", the
  // same model still shows the message.
  ServerVarHooks::Get().startupMessageIgnored = [](const std::string& id) { return id == "promo"; };
  model.CheckStartMessage();
  EXPECT_EQ(shown, 0);
  ServerVarHooks::Get().startupMessageIgnored = [](const std::string&) { return false; };
  model.CheckStartMessage();
  model.CheckStartMessage();
  EXPECT_EQ(shown, 1);
}

TEST_F(ServerVarsModelTest, StoreLinksAndUpdateHandler) {
  EXPECT_EQ(ServerVarsModel::GetRateGameURL(), ServerVarsModel::googleAppStoreLink);
  ServerVarHooks::Get().isHuaweiBuild = [] { return true; };
  EXPECT_EQ(ServerVarsModel::GetRateGameURL(), ServerVarsModel::huaweiAppStoreLink);
  // The Huawei hook is still true here, so this also fixes the order: when both hooks are true,
  // the Amazon link wins.
  ServerVarHooks::Get().isAmazonAppStore = [] { return true; };
  EXPECT_EQ(ServerVarsModel::GetRateGameURL(), ServerVarsModel::amazonAppStoreLink);
  ServerVarsModel::DownloadNewVersionHandler();
  EXPECT_TRUE(log_.Contains("AdsModel.instance is null"));
  int opened = 0;
  ServerVarHooks::Get().showRateGamePage = [&] { ++opened; };
  ServerVarsModel::DownloadNewVersionHandler();
  EXPECT_EQ(opened, 1);
  std::vector<std::string> urls;
  ServerVarHooks::Get().openURL = [&](const std::string& url) { urls.push_back(url); };
  ServerVarsModel model;
  // Pressing the button with "x" as the link opens nothing, so the list below holds just the
  // second, complete address.
  ServerVarsModel::startMessageButtonLink = "x";
  model.StartMessageYesButtonAction();
  ServerVarsModel::startMessageButtonLink = "https://news.skyrend.example/";
  model.StartMessageYesButtonAction();
  EXPECT_EQ(urls, std::vector<std::string>{"https://news.skyrend.example/"});
}

}  // namespace
