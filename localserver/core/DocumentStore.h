#pragma once
// The game-data documents the server hands out: every .csv, .json or .txt file directly in one
// folder, named without its extension. A read looks at the file on disk when the last look at
// that name is older than the store's look interval, so an edited file is served within it; its
// text is kept while the file's identity, size and times stay the same, and values parsed from
// it are kept while the text stays the same.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/net/Json.h"

class InfoDoc;

class DocumentStore {
 public:
  // A document's text; the same object while the text on disk is unchanged.
  using Text = std::shared_ptr<const std::string>;

  using LookClock = std::function<std::chrono::steady_clock::time_point()>;

  // `lookEvery` zero: every read looks at the disk. `clock` is the steady clock when empty.
  explicit DocumentStore(std::filesystem::path folder,
                         std::chrono::milliseconds lookEvery = std::chrono::milliseconds(0),
                         LookClock clock = {});

  // {"<name>": {"hash": md5 of the text, "url": downloadBase + name}, ...}
  platform::Json InfoFiles(const std::string& downloadBase);

  // The text of a served document; none for every name that is not one of the folder's plain
  // files, so a request can never reach outside the folder.
  std::optional<std::string> Read(const std::string& name);
  // The same, shared rather than copied.
  Text Shared(const std::string& name);

  // The text of a file the server reads beside its documents (none when it cannot be read),
  // looked at on disk as a document is: at most once in the look interval.
  Text SharedFile(const std::filesystem::path& path);

  // parse(text) of a served document, kept until its text changes; null when there is none.
  // parse is a lambda whose result depends on the text alone: its type tells one caller's
  // values from another's.
  template <class T, class Parse>
  std::shared_ptr<const T> Parsed(const std::string& name, Parse&& parse) {
    static_assert(std::is_class_v<std::remove_cvref_t<Parse>>, "pass a lambda");
    const std::string names[] = {name};
    return Derived<T>(names, [&](std::span<const Text> texts) -> std::shared_ptr<const T> {
      if (!texts[0]) return nullptr;
      return std::make_shared<const T>(parse(*texts[0]));
    });
  }

  // build(texts) of several documents (a missing one's text is null), kept until one of the
  // texts changes. build is a lambda, as for Parsed, giving a shared value; a null one is not
  // kept.
  template <class T, class Build>
  std::shared_ptr<const T> Derived(std::span<const std::string> names, Build&& build) {
    static_assert(std::is_class_v<std::remove_cvref_t<Build>>, "pass a lambda");
    if (auto seen = DerivedInRequest(typeid(std::remove_cvref_t<Build>), names)) {
      return std::static_pointer_cast<const T>(seen);
    }
    std::vector<Text> texts;
    texts.reserve(names.size());
    for (const std::string& name : names) texts.push_back(Shared(name));
    const std::type_index type(typeid(std::remove_cvref_t<Build>));
    if (auto kept = FindDerived(type, names, texts)) {
      NoteDerivedInRequest(type, names, kept);
      return std::static_pointer_cast<const T>(kept);
    }
    std::shared_ptr<const T> value = build(std::span<const Text>(texts));
    if (value) {
      KeepDerived(type, names, std::move(texts), value);
      NoteDerivedInRequest(type, names, value);
    }
    return value;
  }

  // The document parsed as a table, kept until its text changes; null when there is none.
  std::shared_ptr<const InfoDoc> Table(const std::string& name);

  const std::filesystem::path& Folder() const { return folder_; }

  // While one is open on a thread, each document is looked at on disk once: one request sees one
  // text of it throughout, and a file edited meanwhile is served from the next request on. A sync
  // looked up the same server variables and tables dozens of times, each a file status call.
  class RequestLook {
   public:
    RequestLook();
    ~RequestLook();
    RequestLook(const RequestLook&) = delete;
    RequestLook& operator=(const RequestLook&) = delete;

   private:
    friend class DocumentStore;
    RequestLook* outer_;
    std::vector<std::pair<std::pair<const DocumentStore*, std::string>, Text>> seen_;
    // The values derived from the texts seen, one for each builder and names: a sync asked for
    // the server variables some forty times, each a look at the store's kept values under its
    // one lock.
    struct DerivedSeen {
      const DocumentStore* store;
      std::type_index type;
      std::vector<std::string> names;
      std::shared_ptr<const void> value;
    };
    std::vector<DerivedSeen> derived_;
  };

  // What a file's status says of its text: which file, its size and its times.
  struct Stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const Stamp&) const = default;
  };

 private:
  struct CachedText {
    size_t extension = 0;  // the served file is the name with this extension
    Stamp stamp;
    // The stamp alone proves the text unchanged only once the file's modification time lies
    // well before the read: a write in the same clock tick can leave size and times as they were.
    bool stampProves = false;
    Text text;
  };
  // When a name was last looked at on disk, and what was found (null: nothing to serve).
  struct Look {
    std::chrono::steady_clock::time_point at;
    Text text;
  };
  struct HashedText {
    Text text;
    std::string hash;
  };
  struct DerivedValue {
    std::vector<Text> texts;
    std::shared_ptr<const void> value;
  };
  using DerivedKey = std::pair<std::type_index, std::string>;

  Text SharedOnDisk(const std::string& name);
  Text LookOnDisk(const std::string& name);
  std::map<std::string, std::filesystem::path> List() const;
  std::shared_ptr<const void> FindDerived(std::type_index type, std::span<const std::string> names,
                                          const std::vector<Text>& texts);
  void KeepDerived(std::type_index type, std::span<const std::string> names,
                   std::vector<Text> texts, std::shared_ptr<const void> value);
  static std::string DerivedName(std::span<const std::string> names);
  // The value the open request derived already; none outside a request.
  std::shared_ptr<const void> DerivedInRequest(std::type_index type,
                                               std::span<const std::string> names) const;
  void NoteDerivedInRequest(std::type_index type, std::span<const std::string> names,
                            std::shared_ptr<const void> value) const;

  std::filesystem::path folder_;
  std::string folderPrefix_;  // the folder with a trailing separator, or empty
  std::mutex mutex_;
  std::map<std::string, CachedText, std::less<>> texts_;
  std::chrono::milliseconds lookEvery_;
  LookClock clock_;
  std::map<std::string, Look, std::less<>> looks_;
  std::map<std::filesystem::path, Look> fileLooks_;
  std::map<std::string, HashedText> hashes_;
  std::map<DerivedKey, DerivedValue> derived_;
};
