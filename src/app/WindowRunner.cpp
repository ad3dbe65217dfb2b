#include "app/WindowRunner.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/FocusPause.h"
#include "app/FramePacer.h"
#include "app/GameApp.h"
#include "app/WindowSettings.h"
#include "platform/ads/OverlayWindow.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputGate.h"
#include "platform/input/TiltInput.h"
#include "platform/render/EffectsRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiPainter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontFile.h"
#include "platform/ui/Gui.h"
#include "platform/vehicle/SetControlScheme.h"

namespace gb {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
// Fonts are rasterised once at this size and scaled by the draw lists; large enough that
// titles stay crisp.
constexpr float kFontPixels = 64;

// On a high-density screen (drawable pixels over window points) the glyphs are rasterised that
// much larger, so text drawn at a size in points stays sharp; up to this density.
constexpr float kMaxFontDensity = 3;

ImFont* LoadFont(const char* fileName, float density) {
  std::string path = std::string(kFontDir) + fileName;
  if (std::string problem = FontFileProblem(path); !problem.empty()) {
    log::error(problem + " (install fonts-dejavu-core); using the built-in font");
    return nullptr;
  }
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), kFontPixels * density);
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

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return name;
}

std::string ButtonName(Uint8 button) {
  return std::string("gamepad ") +
         SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
}

/// Frame-time figures for the benchmark: the second half of a screenshot run, when loading is
/// over. With GEARBAY_PASS_TIMES=1 the GL work is waited for after the 3D view and after the
/// UI, so the time of each pass shows (that wait costs some overlap, so only when asked).
class FrameStats : public EngineSystem {
 public:
  explicit FrameStats(bool passTimes) : passTimes_(passTimes) {}
  static double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  }
  void BeginFrame() { frameStart_ = Now(); }
  /// The moment the 3D view starts (a system added just before the renderer).
  struct Before : EngineSystem {
    explicit Before(FrameStats& s) : stats(s) {}
    void Render() override { stats.sceneStart_ = Now(); }
    FrameStats& stats;
  };
  void Render() override {  // runs right after the 3D view's Render
    if (passTimes_) glFinish();
    sceneEnd_ = Now();
  }
  void UiDrawn() {
    if (passTimes_) glFinish();
    uiEnd_ = Now();
  }
  /// Counts the frame when `measuring`; frames before that are the warm-up.
  void EndFrame(bool measuring) {
    double end = Now();
    if (!measuring) return;
    ++frames_;
    total_ += end - frameStart_;
    game_ += sceneStart_ - frameStart_;
    scene_ += sceneEnd_ - sceneStart_;
    ui_ += uiEnd_ - sceneEnd_;
  }
  std::string Report(int quality, int meshes) const {
    if (frames_ == 0) return "no frames measured";
    char line[256];
    std::snprintf(line, sizeof line,
                  "quality %d, %d meshes: %.1f fps over %d frames; per frame %.2f ms: game %.2f, "
                  "3D %.2f, UI %.2f ms%s",
                  quality, meshes, frames_ / total_, frames_, 1000 * total_ / frames_,
                  1000 * game_ / frames_, 1000 * scene_ / frames_, 1000 * ui_ / frames_,
                  passTimes_ ? " (passes waited for)" : "");
    return line;
  }

 private:
  bool passTimes_;
  double frameStart_ = 0, sceneStart_ = 0, sceneEnd_ = 0, uiEnd_ = 0;
  double total_ = 0, game_ = 0, scene_ = 0, ui_ = 0;
  int frames_ = 0;
};

void HelpPanel(bool* open) {
  ImGui::SetNextWindowPos({20, 20}, ImGuiCond_Appearing);
  ImGui::Begin("Controls (F1)", open, ImGuiWindowFlags_AlwaysAutoResize);
  const char* rows[][2] = {
      {"Arrows / WASD", "steer, throttle, reverse"},
      {"Space", "brake"},
      {"E / Q", "gear up / down"},
      {"C", "camera"},
      {"V", "steering scheme"},
      {"M", "mirror"},
      {"Esc", "pause / resume"},
      {"Tab / Shift+Tab, Enter", "move through and press buttons"},
      {"F11", "fullscreen"},
      {"Mouse, touch", "press buttons; hold pedals (several fingers at once)"},
      {"Drag, mouse wheel", "scroll the level lists"},
      {"Mouse across the window", "tilt, while tilt steering is chosen"},
      {"Pad triggers", "throttle (right), reverse (left)"},
      {"Pad left stick", "steer"},
      {"Pad shoulders", "gear up (right) / down (left)"},
      {"Pad Start", "pause / resume"},
      {"Pad d-pad, A", "move through and press buttons"},
  };
  for (auto& row : rows) {
    ImGui::TextUnformatted(row[0]);
    ImGui::SameLine(240);
    ImGui::TextUnformatted(row[1]);
  }
  ImGui::End();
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

class Window {
 public:
  ~Window() {
    if (imguiGl_) ImGui_ImplOpenGL3_Shutdown();
    if (imguiSdl_) ImGui_ImplSDL2_Shutdown();
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  /// Empty when the window is up; otherwise what went wrong, for the player.
  std::string Open(const AppOptions& options, bool hidden = false) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS | SDL_INIT_SENSOR) != 0)
      return std::string("cannot start the video system: ") + SDL_GetError();
    // Without a display SDL quietly falls back to its offscreen driver: nothing would show.
    // That is fine for a screenshot, not for a player.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (driver && std::string(driver) == "offscreen" && !chosen && !options.screenshot)
      return "no display to open a window on (DISPLAY is not set)";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    Position at = PlaceOnADisplay(options);
    window_ = SDL_CreateWindow("Gearbay", at.x, at.y, options.windowWidth, options.windowHeight,
                               flags);
    if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_GL_MakeCurrent(window_, context_);
    if (!hidden)
      log::info(std::string("window: ") + driver + ", OpenGL " +
                reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ours lives in an imgui.ini
    float density = PixelDensity(window_);
    regular_ = LoadFont("DejaVuSans.ttf", density);
    bold_ = LoadFont("DejaVuSans-Bold.ttf", density);
    if (!regular_ && !bold_) io.Fonts->AddFontDefault();
    if (!regular_) regular_ = bold_ ? bold_ : io.Fonts->Fonts[0];
    if (!bold_) bold_ = regular_;
    io.FontDefault = regular_;
    io.FontGlobalScale = 18 / (kFontPixels * density);  // the help panel's text, in points
    ImGui::StyleColorsDark();
    imguiSdl_ = ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    imguiGl_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!imguiSdl_ || !imguiGl_) return "cannot start the UI drawing backends";
    return {};
  }

  SDL_Window* sdl() const { return window_; }
  ImFont* regular() const { return regular_; }
  ImFont* bold() const { return bold_; }

  void ToggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  ImFont* regular_ = nullptr;
  ImFont* bold_ = nullptr;
  bool imguiSdl_ = false, imguiGl_ = false;
};

/// Numbers the fingers on the screen for the event system: each touch that goes down gets the
/// next id (the mouse is 0), kept until it lifts.
class Fingers {
 public:
  int64_t Down(SDL_TouchID touch, SDL_FingerID finger) { return ids_[{touch, finger}] = next_++; }
  /// The id of a finger that is down, or -1 for one that went down before the window saw it.
  int64_t Find(SDL_TouchID touch, SDL_FingerID finger) const {
    auto it = ids_.find({touch, finger});
    return it == ids_.end() ? -1 : it->second;
  }
  void Up(SDL_TouchID touch, SDL_FingerID finger) { ids_.erase({touch, finger}); }

 private:
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int64_t> ids_;
  int64_t next_ = 1;
};

struct WindowInput {
  WindowInput() {
    // The device's own accelerometer, where it has one, tilts; a gamepad's may later.
    for (int i = 0; i < SDL_NumSensors() && !sensor; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor = SDL_SensorOpen(i);
    if (sensor) log::info(std::string("tilt sensor: ") + SDL_SensorGetName(sensor));
  }
  ~WindowInput() {
    if (sensor) SDL_SensorClose(sensor);
  }
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  /// Once a frame after the events: the tilt steers while its scheme is chosen.
  void UpdateTilt() {
    float data[3];
    if (sensor && SDL_SensorGetData(sensor, data, 3) == 0)
      tilt.SensorReading({data[0], data[1], data[2]});
    bool steering = SetControlScheme::controlScheme == SetControlScheme::Tilt && !gate.captured();
    tilt.Apply(Input::state(), steering);
  }

  InputGate gate{Input::state()};
  Fingers fingers;
  TiltInput tilt;
  SDL_Sensor* sensor = nullptr;
  SDL_JoystickID tiltPad = -1;  // the gamepad whose accelerometer tilts, if any
  bool helpOpen = false;
};

std::optional<GamepadAxis> PadAxis(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::TriggerRight;
    default:
      return std::nullopt;
  }
}

/// What a key or pad button does to the game's UI once it reaches the game: Tab and the d-pad
/// step through the buttons, Enter and the pad's A press the selected one.
void UiKey(const std::string& key, const SDL_Event& event, EventSystem* events, Vector2 screen) {
  if (!events) return;
  bool shift = event.type == SDL_KEYDOWN && (event.key.keysym.mod & KMOD_SHIFT);
  if (key == "tab") events->MoveSelection(shift ? -1 : 1, screen);
  if (key == "gamepad dpdown" || key == "gamepad dpright") events->MoveSelection(1, screen);
  if (key == "gamepad dpup" || key == "gamepad dpleft") events->MoveSelection(-1, screen);
  if (key == "return" || key == "keypad enter" || key == "gamepad a") events->Submit();
}

/// Feeds one SDL event to the UI and to Input; returns false when the player closes the window.
bool HandleEvent(const SDL_Event& event, Window& window, Engine& engine, Vector2 screen,
                 WindowInput& in) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  InputState& input = Input::state();
  EventSystem* events = engine.FindObjectOfType<EventSystem>();
  // A press on the help panel is the panel's; one under a full-screen overlay the overlay's.
  bool pointerToGame = in.gate.PointerDownReachesGame() && !ImGui::GetIO().WantCaptureMouse;
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input.ReleaseAll();
        if (events) events->CancelPointers();
      }
      // Sent to the background, a running level waits for the player's resume.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          event.window.event == SDL_WINDOWEVENT_MINIMIZED)
        PauseRunningLevel(engine);
      break;
    case SDL_KEYDOWN: {
      std::string key = KeyName(event.key.keysym.sym);
      if (!event.key.repeat && InputGate::IsWindowKey(key)) {
        if (key == "f11") window.ToggleFullscreen();
        if (key == "f1") in.helpOpen = !in.helpOpen;
      }
      if (in.gate.KeyDown(key) && !event.key.repeat) UiKey(key, event, events, screen);
      break;
    }
    case SDL_KEYUP:
      in.gate.KeyUp(KeyName(event.key.keysym.sym));
      break;
    case SDL_MOUSEMOTION:
      input.MoveMouse(
          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
          {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)});
      // The mouse SDL makes from the first finger moves the view; the finger itself presses.
      // Held still while a button is down, so a click on a pedal at the edge is no full tilt.
      if (!input.GetMouseButton(0) && !input.GetMouseButton(1))
        in.tilt.PointerAt(input.mousePosition().x, screen.x);
      if (events && event.motion.which != SDL_TOUCH_MOUSEID)
        events->PointerMove(input.mousePosition(), screen, EventSystem::kMouse);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                   : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                             : 2;
      in.gate.MouseButton(button, down);
      Vector2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
      if (!events || button != 0 || event.button.which == SDL_TOUCH_MOUSEID) break;
      // A release always reaches the event system: it ends a press the game already has.
      if (!down)
        events->PointerUp(at, screen, EventSystem::kMouse);
      else if (pointerToGame)
        events->PointerDown(at, screen, EventSystem::kMouse);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (events && pointerToGame) {
        float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        events->Scroll(
            input.mousePosition(),
            {flip * static_cast<float>(event.wheel.x), flip * static_cast<float>(event.wheel.y)},
            screen);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the window.
      Vector2 at{event.tfinger.x * screen.x, event.tfinger.y * screen.y};
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (event.type == SDL_FINGERDOWN) {
        int64_t id = in.fingers.Down(f.touchId, f.fingerId);
        if (events && pointerToGame) events->PointerDown(at, screen, id);
      } else if (int64_t id = in.fingers.Find(f.touchId, f.fingerId); id >= 0 && events) {
        if (event.type == SDL_FINGERMOTION) {
          events->PointerMove(at, screen, id);
        } else {
          events->PointerUp(at, screen, id);
        }
      }
      if (event.type == SDL_FINGERUP) in.fingers.Up(f.touchId, f.fingerId);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        log::info(std::string("gamepad connected: ") + SDL_GameControllerName(pad));
        // A motion-sensing pad tilts when the device itself cannot.
        if (!in.sensor && in.tiltPad < 0 && SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL) &&
            SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE) == 0)
          in.tiltPad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      }
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (event.csensor.which == in.tiltPad && event.csensor.sensor == SDL_SENSOR_ACCEL)
        in.tilt.SensorReading(
            {event.csensor.data[0], event.csensor.data[1], event.csensor.data[2]});
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Its buttons and sticks would otherwise stay where they were when it went.
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
        SDL_GameControllerClose(pad);
        log::info("gamepad disconnected");
      }
      for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
        in.gate.SetGamepadAxis(static_cast<GamepadAxis>(a), 0);
      if (event.cdevice.which == in.tiltPad) {
        in.tiltPad = -1;
        in.tilt.SensorLost();  // back to the mouse
      }
      input.ReleaseAll();
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (std::optional<GamepadAxis> axis = PadAxis(event.caxis.axis))
        in.gate.SetGamepadAxis(*axis, event.caxis.value / 32767.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN: {
      std::string key = ButtonName(event.cbutton.button);
      if (in.gate.KeyDown(key)) UiKey(key, event, events, screen);
      break;
    }
    case SDL_CONTROLLERBUTTONUP:
      in.gate.KeyUp(ButtonName(event.cbutton.button));
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

std::string SaveGameScreenshot(Engine& engine, const std::filesystem::path& file, int width,
                               int height) {
  AppOptions options;
  options.screenshot = file;
  options.windowWidth = width;
  options.windowHeight = height;
  Window window;
  if (std::string error = window.Open(options, /*hidden=*/true); !error.empty()) return error;
  int pixelsWide = 0, pixelsHigh = 0;
  SDL_GL_GetDrawableSize(window.sdl(), &pixelsWide, &pixelsHigh);
  SceneRenderer renderer(engine);
  if (!renderer.error().empty()) return "the 3D view does not build: " + renderer.error();
  UiPainter painter(engine, window.regular(), window.bold());
  ImGui_ImplOpenGL3_NewFrame();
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
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  return SaveScreenshot(file, pixelsWide, pixelsHigh);
}

int RunWindowed(const AppOptions& options) {
  Window window;
  AppOptions realTime = options;
  realTime.device.simulatedClock = false;
  GameApp app(realTime);
  // The window opens as the player left it, unless the command line says otherwise.
  AppOptions windowed = WithStoredWindow(options, PlayerSettings::Load(app.prefs()));
  if (std::string error = window.Open(windowed); !error.empty()) {
    std::cerr
        << "gearbay: " << error << "\n"
        << "gearbay: to play without a window, run 'gearbay --headless'; to get a virtual display, "
           "run it under tools/with-display\n";
    return 1;
  }
  Engine& engine = app.Launch(options.startScene);
  SceneRenderer renderer(engine);
  if (!renderer.error().empty())
    std::cerr << "gearbay: the 3D view is off: " << renderer.error() << "\n";
  UiPainter painter(engine, window.regular(), window.bold());
  const char* passTimes = std::getenv("GEARBAY_PASS_TIMES");
  FrameStats stats(passTimes && std::string(passTimes) == "1");
  FrameStats::Before sceneStart(stats);
  engine.AddSystem(sceneStart);
  engine.AddSystem(renderer);
  EffectsRenderer effects(engine);
  engine.AddSystem(effects);
  engine.AddSystem(stats);
  engine.AddSystem(painter);

  FramePacer pacer = FramePacer::ForWindow(windowed.pacing, window.sdl());
  log::debug("frame pacing: " + pacer.Describe());
  WindowSettings windowSettings(window.sdl(), app.prefs(), options, [&](const FramePacing& pacing) {
    pacer = FramePacer::ForWindow(pacing, window.sdl());
    log::debug("frame pacing: " + pacer.Describe());
  });
  engine.services().Provide<WindowControl>(&windowSettings);
  WindowInput in;
  int64_t frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  for (;;) {
    if (!engine.fatalError().empty()) return 1;
    if (app.device().QuitRequested()) break;
    Input::state().BeginFrame();
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window.sdl(), &width, &height);
    SDL_GL_GetDrawableSize(window.sdl(), &pixelsWide, &pixelsHigh);
    Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
    // Under a full-screen overlay drawn last frame the keys and taps are the overlay's.
    if (in.gate.SetCaptured(ImGui::GetIO().WantCaptureKeyboard || OverlayWindow::ModalShown()))
      if (EventSystem* events = engine.FindObjectOfType<EventSystem>()) events->CancelPointers();
    SDL_Event event;
    if (SDL_GetWindowFlags(window.sdl()) & SDL_WINDOW_MINIMIZED) {
      // Nothing to draw: sleep until the next event, and start the frame clock afresh after.
      if (SDL_WaitEvent(&event) && !HandleEvent(event, window, engine, screen, in)) break;
      pacer.Restart();
      last = SDL_GetPerformanceCounter();
      continue;
    }
    bool open = true;
    while (SDL_PollEvent(&event)) open = HandleEvent(event, window, engine, screen, in) && open;
    if (!open) break;
    in.UpdateTilt();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (in.helpOpen) HelpPanel(&in.helpOpen);
    renderer.setViewport(pixelsWide, pixelsHigh);
    painter.setScreen(screen);
    Gui::setScreen(screen);  // what OnGUI measures its screen rectangles against

    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    ++frames;
    stats.BeginFrame();
    engine.RunFrame(dt);  // the game, its 3D view (Render) and its UI (Gui, into the draw lists)

    ImGui::Render();
    glViewport(0, 0, pixelsWide, pixelsHigh);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    stats.UiDrawn();
    if (options.screenshot && engine.time().unscaledTime() >= options.screenshotAfter) {
      std::string error = SaveScreenshot(*options.screenshot, pixelsWide, pixelsHigh);
      if (!error.empty())
        std::cerr << "gearbay: " << error << "\n";
      else
        std::cout << "gearbay: saved " << options.screenshot->string() << " after " << frames
                  << " frames (" << frames / std::max(engine.time().unscaledTime(), 1e-9)
                  << " per second)\n"
                  << "gearbay: "
                  << stats.Report(engine.quality().level(), renderer.drawnLastFrame()) << "\n";
      engine.CommitPrefs();
      return error.empty() ? 0 : 1;
    }
    SDL_GL_SwapWindow(window.sdl());
    // The second half of a screenshot run is the steady state the benchmark reports.
    stats.EndFrame(options.screenshot &&
                   engine.time().unscaledTime() >= options.screenshotAfter / 2);
    pacer.EndFrame(FrameStats::Now());
  }
  windowSettings.SaveOnExit();
  engine.CommitPrefs();
  return engine.fatalError().empty() ? 0 : 1;
}

}  // namespace gb
