// The profiles' statistics as rows: each row the localised title on the left and its value on
// the right, the 2nd, 4th, ... row shaded, all in a clipped list, and made afresh, not added to,
// when the panel fills them again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "clan/ClanMember.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "player/model/PlayerModelTestFixture.h"
#include "player/screens/StatsListItemScript.h"
#include "profile/ChallengeTournamentClanMemberInfoPanel.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/ProfilePanelTestFixture.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"

namespace {

using platform::GameObject;
using StatRowList = std::vector<std::pair<std::string, std::string>>;

class ProfileStatRowsTest : public profile_test::ProfilePanelFixture<player_test::PlayerFixture> {};

// The rows under `holder` read `expected`, shaded on every second, title left and value right,
// inside a clipped scroll list.
void ExpectRows(GameObject* holder, const std::vector<platform::Handle<StatsListItemScript>>& rows,
                const StatRowList& expected) {
  ASSERT_NE(holder, nullptr);
  auto* view = holder->GetComponentInParent<platform::ScrollView>();
  ASSERT_NE(view, nullptr) << "the rows scroll";
  EXPECT_NE(view->GetComponent<platform::Mask>(), nullptr) << "and are clipped to the list";
  ASSERT_EQ(rows.size(), expected.size());
  float lastY = 1e9f;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    StatsListItemScript* row = rows[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform()->parent(), holder->transform());
    EXPECT_EQ(row->Title(), LocalizationModel::GetLocalizedString(expected[i].first));
    EXPECT_EQ(row->Value(), expected[i].second);
    EXPECT_EQ(row->titleText.Get()->label()->alignment, platform::TextAnchor::MiddleLeft);
    EXPECT_EQ(row->valueText.Get()->label()->alignment, platform::TextAnchor::MiddleRight);
    EXPECT_LT(row->titleText.Get()->transform()->localPosition().x,
              row->valueText.Get()->transform()->localPosition().x);
    ASSERT_NE(row->background.Get(), nullptr);
    EXPECT_EQ(row->background.Get()->gameObject()->activeSelf(), i % 2 == 1) << "row " << i + 1;
    const float y = row->GetComponent<platform::RectTransform>()->anchoredPosition.y;
    EXPECT_LT(y, lastY) << "each row below the one before";
    lastY = y;
  }
}

TEST_F(ProfileStatRowsTest, EachStatisticIsARowOfItsTitleAndValueEverySecondShadedInAClippedList) {
  ClanMember member;
  member.playerID = "OTHER";
  member.stageCount = 1350;
  member.artifactCount = 24;
  member.raidPlayerLevel = 12;
  member.numOfSeasonalArtifacts = 2;
  ClanMemberInfoPanel* profile = PanelFactory::CreateMemberInfoPanel(member, nullptr, nullptr, false, false);
  ChallengeTournamentClanMemberInfoPanel* challenge = PanelFactory::CreateMemberInfoPanelCT(member, {});
  ASSERT_TRUE(profile && challenge);
  struct Case {
    const char* name;
    GameObject* holder;
    const std::vector<platform::Handle<StatsListItemScript>>& rows;
    StatRowList expected;
  };
  const Case cases[] = {
      {"player tab", profile->playerStatHolder.Get(), profile->playerStatsList,
       ClanMemberInfoPanel::PlayerStats(member, false)},
      {"raid tab", profile->raidStatHolder.Get(), profile->raidStatsList,
       ClanMemberInfoPanel::RaidStats(member)},
      {"challenge profile", challenge->playerStatHolder.Get(), challenge->playerStatsList,
       challenge->StatRows()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRows(c.holder, c.rows, c.expected);
  }
  // Filled again, each list is made afresh and shaded from its own first row.
  profile->InitTextFields();
  challenge->Init(member, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", filled again");
    ExpectRows(c.holder, c.rows, c.expected);
  }
}

}  // namespace
