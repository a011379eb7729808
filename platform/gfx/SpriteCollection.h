#pragma once
// Named sets of sprite frames. A collection is a list of frame names with a default frame size,
// and, when made from a sprite sheet, the sheet whose frames its sprites draw. Registered
// collections are closed: a name outside the list is no frame. A collection asked for by a name
// nobody registered is open and takes any frame name, so code that names sprites without art
// still shows its stand-in boxes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector3.h"

namespace platform {

class SpriteAtlas;
struct SpriteFrame;

class SpriteCollection {
 public:
  // Replaces a collection of the same name; the pointer stays valid for the process.
  static SpriteCollection* Register(std::string name, std::vector<std::string> frames,
                                    Vector2 frameSize = {1, 1});
  // A closed collection of the sheet's frames, in the sheet's order; the default frame size is
  // the first frame's at 100 texels a unit.
  static SpriteCollection* Register(std::string name, std::shared_ptr<const SpriteAtlas> atlas);
  // The registered collection, or a new open one under that name.
  static SpriteCollection* Get(std::string_view name);
  // The registered (or already asked for) collection; null, and nothing made, without one.
  static SpriteCollection* Find(std::string_view name);
  // The collection every sprite without one uses (open).
  static SpriteCollection* Default();
  // Whether any collection draws from a sheet: without one (a build or test without art) every
  // sprite stands as its box.
  static bool AnyWithArt();

  const std::string& name() const { return name_; }
  bool isOpen() const { return open_; }
  int Count() const { return static_cast<int>(frames_.size()); }
  // -1 when the frame is not in a closed collection; an open one adds it.
  int GetSpriteIdByName(std::string_view frame);
  bool HasFrame(std::string_view frame) const;
  // Empty for an id out of range.
  const std::string& FrameName(int id) const;
  Vector2 frameSize() const { return frameSize_; }
  // The sheet's frame for an id, or null (no sheet, id out of range).
  const SpriteFrame* Frame(int id) const;
  const std::shared_ptr<const SpriteAtlas>& atlas() const { return atlas_; }

 private:
  SpriteCollection(std::string name, bool open) : name_(std::move(name)), open_(open) {}

  std::string name_;
  bool open_;
  std::vector<std::string> frames_;
  Vector2 frameSize_{1, 1};
  std::shared_ptr<const SpriteAtlas> atlas_;
};

}  // namespace platform
