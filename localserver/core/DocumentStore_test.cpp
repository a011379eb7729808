/*
 * Exercises the document store at two levels. The DocumentServingTest cases go through a running
 * server: they post to /info_files, take a hash and an address from the reply and fetch documents
 * over HTTP. The DocumentCacheTest cases drive a DocumentStore directly over a scratch folder,
 * changing files between reads and checking which text, and which value parsed from it, comes
 * back. Two last tests point a store at the built-in documents and at a folder that does not
 * exist. Steps in the cache tests build on the files the step before left, so their order matters.
 */
#include "localserver/core/DocumentStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "data/InfoDoc.h"
#include "foundation/ZVConst.h"
#include "localserver/core/ServerTestFixture.h"
#include "platform/io/BuildPaths.h"

namespace {

using platform::Json;

// BonusInfo is used below without being written first, so these tests rely on the fixture having
// put it in the folder.
class DocumentServingTest : public ServerTestFixture {};

TEST_F(DocumentServingTest, InfoFilesGivesTheClientsHashAndADownloadAddress) {
  // Only the last extension is dropped from a name: the key expected below keeps the dot of "2.0".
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
  // rfind with position 0 can match at the start only, so this is a starts-with check.
  ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
  // The raw client wants a path, so the origin is cut off. The added query must not change which
  // document is found.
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
  // Left as it is, the # would start a fragment, which is not sent to a server, and the request
  // would ask for "Odd Name" alone.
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
  // A plain host and port is repeated in the address. A host holding a path and query, or a space,
  // is not, and the address the server is bound to takes its place.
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
  // The extra column changes the file's size too, so the edit shows in its status even when both
  // writes fall in one clock tick.
  WriteDocument("BonusInfo.csv", "BonusType,Value\nTapDamage,2,extra-column\n");
  std::string after = client.Post("/info_files", body).body["BonusInfo"]["hash"];
  EXPECT_NE(before, after);
  EXPECT_EQ(after, ServerCrypto::Md5Hex("BonusType,Value\nTapDamage,2,extra-column\n"));
}

TEST_F(DocumentServingTest, DownloadsCannotLeaveTheDocumentsFolder) {
  // The extension is a served one, so it is only the place of this file, one level above docs,
  // that keeps it out.
  std::ofstream(root_ / "secret.csv") << "password,hunter2\n";
  std::filesystem::create_directories(root_ / "docs" / "sub");
  std::ofstream(root_ / "docs" / "sub" / "Nested.csv") << "a\n";
  std::filesystem::create_symlink(root_ / "secret.csv", root_ / "docs" / "Linked.csv");
  ProtocolTestClient client = Client();
  // In turn: parent steps, plain and percent-encoded; a link; a file in a subfolder and the
  // subfolder itself; an empty name; a name with its extension still on; a NUL byte before a real
  // name; a doubled slash.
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

// A store over a folder of its own, written between reads as an operator would edit it.
class DocumentCacheTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id and test name keep tests running side by side in separate folders.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("doc-cache-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& fileName, const std::string& text) {
    // Truncating rewrites an existing file in place, so it keeps its inode. The temporary stream
    // closes at the end of the statement, so the text is in the file when Write returns.
    std::ofstream(folder_ / fileName, std::ios::binary | std::ios::trunc) << text;
  }
  std::filesystem::path folder_;
};

// One store with a zero look interval lives through all the steps, so each read has to notice what
// the step did to the folder.
TEST_F(DocumentCacheTest, EachReadSeesTheFileAsItIsNow) {
  struct Case {
    const char* what;
    std::function<void(DocumentCacheTest&)> change;
    std::optional<std::string> expected;
  };
  // An hour back puts the modification time well before the read, the condition under which the
  // store may take an equal stamp as proof of unchanged text.
  const std::filesystem::file_time_type old =
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  const Case cases[] = {
      {"unchanged", [](DocumentCacheTest&) {}, "Key,Value\na,1\n"},
      {"edited to the same size and time",
       [old](DocumentCacheTest& t) {
         // Both texts are 14 bytes, the inode stays and the modification time is set back, so the
         // status change time is what tells the two apart.
         t.Write("Vars.csv", "Key,Value\na,2\n");
         std::filesystem::last_write_time(t.folder_ / "Vars.csv", old);
       },
       "Key,Value\na,2\n"},
      {"edited longer", [](DocumentCacheTest& t) { t.Write("Vars.csv", "Key,Value\na,10\n"); },
       "Key,Value\na,10\n"},
      {"replaced by a new file",
       [](DocumentCacheTest& t) {
         // The .tmp file is not a served document. The rename puts it under the name with an inode
         // of its own.
         t.Write("Vars.tmp", "Key,Value\nb,3\n");
         std::filesystem::rename(t.folder_ / "Vars.tmp", t.folder_ / "Vars.csv");
       },
       "Key,Value\nb,3\n"},
      {"removed, a .json of the name left",
       [](DocumentCacheTest& t) {
         // With the .csv gone the name falls to its .json. The next step shows a plain .csv
         // winning over it again.
         t.Write("Vars.json", "{}");
         std::filesystem::remove(t.folder_ / "Vars.csv");
       },
       "{}"},
      {"a .csv beside the .json", [](DocumentCacheTest& t) { t.Write("Vars.csv", "c,4\n"); },
       "c,4\n"},
      {"the .csv a link", [](DocumentCacheTest& t) {
         std::filesystem::remove(t.folder_ / "Vars.csv");
         // The target exists inside the folder, so the .csv is passed over for being a link, not
         // for dangling or leading outside.
         t.Write("elsewhere.md", "secret\n");
         std::filesystem::create_symlink(t.folder_ / "elsewhere.md", t.folder_ / "Vars.csv");
       },
       "{}"},
      {"all removed",
       [](DocumentCacheTest& t) {
         std::filesystem::remove(t.folder_ / "Vars.csv");
         std::filesystem::remove(t.folder_ / "Vars.json");
       },
       std::nullopt},
      {"a folder of the name", [](DocumentCacheTest& t) {
         // The name and extension fit, but a directory is not a plain file.
         std::filesystem::create_directory(t.folder_ / "Vars.csv");
       },
       std::nullopt},
  };
  DocumentStore store(folder_);
  Write("Vars.csv", "Key,Value\na,1\n");
  std::filesystem::last_write_time(folder_ / "Vars.csv", old);
  // Fills the store, so that the "unchanged" step already meets a kept text.
  ASSERT_EQ(store.Read("Vars"), "Key,Value\na,1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*this);
    EXPECT_EQ(store.Read("Vars"), c.expected);
    // The lambda has one type for all steps, so each step asks for the same kept value. It must
    // follow the text, as from 14 to 15 bytes at "edited longer".
    const auto sizes = store.Parsed<size_t>("Vars", [](const std::string& text) { return text.size(); });
    if (c.expected) {
      ASSERT_TRUE(sizes);
      EXPECT_EQ(*sizes, c.expected->size());
    } else {
      EXPECT_FALSE(sizes);
    }
  }
}

// A store with a look interval serves what it last found on disk until the interval has passed
// since that look, whatever happened to the file meanwhile, and then what is there.
TEST_F(DocumentCacheTest, AFileIsLookedAtOnceAnInterval) {
  // The store reads this variable through its clock, so the test moves time by hand and never
  // sleeps.
  std::chrono::steady_clock::time_point now{};
  DocumentStore store(folder_, std::chrono::seconds(1), [&now] { return now; });
  struct Case {
    const char* what;
    std::function<void(DocumentCacheTest&)> change;
    std::chrono::milliseconds after;
    std::optional<std::string> expected;
  };
  using std::chrono::milliseconds;
  // Looks fall at 0, 1000 and 2000 ms. The reads at 999, 1500 and 1999 ms repeat the last finding,
  // and "nothing there" is kept like a text. A look exactly one interval old is already too old.
  const Case cases[] = {
      {"missing at the first look", [](DocumentCacheTest&) {}, milliseconds(0), std::nullopt},
      {"written within the interval", [](DocumentCacheTest& t) { t.Write("Vars.csv", "a,1\n"); },
       milliseconds(999), std::nullopt},
      {"the interval passed", [](DocumentCacheTest&) {}, milliseconds(1), "a,1\n"},
      {"edited within it", [](DocumentCacheTest& t) { t.Write("Vars.csv", "a,22\n"); },
       milliseconds(500), "a,1\n"},
      {"removed within it",
       [](DocumentCacheTest& t) { std::filesystem::remove(t.folder_ / "Vars.csv"); },
       milliseconds(499), "a,1\n"},
      {"the interval passed again", [](DocumentCacheTest&) {}, milliseconds(1), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*this);
    now += c.after;
    EXPECT_EQ(store.Read("Vars"), c.expected);
    // A file read beside the documents is looked at as they are.
    const DocumentStore::Text file = store.SharedFile(folder_ / "Vars.csv");
    // The file and the document are first asked for at time 0 and then at the same moments, so
    // their intervals run in step and one expected text fits both.
    EXPECT_EQ(file ? std::optional<std::string>(*file) : std::nullopt, c.expected);
  }
}

TEST_F(DocumentCacheTest, AParseIsKeptUntilItsTextChanges) {
  DocumentStore store(folder_);
  Write("Table.csv", "Id,Name\n1,x\n");
  int parses = 0;
  // Going through one helper gives the parse lambda a single type, so all calls share one kept
  // value. The same lambda written out at each call would be a new type, parsed anew.
  auto rows = [&] {
    return store.Parsed<int>("Table", [&](const std::string& text) {
      ++parses;
      return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    });
  };
  const auto first = rows();
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, 2);
  // Rewritten with the same text: the file is read again but the parse stays.
  Write("Table.csv", "Id,Name\n1,x\n");
  // Shared pointers compare by address: this asks for the same object, not for an equal count.
  EXPECT_EQ(rows(), first);
  EXPECT_EQ(parses, 1);
  Write("Table.csv", "Id,Name\n1,x\n2,y\n");
  EXPECT_EQ(*rows(), 3);
  EXPECT_EQ(parses, 2);
  // The table of the same text is shared as well.
  const auto table = store.Table("Table");
  ASSERT_TRUE(table);
  // The text has three lines; the heading line is not counted as a row.
  EXPECT_EQ(table->GetRowCount(), 2);
  EXPECT_EQ(store.Table("Table"), table);
}

// A request sees one text of each document throughout, and so one value derived from it, for
// each store and each kind of value; an edit made meanwhile shows from the next request on.
TEST_F(DocumentCacheTest, ARequestKeepsWhatItDerivedFromTheTextItSaw) {
  // The second store's folder lies inside the first's, which serves only files directly in its
  // own, so the two share a document name but no file.
  std::filesystem::create_directories(folder_ / "other");
  DocumentStore store(folder_);
  DocumentStore other(folder_ / "other");
  Write("Table.csv", "Id\n1\n");
  Write("other/Table.csv", "Id\n1\n2\n3\n");
  // Each helper holds its own parse lambda, and so its own type, whichever store it is given. Only
  // the store then separates the two values for "Table".
  auto lines = [](DocumentStore& from) {
    return *from.Parsed<int>("Table", [](const std::string& text) {
      return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    });
  };
  auto length = [](DocumentStore& from) {
    return *from.Parsed<size_t>("Table", [](const std::string& text) { return text.size(); });
  };
  {
    DocumentStore::RequestLook look;
    EXPECT_EQ(lines(store), 2);
    EXPECT_EQ(length(store), 5u) << "another kind of value of the same text";
    EXPECT_EQ(lines(other), 4) << "another store's document of the name";
    // The file now has 3 lines and 7 bytes against 2 and 5 before. With no look interval set, it
    // is the open RequestLook alone that holds the old values.
    Write("Table.csv", "Id\n1\n2\n");
    EXPECT_EQ(lines(store), 2) << "the text the request saw";
    EXPECT_EQ(length(store), 5u);
  }
  // The first RequestLook ended with its block, so this one starts with nothing seen and reads the
  // edited file.
  DocumentStore::RequestLook next;
  EXPECT_EQ(lines(store), 3);
  EXPECT_EQ(length(store), 7u);
  EXPECT_EQ(lines(other), 4);
}

TEST_F(DocumentCacheTest, ConcurrentReadersGetTheSameText) {
  std::string text = "Key,Value\n";
  for (int i = 0; i < 200; ++i) text += "key" + std::to_string(i) + "," + std::to_string(i) + "\n";
  Write("Big.csv", text);
  DocumentStore store(folder_);
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> readers;
  for (size_t t = 0; t < wrong.size(); ++t) {
    // Each thread counts in its own element, so the counters need no lock, and the check is left
    // to the main thread.
    readers.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i) {
        if (store.Read("Big") != text) ++wrong[t];
        const auto table = store.Table("Big");
        if (!table || table->GetRowCount() != 200) ++wrong[t];
      }
    });
  }
  // The threads hold references to the store, the text and the counters, so they must end before
  // the counters are read and the locals go.
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong, std::vector<int>(wrong.size(), 0));
}

TEST(DocumentStoreTest, TheBuiltInDocumentsCoverEveryNameTheClientChecks) {
  // A name the reply lacks is an error on every start and that document never updates.
  DocumentStore store(platform::BuildPaths::SourceDir() + "/resources/Documents");
  Json files = store.InfoFiles("http://x/");
  // Presence and a non-empty hash are all that is checked, so editing a document's content does
  // not break this test.
  for (std::string_view view : ZVConst::SERVER_INFO_FILES) {
    const std::string name(view);
    SCOPED_TRACE(name);
    ASSERT_TRUE(files.contains(name));
    EXPECT_FALSE(files[name]["hash"].get<std::string>().empty());
  }
}

TEST(DocumentStoreTest, AMissingFolderListsNothing) {
  // The switch outlasts the test, so it is turned back on at the end. The checks between are
  // EXPECTs, which do not return early and skip that.
  platform::Log::SetStderrEnabled(false);
  DocumentStore store("/nonexistent/skyrend/documents");
  EXPECT_TRUE(store.InfoFiles("http://x/").empty());
  EXPECT_FALSE(store.Read("BonusInfo"));
  platform::Log::SetStderrEnabled(true);
}

}  // namespace
