// What the sword master wears, through the real scenes with his drawn movie and worn parts: the
// items worn (and the looks chosen over them) pick the pictures of his weapon, hat and suit, those
// parts stand on his movie's frame as it plays, and a worn aura stands at his feet, loops its
// frames and folds away for the prestige. With SKYREND_PANEL_PICTURES set to a folder (and a
// display, e.g. under xvfb-run) two looks are drawn into <folder>/looks-<name>.png and compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "battle/swordmaster/DungeonPlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerAnimationStateHandler.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "battle/swordmaster/SlashLook.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "equipment/ui/EquipmentLookSelectorPanel.h"
#include "foundation/GameEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/NamedTextures.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteAnimator.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteSheetFolder.h"
#include "platform/gfx/VectorAnimation.h"
#include "platform/net/Json.h"
#include "platform/ui/UiLayout.h"
#include "presentation/LWFPartObject.h"
#include "presentation/LoopingEffects.h"
#include "presentation/RecyclableLWFWrapper.h"
#include "skills/active/SkillReactiveAuras.h"
#include "startup/PicturesTestSupport.h"
#include "startup/StartupTestSupport.h"
#include "testing/TempDir.h"

namespace {

using Json = platform::Json;

constexpr char kPartFlags[] = "Movies/SwordMasterMovie/PartFlags";

class SwordMasterLooksTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // Only his sheets: the rest of the art would stay registered for later tests.
    const std::filesystem::path art = platform::SpriteSheetFolder::DefaultFolder();
    for (const char* sheet : {"SwordMasterMovie", "SwordMasterFxFront", "SwordMasterFxBack",
                              "SwordMasterSlash", PlayerLWFSprite::kPartsCollection}) {
      for (const char* extension : {".png", ".json"}) {
        const std::string file = sheet + std::string(extension);
        std::filesystem::create_symlink(art / file, sheets.path() / file);
      }
    }
    // And the slash looks these cases wear, taken away again after them.
    for (const char* look : kSlashLooks) {
      const std::string file = std::string("PlayerPNGs.Slash.") + look + ".png";
      std::filesystem::create_symlink(art / file, sheets.path() / file);
    }
    const platform::SpriteSheetFolder::Counts registered =
        platform::SpriteSheetFolder::RegisterAll(sheets.path());
    ASSERT_EQ(registered.collections, 5);
    ASSERT_EQ(registered.textures, static_cast<int>(std::size(kSlashLooks)));
    ASSERT_TRUE(LoadRealScenes());
    swordMaster = PlayerController::instance();
    model = EquipmentModel::instance();
    controller = EquipmentController::instance();
    ASSERT_TRUE(swordMaster && model && controller);
    body = swordMaster->playerSprite;
    ASSERT_NE(body, nullptr);
    engine.Step();
  }
  EquipmentInfo* Grant(const char* id, long long slot) {
    Json dict = {{"equipment_id", id}, {"slot", slot}, {"level", 30}};
    model->AddRewardedItem(model->ParseEquipmentInfo(dict, true), "Test");
    return model->GetBackpackInfoFromUniqueID(slot);
  }
  std::string Drawn(EquipmentCategory slot) const {
    const platform::Sprite* part = body->PartSprite(slot);
    return part ? part->spriteName() : "(no part)";
  }

  void TearDown() override {
    for (const char* look : kSlashLooks) {
      platform::NamedTextures::Register(std::string("PlayerPNGs.Slash.") + look, nullptr);
    }
    StartupTest::TearDown();
  }
  static constexpr const char* kSlashLooks[] = {"SlashDefault", "Slash_Fire", "Slash_Water"};
  // The pixels the slash draws with, and those of a look's own picture.
  static std::vector<uint8_t> SheetPixels(const RecyclableLWFWrapper& swipe) {
    const platform::SpriteFrame* image = swipe.sprite->animation()->movie.CurrentImage();
    if (image == nullptr || image->texture == nullptr || !image->texture->EnsurePixels()) return {};
    return image->texture->rgba;
  }
  static std::vector<uint8_t> PicturePixels(const char* look) {
    auto picture = platform::NamedTextures::Find(std::string("PlayerPNGs.Slash.") + look);
    if (!picture) return {};
    platform::Texture copy = *picture;
    return copy.EnsurePixels() ? copy.rgba : std::vector<uint8_t>{};
  }

  testing_support::TempDir sheets;
  PlayerController* swordMaster = nullptr;
  EquipmentModel* model = nullptr;
  EquipmentController* controller = nullptr;
  PlayerLWFSprite* body = nullptr;
};

TEST_F(SwordMasterLooksTest, WornItemsAndChosenLooksPickThePicturesOfHisParts) {
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* weapon;
    const char* hat;
    const char* suit;
  };
  long long slot = 700;
  auto wear = [&](const char* id) {
    return [&, id] {
      EquipmentInfo* item = Grant(id, ++slot);
      ASSERT_NE(item, nullptr) << id;
      controller->EquipEquipment(item);
    };
  };
  const Case cases[] = {
      {"nothing worn", [] {}, "WeaponDefault", "HatDefault", "SuitDefault"},
      {"a weapon", wear("Weapon_Bat"), "Weapon_Bat", "HatDefault", "SuitDefault"},
      {"a hat", wear("Hat_Cap"), "Weapon_Bat", "Hat_Cap", "SuitDefault"},
      {"a suit", wear("Suit_ArmorRed"), "Weapon_Bat", "Hat_Cap", "Suit_ArmorRed"},
      {"another weapon", wear("Weapon_Basic"), "Weapon_Basic", "Hat_Cap", "Suit_ArmorRed"},
      {"an aura, which is no part", wear("Aura_Fire"), "Weapon_Basic", "Hat_Cap", "Suit_ArmorRed"},
      {"a look chosen over the worn hat",
       [&] {
         model->SyncEquipmentLook(Json::parse(
             R"({"equipment_looks":{"Hat":{"id":"Hat_Alien","activated":true}}})"));
       },
       "Weapon_Basic", "Hat_Alien", "Suit_ArmorRed"},
      {"the chosen look switched off",
       [&] {
         model->SyncEquipmentLook(Json::parse(
             R"({"equipment_looks":{"Hat":{"id":"Hat_Alien","activated":false}}})"));
       },
       "Weapon_Basic", "Hat_Cap", "Suit_ArmorRed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(Drawn(EquipmentCategory::Weapon), c.weapon);
    EXPECT_EQ(Drawn(EquipmentCategory::Hat), c.hat);
    EXPECT_EQ(Drawn(EquipmentCategory::Suit), c.suit);
  }
  // A worn slash is no part either: its picture is painted over the slashes' sheet, so the
  // crits' slashes draw it from then on, in their own colours rather than tinted.
  PlayerAnimationStateHandler* states = swordMaster->stateHandler;
  ASSERT_NE(states, nullptr);
  states->DoState("critical_attack", true);
  ASSERT_NE(states->lastSwipe(), nullptr);
  const RecyclableLWFWrapper& swipe = *states->lastSwipe();
  const std::vector<uint8_t> plain = SheetPixels(swipe);
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(plain, PicturePixels("SlashDefault"));
  wear("Slash_Fire")();
  states->DoState("critical_attack", true);
  ASSERT_NE(states->lastSwipe(), nullptr);
  EXPECT_TRUE(states->lastSwipe()->sprite->color == platform::Color::White());
  const std::vector<uint8_t> fire = SheetPixels(*states->lastSwipe());
  EXPECT_NE(fire, plain);
  EXPECT_EQ(fire, PicturePixels("Slash_Fire"));
  // Another figure in another look paints its own; his next slash shows his again.
  RecyclableLWFWrapper* other = states->swipesQueue->GetRecycled();
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(SlashLook::Apply(*other, EquipmentID::Slash_Water));
  other->Recycle();
  EXPECT_EQ(SheetPixels(*states->lastSwipe()), PicturePixels("Slash_Water"));
  states->DoState("critical_attack", true);
  EXPECT_EQ(SheetPixels(*states->lastSwipe()), PicturePixels("Slash_Fire"));
  // The slot's default puts the plain slash back.
  swordMaster->SetDefault(EquipmentCategory::Slash);
  states->DoState("critical_attack", true);
  EXPECT_EQ(SheetPixels(*states->lastSwipe()), plain);
}

TEST_F(SwordMasterLooksTest, HisPartsStandOnTheMoviesFrameAsHeSwings) {
  ASSERT_TRUE(body->isLoaded());
  const auto& flags = LWFPartFlags::Load(kPartFlags);
  ASSERT_EQ(flags.count("Weapon"), 1u);
  platform::Sprite* weapon = body->PartSprite(EquipmentCategory::Weapon);
  platform::Sprite* suit = body->PartSprite(EquipmentCategory::Suit);
  ASSERT_TRUE(weapon && suit);
  EXPECT_TRUE(weapon->enabled()) << "drawn with the movie";
  EXPECT_GT(suit->transform()->position().z, body->transform()->position().z) << "behind him";
  EXPECT_LT(weapon->transform()->position().z, body->transform()->position().z) << "in front";

  swordMaster->PlayerTapHandler(swordMaster->transform()->position());
  float lowest = 1e9f, highest = -1e9f;
  for (int frame = 0; frame < 12; ++frame) {
    engine.Step();
    const auto& at = flags.at("Weapon").at(static_cast<size_t>(body->currentFrame()));
    ASSERT_TRUE(at.known) << body->currentFrame();
    const platform::Vector3 local = weapon->transform()->localPosition();
    EXPECT_FLOAT_EQ(local.x, at.x);
    EXPECT_FLOAT_EQ(local.y, at.y);
    EXPECT_FLOAT_EQ(weapon->transform()->localEulerAngles().z, at.degrees);
    lowest = std::min(lowest, at.degrees);
    highest = std::max(highest, at.degrees);
  }
  EXPECT_GT(highest - lowest, 30.0f) << "the blade turns through the swing";
}

TEST_F(SwordMasterLooksTest, AWornAuraStandsAtHisFeetLoopsItsFramesAndFoldsForThePrestige) {
  EquipmentInfo* aura = Grant("Aura_Fire", 801);
  ASSERT_NE(aura, nullptr);
  controller->EquipEquipment(aura);
  platform::GameObject* placed = swordMaster->currentAura.Get();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->name(), "Aura_Fire");
  const platform::Vector3 at = placed->transform()->position();
  const platform::Vector3 feet = body->transform()->position();
  EXPECT_FLOAT_EQ(at.x, feet.x);
  EXPECT_FLOAT_EQ(at.y, feet.y);
  auto* picture = placed->GetComponent<platform::Sprite>();
  ASSERT_NE(picture, nullptr);
  EXPECT_LT(picture->sortingOrder, body->animation()->sortingOrder) << "behind him";

  // Its frames loop on the frame animator.
  auto* frames = placed->GetComponent<platform::SpriteAnimator>();
  ASSERT_NE(frames, nullptr);
  EXPECT_TRUE(frames->IsPlaying());
  const std::string first = picture->spriteName();
  engine.RunFor(0.2, 1.0 / 30);
  EXPECT_NE(picture->spriteName(), first);

  // The skills dressed it: the prestige folds it away and brings it back.
  auto* fader = placed->GetComponent<AuraFader>();
  ASSERT_NE(fader, nullptr);
  const float size = placed->transform()->localScale().x;
  GameEvents::PrePrestige().Invoke();
  engine.RunFor(AuraFader::kFoldSeconds + 0.1, 1.0 / 30);
  EXPECT_FLOAT_EQ(placed->transform()->localScale().x, 0.0f);
  GameEvents::Prestige().Invoke();
  engine.RunFor(AuraFader::kFoldSeconds + 0.1, 1.0 / 30);
  EXPECT_FLOAT_EQ(placed->transform()->localScale().x, size);

  // Some auras bring moving parts of their own: the rock star's music bars jump to a beat.
  controller->EquipEquipment(Grant("Aura_Rockstar", 803));
  ASSERT_NE(swordMaster->currentAura.Get(), nullptr);
  auto* music = swordMaster->currentAura.Get()->GetComponent<Aura_MusicControllerScript>();
  ASSERT_NE(music, nullptr);
  engine.Step();
  ASSERT_EQ(music->musicBars.size(), 5u);
  EXPECT_GT(music->musicBars[0].Get()->frame, 0);
  placed = swordMaster->currentAura.Get();

  // The fire knight's wings are its own; the old aura goes.
  const platform::Handle<platform::GameObject> old(placed);
  controller->EquipEquipment(Grant("Aura_FireKnight", 802));
  ASSERT_NE(swordMaster->currentAura.Get(), nullptr);
  auto* knight = swordMaster->currentAura.Get()->GetComponent<AuraFireKnight>();
  ASSERT_NE(knight, nullptr);
  EXPECT_EQ(knight->particleWings.size(), 2u);
  engine.Step();
  EXPECT_EQ(old.Get(), nullptr);
}

// Some auras keep parts of their own moving: the stage lights' beams cycle their colours, the
// dizzy sparks chase round their triangle, the embers bob; and the twilight aura shows its fade
// while the prestige runs and its glow again after it.
TEST_F(SwordMasterLooksTest, SomeAurasKeepTheirOwnPartsMoving) {
  struct Case {
    const char* look;
    const char* part;  // a child, by path below the aura
    bool colour;       // its colour moves, else its place
  } cases[] = {
      {"Aura_StageLights", "BeamLeft", true},
      {"Aura_Dizzy", "DizzyRing/Spark0", false},
      {"Aura_Embers", "Ember0/Bob", false},
  };
  long long slot = 811;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    controller->EquipEquipment(Grant(c.look, slot++));
    platform::GameObject* aura = swordMaster->currentAura.Get();
    ASSERT_NE(aura, nullptr);
    platform::Transform* part = aura->transform()->Find(c.part);
    ASSERT_NE(part, nullptr);
    engine.Step();
    const platform::Color colour = c.colour ? part->gameObject()->GetComponent<platform::Sprite>()->GetColor()
                                            : platform::Color{};
    const platform::Vector3 at = part->localPosition();
    engine.RunFor(0.5, 1.0 / 30);
    if (c.colour) {
      const platform::Color now = part->gameObject()->GetComponent<platform::Sprite>()->GetColor();
      EXPECT_TRUE(now.r != colour.r || now.g != colour.g || now.b != colour.b);
    } else {
      const platform::Vector3 now = part->localPosition();
      EXPECT_TRUE(now.x != at.x || now.y != at.y);
    }
  }
  controller->EquipEquipment(Grant("Aura_Twilight", slot));
  platform::GameObject* aura = swordMaster->currentAura.Get();
  ASSERT_NE(aura, nullptr);
  auto* twilight = aura->GetComponent<AuraTwilightScript>();
  ASSERT_NE(twilight, nullptr);
  engine.Step();
  ASSERT_TRUE(twilight->onGoing.Get() && twilight->fadeOut.Get());
  EXPECT_TRUE(twilight->onGoing.Get()->activeSelf());
  EXPECT_FALSE(twilight->fadeOut.Get()->activeSelf());
  GameEvents::PrePrestige().Invoke();
  EXPECT_FALSE(twilight->onGoing.Get()->activeSelf());
  EXPECT_TRUE(twilight->fadeOut.Get()->activeSelf());
  GameEvents::Prestige().Invoke();
  EXPECT_TRUE(twilight->onGoing.Get()->activeSelf());
  EXPECT_FALSE(twilight->fadeOut.Get()->activeSelf());
}

TEST_F(SwordMasterLooksTest, TheLookSelectorPreviewsThePickedLooksOnHisFigureAlone) {
  controller->EquipEquipment(Grant("Hat_Cap", 820));
  Grant("Hat_Alien", 821);  // owned, so it is a look to pick
  EquipmentLookSelectorPanel* panel =
      PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Hat);
  ASSERT_NE(panel, nullptr);
  PlayerLWFSprite* preview = panel->playerSprite.Get();
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview, body);
  auto hat = [](const PlayerLWFSprite* figure) {
    return figure->PartSprite(EquipmentCategory::Hat)->spriteName();
  };
  EXPECT_EQ(hat(preview), "Hat_Cap") << "the worn hat first";
  panel->EnableTransmorphSelected();
  panel->EquipmentLookSelected(EquipmentID::Hat_Alien);
  EXPECT_EQ(hat(preview), "Hat_Alien");
  EXPECT_EQ(hat(body), "Hat_Cap") << "the battle waits for the server's answer";
  panel->DisableTransmorphSelected();
  EXPECT_EQ(hat(preview), "Hat_Cap");

  // He swings on the preview through his state handler: at once for the slash shown, then
  // now and then with the next attack of the six; a swing asked for during a swing follows it.
  DungeonPlayerAnimationStateHandler* states = panel->playerStateHandler.Get();
  ASSERT_NE(states, nullptr);
  engine.Step();
  ASSERT_TRUE(preview->isLoaded());
  using States = DungeonPlayerAnimationStateHandler::States;
  EXPECT_EQ(states->CurrentState().value_or(""), States::Attacking);
  EXPECT_EQ(preview->currentAnimation(), PlayerAnimations::Attack01);
  engine.RunFor(2);
  EXPECT_FALSE(states->CurrentState().has_value()) << "the swing over, he idles";
  EXPECT_EQ(preview->currentAnimation(), PlayerAnimations::Idle);
  engine.RunFor(EquipmentLookSelectorPanel::kFirstAttack - 2 + 0.1);
  EXPECT_EQ(states->CurrentState().value_or(""), States::Attacking);
  EXPECT_EQ(preview->currentAnimation(), PlayerAnimations::Attack02);
  const int clips = states->clipsPlayed();
  panel->PerformAttackAnimation();
  engine.Step();
  EXPECT_EQ(states->clipsPlayed(), clips) << "the running swing is not cut";
  EXPECT_EQ(preview->currentAnimation(), PlayerAnimations::Attack02);
  PlayerAnimations next = states->lastClip();
  for (int i = 0; i < 120 && next == PlayerAnimations::Attack02; ++i) {
    engine.Step();
    next = states->lastClip();
  }
  EXPECT_EQ(next, PlayerAnimations::Attack03) << "the asked one follows it";
  engine.RunFor(1);

  // A slash look picked paints the swing's slash, drawn with the panel.
  panel->SelectCategory(EquipmentCategory::Slash);
  panel->SetEquipment(EquipmentCategory::Slash, EquipmentID::Slash_Fire);
  EXPECT_EQ(states->slashLook, EquipmentID::Slash_Fire);
  engine.RunFor(0.1);
  LWFQueue* swipes = states->swipesQueue.Get();
  ASSERT_NE(swipes, nullptr);
  bool painted = false;
  for (RecyclableLWFWrapper* swipe :
       swipes->gameObject()->parent()->GetComponentsInChildren<RecyclableLWFWrapper>()) {
    if (!swipe->sprite || !swipe->sprite->isPlaying()) continue;
    painted = SheetPixels(*swipe) == PicturePixels("Slash_Fire");
    EXPECT_EQ(swipe->gameObject()->layer(), preview->gameObject()->layer());
    EXPECT_GT(swipe->sprite->animation()->sortingOrder, preview->animation()->sortingOrder)
        << "drawn over the screen, in front of him";
  }
  EXPECT_TRUE(painted) << "a slash plays in the look's picture";
}

// Two looks drawn for a person to look at, from one moment of the scene: only his parts differ.
class SwordMasterLooksPicturesTest : public startup_test::PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    if (!Started()) return;
    engine.Step(30, 1.0 / 60);
  }
  platform::Texture Picture(platform::SdlRenderer& renderer, const std::string& name) {
    return Draw(renderer, "looks-" + name);
  }
};

TEST_F(SwordMasterLooksPicturesTest, TwoLooksDrawHimDifferently) {
  PlayerController* swordMaster = PlayerController::instance();
  EquipmentModel* model = EquipmentModel::instance();
  EquipmentController* controller = EquipmentController::instance();
  ASSERT_TRUE(swordMaster && model && controller && swordMaster->playerSprite);
  long long slot = 900;
  auto wear = [&](const char* id) {
    Json dict = {{"equipment_id", id}, {"slot", ++slot}, {"level", 30}};
    model->AddRewardedItem(model->ParseEquipmentInfo(dict, true), "Test");
    controller->EquipEquipment(model->GetBackpackInfoFromUniqueID(slot));
  };
  for (const char* id : {"Weapon_Bat", "Hat_Cap", "Suit_ArmorRed"}) wear(id);
  engine.Step(10, 1.0 / 60);
  platform::SdlRenderer renderer("looks", 540, 960);
  ASSERT_TRUE(renderer.IsOpen());
  const platform::Texture first = Picture(renderer, "first");
  // No step between: the scene stands still, only what he wears changes.
  for (const char* id : {"Weapon_Basic", "Hat_Alien", "Suit_ArmorIce"}) wear(id);
  const platform::Texture second = Picture(renderer, "second");
  ASSERT_EQ(first.rgba.size(), second.rgba.size());
  // Where the pictures differ lies on him: the left half of the battlefield.
  int changed = 0, right = 0;
  for (int y = 0; y < first.height; ++y) {
    for (int x = 0; x < first.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * first.width + x) * 4;
      if (!std::equal(&first.rgba[i], &first.rgba[i] + 4, &second.rgba[i])) {
        ++changed;
        if (x > first.width * 3 / 5) ++right;
      }
    }
  }
  EXPECT_GT(changed, 500) << "the new look shows";
  EXPECT_EQ(right, 0) << "nothing but him changed";

  // The look selector with his preview, for a person to look at.
  ASSERT_NE(PanelFactory::CreateEquipmentLookPanel(EquipmentCategory::Hat), nullptr);
  engine.Step(30, 1.0 / 60);
  Picture(renderer, "selector");
}

}  // namespace
