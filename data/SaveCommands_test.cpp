/*
 * Runs DecryptSave on files written through SaveFile or as raw bytes, and checks both the result
 * code and the printed text. The masking tests search the whole output for the secret, so a leak
 * anywhere in it fails them, including in an error message.
 */
#include "data/SaveCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/CryptoController.h"
#include "data/SaveFile.h"
#include "platform/io/FileSystem.h"
#include "platform/net/Json.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

TEST(SaveCommandsTest, PrintsTheDecryptedRecord) {
  testing_support::TempDir dir;
  SaveFile record;
  record.saveString = R"({"PlayerModel":{"gold":3}})";
  record.saveCount = 12;
  // Written under a relative name and read back through dir.path(), so the TempDir must exist
  // before the write.
  ASSERT_TRUE(platform::FileSystem::WriteAllBytes("ISavableGlobal.adat", record.EncodeFile()));
  std::ostringstream out;
  EXPECT_EQ(DecryptSave((dir.path() / "ISavableGlobal.adat").string(), out), 0);
  auto printed = platform::Json::parse(out.str());
  // Nothing in this text is secret, so it must come back character for character.
  EXPECT_EQ(printed["saveString"], record.saveString);
  EXPECT_EQ(printed["saveCount"], 12);
  EXPECT_EQ(printed["playerData"], record.playerData);
}

TEST(SaveCommandsTest, CredentialsArePrintedMasked) {
  testing_support::TempDir dir;
  SaveFile record;
  record.saveString = R"({"AccountModel":{"playerID":"p1","authToken":"s3cret"},"X":{"n":1}})";
  ASSERT_TRUE(platform::FileSystem::WriteAllBytes("ISavableGlobal.adat", record.EncodeFile()));
  std::ostringstream out;
  EXPECT_EQ(DecryptSave((dir.path() / "ISavableGlobal.adat").string(), out), 0);
  EXPECT_EQ(out.str().find("s3cret"), std::string::npos) << out.str();
  // Parsed twice: the printed record is JSON, and its saveString is JSON text again.
  auto inner =
      platform::Json::parse(platform::Json::parse(out.str())["saveString"].get<std::string>());
  EXPECT_EQ(inner["AccountModel"]["authToken"], "***");
  // The neighbours of a masked key keep their values.
  EXPECT_EQ(inner["AccountModel"]["playerID"], "p1");
  EXPECT_EQ(inner["X"]["n"], 1);
}

TEST(SaveCommandsTest, SaveTextsThatDoNotReadAreRefused) {
  testing_support::TempDir dir;
  struct Case {
    const char* name;
    std::string saveString;
  };
  // Both texts hold a credential but do not parse: one nests too deep, the other lacks its closing
  // braces.
  const Case cases[] = {
      {"nested 100,000 deep", R"({"A":{"authToken":"s3cret","x":)" + std::string(100000, '[') +
                                  std::string(100000, ']') + "}}"},
      {"not JSON", R"({"A":{"authToken":"s3cret")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveFile record;
    record.saveString = c.saveString;
    ASSERT_TRUE(platform::FileSystem::WriteAllBytes("ISavableGlobal.adat", record.EncodeFile()));
    std::ostringstream out;
    EXPECT_EQ(DecryptSave((dir.path() / "ISavableGlobal.adat").string(), out), 2);
    // rfind with position 0 matches only at the start, so the output must begin with "error: ".
    EXPECT_EQ(out.str().rfind("error: ", 0), 0u) << out.str();
    EXPECT_EQ(out.str().find("s3cret"), std::string::npos);
  }
}

// Masking walks as deep as a save text may nest.
TEST(SaveCommandsTest, CredentialsAtTheDeepestAllowedLevelAreMasked) {
  testing_support::TempDir dir;
  SaveFile record;
  // 510 arrays around two nested objects make 512 levels, with the password in the innermost one.
  record.saveString =
      std::string(510, '[') + R"({"A":{"password":"s3cret"}})" + std::string(510, ']');
  ASSERT_TRUE(platform::FileSystem::WriteAllBytes("ISavableGlobal.adat", record.EncodeFile()));
  std::ostringstream out;
  EXPECT_EQ(DecryptSave((dir.path() / "ISavableGlobal.adat").string(), out), 0);
  EXPECT_EQ(out.str().find("s3cret"), std::string::npos);
  // The quotes appear escaped because the save text is printed as a string inside the outer JSON.
  EXPECT_NE(out.str().find(R"(\"password\":\"***\")"), std::string::npos);
}

TEST(SaveCommandsTest, BadFilesPrintAnErrorAndFail) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  struct Case {
    const char* name;
    platform::Bytes content;
  };
  // The first three fail on their bytes; the last decrypts properly but holds an array, which is
  // refused as a record.
  const Case cases[] = {
      {"empty", {}},
      {"short", platform::Bytes(5, 7)},
      {"random", platform::Bytes(64, 0x41)},
      {"not a record", CryptoController::instance().EncryptToBytes("[1,2]")},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file.
    ASSERT_TRUE(platform::FileSystem::WriteAllBytes("bad", c.content));
    std::ostringstream out;
    EXPECT_NE(DecryptSave((dir.path() / "bad").string(), out), 0) << c.name;
    EXPECT_EQ(out.str().rfind("error: ", 0), 0u) << c.name;
  }
  std::ostringstream out;
  // A file that cannot be opened gives 1, apart from the 2 for bad content.
  EXPECT_EQ(DecryptSave((dir.path() / "missing").string(), out), 1);
}

}  // namespace
