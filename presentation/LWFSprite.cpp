/*
 * Plays named stretches of one movie timeline as clips, with a queue, loops, callbacks and timed
 * events. Flags text is parsed into process-wide tables keyed by id, which sprites with the same
 * id share; the movie itself belongs to one sprite. Each frame Update hands the elapsed time to
 * UpdateAnimation, which moves the timeline, starts a queued clip if none is current, fires the
 * events that are due and then handles the clip's end. Callbacks may play or stop clips while a
 * step is running, so clipSerial_ changes with the current clip and the step compares it before
 * going on. Tracked positions and rotations are looked up by the movie's current frame.
 */
#include "presentation/LWFSprite.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/ResourceAssetCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {

constexpr std::string_view kLog = "presentation";

// Allocated once and never freed, so pointers into the table stay good until the process ends. Map
// nodes do not move when other ids are added, which lets clipTable() keep a pointer.
std::map<std::string, LWFSprite::ClipTable, std::less<>>& AllAnimations() {
  static auto* table = new std::map<std::string, LWFSprite::ClipTable, std::less<>>();
  return *table;
}
std::map<std::string, LWFSprite::TrackTable, std::less<>>& AllTrackedPositions() {
  static auto* table = new std::map<std::string, LWFSprite::TrackTable, std::less<>>();
  return *table;
}
std::map<std::string, LWFSprite::TrackTable, std::less<>>& AllTrackedRotations() {
  static auto* table = new std::map<std::string, LWFSprite::TrackTable, std::less<>>();
  return *table;
}

// Calls fn for each line of text split at line feeds and carriage returns.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  // Text that ends in a line break, or is empty, still yields one last empty line, so callers have
  // to accept empty input.
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\n\r", start);
    if (end == std::string_view::npos) {
      fn(text.substr(start));
      return;
    }
    fn(text.substr(start, end - start));
    // A CR LF pair ends one line; the empty piece between them would be skipped anyway.
    start = end + 1;
    // Without this step each CR LF would count as two lines and the line numbers in the warnings
    // would run ahead. For "a\r\nb" the break is at 1, start becomes 2, then 3, where "b" begins.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

// Gives at least one piece, even for an empty line, so callers may read the first column
// unchecked. Empty columns are kept: "a,,b" gives three pieces. The pieces are views into the line
// and copy nothing.
void Split(std::string_view line, char separator, std::vector<std::string_view>& out) {
  out.clear();
  size_t start = 0;
  while (true) {
    size_t end = line.find(separator, start);
    if (end == std::string_view::npos) {
      out.push_back(line.substr(start));
      return;
    }
    out.push_back(line.substr(start, end - start));
    start = end + 1;
  }
}

// The whole text has to be a number: "12x", " 12" and "+12" fail. On failure out may already hold
// the leading digits, so it is to be used only after a true result.
bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseFloat(std::string_view text, float& out) {
  // Locale-free: a dot is the decimal mark whatever the process locale.
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t\f\v") == std::string_view::npos;
}

}  // namespace

void LWFSprite::Awake() {
  if (defaultScale) transform()->SetLocalScale({*defaultScale, *defaultScale, *defaultScale});
}

void LWFSprite::OnEnable() {
  Initialize();
}

// Loading is tried once, whether or not it succeeds, while the start clip is played again at every
// enabling. With playOnStart off, Stop also ends a clip left from before and runs its end
// callback.
void LWFSprite::Initialize() {
  if (!initialized_) {
    LoadLWF();
    initialized_ = true;
  }
  if (playOnStart) {
    if (loopedOnStart) {
      PlayLoopedClip();
    } else {
      PlayClipOnce();
    }
  } else {
    Stop();
  }
}

bool LWFSprite::LoadLWF() {
  UnloadLWF();
  ResourceAssetCache& cache = ResourceAssetCache::instance();
  auto load = [&](const LWFAsset& asset, std::string_view message) {
    // An unset path is a valid choice and gives null without an error.
    if (asset.assetPath.empty()) return std::shared_ptr<ResourceAsset>{};
    auto loaded = cache.LoadAndOwn(asset, gameObject());
    if (!loaded && logLoadLWFErrors) {
      platform::LogError(kLog, std::string(message) + asset.assetPath);
    }
    return loaded;
  };
  // The parsed tables outlive the asset, so the flags are given back at once and do not go into
  // loaded_. The same holds for the track flags below.
  if (auto flags = load(animationFlagsAsset, "Failed to load Animation Flags: ")) {
    LoadAnimationInfo(flags->bytes());
    cache.UnloadAsset(animationFlagsAsset);
  } else if (!animationFlagsAsset.assetPath.empty()) {
    cache.UnloadAsset(animationFlagsAsset);
  }
  if (auto track = load(trackFlagsAsset, "Failed to load Track Flags: ")) {
    LoadTrackingInfo(track->bytes());
    cache.UnloadAsset(trackFlagsAsset);
  } else if (!trackFlagsAsset.assetPath.empty()) {
    cache.UnloadAsset(trackFlagsAsset);
  }
  animationData_ = load(animationBytesAsset, "Failed to load Bytes File: ");
  if (animationData_) loaded_.push_back(animationBytesAsset);
  // The texture does not decide the result: a movie without one still counts as loaded.
  if (load(animationTextureAsset, "Failed to load Texture File: ")) {
    loaded_.push_back(animationTextureAsset);
  }
  movieFrames_ = 0;
  if (animationData_) {
    platform::VectorAnimation* player = animation();
    std::string error;
    if (player->movie.Load(animationData_->bytes(), &error)) {
      // This sprite steps the timeline itself, clip by clip.
      player->advanceMovie = false;
      player_ = platform::Handle<platform::VectorAnimation>(player);
      movieFrames_ = player->movie.FrameCount();
      movieLoaded_ = true;
    } else {
      // A movie that does not read is no movie: the sprite stays without one.
      platform::LogError(
          kLog, "Failed to read the movie " + animationBytesAsset.assetPath + ": " + error);
      // Gives back the bytes and the texture recorded above, so a failed load leaves no claim on
      // either.
      UnloadLWF();
    }
  }
  return movieLoaded_;
}

void LWFSprite::UnloadLWF() {
  ResourceAssetCache& cache = ResourceAssetCache::instance();
  for (const LWFAsset& asset : loaded_) cache.UnloadAsset(asset);
  loaded_.clear();
  animationData_.reset();
  // Has to come before player_ and movieLoaded_ are cleared, because movie() finds the timeline
  // through both.
  if (platform::FrameMovie* loaded = movie()) loaded->Unload();
  player_ = {};
  movieLoaded_ = false;
}

// The player is a component of its own, reached through a handle, so its presence and its movie
// are tested at every call and the result is not stored between frames.
platform::FrameMovie* LWFSprite::movie() const {
  if (!movieLoaded_) return nullptr;
  platform::VectorAnimation* player = player_.Get();
  return player != nullptr && player->movie.IsLoaded() ? &player->movie : nullptr;
}

bool LWFSprite::isPlaying() const {
  platform::FrameMovie* loaded = movie();
  return loaded != nullptr && loaded->IsPlaying();
}

// Without a movie this reports frame 1, so the tracked lookups then read the entry of the first
// frame.
int LWFSprite::currentFrame() const {
  platform::FrameMovie* loaded = movie();
  return loaded != nullptr ? loaded->CurrentFrame() : 1;
}

void LWFSprite::Play() {
  if (platform::FrameMovie* loaded = movie()) loaded->Play();
}

void LWFSprite::Pause() {
  if (platform::FrameMovie* loaded = movie()) loaded->Stop();
}

platform::VectorAnimation* LWFSprite::animation() {
  auto* player = GetComponent<platform::VectorAnimation>();
  return player ? player : gameObject()->AddComponent<platform::VectorAnimation>();
}

// Unlike Stop, this drops the current and queued clips without running their end callbacks.
void LWFSprite::OnDestroy() {
  // Owned assets are collected by the cache once the owner is gone; nothing to release here.
  loaded_.clear();
  animationData_.reset();
  player_ = {};
  movieLoaded_ = false;
  current_.reset();
  animationQueue_.clear();
}

// This id is the key of the shared clip table: sprites with the same flags path use one table, and
// those without a path share one per class name.
std::string_view LWFSprite::GetAnimationID() const {
  return animationFlagsAsset.assetPath.empty() ? ClassName()
                                               : std::string_view(animationFlagsAsset.assetPath);
}

std::string_view LWFSprite::GetTrackID() const {
  return trackFlagsAsset.assetPath.empty() ? ClassName()
                                           : std::string_view(trackFlagsAsset.assetPath);
}

const LWFSprite::ClipTable* LWFSprite::GetAnimationInfo(std::string_view animId) {
  auto& all = AllAnimations();
  auto it = all.find(animId);
  return it == all.end() ? nullptr : &it->second;
}

void LWFSprite::LoadAnimationInfo(std::string_view text) {
  const std::string id(GetAnimationID());
  auto& all = AllAnimations();
  if (all.find(id) != all.end()) return;
  // The entry is made before the text is checked, so an empty file leaves an empty table and its
  // error is logged once per id, not once per sprite.
  ClipTable& table = all[id];
  if (text.empty()) {
    platform::LogError(kLog,
                       "Error: Failed to load animation flags. <" + std::string(ClassName()) + ">");
    return;
  }
  std::vector<std::string_view> columns;
  std::vector<std::string_view> parts;
  int lineNumber = 0;
  ForEachLine(text, [&](std::string_view line) {
    ++lineNumber;
    if (IsBlank(line)) return;
    Split(line, ',', columns);
    if (columns[0] == "ADDITIONALCOLORS") {
      useAdditionalColor = true;
      return;
    }
    if (columns.size() < 3) return;
    int second = 0;
    int third = 0;
    bool isEvent = columns[0].starts_with("EVENT");
    // An event's third column carries nothing, so only its frame has to read.
    if (!ParseInt(columns[1], second) || (!isEvent && !ParseInt(columns[2], third))) {
      platform::LogWarning(kLog, "skipped animation flags line " + std::to_string(lineNumber) +
                                     " of " + id + ": not a whole number");
      return;
    }
    if (isEvent) {
      // "EVENT|walk|hit,12,0" adds event "hit" at movie frame 12 to clip "walk". The frame is
      // counted on the whole timeline, not from the clip's start.
      Split(columns[0], '|', parts);
      if (parts.size() != 3) {
        platform::LogWarning(kLog, "skipped animation flags line " + std::to_string(lineNumber) +
                                       " of " + id + ": an event needs EVENT|clip|id");
        return;
      }
      // An event line may precede its clip's own line: the entry is created here, and the clip
      // line later sets start and count without touching the events.
      LWFAnimationInfo& clip = table[std::string(parts[1])];
      clip.animation = std::string(parts[1]);
      clip.eventList.push_back({std::string(parts[2]), second});
      return;
    }
    LWFAnimationInfo& clip = table[std::string(columns[0])];
    clip.animation = std::string(columns[0]);
    clip.startFrame = second;
    clip.frameCount = third;
  });
  // FireEvents stops at the first event that is not yet due, so the list must be in frame order.
  // The stable sort keeps events of one frame in file order.
  for (auto& [name, clip] : table) {
    std::stable_sort(
        clip.eventList.begin(), clip.eventList.end(),
        [](const LWFEventInfo& a, const LWFEventInfo& b) { return a.eventStart < b.eventStart; });
  }
}

void LWFSprite::LoadTrackingInfo(std::string_view text) {
  LoadTrackingInfoFor(std::string(GetTrackID()), text);
}

void LWFSprite::LoadTrackingInfoFor(const std::string& id, std::string_view text) {
  auto& positions = AllTrackedPositions();
  auto& rotations = AllTrackedRotations();
  if (positions.find(id) != positions.end() || rotations.find(id) != rotations.end()) return;
  // Both tables get their entry together, before the text is checked, so an id is parsed once even
  // when its text is empty.
  TrackTable& pos = positions[id];
  TrackTable& rot = rotations[id];
  if (text.empty()) {
    platform::LogError(kLog,
                       "Error: Failed to load track flags. <" + std::string(ClassName()) + ">");
    return;
  }
  std::vector<std::string_view> columns;
  int lineNumber = 0;
  ForEachLine(text, [&](std::string_view line) {
    ++lineNumber;
    if (line.empty()) return;
    Split(line, ',', columns);
    int frame = 0;
    float x = 0, y = 0, radians = 0;
    if (columns.size() < 4 || !ParseInt(columns[0], frame) || !ParseFloat(columns[1], x) ||
        !ParseFloat(columns[2], y) || !ParseFloat(columns[3], radians)) {
      platform::LogWarning(kLog, "skipped track flags line " + std::to_string(lineNumber) + " of " +
                                     id + ": expected frame,x,y,radians");
      return;
    }
    // A later line for the same frame replaces the earlier one.
    pos[frame] = {x, y, 0};
    // Radians become degrees about z: 1.5708 gives about 90.
    rot[frame] = {0, 0, radians * 57.29578f};
  });
}

const LWFSprite::ClipTable* LWFSprite::clipTable() const {
  const std::string_view id = GetAnimationID();
  // The id is compared on every call because the flags path can be changed. A miss is not kept, so
  // a table that is loaded later is found by the next call.
  if (clipTable_ != nullptr && id == clipTableId_) return clipTable_;
  clipTable_ = GetAnimationInfo(id);
  if (clipTable_ != nullptr) clipTableId_.assign(id);
  return clipTable_;
}

const LWFAnimationInfo* LWFSprite::FindClip(std::string_view anim) const {
  const ClipTable* table = clipTable();
  if (table == nullptr) return nullptr;
  auto it = table->find(anim);
  return it != table->end() ? &it->second : nullptr;
}

const LWFAnimationInfo* LWFSprite::GetLWFAnimationInfo(std::string_view anim) const {
  if (const LWFAnimationInfo* info = FindClip(anim)) return info;
  platform::LogError(kLog, "<" + std::string(anim) + "> animation info does not exist");
  return nullptr;
}

void LWFSprite::PlayClipOnce(int offset, std::function<void()> onStart,
                             std::function<void()> onEnd) {
  // UnloadLWF leaves movieFrames_ at its last value, so the count is taken only while a movie is
  // loaded. Playing without a range covers the whole timeline from frame 1.
  PlayClipOnce(1, movieLoaded_ ? movieFrames_ : 0, offset, std::move(onStart), std::move(onEnd));
}

void LWFSprite::PlayLoopedClip(int offset, std::function<void()> onStart,
                               std::function<void()> onEnd) {
  PlayLoopedClip(1, movieLoaded_ ? movieFrames_ : 0, offset, std::move(onStart), std::move(onEnd));
}

// A clip made from bare frames has no name and fires no events; the start and complete events
// report it with an empty name.
void LWFSprite::PlayClipOnce(int start, int length, int offset, std::function<void()> onStart,
                             std::function<void()> onEnd) {
  LWFAnimationClip clip;
  clip.animInfo.startFrame = start;
  clip.animInfo.frameCount = length;
  clip.clipType = LWFAnimationClipType::PlayOnce;
  clip.offset = offset;
  clip.clipStartDelegate = std::move(onStart);
  clip.clipEndDelegate = std::move(onEnd);
  PlayClip(std::move(clip));
}

void LWFSprite::PlayLoopedClip(int start, int length, int offset, std::function<void()> onStart,
                               std::function<void()> onEnd) {
  LWFAnimationClip clip;
  clip.animInfo.startFrame = start;
  clip.animInfo.frameCount = length;
  clip.clipType = LWFAnimationClipType::Loop;
  clip.offset = offset;
  clip.clipStartDelegate = std::move(onStart);
  clip.clipEndDelegate = std::move(onEnd);
  PlayClip(std::move(clip));
}

// Replaces the current clip and the queue. The step at the end starts the clip at once, so its
// start callback can run before this returns. Without a movie, or with autoUpdate off, the clip
// waits in the queue.
void LWFSprite::PlayClip(LWFAnimationClip clip) {
  animationQueue_.clear();
  current_.reset();  // dropped silently: its end callback does not run
  ++clipSerial_;
  animationQueue_.push_back(std::move(clip));
  UpdateAnimation(platform::Time::deltaTime());
}

// An empty list only clears the queue and the current clip, without an end callback.
void LWFSprite::PlayClips(std::vector<LWFAnimationClip> clips) {
  animationQueue_.clear();
  current_.reset();
  ++clipSerial_;
  for (LWFAnimationClip& clip : clips) animationQueue_.push_back(std::move(clip));
  UpdateAnimation(platform::Time::deltaTime());
}

// Does not start anything itself: the next step does, when no clip is current. A looping clip
// gives way once it reaches its end frame.
void LWFSprite::QueueClips(std::vector<LWFAnimationClip> clips) {
  for (LWFAnimationClip& clip : clips) animationQueue_.push_back(std::move(clip));
}

void LWFSprite::PlayAnimation(std::string_view anim, LWFAnimationClipType type, int offset,
                              std::function<void()> onStart, std::function<void()> onEnd) {
  // An unknown name is logged and leaves the current clip and the queue as they were.
  const LWFAnimationInfo* info = GetLWFAnimationInfo(anim);
  if (info == nullptr) return;
  PlayAnimation(*info, type, offset, std::move(onStart), std::move(onEnd));
}

void LWFSprite::QueueAnimation(std::string_view anim, LWFAnimationClipType type, int offset,
                               std::function<void()> onStart, std::function<void()> onEnd) {
  const LWFAnimationInfo* info = GetLWFAnimationInfo(anim);
  if (info == nullptr) return;
  QueueAnimation(*info, type, offset, std::move(onStart), std::move(onEnd));
}

void LWFSprite::PlayAnimation(const LWFAnimationInfo& info, LWFAnimationClipType type,
                              int offset, std::function<void()> onStart,
                              std::function<void()> onEnd) {
  // The info is copied into the new clip before PlayClip drops the old one, so passing the current
  // clip's own info is fine. The final true turns on the clip's events.
  PlayClip(LWFAnimationClip{info, type, offset, std::move(onStart), std::move(onEnd), true});
}

void LWFSprite::QueueAnimation(const LWFAnimationInfo& info, LWFAnimationClipType type,
                               int offset, std::function<void()> onStart,
                               std::function<void()> onEnd) {
  QueueClip(LWFAnimationClip{info, type, offset, std::move(onStart), std::move(onEnd), true});
}

// Moves only the timeline. The current clip and its next event stay, so a jump forward makes the
// events passed over due at the next step, and a jump back does not repeat those already fired.
void LWFSprite::SetAnimationFrame(int frame, bool play) {
  platform::FrameMovie* loaded = movie();
  if (loaded == nullptr) return;
  if (play) {
    loaded->GotoAndPlay(frame);
  } else {
    loaded->GotoAndStop(frame);
  }
}

void LWFSprite::Stop() {
  Pause();
  if (!current_) return;
  // Moved out and cleared before the callback runs, so the callback can play a new clip without
  // having it wiped afterwards.
  LWFAnimationClip stopped = std::move(*current_);
  current_.reset();
  ++clipSerial_;
  if (stopped.clipEndDelegate) stopped.clipEndDelegate();
}

void LWFSprite::StartNextClip() {
  while (!current_ && !animationQueue_.empty()) {
    current_ = std::move(animationQueue_.front());
    animationQueue_.erase(animationQueue_.begin());
    ++clipSerial_;
    const uint64_t serial = clipSerial_;
    const LWFAnimationInfo& info = current_->animInfo;
    startFrame_ = info.startFrame;
    endFrame_ = info.endFrame();
    // For a clip that starts at 10 with 5 frames, offset 2 enters at frame 12 and offset -1 at
    // frame 14, the last one.
    int first = current_->offset >= 0 ? info.startFrame + current_->offset
                                      : info.startFrame + info.frameCount + current_->offset;
    // An offset outside the clip is held to its ends: 9 in the same clip gives 19, cut to 14. The
    // inner max keeps the upper bound from falling below the lower one when the clip has no
    // frames, which std::clamp does not allow.
    first = std::clamp(first, startFrame_, std::max(startFrame_, endFrame_));
    nextEvent_ = 0;
    SetAnimationFrame(first, true);
    if (current_->clipStartDelegate) current_->clipStartDelegate();
    // The start callback may have stopped or replaced the clip; the start event is then not sent
    // for it.
    if (serial != clipSerial_ || !current_) return;
    animationStartDelegate.Invoke(current_->animInfo.animation);
    return;
  }
}

// Fires every event up to the current frame, so a step from frame 11 to 14 still fires those at 12
// and 13. Returns false when a listener changed the clip or none is left, and the caller must then
// leave the rest of its step alone.
bool LWFSprite::FireEvents(uint64_t serial) {
  while (current_ && current_->withEvents && nextEvent_ < current_->animInfo.eventList.size() &&
         current_->animInfo.eventList[nextEvent_].eventStart <= currentFrame()) {
    // Counted on before the listener runs, so a nested step cannot fire the same event twice.
    const LWFEventInfo& event = current_->animInfo.eventList[nextEvent_++];
    animationEventDelegate.Invoke(event.eventID);
    if (serial != clipSerial_) return false;
  }
  return current_.has_value();
}

void LWFSprite::UpdateAnimation(float dt) {
  // The movie is found once for the step: nothing runs callbacks before it has moved.
  platform::FrameMovie* loaded = autoUpdate ? movie() : nullptr;
  if (loaded == nullptr) return;
  if (loaded->IsPlaying()) {
    constexpr float frameDuration = 1.0f / kFrameRate;
    float step = playSpeed * dt;
    if (current_) {
      // Clips lie end to end on the timeline, so a long step must not run into the next one. At
      // frame 12 of a clip that ends at 14, at most two frames of time are passed on; at the end
      // frame, none.
      step = std::min(step,
                      frameDuration * static_cast<float>(endFrame_ - loaded->CurrentFrame()));
    }
    loaded->Advance(step);
  }
  if (!current_) {
    StartNextClip();
    if (!current_) return;
  }
  // Taken after StartNextClip, which changes the serial itself.
  const uint64_t serial = clipSerial_;
  if (!FireEvents(serial)) return;
  switch (current_->clipType) {
    // Such a clip shows its entry frame, fires the events due there and ends in the same step. Its
    // end callback runs, but no complete event is sent.
    case LWFAnimationClipType::Stop: Stop(); break;
    case LWFAnimationClipType::PlayOnce:
      if (currentFrame() >= endFrame_) {
        // Stop destroys the clip, so the name is saved first. The end callback comes before the
        // complete event and may already have started another clip. A queued clip otherwise starts
        // at the next step.
        std::string name = std::move(current_->animInfo.animation);
        Stop();
        animationCompleteDelegate.Invoke(name);
      }
      break;
    case LWFAnimationClipType::Loop:
      if (currentFrame() >= endFrame_) {
        if (animationQueue_.empty()) {
          // The repeat begins at the clip's first frame, not at the offset, which counts only for
          // the first pass. Resetting nextEvent_ lets the events fire again. Each pass sends the
          // complete event, but the end callback waits until the loop is stopped.
          SetAnimationFrame(startFrame_, true);
          nextEvent_ = 0;
          animationCompleteDelegate.Invoke(current_->animInfo.animation);
        } else {
          std::string name = std::move(current_->animInfo.animation);
          Stop();
          animationCompleteDelegate.Invoke(name);
        }
      }
      break;
  }
}

void LWFSprite::Update() {
  // The fades set this sprite's colour; the player draws the movie with it.
  if (platform::FrameMovie* loaded = movie()) loaded->multiply = color;
  UpdateAnimation(platform::Time::deltaTime());
}

platform::Vector3 LWFSprite::GetTrackedItemPosition() const {
  return TrackedPositionFor(GetTrackID());
}

platform::Vector3 LWFSprite::GetTrackeItemRotation() const {
  return TrackedRotationFor(GetTrackID());
}

// Looks up the exact frame, with nothing blended between frames. Tracking switched off, an unknown
// id and a frame without a line all give the zero vector.
platform::Vector3 LWFSprite::TrackedPositionFor(std::string_view id) const {
  if (!trackObject) return {};
  auto& all = AllTrackedPositions();
  auto table = all.find(id);
  if (table == all.end()) return {};
  auto entry = table->second.find(currentFrame());
  return entry == table->second.end() ? platform::Vector3{} : entry->second;
}

platform::Vector3 LWFSprite::TrackedRotationFor(std::string_view id) const {
  if (!trackObject) return {};
  auto& all = AllTrackedRotations();
  auto table = all.find(id);
  if (table == all.end()) return {};
  auto entry = table->second.find(currentFrame());
  return entry == table->second.end() ? platform::Vector3{} : entry->second;
}

void LWFTrackObject::Update() {
  LWFSprite* source = sprite.Get();
  // In these cases the object keeps its last place. A frame without a track line is different: it
  // moves the object to its parent's origin with no rotation.
  if (source == nullptr || !source->gameObject()->activeInHierarchy() || !source->trackObject) {
    return;
  }
  transform()->SetLocalPosition(source->GetTrackedItemPosition());
  transform()->SetLocalEulerAngles(source->GetTrackeItemRotation());
}
