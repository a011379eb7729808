/*
 * Runs a real controller against made-up stage data and a loader that records each theme it is
 * asked for. The fixture's stage number drives the theme, engine steps give the controller its
 * frames, and the tests read the result from the controller, the current script, the layout and
 * the log. The controller builds its first background as it wakes in SetUp, so a test begins with
 * Meadow already shown. The perk tests add three environment objects and replace the perk hooks,
 * then switch perks directly or through the status event.
 */
#include "battle/BackgroundController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/BackgroundScript.h"
#include "battle/BackgroundTestFixture.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "server/ServerVarsModel.h"

namespace {

using platform::GameObject;

// Two Meadow rows come before two Canyon rows, so a test changes the theme simply by setting stage
// to 3.
const char kInfo[] =
    "Stage,BackgroundType,StageBoss,Monster1\n"
    "0,Meadow,Yeti1,Vamp1\n0,Meadow,Yeti1,Vamp1\n0,Canyon,Yeti1,Vamp1\n0,Canyon,Yeti1,Vamp1\n";
const char kCycle[] = "Level,ThemeEnd\n1,4\n";

class BackgroundControllerTest : public BackgroundTestFixture {
 protected:
  void SetUp() override {
    BackgroundTestFixture::SetUp();
    Load(kInfo, kCycle);
    BeforeController();
    GameObject* go = GameObject::Create("BackgroundController");
    // The object is switched off before the component is added so that the controller does not
    // wake yet. It wakes at SetActive(true), when the recording loader is already in place, and
    // the first Meadow build goes through it.
    go->SetActive(false);
    controller = go->AddComponent<BackgroundController>();
    controller->loader = [this](BackgroundType theme) -> GameObject* {
      // Recorded before the failing check, so a refused attempt counts as a request too.
      requested.push_back(theme);
      // What the battlefield shows while the new background is being built.
      BackgroundScript* shown = controller->currentBackground();
      // Nothing is shown during the very first build, so that entry is false.
      shownWhileLoading.push_back(shown && shown->gameObject()->activeInHierarchy());
      if (failing) return nullptr;
      // The art pointer is used without a check, so this loader may only be asked for themes that
      // are in the table.
      return platform::Templates::Instantiate(FindBackgroundArt(theme)->templatePath);
    };
    go->SetActive(true);
  }

  // What a test needs to exist when the controller wakes.
  virtual void BeforeController() {}

  BackgroundController* controller = nullptr;
  // Themes asked of the SetUp loader, oldest first. A test that puts in its own loader adds
  // nothing here.
  std::vector<BackgroundType> requested;
  // Runs parallel to requested: entry i tells whether the old background was visible during
  // request i.
  std::vector<bool> shownWhileLoading;
  bool failing = false;
};

TEST_F(BackgroundControllerTest, TheStageThemeIsShownAndFollowsTheStage) {
  // No frame has been stepped since SetUp, so this background comes from waking and not from
  // Update.
  ASSERT_NE(controller->currentBackground(), nullptr);
  EXPECT_EQ(controller->currentTheme(), BackgroundType::Meadow);
  engine.Step(3);
  EXPECT_EQ(requested.size(), 1u) << "an unchanged theme is not rebuilt";
  stage = 3;
  engine.Step();
  EXPECT_EQ(controller->currentTheme(), BackgroundType::Canyon);
  EXPECT_EQ(controller->currentBackground()->theme, BackgroundType::Canyon);
  EXPECT_EQ(requested,
            (std::vector<BackgroundType>{BackgroundType::Meadow, BackgroundType::Canyon}));
}

TEST_F(BackgroundControllerTest, TheOldBackgroundStaysUntilTheNewOneIsBuilt) {
  BackgroundScript* meadow = controller->currentBackground();
  ASSERT_NE(meadow, nullptr);
  // A handle and not a bare pointer, because the object dies within this test and the handle turns
  // false when it does.
  platform::Handle<GameObject> meadowObject(meadow->gameObject());

  // A theme that cannot be built leaves the current one on screen, and is not retried each frame.
  failing = true;
  stage = 3;
  // Three frames with a failing loader add a single request: Meadow from SetUp plus one Canyon
  // attempt makes the two expected below.
  engine.Step(3);
  EXPECT_EQ(controller->currentBackground(), meadow);
  EXPECT_TRUE(meadowObject->activeInHierarchy());
  EXPECT_EQ(controller->currentTheme(), BackgroundType::Meadow);
  EXPECT_TRUE(logs.Contains("Canyon background could not be loaded; keeping the current one"));
  EXPECT_EQ(requested.size(), 2u);

  // Once it builds, the new one takes over and the old one goes.
  failing = false;
  // A direct call tries Canyon again although it failed before; the memory of a failed theme holds
  // back just the per-frame check.
  ASSERT_NE(controller->LoadAndCreateBackground(BackgroundType::Canyon), nullptr);
  // One entry per build: nothing shown before the first Meadow, then Meadow visible during both
  // the failed and the successful Canyon build.
  EXPECT_EQ(shownWhileLoading, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(controller->currentTheme(), BackgroundType::Canyon);
  EXPECT_FALSE(meadowObject->activeInHierarchy()) << "hidden at once";
  engine.Step();
  EXPECT_FALSE(meadowObject) << "destroyed by the frame's end";
}

TEST_F(BackgroundControllerTest, ABackgroundWithoutItsScriptIsRefused) {
  BackgroundScript* meadow = controller->currentBackground();
  // The load itself succeeds here but the object carries no BackgroundScript. That must count as a
  // failure: null is returned and Meadow stays current.
  controller->loader = [](BackgroundType) { return GameObject::Create("Bare"); };
  EXPECT_EQ(controller->LoadAndCreateBackground(BackgroundType::Canyon), nullptr);
  EXPECT_TRUE(logs.Contains("Canyon prefab does not have a background script!"));
  EXPECT_EQ(controller->currentBackground(), meadow);
}

TEST_F(BackgroundControllerTest, OnlyKnownThemesHaveArt) {
  EXPECT_EQ(FindBackgroundArt(BackgroundType::None), nullptr);
  // 15 lies just past the themes. The loop below demands art for each value under
  // kBackgroundThemeCount, so a theme added with the value 15 would contradict this line, which
  // must then move up.
  EXPECT_EQ(FindBackgroundArt(static_cast<BackgroundType>(15)), nullptr);
  EXPECT_EQ(FindBackgroundArt(static_cast<BackgroundType>(-9)), nullptr);
  for (int t = 0; t < kBackgroundThemeCount; ++t) {
    const BackgroundArt* art = FindBackgroundArt(static_cast<BackgroundType>(t));
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->theme, static_cast<BackgroundType>(t));
    // The enum name is the key to everything else: Canyon gives
    // "Prefabs/BackgroundPrefabs/CanyonBGPrefab" and an icon called "Canyon". Renaming a theme
    // means renaming its template and icon as well.
    std::string name(EnumName(art->theme));
    EXPECT_EQ(art->templatePath, "Prefabs/BackgroundPrefabs/" + name + "BGPrefab");
    EXPECT_TRUE(platform::Templates::Has(art->templatePath));
    // The banner that announces a change of theme shows the theme's own icon.
    platform::SpriteCollection* icons = platform::SpriteCollection::Get("StageTransitionCollection");
    ASSERT_NE(icons, nullptr);
    EXPECT_GE(icons->GetSpriteIdByName(name), 0) << name;
  }
}

TEST_F(BackgroundControllerTest, TheGroundTopReachesTheLayout) {
  EXPECT_NEAR(controller->GetGroundTopY(), PlayfieldLayout::kDefaultGroundTop, 1e-4);
  EXPECT_NEAR(PlayfieldLayout::Get().groundTop(), controller->GetGroundTopY(), 1e-6);
  controller->DestroyCurrentBackground();
  // The two answers differ once the background is gone: the controller reports 0, while the layout
  // falls back to its default so that whatever is placed on it keeps a usable ground line.
  EXPECT_EQ(controller->GetGroundTopY(), 0);
  EXPECT_EQ(PlayfieldLayout::Get().groundTop(), PlayfieldLayout::kDefaultGroundTop);
}

TEST_F(BackgroundControllerTest, APlatformRisesWithThoseItStandsOnEachOnce) {
  BackgroundScript* script = controller->currentBackground();
  // The resting depths are taken before any platform rises, since rising changes z.
  std::vector<float> restingZ;
  for (auto& p : script->platforms) restingZ.push_back(p->transform()->localPosition().z);

  // Asking for the top right one must bring up the three others on the right side as well, while
  // the left side stays down.
  controller->SetPlatformAvailable(PlatformPosition::TopRight);
  using enum PlatformPosition;
  for (PlatformPosition p : {TopRight, BottomRight, MiddleBottomRight, MiddleTopRight}) {
    SCOPED_TRACE(std::string(EnumName(p)));
    int i = static_cast<int>(p);
    EXPECT_TRUE(model->platformUnlockedDict[p]);
    // The enum value doubles as the index into the script's platforms, so the two orders must
    // match.
    EXPECT_TRUE(script->platforms[i]->activeSelf());
    // Moved forward once: a second rise would have moved it twice as far.
    EXPECT_FLOAT_EQ(script->platforms[i]->transform()->localPosition().z, restingZ[i] - 0.5f * i);
  }
  for (PlatformPosition p : {BottomLeft, TopLeft}) {
    EXPECT_FALSE(model->platformUnlockedDict[p]);
    EXPECT_FALSE(script->platforms[static_cast<int>(p)]->activeSelf());
  }
  controller->PrestigeHandler();
  for (const auto& [p, risen] : model->platformUnlockedDict) EXPECT_FALSE(risen);
}

TEST_F(BackgroundControllerTest, ANewPlatformComesUpFromUnderTheGround) {
  BackgroundScript* script = controller->currentBackground();
  GameObject* platform = script->platforms[static_cast<int>(PlatformPosition::BottomRight)].Get();
  ASSERT_NE(platform, nullptr);
  auto* sprite = platform->GetComponent<platform::Sprite>();
  if (sprite == nullptr) sprite = platform->AddComponent<platform::Sprite>();
  // The drop depends on the sprite's height, so the size must be set before the platform is
  // raised. One unit makes the expected climb exactly 1.
  sprite->size = {2, 1};  // a platform one unit high
  controller->SetPlatformAvailable(PlatformPosition::BottomRight);
  // Read straight after the call, when the platform has already been dropped and has not yet moved
  // up.
  const platform::Vector3 start = platform->transform()->position();
  EXPECT_TRUE(script->IsPlatformRising());
  engine.RunFor(0.1);
  EXPECT_GT(platform->transform()->position().y, start.y) << "on its way up";
  // Together with the 0.1 seconds above this makes a quarter of a second, by which time the rise
  // must be over.
  engine.RunFor(0.15);
  EXPECT_FALSE(script->IsPlatformRising());
  const platform::Vector3 rest = platform->transform()->position();
  EXPECT_NEAR(rest.y - start.y, 1.0f, 1e-4f) << "dropped by its full height, back at its place";
  EXPECT_EQ(rest.x, start.x);
}

TEST_F(BackgroundControllerTest, TheWobbleBreathesAboutThePicturesRest) {
  BackgroundScript* script = controller->currentBackground();
  platform::Transform* picture = script->background.Get()->transform();
  // Taken before the wobble starts and in world space, as the heights compared below are.
  const float rest = picture->position().y;
  controller->StartWobbleBackground();
  // The runs add up, so the samples fall 0.3, 0.8 and 1.5 seconds into the wobble. A full swing
  // takes 2π/3, about 2.1 seconds.
  for (double seconds : {0.3, 0.5, 0.7}) {
    engine.RunFor(seconds);
    const float phase = 3 * platform::Time::time();
    SCOPED_TRACE(phase);
    // The phase follows the engine's clock and not the time since the wobble began. Width swings
    // between 1.03 and 1.17, and height does the same a quarter turn apart.
    EXPECT_NEAR(picture->localScale().x, 1.1f + 0.07f * std::sin(phase), 1e-4f);
    EXPECT_NEAR(picture->localScale().y, 1.1f + 0.07f * std::cos(phase), 1e-4f);
    EXPECT_NEAR(picture->position().y, rest + 0.42f * std::cos(phase), 1e-4f);
  }
}

TEST_F(BackgroundControllerTest, TheWobbleEndsBackAtRest) {
  BackgroundScript* script = controller->currentBackground();
  GameObject* picture = script->background.Get();
  controller->StartWobbleBackground();
  EXPECT_TRUE(script->IsBackgroundWobbling());
  engine.RunFor(0.4);
  EXPECT_NE(picture->transform()->localPosition().y, BackgroundScript::kRestLocalY);
  controller->StopWobbleBackground();
  // The flag must drop at once, whereas the picture is given a second to settle before its place
  // and scale are checked.
  EXPECT_FALSE(script->IsBackgroundWobbling());
  engine.RunFor(1);
  EXPECT_FLOAT_EQ(picture->transform()->localPosition().y, BackgroundScript::kRestLocalY);
  EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 1);

  // A background built while a stage-skip boss is out starts wobbling.
  BackgroundHooks::Get().currentMonsterIsStageSkipBoss = [] { return true; };
  // StartWobbleBackground is not called here: the hook's answer alone must set the new background
  // wobbling.
  EXPECT_TRUE(controller->LoadAndCreateBackground(BackgroundType::Canyon)->IsBackgroundWobbling());
}

// The perks' environments over the battlefield: one object per perk that has one, shown while
// the perk runs, its server switch is on and low settings are off.
class PerkEnvironmentTest : public BackgroundControllerTest {
 protected:
  void SetUp() override {
    BackgroundControllerTest::SetUp();
    // The switches are static and would outlive the test, so their values are kept here and put
    // back in TearDown, in the same order: damage, mana, doom.
    saved_ = {ServerVarsModel::useDamagePerkEnvironment, ServerVarsModel::useManaPerkEnvironment,
              ServerVarsModel::useDoomPerkEnvironment};
    for (auto* field : {&controller->adrenalineEnvironment, &controller->manaEnvironment,
                        &controller->doomEnvironment}) {
      GameObject* go = GameObject::Create("Environment");
      go->SetActive(false);
      *field = platform::Handle<GameObject>(go);
    }
    // These hooks replace the fixture's after the controller has woken but before its first frame,
    // which is when it subscribes to perk changes.
    BackgroundHooks::Get().isPerkActive = [this](PerkID id) { return running.count(id) > 0; };
    BackgroundHooks::Get().connectPerkStatusChanged =
        [this](std::function<void(PerkID, bool)> handler) {
          return statusChanged.Connect(std::move(handler));
        };
  }
  void BeforeController() override { Options(StageTransition::On); }
  void TearDown() override {
    ServerVarsModel::useDamagePerkEnvironment = saved_[0];
    ServerVarsModel::useManaPerkEnvironment = saved_[1];
    ServerVarsModel::useDoomPerkEnvironment = saved_[2];
    BackgroundControllerTest::TearDown();
  }
  void Switches(bool damage, bool mana, bool doom) {
    ServerVarsModel::useDamagePerkEnvironment = damage;
    ServerVarsModel::useManaPerkEnvironment = mana;
    ServerVarsModel::useDoomPerkEnvironment = doom;
  }
  // Which of adrenaline, mana and doom show.
  std::vector<bool> Shown() const {
    return {controller->adrenalineEnvironment->activeSelf(),
            controller->manaEnvironment->activeSelf(), controller->doomEnvironment->activeSelf()};
  }

  // The answer behind isPerkActive. Changing it raises no event, so a test can set what is running
  // apart from what is announced.
  std::set<PerkID> running;
  platform::Event<PerkID, bool> statusChanged;

 private:
  std::vector<bool> saved_;
};

TEST_F(PerkEnvironmentTest, EachOfTheThreePerksDrivesItsOwnEnvironment) {
  struct Case {
    const char* name;
    PerkID perk;
    bool enabled;
    bool lowSettings;
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {"double damage", PerkID::DoubleDamage, true, false, {true, false, false}},
      {"mana potion", PerkID::ManaPotion, true, false, {false, true, false}},
      {"doom", PerkID::Doom, true, false, {false, false, true}},
      {"a perk without one", PerkID::MakeItRain, true, false, {false, false, false}},
      {"low settings", PerkID::Doom, true, true, {false, false, false}},
      {"ended", PerkID::Doom, false, false, {false, false, false}},
  };
  Switches(true, true, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hidden again before each case, so that an environment left on by the previous one cannot be
    // mistaken for this one's result.
    for (auto* field : {&controller->adrenalineEnvironment, &controller->manaEnvironment,
                        &controller->doomEnvironment}) {
      (*field)->SetActive(false);
    }
    options->lowSettingsMode = c.lowSettings;
    controller->TogglePerkEnvironment(c.perk, c.enabled);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(PerkEnvironmentTest, AServerSwitchThatIsOffKeepsItsEnvironmentHidden) {
  Switches(false, false, true);  // the defaults
  for (PerkID perk : {PerkID::DoubleDamage, PerkID::ManaPotion, PerkID::Doom}) {
    controller->TogglePerkEnvironment(perk, true);
  }
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(PerkEnvironmentTest, StatusChangesAndTheLowPowerModeAreFollowed) {
  Switches(true, true, true);
  engine.Step();  // the perks are heard from the first frame on
  running = {PerkID::ManaPotion};
  statusChanged.Invoke(PerkID::ManaPotion, true);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  options->SetLowSettings(true);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  // Doom starts without a status event. It must still appear when low settings end, which shows
  // that the controller then asks isPerkActive afresh.
  running.insert(PerkID::Doom);
  options->SetLowSettings(false);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true}));
  // Mana Potion is still in running, so hiding it here proves that the event's own flag decides
  // and not a new query.
  statusChanged.Invoke(PerkID::ManaPotion, false);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  GameObject::DestroyImmediate(controller->gameObject());
  EXPECT_EQ(statusChanged.HandlerCount(), 0) << "the subscription goes with the controller";
}

}  // namespace
