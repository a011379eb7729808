// The art folder loader on platform/gfx/testdata/art: one good sheet (Icons), two pictures
// without layout (Backdrop, and Truncated, whose header reads but whose data stops short), and
// files that must be skipped: a layout that is not JSON, a picture that is not a PNG, a layout
// without a picture and a layout whose frame lies outside its picture.
#include "platform/gfx/SpriteSheetFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/gfx/NamedTextures.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/BuildPaths.h"
#include "platform/sdl/SdlLibrary.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

namespace platform {
namespace {

const std::filesystem::path kFixture = BuildPaths::SourceDir() + "/platform/gfx/testdata/art";

TEST(SpriteSheetFolderTest, RegistersSheetsAndPicturesAndSkipsWhatDoesNotRead) {
  testing_support::LogCapture log;
  SpriteSheetFolder::Counts counts = SpriteSheetFolder::RegisterAll(kFixture);
  EXPECT_EQ(counts.collections, 1);
  EXPECT_EQ(counts.textures, 2);
  EXPECT_EQ(counts.skipped, 4);

  SpriteCollection* icons = SpriteCollection::Get("Icons");
  ASSERT_FALSE(icons->isOpen());
  ASSERT_EQ(icons->Count(), 2);
  EXPECT_EQ(icons->FrameName(0), "red");
  EXPECT_EQ(icons->GetSpriteIdByName("green"), -1);  // closed: no stand-in frames
  const SpriteFrame* red = icons->Frame(icons->GetSpriteIdByName("red"));
  const SpriteFrame* blue = icons->Frame(icons->GetSpriteIdByName("blue"));
  ASSERT_TRUE(red && blue);
  EXPECT_EQ(red->border, (SliceBorder{1, 1, 1, 1}));
  EXPECT_EQ(blue->x, 4);
  EXPECT_TRUE(blue->hasPivot);
  ASSERT_NE(red->texture, nullptr);
  EXPECT_EQ(red->texture->width, 8);
  EXPECT_EQ(red->texture->height, 4);
  // Registering reads sizes only; the pixels wait for their first use.
  EXPECT_TRUE(red->texture->rgba.empty());

  auto backdrop = NamedTextures::Find("Backdrop");
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->width, 2);
  EXPECT_EQ(backdrop->height, 3);
  EXPECT_EQ(NamedTextures::Find("Icons"), nullptr);  // a sheet is not also a picture

  struct Skipped {
    const char* name;
    const char* logged;
  };
  const Skipped skipped[] = {
      {"BrokenLayout", "BrokenLayout.json does not fit"},
      {"BrokenPicture", "BrokenPicture.png is not a PNG"},
      {"Orphan", "Orphan.json has no Orphan.png"},
      {"Outside", "\"far\" lies outside the texture"},
  };
  for (const Skipped& s : skipped) {
    SCOPED_TRACE(s.name);
    EXPECT_TRUE(SpriteCollection::Get(s.name)->isOpen());
    EXPECT_EQ(NamedTextures::Find(s.name), nullptr);
    EXPECT_TRUE(log.Contains(s.logged));
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST(SpriteSheetFolderTest, PixelsAreReadOnceOnFirstUse) {
  if (sdl::LoadImage() == nullptr) GTEST_SKIP() << "no image library here";
  testing_support::LogCapture log;
  SpriteSheetFolder::RegisterAll(kFixture);
  SpriteCollection* icons = SpriteCollection::Get("Icons");
  const Texture* sheet = icons->Frame(0)->texture;
  ASSERT_TRUE(sheet->EnsurePixels());
  ASSERT_EQ(sheet->rgba.size(), 8u * 4u * 4u);
  EXPECT_EQ(sheet->rgba[0], 255);           // red at the left
  EXPECT_EQ(sheet->rgba[4 * 4 + 2], 255);   // blue from texel 4
  EXPECT_TRUE(sheet->EnsurePixels());

  // A picture whose data stops short registers by its header, then fails once, logged, and
  // stays empty rather than being read again every frame.
  auto truncated = NamedTextures::Find("Truncated");
  ASSERT_NE(truncated, nullptr);
  EXPECT_EQ(truncated->width, 16);
  log.Clear();
  EXPECT_FALSE(truncated->EnsurePixels());
  EXPECT_TRUE(log.Contains("Could not read the pixels"));
  EXPECT_FALSE(truncated->EnsurePixels());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(SpriteSheetFolderTest, AMissingFolderIsLoggedAndRegistersNothing) {
  testing_support::LogCapture log;
  SpriteSheetFolder::Counts counts = SpriteSheetFolder::RegisterAll(kFixture / "absent");
  EXPECT_EQ(counts.collections + counts.textures + counts.skipped, 0);
  EXPECT_TRUE(log.Contains("No art folder"));
}

TEST(SpriteSheetFolderTest, ASpriteShowsAPictureByName) {
  testing_support::HeadlessEngine engine;
  testing_support::LogCapture log;
  SpriteSheetFolder::RegisterAll(kFixture);
  Sprite* sprite = GameObject::Create("Backdrop")->AddComponent<Sprite>();
  ASSERT_TRUE(sprite->SetSprite(SpriteCollection::Get("Icons"), "blue"));
  int changes = 0;
  Connection counted = sprite->spriteChanged.Connect([&] { ++changes; });

  EXPECT_FALSE(sprite->SetTexture("NoSuchPicture"));
  EXPECT_EQ(sprite->texture, nullptr);
  EXPECT_EQ(sprite->spriteName(), "blue");

  ASSERT_TRUE(sprite->SetTexture("Backdrop"));
  EXPECT_EQ(sprite->texture, NamedTextures::Find("Backdrop"));
  EXPECT_EQ(sprite->frame(), nullptr);  // the picture, not the sheet frame, is drawn
  EXPECT_FLOAT_EQ(sprite->LocalSize().x, 2 / Sprite::kPixelsPerUnit);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace platform
