#pragma once
// Holds the save-file keys: DES-CBC of whole save files and the keyed transform that hides the
// stored digest. This is obfuscation against casual editing, not protection of secrets. Neither
// key is ever logged.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/net/Crypto.h"

// A save text that cannot be decrypted (bad length, padding or Base64).
class SaveDecryptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CryptoController {
 public:
  // Settings with the built-in values as defaults; a value that is malformed falls back to its
  // default with a logged error.
  struct Settings {
    std::string stringKey;  // 256 hex digits; empty means the built-in material
    std::string digestKey;  // any non-empty text; empty means the built-in key
  };

  static CryptoController& instance();
  // Rebuilds the process-wide instance's keys. Files written under other keys no longer read.
  static void Configure(const Settings& settings);

  explicit CryptoController(const Settings& settings = {});

  // "" gives no bytes; otherwise a fresh 8-byte IV followed by the ciphertext.
  platform::Bytes EncryptToBytes(std::string_view stringToEncrypt) const;
  std::string Encrypt(std::string_view stringToEncrypt) const;
  // No bytes give ""; a wrong length or padding throws SaveDecryptError.
  std::string DecryptFromBytes(platform::ByteView encryptedBytes) const;
  // The same plain bytes, without the copy into a string.
  platform::Bytes DecryptToBytes(platform::ByteView encryptedBytes) const;
  std::string Decrypt(std::string_view encryptedString) const;

  static std::string HashSHA256(std::string_view strToEncrypt);
  // UTF-16 code units of the text, low byte first.
  static platform::Bytes GetBytes(std::string_view str);
  // One byte per pair of hex digits from an even index; an odd tail digit is dropped and a
  // pair that is not hex reads as 0.
  static platform::Bytes GetBytesFromHexString(std::string_view hex);

  // The keyed transform of the stored digest: applying it twice gives the input back, it keeps
  // the length, and lower-case hex stays lower-case hex.
  std::string TransformDigest(std::string_view text) const;

  const platform::Bytes& bytes1() const { return bytes1_; }

  static const char* DefaultStringKey();
  static const char* DefaultDigestKey();

 private:
  platform::Bytes bytes1_;
  std::string digestKey_;
};
