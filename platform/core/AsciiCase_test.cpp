/*
 * Checks comparison and folding on letters, on the signs that border them and on bytes above 127,
 * which have to match exactly.
 */
#include "platform/core/AsciiCase.h"

#include <gtest/gtest.h>

namespace {

using platform::EqualsIgnoreCase;
using platform::StartsWithIgnoreCase;

TEST(AsciiCaseTest, ComparesLettersWithoutCaseAndOtherBytesExactly) {
  struct Case {
    const char* name;
    std::string_view a;
    std::string_view b;
    bool equal;
  };
  const Case cases[] = {
      {"both empty", "", "", true},
      {"mixed case", "Content-Length", "content-LENGTH", true},
      {"longer text", "true", "trueX", false},
      {"other letter", "GMT", "GMU", false},
      // '@' and '`' sit next to the letters: folding by bit would join them with A and a.
      {"signs beside the letters", "@[", "`{", false},
      {"Latin-1 letters", "\xC4", "\xE4", false},
      {"UTF-8 letters", "\xC3\x84", "\xC3\xA4", false},
      {"same UTF-8", "Gr\xC3\xBC\xC3\x9F", "GR\xC3\xBC\xC3\x9F", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal);
    // The answer must not depend on which text comes first.
    EXPECT_EQ(EqualsIgnoreCase(c.b, c.a), c.equal);
  }
  EXPECT_TRUE(StartsWithIgnoreCase("HTTPS://host", "https://"));
  // A text shorter than the prefix, here 5 bytes against 8, is refused by its size alone.
  EXPECT_FALSE(StartsWithIgnoreCase("http:", "https://"));
}

TEST(AsciiCaseTest, FoldsOnlyTheAsciiLetters) {
  // The signs, digits and UTF-8 bytes among the letters must come through unchanged.
  EXPECT_EQ(platform::ToLowerAscii("MiXeD-1_Z@[\xC3\x84"), "mixed-1_z@[\xC3\x84");
  EXPECT_EQ(platform::ToUpperAscii("MiXeD-1_z`{\xC3\xA4"), "MIXED-1_Z`{\xC3\xA4");
}

}  // namespace
