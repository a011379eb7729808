#include "platform/gfx/SpriteGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kEpsilon = 1e-5f;

class Builder {
 public:
  Builder(const SpriteFrame& frame, const PixelMapping& map, const Color& tint,
          std::vector<TexturedQuad>& out)
      : frame_(frame), map_(map), tint_(tint), out_(out) {
    float tw = frame.texture && frame.texture->width > 0 ? frame.texture->width : 1;
    float th = frame.texture && frame.texture->height > 0 ? frame.texture->height : 1;
    invW_ = 1 / tw;
    invH_ = 1 / th;
  }

  // Local box x0..x1, y0..y1 (y up) showing the frame between fractions fx0..fx1, fy0..fy1
  // (fy down, so fy0 is at y1).
  void Rect(float x0, float y0, float x1, float y1, float fx0, float fy0, float fx1, float fy1) {
    if (x1 - x0 <= kEpsilon || y1 - y0 <= kEpsilon) return;
    TexturedQuad& q = Next();
    q.source = frame_.SheetRect(fx0, fy0, fx1, fy1);
    Corner(q.corners[0], x0, y1, fx0, fy0);
    Corner(q.corners[1], x1, y1, fx1, fy0);
    Corner(q.corners[2], x1, y0, fx1, fy1);
    Corner(q.corners[3], x0, y0, fx0, fy1);
  }

  // A triangle of local points with their frame fractions; the last corner repeats.
  void Triangle(const std::array<float, 4>& a, const std::array<float, 4>& b,
                const std::array<float, 4>& c) {
    TexturedQuad& q = Next();
    float fx0 = std::min({a[2], b[2], c[2]}), fx1 = std::max({a[2], b[2], c[2]});
    float fy0 = std::min({a[3], b[3], c[3]}), fy1 = std::max({a[3], b[3], c[3]});
    q.source = frame_.SheetRect(fx0, fy0, fx1, fy1);
    Corner(q.corners[0], a[0], a[1], a[2], a[3]);
    Corner(q.corners[1], b[0], b[1], b[2], b[3]);
    Corner(q.corners[2], c[0], c[1], c[2], c[3]);
    q.corners[3] = q.corners[2];
  }

  // Repeats the frame part fx0..fx1, fy0..fy1 over the box at tileW x tileH local units a
  // tile, from the top-left; the last column and row show part of a tile. Zero tile sizes
  // stretch along that axis.
  void Tiles(float x0, float y0, float x1, float y1, float fx0, float fy0, float fx1, float fy1,
             float tileW, float tileH) {
    if (x1 - x0 <= kEpsilon || y1 - y0 <= kEpsilon) return;
    if (tileW <= kEpsilon) tileW = x1 - x0;
    if (tileH <= kEpsilon) tileH = y1 - y0;
    int cols = std::max(1, static_cast<int>(std::ceil((x1 - x0) / tileW - 1e-4f)));
    int rows = std::max(1, static_cast<int>(std::ceil((y1 - y0) / tileH - 1e-4f)));
    if (static_cast<long long>(cols) * rows > kMaxTilesPerRegion) {
      Rect(x0, y0, x1, y1, fx0, fy0, fx1, fy1);
      return;
    }
    for (int r = 0; r < rows; ++r) {
      float top = y1 - r * tileH;
      float bottom = std::max(y0, top - tileH);
      float partY = (top - bottom) / tileH;
      for (int c = 0; c < cols; ++c) {
        float left = x0 + c * tileW;
        float right = std::min(x1, left + tileW);
        float partX = (right - left) / tileW;
        Rect(left, bottom, right, top, fx0, fy0, fx0 + (fx1 - fx0) * partX,
             fy0 + (fy1 - fy0) * partY);
      }
    }
  }

  int added() const { return added_; }

 private:
  TexturedQuad& Next() {
    ++added_;
    TexturedQuad& q = out_.emplace_back();
    q.texture = frame_.texture;
    q.tint = tint_;
    return q;
  }
  // SpriteFrame::TexCoord with the divisions done once.
  void Corner(QuadVertex& v, float x, float y, float fx, float fy) const {
    map_.Map(x, y, v.x, v.y);
    float fw = static_cast<float>(frame_.width), fh = static_cast<float>(frame_.height);
    float sx = frame_.rotated ? frame_.x + (1 - fy) * fh : frame_.x + fx * fw;
    float sy = frame_.rotated ? frame_.y + fx * fw : frame_.y + fy * fh;
    v.u = sx * invW_;
    v.v = sy * invH_;
  }

  const SpriteFrame& frame_;
  const PixelMapping& map_;
  Color tint_;
  std::vector<TexturedQuad>& out_;
  float invW_ = 1;
  float invH_ = 1;
  int added_ = 0;
};

struct Box {
  float x0, y0, x1, y1;
};

// Column and row stops of a nine-slice: local positions and frame fractions.
struct Slices {
  std::array<float, 4> xs, fxs;  // left to right
  std::array<float, 4> ys, fys;  // top to bottom
};

Slices SliceStops(const Box& box, const SpriteFrame& frame, const SliceBorder& b, float ppu) {
  float fw = static_cast<float>(std::max(1, frame.width));
  float fh = static_cast<float>(std::max(1, frame.height));
  float w = box.x1 - box.x0, h = box.y1 - box.y0;
  float l = b.left / ppu, r = b.right / ppu, t = b.top / ppu, bo = b.bottom / ppu;
  // A box narrower than its borders shrinks them alike rather than overlapping them.
  if (l + r > w && l + r > 0) {
    float s = w / (l + r);
    l *= s;
    r *= s;
  }
  if (t + bo > h && t + bo > 0) {
    float s = h / (t + bo);
    t *= s;
    bo *= s;
  }
  Slices s;
  s.xs = {box.x0, box.x0 + l, box.x1 - r, box.x1};
  s.fxs = {0, b.left / fw, 1 - b.right / fw, 1};
  s.ys = {box.y1, box.y1 - t, box.y0 + bo, box.y0};
  s.fys = {0, b.top / fh, 1 - b.bottom / fh, 1};
  return s;
}

void BuildSliced(Builder& out, const Box& box, const SpriteFrame& frame, const SliceBorder& b,
                 const SpriteShape& shape) {
  Slices s = SliceStops(box, frame, b, shape.pixelsPerUnit);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !shape.fillCenter) continue;
      out.Rect(s.xs[col], s.ys[row + 1], s.xs[col + 1], s.ys[row], s.fxs[col], s.fys[row],
               s.fxs[col + 1], s.fys[row + 1]);
    }
  }
}

void BuildTiled(Builder& out, const Box& box, const SpriteFrame& frame, const SliceBorder& b,
                const SpriteShape& shape) {
  float ppu = shape.pixelsPerUnit;
  float tileW = (frame.width - b.left - b.right) / ppu;
  float tileH = (frame.height - b.top - b.bottom) / ppu;
  Slices s = SliceStops(box, frame, b, ppu);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !shape.fillCenter) continue;
      // Corners keep their size; edges repeat along their length, the centre both ways.
      float tw = col == 1 ? tileW : 0;
      float th = row == 1 ? tileH : 0;
      out.Tiles(s.xs[col], s.ys[row + 1], s.xs[col + 1], s.ys[row], s.fxs[col], s.fys[row],
                s.fxs[col + 1], s.fys[row + 1], tw, th);
    }
  }
}

// A point of the unit square's edge (-1..1 both ways) in the direction of angle (radians).
void EdgePoint(double angle, float& sx, float& sy) {
  double c = std::cos(angle), s = std::sin(angle);
  double m = std::max(std::fabs(c), std::fabs(s));
  sx = static_cast<float>(c / m);
  sy = static_cast<float>(s / m);
}

void BuildRadial(Builder& out, const Box& box, const SpriteShape& shape, float amount) {
  constexpr double kPi = std::numbers::pi;
  double start = 0;
  switch (shape.fillOrigin) {
    case FillOrigin::Bottom: start = -kPi / 2; break;
    case FillOrigin::Right: start = 0; break;
    case FillOrigin::Top: start = kPi / 2; break;
    case FillOrigin::Left: start = kPi; break;
  }
  // Local y is up, so a clockwise sweep on screen turns towards smaller angles.
  double direction = shape.fillClockwise ? -1 : 1;
  double sweep = amount * 2 * kPi;
  // Progress (0..sweep) of the points where the edge turns: the square's corners.
  std::array<double, 6> stops{};
  int n = 0;
  stops[n++] = 0;
  std::array<double, 4> corners{};
  int nc = 0;
  for (int k = 0; k < 4; ++k) {
    double corner = kPi / 4 + k * kPi / 2;
    double progress = std::fmod(direction * (corner - start), 2 * kPi);
    if (progress < 0) progress += 2 * kPi;
    if (progress > 1e-9 && progress < sweep - 1e-9) corners[nc++] = progress;
  }
  std::sort(corners.begin(), corners.begin() + nc);
  for (int i = 0; i < nc; ++i) stops[n++] = corners[i];
  stops[n++] = sweep;
  // The sweep is measured on the unit square, so an eighth reaches a corner of any image.
  auto local = [&](float sx, float sy) {
    float fx = (sx + 1) * 0.5f, fyUp = (sy + 1) * 0.5f;
    return std::array<float, 4>{box.x0 + fx * (box.x1 - box.x0), box.y0 + fyUp * (box.y1 - box.y0),
                                fx, 1 - fyUp};
  };
  std::array<float, 4> centre = local(0, 0);
  for (int i = 0; i + 1 < n; ++i) {
    float ax, ay, bx, by;
    EdgePoint(start + direction * stops[i], ax, ay);
    EdgePoint(start + direction * stops[i + 1], bx, by);
    out.Triangle(centre, local(ax, ay), local(bx, by));
  }
}

void BuildFilled(Builder& out, const Box& box, const SpriteShape& shape) {
  float a = std::clamp(shape.fillAmount, 0.0f, 1.0f);
  if (a <= 0) return;
  float w = box.x1 - box.x0, h = box.y1 - box.y0;
  switch (shape.fillMethod) {
    case FillMethod::Horizontal:
      if (shape.fillOrigin == FillOrigin::Right) {
        out.Rect(box.x1 - a * w, box.y0, box.x1, box.y1, 1 - a, 0, 1, 1);
      } else {
        out.Rect(box.x0, box.y0, box.x0 + a * w, box.y1, 0, 0, a, 1);
      }
      return;
    case FillMethod::Vertical:
      if (shape.fillOrigin == FillOrigin::Top) {
        out.Rect(box.x0, box.y1 - a * h, box.x1, box.y1, 0, 0, 1, a);
      } else {
        out.Rect(box.x0, box.y0, box.x1, box.y0 + a * h, 0, 1 - a, 1, 1);
      }
      return;
    case FillMethod::Radial360:
      if (a >= 1) {
        out.Rect(box.x0, box.y0, box.x1, box.y1, 0, 0, 1, 1);
      } else {
        BuildRadial(out, box, shape, a);
      }
      return;
  }
}

}  // namespace

int BuildSpriteQuads(const SpriteFrame& frame, const SpriteShape& shape, const PixelMapping& map,
                     const Color& tint, std::vector<TexturedQuad>& out) {
  const size_t first = out.size();
  Builder builder(frame, map, tint, out);
  Box box{-shape.pivot.x * shape.width, -shape.pivot.y * shape.height,
          (1 - shape.pivot.x) * shape.width, (1 - shape.pivot.y) * shape.height};
  const SliceBorder& border = frame.border.any() ? frame.border : shape.border;
  switch (shape.type) {
    case SpriteType::Simple: builder.Rect(box.x0, box.y0, box.x1, box.y1, 0, 0, 1, 1); break;
    case SpriteType::Sliced: BuildSliced(builder, box, frame, border, shape); break;
    case SpriteType::Tiled: BuildTiled(builder, box, frame, border, shape); break;
    case SpriteType::Filled: BuildFilled(builder, box, shape); break;
  }
  // The parts of an upright sliced or tiled sprite meet on whole pixels: each part is drawn
  // alone, and parts ending and starting within one pixel left a seam of background between.
  if ((shape.type == SpriteType::Sliced || shape.type == SpriteType::Tiled) && map.axisXy == 0 &&
      map.axisYx == 0) {
    for (size_t at = first; at < out.size(); ++at) {
      for (QuadVertex& v : out[at].corners) {
        v.x = std::round(v.x);
        v.y = std::round(v.y);
      }
    }
  }
  return builder.added();
}

void DrawSpriteQuads(const SpriteFrame& frame, const SpriteShape& shape, const PixelMapping& map,
                     const Color& tint, Renderer& renderer) {
  static std::vector<TexturedQuad> quads;
  quads.clear();
  BuildSpriteQuads(frame, shape, map, tint, quads);
  for (const TexturedQuad& q : quads) renderer.DrawQuad(q);
}

}  // namespace platform
