/*
 * Runs both commands on documents written into a temporary directory and compares the exact text
 * that comes out.
 */
#include "server/DataCommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/InfoDocs.h"
#include "data/ZVEncryption.h"
#include "platform/io/FileSystem.h"
#include "server/ServerVarsModel.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

// Stores the text encrypted at the download path. The folder is relative, so callers create their
// TempDir first.
void WriteDocument(const std::string& name, const std::string& text) {
  platform::FileSystem::CreateDirectory("gamedata");
  ASSERT_TRUE(platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath(name),
                                                 ZVEncryption::SimpleEncrypt(text)));
}

TEST(DataCommands, DumpDocumentWritesHeaderThenRowsInTheDialect) {
  testing_support::TempDir dir;
  // Mixes both kinds of line end and leaves the last row one cell short: the output has plain
  // newlines and keeps the short row short.
  WriteDocument("Sample", "Name,Note,Name2\r\nalpha,\"x,y\",1\nbeta,\"say \"\"hi\"\"\"\n");
  std::ostringstream out;
  EXPECT_EQ(DumpDocument("Sample", out), 0);
  EXPECT_EQ(out.str(), "Name,Note,Name2\nalpha,\"x,y\",1\nbeta,\"say \"\"hi\"\"\"\n");
}

TEST(DataCommands, DumpDocumentOfMissingDocumentFails) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  std::ostringstream out;
  EXPECT_EQ(DumpDocument("NoSuchDocument", out), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(log.Contains("Failed to load InfoDoc: NoSuchDocument"));
}

TEST(DataCommands, DumpServerVarsAppliesOverrides) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  // The variable is static and the override changes it, so it is put back for later tests.
  int saved = ServerVarsModel::minutesToAutoSave;
  WriteDocument("ServerVarOverride", "ServerVarsKey,Value\nminutesToAutoSave,2\n");
  std::ostringstream out;
  EXPECT_EQ(DumpServerVars(out), 0);
  ServerVarsModel::minutesToAutoSave = saved;
  std::string text = out.str();
  // The newlines on both sides make this match a whole line, not the tail of a longer name or
  // value.
  EXPECT_NE(text.find("\nminutesToAutoSave=2\n"), std::string::npos);
  EXPECT_NE(text.find("\nminVersion=6.2\n"), std::string::npos);
  EXPECT_NE(text.find("\nrateGamePopupStages=75,200,400\n"), std::string::npos);
  // One line for each variable in the table.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(ServerVarTable().size()));
}

}  // namespace
