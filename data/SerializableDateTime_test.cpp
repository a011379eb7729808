/*
 * Checks the stored text in both directions, and that input which cannot be read leaves the date
 * alone.
 */
#include "data/SerializableDateTime.h"

#include <gtest/gtest.h>

#include "platform/net/Json.h"

namespace {

TEST(SerializableDateTimeTest, StoresTheInvariantTextAndReadsItBack) {
  SerializableDateTime start = DateTime(2024, 3, 1, 12, 0, 0);
  platform::Json stored = start;
  EXPECT_EQ(stored.dump(), R"({"dateTime":"03/01/2024 12:00:00"})");
  SerializableDateTime read = stored.get<SerializableDateTime>();
  EXPECT_EQ(static_cast<DateTime>(read), DateTime(2024, 3, 1, 12, 0, 0));
}

TEST(SerializableDateTimeTest, UnreadableTextKeepsThePreviousDate) {
  SerializableDateTime value = DateTime(2020, 5, 6);
  from_json(platform::Json::parse(R"({"dateTime":"not a date"})"), value);
  EXPECT_EQ(value.DateTime, DateTime(2020, 5, 6));
  // A number in place of the text, and an array in place of the object, return before any parsing,
  // unlike "not a date", which reaches the parser and is refused there.
  from_json(platform::Json::parse(R"({"dateTime":7})"), value);
  from_json(platform::Json::parse("[1]"), value);
  EXPECT_EQ(value.DateTime, DateTime(2020, 5, 6));
}

}  // namespace
