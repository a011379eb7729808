/*
 * Runs one table of UTF-16 inputs through both LoneSurrogates options and compares the exact
 * bytes, from one-byte text to surrogates that are paired, alone or out of order.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::LoneSurrogates;
using platform::Utf16ToUtf8;

TEST(Utf8Test, EncodesEachLengthAndTreatsLoneSurrogatesByOption) {
  struct Case {
    const char* name;
    std::u16string units;
    std::string kept;
    std::string replaced;
  };
  const Case cases[] = {
      {"empty", u"", "", ""},
      {"ascii", u"Az", "Az", "Az"},
      {"two bytes", u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF", "\xC3\xA9\xDF\xBF"},
      {"three bytes", u"\u0800\u20AC\uFFFF", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF",
       "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"},
      {"pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"highest pair", u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"high at the end", u"a\xD800", "a\xED\xA0\x80", "a\xEF\xBF\xBD"},
      {"low alone", u"\xDC00z", "\xED\xB0\x80z", "\xEF\xBF\xBDz"},
      {"pair in the wrong order", u"\xDE00\xD83D", "\xED\xB8\x80\xED\xA0\xBD",
       "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"high before a high pair", u"\xD800\xD83D\xDE00", "\xED\xA0\x80\xF0\x9F\x98\x80",
       "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16ToUtf8(c.units, LoneSurrogates::Keep), c.kept);
    EXPECT_EQ(Utf16ToUtf8(c.units, LoneSurrogates::Replace), c.replaced);
  }
}

}  // namespace
