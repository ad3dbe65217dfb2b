// Prop looks: the shipped table binds every piece to models that exist and fit the piece's box;
// a malformed table fails naming the file and the entry; a long piece is drawn as copies laid
// end to end, a short one stretched, and the piece's number picks its model and paint.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/PropLooks.h"
#include "support/GameData.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

// Checks the table that says how each prop piece is drawn, from the file to the objects in a
// scene. The shipped table is loaded group by group and its models measured; small broken tables
// are then loaded for the wording of their errors. The last test loads a good table, dresses
// objects in an empty scene and reads back the renderers and child copies that Dress made.
const std::filesystem::path kData = test::GameDataDir();

TEST(PropLooks, EveryShippedPieceDrawsModelsThatExistAndFitItsBox) {
  // Read once as plain JSON to learn the groups and their pieces. Load is then given the file's
  // own names, so here it can fail only over what the entries hold, not over a missing or unknown
  // piece.
  nlohmann::json table = ReadJsonFile(PropLooks::FileIn(kData), "props");
  ModelLibrary library(kData / "models");
  for (auto& [group, kinds] : table.items()) {
    std::vector<std::string> names;
    for (auto& [kind, entry] : kinds.items()) names.push_back(kind);
    PropLooks looks = PropLooks::Load(PropLooks::FileIn(kData), group, names);
    for (const std::string& kind : names)
      for (const std::string& model : looks[kind].models) {
        // Vertices are in units of the piece's box, which reaches 0.5 either way from its middle;
        // the limit of 0.53 leaves a little for parts that stand out.
        const ModelData& m = library.Get(model);
        EXPECT_FALSE(m.placeholder) << group << "." << kind << ": " << model;
        for (const ModelPart& part : m.parts)
          for (const auto& v : part.mesh.vertices)
            for (float c : {v.position.x, v.position.y, v.position.z})
              ASSERT_LE(std::abs(c), 0.53f)
                  << model << " (" << part.material << ") reaches out of the piece's box";
      }
  }
}

// The later tables include a valid "wall", so that its absence cannot be the error reported. The
// one with "coen" lacks it as well, and there the misspelt piece must be named even so.
TEST(PropLooks, MalformedTablesFailNamingTheEntry) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"other": {}})", "expected a \"parking\" table"},
      {R"({"parking": {"cone": {"model": "cone"}, "coen": {"model": "cone"}}})",
       "parking.coen: no such parking piece; expected one of cone, wall"},
      {R"({"parking": {"cone": {"model": "cone"}}})", "parking.wall: missing"},
      {R"({"parking": {"cone": {"model": []}, "wall": {"model": "w"}}})",
       "parking.cone.model: expected a model name"},
      {R"({"parking": {"cone": {"model": "c", "paints": ["red"]}, "wall": {"model": "w"}}})",
       "parking.cone.paints: expected \"#rrggbb\" colours, got \"red\""},
      {R"({"parking": {"cone": {"model": "c", "repeat": 0}, "wall": {"model": "w"}}})",
       "parking.cone.repeat: expected metres from 0.1 to 100, got 0"},
      {R"({"parking": {"cone": {"model": "c", "colour": 1}, "wall": {"model": "w"}}})",
       "parking.cone: unknown key 'colour'"},
  };
  TempFolder folder;
  std::filesystem::path file = folder.path() / "props.json";
  for (const Case& c : cases) {
    // Opening the stream empties the file of the case before, and the temporary closes before Load
    // reads it.
    std::ofstream(file) << c.text;
    try {
      PropLooks::Load(file, "parking", {"cone", "wall"});
      // Reached only if Load returned. An exception other than DataError is not caught here and
      // fails the test by itself.
      ADD_FAILURE() << c.text << " loaded";
    } catch (const DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(file.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

TEST(PropLooks, LongPiecesAreCopiesEndToEndAndTheNumberPicksModelAndPaint) {
  TempFolder folder;
  std::filesystem::path file = folder.path() / "props.json";
  std::ofstream(file) << R"({"parking": {
    "wall": {"model": "barrier", "repeat": 2},
    "parked": {"model": ["a", "b"], "paints": ["#ff0000", "#00ff00", "#0000ff"]}}})";
  PropLooks looks = PropLooks::Load(file, "parking", {"wall", "parked"});
  TestGame game({R"({"name": "s", "objects": []})"});
  game.engine().Launch(0);
  Scene& scene = game.engine().activeScene();

  GameObject& wall = scene.CreateObject("Wall");
  // 7.4 / 2 is 3.7, which becomes 4 copies, each slightly shorter than its 2 m. The wall then
  // carries no renderer of its own; its children do.
  looks["wall"].Dress(wall, 0, 7.4f, Color{1, 1, 1, 1});
  EXPECT_FALSE(wall.GetComponent<MeshRenderer>());
  ASSERT_EQ(wall.transform().childCount(), 4) << "7.4 m at 2 m a copy";
  Transform& last = *wall.transform().GetChild(3);
  // In the wall's own space its length is 1, so each copy takes 0.25 and the middles lie at
  // -0.375, -0.125, 0.125 and 0.375.
  EXPECT_FLOAT_EQ(last.localPosition.z, 0.375f);
  EXPECT_FLOAT_EQ(last.localScale.z, 0.25f);
  EXPECT_EQ(last.gameObject().GetComponent<MeshRenderer>()->model, "barrier");

  GameObject& stub = scene.CreateObject("Stub");
  // 0.5 / 2 is only a quarter of a copy. At least one must be drawn, and it goes on the object
  // itself instead of on a child.
  looks["wall"].Dress(stub, 0, 0.5f, Color{1, 1, 1, 1});
  EXPECT_EQ(stub.transform().childCount(), 0) << "shorter than a copy: one, stretched";
  EXPECT_EQ(stub.GetComponent<MeshRenderer>()->model, "barrier");

  GameObject& car = scene.CreateObject("Car");
  // Number 4 picks model 4 % 2 = 0, "a", and paint 4 % 3 = 1, green. The paint wins over the white
  // passed in, which would have left red at 1.
  MeshRenderer& shown = looks["parked"].Dress(car, 4, 4.6f, Color{1, 1, 1, 1});
  EXPECT_EQ(shown.model, "a");
  EXPECT_FLOAT_EQ(shown.color.g, 1) << "paint 4 % 3";
  EXPECT_FLOAT_EQ(shown.color.r, 0);
}

}  // namespace
}  // namespace gb::test
