/*
 * Dress reads the tuning, confirms that every model it names can be read, and has DressingLayout
 * plan the lot from the course, the model radii and the showcase cameras' reach. It then moves the
 * street by the planned shift and, when frames are drawn, hands the plan to Merge, which turns the
 * pieces into batch parts for StaticBatch. The plan stays in layout_, where Merge and layout()
 * read it.
 */
#include "parking/CourseDressing.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Scene.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/StaticBatch.h"

namespace gb {
namespace {

// Takes the vertex furthest from the model's origin on the ground plane, so the circle covers the
// model at any yaw. Height does not count: a vertex at (3, 9, 4) gives 5. A model without vertices
// gives 0.
float GroundRadius(const ModelData& model) {
  float radius = 0;
  for (const ModelPart& part : model.parts)
    for (const MeshData::Vertex& v : part.mesh.vertices)
      radius = std::max(radius, std::hypot(v.position.x, v.position.z));
  return radius;
}

}  // namespace

// Measures only the direct children of each pivot, by local position, so a scale on the pivot is
// not counted. Null pivots are skipped, and with no cameras the reach is 0.
float CourseDressing::ShowcaseReach() const {
  float reach = 0;
  for (const Ref<GameObject>& pivot : showcases)
    if (pivot)
      for (Transform* eye : pivot->transform().children())
        reach = std::max(reach, std::hypot(eye->localPosition.x, eye->localPosition.z));
  return reach;
}

void CourseDressing::Dress(const ParkingCourse& course, int level) {
  std::filesystem::path file = engine().dataDir() / tuning;
  DressingTuning t = LoadDressingTuning(file);
  ModelLibrary& models = ModelLibrary::Of(engine());
  // Runs before the plan, so that a placeholder's size never decides how far apart the pieces
  // stand.
  auto check = [&](const std::string& name, const std::string& field) {
    if (models.Get(name).placeholder)
      throw DataError(file.string() + ": " + field + ": expected a model of data/models/, got '" +
                      name + "' (" + models.FileFor(name).string() + " cannot be read)");
  };
  check(t.kerbModel, "kerb.model");
  check(t.lampModel, "lamps.model");
  for (size_t k = 0; k < t.trees.models.size(); ++k)
    check(t.trees.models[k], "trees.models[" + std::to_string(k) + "]");
  for (size_t k = 0; k < t.buildings.models.size(); ++k)
    check(t.buildings.models[k], "buildings.models[" + std::to_string(k) + "]");
  // The vehicle may stop anywhere in the bay, and the showcase circles round it.
  float reach = ShowcaseReach() + std::max(course.baySize.x, course.baySize.z) * 0.5f;
  layout_ = DressingLayout::Plan(course, level, t, reach, [&models](const std::string& name) {
    return GroundRadius(models.Get(name));
  });
  // Only the difference from the shift already applied is added: with 4 m applied and 6 m planned,
  // the road parts move 2 m.
  float move = layout_.roadShift - roadShift_;
  for (const Ref<GameObject>& part : road)
    if (part) part->transform().localPosition.z += move;
  roadShift_ = layout_.roadShift;
  // Headless nothing draws the lot: its plan (and the street's place) is all a run needs, and
  // each course's merged mesh would stay in the mesh catalogue for the rest of the process.
  if (engine().framesDrawn()) Merge(level);
}

void CourseDressing::Merge(int level) {
  assert(transform().children().empty() && "a scene's lot is dressed once, for its one course");
  ModelLibrary& models = ModelLibrary::Of(engine());
  std::vector<BatchPart> parts;
  for (const DressingPiece& piece : layout_.pieces) {
    Quaternion turn = Quaternion::Euler(0, piece.yaw, 0);
    for (const ModelPart& part : models.Get(piece.model).parts) {
      BatchPart& placed = parts.emplace_back();
      // This is a pointer to the model's own mesh, not a copy, so that mesh has to outlive the use
      // of parts.
      placed.mesh = &part.mesh;
      placed.look = {part.color, part.emission, part.shine, /*castShadows=*/false,
                     /*receiveShadows=*/true};
      placed.position = piece.position;
      placed.rotation = turn;
      placed.scale = piece.scale;
    }
  }
  // Level 7 gives "ParkingDressing07/"; even the longest int fits in the 32 characters.
  char tag[32];
  std::snprintf(tag, sizeof tag, "ParkingDressing%02d/", level);
  StaticBatch::Show(scene(), transform(), tag, "Dressing", parts);
}

}  // namespace gb
