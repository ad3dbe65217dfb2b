#include "app/WindowRunner.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "app/FramePacer.h"
#include "app/GameApp.h"
#include "app/StartupLog.h"
#include "app/UiDump.h"
#include "app/WindowSession.h"
#include "app/WindowSettings.h"
#include "platform/engine/Log.h"
#include "platform/render/EffectsRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiPainter.h"

namespace gb {
namespace {

/// Saves the screenshot of a screenshot run with the frame figures; returns the exit code.
int FinishScreenshot(const AppOptions& options, WindowSession& session, Engine& engine,
                     int64_t frames) {
  int pixelsWide = 0, pixelsHigh = 0;
  session.drawableSize(pixelsWide, pixelsHigh);
  std::string error = SaveScreenshot(*options.screenshot, pixelsWide, pixelsHigh);
  if (!error.empty()) {
    std::cerr << "gearbay: " << error << "\n";
  } else {
    std::cout << "gearbay: saved " << options.screenshot->string() << " after " << frames
              << " frames (" << frames / std::max(engine.time().unscaledTime(), 1e-9)
              << " per second)\n"
              << "gearbay: "
              << session.stats().Report(engine.quality().level(),
                                        session.renderer()->drawnLastFrame())
              << "\n"
              << "gearbay: " << session.stats().DrawReport() << "\n";
  }
  engine.CommitPrefs();
  return error.empty() ? 0 : 1;
}

/// Notes the start-up's first frames: the first one drawn, each scene switch, and the first frame
/// each new scene draws (the one after its switch), up to the first that is not the splash.
class StartupFrames {
 public:
  explicit StartupFrames(Engine& engine) : drawing_(engine.activeScene().buildIndex()) {}

  /// After each frame; it drew the scene that was active as it began.
  void Frame(Engine& engine, int64_t frame) {
    if (done_) return;
    const Scene& scene = engine.activeScene();
    int drawn = std::exchange(drawing_, scene.buildIndex());
    if (frame == 1) {
      StartupLog::Mark("the first frame drawn");
    } else if (drawn != shown_) {
      StartupLog::Mark("the first frame of scene " + std::to_string(drawn) + " drawn");
    }
    done_ = frame > 1 && drawn != shown_ && drawn != 0;
    shown_ = drawn;
    if (!done_ && scene.buildIndex() != drawn)
      StartupLog::Mark("scene " + std::to_string(scene.buildIndex()) + " '" + scene.name() +
                       "' switched in");
  }

 private:
  int drawing_;
  int shown_ = -1;
  bool done_ = false;
};

}  // namespace

std::string SaveGameScreenshot(Engine& engine, const std::filesystem::path& file, int width,
                               int height) {
  AppOptions options;
  options.screenshot = file;
  options.windowWidth = width;
  options.windowHeight = height;
  GameWindow window;
  if (std::string error = window.Open(options, /*hidden=*/true); !error.empty()) return error;
  int pixelsWide = 0, pixelsHigh = 0;
  SDL_GL_GetDrawableSize(window.sdl(), &pixelsWide, &pixelsHigh);
  SceneRenderer renderer(engine);
  if (!renderer.error().empty()) return "the 3D view does not build: " + renderer.error();
  UiPainter painter(engine, window.regular(), window.bold());
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  renderer.setViewport(pixelsWide, pixelsHigh);
  painter.setScreen({static_cast<float>(width), static_cast<float>(height)});
  // The same two passes as a frame of the window, without moving the game on.
  renderer.Render();
  EffectsRenderer(engine).Render();
  painter.Gui();
  ImGui::Render();
  glViewport(0, 0, pixelsWide, pixelsHigh);
  window.DrawUi();
  return SaveScreenshot(file, pixelsWide, pixelsHigh);
}

int RunWindowed(const AppOptions& options) {
  AppOptions realTime = options;
  realTime.device.simulatedClock = false;
  GameApp app(realTime);
  StartupLog::Mark("the store opened");
  // The window opens as the player left it, unless the command line says otherwise.
  AppOptions windowed = WithStoredWindow(options, PlayerSettings::Load(app.prefs()));
  WindowSession session;
  if (std::string error = session.Open(windowed); !error.empty()) {
    std::cerr
        << "gearbay: " << error << "\n"
        << "gearbay: to play without a window, run 'gearbay --headless'; to get a virtual display, "
           "run it under tools/with-display\n";
    return 1;
  }
  StartupLog::Mark("the UI renderer ready");
  app.device().SetSoftwareRendering(session.window().softwareRenderer());
  Engine& engine = app.Launch(options.startScene);
  StartupLog::Mark("the first scene loaded");
  session.Attach(engine);
  StartupLog::Mark("the 3D view's shaders built");
  std::optional<UiDump> dump;
  if (options.uiDump) dump.emplace(*options.uiDump);

  FramePacer pacer = FramePacer::ForWindow(windowed.pacing, session.window().sdl());
  log::debug("frame pacing: " + pacer.Describe());
  WindowSettings windowSettings(session.window().sdl(), app.prefs(), options,
                                [&](const FramePacing& pacing) {
                                  pacer = FramePacer::ForWindow(pacing, session.window().sdl());
                                  log::debug("frame pacing: " + pacer.Describe());
                                });
  engine.services().Provide<WindowControl>(&windowSettings);
  int64_t frames = 0;
  StartupFrames startup(engine);
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  for (;;) {
    if (!engine.fatalError().empty()) return 1;
    if (app.device().QuitRequested()) break;
    if (session.minimised()) {
      // Nothing to draw: sleep until the next event, and start the frame clock afresh after.
      if (!session.WaitForEvent()) break;
      pacer.Restart();
      last = SDL_GetPerformanceCounter();
      continue;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    if (!session.Update(dt)) break;
    ++frames;
    startup.Frame(engine, frames);
    if (dump) dump->Frame(engine, app, session.screen(), frames);
    if (options.screenshot && engine.time().unscaledTime() >= options.screenshotAfter)
      return FinishScreenshot(options, session, engine, frames);
    session.Present();
    // The second half of a screenshot run is the steady state the benchmark reports.
    session.stats().EndFrame(options.screenshot &&
                             engine.time().unscaledTime() >= options.screenshotAfter / 2);
    pacer.EndFrame(FrameStats::Now());
  }
  windowSettings.SaveOnExit();
  session.Detach();
  engine.CommitPrefs();
  return engine.fatalError().empty() ? 0 : 1;
}

}  // namespace gb
