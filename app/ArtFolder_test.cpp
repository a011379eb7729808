// The art the build draws (tools/data/draw_sprites.py) holds every sprite and picture the game
// names, sliced ones with a border to stretch by. A sprite renamed or dropped from the script
// fails here rather than showing a stand-in box on screen.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "clan/ClanTypes.h"
#include "data/InfoDocs.h"
#include "events/holiday/bomb_board/ui/BombGameScreens.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/FrameMovie.h"
#include "platform/gfx/NamedTextures.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/gfx/Texture.h"
#include "platform/io/BuildPaths.h"
#include "platform/io/Resources.h"
#include "platform/io/Templates.h"
#include "platform/ui/InlineSprites.h"
#include "platform/ui/RichText.h"
#include "player/EquipmentID.h"
#include "presentation/LWFPartObject.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopChestInfo.h"
#include "shop/ui/ShopChestPanels.h"
#include "shop/ui/ShopCostScript.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "ui/RichTextLabel.h"

namespace {

using platform::NamedTextures;
using platform::SpriteCollection;
using platform::SpriteSheetFolder;

// One sprite a sheet must hold. The name is a borrowed pointer to a literal or to a string in one
// of the static lists below, so those strings have to outlive the table. With sliced set the frame
// must also have a border; without it the border is not looked at, so false is no claim that there
// is none.
struct Named {
  const char* name;
  bool sliced;
};

// The sprites expected on one sheet. Several entries may carry the same sheet name; each is
// checked by itself, so a screen's sprites can be added as a new entry instead of being merged
// into an older one.
struct Collection {
  const char* name;
  std::vector<Named> sprites;
};

// Every clan icon a clan can choose, under its member's name, and the notice's header.
std::vector<Named> ClanSprites() {
  // The strings are static because Named keeps bare pointers to them. They are all in place before
  // the first c_str() is taken: a vector that grows moves its strings, and a short string's text
  // moves with it.
  static std::vector<std::string> names;
  if (names.empty()) {
    // Tries the ids 0 to 100 and keeps those IsIcon accepts, so the list follows the game's own
    // set of icons. An icon with an id above 100 needs a higher limit here.
    for (int id = 0; id <= 100; ++id) {
      if (ClanIcons::IsIcon(id)) names.push_back(ClanIcons::SpriteName(id));
    }
  }
  std::vector<Named> sprites{{"clanIconNoBorder", false}};
  for (const std::string& name : names) sprites.push_back({name.c_str(), false});
  return sprites;
}

// Every hero's three clips, named as the figures play them, and the projectiles' looks.
std::vector<Named> HeroSprites() {
  std::vector<Named> sprites;
  // Filled as Collections builds its table, which happens once in a run. The names must stay put
  // from then on, as the table points into them.
  static std::vector<std::string> names;
  for (int i = 1; i <= 37; ++i) {
    char id[4];
    // Two digits with a leading zero: 1 gives "H01" and 37 gives "H37". The four characters hold
    // the letter, both digits and the terminator.
    std::snprintf(id, sizeof id, "H%02d", i);
    for (const char* clip : {"Idle", "AttackStart", "AttackEnd"}) {
      // Builds "H01E1_Idle", "H01E1_AttackStart" and "H01E1_AttackEnd" for the first hero; 37
      // heroes make 111 clips, and the five looks below bring the list to 116.
      names.push_back(std::string(id) + "E1_" + clip);
    }
  }
  for (const char* look : {"heroSlash", "heroArrow", "heroSpell", "heroThrown", "heroOrb"}) {
    names.emplace_back(look);
  }
  for (const std::string& name : names) sprites.push_back({name.c_str(), false});
  return sprites;
}

// What the sword master wears: a picture for every weapon, hat and suit look (the slots' defaults
// too), and the aura styles' looping frames.
std::vector<Named> WornPartSprites() {
  static std::vector<std::string> names;
  // A repeated call starts again from an empty list instead of doubling it. This also ends the
  // strings an earlier result points to, so a list from an earlier call must not be used
  // afterwards.
  names.clear();
// The member list calls this macro for each id, and #name turns the id's own spelling into the
// sprite name. A new member therefore joins the check without an edit here. The macro is undefined
// again right after its one use.
#define SKYREND_WORN_LOOK(name, value) names.emplace_back(#name);
  EQUIPMENT_ID_MEMBERS(SKYREND_WORN_LOOK)
#undef SKYREND_WORN_LOOK
  std::erase_if(names, [](const std::string& n) {
    // Keeps the names that begin with Weapon, Hat or Suit and erases the rest. It must run before
    // the aura names are added, since "auraStyle0_0" begins with none of the three and would be
    // erased too.
    return !(n.starts_with("Weapon") || n.starts_with("Hat") || n.starts_with("Suit"));
  });
  for (int style = 0; style < 4; ++style) {
    for (int frame = 0; frame < 4; ++frame) {
      names.push_back("auraStyle" + std::to_string(style) + "_" + std::to_string(frame));
    }
  }
  // The upper end is included: levels 0 to 10 are eleven pictures, after the 16 names of four
  // styles with four frames each.
  for (int level = 0; level <= 10; ++level) {
    names.push_back("auraMusicBar_" + std::to_string(level));
  }
  std::vector<Named> sprites;
  for (const std::string& n : names) sprites.push_back({n.c_str(), false});
  return sprites;
}

// The masteries panel's weapon and scroll icons and its own pieces.
std::vector<Named> MasterySprites() {
  static std::vector<std::string> names;
  names.clear();
  for (int i = 1; i <= 37; ++i) {
    char id[4];
    std::snprintf(id, sizeof id, "H%02d", i);
    names.emplace_back(id);
  }
  // The 18 owners with a second icon that ends in S; 22 gives "H22S" and 2 gives "H02S". The order
  // has no effect on the check. The buffer is one longer than above to make room for the S.
  for (int owner : {22, 2, 27, 21, 11, 29, 9, 30, 10, 17, 36, 14, 25, 8, 34, 32, 4, 15}) {
    char id[5];
    std::snprintf(id, sizeof id, "H%02dS", owner);
    names.emplace_back(id);
  }
  for (const char* look : {"masteryCursor", "masteryRibbon", "masteryLock", "masteryHeader",
                           "masteryTabWeapon", "masteryTabScroll"}) {
    names.emplace_back(look);
  }
  std::vector<Named> sprites;
  for (const std::string& name : names) sprites.push_back({name.c_str(), false});
  return sprites;
}

// Every hero's portrait at each evolution, and the sword master's.
std::vector<Named> PortraitSprites() {
  static std::vector<std::string> names;
  names.clear();
  for (int i = 1; i <= 37; ++i) {
    // Evolutions count from 0, so the first hero has "H01_0", "H01_1" and "H01_2". 37 heroes give
    // 111 portraits, and the sword master's makes 112.
    for (int evolution = 0; evolution < 3; ++evolution) {
      char id[8];
      std::snprintf(id, sizeof id, "H%02d_%d", i, evolution);
      names.emplace_back(id);
    }
  }
  names.emplace_back("ZEZADEVUDIZ");
  std::vector<Named> sprites;
  for (const std::string& name : names) sprites.push_back({name.c_str(), false});
  return sprites;
}

// The spells' round buttons and square icons, the perk and passive skill icons (named after
// their ids), the perk and passive buttons' faces and the icons the skill texts name inline.
std::vector<Named> SkillSprites() {
  // These names are literals, which last for the whole run, so no static list is needed behind the
  // pointers.
  std::vector<Named> sprites;
  for (const char* name : {"ActiveSkillTapBoost",
                           "ActiveSkillHelperBoost",
                           "ActiveSkillCritBoost",
                           "ActiveSkillShadowClone",
                           "ActiveSkillBurstDamage",
                           "ActiveSkillHandMidas",
                           "ActiveSkillDualPet",
                           "ActiveSkillStreamOfBlades",
                           "ActiveSkillThunderVolley",
                           "ActiveSkillTwilightFairy",
                           "ActiveSkillGoldenMissile",
                           "fireSkillSquare",
                           "helperdmgSkillSquare",
                           "critSkillSquare",
                           "shadowSkillSquare",
                           "jumpatkSkillSquare",
                           "midasSkillSquare",
                           "DualPetSkillSquare",
                           "streamOfBladesSkillSquare",
                           "ThunderVolleySkillSquare",
                           "TwilightFairySkillSquare",
                           "GoldenMissileSkillSquare",
                           "Artifact-ManaIcon",
                           "MakeItRain",
                           "ManaPotion",
                           "Doom",
                           "ClanMakeItRain",
                           "PowerOfSwipe",
                           "DoubleDamage",
                           "VideoAllDamage",
                           "RaidCardPower",
                           "PetSplashSkip",
                           "ClanShipSplashSkip",
                           "SorcererSplashSkip",
                           "LessMonsters",
                           "SilentMarch",
                           "DaggerSplashSkip",
                           "AlchemistSplashSkip",
                           "helper_mana",
                           "perkstack_arrow",
                           "video",
                           "vip",
                           "season_pass",
                           "iconPetAttack",
                           "iconDPSGoldGun"}) {
    sprites.push_back({name, false});
  }
  // The button faces are stretched to the size of their buttons, so unlike the icons above they
  // need a border.
  for (const char* face : {"buttonGreenBig", "buttonBlueBig", "goldButtonBig", "grayButtonBig"}) {
    sprites.push_back({face, true});
  }
  return sprites;
}

// Every artifact's and monument's icon with its gray twin.
std::vector<Named> ArtifactSprites() {
  static std::vector<std::string> names;
  if (names.empty()) {
    // Each number gives two names, "Artifact1" and "Artifact1Gray". 104 artifacts and 43 seasonal
    // ones make 294 names; an artifact with a higher number needs the limit raised, or its icon
    // goes unchecked.
    for (int i = 1; i <= 104; ++i) {
      names.push_back("Artifact" + std::to_string(i));
      names.push_back("Artifact" + std::to_string(i) + "Gray");
    }
    for (int i = 1; i <= 43; ++i) {
      names.push_back("SeasonalArtifact" + std::to_string(i));
      names.push_back("SeasonalArtifact" + std::to_string(i) + "Gray");
    }
  }
  std::vector<Named> sprites;
  for (const std::string& name : names) sprites.push_back({name.c_str(), false});
  return sprites;
}

// Every pet's figure with its grey form, the battle pet's orb and glow, the eggs.
std::vector<Named> PetSprites() {
  static std::vector<std::string> names;
  if (names.empty()) {
    // Pairs as for the artifacts: 30 pets and 15 seasonal pets give 90 names, and seven single
    // pictures bring the list to 97. The gray egg is spelled with a hyphen and small letters,
    // "iconEggOutline-gray", so it stands among the single names.
    for (int i = 1; i <= 30; ++i) {
      names.push_back("Pet" + std::to_string(i));
      names.push_back("Pet" + std::to_string(i) + "Gray");
    }
    for (int i = 1; i <= 15; ++i) {
      names.push_back("SeasonalPet" + std::to_string(i));
      names.push_back("SeasonalPet" + std::to_string(i) + "Gray");
    }
    for (const char* name : {"petOrb", "petGoldGlow", "iconEggOutline", "iconEggOutline-gray",
                             "iconEndgameEgg", "TapFury", "AllMight"}) {
      names.push_back(name);
    }
  }
  std::vector<Named> sprites;
  for (const std::string& name : names) sprites.push_back({name.c_str(), false});
  return sprites;
}

// The tome's pieces: every card's figure and silhouette, the rarity stars and the collection and
// info panel parts with their grey forms, the souls with their blinks, the cauldron, a banner per
// boosted type and the necrobear, the research rings, fills and paths, the bonus icons and the
// tome button.
std::vector<Named> TomeSprites() {
  static std::vector<std::string> names;
  if (names.empty()) {
    // The cards count from 0 to 122 with the end included, so 123 cards with their silhouettes
    // make 246 names.
    for (int i = 0; i <= 122; ++i) {
      names.push_back("Gorak" + std::to_string(i));
      names.push_back("Gorak" + std::to_string(i) + "Silhouette");
    }
    // Each rarity has five names: for rarity 0 the four stems give "Collection_Star_Rarity0",
    // "MonsterInfo_BGRarity0", "MonsterInfo_LevelRarity0" and "MonsterInfo_LevelUpRarity0", and
    // the star has a gray twin of its own. The level pieces have one gray form for all rarities,
    // listed by name further down.
    for (int r = 0; r <= 4; ++r) {
      const std::string rarity = "Rarity" + std::to_string(r);
      for (const char* stem :
           {"Collection_Star_", "MonsterInfo_BG", "MonsterInfo_Level", "MonsterInfo_LevelUp"}) {
        names.push_back(stem + rarity);
      }
      names.push_back("Collection_Star_" + rarity + "Gray");
    }
    for (int soul = 1; soul <= 3; ++soul) {
      names.push_back("Soul" + std::to_string(soul));
      names.push_back("Soul" + std::to_string(soul) + "Blink");
    }
    for (const char* name : {"MonsterInfo_LevelGray",
                             "MonsterInfo_LevelUpGray",
                             "Collection_All",
                             "Collection_AllGray",
                             "Collection_LevelUpAll",
                             "Collection_LevelUpAllGray",
                             "GachaCauldron",
                             "GachaCauldronLid",
                             "CauldronRandom",
                             "CauldronForest",
                             "CauldronCavern",
                             "CauldronSky",
                             "CauldronRuins",
                             "NecrobearBody",
                             "NecrobearHead",
                             "NecrobearArm",
                             "Research_BonusSlot",
                             "Research_BonusSlotUndiscovered",
                             "Research_RingFill",
                             "Research_RingPendingFill",
                             "Research_SelectionRing1",
                             "Research_SelectionRing2",
                             "Research_PathBG",
                             "Research_PathFill",
                             "Research_PathPendingFill",
                             "Artifact-BoostIcon",
                             "Artifact-BoostIconGray",
                             "Artifact-DmgIcon",
                             "Artifact-DmgIconGray",
                             "AllDamage",
                             "AllDamageGray",
                             "GorakTomeButton",
                             "GorakTomeButtonLocked"}) {
      names.push_back(name);
    }
  }
  std::vector<Named> sprites;
  for (const std::string& name : names) {
    // The names are built in one list, so the pieces that stretch are picked out by how they
    // begin. "MonsterInfo_LevelUp" covers the five rarities and the gray form but not
    // "MonsterInfo_LevelRarity0"; "Collection_LevelUpAll" covers its gray form but not
    // "Collection_All". A new name with one of these beginnings will need a border.
    sprites.push_back({name.c_str(), name.starts_with("Research_Path") ||
                                         name.starts_with("MonsterInfo_LevelUp") ||
                                         name.starts_with("Collection_LevelUpAll")});
  }
  return sprites;
}

// The dungeon's pictures the tile views, the floor map, the minimap and the counters name:
// floors, markers, ladders, a door and a key per tier and variation, the counters' resources.
std::vector<Named> DungeonSprites() {
  static std::vector<std::string> names;
  if (names.empty()) {
    for (int n = 1; n <= 3; ++n) {
      names.push_back("tileDQFloor" + std::to_string(n));
      names.push_back("tileDQFloor" + std::to_string(n) + "Dark");
    }
    for (const char* tier : {"Silver", "Gold", "Special"}) {
      // Wrapping tier in a string compares the letters; comparing the bare pointer with a literal
      // would compare addresses.
      const int variations = std::string(tier) == "Special" ? 6 : 1;
      // Variation 0 stands for the name without a number. Silver and Gold give "DoorSilver" and
      // "DoorSilver1" and the like; Special runs from "DoorSpecial" to "DoorSpecial6". That is 2 +
      // 2 + 7 = 11 doors and as many keys.
      for (int v = 0; v <= variations; ++v) {
        const std::string suffix = v ? std::to_string(v) : "";
        names.push_back("Door" + std::string(tier) + suffix);
        names.push_back("Key" + std::string(tier) + suffix);
      }
    }
    for (const char* name : {"tileDQUnknown",
                             "tileDQUnknownInactive",
                             "coverDQ",
                             "LadderUp",
                             "LadderDown",
                             "LadderDatetime",
                             "DoorOpen",
                             "DoorDatetime",
                             "Key",
                             "Torches",
                             "iconDiamondsOutlined",
                             "iconEquipmentShardsOutlined",
                             "iconSkillPointOutlined",
                             "iconPerkOutlined",
                             "iconEquipmentCommonOutlined",
                             "iconEquipmentRareOutlined",
                             "iconEquipmentLegendaryOutlined",
                             "iconDQTreasure",
                             "iconDQTrophy",
                             "minimapDQFloor",
                             "minimapFloorActive",
                             "minimapDQUnknown",
                             "minimapDQCloud",
                             "minimapDQCheck",
                             "minimapDQPet",
                             "minimapDQConnector",
                             "minimapDQNotification",
                             "fxDQReveal",
                             "fxDQExplore",
                             "fxDQRevealMoss",
                             "fxDQExploreMoss",
                             "fxDQReward",
                             "rewardDQShadow",
                             "iconNoConnection",
                             "counterDQBackground",
                             "progressDQBar",
                             "progressDQFill",
                             "buttonBlueSmall-9slice",
                             "buttonDisable-9slice"}) {
      names.push_back(name);
    }
  }
  std::vector<Named> sprites;
  for (const std::string& name : names) sprites.push_back({name.c_str(), false});
  return sprites;
}

// Collects the frame names from the board tiles' own animation libraries, together with the box's
// shadow, so a frame added to a clip is checked without an edit here. A frame used more than once
// appears more than once, which repeats a lookup and does no harm. The strings are copied into the
// static list, so the pointers do not depend on how long the libraries live.
std::vector<Named> BombTileFrames() {
  static std::vector<std::string> names;
  if (names.empty()) {
    names.push_back("BoxShadow");
    for (const auto& library : {BombGameTile::TileAnimations(), BombGameTile::RevealedIconAnimations()}) {
      for (const platform::SpriteAnimationClip& clip : library->clips) {
        for (const platform::SpriteAnimationFrame& frame : clip.frames) names.push_back(frame.spriteName);
      }
    }
  }
  std::vector<Named> sprites;
  for (const std::string& name : names) sprites.push_back({name.c_str(), false});
  return sprites;
}

// The whole expectation, built on the first call and kept for the run. Some sheets are written out
// here; those whose names follow a pattern or the game's own data come from the functions above.
// The flag is true for pieces that stretch, such as bars, frames and button faces, and a wrong
// true fails the test on a frame without a border.
const std::vector<Collection>& Collections() {
  static const std::vector<Collection> all = {
      {"HUDCollection",
       {{"MakeItRain", false},
        {"PowerOfSwipe", false},
        {"tabRed", true},
        {"tabBlue", true},
        {"tabYellow", true},
        {"tabGreen", true},
        {"tabPurple", true},
        {"tabTurquoise", true},
        {"tabBlack", true},
        {"TabPlayerIcon", false},
        {"TabHelperIcon", false},
        {"TabEquipmentIcon", false},
        {"TabPetIcon", false},
        {"TabArtifactIcon", false},
        {"TabPerkIcon", false},
        {"TabPlayerIconDimmed", false},
        {"TabHelperIconDimmed", false},
        {"TabEquipmentIconDimmed", false},
        {"TabPetIconDimmed", false},
        {"TabArtifactIconDimmed", false},
        {"TabPerkIconDimmed", false},
        {"tabHighlight", true},
        {"highlightBar", true},
        {"blackBar", true},
        {"scrollBG", true},
        {"listRow", true},
        {"closeButton", false},
        {"expandButton", false},
        {"expandArrow", false},
        {"darkScreen", false},
        {"badgeCircle", false},
        {"newBadge", false},
        {"coin", false},
        {"diamond", false},
        {"relic", false},
        {"seasonalRelic", false},
        {"counterFrame", true},
        {"optionsButton", false},
        {"clanButton", false},
        {"announcementButton", false},
        {"dailyRewardButton", false},
        {"eggsButton", false},
        {"tournamentButton", false},
        {"scheduledBonusButton", false},
        {"bundleOfferButton", false},
        {"inactiveGoldButton", false},
        {"relicMultiplierButton", false},
        {"skillTreeButton", false},
        {"achievementsButton", false},
        {"reconnectButton", true},
        {"spinner", false},
        {"melee", false},
        {"spell", false},
        {"ranged", false},
        {"flying", false},
        {"ground", false},
        {"iconAutoBuyArrows", false},
        {"iconAutoBuyArrowsGray", false}}},
      {"ChallengeTournamentCollection", {{"TabArtifactIconCT", false}, {"diamond_ct", false}}},
      // A few of the portraits and frames, first and last of their enumerations.
      {"ProfileCollection",
       {{"Avatar1", false},
        {"AvatarTrophy", false},
        {"FrameAbyss1", false},
        {"FrameBombChristmas2024Top100", false},
        {"CountryFlag_US", false},
        {"CountryFlag_TR", false}}},
      {"TalentsCollection",
       {{"ultraDagger", false},
        {"ultraDaggerPoison", false},
        {"ultraDaggerSoul", false},
        {"ultraDaggerStorm", false},
        {"daggerTargetRegular", false},
        {"daggerTargetStream", false},
        {"daggerTargetRing", false},
        {"daggerComboGlow", false}}},
      {"RewardRevealCollection",
       {{"mysteryChest", false},
        {"glow", false},
        {"ring2", false},
        {"flash", false},
        {"skipButton", true},
        {"diamondReward", false},
        {"diamondSilhouette", false},
        {"goldReward", false},
        {"goldRewardSilhouette", false},
        {"goldenEggSilhouette", false}}},
      {"UICollection",
       {{"panelFrame", true},    {"panelHeader", true},      {"buttonGreen", true},
        {"buttonBlue", true},    {"buttonRed", true},        {"buttonGrey", true},
        {"buttonYellow", true},  {"closeX", false},          {"checkBox", false},
        {"checkMark", false},    {"toggleTrack", true},      {"toggleHighlight", true},
        {"dropDownFrame", true}, {"tooltipFrame", true},     {"inputField", true},
        {"sectionHeader", true}, {"rowFrame", true},         {"plusButton", false},
        {"minusButton", false},  {"arrowLeft", false},       {"arrowRight", false},
        {"toastFrame", true},    {"scrollBarTrack", true},   {"scrollBarHandle", true},
        {"pageDot", false},      {"pageDotActive", false},   {"white", false},
        {"circle", false},       {"progressBarFrame", true}, {"progressBarFill", true},
        {"redditButton", false}, {"discordButton", false},   {"spinner", false},
        {"buttonOrange2", true}, {"IconAPILink", false},     {"buttonOrangeBig", true},
        {"grayButtonBig", true}, {"goldButtonBig", true},   {"buttonTint", true}}},
      {"ShopCollection",
       {{"diamonds1", false},
        {"diamonds6", false},
        {"crate1_closed", false},
        {"crate3_open", false},
        {"mystery_chest", false},
        {"StarterBundleIcon", false},
        {"offer_trifold", false},
        {"offer_diamond_vault", false},
        {"IconVIPBadgeOn", false},
        {"IconVIPBadgeOff", false},
        {"VIPBenefitSkipAds_GreyScale", false},
        {"shopkeeper", false},
        {"vaultFill3", false},
        {"diamond", false},
        {"ChestWeapon", false},
        {"ShopSkillPoint", false},
        {"RaidWildcard", false},
        {"ShopRelic", false},
        {"iconEquipmentShards", false},
        {"ChestEgg5", false},
        {"FortuneScroll", false},
        {"Doom", false},
        {"DailyDeliveryStarterBundle1", false},
        {"DailyDeliveryStarterBundle2", false}}},
      {"HelperWeaponCollection",
       {{"H01", false}, {"H37", false}, {"H01S", false}, {"H18S", false}}},
      {"OptionsCollection",
       {{"optionsAccount", false},
        {"optionsLanguage", false},
        {"optionsGame", false},
        {"optionsGraphics", false},
        {"optionsNumbers", false},
        {"optionsNotifications", false},
        {"optionsServices", false},
        {"optionsMedia", false},
        {"optionsMute", false},
        {"optionsFairyEnabled", false},
        {"optionsFairyDisabled", false},
        {"optionsWelcomeEnabled", false},
        {"optionsWelcomeDisabled", false},
        {"buttonBlueSmall-9slice", true},
        {"buttonDisable-9slice", true}}},
      {"MonsterCollection",
       {{"BambooBot", false},
        {"Beans", false},
        {"Cactus", false},
        {"Animal", false},
        {"BallOfFury", false},
        {"Beast", false},
        {"Bob", false},
        {"Buggy", false},
        {"CardFolks", false},
        {"Doppio", false},
        {"EarthGuru", false},
        {"Flower", false},
        {"FlyBoy", false},
        {"ZV1000", false},
        {"Knight", false},
        {"DarkKnight", false},
        {"Mask", false},
        {"Mountain", false},
        {"Mummy", false},
        {"MushSpider", false},
        {"Octaman", false},
        {"Oger", false},
        {"Patrick", false},
        {"PooMan", false},
        {"PoorGuy", false},
        {"Puppet", false},
        {"RoboTom", false},
        {"RockFruit", false},
        {"RockOwl", false},
        {"SaltySam", false},
        {"Slardeer", false},
        {"Abominable", false},
        {"AngryBird", false},
        {"BallieMcBallFace", false},
        {"BigBird", false},
        {"Blobby", false},
        {"BossBigSpikes", false},
        {"BossBrownTree", false},
        {"BossGearz", false},
        {"BossGigaPet", false},
        {"BossMustachio", false},
        {"BossTripleTree", false},
        {"BossWizardAxeEar", false},
        {"DarkLord", false},
        {"MrScarf", false},
        {"NinjaStar", false},
        {"Ramstein", false},
        {"SerpentFace", false},
        {"SpikyEye", false},
        {"SquareHead", false},
        {"Squidz", false},
        {"Summoner", false},
        {"Tanticlor", false},
        {"TomatoMan", false},
        {"Trapezoid", false},
        {"Tritopus", false},
        {"Vamp", false},
        {"Viper", false},
        {"Walker", false},
        {"Woody", false},
        {"Yeti", false},
        {"Chest", false},
        {"ManaMonster", false},
        {"StageSkipMonster", false},
        {"Tutorial", false},
        {"MegaBomb", false},
        {"Hayst", false},
        {"Kratos", false}}},
      {"BattleCollection",
       {{"swordMaster", false},
        {"swordMasterSwing", false},
        {"auraFlame", false},
        {"auraFrost", false},
        {"auraShadow", false},
        {"critAura", false},
        {"droppedCoin", false},
        {"droppedDiamond", false},
        {"droppedRelic", false},
        {"droppedChest", false},
        {"MonsterHPBarBG", true},
        {"MonsterHPBarRed", true},
        {"MonsterHPBarBlue", true},
        {"MonsterHPBarPurple", true},
        {"monsterIcon", false},
        {"dropIcon", false},
        {"bossButtonBG", true},
        {"bossButtonBGBlack", true},
        {"StageIcon0_0", false},
        {"StageIcon0_1", false},
        {"StageIcon0_2", false},
        {"StageIcon0_3", false},
        {"StageIcon0_4", false},
        {"StageIcon1_0", false},
        {"StageIcon1_1", false},
        {"StageIcon1_2", false},
        {"StageIcon1_3", false},
        {"StageIcon1_4", false},
        {"StageIcon2_0", false},
        {"StageIcon2_1", false},
        {"StageIcon2_2", false},
        {"StageIcon2_3", false},
        {"StageIcon2_4", false},
        {"StageIcon3_0", false},
        {"StageIcon3_1", false},
        {"StageIcon3_2", false},
        {"StageIcon3_3", false},
        {"StageIcon3_4", false},
        {"StageIcon4_0", false},
        {"StageIcon4_1", false},
        {"StageIcon4_2", false},
        {"StageIcon4_3", false},
        {"StageIcon4_4", false},
        {"StageIcon5_0", false},
        {"StageIcon5_1", false},
        {"StageIcon5_2", false},
        {"StageIcon5_3", false},
        {"StageIcon5_4", false},
        {"StageIcon6_0", false},
        {"StageIcon6_1", false},
        {"StageIcon6_2", false},
        {"StageIcon6_3", false},
        {"StageIcon6_4", false},
        {"StageIcon7_0", false},
        {"StageIcon7_1", false},
        {"StageIcon7_2", false},
        {"StageIcon7_3", false},
        {"StageIcon7_4", false},
        {"StageIcon8_0", false},
        {"StageIcon8_1", false},
        {"StageIcon8_2", false},
        {"StageIcon8_3", false},
        {"StageIcon8_4", false},
        {"StageIcon9_0", false},
        {"StageIcon9_1", false},
        {"StageIcon9_2", false},
        {"StageIcon9_3", false},
        {"StageIcon9_4", false},
        {"StageIcon10_0", false},
        {"StageIcon10_1", false},
        {"StageIcon10_2", false},
        {"StageIcon10_3", false},
        {"StageIcon10_4", false},
        {"StageIcon11_0", false},
        {"StageIcon11_1", false},
        {"StageIcon11_2", false},
        {"StageIcon11_3", false},
        {"StageIcon11_4", false},
        {"StageIcon12_0", false},
        {"StageIcon12_1", false},
        {"StageIcon12_2", false},
        {"StageIcon12_3", false},
        {"StageIcon12_4", false},
        {"StageIcon13_0", false},
        {"StageIcon13_1", false},
        {"StageIcon13_2", false},
        {"StageIcon13_3", false},
        {"StageIcon13_4", false},
        {"StageIcon14_0", false},
        {"StageIcon14_1", false},
        {"StageIcon14_2", false},
        {"StageIcon14_3", false},
        {"StageIcon14_4", false},
        {"radeduvozeIndicator", false},
        {"haystIndicator", false},
        {"kratosIndicator", false},
        {"snapIndicator", false},
        {"droppedCoinCT", false},
        {"droppedCoinRadeduvoze", false},
        {"droppedHolidayCurrency", false},
        {"droppedManaStrip", false},
        {"gorakFamily", false},
        {"DropCoins1", false},
        {"DropCoins9", false},
        {"coinIcon", false},
        {"coinIconCT", false},
        {"coinIconRadeduvoze", false}}},
      {"HeroCollection", HeroSprites()},
      {"PlayerCollection",
       {{"Hat", false},
        {"Hair", false},
        {"Sword", false},
        {"Neck", false},
        {"Scarf", false},
        {"ShoulderLeft", false},
        {"ShoulderRight", false},
        {"ArmLeft", false},
        {"ArmRight", false},
        {"Shirt", false},
        {"Pelvis", false},
        {"LegLeft", false},
        {"LegRight", false},
        {"FootLeft", false},
        {"FootRight", false},
        {"Symbol", false}}},
      {"SwordMasterParts", WornPartSprites()},
      {"HelperMasteryCollection", MasterySprites()},
      {"HelperPortraitCollection", PortraitSprites()},
      {"SkillCollection", SkillSprites()},
      {"ArtifactCollection", ArtifactSprites()},
      {"PetCollection", PetSprites()},
      {"DungeonQuestCollection", DungeonSprites()},
      {"GorakCardCollection", TomeSprites()},
      {"InboxCollection",
       {{"inboxTabNewsOn", true},
        {"inboxTabNewsOff", true},
        {"inboxTabClanOn", true},
        {"inboxTabClanOff", true},
        {"inboxItemFrame", true},
        {"inboxClanItemFrame", true},
        {"inboxBadge", false},
        {"pollBarBack", true},
        {"pollBarFill", true},
        {"rateStarWhite", false},
        {"rateStarDark", false},
        {"notification_small", false},
        {"notification_large", false}}},
      // The join-a-clan notice's header, the clan icons and the deck builder's card grids.
      {"ClanCollection", ClanSprites()},
      {"RaidCardCollection", {{"SectionBackground", true}}},
      // The torches each raid area's fight background pins at the screen's sides.
      {"RaidAreaCollection",
       {{"RaidArea1Torch", false},
        {"RaidArea2Torch", false},
        {"RaidArea3Torch", false},
        {"RaidArea4Torch", false},
        {"RaidAreaSpecial1Torch", false},
        {"RaidAreaGlobalBossTorch", false},
        {"RaidAreaPracticeTorch", false}}},
      // The battle backgrounds' moving decorations, the Ferris wheel's carts among them.
      {"BackgroundDecorCollection",
       {{"decorCloud", false},    {"decorFerrisWheel", false}, {"decorFerrisStand", false},
        {"carts", false},         {"decorBirdUp", false},      {"decorBirdDown", false},
        {"decorLantern", false},  {"decorFlag", false},        {"decorNeonOn", false},
        {"decorNeonOff", false},  {"decorBlimp", false},       {"decorCrystal", false},
        {"decorGlow", false},     {"decorBat", false},         {"decorMist", false},
        {"decorFlame0", false},   {"decorFlame1", false},      {"decorLeaf", false},
        {"decorEmber", false},    {"decorGear", false},        {"decorLamp", false}}},
      // Every frame of the bomb board tiles' clips, and the box's shadow.
      {"BombGameCollection", BombTileFrames()},
      // The shared sheets' small pieces and the sheets of their own screens.
      {"HUDCollection",
       {{"EquipmentInfoLock", false},
        {"NotificationIcon", false},
        {"CloseButton", false},
        {"Icon_EquipmentTab_Unique_On", false},
        {"AscensionBorder1", false},
        {"Evolve2Icon", false}}},
      {"UICollection", {{"RaidXPBar", true}, {"speechBubble", true}, {"divider", false}}},
      // The choose-your-reward panel's confirm button takes its looks from the panel's sheet.
      {"UICollection", {{"buttonBlueSmall-9slice", true}, {"buttonDisable-9slice", true}}},
      // A sold-out shop product's buy button.
      {"UICollection", {{"grayButtonSmall", true}}},
      // The artifact row's upgrade button, the set craft button and the pet row's equip button.
      {"UICollection", {{"ButtonPurpleBig", true}, {"buttonGreenBig", true}, {"buttonGreenSmall", true}}},
      // The pet screens' boxes and bars: the plain frame, tinted.
      {"UICollection", {{"white", false}}},
      // The weapon upgrades of the tournament prize rows.
      {"RewardRevealCollection", {{"iconHelperWeapon", false}, {"iconFortuneWeapon", false}}},
      {"EquipmentCollection", {{"Weapon_None", false}, {"Slash_None", false}}},
      {"PrestigeCollection", {{"IconPrestige", false}, {"prestigePanelPicture", false}}},
      {"StageTransitionCollection", {{"Canyon", false}, {"ThemeIconFrame", false}}},
      {"TutorialCollection", {{"DialogueBox", true}, {"tutorialFinger", false}}},
      {"GameIntroCollection",
       {{"introBolt1", false}, {"introBolt2", false}, {"introBolt3", false},
        {"introRainDrop", false}, {"introFlash", false}, {"introRift", false},
        {"introBeam", false}, {"introLandingGlow", false}, {"introTrail", false},
        {"introPromptBack", false}, {"introSkipButton", true}, {"introSkipArrows", false}}},
      {"HeroSkillCollection", {{"HelperIconH01_0", false}, {"HelperIconSmallH37_6", false}}},
  };
  return all;
}

// Loads the sheets from the art folder and looks up each name of the table, from name to id and
// from id to frame. The traces put the sheet's and the sprite's name into a failure message, which
// would otherwise show no more than a null frame.
TEST(ArtFolderTest, TheDrawnSheetsHoldEveryNamedSprite) {
  // The capture starts before the sheets are read, so that errors logged while reading them are
  // counted.
  testing_support::LogCapture log;
  SpriteSheetFolder::Counts counts =
      SpriteSheetFolder::RegisterAll(SpriteSheetFolder::DefaultFolder());
  // A skip or a logged error fails the test even when no name of the table is affected.
  EXPECT_EQ(counts.skipped, 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  for (const Collection& c : Collections()) {
    SCOPED_TRACE(c.name);
    SpriteCollection* collection = SpriteCollection::Get(c.name);
    // A collection still open at this point has no sheet behind it. The ASSERT ends the whole test
    // there, so an absent sheet is reported once and not once for every sprite.
    ASSERT_FALSE(collection->isOpen()) << "no sheet registered";
    for (const Named& s : c.sprites) {
      SCOPED_TRACE(s.name);
      const platform::SpriteFrame* frame = collection->Frame(collection->GetSpriteIdByName(s.name));
      // The frame is read below, so a null one has to stop the test: the first undrawn sprite ends
      // the run, and later ones show up after it is drawn.
      ASSERT_NE(frame, nullptr);
      if (s.sliced) {
        EXPECT_TRUE(frame->border.any());
      }
    }
  }
}

// Every bonus type an item's enhancement can be has its icon on the sheet the item screens draw
// it from, named after the type: the enhancement rows showed a plain box beside the bonus.
TEST(ArtFolderTest, EveryEnhancementBonusHasItsIcon) {
  // Each test registers the sheets itself, so it can run alone or in any order.
  SpriteSheetFolder::RegisterAll(SpriteSheetFolder::DefaultFolder());
  const SpriteCollection* sheet = SpriteCollection::Find("HUDCollection");
  ASSERT_NE(sheet, nullptr);
  const InfoDoc doc = InfoDocs::GetInfoDoc("C_EquipmentEnhancementScalingInfo");
  // Without this, a document that came back without rows would let the loop pass without checking
  // a single one.
  ASSERT_GT(doc.GetRowCount(), 0);
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    std::string type;
    // A row without a BonusType stops the test, since the name looked up next comes from it. The
    // lookup itself is an EXPECT, so one run lists every type that has no icon.
    ASSERT_TRUE(doc.TryGetCell(row, "BonusType", type, false));
    SCOPED_TRACE(type);
    EXPECT_TRUE(sheet->HasFrame(type));
  }
}

// Every icon a text of the game names inline (<sprite name=X> in its sources and documents) is a
// frame of one of the sheets the texts look icons up in.
TEST(ArtFolderTest, EveryIconTheTextsNameIsDrawn) {
  SpriteSheetFolder::RegisterAll(SpriteSheetFolder::DefaultFolder());
  // Find searches the collections set here, so this has to come before the lookups at the end. The
  // list comes from InlineIconCollections and is not one of the test's own.
  platform::InlineSprites::SetCollections(InlineIconCollections());
  const std::filesystem::path root(platform::BuildPaths::SourceDir());
  // A set, so an icon named in a hundred texts is looked up once and reported once.
  std::set<std::string> names;
  const std::string tag = "<sprite name=";
  // Three walks: the source root for .cpp and .h files, then the two data folders for .json and
  // .py files. The empty name leaves the root as it is and is also the mark by which the loop
  // tells the first walk from the others.
  for (const char* folder : {"", "resources", "tools/data"}) {
    const bool sources = *folder == 0;
    // The iterator is kept in hand instead of a range loop because the skip below has to be called
    // on it. A default-built iterator marks the end.
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      const std::filesystem::path& path = it->path();
      const std::string file = path.filename().string();
      if (it->is_directory()) {
        // The sources' pass leaves out build folders, the engine (its own docs name examples) and
        // the folders the next passes read.
        if (sources && (file.rfind("build", 0) == 0 || file[0] == '.' || file == "platform" ||
                        file == "resources" || file == "tools" || file == "testing")) {
          // Keeps the walk from entering this folder and lets it go on with the next entry. Names
          // are compared at any depth, so a nested folder called testing is left out as well.
          it.disable_recursion_pending();
        }
        continue;
      }
      const std::string ext = path.extension().string();
      const bool wanted =
          sources ? (ext == ".cpp" || ext == ".h") : (ext == ".json" || ext == ".py");
      // Tests are left out because the names in them need not be real icons; the sample tag in the
      // comment above this test would add an icon called X.
      if (!wanted || file.find("_test") != std::string::npos ||
          file.find("TestSupport") != std::string::npos ||
          file.find("TestFixture") != std::string::npos) {
        continue;
      }
      std::ifstream in(path, std::ios::binary);
      // The extra parentheses around the first iterator keep this from being read as the
      // declaration of a function.
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      // Searching again from at + 1 finds every tag of a file, also several in one text.
      for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
        // The tag is 13 characters long, so for a tag at 0 that names coin, end starts at 13 and
        // stops at 17, and the name is the 4 characters between.
        size_t end = at + tag.size();
        // isalnum is undefined for negative values, which a plain char can have in text outside
        // ASCII; the cast avoids that.
        while (end < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
          ++end;
        // A name counts when the closing bracket follows directly and at least one character was
        // read. A tag that code puts together, where a quote follows the equals sign, gives no
        // name and is passed over.
        if (end < text.size() && text[end] == '>' && end > at + tag.size()) {
          names.insert(text.substr(at + tag.size(), end - at - tag.size()));
        }
      }
    }
  }
  // Guards against a walk that found nothing: with an empty set the loop below would pass. At
  // least 51 different names are needed.
  EXPECT_GT(names.size(), 50u) << "the scan found the texts' icons";
  for (const std::string& name : names) {
    EXPECT_NE(platform::InlineSprites::Find(name), nullptr) << name;
  }
}

// The pictures the bundle screens ask the shop's sheet for, for each bundle of `bundles`: its
// picture and its icon, and for one that announces itself its popup's picture and banner icon.
// The names that `sheet` does not draw come back, each after its bundle's id.
std::vector<std::string> BundlePicturesNotDrawn(const ShopBundleModel& bundles,
                                                const SpriteCollection& sheet) {
  // The result follows the order of allShopBundleInfo, and within a bundle the order picture,
  // icon, popup, banner icon; the test below compares it as a whole, order included.
  std::vector<std::string> missing;
  for (const auto& [id, bundle] : bundles.allShopBundleInfo) {
    const std::string base = bundle->GetBundleImageBaseName();
    std::vector<std::string> names = {base, base + "Icon"};
    // A bundle with the base TriFold0 and ShowPopup set is asked for TriFold0, TriFold0Icon,
    // TriFold0Popup and TriFold0PopupBannerIcon; without ShowPopup the first two are enough.
    if (bundle->ShowPopup) {
      names.push_back(base + "Popup");
      names.push_back(base + "PopupBannerIcon");
    }
    for (const std::string& name : names) {
      if (!sheet.HasFrame(name)) missing.push_back(id + ": " + name);
    }
  }
  return missing;
}

// Runs the check twice: over the built-in rows, where nothing may come back, and over three
// made-up rows, where the exact names must come back. The second half shows that an empty result
// in the first does not come from a helper that reports nothing.
TEST(ArtFolderTest, EveryPictureTheBundleRowsNameIsDrawn) {
  SpriteSheetFolder::RegisterAll(SpriteSheetFolder::DefaultFolder());
  const SpriteCollection* sheet = SpriteCollection::Find("ShopCollection");
  ASSERT_NE(sheet, nullptr);
  ASSERT_FALSE(sheet->isOpen()) << "no sheet registered";
  // The built-in rows, as the game loads them.
  testing_support::HeadlessEngine engine;
  // Adding the component is enough to fill the model, as its size is read straight after. The
  // lower bound of 20 keeps an empty model from passing the next check.
  ShopBundleModel* bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
  EXPECT_GE(bundles->allShopBundleInfo.size(), 20u) << "the bundle rows were read";
  EXPECT_EQ(BundlePicturesNotDrawn(*bundles, *sheet), std::vector<std::string>());

  // A row naming a picture no sheet draws is caught, also through its override and its popup.
  bundles->allShopBundleInfo.clear();
  // Both containers are emptied so that the document below is the model's whole content; a
  // built-in row left behind would be checked again.
  bundles->allParsedShopBundleInfo.clear();
  // StarterBundle has no override and all four of its pictures are drawn, so it adds nothing.
  // Renamed has an undrawn picture and no popup: two names. Announced borrows a drawn picture
  // whose popup forms are not drawn: two names.
  bundles->LoadDocument(InfoDocs::ParseInfoDoc(
      "ShopBundleInfo",
      "BundleID,ProductCode,BundleImageOverride,ShowPopup\n"
      "StarterBundle,starterlow,,TRUE\n"
      "Renamed,special1,NoSuchBundlePicture,FALSE\n"
      "Announced,special2,TriFold0,TRUE\n"));
  // Announced comes before Renamed although the document has them the other way round, so the
  // comparison relies on the model giving its bundles in the order of their ids.
  EXPECT_EQ(BundlePicturesNotDrawn(*bundles, *sheet),
            (std::vector<std::string>{"Announced: TriFold0Popup", "Announced: TriFold0PopupBannerIcon",
                                      "Renamed: NoSuchBundlePicture", "Renamed: NoSuchBundlePictureIcon"}));
  // The ASSERT lines of this test stand before the object is made, so no early return can skip
  // this.
  platform::GameObject::DestroyImmediate(bundles->gameObject());
}

// Every reward kind the shop has an icon name for is drawn on the shop's sheet, and the icons the
// bundles' content rows name in their texts are found where the texts look.
TEST(ArtFolderTest, TheShopDrawsTheIconOfEveryRewardKind) {
  SpriteSheetFolder::RegisterAll(SpriteSheetFolder::DefaultFolder());
  platform::InlineSprites::SetCollections(InlineIconCollections());
  const SpriteCollection* sheet = SpriteCollection::Find("ShopCollection");
  ASSERT_NE(sheet, nullptr);
  // Goes through the enumeration by number, so its values must run from 0 to kRewardIDCount - 1. A
  // kind for which the shop has no icon name gives an empty text and is passed over.
  for (int i = 0; i < kRewardIDCount; ++i) {
    const std::string name = ShopIconSpriteName(static_cast<RewardID>(i));
    if (name.empty()) continue;
    SCOPED_TRACE(name);
    EXPECT_TRUE(sheet->HasFrame(name));
  }
  // The engine is made before the first game object and, as a local, goes after the object is
  // destroyed at the end.
  testing_support::HeadlessEngine engine;
  ShopBundleModel* bundles = platform::GameObject::Create("Bundles")->AddComponent<ShopBundleModel>();
  for (const auto& [id, bundle] : bundles->allShopBundleInfo) {
    SCOPED_TRACE(id);
    for (const ShopBundleRewardItem& reward : bundle->GetRewardItems()) {
      // These icons are looked up among the inline collections and not on the shop's sheet alone,
      // because texts show them. EXPECT keeps going, so the object below is destroyed even after a
      // failure.
      EXPECT_NE(platform::InlineSprites::Find(reward.GetIconSpriteName()), nullptr) << reward.GetIconSpriteName();
    }
  }
  platform::GameObject::DestroyImmediate(bundles->gameObject());
}

// Compares each picture with its exact size in pixels, so a picture redrawn at another size needs
// its row here changed as well. These are whole textures found by name, not frames of a sheet.
TEST(ArtFolderTest, TheDrawnPicturesHaveTheirSizes) {
  testing_support::LogCapture log;
  SpriteSheetFolder::RegisterAll(SpriteSheetFolder::DefaultFolder());
  struct Picture {
    const char* name;
    int width;
    int height;
  };
  const Picture pictures[] = {{"loadingSceneBG", 1080, 1920},
                              {"loadingSceneChallengeBG", 1080, 1920},
                              {"battleSky", 1080, 1120},
                              {"battleGround", 1080, 800},
                              {"gradient", 16, 256},
                              {"TutorialJoinClan", 720, 400},
                              {"defaultBackgroundPlayer", 640, 256},
                              {"defaultBackgroundRaid", 640, 256},
                              {"NewContentPanelImage", 440, 240},
                              {"SoloRaidVictory", 400, 200},
                              {"finalizationImage", 400, 200},
                              {"RaidArea1BG", 550, 1000},
                              {"RaidArea2BG", 550, 1000},
                              {"RaidArea3BG", 550, 1000},
                              {"RaidArea4BG", 550, 1000},
                              {"RaidAreaSpecial1BG", 550, 1000},
                              {"RaidAreaGlobalBossBG", 550, 1000},
                              {"RaidAreaPracticeBG", 550, 1000},
                              {"FirstPrestigeImage", 400, 240},
                              {"GenericTutorialImage", 400, 240},
                              {"SecondPrestigePowerUp", 400, 240},
                              {"SecondPrestigePushFar", 400, 240},
                              {"SecondPrestigeOften", 400, 240},
                              {"GameIntroSky", 1260, 2240},
                              {"GameIntroGround", 1260, 1100}};
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    auto texture = NamedTextures::Find(p.name);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, p.width);
    EXPECT_EQ(texture->height, p.height);
  }
}

// Every image the built-in movies' descriptions name is on its drawn sheet.
TEST(ArtFolderTest, TheBuiltInMoviesReadAgainstTheDrawnSheets) {
  SpriteSheetFolder::RegisterAll(SpriteSheetFolder::DefaultFolder());
  // Each movie has a folder of its own name with its description in it, and the sheet the
  // description names must carry that name too.
  for (const char* name :
       {"SwordMasterMovie", "SwordMasterFxFront", "SwordMasterFxBack", "SwordMasterSlash"}) {
    SCOPED_TRACE(name);
    auto text = platform::Resources::LoadText(std::string("Movies/") + name + "/Movie");
    // The description is read through *text below, which needs a value, so one that cannot be
    // loaded ends the test here.
    ASSERT_TRUE(text.has_value());
    platform::FrameMovie movie;
    std::string error;
    EXPECT_TRUE(movie.Load(*text, &error)) << error;
    EXPECT_EQ(movie.SheetName(), name);
    // Comparing as string_view compares the letters, where comparing two pointers would not. The
    // other three movies have no part check and end their round here.
    if (std::string_view(name) != "SwordMasterMovie") continue;
    // Each part he wears stands somewhere on every frame of his.
    testing_support::LogCapture log;
    // A PartFlags text that cannot be loaded becomes an empty one, so it shows up as a failed
    // check below and not as a crash. The capture above is already running and counts the warnings
    // logged while the flags are parsed.
    const auto parts = LWFPartFlags::Parse(
        platform::Resources::LoadText("Movies/SwordMasterMovie/PartFlags").value_or(""), name);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
    for (const char* part : {"Weapon", "Hat", "Suit"}) {
      SCOPED_TRACE(part);
      // Must come before at(), which needs the part to be there.
      ASSERT_EQ(parts.count(part), 1u);
      const auto& track = parts.at(part);
      // Frames are numbered from 1 and index the track directly, so the track is one entry longer
      // than the movie: 10 frames need 11 entries. Entry 0 is not looked at. The size is asserted
      // first because the loop indexes up to FrameCount().
      ASSERT_EQ(track.size(), static_cast<size_t>(movie.FrameCount()) + 1);
      for (int frame = 1; frame <= movie.FrameCount(); ++frame) {
        EXPECT_TRUE(track[static_cast<size_t>(frame)].known) << frame;
      }
    }
  }
}

}  // namespace

namespace {

// The texels of a sheet's frame, row by row.
std::vector<uint8_t> Pixels(const platform::SpriteFrame& frame) {
  std::vector<uint8_t> out;
  // A frame without a texture, or whose texels cannot be had, gives an empty list. EnsurePixels
  // has to succeed before rgba is read.
  if (frame.texture == nullptr || !frame.texture->EnsurePixels()) return out;
  const platform::Texture& t = *frame.texture;
  // Rows stop at the lower edge of the texture. Columns are not cut, so x + width of the frame has
  // to lie within the texture's width.
  for (int y = frame.y; y < frame.y + frame.height && y < t.height; ++y) {
    // Four bytes for each texel: in a texture 100 wide, a frame at x 10 starts its row y 2 at byte
    // (2 * 100 + 10) * 4 = 840. The cast makes the product in size_t.
    const size_t from = (static_cast<size_t>(y) * t.width + frame.x) * 4;
    out.insert(out.end(), t.rgba.begin() + from, t.rgba.begin() + from + frame.width * 4);
  }
  return out;
}

// Every price icon the shop writes is drawn on a sheet the texts look icons up in: the price
// label's for each currency, the diamond counter's and the vault's diamonds, and the mystery
// chest panel's tokens, which it names by their place on the text sprite sheet.
TEST(ArtFolderTest, EveryPriceIconTheShopWritesIsDrawn) {
  SpriteSheetFolder::RegisterAll(SpriteSheetFolder::DefaultFolder());
  platform::InlineSprites::SetCollections(InlineIconCollections());
  testing_support::HeadlessEngine engine;
  platform::GameObject* go = platform::GameObject::Create("Price");
  auto* cost = go->AddComponent<ShopCostScript>();
  // The script is added by hand and not from a template, so its label has to be set before the
  // first price is written.
  cost->costText = go->AddComponent<RichTextLabel>();
  std::vector<std::pair<std::string, std::string>> texts;
  // One script writes four prices in turn, each over the last, so its text is copied out before
  // the next call.
  cost->SetDiamondCost(40);
  texts.emplace_back("diamonds", cost->Text());
  cost->SetChestTokenCost(5);
  texts.emplace_back("chest tokens", cost->Text());
  cost->SetChallengeCurrencyCost(7);
  texts.emplace_back("challenge currency", cost->Text());
  cost->SetChallengePointsCost(9);
  texts.emplace_back("challenge points", cost->Text());
  // The two diamond texts come from ZVConst and not from the script, so the check also covers
  // icons written outside the price label.
  texts.emplace_back("the counter's diamonds", ZVConst::TEXT_SPRITE_DIAMOND_BIG);
  texts.emplace_back("the vault's diamonds", ZVConst::TEXT_SPRITE_DIAMOND());
  // The mystery chest's price is read from its real panel, built from its template with no parent.
  // Init is given the record with the cost, so it runs before the price's text is read.
  platform::GameObject* panelGo =
      platform::Templates::Instantiate(ShopMysteryChestInfoPanelScript::kTemplatePath, nullptr);
  ASSERT_NE(panelGo, nullptr);
  auto* mystery = panelGo->GetComponent<ShopMysteryChestInfoPanelScript>();
  ASSERT_NE(mystery, nullptr);
  ShopChestInfo record;
  record.chestID = "mystery_chest";
  record.cost = 5;
  mystery->Init(record, 1);
  ASSERT_NE(mystery->diamondsCost.Get(), nullptr);
  texts.emplace_back("the mystery chest's tokens", mystery->diamondsCost->GetText());
  // The drawing each text shows for its currency.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> looks;
  for (const auto& [what, text] : texts) {
    SCOPED_TRACE(what + ": " + text);
    // Counts the icons of one text, and exactly one is expected. None would mean that no part of
    // the text was read as a sprite.
    int icons = 0;
    for (const platform::RichTextRun& run : platform::RichText::Parse(text, 1)) {
      if (run.kind != platform::RichTextRun::Kind::Sprite) continue;
      ++icons;
      const platform::SpriteFrame* frame = platform::InlineSprites::Find(run.text);
      // Pixels takes the frame by reference, so a name no sheet draws must stop the test first.
      ASSERT_NE(frame, nullptr) << run.text;
      looks.emplace_back(what, Pixels(*frame));
    }
    EXPECT_EQ(icons, 1);
  }
  // Each currency has a drawing of its own; the two names of the chest tokens show one.
  for (size_t a = 0; a < looks.size(); ++a) {
    // b starts after a, so each pair is compared once and nothing with itself. Seven texts with
    // one icon each give 21 pairs: three are pairs of diamonds and skipped, one is the pair of
    // tokens and must match, and the other 17 must differ.
    for (size_t b = a + 1; b < looks.size(); ++b) {
      // The pairs are told apart by words in the labels given above, so a new label must hold
      // "tokens" or "diamonds" exactly when it belongs to that group.
      const bool tokens = looks[a].first.find("tokens") != std::string::npos &&
                          looks[b].first.find("tokens") != std::string::npos;
      const bool diamonds = looks[a].first.find("diamonds") != std::string::npos &&
                            looks[b].first.find("diamonds") != std::string::npos;
      if (diamonds) continue;  // the counter's big diamond and the vault's are both diamonds
      SCOPED_TRACE(looks[a].first + " and " + looks[b].first);
      // tokens is the expected answer as well as the case: true asks for the same drawing, false
      // for a different one.
      EXPECT_EQ(looks[a].second == looks[b].second, tokens);
    }
  }
  // The panel and the price object are taken down by hand while the engine, declared before them,
  // is still there.
  mystery->DestroyPanel();
  platform::GameObject::DestroyImmediate(go);
}

}  // namespace
