/*
 * Turns the name of a monster kind into its number by means of a fixed table in which the position
 * of a name is its value. The lookup walks the table from the front and answers with the index of
 * the exact match, or with an empty optional when there is none. Both the table and the function
 * are inline, so any number of source files can include the header and still share one definition.
 * Nothing here is allocated or changed at run time.
 */
#pragma once
// The monster kinds a stage entry may name, in their numeric order (0 to 67): a look cell is one
// of these names followed by its one-digit variation.
#include <array>
#include <optional>
#include <string_view>

// The order is the data: BambooBot is 0, Knight is 14 and Kratos is 67. Inserting, removing or
// sorting names shifts the value of every name after that point, so a new kind belongs at the end,
// with the array size raised to match. Too many names for the size won't compile, but too few
// will, leaving blank entries at the end. A name may itself end in digits, as ZV1000 does, so in a
// cell such as ZV10002 only the last digit is the variation. The views point at string literals,
// which live as long as the program.
inline constexpr std::array<std::string_view, 68> kBackgroundLookNames = {"BambooBot",
                                                                          "Beans",
                                                                          "Cactus",
                                                                          "Animal",
                                                                          "BallOfFury",
                                                                          "Beast",
                                                                          "Bob",
                                                                          "Buggy",
                                                                          "CardFolks",
                                                                          "Doppio",
                                                                          "EarthGuru",
                                                                          "Flower",
                                                                          "FlyBoy",
                                                                          "ZV1000",
                                                                          "Knight",
                                                                          "DarkKnight",
                                                                          "Mask",
                                                                          "Mountain",
                                                                          "Mummy",
                                                                          "MushSpider",
                                                                          "Octaman",
                                                                          "Oger",
                                                                          "Patrick",
                                                                          "PooMan",
                                                                          "PoorGuy",
                                                                          "Puppet",
                                                                          "RoboTom",
                                                                          "RockFruit",
                                                                          "RockOwl",
                                                                          "SaltySam",
                                                                          "Slardeer",
                                                                          "Abominable",
                                                                          "AngryBird",
                                                                          "BallieMcBallFace",
                                                                          "BigBird",
                                                                          "Blobby",
                                                                          "BossBigSpikes",
                                                                          "BossBrownTree",
                                                                          "BossGearz",
                                                                          "BossGigaPet",
                                                                          "BossMustachio",
                                                                          "BossTripleTree",
                                                                          "BossWizardAxeEar",
                                                                          "DarkLord",
                                                                          "MrScarf",
                                                                          "NinjaStar",
                                                                          "Ramstein",
                                                                          "SerpentFace",
                                                                          "SpikyEye",
                                                                          "SquareHead",
                                                                          "Squidz",
                                                                          "Summoner",
                                                                          "Tanticlor",
                                                                          "TomatoMan",
                                                                          "Trapezoid",
                                                                          "Tritopus",
                                                                          "Vamp",
                                                                          "Viper",
                                                                          "Walker",
                                                                          "Woody",
                                                                          "Yeti",
                                                                          "Chest",
                                                                          "ManaMonster",
                                                                          "StageSkipMonster",
                                                                          "Tutorial",
                                                                          "MegaBomb",
                                                                          "Hayst",
                                                                          "Kratos"};

// The value of a kind's name, or none.
inline std::optional<int> BackgroundLookValue(std::string_view name) {
  // A plain linear scan, at most 68 comparisons for a name that isn't there. If a name were ever
  // listed twice, the lower index would win and the later entry could not be reached by name.
  for (size_t i = 0; i < kBackgroundLookNames.size(); ++i) {
    // The whole name must match, case included. Beans gives 1, while beans or a full cell such as
    // Beans2 gives nothing, so the caller has to take the variation digit off first. The cast is
    // lossless, as the highest index is 67.
    if (kBackgroundLookNames[i] == name) return static_cast<int>(i);
  }
  // An unknown name gives an empty optional and not a number such as 0 or -1, because 0 is a real
  // kind. Callers must test the result before using it, and should not treat a value of 0 as a
  // failure.
  return std::nullopt;
}
