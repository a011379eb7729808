/*
 * Checks the document list and the downloads over HTTP against a running server, then the store on
 * its own. Some tests follow the addresses that /info_files returns, so list and download must
 * agree. BonusInfo is expected without being written first, so it comes from the base fixture. The
 * last two tests build a DocumentStore directly, one on the built-in documents and one on a
 * missing folder.
 */
#include "localserver/DocumentStore.h"

#include <gtest/gtest.h>

#include "foundation/ZVConst.h"
#include "localserver/ServerTestFixture.h"
#include "platform/io/BuildPaths.h"

namespace {

using platform::Json;

class DocumentServingTest : public ServerTestFixture {};

TEST_F(DocumentServingTest, InfoFilesGivesTheClientsHashAndADownloadAddress) {
  // The dot in the name checks that only the final extension is cut off.
  WriteDocument("SkillTreeInfo2.0.csv", "\xEF\xBB\xBFId,Name\n1,x\n");
  WriteDocument("notes.md", "not a document");
  ProtocolTestClient client = Client();
  ProtocolReply reply = client.Post("/info_files", {{"player_id", ""}, {"ad_id", "no_ad_id"}});
  ASSERT_EQ(reply.status, 200);
  EXPECT_FALSE(reply.body.contains("notes"));
  ASSERT_TRUE(reply.body.contains("SkillTreeInfo2.0"));
  // The byte-order mark is not part of the text the client hashes.
  EXPECT_EQ(reply.body["SkillTreeInfo2.0"]["hash"], ServerCrypto::Md5Hex("Id,Name\n1,x\n"));
  EXPECT_EQ(reply.body["BonusInfo"]["hash"],
            ServerCrypto::Md5Hex("BonusType,Value\nTapDamage,1\n"));

  std::string url = reply.body["BonusInfo"]["url"];
  std::string prefix = "http://127.0.0.1:" + std::to_string(server_->Port());
  ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
  // The prefix is removed because the raw client takes a path. The added query must not become
  // part of the name looked up.
  auto download = client.Raw().Get(url.substr(prefix.size()) + "?time=12.5");
  ASSERT_TRUE(download);
  EXPECT_EQ(download->status, 200);
  EXPECT_EQ(download->body, "BonusType,Value\nTapDamage,1\n");
}

TEST_F(DocumentServingTest, NamesAreEscapedInTheirAddress) {
  WriteDocument("Odd Name#1.csv", "x\n");
  ProtocolTestClient client = Client();
  ProtocolReply reply = client.Post("/info_files", {{"player_id", ""}, {"ad_id", "no_ad_id"}});
  std::string url = reply.body["Odd Name#1"]["url"];
  // An unescaped '#' would begin a URL fragment and cut the name short.
  EXPECT_NE(url.find("/documents/Odd%20Name%231"), std::string::npos) << url;
  auto download = client.Raw().Get(url.substr(url.find("/documents/")));
  ASSERT_TRUE(download);
  EXPECT_EQ(download->body, "x\n");
}

TEST_F(DocumentServingTest, DownloadAddressesFollowTheHostTheClientUsed) {
  struct Case {
    std::string host;
    std::string expectedPrefix;
  };
  const std::string bound = "http://127.0.0.1:" + std::to_string(server_->Port());
  // A plain host and port is echoed in the address. A value with a slash or a space cannot be one,
  // so the server's bound address is used instead.
  const Case cases[] = {
      {"localhost:" + std::to_string(server_->Port()),
       "http://localhost:" + std::to_string(server_->Port()) + "/documents/"},
      {"evil.example/path?x=", bound + "/documents/"},
      {"a b", bound + "/documents/"},
  };
  for (const Case& c : cases) {
    ProtocolTestClient client = Client();
    client.headerOverrides["Host"] = c.host;
    ProtocolReply reply = client.Post("/info_files", {{"player_id", ""}, {"ad_id", "no_ad_id"}});
    ASSERT_EQ(reply.status, 200) << c.host;
    std::string url = reply.body["BonusInfo"]["url"];
    EXPECT_EQ(url.rfind(c.expectedPrefix, 0), 0u) << c.host << " gave " << url;
  }
}

TEST_F(DocumentServingTest, AChangedDocumentGetsANewHash) {
  ProtocolTestClient client = Client();
  Json body = {{"player_id", ""}, {"ad_id", "no_ad_id"}};
  std::string before = client.Post("/info_files", body).body["BonusInfo"]["hash"];
  // The new text is also longer, so the remembered hash is dropped by size even if both writes get
  // the same modification time.
  WriteDocument("BonusInfo.csv", "BonusType,Value\nTapDamage,2,extra-column\n");
  std::string after = client.Post("/info_files", body).body["BonusInfo"]["hash"];
  EXPECT_NE(before, after);
  EXPECT_EQ(after, ServerCrypto::Md5Hex("BonusType,Value\nTapDamage,2,extra-column\n"));
}

TEST_F(DocumentServingTest, DownloadsCannotLeaveTheDocumentsFolder) {
  // A real file with a known word lies just outside the folder, so serving it would show in the
  // body as well as in the status.
  std::ofstream(root_ / "secret.csv") << "password,hunter2\n";
  std::filesystem::create_directories(root_ / "docs" / "sub");
  std::ofstream(root_ / "docs" / "sub" / "Nested.csv") << "a\n";
  std::filesystem::create_symlink(root_ / "secret.csv", root_ / "docs" / "Linked.csv");
  ProtocolTestClient client = Client();
  // Besides paths that climb out, these cover a link, a subfolder, an empty name, an embedded zero
  // byte and a listed document asked for with its extension.
  const char* paths[] = {
      "/documents/../secret",
      "/documents/..%2Fsecret",
      "/documents/%2e%2e/secret",
      "/documents/Linked",
      "/documents/sub/Nested",
      "/documents/sub",
      "/documents/",
      "/documents/BonusInfo.csv",
      "/documents/%00BonusInfo",
      "/documents//etc/passwd",
  };
  for (const char* path : paths) {
    auto reply = client.Raw().Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->status, 404) << path;
    EXPECT_EQ(reply->body.find("hunter2"), std::string::npos) << path;
  }
  ProtocolReply list = client.Post("/info_files", {{"player_id", ""}, {"ad_id", "no_ad_id"}});
  EXPECT_FALSE(list.body.contains("Linked"));
  EXPECT_FALSE(list.body.contains("Nested"));
}

TEST(DocumentStoreTest, TheBuiltInDocumentsCoverEveryNameTheClientChecks) {
  // A name the reply lacks is an error on every start and that document never updates.
  DocumentStore store(platform::BuildPaths::SourceDir() + "/resources/Documents");
  Json files = store.InfoFiles("http://x/");
  for (std::string_view view : ZVConst::SERVER_INFO_FILES) {
    const std::string name(view);
    SCOPED_TRACE(name);
    // This has to end the test: indexing a missing key would insert null, and reading null as a
    // string would throw.
    ASSERT_TRUE(files.contains(name));
    EXPECT_FALSE(files[name]["hash"].get<std::string>().empty());
  }
}

TEST(DocumentStoreTest, AMissingFolderListsNothing) {
  // Both calls below log an error for the missing folder, so stderr is muted here and turned on
  // again for the tests that follow.
  platform::Log::SetStderrEnabled(false);
  DocumentStore store("/nonexistent/skyrend/documents");
  EXPECT_TRUE(store.InfoFiles("http://x/").empty());
  EXPECT_FALSE(store.Read("BonusInfo"));
  platform::Log::SetStderrEnabled(true);
}

}  // namespace
