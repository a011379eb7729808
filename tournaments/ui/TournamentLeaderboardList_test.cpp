// The leaderboard list's rows: at least ten drawn, a crown only for a sole first place, the
// stage with the honour level, and the player's own row highlighted and scrolled into view; each
// picture of a row one the art draws.
#include "tournaments/ui/TournamentLeaderboardList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/net/Json.h"
#include "testing/HeadlessEngine.h"
#include "ui/CountryFlag.h"

namespace {

std::vector<ClanMember> Players(int count, int firsts) {
  std::vector<ClanMember> rows;
  for (int i = 0; i < count; ++i) {
    ClanMember m;
    m.playerID = "P" + std::to_string(i);
    m.playerName = "Player " + std::to_string(i);
    m.rank = i < firsts ? 1 : i + 1;
    m.currentStage = i == 0 ? 250 : 200 - i;
    m.honourAmount = i == 0 ? 3 : 0;
    m.countryCode = i % 2 == 0 ? "DE" : "";
    rows.push_back(m);
  }
  return rows;
}

TEST(TournamentLeaderboardListTest, RowsFillToTenCrownASoleWinnerAndHighlightAndScrollToTheOwnRow) {
  testing_support::HeadlessEngine engine;
  platform::GameObject* parent = platform::GameObject::Create("Board");
  TournamentLeaderboardListScript* list =
      TournamentLeaderboardListScript::Build(parent, "List", {0, 0, 0}, {5.4f, 3.1f});
  engine.Step();
  struct Case {
    const char* what;
    int players, firsts, own;  // own: -1 for nobody
    int drawn;
    bool crown;
  };
  const Case cases[] = {
      {"three players fill to ten, a sole winner", 3, 1, 1, 10, true},
      {"twelve players, a shared first place, the own row far down", 12, 2, 11, 12, false},
      {"no own row", 12, 1, -1, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list->RefreshLeaderboard(Players(c.players, c.firsts), false);
    const std::string own = c.own >= 0 ? "P" + std::to_string(c.own) : "";
    list->HighlightPlayer([&own](const ClanMember& m) { return !own.empty() && m.playerID == own; });
    list->RunScrollToPlayer();
    ASSERT_EQ(static_cast<int>(list->rowItems.size()), c.drawn);
    ASSERT_EQ(static_cast<int>(list->shownRows.size()), c.players);
    for (int i = 0; i < c.drawn; ++i) {
      SCOPED_TRACE(i);
      const TournamentShareRowItem& row = list->rowItems[static_cast<size_t>(i)];
      EXPECT_EQ(row.infoGroup.Get()->activeSelf(), i < c.players);
      if (i >= c.players) continue;
      EXPECT_EQ(row.crown.Get()->activeSelf(), i == 0 && c.crown);
      EXPECT_EQ(row.highlight.Get()->activeSelf(), i == c.own);
      EXPECT_EQ(row.countrySprite.Get()->gameObject()->activeSelf(), i % 2 == 0);
      EXPECT_EQ(row.stageText.Get()->GetText(), i == 0 ? "III - 250" : std::to_string(200 - i));
    }
    EXPECT_EQ(list->highlightedRow, c.own);
    engine.Step(2);
    const float at = list->scroll.Get()->verticalNormalizedPosition();
    if (c.own >= 5) {
      EXPECT_LT(at, 0.5f) << "scrolled down to the own row";
    } else {
      EXPECT_NEAR(at, 1.0f, 1e-3) << "the list stays at its top";
    }
  }
  platform::GameObject::DestroyImmediate(parent);
}

// Whether the art build drew the sprite's frame into `sheet`.
::testing::AssertionResult DrawnIn(const std::string& sheet, const platform::Sprite* sprite) {
  if (!sprite) return ::testing::AssertionFailure() << "no sprite";
  std::ifstream in(platform::SpriteSheetFolder::DefaultFolder() / (sheet + ".json"));
  const platform::Json drawn = platform::Json::parse(in, nullptr, false);
  if (!drawn.is_object()) return ::testing::AssertionFailure() << "no sheet " << sheet << " is drawn";
  for (const platform::Json& frame : drawn.value("frames", platform::Json::array())) {
    if (frame.value("name", "") == sprite->spriteName()) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << sheet << " draws no " << sprite->spriteName();
}

// Whether the art build drew the sprite's frame into the sheet of its collection: a sprite of
// a sheet nobody draws, or of a frame the sheet lacks, shows a box in a colour made of its name.
::testing::AssertionResult DrawnInItsSheet(const platform::Sprite* sprite) {
  if (!sprite || !sprite->collection()) return ::testing::AssertionFailure() << "no collection";
  return DrawnIn(sprite->collection()->name(), sprite);
}

TEST(TournamentLeaderboardListTest, EachPictureOfARowIsOneTheArtDraws) {
  testing_support::HeadlessEngine engine;
  platform::GameObject* parent = platform::GameObject::Create("Board");
  TournamentLeaderboardListScript* list =
      TournamentLeaderboardListScript::Build(parent, "List", {0, 0, 0}, {5.4f, 3.1f});
  list->RefreshLeaderboard(Players(4, 1), true);
  list->HighlightPlayer([](const ClanMember& m) { return m.playerID == "P2"; });
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TournamentShareRowItem& row = list->rowItems[i];
    EXPECT_TRUE(DrawnInItsSheet(row.background.Get())) << "the row's background";
    EXPECT_TRUE(DrawnInItsSheet(row.stageSprite.Get())) << "the challenge stage's icon";
    if (i % 2 == 0) {
      // Drawn, or the stand-in where the flags' sheet is not registered: a name the sheet draws.
      EXPECT_TRUE(DrawnIn(CountryFlag::kCollection, row.countrySprite.Get())) << "the flag";
    }
    if (i == 2) {
      EXPECT_TRUE(DrawnInItsSheet(row.highlight.Get()->GetComponent<platform::Sprite>()));
    }
  }
  platform::GameObject::DestroyImmediate(parent);
}

}  // namespace
