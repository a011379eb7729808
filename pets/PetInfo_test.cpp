// A catalogue row's name colour: the forms a document may write it in, and white with the
// row's error for anything else.
#include "pets/PetInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "data/InfoDocParser.h"
#include "testing/LogCapture.h"

namespace {

// Each cell gets a document of its own with a single row for Pet3, so the parsed colour and the
// logged error can come from no other case.
TEST(PetInfoNameColour, HexAndColourNamesAreReadAndAnythingElseIsWhiteWithItsError) {
  struct Case {
    const char* cell;
    platform::Color colour;
    bool refused;
  };
  const platform::Color white{1, 1, 1, 1};
  // Two hex digits make one channel out of 255: 80 is 128, so "#FF8000" has green 128/255 and,
  // with no fourth pair, alpha 1.
  const Case cases[] = {
      {"#FF8000", {1, 128 / 255.0f, 0, 1}, false},
      {"#00FF0080", {0, 1, 0, 128 / 255.0f}, false},
      {"cyan", {0, 1, 1, 1}, false},
      {"Magenta", {1, 0, 1, 1}, false},
      {"white", white, false},
      {"banana", white, true},
      {"#F80", white, true},
      {"#GG0000", white, true},
      {"", white, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const InfoDoc doc = InfoDocParser::Parse(
        "PetInfo", std::string("PetID,NameColor\nPet3,") + c.cell + "\n");
    testing_support::LogCapture log;
    ParsedPetInfo row;
    // A refused colour does not refuse the row.
    ASSERT_TRUE(ParsedPetInfo::TryParse(doc, 0, row));
    EXPECT_EQ(row.nameColor, c.colour);
    // Checked both ways, because "white" and a refused cell give the same colour.
    EXPECT_EQ(log.Contains("Could not parse NameColor for pet Pet3. Defaulting to white."),
              c.refused);
  }
}

}  // namespace
