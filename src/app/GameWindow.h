// The game's window: SDL2 with an OpenGL 3.3 core context and the immediate-mode UI's context,
// its two fonts, its SDL backend and the renderer of its draw lists. Everything is released in
// reverse order.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/render/UiDrawRenderer.h"

struct SDL_Window;
struct ImFont;
typedef void* SDL_GLContext;

namespace gb {

class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// Empty when the window is up; otherwise what went wrong, for the player.
  std::string Open(const AppOptions& options, bool hidden = false);

  SDL_Window* sdl() const { return window_; }
  ImFont* regular() const { return regular_; }
  ImFont* bold() const { return bold_; }
  /// Whether the GL driver draws in software (Mesa's llvmpipe, softpipe or swrast).
  bool softwareRenderer() const { return softwareRenderer_; }

  void ToggleFullscreen();

  /// Draws the UI's frame (after ImGui::Render) into the bound framebuffer.
  void DrawUi() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  bool imguiSdl_ = false;
  bool softwareRenderer_ = false;
  std::unique_ptr<UiDrawRenderer> uiRenderer_;
};

}  // namespace gb
