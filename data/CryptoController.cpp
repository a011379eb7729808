/*
 * Derives a DES key from hex key material at construction, then uses it to encrypt and decrypt
 * save text, with a second key for the digest transform. Encrypted data carries its IV in the
 * first 8 bytes, so decryption needs nothing but the data and the same key. The text versions wrap
 * the byte versions in Base64. Empty input gives empty output both ways, while malformed input to
 * decryption throws SaveDecryptError.
 */
#include "data/CryptoController.h"

#include "data/Utf16Text.h"
#include "platform/core/Log.h"

namespace {

// Saves written with the default settings depend on this value; changing it makes them unreadable.
constexpr const char* kBuiltInStringKey =
    "c3f3a26790ab51cecf50e2f3da905faac92be44921383ea41a9241f181bcfa01d44960da70e9c870df5aa64ce6ed"
    "583f4d3c3fe757ad1559f42081fc3b6c532ad2fdefa5afbd0c5a677491c5b3c836a28d8b44b95913c9b7d9f45575"
    "0bf4cbf040d8a4606005a6483091f26fac88769b87996b72af853475431c21ff66715a58";
constexpr const char* kBuiltInDigestKey = "809e0446bf2ae5edec845dd4085ee257";
constexpr std::size_t kMaterialHexDigits = 256;

platform::Bytes KeyMaterial(const std::string& configured) {
  if (!configured.empty()) {
    auto bytes = platform::Crypto::FromHex(configured);
    // The length needs its own check because FromHex also accepts shorter text, such as a single
    // pair of digits. The log message leaves the rejected value out.
    if (bytes && configured.size() == kMaterialHexDigits) return *bytes;
    platform::LogError("Save", "Save key material is not 256 hex digits; using the built-in key");
  }
  // Dereferenced without a check, so the built-in constant must stay valid hex.
  return *platform::Crypto::FromHex(kBuiltInStringKey);
}

// Folds the 128 bytes of material into the 8-byte DES key.
platform::Bytes FoldToDesKey(const platform::Bytes& material) {
  platform::Bytes key(platform::Crypto::kDesBlockSize, 0);
  // Byte i lands on key byte i % 8, so key byte 0 combines bytes 0, 8, 16 and so on up to 120.
  for (std::size_t i = 0; i < material.size(); ++i) key[i % key.size()] ^= material[i];
  return key;
}

// Upper-case letters count as non-digits on purpose of the round trip: TransformDigest writes
// lower case, so an accepted 'A' could not come back as 'A'.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

CryptoController& Shared() {
  static CryptoController controller;
  return controller;
}

}  // namespace

CryptoController& CryptoController::instance() {
  return Shared();
}

void CryptoController::Configure(const Settings& settings) {
  // Assigns into the existing object, so references obtained from instance() earlier stay valid
  // and use the new keys.
  Shared() = CryptoController(settings);
}

const char* CryptoController::DefaultStringKey() {
  return kBuiltInStringKey;
}
const char* CryptoController::DefaultDigestKey() {
  return kBuiltInDigestKey;
}

// digestKey_ ends up non-empty in either case, which TransformDigest needs for its modulus.
CryptoController::CryptoController(const Settings& settings)
    : bytes1_(FoldToDesKey(KeyMaterial(settings.stringKey))),
      digestKey_(settings.digestKey.empty() ? kBuiltInDigestKey : settings.digestKey) {}

platform::Bytes CryptoController::EncryptToBytes(std::string_view stringToEncrypt) const {
  if (stringToEncrypt.empty()) return {};
  // A new IV per call makes equal texts encrypt differently. For 14 bytes of text the result is 24
  // bytes: 8 of IV and 16 of padded ciphertext.
  platform::Bytes iv = platform::Crypto::RandomBytes(platform::Crypto::kDesBlockSize);
  auto cipher =
      platform::Crypto::DesCbcEncrypt(bytes1_, iv, platform::Crypto::View(stringToEncrypt));
  // A failed cipher call gives no bytes, so for non-empty text an empty result means failure.
  if (!cipher) return {};
  // The padding left room to spare: the IV moves in front without a second buffer.
  cipher->insert(cipher->begin(), iv.begin(), iv.end());
  return std::move(*cipher);
}

std::string CryptoController::Encrypt(std::string_view stringToEncrypt) const {
  return platform::Crypto::Base64Encode(EncryptToBytes(stringToEncrypt));
}

std::string CryptoController::DecryptFromBytes(platform::ByteView encryptedBytes) const {
  platform::Bytes plain = DecryptToBytes(encryptedBytes);
  return std::string(plain.begin(), plain.end());
}

platform::Bytes CryptoController::DecryptToBytes(platform::ByteView encryptedBytes) const {
  if (encryptedBytes.empty()) return {};
  const std::size_t block = platform::Crypto::kDesBlockSize;
  // The smallest valid input is 16 bytes, an IV and one block. This must precede the split below,
  // which takes the first 8 bytes unchecked.
  if (encryptedBytes.size() < 2 * block || encryptedBytes.size() % block != 0) {
    throw SaveDecryptError("Encrypted data has a wrong length (" +
                           std::to_string(encryptedBytes.size()) + " bytes)");
  }
  auto plain = platform::Crypto::DesCbcDecrypt(bytes1_, encryptedBytes.first(block),
                                               encryptedBytes.subspan(block));
  // A wrong key mostly shows up here, but the padding can look valid by chance, and then garbage
  // is returned without an error.
  if (!plain) throw SaveDecryptError("Encrypted data has a bad padding");
  return std::move(*plain);
}

std::string CryptoController::Decrypt(std::string_view encryptedString) const {
  if (encryptedString.empty()) return "";
  auto bytes = platform::Crypto::Base64Decode(encryptedString);
  if (!bytes) throw SaveDecryptError("Encrypted text is not Base64");
  return DecryptFromBytes(*bytes);
}

std::string CryptoController::HashSHA256(std::string_view strToEncrypt) {
  return platform::Crypto::Sha256Hex(strToEncrypt);
}

platform::Bytes CryptoController::GetBytes(std::string_view str) {
  std::u16string units = Utf16Text::FromUtf8(str);
  platform::Bytes bytes;
  bytes.reserve(units.size() * 2);
  // A character beyond the 16-bit range is two units and so four bytes: U+1F600 is D83D DE00 and
  // becomes 3D D8 00 DE.
  for (char16_t unit : units) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

platform::Bytes CryptoController::GetBytesFromHexString(std::string_view hex) {
  platform::Bytes bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    auto pair = platform::Crypto::FromHex(hex.substr(i, 2));
    // A bad pair still adds a byte, so the length of the result depends on the length of the input
    // alone.
    bytes.push_back(pair ? (*pair)[0] : 0);
  }
  return bytes;
}

// Each lower-case hex digit d becomes (k - d) mod 16 for the key byte k of its position, which
// undoes itself; other characters pass unchanged.
std::string CryptoController::TransformDigest(std::string_view text) const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    int d = HexValue(out[i]);
    // A skipped character still uses up its key position, because the key is indexed by i. That
    // keeps the second pass aligned with the first.
    if (d < 0) continue;
    int k = static_cast<unsigned char>(digestKey_[i % digestKey_.size()]) & 0xF;
    // The mask also wraps negative differences. With key byte 'a' (0x61) k is 1, so 'c' (12) gives
    // -11 & 15 = 5, and applying it to '5' gives -4 & 15 = 12, which is 'c' again.
    out[i] = kDigits[(k - d) & 0xF];
  }
  return out;
}
