#include "presentation/AtlasPainter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/gfx/NamedTextures.h"
#include "testing/LogCapture.h"

namespace {

// A picture whose every pixel tells where it came from: red = column, green = row from the
// bottom, blue = a mark.
platform::Texture Picture(int w, int h, uint8_t mark) {
  platform::Texture t;
  t.width = w;
  t.height = h;
  t.rgba.resize(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &t.rgba[static_cast<size_t>(((h - 1 - y) * w + x) * 4)];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = mark;
      p[3] = 255;
    }
  }
  return t;
}

const uint8_t* Pixel(const platform::Texture& t, int x, int yFromBottom) {
  return &t.rgba[static_cast<size_t>(((t.height - 1 - yFromBottom) * t.width + x) * 4)];
}

TEST(AtlasPainterTest, ARotatedTenByTwentyPieceFillsATwentyByTenBlock) {
  platform::Texture atlas = Picture(64, 64, 0);
  std::map<std::string, platform::Texture> files = {{"PlayerPNGs/Weapon/Look/blade", Picture(10, 20, 7)}};
  auto load = [&](const std::string& path) -> std::optional<platform::Texture> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  ASSERT_EQ(AtlasPainter::ApplySetToTexture("PlayerPNGs/Weapon/Look", {{"blade", 5, 3, true}},
                                            atlas, load),
            1);
  // The block spans x 5..24 and y 3..12; turned clockwise, the source's left edge is on top.
  for (int y = 3; y < 13; ++y) {
    for (int x = 5; x < 25; ++x) ASSERT_EQ(Pixel(atlas, x, y)[2], 7) << x << "," << y;
  }
  EXPECT_EQ(Pixel(atlas, 25, 3)[2], 0);
  EXPECT_EQ(Pixel(atlas, 5, 13)[2], 0);
  // Result (x, y) comes from source (w - 1 - y, x): result (0, 0) is the source's (9, 0).
  EXPECT_EQ(Pixel(atlas, 5, 3)[0], 9);
  EXPECT_EQ(Pixel(atlas, 5, 3)[1], 0);
  EXPECT_EQ(Pixel(atlas, 5 + 19, 3 + 9)[0], 0);
  EXPECT_EQ(Pixel(atlas, 5 + 19, 3 + 9)[1], 19);
}

TEST(AtlasPainterTest, MissingAndMisfitPiecesAreHandledInOrder) {
  platform::Texture atlas = Picture(16, 16, 0);
  std::map<std::string, platform::Texture> files = {
      {"PlayerPNGs/Hat/Look/a", Picture(2, 2, 1)},
      {"PlayerPNGs/Clear/b", Picture(2, 2, 2)},
      {"PlayerPNGs/Hat/Look/big", Picture(20, 2, 3)},
      {"PlayerPNGs/Hat/Look/d", Picture(2, 2, 4)},
  };
  auto load = [&](const std::string& path) -> std::optional<platform::Texture> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  testing_support::LogCapture logs;
  int painted = AtlasPainter::ApplySetToTexture(
      "PlayerPNGs/Hat/Look",
      {{"a", 0, 0, false}, {"b", 4, 0, false}, {"big", 0, 8, false}, {"c", 8, 8, false},
       {"d", 12, 12, false}},
      atlas, load);
  EXPECT_EQ(painted, 2);                       // a, and b from the clear look
  EXPECT_EQ(Pixel(atlas, 4, 0)[2], 2);         // the replacement
  EXPECT_EQ(Pixel(atlas, 0, 8)[2], 0);         // the misfit painted nothing
  EXPECT_TRUE(logs.Contains("does not fit"));
  EXPECT_TRUE(logs.Contains("No Texture @ PlayerPNGs/Hat/Look/c"));
  EXPECT_EQ(Pixel(atlas, 12, 12)[2], 0) << "painting stops at the missing piece";

  for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{15, 0}, std::pair{0, 15}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_FALSE(AtlasPainter::PaintBlock(atlas, Picture(2, 2, 9), x, y));
  }
  platform::Texture broken = Picture(4, 4, 0);
  broken.rgba.resize(10);  // claims more pixels than it holds
  EXPECT_FALSE(AtlasPainter::PaintBlock(atlas, broken, 0, 0));
  EXPECT_EQ(AtlasPainter::ApplySetToTexture("PlayerPNGs/Hat/Look", {{"../x", 0, 0, false}},
                                            atlas, load),
            0);
}

// A look's built-in picture replaces a whole texture of its size: read on first use into the
// copy alone, and uploaded anew; a picture of another size or none changes nothing.
TEST(AtlasPainterTest, ABuiltInPictureReplacesAWholeTextureOfItsSize) {
  int reads = 0;
  auto stored = std::make_shared<platform::Texture>();
  stored->width = 3;
  stored->height = 2;
  stored->deferredPixels = [&reads] {
    ++reads;
    return Picture(3, 2, 5).rgba;
  };
  platform::NamedTextures::Register("PlayerPNGs.Slash.TestLook", stored);
  EXPECT_FALSE(AtlasPainter::LoadBuiltInPicture("PlayerPNGs/Slash/NoSuchLook").has_value());
  std::optional<platform::Texture> picture =
      AtlasPainter::LoadBuiltInPicture("PlayerPNGs/Slash/TestLook");
  ASSERT_TRUE(picture.has_value());

  platform::Texture sheet = Picture(3, 2, 1);
  const uint64_t before = sheet.id.value();
  ASSERT_TRUE(AtlasPainter::ReplaceTexture(sheet, *picture));
  EXPECT_EQ(sheet.rgba, Picture(3, 2, 5).rgba);
  EXPECT_NE(sheet.id.value(), before) << "uploaded anew";
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(stored->rgba.empty()) << "the registered picture keeps no pixels";
  EXPECT_TRUE(stored->deferredPixels) << "and reads them again for the next one";

  testing_support::LogCapture logs;
  platform::Texture other = Picture(2, 3, 1);
  EXPECT_FALSE(AtlasPainter::ReplaceTexture(other, *picture));
  EXPECT_EQ(other.rgba, Picture(2, 3, 1).rgba);
  EXPECT_TRUE(logs.Contains("a 3x2 picture cannot replace a 2x3 texture"));
  platform::NamedTextures::Register("PlayerPNGs.Slash.TestLook", nullptr);
}

}  // namespace
