/*
 * Turns a glTF file into parts that can be drawn, or into a placeholder box with an error text.
 * Load checks that the file exists, lets tinygltf parse it, then walks the primitives: ReadFloats
 * and ReadIndices copy the accessors out, the counts and indices are checked against each other,
 * and the material's values are added. Reading is all or nothing, since one bad primitive discards
 * the parts gathered so far. The result is self-contained and keeps nothing of the tinygltf model.
 */
#include "platform/render/ModelData.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

namespace gb {
namespace {

/// Reads accessor `index` as `components` floats per element; false when it is not that.
bool ReadFloats(const tinygltf::Model& m, int index, int components, std::vector<float>& out) {
  if (index < 0 || index >= static_cast<int>(m.accessors.size())) return false;
  const auto& a = m.accessors[static_cast<size_t>(index)];
  if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
      tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != components ||
      a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size()))
    return false;
  const auto& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return false;
  const auto& data = m.buffers[static_cast<size_t>(view.buffer)].data;
  // A byteStride of 0 means the elements are packed with no gap.
  size_t stride =
      view.byteStride ? view.byteStride : sizeof(float) * static_cast<size_t>(components);
  size_t start = view.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a full stride, since interleaved data may end
  // right after it. Ten VEC3 elements with start 12 and stride 32 need 12 + 32 * 9 + 12 = 312
  // bytes.
  size_t need = a.count == 0 ? 0 : start + stride * (a.count - 1) + sizeof(float) * components;
  // The range has to fit the view as well as the buffer, or an accessor could run on into its
  // neighbour's data.
  if (need > data.size() || need > view.byteOffset + view.byteLength) return false;
  out.resize(a.count * static_cast<size_t>(components));
  for (size_t i = 0; i < a.count; ++i)
    std::memcpy(&out[i * static_cast<size_t>(components)], &data[start + i * stride],
                sizeof(float) * static_cast<size_t>(components));
  return true;
}

// Reads accessor `index` as a list of unsigned integers, bringing the 1-, 2- and 4-byte forms to
// uint32_t; false for other types or a range outside its view. The values are not compared with a
// vertex count here; Load does that.
bool ReadIndices(const tinygltf::Model& m, int index, std::vector<uint32_t>& out) {
  if (index < 0 || index >= static_cast<int>(m.accessors.size())) return false;
  const auto& a = m.accessors[static_cast<size_t>(index)];
  if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
  size_t size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT     ? 4
                : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE  ? 1
                                                                            : 0;
  if (size == 0 || a.type != TINYGLTF_TYPE_SCALAR) return false;
  const auto& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return false;
  const auto& data = m.buffers[static_cast<size_t>(view.buffer)].data;
  size_t stride = view.byteStride ? view.byteStride : size;
  size_t start = view.byteOffset + a.byteOffset;
  size_t need = a.count == 0 ? 0 : start + stride * (a.count - 1) + size;
  if (need > data.size() || need > view.byteOffset + view.byteLength) return false;
  out.resize(a.count);
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = &data[start + i * stride];
    // Must start at 0, as a short index fills only the low bytes: 2C 01 leaves the upper two clear
    // and gives 300.
    uint32_t v = 0;
    std::memcpy(&v, p, size);  // little-endian, as glTF stores it
    out[i] = v;
  }
  return true;
}

}  // namespace

ModelData ModelData::Placeholder() {
  ModelData model;
  model.placeholder = true;
  ModelPart part;
  part.material = "placeholder";
  part.mesh = MeshData::Box();
  part.color = {1, 0, 1, 1};
  part.emission = {0.35f, 0, 0.35f, 1};
  model.parts.push_back(std::move(part));
  return model;
}

ModelData ModelData::Load(const std::filesystem::path& file, std::string& error) {
  error.clear();
  auto fail = [&](const std::string& why) {
    error = "model " + file.string() + ": " + why + "; drawing a placeholder box instead";
    return Placeholder();
  };
  std::error_code exists;
  // The error_code overload reports failure without throwing; a path that cannot be examined is
  // reported as missing too.
  if (!std::filesystem::is_regular_file(file, exists)) return fail("the file is missing");
  tinygltf::TinyGLTF loader;
  tinygltf::Model m;
  std::string err, warn;
  bool ok = file.extension() == ".glb" ? loader.LoadBinaryFromFile(&m, &err, &warn, file.string())
                                       : loader.LoadASCIIFromFile(&m, &err, &warn, file.string());
  if (!ok) return fail("not a readable glTF 2.0 file (" + (err.empty() ? warn : err) + ")");
  ModelData model;
  // Meshes are walked directly, not through the scene's nodes, so node transforms have no effect
  // and vertices are taken as stored. Each primitive becomes its own part, even when two share a
  // material.
  for (size_t mi = 0; mi < m.meshes.size(); ++mi)
    for (size_t pi = 0; pi < m.meshes[mi].primitives.size(); ++pi) {
      const auto& prim = m.meshes[mi].primitives[pi];
      std::string where = "mesh " + std::to_string(mi) + " primitive " + std::to_string(pi);
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
        return fail(where + " is not made of triangles");
      auto pos = prim.attributes.find("POSITION");
      std::vector<float> positions, normals;
      if (pos == prim.attributes.end() || !ReadFloats(m, pos->second, 3, positions))
        return fail(where + " has no readable POSITION (float VEC3)");
      size_t count = positions.size() / 3;
      auto nor = prim.attributes.find("NORMAL");
      if (nor != prim.attributes.end() &&
          (!ReadFloats(m, nor->second, 3, normals) || normals.size() != positions.size()))
        return fail(where + " has a NORMAL that does not match its POSITION");
      std::vector<uint32_t> indices;
      if (prim.indices >= 0) {
        if (!ReadIndices(m, prim.indices, indices)) return fail(where + " has unreadable indices");
      } else {
        // Without indices the vertices are used in file order, three to a triangle.
        indices.resize(count);
        for (size_t i = 0; i < count; ++i) indices[i] = static_cast<uint32_t>(i);
      }
      if (indices.size() % 3 != 0) return fail(where + " has an index count not a multiple of 3");
      // Keeps later users of the mesh from reading past its vertices.
      if (std::any_of(indices.begin(), indices.end(), [&](uint32_t i) { return i >= count; }))
        return fail(where + " has an index past its " + std::to_string(count) + " vertices");

      ModelPart part;
      part.mesh.indices = std::move(indices);
      part.mesh.vertices.resize(count);
      for (size_t i = 0; i < count; ++i) {
        auto& v = part.mesh.vertices[i];
        v.position = {positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
        // A part without normals gets straight up for each vertex, so it is lit as if it were flat
        // ground.
        v.normal = normals.empty()
                       ? Vector3{0, 1, 0}
                       : Vector3{normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
      }
      // Without a valid material the part keeps ModelPart's defaults and an empty name.
      if (prim.material >= 0 && prim.material < static_cast<int>(m.materials.size())) {
        const auto& mat = m.materials[static_cast<size_t>(prim.material)];
        part.material = mat.name;
        const auto& base = mat.pbrMetallicRoughness.baseColorFactor;
        if (base.size() == 4)
          part.color = {static_cast<float>(base[0]), static_cast<float>(base[1]),
                        static_cast<float>(base[2]), static_cast<float>(base[3])};
        if (mat.emissiveFactor.size() == 3)
          part.emission = {static_cast<float>(mat.emissiveFactor[0]),
                           static_cast<float>(mat.emissiveFactor[1]),
                           static_cast<float>(mat.emissiveFactor[2]), 1};
        // Roughness 1 gives 0, 0.65 gives 0.5, and 0.3 or less gives full shine through the clamp.
        part.shine = std::clamp(
            static_cast<float>((1 - mat.pbrMetallicRoughness.roughnessFactor) / 0.7), 0.0f, 1.0f);
      }
      model.parts.push_back(std::move(part));
    }
  if (model.parts.empty()) return fail("it holds no triangles");
  return model;
}

}  // namespace gb
