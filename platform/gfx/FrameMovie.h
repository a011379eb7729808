#pragma once
// A movie drawn from a frame sheet: a timeline of numbered frames (from 1), each showing one
// image of a registered sprite sheet. Its description is a small text file:
//
//   SHEET,<sheet name>
//   FRAMES,<first frame>,<count>,<image>
//
// FRAMES lines follow each other from frame 1 without a gap, so an image can hold for several
// frames and several clips can share images. The timeline goes to a frame, plays, stops and
// advances by whole frames of kFrameRate; nothing here decodes pixels, so a run without a window
// only steps.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Color.h"

namespace platform {

class SpriteAtlas;
struct SpriteFrame;

class FrameMovie {
 public:
  static constexpr float kFrameRate = 30.0f;

  // False, with the reason in `error` when given, for a description that does not read, a sheet
  // that is not registered or has no images, an image the sheet lacks, or frames out of order;
  // the movie is then empty.
  bool Load(std::string_view description, std::string* error = nullptr);
  void Unload();

  bool IsLoaded() const { return !images_.empty(); }
  int FrameCount() const { return static_cast<int>(images_.size()); }
  const std::string& SheetName() const { return sheetName_; }
  // 1 when nothing is loaded.
  int CurrentFrame() const { return current_; }
  bool IsPlaying() const { return playing_ && IsLoaded(); }

  // Frames outside the timeline are clamped into it; both do nothing when nothing is loaded.
  void GotoAndPlay(int frame);
  void GotoAndStop(int frame);
  void Play() { playing_ = IsLoaded(); }
  void Stop() { playing_ = false; }
  // Moves on by the whole frames the seconds make, carrying the rest to the next call, while
  // playing; it holds on the last frame. Returns the frames moved.
  int Advance(float seconds);

  // The image of the current frame; null when nothing is loaded.
  const SpriteFrame* CurrentImage() const;
  // The multiply colour of the whole movie, on top of its drawable's own.
  Color multiply = Color::White();

 private:
  void Goto(int frame);

  std::string sheetName_;
  std::shared_ptr<const SpriteAtlas> sheet_;  // keeps the images alive
  std::vector<const SpriteFrame*> images_;    // one per timeline frame
  int current_ = 1;
  float frameTime_ = 0;  // seconds into the current frame
  bool playing_ = false;
};

}  // namespace platform
