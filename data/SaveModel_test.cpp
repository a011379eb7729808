/*
 * Tests the save cycle of SaveModel through the file system: what is written, backed up, kept,
 * reloaded and reported. The fixture points the static `current` of the fake participants at its
 * own objects, so a number set on player_ or shop_ travels through Save into the encrypted files
 * and comes back through Reload. Time moves only through Advance, which drives the frame clock and
 * the UTC clock together. A test has to call LoadMethod before a save writes anything. The last
 * two tests need no engine and call the static functions directly.
 */
#include "data/SaveModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/CryptoController.h"
#include "data/SaveModelHooks.h"
#include "data/TypedSaveFile.h"
#include "foundation/ExceptionHandlerScript.h"
#include "foundation/GameFacts.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISavableSystem.h"
#include "foundation/ISaveExport.h"
#include "foundation/SaveFileParticipants.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/FileSystem.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

using platform::FileSystem;

class StepClock : public platform::IClock {
 public:
  double Now() const override { return now; }
  double now = 0;
};

// Global participant with one saved number. The two flags make it throw during a save or a load,
// so that tests can see what happens to the files around a broken participant.
struct Player : ISavableGlobal {
  static inline Player* current = nullptr;
  static Player* instance() { return current; }
  int gold = 0;
  bool failSave = false;
  bool failLoad = false;
  void SaveToSaveDict(SaveDict<ISavableGlobal>& d) override {
    if (failSave) throw std::runtime_error("player broke");
    d.Set("gold", gold);
  }
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& d) override {
    if (failLoad) throw std::runtime_error("player load broke");
    // A missing key gives 0, so loading an empty dictionary clears the gold. Tests set another
    // value first and read 0 as proof that a fresh state was loaded.
    gold = d.GetValueOrDefault("gold", 0);
  }
};

struct Shop : ISavableSystem {
  static inline Shop* current = nullptr;
  static Shop* instance() { return current; }
  int gems = 0;
  void SaveToSaveDict(SaveDict<ISavableSystem>& d) override { d.Set("gems", gems); }
  void LoadFromSaveDict(SaveDict<ISavableSystem>& d) override {
    gems = d.GetValueOrDefault("gems", 0);
  }
};

// The class name becomes the key in the save text: gold 42 is stored as "Player":{"gold":42}.
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, Player);

struct Exporter : ISaveExport {
  static inline Exporter* current = nullptr;
  static Exporter* instance() { return current; }
  bool fail = false;
  void ExportToDict(platform::Json& writeToThis) override {
    if (fail) throw std::runtime_error("export broke");
    writeToThis["heroes"] = 12;
  }
};
// Declares its own `current` and instance(), which hide those of Exporter; without them both
// registrations would share one pointer.
struct LaterExporter : Exporter {
  static inline LaterExporter* current = nullptr;
  static LaterExporter* instance() { return current; }
  void ExportToDict(platform::Json& writeToThis) override { writeToThis["pets"] = 3; }
};

SKYREND_SAVE_PARTICIPANT(ISaveExport, Exporter);
SKYREND_SAVE_PARTICIPANT(ISaveExport, LaterExporter);
SKYREND_SAVE_PARTICIPANT(ISavableSystem, Shop);

std::int64_t fakeUtcTicks = 0;
std::int64_t FakeUtc() {
  return fakeUtcTicks;
}

class SaveModelTest : public testing::Test {
 protected:
  void SetUp() override {
    SaveModel::ResetRunStateForTesting();
    ExceptionHandlerScript::ResetForTesting();
    fakeUtcTicks = DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks();
    DateTime::SetUtcClockForTesting(&FakeUtc);
    Player::current = &player_;
    Shop::current = &shop_;
    // Keeps the repeating save out of the way; its own test sets the default.
    SaveModelHooks::Get().minutesToAutoSave = [] { return 600; };
    // The engine takes ownership of the clock; clock_ stays as a plain pointer for Advance and is
    // valid until engine_ is reset.
    engine_ = std::make_unique<platform::Engine>(std::unique_ptr<platform::IClock>(clock_));
    engine_->Step();
    model_ = platform::GameObject::Create("SaveModel")->AddComponent<SaveModel>();
  }
  void TearDown() override {
    // Reset by hand while player_ and shop_ still exist. Left to the destructor, engine_ would go
    // after them, since members are destroyed in reverse order of declaration.
    engine_.reset();
    Player::current = nullptr;
    Shop::current = nullptr;
    DateTime::SetUtcClockForTesting(nullptr);
    // Drops the hooks a test installed; several capture the test's local variables by reference,
    // and those are already gone here.
    hooks_.Restore();
    FileSystem::SetWriteFaultForTesting(nullptr);
    SaveModel::ResetRunStateForTesting();
    ExceptionHandlerScript::ResetForTesting();
  }
  // Frame time and UTC move together.
  void Advance(double seconds, double frame = 0.5) {
    // Steps frame by frame so that timers fire on the way. The last frame is run whole, so the
    // frame should divide the span: Advance(1) makes two steps of 0.5, while Advance(1, 0.4) would
    // make three and move 1.2 seconds.
    for (double t = 0; t < seconds; t += frame) {
      clock_->now += frame;
      fakeUtcTicks += static_cast<std::int64_t>(frame * TimeSpan::TicksPerSecond);
      engine_->Step();
    }
  }
  // A missing file and an empty one both come back as no bytes, so comparing two files proves
  // little unless one is known to have content.
  static platform::Bytes Bytes(const std::string& path) {
    return FileSystem::ReadAllBytes(path).value_or(platform::Bytes{});
  }
  // Gives the outer record as JSON. The save text is a string inside it, so its quotes are escaped
  // and tests search for gold\":5 rather than gold":5.
  static std::string Decrypted(const std::string& path) {
    return CryptoController::instance().DecryptFromBytes(Bytes(path));
  }
  // Loads the model again, as on the next start.
  bool Reload() {
    // Forgets what the last load decided, such as which backup must stay untouched. The
    // participants keep their values, so a test sets a different number before calling this.
    SaveModel::ResetRunStateForTesting();
    return model_->LoadMethod();
  }

  testing_support::HookSnapshot<SaveModelHooks, GameFacts> hooks_;
  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
  StepClock* clock_ = new StepClock;
  std::unique_ptr<platform::Engine> engine_;
  SaveModel* model_ = nullptr;
  Player player_;
  Shop shop_;
};

// LoadMethod answers true for a new game. The save count starts at 0, the first save makes it 1,
// and the reload reads that 1 back from the file.
TEST_F(SaveModelTest, NewGameThenFirstSaveWritesBothFilesAndBackups) {
  EXPECT_TRUE(model_->LoadMethod());
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), 0);
  player_.gold = 42;
  shop_.gems = 7;
  model_->Save(true);
  for (const char* name : {"ISavableGlobal.adat", "ISavableSystem.adat"}) {
    ASSERT_TRUE(FileSystem::FileExists(name)) << name;
    EXPECT_EQ(Bytes(name), Bytes(std::string(name) + ".bak")) << name;
  }
  player_.gold = shop_.gems = 0;
  EXPECT_FALSE(Reload());
  EXPECT_EQ(player_.gold, 42);
  EXPECT_EQ(shop_.gems, 7);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), 1);
  EXPECT_NE(model_->GetSaveString(SavableType::ISavableGlobal).find("\"Player\":{\"gold\":42}"),
            std::string::npos);
}

TEST_F(SaveModelTest, TemporariesOfAKilledWriteAreSweptAtLoad) {
  model_->LoadMethod();
  player_.gold = 9;
  model_->Save(true);
  // What a kill between a write and its rename leaves behind.
  for (const char* name : {".ISavableGlobal.adat.a1B2c3", ".ISavableGlobal.adat.bak.Zz09xy"})
    ASSERT_TRUE(FileSystem::WriteAllText(name, "torn"));
  // The two swept names end in six characters; "notours" has seven and must stay.
  ASSERT_TRUE(FileSystem::WriteAllText(".ISavableGlobal.adat.notours", "kept"));
  player_.gold = 0;
  EXPECT_FALSE(Reload());
  EXPECT_EQ(player_.gold, 9);
  EXPECT_FALSE(FileSystem::FileExists(".ISavableGlobal.adat.a1B2c3"));
  EXPECT_FALSE(FileSystem::FileExists(".ISavableGlobal.adat.bak.Zz09xy"));
  EXPECT_TRUE(FileSystem::FileExists(".ISavableGlobal.adat.notours"));
}

TEST_F(SaveModelTest, EmptyOrDamagedFileFallsBackToItsBackup) {
  model_->LoadMethod();
  player_.gold = 5;
  model_->Save(true);
  struct Case {
    const char* name;
    platform::Bytes content;
  };
  platform::Bytes good = Bytes("ISavableGlobal.adat");
  platform::Bytes flipped = good;
  flipped[20] ^= 0x01;
  const Case cases[] = {{"empty", {}},
                        {"torn", platform::Bytes(good.begin(), good.end() - 5)},
                        {"flipped byte", flipped},
                        {"too short", platform::Bytes(6, 9)}};
  for (const Case& c : cases) {
    ASSERT_TRUE(FileSystem::WriteAllBytes("ISavableGlobal.adat", c.content));
    player_.gold = 0;
    EXPECT_FALSE(Reload()) << c.name;
    EXPECT_EQ(player_.gold, 5) << c.name;
  }
}

// A main file that does not decrypt, or fails its digest, loads from its backup; the backup is
// then the last good copy and is not replaced for the rest of the run.
TEST_F(SaveModelTest, FallbackKeepsTheGoodBackupForTheRestOfTheRun) {
  model_->LoadMethod();
  player_.gold = 5;
  model_->Save(true);
  const platform::Bytes backup = Bytes("ISavableGlobal.adat.bak");
  std::string json = Decrypted("ISavableGlobal.adat");
  // Old and new text are both eight characters long, so only the digit changes, while the digest
  // stored in the record still belongs to the text with 5.
  json.replace(json.find("gold\\\":5"), 8, "gold\\\":8");  // one character of saveString
  struct Case {
    const char* name;
    platform::Bytes content;
    bool keptAsUnreadable;
  };
  const Case cases[] = {{"does not decrypt", platform::Bytes(16, 1), true},
                        {"tampered", CryptoController::instance().EncryptToBytes(json), false}};
  for (const Case& c : cases) {
    // The case before pinned the backup for its run and may have left an .unreadable copy; both
    // must be cleared for this case to be judged by itself.
    SaveModel::ResetRunStateForTesting();
    FileSystem::Delete("ISavableGlobal.adat.unreadable");
    ASSERT_TRUE(FileSystem::WriteAllBytes("ISavableGlobal.adat", c.content));
    player_.gold = 0;
    EXPECT_FALSE(model_->LoadMethod()) << c.name;
    EXPECT_EQ(player_.gold, 5) << c.name;
    EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), 1) << c.name;
    EXPECT_EQ(FileSystem::FileExists("ISavableGlobal.adat.unreadable"), c.keptAsUnreadable)
        << c.name;
    player_.gold = 6;
    model_->Save(true);
    // 1000 seconds is past the fifteen minutes after which a backup is normally renewed, so an
    // unchanged backup is due to the fallback and not to its age.
    Advance(1000);
    model_->Save(true);
    EXPECT_EQ(Bytes("ISavableGlobal.adat.bak"), backup) << c.name;
    EXPECT_NE(Decrypted("ISavableGlobal.adat").find("gold\\\":6"), std::string::npos) << c.name;
    // The system file loaded cleanly, so its backup follows the usual rhythm.
    EXPECT_EQ(Bytes("ISavableSystem.adat.bak"), Bytes("ISavableSystem.adat")) << c.name;
  }
  // Once the file and its backup are deleted there is nothing left to keep.
  SaveModel::RemoveSaveFile(SavableType::ISavableGlobal);
  EXPECT_FALSE(model_->LoadMethod());  // the system file is still there
  model_->Save(true);
  EXPECT_EQ(Bytes("ISavableGlobal.adat.bak"), Bytes("ISavableGlobal.adat"));
}

// A record whose digest matches but whose save text does not read is as damaged as one that
// does not decrypt: the backup is loaded and the file is kept for support.
TEST_F(SaveModelTest, SaveTextThatDoesNotReadFallsBackToTheBackup) {
  model_->LoadMethod();
  player_.gold = 5;
  model_->Save(true);
  const platform::Bytes backup = Bytes("ISavableGlobal.adat.bak");
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* name;
    std::string saveString;
  };
  // In the second case the 512 brackets lie inside the outer object, which makes 513 levels. The
  // NUL case passes its length, 5, because a string built from the literal alone would end at the
  // NUL.
  const Case cases[] = {
      {"nested 100,000 deep", R"({"Player":{"gold":)" + deep + "}}"},
      {"one level past the limit",
       R"({"Player":)" + std::string(512, '[') + std::string(512, ']') + "}"},
      {"not JSON", R"({"Player":{"gold":)"},
      {"not an object", "[1,2]"},
      {"a NUL inside", std::string("{}\0{}", 5)},
      {"a second value", "{} {}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveModel::ResetRunStateForTesting();
    FileSystem::Delete("ISavableGlobal.adat.unreadable");
    SaveFile hostile;
    hostile.saveString = c.saveString;
    // Differs from the 1 in the backup, so the count checked after the load tells which of the two
    // records was taken.
    hostile.saveCount = 9;
    const platform::Bytes bytes = hostile.EncodeFile();
    ASSERT_TRUE(FileSystem::WriteAllBytes("ISavableGlobal.adat", bytes));
    // The log collects over the whole test; without clearing, the message from the case before
    // would satisfy the check below.
    log_.Clear();
    player_.gold = 0;
    EXPECT_FALSE(model_->LoadMethod());
    EXPECT_EQ(player_.gold, 5);
    EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), 1);
    EXPECT_TRUE(log_.Contains("the save text does not read"));
    EXPECT_EQ(Bytes("ISavableGlobal.adat.unreadable"), bytes);
    // The good backup stays for the rest of the run.
    model_->Save(true);
    EXPECT_EQ(Bytes("ISavableGlobal.adat.bak"), backup);
  }
  // With no good backup either, the game starts afresh and both files are kept.
  SaveModel::ResetRunStateForTesting();
  FileSystem::Delete("ISavableGlobal.adat.unreadable");
  SaveFile hostile;
  hostile.saveString = R"({"Player":)" + deep + "}";
  const platform::Bytes bytes = hostile.EncodeFile();
  ASSERT_TRUE(FileSystem::WriteAllBytes("ISavableGlobal.adat", bytes));
  ASSERT_TRUE(FileSystem::WriteAllBytes("ISavableGlobal.adat.bak", bytes));
  player_.gold = 4;
  // Not a new game, because the system file still loads, yet the player starts from 0.
  EXPECT_FALSE(Reload());
  EXPECT_EQ(player_.gold, 0);
  EXPECT_EQ(Bytes("ISavableGlobal.adat.unreadable"), bytes);
  EXPECT_EQ(Bytes("ISavableGlobal.adat.bak"), bytes);
  // Reading one participant from such a file gives none instead of failing the caller.
  EXPECT_FALSE(SaveModel::GetSavableGlobalDict<Player>(false));
}

// The save after a load that stopped at a failing participant lacks what came after it, so it
// must not replace the backup that still holds everything.
TEST_F(SaveModelTest, FailedParticipantLoadKeepsTheBackup) {
  model_->LoadMethod();
  player_.gold = 5;
  model_->Save(true);
  const platform::Bytes backup = Bytes("ISavableGlobal.adat.bak");
  player_.failLoad = true;
  EXPECT_FALSE(Reload());
  EXPECT_TRUE(log_.Contains("(TypedSsaveFile.LoadSaveString - Player) player load broke"));
  player_.failLoad = false;
  model_->Save(true);
  Advance(1000);
  model_->Save(true);
  EXPECT_EQ(Bytes("ISavableGlobal.adat.bak"), backup);
  EXPECT_EQ(Bytes("ISavableSystem.adat.bak"), Bytes("ISavableSystem.adat"));
}

// An empty file with no usable backup counts as no file: the load reports a new game and, unlike a
// damaged file, does not block later backups.
TEST_F(SaveModelTest, EmptyFileWithNothingBehindItStartsANewGameThatBacksUp) {
  struct Case {
    const char* name;
    bool emptyFile, emptyBackup;
  };
  const Case cases[] = {{"empty file, no backup", true, false},
                        {"no file, empty backup", false, true},
                        {"both empty", true, true}};
  for (const Case& c : cases) {
    // The system file has to go as well; left over from the case before, it would make Reload
    // answer false.
    SaveModel::DeleteCurrentAccountSaveFiles();
    if (c.emptyFile) {
      ASSERT_TRUE(FileSystem::WriteAllBytes("ISavableGlobal.adat", {}));
    }
    if (c.emptyBackup) {
      ASSERT_TRUE(FileSystem::WriteAllBytes("ISavableGlobal.adat.bak", {}));
    }
    player_.gold = 4;
    EXPECT_TRUE(Reload()) << c.name;
    EXPECT_EQ(player_.gold, 0) << c.name;
    model_->Save(true);
    EXPECT_FALSE(Bytes("ISavableGlobal.adat.bak").empty()) << c.name;
    EXPECT_EQ(Bytes("ISavableGlobal.adat.bak"), Bytes("ISavableGlobal.adat")) << c.name;
  }
}

// Here neither the files nor their backups decrypt, so the load finds nothing and reports a new
// game. The original bytes must still exist after the save that follows.
TEST_F(SaveModelTest, UnreadableFilesStartANewGameButAreKept) {
  model_->LoadMethod();
  player_.gold = 5;
  model_->Save(true);
  const platform::Bytes good = Bytes("ISavableGlobal.adat");
  CryptoController::Configure({std::string(256, 'b'), ""});  // as if the key had changed
  player_.gold = 77;
  const bool isNew = Reload();
  CryptoController::Configure({});
  EXPECT_TRUE(isNew);
  EXPECT_EQ(player_.gold, 0);
  model_->Save(true);
  EXPECT_EQ(Bytes("ISavableGlobal.adat.unreadable"), good);
  EXPECT_NE(Bytes("ISavableGlobal.adat.bak"), Bytes("ISavableGlobal.adat"));
}

// Both copies decrypt but fail their digest. The player starts fresh, the count becomes -1 and the
// save text is empty. The next save raises the count to 0, whereas in a new game it goes from 0 to
// 1.
TEST_F(SaveModelTest, DigestMismatchCountsAsReadWithFreshState) {
  model_->LoadMethod();
  player_.gold = 5;
  model_->Save(true);
  std::string json = Decrypted("ISavableGlobal.adat");
  json.replace(json.find("gold\\\":5"), 8, "gold\\\":9");
  platform::Bytes tampered = CryptoController::instance().EncryptToBytes(json);
  ASSERT_TRUE(FileSystem::WriteAllBytes("ISavableGlobal.adat", tampered));
  ASSERT_TRUE(FileSystem::WriteAllBytes("ISavableGlobal.adat.bak", tampered));
  player_.gold = 77;
  EXPECT_FALSE(Reload());
  EXPECT_EQ(player_.gold, 0);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), -1);
  EXPECT_EQ(model_->GetSaveString(SavableType::ISavableGlobal), "");
  model_->Save(true);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), 0);
  // The invalid backup is not replaced in this run.
  EXPECT_EQ(Bytes("ISavableGlobal.adat.bak"), tampered);
}

// The save at 10 seconds renews the file but not the backup. The third comes 970 seconds after the
// first, past the 900 of fifteen minutes, so the backup follows again.
TEST_F(SaveModelTest, BackupAtMostEveryFifteenMinutes) {
  model_->LoadMethod();
  player_.gold = 1;
  model_->Save(true);
  const platform::Bytes first = Bytes("ISavableGlobal.adat");
  Advance(10);
  player_.gold = 2;
  model_->Save(true);
  EXPECT_NE(Bytes("ISavableGlobal.adat"), first);
  EXPECT_EQ(Bytes("ISavableGlobal.adat.bak"), first);
  Advance(16 * 60, 5);
  player_.gold = 3;
  model_->Save(true);
  EXPECT_EQ(Bytes("ISavableGlobal.adat.bak"), Bytes("ISavableGlobal.adat"));
}

// The forced save is at 0 s, the unforced calls at 1 s and 2.5 s. Nothing more is written by 5 s,
// and one save has run by 6 s. With the same wait the first call would have run by 4.5 s, so the
// second has replaced it.
TEST_F(SaveModelTest, UnforcedSaveInsideTheGapIsDeferredAndReplaced) {
  model_->LoadMethod();
  model_->Save(true);
  const int written = model_->GetSaveCount(SavableType::ISavableGlobal);
  Advance(1);
  model_->Save(false);
  Advance(1.5);
  model_->Save(false);  // replaces the pending one
  Advance(2.5);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), written);
  Advance(1);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), written + 1);
  Advance(10);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), written + 1);
}

TEST_F(SaveModelTest, RepeatingTimerSavesEveryFiveMinutes) {
  // A fresh set of hooks brings back the default of 5 minutes in place of the fixture's 600. The
  // model is then made anew, because the one from SetUp was created under the old value.
  SaveModelHooks::Get().minutesToAutoSave = SaveModelHooks{}.minutesToAutoSave;
  platform::GameObject::Destroy(model_->gameObject());
  engine_->Step();
  model_ = platform::GameObject::Create("SaveModel")->AddComponent<SaveModel>();
  model_->LoadMethod();
  // With frames of two seconds, 298 s is just short of the first 300, 302 s is just past it, and
  // 602 s is just past the second.
  Advance(5 * 60 - 2, 2);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), 0);
  Advance(4, 2);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), 1);
  Advance(5 * 60, 2);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), 2);
}

TEST_F(SaveModelTest, NothingIsWrittenWhileSavingIsOffOrBeforeTheLoad) {
  model_->Save(true);
  EXPECT_FALSE(FileSystem::FileExists("ISavableGlobal.adat"));
  model_->LoadMethod();
  SaveModel::AllowSaving(false);
  model_->Save(true);
  EXPECT_FALSE(FileSystem::FileExists("ISavableGlobal.adat"));
}

// The two files are written independently: Player throws, so the global file and its count of 1
// stay, while the system count goes to 2.
TEST_F(SaveModelTest, FailingParticipantLeavesItsFileAndTheOtherIsWritten) {
  model_->LoadMethod();
  player_.gold = 3;
  shop_.gems = 1;
  model_->Save(true);
  const platform::Bytes before = Bytes("ISavableGlobal.adat");
  Advance(5);
  player_.failSave = true;
  shop_.gems = 2;
  model_->Save(true);
  EXPECT_EQ(Bytes("ISavableGlobal.adat"), before);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableGlobal), 1);
  EXPECT_EQ(model_->GetSaveCount(SavableType::ISavableSystem), 2);
  EXPECT_TRUE(log_.Contains("(TypedSsaveFile.GetSaveString) player broke"));
}

TEST_F(SaveModelTest, FailedWriteIsReportedAndKeepsTheOldFile) {
  model_->LoadMethod();
  model_->Save(true);
  const platform::Bytes before = Bytes("ISavableGlobal.adat");
  Advance(5);
  FileSystem::SetWriteFaultForTesting([](const std::filesystem::path&) { return true; });
  model_->Save(true);
  EXPECT_EQ(Bytes("ISavableGlobal.adat"), before);
  EXPECT_LE(model_->saveTimer(), 0);
  EXPECT_TRUE(log_.Contains("(SaveModel.WriteSaveFile) Could not write the save file"));
}

TEST_F(SaveModelTest, ChallengeGameUsesItsOwnFiles) {
  bool challenge = true;
  // Captures the local by reference, so that changing `challenge` later switches the model between
  // the two sets of files.
  GameFacts::Get().isInChallengeMode = [&] { return challenge; };
  EXPECT_EQ(SaveModel::GetSaveFileName(SavableType::ISavableSystem),
            "ISavableSystemChallenge.adat");
  EXPECT_EQ(SaveModel::GetSaveFileName(SavableType::ISavableSystem, false), "ISavableSystem.adat");
  model_->LoadMethod();
  model_->Save(true);
  EXPECT_TRUE(SaveModel::HasChallengeSave());
  challenge = false;
  model_->LoadMethod();
  model_->Save(true);
  SaveModel::DeleteChallengeSaveFiles();
  EXPECT_FALSE(SaveModel::HasChallengeSave());
  for (const char* gone : {"ISavableGlobalChallenge.adat", "ISavableGlobalChallenge.adat.bak",
                           "ISavableSystemChallenge.adat", "ISavableSystemChallenge.adat.bak"}) {
    EXPECT_FALSE(FileSystem::Exists(gone)) << gone;
  }
  EXPECT_TRUE(FileSystem::FileExists("ISavableGlobal.adat"));
  EXPECT_TRUE(FileSystem::FileExists("ISavableSystem.adat.bak"));
}

TEST_F(SaveModelTest, WipeKeepsACopyThenStopsSaving) {
  model_->LoadMethod();
  model_->Save(true);
  const platform::Bytes before = Bytes("ISavableGlobal.adat");
  // The server client's account-deleted flow calls these two in this order.
  SaveModel::BackupSaveFilesBeforeWipe();
  EXPECT_FALSE(engine_->quitRequested());
  SaveModel::DeleteCurrentAccountSaveFilesAndRestart();
  EXPECT_TRUE(engine_->quitRequested());
  EXPECT_FALSE(FileSystem::Exists("ISavableGlobal.adat"));
  EXPECT_FALSE(FileSystem::Exists("ISavableGlobal.adat.bak"));
  EXPECT_EQ(Bytes("ISavableGlobal.adat.wiped"), before);
  // Even a forced save must write nothing now, or it would bring the deleted files back from the
  // values in memory.
  model_->Save(true);
  EXPECT_FALSE(FileSystem::Exists("ISavableGlobal.adat"));
}

// Three outcomes are kept apart: a known participant gives its dictionary, an unknown name gives
// an empty one, and a file that does not exist gives none.
TEST_F(SaveModelTest, ReadsOneParticipantFromTheOtherGamesFile) {
  GameFacts::Get().isInChallengeMode = [] { return true; };
  model_->LoadMethod();
  player_.gold = 11;
  model_->Save(true);
  auto dict = SaveModel::GetSavableGlobalDict<Player>(true);
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->GetValueOrDefault("gold", 0), 11);
  EXPECT_TRUE(SaveModel::GetSavableGlobalDict("Nobody", true)->empty());
  EXPECT_FALSE(SaveModel::GetSavableGlobalDict<Player>(false));
  // The default is -1, so the 0 shows that a stored value was found.
  EXPECT_EQ(SaveModel::GetSavableSystemDict<Shop>(true)->GetValueOrDefault("gems", -1), 0);
  const std::string name = "ISavableGlobalChallenge.adat";
  std::string json = Decrypted(name);
  json.replace(json.find("gold\\\":11"), 9, "gold\\\":99");
  ASSERT_TRUE(FileSystem::WriteAllBytes(name, CryptoController::instance().EncryptToBytes(json)));
  // Without this the good backup could answer in place of the changed file.
  ASSERT_TRUE(FileSystem::Delete(name + ".bak"));
  EXPECT_FALSE(SaveModel::GetSavableGlobalDict<Player>(true));
}

TEST_F(SaveModelTest, UploadSendsBothTextsAndAlertsOnlyWithAMessage) {
  std::string description;
  platform::Json allSave;
  bool success = true;
  std::vector<std::string> alerts;
  SaveModelHooks::Get().uploadSave = [&](const std::string& d, const platform::Json& a,
                                         std::function<void(bool)> done) {
    description = d;
    allSave = a;
    done(success);
  };
  SaveModelHooks::Get().showAlert = [&](const std::string& title, const std::string& text) {
    alerts.push_back(title + ":" + text);
  };
  model_->LoadMethod();
  model_->Save(true);
  model_->UploadSaveToServer("force_send", "");
  EXPECT_EQ(description, "force_send");
  const platform::Json& parsed = allSave;
  EXPECT_EQ(parsed["ISavableGlobal"], model_->GetSaveString(SavableType::ISavableGlobal));
  EXPECT_EQ(parsed["ISavableSystem"], model_->GetSaveString(SavableType::ISavableSystem));
  EXPECT_TRUE(alerts.empty());
  model_->UploadSaveToServer("help", "Thanks!");
  success = false;
  model_->UploadSaveToServer("help", "Thanks!");
  // Three uploads leave one alert: the first has no message, the second has one and succeeds, the
  // third has one but fails.
  EXPECT_EQ(alerts, std::vector<std::string>{"SUPPORT:Thanks!"});
}

TEST_F(SaveModelTest, TestSaveTextReplacesTheLoadedRecord) {
  model_->LoadMethod();
  // No text file exists yet, so the answer is true, as for a new game. Once it exists, its bare
  // save text, with no record or encryption around it, goes into the participants.
  EXPECT_TRUE(model_->LoadTestSave(SavableType::ISavableGlobal));
  ASSERT_TRUE(FileSystem::WriteAllText("ISavableGlobaltest.txt", R"({"Player":{"gold":31}})"));
  EXPECT_FALSE(model_->LoadTestSave(SavableType::ISavableGlobal));
  EXPECT_EQ(player_.gold, 31);
  model_->WriteTestFile(SavableType::ISavableSystem);
  EXPECT_EQ(FileSystem::ReadAllText("ISavableSystemtest.txt"),
            model_->GetSaveString(SavableType::ISavableSystem));
}

}  // namespace

namespace {

// The pointers are null at first, so the export is an empty object. Then both add their keys, and
// when the first throws, the key of the second still arrives.
TEST_F(SaveModelTest, ExportCollectsEveryLiveExporter) {
  EXPECT_EQ(SaveModel::GetExportString(), "{}");
  Exporter exporter;
  LaterExporter later;
  Exporter::current = &exporter;
  LaterExporter::current = &later;
  EXPECT_EQ(SaveModel::GetExportString(), R"({"heroes":12,"pets":3})");
  exporter.fail = true;
  EXPECT_EQ(SaveModel::GetExportString(), R"({"pets":3})");
  EXPECT_TRUE(log_.Contains("export broke"));
  // The exporters are locals of this test and TearDown does not touch these pointers, so they are
  // cleared here.
  Exporter::current = nullptr;
  LaterExporter::current = nullptr;
}

// With both switches on but no savetest.txt, the load answers true. The text then shows the two
// accepted forms: the global part as a string holding JSON, the system part as a nested object.
TEST_F(SaveModelTest, DebugSaveTextReplacesTheFilesWhenSwitchedOn) {
  SaveModelHooks::Get().isTestMode = [] { return true; };
  SaveModelHooks::Get().loadFromTestSave = [] { return true; };
  EXPECT_TRUE(model_->LoadMethod());
  ASSERT_TRUE(FileSystem::WriteAllText(
      "savetest.txt",
      R"({"ISavableGlobal":"{\"Player\":{\"gold\":8}}","ISavableSystem":{"Shop":{"gems":2}}})"));
  EXPECT_FALSE(model_->LoadMethod());
  EXPECT_EQ(player_.gold, 8);
  EXPECT_EQ(shop_.gems, 2);
}

}  // namespace

namespace {

TEST(SaveModelSerializerTest, ObjectsRoundTripThroughJsonText) {
  testing_support::LogCapture log;
  // The byte 0xFF is not valid UTF-8, so it is written as U+FFFD, the bytes EF BF BD, instead of
  // failing the call. Key b stays before a, in the order given.
  platform::Json value = {{"b", 1}, {"a", "\xff"}};
  EXPECT_EQ(SaveModel::GetSerializedString(value), "{\"b\":1,\"a\":\"\xEF\xBF\xBD\"}");
  EXPECT_EQ(SaveModel::GetDeserializedObject<std::vector<int>>("[1,2]"), (std::vector<int>{1, 2}));
  // Text that does not parse and JSON of the wrong type both give a default value, here an empty
  // vector.
  EXPECT_TRUE(SaveModel::GetDeserializedObject<std::vector<int>>("{oops").empty());
  EXPECT_TRUE(SaveModel::GetDeserializedObject<std::vector<int>>("{}").empty());
}

TEST(SaveModelRecordTest, EachInterfaceGetsItsTypedRecordAndAnyOtherAPlainOne) {
  testing_support::LogCapture log;
  EXPECT_NE(dynamic_cast<TypedSaveFile<ISavableGlobal>*>(
                SaveModel::GetTypedSaveFile(SavableType::ISavableGlobal).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<TypedSaveFile<ISavableSystem>*>(
                SaveModel::GetTypedSaveFile(SavableType::ISavableSystem).get()),
            nullptr);
  SaveModelHooks::Get().isTestMode = [] { return true; };
  // 7 matches neither of the kinds above, so an untyped record with empty save text comes back and
  // a message is logged.
  auto plain = SaveModel::GetTypedSaveFile(static_cast<SavableType>(7));
  // This test has no fixture to restore the hooks, so it puts the defaults back itself.
  SaveModelHooks::Get() = SaveModelHooks{};
  EXPECT_EQ(plain->GetSaveString(), std::string());
  EXPECT_TRUE(log.Contains("Returned a non typed save dict"));
}

}  // namespace
