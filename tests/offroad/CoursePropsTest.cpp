// A course's props, in a run whose frames are drawn: the trees, rocks, fences and signs standing
// in one square are drawn as merged meshes round that square, not as one mesh for the whole
// course (a view still skips the squares it does not see), and a beacon's blinking lamp keeps
// its own renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCatalogue.h"
#include "platform/render/MeshRenderer.h"

namespace gb::test {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

TEST(CourseProps, DrawnRunsMergeEachSquaresPropsAndKeepTheBeaconLamps) {
  AppOptions options;
  options.gameDataDir = std::string(GEARBAY_TEST_DIR) + "/../data";
  options.headlessScreenshots = true;  // frames drawn, as in a window
  std::ostringstream out;
  ScenarioRunner runner(options, out);
  // Level 5 has trees, rocks, fences, signs and beacons.
  ASSERT_EQ(runner.RunText("pref set int Mode2Level 5\npref set int _CurrentVarno 0\n"
                           "pref set string Mode OffRoad\nlaunch 3\nframes 1\n",
                           "props"),
            0)
      << out.str();
  Scene& scene = Engine::Current().activeScene();
  int merged = 0, lamps = 0;
  for (const auto& object : scene.objects()) {
    const std::string& name = object->name;
    auto* r = object->GetComponent<MeshRenderer>();
    if (!r) continue;
    Transform* up = object->transform().parent();
    std::string prop = up && up->parent() ? up->gameObject().name : "";
    if (StartsWith(name, "Pieces") && name.find("Batch") != std::string::npos) {
      ++merged;
      const MeshData* mesh = MeshCatalogue::Find(r->mesh);
      ASSERT_TRUE(mesh) << name;
      float reach = 0;
      for (const MeshData::Vertex& v : mesh->vertices)
        reach = std::max({reach, std::abs(v.position.x), std::abs(v.position.z)});
      EXPECT_LT(reach, 50) << name << " reaches beyond its square and the props at its edge";
    } else if (object->GetComponent<Light>()) {
      ++lamps;
      EXPECT_TRUE(r->enabled()) << name << ": a blinking lamp stays apart";
    } else if (StartsWith(name, "tree") || StartsWith(name, "rock") || StartsWith(name, "fence") ||
               StartsWith(prop, "tree") || StartsWith(prop, "fence") || StartsWith(prop, "sign")) {
      EXPECT_FALSE(r->enabled()) << name << " in " << prop << " is drawn by its square";
    }
  }
  EXPECT_GT(merged, 2) << "one square's meshes per look, and more than one square";
  EXPECT_GT(lamps, 0);
}

}  // namespace
}  // namespace gb::test
