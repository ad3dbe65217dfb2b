/*
 * Owns the order of work inside one window frame and the lifetime of the drawing systems hooked
 * onto the engine. Update reads the window and drawable sizes, hands events to input_, begins the
 * UI frame, runs the engine, then paints the UI; Present swaps the buffers separately, so a caller
 * can read the picture first. Open has to succeed before Attach, and both before Update or
 * WaitForEvent, because these dereference input_, engine_, renderer_ and painter_ unchecked.
 */
#include "app/WindowSession.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdlib>
#include <iostream>

#include "app/HelpOverlay.h"
#include "platform/engine/Engine.h"
#include "platform/render/EffectsRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/Gui.h"

namespace gb {
WindowSession::WindowSession() = default;
WindowSession::~WindowSession() { Detach(); }

std::string WindowSession::Open(const AppOptions& options) {
  std::string error = window_.Open(options);
  if (error.empty()) input_ = std::make_unique<WindowInput>();
  const char* passTimes = std::getenv("GEARBAY_PASS_TIMES");
  // Only the exact value "1" turns this on; an unset variable or other text leaves it off.
  stats_.waitForPasses(passTimes && std::string(passTimes) == "1");
  return error;
}

void WindowSession::Attach(Engine& engine) {
  engine_ = &engine;
  renderer_ = std::make_unique<SceneRenderer>(engine);
  if (!renderer_->error().empty())
    std::cerr << "gearbay: the 3D view is off: " << renderer_->error() << "\n";
  painter_ = std::make_unique<UiPainter>(engine, window_.regular(), window_.bold());
  effects_ = std::make_unique<EffectsRenderer>(engine);
  // sceneStart_ is registered ahead of the renderer, and stats_ between the effects and the
  // painter; keep this sequence when adding a system.
  engine.AddSystem(sceneStart_);
  engine.AddSystem(*renderer_);
  engine.AddSystem(*effects_);
  engine.AddSystem(stats_);
  engine.AddSystem(*painter_);
}

void WindowSession::Detach() {
  // Makes a second call harmless: the destructor calls Detach again after an explicit one.
  if (!engine_) return;
  for (EngineSystem* system :
       {static_cast<EngineSystem*>(&sceneStart_), static_cast<EngineSystem*>(renderer_.get()),
        static_cast<EngineSystem*>(effects_.get()), static_cast<EngineSystem*>(&stats_),
        static_cast<EngineSystem*>(painter_.get())})
    engine_->RemoveSystem(*system);
  // The systems are destroyed only after the engine has let go of them, and while window_ is still
  // open.
  painter_.reset();
  effects_.reset();
  renderer_.reset();
  engine_ = nullptr;
}

Vector2 WindowSession::screen() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_.sdl(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void WindowSession::drawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_.sdl(), &width, &height);
}

bool WindowSession::PollEvents(Vector2 screen) {
  input_->BeginFrame(*engine_);
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event))
    open = input_->HandleEvent(event, window_, *engine_, screen) && open;
  if (open) input_->UpdateTilt();
  return open;
}

void WindowSession::BeginUi(Vector2 screen, int pixelsWide, int pixelsHigh) {
  ImGui_ImplSDL2_NewFrame();
  // Sits between the two NewFrame calls: it must override the backend's pointer before ImGui takes
  // its input for the frame.
  input_->FeedUiPointer();
  ImGui::NewFrame();
  if (input_->helpOpen) HelpOverlay::Draw(screen, window_.regular(), window_.bold());
  renderer_->setViewport(pixelsWide, pixelsHigh);
  painter_->setScreen(screen);
  Gui::setScreen(screen);  // what OnGUI measures its screen rectangles against
}

void WindowSession::DrawUi(int pixelsWide, int pixelsHigh) {
  ImGui::Render();
  glViewport(0, 0, pixelsWide, pixelsHigh);
  window_.DrawUi();
  stats_.UiDrawn();
}

bool WindowSession::Update(double dt) {
  Vector2 size = screen();
  int pixelsWide = 0, pixelsHigh = 0;
  drawableSize(pixelsWide, pixelsHigh);
  // Leaving before BeginUi means no ImGui frame is begun without its Render.
  if (!PollEvents(size)) return false;
  BeginUi(size, pixelsWide, pixelsHigh);
  stats_.BeginFrame();
  engine_->RunFrame(dt);  // the game, its 3D view (Render) and its UI (Gui, into the draw lists)
  DrawUi(pixelsWide, pixelsHigh);
  input_->UpdateTextInput(*engine_, size);
  return true;
}

void WindowSession::Present() { SDL_GL_SwapWindow(window_.sdl()); }

bool WindowSession::minimised() const {
  return SDL_GetWindowFlags(window_.sdl()) & SDL_WINDOW_MINIMIZED;
}

bool WindowSession::WaitForEvent() {
  input_->BeginFrame(*engine_);
  SDL_Event event;
  // A failed wait counts as still open, and one call handles a single event.
  return !SDL_WaitEvent(&event) || input_->HandleEvent(event, window_, *engine_, screen());
}

}  // namespace gb
