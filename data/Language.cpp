/*
 * Gives each ZVFont the name that LocalizationModel builds a font asset path from; a value outside
 * the enum gives an empty name.
 */
#include "data/Language.h"

std::string_view ZVFontName(ZVFont font) {
  switch (font) {
    case ZVFont::OpenSans: return "OpenSans";
    case ZVFont::OpenSansOutline: return "OpenSansOutline";
    case ZVFont::Yuanti: return "Yuanti";
    case ZVFont::KoreanAdobeGothic: return "KoreanAdobeGothic";
    case ZVFont::RoWArialBlack: return "RoWArialBlack";
    case ZVFont::PriceText: return "PriceText";
    case ZVFont::ShipporiMincho: return "ShipporiMincho";
  }
  return "";
}
