#pragma once
// The compact display of amounts ("12.34K", "1.00aa", "1.23e015") and small numeric texts
// (Roman numerals, percentages, digits, the major app version). Digit groups and suffixes come
// from tables built once, so a displayed amount costs one string.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/EnumNames.h"
#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"

#define DECIMAL_FORMAT_MEMBERS(X) X(zeroDigits, 0) X(twoDigits, 1) X(threeDigits, 2)
ZV_ENUM(DecimalFormat, DECIMAL_FORMAT_MEMBERS)

// What the number texts read on every call: the player's scientific-notation option (off
// without the options controller) and the minScientific server variable (its default without
// the server variables).
struct ZVToolNumberHooks : HookSlots<ZVToolNumberHooks> {
  SKYREND_SLOT(ui, showScientific, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(server, minScientific, std::function<double()>) = [] { return 1e15; };
};

namespace ZVTool {

// Fill the slots above; nullptr puts the default back.
void SetShowScientificQuery(bool (*showScientific)());
void SetMinScientificQuery(double (*minScientific)());
bool ShowScientificOption();
double MinScientific();

std::string ShowDoubleInShortString(double iValue);
std::string ShowDoubleInShortString(double iValue, bool needToShowSmallDecimals);
std::string ShowDoubleInShortString(double iValue, DecimalFormat decFormat);
std::string ShowDoubleInShortString(double iValue, bool needToShowSmallDecimals,
                                    bool showInScientific, DecimalFormat decFormat);

std::string ShowDoubleInShortString(const ZVDouble& iValue);
std::string ShowDoubleInShortString(const ZVDouble& iValue, bool needToShowSmallDecimals);
std::string ShowDoubleInShortStringRoundSignificand(const ZVDouble& iValue);
std::string ShowDoubleInShortString(const ZVDouble& iValue, bool needToShowSmallDecimals,
                                    bool showInScientific, bool roundSig);

// The suffix of the value's power-of-thousand group: "", "K", "M", "B", "T", "aa", ..., "aaaa".
std::string ExponentToLetterNotation(const ZVDouble& value);
// "1.23E+15" for (1.2345, 15) with 2 places.
std::string ShowDoubleInScientific(const ZVDouble& value, int numDecimalPlaces);

std::string GetRomanNumerals(int value);
// "26%" for 0.256.
std::string GetPercentString(float percent);
int GetNumDigits(int value);
// Digit n counted from the units digit (0); logs and gives 0 for a position out of range.
int GetNthDigit(int value, int n);
// "5.12.3" gives 5.12; fewer than two pieces, or a piece that is no number (logged), give 0.
double GetMajorAppVersion(std::string_view appVersion);

// The suffix table entry for a power-of-thousand group, 1 to 18256 (tests and tools).
std::string_view ExpLookup(int group);

}  // namespace ZVTool
