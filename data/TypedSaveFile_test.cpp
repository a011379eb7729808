/*
 * Drives the save record through decoding, loading, saving and encoding with participants
 * registered here. Each participant class has a static `current` pointer that its registered
 * accessor returns, so a test can withdraw or swap an instance while the registration stays. The
 * fixture points the three numbered parts at its own members before each test and clears the
 * pointers afterwards. Since a failing load or save is caught and reported instead of thrown,
 * tests look for it in the captured log, the exception handler's state and the values left in the
 * parts.
 */
#include "data/TypedSaveFile.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/CryptoController.h"
#include "foundation/ExceptionHandlerScript.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISavableSystem.h"
#include "foundation/ISaveExport.h"
#include "testing/LogCapture.h"

namespace {

// A participant whose singleton instance the test controls.
template <int N>
class Part : public ISavableGlobal {
 public:
  // One pointer for each N, so Alpha, Beta and Gamma come and go independently. Null means the
  // participant is absent.
  static Part* current;
  static Part* instance() { return current; }
  int value = 0;
  bool throwOnLoad = false;
  bool throwOnSave = false;
  // Counts failing loads too: it goes up before the throw, while `value` is assigned only after
  // it.
  int loads = 0;
  void SaveToSaveDict(SaveDict<ISavableGlobal>& d) override {
    if (throwOnSave) throw std::runtime_error("save broke");
    d.Set("value", value);
  }
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& d) override {
    ++loads;
    if (throwOnLoad) throw std::runtime_error("load broke");
    // -1 marks a load that found no entry, as distinct from the 0 a new part starts with.
    value = d.GetValueOrDefault("value", -1);
  }
};
template <int N>
Part<N>* Part<N>::current = nullptr;

using Alpha = Part<1>;
using Beta = Part<2>;
using Gamma = Part<3>;

const SaveFileParticipants<ISavableGlobal>::Registrar alphaReg{"TestAlpha",
                                                               [] { return Alpha::instance(); }};
// Registered ahead of Beta, so registration order and name order differ and the order test can
// tell them apart.
const SaveFileParticipants<ISavableGlobal>::Registrar gammaReg{"TestGamma",
                                                               [] { return Gamma::instance(); }};
const SaveFileParticipants<ISavableGlobal>::Registrar betaReg{"TestBeta",
                                                              [] { return Beta::instance(); }};

// A participant keeping a text, as a player's name or a pasted share string is kept.
class TextPart : public ISavableGlobal {
 public:
  static TextPart* current;
  static TextPart* instance() { return current; }
  std::string text;
  void SaveToSaveDict(SaveDict<ISavableGlobal>& d) override { d.Set("text", text); }
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& d) override {
    text = d.GetValueOrEmpty<std::string>("text");
  }
};
// Stays null except in the test of control characters; elsewhere the record skips this part and
// its key does not show up in the expected texts.
TextPart* TextPart::current = nullptr;
const SaveFileParticipants<ISavableGlobal>::Registrar textReg{"ControlTextPart",
                                                              [] { return TextPart::instance(); }};

class TypedSaveFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The handler's state is static: a report left by an earlier test would otherwise make
    // HasReported true in this one.
    ExceptionHandlerScript::ResetForTesting();
    Alpha::current = &a_;
    Beta::current = &b_;
    Gamma::current = &c_;
  }
  void TearDown() override {
    // The parts are members of the fixture and die with it, so the accessors must not go on
    // returning their addresses.
    Alpha::current = nullptr;
    Beta::current = nullptr;
    Gamma::current = nullptr;
    TextPart::current = nullptr;
    ExceptionHandlerScript::ResetForTesting();
  }
  // The record comes back with the current instances already taken, ready for Save or
  // GetSaveString. A failed load does not stop this helper; the caller has to check LoadFailed or
  // the log.
  static TypedSaveFile<ISavableGlobal> Loaded(const std::string& text) {
    TypedSaveFile<ISavableGlobal> file;
    file.saveString = text;
    file.Load();
    return file;
  }
  Alpha a_;
  Beta b_;
  Gamma c_;
  testing_support::LogCapture log_;
};

// The test participants declare no place: they come by name, whatever their registration order,
// and the order of this program's participants has nothing wrong in it.
TEST(SaveFileParticipantsTest, ParticipantsThatDeclareNoPlaceFollowByName) {
  using Global = SaveFileParticipants<ISavableGlobal>;
  std::vector<std::string> names;
  for (const auto& entry : Global::All()) {
    // The list holds every participant registered in the program, ControlTextPart among them, so
    // it is narrowed to the three under test.
    if (entry.className.starts_with("Test")) names.push_back(entry.className);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"TestAlpha", "TestBeta", "TestGamma"}));
  EXPECT_TRUE(Global::OrderProblems().empty());
  EXPECT_TRUE(SaveFileParticipants<ISaveExport>::OrderProblems().empty());
}

TEST_F(TypedSaveFileTest, ParticipantsAreVisitedInOrder) {
  a_.value = 1;
  b_.value = 2;
  c_.value = 3;
  auto file = Loaded("");
  EXPECT_EQ(a_.value, -1);  // a fresh record hands out empty dictionaries
  // The load has just overwritten all three values with -1, so they are set again before
  // collecting.
  a_.value = 1;
  b_.value = 2;
  c_.value = 3;
  // Comparing the whole text checks the order of the keys as well as the values.
  EXPECT_EQ(*file.GetSaveString(),
            R"({"TestAlpha":{"value":1},"TestBeta":{"value":2},"TestGamma":{"value":3}})");
}

TEST_F(TypedSaveFileTest, RoundTripThroughTheEncryptedRecord) {
  auto file = Loaded("");
  // Assigned after the load, which would have replaced them with -1.
  a_.value = 10;
  b_.value = 20;
  c_.value = 30;
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(file.saveCount, 1);
  platform::Bytes first = file.EncodeFile();
  platform::Bytes second = file.EncodeFile();
  // Encoding one unchanged record twice gives different bytes that decrypt to the same text, so
  // two files cannot be compared byte by byte.
  EXPECT_NE(first, second);
  EXPECT_EQ(CryptoController::instance().DecryptFromBytes(first),
            CryptoController::instance().DecryptFromBytes(second));

  // Zeroed so that the values checked below can only have come from the file.
  a_.value = b_.value = c_.value = 0;
  TypedSaveFile<ISavableGlobal> read;
  ASSERT_EQ(read.DecodeFile(first), SaveFile::ReadResult::Ok);
  EXPECT_EQ(read.saveCount, 1);
  ASSERT_TRUE(read.Load());
  EXPECT_EQ(a_.value, 10);
  EXPECT_EQ(b_.value, 20);
  EXPECT_EQ(c_.value, 30);

  // At the largest 32-bit value the count stays put; adding one would overflow a signed integer,
  // which is undefined.
  read.saveCount = std::numeric_limits<std::int32_t>::max();
  ASSERT_TRUE(read.Save());
  EXPECT_EQ(read.saveCount, std::numeric_limits<std::int32_t>::max());
}

// Every control character, quotes and backslashes in a kept text come back from the encrypted
// file as they went in, and the record reads as itself (no backup needed).
TEST_F(TypedSaveFileTest, ControlCharactersInAKeptTextSurviveTheFile) {
  TextPart part;
  // TearDown clears this pointer, so the local part cannot be reached from a later test.
  TextPart::current = &part;
  std::string every;
  // Gives 0x01 to 0x1F; the next line adds DEL, a quote, a backslash and a two-byte UTF-8
  // character.
  for (int c = 1; c < 0x20; ++c) every += static_cast<char>(c);
  every += "\x7f\"\\ name \xc3\xa9";
  for (const std::string& text : {every, std::string("NFO'\x0finower ssowhwerMsc.\nINh")}) {
    SCOPED_TRACE(testing::PrintToString(text));
    auto file = Loaded("");
    part.text = text;
    ASSERT_TRUE(file.Save());
    // The same part is written and read back, so it is emptied in between.
    part.text.clear();
    TypedSaveFile<ISavableGlobal> read;
    std::string error;
    ASSERT_EQ(read.DecodeFile(file.EncodeFile(), &error), SaveFile::ReadResult::Ok) << error;
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(part.text, text);
  }
}

TEST_F(TypedSaveFileTest, OneChangedCharacterInvalidatesTheRecord) {
  auto file = Loaded("");
  a_.value = 12345;
  ASSERT_TRUE(file.Save());
  std::string json = CryptoController::instance().DecryptFromBytes(file.EncodeFile());
  auto at = json.find("12345");
  ASSERT_NE(at, std::string::npos);
  // 12345 becomes 92345: still valid JSON of the same length, and encrypted again properly below,
  // so only the hash check can refuse it.
  json[at] = '9';
  platform::Bytes tampered = CryptoController::instance().EncryptToBytes(json);

  TypedSaveFile<ISavableGlobal> read;
  EXPECT_EQ(read.DecodeFile(tampered), SaveFile::ReadResult::Invalidated);
  // An invalidated record is emptied and its count set to -1, so the save further down brings it
  // to 0.
  EXPECT_EQ(read.saveCount, -1);
  EXPECT_EQ(read.saveString, "");
  EXPECT_TRUE(log_.Contains("Save file hash check failed!!"));
  read.Load();
  // The emptied text loads as an empty object, which gives the part its default.
  EXPECT_EQ(a_.value, -1);
  ASSERT_TRUE(read.Save());
  EXPECT_EQ(read.saveCount, 0);
}

TEST_F(TypedSaveFileTest, UnreadableRecordsLeaveTheRecordUntouched) {
  // In turn: no JSON, JSON that is not an object, a save text that is a number, a count that is a
  // string, and a count too large for 32 bits.
  const char* texts[] = {"not json", "[1,2]", R"({"saveString":5})",
                         R"({"saveString":"{}","saveCount":"7"})",
                         R"({"saveString":"{}","saveCount":99999999999})"};
  for (const char* text : texts) {
    TypedSaveFile<ISavableGlobal> read;
    read.saveCount = 4;
    std::string error;
    EXPECT_EQ(read.FromJsonText(text, &error), SaveFile::ReadResult::Unreadable) << text;
    EXPECT_FALSE(error.empty());
    // Still the 4 set above: a refused text must not change the record halfway.
    EXPECT_EQ(read.saveCount, 4);
  }
  TypedSaveFile<ISavableGlobal> shortFile;
  EXPECT_EQ(shortFile.DecodeFile(platform::Bytes(7, 0)), SaveFile::ReadResult::Unreadable);
}

// However the text came in, a value nested past the reader's limit is refused before it is
// built, and the record reports it instead of crashing.
TEST_F(TypedSaveFileTest, SaveTextNestedTooDeepIsRefused) {
  const std::string deep =
      R"({"TestAlpha":{"value":)" + std::string(100000, '[') + std::string(100000, ']') + "}}";
  // The base class encodes the deep text as it stands, so the refusal has to come from the typed
  // record, which parses the save text while decoding.
  SaveFile hostile;
  hostile.saveString = deep;
  hostile.saveCount = 5;
  TypedSaveFile<ISavableGlobal> read;
  read.saveCount = 2;
  std::string error;
  EXPECT_EQ(read.DecodeFile(hostile.EncodeFile(), &error), SaveFile::ReadResult::Unreadable);
  EXPECT_NE(error.find("nested deeper than 512 levels"), std::string::npos) << error;
  // Neither the count of 5 nor the text was taken over from the refused file.
  EXPECT_EQ(read.saveCount, 2);
  EXPECT_EQ(read.saveString, "");

  a_.value = 7;
  // Here the text is set directly, with no decoding before it. The load itself parses it and fails
  // before reaching any participant, so Alpha keeps its 7.
  auto loaded = Loaded(deep);
  EXPECT_TRUE(loaded.LoadFailed());
  EXPECT_EQ(a_.value, 7);
  EXPECT_TRUE(log_.Contains("nested deeper than 512 levels"));
  loaded.saveString = deep;
  EXPECT_FALSE(loaded.GetSaveDict());
}

// The text parsed when the file was decoded serves the load only while it is still the text.
TEST_F(TypedSaveFileTest, TextChangedAfterDecodingIsParsedAgain) {
  SaveFile written;
  written.saveString = R"({"TestAlpha":{"value":1}})";
  TypedSaveFile<ISavableGlobal> read;
  ASSERT_EQ(read.DecodeFile(written.EncodeFile()), SaveFile::ReadResult::Ok);
  // Decoding kept the parsed value 1 together with its text. The text now differs from the kept
  // one, so the load parses again and gives 2.
  read.saveString = R"({"TestAlpha":{"value":2}})";
  ASSERT_TRUE(read.Load());
  EXPECT_EQ(a_.value, 2);
  ASSERT_EQ(read.DecodeFile(written.EncodeFile()), SaveFile::ReadResult::Ok);
  // This time the text is the decoded one, so the kept value serves the load and is used up by it.
  ASSERT_TRUE(read.Load());
  EXPECT_EQ(a_.value, 1);
  // A second load reads the text again rather than an emptied value.
  a_.value = 0;
  ASSERT_TRUE(read.Load());
  EXPECT_EQ(a_.value, 1);
}

TEST_F(TypedSaveFileTest, ParticipantWithoutInstanceIsSkippedAndItsEntryDropped) {
  Beta::current = nullptr;
  // A 99 that survives the load shows that Beta was not called, although the text has an entry for
  // it.
  b_.value = 99;
  auto file = Loaded(R"({"TestBeta":{"value":5},"Gone":{"x":1},"TestAlpha":{"value":4}})");
  EXPECT_EQ(a_.value, 4);
  EXPECT_EQ(b_.value, 99);
  // "Gone" belongs to no participant and is lost on saving, as is Beta's entry. Gamma had no
  // entry, loaded its default and is written with it.
  EXPECT_EQ(*file.GetSaveString(), R"({"TestAlpha":{"value":4},"TestGamma":{"value":-1}})");
  // An instance that appears later is still skipped by this record.
  Beta::current = &b_;
  // The record noted a null instance at load, and Live turns that down whatever the accessor
  // returns now. Another SetupSavables, which each load runs, would take Beta in.
  EXPECT_EQ(file.GetSaveString()->find("TestBeta"), std::string::npos);
}

TEST_F(TypedSaveFileTest, ReplacedInstanceIsNotTouched) {
  auto file = Loaded("");
  Alpha replacement;
  Alpha::current = &replacement;  // the first one was destroyed, a new one came up
  // Live compares the accessor's result with the pointer taken at load. They differ, so neither
  // the old nor the new object is called.
  EXPECT_EQ(file.GetSaveString()->find("TestAlpha"), std::string::npos);
}

TEST_F(TypedSaveFileTest, FailingLoadStopsLaterParticipantsAndNamesTheClass) {
  b_.throwOnLoad = true;
  c_.value = 77;
  Loaded(R"({"TestAlpha":{"value":1},"TestBeta":{"value":2},"TestGamma":{"value":3}})");
  // Alpha comes before the failing Beta and keeps what it loaded: nothing is rolled back.
  EXPECT_EQ(a_.value, 1);
  EXPECT_EQ(c_.loads, 0);
  EXPECT_EQ(c_.value, 77);
  // Must match the prefix in LoadSaveString letter for letter, "TypedSsaveFile" included.
  EXPECT_TRUE(log_.Contains("(TypedSsaveFile.LoadSaveString - TestBeta) load broke"));
  EXPECT_TRUE(log_.Contains("Failed to load save file: load broke"));
  EXPECT_TRUE(ExceptionHandlerScript::HasReported());
}

TEST_F(TypedSaveFileTest, FailingSaveGivesNoTextAndLeavesTheRecord) {
  auto file = Loaded(R"({"TestAlpha":{"value":1}})");
  ASSERT_TRUE(file.Save());
  std::string before = file.saveString;
  b_.throwOnSave = true;
  // Alpha is already collected when Beta throws; the partial object is dropped, and text and count
  // stay those of the first save.
  EXPECT_FALSE(file.Save());
  EXPECT_EQ(file.saveString, before);
  EXPECT_EQ(file.saveCount, 1);
  EXPECT_TRUE(log_.Contains("(TypedSsaveFile.GetSaveString) save broke"));
}

TEST_F(TypedSaveFileTest, GetSaveDictParsesWithoutTouchingParticipants) {
  TypedSaveFile<ISavableGlobal> file;
  file.saveString = R"({"TestAlpha":{"value":8}})";
  auto dict = file.GetSaveDict();
  ASSERT_TRUE(dict);
  // Nothing was loaded, so the dictionary comes straight from the text and Alpha is not involved.
  EXPECT_EQ(
      dict->GetValueOrEmpty<SaveDict<ISavableGlobal>>("TestAlpha").GetValueOrDefault("value", 0),
      8);
  EXPECT_EQ(a_.loads, 0);
  file.saveString = "{broken";
  EXPECT_FALSE(file.GetSaveDict());
  EXPECT_TRUE(log_.Contains("(TypedSaveFile.GetSaveDict - ) "));
  file.saveString = "";
  // An empty text counts as an empty object, not as a failure.
  EXPECT_TRUE(file.GetSaveDict()->empty());
}

TEST_F(TypedSaveFileTest, RecordWithoutParticipantsHashesTheEmptyObject) {
  TypedSaveFile<ISavableSystem> file;
  file.Load();
  ASSERT_TRUE(file.Save());
  // No ISavableSystem participant adds an entry here, so the collected object is empty but still
  // written as two characters.
  EXPECT_EQ(file.saveString, "{}");
  file.PrepareForSave();
  // Putting playerData through TransformDigest gives the SHA-256 of the save text.
  EXPECT_EQ(CryptoController::instance().TransformDigest(file.playerData),
            CryptoController::HashSHA256("{}"));
}

}  // namespace
