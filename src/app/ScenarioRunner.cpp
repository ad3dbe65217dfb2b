/*
 * Runs a text script of commands against the game and reports what passed and failed. RunText
 * splits a line into tokens and RunLine hands them to a built-in command or, failing that, to one
 * of the game's own. Commands advance simulated time through RunFrames, which steps the engine
 * directly or, in a window, goes through the session while ScriptedInput plays the player. A
 * failed check is counted and the script goes on; a script error or a stopped game throws and ends
 * it. The app is created on first need, so preferences, device and ads can be set before launch.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/FocusPause.h"
#include "app/WindowRunner.h"
#include "app/WindowSession.h"
#include "core/ScenarioCommands.h"
#include "platform/PlatformHooks.h"
#include "platform/ads/AdOverlayLayout.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatText.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screenshot.h"
#include "platform/review/ReviewSheetLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Gui.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/VehicleController.h"
#include "services/AdsManager.h"

namespace gb {
namespace {

// Floats compare equal within this much: scripts write 0.1 where the game holds 0.1f.
constexpr double kFloatTolerance = 1e-4;

// Ends the whole script: RunText catches it and prints the message. A check that merely fails goes
// through Fail instead.
struct ScriptFailure {
  std::string message;
};

// The whole text must be a number, so "12km" is refused. Empty text needs its own test, because
// strtod would stop at once and the end check below would then hold.
std::optional<double> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

// from_chars takes no leading plus sign or space and reports a value outside int as an error, so
// "+5" and "3000000000" both give nothing.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (auto& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

bool IsOperator(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

// Whatever is not <, <= or > counts as >=, so callers deal with == and != first and pass only
// texts that IsOperator accepts.
template <class T>
bool Ordered(const T& a, const std::string& op, const T& b) {
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  return a >= b;
}

}  // namespace

// A resolved Component.field or Component.field[N]. The component is not owned; callers use the
// reference at once and do not keep it while frames run.
struct ScenarioRunner::FieldRef {
  const FieldBinding* field = nullptr;
  Component* component = nullptr;  // null for a static field
  std::optional<size_t> index;
};

ScenarioRunner::ScenarioRunner(AppOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out) {
  // A window is used only when it is asked for and headless is not. Afterwards options_.headless
  // is the exact opposite of windowed_, whatever the caller passed.
  windowed_ = options_.windowed && !options_.headless;
  options_.headless = !windowed_;
  options_.device.simulatedClock = true;
  options_.device.openUrlsForReal = false;
  // Without a folder from the caller, progress goes into a fresh temporary one, so saved values do
  // not leak from one script to the next. Only that folder is noted in tempDir_, so the destructor
  // never deletes a folder the caller named.
  if (!options_.dataDir) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gearbay-scenario-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) {
      tempDir_ = made;
      options_.dataDir = *tempDir_;
    }
  }
  InitCommands();
}

ScenarioRunner::~ScenarioRunner() {
  // The window's drawing leaves the game first, the window itself goes last.
  if (session_) session_->Detach();
  app_.reset();
  session_.reset();
  // The folder can go now that the app storing in it is gone. The error code keeps remove_all from
  // throwing out of the destructor on a failed removal.
  std::error_code ignored;
  if (tempDir_) std::filesystem::remove_all(*tempDir_, ignored);
}

void ScenarioRunner::InitCommands() {
  // Wraps a member function as a table entry. The entries hold this, so the table belongs to the
  // one runner that filled it.
  auto bind = [this](void (ScenarioRunner::*method)(const Tokens&)) {
    return [this, method](const Tokens& t) { (this->*method)(t); };
  };
  commands_ = {
      {"launch", {"launch [INDEX]", bind(&ScenarioRunner::Launch)}},
      {"wait", {"wait SECONDS", bind(&ScenarioRunner::Wait)}},
      {"frames", {"frames N", bind(&ScenarioRunner::Frames)}},
      {"until", {"until CONDITION timeout SECONDS", bind(&ScenarioRunner::Until)}},
      {"call", {"call Component.Operation [ARGS...]", bind(&ScenarioRunner::Call)}},
      {"tap", {"tap NAME", bind(&ScenarioRunner::Tap)}},
      {"pref", {"pref set int|float|string KEY VALUE", bind(&ScenarioRunner::Pref)}},
      {"expect", {"expect EXPR OP VALUE", bind(&ScenarioRunner::Expect)}},
      {"set", {"set Component.field VALUE", bind(&ScenarioRunner::Set)}},
      {"type", {"type NAME TEXT", bind(&ScenarioRunner::Type)}},
      {"device",
       {"device memory MB | device network on|off | device clock TICKS",
        bind(&ScenarioRunner::DeviceCommand)}},
      {"ads", {"ads fill RATE | ads latency MS | ads close", bind(&ScenarioRunner::AdsCommand)}},
      {"hold", {"hold gas|brake|left|right|KEY SECONDS", bind(&ScenarioRunner::Hold)}},
      {"press", {"press gas|brake|left|right|KEY", bind(&ScenarioRunner::Press)}},
      {"release", {"release gas|brake|left|right|KEY", bind(&ScenarioRunner::Release)}},
      {"window",
       {"window focus-lost",
        [this](const Tokens& t) {
          // What the window does when the player switches away from it or minimises it.
          if (t.size() != 2 || t[1].text != "focus-lost") ScriptError("usage: window focus-lost");
          // engine() raises the script error when the game has not been launched.
          PauseRunningLevel(engine());
        }}},
      {"screenshot", {"screenshot FILE", bind(&ScenarioRunner::Screenshot)}},
      {"key", {"key [ctrl+|shift+]KEY", bind(&ScenarioRunner::Key)}},
      {"review", {"review later|stars N|submit", bind(&ScenarioRunner::Review)}},
  };
}

int ScenarioRunner::RunFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  // An unreadable script still prints the summary line, so the output ends the same way as after a
  // run.
  if (!in) {
    out_ << file.string() << ": cannot read the script\n0 passed, 0 failed\n";
    return kExitScriptError;
  }
  std::stringstream text;
  text << in.rdbuf();
  return RunText(text.str(), file.string());
}

int ScenarioRunner::RunText(const std::string& text, const std::string& fileName) {
  // file_ and line_ head the messages, and Screenshot takes the folder for relative names from
  // file_.
  file_ = fileName;
  // Nothing draws a headless run's frames unless the script saves a picture of one (or the
  // runner was made to draw them).
  if (text.find("screenshot ") != std::string::npos) options_.headlessScreenshots = true;
  std::istringstream lines(text);
  std::string line;
  int exitCode = kExitPassed;
  line_ = 0;
  // Only ScriptFailure is caught here. The summary below is printed after one too, with the checks
  // counted up to that line.
  try {
    while (std::getline(lines, line)) {
      ++line_;
      std::string error;
      Tokens tokens = Tokenize(line, error);
      if (!error.empty()) ScriptError(error);
      if (tokens.empty()) continue;
      RunLine(tokens);
    }
  } catch (const ScriptFailure& failure) {
    out_ << failure.message << "\n";
    exitCode = kExitScriptError;
  }
  // A script error outranks failed checks: the code for failed checks is set only when the script
  // ran to its end.
  if (exitCode == kExitPassed && failed_ > 0) exitCode = kExitFailed;
  out_ << passed_ << " passed, " << failed_ << " failed\n";
  return exitCode;
}

// Splits a line at spaces and tabs. The line: type Name "Jo Ann" # note: gives three tokens, the
// last one with its space and marked as quoted. The mark lets later code take a quoted 5 as text
// and a quoted first word as no command. An empty pair of quotes still makes a token.
ScenarioRunner::Tokens ScenarioRunner::Tokenize(const std::string& line, std::string& error) {
  Tokens tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token token{"", true};
      ++i;
      while (i < line.size() && line[i] != '"') {
        // A backslash gives the next character as it stands: a quote or a backslash loses its
        // meaning, and \n is just the letter n.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        token.text += line[i++];
      }
      if (i >= line.size()) {
        error = "a quoted argument is not closed";
        return {};
      }
      ++i;
      tokens.push_back(std::move(token));
    } else {
      // A # starts a comment only where a token would begin; inside a word, as in a#b, it is part
      // of the word.
      Token token;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        token.text += line[i++];
      tokens.push_back(std::move(token));
    }
  }
  return tokens;
}

void ScenarioRunner::RunLine(const Tokens& tokens) {
  auto it = commands_.find(tokens[0].text);
  // Built-in commands come first, so a game command of the same name is not reached.
  if (it != commands_.end() && !tokens[0].quoted) {
    it->second.run(tokens);
    return;
  }
  // The game's commands come from the app, so it is created even when nothing has been launched.
  // Running one still needs a launch, which engine() checks below.
  if (!app_) app_ = std::make_unique<GameApp>(options_);
  const ScenarioCommands& folders = app_->scenarioCommands();
  if (const ScenarioCommands::Command* command = folders.Find(tokens[0].text);
      command && !tokens[0].quoted) {
    std::vector<std::string> words;
    for (auto& token : tokens) words.push_back(token.text);
    // A ScenarioError means the script is wrong and ends it; a ScenarioFailure counts as one
    // failed check, and the script goes on.
    try {
      command->run(engine(), words);
    } catch (const ScenarioError& e) {
      ScriptError(e.what());
    } catch (const ScenarioFailure& e) {
      Fail(e.what());
    }
    CheckEngine();
    return;
  }
  // An unknown word ends the script with the names from both tables in one sorted list.
  std::vector<std::string> names;
  for (auto& [name, command] : commands_) names.push_back(name);
  for (auto& [name, command] : folders.all()) names.push_back(name);
  std::sort(names.begin(), names.end());
  ScriptError("unknown command '" + tokens[0].text + "' (commands: " + Join(names) + ")");
}

// Does not return. Callers rely on that and use an optional or a pointer right after the test that
// would have ended here.
void ScenarioRunner::ScriptError(const std::string& message) const {
  throw ScriptFailure{file_ + ":" + std::to_string(line_) + ": script error: " + message};
}

// Counts and prints, then returns, unlike ScriptError. A caller that must not go on after a
// failure has to return by itself.
void ScenarioRunner::Fail(const std::string& message) {
  ++failed_;
  out_ << file_ << ":" << line_ << ": " << message << "\n";
}

Engine& ScenarioRunner::engine() {
  // Doubles as a guard: commands call engine() on its own line to stop with this message before
  // they touch app_ or session_.
  if (!app_ || !app_->launched())
    ScriptError("the game is not running yet: start it with 'launch'");
  return app_->engine();
}

PlayerPrefs& ScenarioRunner::prefs() {
  // Works before launch, because the app is created with its options but not started. Launch later
  // starts this same app.
  if (!app_) app_ = std::make_unique<GameApp>(options_);
  return app_->prefs();
}

Device& ScenarioRunner::device() {
  if (!app_) app_ = std::make_unique<GameApp>(options_);
  return app_->device();
}

// Run after the frames and the game's own commands, so a stopped game is reported at the script
// line that brought it about.
void ScenarioRunner::CheckEngine() {
  if (!engine().fatalError().empty())
    throw ScriptFailure{file_ + ":" + std::to_string(line_) +
                        ": the game stopped: " + engine().fatalError()};
}

void ScenarioRunner::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    if (windowed_) {
      // Called for its check alone: session_ is null until launch has opened the window.
      engine();
      if (!session_->Update(options_.frameDt))
        throw ScriptFailure{file_ + ":" + std::to_string(line_) + ": the window was closed"};
      session_->Present();
    } else {
      engine().RunFrame(options_.frameDt);
    }
    CheckEngine();
  }
}

void ScenarioRunner::KeyFrames(int64_t count) {
  // The first frame runs whatever count says, so count must be at least 1; with exactly 1 the last
  // call runs no frames.
  RunFrames(1);
  // Headless nobody starts Input's frames: a key pressed or let go is "down" or "up" in the
  // first frame only, as in the window.
  if (!windowed_) Input::state().BeginFrame();
  RunFrames(count - 1);
}

int64_t ScenarioRunner::FramesFor(double seconds) const {
  // Rounds to the nearest frame: 0.1 s at 0.02 s is 5 frames, and a time under half a frame is
  // none.
  return std::llround(seconds / options_.frameDt);
}

// ---- commands ----

void ScenarioRunner::Launch(const Tokens& t) {
  if (t.size() > 2) ScriptError("usage: launch [INDEX]");
  if (app_ && app_->launched()) ScriptError("the game is already running: launch once per script");
  std::optional<int> index;
  if (t.size() == 2) {
    // ParseInt gives nothing for text such as "two", so a bad index is refused before a window
    // opens.
    index = ParseInt(t[1].text);
    if (!index || *index < 0) ScriptError("launch takes a scene index, got '" + t[1].text + "'");
  }
  prefs();  // opens the store if nothing before launch did
  if (windowed_) {
    // The window opens before the game launches, but its drawing is attached only afterwards,
    // because Attach takes the running engine.
    session_ = std::make_unique<WindowSession>();
    if (std::string error = session_->Open(options_); !error.empty())
      throw ScriptFailure{file_ + ":" + std::to_string(line_) +
                          ": cannot run in a window: " + error};
    scripted_ = std::make_unique<ScriptedInput>(session_->window().sdl());
  }
  // prefs() above has created app_ at the latest. Without an index the script starts in scene 0.
  Engine& e = app_->Launch(index.value_or(0));
  if (session_) session_->Attach(e);
  CheckEngine();
  // A wrong index shows by the scene that came up not being the one asked for. Without an index
  // nothing is compared.
  if (index && e.activeScene().buildIndex() != *index)
    ScriptError("there is no scene " + std::to_string(*index) + " (scenes 0 to " +
                std::to_string(e.sceneCountInBuild() - 1) + ")");
}

void ScenarioRunner::Wait(const Tokens& t) {
  std::optional<double> seconds = t.size() == 2 ? ParseNumber(t[1].text) : std::nullopt;
  if (!seconds || *seconds < 0) ScriptError("usage: wait SECONDS");
  RunFrames(FramesFor(*seconds));
}

void ScenarioRunner::Frames(const Tokens& t) {
  std::optional<int> n = t.size() == 2 ? ParseInt(t[1].text) : std::nullopt;
  if (!n || *n < 0) ScriptError("usage: frames N");
  RunFrames(*n);
}

void ScenarioRunner::Until(const Tokens& t) {
  // The shortest form has six words, as in: until scene == 2 timeout 5.
  if (t.size() < 6 || t[t.size() - 2].text != "timeout")
    ScriptError("usage: until EXPR OP VALUE timeout SECONDS");
  std::optional<double> timeout = ParseNumber(t.back().text);
  if (!timeout || *timeout < 0)
    ScriptError("until needs a timeout in seconds, got '" + t.back().text + "'");
  // Cuts off the command word and the timeout pair. For: until scene == 2 timeout 5: this leaves
  // scene == 2, from which come the expected 2, the operator and the expression. expected refers
  // into condition, which therefore has to live as long as the loop.
  Tokens condition(t.begin() + 1, t.end() - 2);
  const Token& expected = condition.back();
  std::string op = condition[condition.size() - 2].text;
  if (!IsOperator(op)) ScriptError("until needs EXPR OP VALUE, with OP one of == != < <= > >=");
  Tokens expression(condition.begin(), condition.end() - 2);
  int64_t limit = FramesFor(*timeout);
  // The condition is tested before the first frame and again after the last. A timeout of 1 s at
  // 0.02 s makes 50 frames and up to 51 tests; a timeout of 0 tests once and runs no frame.
  for (int64_t frame = 0;; ++frame) {
    Value actual = Evaluate(expression);
    if (Compare(actual, op, expected)) {
      ++passed_;
      return;
    }
    if (frame >= limit) {
      std::vector<std::string> words;
      for (auto& token : expression) words.push_back(token.text);
      Fail("until " + Join(words) + " " + op + " " + expected.text + ": still " + ToText(actual) +
           " after " + t.back().text + " s");
      return;
    }
    RunFrames(1);
  }
}

void ScenarioRunner::Call(const Tokens& t) {
  if (t.size() < 2) ScriptError("usage: call Component.Operation [ARGS...]");
  const std::string& target = t[1].text;
  size_t dot = target.find('.');
  if (dot == std::string::npos) ScriptError("call needs Component.Operation, got '" + target + "'");
  const ClassInfo* info = engine().registry().Find(std::string_view(target).substr(0, dot));
  if (!info) ScriptError("no component class '" + target.substr(0, dot) + "'");
  const OperationBinding* op = info->FindOperation(std::string_view(target).substr(dot + 1));
  if (!op) ScriptError(info->name + " has no operation '" + target.substr(dot + 1) + "'");
  std::vector<Value> args;
  // Arguments are read and checked before a component is looked for, so a badly written call is
  // reported as such even in a scene without that component.
  for (size_t i = 2; i < t.size(); ++i) args.push_back(ParseLiteral(t[i]));
  if (std::string error = op->CheckArguments(args); !error.empty()) ScriptError(error);
  Component* component = nullptr;
  // The active scene comes before the survivors. The loops run on to the end, and the test for a
  // null component keeps the first match.
  for (Scene* scene : {&engine().activeScene(), &engine().survivors()})
    for (auto& object : scene->objects())
      for (auto& c : object->components())
        if (!component && c->classInfo() == info && object->activeInHierarchy())
          component = c.get();
  if (!component) ScriptError("no active " + info->name + " in the loaded scene");
  op->call(*component, args);
}

void ScenarioRunner::Tap(const Tokens& t) {
  if (t.size() != 2) ScriptError("usage: tap NAME");
  // Hidden objects are found too, so tapping one is a failed check with a reason and not an
  // unknown name.
  GameObject* object = ObjectNamed(t[1].text);
  if (!object) ScriptError("no object named '" + t[1].text + "' in the loaded scene");
  Button* button = object->GetComponent<Button>();
  if (!button) ScriptError("'" + t[1].text + "' is not a button");
  EventSystem* events = engine().FindObjectOfType<EventSystem>();
  if (!events) {
    Fail("tap " + t[1].text + ": the scene has no active event system");
    return;
  }
  // Headless, the event system presses the button itself and gives the reason when it cannot. In a
  // window a click is sent instead and gives no answer, so the obstacles are checked beforehand.
  if (!windowed_) {
    if (std::string why = events->Press(*button); !why.empty())
      Fail("tap " + t[1].text + ": " + why);
    return;
  }
  // Only the first obstacle is reported: a hidden object is called hidden even when its button is
  // disabled as well.
  std::string why = !object->activeInHierarchy() ? "'" + t[1].text + "' is hidden"
                    : !button->enabled()         ? "the button of '" + t[1].text + "' is disabled"
                    : !button->interactable      ? "'" + t[1].text + "' is not interactable"
                                                 : "";
  std::optional<Rect> rect = why.empty() ? ScreenRect(*object) : std::nullopt;
  if (why.empty() && !rect) why = "'" + t[1].text + "' is not on the screen";
  if (!why.empty()) {
    Fail("tap " + t[1].text + ": " + why);
    return;
  }
  // Whatever lies on top at that point gets the click, as it would get the player's.
  WindowClick(rect->center());
}

// Lays the UI out anew for the window's present size, so the answer fits this moment and should
// not be kept over frames in which things move. Needs session_, so it is for windowed runs.
std::optional<Rect> ScenarioRunner::ScreenRect(GameObject& object) {
  EventSystem* events = engine().FindObjectOfType<EventSystem>();
  if (!events) return std::nullopt;
  for (const UiElement& e : UiLayout::Collect(events->InputScenes(), session_->screen()))
    if (e.object == &object) return e.rect;
  return std::nullopt;
}

// The pointer moves first and rests for kRestFrames, then press and release come a frame apart.
// Sent within one frame, the game would have no frame in which the button is down.
void ScenarioRunner::WindowClick(Vector2 at) {
  scripted_->MouseMove(at);
  RunFrames(kRestFrames);
  scripted_->MouseButton(at, true);
  RunFrames(1);
  scripted_->MouseButton(at, false);
  RunFrames(1);
}

void ScenarioRunner::Pref(const Tokens& t) {
  // Exactly five tokens, so a string value with spaces has to be quoted.
  if (t.size() != 5 || t[1].text != "set")
    ScriptError("usage: pref set int|float|string KEY VALUE");
  const std::string& type = t[2].text;
  const std::string& key = t[3].text;
  const std::string& value = t[4].text;
  // The named type decides how the text is read: int refuses 1.5, while float takes 2 as well as
  // 2.5.
  if (type == "int") {
    std::optional<int> v = ParseInt(value);
    if (!v) ScriptError("'" + value + "' is not an int");
    prefs().SetInt(key, *v);
  } else if (type == "float") {
    std::optional<double> v = ParseNumber(value);
    if (!v) ScriptError("'" + value + "' is not a number");
    prefs().SetFloat(key, static_cast<float>(*v));
  } else if (type == "string") {
    prefs().SetString(key, value);
  } else {
    ScriptError("pref set takes int, float or string, got '" + type + "'");
  }
}

void ScenarioRunner::Expect(const Tokens& t) {
  // A check has no operator before its last word, as in: expect event NAME count 3. The line:
  // expect ad fullscreen == true: does have one, so it is read as a value further down although it
  // starts with ad.
  bool checkForm = t.size() >= 4 && !t[1].quoted && !IsOperator(t[t.size() - 2].text);
  if (checkForm && (t[1].text == "event" || t[1].text == "ad" || t[1].text == "sound")) {
    ExpectService(t);
    return;
  }
  if (!app_) app_ = std::make_unique<GameApp>(options_);
  if (const ScenarioCommands::Check* check = app_->scenarioCommands().FindCheck(t[1].text);
      checkForm && check) {
    // The words handed to the game's check begin after expect, so its own name comes first.
    std::vector<std::string> words;
    for (size_t k = 1; k < t.size(); ++k) words.push_back(t[k].text);
    ScenarioCommands::Outcome outcome;
    try {
      outcome = (*check)(engine(), words);
    } catch (const ScenarioError& e) {
      ScriptError(e.what());
    }
    if (outcome.passed)
      ++passed_;
    else
      Fail("expected " + Join(words) + ", got " + outcome.actual);
    return;
  }
  // Just these two forms go to ExpectVehicle. A line such as: expect vehicle speed > 50: is an
  // ordinary expression, which Evaluate reads through VehicleValue.
  if (t.size() >= 3 && !t[1].quoted && t[1].text == "vehicle" &&
      (t[2].text == "kinematic" || t[2].text == "position")) {
    ExpectVehicle(t);
    return;
  }
  if (t.size() < 4 || !IsOperator(t[t.size() - 2].text))
    ScriptError("usage: expect EXPR OP VALUE, with OP one of == != < <= > >=");
  // What lies between expect and the operator is the expression, so it may be several words long,
  // as in: pref int KEY.
  Tokens expression(t.begin() + 1, t.end() - 2);
  const std::string& op = t[t.size() - 2].text;
  Value actual = Evaluate(expression);
  if (Compare(actual, op, t.back())) {
    ++passed_;
    return;
  }
  std::vector<std::string> words;
  for (auto& token : expression) words.push_back(token.text);
  Fail("expected " + Join(words) + " " + op + " " + t.back().text + ", got " + ToText(actual));
}

void ScenarioRunner::Set(const Tokens& t) {
  if (t.size() != 3) ScriptError("usage: set Component.field VALUE");
  FieldRef ref = ResolveRef(t[1].text);
  // The way the value is written sets the type handed to the field: 5 is an int, 5.0 a float and a
  // quoted 5 a text. A field that does not take it answers with an error, which ends the script.
  Value value = ParseLiteral(t[2]);
  if (std::string error = ref.field->set(ref.component, value, ref.index); !error.empty())
    ScriptError("set " + t[1].text + ": " + error);
}

void ScenarioRunner::DeviceCommand(const Tokens& t) {
  if (t.size() != 3)
    ScriptError("usage: device memory MB | device network on|off | device clock TICKS");
  const std::string& what = t[1].text;
  const std::string& value = t[2].text;
  if (what == "memory") {
    std::optional<int> mb = ParseInt(value);
    if (!mb || *mb <= 0) ScriptError("device memory takes megabytes, got '" + value + "'");
    device().SetMemoryMB(*mb);
  } else if (what == "network") {
    if (value != "on" && value != "off") ScriptError("device network takes on or off");
    device().SetNetworkReachable(value == "on");
  } else if (what == "clock") {
    // Tick counts are read as 64 bits, since ParseInt would refuse anything beyond an int.
    int64_t ticks = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), ticks);
    if (ec != std::errc() || ptr != value.data() + value.size() || ticks < 0)
      ScriptError("device clock takes a tick count, got '" + value + "'");
    device().SetClockTicks(ticks);
  } else {
    ScriptError("device takes memory, network or clock, got '" + what + "'");
  }
}

void ScenarioRunner::AdsCommand(const Tokens& t) {
  if (t.size() == 2 && t[1].text == "close") {
    if (!windowed_) {
      // engine() comes first, so a script that has not launched gets its error before ads() is
      // reached through app_.
      if (!engine().fatalError().empty() || !app_->ads().CloseFullScreen())
        Fail("ads close: no full-screen ad is on screen");
      return;
    }
    // Computed anew at each call, because the click in between is meant to change what is on
    // screen.
    auto layout = [&] {
      return AdOverlayLayout::For(app_->ads().Presentation(), session_->screen());
    };
    engine();
    if (!layout().fullScreen) {
      Fail("ads close: no full-screen ad is on screen");
      return;
    }
    WindowClick(layout().closeButton.center());
    if (layout().fullScreen) Fail("ads close: the ad is still up after a click on its Close");
    return;
  }
  if (t.size() != 3) ScriptError("usage: ads fill RATE | ads latency MS | ads close");
  std::optional<double> value = ParseNumber(t[2].text);
  // Called for its side effect: it creates app_, which the lines below use.
  device();  // the stand-in networks exist from before launch, so settings can come first
  if (t[1].text == "fill") {
    if (!value || *value < 0 || *value > 1)
      ScriptError("ads fill takes a rate from 0 to 1, got '" + t[2].text + "'");
    app_->ads().SetFillRate(*value);
  } else if (t[1].text == "latency") {
    if (!value || *value < 0)
      ScriptError("ads latency takes milliseconds, got '" + t[2].text + "'");
    // The script gives milliseconds and the service takes seconds: 250 becomes 0.25.
    app_->ads().SetLatency(*value / 1000.0);
  } else {
    ScriptError("ads takes fill, latency or close, got '" + t[1].text + "'");
  }
}

void ScenarioRunner::ExpectService(const Tokens& t) {
  // These words still hold expect at index 0, so words[1] is the kind of check. The messages use
  // what, which leaves that first word out.
  std::vector<std::string> words;
  for (auto& token : t) words.push_back(token.text);
  std::string what = Join(std::vector<std::string>(words.begin() + 1, words.end()));
  auto check = [&](bool ok, const std::string& actual) {
    if (ok)
      ++passed_;
    else
      Fail("expected " + what + ", got " + actual);
  };
  if (words[1] == "event") {
    std::optional<int> n =
        words.size() == 5 && words[3] == "count" ? ParseInt(words[4]) : std::nullopt;
    if (!n) ScriptError("usage: expect event NAME count N");
    // Counts are read from a launched game only; before that engine() ends the script.
    engine();
    int count = app_->analytics().Count(words[2]);
    check(count == *n, std::to_string(count));
    return;
  }
  if (words[1] == "sound") {
    // Plays of a clip file (data/audio/NAME.wav) that could be heard: muted plays do not count.
    std::optional<int> n =
        words.size() == 5 && words[3] == "count" ? ParseInt(words[4]) : std::nullopt;
    if (!n) ScriptError("usage: expect sound CLIP count N");
    engine();
    int count = app_->audio().PlayCount(words[2]);
    check(count == *n, std::to_string(count));
    return;
  }
  if (words.size() == 4 && (words[2] == "banner" || words[2] == "largebanner") &&
      (words[3] == "visible" || words[3] == "hidden")) {
    engine();
    bool visible =
        app_->ads().BannerVisible(words[2] == "banner" ? AdSize::Banner : AdSize::MediumRectangle);
    check(visible == (words[3] == "visible"), visible ? "visible" : "hidden");
    return;
  }
  if (words.size() == 5 && words[3] == "shown" &&
      (words[2] == "floored" || words[2] == "simple" || words[2] == "video")) {
    std::optional<int> n = ParseInt(words[4]);
    if (!n) ScriptError("expect ad " + words[2] + " shown takes a count, got '" + words[4] + "'");
    engine();
    // Without an AdsManager in the scene the counts keep their default values.
    AdsManager::ShowCounts counts;
    if (AdsManager::Instance) counts = AdsManager::Instance->shown();
    int count = words[2] == "floored"  ? counts.floored
                : words[2] == "simple" ? counts.simple
                                       : counts.video;
    check(count == *n, std::to_string(count));
    return;
  }
  ScriptError(
      "usage: expect ad banner|largebanner visible|hidden, or expect ad floored|simple|video shown "
      "N");
}

void ScenarioRunner::Type(const Tokens& t) {
  if (t.size() != 3) ScriptError("usage: type NAME TEXT (quote a text with spaces)");
  GameObject* object = ObjectNamed(t[1].text);
  if (!object) ScriptError("no object named '" + t[1].text + "' in the loaded scene");
  InputField* field = object->GetComponent<InputField>();
  if (!field) ScriptError("'" + t[1].text + "' is not an input field");
  // ObjectNamed finds hidden objects too, so a hidden field is a failed check and the script goes
  // on, while a wrong name has already ended it.
  if (!object->activeInHierarchy()) {
    Fail("type " + t[1].text + ": '" + t[1].text + "' is hidden");
    return;
  }
  if (windowed_) {
    std::optional<Rect> rect = ScreenRect(*object);
    if (!rect) {
      Fail("type " + t[1].text + ": '" + t[1].text + "' is not on the screen");
      return;
    }
    WindowClick(rect->center());  // clicked into, it takes the keyboard
    // The text goes to whatever got the keyboard from the click, and the frame after it lets the
    // game take the text in.
    scripted_->Text(t[2].text);
    RunFrames(1);
    return;
  }
  // As the keyboard does: the field takes what fits and refuses the rest. It has the focus
  // first, as a tap into it gives it.
  if (EventSystem* events = engine().FindObjectOfType<EventSystem>()) events->Select(object);
  field->Type(t[2].text);
}

// Text entry has the first claim on a pressed key. When it takes the key, neither the game's input
// nor the menu navigation hears of it. A release goes to the input alone.
void ScenarioRunner::HeadlessKey(const KeyStroke& key, bool down) {
  InputState& input = Input::state();
  if (!down) {
    input.ReleaseKey(key.name);
    return;
  }
  KeyModifiers mods{(key.mod & KMOD_SHIFT) != 0, (key.mod & KMOD_CTRL) != 0};
  EventSystem* events = engine().FindObjectOfType<EventSystem>();
  // Headless there is no clipboard: Ctrl+V pastes nothing.
  if (events && TextEntry::KeyDown(*events, key.name, mods, nullptr, Gui::screen())) return;
  input.PressKey(key.name);
  // A key the text entry left alone reaches both the game's input and the menus, so one press of
  // Tab or Return can move or press a button.
  if (events) events->NavigationKey(key.name, mods.shift, Gui::screen());
}

// Sends only the change. The caller runs the frames afterwards with KeyFrames, or the game would
// not see it.
void ScenarioRunner::Key(const KeyStroke& key, bool down) {
  if (windowed_)
    scripted_->Key(key, down);
  else
    HeadlessKey(key, down);
}

void ScenarioRunner::Key(const Tokens& t) {
  if (t.size() != 2) ScriptError("usage: key [ctrl+|shift+]KEY");
  std::optional<KeyStroke> key = KeyStroke::Parse(t[1].text);
  if (!key)
    ScriptError(
        "'" + t[1].text +
        "' names no key (keys are named as 'return', 'escape', 'tab', 'left', 'a', 'space')");
  engine();
  // Down and up get a frame each, so the game sees both as separate changes.
  Key(*key, true);
  KeyFrames(1);
  Key(*key, false);
  KeyFrames(1);
}

void ScenarioRunner::Review(const Tokens& t) {
  const std::string usage = "usage: review later|stars N|submit";
  if (t.size() < 2) ScriptError(usage);
  const std::string& what = t[1].text;
  // Stays 0 for later and submit; for stars the check below leaves 1 to kStars.
  int stars = 0;
  if (what == "stars") {
    std::optional<int> n = t.size() == 3 ? ParseInt(t[2].text) : std::nullopt;
    if (!n || *n < 1 || *n > ReviewSheetLayout::kStars)
      ScriptError("review stars takes 1 to 5, got '" + (t.size() == 3 ? t[2].text : "") + "'");
    stars = *n;
  }
  // stars has been checked above, so here only later and submit, without a further word, get
  // through.
  if (what != "stars" && (t.size() != 2 || (what != "later" && what != "submit")))
    ScriptError(usage);
  engine();
  StandInReviewService& review = app_->review();
  if (!review.sheetVisible()) {
    Fail("review " + what + ": no rating sheet is on screen");
    return;
  }
  if (windowed_) {
    ReviewSheetLayout l = ReviewSheetLayout::For(session_->screen());
    // Star N is entry N - 1, so stars 1 clicks the first. For later and submit this branch is not
    // taken.
    Rect button = what == "later"    ? l.notNow
                  : what == "submit" ? l.submit
                                     : l.stars[std::max(stars, 1) - 1];
    WindowClick(button.center());
    // Choosing a star leaves the sheet up, so only later and submit are expected to close it.
    if (what != "stars" && review.sheetVisible())
      Fail("review " + what + ": the rating sheet is still up after the click");
    return;
  }
  // Headless there is no drawn sheet to hold the choice, so reviewStars_ remembers it between two
  // commands. Submit needs it to be above 0, and closing the sheet either way sets it back to 0.
  if (what == "stars") {
    reviewStars_ = stars;
  } else if (what == "submit" && reviewStars_ == 0) {
    Fail("review submit: Submit does nothing before a star is chosen");
  } else {
    reviewStars_ = 0;
    if (what == "submit")
      review.SubmitRating();
    else
      review.CloseSheet();
  }
}

void ScenarioRunner::Screenshot(const Tokens& t) {
  // The picture of this moment; a relative name is from the script's folder. Headless it is
  // drawn off screen; in a window it is the window's next frame.
  if (t.size() != 2) ScriptError("usage: screenshot FILE");
  std::filesystem::path file = t[1].text;
  // For a script at tests/a.txt the name shot.png means tests/shot.png; an absolute name is used
  // as it is.
  if (file.is_relative()) file = std::filesystem::path(file_).parent_path() / file;
  std::string error;
  if (!windowed_) {
    error = SaveGameScreenshot(engine(), file);
  } else {
    engine();
    // In a window the picture costs one frame of game time, which the headless way does not spend.
    // It is saved before Present, while the frame Update made is still the current one.
    if (!session_->Update(options_.frameDt))
      throw ScriptFailure{file_ + ":" + std::to_string(line_) + ": the window was closed"};
    int width = 0, height = 0;
    session_->drawableSize(width, height);
    error = SaveScreenshot(file, width, height);
    session_->Present();
    CheckEngine();
  }
  if (!error.empty()) Fail("screenshot " + t[1].text + ": " + error);
}

// ---- expressions ----

Value ScenarioRunner::ParseLiteral(const Token& token) {
  // Tried from the strictest reading to the loosest: 3 is an int, 3.0 a float, 3000000000 does not
  // fit an int and becomes a float, and 3x stays text. strtod also reads inf and nan as numbers,
  // so those words need quotes when text is meant.
  if (token.quoted) return token.text;
  if (token.text == "true") return true;
  if (token.text == "false") return false;
  if (std::optional<int> i = ParseInt(token.text)) return *i;
  if (std::optional<double> d = ParseNumber(token.text)) return static_cast<float>(*d);
  return token.text;
}

GameObject* ScenarioRunner::ObjectNamed(const std::string& name) {
  return engine().Find(name, /*includeInactive=*/true);
}

ScenarioRunner::FieldRef ScenarioRunner::ResolveRef(const std::string& ref) {
  size_t dot = ref.find('.');
  if (dot == std::string::npos) ScriptError("'" + ref + "' is not Component.field");
  std::string className = ref.substr(0, dot);
  std::string fieldName = ref.substr(dot + 1);
  FieldRef result;
  // For gears[2] the bracket is at 5 and the length is 8, so the one character between the
  // brackets is read as index 2 and the name is cut to gears. Without the closing bracket the
  // index stays empty, which is an error.
  if (size_t open = fieldName.find('['); open != std::string::npos) {
    std::optional<int> index;
    if (fieldName.back() == ']')
      index = ParseInt(fieldName.substr(open + 1, fieldName.size() - open - 2));
    if (!index || *index < 0) ScriptError("'" + ref + "': an index is written field[0]");
    result.index = static_cast<size_t>(*index);
    fieldName = fieldName.substr(0, open);
  }
  const ClassInfo* info = engine().registry().Find(className);
  if (!info) ScriptError("no component class '" + className + "'");
  result.field = info->FindField(fieldName);
  if (!result.field) ScriptError(className + " has no bound field '" + fieldName + "'");
  // A static field needs no component, so it can be read in a scene that has none of its class.
  if (result.field->isStatic) return result;
  // Prefer an active component; fall back to an inactive one so hidden panels can be read too.
  for (bool includeInactive : {false, true})
    for (Scene* scene : {&engine().activeScene(), &engine().survivors()})
      for (auto& object : scene->objects())
        for (auto& c : object->components())
          if (!result.component && c->classInfo() == info &&
              (includeInactive || object->activeInHierarchy()))
            result.component = c.get();
  if (!result.component) ScriptError("no " + className + " in the loaded scene");
  return result;
}

GameObject* ScenarioRunner::ObjectOf(const std::string& refOrName) {
  // Text with a dot counts as a reference only when the part before the dot is a known component
  // class; otherwise the whole text is an object's name. A reference may give null, for a field
  // that holds no object, while an unknown name ends the script.
  if (refOrName.find('.') != std::string::npos &&
      engine().registry().Find(refOrName.substr(0, refOrName.find('.')))) {
    FieldRef ref = ResolveRef(refOrName);
    return ref.field->object(ref.component, ref.index);
  }
  GameObject* object = ObjectNamed(refOrName);
  if (!object) ScriptError("no object named '" + refOrName + "' in the loaded scene");
  return object;
}

Value ScenarioRunner::Evaluate(const Tokens& e) {
  // The order below decides what a word means: the fixed expressions first, then the values the
  // game's folders offer, and a Component.field last.
  auto words = [&] {
    std::vector<std::string> w;
    for (auto& token : e) w.push_back(token.text);
    return w;
  }();
  if (words.size() == 1 && words[0] == "windowed") return windowed_;
  // Without a window there is no session, and help reads as false.
  if (words.size() == 1 && words[0] == "help") return session_ && session_->helpShown();
  if (words.size() == 2 && words[0] == "review" && words[1] == "sheet") {
    engine();
    return app_->review().sheetVisible();
  }
  if (words.size() == 2 && words[0] == "ad" && words[1] == "fullscreen") {
    engine();
    return app_->ads().Presentation().fullScreen != AdPresentation::FullScreen::None;
  }
  if (words.size() == 1 && words[0] == "scene") return engine().activeScene().buildIndex();
  if (words.size() == 1 && words[0] == "timescale")
    return static_cast<float>(engine().time().timeScale());
  if (words.size() == 1 && words[0] == "quality") return engine().quality().level();
  if (words.size() == 2 && words[0] == "pref" && words[1] == "saving") return prefs().saving();
  if (words.size() == 3 && words[0] == "pref") {
    const std::string& key = words[2];
    if (words[1] == "int") return prefs().GetInt(key);
    if (words[1] == "float") return prefs().GetFloat(key);
    if (words[1] == "string") return prefs().GetString(key);
    if (words[1] == "has") return prefs().HasKey(key);
    ScriptError("pref takes int, float, string or has, got '" + words[1] + "'");
  }
  if (words.size() == 2 && words[0] == "active") {
    GameObject* object = ObjectOf(words[1]);
    // A reference field that holds no object reads as not active instead of ending the script.
    return object != nullptr && object->activeInHierarchy();
  }
  if (words.size() == 2 && words[0] == "children") {
    const auto& children = ObjectOf(words[1])->transform().children();
    // An object destroyed this frame is gone for the script already.
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](Transform* child) {
      return !child->gameObject().destroyRequested();
    }));
  }
  if (words.size() == 2 && words[0] == "text") {
    GameObject* object = ObjectOf(words[1]);
    Text* label = object ? object->GetComponent<Text>() : nullptr;
    if (!label) ScriptError("'" + words[1] + "' is not a text label");
    return label->text;
  }
  if (words.size() == 2 && words[0] == "vehicle") return VehicleValue(words[1]);
  // Before the app exists there are no values from the game's folders to ask, and a quoted first
  // word does not name one.
  if (app_ && !e.front().quoted)
    if (const ScenarioCommands::Read* read = app_->scenarioCommands().FindValue(words[0])) {
      try {
        return (*read)(engine(), words);
      } catch (const ScenarioError& error) {
        ScriptError(error.what());
      }
    }
  if (words.size() == 1) {
    FieldRef ref = ResolveRef(words[0]);
    return ref.field->get(ref.component, ref.index);
  }
  ScriptError("cannot read '" + Join(words) +
              "' (expected pref int|float|string|has KEY, pref saving, active X, children X, text "
              "X, Component.field, vehicle X, scene, timescale, quality, windowed, help, review "
              "sheet, ad fullscreen, or a game folder's expression)");
}

// The type of the actual value decides how the expected text is read. Text that cannot be read
// that way ends the script, since it is a mistake in the script and not a failed check.
bool ScenarioRunner::Compare(const Value& actual, const std::string& op, const Token& expected) {
  const std::string& text = expected.text;
  bool equality = op == "==" || op == "!=";
  // Turns equal or not into the answer for == or !=, so the branches only have to work out
  // equality.
  auto result = [&](bool equal) { return op == "==" ? equal : !equal; };
  if (std::holds_alternative<int>(actual) || std::holds_alternative<float>(actual)) {
    double a =
        std::holds_alternative<int>(actual) ? std::get<int>(actual) : std::get<float>(actual);
    std::optional<double> b = ParseNumber(text);
    if (!b) ScriptError("'" + text + "' is not a number, but the value is " + ToText(actual));
    // 0.1f widened to double is slightly more than 0.1, so equality needs the tolerance. The
    // ordering operators have none: a field holding 0.1f does pass > 0.1.
    if (equality) return result(std::abs(a - *b) <= kFloatTolerance);
    return Ordered(a, op, *b);
  }
  if (std::holds_alternative<bool>(actual)) {
    if (text != "true" && text != "false")
      ScriptError("compare a true/false value with true or false");
    if (!equality) ScriptError("true/false values compare with == or != only");
    return result(std::get<bool>(actual) == (text == "true"));
  }
  if (std::holds_alternative<std::monostate>(actual)) {
    if (!equality) ScriptError("an empty value compares with == or != only");
    // An empty value can be written as none or null in a script.
    return result(text == "none" || text == "null");
  }
  const std::string& a = std::get<std::string>(actual);
  if (equality) return result(a == text);
  // Texts are ordered character by character, so "10" comes before "9".
  return Ordered(a, op, text);
}

// ---- driving ----

PedalButton* ScenarioRunner::PedalNamed(const Token& name) {
  static const std::map<std::string, Pedal> kinds = {{"gas", Pedal::Gas},
                                                     {"brake", Pedal::Brake},
                                                     {"left", Pedal::SteerLeft},
                                                     {"right", Pedal::SteerRight}};
  auto kind = kinds.find(name.text);
  if (kind == kinds.end())
    ScriptError("the pedals are gas, brake, left and right, got '" + name.text + "'");
  // Takes the first active pedal of that kind, looking in the active scene before the survivors.
  for (Scene* scene : {&engine().activeScene(), &engine().survivors()})
    for (auto& object : scene->objects())
      if (auto* pedal = object->GetComponent<PedalButton>();
          pedal && pedal->pedal == kind->second && object->activeInHierarchy())
        return pedal;
  ScriptError("no active " + name.text + " pedal in the loaded scene");
}

std::optional<KeyStroke> ScenarioRunner::KeyNamed(const Token& name) {
  // No value means a pedal. These names win over keys, so in press, release and hold the words
  // left and right steer by pedal and never mean the arrow keys.
  static const std::set<std::string> pedals = {"gas", "brake", "left", "right"};
  if (pedals.contains(name.text)) return std::nullopt;
  std::optional<KeyStroke> key = KeyStroke::Parse(name.text);
  if (!key)
    ScriptError("'" + name.text + "' is neither a pedal (gas, brake, left, right) nor a key");
  return key;
}

void ScenarioRunner::Press(const Tokens& t) {
  if (t.size() != 2) ScriptError("usage: press gas|brake|left|right|KEY");
  if (std::optional<KeyStroke> key = KeyNamed(t[1])) {
    engine();
    Key(*key, true);
    KeyFrames(1);
    return;
  }
  // No frame runs here, unlike after a key. The pedal stays down over the following commands until
  // a release or something in the game lets it go.
  PedalNamed(t[1])->OnPointerDown();
}

void ScenarioRunner::Release(const Tokens& t) {
  if (t.size() != 2) ScriptError("usage: release gas|brake|left|right|KEY");
  if (std::optional<KeyStroke> key = KeyNamed(t[1])) {
    engine();
    Key(*key, false);
    KeyFrames(1);
    return;
  }
  PedalNamed(t[1])->OnPointerUp();
}

void ScenarioRunner::Hold(const Tokens& t) {
  std::optional<double> seconds = t.size() == 3 ? ParseNumber(t[2].text) : std::nullopt;
  if (!seconds || *seconds < 0) ScriptError("usage: hold gas|brake|left|right|KEY SECONDS");
  if (std::optional<KeyStroke> key = KeyNamed(t[1])) {
    HoldKey(*key, *seconds);
    return;
  }
  PedalButton* pedal = PedalNamed(t[1]);
  // In a window the mouse holds the pedal, at the place it had when the hold began.
  if (windowed_) {
    std::optional<Rect> rect = ScreenRect(pedal->gameObject());
    if (!rect) ScriptError("the " + t[1].text + " pedal is not on the screen");
    Vector2 at = rect->center();
    scripted_->MouseMove(at);
    RunFrames(kRestFrames);
    scripted_->MouseButton(at, true);
    RunFrames(FramesFor(*seconds));
    scripted_->MouseButton(at, false);
    RunFrames(1);
    return;
  }
  // The frames in between may load another scene and destroy the pedal. The Ref tells whether it
  // still exists, so OnPointerUp is not called on a dead object.
  Ref<Component> alive(pedal);
  pedal->OnPointerDown();
  RunFrames(FramesFor(*seconds));
  if (alive) pedal->OnPointerUp();
}

void ScenarioRunner::HoldKey(const KeyStroke& key, double seconds) {
  engine();
  Key(key, true);
  // At least one frame, or a very short hold would be over before the game had seen the key down.
  // This also meets what KeyFrames asks of its count.
  KeyFrames(std::max<int64_t>(1, FramesFor(seconds)));
  Key(key, false);
  KeyFrames(1);
}

Value ScenarioRunner::VehicleValue(const std::string& what) {
  VehicleController* car = VehicleController::current();
  if (!car) ScriptError("vehicle " + what + ": no driven vehicle in the loaded scene");
  // The rigid body's velocity is in metres per second, so 20 reads as 72 km/h. Without a body the
  // controller's own speed is used.
  if (what == "speed")
    return car->rigid() ? car->rigid()->velocity().magnitude() * 3.6f : car->speed;
  if (what == "rpm") return car->engineRPM;
  if (what == "maxrpm") return car->maxEngineRPM;
  if (what == "gear") return car->currentGear;
  if (what == "maxspeed") return car->maxSpeed;
  if (what == "inwindow") {
    // The same test that lights the dashboard's shift lamp.
    const PlatformHooks* hooks = PlatformHooks::Of(engine());
    std::optional<int> index = ShiftWindowIndex(car->currentGear, car->neutralGear);
    std::optional<ShiftWindow> window =
        hooks && hooks->shiftWindow && index ? hooks->shiftWindow(*index) : std::nullopt;
    // False whenever a link is absent: no hook, a gear without a window index, or no window for
    // that index.
    return window.has_value() && window->Contains(car->engineRPM, car->maxEngineRPM);
  }
  ScriptError("vehicle takes speed, rpm, maxrpm, gear, maxspeed or inwindow, got '" + what + "'");
}

void ScenarioRunner::ExpectVehicle(const Tokens& t) {
  std::vector<std::string> words;
  for (auto& token : t) words.push_back(token.text);
  // The text for the messages leaves out expect, while the indexes below count it as word 0.
  std::string what = Join(std::vector<std::string>(words.begin() + 1, words.end()));
  VehicleController* car = VehicleController::current();
  if (!car) ScriptError("expect vehicle: no driven vehicle in the loaded scene");
  auto check = [&](bool ok, const std::string& actual) {
    if (ok)
      ++passed_;
    else
      Fail("expected " + what + ", got " + actual);
  };
  if (words[2] == "speed" && words.size() == 5 && IsOperator(words[3])) {
    std::optional<double> kmh = ParseNumber(words[4]);
    if (!kmh) ScriptError("expect vehicle speed OP KMH takes a number, got '" + words[4] + "'");
    float speed =
        car->rigid() ? car->rigid()->velocity().magnitude() * kKmhPerMetrePerSecond : car->speed;
    check(Compare(speed, words[3], t[4]), ToText(speed) + " km/h");
    return;
  }
  if (words[2] == "kinematic" && words.size() == 4 && (words[3] == "true" || words[3] == "false")) {
    // A vehicle without a rigid body counts as not kinematic.
    bool kinematic = car->rigid() && car->rigid()->isKinematic;
    check(kinematic == (words[3] == "true"), kinematic ? "true" : "false");
    return;
  }
  if (words[2] == "position" && words.size() == 7 && words[3] == "near") {
    std::optional<double> x = ParseNumber(words[4]), z = ParseNumber(words[5]),
                          r = ParseNumber(words[6]);
    if (!x || !z || !r) ScriptError("usage: expect vehicle position near X Z METRES");
    Vector3 p = car->transform().position();
    // Measured over the ground, without the height. At x 3 and z 4 the vehicle is 5 m from 0 0,
    // so: near 0 0 5: passes, because the limit itself is included.
    float d = std::hypot(p.x - static_cast<float>(*x), p.z - static_cast<float>(*z));
    check(d <= *r, "(" + ToText(p.x) + ", " + ToText(p.z) + "), " + ToText(d) + " m away");
    return;
  }
  ScriptError(
      "usage: expect vehicle kinematic true|false | expect vehicle position near X Z METRES");
}

}  // namespace gb
