// The chat's rows as drawn: a member's balloon from the sender's side in its colours with the
// avatar, name, role and time; a server line in its colour; each card on its kind's plate with
// its icon and title; a shared attack's card with a row per card of the deck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clan/ClanTestFixture.h"
#include "clan/ui/ClanChatRowView.h"
#include "clan/ui/ClanMessageListItem.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "ui/RichTextLabel.h"

namespace {

using namespace clan_test;

// Finds a child by a path of names joined with slashes, such as "Cards/Card0/Level". Null means
// there is no such part, which some tests expect.
platform::GameObject* Part(platform::GameObject* root, const std::string& path) {
  platform::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Null when the object is missing and also when it carries no sprite.
platform::Sprite* PartSprite(platform::GameObject* root, const std::string& path) {
  platform::GameObject* go = Part(root, path);
  return go ? go->GetComponent<platform::Sprite>() : nullptr;
}

std::string PartText(platform::GameObject* root, const std::string& path) {
  platform::GameObject* go = Part(root, path);
  RichTextLabel* text = go ? go->GetComponent<RichTextLabel>() : nullptr;
  return text ? text->GetText() : "<none>";
}

// Alpha is left out. The tolerance is far below one step of a colour byte (1/255, about 0.004), so
// two neighbouring table colours still count as different.
bool SameColor(const platform::Color& a, const platform::Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

class ChatRowViewTest : public ClanFixture {
 protected:
  // Builds a message from one of two fixed senders: the player, a leader with Avatar3, or Bo, an
  // elder with Avatar5. The tests' expected names, roles and avatars depend on these values.
  ClanMessage Said(ClanMessageType type, bool mine, const std::string& text) {
    ClanMessage m;
    m.id = 7;
    m.clanMessageType = type;
    m.isMe = mine;
    m.memberPlayerId = mine ? "ME0001" : "P1";
    m.memberName = mine ? "Me" : "Bo";
    m.role = mine ? ClanRole::Leader : ClanRole::Elder;
    m.avatarID = mine ? "Avatar3" : "Avatar5";
    m.message = text;
    // Dated from the current clock, so the message is five minutes old whenever the test runs.
    m.timeStamp = ZVTime::currentTimeUTC().AddMinutes(-5).ToString();
    return m;
  }
  // Draws through ClanMessageListItem::Init and Build together, so a test covers both the look
  // chosen for a message type and its layout. Each call makes a new root.
  platform::GameObject* Draw(const ClanMessage& m, ClanChatRowView::Drawn* drawn = nullptr) {
    platform::GameObject* root = platform::GameObject::Create("Row");
    const ClanChatRowView::Drawn made =
        ClanChatRowView::Build(root, m, ClanMessageListItem::Init(m), kWidth, kUnit);
    if (drawn) *drawn = made;
    return root;
  }
  // Half of it is 2.6, which puts a balloon's avatar at 2.31 or -2.31 and its body at 0.35 on the
  // other side.
  static constexpr float kWidth = 5.2f;
  static constexpr float kUnit = 0.36f;
};

TEST_F(ChatRowViewTest, ABalloonStandsOnItsSendersSideInItsSidesColoursWithNameRoleTimeAndAvatar) {
  std::vector<std::string> avatars;
  // The stub notes which avatar it was asked for. The list is cleared before each case, so the
  // check below also proves the hook ran exactly once per row.
  ClanHooks::Get().buildAvatar = [&avatars](platform::GameObject* parent, const ClanMember& member, float,
                                            int) -> platform::GameObject* {
    avatars.push_back(member.avatarID);
    return platform::GameObject::Create("Face", parent);
  };
  struct Case {
    bool mine;
    const char* color;
    const char* avatar;
    const char* role;
    float side;  // where the avatar stands: right of the middle for the player's own
  };
  const Case cases[] = {{true, "meTextMsgColor", "Avatar3", "CLAN_ROLE_Leader", 1},
                        {false, "youTextMsgColor", "Avatar5", "CLAN_ROLE_Elder", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mine ? "own" : "another's");
    avatars.clear();
    platform::GameObject* row = Draw(Said(ClanMessageType::Message, c.mine, "Raid at eight"));
    platform::Sprite* body = PartSprite(row, "Background");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(SameColor(body->color, ClanChatRowView::ColorOf(c.color)));
    // Multiplying by the side folds both cases into one check: the avatar's 2.31 on its own side
    // passes 1.5, while on the wrong side it would give -2.31.
    EXPECT_GT(Part(row, "Avatar")->transform()->localPosition().x * c.side, 1.5f);
    EXPECT_LT(body->transform()->localPosition().x * c.side, 0) << "the balloon beside the avatar";
    EXPECT_EQ(avatars, std::vector<std::string>{c.avatar});
    // Searched for and not compared whole, because the balloon wraps the name in bold tags.
    EXPECT_NE(PartText(row, "Name").find(c.mine ? "Me" : "Bo"), std::string::npos);
    // rfind from position 0 that returns 0 means "starts with": the label may go on after the
    // localised role.
    EXPECT_EQ(PartText(row, "Role").rfind(LocalizationModel::GetLocalizedString(c.role), 0), 0u);
    EXPECT_FALSE(PartText(row, "Time").empty());
    EXPECT_EQ(PartText(row, "Text"), "Raid at eight");
  }
}

TEST_F(ChatRowViewTest, EachCardTintsItsPlateShowsItsIconAndAServerLineTakesItsColour) {
  struct Case {
    ClanMessageType type;
    const char* color;
    const char* collection;
    const char* icon;
  };
  const Case cases[] = {
      {ClanMessageType::MakeItRain, "perkMsgColor", "DungeonQuestCollection", "ClanMakeItRain"},
      {ClanMessageType::BuildShare, "buildMsgColor", "ClanCollection", "chatBuildShare"},
      {ClanMessageType::RaidActive, "raidMsgColor", "ClanCollection", "Chat-ImgActiveRaid"},
      {ClanMessageType::RaidClosed, "raidMsgColor", "ClanCollection", "Chat-RaidClosed"},
      {ClanMessageType::LeaderChanged, "raidMsgColor", "ClanCollection", "Chat-NewLeader"},
      {ClanMessageType::SeasonPassReward, "seasonPassRewardColour", "ClanCollection", "chatSeasonPass"},
      {ClanMessageType::TournamentResultsShare, "tournamentSummaryMsgColor", "ClanCollection",
       "iconTournamentShare"},
      {ClanMessageType::ATResultsShare, "tournamentSummaryMsgColor", "ClanCollection", "iconCTShare"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    const ClanMessage m = Said(c.type, false, "Cy");
    ClanChatRowView::Drawn drawn;
    platform::GameObject* row = Draw(m, &drawn);
    platform::Sprite* plate = PartSprite(row, "Background");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(SameColor(plate->color, ClanChatRowView::ColorOf(c.color)));
    // The check above would pass if the name were missing from the table, since both sides would
    // then be white. This one catches that.
    EXPECT_FALSE(SameColor(plate->color, platform::Color::White())) << "every card has a colour of its own";
    platform::Sprite* icon = PartSprite(row, "Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->spriteName(), c.icon);
    EXPECT_EQ(icon->collection()->name(), c.collection);
    EXPECT_EQ(PartText(row, "Header"), ClanMessageListItem::Init(m).header);
    // At least the kind's height, as longer texts may make the card taller. The tiny slack is for
    // float rounding.
    EXPECT_GE(drawn.height, ClanMessageListItem::kCardHeight * kUnit - 1e-5f);
  }
  // A server line is a coloured line, no plate.
  platform::GameObject* kick = Draw(Said(ClanMessageType::Kick, false, "Cy"));
  EXPECT_EQ(Part(kick, "Background"), nullptr);
  RichTextLabel* line = Part(kick, "Text")->GetComponent<RichTextLabel>();
  // A line has no plate to tint, so its colour is read from the label itself.
  EXPECT_TRUE(SameColor(line->label()->color, ClanChatRowView::ColorOf("kickColor")));
}

TEST_F(ChatRowViewTest, ASharedAttacksCardHasARowPerCardWithWhatItDid) {
  // Knows a single attack, by its exact text, and gives no cards for another. That lets one test
  // cover both a readable attack and one that is not.
  ClanHooks::Get().sharedAttackCards = [](const std::string& attack) {
    std::vector<ClanHooks::SharedAttackCard> cards;
    if (attack != "the attack") return cards;
    cards.push_back({"RaidCardCollection", "MoonBeam", 6, "14.82K", "Card damage"});
    cards.push_back({"RaidCardCollection", "TeamTactics", 3, "Active", "Support"});
    return cards;
  };
  ClanChatRowView::Drawn drawn;
  // The message's text is what the card hands to the hook, so it has to equal the string the stub
  // compares with.
  platform::GameObject* row = Draw(Said(ClanMessageType::RaidAttackSummaryShare, false, "the attack"), &drawn);
  // The amount is drawn in bold tags and so is searched for; the level below has none and is
  // compared whole.
  EXPECT_NE(PartText(row, "Cards/Card0/Amount").find("14.82K"), std::string::npos);
  EXPECT_EQ(PartSprite(row, "Cards/Card0/Picture")->spriteName(), "MoonBeam");
  EXPECT_EQ(PartText(row, "Cards/Card0/Level"), "6");
  EXPECT_NE(PartText(row, "Cards/Card1/Amount").find("Active"), std::string::npos);
  // Two cards make Card0 and Card1, so a Card2 would mean a row too many.
  EXPECT_EQ(Part(row, "Cards/Card2"), nullptr);
  // The card rows sit inside the plate.
  const float plateBottom = -drawn.height / 2;
  // The 0.2 reaches from the strip's middle to its lowest part, the level's label, which is
  // centred at -0.15 and 0.1 high.
  EXPECT_GT(Part(row, "Cards")->transform()->localPosition().y - 0.2f, plateBottom);
  // An attack that does not read shows its card without rows.
  EXPECT_EQ(Part(Draw(Said(ClanMessageType::RaidAttackSummaryShare, false, "garbage")), "Cards"), nullptr);
}

}  // namespace
