#pragma once
// Collects log records for the lifetime of the object and silences stderr meanwhile.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace testing_support {

class LogCapture {
 public:
  struct Entry {
    platform::LogLevel level;
    std::string category;
    std::string message;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  int Count(platform::LogLevel level) const;
  bool Contains(std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  int sinkId_ = 0;
};

}  // namespace testing_support
