// A hidden SDL window with an OpenGL 3.3 core context and Dear ImGui on it, drawn by the game's
// own UI renderer, for the tests that render a real frame; everything is torn down in reverse
// order when it goes.
#pragma once

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/UiDrawRenderer.h"

namespace gb::test {

class GlTestWindow {
 public:
  GlTestWindow() = default;
  GlTestWindow(const GlTestWindow&) = delete;
  GlTestWindow& operator=(const GlTestWindow&) = delete;
  ~GlTestWindow() { Close(); }

  /// Runs one engine frame (its systems render) inside an ImGui frame, draws the UI and reads
  /// the window back: RGBA, bottom row first. The window is cleared to black first, so where a
  /// frame without a 3D view draws nothing, nothing of an earlier frame shows.
  std::vector<uint8_t> DrawEngineFrame(Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    engine.RunFrame(1.0 / 60);
    ImGui::Render();
    glViewport(0, 0, width, height);
    DrawUi();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  /// Opens the window; returns what failed, empty when it is ready to draw.
  std::string Open(int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    sdl_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return SDL_GetError();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().Fonts->AddFontDefault();
    ImGui::GetIO().Fonts->Build();
    if (!ImGui_ImplSDL2_InitForOpenGL(window_, context_))
      return "the UI's SDL backend did not start";
    imguiSdl_ = true;
    ui_ = std::make_unique<UiDrawRenderer>();
    if (!ui_->error().empty()) return "the UI's shaders do not build: " + ui_->error();
    return {};
  }

  /// Draws the UI's frame (after ImGui::Render) into the bound framebuffer.
  void DrawUi() { ui_->Render(*ImGui::GetDrawData()); }

  void Close() {
    ui_.reset();
    if (imguiSdl_) ImGui_ImplSDL2_Shutdown();
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
    imguiSdl_ = sdl_ = false;
    context_ = nullptr;
    window_ = nullptr;
  }

  SDL_Window* window() const { return window_; }
  const UiDrawRenderer& ui() const { return *ui_; }

 private:
  bool sdl_ = false, imguiSdl_ = false;
  std::unique_ptr<UiDrawRenderer> ui_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace gb::test
