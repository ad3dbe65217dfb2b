/*
 * Turns the argument list into filled-in options or a single error message. A table holds one row
 * per flag, and both the parser and the help text walk it, so a new row is enough to make a flag
 * accepted and documented. Parsing runs in two stages: each argument is matched and applied from
 * left to right, then the rules that involve several flags are checked on the finished options.
 * The first problem found in either stage ends the parse.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/GameDataPath.h"

namespace gb {
namespace {

// One row of the option table. The argument text does double duty: it is the placeholder shown in
// the help and in the "needs" message, and its being null is what tells the parser to refuse a
// value.
struct Flag {
  const char* name;
  const char* argument;  // null for a switch
  const char* help;
  // Stores the value in the options and returns an empty string, or returns the message to show
  // when the value is refused. A switch is called with an empty value.
  std::function<std::string(AppOptions&, const std::string&)> apply;
};

// Accepts the text only when all of it is one number that fits N. "12x" stops at the x and fails,
// although out already holds 12, and a number too large for N fails through ec. Leading spaces and
// a plus sign are refused too, as from_chars does not skip them.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Reads a decimal number that must fill the whole text, so "1.5" passes and "1.5s" fails. The unit
// is up to the caller: milliseconds and rates are read with it too. The empty text needs its own
// test, because strtod then stops where it began, which is also the end.
bool ParseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

// The table is built on the first call and kept for the rest of the run, so pointers to its rows
// stay valid. Row order is the order of the help text.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "show this help and exit",
       [](AppOptions& o, const std::string&) {
         o.showHelp = true;
         return std::string();
       }},
      {"--version", nullptr, "print the version and exit",
       [](AppOptions& o, const std::string&) {
         o.showVersion = true;
         return std::string();
       }},
      {"--verbose", nullptr, "log debug lines too (the log is gearbay.log in the data folder)",
       [](AppOptions& o, const std::string&) {
         o.verbose = true;
         return std::string();
       }},
      {"--headless", nullptr, "run without window, sound or GPU, at a fixed frame time",
       [](AppOptions& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--script", "FILE",
       "run a scenario script (headless unless --windowed); exit 0 passed, 1 failed, 2 script "
       "error",
       [](AppOptions& o, const std::string& v) {
         o.script = v;
         return std::string();
       }},
      {"--frame-dt", "S", "headless frame time in seconds (default 0.016667)",
       [](AppOptions& o, const std::string& v) {
         // The value is parsed straight into the option. Zero is refused and 1 is allowed, so each
         // headless frame moves time forward by at most a second.
         if (!ParseSeconds(v, o.frameDt) || o.frameDt <= 0 || o.frameDt > 1)
           return "--frame-dt takes seconds between 0 and 1, got '" + v + "'";
         return std::string();
       }},
      {"--frames", "N", "headless: stop after N frames",
       [](AppOptions& o, const std::string& v) {
         int64_t n = 0;
         // Parsed into a local first, so the option is set only once the number has passed. A
         // count of 0 is accepted.
         if (!ParseNumber(v, n) || n < 0) return "--frames takes a whole number, got '" + v + "'";
         o.frames = n;
         return std::string();
       }},
      {"--seconds", "S", "headless: stop after S seconds of game time",
       [](AppOptions& o, const std::string& v) {
         double s = 0;
         if (!ParseSeconds(v, s) || s < 0)
           return "--seconds takes a number of seconds, got '" + v + "'";
         o.seconds = s;
         return std::string();
       }},
      {"--data-dir", "DIR", "keep the progress store in DIR (default $XDG_DATA_HOME/gearbay)",
       [](AppOptions& o, const std::string& v) {
         o.dataDir = v;
         return std::string();
       }},
      {"--game-data", "DIR", "read the game's data from DIR (default: found beside the executable)",
       [](AppOptions& o, const std::string& v) {
         o.gameDataFlag = v;
         return std::string();
       }},
      {"--device-memory", "MB", "pretend the device has MB megabytes of memory",
       [](AppOptions& o, const std::string& v) {
         int mb = 0;
         if (!ParseNumber(v, mb) || mb < 0)
           return "--device-memory takes megabytes, got '" + v + "'";
         o.device.memoryMB = mb;
         return std::string();
       }},
      {"--quality", "0|1|2",
       "render at this quality level all run, whatever the device or the settings say "
       "(for measurements; nothing is stored)",
       [](AppOptions& o, const std::string& v) {
         int level = -1;
         if (!ParseNumber(v, level) || level < 0 || level > 2)
           return "--quality takes 0, 1 or 2, got '" + v + "'";
         o.quality = level;
         return std::string();
       }},
      {"--network", "on|off", "pretend the network is reachable or not",
       [](AppOptions& o, const std::string& v) {
         if (v != "on" && v != "off") return "--network takes on or off, got '" + v + "'";
         // The check above leaves only two possible words, so anything but "on" here means "off".
         o.device.networkReachable = v == "on";
         return std::string();
       }},
      {"--clock", "TICKS",
       "start the wall clock at TICKS (100 ns since year 1); it then runs with the game",
       [](AppOptions& o, const std::string& v) {
         int64_t t = 0;
         if (!ParseNumber(v, t) || t < 0) return "--clock takes a tick count, got '" + v + "'";
         // Giving a start time also selects the simulated clock. A tick is 100 ns, so 10,000,000
         // of them make one second and 600,000,000 stand for one minute past the start of year 1.
         o.device.simulatedClock = true;
         o.device.clockStartTicks = t;
         return std::string();
       }},
      {"--ads-latency", "MS",
       "the stand-in ad networks answer load requests after MS milliseconds (default 500)",
       [](AppOptions& o, const std::string& v) {
         double ms = 0;
         if (!ParseSeconds(v, ms) || ms < 0)
           return "--ads-latency takes milliseconds, got '" + v + "'";
         o.adsLatencyMs = ms;
         return std::string();
       }},
      {"--ads-fill", "RATE", "share of ad requests the stand-in networks fill, 0 to 1 (default 1)",
       [](AppOptions& o, const std::string& v) {
         double rate = 0;
         if (!ParseSeconds(v, rate) || rate < 0 || rate > 1)
           return "--ads-fill takes a rate from 0 to 1, got '" + v + "'";
         o.adsFill = rate;
         return std::string();
       }},
      {"--review-fail", nullptr, "the stand-in review service fails every request",
       [](AppOptions& o, const std::string&) {
         o.reviewFail = true;
         return std::string();
       }},
      {"--analytics-summary", nullptr,
       "print how often each analytics event was sent (from the data folder) and exit",
       [](AppOptions& o, const std::string&) {
         o.analyticsSummary = true;
         return std::string();
       }},
      {"--replace-props", "FILE",
       "rewrite the offroad course FILE: every object of the --placeholder kind becomes one of "
       "the --replacement kind at its place, then exit",
       [](AppOptions& o, const std::string& v) {
         o.replaceProps = v;
         return std::string();
       }},
      {"--placeholder", "KIND", "with --replace-props: the kind of object replaced",
       [](AppOptions& o, const std::string& v) {
         o.placeholderKind = v;
         return std::string();
       }},
      {"--replacement", "KIND", "with --replace-props: the kind put in its place",
       [](AppOptions& o, const std::string& v) {
         o.replacementKind = v;
         return std::string();
       }},
      {"--free-camera", nullptr,
       "level preview: the arrow keys fly the camera (left and right turn, up and down move)",
       [](AppOptions& o, const std::string&) {
         o.freeCamera = true;
         return std::string();
       }},
      {"--vehicle-report", nullptr,
       "drive every vehicle of vehicles.json headless, print its road-test and slope figures and "
       "exit",
       [](AppOptions&, const std::string&) { return std::string(); }},
      {"--race-report", nullptr,
       "race every vehicle headless against the opponents, print the times and exit",
       [](AppOptions&, const std::string&) { return std::string(); }},
      {"--scene", "INDEX",
       "start as if the splash had run, then load scene INDEX (1 menu, 2 parking, 3 offroad, 4 "
       "race)",
       [](AppOptions& o, const std::string& v) {
         // Any index from 0 up that fits the option's type is accepted at this point; whether such
         // a scene exists is not checked here.
         if (!ParseNumber(v, o.startScene) || o.startScene < 0)
           return "--scene takes a scene index, got '" + v + "'";
         return std::string();
       }},
      {"--seed", "N", "seed of the game's random draws (default 1)",
       [](AppOptions& o, const std::string& v) {
         if (!ParseNumber(v, o.seed)) return "--seed takes a whole number, got '" + v + "'";
         return std::string();
       }},
      {"--fullscreen", nullptr, "open the window fullscreen (F11 toggles; default: as last played)",
       [](AppOptions& o, const std::string&) {
         o.fullscreen = true;
         // Records that the display mode came from the command line, which the value of fullscreen
         // alone cannot show.
         o.displayModeGiven = true;
         return std::string();
       }},
      {"--windowed", nullptr, "open a window (the default; with --script, the script runs in it)",
       [](AppOptions& o, const std::string&) {
         o.fullscreen = false;
         // Kept apart from fullscreen because the checks after parsing read it: it stops a script
         // from turning the run headless and conflicts with --headless.
         o.windowed = true;
         o.displayModeGiven = true;
         return std::string();
       }},
      {"--size", "WxH", "window size in pixels (default: as last played, first 1280x720)",
       [](AppOptions& o, const std::string& v) {
         // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2"
         // for the height and is refused. The test for a missing x has to come first, since the
         // substr calls rely on a real position.
         size_t x = v.find('x');
         int w = 0, h = 0;
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
             !ParseNumber(v.substr(x + 1), h) || w < 160 || h < 120 || w > 16384 || h > 16384)
           return "--size takes WIDTHxHEIGHT from 160x120 to 16384x16384, got '" + v + "'";
         o.windowWidth = w;
         o.windowHeight = h;
         o.sizeGiven = true;
         return std::string();
       }},
      {"--fps-cap", "N",
       "draw at most N frames a second (default: the display's refresh rate, else 60)",
       [](AppOptions& o, const std::string& v) {
         int fps = 0;
         if (!ParseNumber(v, fps) || fps < 1 || fps > 1000)
           return "--fps-cap takes frames a second from 1 to 1000, got '" + v + "'";
         o.pacing.fpsCap = fps;
         o.pacingGiven = true;
         return std::string();
       }},
      {"--uncapped", nullptr, "draw as fast as possible: no vsync, no frame cap (for benchmarks)",
       [](AppOptions& o, const std::string&) {
         // This does not clear a cap set by --fps-cap; both values can be present in the options
         // together.
         o.pacing.uncapped = true;
         o.pacingGiven = true;
         return std::string();
       }},
      {"--screenshot", "FILE", "save a PNG of the window to FILE, then quit",
       [](AppOptions& o, const std::string& v) {
         // An empty name can still arrive as "--screenshot=", which counts as a given value.
         if (v.empty()) return std::string("--screenshot needs a file name");
         o.screenshot = v;
         return std::string();
       }},
      {"--ui-dump", "FILE",
       "window: every few frames, list the visible controls, labels and overlay buttons with their "
       "screen rectangles in FILE",
       [](AppOptions& o, const std::string& v) {
         if (v.empty()) return std::string("--ui-dump needs a file name");
         o.uiDump = v;
         return std::string();
       }},
      {"--screenshot-after", "S", "take the screenshot after S seconds (default 1)",
       [](AppOptions& o, const std::string& v) {
         // Both ends are allowed, so 0 is a valid delay.
         if (!ParseSeconds(v, o.screenshotAfter) || o.screenshotAfter < 0 ||
             o.screenshotAfter > 3600)
           return "--screenshot-after takes seconds between 0 and 3600, got '" + v + "'";
         return std::string();
       }},
  };
  return flags;
}

}  // namespace

// Expects only the options: a program name at the front would be reported as unknown. Repeated
// flags are applied in order, so for a plain value the last one wins. When an error is returned,
// the options still hold whatever was applied before it, so error has to be looked at first.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasInlineValue = false;
    // "--seed=5" becomes "--seed" with the value "5". Only the first equals sign splits, so a
    // value such as a file name may contain more of them.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInlineValue = true;
    }
    const Flag* flag = nullptr;
    // The scan does not stop at a match, so if two rows shared a name the later one would be used.
    for (const Flag& f : Flags())
      if (arg == f.name) flag = &f;
    if (!flag) {
      // Quotes the argument as typed, including any "=value" part that was cut from arg.
      result.error = "unknown option '" + args[i] + "' (see gearbay --help)";
      return result;
    }
    // An inline value counts even when empty, so "--script=" does not take the following argument.
    if (flag->argument && !hasInlineValue) {
      if (i + 1 >= args.size()) {
        result.error = std::string(flag->name) + " needs " + flag->argument;
        return result;
      }
      // Advancing i here keeps the loop from reading the value as a flag. The next argument is
      // taken whatever it looks like: "--script --verbose" names a script called "--verbose".
      value = args[++i];
    } else if (!flag->argument && hasInlineValue) {
      result.error = std::string(flag->name) + " takes no value";
      return result;
    }
    if (std::string error = flag->apply(result.options, value); !error.empty()) {
      result.error = error;
      return result;
    }
  }
  AppOptions& o = result.options;
  // Only the runs that start the game need its data.
  if (!o.showHelp && !o.showVersion && !o.analyticsSummary) {
    // The lookup waits until all flags are read, so --game-data may stand anywhere on the line.
    // Its error is reported ahead of the flag combinations checked below.
    GameDataLookup data = FindGameData(o.gameDataFlag, RunningExecutable());
    if (!data.error.empty()) {
      result.error = data.error;
      return result;
    }
    o.gameDataDir = data.folder;
  }
  // The three flags belong together, and this can be judged only now because they may come in any
  // order. The next check covers the reverse case, a kind given without a file.
  if (o.replaceProps && (o.placeholderKind.empty() || o.replacementKind.empty())) {
    result.error = "--replace-props needs --placeholder KIND and --replacement KIND";
    return result;
  }
  if (!o.replaceProps && (!o.placeholderKind.empty() || !o.replacementKind.empty())) {
    result.error = "--placeholder and --replacement go with --replace-props FILE";
    return result;
  }
  // Tested before a script can switch headless on, so it concerns only what was typed. The line
  // below sets headless only without windowed, so the two are never both true in a successful
  // result.
  if (result.options.headless && result.options.windowed) {
    result.error = "--headless and --windowed cannot both be given";
    return result;
  }
  // A script runs headless unless it asks for the window.
  if (result.options.script && !result.options.windowed) result.options.headless = true;
  // Must follow the script rule, so that script runs get the simulated clock as well. A start time
  // from --clock is left as it was.
  if (result.options.headless && !result.options.device.simulatedClock)
    result.options.device.simulatedClock = true;  // headless runs keep to the game's own clock
  if (result.options.headless) result.options.device.openUrlsForReal = false;
  return result;
}

// Builds the help from the same table the parser uses, one line per flag.
std::string HelpText() {
  std::string text =
      "Usage: gearbay [options]\n"
      "An SUV driving game: parking, offroad and drag racing.\n\nOptions:\n";
  for (const Flag& f : Flags()) {
    std::string left =
        std::string("  ") + f.name + (f.argument ? std::string(" ") + f.argument : "");
    // Pads the flag column to 26 characters so the descriptions line up: "  --seed N" is 10 long
    // and gets 16 spaces. A left part of 26 or more would still get one space before its
    // description.
    left.resize(std::max<size_t>(left.size() + 1, 26), ' ');
    text += left + f.help + "\n";
  }
  text += "\nScenario scripts: docs/scenarios.md\n";
  return text;
}

}  // namespace gb
