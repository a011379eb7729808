/*
 * Runs a table of formats through TextFormat::Format: placeholders are filled by index, doubled
 * braces give plain ones, and a text that cannot be filled comes back as it was.
 */
#include "data/TextFormat.h"

#include <gtest/gtest.h>

#include "testing/LogCapture.h"

namespace {

TEST(TextFormat, FillsPlaceholdersOrLeavesTheTextUnfilled) {
  // Has to exist before the loop to catch the error logged for "{2}", whose index lies past the
  // single argument.
  testing_support::LogCapture log;
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* result;
  } cases[] = {{"{0}/{1}", {"3", "9"}, "3/9"},
               {"{1}{0}{1}", {"a", "b"}, "bab"},
               {"{{0}} {0}", {"x"}, "{0} x"},
               {"{0:00} {0,4}", {"7"}, "7 7"},
               {"{2}", {"a"}, "{2}"},
               {"{x}", {"a"}, "{x}"},
               {"open {0", {"a"}, "open {0"},
               {"close }", {}, "close }"},
               {"{99999999999}", {"a"}, "{99999999999}"}};
  for (const auto& c : cases) EXPECT_EQ(TextFormat::Format(c.format, c.args), c.result) << c.format;
  EXPECT_TRUE(log.Contains("Format error in text: {2}"));
}

}  // namespace
