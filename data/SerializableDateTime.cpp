/*
 * Converts a date-time to and from its saved JSON, passing through the text member in both
 * directions.
 */
#include "data/SerializableDateTime.h"

#include "platform/net/Json.h"

void SerializableDateTime::OnBeforeSerialize() {
  dateTime = DateTime.ToString();
}

void SerializableDateTime::OnAfterDeserialize() {
  ::DateTime parsed;
  if (::DateTime::TryParse(dateTime, parsed)) DateTime = parsed;
}

void to_json(platform::Json& j, const SerializableDateTime& value) {
  // Works on a copy, because filling the text changes the object and `value` is const.
  SerializableDateTime copy = value;
  copy.OnBeforeSerialize();
  j = platform::Json{{"dateTime", copy.dateTime}};
}

void from_json(const platform::Json& j, SerializableDateTime& value) {
  // JSON of another shape ends up at end(), so `value` stays unchanged.
  auto it = j.is_object() ? j.find("dateTime") : j.end();
  if (it == j.end() || !it->is_string()) return;
  value.dateTime = it->get<std::string>();
  value.OnAfterDeserialize();
}
