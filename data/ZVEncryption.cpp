/*
 * Scrambles text by adding a repeating key to its UTF-16 units and restores it by subtracting the
 * same key; the UTF-8 overloads convert before and after.
 */
#include "data/ZVEncryption.h"

#include "data/Utf16Text.h"
#include "platform/net/Crypto.h"

namespace {

std::u16string Shift(std::u16string_view input, int direction) {
  std::u16string out(input);
  for (size_t i = 0; i < out.size(); ++i) {
    int32_t key = ZVEncryption::encryptionKey[i % ZVEncryption::encryptionKey.size()];
    // The mask wraps at 16 bits, which keeps the shift reversible: 0xFFFF + 17 gives 0x0010, and
    // 0x0010 - 17 gives 0xFFFF again.
    out[i] = static_cast<char16_t>((static_cast<int32_t>(out[i]) + direction * key) & 0xFFFF);
  }
  return out;
}

}  // namespace

std::u16string ZVEncryption::SimpleEncrypt(std::u16string_view iInput) {
  return Shift(iInput, 1);
}

std::u16string ZVEncryption::SimpleDecrypt(std::u16string_view iInput) {
  return Shift(iInput, -1);
}

std::string ZVEncryption::SimpleEncrypt(std::string_view iInput) {
  return Utf16Text::ToUtf8(SimpleEncrypt(Utf16Text::FromUtf8(iInput)));
}

std::string ZVEncryption::SimpleDecrypt(std::string_view iInput) {
  return Utf16Text::ToUtf8(SimpleDecrypt(Utf16Text::FromUtf8(iInput)));
}

std::string ZVEncryption::Md5Sum(std::string_view strToEncrypt) {
  return platform::Crypto::Md5Hex(strToEncrypt);
}
