#pragma once
// Names and scrambles the downloaded copies of the game-data documents.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class ZVEncryption {
 public:
  // MD5 of the text's UTF-8 bytes as 32 lower-case hex digits.
  static std::string Md5Sum(std::string_view strToEncrypt);

  // Reversible per-unit shift of the UTF-16 units; the output has as many units as the input.
  static std::string SimpleEncrypt(std::string_view iInput);
  static std::string SimpleDecrypt(std::string_view iInput);
  static std::u16string SimpleEncrypt(std::u16string_view iInput);
  static std::u16string SimpleDecrypt(std::u16string_view iInput);

  // Small shifts keep every scrambled unit of ordinary text below the surrogate range.
  static constexpr std::array<int32_t, 9> encryptionKey = {17, 42, 7, 31, 23, 11, 53, 5, 37};
};
