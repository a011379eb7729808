#pragma once
// The record one save file holds: the participants' JSON text, its hidden digest and the number
// of writes. On disk it is the record's compact JSON, encrypted by CryptoController.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/Crypto.h"
#include "platform/net/JsonFwd.h"

class SaveFile {
 public:
  enum class ReadResult {
    Ok,           // decrypted, parsed and the digest matched
    Invalidated,  // parsed, but the digest did not match: the record is cleared
    Unreadable,   // did not decrypt or parse, or its save text does not read: the record is
                  // untouched
  };

  SaveFile() = default;
  virtual ~SaveFile() = default;

  std::string saveString;
  std::string playerData;
  std::int32_t saveCount = 0;

  // nullopt when a participant failed (already reported): nothing must be written then.
  virtual std::optional<std::string> GetSaveString() { return std::string(); }
  virtual void LoadSaveString() {}
  virtual void SetupSavables() {}

  // Takes a new save text and counts the write; false (record unchanged) when building the text
  // failed.
  bool Save();
  // False when a failure escaped LoadSaveString.
  bool Load();
  // Whether the last load stopped at a failing participant (already reported): the ones after
  // it kept their state, so what is saved next is not the whole file.
  bool LoadFailed() const { return loadFailed_; }
  void PrepareForSave();
  void PrepareForLoad();
  void InvalidateSave();
  bool IsInvalidated() const { return saveCount == -1; }

  // The record's compact JSON, digest set first.
  std::string ToJsonText();
  // Fills the stored members from the record's JSON, checks the digest, then the save text.
  // `error` receives why the text was unreadable.
  ReadResult FromJsonText(std::string_view text, std::string* error = nullptr);

  // The bytes of a file: IV and ciphertext of ToJsonText(); empty on failure.
  platform::Bytes EncodeFile();
  ReadResult DecodeFile(platform::ByteView bytes, std::string* error = nullptr);

  // Compact JSON in the form every save text uses; invalid UTF-8 becomes U+FFFD rather than
  // failing the save. `sizeHint` is room made ahead, such as the size of the last such text.
  static std::string Serialize(const platform::Json& value, std::size_t sizeHint = 0);

 protected:
  // Whether the save text of a record that passed its digest reads, with the reason in
  // `problem` when it does not. A record that keeps the parsed text for its load does so here.
  virtual bool ParseSaveString(std::string& /*problem*/) { return true; }

  bool loadFailed_ = false;
};
