// Models by name: the shipped vehicle and wheel models read whole, with the materials the
// renderer binds; a missing or broken file gives an error naming it, once, and the placeholder.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/engine/Log.h"
#include "platform/render/ModelLibrary.h"
#include "platform/vehicle/VehicleFixture.h"
#include "support/GameData.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Checks the model loader against the shipped vehicles and against bad files written on the spot,
// with the log captured so that both silence and wording count. The first test asks one library
// for each vehicle's body and wheel model, then measures the body's vertices against the sizes in
// its VehicleSetup. The second points a library at a temporary folder and asks for each bad name
// twice, so that a repeated report would show.
const std::filesystem::path kModels = test::GameDataDir() / "models";

TEST(ModelLibrary, EveryVehicleModelHasItsPaintLightsAndGlassWithinItsBodyBox) {
  ModelLibrary library(kModels);
  // Has to exist before the first Get: the last line of the test expects that none of the loads
  // wrote to the log.
  log::Capture capture;
  std::set<std::string> seen;
  for (const VehicleSetup& v : Vehicles()) {
    for (const std::string& name : {v.model, v.wheelModel}) {
      const ModelData& m = library.Get(name);
      EXPECT_FALSE(m.placeholder) << name;
    }
    std::set<std::string> materials;
    // Starts inside out, so the first vertex replaces both corners. A model without vertices would
    // leave hi - lo at -2e9 and fail the size checks.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const ModelPart& part : library.Get(v.model).parts) {
      materials.insert(part.material);
      EXPECT_FALSE(part.mesh.indices.empty()) << v.model << " " << part.material;
      for (const auto& vertex : part.mesh.vertices) {
        lo = {std::min(lo.x, vertex.position.x), std::min(lo.y, vertex.position.y),
              std::min(lo.z, vertex.position.z)};
        hi = {std::max(hi.x, vertex.position.x), std::max(hi.y, vertex.position.y),
              std::max(hi.z, vertex.position.z)};
      }
    }
    for (const char* needed : {"paint", "glass", "headlight", "taillight", "grille"})
      EXPECT_TRUE(materials.contains(needed)) << v.model << " has no " << needed;
    // Drawn close to the physics box: a little wider for mirrors, arches and bars.
    EXPECT_NEAR(hi.x - lo.x, v.size.x, 0.35f) << v.model;
    EXPECT_NEAR(hi.z - lo.z, v.size.z, 0.5f) << v.model;
    // Heights count from the axles: with a wheel radius of 0.35 the body's lowest vertex may lie
    // from -0.75 to 0.05.
    EXPECT_NEAR(lo.y, -v.wheelRadius, 0.4f) << v.model << " sits on the ground below its axles";
    // A set keeps one entry per name, so two vehicles sharing a model would leave it smaller than
    // Vehicles().
    seen.insert(v.model);
  }
  EXPECT_EQ(seen.size(), Vehicles().size()) << "each vehicle has a model of its own";
  EXPECT_EQ(capture.text(), "");
}

TEST(ModelLibrary, MissingOrBrokenFilesAreReportedOnceAndDrawAsThePlaceholder) {
  TempFolder folder;
  // Each temporary stream closes at the end of its statement, so both files are complete before
  // the library looks. In the second, three float positions take 36 bytes and three 16-bit indices
  // 6, which makes the declared 42: the lengths agree, and only checking the index values can find
  // the fault.
  std::ofstream(folder.path() / "garbage.gltf") << "not a model";
  // Well-formed glTF whose only triangle points past its three vertices.
  std::ofstream(folder.path() / "overrun.gltf")
      << R"({"asset": {"version": "2.0"},
    "buffers": [{"byteLength": 42, "uri": "data:application/octet-stream;base64,)"
      << "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAkA"
      << R"("}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                    {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                   "min": [0, 0, 0], "max": [1, 1, 0]},
                  {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}]})";
  ModelLibrary library(folder.path());
  struct Case {
    const char* name;
    const char* says;
  } cases[] = {{"nowhere", "nowhere.gltf: the file is missing"},
               {"garbage", "garbage.gltf: not a readable glTF 2.0 file"},
               {"overrun", "overrun.gltf: mesh 0 primitive 0 has an index past its 3 vertices"}};
  for (const Case& c : cases) {
    // A new capture for each case, so one file's message cannot satisfy the check of another.
    log::Capture one;
    EXPECT_TRUE(library.Get(c.name).placeholder) << c.name;
    EXPECT_TRUE(library.Get(c.name).placeholder) << c.name;
    EXPECT_TRUE(one.contains(c.says)) << one.text();
    EXPECT_TRUE(one.contains("placeholder")) << one.text();
    // The first and last place of the text are the same only if it does not repeat. Both would
    // also be npos for a text that is absent, which the contains check above rules out.
    EXPECT_EQ(one.text().find(c.says), one.text().rfind(c.says)) << "reported once";
  }
}

}  // namespace
}  // namespace gb::test
