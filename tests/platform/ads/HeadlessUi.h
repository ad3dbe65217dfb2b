// A Dear ImGui context with no window and no GPU, for checking what the service overlays do
// with the pointer: each frame sets the mouse, runs a UI pass and ends the frame, as the window
// does. wantsMouse() is what the window asks before handing a click to the game.
#pragma once

#include <imgui.h>

#include <functional>

#include "platform/ui/UiTypes.h"

namespace gb::test {

class HeadlessUi {
 public:
  explicit HeadlessUi(Vector2 screen = {1280, 720}) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {screen.x, screen.y};
    io.DeltaTime = 1.0f / 60;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);  // builds the default font
  }
  ~HeadlessUi() { ImGui::DestroyContext(); }
  HeadlessUi(const HeadlessUi&) = delete;
  HeadlessUi& operator=(const HeadlessUi&) = delete;

  void Frame(Vector2 mouse, bool down, const std::function<void()>& pass) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = {mouse.x, mouse.y};
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    pass();
    ImGui::Render();
  }
  /// The mouse moves to `at`, presses and releases: three frames, as a quick tap takes.
  void Click(Vector2 at, const std::function<void()>& pass) {
    Frame(at, false, pass);
    Frame(at, true, pass);
    Frame(at, false, pass);
  }
  /// Esc goes down for one frame and up the next, as the window's keyboard hands it on.
  void PressEscape(const std::function<void()>& pass) {
    ImGuiIO& io = ImGui::GetIO();
    constexpr int kEscapeKey = 41;  // where the window's keyboard puts Esc
    io.KeyMap[ImGuiKey_Escape] = kEscapeKey;
    io.KeysDown[kEscapeKey] = true;
    Frame({0, 0}, false, pass);
    io.KeysDown[kEscapeKey] = false;
    Frame({0, 0}, false, pass);
  }
  /// Whether the UI keeps the pointer from the game, as of the last frame begun.
  bool wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
  bool wantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }
};

}  // namespace gb::test
