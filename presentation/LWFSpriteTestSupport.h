#pragma once
// A movie for sprite tests: a tiny registered frame sheet and a description of any length whose
// frames show its images in turn.
#include <memory>
#include <string>

#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/Texture.h"

namespace testing_support {

inline constexpr const char* kTestMovieSheet = "TestMovieSheet";

// Two 2 x 2 images, "a" and "b", on a 4 x 2 sheet.
inline void RegisterTestMovieSheet() {
  auto texture = std::make_shared<platform::Texture>();
  texture->width = 4;
  texture->height = 2;
  texture->rgba.assign(4 * 2 * 4, 255);
  auto atlas = platform::SpriteAtlas::FromLayout(
      R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 2, "h": 2},
                     {"name": "b", "x": 2, "y": 0, "w": 2, "h": 2, "pivot": [0.5, 0]}]})",
      texture);
  platform::SpriteCollection::Register(kTestMovieSheet, atlas);
}

// Frames 1..frames, odd ones showing "a" and even ones "b".
inline std::string TestMovie(int frames) {
  std::string text = std::string("SHEET,") + kTestMovieSheet + "\n";
  for (int i = 1; i <= frames; ++i) {
    text += "FRAMES," + std::to_string(i) + ",1," + (i % 2 ? "a" : "b") + "\n";
  }
  return text;
}

}  // namespace testing_support
