/*
 * Feeds raw bytes to one loader per target and sorts the outcome: true for accepted, false for
 * refused, an exception for a finding. Targets() pairs each runner with a generator of extra
 * inputs. Loaders that want a path get the bytes through a file in one scratch folder, shared
 * through g_scratch. SetGameData has to run before the scene target, which plays in the data copy
 * it makes, and CleanUp comes last.
 */
#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/GameApp.h"
#include "menu/VehicleUpgrade.h"
#include "parking/ParkingCourse.h"
#include "platform/audio/AudioBackend.h"
#include "platform/engine/LoadContext.h"
#include "platform/render/TextureLibrary.h"
#include "platform/vehicle/VehicleSetup.h"
#include "services/AdsSettings.h"

namespace gb::fuzz {
namespace {

std::filesystem::path g_scratch;
std::filesystem::path g_gameData;  // the copy the scene target plays in

// Derives from logic_error so that a handler for runtime_error, which targets use to recognise a
// refusal, cannot swallow it.
struct Finding : std::logic_error {
  using std::logic_error::logic_error;
};

std::filesystem::path Scratch() {
  if (g_scratch.empty()) {
    // In memory where the machine has it: every scene input opens a fresh store, and syncing
    // it to a disk would take most of the run.
    std::filesystem::path root = std::filesystem::is_directory("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    // The process id keeps runs going on at the same time out of each other's files.
    g_scratch = root / ("gearbay-fuzz-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(g_scratch);
  }
  return g_scratch;
}

// Each call overwrites the last input of that name. The temporary stream closes at the end of its
// statement, so the file is complete before a loader opens it.
std::filesystem::path WriteScratch(const char* name, std::string_view input) {
  std::filesystem::path file = Scratch() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(input.data(), static_cast<std::streamsize>(input.size()));
  return file;
}

// Nested("[", "", "]", 3) gives "[[[]]]". It loops rather than recurses, so the depth costs this
// code no stack.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
  std::string text;
  text.reserve((open.size() + close.size()) * static_cast<size_t>(depth) + inner.size());
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

std::vector<std::string> NoneGenerated() { return {}; }

// A scene file as the game meets it: scene 0 of the build list, launched headless with every
// service, then a few frames.
bool Scene(std::string_view input) {
  std::ofstream(g_gameData / "scenes" / "fuzz.json", std::ios::binary | std::ios::trunc)
      .write(input.data(), static_cast<std::streamsize>(input.size()));
  // Preferences saved by an earlier input would change how this one plays, and a finding could
  // then not be repeated from its input alone.
  std::filesystem::remove(Scratch() / "store" / PlayerPrefs::kFileName);
  AppOptions options;
  options.headless = true;
  options.dataDir = Scratch() / "store";
  options.gameDataDir = g_gameData;
  options.device.simulatedClock = true;
  options.device.openUrlsForReal = false;
  GameApp app(options);
  Engine& engine = app.Launch(0);
  // Stops at the first fatal error, which counts as a refusal, so a bad scene gets fewer than four
  // frames.
  for (int frame = 0; frame < 4 && engine.fatalError().empty(); ++frame)
    engine.RunFrame(options.frameDt);
  return engine.fatalError().empty();
}

// Two object trees, 20,000 and 2,000 children deep, try the recursion over objects at different
// depths. The third puts 200,000 brackets where a tag belongs, so the depth sits in a single
// value.
std::vector<std::string> SceneGenerated() {
  return {
      R"({"name": "s", "objects": [)" +
          Nested(R"({"name": "n", "children": [)", R"({"name": "leaf"})", "]}", 20'000) + "]}",
      R"({"name": "s", "objects": [)" +
          Nested(R"({"name": "n", "children": [)", R"({"name": "leaf"})", "]}", 2'000) + "]}",
      R"({"name": "s", "objects": [{"name": "a", "tag": )" + Nested("[", "", "]", 200'000) + "}]}"};
}

bool Course(std::string_view input) {
  ParkingCourse course;
  // Only DataError counts as a refusal here; any other exception leaves the target as a finding.
  try {
    course = ParseCourse(std::string(input), "course.json");
  } catch (const DataError&) {
    return false;
  }
  // What was accepted must be a course the game can build and drive.
  auto finite = [](Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  // The finite checks are needed beside the size checks, because a NaN size compares false with <=
  // 0 and would pass. Height has to be finite but may be zero or negative.
  for (const CoursePiece& p : course.pieces)
    if (!finite(p.position) || !finite(p.size) || !std::isfinite(p.yaw) || p.size.x <= 0 ||
        p.size.z <= 0)
      throw Finding("a course piece with a non-finite or empty shape was accepted");
  if (course.solution.empty()) throw Finding("a course without a solution was accepted");
  return true;
}

std::vector<std::string> CourseGenerated() {
  return {
      R"({"start": {"position": [0, 0]}, "bay": {"position": [0, 9]}, "solution": [{"position": )" +
      Nested("[", "", "]", 200'000) + "}]}"};
}

bool Vehicles(std::string_view input) {
  try {
    ParseVehicleSetups(std::string(input), "vehicles.json");
  } catch (const std::runtime_error&) {
    return false;
  }
  return true;
}

bool Upgrades(std::string_view input) {
  std::string error;
  auto records = LoadVehicleUpgrades(WriteScratch("vehicle_upgrades.json", input), error);
  // An error must come with no records, so a caller can't go on with half a file.
  if (!error.empty() && !records.empty())
    throw Finding("records came back with an error: " + error);
  for (const VehicleUpgrade& r : records)
    for (int item = 0; item < VehicleUpgrade::kItems; ++item)
      for (int price : *r.Prices(item))
        if (price < 0) throw Finding("a negative price was accepted");
  return error.empty();
}

bool Ads(std::string_view input) {
  try {
    LoadAdsSettings(WriteScratch("ads.json", input));
  } catch (const std::runtime_error&) {
    return false;
  }
  return true;
}

std::vector<std::string> AdsGenerated() {
  return {Nested("[", "", "]", 200'000),
          R"({"gameId": )" + Nested("{\"a\":", "1", "}", 50'000) + "}"};
}

bool Png(std::string_view input) {
  std::vector<uint8_t> bytes(input.begin(), input.end());
  std::string reason;
  TextureData texture = TextureLibrary::Decode(bytes, reason);
  if (texture.empty() && reason.empty()) throw Finding("an image failed to decode with no reason");
  // Four bytes a pixel: a 2 by 3 image must hold 24. Widening the width first makes the whole
  // product size_t.
  if (!texture.empty() &&
      texture.rgba.size() != static_cast<size_t>(texture.width) * texture.height * 4)
    throw Finding("decoded pixels do not match the image size");
  return !texture.empty();
}

bool Wav(std::string_view input) {
  std::istringstream in{std::string(input)};
  double seconds = WavSeconds(in);
  // Written as a negated >= so that NaN, which fails every ordered comparison, is caught along
  // with negatives; isfinite then catches infinity.
  if (!(seconds >= 0) || !std::isfinite(seconds))
    throw Finding("a clip length that is negative or not a number");
  // A length of zero counts as a refusal.
  return seconds > 0;
}

}  // namespace

void SetGameData(const std::filesystem::path& dataDir) {
  g_gameData = Scratch() / "data";
  // The copy below fails on files that already exist, so an earlier copy has to go first.
  std::filesystem::remove_all(g_gameData);
  std::filesystem::copy(dataDir, g_gameData, std::filesystem::copy_options::recursive);
  // Scene 0 is the file under test; the rest of the build list stays, so scene loads still work.
  nlohmann::json build = nlohmann::json::parse(std::ifstream(g_gameData / "scenes" / "build.json"));
  // Scene() writes each input to this name and launches index 0, which is how the input becomes
  // the running scene.
  build["scenes"][0] = "fuzz.json";
  std::ofstream(g_gameData / "scenes" / "build.json", std::ios::trunc) << build.dump();
  std::filesystem::create_directories(Scratch() / "store");
}

// The error code overload keeps a failed delete from throwing once the results are in. g_scratch
// keeps its path, so Scratch() would not create the folder again: call this after the last target.
void CleanUp() {
  if (g_scratch.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(g_scratch, ignored);
}

// The table is built once and never changes, so a caller may keep a pointer to an entry.
const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"scene", Scene, SceneGenerated},
      {"course", Course, CourseGenerated},
      {"vehicles", Vehicles, NoneGenerated},
      {"upgrades", Upgrades, NoneGenerated},
      {"ads", Ads, AdsGenerated},
      {"png", Png, NoneGenerated},
      {"wav", Wav, NoneGenerated},
  };
  return targets;
}

}  // namespace gb::fuzz
