/*
 * Checks Fnv1a32 against fixed 32-bit results, so a changed constant, step order or byte
 * signedness fails here; empty input must return the unchanged starting value.
 */
#include "platform/core/Hash.h"

#include <gtest/gtest.h>

namespace {

TEST(HashTest, Fnv1a32MatchesTheKnownValues) {
  struct Case {
    std::string_view bytes;
    uint32_t hash;
  };
  const Case cases[] = {
      {"", 0x811c9dc5u},         {"a", 0xe40c292cu},
      {"foobar", 0xbf9cf968u},   {"\xff", 0x7a0b824eu},  // a high byte is not sign-extended
      {"\xc3\xa9", 0x1e9de8c1u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(platform::Fnv1a32(c.bytes), c.hash);
  }
}

}  // namespace
