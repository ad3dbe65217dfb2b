// The pieces under a batch are drawn as one mesh per look, placed where the pieces stand; what
// the batch must not take (a see-through piece, a textured ground, an inactive one) keeps its
// own renderer.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshCatalogue.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

const char* const kStrip = R"({"name": "strip", "objects": [
    {"name": "Boards", "position": [10, 0, 0], "components": [{"type": "StaticBatch"}],
     "children": [
      {"name": "A", "position": [2, 0, 0], "components": [{"type": "MeshRenderer", "color": "#ff0000"}]},
      {"name": "B", "position": [0, 0, 5], "scale": [1, 4, 1],
       "components": [{"type": "MeshRenderer", "color": "#ff0000"}]},
      {"name": "Group", "children": [
        {"name": "C", "components": [{"type": "MeshRenderer", "mesh": "cylinder", "color": "#0000ff"}]}]},
      {"name": "Glass", "components": [{"type": "MeshRenderer", "color": "#ffffff80"}]},
      {"name": "Ground", "scale": [100, 1, 100],
       "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#00ff00"}]},
      {"name": "Off", "active": false, "components": [{"type": "MeshRenderer", "color": "#ff0000"}]}
    ]}]})";

TEST(StaticBatch, JoinsPiecesOfOneLookIntoOneMeshWhereThePiecesStand) {
  TestGame game({kStrip});
  game.engine().Launch(0);
  Scene& scene = game.engine().activeScene();
  auto renderer = [&](const char* name) {
    return scene.Find(name, /*includeInactive=*/true)->GetComponent<MeshRenderer>();
  };
  for (const char* joined : {"A", "B", "C"}) EXPECT_FALSE(renderer(joined)->enabled()) << joined;
  for (const char* kept : {"Glass", "Ground", "Off"})
    EXPECT_TRUE(renderer(kept)->enabled()) << kept;

  ASSERT_TRUE(scene.Find("BoardsBatch0") && scene.Find("BoardsBatch1"))
      << "one merged mesh per colour";
  EXPECT_FALSE(scene.Find("BoardsBatch2"));
  const MeshRenderer* red = nullptr;
  for (const char* name : {"BoardsBatch0", "BoardsBatch1"})
    if (auto* r = scene.Find(name)->GetComponent<MeshRenderer>(); r->color.r == 1) red = r;
  ASSERT_TRUE(red);
  const MeshData* mesh = MeshCatalogue::Find(red->mesh);
  ASSERT_TRUE(mesh);
  ASSERT_EQ(mesh->vertices.size(), 2 * MeshData::Named("box").vertices.size());
  // In the batch's own space: box A round x 2, box B round z 5 and four times as tall.
  float top = 0, right = 0;
  for (const MeshData::Vertex& v : mesh->vertices) {
    top = std::max(top, v.position.y);
    right = std::max(right, v.position.x);
  }
  EXPECT_FLOAT_EQ(top, 2);
  EXPECT_FLOAT_EQ(right, 2.5f);
}

TEST(StaticBatch, HeadlessLeavesThePiecesAsTheyAre) {
  // Nothing draws a headless run: merged meshes would only sit in the catalogue.
  TestGame game({kStrip});
  game.engine().setFramesDrawn(false);
  game.engine().Launch(0);
  Scene& scene = game.engine().activeScene();
  EXPECT_TRUE(scene.Find("A")->GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(scene.Find("BoardsBatch0"));
}

}  // namespace
}  // namespace gb::test
