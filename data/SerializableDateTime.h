#pragma once
// Carries a date-time through saved records as text in the invariant general form
// ("MM/dd/yyyy HH:mm:ss", no time zone).
#include <string>

#include "foundation/DateTime.h"
#include "platform/net/JsonFwd.h"

class SerializableDateTime {
 public:
  SerializableDateTime() = default;
  SerializableDateTime(const DateTime& value) : DateTime(value) {}
  operator ::DateTime() const { return DateTime; }

  // Stores DateTime in dateTime.
  void OnBeforeSerialize();
  // Takes dateTime into DateTime when it parses; otherwise keeps the previous value.
  void OnAfterDeserialize();

  std::string dateTime;
  ::DateTime DateTime;
};

// Written as {"dateTime": text}; the before-serialize and after-deserialize steps run here.
void to_json(platform::Json& j, const SerializableDateTime& value);
void from_json(const platform::Json& j, SerializableDateTime& value);
