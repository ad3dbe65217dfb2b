#include "parking/CourseDressing.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Scene.h"
#include "platform/render/MeshCatalogue.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"

namespace gb {
namespace {

float GroundRadius(const ModelData& model) {
  float radius = 0;
  for (const ModelPart& part : model.parts)
    for (const MeshData::Vertex& v : part.mesh.vertices)
      radius = std::max(radius, std::hypot(v.position.x, v.position.z));
  return radius;
}

// FNV-1a over the layout, so a mesh name stands for exactly one dressing: the catalogue keeps
// the first mesh offered under a name.
uint32_t Fingerprint(const DressingLayout& layout) {
  uint32_t h = 2166136261u;
  auto mix = [&h](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i)
      h = (h ^ static_cast<const unsigned char*>(data)[i]) * 16777619u;
  };
  for (const DressingPiece& p : layout.pieces) {
    mix(p.model.data(), p.model.size());
    float numbers[] = {p.position.x, p.position.z, p.yaw, p.scale.x, p.scale.z};
    mix(numbers, sizeof numbers);
  }
  return h;
}

}  // namespace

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
  std::vector<ModelPart> merged;
  std::map<std::string, size_t> slot;
  for (const DressingPiece& piece : layout_.pieces) {
    Quaternion turn = Quaternion::Euler(0, piece.yaw, 0);
    Vector3 s = piece.scale;
    for (const ModelPart& part : models.Get(piece.model).parts) {
      auto [at, added] = slot.try_emplace(part.material, merged.size());
      if (added) merged.push_back({part.material, {}, part.color, part.emission, part.shine});
      MeshData& into = merged[at->second].mesh;
      auto base = static_cast<uint32_t>(into.vertices.size());
      for (const MeshData::Vertex& v : part.mesh.vertices) {
        // Normals take the inverse scale, so a stretched kerb still faces the right way.
        Vector3 normal = turn * Vector3{v.normal.x / s.x, v.normal.y / s.y, v.normal.z / s.z};
        into.vertices.push_back(
            {piece.position + turn * Vector3::Scale(v.position, s), normal.normalized(), v.u, v.v});
      }
      for (uint32_t i : part.mesh.indices) into.indices.push_back(base + i);
    }
  }
  char tag[32];
  std::snprintf(tag, sizeof tag, "ParkingDressing%02d-%08x/", level, Fingerprint(layout_));
  for (ModelPart& part : merged) {
    std::string name = tag + part.material;
    MeshCatalogue::Provide(name, std::move(part.mesh));
    GameObject& shown = scene().CreateObject("Dressing_" + part.material, &transform());
    auto& r = shown.AddComponent<MeshRenderer>();
    r.mesh = name;
    r.color = part.color;
    r.emission = part.emission;
    r.shine = part.shine;
    r.castShadows = false;
  }
}

}  // namespace gb
