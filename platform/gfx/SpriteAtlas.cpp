/*
 * Turns a JSON sheet layout into a list of checked frames over one texture, and converts positions
 * within a drawn frame into sheet texels or texture coordinates. FromLayout checks the shape of
 * the JSON and fills one SpriteFrame per entry; Add then checks the values against the texture and
 * stores the frame. The first failure ends the load with null, so no partly filled atlas is
 * returned. Frames point at the texture the atlas shares ownership of.
 */
#include "platform/gfx/SpriteAtlas.h"

#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"

namespace platform {
namespace {

// Returns false in each case, so a check can report and leave in one statement; with a null
// `error` the message is dropped.
bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// A missing key counts as success and leaves `out` at its default. A layout without "w" thus
// passes here with width 0 and is refused later by Add as having no size.
template <typename T>
bool ReadNumber(const Json& object, const char* key, T& out, std::string* error,
                const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_number()) return Fail(error, where + ": \"" + key + "\" is not a number");
  out = it->get<T>();
  return true;
}

}  // namespace

// Keeps a bare pointer, so the texture must outlive the frame. Name, offset and border stay at
// their defaults.
SpriteFrame SpriteFrame::Whole(const Texture& texture) {
  SpriteFrame f;
  f.texture = &texture;
  f.width = texture.width;
  f.height = texture.height;
  return f;
}

PixelRect SpriteFrame::SheetRect(float fx0, float fy0, float fx1, float fy1) const {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  if (!rotated) return {x + fx0 * w, y + fy0 * h, (fx1 - fx0) * w, (fy1 - fy0) * h};
  // Stored turned clockwise: the drawn frame's rows are the sheet's columns, right to left.
  return {x + (1 - fy1) * h, y + fx0 * w, (fy1 - fy0) * h, (fx1 - fx0) * w};
}

void SpriteFrame::TexCoord(float fx, float fy, float& u, float& v) const {
  float tw = texture ? static_cast<float>(texture->width) : 1.0f;
  float th = texture ? static_cast<float>(texture->height) : 1.0f;
  // Without a texture, or with one of no size, the divisor is 1: the result is then plain texels
  // and nothing is divided by zero.
  if (tw <= 0) tw = 1;
  if (th <= 0) th = 1;
  // Same turn as in SheetRect, for one point: with that frame on a 64 x 32 sheet, the drawn
  // top-left gives sx = 40 + 24 = 64 and sy = 0, so u = 1 and v = 0.
  float sx = rotated ? x + (1 - fy) * height : x + fx * width;
  float sy = rotated ? y + fx * width : y + fy * height;
  u = sx / tw;
  v = sy / th;
}

bool SpriteAtlas::Add(SpriteFrame frame, std::string* error) {
  const std::string where = "frame \"" + frame.name + "\"";
  if (frame.name.empty()) return Fail(error, "a frame has no name");
  if (Find(frame.name) != nullptr) return Fail(error, where + " appears twice");
  if (frame.width <= 0 || frame.height <= 0) return Fail(error, where + " has no size");
  // Width and height are as drawn, so a turned frame swaps them for the bounds check: 4 x 12 needs
  // 12 texels across and does not fit a 16 wide sheet from x = 8.
  int sheetW = frame.rotated ? frame.height : frame.width;
  int sheetH = frame.rotated ? frame.width : frame.height;
  // A null texture counts as 0 x 0, so the bounds check refuses any frame.
  int texW = texture_ ? texture_->width : 0, texH = texture_ ? texture_->height : 0;
  if (frame.x < 0 || frame.y < 0 || frame.x + sheetW > texW || frame.y + sheetH > texH) {
    return Fail(error, where + " lies outside the texture");
  }
  const SliceBorder& b = frame.border;
  // Borders may use up the frame exactly, leaving no middle: 5 + 3 fits a width of 8, 5 + 4 does
  // not.
  if (b.left < 0 || b.right < 0 || b.top < 0 || b.bottom < 0 || b.left + b.right > frame.width ||
      b.top + b.bottom > frame.height) {
    return Fail(error, where + " has a border wider than itself");
  }
  // Replaces whatever texture the caller set. The pointer holds as long as something keeps the
  // texture alive, as this atlas does.
  frame.texture = texture_.get();
  frames_.push_back(std::move(frame));
  return true;
}

// Points into frames_, so a later Add can move the storage and leave the pointer dangling.
const SpriteFrame* SpriteAtlas::Find(std::string_view name) const {
  for (const SpriteFrame& f : frames_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromLayout(std::string_view json,
                                                     std::shared_ptr<const Texture> texture,
                                                     std::string* error) {
  std::optional<Json> doc = ReadJson(json, error);
  if (!doc) return nullptr;
  if (!doc->is_object() || !doc->contains("frames") || !(*doc)["frames"].is_array()) {
    Fail(error, "the layout has no \"frames\" list");
    return nullptr;
  }
  // Must run before the texture is moved into the atlas below. Testing `texture` ahead of its
  // width makes a null texture a mismatch.
  if (auto size = doc->find("size"); size != doc->end()) {
    bool ok = size->is_array() && size->size() == 2 && (*size)[0].is_number_integer() &&
              (*size)[1].is_number_integer() && texture &&
              (*size)[0].get<int>() == texture->width && (*size)[1].get<int>() == texture->height;
    if (!ok) {
      Fail(error, "the layout's size does not match the texture");
      return nullptr;
    }
  }
  auto atlas = std::make_shared<SpriteAtlas>(std::move(texture));
  for (const Json& entry : (*doc)["frames"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      Fail(error, "a frame has no name");
      return nullptr;
    }
    SpriteFrame f;
    f.name = entry["name"].get<std::string>();
    const std::string where = "frame \"" + f.name + "\"";
    if (!ReadNumber(entry, "x", f.x, error, where) || !ReadNumber(entry, "y", f.y, error, where) ||
        !ReadNumber(entry, "w", f.width, error, where) ||
        !ReadNumber(entry, "h", f.height, error, where)) {
      return nullptr;
    }
    if (auto r = entry.find("rotated"); r != entry.end()) {
      if (!r->is_boolean()) {
        Fail(error, where + ": \"rotated\" is not true or false");
        return nullptr;
      }
      f.rotated = r->get<bool>();
    }
    if (auto p = entry.find("pivot"); p != entry.end()) {
      if (!p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number()) {
        Fail(error, where + ": \"pivot\" is not two numbers");
        return nullptr;
      }
      // Tells a pivot given in the layout from the default, which is also a valid value.
      f.hasPivot = true;
      f.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    }
    if (auto b = entry.find("border"); b != entry.end()) {
      if (!b->is_object() || !ReadNumber(*b, "left", f.border.left, error, where) ||
          !ReadNumber(*b, "right", f.border.right, error, where) ||
          !ReadNumber(*b, "top", f.border.top, error, where) ||
          !ReadNumber(*b, "bottom", f.border.bottom, error, where)) {
        // ReadNumber has already written its own reason for a bad side, so only the non-object
        // case still needs one.
        if (!b->is_object()) Fail(error, where + ": \"border\" is not an object");
        return nullptr;
      }
    }
    if (!atlas->Add(std::move(f), error)) return nullptr;
  }
  return atlas;
}

}  // namespace platform
