#include "app/GameWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/StartupLog.h"
#include "platform/engine/Log.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/FontFile.h"

namespace gb {
namespace {

// Fonts are rasterised once at this size and scaled by the draw lists; large enough that
// titles stay crisp.
constexpr float kFontPixels = 64;

// On a high-density screen (drawable pixels over window points) the glyphs are rasterised that
// much larger, so text drawn at a size in points stays sharp; up to this density.
constexpr float kMaxFontDensity = 3;

// What a player may type into a name, beyond the default Latin-1: the rest of the European
// Latin letters (ş, ő, ł), Greek and Cyrillic. The atlas must hold them, or they show as "?".
const ImWchar* TypedGlyphs() {
  static ImVector<ImWchar> ranges = [] {
    static const ImWchar latinExtended[] = {0x0100, 0x024F, 0x0370, 0x03FF, 0};
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesCyrillic());  // with Latin-1
    builder.AddRanges(latinExtended);
    ImVector<ImWchar> built;
    builder.BuildRanges(&built);
    return built;
  }();
  return ranges.Data;
}

/// The first of `names` found (see FindFont) and readable, added to the atlas; null when none
/// is, with the reasons logged.
ImFont* LoadFont(const std::filesystem::path& dataDir, std::initializer_list<const char*> names,
                 float density) {
  std::string problems;
  for (const char* name : names) {
    std::filesystem::path path = FindFont(dataDir, name);
    std::string problem =
        path.empty() ? std::string("font ") + name + " is not installed" : FontFileProblem(path);
    if (problem.empty()) {
      // Glyphs this large are only ever drawn at their size or smaller, on whole pixels:
      // sideways oversampling would add nothing but triple the atlas.
      ImFontConfig config;
      config.OversampleH = 1;
      return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.string().c_str(), kFontPixels * density,
                                                      &config, TypedGlyphs());
    }
    problems += (problems.empty() ? "" : "; ") + problem;
  }
  log::error(problems + " (tools/install-deps installs fonts-inter); using the built-in font");
  return nullptr;
}

/// Drawable pixels per window point: 1 on most screens, 2 on a HiDPI one.
float PixelDensity(SDL_Window* window) {
  int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
  if (width <= 0 || pixelsWide <= 0) return 1;
  float density = static_cast<float>(pixelsWide) / static_cast<float>(width);
  return std::clamp(density, 1.0f, kMaxFontDensity);
}

/// Where a window opens: the stored place when a corner of the window is on a display now
/// (the screen it was on may be gone), else centred.
struct Position {
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
};
Position PlaceOnADisplay(const AppOptions& options) {
  if (!options.windowX || !options.windowY) return {};
  SDL_Point corner{*options.windowX + 40, *options.windowY + 40};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds))
      return {*options.windowX, *options.windowY};
  }
  return {};
}

}  // namespace

GameWindow::~GameWindow() {
  uiRenderer_.reset();
  if (imguiSdl_) ImGui_ImplSDL2_Shutdown();
  if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

std::string GameWindow::Open(const AppOptions& options, bool hidden) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS | SDL_INIT_SENSOR) != 0)
    return std::string("cannot start the video system: ") + SDL_GetError();
  // Without a display SDL quietly falls back to its offscreen driver: nothing would show.
  // That is fine for a screenshot, not for a player.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (driver && std::string(driver) == "offscreen" && !chosen && !options.screenshot)
    return "no display to open a window on (DISPLAY is not set)";
  // SDL starts with text input on; it is on only while a text field has the keyboard, so an
  // input method or a phone's keyboard comes up only then.
  SDL_StopTextInput();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  Position at = PlaceOnADisplay(options);
  window_ =
      SDL_CreateWindow("Gearbay", at.x, at.y, options.windowWidth, options.windowHeight, flags);
  if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError();
  SDL_GL_MakeCurrent(window_, context_);
  std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  softwareRenderer_ = renderer.find("llvmpipe") != std::string::npos ||
                      renderer.find("softpipe") != std::string::npos ||
                      renderer.find("swrast") != std::string::npos;
  if (!hidden)
    log::info(std::string("window: ") + driver + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " + renderer);

  if (!hidden) StartupLog::Mark("the window and its GL context made");
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ours lives in an imgui.ini
  float density = PixelDensity(window_);
  regular_ = LoadFont(options.gameDataDir, {"Inter-SemiBold.otf", "DejaVuSans.ttf"}, density);
  bold_ = LoadFont(options.gameDataDir, {"Inter-ExtraBold.otf", "DejaVuSans-Bold.ttf"}, density);
  if (!regular_ && !bold_) io.Fonts->AddFontDefault();
  if (!regular_) regular_ = bold_ ? bold_ : io.Fonts->Fonts[0];
  if (!bold_) bold_ = regular_;
  // Coins, timers and speeds keep their width as their digits change.
  // The atlas as tall as its glyphs need, not the next power of two: a third less of it to hold
  // in the GL (nothing samples it with wrapping or mipmaps).
  io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  io.Fonts->Build();
  for (ImFont* font : io.Fonts->Fonts) UiPainter::MakeDigitsTabular(*font);
  if (!hidden) StartupLog::Mark("the fonts rasterised");
  io.FontDefault = regular_;
  io.FontGlobalScale = 18 / (kFontPixels * density);  // the help panel's text, in points
  ImGui::StyleColorsDark();
  imguiSdl_ = ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  if (!imguiSdl_) return "cannot start the UI's input backend";
  uiRenderer_ = std::make_unique<UiDrawRenderer>();
  if (!uiRenderer_->error().empty())
    return "the UI's shaders do not build: " + uiRenderer_->error();
  return {};
}

void GameWindow::DrawUi() const {
  if (uiRenderer_) uiRenderer_->Render(*ImGui::GetDrawData());
}

void GameWindow::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace gb
