/*
 * Plays simulated races with a scripted driver and turns the results into Markdown tables. RunRace
 * starts a whole game of its own, works the gas pedal in the countdown and the gear-up button in
 * the race through the scene's own controls, and notes when each vehicle crosses the line.
 * RaceReport first races the opponents to get the times to beat, then drives each vehicle in the
 * four shift styles and judges it against them. The opponent is chosen through a static override,
 * so races must run one after another.
 */
#include "app/RaceReport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/GameApp.h"
#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/DashboardButton.h"
#include "platform/vehicle/PedalButton.h"
#include "platform/vehicle/VehicleSetup.h"
#include "racing/EndRace.h"
#include "racing/GameHandler.h"

namespace gb {
namespace {

// Race time after which RunRace stops waiting for a vehicle that has not crossed the line.
constexpr double kRaceLimitSeconds = 90;

/// A progress store of its own for one race, removed afterwards.
struct TempFolder {
  // Stays empty when the folder could not be made, and then the destructor removes nothing.
  std::filesystem::path path;
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gearbay-race-report-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer.
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

/// The engine speed a shift of this style waits for in `window`.
bool WantsShift(ShiftStyle style, float rpm, float maxRPM, ShiftWindow window) {
  // With a window from 6000 to 6500 rpm, Early presses from 5400 and Late from 6650.
  switch (style) {
    case ShiftStyle::Perfect:
      return window.Contains(rpm, maxRPM);
    case ShiftStyle::Early:
      return rpm >= window.Low(maxRPM) - 600;
    case ShiftStyle::Late:
      return rpm >= window.High(maxRPM) + 150;
    case ShiftStyle::Never:
      return false;
  }
  return false;
}

/// Whether the gas is held in the countdown at this engine speed: perfect launches hold the
/// engine in the middle of window 0, late ones on the limiter, the others not at all.
bool WantsGas(ShiftStyle style, bool held, float rpm, float maxRPM, ShiftWindow launch) {
  if (style == ShiftStyle::Late) return true;
  if (style != ShiftStyle::Perfect) return false;
  // The 150 rpm on either side keep the pedal from flipping on every frame. With a window from
  // 4000 to 5000 the middle is 4500: held gas is let go at 4650 and pressed again only below 4350.
  float middle = (launch.Low(maxRPM) + launch.High(maxRPM)) / 2;
  return held ? rpm < middle + 150 : rpm < middle - 150;
}

std::string Seconds(double s) {
  // RaceRun uses 0 for a line never reached, which prints as a dash.
  if (s <= 0) return "—";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}

std::string Moments(const std::vector<double>& times) {
  std::string out;
  for (double t : times) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", t);
    out += (out.empty() ? "" : ", ") + std::string(text);
  }
  return out;
}

}  // namespace

RaceRun RunRace(const AppOptions& base, int vehicle, int opponent, int tries, ShiftStyle style) {
  // Declared before the app, so it is destroyed after it: the folder goes only when the game that
  // stores in it is gone.
  TempFolder folder;
  AppOptions options = base;
  options.headless = true;
  options.device.simulatedClock = true;
  options.device.openUrlsForReal = false;
  options.dataDir = folder.path;
  RaceRun run;
  GameApp app(options);
  // The preferences and the opponent must be in place before Launch brings up the race scene.
  app.prefs().SetInt(keys::CurrentVarno, vehicle);
  app.prefs().SetInt(keys::RacingTutorial, 1);
  app.prefs().SetInt(keys::RaceTries, tries);
  GameHandler::opponentOverride = opponent;
  Engine& engine = app.Launch(GameHandler::kRaceScene);
  bool gasHeld = false;
  bool counting = false;
  // Bounds the whole run, countdown included: 120 simulated seconds are 6000 frames at 0.02 s.
  int64_t frames = std::llround(120 / options.frameDt);
  for (int64_t frame = 0; frame < frames; ++frame) {
    engine.RunFrame(options.frameDt);
    GameHandler* race = GameHandler::Instance();
    if (!race || !race->playervehicle || !race->endPoint) continue;
    // Both vehicles run through the line, so each one's time is known.
    if (auto* finish = engine.FindObjectOfType<EndRace>()) finish->count = 1;
    VehicleController& car = *race->playervehicle;
    const LevelShift* shift = race->CurrentShift();
    if (!shift) break;
    double now = engine.time().time();
    if (!race->isGameStart) {
      if (!race->countDown || !race->countDown->activeInHierarchy()) continue;
      // The first frame with a visible countdown is the zero point for the gas moments.
      if (!counting) run.countdownStart = now;
      counting = true;
      bool gas = WantsGas(style, gasHeld, car.engineRPM, car.maxEngineRPM, shift->Window(0));
      // Only changes are noted, so gasDown and gasUp alternate, beginning with a press.
      if (gas != gasHeld) (gas ? run.gasDown : run.gasUp).push_back(now - run.countdownStart);
      gasHeld = gas;
      if (race->Play)
        if (auto* pedal = race->Play->GetComponent<PedalButton>()) pedal->isPressing = gas;
      continue;
    }
    double raceTime = now - race->raceStartTime;
    run.topGear = std::max(run.topGear, car.currentGear);
    std::optional<int> window = ShiftWindowIndex(car.currentGear, car.neutralGear);
    // The engine's own speed reaches the dashboard a physics step after the start signal.
    if (raceTime > 0 && window && race->gearUp && race->gearUp->activeInHierarchy() &&
        !car.changingGear &&
        WantsShift(style, car.engineRPM, car.maxEngineRPM, shift->Window(*window)))
      if (auto* button = race->gearUp->GetComponent<DashboardButton>()) {
        button->OnClicked();
        // A press counts as a shift only if it set off a gear change.
        if (car.changingGear) run.shifts.push_back(raceTime);
      }
    // The race runs towards smaller z, so a vehicle is through once its z is at or below the
    // line's. The time is that of the first frame past it, exact to one frame.
    float line = race->endPoint->transform().position().z;
    if (run.playerSeconds == 0 && race->PlayerObject()->transform().position().z <= line)
      run.playerSeconds = raceTime;
    if (GameObject* rival = race->OpponentObject();
        rival && run.opponentSeconds == 0 && rival->transform().position().z <= line)
      run.opponentSeconds = raceTime;
    // The shift counts are copied here only; a run that ends in another way leaves them at 0.
    if ((run.playerSeconds > 0 && run.opponentSeconds > 0) || raceTime > kRaceLimitSeconds) {
      run.perfect = race->perfectShifts;
      run.early = race->earlyShifts;
      run.late = race->lateShifts;
      break;
    }
  }
  // The override is static and would otherwise carry over into the next game in this process.
  GameHandler::opponentOverride = -1;
  return run;
}

std::string RaceReport(const AppOptions& options) {
  std::vector<VehicleSetup> vehicles = LoadVehicleSetups(options.gameDataDir / "vehicles.json");
  const char* const opponents[] = {"opponent 1", "opponent 2", "opponent 3"};
  std::ostringstream out;
  out << "### Opponents\n\n"
      << "Each opponent's time from the start signal to the line, by the try counter's cap.\n\n"
      << "| opponent | capped at 200 km/h | capped at 500 km/h | own top speed "
         "|\n|---|---|---|---|\n";
  std::vector<double> capped;
  for (int o = 0; o < 3; ++o) {
    out << "| " << opponents[o];
    for (int tries : {0, 2, 3}) {
      RaceRun run = RunRace(options, 0, o, tries, ShiftStyle::Never);
      // Only the times at tries 0 become the yardstick, because the vehicles below race with tries
      // 0 as well.
      if (tries == 0) capped.push_back(run.opponentSeconds);
      out << " | " << Seconds(run.opponentSeconds);
    }
    out << " |\n";
  }
  double fastestCapped = *std::min_element(capped.begin(), capped.end());
  double slowestCapped = *std::max_element(capped.begin(), capped.end());
  out << "\n### Vehicles\n\n"
      << "Each vehicle's time with every shift (and the launch) perfect, all early, all late, and\n"
      << "never shifting; the verdict is against the three opponents capped at 200 km/h ("
      << Seconds(fastestCapped) << " to " << Seconds(slowestCapped) << ").\n\n"
      << "| vehicle | perfect | top gear | all early | all late | never shifting | perfect beats "
         "all | early, late, never lose to all |\n"
      << "|---|---|---|---|---|---|---|---|\n";
  // Filled from the same runs as the vehicle table but kept apart, since its own table is printed
  // after that one.
  std::ostringstream moments;
  for (size_t v = 0; v < vehicles.size(); ++v) {
    int n = static_cast<int>(v);
    RaceRun perfect = RunRace(options, n, 0, 0, ShiftStyle::Perfect);
    RaceRun early = RunRace(options, n, 0, 0, ShiftStyle::Early);
    RaceRun late = RunRace(options, n, 0, 0, ShiftStyle::Late);
    RaceRun never = RunRace(options, n, 0, 0, ShiftStyle::Never);
    // With opponents at 20, 21 and 23 s, a run of 22 s does not lose to all of them; 23.5 s or an
    // unfinished run does.
    auto loses = [&](const RaceRun& r) {
      return r.playerSeconds <= 0 || r.playerSeconds > slowestCapped;
    };
    // A win must be under the fastest opponent's time, so an equal time is not a win.
    bool wins = perfect.playerSeconds > 0 && perfect.playerSeconds < fastestCapped;
    out << "| " << vehicles[v].name << " | " << Seconds(perfect.playerSeconds) << " ("
        << perfect.perfect << " perfect) | " << perfect.topGear << " | "
        << Seconds(early.playerSeconds) << " | " << Seconds(late.playerSeconds) << " | "
        << Seconds(never.playerSeconds) << " | " << (wins ? "yes" : "**no**") << " | "
        << (loses(early) && loses(late) && loses(never) ? "yes" : "**no**") << " |\n";
    moments << "| " << vehicles[v].name << " | " << Moments(perfect.gasDown) << " | "
            << Moments(perfect.gasUp) << " | " << Moments(perfect.shifts) << " |\n";
  }
  out << "\n### A perfect race\n\n"
      << "When the perfect driver pressed and let go of the gas in the countdown (seconds after "
         "it\n"
      << "began) and pressed gear up (seconds after the start signal):\n\n"
      << "| vehicle | gas down | gas up | gear up |\n|---|---|---|---|\n"
      << moments.str();
  return out.str();
}

}  // namespace gb
