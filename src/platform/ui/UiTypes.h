// The small value types of the UI: a 2D point or size, a colour, a screen rectangle, and how
// scene data writes them ([x, y]; "#rrggbb", "#rrggbbaa" or [r, g, b, a] from 0 to 1).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/FieldTraits.h"

namespace gb {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// "#rrggbb" or "#rrggbbaa"; nothing when the text is not one of those.
  static std::optional<Color> FromHex(const std::string& text);
  std::string ToHex() const;
  /// Packed as 0xAABBGGRR, the order the UI draw lists take.
  unsigned int Packed() const;
};

/// A screen rectangle in pixels, origin at the top left, y growing downwards.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  /// Whether `r` lies wholly inside, edges included.
  constexpr bool Contains(const Rect& r) const {
    return r.x >= x && r.y >= y && r.x + r.width <= x + width && r.y + r.height <= y + height;
  }
  /// Whether the two share some area; rectangles that only touch do not.
  constexpr bool Overlaps(const Rect& r) const {
    return x < r.x + r.width && r.x < x + width && y < r.y + r.height && r.y < y + height;
  }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

template <>
struct FieldTraits<Vector2> : detail::ScalarTraits<Vector2> {
  static Value Get(const Vector2& f, std::optional<size_t>) {
    return "(" + ToText(f.x) + ", " + ToText(f.y) + ")";
  }
  static std::string Set(Vector2&, const Value&, std::optional<size_t>) {
    return "a vector field cannot be set from a script";
  }
  static void Load(Vector2& f, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      ctx.fail("expected [x, y], got " + JsonExcerpt(j));
    f = {detail::LoadFloat(j[0], ctx), detail::LoadFloat(j[1], ctx)};
  }
};

template <>
struct FieldTraits<Color> : detail::ScalarTraits<Color> {
  static Value Get(const Color& f, std::optional<size_t>) { return f.ToHex(); }
  static std::string Set(Color& f, const Value& v, std::optional<size_t> i) {
    if (i) return detail::IndexError(i);
    if (std::holds_alternative<std::string>(v))
      if (auto c = Color::FromHex(std::get<std::string>(v))) {
        f = *c;
        return {};
      }
    return "expected a colour such as \"#ff8800\" or \"#ff880080\", got " + ToText(v);
  }
  static void Load(Color& f, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
      if (auto c = Color::FromHex(j.get<std::string>())) {
        f = *c;
        return;
      }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
      bool numbers = true;
      for (auto& e : j) numbers = numbers && e.is_number();
      if (numbers) {
        f = {detail::LoadFloat(j[0], ctx), detail::LoadFloat(j[1], ctx),
             detail::LoadFloat(j[2], ctx), j.size() == 4 ? detail::LoadFloat(j[3], ctx) : 1.0f};
        return;
      }
    }
    ctx.fail("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got " + JsonExcerpt(j));
  }
};

}  // namespace gb
