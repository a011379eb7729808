#pragma once
// Key-value preferences kept in "Preferences.json" in the data folder. Values live in memory
// until Save(), which replaces the file atomically. The file is (re)loaded on first use after
// the data folder changes. Main thread only.
#include <string>
#include <string_view>

namespace platform {

class Preferences {
 public:
  static constexpr std::string_view kFileName = "Preferences.json";

  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);

  // A missing key, or one stored as another kind, gives the default.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes pending changes; false when the file could not be written (memory keeps them).
  static bool Save();
  // For changes that can wait: marks them for the next FlushSoon() (the app's frame end once
  // the game runs) instead of writing now. A crash before then loses only these changes; quit
  // and pause still Save().
  static void SaveSoon();
  // Writes what SaveSoon() marked, if anything; the result of that Save(), or true.
  static bool FlushSoon();
  // Drops unsaved changes and reads the file again.
  static void Reload();
};

}  // namespace platform
