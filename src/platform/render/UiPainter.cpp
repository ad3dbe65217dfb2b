#include "platform/render/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UiTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PanelIntro.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"

namespace gb {
namespace {

ImVec2 V(Vector2 v) { return {v.x, v.y}; }

void FillRect(ImDrawList& dl, const Rect& r, Color c, float rounding) {
  if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
  SpritePainter::FillRounded(dl, V(r.min()), V(r.max()), c.Packed(),
                             std::min(rounding, std::min(r.width, r.height) / 2));
}

// A texture of the 3D view (a render texture, say); render textures are stored bottom row
// first, so their v runs the other way from the UI's.
void PaintRawImage(ImDrawList& dl, Engine& engine, const RawImage& raw, const Rect& r) {
  SceneRenderer* scene = engine.services().Find<SceneRenderer>();
  if (!scene || raw.texture.empty() || raw.color.a <= 0) return;
  unsigned id = scene->TextureId(raw.texture);
  if (!id) return;
  bool flipped = TextureLibrary::Of(engine).IsRenderTexture(raw.texture);
  ImVec2 uv0{raw.uvMin.x, flipped ? 1 - raw.uvMin.y : raw.uvMin.y};
  ImVec2 uv1{raw.uvMax.x, flipped ? 1 - raw.uvMax.y : raw.uvMax.y};
  dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(id)), V(r.min()), V(r.max()),
              uv0, uv1, raw.color.Packed());
}

/// Whether the image is drawn as a circle: corners of half its size or more.
bool IsRound(const Image& image, const Rect& r, float scale) {
  return image.cornerRadius * scale >= std::min(r.width, r.height) / 2;
}

/// A round image as a ring (or a whole disc for ringInner 0), all of it or its radial fill.
void FillRing(ImDrawList& dl, const Rect& r, Color c, const Image& image) {
  float turn = 2 * std::numbers::pi_v<float>, outer = std::min(r.width, r.height) / 2;
  float amount =
      image.fillMethod == FillMethod::Radial360 ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
  float sweep = (image.fillClockwise ? 1 : -1) * amount * turn;
  SpritePainter::FillRing(dl, V(r.center()), outer * std::clamp(image.ringInner, 0.0f, 1.0f), outer,
                          image.fillOrigin * turn, sweep, c.Packed());
}

void FillRadial(ImDrawList& dl, const Rect& r, Color c, const Image& image, float scale) {
  float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (amount <= 0 || c.a <= 0) return;
  if (IsRound(image, r, scale)) {
    FillRing(dl, r, c, image);
    return;
  }
  // A fan from the centre, from the origin (turns clockwise from twelve o'clock) in the fill's
  // direction, clipped to the rectangle.
  Vector2 centre = r.center();
  float radius = std::hypot(r.width, r.height);
  int steps = std::max(2, static_cast<int>(std::ceil(amount * 64)));
  float turn = 2 * std::numbers::pi_v<float>;
  float start = image.fillOrigin * turn, sweep = (image.fillClockwise ? 1 : -1) * amount * turn;
  dl.PushClipRect(V(r.min()), V(r.max()), true);
  for (int i = 0; i < steps; ++i) {
    float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
    float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
    ImVec2 p1{centre.x + radius * std::sin(a0), centre.y - radius * std::cos(a0)};
    ImVec2 p2{centre.x + radius * std::sin(a1), centre.y - radius * std::cos(a1)};
    dl.AddTriangleFilled(V(centre), p1, p2, c.Packed());
  }
  dl.PopClipRect();
}

void PaintImage(ImDrawList& dl, const Image& image, const Rect& r, float scale, Color tint) {
  Color c{image.color.r * tint.r, image.color.g * tint.g, image.color.b * tint.b,
          image.color.a * tint.a};
  float rounding = image.cornerRadius * scale;
  if (!image.sprite.empty() && c.a > 0) {
    // A horizontally filled picture shows its left part; a radial one shows whole once full.
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == FillMethod::Radial360 && amount < 1) {
      FillRadial(dl, r, c, image, scale);
      return;
    }
    bool cut = image.fillMethod == FillMethod::Horizontal;
    if (cut) dl.PushClipRect(V(r.min()), {r.x + r.width * amount, r.y + r.height}, true);
    SpritePainter::Paint(dl, image.sprite, r, c);
    if (cut) dl.PopClipRect();
    return;
  }
  switch (image.fillMethod) {
    case FillMethod::None:
      if (image.ringInner > 0 && IsRound(image, r, scale))
        FillRing(dl, r, c, image);
      else
        FillRect(dl, r, c, rounding);
      break;
    case FillMethod::Horizontal:
      FillRect(dl, {r.x, r.y, r.width * std::clamp(image.fillAmount, 0.0f, 1.0f), r.height}, c,
               rounding);
      break;
    case FillMethod::Radial360:
      FillRadial(dl, r, c, image, scale);
      break;
  }
}

/// The end of the line that starts at `s`: at a line break, or where a text `wrap` wide (0 for
/// no wrapping) breaks between words.
const char* LineEnd(const ImFont& font, float size, const char* s, const char* end, float wrap) {
  const char* eol = wrap > 0 ? font.CalcWordWrapPositionA(size / font.FontSize, s, end, wrap) : end;
  if (eol == s && eol < end && *eol != '\n') ++eol;  // a word wider than the box still shows
  if (const void* nl = std::memchr(s, '\n', static_cast<size_t>(eol - s)))
    eol = static_cast<const char*>(nl);
  return eol;
}

/// Where the next line starts after one that ended at `s`: past the break, or past the blanks
/// where the line wrapped.
const char* NextLine(const char* s, const char* end) {
  while (s < end && (*s == ' ' || *s == '\t')) ++s;
  if (s < end && *s == '\n') ++s;
  return s;
}

/// The panel intro still bringing in `object` or one of its parents; null once all are settled.
const PanelIntro* ArrivingIntro(GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent())
    if (const auto* intro = t->gameObject().GetComponent<PanelIntro>();
        intro && intro->enabled() && intro->Progress() < 1)
      return intro;
  return nullptr;
}

/// Moves and fades what was drawn from vertex `from` on: the part of a panel still arriving
/// (`scale` 0 fades it in place).
void Arrive(ImDrawList& dl, int from, const PanelIntro& intro, float scale) {
  Vector2 offset = intro.Offset();
  float alpha = intro.Progress();
  for (int i = from; i < dl.VtxBuffer.Size; ++i) {
    ImDrawVert& v = dl.VtxBuffer[i];
    v.pos.x += offset.x * scale;
    v.pos.y += offset.y * scale;
    auto a = static_cast<float>((v.col >> IM_COL32_A_SHIFT) & 0xFF) * alpha;
    v.col = (v.col & ~IM_COL32_A_MASK) | (static_cast<ImU32>(a + 0.5f) << IM_COL32_A_SHIFT);
  }
}

/// A plain, opaque, unrounded, unfilled image over the whole screen, not inside a scroll view,
/// and not still fading in.
bool CoversScreen(const UiElement& e, Vector2 screen) {
  const Image* image = e.object->GetComponent<Image>();
  if (!image || !image->enabled() || !image->sprite.empty() || image->color.a < 1 ||
      image->cornerRadius > 0 || (image->fillMethod != FillMethod::None && image->fillAmount < 1))
    return false;
  if (Button* b = e.object->GetComponent<Button>(); b && b->enabled()) return false;  // tinted
  if (ArrivingIntro(*e.object)) return false;
  for (Transform* up = e.object->transform().parent(); up; up = up->parent())
    if (up->gameObject().GetComponent<ScrollRect>()) return false;
  return e.rect.x <= 0 && e.rect.y <= 0 && e.rect.x + e.rect.width >= screen.x &&
         e.rect.y + e.rect.height >= screen.y;
}

// What components drew from OnGUI this frame, in call order, over everything else; scaled when
// this screen is not the one the draws were made for (an off-screen screenshot).
void PaintImmediateDraws(ImDrawList& dl, Engine& engine, Vector2 screen) {
  SceneRenderer* scene = engine.services().Find<SceneRenderer>();
  if (!scene || Gui::drawn().empty()) return;
  Vector2 made = Gui::drawnScreen();
  float sx = made.x > 0 ? screen.x / made.x : 1, sy = made.y > 0 ? screen.y / made.y : 1;
  for (const GuiTextureDraw& draw : Gui::drawn()) {
    if (draw.tint.a <= 0) continue;
    unsigned id = scene->TextureId(draw.texture);
    if (!id) continue;
    bool flipped = TextureLibrary::Of(engine).IsRenderTexture(draw.texture);
    ImVec2 min{draw.rect.x * sx, draw.rect.y * sy};
    ImVec2 max{(draw.rect.x + draw.rect.width) * sx, (draw.rect.y + draw.rect.height) * sy};
    dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(id)), min, max,
                {0, flipped ? 1.0f : 0.0f}, {1, flipped ? 0.0f : 1.0f}, draw.tint.Packed());
  }
}

}  // namespace

void UiPainter::Turn(ImDrawList& dl, int from, Vector2 centre, float degrees) {
  float a = degrees * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
  for (int i = from; i < dl.VtxBuffer.Size; ++i) {
    ImVec2& p = dl.VtxBuffer[i].pos;
    float x = p.x - centre.x, y = p.y - centre.y;
    // Screen y points down, so this turns clockwise on the screen.
    p = {centre.x + x * c - y * s, centre.y + x * s + y * c};
  }
}

void UiPainter::PaintText(ImDrawList& dl, ImFont* font, const Text& text, const Rect& r,
                          float scale, float alpha) {
  if (text.text.empty() || !font) return;
  float size = std::max(1.0f, text.fontSize * scale);
  // Long texts wrap inside their rectangle; short ones sit on one line.
  float wrap = r.width > 0 ? r.width : 0;
  const char* begin = text.text.c_str();
  const char* end = begin + text.text.size();
  ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
  float y = std::round(r.y + (r.height - extent.y) / 2);
  Color c = text.color.withAlpha(text.color.a * alpha);
  // Light text gets a dark drop shadow, so a label stays readable over a pale sky or ground.
  bool shadowed = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f > 0.6f;
  float drop = std::max(1.0f, std::round(size * 0.06f));
  // Line by line, so that centred and right-aligned texts align every line, not the block.
  for (const char* s = begin; s < end; s = NextLine(s, end), y += size) {
    const char* eol = LineEnd(*font, size, s, end, wrap);
    float width = font->CalcTextSizeA(size, FLT_MAX, 0, s, eol).x;
    float x = r.x;
    if (text.alignment == TextAnchor::Center) x = r.x + (r.width - width) / 2;
    if (text.alignment == TextAnchor::Right) x = r.x + r.width - width;
    x = std::round(x);
    if (shadowed)
      dl.AddText(font, size, {x, y + drop}, Color{0, 0, 0, 0.45f * c.a}.Packed(), s, eol);
    dl.AddText(font, size, {x, y}, c.Packed(), s, eol);
    s = eol;
  }
}

void UiPainter::Gui() {
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  // The list keeps the room it grew to, but growing as a busier panel first opens would take
  // blocks mid-game: it starts with room for more than the busiest screen draws.
  constexpr int kVertices = 65536;
  if (dl.VtxBuffer.Capacity < kVertices) {
    dl.VtxBuffer.reserve(kVertices);
    dl.IdxBuffer.reserve(kVertices * 2);
    dl.CmdBuffer.reserve(256);
  }
  EventSystem* events = engine_.FindObjectOfType<EventSystem>();
  scenes_.assign({&engine_.activeScene(), &engine_.survivors()});
  UiLayout::Collect(scenes_, screen_, elements_, canvases_);
  const std::vector<UiElement>& elements = elements_;
  GameObject* pressed = events ? events->pressed() : nullptr;
  GameObject* selected = events ? events->currentSelectedGameObject.get() : nullptr;
  // Scroll views show their content only inside their own rectangle. A screen has a few, and
  // each comes before its content in the layout.
  scrollViews_.clear();
  turned_.clear();
  for (const UiElement& e : elements)
    if (e.object->GetComponent<ScrollRect>()) scrollViews_.push_back({e.object, e.rect});
  auto scrollViewRect = [&](const GameObject* object) -> const Rect* {
    for (const auto& [view, rect] : scrollViews_)
      if (view == object) return &rect;
    return nullptr;
  };
  // Whatever lies under an opaque plain panel that fills the screen cannot be seen: start at
  // the last such panel. On a software renderer every covered, blended pixel costs.
  size_t first = 0;
  for (size_t i = 0; i < elements.size(); ++i)
    if (CoversScreen(elements[i], screen_)) first = i;
  for (size_t i = first; i < elements.size(); ++i) {
    const UiElement& e = elements[i];
    std::optional<Rect> clip;
    for (Transform* up = e.object->transform().parent(); up; up = up->parent()) {
      const Rect* found = scrollViewRect(&up->gameObject());
      if (!found) continue;
      const Rect& a = *found;
      if (!clip) {
        clip = a;
        continue;
      }
      float x0 = std::max(clip->x, a.x), y0 = std::max(clip->y, a.y);
      float x1 = std::min(clip->x + clip->width, a.x + a.width),
            y1 = std::min(clip->y + clip->height, a.y + a.height);
      clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    if (clip) dl.PushClipRect(V(clip->min()), V(clip->max()), true);
    int from = dl.VtxBuffer.Size;
    Paint(e);
    if (const PanelIntro* intro = ArrivingIntro(*e.object))
      Arrive(dl, from, *intro, &intro->gameObject() == e.object ? 0 : e.scale);
    // A turned object turns its children with it, about its own centre.
    if (auto* rect = e.object->GetComponent<RectTransform>(); rect && rect->rotation != 0)
      turned_.push_back({e.object, e.rect});
    for (Transform* up = &e.object->transform(); up && !turned_.empty(); up = up->parent()) {
      auto it = std::find_if(turned_.begin(), turned_.end(),
                             [&](const auto& t) { return t.first == &up->gameObject(); });
      if (it == turned_.end()) continue;
      const Rect& r = it->second;
      Turn(dl, from, {r.x + r.width / 2, r.y + r.height / 2},
           up->gameObject().GetComponent<RectTransform>()->rotation);
      break;
    }
    if (clip) dl.PopClipRect();
  }
  // Feedback drawn over the controls: the keyboard selection gets an outline, in the
  // control's own shape (a round button gets a ring, not a square round it).
  for (const UiElement& e : elements)
    if (e.object == selected && e.object->GetComponent<Button>() && selected != pressed) {
      const Image* image = e.object->GetComponent<Image>();
      float rounding = image && image->cornerRadius > 0 ? image->cornerRadius : theme::kRounding;
      dl.AddRect(V(e.rect.min()), V(e.rect.max()), theme::kOutline.Packed(), rounding * e.scale, 0,
                 std::max(2.0f, 3 * e.scale));
    }
  PaintImmediateDraws(dl, engine_, screen_);
}

void UiPainter::Paint(const UiElement& e) {
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  GameObject& object = *e.object;
  EventSystem* events = engine_.FindObjectOfType<EventSystem>();
  bool hovered = events && events->hovered() &&
                 (events->hovered() == &object ||
                  events->hovered()->transform().IsChildOf(object.transform()));
  bool pressed = events && events->pressed() == &object;

  Button* button = object.GetComponent<Button>();
  bool buttonShown = button && button->enabled();
  float textAlpha = 1;
  Color tint{1, 1, 1, 1};
  Image* image = object.GetComponent<Image>();
  bool imageShown = image && image->enabled();
  if (buttonShown) {
    float shade = !button->interactable ? 0 : pressed ? -0.2f : hovered ? 0.15f : 0;
    if (!button->interactable) textAlpha = 0.6f;
    tint = {1 + shade, 1 + shade, 1 + shade, 1};
    // A button without a picture of its own (none, or a plain rectangle that gives its colour)
    // is drawn in the one button style.
    bool plain = !imageShown || (image->sprite.empty() && image->cornerRadius <= 0 &&
                                 image->fillMethod == FillMethod::None);
    if (plain) {
      Color colour = imageShown ? image->color : theme::kButton;
      Color base = button->interactable ? theme::Shade(colour, shade) : theme::kButtonDisabled;
      float rounding =
          std::min(theme::kRounding * e.scale, std::min(e.rect.width, e.rect.height) / 2);
      // A soft shadow under the button lifts it off the panel. Only the strip below the
      // button's straight sides shows, so only that strip is filled: the same picture without
      // blending a button's worth of hidden pixels, which a software rasteriser pays for.
      Rect shadow{e.rect.x, e.rect.y + e.rect.height - rounding, e.rect.width,
                  rounding + 4 * e.scale};
      dl.AddRectFilled(V(shadow.min()), V(shadow.max()), Color{0, 0, 0, 0.35f * base.a}.Packed(),
                       rounding, ImDrawFlags_RoundCornersBottom);
      FillRect(dl, e.rect, base, rounding);
      // A lighter upper half shades the face, as if lit from above; pressed, it goes flat.
      if (!pressed)
        dl.AddRectFilled(V(e.rect.min()), {e.rect.x + e.rect.width, e.rect.y + e.rect.height / 2},
                         Color{1, 1, 1, 0.12f * base.a}.Packed(), rounding,
                         ImDrawFlags_RoundCornersTop);
      imageShown = false;
    }
  }
  if (imageShown) {
    // A toggle's plain backdrop is rounded like the buttons beside it.
    Toggle* toggle = object.GetComponent<Toggle>();
    if (toggle && toggle->enabled() && image->sprite.empty() && image->cornerRadius <= 0 &&
        image->fillMethod == FillMethod::None)
      FillRect(dl, e.rect, image->color, theme::kRounding * e.scale);
    else
      PaintImage(dl, *image, e.rect, e.scale, tint);
  }
  if (RawImage* raw = object.GetComponent<RawImage>(); raw && raw->enabled())
    PaintRawImage(dl, engine_, *raw, e.rect);

  if (Slider* slider = object.GetComponent<Slider>(); slider && slider->enabled()) {
    float rounding = theme::kRounding * e.scale;
    FillRect(dl, e.rect, theme::kTrack, rounding);
    float inset = 3 * e.scale;
    Rect inner{e.rect.x + inset, e.rect.y + inset, e.rect.width - 2 * inset,
               e.rect.height - 2 * inset};
    float value = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
    if (slider->interactable) {
      // A control the player drags shows a knob where its value sits, so a lever resting at
      // one end still reads as something to grab.
      float side = inner.height;
      Rect knob{inner.x + (inner.width - side) * value, inner.y, side, side};
      FillRect(dl, knob, theme::kButton, rounding);
    } else {
      inner.width *= value;
      FillRect(dl, inner, theme::kFill, rounding);
    }
  }

  if (Scrollbar* bar = object.GetComponent<Scrollbar>(); bar && bar->enabled()) {
    // A dark track with the handle inset in it; a locked bar's handle is greyed. The handle is
    // placed on the whole bar, as a drag measures it, and only drawn a little smaller.
    float rounding =
        std::min(theme::kRounding * e.scale, std::min(e.rect.width, e.rect.height) / 2);
    FillRect(dl, e.rect, theme::kTrack, rounding);
    float inset = 3 * e.scale;
    Rect handle = bar->HandleRect(e.rect);
    handle = {handle.x + inset, handle.y + inset, handle.width - 2 * inset,
              handle.height - 2 * inset};
    float shade = pressed ? -0.2f : hovered ? 0.15f : 0;
    FillRect(dl, handle,
             bar->interactable ? theme::Shade(theme::kButton, shade) : theme::kButtonDisabled,
             rounding);
  }

  if (Toggle* toggle = object.GetComponent<Toggle>(); toggle && toggle->enabled()) {
    float side = std::min(e.rect.height, 40 * e.scale);
    Rect box{e.rect.x, e.rect.y + (e.rect.height - side) / 2, side, side};
    FillRect(dl, box, toggle->isOn ? theme::kToggleOn : theme::kToggleOff, 8 * e.scale);
    if (toggle->isOn) {
      ImVec2 a{box.x + side * 0.22f, box.y + side * 0.52f},
          b{box.x + side * 0.42f, box.y + side * 0.72f},
          c{box.x + side * 0.78f, box.y + side * 0.30f};
      dl.AddLine(a, b, theme::kText.Packed(), 4 * e.scale);
      dl.AddLine(b, c, theme::kText.Packed(), 4 * e.scale);
    }
  }

  if (InputField* field = object.GetComponent<InputField>(); field && field->enabled()) {
    // A dark well with the typed text on the left; while it has the keyboard, the selection
    // shaded, an input method's unfinished composition underlined at the caret, and the caret.
    float rounding = 8 * e.scale;
    FillRect(dl, e.rect, theme::kTrack, rounding);
    bool selected = events && events->currentSelectedGameObject.get() == &object;
    dl.AddRect(V(e.rect.min()), V(e.rect.max()),
               (selected ? theme::kOutline : theme::kButtonDisabled).Packed(), rounding, 0,
               std::max(1.0f, 2 * e.scale));
    float size = std::max(1.0f, e.rect.height * 0.5f);
    float pad = 12 * e.scale;
    ImVec2 at{e.rect.x + pad, e.rect.y + (e.rect.height - size) / 2};
    bool editing = selected && field->interactable && regular_;
    std::string shown = field->text;
    if (editing) shown.insert(field->caret(), field->composition());
    auto xAt = [&](size_t byte) {
      return at.x +
             regular_->CalcTextSizeA(size, FLT_MAX, 0, shown.c_str(), shown.c_str() + byte).x;
    };
    dl.PushClipRect(V(e.rect.min()), V(e.rect.max()), true);
    if (editing && field->hasSelection())
      dl.AddRectFilled({xAt(field->selectionStart()), at.y},
                       {xAt(field->selectionEnd()), at.y + size},
                       theme::kOutline.withAlpha(0.45f).Packed());
    Color ink = field->interactable ? theme::kText : theme::kText.withAlpha(0.6f);
    if (regular_) dl.AddText(regular_, size, at, ink.Packed(), shown.c_str());
    if (editing) {
      float line = std::max(1.0f, 2 * e.scale);
      size_t composed = field->caret() + field->composition().size();
      if (!field->composition().empty())
        dl.AddLine({xAt(field->caret()), at.y + size}, {xAt(composed), at.y + size}, ink.Packed(),
                   line);
      float x = xAt(composed) + 1;
      dl.AddLine({x, at.y}, {x, at.y + size}, theme::kText.Packed(), line);
    }
    dl.PopClipRect();
  }

  if (Text* text = object.GetComponent<Text>(); text && text->enabled()) {
    Rect area = e.rect;
    if (Toggle* t = object.GetComponent<Toggle>(); t && t->enabled()) {
      float side = std::min(e.rect.height, 40 * e.scale) + 12 * e.scale;
      area = {e.rect.x + side, e.rect.y, e.rect.width - side, e.rect.height};
    }
    // A label inside a locked button fades with it.
    if (Transform* up = object.transform().parent())
      if (Button* b = up->gameObject().GetComponent<Button>(); b && !b->interactable)
        textAlpha = 0.6f;
    PaintText(dl, text->bold ? bold_ : regular_, *text, area, e.scale, textAlpha);
  }
}

void UiPainter::MakeDigitsTabular(ImFont& font) {
  float widest = 0;
  for (ImWchar c = '0'; c <= '9'; ++c)
    if (const ImFontGlyph* g = font.FindGlyphNoFallback(c)) widest = std::max(widest, g->AdvanceX);
  for (ImFontGlyph& g : font.Glyphs) {
    if (g.Codepoint < '0' || g.Codepoint > '9') continue;
    float shift = (widest - g.AdvanceX) * 0.5f;
    g.X0 += shift;
    g.X1 += shift;
    g.AdvanceX = widest;
    if (static_cast<int>(g.Codepoint) < font.IndexAdvanceX.Size)
      font.IndexAdvanceX[g.Codepoint] = widest;
  }
}

}  // namespace gb
