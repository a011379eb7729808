// A panel opened over a raid screen covers every part of it: the clan raid's info panel under a
// lord's targeting, the start confirmation under a lord's battle scars, the global raid panel
// with its feed under the contribution rewards. Drawn through the real scenes' cameras: each
// part of the screen below draws before the dark screen of the panel on top.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/modes/clan/ClanRaidPreview.h"
#include "raid/modes/clan/ui/ClanAttackPanel.h"
#include "raid/modes/clan/ui/ClanRaidInfoSubPanel.h"
#include "raid/modes/clan/ui/ClanRaidInitConfirmationPanelScript.h"
#include "raid/modes/clan/ui/GorakInfoPanels.h"
#include "raid/modes/clan/ui/GorakLordPreviewItems.h"
#include "raid/modes/global/GlobalRaidActivityFeed.h"
#include "raid/modes/global/GlobalRaidActivityFeedListItem.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "raid/modes/global/ui/GlobalRaidPanelScript.h"
#include "raid/modes/global/ui/GlobalRaidSoloContributionRewardPanel.h"
#include "raid/modes/master/ui/ClanGorakTargetingPanel.h"
#include "startup/ActiveRaidTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/AvatarBadgeHooks.h"
#include "ui/IncrementCounter.h"
#include "ui/PanelModel.h"
#include "ui/PanelScript.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;
using platform::GameObject;

// Stands where a drawable stands (its object, its order) and notes when the cameras reach it.
class CoverDrawProbe final : public platform::Drawable {
 public:
  static inline int drawn = 0;
  int at = -1;
  void Draw(platform::DrawContext&) override {
    if (at < 0) at = drawn++;
  }
};

std::string PathOf(const GameObject* go) {
  std::string path = go->name();
  for (const platform::Transform* t = go->transform()->parent(); t != nullptr; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

class RaidPanelsCoveringTest : public startup_test::StartupTest {
 protected:
  // Touches reach the widgets, as on a device.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    // The blocks of the load's replies, which nobody answers here, would take the finger.
    ScreenBlocker::Reset();
    ClanHooks::Get().playerCode = [] { return std::string("P0"); };
    ClanModel::instance()->SetMyClan(Clan(Json{
        {"clan_code", "CLAN01"},
        {"name", "Skyriders"},
        {"clan_raid_tickets", 30},
        {"clanMembers", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}}})}}));
    engine.Step(5, 1.0 / 60);
  }

  template <typename P>
  static P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<P*>(handle.Get()); panel && !panel->markForDestroy)
        return panel;
    }
    return nullptr;
  }

  // Draws one frame and expects every shown part of `below` (at least those `named`) to draw
  // before the dark screen of `top`.
  static void ExpectCovered(PanelScript& below, PanelScript& top,
                            const std::vector<const platform::Drawable*>& named) {
    ASSERT_NE(&below, &top);
    platform::Sprite* dark = top.darkScreen.Get();
    ASSERT_NE(dark, nullptr);
    std::vector<std::pair<const platform::Drawable*, CoverDrawProbe*>> probes;
    auto probe = [](platform::Drawable* d) {
      auto* p = d->gameObject()->AddComponent<CoverDrawProbe>();
      p->sortingOrder = d->sortingOrder;
      return p;
    };
    for (platform::Drawable* d : below.gameObject()->GetComponentsInChildren<platform::Drawable>(false)) {
      if (d->isActiveAndEnabled()) probes.emplace_back(d, nullptr);
    }
    for (auto& [d, p] : probes) p = probe(const_cast<platform::Drawable*>(d));
    CoverDrawProbe* cover = probe(dark);
    CoverDrawProbe::drawn = 0;
    platform::NullRenderer renderer;
    platform::SceneRenderer::Render(renderer);
    ASSERT_GE(cover->at, 0) << "the top panel's dark screen is drawn";
    for (const platform::Drawable* d : named) {
      ASSERT_NE(d, nullptr);
      SCOPED_TRACE(PathOf(d->gameObject()));
      bool shown = false;
      for (const auto& [part, p] : probes) shown = shown || (part == d && p->at >= 0);
      EXPECT_TRUE(shown) << "the part is drawn";
    }
    for (const auto& [part, p] : probes) {
      if (p->at < 0) continue;  // not seen by a camera
      SCOPED_TRACE(PathOf(part->gameObject()));
      EXPECT_LT(p->at, cover->at) << "drawn above the panel opened over it";
    }
  }
};

// An active raid with an area bonus and an armoured and a bare lord; the info panel's card of
// the first lord opens its targeting.
TEST_F(RaidPanelsCoveringTest, TheTargetingCoversTheInfoPanelItOpensFrom) {
  ASSERT_TRUE(startup_test::LoadActiveRaidWithTwoLords());
  ClanAttackInfoPanel* panel = PanelFactory::CreateClanAttackInfoPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step(30, 1.0 / 60);
  ClanRaidInfoSubPanel* info = panel->clanRaidInfoSubPanel.Get();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->gameObject()->activeInHierarchy());
  ASSERT_FALSE(info->areaBonusItems.empty());
  ASSERT_FALSE(info->gorakLordListItems.empty());
  ASSERT_FALSE(info->gorakLordSequenceItems.empty());
  GorakLordListItem* card = info->gorakLordListItems[0].Get();
  EXPECT_PRESS(engine, card->portraitButton.Get());
  engine.Step(30, 1.0 / 60);
  ClanGorakTargetingPanelScript* targeting = Open<ClanGorakTargetingPanelScript>();
  ASSERT_NE(targeting, nullptr) << "the card built on the shown page takes its taps";
  ExpectCovered(*panel, *targeting,
                {panel->clanIcon.Get(), info->areaBonusItems[0].Get()->icon.Get(), card->monsterIcon.Get(),
                 card->portraitButtonIcon.Get(), info->gorakLordSequenceItems[0].Get()->enemyIcon.Get()});
}

// The start confirmation of a level with lord bonuses and battle scars; a lord's row opens its
// scars.
TEST_F(RaidPanelsCoveringTest, TheBattleScarsCoverTheStartConfirmationTheyOpenFrom) {
  const RaidLevelInfo* base = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1);
  ASSERT_NE(base, nullptr);
  RaidLevelInfo level = *base;
  level.EnemyBonuses = 1;
  level.BattleScarEffect = 1.5;
  Json lord = ClanRaidModel::GetGorakLordBlueprint(RaidEnemy::Enemy1, true, level.BaseHP, 1.0f);
  lord["bonuses"] = Json::array({{{"BonusType", "AllRaidDamage"}, {"BonusAmount", 0.1}}});
  ClanRaidPreview preview;
  preview.blueprints[RaidEnemy::Enemy1] = lord;
  preview.sequence = {RaidEnemy::Enemy1, RaidEnemy::Enemy1};
  preview.areaBonuses = {RaidBonusInfo(BonusType::AllRaidDamage, 0.2)};
  ClanRaidInitConfirmationPanelScript* confirm =
      PanelFactory::CreateClanRaidInitConfirmationPanel(nullptr, level, preview);
  ASSERT_NE(confirm, nullptr);
  engine.Step(30, 1.0 / 60);
  ASSERT_FALSE(confirm->gorakLordListItems.empty());
  GorakLordPreviewListItem* row = confirm->gorakLordListItems[0].Get();
  ASSERT_FALSE(row->bonusItems.empty());
  ASSERT_TRUE(row->battleScarsButton.Get()->gameObject()->activeInHierarchy());
  EXPECT_PRESS(engine, row->battleScarsButton.Get());
  engine.Step(30, 1.0 / 60);
  ClanGorakBattleScarsPanelScript* scars = Open<ClanGorakBattleScarsPanelScript>();
  ASSERT_NE(scars, nullptr);
  ExpectCovered(*confirm, *scars,
                {row->monsterIcon.Get(), row->battleScarsIcon.Get()->GetComponent<platform::Sprite>(),
                 row->bonusItems[0].Get()->icon.Get()});
}

// The global raid panel with a feed line of a player whose avatar was won several times (its
// badge shows); the contribution's button opens the tiers' rewards.
TEST_F(RaidPanelsCoveringTest, TheContributionRewardsCoverTheGlobalRaidPanelAndItsFeed) {
  auto in = [](double hours) { return Json(ZVTime::currentTimeUTC().AddHours(hours)).get<std::string>(); };
  GlobalRaidModel::instance()->ParseStateDictionary(
      Json{{"current_phase", 1},
           {"start_date", in(-24)},
           {"end_date", in(24 * 3)},
           {"display_end_date", in(24 * 4)},
           {"current_hp", 1.5e9},
           {"total_hp", 4e9},
           {"attack_status", {{"attacks_remaining", 2}, {"attacks_reset_time", in(5)}, {"next_attack_time", in(-1)}}},
           {"player_damage", 1500}});
  testing_support::HookSnapshot<GlobalRaidHooks> raidHooks;
  GlobalRaidHooks::Get().currentHolidayEventId = [] { return std::optional<std::string>("GlobalRaid"); };
  testing_support::HookSnapshot<AvatarBadgeHooks> badgeHooks;
  AvatarBadgeHooks::Get().incrementColor = [](int) { return platform::Color{0.9f, 0.6f, 0.2f, 1}; };
  GlobalRaidPanelScript* panel = PanelFactory::CreateGlobalRaidPanel();
  ASSERT_NE(panel, nullptr);
  engine.Step(2);
  auto* feed = panel->gameObject()->GetComponentInChildren<GlobalRaidActivityFeed>();
  ASSERT_NE(feed, nullptr);
  feed->ParseAndAddMessagesToPool(Json::parse(R"({"activity_feed":[
      {"player_name":"Ann","clan_name":"Owls","damage":52000,"current_avatar":"Avatar3",
       "current_avatar_achievement":4}],"timestamp":4})"));
  const platform::Sprite* badge = nullptr;
  ASSERT_TRUE(engine.RunUntil(
      [&] {
        for (auto* item : panel->gameObject()->GetComponentsInChildren<GlobalRaidActivityFeedListItem>(false)) {
          IncrementCounter* counter = item->incrementCounter.Get();
          if (counter && counter->gameObject()->activeInHierarchy())
            badge = counter->incrementCounterSprite.Get();
        }
        return badge != nullptr;
      },
      600));
  EXPECT_PRESS(engine, panel->contributionInfoButton.Get());
  engine.Step(30, 1.0 / 60);
  GlobalRaidSoloContributionRewardPanel* rewards = Open<GlobalRaidSoloContributionRewardPanel>();
  ASSERT_NE(rewards, nullptr);
  ExpectCovered(*panel, *rewards, {badge});
}

}  // namespace
