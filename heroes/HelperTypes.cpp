/*
 * Turns text into a hero id, counting None as failure.
 */
#include "heroes/HelperTypes.h"

bool TryParseHelperID(const std::string& text, HelperID& out) {
  out = ParseEnum<HelperID>(text, false, false, HelperID::None);
  return out != HelperID::None;
}
