/*
 * Log, LogWarning and LogError differ only in the level they hand to Write, which drops the
 * message while the switch is off and otherwise passes it on under one category.
 */
#include "startup/ZVDebug.h"

#include "platform/core/Object.h"

void ZVDebug::Write(platform::LogLevel level, std::string_view message,
                    const platform::Object* context) {
  if (!debugEnabled) return;
  if (context == nullptr) {
    platform::Log::Write(level, kCategory, message);
    return;
  }
  // With a context named Slot, "Saved" is written as "Saved (Slot)".
  std::string text(message);
  text += " (" + context->name() + ")";
  platform::Log::Write(level, kCategory, text);
}

void ZVDebug::Log(std::string_view message, const platform::Object* context) {
  Write(platform::LogLevel::Info, message, context);
}

void ZVDebug::LogWarning(std::string_view message, const platform::Object* context) {
  Write(platform::LogLevel::Warning, message, context);
}

void ZVDebug::LogError(std::string_view message, const platform::Object* context) {
  Write(platform::LogLevel::Error, message, context);
}
