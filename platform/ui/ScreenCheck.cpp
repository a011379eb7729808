#include "platform/ui/ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/gfx/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InlineSprites.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiEventSystem.h"

namespace platform {
namespace {

// Opaque enough to hide what lies under it.
constexpr float kOpaque = 0.9f;
// A text counts as hidden when this much of what shows of it lies under one cover.
constexpr float kHiddenShare = 0.6f;
// Two texts overlap when this much of the smaller lies under the larger.
constexpr float kOverlapShare = 0.25f;

float Area(const PixelRect& r) {
  return r.w > 0 && r.h > 0 ? r.w * r.h : 0;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (Area(a) <= 0) return b;
  if (Area(b) <= 0) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// What of a command a person can see: its box within its clip.
PixelRect Visible(const DrawCommand& c) {
  PixelRect r = c.rect;
  if (c.clip.hasRect) r = r.Intersect(c.clip.rect);
  if (c.clip.hasCircle) {
    const PixelRect square{c.clip.centreX - c.clip.radius, c.clip.centreY - c.clip.radius,
                           2 * c.clip.radius, 2 * c.clip.radius};
    r = r.Intersect(square);
  }
  return r;
}

std::string Shorten(std::string_view text, size_t most = 60) {
  std::string s(text.substr(0, most));
  for (char& ch : s) {
    if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
  }
  if (text.size() > most) s += "...";
  return s;
}

std::string Pixels(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", v);
  return buffer;
}

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
  return object && ancestor && (object == ancestor || object->transform()->IsChildOf(ancestor->transform()));
}

const GameObject* ObjectOf(const DrawCommand& c) {
  return c.drawable ? c.drawable->gameObject() : nullptr;
}

bool IsUiObject(const GameObject* object) {
  for (const GameObject* o = object; o != nullptr;) {
    if (o->GetComponent<RectTransform>() != nullptr) return true;
    const Transform* parent = o->transform()->parent();
    o = parent ? parent->gameObject() : nullptr;
  }
  return false;
}

// Whether a textured quad's texels are opaque at the share of the covered part (sampled on a
// small grid); without pixels (a build without art) the quad counts as the box it fills.
bool OpaqueOver(const DrawCommand& cover, const PixelRect& part) {
  if (cover.color.a < kOpaque) return false;
  if (cover.kind == DrawCommand::Kind::Fill) return true;
  const Texture* texture = cover.texture;
  if (texture == nullptr || !texture->EnsurePixels() || cover.rect.w <= 0 || cover.rect.h <= 0) {
    return true;
  }
  // Axis-aligned quads only map pixels to texels plainly; others count as their box.
  const QuadVertex& a = cover.corners[0];
  const QuadVertex& c = cover.corners[2];
  if (std::abs(a.x - c.x) < 1e-3f || std::abs(a.y - c.y) < 1e-3f) return true;
  int opaque = 0, samples = 0;
  for (float fy : {0.25f, 0.5f, 0.75f}) {
    for (float fx : {0.25f, 0.5f, 0.75f}) {
      const float px = part.x + part.w * fx, py = part.y + part.h * fy;
      const float tx = (px - a.x) / (c.x - a.x), ty = (py - a.y) / (c.y - a.y);
      if (tx < 0 || tx > 1 || ty < 0 || ty > 1) continue;
      const float u = a.u + (c.u - a.u) * tx, v = a.v + (c.v - a.v) * ty;
      const int ix = std::clamp(static_cast<int>(u * texture->width), 0, texture->width - 1);
      const int iy = std::clamp(static_cast<int>(v * texture->height), 0, texture->height - 1);
      ++samples;
      if (texture->rgba[(static_cast<size_t>(iy) * texture->width + ix) * 4 + 3] >= 200) ++opaque;
    }
  }
  return samples > 0 && opaque * 3 >= samples * 2;
}

// A label's drawn texts of one frame.
struct TextGroup {
  const Drawable* drawable = nullptr;
  std::vector<size_t> commands;
  std::string text;
  PixelRect drawn;    // all its text
  PixelRect visible;  // what shows of it within its clip
  float pixelSize = 0;
};

std::vector<TextGroup> GroupTexts(const std::vector<DrawCommand>& commands) {
  std::vector<TextGroup> groups;
  std::map<const Drawable*, size_t> index;
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (c.kind != DrawCommand::Kind::Text || c.drawable == nullptr || c.color.a < 0.05f) continue;
    auto [it, added] = index.try_emplace(c.drawable, groups.size());
    if (added) groups.push_back({c.drawable, {}, {}, {}, {}, 0});
    TextGroup& g = groups[it->second];
    g.commands.push_back(i);
    if (!g.text.empty()) g.text += ' ';
    g.text += c.text;
    g.drawn = Union(g.drawn, c.rect);
    g.visible = Union(g.visible, Visible(c));
    g.pixelSize = std::max(g.pixelSize, c.pixelSize);
  }
  return groups;
}

// The label's box in window pixels, through the camera that drew it; a side of zero is
// unbounded and stays zero.
std::optional<PixelRect> LabelBox(const Label& label, const Camera* camera, const NullRenderer& r) {
  if (camera == nullptr) return std::nullopt;
  const LayoutRect box = label.BoxRect();
  if (box.width <= 0 && box.height <= 0) return std::nullopt;
  DrawContext context{const_cast<NullRenderer&>(r), *camera};
  const Transform* t = label.transform();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (float fx : {0.0f, 1.0f}) {
    for (float fy : {0.0f, 1.0f}) {
      float px = 0, py = 0;
      context.ToPixels(t->TransformPoint({box.x + box.width * fx, box.y + box.height * fy, 0}), px, py);
      x0 = std::min(x0, px);
      x1 = std::max(x1, px);
      y0 = std::min(y0, py);
      y1 = std::max(y1, py);
    }
  }
  return PixelRect{x0, y0, box.width > 0 ? x1 - x0 : 0, box.height > 0 ? y1 - y0 : 0};
}

const Camera* CameraFor(const GameObject& object) {
  const Camera* best = nullptr;
  for (Camera* c : Camera::allCameras()) {
    if (c->Sees(object.layer())) best = c;  // ascending depth: the last sees it first
  }
  return best;
}

class FrameCheck {
 public:
  FrameCheck(const NullRenderer& renderer, const ScreenCheck::Options& options)
      : renderer_(renderer), options_(options), screenOf_(options.screenOf), commands_(renderer.Commands()),
        groups_(GroupTexts(commands_)) {}

  std::vector<ScreenFinding> Run() {
    for (const DrawCommand& c : commands_) {
      if ((c.kind == DrawCommand::Kind::Quad || c.kind == DrawCommand::Kind::Fill) && c.color.a >= 0.05f &&
          Area(Visible(c)) > 0) {
        if (const GameObject* o = ObjectOf(c)) drawn_.insert(o);
      }
    }
    for (TextGroup& g : groups_) {
      if (Area(g.visible) <= 0) continue;  // scrolled or cropped away
      // A text nobody sees is no fault of its own, unless its own screen hides it.
      if (CheckHidden(g)) {
        g.visible = {};
        continue;
      }
      CheckText(g);
      if (options_.isFleeting(g.drawable->gameObject())) {
        g.visible = {};
        continue;
      }
      CheckFit(g);
      CheckCaption(g);
      CheckOffScreen(g);
    }
    CheckOverlaps();
    CheckPicturesUnderTheirBox();
    CheckPicturesWithoutArt();
    CheckButtonsInTheirBox();
    CheckReachable();
    return std::move(findings_);
  }

 private:
  void Add(ScreenFindingKind kind, const Drawable* what, const Drawable* other, std::string text,
           std::string detail) {
    const std::string path = ScreenCheck::PathOf(what ? what->gameObject() : nullptr);
    const std::string otherPath = other ? ScreenCheck::PathOf(other->gameObject()) : "";
    if (!seen_.insert({static_cast<int>(kind), path, otherPath}).second) return;
    findings_.push_back({kind, path, otherPath, Shorten(text), std::move(detail)});
  }

  PixelRect Screen() const {
    return {0, 0, static_cast<float>(renderer_.Width()), static_cast<float>(renderer_.Height())};
  }

  void CheckText(const TextGroup& g) {
    // A picture without its art stands as a box with its name: the name is no text for a person.
    if (dynamic_cast<const Sprite*>(g.drawable) != nullptr) {
      Add(ScreenFindingKind::RawText, g.drawable, nullptr, g.text, "a picture without its art, standing as its name");
      return;
    }
    if (auto reason = ScreenCheck::RawTextReason(g.text)) {
      Add(ScreenFindingKind::RawText, g.drawable, nullptr, g.text, *reason);
    }
  }

  // Something opaque drawn after the text over most of what shows of it: whether it is
  // covered, and a finding when its own screen covers it.
  bool CheckHidden(const TextGroup& g) {
    for (size_t i : g.commands) {
      const PixelRect shown = Visible(commands_[i]);
      if (Area(shown) <= 0) continue;
      for (size_t j = i + 1; j < commands_.size(); ++j) {
        const DrawCommand& c = commands_[j];
        if (c.drawable == g.drawable || c.drawable == nullptr) continue;
        if (c.kind != DrawCommand::Kind::Fill && c.kind != DrawCommand::Kind::Quad) continue;
        // A cover there for a moment (a flash fading out) hides nothing for good.
        if (options_.isFleeting(c.drawable->gameObject())) continue;
        const PixelRect part = shown.Intersect(Visible(c));
        if (Area(part) < kHiddenShare * Area(shown) || !OpaqueOver(c, part)) continue;
        if (screenOf_(c.drawable->gameObject()) == screenOf_(g.drawable->gameObject())) {
          Add(ScreenFindingKind::Hidden, g.drawable, c.drawable, g.text,
              "drawn under " + std::string(c.kind == DrawCommand::Kind::Fill ? "a box" : "a sprite"));
        }
        return true;
      }
    }
    return false;
  }

  void CheckFit(const TextGroup& g) {
    const auto* label = dynamic_cast<const Label*>(g.drawable);
    if (label == nullptr) return;
    const Camera* camera = commands_[g.commands.front()].camera;
    const std::optional<PixelRect> box = LabelBox(*label, camera, renderer_);
    if (!box) return;
    const float slack = std::max(2.0f, g.pixelSize * 0.2f);
    // Only the spill a person sees counts: a label clipped to its box does not overflow.
    const PixelRect& t = g.visible;
    if (box->w > 0 && (t.x < box->x - slack || t.x + t.w > box->x + box->w + slack)) {
      Add(ScreenFindingKind::Overflow, g.drawable, nullptr, g.text,
          "text " + Pixels(g.drawn.w) + " px wide in a box of " + Pixels(box->w));
    } else if (box->h > 0 && (t.y < box->y - slack || t.y + t.h > box->y + box->h + slack)) {
      Add(ScreenFindingKind::Overflow, g.drawable, nullptr, g.text,
          "text " + Pixels(g.drawn.h) + " px high in a box of " + Pixels(box->h));
    }
  }

  // A button's caption keeps to the face drawn for it, clear of its rounded ends: the label's
  // own box may be sized apart from the face, so the fit check above cannot see it run past.
  void CheckCaption(const TextGroup& g) {
    // Only a near button: a label further below one is part of a row, not its caption.
    const Button* button = nullptr;
    const Transform* t = g.drawable->gameObject()->transform();
    for (int depth = 0; t && depth < 3 && !button; ++depth, t = t->parent()) {
      button = t->gameObject()->GetComponent<Button>();
    }
    if (button == nullptr || !button->isActiveAndEnabled()) return;
    PixelRect face;
    for (size_t i = 0; i < g.commands.front(); ++i) {
      const DrawCommand& c = commands_[i];
      if (ObjectOf(c) != button->gameObject() || c.color.a < 0.05f) continue;
      if (c.kind != DrawCommand::Kind::Fill && c.kind != DrawCommand::Kind::Quad) continue;
      face = Union(face, Visible(c));
    }
    if (Area(face) <= 0) return;
    // A mark on a badge of the button (a count, a "!") sits on the badge, not on the face.
    for (const Transform* up = g.drawable->gameObject()->transform()->parent();
         up && up->gameObject() != button->gameObject(); up = up->parent()) {
      if (drawn_.count(up->gameObject())) return;
    }
    // A small mark in a corner of the face (a count) is not its caption either.
    if (const auto* label = dynamic_cast<const Label*>(g.drawable)) {
      const std::optional<PixelRect> box = LabelBox(*label, commands_[g.commands.front()].camera, renderer_);
      if (box && box->w > 0 && box->w < face.w * 0.4f) return;
    }
    const PixelRect& text = g.visible;
    // A button parked past the edge (sliding in) is the edge check's concern.
    const PixelRect screen = Screen();
    if (Area(text.Intersect(screen)) < Area(text) * 0.99f) return;
    // A label beside or under its button, or a count or timer on its rim, is no caption: a
    // caption sits across the face's middle.
    const float cx = text.x + text.w / 2, cy = text.y + text.h / 2;
    if (cx < face.x || cx > face.x + face.w || cy < face.y + face.h * 0.25f || cy > face.y + face.h * 0.75f) return;
    // Clear of the rounded ends, and of the few per cent a drawn font may run wider than its
    // measure over a long word.
    const float inset = std::min(face.h * 0.2f, g.pixelSize * 0.4f) + std::max(0.0f, text.w - face.h) * 0.03f;
    const float slack = g.pixelSize * 0.1f;
    if (text.x < face.x + inset || text.x + text.w > face.x + face.w - inset) {
      Add(ScreenFindingKind::Overflow, g.drawable, nullptr, g.text,
          "caption " + Pixels(text.w) + " px wide on a button face of " + Pixels(face.w));
    } else if (text.h > face.h + 2 * slack) {
      Add(ScreenFindingKind::Overflow, g.drawable, nullptr, g.text,
          "caption " + Pixels(text.h) + " px high on a button face of " + Pixels(face.h));
    }
  }

  void CheckOffScreen(const TextGroup& g) {
    if (!IsUiObject(g.drawable->gameObject())) return;
    const PixelRect screen = Screen();
    const PixelRect& t = g.visible;
    const float slack = 2;
    if (t.x >= -slack && t.y >= -slack && t.x + t.w <= screen.w + slack && t.y + t.h <= screen.h + slack) {
      return;
    }
    const bool cut = Area(t.Intersect(screen)) > 0;
    if (cut || options_.showsWhole(screenOf_(g.drawable->gameObject()))) {
      Add(ScreenFindingKind::OffScreen, g.drawable, nullptr, g.text,
          "text at " + Pixels(t.x) + "," + Pixels(t.y) + " size " + Pixels(t.w) + "x" + Pixels(t.h) +
              " on a " + Pixels(screen.w) + "x" + Pixels(screen.h) + " screen");
    }
  }

  void CheckOverlaps() {
    for (size_t a = 0; a < groups_.size(); ++a) {
      if (Area(groups_[a].visible) <= 0) continue;
      for (size_t b = a + 1; b < groups_.size(); ++b) {
        if (Area(groups_[b].visible) <= 0) continue;
        if (Area(groups_[a].visible.Intersect(groups_[b].visible)) <= 0) continue;
        // Texts of two screens meet where one lies over the other; only one screen's own
        // texts should never cross.
        if (screenOf_(groups_[a].drawable->gameObject()) != screenOf_(groups_[b].drawable->gameObject())) {
          continue;
        }
        if (Overlap(groups_[a], groups_[b])) {
          Add(ScreenFindingKind::Overlap, groups_[a].drawable, groups_[b].drawable,
              groups_[a].text + " / " + groups_[b].text, "texts drawn over each other");
        }
      }
    }
  }

  // A picture whose art never came stands as a plain box in a colour made from its name, times
  // its tint, and drawn whole whatever its fill: a tinted one is as wrong as a white one, save a
  // tint near black (a dark screen), which comes out black whatever the name. Its sheet is loaded
  // (the frame is missing), or it has none while others are (its frame was found in no sheet);
  // without any art every picture is a box.
  void CheckPicturesWithoutArt() {
    if (!SpriteCollection::AnyWithArt()) return;
    const bool inlineArt = InlineSprites::AllLoaded();
    const PixelRect screen = Screen();
    for (const DrawCommand& c : commands_) {
      if (c.kind != DrawCommand::Kind::Fill) continue;
      // A text draws boxes only for the icons it names that no sheet of icons holds.
      if (const auto* label = dynamic_cast<const Label*>(c.drawable); label != nullptr && inlineArt) {
        Add(ScreenFindingKind::RawText, c.drawable, nullptr, label->text(),
            "an icon named in its text without its art, standing as a plain box");
        continue;
      }
      const auto* sprite = dynamic_cast<const Sprite*>(c.drawable);
      if (sprite == nullptr || sprite->frame() != nullptr || sprite->texture) continue;
      const SpriteCollection* sheet = sprite->collection();
      if (sheet == nullptr || (!sheet->atlas() && sheet != SpriteCollection::Default())) continue;
      const Color& tint = sprite->color;
      if (std::max({tint.r, tint.g, tint.b}) < 0.1f || options_.isFleeting(sprite->gameObject())) continue;
      if (Area(Visible(c).Intersect(screen)) < 64) continue;
      Add(ScreenFindingKind::RawText, c.drawable, nullptr, sprite->spriteName(),
          "a picture without its art, standing as a plain box");
    }
  }

  // A picture drawn wholly within an opaque box of an object it sits in (its panel's box) and
  // under it: the parts of a panel stand in front of it, so one drawn first is lost behind it. A
  // frame or glow that shows around its box is drawn behind it on purpose.
  void CheckPicturesUnderTheirBox() {
    std::set<const GameObject*> reported;
    for (size_t i = 0; i < commands_.size(); ++i) {
      const DrawCommand& c = commands_[i];
      if (c.kind != DrawCommand::Kind::Quad || c.texture == nullptr || c.color.a < 0.5f) continue;
      const GameObject* object = ObjectOf(c);
      if (object == nullptr || reported.count(object) || !IsUiObject(object)) continue;
      if (options_.isFleeting(object)) continue;
      const PixelRect shown = Visible(c);
      if (Area(shown) < 64) continue;
      for (size_t j = i + 1; j < commands_.size(); ++j) {
        const DrawCommand& cover = commands_[j];
        if (cover.kind != DrawCommand::Kind::Fill && cover.kind != DrawCommand::Kind::Quad) continue;
        const GameObject* box = ObjectOf(cover);
        if (box == nullptr || box == object || !IsWithin(object, box)) continue;
        const PixelRect part = shown.Intersect(Visible(cover));
        if (Area(part) < 0.98f * Area(shown) || !OpaqueOver(cover, part)) continue;
        reported.insert(object);
        Add(ScreenFindingKind::Hidden, c.drawable, cover.drawable, "", "a picture drawn under the box it sits in");
        break;
      }
    }
  }

  // A button's face stands within the box it sits on (its panel's): one that hangs past the
  // box's side reads as come loose.
  void CheckButtonsInTheirBox() {
    std::map<const GameObject*, PixelRect> faces;
    std::map<const GameObject*, PixelRect> boxes;
    for (const DrawCommand& c : commands_) {
      if (c.kind != DrawCommand::Kind::Fill && c.kind != DrawCommand::Kind::Quad) continue;
      if (c.color.a < 0.5f) continue;
      const GameObject* o = ObjectOf(c);
      if (o == nullptr || !IsUiObject(o)) continue;
      const PixelRect shown = Visible(c);
      if (Area(shown) <= 0) continue;
      boxes[o] = Union(boxes[o], shown);
      if (const Button* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) faces[o] = Union(faces[o], shown);
    }
    // A panel's box keeps the touches on it to itself: a touch area that is no button. A picture
    // a button stands on by design (a crate on a ship) is none.
    const auto isPanelBox = [](const GameObject* o) {
      const Selectable* touch = o->GetComponent<Selectable>();
      return touch != nullptr && dynamic_cast<const Button*>(touch) == nullptr;
    };
    for (const auto& [object, face] : faces) {
      if (options_.isFleeting(object)) continue;
      // The nearest panel box it sits in that holds the face's middle.
      const PixelRect* box = nullptr;
      for (const Transform* t = object->transform()->parent(); t && !box; t = t->parent()) {
        auto it = boxes.find(t->gameObject());
        if (it != boxes.end() && isPanelBox(t->gameObject()) &&
            it->second.Contains(face.x + face.w / 2, face.y + face.h / 2)) {
          box = &it->second;
        }
      }
      if (box == nullptr) continue;
      const float slack = 3;
      const float past = std::max({box->x - face.x, face.x + face.w - (box->x + box->w), box->y - face.y,
                                   face.y + face.h - (box->y + box->h)});
      if (past <= slack) continue;
      const Drawable* drawable = nullptr;
      for (const DrawCommand& c : commands_) {
        if (ObjectOf(c) == object) {
          drawable = c.drawable;
          break;
        }
      }
      Add(ScreenFindingKind::OffScreen, drawable, nullptr, "",
          "a button " + Pixels(past) + " px past the side of the box it sits on");
    }
    // Two peer buttons of one screen laid over each other: one covers the other's face. A small
    // button set on a larger one (a badge on a bar) and a dim screen that closes its panel on a
    // tap lie over others by design.
    const float screenArea = static_cast<float>(renderer_.Width()) * static_cast<float>(renderer_.Height());
    for (auto a = faces.begin(); a != faces.end(); ++a) {
      if (Area(a->second) > 0.3f * screenArea) continue;
      for (auto b = std::next(a); b != faces.end(); ++b) {
        if (Area(b->second) > 0.3f * screenArea) continue;
        if (IsWithin(a->first, b->first) || IsWithin(b->first, a->first)) continue;
        if (screenOf_(a->first) != screenOf_(b->first)) continue;
        const PixelRect part = a->second.Intersect(b->second);
        if (part.w <= 3 || part.h <= 3) continue;
        const float smaller = std::min(Area(a->second), Area(b->second));
        if (smaller < 0.4f * std::max(Area(a->second), Area(b->second))) continue;
        if (Area(part) < 0.15f * smaller) continue;
        // Named in the order they are drawn, whatever order the objects' addresses give.
        const Drawable* first = nullptr;
        const Drawable* second = nullptr;
        for (const DrawCommand& c : commands_) {
          const bool ofA = ObjectOf(c) == a->first, ofB = ObjectOf(c) == b->first;
          if (!ofA && !ofB) continue;
          if (!first) {
            first = c.drawable;
          } else if (!second && ObjectOf(c) != first->gameObject()) {
            second = c.drawable;
          }
        }
        Add(ScreenFindingKind::Overlap, first, second, "", "buttons laid over each other");
      }
    }
  }

  // A widget that shows on the screen takes a touch somewhere on what shows of it: on a grid
  // over its part of the screen, a touch reaches it, a widget inside it, or a widget of another
  // screen lying over it (a panel over the HUD).
  void CheckReachable() {
    std::set<const GameObject*> drawn;
    for (const DrawCommand& c : commands_) {
      if (const GameObject* o = ObjectOf(c); o && Area(Visible(c)) > 0) drawn.insert(o);
    }
    const float w = static_cast<float>(renderer_.Width()), h = static_cast<float>(renderer_.Height());
    for (const Selectable* widget : GameObject::FindObjectsOfType<Selectable>()) {
      if (!widget->isActiveAndEnabled() || !widget->interactable) continue;
      const GameObject* object = widget->gameObject();
      const Transform* parent = object->transform()->parent();
      if (!drawn.count(object) && !(parent && drawn.count(parent->gameObject()))) continue;
      const Camera* camera = CameraFor(*object);
      if (camera == nullptr) continue;
      // Its box on the screen, lower-left origin.
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const Vector3& corner : Corners(*widget)) {
        const Vector3 at = camera->WorldToScreenPoint(corner);
        x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
      }
      // A dim screen or blocker over the whole screen takes what the rest leaves of it.
      if (x0 <= 0 && y0 <= 0 && x1 >= w && y1 >= h) continue;
      x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f), x1 = std::min(x1, w), y1 = std::min(y1, h);
      if (x1 - x0 < 1 || y1 - y0 < 1) continue;
      std::optional<std::string> blocked;
      std::string blocker;
      bool reached = false, anyPoint = false;
      constexpr int kGrid = 7;
      for (int i = 0; i < kGrid * kGrid && !reached; ++i) {
        const Vector3 at{x0 + (x1 - x0) * ((i % kGrid) + 0.5f) / kGrid,
                         y0 + (y1 - y0) * ((i / kGrid) + 0.5f) / kGrid, 0};
        if (!widget->TakesPointerAt(camera->ScreenToWorldPoint(at))) continue;
        anyPoint = true;
        const Selectable* top = UiEventSystem::Raycast({at.x, at.y});
        if (top == widget || (top && IsWithin(top->gameObject(), object)) ||
            (top && screenOf_(top->gameObject()) != screenOf_(object))) {
          reached = true;
        } else if (!blocked) {
          blocker = top ? ScreenCheck::PathOf(top->gameObject()) : "";
          blocked = top ? "a touch on it reaches " + blocker : "a touch on it reaches nothing";
        }
      }
      if (!anyPoint || reached || !blocked) continue;
      const std::string path = ScreenCheck::PathOf(object);
      if (!seen_.insert({static_cast<int>(ScreenFindingKind::Unreachable), path, ""}).second) continue;
      findings_.push_back({ScreenFindingKind::Unreachable, path, blocker, "", *blocked});
    }
  }

  static std::vector<Vector3> Corners(const Selectable& widget) {
    if (const auto* rt = widget.GetComponent<RectTransform>()) {
      const auto c = rt->GetWorldCorners();
      return {c.begin(), c.end()};
    }
    const Transform* t = widget.transform();
    const Vector2 half = widget.hitSize * 0.5f;
    std::vector<Vector3> corners;
    for (float sx : {-1.0f, 1.0f}) {
      for (float sy : {-1.0f, 1.0f}) corners.push_back(t->TransformPoint({half.x * sx, half.y * sy, 0}));
    }
    return corners;
  }

  bool Overlap(const TextGroup& a, const TextGroup& b) const {
    // A shadow or outline: the same text drawn again a little apart.
    if (a.text == b.text && std::abs(a.drawn.x - b.drawn.x) < a.pixelSize * 0.3f &&
        std::abs(a.drawn.y - b.drawn.y) < a.pixelSize * 0.3f) {
      return false;
    }
    for (size_t i : a.commands) {
      const PixelRect ra = Visible(commands_[i]);
      for (size_t j : b.commands) {
        const PixelRect rb = Visible(commands_[j]);
        const PixelRect part = ra.Intersect(rb);
        if (part.w <= 2 || part.h <= 2) continue;
        if (Area(part) >= kOverlapShare * std::min(Area(ra), Area(rb))) return true;
      }
    }
    return false;
  }

  const NullRenderer& renderer_;
  const ScreenCheck::Options& options_;
  const ScreenCheck::ScreenOf& screenOf_;
  const std::vector<DrawCommand>& commands_;
  std::vector<TextGroup> groups_;
  std::set<const GameObject*> drawn_;  // objects that draw a picture or box this frame
  std::vector<ScreenFinding> findings_;
  std::set<std::tuple<int, std::string, std::string>> seen_;
};

TextSize MeasureLikeLabels(std::string_view utf8, float pixelSize, bool bold) {
  return {TextLayout::Measure(utf8, pixelSize, bold), utf8.empty() ? 0.0f : pixelSize};
}


}  // namespace

const char* ScreenFindingKindName(ScreenFindingKind kind) {
  switch (kind) {
    case ScreenFindingKind::Hidden: return "hidden";
    case ScreenFindingKind::Overflow: return "overflow";
    case ScreenFindingKind::Overlap: return "overlap";
    case ScreenFindingKind::OffScreen: return "off-screen";
    case ScreenFindingKind::RawText: return "raw-text";
    case ScreenFindingKind::Unreachable: return "unreachable";
    case ScreenFindingKind::StackedPanels: return "stacked-panels";
    case ScreenFindingKind::Waiting: return "waiting";
  }
  return "?";
}

std::string ScreenFinding::Describe() const {
  std::string line = std::string(ScreenFindingKindName(kind)) + "  " + widget;
  if (!text.empty()) line += "  \"" + text + "\"";
  if (!other.empty()) line += "  under/over " + other;
  if (!detail.empty()) line += "  (" + detail + ")";
  return line;
}

namespace ScreenCheck {

const GameObject* BelowRoot(const GameObject* object) {
  const Transform* t = object ? object->transform() : nullptr;
  while (t && t->parent() && t->parent()->parent()) t = t->parent();
  return t ? t->gameObject() : nullptr;
}

std::vector<ScreenFinding> Run(NullRenderer& renderer, const Options& options) {
  renderer.SetMeasure(&MeasureLikeLabels);
  SceneRenderer::Render(renderer);
  return CheckFrame(renderer, options);
}

std::vector<ScreenFinding> CheckFrame(const NullRenderer& renderer, const Options& options) {
  return FrameCheck(renderer, options).Run();
}

std::optional<std::string> RawTextReason(std::string_view text) {
  static const std::regex format(R"(\{[0-9]+(:[^}]*)?\}|%[sdif@]|%[0-9]*\.[0-9]*f)");
  static const std::regex id(R"((^|[^A-Za-z0-9_])([A-Z][A-Z0-9]*(_[A-Z0-9]+)+)($|[^A-Za-z0-9_]))");
  static const std::regex dump(R"([A-Za-z_]+:-?[0-9]+(\.[0-9]+)?\s*\|)");
  static const std::regex enumName(R"((^|[^A-Za-z0-9])([A-Z][a-z0-9]+([A-Z][a-z0-9]+){2,})($|[^A-Za-z0-9]))");
  const std::string s(text);
  std::smatch m;
  if (std::regex_search(s, m, format)) return "unfilled format mark " + m.str(0);
  if (std::regex_search(s, m, id)) return "id " + m.str(2);
  if (std::regex_search(s, m, dump)) return "dump " + m.str(0);
  if (std::regex_search(s, m, enumName)) return "enum name " + m.str(2);
  return std::nullopt;
}

std::optional<std::string> WhyNotPressable(const Selectable& widget, const NullRenderer& frame,
                                           Vector2& screen) {
  const GameObject* object = widget.gameObject();
  if (!widget.isActiveAndEnabled()) return "it is not active";
  if (!widget.interactable) return "it is not interactable";
  const Camera* camera = CameraFor(*object);
  if (camera == nullptr) return "no camera shows its layer";
  Vector3 centre = widget.transform()->position();
  if (const auto* rt = widget.GetComponent<RectTransform>()) {
    const auto corners = rt->GetWorldCorners();
    centre = (corners[0] + corners[2]) * 0.5f;
  }
  const Vector3 at = camera->WorldToScreenPoint(centre);
  screen = {at.x, at.y};
  const float w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
  if (at.x < 0 || at.y < 0 || at.x > w || at.y > h) {
    return "it is off the screen, at " + Pixels(at.x) + "," + Pixels(at.y) + " on a " + Pixels(w) +
           "x" + Pixels(h) + " screen";
  }
  if (!widget.TakesPointerAt(centre)) return "it is clipped away (outside its list or mask)";
  const Selectable* top = UiEventSystem::Raycast(screen);
  if (top != &widget) {
    return top ? "a touch there reaches " + PathOf(top->gameObject()) : "a touch there reaches nothing";
  }
  // The touch reaches it; is it seen? Something opaque drawn after everything of the widget's
  // own, over its centre, hides it.
  const std::vector<DrawCommand>& commands = frame.Commands();
  const float px = at.x, py = static_cast<float>(frame.Height()) - at.y;
  // What shows of it: its own pictures, or for a bare hit area those of the nearest object it
  // sits in that draws there (a region of a figure whose body a sibling draws).
  const GameObject* shown = object;
  const auto visibleOwn = [&](const GameObject* who) {
    for (const DrawCommand& c : commands) {
      if (ObjectOf(c) == who && c.color.a > 0.05f && Visible(c).Contains(px, py)) return true;
    }
    return false;
  };
  const auto drawnWithin = [&](const GameObject* who) {
    for (const DrawCommand& c : commands) {
      if (IsWithin(ObjectOf(c), who) && c.color.a > 0.05f && Visible(c).Contains(px, py)) return true;
    }
    return false;
  };
  if (!visibleOwn(object) && object->transform()->parent()) {
    shown = object->transform()->parent()->gameObject();
    while (!drawnWithin(shown) && shown->transform()->parent()) shown = shown->transform()->parent()->gameObject();
  }
  std::optional<size_t> last;
  for (size_t i = 0; i < commands.size(); ++i) {
    const GameObject* o = ObjectOf(commands[i]);
    if (IsWithin(o, shown) && Visible(commands[i]).Contains(px, py)) last = i;
  }
  for (size_t i = last ? *last + 1 : 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (c.kind != DrawCommand::Kind::Fill && c.kind != DrawCommand::Kind::Quad) continue;
    const GameObject* o = ObjectOf(c);
    if (o == nullptr || IsWithin(o, shown) || IsWithin(shown, o)) continue;
    const PixelRect spot{px - 1, py - 1, 2, 2};
    if (!Visible(c).Contains(px, py) || !OpaqueOver(c, spot)) continue;
    return "it is drawn under " + PathOf(o);
  }
  return std::nullopt;
}

std::string PathOf(const GameObject* object) {
  if (object == nullptr) return "";
  std::vector<const std::string*> names;
  for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
    names.push_back(&t->gameObject()->name());
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

}  // namespace ScreenCheck
}  // namespace platform
