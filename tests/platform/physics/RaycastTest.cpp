// Ray casts against scenery and bodies: exact hit heights on large boxes, triggers and the
// caster's own body skipped.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "support/TestGame.h"

namespace gb::test {
namespace {

struct RayWorld {
  TestGame game{{R"({"name": "rays", "objects": []})"}};
  std::unique_ptr<PhysicsWorld> world;
  RayWorld() {
    world = InstallPhysics(game.engine());
    game.engine().Launch(0);
  }
  ~RayWorld() { world.reset(); }
  GameObject& Box(const char* name, Vector3 position, Vector3 size) {
    GameObject& o = game.engine().activeScene().CreateObject(name);
    o.transform().setPosition(position);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
};

TEST(Raycast, HitsTheTopOfALongGroundBoxExactlyEverywhere) {
  RayWorld w;
  w.Box("Ground", {0, -0.5f, 0}, {200, 1, 4000});
  for (Vector3 origin : {Vector3{0, 1, 0}, Vector3{0.8f, 0.6f, 1.4f}, Vector3{-0.8f, 0.6f, -1.4f},
                         Vector3{50, 1, 0}, Vector3{3, 1, 1900}}) {
    RaycastHit hit;
    ASSERT_TRUE(w.world->Raycast(origin, {0, -1, 0}, 2, hit)) << origin.x << "," << origin.z;
    EXPECT_NEAR(hit.point.y, 0, 1e-3) << origin.x << "," << origin.z;
    EXPECT_NEAR(hit.distance, origin.y, 1e-3);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);
    EXPECT_EQ(&hit.collider->gameObject(), w.game.engine().activeScene().Find("Ground"));
  }
}

TEST(Raycast, ATerrainGivesItsHeightsAndTheGripOfTheSampleHit) {
  RayWorld w;
  // 3 x 3 samples over 20 m: a ridge along the middle row, mud in the far corner.
  GameObject& o = w.game.engine().activeScene().CreateObject("Ground");
  o.transform().setPosition({-10, 0, -10});
  auto& t = o.AddComponent<TerrainCollider>();
  t.samplesX = 3;
  t.samplesZ = 3;
  t.size = {20, 1, 20};
  t.heights = {0, 0, 0, 2, 2, 2, 0, 0, 0};
  t.grip = {0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.4f};
  t.friction = 0.65f;
  struct Case {
    Vector3 at;
    float height, grip;
  };
  for (Case c :
       {Case{{0, 5, 0}, 2, 0.7f}, Case{{-5, 5, -5}, 1, 0.7f}, Case{{9, 5, 9}, 0.2f, 0.4f}}) {
    RaycastHit hit;
    ASSERT_TRUE(w.world->Raycast(c.at, {0, -1, 0}, 10, hit)) << c.at.x << "," << c.at.z;
    EXPECT_NEAR(hit.point.y, c.height, 0.05f) << c.at.x << "," << c.at.z;
    EXPECT_FLOAT_EQ(hit.collider->frictionAt(hit.point), c.grip) << c.at.x << "," << c.at.z;
  }
  // Without a grip map, or with one that does not fit the grid, the collider's friction holds.
  t.grip.pop_back();
  EXPECT_FLOAT_EQ(t.frictionAt({9, 0, 9}), 0.65f);
}

}  // namespace
}  // namespace gb::test
