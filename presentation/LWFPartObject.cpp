/*
 * Keeps a part sprite in place on a playing movie. A text table gives the part's position and
 * angle for numbered frames; `Parse` reads it and `Load` keeps one parsed table per path. An
 * object finds its own track once, and `Follow` then copies the movie's colour and the current
 * frame's placement onto it.
 */
#include "presentation/LWFPartObject.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Resources.h"
#include "presentation/LWFSprite.h"

namespace {

constexpr char kLog[] = "LWFPartObject";
// A frame past this is a broken line, not a movie.
constexpr int kMaxFrame = 100000;

bool ReadFloat(std::string_view text, float& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The number must fill the whole column: "12a", an empty column or a value out of range fails.
  return ec == std::errc() && ptr == end;
}

bool ReadInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool IsPartName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    // The cast matters, as `isalnum` is undefined for negative values, which a plain `char` can
    // hold.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

}  // namespace

std::map<std::string, LWFPartFlags::Track, std::less<>> LWFPartFlags::Parse(
    std::string_view text, std::string_view where) {
  std::map<std::string, Track, std::less<>> table;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.empty()) continue;
    std::string_view columns[5];
    size_t count = 0;
    size_t from = 0;
    bool tooMany = false;
    while (true) {
      // Reached when a comma followed the fifth column, so even a trailing comma makes the line
      // invalid.
      if (count == 5) {
        tooMany = true;
        break;
      }
      size_t comma = line.find(',', from);
      columns[count++] =
          line.substr(from, comma == std::string_view::npos ? line.npos : comma - from);
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    int frame = 0;
    float x = 0, y = 0, radians = 0;
    if (tooMany || count != 5 || !IsPartName(columns[0]) || !ReadInt(columns[1], frame) ||
        frame < 1 || frame > kMaxFrame || !ReadFloat(columns[2], x) || !ReadFloat(columns[3], y) ||
        !ReadFloat(columns[4], radians)) {
      platform::LogWarning(kLog, "skipped part flags line " + std::to_string(lineNumber) + " of " +
                                     std::string(where) + ": expected part,frame,x,y,radians");
      continue;
    }
    Track& track = table[std::string(columns[0])];
    // "arm,3,1.5,-2,0.5" grows the track to 4 slots and fills slot 3 with 1.5, -2 and about 28.65
    // degrees. A later line for the same part and frame replaces the earlier one.
    if (track.size() <= static_cast<size_t>(frame)) track.resize(static_cast<size_t>(frame) + 1);
    track[static_cast<size_t>(frame)] = {x, y, radians * 57.29578f, true};
  }
  return table;
}

const std::map<std::string, LWFPartFlags::Track, std::less<>>& LWFPartFlags::Load(
    std::string_view path) {
  // Never freed, and a map's entries stay put as others are added, so objects may hold pointers
  // into these tables.
  static auto* loaded =
      new std::map<std::string, std::map<std::string, Track, std::less<>>, std::less<>>();
  auto found = loaded->find(path);
  if (found != loaded->end()) return found->second;
  // The entry is made before the read, so a failed path stays as an empty table and is not read or
  // reported again.
  auto& table = (*loaded)[std::string(path)];
  if (std::optional<std::string> text = platform::Resources::LoadText(path)) {
    table = Parse(*text, path);
  } else {
    platform::LogError(kLog, "Failed to load part flags: " + std::string(path));
  }
  return table;
}

void LWFPartObject::Awake() {
  FindTrack();
}

void LWFPartObject::FindTrack() {
  // The lookup counts as done only once both the path and the part are set, which lets `Follow`
  // try again if `Awake` came too early. After that, changing either has no effect.
  if (looked_ || partFlagsPath.empty() || part.empty()) return;
  looked_ = true;
  const auto& table = LWFPartFlags::Load(partFlagsPath);
  auto found = table.find(part);
  if (found != table.end()) track_ = &found->second;
}

void LWFPartObject::Follow() {
  FindTrack();
  LWFSprite* source = movie.Get();
  // The sprite is hidden while the movie is gone or not loaded, or when the table has no such
  // part.
  const bool drawn = source != nullptr && source->isLoaded() && track_ != nullptr;
  if (sprite != nullptr && sprite->enabled() != drawn) sprite->SetEnabled(drawn);
  if (!drawn) return;
  // A fade of the movie fades what he wears with it.
  if (sprite != nullptr && !(sprite->GetColor() == source->color)) sprite->SetColor(source->color);
  const auto frame = static_cast<size_t>(source->currentFrame());
  // On a frame without a placement the part stays visible where it last stood.
  if (frame >= track_->size() || !(*track_)[frame].known) return;
  const LWFPartPlacement& at = (*track_)[frame];
  transform()->SetLocalPosition({at.x, at.y, depth});
  transform()->SetLocalEulerAngles({0, 0, at.degrees});
}
