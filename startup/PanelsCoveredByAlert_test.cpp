// A plain alert opened over any panel of the game, or over the open shop tab, covers all of it:
// every panel template that opens without a server answer is opened in the real scenes, an alert
// is opened over it and one frame is drawn; each shown part of the panel below draws before the
// alert's dark screen, and a press on a widget of the panel below lands on the alert instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "artifacts/ArtifactModel.h"
#include "artifacts/ui/ArtifactCollectionList.h"
#include "artifacts/ui/ArtifactListScript.h"
#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "clan/ui/ClanScreens.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/net/Json.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "prestige/ui/PrestigeRewardItemInfoPanel.h"
#include "server/ServerResponse.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopLayout.h"
#include "shop/ui/ShopSectionScript.h"
#include "shop/ui/ShopTabScript.h"
#include "startup/StartupTestSupport.h"
#include "tournaments/ui/TournamentShareResults.h"
#include "tutorials/TutorialModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/EnforcingInfodocsPanel.h"
#include "ui/MenuBar.h"
#include "ui/PanelModel.h"
#include "ui/PanelScript.h"
#include "ui/ScreenBlocker.h"

namespace panels_covered_by_alert {

using Json = platform::Json;
using platform::GameObject;

// Stands where a drawable stands (its object, its order) and notes when the cameras reach it.
class AlertCoverProbe final : public platform::Drawable {
 public:
  static inline int drawn = 0;
  int at = -1;
  void Draw(platform::DrawContext&) override {
    if (at < 0) at = drawn++;
  }
};

std::string PartPath(const GameObject* go) {
  std::string path = go->name();
  for (const platform::Transform* t = go->transform()->parent(); t != nullptr; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

// The middle of a widget: of its rectangle when it has one (laid out apart from its transform).
platform::Vector3 Middle(const platform::Component& widget) {
  if (const auto* rect = widget.GetComponent<platform::RectTransform>()) {
    const auto corners = rect->GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
  return widget.transform()->position();
}

bool Under(const GameObject* go, const GameObject* root) {
  for (const platform::Transform* t = go->transform(); t != nullptr; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// Panel templates this test does not open, and why.
const std::map<std::string, std::string>& NotOpened() {
  static const std::map<std::string, std::string> table{
      {"Prefabs/AlertPanel", "the alert itself: opened over every other panel"},
      {"Prefabs/CalculatorPanel",
       "hides the whole game: it stands nearer the camera than any panel opened after it, and its "
       "camera sees it alone"},
      {"Prefabs/QuestsMinigamePanel",
       "closes itself with no quest event running (a server answer)"},
      {"Prefabs/SoloRaid/SoloRaidPanel",
       "closes itself with the tower's end alert while no tower runs (a server answer)"},
      {"Prefabs/ScheduledBonusEventPanel",
       "closes itself with no bonus event running (a server answer)"},
      {"Prefabs/Tournaments/TournamentJoinPanel",
       "closes itself with no next tournament (a server answer)"},
      {"Prefabs/Tournaments/TournamentLeaderboardPanel",
       "closes itself with no current tournament (a server answer)"},
  };
  return table;
}

// Panel templates opened through their factory: bare, they would act on data only the factory
// sets.
const std::map<std::string, std::function<PanelScript*()>>& Openers() {
  static const std::map<std::string, std::function<PanelScript*()>> table{
      // Its countdown's end restarts the game; the factory starts the countdown.
      {"Prefabs/EnforcingInfodocsPanel",
       [] { return PanelFactory::CreateEnforcingInfodocWarning(); }},
      // Opened without a reward it closes at the next update of the scheduled events, which a
      // slow machine can reach while the alert opens.
      {"Prefabs/PrestigeRewardItemInfoPanel",
       [] {
         return PanelFactory::CreatePrestigeRewardItemInfoPanel("PRESTIGE_REWARD_INFO_PANEL_TITLE",
                                                                PrestigeRewardType::SkillPoint);
       }},
      {"Prefabs/PrestigeAdditiveRelicMultInfoPanel",
       [] {
         return PanelFactory::CreatePrestigeRewardItemInfoPanel(
             "PRESTIGE_REWARD_INFO_PANEL_TITLE", PrestigeRewardType::AdditiveRelicMultiplier);
       }},
  };
  return table;
}

class PanelsCoveredByAlertTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    ClanHooks::Get().playerCode = [] { return std::string("P0"); };
    ClanModel::instance()->SetMyClan(
        Clan(Json{{"clan_code", "CLAN01"},
                  {"name", "Skyriders"},
                  {"clan_raid_tickets", 30},
                  {"clanMembers",
                   Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", "Leader"}}})}}));
    // A player past every tutorial: a tutorial that starts closes the open panels or darkens the
    // screen over them.
    for (const auto& entry : ZvEnumTable(static_cast<TutorialID*>(nullptr)).entries) {
      TutorialModel::instance()->CompleteTutorial(entry.value);
    }
    engine.Step(5, 1.0 / 60);
  }

  // The templates whose root carries a panel.
  static std::vector<std::string> PanelTemplatePaths() {
    std::vector<std::string> out;
    GameObject* scratch = GameObject::Create("TemplateScratch");
    for (const std::string& path : platform::Templates::Paths()) {
      GameObject* root = platform::Templates::Instantiate(path, scratch);
      if (root == nullptr) continue;
      if (root->GetComponent<PanelScript>() != nullptr) out.push_back(path);
      GameObject::DestroyImmediate(root);
    }
    GameObject::DestroyImmediate(scratch);
    return out;
  }

  // Opens a plain alert over `below`, draws a frame and presses its widgets.
  void ExpectCoveredByAlert(PanelScript& below) { ExpectCoveredByAlert(*below.gameObject()); }
  void ExpectCoveredByAlert(GameObject& below) {
    // Nothing the panel sent is answered: the waiting screen's blocker goes, so that only the
    // alert stands over the panel.
    ScreenBlocker::Reset();
    PanelModel* panels = PanelModel::instance();
    PanelScript* top = panels->CreateAlertPanel("ERROR", "SOMETHING_WENT_WRONG");
    ASSERT_NE(top, nullptr);
    const platform::Handle<GameObject> kept(&below);
    engine.Step(10, 1.0 / 60);
    ASSERT_NE(kept.Get(), nullptr) << "the panel closed itself while the alert opened";
    ASSERT_EQ(panels->GetFrontPanel(), top);
    ExpectDrawnUnder(below, *top);
    ExpectPressesTakenAbove(below, *top);
  }

  // Draws one frame and expects every shown part of `below` to draw before the dark screen of
  // `top`; `drawnAt` keeps the place in the frame of each part the cameras reached.
  static inline std::map<const platform::Drawable*, int> drawnAt;
  static void ExpectDrawnUnder(GameObject& below, PanelScript& top) {
    drawnAt.clear();
    platform::Sprite* dark = top.darkScreen.Get();
    ASSERT_NE(dark, nullptr);
    std::vector<std::pair<const platform::Drawable*, AlertCoverProbe*>> probes;
    auto probe = [](platform::Drawable* d) {
      auto* p = d->gameObject()->AddComponent<AlertCoverProbe>();
      p->sortingOrder = d->sortingOrder;
      return p;
    };
    for (platform::Drawable* d : below.GetComponentsInChildren<platform::Drawable>(false)) {
      if (d->isActiveAndEnabled()) probes.emplace_back(d, nullptr);
    }
    for (auto& [d, p] : probes) p = probe(const_cast<platform::Drawable*>(d));
    AlertCoverProbe* cover = probe(dark);
    AlertCoverProbe::drawn = 0;
    platform::NullRenderer renderer;
    platform::SceneRenderer::Render(renderer);
    ASSERT_GE(cover->at, 0) << "the alert's dark screen is drawn";
    for (const auto& [part, p] : probes) {
      if (p->at < 0) continue;  // not seen by a camera
      drawnAt[part] = p->at;
      SCOPED_TRACE(PartPath(part->gameObject()));
      EXPECT_LT(p->at, cover->at) << "drawn above the alert opened over it (order "
                                  << part->sortingOrder << ")";
    }
    for (const auto& [part, p] : probes) GameObject::DestroyImmediate(p);
    GameObject::DestroyImmediate(cover);
  }

  // A press on the middle of each shown widget of `below` that stands on the screen goes to
  // `top`; `pressed`, when given, counts the widgets pressed.
  static void ExpectPressesTakenAbove(GameObject& below, PanelScript& top, int* pressed = nullptr) {
    for (platform::Selectable* s : below.GetComponentsInChildren<platform::Selectable>(false)) {
      if (!s->isActiveAndEnabled() || !s->interactable) continue;
      const int layer = s->gameObject()->layer();
      for (platform::Camera* cam : platform::Camera::allCameras()) {
        if (!cam->Sees(layer)) continue;
        const platform::Vector3 screen = cam->WorldToScreenPoint(Middle(*s));
        const platform::Vector2 at{screen.x, screen.y};
        if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(cam->pixelWidth()) ||
            at.y >= static_cast<float>(cam->pixelHeight()))
          continue;
        if (!s->HitTest(cam->ScreenToWorldPoint({at.x, at.y, 0}))) continue;
        SCOPED_TRACE(PartPath(s->gameObject()));
        if (pressed != nullptr) ++*pressed;
        platform::Selectable* hit = platform::UiEventSystem::Raycast(at);
        ASSERT_NE(hit, nullptr) << "the alert's dark screen takes a press";
        EXPECT_FALSE(Under(hit->gameObject(), &below)) << "taken through the alert";
        EXPECT_TRUE(Under(hit->gameObject(), top.gameObject()))
            << "the press went to " << PartPath(hit->gameObject());
        break;
      }
    }
  }
};

// Every panel template opens with no data from a server; one frame with an alert over it.
TEST_F(PanelsCoveredByAlertTest, APlainAlertCoversEveryPanelItIsOpenedOver) {
  const std::vector<std::string> paths = PanelTemplatePaths();
  ASSERT_FALSE(paths.empty());
  for (const auto& [path, reason] : NotOpened()) {
    SCOPED_TRACE(path + ": " + reason);
    EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end())
        << "a registered panel template";
  }
  for (const auto& [path, open] : Openers()) {
    SCOPED_TRACE(path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end())
        << "a registered panel template";
  }
  PanelModel* panels = PanelModel::instance();
  for (const std::string& path : paths) {
    if (NotOpened().count(path) != 0) continue;
    SCOPED_TRACE(path);
    panels->ClearPanels();
    engine.Step(2, 1.0 / 60);
    const auto opener = Openers().find(path);
    PanelScript* opened = nullptr;
    if (opener != Openers().end()) {
      opened = opener->second();
    } else if (GameObject* root = panels->CreatePanel(path)) {
      opened = root->GetComponent<PanelScript>();
    }
    ASSERT_NE(opened, nullptr);
    engine.Step(10, 1.0 / 60);
    PanelScript* below = PanelModel::FindOpenPanel<PanelScript>();
    if (below != opened) {
      std::string open;
      for (const auto& handle : PanelModel::allPanels()) {
        PanelScript* panel = handle.Get();
        if (panel == nullptr) continue;
        open += " " + panel->gameObject()->name() + (panel->markForDestroy ? " (closing)" : "");
      }
      ADD_FAILURE() << "the panel closed itself or opened another one first; open:" << open;
      continue;
    }
    ExpectCoveredByAlert(*below);
  }
  panels->ClearPanels();
  engine.Step(2, 1.0 / 60);
}

// Panels filled with rows the way their data fills them: each row's pictures, avatar and texts
// lie under the alert, and its button takes no press through it.
TEST_F(PanelsCoveredByAlertTest, APlainAlertCoversTheRowsOfFilledPanels) {
  struct Case {
    const char* name;
    std::function<PanelScript*()> open;
  };
  const Case cases[] = {
      {"a shared tournament result: rows with avatars, flags and stage icons",
       [] {
         Json share = Json::array();
         for (int i = 0; i < 12; ++i) {
           share.push_back({{"ID", "X" + std::to_string(i)},
                            {"rank", i + 1},
                            {"name", "Player " + std::to_string(i + 1)},
                            {"title", 0},
                            {"stage", 900 - 13 * i},
                            {"avatarID", "Avatar" + std::to_string(1 + i % 5)},
                            {"frameID", "None"},
                            {"honour", i < 2 ? 3 : 0},
                            {"highlight_player", i == 5}});
         }
         return PanelFactory::CreateTournamentShareResults(share.dump(), false);
       }},
      {"the clan's members: rows with avatars, flags and season badges",
       [] {
         Json members = Json::array();
         const char* countries[] = {"DE", "US", "FR", ""};
         for (int i = 0; i < 8; ++i) {
           members.push_back({{"player_code", "P" + std::to_string(i)},
                              {"name", "Member " + std::to_string(i)},
                              {"role", i == 0 ? "Leader" : "Member"},
                              {"max_stage", 2400 - 97 * i},
                              {"country_code", countries[i % 4]},
                              {"current_avatar", "Avatar" + std::to_string(i % 6 + 1)}});
         }
         ClanModel::instance()->SetMyClan(
             Clan(Json{{"clan_code", "CLAN01"}, {"name", "Skyriders"}, {"clanMembers", members}}));
         ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
         if (panel != nullptr) panel->ShowTab(ClanTab::Members);
         return panel;
       }},
  };
  PanelModel* panels = PanelModel::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panels->ClearPanels();
    engine.Step(2, 1.0 / 60);
    PanelScript* below = c.open();
    ASSERT_NE(below, nullptr);
    engine.Step(30, 1.0 / 60);
    ASSERT_EQ(PanelModel::FindOpenPanel<PanelScript>(), below);
    ExpectCoveredByAlert(*below);
  }
  panels->ClearPanels();
  engine.Step(2, 1.0 / 60);
}

// The shop tab filled with every kind of row: a panel opened over it covers each of its sections
// (the ad chests' tiles and drawings, the bundles' tiles with their pictures and rewards, the
// daily deliveries, the deals, the crates and the packs), and none of its buttons takes a press
// through it.
TEST_F(PanelsCoveredByAlertTest, APlainAlertCoversTheOpenShopTab) {
  auto pack = [](const char* item) {
    return Json{{"product_type", "iap"},   {"uuid", std::string("iap_") + item},
                {"item_type", "diamonds"}, {"item_id", item},
                {"item_count", 500},       {"cost_type", "iap"},
                {"cost_iap_id", item}};
  };
  auto deal = [](const char* uuid, const char* type, const char* id) {
    return Json{{"product_type", "daily_deal"},
                {"uuid", uuid},
                {"item_type", type},
                {"item_id", id},
                {"item_count", 2},
                {"cost_type", "diamonds"},
                {"cost_amount", 90},
                {"max_buy_count", 1}};
  };
  auto chest = [](const char* id, const char* type, const char* cost) {
    return Json{{"product_type", "chest"}, {"uuid", std::string("chest_") + id},
                {"item_type", type},       {"item_id", id},
                {"cost_type", cost},       {"cost_amount", 150}};
  };
  auto bundle = [](const char* id, const char* item, int buys) {
    return Json{{"product_type", "special_bundle"},
                {"uuid", std::string("bundle_") + id},
                {"item_type", "special_bundle"},
                {"item_id", id},
                {"cost_type", "iap"},
                {"cost_iap_id", item},
                {"buy_count", buys},
                {"max_buy_count", 2}};
  };
  auto adChest = [](const char* type, const char* at, const char* done) {
    return Json{{"product_type", type},
                {"uuid", type},
                {"item_id", type},
                {"current_tier", at},
                {"claimed_tier", done}};
  };
  // The bundles' drawings (stand-ins of their names without the art): a tile shows once it has
  // its picture.
  platform::SpriteCollection* drawings = platform::SpriteCollection::Get("ShopCollection");
  for (const char* id : {"StarterBundle", "PerkBundle", "ChooseBundle1"}) {
    auto record = ShopBundleModel::instance()->GetShopBundleInfo(id, false);
    ASSERT_NE(record, nullptr) << id;
    drawings->GetSpriteIdByName(record->GetBundleImageBaseName());
  }
  // The pair of daily deliveries, the first one being delivered.
  auto delivery = [](const char* id, const char* item, const char* deliveryId, bool running) {
    Json days = Json::object();
    for (int d = 0; d < 7; ++d) days[std::to_string(d)] = "Diamonds:100;SkillPoint:1";
    return Json{{"product_type", "daily_delivery_bundle"},
                {"uuid", std::string("bundle_") + id},
                {"item_type", "special_bundle"},
                {"item_id", id},
                {"cost_type", "iap"},
                {"cost_iap_id", item},
                {"buy_count", running ? 1 : 0},
                {"max_buy_count", 0},
                {"daily_delivery_id", deliveryId},
                {"daily_rewards", days},
                {"delivery_index", running ? 3 : -1},
                {"is_delivering_now", running}};
  };
  const std::string later = ZVTime::currentTimeUTC().AddHours(5).ToString("s");
  ShopLayout::instance()->ShopListCallbackHandler(ServerResponse(Json{
      {"section_daily_delivery",
       {{"products",
         Json::array({delivery("DailyDeliveryPair1", "dailydelivery0", "DeliveryPair1", true),
                      delivery("DailyDeliveryPair2", "dailydelivery1", "DeliveryPair2", false)})}}},
      {"section_special_bundle",
       {{"products",
         Json::array({bundle("StarterBundle", "starterlow", 0), bundle("PerkBundle", "special2", 2),
                      bundle("ChooseBundle1", "special4", 0)})}}},
      {"section_daily_deals",
       {{"products", Json::array({deal("deal_0", "skill_point", "skill_point"),
                                  deal("deal_1", "perk", "doom")})},
        {"expire_time", later}}},
      {"section_chests",
       {{"products", Json::array({chest("crate1", "chest", "diamonds"),
                                  chest("mystery_chest", "mystery_chest", "chest_token")})}}},
      {"section_iap", {{"products", Json::array({pack("diamonds1"), pack("diamonds2")})}}},
      {"section_ad_chests",
       {{"reset_time", later},
        {"products",
         Json::array({adChest("ad_chest_free", "tier1", ""), adChest("ad_chest", "tier2", "tier1"),
                      adChest("ad_chest_pets", "tier1", "")})}}}}));
  MenuBar* bar = MenuBar::instance();
  bar->SwitchTab(Tab::TabPerk, false);
  engine.Step(60, 1.0 / 60);
  ScreenBlocker::Reset();
  platform::RectTransform* content = bar->GetTabContent(Tab::TabPerk);
  ASSERT_NE(content, nullptr);
  const platform::Vector2 start = content->anchoredPosition;
  PanelModel* panels = PanelModel::instance();
  for (const char* id : {"section_special_bundle", "section_daily_delivery", "section_daily_deals",
                         "section_chests", "section_iap", "section_ad_chests"}) {
    SCOPED_TRACE(id);
    ShopSectionScript* section = ShopTabScript::instance()->Section(id);
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(section->IsShown());
    auto* rect = section->gameObject()->GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The section at the list's top, so its widgets stand on the screen.
    content->anchoredPosition = {start.x, start.y - rect->anchoredPosition.y - 1.0f};
    engine.Step(2, 1.0 / 60);
    ScreenBlocker::Reset();
    PanelScript* top = panels->CreateAlertPanel("ERROR", "SOMETHING_WENT_WRONG");
    ASSERT_NE(top, nullptr);
    engine.Step(10, 1.0 / 60);
    // The rectangles where a frame of the game places them before it draws.
    platform::UiLayout::RebuildAll();
    ExpectDrawnUnder(*content->gameObject(), *top);
    int pressed = 0;
    ExpectPressesTakenAbove(*content->gameObject(), *top, &pressed);
    EXPECT_GT(pressed, 0) << "the section's buttons stand on the screen";
    panels->ClearPanels();
    engine.Step(2, 1.0 / 60);
  }
  content->anchoredPosition = start;
  bar->SwitchTab(Tab::Closed, false);
  engine.Step(30, 1.0 / 60);
}

// What the play screen shows under a panel: the menu bar's tabs (the artifact tab's rows, then its
// collection's cells) and the HUD's clan button while its quest icon flies in.
TEST_F(PanelsCoveredByAlertTest, APlainAlertCoversTheMenuBarsTabsAndTheClanButton) {
  Json owned = Json::array();
  for (const char* id : {"Artifact1", "Artifact3", "Artifact9"}) {
    owned.push_back(
        {{"artifact_id", id}, {"level", 3}, {"relics_spent", 0}, {"is_favourite", false}});
  }
  ArtifactModel* artifacts = ArtifactModel::instance();
  ASSERT_NE(artifacts, nullptr);
  Json reply = {{"artifact_list", owned}};
  artifacts->ReadArtifactServerListAndUpdate(&reply, "artifact_list");
  artifacts->artifactsSyncedDelegate.Invoke();
  MenuBar* menu = MenuBar::instance();
  ASSERT_NE(menu, nullptr);
  auto tab = [this, menu](Tab shown) -> GameObject* {
    if (menu->activeTab != shown) menu->SwitchTab(shown, false);
    engine.Step(60, 1.0 / 60);
    platform::RectTransform* content = menu->GetTabContent(shown);
    return content != nullptr ? content->gameObject() : nullptr;
  };
  auto artifactPage = [tab](int page) -> GameObject* {
    GameObject* content = tab(Tab::TabArtifact);
    ArtifactListScript* list = ArtifactListScript::instance();
    if (content == nullptr || list == nullptr) return nullptr;
    list->ShowPage(page);
    return content;
  };
  struct Case {
    const char* name;
    std::function<GameObject*()> show;
  };
  const Case cases[] = {
      {"the sword master's tab", [&] { return tab(Tab::TabPlayer); }},
      {"the heroes' tab", [&] { return tab(Tab::TabHelper); }},
      {"the equipment tab", [&] { return tab(Tab::TabEquipment); }},
      {"the pets' tab", [&] { return tab(Tab::TabPet); }},
      {"the artifact tab's rows", [&] { return artifactPage(0); }},
      {"the artifact tab's collection", [&] { return artifactPage(1); }},
      {"the clan button while its quest icon flies in",
       [menu]() -> GameObject* {
         menu->CloseTab(false);
         ClanButtonScript* clan = ClanButtonScript::AttachToHud();
         if (clan == nullptr) return nullptr;
         clan->ShowCannotAttackState();
         clan->ShowCanAttackState();
         return clan->gameObject();
       }},
  };
  PanelModel* panels = PanelModel::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panels->ClearPanels();
    engine.Step(2, 1.0 / 60);
    GameObject* below = c.show();
    ASSERT_NE(below, nullptr);
    engine.Step(5, 1.0 / 60);
    ExpectCoveredByAlert(*below);
    EXPECT_FALSE(drawnAt.empty()) << "shown on the play screen";
    // A collection cell's box stands in front of the list's background, and its picture and
    // texts in front of the box.
    const auto cells = below->GetComponentsInChildren<ArtifactCollectionGridItem>();
    if (!cells.empty()) {
      platform::Sprite* back = menu->scrollBG.Get();
      ASSERT_NE(back, nullptr);
      auto* backProbe = back->gameObject()->AddComponent<AlertCoverProbe>();
      backProbe->sortingOrder = back->sortingOrder;
      auto* boxProbe = cells.front()->gameObject()->AddComponent<AlertCoverProbe>();
      boxProbe->sortingOrder = cells.front()->GetComponent<platform::Sprite>()->sortingOrder;
      AlertCoverProbe::drawn = 0;
      platform::NullRenderer renderer;
      platform::SceneRenderer::Render(renderer);
      EXPECT_GE(backProbe->at, 0);
      EXPECT_GT(boxProbe->at, backProbe->at) << "a cell's box drawn under the list's background";
      GameObject::DestroyImmediate(backProbe);
      GameObject::DestroyImmediate(boxProbe);
    }
    for (auto* cell : cells) {
      const auto box = drawnAt.find(cell->GetComponent<platform::Drawable>());
      ASSERT_NE(box, drawnAt.end());
      for (platform::Drawable* part :
           cell->gameObject()->GetComponentsInChildren<platform::Drawable>()) {
        const auto at = drawnAt.find(part);
        if (part == box->first || at == drawnAt.end()) continue;
        SCOPED_TRACE(PartPath(part->gameObject()));
        EXPECT_GT(at->second, box->second) << "drawn behind its cell's box";
      }
    }
  }
  panels->ClearPanels();
  engine.Step(2, 1.0 / 60);
}

}  // namespace panels_covered_by_alert
