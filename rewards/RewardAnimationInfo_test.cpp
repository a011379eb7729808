// The texts, images and kinds of the reveal records built from ids, and the document row of a
// rank-reward bracket.
#include "rewards/RewardAnimationInfo.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "rewards/RankRewardInfo.h"
#include "rewards/RewardRevealHooks.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "ui/TooltipRewardHooks.h"

namespace {

using T = RewardAnimationType;

// Gives the reveal tests a known English text table and puts shared state back afterwards. The
// tables, the language and the hooks are global, so whatever one test sets would otherwise carry
// over into the next.
class RevealRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both saves come before the writes below, so TearDown restores what was there and not the
    // test's own table.
    saved_ = LocalizationModel::allLocalizations;
    savedLanguage_ = LocalizationModel::currentLanguage;
    LocalizationModel::currentLanguage = Language::English;
    // Replaces the table that English lookups read. Several keys are built from ids: HELPERNAME_
    // plus the hero, SCROLLNAME_ plus the scroll, RAIDSKILL_ plus the upper-cased card. An
    // equipment item uses its id as it stands.
    LocalizationModel::allLocalizations[0] = LocalizationModel::Table{
        {"HERO_WEAPON", "Hero weapon"},
        {"HELPERNAME_H03", "Corwin"},
        {"SCROLLNAME_ScrollId1", "Scroll of Dawn"},
        // The rarity words as the shipped texts write them, with an empty mark.
        {"RARE", "Rare{0}"},
        {"MYTHIC", "Mythic{0}"},
        {"EVENT", "Event{0}"},
        {"Sword12", "Sunblade"},
        {"RAIDSKILL_FIREBOLT", "Firebolt"},
        {"CLAN_STICKER_HAPPY_CAT", "Happy cat"},
        {"PLAYER_PROFILE_BACKGROUND", "Background"},
        {"BG_FOREST", "Forest"},
        {"MINIGAME_CURRENCY_SINGLE_ClanPrestigeRace", "race coin ({0})"},
        {"MINIGAME_CURRENCY_ClanPrestigeRace", "race coins ({0})"},
    };
  }
  // Runs after a failed assertion too, so a failing test leaves no table or hook behind.
  void TearDown() override {
    LocalizationModel::allLocalizations = saved_;
    LocalizationModel::currentLanguage = savedLanguage_;
    hooks_.Restore();
  }

  decltype(LocalizationModel::allLocalizations) saved_;
  Language savedLanguage_ = Language::English;
  testing_support::HookSnapshot<RewardRevealHooks, TooltipRewardHooks> hooks_;
};

// Checks kind, text, image and rarity for each row, then the end action. Weapons and scrolls write
// a count only above one ("Corwin", "3 Corwin"), whereas race coins show it even at one ("1 race
// coin (1)").
TEST_F(RevealRecordsTest, RecordsNameAndPictureWhatWasWon) {
  RewardRevealHooks::Get().isRaidCardKnown = [](const std::string& card) {
    return card == "Firebolt";
  };
  // An empty key means the background has no name. Player 7 gets BG_FOREST and reads "Background"
  // with "Forest" on a second line; Player 8 gets the empty key and has no second line.
  RewardRevealHooks::Get().profileBackgroundNameKey = [](const std::string& type,
                                                         const std::string& id) {
    return type == "Player" && id == "7" ? std::string("BG_FOREST") : std::string();
  };
  // The name serves twice: for sticker 12 it is the image, happy_cat, and upper-cased it forms the
  // text key CLAN_STICKER_HAPPY_CAT. A nullopt marks the sticker as unknown.
  TooltipRewardHooks::Get().stickerImageName = [](const std::string& id) {
    return id == "12" ? std::optional<std::string>("happy_cat") : std::nullopt;
  };
  // The action of every record refers to this counter, so it is declared before the table that
  // owns the records.
  int ran = 0;
  auto action = [&ran] { ++ran; };
  struct Case {
    const char* name;
    std::shared_ptr<RewardAnimationInfo> record;
    T type;
    std::string text;
    std::string image;
    int rarity;
  } cases[] = {
      {"one hero weapon",
       std::make_shared<HelperWeaponRewardAnimationInfo>(HelperID::H03, 1, action), T::HelperWeapon,
       "Hero weapon\nCorwin", "H03", 2},
      {"three hero weapons",
       std::make_shared<HelperWeaponRewardAnimationInfo>(HelperID::H03, 3, action), T::HelperWeapon,
       "Hero weapon\n3 Corwin", "H03", 2},
      // The scroll shows its hero's picture.
      {"one scroll", std::make_shared<ClanScrollAnimationInfo>(ScrollID::ScrollId1, 1, action),
       T::Scroll, "Scroll of Dawn", "H22S", 2},
      {"two scrolls", std::make_shared<ClanScrollAnimationInfo>(ScrollID::ScrollId1, 2, action),
       T::Scroll, "2 Scroll of Dawn", "H22S", 2},
      {"rare item",
       std::make_shared<EquipmentRewardAnimationInfo>(
           EquipmentRewardItem{"Sword12", 2, false, "Lv. 4"}, action),
       T::Equipment, "<#5F8EED>Rare</color>\nLv. 4 Sunblade", "Sword12", 2},
      {"mythic item",
       std::make_shared<EquipmentRewardAnimationInfo>(
           EquipmentRewardItem{"Sword12", 4, false, "Lv. 4"}, action),
       T::Equipment, "<#FF9326>Mythic</color>\nLv. 4 Sunblade", "Sword12", 4},
      // An event item is named by its event whatever its rarity; a common one has no word.
      {"event item",
       std::make_shared<EquipmentRewardAnimationInfo>(
           EquipmentRewardItem{"Sword12", 4, true, "Lv. 4"}, action),
       T::Equipment, "<#8559C0>Event</color>\nLv. 4 Sunblade", "Sword12", 4},
      {"common item",
       std::make_shared<EquipmentRewardAnimationInfo>(
           EquipmentRewardItem{"Sword12", 1, false, "Lv. 1"}, action),
       T::Equipment, "\nLv. 1 Sunblade", "Sword12", 1},
      {"raid card", std::make_shared<RaidCardRewardAnimationInfo>("Firebolt", 2, action),
       T::RaidCard, "2 Firebolt", "Firebolt", 2},
      {"sticker", std::make_shared<ClanStickeRewardAnimationInfo>("12", action), T::ClanSticker,
       "Happy cat", "happy_cat", 2},
      {"background", std::make_shared<ProfileBackgroundRewardAnimation>("Player", "7", action),
       T::ProfileBackground, "Background\nForest", "PlayerProfileBG", 2},
      {"background without a name",
       std::make_shared<ProfileBackgroundRewardAnimation>("Player", "8", action),
       T::ProfileBackground, "Background", "PlayerProfileBG", 2},
      {"one race coin",
       std::make_shared<MinigameCurrencyClanPrestigeRewardAnimationInfo>(1, action),
       T::MinigameCurrencyClanPrestige, "1 race coin (1)", "iconCurrencyClanPrestigeRace", 2},
      {"race coins", std::make_shared<MinigameCurrencyClanPrestigeRewardAnimationInfo>(5, action),
       T::MinigameCurrencyClanPrestige, "5 race coins (5)", "iconCurrencyClanPrestigeRace", 2},
  };
  int expectedRuns = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.record->rewardAnimationType, c.type);
    EXPECT_EQ(c.record->name, c.text);
    EXPECT_EQ(c.record->imageName, c.image);
    EXPECT_EQ(c.record->RewardRarity, c.rarity);
    EXPECT_FALSE(c.record->MustWatchAnimation);
    EXPECT_EQ(c.record->DisplayPriority, RewardAnimationInfo::DEFAULT_DISPLAY_PRIORITY);
    c.record->OnPSEnded();
    // Building the records must run nothing, and each OnPSEnded adds one run: the first row
    // expects 1, the second 2. An action run early or skipped breaks the count from that row on.
    EXPECT_EQ(ran, ++expectedRuns);
  }
}

// Installs no hooks, unlike the test above. "Firebolt" and "12" are the ids that test made known,
// so this one also relies on its hooks having been restored.
TEST_F(RevealRecordsTest, CardsAndStickersTheirOwnersDoNotKnowAreNotRevealed) {
  // Declared before the records because their constructors write the log lines checked at the end.
  testing_support::LogCapture logs;
  // Without the raid and the clan nothing is known.
  RaidCardRewardAnimationInfo card("Firebolt", 1, [] {});
  ClanStickeRewardAnimationInfo sticker("12", [] {});
  // The casts give both list elements one pointer type; without them the braces would mix two
  // types and the loop would not compile.
  for (const RewardAnimationInfo* record :
       {static_cast<RewardAnimationInfo*>(&card), static_cast<RewardAnimationInfo*>(&sticker)}) {
    EXPECT_EQ(record->rewardAnimationType, T::None);
    EXPECT_EQ(record->name, "");
  }
  EXPECT_TRUE(logs.Contains("Unknown raid card \"Firebolt\""));
  EXPECT_TRUE(logs.Contains("Unknown sticker \"12\""));
}

// Both ends of a bracket are inclusive: 1 to 3 holds ranks 1 and 3 but not 4, and 4 falls to the
// next row.
TEST(RankRewardInfoTest, BracketsReadTheirRowsWithDefaults) {
  testing_support::LogCapture logs;
  // Commas separate the columns, so the entries inside a reward cell are joined with ';' although
  // RewardClass would split at ',' as well. Row 0 is the first line after the header.
  InfoDoc doc = InfoDocs::ParseInfoDoc("RankRewards",
                                       "StartRank,EndRank,RankReward\n"
                                       "1,3,Diamonds:500;Title:4\n"
                                       "4,10,Avatar:Knight;Frame:Gold\n"
                                       "11,,Diamonds:10\n");
  const RankRewardInfo top(doc, 0), middle(doc, 1), open(doc, 2);
  struct Case {
    const char* name;
    const RankRewardInfo& bracket;
    int rank;
    bool contains;
  } cases[] = {
      {"first rank", top, 1, true},     {"last rank", top, 3, true},
      {"past the end", top, 4, false},  {"lower edge", middle, 4, true},
      {"upper edge", middle, 10, true}, {"one past", middle, 11, false},
      {"no end rank", open, 11, false}, {"rank zero", top, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.bracket.DoesContainRank(c.rank), c.contains);
  }
  // The third row leaves its end rank empty. That reads as -1 and not as "no limit", which is why
  // even rank 11, its own start, is outside.
  EXPECT_EQ(open.EndRank, -1);
  EXPECT_TRUE(top.HasTitleReward());
  EXPECT_FALSE(top.HasAvatarReward());
  EXPECT_TRUE(middle.HasAvatarReward());
  EXPECT_TRUE(middle.HasFrameReward());
  EXPECT_FALSE(middle.HasTitleReward());
  EXPECT_EQ(top.RankReward.GetRewardCount(RewardID::Diamonds), 500);
  // A row past the end of the document is an empty bracket with no reward.
  const RankRewardInfo missing(doc, 9);
  // Row 9 of a three-row document gives the default start -1 and a reward with no entries.
  EXPECT_EQ(missing.StartRank, -1);
  EXPECT_FALSE(missing.DoesContainRank(1));
  EXPECT_FALSE(missing.HasAvatarReward() || missing.HasFrameReward() || missing.HasTitleReward());
  EXPECT_EQ(missing.RankReward.GetNumRewards(), 0);
}

}  // namespace
