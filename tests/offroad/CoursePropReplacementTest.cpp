/*
 * Runs ReplaceCourseProps on a small course written to a temporary folder and judges it by the
 * file it leaves behind. Write puts the text on disk, the call rewrites that file in place, and
 * Read brings the bytes back for an exact comparison. One test follows a successful swap and its
 * repeats; the other makes requests that must throw std::runtime_error, then checks both the
 * message and that the file is unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "offroad/CoursePropReplacement.h"
#include "support/GameData.h"
#include "support/TestGame.h"

namespace gb {
namespace {

const std::filesystem::path kGameData = test::GameDataDir();

// A blocked-out course: two signs stand where trees are meant to go.
const char* kCourse = R"({
  "name": "Blocked out",
  "terrain": {"origin": [-20, -10], "size": [40, 60]},
  "start": {"position": [0, 0], "yaw": 0},
  "finish": {"position": [0, 40], "yaw": 0, "width": 10},
  "objects": [
    {"kind": "sign", "position": [4, 8], "yaw": -30},
    {"kind": "rock", "position": [-6, 20]},
    {"kind": "sign", "position": [5, 1.5, 30], "size": [3.5, 8, 3.5]},
    {"kind": "bridge", "from": [0, 24], "to": [0, 30], "width": 5}
  ],
  "solution": [{"position": [0, 20], "speed": 20}, {"position": [0, 40], "speed": 15}]
}
)";

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The fixed name course.json matters: the refusal cases look for it in the message.
std::filesystem::path Write(const test::TempFolder& folder, const std::string& text) {
  std::filesystem::path file = folder.path() / "course.json";
  std::ofstream(file) << text;
  return file;
}

TEST(CoursePropReplacement, SwapsEachPlaceholderInPlaceAndWritesTheSameBytesEveryTime) {
  test::TempFolder folder;
  std::filesystem::path file = Write(folder, kCourse);
  EXPECT_EQ(ReplaceCourseProps(file, "sign", "tree", kGameData), 2);
  // The placeholders' places, yaw and given size carried over; the rest of the file as it was,
  // laid out as the courses are.
  const char* expected = R"({
  "name": "Blocked out",
  "terrain": {"origin": [-20, -10], "size": [40, 60]},
  "start": {"position": [0, 0], "yaw": 0},
  "finish": {"position": [0, 40], "yaw": 0, "width": 10},
  "objects": [
    {"kind": "tree", "position": [4, 8], "yaw": -30},
    {"kind": "rock", "position": [-6, 20]},
    {"kind": "tree", "position": [5, 1.5, 30], "size": [3.5, 8, 3.5]},
    {"kind": "bridge", "from": [0, 24], "to": [0, 30], "width": 5}
  ],
  "solution": [
    {"position": [0, 20], "speed": 20},
    {"position": [0, 40], "speed": 15}
  ]
}
)";
  // The input has its solution on one line and the expected text has one point per line, so the
  // first swap also settles the layout; later swaps must leave it alone.
  EXPECT_EQ(Read(file), expected);
  // Swapping back and forth again gives the same file.
  ReplaceCourseProps(file, "tree", "sign", kGameData);
  ReplaceCourseProps(file, "sign", "tree", kGameData);
  EXPECT_EQ(Read(file), expected);
}

TEST(CoursePropReplacement, RefusesWhatItCannotDoAndLeavesTheFileAlone) {
  struct Case {
    std::string text, placeholder, replacement;
    std::vector<std::string> named;  ///< what the message must name
  };
  // Cuts from the finish line up to the objects line, newline included, so the rest is still valid
  // JSON and only the missing finish can be refused.
  std::string noFinish = kCourse;
  noFinish.erase(noFinish.find("  \"finish\""),
                 noFinish.find("  \"objects\"") - noFinish.find("  \"finish\""));
  // A bridge is placed by from and to instead of position, and it is refused on either side of the
  // swap.
  const Case cases[] = {
      {kCourse, "sign", "castle", {"course.json", "objects[0]", "kind", "castle"}},
      {kCourse, "beacon", "tree", {"course.json", "objects", "beacon"}},
      {kCourse, "bridge", "tree", {"course.json", "bridge"}},
      {kCourse, "sign", "bridge", {"course.json", "bridge"}},
      {noFinish, "sign", "tree", {"course.json", "finish"}},
      {"{\"name\": ", "sign", "tree", {"course.json", "JSON"}},
  };
  for (const Case& c : cases) {
    test::TempFolder folder;
    std::filesystem::path file = Write(folder, c.text);
    try {
      ReplaceCourseProps(file, c.placeholder, c.replacement, kGameData);
      // Reached only when nothing was thrown. The failure is not fatal, so the file comparison and
      // the remaining cases still run.
      ADD_FAILURE() << c.placeholder << " -> " << c.replacement << " was not refused";
    } catch (const std::runtime_error& e) {
      for (const std::string& word : c.named)
        EXPECT_NE(std::string(e.what()).find(word), std::string::npos)
            << "'" << e.what() << "' does not name " << word;
    }
    EXPECT_EQ(Read(file), c.text) << c.placeholder << " -> " << c.replacement;
  }
}

}  // namespace
}  // namespace gb
