#include "localserver/core/LogText.h"

#include <gtest/gtest.h>

namespace {

TEST(LogTextTest, ControlCharactersAndBrokenUtf8AreEscaped) {
  struct Case {
    std::string text;
    std::string logged;
  };
  const Case cases[] = {
      {"/player/sync", "/player/sync"},
      {"", ""},
      {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {std::string("cut\0here", 8), "cut\\x00here"},
      {"line\nforged line\r", "line\\x0aforged line\\x0d"},
      {"tab\there\x7f", "tab\\x09here\\x7f"},
      // A backslash is doubled, so an escape in the text cannot pass for one of ours.
      {"typed \\x1b", "typed \\\\x1b"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      // C1 controls and text-direction overrides, in their UTF-8 form.
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},
      {"abc\xe2\x80\xae"
       "fed",
       "abc\\xe2\\x80\\xaefed"},
      {"\xe2\x81\xa6x", "\\xe2\\x81\\xa6x"},
      // Not UTF-8: a lone byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF.
      {"\xff", "\\xff"},
      {"\xe2\x82", "\\xe2\\x82"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\x9b", "\\x9b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    EXPECT_EQ(LogText(c.text), c.logged);
  }
}

TEST(LogTextTest, LongTextIsCutAndSaysItsLength) {
  EXPECT_EQ(LogText(std::string(10, 'a'), 4), "aaaa... (10 bytes)");
  EXPECT_EQ(LogText(std::string(4, 'a'), 4), "aaaa");
  EXPECT_EQ(LogText(std::string(600, 'a')).size(), 512u + std::string("... (600 bytes)").size());
}

}  // namespace
