#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCatalogue.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"

namespace gb {
namespace {

// Cylinders in a batch are as round as the best preset draws them.
constexpr int kCylinderSegments = 24;
// A plane this large (metres) is a ground, drawn as a grid; it stays out of the batch.
constexpr float kGroundSize = 40;

bool SameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameLook(const BatchLook& a, const BatchLook& b) {
  return SameColor(a.color, b.color) && SameColor(a.emission, b.emission) && a.shine == b.shine &&
         a.castShadows == b.castShadows && a.receiveShadows == b.receiveShadows;
}

void CollectRenderers(Transform& t, std::vector<MeshRenderer*>& out) {
  for (Transform* child : t.children()) {
    GameObject& o = child->gameObject();
    if (!o.activeSelf()) continue;
    if (auto* r = o.GetComponent<MeshRenderer>(); r && r->enabled()) out.push_back(r);
    CollectRenderers(*child, out);
  }
}

/// The shown renderers at and under `t`, but a lamp's (it blinks or switches with its light).
void CollectShown(Transform& t, std::vector<MeshRenderer*>& out) {
  GameObject& o = t.gameObject();
  if (!o.activeSelf() || o.GetComponent<Light>()) return;
  if (auto* r = o.GetComponent<MeshRenderer>(); r && r->enabled()) out.push_back(r);
  for (Transform* child : t.children()) CollectShown(*child, out);
}

bool Joins(const MeshRenderer& r) {
  if (r.transparent() || !r.texture.empty()) return false;
  if (!r.model.empty()) return true;
  Vector3 s = r.transform().lossyScale();
  return r.mesh != "plane" || std::max(std::abs(s.x), std::abs(s.z)) <= kGroundSize;
}

/// Adds `part`'s mesh, placed, to `into`.
void Append(MeshData& into, const BatchPart& part) {
  auto inverse = [](float v) { return v != 0 ? 1 / v : 0.0f; };
  const Vector3 s = part.scale;
  // Normals take the inverse scale, so a flattened box keeps square edges lit right.
  const Vector3 normalScale{inverse(s.x), inverse(s.y), inverse(s.z)};
  auto base = static_cast<uint32_t>(into.vertices.size());
  for (MeshData::Vertex v : part.mesh->vertices) {
    v.position = part.position + part.rotation * Vector3::Scale(v.position, s);
    v.normal = (part.rotation * Vector3::Scale(v.normal, normalScale)).normalized();
    into.vertices.push_back(v);
  }
  for (uint32_t k : part.mesh->indices) into.indices.push_back(base + k);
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

void StaticBatch::Show(Scene& scene, Transform& parent, const std::string& tag,
                       const std::string& childName, const std::vector<BatchPart>& parts) {
  // Looks in a fixed order, whatever order the parts come in: where pieces of two looks touch
  // (a barrier's stripes), the draw order decides which shows.
  auto key = [](const BatchLook& l) {
    return std::make_tuple(l.color.r, l.color.g, l.color.b, l.color.a, l.emission.r, l.emission.g,
                           l.emission.b, l.emission.a, l.shine, l.castShadows, l.receiveShadows);
  };
  std::vector<const BatchPart*> sorted;
  sorted.reserve(parts.size());
  for (const BatchPart& part : parts) sorted.push_back(&part);
  std::stable_sort(sorted.begin(), sorted.end(), [&](const BatchPart* a, const BatchPart* b) {
    return key(a->look) < key(b->look);
  });
  std::vector<BatchLook> looks;
  std::vector<MeshData> merged;
  for (const BatchPart* part : sorted) {
    assert(part->mesh && "a batch part names the mesh it places");
    if (looks.empty() || !SameLook(looks.back(), part->look)) {
      looks.push_back(part->look);
      merged.emplace_back();
    }
    Append(merged.back(), *part);
  }
  for (size_t k = 0; k < merged.size(); ++k) {
    std::string number = std::to_string(k);
    std::string name = tag + number + "-" + Fingerprint(merged[k]);
    MeshCatalogue::Provide(name, std::move(merged[k]));
    GameObject& shown = scene.CreateObject(childName + number, &parent);
    auto& r = shown.AddComponent<MeshRenderer>();
    r.mesh = name;
    r.color = looks[k].color;
    r.emission = looks[k].emission;
    r.shine = looks[k].shine;
    r.castShadows = looks[k].castShadows;
    r.receiveShadows = looks[k].receiveShadows;
  }
}

void StaticBatch::Awake() {
  // Headless nothing draws the merged meshes, and each would stay in the mesh catalogue for the
  // rest of the process.
  if (!engine().framesDrawn()) return;
  std::vector<MeshRenderer*> renderers;
  CollectRenderers(transform(), renderers);
  // Named by scene and object as well as content: a reloaded scene finds its meshes already
  // offered.
  Merge(scene(), transform(), "StaticBatch/" + scene().name() + "/" + gameObject().name + "/",
        gameObject().name + "Batch", renderers);
}

void StaticBatch::Merge(Scene& scene, Transform& parent, const std::string& tag,
                        const std::string& childName, const std::vector<MeshRenderer*>& renderers) {
  ModelLibrary& models = ModelLibrary::Of(scene.engine());
  std::deque<MeshData> builtIn;  // the unit meshes the pieces name; a deque keeps them in place
  std::vector<BatchPart> parts;
  const Transform& root = parent;
  Quaternion unturn = root.rotation().inverse();
  Vector3 rootScale = root.lossyScale();
  for (MeshRenderer* r : renderers) {
    if (!Joins(*r)) continue;
    const Transform& t = r->transform();
    // Placed in the batch's space; a batch's own scale is taken as even on every axis.
    BatchPart placed;
    placed.position = root.InverseTransformPoint(t.position());
    placed.rotation = unturn * t.rotation();
    Vector3 s = t.lossyScale();
    placed.scale = {s.x / rootScale.x, s.y / rootScale.y, s.z / rootScale.z};
    BatchLook own{r->color, r->emission, r->shine, r->castShadows, r->receiveShadows};
    if (r->model.empty()) {
      builtIn.push_back(MeshData::Named(r->mesh, kCylinderSegments));
      placed.mesh = &builtIn.back();
      placed.look = own;
      parts.push_back(placed);
    } else {
      bool glows = r->emission.r > 0 || r->emission.g > 0 || r->emission.b > 0;
      for (const ModelPart& part : models.Get(r->model).parts) {
        bool paint = part.material == "paint";
        placed.mesh = &part.mesh;
        placed.look = {paint ? r->color : part.color, paint && glows ? r->emission : part.emission,
                       part.shine, r->castShadows, r->receiveShadows};
        // A standing vehicle's tail lights glow dimly, as the 3D view draws them unmerged.
        if (part.material == "taillight" && !r->braking) {
          Color& glow = placed.look.emission;
          glow = {glow.r * 0.3f, glow.g * 0.3f, glow.b * 0.3f, 1};
        }
        parts.push_back(placed);
      }
    }
    r->setEnabled(false);
  }
  Show(scene, parent, tag, childName, parts);
}

void StaticBatch::MergeBySquare(Scene& scene, GameObject& parent,
                                const std::vector<GameObject*>& pieces, float side,
                                const std::string& tag) {
  // Headless nothing draws, and the merged meshes would stay in the mesh catalogue.
  if (!scene.engine().framesDrawn()) return;
  std::map<std::pair<int, int>, std::vector<MeshRenderer*>> squares;
  for (GameObject* piece : pieces) {
    Vector3 at = piece->transform().position();
    CollectShown(piece->transform(), squares[{static_cast<int>(std::floor(at.x / side)),
                                              static_cast<int>(std::floor(at.z / side))}]);
  }
  Transform& root = parent.transform();
  for (auto& [square, renderers] : squares) {
    // Centred on its square, so the merged meshes' reach, which a view tests, stays small.
    Vector3 centre{(static_cast<float>(square.first) + 0.5f) * side, root.position().y,
                   (static_cast<float>(square.second) + 0.5f) * side};
    std::string name =
        "Pieces" + std::to_string(square.first) + "_" + std::to_string(square.second);
    GameObject& holder = scene.CreateObject(name, &root);
    holder.transform().localPosition = root.InverseTransformPoint(centre);
    Merge(scene, holder.transform(), tag + name + "/", name + "Batch", renderers);
  }
}

}  // namespace gb
