/*
 * Sends messages of any streamable type to the platform log behind one static switch. The template
 * overloads turn a value into text and pass it to the string_view overloads, which lead to the
 * private Write, where the switch is tested again.
 */
#pragma once
// The game's one logging switch over the platform log. The game controller turns it off when it
// is created, so only the loading scene logs.
#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/net/JsonFwd.h"

namespace platform {
class Object;
}

class ZVDebug {
 public:
  static constexpr const char* kCategory = "game";

  static bool DebugEnabled() { return debugEnabled; }
  static void DebugEnabled(bool enabled) { debugEnabled = enabled; }

  static void Log(std::string_view message, const platform::Object* context = nullptr);
  static void LogWarning(std::string_view message, const platform::Object* context = nullptr);
  static void LogError(std::string_view message, const platform::Object* context = nullptr);

  // Any streamable message.
  template <typename T>
  static void Log(const T& message, const platform::Object* context = nullptr) {
    // Testing the switch first saves the formatting when logging is off. The explicit string_view
    // selects the plain overload, since a std::string would match this template again and recurse
    // without end. The temporary text lives until the call returns.
    if (debugEnabled) Log(std::string_view(ToText(message)), context);
  }
  template <typename T>
  static void LogWarning(const T& message, const platform::Object* context = nullptr) {
    if (debugEnabled) LogWarning(std::string_view(ToText(message)), context);
  }
  template <typename T>
  static void LogError(const T& message, const platform::Object* context = nullptr) {
    if (debugEnabled) LogError(std::string_view(ToText(message)), context);
  }

 private:
  template <typename T>
  static std::string ToText(const T& message) {
    std::ostringstream out;
    out << message;
    return out.str();
  }
  static void Write(platform::LogLevel level, std::string_view message,
                    const platform::Object* context);
  static inline bool debugEnabled = true;
};
