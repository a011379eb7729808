#pragma once
// One game-data document that the server has in another version than the one in effect here:
// checks whether it changed and downloads, verifies and stores the server's copy.
#include <functional>
#include <string>

class InfoDocUpdater {
 public:
  InfoDocUpdater(std::string name, std::string serverHash, std::string url);

  std::string name;
  std::string url;  // the server's address plus a "time" parameter that defeats caches
  std::string serverHash;
  std::string encryptedName;

  // The MD5 of the text now in effect differs from the server's hash.
  bool NeedsUpdate() const;
  // Downloads and stores the copy; `callback` gets whether the copy is now in place.
  void Update(std::function<void(bool)> callback);
  void OnUpdated();

  // Stores a downloaded text when it is the one the server announced. A text that does not
  // match is not written, and an older downloaded copy is removed so that the packaged copy
  // is read instead of a stale one.
  bool StoreDownloadedText(const std::string& text);
};
