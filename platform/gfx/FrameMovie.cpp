/*
 * Reads a text timeline into one image pointer per frame and steps through it by elapsed time.
 * Load collects everything in locals and hands it to the members only once the whole description
 * has read well. After that the Goto calls and Advance move the current frame, which CurrentImage
 * looks up.
 */
#include "platform/gfx/FrameMovie.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/SpriteCollection.h"

namespace platform {

namespace {

// A timeline longer than this is a broken file, not a movie.
constexpr int kMaxFrames = 100000;

// The whole text must be one number: an empty column, "3x" or " 3" fails.
bool ReadInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at commas into at most `max` columns; false when there are more.
bool SplitColumns(std::string_view line, std::string_view* columns, size_t max, size_t& count) {
  count = 0;
  size_t start = 0;
  while (true) {
    // Reached with text still to split, so a fifth column fails when the limit is four. A trailing
    // comma counts as one more, empty column.
    if (count == max) return false;
    size_t comma = line.find(',', start);
    columns[count++] =
        line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

}  // namespace

bool FrameMovie::Load(std::string_view description, std::string* error) {
  // Emptying first means that each failure return below leaves no movie, even if one was loaded
  // before.
  Unload();
  std::string name;
  std::shared_ptr<const SpriteAtlas> sheet;
  std::vector<const SpriteFrame*> images;
  int lineNumber = 0;
  size_t start = 0;
  while (start < description.size()) {
    // Breaking at either character makes a CRLF yield an extra empty line, which is skipped below.
    size_t end = description.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = description.size();
    std::string_view line = description.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.empty()) continue;
    std::string_view columns[4];
    size_t count = 0;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (!SplitColumns(line, columns, 4, count)) return Fail(error, where + "too many columns");
    if (columns[0] == "SHEET" && count == 2) {
      if (sheet) return Fail(error, where + "a second sheet");
      SpriteCollection* collection = SpriteCollection::Find(columns[1]);
      if (collection == nullptr || collection->isOpen() || !collection->atlas() ||
          collection->Count() == 0) {
        return Fail(error, where + "no sheet named " + std::string(columns[1]));
      }
      name = std::string(columns[1]);
      sheet = collection->atlas();
      continue;
    }
    int first = 0, frames = 0;
    if (columns[0] != "FRAMES" || count != 4 || !ReadInt(columns[1], first) ||
        !ReadInt(columns[2], frames)) {
      return Fail(error, where + "expected SHEET,name or FRAMES,first,count,image");
    }
    if (!sheet) return Fail(error, where + "frames before the sheet");
    // With three frames held, the next line must start at 4. The limit is subtracted from rather
    // than added to, so a huge count cannot overflow the sum.
    if (first != static_cast<int>(images.size()) + 1 || frames < 1 ||
        frames > kMaxFrames - static_cast<int>(images.size())) {
      return Fail(error, where + "frames must follow from " + std::to_string(images.size() + 1));
    }
    const SpriteFrame* image = sheet->Find(columns[3]);
    if (image == nullptr) {
      return Fail(error, where + "the sheet " + name + " has no image " + std::string(columns[3]));
    }
    // A held image is the same pointer repeated, so the vector's index is the frame number less
    // one.
    images.insert(images.end(), static_cast<size_t>(frames), image);
  }
  if (images.empty()) return Fail(error, "no frames");
  sheetName_ = std::move(name);
  sheet_ = std::move(sheet);
  images_ = std::move(images);
  current_ = 1;
  frameTime_ = 0;
  playing_ = true;
  return true;
}

void FrameMovie::Unload() {
  images_.clear();
  sheet_.reset();
  sheetName_.clear();
  current_ = 1;
  frameTime_ = 0;
  playing_ = false;
}

void FrameMovie::Goto(int frame) {
  if (!IsLoaded()) return;
  current_ = std::clamp(frame, 1, FrameCount());
  frameTime_ = 0;
}

void FrameMovie::GotoAndPlay(int frame) {
  if (!IsLoaded()) return;
  Goto(frame);
  playing_ = true;
}

void FrameMovie::GotoAndStop(int frame) {
  if (!IsLoaded()) return;
  Goto(frame);
  playing_ = false;
}

int FrameMovie::Advance(float seconds) {
  // Written as a negation so that NaN is refused along with zero and negative times.
  if (!IsPlaying() || !(seconds > 0)) return 0;
  constexpr float frameDuration = 1.0f / kFrameRate;
  frameTime_ += seconds;
  // A hair of slack so that a step of exactly n frame durations lands n frames on.
  int frames = static_cast<int>(
      std::min(std::floor(frameTime_ / frameDuration + 1e-3f), static_cast<float>(kMaxFrames)));
  // The time already added stays in frameTime_, so short steps build up to a frame.
  if (frames <= 0) return 0;
  // The slack can grant a frame slightly early, which would leave a tiny negative rest.
  frameTime_ = std::max(0.0f, frameTime_ - static_cast<float>(frames) * frameDuration);
  const int before = current_;
  // At frame 4 of 6, a step of ten frames stops at 6 and returns 2.
  current_ = std::min(current_ + frames, FrameCount());
  return current_ - before;
}

const SpriteFrame* FrameMovie::CurrentImage() const {
  return IsLoaded() ? images_[static_cast<size_t>(current_ - 1)] : nullptr;
}

}  // namespace platform
