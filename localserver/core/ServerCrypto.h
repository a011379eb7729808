#pragma once
// Hashing and token helpers of the local server. Kept apart from platform/net so the server
// does not depend on the game's crypto wrapper.
#include <string>
#include <string_view>

namespace ServerCrypto {

// Lower-case hex of MD5 over the bytes.
std::string Md5Hex(std::string_view bytes);

// Lower-case hex of HMAC-MD5 (RFC 2104) of the message under the key.
std::string HmacMd5Hex(std::string_view key, std::string_view message);

// Lower-case hex of SHA-256 over the bytes.
std::string Sha256Hex(std::string_view bytes);

// Hex text of `byteCount` bytes from the kernel's random source.
std::string RandomHex(size_t byteCount);

// Equality whose run time depends only on the lengths, not on where the texts differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace ServerCrypto
