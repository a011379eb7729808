/*
 * Keeps a process-wide registry of collections by name, with a separate name-to-id index for each.
 * Register fills or replaces a collection in place, while Get makes an open one when the name is
 * unknown. A frame's id is its position in the collection's list, and for a collection made from a
 * sheet also its position in the atlas, which is how Frame finds it. Whatever changes the list
 * must change the index with it.
 */
#include "platform/gfx/SpriteCollection.h"

#include <map>
#include <unordered_map>

#include "platform/gfx/SpriteAtlas.h"

namespace platform {
namespace {
// The map owns the collections through pointers, so their addresses stay put as it grows.
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, std::unique_ptr<SpriteCollection>, std::less<>>& Collections() {
  static std::map<std::string, std::unique_ptr<SpriteCollection>, std::less<>> collections;
  return collections;
}
// Gives FrameName something lasting to refer to when the id is out of range.
const std::string kEmpty;

// Frame ids by name for each collection, beside it (a sprite set by name asks many times a
// frame, and sheets have hundreds of frames); the first of a repeated name wins, as in the list.
// Collections live for the process, so their addresses are the keys.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using FrameIds = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
// Never freed, so it stays usable while other statics are destroyed at exit.
std::unordered_map<const SpriteCollection*, FrameIds>& Indexes() {
  static auto* indexes = new std::unordered_map<const SpriteCollection*, FrameIds>;
  return *indexes;
}
}  // namespace

SpriteCollection* SpriteCollection::Register(std::string name, std::vector<std::string> frames,
                                             Vector2 frameSize) {
  auto& all = Collections();
  auto it = all.find(name);
  if (it == all.end()) {
    it = all.emplace(name, std::unique_ptr<SpriteCollection>(new SpriteCollection(name, false)))
             .first;
  }
  SpriteCollection* c = it->second.get();
  // Closes a collection that an earlier Get made open; pointers already handed out see the new
  // list.
  c->open_ = false;
  c->frames_ = std::move(frames);
  FrameIds& ids = Indexes()[c];
  ids.clear();
  // emplace keeps an existing entry: {"a", "b", "a"} maps a to 0 and b to 1, while Count is still
  // 3.
  for (size_t i = 0; i < c->frames_.size(); ++i) ids.emplace(c->frames_[i], static_cast<int>(i));
  c->frameSize_ = frameSize;
  c->atlas_.reset();
  return c;
}

SpriteCollection* SpriteCollection::Register(std::string name,
                                             std::shared_ptr<const SpriteAtlas> atlas) {
  std::vector<std::string> names;
  Vector2 size{1, 1};
  if (atlas) {
    for (const SpriteFrame& f : atlas->frames()) names.push_back(f.name);
    if (!atlas->frames().empty()) {
      // A first frame of 48 x 32 texels gives 0.48 x 0.32 units. A null or empty atlas keeps 1 x
      // 1.
      size = {atlas->frames()[0].width / 100.0f, atlas->frames()[0].height / 100.0f};
    }
  }
  SpriteCollection* c = Register(std::move(name), std::move(names), size);
  // Has to follow the call above, which clears atlas_.
  c->atlas_ = std::move(atlas);
  return c;
}

const SpriteFrame* SpriteCollection::Frame(int id) const {
  if (!atlas_ || id < 0 || id >= static_cast<int>(atlas_->frames().size())) return nullptr;
  return &atlas_->frames()[id];
}

SpriteCollection* SpriteCollection::Get(std::string_view name) {
  auto& all = Collections();
  auto it = all.find(name);
  if (it != all.end()) return it->second.get();
  std::string key(name);
  return all.emplace(key, std::unique_ptr<SpriteCollection>(new SpriteCollection(key, true)))
      .first->second.get();
}

bool SpriteCollection::AnyWithArt() {
  for (const auto& [name, collection] : Collections()) {
    if (collection->atlas_) return true;
  }
  return false;
}

SpriteCollection* SpriteCollection::Find(std::string_view name) {
  auto& all = Collections();
  auto it = all.find(name);
  return it == all.end() ? nullptr : it->second.get();
}

SpriteCollection* SpriteCollection::Default() {
  return Get("Default");
}

// An open collection hands out ids in order of first request, from 0. Adding a name can move the
// stored strings, so a reference from FrameName should not be kept across this call.
int SpriteCollection::GetSpriteIdByName(std::string_view frame) {
  FrameIds& ids = Indexes()[this];
  if (auto it = ids.find(frame); it != ids.end()) return it->second;
  if (!open_ || frame.empty()) return -1;
  frames_.emplace_back(frame);
  const int id = static_cast<int>(frames_.size()) - 1;
  ids.emplace(frames_.back(), id);
  return id;
}

// Uses find, not [], so asking adds nothing: an open collection reports false for a name until
// GetSpriteIdByName has taken it in.
bool SpriteCollection::HasFrame(std::string_view frame) const {
  const auto& indexes = Indexes();
  const auto it = indexes.find(this);
  return it != indexes.end() && it->second.find(frame) != it->second.end();
}

const std::string& SpriteCollection::FrameName(int id) const {
  return id >= 0 && id < Count() ? frames_[id] : kEmpty;
}

}  // namespace platform
