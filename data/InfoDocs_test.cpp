/*
 * Checks which copy of an info document is read and what it yields: downloaded against packaged,
 * A/B variant against base, and a missing one against the log. Downloaded copies are written
 * encrypted under the relative folder gamedata, then read back through InfoDocs. The player group
 * source is shared by the whole process, so the fixture clears it after each test.
 */
#include "data/InfoDocs.h"

#include <gtest/gtest.h>

#include "data/InfoDocUpdater.h"
#include "data/ZVEncryption.h"
#include "platform/io/FileSystem.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

// A failed write ends only this helper; the calling test runs on.
void WriteDownloaded(const std::string& name, const std::string& text) {
  platform::FileSystem::CreateDirectory("gamedata");
  ASSERT_TRUE(platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath(name),
                                                 ZVEncryption::SimpleEncrypt(text)));
}

class InfoDocsTest : public testing::Test {
 protected:
  // The A/B test installs a lambda that refers to its loop variable, so the source must not
  // outlive the test.
  void TearDown() override { InfoDocs::SetPlayerGroupSource(nullptr); }
  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
};

TEST_F(InfoDocsTest, DownloadedPathIsMd5OfName) {
  EXPECT_EQ(InfoDocs::DownloadedPath("BonusInfo"),
            "gamedata/" + ZVEncryption::Md5Sum("BonusInfo") + ".fadat");
}

TEST_F(InfoDocsTest, DownloadedCopyWinsOverPackaged) {
  // A packaged copy has to exist, or the downloaded one would have nothing to win over.
  EXPECT_FALSE(InfoDocs::LoadAsText("ServerVarsInfo").empty());
  WriteDownloaded("ServerVarsInfo", "ServerVarsKey,Google,Amazon\nmaxStage,5,6\n");
  InfoDoc doc = InfoDocs::GetInfoDoc("ServerVarsInfo");
  // Two lines of text give one row, as the header line is not counted.
  ASSERT_EQ(doc.GetRowCount(), 1);
  EXPECT_EQ(doc.GetCellString(0, "Google"), "5");
  EXPECT_EQ(doc.sheetName, "ServerVarsInfo");
}

TEST_F(InfoDocsTest, MissingDocumentIsEmptyWithOptionalMessage) {
  InfoDoc doc = InfoDocs::GetInfoDoc("NoSuchDocument");
  EXPECT_EQ(doc.GetRowCount(), 0);
  EXPECT_TRUE(log_.Contains("Failed to load InfoDoc: NoSuchDocument"));
  // Cleared so that the count below covers the second call alone.
  log_.Clear();
  InfoDocs::GetInfoDoc("NoSuchDocument", false);
  EXPECT_EQ(log_.Entries().size(), 0u);
}

TEST_F(InfoDocsTest, ByteOrderMarkIsHonoured) {
  platform::FileSystem::CreateDirectory("gamedata");
  // The mark stands in front of the encrypted text, not inside it.
  ASSERT_TRUE(platform::FileSystem::WriteAllText(
      InfoDocs::DownloadedPath("Bom"), "\xEF\xBB\xBF" + ZVEncryption::SimpleEncrypt("a,b\n1,2\n")));
  EXPECT_EQ(InfoDocs::GetInfoDoc("Bom").ColumnIndex("a"), 0);
}

TEST_F(InfoDocsTest, AbVariantChosenByGroupAndNamedAfterBase) {
  WriteDownloaded("GorakScalingInfo", "v\nbase\n");
  WriteDownloaded("GorakScalingInfo_B", "v\nb\n");
  struct Case {
    std::string group;
    std::string value;
  } cases[] = {{"", "base"},
               {"GorakScalingInfo_B", "b"},
               {"GorakScalingInfo_Z", "base"},  // no such variant: the base document
               {"artifactCostA", "base"}};
  for (const auto& c : cases) {
    InfoDocs::SetPlayerGroupSource([&] { return c.group; });
    InfoDoc doc = InfoDocs::GetABTestInfoDoc("GorakScalingInfo");
    EXPECT_EQ(doc.GetCellString(0, "v"), c.value) << c.group;
    // The sheet keeps the base name even where the rows came from the _B document.
    EXPECT_EQ(doc.sheetName, "GorakScalingInfo");
  }
}

TEST_F(InfoDocsTest, AbVariantWithNothingAnywhereLogs) {
  InfoDocs::SetPlayerGroupSource([] { return std::string("MissingInfo_A"); });
  EXPECT_EQ(InfoDocs::GetABTestInfoDoc("MissingInfo").GetRowCount(), 0);
  // The message names the variant first, then the base tried after it.
  EXPECT_TRUE(log_.Contains("Failed to load InfoDocs: MissingInfo_A / MissingInfo"));
}

// The updater's check loads the downloaded copy; temporaries of killed writes of it go then.
TEST_F(InfoDocsTest, UpdateCheckRemovesTemporariesOfKilledWrites) {
  WriteDownloaded("AlphaInfo", "a,b\n1,2\n");
  const std::string path = InfoDocs::DownloadedPath("AlphaInfo");
  // Drops the folder, as the temporaries carry a dot in front of the bare file name.
  const std::string file = path.substr(path.find('/') + 1);
  const std::string stray = "gamedata/." + file + ".k1LL3d";
  // Same dot and name but another kind of ending: the clean-up must leave it alone.
  const std::string lookalike = "gamedata/." + file + ".old";
  ASSERT_TRUE(platform::FileSystem::WriteAllText(stray, "torn"));
  ASSERT_TRUE(platform::FileSystem::WriteAllText(lookalike, "kept"));
  // The checksum is that of the plain text, not of the encrypted file.
  InfoDocUpdater updater("AlphaInfo", ZVEncryption::Md5Sum("a,b\n1,2\n"), "https://host/a");
  EXPECT_FALSE(updater.NeedsUpdate());
  EXPECT_FALSE(platform::FileSystem::Exists(stray));
  EXPECT_TRUE(platform::FileSystem::FileExists(lookalike));
  EXPECT_EQ(InfoDocs::LoadAsText("AlphaInfo"), "a,b\n1,2\n");
}

}  // namespace
