// The shapes of the collider kinds, made for the physics world at the object's world scale.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace gb {

namespace {
// Used where a shape has one radius and cannot stretch per axis. Mirrored axes count by size: (1,
// -3, 2) gives 3.
float MaxAxis(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale) const {
  Vector3 half = Vector3::Scale(size, scale) * 0.5f;
  // Bullet takes half extents, which must not be negative, so a mirrored scale is made positive:
  // size 2 at scale -1 gives 1.
  return std::make_unique<btBoxShape>(
      btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) const {
  return std::make_unique<btSphereShape>(radius * MaxAxis(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale) const {
  float r = radius * MaxAxis(scale);
  float along = direction == 0 ? scale.x : direction == 2 ? scale.z : scale.y;
  // The height includes both round caps, while Bullet wants only the straight part between them.
  // Height 2 and radius 0.5 at scale 1 leave 1; a height below the diameter leaves 0, a plain
  // ball.
  float cylinder = std::max(0.0f, height * std::fabs(along) - 2 * r);
  if (direction == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

// Bullet's mesh shape keeps a pointer to these triangles and does not own them, so they must
// outlive the shape.
struct MeshCollider::Storage {
  btTriangleMesh mesh;
};

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 scale) const {
  if (triangles.empty() || triangles.size() % 3 != 0) {
    log::error("MeshCollider on '" + gameObject().name + "': triangles must come in threes, got " +
               std::to_string(triangles.size()) + " indices; the mesh has no collision");
    return nullptr;
  }
  // This lets go of the storage of an earlier call, so a shape made from it must not be used
  // afterwards unless something else still holds that storage.
  storage_ = std::make_shared<Storage>();
  for (size_t i = 0; i < triangles.size(); i += 3) {
    btVector3 corner[3];
    for (int k = 0; k < 3; ++k) {
      int index = triangles[i + k];
      if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
        log::error("MeshCollider on '" + gameObject().name + "': triangle index " +
                   std::to_string(index) + " is outside the " + std::to_string(vertices.size()) +
                   " vertices; the mesh has no collision");
        return nullptr;
      }
      // The scale goes into the corners themselves, so the finished shape needs no scaling of its
      // own.
      corner[k] = ToBt(Vector3::Scale(vertices[index], scale));
    }
    storage_->mesh.addTriangle(corner[0], corner[1], corner[2]);
  }
  // The constructor builds its search tree from the mesh at once, so all triangles have to be
  // added before this.
  return std::make_unique<btBvhTriangleMeshShape>(&storage_->mesh, true);
}

Vector3 TerrainCollider::shapeOffset() const {
  // Bullet centres a heightfield on the middle of its bounds; ours starts at the object's origin.
  float low = 0, high = 0;
  if (!heights.empty()) {
    low = *std::min_element(heights.begin(), heights.end()) * size.y;
    high = *std::max_element(heights.begin(), heights.end()) * size.y;
  }
  // With size.y 10 and heights from 0.2 to 0.6, the bounds run from 2 to 6 and the middle is 4.
  // The object's scale is not included here.
  return {size.x * 0.5f, (low + high) * 0.5f, size.z * 0.5f};
}

float TerrainCollider::frictionAt(Vector3 point) const {
  // Requiring two samples each way also keeps the cell size below from dividing by zero.
  if (grip.size() != heights.size() || samplesX < 2 || samplesZ < 2) return friction;
  Vector3 local = transform().InverseTransformPoint(point);
  auto nearest = [](float at, float extent, int samples) {
    float cell = extent / static_cast<float>(samples - 1);
    // At 51 samples over 100 m a cell is 2 m, so 7.2 m rounds to sample 4. Points beyond the edge
    // take the border sample.
    return std::clamp(static_cast<int>(std::lround(at / cell)), 0, samples - 1);
  };
  size_t i = static_cast<size_t>(nearest(local.x, size.x, samplesX));
  size_t j = static_cast<size_t>(nearest(local.z, size.z, samplesZ));
  return grip[j * static_cast<size_t>(samplesX) + i];
}

std::unique_ptr<btCollisionShape> TerrainCollider::MakeShape(Vector3 scale) const {
  // Widening before the multiplication keeps a large grid from overflowing int.
  if (samplesX < 2 || samplesZ < 2 || heights.size() != static_cast<size_t>(samplesX) * samplesZ) {
    log::error("TerrainCollider on '" + gameObject().name +
               "': needs samplesX × samplesZ heights (at least 2 × 2), got " +
               std::to_string(heights.size()) + "; the terrain has no collision");
    return nullptr;
  }
  // Bullet reads the heights from this array instead of copying them, so it is held in a member.
  scaled_ = std::make_shared<std::vector<float>>(heights.size());
  for (size_t i = 0; i < heights.size(); ++i) (*scaled_)[i] = heights[i] * size.y;
  auto [low, high] = std::minmax_element(scaled_->begin(), scaled_->end());
  // The bounds come from the actual lowest and highest samples, the same range shapeOffset centres
  // on. The 1 makes y the up axis.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(
      samplesX, samplesZ, static_cast<const float*>(scaled_->data()), *low, *high, 1, false);
  // Bullet spaces samples one unit apart, so x and z are stretched to the cell size. Heights
  // already include size.y and take only the object's scale.
  shape->setLocalScaling(
      btVector3(size.x / (samplesX - 1) * scale.x, scale.y, size.z / (samplesZ - 1) * scale.z));
  return shape;
}

}  // namespace gb
