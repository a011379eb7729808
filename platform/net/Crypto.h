#pragma once
// Hashes, DES-CBC, Base64 and secure random bytes on top of Nettle. Text is taken as its raw
// bytes (UTF-8 for std::string); failures are reported as an empty optional, never thrown.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

class Crypto {
 public:
  static constexpr std::size_t kDesBlockSize = 8;

  static Bytes Md5(ByteView data);
  static Bytes Md5(std::string_view text);
  static std::string Md5Hex(std::string_view text);

  static Bytes Sha256(ByteView data);
  static Bytes Sha256(std::string_view text);
  static std::string Sha256Hex(std::string_view text);

  static Bytes HmacMd5(ByteView key, ByteView data);
  static Bytes HmacMd5(std::string_view key, std::string_view text);
  static std::string HmacMd5Hex(std::string_view key, std::string_view text);

  static Bytes HmacSha256(std::string_view key, std::string_view text);
  static std::string HmacSha256Hex(std::string_view key, std::string_view text);
  // Equal length and bytes, in a time that does not depend on where they differ.
  static bool ConstantTimeEquals(std::string_view a, std::string_view b);

  // Key and IV must be 8 bytes each; otherwise the result is empty. The output always grows to
  // the next multiple of 8 (a whole padding block when the input is already aligned).
  static std::optional<Bytes> DesCbcEncrypt(ByteView key, ByteView iv, ByteView plain);
  // Empty on a wrong key/IV size, a length that is not a positive multiple of 8, or bad padding.
  static std::optional<Bytes> DesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

  static std::string Base64Encode(ByteView data);
  // Standard alphabet with '=' padding; whitespace is skipped. Anything else fails.
  static std::optional<Bytes> Base64Decode(std::string_view text);

  // Lower-case hex without separators.
  static std::string ToHex(ByteView data);
  // Even-length hex of either case; anything else fails.
  static std::optional<Bytes> FromHex(std::string_view hex);

  // From the kernel's CSPRNG; aborts the process rather than hand out predictable bytes.
  static Bytes RandomBytes(std::size_t count);

  static ByteView View(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
  }
};

}  // namespace platform
