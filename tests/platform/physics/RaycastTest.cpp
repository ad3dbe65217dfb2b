// Ray casts against scenery and bodies: exact hit heights on large boxes, triggers and the
// caster's own body skipped.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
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

}  // namespace
}  // namespace gb::test
