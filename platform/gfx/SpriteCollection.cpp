#include "platform/gfx/SpriteCollection.h"

#include <map>

#include "platform/gfx/SpriteAtlas.h"

namespace platform {
namespace {
std::map<std::string, std::unique_ptr<SpriteCollection>, std::less<>>& Collections() {
  static std::map<std::string, std::unique_ptr<SpriteCollection>, std::less<>> collections;
  return collections;
}
const std::string kEmpty;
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
  c->open_ = false;
  c->frames_ = std::move(frames);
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
      size = {atlas->frames()[0].width / 100.0f, atlas->frames()[0].height / 100.0f};
    }
  }
  SpriteCollection* c = Register(std::move(name), std::move(names), size);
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

SpriteCollection* SpriteCollection::Find(std::string_view name) {
  auto& all = Collections();
  auto it = all.find(name);
  return it == all.end() ? nullptr : it->second.get();
}

SpriteCollection* SpriteCollection::Default() {
  return Get("Default");
}

int SpriteCollection::GetSpriteIdByName(std::string_view frame) {
  for (size_t i = 0; i < frames_.size(); ++i) {
    if (frames_[i] == frame) return static_cast<int>(i);
  }
  if (!open_ || frame.empty()) return -1;
  frames_.emplace_back(frame);
  return static_cast<int>(frames_.size()) - 1;
}

bool SpriteCollection::HasFrame(std::string_view frame) const {
  for (const std::string& f : frames_) {
    if (f == frame) return true;
  }
  return false;
}

const std::string& SpriteCollection::FrameName(int id) const {
  return id >= 0 && id < Count() ? frames_[id] : kEmpty;
}

}  // namespace platform
