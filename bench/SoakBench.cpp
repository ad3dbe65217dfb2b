// A long headless session: scenes cycled for an hour of game time (menu, every parking course
// driven by its recorded solution, offroad, race), resident memory sampled every game minute.
// Prints the samples and the slope after warm-up, which should be flat: anything the game keeps
// per frame, per play or per event must be bounded.
//
//   build/release/bench/SoakBench [--game-hours 1] [--warmup-minutes 10]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "core/CourseSolution.h"
#include "core/PrefKeys.h"
#include "parking/GameManager.h"
#include "parking/ParkingCourse.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

constexpr double kFrameDt = 1.0 / 60;
constexpr int kMenu = 1, kParking = 2, kOffroad = 3, kRace = 4;
constexpr double kSceneSeconds = 30;       // a visit to the menu, offroad or the race
constexpr double kMaxCourseSeconds = 150;  // a drive that has not parked by then is stuck

double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

struct Sample {
  double gameMinutes;
  double mb;
};

/// Least-squares slope of MB over game hours.
double SlopePerHour(const std::vector<Sample>& samples) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const Sample& s : samples) {
    double x = s.gameMinutes / 60;
    n += 1, sx += x, sy += s.mb, sxx += x * x, sxy += x * s.mb;
  }
  double d = n * sxx - sx * sx;
  return d > 0 ? (n * sxy - sx * sy) / d : 0;
}

class Soak {
 public:
  explicit Soak(gb::Engine& engine) : engine_(engine) {}

  double gameSeconds() const { return frames_ * kFrameDt; }

  void Run(double seconds) {
    for (long k = 0; k < static_cast<long>(seconds / kFrameDt); ++k) Frame();
  }
  void Visit(int scene) {
    engine_.LoadScene(scene);
    Run(kSceneSeconds);
  }
  /// One parking course from load to its end: the solution drives until the level completes.
  bool Course(int level) {
    gb::PlayerPrefs& prefs = engine_.prefs();
    prefs.SetInt(gb::keys::Mode1Level, level);
    prefs.SetInt(gb::keys::CurrentVarno, level <= 10 ? 0 : level <= 20 ? 1 : 2);
    prefs.SetString(gb::keys::Mode, gb::keys::kModeParking);
    engine_.LoadScene(kParking);
    Frame();
    gb::GameManager* gm = gb::GameManager::Instance();
    gb::GameObject* vehicle = gm ? gm->DrivenVehicle() : nullptr;
    if (!vehicle) return false;
    vehicle->AddComponent<gb::CourseSolution>().path =
        gb::LoadCourse(gb::CourseFile(engine_.dataDir(), level)).solution;
    for (long k = 0;
         k < static_cast<long>(kMaxCourseSeconds / kFrameDt) && !gm->IsGameCompletedOrFail; ++k)
      Frame();
    bool parked = gm->IsGameCompletedOrFail;
    Run(5);  // the end panel, its sounds and events
    return parked;
  }
  std::vector<Sample>& samples() { return samples_; }

 private:
  void Frame() {
    engine_.RunFrame(kFrameDt);
    if (++frames_ % static_cast<long>(60 / kFrameDt) == 0)
      samples_.push_back({gameSeconds() / 60, ResidentMB()});
  }

  gb::Engine& engine_;
  long frames_ = 0;
  std::vector<Sample> samples_;
};

}  // namespace

int main(int argc, char** argv) {
  double hours = 1, warmupMinutes = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--game-hours")
      hours = std::atof(argv[i + 1]);
    else if (flag == "--warmup-minutes")
      warmupMinutes = std::atof(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: SoakBench [--game-hours H] [--warmup-minutes M]\n");
      return 2;
    }
  }
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "gearbay-soak-bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  int stuck = 0, courses = 0;
  std::vector<Sample> samples;
  {
    gb::ParsedCommandLine parsed = gb::ParseCommandLine({"--headless"});
    parsed.options.dataDir = folder;
    gb::GameApp app(parsed.options);
    gb::Engine& engine = app.Launch(0);
    Soak soak(engine);
    soak.Run(5);  // the splash, which starts the services that survive
    for (int level = 1; soak.gameSeconds() < hours * 3600; level = level % 30 + 1) {
      soak.Visit(kMenu);
      ++courses;
      if (!soak.Course(level)) ++stuck;
      if (level % 10 == 0) {
        soak.Visit(kOffroad);
        soak.Visit(kRace);
      }
      if (!engine.fatalError().empty()) {
        std::fprintf(stderr, "SoakBench: the game stopped: %s\n", engine.fatalError().c_str());
        return 1;
      }
    }
    samples = soak.samples();
  }
  std::filesystem::remove_all(folder);

  std::vector<Sample> settled;
  for (const Sample& s : samples)
    if (s.gameMinutes > warmupMinutes) settled.push_back(s);
  std::printf("game minute  RSS MB\n");
  for (size_t i = 0; i < samples.size(); i += 5)
    std::printf("%11.0f  %6.1f\n", samples[i].gameMinutes, samples[i].mb);
  if (settled.empty()) {
    std::fprintf(stderr, "SoakBench: no samples after the warm-up\n");
    return 1;
  }
  std::printf("%d courses driven (%d did not park), %.1f game hours\n", courses, stuck,
              samples.back().gameMinutes / 60);
  std::printf(
      "RSS after warm-up (%.0f game minutes): %.1f -> %.1f MB, slope %+.3f MB per game hour\n",
      warmupMinutes, settled.front().mb, settled.back().mb, SlopePerHour(settled));
  return 0;
}
