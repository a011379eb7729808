/*
 * Turns bytes into digests, MACs, DES-CBC ciphertext, Base64 and hex through Nettle, and reads
 * random bytes from the kernel. The functions share no state: each one builds its context on the
 * stack and drops it on return. Text overloads view their input as bytes through View() and do the
 * same work as the byte versions, and the Hex variants pass the result through ToHex(). Input that
 * cannot be processed gives an empty optional.
 */
#include "platform/net/Crypto.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/hmac.h>
#include <nettle/md5.h>
#include <nettle/sha2.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr std::string_view kCategory = "Crypto";

// Must pass before a key or IV is used: des_set_key() reads 8 bytes whatever the view's size, and
// the IV is copied into an 8-byte array.
bool DesArgsValid(ByteView key, ByteView iv) {
  if (key.size() == DES_KEY_SIZE && iv.size() == DES_BLOCK_SIZE) return true;
  LogError(kCategory, "DES needs an 8-byte key and an 8-byte IV");
  return false;
}

struct DesCipher {
  des_ctx ctx;
  explicit DesCipher(ByteView key) {
    // Weak keys still get a full schedule; the result only flags them.
    des_set_key(&ctx, key.data());
  }
};

// Gives des_encrypt() the untyped context parameter that Nettle's generic CBC functions call
// through, so no function pointer has to be cast.
void DesEncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void DesDecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

// Value of one hex digit, or -1 for any other character: 'b' gives 1 + 10 = 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Bytes Crypto::Md5(ByteView data) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, data.size(), data.data());
  Bytes out(MD5_DIGEST_SIZE);
  md5_digest(&ctx, out.size(), out.data());
  return out;
}

Bytes Crypto::Md5(std::string_view text) {
  return Md5(View(text));
}

std::string Crypto::Md5Hex(std::string_view text) {
  return ToHex(Md5(text));
}

Bytes Crypto::Sha256(ByteView data) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, data.size(), data.data());
  Bytes out(SHA256_DIGEST_SIZE);
  sha256_digest(&ctx, out.size(), out.data());
  return out;
}

Bytes Crypto::Sha256(std::string_view text) {
  return Sha256(View(text));
}

std::string Crypto::Sha256Hex(std::string_view text) {
  return ToHex(Sha256(text));
}

Bytes Crypto::HmacMd5(ByteView key, ByteView data) {
  hmac_md5_ctx ctx;
  hmac_md5_set_key(&ctx, key.size(), key.data());
  hmac_md5_update(&ctx, data.size(), data.data());
  Bytes out(MD5_DIGEST_SIZE);
  hmac_md5_digest(&ctx, out.size(), out.data());
  return out;
}

Bytes Crypto::HmacMd5(std::string_view key, std::string_view text) {
  return HmacMd5(View(key), View(text));
}

std::string Crypto::HmacMd5Hex(std::string_view key, std::string_view text) {
  return ToHex(HmacMd5(key, text));
}

Bytes Crypto::HmacSha256(std::string_view key, std::string_view text) {
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, key.size(), View(key).data());
  hmac_sha256_update(&ctx, text.size(), View(text).data());
  Bytes out(SHA256_DIGEST_SIZE);
  hmac_sha256_digest(&ctx, out.size(), out.data());
  return out;
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view text) {
  return ToHex(HmacSha256(key, text));
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Differences are collected instead of ending the loop: 'a' ^ 'b' is 3, and once a bit is set
    // in diff no later byte can clear it.
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return diff == 0;
}

std::optional<Bytes> Crypto::DesCbcEncrypt(ByteView key, ByteView iv, ByteView plain) {
  if (!DesArgsValid(key, iv)) return std::nullopt;
  // Ranges from 1 to 8, never 0: 5 bytes get three bytes of value 3, and 16 bytes get eight of
  // value 8. Decryption relies on this, as it reads the last byte as the count.
  const std::size_t pad = kDesBlockSize - plain.size() % kDesBlockSize;
  Bytes buffer(plain.begin(), plain.end());
  buffer.insert(buffer.end(), pad, static_cast<std::uint8_t>(pad));
  DesCipher cipher(key);
  std::uint8_t chain[DES_BLOCK_SIZE];
  // Nettle overwrites the chaining block as it goes, so it works on a copy and the caller's IV
  // stays unchanged.
  std::copy(iv.begin(), iv.end(), chain);
  cbc_encrypt(&cipher.ctx, DesEncryptBlocks, DES_BLOCK_SIZE, chain, buffer.size(), buffer.data(),
              buffer.data());
  return buffer;
}

std::optional<Bytes> Crypto::DesCbcDecrypt(ByteView key, ByteView iv, ByteView cipherText) {
  if (!DesArgsValid(key, iv)) return std::nullopt;
  if (cipherText.empty() || cipherText.size() % kDesBlockSize != 0) {
    LogError(kCategory, "DES ciphertext length is not a positive multiple of 8");
    return std::nullopt;
  }
  Bytes buffer(cipherText.begin(), cipherText.end());
  DesCipher cipher(key);
  std::uint8_t chain[DES_BLOCK_SIZE];
  std::copy(iv.begin(), iv.end(), chain);
  cbc_decrypt(&cipher.ctx, DesDecryptBlocks, DES_BLOCK_SIZE, chain, buffer.size(), buffer.data(),
              buffer.data());
  // The length check above guarantees a last byte. A pad of 3 requires the last three bytes to be
  // 3, and since pad is at most 8 and the buffer at least 8 bytes long, the index below cannot
  // wrap.
  const std::size_t pad = buffer.back();
  bool padOk = pad >= 1 && pad <= kDesBlockSize;
  for (std::size_t i = 0; padOk && i < pad; ++i) padOk = buffer[buffer.size() - 1 - i] == pad;
  if (!padOk) {
    LogError(kCategory, "DES padding is invalid (wrong key or damaged data)");
    return std::nullopt;
  }
  // An encrypted empty input ends up here as an empty vector, which is distinct from nullopt.
  buffer.resize(buffer.size() - pad);
  return buffer;
}

std::string Crypto::Base64Encode(ByteView data) {
  // Four characters for every started group of three bytes, padding included: 1 byte takes 4, and
  // 4 bytes take 8.
  std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
  base64_encode_raw(reinterpret_cast<char*>(out.data()), data.size(), data.data());
  return out;
}

std::optional<Bytes> Crypto::Base64Decode(std::string_view text) {
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // The extra byte keeps the buffer non-empty, so data() is a real pointer even for empty text.
  Bytes out(BASE64_DECODE_LENGTH(text.size()) + 1);
  std::size_t written = out.size();
  // The update accepts text that stops in mid-group; the final call is what rejects "Zg" without
  // its padding.
  const bool ok = base64_decode_update(&ctx, &written, out.data(), text.size(), text.data()) == 1 &&
                  base64_decode_final(&ctx) == 1;
  if (!ok) {
    LogError(kCategory, "Base64 text is malformed");
    return std::nullopt;
  }
  out.resize(written);
  return out;
}

std::string Crypto::ToHex(ByteView data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(data.size() * 2);
  for (std::uint8_t b : data) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

std::optional<Bytes> Crypto::FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]);
    const int lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

Bytes Crypto::RandomBytes(std::size_t count) {
  Bytes out(count);
  std::size_t filled = 0;
  while (filled < count) {
    // The kernel may return fewer bytes than asked for, so each pass continues after those already
    // filled. A call interrupted by a signal is repeated.
    const ssize_t got = getrandom(out.data() + filled, count - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      LogError(kCategory, "The system random source failed");
      std::abort();
    }
    filled += static_cast<std::size_t>(got);
  }
  return out;
}

}  // namespace platform
