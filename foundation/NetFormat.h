#pragma once
// Number formatting with the invariant-culture rules the game's texts were written against:
// standard formats ("F2", "N0", "G3", "E6", "D2", "P0", "X") and custom patterns ("0.###",
// "00", "0%", "#,##0.00"). Ties round away from zero, as those rules do. Everything appends to
// a caller's string so hot paths can reuse one buffer.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace NetFormat {

// Raised for a format a number cannot take (for example "D2" on a fraction).
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void AppendDouble(std::string& out, double value, std::string_view format);
void AppendInt(std::string& out, std::int64_t value, std::string_view format);

// Fixed-point with exactly `decimals` decimals ("F" + decimals).
void AppendFixed(std::string& out, double value, int decimals);
// A custom pattern such as "0.###" or "000".
void AppendCustom(std::string& out, double value, std::string_view pattern);
// The shortest text that reads back as the same double, scientific from 1e15 and from 1e-5 down.
void AppendShortest(std::string& out, double value);

// A float as the double of its own 7 significant digits (0.285f gives 0.285, not 0.2849999964),
// which is how a float takes a number format.
double SingleAsDouble(float value);

std::string FormatDouble(double value, std::string_view format);
std::string FormatInt(std::int64_t value, std::string_view format);

// Invariant-culture number reading: white space around, a leading sign, "," group separators
// in the whole part, "." decimal point, an optional exponent; "NaN", "Infinity", "-Infinity".
bool TryParseDouble(std::string_view text, double& out, bool allowExponent = true);
// An optional sign and decimal digits with white space around, within [min, max].
bool TryParseInteger(std::string_view text, std::int64_t& out, std::int64_t min, std::int64_t max);
// The text without the white space (space, tab, line breaks, form feed) around it.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace NetFormat
