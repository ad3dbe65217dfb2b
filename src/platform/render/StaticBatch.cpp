#include "platform/render/StaticBatch.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/MeshCatalogue.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"

namespace gb {
namespace {

// Cylinders in a batch are as round as the best preset draws them.
constexpr int kCylinderSegments = 24;
// A plane this large (metres) is a ground, drawn as a grid; it stays out of the batch.
constexpr float kGroundSize = 40;

struct Look {
  Color color, emission;
  float shine;
  bool castShadows, receiveShadows;

  auto Key() const {
    return std::make_tuple(color.r, color.g, color.b, emission.r, emission.g, emission.b, shine,
                           castShadows, receiveShadows);
  }
  bool operator<(const Look& o) const { return Key() < o.Key(); }
};

void CollectRenderers(Transform& t, std::vector<MeshRenderer*>& out) {
  for (Transform* child : t.children()) {
    GameObject& o = child->gameObject();
    if (!o.activeSelf()) continue;
    if (auto* r = o.GetComponent<MeshRenderer>(); r && r->enabled()) out.push_back(r);
    CollectRenderers(*child, out);
  }
}

bool Joins(const MeshRenderer& r) {
  if (r.transparent() || !r.texture.empty()) return false;
  if (!r.model.empty()) return true;
  Vector3 s = r.transform().lossyScale();
  return r.mesh != "plane" || std::max(std::abs(s.x), std::abs(s.z)) <= kGroundSize;
}

/// Adds `mesh`, placed as `r`'s object is, to `into` in the space of `root`.
void Append(MeshData& into, const MeshData& mesh, const MeshRenderer& r, const Transform& root) {
  const Transform& t = r.transform();
  Vector3 at = t.position(), s = t.lossyScale();
  Quaternion turn = root.rotation().inverse() * t.rotation();
  auto inverse = [](float v) { return v != 0 ? 1 / v : 0.0f; };
  Vector3 normalScale{inverse(s.x), inverse(s.y), inverse(s.z)};
  auto base = static_cast<uint32_t>(into.vertices.size());
  for (MeshData::Vertex v : mesh.vertices) {
    Vector3 world = at + t.rotation() * Vector3::Scale(v.position, s);
    v.position = root.InverseTransformPoint(world);
    // Normals take the inverse scale, so a flattened box keeps square edges lit right.
    v.normal = (turn * Vector3::Scale(v.normal, normalScale)).normalized();
    into.vertices.push_back(v);
  }
  for (uint32_t k : mesh.indices) into.indices.push_back(base + k);
}

/// A short hash of the mesh's corners (FNV-1a over their bits).
std::string Fingerprint(const MeshData& mesh) {
  uint32_t h = 2166136261u;
  for (const MeshData::Vertex& v : mesh.vertices)
    for (float f : {v.position.x, v.position.y, v.position.z}) {
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 16777619u;
    }
  char text[16];
  std::snprintf(text, sizeof text, "%08x", h);
  return text;
}

}  // namespace

void StaticBatch::Awake() {
  std::vector<MeshRenderer*> renderers;
  CollectRenderers(transform(), renderers);
  std::map<Look, MeshData> merged;
  ModelLibrary& models = ModelLibrary::Of(engine());
  for (MeshRenderer* r : renderers) {
    if (!Joins(*r)) continue;
    if (r->model.empty()) {
      Look look{r->color, r->emission, r->shine, r->castShadows, r->receiveShadows};
      Append(merged[look], MeshData::Named(r->mesh, kCylinderSegments), *r, transform());
    } else {
      for (const ModelPart& part : models.Get(r->model).parts) {
        bool paint = part.material == "paint";
        bool glows = r->emission.r > 0 || r->emission.g > 0 || r->emission.b > 0;
        Look look{paint ? r->color : part.color, paint && glows ? r->emission : part.emission,
                  part.shine, r->castShadows, r->receiveShadows};
        Append(merged[look], part.mesh, *r, transform());
      }
    }
    r->setEnabled(false);
  }
  // Named by scene, object and content: a reloaded scene finds its meshes already offered, and
  // a group of the same name elsewhere with other pieces gets meshes of its own.
  std::string tag = "StaticBatch/" + scene().name() + "/" + gameObject().name + "/";
  int k = 0;
  for (auto& [look, mesh] : merged) {
    std::string name = tag + std::to_string(k) + "-" + Fingerprint(mesh);
    MeshCatalogue::Provide(name, std::move(mesh));
    GameObject& shown =
        scene().CreateObject(gameObject().name + "Batch" + std::to_string(k++), &transform());
    auto& r = shown.AddComponent<MeshRenderer>();
    r.mesh = name;
    r.color = look.color;
    r.emission = look.emission;
    r.shine = look.shine;
    r.castShadows = look.castShadows;
    r.receiveShadows = look.receiveShadows;
  }
}

}  // namespace gb
