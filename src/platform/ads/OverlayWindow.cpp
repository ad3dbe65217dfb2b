#include "platform/ads/OverlayWindow.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <string>

namespace gb {
namespace {

ImVec2 V(Vector2 v) { return {v.x, v.y}; }

// The UI frame in which a modal overlay last opened; -1 before the first.
int modalFrame = -1;
// The UI frame whose Esc an overlay has answered: one press answers one overlay, not also the
// one that comes to the top when the first closes.
int backFrame = -1;

}  // namespace

bool OverlayWindow::FrameOpen() {
  return ImGui::GetCurrentContext() && ImGui::GetCurrentContext()->WithinFrameScope;
}

bool OverlayWindow::ModalShown() {
  return ImGui::GetCurrentContext() && modalFrame == ImGui::GetFrameCount();
}

OverlayWindow::OverlayWindow(const char* id, const Rect& area) { Open(id, area, true); }

OverlayWindow::OverlayWindow(const char* id, const Rect& area, OverlayStack& stack) {
  assert(stack.Contains(id) && "A modal overlay tracks itself as up before it draws.");
  bool top = stack.IsTop(id);
  // Once, as it becomes the top: in front of the help panel too, and the keyboard's owner.
  if (top && stack.TakeFocus(id)) ImGui::SetNextWindowFocus();
  Open(id, area, top);
  if (top) {
    // In front of every panel each frame, by drawing order alone: focusing again would drop
    // a press that is under way.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  } else if (ImGuiWindow* above = ImGui::FindWindowByName(std::string(stack.top()).c_str())) {
    // Drawn after the top one this frame, or new: behind it all the same.
    ImGui::BringWindowToDisplayFront(above);
  }
  modalFrame = ImGui::GetFrameCount();
  // From the next frame on the pointer and the keys belong to the UI wherever they are,
  // even for a press that began on the game before the cover came up.
  ImGui::CaptureMouseFromApp(true);
  ImGui::CaptureKeyboardFromApp(true);
}

void OverlayWindow::Open(const char* id, const Rect& area, bool inputs) {
  assert(ImGui::GetCurrentContext() && "Overlays draw inside the window's UI frame.");
  takesInput_ = inputs;
  ImGui::SetNextWindowPos(V(area.min()), ImGuiCond_Always);
  ImGui::SetNextWindowSize({std::max(1.0f, area.width), std::max(1.0f, area.height)},
                           ImGuiCond_Always);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                           ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoScrollWithMouse;
  // A waiting overlay is never hovered, so the pointer falls through to the one on top.
  if (!inputs) flags |= ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBringToFrontOnFocus;
  ImGui::Begin(id, nullptr, flags);
  ImGui::PopStyleVar(3);
  drawList_ = ImGui::GetWindowDrawList();
}

bool OverlayWindow::BackPressed() const {
  if (!takesInput_ || backFrame == ImGui::GetFrameCount()) return false;
  if (!ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) return false;
  backFrame = ImGui::GetFrameCount();
  return true;
}

OverlayWindow::~OverlayWindow() { ImGui::End(); }

OverlayWindow::ButtonState OverlayWindow::Button(const char* id, const Rect& area, bool enabled) {
  ButtonState state;
  if (!takesInput_) return state;
  if (area.width <= 0 || area.height <= 0) return state;
  ImGui::SetCursorScreenPos(V(area.min()));
  bool clicked = ImGui::InvisibleButton(id, {area.width, area.height});
  state.hovered = enabled && ImGui::IsItemHovered();
  state.held = enabled && ImGui::IsItemActive();
  state.clicked = enabled && clicked;
  return state;
}

void OverlayWindow::FillRect(const Rect& r, Color c, float rounding) const {
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  drawList_->AddRectFilled(V(r.min()), V(r.max()), c.Packed(),
                           std::min(rounding, std::min(r.width, r.height) / 2));
}

void OverlayWindow::OutlineRect(const Rect& r, Color c, float rounding, float thickness) const {
  drawList_->AddRect(V(r.min()), V(r.max()), c.Packed(),
                     std::min(rounding, std::min(r.width, r.height) / 2), 0, thickness);
}

void OverlayWindow::TextCentred(const std::string& text, Vector2 centre, float size,
                                Color c) const {
  ImFont* font = ImGui::GetFont();
  ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
  drawList_->AddText(font, size,
                     {std::round(centre.x - extent.x / 2), std::round(centre.y - extent.y / 2)},
                     c.Packed(), text.c_str());
}

void OverlayWindow::TextLeft(const std::string& text, Vector2 left, float size, Color c) const {
  ImFont* font = ImGui::GetFont();
  ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
  drawList_->AddText(font, size, {std::round(left.x), std::round(left.y - extent.y / 2)},
                     c.Packed(), text.c_str());
}

}  // namespace gb
