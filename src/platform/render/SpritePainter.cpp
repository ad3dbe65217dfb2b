#include "platform/render/SpritePainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/ProceduralTextures.h"

namespace gb {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Painter {
  ImDrawList& dl;
  Rect r;
  Color tint;

  ImVec2 At(float u, float v) const { return {r.x + u * r.width, r.y + v * r.height}; }
  float Side() const { return std::min(r.width, r.height); }
  ImU32 Col(Color c) const {
    return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}.Packed();
  }
  void Box(float u0, float v0, float u1, float v1, Color c, float rounding = 0) const {
    SpritePainter::FillRounded(dl, At(u0, v0), At(u1, v1), Col(c), rounding);
  }
  void Disc(float u, float v, float radius, Color c) const {
    dl.AddCircleFilled(At(u, v), radius * Side(), Col(c), 32);
  }
  /// A five-pointed star centred at (u, v) with outer radius `radius` of the smaller side.
  void Star(float u, float v, float radius, Color c) const {
    ImVec2 centre = At(u, v);
    float outer = radius * Side(), inner = outer * 0.42f;
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
      float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
      float rad = i % 2 == 0 ? outer : inner;
      points[i] = {centre.x + rad * std::cos(a), centre.y + rad * std::sin(a)};
    }
    // A fan from the centre keeps the concave outline right.
    for (int i = 0; i < 10; ++i)
      dl.AddTriangleFilled(centre, points[i], points[(i + 1) % 10], Col(c));
  }
  void Crescent(float u, float v, float radius, Color c, Color background) const {
    Disc(u, v, radius, c);
    Disc(u + radius * 0.28f * Side() / r.width, v, radius * 0.8f, background);
  }
  void Stripes(bool vertical, std::initializer_list<Color> colours) const {
    float n = static_cast<float>(colours.size()), i = 0;
    for (Color c : colours) {
      if (vertical)
        Box(i / n, 0, (i + 1) / n, 1, c);
      else
        Box(0, i / n, 1, (i + 1) / n, c);
      ++i;
    }
  }
  void Padlock(Color c) const {
    ImVec2 centre = At(0.5f, 0.42f);
    float s = Side();
    dl.PathArcTo(centre, s * 0.2f, kPi, 2 * kPi, 16);
    dl.PathStroke(Col(c), 0, s * 0.08f);
    dl.AddLine({centre.x - s * 0.2f, centre.y}, {centre.x - s * 0.2f, centre.y + s * 0.08f}, Col(c),
               s * 0.08f);
    dl.AddLine({centre.x + s * 0.2f, centre.y}, {centre.x + s * 0.2f, centre.y + s * 0.08f}, Col(c),
               s * 0.08f);
    dl.AddRectFilled({centre.x - s * 0.3f, centre.y + s * 0.06f},
                     {centre.x + s * 0.3f, centre.y + s * 0.45f}, Col(c), s * 0.06f);
  }
};

Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
          static_cast<float>(rgb & 0xff) / 255, 1};
}

const Color kWhite = Hex(0xffffff), kRed = Hex(0xd52b1e), kBlue = Hex(0x1f3a93),
            kGreen = Hex(0x0b7a3b), kYellow = Hex(0xf7d117), kBlack = Hex(0x111111);

bool Flag(const Painter& p, std::string_view name) {
  if (name == "french")
    p.Stripes(true, {Hex(0x0055a4), kWhite, Hex(0xef4135)});
  else if (name == "russian")
    p.Stripes(false, {kWhite, Hex(0x0039a6), Hex(0xd52b1e)});
  else if (name == "india") {
    p.Stripes(false, {Hex(0xff9933), kWhite, Hex(0x138808)});
    p.Disc(0.5f, 0.5f, 0.12f, Hex(0x000080));
    p.Disc(0.5f, 0.5f, 0.08f, kWhite);
  } else if (name == "pakistan") {
    p.Box(0, 0, 0.25f, 1, kWhite);
    p.Box(0.25f, 0, 1, 1, Hex(0x01411c));
    p.Crescent(0.6f, 0.5f, 0.3f, kWhite, Hex(0x01411c));
  } else if (name == "turkish") {
    p.Box(0, 0, 1, 1, Hex(0xe30a17));
    p.Crescent(0.4f, 0.5f, 0.3f, kWhite, Hex(0xe30a17));
    p.Star(0.66f, 0.5f, 0.13f, kWhite);
  } else if (name == "canada") {
    p.Stripes(true, {kRed, kWhite, kWhite, kRed});
    p.Star(0.5f, 0.52f, 0.3f, kRed);
  } else if (name == "brazil") {
    p.Box(0, 0, 1, 1, Hex(0x009c3b));
    p.dl.AddQuadFilled(p.At(0.5f, 0.1f), p.At(0.92f, 0.5f), p.At(0.5f, 0.9f), p.At(0.08f, 0.5f),
                       p.Col(Hex(0xffdf00)));
    p.Disc(0.5f, 0.5f, 0.22f, Hex(0x002776));
  } else if (name == "ameica") {
    for (int i = 0; i < 7; ++i)
      p.Box(0, static_cast<float>(i) / 7, 1, static_cast<float>(i + 1) / 7,
            i % 2 == 0 ? Hex(0xb22234) : kWhite);
    p.Box(0, 0, 0.42f, 4.0f / 7, Hex(0x3c3b6e));
  } else if (name == "Malaysian") {
    for (int i = 0; i < 8; ++i)
      p.Box(0, static_cast<float>(i) / 8, 1, static_cast<float>(i + 1) / 8,
            i % 2 == 0 ? Hex(0xcc0001) : kWhite);
    p.Box(0, 0, 0.5f, 0.5f, Hex(0x010066));
    p.Crescent(0.2f, 0.25f, 0.18f, Hex(0xffcc00), Hex(0x010066));
  } else if (name == "Saudi-arabia") {
    p.Box(0, 0, 1, 1, Hex(0x006c35));
    p.Box(0.2f, 0.62f, 0.8f, 0.7f, kWhite);
  } else if (name == "Iraq") {
    p.Stripes(false, {Hex(0xce1126), kWhite, kBlack});
    p.Star(0.5f, 0.5f, 0.12f, Hex(0x007a3d));
  } else {
    return false;
  }
  return true;
}

/// A head and shoulders on a coloured disc; the number picks the colours.
void Avatar(const Painter& p, int number) {
  static const Color backgrounds[] = {Hex(0x2e86de), Hex(0xe67e22), Hex(0x27ae60), Hex(0x8e44ad),
                                      Hex(0xc0392b), Hex(0x16a085), Hex(0xf1c40f), Hex(0x34495e)};
  static const Color skins[] = {Hex(0xf1c27d), Hex(0xe0ac69), Hex(0xc68642), Hex(0x8d5524)};
  Color bg = backgrounds[static_cast<size_t>(number) % 8];
  Color skin = skins[static_cast<size_t>(number) % 4];
  p.Disc(0.5f, 0.5f, 0.5f, bg);
  float s = p.Side();
  ImVec2 c = p.At(0.5f, 0.5f);
  p.dl.AddCircleFilled({c.x, c.y + s * 0.42f}, s * 0.34f, p.Col(Hex(0xecf0f1)), 32);
  p.dl.AddCircleFilled({c.x, c.y - s * 0.08f}, s * 0.2f, p.Col(skin), 32);
}

void Medal(const Painter& p, int rank) {
  static const Color metals[] = {Hex(0xf5c518), Hex(0xc0c0c0), Hex(0xcd7f32)};
  Color metal = metals[std::clamp(rank - 1, 0, 2)];
  p.dl.AddTriangleFilled(p.At(0.3f, 0), p.At(0.5f, 0), p.At(0.5f, 0.55f), p.Col(Hex(0x2e86de)));
  p.dl.AddTriangleFilled(p.At(0.7f, 0), p.At(0.5f, 0), p.At(0.5f, 0.55f), p.Col(Hex(0xc0392b)));
  p.Disc(0.5f, 0.64f, 0.34f, metal);
  p.Star(0.5f, 0.64f, 0.18f, Hex(0xffffff).withAlpha(0.8f));
}

/// The number after `prefix` ("avatar3" -> 3), or -1.
int Numbered(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
  int n = 0;
  for (char ch : name.substr(prefix.size())) {
    if (ch < '0' || ch > '9') return -1;
    n = n * 10 + (ch - '0');
  }
  return n;
}

/// The painter of the square centred in `p`'s rectangle: icons keep their shape in any box.
Painter Square(const Painter& p) {
  float side = p.Side();
  return {
      p.dl, {p.r.x + (p.r.width - side) / 2, p.r.y + (p.r.height - side) / 2, side, side}, p.tint};
}

/// The HUD and menu icons: one colour (the image's), drawn in the square in the middle.
bool Icon(const Painter& outer, std::string_view name) {
  Painter p = Square(outer);
  float s = p.Side();
  ImU32 c = p.Col(Color{1, 1, 1, 1});
  auto arc = [&](float u, float v, float radius, float from, float to, float width) {
    p.dl.PathArcTo(p.At(u, v), radius * s, from, to, 24);
    p.dl.PathStroke(c, 0, width * s);
  };
  if (name == "pause") {
    p.Box(0.26f, 0.2f, 0.43f, 0.8f, Color{1, 1, 1, 1}, s * 0.04f);
    p.Box(0.57f, 0.2f, 0.74f, 0.8f, Color{1, 1, 1, 1}, s * 0.04f);
  } else if (name == "play") {
    p.dl.AddTriangleFilled(p.At(0.3f, 0.18f), p.At(0.82f, 0.5f), p.At(0.3f, 0.82f), c);
  } else if (name == "camera") {
    // A camera body with its viewfinder hump and a ringed lens.
    p.Box(0.36f, 0.22f, 0.64f, 0.34f, Color{1, 1, 1, 1}, s * 0.03f);
    p.Box(0.12f, 0.3f, 0.88f, 0.78f, Color{1, 1, 1, 1}, s * 0.08f);
    p.dl.AddCircle(p.At(0.5f, 0.54f), s * 0.15f, p.Col(Color{0, 0, 0, 0.55f}), 24, s * 0.07f);
  } else if (name == "mirror") {
    // A rear-view mirror on its stalk.
    p.Box(0.46f, 0.18f, 0.54f, 0.36f, Color{1, 1, 1, 1});
    p.Box(0.1f, 0.34f, 0.9f, 0.7f, Color{1, 1, 1, 1}, s * 0.14f);
    p.Box(0.2f, 0.43f, 0.8f, 0.61f, Color{0, 0, 0, 0.45f}, s * 0.08f);
  } else if (name == "gear") {
    // A cog: eight teeth round a thick ring.
    ImVec2 centre = p.At(0.5f, 0.5f);
    for (int i = 0; i < 8; ++i) {
      float a = static_cast<float>(i) * kPi / 4;
      ImVec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
      auto at = [&](float along, float across) {
        return ImVec2{centre.x + (dir.x * along + side.x * across) * s,
                      centre.y + (dir.y * along + side.y * across) * s};
      };
      p.dl.AddQuadFilled(at(0.2f, -0.09f), at(0.42f, -0.065f), at(0.42f, 0.065f), at(0.2f, 0.09f),
                         c);
    }
    arc(0.5f, 0.5f, 0.22f, 0, 2 * kPi, 0.14f);
  } else if (name == "sound" || name == "sound_off") {
    // A speaker and its waves (struck through when off).
    p.Box(0.12f, 0.38f, 0.3f, 0.62f, Color{1, 1, 1, 1});
    p.dl.AddQuadFilled(p.At(0.28f, 0.38f), p.At(0.52f, 0.16f), p.At(0.52f, 0.84f),
                       p.At(0.28f, 0.62f), c);
    if (name == "sound") {
      arc(0.5f, 0.5f, 0.16f, -kPi / 4, kPi / 4, 0.07f);
      arc(0.5f, 0.5f, 0.3f, -kPi / 4, kPi / 4, 0.07f);
    } else {
      p.dl.AddLine(p.At(0.62f, 0.34f), p.At(0.88f, 0.66f), c, s * 0.08f);
      p.dl.AddLine(p.At(0.88f, 0.34f), p.At(0.62f, 0.66f), c, s * 0.08f);
    }
  } else if (name == "music") {
    // Two beamed quavers.
    p.Disc(0.3f, 0.74f, 0.12f, Color{1, 1, 1, 1});
    p.Disc(0.7f, 0.66f, 0.12f, Color{1, 1, 1, 1});
    p.Box(0.36f, 0.24f, 0.42f, 0.74f, Color{1, 1, 1, 1});
    p.Box(0.76f, 0.16f, 0.82f, 0.66f, Color{1, 1, 1, 1});
    p.dl.AddQuadFilled(p.At(0.36f, 0.24f), p.At(0.82f, 0.14f), p.At(0.82f, 0.26f),
                       p.At(0.36f, 0.36f), c);
  } else if (name == "restart") {
    // A circling arrow.
    arc(0.5f, 0.52f, 0.28f, -kPi * 0.35f, kPi * 1.35f, 0.1f);
    ImVec2 tip =
        p.At(0.5f + 0.28f * std::cos(-kPi * 0.35f), 0.52f + 0.28f * std::sin(-kPi * 0.35f));
    p.dl.AddTriangleFilled({tip.x - s * 0.16f, tip.y - s * 0.1f},
                           {tip.x + s * 0.1f, tip.y - s * 0.16f},
                           {tip.x + s * 0.04f, tip.y + s * 0.12f}, c);
  } else if (name == "arrow_left" || name == "arrow_right") {
    // A broad arrowhead, the steering buttons' mark.
    float d = name == "arrow_left" ? -1.0f : 1.0f;
    p.dl.AddTriangleFilled(p.At(0.5f + d * 0.3f, 0.5f), p.At(0.5f - d * 0.22f, 0.18f),
                           p.At(0.5f - d * 0.22f, 0.82f), c);
  } else if (name == "mirror_left" || name == "mirror_right") {
    // A door mirror on its arm, on the side it shows.
    float d = name == "mirror_left" ? -1.0f : 1.0f;
    auto u = [&](float along) { return 0.5f + d * along; };
    p.dl.AddQuadFilled(p.At(u(-0.38f), 0.58f), p.At(u(-0.1f), 0.5f), p.At(u(-0.1f), 0.62f),
                       p.At(u(-0.38f), 0.7f), c);
    p.Box(std::min(u(-0.14f), u(0.4f)), 0.22f, std::max(u(-0.14f), u(0.4f)), 0.72f,
          Color{1, 1, 1, 1}, s * 0.1f);
    p.Box(std::min(u(-0.06f), u(0.32f)), 0.3f, std::max(u(-0.06f), u(0.32f)), 0.64f,
          Color{0, 0, 0, 0.45f}, s * 0.06f);
  } else if (name == "view_top") {
    // A vehicle seen from above inside the view's frame.
    p.dl.AddRect(p.At(0.12f, 0.12f), p.At(0.88f, 0.88f), c, s * 0.08f, 0, s * 0.07f);
    p.Box(0.36f, 0.24f, 0.64f, 0.76f, Color{1, 1, 1, 1}, s * 0.08f);
    p.Box(0.4f, 0.34f, 0.6f, 0.46f, Color{0, 0, 0, 0.45f}, s * 0.03f);
  } else if (name == "wheel") {
    // A steering wheel: rim, hub and three spokes.
    arc(0.5f, 0.5f, 0.34f, 0, 2 * kPi, 0.1f);
    p.Disc(0.5f, 0.52f, 0.1f, Color{1, 1, 1, 1});
    p.dl.AddLine(p.At(0.18f, 0.46f), p.At(0.82f, 0.46f), c, s * 0.08f);
    p.dl.AddLine(p.At(0.5f, 0.52f), p.At(0.5f, 0.84f), c, s * 0.08f);
  } else if (name == "home") {
    p.dl.AddTriangleFilled(p.At(0.5f, 0.14f), p.At(0.9f, 0.5f), p.At(0.1f, 0.5f), c);
    p.Box(0.22f, 0.48f, 0.78f, 0.86f, Color{1, 1, 1, 1});
    p.Box(0.42f, 0.6f, 0.58f, 0.86f, Color{0, 0, 0, 0.45f});
  } else if (name == "gas_pedal") {
    // A hanging accelerator pedal: its arm coming down from above onto a ribbed plate.
    p.Box(0.46f, 0.06f, 0.54f, 0.34f, Color{1, 1, 1, 1}, s * 0.03f);
    p.Box(0.26f, 0.3f, 0.74f, 0.94f, Color{1, 1, 1, 1}, s * 0.1f);
    for (int i = 0; i < 4; ++i) {
      float v = 0.4f + 0.13f * static_cast<float>(i);
      p.Box(0.34f, v, 0.66f, v + 0.05f, Color{0, 0, 0, 0.4f}, s * 0.02f);
    }
  } else if (name == "gear_up") {
    // An arrow pointing up out of a shift gate's bar.
    p.dl.AddTriangleFilled(p.At(0.5f, 0.1f), p.At(0.86f, 0.48f), p.At(0.14f, 0.48f), c);
    p.Box(0.38f, 0.46f, 0.62f, 0.74f, Color{1, 1, 1, 1});
    p.Box(0.16f, 0.8f, 0.84f, 0.9f, Color{1, 1, 1, 1}, s * 0.04f);
  } else if (name == "point_right" || name == "point_down") {
    // A broad arrow on its shaft that points at the control a lesson teaches.
    bool right = name == "point_right";
    auto at = [&](float along, float across) {
      return right ? p.At(along, across) : p.At(1 - across, along);
    };
    p.dl.AddQuadFilled(at(0.1f, 0.38f), at(0.56f, 0.38f), at(0.56f, 0.62f), at(0.1f, 0.62f), c);
    p.dl.AddTriangleFilled(at(0.5f, 0.14f), at(0.92f, 0.5f), at(0.5f, 0.86f), c);
  } else {
    return false;
  }
  return true;
}

bool Draw(const Painter& p, std::string_view name) {
  if (Icon(p, name)) return true;
  if (name == "star") {
    p.Star(0.5f, 0.53f, 0.5f, Color{1, 1, 1, 1});
  } else if (name == "round") {
    p.Disc(0.5f, 0.5f, 0.5f, Color{1, 1, 1, 1});
  } else if (name == "pedal") {
    p.Box(0, 0, 1, 1, Color{1, 1, 1, 1}, ProceduralTextures::kPedalRounding * p.Side());
  } else if (name == "shift_dial") {
    // The race dial in small: red arcs either side of the green shift band, the needle in it.
    Painter q = Square(p);
    float s = q.Side();
    ImVec2 centre = q.At(0.5f, 0.56f);
    SpritePainter::FillRing(q.dl, centre, s * 0.3f, s * 0.44f, -kPi * 0.75f, kPi * 0.85f,
                            q.Col(Hex(0xd9342b)));
    SpritePainter::FillRing(q.dl, centre, s * 0.3f, s * 0.44f, kPi * 0.1f, kPi * 0.35f,
                            q.Col(Hex(0x2fbf4a)));
    SpritePainter::FillRing(q.dl, centre, s * 0.3f, s * 0.44f, kPi * 0.45f, kPi * 0.3f,
                            q.Col(Hex(0xd9342b)));
    float needle = kPi * 0.28f;
    q.dl.AddLine(centre,
                 {centre.x + s * 0.4f * std::sin(needle), centre.y - s * 0.4f * std::cos(needle)},
                 q.Col(kWhite), s * 0.06f);
    q.Disc(0.5f, 0.56f, 0.07f, kWhite);
  } else if (name == "coin") {
    // A gold piece with a raised rim and a star stamped in the middle.
    p.Disc(0.5f, 0.5f, 0.5f, Hex(0xc98a10));
    p.Disc(0.5f, 0.5f, 0.4f, Hex(0xf5c542));
    p.Star(0.5f, 0.52f, 0.22f, Hex(0xc98a10));
  } else if (name == "energy") {
    // A lightning bolt on a round badge.
    p.Disc(0.5f, 0.5f, 0.5f, Hex(0x2f7fd8));
    ImU32 bolt = p.Col(kYellow);
    p.dl.AddTriangleFilled(p.At(0.58f, 0.14f), p.At(0.30f, 0.56f), p.At(0.52f, 0.56f), bolt);
    p.dl.AddTriangleFilled(p.At(0.48f, 0.44f), p.At(0.70f, 0.44f), p.At(0.42f, 0.86f), bolt);
  } else if (name == "lock") {
    // A lock covers what it locks: a panel in the image's colour, a pale padlock at its start
    // (centred when the lock is square), leaving room for a price label.
    p.Box(0, 0, 1, 1, Color{1, 1, 1, 1}, p.Side() * 0.12f);
    float side = p.Side() * 0.55f;
    bool wide = p.r.width > p.r.height * 1.5f;
    float x = wide ? p.r.x + p.r.height * 0.15f : p.r.x + (p.r.width - side) / 2;
    Painter icon{p.dl, {x, p.r.y + (p.r.height - side) / 2, side, side}, Color{1, 1, 1, 0.45f}};
    icon.Padlock(Color{1, 1, 1, 1});
  } else if (name == "level_locked") {
    p.Box(0, 0, 1, 1, Color{1, 1, 1, 1}, p.Side() * 0.12f);
    // A small padlock in the lower corner leaves the middle to the level's number.
    float side = p.Side() * 0.28f;
    Painter inner{p.dl,
                  {p.r.x + p.r.width - side * 1.25f, p.r.y + p.r.height - side * 1.25f, side, side},
                  Color{1, 1, 1, 0.85f}};
    inner.Padlock(Hex(0x202020));
  } else if (name == "level_completed" || name == "level_selected") {
    // The panel in the image's colour with a badge in the lower corner: a green tick on a done
    // level, an orange play mark and an orange rim on the newest playable one.
    bool done = name == "level_completed";
    Color accent = done ? Hex(0x35b060) : Hex(0xee7626);
    float rounding = p.Side() * 0.12f;
    if (!done) {
      Painter rim{p.dl, p.r, Color{1, 1, 1, 1}};
      rim.Box(0, 0, 1, 1, accent, rounding);
      float inset = p.Side() * 0.04f;
      Painter{p.dl,
              {p.r.x + inset, p.r.y + inset, p.r.width - 2 * inset, p.r.height - 2 * inset},
              p.tint}
          .Box(0, 0, 1, 1, Color{1, 1, 1, 1}, rounding - inset);
    } else {
      p.Box(0, 0, 1, 1, Color{1, 1, 1, 1}, rounding);
    }
    float side = p.Side() * 0.28f;
    Painter badge{p.dl,
                  {p.r.x + p.r.width - side * 1.25f, p.r.y + p.r.height - side * 1.25f, side, side},
                  Color{1, 1, 1, 1}};
    badge.Disc(0.5f, 0.5f, 0.5f, accent);
    ImU32 ink = badge.Col(kWhite);
    if (done) {
      badge.dl.AddLine(badge.At(0.27f, 0.52f), badge.At(0.44f, 0.69f), ink, side * 0.11f);
      badge.dl.AddLine(badge.At(0.44f, 0.69f), badge.At(0.74f, 0.34f), ink, side * 0.11f);
    } else {
      badge.dl.AddTriangleFilled(badge.At(0.38f, 0.28f), badge.At(0.38f, 0.72f),
                                 badge.At(0.74f, 0.5f), ink);
    }
  } else if (int n = Numbered(name, "avatar"); n >= 0) {
    Avatar(p, n);
  } else if (int o = Numbered(name, "opponent"); o >= 0) {
    Avatar(p, o + 4);
  } else if (int rank = Numbered(name, "rank"); rank >= 0) {
    Medal(p, rank);
  } else {
    return Flag(p, name);
  }
  return true;
}

}  // namespace

void SpritePainter::FillRounded(ImDrawList& dl, ImVec2 a, ImVec2 b, unsigned colour,
                                float rounding) {
  float r = std::min(rounding, std::min(b.x - a.x, b.y - a.y) * 0.5f - 1);
  bool opaque = ((colour >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF;
  if (!opaque || r < 2) {
    // See-through pieces would show their overlaps; small corners are cheap either way.
    dl.AddRectFilled(a, b, colour, std::max(rounding, 0.0f));
    return;
  }
  // The straight parts reach 1 px into the corner squares, under the corners' smoothed edges.
  dl.AddRectFilled({a.x, a.y + r - 1}, {b.x, b.y - r + 1}, colour);
  dl.AddRectFilled({a.x + r - 1, a.y}, {b.x - r + 1, a.y + r}, colour);
  dl.AddRectFilled({a.x + r - 1, b.y - r}, {b.x - r + 1, b.y}, colour);
  // Quarter discs, swept as ImGui sweeps a rounded rectangle's corners (12 steps a turn; y
  // points down): their smoothing fringe over the same opaque colour leaves no seam.
  auto corner = [&](ImVec2 centre, int from, int to) {
    dl.PathLineTo(centre);
    dl.PathArcToFast(centre, r, from, to);
    dl.PathFillConvex(colour);
  };
  corner({a.x + r, a.y + r}, 6, 9);
  corner({b.x - r, a.y + r}, 9, 12);
  corner({b.x - r, b.y - r}, 0, 3);
  corner({a.x + r, b.y - r}, 3, 6);
}

void SpritePainter::FillRing(ImDrawList& dl, ImVec2 centre, float inner, float outer, float from,
                             float sweep, unsigned colour) {
  if (outer <= 0 || sweep == 0 || ((colour >> IM_COL32_A_SHIFT) & 0xFF) == 0) return;
  inner = std::clamp(inner, 0.0f, outer);
  // As many steps as ImGui gives a whole circle of this radius, in proportion to the sweep.
  float share = std::min(std::abs(sweep) / (2 * kPi), 1.0f);
  int steps = std::max(2, static_cast<int>(std::ceil(
                              static_cast<float>(dl._CalcCircleAutoSegmentCount(outer)) * share)));
  // The outer edge fades out over a pixel, as ImGui smooths a filled shape; the inner edge is
  // hard, as it lies under whatever fills the middle (a dial's face).
  float fringe = 0.5f * dl._FringeScale;
  float hard = std::max(inner, outer - fringe), soft = outer + fringe;
  ImU32 clear = colour & ~IM_COL32_A_MASK;
  ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  auto at = [&](float radius, float angle) {
    return ImVec2{centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)};
  };
  dl.PrimReserve(steps * 12, (steps + 1) * 3);
  auto base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
  for (int i = 0; i <= steps; ++i) {
    float angle = from + sweep * static_cast<float>(i) / static_cast<float>(steps);
    dl.PrimWriteVtx(at(inner, angle), uv, colour);
    dl.PrimWriteVtx(at(hard, angle), uv, colour);
    dl.PrimWriteVtx(at(soft, angle), uv, clear);
  }
  for (int i = 0; i < steps; ++i) {
    auto a = static_cast<ImDrawIdx>(base + i * 3), b = static_cast<ImDrawIdx>(a + 3);
    for (int band = 0; band < 2; ++band) {
      auto a0 = static_cast<ImDrawIdx>(a + band), b0 = static_cast<ImDrawIdx>(b + band);
      dl.PrimWriteIdx(a0);
      dl.PrimWriteIdx(static_cast<ImDrawIdx>(a0 + 1));
      dl.PrimWriteIdx(static_cast<ImDrawIdx>(b0 + 1));
      dl.PrimWriteIdx(a0);
      dl.PrimWriteIdx(static_cast<ImDrawIdx>(b0 + 1));
      dl.PrimWriteIdx(b0);
    }
  }
}

bool SpritePainter::IsKnown(std::string_view name) {
  static const std::set<std::string, std::less<>> shapes = {
      "star",       "coin",         "energy",          "lock",           "round",
      "pedal",      "level_locked", "level_completed", "level_selected", "french",
      "russian",    "india",        "pakistan",        "turkish",        "canada",
      "brazil",     "ameica",       "Malaysian",       "Saudi-arabia",   "Iraq",
      "pause",      "play",         "camera",          "mirror",         "gear",
      "sound",      "sound_off",    "music",           "restart",        "home",
      "arrow_left", "arrow_right",  "mirror_left",     "mirror_right",   "view_top",
      "wheel",      "gas_pedal",    "gear_up",         "point_right",    "point_down",
      "shift_dial"};
  return shapes.contains(name) || Numbered(name, "avatar") >= 0 ||
         Numbered(name, "opponent") >= 0 || Numbered(name, "rank") >= 0;
}

bool SpritePainter::Paint(ImDrawList& dl, std::string_view name, const Rect& r, Color tint) {
  if (r.width <= 0 || r.height <= 0) return true;
  Painter p{dl, r, tint};
  dl.PushClipRect({r.x, r.y}, {r.x + r.width, r.y + r.height}, true);
  bool known = IsKnown(name) && Draw(p, name);
  if (!known) {
    // A checkerboard nobody mistakes for a finished picture.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        p.Box(i / 4.0f, j / 4.0f, (i + 1) / 4.0f, (j + 1) / 4.0f,
              (i + j) % 2 ? kBlack : Hex(0xff00ff));
    static std::set<std::string, std::less<>> reported;
    if (reported.emplace(name).second)
      log::error("sprite '" + std::string(name) +
                 "' is not one the game can draw; showing a placeholder");
  }
  dl.PopClipRect();
  return known;
}

}  // namespace gb
