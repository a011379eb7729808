#pragma once
// The 16 languages of the game. Member names double as document names, column names and the
// stored form, so they come from one list.
#include <array>
#include <optional>
#include <string_view>

#define SKYREND_LANGUAGES(X)                                                                 \
  X(English)                                                                                 \
  X(ChineseTrad) X(ChineseSimp) X(Japanese) X(Korean) X(Danish) X(Dutch) X(French) X(German) \
      X(Italian) X(Norwegian) X(Russian) X(Spanish) X(Swedish) X(Turkish) X(Portuguese)

enum class Language {
#define SKYREND_LANGUAGE_MEMBER(name) name,
  SKYREND_LANGUAGES(SKYREND_LANGUAGE_MEMBER)
#undef SKYREND_LANGUAGE_MEMBER
};

class LanguageNames {
 public:
  static constexpr int kCount = 16;
  static constexpr std::array<std::string_view, kCount> kNames = {
#define SKYREND_LANGUAGE_NAME(name) #name,
      SKYREND_LANGUAGES(SKYREND_LANGUAGE_NAME)
#undef SKYREND_LANGUAGE_NAME
  };

  static std::string_view Name(Language language) {
    int index = static_cast<int>(language);
    return index >= 0 && index < kCount ? kNames[static_cast<size_t>(index)] : std::string_view();
  }
  // Exact member name (letter case matters).
  static std::optional<Language> FromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
      if (kNames[static_cast<size_t>(i)] == name) return static_cast<Language>(i);
    }
    return std::nullopt;
  }
};

// Fonts of the game's text meshes.
enum class ZVFont {
  OpenSans = 0,
  OpenSansOutline = 1,
  Yuanti = 2,
  KoreanAdobeGothic = 3,
  RoWArialBlack = 4,
  PriceText = 5,
  ShipporiMincho = 6,
};

std::string_view ZVFontName(ZVFont font);
