/*
 * Derives complete colour sets from one base colour each and hands them out by resource path. The
 * table is filled on the first lookup with twelve entries: four tier letters, each plain and
 * enchanted, and four seasonal categories. Load returns a copy, so a caller may change its set
 * without touching the table.
 */
#include "artifacts/ArtifactVisuals.h"

#include <map>

namespace ArtifactVisuals {
namespace {

using Rgba = ArtifactTierVisualData::Rgba;

// Scaling leaves alpha alone and does not clamp, so a channel can pass 1: the red of tier S, 0.95,
// becomes 1.235 in the lighter decor colour. The bright flag changes the name colour only, to
// white.
ArtifactTierVisualData From(Rgba main, bool bright) {
  auto scaled = [](Rgba c, float f) { return Rgba{c.r * f, c.g * f, c.b * f, c.a}; };
  ArtifactTierVisualData data;
  data.nameColor = bright ? Rgba{1, 1, 1, 1} : scaled(main, 1.2f);
  data.nameBgColor = scaled(main, 0.5f);
  data.mainGlowColor = main;
  data.PSEffectsColor = scaled(main, 1.1f);
  data.TopDecorLighterColor = scaled(main, 1.3f);
  data.TopDecorDarkerColor = scaled(main, 0.7f);
  data.EffectDescTextColor = Rgba{0.95f, 0.95f, 0.9f, 1};
  data.EffectDividerColor = scaled(main, 0.8f);
  return data;
}

const std::map<std::string, ArtifactTierVisualData>& Table() {
  static const std::map<std::string, ArtifactTierVisualData> table = [] {
    std::map<std::string, ArtifactTierVisualData> t;
    const std::map<char, Rgba> tiers = {{'C', {0.55f, 0.6f, 0.65f, 1}},
                                        {'B', {0.3f, 0.6f, 0.85f, 1}},
                                        {'A', {0.65f, 0.4f, 0.85f, 1}},
                                        {'S', {0.95f, 0.7f, 0.2f, 1}}};
    for (const auto& [letter, colour] : tiers) {
      const std::string base = std::string("UI Data/ArtifactTiers/ArtifactTier") + letter;
      t[base + "VisualData"] = From(colour, false);
      t[base + "EnchantedVisualData"] = From(colour, true);
    }
    const std::map<std::string, Rgba> categories = {{"Viper", {0.3f, 0.75f, 0.35f, 1}},
                                                    {"Pirate", {0.8f, 0.45f, 0.2f, 1}},
                                                    {"Celestial", {0.45f, 0.7f, 0.95f, 1}},
                                                    {"Arcanas", {0.7f, 0.3f, 0.75f, 1}}};
    for (const auto& [name, colour] : categories) {
      // Paths are matched letter for letter, "Catagories" included, so a key changed here must
      // change at its callers too.
      t["UI Data/SeasonalArtifactCatagories/SeasonalArtifact" + name + "VisualData"] =
          From(colour, false);
    }
    return t;
  }();
  return table;
}

}  // namespace

std::optional<ArtifactTierVisualData> Load(const std::string& path) {
  auto found = Table().find(path);
  if (found == Table().end()) return std::nullopt;
  return found->second;
}

}  // namespace ArtifactVisuals
