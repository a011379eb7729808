/*
 * Wraps Nettle's digests and the kernel's random source as functions that return lower-case hex
 * text. Each digest runs init or key setup, update and digest on a context local to the call, so
 * calls share no state.
 */
#include "localserver/core/ServerCrypto.h"

#include <nettle/hmac.h>
#include <nettle/md5.h>
#include <nettle/memops.h>
#include <nettle/sha2.h>
#include <sys/random.h>

#include <stdexcept>
#include <vector>

namespace ServerCrypto {
namespace {

std::string ToHex(const uint8_t* bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    // High half first, so the byte 0xaf becomes "af" and the text is twice as long as the input.
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0x0f]);
  }
  return out;
}

const uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, bytes.size(), Bytes(bytes));
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
  return ToHex(digest, MD5_DIGEST_SIZE);
}

std::string HmacMd5Hex(std::string_view key, std::string_view message) {
  hmac_md5_ctx ctx;
  hmac_md5_set_key(&ctx, key.size(), Bytes(key));
  hmac_md5_update(&ctx, message.size(), Bytes(message));
  uint8_t digest[MD5_DIGEST_SIZE];
  hmac_md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
  return ToHex(digest, MD5_DIGEST_SIZE);
}

std::string Sha256Hex(std::string_view bytes) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, bytes.size(), Bytes(bytes));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
  return ToHex(digest, SHA256_DIGEST_SIZE);
}

std::string RandomHex(size_t byteCount) {
  std::vector<uint8_t> buffer(byteCount);
  size_t filled = 0;
  // getrandom may deliver fewer bytes than asked, so each round requests the rest after those
  // already filled.
  while (filled < byteCount) {
    ssize_t got = getrandom(buffer.data() + filled, byteCount - filled, 0);
    if (got < 0) throw std::runtime_error("no random bytes available");
    filled += static_cast<size_t>(got);
  }
  return ToHex(buffer.data(), byteCount);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // The comparison below reads a.size() bytes from both texts, so the lengths must match first.
  if (a.size() != b.size()) return false;
  // An empty view may hold a null pointer, which is not passed on.
  if (a.empty()) return true;
  return nettle_memeql_sec(a.data(), b.data(), a.size()) != 0;
}

}  // namespace ServerCrypto
