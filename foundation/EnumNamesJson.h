#pragma once
// JSON conversions of the named enums, for the files that read or write enums as JSON.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/EnumNames.h"
#include "platform/net/Json.h"

// Enums travel in JSON by member name (a value without a name by its number's text); reading
// takes a name or a number, and a name that is no member gives the zero value, logged.
template <NamedEnum E>
void to_json(platform::Json& j, E value) {
  std::string_view name = EnumName(value);
  j = name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

template <NamedEnum E>
void from_json(const platform::Json& j, E& value) {
  if (j.is_number_integer()) {
    value = static_cast<E>(j.get<std::int32_t>());
  } else if (j.is_string()) {
    value = ParseEnum<E>(j.get_ref<const std::string&>(), true, false, E{});
  } else {
    enum_names_detail::LogEnumParseFailure(j.dump(), GetEnumTable<E>().typeName);
    value = E{};
  }
}
